// CLxAppointmentStorage: ordinary appointments by day, long ones and recurring series in day indexes.
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentStorage.h"

#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(PlannerResourceDescription, CObject)
IMPLEMENT_DYNAMIC(CLxAppointmentBaseStorage, CObject)
IMPLEMENT_DYNAMIC(CLxAppointmentBaseMultiStorage, CLxAppointmentBaseStorage)
IMPLEMENT_DYNCREATE(CLxAppointmentStorage, CLxAppointmentBaseStorage)

namespace {

int MinutesOfDay(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

// A series with at most this many occurrences, some of them more than kStorageDenseGapDays apart, is filed by the
// days of each occurrence. A longer one is filed by the days of kStorageWindowOccurrences of them at a time and
// two ranges for the days before and after those; a query that reaches those ranges moves the window to it.
constexpr int kStorageListedOccurrences = 256;
constexpr int kStorageWindowOccurrences = 64;
// A moved window begins this many days before the query that moved it, for a view that steps back.
constexpr int kStorageWindowLeadDays = 35;
// A series whose occurrences are never further apart than this (every day, every weekday, weekly) has one in
// every week: it is filed by the days from its first to its last occurrence as one range.
constexpr int kStorageDenseGapDays = 7;

bool IsSeriesDate(const COleDateTime& date)
{
    return date != COleDateTime() && date.GetStatus() == COleDateTime::valid;
}

// The first occurrence of the rule on or after date (the start itself when it comes later); the zero date
// when the series has ended by then.
COleDateTime SeriesOccurrenceFrom(const CLxRecurrenceBaseRule& rule, const COleDateTime& date)
{
    if (!(rule.GetStartDate() < date))
        return rule.GetStartDate();
    return rule.GetOccurrenceOnOrAfter(date);
}

COleDateTime DayNumberDate(int day)
{
    return COleDateTime(static_cast<double>(day));
}

} // namespace

CLxAppointmentStorage::~CLxAppointmentStorage()
{
    RemoveAll();
}

void CLxAppointmentStorage::DeleteOwned(CLxAppointment* appointment)
{
    if (ownsAppointments)
        delete appointment;
}

BOOL CLxAppointmentStorage::Add(CLxAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    if (appointment->IsRecurrence() && AddRecurrence(appointment))
        return TRUE;
    // After the last one of the same start and finish minutes, else after every one starting no later.
    XFiling filing;
    filing.day = PlannerDayNumber(appointment->GetStart());
    filing.finishMinutes = MinutesOfDay(appointment->GetFinish());
    filing.key.startMinutes = MinutesOfDay(appointment->GetStart());
    XDay& day = days[filing.day];
    std::pair<unsigned long long, int>& group =
        day.groups[std::make_pair(filing.key.startMinutes, filing.finishMinutes)];
    if (group.second++ == 0)
        group.first = ++lastFiling;
    filing.key.group = group.first;
    filing.key.order = ++lastFiling;
    day.list.emplace(filing.key, appointment);
    filings.emplace(appointment, filing);
    if (!IsSameDay(appointment->GetStart(), appointment->GetFinish())) {
        longAppointments.Insert(appointment, PlannerDayNumber(appointment->GetStart()),
                                PlannerDayNumber(appointment->GetFinish()));
    }
    return TRUE;
}

void CLxAppointmentStorage::DropSeries(CLxAppointment* master)
{
    const auto filed = seriesSlots.find(master);
    if (filed == seriesSlots.end())
        return;
    seriesDays.Remove(filed->second);
    seriesRecords[filed->second] = XSeriesRecord();
    freeSeriesSlots.push_back(filed->second);
    seriesSlots.erase(filed);
}

void CLxAppointmentStorage::FileSeries(CLxAppointment* master, const int* aroundDay)
{
    unsigned slot = 0;
    const auto filed = seriesSlots.find(master);
    if (filed != seriesSlots.end()) {
        slot = filed->second;
        seriesDays.Remove(slot);
    } else if (!freeSeriesSlots.empty()) {
        slot = freeSeriesSlots.back();
        freeSeriesSlots.pop_back();
        seriesSlots.emplace(master, slot);
    } else {
        slot = static_cast<unsigned>(seriesRecords.size());
        seriesRecords.emplace_back();
        seriesSlots.emplace(master, slot);
    }
    XSeriesRecord filing;
    filing.master = master;
    filing.id = master->GetRecurrenceID();
    CLxRecurrence* recurrence = master->GetRecurrence();
    filing.recurrence = recurrence;
    CLxRecurrenceBaseRule* rule = recurrence ? recurrence->GetRule() : nullptr;
    const int masterFirst = PlannerDayNumber(master->GetStart());
    const int masterLast = PlannerDayNumber(master->GetFinish());
    COleDateTime exceptionFirst;
    COleDateTime exceptionLast;
    if (recurrence && recurrence->GetExceptionBounds(exceptionFirst, exceptionLast)) {
        filing.changed = true;
        filing.changedFirst = PlannerDayNumber(exceptionFirst);
        filing.changedLast = PlannerDayNumber(exceptionLast);
        seriesDays.Insert(slot, filing.changedFirst, filing.changedLast);
    }
    if (!rule) {
        seriesDays.Insert(slot, masterFirst, masterLast);
        seriesRecords[slot] = filing;
        return;
    }
    // An occurrence may finish days after the day it starts on.
    const double reach =
        std::max(0.0, std::max(rule->GetFinishTime().GetTotalDays(), master->GetDuration().GetTotalDays()));
    const int reachDays = static_cast<int>(std::ceil(reach)) + 1;
    // The series' own query looks back from the interval's first day this many days, as far as whole durations
    // reach (only for occurrences that end on a later day than they begin).
    filing.backDays = IsSameDay(master->GetStart(), master->GetFinish())
                          ? 0
                          : static_cast<int>(master->GetDuration().GetTotalDays() + 0.5);
    const int startDay = std::min(masterFirst, PlannerDayNumber(rule->GetStartDate()));
    COleDateTime d = rule->GetStartDate();
    int limit = kStorageListedOccurrences;
    if (aroundDay != nullptr && *aroundDay - kStorageWindowLeadDays > startDay) {
        const int windowFirst = *aroundDay - kStorageWindowLeadDays;
        d = SeriesOccurrenceFrom(*rule, DayNumberDate(windowFirst));
        filing.gapBefore = true;
        // The occurrences before the window, and the days they reach into.
        filing.gapBeforeLast = (IsSeriesDate(d) ? PlannerDayNumber(d) : windowFirst) - 1 + reachDays;
        seriesDays.Insert(slot, startDay, filing.gapBeforeLast);
        limit = kStorageWindowOccurrences;
    }
    std::vector<int> listed;
    int largestGap = 0;
    while (IsSeriesDate(d) && static_cast<int>(listed.size()) <= limit) {
        const int day = PlannerDayNumber(d);
        if (!listed.empty())
            largestGap = std::max(largestGap, day - listed.back());
        listed.push_back(day);
        d = rule->GetNextOccurrence(d);
    }
    const bool ended = static_cast<int>(listed.size()) <= limit;
    if (!filing.gapBefore && listed.size() > 1 && largestGap <= kStorageDenseGapDays) {
        filing.span = true;
        seriesDays.Insert(slot, startDay, ended ? listed.back() + reachDays : CLxDayIndex<unsigned>::kOpenEnd);
        seriesRecords[slot] = filing;
        return;
    }
    size_t count = listed.size();
    if (!ended) {
        count = std::min(count, static_cast<size_t>(kStorageWindowOccurrences));
        filing.gapAfter = true;
        filing.gapAfterFirst = listed[count - 1] + 1;
        seriesDays.Insert(slot, filing.gapAfterFirst, CLxDayIndex<unsigned>::kOpenEnd);
    }
    for (size_t i = 0; i < count; ++i)
        seriesDays.Insert(slot, listed[i], listed[i] + reachDays);
    seriesRecords[slot] = filing;
}

BOOL CLxAppointmentStorage::AddRecurrence(CLxAppointment* appointment)
{
    if (appointment->IsRecurrenceClone()) {
        CLxAppointment* master = FindRecurrence(appointment->GetRecurrenceID());
        if (!master || !master->GetRecurrence())
            return FALSE;
        CLxAppointmentPropertyList props;
        appointment->GetProperties(props);
        master->GetRecurrence()->SetException(appointment->GetRecurrenceDate(), props, FALSE);
        delete appointment;
        FileSeries(master);
        return TRUE;
    }
    if (appointment->GetRecurrenceID() == 0)
        appointment->SetRecurrenceID(++lastRecurrenceId);
    else if (appointment->GetRecurrenceID() > lastRecurrenceId)
        lastRecurrenceId = appointment->GetRecurrenceID();
    CLxAppointment*& slot = series[appointment->GetRecurrenceID()];
    if (slot && slot != appointment) {
        // The master filed under the same id is replaced; the storage owned it.
        DropSeries(slot);
        DeleteOwned(slot);
    }
    slot = appointment;
    FileSeries(appointment);
    return TRUE;
}

BOOL CLxAppointmentStorage::Update(CLxAppointment* appointment, const COleDateTime& previousStart, BOOL force)
{
    if (!appointment)
        return FALSE;
    if (appointment->IsRecurrence() && UpdateRecurrence(appointment))
        return TRUE;
    const BOOL owns = ownsAppointments;
    ownsAppointments = FALSE;
    const COleDateTime start = appointment->GetStart();
    const COleDateTime finish = appointment->GetFinish();
    if (previousStart != COleDateTime())
        appointment->SetInterval(previousStart, previousStart);
    const BOOL removed = Remove(appointment);
    appointment->SetInterval(start, finish);
    BOOL result = FALSE;
    if (removed || force) {
        Add(appointment);
        result = TRUE;
    }
    ownsAppointments = owns;
    return result;
}

BOOL CLxAppointmentStorage::UpdateRecurrence(CLxAppointment* appointment)
{
    if (appointment->IsRecurrenceClone()) {
        CLxAppointment* master = FindRecurrence(appointment->GetRecurrenceID());
        if (master && master->GetRecurrence()) {
            CLxAppointmentPropertyList props;
            appointment->GetProperties(props);
            master->GetRecurrence()->SetException(appointment->GetRecurrenceDate(), props, FALSE);
            FileSeries(master);
        }
    } else if (seriesSlots.count(appointment) != 0) {
        // A changed master may cover other days now.
        FileSeries(appointment);
    }
    return TRUE;
}

BOOL CLxAppointmentStorage::Remove(CLxAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    if (appointment->IsRecurrence() && RemoveRecurrence(appointment))
        return TRUE;
    const int dayNumber = PlannerDayNumber(appointment->GetStart());
    const auto span = filings.equal_range(appointment);
    auto filed = span.first;
    while (filed != span.second && filed->second.day != dayNumber)
        ++filed;
    const auto day = days.find(dayNumber);
    if (filed == span.second || day == days.end())
        return FALSE;
    const XFiling& filing = filed->second;
    day->second.list.erase(filing.key);
    const auto group = day->second.groups.find(std::make_pair(filing.key.startMinutes, filing.finishMinutes));
    if (group != day->second.groups.end() && --group->second.second == 0)
        day->second.groups.erase(group);
    if (day->second.list.empty())
        days.erase(day);
    filings.erase(filed);
    // Every range of the appointment goes, not only the first: one filed twice (a forced update after a remove that
    // failed) would otherwise keep a range that points at the deleted object.
    longAppointments.Remove(appointment);
    DeleteOwned(appointment);
    return TRUE;
}

BOOL CLxAppointmentStorage::RemoveRecurrence(CLxAppointment* appointment)
{
    if (appointment->IsRecurrenceClone()) {
        CLxAppointment* master = FindRecurrence(appointment->GetRecurrenceID());
        if (master && master->GetRecurrence()) {
            CLxAppointmentPropertyList props;
            appointment->GetProperties(props);
            master->GetRecurrence()->SetException(appointment->GetRecurrenceDate(), props, TRUE);
        }
        delete appointment;
        return TRUE;
    }
    const auto it = series.find(appointment->GetRecurrenceID());
    if (it != series.end()) {
        CLxAppointment* master = it->second;
        series.erase(it);
        DropSeries(master);
        DeleteOwned(master);
    }
    return TRUE;
}

BOOL CLxAppointmentStorage::RemoveAllRecurrences()
{
    for (auto& entry : series)
        DeleteOwned(entry.second);
    series.clear();
    seriesDays.RemoveAll();
    seriesRecords.clear();
    freeSeriesSlots.clear();
    seriesSlots.clear();
    return TRUE;
}

BOOL CLxAppointmentStorage::RemoveAll()
{
    RemoveAllRecurrences();
    for (auto& day : days) {
        for (const auto& entry : day.second.list)
            DeleteOwned(entry.second);
    }
    days.clear();
    filings.clear();
    longAppointments.RemoveAll();
    return TRUE;
}

void CLxAppointmentStorage::Query(XLxAppointmentArray& list, const COleDateTime& start, const COleDateTime& finish)
{
    // Emptied with its room kept, for a caller that queries with the same array again.
    list.SetSize(0);
    const CLxPlannerTimeTextScope timeTexts;
    const int firstDay = PlannerDayNumber(start);
    const int dayCount = PlannerWholeDays(finish - start) + 1;
    const int lastDay = firstDay + dayCount - 1;
    const int queryLast = std::max(firstDay, lastDay);
    seriesFound.clear();
    seriesDays.Find(firstDay, queryLast, seriesFound);
    // A series with several occurrences in the interval is found once for each: its record keeps the query that
    // took it. The series are asked in the order of their ids.
    const unsigned long long query = ++lastQuery;
    seriesTaken.clear();
    for (unsigned slot : seriesFound) {
        XSeriesRecord& record = seriesRecords[slot];
        if (record.query == query)
            continue;
        record.query = query;
        seriesTaken.emplace_back(record.id, slot);
    }
    std::sort(seriesTaken.begin(), seriesTaken.end());
    XLxAppointmentArray occurrences;
    std::vector<CLxAppointment*> moved;
    // The masters, their recurrences and rules lie apart in memory: those of the series a few places ahead are
    // fetched while the present one is expanded (a rule once its recurrence has come).
    constexpr size_t kAhead = 4;
    constexpr size_t kRuleAhead = 2;
    const auto fetchSeries = [this](unsigned slot) {
        const XSeriesRecord& record = seriesRecords[slot];
        const char* master = reinterpret_cast<const char*>(record.master);
        __builtin_prefetch(master);
        __builtin_prefetch(master + 64);
        __builtin_prefetch(master + 128);
        // Only a hint: a prefetch never reads, so an address left by a replaced recurrence does no harm.
        __builtin_prefetch(record.recurrence);
    };
    const auto fetchRule = [this](unsigned slot) {
        if (const CLxRecurrence* recurrence = seriesRecords[slot].master->GetRecurrence())
            __builtin_prefetch(recurrence->GetRule());
    };
    for (size_t i = 0; i < seriesTaken.size() && i < kAhead; ++i)
        fetchSeries(seriesTaken[i].second);
    for (size_t i = 0; i < seriesTaken.size(); ++i) {
        if (i + kAhead < seriesTaken.size())
            fetchSeries(seriesTaken[i + kAhead].second);
        if (i + kRuleAhead < seriesTaken.size())
            fetchRule(seriesTaken[i + kRuleAhead].second);
        const XSeriesRecord& record = seriesRecords[seriesTaken[i].second];
        // The master's own recurrence: one given a new recurrence since it was filed has deleted the old one.
        CLxRecurrence* recurrence = record.master->GetRecurrence();
        if (!recurrence)
            continue;
        if (record.NeedsCheck(firstDay, queryLast)) {
            // Found by the days between or beyond its listed occurrences: it is asked for its occurrences only when
            // it has one here (or a changed one); one found beyond them lists them around this interval from now on.
            if (!record.span)
                moved.push_back(record.master);
            const BOOL changedHere =
                record.changed && record.changedFirst <= queryLast && record.changedLast >= firstDay;
            if (!changedHere) {
                const CLxRecurrenceBaseRule* rule = recurrence->GetRule();
                const COleDateTime next =
                    rule ? SeriesOccurrenceFrom(*rule, DayNumberDate(firstDay - record.backDays)) : COleDateTime();
                if (!IsSeriesDate(next) || PlannerDayNumber(next) > queryLast)
                    continue;
            }
        }
        recurrence->Query(occurrences, start, finish);
        list.Append(occurrences);
    }
    for (CLxAppointment* master : moved)
        FileSeries(master, &firstDay);
    if (dayCount > 0) {
        for (auto it = days.lower_bound(firstDay); it != days.end() && it->first <= lastDay; ++it) {
            for (const auto& entry : it->second.list)
                list.Add(entry.second);
        }
    }
    std::vector<CLxAppointment*> found;
    longAppointments.Find(firstDay, firstDay, found);
    const COleDateTime startDay = PlannerDateOnly(start);
    for (CLxAppointment* appointment : found) {
        if (!(appointment->GetStart() < start) || appointment->GetFinish() < start)
            continue;
        if (appointment->GetFinish() == startDay && !appointment->IsAllDay())
            continue;
        // One that began earlier on the first day came with that day's list already; listed twice, a caller that
        // removes or deletes each entry it got would free the one appointment twice.
        if (dayCount > 0 && IsSameDay(appointment->GetStart(), start))
            continue;
        list.Add(appointment);
    }
    if (list.GetSize() > 0)
        SortAppointments(list, list.GetSize(), 1);
}

void CLxAppointmentStorage::QueryAll(XLxAppointmentArray& list)
{
    for (const auto& day : days) {
        for (const auto& entry : day.second.list)
            list.Add(entry.second);
    }
    for (const auto& entry : series)
        list.Add(entry.second);
}

BOOL CLxAppointmentStorage::IsEmpty() const
{
    return days.empty();
}

CLxAppointment* CLxAppointmentStorage::FindRecurrence(DWORD id) const
{
    const auto it = series.find(id);
    return it == series.end() ? nullptr : it->second;
}

void CLxAppointmentStorage::GetDayList(const COleDateTime& day, XLxAppointmentArray& list) const
{
    list.RemoveAll();
    const auto it = days.find(PlannerDayNumber(day));
    if (it == days.end())
        return;
    for (const auto& entry : it->second.list)
        list.Add(entry.second);
}
