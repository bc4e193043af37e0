// CLxPlannerManagerCtrl: adding, updating and removing appointments with the owner's consent, and the selection.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerDocView.h"

#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerView.h"

// Changes the stored appointments on behalf of a control and brings its list, layout and calendars
// into line afterwards. Each change first asks the owner, if notifications are on, and an answer
// of -1 stops it; then the storage is changed, the shown list is reloaded or patched, and the view
// is laid out and repainted. Day-type views get special care, because a long appointment there
// affects the all-day area and so the whole layout. The selection is the input of a removal and is
// empty after it.
BOOL CLxPlannerManagerCtrl::IsDayTypeView(int type)
{
    return type == PlannerViewType::Day || type == PlannerViewType::WorkWeek || type == PlannerViewType::Multi ||
           type == PlannerViewType::Schedule;
}

BOOL CLxPlannerManagerCtrl::IsLongAppointment(const CLxAppointment* appointment)
{
    // Both tests are needed: an all-day appointment on a single day has equal start and finish
    // dates, so its length alone would not show it as long.
    return appointment && (appointment->IsAllDay() || appointment->IsLongerThanDay());
}

CLxAppointment* CLxPlannerManagerCtrl::GetFirstSelectedAppointment() const
{
    return selection.IsEmpty() ? nullptr : selection.GetHead();
}

// Returns FALSE without touching the shown list when the pointer is null, the owner answers -1 or
// the storage refuses the appointment.
BOOL CLxPlannerManagerCtrl::AddAppointment(CLxAppointment* appointment, BOOL reload, BOOL redraw)
{
    if (!appointment)
        return FALSE;
    if (notifyEnabled && NotifyParent(LXM_PLANNER_ADD_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment)) == -1)
        return FALSE;
    // Resource id 0 means none was chosen. The current one is filled in after the owner was asked,
    // so an id the owner sets in its handler is kept.
    if (appointment->GetResourceID() == 0)
        appointment->SetResourceID(GetCurrentResourceID());
    if (!storage->Add(appointment))
        return FALSE;
    if (reload)
        ReloadAppointments();
    if (redraw && GetSafeHwnd() && currentView) {
        // A long appointment changes the all-day area's height: the whole layout follows.
        if (IsLongAppointment(appointment) && IsDayTypeView(viewType))
            currentView->AdjustLayout(FALSE);
        else
            currentView->AdjustAppointments();
        Invalidate();
        UpdateWindow();
    }
    if (reload)
        UpdateCalendarsState(nullptr);
    return TRUE;
}

BOOL CLxPlannerManagerCtrl::UpdateAppointment(CLxAppointment* appointment, const COleDateTime& oldStart, BOOL reload,
                                              BOOL redraw)
{
    if (!appointment)
        return FALSE;
    const LPARAM item = reinterpret_cast<LPARAM>(appointment);
    // The owner is asked before the storage is touched; an answer of -1 ends the update with
    // FALSE.
    if (notifyEnabled && NotifyParent(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, item) == -1)
        return FALSE;
    if (!storage->Update(appointment, oldStart, FALSE))
        return FALSE;
    if (notifyEnabled) {
        // The reload deletes an occurrence copy: the owner is not given it.
        const BOOL copyGoes = appointment->IsRecurrence() && appointment->IsRecurrenceClone() && reload;
        NotifyParent(LXM_PLANNER_UPDATE_APPOINTMENT, 0, copyGoes ? 0 : item);
    }
    if (reload) {
        ReloadAppointments();
    } else {
        // Without a reload the changed appointment still sits at its old place in the list, so the
        // list is sorted again here. Sort mode 1 is used while there is no view.
        SortAppointments(appointments, appointments.GetSize(), currentView ? currentView->GetSortMode() : 1);
        if (currentView)
            currentView->AdjustAppointments();
    }
    if (redraw && GetSafeHwnd() && currentView) {
        currentView->AdjustAppointments();
        Invalidate();
        UpdateWindow();
    }
    // Sent last, when the list and the window already show the change.
    if (notifyEnabled)
        NotifyParent(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    if (reload)
        UpdateCalendarsState(nullptr);
    return TRUE;
}

// Removes each selected appointment unless the owner answers -1 for it. For an occurrence, an
// answer of 1 removes the whole series through its master.
void CLxPlannerManagerCtrl::RemoveSelectedAppointments(BOOL reload, BOOL redraw)
{
    const BOOL dayType = IsDayTypeView(viewType);
    int layoutKind = 0; // 1: appointments only, 2: the whole layout
    // Recurrence ids of the series removed as a whole in this call. The owner is not asked again
    // about further selected occurrences of them.
    CArray<DWORD, DWORD> handled;
    auto isHandled = [&handled](DWORD id) {
        for (INT_PTR i = 0; i < handled.GetSize(); ++i) {
            if (handled[i] == id)
                return TRUE;
        }
        return FALSE;
    };
    for (POSITION position = selection.GetHeadPosition(); position;) {
        CLxAppointment* appointment = selection.GetNext(position);
        // Once one long appointment asks for the whole layout, later short ones must not lower
        // that to 1.
        if (layoutKind != 2)
            layoutKind = IsLongAppointment(appointment) && dayType ? 2 : 1;
        const BOOL occurrence = appointment->IsRecurrence() && appointment->IsRecurrenceClone();
        LRESULT answer = 0;
        if (notifyEnabled && !(occurrence && isHandled(appointment->GetRecurrenceID())))
            answer = NotifyParent(LXM_PLANNER_REMOVE_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment));
        if (answer == -1)
            continue;
        CLxAppointment* removed = appointment;
        if (occurrence && answer == 1) {
            // The owner asked for the whole series.
            CLxAppointment* master = FindRecurrence(appointment->GetRecurrenceID());
            // If no master is found, only the occurrence itself is removed, as with any answer
            // other than 1 or -1.
            if (master) {
                handled.Add(appointment->GetRecurrenceID());
                removed = master;
                if (layoutKind != 2)
                    layoutKind = IsLongAppointment(master) && dayType ? 2 : 1;
            }
        }
        // The entry is cleared, not taken out, and this happens before the storage may delete the
        // object. Without a reload the null stays in the list, so code that walks the list has to
        // skip nulls.
        for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
            if (appointments[i] == removed) {
                appointments[i] = nullptr;
                break;
            }
        }
        // The storage deletes an occurrence copy it is given (it records the exception).
        storage->Remove(removed);
    }
    // Removing a series also affects occurrences that were shown but not selected. If one of them
    // is long in a day-type view, the whole layout has to follow.
    for (INT_PTR i = 0; layoutKind != 2 && i < appointments.GetSize(); ++i) {
        const CLxAppointment* shown = appointments[i];
        if (shown && shown->IsRecurrenceClone() && isHandled(shown->GetRecurrenceID()) && IsLongAppointment(shown) &&
            dayType)
            layoutKind = 2;
    }
    // The selection may now point to deleted appointments, so it is emptied before the reload and
    // the redraw can use it.
    selection.RemoveAll();
    if (reload)
        ReloadAppointments();
    if (redraw && GetSafeHwnd() && currentView) {
        if (layoutKind == 2)
            currentView->AdjustLayout(FALSE);
        else
            currentView->AdjustAppointments();
        Invalidate();
        UpdateWindow();
    }
    if (reload)
        UpdateCalendarsState(nullptr);
}

int CLxPlannerManagerCtrl::QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                                                 TimeIntervalInfo& info)
{
    auto* host = DYNAMIC_DOWNCAST(CLxPlannerManagerView, GetParent());
    // Only a planner view as the parent can supply interval details; under another parent the
    // default is returned.
    return host ? host->QueryTimeIntervalInfo(resource, start, finish, info) : TimeIntervalDefault;
}
