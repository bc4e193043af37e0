// CLxDockBarRow: a bar dragged along its row, and the bars fitted to a new dock-bar length.
#include "framework/Pch.h"
#include "uilib/docking/DockBarRow.h"

#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Gives screen coordinates, the space in which rows, windows and moved rectangles are compared
// throughout the fitting code.
CRect FitWindowRect(const CWnd* window)
{
    CRect rect;
    window->GetWindowRect(rect);
    return rect;
}

} // namespace

// Moves the bar by at most the room the row can give. The neighbours are pushed or swapped first,
// while the bar's window still stands at its old place, because the swap test compares against
// that place; only then does the bar move, and ArrangeBars settles the row. A step of zero counts
// as forward.
void CLxDockBarRow::DragBarAlongRow(CLxControlBar* bar, int dx, int dy, BOOL swapAllowed)
{
    int along = m_horizontal ? dx : dy;
    const BOOL forward = along >= 0;
    int room = 0;
    if (!CalcRoomForMove(bar, forward, room))
        return;
    // Room carries the sign of the direction, so it can replace the step as it is: a step of -80
    // with a room of -40 becomes -40.
    if (std::abs(room) < std::abs(along))
        along = room;
    CRect moved = FitWindowRect(bar);
    moved.OffsetRect(m_horizontal ? along : 0, m_horizontal ? 0 : along);
    PushNeighbours(moved, bar, forward, m_horizontal ? along : 0, m_horizontal ? 0 : along, swapAllowed);
    SetBarRect(bar, moved, FALSE);
    ArrangeBars(bar);
}

// Counts the room as if the bars ahead were pushed together against the row's end. In a row from 0
// to 500, a bar at 100 to 200 with one 80 long bar ahead has 500 - 200 - 80 = 220 to go forward.
// Backward the room is negative. FALSE means the bar cannot move that way at all.
BOOL CLxDockBarRow::CalcRoomForMove(CLxControlBar* bar, BOOL forward, int& room) const
{
    const CRect window = FitWindowRect(bar);
    int others = 0;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* other = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (other == bar || !IsBarVisible(other))
            continue;
        const CRect rect = FitWindowRect(other);
        const BOOL before = Start(rect) < Start(window);
        // Forward counts the bars that do not start before this one, backward those that do. A bar
        // starting at the same place therefore counts as ahead.
        if (forward != before)
            others += Length(rect);
    }
    CRect row;
    GetRowScreenRect(row);
    room = forward ? End(row) - End(window) - others : Start(row) - Start(window) + others;
    return forward ? room > 0 : room < 0;
}

// Clears the way for the bar before it takes the moved rectangle. The first visible bar in list
// order that the rectangle touches is swapped or pushed; pushing passes on along the row through
// ResolveOverlaps. Only the along part of dx and dy is used.
BOOL CLxDockBarRow::PushNeighbours(const CRect& moved, CLxControlBar* bar, BOOL forward, int dx, int dy,
                                   BOOL swapAllowed)
{
    if (m_bars.GetCount() <= 1 || GetVisibleBarCount() <= 1)
        return TRUE;
    CLxControlBar* neighbour = nullptr;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr && neighbour == nullptr;) {
        auto* other = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        CRect common;
        if (other != bar && IsBarVisible(other) && common.IntersectRect(FitWindowRect(other), moved))
            neighbour = other;
    }
    if (neighbour == nullptr) {
        ShiftDisplacedBars(m_bars.Find(bar), dx, dy, forward, bar);
        return TRUE;
    }
    const int along = m_horizontal ? dx : dy;
    if (swapAllowed && SwapWithNeighbour(bar, neighbour, moved, forward, along))
        return TRUE;
    const CRect window = FitWindowRect(neighbour);
    // Pushed clear of the moved bar's end: a step longer than the neighbour would leave the two overlapping if only
    // the length of their intersection were taken.
    const int overlap = forward ? End(moved) - Start(window) : End(window) - Start(moved);
    OffsetBar(neighbour, overlap, forward);
    ResolveOverlaps(neighbour, forward);
    ShiftDisplacedBars(m_bars.Find(bar), dx, dy, forward, bar);
    return TRUE;
}

// Lets the neighbour jump to the other side of the dragged bar instead of being pushed further.
// This happens only when its stored place is touched by the moved rectangle and lies on the side
// the bar is coming from; otherwise nothing is changed and the caller pushes.
BOOL CLxDockBarRow::SwapWithNeighbour(CLxControlBar* bar, CLxControlBar* neighbour, const CRect& moved, BOOL forward,
                                      int along)
{
    const CRect stored = neighbour->GetLayoutRectScreen();
    CRect common;
    if (!common.IntersectRect(stored, moved))
        return FALSE;
    const BOOL storedBefore = Start(stored) < Start(FitWindowRect(bar));
    if (forward != storedBefore)
        return FALSE;
    CRect window = FitWindowRect(neighbour);
    const int length = Length(window);
    // The neighbour ends up flush against the moved bar. Going forward with the bar moved to 120
    // to 220, a 60 long neighbour starts at 60 and ends at 120.
    const int newStart = forward ? Start(moved) - length : End(moved);
    window.OffsetRect(m_horizontal ? newStart - window.left : 0, m_horizontal ? 0 : newStart - window.top);
    PlaceBarAlong(neighbour, window);
    // The list order has to follow the new order on screen, since the walks with NextVisible take
    // the list for the order along the row.
    m_bars.RemoveAt(m_bars.Find(neighbour));
    POSITION barPos = m_bars.Find(bar);
    if (forward)
        m_bars.InsertBefore(barPos, neighbour);
    else
        m_bars.InsertAfter(barPos, neighbour);
    ResolveOverlaps(neighbour, !forward);
    POSITION pos = m_bars.Find(bar);
    NextVisible(pos, forward); // skips the dragged bar itself
    for (CLxControlBar* next = NextVisible(pos, forward); next != nullptr; next = NextVisible(pos, forward)) {
        // The jump frees the neighbour's length ahead, of which the drag uses up its own step:
        // with a length of 60 and a step of 10, displaced bars ahead come back by 50.
        if (next->GetLayoutRectScreen() != FitWindowRect(next))
            OffsetBar(next, length - std::abs(along), !forward);
    }
    return TRUE;
}

void CLxDockBarRow::ShiftDisplacedBars(POSITION barPos, int dx, int dy, BOOL forward, CLxControlBar* dragged)
{
    const int along = std::abs(m_horizontal ? dx : dy);
    // The bars trailing the dragged one follow it, at most back to their stored places. The bars ahead are left:
    // the push has already moved them clear by the overlap, and shifting them by the step as well would move a pushed
    // neighbour twice as far as the drag and never bring it back when the drag turns round.
    POSITION pos = barPos;
    for (CLxControlBar* bar = NextVisible(pos, !forward); bar != nullptr; bar = NextVisible(pos, !forward)) {
        BOOL displacedForward = FALSE;
        int toStored = 0;
        if (bar == dragged || !IsDisplaced(bar, displacedForward, toStored))
            continue;
        // A bar displaced in the direction of the drag takes the whole step. One displaced the
        // other way stops at its stored place: with a step of 30 and 12 to go, it moves 12.
        OffsetBar(bar, displacedForward == forward ? along : std::min(along, toStored), forward);
        ResolveOverlaps(bar, !forward);
    }
}

// Goes through DragBarAlongRow so that neighbours make room, with swapping off so that the order
// of the bars stays. For a range of 0 to 300, a bar at 260 to 340 is dragged by -40.
void CLxDockBarRow::KeepBarInside(CLxControlBar* bar, const CRect& rect)
{
    const CRect window = FitWindowRect(bar);
    if (Start(window) < Start(rect)) {
        const int delta = Start(rect) - Start(window);
        DragBarAlongRow(bar, m_horizontal ? delta : 0, m_horizontal ? 0 : delta, FALSE);
    }
    if (End(window) > End(rect)) {
        const int delta = End(rect) - End(window);
        DragBarAlongRow(bar, m_horizontal ? delta : 0, m_horizontal ? 0 : delta, FALSE);
    }
}

// Adapts the row to the rectangle, which is converted to screen coordinates in this method's own
// copy. Rows without visible bars or with an empty rectangle are left alone. A shrinking row uses
// up its free length first and then shortens bars; a growing one lengthens bars if they did not
// fit, brings the outer bars inside and lets displaced bars return.
int CLxDockBarRow::RedistributeBars(CRect rect, int edge, BOOL grow, int amount)
{
    if (m_bars.IsEmpty())
        return 0;
    if (GetVisibleBarCount() == 0)
        return 0;
    m_dockBar->ClientToScreen(rect);
    CRect row;
    GetRowScreenRect(row);
    if (row.IsRectEmpty())
        return 0;
    const int delta = Length(rect) - Length(row);
    // An exclusive row has no lengths to share out: its head bar takes the whole new length and
    // keeps the row's thickness.
    if (IsExclusiveRow()) {
        auto* first = static_cast<CLxControlBar*>(m_bars.GetHead());
        const CSize size = m_horizontal ? CSize(rect.Width(), row.Height()) : CSize(row.Width(), rect.Height());
        first->SetBarWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        first->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return 0;
    }
    const int free = GetAvailableLength(TRUE);
    // Shrinking is needed when the bars already do not fit, or when the free length cannot absorb
    // the loss.
    const BOOL mustShrink = free < 0 || (!grow && free < std::abs(delta));
    if (mustShrink && !grow) {
        const BOOL fromStart = edge == WMSZ_LEFT || edge == WMSZ_TOP;
        int remaining = delta;
        if (free >= 0) {
            const int sign = delta >= 0 ? 1 : -1;
            ShiftBars(nullptr, sign * (free - std::abs(GetOverflow(nullptr, fromStart))), fromStart);
            // The part of the change not covered by free length keeps its sign: a change of -50
            // with 20 free leaves -30 for ShrinkFromEnd.
            remaining = sign * (std::abs(delta) - free);
        }
        ShrinkFromEnd(remaining, fromStart, FALSE);
        return 0;
    }
    if (mustShrink) {
        int remaining = delta;
        // The row is growing but its bars still do not fit, so the gain goes to the bars in list
        // order until it is used up. Each bar that changes length pushes the later visible ones by
        // the same amount, which keeps them from overlapping.
        for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr && remaining >= 1;) {
            auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
            if (!IsBarVisible(bar))
                continue;
            const int took = bar->StretchBar(remaining, nullptr);
            for (POSITION later = pos; took != 0 && later != nullptr;) {
                auto* next = static_cast<CLxControlBar*>(m_bars.GetNext(later));
                if (IsBarVisible(next))
                    OffsetBar(next, took, TRUE);
            }
            remaining -= took;
        }
    }
    // The row takes the new length before the dock bar's window does: the room for the moves below is measured
    // against it.
    m_newLength = rect;
    m_fittingNewLength = TRUE;
    const CRect inside = WithAlongOf(row, rect);
    // First and last are read before either is moved. With a single visible bar both are the same,
    // and it is handled once.
    CLxControlBar* first = GetFirstVisibleBar(TRUE);
    CLxControlBar* last = GetFirstVisibleBar(FALSE);
    if (first != nullptr)
        KeepBarInside(first, inside);
    if (last != nullptr && last != first)
        KeepBarInside(last, inside);
    if (edge != -1 && grow && GetAvailableLength(TRUE) + delta > 0)
        ReturnDisplacedBars(edge, amount);
    // Has to be cleared before leaving, or later measurements would go on using m_newLength in
    // place of the window's range.
    m_fittingNewLength = FALSE;
    return 0;
}

// Moves displaced bars back towards their stored places by the size change, never beyond the place
// itself: a change of 25 with 10 to go moves a bar 10. An edge across the row does not alter its
// length, so the distance is then 0.
void CLxDockBarRow::ReturnDisplacedBars(int edge, int amount)
{
    const BOOL changesLength =
        m_horizontal ? (edge == WMSZ_LEFT || edge == WMSZ_RIGHT) : (edge == WMSZ_TOP || edge == WMSZ_BOTTOM);
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        BOOL displacedForward = FALSE;
        int toStored = 0;
        if (!IsBarVisible(bar) || !IsDisplaced(bar, displacedForward, toStored))
            continue;
        const int distance = changesLength ? std::min(std::abs(amount), toStored) : 0;
        int room = 0;
        if (CalcRoomForMove(bar, !displacedForward, room))
            OffsetBar(bar, distance, !displacedForward);
    }
}

// The order of the steps matters. SaveBarRects turns the stored rectangles into screen copies of
// the windows, the stretching and arranging work on those copies, and ApplyBarRects moves the
// windows and turns the stored rectangles back.
void CLxDockBarRow::RefitBars()
{
    if (m_bars.IsEmpty())
        return;
    SaveBarRects();
    int free = GetAvailableLengthStored();
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr && free > 0;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (IsBarVisible(bar))
            free -= StretchStoredRect(bar, free);
    }
    ArrangeStoredRects(nullptr);
    ApplyBarRects();
}

void CLxDockBarRow::SaveBarRects()
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (IsBarVisible(bar))
            bar->SetLayoutRect(FitWindowRect(bar));
    }
}

void CLxDockBarRow::ApplyBarRects()
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (!IsBarVisible(bar))
            continue;
        const CRect target = bar->GetLayoutRect();
        // Windows already in place are not moved again.
        if (target != FitWindowRect(bar))
            SetBarRect(bar, target, FALSE);
        // The stored rectangle goes back to the parent's client coordinates.
        bar->UpdateLayoutRect();
    }
}

// Moves only the far edge of the stored rectangle and returns the signed change really made, which
// may be less than asked: -30 on a bar that can shrink by 20 gives -20. Overlaps this causes are
// left to ArrangeStoredRects.
int CLxDockBarRow::StretchStoredRect(CLxControlBar* bar, int delta)
{
    const int expand = bar->GetAvailableExpandSize();
    const int shrink = bar->GetAvailableShrinkSize();
    int applied = 0;
    if (delta <= 0)
        applied = shrink < std::abs(delta) ? -shrink : delta;
    else
        applied = expand == 0 ? 0 : std::min(delta, expand);
    if (applied != 0) {
        CRect rect = bar->GetLayoutRect();
        (m_horizontal ? rect.right : rect.bottom) += applied;
        bar->SetLayoutRect(rect);
    }
    return applied;
}

// Like the other stored variants below, this passes TRUE for the stored rectangles, so no window
// moves until ApplyBarRects.
void CLxDockBarRow::ArrangeStoredRects(CLxControlBar* bar)
{
    ArrangeImpl(bar, TRUE);
}

void CLxDockBarRow::ResolveOverlapsStored(CLxControlBar* bar, BOOL forward)
{
    ResolveImpl(bar, forward, TRUE);
}

int CLxDockBarRow::GetOverflowStored(CLxControlBar* bar, BOOL atStart) const
{
    return OverflowImpl(bar, atStart, TRUE);
}

void CLxDockBarRow::ShiftBarsStored(CLxControlBar* bar, int delta, BOOL forward)
{
    ShiftImpl(bar, delta, forward, TRUE);
}

void CLxDockBarRow::OffsetStoredRect(CLxControlBar* bar, int distance, BOOL forward)
{
    // MoveAlong takes a signed distance, so the direction becomes the sign here.
    MoveAlong(bar, forward ? distance : -distance, TRUE);
}
