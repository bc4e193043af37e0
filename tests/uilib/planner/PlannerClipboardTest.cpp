// The planner control's appointment operations, its clipboard (the planner's own format with the descriptions as
// text beside it) and drag and drop between two planners, each change reported to an owner window of the test's.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "framework/Archive.h"
#include "framework/ErrorReport.h"
#include "framework/File.h"
#include "framework/OleDragDrop.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace plannertest;

namespace {

// The appointments of a block in the planner's format: its count and each record's description and start.
std::vector<std::string> ReadBlock(const BYTE* bytes, UINT size, LONG* count)
{
    std::vector<std::string> records;
    CMemFile file(const_cast<BYTE*>(bytes), size);
    CArchive archive(&file, CArchive::load);
    archive >> *count;
    for (LONG i = 0; i < *count; ++i) {
        CObject* object = archive.ReadObject(RUNTIME_CLASS(CLxAppointment));
        auto* appointment = static_cast<CLxAppointment*>(object);
        records.push_back(std::string(CW2A(appointment->GetDescription())) + " " + Text(appointment->GetStart()));
        delete appointment;
    }
    archive.Close();
    return records;
}

std::vector<std::string> Contents(CLxPlannerManagerCtrl& planner)
{
    XLxAppointmentArray list;
    planner.GetStorage()->QueryAll(list);
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        texts.push_back(std::string(CW2A(list[i]->GetDescription())) + " " + Text(list[i]->GetStart()) + "-" +
                        Text(list[i]->GetFinish()));
    std::sort(texts.begin(), texts.end());
    return texts;
}

class PlannerClipboardFixture : public PlannerFixture<NotifyOwner> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateOwner(CRect(20, 20, 1220, 740), TRUE));
        Make(planner, CRect(0, 0, 580, 700), 100);
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"alpha"));
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 11, 30), Date(2024, 1, 10, 12), L"beta"));
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 14), Date(2024, 1, 10, 15), L""));
        owner.notices.clear();
    }
    void TearDown() override
    {
        planner.DestroyWindow();
        other.DestroyWindow();
        owner.DestroyWindow();
    }
    void Make(CLxPlannerManagerCtrl& control, const CRect& rect, UINT id)
    {
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, rect, &owner, id));
        control.SetDate(Date(2024, 1, 10));
        static_cast<CLxPlannerViewDay*>(control.GetView())->SetScrollPositions(0, 0);
    }
    // Makes the other planner, selects alpha and beta in the first and gives their data and the screen point of
    // 15:00 in the other planner's grid.
    void StartDropOfAlphaAndBeta(COleDataSource*& source, CPoint& point)
    {
        Make(other, CRect(600, 0, 1180, 700), 101);
        Select(planner, {L"alpha", L"beta"});
        source = SelectedAppointmentsSource(planner);
        ASSERT_NE(nullptr, source);
        auto* view = static_cast<CLxPlannerViewDay*>(other.GetView());
        point =
            CPoint(view->GetDayRects()[0].CenterPoint().x, view->GetDayRects()[0].top + 15 * view->GetRowHeight() + 2);
        ASSERT_EQ(view->GetDateFromPoint(point), Date(2024, 1, 10, 15));
        other.ClientToScreen(&point);
    }
    CLxAppointment* Shown(CLxPlannerManagerCtrl& control, LPCWSTR text)
    {
        return FindShown(control.GetQueryedAppointments(), text);
    }
    void Select(CLxPlannerManagerCtrl& control, std::initializer_list<LPCWSTR> texts)
    {
        control.ClearAppointmentSelection(FALSE);
        for (LPCWSTR text : texts)
            control.SelectAppointment(Shown(control, text), TRUE, FALSE);
    }

    CLxPlannerManagerCtrl other;
};

} // namespace

TEST_F(PlannerClipboardFixture, CopyPutsTheRecordsAndTheDescriptionsOnTheClipboard)
{
    EXPECT_FALSE(planner.CanEditCopy());
    Select(planner, {L"beta", L"alpha", L""});
    ASSERT_TRUE(planner.CanEditCopy());
    ASSERT_TRUE(planner.OnEditCopy());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CLxPlannerManagerCtrl::GetClipboardFormat());
    ASSERT_NE(data, nullptr);
    LONG count = 0;
    const std::vector<std::string> records =
        ReadBlock(static_cast<const BYTE*>(::GlobalLock(data)), static_cast<UINT>(::GlobalSize(data)), &count);
    ::GlobalUnlock(data);
    // Selection order; empty descriptions are left out of the text only.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(records,
              (std::vector<std::string>{"beta 2024-01-10 11:30", "alpha 2024-01-10 09:00", " 2024-01-10 14:00"}));
    HANDLE text = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(static_cast<LPCWSTR>(::GlobalLock(text)), L"beta\r\nalpha");
    ::GlobalUnlock(text);
    ::CloseClipboard();
    EXPECT_EQ(::RegisterClipboardFormatW(L"DIRUPlannerManagerClpFmt"), CLxPlannerManagerCtrl::GetClipboardFormat());
}

TEST_F(PlannerClipboardFixture, CopyOfEmptyDescriptionsAnnouncesTextWithoutData)
{
    Select(planner, {L""});
    ASSERT_TRUE(planner.OnEditCopy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CLxPlannerManagerCtrl::GetClipboardFormat()));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_EQ(::GetClipboardData(CF_UNICODETEXT), nullptr);
    ::CloseClipboard();
}

TEST_F(PlannerClipboardFixture, CutRemovesAndPasteAddsWithNotifications)
{
    Select(planner, {L"alpha", L"beta"});
    owner.notices.clear();
    ASSERT_TRUE(planner.OnEditCut());
    PumpAppMessages();
    EXPECT_EQ(Contents(planner), (std::vector<std::string>{" 2024-01-10 14:00-2024-01-10 15:00"}));
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
    ASSERT_EQ(owner.Of(LXM_PLANNER_BEGIN_CHANGE_OPERATION).size(), 1u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_BEGIN_CHANGE_OPERATION)[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Cut));
    EXPECT_EQ(owner.Of(LXM_PLANNER_REMOVE_APPOINTMENT).size(), 2u);
    const auto ends = owner.Of(LXM_PLANNER_END_CHANGE_OPERATION);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Cut));
    EXPECT_EQ(ends[0].lParam, TRUE);

    // Pasted at 16:20 in the day view: the earliest start, cut to its hour, lands there; the distances stay.
    owner.notices.clear();
    ASSERT_TRUE(planner.CanEditPaste());
    ASSERT_TRUE(planner.OnEditPaste(Date(2024, 1, 12, 16, 20)));
    PumpAppMessages();
    EXPECT_EQ(Contents(planner),
              (std::vector<std::string>{" 2024-01-10 14:00-2024-01-10 15:00", "alpha 2024-01-12 16:20-2024-01-12 17:20",
                                        "beta 2024-01-12 18:50-2024-01-12 19:20"}));
    EXPECT_EQ(owner.Of(LXM_PLANNER_ADD_APPOINTMENT).size(), 2u);
    ASSERT_EQ(owner.Of(LXM_PLANNER_END_CHANGE_OPERATION).size(), 1u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_END_CHANGE_OPERATION)[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Paste));

    // In the week view the earliest start's day lands on the date; a refused start pastes nothing.
    planner.SetType(PlannerViewType::Week);
    ASSERT_TRUE(planner.OnEditPaste(Date(2024, 1, 8)));
    EXPECT_EQ(Contents(planner).size(), 5u);
    EXPECT_EQ(Contents(planner)[1], "alpha 2024-01-08 09:00-2024-01-08 10:00");
    owner.answers[LXM_PLANNER_BEGIN_CHANGE_OPERATION] = 1;
    EXPECT_FALSE(planner.OnEditPaste(Date(2024, 1, 9)));
    EXPECT_EQ(Contents(planner).size(), 5u);
}

// A pasted series' master stays a series (a new one, under its own id); a pasted occurrence becomes a single
// appointment of its own.
TEST_F(PlannerClipboardFixture, PastedMasterKeepsItsSeriesAndAnOccurrenceStandsAlone)
{
    CLxRecurrenceRuleWeekly rule;
    rule.SetDays(WeekDayMonday | WeekDayThursday);
    rule.SetStartDate(Date(2024, 1, 1));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 9, 30, 0));
    CLxAppointment master;
    master.SetDescription(L"series");
    MakeRecurring(master, rule);
    master.SetRecurrenceID(7);
    CLxAppointment* occurrence = CLxAppointment::CreateClone(&master, Date(2024, 1, 11));
    ASSERT_NE(occurrence, nullptr);
    occurrence->SetDescription(L"copied");
    CMemFile file(4096);
    {
        CArchive archive(&file, CArchive::store);
        archive << LONG(2);
        archive.WriteObject(&master);
        archive.WriteObject(occurrence);
        archive.Close();
    }
    delete occurrence;
    file.SeekToBegin();
    ASSERT_TRUE(planner.PasteAppointments(file, COleDateTime()));

    XLxAppointmentArray all;
    planner.GetStorage()->QueryAll(all);
    int masters = 0;
    int singles = 0;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        if (all[i]->GetDescription() == L"series") {
            ++masters;
            EXPECT_TRUE(all[i]->IsRecurrence());
            EXPECT_FALSE(all[i]->IsRecurrenceClone());
            EXPECT_NE(all[i]->GetRecurrenceID(), 0u);
            EXPECT_EQ(planner.FindRecurrence(all[i]->GetRecurrenceID()), all[i]);
        } else if (all[i]->GetDescription() == L"copied") {
            ++singles;
            EXPECT_FALSE(all[i]->IsRecurrence());
            EXPECT_EQ(Text(all[i]->GetStart()), "2024-01-11 09:00");
        }
    }
    EXPECT_EQ(masters, 1);
    EXPECT_EQ(singles, 1);
    // The series shows its occurrences of the week: Monday and Thursday.
    XLxAppointmentArray week;
    planner.QueryAppointments(week, Date(2024, 1, 8), COleDateTime(2024, 1, 14, 23, 59, 59));
    std::vector<std::string> series;
    for (INT_PTR i = 0; i < week.GetSize(); ++i) {
        if (week[i]->GetDescription() == L"series")
            series.push_back(Text(week[i]->GetStart()));
    }
    EXPECT_EQ(series, (std::vector<std::string>{"2024-01-08 09:00", "2024-01-11 09:00"}));
    DeleteOccurrences(week);
}

namespace {

// An appointment that says when it is deleted.
class CWatchedAppointment : public CLxAppointment {
public:
    explicit CWatchedAppointment(int* deaths) : deaths(deaths) {}
    ~CWatchedAppointment() override { ++*deaths; }

private:
    int* deaths;
};

} // namespace

TEST_F(PlannerClipboardFixture, ReadingLeavesTheCallersAppointmentsAlive)
{
    Select(planner, {L"alpha", L"beta"});
    CMemFile file(4096);
    ASSERT_TRUE(planner.SerializeSelectedAppointments(file));
    const UINT size = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(size);
    file.SeekToBegin();
    file.Read(bytes.data(), size);
    const BYTE zero[4] = {};
    struct XCase {
        const char* name;
        const BYTE* data;
        UINT length;
        INT_PTR kept;
    };
    // A block without appointments, or too short for its count, leaves the array as it was; one with them replaces
    // its entries.
    const XCase cases[] = {
        {"count 0", zero, 4, 1}, {"no count", zero, 0, 1}, {"3 bytes", zero, 3, 1}, {"whole", bytes.data(), size, 0}};
    for (const XCase& c : cases) {
        int deaths = 0;
        auto* mine = new CWatchedAppointment(&deaths);
        XLxAppointmentArray list;
        list.Add(mine);
        CMemFile block(const_cast<BYTE*>(c.data), c.length);
        CLxPlannerManagerCtrl::ReadAppointmentsFromStream(block, list, PlannerViewType::Day, COleDateTime());
        EXPECT_EQ(deaths, 0) << c.name;
        INT_PTR kept = 0;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (list[i] == mine)
                ++kept;
            else
                delete list[i];
        }
        EXPECT_EQ(kept, c.kept) << c.name;
        if (deaths == 0)
            delete mine;
    }
}

namespace {

// An appointment the user may not edit.
class CLockedAppointment : public CLxAppointment {
public:
    BOOL IsEditable() const override { return FALSE; }
};

} // namespace

// A cut copies only the editable appointments; the others stay where they are, not removed without a copy.
TEST_F(PlannerClipboardFixture, CutOfAMixedSelectionKeepsTheAppointmentsItCannotCopy)
{
    auto* locked = new CLockedAppointment;
    locked->SetInterval(Date(2024, 1, 10, 16), Date(2024, 1, 10, 17));
    locked->SetDescription(L"locked");
    ASSERT_TRUE(planner.AddAppointment(locked));
    Select(planner, {L"alpha", L"locked"});
    ASSERT_EQ(planner.GetSelectedAppointmentsCount(), 2);
    ASSERT_TRUE(planner.OnEditCut());
    PumpAppMessages();
    EXPECT_EQ(Contents(planner),
              (std::vector<std::string>{" 2024-01-10 14:00-2024-01-10 15:00", "beta 2024-01-10 11:30-2024-01-10 12:00",
                                        "locked 2024-01-10 16:00-2024-01-10 17:00"}));
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CLxPlannerManagerCtrl::GetClipboardFormat());
    ASSERT_NE(data, nullptr);
    LONG count = 0;
    const std::vector<std::string> records =
        ReadBlock(static_cast<const BYTE*>(::GlobalLock(data)), static_cast<UINT>(::GlobalSize(data)), &count);
    ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_EQ(records, (std::vector<std::string>{"alpha 2024-01-10 09:00"}));
}

TEST_F(PlannerClipboardFixture, ReadingRefusesBlocksWithoutCountAndBrokenRecords)
{
    Select(planner, {L"alpha", L"beta"});
    CMemFile file(4096);
    ASSERT_TRUE(planner.SerializeSelectedAppointments(file));
    const UINT size = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(size);
    file.SeekToBegin();
    file.Read(bytes.data(), size);
    struct XCase {
        const char* name;
        UINT length;
        bool readable;
    };
    const XCase cases[] = {{"whole", size, true},
                           {"no count", 0, false},
                           {"count only", 4, false},
                           {"cut inside the second record", size - 6, false}};
    for (const XCase& c : cases) {
        CMemFile block(bytes.data(), c.length);
        XLxAppointmentArray list;
        EXPECT_EQ(
            CLxPlannerManagerCtrl::ReadAppointmentsFromStream(block, list, PlannerViewType::Day, COleDateTime()) != 0,
            c.readable)
            << c.name;
        EXPECT_EQ(list.GetSize(), c.readable ? 2 : 0) << c.name;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            delete list[i];
    }
    // A record that refers back to an earlier one would hand the same appointment out twice: refused.
    CMemFile twice(4096);
    {
        CArchive archive(&twice, CArchive::store);
        archive << LONG(2);
        archive.WriteObject(Shown(planner, L"alpha"));
        archive.WriteObject(Shown(planner, L"alpha"));
        archive.Close();
    }
    twice.SeekToBegin();
    XLxAppointmentArray repeated;
    EXPECT_FALSE(
        CLxPlannerManagerCtrl::ReadAppointmentsFromStream(twice, repeated, PlannerViewType::Day, COleDateTime()));
    EXPECT_EQ(repeated.GetSize(), 0);
    // A zero count is refused as well.
    BYTE zero[4] = {};
    CMemFile empty(zero, 4);
    XLxAppointmentArray none;
    EXPECT_FALSE(CLxPlannerManagerCtrl::ReadAppointmentsFromStream(empty, none, PlannerViewType::Day, COleDateTime()));
}

// A copy read back in the same session keeps every record whatever workspace state was loaded; the resource id
// travels only where that state's data version has it.
TEST_F(PlannerClipboardFixture, CopiedRecordsReadBackUnderEveryDataVersion)
{
    CLxAppointment* alpha = Shown(planner, L"alpha");
    ASSERT_NE(alpha, nullptr);
    CLxAppointmentImageList images;
    images.Add(2);
    images.Add(0);
    alpha->SetImages(images);
    alpha->SetResourceID(3);
    Select(planner, {L"alpha", L"beta"});
    struct XCase {
        const char* name;
        bool workspace;
        int major;
        int minor;
        DWORD resource;
    };
    const XCase cases[] = {{"no workspace", false, -1, -1, 3},
                           {"version 9.0", true, 9, 0, 0},
                           {"version 9.81", true, 9, 81, 0},
                           {"version 10.0", true, 10, 0, 3}};
    CLxWorkspace* saved = g_pWorkspace;
    for (const XCase& c : cases) {
        CLxWorkspace workspace;
        workspace.stateVersionMajor = c.major;
        workspace.stateVersionMinor = c.minor;
        g_pWorkspace = c.workspace ? &workspace : nullptr;
        CMemFile file(4096);
        const BOOL written = planner.SerializeSelectedAppointments(file);
        file.SeekToBegin();
        XLxAppointmentArray list;
        const BOOL read =
            CLxPlannerManagerCtrl::ReadAppointmentsFromStream(file, list, PlannerViewType::Day, COleDateTime());
        g_pWorkspace = saved;
        EXPECT_TRUE(written) << c.name;
        EXPECT_TRUE(read) << c.name;
        std::vector<std::string> records;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            std::string record = std::string(CW2A(list[i]->GetDescription())) + " " + Text(list[i]->GetStart()) +
                                 " resource " + std::to_string(list[i]->GetResourceID()) + " images";
            for (INT_PTR k = 0; k < list[i]->GetImages().GetSize(); ++k)
                record += " " + std::to_string(list[i]->GetImages()[k]);
            records.push_back(record);
            delete list[i];
        }
        const std::string resource = std::to_string(c.resource);
        EXPECT_EQ(records, (std::vector<std::string>{"alpha 2024-01-10 09:00 resource " + resource + " images 2 0",
                                                     "beta 2024-01-10 11:30 resource 0 images"}))
            << c.name;
    }
}

TEST_F(PlannerClipboardFixture, UpdateAsksTheOwnerAndReportsTheChange)
{
    CLxAppointment* alpha = Shown(planner, L"alpha");
    ASSERT_NE(alpha, nullptr);
    const COleDateTime oldStart = alpha->GetStart();
    owner.answers[LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    alpha->SetInterval(Date(2024, 1, 10, 16), Date(2024, 1, 10, 17));
    EXPECT_FALSE(planner.UpdateAppointment(alpha, oldStart, FALSE, TRUE));
    EXPECT_TRUE(owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT).empty());

    owner.answers.clear();
    ASSERT_TRUE(planner.UpdateAppointment(alpha, oldStart, FALSE, TRUE));
    const auto updates = owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].lParam, reinterpret_cast<LPARAM>(alpha));
    // Re-sorted in place: alpha now follows the 14:00 one.
    XLxAppointmentArray& shown = planner.GetQueryedAppointments();
    EXPECT_EQ(shown[shown.GetSize() - 1], alpha);
    EXPECT_TRUE(owner.Of(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS).empty());
    PumpAppMessages();
    EXPECT_EQ(owner.Of(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS).size(), 1u);
    EXPECT_EQ(Contents(planner)[1], "alpha 2024-01-10 16:00-2024-01-10 17:00");
}

TEST_F(PlannerClipboardFixture, RemovingTheSelectionObeysTheOwner)
{
    // A refusal keeps the appointment, which still leaves the selection.
    Select(planner, {L"alpha", L"beta"});
    owner.answers[LXM_PLANNER_REMOVE_APPOINTMENT] = -1;
    planner.RemoveSelectedAppointments(TRUE, TRUE);
    EXPECT_EQ(Contents(planner).size(), 3u);
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
    owner.answers.clear();

    // Three occurrences of a series with the answer 1: the series goes once, with one message.
    CLxRecurrenceRuleDaily rule;
    rule.SetStartDate(Date(2024, 1, 8));
    rule.SetTimeInterval(COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0));
    rule.SetLimitType(RecurrenceLimitCount);
    rule.SetLimitCount(5);
    rule.SetID(RecurrenceRuleDaily);
    CLxAppointment* master = NewAppointment(Date(2024, 1, 8, 7), Date(2024, 1, 8, 8), L"series");
    MakeRecurring(*master, rule);
    ASSERT_TRUE(planner.AddAppointment(master));
    planner.SetType(PlannerViewType::Week);
    planner.ClearAppointmentSelection(FALSE);
    XLxAppointmentArray& shown = planner.GetQueryedAppointments();
    int occurrences = 0;
    for (INT_PTR i = 0; i < shown.GetSize() && occurrences < 3; ++i) {
        if (shown[i] && shown[i]->IsRecurrenceClone()) {
            planner.SelectAppointment(shown[i], TRUE, FALSE);
            ++occurrences;
        }
    }
    ASSERT_EQ(occurrences, 3);
    owner.notices.clear();
    owner.answers[LXM_PLANNER_REMOVE_APPOINTMENT] = 1;
    planner.RemoveSelectedAppointments(TRUE, TRUE);
    EXPECT_EQ(owner.Of(LXM_PLANNER_REMOVE_APPOINTMENT).size(), 1u);
    EXPECT_EQ(Contents(planner).size(), 3u);
    for (INT_PTR i = 0; i < shown.GetSize(); ++i)
        EXPECT_FALSE(shown[i] && shown[i]->GetDescription() == L"series");
}

TEST_F(PlannerClipboardFixture, DropFromAnotherPlannerThroughItsDropTarget)
{
    // The two planners' own interfaces, driven as OLE drives them: enter, over and drop.
    COleDataSource* source = nullptr;
    CPoint point;
    ASSERT_NO_FATAL_FAILURE(StartDropOfAlphaAndBeta(source, point));
    IDropTarget* target = other.GetDropTarget()->GetDropTarget();
    owner.notices.clear();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {point.x, point.y}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_LBUTTON | MK_CONTROL, {point.x, point.y}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->Drop(source->GetDataObject(), MK_CONTROL, {point.x, point.y}, &effect), S_OK);
    source->InternalRelease();
    PumpAppMessages();
    EXPECT_EQ(Contents(other), (std::vector<std::string>{"alpha 2024-01-10 15:00-2024-01-10 16:00",
                                                         "beta 2024-01-10 17:30-2024-01-10 18:00"}));
    EXPECT_EQ(Contents(planner).size(), 3u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_DROP_APPOINTMENTS).size(), 1u);
    ASSERT_EQ(owner.Of(LXM_PLANNER_END_CHANGE_OPERATION).size(), 1u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_END_CHANGE_OPERATION)[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Drop));
    // The dropped interval becomes the selection, in whole time steps (here hours).
    EXPECT_EQ(other.GetSelectionStart(), Date(2024, 1, 10, 17, 0));

    // A read-only planner answers no effect.
    other.readOnly = TRUE;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    COleDataSource* again = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, again);
    target->DragEnter(again->GetDataObject(), MK_LBUTTON, {point.x, point.y}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    target->DragLeave();
    again->InternalRelease();
}

TEST_F(PlannerClipboardFixture, ADropTakesItsSelectionFromTheLastAppointmentAdded)
{
    // The owner refuses the last of the two: the selection is the interval of the one that was added.
    COleDataSource* source = nullptr;
    CPoint point;
    ASSERT_NO_FATAL_FAILURE(StartDropOfAlphaAndBeta(source, point));
    IDropTarget* target = other.GetDropTarget()->GetDropTarget();
    owner.refusedAdds.insert(L"beta");
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON | MK_CONTROL, {point.x, point.y}, &effect), S_OK);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->Drop(source->GetDataObject(), MK_CONTROL, {point.x, point.y}, &effect), S_OK);
    source->InternalRelease();
    PumpAppMessages();
    EXPECT_EQ(Contents(other), (std::vector<std::string>{"alpha 2024-01-10 15:00-2024-01-10 16:00"}));
    EXPECT_EQ(Text(other.GetSelectionStart()), "2024-01-10 15:00");
    EXPECT_EQ(Text(other.GetSelectionEnd()), "2024-01-10 15:59");
}

TEST_F(PlannerClipboardFixture, RealOleDragMovesAnAppointmentToTheOtherPlanner)
{
    Make(other, CRect(600, 0, 1180, 700), 101);
    owner.SetForegroundWindow();
    PumpAppMessages();
    CLxAppointment* alpha = Shown(planner, L"alpha");
    ASSERT_NE(alpha, nullptr);
    // Press on alpha (the cursor is there, as the control reads it), then move far with the button held: the
    // control starts the OLE drag, and with the button up OLE drops at once where the cursor is.
    CPoint press = alpha->rectView.CenterPoint();
    CPoint pressScreen = press;
    planner.ClientToScreen(&pressScreen);
    ::SetCursorPos(pressScreen.x, pressScreen.y);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(alpha->IsSelected());
    auto* view = static_cast<CLxPlannerViewDay*>(other.GetView());
    CPoint drop(view->GetDayRects()[0].CenterPoint().x, view->GetDayRects()[0].top + 13 * view->GetRowHeight() + 2);
    other.ClientToScreen(&drop);
    owner.moveCursorOnDrag = true;
    owner.cursorOnDrag = drop;
    CPoint moved = drop;
    planner.ScreenToClient(&moved);
    owner.notices.clear();
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moved.x, moved.y));
    PumpAppMessages();
    EXPECT_FALSE(planner.IsDragging());
    EXPECT_EQ(Contents(other), (std::vector<std::string>{"alpha 2024-01-10 13:00-2024-01-10 14:00"}));
    EXPECT_EQ(Contents(planner), (std::vector<std::string>{" 2024-01-10 14:00-2024-01-10 15:00",
                                                           "beta 2024-01-10 11:30-2024-01-10 12:00"}));
    const auto drags = owner.Of(LXM_PLANNER_DRAG_APPOINTMENTS);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].wParam, static_cast<WPARAM>(DROPEFFECT_MOVE));
}

namespace {

// A day view that prints the whole control once while its own appointments are being moved away.
class CMidDragPrintingDayView : public CLxPlannerViewDay {
public:
    void OnPaint(CDC* pDC, const CRect& rect) override
    {
        CLxPlannerViewDay::OnPaint(pDC, rect);
        if (printing || picture || !IsDragDrop() || GetDragEffect() != DROPEFFECT_MOVE || IsChangeOperationEmpty())
            return;
        printing = true;
        CRect client;
        control->GetClientRect(client);
        picture = std::make_unique<TestSurface>(client.Width(), client.Height());
        control->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture->Dc().GetSafeHdc()), PRF_CLIENT);
        printing = false;
    }
    std::unique_ptr<TestSurface> picture;

private:
    bool printing = false;
};

class CMidDragPrintingPlanner : public CLxPlannerManagerCtrl {
public:
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Day ? new CMidDragPrintingDayView : CLxPlannerManagerCtrl::CreateView(type);
    }
};

} // namespace

TEST_F(PlannerClipboardFixture, AnAppointmentMovedAwayLeavesNoSelectedCellsWhereItStood)
{
    CMidDragPrintingPlanner moving;
    Make(moving, CRect(600, 0, 1180, 700), 102);
    moving.AddAppointment(NewAppointment(Date(2024, 1, 10, 11), Date(2024, 1, 10, 12), L"gamma"));
    owner.SetForegroundWindow();
    PumpAppMessages();
    CLxAppointment* gamma = Shown(moving, L"gamma");
    ASSERT_NE(gamma, nullptr);
    // The press lands in gamma's first cell, which becomes the time selection; the drag goes four hours down.
    const CRect box = gamma->rectView;
    const CPoint press(box.CenterPoint().x, box.top + box.Height() / 4);
    CPoint pressScreen = press;
    moving.ClientToScreen(&pressScreen);
    ::SetCursorPos(pressScreen.x, pressScreen.y);
    moving.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(gamma->IsSelected());
    ASSERT_TRUE(moving.GetView()->IsDateInSelection(Date(2024, 1, 10, 11)));
    const CPoint drop(press.x, press.y + 4 * box.Height());
    CPoint dropScreen = drop;
    moving.ClientToScreen(&dropScreen);
    owner.moveCursorOnDrag = true;
    owner.cursorOnDrag = dropScreen;
    moving.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    PumpAppMessages();
    EXPECT_EQ(Contents(moving), (std::vector<std::string>{"gamma 2024-01-10 15:00-2024-01-10 16:00"}));
    auto* view = static_cast<CMidDragPrintingDayView*>(moving.GetView());
    ASSERT_TRUE(view->picture) << "no paint while the appointment was dragged";
    // Where gamma stood, its pressed cell looks like the working cell above it, not like a selected one.
    const COLORREF selection = CLxVisualManager::GetInstance()->GetPlannerSelectionColor(view);
    const COLORREF left = view->picture->Color(press.x, press.y);
    EXPECT_NE(left, selection);
    EXPECT_EQ(left, view->picture->Color(press.x, press.y - view->GetRowHeight()));
    moving.DestroyWindow();
}

namespace {

// A day view that notes where each change operation began.
class CCountingDayView : public CLxPlannerViewDay {
public:
    void BeginChangeOperation() override
    {
        CLxPlannerViewDay::BeginChangeOperation();
        begun.push_back(Text(GetChangeStartDate()));
    }
    std::vector<std::string> begun;
};

class CCountingPlanner : public CLxPlannerManagerCtrl {
public:
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Day ? new CCountingDayView : CLxPlannerManagerCtrl::CreateView(type);
    }
};

} // namespace

TEST_F(PlannerClipboardFixture, ADragThatStartsBeginsTheViewsChangeOperationAgain)
{
    CCountingPlanner counting;
    Make(counting, CRect(600, 0, 1180, 700), 102);
    counting.AddAppointment(NewAppointment(Date(2024, 1, 10, 11), Date(2024, 1, 10, 12), L"gamma"));
    owner.SetForegroundWindow();
    PumpAppMessages();
    CLxAppointment* gamma = Shown(counting, L"gamma");
    ASSERT_NE(gamma, nullptr);
    const CRect box = gamma->rectView;
    const CPoint press(box.CenterPoint().x, box.top + box.Height() / 4);
    CPoint screen = press;
    counting.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    counting.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(gamma->IsSelected());
    auto* view = static_cast<CCountingDayView*>(counting.GetView());
    ASSERT_EQ(view->begun.size(), 1u);
    const CPoint drop(press.x, press.y + 2 * box.Height());
    screen = drop;
    counting.ClientToScreen(&screen);
    owner.moveCursorOnDrag = true;
    owner.cursorOnDrag = screen;
    // The button is up, so OLE drops at once.
    counting.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    PumpAppMessages();
    // Once for the press, once more through the view's own operation as the drag starts, from the press's row.
    ASSERT_EQ(view->begun.size(), 2u);
    EXPECT_EQ(view->begun[1], view->begun[0]);
    EXPECT_EQ(view->begun[0].substr(0, 13), "2024-01-10 11");
    counting.DestroyWindow();
}

// With notifications off no drag can begin: the move past the threshold goes to the view, whose time selection
// follows it.
TEST_F(PlannerClipboardFixture, ARefusedDragLeavesTheMoveToTheView)
{
    owner.SetForegroundWindow();
    PumpAppMessages();
    planner.notifyEnabled = FALSE;
    auto* view = static_cast<CLxPlannerViewDay*>(planner.GetView());
    CLxAppointment* alpha = Shown(planner, L"alpha");
    ASSERT_NE(alpha, nullptr);
    const CPoint press = alpha->rectView.CenterPoint();
    CPoint screen = press;
    planner.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(alpha->IsSelected());
    const CPoint to(press.x, view->GetDayRects()[0].top + 13 * view->GetRowHeight() + 3);
    const COleDateTime under = view->GetDateFromPoint(to);
    ASSERT_EQ(Text(under), "2024-01-10 13:00");
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    EXPECT_FALSE(planner.IsDragging());
    // The selection runs to the end of the row under the pointer.
    EXPECT_EQ(Text(view->GetSelectionEnd()), "2024-01-10 13:59");
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    planner.notifyEnabled = TRUE;
}

TEST_F(PlannerClipboardFixture, PaintAfterARemovalWithoutReloadSkipsTheRemoved)
{
    const COLORREF marked = RGB(10, 200, 30);
    CLxAppointment* alpha = Shown(planner, L"alpha");
    ASSERT_NE(alpha, nullptr);
    alpha->SetBackgroundColor(marked);
    planner.AdjustLayout(FALSE);
    const CRect box = alpha->rectView;
    Select(planner, {L"alpha"});
    planner.RemoveSelectedAppointments(FALSE, FALSE);
    EXPECT_EQ(Contents(planner).size(), 2u);
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(surface.CountColor(box, marked), 0);
}

// The removed entry stays null in the shown list: sorting it again after an update puts it last.
TEST_F(PlannerClipboardFixture, UpdateAfterARemovalWithoutReloadSortsTheRest)
{
    CLxAppointment* alpha = Shown(planner, L"alpha");
    CLxAppointment* untitled = Shown(planner, L"");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(untitled, nullptr);
    Select(planner, {L"beta"});
    planner.RemoveSelectedAppointments(FALSE, FALSE);
    XLxAppointmentArray& shown = planner.GetQueryedAppointments();
    ASSERT_EQ(shown.GetSize(), 3);
    ASSERT_EQ(shown[1], nullptr);
    const COleDateTime oldStart = alpha->GetStart();
    alpha->SetInterval(Date(2024, 1, 10, 16), Date(2024, 1, 10, 17));
    ASSERT_TRUE(planner.UpdateAppointment(alpha, oldStart, FALSE, TRUE));
    ASSERT_EQ(shown.GetSize(), 3);
    EXPECT_EQ(shown[0], untitled);
    EXPECT_EQ(shown[1], alpha);
    EXPECT_EQ(shown[2], nullptr);
    PumpAppMessages();
}

namespace {

// Holds Ctrl down through real input while it lives.
struct XControlKeyHeld {
    XControlKeyHeld() { Send(0); }
    ~XControlKeyHeld() { Send(KEYEVENTF_KEYUP); }
    static void Send(DWORD flags)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_CONTROL;
        input.ki.dwFlags = flags;
        ::SendInput(1, &input, sizeof(input));
        PumpAppMessages(20);
    }
};

} // namespace

TEST_F(PlannerClipboardFixture, RealOleDragInsideOnePlanner)
{
    owner.SetForegroundWindow();
    PumpAppMessages();
    auto* view = static_cast<CLxPlannerViewDay*>(planner.GetView());
    // Drags alpha (9:00-10:00) from the middle of its body (clear of the resizing edges) to the row of the hour
    // given; the button is up, so OLE drops at once.
    auto dragAlphaTo = [&](int hour) {
        CLxAppointment* alpha = Shown(planner, L"alpha");
        ASSERT_NE(alpha, nullptr);
        planner.ClearAppointmentSelection(FALSE);
        CPoint press = alpha->rectView.CenterPoint();
        CPoint screen = press;
        planner.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        ASSERT_TRUE(alpha->IsSelected());
        CPoint target(press.x, view->GetDayRects()[0].top + hour * view->GetRowHeight() + 3);
        screen = target;
        planner.ClientToScreen(&screen);
        owner.moveCursorOnDrag = true;
        owner.cursorOnDrag = screen;
        // Far enough to pass the drag threshold even when the target is the same row.
        const LPARAM away = MAKELPARAM(target.x + 40, target.y);
        planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, away);
        PumpAppMessages();
    };
    // A move dropped where it started changes nothing and reports no drop.
    owner.notices.clear();
    dragAlphaTo(9);
    EXPECT_EQ(Contents(planner)[1], "alpha 2024-01-10 09:00-2024-01-10 10:00");
    EXPECT_EQ(Contents(planner).size(), 3u);
    EXPECT_TRUE(owner.Of(LXM_PLANNER_DROP_APPOINTMENTS).empty());
    EXPECT_TRUE(owner.Of(LXM_PLANNER_DRAG_APPOINTMENTS).empty());
    // The drag did run: it began and ended without a drop.
    const auto begins = owner.Of(LXM_PLANNER_BEGIN_CHANGE_OPERATION);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].wParam, static_cast<WPARAM>(PlannerChangeOperation::Drag));
    const auto ends = owner.Of(LXM_PLANNER_END_CHANGE_OPERATION);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].lParam, FALSE);

    // With Ctrl held the drag copies: alpha stays and its copy starts at 15:00.
    owner.notices.clear();
    {
        XControlKeyHeld control;
        dragAlphaTo(15);
    }
    EXPECT_EQ(Contents(planner),
              (std::vector<std::string>{" 2024-01-10 14:00-2024-01-10 15:00", "alpha 2024-01-10 09:00-2024-01-10 10:00",
                                        "alpha 2024-01-10 15:00-2024-01-10 16:00",
                                        "beta 2024-01-10 11:30-2024-01-10 12:00"}));
    const auto drags = owner.Of(LXM_PLANNER_DRAG_APPOINTMENTS);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].wParam, static_cast<WPARAM>(DROPEFFECT_COPY));
    EXPECT_EQ(owner.Of(LXM_PLANNER_DROP_APPOINTMENTS).size(), 1u);
    EXPECT_FALSE(planner.IsDragging());
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::None);
}

// A drag starts only when the cursor, as the move passes the drag threshold, is on an appointment's body; off it the
// time selection follows the move.
TEST_F(PlannerClipboardFixture, ADragStartsOnlyWithTheCursorOnAnAppointmentsBody)
{
    owner.SetForegroundWindow();
    PumpAppMessages();
    auto* view = static_cast<CLxPlannerViewDay*>(planner.GetView());
    struct XCase {
        int row; // -1: alpha's own row, a little to the right of the press
        bool drags;
    };
    for (const XCase& c : {XCase{-1, true}, XCase{17, false}}) {
        SCOPED_TRACE(c.row);
        CLxAppointment* alpha = Shown(planner, L"alpha");
        ASSERT_NE(alpha, nullptr);
        planner.ClearAppointmentSelection(FALSE);
        const CPoint press = alpha->rectView.CenterPoint();
        CPoint screen = press;
        planner.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        ASSERT_TRUE(alpha->IsSelected());
        const CPoint to = c.row < 0 ? CPoint(press.x + 12, press.y)
                                    : CPoint(press.x, view->GetDayRects()[0].top + c.row * view->GetRowHeight() + 3);
        screen = to;
        planner.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        owner.notices.clear();
        // The button is up, so a drag that starts drops at once where the cursor is.
        planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PumpAppMessages();
        EXPECT_FALSE(planner.IsDragging());
        const auto begins = owner.Of(LXM_PLANNER_BEGIN_CHANGE_OPERATION);
        EXPECT_EQ(begins.size(), c.drags ? 1u : 0u);
        EXPECT_TRUE(owner.Of(LXM_PLANNER_DRAG_APPOINTMENTS).empty());
        if (!c.drags) {
            EXPECT_EQ(Text(view->GetSelectionEnd()), "2024-01-10 17:59");
            planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        }
        EXPECT_EQ(Contents(planner)[1], "alpha 2024-01-10 09:00-2024-01-10 10:00");
    }
}

// In a program that did not initialise OLE the drag is refused as it would start, once for the press, with the
// reason in the error report; nothing moves and no drag operation begins.
TEST_F(PlannerClipboardFixture, DragWithoutOle_IsRefusedAndSaysWhy)
{
    owner.SetForegroundWindow();
    PumpAppMessages();
    CLxAppointment* alpha = Shown(planner, L"alpha");
    ASSERT_NE(alpha, nullptr);
    const std::vector<std::string> before = Contents(planner);
    const CPoint press = alpha->rectView.CenterPoint();
    CPoint screen = press;
    planner.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    WithoutOle noOle;
    ASSERT_FALSE(AfxOleIsReady());
    owner.notices.clear();
    const int reports = AfxCaughtErrorCount();
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(alpha->IsSelected());
    // Two moves past the drag threshold with the button held, then the release.
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 40, press.y + 60));
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 80, press.y + 120));
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x + 80, press.y + 120));
    PumpAppMessages();
    EXPECT_EQ(reports + 1, AfxCaughtErrorCount()) << "the refusal is reported once";
    EXPECT_NE(std::string::npos, AfxLastCaughtError().find("AfxOleInit")) << AfxLastCaughtError();
    EXPECT_NE(std::string::npos, AfxLastCaughtError().find("appointment")) << AfxLastCaughtError();
    for (const auto& begin : owner.Of(LXM_PLANNER_BEGIN_CHANGE_OPERATION))
        EXPECT_NE(begin.wParam, static_cast<WPARAM>(PlannerChangeOperation::Drag));
    EXPECT_FALSE(planner.IsDragging());
    EXPECT_EQ(planner.GetChangeOperation(), PlannerChangeOperation::None);
    EXPECT_EQ(Contents(planner), before);
}
