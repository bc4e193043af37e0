// CLxPlannerViewSchedule: hit tests, resource captions, sideways resizing, the keyboard along the time axis and
// across resources, scrolling in both directions, dragging onto another resource's row and bringing a bar in sight.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewSchedule.h"

#include "framework/OleDragDrop.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/appointments/AppointmentStorage.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

namespace {

// Takes the value 0.0, COleDateTime's zero point, to mean that no date was found. OnMouseMove and
// OnDragOver test the result of GetDateFromPoint with it before they touch changeCurrentDate. A
// date whose status is not valid is not null here.
BOOL ScheduleInputIsNull(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// Compares the full value, time of day included, so 10:00 and 10:30 of one day differ. Two dates
// that are both not valid are equal when their status matches, whatever their m_dt holds.
BOOL ScheduleSameDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (a.GetStatus() != COleDateTime::valid || a.m_dt == b.m_dt);
}

COleDateTime ScheduleAtTime(const COleDateTime& day, int hour, int minute)
{
    return PlannerDateOnly(day) + COleDateTimeSpan(0, hour, minute, 0);
}

COleDateTime ScheduleWithoutSeconds(const COleDateTime& date)
{
    return ScheduleAtTime(date, date.GetHour(), date.GetMinute());
}

// The maximum is inclusive, as in a Windows scroll bar, so the last position is maximum - page +
// 1: a maximum of 999 with a page of 400 stops at 600. When the page is larger than the content
// that bound is negative, and the final max brings it back to 0.
int ScheduleClampScroll(const CLxPlannerView::XScrollState& state, int next)
{
    next = std::max(0, next);
    if (state.maximum != state.page)
        next = std::min(next, state.maximum - state.page + 1);
    else if (next > 0)
        next = 1;
    return std::max(0, next);
}

// Paints before returning instead of waiting for the queued WM_PAINT, so the view follows the
// mouse during a drag. Does nothing without a window.
void ScheduleRedrawNow(CWnd* control)
{
    if (control && control->GetSafeHwnd()) {
        control->Invalidate();
        control->UpdateWindow();
    }
}

} // namespace

// ---- Hit tests ----

int CLxPlannerViewSchedule::HitTest(const CPoint& point) const
{
    const int area = HitTestArea(point);
    // Appointments are looked up for the plain client area alone. Another code from HitTestArea,
    // such as the time bar or a resource caption, is returned as it is.
    if (area == HitClient) {
        const int onAppointment = HitTestAppointment(point);
        if (onAppointment != HitNone)
            return onAppointment;
    }
    return area;
}

// The order of the tests decides which part wins: resource captions, then the time bar, then the
// header band and the client area. HitNone is left for a point outside them.
int CLxPlannerViewSchedule::HitTestArea(const CPoint& point) const
{
    // The last day column may end before the view does. The strip to its right belongs to no date,
    // so the span is cut there.
    CRect span = viewRect;
    if (!dayRects.IsEmpty() && dayRects[dayRects.GetSize() - 1].right < span.right)
        span.right = dayRects[dayRects.GetSize() - 1].right;
    int code = HitNone;
    // Captions begin below the header and the time bar together. With a header of 20 and a time
    // bar from 20 to 50, that is y = 50 + 20 - 20 = 50, so the corner above the first caption is
    // not a caption.
    if (!resourceColumn.IsRectEmpty() && resourceColumn.PtInRect(point) &&
        point.y >= timeBar.bottom + headerHeight - timeBar.top)
        code = HitResourceCaption;
    else if (!timeBar.IsRectEmpty() && timeBar.PtInRect(point))
        code = HitTimeBar;
    else if (span.left <= point.x && point.x <= span.right) {
        // The header is measured from y = 0 and takes x equal to span.right, while PtInRect leaves
        // out the right and bottom edges of the client area.
        if (0 <= point.y && point.y < headerHeight)
            code = HitHeader;
        else if (span.PtInRect(point))
            code = HitClient;
    }
    if ((code == HitTimeBar || code == HitClient) && !(GetPlannerDrawFlags() & kPlannerDrawNoIcons))
        return HitTestUpDownIcons(upIcons, downIcons, point, code);
    return code;
}

// Translates the appointment's own hit code into the view's code. HitNone says that no appointment
// lies under the point, and HitTest then falls back to the area code.
int CLxPlannerViewSchedule::HitTestAppointment(const CPoint& point) const
{
    const CLxAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment)
        return HitNone;
    switch (appointment->HitTestEx(point, HitTestBar)) {
    case AppointmentHitMove: return HitAppointmentMove;
    case AppointmentHitLeft: return HitAppointmentLeft;
    case AppointmentHitRight: return HitAppointmentRight;
    default: return HitAppointment;
    }
}

// Ctrl copies, otherwise the drop moves. Resource captions do accept a drop: OnDragOver then
// changes the resource and leaves the times alone.
DWORD CLxPlannerViewSchedule::GetDropEffect(DWORD keyState, const CPoint& point) const
{
    const int area = HitTestArea(point);
    if (area == HitNone || area == HitHeader)
        return DROPEFFECT_NONE;
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Time runs sideways in this view, so the left and right edges of a bar resize it. A read-only
// view offers neither.
BOOL CLxPlannerViewSchedule::IsResizeHitCode(int code) const
{
    return (code == HitAppointmentLeft || code == HitAppointmentRight) && !IsReadOnly();
}

// ---- Mouse ----

BOOL CLxPlannerViewSchedule::OnLButtonDown(UINT flags, CPoint point)
{
    if (HitTest(point) != HitResourceCaption)
        return CLxPlannerViewDay::OnLButtonDown(flags, point);
    // A press on a caption while appointments are selected only unselects them.
    BOOL redraw = FALSE;
    const XLxAppointmentList* selected = GetSelectedAppointments();
    if (selected && !selected->IsEmpty()) {
        ClearAppointmentSelection();
        redraw = TRUE;
    }
    const DWORD resource = GetResourceFromPoint(point);
    // The control's current resource has precedence; the view's own field serves when there is no
    // control.
    const DWORD current = control ? control->GetCurrentResourceID() : currentResource;
    // Reached with redraw still FALSE when nothing was selected. After unselecting, the current
    // resource stays, and a second press is needed to change it.
    if (resource != current && !redraw)
        redraw = SetCurrentResourceID(resource, FALSE, TRUE);
    if (redraw)
        ScheduleRedrawNow(control);
    return TRUE;
}

// While the mouse is captured, a move extends the selection or resizes the appointment being
// changed. changeCurrentDate remembers the last date reached, so moves within the same step do no
// work here.
BOOL CLxPlannerViewSchedule::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsCaptured())
        return CLxPlannerViewDay::OnMouseMove(flags, point);
    const int area = HitTestArea(point);
    // A caption has no date under it, so the move is consumed and the last date and selection
    // stay.
    if (area == HitResourceCaption)
        return TRUE;
    const BOOL ownDrag = IsDragDrop();
    // Nothing goes on outside the areas or over the header. An all-day area additionally stops a
    // plain selection drag, but not a drag of appointments or a resize.
    const BOOL goOn = (ownDrag || (area != HitHeader && area != HitAllDayArea) || changedAppointment) &&
                      area != HitNone && area != HitHeader;
    if (goOn) {
        const COleDateTime at = GetDateFromPoint(point);
        changeArea = area;
        if (!ScheduleInputIsNull(at) && !ScheduleSameDate(at, changeCurrentDate)) {
            changeCurrentDate = at;
            // During a drag of the view's own appointments with none being resized, neither branch
            // runs and the new date is just remembered.
            if (!ownDrag && !changedAppointment)
                SetSelection(selectionStart, at, TRUE);
            else if (changedAppointment)
                ResizeChangedAppointment(at, point);
        }
    }
    return CLxPlannerViewDay::OnMouseMove(flags, point);
}

// Moves the edge named by changeHitCode to the date under the pointer, keeps start at or before
// finish, then sorts and lays out again. Must be called with changedAppointment set, as it is used
// without a test.
void CLxPlannerViewSchedule::ResizeChangedAppointment(const COleDateTime& at, const CPoint& point)
{
    CLxAppointment* appointment = changedAppointment;
    COleDateTime start = appointment->GetStart();
    COleDateTime finish = appointment->GetFinish();
    // An all-day finish names the last day itself, while a timed finish is the moment the bar
    // ends. A finish on 4 May becomes 5 May 00:00, so the last day is not lost when the
    // appointment turns timed below.
    if (appointment->IsAllDay())
        finish = PlannerAddDays(finish, 1);
    if (changeHitCode == HitAppointmentLeft) {
        if (at != start)
            start = ScheduleWithoutSeconds(at);
        // Dragging the left edge past the right one stops at length zero rather than swapping the
        // edges.
        if (finish < start)
            start = finish;
    } else if (changeHitCode == HitAppointmentRight) {
        // The right edge goes to the end of the step under the pointer. With a unit of 30 minutes,
        // pointing at 10:00 makes the appointment finish at 10:30.
        const COleDateTime reach = at + GetDateSpanUnit();
        if (finish != reach)
            finish = ScheduleWithoutSeconds(reach);
        if (finish < start)
            finish = start;
    }
    // No change means no modified mark, no sorting and no repaint.
    if (start == appointment->GetStart() && finish == appointment->GetFinish())
        return;
    modified = TRUE;
    // Taken before the interval changes, because a bar that was or becomes longer than a day needs
    // the whole layout, and the old length is gone afterwards.
    const BOOL wasLong = appointment->IsLongerThanDay();
    appointment->SetAllDay(FALSE);
    appointment->SetInterval(start, finish);
    if (XLxAppointmentArray* shown = GetQueryAppointments())
        SortAppointments(*shown, shown->GetSize(), GetSortMode());
    if (wasLong || appointment->IsLongerThanDay()) {
        if (control)
            control->AdjustLayout(FALSE);
        // The layout may have put another date under a pointer that has not moved. Storing it
        // stops the next mouse move from taking the shift for a drag and resizing again.
        const COleDateTime again = GetDateFromPoint(point);
        if (!ScheduleInputIsNull(again))
            changeCurrentDate = again;
    } else {
        AdjustAppointments();
    }
    ScheduleRedrawNow(control);
}

// ---- Keyboard ----

BOOL CLxPlannerViewSchedule::OnKeyDown(UINT key, UINT, UINT)
{
    // During a resize, a key press cancels the operation through WM_CANCELMODE and is consumed, so
    // the keyboard cannot move the selection under it.
    if (changedAppointment) {
        if (HasControlWindow())
            control->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    // An inclusive end (second 59) counts as the start of its step.
    auto stepStart = [step](const COleDateTime& date) {
        if (date.GetSecond() != 59)
            return date;
        // With a step of 30, an end of 10:59:59 becomes minute 59 - 30 + 1 = 30, so 10:30, and
        // 10:29:59 becomes 10:00.
        return PlannerDateOnly(date) + COleDateTimeSpan(0, date.GetHour(), date.GetMinute() - step + 1, 0);
    };
    // With Shift, begin stays as the anchor and end moves. Without it, SelectStep drops begin and
    // selects the new step alone.
    const COleDateTime begin = stepStart(selectionStart);
    COleDateTime end = stepStart(selectionFinish);
    if (key == VK_PRIOR)
        key = VK_UP;
    else if (key == VK_NEXT)
        key = VK_DOWN;
    switch (key) {
    case VK_UP:
    case VK_DOWN: MoveResource(key == VK_UP); return TRUE;
    case VK_HOME:
        // The start minute is rounded down to a step: a view that starts at 8:45 with a step of 30
        // gives 45 / 30 * 30 = 30, so 8:30.
        end = ScheduleAtTime(currentDate, GetViewStartHour(), GetViewStartMinute() / step * step);
        SelectStep(begin, end, shift, 0);
        return TRUE;
    case VK_END: {
        // Finds the start of the last step before the view's end. With a step of 30, an end of
        // 18:00 borrows an hour and gives 17:60 - 30 = 17:30, and an end of 18:30 gives 18:00.
        int minute = GetViewEndMinute() / step * step;
        int hour = GetViewEndHour();
        if (minute < step) {
            if (hour > 0)
                hour--;
            minute = 60;
        }
        SelectStep(begin, ScheduleAtTime(currentDate, hour, minute - step), shift, 1);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const int first = GetFirstViewHour();
        const int last = GetLastViewHour();
        // Kept from before the step, so that crossing midnight shows up as a different day.
        const COleDateTime day = PlannerDateOnly(end);
        if (key == VK_LEFT) {
            // With hours 8 to 17 shown and a step of 30, going left from 8:00 gives 7:30, which is
            // before the first hour, so the selection lands on 17:30 of the previous day.
            end -= COleDateTimeSpan(0, 0, step, 0);
            // Before the first shown hour, or back past midnight when the shown hours end earlier.
            if (end.GetHour() < first || PlannerDateOnly(end) != day)
                end = ScheduleAtTime(PlannerAddDays(day, -1), last, 60 - step);
        } else {
            end += COleDateTimeSpan(0, 0, step, 0);
            // Past the last shown hour, or past midnight when the shown hours start later.
            if (end.GetHour() > last || PlannerDateOnly(end) != day)
                end = ScheduleAtTime(PlannerAddDays(day, 1), first, 0);
        }
        // The arrows stop at the first step of firstDate and the last step of lastDate; they do
        // not load other days.
        const COleDateTime low = ScheduleAtTime(firstDate, first, 0);
        const COleDateTime high = ScheduleAtTime(lastDate, last, 60 - step);
        end = end < low ? low : (end > high ? high : end);
        // Home and End work on currentDate, so it has to follow the moving end onto another day.
        if (PlannerDateOnly(end) != PlannerDateOnly(currentDate))
            currentDate = PlannerDateOnly(end);
        SelectStep(begin, end, shift, key == VK_LEFT ? 0 : 1);
        return TRUE;
    }
    default: return FALSE;
    }
}

// Makes the neighbouring resource current and scrolls its row into sight. With one resource or
// none there is no neighbour, and the key scrolls by a line instead.
void CLxPlannerViewSchedule::MoveResource(BOOL up)
{
    if (resources.GetSize() <= 1) {
        OnVScroll(up ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
        return;
    }
    const int count = static_cast<int>(resources.GetSize());
    const int index = FindResourceIndex(control ? control->GetCurrentResourceID() : currentResource);
    // The clamp makes the first and last resource the ends of the walk, where the key changes
    // nothing.
    const int target = std::max(0, std::min(index + (up ? -1 : 1), count - 1));
    if (target == index)
        return;
    const CArray<CRect, const CRect&>& rows = resources[target].rows;
    int v = 0;
    BOOL scroll = FALSE;
    if (vertScroll.maximum != 0 && !rows.IsEmpty()) {
        // Tests the edge that comes into sight last: the row's top going up, its bottom going
        // down. With position 0 and a page of 300, a bottom at 340 needs a scroll to 340 - 300 =
        // 40.
        v = rows[0].top + (up ? 0 : rows[0].Height()) - viewRect.top;
        scroll = v < vertScroll.position || vertScroll.position + vertScroll.page < v;
    }
    SetCurrentResourceID(resources[target].id, !scroll, TRUE);
    // Without a scroll bar argument, NextScrollPosition takes this position as given and does not
    // round it to a row.
    if (scroll)
        OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(up ? v : v - vertScroll.page), nullptr);
}

// Selects the step that starts at end, or stretches from start to it when shift is set, and
// scrolls sideways if needed. The edge is 0 to show the step's left side and 1 to show its right
// side.
void CLxPlannerViewSchedule::SelectStep(const COleDateTime& start, COleDateTime end, BOOL shift, int edge)
{
    const COleDateTime begin = shift ? start : end;
    BOOL scroll = FALSE;
    int x = 0;
    if (horzScroll.maximum != 0) {
        const int step = GetTimeScaleStepMinutes(GetTimeScale());
        const int first = GetFirstViewHour();
        const int k = PlannerWholeDays(PlannerDateOnly(end) - PlannerDateOnly(firstDate));
        // Counts the steps from the first shown hour of firstDate, skipping hidden hours. With
        // hours from 8, 10 hours a day and a step of 30, 9:30 on the second day is (60 + 600 + 30)
        // / 30 = 23 steps; edge 1 makes it 24.
        x = (((end.GetHour() - first) * 60 + k * GetViewHourCount() * 60 + end.GetMinute()) / step + edge) * stepWidth;
        scroll = x < horzScroll.position || horzScroll.position + horzScroll.page < x;
    }
    // When a scroll follows, the selection is set without redrawing, so the view is not painted at
    // the old position first.
    SetSelection(begin, end, !scroll);
    if (scroll)
        OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(edge == 0 ? x : x - horzScroll.page), nullptr);
}

// ---- Scrolling ----

BOOL CLxPlannerViewSchedule::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    // This view has no all-day area.
    if (bar && control && bar == control->GetAllDayScrollBar(FALSE))
        return FALSE;
    int next = 0;
    // Codes without a target, such as SB_ENDSCROLL, are consumed without moving.
    if (!NextScrollPosition(vertScroll, code, position, bar, captionHeight, next))
        return TRUE;
    next = ScheduleClampScroll(vertScroll, next);
    if (next == vertScroll.position)
        return TRUE;
    // The new position is stored before the base class runs, because the call passes on the
    // original code and position and not the clamped result.
    vertScroll.position = next;
    return CLxPlannerView::OnVScroll(code, position, bar);
}

BOOL CLxPlannerViewSchedule::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    int next = 0;
    if (!NextScrollPosition(horzScroll, code, position, bar, stepWidth, next))
        return TRUE;
    next = ScheduleClampScroll(horzScroll, next);
    // A scroll that is already at its limit ends here, before the base class is called.
    if (next == horzScroll.position)
        return TRUE;
    horzScroll.position = next;
    return CLxPlannerView::OnHScroll(code, position, bar);
}

// Works out the wanted position without limiting it; SB_BOTTOM, for one, gives the maximum itself.
// Callers must pass next through ScheduleClampScroll. FALSE leaves next untouched.
BOOL CLxPlannerViewSchedule::NextScrollPosition(const XScrollState& state, UINT code, UINT position, CScrollBar* bar,
                                                int unit, int& next) const
{
    int thumb = static_cast<int>(position);
    // A scroll message carries 16 bits of thumb position. The bar itself reports all 32, which
    // long content needs.
    if ((code == SB_THUMBTRACK || code == SB_THUMBPOSITION) && bar && bar->GetSafeHwnd()) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (bar->GetScrollInfo(&info, SIF_TRACKPOS))
            thumb = info.nTrackPos;
    }
    switch (code) {
    case SB_LINEUP: next = state.position - unit; break;
    case SB_LINEDOWN: next = state.position + unit; break;
    case SB_PAGEUP: next = state.position - state.page; break;
    case SB_PAGEDOWN: next = state.position + state.page; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = state.maximum; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        next = thumb;
        // A dragged thumb snaps down to a whole unit: 137 with a unit of 20 becomes 120. The last
        // position is exempt, as rounding it down would keep the end of the content out of reach.
        if (thumb != state.maximum - state.page + 1 && bar && unit > 0)
            next = thumb / unit * unit;
        break;
    default: return FALSE;
    }
    return TRUE;
}

// ---- Drag and drop ----

void CLxPlannerViewSchedule::EmptyDragAppointments()
{
    // Recurrence clones are deleted here, while other entries are left to dragStorage. The loop
    // must run before the storage is emptied, since it reads entries the storage holds.
    for (INT_PTR i = 0; i < dragAppointments.GetSize(); ++i) {
        if (dragAppointments[i] && dragAppointments[i]->IsRecurrenceClone())
            delete dragAppointments[i];
    }
    dragAppointments.RemoveAll();
    // Created on first use, so dragStorage can be used without a test after this call.
    if (!dragStorage)
        dragStorage = new CLxAppointmentStorage;
    dragStorage->RemoveAll();
}

// Rebuilds the preview from the dragged data when the effect, date, area or resource has changed,
// and otherwise returns early. layoutNeeded tells the caller whether the view must be laid out
// again.
DROPEFFECT CLxPlannerViewSchedule::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    DROPEFFECT effect = GetDropEffect(keyState, point);
    const BOOL effectChanged = !control || effect != control->GetDragEffect();
    const BOOL emptyBefore = IsChangeOperationEmpty();
    layoutNeeded = 0;
    BOOL changed = effectChanged;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime at = GetDateFromPoint(point);
        const int area = HitTestArea(point);
        const DWORD resource = GetResourceFromPoint(point);
        if (!ScheduleInputIsNull(at) && !ScheduleSameDate(at, changeCurrentDate)) {
            changeCurrentDate = at;
            changed = TRUE;
        }
        if (area != changeArea || resource != changeResource) {
            changeArea = area;
            changeResource = resource;
            changed = TRUE;
        }
    }
    if (!changed) {
        if (IsChangeOperationEmpty() != emptyBefore)
            layoutNeeded = 1;
        return effect;
    }
    EmptyDragAppointments();
    dragPreview = effect != DROPEFFECT_NONE;
    if (effect == DROPEFFECT_NONE) {
        layoutNeeded = 1;
        return effect;
    }
    // Data that holds no appointments shows nothing, so nothing is redrawn for it.
    CFile* stream = data ? data->GetFileData(CLxPlannerManagerCtrl::GetClipboardFormat()) : nullptr;
    if (!stream) {
        dragPreview = FALSE;
        return DROPEFFECT_NONE;
    }
    const BOOL ownDrag = IsDragDrop();
    XLxAppointmentArray list;
    // The view's own drag passes an empty date here and is shifted by the pointer's distance
    // further down. Data from elsewhere is read with the date under the pointer.
    const BOOL read = CLxPlannerManagerCtrl::ReadAppointmentsFromStream(*stream, list, PlannerViewType::Schedule,
                                                                        ownDrag ? COleDateTime() : changeCurrentDate);
    // GetFileData hands over a new CFile, which the caller has to delete.
    delete stream;
    if (read && changeArea != HitResourceCaption) {
        // Pointing at a time of day turns all-day appointments into timed ones, with the finish
        // moved to the end of the last day. A pointer exactly at midnight leaves them all-day.
        const BOOL timed = changeCurrentDate != PlannerDateOnly(changeCurrentDate);
        for (INT_PTR i = 0; timed && i < list.GetSize(); ++i) {
            if (list[i]->IsAllDay()) {
                list[i]->SetAllDay(FALSE);
                list[i]->SetInterval(list[i]->GetStart(), PlannerAddDays(list[i]->GetFinish(), 1));
            }
        }
        if (ownDrag) {
            // The distance is passed without a sign and the direction separately: from 10:00 back
            // to 9:00 is one hour with forward FALSE.
            const BOOL forward = changeCurrentDate >= changeStartDate;
            CLxPlannerManagerCtrl::MoveAppointments(
                list, forward ? changeCurrentDate - changeStartDate : changeStartDate - changeCurrentDate, forward);
        }
    }
    for (INT_PTR i = 0; read && i < list.GetSize(); ++i) {
        list[i]->SetSelected(TRUE);
        list[i]->SetResourceID(changeResource);
        // The storage takes over what it accepts; a refused appointment still belongs to this loop
        // and is deleted.
        if (!dragStorage->Add(list[i]))
            delete list[i];
    }
    list.RemoveAll();
    dragStorage->Query(dragAppointments, firstDate, lastDate);
    // The default effect has the last word. If it refuses the drop, the preview just built is
    // thrown away again.
    const DROPEFFECT fallback = GetDefaultDropEffect(keyState, point);
    if (fallback != effect) {
        effect = fallback;
        if (effect == DROPEFFECT_NONE)
            EmptyDragAppointments();
    }
    layoutNeeded = 1;
    return effect;
}

// ---- Bringing a bar in sight ----

BOOL CLxPlannerViewSchedule::EnsureVisible(const CLxAppointment* appointment, BOOL partial)
{
    if (!appointment)
        return FALSE;
    CRect rect;
    BOOL shown = FALSE;
    const CLxAppointmentDSExMap& pieces = appointment->GetViewPieces();
    BOOL anyShown = FALSE;
    BOOL found = FALSE;
    // A bar can consist of several pieces. The first one with a rectangle becomes the target,
    // while anyShown records whether some piece is in sight already.
    for (INT_PTR i = 0; i < pieces.GetCount(); ++i) {
        const CLxAppointmentDrawStruct* piece = pieces.GetAt(i).piece;
        anyShown = anyShown || piece->IsVisible();
        if (!found && !piece->GetRect().IsRectEmpty()) {
            rect = piece->GetRect();
            shown = piece->IsVisible();
            found = TRUE;
        }
    }
    // Without pieces, the single rectangle of the appointment stands in for them.
    if (pieces.IsEmpty()) {
        rect = appointment->GetDrawRect(COleDateTime());
        shown = appointment->IsVisibleDraw(COleDateTime());
    } else if (partial && !shown && anyShown) {
        return TRUE;
    }
    // A bar without a rectangle has no place to scroll to, and FALSE reports that.
    if (rect.IsRectEmpty())
        return FALSE;
    rect.OffsetRect(0, 1);
    if (shown && (partial || (viewRect.left <= rect.left && rect.right <= viewRect.right && viewRect.top <= rect.top &&
                              rect.bottom <= viewRect.bottom)))
        return TRUE;
    if (rect.right > viewRect.left && rect.left < viewRect.right)
        return TRUE;
    // Turns window coordinates into scroll coordinates: a left edge at 500 in a view starting at
    // 100, scrolled by 200, lies at 600.
    const int left = rect.left + horzScroll.position - viewRect.left;
    const int right = rect.right + horzScroll.position - viewRect.left;
    // A bar to the right that fits the view is aligned by its right edge: with right at 720 and a
    // page of 400, the position becomes 320. A bar to the left, or one wider than the view, is
    // aligned by its left edge so its start shows.
    const BOOL byRight = left >= horzScroll.position && rect.Width() <= viewRect.Width();
    const int target = byRight ? right : left;
    if (horzScroll.position <= target && target <= horzScroll.position + horzScroll.page)
        return TRUE;
    OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(byRight ? target - horzScroll.page : target), nullptr);
    return TRUE;
}
