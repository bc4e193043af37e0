// The day view's keyboard and mouse on a real planner window driven by real input: selection steps with the arrows,
// Shift, Home, End and the page keys, moving the shown days at their edges, whole-day selection by clicks and drags
// in the header, hit codes of the view's areas, and bringing an appointment into sight.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"

#include "framework/File.h"
#include "framework/OleDragDrop.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plannertest;

namespace {

// Text to the second makes the inclusive ends of selections visible, such as 09:29:59, and lets a
// mismatch print as readable dates. The string copies the converted characters before the CW2A
// temporary is destroyed at the end of the statement.
std::string Full(const COleDateTime& date)
{
    return std::string(CW2A(date.Format(L"%Y-%m-%d %H:%M:%S")));
}

class PlannerDayKeysFixture : public PlannerFixture<NotifyOwner> {
protected:
    // A fatal failure here keeps gtest from running the test body, so each test can rely on an
    // existing owner window. The planner itself is made later by Create, since its scale and
    // height differ from test to test.
    void SetUp() override { ASSERT_TRUE(CreateOwner(CRect(40, 40, 760, 620), TRUE)); }
    void Create(int scale, int height)
    {
        planner.timeScale = scale;
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 700, height)));
        // The expected strings of the tests are built around this fixed date, a Wednesday, so they
        // don't depend on the day of the run.
        planner.SetDate(Date(2024, 1, 10));
        // Injected keys go to the focus window of the foreground thread. The owner comes to the
        // front first, then the planner takes the focus, and the pump lets the activation messages
        // run before a test sends its first key.
        owner.SetForegroundWindow();
        planner.SetFocus();
        PumpAppMessages(30);
    }
    // The cast is unchecked and holds only while the planner shows a day view. The test that
    // switches view types works through the planner and doesn't call this.
    CLxPlannerViewDay& View() { return *static_cast<CLxPlannerViewDay*>(planner.GetView()); }
    // Start and end are joined as the view stores them, without sorting, so a selection made
    // backwards shows its later moment first.
    std::string Selection() { return Full(View().GetSelectionStart()) + " - " + Full(View().GetSelectionEnd()); }
};

} // namespace

TEST_F(PlannerDayKeysFixture, KeysMoveTheSelectionByStepsAndDays)
{
    // One key press from a given selection. The fields days and firstShown belong together: the
    // first shown date after the key tells whether the view moved its days or just the selection
    // inside them.
    struct XCase {
        const char* name;
        int scale;
        int days;
        COleDateTime start, end;
        WORD key;
        WORD modifier;
        const char* expected;
        const char* firstShown;
    };
    const COleDateTime d10 = Date(2024, 1, 10);
    // A selection's end is inclusive, so a step's span is one second short of the step: 09:00:00
    // plus 29:59 ends at 09:29:59, and the next step starts at 09:30:00.
    const COleDateTimeSpan step30(0, 0, 29, 59);
    const COleDateTimeSpan step60(0, 0, 59, 59);
    // Without Shift both ends move; with Shift the start stays and the end moves, so 09:00:00 -
    // 09:29:59 becomes 09:00:00 - 09:59:59 after Down. Up at midnight depends on the day count:
    // one shown day keeps the selection, while two shown days go back to the same hour of the day
    // before and take the view along.
    const XCase cases[] = {
        {"down", TimeScale30Minutes, 1, Date(2024, 1, 10, 9), Date(2024, 1, 10, 9) + step30, VK_DOWN, 0,
         "2024-01-10 09:30:00 - 2024-01-10 09:59:59", "2024-01-10"},
        {"shift down", TimeScale30Minutes, 1, Date(2024, 1, 10, 9), Date(2024, 1, 10, 9) + step30, VK_DOWN, VK_SHIFT,
         "2024-01-10 09:00:00 - 2024-01-10 09:59:59", "2024-01-10"},
        {"up", TimeScale30Minutes, 1, Date(2024, 1, 10, 9, 30), Date(2024, 1, 10, 9, 30) + step30, VK_UP, 0,
         "2024-01-10 09:00:00 - 2024-01-10 09:29:59", "2024-01-10"},
        {"up at midnight stays", TimeScale30Minutes, 1, d10, d10 + step30, VK_UP, 0,
         "2024-01-10 00:00:00 - 2024-01-10 00:29:59", "2024-01-10"},
        {"up from the top of a two-day view", TimeScale60Minutes, 2, d10, d10 + step60, VK_UP, 0,
         "2024-01-09 00:00:00 - 2024-01-09 00:59:59", "2024-01-09"},
        {"right moves the day", TimeScale60Minutes, 1, Date(2024, 1, 10, 11), Date(2024, 1, 10, 11) + step60, VK_RIGHT,
         0, "2024-01-11 11:00:00 - 2024-01-11 11:59:59", "2024-01-11"},
        {"left moves the day", TimeScale60Minutes, 1, Date(2024, 1, 10, 11), Date(2024, 1, 10, 11) + step60, VK_LEFT, 0,
         "2024-01-09 11:00:00 - 2024-01-09 11:59:59", "2024-01-09"},
        {"right inside a three-day view", TimeScale60Minutes, 3, Date(2024, 1, 10, 11), Date(2024, 1, 10, 11) + step60,
         VK_RIGHT, 0, "2024-01-11 11:00:00 - 2024-01-11 11:59:59", "2024-01-10"},
        {"shift right widens", TimeScale60Minutes, 3, Date(2024, 1, 10, 11), Date(2024, 1, 10, 11) + step60, VK_RIGHT,
         VK_SHIFT, "2024-01-10 11:00:00 - 2024-01-11 11:59:59", "2024-01-10"},
        {"home goes to the work start", TimeScale30Minutes, 1, Date(2024, 1, 10, 15), Date(2024, 1, 10, 15) + step30,
         VK_HOME, 0, "2024-01-10 09:00:00 - 2024-01-10 09:29:59", "2024-01-10"},
        {"end goes to the last step before the work end", TimeScale30Minutes, 1, Date(2024, 1, 10, 3),
         Date(2024, 1, 10, 3) + step30, VK_END, 0, "2024-01-10 17:30:00 - 2024-01-10 17:59:59", "2024-01-10"},
        {"end with hour steps", TimeScale60Minutes, 1, Date(2024, 1, 10, 3), Date(2024, 1, 10, 3) + step60, VK_END, 0,
         "2024-01-10 17:00:00 - 2024-01-10 17:59:59", "2024-01-10"},
    };
    Create(TimeScale30Minutes, 300);
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        planner.timeScale = c.scale;
        // The interval is set again for each case because an earlier key may have moved the shown
        // days. Its end is the last second of the last day: three days from the 10th end on the
        // 12th at 23:59:59, hence the days less one.
        planner.SetDateInterval(d10, PlannerAddDays(d10, c.days - 1) + COleDateTimeSpan(0, 23, 59, 59));
        View().SetSelection(c.start, c.end, TRUE);
        // Checking the selection before the key is sent separates a wrong starting state from a
        // wrong key result.
        ASSERT_EQ(Selection(), Full(c.start) + " - " + Full(c.end));
        TypeKey(c.key, c.modifier);
        EXPECT_EQ(Selection(), c.expected);
        EXPECT_EQ(Text(View().GetDateStart()), c.firstShown);
        // Moving past an edge shifts the shown range but keeps its length.
        EXPECT_EQ(View().GetDayCount(), c.days);
    }
}

TEST_F(PlannerDayKeysFixture, PageKeysScrollAndStopAtTheDayEnds)
{
    Create(TimeScale30Minutes, 300);
    CLxPlannerViewDay& view = View();
    // The end is put together as 9:29 plus 59 seconds, which gives the same inclusive 09:29:59 as
    // a 29:59 span from 9:00.
    view.SetSelection(Date(2024, 1, 10, 9), Date(2024, 1, 10, 9, 29) + COleDateTimeSpan(0, 0, 0, 59), TRUE);
    // The page is the number of rows that fit, taken from the view because it depends on the row
    // height. The expected values below are computed from it, not written as constants.
    const int page = view.GetVertScroll().page;
    ASSERT_GT(page, 1);
    // Starting at row 10 leaves room below for a whole page, so the position can grow by exactly
    // the page without being stopped at the end of the range.
    view.SetScrollPositions(10, 0);
    TypeKey(VK_NEXT);
    EXPECT_EQ(view.GetVertScroll().position, 10 + page);
    // The selection moves by as many steps as the grid scrolls. With a page of 10 rows that is 300
    // minutes, from 09:00 to 14:00.
    const COleDateTime moved = Date(2024, 1, 10, 9) + COleDateTimeSpan(0, 0, 30 * page, 0);
    EXPECT_EQ(Full(view.GetSelectionStart()), Full(moved));
    // At the bottom of the range the selection goes to the day's last step.
    view.SetScrollPositions(view.GetVertScroll().maximum, 0);
    TypeKey(VK_NEXT);
    EXPECT_EQ(Selection(), "2024-01-10 23:30:00 - 2024-01-10 23:59:59");
    // The selection is still at 23:30 here; with the grid already at the top, page up takes it
    // straight to the first step of the day instead of one page back.
    view.SetScrollPositions(0, 0);
    TypeKey(VK_PRIOR);
    EXPECT_EQ(Selection(), "2024-01-10 00:00:00 - 2024-01-10 00:29:59");
    // Down at the grid's bottom edge scrolls one row.
    view.SetScrollPositions(0, 0);
    // Rows count from 0 at midnight, so with the grid at position 0 the last row in sight is the
    // page less one: a page of 10 gives 270 minutes, 04:30. The next step down lies just outside
    // and forces the scroll.
    const COleDateTime lastShown = Date(2024, 1, 10) + COleDateTimeSpan(0, 0, 30 * (page - 1), 0);
    view.SetSelection(lastShown, lastShown + COleDateTimeSpan(0, 0, 29, 59), TRUE);
    TypeKey(VK_DOWN);
    EXPECT_EQ(view.GetVertScroll().position, 1);
}

TEST_F(PlannerDayKeysFixture, ClicksAndDragsInTheHeaderSelectWholeDays)
{
    Create(TimeScale60Minutes, 400);
    // Three shown days give the rectangles and whole-day flags the indexes 0 to 2 for the 8th to
    // the 10th.
    planner.SetDateInterval(Date(2024, 1, 8), Date(2024, 1, 10) + COleDateTimeSpan(0, 23, 59, 59));
    CLxPlannerViewDay& view = View();
    const int headerY = view.GetHeaderHeight() / 2;
    // The rectangles are read again at each call, so a point fits the layout of that moment. They
    // belong to the grid, but their horizontal centres serve for the header and the all-day area
    // as well.
    auto dayX = [&](int day) { return view.GetDayRects()[day].CenterPoint().x; };
    ClickScreenPoint(Screen(CPoint(dayX(1), headerY)));
    EXPECT_EQ(Selection(), "2024-01-09 00:00:00 - 2024-01-09 23:59:59");
    EXPECT_EQ(view.GetWholeDaySelected()[1], 1);
    EXPECT_EQ(view.GetWholeDaySelected()[0], 0);
    // Shift and a click on an earlier day: reversed whole days.
    ClickScreenPoint(Screen(CPoint(dayX(2), headerY)));
    // The click before this one sets the anchor on the 10th. Shift is pressed as real input around
    // the second click, and its release must follow: a key left down would change the meaning of
    // the later drag and click.
    INPUT shiftDown = KeyInput(VK_SHIFT, FALSE);
    ::SendInput(1, &shiftDown, sizeof(INPUT));
    ClickScreenPoint(Screen(CPoint(dayX(0), headerY)));
    INPUT shiftUp = KeyInput(VK_SHIFT, TRUE);
    ::SendInput(1, &shiftUp, sizeof(INPUT));
    // The release has to be processed before the test goes on to the drag.
    PumpAppMessages(20);
    // The anchor day gives its last second and the clicked earlier day its midnight, so the
    // reversed range still covers both days whole.
    EXPECT_EQ(Selection(), "2024-01-10 23:59:59 - 2024-01-08 00:00:00");
    // The flags are 0 or 1 per shown day, so a sum of 3 means that the day in between is marked
    // too.
    EXPECT_EQ(view.GetWholeDaySelected()[0] + view.GetWholeDaySelected()[1] + view.GetWholeDaySelected()[2], 3);
    // A drag over the all-day area from the first day to the third.
    const int allDayY = view.GetHeaderHeight() + view.GetAllDayHeight() / 2;
    ASSERT_TRUE(DragThroughScreenPoints(
        {Screen(CPoint(dayX(0), allDayY)), Screen(CPoint(dayX(1), allDayY)), Screen(CPoint(dayX(2), allDayY))}));
    // Unlike the Shift click above, this drag runs forward in time, so the start is the earlier
    // moment.
    EXPECT_EQ(Selection(), "2024-01-08 00:00:00 - 2024-01-10 23:59:59");
    // A click in the grid selects one step.
    const CRect day = view.GetDayRects()[1];
    const int h = view.GetRowHeight();
    view.SetScrollPositions(2, 0);
    ASSERT_EQ(view.GetFirstVisibleRow(), 2);
    // The point is two and a half rows below the grid's top, inside the third row in sight. With
    // the grid scrolled by 2 that is row 4, and with hour steps 04:00.
    ClickScreenPoint(Screen(CPoint(day.CenterPoint().x, day.top + 2 * h + h / 2)));
    EXPECT_EQ(Selection(), "2024-01-09 04:00:00 - 2024-01-09 04:59:59");
}

TEST_F(PlannerDayKeysFixture, AreasHitTheirCodesAndDatesFollowThePoint)
{
    Create(TimeScale30Minutes, 400);
    planner.upDownIconSize = CSize(10, 10);
    // At 22:00 the appointment is in row 44 of 48, below the rows in sight when the grid stands at
    // the top. That is what produces the single down icon asserted below.
    planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 22), Date(2024, 1, 10, 23), L"late"));
    CLxPlannerViewDay& view = View();
    view.SetScrollPositions(0, 0);
    const CRect bar = view.GetTimeBarRect();
    const CRect grid = view.GetDayRects()[0];
    const int header = view.GetHeaderHeight();
    const int h = view.GetRowHeight();
    ASSERT_EQ(view.GetDownIcons().GetSize(), 1);
    // Dates follow from the row at scroll position 0: three rows of 30 minutes give 01:30 and five
    // give 02:30. Points above the grid give midnight of the day. A null date leaves the date
    // check out, as for the icon.
    const struct {
        CPoint point;
        int hit;
        const char* date;
    } cases[] = {
        {CPoint(bar.left + 2, header / 2), HitNone, "2024-01-10 00:00:00"},
        {CPoint(bar.left + 2, grid.top + 3 * h + 2), HitTimeBar, "2024-01-10 01:30:00"},
        {CPoint(grid.left + 40, header / 2), HitHeader, "2024-01-10 00:00:00"},
        {CPoint(grid.left + 40, header + 3), HitAllDayArea, "2024-01-10 00:00:00"},
        {CPoint(grid.left + 40, grid.top + 5 * h + 1), HitClient, "2024-01-10 02:30:00"},
        {view.GetDownIcons()[0].CenterPoint(), HitDownIcon, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(view.HitTest(c.point), c.hit);
        if (c.date) {
            EXPECT_EQ(Full(view.GetDateFromPoint(c.point)), c.date);
        }
    }
    // A row rectangle of a date, and bringing the late appointment into sight.
    EXPECT_EQ(view.GetRectFromDate(Date(2024, 1, 10, 1, 30)),
              CRect(grid.left, grid.top + 3 * h, view.GetDayRects()[0].right, grid.top + 4 * h));
    // The shown appointment is looked up by its text, and its drawing state is compared before and
    // after the scroll.
    CLxAppointment* late = FindShown(planner.GetQueryedAppointments(), L"late");
    EXPECT_FALSE(late->IsVisibleDraw(COleDateTime(0.0)));
    view.EnsureVisible(late, FALSE);
    EXPECT_GT(view.GetVertScroll().position, 0);
    EXPECT_TRUE(late->IsVisibleDraw(COleDateTime(0.0)));
    const CRect placed = late->GetDrawRect(COleDateTime(0.0));
    // The limits are uneven on purpose of the arithmetic: the box may start one pixel above the
    // grid's top, but its bottom must stay at least one pixel short of the grid's.
    EXPECT_GE(placed.top + 1, grid.top);
    EXPECT_LE(placed.bottom + 1, grid.bottom);
    // A second call, with the appointment already in sight, also reports success.
    EXPECT_TRUE(view.EnsureVisible(late, FALSE));
}

TEST_F(PlannerDayKeysFixture, DraggedCopiesTurnAllDayOverTheAllDayArea)
{
    Create(TimeScale60Minutes, 500);
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11) + COleDateTimeSpan(0, 23, 59, 59));
    planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"alpha"));
    CLxAppointment* alpha = FindShown(planner.GetQueryedAppointments(), L"alpha");
    planner.SelectAppointment(alpha, TRUE, FALSE);
    // The data source is built from the selected appointments, so alpha must be selected before
    // this call. Clearing the selection afterwards leaves the later IsSelected check to the
    // dragged copy.
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, source);
    planner.ClearAppointmentSelection(FALSE);
    // The test calls the OLE interface directly instead of running a modal drag loop, so it can
    // look at the view between one drag step and the next.
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    CLxPlannerViewDay& view = View();
    view.SetScrollPositions(0, 0);
    const CRect day1 = view.GetDayRects()[1];
    const int h = view.GetRowHeight();
    // Three hour rows below the top at scroll position 0 is 03:00 on the second shown day, the
    // 11th. The copy must take this time, not alpha's own 09:00 on the 10th.
    CPoint grid(day1.CenterPoint().x, day1.top + 3 * h + 2);
    CPoint allDay(day1.CenterPoint().x, view.GetHeaderHeight() + view.GetAllDayHeight() / 2);
    ASSERT_EQ(view.HitTestArea(allDay), HitAllDayArea);
    // Hit testing takes client coordinates and IDropTarget takes screen coordinates, so the
    // conversion has to come after the area check above.
    planner.ClientToScreen(&grid);
    planner.ClientToScreen(&allDay);
    // The effect goes both ways: the allowed operations on the way in, the chosen one on the way
    // out. It is therefore filled again before each further call.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Over the grid: a timed copy at the hour under the point.
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {grid.x, grid.y}, &effect), S_OK);
    ASSERT_EQ(view.GetDragAppointments().GetSize(), 1);
    const CLxAppointment* copy = view.GetDragAppointments()[0];
    EXPECT_FALSE(copy->IsAllDay());
    EXPECT_EQ(Text(copy->GetStart()), "2024-01-11 03:00");
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(view.GetLayoutNeeded(), 1);
    // Over the all-day area: an all-day copy on that day, and a new layout for the all-day rows.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_LBUTTON, {allDay.x, allDay.y}, &effect), S_OK);
    ASSERT_EQ(view.GetDragAppointments().GetSize(), 1);
    // The copy is fetched again after the move rather than reusing the pointer from the grid step.
    copy = view.GetDragAppointments()[0];
    EXPECT_TRUE(copy->IsAllDay());
    EXPECT_EQ(Text(copy->GetStart()), "2024-01-11");
    EXPECT_EQ(view.GetLayoutNeeded(), 2);
    // The copy is placed as a bar in the all-day area.
    CRect bar = copy->GetDrawRect(COleDateTime(0.0));
    // The day rectangle begins where the time grid begins, so a bottom above its top puts the bar
    // outside the grid.
    EXPECT_LT(bar.bottom, day1.top);
    EXPECT_EQ(bar.left, day1.left);
    target->DragLeave();
    EXPECT_EQ(view.GetDragAppointments().GetSize(), 0);
    // The data source is reference counted; this gives up the test's reference once the target has
    // been told that the drag left.
    source->InternalRelease();
}

TEST_F(PlannerDayKeysFixture, AnAllDayCopyOverTheAllDayAreaGetsARowOfItsOwn)
{
    Create(TimeScale60Minutes, 500);
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11) + COleDateTimeSpan(0, 23, 59, 59));
    planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"alpha"));
    // Start and finish on the same date with the all-day flag cover that one day, the 11th, which
    // is where the copy will be dragged.
    CLxAppointment* holiday = NewAppointment(Date(2024, 1, 11), Date(2024, 1, 11), L"holiday");
    holiday->SetAllDay(TRUE);
    planner.AddAppointment(holiday);
    planner.SelectAppointment(FindShown(planner.GetQueryedAppointments(), L"alpha"), TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, source);
    planner.ClearAppointmentSelection(FALSE);
    CLxPlannerViewDay& view = View();
    // All-day rows are spaced by the row height plus a gap of 2 pixels; the height checks and the
    // copy's expected place use this distance.
    const int pitch = view.GetRowHeight() + 2;
    // One all-day row (and what the grid leaves over) before the drag.
    EXPECT_LT(view.GetAllDayHeight(), 2 * pitch);
    const CRect day1 = view.GetDayRects()[1];
    CPoint grid(day1.CenterPoint().x, day1.top + 3 * view.GetRowHeight() + 2);
    CPoint allDay(day1.CenterPoint().x, view.GetHeaderHeight() + view.GetAllDayHeight() / 2);
    planner.ClientToScreen(&grid);
    planner.ClientToScreen(&allDay);
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // The drag enters over the grid, so the copy begins as a timed one and the all-day area has to
    // grow during the move that follows.
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {grid.x, grid.y}, &effect), S_OK);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_LBUTTON, {allDay.x, allDay.y}, &effect), S_OK);
    ASSERT_EQ(view.GetDragAppointments().GetSize(), 1);
    const CLxAppointment* copy = view.GetDragAppointments()[0];
    ASSERT_TRUE(copy->IsAllDay());
    // The copy below the holiday: the area grows to two rows and shows it.
    EXPECT_GE(view.GetAllDayHeight(), 2 * (view.GetRowHeight() + 2));
    // Both rectangles are asked for the 11th: the copy's top is one row distance below the
    // holiday's, so with 20-pixel rows it would be 22 pixels lower.
    EXPECT_EQ(copy->GetDrawRect(Date(2024, 1, 11)).top,
              holiday->GetDrawRect(Date(2024, 1, 11)).top + view.GetRowHeight() + 2);
    EXPECT_TRUE(copy->IsVisibleDraw(Date(2024, 1, 11)));
    target->DragLeave();
    source->InternalRelease();
}

TEST_F(PlannerDayKeysFixture, AllDayScrollBarScrollsTheAllDayRows)
{
    // The window is so low that the three all-day rows added below can't all be shown, which gives
    // the all-day area a scroll range.
    Create(TimeScale60Minutes, 110);
    for (LPCWSTR text : {L"a", L"b", L"c"}) {
        CLxAppointment* appointment = NewAppointment(Date(2024, 1, 10), Date(2024, 1, 10), text);
        appointment->SetAllDay(TRUE);
        planner.AddAppointment(appointment);
    }
    CLxPlannerViewDay& view = View();
    // The maximum is the index of the last row, 2 for three rows. With a page of 2 the furthest
    // position is 2 - 2 + 1 = 1.
    ASSERT_EQ(view.GetAllDayScroll().maximum, 2);
    ASSERT_EQ(view.GetAllDayScroll().page, 2);
    CScrollBar* bar = planner.GetAllDayScrollBar(TRUE);
    ASSERT_NE(bar, nullptr);
    // The grid and the all-day area both scroll through WM_VSCROLL, and the bar's handle in the
    // message tells them apart. The saved position shows that the grid didn't react to the other
    // bar.
    const int grid = view.GetVertScroll().position;
    // A page down on three rows with a page of two goes to the last position, 1; the grid stays.
    planner.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(view.GetAllDayScroll().position, 1);
    EXPECT_EQ(view.GetVertScroll().position, grid);
    EXPECT_FALSE(view.IsAppointmentVisible(FindShown(planner.GetQueryedAppointments(), L"a"), 0));
    planner.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(view.GetAllDayScroll().position, 0);
}

// Appointments dragged to the top or bottom edge of the time grid scroll it a row at a time; the middle of the grid
// and its side edges (the day view has no horizontal bar) do not scroll.
TEST_F(PlannerDayKeysFixture, DraggingToTheGridEdgesScrollsIt)
{
    Create(TimeScale60Minutes, 300);
    planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"alpha"));
    planner.SelectAppointment(FindShown(planner.GetQueryedAppointments(), L"alpha"), TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, source);
    planner.ClearAppointmentSelection(FALSE);
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    CLxPlannerViewDay& view = View();
    // Without a scroll range the edge cases below could not move the grid at all.
    ASSERT_GT(view.GetVertScroll().maximum, 0);
    // Row 5 leaves room above and below, so both edges have somewhere to scroll.
    view.SetScrollPositions(5, 0);
    const CRect grid = view.GetRect();
    // The point is taken by value, so the conversion to screen coordinates leaves the caller's
    // client point as it was.
    auto screen = [this](CPoint point) {
        planner.ClientToScreen(&point);
        return POINTL{point.x, point.y};
    };
    const POINTL middle = screen(grid.CenterPoint());
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, middle, &effect), S_OK);
    // Held over a point, the drag scrolls after the drag-scroll delay; wait for it within a bound.
    auto holdUntilScrolled = [&](const POINTL& point, DWORD& answer) {
        // The result is the signed change in rows, or 0 if nothing scrolled in time. It returns at
        // the first change, so a single scroll step is measured, and answer keeps the effect of
        // that same call.
        const int before = view.GetVertScroll().position;
        const DWORD started = ::GetTickCount();
        // OLE keeps calling DragOver while the mouse is held still, and the loop does the same.
        // The tick difference is unsigned, so it stays right if the counter wraps.
        do {
            answer = DROPEFFECT_COPY | DROPEFFECT_MOVE;
            target->DragOver(MK_LBUTTON, point, &answer);
            if (view.GetVertScroll().position != before)
                return view.GetVertScroll().position - before;
            PumpAppMessages(10);
        } while (::GetTickCount() - started < kStateWaitMs);
        return 0;
    };
    struct XCase {
        const char* name;
        CPoint point;
        int rows;
    };
    // The order brings the grid back: the bottom edge takes it from 5 to 6, the top edge from 6 to
    // 5.
    const XCase cases[] = {
        {"bottom edge", CPoint(grid.CenterPoint().x, grid.bottom - 3), 1},
        {"top edge", CPoint(grid.CenterPoint().x, grid.top + 3), -1},
    };
    for (const XCase& c : cases) {
        DWORD answer = 0;
        EXPECT_EQ(holdUntilScrolled(screen(c.point), answer), c.rows) << c.name;
        EXPECT_NE(answer & DROPEFFECT_SCROLL, 0u) << c.name;
        // The scroll flag is combined with the operation in one value, so it is masked out before
        // the comparison with a plain move.
        EXPECT_EQ(answer & ~DROPEFFECT_SCROLL, static_cast<DWORD>(DROPEFFECT_MOVE)) << c.name;
    }
    // Away from the top and bottom edges nothing scrolls and the drag goes on as a move.
    const int position = view.GetVertScroll().position;
    // The second point is 3 pixels inside the right edge, the same distance that does scroll at
    // the top and bottom.
    for (const CPoint& point : {grid.CenterPoint(), CPoint(grid.right - 3, grid.CenterPoint().y)}) {
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(target->DragOver(MK_LBUTTON, screen(point), &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
        EXPECT_EQ(view.GetVertScroll().position, position);
    }
    target->DragLeave();
    source->InternalRelease();
}

// Whether a view lets a drag scroll it, bar by bar: the day grid vertically, the schedule along its time axis, the
// week never (its bar is endless).
TEST_F(PlannerDayKeysFixture, DragScrollAsksTheViewPerBar)
{
    Create(TimeScale60Minutes, 300);
    // The low byte names the bar and the high byte the step. SB_VERT and SB_LINEDOWN are both 1,
    // giving 0x0101; SB_HORZ is 0 and SB_LINERIGHT is 1, giving 0x0100.
    const UINT down = MAKEWORD(SB_VERT, SB_LINEDOWN);
    const UINT right = MAKEWORD(SB_HORZ, SB_LINERIGHT);
    struct XCase {
        int type;
        BOOL vertical;
        BOOL horizontal;
    };
    const XCase cases[] = {
        {PlannerViewType::Day, TRUE, FALSE},
        {PlannerViewType::Week, FALSE, FALSE},
        {PlannerViewType::Schedule, FALSE, TRUE},
    };
    for (const XCase& c : cases) {
        planner.SetType(c.type);
        // A BOOL may be true with a value other than 1, so both sides are reduced to bool before
        // they are compared.
        EXPECT_EQ(planner.OnScroll(down, 0, FALSE) != FALSE, c.vertical != FALSE) << c.type;
        EXPECT_EQ(planner.OnScroll(right, 0, FALSE) != FALSE, c.horizontal != FALSE) << c.type;
    }
    // A code above 0xFEFF is none.
    planner.SetType(PlannerViewType::Day);
    // The day view is set again first because it accepts a vertical scroll, so the refusal here
    // comes from the code and not from the view type.
    EXPECT_FALSE(planner.OnScroll(0xFFFF, 0, FALSE));
}
