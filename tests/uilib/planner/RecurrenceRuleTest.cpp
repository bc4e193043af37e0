// Recurrence rules as tables: a rule and its start give the dates of its occurrences, with start corrections,
// month ends, 29 February, weekdays of a month's last week and the two ends of a series.
#include "PlannerTestSupport.h"

#include "uilib/planner/appointments/AppointmentProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace plannertest;

namespace {

// Builds recurrence rules and compares the dates they give with expected text, where "zero" stands
// for the end of a series. Small builders allocate a rule, fill in its pattern and pass it to
// Ready, which adds start and limits and corrects the start; the calling test then owns the rule.
// One group of tests walks a series from its first occurrence, another asks for the first
// occurrence on or after a date. The closing sweeps run that query against the base class's own
// version over long ranges of dates. Other tests cover copying, properties, registration and
// archiving.
struct RuleCase {
    const char* name;
    std::function<CLxRecurrenceBaseRule*()> make;
    int walk;
    std::vector<std::string> expected;
};

// Where a series starts and how it ends; Ready gives a rule these and corrects its start.
struct Span {
    // The cases fill this by position, so the order of the fields matters: {Date(2024, 1, 1), 1,
    // 4} is a series limited to 4 occurrences, and {start, 2, 10, end} one that runs until a date,
    // its count of 10 playing no part.
    COleDateTime start;
    int limit = RecurrenceLimitNone;
    int count = 10;
    COleDateTime until;
};

// CorrectStart has to come last, and the builders have to set the pattern before calling here,
// because the correction depends on both: a weekdays rule given Saturday 2024-01-06 starts on
// Monday 2024-01-08. The same pointer comes back, so ownership stays with the caller.
CLxRecurrenceBaseRule* Ready(CLxRecurrenceBaseRule* rule, const Span& span)
{
    rule->SetStartDate(span.start);
    rule->SetLimitType(span.limit);
    rule->SetLimitCount(span.count);
    rule->SetLimitDate(span.until);
    rule->CorrectStart();
    return rule;
}

// Kind 0 steps by interval days, kind 1 goes from weekday to weekday and passes over Saturday and
// Sunday. An interval of 0 under kind 0 leaves just the start, after which the series ends.
CLxRecurrenceBaseRule* Daily(int kind, int interval, const Span& span)
{
    auto* rule = new CLxRecurrenceRuleDaily;
    rule->SetKind(kind);
    rule->SetInterval(interval);
    return Ready(rule, span);
}

// days is a mask of WeekDay flags and interval counts weeks. Every chosen day of a week is used
// before weeks are skipped. A start off the chosen days moves to the first of them in the next
// week: Monday and Thursday from Tuesday 2024-01-02 begin on Monday the 8th, not on Thursday the
// 4th.
CLxRecurrenceBaseRule* Weekly(DWORD days, int interval, const Span& span)
{
    auto* rule = new CLxRecurrenceRuleWeekly;
    rule->SetDays(days);
    rule->SetInterval(interval);
    return Ready(rule, span);
}

// A day beyond the month's end falls on its last day without changing the rule: day 31 gives
// 2023-02-28 and then 2023-03-31 again. A start later than the day moves on a month, so day 15
// from 2024-01-20 begins on 2024-02-15.
CLxRecurrenceBaseRule* MonthlyDay(int day, int interval, const Span& span)
{
    auto* rule = new CLxRecurrenceRuleMonthly;
    rule->day = day;
    rule->dayInterval = interval;
    return Ready(rule, span);
}

// Form 1 makes the rule go by week number and kind of day instead of a fixed day number. The month
// interval is left as the constructor sets it, and the cases expect an occurrence in each month.
CLxRecurrenceBaseRule* MonthlyKind(int week, int kind, const Span& span)
{
    auto* rule = new CLxRecurrenceRuleMonthly;
    rule->form = 1;
    rule->weekNumber = week;
    rule->dayKind = kind;
    return Ready(rule, span);
}

// 29 February falls on the 28th in common years and returns to the 29th in 2028. A start past the
// date waits for the next year: 1 March from 2024-04-02 begins on 2025-03-01.
CLxRecurrenceBaseRule* YearlyDay(int month, int day, const Span& span)
{
    auto* rule = new CLxRecurrenceRuleYearly;
    rule->dayMonth = month;
    rule->day = day;
    return Ready(rule, span);
}

// A daily rule of a program's own that skips Sundays.
class CNoSundayRule : public CLxRecurrenceRuleDaily {
    // The matching IMPLEMENT_SERIAL stands further down, outside the unnamed namespace.
    DECLARE_SERIAL(CNoSundayRule)
public:
    // Every step is the daily rule's own, repeated while it lands on a Sunday. With steps of one
    // day, Saturday 2024-03-09 leads to Sunday the 10th and then to Monday the 11th.
    COleDateTime GetNextOccurrence(const COleDateTime& prev) const override
    {
        // The call names the base class because a plain virtual call would come back into this
        // override without end.
        COleDateTime d = CLxRecurrenceRuleDaily::GetNextOccurrence(prev);
        // A zero date means that the series has ended and is returned as it is, never stepped
        // from. GetDayOfWeek counts from 1 for Sunday.
        while (d.m_dt != 0.0 && d.GetDayOfWeek() == 1)
            d = CLxRecurrenceRuleDaily::GetNextOccurrence(d);
        return d;
    }
};

// The table is built on the first call and shared by reference afterwards. Where a series ends,
// its walk length is larger than the expected list, so the case also proves that nothing follows
// "zero"; where it stays open, the walk length equals the number of expected dates.
const std::vector<RuleCase>& RuleCases()
{
    static const std::vector<RuleCase> cases = {
        {"DailyEvery3DaysCount4",
         [] {
             return Daily(0, 3, {Date(2024, 1, 1), 1, 4});
         },
         9,
         {"2024-01-01", "2024-01-04", "2024-01-07", "2024-01-10", "zero"}},
        {"DailyEvery2DaysCount3",
         [] {
             return Daily(0, 2, {Date(2024, 1, 1), 1, 3});
         },
         9,
         {"2024-01-01", "2024-01-03", "2024-01-05", "zero"}},
        {"DailyEvery2DaysUntilDate",
         [] {
             // The limit date is inclusive: 5 January is still an occurrence, and the next step, 7
             // January, lies past it.
             return Daily(0, 2, {Date(2024, 1, 1), 2, 10, Date(2024, 1, 5)});
         },
         9,
         {"2024-01-01", "2024-01-03", "2024-01-05", "zero"}},
        {"DailyWeekdaysFromWednesdayCount3",
         [] {
             return Daily(1, 1, {Date(2024, 1, 3), 1, 3});
         },
         9,
         {"2024-01-03", "2024-01-04", "2024-01-05", "zero"}},
        {"DailyWeekdaysFridayToMonday",
         [] { return Daily(1, 1, {Date(2024, 1, 5)}); },
         3,
         {"2024-01-05", "2024-01-08", "2024-01-09"}},
        {"DailyWeekdaysSaturdayStartMovesToMonday",
         [] { return Daily(1, 1, {Date(2024, 1, 6)}); },
         2,
         {"2024-01-08", "2024-01-09"}},
        {"DailyWeekdaysCount7SpansAWeekend",
         [] {
             // Only real occurrences use up the count: Thursday and Friday take two, the weekend
             // none, and Monday to Friday the other five.
             return Daily(1, 1, {Date(2024, 1, 4), 1, 7});
         },
         9,
         {"2024-01-04", "2024-01-05", "2024-01-08", "2024-01-09", "2024-01-10", "2024-01-11", "2024-01-12", "zero"}},
        {"DailyIntervalZeroEnds", [] { return Daily(0, 0, {Date(2024, 1, 1)}); }, 3, {"2024-01-01", "zero"}},
        {"WeeklyIntervalZeroEnds",
         [] { return Weekly(WeekDaySunday, 0, {Date(2024, 1, 7)}); },
         3,
         {"2024-01-07", "zero"}},
        {"WeeklyMonWedFriEvery2WeeksCount5",
         [] {
             // The count runs across the skipped week: three dates in the first week, then Monday
             // 15 and Wednesday 17 January. Friday the 19th would be the sixth and is left out.
             return Weekly(WeekDayMonday | WeekDayWednesday | WeekDayFriday, 2, {Date(2024, 1, 1), 1, 5});
         },
         9,
         {"2024-01-01", "2024-01-03", "2024-01-05", "2024-01-15", "2024-01-17", "zero"}},
        {"WeeklySundays",
         [] { return Weekly(WeekDaySunday, 1, {Date(2024, 1, 7)}); },
         3,
         {"2024-01-07", "2024-01-14", "2024-01-21"}},
        {"WeeklyMonThuFromTuesdayStartsNextMonday",
         [] { return Weekly(WeekDayMonday | WeekDayThursday, 1, {Date(2024, 1, 2)}); },
         3,
         {"2024-01-08", "2024-01-11", "2024-01-15"}},
        {"MonthlyDay31CommonYear",
         [] { return MonthlyDay(31, 1, {Date(2023, 1, 31)}); },
         4,
         {"2023-01-31", "2023-02-28", "2023-03-31", "2023-04-30"}},
        {"MonthlyDay31LeapYear",
         [] { return MonthlyDay(31, 1, {Date(2024, 1, 31)}); },
         3,
         {"2024-01-31", "2024-02-29", "2024-03-31"}},
        {"MonthlyDay15StartAfterMovesToNextMonth",
         [] { return MonthlyDay(15, 1, {Date(2024, 1, 20)}); },
         1,
         {"2024-02-15"}},
        {"MonthlyDay31StartInFebruary", [] { return MonthlyDay(31, 1, {Date(2023, 2, 10)}); }, 1, {"2023-02-28"}},
        {"MonthlyEvery2MonthsCount3",
         [] {
             return MonthlyDay(10, 2, {Date(2024, 1, 10), 1, 3});
         },
         9,
         {"2024-01-10", "2024-03-10", "2024-05-10", "zero"}},
        {"MonthlyUntilDateOnAnOccurrence",
         [] {
             return MonthlyDay(10, 1, {Date(2024, 1, 10), 2, 10, Date(2024, 3, 10)});
         },
         9,
         {"2024-01-10", "2024-02-10", "2024-03-10", "zero"}},
        {"MonthlyLastWeekday",
         [] { return MonthlyKind(WeekNumberLast, DayKindWeekday, {Date(2024, 3, 1)}); },
         4,
         {"2024-03-29", "2024-04-30", "2024-05-31", "2024-06-28"}},
        {"MonthlyLastFriday",
         [] { return MonthlyKind(WeekNumberLast, DayKindFriday, {Date(2024, 2, 1)}); },
         3,
         {"2024-02-23", "2024-03-29", "2024-04-26"}},
        {"MonthlyLastSundayOfFebruaryLeap",
         [] { return MonthlyKind(WeekNumberLast, DayKindSunday, {Date(2024, 2, 1)}); },
         2,
         {"2024-02-25", "2024-03-31"}},
        {"MonthlyLastFridayCount2Ends",
         [] {
             return MonthlyKind(WeekNumberLast, DayKindFriday, {Date(2024, 2, 1), 1, 2});
         },
         9,
         {"2024-02-23", "2024-03-29", "zero"}},
        {"YearlyFebruary29",
         [] { return YearlyDay(2, 29, {Date(2024, 2, 29)}); },
         5,
         {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
        {"YearlyMarch1StartInAprilMovesToNextYear",
         [] { return YearlyDay(3, 1, {Date(2024, 4, 2)}); },
         1,
         {"2025-03-01"}},
        {"YearlyCount3",
         [] {
             return YearlyDay(5, 10, {Date(2024, 5, 10), 1, 3});
         },
         9,
         {"2024-05-10", "2025-05-10", "2026-05-10", "zero"}},
    };
    return cases;
}

// Holds no state of its own; each row of the table runs as a separate test, so one failing rule
// does not hide the others.
class RecurrenceRuleTable : public ::testing::TestWithParam<RuleCase> {};

} // namespace

TEST_P(RecurrenceRuleTable, WalksItsOccurrences)
{
    const RuleCase& c = GetParam();
    // make returns a new rule on each call, and the smart pointer frees it even if the check
    // fails.
    std::unique_ptr<CLxRecurrenceBaseRule> rule(c.make());
    EXPECT_EQ(Walk(*rule, c.walk), c.expected);
}

// The row's name becomes part of the test's name, so names have to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, RecurrenceRuleTable, ::testing::ValuesIn(RuleCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(RecurrenceRule, MonthlyDayOfKindTable)
{
    struct Case {
        int month, year, week, kind, expected;
    };
    // Weeks count from 0, and 4 means the last one. Week 3 is therefore the fourth match: the
    // weekdays of February 2024 run 1, 2, 5, 6, which gives 6. Weekend days count singly, so
    // September 2024 has 1, 7, 8, 14 and week 3 gives 14.
    const Case cases[] = {
        {9, 2024, 1, DayKindWeekendDay, 7}, // September 2024 starts on a Sunday
        {6, 2024, 1, DayKindWeekendDay, 2}, // June 2024 starts on a Saturday
        {9, 2024, 3, DayKindWeekendDay, 14}, {6, 2024, 3, DayKindWeekendDay, 9},
        {1, 2024, 4, DayKindDay, 32},        {1, 2024, 2, DayKindDay, 3},
        {3, 2024, 4, DayKindWeekday, 29}, // March 2024 ends on a Sunday
        {2, 2024, 3, DayKindWeekday, 6},  // February 2024 starts on a Thursday
        {1, 2024, 0, DayKindMonday, 1},      {10, 2024, 0, DayKindMonday, 7},
        {2, 2024, 4, DayKindFriday, 23}, // ends on a Thursday: dim - 6
        {6, 2024, 4, DayKindWeekendDay, 30}, {4, 2024, 4, DayKindWeekendDay, 28},
    };
    for (const Case& c : cases) {
        // No start date is needed, since GetDay is given the month and year and works from the
        // form, week number and kind.
        CLxRecurrenceRuleMonthly rule;
        rule.form = 1;
        rule.weekNumber = c.week;
        rule.dayKind = c.kind;
        EXPECT_EQ(rule.GetDay(c.month, c.year), c.expected)
            << c.month << "/" << c.year << " week " << c.week << " kind " << c.kind;
    }
}

// A week number past "last" (5 or more, as a damaged archive or a property may hold) on a weekend-day rule adds
// nothing from the first Saturday: the rule falls on the month's first Saturday.
TEST(RecurrenceRule, AWeekNumberPastLastOnAWeekendDayRuleFallsOnTheFirstSaturday)
{
    struct Case {
        int month, year, week, expected;
    };
    // The rows with 6 and 1000000 show that the result does not grow with the week number.
    const Case cases[] = {
        {6, 2024, 5, 1}, // June 2024 starts on a Saturday
        {9, 2024, 5, 7}, // September 2024 starts on a Sunday
        {7, 2024, 5, 6}, // July 2024 starts on a Monday
        {6, 2024, 6, 1}, {7, 2024, 1000000, 6}, {9, 2024, 1000000, 7},
    };
    for (const Case& c : cases) {
        CLxRecurrenceRuleMonthly rule;
        rule.form = 1;
        rule.weekNumber = c.week;
        rule.dayKind = DayKindWeekendDay;
        EXPECT_EQ(rule.GetDay(c.month, c.year), c.expected) << c.month << "/" << c.year << " week " << c.week;
    }
    // The same week number given as the rule's property: a walk over the months.
    std::unique_ptr<CLxRecurrenceBaseRule> rule(MonthlyKind(0, DayKindWeekendDay, {Date(2024, 6, 1)}));
    CLxAppointmentPropertyList props;
    // The rule's own fields are numbered from RecurrencePropertyRuleField1, and the one three
    // places on is the week number, as the assertion below confirms.
    props.Add(RecurrencePropertyRuleField1 + 3, new CLxAppointmentProperty(5L));
    rule->SetProperties(props);
    // Stops here if the property did not reach the field, as the walk would then be testing week
    // 0.
    ASSERT_EQ(static_cast<CLxRecurrenceRuleMonthly&>(*rule).weekNumber, 5);
    // September tells the two week numbers apart: week 0 would give Sunday the 1st, the first
    // weekend day, while 5 gives Saturday the 7th. The three earlier months have the same date for
    // both.
    EXPECT_EQ(Walk(*rule, 4), (std::vector<std::string>{"2024-06-01", "2024-07-06", "2024-08-03", "2024-09-07"}));
}

TEST(RecurrenceRule, OccurrenceOnOrAfter)
{
    // The series is 1, 4, 7 and 10 January.
    std::unique_ptr<CLxRecurrenceBaseRule> rule(Daily(0, 3, {Date(2024, 1, 1), 1, 4}));
    // A date before the start gives zero, not the first occurrence, so a caller that wants the
    // first one has to ask from the start date on.
    EXPECT_EQ(Text(rule->GetOccurrenceOnOrAfter(Date(2023, 12, 31))), "zero");
    EXPECT_EQ(Text(rule->GetOccurrenceOnOrAfter(Date(2024, 1, 1))), "2024-01-01");
    EXPECT_EQ(Text(rule->GetOccurrenceOnOrAfter(Date(2024, 1, 5))), "2024-01-07");
    EXPECT_EQ(Text(rule->GetOccurrenceOnOrAfter(Date(2024, 1, 11))), "zero");
}

TEST(RecurrenceRule, CopyKeepsClassIdAndProperties)
{
    std::unique_ptr<CLxRecurrenceBaseRule> rule(MonthlyKind(WeekNumberLast, DayKindFriday, {Date(2024, 2, 1)}));
    rule->SetID(7);
    rule->SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 30, 0));
    std::unique_ptr<CLxRecurrenceBaseRule> copy(rule->CreateCopy());
    // The copy has to be of the same class, which also makes the cast further down valid.
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CLxRecurrenceRuleMonthly)));
    EXPECT_EQ(copy->GetID(), 7u);
    EXPECT_TRUE(copy->IsEqual(*rule));
    // Changing one field of the copy has to make the two differ, which also shows that the copy
    // does not share that field with its source.
    static_cast<CLxRecurrenceRuleMonthly*>(copy.get())->dayKind = DayKindMonday;
    EXPECT_TRUE(copy->IsNotEqual(*rule));
    // Equal ids compare by properties alone: a new monthly and a new yearly rule are equal.
    CLxRecurrenceRuleMonthly monthly;
    CLxRecurrenceRuleYearly yearly;
    EXPECT_TRUE(monthly.IsEqual(yearly));
}

TEST(RecurrenceRule, EmptyPropertiesChangeNothingAndSetDaysZeroIsIgnored)
{
    CLxRecurrenceRuleWeekly weekly;
    weekly.SetDays(WeekDayTuesday | WeekDaySaturday);
    CLxAppointmentPropertyList empty;
    weekly.SetProperties(empty);
    // A mask without days is ignored, so the rule keeps Tuesday and Saturday instead of being left
    // with no day to fall on.
    weekly.SetDays(0);
    EXPECT_EQ(weekly.GetDays(), DWORD(WeekDayTuesday | WeekDaySaturday));
    // The first and last day come back as flags of the mask, not as day numbers.
    EXPECT_EQ(weekly.GetFirstDay(), DWORD(WeekDayTuesday));
    EXPECT_EQ(weekly.GetLastDay(), DWORD(WeekDaySaturday));
    EXPECT_EQ(weekly.CountDays(), 2);
}

// AddRule answers 0 for null and for a class that is not a recurrence rule. It does not look for
// duplicates: the daily rule added twice counts as two entries.
TEST(RecurrenceRule, RegistryRefusesNonRulesAndKeepsRepeats)
{
    CLxRecurrenceRuleRegistrator registry;
    EXPECT_EQ(registry.AddRule(nullptr), 0);
    EXPECT_EQ(registry.AddRule(RUNTIME_CLASS(CLxAppointment)), 0);
    EXPECT_NE(registry.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleDaily)), 0);
    EXPECT_NE(registry.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleDaily)), 0);
    EXPECT_EQ(registry.GetCount(), 2);
}

TEST(RecurrenceRule, ArchiveRoundTripAndSchemaOneDefaultId)
{
    std::unique_ptr<CLxRecurrenceBaseRule> rule(Weekly(WeekDayMonday | WeekDayFriday, 2, {Date(2024, 1, 1), 1, 6}));
    rule->SetID(RecurrenceRuleWeekly);
    const std::vector<BYTE> bytes = StoreObject(rule.get());
    std::unique_ptr<CObject> loaded(LoadObject(bytes));
    // weekly only points into the object that loaded owns; the cast gives null if the archive
    // produced another class.
    auto* weekly = DYNAMIC_DOWNCAST(CLxRecurrenceRuleWeekly, loaded.get());
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(weekly->GetID(), DWORD(RecurrenceRuleWeekly));
    EXPECT_EQ(weekly->GetDays(), DWORD(WeekDayMonday | WeekDayFriday));
    // Storing the loaded rule again and comparing all bytes covers the stored fields that are not
    // checked one by one, such as the start and the limits.
    EXPECT_EQ(StoreObject(weekly), bytes);
    // The same record claiming schema 1 has no id field: drop the id's four bytes and patch the schema.
    const std::string name = "CLxRecurrenceRuleWeekly";
    std::vector<BYTE> old(bytes);
    // Record: 0xFFFF tag, WORD schema, WORD name length, name; then the base fields (12 * 3 + 4 + 12 + 4).
    ASSERT_EQ(old[2], 2);
    // The low byte of the schema word comes first, right after the two bytes of the tag.
    old[2] = 1;
    // The name has 23 characters, so the header takes 29 bytes and the base fields 56: the id
    // occupies bytes 85 to 88. A change to the stored base fields has to be repeated in this sum.
    const size_t idOffset = 2 + 2 + 2 + name.size() + 12 * 3 + 4 + 12 + 4;
    old.erase(old.begin() + static_cast<std::ptrdiff_t>(idOffset),
              old.begin() + static_cast<std::ptrdiff_t>(idOffset) + 4);
    std::unique_ptr<CObject> older(LoadObject(old));
    auto* olderWeekly = DYNAMIC_DOWNCAST(CLxRecurrenceRuleWeekly, older.get());
    ASSERT_NE(olderWeekly, nullptr);
    // The id is no longer in the record, yet the rule has to come back with the weekly one.
    EXPECT_EQ(olderWeekly->GetID(), DWORD(RecurrenceRuleWeekly));
    EXPECT_EQ(olderWeekly->GetInterval(), 2);
}

TEST(RecurrenceRule, OccurrenceOnOrAfterFarFromTheStartTable)
{
    struct Case {
        const char* name;
        std::function<CLxRecurrenceBaseRule*()> make;
        COleDateTime date;
        const char* expected;
    };
    // From 2000-01-01 to 2024-03-01 are 8826 days, 2942 steps of three, so 1 March is an
    // occurrence and 2 March leads to the 4th. Occurrences of these rules lie at midnight, so even
    // one minute past it asks for the next one.
    const Case cases[] = {
        {"daily every 3 days from 2000", [] { return Daily(0, 3, {Date(2000, 1, 1)}); }, Date(2024, 3, 2),
         "2024-03-04"},
        {"daily on the day itself", [] { return Daily(0, 3, {Date(2000, 1, 1)}); }, Date(2024, 3, 1), "2024-03-01"},
        {"daily, a time after midnight skips the day", [] { return Daily(0, 3, {Date(2000, 1, 1)}); },
         Date(2024, 3, 1, 0, 1), "2024-03-04"},
        {"daily count reached before the date",
         [] {
             return Daily(0, 2, {Date(2024, 1, 1), 1, 5});
         },
         Date(2024, 1, 20), "zero"},
        {"daily count's last occurrence",
         [] {
             // The five dates are 1, 3, 5, 7 and 9 January, so the 8th still finds the last of
             // them.
             return Daily(0, 2, {Date(2024, 1, 1), 1, 5});
         },
         Date(2024, 1, 8), "2024-01-09"},
        {"daily count ends within the day",
         [] {
             // 10:00 on the 9th is already later than the last occurrence at midnight, and the
             // count allows no other.
             return Daily(0, 2, {Date(2024, 1, 1), 1, 5});
         },
         Date(2024, 1, 9, 10, 0), "zero"},
        {"daily until a date, on it",
         [] {
             return Daily(0, 1, {Date(2000, 1, 1), 2, 10, Date(2024, 1, 5)});
         },
         Date(2024, 1, 5), "2024-01-05"},
        {"daily until a date, after it",
         [] {
             return Daily(0, 1, {Date(2000, 1, 1), 2, 10, Date(2024, 1, 5)});
         },
         Date(2024, 1, 6), "zero"},
        {"weekdays, 1000th",
         [] {
             // 2001-01-01 is a Monday, so 1000 weekdays fill 200 whole weeks and the last is the
             // Friday 1397 days later, 2004-10-29.
             return Daily(1, 1, {Date(2001, 1, 1), 1, 1000});
         },
         Date(2004, 10, 29), "2004-10-29"},
        {"weekdays, after the 1000th",
         [] {
             return Daily(1, 1, {Date(2001, 1, 1), 1, 1000});
         },
         Date(2004, 10, 30), "zero"},
        {"weekdays, Saturday gives Monday",
         [] {
             return Daily(1, 1, {Date(2001, 1, 1), 1, 1000});
         },
         Date(2004, 10, 23), "2004-10-25"},
        {"weekly Mon Thu every 2 weeks, same week",
         [] { return Weekly(WeekDayMonday | WeekDayThursday, 2, {Date(2010, 1, 4)}); }, Date(2024, 6, 5), "2024-06-06"},
        {"weekly Mon Thu every 2 weeks, skips a week",
         [] { return Weekly(WeekDayMonday | WeekDayThursday, 2, {Date(2010, 1, 4)}); }, Date(2024, 6, 7), "2024-06-17"},
        {"weekly count reached inside",
         [] {
             return Weekly(WeekDayMonday | WeekDayWednesday | WeekDayFriday, 2, {Date(2024, 1, 1), 1, 5});
         },
         Date(2024, 1, 16), "2024-01-17"},
        {"weekly count reached before",
         [] {
             // The fifth and last occurrence is Wednesday the 17th; Friday the 19th fits the
             // pattern but not the count.
             return Weekly(WeekDayMonday | WeekDayWednesday | WeekDayFriday, 2, {Date(2024, 1, 1), 1, 5});
         },
         Date(2024, 1, 18), "zero"},
        {"monthly day 31, February", [] { return MonthlyDay(31, 1, {Date(2000, 1, 31)}); }, Date(2023, 2, 1),
         "2023-02-28"},
        {"monthly day 31, leap February", [] { return MonthlyDay(31, 1, {Date(2000, 1, 31)}); }, Date(2024, 2, 1),
         "2024-02-29"},
        {"monthly day 31, on 29 February", [] { return MonthlyDay(31, 1, {Date(2000, 1, 31)}); }, Date(2024, 2, 29),
         "2024-02-29"},
        {"monthly day 31, after it in the month", [] { return MonthlyDay(31, 1, {Date(2000, 1, 31)}); },
         Date(2024, 3, 31, 8, 0), "2024-04-30"},
        {"monthly every 2 months count 3, last",
         [] {
             // The three occurrences are 31 January, 31 March and 31 May, so April, a skipped
             // month, leads to the last one.
             return MonthlyDay(31, 2, {Date(2023, 1, 31), 1, 3});
         },
         Date(2023, 4, 1), "2023-05-31"},
        {"monthly every 2 months count 3, ended",
         [] {
             return MonthlyDay(31, 2, {Date(2023, 1, 31), 1, 3});
         },
         Date(2023, 6, 1), "zero"},
        {"monthly every 2 months, off month", [] { return MonthlyDay(10, 2, {Date(2000, 1, 10)}); }, Date(2024, 2, 11),
         "2024-03-10"},
        {"monthly last Friday", [] { return MonthlyKind(WeekNumberLast, DayKindFriday, {Date(2000, 1, 1)}); },
         Date(2024, 2, 24), "2024-03-29"},
        {"yearly 29 February, common year", [] { return YearlyDay(2, 29, {Date(2024, 2, 29)}); }, Date(2029, 1, 1),
         "2029-02-28"},
        {"yearly 29 February, to the leap year", [] { return YearlyDay(2, 29, {Date(2024, 2, 29)}); }, Date(2031, 3, 1),
         "2032-02-29"},
        {"yearly count 3, last",
         [] {
             return YearlyDay(5, 10, {Date(2024, 5, 10), 1, 3});
         },
         Date(2026, 5, 10), "2026-05-10"},
        {"yearly count 3, ended",
         [] {
             return YearlyDay(5, 10, {Date(2024, 5, 10), 1, 3});
         },
         Date(2026, 5, 11), "zero"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLxRecurrenceBaseRule> rule(c.make());
        EXPECT_EQ(Text(rule->GetOccurrenceOnOrAfter(c.date)), c.expected) << c.name;
    }
}

// Reaching the first occurrence on or after a date answers as stepping there from the start, for every
// date of a range (with and without a time of day) and rules of every kind, corrected or not.
IMPLEMENT_SERIAL(CNoSundayRule, CLxRecurrenceRuleDaily, 1)

// A start read with a time of day, and a derived rule's own steps, give what stepping from the start gives.
TEST(RecurrenceRule, OccurrenceOnOrAfterStepsFromAStartWithATimeAndWithARulesOwnSteps)
{
    // 27 November 2023 is a Monday and fits each pattern below, so correcting the start leaves it
    // where it is.
    const Span open{Date(2023, 11, 27)};
    std::vector<std::unique_ptr<CLxRecurrenceBaseRule>> rules;
    rules.emplace_back(Daily(0, 1, open));
    rules.emplace_back(Daily(0, 3, open));
    rules.emplace_back(Daily(1, 1, open));
    rules.emplace_back(Weekly(WeekDayMonday | WeekDayThursday, 1, open));
    rules.emplace_back(MonthlyDay(27, 1, open));
    rules.emplace_back(YearlyDay(11, 27, open));
    for (auto& rule : rules) {
        CLxAppointmentPropertyList props;
        props.Add(RecurrencePropertyStartDate, new CLxAppointmentProperty(Date(2023, 11, 27, 10)));
        // Naming the base class sets the start through its version alone, bypassing any override
        // in the rule. CorrectStart is not run again, and the assertion makes sure that the 10:00
        // has survived.
        rule->CLxRecurrenceBaseRule::SetProperties(props);
        ASSERT_EQ(Text(rule->GetStartDate()), "2023-11-27 10:00");
    }
    // Added after the loop so that this rule keeps its midnight start; its case is the overridden
    // step, not the time of day.
    rules.emplace_back(Ready(new CNoSundayRule, open));
    // The own steps: Sunday 10 March 2024 is passed over.
    EXPECT_EQ(Text(rules.back()->GetOccurrenceOnOrAfter(Date(2024, 3, 10))), "2024-03-11");
    for (size_t r = 0; r < rules.size(); ++r) {
        const CLxRecurrenceBaseRule& rule = *rules[r];
        // 800 days reach into February 2026, past 29 February 2024 and two returns of the yearly
        // date.
        for (int offset = 0; offset < 800; ++offset) {
            // Midnight lies before the start's 10:00 and 13:00 after it, so both sides of that
            // time are asked for on each day.
            for (int hour : {0, 13}) {
                const COleDateTime date = Date(2023, 11, 28, hour) + COleDateTimeSpan(offset, 0, 0, 0);
                // The first call goes to the rule's own version, the second is bound to the base
                // class's and serves as the reference. ASSERT stops at the first difference, which
                // would otherwise be repeated for many dates.
                ASSERT_EQ(Text(rule.GetOccurrenceOnOrAfter(date)),
                          Text(rule.CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date)))
                    << "rule " << r << " date " << Text(date);
            }
        }
    }
}

TEST(RecurrenceRule, OccurrenceOnOrAfterMatchesStepping)
{
    // The limits fall inside the swept range for many rules, so the end of a series is compared
    // too: 40 daily occurrences from 28 November end on 6 January 2024.
    const Span counted{Date(2023, 11, 28), RecurrenceLimitCount, 40};
    const Span until{Date(2023, 11, 28), RecurrenceLimitDate, 10, Date(2024, 9, 30)};
    const Span open{Date(2023, 11, 28)};
    std::vector<std::unique_ptr<CLxRecurrenceBaseRule>> rules;
    // Each pattern is built once for every kind of ending. The start is a Tuesday that several
    // patterns do not fit, so Ready moves it, for the Monday rule to 4 December.
    for (const Span& span : {counted, until, open}) {
        rules.emplace_back(Daily(0, 1, span));
        rules.emplace_back(Daily(0, 5, span));
        rules.emplace_back(Daily(1, 1, span));
        rules.emplace_back(Weekly(WeekDayTuesday | WeekDaySaturday | WeekDaySunday, 3, span));
        rules.emplace_back(Weekly(WeekDayMonday, 1, span));
        rules.emplace_back(MonthlyDay(31, 1, span));
        rules.emplace_back(MonthlyDay(29, 3, span));
        rules.emplace_back(MonthlyKind(WeekNumberLast, DayKindWeekday, span));
        rules.emplace_back(MonthlyKind(WeekNumberSecond, DayKindWeekendDay, span));
        rules.emplace_back(YearlyDay(2, 29, span));
    }
    // Uncorrected starts: a weekend start of weekdays, a weekly start off its days, a monthly start off its day.
    auto* weekdays = new CLxRecurrenceRuleDaily;
    // This rule and the two after it are built without Ready, so their starts stay off the
    // pattern: 2 December 2023 is a Saturday, 1 December a Friday for a Monday and Wednesday rule,
    // and 20 December lies past day 5.
    weekdays->SetKind(1);
    weekdays->SetStartDate(Date(2023, 12, 2));
    rules.emplace_back(weekdays);
    auto* weekly = new CLxRecurrenceRuleWeekly;
    weekly->SetDays(WeekDayMonday | WeekDayWednesday);
    weekly->SetInterval(2);
    weekly->SetStartDate(Date(2023, 12, 1));
    rules.emplace_back(weekly);
    auto* monthly = new CLxRecurrenceRuleMonthly;
    monthly->day = 5;
    monthly->SetStartDate(Date(2023, 12, 20));
    rules.emplace_back(monthly);
    for (size_t r = 0; r < rules.size(); ++r) {
        const CLxRecurrenceBaseRule& rule = *rules[r];
        // The negative offsets ask for dates before the start as well, and the range runs on to
        // March 2027.
        for (int offset = -3; offset < 1200; ++offset) {
            for (int hour : {0, 13}) {
                const COleDateTime date = Date(2023, 11, 28, hour) + COleDateTimeSpan(offset, 0, 0, 0);
                ASSERT_EQ(Text(rule.GetOccurrenceOnOrAfter(date)),
                          Text(rule.CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date)))
                    << "rule " << r << " date " << Text(date);
            }
        }
    }
}
