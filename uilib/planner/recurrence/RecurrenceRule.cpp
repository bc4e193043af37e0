// The recurrence rule base, its property and archive forms, and the registry of rule classes.
#include "framework/Pch.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"

#include "uilib/planner/appointments/AppointmentProperty.h"

// Keeps what the recurrence patterns share: the first date, the times of day, the end of the
// series and an id. The walk here starts at the first date and asks the pattern's own stepping for
// the next occurrence until it reaches the wanted date or gets the zero date. The fields travel in
// two forms, an archive and a property list; copying and comparing go through the list, so a
// pattern that adds its fields there is covered by both. A single registry holds the runtime
// classes of rules.
IMPLEMENT_SERIAL(CLxRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNCREATE(CLxRecurrenceRuleRegistrator, CObject)

namespace {

void AddRuleValue(CLxAppointmentPropertyList& props, DWORD id, CLxAppointmentProperty* property)
{
    // A property the list refuses still belongs to this function and would leak without the
    // delete.
    if (!props.Add(id, property))
        delete property;
}

} // namespace

CLxRecurrenceBaseRule::CLxRecurrenceBaseRule() = default;

void CLxRecurrenceBaseRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << startDate << startTime << finishTime << LONG(limitType) << limitDate << LONG(limitCount) << ruleId;
        return;
    }
    // MFC lets the schema be asked once per object, so it is kept here; derived classes call this
    // method first and must not ask again.
    const UINT schema = ar.GetObjectSchema();
    LONG limit = 0;
    LONG count = 0;
    ar >> startDate >> startTime >> finishTime >> limit >> limitDate >> count;
    limitType = limit;
    limitCount = count;
    // Rules stored with schema 1 carry no id.
    if (schema > 1)
        ar >> ruleId;
}

void CLxRecurrenceBaseRule::GetProperties(CLxAppointmentPropertyList& props) const
{
    // Emptying the list means a derived class must call this before it adds its own fields.
    props.RemoveAll();
    AddRuleValue(props, RecurrencePropertyStartDate, new CLxAppointmentProperty(startDate));
    AddRuleValue(props, RecurrencePropertyStartTime, new CLxAppointmentProperty(startTime));
    AddRuleValue(props, RecurrencePropertyFinishTime, new CLxAppointmentProperty(finishTime));
    AddRuleValue(props, RecurrencePropertyLimitType, new CLxAppointmentProperty(long(limitType)));
    AddRuleValue(props, RecurrencePropertyLimitCount, new CLxAppointmentProperty(long(limitCount)));
    AddRuleValue(props, RecurrencePropertyLimitDate, new CLxAppointmentProperty(limitDate));
}

void CLxRecurrenceBaseRule::SetProperties(const CLxAppointmentPropertyList& props)
{
    if (props.IsEmpty())
        return;
    // A property missing from the list leaves its field as it was, so a partial list changes just
    // what it holds.
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyStartDate))
        startDate = value->AsDateTime();
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyStartTime))
        startTime = value->AsDateTimeSpan();
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyFinishTime))
        finishTime = value->AsDateTimeSpan();
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyLimitType))
        limitType = value->AsLong();
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyLimitCount))
        limitCount = value->AsLong();
    if (const CLxAppointmentProperty* value = props.GetValue(RecurrencePropertyLimitDate))
        limitDate = value->AsDateTime();
}

void CLxRecurrenceBaseRule::CorrectStart() {}

COleDateTime CLxRecurrenceBaseRule::GetOccurrenceOnOrAfter(const COleDateTime& date) const
{
    const COleDateTime zero;
    COleDateTime d = startDate;
    if (d > date)
        return zero;
    // The zero date must be tested first: it is earlier than a later date, and stepping from it
    // gives it again, so the loop would not end.
    while (d != zero && d < date)
        d = GetNextOccurrence(d);
    return d;
}

COleDateTime CLxRecurrenceBaseRule::GetNextOccurrence(const COleDateTime&) const
{
    return COleDateTime();
}

COleDateTime CLxRecurrenceBaseRule::ReservedDateQuery(const COleDateTime&) const
{
    return COleDateTime();
}

BOOL CLxRecurrenceBaseRule::IsEqual(const CLxRecurrenceBaseRule& other) const
{
    if (ruleId != other.ruleId)
        return FALSE;
    CLxAppointmentPropertyList mine;
    CLxAppointmentPropertyList theirs;
    GetProperties(mine);
    other.GetProperties(theirs);
    return mine.IsEqual(theirs);
}

BOOL CLxRecurrenceBaseRule::IsNotEqual(const CLxRecurrenceBaseRule& other) const
{
    return !IsEqual(other);
}

CLxRecurrenceBaseRule* CLxRecurrenceBaseRule::CreateCopy() const
{
    // The object is made from the rule's real class, and the virtual property methods carry its
    // derived fields across.
    auto* copy = DYNAMIC_DOWNCAST(CLxRecurrenceBaseRule, GetRuntimeClass()->CreateObject());
    if (!copy)
        return nullptr;
    CLxAppointmentPropertyList props;
    GetProperties(props);
    copy->SetProperties(props);
    // The property list does not hold the id, so it is copied apart; IsEqual compares it apart for
    // the same reason.
    copy->ruleId = ruleId;
    return copy;
}

void CLxRecurrenceBaseRule::SetStartDate(const COleDateTime& date)
{
    // The time of day is dropped: 5 March 14:30 becomes 5 March 00:00.
    COleDateTime day;
    day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    startDate = day;
}

void CLxRecurrenceBaseRule::SetTimeInterval(const COleDateTimeSpan& start, const COleDateTimeSpan& finish)
{
    startTime = start;
    finishTime = finish;
}

void CLxRecurrenceBaseRule::TakeDefaultID(DWORD id)
{
    if (ruleId == 0)
        ruleId = id;
}

BOOL CLxRecurrenceBaseRule::IsPastLimitDate(const COleDateTime& d) const
{
    // The comparison is strict, so an occurrence equal to the limit date still belongs to the
    // series.
    return limitType == RecurrenceLimitDate && limitDate < d;
}

// ---- CLxRecurrenceRuleRegistrator

INT_PTR CLxRecurrenceRuleRegistrator::AddRule(CRuntimeClass* ruleClass)
{
    if (!ruleClass || !ruleClass->IsDerivedFrom(RUNTIME_CLASS(CLxRecurrenceBaseRule)))
        return 0;
    rules.Add(ruleClass);
    return rules.GetSize();
}

CLxRecurrenceRuleRegistrator& CLxRecurrenceRuleRegistrator::Get()
{
    // Made at first use, not at static construction: the order of static construction across files is not fixed,
    // and the library never reads the registry back, so when it is made cannot be seen.
    static CLxRecurrenceRuleRegistrator registrator;
    return registrator;
}
