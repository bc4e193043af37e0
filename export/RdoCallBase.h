// CRdoCallBase: the current target folder and its item collection that folder paths and imports work on.
#pragma once
#include "export/RdoCall.h"

class CRdoCallBase {
public:
    CRdoCallBase() = default;
    ~CRdoCallBase();
    CRdoCallBase(const CRdoCallBase&) = delete;
    CRdoCallBase& operator=(const CRdoCallBase&) = delete;

    // Empties the current folder and the current items.
    void ClearCurrentFolder();

    // The folder the next import goes into; empty when there is none.
    COleDispatchDriver m_currentFolder;
    // The item collection of the current folder, fetched by the first import.
    COleDispatchDriver m_currentItems;
};
