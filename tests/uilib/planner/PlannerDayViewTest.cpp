// The day view: its time bar, header, all-day area and rows for several time steps, and the placement of
// overlapping appointments side by side in columns and of all-day appointments in stacked rows.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include "framework/OleDragDrop.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plannertest;

namespace {

// A start and a finish by the clock on one day. The day itself is supplied where the span is used,
// so a span can't cross midnight.
struct XSpan {
    int startHour, startMinute, finishHour, finishMinute;
};

// A day view that can say a drag of its control's own is under way.
class CClaimingDayView : public CLxPlannerViewDay {
public:
    // Falls back to the base class while claimsDrag is FALSE, so tests that leave the flag alone
    // see the ordinary day view.
    BOOL IsDragDrop() const override { return claimsDrag || CLxPlannerViewDay::IsDragDrop(); }
    BOOL claimsDrag = FALSE;
};

// The fake planner is instantiated with CClaimingDayView, which is what makes the downcast to that
// class in the drag test valid.
class PlannerDayViewFixture : public PlannerFixture<CWnd, CFakeViewPlanner<CClaimingDayView>> {
protected:
    void SetUp() override { ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 760), FALSE)); }
    // The time scale is set before the window exists, so the first layout already uses it. The
    // IsKindOf check backs the unchecked cast in View(), and 10 January 2024 becomes the day that
    // most tests add their appointments to.
    void Create(int height, int scale = TimeScale60Minutes, int width = 700)
    {
        planner.timeScale = scale;
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, width, height)));
        ASSERT_TRUE(planner.GetView()->IsKindOf(RUNTIME_CLASS(CLxPlannerViewDay)));
        planner.SetDate(Date(2024, 1, 10));
    }
    // Call this after Create: the static_cast relies on the view class having been checked there.
    CLxPlannerViewDay& View() { return *static_cast<CLxPlannerViewDay*>(planner.GetView()); }
    // Here day is the day of January 2024, unlike the zero-based column index that Placed takes.
    void AddTimed(int day, const XSpan& span, LPCWSTR text)
    {
        planner.AddAppointment(NewAppointment(Date(2024, 1, day, span.startHour, span.startMinute),
                                              Date(2024, 1, day, span.finishHour, span.finishMinute), text),
                               TRUE, TRUE);
    }
    // Two days from midnight with 10 x 12 up and down icons, each with an appointment at 22:00, below the view.
    void ShowTwoDaysWithALateAppointmentEach()
    {
        Create(300);
        planner.upDownIconSize = CSize(10, 12);
        // The finish at 23:59 on the 11th makes the interval end within the second day, so two
        // columns are shown.
        planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11, 23, 59));
        AddTimed(10, {22, 0, 23, 0}, L"late-1");
        AddTimed(11, {22, 0, 23, 0}, L"late-2");
        // Scrolling to the first row leaves 22:00 below the bottom edge, which is what makes the
        // layout produce down icons.
        View().SetScrollPositions(0, 0);
    }
    // Looks the appointment up by its text and returns its rectangle in the zero-based day column.
    // EXPECT is used because ASSERT can't return from a function with a result, so a missing
    // appointment is reported and the test goes on.
    CRect Placed(LPCWSTR text, int day = 0)
    {
        CRect rect;
        const CLxAppointment* appointment = Shown(text);
        EXPECT_NE(appointment, nullptr) << CW2A(text);
        if (appointment) {
            EXPECT_TRUE(View().GetAppointmentRect(appointment, day, rect)) << CW2A(text);
            // Painting and hit testing read the rectangle stored in the appointment for the date.
            EXPECT_EQ(appointment->GetDrawRect(PlannerAddDays(View().GetDateStart(), day)), rect) << CW2A(text);
        }
        return rect;
    }
};

} // namespace

// The width is a factor times the font row height, plus a margin of five scaled pixels. With a
// font row of 20, 30-minute rows give 60 and 60-minute rows give 50, before the margin.
TEST_F(PlannerDayViewFixture, TimeBarWidthFollowsTheRowHeightAndTheStep)
{
    Create(300, TimeScale30Minutes);
    const int dpi5 = g_globalUtils.ScaleByDPI(5);
    // The margin is taken off first, as it isn't part of the multiplied width.
    const int thirty = View().GetTimeBarRect().Width() - dpi5;
    // The factor is 3.0 for 30-minute rows, so the font row height is a third of it.
    ASSERT_EQ(thirty % 3, 0);
    const int fontRow = thirty / 3;
    planner.timeScale = TimeScale60Minutes;
    planner.AdjustLayout(FALSE);
    // The cast drops the fraction: a font row of 21 gives 52.5, so 52 is expected.
    EXPECT_EQ(View().GetTimeBarRect().Width() - dpi5, static_cast<int>(fontRow * 2.5));
    planner.timeScale = TimeScale30Minutes;
    // The planner's own drawFlags are meant to count here, so the defaults are switched off first.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x40000000;
    planner.AdjustLayout(FALSE);
    // With this flag, 30-minute rows get the 2.5 factor that 60-minute rows had above, instead of
    // 3.0.
    EXPECT_EQ(View().GetTimeBarRect().Width() - dpi5, static_cast<int>(fontRow * 2.5));
    // The grid starts at the time bar's right edge; the view's rectangle includes the time bar.
    EXPECT_EQ(View().GetTimeBarRect().right, View().GetDayRects()[0].left);
    // Together with the previous check this places the time bar inside the view rectangle and the
    // first day column directly to its right.
    EXPECT_EQ(View().GetTimeBarRect().left, planner.GetViewRect().left);
}

// The row count is the minutes of a day divided by the step, so 10-minute rows give 1440 / 10 =
// 144. The height then decides how many of those rows are visible at once.
TEST_F(PlannerDayViewFixture, RowsAndScrollRangesForSeveralTimeSteps)
{
    struct XCase {
        int scale;
        int height;
        int rows;
        bool allRowsShown;
    };
    const XCase cases[] = {
        {TimeScale60Minutes, 640, 24, true},  {TimeScale30Minutes, 640, 48, false},
        {TimeScale15Minutes, 640, 96, false}, {TimeScale10Minutes, 640, 144, false},
        {TimeScale60Minutes, 300, 24, false}, {TimeScale30Minutes, 1300, 48, true},
    };
    Create(640);
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " height " << c.height);
        planner.timeScale = c.scale;
        planner.SetWindowPos(nullptr, 0, 0, 700, c.height, SWP_NOZORDER | SWP_NOMOVE);
        // The layout is computed again explicitly, because both the step and the window height may
        // differ from the previous case.
        planner.AdjustLayout(FALSE);
        CLxPlannerViewDay& view = View();
        const CRect grid = planner.GetViewRect();
        const int h = view.GetRowHeight();
        EXPECT_EQ(view.GetRowCount(), c.rows);
        // The maximum is the index of the last row, counted from zero: 23 for 24 rows. The page is
        // the number of whole rows that fit in the grid.
        EXPECT_EQ(view.GetVertScroll().maximum, c.rows - 1);
        EXPECT_EQ(view.GetVertScroll().page, grid.Height() / h);
        // The header and the all-day area are stacked above the grid, so their heights add up to
        // its top edge.
        EXPECT_EQ(grid.top, view.GetHeaderHeight() + view.GetAllDayHeight());
        // No all-day appointment: one all-day row of the row height and two pixels at least.
        EXPECT_GE(view.GetAllDayHeight(), h + 2);
        // The grid takes whole rows; the all-day area takes the leftover pixels.
        EXPECT_EQ(grid.Height() % h, 0);
        // Both sides are truth values: the grid shows the full day exactly in the cases marked so.
        EXPECT_EQ(grid.Height() / h == c.rows, c.allRowsShown);
        if (c.allRowsShown) {
            EXPECT_EQ(view.GetVertScroll().page, c.rows);
            // Once the whole day fits, spare height goes to the all-day area. With a height of
            // 640, a header of 20 and rows of 20, that area would be 640 - 20 - 480 = 140.
            EXPECT_EQ(view.GetAllDayHeight(), c.height - view.GetHeaderHeight() - c.rows * h);
        }
    }
}

// The column width is the grid width divided by the days, rounded to the nearest pixel, and the
// last column absorbs the difference. 701 / 7 is 100.14, so six columns get 100 and the last 101;
// 701 / 3 is 233.67, so two get 234 and the last 233.
TEST_F(PlannerDayViewFixture, DayColumnsShareTheWidthAndTheLastTakesTheRest)
{
    Create(500);
    const int timeBar = View().GetTimeBarRect().Width();
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    struct XCase {
        int gridWidth;
        int days;
        int each;
        int last;
    };
    const XCase cases[] = {{700, 7, 100, 100}, {701, 7, 100, 101}, {700, 1, 700, 700}, {701, 3, 234, 233}};
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gridWidth << " px, " << c.days << " days");
        // The time bar and the vertical scroll bar are added to the window width, so that exactly
        // gridWidth pixels remain for the days.
        planner.SetWindowPos(nullptr, 0, 0, c.gridWidth + timeBar + scrollBar, 500, SWP_NOZORDER | SWP_NOMOVE);
        // The interval runs to the last second of the last day. Adding c.days - 1 days gives the
        // right count because the first day is included.
        planner.SetDateInterval(Date(2024, 1, 8),
                                PlannerAddDays(Date(2024, 1, 8), c.days - 1) + COleDateTimeSpan(0, 23, 59, 59));
        // The expected widths hold for this grid width alone, so a mismatch stops the test before
        // the columns are compared.
        ASSERT_EQ(planner.GetViewRect().Width() - timeBar, c.gridWidth);
        const auto& days = View().GetDayRects();
        ASSERT_EQ(days.GetSize(), c.days);
        // The loop stops before the last column, whose width may differ and is checked on its own.
        for (int i = 0; i + 1 < c.days; ++i)
            EXPECT_EQ(days[i].Width(), c.each) << i;
        EXPECT_EQ(days[c.days - 1].Width(), c.last);
        EXPECT_EQ(days[c.days - 1].right, planner.GetViewRect().right);
    }
    // A later date keeps the number of days.
    planner.SetDate(Date(2024, 2, 1));
    // The last case showed three days, and moving to February must leave that count alone.
    EXPECT_EQ(View().GetDayCount(), 3);
}

// Columns are filled from the left: an appointment takes the first column where it overlaps
// nothing. Its right edge then stops at the next column occupied during its time, or runs to the
// full width if there is none.
TEST_F(PlannerDayViewFixture, OverlappingAppointmentsStandInColumns)
{
    // Each expected entry: the appointment's column and the column its right edge stops at (-1: the full width).
    struct XPlaced {
        XSpan span;
        int column;
        int rightColumn;
    };
    struct XCase {
        const char* name;
        std::vector<XPlaced> appointments;
    };
    // In the second case the third appointment starts at 10:00, just as the first ends, so it
    // reuses column 0 but stops at the 9:30-10:30 neighbour. In the third case, 11:00-11:30
    // overlaps the long 9:00-12:00 one and reuses column 1, which has been free since 10:00.
    const std::vector<XCase> cases = {
        {"two overlapping", {{{9, 0, 10, 0}, 0, 1}, {{9, 30, 11, 0}, 1, -1}}},
        {"touching edges stay in column 0", {{{9, 0, 10, 0}, 0, 1}, {{9, 30, 10, 30}, 1, -1}, {{10, 0, 11, 0}, 0, 1}}},
        {"only the anchor is compared", {{{9, 0, 12, 0}, 0, 1}, {{9, 30, 10, 0}, 1, -1}, {{11, 0, 11, 30}, 1, -1}}},
        {"three at once", {{{9, 0, 10, 0}, 0, 1}, {{9, 0, 9, 50}, 1, 2}, {{9, 0, 9, 40}, 2, -1}}},
        {"apart", {{{8, 0, 9, 0}, 0, -1}, {{13, 0, 14, 0}, 0, -1}}},
    };
    Create(24 * 26 + 60);
    const int gap = g_globalUtils.ScaleByDPI(3);
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers from the previous case would add overlaps and change the column count.
        planner.RemoveAllAppointments(FALSE);
        // The index serves as the text, which lets Placed find each appointment again below.
        for (size_t i = 0; i < c.appointments.size(); ++i)
            AddTimed(10, c.appointments[i].span, CString(std::to_string(i).c_str()));
        // The number of columns follows from the highest expected column: a highest column of 2
        // means the day is split into three.
        int columns = 1;
        for (const XPlaced& placed : c.appointments)
            columns = std::max(columns, placed.column + 1);
        const CRect cell = View().GetDayRects()[0];
        const int h = View().GetRowHeight();
        // The expected tops count rows from midnight at the top of the cell, which holds only
        // while the grid isn't scrolled.
        ASSERT_EQ(View().GetVertScroll().position, 0);
        // One column width applies to the whole day, so a cell 300 wide with three columns starts
        // them at offsets 0, 100 and 200.
        const int width = cell.Width() / columns;
        for (size_t i = 0; i < c.appointments.size(); ++i) {
            const XPlaced& expected = c.appointments[i];
            const CRect rect = Placed(CString(std::to_string(i).c_str()));
            SCOPED_TRACE(testing::Message() << "appointment " << i);
            EXPECT_EQ(rect.left, cell.left + expected.column * width);
            // A box beside a neighbour ends one gap before that neighbour's column, while a box
            // with nothing to its right keeps two gaps free at the cell's edge. With a gap of 3
            // and columns of 100, a box stopping at column 1 ends at offset 97.
            EXPECT_EQ(rect.right,
                      expected.rightColumn < 0 ? cell.right - 2 * gap : cell.left + expected.rightColumn * width - gap);
            // Rows are an hour high here, so the start rounds down and the finish rounds up to
            // whole rows: 9:30-10:30 covers rows 9 and 10 and ends where row 11 begins.
            const int startRow = expected.span.startHour;
            const int finishRow = expected.span.finishHour + (expected.span.finishMinute > 0 ? 1 : 0);
            // Top and bottom are both shifted up by one pixel, so the height stays a whole number
            // of rows.
            EXPECT_EQ(rect.top, cell.top + startRow * h - 1);
            EXPECT_EQ(rect.bottom, cell.top + finishRow * h - 1);
        }
    }
}

TEST_F(PlannerDayViewFixture, BoxesSnapToTheirRows)
{
    // With 30-minute rows the row index is twice the hour, so 9:00 is row 18 and 14:00 is row 28.
    Create(48 * 20 + 60, TimeScale30Minutes);
    AddTimed(10, {9, 10, 9, 20}, L"inside");
    AddTimed(10, {14, 0, 14, 0}, L"instant");
    View().SetScrollPositions(0, 0);
    const CRect cell = View().GetDayRects()[0];
    const int h = View().GetRowHeight();
    // Rectangles are relative to what is scrolled into view, so the first visible row is
    // subtracted from the row indexes below.
    const int first = View().GetFirstVisibleRow();
    // 9:10-9:20 fills the whole 9:00-9:30 row; a start equal to its finish is one row high.
    EXPECT_EQ(Placed(L"inside"), CRect(cell.left, cell.top + (18 - first) * h - 1,
                                       cell.right - 2 * g_globalUtils.ScaleByDPI(3), cell.top + (19 - first) * h - 1));
    const CRect instant = Placed(L"instant");
    EXPECT_EQ(instant.top, cell.top + (28 - first) * h - 1);
    EXPECT_EQ(instant.Height(), h);
}

TEST_F(PlannerDayViewFixture, AnAppointmentOverMidnightIsCutAtTheDayEdges)
{
    Create(24 * 26 + 60);
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11, 23, 59));
    // This is a single appointment with a separate rectangle for each date it touches: 22:00 to
    // midnight in the first column, midnight to 2:00 in the second.
    planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 22), Date(2024, 1, 11, 2), L"night"));
    const int h = View().GetRowHeight();
    const CRect first = Placed(L"night", 0);
    const CRect second = Placed(L"night", 1);
    const CRect day0 = View().GetDayRects()[0];
    const CRect day1 = View().GetDayRects()[1];
    EXPECT_EQ(first.top, day0.top + 22 * h - 1);
    // The cut falls at row 24, the end of the day, and not at the finish time on the next date.
    EXPECT_EQ(first.bottom, day0.top + 24 * h - 1);
    EXPECT_EQ(second.top, day1.top - 1);
    EXPECT_EQ(second.bottom, day1.top + 2 * h - 1);
    EXPECT_EQ(second.left, day1.left);
}

// Covers the all-day area when it has more rows than it may show: its scroll range, the stacked
// positions, and the up icon that appears once a row is scrolled away.
TEST_F(PlannerDayViewFixture, AllDayAppointmentsStackAndScroll)
{
    // The view is kept this low so that three all-day rows exceed the half of it they may use.
    Create(110);
    planner.upDownIconSize = CSize(10, 10);
    for (LPCWSTR text : {L"a", L"b", L"c"}) {
        CLxAppointment* appointment = NewAppointment(Date(2024, 1, 10), Date(2024, 1, 10), text);
        appointment->SetAllDay(TRUE);
        planner.AddAppointment(appointment);
    }
    CLxPlannerViewDay& view = View();
    const int h = view.GetRowHeight();
    // Three rows do not fit in half the view: two are shown and the all-day bar scrolls over three.
    EXPECT_EQ(view.GetAllDayScroll().maximum, 2);
    // The page is the two visible rows, while the maximum checked above is the last row's index,
    // 2.
    EXPECT_EQ(view.GetAllDayScroll().page, 2);
    const int header = view.GetHeaderHeight();
    // Rows begin one pixel below the header and repeat every h + 2 pixels. With a header and rows
    // of 20, the tops are 21, 43 and 65. The third gets a position too, although it is scrolled
    // out of sight.
    EXPECT_EQ(Placed(L"a").top, header + 1);
    EXPECT_EQ(Placed(L"b").top, header + 1 + (h + 2));
    EXPECT_EQ(Placed(L"c").top, header + 1 + 2 * (h + 2));
    EXPECT_TRUE(view.GetAllDayUpIcons().IsEmpty());

    // The second argument scrolls the all-day area by rows, and passing the current position as
    // the first keeps the time grid where it is.
    view.SetScrollPositions(view.GetVertScroll().position, 1);
    EXPECT_FALSE(view.IsAppointmentVisible(Shown(L"a"), 0));
    EXPECT_TRUE(view.IsAppointmentVisible(Shown(L"b"), 0));
    EXPECT_TRUE(view.IsAppointmentVisible(Shown(L"c"), 0));
    ASSERT_EQ(view.GetAllDayUpIcons().GetSize(), 1);
    // The icon is 10 pixels wide and sits flush with the time bar's right edge, level with the
    // first all-day row.
    EXPECT_EQ(view.GetAllDayUpIcons()[0].TopLeft(), CPoint(view.GetTimeBarRect().right - 10, header + 1));
    EXPECT_TRUE(view.GetAllDayDownIcons().IsEmpty());
}

// Uses the same three stacked appointments as the previous test, but checks the painted result
// instead of the rectangles.
TEST_F(PlannerDayViewFixture, TheAllDayUpIconIsPaintedInTheTimeBar)
{
    Create(110);
    planner.upDownIconSize = CSize(10, 10);
    for (LPCWSTR text : {L"a", L"b", L"c"}) {
        CLxAppointment* appointment = NewAppointment(Date(2024, 1, 10), Date(2024, 1, 10), text);
        appointment->SetAllDay(TRUE);
        planner.AddAppointment(appointment);
    }
    CLxPlannerViewDay& view = View();
    // Scrolling one row down hides the first appointment, and without that there would be no up
    // icon to paint.
    view.SetScrollPositions(view.GetVertScroll().position, 1);
    ASSERT_EQ(view.GetAllDayUpIcons().GetSize(), 1);
    int changed = 0;
    int left = 0;
    CompareMoreIconsPaint(planner, view.GetAllDayUpIcons(), view.GetDownIcons(), changed, left);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(left, 0);
}

// By default the hidden appointments of both days share one icon in the time bar; with the draw
// flag each day gets its own.
TEST_F(PlannerDayViewFixture, HiddenAppointmentsBelowGetDownIcons)
{
    ASSERT_NO_FATAL_FAILURE(ShowTwoDaysWithALateAppointmentEach());
    CLxPlannerViewDay& view = View();
    EXPECT_FALSE(view.IsAppointmentVisible(Shown(L"late-1"), 0));
    // One icon at the bottom of the time bar.
    ASSERT_EQ(view.GetDownIcons().GetSize(), 1);
    // The offset of 13 is the icon height of 12 plus one pixel, and 10 is the icon width.
    EXPECT_EQ(view.GetDownIcons()[0].TopLeft(),
              CPoint(view.GetTimeBarRect().right - 10, view.GetTimeBarRect().bottom - 13));
    // Per-cell icons: one at each day's bottom right.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x00002000;
    // The icon rectangles come from the layout, so the new flag shows in GetDownIcons after this
    // call.
    planner.AdjustLayout(FALSE);
    ASSERT_EQ(view.GetDownIcons().GetSize(), 2);
    for (int d = 0; d < 2; ++d) {
        const CRect cell = view.GetDayRects()[d];
        EXPECT_EQ(view.GetDownIcons()[d], CRect(CPoint(cell.right - 10, cell.bottom - 12 - 1), CSize(10, 12))) << d;
    }
    // The grid is scrolled to its top, so nothing can be hidden above it.
    EXPECT_TRUE(view.GetUpIcons().IsEmpty());
}

TEST_F(PlannerDayViewFixture, DownIconsArePaintedOverTheTimeBarAndTheCells)
{
    ASSERT_NO_FATAL_FAILURE(ShowTwoDaysWithALateAppointmentEach());
    // One icon in the time bar, then (draw flag 0x2000) one per day.
    for (DWORD flags : {0x0u, 0x2000u}) {
        // The defaults are off in both passes, so a flags value of 0 is tested as an explicit
        // choice as well.
        planner.useDefaultDrawFlags = FALSE;
        planner.drawFlags = flags;
        planner.AdjustLayout(FALSE);
        // Two days are shown, which gives two icons with the flag and one shared icon without it.
        ASSERT_EQ(View().GetDownIcons().GetSize(), flags ? 2 : 1);
        int changed = 0;
        int left = 0;
        CompareMoreIconsPaint(planner, View().GetDownIcons(), changed, left);
        EXPECT_GT(changed, 0) << flags;
        EXPECT_EQ(left, 0) << flags;
    }
}

TEST_F(PlannerDayViewFixture, IconsTallerThanTheAllDayAreaAreNotPaintedAtAll)
{
    ASSERT_NO_FATAL_FAILURE(ShowTwoDaysWithALateAppointmentEach());
    // The area's height is read first, so the two icon heights can lie one pixel on either side of
    // the limit.
    const int allDay = View().GetAllDayHeight();
    ASSERT_GT(allDay, 0);
    for (int height : {allDay - 1, allDay + 1}) {
        planner.upDownIconSize = CSize(10, height);
        planner.AdjustLayout(FALSE);
        // The layout keeps the icon rectangle in both passes, so the difference checked below
        // comes from painting alone.
        ASSERT_EQ(View().GetDownIcons().GetSize(), 1) << height;
        int changed = 0;
        int left = 0;
        CompareMoreIconsPaint(planner, View().GetDownIcons(), changed, left);
        // Icons that fit the all-day area show, also in the grid; taller ones show nowhere.
        if (height <= allDay)
            EXPECT_GT(changed, 0) << height;
        else
            EXPECT_EQ(changed, 0) << height;
    }
}

TEST_F(PlannerDayViewFixture, CaptionFormatsFollowTheFlagsAndTheLocale)
{
    Create(300);
    CStringArray formats;
    View().GetCaptionFormatStrings(formats);
    ASSERT_EQ(formats.GetSize(), 4);
    // The expected text follows the user's locale: with the day first and a dot as separator it is
    // "d.M", with the month first and a slash it is "M/d".
    const CString shortest =
        IsDayBeforeMonth() ? L"d" + GetLocaleDateSeparator() + L"M" : L"M" + GetLocaleDateSeparator() + L"d";
    EXPECT_EQ(formats[3], shortest);
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x00000800;
    // The same array is passed again while it still holds four entries. The count of 3 shows that
    // the call replaces the contents instead of appending.
    View().GetCaptionFormatStrings(formats);
    ASSERT_EQ(formats.GetSize(), 3);
    // The line break puts the day number above the weekday name, and no separator or month is
    // involved.
    EXPECT_EQ(formats[0], L"d\ndddd");
    EXPECT_EQ(formats[2], L"d");
}

TEST_F(PlannerDayViewFixture, TwoLineHeaderIsTallerAndPaintsOverlapsSideBySide)
{
    Create(24 * 26 + 60);
    const int h0 = View().GetHeaderHeight();
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x00800000 | 0x00200000;
    planner.AdjustLayout(FALSE);
    EXPECT_GT(View().GetHeaderHeight(), h0);
    // The header flags are cleared again, so the picture below is painted with the explicit flags
    // at 0, not with the defaults.
    planner.drawFlags = 0;
    planner.AdjustLayout(FALSE);

    // At 10:00 all three overlap: Review still runs until 10:30 and Planning until 11:00, so Call
    // needs a third column.
    const struct {
        XSpan span;
        LPCWSTR text;
        COLORREF colour;
    } boxes[] = {{{9, 0, 11, 0}, L"Planning", RGB(250, 200, 120)},
                 {{9, 30, 10, 30}, L"Review", RGB(140, 200, 250)},
                 {{10, 0, 12, 0}, L"Call", RGB(160, 230, 160)}};
    for (const auto& box : boxes) {
        CLxAppointment* appointment =
            NewAppointment(Date(2024, 1, 10, box.span.startHour, box.span.startMinute),
                           Date(2024, 1, 10, box.span.finishHour, box.span.finishMinute), box.text);
        appointment->SetBackgroundColor(box.colour);
        planner.AddAppointment(appointment);
    }
    CLxAppointment* allDay = NewAppointment(Date(2024, 1, 10), Date(2024, 1, 10), L"Holiday");
    allDay->SetAllDay(TRUE);
    allDay->SetBackgroundColor(RGB(230, 180, 230));
    planner.AddAppointment(allDay);
    View().SetScrollPositions(0, 0);

    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    // WM_PRINTCLIENT makes the planner paint its client area into the given device context, so the
    // pixels can be counted without reading the screen.
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    surface.SavePng("day_view_overlaps");
    // Each box shows its own colour, left to right in its column, and none bleeds into another's column.
    int previousLeft = -1;
    for (const auto& box : boxes) {
        // The boxes are listed in column order, so each left edge must lie to the right of the one
        // before.
        CRect rect = Placed(box.text);
        EXPECT_GT(rect.left, previousLeft) << CW2A(box.text);
        previousLeft = rect.left;
        CRect inner = rect;
        // Trimming two pixels leaves the frame out, and dropping the first row leaves out the top
        // of the box. All three boxes are two rows high, so almost a full row remains for
        // counting.
        inner.DeflateRect(2, 2);
        inner.top += View().GetRowHeight();
        // More than half is enough, as a few pixels of other colours don't matter.
        EXPECT_GT(surface.CountColor(inner, box.colour), inner.Width() * inner.Height() / 2) << CW2A(box.text);
        for (const auto& other : boxes) {
            // Comparing the pointers is enough, since both entries come from the same array and
            // each holds its own literal.
            if (other.text != box.text) {
                EXPECT_EQ(surface.CountColor(inner, other.colour), 0) << CW2A(box.text);
            }
        }
    }
    const CRect band = Placed(L"Holiday");
    // All-day appointments belong above the time grid, so the band must end before the grid's top
    // edge.
    EXPECT_LT(band.bottom, planner.GetViewRect().top);
    EXPECT_GT(
        surface.CountColor(CRect(band.left + 2, band.top + 2, band.right - 2, band.bottom - 2), RGB(230, 180, 230)), 0);
}

// Copies dragged over the view where the change began are placed for a drag from elsewhere, not for the view's own
// drag that has not moved yet.
TEST_F(PlannerDayViewFixture, DraggedCopiesTakePartByTheViewsOwnDragRule)
{
    Create(24 * 26 + 60);
    AddTimed(10, {9, 0, 10, 0}, L"visitor");
    CLxAppointment* visitor = Shown(L"visitor");
    ASSERT_NE(visitor, nullptr);
    // The data source below is built from the selected appointments, so this selection decides
    // what is dragged.
    planner.SelectAppointment(visitor, TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(source, nullptr);
    auto& view = static_cast<CClaimingDayView&>(View());
    const CRect day = View().GetDayRects()[0];
    // Three pixels into the 13:00 row, well clear of the visitor at 9:00-10:00, so the click lands
    // on an empty cell.
    const CPoint point(day.CenterPoint().x, day.top + 13 * View().GetRowHeight() + 3);
    for (const BOOL claims : {FALSE, TRUE}) {
        SCOPED_TRACE(claims ? "the view's own drag" : "a drag from elsewhere");
        // The click comes before the claim is set, so the view handles it in its ordinary state in
        // both passes.
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        view.claimsDrag = claims;
        view.BeginChangeOperation();
        // IDropTarget expects screen coordinates, unlike the mouse messages above, which take
        // client ones.
        const CPoint screen = Screen(point);
        IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // There is a DragEnter but no DragOver, so the drag hasn't moved yet when the copy is
        // inspected.
        ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {screen.x, screen.y}, &effect), S_OK);
        ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
        const CLxAppointment* copy = View().GetDragAppointments()[0];
        // An empty rectangle means the copy wasn't placed, which is expected just for the view's
        // own drag. Comparing with FALSE turns both BOOL values into bool first.
        EXPECT_EQ(copy->GetDrawRect(Date(2024, 1, 10)).IsRectEmpty() != FALSE, claims != FALSE);
        // Ends the drag and withdraws the claim, so the second pass starts from the same state as
        // the first.
        target->DragLeave();
        view.claimsDrag = FALSE;
    }
    // Gives up the reference obtained from SelectedAppointmentsSource, once both passes have used
    // its data object.
    source->InternalRelease();
}
