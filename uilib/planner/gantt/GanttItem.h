// CLxGanttItem and CLxGanttConnection: one task of a Gantt chart and a link between two tasks.
#pragma once
#include "framework/Pch.h"

class CLxGanttItemStorageBase;

// A task; this system stores and archives its values, a chart gives them their roles.
class CLxGanttItem : public CObject {
    DECLARE_SERIAL(CLxGanttItem)
public:
    CLxGanttItem();

    void Serialize(CArchive& ar) override;
    // Tells the storage (when there is one) that this item changed.
    virtual void NotifyChanged();

    // The storage holding the item (not owned, not archived).
    CLxGanttItemStorageBase* storage = nullptr;
    int integer1 = 1;
    int integer2 = 1;
    // Not archived.
    int integer3 = 0;
    int integer4 = 0;
    int integer5 = 0;
    CString firstText;
    CString secondText;
    // Now (to the second) at construction, and a day later.
    COleDateTime start;
    COleDateTime finish;
    double realValue = 0.0;
    COLORREF firstColor = 0xFF000000;
    COLORREF secondColor = 0xFF000000;
    int integer6 = 0;
    int integer7 = 0;
    // The key of CLxGanttItemStorageBase::FindItemByID.
    int id = 0;
};

// A link from one item to another; the storage that keeps it says who owns it.
class CLxGanttConnection {
public:
    CLxGanttItem* source = nullptr;
    CLxGanttItem* target = nullptr;
    int type = 0;
};
