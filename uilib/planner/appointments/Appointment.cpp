// CLxAppointment: interval, texts, properties, recurrence side and archive form.
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"

#include "uilib/foundation/Workspace.h"
#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>
#include <utility>
#include <vector>

// Holds one appointment's interval, texts, colours and images, copies it for the occurrences of a
// series, stores it in archives and sorts lists of appointments. An appointment is single, the
// master of a series, which owns its recurrence object, or an occurrence, which carries only the
// series id and its date. Changes of the interval must end in UpdateTimeTexts, as the tooltip
// shows the cached texts. Sorting reads each appointment once into a key, orders the keys in
// shared buffers and writes the pointers back.
IMPLEMENT_SERIAL(CLxAppointment, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Half a second as a fraction of a day: a day has 86400 seconds, and 1 / 172800 is half of one of
// them.
constexpr double kAppointmentHalfSecond = 1.0 / 172800.0;
constexpr double kAppointmentMaxSpan = 3615897.0;
constexpr int kToolTipMaxDescription = 256;
// Archives of older workspaces carry no resource id.
constexpr int kResourceIdDataVersion = 0xA0000;

BOOL ArchiveHasResourceId()
{
    // Without a workspace the version is -1, which counts as current. Version 0x90000 gives FALSE,
    // 0xA0000 gives TRUE.
    const int version = g_pWorkspace != nullptr ? g_pWorkspace->GetDataVersion() : -1;
    return version < 0 || version >= kResourceIdDataVersion;
}

// The list owns a property it accepts; one it refuses is deleted here so that it does not leak.
void AddAppointmentValue(CLxAppointmentPropertyList& props, DWORD id, CLxAppointmentBaseProperty* property)
{
    if (!props.Add(id, property))
        delete property;
}

} // namespace

CLxAppointment::CLxAppointment() = default;

CLxAppointment::~CLxAppointment()
{
    DestroyEdit();
    // Only a master owns its recurrence object. Occurrences are part of a series too, so both
    // flags are tested.
    if (inRecurrence && !isOccurrence)
        delete recurrence;
}

CString CLxAppointment::GetDescription() const
{
    return description;
}

// Joins the times and the description on separate lines. All-day appointments show no times, equal
// start and finish show one time, and a description of 300 characters is cut to its first 256.
CString CLxAppointment::GetToolTip() const
{
    CString text;
    if (!allDay) {
        text = startText;
        if (start != finish)
            text += L"-" + finishText;
    }
    if (!description.IsEmpty()) {
        if (!text.IsEmpty())
            text += L"\r\n";
        text +=
            description.GetLength() > kToolTipMaxDescription ? description.Left(kToolTipMaxDescription) : description;
    }
    return text;
}

BOOL CLxAppointment::IsEditable() const
{
    return TRUE;
}

CString CLxAppointment::GetAccName() const
{
    return L"Appointment";
}

CString CLxAppointment::GetAccDescription() const
{
    CString text = FormatDateRangeDescription(start, finish) + L".";
    if (!description.IsEmpty())
        text += L" Subject " + description + L".";
    if (isOccurrence) {
        text += L" Recurring appointment.";
        if (isException)
            text += L" Exception to recurring event.";
    }
    return text;
}

CString CLxAppointment::GetAccHelp() const
{
    return CString();
}

// Sets both ends together. An unchanged interval returns early and leaves the cached texts as they
// are.
void CLxAppointment::SetInterval(const COleDateTime& newStart, const COleDateTime& newFinish)
{
    if (newStart == start && newFinish == finish)
        return;
    start = newStart;
    finish = newFinish;
    // An all-day appointment keeps dates only, so any time of day passed in is dropped.
    if (allDay) {
        start = PlannerDateOnly(start);
        finish = PlannerDateOnly(finish);
    }
    UpdateTimeTexts();
}

void CLxAppointment::SetAllDay(BOOL flag)
{
    // A BOOL may hold any non-zero value for true, so the two are compared as truth values.
    if ((flag != FALSE) == (allDay != FALSE))
        return;
    allDay = flag;
    // Cuts the interval to whole days. Switching the flag off later does not bring the former
    // times back.
    if (allDay)
        SetInterval(PlannerDateOnly(start), PlannerDateOnly(finish));
}

BOOL CLxAppointment::IsLongerThanDay() const
{
    // The half second absorbs rounding in the floating-point dates, so a stored length just under
    // 1.0 still counts as a full day.
    return (finish - start).GetTotalDays() + kAppointmentHalfSecond >= 1.0;
}

COleDateTimeSpan CLxAppointment::GetDuration() const
{
    COleDateTimeSpan span = finish - start;
    // The finish of an all-day appointment is its last day, itself included: 3 May to 5 May differ
    // by 2 but last 3 days, and equal dates last 1.
    if (allDay)
        span = COleDateTimeSpan(span.GetTotalDays() + 1.0);
    // A span beyond the limit in either direction is marked invalid; the sort then leaves
    // durations out of the comparison.
    if (span.GetTotalDays() > kAppointmentMaxSpan || span.GetTotalDays() < -kAppointmentMaxSpan)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

void CLxAppointment::SetDescription(const CString& text)
{
    if (text != description)
        description = text;
}

void CLxAppointment::UpdateTimeTexts()
{
    startText = FormatPlannerDateTime(start, TIME_NOSECONDS, FALSE);
    startText.MakeLower();
    finishText = FormatPlannerDateTime(finish, TIME_NOSECONDS, FALSE);
    finishText.MakeLower();
}

// Fills the list with new property objects, which the list then owns. The resource id and the
// recurrence fields are not among them, so whoever copies through the list has to carry those
// separately.
void CLxAppointment::GetProperties(CLxAppointmentPropertyList& props) const
{
    props.RemoveAll();
    AddAppointmentValue(props, AppointmentPropertyStart, new CLxAppointmentProperty(start));
    AddAppointmentValue(props, AppointmentPropertyFinish, new CLxAppointmentProperty(finish));
    AddAppointmentValue(props, AppointmentPropertyDescription, new CLxAppointmentProperty(description));
    AddAppointmentValue(props, AppointmentPropertyBackgroundColor, new CLxAppointmentProperty(long(backgroundColor)));
    AddAppointmentValue(props, AppointmentPropertyDurationColor, new CLxAppointmentProperty(long(durationColor)));
    AddAppointmentValue(props, AppointmentPropertyTextColor, new CLxAppointmentProperty(long(textColor)));
    AddAppointmentValue(props, AppointmentPropertyImages, new CLxAppointmentPropertyImages(images));
    AddAppointmentValue(props, AppointmentPropertyAllDay, new CLxAppointmentProperty(allDay != FALSE));
}

// Takes over only the properties present in the list; the others keep their values.
void CLxAppointment::SetProperties(const CLxAppointmentPropertyList& props)
{
    if (props.IsEmpty())
        return;
    const CLxAppointmentProperty* newStart = props.GetValue(AppointmentPropertyStart);
    const CLxAppointmentProperty* newFinish = props.GetValue(AppointmentPropertyFinish);
    if (newStart)
        start = newStart->AsDateTime();
    if (newFinish)
        finish = newFinish->AsDateTime();
    // Comes after the new start and finish, so that switching all-day on cuts the new dates and
    // not the old ones.
    if (const CLxAppointmentProperty* flag = props.GetValue(AppointmentPropertyAllDay))
        SetAllDay(flag->AsBool());
    if (newStart || newFinish)
        UpdateTimeTexts();
    if (const CLxAppointmentProperty* text = props.GetValue(AppointmentPropertyDescription))
        description = text->AsString();
    if (const CLxAppointmentProperty* color = props.GetValue(AppointmentPropertyBackgroundColor))
        backgroundColor = COLORREF(color->AsLong());
    if (const CLxAppointmentProperty* color = props.GetValue(AppointmentPropertyDurationColor))
        durationColor = COLORREF(color->AsLong());
    if (const CLxAppointmentProperty* color = props.GetValue(AppointmentPropertyTextColor))
        textColor = COLORREF(color->AsLong());
    if (auto* list = DYNAMIC_DOWNCAST(CLxAppointmentPropertyImages, props.GetProperty(AppointmentPropertyImages)))
        list->GetImages(images);
    // An occurrence whose properties are set on its own no longer matches its series. CreateClone
    // sets isOccurrence only after filling the copy, so a fresh copy is not marked.
    if (isOccurrence)
        isException = TRUE;
}

// Takes ownership of the new object and takes the interval from its rule. The old recurrence is
// deleted first, so the object passed in must not be the one already held. Null just ends the
// recurrence.
void CLxAppointment::SetRecurrence(CLxRecurrence* newRecurrence)
{
    RemoveRecurrence();
    if (!newRecurrence)
        return;
    inRecurrence = TRUE;
    recurrence = newRecurrence;
    recurrence->SetMaster(this);
    UpdateIntervalFromRule();
}

// Makes this a single appointment again, whether it was a master or an occurrence. The interval
// and the other contents stay.
void CLxAppointment::RemoveRecurrence()
{
    if (inRecurrence && !isOccurrence)
        delete recurrence;
    inRecurrence = FALSE;
    recurrenceId = 0;
    recurrenceDate = COleDateTime();
    isOccurrence = FALSE;
    isException = FALSE;
    recurrence = nullptr;
}

void CLxAppointment::UpdateIntervalFromRule()
{
    // An occurrence has its own interval; only a master follows the rule.
    if (!inRecurrence || isOccurrence || !recurrence || !recurrence->GetRule())
        return;
    CLxRecurrenceBaseRule* rule = recurrence->GetRule();
    rule->CorrectStart();
    // Must come before SetInterval, which would otherwise cut the rule's times down to dates.
    SetAllDay(FALSE);
    const COleDateTime day = rule->GetStartDate();
    // A rule starting on 3 May with times 9:00 and 10:30 gives 3 May 9:00 to 3 May 10:30.
    SetInterval(day + rule->GetStartTime(), day + rule->GetFinishTime());
}

// Makes the occurrence of a series for one date; the caller owns it. The result is null without a
// master, for an appointment that is itself an occurrence, for a recurrence id of 0, or if the
// object cannot be created.
CLxAppointment* CLxAppointment::CreateClone(const CLxAppointment* master, const COleDateTime& date)
{
    if (!master || master->isOccurrence || master->recurrenceId == 0)
        return nullptr;
    // Created through the runtime class, so the occurrence has the same derived class as its
    // master.
    auto* clone = DYNAMIC_DOWNCAST(CLxAppointment, master->GetRuntimeClass()->CreateObject());
    if (!clone)
        return nullptr;
    // The test is for this exact class: a derived one must take the other branch or its additional
    // properties would be lost.
    if (master->GetRuntimeClass() == RUNTIME_CLASS(CLxAppointment)) {
        // The plain class: its fields are copied as its property list would carry them.
        clone->start = master->start;
        clone->finish = master->finish;
        if (master->allDay) {
            clone->allDay = TRUE;
            clone->start = PlannerDateOnly(clone->start);
            clone->finish = PlannerDateOnly(clone->finish);
        }
        clone->description = master->description;
        clone->backgroundColor = master->backgroundColor;
        clone->durationColor = master->durationColor;
        clone->textColor = master->textColor;
        CopyImageList(clone->images, master->images);
    } else {
        // A derived class may carry more in its property list.
        CLxAppointmentPropertyList props;
        master->GetProperties(props);
        clone->SetProperties(props);
    }
    // The property list does not carry the resource id, so it is copied here for both branches.
    clone->resourceId = master->resourceId;
    // The date's day and the master's time of day, each from one split (a date without parts gives -1 parts).
    SYSTEMTIME day = {};
    SYSTEMTIME time = {};
    const bool daySplit = date.GetAsSystemTime(day);
    const bool timeSplit = clone->start.GetAsSystemTime(time);
    COleDateTime newStart;
    // For a master from 9:00 to 10:30 and a date of 10 May, newStart becomes 10 May 9:00 and
    // newFinish 10 May 10:30. If a split fails, the -1 parts make the date invalid.
    newStart.SetDateTime(daySplit ? day.wYear : -1, daySplit ? day.wMonth : -1, daySplit ? day.wDay : -1,
                         timeSplit ? time.wHour : -1, timeSplit ? time.wMinute : -1, timeSplit ? time.wSecond : -1);
    // Uses the master's length, so it must run while clone still holds the copied start and
    // finish.
    COleDateTime newFinish = newStart + (clone->finish - clone->start);
    if (clone->allDay) {
        newStart = PlannerDateOnly(newStart);
        newFinish = PlannerDateOnly(newFinish);
    }
    clone->start = newStart;
    clone->finish = newFinish;
    // The fields were set directly and not through SetInterval, so the texts have to be refreshed
    // by hand.
    clone->UpdateTimeTexts();
    clone->inRecurrence = TRUE;
    clone->recurrenceId = master->recurrenceId;
    // Records which date of the series this copy stands for, separately from its start, which may
    // be moved later.
    clone->recurrenceDate = date;
    clone->isOccurrence = TRUE;
    clone->isException = FALSE;
    clone->recurrence = nullptr;
    return clone;
}

// Clears what an archive record may leave unset, so that loading into a used object does not mix
// old and new state.
void CLxAppointment::ResetForLoading()
{
    RemoveRecurrence();
    allDay = FALSE;
    selected = FALSE;
    // Serialize appends the images it reads, so old ones would remain in front of them.
    images.RemoveAll();
    // The edit window pointer is kept: the appointment owns an open editor, and dropping the pointer would leak it.
    rectView.SetRectEmpty();
    rectEdit.SetRectEmpty();
    rectText.SetRectEmpty();
    rectPrint.SetRectEmpty();
    visibleDraw = TRUE;
    printVisible = TRUE;
    toolTipNeeded = FALSE;
    printer = nullptr;
    // Stays 0 when the archive carries no resource id.
    resourceId = 0;
}

// Writes or reads a flag, then, for a series member, its id, date and occurrence flag. An
// occurrence ends with its exception flag, a master with its recurrence object. Both directions
// must keep the same order, since the record has no field marks.
void CLxAppointment::SerializeRecurrenceFields(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(inRecurrence);
        if (!inRecurrence)
            return;
        ar << recurrenceId << recurrenceDate << LONG(isOccurrence);
        if (isOccurrence)
            ar << LONG(isException);
        else
            ar.WriteObject(recurrence);
        return;
    }
    LONG flag = 0;
    ar >> flag;
    if (flag == 0)
        return;
    DWORD id = 0;
    COleDateTime date;
    LONG occurrence = 0;
    ar >> id >> date >> occurrence;
    if (occurrence != 0) {
        LONG exception = 0;
        ar >> exception;
        inRecurrence = TRUE;
        recurrenceId = id;
        recurrenceDate = date;
        isOccurrence = TRUE;
        isException = exception != 0;
        return;
    }
    inRecurrence = TRUE;
    recurrenceId = id;
    recurrenceDate = date;
    auto* read = static_cast<CLxRecurrence*>(ar.ReadObject(RUNTIME_CLASS(CLxRecurrence)));
    // The master owns its recurrence alone: no later record may refer to it again.
    ar.ForgetLoadedObject(read);
    SetRecurrence(read);
}

// The storing and loading halves must match field by field. A change to one without the other
// shifts everything read after it.
void CLxAppointment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << start << finish << description << LONG(allDay) << DWORD(backgroundColor) << DWORD(durationColor)
           << DWORD(textColor);
        SerializeRecurrenceFields(ar);
        // Written under the reading condition: with an older workspace's state loaded, a record copied within this
        // session (clipboard, drag and drop) would otherwise carry four bytes its reader skips, and every field and
        // record after them would be read from the wrong place.
        if (ArchiveHasResourceId())
            ar << resourceId;
        ar.WriteCount(images.GetSize());
        for (INT_PTR i = 0; i < images.GetSize(); ++i)
            ar << LONG(images[i]);
        return;
    }
    ResetForLoading();
    ar >> start >> finish >> description;
    LONG flag = 0;
    ar >> flag;
    // ResetForLoading has cleared the flag, so a stored all-day flag takes effect here and cuts
    // the interval just read.
    SetAllDay(flag != 0);
    DWORD color = 0;
    ar >> color;
    backgroundColor = color;
    ar >> color;
    durationColor = color;
    ar >> color;
    textColor = color;
    // Must follow the interval: a master's rule, once loaded, replaces the start and finish read
    // above.
    SerializeRecurrenceFields(ar);
    if (ArchiveHasResourceId())
        ar >> resourceId;
    // The interval was read straight into the fields, so the cached texts are still old.
    UpdateTimeTexts();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        LONG index = 0;
        ar >> index;
        images.Add(index);
    }
}

namespace {

// What CompareAppointments reads of an appointment, read once per sort; the description is the caller's.
struct XAppointmentSortKey {
    CLxAppointment* appointment = nullptr;
    DWORD resourceId = 0;
    int year = 0;
    int dayOfYear = 0;
    BOOL isLong = FALSE;
    COleDateTime start;
    COleDateTimeSpan duration;
    const CString* description = nullptr;
};

// Orders by resource, start, duration with the longer first, and then description. In mode 1 a
// long appointment goes before the short ones of its starting day: one starting at 14:00 and
// lasting three days precedes a short one at 9:00. The result is exactly -1, 0 or 1, and the sort
// tests for -1.
int CompareAppointmentKeys(const XAppointmentSortKey& a, const XAppointmentSortKey& b, int mode)
{
    if (a.appointment == b.appointment)
        return 0;
    if (a.resourceId != b.resourceId)
        return a.resourceId < b.resourceId ? -1 : 1;
    if (mode == 1 && a.year == b.year && a.dayOfYear == b.dayOfYear && a.isLong != b.isLong)
        return a.isLong ? -1 : 1;
    if (a.start < b.start)
        return -1;
    if (a.start > b.start)
        return 1;
    if (a.duration.GetStatus() == COleDateTimeSpan::valid && b.duration.GetStatus() == COleDateTimeSpan::valid &&
        a.duration.GetTotalDays() != b.duration.GetTotalDays())
        return a.duration.GetTotalDays() > b.duration.GetTotalDays() ? -1 : 1;
    const CString& first = *a.description;
    const CString& second = *b.description;
    int result = 0;
    // Case counts only between texts with the same first letter. "Avocado" comes before "apple",
    // as a capital has the lower code, while "Apple" comes before "banana" whatever the case.
    if (!first.IsEmpty() && !second.IsEmpty() && towupper(first[0]) == towupper(second[0]))
        result = wcscmp(first, second);
    else
        result = _wcsicmp(first, second);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void ReadSortKey(CLxAppointment* appointment, CString& description, XAppointmentSortKey& key)
{
    key.appointment = appointment;
    key.resourceId = appointment->GetResourceID();
    key.year = appointment->GetStart().GetYear();
    key.dayOfYear = appointment->GetStart().GetDayOfYear();
    key.isLong = appointment->IsAllDay() || appointment->IsLongerThanDay();
    key.start = appointment->GetStart();
    key.duration = appointment->GetDuration();
    description = appointment->GetDescription();
    // The key only points to the text, so the caller's string must stay in place as long as the
    // key is used.
    key.description = &description;
}

} // namespace

int CompareAppointments(const CLxAppointment* a, const CLxAppointment* b, int mode)
{
    if (a == b)
        return 0;
    XAppointmentSortKey keyA;
    XAppointmentSortKey keyB;
    CString textA;
    CString textB;
    // The cast is needed only because the key holds a non-const pointer; nothing is changed.
    ReadSortKey(const_cast<CLxAppointment*>(a), textA, keyA);
    ReadSortKey(const_cast<CLxAppointment*>(b), textB, keyB);
    return CompareAppointmentKeys(keyA, keyB, mode);
}

namespace {

// The sort's buffers, kept from one sort to the next (a storage sorts on every query) up to a size.
struct XAppointmentSortBuffers {
    std::vector<CString> descriptions;
    std::vector<XAppointmentSortKey> items;
    bool busy = false;
};

constexpr size_t kAppointmentSortBufferKept = 16384;

XAppointmentSortBuffers& SharedSortBuffers()
{
    static XAppointmentSortBuffers buffers;
    return buffers;
}

// Takes the shared buffers while a sort runs, unless a sort is already running.
class XAppointmentSortBufferLease {
public:
    // If the shared buffers are busy, this lease works in its own, so a nested sort cannot
    // overwrite the keys of the outer one. The members are initialised in the order they are
    // declared, which buffers relies on.
    XAppointmentSortBufferLease() : shared(SharedSortBuffers()), buffers(shared.busy ? own : shared)
    {
        buffers.busy = true;
    }
    ~XAppointmentSortBufferLease()
    {
        buffers.busy = false;
        // Frees the texts but keeps the vector's memory for the next sort.
        buffers.descriptions.clear();
        // After a sort of more than 16384 entries the memory is given back, so one huge list does
        // not hold it for good.
        if (buffers.items.capacity() > kAppointmentSortBufferKept) {
            buffers.items = std::vector<XAppointmentSortKey>();
            buffers.descriptions = std::vector<CString>();
        }
    }
    // A copy would release the same buffers a second time, so copying is ruled out.
    XAppointmentSortBufferLease(const XAppointmentSortBufferLease&) = delete;
    XAppointmentSortBufferLease& operator=(const XAppointmentSortBufferLease&) = delete;

    XAppointmentSortBuffers& Get() { return buffers; }

private:
    XAppointmentSortBuffers own;
    XAppointmentSortBuffers& shared;
    XAppointmentSortBuffers& buffers;
};

} // namespace

// Sorts the first count entries and leaves the rest alone. A count of 0 or less, or one above the
// list's size, changes nothing.
void SortAppointments(XLxAppointmentArray& list, INT_PTR count, int mode)
{
    if (count <= 0 || count > list.GetSize())
        return;
    // A removal without a reload leaves null entries in the shown list: they go to the end of the sorted range, in
    // place of being read as appointments.
    INT_PTR kept = 0;
    // Closes the gaps while keeping the order: A, null, B, null becomes A, B, and the loop below
    // fills the last two places with null.
    for (INT_PTR i = 0; i < count; ++i) {
        if (list[i])
            list[kept++] = list[i];
    }
    for (INT_PTR i = kept; i < count; ++i)
        list[i] = nullptr;
    if (kept < 2)
        return;
    // Each appointment's values are read once into a key; the keys move while sorting, the texts they point to stay
    // where they are.
    XAppointmentSortBufferLease lease;
    XAppointmentSortBuffers& buffers = lease.Get();
    const size_t n = static_cast<size_t>(kept);
    // Sized in full before the keys are read: growing this vector later would move the strings the
    // keys point to.
    buffers.descriptions.resize(n);
    buffers.items.resize(n);
    for (size_t i = 0; i < n; ++i)
        ReadSortKey(list[static_cast<INT_PTR>(i)], buffers.descriptions[i], buffers.items[i]);
    std::vector<XAppointmentSortKey>& items = buffers.items;
    // A quicksort with its pending ranges on a stack: equal appointments come out in the order it leaves them.
    // The larger part waits on the stack while the smaller one goes on, so the stack never holds more than about
    // log2(count) ranges.
    std::pair<ptrdiff_t, ptrdiff_t> pending[2048];
    size_t depth = 0;
    // Both bounds of a range are inclusive.
    pending[depth++] = {0, static_cast<ptrdiff_t>(n) - 1};
    while (depth > 0) {
        auto [lo, hi] = pending[--depth];
        while (lo < hi) {
            const ptrdiff_t middle = (lo + hi) / 2;
            // A copy, since the swaps below may move the middle item away while it is still being
            // compared with.
            const XAppointmentSortKey pivot = items[static_cast<size_t>(middle)];
            ptrdiff_t i = lo;
            ptrdiff_t j = hi;
            do {
                while (CompareAppointmentKeys(items[static_cast<size_t>(i)], pivot, mode) == -1)
                    ++i;
                while (CompareAppointmentKeys(pivot, items[static_cast<size_t>(j)], mode) == -1)
                    --j;
                // Equal items are swapped too, and both indexes move on, so the loop ends even
                // when all keys are equal.
                if (i <= j) {
                    if (i < j)
                        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (j >= i);
            // After the split, lo to j and i to hi remain. With 0 to 9 the middle is 4: if i ends
            // at 3 and j at 2, 3 to 9 waits and 0 to 2 goes on; if i ends at 7 and j at 6, 0 to 6
            // waits and 7 to 9 goes on.
            if (i < middle) {
                if (i < hi)
                    pending[depth++] = {i, hi};
                hi = j;
            } else {
                if (lo < j)
                    pending[depth++] = {lo, j};
                lo = i;
            }
        }
    }
    // Only now does the list change order; the nulls behind the first n entries stay where they
    // are.
    for (size_t i = 0; i < n; ++i)
        list[static_cast<INT_PTR>(i)] = items[i].appointment;
}
