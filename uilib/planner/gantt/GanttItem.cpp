// CLxGanttItem: its starting values, change notice and archive.
#include "framework/Pch.h"
#include "uilib/planner/gantt/GanttItem.h"

#include "uilib/planner/gantt/GanttItemStorage.h"

// Holds one task's values and saves or loads them through an MFC archive; a change is passed on to
// the storage that holds the item, if one is set.
IMPLEMENT_SERIAL(CLxGanttItem, CObject, 1)

CLxGanttItem::CLxGanttItem()
{
    start = COleDateTime::GetCurrentTime();
    finish = start + COleDateTimeSpan(1, 0, 0, 0);
}

void CLxGanttItem::NotifyChanged()
{
    if (storage)
        storage->NotifyItemChanged(this, 0);
}

void CLxGanttItem::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << firstText << start << finish << realValue << integer6 << integer1 << integer2 << integer4 << secondText
           << static_cast<DWORD>(firstColor) << static_cast<DWORD>(secondColor) << integer5 << integer7 << id;
        return;
    }
    DWORD first = 0;
    DWORD second = 0;
    // The values must be read in the same order as they were written above, because the archive
    // carries no field names.
    ar >> firstText >> start >> finish >> realValue >> integer6 >> integer1 >> integer2 >> integer4 >> secondText >>
        first >> second >> integer5 >> integer7 >> id;
    firstColor = first;
    secondColor = second;
}
