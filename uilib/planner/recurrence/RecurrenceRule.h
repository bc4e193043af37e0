// Recurrence rules: the base rule (first date, times of day, end of the series), the daily, weekly, monthly and
// yearly patterns, and the registry of rule classes.
#pragma once
#include "framework/Pch.h"

class CLxAppointmentPropertyList;

enum RecurrenceLimit { RecurrenceLimitNone = 0, RecurrenceLimitCount = 1, RecurrenceLimitDate = 2 };
enum RecurrenceRuleID {
    RecurrenceRuleDaily = 1,
    RecurrenceRuleWeekly = 2,
    RecurrenceRuleMonthly = 3,
    RecurrenceRuleYearly = 4
};
enum RecurrenceRuleProperty {
    RecurrencePropertyStartDate = 100,
    RecurrencePropertyStartTime = 101,
    RecurrencePropertyFinishTime = 102,
    RecurrencePropertyLimitType = 103,
    RecurrencePropertyLimitCount = 104,
    RecurrencePropertyLimitDate = 105,
    RecurrencePropertyRuleField1 = 106
};
enum RecurrenceWeekDays {
    WeekDayMonday = 1,
    WeekDayTuesday = 2,
    WeekDayWednesday = 4,
    WeekDayThursday = 8,
    WeekDayFriday = 16,
    WeekDaySaturday = 32,
    WeekDaySunday = 64
};
enum RecurrenceWeekNumber {
    WeekNumberFirst = 0,
    WeekNumberSecond = 1,
    WeekNumberThird = 2,
    WeekNumberFourth = 3,
    WeekNumberLast = 4
};
enum RecurrenceDayKind {
    DayKindDay = 0,
    DayKindWeekday = 1,
    DayKindWeekendDay = 2,
    DayKindMonday = 3,
    DayKindTuesday = 4,
    DayKindWednesday = 5,
    DayKindThursday = 6,
    DayKindFriday = 7,
    DayKindSaturday = 8,
    DayKindSunday = 9
};

class CLxRecurrenceBaseRule : public CObject {
    DECLARE_SERIAL(CLxRecurrenceBaseRule)
public:
    CLxRecurrenceBaseRule();

    void Serialize(CArchive& ar) override;
    virtual void GetProperties(CLxAppointmentPropertyList& props) const;
    virtual void SetProperties(const CLxAppointmentPropertyList& props);
    // Moves the start date to the first date the rule really produces.
    virtual void CorrectStart();
    // date itself or the first occurrence after it; the zero date when the series ends first.
    virtual COleDateTime GetOccurrenceOnOrAfter(const COleDateTime& date) const;
    // The occurrence after prev, or the zero date when the series has ended.
    virtual COleDateTime GetNextOccurrence(const COleDateTime& prev) const;
    virtual COleDateTime ReservedDateQuery(const COleDateTime& date) const;
    virtual BOOL IsEqual(const CLxRecurrenceBaseRule& other) const;
    virtual BOOL IsNotEqual(const CLxRecurrenceBaseRule& other) const;

    // A copy of the same class with the same properties and id, owned by the caller.
    CLxRecurrenceBaseRule* CreateCopy() const;
    void SetStartDate(const COleDateTime& date);
    void SetID(DWORD id) { ruleId = id; }
    void SetTimeInterval(const COleDateTimeSpan& start, const COleDateTimeSpan& finish);
    void SetLimitType(int limit) { limitType = limit; }
    void SetLimitDate(const COleDateTime& date) { limitDate = date; }
    void SetLimitCount(int count) { limitCount = count; }

    const COleDateTime& GetStartDate() const { return startDate; }
    const COleDateTimeSpan& GetStartTime() const { return startTime; }
    const COleDateTimeSpan& GetFinishTime() const { return finishTime; }
    int GetLimitType() const { return limitType; }
    const COleDateTime& GetLimitDate() const { return limitDate; }
    int GetLimitCount() const { return limitCount; }
    DWORD GetID() const { return ruleId; }

protected:
    // Takes the class's id after reading when the stored one is 0.
    void TakeDefaultID(DWORD id);
    // Whether the date-limited series has ended before d.
    BOOL IsPastLimitDate(const COleDateTime& d) const;

private:
    COleDateTime startDate;
    COleDateTimeSpan startTime;
    COleDateTimeSpan finishTime;
    int limitType = RecurrenceLimitNone;
    COleDateTime limitDate;
    int limitCount = 10;
    DWORD ruleId = 0;
};

// Every N days (kind 0) or every weekday (kind 1).
class CLxRecurrenceRuleDaily : public CLxRecurrenceBaseRule {
    DECLARE_SERIAL(CLxRecurrenceRuleDaily)
public:
    void Serialize(CArchive& ar) override;
    void GetProperties(CLxAppointmentPropertyList& props) const override;
    void SetProperties(const CLxAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& prev) const override;
    // Reaches the first occurrence on or after date arithmetically instead of stepping from the start.
    COleDateTime GetOccurrenceOnOrAfter(const COleDateTime& date) const override;

    int GetKind() const { return kind; }
    int GetInterval() const { return interval; }
    void SetKind(int value) { kind = value; }
    void SetInterval(int value) { interval = value; }

private:
    // d, or the zero date when the series has ended before d.
    COleDateTime LimitOccurrence(const COleDateTime& d) const;

    int kind = 0;
    int interval = 1;
};

// On a set of weekdays in every Nth week (weeks run Monday to Sunday).
class CLxRecurrenceRuleWeekly : public CLxRecurrenceBaseRule {
    DECLARE_SERIAL(CLxRecurrenceRuleWeekly)
public:
    void Serialize(CArchive& ar) override;
    void GetProperties(CLxAppointmentPropertyList& props) const override;
    void SetProperties(const CLxAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& prev) const override;
    // Reaches the first occurrence on or after date arithmetically instead of stepping from the start.
    COleDateTime GetOccurrenceOnOrAfter(const COleDateTime& date) const override;

    int GetInterval() const { return interval; }
    void SetInterval(int value) { interval = value; }
    DWORD GetDays() const { return days; }
    void SetDays(DWORD value);
    DWORD GetFirstDay() const;
    DWORD GetNextDay(DWORD bit) const;
    DWORD GetLastDay() const;
    int CountDays() const;
    static int DayBitToWeekday(DWORD bit);
    static DWORD WeekdayToDayBit(int weekday);

private:
    COleDateTime LimitOccurrence(const COleDateTime& d) const;

    int interval = 1;
    DWORD days = WeekDayMonday;
    DWORD firstDay = WeekDayMonday;
    DWORD lastDay = WeekDayMonday;
    int dayCount = 1;
};

// Day D of every I months (form 0) or the Nth day of a kind every I months (form 1).
class CLxRecurrenceRuleMonthly : public CLxRecurrenceBaseRule {
    DECLARE_SERIAL(CLxRecurrenceRuleMonthly)
public:
    void Serialize(CArchive& ar) override;
    void GetProperties(CLxAppointmentPropertyList& props) const override;
    void SetProperties(const CLxAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& prev) const override;
    // Reaches the first occurrence on or after date arithmetically instead of stepping from the start.
    COleDateTime GetOccurrenceOnOrAfter(const COleDateTime& date) const override;
    // The occurrence's day number in a month, not yet limited to the month's length.
    int GetDay(int month, int year) const;

    int form = 0;
    int day = 1;
    int dayInterval = 1;
    int weekNumber = WeekNumberFirst;
    int dayKind = DayKindDay;
    int kindInterval = 1;

private:
    int Interval() const { return form == 0 ? dayInterval : kindInterval; }
    // The occurrence in the month numbered year * 12 + month - 1.
    COleDateTime OccurrenceInMonth(int monthIndex) const;
    COleDateTime LimitOccurrence(const COleDateTime& d) const;
};

// Day D of month M (form 0) or the Nth day of a kind in month M (form 1), every year.
class CLxRecurrenceRuleYearly : public CLxRecurrenceBaseRule {
    DECLARE_SERIAL(CLxRecurrenceRuleYearly)
public:
    void Serialize(CArchive& ar) override;
    void GetProperties(CLxAppointmentPropertyList& props) const override;
    void SetProperties(const CLxAppointmentPropertyList& props) override;
    void CorrectStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& prev) const override;
    // Reaches the first occurrence on or after date arithmetically instead of stepping from the start.
    COleDateTime GetOccurrenceOnOrAfter(const COleDateTime& date) const override;
    int GetDay(int year) const;

    int form = 0;
    int dayMonth = 1;
    int day = 1;
    int weekNumber = WeekNumberFirst;
    int dayKind = DayKindDay;
    int kindMonth = 1;

private:
    int Month() const { return form == 0 ? dayMonth : kindMonth; }
    COleDateTime OccurrenceIn(int year) const;
    COleDateTime LimitOccurrence(const COleDateTime& d) const;
};

// The runtime classes of the rule kinds, in registration order.
class CLxRecurrenceRuleRegistrator : public CObject {
    DECLARE_DYNCREATE(CLxRecurrenceRuleRegistrator)
public:
    // 0 for a null class or one not derived from the base rule; else the new count.
    INT_PTR AddRule(CRuntimeClass* ruleClass);
    INT_PTR GetCount() const { return rules.GetSize(); }
    CRuntimeClass* GetRule(INT_PTR index) const { return rules[index]; }

    static CLxRecurrenceRuleRegistrator& Get();

private:
    CArray<CRuntimeClass*, CRuntimeClass*> rules;
};
