// The month calendar: date arithmetic, the library date range, selection by clicks and drags, month navigation,
// notifications, layout and painting.
#include "CalendarTestSupport.h"

#include "tests/InputWait.h"
#include "tests/TestSurface.h"
#include "uilib/calendar/Calendar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/VisualManager2007.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks a month calendar control at three levels: date arithmetic on objects without a window,
// behaviour of a live child window, and colours and pixels drawn through the look. Tests with a
// window go through one fixture, whose frame counts selection notifications and whose Make
// configures the calendar, creates it and clears that count. Mouse, wheel, timer and cursor
// messages are then sent straight to the calendar, and the outcome is read back from its month,
// rectangles and selection. The default visual manager, the global colour and cursor record and
// the screen cursor belong to the whole process, so a test that replaces the manager or the stored
// cursor puts it back.
constexpr UINT kCalendarId = 100;

// A shown frame with a child calendar on March 2024, Monday first, names in the run-time's own locale.
class CalendarFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frame.CreateShown(440, 200)); }
    void TearDown() override
    {
        // TearDown also runs when SetUp failed or the test never called Make, so there may be no
        // window here. The calendar goes before the frame, because destroying a parent window
        // destroys its children too.
        if (calendar.GetSafeHwnd() != nullptr)
            calendar.DestroyWindow();
        frame.DestroyHost();
    }
    // Options and date are set before Create, so the window comes up already configured. A failed
    // ASSERT in here leaves only this helper; the calling test goes on. Width decides the number
    // of months: 440 gives two columns.
    void Make(int width, int height, BOOL multiple = FALSE, BOOL weeks = FALSE, BOOL weekNumbers = FALSE)
    {
        calendar.keepRuntimeLocale = TRUE;
        calendar.SetFirstDayOfWeek(1);
        calendar.EnableMultipleSelection(multiple, -1, weeks);
        calendar.EnableWeekNumbers(weekNumbers);
        calendar.SetDate(Day(2024, 3, 10));
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &frame, kCalendarId));
        calendar.UpdateWindow();
        // Setting up may itself have notified the frame. Counting from zero here lets a test
        // expect exact numbers, such as 0 and then 1 in the SetDate test.
        frame.selectionChanges = 0;
    }
    // A point in the week-number column on the row of a day.
    CPoint WeekColumnPoint(const COleDateTime& day) const
    {
        // The x comes from the month's left edge plus half the column width, the y from the day's
        // own cell, so any day of a week gives a point on the same row. It needs a calendar made
        // with week numbers.
        CRect month;
        calendar.GetMonthRectByDate(day.GetYear(), day.GetMonth(), month);
        const CPoint cell = DayPoint(calendar, day);
        return CPoint(month.left + calendar.leftColumnWidth / 2, cell.y);
    }

    CalendarHostFrame frame;
    CLxCalendar calendar;
};

TEST(CalendarDates, DaysInMonth_FollowLeapYears)
{
    struct Case {
        int month, year, days;
    };
    // The February rows cover each leap rule: 1900 and 100 divide by 100 but not by 400 and have
    // 28 days, 2000 divides by 400 and has 29, 2024 divides by 4 only. Years 100 and 9998 are the
    // ends of the library range.
    const Case cases[] = {{2, 1900, 28}, {2, 2000, 29}, {2, 2024, 29},  {2, 2023, 28},
                          {1, 2023, 31}, {4, 2023, 30}, {12, 9998, 31}, {2, 100, 28}};
    for (const Case& c : cases)
        EXPECT_EQ(c.days, CLxCalendar::GetDaysInMonth(c.month, c.year)) << c.month << "/" << c.year;
}

TEST(CalendarDates, WeekStart_FollowsFirstDayOfWeek)
{
    CLxCalendar calendar;
    calendar.SetFirstDayOfWeek(1);
    // 10 March 2024 is a Sunday. With Monday first it closes the week begun on 4 March; with
    // Sunday first it opens its own week, which also holds Tuesday the 12th.
    EXPECT_EQ(DateText(Day(2024, 3, 4)), DateText(calendar.GetWeekStart(Day(2024, 3, 10))));
    calendar.SetFirstDayOfWeek(0);
    EXPECT_EQ(DateText(Day(2024, 3, 10)), DateText(calendar.GetWeekStart(Day(2024, 3, 10))));
    EXPECT_EQ(DateText(Day(2024, 3, 10)), DateText(calendar.GetWeekStart(Day(2024, 3, 12))));
}

TEST(CalendarDates, LibraryRange_RefusesDatesOutside100To9998)
{
    struct Case {
        int year, month, day;
        bool valid;
    };
    // Each end of the range is paired with the day just outside it: 1 January 100 with 31 December
    // 99, and 31 December 9998 with 1 January 9999. The others are days or months that do not
    // exist, plus a real leap day that must pass.
    const Case cases[] = {{100, 1, 1, true},    {9998, 12, 31, true}, {99, 12, 31, false},  {9999, 1, 1, false},
                          {2023, 2, 29, false}, {2024, 2, 29, true},  {2024, 13, 1, false}, {0, 1, 1, false}};
    for (const Case& c : cases) {
        const COleDateTime date = LxMakeCalendarDate(c.year, c.month, c.day);
        EXPECT_EQ(c.valid, date.GetStatus() == COleDateTime::valid) << c.year << "-" << c.month << "-" << c.day;
        // The maker's status and the range predicate must give the same answer for every row, so
        // callers can rely on either.
        EXPECT_EQ(c.valid, LxIsCalendarDate(date) != FALSE) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(CalendarDates, SelectDate_IgnoresDatesNoCalendarHolds)
{
    CLxCalendar calendar;
    calendar.SetDate(Day(2024, 3, 10));
    // COleDateTime itself accepts the year 9999, so this value has a valid status and only the
    // calendar's own range can turn it away. The second call covers the other path, a date whose
    // status is invalid.
    calendar.SelectDate(COleDateTime(9999, 1, 1, 0, 0, 0), FALSE, FALSE, FALSE);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    calendar.SelectDate(invalid, FALSE, FALSE, FALSE);
    EXPECT_EQ(std::vector<std::string>{"2024-03-10"}, SelectedDays(calendar));
}

TEST(CalendarDates, EmptyLimits_AreTheLibraryRange)
{
    CLxCalendar calendar;
    // A default COleDateTime is a valid value, 0.0 or 30 December 1899. As a limit it means no
    // limit, and the calendar falls back to the ends of the library range.
    calendar.SetMinDate(COleDateTime());
    calendar.SetMaxDate(COleDateTime());
    EXPECT_EQ("0100-01-01 00:00:00", DateText(calendar.minDate));
    EXPECT_EQ("9998-12-31 23:59:59", DateText(calendar.maxDate));
    // An upper limit is stretched to the last second of its day: 10:00 on 20 March becomes
    // 23:59:59, so the whole day stays selectable.
    calendar.SetMaxDate(COleDateTime(2024, 3, 20, 10, 0, 0));
    EXPECT_EQ("2024-03-20 23:59:59", DateText(calendar.maxDate));
}

// Counts the calls of the notification hook.
class CountingCalendar : public CLxCalendar {
public:
    void OnSelectionChanged() override { ++notified; }
    int notified = 0;
};

TEST(CalendarDates, MultipleSelectionOff_WithSeveralDaysEmptiesSelectionAndMarksItChanged)
{
    // A single selected day survives the switch to single selection without being marked as
    // changed. Two or more cannot be reduced to one, so the selection is emptied and flagged.
    const struct {
        int days;
        std::vector<std::string> kept;
        BOOL changed;
    } cases[] = {{1, {"2024-03-10"}, FALSE}, {2, {}, TRUE}, {3, {}, TRUE}};
    for (const auto& c : cases) {
        CountingCalendar calendar;
        calendar.EnableMultipleSelection(TRUE, -1, FALSE);
        calendar.SetDate(Day(2024, 3, 10));
        // SetDate has already selected the 10th, so the loop starts at 1: for three days it adds
        // the 11th and the 12th. The TRUE asks to add to the selection rather than replace it.
        for (int i = 1; i < c.days; ++i)
            calendar.SelectDate(Day(2024, 3, 10 + i), TRUE, FALSE, FALSE);
        ASSERT_EQ(static_cast<size_t>(c.days), calendar.selection.size());
        // Building the selection may have set the flag and called the hook. Both are cleared so
        // that the checks see only the effect of switching multiple selection off.
        calendar.selectionChanged = FALSE;
        calendar.notified = 0;
        calendar.EnableMultipleSelection(FALSE, -1, FALSE);
        EXPECT_EQ(c.kept, SelectedDays(calendar)) << c.days << " days";
        // The release of a press in progress reports the emptied selection; no notification is sent now.
        EXPECT_EQ(c.changed, calendar.selectionChanged) << c.days << " days";
        EXPECT_EQ(0, calendar.notified) << c.days << " days";

        CList<DATE, DATE> dates;
        dates.AddTail(Day(2024, 3, 1).m_dt);
        // With multiple selection off, a list of dates is ignored: 1 March does not appear, and
        // the result is still the kept day or the empty selection.
        calendar.SetSelectedDates(dates, FALSE, FALSE);
        EXPECT_EQ(c.kept, SelectedDays(calendar)) << c.days << " days";
    }
}

TEST(CalendarDates, RuntimeClass_IsNamedCalendarWithSchemaOneAndCreatable)
{
    const CRuntimeClass* info = RUNTIME_CLASS(CLxCalendar);
    EXPECT_STREQ("CLxCalendar", info->m_lpszClassName);
    // The number is part of the class's run-time identity: IMPLEMENT_DYNCREATE alone would give
    // 0xFFFF, while a serialisable class carries its own schema.
    EXPECT_EQ(1u, info->m_wSchema);
    EXPECT_TRUE(info->m_pBaseClass == RUNTIME_CLASS(CWnd));
    // The lookup goes by the class name as text and gives null when no such class is registered or
    // it cannot be created. The caller owns the object, which is deleted below through the virtual
    // destructor of CObject.
    CObject* made = CRuntimeClass::CreateObject("CLxCalendar");
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CLxCalendar)));
    delete made;
}

// One press, an optional drag and a release, on days (or on the week-number column), with key flags.
struct Gesture {
    COleDateTime from;
    COleDateTime to;
    // These flags go with the press and with the move after it, while the release has its own.
    // Ctrl can thus be held at one end of the gesture only, which the calendar treats differently.
    UINT pressFlags;
    UINT releaseFlags;
    // When set, both days only choose a row, and the points lie in the week-number column.
    bool weekColumn;
};

struct SelectionCase {
    const char* name;
    BOOL multiple;
    BOOL weeks;
    BOOL weekNumbers;
    std::vector<Gesture> gestures;
    // Days are listed in date order, not in the order picked: in the Ctrl case the 20th is clicked
    // first but stands after the 3rd and 4th.
    std::vector<std::string> expected;
};

TEST_F(CalendarFixture, Selection_ByClicksAndDrags)
{
    // Ctrl at the press keeps what was there, and Ctrl at the release as well takes the dragged
    // days away: 3 to 5 less 4 to 5 leaves the 3rd. With whole weeks on, a drag from Wednesday the
    // 6th to Thursday the 14th crosses into another week and grows to Monday the 4th through
    // Sunday the 17th, while 6 to 8 stays within one week and is not widened.
    const SelectionCase cases[] = {
        {"single click", FALSE, FALSE, FALSE, {{Day(2024, 3, 5), Day(2024, 3, 5), 0, 0, false}}, {"2024-03-05"}},
        {"single press and drag picks the pressed day",
         FALSE,
         FALSE,
         FALSE,
         {{Day(2024, 3, 5), Day(2024, 3, 9), 0, 0, false}},
         {"2024-03-05"}},
        {"range drag",
         TRUE,
         FALSE,
         FALSE,
         {{Day(2024, 3, 3), Day(2024, 3, 5), 0, 0, false}},
         {"2024-03-03", "2024-03-04", "2024-03-05"}},
        {"ctrl at the press keeps the earlier selection",
         TRUE,
         FALSE,
         FALSE,
         {{Day(2024, 3, 20), Day(2024, 3, 20), 0, 0, false}, {Day(2024, 3, 3), Day(2024, 3, 4), MK_CONTROL, 0, false}},
         {"2024-03-03", "2024-03-04", "2024-03-20"}},
        {"ctrl at the release removes selected days",
         TRUE,
         FALSE,
         FALSE,
         {{Day(2024, 3, 3), Day(2024, 3, 5), 0, 0, false},
          {Day(2024, 3, 4), Day(2024, 3, 5), MK_CONTROL, MK_CONTROL, false}},
         {"2024-03-03"}},
        {"whole weeks",
         TRUE,
         TRUE,
         FALSE,
         {{Day(2024, 3, 6), Day(2024, 3, 14), 0, 0, false}},
         {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08", "2024-03-09", "2024-03-10",
          "2024-03-11", "2024-03-12", "2024-03-13", "2024-03-14", "2024-03-15", "2024-03-16", "2024-03-17"}},
        {"whole weeks within one week",
         TRUE,
         TRUE,
         FALSE,
         {{Day(2024, 3, 6), Day(2024, 3, 8), 0, 0, false}},
         {"2024-03-06", "2024-03-07", "2024-03-08"}},
        {"week-number column",
         TRUE,
         FALSE,
         TRUE,
         {{Day(2024, 3, 13), Day(2024, 3, 13), 0, 0, true}},
         {"2024-03-11", "2024-03-12", "2024-03-13", "2024-03-14", "2024-03-15", "2024-03-16", "2024-03-17"}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One calendar object serves all the cases, and Make creates a window on it each time, so
        // the window of the previous case has to go first.
        if (calendar.GetSafeHwnd() != nullptr)
            calendar.DestroyWindow();
        Make(220, 180, c.multiple, c.weeks, c.weekNumbers);
        for (const Gesture& g : c.gestures) {
            const CPoint from = g.weekColumn ? WeekColumnPoint(g.from) : DayPoint(calendar, g.from);
            const CPoint to = g.weekColumn ? WeekColumnPoint(g.to) : DayPoint(calendar, g.to);
            PressWindow(calendar, from, g.pressFlags);
            // The button flag makes the move count as a drag. For a click both points are equal,
            // so the move stays on the pressed day.
            calendar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | g.pressFlags, MAKELPARAM(to.x, to.y));
            ReleaseWindow(calendar, to, g.releaseFlags);
        }
        EXPECT_EQ(c.expected, SelectedDays(calendar));
        // Only a lower bound is checked, since the cases differ in their number of gestures. Make
        // has reset the count, so a notification from an earlier case cannot satisfy it.
        EXPECT_GE(frame.selectionChanges, 1);
    }
}

TEST_F(CalendarFixture, ClickOnAdjacentMonthDay_ScrollsAndSelectsIt)
{
    Make(220, 180);
    // March 2024 starts on a Friday: with Monday first the first row shows 26 to 29 February.
    CRect cell;
    ASSERT_TRUE(calendar.GetDayRect(2024, 3, 1, cell));
    // Half a cell left of the cell of Friday 1 March lies the middle of Thursday's cell in the
    // same row, which shows 29 February.
    ClickWindow(calendar, CPoint(cell.left - calendar.cellWidth / 2, cell.CenterPoint().y));
    EXPECT_EQ(2, calendar.firstMonth);
    EXPECT_EQ(std::vector<std::string>{"2024-02-29"}, SelectedDays(calendar));
}

TEST_F(CalendarFixture, SetDateOfSelectedDay_SendsNoNotification)
{
    Make(220, 180);
    calendar.SetDate(Day(2024, 3, 10));
    EXPECT_EQ(0, frame.selectionChanges);
    // The comparison includes the time of day: noon on the selected day is a new value and is
    // notified once, although the selected day reads the same.
    calendar.SetDate(COleDateTime(2024, 3, 10, 12, 0, 0));
    EXPECT_EQ(1, frame.selectionChanges);
    EXPECT_EQ(std::vector<std::string>{"2024-03-10"}, SelectedDays(calendar));
}

TEST_F(CalendarFixture, Arrows_ScrollOneMonthAndTheSelectionFollows)
{
    Make(220, 180);
    ClickWindow(calendar, calendar.nextButtonRect.CenterPoint());
    EXPECT_EQ(4, calendar.firstMonth);
    EXPECT_EQ(std::vector<std::string>{"2024-04-10"}, SelectedDays(calendar));
    // Two clicks back from April pass through March to February. The day of the month, 10, is
    // carried along each time.
    ClickWindow(calendar, calendar.prevButtonRect.CenterPoint());
    ClickWindow(calendar, calendar.prevButtonRect.CenterPoint());
    EXPECT_EQ(2, calendar.firstMonth);
    EXPECT_EQ(std::vector<std::string>{"2024-02-10"}, SelectedDays(calendar));
}

TEST_F(CalendarFixture, HeldArrow_RepeatsWhileTheCursorStaysOnIt)
{
    Make(220, 180);
    calendar.firstMonth = 1;
    calendar.firstYear = 2020;
    // The month was written directly into the fields, so the layout has to be rebuilt before the
    // arrow rectangle and the view can be relied on.
    calendar.RecalcLayout(FALSE);
    CPoint arrow = calendar.nextButtonRect.CenterPoint();
    PressWindow(calendar, arrow);
    // The press itself scrolls once, from January to February, before any timer tick.
    EXPECT_EQ(2, calendar.firstMonth);
    EXPECT_TRUE(calendar.repeatFirstPhase);
    // A timer message carries no position, so the real cursor must stand on the arrow, in screen
    // coordinates. Sending the ticks directly avoids waiting for the timer.
    calendar.ClientToScreen(&arrow);
    ::SetCursorPos(arrow.x, arrow.y);
    // Eleven ticks of the first phase, then the fast phase.
    for (int tick = 0; tick < 11; ++tick)
        calendar.SendMessage(WM_TIMER, CLxCalendar::kRepeatTimer, 0);
    // February 2020 plus eleven ticks is month 13, that is January 2021, so the year must roll
    // over as well.
    EXPECT_EQ(1, calendar.firstMonth);
    EXPECT_EQ(2021, calendar.firstYear);
    EXPECT_FALSE(calendar.repeatFirstPhase);
    // Off the arrow a tick scrolls nothing.
    ::SetCursorPos(arrow.x, arrow.y + 80);
    calendar.SendMessage(WM_TIMER, CLxCalendar::kRepeatTimer, 0);
    EXPECT_EQ(1, calendar.firstMonth);
    ReleaseWindow(calendar, calendar.nextButtonRect.CenterPoint());
}

TEST_F(CalendarFixture, SelectionFollowingAScroll_KeepsDayWithinMonthLength)
{
    Make(220, 180);
    calendar.SetDate(Day(2024, 1, 31));
    calendar.NextMonth();
    // 31 January has no counterpart in February, so the day is cut to the month's length, 29 in
    // 2024.
    EXPECT_EQ(std::vector<std::string>{"2024-02-29"}, SelectedDays(calendar));
}

TEST_F(CalendarFixture, Wheel_ScrollsWholeNotchesOnly)
{
    struct Case {
        // A positive delta turns towards earlier months and a negative one towards later months,
        // 120 to a month.
        short delta;
        int month;
    };
    // Parts of a notch add up to whole ones; a turn the other way drops them.
    const Case cases[] = {{119, 3}, {-240, 5}, {120, 4}, {-119, 4}, {-1, 5},
                          {40, 5},  {40, 5},   {40, 4},  {-60, 4},  {60, 4}};
    Make(220, 180);
    // The rows build on one another, starting in March. 119 leaves a remainder; -240 drops it and
    // moves two months to May, where a kept remainder would give only one. Then 120 gives April,
    // -119 and -1 together give May, three times 40 gives April, and -60 followed by 60 cancels
    // without a move.
    for (const Case& c : cases) {
        // The delta travels in the high word as a signed 16-bit value; the cast to WORD keeps its
        // bit pattern, so negative turns arrive intact.
        calendar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(c.month, calendar.firstMonth) << c.delta;
    }
}

TEST_F(CalendarFixture, Limits_StopScrollingAndPicking)
{
    Make(220, 180);
    calendar.SetMaxDate(Day(2024, 3, 20));
    // April lies wholly beyond the limit, so the view stays on March.
    calendar.NextMonth();
    EXPECT_EQ(3, calendar.firstMonth);
    ClickWindow(calendar, DayPoint(calendar, Day(2024, 3, 25)));
    EXPECT_EQ(std::vector<std::string>{"2024-03-10"}, SelectedDays(calendar));
    // The limit is inclusive: the 20th can be picked, while the click on the 25th left the 10th
    // selected.
    ClickWindow(calendar, DayPoint(calendar, Day(2024, 3, 20)));
    EXPECT_EQ(std::vector<std::string>{"2024-03-20"}, SelectedDays(calendar));
}

TEST_F(CalendarFixture, LibraryEnds_AreNeverScrolledPast)
{
    Make(220, 180);
    calendar.SetDate(Day(9998, 12, 15));
    // December 9998 has no next month in the library range, so neither the view nor the selected
    // day may move. January 100 is the same case at the other end.
    calendar.NextMonth();
    EXPECT_EQ(9998, calendar.firstYear);
    EXPECT_EQ(12, calendar.firstMonth);
    EXPECT_EQ(std::vector<std::string>{"9998-12-15"}, SelectedDays(calendar));
    calendar.SetDate(Day(100, 1, 15));
    calendar.PrevMonth();
    EXPECT_EQ(100, calendar.firstYear);
    EXPECT_EQ(1, calendar.firstMonth);
}

TEST_F(CalendarFixture, EscapeInChildCalendar_IsConsumed)
{
    Make(220, 180);
    MSG msg = {calendar.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    // TRUE from PreTranslateMessage stops the key from being dispatched any further. The selection
    // must come through unchanged.
    EXPECT_TRUE(calendar.PreTranslateMessage(&msg));
    EXPECT_EQ(std::vector<std::string>{"2024-03-10"}, SelectedDays(calendar));
}

TEST_F(CalendarFixture, WeekNumberColumn_ShowsTheRowCursorKeptInTheSharedRecord)
{
    // The cursor record is global, so the destructor puts the old handle back even when an ASSERT
    // leaves the test early.
    struct Restore {
        HCURSOR saved = g_globalUiData.hcurSelectRow;
        ~Restore() { g_globalUiData.hcurSelectRow = saved; }
    } restore;
    Make(440, 200, TRUE, FALSE, TRUE);
    CPoint point = WeekColumnPoint(Day(2024, 3, 12));
    calendar.ClientToScreen(&point);
    // WM_SETCURSOR carries no coordinates, so the real cursor has to be over the week-number
    // column for the calendar to choose the row cursor.
    ASSERT_TRUE(::SetCursorPos(point.x, point.y));
    // The low word is the hit-test code and the high word the mouse message that caused the
    // request, as Windows sends them.
    const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    // The first calendar that shows it loads the library's cursor into the record.
    g_globalUiData.hcurSelectRow = nullptr;
    EXPECT_TRUE(calendar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(calendar.GetSafeHwnd()), hit));
    ASSERT_NE(nullptr, g_globalUiData.hcurSelectRow);
    EXPECT_EQ(g_globalUiData.hcurSelectRow, ::GetCursor());
    // A cursor a program stored there is the one shown.
    const HCURSOR own = ::LoadCursorW(nullptr, IDC_CROSS);
    g_globalUiData.hcurSelectRow = own;
    EXPECT_TRUE(calendar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(calendar.GetSafeHwnd()), hit));
    EXPECT_EQ(own, ::GetCursor());
}

TEST_F(CalendarFixture, Layout_MonthsSideBySideInsideTheClientWithTodayBelow)
{
    Make(440, 200, FALSE, FALSE, TRUE);
    calendar.EnableTodayButton(TRUE);
    CRect client;
    calendar.GetClientRect(client);
    ASSERT_EQ(2, calendar.columnCount);
    CRect first, second, both;
    ASSERT_TRUE(calendar.GetMonthRect(0, first));
    ASSERT_TRUE(calendar.GetMonthRect(1, second));
    // If the union of the client area and a month is still the client area, the month does not
    // stick out on any side. A failed union yields an empty rectangle, which cannot match.
    EXPECT_EQ(client, both.UnionRect(client, first) ? both : CRect());
    EXPECT_EQ(client, both.UnionRect(client, second) ? both : CRect());
    EXPECT_LE(first.right, second.left);
    CRect button;
    calendar.todayButton.GetWindowRect(button);
    // GetWindowRect gives screen coordinates; the button must be converted to the calendar's
    // client coordinates before it is compared with the layout.
    calendar.ScreenToClient(button);
    EXPECT_TRUE(calendar.todayButton.IsWindowVisible());
    EXPECT_GE(button.left, client.left);
    EXPECT_LE(button.right, client.right);
    EXPECT_LE(button.bottom, client.bottom);
    EXPECT_GE(button.top, calendar.monthsRect.bottom);
    // The caption text and the weekday names fit their rectangles.
    CClientDC dc(&calendar);
    // The calendar's font is selected into the context so the text is measured as it is drawn. The
    // old font goes back before the context is released.
    CFont* old = calendar.SelectFont(&dc, FALSE);
    const CSize caption = dc.GetTextExtent(L"September 2024");
    dc.SelectObject(old);
    // Two cell widths are taken off the caption as room for the arrows, and a long month name must
    // fit in what is left.
    EXPECT_LT(caption.cx, calendar.GetCaptionRect(first).Width() - 2 * calendar.cellWidth);
    // The names are stored in display order, so with Monday first index 0 is Monday and index 6 is
    // Sunday.
    EXPECT_EQ(L"Mo", calendar.weekdayNames[0]);
    EXPECT_EQ(L"Su", calendar.weekdayNames[6]);
}

// The Today button, shown and moved while the calendar lays itself out without redrawing, is painted at its place
// when the layout ends: on being switched on and after a resize that moves it.
namespace TodayPaints {
// A window procedure is a plain function and cannot capture anything, so the replaced procedure
// and the counter live at namespace scope.
WNDPROC previous = nullptr;
int count = 0;
LRESULT CALLBACK Count(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++count;
    // The paint message must still reach the old procedure: until the window's update region is
    // validated, Windows keeps producing WM_PAINT. The replaced value may be a special handle, so
    // it is called through CallWindowProcW, not directly.
    return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
}
} // namespace TodayPaints

TEST_F(CalendarFixture, Layout_TheMovedTodayButtonIsPaintedWhenTheLayoutEnds)
{
    Make(220, 180);
    // The button window exists as soon as the calendar does, even before it is switched on, so the
    // counter can be installed ahead of the first step.
    HWND button = calendar.todayButton.GetSafeHwnd();
    ASSERT_NE(nullptr, button);
    TodayPaints::count = 0;
    TodayPaints::previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TodayPaints::Count)));
    // The steps run in order and depend on it: the resize moves a button that the first step has
    // shown. Growing the calendar from 180 to 200 in height shifts it down.
    struct Step {
        const char* name;
        std::function<void()> act;
    } steps[] = {{"switched on", [&] { calendar.EnableTodayButton(TRUE); }},
                 {"resized", [&] { calendar.SetWindowPos(nullptr, 0, 0, 220, 200, SWP_NOZORDER | SWP_NOMOVE); }}};
    for (const Step& step : steps) {
        CRect before;
        calendar.todayButton.GetWindowRect(before);
        TodayPaints::count = 0;
        step.act();
        // The layout repaints the calendar itself at once; the button, taken in with it, paints from the queue.
        EXPECT_EQ(0, TodayPaints::count) << step.name;
        CRect after;
        calendar.todayButton.GetWindowRect(after);
        EXPECT_TRUE(calendar.todayButton.IsWindowVisible()) << step.name;
        EXPECT_NE(before, after) << step.name;
        // The button's paint is still pending at this point, so messages are pumped until the
        // counter moves; without the pump it would stay at 0.
        EXPECT_TRUE(PumpAppMessagesUntil([] { return TodayPaints::count > 0; })) << step.name;
    }
    ::SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TodayPaints::previous));
}

TEST_F(CalendarFixture, Paint_SelectionCaptionAndArrowsInTheLookColours)
{
    Make(440, 200, TRUE, FALSE, TRUE);
    calendar.SelectDate(Day(2024, 3, 12), TRUE, FALSE, FALSE);
    CArray<DATE, DATE> marks;
    marks.Add(Day(2024, 4, 3).m_dt);
    calendar.SetMarkedDates(marks, FALSE);
    CRect client;
    calendar.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    // Drawing goes into a memory surface rather than the window, so overlapping windows cannot
    // affect the pixels.
    calendar.OnDraw(&surface.Dc());
    surface.SavePng("calendar_two_months");

    CRect selected, plain, month, second;
    ASSERT_TRUE(calendar.GetMonthRect(1, second));
    ASSERT_TRUE(calendar.GetDayRect(2024, 3, 12, selected));
    ASSERT_TRUE(calendar.GetDayRect(2024, 3, 13, plain));
    ASSERT_TRUE(calendar.GetMonthRect(0, month));
    const CRect caption = calendar.GetCaptionRect(month);
    // The base look fills selected days and captions with the button face; the rest is the window colour.
    EXPECT_EQ(g_globalUiData.btnFaceColor, surface.Color(selected.left + 1, selected.top + 1));
    // Samples are taken a pixel or two in from the corner, where the background shows; the digits
    // are checked separately by counting pixels of other colours.
    EXPECT_EQ(g_globalUiData.windowColor, surface.Color(plain.left + 1, plain.top + 1));
    EXPECT_EQ(g_globalUiData.btnFaceColor, surface.Color(caption.left + 2, caption.top + 1));
    // Day numbers are drawn in the cells, and the arrows in their cells.
    EXPECT_GT(surface.CountOtherThan(plain, g_globalUiData.windowColor), 0);
    EXPECT_GT(surface.CountOtherThan(calendar.prevButtonRect, g_globalUiData.btnFaceColor), 0);
    EXPECT_GT(surface.CountOtherThan(calendar.nextButtonRect, g_globalUiData.btnFaceColor), 0);
    // Only the second (last) month shows days of the month after it: the first one's sixth row stays blank.
    CRect cells[42], nextCells[42];
    int firstColumn = 0, prevDays = 0;
    calendar.GetMonthDayRects(0, cells, firstColumn, prevDays);
    // The grid has six rows of seven cells, and index 35 opens the sixth. March has four leading
    // days and 31 of its own, 35 in all, which fill indexes 0 to 34 exactly.
    EXPECT_TRUE(cells[35].IsRectEmpty());
    calendar.GetMonthDayRects(1, nextCells, firstColumn, prevDays);
    EXPECT_FALSE(nextCells[35].IsRectEmpty());
    CRect blank = nextCells[35];
    // The first month has no rectangle for this cell, so its place is found by shifting the second
    // month's cell left by the distance between the two months.
    blank.OffsetRect(-(second.left - month.left), 0);
    // One pixel is trimmed from each side so that neighbouring edges are not counted as content.
    blank.DeflateRect(1, 1);
    EXPECT_EQ(0, surface.CountOtherThan(blank, g_globalUiData.windowColor));
    EXPECT_GT(surface.CountOtherThan(nextCells[35], g_globalUiData.windowColor), 0);
}

TEST_F(CalendarFixture, Paint_WrongSelectionColourWouldBeSeen)
{
    // A calendar without the selected day draws the cell in the window colour: the check above tells them apart.
    Make(220, 180);
    calendar.ClearSelection(FALSE, FALSE);
    CRect client, cell;
    calendar.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    calendar.OnDraw(&surface.Dc());
    ASSERT_TRUE(calendar.GetDayRect(2024, 3, 10, cell));
    EXPECT_NE(g_globalUiData.btnFaceColor, surface.Color(cell.left + 1, cell.top + 1));
}

} // namespace

// The Office 2007 look gives a calendar in its dialog look (the visual-manager style a library dialog sets)
// the dialog background for selected days and the toolbar colours for other months' days; disabled, its
// selected text turns to the bar shadow colour there, to grey text elsewhere.
TEST_F(CalendarFixture, Office2007Look_DialogLookTakesTheDialogColours)
{
    // The manager is set before the calendar is made and holds for the whole process. The last
    // line clears it again, so that other tests get the base look.
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    Make(220, 180);
    LOGBRUSH dialogBrush = {};
    // The look hands out a brush, while the calendar colours are plain values, so the brush's
    // colour is read out for comparison.
    ASSERT_NE(0, look->GetDialogBackgroundBrush(&calendar)->GetLogBrush(&dialogBrush));

    DIRU_CALENDAR_THEME_COLORS plain;
    look->GetCalendarColors(&calendar, plain);
    // The normal selected colour must differ from the dialog background; otherwise the match after
    // the mode is switched on would prove nothing.
    EXPECT_NE(dialogBrush.lbColor, plain.selectedFace);
    ASSERT_EQ(0, calendar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE));
    ASSERT_TRUE(calendar.visualManagerStyle);
    DIRU_CALENDAR_THEME_COLORS dialogLook;
    look->GetCalendarColors(&calendar, dialogLook);
    EXPECT_EQ(dialogBrush.lbColor, dialogLook.selectedFace);
    EXPECT_EQ(look->toolbarTextDisabledColor, dialogLook.otherMonthFace);
    EXPECT_EQ(look->toolbarBottomLineColor, dialogLook.otherMonthText);
    // Only the selected and other-month colours move to the dialog look; the face and the caption
    // keep their normal values.
    EXPECT_EQ(plain.face, dialogLook.face);
    EXPECT_EQ(plain.captionFace, dialogLook.captionFace);

    calendar.EnableWindow(FALSE);
    DIRU_CALENDAR_THEME_COLORS disabled;
    look->GetCalendarColors(&calendar, disabled);
    EXPECT_EQ(g_globalUiData.grayTextColor, disabled.text);
    EXPECT_EQ(g_globalUiData.grayTextColor, disabled.captionText);
    EXPECT_EQ(g_globalUiData.barShadowColor, disabled.selectedText);
    // The window stays disabled and only the dialog look is switched off, so the change from bar
    // shadow to grey text comes from the mode alone.
    calendar.SendMessage(LXM_ONSETCONTROLVMMODE, FALSE);
    look->GetCalendarColors(&calendar, disabled);
    EXPECT_EQ(g_globalUiData.grayTextColor, disabled.selectedText);
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(CalendarFixture, APopupCalendarWithTheFocusTakesForwardedWheelMessages)
{
    Make(220, 180);
    // The popup is allocated with new because it deletes itself when its window is destroyed; a
    // member or stack object would not survive that. The pointer must not be used after
    // DestroyWindow.
    auto* popup = new CLxCalendar;
    ASSERT_TRUE(popup->Create(WS_POPUP, CRect(0, 0, 220, 180), &frame, 0));
    const HWND under = frame.GetSafeHwnd();
    // The focus window is passed as an argument, so the rule can be checked without giving any
    // window the real focus.
    EXPECT_EQ(popup->GetSafeHwnd(), MouseWheelTarget(under, popup->GetSafeHwnd()));
    // A calendar inside a window, and no focus at all, leave the wheel to the window under the cursor.
    EXPECT_EQ(under, MouseWheelTarget(under, calendar.GetSafeHwnd()));
    EXPECT_EQ(under, MouseWheelTarget(under, nullptr));
    popup->DestroyWindow(); // a popup calendar deletes itself
}
