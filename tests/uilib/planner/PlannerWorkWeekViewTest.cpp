// The work-week view: the days it shows for the control's working days and several dates, its paging by a
// week, its first selection and its refusal of arbitrary intervals.
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewWorkWeek.h"

#include <gtest/gtest.h>

using namespace plannertest;

namespace {

class PlannerWorkWeekFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFirstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
        ASSERT_TRUE(CreatePopupOwner(owner, CRect(40, 40, 940, 760)));
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &owner, 100));
        planner.SetDate(Date(2024, 1, 10));
        planner.SetType(PlannerViewType::WorkWeek, FALSE);
        ASSERT_TRUE(planner.GetView()->IsKindOf(RUNTIME_CLASS(CLxPlannerViewWorkWeek)));
    }
    void TearDown() override
    {
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(savedFirstDay);
        planner.DestroyWindow();
        owner.DestroyWindow();
    }
    CLxPlannerViewWorkWeek& View() { return *static_cast<CLxPlannerViewWorkWeek*>(planner.GetView()); }

    int savedFirstDay = 0;
    CWnd owner;
    CLxPlannerManagerCtrl planner;
};

} // namespace

TEST_F(PlannerWorkWeekFixture, ShownDaysFollowTheWorkingDaysFromMonday)
{
    struct XCase {
        int workDays;
        int firstDayOfWeek; // the control's: 0 Sunday ... 6 Saturday
        COleDateTime date;
        const char* first;
        const char* last;
    };
    const XCase cases[] = {
        {5, 0, Date(2024, 1, 10), "2024-01-08", "2024-01-12 23:59"},
        {5, 0, Date(2024, 1, 14), "2024-01-08", "2024-01-12 23:59"}, // a Sunday: the week begun six days before
        {5, 1, Date(2024, 1, 15), "2024-01-15", "2024-01-19 23:59"}, // a Monday: its own week
        {5, 6, Date(2024, 1, 13), "2024-01-08", "2024-01-12 23:59"}, // a Saturday, Saturday-first weeks
        {7, 0, Date(2024, 1, 14), "2024-01-08", "2024-01-14 23:59"},
        {1, 3, Date(2024, 1, 12), "2024-01-08", "2024-01-08 23:59"},
        {5, 0, Date(2024, 3, 1), "2024-02-26", "2024-03-01 23:59"}, // across the end of a leap February
        {3, 1, Date(2024, 12, 31), "2024-12-30", "2025-01-01 23:59"},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Text(c.date) << " days " << c.workDays << " first " << c.firstDayOfWeek);
        planner.workWeekDays = c.workDays;
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(c.firstDayOfWeek);
        View().SetDate(c.date);
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        // The last shown second is 23:59:59 of the last working day.
        EXPECT_EQ(Text(View().GetDateEnd()), c.last);
        EXPECT_EQ(View().GetDateEnd().GetSecond(), 59);
        EXPECT_EQ(Text(View().GetDate()), Text(c.date));
        EXPECT_EQ(View().GetDayCount(), c.workDays);
        // The day columns share the grid's width exactly.
        const CArray<CRect, const CRect&>& days = View().GetDayRects();
        ASSERT_EQ(days.GetSize(), c.workDays);
        EXPECT_EQ(days[days.GetSize() - 1].right, planner.GetViewRect().right);
        for (INT_PTR i = 1; i < days.GetSize(); ++i)
            EXPECT_GE(days[i].left, days[i - 1].right);
    }
}

TEST_F(PlannerWorkWeekFixture, PagesMoveByAWeekWhateverTheWorkingDays)
{
    for (int workDays : {1, 5, 7}) {
        SCOPED_TRACE(workDays);
        planner.workWeekDays = workDays;
        View().SetDate(Date(2024, 1, 11));
        EXPECT_EQ(Text(View().GetNextDate()), "2024-01-15");
        EXPECT_EQ(Text(View().GetPrevDate()), "2024-01-01");
        View().SetDate(View().GetNextDate());
        EXPECT_EQ(Text(View().GetDateStart()), "2024-01-15");
        EXPECT_EQ(Text(View().GetNextDate()), "2024-01-22");
        View().SetDate(View().GetPrevDate());
        View().SetDate(View().GetPrevDate());
        EXPECT_EQ(Text(View().GetDateStart()), "2024-01-01");
        EXPECT_EQ(View().GetDayCount(), workDays);
    }
    EXPECT_EQ(View().GetAccName(), CString(L"Work Week View"));
}

TEST_F(PlannerWorkWeekFixture, ControlDateBeyondTheWorkingDaysShowsThatWeek)
{
    // Saturday lies past Friday's end: the control shows that week and moves its date to the Monday.
    planner.SetDate(Date(2024, 1, 20));
    EXPECT_EQ(Text(View().GetDateStart()), "2024-01-15");
    EXPECT_EQ(Text(View().GetDateEnd()), "2024-01-19 23:59");
    EXPECT_EQ(Text(View().GetDate()), "2024-01-15");
    // A date inside the shown days keeps them.
    planner.SetDate(Date(2024, 1, 17));
    EXPECT_EQ(Text(View().GetDateStart()), "2024-01-15");
    EXPECT_EQ(Text(View().GetDate()), "2024-01-17");
}

TEST_F(PlannerWorkWeekFixture, IntervalsAreRefusedAndActivationSelectsTheMondayStartStep)
{
    View().SetDateInterval(Date(2024, 1, 3), Date(2024, 1, 4));
    EXPECT_EQ(Text(View().GetDateStart()), "2024-01-08");
    EXPECT_EQ(Text(View().GetDateEnd()), "2024-01-12 23:59");

    struct XCase {
        int scale;
        int startMinute; // minutes of the working start, 9 hours plus these
        const char* start;
        const char* finish;
    };
    const XCase cases[] = {
        {TimeScale60Minutes, 30, "2024-01-08 09:00", "2024-01-08 09:59"},
        {TimeScale30Minutes, 45, "2024-01-08 09:30", "2024-01-08 09:59"},
        {TimeScale15Minutes, 45, "2024-01-08 09:45", "2024-01-08 09:59"},
        {TimeScale20Minutes, 30, "2024-01-08 09:20", "2024-01-08 09:39"},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.scale);
        planner.SetType(PlannerViewType::Day, FALSE);
        planner.timeScale = c.scale;
        planner.workStart = 9.0 + c.startMinute / 100.0; // minutes as hundredths
        planner.SetDate(Date(2024, 1, 11));
        planner.SetType(PlannerViewType::WorkWeek, FALSE);
        // Activated again from the day view: its date, but not its selection on Thursday.
        View().Deactivate(&planner);
        View().Activate(&planner, planner.GetView(PlannerViewType::Day));
        EXPECT_EQ(Text(View().GetDate()), "2024-01-11");
        EXPECT_EQ(Text(View().GetDateStart()), "2024-01-08");
        EXPECT_EQ(Text(View().GetSelectionStart()), c.start);
        EXPECT_EQ(Text(View().GetSelectionEnd()), c.finish);
        EXPECT_EQ(View().GetSelectionEnd().GetSecond(), 59);
    }
}

TEST_F(PlannerWorkWeekFixture, ActivatingTheShownViewAgainTakesTheDateAndTheMondayStartStep)
{
    planner.timeScale = TimeScale60Minutes;
    planner.workStart = 9.3; // 09:30
    CLxPlannerView* day = planner.GetView(PlannerViewType::Day);
    ASSERT_NE(day, nullptr);
    day->SetDate(Date(2024, 1, 18));
    struct XCase {
        const CLxPlannerView* previous;
        const char* date;
        const char* first;
        const char* start;
    };
    const XCase cases[] = {
        {nullptr, "2024-01-10", "2024-01-08", "2024-01-08 09:00"},
        {day, "2024-01-18", "2024-01-15", "2024-01-15 09:00"},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.date);
        // The view stays shown: a selection of its own on the Friday afternoon, then activated once more.
        View().SetSelection(Date(2024, 1, 12) + COleDateTimeSpan(0, 14, 0, 0),
                            Date(2024, 1, 12) + COleDateTimeSpan(0, 15, 0, 0), FALSE);
        ASSERT_TRUE(View().IsActive());
        View().Activate(&planner, c.previous);
        EXPECT_TRUE(View().IsActive());
        EXPECT_EQ(Text(View().GetDate()), c.date);
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        EXPECT_EQ(Text(View().GetSelectionStart()), c.start);
        EXPECT_EQ(View().GetSelectionEnd().GetMinute(), 59);
    }
}
