// CLxPlannerView: mouse, wheel, cursor, scrolling, the delayed click that opens the editor, resizing an appointment
// by its edges, drag feedback data, tooltips and the selection's description.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

#include "framework/OleDragDrop.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/appointments/AppointmentStorage.h"
#include "uilib/planner/appointments/PlannerInplaceEdit.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/toolbars/PopupMenu.h"
#include <utility>

namespace {

// Turns mouse, wheel, timer and scroll events into selections, resized appointments and drag
// feedback. A press selects; BeginChangeOperation then notes the press point and the appointment's
// old values, OnMouseMove changes the time selection or the interval, and EndChangeOperation hands
// the result to the control or restores the saved values. During a drag, OnDragOver rebuilds
// copies in dragStorage and lists them in dragAppointments, and small queries near the end tell
// whether originals, copies or the time selection are to be seen. changeStartDate and
// changeCurrentDate link these paths.
constexpr DWORD kSavedStartId = 0;
constexpr DWORD kSavedFinishId = 1;
constexpr DWORD kSavedAllDayId = 7;
constexpr UINT kPlannerEditorId = 2;

BOOL IsZeroDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// Equal statuses and, for valid dates, equal values.
BOOL SameChangeDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (a.GetStatus() != COleDateTime::valid || a.m_dt == b.m_dt);
}

// date's day at its hour and minute, seconds dropped.
COleDateTime WholeMinute(const COleDateTime& date)
{
    return PlannerDateOnly(date) + COleDateTimeSpan(0, date.GetHour(), date.GetMinute(), 0);
}

COleDateTime SavedDate(const CLxAppointmentPropertyList& list, DWORD id)
{
    const CLxAppointmentProperty* value = list.GetValue(id);
    return value ? value->AsDateTime() : COleDateTime();
}

HCURSOR SizeAllCursor()
{
    static const HCURSOR cursor = ::LoadCursor(nullptr, IDC_SIZEALL);
    return cursor;
}

void RedrawControlNow(CWnd* control)
{
    if (control && control->GetSafeHwnd()) {
        control->Invalidate();
        control->UpdateWindow();
    }
}

} // namespace

BOOL CLxPlannerView::OnLButtonDown(UINT flags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit != HitClient && hit != HitDayCaption && hit != HitTimeBar && hit <= HitDownIcon)
        return TRUE;
    BOOL redraw = FALSE;
    const BOOL shift = (flags & MK_SHIFT) != 0;
    if (!shift && (flags & MK_CONTROL) == 0) {
        const XLxAppointmentList* selected = GetSelectedAppointments();
        redraw = selected && !selected->IsEmpty();
        ClearAppointmentSelection();
    }
    if (hit > HitDownIcon) {
        if (CLxAppointment* appointment = GetAppointmentFromPoint(point)) {
            // A plain press has cleared the selection above, so the toggle selects; with Ctrl or
            // Shift held, pressing a selected appointment takes it out of the group.
            SelectAppointment(appointment, !appointment->IsSelected(), FALSE);
            redraw = TRUE;
        }
    }
    const COleDateTime at = GetDateFromPoint(point);
    const COleDateTime day = PlannerDateOnly(at);
    const DWORD resource = GetResourceFromPoint(point);
    const DWORD current = control ? control->GetCurrentResourceID() : 0;
    // Where the point has no date, or date, selection and resource would stay the same, the time
    // selection is left alone and a repaint happens only if the appointment selection was touched.
    if (IsZeroDate(day) ||
        (day == currentDate && at == selectionStart && at == selectionFinish && current == resource)) {
        if (redraw)
            RedrawControlNow(control);
        return TRUE;
    }
    currentDate = day;
    SetCurrentResourceID(resource, FALSE, TRUE);
    // Shift on free space stretches the selection from its old start to the pressed point; other
    // presses collapse it to that point.
    if (shift && hit <= HitDownIcon)
        SetSelection(selectionStart, at, TRUE);
    else
        SetSelection(at, at, TRUE);
    return TRUE;
}

// Arms the delayed editor when a plain release falls on the text of a selected appointment. TRUE
// means the timer was asked for, FALSE leaves the release to others. Keys or buttons still held
// show up in flags and prevent it.
BOOL CLxPlannerView::OnLButtonUp(UINT flags, CPoint point)
{
    if (HitTest(point) <= HitDownIcon || flags != 0 || IsReadOnly())
        return FALSE;
    CLxAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment || !appointment->IsSelected() || !appointment->PointInText(point))
        return FALSE;
    appointment->AdjustEditRect(point);
    StartClickTimer();
    return TRUE;
}

void CLxPlannerView::StartClickTimer()
{
    if (!HasControlWindow() || clickTimer != 0)
        return;
    // At a double-click time of 500 ms the delay is 166 ms. If no timer can be created the id
    // stays 0, and a later click can try again.
    clickTimer = control->SetTimer(kPlannerClickTimerId, ::GetDoubleClickTime() / 3, nullptr);
}

void CLxPlannerView::StopClickTimer()
{
    if (clickTimer == 0)
        return;
    if (HasControlWindow())
        control->KillTimer(kPlannerClickTimerId);
    clickTimer = 0;
}

BOOL CLxPlannerView::OnTimer(UINT_PTR id)
{
    if (!HasControlWindow() || id != kPlannerClickTimerId || clickTimer == 0)
        return FALSE;
    // The timer repeats until killed, so it is stopped before the editor starts. The selection is
    // looked up afresh, as it may have changed during the delay, and must hold exactly one
    // appointment.
    StopClickTimer();
    XLxAppointmentList* selected = GetSelectedAppointments();
    if (selected && selected->GetCount() == 1 && selected->GetHead()->IsSelected())
        StartEditAppointment(selected->GetHead());
    return TRUE;
}

BOOL CLxPlannerView::OnLButtonDblClk(UINT, CPoint)
{
    // A double click within the delay cancels the pending editor; the control handles the double click.
    StopClickTimer();
    return FALSE;
}

BOOL CLxPlannerView::OnRButtonDown(UINT, CPoint point)
{
    int hit = HitTest(point);
    BOOL redraw = FALSE;
    if (hit > HitDownIcon) {
        CLxAppointment* appointment = GetAppointmentFromPoint(point);
        if (appointment && !appointment->IsSelected()) {
            ClearAppointmentSelection();
            SelectAppointment(appointment, TRUE, FALSE);
            redraw = TRUE;
        }
        // Treated as free space from here on, so the date and resource below also follow a press
        // on an appointment.
        hit = HitClient;
    }
    if (hit == HitClient || hit == HitTimeBar) {
        const COleDateTime at = GetDateFromPoint(point);
        const COleDateTime day = PlannerDateOnly(at);
        DWORD resource = GetResourceFromPoint(point);
        // From here 0 means the resource does not need to change.
        if (control && resource == control->GetCurrentResourceID())
            resource = 0;
        if (!IsZeroDate(day) &&
            (day != currentDate || at != selectionStart || at != selectionFinish || resource != 0)) {
            currentDate = day;
            if (resource != 0)
                SetCurrentResourceID(resource, FALSE, TRUE);
            SetSelection(at, at, FALSE);
            redraw = TRUE;
        }
    }
    if (redraw)
        RedrawControlNow(control);
    return TRUE;
}

BOOL CLxPlannerView::OnMouseMove(UINT, CPoint point)
{
    if (!IsCaptured())
        return FALSE;
    const int area = HitTestArea(point);
    if (area == HitNone || area == HitHeader)
        return TRUE;
    COleDateTime date = GetDateFromPoint(point);
    changeArea = area;
    if (IsZeroDate(date) || date == changeCurrentDate)
        return TRUE;
    changeCurrentDate = date;
    // With neither a resize edge nor an appointment drag of the control, the mouse stretches the
    // time selection from its start.
    const BOOL ownDrag = control && control->GetChangeOperation() == PlannerChangeOperation::Drag;
    if (!ownDrag && changeHitCode == 0) {
        SetSelection(selectionStart, changeCurrentDate, TRUE);
        return TRUE;
    }
    if (!changedAppointment)
        return TRUE;
    if (changeHitCode == HitAppointmentLeft || changeHitCode == HitAppointmentRight)
        date = PlannerDateOnly(date);
    COleDateTime start = changedAppointment->GetStart();
    COleDateTime finish = changedAppointment->GetFinish();
    if (changeHitCode == HitAppointmentTop || changeHitCode == HitAppointmentLeft) {
        if (date != start)
            start = WholeMinute(date);
        // The moving edge stops at the other one, so the interval can shrink to zero length but
        // not turn round.
        if (finish < start)
            start = finish;
    } else if (changeHitCode == HitAppointmentBottom || changeHitCode == HitAppointmentRight) {
        // The finish lies after the pointed slot. At 10:00 with a 30 minute unit the bottom edge
        // gives 10:30. A right edge on Wednesday gives Thursday 0:00 for a timed appointment but
        // Wednesday for an all-day one, which gets no extra day.
        COleDateTime reach = date;
        if (changeHitCode == HitAppointmentBottom)
            reach = date + GetDateSpanUnit();
        else if (!changedAppointment->IsAllDay())
            reach = date + COleDateTimeSpan(1, 0, 0, 0);
        if (reach != finish)
            finish = WholeMinute(reach);
        if (finish < start)
            finish = start;
    }
    if (start == changedAppointment->GetStart() && finish == changedAppointment->GetFinish())
        return TRUE;
    modified = TRUE;
    // Read before SetInterval, so that leaving the long form is noticed as well as entering it.
    const BOOL wasLong = changedAppointment->IsLongerThanDay();
    changedAppointment->SetInterval(start, finish);
    XLxAppointmentArray* shown = GetQueryAppointments();
    if (shown)
        SortAppointments(*shown, shown->GetSize(), GetSortMode());
    if (wasLong || changedAppointment->IsLongerThanDay() != wasLong) {
        // The appointment may move between the all-day bars and the time grid.
        if (control)
            control->AdjustLayout(FALSE);
        else
            AdjustLayout(FALSE);
        // After a new layout the same point can lie on another date; taking it over keeps the next
        // move from being read as a change.
        const COleDateTime again = GetDateFromPoint(point);
        if (!IsZeroDate(again))
            changeCurrentDate = again;
    } else {
        AdjustAppointments();
    }
    RedrawControlNow(control);
    return TRUE;
}

BOOL CLxPlannerView::OnMouseWheel(UINT flags, short delta, CPoint)
{
    if (changedAppointment || CLxPopupMenu::GetActiveMenu() != nullptr)
        return FALSE;
    // A line a whole notch; a part of a notch is kept for the next turn.
    const int notches = wheelTurns.TakeNotches(delta);
    const int lines = notches < 0 ? -notches : notches;
    // Shift scrolls sideways where that is possible and otherwise falls through to vertical
    // scrolling. Less than a whole notch gives 0 lines, yet the message still counts as handled.
    if ((flags & MK_SHIFT) && CanScroll(FALSE) && horzScroll.maximum > 0) {
        for (int i = 0; i < lines; ++i)
            OnHScroll(delta >= 0 ? SB_LINERIGHT : SB_LINELEFT, 0, nullptr);
    } else if (CanScroll(TRUE) && vertScroll.maximum > 0) {
        for (int i = 0; i < lines; ++i)
            OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    }
    return TRUE;
}

BOOL CLxPlannerView::OnSetCursor(CWnd*, UINT, UINT)
{
    if (IsReadOnly() || !HasControlWindow())
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    const int hit = HitTest(ScreenToControl(point));
    if (hit <= HitDownIcon)
        return FALSE;
    HCURSOR cursor = nullptr;
    if (hit == HitAppointmentMove)
        cursor = SizeAllCursor();
    else if ((hit == HitAppointmentTop || hit == HitAppointmentBottom) && IsResizeHitCode(hit))
        cursor = ::LoadCursor(nullptr, IDC_SIZENS);
    else if ((hit == HitAppointmentLeft || hit == HitAppointmentRight) && IsResizeHitCode(hit))
        cursor = ::LoadCursor(nullptr, IDC_SIZEWE);
    // An edge that IsResizeHitCode refuses gets no cursor here, and FALSE leaves the choice to the
    // caller.
    if (!cursor)
        return FALSE;
    ::SetCursor(cursor);
    return TRUE;
}

BOOL CLxPlannerView::OnVScroll(UINT, UINT, CScrollBar* bar)
{
    StopEditing();
    if (!control)
        return FALSE;
    CScrollBar* allDayBar = control->GetAllDayScrollBar(TRUE);
    if (bar && allDayBar && bar->GetSafeHwnd() == allDayBar->GetSafeHwnd()) {
        allDayBar->SetScrollPos(allDayScroll.position, TRUE);
    } else if (CScrollBar* vertBar = control->GetScrollBarCtrl(SB_VERT)) {
        vertBar->SetScrollPos(vertScroll.position, TRUE);
    }
    if (dragAppointments.GetSize() > 0 && HasControlWindow()) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        const COleDateTime date = GetDateFromPoint(ScreenToControl(cursor));
        // A point on no date (a resource caption) keeps the copies and the date where they are: a drop that
        // follows takes that date.
        if (!IsZeroDate(date)) {
            // Scrolling moves the dates under a still pointer. If it pointed at 10:00 before and
            // at 11:00 now, each copy moves on by an hour and keeps its distance to the pointer.
            const COleDateTimeSpan shift = date - changeCurrentDate;
            for (INT_PTR i = 0; i < dragAppointments.GetSize(); ++i) {
                CLxAppointment* copy = dragAppointments[i];
                copy->SetInterval(copy->GetStart() + shift, copy->GetFinish() + shift);
            }
            changeCurrentDate = date;
        }
    }
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CLxPlannerView::OnHScroll(UINT, UINT, CScrollBar*)
{
    StopEditing();
    if (!control)
        return FALSE;
    if (CScrollBar* horzBar = control->GetScrollBarCtrl(SB_HORZ))
        horzBar->SetScrollPos(horzScroll.position, TRUE);
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CLxPlannerView::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    if (LOWORD(code) > 0xFEFF)
        return FALSE;
    // The low byte picks the bar, 1 for vertical and 0 for horizontal, and the high byte carries
    // the scroll code: 0x0101 is a vertical SB_LINEDOWN. Without doScroll the answer just tells
    // whether there is a range to scroll.
    const UINT low = LOBYTE(code);
    const UINT high = HIBYTE(LOWORD(code));
    if (!doScroll)
        return (low == 1 ? vertScroll.maximum : horzScroll.maximum) != 0;
    if (low == 1)
        OnVScroll(high, position, nullptr);
    else if (low == 0)
        OnHScroll(high, position, nullptr);
    return TRUE;
}

void CLxPlannerView::BeginChangeOperation()
{
    // The press that starts the change, not wherever the cursor is by now (a drag begins again from it after the
    // capture has ended).
    const CPoint point = control ? control->GetPressPoint() : CPoint();
    changeStartDate = changeCurrentDate = GetDateFromPoint(point);
    layoutNeeded = 0;
    changedAppointment = nullptr;
    modified = 0;
    const int hit = HitTest(point);
    // changeHitCode is set for a resize edge only; EndChangeOperation puts it back to 0, which
    // OnMouseMove reads as no resize. The interval and all-day state are saved now because the
    // appointment itself is altered during the move.
    if (IsResizeHitCode(hit)) {
        changeHitCode = hit;
        changedAppointment = GetAppointmentFromPoint(point);
        if (changedAppointment) {
            savedProperties.RemoveAll();
            savedProperties.Add(kSavedStartId, new CLxAppointmentProperty(changedAppointment->GetStart()));
            savedProperties.Add(kSavedFinishId, new CLxAppointmentProperty(changedAppointment->GetFinish()));
            savedProperties.Add(kSavedAllDayId, new CLxAppointmentProperty(changedAppointment->IsAllDay() != FALSE));
            changedAppointmentStart = changedAppointment->GetStart();
        }
    }
    changeAreaStart = changeArea = HitTestArea(point);
    changeResourceStart = changeResource = GetResourceFromPoint(point);
}

// Commits or drops a finished change and resets its state, so a following IsChangeOperationEmpty
// reports an empty change. An appointment resized and brought back to its saved values is not sent
// to the control.
void CLxPlannerView::EndChangeOperation()
{
    changeStartDate = changeCurrentDate = COleDateTime();
    layoutNeeded = 0;
    changeAreaStart = changeArea = 0;
    changeResourceStart = changeResource = 0;
    if (changedAppointment && modified) {
        CLxAppointment* appointment = changedAppointment;
        const COleDateTime savedStart = SavedDate(savedProperties, kSavedStartId);
        const COleDateTime savedFinish = SavedDate(savedProperties, kSavedFinishId);
        const CLxAppointmentProperty* allDay = savedProperties.GetValue(kSavedAllDayId);
        const BOOL savedAllDay = allDay ? allDay->AsBool() : FALSE;
        if (appointment->GetStart() != savedStart || appointment->GetFinish() != savedFinish ||
            (appointment->IsAllDay() != FALSE) != (savedAllDay != FALSE)) {
            const BOOL wasException = appointment->IsRecurrenceException();
            // A changed occurrence becomes an exception before the update is asked for. If the
            // control refuses, flag and interval go back, and CancelChangeOperation must run here,
            // while savedProperties, changedAppointment and modified are still set.
            if (appointment->IsRecurrenceClone())
                appointment->SetRecurrenceException(TRUE);
            if (control && !control->UpdateAppointment(appointment, changedAppointmentStart, FALSE, FALSE)) {
                appointment->SetRecurrenceException(wasException);
                CancelChangeOperation();
            }
        }
        savedProperties.RemoveAll();
        COleDateTime finish = appointment->GetFinish();
        // The selection ends one second short of the finish: 10:00 to 11:00 selects up to
        // 10:59:59. A zero length appointment is first widened by one unit, otherwise the end
        // would fall before the start.
        if (appointment->GetStart() == finish)
            finish += GetDateSpanUnit();
        SetSelection(appointment->GetStart(), finish - COleDateTimeSpan(0, 0, 0, 1), FALSE);
        AdjustAppointments();
        RedrawControlNow(control);
        if (control)
            control->UpdateCalendarsState(nullptr);
    }
    changedAppointment = nullptr;
    changeHitCode = 0;
    changedAppointmentStart = COleDateTime();
    modified = 0;
}

// Puts the saved values back without ending the change. modified stays set, but a later
// EndChangeOperation finds the old values in place and sends no update.
void CLxPlannerView::CancelChangeOperation()
{
    if (!changedAppointment || !modified)
        return;
    const CLxAppointmentProperty* allDay = savedProperties.GetValue(kSavedAllDayId);
    changedAppointment->SetInterval(SavedDate(savedProperties, kSavedStartId),
                                    SavedDate(savedProperties, kSavedFinishId));
    changedAppointment->SetAllDay(allDay ? allDay->AsBool() : FALSE);
}

// A change counts as empty when date, area and resource all match the start, so moving back to the
// origin makes it empty again.
BOOL CLxPlannerView::IsChangeOperationEmpty() const
{
    return SameChangeDate(changeCurrentDate, changeStartDate) && changeArea == changeAreaStart &&
           changeResource == changeResourceStart;
}

DWORD CLxPlannerView::GetDropEffect(DWORD keyState, const CPoint& point) const
{
    if (HitTestArea(point) == HitNone)
        return DROPEFFECT_NONE;
    return GetDefaultDropEffect(keyState, point);
}

DWORD CLxPlannerView::GetDefaultDropEffect(DWORD keyState, const CPoint&) const
{
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Storage and list go together, as the list holds pointers that Query took from that storage.
void CLxPlannerView::ClearDragData()
{
    delete dragStorage;
    dragStorage = nullptr;
    dragAppointments.RemoveAll();
    dragPreview = FALSE;
}

void CLxPlannerView::StartEditAppointment(CLxAppointment* appointment)
{
    if (!appointment || !HasControlWindow())
        return;
    // An edit rectangle that starts above the visible area gets no editor.
    if (appointment->GetEditRect(COleDateTime()).top >= viewRect.top)
        appointment->StartEdit(control);
}

void CLxPlannerView::StopEditing()
{
    if (!HasControlWindow() || !control->GetDlgItem(kPlannerEditorId))
        return;
    XLxAppointmentArray* shown = GetQueryAppointments();
    for (INT_PTR i = 0; shown && i < shown->GetSize(); ++i) {
        CLxAppointment* appointment = (*shown)[i];
        if (appointment && appointment->GetEditWnd())
            appointment->EndEdit(TRUE);
    }
}

CString CLxPlannerView::GetToolTipText(const CPoint& point) const
{
    const CLxAppointment* appointment = GetAppointmentFromPoint(point);
    return appointment ? appointment->GetToolTip() : CString();
}

CString CLxPlannerView::GetSelectionDescription() const
{
    COleDateTime start = selectionStart;
    COleDateTime finish = selectionFinish;
    if (finish < start)
        std::swap(start, finish);
    // Adds back the second that EndChangeOperation takes off: 10:00 to 10:59:59 is described as
    // 10:00 to 11:00. The ends are swapped in local copies because a selection stretched backwards
    // has its finish before its start.
    return FormatDateRangeDescription(start, finish + COleDateTimeSpan(0, 0, 0, 1));
}

// ---- Appointments dragged over the view ----

BOOL CLxPlannerView::CanStartDrag() const
{
    // A running resize keeps the edge it began on.
    int hit = changeHitCode;
    if (!changedAppointment) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        hit = HitTestAppointment(ScreenToControl(cursor));
    }
    return hit > HitDownIcon && !IsResizeHitCode(hit);
}

DROPEFFECT CLxPlannerView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    DROPEFFECT effect = GetDropEffect(keyState, point);
    BOOL changed = !control || effect != control->GetDragEffect();
    const BOOL emptyBefore = IsChangeOperationEmpty();
    layoutNeeded = 0;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime date = GetDateFromPoint(point);
        if (date.m_dt != 0.0 && !SameChangeDate(date, changeCurrentDate)) {
            changeCurrentDate = date;
            changed = TRUE;
        }
    }
    // The stream is read again when effect or date changes, not on each mouse message. The old
    // copies go first, so leaving the view or finding no planner data leaves none behind.
    if (changed) {
        ResetDragCopies();
        if (effect == DROPEFFECT_NONE) {
            layoutNeeded = 1;
            return DROPEFFECT_NONE;
        }
        if (!ReadDragCopies(data))
            return DROPEFFECT_NONE;
        effect = GetDefaultDropEffect(keyState, point);
    }
    dragPreview = effect != DROPEFFECT_NONE || !dragAppointments.IsEmpty();
    if (changed || IsChangeOperationEmpty() != emptyBefore)
        layoutNeeded = 1;
    return effect;
}

void CLxPlannerView::ResetDragCopies()
{
    dragAppointments.RemoveAll();
    if (dragStorage)
        dragStorage->RemoveAll();
    else
        dragStorage = new CLxAppointmentStorage;
}

// Returns FALSE only when there is no planner data to read. Data that is present but fails to read
// still returns TRUE, with the list left empty by ResetDragCopies.
BOOL CLxPlannerView::ReadDragCopies(COleDataObject* data)
{
    CFile* stream = data && control ? data->GetFileData(CLxPlannerManagerCtrl::GetClipboardFormat()) : nullptr;
    if (!stream)
        return FALSE;
    // The control's own drag keeps the dates and follows the pointer; another's lands on the date under it.
    const BOOL own = IsDragDrop();
    XLxAppointmentArray copies;
    const BOOL read = CLxPlannerManagerCtrl::ReadAppointmentsFromStream(*stream, copies, control->GetType(),
                                                                        own ? COleDateTime() : changeCurrentDate);
    delete stream;
    if (!read)
        return TRUE;
    if (own) {
        // The span is kept positive and the direction passed apart: dragging from Wednesday back
        // to Monday gives two days and forward FALSE.
        const BOOL forward = changeCurrentDate >= changeStartDate;
        const COleDateTimeSpan span =
            forward ? changeCurrentDate - changeStartDate : changeStartDate - changeCurrentDate;
        CLxPlannerManagerCtrl::MoveAppointments(copies, span, forward);
    }
    for (INT_PTR i = 0; i < copies.GetSize(); ++i) {
        copies[i]->SetSelected(TRUE);
        // Copies the storage accepts are left to it; a refused one would have no owner, so it is
        // deleted here.
        if (!dragStorage->Add(copies[i]))
            delete copies[i];
    }
    dragStorage->Query(dragAppointments, firstDate, lastDate);
    return TRUE;
}

BOOL CLxPlannerView::IsDragDrop() const
{
    return control && control->IsDragging();
}

DROPEFFECT CLxPlannerView::GetDragEffect() const
{
    return control ? control->GetDragEffect() : DROPEFFECT_NONE;
}

// Copies from elsewhere are shown as soon as they are listed. In the control's own drag they would
// lie on top of the original at first, so they wait for a change of place or a copy effect.
BOOL CLxPlannerView::IsDragCopiesShown() const
{
    return !dragAppointments.IsEmpty() &&
           (!IsDragDrop() || !IsChangeOperationEmpty() || (GetDragEffect() & DROPEFFECT_COPY) != 0);
}

// The counterpart for originals: in a move that has left its start, the selected appointment gives
// way to its copy. It needs shown copies, or nothing at all would be seen.
BOOL CLxPlannerView::IsHiddenMovedAppointment(const CLxAppointment* appointment) const
{
    const DROPEFFECT effect = GetDragEffect();
    return appointment && appointment->IsSelected() && IsDragCopiesShown() && effect != DROPEFFECT_NONE &&
           (effect & DROPEFFECT_COPY) == 0 && !IsChangeOperationEmpty();
}

// The time selection disappears only in the control's own move once it has changed place; with a
// copy effect or no effect it stays.
BOOL CLxPlannerView::IsTimeSelectionPainted() const
{
    const DROPEFFECT effect = GetDragEffect();
    return !IsDragDrop() || effect == DROPEFFECT_NONE || (effect & DROPEFFECT_COPY) != 0 || IsChangeOperationEmpty();
}

DROPEFFECT CLxPlannerView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
