// CLxPlannerViewWorkWeek: the day view showing the control's working days side by side from Monday on.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

class CLxPlannerViewWorkWeek : public CLxPlannerViewDay {
    DECLARE_DYNCREATE(CLxPlannerViewWorkWeek)
public:
    CLxPlannerViewWorkWeek();

    // The Monday of the date's week, whatever the control's first day of the week.
    COleDateTime CalcStartDate(const COleDateTime& date) const override;
    void SetDate(const COleDateTime& date) override;
    // The view keeps whole work weeks: an interval changes nothing.
    void SetDateInterval(const COleDateTime& start, const COleDateTime& finish) override;
    void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous) override;
    // Pages move by a week whatever the number of working days.
    COleDateTime GetNextDate() const override;
    COleDateTime GetPrevDate() const override;
    CString GetAccName() const override;

private:
    // Shows the work week holding date.
    void SetWeekRange(const COleDateTime& date);
};
