// CLxPlannerViewDay: hit testing, points and dates, the selection in whole time steps or days, keyboard navigation,
// whole-day selection in the header and all-day area, scrolling, bringing appointments into sight and the drag preview.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include "framework/OleDragDrop.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/appointments/AppointmentStorage.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

namespace {

constexpr DWORD kInputNoIcons = 0x00001000;
// A time with 59 seconds marks the end of a step or day and one with 0 seconds a start; StepStart
// and SetSelection tell the two apart by the seconds alone.
const COleDateTimeSpan kInputLastSecond(0, 23, 59, 59);

BOOL IsZeroInputDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

BOOL SameInputDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (a.GetStatus() != COleDateTime::valid || a.m_dt == b.m_dt);
}

// The time is added as a span, so a minute of 60 carries into the next hour instead of making the
// date invalid.
COleDateTime AtTime(const COleDateTime& day, int hour, int minute, int second = 0)
{
    return PlannerDateOnly(day) + COleDateTimeSpan(0, hour, minute, second);
}

// An end moment (seconds 59) becomes the start of its step.
COleDateTime StepStart(const COleDateTime& date, int step)
{
    // With a step of 30, 10:59:59 becomes 10:30:00, while a start such as 10:15:00 comes back
    // unchanged, even off the grid.
    if (date.GetSecond() != 59)
        return date;
    return AtTime(date, date.GetHour(), date.GetMinute() / step * step);
}

// minute is the start minute of the step: 30 with a step of 30 gives 30 + 29 = 59, so the step at
// 10:30 ends at 10:59:59.
COleDateTime StepEnd(const COleDateTime& date, int minute, int step)
{
    return AtTime(date, date.GetHour(), 0) + COleDateTimeSpan(0, 0, minute + step - 1, 59);
}

BOOL IsDayArea(int hit)
{
    return hit == HitHeader || hit == HitResourceCaption || hit == HitAllDayArea;
}

} // namespace

// From timeBarRect.top downwards come the header, the all-day area and the time rows. Appointments
// are ignored here, so mouse tracking can ask for the area alone; HitTest adds them.
int CLxPlannerViewDay::HitTestArea(const CPoint& point) const
{
    const int clientTop = timeBarRect.top;
    int hit = HitNone;
    BOOL barTop = FALSE;
    if (timeBarRect.PtInRect(point)) {
        hit = point.y >= clientTop + headerHeight + allDayHeight ? HitTimeBar : HitNone;
        barTop = hit == HitNone;
    } else if (viewRect.left <= point.x && point.x <= viewRect.right) {
        if (point.y >= clientTop && point.y < clientTop + headerHeight)
            hit = HitHeader;
        else if (point.y >= clientTop + headerHeight && point.y < clientTop + headerHeight + allDayHeight)
            hit = HitAllDayArea;
        else if (viewRect.PtInRect(point))
            hit = HitClient;
    }
    if (GetPlannerDrawFlags() & kInputNoIcons)
        return hit;
    if (hit == HitTimeBar || hit == HitClient)
        return HitTestUpDownIcons(upIcons, downIcons, point, hit);
    if (barTop || hit == HitAllDayArea)
        return HitTestUpDownIcons(allDayUpIcons, allDayDownIcons, point, hit);
    return hit;
}

int CLxPlannerViewDay::HitTest(const CPoint& point) const
{
    const int area = HitTestArea(point);
    // An icon code from HitTestArea passes through untouched, so an icon wins over an appointment
    // beneath it.
    if (area == HitClient || area == HitAllDayArea) {
        const int onAppointment = HitTestAppointment(point);
        if (onAppointment != HitNone)
            return onAppointment;
    }
    return area;
}

// The column gives the day and the row the start of a time step. A point above the rows gets
// midnight, and one left of the columns gets the day of currentDate.
COleDateTime CLxPlannerViewDay::GetDateFromPoint(const CPoint& point) const
{
    CRect area = viewRect;
    if (!timeBarRect.IsRectEmpty())
        area.left = timeBarRect.right;
    const int days = std::max(1, GetDayCount());
    // A width of 100 over 7 days rounds to 14, so pixels 98 and 99 give index 7, which the limit
    // below brings back to 6.
    const int width = RoundToInt(static_cast<double>(area.Width()) / days);
    COleDateTime date = currentDate;
    if (point.x >= area.left) {
        const int index = width > 0 ? (point.x - area.left) / width : 0;
        // The rightmost pixels of the last day round to an index past it: they stay on the last shown day.
        date = PlannerAddDays(firstDate, std::min(index, days - 1));
    }
    date = PlannerDateOnly(date);
    if (point.y >= area.top && captionHeight > 0) {
        const int step = GetTimeScaleStepMinutes(GetTimeScale());
        // The division comes before the multiplication, so the minutes fall on a step: with rows
        // of 20 pixels, 30-minute steps and first row 16, a point 45 pixels down gives 365 / 20 =
        // 18 rows, or 540 minutes, 09:00.
        const int minutes = (GetFirstVisibleRow() * captionHeight + point.y - area.top) / captionHeight * step;
        date += COleDateTimeSpan(0, 0, minutes, 0);
    }
    // A point below the last row names the start of the last time step shown, a cell that exists.
    if (date > lastDate)
        date = StepStart(lastDate, GetTimeScaleStepMinutes(GetTimeScale()));
    if (date < firstDate)
        date = firstDate;
    return date;
}

// The rectangle can lie above or below the visible rows, and OnArrowKey relies on that to decide
// whether to scroll. It is empty when the date is outside the view or the day cells do not match
// the day count.
CRect CLxPlannerViewDay::GetRectFromDate(const COleDateTime& date) const
{
    if (date < firstDate || date > lastDate || dayRects.GetSize() != GetDayCount())
        return CRect();
    const int index = PlannerWholeDays(PlannerDateOnly(date) - firstDate);
    if (index < 0 || index >= dayRects.GetSize())
        return CRect();
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    CRect rect = dayRects[index];
    const int row = ((date.GetHour() - GetFirstViewHour()) * 60 + date.GetMinute()) / step - vertScroll.position;
    rect.top += row * captionHeight;
    rect.bottom = rect.top + captionHeight;
    return rect;
}

// In a one-day selection the first cell is matched by hour, minute and second rather than by the
// stored doubles, so a tiny rounding difference need not drop it.
BOOL CLxPlannerViewDay::IsDateInSelection(const COleDateTime& date) const
{
    const COleDateTime& earlier = selectionStart < selectionFinish ? selectionStart : selectionFinish;
    if (IsSameDay(date, selectionStart) && IsSameDay(date, selectionFinish) && date.GetHour() == earlier.GetHour() &&
        date.GetMinute() == earlier.GetMinute() && date.GetSecond() == earlier.GetSecond())
        return TRUE;
    return CLxPlannerView::IsDateInSelection(date);
}

// Turns two moments into whole steps and keeps their direction: the earlier end becomes a step
// start, the later one a step end. With 30-minute steps, 09:10 to 10:20 becomes 09:00:00 to
// 10:29:59, and 11:00 back to 10:00 becomes 11:29:59 back to 10:00:00. An inactive view ignores
// the call.
void CLxPlannerViewDay::SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw)
{
    if (!active)
        return;
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    COleDateTime s = start;
    COleDateTime e = finish;
    // Equal ends are not snapped, so 10:15 twice with 30-minute steps selects 10:15:00 to
    // 10:44:59.
    if (s != e) {
        auto snap = [m](const COleDateTime& date) {
            if (date.GetSecond() == 59)
                return StepEnd(date, date.GetMinute() / m * m, m);
            return AtTime(date, date.GetHour(), date.GetMinute() / m * m);
        };
        s = snap(s);
        e = snap(e);
    }
    if (s <= e) {
        const BOOL same = s == e;
        s = StepStart(s, m);
        if (e.GetSecond() == 0)
            e = StepEnd(e, same ? s.GetMinute() : e.GetMinute(), m);
    } else {
        e = StepStart(e, m);
        if (s.GetSecond() == 0)
            s = StepEnd(s, s.GetMinute(), m);
    }
    // A day is flagged only when the selection covers it from 00:00:00 to 23:59:59, in either
    // direction. The flags depend on firstDate, so a caller that changes the shown days must do so
    // before SetSelection.
    if (wholeDaySelected.GetSize() == GetDayCount()) {
        const COleDateTime low = s < e ? s : e;
        const COleDateTime high = s < e ? e : s;
        for (INT_PTR i = 0; i < wholeDaySelected.GetSize(); ++i) {
            const COleDateTime day = PlannerAddDays(firstDate, static_cast<int>(i));
            wholeDaySelected[i] = low <= day && day + kInputLastSecond <= high ? 1 : 0;
        }
    }
    CLxPlannerView::SetSelection(s, e, redraw);
}

BOOL CLxPlannerViewDay::OnKeyDown(UINT key, UINT, UINT)
{
    if (!control)
        return FALSE;
    if (changedAppointment) {
        control->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    // Both ends go back to step starts so that whole steps can be added to them; SetSelection
    // restores the end seconds. In the key handlers s is the anchor and e the moving end.
    COleDateTime s = StepStart(selectionStart, m);
    COleDateTime e = StepStart(selectionFinish, m);
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT: return OnPageKey(key, shift, s, e);
    case VK_HOME:
    case VK_END: return OnHomeEndKey(key, shift, s, e);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return OnArrowKey(key, shift, s, e);
    default: return FALSE;
    }
}

BOOL CLxPlannerViewDay::OnPageKey(UINT key, BOOL shift, COleDateTime& s, COleDateTime& e)
{
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    const int before = vertScroll.position;
    OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
    // A page of 20 rows with 30-minute steps moves the end by 600 minutes. When the rows cannot
    // scroll, it jumps to the first or last step of the day instead, here 00:00 or 23:30.
    if (vertScroll.position != before)
        e += COleDateTimeSpan(0, 0, (key == VK_PRIOR ? -1 : 1) * vertScroll.page * m, 0);
    else
        e = key == VK_PRIOR ? AtTime(currentDate, 0, 0) : AtTime(currentDate, 23, 60 - m);
    if (!shift)
        s = e;
    SetSelection(s, e, TRUE);
    return TRUE;
}

BOOL CLxPlannerViewDay::OnHomeEndKey(UINT key, BOOL shift, COleDateTime& s, COleDateTime& e)
{
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    if (key == VK_HOME) {
        e = AtTime(currentDate, GetViewStartHour(), GetViewStartMinute() / m * m);
    } else {
        int hour = GetViewEndHour();
        int minute = GetViewEndMinute() / m * m;
        // End must land on the last step before the view's end time. With 30-minute steps, 18:00
        // is rewritten as 17 hours and 60 minutes, giving 17:30, while 18:30 gives 18:00.
        if (minute < m) {
            if (hour >= 1)
                hour--;
            minute = 60;
        }
        e = AtTime(currentDate, hour, 0) + COleDateTimeSpan(0, 0, minute - m, 0);
    }
    if (!shift)
        s = e;
    // For End the row is counted one further, to the lower edge of the step: with a page of 20,
    // edge 36 scrolls to 16 and the step becomes the last full row.
    const int row = ((e.GetHour() - GetFirstViewHour()) * 60 + e.GetMinute()) / m + (key == VK_END ? 1 : 0);
    if (row < vertScroll.position || row > vertScroll.position + vertScroll.page)
        OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, key == VK_HOME ? row : row - vertScroll.page)),
                  nullptr);
    SetSelection(s, e, TRUE);
    return TRUE;
}

// Left and right move by days, up and down by one step. Leaving the shown days moves by the
// distance to GetNextDate or GetPrevDate, so the end keeps its place within the period.
BOOL CLxPlannerViewDay::OnArrowKey(UINT key, BOOL shift, COleDateTime& s, COleDateTime& e)
{
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    const int days = GetDayCount();
    if (key == VK_LEFT || key == VK_RIGHT) {
        int step = 1;
        BOOL moves = FALSE;
        if (key == VK_RIGHT) {
            const COleDateTime& later = shift ? e : (s < e ? e : s);
            if (IsSameDay(later, lastDate)) {
                step = PlannerWholeDays(GetNextDate() - firstDate);
                moves = TRUE;
            }
        } else {
            const COleDateTime& earlier = shift ? e : (s < e ? s : e);
            if (IsSameDay(earlier, firstDate)) {
                step = PlannerWholeDays(firstDate - GetPrevDate());
                moves = TRUE;
            }
        }
        if (key == VK_LEFT)
            step = -step;
        e = PlannerAddDays(e, step);
        // With shift the anchor stays, except when the view pages: then both ends move together
        // and the selection keeps its length.
        if (!shift || moves)
            s = PlannerAddDays(s, step);
    } else {
        const COleDateTime was = e;
        BOOL dayChanged = FALSE;
        if (key == VK_UP) {
            e -= COleDateTimeSpan(0, 0, m, 0);
            // Paging back needs several shown days and a step above the top of the first one. The
            // shift starts from was, not from the stepped e, so 08:00 stays 08:00. Otherwise the
            // end stops at the first shown hour of the current day.
            if (e < AtTime(firstDate, GetFirstViewHour(), 0) && days > 1) {
                e = PlannerAddDays(was, -PlannerWholeDays(firstDate - GetPrevDate()));
                dayChanged = TRUE;
            } else if (e < AtTime(currentDate, GetFirstViewHour(), 0)) {
                e = AtTime(currentDate, GetFirstViewHour(), 0);
            }
        } else {
            e += COleDateTimeSpan(0, 0, m, 0);
            if (e > AtTime(lastDate, GetLastViewHour(), 59, 59) && days > 1) {
                e = PlannerAddDays(was, PlannerWholeDays(GetNextDate() - firstDate));
                dayChanged = TRUE;
            } else if (e > AtTime(currentDate, GetLastViewHour(), 60 - m)) {
                e = AtTime(currentDate, GetLastViewHour(), 60 - m);
            }
        }
        // A change of period drops the extension, so even with shift a single step is left
        // selected.
        if (!shift || dayChanged)
            s = e;
    }
    if (!IsSameDay(e, currentDate)) {
        currentDate = PlannerDateOnly(e);
        if (currentDate < firstDate || currentDate > lastDate) {
            // The new period is set up and laid out before SetSelection, which works out the
            // whole-day flags from firstDate.
            firstDate = CalcStartDate(currentDate);
            lastDate = PlannerAddDays(firstDate, days - 1) + kInputLastSecond;
            UpdateView();
            AdjustLayout(FALSE);
            SetSelection(s, e, TRUE);
            return TRUE;
        }
    }
    BOOL scroll = FALSE;
    if (vertScroll.maximum != 0 && (key == VK_UP || key == VK_DOWN)) {
        const COleDateTime& earlier = s < e ? s : e;
        const COleDateTime& later = s < e ? e : s;
        if (key == VK_UP)
            scroll = GetRectFromDate(earlier).top < viewRect.top;
        else
            scroll = GetRectFromDate(StepStart(later, m)).bottom > viewRect.bottom;
    }
    SetSelection(s, e, !scroll);
    if (scroll)
        OnVScroll(key == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

// anchorDay may carry a time, such as the 23:59:59 of an earlier backward drag, so both dates are
// cut to their day. Dragging back from Wednesday to Monday gives Wednesday 23:59:59 down to Monday
// 00:00:00, which covers both days fully.
void CLxPlannerViewDay::SelectWholeDays(const COleDateTime& anchorDay, const COleDateTime& date, BOOL redraw)
{
    COleDateTime start = PlannerDateOnly(anchorDay);
    COleDateTime end = PlannerDateOnly(date) + kInputLastSecond;
    if (anchorDay >= date) {
        start = PlannerDateOnly(anchorDay) + kInputLastSecond;
        end = PlannerDateOnly(date);
    }
    SetSelection(start, end, redraw);
}

BOOL CLxPlannerViewDay::OnLButtonDown(UINT flags, CPoint point)
{
    // HitTest is used rather than HitTestArea, so a press on an appointment in the all-day area
    // goes to the base class.
    if (!IsDayArea(HitTest(point)))
        return CLxPlannerView::OnLButtonDown(flags, point);
    const XLxAppointmentList* selected = GetSelectedAppointments();
    const BOOL unselected = selected && !selected->IsEmpty();
    if (unselected)
        ClearAppointmentSelection();
    const DWORD resource = GetResourceFromPoint(point);
    const COleDateTime date = GetDateFromPoint(point);
    const COleDateTime day = PlannerDateOnly(date);
    const DWORD current = control ? control->GetCurrentResourceID() : 0;
    if (IsZeroInputDate(day) ||
        (day == currentDate && date == selectionStart && date == selectionFinish && resource == current)) {
        // SetSelection does not run on this path, so the cleared appointments need their own
        // repaint.
        if (unselected && HasControlWindow())
            control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    currentDate = day;
    SetCurrentResourceID(resource, FALSE, TRUE);
    if (flags & MK_SHIFT)
        SelectWholeDays(selectionStart, date, TRUE);
    else
        SetSelection(day, day + kInputLastSecond, TRUE);
    return TRUE;
}

BOOL CLxPlannerViewDay::OnMouseMove(UINT flags, CPoint point)
{
    // Only the area is asked for, so a day selection keeps growing while the pointer passes over
    // all-day appointments.
    const int hit = HitTestArea(point);
    if (!IsCaptured() || (control && control->IsDragging()) || changedAppointment || !IsDayArea(hit))
        return CLxPlannerView::OnMouseMove(flags, point);
    const COleDateTime date = GetDateFromPoint(point);
    if (IsZeroInputDate(date) || (SameInputDate(date, changeCurrentDate) && hit == changeArea))
        return TRUE;
    changeCurrentDate = date;
    changeArea = hit;
    SelectWholeDays(selectionStart, date, TRUE);
    return TRUE;
}

BOOL CLxPlannerViewDay::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    CScrollBar* allDayBar = control ? control->GetAllDayScrollBar(TRUE) : nullptr;
    // A null bar, as the key handlers pass, means the time rows; only the window of the all-day
    // bar picks the other state.
    const BOOL allDay = bar && allDayBar && bar->GetSafeHwnd() == allDayBar->GetSafeHwnd();
    XScrollState& state = allDay ? allDayScroll : vertScroll;
    if (code > SB_BOTTOM)
        return FALSE;
    int next = state.position;
    switch (code) {
    case SB_LINEUP: next--; break;
    case SB_LINEDOWN: next++; break;
    case SB_PAGEUP: next -= state.page; break;
    case SB_PAGEDOWN: next += state.page; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = state.maximum; break;
    default: next = static_cast<int>(position); break;
    }
    next = std::max(next, 0);
    // The last position leaves a full page in view: maximum 47 and page 20 give 28, showing rows
    // 28 to 47.
    next = std::min(next, state.maximum - state.page + 1);
    // When every row fits (page above maximum + 1) the upper bound is negative: the position stays at 0 rather than
    // scrolling above the first row.
    next = std::max(next, 0);
    if (next == state.position)
        return FALSE;
    state.position = next;
    CLxPlannerView::OnVScroll(code, position, bar);
    return TRUE;
}

// TRUE also means that no scroll was needed, and a long appointment counts as such when no all-day
// scroll bar is shown. FALSE covers an empty rectangle and a position that cannot change.
BOOL CLxPlannerViewDay::EnsureVisible(const CLxAppointment* appointment, BOOL partial)
{
    if (!appointment)
        return FALSE;
    const BOOL isLong = CLxPlannerManagerCtrl::IsLongAppointment(appointment);
    if (isLong && !(control && control->showAllDayScrollBar))
        return TRUE;
    CRect rect;
    BOOL visible = FALSE;
    const CLxAppointmentDSExMap& pieces = appointment->GetViewPieces();
    if (!pieces.IsEmpty()) {
        const CLxAppointmentDrawStruct* first = pieces.GetAt(0).piece;
        rect = first->GetRect();
        visible = first->IsVisible();
        if (partial && !visible && !pieces.GetVisibleRect(TRUE).IsRectEmpty())
            return TRUE;
    } else {
        rect = appointment->GetDrawRect(COleDateTime(0.0));
        visible = appointment->IsVisibleDraw(COleDateTime(0.0));
    }
    if (rect.IsRectEmpty() || dayRects.IsEmpty())
        return FALSE;
    int top = dayRects[0].top;
    int bottom = dayRects[0].bottom;
    int pitch = captionHeight;
    XScrollState* state = &vertScroll;
    // Long appointments are measured against the band above viewRect, with a pitch two pixels
    // larger, and must be wholly in view, so partial is switched off.
    if (isLong) {
        top = viewRect.top - allDayHeight + 1;
        bottom = viewRect.top;
        pitch = captionHeight + 2;
        rect.top--;
        rect.bottom += 2;
        partial = FALSE;
        state = &allDayScroll;
    }
    rect.OffsetRect(0, 1);
    if (visible && (partial || (rect.top >= top && rect.bottom <= bottom)))
        return TRUE;
    if (pitch <= 0)
        return FALSE;
    // Normally the top edge is lined up with the top of the band. If the top is already inside and
    // the whole height fits, the bottom is lined up instead: with pitch 20, page 10 and a bottom
    // 240 pixels below top, that is 12 - 10 = 2 rows.
    int delta = (rect.top - top) / pitch;
    if (rect.top >= top && rect.top < bottom && rect.Height() <= bottom - top)
        delta = (rect.bottom - top) / pitch - state->page;
    int next = state->position + delta;
    // Clamped as in OnVScroll, never below 0 when every row fits.
    next = std::max(0, std::min(next, state->maximum - state->page + 1));
    if (next == state->position)
        return FALSE;
    state->position = next;
    // The base version is called directly, since this class's own OnVScroll would find the
    // position already set and return FALSE.
    return CLxPlannerView::OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(next),
                                     isLong && control ? control->GetAllDayScrollBar(TRUE) : nullptr);
}

void CLxPlannerViewDay::StartEditAppointment(CLxAppointment* appointment)
{
    if (!appointment || !HasControlWindow())
        return;
    if (!CLxPlannerManagerCtrl::IsLongAppointment(appointment) && appointment->GetVisibleRect(TRUE).top < viewRect.top)
        return;
    appointment->StartEdit(control);
}

// Rebuilds the drag preview, but only when the effect, date, area or resource differs from the
// last call. Besides the returned effect, layoutNeeded tells how much layout is wanted: 0 for
// none, 2 for cases that involve the all-day area, 1 for the rest.
DROPEFFECT CLxPlannerViewDay::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    DROPEFFECT effect = GetDropEffect(keyState, point);
    const DROPEFFECT current = control ? control->GetDragEffect() : DROPEFFECT_NONE;
    const BOOL effectChanged = effect != current;
    const BOOL emptyBefore = IsChangeOperationEmpty();
    const int areaBefore = changeArea;
    BOOL dateChanged = FALSE;
    BOOL areaChanged = FALSE;
    BOOL resourceChanged = FALSE;
    layoutNeeded = 0;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime date = GetDateFromPoint(point);
        const int hit = HitTestArea(point);
        const DWORD resource = GetResourceFromPoint(point);
        if (!IsZeroInputDate(date) && !SameInputDate(date, changeCurrentDate)) {
            changeCurrentDate = date;
            dateChanged = TRUE;
        }
        // Moving from the all-day area into the header does not count as leaving it, so the target
        // stays all-day.
        if (hit != changeArea && !(changeArea == HitAllDayArea && (hit == HitHeader || hit == HitResourceCaption))) {
            changeArea = hit;
            areaChanged = TRUE;
        }
        if (resource != changeResource) {
            changeResource = resource;
            resourceChanged = TRUE;
        }
    }
    const BOOL allDayTarget = changeArea == HitAllDayArea;
    const int noneLayout = current == DROPEFFECT_NONE || changeAreaStart != HitAllDayArea ? 1 : 2;
    if (effectChanged || dateChanged || areaChanged || resourceChanged) {
        if (dragStorage)
            dragStorage->RemoveAll();
        else
            dragStorage = new CLxAppointmentStorage;
        dragAppointments.RemoveAll();
        // The preview stays off until the new copies are complete, so the early returns below
        // leave it off.
        dragPreview = FALSE;
        if (effect == DROPEFFECT_NONE) {
            layoutNeeded = noneLayout;
            return DROPEFFECT_NONE;
        }
        CFile* stream = data && control ? data->GetFileData(CLxPlannerManagerCtrl::GetClipboardFormat()) : nullptr;
        if (!stream)
            return DROPEFFECT_NONE;
        const BOOL own = control->IsDragging();
        XLxAppointmentArray list;
        const BOOL read = CLxPlannerManagerCtrl::ReadAppointmentsFromStream(*stream, list, control->GetType(),
                                                                            own ? COleDateTime() : changeCurrentDate);
        delete stream;
        if (!read)
            return DROPEFFECT_NONE;
        // Appointments dragged from this control are read without a target date and then moved by
        // the distance dragged. The span is a positive length plus a direction: from 10:00 back to
        // 09:00 is one hour with forward FALSE.
        if (own) {
            const BOOL forward = changeCurrentDate >= changeStartDate;
            CLxPlannerManagerCtrl::MoveAppointments(
                list, forward ? changeCurrentDate - changeStartDate : changeStartDate - changeCurrentDate, forward);
        }
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            CLxAppointment* appointment = list[i];
            appointment->SetSelected(TRUE);
            const BOOL isLong = CLxPlannerManagerCtrl::IsLongAppointment(appointment);
            // A long appointment over the time rows, or a short one over the all-day area,
            // switches kind and gets the pointer's date for both ends, so its old length is not
            // used.
            if (isLong != allDayTarget) {
                appointment->SetAllDay(allDayTarget);
                appointment->SetInterval(changeCurrentDate, changeCurrentDate);
            }
            appointment->SetResourceID(changeResource);
            // A refused appointment has no owner and is deleted here; an accepted one is left to
            // the storage.
            if (!dragStorage->Add(appointment))
                delete appointment;
        }
        dragStorage->Query(dragAppointments, firstDate, lastDate);
        // The effect is asked for again now that the copies exist; if it turns to none, they are
        // dropped again.
        const DROPEFFECT again = GetDefaultDropEffect(keyState, point);
        if (again != effect) {
            effect = again;
            if (effect == DROPEFFECT_NONE) {
                dragStorage->RemoveAll();
                dragAppointments.RemoveAll();
                layoutNeeded = noneLayout;
                return DROPEFFECT_NONE;
            }
        }
        dragPreview = TRUE;
    } else if (IsChangeOperationEmpty() == emptyBefore) {
        return effect;
    }
    const BOOL crossed = (areaBefore == HitAllDayArea) != allDayTarget;
    const BOOL relayout = crossed || (effectChanged && changeAreaStart == HitAllDayArea && allDayTarget) ||
                          (current == DROPEFFECT_NONE && allDayTarget) ||
                          ((dateChanged || resourceChanged) && allDayTarget);
    // With the time rows as start and target, a new date gives 1; entering or leaving the all-day
    // area, or a new date or resource inside it, gives 2.
    layoutNeeded = relayout ? 2 : 1;
    return effect;
}
