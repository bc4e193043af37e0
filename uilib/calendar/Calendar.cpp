// CLxCalendar: dates, selection, marks, range and the date arithmetic.
#include "framework/Pch.h"
#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/CalendarLayer.h"

#include "uilib/calendar/LocaleScope.h"

#include <vector>

IMPLEMENT_SERIAL(CLxCalendar, CWnd, 1)

const UINT LXM_CALENDAR_ON_SELCHANGED = ::RegisterWindowMessageW(L"LXM_CALENDAR_ON_SELCHANGED");

namespace {

// A default COleDateTime is valid and holds 0.0, which stands for "no date" here. Midnight of 30
// December 1899 has the same value and therefore counts as empty as well.
BOOL IsEmptyDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// Gives the form in which selection, markedDays and dayColors store their keys. They compare DATE
// values exactly, so a key with a time of day would never be found by its day.
COleDateTime DayOf(const COleDateTime& date)
{
    COleDateTime day = date;
    CLxCalendar::TruncateTime(day);
    return day;
}

} // namespace

COleDateTime LxCalendarMinDate()
{
    return COleDateTime(100, 1, 1, 0, 0, 0);
}

COleDateTime LxCalendarMaxDate()
{
    // The limit is the last second of the day, so a date with a time on 31 December 9998 is still
    // inside.
    return COleDateTime(9998, 12, 31, 23, 59, 59);
}

// Callers have to test the status of the result. For 29 February 2023 the month has 28 days, so an
// invalid date comes back instead of 1 March. Hour, minute and second are not checked here but
// left to SetDateTime.
COleDateTime LxMakeCalendarDate(int year, int month, int day, int hour, int minute, int second)
{
    COleDateTime date;
    if (year < 100 || year > 9998 || month < 1 || month > 12 || day < 1 ||
        day > CLxCalendar::GetDaysInMonth(month, year)) {
        date.SetStatus(COleDateTime::invalid);
        return date;
    }
    date.SetDateTime(year, month, day, hour, minute, second);
    return date;
}

BOOL LxIsCalendarDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date >= LxCalendarMinDate() && date <= LxCalendarMaxDate();
}

CLxCalendar::CLxCalendar()
{
    LxEnsureCalendarLayer();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    firstMonth = now.GetMonth();
    firstYear = now.GetYear();
    selection.insert(DayOf(now).m_dt);
    minDate = LxCalendarMinDate();
    maxDate = LxCalendarMaxDate();
    // The first month and the date range are set before these calls, because each of them ends in
    // RecalcLayout. The value -1 takes the rule from the locale.
    SetFirstDayOfWeek(-1);
    SetFirstWeekOfYear(-1);
    weekdayNames.SetSize(7);
}

CLxCalendar::~CLxCalendar()
{
    // The window has to go while the object is still a CLxCalendar, so that its own message
    // handlers see the destruction. The drop target is deleted afterwards, as it may be registered
    // for that window.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    delete dropTarget;
}

// ---- Selection ----

void CLxCalendar::SetDate(const COleDateTime& date)
{
    SelectDate(date, FALSE, TRUE, TRUE);
}

COleDateTime CLxCalendar::GetDate() const
{
    // The set is sorted, so with several selected days this is the earliest one, not the one
    // picked last. Without a selection it is the empty date.
    return selection.empty() ? COleDateTime() : COleDateTime(*selection.begin());
}

void CLxCalendar::SelectDate(const COleDateTime& date, BOOL add, BOOL notify, BOOL redraw)
{
    // Dates outside the range, and dates no calendar can hold, are not selected.
    if (date < minDate || date > maxDate || !LxIsCalendarDate(date))
        return;
    // Without multiple selection each new day replaces the old one, whatever the caller asked for.
    if (!multipleSelection)
        add = FALSE;
    if (selection.size() == 1 && date == COleDateTime(*selection.begin()))
        return;
    if (add && IsDateSelected(date))
        return;
    COleDateTime previous;
    BOOL manyCleared = FALSE;
    if (!add) {
        // Both values are read before the set is cleared, as they decide how much to redraw. One
        // replaced day needs only its old and its new cell, while several cleared days need the
        // whole months area.
        previous = GetDate();
        manyCleared = selection.size() > 1;
        selection.clear();
    }
    const COleDateTime day = DayOf(date);
    selection.insert(day.m_dt);
    // A day that is not displayed brings its month to the front. RecalcLayout then takes care of
    // the drawing, so no single cell is redrawn on this path.
    if (date < firstDisplayed || date > lastDisplayed) {
        firstMonth = date.GetMonth();
        firstYear = date.GetYear();
        RecalcLayout(TRUE);
    } else if (redraw && GetSafeHwnd() != nullptr) {
        if (manyCleared) {
            RedrawWindow(monthsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        } else {
            if (!add && !IsEmptyDate(previous))
                RedrawDay(previous);
            RedrawDay(day);
        }
    }
    if (notify)
        OnSelectionChanged();
    selectionChanged = TRUE;
}

void CLxCalendar::UnselectDate(const COleDateTime& day, BOOL notify, BOOL redraw)
{
    // The value is looked up exactly, so the caller passes a whole day. A day that is not selected
    // causes neither a redraw nor a notification.
    if (selection.erase(day.m_dt) == 0)
        return;
    selectionChanged = TRUE;
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawDay(day);
    if (notify)
        OnSelectionChanged();
}

void CLxCalendar::ClearSelection(BOOL notify, BOOL redraw)
{
    if (selection.empty())
        return;
    selection.clear();
    selectionChanged = TRUE;
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(monthsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (notify)
        OnSelectionChanged();
}

void CLxCalendar::SetSelectedDates(const CList<DATE, DATE>& dates, BOOL notify, BOOL redraw)
{
    if (!multipleSelection)
        return;
    // Holds each affected month once, for the redraw at the end. The months of the old selection
    // are collected before it is cleared, because their cells have to lose the highlight.
    std::vector<int> months;
    auto collect = [&](const COleDateTime& day) {
        const int index = GetMonthIndex(day.GetYear(), day.GetMonth());
        for (int known : months)
            if (known == index)
                return;
        months.push_back(index);
    };
    for (DATE day : selection)
        collect(COleDateTime(day));
    selection.clear();
    BOOL relayout = FALSE;
    BOOL first = TRUE;
    for (POSITION pos = dates.GetHeadPosition(); pos != nullptr;) {
        const COleDateTime source(dates.GetNext(pos));
        // Building the date from year, month and day drops the time, so each stored key is
        // midnight.
        const COleDateTime day = LxMakeCalendarDate(source.GetYear(), source.GetMonth(), source.GetDay());
        // A date no calendar can hold is dropped rather than stored as a day that never shows.
        if (!LxIsCalendarDate(day))
            continue;
        // Only the first usable date of the list can move the display. Dates dropped above do not
        // count as the first, and later ones outside the displayed range are selected without
        // scrolling to them.
        if (first && (day < firstDisplayed || day > lastDisplayed)) {
            firstMonth = day.GetMonth();
            firstYear = day.GetYear();
            relayout = TRUE;
        }
        first = FALSE;
        selection.insert(day.m_dt);
        collect(day);
    }
    selectionChanged = TRUE;
    if (relayout) {
        RecalcLayout(redraw);
    } else if (redraw && GetSafeHwnd() != nullptr) {
        // With 4 displayed months, 3 affected ones redraw the whole area, while 2 are invalidated
        // one by one. With a single month the half is 0, so one affected month is enough for the
        // full redraw.
        if (static_cast<int>(months.size()) > monthCount / 2) {
            RedrawWindow(monthsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        } else {
            for (int index : months) {
                CRect rect;
                if (GetMonthRect(index, rect))
                    InvalidateRect(rect, TRUE);
            }
            // The rectangles were only invalidated above, so one call paints them together.
            UpdateWindow();
        }
    }
    if (notify)
        OnSelectionChanged();
}

void CLxCalendar::GetSelectedDates(CList<DATE, DATE>& dates) const
{
    // Appends in ascending order and leaves entries already in the list alone.
    for (DATE day : selection)
        dates.AddTail(day);
}

BOOL CLxCalendar::IsDateSelected(const COleDateTime& date) const
{
    return date.GetStatus() == COleDateTime::valid && selection.count(date.m_dt) != 0;
}

void CLxCalendar::ShiftSelection(COleDateTimeSpan span)
{
    if (selection.empty())
        return;
    // The days are moved from a copy, as a moved day can equal one still waiting: shifting the 1st
    // and 2nd by one day gives the 2nd and 3rd. In the set itself the two would collide. Nothing
    // is redrawn here, but the change is reported even if no day is left.
    const std::vector<DATE> days(selection.begin(), selection.end());
    selection.clear();
    for (DATE day : days) {
        const COleDateTime moved = COleDateTime(day) + span;
        // A day pushed past the library range is dropped, not wrapped; a span with a time of day lands on its
        // day, as selected days are always whole days.
        if (LxIsCalendarDate(moved))
            selection.insert(DayOf(moved).m_dt);
    }
    selectionChanged = TRUE;
    OnSelectionChanged();
}

void CLxCalendar::EnableMultipleSelection(BOOL multiple, int maxSel, BOOL weeks)
{
    multipleSelection = multiple;
    maxSelection = maxSel;
    weekSelection = weeks;
    // With two or more days selected none is preferred, so all are dropped. A single selected day
    // stays.
    if (!multiple && selection.size() >= 2) {
        selection.clear();
        selectionChanged = TRUE;
        if (GetSafeHwnd() != nullptr) {
            Invalidate();
            UpdateWindow();
        }
    }
}

// ---- Marks, range and options ----

void CLxCalendar::SetMarkedDates(const CArray<DATE, DATE>& dates, BOOL redraw)
{
    markedDays.clear();
    for (INT_PTR i = 0; i < dates.GetSize(); ++i) {
        const COleDateTime date(dates[i]);
        // Only days displayed at this moment are kept, so marks for other months have to be set
        // again once those months are shown.
        if (date >= firstDisplayed && date <= lastDisplayed)
            markedDays.insert(DayOf(date).m_dt);
    }
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(monthsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CLxCalendar::IsDateMarked(int year, int month, int day) const
{
    const COleDateTime date = LxMakeCalendarDate(year, month, day);
    return date.GetStatus() == COleDateTime::valid && markedDays.count(date.m_dt) != 0;
}

void CLxCalendar::SetMinDate(const COleDateTime& date)
{
    // An empty date, or one before the library range, means no limit of its own.
    minDate = (IsEmptyDate(date) || !(date > LxCalendarMinDate())) ? LxCalendarMinDate() : DayOf(date);
    // The displayed range is pulled inside the new limit. The selection is left as it is, even if
    // it holds earlier days.
    if (firstDisplayed < minDate)
        firstDisplayed = minDate;
    if (lastDisplayed < minDate)
        lastDisplayed = minDate;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCalendar::SetMaxDate(const COleDateTime& date)
{
    if (IsEmptyDate(date) || !(date < LxCalendarMaxDate())) {
        maxDate = LxCalendarMaxDate();
    } else {
        // The limit covers its whole day: with a maximum of 5 May, a date of 5 May 14:00 can still
        // be selected. When the components form no calendar date, the library limit is used.
        maxDate = LxMakeCalendarDate(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
        if (maxDate.GetStatus() != COleDateTime::valid)
            maxDate = LxCalendarMaxDate();
    }
    if (firstDisplayed > maxDate)
        firstDisplayed = maxDate;
    if (lastDisplayed > maxDate)
        lastDisplayed = maxDate;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCalendar::SetFirstDayOfWeek(int day)
{
    if (day < 0) {
        // LOCALE_IFIRSTDAYOFWEEK counts from Monday ("0") to Sunday ("6"); the calendar counts from Sunday.
        const CString text = CLxLocaleScope::GetLocaleText(LOCALE_IFIRSTDAYOFWEEK);
        // The text "0" (Monday) becomes 1 and "6" (Sunday) becomes 0. Text that is not such a
        // digit is treated as "6", so the week then starts on Sunday.
        const int digit = (!text.IsEmpty() && text[0] >= L'0' && text[0] <= L'6') ? text[0] - L'0' : 6;
        day = (digit + 1) % 7;
    }
    // Kept within the week: the week-number hit test walks to this weekday and would never stop on 7 or more.
    firstDayOfWeek = day % 7;
    RecalcLayout(TRUE);
}

void CLxCalendar::SetFirstWeekOfYear(int rule)
{
    if (rule < 0) {
        const CString text = CLxLocaleScope::GetLocaleText(LOCALE_IFIRSTWEEKOFYEAR);
        // The digits 0 to 2 are used as they are, and other text falls back to rule 0. A rule
        // given by the caller is stored unchanged.
        rule = (!text.IsEmpty() && text[0] >= L'0' && text[0] <= L'2') ? text[0] - L'0' : 0;
    }
    firstWeekRule = rule;
    RecalcLayout(TRUE);
}

void CLxCalendar::EnableTodayButton(BOOL enable)
{
    showTodayButton = enable;
    RecalcLayout(TRUE);
}

void CLxCalendar::EnableWeekNumbers(BOOL enable)
{
    showWeekNumbers = enable;
    RecalcLayout(TRUE);
}

void CLxCalendar::EnableVisualManagerStyle(BOOL enable)
{
    visualManagerStyle = enable;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCalendar::SetDayColor(const COleDateTime& day, COLORREF color)
{
    const COleDateTime key = DayOf(day);
    if (color == (COLORREF)-1)
        dayColors.erase(key.m_dt);
    else
        dayColors[key.m_dt] = color;
    RedrawDay(key);
}

// An impossible month has 0 days, so a check of a day against the result fails for any day.
// February has 29 days in 2024 and 2000, but 28 in 1900, as full centuries are leap years only
// when divisible by 400.
int CLxCalendar::GetDaysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const BOOL leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

void CLxCalendar::TruncateTime(COleDateTime& date)
{
    date = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

BOOL CLxCalendar::GetMinMaxDates(const CList<DATE, DATE>& dates, COleDateTime& first, COleDateTime& last)
{
    // With an empty list both results keep their old values, so the caller has to check the
    // answer. The list need not be sorted.
    if (dates.IsEmpty())
        return FALSE;
    DATE lo = dates.GetHead();
    DATE hi = lo;
    for (POSITION pos = dates.GetHeadPosition(); pos != nullptr;) {
        const DATE day = dates.GetNext(pos);
        lo = std::min(lo, day);
        hi = std::max(hi, day);
    }
    first = lo;
    last = hi;
    return TRUE;
}

COleDateTime CLxCalendar::GetWeekStart(const COleDateTime& date) const
{
    // GetDayOfWeek counts from 1 for Sunday, firstDayOfWeek from 0. Adding 6 evens this out and
    // keeps the value from going negative. With weeks starting on Monday (1), a Wednesday gives (4
    // - 1 + 6) % 7 = 2 days back and a Sunday (1 - 1 + 6) % 7 = 6. The time of day is kept.
    const int back = (date.GetDayOfWeek() - firstDayOfWeek + 6) % 7;
    return date - COleDateTimeSpan(back, 0, 0, 0);
}
