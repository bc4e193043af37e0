// CLxTasksPane: dividing the client area, laying out the shown page and painting it.
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Used by both AdjustLayoutAreas and PaintBar, so the strip kept free of items and the strip
// painted as header have the same height. A missing or destroyed header counts as 0.
int TasksPaneHeaderHeight(HWND header)
{
    if (header == nullptr || !::IsWindow(header))
        return 0;
    RECT rect = {};
    ::GetWindowRect(header, &rect);
    return rect.bottom - rect.top;
}

int TasksPaneTextHeight(CDC& dc, CFont& font, const CString& text)
{
    FontSelector selector(dc, &font);
    // An empty text is measured as a W, so a task without a name still gets the height of a line.
    return dc.GetTextExtent(text.IsEmpty() ? CString(L"W") : text).cy;
}

BOOL TasksPaneProperRect(const CRect& rect)
{
    return rect.top >= 0 && rect.left >= 0 && rect.bottom > rect.top && rect.right > rect.left;
}

} // namespace

void CLxTasksPane::GetBorderSize(CSize& size) const
{
    size = IsToolBox() ? CSize(0, 0) : CSize(1, 1);
}

// Divides the client area from the outside in: header, toolbox frame, navigation toolbar, then
// scroll bar or scroll buttons; what is left is tasksRect. The items themselves are not moved, so
// callers follow it with RecalcLayout(FALSE).
void CLxTasksPane::AdjustLayoutAreas()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    const int header = TasksPaneHeaderHeight(headerWindow);
    if (header > 0) {
        ::SetWindowPos(headerWindow, nullptr, rect.left, rect.top, rect.Width(), header, SWP_NOZORDER | SWP_NOACTIVATE);
        rect.top += header;
    }
    if (IsToolBox())
        rect.DeflateRect(1, 1);
    const CRect oldToolbar = toolbarRect;
    PlaceNavigationToolbar(rect);
    // Set to the whole remaining area before AdjustScroll, which measures the content against it;
    // only the outcome tells whether a scroll bar or buttons must be cut off.
    tasksRect = rect;
    AdjustScroll();
    if (scrollBar.GetSafeHwnd() != nullptr) {
        scrollBar.EnableWindow(!useScrollButtons);
        if (!useScrollButtons && scrollRange > 0) {
            const int width = ::GetSystemMetrics(SM_CXHSCROLL);
            tasksRect.right -= width;
            scrollBar.SetWindowPos(nullptr, tasksRect.right, rect.top, width, rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        }
    }
    const CRect oldUp = scrollUpRect;
    const CRect oldDown = scrollDownRect;
    scrollUpRect.SetRectEmpty();
    scrollDownRect.SetRectEmpty();
    if (useScrollButtons) {
        rect = tasksRect;
        // With a button height of 12 and an area from 0 to 200, the upper button takes 1 to 13 and
        // the items start at 13; the lower one takes 188 to 200 and the items end at 187.
        if (scrollPos > 0) {
            scrollUpRect.SetRect(rect.left, rect.top + 1, rect.right, rect.top + 1 + scrollButtonHeight);
            rect.top += 1 + scrollButtonHeight;
        }
        if (scrollRange >= 1 && scrollPos <= scrollRange - scrollPage) {
            scrollDownRect.SetRect(rect.left, rect.bottom - scrollButtonHeight, rect.right, rect.bottom);
            rect.bottom -= scrollButtonHeight + 1;
        }
        tasksRect = rect;
    }
    if (oldToolbar != toolbarRect) {
        InvalidateRect(oldToolbar);
        InvalidateRect(toolbarRect);
        UpdateWindow();
    }
    if (oldUp != scrollUpRect || oldDown != scrollDownRect) {
        InvalidateRect(oldUp);
        InvalidateRect(scrollUpRect);
        InvalidateRect(oldDown);
        InvalidateRect(scrollDownRect);
        UpdateWindow();
    }
}

void CLxTasksPane::PlaceNavigationToolbar(CRect& rect)
{
    // Emptied first, so that with no toolbar shown AdjustScroll adds no height for it and
    // OnLButtonDown does not find the pointer in it.
    toolbarRect.SetRectEmpty();
    if (toolBar.GetSafeHwnd() == nullptr)
        return;
    if (!ShowsNavigationToolbar()) {
        toolBar.ShowWindow(SW_HIDE);
        return;
    }
    const CSize size = toolBar.CalcStretchSize(FALSE, TRUE);
    toolbarRect.SetRect(rect.left, rect.top, rect.right, rect.top + size.cy);
    rect.top = toolbarRect.bottom;
    toolBar.SetBarWindowPos(nullptr, toolbarRect.left, toolbarRect.top, toolbarRect.Width(), toolbarRect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    toolBar.ShowWindow(SW_SHOWNORMAL);
}

// Walks the shown groups from top to bottom. With measureOnly it leaves rectangles and child
// windows alone but still sets rowHeight, which AdjustScroll relies on. The result is the lower
// end of the content as if unscrolled, or the body height of measuredGroup, and 0 when there is
// nothing to lay out.
int CLxTasksPane::RecalcLayout(BOOL measureOnly)
{
    if (g_globalUiData.isRemoteSession)
        animateGroups = FALSE;
    if (GetSafeHwnd() == nullptr || groups.IsEmpty() || !TasksPaneProperRect(tasksRect))
        return 0;
    CRect area = tasksRect;
    area.DeflateRect(Metric(kHorzMargin), Metric(kVertMargin));
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(&boldFont);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // One scroll step is one such row, high enough for the bold font or an icon, whichever is
    // taller; scrollPos counts these rows, not pixels.
    rowHeight = std::max(static_cast<int>(tm.tmHeight), static_cast<int>(iconSize.cy));
    animationCut = 0;
    int y = area.top - scrollPos * rowHeight;
    int result = 0;

    int visibleGroups = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;)
        visibleGroups += groups.GetNext(pos)->isVisible ? 1 : 0;
    const BOOL hideCaptions = captionsNeedTwoGroups && visibleGroups < 2;

    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!IsShownGroup(group))
            continue;
        int captionHeight = 0;
        if (!group->name.IsEmpty() && group->isVisible && !hideCaptions) {
            const int textHeight = TasksPaneTextHeight(dc, g_globalUiData.boldFont, group->name);
            int vertOffset = Metric(kGroupCaptionVertOffset);
            int minHeight = Metric(kGroupCaptionHeight);
            if (IsToolBox()) {
                vertOffset = std::max(vertOffset, 5);
                // With groupCaptionHeight at -1 a toolbox caption is at least 18 high: text of 11
                // with an offset of 5 makes 16 and is raised to 18, while text of 15 makes 20 and
                // stays.
                if (groupCaptionHeight == -1)
                    minHeight = 18;
            }
            captionHeight = std::max(minHeight, textHeight + vertOffset);
        }
        // An icon taller than the caption pushes the caption down by the difference, so that the
        // icon's extra height has room above it: an icon of 32 and a caption of 22 add 10.
        if (group->icon != nullptr && group->isVisible && group->iconSize.cx < area.Width() - captionHeight &&
            captionHeight < group->iconSize.cy)
            y += group->iconSize.cy - captionHeight;
        if (!measureOnly) {
            if (group->isVisible)
                group->captionRect.SetRect(area.left, y, area.right, y + captionHeight);
            else
                group->captionRect.SetRectEmpty();
        }
        const int captionBottom = y + captionHeight;
        y = captionBottom;
        const BOOL animating = !measureOnly && animateGroups && group == animatedGroup && animatedSize.cy > 0;
        // An unnamed group is laid out even when marked collapsed, because it has no caption by
        // which it could be opened again.
        if (!canCollapse || (!group->isCollapsed && group->isVisible) || group->name.IsEmpty() || animating) {
            y = LayoutTasks(group, area, y, captionBottom, measureOnly);
            if (!measureOnly)
                group->bodyRect.SetRect(area.left, captionBottom, area.right, y);
            // When one group is being measured its body height is the answer, and the groups below
            // it do not matter. Leaving by break still reaches the line that restores the font.
            if (group == measuredGroup) {
                result = y - captionBottom;
                break;
            }
        } else if (!measureOnly) {
            // A body of no height counts as empty, so OnDrawTasks draws neither fill nor frame for
            // a closed group.
            group->bodyRect.SetRect(area.left, captionBottom - 1, area.right, captionBottom - 1);
            CSize border;
            GetBorderSize(border);
            const int inset = windowTasksUseOffsets ? Metric(kTasksHorzOffset) : border.cx;
            for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr;) {
                CLxTasksPaneTask* task = group->tasks.GetNext(tp);
                if (task->window == nullptr) {
                    task->rect.SetRectEmpty();
                } else if (IsToolBox()) {
                    // A toolbox page of a closed group is hidden where it would stand, under its caption.
                    const CRect place(area.left + inset, y, area.right - inset,
                                      y + (task->isVisible ? task->windowHeight : 0));
                    task->rect.IntersectRect(place, tasksRect);
                }
            }
        }
        y += Metric(kGroupSpacing);
    }
    if (!measureOnly)
        PlaceWindows();
    dc.SelectObject(oldFont);
    if (result >= 1)
        return result;
    // Adding scrollPos * rowHeight undoes the shift made at the start, so the figure does not
    // depend on the scroll position. The spacing after the last group is taken off and the bottom
    // margin put on.
    return scrollPos * rowHeight + (y - Metric(kGroupSpacing)) + Metric(kVertMargin);
}

// Stacks the tasks of one group from y down and returns where they end. startRow asks for a gap
// before the next task, at the start and after a child window; afterWindow makes the gap below a
// window.
int CLxTasksPane::LayoutTasks(CLxTasksPaneGroup* group, const CRect& area, int y, int captionBottom, BOOL measureOnly)
{
    CClientDC dc(this);
    CSize border;
    GetBorderSize(border);
    const int vertOffset = Metric(kTasksVertOffset);
    const int horzOffset = Metric(kTasksHorzOffset);
    const int padding = Metric(kTaskPadding);
    const int minHeight = Metric(kTaskMinHeight);
    BOOL startRow = TRUE;
    BOOL afterWindow = TRUE;
    for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr;) {
        CLxTasksPaneTask* task = group->tasks.GetNext(tp);
        if (task->window == nullptr && !task->isVisible) {
            if (!measureOnly)
                task->rect.SetRectEmpty();
        } else if (task->window == nullptr) {
            if (startRow)
                y += padding + vertOffset;
            const BOOL wrap = task->commandId == 0 ? wrapLabelText : wrapTaskText;
            const CRect row(area.left + horzOffset, y, std::max(area.left + horzOffset, area.right - horzOffset), y);
            int h = 0;
            if (!wrap) {
                h = std::max({TasksPaneTextHeight(dc, g_globalUiData.underlineFont, task->name),
                              static_cast<int>(iconSize.cy), minHeight});
                if (task->isSeparator)
                    h = std::max(h, 10);
            } else {
                CRect text(row.left + iconSize.cx + Metric(kTaskIconOffset), y, row.right, y + iconSize.cy);
                FontSelector selector(dc, &g_globalUiData.underlineFont);
                // DT_CALCRECT draws nothing: the call returns the height the name needs when
                // wrapped in the width right of the icon.
                h = dc.DrawText(task->name, &text, DT_CALCRECT | DT_WORDBREAK);
                if (task->isSeparator)
                    h = std::max(h, 10);
                h = std::max({h, static_cast<int>(iconSize.cy), minHeight});
            }
            if (!measureOnly)
                task->rect.SetRect(row.left, y, row.right, y + h);
            y += h + vertOffset;
            startRow = afterWindow = FALSE;
        } else {
            const int step = windowTasksUseOffsets ? vertOffset : border.cy;
            if (startRow && task->isVisible)
                y += step;
            if (!measureOnly) {
                // The window is clipped to the tasks area, so that it cannot cover the toolbar or
                // header above. One wholly outside ends with its top not above its bottom, gets an
                // empty rectangle and is hidden by PlaceWindows.
                const int top = std::max(y, static_cast<int>(tasksRect.top) + 1);
                const int bottom =
                    std::min(y + (task->isVisible ? task->windowHeight : 0), static_cast<int>(tasksRect.bottom));
                const int inset = windowTasksUseOffsets ? horzOffset : border.cx;
                CRect rect(area.left + inset, top, area.right - inset, bottom);
                if (task->windowAlign != 0 && task->windowWidth > 0 && task->windowWidth < rect.Width()) {
                    const int room = rect.Width() - task->windowWidth;
                    // In a space of 200 a window 120 wide leaves room of 80: alignment 2 moves it
                    // 80 to the right edge, 3 moves it 40 to the middle, and other values keep it
                    // left.
                    rect.left += task->windowAlign == 2 ? room : task->windowAlign == 3 ? room / 2 : 0;
                    rect.right = rect.left + task->windowWidth;
                }
                task->rect = rect.top < rect.bottom ? rect : CRect();
                // Reports how much of the window is cut off at the top: with y at -30 and the area
                // starting at 0, top is 1 and the number is 31.
                OnWindowTaskScrolled(task->window, task->rect.IsRectEmpty() ? 0 : top - y);
            }
            if (task->isVisible) {
                y += task->windowHeight;
                startRow = afterWindow = TRUE;
            }
        }
        if (afterWindow && task->isVisible)
            y += windowTasksUseOffsets ? vertOffset : border.cy;
        y += padding;
        const int limit = captionBottom + std::max(0, static_cast<int>(animatedSize.cy));
        if (!measureOnly && animateGroups && group == animatedGroup && y > limit) {
            // With a limit of 100 and y at 130, 30 goes into animationCut, y returns to 100 and
            // the task ends at 99 at most. Tasks further down end up with no height and are not
            // drawn.
            animationCut += y - limit;
            y = limit;
            task->rect.bottom =
                std::max(static_cast<int>(task->rect.top), std::min(static_cast<int>(task->rect.bottom), y - 1));
        }
    }
    return y;
}

// Runs after the rectangles are written, and shifts the bottom group before it touches the
// windows, since the windows are placed from those rectangles.
void CLxTasksPane::PlaceWindows()
{
    // The bottom group ends at the bottom of the tasks area when nothing scrolls.
    CLxTasksPaneGroup* last = nullptr;
    for (POSITION pos = groups.GetTailPosition(); pos != nullptr && last == nullptr;) {
        CLxTasksPaneGroup* group = groups.GetPrev(pos);
        if (IsShownGroup(group))
            last = group;
    }
    BOOL anyTaskShown = FALSE;
    if (last != nullptr) {
        for (POSITION tp = last->tasks.GetHeadPosition(); tp != nullptr && !anyTaskShown;)
            anyTaskShown = last->tasks.GetNext(tp)->isVisible;
    }
    if (last != nullptr && last->isBottom && anyTaskShown && scrollRange == 0) {
        // For a tasks area ending at 400, a margin of 10 and a body ending at 300, the group moves
        // down 90. A body that already reaches the end is left alone.
        const int offset = tasksRect.bottom - Metric(kVertMargin) - last->bodyRect.bottom;
        if (offset > 0) {
            for (POSITION tp = last->tasks.GetHeadPosition(); tp != nullptr;) {
                CLxTasksPaneTask* task = last->tasks.GetNext(tp);
                if (task->isVisible)
                    task->rect.OffsetRect(0, offset);
            }
            last->captionRect.OffsetRect(0, offset);
            last->bodyRect.OffsetRect(0, offset);
        }
    }
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!IsShownGroup(group))
            continue;
        // Unlike the layout test in RecalcLayout, this one lets isVisible override the rest, so
        // the windows of an invisible group are hidden even when it cannot collapse or has no
        // name, unless it is being animated.
        const BOOL hidden = !((!canCollapse || !group->isCollapsed || group->name.IsEmpty()) && group->isVisible);
        const BOOL animating = animateGroups && group == animatedGroup && animatedSize.cy >= 1;
        for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr;) {
            CLxTasksPaneTask* task = group->tasks.GetNext(tp);
            if (task->window == nullptr)
                continue;
            if ((!hidden || animating) && task->isVisible && !task->rect.IsRectEmpty()) {
                ::SetWindowPos(task->window, nullptr, task->rect.left, task->rect.top, task->rect.Width(),
                               task->rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                ::ShowWindow(task->window, SW_SHOWNOACTIVATE);
            } else {
                // Never sized to nothing: a toolbox page measures its rows by its width.
                if (IsToolBox() && !task->rect.IsRectEmpty())
                    ::SetWindowPos(task->window, nullptr, task->rect.left, task->rect.top, task->rect.Width(),
                                   task->rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                ::ShowWindow(task->window, SW_HIDE);
            }
        }
    }
}

void CLxTasksPane::OnPaint()
{
    CPaintDC dc(this);
    PaintBar(&dc);
}

void CLxTasksPane::PaintBar(CDC* pDC)
{
    CLxMemDC memDC(*pDC, this);
    CDC& dc = memDC.GetDC();
    CRect rect;
    GetClientRect(rect);
    const int header = TasksPaneHeaderHeight(headerWindow);
    if (header > 0) {
        dc.FillRect(CRect(rect.left, rect.top, rect.right, rect.top + header), &g_globalUiData.brBarFace);
        rect.top += header;
    }
    CRect frame;
    if (IsToolBox()) {
        frame = rect;
        rect.DeflateRect(1, 1);
    }
    OnDrawTasks(&dc, rect);
    // The frame rectangle stays empty except in a toolbox. It is drawn last, so that the tasks
    // cannot paint over its one-pixel edge.
    if (!frame.IsRectEmpty())
        CLxVisualManager::GetInstance()->DrawTasksPaneWindowFrame(&dc, frame);
}

void CLxTasksPane::OnFillBackground(CDC* pDC, CRect rect)
{
    CLxVisualManager::GetInstance()->FillTasksPaneBackground(pDC, rect);
}

void CLxTasksPane::OnFillGroupBody(CDC* pDC, CLxTasksPaneGroup* group)
{
    CLxVisualManager::GetInstance()->DrawTasksPaneSeparator(pDC, nullptr, group->bodyRect, FALSE, FALSE, FALSE);
}

void CLxTasksPane::OnDrawTaskFocus(CDC* pDC, CLxTasksPaneTask* task)
{
    CLxVisualManager::GetInstance()->DrawTasksPaneFocusRect(pDC, task->rect);
}

void CLxTasksPane::OnDrawGroupFocus(CDC* pDC, CLxTasksPaneGroup* group)
{
    CLxVisualManager::GetInstance()->DrawTasksPaneFocusRect(pDC, group->captionRect);
}

// Draws from the rectangles that RecalcLayout(FALSE) left, so these must be current; the rectangle
// passed in is not used. Within a group the order is body, caption, frame, tasks, so that later
// parts lie over earlier ones.
void CLxTasksPane::OnDrawTasks(CDC* pDC, CRect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The background starts where the scrolled content starts, so that it scrolls with the content.
    OnFillBackground(pDC,
                     CRect(tasksRect.left, tasksRect.top - scrollPos * rowHeight, tasksRect.right, tasksRect.bottom));
    CSize border;
    GetBorderSize(border);
    const BOOL active = IsActive();
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!IsShownGroup(group))
            continue;
        const BOOL open = !group->isCollapsed || group->name.IsEmpty() ||
                          (animateGroups && group == animatedGroup && animatedSize.cy > 0);
        if (open && !group->bodyRect.IsRectEmpty())
            OnFillGroupBody(pDC, group);
        if (!group->captionRect.IsRectEmpty())
            look->DrawTasksPaneGroupCaption(pDC, group, group == hotGroup, FALSE, canCollapse);
        if (open && !group->bodyRect.IsRectEmpty()) {
            if (border != CSize(0, 0))
                look->DrawTasksPaneGroupFrame(pDC, group->bodyRect, group->isSpecial, group->name.IsEmpty());
            for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr;) {
                CLxTasksPaneTask* task = group->tasks.GetNext(tp);
                if (!task->isVisible || task->window != nullptr || task->rect.IsRectEmpty())
                    continue;
                // Each task is clipped to its own rectangle, so a long name does not run into its
                // neighbours. The clip is lifted again after the task, or the next caption would
                // be cut off by it.
                CRgn clip;
                clip.CreateRectRgnIndirect(&task->rect);
                pDC->SelectClipRgn(&clip);
                // The focus is shown only while the pane is active; focusedTask itself is kept
                // when it is not.
                const BOOL focused = active && task == focusedTask;
                look->DrawTasksPaneTask(pDC, task, &images, task == hotTask, focused);
                if (focused)
                    OnDrawTaskFocus(pDC, task);
                pDC->SelectClipRgn(nullptr);
            }
        }
        if (active && group == focusedGroup)
            OnDrawGroupFocus(pDC, group);
    }
    if (showNavigationToolbar && toolBar.GetSafeHwnd() != nullptr) {
        toolBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        toolBar.UpdateWindow();
    }
    if (useScrollButtons) {
        // These are the conditions under which AdjustLayoutAreas gives the buttons a rectangle.
        // scrollState, set by OnMouseMove, marks the one under the pointer.
        if (scrollPos > 0)
            look->DrawTasksPaneScrollButton(pDC, scrollUpRect, 1, 7, scrollState < 0);
        if (scrollRange >= 1 && scrollPos <= scrollRange - scrollPage)
            look->DrawTasksPaneScrollButton(pDC, scrollDownRect, 1, 0, scrollState > 0);
    }
}
