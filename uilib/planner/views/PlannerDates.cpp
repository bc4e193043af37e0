// The planner's date functions.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerDates.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/appointments/Appointment.h"
#include <unordered_map>

namespace {

// Half a second in days.
constexpr double kPlannerHalfSecond = 1.0 / 172800.0;

// Only the first character is compared, so an empty text, as a failed read may leave, counts as
// "no".
BOOL LocaleFlagIsOne(LCTYPE type)
{
    const CString text = CLxLocaleScope::GetLocaleText(type);
    return !text.IsEmpty() && text[0] == L'1';
}

// Cuts a longer text to its first maxChars characters and leaves a shorter one as it is.
CString LocaleTextUpTo(LCTYPE type, int maxChars)
{
    CString text = CLxLocaleScope::GetLocaleText(type);
    if (text.GetLength() > maxChars)
        text = text.Left(maxChars);
    return text;
}

} // namespace

int GetTimeScaleStepMinutes(int scale)
{
    // The order follows PlannerTimeScale, whose values are used as indexes: TimeScale15Minutes is
    // 3 and finds 15. A new step has to be added to both, and the range check below moved with it.
    static const int kMinutes[] = {60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1};
    if (scale < 0 || scale > TimeScale1Minute)
        return 60;
    return kMinutes[scale];
}

COleDateTime GetWeekStart(const COleDateTime& date, int firstWeekday)
{
    // Days since the week began. With Monday first (2), a Wednesday (4) gives (4 - 2 + 7) % 7 = 2
    // and a Sunday (1) gives 6. The second + 7 and % 7 keep the offset from 0 to 6 even if the
    // first remainder is negative, so the result never lies after date.
    const int offset = ((date.GetDayOfWeek() - firstWeekday + 7) % 7 + 7) % 7;
    return date - COleDateTimeSpan(offset, 0, 0, 0);
}

BOOL Is24HourClock()
{
    return LocaleFlagIsOne(LOCALE_ITIME);
}

CString GetLocaleTimeDesignator(BOOL am)
{
    return LocaleTextUpTo(am ? LOCALE_S1159 : LOCALE_S2359, 9);
}

CString GetLocaleTimeSeparator()
{
    return LocaleTextUpTo(LOCALE_STIME, 9);
}

BOOL IsDayBeforeMonth()
{
    return LocaleFlagIsOne(LOCALE_IDATE);
}

CString GetLocaleDateSeparator()
{
    return LocaleTextUpTo(LOCALE_SDATE, 9);
}

BOOL IsDayLeadingZero()
{
    return LocaleFlagIsOne(LOCALE_IDAYLZERO);
}

int RoundToInt(double x)
{
    // The cast truncates toward zero, so the remainder decides which half to add. 2.5 gives n = 2
    // and a remainder of 0.5, so the result is 3; -2.5 gives n = -3 and also 0.5, so the result is
    // -2; -2.6 leaves 0.4 and becomes -3.
    const int n = static_cast<int>(x - 0.5);
    if (x - n >= 0.5)
        return static_cast<int>(x + 0.5);
    return static_cast<int>(x - 0.5);
}

COleDateTime PlannerDateOnly(const COleDateTime& date)
{
    // One split of the date gives the three parts; a date without parts gives an invalid day.
    SYSTEMTIME parts = {};
    COleDateTime day;
    if (date.GetAsSystemTime(parts))
        day.SetDate(parts.wYear, parts.wMonth, parts.wDay);
    else
        day.SetDate(-1, -1, -1);
    return day;
}

int PlannerWholeDays(const COleDateTimeSpan& span)
{
    const double days = span.GetTotalDays();
    // Day values are floating point, so a difference of two days may come out just under 2 and
    // would truncate to 1 without the half second. A span of 23:59:59 still gives 0.
    return static_cast<int>(days + (days < 0 ? -kPlannerHalfSecond : kPlannerHalfSecond));
}

COleDateTime PlannerAddDays(const COleDateTime& date, int days)
{
    return date + COleDateTimeSpan(days, 0, 0, 0);
}

int PlannerMondayFirstWeekday(const COleDateTime& date)
{
    // GetDayOfWeek counts Sunday as 1, so Monday becomes 1, Saturday 6 and Sunday 0, which is then
    // turned into 7.
    const int weekday = date.GetDayOfWeek() - 1;
    return weekday == 0 ? 7 : weekday;
}

BOOL IsAppointmentOnDate(const CLxAppointment& appointment, const COleDateTime& date)
{
    const COleDateTime day = PlannerDateOnly(date);
    const COleDateTime start = PlannerDateOnly(appointment.GetStart());
    // An all-day appointment includes its finish day, so both ends are compared as whole days.
    if (appointment.IsAllDay()) {
        const COleDateTime finish = PlannerDateOnly(appointment.GetFinish());
        return start <= day && day <= finish;
    }
    // For a timed appointment the finish keeps its time and is exclusive: Monday 22:00 to Tuesday
    // 00:00 is not on Tuesday. The second test brings back the appointment that starts and
    // finishes at the same midnight, which the exclusive test alone would show on no day.
    const COleDateTime& finish = appointment.GetFinish();
    return (start <= day && day < finish) || (start == day && day == finish);
}

BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b)
{
    SYSTEMTIME first = {};
    SYSTEMTIME second = {};
    const bool firstSplit = a.GetAsSystemTime(first);
    const bool secondSplit = b.GetAsSystemTime(second);
    // Two dates without parts count as the same day.
    if (!firstSplit || !secondSplit)
        return firstSplit == secondSplit;
    return first.wYear == second.wYear && first.wMonth == second.wMonth && first.wDay == second.wDay;
}

namespace {

// Time texts made inside a CLxPlannerTimeTextScope, by locale, flags and second of the day.
struct XPlannerTimeTexts {
    // Number of scopes now open; texts are kept only while it is above zero.
    int depth = 0;
    std::unordered_map<unsigned long long, CString> texts;
};

XPlannerTimeTexts& PlannerTimeTexts()
{
    static XPlannerTimeTexts cache;
    return cache;
}

} // namespace

CLxPlannerTimeTextScope::CLxPlannerTimeTextScope()
{
    ++PlannerTimeTexts().depth;
}

CLxPlannerTimeTextScope::~CLxPlannerTimeTextScope()
{
    // An inner scope only lowers the count. Clearing at zero keeps a text from outliving the scope
    // and hiding a later change of the locale settings.
    XPlannerTimeTexts& cache = PlannerTimeTexts();
    if (--cache.depth == 0)
        cache.texts.clear();
}

CString FormatPlannerDateTime(const COleDateTime& date, DWORD flags, BOOL useSystemFormat)
{
    SYSTEMTIME time = {};
    if (!date.GetAsSystemTime(time))
        return CString();
    // Only the planner's own queries open a scope, and a query changes no locale setting: a kept text is the one
    // that would be made again. Flags that the key does not hold are not kept.
    XPlannerTimeTexts& cache = PlannerTimeTexts();
    // The key has room for the four low flag bits only; any other flag would make different texts
    // share one key.
    const bool keep = cache.depth > 0 && !useSystemFormat && (flags & ~0xFu) == 0;
    unsigned long long key = 0;
    if (keep) {
        // The second of the day is at most 86399, which fits in the 17 bits below the flags, and
        // the locale starts at bit 32, so the three parts never overlap. 09:30:00 gives 34200. The
        // date is left out because the picture holds only time parts.
        const unsigned second = time.wHour * 3600u + time.wMinute * 60u + time.wSecond;
        key = (static_cast<unsigned long long>(CLxLocaleScope::GetUserLocale()) << 32) ^
              (static_cast<unsigned long long>(flags & 0xFu) << 17) ^ second;
        const auto found = cache.texts.find(key);
        if (found != cache.texts.end())
            return found->second;
    }
    CString picture;
    if (!useSystemFormat) {
        // The picture is built from the locale's clock, leading zero, separator and designator settings.
        const BOOL hours24 = (flags & TIME_FORCE24HOURFORMAT) != 0 || Is24HourClock();
        picture = hours24 ? CString(L"H") : CString(L"h");
        // Doubling the single letter asks for two digits, H becoming HH.
        if (LocaleFlagIsOne(LOCALE_ITLZERO))
            picture += picture;
        // The quotes make the separator literal, so letters in it are not read as parts of the
        // picture.
        const CString separator = L"'" + GetLocaleTimeSeparator() + L"'";
        // The seconds are nested inside the minutes, so leaving out the minutes leaves out both.
        if ((flags & TIME_NOMINUTESORSECONDS) == 0) {
            picture += separator + L"mm";
            if ((flags & TIME_NOSECONDS) == 0)
                picture += separator + L"ss";
        }
        // The designator joins the picture without a space: with ":" as separator, no leading
        // zero, no seconds and position 0, 14:05 uses h':'mm'PM' and gives 2:05PM. A position
        // starting with neither 0 nor 1 adds no designator.
        if (!hours24) {
            const CString marker = L"'" + GetLocaleTimeDesignator(time.wHour < 12) + L"'";
            const CString position = LocaleTextUpTo(LOCALE_ITIMEMARKPOSN, 9);
            if (position.Left(1) == L"0")
                picture += marker;
            else if (position.Left(1) == L"1")
                picture = marker + picture;
        }
    }
    WCHAR buffer[260] = {};
    const int length = ::GetTimeFormatW(CLxLocaleScope::GetUserLocale(), flags, &time,
                                        useSystemFormat ? nullptr : static_cast<LPCWSTR>(picture), buffer, 260);
    // A failed call gives an empty text, which an open scope keeps like any other.
    const CString text = length > 0 ? CString(buffer) : CString();
    if (keep)
        cache.texts.emplace(key, text);
    return text;
}

CString FormatDateRangeDescription(const COleDateTime& start, const COleDateTime& finish)
{
    CString format =
        IsDayBeforeMonth() ? (IsDayLeadingZero() ? L"dd MMM" : L"d MMM") : (IsDayLeadingZero() ? L"MMM dd" : L"MMM d");
    // The gap belongs to the date picture, so it disappears together with a date that is left out
    // or cannot be formatted.
    format += L"   ";
    auto dateText = [&format](const COleDateTime& date) {
        SYSTEMTIME time = {};
        WCHAR buffer[128] = {};
        if (!date.GetAsSystemTime(time) ||
            ::GetDateFormatW(CLxLocaleScope::GetUserLocale(), 0, &time, format, buffer, 128) == 0)
            return CString();
        return CString(buffer);
    };
    CString text = dateText(start) + FormatPlannerDateTime(start, TIME_NOSECONDS, FALSE);
    CString last = FormatPlannerDateTime(finish, TIME_NOSECONDS, FALSE);
    // Elapsed time counts here, not the calendar day: 22:00 to 02:00 the next morning is four
    // hours, gives 0 and shows no second date.
    if (PlannerWholeDays(finish - start) != 0)
        last = dateText(finish) + last;
    return text + L" - " + last;
}

BOOL PlannerIsNoDate(const COleDateTime& date)
{
    // The status is tested as well, so an invalid date is not taken for the zero date.
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}
