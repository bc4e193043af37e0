// COleDateTime and COleDateTimeSpan: parts, conversions, arithmetic, parsing, formatting and the archive form.
#include "framework/Pch.h"
#include <gtest/gtest.h>
#include <vector>

TEST(OleDateTime, SplitsDatesIntoParts)
{
    struct Case {
        DATE dt;
        // Days of the week run from 1 for Sunday to 7 for Saturday, so 30 December 1899, a
        // Saturday, gives 7.
        int y, mo, d, h, mi, s, dayOfWeek, dayOfYear;
    };
    // The whole part counts days from 30 December 1899 and the size of the fraction is the time of
    // day, even for negative values: -1.25 is 29 December at 06:00, not 28 December at 18:00.
    const Case cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 7, 364},
        {2.0, 1900, 1, 1, 0, 0, 0, 2, 1},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6, 363},
        {43831.5, 2020, 1, 1, 12, 0, 0, 4, 1},
        {43890.99999999, 2020, 3, 1, 0, 0, 0, 1, 61}, // rounds to the next second: the next day
        {2958465.0, 9999, 12, 31, 0, 0, 0, 6, 365},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.dt);
        EXPECT_EQ(c.y, t.GetYear()) << c.dt;
        EXPECT_EQ(c.mo, t.GetMonth()) << c.dt;
        EXPECT_EQ(c.d, t.GetDay()) << c.dt;
        EXPECT_EQ(c.h, t.GetHour()) << c.dt;
        EXPECT_EQ(c.mi, t.GetMinute()) << c.dt;
        EXPECT_EQ(c.s, t.GetSecond()) << c.dt;
        EXPECT_EQ(c.dayOfWeek, t.GetDayOfWeek()) << c.dt;
        EXPECT_EQ(c.dayOfYear, t.GetDayOfYear()) << c.dt;
    }
}

TEST(OleDateTime, BuildsFromPartsAndRejectsImpossibleOnes)
{
    COleDateTime t(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(COleDateTime::valid, t.GetStatus());
    // The day number is 45351 and the fraction is 86399 of 86400 seconds.
    EXPECT_NEAR(45351.99998843, t.m_dt, 1e-8);
    // The rows break one rule each: 29 February outside a leap year, month 13, a year below 100
    // and hour 24.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {99, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}};
    for (const auto& b : bad) {
        COleDateTime x(b[0], b[1], b[2], b[3], b[4], b[5]);
        EXPECT_EQ(COleDateTime::invalid, x.GetStatus()) << b[0] << "-" << b[1] << "-" << b[2];
        // The parts of an invalid date read as -1.
        EXPECT_EQ(-1, x.GetYear());
    }
    COleDateTime before(1899, 12, 29, 6, 0, 0);
    EXPECT_DOUBLE_EQ(-1.25, before.m_dt);
    COleDateTime timeOnly;
    // SetTime leaves the date part at zero, so 18 of 24 hours gives 0.75.
    timeOnly.SetTime(18, 0, 0);
    EXPECT_DOUBLE_EQ(0.75, timeOnly.m_dt);
}

TEST(OleDateTime, FileTimeBecomesLocalTime)
{
    SYSTEMTIME utc = {2021, 7, 0, 4, 13, 14, 15, 0};
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    FILETIME localFt{};
    SYSTEMTIME local{};
    // The expected value goes through the Windows conversion too, so the test holds in any time
    // zone.
    FileTimeToLocalFileTime(&ft, &localFt);
    FileTimeToSystemTime(&localFt, &local);
    COleDateTime t(ft);
    EXPECT_EQ(COleDateTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond), t);

    SYSTEMTIME back{};
    EXPECT_TRUE(t.GetAsSystemTime(back));
    EXPECT_EQ(local.wYear, back.wYear);
    // SYSTEMTIME counts weekdays from 0 for Sunday, while GetDayOfWeek counts from 1.
    EXPECT_EQ(local.wDayOfWeek, back.wDayOfWeek);
}

TEST(OleDateTime, TimeTIsUtcShownAsLocal)
{
    // 2 January 1970, 00:00 UTC, in the machine's zone.
    const SYSTEMTIME utc = {1970, 1, 5, 2, 0, 0, 0, 0};
    FILETIME ft{}, localFt{};
    SYSTEMTIME local{};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    FileTimeToLocalFileTime(&ft, &localFt);
    FileTimeToSystemTime(&localFt, &local);
    // 86400 seconds is one day after the start of 1970. The cast picks the constructor for times
    // in seconds instead of the one for day numbers.
    COleDateTime t(__time64_t(86400));
    EXPECT_EQ(COleDateTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond), t);
}

TEST(OleDateTime, AddsSpansAndComparesOnlyValidDates)
{
    COleDateTime a(2020, 12, 31, 22, 0, 0);
    COleDateTime b = a + COleDateTimeSpan(0, 3, 0, 0);
    EXPECT_EQ(COleDateTime(2021, 1, 1, 1, 0, 0), b);
    COleDateTimeSpan span = b - a;
    // GetHours gives the hours part of the span, while GetTotalHours gives the whole span in hours
    // as a double and needs a tolerance.
    EXPECT_EQ(3, span.GetHours());
    EXPECT_NEAR(3.0, span.GetTotalHours(), 1e-9);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b >= a);
    COleDateTime before(1899, 12, 29, 18, 0, 0);
    COleDateTime after(1899, 12, 30, 6, 0, 0);
    EXPECT_TRUE(before < after);
    // The stored values are -1.75 and 0.25, which differ by 2 although the times are half a day
    // apart. Subtraction must first turn them into linear time, -0.25 and 0.25.
    EXPECT_NEAR(0.5, (after - before).GetTotalDays(), 1e-9);
    // Linear time again: -0.25 less one day is -1.25, which is stored as -2.75.
    EXPECT_EQ(COleDateTime(1899, 12, 28, 18, 0, 0), before - COleDateTimeSpan(1.0));

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // A comparison with an invalid date is false in both directions, so a false "less than" does
    // not imply "greater or equal".
    EXPECT_FALSE(invalid < a);
    EXPECT_FALSE(invalid > a);
    EXPECT_FALSE(a < invalid);
    // Arithmetic passes the invalid status on to its result.
    EXPECT_EQ(COleDateTime::invalid, (invalid + COleDateTimeSpan(1.0)).GetStatus());
}

TEST(OleDateTime, FormatsThroughTheCRuntime)
{
    COleDateTime t(2019, 3, 7, 8, 9, 10);
    EXPECT_STREQ(L"2019-03-07 08:09:10", t.Format(L"%Y-%m-%d %H:%M:%S"));
    // 7 March is day 31 + 28 + 7 = 66 of a common year, padded to three digits.
    EXPECT_STREQ(L"066", t.Format(L"%j"));
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_STREQ(L"", null.Format(L"%Y"));
    // For a span, %D stands for the number of days and not for a date as in strftime.
    EXPECT_STREQ(L"03:04:05 days 2", COleDateTimeSpan(2, 3, 4, 5).Format(L"%H:%M:%S days %D"));
}

TEST(OleDateTime, ParsesAndFormatsThroughVariantConversions)
{
    COleDateTime t;
    // The invariant language keeps the machine's regional settings out of the parsing.
    EXPECT_TRUE(t.ParseDateTime(L"2018-05-06 07:08:09", 0, LANG_INVARIANT));
    // The parser and the component constructor may round the last bit differently (x87 against SSE).
    EXPECT_NEAR((DATE)COleDateTime(2018, 5, 6, 7, 8, 9), (DATE)t, 1e-9);
    EXPECT_EQ(9, t.GetSecond());
    EXPECT_FALSE(t.ParseDateTime(L"not a date"));
    // A failed parse also marks the object invalid, replacing the date it held before.
    EXPECT_EQ(COleDateTime::invalid, t.GetStatus());

    COleDateTime day(2018, 5, 6, 0, 0, 0);
    CString text = day.Format(VAR_DATEVALUEONLY, LANG_INVARIANT);
    COleDateTime back;
    EXPECT_TRUE(back.ParseDateTime(text, VAR_DATEVALUEONLY, LANG_INVARIANT)) << static_cast<LPCWSTR>(text);
    EXPECT_EQ(day, back);
}

TEST(OleDateTime, ArchivesStatusThenDouble)
{
    COleDateTime t(1.5);
    CMemFile file;
    {
        // The scope destroys the archive, which flushes its buffer before the length is checked.
        CArchive ar(&file, CArchive::store);
        ar << t;
    }
    ASSERT_EQ(12u, file.GetLength());
    std::vector<BYTE> bytes(12);
    file.SeekToBegin();
    file.Read(bytes.data(), 12);
    // Four bytes of status, 0 for valid, come before the eight bytes of the double. 1.5 is
    // 0x3FF8000000000000, so in little-endian order only the last two bytes are non-zero.
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), bytes);
    file.SeekToBegin();
    COleDateTime back;
    // Starting from the null status shows that loading restores the status as well as the value.
    back.SetStatus(COleDateTime::null);
    CArchive ar(&file, CArchive::load);
    ar >> back;
    EXPECT_EQ(t, back);
}
