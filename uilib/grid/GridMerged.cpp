// CLxGridCtrl: merged cell ranges: making them, finding them in a range, their rectangles and their drawing.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <vector>

namespace {

// Copies the stored left, top, right and bottom into a grid range. The pointer is dereferenced
// without a test, so callers check for null first.
CLxGridRange MergedCellsOf(const CLxMergedCells* merged)
{
    return CLxGridRange(merged->m_range.left, merged->m_range.top, merged->m_range.right, merged->m_range.bottom);
}

// The merged range's flags: an item of it was positioned in this pass, and one was drawn in this paint.
BOOL& MergedSeen(CLxMergedCells* merged)
{
    return merged->m_bMainSecond;
}

// A reference is returned so that the same call can test the flag and change it.
// RegisterMergedItem raises it, and DrawMergedItems lowers it when it takes up the range.
BOOL& MergedPendingDraw(CLxMergedCells* merged)
{
    return merged->m_bMainSet;
}

} // namespace

// ---- Making and removing merged ranges ----

BOOL CLxGridCtrl::MergeRange(const CLxGridRange& source, BOOL redraw)
{
    CLxGridRange range = source;
    range.Normalize();
    // The bottom row has no check here: a position without a row yields a null item in the loop
    // below and is refused there. A single cell is refused because there is nothing to join.
    if (range.m_nLeft < 0 || range.m_nTop < 0 || range.m_nRight >= GetColumnCount() ||
        (range.m_nLeft == range.m_nRight && range.m_nTop == range.m_nBottom))
        return FALSE;
    // Items are gathered first and linked only after the whole block has passed, so a refusal
    // halfway leaves no cell changed.
    std::vector<CLxGridItem*> items;
    for (int r = range.m_nTop; r <= range.m_nBottom; ++r) {
        CLxGridRow* row = GetRowAtPosition(r);
        for (int c = range.m_nLeft; c <= range.m_nRight; ++c) {
            CLxGridItem* item = row != nullptr ? row->GetItem(c) : nullptr;
            // Every cell must exist and none may already belong to a merged range.
            if (item == nullptr || item->GetMergedRange() != nullptr)
                return FALSE;
            items.push_back(item);
        }
    }
    CLxMergedCells* merged = new CLxMergedCells;
    merged->m_range = {range.m_nLeft, range.m_nTop, range.m_nRight, range.m_nBottom};
    // One object goes to all the cells, so flags, main cell and rectangle set through one cell are
    // seen through the others.
    for (CLxGridItem* item : items)
        item->SetMergedRange(merged);
    RelayoutAll(redraw);
    return TRUE;
}

BOOL CLxGridCtrl::UnmergeRange(const CLxGridRange& source, BOOL redraw)
{
    CLxGridRange range = source;
    // Growing the range first keeps a partly covered merged range from losing only some of its
    // cells. The extension returns FALSE when nothing had to grow, which also happens when the
    // range already encloses its merged cells exactly, so the count decides that case.
    if (!ExtendRangeToMergedCells(range) && CollectMergedRangesCount(range) == 0)
        return FALSE;
    for (int r = range.m_nTop; r <= range.m_nBottom; ++r) {
        CLxGridRow* row = GetRowAtPosition(r);
        for (int c = range.m_nLeft; row != nullptr && c <= range.m_nRight; ++c) {
            if (CLxGridItem* item = row->GetItem(c))
                item->SetMergedRange(nullptr);
        }
    }
    // Both queues hold item pointers registered under the old layout; they are emptied before the
    // new layout runs.
    m_lstMergedItems.RemoveAll();
    m_lstMergedItemsPainted.RemoveAll();
    RelayoutAll(redraw);
    return TRUE;
}

// ---- Merged ranges inside a range ----

int CLxGridCtrl::CollectMergedRanges(const CLxGridRange& source, CList<CLxGridRange, const CLxGridRange&>& ranges)
{
    CLxGridRange range = source;
    range.Normalize();
    if (m_bVirtualMode)
        return static_cast<int>(ranges.GetCount());
    std::vector<int> columns;
    // The callback has no captures, so the vector it fills travels through the untyped context
    // argument.
    WalkRangeColumns(
        range,
        [](int column, const CLxGridRange&, void* list) { static_cast<std::vector<int>*>(list)->push_back(column); },
        &columns);
    const int count = GetPositionCount();
    for (int index = std::max(range.m_nTop, 0); index <= range.m_nBottom && index < count; ++index) {
        CLxGridRow* row = GetRowAtPosition(index);
        for (int column : columns) {
            CLxGridItem* item = row != nullptr ? row->GetItem(column) : nullptr;
            const CLxMergedCells* merged = item != nullptr ? item->GetMergedRange() : nullptr;
            if (merged == nullptr)
                continue;
            const CLxGridRange cells = MergedCellsOf(merged);
            // Each cell of a merged range reports the same range, so a block of 2 by 3 cells is
            // met up to six times but listed once.
            if (ranges.Find(cells) == nullptr)
                ranges.AddTail(cells);
        }
    }
    return static_cast<int>(ranges.GetCount());
}

int CLxGridCtrl::CollectMergedRangesCount(const CLxGridRange& range)
{
    CList<CLxGridRange, const CLxGridRange&> ranges;
    return CollectMergedRanges(range, ranges);
}

// Grows the range until no merged range crosses its edge. For columns 1 to 2 in row 1 and a merged
// block of columns 2 to 4, rows 1 to 3, the result is columns 1 to 4, rows 1 to 3. Returns TRUE
// only if something grew; otherwise the argument stays as passed, even when not normalized.
BOOL CLxGridCtrl::ExtendRangeToMergedCells(CLxGridRange& range)
{
    if (range.m_nLeft < 0 || range.m_nTop < 0 || range.m_nRight < 0 || range.m_nBottom < 0)
        return FALSE;
    std::vector<CLxGridRange> work = {range};
    CList<CLxGridRange, const CLxGridRange&> found;
    CLxGridRange unite = range;
    unite.Normalize();
    while (!work.empty()) {
        CLxGridRange head = work.back();
        work.pop_back();
        head.Normalize();
        // Entries from this index on are new. Earlier ones have already widened the union, and
        // since a range is listed only once the search comes to an end.
        const int before = static_cast<int>(found.GetCount());
        CollectMergedRanges(head, found);
        unite = CLxGridRange(std::min(unite.m_nLeft, head.m_nLeft), std::min(unite.m_nTop, head.m_nTop),
                             std::max(unite.m_nRight, head.m_nRight), std::max(unite.m_nBottom, head.m_nBottom));
        POSITION pos = found.FindIndex(before);
        while (pos != nullptr) {
            const CLxGridRange merged = found.GetNext(pos);
            // Strips of the merged range outside the union still have to be searched.
            if (merged.m_nLeft < unite.m_nLeft) {
                // Each strip is cut from the union as widened so far, so corners are covered too.
                // In the example above, the right strip is columns 3 to 4 of row 1, and the bottom
                // strip is then columns 1 to 4 of rows 2 to 3.
                work.emplace_back(merged.m_nLeft, unite.m_nTop, unite.m_nLeft - 1, unite.m_nBottom);
                unite.m_nLeft = merged.m_nLeft;
            }
            if (merged.m_nRight > unite.m_nRight) {
                work.emplace_back(unite.m_nRight + 1, unite.m_nTop, merged.m_nRight, unite.m_nBottom);
                unite.m_nRight = merged.m_nRight;
            }
            if (merged.m_nTop < unite.m_nTop) {
                work.emplace_back(unite.m_nLeft, merged.m_nTop, unite.m_nRight, unite.m_nTop - 1);
                unite.m_nTop = merged.m_nTop;
            }
            if (merged.m_nBottom > unite.m_nBottom) {
                work.emplace_back(unite.m_nLeft, unite.m_nBottom + 1, unite.m_nRight, merged.m_nBottom);
                unite.m_nBottom = merged.m_nBottom;
            }
        }
    }
    CLxGridRange normal = range;
    normal.Normalize();
    if (unite == normal)
        return FALSE;
    range = unite;
    return TRUE;
}

// A given item is used directly, except in virtual mode, where it is always looked up again by row
// and column. The result points to the caller's own out, which is written only when a merged range
// is found.
CLxGridRange* CLxGridCtrl::GetMergedCellsAt(int row, int column, CLxGridItem* item, CLxGridRange& out)
{
    if (m_bVirtualMode || item == nullptr) {
        CLxGridRow* gridRow = GetRowAtPosition(row);
        item = gridRow != nullptr ? gridRow->GetItem(column) : nullptr;
    }
    const CLxMergedCells* merged = item != nullptr ? item->GetMergedRange() : nullptr;
    if (merged == nullptr)
        return nullptr;
    out = MergedCellsOf(merged);
    return &out;
}

// ---- Rectangles ----

void CLxGridCtrl::RegisterMergedItem(const CRect& rect, CLxGridItem* item, const CRect& previous)
{
    const CRect& area = m_bPrinting ? m_rectPrintPage : m_rectList;
    CLxMergedCells* merged = item->GetMergedRange();
    if (merged == nullptr || rect.top >= area.bottom || rect.bottom < area.top || rect.IsRectEmpty())
        return;
    CLxGridItemID id;
    item->GetGridItemID(id);
    if (id.IsNull())
        return;
    // The first visible cell of the range drawn in this pass becomes its main cell; the range's own
    // MarkMainVisible is not used here because its flags mean seen and pending draw to the painter.
    if (!MergedSeen(merged)) {
        merged->m_nMainRow = id.m_nRow;
        merged->m_nMainColumn = id.m_nColumn;
    }
    MergedSeen(merged) = TRUE;
    MergedPendingDraw(merged) = TRUE;
    // Only the main cell is queued, because the whole rectangle is later worked out from that one
    // cell's position.
    if (merged->m_nMainRow == id.m_nRow && merged->m_nMainColumn == id.m_nColumn)
        m_lstMergedItemsPainted.AddTail(MergedLayoutItem{item, previous});
}

void CLxGridCtrl::LayoutMergedRanges()
{
    while (!m_lstMergedItemsPainted.IsEmpty()) {
        const MergedLayoutItem entry = m_lstMergedItemsPainted.RemoveHead();
        CLxGridItem* item = entry.item;
        CLxMergedCells* merged = item->GetMergedRange();
        // Skips entries whose range has since been removed or was already laid out by an earlier
        // entry.
        if (merged == nullptr || !MergedSeen(merged) || merged->m_nMainRow < 0 || merged->m_nMainColumn < 0)
            continue;
        merged->m_rect =
            CalcMergedRect(item->GetRect(), MergedCellsOf(merged), merged->m_nMainRow, merged->m_nMainColumn);
        // Lowering the flag lets the next pass choose a new main cell, for instance after a scroll
        // has moved the old one out of view.
        MergedSeen(merged) = FALSE;
        item->OnArchiveHook(entry.previous);
    }
}

// Extends the rectangle of one cell, at the given row and column, to the whole range. Rows are all
// taken to be as high as that cell: with the cell at row 5 from 100 to 120 and a range of rows 3
// to 7, the result runs from 60 to 160.
CRect CLxGridCtrl::CalcMergedRect(const CRect& first, const CLxGridRange& cells, int row, int column) const
{
    if (first.IsRectEmpty())
        return CRect();
    CRect rect = first;
    const int height = first.Height();
    if (cells.m_nTop < row)
        rect.top -= height * (row - cells.m_nTop);
    if (cells.m_nBottom > row)
        rect.bottom += height * (cells.m_nBottom - row);
    const int treeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.GetFirstVisibleColumn();
    auto width = [this, treeColumn](int c) {
        int w = m_Columns.GetColumnWidth(c);
        if (c == treeColumn)
            w += GetTreeColumnIndent() + GetGroupingIndent();
        // Widths are in screen pixels, so indents are added before scaling: 100 at 96 dpi becomes
        // 625 on a 600 dpi printer.
        if (m_bPrinting && m_pPrinterDC != nullptr)
            w = ::MulDiv(w, m_pPrinterDC->GetDeviceCaps(LOGPIXELSX), LxGridScreenDpi());
        return m_Columns.IsColumnVisible(c) ? w : 0;
    };
    const int count = GetColumnCount();
    for (int c = cells.m_nLeft; c < column && c < count; ++c)
        rect.left -= width(c);
    for (int c = column + 1; c <= cells.m_nRight && c < count; ++c)
        rect.right += width(c);
    return rect;
}

// ---- Drawing ----

void CLxGridCtrl::DrawMergedItems(CDC* pDC)
{
    // Rows placed only once in view, and rows shifted by a scroll, register their merged items with no lay-out
    // pass after them: without this one such a range would be drawn where it was before.
    LayoutMergedRanges();
    const int frozenEdge = m_rectList.left + m_Columns.GetFrozenWidth();
    while (!m_lstMergedItems.IsEmpty()) {
        CLxGridItem* queued = m_lstMergedItems.RemoveHead();
        CLxMergedCells* merged = queued->GetMergedRange();
        // Several queued cells may share a range; the first clears the flag and the rest are
        // skipped here.
        if (merged == nullptr || !MergedPendingDraw(merged))
            continue;
        const CLxGridRange cells = MergedCellsOf(merged);
        CLxGridItem* main = queued;
        CLxGridItemID id;
        queued->GetGridItemID(id);
        // Content comes from the top left cell even when another cell was queued, as happens when
        // the range's first row is scrolled out of view.
        if (id.m_nRow != cells.m_nTop || id.m_nColumn != cells.m_nLeft) {
            CLxGridRow* row = GetRowAtPosition(cells.m_nTop);
            main = row != nullptr ? row->GetItem(cells.m_nLeft) : nullptr;
        }
        MergedPendingDraw(merged) = FALSE;
        if (main == nullptr)
            continue;
        CRect rect = merged->m_rect;
        rect.NormalizeRect();
        if (m_bPrinting) {
            CRect visible;
            if (visible.IntersectRect(rect, m_rectPrintPage)) {
                // A range that runs past the page is cut there: the rows above and below belong to other pages.
                const int saved = pDC->SaveDC();
                pDC->IntersectClipRect(visible);
                main->OnDrawText(pDC, rect);
                main->OnDrawCellFrame(pDC, rect.left, rect.top, rect.right, rect.bottom);
                pDC->RestoreDC(saved);
            }
            continue;
        }
        DrawMergedOnScreen(pDC, main, rect, cells, frozenEdge);
    }
}

void CLxGridCtrl::DrawMergedOnScreen(CDC* pDC, CLxGridItem* main, const CRect& rect, const CLxGridRange& cells,
                                     int frozenEdge)
{
    CRect clip = rect;
    if (m_bGridLines) {
        CRect offsets;
        main->GetBorderOffsets(offsets);
        // Borders may lie outside the cell rectangle, so the clip is widened to keep them from
        // being cut off.
        clip.InflateRect(offsets.left, offsets.top, offsets.right, offsets.bottom);
    }
    clip.IntersectRect(clip, m_rectPaintClip);
    clip.IntersectRect(clip, m_rectList);
    if (m_bFilterBar)
        clip.top = std::max(clip.top, m_rectFilterBar.bottom + 1);
    if (m_Columns.HasFrozenColumns()) {
        // A range that starts in a frozen column keeps its frozen part: no other drawing fills those cells.
        if (rect.right > frozenEdge && cells.m_nLeft >= m_Columns.GetFrozenColumnCount())
            clip.left = std::max(static_cast<int>(clip.left), frozenEdge);
        if (cells.m_nLeft >= m_Columns.GetFrozenColumnCount() && rect.right <= frozenEdge)
            return;
    }
    if (clip.IsRectEmpty())
        return;
    // The row's clip region comes back afterwards (none when there was none).
    CRgn saved;
    // GetClipRgn needs an existing region to fill, hence the empty one, and returns 1 only when
    // the context has a clip region.
    const BOOL hadClip = saved.CreateRectRgn(0, 0, 0, 0) && ::GetClipRgn(pDC->GetSafeHdc(), saved) == 1;
    CRgn region;
    region.CreateRectRgnIndirect(clip);
    // This replaces the current clip instead of narrowing it, since a merged range can reach
    // beyond the row being drawn.
    pDC->SelectClipRgn(&region);
    // The full rectangle is passed, not the clip, so the content keeps its place when only part of
    // the range shows.
    main->OnDrawValue(pDC, rect);
    if (m_bGridLines)
        main->OnDrawBorders(pDC, rect);
    if (!main->GetButtonRect().IsRectEmpty())
        main->OnDrawButton(pDC, main->GetButtonRect());
    ::SelectClipRgn(pDC->GetSafeHdc(), hadClip ? static_cast<HRGN>(saved) : nullptr);
}

// Hands back the grid-wide option as it stands; no row is examined.
int CLxGridCtrl::HasRowPreview() const
{
    return m_bPreviewOption;
}
