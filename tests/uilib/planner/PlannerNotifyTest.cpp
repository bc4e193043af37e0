// The planner control's notifications reaching a small owner window of the test's own, with their parameters and
// the owner's answers; navigation by view type, date, interval and resource; the working time.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace plannertest;

namespace {

class PlannerNotifyFixture : public PlannerFixture<NotifyOwner> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 700), FALSE));
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"day-a"), FALSE, FALSE);
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 11), Date(2024, 1, 10, 12), L"day-b"), FALSE, FALSE);
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 840, 560)));
        planner.SetDate(Date(2024, 1, 10));
        owner.notices.clear();
    }
};

std::string Texts(const CLxPlannerManagerCtrl& planner)
{
    return Text(planner.GetDate()) + " | " + Text(planner.GetDateStart()) + " | " + Text(planner.GetSelectionStart()) +
           " - " + Text(planner.GetSelectionEnd());
}

} // namespace

TEST_F(PlannerNotifyFixture, TheTwentyMessagesAreRegisteredUnderTheirNames)
{
    const std::pair<UINT, LPCWSTR> names[] = {
        {LXM_PLANNER_ADD_APPOINTMENT, L"DIRU_PLANNER_ADD_APPOINTMENT"},
        {LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT, L"DIRU_PLANNER_BEFORE_UPDATE_APPOINTMENT"},
        {LXM_PLANNER_UPDATE_APPOINTMENT, L"DIRU_PLANNER_UPDATE_APPOINTMENT"},
        {LXM_PLANNER_UPDATED_ALL_APPOINTMENTS, L"DIRU_PLANNER_UPDATED_ALL_APPOINTMENTS"},
        {LXM_PLANNER_REMOVE_APPOINTMENT, L"DIRU_PLANNER_REMOVE_APPOINTMENT"},
        {LXM_PLANNER_REMOVE_ALL_APPOINTMENTS, L"DIRU_PLANNER_REMOVE_ALL_APPOINTMENTS"},
        {LXM_PLANNER_BEFORE_SELECT_APPOINTMENT, L"DIRU_PLANNER_BEFORE_SELECT_APPOINTMENT"},
        {LXM_PLANNER_SELECT_APPOINTMENT, L"DIRU_PLANNER_SELECT_APPOINTMENT"},
        {LXM_PLANNER_TYPE_CHANGED, L"DIRU_PLANNER_TYPE_CHANGED"},
        {LXM_PLANNER_DATE_CHANGED, L"DIRU_PLANNER_DATE_CHANGED"},
        {LXM_PLANNER_RESOURCEID_CHANGED, L"DIRU_PLANNER_RESOURCEID_CHANGED"},
        {LXM_PLANNER_LBUTTONDBLCLK, L"DIRU_PLANNER_LBUTTONDBLCLK"},
        {LXM_PLANNER_KEYDOWN, L"DIRU_PLANNER_KEYDOWN"},
        {LXM_PLANNER_ICONUPDOWN_CLICK, L"DIRU_PLANNER_ICONUPDOWN_CLICK"},
        {LXM_PLANNER_DAYCAPTION_CLICK, L"DIRU_PLANNER_DAYCAPTION_CLICK"},
        {LXM_PLANNER_WEEKCAPTION_CLICK, L"DIRU_PLANNER_WEEKCAPTION_CLICK"},
        {LXM_PLANNER_DROP_APPOINTMENTS, L"DIRU_PLANNER_DROP_APPOINTMENTS"},
        {LXM_PLANNER_DRAG_APPOINTMENTS, L"DIRU_PLANNER_DRAG_APPOINTMENTS"},
        {LXM_PLANNER_BEGIN_CHANGE_OPERATION, L"DIRU_PLANNER_BEGIN_CHANGE_OPERATION"},
        {LXM_PLANNER_END_CHANGE_OPERATION, L"DIRU_PLANNER_END_CHANGE_OPERATION"},
    };
    std::set<UINT> distinct;
    for (const auto& entry : names) {
        EXPECT_EQ(entry.first, ::RegisterWindowMessageW(entry.second)) << CW2A(entry.second);
        distinct.insert(entry.first);
    }
    EXPECT_EQ(distinct.size(), 20u);
}

TEST_F(PlannerNotifyFixture, TypeAndDateChangesReachTheOwner)
{
    planner.SetType(PlannerViewType::Week);
    // The same type, and the multi-resource view without resources, change nothing.
    planner.SetType(PlannerViewType::Week);
    planner.SetType(PlannerViewType::Multi);
    auto types = owner.Of(LXM_PLANNER_TYPE_CHANGED);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].wParam, static_cast<WPARAM>(PlannerViewType::Day));
    EXPECT_EQ(types[0].lParam, static_cast<LPARAM>(PlannerViewType::Week));

    // The view's own date at any time of day sends nothing; another date sends one message.
    planner.SetDate(Date(2024, 1, 10, 15, 30));
    EXPECT_TRUE(owner.Of(LXM_PLANNER_DATE_CHANGED).empty());
    planner.SetDate(Date(2024, 1, 12));
    auto dates = owner.Of(LXM_PLANNER_DATE_CHANGED);
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0].wParam, 0u);
    EXPECT_EQ(dates[0].lParam, 0);

    // Switched off, nothing is sent.
    owner.notices.clear();
    planner.notifyEnabled = FALSE;
    planner.SetType(PlannerViewType::Month);
    planner.SetDate(Date(2024, 3, 1));
    EXPECT_TRUE(owner.notices.empty());
    EXPECT_EQ(planner.GetType(), PlannerViewType::Month);
}

TEST_F(PlannerNotifyFixture, SelectionIsAskedForAndReported)
{
    CLxAppointment* a = Shown(L"day-a");
    CLxAppointment* b = Shown(L"day-b");
    ASSERT_TRUE(a && b);
    planner.SelectAppointment(a, TRUE);
    // Selecting again is no change and asks nothing.
    planner.SelectAppointment(a, TRUE);
    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0].message, LXM_PLANNER_BEFORE_SELECT_APPOINTMENT);
    EXPECT_EQ(owner.notices[1].message, LXM_PLANNER_SELECT_APPOINTMENT);
    for (const XNotice& notice : owner.notices) {
        EXPECT_EQ(notice.wParam, 1u);
        EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(a));
    }

    // A refusing owner keeps b unselected and hears no selection.
    owner.notices.clear();
    owner.answers[LXM_PLANNER_BEFORE_SELECT_APPOINTMENT] = 1;
    planner.SelectAppointment(b, TRUE);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(planner.GetSelectedAppointments().GetCount(), 1);
    EXPECT_EQ(owner.Of(LXM_PLANNER_BEFORE_SELECT_APPOINTMENT).size(), 1u);
    EXPECT_TRUE(owner.Of(LXM_PLANNER_SELECT_APPOINTMENT).empty());

    // Clearing reports each appointment with wParam 0 and asks nothing.
    owner.notices.clear();
    planner.ClearAppointmentSelection();
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].message, LXM_PLANNER_SELECT_APPOINTMENT);
    EXPECT_EQ(owner.notices[0].wParam, 0u);
    EXPECT_EQ(owner.notices[0].lParam, reinterpret_cast<LPARAM>(a));
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(PlannerNotifyFixture, AddingIsAskedAndRemovingAllIsReportedOnce)
{
    owner.answers[LXM_PLANNER_ADD_APPOINTMENT] = -1;
    CLxAppointment* refused = NewAppointment(Date(2024, 1, 10, 14), Date(2024, 1, 10, 15), L"refused");
    EXPECT_FALSE(planner.AddAppointment(refused));
    ASSERT_EQ(owner.Of(LXM_PLANNER_ADD_APPOINTMENT).size(), 1u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_ADD_APPOINTMENT)[0].lParam, reinterpret_cast<LPARAM>(refused));
    EXPECT_EQ(Shown(L"refused"), nullptr);
    owner.answers[LXM_PLANNER_ADD_APPOINTMENT] = 0;
    EXPECT_TRUE(planner.AddAppointment(refused));
    EXPECT_NE(Shown(L"refused"), nullptr);

    EXPECT_TRUE(planner.RemoveAllAppointments());
    EXPECT_TRUE(planner.RemoveAllAppointments());
    auto removed = owner.Of(LXM_PLANNER_REMOVE_ALL_APPOINTMENTS);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].wParam, 0u);
    EXPECT_EQ(removed[0].lParam, 0);
}

TEST_F(PlannerNotifyFixture, KeysDoubleClicksAndCaptionClicksReachTheOwner)
{
    planner.SendMessage(WM_KEYDOWN, VK_RIGHT, MAKELPARAM(1, 0x4D));
    auto keys = owner.Of(LXM_PLANNER_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_RIGHT));
    EXPECT_EQ(keys[0].lParam, MAKELPARAM(1, 0x4D));
    // The key moved the day view to the next date.
    EXPECT_EQ(owner.Of(LXM_PLANNER_DATE_CHANGED).size(), 1u);

    planner.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120, 200));
    auto clicks = owner.Of(LXM_PLANNER_LBUTTONDBLCLK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(clicks[0].lParam, MAKELPARAM(120, 200));

    // In the week view a day caption the owner leaves alone switches to that day.
    planner.SetType(PlannerViewType::Week);
    const CRect third = planner.GetView()->GetDayRects()[2];
    const CPoint caption(third.CenterPoint().x, third.top + planner.GetView()->GetCaptionHeight() / 2);
    ASSERT_EQ(planner.HitTest(caption), HitDayCaption);
    const COleDateTime third_day = PlannerAddDays(planner.GetDateStart(), 2);
    owner.answers[LXM_PLANNER_DAYCAPTION_CLICK] = 1;
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(caption.x, caption.y));
    EXPECT_EQ(planner.GetType(), PlannerViewType::Week);
    owner.answers[LXM_PLANNER_DAYCAPTION_CLICK] = 0;
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(caption.x, caption.y));
    EXPECT_EQ(owner.Of(LXM_PLANNER_DAYCAPTION_CLICK).size(), 2u);
    EXPECT_EQ(planner.GetType(), PlannerViewType::Day);
    EXPECT_EQ(Text(planner.GetDate()), Text(third_day));
}

TEST_F(PlannerNotifyFixture, ChangeOperationsNeedConsentAndEndWithAPostedMessage)
{
    owner.answers[LXM_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
    EXPECT_FALSE(planner.StartChangeOperation(PlannerChangeOperation::Paste));
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::None);
    owner.answers[LXM_PLANNER_BEGIN_CHANGE_OPERATION] = 0;
    EXPECT_TRUE(planner.StartChangeOperation(PlannerChangeOperation::Cut));
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::Cut);
    // One at a time.
    EXPECT_FALSE(planner.StartChangeOperation(PlannerChangeOperation::Paste));
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::Cut);
    auto begins = owner.Of(LXM_PLANNER_BEGIN_CHANGE_OPERATION);
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Paste));
    EXPECT_EQ(begins[1].wParam, static_cast<WPARAM>(PlannerChangeOperation::Cut));

    // The end is posted: it arrives after the call returned.
    EXPECT_FALSE(planner.StartChangeOperation(PlannerChangeOperation::None, TRUE));
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::None);
    EXPECT_TRUE(owner.Of(LXM_PLANNER_END_CHANGE_OPERATION).empty());
    PumpHostMessages(50, nullptr);
    auto ends = owner.Of(LXM_PLANNER_END_CHANGE_OPERATION);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Cut));
    EXPECT_EQ(ends[0].lParam, TRUE);

    // Without notifications no operation can start.
    planner.notifyEnabled = FALSE;
    EXPECT_FALSE(planner.StartChangeOperation(PlannerChangeOperation::Drag));
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::None);
}

TEST_F(PlannerNotifyFixture, ANotifyWindowTakesThePlaceOfTheParent)
{
    NotifyOwner other;
    ASSERT_TRUE(CreatePopupOwner(other, CRect(0, 0, 50, 50)));
    planner.notifyWnd = &other;
    planner.SetType(PlannerViewType::Month);
    EXPECT_TRUE(owner.notices.empty());
    ASSERT_EQ(other.Of(LXM_PLANNER_TYPE_CHANGED).size(), 1u);
    EXPECT_EQ(other.Of(LXM_PLANNER_TYPE_CHANGED)[0].lParam, static_cast<LPARAM>(PlannerViewType::Month));
    planner.notifyWnd = nullptr;
    other.DestroyWindow();
}

// Navigation: each row switches the view type from Day (on 10 January 2024, selection 14:00 to 15:30, which the
// day-type views hold in whole hours: 14:00 to 15:59:59) and checks the date, the first shown date and the
// selection after the switch.
TEST_F(PlannerNotifyFixture, ViewTypeSwitchesKeepTheDate)
{
    struct Row {
        std::vector<int> types;
        const char* expected;
    };
    // The week view starts on the control's first day, Monday in place of Sunday.
    const int firstWeekday = CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    const std::string weekStart = Text(GetWeekStart(Date(2024, 1, 10), firstWeekday == 1 ? 2 : firstWeekday));
    const Row rows[] = {
        // A day-type view that shows the selection keeps it.
        {{PlannerViewType::WorkWeek}, "2024-01-10 | 2024-01-08 | 2024-01-10 14:00 - 2024-01-10 15:59"},
        // Back from the week view the selection goes to the default start of the shown day.
        {{PlannerViewType::Week, PlannerViewType::Day},
         "2024-01-10 | 2024-01-10 | 2024-01-10 09:00 - 2024-01-10 09:59"},
        // The month view selects whole days; the day view keeps that interval.
        {{PlannerViewType::Month, PlannerViewType::Day}, "2024-01-10 | 2024-01-10 | 2024-01-10 - 2024-01-10 23:59"},
    };
    for (const Row& row : rows) {
        planner.SetType(PlannerViewType::Day);
        planner.SetDate(Date(2024, 1, 10));
        planner.GetView()->SetSelection(Date(2024, 1, 10, 14), Date(2024, 1, 10, 15, 30), FALSE);
        for (int type : row.types)
            planner.SetType(type);
        EXPECT_EQ(Texts(planner), row.expected) << row.types.size();
    }
    planner.SetType(PlannerViewType::Week);
    EXPECT_EQ(Text(planner.GetDate()), "2024-01-10");
    EXPECT_EQ(Text(planner.GetDateStart()), weekStart);
    EXPECT_EQ(planner.GetViewDuration(), 7);
}

TEST_F(PlannerNotifyFixture, DateStepsPerViewType)
{
    struct Row {
        int type;
        COleDateTime date;
        const char* expected;
        int reloads; // reloads the step made
    };
    const Row rows[] = {
        // The selection keeps its time of day and length on the new day.
        {PlannerViewType::Day, Date(2024, 1, 11, 8), "2024-01-11 | 2024-01-11 | 2024-01-11 14:00 - 2024-01-11 15:59",
         1},
        // Inside the shown work week only the date moves; the selection follows it.
        {PlannerViewType::WorkWeek, Date(2024, 1, 12), "2024-01-12 | 2024-01-08 | 2024-01-12 14:00 - 2024-01-12 15:59",
         0},
        // A Saturday after the work week: the view's date becomes the first day of its week.
        {PlannerViewType::WorkWeek, Date(2024, 1, 20), "2024-01-15 | 2024-01-15 | 2024-01-15 14:00 - 2024-01-15 15:59",
         1},
        // Inside the shown month only the date moves and the selection becomes the day.
        {PlannerViewType::Month, Date(2024, 1, 20), "2024-01-20 | 2023-12-31 | 2024-01-20 - 2024-01-20", 0},
    };
    for (const Row& row : rows) {
        planner.SetType(row.type);
        planner.SetDate(Date(2024, 1, 10));
        planner.GetView()->SetSelection(Date(2024, 1, 10, 14), Date(2024, 1, 10, 15, 30), FALSE);
        const int reloads = planner.GetReloadCount();
        owner.notices.clear();
        planner.SetDate(row.date);
        std::string expected = row.expected;
        // The month's weeks start on Monday in place of Sunday (its weekend shares a column); its selection is
        // whole days.
        const int firstWeekday = CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
        if (row.type == PlannerViewType::Month)
            expected = "2024-01-20 | " + Text(GetWeekStart(Date(2024, 1, 1), firstWeekday == 1 ? 2 : firstWeekday)) +
                       " | 2024-01-20 - 2024-01-20 23:59";
        EXPECT_EQ(Texts(planner), expected) << row.type;
        EXPECT_EQ(planner.GetReloadCount() - reloads, row.reloads) << row.type;
        EXPECT_EQ(owner.Of(LXM_PLANNER_DATE_CHANGED).size(), 1u) << row.type;
    }
}

TEST_F(PlannerNotifyFixture, DateIntervalsPickTheViewType)
{
    struct Row {
        COleDateTime start;
        COleDateTime finish;
        BOOL noWeekView;
        int type;
        const char* firstShown;
        int days;
    };
    // Seven days from the locale's first weekday.
    const COleDateTime weekStart = GetWeekStart(Date(2024, 1, 10), CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    COleDateTime monday = weekStart;
    while (PlannerMondayFirstWeekday(monday) != 1)
        monday = PlannerAddDays(monday, 1);
    const std::string mondayText = Text(monday);
    // The month view shows whole weeks from the one holding the start (Monday in place of Sunday): 18 days from
    // 3 January take three weeks.
    const int firstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
    const std::string monthStart =
        Text(GetWeekStart(Date(2024, 1, firstDay == 0 ? 4 : 3), firstDay == 0 ? 2 : firstDay + 1));
    const Row rows[] = {
        {weekStart + COleDateTimeSpan(0, 10, 0, 0), PlannerAddDays(weekStart, 6) + COleDateTimeSpan(0, 10, 0, 0), FALSE,
         PlannerViewType::Week, mondayText.c_str(), 7},
        {weekStart, PlannerAddDays(weekStart, 6), TRUE, PlannerViewType::Day, nullptr, 7},
        {Date(2024, 1, 10), Date(2024, 1, 12), FALSE, PlannerViewType::Day, "2024-01-10", 3},
        {Date(2024, 1, 3), Date(2024, 1, 20), FALSE, PlannerViewType::Month, monthStart.c_str(), 21},
    };
    for (const Row& row : rows) {
        planner.SetType(PlannerViewType::Day);
        planner.noWeekViewForWeek = row.noWeekView;
        owner.notices.clear();
        planner.SetDateInterval(row.start, row.finish);
        EXPECT_EQ(planner.GetType(), row.type) << Text(row.start);
        EXPECT_EQ(Text(planner.GetDateStart()), row.firstShown ? std::string(row.firstShown) : Text(row.start))
            << Text(row.start);
        EXPECT_EQ(planner.GetViewDuration(), row.days) << Text(row.start);
        EXPECT_EQ(owner.Of(LXM_PLANNER_DATE_CHANGED).size(), 1u);
    }
}

TEST_F(PlannerNotifyFixture, DefaultStartFollowsWorkingTimeAndScale)
{
    struct Row {
        double workStart;
        double viewFirstHour;
        int timeScale;
        const char* expected;
    };
    const Row rows[] = {
        {9.30, 10.0, TimeScale30Minutes, "2024-01-10 10:00"},
        {9.30, 8.0, TimeScale30Minutes, "2024-01-10 09:30"},
        {9.30, 8.0, TimeScale60Minutes, "2024-01-10 09:00"},
        {9.0, 0.0, TimeScale60Minutes, "2024-01-10 09:00"},
    };
    for (const Row& row : rows) {
        planner.workStart = row.workStart;
        planner.viewFirstHour = row.viewFirstHour;
        planner.timeScale = row.timeScale;
        planner.SetType(PlannerViewType::Week);
        planner.SetType(PlannerViewType::Day);
        EXPECT_EQ(Text(planner.GetSelectionStart()), row.expected) << row.workStart << " " << row.viewFirstHour;
    }
    planner.workEnd = 18.45;
    planner.viewLastHour = 17.0;
    EXPECT_EQ(planner.GetWorkHourEnd(), 18);
    EXPECT_EQ(planner.GetWorkMinuteEnd(), 45);
    EXPECT_EQ(planner.GetViewEndHour(), 18);
}

TEST_F(PlannerNotifyFixture, ResourceSwitchShowsThatResourcesAppointments)
{
    // A plain storage has no resources.
    EXPECT_FALSE(planner.SetCurrentResourceID(1));
    EXPECT_EQ(planner.GetCurrentResourceID(), 0u);

    planner.SetStorageClass(RUNTIME_CLASS(CLxAppointmentMultiStorage));
    auto* multi = static_cast<CLxAppointmentBaseMultiStorage*>(planner.GetStorage());
    auto* late = new PlannerResourceDescription(L"late");
    late->workStart = Date(2024, 1, 1, 12, 15);
    late->workEnd = Date(2024, 1, 1, 20);
    ASSERT_TRUE(multi->AddResource(1, new CLxAppointmentStorage, new PlannerResourceDescription(L"one"), TRUE));
    ASSERT_TRUE(multi->AddResource(2, new CLxAppointmentStorage, late, TRUE));
    CLxAppointment* first = NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"of-one");
    first->SetResourceID(1);
    CLxAppointment* second = NewAppointment(Date(2024, 1, 10, 13), Date(2024, 1, 10, 14), L"of-two");
    second->SetResourceID(2);
    ASSERT_TRUE(planner.AddAppointment(first));
    ASSERT_TRUE(planner.AddAppointment(second));
    EXPECT_EQ(planner.GetCurrentResourceID(), 1u);
    EXPECT_NE(Shown(L"of-one"), nullptr);
    EXPECT_EQ(Shown(L"of-two"), nullptr);
    EXPECT_EQ(planner.GetWorkHourStart(), 9);

    const int reloads = planner.GetReloadCount();
    owner.notices.clear();
    EXPECT_TRUE(planner.SetCurrentResourceID(2));
    EXPECT_EQ(planner.GetCurrentResourceID(), 2u);
    EXPECT_GT(planner.GetReloadCount(), reloads);
    EXPECT_EQ(Shown(L"of-one"), nullptr);
    EXPECT_NE(Shown(L"of-two"), nullptr);
    // The resource's own working time counts unless the control's own is asked for.
    EXPECT_EQ(planner.GetWorkHourStart(), 12);
    EXPECT_EQ(planner.GetWorkMinuteStart(), 15);
    EXPECT_EQ(planner.GetWorkHourStart(TRUE), 9);
    EXPECT_EQ(planner.GetWorkHourEnd(), 20);
    // The control itself reports nothing for a resource switch.
    EXPECT_TRUE(owner.notices.empty());

    // Unknown ids and 0 are refused and change nothing.
    EXPECT_FALSE(planner.SetCurrentResourceID(9));
    EXPECT_FALSE(planner.SetCurrentResourceID(0));
    EXPECT_EQ(planner.GetCurrentResourceID(), 2u);
    // The resource survives a view type switch.
    planner.SetType(PlannerViewType::Week);
    EXPECT_EQ(planner.GetCurrentResourceID(), 2u);
    EXPECT_NE(Shown(L"of-two"), nullptr);
}
