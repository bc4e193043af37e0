// CLxGanttItemStorageBase: change notices to the owner window, removal and the archive of items and links.
#include "framework/Pch.h"
#include "uilib/planner/gantt/GanttItemStorage.h"

#include "uilib/planner/gantt/GanttMessages.h"

#include <vector>

// Gives Gantt item stores their shared machinery: change notices to an owner window, removal with
// deletion, and an archive format for items and links. The list operations have empty bodies here,
// so the shared code works through the overrides of a derived storage and sees an empty store
// without them. Notices go through one sender as a record on the stack. Loading first empties the
// store, then adds the items and only then the links, which refer to items by index.
IMPLEMENT_SERIAL(CLxGanttItemStorageBase, CObject, 1)

POSITION CLxGanttItemStorageBase::GetHeadPosition() const
{
    return nullptr;
}

CLxGanttItem* CLxGanttItemStorageBase::GetNext(POSITION&) const
{
    return nullptr;
}

int CLxGanttItemStorageBase::IndexOf(const CLxGanttItem*) const
{
    return -1;
}

CLxGanttItem* CLxGanttItemStorageBase::GetItem(int) const
{
    return nullptr;
}

int CLxGanttItemStorageBase::GetCount() const
{
    return 0;
}

void CLxGanttItemStorageBase::GetConnections(XLxGanttConnectionArray& links) const
{
    links.RemoveAll();
}

int CLxGanttItemStorageBase::OnRemoveItem(CLxGanttItem*)
{
    return 0;
}

int CLxGanttItemStorageBase::AddConnection(CLxGanttItem*, CLxGanttItem*, int)
{
    return 0;
}

void CLxGanttItemStorageBase::AddItem(CLxGanttItem*)
{
    addDeclined = TRUE;
}

BOOL CLxGanttItemStorageBase::Holds(const CLxGanttItem* item) const
{
    if (IndexOf(item) >= 0)
        return TRUE;
    POSITION position = GetHeadPosition();
    while (position) {
        if (GetNext(position) == item)
            return TRUE;
    }
    return FALSE;
}

void CLxGanttItemStorageBase::RemoveItem(CLxGanttItem*) {}

void CLxGanttItemStorageBase::RemoveAt(int) {}

CLxGanttItem* CLxGanttItemStorageBase::FindItemByID(int id) const
{
    POSITION position = GetHeadPosition();
    while (position) {
        CLxGanttItem* item = GetNext(position);
        if (item && item->id == id)
            return item;
    }
    return nullptr;
}

void CLxGanttItemStorageBase::Send(const GanttStorageChange& change)
{
    // With no owner, or an owner whose window does not exist, the notice is silently dropped.
    const HWND window = owner ? owner->GetSafeHwnd() : nullptr;
    if (!window)
        return;
    const LPARAM record = reinterpret_cast<LPARAM>(&change);
    // The record lives on this call's stack: a window of another thread must have handled it before it goes.
    if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
        ::SendNotifyMessageW(window, LXM_NM_GANTT_STORAGECHANGED, 0, record);
    else
        ::SendMessageW(window, LXM_NM_GANTT_STORAGECHANGED, 0, record);
}

void CLxGanttItemStorageBase::NotifyItem(int action, CLxGanttItem* item, int index, int extra)
{
    GanttStorageChange change;
    change.action = action;
    change.first = index;
    change.last = index;
    change.item = item;
    change.extra = extra;
    Send(change);
}

void CLxGanttItemStorageBase::NotifyRange(int action, int first, int last, int extra)
{
    GanttStorageChange change;
    change.action = action;
    change.first = first;
    change.last = last;
    change.extra = extra;
    Send(change);
}

void CLxGanttItemStorageBase::NotifyItemChanged(CLxGanttItem* item, int extra)
{
    NotifyItem(GanttStorageAction::Changed, item, IndexOf(item), extra);
}

void CLxGanttItemStorageBase::NotifyAllChanged(int extra)
{
    // A store of 5 items reports the range 0 to 4; an empty one sends nothing, as it has no valid
    // range.
    const int count = GetCount();
    if (count > 0)
        NotifyRange(GanttStorageAction::Changed, 0, count - 1, extra);
}

void CLxGanttItemStorageBase::RemoveRange(int first, int last)
{
    int total = 0;
    if (first == last) {
        CLxGanttItem* item = GetItem(first);
        // The notice carries the item itself, which is deleted only after the Removed notice, so
        // the receiver can still read it there.
        NotifyItem(GanttStorageAction::Removing, item, first, 0);
        total = OnRemoveItem(item);
        RemoveItem(item);
        NotifyItem(GanttStorageAction::Removed, item, first, 0);
        delete item;
    } else {
        NotifyRange(GanttStorageAction::Removing, first, last, 0);
        std::vector<CLxGanttItem*> removed;
        // Going from last to first keeps the remaining indexes valid: with 2 to 4, taking out 4
        // leaves 3 and 2 where they were. The pointers are collected so that deletion can wait
        // until after the Removed notice.
        for (int i = last; i >= first; --i) {
            CLxGanttItem* item = GetItem(i);
            removed.push_back(item);
            total += OnRemoveItem(item);
            RemoveAt(i);
        }
        NotifyRange(GanttStorageAction::Removed, first, last, 0);
        for (CLxGanttItem* item : removed)
            delete item;
    }
    if (total > 0)
        NotifyAllChanged(0);
}

void CLxGanttItemStorageBase::RemoveAll()
{
    const int count = GetCount();
    if (count > 0)
        RemoveRange(0, count - 1);
}

void CLxGanttItemStorageBase::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        const int count = GetCount();
        ar << count;
        POSITION position = GetHeadPosition();
        for (int written = 0; position && written < count; ++written)
            ar << static_cast<const CObject*>(GetNext(position));
        XLxGanttConnectionArray links;
        GetConnections(links);
        ar << static_cast<int>(links.GetSize());
        for (INT_PTR i = 0; i < links.GetSize(); ++i) {
            // A link is stored as two item indexes, its type and a spare 0; a null link becomes
            // -1, -1, 0, 0, which the reader skips.
            const CLxGanttConnection* link = links[i];
            ar << (link ? IndexOf(link->source) : -1) << (link ? IndexOf(link->target) : -1) << (link ? link->type : 0)
               << 0;
        }
        return;
    }
    // The present items go first, with their notices, so a load replaces the content and does not
    // add to it.
    RemoveAll();
    int count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i) {
        auto* item = static_cast<CLxGanttItem*>(ar.ReadObject(RUNTIME_CLASS(CLxGanttItem)));
        if (!item)
            continue;
        item->storage = this;
        // Cleared before each AddItem, so that a flag left from an earlier call cannot cause this
        // item to be deleted.
        addDeclined = FALSE;
        AddItem(item);
        // Only an item that the base body turned away, and that the storage does not hold, is the reader's.
        if (addDeclined && !Holds(item))
            delete item;
        addDeclined = FALSE;
    }
    const int items = GetCount();
    int links = 0;
    ar >> links;
    for (int i = 0; i < links; ++i) {
        int source = 0;
        int target = 0;
        int type = 0;
        int unused = 0;
        ar >> source >> target >> type >> unused;
        // Both ends must be indexes of items now held, and must differ: with 3 items, 0 to 2 is
        // accepted, while 0 to 3 and 1 to 1 are dropped.
        if (source >= 0 && source < items && target >= 0 && target < items && source != target)
            AddConnection(GetItem(source), GetItem(target), type);
    }
    // The extra value -1 sets this notice apart from the one after a removal, which passes 0.
    NotifyAllChanged(-1);
}
