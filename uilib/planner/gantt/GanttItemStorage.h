// CLxGanttItemStorageBase: the base of the stores of Gantt items and links, with their change notices and archive.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/gantt/GanttItem.h"

// What a storage change notice reports.
namespace GanttStorageAction {
enum : int { Removing = 2, Removed = 3, Changed = 4 };
}

// The lParam of LXM_NM_GANTT_STORAGECHANGED; it lives only while the notice is handled.
struct GanttStorageChange {
    int action = 0;
    int first = 0;
    int last = 0;
    // The item of a single-item notice, null for ranges.
    CLxGanttItem* item = nullptr;
    int extra = 0;
    int reserved = 0;
};

typedef CArray<CLxGanttConnection*, CLxGanttConnection*> XLxGanttConnectionArray;

// Holds no items itself: a concrete storage gives the item and link operations their bodies. The storage deletes
// the items it removes.
class CLxGanttItemStorageBase : public CObject {
    DECLARE_SERIAL(CLxGanttItemStorageBase)
public:
    CLxGanttItemStorageBase() = default;
    CLxGanttItemStorageBase(const CLxGanttItemStorageBase&) = delete;
    CLxGanttItemStorageBase& operator=(const CLxGanttItemStorageBase&) = delete;

    void Serialize(CArchive& ar) override;

    // The storage's overridable operations are only the named ones below; the further slots that do nothing in
    // the base are left out, as no caller in the library uses them.
    virtual POSITION GetHeadPosition() const;
    virtual CLxGanttItem* GetNext(POSITION& position) const;
    virtual int IndexOf(const CLxGanttItem* item) const;
    virtual CLxGanttItem* GetItem(int index) const;
    virtual int GetCount() const;
    // Fills links with the storage's links (they stay the storage's).
    virtual void GetConnections(XLxGanttConnectionArray& links) const;
    // Called before an item is taken out; a positive total over the removed items asks for a change notice of
    // all that remain.
    virtual int OnRemoveItem(CLxGanttItem* item);
    virtual int AddConnection(CLxGanttItem* source, CLxGanttItem* target, int type);
    // The first item with that id, or null.
    virtual CLxGanttItem* FindItemByID(int id) const;
    virtual void NotifyItemChanged(CLxGanttItem* item, int extra);
    virtual void NotifyAllChanged(int extra);
    // Takes item. The base body keeps nothing: an item read from an archive into it is deleted by the read,
    // unless the storage finds it all the same (an override that keeps the item need not call it).
    virtual void AddItem(CLxGanttItem* item);
    // Take the item out without deleting it.
    virtual void RemoveItem(CLxGanttItem* item);
    virtual void RemoveAt(int index);

    // Removes and deletes the items first to last, with notices before and after.
    void RemoveRange(int first, int last);
    void RemoveAll();
    // The window that receives the change notices (not owned; null: none).
    void SetOwner(CWnd* window) { owner = window; }
    CWnd* GetOwner() const { return owner; }

protected:
    void NotifyItem(int action, CLxGanttItem* item, int index, int extra);
    void NotifyRange(int action, int first, int last, int extra);

private:
    void Send(const GanttStorageChange& change);
    // Whether the storage holds the item: by its index or among its items.
    BOOL Holds(const CLxGanttItem* item) const;

    CWnd* owner = nullptr;
    // Set by the base AddItem, which keeps nothing.
    BOOL addDeclined = FALSE;
};
