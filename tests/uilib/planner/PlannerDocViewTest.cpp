// The planner's document view: the control filling the view, notifications turned into hooks whose answers the
// control obeys, the edit commands, the printing protocol through the framework and the keyboard context menu.
#include "PlannerPrintRecords.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "framework/App.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/PlannerDocView.h"
#include "uilib/planner/print/PlannerPrintDay.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plannertest;

namespace {

// These tests drive a real planner view in a host window and check what comes back from it. The
// view subclass logs most of its hook calls as text in one list and context menu positions in
// another, and its two flags make it refuse a selection or a change. The fixture builds the frame,
// then the view as its child, then sets a fixed date, so each test starts from the same day. A
// test acts on the control or sends the view a message, then compares the log, the storage, the
// printed records or painted pixels. The log grows from creation on, so a test that needs only the
// latest calls has to clear it first.
class RecordingPlannerView : public CLxPlannerManagerView {
public:
    BOOL refuseSelect = FALSE;
    BOOL refuseChange = FALSE;
    std::vector<std::string> calls;
    std::vector<CPoint> menus;

    void OnAppointmentAdded(CLxAppointment* appointment) override
    {
        calls.push_back("added " + std::string(CStringA(appointment->GetDescription()).GetString()));
    }
    // The call is logged before the answer is given, so a refused attempt leaves the same entry as
    // an accepted one.
    BOOL OnBeforeSelectAppointment(CLxAppointment*, BOOL select) override
    {
        calls.push_back(select ? "before select" : "before unselect");
        return !refuseSelect;
    }
    BOOL OnBeginChangeOperation(int operation) override
    {
        calls.push_back("begin " + std::to_string(operation));
        return !refuseChange;
    }
    void OnEndChangeOperation(int operation, BOOL) override { calls.push_back("end " + std::to_string(operation)); }
    // Noon to one o'clock is a lunch break in a colour of its own; every other interval keeps the default rule.
    int QueryTimeIntervalInfo(DWORD, const COleDateTime& start, const COleDateTime& finish,
                              TimeIntervalInfo& info) override
    {
        // Both ends must lie in hour 12: 12:00 to 12:59 matches, while an interval ending at 13:00
        // has finish hour 13 and gets the default. The colour in info is written only for a match.
        if (start.GetHour() != 12 || finish.GetHour() != 12)
            return TimeIntervalDefault;
        info.nonWorkingColor = lunchColor;
        return TimeIntervalNonWorking;
    }
    static constexpr COLORREF lunchColor = RGB(250, 10, 200);
    void OnTypeChanged(int oldType, int newType) override
    {
        calls.push_back("type " + std::to_string(oldType) + " " + std::to_string(newType));
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The casts to short keep the sign of the screen coordinates, which are negative on a
        // monitor left of or above the primary one. The message still goes on to the base class.
        if (message == WM_CONTEXTMENU)
            menus.emplace_back(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return CLxPlannerManagerView::WindowProc(message, wParam, lParam);
    }
};

class PlannerDocViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call hands back the locale it replaces, which TearDown restores. UK English fixes
        // the day-before-month order that the printing test expects in "10 January 2024", whatever
        // the machine's own settings.
        savedLocale =
            CLxLocaleScope::SetUserLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), SORT_DEFAULT));
        ASSERT_TRUE(frame.CreateHost(L"Planner view", CRect(60, 60, 760, 560)));
        view = new RecordingPlannerView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &frame, 1, nullptr));
        Planner().SetDate(Date(2024, 1, 10), FALSE);
    }
    void TearDown() override
    {
        frame.DestroyHost(); // the view deletes itself with its window
        CLxLocaleScope::SetUserLocale(savedLocale);
    }
    CLxPlannerManagerCtrl& Planner() { return view->GetPlanner(); }
    // Returns the appointment found by its text in the control's queried list, not the pointer
    // created here, and null when the list has none. The hour must stay below 23, as the end is
    // built from hour + 1.
    CLxAppointment* Add(int hour, LPCWSTR text)
    {
        CLxAppointment* appointment = NewAppointment(Date(2024, 1, 10, hour, 0), Date(2024, 1, 10, hour + 1, 0), text);
        Planner().AddAppointment(appointment, TRUE, TRUE);
        return FindShown(Planner().GetQueryedAppointments(), text);
    }
    // Asks the storage itself rather than the shown list, and only for January 2024. The count is
    // read before the list goes to DeleteOccurrences.
    INT_PTR Stored()
    {
        XLxAppointmentArray list;
        Planner().GetStorage()->Query(list, Date(2024, 1, 1), Date(2024, 1, 31));
        const INT_PTR count = list.GetSize();
        DeleteOccurrences(list);
        return count;
    }

    LCID savedLocale = 0;
    CTestHostFrame frame;
    RecordingPlannerView* view = nullptr;
};

} // namespace

TEST_F(PlannerDocViewFixture, PlannerFillsTheViewAndFollowsItsSize)
{
    CLxPlannerManagerCtrl& planner = Planner();
    ASSERT_NE(planner.GetSafeHwnd(), nullptr);
    EXPECT_EQ(planner.GetParent(), view);
    EXPECT_TRUE(planner.GetStyle() & WS_VISIBLE);
    // The first size equals the one the view was created with, so it is the second that proves the
    // control follows a change.
    for (const CSize size : {CSize(600, 400), CSize(320, 250)}) {
        view->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rect;
        planner.GetWindowRect(rect);
        view->ScreenToClient(rect);
        EXPECT_EQ(rect, CRect(CPoint(0, 0), size));
    }
    view->SetFocus();
    EXPECT_EQ(::GetFocus(), planner.GetSafeHwnd());
}

TEST_F(PlannerDocViewFixture, NoticesReachTheHooksAndARefusedSelectionKeepsEveryAppointmentUnselected)
{
    CLxAppointment* standup = Add(9, L"Standup");
    ASSERT_NE(standup, nullptr);
    Planner().SetType(PlannerViewType::Week, FALSE);
    // The appointment is looked up again because the pointer found before the change of type may
    // not belong to the current list.
    standup = FindShown(Planner().GetQueryedAppointments(), L"Standup");
    ASSERT_NE(standup, nullptr);
    view->refuseSelect = TRUE;
    Planner().SelectAppointment(standup, TRUE, FALSE);
    EXPECT_EQ(Planner().GetSelectedAppointmentsCount(), 0);
    view->refuseSelect = FALSE;
    Planner().SelectAppointment(standup, TRUE, FALSE);
    EXPECT_EQ(Planner().GetSelectedAppointmentsCount(), 1);
    // Two "before select" entries are expected: one from the refused attempt, one from the
    // accepted one.
    const std::vector<std::string> expected = {"added Standup", "type 0 2", "before select", "before select"};
    EXPECT_EQ(view->calls, expected);
}

TEST_F(PlannerDocViewFixture, RefusedChangeOperationsStopTheCutCommand)
{
    CLxAppointment* standup = Add(9, L"Standup");
    ASSERT_NE(standup, nullptr);
    Planner().SelectAppointment(standup, TRUE, FALSE);
    view->refuseChange = TRUE;
    // SendMessage returns only after the command is handled, so the storage can be checked on the
    // next line without pumping messages.
    view->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_EQ(Stored(), 1);
    view->refuseChange = FALSE;
    // Drops the entries from adding, selecting and the refused cut, so that the first entry left
    // is the start of the second cut.
    view->calls.clear();
    view->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_EQ(Stored(), 0);
    // The end of the operation is posted.
    PumpAppMessages(30);
    ASSERT_FALSE(view->calls.empty());
    EXPECT_EQ(view->calls.front(), "begin 1");
    EXPECT_EQ(view->calls.back(), "end 1");
    // Nothing happens while the planner has no window.
    Planner().DestroyWindow();
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(PlannerDocViewFixture, PrintingThroughTheFrameworkPrintsOnePageOfTheDay)
{
    Add(9, L"Standup");
    CPrintInfo info;
    // Direct printing makes the framework skip the print dialog, which would otherwise block the
    // test.
    info.m_bDirect = TRUE;
    // Wine here has no printer: the preparation fails after the page range is set to one page.
    EXPECT_FALSE(view->OnPreparePrinting(&info));
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    ASSERT_NE(Planner().GetPrinter(), nullptr);
    EXPECT_TRUE(Planner().GetPrinter()->IsKindOf(RUNTIME_CLASS(CLxPlannerPrintDay)));
    // Pages 1 to 9 are requested although the maximum is 1, so the missing "2" below shows that
    // printing stops at the maximum.
    info.m_pd.nFromPage = 1;
    info.m_pd.nToPage = 9;
    CMetafilePrinter printer;
    view->OnBeginPrinting(&printer.dc, &info);
    view->PrintPages(&printer.dc, &info);
    view->OnEndPrinting(&printer.dc, &info);
    EXPECT_EQ(Planner().GetPrinter(), nullptr);
    const XPrintRecords records = printer.Close();
    EXPECT_EQ(records.Count(L"1"), 1);
    EXPECT_EQ(records.Count(L"2"), 0);
    EXPECT_EQ(records.Count(L"Standup"), 1);
    EXPECT_NE(records.Find(L"10 January 2024"), nullptr);
}

TEST_F(PlannerDocViewFixture, ShiftF10WithoutASelectedAppointmentOpensTheMenuAtTheSelectedDay)
{
    Planner().SetType(PlannerViewType::Week, FALSE);
    Planner().SetDate(Date(2024, 1, 10), TRUE);
    frame.ShowForInput();
    Planner().SetFocus();
    PumpAppMessages(30);
    ASSERT_EQ(::GetFocus(), Planner().GetSafeHwnd());
    // Shift goes up before F10: a lone F10 released would open the frame's menu mode.
    INPUT keys[4] = {KeyInput(VK_SHIFT, FALSE), KeyInput(VK_F10, FALSE), KeyInput(VK_SHIFT, TRUE),
                     KeyInput(VK_F10, TRUE)};
    ::SendInput(4, keys, sizeof(INPUT));
    // SendInput only queues the keys; the menu message arrives while messages are pumped.
    PumpAppMessages(60);
    ASSERT_EQ(view->menus.size(), 1u);
    const CLxPlannerView* shown = Planner().GetView();
    const COleDateTime& a = shown->GetSelectionStart();
    const COleDateTime& b = shown->GetSelectionEnd();
    // The selection's start may be later than its end, so the earlier of the two picks the cell.
    CRect cell = shown->GetRectFromDate(a < b ? a : b);
    // Clipping to the view's area keeps the expected corner visible when the cell is partly
    // outside it.
    cell.IntersectRect(&cell, Planner().GetViewRect());
    CPoint expected = cell.TopLeft();
    Planner().ClientToScreen(&expected);
    EXPECT_EQ(view->menus[0], expected);
}

TEST_F(PlannerDocViewFixture, TheViewsAnswerOnTimeIntervalsFillsTheDayGrid)
{
    CLxPlannerManagerCtrl& planner = Planner();
    planner.SetType(PlannerViewType::Day, FALSE);
    TimeIntervalInfo info;
    EXPECT_EQ(planner.QueryTimeIntervalInfo(0, Date(2024, 1, 10, 12), Date(2024, 1, 10, 12, 59), info),
              TimeIntervalNonWorking);
    EXPECT_EQ(info.nonWorkingColor, RecordingPlannerView::lunchColor);
    // For a default answer the hook leaves info untouched, so only the return value is checked
    // here.
    EXPECT_EQ(planner.QueryTimeIntervalInfo(0, Date(2024, 1, 10, 10), Date(2024, 1, 10, 10, 59), info),
              TimeIntervalDefault);
    // Painted: the noon rows take the host's colour, the morning's working rows do not.
    const CRect noon = planner.GetView()->GetRectFromDate(Date(2024, 1, 10, 12, 10));
    const CRect morning = planner.GetView()->GetRectFromDate(Date(2024, 1, 10, 10, 10));
    CRect client;
    planner.GetClientRect(client);
    // Both sample points must be inside the client area, or the pixels read below would lie
    // outside the surface.
    ASSERT_TRUE(client.PtInRect(noon.CenterPoint()) && client.PtInRect(morning.CenterPoint()));
    // The surface has the client area's size, so client coordinates serve directly as pixel
    // positions.
    TestSurface surface(client.Width(), client.Height());
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(surface.Color(noon.CenterPoint().x, noon.CenterPoint().y), RecordingPlannerView::lunchColor);
    EXPECT_NE(surface.Color(morning.CenterPoint().x, morning.CenterPoint().y), RecordingPlannerView::lunchColor);
}
