// The planner's print layouts drawn into enhanced metafiles for a fixed set of appointments: the day grid with its
// columns, band, hour column and duration bars; the week's six boxes; the dual page; the month page; the page
// header and footer; and the control's choice of layout.
#include "PlannerPrintRecords.h"
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include "framework/View.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/print/PlannerPrintDay.h"
#include "uilib/planner/print/PlannerPrintDual.h"
#include "uilib/planner/print/PlannerPrintMonth.h"
#include "uilib/planner/print/PlannerPrintWeek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace plannertest;

namespace {

const LCID kBritish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), SORT_DEFAULT);
const LCID kAmerican = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const CRect kPage(0, 0, 800, 1100);

// A layout whose layout fields the tests read.
template <class Base>
class Probe : public Base {
public:
    using Base::captionFormat;
    using Base::captionHeight;
    using Base::cells;
    using Base::drawFlags;
    using Base::footerRect;
    using Base::headerRect;
    using Base::intervalEnd;
    using Base::intervalStart;
    using Base::pageRect;
    using Base::unit;
};

class DayProbe : public Probe<CLxPlannerPrintDay> {
public:
    using CLxPlannerPrintDay::bandHeight;
    using CLxPlannerPrintDay::timeBarRect;
};

// A day layout widened to the day before the control's date as well.
class TwoDayProbe : public DayProbe {
public:
    void SetDate(const COleDateTime& day) override
    {
        DayProbe::SetDate(day - COleDateTimeSpan(1, 0, 0, 0));
        intervalEnd += COleDateTimeSpan(1, 0, 0, 0);
    }
};

bool Inside(const CRect& rect, const CPoint& point)
{
    return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

class PlannerPrintFixture : public PlannerFixture<> {
protected:
    void SetUp() override
    {
        savedLocale = CLxLocaleScope::SetUserLocale(kBritish);
        savedFirstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(1);
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 760), FALSE));
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 700, 600)));
        planner.SetDate(Date(2024, 1, 10), FALSE);
    }
    void TearDown() override
    {
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(savedFirstDay);
        CLxLocaleScope::SetUserLocale(savedLocale);
        PlannerFixture::TearDown();
    }
    CLxAppointment* Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text, BOOL allDay = FALSE)
    {
        CLxAppointment* appointment = NewAppointment(start, finish, text);
        appointment->SetAllDay(allDay);
        planner.AddAppointment(appointment, TRUE, FALSE);
        return appointment;
    }
    // Prints one page with the layout into the metafile; the layout's fields stay readable until the next print.
    XPrintRecords Print(CLxPlannerPrint& layout, const CRect& draw = kPage,
                        const std::function<void()>& beforePage = nullptr)
    {
        CPrintInfo info;
        layout.OnPreparePrinting(&info);
        layout.OnBeginPrinting(&printer.dc, &info, &planner);
        if (beforePage)
            beforePage();
        info.m_rectDraw = draw;
        info.m_nCurPage = 1;
        layout.OnPrint(&printer.dc, &info);
        return printer.Close();
    }
    void SavePng(const std::string& name, const CSize& size = kPage.Size())
    {
        TestSurface surface(size.cx, size.cy);
        printer.Play(surface);
        EXPECT_TRUE(surface.SavePng(name));
    }

    LCID savedLocale = 0;
    int savedFirstDay = 0;
    CMetafilePrinter printer;
};

} // namespace

TEST_F(PlannerPrintFixture, DayPrintPlacesOverlapsSideBySideAndPrintsEachTextInItsBox)
{
    Add(Date(2024, 1, 10, 9, 0), Date(2024, 1, 10, 10, 0), L"Standup");
    Add(Date(2024, 1, 10, 9, 30), Date(2024, 1, 10, 11, 0), L"Review");
    Add(Date(2024, 1, 10, 10, 0), Date(2024, 1, 10, 12, 0), L"Lunch");
    Add(Date(2024, 1, 10, 14, 15), Date(2024, 1, 10, 15, 0), L"Dentist");
    Add(Date(2024, 1, 10), Date(2024, 1, 10), L"Holiday", TRUE);
    DayProbe layout;
    const XPrintRecords records = Print(layout);
    const COleDateTime day = Date(2024, 1, 10);
    ASSERT_EQ(layout.cells.GetSize(), 1);
    const CRect cell = layout.cells[0];
    const int h = layout.captionHeight;
    const CSize u = layout.unit;
    EXPECT_EQ(layout.timeBarRect.right, cell.left);
    // Rows of h from midnight at the grid's top; the finish row rounded up.
    const int y0 = cell.top - u.cy;
    struct XCase {
        LPCWSTR text;
        CRect rect;
    };
    const int half = cell.Width() / 2;
    const XCase cases[] = {
        {L"Standup", CRect(cell.left, y0 + 9 * h, cell.left + half - 3 * u.cx, y0 + 10 * h)},
        {L"Review", CRect(cell.left + half, y0 + 9 * h, cell.right - 6 * u.cx, y0 + 11 * h)},
        {L"Lunch", CRect(cell.left, y0 + 10 * h, cell.left + half - 3 * u.cx, y0 + 12 * h)},
        {L"Dentist", CRect(cell.left, y0 + 14 * h, cell.right - 6 * u.cx, y0 + 15 * h)},
    };
    for (const XCase& c : cases) {
        CLxAppointment* appointment = Shown(c.text);
        ASSERT_NE(appointment, nullptr) << CStringA(c.text).GetString();
        EXPECT_EQ(appointment->GetPrintRect(day), c.rect) << CStringA(c.text).GetString();
        const XPrintText* text = records.Find(c.text);
        ASSERT_NE(text, nullptr) << CStringA(c.text).GetString();
        EXPECT_TRUE(Inside(c.rect, text->origin)) << CStringA(c.text).GetString();
    }
    // The all-day appointment sits in the band above the grid.
    const CRect band(cell.left, cell.top - layout.bandHeight, cell.right, cell.top);
    const XPrintText* holiday = records.Find(L"Holiday");
    ASSERT_NE(holiday, nullptr);
    EXPECT_TRUE(Inside(band, holiday->origin));
    // Times only where the appointment leaves its rows' edges.
    EXPECT_NE(records.Find(L"14:15-15:00"), nullptr);
    EXPECT_EQ(records.Find(L"09:00-10:00"), nullptr);
    // Hour labels in the hour column, each in its hour's row.
    for (int hour : {0, 9, 14, 23}) {
        CString label;
        label.Format(L"%2d:00", hour);
        const XPrintText* text = records.Find(label);
        ASSERT_NE(text, nullptr) << hour;
        EXPECT_TRUE(Inside(CRect(layout.timeBarRect.left, y0 + hour * h, cell.left, y0 + (hour + 1) * h), text->origin))
            << hour;
    }
    // The page header names the date and weekday; the footer the page number.
    const XPrintText* date = records.Find(L"10 January 2024");
    const XPrintText* weekday = records.Find(L"Wednesday");
    ASSERT_NE(date, nullptr);
    ASSERT_NE(weekday, nullptr);
    EXPECT_TRUE(Inside(layout.headerRect, date->origin));
    EXPECT_TRUE(Inside(layout.headerRect, weekday->origin));
    EXPECT_GT(weekday->origin.y, date->origin.y);
    const XPrintText* number = records.Find(L"1");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(Inside(layout.footerRect, number->origin));
    SavePng("print_day");
}

TEST_F(PlannerPrintFixture, DayPrintDurationBarShowsTheExactStartInsideItsRow)
{
    CLxAppointment* dentist = Add(Date(2024, 1, 10, 14, 15), Date(2024, 1, 10, 15, 0), L"Dentist");
    Add(Date(2024, 1, 10, 16, 0), Date(2024, 1, 10, 16, 0), L"Call");
    dentist->SetDurationColor(RGB(0, 0, 255));
    DayProbe layout;
    const XPrintRecords records = Print(layout);
    const COleDateTime day = Date(2024, 1, 10);
    const CRect r = Shown(L"Dentist")->GetPrintRect(day);
    const CSize u = layout.unit;
    // The bar is 6 units wide at the left; a quarter of the row passes before the start.
    const CRect bar(r.left, r.top + r.Height() / 4, r.left + 6 * u.cx, r.bottom);
    EXPECT_TRUE(records.HasFill(bar, RGB(0, 0, 255)));
    EXPECT_TRUE(records.HasFill(CRect(r.left, r.top, r.left + 6 * u.cx, r.bottom), RGB(255, 255, 255)));
    // The frame is the whole piece; the zero-length call shows its start only.
    EXPECT_NE(std::find(records.rectangles.begin(), records.rectangles.end(), r), records.rectangles.end());
    EXPECT_EQ(Shown(L"Call")->GetPrintRect(day).Height(), layout.captionHeight);
    EXPECT_EQ(records.Find(L"16:00-16:00"), nullptr);
}

TEST_F(PlannerPrintFixture, DayPrintShowsTimesOfANightAppointmentOnlyForAStartOffItsRow)
{
    // Across midnight only the real start can leave a row's edge: the end counts as the end of the first day.
    struct XCase {
        LPCWSTR text;
        COleDateTime start;
        COleDateTime finish;
        bool times;
    };
    const XCase cases[] = {
        {L"Night", Date(2024, 1, 9, 23, 0), Date(2024, 1, 10, 1, 30), false},
        {L"Late", Date(2024, 1, 9, 23, 15), Date(2024, 1, 10, 3, 0), true},
    };
    for (const XCase& c : cases)
        Add(c.start, c.finish, c.text);
    DayProbe layout;
    const XPrintRecords records = Print(layout);
    for (const XCase& c : cases) {
        CLxAppointment* shown = Shown(c.text);
        ASSERT_NE(shown, nullptr) << CStringA(c.text).GetString();
        ASSERT_NE(records.Find(c.text), nullptr) << CStringA(c.text).GetString();
        const CString times = shown->GetStartText() + L"-" + shown->GetFinishText();
        EXPECT_EQ(records.Find(times) != nullptr, c.times) << CStringA(times).GetString();
    }
}

TEST_F(PlannerPrintFixture, TwoDayPrintFilesAnEndInTheFirstMinuteUnderTheDayItEnds)
{
    // Ends thirty seconds into the 10th: its one piece is printed on the 9th up to midnight and filed under the 10th.
    Add(Date(2024, 1, 9, 23, 0), Date(2024, 1, 10) + COleDateTimeSpan(0, 0, 0, 30), L"Late call");
    TwoDayProbe layout;
    const XPrintRecords records = Print(layout);
    ASSERT_EQ(layout.cells.GetSize(), 2);
    const CRect cell = layout.cells[0];
    const int h = layout.captionHeight;
    const CSize u = layout.unit;
    const int y0 = cell.top - u.cy;
    const CRect expected(cell.left, y0 + 23 * h, cell.right - 6 * u.cx, y0 + 24 * h);
    CLxAppointment* late = Shown(L"Late call");
    ASSERT_NE(late, nullptr);
    const CLxAppointmentDSMap& pieces = late->GetPrintPieces();
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(pieces.GetAt(0).start, Date(2024, 1, 10));
    EXPECT_EQ(pieces.GetAt(0).finish, Date(2024, 1, 10));
    EXPECT_EQ(late->GetPrintRect(Date(2024, 1, 10)), expected);
    EXPECT_TRUE(late->IsPrintVisible(Date(2024, 1, 10)));
    const XPrintText* text = records.Find(L"Late call");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(Inside(expected, text->origin));
}

TEST_F(PlannerPrintFixture, DayPrintOnATwelveHourClockLabelsNoonAndMidnight)
{
    CLxLocaleScope::SetUserLocale(kAmerican);
    DayProbe layout;
    const XPrintRecords records = Print(layout);
    const int h = layout.captionHeight;
    const int y0 = layout.cells[0].top - layout.unit.cy;
    struct XCase {
        int hour;
        LPCWSTR label;
    };
    const XCase cases[] = {{0, L"12 AM"}, {9, L" 9:00"}, {11, L"11:00"}, {12, L"12 PM"}, {13, L" 1:00"}};
    for (const XCase& c : cases) {
        const CRect row(layout.timeBarRect.left, y0 + c.hour * h, layout.cells[0].left, y0 + (c.hour + 1) * h);
        EXPECT_TRUE(std::any_of(records.texts.begin(), records.texts.end(), [&](const XPrintText& t) {
            return t.text == c.label && Inside(row, t.origin);
        })) << c.hour;
    }
    EXPECT_NE(records.Find(L"January 10 2024"), nullptr);
}

TEST_F(PlannerPrintFixture, CaptionFormatKeepsTheLastWhenNoneFits)
{
    DayProbe layout;
    Print(layout, CRect(0, 0, 60, 1100));
    EXPECT_EQ(layout.captionFormat, CString(L"d/M"));
    DayProbe wide;
    CMetafilePrinter other;
    CPrintInfo info;
    wide.OnBeginPrinting(&other.dc, &info, &planner);
    info.m_rectDraw = kPage;
    wide.OnPrint(&other.dc, &info);
    EXPECT_EQ(wide.captionFormat, CString(L"dddd d MMMM"));
}

TEST_F(PlannerPrintFixture, PageHeaderTakesTwoTripleLinesAndAGap)
{
    Probe<CLxPlannerPrintWeek> with;
    Print(with);
    LOGFONT lf = {};
    ::GetObjectW(reinterpret_cast<HFONT>(planner.SendMessage(WM_GETFONT)), sizeof(lf), &lf);
    EXPECT_EQ(with.headerRect.top, kPage.top);
    EXPECT_GT(with.headerRect.Height(), 2 * 2 * std::abs(lf.lfHeight));
    EXPECT_EQ(with.pageRect.top, with.headerRect.bottom + 6 * with.unit.cy + with.unit.cy);
    EXPECT_EQ(with.pageRect.bottom, with.footerRect.top - 6 * with.unit.cy - with.unit.cy);

    Probe<CLxPlannerPrintWeek> without;
    without.SetDrawPageHeader(FALSE);
    CMetafilePrinter other;
    CPrintInfo info;
    without.OnBeginPrinting(&other.dc, &info, &planner);
    info.m_rectDraw = kPage;
    without.OnPrint(&other.dc, &info);
    EXPECT_TRUE(without.headerRect.IsRectEmpty());
    EXPECT_EQ(without.pageRect.top, kPage.top + without.unit.cy);
}

TEST_F(PlannerPrintFixture, WeekPrintFillsSixBoxesAndPrintsOnlyWholeLines)
{
    Add(Date(2024, 1, 8, 9, 0), Date(2024, 1, 8, 10, 0), L"Monday meeting");
    for (int i = 0; i < 30; ++i) {
        CString text;
        text.Format(L"Busy %02d", i);
        Add(Date(2024, 1, 10, 8, i), Date(2024, 1, 10, 8, i + 10), text);
    }
    Add(Date(2024, 1, 13, 10, 0), Date(2024, 1, 13, 11, 0), L"Market");
    Add(Date(2024, 1, 14, 10, 0), Date(2024, 1, 14, 11, 0), L"Walk");
    Probe<CLxPlannerPrintWeek> layout;
    const XPrintRecords records = Print(layout);
    EXPECT_EQ(Text(layout.intervalStart), "2024-01-08");
    ASSERT_EQ(layout.cells.GetSize(), 7);
    const CRect page = layout.pageRect;
    // Monday to Wednesday down the left column, Thursday to Saturday over Sunday down the right.
    for (int d = 0; d < 7; ++d) {
        const CRect& cell = layout.cells[d];
        EXPECT_EQ(cell.left == page.left, d < 3) << d;
        EXPECT_EQ(cell.right == page.right, d >= 3) << d;
    }
    EXPECT_EQ(layout.cells[5].left, layout.cells[6].left);
    EXPECT_LT(layout.cells[5].bottom, layout.cells[6].top);
    struct XCase {
        LPCWSTR text;
        int day;
    };
    const XCase cases[] = {{L"Monday meeting", 0}, {L"Busy 00", 2}, {L"Market", 5}, {L"Walk", 6}};
    for (const XCase& c : cases) {
        const XPrintText* text = records.Find(c.text);
        ASSERT_NE(text, nullptr) << CStringA(c.text).GetString();
        EXPECT_TRUE(Inside(layout.cells[c.day], text->origin)) << CStringA(c.text).GetString();
    }
    // Wednesday's box holds fewer lines than it has appointments; each printed line lies wholly inside.
    int printed = 0;
    for (const XPrintText& t : records.texts) {
        if (t.text.Find(L"Busy ") == 0) {
            ++printed;
            EXPECT_TRUE(Inside(layout.cells[2], t.origin));
        }
    }
    EXPECT_GT(printed, 0);
    EXPECT_LT(printed, 30);
    // Day captions and the two-line header.
    EXPECT_NE(records.Find(L"Monday 8 January"), nullptr);
    const XPrintText* first = records.Find(L"8 January 2024 -");
    const XPrintText* second = records.Find(L"14 January 2024");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->origin.y, first->origin.y);
    SavePng("print_week");
}

TEST_F(PlannerPrintFixture, WeekPrintPutsTheSharedWeekendBoxByTheFirstWeekday)
{
    struct XCase {
        int firstDay; // 0 Sunday ... 6 Saturday
        const char* start;
        int weekendBox; // cell index of Saturday
    };
    const XCase cases[] = {{1, "2024-01-08", 5}, {0, "2024-01-08", 5}, {6, "2024-01-06", 0}, {3, "2024-01-10", 3}};
    for (const XCase& c : cases) {
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(c.firstDay);
        Probe<CLxPlannerPrintWeek> layout;
        CMetafilePrinter other;
        CPrintInfo info;
        layout.OnBeginPrinting(&other.dc, &info, &planner);
        info.m_rectDraw = kPage;
        layout.OnPrint(&other.dc, &info);
        EXPECT_EQ(Text(layout.intervalStart), c.start) << c.firstDay;
        ASSERT_EQ(layout.cells.GetSize(), 7) << c.firstDay;
        const CRect& saturday = layout.cells[c.weekendBox];
        const CRect& sunday = layout.cells[c.weekendBox + 1];
        EXPECT_EQ(saturday.left, sunday.left) << c.firstDay;
        EXPECT_EQ(sunday.top, saturday.bottom + layout.unit.cy) << c.firstDay;
    }
}

TEST_F(PlannerPrintFixture, DualPrintPutsTheDayLeftAndItsWeekRightUnderOneFooter)
{
    Add(Date(2024, 1, 10, 9, 0), Date(2024, 1, 10, 10, 0), L"Standup");
    Add(Date(2024, 1, 12, 9, 0), Date(2024, 1, 12, 10, 0), L"Friday review");
    CLxPlannerPrintDual layout;
    const XPrintRecords records = Print(layout);
    const int middle = kPage.Width() / 2;
    const XPrintText* day = records.Find(L"10 January 2024");
    const XPrintText* week = records.Find(L"8 January 2024 -");
    ASSERT_NE(day, nullptr);
    ASSERT_NE(week, nullptr);
    EXPECT_LT(day->origin.x, middle);
    EXPECT_GT(week->origin.x, middle);
    // The day's appointment shows in both halves, the Friday one only in the week.
    int left = 0;
    int right = 0;
    for (const XPrintText& t : records.texts) {
        if (t.text == L"Standup")
            (t.origin.x < middle ? left : right)++;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    const XPrintText* friday = records.Find(L"Friday review");
    ASSERT_NE(friday, nullptr);
    EXPECT_GT(friday->origin.x, middle);
    EXPECT_EQ(records.Count(L"1"), 1);
    SavePng("print_dual");
}

TEST_F(PlannerPrintFixture, MonthPrintShowsFiveWeeksWithMonthNamesAndGreyNeighbours)
{
    CLxAppointment* conference = Add(Date(2024, 1, 3), Date(2024, 1, 5), L"Conference", TRUE);
    Add(Date(2024, 1, 4, 9, 0), Date(2024, 1, 4, 10, 0), L"Call");
    Add(Date(2024, 1, 17, 12, 0), Date(2024, 1, 17, 13, 0), L"Lunch");
    Add(Date(2024, 2, 1, 8, 0), Date(2024, 2, 1, 9, 0), L"February plan");
    Probe<CLxPlannerPrintMonth> layout;
    layout.drawFlags = kPlannerPrintWeekCaptions;
    // The day view does not compress the weekend; the month view's option is set here.
    const XPrintRecords records = Print(layout, kPage, [&] { layout.SetCompressWeekend(TRUE); });
    EXPECT_EQ(Text(layout.intervalStart), "2024-01-01");
    EXPECT_EQ(Text(layout.intervalEnd), "2024-02-04 23:59");
    ASSERT_EQ(layout.cells.GetSize(), 35);
    EXPECT_NE(records.Find(L"January 2024"), nullptr);
    // Compressed weekend: Saturday over Sunday in the sixth column, named together in the weekday row.
    EXPECT_EQ(layout.cells[5].left, layout.cells[6].left);
    EXPECT_NE(records.Find(L"Sat/Sun"), nullptr);
    EXPECT_EQ(layout.captionFormat, CString(L"dddd"));
    // The page's first cell and each month's first day name the month; 1 January the year too.
    EXPECT_NE(records.Find(L"1 January 2024"), nullptr);
    EXPECT_NE(records.Find(L"1 February"), nullptr);
    EXPECT_NE(records.Find(L"2"), nullptr);
    // Days of another month have the dark caption.
    const CRect& feb = layout.cells[31];
    const int captionBottom = feb.top + layout.captionHeight + layout.unit.cy;
    EXPECT_TRUE(records.HasFill(CRect(feb.left, feb.top, feb.right, captionBottom), RGB(192, 192, 192)));
    const CRect& jan = layout.cells[16];
    EXPECT_TRUE(records.HasFill(CRect(jan.left, jan.top, jan.right, jan.top + layout.captionHeight + layout.unit.cy),
                                RGB(228, 228, 228)));
    struct XCase {
        LPCWSTR text;
        int day;
    };
    const XCase cases[] = {{L"Call", 3}, {L"Lunch", 16}, {L"February plan", 31}};
    for (const XCase& c : cases) {
        const XPrintText* text = records.Find(c.text);
        ASSERT_NE(text, nullptr) << CStringA(c.text).GetString();
        EXPECT_TRUE(Inside(layout.cells[c.day], text->origin)) << CStringA(c.text).GetString();
    }
    // The conference bar keeps one line over its three days.
    EXPECT_EQ(conference->GetPrintPieces().GetCount(), 1);
    EXPECT_EQ(conference->GetPrintRect(Date(2024, 1, 3)).top, conference->GetPrintRect(Date(2024, 1, 5)).top);
    // The week captions run upwards in the left column.
    const XPrintText* week = records.Find(L"1 - 7 Jan");
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->escapement, 900);
    EXPECT_LT(week->origin.x, layout.pageRect.left);
    SavePng("print_month");
}

// A week caption longer than its box is cut at the box: it never runs into the weekday row or the week above.
TEST_F(PlannerPrintFixture, MonthPrintCutsAWeekCaptionLongerThanItsBox)
{
    Probe<CLxPlannerPrintMonth> layout;
    layout.drawFlags = kPlannerPrintWeekCaptions;
    const CRect page(0, 0, 800, 330);
    Print(layout, page);
    ASSERT_GE(layout.cells.GetSize(), 14);
    TestSurface surface(page.Width(), page.Height());
    printer.Play(surface);
    const int h = layout.captionHeight;
    const CRect column(layout.pageRect.left - h - layout.unit.cy, layout.pageRect.top, layout.pageRect.left,
                       layout.pageRect.bottom);
    // The first week's box and the second's, as the layout places them.
    const CRect first(column.left, layout.cells[0].top + h + layout.unit.cy, column.right, layout.cells[0].bottom);
    const CRect second(column.left, layout.cells[7].top + h + layout.unit.cy, column.right, layout.cells[7].bottom);
    ASSERT_GT(first.Height(), 4);
    // Nothing but the page is drawn in the column above the first box or between the boxes.
    EXPECT_EQ(
        surface.CountOtherThan(CRect(column.left + 1, column.top, column.right - 1, first.top - 1), RGB(255, 255, 255)),
        0);
    EXPECT_EQ(surface.CountOtherThan(CRect(column.left + 1, first.bottom + 1, column.right - 1, second.top - 1),
                                     RGB(255, 255, 255)),
              0);
    SavePng("print_month_short");
}

TEST_F(PlannerPrintFixture, MonthPrintWithoutCompressedWeekendHasSevenColumns)
{
    Probe<CLxPlannerPrintMonth> layout;
    const XPrintRecords records = Print(layout);
    EXPECT_FALSE(layout.IsCompressWeekend());
    ASSERT_EQ(layout.cells.GetSize(), 35);
    for (int d = 1; d < 7; ++d)
        EXPECT_EQ(layout.cells[d].left, layout.cells[d - 1].right + layout.unit.cx) << d;
    EXPECT_EQ(layout.cells[6].right, layout.pageRect.right);
    EXPECT_NE(records.Find(L"Sunday"), nullptr);
    EXPECT_EQ(records.Find(L"Sat/Sun"), nullptr);
    // No week caption column without its flag.
    EXPECT_EQ(layout.cells[0].left, kPage.left + layout.unit.cx);
}

TEST_F(PlannerPrintFixture, ControlPicksTheLayoutByViewTypeAndDropsItAtTheEnd)
{
    struct XCase {
        int type;
        int days; // shown days of a day-type view
        CRuntimeClass* expected;
    };
    const XCase cases[] = {
        {PlannerViewType::Day, 1, RUNTIME_CLASS(CLxPlannerPrintDay)},
        {PlannerViewType::Day, 3, RUNTIME_CLASS(CLxPlannerPrintDual)},
        {PlannerViewType::WorkWeek, 5, RUNTIME_CLASS(CLxPlannerPrintWeek)},
        {PlannerViewType::Week, 7, RUNTIME_CLASS(CLxPlannerPrintWeek)},
        {PlannerViewType::Month, 35, RUNTIME_CLASS(CLxPlannerPrintMonth)},
    };
    for (const XCase& c : cases) {
        planner.SetType(c.type, FALSE);
        if (c.type == PlannerViewType::Day)
            planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 10 + c.days - 1), FALSE);
        CPrintInfo info;
        planner.CreatePrinter(&info, nullptr);
        ASSERT_NE(planner.GetPrinter(), nullptr) << c.type;
        EXPECT_EQ(planner.GetPrinter()->GetRuntimeClass(), c.expected) << c.type << " " << c.days;
        EXPECT_EQ(info.GetMinPage(), 1u);
        EXPECT_EQ(info.GetMaxPage(), 1u);
        EXPECT_EQ(info.m_pd.Flags & (PD_NOSELECTION | PD_NOPAGENUMS), DWORD(PD_NOSELECTION | PD_NOPAGENUMS));
        planner.OnEndPrinting(nullptr, &info);
        EXPECT_EQ(planner.GetPrinter(), nullptr);
    }
    // A class of the caller's wins over the view type; one of another family counts as none.
    CPrintInfo info;
    planner.SetType(PlannerViewType::Week, FALSE);
    planner.CreatePrinter(&info, RUNTIME_CLASS(CLxPlannerPrintMonth));
    EXPECT_EQ(planner.GetPrinter()->GetRuntimeClass(), RUNTIME_CLASS(CLxPlannerPrintMonth));
    planner.CreatePrinter(&info, RUNTIME_CLASS(CLxAppointment));
    EXPECT_EQ(planner.GetPrinter()->GetRuntimeClass(), RUNTIME_CLASS(CLxPlannerPrintWeek));
    planner.OnEndPrinting(nullptr, &info);
}
