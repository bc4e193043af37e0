// CLxDockBarRow: joining and leaving bars, the row layout, visibility and the row's needed size.
#include "framework/Pch.h"
#include "uilib/docking/DockBarRow.h"

#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

// Lays out the control bars of one row in a dock bar, along the strip's length and across its
// thickness. A joining bar is first given a window position, then sorted into the list by that
// position, and its neighbours are pushed aside or shrunk until the row fits. The same layout
// steps work on real windows or on stored layout rectangles, chosen by a flag, so a layout can be
// computed without moving a window. List order is meant to follow position along the row, and the
// shifting and overlap steps rely on it. Changes of thickness and visibility go through the owning
// dock bar, which also deletes the row when its last bar leaves.
IMPLEMENT_DYNAMIC(CLxDockBarRow, CObject)

namespace {

// The overlap of two strips of one auto-hide group: the auto-hide buttons' border.
constexpr int kRowStripBorder = 1;
// SWP_NOZORDER | SWP_NOACTIVATE: every move of a bar inside its row.
constexpr UINT kRowMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

CRect RowWindowRect(const CWnd* window)
{
    CRect rect;
    window->GetWindowRect(rect);
    return rect;
}

} // namespace

// Either of the two alignment bits makes the row horizontal. A null dock bar gives alignment 0 and
// therefore a vertical row.
CLxDockBarRow::CLxDockBarRow(CLxDockBar* dockBar, int offset, int extent)
    : m_extent(extent), m_offset(offset), m_alignment(dockBar != nullptr ? dockBar->GetCurrentAlignment() : 0),
      m_dockBar(dockBar), m_horizontal((m_alignment & (0x2000 | 0x8000)) != 0)
{
}

// With m_includeHidden set, hidden bars count as visible in every walk and sum that asks here.
BOOL CLxDockBarRow::IsBarVisible(const CLxControlBar* bar) const
{
    return m_includeHidden || bar->IsVisible();
}

BOOL CLxDockBarRow::HasBar(const CLxControlBar* bar) const
{
    return m_bars.Find(const_cast<CLxControlBar*>(bar)) != nullptr;
}

// Leaves pos just past the returned bar, so repeated calls walk the row. Null means that no
// visible bar is left in that direction.
CLxControlBar* CLxDockBarRow::NextVisible(POSITION& pos, BOOL forward) const
{
    while (pos != nullptr) {
        auto* bar = static_cast<CLxControlBar*>(forward ? m_bars.GetNext(pos) : m_bars.GetPrev(pos));
        if (IsBarVisible(bar))
            return bar;
    }
    return nullptr;
}

// A bar that is not in the row gives a null position, so the walk that starts from it ends at
// once.
POSITION CLxDockBarRow::StartPosition(CLxControlBar* bar, BOOL forward) const
{
    if (bar != nullptr)
        return m_bars.Find(bar);
    return forward ? m_bars.GetHeadPosition() : m_bars.GetTailPosition();
}

CRect CLxDockBarRow::BarRect(const CLxControlBar* bar, BOOL stored) const
{
    return stored ? bar->GetLayoutRect() : RowWindowRect(bar);
}

// In stored mode no window is touched. Otherwise the screen rectangle is converted first, because
// a child window is positioned in its parent's client coordinates.
void CLxDockBarRow::SetBarRect(CLxControlBar* bar, const CRect& screen, BOOL stored)
{
    if (stored) {
        bar->SetLayoutRect(screen);
        return;
    }
    CRect client = screen;
    m_dockBar->ScreenToClient(client);
    bar->SetBarWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(), kRowMoveFlags);
}

// A positive delta moves the bar right in a horizontal row and down in a vertical one. A zero
// delta returns early and saves a needless window move.
void CLxDockBarRow::MoveAlong(CLxControlBar* bar, int delta, BOOL stored)
{
    if (delta == 0)
        return;
    CRect rect = BarRect(bar, stored);
    rect.OffsetRect(m_horizontal ? delta : 0, m_horizontal ? 0 : delta);
    SetBarRect(bar, rect, stored);
}

// With the dock bar's window top at 100, m_offset 30 and m_extent 25, a horizontal row spans 130
// to 155. The result is empty while the dock bar has no window.
void CLxDockBarRow::GetRowScreenRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_dockBar == nullptr || m_dockBar->GetSafeHwnd() == nullptr)
        return;
    m_dockBar->GetWindowRect(rect);
    // While a new length is being fitted, the ends come from m_newLength, as the window still has
    // its old length.
    if (m_fittingNewLength)
        rect = WithAlongOf(rect, m_newLength);
    if (m_horizontal) {
        rect.top += m_offset;
        rect.bottom = rect.top + m_extent;
    } else {
        rect.left += m_offset;
        rect.right = rect.left + m_extent;
    }
}

// Gives the row in dock bar client coordinates with its own offset taken out, so each row appears
// to start at the strip's edge. Callers that need the real place across must add m_offset, as
// AddControlBar does.
void CLxDockBarRow::GetRowRect(CRect& rect) const
{
    GetRowScreenRect(rect);
    if (m_dockBar == nullptr || m_dockBar->GetSafeHwnd() == nullptr)
        return;
    m_dockBar->ScreenToClient(rect);
    if (m_horizontal) {
        rect.OffsetRect(0, -m_offset);
        rect.bottom = rect.top + m_extent;
    } else {
        rect.OffsetRect(-m_offset, 0);
        rect.right = rect.left + m_extent;
    }
}

void CLxDockBarRow::GetRectWithoutBars(CRect& rect) const
{
    GetRowScreenRect(rect);
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (!IsBarVisible(bar))
            continue;
        const int length = Length(RowWindowRect(bar));
        rect.DeflateRect(m_horizontal ? length : 0, m_horizontal ? 0 : length);
    }
}

int CLxDockBarRow::GetVisibleBarCount() const
{
    int count = 0;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;)
        count += IsBarVisible(static_cast<CLxControlBar*>(m_bars.GetNext(pos))) ? 1 : 0;
    return count;
}

// Lengths add up and the greatest thickness wins: in a horizontal row, bars of 100x20 and 60x26
// need 160x26, plus the extra space across.
CSize CLxDockBarRow::GetExtent(BOOL stretch, BOOL horizontal) const
{
    // A hidden row needs no thickness but reports an unlimited length, so it does not restrict the
    // strip.
    if (!m_visible)
        return horizontal ? CSize(32767, 0) : CSize(0, 32767);
    CSize total(0, 0);
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (!IsBarVisible(bar))
            continue;
        const CSize size = bar->CalcStretchSize(stretch, horizontal);
        if (horizontal) {
            total.cx += size.cx;
            total.cy = std::max<LONG>(total.cy, size.cy);
        } else {
            total.cy += size.cy;
            total.cx = std::max<LONG>(total.cx, size.cx);
        }
    }
    // The extra space is added only when some visible bar has thickness, so a row without one
    // stays at zero.
    LONG& across = horizontal ? total.cy : total.cx;
    if (across > 0)
        across += m_extraSpace;
    return total;
}

// Places the bar window first and inserts it afterwards, since InsertControlBar finds the list
// slot from the window's position.
void CLxDockBarRow::AddControlBar(CLxControlBar* bar, int, LPCRECT rect, BOOL afterLast)
{
    CRect rowRect;
    GetRowRect(rowRect);
    CPoint at;
    // Without a usable rectangle the bar goes to the row's start, or one gap past the last bar
    // when afterLast is set and that bar ends beyond 0.
    if (rect == nullptr || ::IsRectEmpty(rect)) {
        const int lastEnd = GetLastBarEnd();
        const int along = afterLast && lastEnd > 0 ? lastEnd + g_globalUiData.autoHideMetrics[0] : 0;
        int across = m_offset + (m_extraPlacement == 1 ? m_extraSpace : 0);
        at = m_horizontal ? CPoint(rowRect.left + along, across) : CPoint(across, rowRect.top + along);
    } else {
        CRect client = *rect;
        m_dockBar->ScreenToClient(client);
        CRect row;
        GetRowScreenRect(row);
        m_dockBar->ScreenToClient(row);
        CRect dockClient;
        m_dockBar->GetClientRect(dockClient);
        // Only the place along the row is taken from the rectangle. The place across comes from
        // the row's offset, so a bar dropped slightly off still lines up.
        at = m_horizontal ? CPoint(client.left - row.left, dockClient.top + m_offset)
                          : CPoint(dockClient.left + m_offset, client.top - row.top);
    }
    const CSize size = bar->CalcStretchSize(FALSE, m_horizontal);
    bar->SetBarWindowPos(nullptr, at.x, at.y, size.cx, size.cy, kRowMoveFlags | SWP_FRAMECHANGED);
    InsertControlBar(bar);
    // The layout rectangle is recorded last, after InsertControlBar has arranged the row, so that
    // it matches the final place.
    bar->UpdateLayoutRect();
}

// Takes in a bar at its present size. Only its place along the row is worked out, from the cursor
// or from where its window is now.
void CLxDockBarRow::AddControlBarFromRow(CLxControlBar* bar, int method)
{
    int along = 0;
    CRect window = RowWindowRect(bar);
    // The hot spot stays under the cursor. In a horizontal row, a cursor at x 200, a hot spot at
    // 15 and a 3 pixel left border put the window at 200 - 15 - 3 = 182.
    if (method == DockMethodMouse) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        m_dockBar->ScreenToClient(&cursor);
        CRect client;
        bar->GetClientRect(client);
        bar->ClientToScreen(client);
        const CPoint hot = bar->GetHotSpot();
        along = m_horizontal ? cursor.x - hot.x - (client.left - window.left)
                             : cursor.y - hot.y - (client.left - window.left);
    } else {
        m_dockBar->ScreenToClient(window);
        along = Start(window);
    }
    const CPoint at = m_horizontal ? CPoint(along, m_offset) : CPoint(m_offset, along);
    // SWP_NOSIZE makes the two zero sizes be ignored.
    bar->SetBarWindowPos(nullptr, at.x, at.y, 0, 0, kRowMoveFlags | SWP_NOSIZE);
    InsertControlBar(bar);
    bar->UpdateLayoutRect();
}

// Expects the bar's window to be at its wanted place already, because the order in the list is
// read from window positions.
void CLxDockBarRow::InsertControlBar(CLxControlBar* bar)
{
    const int start = Start(RowWindowRect(bar));
    POSITION before = nullptr;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr && before == nullptr;) {
        POSITION current = pos;
        auto* other = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        // Only a strictly greater start stops the search, so a bar with an equal start goes after
        // the existing one: 80 into 0, 80, 160 lands before 160. A bar without a parent dock bar
        // stops it as well.
        if (other->GetParentDockBar() == nullptr || Start(RowWindowRect(other)) > start)
            before = current;
    }
    if (before != nullptr)
        m_bars.InsertBefore(before, bar);
    else
        m_bars.AddTail(bar);
    UpdateVisibility(TRUE);
    const int thickness = Thickness(RowWindowRect(bar));
    // The row grows for a thicker bar: with extent 20, thickness 26 and extra space 2 it is asked
    // to become 28. A thinner bar leaves it as it is.
    if (m_extent < thickness)
        m_dockBar->ResizeRow(this, thickness + m_extraSpace, TRUE);
    bar->SetDockBarRow(this);
    // Passing the new bar makes it the fixed point at first, so overlapping neighbours give way on
    // both sides.
    ArrangeBars(bar);
}

// Does nothing for a bar the row does not hold. When the last bar leaves, the row object is gone
// on return, so a caller must not use it again without checking.
void CLxDockBarRow::RemoveControlBar(CLxControlBar* bar)
{
    POSITION pos = m_bars.Find(bar);
    if (pos == nullptr)
        return;
    bar->StretchBar(0xFFFF, nullptr);
    m_bars.RemoveAt(pos);
    bar->SetDockBarRow(nullptr);
    if (m_bars.IsEmpty()) {
        m_dockBar->RemoveRow(this); // deletes this row
        // Must return at once, since touching any member after RemoveRow would read freed memory.
        return;
    }
    // The remaining bars first go back to their recorded places, and only then does ExpandBars
    // hand out the length that has become free.
    SyncBarRects(TRUE, bar);
    ExpandBars();
    UpdateVisibility(FALSE);
    // Hidden bars are measured too, so the row stays thick enough for them to be shown again.
    const int thickest = GetMaxBarThickness(FALSE);
    if (thickest < m_extent) {
        m_dockBar->ResizeRow(this, thickest, TRUE);
        m_extent = thickest;
    }
}

// The new extent is set before the bars recalculate, so they see it if they ask the row. The whole
// delta is always reported as applied.
int CLxDockBarRow::ChangeExtent(int delta)
{
    m_extent += delta;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxControlBar*>(m_bars.GetNext(pos))->RecalcPlacement();
    return delta;
}

// Shifts the row across the strip. Hidden bars move as well, so they are in line with the row when
// shown later.
void CLxDockBarRow::Move(int delta)
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxControlBar*>(m_bars.GetNext(pos))->MoveByAlignment(m_alignment, delta);
    m_offset += delta;
}

// Negative when the visible bars need more than the row has: a length of 500 with bars of 200 and
// 350 gives -50. ArrangeImpl uses the sign to choose between moving and shrinking.
int CLxDockBarRow::GetAvailableLength(BOOL useStored) const
{
    CRect row;
    GetRowScreenRect(row);
    int free = Length(row);
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (IsBarVisible(bar))
            free -= Length(BarRect(bar, useStored));
    }
    return free;
}

// One bar that refuses to share is enough, even a hidden one. An empty row is not exclusive.
BOOL CLxDockBarRow::IsExclusiveRow() const
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;)
        if (!static_cast<CLxControlBar*>(m_bars.GetNext(pos))->AllowsSharedRow())
            return TRUE;
    return FALSE;
}

CLxControlBar* CLxDockBarRow::GetFirstVisibleBar(BOOL fromStart) const
{
    POSITION pos = StartPosition(nullptr, fromStart);
    return NextVisible(pos, fromStart);
}

// Positive when the bar sticks out past the chosen end, negative when it lies inside. For a row
// from 0 to 500 and a bar from 460 to 540, the far end gives 40. A null bar stands for the first
// or last in the list, visible or not.
int CLxDockBarRow::OverflowImpl(CLxControlBar* bar, BOOL atStart, BOOL stored) const
{
    if (bar == nullptr && !m_bars.IsEmpty())
        bar = static_cast<CLxControlBar*>(atStart ? m_bars.GetHead() : m_bars.GetTail());
    if (bar == nullptr)
        return 0;
    CRect row;
    GetRowScreenRect(row);
    const CRect rect = BarRect(bar, stored);
    return atStart ? Start(row) - Start(rect) : End(rect) - End(row);
}

int CLxDockBarRow::GetOverflow(CLxControlBar* bar, BOOL atStart) const
{
    return OverflowImpl(bar, atStart, FALSE);
}

// Zero means there was nothing to measure. The extra space is left out then, so callers can tell
// an empty result apart.
int CLxDockBarRow::GetMaxBarThickness(BOOL visibleOnly) const
{
    int thickest = 0;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (!visibleOnly || IsBarVisible(bar))
            thickest = std::max(thickest, Thickness(RowWindowRect(bar)));
    }
    return thickest != 0 ? thickest + m_extraSpace : 0;
}

// Measured in dock bar client coordinates from the last bar in the list, even if it is hidden.
int CLxDockBarRow::GetLastBarEnd() const
{
    if (m_bars.IsEmpty())
        return 0;
    CRect rect = RowWindowRect(static_cast<CLxControlBar*>(m_bars.GetTail()));
    m_dockBar->ScreenToClient(rect);
    return End(rect);
}

// Without move, the present window places are recorded. With move, windows go back to their
// recorded place and length along the row, while their place across stays.
void CLxDockBarRow::SyncBarRects(BOOL move, CLxControlBar* excluded)
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (bar == excluded || !IsBarVisible(bar))
            continue;
        if (!move) {
            bar->UpdateLayoutRect();
            continue;
        }
        const CRect stored = bar->GetLayoutRectScreen();
        if (stored != RowWindowRect(bar))
            PlaceBarAlong(bar, stored);
    }
}

// Hands out free length greedily from the first bar: with 100 free, if the first takes 60 the next
// is offered 40. Grown bars may then overlap their neighbours, so the row is arranged afterwards.
void CLxDockBarRow::ExpandBars()
{
    if (m_bars.IsEmpty())
        return;
    int free = GetAvailableLength(FALSE);
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr && free >= 1;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (IsBarVisible(bar))
            free -= bar->StretchBar(free, nullptr);
    }
    ArrangeBars(nullptr);
}

// Moves a bar and passes on to its neighbours only what the gaps do not absorb. With delta 30 and
// a gap of 10, the next bar moves 20. Backward shifts use a negative delta, and -30 becomes -20 in
// the same way.
void CLxDockBarRow::ShiftImpl(CLxControlBar* bar, int delta, BOOL forward, BOOL stored)
{
    POSITION pos = StartPosition(bar, forward);
    int remaining = delta;
    BOOL first = TRUE;
    CRect previous;
    for (CLxControlBar* current = NextVisible(pos, forward); current != nullptr; current = NextVisible(pos, forward)) {
        const CRect rect = BarRect(current, stored);
        if (!first)
            remaining -= forward ? Start(rect) - End(previous) : End(rect) - Start(previous);
        first = FALSE;
        if (forward ? remaining < 1 : remaining >= 0)
            break;
        MoveAlong(current, remaining, stored);
        // Keeps the rectangle from before the move, because the gap to the next bar must be
        // measured between the old places.
        previous = rect;
    }
}

void CLxDockBarRow::ShiftBars(CLxControlBar* bar, int delta, BOOL forward)
{
    ShiftImpl(bar, delta, forward, FALSE);
}

// Starting from a bar that stays put, pushes each following bar just far enough to touch the one
// before. Rectangles are read again on each turn, so one push carries on down the row.
void CLxDockBarRow::ResolveImpl(CLxControlBar* bar, BOOL forward, BOOL stored)
{
    POSITION pos = StartPosition(bar, forward);
    CLxControlBar* current = NextVisible(pos, forward);
    while (current != nullptr) {
        CLxControlBar* next = NextVisible(pos, forward);
        if (next == nullptr)
            break;
        const CRect rect = BarRect(current, stored);
        const CRect nextRect = BarRect(next, stored);
        // Bars that only touch also pass this test, but their distance is 0 and MoveAlong then
        // does nothing.
        if (forward && End(rect) >= Start(nextRect))
            MoveAlong(next, End(rect) - Start(nextRect), stored);
        else if (!forward && End(nextRect) >= Start(rect))
            MoveAlong(next, -(End(nextRect) - Start(rect)), stored);
        current = next;
    }
}

void CLxDockBarRow::ResolveOverlaps(CLxControlBar* bar, BOOL forward)
{
    ResolveImpl(bar, forward, FALSE);
}

void CLxDockBarRow::OffsetBar(CLxControlBar* bar, int distance, BOOL forward)
{
    MoveAlong(bar, forward ? distance : -distance, FALSE);
}

CRect CLxDockBarRow::WithAlongOf(CRect rect, const CRect& along) const
{
    if (m_horizontal) {
        rect.left = along.left;
        rect.right = along.right;
    } else {
        rect.top = along.top;
        rect.bottom = along.bottom;
    }
    return rect;
}

// For a stored start of 40 and a window start of 100, forward is TRUE and distance is 60. The
// result compares whole rectangles, so it can be TRUE with distance 0 when only the size or the
// place across differs.
BOOL CLxDockBarRow::IsDisplaced(const CLxControlBar* bar, BOOL& forward, int& distance) const
{
    const CRect stored = bar->GetLayoutRectScreen();
    const CRect window = RowWindowRect(bar);
    forward = Start(stored) < Start(window);
    distance = std::abs(Start(window) - Start(stored));
    return stored != window;
}

void CLxDockBarRow::PlaceBarAlong(CLxControlBar* bar, const CRect& rect)
{
    SetBarRect(bar, WithAlongOf(RowWindowRect(bar), rect), FALSE);
}

void CLxDockBarRow::PlaceToolBarInRow(CLxControlBar* bar, int offset)
{
    CRect row;
    GetRowScreenRect(row);
    const CRect window = RowWindowRect(bar);
    MoveAlong(bar, Start(row) + offset - Start(window), FALSE);
}

void CLxDockBarRow::ArrangeBars(CLxControlBar* bar)
{
    ArrangeImpl(bar, FALSE);
}

// Removes overlaps first, then pulls the row in from its start, then from its end, and shrinks
// bars only when moving them cannot be enough. Each overflow is measured after the step before it,
// so the order matters.
void CLxDockBarRow::ArrangeImpl(CLxControlBar* bar, BOOL stored)
{
    CRect rowRect;
    GetRowRect(rowRect);
    if (m_bars.IsEmpty() || rowRect.IsRectEmpty())
        return;
    const int free = GetAvailableLength(stored);
    // A lone bar that is too long has no neighbours to move, so it is shrunk by the missing length
    // and put at the row's start.
    if (m_bars.GetCount() == 1 && free < 0) {
        CLxControlBar* only = bar != nullptr ? bar : static_cast<CLxControlBar*>(m_bars.GetHead());
        if (stored) {
            StretchStoredRect(only, free);
            return;
        }
        only->StretchBar(free, nullptr);
        const CPoint at = m_horizontal ? CPoint(0, m_offset) : CPoint(m_offset, 0);
        only->SetBarWindowPos(nullptr, at.x, at.y, 0, 0, kRowMoveFlags | SWP_NOSIZE);
        return;
    }
    if (bar != nullptr) {
        // Both directions start from the given bar, so it holds its place while the others are
        // pushed away from it.
        ResolveImpl(bar, FALSE, stored);
        ResolveImpl(bar, TRUE, stored);
    } else {
        ResolveImpl(static_cast<CLxControlBar*>(m_bars.GetHead()), TRUE, stored);
    }
    CLxControlBar* first = GetFirstVisibleBar(TRUE);
    const int before = first != nullptr ? OverflowImpl(first, TRUE, stored) : 0;
    if (before > 0)
        ShiftImpl(first, before, TRUE, stored);
    CLxControlBar* last = GetFirstVisibleBar(FALSE);
    const int after = last != nullptr ? OverflowImpl(last, FALSE, stored) : 0;
    if (after <= 0)
        return;
    // There is spare length in total, so moving back by the whole overflow fits and the gaps
    // between bars take it up.
    if (free > 0) {
        ShiftImpl(last, -after, FALSE, stored);
        return;
    }
    // Moves back only as far as closing the gaps allows. With 30 missing and 50 sticking out, the
    // last bar shifts by 30 - 50 = -20, and the remaining 30 must come from shrinking.
    ShiftImpl(last, std::abs(free) - after, FALSE, stored);
    if (free < 0)
        ShrinkFromEnd(free, FALSE, stored);
}

// Takes the missing length from the last bar backwards. In a row of 0 to 100 with bars 0 to 60 and
// 60 to 130, remaining is -30. If the last bar gives 10, it moves back by 20 to 40 to 100, and the
// first is then asked for 20 and ends at 40.
void CLxDockBarRow::ShrinkFromEnd(int remaining, BOOL forwardMove, BOOL storedOffsets)
{
    for (POSITION pos = m_bars.GetTailPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetPrev(pos));
        if (!IsBarVisible(bar))
            continue;
        const int took = bar->StretchBar(remaining, nullptr);
        const int back = std::abs(remaining) - std::abs(took);
        if (storedOffsets)
            OffsetStoredRect(bar, back, forwardMove);
        else
            OffsetBar(bar, back, forwardMove);
        if (took == remaining)
            break;
        remaining -= took;
    }
}

// The row counts as visible as soon as one bar does, and the dock bar is told only when that
// changes.
void CLxDockBarRow::UpdateVisibility(BOOL delay)
{
    BOOL visible = FALSE;
    CWnd* frame = m_dockBar != nullptr ? m_dockBar->GetParent() : nullptr;
    const BOOL frameVisible = frame != nullptr && frame->IsWindowVisible();
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr && !visible;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        // While the frame is hidden, a bar with loaded state answers from its recorded visibility.
        // Otherwise its own WS_VISIBLE style is read, which does not depend on whether its parents
        // are shown.
        if (!frameVisible && bar->IsStateLoaded())
            visible = bar->GetRecordedVisibility();
        else
            visible = bar->GetSafeHwnd() != nullptr && (bar->GetStyle() & WS_VISIBLE) != 0;
    }
    if (visible != m_visible)
        SetVisible(visible, delay);
    m_visible = visible;
}

// The flag is set before the dock bar is called, so a size query made from there through GetExtent
// sees the new state.
void CLxDockBarRow::SetVisible(BOOL show, BOOL delay)
{
    m_visible = show;
    m_dockBar->SetRowVisibility(this, show, !delay);
}

// Changes only the list entry, so the new bar takes over the old one's place in the order. No
// window is moved or resized here.
BOOL CLxDockBarRow::ReplaceControlBar(CLxControlBar* oldBar, CLxControlBar* newBar)
{
    POSITION pos = m_bars.Find(oldBar);
    if (pos == nullptr)
        return FALSE;
    m_bars.SetAt(pos, newBar);
    return TRUE;
}

BOOL CLxDockBarRow::ShowControlBar(CLxControlBar* bar, BOOL show, BOOL delay)
{
    if (!HasBar(bar))
        return FALSE;
    // Must come before UpdateVisibility, which can read the window's visible style.
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    UpdateVisibility(delay);
    if (!show) {
        ExpandBars();
    } else if (!delay) {
        bar->AdjustLayout();
        ArrangeBars(bar);
    }
    // With delay, fitting the rows again is left for a later layout pass.
    if (delay)
        return TRUE;
    CRect rowRect;
    GetRowRect(rowRect);
    m_dockBar->AdjustRectToDockBar(rowRect);
    RedistributeBars(rowRect, -1, FALSE, 0);
    return TRUE;
}

// Places the visible bars one after another from the row's start plus offset, with the gap only
// between groups.
void CLxDockBarRow::PackBars(int offset, int gap)
{
    const BOOL alternate = CLxVisualManager::GetInstance()->IsAutoHideLayoutAlternate();
    CRect row;
    GetRowScreenRect(row);
    int start = Start(row) + offset;
    BOOL first = TRUE;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        if (!IsBarVisible(bar))
            continue;
        CRect window = RowWindowRect(bar);
        if (!first) {
            start += gap;
            // Within a group the gap is taken back and the strips overlap. If the previous bar
            // ends at 100 and gap is 8, a new group starts at 108 and a member of the same group
            // at 99, or at 88 in the alternate layout with a thickness of 22.
            if (!bar->IsFirstInGroup())
                start -= gap + kRowStripBorder + (alternate ? Thickness(window) / 2 : 0);
        }
        first = FALSE;
        MoveAlong(bar, start - Start(window), FALSE);
        bar->CalcBarSize(!m_horizontal);
        // Read again from the window, because CalcBarSize may have changed the bar's length.
        start = End(RowWindowRect(bar));
    }
}

// Walks back to the group's first bar, then appends members up to and including its last. The list
// is not emptied first, and nothing is added if the bar is not in the row or no first member is
// found.
void CLxDockBarRow::GetBarGroup(CLxControlBar* bar, CObList& group) const
{
    POSITION pos = m_bars.Find(bar);
    if (pos == nullptr)
        return;
    while (pos != nullptr && !static_cast<CLxControlBar*>(m_bars.GetAt(pos))->IsFirstInGroup())
        m_bars.GetPrev(pos);
    while (pos != nullptr) {
        auto* member = static_cast<CLxControlBar*>(m_bars.GetNext(pos));
        group.AddTail(member);
        if (member->IsLastInGroup())
            break;
    }
}

void CLxDockBarRow::RedrawBarFrames()
{
    // RDW_FRAME takes effect only together with RDW_INVALIDATE, so both flags are needed to
    // repaint the non-client area.
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxControlBar*>(m_bars.GetNext(pos))->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}
