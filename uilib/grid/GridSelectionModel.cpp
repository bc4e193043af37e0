// CLxGridCtrl: the selection model (SetCurSel with its mode bits), the range routine and the selection queries.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps the selection as a list of ranges, m_lstSel, with two cell ids beside it: the active one,
// from which extensions are measured, and the last one selected. Requests meet in SetCurSel, whose
// mode bits decide whether ranges are replaced, added, extended, cut or cleared.
// ResolveSelPointers then turns the ids into row and item pointers, and FinishSelChange marks the
// cells, repaints and tells the owner. The marks in cells and rows are written by SelectRange, so
// a range has to be deselected through it while it still has its old bounds.
const CLxGridItemID selAllId(-2, -2);

// Grows the range over a merged block (left column, top row, right column, bottom row).
void SelUniteBlock(CLxGridRange& range, const RECT& block)
{
    // A negative side means the range names no real cells yet, so the block replaces it. Uniting
    // would keep the -1, since the smaller of -1 and 2 is -1.
    if (range.m_nLeft < 0 || range.m_nTop < 0 || range.m_nRight < 0 || range.m_nBottom < 0) {
        range = CLxGridRange(block.left, block.top, block.right, block.bottom);
        return;
    }
    // The casts are needed because RECT holds LONG values and std::min and std::max take two
    // arguments of one type.
    range.m_nLeft = std::min(range.m_nLeft, static_cast<int>(block.left));
    range.m_nTop = std::min(range.m_nTop, static_cast<int>(block.top));
    range.m_nRight = std::max(range.m_nRight, static_cast<int>(block.right));
    range.m_nBottom = std::max(range.m_nBottom, static_cast<int>(block.bottom));
}

// A null item or one outside any merged block leaves the range as it was, so callers pass the
// focused or clicked item without checking it.
void SelUniteItemBlock(CLxGridRange& range, const CLxGridItem* item)
{
    RECT block;
    if (item != nullptr && item->GetMergedCells(block))
        SelUniteBlock(range, block);
}

} // namespace

// ---- Queries ----

BOOL CLxGridCtrl::RangeContains(const CLxGridRange& range, const CLxGridItemID& id) const
{
    // The no-cell id and the select-all id belong to no range, even when every cell is selected.
    // Rows are compared directly, so the range must have its top at or above its bottom.
    if (id.IsNoCell() || id == selAllId || id.m_nRow < range.m_nTop || id.m_nRow > range.m_nBottom)
        return FALSE;
    // A row id counts as contained only if the first and the last visible column both lie between
    // the range's sides. With visible columns 0 to 3, a range over columns 1 to 3 does not contain
    // the row.
    if (id.IsRow()) {
        const int first = m_Columns.GetFirstVisibleColumn();
        const int last = m_Columns.GetLastVisibleColumn();
        const int lo = std::min(range.m_nLeft, range.m_nRight), hi = std::max(range.m_nLeft, range.m_nRight);
        return first >= lo && first <= hi && last >= lo && last <= hi;
    }
    // Single cells are judged by where the columns are shown, not by index. With the columns shown
    // in the order 2, 0, 1, a range from column 2 to column 0 covers positions 0 and 1, so column
    // 0 is inside and column 1, at position 2, is not.
    const int left = m_Columns.GetColumnPosition(range.m_nLeft);
    const int right = m_Columns.GetColumnPosition(range.m_nRight);
    if (id.m_nColumn >= GetColumnCount())
        return FALSE;
    const int position = m_Columns.GetColumnPosition(id.m_nColumn);
    // A column without a position is never inside, and a range whose end column has none contains
    // no single cell.
    if (position < 0 || left < 0 || right < 0)
        return FALSE;
    return position >= std::min(left, right) && position <= std::max(left, right);
}

BOOL CLxGridCtrl::IsItemSelected(const CLxGridItemID& id) const
{
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        if (RangeContains(*m_lstSel.GetNext(pos), id))
            return TRUE;
    return FALSE;
}

// With wholeRowOnly a single range has to reach exactly from the first to the last visible column;
// two ranges that cover half of the row each do not add up. Without it, one selected cell in the
// row is enough.
BOOL CLxGridCtrl::IsRowSelected(int row, BOOL wholeRowOnly) const
{
    const int first = m_Columns.GetFirstVisibleColumn();
    const int last = m_Columns.GetLastVisibleColumn();
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CLxGridRange* range = m_lstSel.GetNext(pos);
        if (row < range->m_nTop || row > range->m_nBottom)
            continue;
        if (!wholeRowOnly || (range->m_nLeft == first && range->m_nRight == last))
            return TRUE;
    }
    return FALSE;
}

// With wholeColumnOnly one range must run from row 0 to the last row; several ranges that cover
// the column together do not count. An index outside the columns gives FALSE before any position
// is looked up.
BOOL CLxGridCtrl::IsColumnSelected(int column, BOOL wholeColumnOnly) const
{
    if (column < 0 || column >= GetColumnCount())
        return FALSE;
    const int position = m_Columns.GetColumnPosition(column);
    // A virtual grid has its row count in m_nVirtualRows; other grids count their display
    // positions.
    const int lastRow = (m_bVirtualMode ? m_nVirtualRows : GetPositionCount()) - 1;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CLxGridRange* range = m_lstSel.GetNext(pos);
        const int left = m_Columns.GetColumnPosition(range->m_nLeft);
        const int right = m_Columns.GetColumnPosition(range->m_nRight);
        if (position < 0 || left < 0 || right < 0 || position < std::min(left, right) ||
            position > std::max(left, right))
            continue;
        if (!wholeColumnOnly || (range->m_nTop == 0 && range->m_nBottom == lastRow))
            return TRUE;
    }
    return FALSE;
}

// Only one range that covers everything counts, so a selection pieced together from several ranges
// gives FALSE even if no cell is left out.
BOOL CLxGridCtrl::IsAllSelected() const
{
    const int lastRow = (m_bVirtualMode ? m_nVirtualRows : GetPositionCount()) - 1;
    const int first = m_Columns.GetFirstVisibleColumn();
    const int last = m_Columns.GetLastVisibleColumn();
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CLxGridRange* range = m_lstSel.GetNext(pos);
        if (range->m_nTop == 0 && range->m_nBottom == lastRow && range->m_nLeft == first && range->m_nRight == last)
            return TRUE;
    }
    return FALSE;
}

// ---- Plain selection requests ----

BOOL CLxGridCtrl::SelectRow(int row, BOOL redraw)
{
    // The SELECT bit is one of the acting bits in SetCurSel, so selecting the row that was
    // selected last is carried out again and not skipped as unchanged.
    SetCurSel(CLxGridItemID(row, -1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, redraw);
    return TRUE;
}

BOOL CLxGridCtrl::SelectColumn(int column, BOOL redraw)
{
    SetCurSel(CLxGridItemID(-1, column), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, redraw);
    return TRUE;
}

BOOL CLxGridCtrl::SelectAll(BOOL redraw)
{
    // SetCurSel is told not to redraw because the whole window is repainted once just below; the
    // ALL bit alone picks the branch, so the id can stay empty.
    SetCurSel(CLxGridItemID(), DIRU_GRID_SEL_ALL, FALSE);
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CLxGridCtrl::SetCurSelRow(CLxGridRow* row, BOOL redraw)
{
    // Mode 0 with an empty id is the request that clears the selection.
    if (row == nullptr)
        SetCurSel(CLxGridItemID(), 0, redraw);
    else
        SetCurSel(CLxGridItemID(row->GetRowId(), -1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT | DIRU_GRID_SEL_ROWS,
                  redraw);
}

// ---- The range routine ----

void CLxGridCtrl::SelectRange(const CLxGridRange& range, BOOL select, BOOL redraw)
{
    // Marks or unmarks the cells and rows of one range and reports it before and after. It neither
    // adds the range to m_lstSel nor removes it; that is up to the callers.
    OnSelRangeChanging(range, select);
    const BOOL drawn = redraw && GetSafeHwnd() != nullptr;
    // A range with a negative side marks nothing, yet both notifications still go out.
    if (range.m_nLeft >= 0 && range.m_nTop >= 0 && range.m_nRight >= 0 && range.m_nBottom >= 0) {
        // If either end column has no position, from is -1 and the column list stays empty: no
        // cell is marked, but the rows still are.
        const int a = m_Columns.GetColumnPosition(range.m_nLeft);
        const int b = m_Columns.GetColumnPosition(range.m_nRight);
        const int from = std::min(a, b), to = std::max(a, b);
        // The columns of the range, by index; positions are looked up once, not once per row.
        std::vector<int> columns;
        for (int position = from; from >= 0 && position <= to; ++position)
            columns.push_back(m_Columns.GetColumnAtPosition(position));
        CRect client;
        if (drawn)
            GetClientRect(client);
        for (int r = range.m_nTop; r <= range.m_nBottom; ++r) {
            // Virtual rows not yet made take the selection when the cache makes them.
            CLxGridRow* row = m_bVirtualMode ? PeekCachedVirtualRow(r) : GetRowAtPosition(r);
            if (row == nullptr)
                continue;
            for (int column : columns)
                if (CLxGridItem* item = row->GetItem(column))
                    // The mark is the grid itself: an item never keeps a pointer to a range that is freed later.
                    item->SetSelectedRange(select ? static_cast<void*>(this) : nullptr);
            // A row is marked even if the range covers only one of its cells. Unmarking ignores
            // other ranges over the same row or cells, which is why FinishSelChange marks all
            // remaining ranges again.
            row->SetSelected(select && row->CanBeSelected());
            if (!drawn)
                continue;
            // One rectangle a row in view covers its cells, their buttons and its row header cell.
            SyncRowPosition(row);
            // The rectangle is read only after SyncRowPosition. Rows outside the client area are
            // skipped here, after their marks have been set.
            CRect rect = row->GetRect();
            if (rect.IsRectEmpty() || rect.top > client.bottom || rect.bottom < client.top)
                continue;
            rect.InflateRect(1, 1);
            rect.left = client.left;
            InvalidateRect(rect);
        }
    }
    OnSelRangeChanged(range, select);
}

void CLxGridCtrl::DeselectAllRanges(BOOL redraw)
{
    // Each range leaves the list before it is unmarked, so an owner that queries the selection
    // from the notification no longer finds it. It is freed last because SelectRange works on a
    // reference to it.
    while (!m_lstSel.IsEmpty()) {
        CLxGridRange* range = m_lstSel.RemoveHead();
        SelectRange(*range, FALSE, redraw);
        delete range;
    }
}

// Tells the owner (WM_NOTIFY with that code) that a range is being or was selected or deselected.
void CLxGridCtrl::NotifySelRange(UINT code, const CLxGridRange& range, BOOL select)
{
    // Without a window or an owner window the change goes unreported. SendMessage returns only
    // when the owner has handled the message, so the structure can live on the stack.
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    DIRU_GRID_SELRANGE_NOTIFY info = {};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = code;
    info.nTop = range.m_nTop;
    info.nLeft = range.m_nLeft;
    info.nBottom = range.m_nBottom;
    info.nRight = range.m_nRight;
    info.bSelected = select;
    owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

BOOL CLxGridCtrl::OnSelRangeChanging(const CLxGridRange& range, BOOL select)
{
    NotifySelRange(selRangeChangingCode, range, select);
    return TRUE;
}

// Both headers are invalidated here even when the caller of SelectRange asked for no redraw.
void CLxGridCtrl::OnSelRangeChanged(const CLxGridRange& range, BOOL select)
{
    if (GetSafeHwnd() == nullptr)
        return;
    NotifySelRange(selRangeChangedCode, range, select);
    InvalidateRect(m_rectHeader);
    InvalidateRect(m_rectRowHeader);
}

// ---- Building ranges ----

CLxGridRange CLxGridCtrl::MakeSelRange(const CLxGridItemID& id, DWORD mode, CLxGridItem* mergedWith) const
{
    // Spreads an id over full rows or columns where the id or the mode asks for it. With columns 0
    // to 4 and 10 rows, the row id (3, -1) gives left 0, top 3, right 4, bottom 3, and the column
    // id (-1, 2) gives left 2, top 0, right 2, bottom 9.
    const int firstCol = m_Columns.GetFirstVisibleColumn();
    const int lastCol = m_Columns.GetLastVisibleColumn();
    const int lastRow = (m_bVirtualMode ? m_nVirtualRows : GetPositionCount()) - 1;
    const BOOL spanColumns = (mode & DIRU_GRID_SEL_ROWS) != 0 || id.IsRow() || m_bWholeRowSel;
    const BOOL spanRows = (mode & DIRU_GRID_SEL_COLUMNS) != 0 || id.IsColumn();
    CLxGridRange range(spanColumns ? firstCol : id.m_nColumn, spanRows ? 0 : id.m_nRow,
                       spanColumns ? lastCol : id.m_nColumn, spanRows ? lastRow : id.m_nRow);
    SelUniteItemBlock(range, mergedWith);
    return range;
}

// Makes the id both the active and the last cell and adds its range. Other ranges stay; a caller
// that wants a fresh selection deselects them first, as SetCurSel does for the NEW bit.
void CLxGridCtrl::NewSelRange(const CLxGridItemID& id, DWORD mode)
{
    m_idActive = m_idLastSel = id;
    // A new range covers whole every merged range it cuts, as an extended one does.
    CLxGridRange range = MakeSelRange(id, mode, m_pClickedItem);
    ExtendRangeToMergedCells(range);
    // The comparison comes after widening to merged cells, so clicking two cells of one merged
    // block does not put the same range in the list twice.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        if (*m_lstSel.GetNext(pos) == range)
            return;
    AddSelectedRange(range);
}

// Rebuilds the last range between the active id and the new one; it does not grow the old bounds,
// so a drag can shrink it again. From the active cell (2, 1), dragging to (5, 3) gives rows 2 to 5
// and columns 1 to 3, and going back to (3, 1) gives rows 2 to 3 in column 1.
void CLxGridCtrl::ExtendSelRange(const CLxGridItemID& id, DWORD mode, BOOL redraw)
{
    // The cached row is only peeked at: a fetch could drop the clicked item's row from the cache.
    CLxGridItem* const focusedItem = m_bVirtualMode ? VirtualSelItem(m_idActive, FALSE) : m_pFocusedItem;
    const int firstCol = m_Columns.GetFirstVisibleColumn();
    const int lastCol = m_Columns.GetLastVisibleColumn();
    const int lastRow = (m_bVirtualMode ? m_nVirtualRows : GetPositionCount()) - 1;
    // Without an active cell the id becomes its own starting point. After a select-all, the
    // extension starts at row 0 in the first visible column, as -2 cannot serve as an edge.
    if (m_idActive.IsNoCell())
        m_idActive = id;
    if (m_idActive == selAllId)
        m_idActive = CLxGridItemID(0, firstCol);
    m_idLastSel = id;
    // The code below reshapes the list's tail, so an empty list gets a range first.
    if (m_lstSel.IsEmpty())
        AddSelectedRange(MakeSelRange(m_idActive, mode, focusedItem));
    CLxGridRange* range = m_lstSel.GetTail();
    // The old bounds are unmarked before they change; otherwise cells that drop out of the range
    // would keep their mark. FinishSelChange sets the marks for the new bounds.
    SelectRange(*range, FALSE, redraw);
    // A row or column id at either end forces the full span. Its -1 would otherwise end up as an
    // edge of the range.
    const BOOL spanColumns = (mode & DIRU_GRID_SEL_ROWS) != 0 || m_idActive.IsRow() || id.IsRow() || m_bWholeRowSel;
    const BOOL spanRows = (mode & DIRU_GRID_SEL_COLUMNS) != 0 || m_idActive.IsColumn() || id.IsColumn();
    if (spanColumns) {
        range->m_nLeft = firstCol;
        range->m_nRight = lastCol;
    } else {
        range->m_nLeft = std::min(m_idActive.m_nColumn, id.m_nColumn);
        range->m_nRight = std::max(m_idActive.m_nColumn, id.m_nColumn);
    }
    range->m_nTop = spanRows ? 0 : std::min(m_idActive.m_nRow, id.m_nRow);
    range->m_nBottom = spanRows ? lastRow : std::max(m_idActive.m_nRow, id.m_nRow);
    SelUniteItemBlock(*range, focusedItem);
    SelUniteItemBlock(*range, m_pClickedItem);
    ExtendRangeToMergedCells(*range);
}

// Takes a cell, or a whole row, out of each range that covers it by replacing the range with the
// pieces around the gap. The active and the last id stay as they are.
void CLxGridCtrl::CutFromSelection(const CLxGridItemID& id, DWORD mode)
{
    const int firstCol = m_Columns.GetFirstVisibleColumn();
    const int lastCol = m_Columns.GetLastVisibleColumn();
    const int lastRow = (m_bVirtualMode ? m_nVirtualRows : GetPositionCount()) - 1;
    const BOOL rowWise = id.IsRow() || (mode & DIRU_GRID_SEL_ROWS) != 0 || m_bWholeRowSel;
    const int row = id.m_nRow, column = id.m_nColumn;
    // The hits are gathered first because the second loop inserts and removes list elements. The
    // new pieces never contain the cut cell, so they need no second look.
    CList<POSITION, POSITION> hits;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        const CLxGridRange* range = m_lstSel.GetNext(pos);
        if (row >= range->m_nTop && row <= range->m_nBottom &&
            (rowWise || (range->m_nLeft <= column && column <= range->m_nRight)))
            hits.AddTail(here);
    }
    // The pieces left around the cut cell may overlap at their corners; only their union counts.
    while (!hits.IsEmpty()) {
        const POSITION here = hits.RemoveHead();
        CLxGridRange* range = m_lstSel.GetAt(here);
        // Unmarks the whole old range, the parts that stay selected included; FinishSelChange
        // marks the pieces later.
        SelectRange(*range, FALSE, TRUE);
        const CLxGridRange r = *range;
        POSITION at = here;
        auto piece = [&](int left, int top, int right, int bottom) {
            at = m_lstSel.InsertAfter(at, new CLxGridRange(left, top, right, bottom));
        };
        // Cutting row 3, column 3 out of rows 1 to 5, columns 1 to 5 leaves rows 1 to 2 and rows 4
        // to 5 at full width, and columns 1 to 2 and columns 4 to 5 at full height. A row-wise cut
        // leaves only the pieces above and below.
        if (r.m_nTop < row && row > 0)
            piece(r.m_nLeft, r.m_nTop, r.m_nRight, row - 1);
        if (!rowWise && r.m_nLeft < column && firstCol < column)
            piece(r.m_nLeft, r.m_nTop, column - 1, r.m_nBottom);
        if (!rowWise && column < r.m_nRight && column < lastCol)
            piece(column + 1, r.m_nTop, r.m_nRight, r.m_nBottom);
        if (row < r.m_nBottom && row < lastRow)
            piece(r.m_nLeft, row + 1, r.m_nRight, r.m_nBottom);
        // The old element goes last, as the pieces are inserted after its position.
        m_lstSel.RemoveAt(here);
        delete range;
    }
}

// ---- Focused row and item ----

CLxGridItem* CLxGridCtrl::GetCurSelItem() const
{
    // For a cell in a merged block the block's main item is returned, not the covered one. In
    // virtual mode the result is null while the focused row is not cached.
    CLxGridItem* item = m_pFocusedItem;
    if (m_bVirtualMode) {
        const CLxGridRow* row = GetCurSelRow();
        item = row != nullptr ? row->GetItem(m_idActive.m_nColumn) : nullptr;
    }
    return item != nullptr && item->GetMergedRange() != nullptr ? item->GetMergedMainItem() : item;
}

CLxGridRow* CLxGridCtrl::GetCurSelRow() const
{
    // In virtual mode the row is read from the cache without fetching: painting asks for it once per row, and a
    // fetch there could evict the page being painted. A focused row outside the cache is on no screen.
    if (m_bVirtualMode)
        return m_idActive.m_nRow >= 0 ? const_cast<CLxGridCtrl*>(this)->PeekCachedVirtualRow(m_idActive.m_nRow)
                                      : nullptr;
    if (m_pFocusedItem != nullptr && m_pFocusedItem->GetMergedRange() != nullptr) {
        if (CLxGridItem* main = m_pFocusedItem->GetMergedMainItem())
            return main->GetParentRow();
    }
    return m_pFocusedRow;
}

// ---- SetCurSel ----

CLxGridItem* CLxGridCtrl::VirtualSelItem(const CLxGridItemID& id, BOOL fetch)
{
    // Select-all stands for the cell (0, 0), or for no item when whole rows are selected. With
    // fetch FALSE the cache is only peeked at, and a row that is not there gives null.
    CLxGridItemID cell = id;
    if (id == selAllId) {
        if (m_bWholeRowSel)
            return nullptr;
        cell = CLxGridItemID(0, 0);
    }
    if (cell.m_nRow < 0)
        return nullptr;
    CLxGridRow* row = fetch ? GetCachedVirtualRow(cell.m_nRow) : PeekCachedVirtualRow(cell.m_nRow);
    return row != nullptr ? row->GetItem(cell.m_nColumn) : nullptr;
}

void CLxGridCtrl::ResolveSelPointers()
{
    if (m_bVirtualMode) {
        m_pFocusedRow = m_pLastSelRow = nullptr;
        m_pFocusedItem = m_pLastSelItem = nullptr;
        return;
    }
    const BOOL wholeRow = m_bWholeRowSel;
    // For select-all the two extra arguments name the cell to use: the active id resolves to row
    // 0, column 0, and the last id to the last row and column. With whole-row selection just the
    // row is set and the item stays null.
    auto resolve = [&](const CLxGridItemID& id, CLxGridRow*& row, CLxGridItem*& item, int allRow, int allColumn) {
        if (id == selAllId) {
            row = GetRow(allRow);
            item = row != nullptr && !wholeRow ? row->GetItem(allColumn) : nullptr;
            return;
        }
        row = id.m_nRow >= 0 ? GetRow(id.m_nRow) : nullptr;
        item = row != nullptr ? row->GetItem(id.m_nColumn) : nullptr;
    };
    resolve(m_idActive, m_pFocusedRow, m_pFocusedItem, 0, 0);
    resolve(m_idLastSel, m_pLastSelRow, m_pLastSelItem, GetRowCount(TRUE) - 1, GetColumnCount() - 1);
}

BOOL CLxGridCtrl::SetCurSel(CLxGridItemID id, DWORD mode, BOOL redraw)
{
    // An id with -2 on one side only is not select-all; that side becomes 0, so (-2, 3) is treated
    // as (0, 3).
    if ((id.m_nRow == -2) != (id.m_nColumn == -2)) {
        if (id.m_nRow == -2)
            id.m_nRow = 0;
        else
            id.m_nColumn = 0;
    }
    // The old row and active id are kept now because the branches below overwrite the id and
    // ResolveSelPointers the pointers; FinishSelChange needs both states.
    CLxGridRow* const oldRow = m_pFocusedRow;
    const CLxGridItemID oldActive = m_idActive;
    const DWORD acting = DIRU_GRID_SEL_ALL | DIRU_GRID_SEL_ROWS | DIRU_GRID_SEL_COLUMNS | DIRU_GRID_SEL_SELECT |
                         DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_TOGGLE;
    // Repeating the last id without an acting bit changes nothing and returns FALSE early. Mode 0
    // is let through, since it has to clear the selection.
    if (id == m_idLastSel && mode != 0 && (mode & acting) == 0)
        return FALSE;
    // An open in-place edit is ended before the selection moves away from its row.
    const CLxGridRow* edited = EditFocusedRow();
    if (edited != nullptr && edited->m_bInPlaceEdit) {
        SetEndEditReason(0x20002);
        EndEditItem(FALSE);
    }
    const int firstCol = m_Columns.GetFirstVisibleColumn();
    const int lastCol = m_Columns.GetLastVisibleColumn();
    const int lastRow = (m_bVirtualMode ? m_nVirtualRows : GetPositionCount()) - 1;
    // With no visible column or no row there is nothing to select, so a request for an ordinary id
    // falls through to the clearing branch.
    if (lastCol < 0 || lastRow < 0)
        mode = 0;
    OnCurSelChanging(id, mode);
    const CRect oldBounds = m_rectSelBounds;
    if ((mode & DIRU_GRID_SEL_ALL) != 0 || id == selAllId) {
        // An active cell that exists survives select-all, so a later extension still starts from
        // it.
        if (m_idActive.IsNoCell())
            m_idActive = selAllId;
        m_idLastSel = selAllId;
        ClearSelectedRanges();
        AddSelectedRange(CLxGridRange(firstCol, 0, lastCol, lastRow));
    } else if (mode == 0 || id.IsNoCell() || lastCol < 0 || lastRow < 0) {
        m_idActive = m_idLastSel = CLxGridItemID();
        DeselectAllRanges(redraw);
    } else if ((mode & DIRU_GRID_SEL_FOCUS) != 0) {
        // Moves the active cell within the selection and leaves the ranges alone; an id that is
        // not selected is ignored.
        if (IsItemSelected(id))
            m_idActive = id;
    } else if ((mode & (DIRU_GRID_SEL_SELECT | DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_TOGGLE)) != 0) {
        // The toggle bit cuts only what is already selected. Otherwise the remaining bits decide,
        // in the order NEW, EXTEND, ADD, so a Ctrl-click on an unselected cell adds it.
        if ((mode & DIRU_GRID_SEL_TOGGLE) != 0 && IsItemSelected(id)) {
            CutFromSelection(id, mode);
        } else if ((mode & DIRU_GRID_SEL_NEW) != 0) {
            DeselectAllRanges(redraw);
            NewSelRange(id, mode);
        } else if ((mode & DIRU_GRID_SEL_EXTEND) != 0) {
            ExtendSelRange(id, mode, redraw);
        } else if ((mode & DIRU_GRID_SEL_ADD) != 0) {
            NewSelRange(id, mode);
        } else {
            return FALSE;
        }
    } else if ((mode & DIRU_GRID_SEL_DRAG) != 0) {
        ExtendSelRange(id, mode, redraw);
    } else {
        return FALSE;
    }
    if (m_bWholeRowSel && !m_lstSel.IsEmpty()) {
        m_lstSel.GetHead()->m_nLeft = firstCol;
        m_lstSel.GetHead()->m_nRight = lastCol;
    }
    // Has to be read before ResolveSelPointers replaces the pointer.
    CLxGridItem* const oldItem = m_pFocusedItem;
    ResolveSelPointers();
    FinishSelChange(oldRow, oldItem, oldActive, oldBounds, redraw);
    return TRUE;
}

void CLxGridCtrl::FinishSelChange(CLxGridRow* oldRow, CLxGridItem* oldItem, const CLxGridItemID& oldActive,
                                  const CRect& oldBounds, BOOL redraw)
{
    const BOOL window = GetSafeHwnd() != nullptr;
    const BOOL drawn = redraw && window;
    if (drawn && oldRow != nullptr && oldRow != m_pFocusedRow && !oldRow->IsSelected())
        InvalidateRect(oldRow->GetRect());
    // The old and the new bounds are both invalidated, so cells that left the selection are
    // repainted as well as those that joined it.
    m_rectSelBounds = GetSelectionBounds();
    if (drawn) {
        InvalidateRect(oldBounds);
        InvalidateRect(m_rectSelBounds);
    }
    // With single whole-row selection the rows themselves are told: first the old row that it lost
    // the selection, then the new one that it gained it, each with the other row as argument.
    if (m_bWholeRowSel && m_bSingleSel) {
        OnSelChanged(m_pFocusedRow, oldRow);
        if (oldRow != nullptr)
            oldRow->OnSelectionLost(m_pFocusedRow);
        if (m_pFocusedRow != nullptr)
            m_pFocusedRow->OnSelectionGained(oldRow);
        if (drawn && oldRow != nullptr)
            InvalidateRect(oldRow->GetRect());
        if (drawn && m_pFocusedRow != nullptr)
            InvalidateRect(m_pFocusedRow->GetRect());
    }
    // Unmarking one range also clears cells it shared with another, and new or reshaped ranges are
    // not marked yet, so all of them are marked here. The owner is therefore notified about
    // unchanged ranges too.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        SelectRange(*m_lstSel.GetNext(pos), TRUE, redraw);
    // Only the focused item shows its button. A virtual grid keeps no item pointers: both items come from the row
    // cache, the old one (while its row is cached) before the new one's row is fetched, which may drop the old row.
    if (m_bVirtualMode)
        oldItem = VirtualSelItem(oldActive, FALSE);
    CLxGridItem* focusedItem = m_bVirtualMode ? VirtualSelItem(m_idActive, FALSE) : m_pFocusedItem;
    if (oldItem != nullptr && oldItem != focusedItem) {
        // The rectangle is saved before it is emptied, as the place where the button was still has
        // to be repainted.
        const CRect button = oldItem->GetButtonRect();
        oldItem->SetButtonRect(CRect());
        if (window)
            InvalidateRect(button);
    }
    // Fetching is allowed only from here on, because oldItem is not used again and its row may now
    // leave the cache.
    if (m_bVirtualMode)
        focusedItem = VirtualSelItem(m_idActive, TRUE);
    if (focusedItem != nullptr && focusedItem->HasButton()) {
        focusedItem->AdjustButtonRect();
        if (window)
            InvalidateRect(focusedItem->GetButtonRect());
    }
    if (m_bRowHeader && window)
        InvalidateRect(m_rectSelectAll);
    if (drawn && !m_bDeferRepaint)
        UpdateWindow();
    if (!window)
        return;
    CWnd* owner = GetOwner();
    // Sent once ids, marks and bounds are all in their new state, so a handler that queries the
    // selection sees the result.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_GRID_SEL_CHANGED, 0, reinterpret_cast<LPARAM>(this));
    // In virtual mode both pointers are null here, as ResolveSelPointers clears them.
    NotifyAccessibleFocus(m_pFocusedRow, m_pFocusedItem);
}
