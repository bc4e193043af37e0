// The planner's date functions: time-scale steps, week starts, rounding and the day tests.
#include "PlannerTestSupport.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/views/PlannerDates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace plannertest;

TEST(PlannerDates, TimeScaleSteps)
{
    // The first number is an index, not a number of minutes: 0 to 10 pick the steps, each of which
    // divides the hour evenly. An index outside that range, on either side, gives 60 minutes; the
    // row with 60 is such a case too.
    const int cases[][2] = {{0, 60}, {1, 30}, {2, 20}, {3, 15}, {4, 10},  {5, 6},   {6, 5},
                            {7, 4},  {8, 3},  {9, 2},  {10, 1}, {11, 60}, {-1, 60}, {60, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(GetTimeScaleStepMinutes(c[0]), c[1]) << "scale " << c[0];
}

TEST(PlannerDates, RoundToIntRoundsHalvesUpward)
{
    const struct {
        double x;
        int expected;
    } cases[] = {{2.5, 3}, {-2.5, -2}, {-2.7, -3}, {0.5, 1}, {-0.5, 0}, {-1.5, -1}, {1.49, 1}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(PlannerDates, WeekStart)
{
    // Wednesday 7 March 2029.
    EXPECT_EQ(Text(GetWeekStart(Date(2029, 3, 7), 2)), "2029-03-05");
    // The second argument is the first day of the week, 1 for Sunday and 2 for Monday. The same
    // Wednesday goes back three days here and two days above.
    EXPECT_EQ(Text(GetWeekStart(Date(2029, 3, 7), 1)), "2029-03-04");
    // A date that is itself the first day of the week stays where it is.
    EXPECT_EQ(Text(GetWeekStart(Date(2029, 3, 5), 2)), "2029-03-05");
    // A Sunday is the last day of a week that starts on Monday, so it goes back six days, here
    // over the end of the month.
    EXPECT_EQ(Text(GetWeekStart(Date(2029, 3, 4), 2)), "2029-02-26");
}

TEST(PlannerDates, AppointmentOnDate)
{
    struct Case {
        COleDateTime start, finish;
        BOOL allDay;
        COleDateTime day;
        BOOL expected;
    };
    // The finish day counts for an all-day appointment but not for a timed one that ends at
    // midnight: 3 to 5 May covers the 5th only when all-day. An appointment of no length still
    // belongs to its start day, even at midnight, where start and finish are equal.
    const Case cases[] = {
        {Date(2024, 5, 3), Date(2024, 5, 5), TRUE, Date(2024, 5, 5), TRUE},
        {Date(2024, 5, 3), Date(2024, 5, 5), TRUE, Date(2024, 5, 6), FALSE},
        {Date(2024, 5, 3), Date(2024, 5, 5), FALSE, Date(2024, 5, 4), TRUE},
        {Date(2024, 5, 3), Date(2024, 5, 5), FALSE, Date(2024, 5, 5), FALSE},
        {Date(2024, 5, 3, 9), Date(2024, 5, 3, 9), FALSE, Date(2024, 5, 3), TRUE},
        {Date(2024, 5, 3), Date(2024, 5, 3), FALSE, Date(2024, 5, 3), TRUE},
        {Date(2024, 5, 3, 22), Date(2024, 5, 4), FALSE, Date(2024, 5, 4), FALSE},
        {Date(2024, 5, 3, 23), Date(2024, 5, 4, 1), FALSE, Date(2024, 5, 4), TRUE},
        {Date(2024, 5, 3, 23), Date(2024, 5, 4, 1), FALSE, Date(2024, 5, 2), FALSE},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLxAppointment> a(NewAppointment(c.start, c.finish));
        a->SetAllDay(c.allDay);
        EXPECT_EQ(IsAppointmentOnDate(*a, c.day), c.expected)
            << Text(c.start) << " - " << Text(c.finish) << " all-day " << c.allDay << " on " << Text(c.day);
    }
}

TEST(PlannerDates, SameDay)
{
    // One minute apart but on two dates, while the next pair is almost a whole day apart on one
    // date: the date decides, not the distance.
    EXPECT_FALSE(IsSameDay(Date(2023, 12, 31, 23, 59), Date(2024, 1, 1)));
    EXPECT_TRUE(IsSameDay(Date(2024, 2, 29, 0, 1), Date(2024, 2, 29, 23, 59)));
}

TEST(PlannerDates, TimeTextsFollowTheLocalesClock)
{
    struct Case {
        LANGID language;
        int hour;
        int minute;
        const wchar_t* text;
    } cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 14, 5, L"2:05PM"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 9, 30, L"9:30AM"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), 9, 30, L"09:30"},
    };
    for (const Case& c : cases) {
        // The locale set here outlives the call, so the previous one is put back as soon as the
        // text is made, before anything is compared.
        const LCID saved = CLxLocaleScope::SetUserLocale(MAKELCID(c.language, SORT_DEFAULT));
        const CString text =
            FormatPlannerDateTime(COleDateTime(2024, 3, 5, c.hour, c.minute, 0), TIME_NOSECONDS, FALSE);
        CLxLocaleScope::SetUserLocale(saved);
        EXPECT_EQ(std::wstring(text), c.text) << c.language << " " << c.hour << ":" << c.minute;
    }
}

// The system's own time format may be long: its whole text comes back.
TEST(PlannerDates, TheSystemsOwnLongTimeFormatIsNotCutShort)
{
    // The test changes the user's real Windows setting, which would outlast the program. The
    // destructor restores it on the early returns of a failed assertion or a skip as well.
    struct FormatRestorer {
        FormatRestorer() { ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, saved, 100); }
        ~FormatRestorer() { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, saved); }
        wchar_t saved[100] = {};
    } restorer;
    // Text in single quotes is copied as it stands; only HH and mm are replaced, giving 09 and 30.
    const wchar_t* format = L"HH':'mm' by the long clock in the hall of the old town house, rung by hand'";
    const wchar_t* expected = L"09:30 by the long clock in the hall of the old town house, rung by hand";
    // Guards the test itself: a shorter text, say after an edit of the wording, would no longer
    // show that long results come back whole.
    ASSERT_GT(wcslen(expected), 64u);
    const LCID saved = CLxLocaleScope::SetUserLocale(LOCALE_USER_DEFAULT);
    if (!::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format)) {
        // GTEST_SKIP leaves the function at once, so the locale has to be put back first; the
        // restorer only looks after the time format.
        CLxLocaleScope::SetUserLocale(saved);
        GTEST_SKIP() << "the user's time format cannot be set here";
    }
    const CString text = FormatPlannerDateTime(COleDateTime(2024, 3, 5, 9, 30, 0), TIME_NOSECONDS, TRUE);
    CLxLocaleScope::SetUserLocale(saved);
    EXPECT_EQ(std::wstring(text), expected);
}
