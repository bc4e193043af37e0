// A recurring appointment's occurrences in intervals, with changed and deleted occurrences kept as exceptions
// and the whole series archived.
#include "PlannerTestSupport.h"

#include "uilib/planner/appointments/AppointmentProperty.h"
#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/views/PlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace plannertest;

namespace {

// A master from 10:00 to 11:00 every day from 1 January 2024, ten times, as a storage would hold it.
class RecurrenceFixture : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so exceptions recorded in one test
    // never reach another. The rule is filled in before MakeRecurring gets it, and the id is set
    // by hand.
    void SetUp() override
    {
        CLxRecurrenceRuleDaily rule;
        rule.SetStartDate(Date(2024, 1, 1));
        rule.SetTimeInterval(COleDateTimeSpan(0, 10, 0, 0), COleDateTimeSpan(0, 11, 0, 0));
        rule.SetLimitType(RecurrenceLimitCount);
        // Ten daily occurrences from 1 January end with the one on 10 January, which the tests
        // near the end of the series rely on.
        rule.SetLimitCount(10);
        rule.SetID(RecurrenceRuleDaily);
        master.SetDescription(L"Stand-up");
        MakeRecurring(master, rule);
        master.SetRecurrenceID(1);
    }

    // Returns start texts instead of appointments, so a test can compare a whole result in one
    // line and has nothing to free.
    std::vector<std::string> Query(const COleDateTime& from, const COleDateTime& to)
    {
        XLxAppointmentArray list;
        Recurrence().Query(list, from, to);
        // The texts are taken first because DeleteOccurrences frees the appointments the list
        // points to.
        std::vector<std::string> texts = StartTexts(list);
        DeleteOccurrences(list);
        return texts;
    }

    // The caller owns the appointment created for that day. The pointer is null when the day's
    // occurrence was deleted, so tests expecting an occurrence must not have deleted it before.
    std::unique_ptr<CLxAppointment> Occurrence(const COleDateTime& date)
    {
        return std::unique_ptr<CLxAppointment>(Recurrence().CreateOccurrence(date));
    }

    // Records a changed occurrence as a storage does: its date and full property list.
    void Record(CLxAppointment& occurrence, BOOL deleted = FALSE)
    {
        CLxAppointmentPropertyList props;
        occurrence.GetProperties(props);
        // The key is the day the rule gave the occurrence, not its current start, so a moved
        // occurrence is still filed under its original day. The full list goes in, but the
        // exception keeps only what differs from the master.
        Recurrence().SetException(occurrence.GetRecurrenceDate(), props, deleted);
    }

    // Dereferences without a check, so it is valid only once SetUp has made the master recurring.
    CLxRecurrence& Recurrence() { return *master.GetRecurrence(); }

    CLxAppointment master;
};

} // namespace

TEST_F(RecurrenceFixture, MasterTakesItsIntervalFromTheRule)
{
    // The rule's start date plus its 10:00 start time gives the master's own start; the fixture
    // never sets an interval on the master itself.
    EXPECT_EQ(Text(master.GetStart()), "2024-01-01 10:00");
    EXPECT_EQ(Text(master.GetFinish()), "2024-01-01 11:00");
    EXPECT_TRUE(master.IsRecurrence());
    EXPECT_FALSE(master.IsRecurrenceClone());
}

TEST_F(RecurrenceFixture, QueryGivesOccurrencesOfTheIntervalOnly)
{
    EXPECT_EQ(Query(Date(2024, 1, 3), Date(2024, 1, 5, 23, 59)),
              (std::vector<std::string>{"2024-01-03 10:00", "2024-01-04 10:00", "2024-01-05 10:00"}));
    // The interval runs to 12 January, but the count limit ends the series on the 10th, so one
    // occurrence is left.
    EXPECT_EQ(Query(Date(2024, 1, 10), Date(2024, 1, 12, 23, 59)), (std::vector<std::string>{"2024-01-10 10:00"}));
    EXPECT_TRUE(Query(Date(2023, 12, 1), Date(2023, 12, 31, 23, 59)).empty());
    std::unique_ptr<CLxAppointment> one = Occurrence(Date(2024, 1, 4));
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->IsRecurrenceClone());
    EXPECT_EQ(one->GetRecurrenceID(), 1u);
    EXPECT_EQ(one->GetDescription(), CString(L"Stand-up"));
    // The recurrence date is the bare day, without the 10:00 of the start.
    EXPECT_EQ(Text(one->GetRecurrenceDate()), "2024-01-04");
}

// An interval that begins during a day: that day's occurrence is returned when it reaches into the interval.
TEST_F(RecurrenceFixture, IntervalStartingWithinADayKeepsThatDaysOccurrenceWhenItOverlaps)
{
    struct Case {
        COleDateTime from;
        COleDateTime to;
        std::vector<std::string> starts;
    };
    // At 10:30 the 10:00 to 11:00 occurrence is still running and is returned. At 11:00 it has
    // just finished, and touching the start of the interval does not count as overlap. On 10
    // January after 11:00 nothing follows, since that was the last occurrence.
    const Case cases[] = {
        {Date(2024, 1, 1, 8, 0), Date(2024, 1, 1, 23, 59), {"2024-01-01 10:00"}},
        {Date(2024, 1, 1, 10, 30), Date(2024, 1, 1, 23, 59), {"2024-01-01 10:00"}},
        {Date(2024, 1, 3, 8, 0), Date(2024, 1, 3, 12, 0), {"2024-01-03 10:00"}},
        {Date(2024, 1, 3, 11, 0), Date(2024, 1, 3, 23, 59), {}},
        {Date(2024, 1, 3, 11, 30), Date(2024, 1, 4, 23, 59), {"2024-01-04 10:00"}},
        {Date(2024, 1, 10, 9, 0), Date(2024, 1, 12), {"2024-01-10 10:00"}},
        {Date(2024, 1, 10, 11, 30), Date(2024, 1, 12), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Query(c.from, c.to), c.starts) << Text(c.from) << " to " << Text(c.to);
}

// The same for a series whose occurrences run over two days, reached back by whole days.
TEST_F(RecurrenceFixture, LongOccurrenceReachingIntoAnIntervalThatBeginsDuringADay)
{
    CLxRecurrenceRuleDaily rule;
    rule.SetStartDate(Date(2024, 1, 1));
    rule.SetInterval(3);
    // Both times count from midnight of the occurrence's day, so each one lasts 48 hours: 1
    // January 09:00 to 3 January 09:00, then 4 January 09:00 to 6 January 09:00.
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(2, 9, 0, 0));
    CLxAppointment longMaster;
    MakeRecurring(longMaster, rule);
    longMaster.SetRecurrenceID(2);
    struct Case {
        COleDateTime from;
        std::vector<std::string> starts;
    };
    const Case cases[] = {
        {Date(2024, 1, 3), {"2024-01-01 09:00"}},
        {Date(2024, 1, 3, 8, 0), {"2024-01-01 09:00"}},
        {Date(2024, 1, 3, 9, 30), {}},
        {Date(2024, 1, 5, 8, 0), {"2024-01-04 09:00"}},
    };
    for (const Case& c : cases) {
        XLxAppointmentArray list;
        // The end is built from the day alone. Adding 23:59 to 3 January 09:30 would give 09:29 on
        // the 4th and wrongly take in the occurrence starting there at 09:00.
        longMaster.GetRecurrence()->Query(list, c.from, PlannerDateOnly(c.from) + COleDateTimeSpan(0, 23, 59, 0));
        EXPECT_EQ(StartTexts(list), c.starts) << Text(c.from);
        DeleteOccurrences(list);
    }
}

TEST_F(RecurrenceFixture, DeletedOccurrenceIsNeverReturned)
{
    std::unique_ptr<CLxAppointment> one = Occurrence(Date(2024, 1, 4));
    Record(*one, TRUE);
    EXPECT_EQ(Query(Date(2024, 1, 3), Date(2024, 1, 5, 23, 59)),
              (std::vector<std::string>{"2024-01-03 10:00", "2024-01-05 10:00"}));
    // The day stays known as an exception, but no occurrence can be created for it, and the
    // property list that was passed in is not kept.
    EXPECT_EQ(Occurrence(Date(2024, 1, 4)), nullptr);
    ASSERT_NE(Recurrence().GetException(Date(2024, 1, 4)), nullptr);
    EXPECT_TRUE(Recurrence().GetException(Date(2024, 1, 4))->properties.IsEmpty());
}

TEST_F(RecurrenceFixture, MovedOccurrenceShowsAtItsNewTimeOnly)
{
    std::unique_ptr<CLxAppointment> one = Occurrence(Date(2024, 1, 3));
    // The 20th lies past the tenth occurrence, so the second query can find this one only through
    // its exception.
    one->SetInterval(Date(2024, 1, 20, 14, 0), Date(2024, 1, 20, 15, 0));
    Record(*one);
    EXPECT_EQ(Query(Date(2024, 1, 3), Date(2024, 1, 3, 23, 59)), std::vector<std::string>{});
    EXPECT_EQ(Query(Date(2024, 1, 20), Date(2024, 1, 20, 23, 59)), (std::vector<std::string>{"2024-01-20 14:00"}));
    const CLxRecurrence::XLxRecurrenceException* e = Recurrence().GetException(Date(2024, 1, 3));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->properties.HasProperty(AppointmentPropertyStart));
    EXPECT_TRUE(e->properties.HasProperty(AppointmentPropertyFinish));
    // Of the full list passed to Record only start and finish differ from the master, so just
    // these two are stored.
    EXPECT_EQ(e->properties.GetCount(), 2);
    // The moved occurrence is still asked for by its original day, the 3rd.
    std::unique_ptr<CLxAppointment> moved = Occurrence(Date(2024, 1, 3));
    EXPECT_TRUE(moved->IsRecurrenceException());
}

TEST_F(RecurrenceFixture, UnchangedOccurrenceRecordsNothing)
{
    std::unique_ptr<CLxAppointment> one = Occurrence(Date(2024, 1, 6));
    // No property differs from the master, so no exception is created.
    Record(*one);
    EXPECT_EQ(Recurrence().GetExceptionCount(), 0);
}

TEST_F(RecurrenceFixture, SecondChangeKeepsTheFirst)
{
    std::unique_ptr<CLxAppointment> one = Occurrence(Date(2024, 1, 5));
    one->SetDescription(L"Review");
    Record(*one);
    const CLxRecurrence::XLxRecurrenceException* e = Recurrence().GetException(Date(2024, 1, 5));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->properties.GetCount(), 1);
    // This occurrence already carries the first change, so its full list holds both the
    // description and, later, the colour. Recording it therefore does not lose "Review".
    std::unique_ptr<CLxAppointment> again = Occurrence(Date(2024, 1, 5));
    EXPECT_EQ(again->GetDescription(), CString(L"Review"));
    again->SetTextColor(RGB(200, 0, 0));
    Record(*again);
    std::unique_ptr<CLxAppointment> third = Occurrence(Date(2024, 1, 5));
    EXPECT_EQ(third->GetDescription(), CString(L"Review"));
    EXPECT_EQ(third->GetTextColor(), RGB(200, 0, 0));
    EXPECT_EQ(Text(third->GetStart()), "2024-01-05 10:00");
}

TEST_F(RecurrenceFixture, NewRuleDropsExceptionsAndNullChangesNothing)
{
    std::unique_ptr<CLxAppointment> one = Occurrence(Date(2024, 1, 4));
    Record(*one, TRUE);
    // A null rule is ignored and the deletion of 4 January survives; a real rule then clears it.
    Recurrence().SetRule(nullptr);
    EXPECT_EQ(Recurrence().GetExceptionCount(), 1);
    CLxRecurrenceRuleDaily other;
    other.SetStartDate(Date(2024, 1, 1));
    Recurrence().SetRule(&other);
    EXPECT_EQ(Recurrence().GetExceptionCount(), 0);
}

TEST_F(RecurrenceFixture, OccurrencesBeginningBeforeTheIntervalAsFarAsTheWholeDaysReach)
{
    struct Case {
        COleDateTimeSpan finishTime;
        COleDateTime from;
        bool found;
    };
    // Every third day from 1 January at 22:00: 28 hours reach back one whole day, 4 hours none.
    const Case cases[] = {
        {COleDateTimeSpan(2, 2, 0, 0), Date(2024, 1, 8), true},
        {COleDateTimeSpan(2, 2, 0, 0), Date(2024, 1, 9), false},
        {COleDateTimeSpan(1, 2, 0, 0), Date(2024, 1, 8), false},
    };
    // The 7 January occurrence with 28 hours ends on the 9th at 02:00. One whole day back from the
    // 8th reaches the 7th, but from the 9th only the 8th. With 4 hours it ends on the 8th at
    // 02:00, yet no day is reached back.
    for (const Case& c : cases) {
        CLxRecurrenceRuleDaily rule;
        rule.SetStartDate(Date(2024, 1, 1));
        rule.SetInterval(3);
        rule.SetTimeInterval(COleDateTimeSpan(0, 22, 0, 0), c.finishTime);
        CLxAppointment longMaster;
        MakeRecurring(longMaster, rule);
        longMaster.SetRecurrenceID(2);
        XLxAppointmentArray list;
        longMaster.GetRecurrence()->Query(list, c.from, c.from + COleDateTimeSpan(0, 23, 59, 59));
        const std::vector<std::string> starts = StartTexts(list);
        DeleteOccurrences(list);
        EXPECT_EQ(std::find(starts.begin(), starts.end(), "2024-01-07 22:00") != starts.end(), c.found)
            << Text(c.from) << " finish " << c.finishTime.GetTotalDays();
    }
}

TEST_F(RecurrenceFixture, ArchiveRoundTripIsByteForByte)
{
    std::unique_ptr<CLxAppointment> gone = Occurrence(Date(2024, 1, 4));
    Record(*gone, TRUE);
    // A deleted exception carries no property list.
    const std::string listName = "CLxAppointmentPropertyList";
    // Stored before the changed exception is added, since that one brings a property list. MFC
    // archives write an object's class name as plain characters, so searching the bytes shows
    // whether a list was written.
    const std::vector<BYTE> onlyDeleted = StoreObject(&master);
    EXPECT_EQ(std::string(onlyDeleted.begin(), onlyDeleted.end()).find(listName), std::string::npos);
    std::unique_ptr<CLxAppointment> changed = Occurrence(Date(2024, 1, 6));
    changed->SetDescription(L"Moved");
    changed->SetInterval(Date(2024, 1, 6, 15, 0), Date(2024, 1, 6, 16, 0));
    Record(*changed);

    const std::vector<BYTE> bytes = StoreObject(&master);
    std::unique_ptr<CObject> object(LoadObject(bytes));
    // The pointer is borrowed from the owning one above, and is null if the loaded object is of
    // another class.
    auto* loaded = DYNAMIC_DOWNCAST(CLxAppointment, object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRecurrenceID(), 0u);
    ASSERT_NE(loaded->GetRecurrence(), nullptr);
    EXPECT_EQ(loaded->GetRecurrence()->GetExceptionCount(), 2);
    EXPECT_TRUE(loaded->GetRecurrence()->GetException(Date(2024, 1, 4))->deleted);
    EXPECT_EQ(Text(loaded->GetStart()), "2024-01-01 10:00");
    // The id is not part of the record: the master stored again gives the same bytes once it has one.
    loaded->SetRecurrenceID(1);
    // Equal bytes cover the whole record, including the changed occurrence of 6 January, whose
    // values are not checked one by one.
    EXPECT_EQ(StoreObject(loaded), bytes);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(listName), std::string::npos);
}
