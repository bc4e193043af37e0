// CLxPlannerManagerCtrl: the link to a month calendar that shows the planner's days as its selection and marks the
// days that hold appointments.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

// Keeps a month calendar in step with the planner in two ways: its selection shows the days of the
// current view, and its marks show days with appointments. SetCalendar ties both objects to each
// other, forgets the remembered range and runs OnCalendarRangeChanged, which refreshes the
// selection each time but the marks only when the displayed range has moved. Changes to
// appointments do not alter that range, so they need a direct call of UpdateCalendarsState. The
// update methods take a null target to mean the linked calendar and do nothing until it has a
// window.
void CLxPlannerManagerCtrl::SetCalendar(CLxCalendar* linked)
{
    if (calendar && calendar != linked && calendar->linkedPlanner == this)
        calendar->SetLinkedPlanner(nullptr);
    calendar = linked;
    if (linked)
        linked->SetLinkedPlanner(this);
    calendarFirstDate = calendarLastDate = COleDateTime();
    OnCalendarRangeChanged(nullptr);
}

void CLxPlannerManagerCtrl::UpdateCalendarsState(CLxCalendar* target)
{
    if (!target)
        target = calendar;
    if (!target || !target->GetSafeHwnd())
        return;
    XLxAppointmentArray list;
    QueryAppointments(list, target->firstDisplayed, target->lastDisplayed);
    CArray<DATE, DATE> days;
    days.SetSize(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // Slot i belongs to appointment i and holds 0.0 when that one is null or lasts all day.
        // Further days of longer appointments are appended behind these slots.
        days[i] = 0.0;
        const CLxAppointment* appointment = list[i];
        if (!appointment || appointment->IsAllDay())
            continue;
        COleDateTime start = appointment->GetStart();
        days[i] = start.m_dt;
        COleDateTime finish = appointment->GetFinish();
        if (IsSameDay(start, finish))
            continue;
        start = PlannerDateOnly(start);
        // An end at midnight belongs to the day before.
        if (finish.GetHour() == 0 && finish.GetMinute() == 0)
            finish = PlannerAddDays(finish, -1);
        finish = PlannerDateOnly(finish);
        // The first day is already in slot i, so the loop starts a day later. From the 10th at
        // 22:00 to the 12th at 00:00 the end becomes the 11th, and just the 11th is added.
        for (COleDateTime day = PlannerAddDays(start, 1); day <= finish; day = PlannerAddDays(day, 1))
            days.Add(day.m_dt);
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // The query hands over recurrence clones that belong to this list, while the other entries
        // stay with the planner. They may go only now, after their dates were read.
        if (list[i] && list[i]->IsRecurrenceClone())
            delete list[i];
    }
    target->SetMarkedDates(days, TRUE);
}

void CLxPlannerManagerCtrl::UpdateCalendarsSelection(CLxCalendar* target)
{
    if (!target)
        target = calendar;
    if (!target || !target->GetSafeHwnd() || !currentView)
        return;
    CList<DATE, DATE> selected;
    target->GetSelectedDates(selected);
    COleDateTime earliest;
    COleDateTime latest;
    if (!selected.IsEmpty())
        CLxCalendar::GetMinMaxDates(selected, earliest, latest);
    COleDateTime start = GetDateStart();
    const int days = GetViewDuration();
    int firstWeekday = GetFirstDayOfWeek() + 1;
    if (viewType == PlannerViewType::Week) {
        // A week view starting on Sunday shows Monday first.
        start = GetWeekStart(start, firstWeekday == 1 ? 2 : firstWeekday);
    } else if (viewType == PlannerViewType::Month) {
        if (firstWeekday == 1 && IsCompressWeekend())
            firstWeekday = 2;
        start = GetWeekStart(start, firstWeekday);
    }
    start = PlannerDateOnly(start);
    // Compares just the two ends of the selection: seven days from the 3rd match when it runs from
    // the 3rd to the 9th. A match leaves the calendar untouched.
    if (!selected.IsEmpty() && PlannerDateOnly(earliest) == start &&
        PlannerDateOnly(latest) == PlannerAddDays(start, days - 1))
        return;
    CList<DATE, DATE> shown;
    for (int d = 0; d < days; ++d)
        shown.AddTail(PlannerAddDays(start, d).m_dt);
    target->SetSelectedDates(shown, FALSE, TRUE);
}

void CLxPlannerManagerCtrl::OnCalendarRangeChanged(CLxCalendar* target)
{
    if (!target)
        target = calendar;
    if (!target || !target->GetSafeHwnd())
        return;
    UpdateCalendarsSelection(target);
    // The query behind the marks runs only for a new range, which is stored first.
    if (target->firstDisplayed != calendarFirstDate || target->lastDisplayed != calendarLastDate) {
        calendarFirstDate = target->firstDisplayed;
        calendarLastDate = target->lastDisplayed;
        UpdateCalendarsState(target);
    }
}
