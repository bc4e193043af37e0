// CLxGridCtrl: tracking a pressed header or group-by box item: clicks that sort, drags that move, group or hide columns.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUtils.h"

#include <cstdlib>

namespace {

// Turns a press on a header item, group-by box item or column chooser item into a click or a drop.
// StartHeaderDrag records the column and where the press began, and takes the mouse capture.
// OnHeaderDragMove decides when the press has become a drag and keeps the drag windows up to date.
// OnHeaderDragEnd wraps EndHeaderDrag, which clears the tracking state, repaints the item and
// hands the release to one of four drop helpers. The helpers take no column argument: they read
// m_nDraggedColumn and the two m_bPressFrom flags, so those must be set while a helper runs.
int HeaderScaled(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

} // namespace

// Returns the place among the group columns where a drop at the client point would insert, from 0
// to the group count, or -1 outside the box. The marker is written only when the answer is not -1.
// With two items centred at x 50 and 150, a point at x 100 passes the first and stops at the
// second: the answer is 1 and the marker sits on the right edge of the first item.
int CLxGridCtrl::GetGroupByBoxDropIndex(CPoint point, CPoint* marker)
{
    if (!m_bGroupByBox || GetSafeHwnd() == nullptr)
        return -1;
    CRect client;
    GetClientRect(client);
    CRect area(client.left, client.top, client.right, client.top + m_nGroupByBoxHeight);
    CRect inner = area;
    inner.left += HeaderScaled(9);
    inner.top += HeaderScaled(7);
    if (!inner.PtInRect(point))
        return -1;
    // This marker position survives only when nothing is grouped yet; otherwise the loop replaces
    // it at its first item.
    CPoint at(area.left, (area.top + area.bottom - HeaderScaled(7)) / 2);
    const int count = m_Columns.GetGroupColumnCount();
    int answer = count;
    for (int i = 0; i < count; ++i) {
        CRect item;
        GetGroupByItemRect(i, item, nullptr);
        if (i == 0)
            at = CPoint(item.left, item.CenterPoint().y);
        if (item.CenterPoint().x >= point.x) {
            answer = i;
            break;
        }
        at = CPoint(item.right, item.CenterPoint().y);
    }
    if (marker != nullptr)
        *marker = at;
    return answer;
}

// Takes the item's rectangle in client coordinates. On FALSE nothing has been recorded or
// captured, so later move and end calls find no new press.
BOOL CLxGridCtrl::StartHeaderDrag(int column, CRect itemRect, BOOL fromGroupByBox, BOOL fromChooser)
{
    if (!IsPrimaryButtonDown())
        return FALSE;
    // With sorting on but moving off, only a press on the header itself is tracked; group-by box
    // and chooser items need the moving flag.
    const BOOL plain = !fromGroupByBox && !fromChooser;
    if ((m_dwHeaderFlags & headerDragMovesColumn) == 0 && !(plain && (m_dwHeaderFlags & headerClickSorts) != 0))
        return FALSE;
    m_nDraggedColumn = column;
    m_nPressedColumn = column;
    m_bPressFromGroupByBox = fromGroupByBox;
    m_bPressFromColumnChooser = fromChooser;
    m_bHeaderDragging = FALSE;
    m_bHeaderAutoScroll = FALSE;
    // The pressed column is set before this immediate repaint, because the header face looks at it
    // to draw the item pressed.
    RedrawWindow(itemRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Kept in screen coordinates; EndHeaderDrag converts it back to client ones for its repaint.
    m_rectDragItem = itemRect;
    ClientToScreen(m_rectDragItem);
    SetCapture();
    return TRUE;
}

// FALSE means that no drag is under way: nothing is tracked, the press still counts as a click, or
// the drag windows could not follow.
BOOL CLxGridCtrl::OnHeaderDragMove(CPoint screenPoint)
{
    if (m_nDraggedColumn < 0)
        return FALSE;
    CPoint point = screenPoint;
    ScreenToClient(&point);
    // The distance must exceed the system's drag size: where that is 4, moving 4 pixels is still a
    // click and 5 starts a drag.
    const BOOL moved = std::abs(point.x - m_ptClick.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                       std::abs(point.y - m_ptClick.y) > ::GetSystemMetrics(SM_CYDRAG);
    // Once a drag has begun, coming back to the starting point does not turn it into a click
    // again.
    if (!IsHeaderDraggingAllowed() || (!moved && !m_bHeaderDragging)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return FALSE;
    }
    m_bHeaderDragging = TRUE;
    // Worked out afresh on each move, since DropHeaderItemOnHeader refuses the drop while it is
    // set.
    m_bHeaderAutoScroll = FALSE;
    if (m_rectHeader.PtInRect(point) &&
        (m_Columns.HitTestColumn(point.x, point.y, FALSE, 0) >= 0 || m_Columns.GetColumnCount(TRUE) == 0)) {
        // Near an edge of the header no drop is offered; the grid scrolls there unless the columns stretch.
        const int edge = m_nPlainRowHeight;
        // The edge zones are one plain row high in width. With a list from 0 to 400 and an edge of
        // 20, x from 381 scrolls right and x below 21 scrolls left.
        UINT code = 0;
        if (point.x > m_rectList.right - edge)
            code = SB_LINERIGHT;
        else if (point.x < m_rectList.left + 1 + edge)
            code = SB_LINELEFT;
        if (code != 0) {
            m_bHeaderAutoScroll = TRUE;
            if (!m_Columns.IsStretchMode()) {
                // The marker goes first, because scrolling shifts the columns it points between.
                ClearDropMarker();
                OnHScroll(code, 0, &m_wndScrollHorz);
            }
        }
    }
    if (!TrackHeaderDragWindows(screenPoint)) {
        ::ReleaseCapture();
        return FALSE;
    }
    return TRUE;
}

BOOL CLxGridCtrl::IsHeaderDraggingAllowed() const
{
    // Flag 1 is what lets columns move by dragging. EnableHeader clears the member whenever clicks sort without
    // flag 1, and otherwise no press is tracked without it, so the flag only counts here for flags given through
    // SetHeaderFlags, which leaves the member alone.
    return m_bHeaderDragAllowed && (m_dwHeaderFlags & headerDragMovesColumn) != 0;
}

// Ends the tracking; with apply FALSE the press is dropped without sorting, moving or hiding
// anything.
BOOL CLxGridCtrl::OnHeaderDragEnd(CPoint point, BOOL apply)
{
    if (m_nDraggedColumn < 0)
        return FALSE;
    // A drop may regroup or re-sort every row.
    const HCURSOR previous = m_bWaitCursor ? ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)) : nullptr;
    const BOOL result = EndHeaderDrag(point, apply);
    if (previous != nullptr)
        ::SetCursor(previous);
    return result;
}

BOOL CLxGridCtrl::EndHeaderDrag(CPoint point, BOOL apply)
{
    // Copied first: the members are cleared before the drop is decided, and the helpers still need
    // these values.
    const BOOL dragged = m_bHeaderDragging;
    const int column = m_nDraggedColumn;
    m_bHeaderDragging = FALSE;
    DestroyHeaderDragWindows();
    CRect item = m_rectDragItem;
    ScreenToClient(item);
    // Cleared before the repaint, so the released item is drawn up rather than left pressed until the next paint.
    m_nDraggedColumn = m_nPressedColumn = -1;
    RedrawWindow(item, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Released only if the grid still holds the capture, so another window's capture is left
    // alone. The dragged column is already -1 here, so a capture change that led back to
    // OnHeaderDragEnd would return at once.
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (!apply)
        return TRUE;
    const BOOL fromBox = m_bPressFromGroupByBox;
    const BOOL fromChooser = m_bPressFromColumnChooser;
    m_bPressFromGroupByBox = m_bPressFromColumnChooser = FALSE;
    // A header that sorts but does not move columns still goes through the drop tests, so a
    // release away from the pressed column does not sort.
    const BOOL clickOnly = !fromBox && !fromChooser && (m_dwHeaderFlags & headerClickSorts) != 0 &&
                           (m_dwHeaderFlags & headerDragMovesColumn) == 0;
    if (!IsHeaderDraggingAllowed() && !clickOnly) {
        OnHeaderColumnClick(column);
        ToggleColumnSort(column);
        return TRUE;
    }
    m_nDraggedColumn = column;  // the drop helpers read the tracked column
    m_bPressFromGroupByBox = fromBox;
    m_bPressFromColumnChooser = fromChooser;
    BOOL result = FALSE;
    // The chooser is a window that can lie over the grid, so it is tested before the box and the
    // header beneath it.
    if (IsOverColumnChooser(point) && IsHeaderDraggingAllowed() && CanDragColumn(column))
        result = DropHeaderItemOnColumnChooser();
    else if (IsHeaderDraggingAllowed() && GetGroupByBoxDropIndex(point) >= 0)
        result = DropHeaderItemInGroupByBox(point, dragged);
    else if (m_rectHeader.PtInRect(point) &&
             (m_Columns.HitTestColumn(point.x, point.y, FALSE, 0) >= 0 || m_Columns.GetColumnCount(TRUE) == 0))
        result = DropHeaderItemOnHeader(point, dragged);
    else
        result = DropHeaderItemElsewhere();
    m_nDraggedColumn = -1;
    m_bPressFromGroupByBox = m_bPressFromColumnChooser = FALSE;
    return result;
}

// The chooser's rectangle is in screen coordinates, so the client point is converted before the
// test.
BOOL CLxGridCtrl::IsOverColumnChooser(CPoint point) const
{
    if (!IsColumnChooserVisible())
        return FALSE;
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect chooser;
    m_pColumnChooser->GetWindowRect(chooser);
    return chooser.PtInRect(screen);
}

// A column dropped on the column chooser leaves the grouping (a group-by box item) or the header.
BOOL CLxGridCtrl::DropHeaderItemOnColumnChooser()
{
    const int column = m_nDraggedColumn;
    // An item dragged out of the chooser and dropped back on it changes nothing, but the drop
    // counts as handled.
    if (m_bPressFromColumnChooser)
        return TRUE;
    if (m_bPressFromGroupByBox) {
        RemoveGroupColumn(column);
        return TRUE;
    }
    m_Columns.SetColumnVisible(column, FALSE);
    m_bLayoutDirty = TRUE;
    AdjustLayout();
    UpdateColumnChooser();
    return TRUE;
}

BOOL CLxGridCtrl::DropHeaderItemInGroupByBox(CPoint point, BOOL dragged)
{
    const int column = m_nDraggedColumn;
    const int g = GetGroupByBoxDropIndex(point);
    const int p = m_Columns.GetGroupColumnPos(column);
    // Dropping an item on either side of itself leaves the order as it was. For the second of
    // three groups, p is 1: g of 1 or 2 changes nothing, 0 or 3 moves it.
    const BOOL changes = p < 0 || (g != p && g != p + 1);
    // A header column that is already grouped is not grouped twice; the drop is handled without
    // effect.
    if ((!m_bPressFromGroupByBox && p >= 0) || !CanGroupByColumn(column))
        return TRUE;
    if (changes) {
        if (!m_bPressFromGroupByBox && HideColumnWhenGrouped(column)) {
            m_Columns.SetColumnVisible(column, FALSE);
            UpdateColumnChooser();
        }
        InsertGroupColumn(g, column);
        SetCurSel(m_idActive, 0, TRUE);
        AdjustLayout();
    } else if (m_bPressFromGroupByBox && !dragged) {
        // A press on a group-by box item that never became a drag is a click, and sorts like a
        // header click.
        OnHeaderColumnClick(column);
        ToggleColumnSort(column);
    }
    return TRUE;
}

// Handles both clicks and moves on the header: a release on the pressed column is a click, one on
// another column is a move.
BOOL CLxGridCtrl::DropHeaderItemOnHeader(CPoint point, BOOL dragged)
{
    const int column = m_nDraggedColumn;
    if (m_bHeaderAutoScroll)
        return FALSE;
    const BOOL hidden = !m_Columns.IsColumnVisible(column);
    const int s = m_Columns.GetColumnPosition(column);
    const int target = m_Columns.HitTestColumn(point.x, point.y, FALSE, 0);
    int t = target >= 0 ? m_Columns.GetColumnPosition(target) : -1;
    CRect targetRect;
    if (target >= 0)
        m_Columns.GetColumnRect(target, targetRect);
    // A hidden column dropped where no column is hit goes to position 0. An item from the box or
    // chooser without a position yet goes after the target when dropped on its right half: for a
    // target at position 2 spanning 100 to 200, x 150 gives 2 and x 151 gives 3.
    if (hidden && target < 0)
        t = 0;
    else if (target >= 0 && (m_bPressFromGroupByBox || m_bPressFromColumnChooser) && s == -1 &&
             point.x > targetRect.CenterPoint().x)
        ++t;
    // Asked before the grouping is touched, so a refused move leaves the column grouped.
    if (t >= 0 && IsHeaderDraggingAllowed() && !CanMoveColumnTo(t, s))
        return FALSE;
    if (m_bPressFromGroupByBox)
        RemoveGroupColumn(column);
    BOOL changed = FALSE;
    if (target == column) {
        // A drag that returns to its own column neither sorts nor selects.
        if (!m_bPressFromGroupByBox && !m_bPressFromColumnChooser && !dragged) {
            OnHeaderColumnClick(column);
            // Sorting wins over selecting when both flags are set.
            if ((m_dwHeaderFlags & headerClickSorts) != 0)
                ToggleColumnSort(column);
            else if ((m_dwHeaderFlags & headerClickSelects) != 0)
                SelectByClick(CLxGridItemID(-1, column), 0, nullptr);
        }
    } else if (t >= 0 && IsHeaderDraggingAllowed()) {
        if (hidden) {
            m_Columns.SetColumnVisible(column, TRUE);
            changed = TRUE;
        }
        SetCurSel(m_idActive, 0, TRUE);
        if (!m_Columns.ChangeColumnOrder(t, column))
            return FALSE;
        changed = TRUE;
    }
    if (changed && GetSafeHwnd() != nullptr) {
        m_bLayoutDirty = TRUE;
        UpdateRowPositions();
        AdjustLayout();
        UpdateColumnChooser();
    }
    return TRUE;
}

// Dropping outside every target takes a header column off the header, or a box item out of the
// grouping. A press on a header that only sorts also ends here when released elsewhere, and
// returns FALSE without sorting.
BOOL CLxGridCtrl::DropHeaderItemElsewhere()
{
    const int column = m_nDraggedColumn;
    if (!IsHeaderDraggingAllowed() || m_bPressFromColumnChooser || !CanHideColumnByDrag(column))
        return FALSE;
    if (m_bPressFromGroupByBox) {
        RemoveGroupColumn(column);
        return TRUE;
    }
    m_Columns.SetColumnVisible(column, FALSE);
    SetCurSel(m_idActive, 0, TRUE);
    m_bLayoutDirty = TRUE;
    AdjustLayout();
    UpdateColumnChooser();
    return TRUE;
}
