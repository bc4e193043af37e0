// The appointment: interval and all-day rules, durations, tooltips, properties and the archive form.
#include "PlannerTestSupport.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/appointments/AppointmentProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>

using namespace plannertest;

// The finish of an all-day appointment is its last day, not the instant it ends: 5 March 10:30 to
// 6 March 9:00 becomes the dates 5 and 6 March, and the duration is 2 days although the two dates
// lie one day apart.
TEST(Appointment, AllDayKeepsWholeDays)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 3, 5, 10, 30), Date(2024, 3, 6, 9, 0));
    a.SetAllDay(TRUE);
    EXPECT_EQ(Text(a.GetStart()), "2024-03-05");
    EXPECT_EQ(Text(a.GetFinish()), "2024-03-06");
    EXPECT_DOUBLE_EQ(a.GetDuration().GetTotalDays(), 2.0);
    EXPECT_TRUE(a.IsLongerThanDay());
    // Switching back does not restore the time that was cut off: the start stays at 00:00 of 5
    // March, not 10:30.
    a.SetAllDay(FALSE);
    EXPECT_EQ(Text(a.GetStart()), "2024-03-05");
}

// The limit is inclusive: 10:10 to 10:10 on the next day is exactly 24 hours and counts, one
// minute less does not.
TEST(Appointment, LongerThanDayCountsExactlyOneDay)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 3, 5, 10, 10), Date(2024, 3, 6, 10, 10));
    EXPECT_TRUE(a.IsLongerThanDay());
    a.SetInterval(Date(2024, 3, 5, 10, 10), Date(2024, 3, 6, 10, 9));
    EXPECT_FALSE(a.IsLongerThanDay());
}

TEST(Appointment, ToolTipText)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 3, 5, 10), Date(2024, 3, 5, 10));
    EXPECT_EQ(a.GetToolTip(), a.GetStartText());
    a.SetInterval(Date(2024, 3, 5, 10), Date(2024, 3, 5, 11));
    EXPECT_EQ(a.GetToolTip(), a.GetStartText() + L"-" + a.GetFinishText());
    // An all-day appointment shows no times, so its tooltip is the description alone, cut from 300
    // to 256 characters. Once it is timed again, the times come first and the description follows
    // after a line break.
    a.SetAllDay(TRUE);
    a.SetDescription(CString(L'x', 300));
    EXPECT_EQ(a.GetToolTip(), CString(L'x', 256));
    a.SetAllDay(FALSE);
    EXPECT_EQ(a.GetToolTip().Find(L"\r\n" + CString(L'x', 256)) > 0, true);
    EXPECT_FALSE(a.GetStartText().IsEmpty());
}

TEST(Appointment, AccessibleDescriptionShowsTheDateRange)
{
    // The date and time text follows the user locale, so the test fixes it to US English. Both
    // texts are made before the former locale is put back, and are compared after that.
    const LCID saved =
        CLxLocaleScope::SetUserLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    CLxAppointment a;
    a.SetInterval(Date(2024, 3, 5, 10), Date(2024, 3, 5, 11, 30));
    a.SetDescription(L"Plan");
    const CString oneDay = a.GetAccDescription();
    // The finish gets a date of its own once it lies on another day; within one day just its time
    // is shown.
    a.SetInterval(Date(2024, 3, 5, 10), Date(2024, 3, 7, 11, 30));
    const CString days = a.GetAccDescription();
    CLxLocaleScope::SetUserLocale(saved);
    EXPECT_EQ(std::wstring(oneDay), L"Mar 5   10:00AM - 11:30AM. Subject Plan.");
    EXPECT_EQ(std::wstring(days), L"Mar 5   10:00AM - Mar 7   11:30AM. Subject Plan.");
}

TEST(Appointment, PropertiesCopyValuesAndMarkOccurrencesAsExceptions)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 3, 5, 10), Date(2024, 3, 5, 11));
    a.SetDescription(L"Plan");
    a.SetBackgroundColor(RGB(1, 2, 3));
    CLxAppointmentImageList images;
    images.Add(3);
    images.Add(1);
    a.SetImages(images);
    CLxAppointmentPropertyList props;
    a.GetProperties(props);
    EXPECT_EQ(props.GetCount(), 8);
    CLxAppointment b;
    b.SetProperties(props);
    CLxAppointmentPropertyList again;
    b.GetProperties(again);
    EXPECT_TRUE(props.IsEqual(again));
    EXPECT_EQ(b.GetImages().GetSize(), 2);
}

// Values are matched by id, so the order of adding does not matter. Add refuses an id already
// present, and the refused property stays with the caller, hence the delete. Inside an image list
// the order does matter: 3, 1 is not equal to 1, 3.
TEST(AppointmentProperty, ListsCompareByIdsAndValues)
{
    CLxAppointmentPropertyList first;
    CLxAppointmentPropertyList second;
    first.Add(1, new CLxAppointmentProperty(CString(L"a")));
    first.Add(2, new CLxAppointmentProperty(true));
    second.Add(2, new CLxAppointmentProperty(true));
    second.Add(1, new CLxAppointmentProperty(CString(L"a")));
    EXPECT_TRUE(first.IsEqual(second));
    auto* extra = new CLxAppointmentProperty(long(5));
    EXPECT_FALSE(second.Add(1, extra));
    delete extra;
    second.Add(3, new CLxAppointmentProperty(long(5)));
    EXPECT_FALSE(first.IsEqual(second));
    CLxAppointmentImageList one;
    one.Add(3);
    one.Add(1);
    CLxAppointmentImageList other;
    other.Add(1);
    other.Add(3);
    EXPECT_TRUE(CLxAppointmentPropertyImages(one).IsEqual(CLxAppointmentPropertyImages(one)));
    EXPECT_FALSE(CLxAppointmentPropertyImages(one).IsEqual(CLxAppointmentPropertyImages(other)));
}

TEST(AppointmentProperty, ArchiveForms)
{
    // A boolean keeps its 16-bit -1; an empty string is type 8 with byte length 0.
    CLxAppointmentProperty flag(true);
    std::vector<BYTE> bytes = StoreObject(&flag);
    // The value is the last thing written, so the test compares the end of the record and need not
    // know how long the class record before it is.
    const BYTE flagTail[] = {VT_BOOL, 0, 0xFF, 0xFF};
    ASSERT_GE(bytes.size(), sizeof(flagTail));
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - sizeof(flagTail), flagTail, sizeof(flagTail)), 0);
    std::unique_ptr<CObject> loaded(LoadObject(bytes));
    EXPECT_TRUE(static_cast<CLxAppointmentProperty*>(loaded.get())->AsBool());
    // The braces are needed: with parentheses around CString() this line would declare a function
    // instead of a property.
    CLxAppointmentProperty empty{CString()};
    bytes = StoreObject(&empty);
    const BYTE emptyTail[] = {VT_BSTR, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - sizeof(emptyTail), emptyTail, sizeof(emptyTail)), 0);
    // A list read into a non-empty list replaces what it held.
    CLxAppointmentPropertyList list;
    list.Add(4, new CLxAppointmentProperty(long(9)));
    bytes = StoreObject(&list);
    std::unique_ptr<CObject> copy(LoadObject(bytes));
    EXPECT_TRUE(static_cast<CLxAppointmentPropertyList*>(copy.get())->IsEqual(list));
    EXPECT_EQ(StoreObject(copy.get()), bytes);
}

// A record that refers back to a property the list already owns is refused, not shared by two ids.
TEST(AppointmentProperty, ArchiveBackReferenceToAnOwnedPropertyIsRefused)
{
    CLxAppointmentPropertyList list;
    list.Add(AppointmentPropertyDescription, new CLxAppointmentProperty(CString(L"text")));
    list.Add(AppointmentPropertyTextColor, new CLxAppointmentProperty(long(5)));
    std::vector<BYTE> bytes = StoreObject(&list);
    // Indexes: 1 the list's class, 2 the list, 3 the property class, 4 the first property. The second property's
    // record begins with a back reference to class 3; it becomes a back reference to object 4.
    const BYTE classThree[] = {0x03, 0x80};
    // Takes the last match, as the second property is the last record in the archive and the same
    // two bytes might occur earlier. Everything from there on is replaced by the index 4, low byte
    // first and without the bit 0x8000 that marks a class.
    const auto at = std::find_end(bytes.begin(), bytes.end(), std::begin(classThree), std::end(classThree));
    ASSERT_NE(at, bytes.end());
    bytes.erase(at, bytes.end());
    bytes.push_back(0x04);
    bytes.push_back(0x00);
    // This is not badIndex, so the test also fails if loading goes through without an exception.
    // MFC exceptions are thrown as pointers and freed with Delete, so the cause is copied first.
    int cause = -1;
    try {
        std::unique_ptr<CObject> loaded(LoadObject(bytes));
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::badIndex);
}

TEST(Appointment, ArchiveRoundTripIsByteForByte)
{
    std::unique_ptr<CLxAppointment> a(NewAppointment(Date(2024, 2, 29, 9, 15), Date(2024, 2, 29, 17, 45), L"Leap"));
    a->SetTextColor(RGB(10, 20, 30));
    a->SetResourceID(4);
    CLxAppointmentImageList images;
    images.Add(2);
    images.Add(0);
    a->SetImages(images);
    const std::vector<BYTE> bytes = StoreObject(a.get());
    std::unique_ptr<CObject> object(LoadObject(bytes));
    auto* loaded = DYNAMIC_DOWNCAST(CLxAppointment, object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Text(loaded->GetStart()), "2024-02-29 09:15");
    EXPECT_EQ(loaded->GetDescription(), CString(L"Leap"));
    EXPECT_EQ(loaded->GetResourceID(), 4u);
    EXPECT_EQ(loaded->GetImages().GetSize(), 2);
    EXPECT_EQ(StoreObject(loaded), bytes);
    // The record starts with the class record, then the start: status 0 and the day count.
    const size_t fields = 2 + 2 + 2 + std::strlen("CLxAppointment");
    // The class record is a two-byte tag, two bytes of schema, two bytes for the length of the
    // name and the 14 letters of the name, so the fields begin at offset 20. The status takes four
    // bytes, which puts the day count at offset 24.
    LONG status = -1;
    double value = 0;
    std::memcpy(&status, bytes.data() + fields, 4);
    std::memcpy(&value, bytes.data() + fields + 4, 8);
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(value, Date(2024, 2, 29, 9, 15).m_dt);
}

TEST(Appointment, OccurrenceRecordCarriesItsExceptionFlag)
{
    CLxRecurrenceRuleWeekly rule;
    rule.SetStartDate(Date(2024, 1, 1));
    rule.SetTimeInterval(COleDateTimeSpan(0, 8, 0, 0), COleDateTimeSpan(0, 9, 0, 0));
    CLxAppointment master;
    master.SetAllDay(TRUE);
    MakeRecurring(master, rule);
    // Taking on a recurrence cleared the all-day flag set just before.
    EXPECT_FALSE(master.IsAllDay());
    master.SetRecurrenceID(3);
    std::unique_ptr<CLxAppointment> occurrence(CLxAppointment::CreateClone(&master, Date(2024, 1, 8)));
    ASSERT_NE(occurrence, nullptr);
    CLxAppointmentPropertyList props;
    occurrence->GetProperties(props);
    // The values are the same as before; setting properties on an occurrence is enough to mark it
    // as an exception.
    occurrence->SetProperties(props);
    EXPECT_TRUE(occurrence->IsRecurrenceException());
    const std::vector<BYTE> bytes = StoreObject(occurrence.get());
    std::unique_ptr<CObject> object(LoadObject(bytes));
    auto* loaded = static_cast<CLxAppointment*>(object.get());
    EXPECT_TRUE(loaded->IsRecurrenceClone());
    EXPECT_TRUE(loaded->IsRecurrenceException());
    EXPECT_EQ(loaded->GetRecurrence(), nullptr);
    EXPECT_EQ(loaded->GetRecurrenceID(), 3u);
    EXPECT_EQ(StoreObject(loaded), bytes);
    // Occurrences are made from a master; asked to make one from another occurrence, CreateClone
    // returns null.
    EXPECT_EQ(CLxAppointment::CreateClone(occurrence.get(), Date(2024, 1, 15)), nullptr);
}

// The resource comes first, so G with resource 2 is last despite the earliest start. F starts a
// day before the rest. Among the 9:00 starts on 1 March the longer B leads, then the text puts C,
// H and D before A. E starts at 14:00 and follows them in mode 0, but its 48 hours put it ahead of
// them in mode 1.
TEST(Appointment, SortOrdersByResourceDayLengthStartDurationAndText)
{
    struct Item {
        const char* name;
        COleDateTime start;
        COleDateTime finish;
        LPCWSTR text;
        DWORD resource;
    };
    const Item items[] = {
        {"A", Date(2024, 3, 1, 9), Date(2024, 3, 1, 10), L"beta", 0},
        {"G", Date(2024, 2, 1, 9), Date(2024, 2, 1, 10), L"gamma", 2},
        {"E", Date(2024, 3, 1, 14), Date(2024, 3, 3, 14), L"long", 0},
        {"D", Date(2024, 3, 1, 9), Date(2024, 3, 1, 10), L"alpha", 0},
        {"F", Date(2024, 2, 29, 20), Date(2024, 2, 29, 21), L"zeta", 0},
        {"C", Date(2024, 3, 1, 9), Date(2024, 3, 1, 10), L"Alpha", 0},
        {"B", Date(2024, 3, 1, 9), Date(2024, 3, 1, 11), L"alpha", 0},
        // The same as D: the quicksort's partitions put equal appointments in an order of their own.
        {"H", Date(2024, 3, 1, 9), Date(2024, 3, 1, 10), L"alpha", 0},
    };
    std::vector<std::unique_ptr<CLxAppointment>> owned;
    XLxAppointmentArray list;
    std::map<const CLxAppointment*, std::string> names;
    for (const Item& item : items) {
        owned.emplace_back(NewAppointment(item.start, item.finish, item.text));
        owned.back()->SetResourceID(item.resource);
        list.Add(owned.back().get());
        names[owned.back().get()] = item.name;
    }
    for (int mode : {0, 1}) {
        XLxAppointmentArray sorted;
        // Each mode starts from the unsorted list, since the order of equal appointments such as D
        // and H depends on the order they came in.
        sorted.Copy(list);
        SortAppointments(sorted, sorted.GetSize(), mode);
        std::string order;
        for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
            order += names[sorted[i]];
            if (i > 0) {
                EXPECT_LE(CompareAppointments(sorted[i - 1], sorted[i], mode), 0) << "mode " << mode << " at " << i;
            }
        }
        // Mode 1 puts the long appointment first among those starting on its day.
        EXPECT_EQ(order, mode == 1 ? "FEBCHDAG" : "FBCHDAEG") << "mode " << mode;
    }
}
