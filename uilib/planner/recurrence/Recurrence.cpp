// CLxRecurrence: occurrences of a series in an interval, exceptions and the archive form.
#include "framework/Pch.h"
#include "uilib/planner/recurrence/Recurrence.h"

#include "uilib/planner/recurrence/RecurrenceRule.h"
#include "uilib/planner/views/PlannerDates.h"

// Turns a recurrence rule and a master appointment into single occurrences, and keeps the dates
// that depart from the rule. Exceptions are held by the occurrence's original date, so one that
// was moved is still found under the date the rule gives it. Query serves the exceptions first,
// then walks the rule and passes over those dates, so that none comes twice. The destructor frees
// the rule copy and the exceptions but leaves the master alone. Setting a rule drops the
// exceptions, so the rule has to come before them.
IMPLEMENT_SERIAL(CLxRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// A new property of source's class holding a copy of its value; null when the class cannot be created.
CLxAppointmentBaseProperty* CopyRecurrenceProperty(const CLxAppointmentBaseProperty& source)
{
    auto* copy = DYNAMIC_DOWNCAST(CLxAppointmentBaseProperty, source.GetRuntimeClass()->CreateObject());
    if (copy)
        copy->CopyFrom(source);
    return copy;
}

BOOL TouchesInterval(const COleDateTime& start, const COleDateTime& finish, const COleDateTime& from,
                     const COleDateTime& to)
{
    // Both ends count: 9:00 to 10:00 touches an interval that begins at 10:00. The last test
    // catches a span that covers the whole interval with neither end inside it.
    const BOOL startIn = from <= start && start <= to;
    const BOOL finishIn = from <= finish && finish <= to;
    return startIn || finishIn || (start < from && finish > to);
}

} // namespace

CLxRecurrence::~CLxRecurrence()
{
    delete ruleCopy;
    RemoveAllExceptions();
}

CLxRecurrence::XKey CLxRecurrence::MakeKey(const COleDateTime& date)
{
    const int status = static_cast<int>(date.GetStatus());
    // Null dates share one key, whatever number they carry. Other dates match only by exactly the
    // same number and status, so callers must pass the occurrence date as the rule gave it.
    return XKey(status, status == COleDateTime::null ? 0.0 : date.m_dt);
}

COleDateTime CLxRecurrence::KeyDate(const XKey& key)
{
    COleDateTime date(key.second);
    date.SetStatus(static_cast<COleDateTime::DateTimeStatus>(key.first));
    return date;
}

void CLxRecurrence::SetRule(const CLxRecurrenceBaseRule* rule)
{
    if (!rule)
        return;
    delete ruleCopy;
    ruleCopy = nullptr;
    RemoveAllExceptions();
    ruleCopy = rule->CreateCopy();
}

const CLxRecurrence::XLxRecurrenceException* CLxRecurrence::GetException(const COleDateTime& date) const
{
    const auto it = exceptions.find(MakeKey(date));
    return it == exceptions.end() ? nullptr : it->second;
}

void CLxRecurrence::RemoveAllExceptions()
{
    for (auto& entry : exceptions)
        delete entry.second;
    exceptions.clear();
}

// Spans the earliest start and the latest finish over the exceptions that are not deleted. Without
// one it returns FALSE and leaves first and last as they were.
BOOL CLxRecurrence::GetExceptionBounds(COleDateTime& first, COleDateTime& last) const
{
    BOOL found = FALSE;
    for (const auto& entry : exceptions) {
        const XLxRecurrenceException& e = *entry.second;
        if (e.deleted)
            continue;
        if (!found || e.start < first)
            first = e.start;
        if (!found || e.finish > last)
            last = e.finish;
        found = TRUE;
    }
    return found;
}

// Clones the master onto date and lays the exception's own properties over it. Null means no
// master, a deleted date or a failed clone; otherwise the caller owns the result, as Query shows
// by deleting those it drops.
CLxAppointment* CLxRecurrence::CreateOccurrence(const COleDateTime& date) const
{
    if (!master)
        return nullptr;
    const XLxRecurrenceException* e = GetException(date);
    if (e && e->deleted)
        return nullptr;
    CLxAppointment* occurrence = CLxAppointment::CreateClone(master, date);
    if (occurrence && e)
        occurrence->SetProperties(e->properties);
    return occurrence;
}

void CLxRecurrence::Query(XLxAppointmentArray& result, const COleDateTime& from, const COleDateTime& to) const
{
    // Emptied with its room kept: a storage passes one array for every series.
    result.SetSize(0);
    const CLxPlannerTimeTextScope timeTexts;
    // Exceptions are tested by their own times: an occurrence moved from 3 to 20 March must turn
    // up for 20 March although its key lies outside the interval.
    for (const auto& entry : exceptions) {
        const XLxRecurrenceException& e = *entry.second;
        if (e.deleted || !TouchesInterval(e.start, e.finish, from, to))
            continue;
        if (CLxAppointment* occurrence = CreateOccurrence(KeyDate(entry.first)))
            result.Add(occurrence);
    }
    if (!ruleCopy || !master)
        return;
    const COleDateTime zero;
    COleDateTime d = ruleCopy->GetStartDate();
    // Occurrences fall on whole days: the first candidate is searched from the day of the date reached back to,
    // so that the occurrence of that day is not skipped when the date is later in the day. Such a candidate
    // counts only when it reaches into the interval.
    COleDateTime searched = zero;
    if (!IsSameDay(master->GetStart(), master->GetFinish()) && d < from) {
        // Steps back by the master's length, rounded to whole days, so that an occurrence already
        // running at from is found: 1.5 days give 2, and with from on 10 May the search starts on
        // 8 May.
        const int n = static_cast<int>(master->GetDuration().GetTotalDays() + 0.5);
        const COleDateTime t = from - COleDateTimeSpan(n, 0, 0, 0);
        if (t > d) {
            searched = t;
            d = ruleCopy->GetOccurrenceOnOrAfter(PlannerDateOnly(t));
        }
    } else if (d <= to && d <= from) {
        searched = from;
        d = ruleCopy->GetOccurrenceOnOrAfter(PlannerDateOnly(from));
    }
    if (d == zero)
        return;
    while (d <= to) {
        if (!HasException(d)) {
            if (CLxAppointment* occurrence = CreateOccurrence(d)) {
                // An occurrence that ends exactly at from is left out, unless it has no length.
                // With from at 14:00, a meeting of 9:00 to 10:00 that day is found by the search
                // but dropped by the second test below; one of 13:00 to 15:00 stays.
                const BOOL endsAtFrom =
                    occurrence->GetFinish() == from && occurrence->GetStart() != occurrence->GetFinish();
                if (endsAtFrom || (d < searched && occurrence->GetFinish() < from))
                    delete occurrence;
                else
                    result.Add(occurrence);
            }
        }
        d = ruleCopy->GetNextOccurrence(d);
        if (d == zero)
            break;
    }
}

void CLxRecurrence::SetException(const COleDateTime& date, const CLxAppointmentPropertyList& props, BOOL deleted)
{
    if (!master)
        return;
    CLxAppointmentPropertyList base;
    master->GetProperties(base);
    COleDateTime start;
    COleDateTime finish;
    CLxAppointmentPropertyList changed;
    const auto found = exceptions.find(MakeKey(date));
    XLxRecurrenceException* e = found == exceptions.end() ? nullptr : found->second;
    if (!deleted) {
        const CLxAppointmentProperty* newStart = props.GetValue(AppointmentPropertyStart);
        const CLxAppointmentProperty* newFinish = props.GetValue(AppointmentPropertyFinish);
        if (newStart)
            start = newStart->AsDateTime();
        if (newFinish)
            finish = newFinish->AsDateTime();
        const COleDateTimeSpan startTime = ruleCopy ? ruleCopy->GetStartTime() : COleDateTimeSpan();
        const COleDateTimeSpan finishTime = ruleCopy ? ruleCopy->GetFinishTime() : COleDateTimeSpan();
        BOOL timeChanged = start != date + startTime || finish != date + finishTime;
        if (e) {
            // Once a time has been stored, it has to be written again even when it returns to the
            // rule's time, or the old one would stay in force.
            if (e->properties.HasProperty(AppointmentPropertyStart) ||
                e->properties.HasProperty(AppointmentPropertyFinish))
                timeChanged = TRUE;
            POSITION pos = e->properties.GetStartPosition();
            while (pos) {
                DWORD id = 0;
                CLxAppointmentBaseProperty* property = nullptr;
                e->properties.GetNextProperty(pos, id, property);
                // The comparison is made with the occurrence as it now stands. If the master says
                // A and the exception B, setting A again differs from B and is therefore stored.
                CLxAppointmentBaseProperty* mine = base.GetProperty(id);
                if (id != AppointmentPropertyStart && id != AppointmentPropertyFinish && mine && property)
                    mine->CopyFrom(*property);
            }
        }
        POSITION pos = base.GetStartPosition();
        while (pos) {
            DWORD id = 0;
            CLxAppointmentBaseProperty* p = nullptr;
            base.GetNextProperty(pos, id, p);
            const BOOL timeId = id == AppointmentPropertyStart || id == AppointmentPropertyFinish;
            if (timeId && !timeChanged)
                continue;
            CLxAppointmentBaseProperty* q = props.GetProperty(id);
            // Start and finish skip the comparison and are taken together once either has changed.
            if (!q || (!timeId && p && p->IsEqual(*q)))
                continue;
            if (CLxAppointmentBaseProperty* copy = CopyRecurrenceProperty(*q)) {
                if (!changed.Add(id, copy))
                    delete copy;
            }
        }
    }
    // Nothing differs, so no exception is made, and one that exists stays as it was.
    if (!deleted && changed.IsEmpty())
        return;
    if (!e)
        e = new XLxRecurrenceException;
    if (!deleted) {
        e->start = start;
        e->finish = finish;
        POSITION pos = changed.GetStartPosition();
        while (pos) {
            DWORD id = 0;
            CLxAppointmentBaseProperty* q = nullptr;
            changed.GetNextProperty(pos, id, q);
            if (CLxAppointmentBaseProperty* held = e->properties.GetProperty(id))
                held->CopyFrom(*q);
            else if (CLxAppointmentBaseProperty* copy = CopyRecurrenceProperty(*q))
                e->properties.Add(id, copy);
        }
    } else {
        e->deleted = TRUE;
        e->properties.RemoveAll();
    }
    exceptions[MakeKey(date)] = e;
}

void CLxRecurrence::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(ruleCopy);
        ar << DWORD(exceptions.size());
        for (const auto& entry : exceptions) {
            const XLxRecurrenceException& e = *entry.second;
            // The loading half takes the fields in this very order; a deleted exception has no
            // property list after its flag.
            ar << KeyDate(entry.first) << e.start << e.finish << LONG(e.deleted);
            if (!e.deleted)
                ar.WriteObject(&e.properties);
        }
        return;
    }
    RemoveAllExceptions();
    auto* rule = static_cast<CLxRecurrenceBaseRule*>(ar.ReadObject(RUNTIME_CLASS(CLxRecurrenceBaseRule)));
    if (rule) {
        // SetRule makes its own copy and empties the exceptions, so it must run before they are
        // read, and the object that was read is deleted here.
        SetRule(rule);
        ar.ForgetLoadedObject(rule);
        delete rule;
    }
    DWORD count = 0;
    ar >> count;
    for (DWORD i = 0; i < count; ++i) {
        COleDateTime key;
        auto* e = new XLxRecurrenceException;
        LONG deleted = 0;
        try {
            ar >> key >> e->start >> e->finish >> deleted;
            e->deleted = deleted != 0;
            if (!e->deleted) {
                auto* read =
                    static_cast<CLxAppointmentPropertyList*>(ar.ReadObject(RUNTIME_CLASS(CLxAppointmentPropertyList)));
                if (read) {
                    e->properties.CopyFrom(*read);
                    ar.ForgetLoadedObject(read);
                    delete read;
                }
            }
        } catch (...) {
            // The exception is not yet in the map at this point, so nothing else would free it.
            delete e;
            throw;
        }
        // A key stored twice keeps the later exception.
        const XKey k = MakeKey(key);
        const auto it = exceptions.find(k);
        if (it != exceptions.end())
            delete it->second;
        exceptions[k] = e;
    }
}
