// CLxTasksPane: hot tracking, clicks on tasks and captions, and scrolling.
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/PopupMenu.h"

#include <algorithm>
#include <cstdlib>

namespace {

// SendIdlePrompt sends these two to the owner. ShowStatusMessage writes the same two numbers out
// as literals, so a change to either must be made in both places.
constexpr UINT kTasksPaneSetMessageString = 0x0362;
constexpr WPARAM kTasksPaneIdlePrompt = 0xE001;
constexpr UINT kTasksPaneRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

} // namespace

// Works out the scroll figures in rows of rowHeight pixels. AdjustLayoutAreas calls it once
// tasksRect holds the whole remaining area and before a scroll bar or buttons are cut off it.
// Without a scroll bar window the figures stay as they are.
void CLxTasksPane::AdjustScroll()
{
    if (scrollBar.GetSafeHwnd() == nullptr)
        return;
    if (rowHeight == 0) {
        scrollPage = scrollRange = scrollPos = 0;
        // Measured at once rather than left at zero: a pane filled before its window existed would otherwise
        // show more rows than fit, with no way to scroll, until some later layout.
        RecalcLayout(TRUE);
    }
    if (rowHeight != 0) {
        int available = tasksRect.Height();
        if (useScrollButtons)
            available -= scrollButtonHeight + 1;
        // The content height is measured from the client top, which the toolbar's height lies below.
        if (ShowsNavigationToolbar())
            available += toolbarRect.Height();
        // With 200 pixels available and rows of 16, scrollPage is 12 - 1 = 11; content ending at
        // 400 makes scrollRange 25 - 1 = 24. The furthest position is then 24 - 11 + 1 = 14, which
        // leaves 400 - 224 = 176 pixels to show, and these fit.
        scrollPage = available / rowHeight - 1;
        const int total = RecalcLayout(TRUE);
        if (total == 0 || total <= available) {
            scrollPage = scrollRange = scrollPos = 0;
        } else {
            scrollRange = total / rowHeight - 1;
        }
        scrollPos = std::min(std::max(scrollPos, 0), scrollRange - scrollPage + 1);
        scrollPos = std::max(scrollPos, 0);
    }
    if (!useScrollButtons) {
        // Windows lets the thumb reach nMax - nPage + 1, the same limit as the clamp above, so the
        // bar and scrollPos agree. The page is held at zero or more because a negative one would
        // turn huge as a UINT.
        SCROLLINFO info = {sizeof(info),
                           SIF_RANGE | SIF_PAGE | SIF_POS,
                           0,
                           scrollRange,
                           static_cast<UINT>(std::max(scrollPage, 0)),
                           scrollPos,
                           0};
        scrollBar.SetScrollInfo(&info, TRUE);
    }
    scrollBar.EnableScrollBar(!useScrollButtons && scrollRange > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// The framework asks here for a window's scroll bar and gets the pane's own one for SB_VERT. The
// const_cast is needed because the method is const but returns a bar that can be changed.
CScrollBar* CLxTasksPane::GetScrollBarCtrl(int bar) const
{
    if (bar == SB_VERT && scrollBar.GetSafeHwnd() != nullptr)
        return const_cast<CLxScrollBar*>(&scrollBar);
    return nullptr;
}

void CLxTasksPane::SetScrollPosition(int pos)
{
    pos = std::max(0, std::min(pos, scrollRange - scrollPage + 1));
    if (pos == scrollPos)
        return;
    scrollPos = pos;
    if (!useScrollButtons)
        scrollBar.SetScrollPos(scrollPos, TRUE);
    // The areas come first: they decide whether scroll buttons take part of tasksRect, and
    // RecalcLayout places the items within that rectangle.
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    RedrawWindow(nullptr, nullptr, kTasksPaneRedraw);
}

void CLxTasksPane::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    int pos = scrollPos;
    switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    // scrollPage is one less than the whole rows that fit, so a page step keeps a row of the old
    // view in sight.
    case SB_PAGEUP: pos -= scrollPage; break;
    case SB_PAGEDOWN: pos += scrollPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(position); break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = scrollRange; break;
    default: return;
    }
    SetScrollPosition(pos);
}

BOOL CLxTasksPane::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // While a popup menu is open the wheel belongs to it.
    if (CLxPopupMenu::ActiveMenu != nullptr)
        return TRUE;
    if (scrollRange > 0) {
        // Each started notch of WHEEL_DELTA (120) scrolls one row: a delta of 300 runs three
        // times, with 300, 180 and 60 left, and a small delta of 30 still moves one row.
        for (int n = std::abs(static_cast<int>(delta)); n != 0; n -= std::min(n, WHEEL_DELTA)) {
            OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        const CLxWorkspace* workspace = GetWorkspace();
        if (workspace != nullptr && workspace->wheelToWindowUnderCursor)
            return TRUE;
    }
    return CLxDockingControlBar::OnMouseWheel(flags, delta, point);
}

BOOL CLxTasksPane::OnGesturePan(CPoint previous, CPoint current, CSize& overpan)
{
    const int dy = current.y - previous.y;
    if (dy == 0 || rowHeight == 0)
        return FALSE;
    // Only whole rows count: with rows of 16, a move of -40 gives 2 and scrolls down two rows,
    // while a move of 10 is refused.
    const int rows = std::abs(dy) / rowHeight;
    if (rows == 0)
        return FALSE;
    const int old = scrollPos;
    const int target = dy < 0 ? scrollPos + rows : scrollPos - rows;
    // A target above the top is negative and survives the trip through UINT: OnVScroll casts it
    // back to int and SetScrollPosition raises it to 0.
    OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(target), nullptr);
    if (scrollPos == old)
        overpan.cy = dy;
    return TRUE;
}

void CLxTasksPane::OnTimer(UINT_PTR id)
{
    if (id == kScrollTimer) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // The step needs no range check of its own: AdjustLayoutAreas leaves a button's rectangle
        // empty once there is nothing more to scroll that way, so the next tick fails this test
        // and stops the timer.
        if (scrollUpRect.PtInRect(point) && scrollState < 0) {
            --scrollPos;
        } else if (scrollDownRect.PtInRect(point) && scrollState >= 1) {
            ++scrollPos;
        } else {
            KillTimer(kScrollTimer);
            scrollState = 0;
            InvalidateRect(scrollUpRect);
            InvalidateRect(scrollDownRect);
            UpdateWindow();
            CLxDockingControlBar::OnTimer(id);
            return;
        }
        AdjustLayoutAreas();
        RecalcLayout(FALSE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    CLxDockingControlBar::OnTimer(id);
}

void CLxTasksPane::SendIdlePrompt()
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(kTasksPaneSetMessageString, kTasksPaneIdlePrompt);
}

void CLxTasksPane::OnMouseMove(UINT flags, CPoint point)
{
    CLxDockingControlBar::OnMouseMove(flags, point);
    if (useScrollButtons) {
        if (scrollUpRect.PtInRect(point) && scrollPos >= 1) {
            scrollState = -1;
            InvalidateRect(scrollUpRect);
        } else if (scrollDownRect.PtInRect(point) && scrollRange >= 1 && scrollPos <= scrollRange - scrollPage) {
            scrollState = 1;
            InvalidateRect(scrollDownRect);
        } else {
            scrollState = 0;
        }
        // Scrolling starts by hovering, with no click. When the pointer leaves, scrollState goes
        // to zero above, but the timer runs on until OnTimer sees that and kills it.
        if (scrollState != 0) {
            SetTimer(kScrollTimer, 80, nullptr);
            return;
        }
    }
    UpdateHotItems(point);
}

// Makes the item under the pointer hot. It leaves at most one of hotTask and hotGroup set, because
// TakeHotItem clears both before the new one is stored.
void CLxTasksPane::UpdateHotItems(CPoint point)
{
    CLxTasksPaneGroup* group = HitTestGroupCaption(point);
    CLxTasksPaneTask* task = HitTestTask(point);
    if (task == hotTask && group == hotGroup)
        return;
    BOOL changed = FALSE;
    if (task == nullptr && group == nullptr) {
        if (hotGroup != nullptr) {
            InvalidateRect(hotGroup->captionRect);
            hotGroup = nullptr;
            // While a caption is pressed the capture stays, so that the button's release is still
            // delivered to this pane when it happens outside.
            if (pressedGroup == nullptr)
                ReleaseCapture();
            changed = TRUE;
        }
        if (hotTask != nullptr) {
            InvalidateRect(hotTask->rect);
            hotTask = nullptr;
            if (pressedTask == nullptr)
                ReleaseCapture();
            changed = TRUE;
        }
        SendIdlePrompt();
    } else if (task != nullptr) {
        if (!task->isEnabled) {
            SendIdlePrompt();
            return;
        }
        if (!TakeHotItem(hotTask == nullptr))
            return;
        hotTask = task;
        InvalidateRect(task->rect);
        ShowStatusMessage(task->commandId);
        OnHighlightTask(task);
        changed = TRUE;
    } else {
        if (!TakeHotItem(hotGroup == nullptr))
            return;
        hotGroup = group;
        InvalidateRect(group->captionRect);
        OnHighlightGroup(group);
        changed = TRUE;
    }
    if (changed)
        UpdateWindow();
}

BOOL CLxTasksPane::TakeHotItem(BOOL firstOfItsKind)
{
    if (firstOfItsKind) {
        // Whoever holds the capture keeps it, this pane too while it presses a caption button or drags. The
        // capture taken for the other kind of hot item passes on, so the pointer moving straight from a caption
        // onto a task (or back) moves the highlight instead of leaving it behind: a task left unlit there would
        // swallow the user's click, since a release only fires the hot task.
        const HWND capture = ::GetCapture();
        const BOOL heldForHotItem = capture == GetSafeHwnd() && (hotTask != nullptr || hotGroup != nullptr);
        if (capture != nullptr && !heldForHotItem)
            return FALSE;
        if (capture == nullptr)
            SetCapture();
    }
    if (hotTask != nullptr)
        InvalidateRect(hotTask->rect);
    if (hotGroup != nullptr)
        InvalidateRect(hotGroup->captionRect);
    hotTask = nullptr;
    hotGroup = nullptr;
    return TRUE;
}

void CLxTasksPane::OnLButtonDown(UINT flags, CPoint point)
{
    pressedGroup = HitTestGroupCaption(point);
    pressedTask = HitTestTask(point);
    if (pressedTask != nullptr && g_globalUiData.accessibilityEnabled)
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, kAccHotItem);
    CRect client;
    GetClientRect(client);
    if (!client.PtInRect(point) || toolbarRect.PtInRect(point)) {
        CLxDockingControlBar::OnLButtonDown(flags, point);
        return;
    }
    // The pane needs the focus first: SetFocusedItem hands it on to a task's child window only
    // when it is already inside the pane.
    SetFocus();
    if (IsToolBox())
        return;
    if (pressedTask == nullptr && pressedGroup == nullptr)
        FocusFirstItem();
    else
        SetFocusedItem(pressedTask, pressedGroup);
}

void CLxTasksPane::OnLButtonUp(UINT flags, CPoint point)
{
    CLxDockingControlBar::OnLButtonUp(flags, point);
    if (hotTask == nullptr && hotGroup == nullptr && pressedTask == nullptr && pressedGroup == nullptr)
        return;
    ReleaseCapture();
    CLxTasksPaneGroup* clickedGroup = nullptr;
    // A click counts only if the caption is hot, was pressed and is still under the pointer;
    // pressing one caption and letting go on another collapses neither.
    if (hotGroup != nullptr && hotGroup == HitTestGroupCaption(point) && hotGroup == pressedGroup)
        clickedGroup = hotGroup;
    pressedGroup = nullptr;
    if (clickedGroup != nullptr) {
        hotGroup = nullptr;
        CollapseGroup(clickedGroup, FALSE);
        // The collapse can move other items under a pointer that stands still, so a mouse move is
        // sent to find the hot item afresh.
        SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
        return;
    }
    if (hotGroup != nullptr)
        RedrawWindow(hotGroup->captionRect, nullptr, kTasksPaneRedraw);
    CLxTasksPaneTask* clicked = nullptr;
    if (hotTask != nullptr && hotTask == HitTestTask(point) && hotTask == pressedTask)
        clicked = hotTask;
    CLxTasksPaneTask* oldHot = hotTask;
    // Cleared before the redraw, since OnDrawTasks compares each task with hotTask, and before
    // FireTask, so that the command starts with no click in progress.
    hotTask = pressedTask = nullptr;
    if (oldHot != nullptr)
        RedrawWindow(oldHot->rect, nullptr, kTasksPaneRedraw);
    if (clicked != nullptr)
        FireTask(clicked);
}

// Drops a press or highlight without firing anything. The old item is kept in a local because its
// rectangle is needed for the redraw after the member is cleared.
void CLxTasksPane::OnCancelMode()
{
    CLxDockingControlBar::OnCancelMode();
    if (hotTask != nullptr || pressedTask != nullptr) {
        CLxTasksPaneTask* old = hotTask;
        hotTask = pressedTask = nullptr;
        ReleaseCapture();
        if (old != nullptr)
            RedrawWindow(old->rect, nullptr, kTasksPaneRedraw);
    }
    if (hotGroup != nullptr || pressedGroup != nullptr) {
        CLxTasksPaneGroup* old = hotGroup;
        hotGroup = pressedGroup = nullptr;
        ReleaseCapture();
        if (old != nullptr)
            RedrawWindow(old->captionRect, nullptr, kTasksPaneRedraw);
    }
}

BOOL CLxTasksPane::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CLxTasksPaneTask* task = HitTestTask(point);
    // An enabled pressed task keeps the hand even when the pointer has slid off it. Captions show
    // it only if groups can collapse.
    if ((pressedTask != nullptr && pressedTask->isEnabled) || (task != nullptr && task->isEnabled) ||
        (canCollapse && (pressedGroup != nullptr || HitTestGroupCaption(point) != nullptr))) {
        ::SetCursor(g_globalUiData.GetHandCursor());
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}
