// COleDateTime and COleDateTimeSpan.
#include "framework/Pch.h"
#include <cmath>

namespace {

// Does arithmetic on OLE DATE doubles and time spans, and converts dates to and from calendar
// fields, system times, text and archives. SetDateTime builds values with MakeDate, while the
// field getters and wcsftime formatting take them apart with SplitDate; both rest on the day
// counts of DaysFromCivil and CivilFromDays. Below zero a DATE does not run in time order, so
// ordering and arithmetic map it with DoubleFromDate first, and sums return through
// DateFromDouble. A status travels beside each number, and arithmetic carries a null or invalid
// operand into its result.
const double MinDate = -657434.0;  // 1 January 100
// 23:59:59 is 0.999988 of a day, so the last second still lies below this bound.
const double MaxDate = 2958465.99999; // 31 December 9999, 23:59:59
const LONGLONG SecondsPerDay = 86400;
const LONGLONG DaysFrom1970To1899 = 25569; // 1899-12-30 is day -25569 of the Unix epoch

// dayOfWeek and dayOfYear count from 1, so the SYSTEMTIME and tm conversions subtract 1.
struct DateParts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
LONGLONG DaysFromCivil(LONGLONG y, int m, int d)
{
    // The year starts in March here, which puts the leap day last; January and February count to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years as well, which keeps yoe within 0 to 399: -1 gives -400 / 400
    // = -1.
    LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    LONGLONG yoe = y - era * 400;
    LONGLONG doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the March year is 1969, so era 4, yoe 369, doy 306 and doe 135080; 584388 +
    // 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

// Reverses DaysFromCivil: splits off the 400-year era, then the March-based year, then month and
// day.
void CivilFromDays(LONGLONG z, int& y, int& m, int& d)
{
    z += 719468;
    LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    LONGLONG doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460 is the last of the first four
    // years: 1459 / 365 gives year 3, where 1460 / 365 would give 4.
    LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: day 306 gives 1532 / 153 = 10, which the next lines turn into
    // January.
    LONGLONG mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// DATE values below zero keep their time of day as a positive fraction; this maps them onto a straight line.
double DoubleFromDate(DATE dt)
{
    if (dt >= 0)
        return dt;
    // -1.25 is 06:00 on day -1: the whole part is -1 and the result -1 + 0.25 = -0.75.
    double whole = std::ceil(dt);
    return whole - (dt - whole);
}

DATE DateFromDouble(double value)
{
    if (value >= 0)
        return value;
    // The way back: -0.75 has floor -1, and -1 + (-1 + 0.75) gives -1.25.
    double whole = std::floor(value);
    return whole + (whole - value);
}

bool SplitDate(DATE dt, DateParts& parts)
{
    // The negated range test also turns down NaN, which fails both comparisons.
    if (!(dt >= MinDate && dt <= MaxDate))
        return false;
    double whole = dt < 0 ? std::ceil(dt) : std::floor(dt);
    LONGLONG day = LONGLONG(whole);
    LONGLONG seconds = std::llround(std::fabs(dt - whole) * double(SecondsPerDay));
    // Rounding can reach midnight: a fraction of 0.999999 is 86399.91 seconds, rounds to 86400 and
    // becomes 00:00 of the next day.
    if (seconds >= SecondsPerDay) {
        seconds -= SecondsPerDay;
        ++day;
    }
    LONGLONG unixDay = day - DaysFrom1970To1899;
    CivilFromDays(unixDay, parts.year, parts.month, parts.day);
    parts.hour = int(seconds / 3600);
    parts.minute = int(seconds / 60 % 60);
    parts.second = int(seconds % 60);
    // The remainder is negative before 1970, so 7 is added first. Day 0 gives 4, then 5, Thursday
    // when Sunday is 1.
    parts.dayOfWeek = int(((unixDay % 7) + 7 + 4) % 7) + 1; // 1970-01-01 was a Thursday
    parts.dayOfYear = int(unixDay - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

bool MakeDate(int y, int mo, int d, int h, int mi, int s, DATE& dt)
{
    // The month is tested before DaysInMonth uses it as an index. On failure dt stays untouched.
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo))
        return false;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    double day = double(DaysFromCivil(y, mo, d) + DaysFrom1970To1899);
    double time = double(h * 3600 + mi * 60 + s) / double(SecondsPerDay);
    // Below zero the time moves the number away from zero: 29 December 1899, 06:00 is -1 - 0.25 =
    // -1.25.
    dt = day >= 0 ? day + time : day - time;
    return true;
}

} // namespace

// ---- COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    // The parts are summed without range checks, so 0 days and 36 hours make 1.5.
    m_span = double(lDays) + double(nHours) / 24 + double(nMins) / (24 * 60) + double(nSecs) / SecondsPerDay;
    m_status = valid;
}

LONG COleDateTimeSpan::GetDays() const noexcept
{
    // Each part getter rounds to whole seconds first, so that the parts agree: 1.25 days is 108000
    // seconds, 1 day and 6 hours. Negative spans truncate toward zero: -1.5 gives -1 day and -12
    // hours.
    return LONG(std::llround(m_span * SecondsPerDay) / SecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const noexcept
{
    return LONG(std::llround(m_span * SecondsPerDay) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const noexcept
{
    return LONG(std::llround(m_span * SecondsPerDay) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const noexcept
{
    return LONG(std::llround(m_span * SecondsPerDay) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const noexcept
{
    COleDateTimeSpan result(m_span + other.m_span);
    // Null wins over invalid when the operands differ.
    if (m_status != valid || other.m_status != valid)
        result.m_status = (m_status == null || other.m_status == null) ? null : invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const noexcept
{
    COleDateTimeSpan negated(-other.m_span);
    // The constructor from double sets valid, so the operand's status has to be copied.
    negated.m_status = other.m_status;
    return *this + negated;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

CString COleDateTimeSpan::Format(LPCWSTR pFormat) const
{
    CString result;
    if (m_status != valid || !pFormat)
        return result;
    for (const wchar_t* p = pFormat; *p; ++p) {
        // A percent sign at the very end has no code after it and is copied as text.
        if (*p != L'%' || !p[1]) {
            result += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case L'D': result.AppendFormat(L"%ld", long(GetDays())); break;
        case L'H': result.AppendFormat(L"%02ld", long(GetHours())); break;
        case L'M': result.AppendFormat(L"%02ld", long(GetMinutes())); break;
        case L'S': result.AppendFormat(L"%02ld", long(GetSeconds())); break;
        case L'%': result += L'%'; break;
        // An unknown code stays in the text together with its percent sign.
        default: result += L'%'; result += *p; break;
        }
    }
    return result;
}

// ---- COleDateTime

COleDateTime COleDateTime::GetCurrentTime() noexcept
{
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    return COleDateTime(st);
}

COleDateTime::COleDateTime(const VARIANT& varSrc) noexcept
    : m_dt(0), m_status(valid)
{
    if (varSrc.vt == VT_DATE) {
        m_dt = varSrc.date;
        return;
    }
    // The source is const, so the conversion writes to a separate variant. A VT_DATE result owns
    // no memory and needs no VariantClear.
    VARIANT converted;
    ::VariantInit(&converted);
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&varSrc), 0, VT_DATE))) {
        m_status = invalid;
        return;
    }
    m_dt = converted.date;
}

COleDateTime::COleDateTime(__time64_t timeSrc) noexcept
    : m_dt(0), m_status(valid)
{
    // Turns seconds since 1970 into 100 ns ticks since 1601. Unsigned wraparound carries times
    // before 1970 through: -1 gives 116444735990000000.
    ULONGLONG ticks = ULONGLONG(timeSrc) * 10000000ULL + 116444736000000000ULL;
    FILETIME ft{DWORD(ticks), DWORD(ticks >> 32)};
    *this = COleDateTime(ft);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) noexcept
    : m_dt(0), m_status(valid)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) noexcept
    : m_dt(0), m_status(valid)
{
    FILETIME local{};
    SYSTEMTIME st{};
    if (!::FileTimeToLocalFileTime(&filetimeSrc, &local) || !::FileTimeToSystemTime(&local, &st)) {
        m_status = invalid;
        return;
    }
    *this = COleDateTime(st);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
    : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) noexcept
    : m_dt(0), m_status(valid)
{
    if (!::DosDateTimeToVariantTime(wDosDate, wDosTime, &m_dt))
        m_status = invalid;
}

// Returns 0 on success and 1 on failure; after a failure m_dt keeps its former number and only the
// status changes.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    if (MakeDate(nYear, nMonth, nDay, nHour, nMin, nSec, m_dt)) {
        m_status = valid;
        return 0;
    }
    m_status = invalid;
    return 1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const noexcept
{
    DateParts parts{};
    // On failure sysTime is left as the caller passed it.
    if (m_status != valid || !SplitDate(m_dt, parts))
        return false;
    sysTime.wYear = WORD(parts.year);
    sysTime.wMonth = WORD(parts.month);
    sysTime.wDay = WORD(parts.day);
    sysTime.wHour = WORD(parts.hour);
    sysTime.wMinute = WORD(parts.minute);
    sysTime.wSecond = WORD(parts.second);
    sysTime.wMilliseconds = 0;
    sysTime.wDayOfWeek = WORD(parts.dayOfWeek - 1);
    return true;
}

// Defines one getter per field; each call splits the date again and gives -1 when the status is
// not valid or the number is out of range.
#define LX_DATE_PART(name, field) \
    int COleDateTime::name() const noexcept \
    { \
        DateParts parts{}; \
        return m_status == valid && SplitDate(m_dt, parts) ? parts.field : -1; \
    }
LX_DATE_PART(GetYear, year)
LX_DATE_PART(GetMonth, month)
LX_DATE_PART(GetDay, day)
LX_DATE_PART(GetHour, hour)
LX_DATE_PART(GetMinute, minute)
LX_DATE_PART(GetSecond, second)
LX_DATE_PART(GetDayOfWeek, dayOfWeek)
LX_DATE_PART(GetDayOfYear, dayOfYear)
#undef LX_DATE_PART

bool COleDateTime::ParseDateTime(LPCWSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    if (!lpszDate) {
        m_status = invalid;
        return false;
    }
    DATE dt = 0;
    HRESULT hr = ::VarDateFromStr(const_cast<LPOLESTR>(lpszDate), lcid, dwFlags, &dt);
    // Running out of memory says nothing about the text, so it throws, while other failures only
    // set the status.
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr)) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    m_dt = dt;
    m_status = valid;
    return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(L"Invalid DateTime");
    BSTR text = nullptr;
    HRESULT hr = ::VarBstrFromDate(m_dt, lcid, dwFlags, &text);
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr))
        return CString(L"Invalid DateTime");
    // The BSTR belongs to this method, so it is copied before it is freed.
    CString result(text, int(::SysStringLen(text)));
    ::SysFreeString(text);
    return result;
}

CString COleDateTime::Format(LPCWSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    DateParts parts{};
    if (m_status != valid || !SplitDate(m_dt, parts))
        return CString(L"Invalid DateTime");
    // Only a valid date gets this far: a null or invalid one has returned already, whatever the
    // format.
    if (!lpszFormat)
        AfxThrowInvalidArgException();
    tm t{};
    t.tm_year = parts.year - 1900;
    t.tm_mon = parts.month - 1;
    t.tm_mday = parts.day;
    t.tm_hour = parts.hour;
    t.tm_min = parts.minute;
    t.tm_sec = parts.second;
    t.tm_wday = parts.dayOfWeek - 1;
    t.tm_yday = parts.dayOfYear - 1;
    t.tm_isdst = -1;
    wchar_t buffer[512];
    // wcsftime returns 0 when the text does not fit the buffer, and the result is then empty.
    size_t n = wcsftime(buffer, sizeof(buffer) / sizeof(buffer[0]), lpszFormat, &t);
    return CString(buffer, int(n));
}

CString COleDateTime::Format(UINT nFormatID) const
{
    CString format;
    // A missing string resource throws whatever the status of the date.
    if (!format.LoadString(nFormatID))
        AfxThrowInvalidArgException();
    return Format(static_cast<LPCWSTR>(format));
}

bool COleDateTime::operator<(const COleDateTime& date) const noexcept
{
    // Compares on the straight line, since -1.75 (18:00) is later than -1.25 (06:00) on the same
    // day.
    return m_status == valid && date.m_status == valid && DoubleFromDate(m_dt) < DoubleFromDate(date.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& date) const noexcept
{
    return m_status == valid && date.m_status == valid && DoubleFromDate(m_dt) > DoubleFromDate(date.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& date) const noexcept
{
    return *this < date || *this == date;
}

bool COleDateTime::operator>=(const COleDateTime& date) const noexcept
{
    return *this > date || *this == date;
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan dateSpan) const noexcept
{
    COleDateTime result;
    if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid) {
        result.m_status = (m_status == null || dateSpan.m_status == COleDateTimeSpan::null) ? null : invalid;
        return result;
    }
    // For -1.25 plus half a day, -0.75 + 0.5 = -0.25 maps back to -1.75, 18:00 on the same day.
    result.m_dt = DateFromDouble(DoubleFromDate(m_dt) + dateSpan.m_span);
    // A sum outside the range keeps its number but becomes invalid.
    if (!(result.m_dt >= MinDate && result.m_dt <= MaxDate))
        result.m_status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan dateSpan) const noexcept
{
    // Negating keeps the span's status, so operator+ still sees a null or invalid span.
    return *this + -dateSpan;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept
{
    // The difference is taken even for dates that are not valid; the status then marks it.
    COleDateTimeSpan result(DoubleFromDate(m_dt) - DoubleFromDate(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        result.m_status = (m_status == null || date.m_status == null) ? COleDateTimeSpan::null
                                                                     : COleDateTimeSpan::invalid;
    return result;
}

CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    // The status goes first, and operator>> has to read in the same order.
    return ar << LONG(dateSrc.m_status) << dateSrc.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    // Read at the width operator<< wrote, then converted to the enum.
    LONG status = 0;
    ar >> status >> dateSrc.m_dt;
    dateSrc.m_status = COleDateTime::DateTimeStatus(status);
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& dateSpanSrc)
{
    // Same layout as for COleDateTime: the status, then the number of days.
    return ar << LONG(dateSpanSrc.m_status) << dateSpanSrc.m_span;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc)
{
    LONG status = 0;
    ar >> status >> dateSpanSrc.m_span;
    dateSpanSrc.m_status = COleDateTimeSpan::DateTimeSpanStatus(status);
    return ar;
}
