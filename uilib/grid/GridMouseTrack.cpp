// CLxGridCtrl: mouse moves, hot tracking, cursors, column resizing, drag selection, cancel mode and the border.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The same id as pendingClickTimer in GridMouse.cpp: ListPress starts this timer and OnTimer below
// handles it, so the two constants must stay equal.
constexpr UINT_PTR clickTimerId = 1;
constexpr UINT_PTR dragScrollTimerId = 2;
constexpr int dragThreshold = 5;

// The limit applies to each axis on its own and is exclusive: from (10,10), a move to (15,15) is
// still a click, while (16,10) starts a drag.
BOOL MovedPastThreshold(CPoint from, CPoint to)
{
    return std::abs(to.x - from.x) > dragThreshold || std::abs(to.y - from.y) > dragThreshold;
}

} // namespace

// ---- Hit tests of the areas ----

CLxGridRow* CLxGridCtrl::HitTestRowHeader(CPoint point, CRect* rect)
{
    if (!m_bRowHeader || !m_rectRowHeader.PtInRect(point))
        return nullptr;
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    // The row is looked up one pixel inside the list at the same height, so HitTest needs no
    // notion of the row header. The rectangle handed back joins the header's width with the row's
    // height and is left untouched when no row is hit.
    CLxGridRow* row = HitTest(CPoint(m_rectList.left + 1, point.y), id, item);
    if (row != nullptr && rect != nullptr)
        rect->SetRect(m_rectRowHeader.left, row->GetRect().top, m_rectRowHeader.right, row->GetRect().bottom);
    return row;
}

BOOL CLxGridCtrl::HitTestDragFrame(CPoint point) const
{
    // The frame is the outer two pixels of the selection bounds. With bounds from 10 to 50 the
    // inner rectangle is 12 to 48, so x = 10, 11, 48 and 49 hit. Empty bounds contain no point and
    // give FALSE.
    CRect inner = m_rectSelBounds;
    inner.DeflateRect(2, 2);
    return m_rectSelBounds.PtInRect(point) && !inner.PtInRect(point);
}

int CLxGridCtrl::HitTestGroupByBoxItem(CPoint point, CRect* rect)
{
    // Position counts the items in the group-by box, but the result is the column index, which is
    // what StartHeaderDrag is given.
    for (int position = 0; position < m_Columns.GetGroupColumnCount(); ++position) {
        CRect item;
        const int column = GetGroupByItemRect(position, item, nullptr);
        if (column >= 0 && item.PtInRect(point)) {
            if (rect != nullptr)
                *rect = item;
            return column;
        }
    }
    return -1;
}

// ---- Moves ----

void CLxGridCtrl::OnMouseMove(UINT flags, CPoint point)
{
    CLxWnd::OnMouseMove(flags, point);
    // The modes are tested in a fixed order and only one handles the move. The header drag works
    // in screen coordinates, the others in client coordinates.
    if (IsHeaderDragActive()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        OnHeaderDragMove(screen);
    } else if (m_bColumnResizing) {
        OnInvertTracker(point.x);
    } else if (m_bMouseTracking && !m_bSingleSel) {
        if (MovedPastThreshold(m_ptClick, point)) {
            // The press stops being a click; from here the selection follows the pointer.
            CancelPendingClick();
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            // The selection is extended at once. The timer repeats the step while the pointer
            // rests near or beyond an edge, where no further moves arrive to keep the list
            // scrolling.
            OnDragScrollTimer(point);
            SetTimer(dragScrollTimerId, 100, nullptr);
        }
    } else if (m_bDragPending) {
        if (MovedPastThreshold(m_ptClick, point)) {
            if (!OnDragSelectionTimer(point))
                StopDragSelection();
            // With the pending flag gone, OnLButtonUp no longer calls ReleaseItemDrag, so the
            // release is not taken for a plain click that would replace the selection.
            m_bDragPending = FALSE;
            m_ptClick = CPoint(0, 0);
        }
    }
    if (!IsHeaderDragActive() && !m_bColumnResizing && !m_bMouseTracking)
        UpdateHotColumns(point);
    if (m_bMouseTracking)
        DragScroll(0, point);
}

void CLxGridCtrl::UpdateHotColumns(CPoint point)
{
    int area = -1;
    const int column = m_Columns.HitTestColumn(point.x, point.y, FALSE, 2, &area);
    // At most one of the two is set: over column 3, area 0 gives hot = 3 and hotButton = -1, area
    // 2 the reverse, and other areas clear both.
    const int hot = area == 0 ? column : -1;
    const int hotButton = area == 2 ? column : -1;
    const BOOL changed = hot != m_Columns.m_nHotColumn || hotButton != m_Columns.m_nHotButtonColumn;
    if (changed) {
        m_Columns.m_nHotColumn = hot;
        m_Columns.m_nHotButtonColumn = hotButton;
        // A tip still on screen belongs to the item the pointer has left. Popping it lets
        // OnNeedToolTipText supply the text for the new one.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->SendMessage(TTM_POP);
    }
    // A TME_LEAVE request is used up by one WM_MOUSELEAVE. The flag saves asking again on each
    // move, and a request that failed leaves it FALSE, so the next move tries again.
    if (!m_bMouseLeaveRequested) {
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        m_bMouseLeaveRequested = TrackMouseLeave(request) != 0;
    }
    if (changed)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Answers whether something was hot. Without a window the state is still cleared, only the repaint
// is left out.
BOOL CLxGridCtrl::ResetHotColumns()
{
    if (m_Columns.m_nHotColumn < 0 && m_Columns.m_nHotButtonColumn < 0)
        return FALSE;
    m_Columns.m_nHotColumn = m_Columns.m_nHotButtonColumn = -1;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CLxGridCtrl::OnMouseLeave()
{
    // The leave request is spent. If the flag stayed set, the next entry would not ask again and
    // the hot column would remain lit after the pointer left.
    m_bMouseLeaveRequested = FALSE;
    ResetHotColumns();
}

// ---- Cursor ----

BOOL CLxGridCtrl::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT)
        return CLxWnd::OnSetCursor(window, hitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (!m_rectList.PtInRect(point) && !m_rectHeader.PtInRect(point))
        return CLxWnd::OnSetCursor(window, hitTest, message);
    if (CanResizeColumnsOutsideHeader() || m_rectHeader.PtInRect(point)) {
        int area = -1;
        // The header's top stands in for the pointer's height, so a divider is also found when the
        // pointer is over the rows; the condition above decides whether that counts.
        const int column = m_Columns.HitTestColumn(point.x, m_rectHeader.top, TRUE, 2, &area);
        if (column >= 0 && area == 1 && m_Columns.GetColumnWidth(column) > 0 &&
            m_Columns.IsColumnResizable(column)) {
            ::SetCursor(g_globalUiData.hcurSplitHorz);
            return TRUE;
        }
    }
    if (m_bDragByBorder && HitTestDragFrame(point)) {
        ::SetCursor(g_globalUiData.hcurSizeAll);
        return TRUE;
    }
    // An item drag keeps the cursor it shows.
    if (m_bDragSourceActive)
        return CLxWnd::OnSetCursor(window, hitTest, message);
    // Over an editable cell's value (not its button, not a selection that drags) the cell sets its cursor.
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    int area = -1;
    if (HitTest(point, id, item, &area) != nullptr && item != nullptr && area == CLxGridRow::HitValue) {
        // A press on a selected cell may start dragging the selection, so such a cell does not get
        // to show its own cursor.
        const BOOL inside = m_bDragSelectedItems && IsItemSelected(id);
        if (!inside && !item->GetButtonRect().PtInRect(point) && item->OnSetCursor())
            return TRUE;
    }
    return CLxWnd::OnSetCursor(window, hitTest, message);
}

// ---- Column resizing ----

int CLxGridCtrl::ColumnLeftEdge(int column) const
{
    // The first visible column's rectangle also holds the tree and grouping indents, which are not
    // part of its width. With the rectangle at 0 and indents of 16 and 20 the edge is 36, so a
    // divider dragged to 136 means a width of 100.
    CRect rect;
    m_Columns.GetColumnRect(column, rect);
    int left = rect.left;
    if (column == m_Columns.GetFirstVisibleColumn())
        left += GetTreeColumnIndent() + GetGroupingIndent();
    return left;
}

void CLxGridCtrl::OnInvertTracker(int x)
{
    const BOOL live = m_bLiveColumnResize && !m_Columns.IsStretchMode();
    CClientDC dc(this);
    // Inverting the same rectangle twice restores the pixels, so a line is removed by drawing it
    // again. That only works while the stored rectangles match exactly what is on screen.
    auto invert = [&](const CRect& line) {
        if (!live && !line.IsRectEmpty())
            dc.InvertRect(line);
    };
    // A negative x removes both lines. EndColumnResize uses this, and a captured pointer left of
    // the client area ends up here too.
    if (x < 0) {
        invert(m_rectTrackerLine);
        invert(m_rectTrackerStart);
        m_rectTrackerLine.SetRectEmpty();
        m_rectTrackerStart.SetRectEmpty();
        return;
    }
    const int left = ColumnLeftEdge(m_nResizedColumn);
    const CRect line(x, m_rectList.top, x + 1, m_rectList.bottom);
    if (live) {
        // Nothing is drawn in live mode, but the line is still recorded because EndColumnResize
        // compares the release point with it.
        m_rectTrackerLine = line;
        // The row height is the smallest width: with rows 20 high, dragging to 5 pixels from the
        // edge gives 20.
        SetColumnWidth(m_nResizedColumn, std::max(x - left, m_nRowHeight));
        AdjustLayout();
        MoveFocusedButtons();
        return;
    }
    // The start line marks the item's left edge; the first column's indents belong to its item.
    CRect item;
    m_Columns.GetColumnRect(m_nResizedColumn, item);
    const CRect start(item.left, m_rectList.top, item.left + 1, m_rectList.bottom);
    // The start line is inverted only when it has moved; inverting it again in place would erase
    // it.
    if (start != m_rectTrackerStart) {
        invert(m_rectTrackerStart);
        m_rectTrackerStart = start;
        invert(m_rectTrackerStart);
    }
    invert(m_rectTrackerLine);
    m_rectTrackerLine = line;
    invert(m_rectTrackerLine);
}

void CLxGridCtrl::EndColumnResize(CPoint point, BOOL apply)
{
    // Copied first, because OnInvertTracker(-1) empties the stored line that the test below needs.
    const CRect last = m_rectTrackerLine;
    OnInvertTracker(-1);
    // Cleared before the capture goes, since ReleaseCapture sends WM_CAPTURECHANGED at once and
    // the resize must already be over by then.
    m_bColumnResizing = FALSE;
    ::ReleaseCapture();
    // A release where the last line was drawn applies the width; a press released without moving changes nothing.
    if (!apply || last.IsRectEmpty() || point.x != last.left)
        return;
    SetColumnWidth(m_nResizedColumn, std::max(static_cast<int>(point.x) - ColumnLeftEdge(m_nResizedColumn), m_nRowHeight));
    if (m_bInLayout)
        return;
    UpdateRowPositions();
    OnLayoutChanged();
    // The bounds are taken after the rows and the layout are up to date, as the new width moves
    // the cells they enclose.
    m_rectSelBounds = GetSelectionBounds();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Drag selection ----

BOOL CLxGridCtrl::StartDragScroll()
{
    // If the button is already up, no release would follow to end the tracking, so no capture is
    // taken.
    if (!IsPrimaryButtonDown())
        return FALSE;
    SetCapture();
    m_bMouseTracking = TRUE;
    m_bScrollStepRunning = FALSE;
    return TRUE;
}

void CLxGridCtrl::StopDragScroll()
{
    // The flags are cleared even when the window is gone; only the timer and the capture need a
    // window.
    m_bMouseTracking = FALSE;
    m_bScrollStepRunning = FALSE;
    if (GetSafeHwnd() == nullptr)
        return;
    KillTimer(dragScrollTimerId);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BOOL CLxGridCtrl::OnDragScrollTimer(CPoint point)
{
    const CRect& list = m_rectList;
    // A pointer outside the list is pulled to one pixel inside its edge, so it still selects the
    // nearest cell. In a list from 0 to 200, y = 250 becomes 199. A list no larger than one row is
    // left out.
    if (!list.PtInRect(point) && m_bMouseTracking && list.Height() > m_nPlainRowHeight &&
        list.Width() > m_nPlainRowHeight) {
        point.x = std::clamp(static_cast<int>(point.x), static_cast<int>(list.left) + 1, static_cast<int>(list.right) - 1);
        point.y = std::clamp(static_cast<int>(point.y), static_cast<int>(list.top) + 1, static_cast<int>(list.bottom) - 1);
    }
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    CLxGridRow* row = nullptr;
    CRect rect;
    if (m_bRowHeaderDragSelect) {
        if ((row = HitTestRowHeader(CPoint(m_rectRowHeader.left, point.y), &rect)) != nullptr)
            id = CLxGridItemID(row->GetRowId(), -1);
    } else if (m_bHeaderDragSelect) {
        const int column = m_Columns.HitTestColumn(point.x, m_rectHeader.top, FALSE, 2);
        if (column >= 0)
            id = CLxGridItemID(-1, column);
    }
    // No header drag, or no header item under the pointer: the cell itself is taken. For header
    // drags the id has -1 in place of the column or the row.
    if (id.IsNoCell())
        row = HitTest(point, id, item);
    // OnTimer skips its step while this is set, so a timer message handled during the scrolling
    // cannot start a second step inside the first.
    m_bScrollStepRunning = TRUE;
    const int h = m_nPlainRowHeight;
    // One line is scrolled per step, and vertical goes first. With rows 20 high and the list
    // ending at 200, y = 181 scrolls down. A column header drag scrolls only sideways, a row
    // header drag only up and down.
    if (!m_bHeaderDragSelect && point.y > list.bottom - h)
        OnVScroll(SB_LINEDOWN, 0, nullptr);
    else if (!m_bHeaderDragSelect && point.y < list.top + h)
        OnVScroll(SB_LINEUP, 0, nullptr);
    else if (!m_bRowHeaderDragSelect && point.x > list.right - h)
        OnHScroll(SB_LINERIGHT, 0, nullptr);
    else if (!m_bRowHeaderDragSelect && point.x - list.left - 1 < h)
        OnHScroll(SB_LINELEFT, 0, nullptr);
    m_bScrollStepRunning = FALSE;
    if (id.IsNoCell() || id == m_idLastSel)
        return TRUE;
    // The clicked item is published only for the length of SetCurSel. A virtual grid passes none,
    // because the scrolling above may have dropped its row from the cache.
    m_pClickedItem = m_bVirtualMode ? nullptr : item;
    SetCurSel(id, DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, TRUE);
    m_pClickedItem = nullptr;
    if (row != nullptr)
        EnsureVisible(row, FALSE);
    return TRUE;
}

// ---- Timers, cancel mode and the border ----

void CLxGridCtrl::OnTimer(UINT_PTR id)
{
    if (id == clickTimerId) {
        // Held too long: the press only selected.
        CancelPendingClick();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    if (id == dragScrollTimerId) {
        // A tick that arrives after the tracking ended stops the timer itself.
        if (!m_bMouseTracking || m_bSingleSel) {
            KillTimer(dragScrollTimerId);
            return;
        }
        if (m_bScrollStepRunning)
            return;
        // WM_TIMER carries no mouse position, so the current one is read.
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        OnDragScrollTimer(point);
        return;
    }
    CLxWnd::OnTimer(id);
}

// The modes are abandoned without applying their result, each through its own end method so that
// its lines, timers and capture are undone with it.
void CLxGridCtrl::OnCancelMode()
{
    if (IsHeaderDragActive())
        OnHeaderDragEnd(CPoint(-1, -1), FALSE);
    if (m_bColumnResizing)
        EndColumnResize(CPoint(-1, -1), FALSE);
    if (m_bMouseTracking) {
        CancelPendingClick();
        StopDragScroll();
    }
    ResetHotColumns();
    // Catches a capture that none of the modes above has given back.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_wndInplaceToolTip.Hide();
    // The reason is set first so that it is in place while EndEditItem runs.
    SetEndEditReason(2);
    EndEditItem(FALSE);
    CLxWnd::OnCancelMode();
}

void CLxGridCtrl::OnNcPaint()
{
    if ((GetStyle() & WS_BORDER) == 0) {
        Default();
        return;
    }
    const COLORREF border = m_ColorData.borderColor;
    if (border == (COLORREF)-1) {
        CLxVisualManager::GetInstance()->DrawControlBorderOfWindow(this);
        return;
    }
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved there:
    // (100,50)-(300,250) becomes (0,0)-(200,200).
    rect.OffsetRect(-rect.left, -rect.top);
    LxDrawGridBorder(&dc, rect, border);
}

void LxDrawGridBorder(CDC* pDC, CRect rect, COLORREF color)
{
    // Two nested one-pixel frames make a border two pixels thick: first 0 to 200, then 1 to 199.
    // The rectangle is a copy, so the caller's stays as it was.
    for (int i = 0; i < 2; ++i, rect.DeflateRect(1, 1)) {
        if (LxImageSwitches::DrawingOnGlass())
            CLxDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, color);
        else
            pDC->Draw3dRect(rect, color, color);
    }
}
