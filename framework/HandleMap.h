// CHandleMap: the handle-to-wrapper maps of windows, menus, GDI objects, DCs and image lists.
#pragma once
#include <windows.h>
#include "framework/Object.h"

// Permanent wrappers are shared by every thread; temporary wrappers (made for handles nobody
// attached) belong to the thread that asked and are freed by its idle processing or its end.
// One critical section guards both, so any thread may look handles up.
class CHandleMap {
public:
    // Makes a temporary wrapper holding h; clears the wrapper's handle before it is deleted.
    typedef CObject* (*PfnCreate)(HANDLE h);
    typedef void (*PfnClear)(CObject* pObject);

    CHandleMap(PfnCreate pfnCreate, PfnClear pfnClear);
    ~CHandleMap();
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // The permanent wrapper, else this thread's temporary one, else a new temporary one; null for null.
    CObject* FromHandle(HANDLE h);
    CObject* LookupPermanent(HANDLE h);
    CObject* LookupTemporary(HANDLE h);
    void SetPermanent(HANDLE h, CObject* pObject);
    // Drops h from the permanent map when pObject is the wrapper bound to it.
    void RemoveHandle(HANDLE h, CObject* pObject);
    // Frees the calling thread's temporary wrappers.
    void DeleteTemp();

private:
    struct Impl;
    Impl* m_pImpl;
    PfnCreate m_pfnCreate;
    PfnClear m_pfnClear;
};
