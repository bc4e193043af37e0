// CLxPlannerViewWorkWeek: the shown range, paging and first selection of the work-week view.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewWorkWeek.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CLxPlannerViewWorkWeek, CLxPlannerViewDay)

namespace {

const COleDateTimeSpan kWorkWeekLastSecond(0, 23, 59, 59);

} // namespace

CLxPlannerViewWorkWeek::CLxPlannerViewWorkWeek()
{
    lastDate = PlannerAddDays(firstDate, 4) + kWorkWeekLastSecond;
}

COleDateTime CLxPlannerViewWorkWeek::CalcStartDate(const COleDateTime& date) const
{
    return GetWeekStart(date, 2);
}

void CLxPlannerViewWorkWeek::SetWeekRange(const COleDateTime& date)
{
    // At least one day: a count of 0 or less would end the range before it starts, and the day columns need one.
    const int days = control ? std::max(1, control->workWeekDays) : 5;
    firstDate = CalcStartDate(PlannerDateOnly(date));
    lastDate = PlannerAddDays(firstDate, days - 1) + kWorkWeekLastSecond;
}

void CLxPlannerViewWorkWeek::SetDate(const COleDateTime& date)
{
    SetWeekRange(date);
    CLxPlannerView::SetDate(PlannerDateOnly(date));
}

void CLxPlannerViewWorkWeek::SetDateInterval(const COleDateTime&, const COleDateTime&) {}

void CLxPlannerViewWorkWeek::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous)
{
    // The range reads the control's working days before the base view takes the control; a shown view keeps its
    // control, as the base view's activation does.
    if (!active)
        control = owner;
    if (previous)
        currentDate = previous->GetDate();
    SetWeekRange(currentDate);
    // The selection is one time step on the Monday at the view's start time.
    COleDateTime start;
    COleDateTime finish;
    GetStartStep(firstDate, start, finish);
    CLxPlannerView::Activate(owner, nullptr);
    SetSelection(start, finish, TRUE);
}

COleDateTime CLxPlannerViewWorkWeek::GetNextDate() const
{
    return PlannerAddDays(firstDate, 7);
}

COleDateTime CLxPlannerViewWorkWeek::GetPrevDate() const
{
    return PlannerAddDays(firstDate, -7);
}

CString CLxPlannerViewWorkWeek::GetAccName() const
{
    return L"Work Week View";
}
