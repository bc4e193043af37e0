// CLxGridCtrl: reading the selected ranges, ranges on the screen, disjoint row spans and clearing cells.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <vector>

// Keeps the selection as a list of heap-allocated ranges and works on ranges of cells: their
// bounds on screen, their order in columns and the clearing of their values. The list owns its
// ranges, so they go in as copies and must leave through ClearSelectedRanges. NormalizeSelection
// rebuilds the list so that no two ranges share a row, which callers that act on whole rows rely
// on. ClearRange and CheckRangeReplace share one walk over the cells, the first changing them and
// the second only finding out whether a change is allowed.
void CLxGridCtrl::AddSelectedRange(const CLxGridRange& range)
{
    m_lstSel.AddTail(new CLxGridRange(range));
}

void CLxGridCtrl::ClearSelectedRanges()
{
    while (!m_lstSel.IsEmpty())
        delete m_lstSel.RemoveHead();
}

BOOL CLxGridCtrl::GetSelection(int index, CLxGridRange& range) const
{
    POSITION pos = index >= 0 ? m_lstSel.FindIndex(index) : nullptr;
    if (pos == nullptr)
        return FALSE;
    range = *m_lstSel.GetAt(pos);
    return TRUE;
}

BOOL CLxGridCtrl::IsValidItemID(const CLxGridItemID& id) const
{
    const int rows = m_bVirtualMode ? m_nVirtualRows : GetPositionCount();
    return id.m_nColumn >= 0 && id.m_nColumn < GetColumnCount() && id.m_nRow >= 0 && id.m_nRow < rows;
}

// Turns column indexes into display positions and puts them in order, since moved columns can swap
// the ends: columns 1 and 3 shown at places 4 and 2 give 2 to 4. On FALSE the range is unchanged.
BOOL CLxGridCtrl::RangeToDisplayOrder(CLxGridRange& range) const
{
    const int count = GetColumnCount();
    if (range.m_nLeft < 0 || range.m_nLeft >= count || range.m_nRight < 0 || range.m_nRight >= count)
        return FALSE;
    const int left = m_Columns.GetColumnPosition(range.m_nLeft);
    const int right = m_Columns.GetColumnPosition(range.m_nRight);
    if (left < 0 || right < 0)
        return FALSE;
    range.m_nLeft = std::min(left, right);
    range.m_nRight = std::max(left, right);
    return TRUE;
}

namespace {

void AddNormalized(CRect& bounds, CRect rect)
{
    // UnionRect ignores a rectangle whose sides are reversed, as it counts as empty, so the sides
    // are put in order first.
    rect.NormalizeRect();
    if (!rect.IsRectEmpty())
        bounds.UnionRect(bounds, rect);
}

} // namespace

CRect CLxGridCtrl::GetRangeRect(const CLxGridRange& range, BOOL withRowParts) const
{
    CRect bounds;
    auto* self = const_cast<CLxGridCtrl*>(this);
    // Only the first and last rows and columns are measured; the union of their rectangles spans
    // what lies between. An end row that is not available adds nothing, and with neither the
    // result is empty.
    for (int rowIndex : {range.m_nTop, range.m_nBottom}) {
        // In virtual mode only rows already in the cache count; none is asked for.
        CLxGridRow* row = nullptr;
        if (!m_bVirtualMode)
            row = GetRowAtPosition(rowIndex);
        else if (!self->m_RowCache.Lookup(rowIndex, row))
            row = nullptr;
        if (row == nullptr)
            continue;
        self->SyncRowPosition(row);
        if (withRowParts && row->IsGroup()) {
            AddNormalized(bounds, row->GetRect());
            continue;
        }
        for (int column : {range.m_nLeft, range.m_nRight}) {
            if (const CLxGridItem* item = row->GetItem(column)) {
                AddNormalized(bounds, item->GetRect());
                AddNormalized(bounds, item->GetButtonRect());
            }
        }
        const int tree = GetTreeColumnIndent();
        if (withRowParts && m_bRowMarker && tree >= 1) {
            const CRect& rect = row->GetRect();
            AddNormalized(bounds, CRect(rect.left, rect.top, rect.left + tree + GetRowIndent(row), rect.bottom));
        }
    }
    return bounds;
}

void CLxGridCtrl::InvalidateRange(const CLxGridRange& range)
{
    CRect rect = GetRangeRect(range, TRUE);
    rect.InflateRect(1, 1);
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(rect, TRUE);
}

BOOL CLxGridCtrl::NormalizeSelection()
{
    std::vector<CLxGridRange> kept;
    // Walks from the newest range to the oldest, so a newer range keeps its rows and older ones
    // are cut around it. The list ends up in that newest-first order.
    for (POSITION pos = m_lstSel.GetTailPosition(); pos != nullptr;) {
        const CLxGridRange range = *m_lstSel.GetPrev(pos);
        // The old list is still whole at this point, so a bad range leaves the selection as it
        // was.
        if (range.m_nTop < 0 || range.m_nBottom < range.m_nTop)
            return FALSE;
        std::vector<CLxGridRange> pieces = {range};
        for (const CLxGridRange& keep : kept) {
            std::vector<CLxGridRange> cut;
            for (const CLxGridRange& piece : pieces) {
                if (piece.m_nBottom < keep.m_nTop || piece.m_nTop > keep.m_nBottom) {
                    cut.push_back(piece);
                    continue;
                }
                // What sticks out above and below is kept, whatever the columns: rows 1 to 8 cut
                // by a kept 3 to 5 leave 1 to 2 and 6 to 8. A piece wholly inside disappears.
                if (piece.m_nTop < keep.m_nTop)
                    cut.emplace_back(piece.m_nLeft, piece.m_nTop, piece.m_nRight, keep.m_nTop - 1);
                if (piece.m_nBottom > keep.m_nBottom)
                    cut.emplace_back(piece.m_nLeft, keep.m_nBottom + 1, piece.m_nRight, piece.m_nBottom);
            }
            pieces.swap(cut);
        }
        kept.insert(kept.end(), pieces.begin(), pieces.end());
    }
    ClearSelectedRanges();
    for (const CLxGridRange& range : kept)
        AddSelectedRange(range);
    return TRUE;
}

BOOL CLxGridCtrl::ClearRange(const CLxGridRange& range, BOOL updateWindow, BOOL ask, BOOL* changed)
{
    if (m_bReadOnly)
        return FALSE;
    // Worked out before the walk, because the walk may set *changed and hide that a question was
    // due.
    const BOOL asking = ask && (changed == nullptr || !*changed);
    const BOOL done = WalkRangeForChange(range, TRUE, ask, changed, 0);
    if (asking && updateWindow && GetSafeHwnd() != nullptr)
        UpdateWindow();
    return done;
}

BOOL CLxGridCtrl::CheckRangeReplace(const CLxGridRange& range, BOOL ask, BOOL* changed, int value)
{
    if (m_bReadOnly)
        return FALSE;
    return WalkRangeForChange(range, FALSE, ask, changed, value);
}

BOOL CLxGridCtrl::WalkRangeForChange(const CLxGridRange& range, BOOL clear, BOOL ask, BOOL* changed, int value)
{
    // A range holding merged cells is neither cleared nor replaced.
    if (CollectMergedRangesCount(range) > 0)
        return FALSE;
    // The lambda below captures nothing, so it reaches its state through the data pointer. A TRUE
    // in *changed from an earlier range means the user has agreed already, and askNow stays off.
    struct Walk {
        CLxGridCtrl* grid;
        BOOL clear;
        BOOL askNow;
        int value;
        BOOL asked = FALSE;
        BOOL refused = FALSE;
        BOOL answered = FALSE;
        enum { NotFailed, Failed, Done } state = NotFailed;
    } walk{this, clear, ask && (changed == nullptr || !*changed), value};
    // The shown rows and the visible columns of the range, in display order: cells out of sight stay as they are.
    WalkRangeCells(
        range, nullptr, nullptr, nullptr, nullptr,
        [](CLxGridItem* item, const CLxGridRange&, void* data) {
            Walk& w = *static_cast<Walk*>(data);
            if (!item->IsEnabled() || !item->IsAllowEdit()) {
                w.state = Walk::Failed;
                return;
            }
            // The question comes at most once per walk, at the first cell that holds a value;
            // empty cells do not raise it. The value argument only selects which question is put.
            if (item->GetValue().vt != VT_EMPTY && w.askNow && !w.asked) {
                w.asked = TRUE;
                w.refused = !(w.value != 0 ? w.grid->ConfirmReplaceItems(item) : w.grid->ConfirmClearItems(item));
                w.answered = !w.refused;
            }
            // A failure or a refusal holds for the rest of the walk, but cells cleared before it
            // stay cleared.
            if (w.refused || w.state == Walk::Failed) {
                w.state = Walk::Failed;
                return;
            }
            w.state = Walk::Done;
            if (!w.clear)
                return;
            if (CLxGridRow* row = item->GetParentRow())
                w.grid->SyncRowPosition(row);
            if (w.grid->GetSafeHwnd() != nullptr)
                w.grid->InvalidateRect(item->GetRect());
            if (!item->ResetEditSettings(FALSE))
                w.state = Walk::Failed;
        },
        &walk);
    if (changed != nullptr && walk.answered)
        *changed = TRUE;
    // A walk that met no cell stays at NotFailed and also returns FALSE.
    return walk.state == Walk::Done;
}
