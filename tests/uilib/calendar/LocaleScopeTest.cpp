// The locale scope: month and weekday names and the first day of the week under two user locales, and the
// run-time locale put back after every call, also when formatting fails or an exception leaves the block.
#include "CalendarTestSupport.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/LocaleScope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

namespace {

// Checks the locale scope through what it changes: date text formatted inside it, the names and
// first weekday a calendar takes, and the run-time locale left behind. Two settings are in play.
// SetUserLocale chooses the locale that the scope and calendar go by, while the scope switches the
// C run-time's locale and its destructor puts the old one back. The fixture sets the run-time to
// "C" before each test, so "C" afterwards is the proof of restoration.
constexpr LCID kEnglishUs = 0x0409;
constexpr LCID kGerman = 0x0407;

// Chooses the user locale the date controls read for one test, and the "C" run-time locale around it.
class LocaleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUserLocale hands back the former choice, which TearDown needs so that later tests are
        // not left with German or a refused locale.
        m_previous = CLxLocaleScope::SetUserLocale(LOCALE_USER_DEFAULT);
        ::_wsetlocale(LC_ALL, L"C");
    }
    void TearDown() override
    {
        CLxLocaleScope::SetUserLocale(m_previous);
        ::_wsetlocale(LC_ALL, L"C");
    }
    // A null name asks for the current locale without changing it. Returning a wstring copies the
    // text out of the run-time's own buffer, which a later call may reuse.
    static std::wstring RuntimeLocale() { return ::_wsetlocale(LC_ALL, nullptr); }

private:
    LCID m_previous = LOCALE_USER_DEFAULT;
};

struct LocaleCase {
    LCID locale;
    const wchar_t* january;
    const wchar_t* march;
    // 0 is Sunday and 1 is Monday. It shifts the columns: index 2 is Tuesday when the week starts
    // on Sunday, and Wednesday ("Mi") when it starts on Monday.
    int firstDayOfWeek;
    const wchar_t* firstColumn;
    const wchar_t* thirdColumn;
};

const LocaleCase kLocales[] = {
    {kEnglishUs, L"January", L"March", 0, L"Su", L"Tu"},
    {kGerman, L"Januar", L"M\u00e4rz", 1, L"Mo", L"Mi"},
};

TEST_F(LocaleFixture, MonthNames_FollowTheUserLocaleInsideTheScope)
{
    for (const LocaleCase& c : kLocales) {
        CLxLocaleScope::SetUserLocale(c.locale);
        // Made after the locale is chosen and destroyed at the end of each round, so the German
        // scope is not nested in the English one.
        CLxLocaleScope scope(FALSE);
        EXPECT_STREQ(c.january, COleDateTime(2024, 1, 15, 0, 0, 0).Format(L"%B").GetString()) << c.locale;
        EXPECT_STREQ(c.march, COleDateTime(2024, 3, 15, 0, 0, 0).Format(L"%B").GetString()) << c.locale;
    }
}

TEST_F(LocaleFixture, Calendar_TakesFirstDayAndWeekdayNamesFromTheLocale)
{
    CalendarHostFrame frame;
    ASSERT_TRUE(frame.CreateShown(240, 200));
    for (const LocaleCase& c : kLocales) {
        CLxLocaleScope::SetUserLocale(c.locale);
        // A new calendar for each locale, since the first weekday is already expected right after
        // construction, before any window exists.
        CLxCalendar calendar;
        EXPECT_EQ(c.firstDayOfWeek, calendar.firstDayOfWeek) << c.locale;
        calendar.SetDate(Day(2024, 3, 10));
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 220, 180), &frame, 1));
        EXPECT_STREQ(c.firstColumn, calendar.weekdayNames[0].GetString()) << c.locale;
        EXPECT_STREQ(c.thirdColumn, calendar.weekdayNames[2].GetString()) << c.locale;
        EXPECT_EQ(L"C", RuntimeLocale()) << c.locale;
        calendar.DestroyWindow();
    }
}

TEST_F(LocaleFixture, KeepRuntimeLocale_LeavesTheRuntimeLocaleAlone)
{
    CLxLocaleScope::SetUserLocale(kGerman);
    // With TRUE the run-time stays in "C", so %B gives the English "January" even though the user
    // locale is German.
    CLxLocaleScope scope(TRUE);
    EXPECT_EQ(L"C", RuntimeLocale());
    EXPECT_STREQ(L"January", COleDateTime(2024, 1, 15, 0, 0, 0).Format(L"%B").GetString());
}

TEST_F(LocaleFixture, RuntimeLocale_RestoredAfterEveryKindOfCall)
{
    struct Case {
        const char* name;
        LCID locale;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*body)();
    };
    const Case cases[] = {
        {"formatting", kGerman, [] { COleDateTime(2024, 1, 15, 0, 0, 0).Format(L"%B"); }},
        {"formatting an invalid date", kGerman,
         [] {
             COleDateTime invalid;
             // A date marked invalid has no month to format, so the text must differ from
             // "Januar"; the restoration is checked in the loop as for the other cases.
             invalid.SetStatus(COleDateTime::invalid);
             EXPECT_STRNE(L"Januar", invalid.Format(L"%B").GetString());
         }},
        {"a locale the run-time refuses", 0x7FFF, [] { COleDateTime(2024, 1, 15, 0, 0, 0).Format(L"%B"); }},
        {"nested scopes", kGerman,
         [] {
             // The inner scope ends first and goes back to the outer scope's locale; "C" returns
             // when the outer one ends.
             CLxLocaleScope inner(FALSE);
             COleDateTime(2024, 1, 15, 0, 0, 0).Format(L"%b");
         }},
    };
    for (const Case& c : cases) {
        CLxLocaleScope::SetUserLocale(c.locale);
        {
            // The inner block ends the scope before the check; without it the destructor would not
            // yet have run.
            CLxLocaleScope scope(FALSE);
            c.body();
        }
        EXPECT_EQ(L"C", RuntimeLocale()) << c.name;
    }
}

TEST_F(LocaleFixture, RuntimeLocale_RestoredWhenAnExceptionLeavesTheScope)
{
    CLxLocaleScope::SetUserLocale(kGerman);
    try {
        CLxLocaleScope scope(FALSE);
        // Unwinding destroys the scope before the handler is entered, so the empty handler is
        // enough and the check can follow it.
        throw std::runtime_error("formatting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(L"C", RuntimeLocale());
}

TEST_F(LocaleFixture, RuntimeLocaleName_IsLanguageAndCountryInEnglish)
{
    CLxLocaleScope::SetUserLocale(kGerman);
    EXPECT_STREQ(L"German_Germany", CLxLocaleScope::GetRuntimeLocaleName().GetString());
}

} // namespace
