// COleDateTime and COleDateTimeSpan: OLE automation dates (days since 30 December 1899) with a status.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <ctime>
#include "framework/String.h"
#include "framework/Archive.h"

// winbase.h maps GetCurrentTime() to GetTickCount(); the name belongs to COleDateTime here.
#undef GetCurrentTime

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() noexcept : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }
    DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    double GetTotalDays() const noexcept { return m_span; }
    double GetTotalHours() const noexcept { return m_span * 24; }
    double GetTotalMinutes() const noexcept { return m_span * 24 * 60; }
    double GetTotalSeconds() const noexcept { return m_span * 24 * 60 * 60; }
    LONG GetDays() const noexcept;
    LONG GetHours() const noexcept;
    LONG GetMinutes() const noexcept;
    LONG GetSeconds() const noexcept;

    operator double() const noexcept { return m_span; }
    COleDateTimeSpan& operator=(double dblSpanSrc) noexcept { m_span = dblSpanSrc; m_status = valid; return *this; }

    bool operator==(const COleDateTimeSpan& other) const noexcept
    {
        return m_status == other.m_status && m_span == other.m_span;
    }
    bool operator!=(const COleDateTimeSpan& other) const noexcept { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const noexcept { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const noexcept { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const noexcept { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const noexcept { return m_span >= other.m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const noexcept;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const noexcept;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) noexcept { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) noexcept { return *this = *this - other; }
    COleDateTimeSpan operator-() const noexcept;

    // Formats with %D (days), %H, %M, %S (two digits) and the wcsftime codes of a zero date.
    CString Format(LPCWSTR pFormat) const;

    double m_span;
    DateTimeSpanStatus m_status;
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // The current local time.
    static COleDateTime WINAPI GetCurrentTime() noexcept;

    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(const VARIANT& varSrc) noexcept;
    COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc), m_status(valid) {}
    // A UTC time_t, shown as local time.
    COleDateTime(__time64_t timeSrc) noexcept;
    COleDateTime(const SYSTEMTIME& systimeSrc) noexcept;
    // A UTC file time, converted to local time (FileTimeToLocalFileTime).
    COleDateTime(const FILETIME& filetimeSrc) noexcept;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    COleDateTime(WORD wDosDate, WORD wDosTime) noexcept;

    COleDateTime& operator=(const VARIANT& varSrc) noexcept { return *this = COleDateTime(varSrc); }
    COleDateTime& operator=(DATE dtSrc) noexcept { m_dt = dtSrc; m_status = valid; return *this; }
    COleDateTime& operator=(const __time64_t& timeSrc) noexcept { return *this = COleDateTime(timeSrc); }
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc) noexcept { return *this = COleDateTime(systimeSrc); }
    COleDateTime& operator=(const FILETIME& filetimeSrc) noexcept { return *this = COleDateTime(filetimeSrc); }

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }
    operator DATE() const noexcept { return m_dt; }

    bool GetAsSystemTime(SYSTEMTIME& sysTime) const noexcept;
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    // 1 = Sunday ... 7 = Saturday; -1 when not valid.
    int GetDayOfWeek() const noexcept;
    // 1 = 1 January; -1 when not valid.
    int GetDayOfYear() const noexcept;

    // Sets the value; the status becomes invalid (and the result 1) for an impossible date or time.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    int SetDate(int nYear, int nMonth, int nDay) noexcept { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) noexcept { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // Parses through VarDateFromStr; FALSE (status invalid) when the text is no date.
    bool ParseDateTime(LPCWSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);
    // Formats through VarBstrFromDate with the locale's forms.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // Formats with the C runtime's wcsftime codes.
    CString Format(LPCWSTR lpszFormat) const;
    CString Format(UINT nFormatID) const;

    bool operator==(const COleDateTime& date) const noexcept { return m_status == date.m_status && m_dt == date.m_dt; }
    bool operator!=(const COleDateTime& date) const noexcept { return !(*this == date); }
    // Ordering is false whenever either date is not valid.
    bool operator<(const COleDateTime& date) const noexcept;
    bool operator>(const COleDateTime& date) const noexcept;
    bool operator<=(const COleDateTime& date) const noexcept;
    bool operator>=(const COleDateTime& date) const noexcept;

    COleDateTime operator+(COleDateTimeSpan dateSpan) const noexcept;
    COleDateTime operator-(COleDateTimeSpan dateSpan) const noexcept;
    COleDateTime& operator+=(COleDateTimeSpan dateSpan) noexcept { return *this = *this + dateSpan; }
    COleDateTime& operator-=(COleDateTimeSpan dateSpan) noexcept { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-(const COleDateTime& date) const noexcept;

    DATE m_dt;
    DateTimeStatus m_status;
};

// Archive form: INT32 status, then the double.
CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc);
CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& dateSpanSrc);
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc);
