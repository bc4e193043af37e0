// The base view's interaction on a real planner control driven by real input: selection by click and Ctrl+click,
// resizing by an edge (with an owner that refuses), the delayed click that opens the in-place editor, Enter and
// Esc; the placement records and hit codes of appointments; the painter's defining pixels.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/appointments/PlannerInplaceEdit.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plannertest;

namespace {

constexpr int kColumnWidth = 100;
constexpr int kStripHeight = 40;
constexpr int kHourHeight = 20;

// A week of day columns: a strip on top holds the day-spanning appointments as bars, below it each hour is a row of
// kHourHeight pixels holding the timed appointments as boxes.
class CTestGridView : public CFakeColumnsView {
public:
    CTestGridView() : CFakeColumnsView(7, kColumnWidth, kStripHeight + 24 * kHourHeight) {}
    COleDateTime CalcStartDate(const COleDateTime& date) const override
    {
        COleDateTime day = PlannerDateOnly(date);
        while (PlannerMondayFirstWeekday(day) != 1)
            day = PlannerAddDays(day, -1);
        return day;
    }
    void AdjustAppointments() override
    {
        XLxAppointmentArray* list = GetQueryAppointments();
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* a = (*list)[i];
            if (!a)
                continue;
            a->ResetDraw();
            if (a->IsAllDay() || a->IsLongerThanDay()) {
                for (int day = 0; day < 7; ++day) {
                    const COleDateTime date = PlannerAddDays(firstDate, day);
                    if (IsAppointmentOnDate(*a, date))
                        a->SetDrawRect(CRect(day * kColumnWidth, 10, (day + 1) * kColumnWidth, 30), date);
                }
                for (int day = 0; day < 7; ++day)
                    a->SetVisibleDraw(TRUE, PlannerAddDays(firstDate, day));
            } else {
                a->SetDrawRect(BoxRect(*a), COleDateTime());
                a->SetVisibleDraw(TRUE, COleDateTime());
            }
        }
    }
    void OnPaint(CDC* pDC, const CRect& rect) override { OnDrawClient(pDC, rect); }
    void OnDrawClient(CDC* pDC, const CRect& rect) override
    {
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        XLxAppointmentArray* list = GetQueryAppointments();
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            if ((*list)[i])
                (*list)[i]->OnDraw(pDC, this);
        }
    }
    COleDateTime GetDateFromPoint(const CPoint& point) const override
    {
        const int column = point.x / kColumnWidth;
        if (point.x < 0 || column >= 7 || point.y < 0 || point.y >= kStripHeight + 24 * kHourHeight)
            return COleDateTime();
        const COleDateTime day = PlannerAddDays(firstDate, column);
        if (point.y < kStripHeight)
            return day;
        return day + COleDateTimeSpan(0, (point.y - kStripHeight) / kHourHeight, 0, 0);
    }
    COleDateTimeSpan GetDateSpanUnit() const override { return COleDateTimeSpan(0, 1, 0, 0); }

    CRect BoxRect(const CLxAppointment& a) const
    {
        const int column = PlannerWholeDays(PlannerDateOnly(a.GetStart()) - firstDate);
        auto y = [](const COleDateTime& t) {
            return kStripHeight + (t.GetHour() * 60 + t.GetMinute()) * kHourHeight / 60;
        };
        return CRect(column * kColumnWidth, y(a.GetStart()), (column + 1) * kColumnWidth, y(a.GetFinish()));
    }
};

// Counts the layouts asked of the control, as a control class of a program's own may do its own.
class CLayoutCountingPlanner : public CFakeViewPlanner<CTestGridView> {
public:
    void AdjustLayout(BOOL redraw) override
    {
        ++layouts;
        CFakeViewPlanner<CTestGridView>::AdjustLayout(redraw);
    }
    int layouts = 0;
};

class PlannerViewInputFixture : public PlannerFixture<NotifyOwner, CLayoutCountingPlanner> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 780, 620), TRUE));
        planner.AddAppointment(NewAppointment(Date(2024, 1, 9, 10), Date(2024, 1, 9, 12), L"alpha"), FALSE, FALSE);
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 14), Date(2024, 1, 10, 16), L"beta"), FALSE, FALSE);
        planner.AddAppointment(NewAppointment(Date(2024, 1, 8, 10), Date(2024, 1, 10, 12), L"trip"), FALSE, FALSE);
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 720, 560)));
        planner.showScrollBars = FALSE;
        planner.SetDate(Date(2024, 1, 10));
        planner.AdjustLayout(TRUE);
        owner.SetForegroundWindow();
        planner.SetFocus();
        PumpAppMessages(50);
        owner.notices.clear();
    }
    std::string Selected()
    {
        std::string names;
        POSITION pos = planner.GetSelectedAppointments().GetHeadPosition();
        while (pos)
            names += std::string(CW2A(planner.GetSelectedAppointments().GetNext(pos)->GetDescription())) + " ";
        return names;
    }
    std::string Interval(LPCWSTR text)
    {
        const CLxAppointment* a = Shown(text);
        return a ? Text(a->GetStart()) + " - " + Text(a->GetFinish()) : "missing";
    }
    // Waits for the delayed click to open the editor.
    CLxAppointmentEdit* WaitForEditor(CLxAppointment* a)
    {
        for (int i = 0; i < 40 && a && !a->GetEditWnd(); ++i)
            PumpAppMessages(25);
        return a ? a->GetEditWnd() : nullptr;
    }
    void TypeText(const char* text)
    {
        for (const char* c = text; *c; ++c)
            TypeKey(static_cast<WORD>(*c));
    }
};

} // namespace

TEST_F(PlannerViewInputFixture, ClickSelectsOneAndCtrlClickAddsAnother)
{
    // alpha: Tuesday 10-12, column 1, rows 240..280; beta: Wednesday 14-16, column 2, rows 320..360.
    ClickScreenPoint(Screen(CPoint(150, 260)));
    EXPECT_EQ(Selected(), "alpha ");
    ASSERT_TRUE(DragThroughScreenPoints({Screen(CPoint(250, 340))}, {VK_CONTROL}));
    EXPECT_EQ(Selected(), "alpha beta ");
    // A plain click on an empty cell clears the selection and selects that hour.
    ClickScreenPoint(Screen(CPoint(450, 100)));
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Text(planner.GetSelectionStart()), "2024-01-12 03:00");
    EXPECT_EQ(Text(planner.GetDate()), "2024-01-12");
}

TEST_F(PlannerViewInputFixture, DraggingAnEdgeResizesAndARefusingOwnerRestores)
{
    struct Case {
        const char* name;
        LPCWSTR appointment;
        CPoint from;
        CPoint to;
        LRESULT answer;
        const char* interval;
    };
    const Case cases[] = {
        // Bottom edge of alpha (y 280) dragged into the 14:00 row: ends one step later, 15:00.
        {"bottom edge", L"alpha", CPoint(150, 278), CPoint(150, 330), 0, "2024-01-09 10:00 - 2024-01-09 15:00"},
        // Top edge of beta (y 320) dragged up into the 11:00 row.
        {"top edge", L"beta", CPoint(250, 322), CPoint(250, 265), 0, "2024-01-10 11:00 - 2024-01-10 16:00"},
        // Right edge of the bar (Monday to Wednesday) onto Friday: a timed bar ends the next midnight.
        {"right edge", L"trip", CPoint(298, 20), CPoint(450, 20), 0, "2024-01-08 10:00 - 2024-01-13"},
        // The owner refuses: the interval comes back.
        {"refused", L"alpha", CPoint(150, 278), CPoint(150, 330), -1, "2024-01-09 10:00 - 2024-01-09 12:00"},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        owner.answers[LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT] = c.answer;
        CLxAppointment* a = Shown(c.appointment);
        ASSERT_NE(a, nullptr) << c.name;
        const CPoint middle((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
        ASSERT_TRUE(DragThroughScreenPoints({Screen(c.from), Screen(middle), Screen(c.to)})) << c.name;
        EXPECT_EQ(Interval(c.appointment), c.interval) << c.name;
        EXPECT_EQ(owner.Of(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT).size(), 1u) << c.name;
        EXPECT_EQ(owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT).size(), c.answer == 0 ? 1u : 0u) << c.name;
        // The stored appointment is found at its new interval.
        XLxAppointmentArray stored;
        planner.GetStorage()->Query(stored, Date(2024, 1, 8), Date(2024, 1, 14));
        EXPECT_EQ(stored.GetSize(), 3) << c.name;
    }
}

TEST_F(PlannerViewInputFixture, ResizingABarLaysItOutAgainThroughTheControl)
{
    // The trip bar's right edge (Wednesday) pulled onto Friday: a bar may move between the strip and the grid, so the
    // control's own layout runs, once per move that changes the interval.
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(298, 20));
    ASSERT_TRUE(planner.IsCaptured());
    planner.layouts = 0;
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(450, 20));
    EXPECT_EQ(Interval(L"trip"), "2024-01-08 10:00 - 2024-01-13");
    EXPECT_EQ(planner.layouts, 1);
    planner.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(450, 20));
    EXPECT_EQ(Interval(L"trip"), "2024-01-08 10:00 - 2024-01-10 12:00");
}

TEST_F(PlannerViewInputFixture, EscapeDuringAResizePutsTheIntervalBack)
{
    const CPoint from = Screen(CPoint(150, 278));
    ::SetCursorPos(from.x, from.y);
    PumpAppMessages(30);
    INPUT press = ScreenMouseInput(MOUSEEVENTF_LEFTDOWN);
    ::SendInput(1, &press, sizeof(INPUT));
    PumpAppMessages(60);
    const CPoint to = Screen(CPoint(150, 350));
    ::SetCursorPos(to.x, to.y);
    PumpAppMessages(60);
    EXPECT_EQ(Interval(L"alpha"), "2024-01-09 10:00 - 2024-01-09 16:00");
    TypeKey(VK_ESCAPE);
    INPUT release = ScreenMouseInput(MOUSEEVENTF_LEFTUP);
    ::SendInput(1, &release, sizeof(INPUT));
    PumpAppMessages(60);
    EXPECT_EQ(Interval(L"alpha"), "2024-01-09 10:00 - 2024-01-09 12:00");
    EXPECT_EQ(owner.Of(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT).size(), 0u);
}

TEST_F(PlannerViewInputFixture, TabWalksTheShownAppointmentsOneAtATime)
{
    XLxAppointmentArray& shown = planner.GetQueryedAppointments();
    ASSERT_EQ(shown.GetSize(), 3);
    auto name = [&](INT_PTR i) { return std::string(CW2A(shown[i]->GetDescription())) + " "; };
    // From nothing selected: the first, each next one, then none, then the first again.
    const std::string expected[] = {name(0), name(1), name(2), "", name(0)};
    for (const std::string& e : expected) {
        planner.SendMessage(WM_KEYDOWN, VK_TAB, 1);
        EXPECT_EQ(Selected(), e);
    }
    // Several selected: Tab keeps only the first of them.
    planner.SelectAppointment(shown[2], TRUE, FALSE);
    ASSERT_EQ(planner.GetSelectedAppointmentsCount(), 2);
    planner.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(Selected(), name(0));
    EXPECT_EQ(owner.Of(LXM_PLANNER_KEYDOWN).size(), 6u);
}

TEST_F(PlannerViewInputFixture, AnotherButtonDuringAResizeEndsTheCapture)
{
    // alpha's bottom edge, Tuesday 12:00.
    const CPoint edge(150, 278);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"right button", WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {"middle button", WM_MBUTTONDOWN, MK_LBUTTON | MK_MBUTTON},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, WHEEL_DELTA)},
        {"Ctrl+Break", WM_KEYDOWN, VK_CANCEL},
    };
    for (const Case& c : cases) {
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge.x, edge.y));
        ASSERT_TRUE(planner.IsCaptured()) << c.name;
        planner.SendMessage(c.message, c.wParam, MAKELPARAM(edge.x, edge.y + 20));
        EXPECT_FALSE(planner.IsCaptured()) << c.name;
        EXPECT_NE(::GetCapture(), planner.GetSafeHwnd()) << c.name;
        planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(edge.x, edge.y + 20));
        EXPECT_EQ(Interval(L"alpha"), "2024-01-09 10:00 - 2024-01-09 12:00") << c.name;
    }
}

// The release forgets the press: the capture and mouse points go back to (0, 0), so a gesture that passed the drag
// threshold without starting a drag does not count as one once the button is up.
TEST_F(PlannerViewInputFixture, ReleaseZeroesTheCaptureAndMousePoints)
{
    const CPoint press(150, 260); // alpha's body
    const CPoint screen = Screen(press);
    ::SetCursorPos(screen.x, screen.y);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(planner.IsCaptured());
    EXPECT_EQ(planner.GetCapturePoint(), press);
    // A move past the threshold with the button reported up starts no drag.
    planner.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(press.x, press.y + 30));
    ASSERT_FALSE(planner.IsDragging());
    EXPECT_TRUE(planner.IsDragThresholdPassed());
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y + 30));
    ASSERT_FALSE(planner.IsCaptured());
    ASSERT_EQ(Selected(), "alpha ");
    EXPECT_EQ(planner.GetCapturePoint(), CPoint(0, 0));
    EXPECT_FALSE(planner.IsDragThresholdPassed());
}

// Clearing the shown list empties the selection with it; an appointment that stays in the storage comes back
// unselected.
TEST_F(PlannerViewInputFixture, ClearingTheShownListUnselectsItsAppointments)
{
    CLxAppointment* alpha = Shown(L"alpha");
    ASSERT_NE(alpha, nullptr);
    planner.SelectAppointment(alpha, TRUE, FALSE);
    ASSERT_TRUE(alpha->IsSelected());
    planner.ClearAppointments();
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
    planner.ReloadAppointments();
    alpha = Shown(L"alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_FALSE(alpha->IsSelected());
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
}

TEST_F(PlannerViewInputFixture, DelayedClickOpensTheEditorEnterKeepsEscRestores)
{
    CLxAppointment* alpha = Shown(L"alpha");
    ASSERT_NE(alpha, nullptr);
    // Press and release on the text: the click selects, the release starts the delayed click.
    ClickScreenPoint(Screen(CPoint(170, 250)));
    CLxAppointmentEdit* edit = WaitForEditor(alpha);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetDlgCtrlID(), 2);
    CString shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(shown, L"alpha");
    CRect editRect;
    edit->GetWindowRect(editRect);
    planner.ScreenToClient(editRect);
    EXPECT_TRUE(CRect(100, 240, 200, 280).PtInRect(editRect.TopLeft())) << editRect.left << "," << editRect.top;
    // The edit rectangle is two rows high: the editor wraps lines.
    EXPECT_NE(edit->GetStyle() & ES_MULTILINE, 0u);
    TypeKey(VK_END);
    TypeText("X");
    TypeKey(VK_RETURN);
    EXPECT_EQ(alpha->GetEditWnd(), nullptr);
    EXPECT_EQ(alpha->GetDescription(), L"alphax");
    EXPECT_EQ(owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT).size(), 1u);
    EXPECT_EQ(::GetFocus(), planner.GetSafeHwnd());

    // Esc drops what was typed.
    ClickScreenPoint(Screen(CPoint(170, 250)));
    ASSERT_NE(WaitForEditor(alpha), nullptr);
    TypeText("Y");
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(alpha->GetEditWnd(), nullptr);
    EXPECT_EQ(alpha->GetDescription(), L"alphax");

    // Enter with a refusing owner: the editor closes and the text comes back.
    owner.answers[LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    ClickScreenPoint(Screen(CPoint(170, 250)));
    ASSERT_NE(WaitForEditor(alpha), nullptr);
    TypeText("Z");
    TypeKey(VK_RETURN);
    EXPECT_EQ(alpha->GetEditWnd(), nullptr);
    EXPECT_EQ(alpha->GetDescription(), L"alphax");
    EXPECT_EQ(owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT).size(), 1u);
}

// An editor made by CreateEdit itself is the appointment's: every way of closing an editor closes it.
TEST_F(PlannerViewInputFixture, AnEditorMadeByCreateEditIsKeptAndClosedByTheAppointment)
{
    CLxAppointment* alpha = Shown(L"alpha");
    ASSERT_NE(alpha, nullptr);
    struct Case {
        const char* name;
        WORD key; // 0: closed otherwise
    } cases[] = {{"Esc", VK_ESCAPE}, {"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"focus loss", 0}, {"DestroyEdit", 0}};
    for (const Case& c : cases) {
        CLxAppointmentEdit* edit = alpha->CreateEdit(&planner);
        ASSERT_NE(edit, nullptr) << c.name;
        EXPECT_EQ(alpha->GetEditWnd(), edit) << c.name;
        EXPECT_EQ(alpha->CreateEdit(&planner), nullptr) << c.name << ": one editor at a time";
        // As a StartEdit of a derived appointment would: the text to change.
        edit->SetWindowText(L"alpha");
        const HWND window = edit->GetSafeHwnd();
        ASSERT_EQ(::GetFocus(), window) << c.name;
        if (c.key != 0)
            TypeKey(c.key);
        else if (std::string(c.name) == "focus loss")
            planner.SetFocus();
        else
            alpha->DestroyEdit();
        EXPECT_EQ(alpha->GetEditWnd(), nullptr) << c.name;
        EXPECT_FALSE(::IsWindow(window)) << c.name;
        EXPECT_EQ(std::wstring(alpha->GetDescription()), L"alpha") << c.name;
    }
    EXPECT_TRUE(owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT).empty());
}

TEST_F(PlannerViewInputFixture, HitCodesOfBoxesAndBars)
{
    struct Case {
        CPoint point;
        int hit;
    };
    const int t = 4;
    // alpha: (100,240)-(200,280), a box; trip: a bar (0,10)-(300,30) holding its start and its end.
    const Case cases[] = {
        {CPoint(150, 240 + t / 2), HitAppointmentTop},
        {CPoint(150, 280 - t / 2), HitAppointmentBottom},
        {CPoint(170, 260), HitAppointment},
        {CPoint(101, 260), HitAppointmentMove},
        {CPoint(150, 300), HitClient},
        {CPoint(1, 20), HitAppointmentLeft},
        {CPoint(298, 20), HitAppointmentRight},
        {CPoint(150, 20), HitAppointment},
        {CPoint(500, 20), HitClient},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planner.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
    }
    CLxPlannerView* view = planner.GetView();
    EXPECT_TRUE(view->IsResizeHitCode(HitAppointmentRight));
    EXPECT_FALSE(view->IsResizeHitCode(HitAppointmentMove));
    planner.readOnly = TRUE;
    EXPECT_FALSE(view->IsResizeHitCode(HitAppointmentRight));
}

TEST(AppointmentPlacement, PiecesJoinAlongARowAndBreakBetweenRows)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 1, 8, 10), Date(2024, 1, 10, 12));
    a.ResetDraw();
    for (int day = 0; day < 3; ++day)
        a.SetDrawRect(CRect(day * 100, 10, day * 100 + 100, 30), Date(2024, 1, 8 + day));
    ASSERT_EQ(a.GetViewPieces().GetCount(), 1);
    EXPECT_EQ(a.GetViewPieces().GetAt(0).piece->GetBorder(), 3u);
    EXPECT_EQ(a.GetViewPieces().GetAt(0).piece->GetRect(), CRect(0, 10, 300, 30));

    // Tuesday in another row: two pieces, Monday holding the start and Tuesday-Wednesday the end.
    a.ResetDraw();
    a.SetDrawRect(CRect(0, 10, 100, 30), Date(2024, 1, 8));
    a.SetDrawRect(CRect(0, 110, 100, 130), Date(2024, 1, 9));
    a.SetDrawRect(CRect(100, 110, 200, 130), Date(2024, 1, 10));
    ASSERT_EQ(a.GetViewPieces().GetCount(), 2);
    EXPECT_EQ(a.GetViewPieces().GetAt(0).piece->GetBorder(), 1u);
    EXPECT_EQ(a.GetViewPieces().GetAt(1).piece->GetBorder(), 2u);
    EXPECT_EQ(a.GetDrawRect(Date(2024, 1, 10)), CRect(0, 110, 200, 130));

    // A piece without the start never hits the left edge.
    a.SetVisibleDraw(TRUE, Date(2024, 1, 8));
    EXPECT_EQ(a.HitTestEx(CPoint(1, 120), HitTestBar), AppointmentHitBody);
    EXPECT_EQ(a.HitTestEx(CPoint(198, 120), HitTestBar), AppointmentHitRight);
    EXPECT_EQ(a.HitTestEx(CPoint(1, 20), HitTestBar), AppointmentHitLeft);

    // Hiding a date outside every piece changes nothing.
    a.SetVisibleDraw(FALSE, Date(2024, 1, 20));
    EXPECT_TRUE(a.IsVisibleDraw(Date(2024, 1, 8)));
    EXPECT_TRUE(a.IsVisibleDraw(Date(2024, 1, 9)));
}

TEST(AppointmentPlacement, AMidnightFinishEndsOnTheDayBefore)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 1, 8, 10), Date(2024, 1, 10));
    a.ResetDraw();
    for (int day = 0; day < 3; ++day)
        a.SetDrawRect(CRect(day * 100, 10, day * 100 + 100, 30), Date(2024, 1, 8 + day));
    ASSERT_EQ(a.GetViewPieces().GetCount(), 1);
    const CLxAppointmentDSMap::XDateInterval& run = a.GetViewPieces().GetAt(0);
    EXPECT_EQ(Text(run.finish), "2024-01-10");
    EXPECT_EQ(run.piece->GetBorder(), 3u);
    // Wednesday adds no width of its own.
    EXPECT_EQ(run.piece->GetRect(), CRect(0, 10, 200, 30));
}

TEST(AppointmentPlacement, OnePieceBoxHitCodes)
{
    CLxAppointment a;
    a.SetInterval(Date(2024, 1, 8, 10), Date(2024, 1, 8, 12));
    a.ResetDraw();
    a.SetDrawRect(CRect(10, 100, 110, 160), COleDateTime());
    a.SetVisibleDraw(TRUE, COleDateTime());
    EXPECT_EQ(a.HitTest(CPoint(50, 102)), AppointmentHitTop);
    EXPECT_EQ(a.HitTest(CPoint(50, 158)), AppointmentHitBottom);
    EXPECT_EQ(a.HitTest(CPoint(50, 130)), AppointmentHitBody);
    EXPECT_EQ(a.HitTest(CPoint(50, 170)), AppointmentHitNone);
    a.SetVisibleDraw(FALSE, COleDateTime());
    EXPECT_EQ(a.HitTest(CPoint(50, 130)), AppointmentHitNone);
}

namespace {

// Paints one piece of appointment into a white 32-bit surface of the planner's size with the view's painter.
class PieceSurface {
public:
    PieceSurface(CLxPlannerManagerCtrl& planner, CLxAppointment& appointment, const CRect& rect, DWORD border)
    {
        CClientDC screen(&planner);
        dc.CreateCompatibleDC(&screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap =
            ::CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = ::SelectObject(dc.GetSafeHdc(), bitmap);
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
        CLxPlannerView* view = planner.GetView();
        HFONT oldFont = view->SelectViewFont(&dc);
        piece.SetRect(rect);
        piece.SetBorder(border);
        view->OnDrawAppointment(&dc, &appointment, &piece);
        if (oldFont)
            ::SelectObject(dc.GetSafeHdc(), oldFont);
        ::GdiFlush();
    }
    ~PieceSurface()
    {
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteObject(bitmap);
    }
    PieceSurface(const PieceSurface&) = delete;
    PieceSurface& operator=(const PieceSurface&) = delete;

    COLORREF At(int x, int y) const
    {
        const DWORD v = bits[y * kWidth + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Whether a pixel of color lies in the columns [left, right) of the rows [top, bottom).
    bool Has(COLORREF color, int left, int right, int top, int bottom) const
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (At(x, y) == color)
                    return true;
            }
        }
        return false;
    }

    static constexpr int kWidth = 260;
    static constexpr int kHeight = 100;
    CLxAppointmentDrawStructEx piece;

private:
    CDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DWORD* bits = nullptr;
};

} // namespace

TEST_F(PlannerViewInputFixture, PainterDrawsFillDurationBarTextAndSelectedFrame)
{
    const COLORREF fill = RGB(200, 230, 255);
    const COLORREF duration = RGB(255, 0, 0);
    const COLORREF ink = RGB(0, 0, 128);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF frame = g_globalUiData.windowFrameColor;
    CLxAppointment a;
    a.SetInterval(Date(2024, 1, 9, 10), Date(2024, 1, 9, 12));
    a.SetDescription(L"Review");
    a.SetBackgroundColor(fill);
    a.SetDurationColor(duration);
    a.SetTextColor(ink);
    planner.useDefaultDrawFlags = FALSE;
    // A duration bar, selected appointments keep their fill and get a double frame.
    planner.drawFlags = 0x80000 | 0x4;
    const CRect piece(20, 20, 220, 80);
    {
        PieceSurface s(planner, a, piece, 3);
        // The box is inset by 3 (one pixel less on the left for the bar); the bar is 6 wide with its frame.
        EXPECT_EQ(s.At(20, 50), white);
        EXPECT_EQ(s.At(218, 50), white);
        EXPECT_EQ(s.At(21, 50), white);
        EXPECT_EQ(s.At(22, 50), frame);
        EXPECT_EQ(s.At(25, 50), duration);
        EXPECT_EQ(s.At(28, 50), frame);
        EXPECT_EQ(s.At(100, 22), fill);
        EXPECT_EQ(s.At(216, 78), fill);
        EXPECT_EQ(s.At(100, 19), white);
        // The start time sits right after the bar, the description four pixels after the text rectangle's left.
        const CRect text = s.piece.GetTextRect();
        EXPECT_TRUE(s.Has(ink, 31, text.left, 20, 80));
        EXPECT_FALSE(s.Has(ink, text.left - 1, text.left + 3, 20, 80));
        EXPECT_TRUE(s.Has(ink, text.left + 3, text.left + 6, 20, 80));
        EXPECT_FALSE(s.Has(ink, 200, 216, 20, 80));
        EXPECT_EQ(text.right, 215);
        EXPECT_EQ(s.piece.GetEditRect(), CRect(text.left, 21, 215, 79));
        EXPECT_TRUE(s.piece.IsToolTipNeeded());
    }
    a.SetSelected(TRUE);
    {
        PieceSurface s(planner, a, piece, 3);
        // Two frames: one over the top and bottom rows grown by a pixel, one a pixel in on the sides.
        EXPECT_EQ(s.At(100, 19), frame);
        EXPECT_EQ(s.At(100, 80), frame);
        EXPECT_EQ(s.At(30, 50), frame);
        EXPECT_EQ(s.At(215, 50), frame);
        EXPECT_EQ(s.At(100, 22), fill);
    }
    // Without 0x4 a selected box in a day view keeps its own fill, over its whole width.
    planner.drawFlags = 0x80000;
    {
        PieceSurface s(planner, a, piece, 3);
        EXPECT_EQ(s.At(100, 22), fill);
        EXPECT_EQ(s.At(218, 22), fill);
    }
    // In a view that is not a day view (the week view paints with this same painter) it takes the look's
    // selection colour over its whole width.
    planner.SetType(PlannerViewType::Week);
    ASSERT_EQ(planner.GetType(), PlannerViewType::Week);
    {
        PieceSurface s(planner, a, piece, 3);
        EXPECT_EQ(s.At(100, 22), g_globalUiData.highlightColor);
        EXPECT_EQ(s.At(218, 22), g_globalUiData.highlightColor);
    }
}

namespace {

// A look answering the time texts' colour question with green; it keeps the timed flag it was asked with.
class CTimedTextLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CTimedTextLook)
public:
    static constexpr COLORREF kGreen = RGB(0, 150, 0);
    static inline int askedTimed = -1;
    COLORREF GetAppointmentTextColor(CLxPlannerView*, BOOL, BOOL timed, DWORD) override
    {
        askedTimed = timed;
        return kGreen;
    }
};
IMPLEMENT_DYNCREATE(CTimedTextLook, CLxVisualManager)

} // namespace

TEST_F(PlannerViewInputFixture, TimeTextsTakeTheLooksColourAskedWithTheTimedFlag)
{
    struct Scope {
        Scope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTimedTextLook)); }
        ~Scope() { CLxVisualManager::SetDefaultManager(nullptr); }
    } look;
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x8; // times on multi-day bars as text
    CLxAppointment timed;
    timed.SetInterval(Date(2024, 1, 9, 10), Date(2024, 1, 9, 12));
    CLxAppointment spanning;
    spanning.SetInterval(Date(2024, 1, 8, 10), Date(2024, 1, 10, 12));
    struct XCase {
        CLxAppointment* appointment;
        int timed;
    };
    for (const XCase& c : {XCase{&timed, TRUE}, XCase{&spanning, FALSE}}) {
        SCOPED_TRACE(c.timed);
        CTimedTextLook::askedTimed = -1;
        PieceSurface s(planner, *c.appointment, CRect(10, 20, 250, 44), 3);
        EXPECT_EQ(CTimedTextLook::askedTimed, c.timed);
        EXPECT_TRUE(s.Has(CTimedTextLook::kGreen, 10, 250, 20, 44));
    }
}
