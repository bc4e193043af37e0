// CLxMainClientAreaWnd: tab groups: the mode, children assigned to groups, the proportional layout, the edge
// between two groups, new and removed groups, moves between groups and the taskbar order.
#include "framework/Pch.h"
#include "uilib/frames/MDIClientArea.h"

#include "framework/OleServerDoc.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The styles a child loses while it is shown in a tab group.
constexpr DWORD kGroupLostStyles = WS_CAPTION | WS_THICKFRAME;

// Null for a null window and for one that is not a library child, so callers use it as a filter as
// well as a cast.
CLxMDIChildWnd* GroupChild(CWnd* window)
{
    return DYNAMIC_DOWNCAST(CLxMDIChildWnd, window);
}

// A hidden child keeps its tab while its document is an OLE server document shown in place in a container.
BOOL ShowsServerDocumentInPlace(CLxMDIChildWnd* child)
{
    // A child without a document gives null here and so counts as not shown in place.
    auto* server = DYNAMIC_DOWNCAST(COleServerDoc, child->GetActiveDocument());
    return server != nullptr && server->IsInPlaceActive();
}

// Gives back the caption, sizing border and system menu that SyncTabGroups took. SWP_FRAMECHANGED
// makes Windows work out the non-client area anew; without it the changed style would not show.
void RestoreChildFrame(CWnd* window)
{
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->ModifyStyle(0, kGroupLostStyles | WS_SYSMENU, SWP_FRAMECHANGED | SWP_NOZORDER);
}

} // namespace

// Turns the mode on or off; called again with the mode already on, it applies new options to the
// existing groups. Leaving the mode hides the groups but keeps them and their tabs, so turning it
// on again finds the same arrangement.
void CLxMainClientAreaWnd::SetTabGroupsMode(BOOL enable, const CLxMDITabOptions& options)
{
    // The two modes exclude each other, so the tabs mode has to be left first.
    if (m_bMDITabs)
        SetTabsMode(FALSE, options);
    if (m_wndTab.GetSafeHwnd() != nullptr)
        m_wndTab.ShowWindow(SW_HIDE);
    // Noted before anything else, because adding and raising tabs below can activate another
    // child.
    HWND active = GetSafeHwnd() != nullptr ? reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)) : nullptr;
    if (m_bTabGroups != enable) {
        m_bTabGroups = enable;
        if (!enable) {
            // Done just on a real change, as the children have lost their frames only if the mode
            // was on.
            for (CLxTabWnd* group : m_lstTabGroups) {
                group->ShowWindow(SW_HIDE);
                for (int i = 0; i < group->GetTabCount(); ++i)
                    RestoreChildFrame(group->GetTabWnd(i));
            }
        }
    }
    m_bTabsShown = enable;
    if (!enable) {
        SetClientEdge(TRUE);
        // Changing a child's frame can set off a synchronisation in the middle of the loop; the
        // lock makes SyncTabGroups return at once. It is released before SyncTabs, which is to run
        // once for the final state.
        m_bLockUpdates = TRUE;
        for (HWND child = g_globalUiData.isVistaOrLater ? ::GetWindow(GetSafeHwnd(), GW_CHILD) : nullptr;
             child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            CLxMDIChildWnd* mdiChild = GroupChild(CWnd::FromHandlePermanent(child));
            if (mdiChild != nullptr && mdiChild->CanShowOnMDITabs())
                mdiChild->SetWindowPos(nullptr, 0, 0, 0, 0,
                                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_bLockUpdates = FALSE;
        SyncTabs(FALSE);
        return;
    }
    // Stored before the groups are updated, since SyncTabGroups reads the icon option from here.
    m_tabOptions = options;
    SetClientEdge(FALSE);
    for (CLxTabWnd* group : m_lstTabGroups) {
        group->ShowWindow(SW_SHOWNOACTIVATE);
        ApplyTabOptions(group);
    }
    SyncTabGroups(TRUE);
    for (CLxTabWnd* group : m_lstTabGroups)
        group->RecalcLayout();
    // Bringing new tabs to the top may have activated another child: the noted one stays the active document.
    if (::IsWindow(active))
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active));
    ActivateChildTab(active);
}

// Brings the tabs into line with the child windows: adds one for a new visible child, removes that
// of a hidden one, and updates labels and icons. It is written to be run often, so it compares
// before it sets and lays the frame out again only after a change. Nothing happens while updates
// are locked.
void CLxMainClientAreaWnd::SyncTabGroups(BOOL ensureActiveVisible)
{
    if (m_bLockUpdates || GetSafeHwnd() == nullptr)
        return;
    BOOL changed = FALSE;
    CLxMDIChildWnd* newChild = nullptr;
    // The handles are collected first. The loop below can create group windows and change the
    // order of children, and walking the live list could then miss a window or meet one twice.
    std::vector<HWND> windows;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    for (HWND window : windows) {
        CLxMDIChildWnd* child = GroupChild(CWnd::FromHandlePermanent(window));
        if (child == nullptr)
            continue;
        // A child in a group fills the group's pages, placed by FitChildrenToGroup, so its own
        // caption, border and maximised state have to go. This runs on each pass because a child
        // may have got them back.
        child->ModifyStyle(kGroupLostStyles | WS_MAXIMIZE | WS_SYSMENU, 0, SWP_NOZORDER);
        // The style bit is read instead of IsWindowVisible, which would also be false while a
        // parent is hidden and would cost each child its tab.
        const BOOL visible = (child->GetStyle() & WS_VISIBLE) != 0 || ShowsServerDocumentInPlace(child);
        const BOOL listed = child->CanShowOnMDITabs() && visible;
        const CString label = child->GetTabToolTip();
        const COLORREF back = child->GetTabBkColor();
        const COLORREF text = child->GetTabTextColor();
        CLxTabWnd* group = child->m_pTabGroup;
        BOOL removed = FALSE;
        if (group == nullptr) {
            // A child that is closing its tab must not get a new one before its window is gone.
            if (!listed || child->m_bClosingTab)
                continue;
            // The first group is created when the first child needs it. If that fails the child
            // stays without a tab and a later pass tries again.
            if (m_lstTabGroups.empty()) {
                CLxTabWnd* first = CreateTabWindow(nullptr);
                if (first == nullptr)
                    continue;
                m_lstTabGroups.push_back(first);
            }
            // New documents open in the active group; when none is marked active the first one
            // takes them.
            group = GetActiveTabGroup();
            if (group == nullptr)
                group = m_lstTabGroups.front();
            child->m_pTabGroup = group;
            group->AddTab(child, label, -1, TRUE);
            // The tab was added with position -1, at the end, so the last index is the new one.
            const int index = group->GetTabCount() - 1;
            // The first tab of a group takes over the focus look if the keyboard focus is already
            // in the client area, as no focus change will follow to set it.
            if (index == 0) {
                HWND focus = ::GetFocus();
                if (focus != nullptr && (focus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), focus)))
                    group->SetGroupFocused(TRUE);
            }
            // A background of -1 means the child has no colour of its own, and the tab keeps its
            // default.
            if (back != (COLORREF)-1)
                group->SetTabBkColor(index, back);
            if (text != group->GetTabTextColor(index))
                group->SetTabTextColor(index, text);
            if (!group->IsWindowVisible())
                group->ShowWindow(SW_SHOWNOACTIVATE);
            newChild = child;
        } else {
            const int index = group->FindTabByHwnd(window);
            // An existing tab stays as long as its child is visible; CanShowOnMDITabs is asked
            // just for new ones. The label is set when it differs, or each pass would cause
            // another layout.
            if (index >= 0 && visible) {
                CString old;
                group->GetTabLabel(index, old);
                if (old != label) {
                    group->SetTabLabel(index, label);
                    changed = TRUE;
                }
            } else if (index >= 0) {
                group->RemoveTab(index, TRUE);
                // Naming a group without its tab, the child would get no tab again when it is shown.
                child->m_pTabGroup = nullptr;
                // An empty group is hidden and put among the spare ones, not destroyed, so the
                // pointer is still good below. Its image list is gone, though, so the lookup that
                // follows finds nothing and the loop goes on to the next child.
                if (group->GetTabCount() == 0)
                    RemoveTabGroup(group);
                changed = TRUE;
                removed = TRUE;
            }
        }
        // A child whose tab was just removed still has its icon kept by the group and its taskbar tab's icon set;
        // only the tab's image goes with the tab.
        auto images = m_mapGroupImages.find(group->GetSafeHwnd());
        if (images == m_mapGroupImages.end())
            continue;
        const int index = removed ? -1 : group->FindTabByHwnd(window);
        if (m_tabOptions.m_bShowIcons) {
            HICON icon = child->GetFrameIcon();
            const int image = AddGroupIcon(group, icon);
            // Set when different, which spares a redraw on passes that change nothing.
            if (index >= 0 && group->GetTabImageIndex(index) != image)
                group->SetTabImageIndex(index, image);
            child->SetTaskbarTabIcon(icon);
        } else {
            // The images go once: the group is left without a list until icons are shown again, and laying the
            // frame out again on every later pass would change nothing.
            if (group->externalImages != nullptr) {
                group->ResetImageList();
                // The remembered positions must go with the images: kept, they would point into an
                // emptied list when icons are switched on again.
                m_mapGroupIconIndex.erase(group->GetSafeHwnd());
                m_mapIconIndex.clear();
                ImageList_RemoveAll(images->second->GetSafeHandle());
                changed = TRUE;
            }
            ShowFrameIconOnTaskbarTab(child);
        }
    }
    // Children are placed once all tabs are right, since adding or removing tabs can change the
    // active one.
    for (CLxTabWnd* group : m_lstTabGroups)
        FitChildrenToGroup(group);
    CLxMDIFrameWnd* frame = GetMDIFrame();
    if (changed && frame != nullptr)
        frame->RecalcLayout(TRUE);
    // If several children are new, the one met last becomes active, after the layout, so that it
    // appears in its final place.
    if (newChild != nullptr) {
        ActivateChildTab(newChild->GetSafeHwnd());
        newChild->BringWindowToTop();
    }
    CLxTabWnd* active = GetActiveTabGroup();
    if (ensureActiveVisible && active != nullptr)
        active->EnsureTabVisible(active->GetActiveTab());
}

// Sizes the client area and shares it among the groups in proportion to their present sizes, so a
// split set by the user survives a resized frame. Each group's documents are fitted right after
// it.
void CLxMainClientAreaWnd::LayoutTabGroups(CRect rect)
{
    // OnDragComplete sizes two groups itself; a layout in between would work from sizes that are
    // half changed.
    if (m_bLockGroupLayout)
        return;
    SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // The groups fill the whole area: scroll bars the system showed while children lay outside it would cover
    // their edges (and keep the children outside). Each group has bars of its own.
    if ((GetStyle() & (WS_HSCROLL | WS_VSCROLL)) != 0)
        ::ShowScrollBar(GetSafeHwnd(), SB_BOTH, FALSE);
    if (m_lstTabGroups.empty())
        return;
    if (m_lstTabGroups.size() == 1) {
        CLxTabWnd* group = m_lstTabGroups.front();
        group->ShowWindow(SW_SHOWNOACTIVATE);
        group->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        FitChildrenToGroup(group);
        return;
    }
    // Two or more groups lie in one row or one column, and their order in the list is their order
    // on the screen.
    const BOOL sideBySide = m_nGroupOrientation == 1;
    int total = 0;
    // The sizes are added up before any group is moved, as the shares refer to this total.
    for (CLxTabWnd* group : m_lstTabGroups) {
        CRect window;
        group->GetWindowRect(window);
        total += sideBySide ? window.Width() : window.Height();
    }
    const int avail = sideBySide ? rect.Width() : rect.Height();
    int pos = 0;
    for (size_t i = 0; i < m_lstTabGroups.size(); ++i) {
        CLxTabWnd* group = m_lstTabGroups[i];
        if (group->GetSafeHwnd() == nullptr)
            continue;
        CRect window;
        group->GetWindowRect(window);
        const int size = sideBySide ? window.Width() : window.Height();
        // Each share but the last is rounded up to a whole percent of the room.
        const double percent = total > 0 ? std::ceil(size * 100.0 / total) : 0.0;
        // With 1000 to share and present sizes of 300 and 500, the first is 37.5 percent, rounded
        // up to 38, and gets 380. The last takes the remaining 620, so rounding leaves no gap at
        // the end.
        int extent = i + 1 == m_lstTabGroups.size() ? avail - pos : static_cast<int>(avail * percent / 100.0);
        // The minimum goes before the share: in a very small area the groups can together be
        // larger than the room.
        extent = std::max(extent, m_nMinGroupSize);
        if (sideBySide)
            group->SetWindowPos(nullptr, pos, 0, extent, rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        else
            group->SetWindowPos(nullptr, 0, pos, rect.Width(), extent, SWP_NOZORDER | SWP_NOACTIVATE);
        pos += extent;
        FitChildrenToGroup(group);
        group->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Places the documents of a group over its pages area, in coordinates of the client area, which is
// their parent. The inactive ones are placed too, so that switching tabs needs no resize.
void CLxMainClientAreaWnd::FitChildrenToGroup(CLxTabWnd* group)
{
    // A hidden group is passed over just while g_bNoRedrawLock is set; otherwise its children are
    // placed as well.
    if (group == nullptr || group->GetSafeHwnd() == nullptr || (!group->IsWindowVisible() && g_bNoRedrawLock))
        return;
    CRect pages = group->GetPagesRect();
    group->MapWindowPoints(this, pages);
    for (int i = 0; i < group->GetTabCount(); ++i) {
        CWnd* window = group->GetTabWnd(i);
        if (window == nullptr || window->GetSafeHwnd() == nullptr)
            continue;
        // A minimised window has to be restored first, or it would stay an icon instead of filling
        // the pages.
        if (window->IsIconic())
            window->ShowWindow(SW_RESTORE);
        CRect before;
        window->GetWindowRect(before);
        ScreenToClient(before);
        // The active document goes to the top of the stack and the others keep their order beneath
        // it, moved without redrawing because it covers them.
        const BOOL active = i == group->GetActiveTab();
        // A document placed anew lays out and paints afresh: bits copied from its old place show the old layout.
        const UINT flags = (active ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW) | SWP_NOCOPYBITS;
        window->SetWindowPos(&CWnd::wndTop, pages.left, pages.top, pages.Width(), pages.Height(), flags);
        // The old rectangle was taken before the move, so a document that already fitted is not
        // repainted.
        if (active && before != pages)
            window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        CLxMDIChildWnd* child = GroupChild(window);
        if (child != nullptr && child->UsesTaskbarTabs() && child->HasTaskbarTab()) {
            child->InvalidateTaskbarPreview();
            // The tabs are passed in their order in the group. Null is also what OnChangeActiveTab
            // gives when no later tab exists.
            child->SetTaskbarTabOrder(nullptr);
        }
    }
}

// Tells how far the edge between a group (wParam) and the next one may be dragged, in the screen
// rectangle at lParam. Returns 0 when there is no following group, as the last one has no edge to
// drag.
LRESULT CLxMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam)
{
    auto* group = DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    CLxTabWnd* next = group != nullptr ? GetNextTabGroup(group) : nullptr;
    if (!m_bTabGroups || m_lstTabGroups.empty() || next == nullptr || lParam == 0)
        return 0;
    CRect first;
    CRect second;
    group->GetWindowRect(first);
    next->GetWindowRect(second);
    CRect bounds;
    // The two groups share their common area, and each must keep the minimum size. Groups from 0
    // to 300 and 300 to 800 with a minimum of 50 leave 50 to 750.
    bounds.UnionRect(first, second);
    if (m_nGroupOrientation == 1)
        bounds.DeflateRect(m_nMinGroupSize, 0);
    else
        bounds.DeflateRect(0, m_nMinGroupSize);
    *reinterpret_cast<RECT*>(lParam) = bounds;
    return 1;
}

// Applies a dragged edge: lParam is the group's new rectangle on the screen. The group is resized
// and the next one gives or takes the difference, while its far edge and the other groups stay in
// place.
LRESULT CLxMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam)
{
    if (!m_bTabGroups || m_lstTabGroups.empty())
        return 0;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ShowDropFeedback(nullptr);
    m_rectDropFeedback.SetRectEmpty();
    auto* group = DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    CLxTabWnd* next = group != nullptr ? GetNextTabGroup(group) : nullptr;
    if (next == nullptr || lParam == 0)
        return 0;
    // Holds back LayoutTabGroups, which would share the room by size while just one of the two has
    // its new size.
    m_bLockGroupLayout = TRUE;
    CRect rect = *reinterpret_cast<const RECT*>(lParam);
    group->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect nextRect;
    // Just the near edge changes: with the dragged edge at 400, a neighbour from 300 to 800
    // becomes 400 to 800. This is done in screen coordinates, like the given rectangle, and
    // converted afterwards.
    next->GetWindowRect(nextRect);
    if (m_nGroupOrientation == 1)
        nextRect.left = rect.right;
    else
        nextRect.top = rect.bottom;
    ScreenToClient(nextRect);
    next->SetWindowPos(nullptr, nextRect.left, nextRect.top, nextRect.Width(), nextRect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    for (CLxTabWnd* changed : {group, next}) {
        FitChildrenToGroup(changed);
        changed->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    m_bLockGroupLayout = FALSE;
    return 1;
}

// Splits a target group and puts an empty group after it, at a rectangle in screen coordinates.
// The caller then moves tabs in. Returns null, with the arrangement unchanged, when the target is
// not in the list or no window can be made.
CLxTabWnd* CLxMainClientAreaWnd::CreateNewTabGroup(CLxTabWnd* target, CRect rect, BOOL sideBySide)
{
    auto found = std::find(m_lstTabGroups.begin(), m_lstTabGroups.end(), target);
    if (found == m_lstTabGroups.end())
        return nullptr;
    CLxTabWnd* group = CreateTabWindow(nullptr);
    if (group == nullptr)
        return nullptr;
    // The same numbers serve as resize edge and as group orientation: 1 side by side, 2 one below
    // the other.
    const int edge = sideBySide ? 1 : 2;
    target->SetResizeEdge(edge);
    // Inserting invalidates the iterator, so it is taken anew from the result. The place after the
    // target matters, since layout and neighbour lookups go by list order.
    found = m_lstTabGroups.insert(found + 1, group);
    // A group has a draggable edge when another follows it, so the new one gets none if it is the
    // last.
    if (found + 1 != m_lstTabGroups.end())
        group->SetResizeEdge(edge);
    m_nGroupOrientation = edge;
    CRect targetRect;
    target->GetWindowRect(targetRect);
    ScreenToClient(targetRect);
    ScreenToClient(rect);
    // The target gives up as much as the new group takes, and the other dimension is copied from
    // it. A target from 0 to 800 and a rectangle 400 wide leave the target 400.
    if (sideBySide) {
        targetRect.right -= rect.Width();
        rect.top = targetRect.top;
        rect.bottom = targetRect.bottom;
    } else {
        targetRect.bottom -= rect.Height();
        rect.left = targetRect.left;
        rect.right = targetRect.right;
    }
    target->SetWindowPos(nullptr, 0, 0, targetRect.Width(), targetRect.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    group->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // A reused group was hidden when it was removed: left so, the documents moved into it would not be shown.
    group->ShowWindow(SW_SHOWNOACTIVATE);
    FitChildrenToGroup(target);
    group->SetGroupFocused(m_bFocused);
    return group;
}

// Takes a group out of the arrangement, gives its room to a neighbour and keeps its window among
// the spare groups. The group should have no tabs left; they are not moved elsewhere here.
void CLxMainClientAreaWnd::RemoveTabGroup(CLxTabWnd* group, BOOL)
{
    auto found = std::find(m_lstTabGroups.begin(), m_lstTabGroups.end(), group);
    if (found == m_lstTabGroups.end())
        return;
    // The group before it takes the room, or for the first one the group after it. It is looked up
    // before the erase, which invalidates the iterator.
    CLxTabWnd* neighbour = nullptr;
    if (found == m_lstTabGroups.begin())
        neighbour = m_lstTabGroups.size() > 1 ? m_lstTabGroups[1] : nullptr;
    else
        neighbour = *(found - 1);
    CRect removedRect;
    group->GetWindowRect(removedRect);
    m_lstTabGroups.erase(found);
    group->ShowWindow(SW_HIDE);
    // Kept, the mark would make a reused group a second active one.
    group->m_bActiveGroup = FALSE;
    // The last group has no following one, so it must not keep an edge to drag.
    if (!m_lstTabGroups.empty())
        m_lstTabGroups.back()->SetResizeEdge(0);
    // With one group left there is no direction any more, and the next split may again go either
    // way.
    if (m_lstTabGroups.size() <= 1)
        m_nGroupOrientation = 0;
    if (neighbour != nullptr) {
        CRect rect;
        neighbour->GetWindowRect(rect);
        // The two lie next to each other, so the union covers exactly both: 0 to 400 and 400 to
        // 800 give 0 to 800.
        rect.UnionRect(rect, removedRect);
        ScreenToClient(rect);
        neighbour->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        FitChildrenToGroup(neighbour);
    }
    // The image lists in this map are deleted here when their group goes, and the entry must go
    // too, as the window handle remains in use by the spare group.
    auto images = m_mapGroupImages.find(group->GetSafeHwnd());
    if (images != m_mapGroupImages.end()) {
        delete images->second;
        m_mapGroupImages.erase(images);
    }
    m_mapGroupIconIndex.erase(group->GetSafeHwnd());
    group->ResetImageList();
    m_lstSpareGroups.push_back(group);
}

// Moves one tab, or with index -1 the selected tabs if multiple selection is on, else the active
// one. The destination must be in place already. A source left empty is removed from the
// arrangement, but its object and window remain.
BOOL CLxMainClientAreaWnd::MoveTabToGroup(CLxTabWnd* source, CLxTabWnd* destination, int index)
{
    if (source == nullptr || destination == nullptr)
        return FALSE;
    std::vector<int> selected;
    if (index == -1 && m_tabOptions.m_bMultiSelect && source->GetSelectedTabs(selected) > 0) {
        // Window handles are collected because each move shifts the positions of the remaining
        // tabs; the index is looked up again just before each move.
        std::vector<HWND> windows;
        for (int tab : selected) {
            CWnd* window = source->GetTabWnd(tab);
            if (window != nullptr)
                windows.push_back(window->GetSafeHwnd());
        }
        SetRedraw(FALSE);
        BOOL all = TRUE;
        for (HWND window : windows) {
            const int current = source->GetSafeHwnd() != nullptr ? source->FindTabByHwnd(window) : -1;
            // The inner call has an explicit index and so moves a single tab. The first failure
            // stops the rest and gives FALSE, though tabs moved before it stay in the destination.
            if (current < 0 || !MoveTabToGroup(source, destination, current)) {
                all = FALSE;
                break;
            }
        }
        // Redrawing must be switched on again on failure too, which is why the loop ends with
        // break and not with a return.
        SetRedraw(TRUE);
        SyncTabs(FALSE);
        return all;
    }
    if (index == -1)
        index = source->GetActiveTab();
    CLxMDIChildWnd* child = GroupChild(source->GetTabWnd(index));
    if (child == nullptr)
        return FALSE;
    // Read before RemoveTab, after which this index means another tab or none.
    const COLORREF back = source->GetTabBkColor(index);
    const COLORREF text = source->GetTabTextColor(index);
    const CString label = child->GetTabToolTip();
    source->RemoveTab(index, TRUE);
    // SyncTabGroups looks for a child's tab in the group named here, so it has to change together
    // with the tab; with the old group it would no longer update the label.
    child->m_pTabGroup = destination;
    destination->AddTab(child, label, -1, TRUE);
    const int added = destination->GetTabCount() - 1;
    destination->SetTabBkColor(added, back);
    destination->SetTabTextColor(added, text);
    if (source->GetTabCount() > 0) {
        FitChildrenToGroup(source);
    } else {
        // The empty source gives its room to a neighbour, so the remaining groups are synchronised
        // and the destination is laid out at its new size before its documents are fitted.
        RemoveTabGroup(source);
        SyncTabGroups(TRUE);
        destination->RecalcLayout();
    }
    FitChildrenToGroup(destination);
    ActivateChildTab(child->GetSafeHwnd());
    // Sent when the move is complete. The source's handle is still valid even if the group was
    // removed, because it is hidden and not destroyed.
    if (CLxMDIFrameWnd* frame = GetMDIFrame())
        frame->SendMessage(LXM_ON_MOVETOTABGROUP, reinterpret_cast<WPARAM>(source->GetSafeHwnd()),
                           reinterpret_cast<LPARAM>(destination->GetSafeHwnd()));
    return TRUE;
}

// Null when no group carries the mark, so callers need a fallback. Removed groups lose the mark to
// keep it unique.
CLxTabWnd* CLxMainClientAreaWnd::GetActiveTabGroup() const
{
    for (CLxTabWnd* group : m_lstTabGroups) {
        if (group->m_bActiveGroup)
            return group;
    }
    return nullptr;
}

// The next one in list order, which is the one to the right or below. Null for the last group and
// for a window that is not in the list.
CLxTabWnd* CLxMainClientAreaWnd::GetNextTabGroup(CLxTabWnd* group, BOOL) const
{
    auto found = std::find(m_lstTabGroups.begin(), m_lstTabGroups.end(), group);
    if (found == m_lstTabGroups.end() || found + 1 == m_lstTabGroups.end())
        return nullptr;
    return *(found + 1);
}

CLxTabWnd* CLxMainClientAreaWnd::GetPrevTabGroup(CLxTabWnd* group) const
{
    auto found = std::find(m_lstTabGroups.begin(), m_lstTabGroups.end(), group);
    if (found == m_lstTabGroups.end() || found == m_lstTabGroups.begin())
        return nullptr;
    return *(found - 1);
}

// Gives the group and the tab's position in it. When nothing is found the result is null and the
// index is negative.
CLxTabWnd* CLxMainClientAreaWnd::FindGroupOfWindow(HWND window, int& index) const
{
    index = -1;
    if (window == nullptr)
        return nullptr;
    for (CLxTabWnd* group : m_lstTabGroups) {
        index = group->FindTabByHwnd(window);
        if (index >= 0)
            return group;
    }
    return nullptr;
}

CLxTabWnd* CLxMainClientAreaWnd::FindGroupOfActiveChild(int& index) const
{
    HWND active = GetSafeHwnd() != nullptr
                      ? reinterpret_cast<HWND>(::SendMessageW(GetSafeHwnd(), WM_MDIGETACTIVE, 0, 0))
                      : nullptr;
    return FindGroupOfWindow(active, index);
}

// False while the mode is off, even though the hidden groups stay in the list.
BOOL CLxMainClientAreaWnd::IsTabGroup(CWnd* window) const
{
    return m_bTabGroups && std::find(m_lstTabGroups.begin(), m_lstTabGroups.end(), window) != m_lstTabGroups.end();
}

// Goes by window rectangles in screen coordinates. A rectangle does not contain its right and
// bottom edges, so a point on the line between two adjoining groups belongs to one of them.
CLxTabWnd* CLxMainClientAreaWnd::TabGroupFromPoint(CPoint screen) const
{
    for (CLxTabWnd* group : m_lstTabGroups) {
        CRect rect;
        group->GetWindowRect(rect);
        if (rect.PtInRect(screen))
            return group;
    }
    return nullptr;
}

// Works out the commands for the group of the active document; 0 when that document is in no
// group. For the first of two groups side by side, with two tabs and no docking pane, the result
// is 1 + 8 = 9.
DWORD CLxMainClientAreaWnd::GetTabMenuFlags()
{
    int index = -1;
    CLxTabWnd* group = FindGroupOfActiveChild(index);
    if (group == nullptr)
        return 0;
    DWORD flags = 0;
    // Splitting needs a tab that stays behind. A single group may be split both ways (1 + 2), but
    // once there are several the direction is fixed.
    if (group->GetTabCount() >= 2)
        flags = m_lstTabGroups.size() == 1 ? 3 : (m_nGroupOrientation == 1 ? 1 : 2);
    if (group != m_lstTabGroups.front())
        flags |= 4;
    if (group != m_lstTabGroups.back())
        flags |= 8;
    CLxMDIChildWnd* child = GroupChild(group->GetActiveWnd());
    CLxMDIFrameWnd* frame = GetMDIFrame();
    // The way back to a docking pane is not offered in full-screen mode.
    if (child != nullptr && child->m_pTabbedPane != nullptr && frame != nullptr &&
        !frame->GetFrameImpl().fullScreen.m_bFullScreen)
        flags |= 0x10;
    return flags;
}

// Finds the document that follows in taskbar order: the later tabs of the same group, then those
// of the following groups. Null means there is none, or that the child, which must not be null
// itself, is in no group.
CLxMDIChildWnd* CLxMainClientAreaWnd::FindNextTaskbarChild(CLxMDIChildWnd* child) const
{
    int index = -1;
    CLxTabWnd* group = FindGroupOfWindow(child->GetSafeHwnd(), index);
    if (group == nullptr)
        return nullptr;
    auto found = std::find(m_lstTabGroups.begin(), m_lstTabGroups.end(), group);
    // The search starts after the child in its own group and from the first tab in each later one,
    // which is why start is reset in the loop step.
    for (int start = index + 1; found != m_lstTabGroups.end(); ++found, start = 0) {
        for (int i = start; i < (*found)->GetTabCount(); ++i) {
            CLxMDIChildWnd* next = GroupChild((*found)->GetTabWnd(i));
            if (next != nullptr && next->GetSafeHwnd() != nullptr && next->HasTaskbarTab())
                return next;
        }
    }
    return nullptr;
}

// Keeps the taskbar in step when a tab becomes active or is moved; wParam is its index and lParam
// the tab window's object. Before Windows 7 there are no taskbar tabs to order, so it returns 0.
LRESULT CLxMainClientAreaWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    auto* tabWnd = reinterpret_cast<CLxTabWnd*>(lParam);
    if (!g_globalUiData.isWin7OrLater || !m_bTabGroups || tabWnd == nullptr)
        return 0;
    CLxMDIChildWnd* child = GroupChild(tabWnd->GetTabWnd(static_cast<int>(wParam)));
    if (child == nullptr || !child->HasTaskbarTab())
        return 0;
    child->SetTaskbarTabOrder(FindNextTaskbarChild(child));
    return 1;
}
