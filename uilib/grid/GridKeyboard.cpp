// CLxGridCtrl: keyboard navigation (arrows, pages, Home/End, Tab), group rows by key, typing into a cell.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>

namespace {

// Begin-edit reasons of the keys that open an editor.
constexpr DWORD keyEditF2 = 0x400;
constexpr DWORD keyEditF4 = 0x800;

} // namespace

// ---- Row-list routines ----

BOOL CLxGridCtrl::IsRowNavigable(const CLxGridRow* row) const
{
    if (row == nullptr)
        return FALSE;
    return m_bVirtualMode ? !row->IsFilteredOut() : row->IsVisible();
}

// An upper bound rather than a count of rows that can be landed on: in a stored list it includes
// positions whose rows are not visible. Callers that take count - 1 as the last row must still
// test that row, as KeyHomeEnd does.
int CLxGridCtrl::NavigableRowCount() const
{
    return m_bVirtualMode ? m_nVirtualRows : GetPositionCount();
}

// In a stored list the walk begins on the given position and counts it when it is visible, so
// count 1 from a visible row stays put and from a hidden row finds the nearest visible one. If the
// list ends early, the last visible row met is returned, or the unchanged position if there was
// none.
int CLxGridCtrl::StepNavigableRows(int position, int count, BOOL forward) const
{
    if (count <= 0 || position < 0)
        return position;
    if (m_bVirtualMode) {
        const int target = forward ? position + count : position - count;
        // The upper clamp is the row count itself, one past the last index; KeyPage therefore
        // limits the result to count - 1 before using it.
        return std::max(0, std::min(target, m_nVirtualRows));
    }
    int result = position;
    int met = 0;
    for (int p = position; p >= 0 && p < GetPositionCount(); p += forward ? 1 : -1) {
        const CLxGridRow* row = GetRowAtPosition(p);
        if (row == nullptr || !row->IsVisible())
            continue;
        result = p;
        if (++met == count)
            break;
    }
    return result;
}

// Counts the half-open range from the lower to the higher position, in either argument order. As a
// side result it leaves in m_nExtraTextLines the text lines beyond the first of each counted row:
// rows of 1, 3 and 2 lines give a count of 3 and 3 extra lines. The field is reset before the
// early returns, so a failed or virtual count leaves 0 there.
int CLxGridCtrl::CountRowsBetween(int from, int to, BOOL onlyVisible)
{
    m_nExtraTextLines = 0;
    if (from < 0 || to < 0)
        return 0;
    if (from > to)
        std::swap(from, to);
    if (m_bVirtualMode)
        return std::min(to, m_nVirtualRows) - std::min(from, m_nVirtualRows);
    int count = 0;
    for (int p = from; p < to && p < GetPositionCount(); ++p) {
        const CLxGridRow* row = GetRowAtPosition(p);
        if (row == nullptr || (onlyVisible && !row->IsVisible()))
            continue;
        ++count;
        if (row->GetLinesNumber() >= 2)
            m_nExtraTextLines += row->GetLinesNumber() - 1;
    }
    return count;
}

int CLxGridCtrl::CountGroupRowsBetween(int from, int to, BOOL onlyVisible) const
{
    if (m_bVirtualMode || from < 0 || to < 0)
        return 0;
    if (from > to)
        std::swap(from, to);
    int count = 0;
    for (int p = from; p < to && p < GetPositionCount(); ++p) {
        const CLxGridRow* row = GetRowAtPosition(p);
        if (row != nullptr && row->IsGroup() && (!onlyVisible || row->IsVisible()))
            ++count;
    }
    return count;
}

// Finds the rows whose bottom edge lies inside the list area. With a list from 0 to 100 and rows
// 30 high, the bottoms 30, 60 and 90 count and 120 ends the walk: first 0, last 2, result 3. A row
// cut at the lower edge is left out, while one cut at the top counts. With no match, both
// positions stay -1.
int CLxGridCtrl::GetVisibleRowRange(int& first, int& last, int fromPosition)
{
    first = last = -1;
    int count = 0;
    const int end = m_bVirtualMode ? m_nVirtualRows : GetPositionCount();
    int p = std::max(0, fromPosition);
    // Virtual rows are in no stored list: each one's rectangle follows from its index, and the rows above the view,
    // which would not count, are passed over at once.
    if (m_bVirtualMode && m_nPlainRowHeight > 0)
        p = std::max(p, m_nVertScrollOffset / m_nPlainRowHeight - 1);
    for (; p < end; ++p) {
        CRect rect;
        if (m_bVirtualMode) {
            rect = GetVirtualRowRect(p);
        } else {
            CLxGridRow* row = GetRowAtPosition(p);
            SyncRowPosition(row);
            rect = row->GetRect();
        }
        // Rows without a rectangle take no space on screen, so they neither count nor end the
        // walk.
        if (rect.IsRectEmpty())
            continue;
        if (rect.bottom >= m_rectList.bottom) {
            if (count > 0)
                last = p - 1;
            return count;
        }
        if (rect.bottom >= m_rectList.top) {
            if (first < 0)
                first = p;
            ++count;
        }
    }
    if (count > 0)
        last = end - 1;
    return count;
}

void CLxGridCtrl::EnsureColumnVisible(int column)
{
    CRect rect;
    m_Columns.GetColumnRect(column, rect);
    if (rect.IsRectEmpty())
        return;
    // Once the list is scrolled sideways, frozen columns cover its left part, so an unfrozen
    // column is in view only to the right of them.
    int edge = m_rectList.left;
    if (m_nHorzScrollOffset > 0 && !m_Columns.IsFrozenColumn(column))
        edge += m_Columns.GetFrozenWidth();
    if (rect.left >= edge && rect.right <= m_rectList.right)
        return;
    // Scrolls just far enough to bring the cut side in. With the list ending at 200, a column
    // ending at 260 and offset 0, the new offset is 60. The right side is tested first, so a
    // column wider than the space is aligned by its right edge.
    const int offset = rect.right > m_rectList.right ? m_nHorzScrollOffset + rect.right - m_rectList.right
                                                     : m_nHorzScrollOffset + rect.left - edge;
    m_wndScrollHorz.SetScrollPos(offset, FALSE);
    // The offset is clamped before the cast because a negative value would become a huge unsigned
    // position.
    OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, offset)), &m_wndScrollHorz);
}

// ---- Keys ----

BOOL CLxGridCtrl::IsCheckKey(UINT ch, UINT, UINT) const
{
    return (ch == 0x29 && IsCtrlDown()) || (ch == L' ' && (IsShiftDown() || IsCtrlDown()));
}

BOOL CLxGridCtrl::CanBeginInplaceEditOnChar(UINT ch, UINT repeat, UINT flags) const
{
    return !IsCheckKey(ch, repeat, flags) && ch != 0x1B && ch != 0x09;
}

BOOL CLxGridCtrl::IsExtendingByKey() const
{
    return IsShiftDown() && !m_bSingleSel;
}

// Picks the end from which a key moves: the last selected cell while extending, otherwise the
// active cell. In virtual mode the stored pointers are replaced by a lookup through the id, since
// cached rows can be deleted and made again.
CLxGridCtrl::KeyStart CLxGridCtrl::MoveStart() const
{
    KeyStart start;
    start.extending = IsExtendingByKey();
    start.id = start.extending ? m_idLastSel : m_idActive;
    start.row = start.extending ? m_pLastSelRow : m_pFocusedRow;
    start.item = start.extending ? m_pLastSelItem : m_pFocusedItem;
    if (m_bVirtualMode) {
        start.row = const_cast<CLxGridCtrl*>(this)->GetRow(start.id.m_nRow);
        start.item = start.row != nullptr ? start.row->GetItem(start.id.m_nColumn) : nullptr;
    }
    return start;
}

CLxGridRow* CLxGridCtrl::KeyFocusedRow()
{
    return m_bVirtualMode ? GetRow(m_idActive.m_nRow) : m_pFocusedRow;
}

CLxGridItem* CLxGridCtrl::KeyFocusedItem()
{
    if (!m_bVirtualMode)
        return m_pFocusedItem;
    CLxGridRow* row = KeyFocusedRow();
    return row != nullptr ? row->GetItem(m_idActive.m_nColumn) : nullptr;
}

// The common path by which the movement keys change the selection. The earlier m_bDeferRepaint
// value is restored rather than cleared, so a caller that had already set it keeps its setting,
// and UpdateWindow then paints the pending changes at once, whether or not the selection
// succeeded.
BOOL CLxGridCtrl::SelectByKey(const CLxGridItemID& id, BOOL extending, CLxGridItem* target)
{
    const DWORD mode = (extending ? DIRU_GRID_SEL_EXTEND : DIRU_GRID_SEL_NEW) | DIRU_GRID_SEL_SELECT;
    const BOOL defer = m_bDeferRepaint;
    m_bDeferRepaint = TRUE;
    // The clicked item only lives for this one call: a later selection must not grow over its merged block.
    m_pClickedItem = target;
    const BOOL done = SetCurSel(id, mode, TRUE);
    m_pClickedItem = nullptr;
    m_bDeferRepaint = defer;
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
    return done;
}

void CLxGridCtrl::ScrollByKey(BOOL vertical, UINT code)
{
    if (vertical)
        OnVScroll(code, 0, nullptr);
    else
        OnHScroll(code, 0, nullptr);
}

// A stored row is synchronised before its rectangle is read, since the stored one may predate a
// scroll. A virtual row needs only its index, so the row pointer may be null there.
CRect CLxGridCtrl::KeyRowRect(CLxGridRow* row, int index)
{
    if (m_bVirtualMode)
        return GetVirtualRowRect(index);
    if (row == nullptr)
        return CRect();
    SyncRowPosition(row);
    return row->GetRect();
}

CLxGridRow* CLxGridCtrl::KeyProbeRow(CPoint point, int& index)
{
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    CLxGridRow* row = HitTest(point, id, item, nullptr, TRUE);
    index = row != nullptr ? id.m_nRow : -1;
    return row;
}

// Scrolls one line when the probe lies outside the list by at most step pixels, then moves the
// probe with the content. With the list bottom at 500, a probe at 512 and a 20-pixel line, the
// probe becomes 492 and still marks the same spot. The result is TRUE only if the offset really
// changed, which lets callers loop on it without hanging at the end of the list.
BOOL CLxGridCtrl::ScrollProbeIntoList(CPoint& probe, BOOL down, int step)
{
    const int beyond = down ? probe.y - m_rectList.bottom : m_rectList.top - probe.y;
    const BOOL canScroll =
        down ? m_nVertScrollOffset < ClampVertOffset(m_nVertScrollTotal, m_nVertScrollPage) : m_nVertScrollOffset > 0;
    if (beyond <= 0 || beyond > step || !canScroll)
        return FALSE;
    const int before = m_nVertScrollOffset;
    ScrollByKey(TRUE, down ? SB_LINEDOWN : SB_LINEUP);
    probe.y -= m_nVertScrollOffset - before;
    return m_nVertScrollOffset != before;
}

// Finds the next row by geometry: it hit-tests a point just beyond the current row and repeats
// from each unselectable row it meets. KeyLeftRight also sends Left and Right here in whole-row
// mode, where Right acts as Down and Left as Up.
void CLxGridCtrl::KeyVertical(UINT key)
{
    const BOOL down = key == VK_DOWN || key == VK_RIGHT;
    if (key == VK_DOWN && ::GetKeyState(VK_MENU) < 0) {
        if (CLxGridItem* item = KeyFocusedItem())
            item->DoClickValue(CPoint(-1, -1));
        return;
    }
    const KeyStart start = MoveStart();
    if (start.row == nullptr)
        return;
    const int rowHeight = m_nRowHeight;
    CRect rect = KeyRowRect(start.row, start.id.m_nRow);
    // A start row scrolled more than a row height out of the list is brought back first, because
    // the probes below are screen points near it. Its rectangle must then be read again.
    if (rect.top < m_rectList.top - rowHeight || rect.top > m_rectList.bottom + rowHeight) {
        EnsureVisible(start.row, TRUE);
        rect = KeyRowRect(start.row, start.id.m_nRow);
    }
    // A merged start cell moves from the edge of its block.
    RECT merged;
    // The merged rectangle holds row and column indexes, not pixels, so its top or bottom is
    // looked up as a row to get the block's edge.
    int edgeRow = -1;
    if (start.item != nullptr && start.item->GetMergedCells(merged))
        edgeRow = down ? merged.bottom : merged.top;
    CLxGridRow* reference = start.row;
    int referenceIndex = start.id.m_nRow;
    CLxGridRow* found = nullptr;
    int foundIndex = -1;
    // The permitted overshoot grows by one row height for each unselectable row passed, and the
    // row count bounds the number of probes. A miss, or a hit on the reference row itself, ends
    // the search.
    for (int probes = 0, step = rowHeight; probes <= NavigableRowCount(); ++probes, step += rowHeight) {
        if (probes > 0)
            rect = KeyRowRect(reference, referenceIndex);
        if (edgeRow >= 0) {
            const CRect edge = KeyRowRect(GetRow(edgeRow), edgeRow);
            if (!edge.IsRectEmpty())
                (down ? rect.bottom : rect.top) = down ? edge.bottom : edge.top;
            // The block's edge applies to the first probe only; later probes start from the row
            // last met.
            edgeRow = -1;
        }
        // The point is two pixels past the edge: for a row from 40 to 60, Down probes y 62 and Up
        // probes y 38.
        CPoint probe(rect.right - 1, down ? rect.bottom + 2 : rect.top - 2);
        // A repeated probe just past the list area scrolls it one line first, while it can.
        if (probes > 0)
            ScrollProbeIntoList(probe, down, step);
        int index = -1;
        CLxGridRow* row = KeyProbeRow(probe, index);
        // The hit test walks from the first row on screen: above a start row cut at the list's top it finds
        // nothing, and Up would leave for the top of the list. The list is scrolled up a line at a time instead.
        while (row == nullptr && probes == 0 && !down && ScrollProbeIntoList(probe, down, INT_MAX))
            row = KeyProbeRow(probe, index);
        if (row == nullptr || row == reference)
            break;
        if (row->CanBeSelected()) {
            found = row;
            foundIndex = index;
            break;
        }
        reference = row;
        referenceIndex = index;
    }
    if (found == nullptr) {
        // When no selectable row lies above, Up still scrolls to the top so that unselectable rows
        // there, such as headings, can be seen. Down leaves the view as it is.
        if (!down)
            ScrollByKey(TRUE, SB_TOP);
        return;
    }
    SelectByKey(CLxGridItemID(foundIndex, start.id.m_nColumn), start.extending, nullptr);
    EnsureVisible(found, FALSE);
}

// Works out a target that is a cell, the whole row or nothing. Nothing turns the key into a scroll
// to that side; the whole row is handled separately because Left may first have to scroll back.
void CLxGridCtrl::KeyHorizontal(UINT key)
{
    const BOOL right = key == VK_RIGHT;
    const KeyStart start = MoveStart();
    if (start.row == nullptr) {
        ScrollByKey(FALSE, right ? SB_RIGHT : SB_LEFT);
        return;
    }
    CLxGridItemID target;
    if (start.item == nullptr) {
        if (right)
            target = CLxGridItemID(start.id.m_nRow, m_Columns.GetFirstVisibleColumn());
    } else if (!m_bVirtualMode) {
        // The neighbour is what the start row holds just beside the cell (or its merged block): a cell, the row
        // outside its cells (its indent), or nothing beside the row at all.
        SyncRowPosition(start.row);
        CRect reference = start.item->GetRect();
        RECT merged;
        if (start.item->GetMergedCells(merged)) {
            // Both outer columns of the block are measured, since the start cell may be any part
            // of it and the probe has to land outside the whole block.
            for (int column : {static_cast<int>(merged.left), static_cast<int>(merged.right)})
                if (const CLxGridItem* edge = start.row->GetItem(column)) {
                    reference.left = std::min(reference.left, edge->GetRect().left);
                    reference.right = std::max(reference.right, edge->GetRect().right);
                }
        }
        // A merged block's sides are taken on the start cell's own line: the block's bottom may lie in a lower
        // row, which the start row's hit test would miss, and the key could never leave the block.
        const CPoint probe(right ? reference.right + 2 : reference.left - 2, reference.bottom - 1);
        int column = -1;
        CLxGridItem* hit = nullptr;
        if (start.row->HitTest(probe, column, hit, nullptr) != nullptr)
            target = CLxGridItemID(start.id.m_nRow, hit != nullptr ? column : -1);
        // Keys synthesised by MoveFocus never fall back to the whole row: Shift+Tab wraps to the row above.
        if (target.IsRow() && m_bIgnoreShift)
            target = CLxGridItemID();
    } else {
        // Right reaches the last column too: stopping one short of it would leave that column out of reach.
        int position = m_Columns.GetColumnPosition(start.id.m_nColumn);
        RECT merged;
        if (start.item->GetMergedCells(merged)) {
            const int a = m_Columns.GetColumnPosition(merged.left);
            const int b = m_Columns.GetColumnPosition(merged.right);
            position = right ? std::max(a, b) : std::min(a, b);
        }
        // The step is made in display positions, not column ids, so it follows the columns'
        // current order. From a block over positions 2 to 4, Right tries 5 and Left tries 1.
        const int next = position + (right ? 1 : -1);
        if (next >= 0 && next < m_Columns.GetColumnCount(TRUE))
            target = CLxGridItemID(start.id.m_nRow, m_Columns.GetColumnAtPosition(next));
    }
    if (target.IsNoCell()) {
        ScrollByKey(FALSE, right ? SB_RIGHT : SB_LEFT);
        return;
    }
    if (target.IsRow()) {
        if (right)
            ScrollByKey(FALSE, SB_RIGHT);
        else if (m_nHorzScrollOffset > 0)
            ScrollByKey(FALSE, SB_LEFT);
        else if (!start.extending)
            SelectByKey(target, FALSE, nullptr);
        return;
    }
    SelectByKey(target, start.extending, m_bVirtualMode ? nullptr : start.row->GetItem(target.m_nColumn));
    EnsureVisible(start.row, FALSE);
}

// Aims one row short of a full page, leaving one row of overlap. For a row from 100 to 120, a row
// height of 20 and a list height of 200, Page Down probes y 280, nine rows below. The max and min
// force a move past the row itself when it is taller than the page. Returns -1 when the point hits
// no row.
int CLxGridCtrl::PageProbeRow(CLxGridRow* start, int index, BOOL down)
{
    const CRect rect = KeyRowRect(start, index);
    const int page = m_rectList.Height();
    const int y = down ? std::max(rect.top + page - m_nRowHeight, rect.bottom + 1)
                       : std::min(rect.bottom + m_nRowHeight - page, rect.top - 1);
    int target = -1;
    KeyProbeRow(CPoint(rect.right - 1, y), target);
    return target;
}

void CLxGridCtrl::KeyPage(UINT key)
{
    const BOOL down = key == VK_NEXT;
    if (m_rectList.Height() <= 0)
        return;
    const KeyStart start = MoveStart();
    if (start.row == nullptr)
        return;
    int target = PageProbeRow(start.row, start.id.m_nRow, down);
    // The point can fall beyond the first or last row, so the move is then made by counting as
    // many rows as are on screen and clamping to the list's ends.
    if (target < 0) {
        int first = -1, last = -1;
        const int onScreen = std::max(1, GetVisibleRowRange(first, last, m_nFirstVisibleRow));
        target = StepNavigableRows(start.id.m_nRow, onScreen, down);
        target = down ? std::min(target, NavigableRowCount() - 1) : std::max(target, 0);
    }
    if (target < 0)
        return;
    SelectByKey(CLxGridItemID(target, start.id.m_nColumn), start.extending, nullptr);
    // The row is read back after the selection, because SelectByKey may have left the focus
    // elsewhere than the target.
    CLxGridRow* now = start.extending ? m_pLastSelRow : m_pFocusedRow;
    if (m_bVirtualMode)
        now = GetRow(start.extending ? m_idLastSel.m_nRow : m_idActive.m_nRow);
    if (now == nullptr) {
        ScrollByKey(TRUE, down ? SB_BOTTOM : SB_TOP);
        return;
    }
    EnsureVisible(now, FALSE);
    // A page that lands on an unselectable row is corrected by one arrow key back toward the
    // starting point. SendMessage completes this before the method returns.
    if (!now->CanBeSelected())
        SendMessage(WM_KEYDOWN, down ? VK_UP : VK_DOWN, 0);
}

void CLxGridCtrl::KeyHomeEnd(UINT key)
{
    const BOOL home = key == VK_HOME;
    const BOOL extending = IsExtendingByKey();
    int target = home ? 0 : NavigableRowCount() - 1;
    int column = m_idActive.IsNoCell() ? 0 : m_idActive.m_nColumn;
    if (extending && !m_idLastSel.IsNoCell())
        column = m_idLastSel.m_nColumn;
    CLxGridRow* row = m_bVirtualMode ? GetRow(target) : GetRowAtPosition(target);
    // The end row may be hidden, so the walk goes inward: forward for Home, backward for End. If
    // rows 0 and 1 of a stored list are hidden, Home yields 2.
    if (row != nullptr && !IsRowNavigable(row))
        target = StepNavigableRows(target, 1, home);
    SelectByKey(CLxGridItemID(target, column), extending, nullptr);
    // Scrolling goes fully to the end even when the selected row is not the outermost one, so
    // unselectable rows beyond it come into view.
    ScrollByKey(TRUE, home ? SB_TOP : SB_BOTTOM);
    const CLxGridRow* focused = KeyFocusedRow();
    if (focused != nullptr && !focused->CanBeSelected())
        SendMessage(WM_KEYDOWN, home ? VK_DOWN : VK_UP, 0);
}

// Selection chords come first and are taken as handled even without a cell to act on. With Shift
// the selection grows by rows, with Ctrl by columns, with both to everything. A plain space
// toggles the row's check box unless the focused cell toggles itself; OnChar makes a similar test
// so that the same space does not also start an edit.
BOOL CLxGridCtrl::KeySpace()
{
    if (!m_bWholeRowSel && !m_bSingleSel) {
        const BOOL shift = IsShiftDown();
        const BOOL ctrl = IsCtrlDown();
        if (shift && ctrl) {
            if (!m_idActive.IsNoCell())
                SetCurSel(m_idActive, DIRU_GRID_SEL_ALL, TRUE);
            return TRUE;
        }
        if (shift || ctrl) {
            if (!m_idLastSel.IsNoCell())
                SetCurSel(m_idLastSel, DIRU_GRID_SEL_EXTEND | DIRU_GRID_SEL_SELECT |
                                           (shift ? DIRU_GRID_SEL_ROWS : DIRU_GRID_SEL_COLUMNS), TRUE);
            return TRUE;
        }
    }
    CLxGridRow* row = KeyFocusedRow();
    const CLxGridItem* item = KeyFocusedItem();
    if (m_bRowCheckBoxes && row != nullptr && row->IsEnabled() && row->HasCheckBox() &&
        (item == nullptr || !item->IsToggledByClick())) {
        OnRowCheckBoxClick(row);
        return TRUE;
    }
    return FALSE;
}

// Returns TRUE in each case, so Enter, plus and minus do not reach default processing from here
// even when no group is focused. A group being edited in place is left alone.
BOOL CLxGridCtrl::KeyExpand(UINT key, CLxGridRow* row)
{
    if (row == nullptr || !row->IsGroup() || row->m_bInPlaceEdit)
        return TRUE;
    if (key == VK_RETURN)
        row->Expand(!row->IsExpanded());
    else if (key == VK_ADD && !row->IsExpanded())
        row->Expand(TRUE);
    else if (key == VK_SUBTRACT && row->IsExpanded())
        row->Expand(FALSE);
    return TRUE;
}

// The row is scrolled into view before the editor opens, and the reason is set before EditItem
// runs. F4 additionally clicks the value of a list or button cell. The result is TRUE only for F4;
// HandleNavigationKey ignores it for F2, which goes on to default processing.
BOOL CLxGridCtrl::KeyEdit(UINT key, CLxGridRow* row)
{
    if (row == nullptr || !row->IsEnabled())
        return FALSE;
    const DWORD reason = key == VK_F2 ? keyEditF2 : keyEditF4;
    EnsureVisible(row, FALSE);
    // Scrolling may have fetched rows and dropped this one from a virtual grid's cache.
    row = KeyFocusedRow();
    SetBeginEditReason(reason);
    if (!EditItem(row, nullptr))
        return key == VK_F4;
    CLxGridItem* item = KeyFocusedItem();
    if (key == VK_F4 && item != nullptr && (item->GetFlags() & (CLxGridItem::FlagList | CLxGridItem::FlagButton)))
        item->DoClickValue(CPoint(-1, -1));
    SetEditSelection(GetEditSelectionFlags(item, key == VK_F2 ? reason : reason | 0x40000));
    return key == VK_F4;
}

BOOL CLxGridCtrl::KeyTab()
{
    if (m_bFilterBar && m_nFilterBarFocusColumn >= 0) {
        MoveFilterBarFocus(IsShiftDown());
        return TRUE;
    }
    const BOOL back = IsShiftDown();
    if (KeyFocusedRow() != nullptr && KeyFocusedItem() == nullptr)
        MoveFocus(back ? 0x100 : 0x200);
    else
        MoveFocus(back ? 0x11 : 0x22);
    return TRUE;
}

void CLxGridCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Escape cancels a drag or resize before the busy test below. If that ended it, the key
    // continues through the normal handling.
    if (key == VK_ESCAPE) {
        if (IsHeaderDragActive())
            OnHeaderDragEnd(CPoint(-1, -1), FALSE);
        if (m_bColumnResizing)
            EndColumnResize(CPoint(-1, -1), FALSE);
    }
    if (IsHeaderDragActive() || m_bColumnResizing || m_bMouseTracking || (IsEmpty() && !m_bVirtualMode)) {
        CLxWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    if (HandleClipboardKey(key) || HandleNavigationKey(key))
        return;
    CLxWnd::OnKeyDown(key, repeat, flags);
}

BOOL CLxGridCtrl::HandleClipboardKey(UINT key)
{
    // Alt is excluded because AltGr is reported as Ctrl plus Alt, and text typed with it must not
    // trigger a clipboard command.
    if (::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) >= 0)
        return FALSE;
    // Ctrl+C copies, Ctrl+X cuts, Ctrl+V pastes: the grid takes these three chords itself, as issue 46 asked; every
    // other letter key but Ctrl+A is left to default processing.
    switch (key) {
    case 'C': Copy(); return TRUE;
    case 'X': Cut(); return TRUE;
    case 'V': Paste(); return TRUE;
    default: return FALSE;
    }
}

BOOL CLxGridCtrl::HandleNavigationKey(UINT key)
{
    CLxGridRow* row = KeyFocusedRow();
    const BOOL vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    // Without a focused row there is nothing to move from, so a vertical key selects the first
    // cell instead. This has to precede the switch, whose vertical handlers return without effect
    // when they have no start row.
    if (row == nullptr && vertical) {
        SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, TRUE);
        ScrollByKey(TRUE, SB_TOP);
        return TRUE;
    }
    switch (key) {
    case VK_TAB: return KeyTab();
    case VK_RETURN:
    case VK_ADD:
    case VK_SUBTRACT: return KeyExpand(key, row);
    case VK_SPACE: return KeySpace();
    case VK_PRIOR:
    case VK_NEXT: KeyPage(key); return TRUE;
    case VK_HOME:
    case VK_END: KeyHomeEnd(key); return TRUE;
    case VK_UP:
    case VK_DOWN: KeyVertical(key); return TRUE;
    case VK_LEFT:
    case VK_RIGHT: return KeyLeftRight(key, row);
    case 'A':
        if (::GetKeyState(VK_CONTROL) < 0 && !m_bSingleSel) {
            SetCurSel(m_idActive, DIRU_GRID_SEL_ALL, TRUE);
            return TRUE;
        }
        return FALSE;
    case VK_F2:
        KeyEdit(key, row);
        return FALSE;
    case VK_F4: return KeyEdit(key, row);
    default: return FALSE;
    }
}

// On a group, the first press changes its expansion and a later one moves: Right opens a closed
// group, Left closes an open one that has children. Ctrl with either key is swallowed.
BOOL CLxGridCtrl::KeyLeftRight(UINT key, CLxGridRow* row)
{
    if (IsCtrlDown())
        return TRUE;
    if (row != nullptr && row->IsGroup()) {
        if (key == VK_LEFT && row->IsExpanded() && row->GetSubItemsCount() > 0) {
            row->Expand(FALSE);
            return TRUE;
        }
        if (key == VK_RIGHT && !row->IsExpanded()) {
            row->Expand(TRUE);
            return TRUE;
        }
    }
    if (m_bWholeRowSel)
        KeyVertical(key);
    else
        KeyHorizontal(key);
    return TRUE;
}

// ---- Moving the focus by synthesised keys ----

BOOL CLxGridCtrl::MoveFocus(DWORD flags)
{
    CLxGridItem* const before = KeyFocusedItem();
    const CLxGridItemID beforeId = m_idActive;
    // A virtual row's items live in the row cache, which may delete and make them again: there the cell is
    // compared by its id.
    auto itemChanged = [&] {
        const CLxGridItem* now = KeyFocusedItem();
        if (!m_bVirtualMode)
            return now != before;
        return (now == nullptr) != (before == nullptr) || (now != nullptr && !(m_idActive == beforeId));
    };
    if (before == nullptr) {
        // With no cell focused, sideways bits are meaningless and are dropped, so 0x22 becomes 0x2
        // and sends Down.
        flags &= 0x1 | 0x2 | 0x100 | 0x200 | 0x400 | 0x800;
        if (flags == 0)
            return FALSE;
    }
    // Set around the synthesised keys and cleared at the end, which is why SendMessage is used: a
    // posted key would arrive after the reset.
    m_bIgnoreShift = m_bIgnoreCtrl = TRUE;
    UINT key = 0;
    // Sideways bits are tested before vertical ones, so a combined value such as 0x11 tries Left
    // first and keeps Up for the wrap below.
    if (flags & 0x14)
        key = VK_LEFT;
    else if (flags & 0x28)
        key = VK_RIGHT;
    else if (flags & 0x101)
        key = VK_UP;
    else if (flags & 0x202)
        key = VK_DOWN;
    if (key != 0)
        SendMessage(WM_KEYDOWN, key, 0);
    if (before != nullptr && !itemChanged()) {
        if ((flags & 0x10) && (flags & 0x3)) {
            SendMessage(WM_KEYDOWN, (flags & 0x1) ? VK_UP : VK_DOWN, 0);
            if (itemChanged())
                flags |= 0x80;
        } else if ((flags & 0x20) && (flags & 0x3)) {
            SendMessage(WM_KEYDOWN, (flags & 0x1) ? VK_UP : VK_DOWN, 0);
            if (itemChanged())
                flags |= 0x40;
        }
    }
    if ((flags & 0xC0) && KeyFocusedRow() != nullptr) {
        const int column = (flags & 0x40) ? m_Columns.GetFirstVisibleColumn() : m_Columns.GetLastVisibleColumn();
        SetCurSel(CLxGridItemID(m_idActive.m_nRow, column), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, TRUE);
    } else if (flags & 0x400) {
        SendMessage(WM_KEYDOWN, VK_HOME, 0);
    } else if (flags & 0x800) {
        SendMessage(WM_KEYDOWN, VK_END, 0);
    }
    m_bIgnoreShift = m_bIgnoreCtrl = FALSE;
    return itemChanged();
}

// ---- Typing into a cell ----

void CLxGridCtrl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    CLxWnd::OnChar(ch, repeat, flags);
    if (IsHeaderDragActive() || m_bColumnResizing || m_bMouseTracking)
        return;
    if (!CanBeginInplaceEditOnChar(ch, repeat, flags))
        return;
    CLxGridRow* row = KeyFocusedRow();
    if (row == nullptr || !row->IsEnabled())
        return;
    const CLxGridItem* focused = KeyFocusedItem();
    if (ch == L' ' && row->HasCheckBox() && (focused == nullptr || !focused->IsToggledByClick()))
        return;
    // Ctrl chords produce characters as well, Ctrl+C for instance, and these must not open an
    // editor.
    if (IsCtrlDown())
        return;
    EnsureVisible(row, TRUE);
    // Scrolling may have fetched rows and dropped this one from a virtual grid's cache.
    row = KeyFocusedRow();
    SetBeginEditReason(beginEditByChar);
    if (!EditItem(row, nullptr))
        return;
    SetEditSelection(GetEditSelectionFlags(KeyFocusedItem(), beginEditByChar));
    // A cell that took the character without keeping its editor (an option chosen by its first letter)
    // has closed and told the owner; the row must not stay marked as editing.
    if (!row->OnChar(ch) && row->GetInPlaceEdit() == nullptr && row->m_bInPlaceEdit) {
        row->OnEndEdit();
        // Capture is released only if this grid holds it, so a capture taken by another window is
        // not disturbed.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
}
