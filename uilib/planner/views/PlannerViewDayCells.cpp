// CLxPlannerView: what the views of whole-day cells share: whole-day selections, the endless scroll bar of
// weeks, the corner down icon, the caption strip's hit code and the Home and End keys.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

namespace {

const COleDateTimeSpan kCellsLastSecond(0, 23, 59, 59);

COleDateTime CellsDayEnd(const COleDateTime& date)
{
    return PlannerDateOnly(date) + kCellsLastSecond;
}

} // namespace

// The order of the two dates is kept, since selectionStart serves as the anchor. Wednesday to
// Monday becomes Wednesday 23:59:59 down to Monday 00:00:00, so both outer days are covered in
// full. The qualified calls go to the base SetSelection and bypass an override.
void CLxPlannerView::SetWholeDaySelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw)
{
    if (start < finish || IsSameDay(start, finish))
        CLxPlannerView::SetSelection(PlannerDateOnly(start), CellsDayEnd(finish), redraw);
    else
        CLxPlannerView::SetSelection(CellsDayEnd(start), PlannerDateOnly(finish), redraw);
}

// The position counts weeks, and only its change matters: a page of 5 moves the dates by 35 days.
// The target is not clamped to 0 or the maximum. Returns FALSE for an unknown code or when nothing
// moves.
BOOL CLxPlannerView::ScrollWeekLines(UINT code, UINT position)
{
    int next = vertScroll.position;
    switch (code) {
    case SB_LINEUP: --next; break;
    case SB_LINEDOWN: ++next; break;
    case SB_PAGEUP: next -= vertScroll.page; break;
    case SB_PAGEDOWN: next += vertScroll.page; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = vertScroll.maximum; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = static_cast<int>(position); break;
    default: return FALSE;
    }
    const int weeks = next - vertScroll.position;
    if (weeks == 0)
        return FALSE;
    vertScroll.position = next;
    const COleDateTimeSpan span(7 * weeks, 0, 0, 0);
    currentDate += span;
    firstDate += span;
    lastDate += span;
    // Both ends get the same span, so the selection keeps its length, direction and weekdays.
    SetSelection(selectionStart + span, selectionFinish + span, TRUE);
    UpdateView();
    AdjustLayout(TRUE);
    return TRUE;
}

// Either bit, or both together, gives the same single down icon, flush with the cell's bottom
// right corner.
void CLxPlannerView::AddCornerDownIcon(DWORD bits, const CRect& cell)
{
    if (bits == 0 || !control)
        return;
    const CSize size = control->upDownIconSize;
    downIcons.Add(CRect(cell.right - size.cx, cell.bottom - size.cy, cell.right, cell.bottom));
}

// Bit 1 asks for an up icon and bit 2 for a down icon. Each day collects the bits of its undrawn
// appointments, and its search stops at 3, when both are set.
void CLxPlannerView::UpdateUpDownIcons(BOOL allBelow)
{
    ClearUpDownIcons();
    XLxAppointmentArray* shown = GetQueryAppointments();
    // Copies that are not shown were read afresh and never placed; they count as drawn, so they are skipped.
    const XLxAppointmentArray* copies = IsDragCopiesShown() ? &dragAppointments : nullptr;
    if (!control || control->upDownIconSize == CSize(0, 0) || ((!shown || shown->IsEmpty()) && !copies))
        return;
    const XLxAppointmentArray* lists[2] = {shown, copies};
    const int days = std::min(GetDayCount(), static_cast<int>(dayRects.GetSize()));
    for (int d = 0; d < days; ++d) {
        const COleDateTime date = PlannerAddDays(firstDate, d);
        const CRect& cell = dayRects[d];
        DWORD bits = 0;
        for (const XLxAppointmentArray* list : lists) {
            for (INT_PTR i = 0; list && i < list->GetSize() && bits != 3; ++i) {
                const CLxAppointment* appointment = (*list)[i];
                if (!appointment || !IsAppointmentOnDate(*appointment, date) || appointment->IsVisibleDraw(date) ||
                    (list == shown && IsHiddenMovedAppointment(appointment)))
                    continue;
                if (allBelow) {
                    bits |= 2;
                } else if (!cell.IsRectEmpty()) {
                    const CRect placed = appointment->GetDrawRect(date);
                    // For a cell from 100 to 180, a rectangle ending at 100 sets bit 1 and one
                    // starting at 179 sets bit 2. One that overlaps the cell sets neither.
                    if (cell.top >= placed.bottom)
                        bits |= 1;
                    else if (placed.top + 1 >= cell.bottom)
                        bits |= 2;
                }
            }
        }
        if (bits != 0)
            AddUpDownIcons(bits, cell);
    }
}

int CLxPlannerView::HitTestDayCaption(const CPoint& point, int area) const
{
    if (area != HitClient)
        return area;
    for (INT_PTR i = 0; i < dayRects.GetSize(); ++i) {
        // PtInRect leaves out the right and bottom edges, so the copy grows by one pixel to take
        // in the border line.
        CRect cell = dayRects[i];
        cell.right++;
        cell.bottom++;
        if (cell.PtInRect(point))
            return point.y < cell.top + std::min(static_cast<int>(dayRects[i].Height()), GetCaptionHeightEx())
                       ? HitDayCaption
                       : area;
    }
    return area;
}

// Without shift the selection collapses to the edge day. With shift, Home selects from the edge to
// the old currentDate, which is why that is saved first, and End selects from selectionFinish to
// the edge.
void CLxPlannerView::MoveToWeekEdge(UINT key, BOOL shift, const COleDateTime& weekStart)
{
    const COleDateTime edge = key == VK_END ? PlannerAddDays(weekStart, 6) : weekStart;
    if (!shift) {
        currentDate = edge;
        SetSelection(edge, edge, TRUE);
    } else if (key == VK_HOME) {
        const COleDateTime previous = currentDate;
        currentDate = edge;
        SetSelection(edge, previous, TRUE);
    } else {
        currentDate = selectionFinish;
        SetSelection(selectionFinish, edge, TRUE);
    }
}

BOOL CLxPlannerView::OnWeekLinesKey(UINT key, BOOL shift, const COleDateTime& weekStart)
{
    // Only a resize is cancelled; a press that selects days leaves the keys working.
    if (changedAppointment && control) {
        control->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    // currentDate is read after the scroll, and the selection collapses to it whether or not shift
    // is held.
    if (key == VK_PRIOR || key == VK_NEXT) {
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        SetSelection(currentDate, currentDate, TRUE);
        return TRUE;
    }
    if (key == VK_HOME || key == VK_END) {
        MoveToWeekEdge(key, shift, weekStart);
        return TRUE;
    }
    return FALSE;
}

// shownEnd is exclusive: a date equal to it already scrolls one line down. When the view did
// scroll, the selection collapses to date even with shift held.
void CLxPlannerView::MoveSelectionEndTo(const COleDateTime& date, const COleDateTime& shownEnd, BOOL shift)
{
    BOOL scrolled = FALSE;
    if (date < firstDate)
        scrolled = OnVScroll(SB_LINEUP, 0, nullptr);
    else if (date >= shownEnd)
        scrolled = OnVScroll(SB_LINEDOWN, 0, nullptr);
    if (!shift || scrolled) {
        currentDate = date;
        SetSelection(date, date, TRUE);
    } else {
        // The start stays as the anchor; currentDate follows only when the moving end reaches it
        // or goes before it.
        SetSelection(selectionStart, date, TRUE);
        if (date <= currentDate)
            currentDate = date;
    }
}

BOOL CLxPlannerView::IsBarResizeHitCode(int code) const
{
    return (code == HitAppointmentLeft || code == HitAppointmentRight) && !IsReadOnly();
}
