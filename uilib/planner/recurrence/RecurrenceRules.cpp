// Daily, weekly, monthly and yearly recurrence rules: start correction, stepping and their fields.
#include "framework/Pch.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/planner/appointments/AppointmentProperty.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

// Turns the daily, weekly, monthly and yearly patterns into dates. Each rule has two ways to an
// occurrence: a step from the previous one, and a jump that computes the first one on or after a
// date from the start date. Both pass their result through the rule's limit test, which answers
// the zero date once the series has ended, so the two ways must agree on every date. A jump whose
// conditions are not met falls back to the base walk, which uses the step. No occurrence number is
// stored: the count limits derive it from the distance to the start date.
IMPLEMENT_SERIAL(CLxRecurrenceRuleDaily, CLxRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CLxRecurrenceRuleWeekly, CLxRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CLxRecurrenceRuleMonthly, CLxRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CLxRecurrenceRuleYearly, CLxRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

// The Monday of a date's week.
COleDateTime RuleWeekMonday(const COleDateTime& date)
{
    return GetWeekStart(PlannerDateOnly(date), 2);
}

// Monday-first number of a platform weekday (1 Sunday ... 7 Saturday).
int RuleMondayFirst(int weekday)
{
    return weekday == 1 ? 7 : weekday - 1;
}

COleDateTime RuleDate(int year, int month, int day)
{
    // SetDate marks an impossible date as invalid instead of failing, and the monthly and yearly
    // rules test that status.
    COleDateTime date;
    date.SetDate(year, month, day);
    return date;
}

int RuleDaysInMonth(int month, int year)
{
    // With 0 days the callers' std::min gives day 0 or less, which RuleDate turns into an invalid
    // date.
    if (month < 1 || month > 12)
        return 0;
    return CLxCalendar::GetDaysInMonth(month, year);
}

// Day number of the Nth day of a kind in a month (may exceed the month's length only for day kinds).
int RuleDayOfKind(int month, int year, int weekNumber, int dayKind)
{
    const int dim = RuleDaysInMonth(month, year);
    const BOOL last = weekNumber == WeekNumberLast;
    // The 32 stands for the last day and is past the end of every month, so callers must limit it
    // to the month's length. The first to fourth day are 1 to 4.
    if (dayKind == DayKindDay)
        return last ? 32 : weekNumber + 1;
    // The search starts from the month's last day or its first, and w is that day's weekday with
    // Monday as 1 and Sunday as 7.
    int r = last ? dim : 1;
    int w = PlannerMondayFirstWeekday(RuleDate(year, month, r));
    if (dayKind == DayKindWeekday) {
        if (last) {
            // A month ending on a weekend steps back to Friday: when day 30 is a Sunday, w is 7
            // and the result is 28.
            if (w > 5)
                r -= w - 5;
            return r;
        }
        // A month starting on a weekend counts from its first Monday: a Saturday the 1st gives 1 +
        // 8 - 6 = 3.
        if (w > 5) {
            r += 8 - w;
            w = 1;
        }
        int m = weekNumber;
        // Counting past Friday must skip the weekend. When the 1st is a Thursday, the fourth
        // weekday has w = 4 and m = 3: r becomes 4, m becomes 2 and the result is 6, after the
        // 1st, 2nd and 5th.
        if (w + m > 5) {
            r += 7 - w;
            m = m + w - 5;
        }
        return r + m;
    }
    if (dayKind == DayKindWeekendDay) {
        if (last) {
            // Going back w days from a Monday to Friday lands on the Sunday before: a Wednesday
            // the 30th gives 27. A month ending on a Saturday or Sunday needs no change.
            if (w < 6)
                r -= w;
            return r;
        }
        // After this step r is the first weekend day, and w is 6 for a Saturday or 7 when the
        // month starts on a Sunday.
        if (w < 6) {
            r += 6 - w;
            w = 6;
        }
        if (weekNumber > 0) {
            // Offsets from the first Saturday to the first four weekend days: that Saturday, its
            // Sunday, then both a week later.
            static const int kFromSaturday[] = {0, 1, 7, 8};
            if (w == 6) {
                // Only the second to fourth count on from the first Saturday.
                if (weekNumber <= 3)
                    r += kFromSaturday[weekNumber];
            } else {
                // The month starts on a Sunday, so the second weekend day is Saturday the 7th, the
                // third is the 8th and the fourth the 14th.
                r += 6;
                if (weekNumber == 2)
                    r += 1;
                else if (weekNumber == 3)
                    r += 7;
            }
        }
        return r;
    }
    // The named weekdays 3 to 9 become 1 to 7, the same numbering as w.
    const int t = dayKind >= DayKindMonday && dayKind <= DayKindSunday ? dayKind - 2 : 0;
    if (last) {
        // When the wanted weekday comes later in the week than the month's last day, it is found a
        // week earlier. For the last Friday of a month whose 31st is a Wednesday, r becomes 24 and
        // the result is 24 + 5 - 3 = 26.
        if (t > w)
            r -= 7;
        return r + t - w;
    }
    // When the wanted weekday has already gone by on the 1st, counting starts a week later. For
    // the third Tuesday of a month starting on a Friday, r becomes 8 and the result is 8 + 14 + 2
    // - 5 = 19.
    if (t < w)
        r += 7;
    return r + 7 * weekNumber + t - w;
}

void AddRuleField(CLxAppointmentPropertyList& props, DWORD id, long value)
{
    auto* property = new CLxAppointmentProperty(value);
    // A refused property stays with this function, which has to free it.
    if (!props.Add(id, property))
        delete property;
}

void ReadRuleField(const CLxAppointmentPropertyList& props, DWORD id, int& field)
{
    if (const CLxAppointmentProperty* value = props.GetValue(id))
        field = value->AsLong();
}

// The six 32-bit fields of a monthly or yearly rule, stored and read in order.
void SerializeSixFields(CArchive& ar, int* const fields[6])
{
    // The order of the pointers is the stored format. The monthly and yearly rules order their
    // fields differently, and each must keep the same order for saving and loading or old archives
    // would fill the wrong fields.
    for (int i = 0; i < 6; ++i) {
        if (ar.IsStoring())
            ar << LONG(*fields[i]);
        else
            ar >> *fields[i];
    }
}

void AddSixFields(CLxAppointmentPropertyList& props, int* const fields[6])
{
    // The position in the array also picks the property id, 106 to 111, so GetProperties and
    // SetProperties of a rule must list the fields alike.
    for (int i = 0; i < 6; ++i)
        AddRuleField(props, RecurrencePropertyRuleField1 + i, *fields[i]);
}

void ReadSixFields(const CLxAppointmentPropertyList& props, int* const fields[6])
{
    for (int i = 0; i < 6; ++i)
        ReadRuleField(props, RecurrencePropertyRuleField1 + i, *fields[i]);
}

// A date's month numbered year * 12 + month - 1, from one split of the date (the parts of a date without them
// count as -1).
int RuleMonthIndex(const COleDateTime& date)
{
    SYSTEMTIME parts = {};
    if (!date.GetAsSystemTime(parts))
        return -1 * 12 - 1 - 1;
    // March 2024 gives 2024 * 12 + 3 - 1 = 24290, so the distance between two months is a plain
    // subtraction, even across years.
    return parts.wYear * 12 + parts.wMonth - 1;
}

// The first midnight on or after date.
COleDateTime RuleDayOnOrAfter(const COleDateTime& date)
{
    const COleDateTime day = PlannerDateOnly(date);
    // Occurrences counted from a midnight start are midnights, so 5 March 14:30 can first be met
    // on 6 March, while 5 March 00:00 stays as it is.
    return day < date ? PlannerAddDays(day, 1) : day;
}

// Whether the first occurrence on or after date may be reached arithmetically from start. The four rules jump there
// instead of stepping from the start so that a query costs no more for a series far from its start (issue 62 asked for
// query times that grow only with the appointments in the interval plus log n; issue 88 relies on one jump a series).
// Left to stepping: dates before 31 December 1899, a start with a time of day (the patterns count whole days from it),
// and a rule of a class derived from the library's own, whose steps may be its own.
BOOL RuleMayJump(const CLxRecurrenceBaseRule& rule, CRuntimeClass* ownClass, const COleDateTime& start,
                 const COleDateTime& date)
{
    // A date equal to the start is also left to the base walk, which returns the start without a
    // step or a limit test. The jumps can therefore count on at least one step.
    return date.GetStatus() == COleDateTime::valid && start.GetStatus() == COleDateTime::valid && start.m_dt >= 1.0 &&
           start < date && start == PlannerDateOnly(start) && rule.GetRuntimeClass() == ownClass;
}

// Whether a monthly or yearly pattern gives a valid day in every month.
BOOL RuleDayIsPlain(int form, int day, int weekNumber, int dayKind)
{
    // A day past the month's end, such as 31, is fine here because the occurrence is limited to
    // the month's length later.
    if (form == 0)
        return day >= 1;
    return weekNumber >= WeekNumberFirst && weekNumber <= WeekNumberLast && dayKind >= DayKindDay &&
           dayKind <= DayKindSunday;
}

} // namespace

// ---- Daily

void CLxRecurrenceRuleDaily::Serialize(CArchive& ar)
{
    // The base part comes first in the archive, and it must be read before TakeDefaultID can see
    // whether an id was stored.
    CLxRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(kind) << LONG(interval);
        return;
    }
    ar >> kind >> interval;
    TakeDefaultID(RecurrenceRuleDaily);
}

void CLxRecurrenceRuleDaily::GetProperties(CLxAppointmentPropertyList& props) const
{
    CLxRecurrenceBaseRule::GetProperties(props);
    AddRuleField(props, RecurrencePropertyRuleField1, kind);
    AddRuleField(props, RecurrencePropertyRuleField1 + 1, interval);
}

void CLxRecurrenceRuleDaily::SetProperties(const CLxAppointmentPropertyList& props)
{
    if (props.IsEmpty())
        return;
    CLxRecurrenceBaseRule::SetProperties(props);
    ReadRuleField(props, RecurrencePropertyRuleField1, kind);
    ReadRuleField(props, RecurrencePropertyRuleField1 + 1, interval);
}

void CLxRecurrenceRuleDaily::CorrectStart()
{
    // With a step in days, the start itself is the first occurrence; only the weekday kind can
    // start on a day it does not produce.
    if (kind != 1)
        return;
    const int weekday = GetStartDate().GetDayOfWeek();
    if (weekday == 1)
        SetStartDate(PlannerAddDays(GetStartDate(), 1));
    else if (weekday == 7)
        SetStartDate(PlannerAddDays(GetStartDate(), 2));
}

COleDateTime CLxRecurrenceRuleDaily::GetNextOccurrence(const COleDateTime& prev) const
{
    const COleDateTime zero;
    if (prev < GetStartDate())
        return zero;
    // A step of no days would never leave prev: such a series ends here.
    if (kind != 1 && interval < 1)
        return zero;
    COleDateTime d;
    if (kind == 1) {
        // From a Friday the next day is a Saturday, and two more days give Monday.
        d = PlannerAddDays(prev, 1);
        if (d.GetDayOfWeek() == 1)
            d = PlannerAddDays(d, 1);
        else if (d.GetDayOfWeek() == 7)
            d = PlannerAddDays(d, 2);
    } else {
        d = PlannerAddDays(prev, interval);
    }
    return LimitOccurrence(d);
}

COleDateTime CLxRecurrenceRuleDaily::LimitOccurrence(const COleDateTime& date) const
{
    const COleDateTime zero;
    COleDateTime d = date;
    if (GetLimitType() == RecurrenceLimitCount) {
        if (kind == 1) {
            // The number of d in the series is the days from the start, both ends included, less
            // two for each weekend crossed. From a Thursday to the next Monday n is 5 and w is 1,
            // so Monday is the third occurrence.
            const int n = PlannerWholeDays(d - GetStartDate()) + 1;
            const int w = PlannerWholeDays(d - RuleWeekMonday(GetStartDate())) / 7;
            if (n - 2 * w > GetLimitCount())
                d = zero;
        } else if (PlannerAddDays(GetStartDate(), GetLimitCount() * interval) <= d) {
            d = zero;
        }
    }
    if (IsPastLimitDate(d))
        d = zero;
    return d;
}

COleDateTime CLxRecurrenceRuleDaily::GetOccurrenceOnOrAfter(const COleDateTime& date) const
{
    const COleDateTime start = GetStartDate();
    if (!RuleMayJump(*this, RUNTIME_CLASS(CLxRecurrenceRuleDaily), start, date) || (kind != 1 && interval < 1))
        return CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date);
    // Every step keeps to the pattern and the end tests grow with the date: testing the first date of the
    // pattern on or after date answers as stepping there from the start would.
    const COleDateTime day = RuleDayOnOrAfter(date);
    COleDateTime d;
    if (kind == 1) {
        const int w = PlannerMondayFirstWeekday(day);
        d = PlannerAddDays(day, w == 6 ? 2 : (w == 7 ? 1 : 0));
    } else {
        // The division rounds up to whole steps: 10 days after the start with an interval of 3
        // gives 12 / 3 = 4 steps, which is day 12.
        const int steps = (PlannerWholeDays(day - start) + interval - 1) / interval;
        d = PlannerAddDays(start, steps * interval);
    }
    return LimitOccurrence(d);
}

// ---- Weekly

void CLxRecurrenceRuleWeekly::Serialize(CArchive& ar)
{
    CLxRecurrenceBaseRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(interval) << days;
        return;
    }
    DWORD stored = 0;
    ar >> interval >> stored;
    // The mask goes through SetDays so that the values derived from it are worked out again; a
    // stored 0 keeps the present days.
    SetDays(stored);
    TakeDefaultID(RecurrenceRuleWeekly);
}

void CLxRecurrenceRuleWeekly::GetProperties(CLxAppointmentPropertyList& props) const
{
    CLxRecurrenceBaseRule::GetProperties(props);
    AddRuleField(props, RecurrencePropertyRuleField1, interval);
    AddRuleField(props, RecurrencePropertyRuleField1 + 1, long(days));
}

void CLxRecurrenceRuleWeekly::SetProperties(const CLxAppointmentPropertyList& props)
{
    if (props.IsEmpty())
        return;
    CLxRecurrenceBaseRule::SetProperties(props);
    ReadRuleField(props, RecurrencePropertyRuleField1, interval);
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyRuleField1 + 1))
        SetDays(DWORD(value->AsLong()));
}

void CLxRecurrenceRuleWeekly::SetDays(DWORD value)
{
    if (value == 0 || value == days)
        return;
    // The mask must be set before the calls below, which read it. The first day, last day and
    // count are kept for the stepping and limit tests and must change together with it.
    days = value;
    firstDay = GetFirstDay();
    lastDay = GetLastDay();
    dayCount = CountDays();
}

DWORD CLxRecurrenceRuleWeekly::GetFirstDay() const
{
    for (DWORD bit = 1; bit <= WeekDaySunday; bit <<= 1) {
        if (days & bit)
            return bit;
    }
    return 1;
}

DWORD CLxRecurrenceRuleWeekly::GetNextDay(DWORD bit) const
{
    // The search does not wrap into the next week. With Monday, Wednesday and Friday set (21), the
    // bit 4 gives 16, and the bit 16 finds nothing and gives 1.
    for (DWORD next = bit << 1; next != 0 && next <= WeekDaySunday; next <<= 1) {
        if (days & next)
            return next;
    }
    return 1;
}

DWORD CLxRecurrenceRuleWeekly::GetLastDay() const
{
    for (DWORD bit = WeekDaySunday; bit != 0; bit >>= 1) {
        if (days & bit)
            return bit;
    }
    return GetFirstDay();
}

int CLxRecurrenceRuleWeekly::CountDays() const
{
    int count = 0;
    for (DWORD bit = 1; bit <= WeekDaySunday; bit <<= 1)
        count += (days & bit) ? 1 : 0;
    return count;
}

int CLxRecurrenceRuleWeekly::DayBitToWeekday(DWORD bit)
{
    switch (bit) {
    case WeekDayMonday: return 2;
    case WeekDayTuesday: return 3;
    case WeekDayWednesday: return 4;
    case WeekDayThursday: return 5;
    case WeekDayFriday: return 6;
    case WeekDaySaturday: return 7;
    case WeekDaySunday: return 1;
    default: return 0;
    }
}

DWORD CLxRecurrenceRuleWeekly::WeekdayToDayBit(int weekday)
{
    if (weekday == 1)
        return WeekDaySunday;
    // Tuesday, 3, gives 1 << 1 = 2 and Saturday, 7, gives 1 << 5 = 32. Monday and numbers outside
    // 1 to 7 share the last return.
    if (weekday >= 3 && weekday <= 7)
        return DWORD(1) << (weekday - 2);
    return WeekDayMonday;
}

void CLxRecurrenceRuleWeekly::CorrectStart()
{
    const int w = PlannerMondayFirstWeekday(GetStartDate());
    const int t = RuleMondayFirst(DayBitToWeekday(GetFirstDay()));
    if (w == t)
        return;
    int shift = t - w;
    // The start moves forward, not back: with Tuesday alone chosen and a Thursday start, 2 - 4 =
    // -2 becomes 5 days.
    if (shift < 0)
        shift += 7;
    SetStartDate(PlannerAddDays(GetStartDate(), shift));
}

COleDateTime CLxRecurrenceRuleWeekly::GetNextOccurrence(const COleDateTime& prev) const
{
    const COleDateTime zero;
    if (prev < GetStartDate())
        return zero;
    // A series of fewer than one week a step has no next occurrence: stepping by no weeks would cycle inside one
    // week for ever, and the queries that walk the series would never end.
    if (interval < 1)
        return zero;
    const int w = PlannerMondayFirstWeekday(prev);
    const DWORD b = WeekdayToDayBit(prev.GetDayOfWeek());
    const int l = RuleMondayFirst(DayBitToWeekday(lastDay));
    COleDateTime d;
    // After the week's last chosen day the series skips to the first chosen day of the next active
    // week. For Monday and Wednesday every 2 weeks, Wednesday the 10th goes to Monday the 8th plus
    // 14 days, the 22nd.
    if (w == l) {
        const int first = RuleMondayFirst(DayBitToWeekday(firstDay));
        d = PlannerAddDays(RuleWeekMonday(prev), interval * 7 + first - 1);
    } else {
        int shift = RuleMondayFirst(DayBitToWeekday(GetNextDay(b))) - w;
        // GetNextDay answers Monday when no chosen day follows in the week, as it can after a
        // start off the chosen days. From a Saturday, 1 - 6 = -5 becomes 2 days forward.
        if (shift < 0)
            shift += 7;
        d = PlannerAddDays(prev, shift);
    }
    return LimitOccurrence(d);
}

COleDateTime CLxRecurrenceRuleWeekly::LimitOccurrence(const COleDateTime& date) const
{
    const COleDateTime zero;
    COleDateTime d = date;
    // A day set without a weekday bit has no days to count by: no count limit, instead of a division by zero.
    if (GetLimitType() == RecurrenceLimitCount && dayCount > 0) {
        const unsigned count = unsigned(GetLimitCount());
        const unsigned q = count / unsigned(dayCount);
        const unsigned r = count % unsigned(dayCount);
        // The limit is a number of days from the Monday of the start's week. Each full round of
        // the chosen days takes interval weeks, and the rest adds the place of its last day in the
        // week. Five occurrences on Monday and Wednesday every 2 weeks give q = 2 and r = 1, so
        // lim is 28 + 1 = 29: the Monday at day 28 is in, the Wednesday at day 30 is out. The wide
        // type keeps the product from overflowing an int.
        long long lim = static_cast<long long>(q) * 7 * interval;
        if (r > 0) {
            unsigned met = 0;
            int position = 7;
            for (int p = 1; p <= 7; ++p) {
                if ((days & (DWORD(1) << (p - 1))) && ++met == r) {
                    position = p;
                    break;
                }
            }
            lim += position;
        }
        if (PlannerWholeDays(d - RuleWeekMonday(GetStartDate())) >= lim)
            d = zero;
    }
    if (GetLimitType() == RecurrenceLimitDate && d > GetLimitDate())
        d = zero;
    return d;
}

COleDateTime CLxRecurrenceRuleWeekly::GetOccurrenceOnOrAfter(const COleDateTime& date) const
{
    const COleDateTime start = GetStartDate();
    // A start off the chosen days makes a series of its own: that one is stepped.
    if (!RuleMayJump(*this, RUNTIME_CLASS(CLxRecurrenceRuleWeekly), start, date) || interval < 1 || days > 0x7F ||
        (days & WeekdayToDayBit(start.GetDayOfWeek())) == 0)
        return CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date);
    const COleDateTime day = RuleDayOnOrAfter(date);
    const COleDateTime startMonday = RuleWeekMonday(start);
    // Weeks are counted between Mondays, so the weekdays of the start and of the wanted day do not
    // disturb the count.
    const int week = PlannerWholeDays(RuleWeekMonday(day) - startMonday) / 7;
    // In an active week a chosen day from the wanted day to Sunday may still be left; if none is,
    // the code below moves to the next active week.
    if (week % interval == 0) {
        const int weekday = PlannerMondayFirstWeekday(day);
        for (int p = weekday; p <= 7; ++p) {
            if (days & (DWORD(1) << (p - 1)))
                return LimitOccurrence(PlannerAddDays(day, p - weekday));
        }
    }
    // With an interval of 3, week 4 gives (4 / 3 + 1) * 3 = 6, and so does week 3 when its chosen
    // days have gone by.
    const int nextWeek = (week / interval + 1) * interval;
    const int first = RuleMondayFirst(DayBitToWeekday(firstDay));
    return LimitOccurrence(PlannerAddDays(startMonday, nextWeek * 7 + first - 1));
}

// ---- Monthly

void CLxRecurrenceRuleMonthly::Serialize(CArchive& ar)
{
    CLxRecurrenceBaseRule::Serialize(ar);
    int* const fields[6] = {&form, &day, &dayInterval, &weekNumber, &dayKind, &kindInterval};
    SerializeSixFields(ar, fields);
    if (ar.IsLoading())
        TakeDefaultID(RecurrenceRuleMonthly);
}

void CLxRecurrenceRuleMonthly::GetProperties(CLxAppointmentPropertyList& props) const
{
    CLxRecurrenceBaseRule::GetProperties(props);
    // The shared array type has non-const pointers because loading writes through them;
    // AddSixFields just reads, so the rule stays unchanged.
    auto* self = const_cast<CLxRecurrenceRuleMonthly*>(this);
    int* const fields[6] = {&self->form,       &self->day,     &self->dayInterval,
                            &self->weekNumber, &self->dayKind, &self->kindInterval};
    AddSixFields(props, fields);
}

void CLxRecurrenceRuleMonthly::SetProperties(const CLxAppointmentPropertyList& props)
{
    if (props.IsEmpty())
        return;
    CLxRecurrenceBaseRule::SetProperties(props);
    int* const fields[6] = {&form, &day, &dayInterval, &weekNumber, &dayKind, &kindInterval};
    ReadSixFields(props, fields);
}

int CLxRecurrenceRuleMonthly::GetDay(int month, int year) const
{
    return form == 0 ? day : RuleDayOfKind(month, year, weekNumber, dayKind);
}

void CLxRecurrenceRuleMonthly::CorrectStart()
{
    int m = GetStartDate().GetMonth();
    int y = GetStartDate().GetYear();
    int g = GetDay(m, y);
    // The day is compared before it is limited to the month's length. Day 31 with a start on 30
    // April stays in April and becomes the 30th, while day 10 with a start on 15 December moves to
    // 10 January of the next year.
    if (g < GetStartDate().GetDay()) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        g = GetDay(m, y);
    }
    const COleDateTime corrected = RuleDate(y, m, std::min(g, RuleDaysInMonth(m, y)));
    if (corrected != GetStartDate())
        SetStartDate(corrected);
}

COleDateTime CLxRecurrenceRuleMonthly::GetNextOccurrence(const COleDateTime& prev) const
{
    const COleDateTime zero;
    if (prev < GetStartDate())
        return zero;
    const int interval = Interval();
    SYSTEMTIME previous = {};
    const bool split = prev.GetAsSystemTime(previous);
    int m = split ? previous.wMonth : -1;
    int y = split ? previous.wYear : -1;
    int dim = 0;
    for (int i = 0; i < interval; ++i) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        dim = RuleDaysInMonth(m, y);
    }
    // The day comes from the rule and not from prev, so a series on day 31 that falls on 30 April
    // is back on the 31st in May.
    const COleDateTime d = RuleDate(y, m, std::min(dim, GetDay(m, y)));
    // An interval below 1 skips the loop and leaves dim at 0, which makes the date invalid.
    // Returning here keeps it from LimitOccurrence, which divides by the interval.
    if (d.GetStatus() != COleDateTime::valid)
        return d;
    return LimitOccurrence(d);
}

COleDateTime CLxRecurrenceRuleMonthly::LimitOccurrence(const COleDateTime& date) const
{
    const COleDateTime zero;
    const int interval = Interval();
    COleDateTime d = date;
    if (GetLimitType() == RecurrenceLimitCount) {
        // This is the number of d in the series, with the start's month as 1. Starting in January
        // with an interval of 2, May gives (4 + 2) / 2 = 3.
        const unsigned n = unsigned(RuleMonthIndex(d) - RuleMonthIndex(GetStartDate()) + interval) / unsigned(interval);
        if (unsigned(GetLimitCount()) < n)
            d = zero;
    }
    if (IsPastLimitDate(d))
        d = zero;
    return d;
}

COleDateTime CLxRecurrenceRuleMonthly::OccurrenceInMonth(int monthIndex) const
{
    // Undoes RuleMonthIndex: 24290 gives the year 2024 and the month 2 + 1 = 3.
    const int y = monthIndex / 12;
    const int m = monthIndex % 12 + 1;
    return RuleDate(y, m, std::min(RuleDaysInMonth(m, y), GetDay(m, y)));
}

COleDateTime CLxRecurrenceRuleMonthly::GetOccurrenceOnOrAfter(const COleDateTime& date) const
{
    const COleDateTime start = GetStartDate();
    const int interval = Interval();
    if (!RuleMayJump(*this, RUNTIME_CLASS(CLxRecurrenceRuleMonthly), start, date) || interval < 1 ||
        !RuleDayIsPlain(form, day, weekNumber, dayKind))
        return CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date);
    // The Nth step lands in the month N intervals after the start's, whatever the start's day.
    const COleDateTime target = RuleDayOnOrAfter(date);
    const int startIndex = RuleMonthIndex(start);
    const int targetIndex = RuleMonthIndex(target);
    // The month distance is rounded up to whole intervals. A date later in the start's own month
    // would give 0 steps, but the start lies before it, so at least one step is needed.
    const int steps = std::max(1, (targetIndex - startIndex + interval - 1) / interval);
    COleDateTime d = OccurrenceInMonth(startIndex + steps * interval);
    // The month reached may be the target's own, with its occurrence already past. From 10 January
    // every 2 months, 20 March first gives 10 March and then 10 May; the second try lies in a
    // later month, so one is enough.
    if (d.GetStatus() == COleDateTime::valid && d < target)
        d = OccurrenceInMonth(startIndex + (steps + 1) * interval);
    if (d.GetStatus() != COleDateTime::valid)
        return CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date);
    return LimitOccurrence(d);
}

// ---- Yearly

void CLxRecurrenceRuleYearly::Serialize(CArchive& ar)
{
    CLxRecurrenceBaseRule::Serialize(ar);
    int* const fields[6] = {&form, &dayMonth, &day, &weekNumber, &dayKind, &kindMonth};
    SerializeSixFields(ar, fields);
    if (ar.IsLoading())
        TakeDefaultID(RecurrenceRuleYearly);
}

void CLxRecurrenceRuleYearly::GetProperties(CLxAppointmentPropertyList& props) const
{
    CLxRecurrenceBaseRule::GetProperties(props);
    auto* self = const_cast<CLxRecurrenceRuleYearly*>(this);
    int* const fields[6] = {&self->form,       &self->dayMonth, &self->day,
                            &self->weekNumber, &self->dayKind,  &self->kindMonth};
    AddSixFields(props, fields);
}

void CLxRecurrenceRuleYearly::SetProperties(const CLxAppointmentPropertyList& props)
{
    if (props.IsEmpty())
        return;
    CLxRecurrenceBaseRule::SetProperties(props);
    int* const fields[6] = {&form, &dayMonth, &day, &weekNumber, &dayKind, &kindMonth};
    ReadSixFields(props, fields);
}

int CLxRecurrenceRuleYearly::GetDay(int year) const
{
    return form == 0 ? day : RuleDayOfKind(kindMonth, year, weekNumber, dayKind);
}

COleDateTime CLxRecurrenceRuleYearly::OccurrenceIn(int year) const
{
    // A month outside 1 to 12 has no days: the date is invalid and ends the series.
    return RuleDate(year, Month(), std::min(GetDay(year), RuleDaysInMonth(Month(), year)));
}

void CLxRecurrenceRuleYearly::CorrectStart()
{
    COleDateTime candidate = OccurrenceIn(GetStartDate().GetYear());
    // With 10 March as the pattern, a start on 5 June 2024 moves to 10 March 2025.
    if (candidate < GetStartDate())
        candidate = OccurrenceIn(GetStartDate().GetYear() + 1);
    if (candidate != GetStartDate())
        SetStartDate(candidate);
}

COleDateTime CLxRecurrenceRuleYearly::GetNextOccurrence(const COleDateTime& prev) const
{
    const COleDateTime zero;
    if (prev < GetStartDate())
        return zero;
    const COleDateTime d = OccurrenceIn(prev.GetYear() + 1);
    // A date that could not be made is returned before the limit test, which counts by its year.
    if (d.GetStatus() != COleDateTime::valid)
        return d;
    return LimitOccurrence(d);
}

COleDateTime CLxRecurrenceRuleYearly::LimitOccurrence(const COleDateTime& date) const
{
    const COleDateTime zero;
    COleDateTime d = date;
    if (GetLimitType() == RecurrenceLimitCount) {
        // The start's year counts as 1, so a series from 2024 with a limit of 3 has its last
        // occurrence in 2026.
        const int n = d.GetYear() - GetStartDate().GetYear() + 1;
        if (GetLimitCount() < n)
            d = zero;
    }
    if (IsPastLimitDate(d))
        d = zero;
    return d;
}

COleDateTime CLxRecurrenceRuleYearly::GetOccurrenceOnOrAfter(const COleDateTime& date) const
{
    const COleDateTime start = GetStartDate();
    if (!RuleMayJump(*this, RUNTIME_CLASS(CLxRecurrenceRuleYearly), start, date) || Month() < 1 || Month() > 12 ||
        !RuleDayIsPlain(form, day, weekNumber, dayKind))
        return CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date);
    const COleDateTime target = RuleDayOnOrAfter(date);
    // The year difference gives the candidate, with at least one step because the start lies
    // before the date. From 2020 on 10 March, a target of 20 June 2024 first gives 10 March 2024,
    // and the test below moves it to 2025.
    const int steps = std::max(1, target.GetYear() - start.GetYear());
    COleDateTime d = OccurrenceIn(start.GetYear() + steps);
    if (d.GetStatus() == COleDateTime::valid && d < target)
        d = OccurrenceIn(start.GetYear() + steps + 1);
    if (d.GetStatus() != COleDateTime::valid)
        return CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(date);
    return LimitOccurrence(d);
}
