// CLxTasksPane: the keyboard focus on tasks and captions, and the keys that move and use it.
#include "framework/Pch.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/toolbars/PopupMenu.h"

#include <algorithm>

namespace {

BOOL TasksPaneCanFocus(const CLxTasksPaneTask* task)
{
    return task->isEnabled && !task->isSeparator;
}

} // namespace

// Offers key presses to ProcessKey before they are dispatched. Keys for a window that
// GetTaskLocation finds are left to that window, except Tab, which is taken so that the focus can
// move on from there.
BOOL CLxTasksPane::PreTranslateMessage(MSG* pMsg)
{
    int groupPos = -1;
    int taskPos = -1;
    if (pMsg->message == WM_LBUTTONDBLCLK && !GetTaskLocation(pMsg->hwnd, groupPos, taskPos)) {
        // A double click on the pane would float it; the pane takes it as nothing.
        CRect client;
        GetClientRect(client);
        if (IsToolBox())
            client.DeflateRect(1, 1);
        // Cast to short first, since coordinates left of or above the origin are negative and
        // LOWORD alone would give large positive numbers.
        const CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        if (client.PtInRect(point))
            return TRUE;
    } else if (pMsg->message == WM_KEYDOWN &&
               (pMsg->wParam == VK_TAB || !GetTaskLocation(pMsg->hwnd, groupPos, taskPos))) {
        // An open popup menu takes the keys before the pane moves its focus.
        const CLxPopupMenu* menu = CLxPopupMenu::ActiveMenu;
        if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd())) {
            if (CLxDockingControlBar::PreTranslateMessage(pMsg))
                return TRUE;
            return ProcessKey(static_cast<int>(pMsg->wParam));
        }
        if (ProcessKey(static_cast<int>(pMsg->wParam)))
            return TRUE;
    }
    return CLxDockingControlBar::PreTranslateMessage(pMsg);
}

BOOL CLxTasksPane::ProcessKey(int key)
{
    if (::GetAsyncKeyState(VK_CONTROL) & 0x8000)
        return FALSE;
    switch (key) {
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) & 0x8000)
            FocusPrevItem();
        else
            FocusNextItem();
        return TRUE;
    case VK_RETURN: return ActivateFocusedItem();
    case VK_LEFT:
    case VK_SUBTRACT:
    case VK_RIGHT:
    case VK_ADD: {
        const BOOL collapse = key == VK_LEFT || key == VK_SUBTRACT;
        // CollapseGroup is not told which state is wanted, so it is called only when the group is
        // not in that state yet; Left on a closed group returns FALSE and the key goes on.
        if (focusedGroup == nullptr || focusedGroup->isCollapsed == collapse)
            return FALSE;
        CollapseGroup(focusedGroup, TRUE);
        return TRUE;
    }
    case VK_UP: FocusPrevItem(); return TRUE;
    case VK_DOWN: FocusNextItem(); return TRUE;
    default: return FALSE;
    }
}

// Walks the shown groups from either end and returns the one past after, or the first met when
// after is null. It does not wrap, and since groups not shown are skipped before the comparison,
// an after that is itself not shown yields null.
CLxTasksPaneGroup* CLxTasksPane::GetNextGroup(CLxTasksPaneGroup* after, BOOL forward) const
{
    BOOL passed = after == nullptr;
    POSITION pos = forward ? groups.GetHeadPosition() : groups.GetTailPosition();
    while (pos != nullptr) {
        CLxTasksPaneGroup* group = forward ? groups.GetNext(pos) : groups.GetPrev(pos);
        if (!IsShownGroup(group))
            continue;
        if (passed)
            return group;
        passed = group == after;
    }
    return nullptr;
}

// A closed group offers no tasks, so the focus passes from its caption to the next group. As in
// GetNextGroup, an after that can no longer take the focus is not matched and the result is null.
CLxTasksPaneTask* CLxTasksPane::GetNextTask(CLxTasksPaneGroup* group, CLxTasksPaneTask* after, BOOL forward) const
{
    if (group == nullptr || group->isCollapsed)
        return nullptr;
    BOOL passed = after == nullptr;
    POSITION pos = forward ? group->tasks.GetHeadPosition() : group->tasks.GetTailPosition();
    while (pos != nullptr) {
        CLxTasksPaneTask* task = forward ? group->tasks.GetNext(pos) : group->tasks.GetPrev(pos);
        if (!TasksPaneCanFocus(task))
            continue;
        if (passed)
            return task;
        passed = task == after;
    }
    return nullptr;
}

void CLxTasksPane::FocusFirstItem()
{
    focusedTask = nullptr;
    focusedGroup = nullptr;
    FocusNextItem();
}

// The order is a caption, its tasks, then the next group. With a group A holding 1 and 2 followed
// by an unnamed group holding 3, the stops are A, 1, 2, 3. Past the last one SetFocusedItem gets
// two nulls, and the focus stays where it was.
void CLxTasksPane::FocusNextItem()
{
    CLxTasksPaneGroup* group = nullptr;
    CLxTasksPaneTask* task = nullptr;
    if (focusedTask != nullptr) {
        group = focusedTask->group;
        task = GetNextTask(group, focusedTask, TRUE);
    } else if (focusedGroup != nullptr) {
        group = focusedGroup;
        task = GetNextTask(group, nullptr, TRUE);
    }
    while (task == nullptr) {
        group = GetNextGroup(group, TRUE);
        if (group == nullptr || !group->name.IsEmpty())
            break;
        task = GetNextTask(group, nullptr, TRUE);
    }
    SetFocusedItem(task, group);
}

void CLxTasksPane::FocusPrevItem()
{
    CLxTasksPaneGroup* group = focusedTask != nullptr ? focusedTask->group : focusedGroup;
    CLxTasksPaneTask* task = focusedTask;
    const BOOL hadTask = focusedTask != nullptr;
    const BOOL hadCaption = focusedGroup != nullptr;
    for (;;) {
        if (task == nullptr) {
            group = GetNextGroup(group, FALSE);
            if (group == nullptr)
                break;
        }
        // From a group's first task this finds nothing, and a named group then ends the loop on
        // its caption. From a caption the loop has already moved to the previous group, so this
        // gives that group's last task.
        task = GetNextTask(group, task, FALSE);
        if (task != nullptr || !group->name.IsEmpty())
            break;
    }
    // Going back from the first caption leaves the items and enters the header window.
    if (!IsToolBox() && headerWindow != nullptr && ::IsWindow(headerWindow) && !hadTask && group == nullptr &&
        hadCaption) {
        focusedGroup = nullptr;
        ::SetFocus(headerWindow);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        NotifyAccItemFocus(FALSE);
        return;
    }
    SetFocusedItem(task, group);
}

// A task wins over a group when both are given, as the search methods do, and the other pointer is
// cleared. Two nulls keep the old item.
void CLxTasksPane::SetFocusedItem(CLxTasksPaneTask* task, CLxTasksPaneGroup* group)
{
    if (IsToolBox() || (task == focusedTask && group == focusedGroup))
        return;
    if (task != nullptr) {
        focusedTask = task;
        focusedGroup = nullptr;
    } else if (group != nullptr) {
        focusedGroup = group;
        focusedTask = nullptr;
    }
    EnsureFocusedItemVisible();
    HWND focus = ::GetFocus();
    // The real input focus moves only if it is already in the pane, so a change of item does not
    // take it from another window.
    if (focus != nullptr && (focus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), focus))) {
        if (focusedTask != nullptr && focusedTask->window != nullptr && ::IsChild(GetSafeHwnd(), focusedTask->window))
            ::SetFocus(focusedTask->window);
        else
            SetFocus();
    }
    Invalidate();
    if (focusedTask != nullptr || focusedGroup != nullptr)
        NotifyAccItemFocus(FALSE);
}

void CLxTasksPane::EnsureFocusedItemVisible()
{
    CRect item;
    if (focusedTask != nullptr)
        item = focusedTask->rect;
    else if (focusedGroup != nullptr)
        item = focusedGroup->captionRect;
    else
        return;
    int top = item.top;
    int bottom = item.bottom;
    // LayoutTasks clips a child window's rectangle to the tasks area, so the full extent is
    // rebuilt from the edge that was not cut: an area ending at 200 and a window 60 high starting
    // at 170 give a bottom of 230.
    if (focusedTask != nullptr && focusedTask->window != nullptr) {
        if (top > tasksRect.top + 1)
            bottom = top + focusedTask->windowHeight;
        else if (bottom < tasksRect.bottom)
            top = bottom - focusedTask->windowHeight;
    }
    const int r = rowHeight;
    const int t = tasksRect.top;
    const int b = tasksRect.bottom;
    if (r > 0) {
        if (bottom > b && top > t) {
            // Rounded up to whole rows: a bottom of 230 in an area ending at 200, with rows of 16,
            // gives (30 + 15) / 16 = 2 and ends at 198. If this would push the top out of the
            // area, the next formula takes fewer rows, so the start of a tall item stays visible.
            int n = (bottom - b + r - 1) / r;
            if (top - n * r < t)
                n = (top - t + r - 1 - (top % r)) / r;
            scrollPos += n;
        } else if (top < t && bottom < b) {
            // In C++ top % r is negative for a negative top, so the second formula rounds down:
            // top -20 with t 0 and rows of 16 gives 2 rows at first, or 31 / 16 = 1 when 2 would
            // push the bottom out.
            int n = (t - top + r - 1) / r;
            if (n * r + bottom > b)
                n = (t - top + r - 1 + (top % r)) / r;
            scrollPos = std::max(0, scrollPos - n);
        }
    }
    // scrollPos was raised without an upper limit; AdjustScroll, run from here, brings it back
    // into range.
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    Invalidate();
    UpdateWindow();
}

void CLxTasksPane::OnSetFocus(CWnd* oldWindow)
{
    CLxDockingControlBar::OnSetFocus(oldWindow);
    RedrawFocusedItem();
}

void CLxTasksPane::OnKillFocus(CWnd* newWindow)
{
    Default();
    RedrawFocusedItem();
}

BOOL CLxTasksPane::ActivateFocusedItem()
{
    if (focusedTask != nullptr) {
        FireTask(focusedTask);
        return TRUE;
    }
    if (focusedGroup != nullptr) {
        CollapseGroup(focusedGroup, TRUE);
        return TRUE;
    }
    return FALSE;
}

void CLxTasksPane::RedrawFocusedItem()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (focusedTask != nullptr)
        RedrawWindow(focusedTask->rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (focusedGroup != nullptr)
        RedrawWindow(focusedGroup->captionRect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (focusedTask != nullptr || focusedGroup != nullptr)
        UpdateWindow();
}

BOOL CLxTasksPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Dialog keyboard handling sends these ids for Enter and Esc. They go to the child that holds
    // the focus and not to the base class.
    if (LOWORD(wParam) == IDOK) {
        ForwardCommandToFocusedChild();
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        ForwardCommandAndRestoreFocus();
        return TRUE;
    }
    return CLxDockingControlBar::OnCommand(wParam, lParam);
}

void CLxTasksPane::ForwardCommandToFocusedChild()
{
    if (IsToolBox())
        return;
    HWND focus = ::GetFocus();
    if (focus == nullptr || !::IsChild(GetSafeHwnd(), focus))
        return;
    // The pane's own child that holds the focus gets the command the pane received.
    while (::GetParent(focus) != GetSafeHwnd())
        focus = ::GetParent(focus);
    const MSG* current = AfxGetCurrentMessage();
    ::SendMessage(focus, WM_COMMAND, current->wParam, current->lParam);
}

void CLxTasksPane::ForwardCommandAndRestoreFocus()
{
    ForwardCommandToFocusedChild();
    // The frame of an in-place active server stands for the top-level frame while one is set.
    CWnd* frame = LxFrameServices().ActiveInPlaceFrame();
    if (frame == nullptr)
        frame = GetTopLevelFrame();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SetFocus();
}

// The areas must be set before the items are laid out in them, and both before the repaint.
void CLxTasksPane::UpdateAll()
{
    UpdateCaption();
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxTasksPane::ShowStatusMessage(UINT commandId)
{
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner != nullptr)
        owner->SendMessage(0x0362, commandId == static_cast<UINT>(-1) ? 0xE001 : commandId, 0);
}
