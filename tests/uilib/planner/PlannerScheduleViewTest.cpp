// The schedule view: resource rows against the time axis of the shown days, lanes where a resource's appointments
// overlap, hit codes, the keyboard and the mouse by real input (a caption click, a resize, a drag to another
// resource's row) and the defining pixels of its drawing.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "framework/File.h"
#include "framework/OleDragDrop.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewMonth.h"
#include "uilib/planner/views/PlannerViewMulti.h"
#include "uilib/planner/views/PlannerViewSchedule.h"
#include "uilib/planner/views/PlannerViewWeek.h"
#include "uilib/planner/views/PlannerViewWorkWeek.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace plannertest;

namespace {

// The shown hours 8:00 to 12:59 in steps of an hour: five steps a day.
constexpr int kFirstHour = 8;
constexpr int kLastHour = 12;

// A schedule view that records the current-time marks it draws.
class CMarkingScheduleView : public CLxPlannerViewSchedule {
public:
    COleDateTime clock; // the time it reads; zero: the real clock
    COleDateTime ReadClock() const override { return clock.m_dt != 0.0 ? clock : CLxPlannerViewSchedule::ReadClock(); }
    void OnDrawCurrentTime(CDC* pDC, const CRect& marker) override
    {
        marks.push_back(marker);
        CLxPlannerViewSchedule::OnDrawCurrentTime(pDC, marker);
    }
    void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, COLORREF color, int alignment,
                           BOOL highlight) override
    {
        captions.push_back({rect, std::string(CW2A(text)), alignment});
        CLxPlannerViewSchedule::OnDrawCaptionText(pDC, rect, text, color, alignment, highlight);
    }
    struct XCaption {
        CRect rect;
        std::string text;
        int alignment;
    };
    // Can say a drag of its control's own is under way; notes each appointment painted and whether it showed as
    // selected.
    BOOL IsDragDrop() const override { return claimsDrag || CLxPlannerViewSchedule::IsDragDrop(); }
    void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece) override
    {
        painted.push_back({appointment, appointment->IsSelected() != FALSE});
        CLxPlannerViewSchedule::OnDrawAppointment(pDC, appointment, piece);
    }
    // Notes the control it knows each time it is asked to take a resource.
    BOOL SetCurrentResourceID(DWORD id, BOOL redraw, BOOL notify) override
    {
        resourceAsks.push_back(GetPlannerCtrl());
        return CLxPlannerViewSchedule::SetCurrentResourceID(id, redraw, notify);
    }
    std::vector<CRect> marks;
    std::vector<XCaption> captions;
    std::vector<const CLxPlannerManagerCtrl*> resourceAsks;
    BOOL claimsDrag = FALSE;
    std::vector<std::pair<const CLxAppointment*, bool>> painted;
};

// The owner's answers about time intervals, per resource: a kind and the colours and text it gives for a whole
// day, or, with kind 0 for the day, a kind and colours for the one step that starts at stepStart. Every question
// is recorded as "resource start - end".
class CIntervalPlanner : public CLxPlannerManagerCtrl {
public:
    using CLxPlannerManagerCtrl::CLxPlannerManagerCtrl;

    struct XAnswer {
        int kind = 0;
        COLORREF working = 0xFF000000;
        COLORREF nonWorking = 0xFF000000;
        CString text;
        COLORREF textColor = 0xFF000000;
        COleDateTime stepStart;
        int stepKind = 0;
        COLORREF stepColor = 0xFF000000;
    };

    int QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                              TimeIntervalInfo& info) override
    {
        CString question;
        question.Format(L"%u %s - %s", resource, static_cast<LPCWSTR>(start.Format(L"%d %H:%M:%S")),
                        static_cast<LPCWSTR>(finish.Format(L"%d %H:%M:%S")));
        asked.insert(std::string(CT2A(question)));
        const auto found = answers.find(resource);
        if (found == answers.end())
            return CLxPlannerManagerCtrl::QueryTimeIntervalInfo(resource, start, finish, info);
        const XAnswer& answer = found->second;
        if (answer.kind != 0 || start != answer.stepStart) {
            info.workingColor = answer.working;
            info.nonWorkingColor = answer.nonWorking;
            info.text = answer.text;
            info.textColor = answer.textColor;
            return answer.kind;
        }
        info.workingColor = answer.stepColor;
        info.nonWorkingColor = answer.stepColor;
        return answer.stepKind;
    }

    CLxPlannerView* CreateView(int type) override
    {
        if (type == PlannerViewType::Schedule)
            return new CMarkingScheduleView;
        return CLxPlannerManagerCtrl::CreateView(type);
    }

    std::map<DWORD, XAnswer> answers;
    std::set<std::string> asked;
};

class PlannerScheduleFixture : public PlannerFixture<NotifyOwner, CIntervalPlanner> {
protected:
    PlannerScheduleFixture() : PlannerFixture(RUNTIME_CLASS(CLxAppointmentMultiStorage)) {}

    void SetUp() override
    {
        ASSERT_TRUE(CreateOwner(CRect(20, 20, 920, 680), TRUE));
        auto* multi = static_cast<CLxAppointmentBaseMultiStorage*>(planner.GetStorage());
        const LPCWSTR names[3] = {L"Anna", L"Ben", L"Carl"};
        // A test that sets up again keeps the resources and drops their appointments.
        multi->SetCurrentResourceID(0);
        multi->RemoveAll();
        for (int i = multi->GetResourceCount(); i < 3; ++i) {
            auto* description = new PlannerResourceDescription(names[i]);
            ASSERT_TRUE(multi->AddResource(i + 1, new CLxAppointmentStorage, description, TRUE));
        }
        planner.viewFirstHour = kFirstHour;
        planner.viewLastHour = kLastHour;
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 860, 600)));
        planner.SetType(PlannerViewType::Schedule, FALSE);
        ASSERT_TRUE(planner.GetView()->IsKindOf(RUNTIME_CLASS(CLxPlannerViewSchedule)));
        planner.SetDateInterval(Date(2024, 1, 8), Date(2024, 1, 9), FALSE);
        planner.SetCurrentResourceID(1, FALSE);
        planner.AdjustLayout(TRUE);
        owner.SetForegroundWindow();
        planner.SetFocus();
        PumpAppMessages(50);
        owner.notices.clear();
    }

    CLxPlannerViewSchedule& View() { return *static_cast<CLxPlannerViewSchedule*>(planner.GetView()); }
    int U() { return View().GetRowHeight(); }
    // Sizes the control so that the view's rectangle is height pixels high.
    void SizeViewHeight(int height)
    {
        CRect client;
        planner.GetClientRect(client);
        const CRect view = planner.GetViewRect();
        planner.SetWindowPos(nullptr, 0, 0, client.Width(), height + client.Height() - view.Height(),
                             SWP_NOZORDER | SWP_NOMOVE);
        planner.AdjustLayout(FALSE);
        ASSERT_EQ(planner.GetViewRect().Height(), height);
    }
    CLxAppointment* Add(DWORD resource, const COleDateTime& start, const COleDateTime& finish, LPCWSTR text)
    {
        CLxAppointment* appointment = NewAppointment(start, finish, text);
        appointment->SetResourceID(resource);
        planner.AddAppointment(appointment, TRUE, TRUE);
        return Shown(text);
    }
    // The x of a time on a shown day (0 or 1), unscrolled.
    int X(int day, int hour, int minute = 0)
    {
        const int width = View().GetStepWidth();
        return View().GetDayRects()[day].left + ((hour - kFirstHour) * 60 + minute) * width / 60;
    }
    std::string Selection() { return Text(View().GetSelectionStart()) + " - " + Text(View().GetSelectionEnd()); }
};

} // namespace

TEST_F(PlannerScheduleFixture, ResourceColumnHeaderTimeBarAndDaysAlongTheTimeAxis)
{
    const int u = U();
    CRect client;
    planner.GetClientRect(client);
    const CRect column = View().GetResourceColumn();
    EXPECT_EQ(column, CRect(0, 0, client.Width() / 7, client.bottom));
    // The view's rectangle reaches over the caption column; its time grid begins right of it.
    CRect view = planner.GetViewRect();
    EXPECT_EQ(view.left, column.left);
    view.left = column.right;
    EXPECT_EQ(View().GetStepWidth(), 3 * u);
    EXPECT_EQ(View().GetHeaderHeight(), u);
    const CRect bar = View().GetTimeBarRect();
    EXPECT_EQ(bar, CRect(view.left, u, bar.right, 4 * u));
    EXPECT_EQ(view.top, 4 * u);
    // Two days of five steps side by side; the time bar ends with them or with the view.
    const CArray<CRect, const CRect&>& days = View().GetDayRects();
    ASSERT_EQ(days.GetSize(), 2);
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ(days[d], CRect(view.left + d * 15 * u, view.top, view.left + (d + 1) * 15 * u, view.bottom)) << d;
    EXPECT_EQ(bar.right, std::min<int>(view.right, view.left + 30 * u));
    // The horizontal range covers both days.
    EXPECT_EQ(View().GetHorzScroll().maximum, view.Width() < 30 * u ? 30 * u - 1 : 0);

    // Points against dates: the column has none, the header the day alone, the grid the step's start.
    struct XPointCase {
        CPoint point;
        std::string date;
    };
    const XPointCase points[] = {
        {CPoint(column.left + 3, view.top + 5), "zero"},
        {CPoint(view.left + 2, u / 2), "2024-01-08"},
        {CPoint(view.left + 15 * u + 2, u / 2), "2024-01-09"},
        {CPoint(view.left + 1, bar.top + 1), "2024-01-08 08:00"},
        {CPoint(view.left + 3 * u, view.top + 2), "2024-01-08 09:00"},
        {CPoint(view.left + 15 * u - 1, view.bottom - 2), "2024-01-08 12:00"},
        {CPoint(view.left + 15 * u + 6 * u + 1, view.top + 2), "2024-01-09 10:00"},
    };
    for (const XPointCase& c : points)
        EXPECT_EQ(Text(View().GetDateFromPoint(c.point)), c.date) << c.point.x << "," << c.point.y;
    // Dates against rectangles: one step wide, the day's height; none outside the shown hours.
    EXPECT_EQ(View().GetRectFromDate(Date(2024, 1, 9, 10, 30)),
              CRect(days[1].left + 7 * u + u / 2, view.top, days[1].left + 10 * u + u / 2, view.bottom));
    EXPECT_EQ(View().GetRectFromDate(Date(2024, 1, 9, 13)), CRect());
    EXPECT_EQ(View().GetRectFromDate(Date(2024, 1, 10, 10)), CRect());
}

TEST_F(PlannerScheduleFixture, EveryResourcesAppointmentsShowAfterSwitchingToTheView)
{
    Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"Anna's");
    Add(2, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"Ben's");
    EXPECT_EQ(planner.GetQueryedAppointmentsCount(), 2);
    planner.SetType(PlannerViewType::Day, FALSE);
    EXPECT_EQ(planner.GetQueryedAppointmentsCount(), 1);
    planner.SetType(PlannerViewType::Schedule, FALSE);
    EXPECT_EQ(planner.GetQueryedAppointmentsCount(), 2);
    EXPECT_EQ(planner.GetCurrentResourceID(), 1u);
    EXPECT_EQ(std::string(CW2A(View().GetAccName())), "Anna. Schedule View");
}

TEST_F(PlannerScheduleFixture, TheViewSwitchedToKnowsItsControlWhenAskedForTheResource)
{
    planner.SetType(PlannerViewType::Day, FALSE);
    auto* schedule = static_cast<CMarkingScheduleView*>(planner.GetView(PlannerViewType::Schedule));
    ASSERT_NE(schedule, nullptr);
    schedule->resourceAsks.clear();
    planner.SetType(PlannerViewType::Schedule, FALSE);
    ASSERT_FALSE(schedule->resourceAsks.empty());
    EXPECT_EQ(schedule->resourceAsks.front(), &planner);
    EXPECT_EQ(planner.GetCurrentResourceID(), 1u);
}

TEST_F(PlannerScheduleFixture, ResourceRowsShareTheHeightOrTakeFourRowsAndScroll)
{
    const int u = U();
    struct XCase {
        int height;     // of the view, in pixels
        int rowHeight;  // expected of each row
        BOOL lastFills; // the last row ends at the view's bottom
        int maximum;    // expected vertical range maximum
    };
    const XCase cases[] = {
        {15 * u + 1, 5 * u, TRUE, 0},
        {12 * u + 2, 4 * u + 1, TRUE, 0},
        {9 * u, 4 * u, FALSE, 12 * u - 1},
        {10 * u + 5, 4 * u, FALSE, 12 * u - 1},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.height);
        SizeViewHeight(c.height);
        const CRect view = planner.GetViewRect();
        const CArray<CLxPlannerViewSchedule::XResource, const CLxPlannerViewSchedule::XResource&>& rows =
            View().GetResources();
        ASSERT_EQ(rows.GetSize(), 3);
        for (int r = 0; r < 3; ++r) {
            ASSERT_EQ(rows[r].rows.GetSize(), 2);
            for (int d = 0; d < 2; ++d) {
                const CRect& row = rows[r].rows[d];
                EXPECT_EQ(row.top, view.top + r * c.rowHeight) << r << " " << d;
                const int bottom = r == 2 && c.lastFills ? view.bottom : view.top + (r + 1) * c.rowHeight;
                EXPECT_EQ(row.bottom, bottom) << r << " " << d;
                EXPECT_EQ(row.left, View().GetDayRects()[d].left);
            }
        }
        EXPECT_EQ(View().GetVertScroll().maximum, c.maximum);
    }
    EXPECT_EQ(std::string(CW2A(View().GetResources()[1].name)), "Ben");
}

TEST_F(PlannerScheduleFixture, OverlappingAppointmentsOfOneResourceTakeLanes)
{
    SizeViewHeight(15 * U());
    Add(2, Date(2024, 1, 8, 9), Date(2024, 1, 8, 11), L"A");
    Add(2, Date(2024, 1, 8, 10), Date(2024, 1, 8, 12), L"B");
    Add(2, Date(2024, 1, 8, 10, 30), Date(2024, 1, 8, 10, 45), L"C");
    Add(2, Date(2024, 1, 8, 11), Date(2024, 1, 8, 11, 30), L"D");
    Add(3, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"E");
    Add(1, Date(2024, 1, 8, 12), Date(2024, 1, 9, 9), L"F");
    Add(1, Date(2024, 1, 9, 6), Date(2024, 1, 9, 10), L"H");
    Add(1, Date(2024, 1, 9, 11), Date(2024, 1, 9, 11), L"G");
    CLxAppointment* allDay = NewAppointment(Date(2024, 1, 9), Date(2024, 1, 9), L"I");
    allDay->SetAllDay(TRUE);
    allDay->SetResourceID(3);
    planner.AddAppointment(allDay);
    const int u = U();
    const int m = g_globalUtils.ScaleByDPI(3);
    const CArray<CLxPlannerViewSchedule::XResource, const CLxPlannerViewSchedule::XResource&>& rows =
        View().GetResources();
    struct XCase {
        LPCWSTR text;
        int resource; // index of the row
        int lane;
        int left; // expected x of the bar's ends
        int right;
    };
    const XCase cases[] = {
        {L"A", 1, 0, X(0, 9), X(0, 11)},          {L"B", 1, 1, X(0, 10), X(0, 12)},
        {L"C", 1, 2, X(0, 10, 30), X(0, 10, 45)}, // meets A and B
        {L"D", 1, 0, X(0, 11), X(0, 11, 30)},     // meets only B
        {L"E", 2, 0, X(0, 9), X(0, 10)},          // another resource's row
        {L"F", 0, 0, X(0, 12), X(1, 9)},          // one bar across the days, cut at the end of the shown hours
        {L"H", 0, 1, X(1, 8), X(1, 10)},          // begins before the shown hours; meets F
        {L"G", 0, 0, X(1, 11), X(1, 11) + m},     // no length: the minimum width
        {L"I", 2, 0, X(1, 8), X(1, 13)},          // a whole day
    };
    for (const XCase& c : cases) {
        const CLxAppointment* a = Shown(c.text);
        ASSERT_NE(a, nullptr) << CW2A(c.text);
        const int top = rows[c.resource].rows[0].top;
        EXPECT_EQ(a->GetDrawRect(COleDateTime()), CRect(c.left, top + 1 + c.lane * u, c.right, top + u + c.lane * u))
            << CW2A(c.text);
        EXPECT_TRUE(a->IsVisibleDraw(COleDateTime())) << CW2A(c.text);
    }
}

TEST_F(PlannerScheduleFixture, ALaneBelowItsRowIsHiddenBehindADownIcon)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeViewHeight(12 * U());
    for (int i = 0; i < 5; ++i) {
        CString text;
        text.Format(L"lane %d", i);
        Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), text);
    }
    const CRect row = View().GetResources()[0].rows[0];
    // Four lanes fit a row of four row heights; the fifth does not.
    for (int i = 0; i < 5; ++i) {
        CString text;
        text.Format(L"lane %d", i);
        EXPECT_EQ(Shown(text)->IsVisibleDraw(COleDateTime()) != FALSE, i < 4) << i;
    }
    ASSERT_EQ(View().GetDownIcons().GetSize(), 1);
    EXPECT_EQ(View().GetDownIcons()[0], CRect(row.right - 10, row.bottom - 9, row.right, row.bottom - 1));
    EXPECT_EQ(View().GetUpIcons().GetSize(), 0);
    EXPECT_EQ(View().HitTestArea(View().GetDownIcons()[0].CenterPoint()), HitDownIcon);
}

TEST_F(PlannerScheduleFixture, AnAppointmentOfAResourceWithoutARowGetsAnUpIconAtItsDaysTop)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeViewHeight(12 * U());
    CLxAppointment* stray = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"stray");
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(View().GetUpIcons().GetSize(), 0);
    // The program moves it to a resource the view has no row for: it has no place, and the day's cell says so.
    stray->SetResourceID(9);
    planner.AdjustLayout(FALSE);
    ASSERT_NE(Shown(L"stray"), nullptr);
    EXPECT_FALSE(stray->IsVisibleDraw(Date(2024, 1, 8)));
    CRect cell;
    cell.IntersectRect(View().GetDayRects()[0], planner.GetViewRect());
    ASSERT_EQ(View().GetUpIcons().GetSize(), 1);
    EXPECT_EQ(View().GetUpIcons()[0], CRect(cell.right - 10, cell.top, cell.right, cell.top + 8));
    EXPECT_EQ(View().GetDownIcons().GetSize(), 0);
}

// While the view's own drag is under way the selected original shows unselected until the copies move away from
// it; then it is not painted at all, and the copy is.
TEST_F(PlannerScheduleFixture, TheOriginalOfItsOwnDragShowsUnselectedUntilTheCopiesMove)
{
    SizeViewHeight(12 * U());
    CLxAppointment* meeting = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"meeting");
    ASSERT_NE(meeting, nullptr);
    const CPoint press = meeting->GetDrawRect(COleDateTime()).CenterPoint();
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(meeting->IsSelected());
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(source, nullptr);
    auto& view = static_cast<CMarkingScheduleView&>(View());
    view.claimsDrag = TRUE;
    view.BeginChangeOperation();
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    struct XCase {
        const char* name;
        CPoint over;
        int originals; // times the original is painted
        int copies;    // and the copy
    };
    const XCase cases[] = {{"not moved yet", press, 1, 0}, {"moved two hours on", CPoint(X(0, 11, 30), press.y), 0, 1}};
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint screen = c.over;
        planner.ClientToScreen(&screen);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        if (&c == &cases[0])
            ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {screen.x, screen.y}, &effect), S_OK);
        else
            ASSERT_EQ(target->DragOver(MK_LBUTTON, {screen.x, screen.y}, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
        ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
        view.painted.clear();
        CRect client;
        planner.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        int originals = 0;
        int copies = 0;
        for (const auto& [appointment, selected] : view.painted) {
            if (appointment == meeting) {
                ++originals;
                EXPECT_FALSE(selected);
            } else if (appointment == View().GetDragAppointments()[0]) {
                ++copies;
            }
        }
        EXPECT_EQ(originals, c.originals);
        EXPECT_EQ(copies, c.copies);
        EXPECT_TRUE(meeting->IsSelected());
    }
    target->DragLeave();
    view.claimsDrag = FALSE;
    source->InternalRelease();
}

TEST_F(PlannerScheduleFixture, PaintsTheDownIconOverAHiddenLaneAndTipsForCutTexts)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeViewHeight(12 * U());
    for (int i = 0; i < 5; ++i)
        Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"x");
    CLxAppointment* cut = Add(2, Date(2024, 1, 8, 9), Date(2024, 1, 8, 9, 30),
                              L"A description far too long for half an hour of the schedule");
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(View().GetDownIcons().GetSize(), 1);
    // What the view paints is the paint without the more-appointments icons with the down icon over it.
    int changed = 0;
    int left = 0;
    CompareMoreIconsPaint(planner, View().GetDownIcons(), changed, left);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(left, 0);

    // The paint after a layout rebuilds the tool areas: the cut text gets one.
    EXPECT_TRUE(cut->IsToolTipNeeded(COleDateTime()));
    EXPECT_GE(planner.GetToolTipCount(), 1);
}

TEST_F(PlannerScheduleFixture, BarsShowTheRecurrenceIconAndImagesBeforeTheText)
{
    const COLORREF ring = RGB(30, 110, 40);   // both recurrence icons
    const COLORREF strike = RGB(210, 30, 30); // the exception icon and image 4, the exclamation mark
    SizeViewHeight(12 * U());
    CLxRecurrenceRuleDaily rule;
    rule.SetStartDate(Date(2024, 1, 8));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 13, 0, 0));
    CLxAppointment* series = NewAppointment(Date(2024, 1, 8, 9), Date(2024, 1, 8, 13), L"daily");
    series->SetResourceID(1);
    MakeRecurring(*series, rule);
    ASSERT_TRUE(planner.AddAppointment(series));
    CLxAppointment* marked = NewAppointment(Date(2024, 1, 8, 9), Date(2024, 1, 8, 13), L"marked");
    marked->SetResourceID(2);
    CLxAppointmentImageList images;
    images.Add(4);
    marked->SetImages(images);
    ASSERT_TRUE(planner.AddAppointment(marked));
    Add(3, Date(2024, 1, 8, 9), Date(2024, 1, 8, 13), L"plain");
    planner.AdjustLayout(FALSE);
    ASSERT_NE(Shown(L"daily"), nullptr);
    ASSERT_TRUE(Shown(L"daily")->IsRecurrenceClone());
    ASSERT_EQ(Text(Shown(L"daily")->GetStart()), "2024-01-08 09:00");

    auto count = [&](LPCWSTR text, COLORREF colour) {
        CRect client;
        planner.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        // The first bar of the text (the series shows on both days).
        CLxAppointment* appointment = Shown(text);
        return appointment ? surface.CountColor(appointment->GetDrawRect(COleDateTime()), colour) : -1;
    };
    EXPECT_GT(count(L"daily", ring), 20);
    EXPECT_EQ(count(L"daily", strike), 0);
    EXPECT_GT(count(L"marked", strike), 10);
    EXPECT_EQ(count(L"plain", ring), 0);
    EXPECT_EQ(count(L"plain", strike), 0);
    // The draw flags switch both off.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x40 | 0x80;
    EXPECT_EQ(count(L"daily", ring), 0);
    EXPECT_EQ(count(L"marked", strike), 0);
}

TEST_F(PlannerScheduleFixture, HitCodesOfAreasAndBars)
{
    SizeViewHeight(15 * U());
    CLxAppointment* a = Add(2, Date(2024, 1, 8, 9), Date(2024, 1, 8, 11), L"A");
    ASSERT_NE(a, nullptr);
    const CRect bar = a->GetDrawRect(COleDateTime());
    // The body is the bar right of its move handle, which reaches to the text (past a start time when one shows).
    const CRect text = a->GetTextRect(COleDateTime());
    const CRect column = View().GetResourceColumn();
    CRect view = planner.GetViewRect();
    view.left = column.right;
    struct XCase {
        CPoint point;
        int code;
        DWORD drop; // effect without keys
    };
    const XCase cases[] = {
        {CPoint(column.left + 4, view.top + 4), HitResourceCaption, DROPEFFECT_MOVE},
        {CPoint(view.left + 4, View().GetTimeBarRect().top + 2), HitTimeBar, DROPEFFECT_MOVE},
        {CPoint(view.left + 4, 2), HitHeader, DROPEFFECT_NONE},
        {CPoint(X(0, 12) + 2, view.top + 2), HitClient, DROPEFFECT_MOVE},
        {CPoint(text.CenterPoint().x, bar.top + 1), HitAppointment, DROPEFFECT_MOVE},
        {CPoint(bar.left + 1, bar.CenterPoint().y), HitAppointmentLeft, DROPEFFECT_MOVE},
        {CPoint(bar.right - 2, bar.CenterPoint().y), HitAppointmentRight, DROPEFFECT_MOVE},
    };
    for (const XCase& c : cases) {
        EXPECT_EQ(View().HitTest(c.point), c.code) << c.point.x << "," << c.point.y;
        EXPECT_EQ(View().GetDropEffect(0, c.point), c.drop) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(View().GetDropEffect(MK_CONTROL, cases[3].point), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(View().IsResizeHitCode(HitAppointmentRight));
    EXPECT_FALSE(View().IsResizeHitCode(HitAppointmentBottom));
    planner.readOnly = TRUE;
    EXPECT_FALSE(View().IsResizeHitCode(HitAppointmentLeft));
}

// A piece the appointment continues past on one side (no beginning or no end in it) has its text and edit
// rectangles reach the piece's edge on that side, cut to the view; a side where it begins or ends keeps the inset.
TEST_F(PlannerScheduleFixture, TextAndEditRectanglesRunToTheSidesThePieceContinuesPast)
{
    SizeViewHeight(15 * U());
    CLxAppointment* a = Add(2, Date(2024, 1, 7), Date(2024, 1, 10), L"long");
    ASSERT_NE(a, nullptr);
    a->SetAllDay(TRUE);
    const CRect view = View().GetViewRect();
    const CRect row = a->GetDrawRect(COleDateTime());
    ASSERT_FALSE(row.IsRectEmpty());
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    // The rectangles of a piece with the border bits; 1: the appointment begins in it, 2: it ends in it.
    auto rects = [&](const CRect& placed, DWORD border, CRect& edit) {
        CLxAppointmentDrawStructEx piece;
        piece.SetRect(placed);
        piece.SetBorder(border);
        View().OnDrawAppointment(&surface.Dc(), a, &piece);
        edit = piece.GetEditRect();
        return piece.GetTextRect();
    };
    const CRect inside(view.left + 100, row.top, view.left + 300, row.bottom);
    CRect edit;
    const CRect whole = rects(inside, 3, edit);
    // Both ends in the piece: inset on both sides.
    ASSERT_GT(whole.left, inside.left);
    ASSERT_LT(whole.right, inside.right);
    const CRect pastLeft(view.left - 40, row.top, view.left + 300, row.bottom);
    const CRect pastRight(view.left + 100, row.top, view.right + 40, row.bottom);
    struct XCase {
        const char* name;
        CRect placed;
        DWORD border;
        int left;
        int right;
    };
    const XCase cases[] = {
        {"begins and ends", inside, 3, whole.left, whole.right},
        {"continues left", inside, 2, inside.left, whole.right},
        {"continues right", inside, 1, whole.left, inside.right},
        {"continues both ways", inside, 0, inside.left, inside.right},
        {"past the view's left, ends in it", pastLeft, 2, view.left, whole.right},
        {"begins in it, past the view's right", pastRight, 1, whole.left, view.right},
    };
    for (const XCase& c : cases) {
        const CRect text = rects(c.placed, c.border, edit);
        EXPECT_EQ(text.left, c.left) << c.name;
        EXPECT_EQ(text.right, c.right) << c.name;
        EXPECT_EQ(text.top, whole.top) << c.name;
        EXPECT_EQ(text.bottom, whole.bottom) << c.name;
        EXPECT_EQ(edit, text) << c.name;
    }
}

TEST_F(PlannerScheduleFixture, KeysMoveAlongTheTimeAxisAndAcrossResources)
{
    SizeViewHeight(15 * U());
    struct XCase {
        const char* name;
        COleDateTime from;
        WORD key;
        WORD modifier;
        std::string selection;
    };
    const XCase cases[] = {
        {"right", Date(2024, 1, 8, 9), VK_RIGHT, 0, "2024-01-08 10:00 - 2024-01-08 10:59"},
        {"shift right", Date(2024, 1, 8, 9), VK_RIGHT, VK_SHIFT, "2024-01-08 09:00 - 2024-01-08 10:59"},
        {"left on the first step", Date(2024, 1, 8, 8), VK_LEFT, 0, "2024-01-08 08:00 - 2024-01-08 08:59"},
        {"left to the day before", Date(2024, 1, 9, 8), VK_LEFT, 0, "2024-01-08 12:00 - 2024-01-08 12:59"},
        {"right to the next day", Date(2024, 1, 8, 12), VK_RIGHT, 0, "2024-01-09 08:00 - 2024-01-09 08:59"},
        {"right on the last step", Date(2024, 1, 9, 12), VK_RIGHT, 0, "2024-01-09 12:00 - 2024-01-09 12:59"},
        {"home", Date(2024, 1, 8, 11), VK_HOME, 0, "2024-01-08 09:00 - 2024-01-08 09:59"},
        {"end", Date(2024, 1, 8, 9), VK_END, 0, "2024-01-08 12:00 - 2024-01-08 12:59"},
        {"shift end", Date(2024, 1, 8, 9), VK_END, VK_SHIFT, "2024-01-08 09:00 - 2024-01-08 12:59"},
    };
    for (const XCase& c : cases) {
        View().SetCurrentDate(PlannerDateOnly(c.from));
        View().SetSelection(c.from, c.from, FALSE);
        TypeKey(c.key, c.modifier);
        EXPECT_EQ(Selection(), c.selection) << c.name;
    }

    // Up and Down change the current resource, stopping at the first and last, each change reported.
    struct XResourceCase {
        WORD key;
        DWORD resource;
        size_t notices;
    };
    const XResourceCase steps[] = {{VK_DOWN, 2, 1}, {VK_NEXT, 3, 2}, {VK_DOWN, 3, 2},
                                   {VK_UP, 2, 3},   {VK_UP, 1, 4},   {VK_PRIOR, 1, 4}};
    owner.notices.clear();
    for (const XResourceCase& s : steps) {
        TypeKey(s.key);
        EXPECT_EQ(planner.GetCurrentResourceID(), s.resource) << s.key;
        EXPECT_EQ(owner.Of(LXM_PLANNER_RESOURCEID_CHANGED).size(), s.notices) << s.key;
    }
}

TEST_F(PlannerScheduleFixture, DownScrollsToARowBelowTheView)
{
    SizeViewHeight(9 * U());
    ASSERT_EQ(View().GetVertScroll().maximum, 12 * U() - 1);
    TypeKey(VK_DOWN);
    TypeKey(VK_DOWN);
    EXPECT_EQ(planner.GetCurrentResourceID(), 3u);
    // Carl's row ends 12 rows below the view's top: the view scrolls so that it ends at the bottom.
    EXPECT_EQ(View().GetVertScroll().position, 12 * U() - planner.GetViewRect().Height());
    TypeKey(VK_UP);
    TypeKey(VK_UP);
    EXPECT_EQ(View().GetVertScroll().position, 0);
}

TEST_F(PlannerScheduleFixture, ClicksOnCaptionsAndCellsChooseTheResource)
{
    SizeViewHeight(15 * U());
    const int u = U();
    CLxAppointment* a = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"A");
    ASSERT_NE(a, nullptr);
    const CRect column = View().GetResourceColumn();
    const auto& rows = View().GetResources();
    // A click on Carl's caption makes him current.
    ClickScreenPoint(Screen(CPoint(column.left + 8, rows[2].rows[0].top + u)));
    EXPECT_EQ(planner.GetCurrentResourceID(), 3u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_RESOURCEID_CHANGED).size(), 1u);
    // With an appointment selected, a caption click only unselects it.
    // Clear of the text, so that no delayed click opens the editor.
    const CRect bar = Shown(L"A")->GetDrawRect(COleDateTime());
    ClickScreenPoint(Screen(CPoint(bar.left + 6, bar.CenterPoint().y)));
    ASSERT_TRUE(Shown(L"A")->IsSelected());
    EXPECT_EQ(planner.GetCurrentResourceID(), 1u);
    ClickScreenPoint(Screen(CPoint(column.left + 8, rows[1].rows[0].top + u)));
    EXPECT_FALSE(Shown(L"A")->IsSelected());
    EXPECT_EQ(planner.GetCurrentResourceID(), 1u);
    // Away from the last click, so that this is no double click.
    ClickScreenPoint(Screen(CPoint(column.left + 30, rows[1].rows[0].top + 3 * u)));
    EXPECT_EQ(planner.GetCurrentResourceID(), 2u);
    // A click in a cell selects its step and its row's resource.
    ClickScreenPoint(Screen(CPoint(X(1, 10) + 4, rows[2].rows[1].top + 2 * u)));
    EXPECT_EQ(planner.GetCurrentResourceID(), 3u);
    EXPECT_EQ(Selection(), "2024-01-09 10:00 - 2024-01-09 10:59");
}

TEST_F(PlannerScheduleFixture, DraggingAnEdgeResizesAlongTheTimeAxis)
{
    SizeViewHeight(15 * U());
    struct XCase {
        const char* name;
        BOOL rightEdge;
        int toHour;
        std::string interval;
    };
    const XCase cases[] = {
        {"right edge later", TRUE, 11, "2024-01-08 09:00 - 2024-01-08 12:00"},
        {"right edge before the start", TRUE, 8, "2024-01-08 09:00 - 2024-01-08 09:00"},
        {"left edge earlier", FALSE, 8, "2024-01-08 08:00 - 2024-01-08 10:00"},
        {"left edge past the finish", FALSE, 11, "2024-01-08 10:00 - 2024-01-08 10:00"},
    };
    for (const XCase& c : cases) {
        // A fresh planner each time: the release over the text opens the editor after a delay.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
            SizeViewHeight(15 * U());
        }
        CLxAppointment* a = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"A");
        ASSERT_NE(a, nullptr);
        const CRect bar = a->GetDrawRect(COleDateTime());
        const CPoint from(c.rightEdge ? bar.right - 2 : bar.left + 1, bar.CenterPoint().y);
        const CPoint to(X(0, c.toHour) + 4, from.y);
        ASSERT_TRUE(DragThroughScreenPoints({Screen(from), Screen(CPoint((from.x + to.x) / 2, from.y)), Screen(to)}))
            << c.name;
        const CLxAppointment* after = Shown(L"A");
        ASSERT_NE(after, nullptr) << c.name;
        EXPECT_EQ(Text(after->GetStart()) + " - " + Text(after->GetFinish()), c.interval) << c.name;
    }
}

TEST_F(PlannerScheduleFixture, DraggingABarToAnotherRowGivesItThatResource)
{
    SizeViewHeight(15 * U());
    CLxAppointment* a = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"moved");
    ASSERT_NE(a, nullptr);
    const auto& rows = View().GetResources();
    const CRect bar = a->GetDrawRect(COleDateTime());
    const CPoint from(bar.CenterPoint());
    // Two rows down and two steps later.
    const CPoint to(from.x + 2 * View().GetStepWidth(), rows[2].rows[0].top + (from.y - rows[0].rows[0].top));
    ASSERT_TRUE(DragThroughScreenPoints({Screen(from), Screen(from + CPoint(12, 0)), Screen(to)}));
    PumpAppMessages(50);
    const CLxAppointment* after = Shown(L"moved");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetResourceID(), 3u);
    EXPECT_EQ(Text(after->GetStart()) + " - " + Text(after->GetFinish()), "2024-01-08 11:00 - 2024-01-08 12:00");
    EXPECT_EQ(planner.GetQueryedAppointmentsCount(), 1);
    // Its bar now lies in Carl's row.
    EXPECT_EQ(after->GetDrawRect(COleDateTime()).top, rows[2].rows[0].top + 1);
    EXPECT_EQ(owner.Of(LXM_PLANNER_DRAG_APPOINTMENTS).size(), 1u);
}

TEST_F(PlannerScheduleFixture, PaintsRowsStepsSelectionAndBars)
{
    SizeViewHeight(15 * U());
    CLxAppointment* green = NewAppointment(Date(2024, 1, 8, 9), Date(2024, 1, 8, 11), L"Green");
    green->SetBackgroundColor(RGB(40, 200, 60));
    green->SetResourceID(2);
    planner.AddAppointment(green);
    Add(3, Date(2024, 1, 9, 10), Date(2024, 1, 9, 12), L"Carl's meeting");
    View().SetSelection(Date(2024, 1, 9, 11), Date(2024, 1, 9, 11), FALSE);

    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    surface.SavePng("schedule_view");
    // Nothing of the control stays unpainted: the strips kept for the hidden scroll bars are filled too.
    const CRect viewRect = View().GetRect();
    ASSERT_TRUE(viewRect.bottom < client.bottom || viewRect.right < client.right);
    EXPECT_EQ(surface.CountColor(CRect(viewRect.right, client.top, client.right, client.bottom), RGB(0, 0, 0)), 0);
    EXPECT_EQ(surface.CountColor(CRect(client.left, viewRect.bottom, client.right, client.bottom), RGB(0, 0, 0)), 0);

    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF separator = look->GetPlannerSeparatorColor(&View());
    const COLORREF selection = look->GetPlannerSelectionColor(&View());
    CRect view = planner.GetViewRect();
    view.left = View().GetResourceColumn().right;
    const auto& rows = View().GetResources();
    const CArray<CRect, const CRect&>& days = View().GetDayRects();
    const int lastRight = std::min(static_cast<int>(view.right), static_cast<int>(days[1].right));
    // A separator line at the top of the second and third rows, across the shown days.
    for (int r = 1; r < 3; ++r) {
        const int y = rows[r].rows[0].top;
        EXPECT_EQ(surface.CountColor(CRect(view.left, y, lastRight, y + 1), separator), lastRight - view.left) << r;
    }
    // A day ends with two separator lines, in every row.
    const int end = days[0].right;
    EXPECT_EQ(surface.CountColor(CRect(end - 1, view.top, end + 1, view.bottom), separator), 2 * view.Height());
    // The resource column ends with a separator line and the names stand in it.
    const CRect& column = View().GetResourceColumn();
    EXPECT_EQ(surface.CountColor(CRect(column.right - 1, view.top, column.right, view.bottom), separator),
              view.Height());
    EXPECT_GT(surface.CountOtherThan(
                  CRect(column.left + 5, rows[1].rows[0].top + 2, column.right - 2, rows[1].rows[0].top + U() - 2),
                  g_globalUiData.btnFaceColor),
              0);
    // The selected step is filled in the current resource's row only.
    const int x = X(1, 11);
    const CRect step(x + 1, rows[0].rows[1].top + 1, x + View().GetStepWidth(), rows[0].rows[1].bottom - 1);
    EXPECT_EQ(surface.CountColor(step, selection), step.Width() * step.Height());
    const CRect otherRow(x + 1, rows[1].rows[1].top + 1, x + View().GetStepWidth(), rows[1].rows[1].bottom - 1);
    EXPECT_EQ(surface.CountColor(otherRow, selection), 0);
    // The green bar fills its time span in Ben's row and nowhere else.
    const CRect bar = Shown(L"Green")->GetDrawRect(COleDateTime());
    EXPECT_EQ(bar.top, rows[1].rows[0].top + 1);
    EXPECT_GT(surface.CountColor(bar, RGB(40, 200, 60)), bar.Width() * bar.Height() / 2);
    EXPECT_EQ(
        surface.CountColor(CRect(view.left, rows[0].rows[0].top, view.right, rows[0].rows[0].bottom), RGB(40, 200, 60)),
        0);
    EXPECT_EQ(surface.CountColor(CRect(X(0, 11) + 2, bar.top, X(0, 13), bar.bottom), RGB(40, 200, 60)), 0);
}

TEST_F(PlannerScheduleFixture, BarsAndKeysBringLaterHoursInSightSideways)
{
    planner.viewFirstHour = 0;
    planner.viewLastHour = 23;
    planner.AdjustLayout(FALSE);
    SizeViewHeight(15 * U());
    const int width = View().GetStepWidth();
    CRect view = planner.GetViewRect();
    view.left = View().GetResourceColumn().right;
    const CLxPlannerView::XScrollState& scroll = View().GetHorzScroll();
    ASSERT_EQ(scroll.maximum, 48 * width - 1);
    ASSERT_EQ(scroll.page, view.Width());

    // A bar right of the view: its right edge comes to the view's right edge.
    CLxAppointment* late = Add(2, Date(2024, 1, 9, 20), Date(2024, 1, 9, 21), L"late");
    ASSERT_NE(late, nullptr);
    ASSERT_GT(late->GetDrawRect(COleDateTime()).left, view.right);
    EXPECT_TRUE(View().EnsureVisible(late, FALSE));
    EXPECT_EQ(scroll.position, 24 * width + 21 * width - scroll.page);
    const CRect bar = Shown(L"late")->GetDrawRect(COleDateTime());
    EXPECT_EQ(bar.right, view.left + scroll.page);
    EXPECT_GE(bar.left, view.left);

    // End scrolls so that the last working step ends at the view's right edge; Home then needs no scroll.
    View().OnHScroll(SB_TOP, 0, nullptr);
    ASSERT_EQ(scroll.position, 0);
    View().SetCurrentDate(Date(2024, 1, 8));
    View().SetSelection(Date(2024, 1, 8), Date(2024, 1, 8), FALSE);
    TypeKey(VK_END);
    EXPECT_EQ(Selection(), "2024-01-08 17:00 - 2024-01-08 17:59");
    EXPECT_EQ(scroll.position, 18 * width - scroll.page);
    const int afterEnd = scroll.position;
    TypeKey(VK_HOME);
    EXPECT_EQ(Selection(), "2024-01-08 09:00 - 2024-01-08 09:59");
    EXPECT_EQ(scroll.position, afterEnd);
}

TEST_F(PlannerScheduleFixture, RightAfterTheLastHourOfADayGoesToTheNextDaysFirstShownHour)
{
    // Shown hours that run to midnight but start later: one step past 23:00 is 0:00, which is not shown.
    planner.viewLastHour = 23;
    planner.AdjustLayout(FALSE);
    View().SetCurrentDate(Date(2024, 1, 8));
    View().SetSelection(Date(2024, 1, 8, 23), Date(2024, 1, 8, 23), FALSE);
    TypeKey(VK_RIGHT);
    EXPECT_EQ(Selection(), "2024-01-09 08:00 - 2024-01-09 08:59");
    TypeKey(VK_LEFT);
    EXPECT_EQ(Selection(), "2024-01-08 23:00 - 2024-01-08 23:59");
}

TEST_F(PlannerScheduleFixture, LeftBeforeMidnightGoesToThePreviousDaysLastShownHour)
{
    // Shown hours that start at midnight but end earlier: one step before 0:00 is 23:00, which is not shown.
    planner.viewFirstHour = 0;
    planner.AdjustLayout(FALSE);
    View().SetCurrentDate(Date(2024, 1, 9));
    View().SetSelection(Date(2024, 1, 9), Date(2024, 1, 9), FALSE);
    TypeKey(VK_LEFT);
    EXPECT_EQ(Selection(), "2024-01-08 12:00 - 2024-01-08 12:59");
    TypeKey(VK_RIGHT);
    EXPECT_EQ(Selection(), "2024-01-09 - 2024-01-09 00:59");
}

TEST_F(PlannerScheduleFixture, DraggedCopiesFollowTheRowAndTimeUnderTheDrag)
{
    SizeViewHeight(15 * U());
    CLxAppointment* a = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"copied");
    ASSERT_NE(a, nullptr);
    planner.SelectAppointment(a, TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, source);
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    const auto& rows = View().GetResources();
    // As OLE drives a drop target: over Carl's row at Tuesday 10:00, over the header, then dropped in Ben's row.
    const CPoint carl = Screen(CPoint(X(1, 10) + 5, rows[2].rows[1].top + 5));
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {carl.x, carl.y}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    const XLxAppointmentArray& copies = View().GetDragAppointments();
    ASSERT_EQ(copies.GetSize(), 1);
    EXPECT_EQ(copies[0]->GetResourceID(), 3u);
    EXPECT_TRUE(copies[0]->IsSelected());
    EXPECT_EQ(Text(copies[0]->GetStart()), "2024-01-09 10:00");
    EXPECT_EQ(copies[0]->GetDrawRect(COleDateTime()),
              CRect(X(1, 10), rows[2].rows[1].top + 1, X(1, 11), rows[2].rows[1].top + U()));

    const CPoint header = Screen(CPoint(X(1, 10) + 5, 2));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_LBUTTON, {header.x, header.y}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(View().GetDragAppointments().GetSize(), 0);

    const CPoint ben = Screen(CPoint(X(0, 11) + 5, rows[1].rows[0].top + 5));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_LBUTTON, {ben.x, ben.y}, &effect), S_OK);
    ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
    EXPECT_EQ(View().GetDragAppointments()[0]->GetResourceID(), 2u);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->Drop(source->GetDataObject(), 0, {ben.x, ben.y}, &effect), S_OK);
    source->InternalRelease();
    PumpAppMessages();
    EXPECT_EQ(View().GetDragAppointments().GetSize(), 0);
    ASSERT_EQ(planner.GetQueryedAppointmentsCount(), 2);
    std::vector<std::string> placed;
    for (INT_PTR i = 0; i < planner.GetQueryedAppointmentsCount(); ++i) {
        const CLxAppointment* shown = planner.GetQueryedAppointments()[i];
        placed.push_back(std::to_string(shown->GetResourceID()) + " " + Text(shown->GetStart()));
    }
    EXPECT_EQ(placed, (std::vector<std::string>{"1 2024-01-08 09:00", "2 2024-01-08 11:00"}));
}

// The view's own drag moves the copies by the way the cursor went since the press; a drag from elsewhere puts them
// at the time under the cursor.
TEST_F(PlannerScheduleFixture, DraggedCopiesMoveByTheViewsOwnDragOrLandUnderTheCursor)
{
    SizeViewHeight(12 * U());
    CLxAppointment* meeting = Add(1, Date(2024, 1, 8, 9), Date(2024, 1, 8, 11), L"meeting");
    ASSERT_NE(meeting, nullptr);
    const int y = meeting->GetDrawRect(COleDateTime()).CenterPoint().y;
    const CPoint press(X(0, 10, 30), y);
    auto& view = static_cast<CMarkingScheduleView&>(View());
    const struct {
        BOOL claims;
        const char* start;
    } cases[] = {{TRUE, "2024-01-08 11:00"}, {FALSE, "2024-01-08 12:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claims ? "the view's own drag" : "a drag from elsewhere");
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
        ASSERT_TRUE(meeting->IsSelected());
        COleDataSource* source = SelectedAppointmentsSource(planner);
        ASSERT_NE(source, nullptr);
        view.claimsDrag = c.claims;
        view.BeginChangeOperation();
        IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
        const CPoint over = Screen(CPoint(X(0, 12, 30), y));
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {over.x, over.y}, &effect), S_OK);
        ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
        EXPECT_EQ(Text(View().GetDragAppointments()[0]->GetStart()), c.start);
        target->DragLeave();
        view.claimsDrag = FALSE;
        source->InternalRelease();
    }
}

TEST_F(PlannerScheduleFixture, DataWithoutAppointmentsOverACellIsRefusedWithoutARedraw)
{
    const auto& rows = View().GetResources();
    const CPoint cell(X(0, 10) + 5, rows[1].rows[0].top + 5);
    ASSERT_NE(View().GetDropEffect(MK_LBUTTON, cell), static_cast<DWORD>(DROPEFFECT_NONE));
    // Text only: no planner data in it.
    HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 8 * sizeof(wchar_t));
    ASSERT_NE(nullptr, text);
    wcscpy_s(static_cast<wchar_t*>(::GlobalLock(text)), 8, L"words");
    ::GlobalUnlock(text);
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, text);
    COleDataObject data;
    data.Attach(source->GetDataObject(), FALSE);
    EXPECT_EQ(View().OnDragOver(&data, MK_LBUTTON, cell), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(View().GetLayoutNeeded(), 0);
    EXPECT_EQ(View().GetDragAppointments().GetSize(), 0);
    data.Release();
    source->InternalRelease();
}

TEST_F(PlannerScheduleFixture, WeekendDaysHaveNoWorkingTime)
{
    SizeViewHeight(15 * U());
    planner.SetDateInterval(Date(2024, 1, 6), Date(2024, 1, 8), FALSE); // Saturday to Monday
    planner.AdjustLayout(FALSE);
    ASSERT_EQ(View().GetDayRects().GetSize(), 3);
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    // Inside one step of Ben's row (not the current resource's: no selection there).
    const auto& rows = View().GetResources();
    auto cell = [&](int day, int hour) {
        const CRect& row = rows[1].rows[day];
        const int x = X(day, hour);
        return CRect(x + 2, row.top + 2, x + View().GetStepWidth() - 1, row.bottom - 2);
    };
    // A colour that Monday's working hours show and its hour before work does not.
    std::set<COLORREF> offHours;
    const CRect early = cell(2, 8);
    for (int y = early.top; y < early.bottom; ++y) {
        for (int x = early.left; x < early.right; ++x)
            offHours.insert(surface.Color(x, y));
    }
    const CRect working = cell(2, 9);
    COLORREF workOnly = CLR_INVALID;
    for (int y = working.top; y < working.bottom && workOnly == CLR_INVALID; ++y) {
        for (int x = working.left; x < working.right && workOnly == CLR_INVALID; ++x) {
            if (!offHours.count(surface.Color(x, y)))
                workOnly = surface.Color(x, y);
        }
    }
    ASSERT_NE(workOnly, CLR_INVALID);
    EXPECT_GT(surface.CountColor(cell(2, 11), workOnly), 0);
    for (int day : {0, 1}) {
        for (int hour : {9, 11})
            EXPECT_EQ(surface.CountColor(cell(day, hour), workOnly), 0) << day << " " << hour;
    }
}

TEST_F(PlannerScheduleFixture, OwnersIntervalAnswersColourAndLabelTheSteps)
{
    SizeViewHeight(15 * U());
    const COLORREF red = RGB(200, 30, 30);
    const COLORREF blue = RGB(20, 20, 230);
    const COLORREF grey = RGB(90, 90, 90);
    const COLORREF yellow = RGB(230, 220, 20);
    // Ben: working all day in red, labelled in blue; Carl: not working all day in grey; Anna: the rule, except the
    // 11:00 step of Monday, which is not working, in yellow; Anna's selection stays on Tuesday.
    CIntervalPlanner::XAnswer ben;
    ben.kind = TimeIntervalWorking;
    ben.working = red;
    ben.text = L"Busy";
    ben.textColor = blue;
    planner.answers[2] = ben;
    CIntervalPlanner::XAnswer carl;
    carl.kind = TimeIntervalNonWorking;
    carl.nonWorking = grey;
    planner.answers[3] = carl;
    CIntervalPlanner::XAnswer anna;
    anna.stepStart = Date(2024, 1, 8, 11);
    anna.stepKind = TimeIntervalNonWorking;
    anna.stepColor = yellow;
    planner.answers[1] = anna;
    View().SetSelection(Date(2024, 1, 9, 12), Date(2024, 1, 9, 12), FALSE);
    planner.asked.clear();

    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    surface.SavePng("schedule_view_intervals");
    const auto& rows = View().GetResources();
    auto cell = [&](int resource, int day, int hour) {
        const CRect& row = rows[resource].rows[day];
        const int x = X(day, hour);
        return CRect(x + 2, row.top + 2, x + View().GetStepWidth() - 1, row.bottom - 2);
    };
    auto area = [](const CRect& r) { return r.Width() * r.Height(); };
    struct Case {
        int resource;
        int day;
        int hour;
        COLORREF color;
        bool filled;
    };
    const Case cases[] = {
        {1, 0, 8, red, true},     {1, 1, 12, red, true},  // Ben's steps, before and in the work hours
        {2, 0, 8, grey, true},    {2, 0, 10, grey, true}, // Carl's steps, before and in the work hours
        {0, 0, 11, yellow, true}, {0, 0, 10, yellow, false}, {0, 1, 11, yellow, false},
        {0, 0, 10, red, false},   {0, 0, 10, grey, false},
    };
    for (const Case& c : cases) {
        const CRect place = cell(c.resource, c.day, c.hour);
        const int count = surface.CountColor(place, c.color);
        if (c.filled)
            EXPECT_GT(count, area(place) * 3 / 4) << c.resource << " " << c.day << " " << c.hour;
        else
            EXPECT_EQ(count, 0) << c.resource << " " << c.day << " " << c.hour;
    }
    // Ben's label stands in each of his steps in its own colour; the other rows have none.
    EXPECT_GT(surface.CountColor(cell(1, 0, 9), blue), 0);
    EXPECT_GT(surface.CountColor(cell(1, 1, 11), blue), 0);
    EXPECT_EQ(surface.CountColor(cell(2, 0, 9), blue), 0);
    // Each resource is asked for each shown day's visible hours; Anna, whose day answer leaves it to the rule, is
    // asked again for every step.
    for (const char* question :
         {"1 08 08:00:00 - 08 12:59:59", "2 08 08:00:00 - 08 12:59:59", "3 09 08:00:00 - 09 12:59:59",
          "1 08 11:00:00 - 08 11:59:59", "1 09 08:00:00 - 09 08:59:59"})
        EXPECT_EQ(planner.asked.count(question), 1u) << question;
    EXPECT_EQ(planner.asked.count("2 08 11:00:00 - 08 11:59:59"), 0u);
}

TEST_F(PlannerScheduleFixture, TheCurrentTimeMarkIsDrawnThroughTheViewsOwnOperation)
{
    planner.viewFirstHour = 0;
    planner.viewLastHour = 23;
    const COleDateTime today = Date(2024, 3, 31);
    planner.SetDateInterval(today, today + COleDateTimeSpan(1, 0, 0, 0), FALSE);
    auto& view = static_cast<CMarkingScheduleView&>(View());
    // A mark a quarter row wide (one step an hour) in the upper half of the time bar, ending at the x of the timer's
    // last tick, whole even within its width of midnight; a layout between two ticks does not move it.
    const int times[][2] = {{10, 40}, {0, 5}, {23, 59}};
    for (const auto& time : times) {
        SCOPED_TRACE(testing::Message() << time[0] << ":" << time[1]);
        view.clock = Date(2024, 3, 31, time[0], time[1]);
        planner.AdjustLayout(FALSE);
        // Bring the current time into sight.
        const CRect& day = view.GetDayRects()[0];
        const int x = day.left + (time[0] * 60 + time[1]) * view.GetStepWidth() / 60;
        view.OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(0, x - static_cast<int>(day.left) - 100)), nullptr);
        ASSERT_TRUE(view.IsCurrentTimeVisible());
        ASSERT_TRUE(view.OnTimer(1974));
        ASSERT_EQ(view.GetLastTick(), view.clock);
        view.clock -= COleDateTimeSpan(0, 0, 3, 0);
        planner.AdjustLayout(FALSE);
        ASSERT_TRUE(view.IsCurrentTimeVisible());
        view.marks.clear();
        CRect client;
        planner.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        ASSERT_EQ(view.marks.size(), 1u);
        const CRect& bar = view.GetTimeBarRect();
        const int expected = x - view.GetHorzScroll().position + 1;
        EXPECT_EQ(view.marks[0].top, bar.top);
        EXPECT_EQ(view.marks[0].bottom, bar.top + bar.Height() / 2);
        EXPECT_LE(std::abs(view.marks[0].right - expected), view.GetStepWidth() / 60 + 1);
        EXPECT_EQ(view.marks[0].left, view.marks[0].right - U() / 4);
    }
}

TEST_F(PlannerScheduleFixture, TwoLineCaptionsPutTheDayNumberBelowTheWeekdayAndScrollWithTheDays)
{
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x00800000 | 0x00000800; // two lines, the day number apart from the weekday
    // A working week, wider than the view.
    planner.SetDateInterval(Date(2024, 1, 8), Date(2024, 1, 12), FALSE);
    planner.AdjustLayout(FALSE);
    CLxPlannerViewSchedule& view = View();
    auto& captions = static_cast<CMarkingScheduleView&>(view).captions;
    auto paint = [&]() {
        captions.clear();
        CRect client;
        planner.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    };
    paint();
    const int header = view.GetHeaderHeight();
    ASSERT_EQ(header, 2 * U());
    const CArray<CRect, const CRect&>& days = view.GetDayRects();
    // Monday 8 and Tuesday 9 January: the number in the lower half, the weekday in the upper half of each day.
    struct Case {
        const char* text;
        int day;
        bool lower;
    };
    const Case cases[] = {{"8", 0, true}, {"9", 1, true}, {"Mon", 0, false}, {"Tue", 1, false}};
    for (const Case& c : cases) {
        const auto found = std::find_if(captions.begin(), captions.end(), [&](const CMarkingScheduleView::XCaption& x) {
            return x.text.compare(0, std::string(c.text).size(), c.text) == 0;
        });
        ASSERT_NE(found, captions.end()) << c.text;
        const int split = header / 2;
        EXPECT_EQ(found->rect.top, c.lower ? split : 0) << c.text;
        EXPECT_EQ(found->rect.bottom, c.lower ? header : split) << c.text;
        EXPECT_EQ(found->rect.left, days[c.day].left) << c.text;
        EXPECT_EQ(found->rect.right, std::min(days[c.day].right, view.GetRect().right)) << c.text;
    }
    // Scrolled sideways, Monday's captions start at the view's left edge and end where its day ends.
    view.OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(view.GetStepWidth()), nullptr);
    const int shift = view.GetHorzScroll().position;
    ASSERT_GT(shift, 0);
    paint();
    const auto monday = std::find_if(captions.begin(), captions.end(),
                                     [](const CMarkingScheduleView::XCaption& x) { return x.text == "8"; });
    ASSERT_NE(monday, captions.end());
    EXPECT_EQ(monday->rect.left, days[0].left);
    EXPECT_EQ(monday->rect.right, days[0].right - shift);
}

// To the looks the schedule view is a day view, as every view built on the day view is; the week and month views
// are not.
TEST(PlannerLookKinds, EveryViewBuiltOnTheDayViewIsADayViewToTheLooks)
{
    CLxPlannerViewDay day;
    CLxPlannerViewWorkWeek workWeek;
    CLxPlannerViewMulti multi;
    CLxPlannerViewSchedule schedule;
    CLxPlannerViewWeek week;
    CLxPlannerViewMonth month;
    const struct Case {
        const char* name;
        CLxPlannerView* view;
        BOOL dayView;
        BOOL scheduleView;
    } cases[] = {
        {"day", &day, TRUE, FALSE},          {"work week", &workWeek, TRUE, FALSE}, {"multi", &multi, TRUE, FALSE},
        {"schedule", &schedule, TRUE, TRUE}, {"week", &week, FALSE, FALSE},         {"month", &month, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        LxPlannerViewLook look;
        ASSERT_TRUE(LxPlannerLookServices().ReadView(c.view, look)) << c.name;
        EXPECT_EQ(c.dayView, look.dayView) << c.name;
        EXPECT_EQ(c.scheduleView, look.scheduleView) << c.name;
    }
}
