// CLxMainClientAreaWnd: the saved arrangement of documents and tab groups: the archive's records and the
// registry value "MDITabsState" under "%sMDIClientArea-%d".
#include "framework/Pch.h"
#include "uilib/frames/MDIClientArea.h"

#include "framework/ErrorReport.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/StateBytes.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// State data versions above this one carry a pane id in each document record: 0x901FF itself reads
// without ids, 0x90200 with them.
constexpr int kPaneIdVersion = 0x901FF;

// Newer records carry the id of a docking pane shown as a tabbed document.
BOOL HasPaneIds()
{
    CLxWorkspace* workspace = GetWorkspace();
    // Without a workspace the answer is FALSE, which matches WritesPaneIds writing no ids in that
    // case. A mismatch between the two would shift every later field of the record.
    return workspace != nullptr && workspace->GetDataVersion() > kPaneIdVersion;
}

// Records are written in the newest layout, pane ids included, whatever state version the workspace has loaded: a
// state saved before the workspace loaded any is read back under the current version, which takes the ids. Without a
// workspace the reader takes none, so none are written.
BOOL WritesPaneIds()
{
    return GetWorkspace() != nullptr;
}

// Takes the next int from the archive, so flags and counts can be used in expressions. Each call
// moves the archive on, so calls must follow the order of the writes even where the value is
// dropped.
int ReadInt(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return value;
}

// Gives -1 for a child that shows no docking pane or whose pane has no window; OpenSavedEntry
// tests for that same -1.
int PaneIdOf(CLxMDIChildWnd* child)
{
    return child != nullptr && child->m_pTabbedPane != nullptr && child->m_pTabbedPane->GetSafeHwnd() != nullptr
               ? child->m_pTabbedPane->GetDlgCtrlID()
               : -1;
}

// Writes the child's document name and the object it hands out with it (kept until the save ends).
void WriteDocument(CArchive& ar, CLxMDIChildWnd* child, CObList& saved)
{
    // The object stays null when the child hands none out, and a null child gives an empty name.
    // The record is written either way, so its fields keep their places.
    CObject* object = nullptr;
    const CString name = child != nullptr ? child->GetDocumentPathName(object) : CString();
    ar << name;
    // This 1 or 0 tells ReadDocumentObject whether an object follows.
    ar << static_cast<int>(object != nullptr ? 1 : 0);
    if (object != nullptr) {
        ar.WriteObject(object);
        // The archive recognises objects it has already written by their address. Deleting this
        // one now could let a later object reuse the address and be stored as a mere back
        // reference.
        saved.AddTail(object);
    }
}

CObject* ReadDocumentObject(CArchive& ar)
{
    // A null class accepts whatever class was stored. The caller owns the result and must delete
    // it.
    return ReadInt(ar) != 0 ? ar.ReadObject(nullptr) : nullptr;
}

} // namespace

void CLxMDITabOptions::Serialize(CArchive& ar)
{
    // One list serves both directions, so the array order is the stored order. Moving, adding or
    // removing an entry changes the layout of states already saved.
    int* fields[] = {&m_nLocation,      &m_nStyle,          &m_bStripCloseButton, &m_bShowIcons,
                     &m_bAutoTabColors, &m_bTabsListButton, &m_bDragReorder,      &m_nBorderSize};
    for (int* field : fields) {
        if (ar.IsStoring())
            ar << *field;
        else
            ar >> *field;
    }
}

CString CLxMainClientAreaWnd::StateKey(LPCTSTR profile, int index)
{
    CString key;
    // The format puts no separator between the path and the name, so it has to come with the path.
    // Index 2 gives a key ending in "MDIClientArea-2".
    key.Format(L"%sMDIClientArea-%d", static_cast<LPCTSTR>(GetRegistryPath(L"MDIClientArea", profile)), index);
    return key;
}

// Returns whether the state bytes were written. The frame's placement is stored only after that
// succeeds, and its own writes do not change the result.
BOOL CLxMainClientAreaWnd::SaveState(LPCTSTR profile, int index, BOOL framePlacement)
{
    BOOL result = FALSE;
    std::vector<BYTE> data;
    // The whole state is built in memory first, so a failure here returns before the registry is
    // touched.
    if (!LxStoreStateBytes([this](CArchive& ar) { Serialize(ar); }, data, "CLxMainClientAreaWnd::SaveState"))
        return FALSE;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    const CString key = StateKey(profile, index);
    if (registry.CreateKey(key))
        result = registry.WriteBinary(L"MDITabsState", data.data(), static_cast<UINT>(data.size()));
    CWnd* frame = GetParent();
    WINDOWPLACEMENT placement = {sizeof(WINDOWPLACEMENT)};
    if (result && framePlacement && frame != nullptr && ::GetWindowPlacement(frame->GetSafeHwnd(), &placement)) {
        // Any state but maximized, minimized included, is stored as normal, so the frame does not
        // come back minimized.
        if (placement.showCmd != SW_SHOWMAXIMIZED)
            placement.showCmd = SW_SHOWNORMAL;
        CRect work;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // Windows gives rcNormalPosition relative to the work area; adding its origin makes screen
        // coordinates. With a work area starting at x = 60, a left edge of 100 is stored as 160,
        // and LoadState subtracts 60 again.
        CRect normal = placement.rcNormalPosition;
        normal.OffsetRect(work.left, work.top);
        registry.WriteRect(L"MDIFrameRect", normal);
        registry.WriteInt(L"MDIFrameFlags", static_cast<int>(placement.flags));
        registry.WriteInt(L"MDIFrameShowCmd", static_cast<int>(placement.showCmd));
    }
    return result;
}

BOOL CLxMainClientAreaWnd::LoadState(LPCTSTR profile, int index, BOOL framePlacement)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    BYTE* data = nullptr;
    UINT bytes = 0;
    // With nothing saved, the method returns before Serialize runs, so the open documents stay as
    // they are.
    if (!registry.OpenKey(StateKey(profile, index)) || !registry.ReadBinary(L"MDITabsState", data, bytes))
        return FALSE;
    CRect normal;
    int flags = 0;
    int showCmd = 0;
    CWnd* frame = GetParent();
    WINDOWPLACEMENT placement = {sizeof(WINDOWPLACEMENT)};
    // The frame is moved only if all three values are present and its current placement can be
    // read; otherwise it stays put and the documents are still loaded.
    if (framePlacement && frame != nullptr && registry.ReadRect(L"MDIFrameRect", normal) &&
        registry.ReadInt(L"MDIFrameFlags", flags) && registry.ReadInt(L"MDIFrameShowCmd", showCmd) &&
        ::GetWindowPlacement(frame->GetSafeHwnd(), &placement)) {
        CRect work;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        normal.OffsetRect(-work.left, -work.top);
        placement.rcNormalPosition = normal;
        placement.flags = static_cast<UINT>(flags);
        placement.showCmd = static_cast<UINT>(showCmd);
        ::SetWindowPlacement(frame->GetSafeHwnd(), &placement);
    }
    const BOOL success = LxLoadStateBytes(
        data, bytes, [this](CArchive& ar) { Serialize(ar); }, "CLxMainClientAreaWnd::LoadState");
    delete[] data;
    // Serialize may have been cut short by an exception after it set the lock and opened some
    // documents. The lock is released and the half-restored children are closed.
    if (!success) {
        m_bLockUpdates = FALSE;
        CloseAllChildren(nullptr);
    }
    return success;
}

// Stores or restores the options, the mode flags and then one of three layouts: the single tab
// window, the tab groups or the free child windows. The flags come before the layout because the
// reader picks its branch by them. When both modes are set, m_bMDITabs wins in both directions.
void CLxMainClientAreaWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_tabOptions.Serialize(ar);
        ar << m_bMDITabs << m_bTabGroups << m_bTabsShown << m_nGroupOrientation << m_nMinGroupSize << m_nNewGroupZone;
        if (m_bMDITabs) {
            SerializeTabWindow(ar, &m_wndTab, FALSE);
        } else if (m_bTabGroups) {
            ar << static_cast<int>(m_lstTabGroups.size());
            for (CLxTabWnd* group : m_lstTabGroups)
                SerializeTabWindow(ar, group, FALSE);
        } else {
            SerializeChildren(ar);
        }
        // The archive no longer needs the addresses of the objects WriteDocument kept, so they are
        // freed here.
        while (!m_lstSavedObjects.IsEmpty())
            delete m_lstSavedObjects.RemoveHead();
        return;
    }
    m_tabOptions.Serialize(ar);
    CloseAllChildren(nullptr);
    // OpenSavedEntry uses this list to spot a name that comes up again within one load, so names
    // from an earlier load must go.
    m_lstOpenedDocuments.RemoveAll();
    m_bLockUpdates = TRUE;
    ar >> m_bMDITabs >> m_bTabGroups >> m_bTabsShown >> m_nGroupOrientation >> m_nMinGroupSize >> m_nNewGroupZone;
    if (m_bMDITabs) {
        ReadTabWindow(ar, &m_wndTab, FALSE);
        SetTabsMode(TRUE, m_tabOptions);
    } else if (m_bTabGroups) {
        // The groups are rebuilt from the record: the mode is switched on again below.
        m_bTabGroups = FALSE;
        const int count = ReadInt(ar);
        m_bTabGroups = TRUE;
        for (int i = 0; i < count; ++i) {
            CLxTabWnd* group = CreateTabWindow(nullptr);
            if (group == nullptr) {
                // The group's record is read past, so that the groups after it read their own records.
                SkipTabWindow(ar);
                continue;
            }
            ReadTabWindow(ar, group, TRUE);
            // A group may end up without tabs when none of its entries could be opened; such a
            // group is dropped instead of being shown empty.
            if (group->GetTabCount() > 0) {
                m_lstTabGroups.push_back(group);
                continue;
            }
            // Both maps are keyed by the window handle, which is gone after DestroyWindow, so the
            // entries are erased first.
            m_mapGroupImages.erase(group->GetSafeHwnd());
            m_mapGroupIconIndex.erase(group->GetSafeHwnd());
            group->DestroyWindow();
            delete group;
        }
        // The last group kept need not be the last one saved: if the third of three groups is
        // dropped, the second ends the row and still has the edge from its record.
        if (!m_lstTabGroups.empty())
            m_lstTabGroups.back()->SetResizeEdge(0);
        // Still locked: switching the mode on must not activate the last document read in place of the saved
        // active group and tab; they are activated below.
        m_bTabGroups = FALSE;
        SetTabGroupsMode(TRUE, m_tabOptions);
    } else {
        ReadChildren(ar);
    }
    // The lock is released before the syncs and layouts below, once all windows and tabs are in
    // place.
    m_bLockUpdates = FALSE;
    if (m_bTabGroups) {
        SyncTabGroups(TRUE);
        for (CLxTabWnd* group : m_lstTabGroups) {
            group->RecalcLayout();
            if (group->m_bActiveGroup) {
                CWnd* active = group->GetActiveWnd();
                // The message is posted, not sent, so the activation is handled only after this
                // call has finished its own layout work.
                PostMessage(WM_MDIACTIVATE,
                            reinterpret_cast<WPARAM>(active != nullptr ? active->GetSafeHwnd() : nullptr));
            }
        }
    } else if (m_bMDITabs) {
        SyncTabs(TRUE);
        m_wndTab.RecalcLayout();
    }
    if (CWnd* frame = GetParent())
        static_cast<CFrameWnd*>(frame)->RecalcLayout(TRUE);
}

void CLxMainClientAreaWnd::SerializeTabWindow(CArchive& ar, CLxTabWnd* tabWnd, BOOL group)
{
    if (!ar.IsStoring()) {
        ReadTabWindow(ar, tabWnd, group);
        return;
    }
    int count = tabWnd->GetTabCount();
    // The "new tab" button counts as a tab at the end but holds no document. With three documents
    // and the button, GetTabCount gives 4 and 3 records are written.
    if (tabWnd->IsNewTabButtonEnabled() && count > 0 && tabWnd->IsNewTabPseudoTab(count - 1))
        --count;
    // ReadTabWindow and SkipTabWindow read the same fields in the same order; a change to the
    // layout must be made in all three.
    ar << count << tabWnd->GetActiveTab() << tabWnd->m_bActiveGroup;
    for (int i = 0; i < count; ++i) {
        // A tab holding another kind of window gives null here. Its record is still written, with
        // an empty name, so that the count stays right; on reading it opens nothing.
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, tabWnd->GetTabWnd(i));
        WriteDocument(ar, child, m_lstSavedObjects);
        CString label;
        tabWnd->GetTabLabel(i, label);
        // The resize edge belongs to the whole tab window but is repeated in each tab's record.
        ar << label << tabWnd->m_nResizeEdge << static_cast<int>(tabWnd->GetTabBkColor(i));
        if (WritesPaneIds())
            ar << PaneIdOf(child);
    }
    ar << tabWnd->autoColor << static_cast<int>(tabWnd->autoColors.size());
    for (COLORREF color : tabWnd->autoColors)
        ar << static_cast<int>(color);
    ar << tabWnd->m_bTabsMenuMode << tabWnd->reorderByDrag << tabWnd->GetTabBorderSize();
    CRect rect;
    tabWnd->GetWindowRect(rect);
    // The rectangle is in screen coordinates; ReadTabWindow converts it to those of the tab
    // window's parent.
    ar.Write(&rect, sizeof(RECT));
}

// Opens one saved entry by document name or, if the name is empty, by pane id. Returns null when
// there is no frame, no id or no such pane. The object stays with the caller, which deletes it
// afterwards.
CLxMDIChildWnd* CLxMainClientAreaWnd::OpenSavedEntry(const CString& name, CObject* object, int paneId, BOOL tabbed)
{
    CLxMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr)
        return nullptr;
    if (!name.IsEmpty()) {
        if (!tabbed)
            return frame->CreateNewWindowForDocument(name, object);
        // If "a.txt" was saved in two tabs, the first goes through OnCreateNewDocumentRequest and
        // is listed; the second is found in the list and gets a further window for the same
        // document.
        if (m_lstOpenedDocuments.Find(name) != nullptr)
            return frame->CreateNewWindowForDocument(name, object);
        CLxMDIChildWnd* child = frame->OnCreateNewDocumentRequest(name, object);
        m_lstOpenedDocuments.AddTail(name);
        return child;
    }
    if (paneId == -1)
        return nullptr;
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, frame->FindBarById(static_cast<UINT>(paneId)));
    if (pane == nullptr)
        return nullptr;
    // A tab of a tabbed pane keeps where it was tabbed and leaves the tabbed pane.
    CLxBaseTabbedBar* holder = pane->GetParentTabbedBar();
    if (holder != nullptr)
        pane->UpdateParentTabbedPlacement();
    // The handle is copied before the conversion, which might destroy the tabbed pane. Testing the
    // copy with IsWindow avoids touching a deleted holder.
    const HWND holderHandle = holder != nullptr ? holder->GetSafeHwnd() : nullptr;
    CLxMDIChildWnd* child = frame->ControlBarToTabbedDocument(pane);
    if (holder != nullptr && ::IsWindow(holderHandle))
        holder->RemovePane(pane);
    return child;
}

void CLxMainClientAreaWnd::SkipTabWindow(CArchive& ar)
{
    const int count = ReadInt(ar);
    // The active tab and the active group flag.
    ReadInt(ar);
    ReadInt(ar);
    for (int i = 0; i < count; ++i) {
        CString text;
        ar >> text;
        // The object has to be read to get past it, since its length is not stored separately
        // here.
        delete ReadDocumentObject(ar);
        ar >> text;
        // The resize edge and the tab colour.
        ReadInt(ar);
        ReadInt(ar);
        if (HasPaneIds())
            ReadInt(ar);
    }
    ReadInt(ar);
    const int colors = ReadInt(ar);
    for (int i = 0; i < colors; ++i)
        ReadInt(ar);
    // The tabs menu mode, the drag reorder flag and the border size.
    for (int i = 0; i < 3; ++i)
        ReadInt(ar);
    RECT rect;
    ar.EnsureRead(&rect, sizeof(RECT));
}

// Rebuilds one tab window from its record. Entries that cannot be opened add no tab, but their
// fields are still read, so the archive stays in step.
void CLxMainClientAreaWnd::ReadTabWindow(CArchive& ar, CLxTabWnd* tabWnd, BOOL group)
{
    const int count = ReadInt(ar);
    int active = ReadInt(ar);
    const int activeGroup = ReadInt(ar);
    // Only one group may be marked active, so the one marked until now gives up the flag and its
    // active tab is redrawn.
    if (activeGroup != 0) {
        if (CLxTabWnd* current = GetActiveTabGroup()) {
            current->m_bActiveGroup = FALSE;
            current->InvalidateTab(current->GetActiveTab());
        }
    }
    tabWnd->m_bActiveGroup = activeGroup;
    for (int i = 0; i < count; ++i) {
        CString name;
        ar >> name;
        CObject* object = ReadDocumentObject(ar);
        CString label;
        ar >> label;
        tabWnd->SetResizeEdge(ReadInt(ar));
        // The tab's stored colour is read only to move past it.
        ReadInt(ar);
        // The id must be taken before the entry is opened, and only when the record's version has
        // one; -1 stands for no pane.
        const int paneId = HasPaneIds() ? ReadInt(ar) : -1;
        CLxMDIChildWnd* child = OpenSavedEntry(name, object, paneId, TRUE);
        if (child != nullptr && child->GetSafeHwnd() != nullptr) {
            tabWnd->AddTab(child, label, -1, TRUE);
            if (group)
                child->m_pTabGroup = tabWnd;
        }
        delete object;
    }
    const BOOL autoColor = ReadInt(ar);
    const int colors = ReadInt(ar);
    std::vector<COLORREF> list;
    for (int i = 0; i < colors; ++i)
        list.push_back(static_cast<COLORREF>(ReadInt(ar)));
    tabWnd->EnableAutoColor(autoColor);
    tabWnd->SetAutoColors(list);
    // The options follow the window's values because Serialize passes m_tabOptions on when it
    // switches the mode on. With several groups, the last one read sets them.
    m_tabOptions.m_bAutoTabColors = autoColor;
    const BOOL menuMode = ReadInt(ar);
    tabWnd->SetTabsMenuMode(menuMode, 0);
    m_tabOptions.m_bTabsListButton = menuMode;
    tabWnd->reorderByDrag = ReadInt(ar);
    m_tabOptions.m_bDragReorder = tabWnd->reorderByDrag;
    const int border = ReadInt(ar);
    tabWnd->SetTabBorderSize(border, TRUE);
    m_tabOptions.m_nBorderSize = border;
    RECT rect;
    ar.EnsureRead(&rect, sizeof(RECT));
    CRect placed(rect);
    if (CWnd* parent = tabWnd->GetParent())
        parent->ScreenToClient(placed);
    tabWnd->SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    if (tabWnd->GetTabCount() > 0) {
        // Fewer tabs may have opened than were saved: with a saved index of 4 and three tabs, the
        // last one, index 2, is activated.
        active = std::min(active, tabWnd->GetTabCount() - 1);
        tabWnd->SetActiveTab(active);
    }
}

void CLxMainClientAreaWnd::SerializeChildren(CArchive& ar)
{
    if (!ar.IsStoring()) {
        ReadChildren(ar);
        return;
    }
    // Bottom-most first, the topmost child last.
    std::vector<CLxMDIChildWnd*> children;
    for (HWND window = ::GetWindow(GetSafeHwnd(), GW_CHILD); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(window));
        // The name is asked for only to leave out children without one. The object that comes with
        // it is not needed here and is deleted; WriteDocument asks for a new one.
        CObject* object = nullptr;
        if (child != nullptr && !child->GetDocumentPathName(object).IsEmpty())
            children.insert(children.begin(), child);
        delete object;
    }
    HWND active = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
    ar << static_cast<int>(children.size());
    for (CLxMDIChildWnd* child : children) {
        WriteDocument(ar, child, m_lstSavedObjects);
        WINDOWPLACEMENT placement = {sizeof(WINDOWPLACEMENT)};
        ::GetWindowPlacement(child->GetSafeHwnd(), &placement);
        // The placement is written field by field, with the maximized position before the
        // minimized one, unlike their order in WINDOWPLACEMENT. ReadChildren follows this order.
        ar << static_cast<int>(placement.flags) << static_cast<int>(placement.length);
        ar.Write(&placement.ptMaxPosition, sizeof(POINT));
        ar.Write(&placement.ptMinPosition, sizeof(POINT));
        ar.Write(&placement.rcNormalPosition, sizeof(RECT));
        ar << static_cast<int>(placement.showCmd) << static_cast<int>(child->GetSafeHwnd() == active ? 1 : 0);
        if (WritesPaneIds())
            ar << PaneIdOf(child);
    }
}

void CLxMainClientAreaWnd::ReadChildren(CArchive& ar)
{
    const int count = ReadInt(ar);
    HWND toActivate = nullptr;
    BOOL maximized = FALSE;
    for (int i = 0; i < count; ++i) {
        CString name;
        ar >> name;
        CObject* object = ReadDocumentObject(ar);
        WINDOWPLACEMENT placement = {};
        placement.flags = static_cast<UINT>(ReadInt(ar));
        placement.length = static_cast<UINT>(ReadInt(ar));
        ar.EnsureRead(&placement.ptMaxPosition, sizeof(POINT));
        ar.EnsureRead(&placement.ptMinPosition, sizeof(POINT));
        ar.EnsureRead(&placement.rcNormalPosition, sizeof(RECT));
        placement.showCmd = static_cast<UINT>(ReadInt(ar));
        const int active = ReadInt(ar);
        const int paneId = HasPaneIds() ? ReadInt(ar) : -1;
        // Once one child is maximized, those read after it are too: if the second of four was
        // saved maximized, the third and fourth are placed that way whatever their records say.
        if (maximized)
            placement.showCmd = SW_SHOWMAXIMIZED;
        // A pane id takes precedence over the name, which is passed empty so that OpenSavedEntry
        // goes on to look for the pane.
        CLxMDIChildWnd* child = OpenSavedEntry(paneId == -1 ? name : CString(), object, paneId, FALSE);
        // Freed before the check below, so that a child that failed to open does not leak it.
        delete object;
        if (child == nullptr || child->GetSafeHwnd() == nullptr)
            continue;
        ::SetWindowPlacement(child->GetSafeHwnd(), &placement);
        maximized |= placement.showCmd == SW_SHOWMAXIMIZED;
        if (active != 0)
            toActivate = child->GetSafeHwnd();
    }
    // Opening further children can change the active one, so the saved one is activated only after
    // the loop.
    if (toActivate != nullptr)
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(toActivate));
}
