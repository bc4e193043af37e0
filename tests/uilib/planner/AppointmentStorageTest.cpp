// Storages: the order of a day's list, queries at the edges of intervals, recurring series, and the storage
// of one storage per resource; the indexed query agrees with a plain scan on random data.
#include "PlannerTestSupport.h"

#include "uilib/planner/appointments/AppointmentStorage.h"
#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/views/PlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace plannertest;

namespace {

// Keeps the order of the list, so comparing the result with a vector checks the order as well as
// the contents.
std::vector<std::string> Descriptions(const XLxAppointmentArray& list)
{
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CString text = list[i]->GetDescription();
        texts.emplace_back(CW2A(text));
    }
    return texts;
}

// Sorts the texts so that the tests can write their expected lists alphabetically, whatever order
// the storage answers in. Occurrences of series are made for the query and belong to the caller,
// so they are deleted here once their texts are copied.
std::vector<std::string> QueryTexts(CLxAppointmentBaseStorage& storage, const COleDateTime& from,
                                    const COleDateTime& to)
{
    XLxAppointmentArray list;
    storage.Query(list, from, to);
    std::vector<std::string> texts = Descriptions(list);
    std::sort(texts.begin(), texts.end());
    DeleteOccurrences(list);
    return texts;
}

} // namespace

// Trace of the insertions: A starts the list; B has the same start but another finish and goes
// behind it. C matches A's start and finish minutes, so it goes straight after A and ahead of B.
// D, at 8:00, goes before the first later start, A; E, at 9:00, also goes before A; F, at 8:30,
// goes before E. The result is D, F, E, A, C, B.
TEST(AppointmentStorage, DayListOrder)
{
    CLxAppointmentStorage storage;
    storage.Add(NewAppointment(Date(2024, 1, 8, 10), Date(2024, 1, 8, 11), L"A"));
    storage.Add(NewAppointment(Date(2024, 1, 8, 10), Date(2024, 1, 8, 12), L"B"));
    storage.Add(NewAppointment(Date(2024, 1, 8, 10), Date(2024, 1, 8, 11), L"C"));
    storage.Add(NewAppointment(Date(2024, 1, 8, 8), Date(2024, 1, 8, 9), L"D"));
    storage.Add(NewAppointment(Date(2024, 1, 8, 9), Date(2024, 1, 8, 9, 30), L"E"));
    storage.Add(NewAppointment(COleDateTime(2024, 1, 8, 8, 30, 59), Date(2024, 1, 8, 8, 45), L"F"));
    XLxAppointmentArray list;
    storage.GetDayList(Date(2024, 1, 8), list);
    EXPECT_EQ(Descriptions(list), (std::vector<std::string>{"D", "F", "E", "A", "C", "B"}));
}

// Random adds and removes on a few days: each day's list keeps the order that placing every new appointment by
// scanning the list gives (after the last one of the same start and finish minutes, else before the first
// later start).
TEST(AppointmentStorage, DayListOrderAfterAddsAndRemovesMatchesTheScanningRule)
{
    std::mt19937 random(62);
    CLxAppointmentStorage storage;
    // The model: for each day of March, the appointments in the order the day's list should have.
    // The pointers own nothing; the storage does, so an entry has to leave the model when its
    // appointment leaves the storage.
    std::map<int, std::vector<CLxAppointment*>> expected;
    auto minutes = [](const COleDateTime& date) { return date.GetHour() * 60 + date.GetMinute(); };
    for (int step = 0; step < 600; ++step) {
        const int day = 1 + static_cast<int>(random() % 3);
        std::vector<CLxAppointment*>& list = expected[day];
        if (!list.empty() && random() % 3 == 0) {
            const size_t index = random() % list.size();
            CLxAppointment* gone = list[index];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            ASSERT_TRUE(storage.Remove(gone));
            continue;
        }
        // Three hours and two lengths give six combinations of start and finish minutes a day, so
        // equal ones are common. The 0, 20 or 40 seconds stay within the minute and must not
        // affect the order: 9:00:40 counts as equal to 9:00:00.
        const COleDateTime start = Date(2024, 3, day, 8 + static_cast<int>(random() % 3), 0) +
                                   COleDateTimeSpan(0, 0, 0, static_cast<int>(random() % 3) * 20);
        const COleDateTime finish = start + COleDateTimeSpan(0, 0, 30 * (1 + static_cast<int>(random() % 2)), 0);
        CString text;
        text.Format(L"%d", step);
        CLxAppointment* added = NewAppointment(start, finish, text);
        auto place = list.end();
        // Scans from the back so that the first hit is the last equal appointment. The base of a
        // reverse iterator points one element further on, so inserting there puts the new one
        // right behind the hit: with A, B, C and a hit on B it points to C.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (minutes((*it)->GetStart()) == minutes(start) && minutes((*it)->GetFinish()) == minutes(finish)) {
                place = it.base();
                break;
            }
        }
        // The end here means either no equal appointment or one that is last in the list. The
        // search does not spoil the second case: the list is ordered by start minutes, so if its
        // last entry starts in the same minute, none starts later and find_if returns the end
        // again.
        if (place == list.end())
            place = std::find_if(list.begin(), list.end(), [&](const CLxAppointment* other) {
                return minutes(other->GetStart()) > minutes(start);
            });
        list.insert(place, added);
        ASSERT_TRUE(storage.Add(added));
    }
    for (const auto& entry : expected) {
        XLxAppointmentArray filed;
        storage.GetDayList(Date(2024, 3, entry.first), filed);
        XLxAppointmentArray wanted;
        for (CLxAppointment* appointment : entry.second)
            wanted.Add(appointment);
        EXPECT_EQ(Descriptions(filed), Descriptions(wanted)) << "day " << entry.first;
    }
    // An appointment whose start moved without an update is not found under its new day.
    CLxAppointment* moved = expected[1].empty() ? nullptr : expected[1].front();
    ASSERT_NE(moved, nullptr);
    const COleDateTime start = moved->GetStart();
    const COleDateTime finish = moved->GetFinish();
    // The storage still has it filed under 1 March while its start now says 2 March. Remove looks
    // under the current start, so it misses the appointment and leaves it filed. A moved
    // appointment goes through Update with its former start instead.
    moved->SetInterval(start + COleDateTimeSpan(1, 0, 0, 0), finish + COleDateTimeSpan(1, 0, 0, 0));
    EXPECT_FALSE(storage.Remove(moved));
    moved->SetInterval(start, finish);
    EXPECT_TRUE(storage.Remove(moved));
}

// At the left edge, a timed appointment that finishes at exactly 00:00 of a day is not found on
// that day, while an all-day one whose finish is that date covers it. At the right edge, an
// appointment counts if it starts no later than the end of the interval, so the one at Monday
// 00:00 is outside a query ending on Sunday at 23:59:59.
TEST(AppointmentStorage, QueriesAtIntervalEdges)
{
    CLxAppointmentStorage storage;
    // Friday 5 January 2024 22:00 to Monday 8 January 02:00.
    storage.Add(NewAppointment(Date(2024, 1, 5, 22), Date(2024, 1, 8, 2), L"weekend"));
    storage.Add(NewAppointment(Date(2024, 1, 6, 20), Date(2024, 1, 7), L"ends-sunday-midnight"));
    CLxAppointment* allDay = NewAppointment(Date(2024, 1, 6), Date(2024, 1, 7), L"all-day-to-sunday");
    allDay->SetAllDay(TRUE);
    storage.Add(allDay);
    storage.Add(NewAppointment(Date(2024, 1, 7, 23, 59), Date(2024, 1, 7, 23, 59), L"sunday-late"));
    storage.Add(NewAppointment(Date(2024, 1, 8), Date(2024, 1, 8, 1), L"monday-midnight"));
    struct Case {
        COleDateTime from, to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Date(2024, 1, 5), COleDateTime(2024, 1, 5, 23, 59, 59), {"weekend"}},
        {Date(2024, 1, 6),
         COleDateTime(2024, 1, 6, 23, 59, 59),
         {"all-day-to-sunday", "ends-sunday-midnight", "weekend"}},
        {Date(2024, 1, 7), COleDateTime(2024, 1, 7, 23, 59, 59), {"all-day-to-sunday", "sunday-late", "weekend"}},
        {Date(2024, 1, 8), COleDateTime(2024, 1, 8, 23, 59, 59), {"monday-midnight", "weekend"}},
        {Date(2024, 1, 1),
         COleDateTime(2024, 1, 7, 23, 59, 59),
         {"all-day-to-sunday", "ends-sunday-midnight", "sunday-late", "weekend"}},
        {Date(2024, 1, 9), COleDateTime(2024, 1, 9, 23, 59, 59), {}},
        // A start after 00:00 finds an appointment that began earlier that day once.
        {Date(2024, 1, 5, 23), COleDateTime(2024, 1, 5, 23, 59, 59), {"weekend"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryTexts(storage, c.from, c.to), c.expected) << Text(c.from);
}

TEST(AppointmentStorage, UpdateRefilesAndRemoveDeletes)
{
    CLxAppointmentStorage storage;
    CLxAppointment* a = NewAppointment(Date(2024, 1, 8, 10), Date(2024, 1, 8, 11), L"moving");
    storage.Add(a);
    // Update needs the former start to find the day the appointment is filed under, and
    // SetInterval is about to overwrite it.
    const COleDateTime previous = a->GetStart();
    a->SetInterval(Date(2024, 1, 10, 10), Date(2024, 1, 12, 11));
    EXPECT_TRUE(storage.Update(a, previous, FALSE));
    EXPECT_TRUE(QueryTexts(storage, Date(2024, 1, 8), COleDateTime(2024, 1, 8, 23, 59, 59)).empty());
    // 11 January is neither the start nor the finish day, so the query has to find an appointment
    // that began on an earlier day and still runs.
    EXPECT_EQ(QueryTexts(storage, Date(2024, 1, 11), COleDateTime(2024, 1, 11, 23, 59, 59)),
              std::vector<std::string>{"moving"});
    EXPECT_TRUE(storage.Remove(a));
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_TRUE(QueryTexts(storage, Date(2024, 1, 11), COleDateTime(2024, 1, 11, 23, 59, 59)).empty());
    EXPECT_FALSE(storage.Remove(nullptr));
}

// Follows one series through a storage: the master is filed by its recurrence id, occurrences are
// made for each query, and removing or updating an occurrence affects that date alone, not the
// master or the other dates.
TEST(AppointmentStorage, SeriesGiveOccurrencesAndTakeBackChanges)
{
    CLxAppointmentStorage storage;
    CLxRecurrenceRuleWeekly rule;
    rule.SetDays(WeekDayMonday | WeekDayThursday);
    rule.SetStartDate(Date(2024, 1, 1));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 9, 30, 0));
    auto* master = new CLxAppointment;
    master->SetDescription(L"series");
    MakeRecurring(*master, rule);
    ASSERT_TRUE(storage.Add(master));
    EXPECT_EQ(master->GetRecurrenceID(), 1u);
    // IsEmpty speaks of ordinary appointments: a filed series does not count.
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_EQ(storage.FindRecurrence(1), master);

    XLxAppointmentArray list;
    // 1 January 2024 is a Monday, so the week from the 8th to the 14th holds Monday the 8th and
    // Thursday the 11th. The answer comes in order of start, which lets the code below take index
    // 0 as Monday and index 1 as Thursday.
    storage.Query(list, Date(2024, 1, 8), COleDateTime(2024, 1, 14, 23, 59, 59));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(StartTexts(list), (std::vector<std::string>{"2024-01-08 09:00", "2024-01-11 09:00"}));
    // The Thursday is deleted, the Monday gets another text.
    CLxAppointment* thursday = list[1];
    CLxAppointment* monday = list[0];
    // Ownership differs between the two calls. Remove takes the occurrence over, so thursday is
    // not deleted here; Update leaves it with the caller, who deletes monday once the change is
    // recorded in the series.
    EXPECT_TRUE(storage.Remove(thursday));
    monday->SetDescription(L"changed");
    EXPECT_TRUE(storage.Update(monday, COleDateTime(), FALSE));
    delete monday;
    list.RemoveAll();
    EXPECT_EQ(QueryTexts(storage, Date(2024, 1, 8), COleDateTime(2024, 1, 14, 23, 59, 59)),
              std::vector<std::string>{"changed"});
    EXPECT_EQ(QueryTexts(storage, Date(2024, 1, 15), COleDateTime(2024, 1, 18, 23, 59, 59)),
              (std::vector<std::string>{"series", "series"}));
    // An occurrence whose series is not filed is filed as an ordinary appointment.
    CLxAppointment* stray = CLxAppointment::CreateClone(master, Date(2024, 2, 1));
    stray->SetRecurrenceID(99);
    CLxAppointmentStorage other;
    EXPECT_TRUE(other.Add(stray));
    EXPECT_FALSE(other.IsEmpty());
}

// Each resource id leads to one storage. Add picks it by the appointment's resource id, or by the
// current resource if the appointment has none; a query covers the current resource, or all of
// them when the current id is 0. As 0 stands for all, AddResource refuses it as the id of a
// resource.
TEST(AppointmentMultiStorage, ResourcesAndCurrentResource)
{
    CLxAppointmentMultiStorage multi;
    CLxAppointmentStorage refused;
    EXPECT_FALSE(multi.AddResource(0, &refused, nullptr, FALSE));
    EXPECT_FALSE(multi.AddResource(1, nullptr, nullptr, FALSE));
    EXPECT_FALSE(multi.RemoveResource(1));
    auto* seven = new CLxAppointmentStorage;
    auto* three = new CLxAppointmentStorage;
    EXPECT_TRUE(multi.AddResource(7, seven, new PlannerResourceDescription(L"Seven"), TRUE));
    EXPECT_TRUE(multi.AddResource(3, three, new PlannerResourceDescription(L"Three"), TRUE));
    EXPECT_FALSE(multi.AddResource(3, seven, nullptr, FALSE));
    // The first resource added becomes the current one and stays so when 3 is added, although 3 is
    // the lower id. The list of ids, by contrast, comes in ascending order.
    EXPECT_EQ(multi.GetCurrentResourceID(), 7u);
    CArray<DWORD, DWORD> ids;
    multi.GetResourceIDs(ids);
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids[0], 3u);
    EXPECT_EQ(ids[1], 7u);
    CLxAppointment* a = NewAppointment(Date(2024, 1, 8, 10), Date(2024, 1, 8, 11), L"for-seven");
    EXPECT_TRUE(multi.Add(a));
    EXPECT_EQ(a->GetResourceID(), 7u);
    CLxAppointment* b = NewAppointment(Date(2024, 1, 8, 12), Date(2024, 1, 8, 13), L"for-three");
    b->SetResourceID(3);
    EXPECT_TRUE(multi.Add(b));
    EXPECT_FALSE(three->IsEmpty());
    const COleDateTime from = Date(2024, 1, 8);
    const COleDateTime to = COleDateTime(2024, 1, 8, 23, 59, 59);
    EXPECT_EQ(QueryTexts(multi, from, to), std::vector<std::string>{"for-seven"});
    EXPECT_FALSE(multi.SetCurrentResourceID(5));
    EXPECT_TRUE(multi.SetCurrentResourceID(0));
    EXPECT_EQ(QueryTexts(multi, from, to), (std::vector<std::string>{"for-seven", "for-three"}));
    EXPECT_EQ(multi.FindRecurrence(1), nullptr);
    EXPECT_EQ(multi.GetResourceInfo(3)->GetCaption(), CString(L"Three"));
    EXPECT_TRUE(multi.RemoveResource(3));
    EXPECT_EQ(QueryTexts(multi, from, to), std::vector<std::string>{"for-seven"});
}

TEST(AppointmentStorage, IndexedQueryAgreesWithAPlainScan)
{
    std::mt19937 random(62);
    CLxAppointmentStorage storage;
    std::vector<CLxAppointment*> all;
    for (int i = 0; i < 600; ++i) {
        const COleDateTime start =
            Date(2024, 1, 1) + COleDateTimeSpan(int(random() % 120), int(random() % 24), int(random() % 4) * 15, 0);
        // One in five lasts up to a minute less than six days, so that queries have to look back
        // over several earlier days; the others stay under four hours, and a length of 0 can
        // occur.
        const int lengthMinutes = (random() % 5 == 0) ? int(random() % (6 * 24 * 60)) : int(random() % 240);
        CLxAppointment* a = NewAppointment(start, start + COleDateTimeSpan(0, 0, lengthMinutes, 0),
                                           CString(std::to_wstring(i).c_str()));
        if (random() % 10 == 0)
            a->SetAllDay(TRUE);
        storage.Add(a);
        all.push_back(a);
    }
    for (int q = 0; q < 60; ++q) {
        const COleDateTime from = Date(2024, 1, 1) + COleDateTimeSpan(int(random() % 130), 0, 0, 0);
        const COleDateTime to = from + COleDateTimeSpan(int(random() % 10), 23, 59, 59);
        // The plain scan: appointments starting on a day of the interval, and earlier ones still running at
        // from (an all-day one through its last day, a timed one past 00:00 of that day).
        std::multiset<std::string> expected;
        for (CLxAppointment* a : all) {
            const BOOL startsInside =
                Date(a->GetStart().GetYear(), a->GetStart().GetMonth(), a->GetStart().GetDay()) >= from &&
                a->GetStart() <= to;
            // With from at 10 January 00:00, a timed appointment finishing at that instant has
            // ended, while an all-day one with that finish still covers the 10th. A timed one
            // finishing at 00:01 counts.
            const BOOL runsInto =
                a->GetStart() < from && !(a->GetFinish() < from) && !(a->GetFinish() == from && !a->IsAllDay());
            if (startsInside || runsInto)
                expected.insert(std::string(CW2A(a->GetDescription())));
        }
        XLxAppointmentArray list;
        storage.Query(list, from, to);
        const std::vector<std::string> texts = Descriptions(list);
        EXPECT_EQ(std::multiset<std::string>(texts.begin(), texts.end()), expected) << Text(from) << " " << Text(to);
    }
}

namespace {

// An appointment that counts its own ends.
class CountedAppointment : public CLxAppointment {
public:
    explicit CountedAppointment(int& ends) : ends(ends) {}
    ~CountedAppointment() override { ++ends; }
    int& ends;
};

} // namespace

// Filing a second master under the id 5 must leave one series, found by that id, and end the first
// master exactly once. The pointer first is not to be used after the second Add. The inner block
// ends the storage before the last check, which adds the end of the second master.
TEST(AppointmentStorage, MasterFiledUnderAnIdInUseReplacesAndDeletesTheOldOne)
{
    int ends = 0;
    CLxRecurrenceRuleDaily rule;
    rule.SetStartDate(Date(2024, 1, 1));
    {
        CLxAppointmentStorage storage;
        auto* first = new CountedAppointment(ends);
        MakeRecurring(*first, rule);
        first->SetRecurrenceID(5);
        auto* second = new CountedAppointment(ends);
        MakeRecurring(*second, rule);
        second->SetRecurrenceID(5);
        ASSERT_TRUE(storage.Add(first));
        ASSERT_TRUE(storage.Add(second));
        EXPECT_EQ(storage.FindRecurrence(5), second);
        EXPECT_EQ(ends, 1);
        XLxAppointmentArray all;
        storage.QueryAll(all);
        EXPECT_EQ(all.GetSize(), 1);
    }
    EXPECT_EQ(ends, 2);
}

namespace {

// A series' own occurrences of an interval, as "start description" texts.
std::multiset<std::string> OccurrenceTexts(const XLxAppointmentArray& list)
{
    // A multiset keeps duplicates, so two series with the same start and text must both appear,
    // while the order of the answer does not matter.
    std::multiset<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        texts.insert(Text(list[i]->GetStart()) + " " + std::string(CW2A(list[i]->GetDescription())));
    return texts;
}

// What the storage answers for an interval, against every series asked for it by itself.
void ExpectSameOccurrences(CLxAppointmentStorage& storage, const std::vector<CLxAppointment*>& masters,
                           const COleDateTime& from, const COleDateTime& to)
{
    // Needs masters to name every series in the storage, and the storage to hold no ordinary
    // appointments, since anything else it answers would be missing from the expectation. Both
    // answers consist of new occurrences, deleted here.
    std::multiset<std::string> expected;
    XLxAppointmentArray own;
    for (CLxAppointment* master : masters) {
        master->GetRecurrence()->Query(own, from, to);
        const std::multiset<std::string> texts = OccurrenceTexts(own);
        expected.insert(texts.begin(), texts.end());
        DeleteOccurrences(own);
    }
    XLxAppointmentArray list;
    storage.Query(list, from, to);
    EXPECT_EQ(OccurrenceTexts(list), expected) << Text(from) << " " << Text(to);
    DeleteOccurrences(list);
}

// Makes a random rule of one of five shapes: daily, weekly, two monthly ones and yearly. The
// caller owns it and deletes it after handing it to a master, which works with its own copy.
CLxRecurrenceBaseRule* RandomRule(std::mt19937& random, const COleDateTime& start)
{
    CLxRecurrenceBaseRule* rule = nullptr;
    switch (random() % 5) {
    case 0: {
        auto* daily = new CLxRecurrenceRuleDaily;
        daily->SetKind(int(random() % 2));
        daily->SetInterval(1 + int(random() % 12));
        rule = daily;
        break;
    }
    case 1: {
        auto* weekly = new CLxRecurrenceRuleWeekly;
        // Values from 1 to 127 are the non-empty sets of seven day bits, so a weekly rule has at
        // least one day.
        weekly->SetDays(1 + random() % 127);
        weekly->SetInterval(1 + int(random() % 4));
        rule = weekly;
        break;
    }
    case 2: {
        auto* monthly = new CLxRecurrenceRuleMonthly;
        monthly->day = 1 + int(random() % 32);
        monthly->dayInterval = 1 + int(random() % 3);
        rule = monthly;
        break;
    }
    case 3: {
        auto* monthly = new CLxRecurrenceRuleMonthly;
        monthly->form = 1;
        monthly->weekNumber = int(random() % 5);
        monthly->dayKind = int(random() % 10);
        rule = monthly;
        break;
    }
    default: {
        auto* yearly = new CLxRecurrenceRuleYearly;
        yearly->dayMonth = 1 + int(random() % 12);
        yearly->day = 1 + int(random() % 28);
        rule = yearly;
        break;
    }
    }
    rule->SetStartDate(start);
    // Some occurrences run past midnight, some for days.
    const int startMinutes = int(random() % 24) * 60;
    // Both ends are spans from midnight, and the finish may exceed 24 hours: a start of 23:00 is
    // 1380 minutes, and with a length of 120 the finish is 1500, which is 01:00 on the next day.
    const int length = random() % 6 == 0 ? int(random() % (3 * 24 * 60)) : int(random() % 300);
    rule->SetTimeInterval(COleDateTimeSpan(0, 0, startMinutes, 0), COleDateTimeSpan(0, 0, startMinutes + length, 0));
    switch (random() % 3) {
    case 0: rule->SetLimitType(RecurrenceLimitNone); break;
    case 1:
        rule->SetLimitType(RecurrenceLimitCount);
        rule->SetLimitCount(1 + int(random() % 600));
        break;
    default:
        rule->SetLimitType(RecurrenceLimitDate);
        rule->SetLimitDate(start + COleDateTimeSpan(int(random() % 3000), 0, 0, 0));
        break;
    }
    return rule;
}

// A recurrence that counts the queries it answers.
class CountingRecurrence : public CLxRecurrence {
public:
    // Query is const in the base class, so the counter has to be mutable. A query that finds
    // nothing counts as well, because the count goes up before the base does the work.
    void Query(XLxAppointmentArray& result, const COleDateTime& from, const COleDateTime& to) const override
    {
        ++queries;
        CLxRecurrence::Query(result, from, to);
    }
    mutable int queries = 0;
};

// Builds the master by hand so that its recurrence is the counting kind. The returned pointer
// belongs to the master, and the master to the storage, so it may be read while the storage lives
// and the master keeps that recurrence.
CountingRecurrence* AddCountedSeries(CLxAppointmentStorage& storage, const CLxRecurrenceBaseRule& rule,
                                     const wchar_t* text)
{
    auto* master = new CLxAppointment;
    master->SetDescription(text);
    auto* recurrence = new CountingRecurrence;
    recurrence->SetRule(&rule);
    master->SetRecurrence(recurrence);
    storage.Add(master);
    return recurrence;
}

// Deletes or moves (by up to the given days and hours either way, some given the text "A") the first occurrence
// of a random series within 60 days of a random date, the given number of times.
void ChangeRandomOccurrences(CLxAppointmentStorage& storage, const std::vector<CLxAppointment*>& masters,
                             std::mt19937& random, int count, int days, int hours, bool redescribe)
{
    // The list of masters must not be empty, and days and hours must be positive, because they
    // serve as divisors. With days 200 and hours 24 a move goes from 200 days back to 199 days
    // ahead, plus 0 to 23 hours. A round whose series has nothing in its 60 days changes nothing,
    // so count is an upper bound.
    for (int i = 0; i < count; ++i) {
        CLxAppointment* master = masters[random() % masters.size()];
        XLxAppointmentArray own;
        const COleDateTime from = Date(2020, 1, 1) + COleDateTimeSpan(int(random() % 2000), 0, 0, 0);
        master->GetRecurrence()->Query(own, from, from + COleDateTimeSpan(60, 0, 0, 0));
        if (own.GetSize() == 0)
            continue;
        CLxAppointment* occurrence = own[0];
        own.RemoveAt(0);
        DeleteOccurrences(own);
        if (random() % 2 == 0) {
            storage.Remove(occurrence);
        } else {
            const COleDateTimeSpan move(int(random() % (2 * days)) - days, int(random() % hours), 0, 0);
            occurrence->SetInterval(occurrence->GetStart() + move, occurrence->GetFinish() + move);
            if (redescribe && random() % 2 == 0)
                occurrence->SetDescription(L"A");
            storage.Update(occurrence, COleDateTime(), FALSE);
            delete occurrence;
        }
    }
}

} // namespace

TEST(AppointmentStorage, SeriesQueriesGiveEachSeriesOwnOccurrences)
{
    std::mt19937 random(89);
    CLxAppointmentStorage storage;
    std::vector<CLxAppointment*> masters;
    for (int i = 0; i < 150; ++i) {
        CLxRecurrenceBaseRule* rule =
            RandomRule(random, Date(2020, 1, 1) + COleDateTimeSpan(int(random() % 1500), 0, 0, 0));
        auto* master = new CLxAppointment;
        master->SetDescription(CString(std::to_wstring(i).c_str()));
        MakeRecurring(*master, *rule);
        delete rule;
        ASSERT_TRUE(storage.Add(master));
        masters.push_back(master);
    }
    // A few changed and deleted occurrences, some moved far from their dates.
    ChangeRandomOccurrences(storage, masters, random, 40, 200, 24, false);
    // Weeks, months and single days far apart and near each other, forwards and backwards, so that series are
    // found by the days beyond their listed occurrences and listed again around the interval.
    COleDateTime from = Date(2021, 6, 1);
    // Each round moves from in one of four ways: a jump to a day within about 19 years from 2019,
    // which can lie before the first series; a week on; up to 59 days back; or up to 399 days on
    // with hours added. The hours remain until the next jump, so intervals can begin in the middle
    // of a day.
    for (int q = 0; q < 120; ++q) {
        switch (random() % 4) {
        case 0: from = Date(2019, 1, 1) + COleDateTimeSpan(int(random() % 7000), 0, 0, 0); break;
        case 1: from += COleDateTimeSpan(7, 0, 0, 0); break;
        case 2: from -= COleDateTimeSpan(int(random() % 60), 0, 0, 0); break;
        default: from += COleDateTimeSpan(int(random() % 400), int(random() % 24), 0, 0); break;
        }
        const int days = random() % 3 == 0 ? 0 : int(random() % 42);
        // The end is counted from the date alone: with from at 1 June 15:00 and days 0, the
        // interval ends on 1 June at 23:59:59.
        ExpectSameOccurrences(storage, masters, from, PlannerDateOnly(from) + COleDateTimeSpan(days, 23, 59, 59));
    }
}

// A limit date is still a day of the series: the one starting on 10 January and limited to the
// 14th gives five occurrences, 10 to 14, though the limit is given as midnight and the occurrence
// begins at 9:00.
TEST(AppointmentStorage, SeriesAtTheIntervalBorders)
{
    // The week of 8 to 14 January 2024; daily series from 9:00 to 10:00.
    const COleDateTime from = Date(2024, 1, 8);
    const COleDateTime to = COleDateTime(2024, 1, 14, 23, 59, 59);
    const struct {
        COleDateTime start;
        COleDateTime limitDate; // the zero date: no end
        int expected;
    } cases[] = {
        {Date(2024, 1, 8), COleDateTime(), 7},     // starts on the first day
        {Date(2024, 1, 14), COleDateTime(), 1},    // starts on the last day
        {Date(2024, 1, 15), COleDateTime(), 0},    // starts the day after
        {Date(2023, 1, 1), Date(2024, 1, 8), 1},   // ends on the first day
        {Date(2023, 1, 1), Date(2024, 1, 7), 0},   // ends the day before
        {Date(2024, 1, 10), Date(2024, 1, 14), 5}, // ends on the last day
        {Date(2022, 1, 1), COleDateTime(), 7},     // began long before, without end
    };
    for (const auto& c : cases) {
        CLxAppointmentStorage storage;
        CLxRecurrenceRuleDaily rule;
        rule.SetStartDate(c.start);
        rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
        if (c.limitDate != COleDateTime()) {
            rule.SetLimitType(RecurrenceLimitDate);
            rule.SetLimitDate(c.limitDate);
        }
        auto* master = new CLxAppointment;
        master->SetDescription(L"daily");
        MakeRecurring(*master, rule);
        storage.Add(master);
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass asks again once the series may have been listed around the interval.
            XLxAppointmentArray list;
            storage.Query(list, from, to);
            EXPECT_EQ(list.GetSize(), c.expected) << Text(c.start) << " " << Text(c.limitDate) << " pass " << pass;
            DeleteOccurrences(list);
            ExpectSameOccurrences(storage, {master}, from, to);
        }
    }
}

// Checks that the storage does not hold on to the recurrence it saw when the master was filed:
// after the exchange that object no longer exists, and a query through it would read freed memory.
TEST(AppointmentStorage, AFiledMasterGivenANewRecurrenceIsAskedThroughTheNewOne)
{
    CLxAppointmentStorage storage;
    CLxRecurrenceRuleDaily rule;
    rule.SetStartDate(Date(2024, 1, 1));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    auto* master = new CLxAppointment;
    master->SetDescription(L"daily");
    auto* first = new CountingRecurrence;
    first->SetRule(&rule);
    master->SetRecurrence(first);
    ASSERT_TRUE(storage.Add(master));
    // The first recurrence is deleted as the master takes the second.
    auto* second = new CountingRecurrence;
    second->SetRule(&rule);
    master->SetRecurrence(second);
    XLxAppointmentArray list;
    storage.Query(list, Date(2024, 1, 8), Date(2024, 1, 14) + COleDateTimeSpan(0, 23, 59, 59));
    EXPECT_EQ(second->queries, 1);
    DeleteOccurrences(list);
}

// A series is to be asked for its occurrences when it has one in the interval and left alone
// otherwise. The counters show this where the answer could not, as an empty result looks the same
// either way.
TEST(AppointmentStorage, SeriesWithoutOccurrenceInTheIntervalAreNotExpanded)
{
    CLxAppointmentStorage storage;
    // On 1 March every year, and on the 20th of every month, from 2000 on without end.
    CLxRecurrenceRuleYearly yearly;
    yearly.dayMonth = 3;
    yearly.day = 1;
    yearly.SetStartDate(Date(2000, 3, 1));
    yearly.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    CountingRecurrence* everyYear = AddCountedSeries(storage, yearly, L"yearly");
    CLxRecurrenceRuleMonthly monthly;
    monthly.day = 20;
    monthly.SetStartDate(Date(2000, 1, 20));
    monthly.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    CountingRecurrence* everyMonth = AddCountedSeries(storage, monthly, L"monthly");
    // A week without either, far past the occurrences listed when the series were filed.
    const struct {
        // Each interval runs seven days from here. The two counts are totals since the filing, not
        // per step: 16 to 22 June contains the 20th and raises the monthly one to 1, while 23 to
        // 29 June leaves it there; 26 February to 4 March contains 1 March and raises the yearly
        // one, in 2150 and once more in 2001.
        COleDateTime from;
        int yearlyQueries;
        int monthlyQueries;
        int found;
    } steps[] = {
        {Date(2150, 6, 2), 0, 0, 0},  {Date(2150, 6, 9), 0, 0, 0},  {Date(2150, 6, 16), 0, 1, 1},
        {Date(2150, 6, 23), 0, 1, 0}, {Date(2150, 2, 26), 1, 1, 1}, {Date(2001, 2, 26), 2, 1, 1},
    };
    for (const auto& step : steps) {
        XLxAppointmentArray list;
        storage.Query(list, step.from, step.from + COleDateTimeSpan(6, 23, 59, 59));
        EXPECT_EQ(list.GetSize(), step.found) << Text(step.from);
        DeleteOccurrences(list);
        EXPECT_EQ(everyYear->queries, step.yearlyQueries) << Text(step.from);
        EXPECT_EQ(everyMonth->queries, step.monthlyQueries) << Text(step.from);
    }
}

namespace {

// A query's answer in its order: start, description, series id and occurrence date of each appointment.
std::vector<std::string> OrderedTexts(const XLxAppointmentArray& list)
{
    // A vector, unlike the multiset of OccurrenceTexts, so the order counts. Series id and
    // occurrence date tell apart occurrences that share start and text.
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CLxAppointment& a = *list[i];
        texts.push_back(Text(a.GetStart()) + " " + std::string(CW2A(a.GetDescription())) + " #" +
                        std::to_string(a.GetRecurrenceID()) + " " + Text(a.GetRecurrenceDate()));
    }
    return texts;
}

} // namespace

// The storage's answer against every series expanded by itself in the order of the series' ids, followed by the
// ordinary appointments, sorted as the storage sorts. Series share descriptions and times, so that the order of
// equal appointments shows.
TEST(AppointmentStorage, QueriesWithSeriesAgreeWithExpandingEverySeries)
{
    enum Limits { kEnding, kEndless, kMixed };
    const struct {
        const char* name;
        unsigned seed;
        Limits limits;
        int changes;  // changed or deleted occurrences
        int ordinary; // ordinary appointments beside the series
    } cases[] = {
        {"ending", 11, kEnding, 0, 0},
        {"endless", 12, kEndless, 0, 0},
        {"ending and endless", 13, kMixed, 0, 0},
        {"with exceptions", 14, kMixed, 80, 0},
        {"with ordinary appointments", 15, kMixed, 40, 300},
    };
    for (const auto& c : cases) {
        std::mt19937 random(c.seed);
        CLxAppointmentStorage storage;
        // The ordinary appointments alone, not owned: what the storage adds after the series.
        CLxAppointmentStorage ordinary;
        // Its appointments are filed in both storages and belong to the first one. Being declared
        // later, this storage is also destroyed earlier, while they still exist.
        ordinary.SetAutoDelete(FALSE);
        std::vector<CLxAppointment*> masters;
        for (int i = 0; i < 120; ++i) {
            CLxRecurrenceBaseRule* rule =
                RandomRule(random, Date(2020, 1, 1) + COleDateTimeSpan(int(random() % 1500), 0, 0, 0));
            // Replaces the times set by RandomRule: starts at 9 or 10 and lengths of one or two
            // hours, so that ties are frequent.
            const int startHour = 9 + int(random() % 2);
            rule->SetTimeInterval(COleDateTimeSpan(0, startHour, 0, 0),
                                  COleDateTimeSpan(0, startHour + 1 + int(random() % 2), 0, 0));
            const bool endless = c.limits == kEndless || (c.limits == kMixed && random() % 3 == 0);
            if (endless) {
                rule->SetLimitType(RecurrenceLimitNone);
            } else if (rule->GetLimitType() == RecurrenceLimitNone) {
                rule->SetLimitType(RecurrenceLimitCount);
                rule->SetLimitCount(1 + int(random() % 300));
            }
            auto* master = new CLxAppointment;
            master->SetDescription(random() % 2 == 0 ? L"A" : L"B");
            MakeRecurring(*master, *rule);
            delete rule;
            ASSERT_TRUE(storage.Add(master));
            masters.push_back(master);
        }
        ChangeRandomOccurrences(storage, masters, random, c.changes, 30, 3, true);
        // The text A and the starting hours 9 and 10 occur in the series too, so ordinary
        // appointments tie with occurrences. One in eight lasts 24 to 95 hours and reaches into
        // later days.
        for (int i = 0; i < c.ordinary; ++i) {
            const COleDateTime start =
                Date(2020, 1, 1) + COleDateTimeSpan(int(random() % 2000), 9 + int(random() % 2), 0, 0);
            const int hours = random() % 8 == 0 ? 24 + int(random() % 72) : 1 + int(random() % 2);
            CLxAppointment* a = NewAppointment(start, start + COleDateTimeSpan(0, hours, 0, 0), L"A");
            storage.Add(a);
            ordinary.Add(a);
        }
        // Single days, weeks and months, some from the middle of a day, walking on, stepping back and jumping far
        // past the occurrences listed when the series were filed.
        COleDateTime from = Date(2021, 6, 1);
        for (int q = 0; q < 80; ++q) {
            switch (random() % 4) {
            case 0: from = Date(2019, 6, 1) + COleDateTimeSpan(int(random() % 5000), 0, 0, 0); break;
            case 1: from += COleDateTimeSpan(7, 0, 0, 0); break;
            case 2: from -= COleDateTimeSpan(int(random() % 60), 0, 0, 0); break;
            default: from += COleDateTimeSpan(int(random() % 400), 0, 0, 0); break;
            }
            const COleDateTime start = PlannerDateOnly(from) + COleDateTimeSpan(0, random() % 4 == 0 ? 10 : 0, 0, 0);
            const int days = random() % 3 == 0 ? 0 : (random() % 2 == 0 ? 6 : 30);
            const COleDateTime finish = PlannerDateOnly(from) + COleDateTimeSpan(days, 23, 59, 59);
            XLxAppointmentArray expected;
            XLxAppointmentArray own;
            for (CLxAppointment* master : masters) {
                // Relies on Query starting with an empty result, so own is passed again without
                // clearing. Its pointers live on in expected, which is the list to delete at the
                // end.
                master->GetRecurrence()->Query(own, start, finish);
                expected.Append(own);
            }
            ordinary.Query(own, start, finish);
            expected.Append(own);
            // The sort does not keep equal appointments in their given order, so both sides must
            // enter it in the same sequence: series by id, then the ordinary ones. Appending in
            // another order could change the outcome for ties.
            if (expected.GetSize() > 0)
                SortAppointments(expected, expected.GetSize(), 1);
            XLxAppointmentArray list;
            storage.Query(list, start, finish);
            EXPECT_EQ(OrderedTexts(list), OrderedTexts(expected))
                << c.name << ": " << Text(start) << " " << Text(finish);
            DeleteOccurrences(list);
            // The list also holds ordinary appointments. They stay, as this deletes occurrences
            // alone and the storage needs the others in the next round.
            DeleteOccurrences(expected);
        }
    }
}
