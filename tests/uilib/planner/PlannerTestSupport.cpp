// Shared helpers of the planner tests.
#include "PlannerTestSupport.h"

#include "tests/TestSurface.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/recurrence/Recurrence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace plannertest {

// Builds planner test data, turns results into comparable values and drives a live control. Dates
// and appointment lists become strings, so a failed expectation prints readable text, while
// objects pass through an in-memory archive as bytes. NotifyOwner stands in for the owner window:
// it records registered messages and returns answers the test prepared. The paint comparison
// renders the control twice with different draw flags and counts the differing pixels.
COleDateTime Date(int year, int month, int day, int hour, int minute)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

std::string Text(const COleDateTime& date)
{
    // The status test comes first because comparing or splitting an invalid date gives no usable
    // result.
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    // A default-constructed COleDateTime is valid and holds 0 (30 December 1899), so it needs its
    // own word to stand apart from a real date.
    if (date == COleDateTime())
        return "zero";
    char buffer[32] = {};
    if (date.GetHour() == 0 && date.GetMinute() == 0)
        std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    else
        std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d", date.GetYear(), date.GetMonth(),
                      date.GetDay(), date.GetHour(), date.GetMinute());
    return buffer;
}

CLxAppointment* NewAppointment(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text)
{
    auto* appointment = new CLxAppointment;
    appointment->SetInterval(start, finish);
    appointment->SetDescription(text);
    return appointment;
}

void MakeRecurring(CLxAppointment& master, const CLxRecurrenceBaseRule& rule)
{
    auto* recurrence = new CLxRecurrence;
    recurrence->SetRule(&rule);
    master.SetRecurrence(recurrence);
}

std::vector<std::string> Walk(const CLxRecurrenceBaseRule& rule, int limit)
{
    std::vector<std::string> dates;
    COleDateTime d = rule.GetStartDate();
    while (static_cast<int>(dates.size()) < limit) {
        dates.push_back(Text(d));
        // The end marker is pushed before the loop stops. If the rule returns a zero date after
        // three occurrences, limit 10 gives four entries, the last "zero", while limit 3 gives
        // only the dates.
        if (d == COleDateTime() || d.GetStatus() != COleDateTime::valid)
            break;
        d = rule.GetNextOccurrence(d);
    }
    return dates;
}

std::vector<BYTE> StoreObject(const CObject* object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        // Closing flushes the archive's buffer into the file; the length read below would
        // otherwise miss buffered bytes.
        ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> bytes(length);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(length));
    return bytes;
}

CObject* LoadObject(const std::vector<BYTE>& bytes)
{
    // CMemFile works directly on the buffer it is given and takes a non-const pointer. The copy is
    // declared first so that it outlives both file and archive.
    std::vector<BYTE> copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    CObject* object = ar.ReadObject(nullptr);
    ar.Close();
    return object;
}

std::vector<std::string> StartTexts(const XLxAppointmentArray& list)
{
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        texts.push_back(Text(list[i]->GetStart()));
    // Zero-padded, year-first texts sort in date order, so expectations don't depend on the order
    // of the query.
    std::sort(texts.begin(), texts.end());
    return texts;
}

void DeleteOccurrences(XLxAppointmentArray& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // Other entries are not deleted, only dropped from the list with the clones.
        if (list[i]->IsRecurrenceClone())
            delete list[i];
    }
    list.RemoveAll();
}

CLxAppointment* FindShown(const XLxAppointmentArray& list, LPCWSTR text)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] && list[i]->GetDescription() == text)
            return list[i];
    }
    return nullptr;
}

std::vector<XNotice> NotifyOwner::Of(UINT message) const
{
    std::vector<XNotice> found;
    for (const XNotice& notice : notices) {
        if (notice.message == message)
            found.push_back(notice);
    }
    return found;
}

LRESULT NotifyOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This is the range RegisterWindowMessage hands out. These messages are answered here and
    // never reach CWnd; the rest take the normal route.
    if (message >= 0xC000 && message <= 0xFFFF) {
        notices.push_back({message, wParam, lParam});
        if (moveCursorOnDrag && message == LXM_PLANNER_BEGIN_CHANGE_OPERATION &&
            wParam == static_cast<WPARAM>(PlannerChangeOperation::Drag))
            ::SetCursorPos(cursorOnDrag.x, cursorOnDrag.y);
        // A refusal by description wins over the value in answers, and the notice has already been
        // recorded by then.
        if (message == LXM_PLANNER_ADD_APPOINTMENT && lParam &&
            refusedAdds.count(std::wstring(reinterpret_cast<CLxAppointment*>(lParam)->GetDescription())))
            return -1;
        const auto it = answers.find(message);
        return it == answers.end() ? 0 : it->second;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void SizeView(CLxPlannerManagerCtrl& planner, int width, int height)
{
    CRect client;
    planner.GetClientRect(client);
    const CRect view = planner.GetViewRect();
    // The space the view doesn't cover is added to the requested size: with a client width of 760
    // and a view width of 740, asking for 700 sets 720.
    planner.SetWindowPos(nullptr, 0, 0, width + client.Width() - view.Width(), height + client.Height() - view.Height(),
                         SWP_NOZORDER | SWP_NOMOVE);
    planner.AdjustLayout(FALSE);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(planner.GetViewRect().Width(), width);
    ASSERT_EQ(planner.GetViewRect().Height(), height);
}

void CompareMoreIconsPaint(CLxPlannerManagerCtrl& planner, const CArray<CRect, const CRect&>& downIcons, int& changed,
                           int& left)
{
    CompareMoreIconsPaint(planner, CArray<CRect, const CRect&>(), downIcons, changed, left);
}

void CompareMoreIconsPaint(CLxPlannerManagerCtrl& planner, const CArray<CRect, const CRect&>& upIcons,
                           const CArray<CRect, const CRect&>& downIcons, int& changed, int& left)
{
    CRect client;
    planner.GetClientRect(client);
    auto paint = [&]() {
        auto surface = std::make_unique<TestSurface>(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface->Dc().GetSafeHdc()), PRF_CLIENT);
        return surface;
    };
    const BOOL savedDefault = planner.useDefaultDrawFlags;
    const DWORD savedFlags = planner.drawFlags;
    // The effective flags are read before the defaults are switched off, so both paints differ
    // from the planner's current look only in 0x1000.
    const DWORD flags = planner.GetDrawFlags();
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = flags | 0x1000;
    const std::unique_ptr<TestSurface> without = paint();
    planner.drawFlags = flags;
    const std::unique_ptr<TestSurface> with = paint();
    planner.useDefaultDrawFlags = savedDefault;
    planner.drawFlags = savedFlags;
    // Counted before the icons are drawn below, since that drawing alters the surface without
    // them.
    changed = with->CountDifferences(*without);
    const CArray<CRect, const CRect&>* lists[2] = {&upIcons, &downIcons};
    for (int image = 0; image < 2; ++image) {
        // Index 0 is the up icon and 1 the down icon, matching the order of lists.
        HICON icon = planner.GetUpDownIcon(image);
        for (INT_PTR i = 0; icon && i < lists[image]->GetSize(); ++i) {
            const CRect& place = (*lists[image])[i];
            ::DrawIconEx(without->Dc().GetSafeHdc(), place.left, place.top, icon, place.Width(), place.Height(), 0,
                         nullptr, DI_NORMAL);
        }
        if (icon)
            ::DestroyIcon(icon);
    }
    // Zero means the icons at the given places account for the whole difference.
    left = with->CountDifferences(*without);
}

COleDataSource* SelectedAppointmentsSource(CLxPlannerManagerCtrl& planner)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    if (!planner.SerializeSelectedAppointments(file))
        return nullptr;
    auto* source = new COleDataSource;
    // Detach gives up the memory handle, so the file's destructor doesn't free what the data
    // source now holds.
    source->CacheGlobalData(CLxPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
    return source;
}

} // namespace plannertest
