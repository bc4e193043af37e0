// The planner's date functions: time-scale steps, week starts, the user's clock and date conventions and day tests.
#pragma once
#include "framework/Pch.h"

class CLxAppointment;

// Step of the time grid of the day-type and schedule views.
enum PlannerTimeScale {
    TimeScale60Minutes = 0,
    TimeScale30Minutes = 1,
    TimeScale20Minutes = 2,
    TimeScale15Minutes = 3,
    TimeScale10Minutes = 4,
    TimeScale6Minutes = 5,
    TimeScale5Minutes = 6,
    TimeScale4Minutes = 7,
    TimeScale3Minutes = 8,
    TimeScale2Minutes = 9,
    TimeScale1Minute = 10
};

// Minutes of one step; any value outside the table counts as 60.
int GetTimeScaleStepMinutes(int scale);
// The first day of the week holding date; firstWeekday is 1 (Sunday) to 7 (Saturday). The time of day is kept.
COleDateTime GetWeekStart(const COleDateTime& date, int firstWeekday);
// The user's locale conventions, read on every call.
BOOL Is24HourClock();
CString GetLocaleTimeDesignator(BOOL am);
CString GetLocaleTimeSeparator();
BOOL IsDayBeforeMonth();
CString GetLocaleDateSeparator();
BOOL IsDayLeadingZero();
// The integer nearest to x, halves rounded upward.
int RoundToInt(double x);
// Whether the appointment is shown on the calendar day of date.
BOOL IsAppointmentOnDate(const CLxAppointment& appointment, const COleDateTime& date);
// Same year and same day of the year.
BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b);

// Helpers shared by the planner: a date's midnight, whole days of a span (half a second away from zero,
// truncated), a date plus whole days, and the Monday-first weekday number (Monday 1 ... Sunday 7).
COleDateTime PlannerDateOnly(const COleDateTime& date);
int PlannerWholeDays(const COleDateTimeSpan& span);
COleDateTime PlannerAddDays(const COleDateTime& date, int days);
int PlannerMondayFirstWeekday(const COleDateTime& date);
// The zero date, which stands for no date (any day).
BOOL PlannerIsNoDate(const COleDateTime& date);
// Time text of a date (the locale's time format with the given TIME_* flags).
CString FormatPlannerDateTime(const COleDateTime& date, DWORD flags, BOOL useSystemFormat);
// "MMM d   09:00 - 10:30", the second date put in front of its time when the two lie a day or more apart.
CString FormatDateRangeDescription(const COleDateTime& start, const COleDateTime& finish);

// While one lives, FormatPlannerDateTime reads the locale once and keeps each time text it made (scopes nest);
// the texts are dropped when the outermost scope ends.
class CLxPlannerTimeTextScope {
public:
    CLxPlannerTimeTextScope();
    ~CLxPlannerTimeTextScope();
    CLxPlannerTimeTextScope(const CLxPlannerTimeTextScope&) = delete;
    CLxPlannerTimeTextScope& operator=(const CLxPlannerTimeTextScope&) = delete;
};
