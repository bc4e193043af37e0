// CLxBaseTabWnd towards the user and its owners: mouse handlers, dragging, detaching, renaming, multiple
// selection, tooltip texts and the registered notifications.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/controls/Edit.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/TabbedPaneHost.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"

#include <algorithm>
#include <memory>

// The system assigns these ids at run time, the same id for the same string throughout the
// session. They are no compile-time constants, so a message map needs ON_REGISTERED_MESSAGE for
// them.
const UINT LXM_ON_RENAME_TAB = ::RegisterWindowMessageW(L"LXM_ON_RENAME_TAB");
const UINT LXM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessageW(L"LXM_ONCHANGE_ACTIVE_TAB");
const UINT LXM_ON_MOVE_TAB = ::RegisterWindowMessageW(L"LXM_ON_MOVE_TAB");
const UINT LXM_ON_CHANGING_ACTIVE_TAB = ::RegisterWindowMessageW(L"LXM_ON_CHANGING_ACTIVE_TAB");
const UINT LXM_ON_GET_TAB_TOOLTIP = ::RegisterWindowMessageW(L"LXM_ON_GET_TAB_TOOLTIP");
const UINT LXM_NEW_TAB = ::RegisterWindowMessageW(L"LXM_NEW_TAB");
const UINT LXM_CHANGE_TAB_SELECTION = ::RegisterWindowMessageW(L"LXM_CHANGE_TAB_SELECTION");

namespace {

constexpr UINT kRenameEditId = 1;
constexpr UINT kCloseTextId = 16032;

// The system drag distance, read once.
CSize TabDragSize()
{
    static const CSize size(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    return size;
}

BOOL KeyDown(int key)
{
    return ::GetKeyState(key) < 0;
}

// Runs with the flag set and puts it back afterwards.
class FlagScope {
public:
    // Restores the value found, not FALSE, so scopes may nest: when an inner one ends, the outer
    // one's TRUE stays in force.
    explicit FlagScope(BOOL& flag) : m_flag(flag), m_old(flag) { m_flag = TRUE; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    BOOL& m_flag;
    BOOL m_old;
};

} // namespace

CLxTabToolTipInfo& CLxBaseTabWnd::ToolTipInfo()
{
    static CLxTabToolTipInfo info;
    return info;
}

// Sends to the parent first, then to one frame above it. With untilAnswered, a nonzero answer from
// the parent ends the search, otherwise the frame's answer counts; without it both are told and
// the parent's answer is returned. Parent 0 and frame 5 give 5 with untilAnswered and 0 without.
LRESULT CLxBaseTabWnd::SendToOwners(UINT message, WPARAM wParam, LPARAM lParam, BOOL untilAnswered)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CWnd* parent = GetParent();
    LRESULT answer = parent != nullptr ? parent->SendMessage(message, wParam, lParam) : 0;
    if (untilAnswered && answer != 0)
        return answer;
    // The notification frame: the top-level frame (an active in-place frame first), unless it is the parent itself.
    CFrameWnd* top = LxTopLevelFrameOf(this);
    if (top == nullptr || top == parent || top->GetSafeHwnd() == nullptr)
        return answer;
    // A detached MDI frame stands back for the application's main frame.
    CWnd* notified = top;
    auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, top);
    CWnd* main = AfxGetMainWnd();
    if (mdi != nullptr && mdi->IsDetached() && main != nullptr && main->GetSafeHwnd() != nullptr && main->IsFrameWnd())
        notified = main;
    const LRESULT second = notified->SendMessage(message, wParam, lParam);
    return untilAnswered ? second : answer;
}

void CLxBaseTabWnd::FireChangeActiveTab(int index)
{
    SendToOwners(LXM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this), FALSE);
    changeNotified = TRUE;
    CLxTabInfo* info = TabAt(index);
    if (g_globalUiData.accessibilityEnabled && info != nullptr && GetSafeHwnd() != nullptr) {
        // m_accData is filled before the event because a listener may query it at once.
        // Accessibility child ids start at 1, as 0 stands for the window itself: tab 0 is reported
        // as 1.
        GetTabAccessibilityData(info, m_accData, TRUE);
        ::NotifyWinEvent(EVENT_OBJECT_SELECTION, GetSafeHwnd(), OBJID_CLIENT, index + 1);
    }
}

BOOL CLxBaseTabWnd::FireChangingActiveTab(int index)
{
    return SendToOwners(LXM_ON_CHANGING_ACTIVE_TAB, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this),
                        TRUE) != 0;
}

BOOL CLxBaseTabWnd::FireNewTab()
{
    return SendToOwners(LXM_NEW_TAB, 0, reinterpret_cast<LPARAM>(this), TRUE) != 0;
}

void CLxBaseTabWnd::FireChangeTabSelection()
{
    SendToOwners(LXM_CHANGE_TAB_SELECTION, 0, reinterpret_cast<LPARAM>(this), FALSE);
}

LRESULT CLxBaseTabWnd::CloseTabWnd(CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr ? window->SendMessage(WM_CLOSE) : 0;
}

// ---- Multiple selection ----

void CLxBaseTabWnd::EnableMultipleSelection(BOOL on)
{
    multiSelection = on;
    if (!on)
        ClearTabSelection();
}

BOOL CLxBaseTabWnd::IsTabSelectionAvailable()
{
    if (autoColor || HasTabColors())
        return FALSE;
    return IsPlain3DStyle() || IsFlatStyle() || IsStyle9();
}

// The active tab counts as selected whatever its own flag says, but alone it is no multiple
// selection. With tab 2 active and tab 4 flagged the list is 2, 4; with nothing but tab 2 the list
// is emptied and the result is 0.
int CLxBaseTabWnd::GetSelectedTabs(std::vector<int>& list)
{
    list.clear();
    if (!IsTabSelectionAvailable())
        return 0;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->selected || i == activeTab)
            list.push_back(i);
    }
    if (list.size() == 1 && list[0] == activeTab)
        list.clear();
    return static_cast<int>(list.size());
}

int CLxBaseTabWnd::GetSelectedTabCount()
{
    std::vector<int> list;
    return GetSelectedTabs(list);
}

BOOL CLxBaseTabWnd::IsTabSelected(int index)
{
    if (!multiSelection || !IsTabSelectionAvailable())
        return FALSE;
    if (index == activeTab && GetSelectedTabCount() > 1)
        return TRUE;
    CLxTabInfo* info = TabAt(index);
    return info != nullptr && info->selected;
}

// Returns how many tabs lost their mark, so callers know whether there is a change to report.
// While selectionLocked is set it does nothing, which keeps the marks through the SetActiveTab
// calls made under a FlagScope.
int CLxBaseTabWnd::ClearTabSelection()
{
    if (selectionLocked)
        return 0;
    int cleared = 0;
    for (CLxTabInfo* info : tabs) {
        if (info->selected)
            ++cleared;
        info->selected = FALSE;
    }
    if (cleared > 0)
        RedrawAll();
    return cleared;
}

// Replaces the marks by one unbroken run: from the lowest marked tab if that lies below index,
// else from index to the highest marked one. With no marks the active tab serves as the other end.
// With tab 2 active and no marks, index 5 marks 2 to 5 and index 0 marks 0 to 2. The active tab
// does not change.
BOOL CLxBaseTabWnd::SelectTabRange(int index)
{
    if (!multiSelection || !IsTabSelectionAvailable() || TabAt(index) == nullptr)
        return FALSE;
    std::vector<int> selected;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->selected)
            selected.push_back(i);
    }
    if (selected.empty() && index == activeTab)
        return FALSE;
    int first = index;
    int last = index;
    if (index != activeTab) {
        if (selected.empty() && activeTab >= 0)
            selected.push_back(activeTab);
        if (!selected.empty() && selected.front() < index)
            first = *std::min_element(selected.begin(), selected.end());
        else if (!selected.empty())
            last = *std::max_element(selected.begin(), selected.end());
    }
    for (int i = 0; i < tabCount; ++i)
        tabs[i]->selected = i >= first && i <= last;
    RedrawAll();
    return TRUE;
}

// Flips one tab's mark and moves activity along with it. Unmarking the active tab first activates
// the lowest other marked tab; marking an inactive one first marks the old active tab, so that it
// stays in the selection. With tab 1 active and no marks, toggling 3 marks 1 and 3 and makes 3
// active, if the activation goes through. Returns the new mark, or FALSE when toggling is not
// possible.
BOOL CLxBaseTabWnd::ToggleTabSelection(int index, BOOL redraw)
{
    if (!multiSelection || !IsTabSelectionAvailable() || TabAt(index) == nullptr)
        return FALSE;
    {
        FlagScope lock(selectionLocked);
        if (tabs[index]->selected && index == activeTab) {
            for (int i = 0; i < tabCount; ++i) {
                if (i != index && tabs[i]->selected) {
                    SetActiveTab(i);
                    break;
                }
            }
        } else if (!tabs[index]->selected && index != activeTab) {
            if (CLxTabInfo* active = TabAt(activeTab))
                active->selected = TRUE;
            SetActiveTab(index);
        }
    }
    tabs[index]->selected = !tabs[index]->selected;
    if (redraw)
        RedrawAll();
    return tabs[index]->selected;
}

// ---- Mouse ----

void CLxBaseTabWnd::StartTabDrag()
{
    dragging = TRUE;
    SetCapture();
    ::GetCursorPos(&dragStartPoint);
    dragStartTab = activeTab;
    CRect rect;
    if (CLxTabInfo* active = TabAt(activeTab))
        rect = active->rect;
    ClientToScreen(&rect);
    // Distance from the tab's left edge to the cursor in screen coordinates: a tab starting at 300
    // and gripped at 320 gives 20. DragAlongStrip uses it to put the cursor back on the same spot
    // of the tab.
    dragOffset = dragStartPoint.x - rect.left;
}

void CLxBaseTabWnd::RedrawCloseRect(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info != nullptr && GetSafeHwnd() != nullptr)
        RedrawWindow(&info->closeRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxBaseTabWnd::InvalidateTab(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr || info->rect.IsRectEmpty() || GetSafeHwnd() == nullptr)
        return;
    InvalidateRect(&info->rect, TRUE);
    UpdateWindow();
}

// Returns TRUE when the press is fully dealt with. Ctrl toggles the tab, Shift makes a range, and
// a plain press on a selected tab keeps the selection, activates the tab and starts a drag. A
// plain press elsewhere drops the selection and returns FALSE, so OnLButtonDown goes on to the
// normal activation.
BOOL CLxBaseTabWnd::HandleSelectionClick(int index)
{
    if (KeyDown(VK_CONTROL) && !IsNewTabPseudoTab(index)) {
        ToggleTabSelection(index, TRUE);
        FireChangeTabSelection();
        return TRUE;
    }
    if (KeyDown(VK_SHIFT) && !IsNewTabPseudoTab(index)) {
        if (SelectTabRange(index))
            FireChangeTabSelection();
        return TRUE;
    }
    // With a modifier held, only the new-tab pseudo-tab gets this far; it cannot be selected, so
    // the press counts as a normal click and the marks stay.
    if (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT))
        return FALSE;
    if (IsTabSelected(index)) {
        if (index != activeTab) {
            FlagScope lock(selectionLocked);
            SetActiveTab(index);
        }
        StartTabDrag();
        return TRUE;
    }
    if (ClearTabSelection() > 0)
        FireChangeTabSelection();
    return FALSE;
}

// Returns FALSE when no drag may follow: the new-tab pseudo-tab only asks the owners for a new
// tab, and SetActiveTab may refuse. Pressing the tab that is already active just focuses its
// window. moved is written only with a TRUE return and says that the point no longer hits the same
// tab.
BOOL CLxBaseTabWnd::ActivateByClick(int index, CPoint point, BOOL& moved)
{
    if (index >= 0 && index != activeTab) {
        if (IsNewTabPseudoTab(index)) {
            FireNewTab();
            return FALSE;
        }
        prevActiveTab = activeTab;
        // Cleared before SetActiveTab and tested after it: if the switch itself went through
        // FireChangeActiveTab, the flag is TRUE by then and no second notification goes out.
        changeNotified = FALSE;
        mouseActivation = TRUE;
        userActivation = TRUE;
        if (!SetActiveTab(index)) {
            changeNotified = TRUE;
            mouseActivation = userActivation = movedDuringClick = FALSE;
            return FALSE;
        }
        mouseActivation = userActivation = FALSE;
        if (!changeNotified)
            FireChangeActiveTab(activeTab);
        changeNotified = FALSE;
    } else if (index >= 0) {
        CWnd* window = GetTabWnd(index);
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->SetFocus();
    }
    // The layout may have moved the tabs under the mouse.
    moved = HitTestTab(point) != index;
    hotTab = -1;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    return TRUE;
}

void CLxBaseTabWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (tabCount == 1 && ignoreMouseWhenSingle)
        return;
    // OnWindowPosChanged sets this flag if the activation below moves or resizes this window. The
    // pressed tab may then lie elsewhere, and a drag started now could reorder or detach tabs on
    // the next mouse move.
    movedDuringClick = FALSE;
    CLxWnd::OnLButtonDown(flags, point);
    const int n = HitTestTab(point);
    CLxTabInfo* info = TabAt(n);
    if (info != nullptr && info->closeRect.PtInRect(point)) {
        info->closePressed = TRUE;
        // The release finds the pressed close button through the hot tab; a press with no move before it
        // would otherwise leave the button pressed for good.
        hotTab = n;
        RedrawCloseRect(n);
        return;
    }
    hotTab = n;
    if (n >= 0 && !(multiSelection && IsTabSelectionAvailable() && HandleSelectionClick(n))) {
        BOOL moved = FALSE;
        BOOL goOn = TRUE;
        // The navigation pane style only notes the press; ReleaseNavigationPress activates the tab
        // on release.
        if (IsNavigationPaneStyle())
            pressedTab = hotTab;
        else
            goOn = ActivateByClick(HitTestTab(point), point, moved);
        if (goOn) {
            if (n != activeTab)
                InvalidateTab(n);
            if (!moved && !movedDuringClick)
                StartTabDrag();
        }
    }
    movedDuringClick = FALSE;
}

void CLxBaseTabWnd::OnRButtonDown(UINT flags, CPoint point)
{
    CLxWnd::OnRButtonDown(flags, point);
    if (!activateOnRightClick)
        return;
    // Keeps the marks through SetActiveTab, so a right click on an unselected tab does not
    // dissolve the selection.
    FlagScope lock(selectionLocked);
    const int n = HitTestTab(point);
    if (n >= 0 && n != activeTab) {
        changeNotified = FALSE;
        mouseActivation = TRUE;
        userActivation = FALSE;
        const BOOL done = SetActiveTab(n);
        mouseActivation = userActivation = FALSE;
        if (done && !changeNotified)
            FireChangeActiveTab(activeTab);
        changeNotified = FALSE;
    } else if (n >= 0) {
        CWnd* window = GetTabWnd(n);
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->SetFocus();
    }
}

void CLxBaseTabWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (multiSelection && IsTabSelectionAvailable() && (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT))) {
        CLxWnd::OnLButtonUp(flags, point);
        return;
    }
    CLxTabInfo* hot = TabAt(hotTab);
    if (hot != nullptr && hot->closePressed) {
        hot->closePressed = FALSE;
        hot->closeHot = FALSE;
        RedrawCloseRect(hotTab);
        // Closing needs the release on the button too; sliding off it first cancels. hot is not
        // used after CloseTabWnd, because handling the close may remove the tab.
        if (hot->closeRect.PtInRect(point) && hot->window != nullptr)
            CloseTabWnd(hot->window);
        return;
    }
    // Only after a drag that started on a tab (the first release has no drag behind it).
    if (dragStartTab != activeTab && dragStartTab >= 0)
        SendMoveTab();
    dragStartTab = -1;
    if (dragging) {
        dragging = FALSE;
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        // A plain press on a selected tab keeps the selection but starts a drag, so the selection
        // ends here.
        ClearTabSelection();
        if (!IsNavigationPaneStyle())
            pressedTab = hotTab = -1;
    }
    if (IsNavigationPaneStyle() && !ReleaseNavigationPress())
        return;
    if (IsStyle4()) {
        CRect top;
        CRect bottom;
        GetTabsAreaRects(top, bottom);
        if (!top.IsRectEmpty())
            InvalidateRect(&top);
        if (!bottom.IsRectEmpty())
            InvalidateRect(&bottom);
        UpdateWindow();
    }
    CLxWnd::OnLButtonUp(flags, point);
}

// wParam is the index where the drag began, lParam the one where it ended: a tab dragged from 1 to
// 3 sends 1 and 3. DragAlongStrip has already exchanged the tabs, so this is only a report and the
// answer is ignored.
void CLxBaseTabWnd::SendMoveTab()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    parent->SendMessage(LXM_ON_MOVE_TAB, static_cast<WPARAM>(dragStartTab), static_cast<LPARAM>(activeTab));
    // A tabbed docking bar (or the client area) tells its owner frame too.
    if (dynamic_cast<CLxTabbedPaneHost*>(parent) != nullptr || IsInMDIClientArea()) {
        CFrameWnd* owner = GetOwnerFrameWnd(parent);
        if (owner != nullptr)
            owner->SendMessage(LXM_ON_MOVE_TAB, static_cast<WPARAM>(dragStartTab), static_cast<LPARAM>(activeTab));
    }
}

// Activates the pressed tab only if the button comes up on it; while the cursor is off that tab
// OnMouseMove holds hotTab at -1, so the two differ. FALSE means the activation was refused, and
// OnLButtonUp then stops. TRUE also covers a release that had nothing to activate.
BOOL CLxBaseTabWnd::ReleaseNavigationPress()
{
    const int before = activeTab;
    if (pressedTab == hotTab && TabAt(pressedTab) != nullptr && pressedTab != activeTab) {
        prevActiveTab = activeTab;
        mouseActivation = TRUE;
        userActivation = FALSE;
        if (!SetActiveTab(pressedTab)) {
            mouseActivation = userActivation = FALSE;
            pressedTab = -1;
            if (!IsStyle4())
                hotTab = -1;
            if (::GetCapture() == GetSafeHwnd())
                ReleaseCapture();
            return FALSE;
        }
        FireChangeActiveTab(activeTab);
        mouseActivation = userActivation = FALSE;
    }
    const int pressed = pressedTab;
    const int hot = hotTab;
    pressedTab = -1;
    if (!IsStyle4())
        hotTab = -1;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    if (before != hot) {
        InvalidateTab(hot);
        if (pressed != hot)
            InvalidateTab(pressed);
    }
    return TRUE;
}

// Inside the tabs area the dragged tab changes places with the one under the cursor; outside it
// the tab is torn off. After an exchange the tab is activated at its new index, so activeTab goes
// on naming the dragged tab.
void CLxBaseTabWnd::DragAlongStrip(CPoint point)
{
    if (IsPtInTabsArea(point)) {
        if (tabCount < 2 || !reorderByDrag)
            return;
        const int t = HitTestTab(point);
        // Not onto the new-tab pseudo-tab: it cannot be exchanged, and activating it would activate the tab before
        // it, so the drag would go on with another tab and its release report a move that never happened.
        if (t < 0 || t == activeTab || IsNewTabPseudoTab(t))
            return;
        ExchangeTabs(t, activeTab);
        RecalcLayout();
        SetActiveTab(t);
        // Tabs can differ in width, so after the exchange the cursor may lie over the neighbour,
        // and the next move would swap the two back. With dragOffset 20 and the tab now starting
        // at 400 on screen, the cursor goes to 420.
        if (HitTestTab(point) != t) {
            // Keeps the cursor on the dragged tab.
            CPoint screen(tabs[t]->rect.left, point.y);
            ClientToScreen(&screen);
            ::SetCursorPos(screen.x + dragOffset, screen.y);
        }
        return;
    }
    const int before = tabCount;
    if (!DetachTab(1, -1, FALSE) || before <= 2)
        return; // after a detach of one of the last two tabs this window may be gone
    dragging = FALSE;
}

void CLxBaseTabWnd::OnMouseMove(UINT flags, CPoint point)
{
    CLxWnd::OnMouseMove(flags, point);
    if (tabCount == 1 && ignoreMouseWhenSingle)
        return;
    if (HasCloseButtonOnTabs()) {
        if (CLxTabInfo* hot = TabAt(hotTab)) {
            const BOOL over = hot->closeRect.PtInRect(point);
            if (over != hot->closeHot) {
                hot->closeHot = over;
                RedrawCloseRect(hotTab);
            }
        }
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // Capture keeps moves coming while the cursor is over another window, even one covering the
    // strip; WindowFromPoint notices that where a hit test on the tabs would not. A press or drag
    // in progress is left alone.
    if (hotTab >= 0 && pressedTab < 0 && !dragging && ::WindowFromPoint(screen) != GetSafeHwnd()) {
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        const int old = hotTab;
        hotTab = -1;
        InvalidateTab(old);
        OnTabHotChanged(old);
        return;
    }
    const int old = hotTab;
    int hot = HitTestTab(point);
    if (pressedTab >= 0 && hot != pressedTab)
        hot = -1;
    const BOOL tracks = hotTracking || HasCloseButtonOnTabs();
    if (!tracks)
        hot = -1;
    hotTab = hot;
    if (hot != old && tracks) {
        // Capture is taken on entering the tabs, not on passing from one to the next. Without it
        // no move would arrive to clear the hot tab once the cursor has left the window.
        if (old < 0 && hot >= 0)
            SetCapture();
        else if (hot < 0 && pressedTab < 0 && !dragging && ::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        OnTabHotChanged(old);
        InvalidateTab(hot);
        InvalidateTab(old);
    }
    if (dragging)
        DragAlongStrip(point);
}

void CLxBaseTabWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    CLxWnd::OnLButtonDblClk(flags, point);
    if (renameEnabled) {
        const int n = HitTestTab(point);
        if (n >= 0 && n == activeTab)
            StartRenameTab(n);
        return;
    }
    if (GetDragHostAt(point) == nullptr)
        DetachTab(2, -1, FALSE);
}

void CLxBaseTabWnd::OnMButtonUp(UINT flags, CPoint point)
{
    if (isMDITabs) {
        CWnd* window = GetTabWnd(HitTestTab(point));
        if (window != nullptr && window->GetSafeHwnd() != nullptr) {
            window->SendMessage(WM_CLOSE);
            return;
        }
    }
    CLxWnd::OnMButtonUp(flags, point);
}

void CLxBaseTabWnd::OnCancelMode()
{
    CLxWnd::OnCancelMode();
    if (hotTab >= 0) {
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        const int old = hotTab;
        hotTab = -1;
        pressedTab = -1;
        OnTabHotChanged(old);
        InvalidateTab(old);
    }
    if (renameEdit != nullptr)
        CloseRenameEdit();
    dragging = FALSE;
}

void CLxBaseTabWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    CLxWnd::OnWindowPosChanged(pos);
    movedDuringClick = TRUE;
}

// ---- Detaching ----

BOOL CLxBaseTabWnd::DetachTab(int dockMethod, int index, BOOL hide)
{
    // The callers here pass dockMethod 1 for a drag off the strip and 2 for a double click. A
    // FALSE returned before DetachFromTabbedBar leaves the tab on the strip.
    index = ResolveTabIndex(index);
    if (index < 0 || !IsTabDetachable(index))
        return FALSE;
    CWnd* window = GetTabWnd(index);
    auto* pane = DYNAMIC_DOWNCAST(CLxControlBar, window);
    if (pane == nullptr || !pane->CanFloat() || !pane->OnAfterMiniFrameNotify(CRect(), dockMethod))
        return FALSE;
    if (dockMethod == 1) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        const CSize drag = TabDragSize();
        // Refused only while both distances are below the limit: with a limit of 4 by 4, a move of
        // (3, 3) is still a click, while (5, 0) detaches.
        if (std::abs(cursor.x - dragStartPoint.x) < drag.cx && std::abs(cursor.y - dragStartPoint.y) < drag.cy)
            return FALSE;
    }
    if (!pane->CanBeTabbed())
        return FALSE;
    // A tab torn off in outline mode (the default) floats hidden and the drag goes on as its mini frame's outline;
    // in immediate mode the pane floats shown and its mini frame takes the focus.
    const int mode = pane->GetDockingMode();
    const bool outline = dockMethod == 1 && (mode & DockingModeOutline) != 0;
    HWND keep = nullptr;
    HWND promoted = nullptr;
    // Only a tabbed docking bar can float its tabs; elsewhere nothing is detached.
    if (dynamic_cast<CLxTabbedPaneHost*>(GetParent()) == nullptr)
        return FALSE;
    // Floating the last tab may destroy the tabbed bar and this window with it (a mini frame holding the bar goes
    // with its last bar): the handles are taken first, and this window's fields are touched only while it lives.
    const HWND self = GetSafeHwnd();
    const HWND parent = ::GetParent(self);
    if (!DetachFromTabbedBar(pane, index, dockMethod, hide || outline, keep))
        return FALSE;
    const BOOL alive = ::IsWindow(self);
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    if (outline && miniFrame != nullptr) {
        if (::GetCapture() == self)
            ::ReleaseCapture();
        miniFrame->SetFocus();
        if (::IsWindow(parent))
            ::SendMessage(parent, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    if (alive) {
        dragging = FALSE;
        // A set keep means the strip is already empty and its bar is to go, so no last tab is left
        // to promote.
        if (keep == nullptr)
            promoted = PromoteLastTab();
    }
    // A mini frame that floated in drag mode already (immediate mode too) keeps that drag.
    if (outline && miniFrame != nullptr && !miniFrame->IsInDragMode()) {
        // The pane floats hidden: the drag goes on as its mini frame's outline, and the tabbed bar left hidden
        // goes when that drag ends.
        miniFrame->EnterDragMode(promoted);
        miniFrame->UpdateDragOutline();
        // The mini frame has been given the handle; clearing it stops the loop below from
        // destroying the bar during the drag.
        promoted = nullptr;
    } else if (dockMethod == 1 && miniFrame != nullptr && (mode & DockingModeImmediate) != 0) {
        miniFrame->SetFocus();
    }
    // Done last because this window is a child of the tabbed bar and goes with it; from here on
    // only local handles are used.
    for (HWND gone : {keep, promoted}) {
        if (gone != nullptr && ::IsWindow(gone))
            ::DestroyWindow(gone);
    }
    return TRUE;
}

// Relies on DetachTab having checked that the parent is a CLxTabbedPaneHost and the pane a control
// bar, as host and paneBar are used untested. keep receives the bar's handle only when the bar is
// empty and the caller has to destroy it. If tabs remain but none is visible, the bar is only
// hidden.
BOOL CLxBaseTabWnd::DetachFromTabbedBar(CWnd* pane, int index, int dockMethod, BOOL hide, HWND& keep)
{
    CWnd* parent = GetParent();
    auto* host = dynamic_cast<CLxTabbedPaneHost*>(parent);
    auto* bar = dynamic_cast<CLxBaseControlBar*>(parent);
    auto* paneBar = static_cast<CLxBaseControlBar*>(pane);
    if (bar != nullptr && !bar->CanFloat() && GetVisibleTabCount() == 1)
        return FALSE;
    if (DYNAMIC_DOWNCAST(CLxDockingControlBar, pane) != nullptr)
        paneBar->ShowCaption(TRUE);
    if (index != activeTab && pane->GetSafeHwnd() != nullptr)
        pane->ShowWindow(SW_SHOW);
    CLxMiniFrameWnd* holder = bar != nullptr ? bar->GetParentMiniFrame() : nullptr;
    if (!host->DetachAndFloatPane(paneBar, index, dockMethod, hide))
        return FALSE;
    if (tabCount > 0 && GetVisibleTabCount() == 0 && bar != nullptr) {
        bar->ShowControlBar(FALSE, FALSE, FALSE);
    } else if (tabCount == 0) {
        // The holder destroys the bar, and this window with it: nothing here is touched afterwards.
        if (holder != nullptr && bar != nullptr)
            holder->RemoveControlBar(bar, TRUE, FALSE);
        else if (host->RemovesWhenEmpty())
            keep = parent->GetSafeHwnd();
        else
            ShowWindow(SW_HIDE);
        return TRUE;
    }
    RecalcLayout();
    return TRUE;
}

// If one tab is left and hideSingleTab is set, its pane takes the place of the whole tabbed bar,
// whose handle is returned for the caller to destroy or hand to the drag. Null means that the bar
// stays.
HWND CLxBaseTabWnd::PromoteLastTab()
{
    CWnd* parent = GetParent();
    auto* host = dynamic_cast<CLxTabbedPaneHost*>(parent);
    auto* bar = dynamic_cast<CLxBaseControlBar*>(parent);
    // An auto-hidden tabbed bar, or one in neither a mini frame nor a slider, has no place to hand over: its
    // auto-hide button shows the bar, and the pane taken off the strip would be left nowhere.
    if (tabCount != 1 || !hideSingleTab || host == nullptr || bar == nullptr || host->KeepsLastTab())
        return nullptr;
    auto* remaining = DYNAMIC_DOWNCAST(CLxBaseControlBar, GetTabWnd(0));
    // The pane leaves the strip only once it holds the tabbed bar's place; where it cannot, it stays a tab.
    if (remaining == nullptr)
        return nullptr;
    // Read before TakePanePlace, while the bar still has its position.
    CRect place;
    bar->GetWindowRect(&place);
    if (!host->TakePanePlace(remaining))
        return nullptr;
    // The pane leaves the tab window alive.
    const BOOL keepDestroy = autoDestroyWindows;
    autoDestroyWindows = FALSE;
    RemoveTab(0, TRUE);
    autoDestroyWindows = keepDestroy;
    host->SettlePaneInPlace(remaining, place);
    return bar->GetSafeHwnd();
}

// ---- Renaming ----

BOOL CLxBaseTabWnd::StartRenameTab(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (!renameEnabled || info == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rect = info->rect;
    if (rect.IsRectEmpty())
        return FALSE;
    GetActiveTabButtonRect(rect);
    if (rect.IsRectEmpty())
        return FALSE;
    CloseRenameEdit();
    auto edit = std::make_unique<CLxEdit>();
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, this, kRenameEditId))
        return FALSE;
    // From here the raw pointer owns the edit until CloseRenameEdit deletes it; if Create fails,
    // the unique_ptr frees it.
    renameEdit = edit.release();
    renameEdit->visualManagerMode = TRUE;
    renameEdit->SetWindowText(info->label);
    renameEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetTabFont()), TRUE);
    renameEdit->SetSel(0, -1);
    renameEdit->SendMessage(EM_SCROLLCARET);
    renameEdit->SetFocus();
    renameIndex = index;
    // Capture brings clicks outside the edit to this window, so HandleRenameMessage can close it.
    // It also takes the mouse from the edit, which is why clicks on it are passed on by hand.
    SetCapture();
    return TRUE;
}

// Applies the edit's text but leaves the edit open; HandleRenameMessage closes it after TRUE.
// Empty text is turned down, as is a name for which the parent answers nonzero. The parent gets a
// pointer into a local string, valid only while it handles the message.
BOOL CLxBaseTabWnd::EndRenameTab()
{
    if (renameEdit == nullptr)
        return FALSE;
    CString text;
    renameEdit->GetWindowText(text);
    if (text.IsEmpty() || !OnReservedQuery125(renameIndex, text))
        return FALSE;
    CWnd* parent = GetParent();
    const LRESULT refused =
        parent != nullptr
            ? parent->SendMessage(LXM_ON_RENAME_TAB, static_cast<WPARAM>(renameIndex),
                                  reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)))
            : 0;
    return refused == 0 ? SetTabLabel(renameIndex, text) : FALSE;
}

void CLxBaseTabWnd::CloseRenameEdit()
{
    if (renameEdit == nullptr)
        return;
    // The fields are cleared first: destroying the edit can move the focus and call back into this
    // object, which must then find no edit instead of deleting it twice.
    CLxEdit* edit = renameEdit;
    renameEdit = nullptr;
    renameIndex = -1;
    if (edit->GetSafeHwnd() != nullptr)
        edit->DestroyWindow();
    delete edit;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
}

// Needs a live renameEdit; TRUE means the message is used up. Enter applies the name, or beeps and
// keeps the edit open if it is turned down. Escape discards it, and other keys return FALSE to
// reach the edit, which has the focus.
BOOL CLxBaseTabWnd::HandleRenameMessage(MSG* msg)
{
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_KEYLAST) {
        if (msg->wParam == VK_RETURN) {
            if (!EndRenameTab()) {
                ::MessageBeep(0xFFFFFFFF);
                return TRUE;
            }
            CloseRenameEdit();
            return TRUE;
        }
        if (msg->wParam == VK_ESCAPE) {
            CloseRenameEdit();
            return TRUE;
        }
        return FALSE;
    }
    if (msg->message >= WM_MOUSEFIRST && msg->message <= 0x20E) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect area;
        renameEdit->GetWindowRect(&area);
        if (area.PtInRect(cursor)) {
            // In the edit's own client coordinates: the tab window's would put the click elsewhere in the text.
            CPoint local = cursor;
            renameEdit->ScreenToClient(&local);
            renameEdit->SendMessage(msg->message, msg->wParam, MAKELPARAM(local.x, local.y));
            return TRUE;
        }
        // Any other mouse message outside the edit drops the rename without applying its text;
        // plain moves are swallowed so that it survives them.
        if (msg->message != WM_MOUSEMOVE)
            CloseRenameEdit();
        return TRUE;
    }
    return FALSE;
}

BOOL CLxBaseTabWnd::PreTranslateMessage(MSG* msg)
{
    if (renameEdit != nullptr)
        return HandleRenameMessage(msg);
    return CLxWnd::PreTranslateMessage(msg);
}

// ---- Tooltip texts ----

BOOL CLxBaseTabWnd::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* text = reinterpret_cast<NMTTDISPINFOW*>(header);
    // Static because the tooltip control reads the text through lpszText after this handler has
    // returned. The next request overwrites it, whichever tab window it comes from.
    static CString answer;
    if (closeToolTip != nullptr && header->hwndFrom == closeToolTip->GetSafeHwnd()) {
        answer.LoadString(kCloseTextId);
        text->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(answer));
        return TRUE;
    }
    if (toolTip == nullptr || header->hwndFrom != toolTip->GetSafeHwnd())
        return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (CLxTabInfo* hot = TabAt(hotTab)) {
        // Over the close button the tab's own text is withheld, leaving the spot to closeToolTip.
        if (hot->closeRect.PtInRect(cursor))
            return FALSE;
    }
    CLxTabToolTipInfo& info = ToolTipInfo();
    info.tabWnd = this;
    info.tabIndex = HitTestTab(cursor);
    if (info.tabIndex < 0)
        return FALSE;
    // The shared object still holds the last answer, so it is emptied first. What counts is the
    // text an owner fills in; its return value only decides whether the frame is asked after the
    // parent.
    info.text.Empty();
    SendToOwners(LXM_ON_GET_TAB_TOOLTIP, 0, reinterpret_cast<LPARAM>(&info), TRUE);
    if (info.text.IsEmpty())
        return FALSE;
    answer = info.text;
    text->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(answer));
    return TRUE;
}
