// The planner control: created with appointments, it shows the ones of its view's interval, reloads when its view
// type, date or storage changes, forwards its messages to the current view and lays its day cells out.
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/ScopedLook.h"
#include "tests/TestSurface.h"
#include "tests/uilib/ScrollPartsLook.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/planner/views/PlannerViewMonth.h"
#include "uilib/planner/views/PlannerViewMulti.h"
#include "uilib/planner/views/PlannerViewSchedule.h"
#include "uilib/planner/views/PlannerViewWeek.h"
#include "uilib/planner/views/PlannerViewWorkWeek.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace plannertest;

namespace {

// Only the day-b appointment gets this background, so counting pixels of this colour in a drawing
// finds that one appointment and nothing else.
constexpr COLORREF kMarked = RGB(10, 200, 30);

// What a recording view noted of the messages the control handed it.
struct RecordedMessages {
    // While set, CanScroll answers yes for both directions whatever the view itself would say. The
    // corner test needs this, since a corner exists only where both bars show.
    BOOL bothBars = FALSE;
    std::vector<UINT_PTR> timers;
    std::vector<CPoint> moves;
    int paints = 0;
};

// A view of the library's class View that notes the messages the control hands it.
template <class View>
class RecordingView : public View, public RecordedMessages {
public:
    // The id is noted and the call is not passed on to View, so a timer message has no effect on
    // the view beyond the record. OnMouseMove works the same way; OnPaint does not.
    BOOL OnTimer(UINT_PTR id) override
    {
        timers.push_back(id);
        return TRUE;
    }
    BOOL OnMouseMove(UINT, CPoint point) override
    {
        moves.push_back(point);
        return TRUE;
    }
    // Unlike the timer and mouse handlers this one calls the library's view after counting,
    // because the pixel tests read what it really draws.
    void OnPaint(CDC* pDC, const CRect& rect) override
    {
        ++paints;
        View::OnPaint(pDC, rect);
    }
    BOOL CanScroll(BOOL vertical) const override { return bothBars || View::CanScroll(vertical); }
};

// A planner whose every view records; Recorded (type) is what the view of that type noted.
class RecordingPlanner : public CLxPlannerManagerCtrl {
public:
    // Each branch goes through Keep, so creating a view also fills its slot in recorded. A type
    // that is none of the six gets no view.
    CLxPlannerView* CreateView(int type) override
    {
        switch (type) {
        case PlannerViewType::Day: return Keep(type, new RecordingView<CLxPlannerViewDay>);
        case PlannerViewType::WorkWeek: return Keep(type, new RecordingView<CLxPlannerViewWorkWeek>);
        case PlannerViewType::Week: return Keep(type, new RecordingView<CLxPlannerViewWeek>);
        case PlannerViewType::Month: return Keep(type, new RecordingView<CLxPlannerViewMonth>);
        case PlannerViewType::Multi: return Keep(type, new RecordingView<CLxPlannerViewMulti>);
        case PlannerViewType::Schedule: return Keep(type, new RecordingView<CLxPlannerViewSchedule>);
        default: return nullptr;
        }
    }
    // Dereferences the slot unchecked: the view of this type must have been created first, or the
    // slot is still null.
    RecordedMessages& Recorded(int type) { return *recorded[type]; }

private:
    // The view has two bases, the library's view and RecordedMessages. Both conversions are made
    // here, where the full type is known: the caller gets the one base, the slot keeps the other.
    // The slot only borrows the pointer and never deletes it.
    template <class View>
    CLxPlannerView* Keep(int type, RecordingView<View>* view)
    {
        recorded[type] = view;
        return view;
    }
    RecordedMessages* recorded[PlannerViewType::Count] = {};
};

// Sets up a visible planner on 10 January 2024 with appointments inside and outside the intervals
// the tests look at. Shown gives the loaded descriptions, Recorded the messages noted by the view
// that is current at the time of the call.
class PlannerCtrlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(L"Planner", CRect(40, 40, 900, 700)));
        // Wednesday 10 January 2024: two on the day, one the day after, one in the next month.
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"day-a"), FALSE, FALSE);
        CLxAppointment* marked = NewAppointment(Date(2024, 1, 10, 11), Date(2024, 1, 10, 12), L"day-b");
        marked->SetBackgroundColor(kMarked);
        planner.AddAppointment(marked, FALSE, FALSE);
        planner.AddAppointment(NewAppointment(Date(2024, 1, 11, 9), Date(2024, 1, 11, 10), L"next-day"), FALSE, FALSE);
        planner.AddAppointment(NewAppointment(Date(2024, 2, 1, 9), Date(2024, 2, 1, 10), L"february"), FALSE, FALSE);
        // Every Monday at 8:00, five times from 1 January.
        CLxRecurrenceRuleWeekly rule;
        // The occurrences fall on 1, 8, 15, 22 and 29 January. So 10 January has none, the work
        // week from 8 January has one, and Monday 5 February has none because the count is used
        // up.
        rule.SetDays(WeekDayMonday);
        rule.SetStartDate(Date(2024, 1, 1));
        rule.SetTimeInterval(COleDateTimeSpan(0, 8, 0, 0), COleDateTimeSpan(0, 8, 30, 0));
        rule.SetLimitType(RecurrenceLimitCount);
        rule.SetLimitCount(5);
        auto* master = new CLxAppointment;
        master->SetDescription(L"monday");
        MakeRecurring(*master, rule);
        planner.AddAppointment(master, FALSE, FALSE);
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 840, 560), &host, 100));
        // A fresh control starts on the current date, so the date is fixed here; otherwise the
        // shown appointments would depend on the day the tests run.
        planner.SetDate(Date(2024, 1, 10));
    }

    // A multiset keeps repeated descriptions apart: the five occurrences in the month view count
    // as five times "monday", where a set would hold it once.
    std::multiset<std::string> Shown()
    {
        std::multiset<std::string> texts;
        XLxAppointmentArray& list = planner.GetQueryedAppointments();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            texts.insert(std::string(CW2A(list[i]->GetDescription())));
        return texts;
    }

    // Looks the view up anew at each call, so after SetType it gives another object. A reference
    // kept from before would still mean the old view.
    CLxPlannerView& View() { return *planner.GetView(); }
    RecordedMessages& Recorded() { return planner.Recorded(planner.GetType()); }

    // Declared before the planner so that it is destroyed after it: the planner's window is a
    // child of this frame.
    CTestHostFrame host;
    RecordingPlanner planner;
};

// A look with planner drawing flags of its own.
class CPlannerFlagsLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CPlannerFlagsLook)
public:
    DWORD GetPlannerDrawFlags() override { return 0x8001; }
};
IMPLEMENT_DYNCREATE(CPlannerFlagsLook, CLxVisualManager)

// A day view of a class of its own.
class CDerivedDayView : public CLxPlannerViewDay {
    // Gives the class a runtime class of its own, different from that of CLxPlannerViewDay. A
    // check for the exact class would refuse it, while IsKindOf accepts it.
    DECLARE_DYNAMIC(CDerivedDayView)
};
IMPLEMENT_DYNAMIC(CDerivedDayView, CLxPlannerViewDay)

// A planner whose day-type view comes from makeDay; the other types keep the library's views.
class CDayTypePlanner : public CLxPlannerManagerCtrl {
public:
    // Takes a plain function pointer, so the test's table can hold lambdas as long as they capture
    // nothing.
    explicit CDayTypePlanner(CLxPlannerView* (*make)()) : makeDay(make) {}
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Day ? makeDay() : CLxPlannerManagerCtrl::CreateView(type);
    }

private:
    CLxPlannerView* (*makeDay)();
};

} // namespace

TEST(PlannerDrawFlags, TheLookGivesThemUnlessTheControlHasItsOwn)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CPlannerFlagsLook));
    CLxPlannerManagerCtrl planner;
    struct Case {
        BOOL useDefault;
        DWORD own;
        DWORD expected;
    };
    // The last row matters: with the default switched off, own flags of 0 give 0. Zero counts as a
    // real value and does not fall back to the look's 0x8001.
    const Case cases[] = {{TRUE, 0x2, 0x8001}, {FALSE, 0x2, 0x2}, {FALSE, 0, 0}};
    for (const Case& c : cases) {
        planner.useDefaultDrawFlags = c.useDefault;
        planner.drawFlags = c.own;
        EXPECT_EQ(planner.GetDrawFlags(), c.expected) << c.useDefault << " " << c.own;
    }
    // The default look is shared by the whole program, so it is put back for the tests that
    // follow. The planner made under the other look must then give the base look's flags, which
    // shows that it does not hold on to the old ones.
    CLxVisualManager::SetDefaultManager(nullptr);
    planner.useDefaultDrawFlags = TRUE;
    EXPECT_EQ(planner.GetDrawFlags(), 0u) << "the base look has none";
}

TEST(PlannerOptions, HoursStartAtMidnightAndEndAtTwentyThree)
{
    CLxPlannerManagerCtrl planner;
    EXPECT_EQ(planner.viewFirstHour, 0.0);
    EXPECT_EQ(planner.viewLastHour, 23.0);
    EXPECT_EQ(planner.printFirstHour, 0.0);
    EXPECT_EQ(planner.printLastHour, 23.0);
    EXPECT_EQ(planner.workStart, 9.0);
    EXPECT_EQ(planner.workEnd, 18.0);
}

TEST_F(PlannerCtrlFixture, DayViewShowsTheDayAndTodayIsTheDefault)
{
    CLxPlannerManagerCtrl fresh;
    ASSERT_TRUE(fresh.Create(WS_CHILD, CRect(0, 0, 300, 200), &host, 101));
    EXPECT_EQ(Text(fresh.GetDate()), Text(PlannerDateOnly(COleDateTime::GetCurrentTime())));
    // The default selection begins at 9:00 on the current day, the same hour as the default
    // workStart.
    EXPECT_EQ(Text(fresh.GetView()->GetSelectionStart()),
              Text(PlannerDateOnly(COleDateTime::GetCurrentTime()) + COleDateTimeSpan(0, 9, 0, 0)));
    fresh.DestroyWindow();

    EXPECT_EQ(planner.GetType(), PlannerViewType::Day);
    // Comparing the whole set also checks what must be missing: next-day is on the 11th, february
    // is weeks later, and no Monday occurrence falls on Wednesday the 10th.
    EXPECT_EQ(Shown(), (std::multiset<std::string>{"day-a", "day-b"}));
}

TEST_F(PlannerCtrlFixture, SwitchingViewTypeReloadsItsInterval)
{
    // Weeks from Saturday: the week view starts a week on the control's first day, except that it takes Monday
    // for Sunday (its weekend shares a cell), so the first day is set to one it keeps.
    struct FirstDayScope {
        // The member saved is initialised before this body runs, although it is declared below, so
        // it holds the old value. The first day is static, shared by all planner controls, and the
        // destructor puts it back even if the test returns early.
        FirstDayScope() { CLxPlannerManagerCtrl::SetFirstDayOfWeek(6); }
        ~FirstDayScope() { CLxPlannerManagerCtrl::SetFirstDayOfWeek(saved); }
        int saved = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
    } firstDay;
    // Only an increase is checked, not a number of reloads, so a type switch may reload more than
    // once.
    const int reloads = planner.GetReloadCount();
    planner.SetType(PlannerViewType::Week);
    EXPECT_GT(planner.GetReloadCount(), reloads);
    EXPECT_EQ(Text(planner.GetDate()), "2024-01-10");
    // GetWeekStart counts days from 1 for Sunday while the control's setting is one lower, hence
    // the + 1. Here 6 becomes 7, Saturday, and the week of Wednesday 10 January starts on the 6th.
    // It ends on the 12th, so it holds next-day but not february.
    EXPECT_EQ(Text(planner.GetDateStart()),
              Text(GetWeekStart(Date(2024, 1, 10), CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1)));
    EXPECT_EQ(planner.GetView()->GetDayCount(), 7);
    EXPECT_EQ(Shown().count("next-day"), 1u);
    EXPECT_EQ(Shown().count("february"), 0u);

    planner.SetType(PlannerViewType::Month);
    // Five weeks counted from Saturday 30 December end on Friday 2 February, which is why the
    // appointment of 1 February is shown in January's view.
    EXPECT_EQ(planner.GetView()->GetDayCount(), 35);
    EXPECT_EQ(Shown().count("february"), 1u);
    // Five Mondays from 1 January, every one inside the five weeks shown.
    EXPECT_EQ(Shown().count("monday"), 5u);

    // The multi-resource view needs a storage of resources: the type stays.
    planner.SetType(PlannerViewType::Multi);
    EXPECT_EQ(planner.GetType(), PlannerViewType::Month);
    planner.SetType(PlannerViewType::WorkWeek);
    EXPECT_EQ(planner.GetView()->GetDayCount(), 5);
    // The work week begins on Monday the 8th although weeks are set to start on Saturday. Its five
    // days hold the second Monday occurrence, both appointments of the 10th and the one of the
    // 11th.
    EXPECT_EQ(Text(planner.GetDateStart()), "2024-01-08");
    EXPECT_EQ(Shown(), (std::multiset<std::string>{"day-a", "day-b", "monday", "next-day"}));
}

TEST_F(PlannerCtrlFixture, DateChangeReloadsAndOccurrencesAreFresh)
{
    planner.SetDate(Date(2024, 1, 15));
    EXPECT_EQ(Shown(), (std::multiset<std::string>{"monday"}));
    CLxAppointment* first = planner.GetQueryedAppointments()[0];
    // What the list holds for the third Monday is a clone made for that date, not the master
    // appointment that was added to the planner.
    EXPECT_TRUE(first->IsRecurrenceClone());
    // This is a Monday too, so the empty list comes from the limit of five occurrences and not
    // from the weekday.
    planner.SetDate(Date(2024, 2, 5));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PlannerCtrlFixture, StorageChangeEmptiesTheShownList)
{
    // The appointments added in SetUp are not carried over to the new storage. With resources to
    // show, the multi view that SetType refuses for the ordinary storage is now accepted.
    planner.SetStorageClass(RUNTIME_CLASS(CLxAppointmentMultiStorage));
    EXPECT_TRUE(planner.IsMultiStorage());
    EXPECT_TRUE(Shown().empty());
    planner.SetType(PlannerViewType::Multi);
    EXPECT_EQ(planner.GetType(), PlannerViewType::Multi);
}

TEST_F(PlannerCtrlFixture, MessagesReachTheCurrentView)
{
    planner.SetType(PlannerViewType::Week);
    // SendMessage returns only after the message is handled, so the records can be read right away
    // without running a message loop.
    planner.SendMessage(WM_TIMER, 77, 0);
    planner.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    ASSERT_EQ(Recorded().timers.size(), 1u);
    EXPECT_EQ(Recorded().timers[0], 77u);
    ASSERT_EQ(Recorded().moves.size(), 1u);
    EXPECT_EQ(Recorded().moves[0], CPoint(30, 40));
    // A click on the third day cell selects that day.
    const CRect third = View().GetDayRects()[2];
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(third.CenterPoint().x, third.CenterPoint().y));
    planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(third.CenterPoint().x, third.CenterPoint().y));
    EXPECT_EQ(Text(View().GetSelectionStart()), Text(PlannerAddDays(planner.GetDateStart(), 2)));
    // The keyboard moves the day view to the next date, which reloads.
    planner.SetType(PlannerViewType::Day);
    // Moves from the 10th to the 11th. The exact list afterwards shows that the old day's
    // appointments were dropped and not merely added to.
    planner.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Text(planner.GetDate()), "2024-01-11");
    EXPECT_EQ(Shown(), (std::multiset<std::string>{"next-day"}));
    planner.SetType(PlannerViewType::Week);
    // The week view's earlier record is still there, so going back to a type reuses its view. A
    // newly made view would have replaced the slot in recorded with an empty record.
    EXPECT_EQ(Recorded().moves.size(), 1u);
}

// Sends the clock change to each view type in turn and counts the OnTimer calls its recording view
// notes while the message is handled.
TEST_F(PlannerCtrlFixture, ClockChangeRunsTheCurrentTimeTimerOfDayTypeViews)
{
    struct Case {
        int type;
        size_t runs;
    };
    // The multi view is not in the table, because SetType would refuse it for this fixture's
    // storage and the type check below would stop the test.
    const Case cases[] = {{PlannerViewType::Day, 1},
                          {PlannerViewType::WorkWeek, 1},
                          {PlannerViewType::Week, 0},
                          {PlannerViewType::Month, 0},
                          {PlannerViewType::Schedule, 1}};
    for (const Case& c : cases) {
        planner.SetType(c.type);
        ASSERT_EQ(planner.GetType(), c.type);
        // Drops what was noted earlier, so only calls caused by the clock change are counted.
        Recorded().timers.clear();
        planner.SendMessage(WM_TIMECHANGE, 0, 0);
        EXPECT_EQ(Recorded().timers.size(), c.runs) << "view type " << c.type;
        // The count check above does not stop the test when it fails, so the empty case is ruled
        // out before the first entry is read.
        if (c.runs > 0 && !Recorded().timers.empty()) {
            EXPECT_EQ(Recorded().timers[0], 1974u) << "view type " << c.type;
        }
    }
}

TEST_F(PlannerCtrlFixture, DayCellsFillTheViewAndHoldTheirAppointments)
{
    planner.SetType(PlannerViewType::Month);
    const CRect view = planner.GetViewRect();
    const auto& cells = View().GetDayRects();
    ASSERT_EQ(cells.GetSize(), 35);
    // Each cell is followed by a one-pixel grid line to its right and below it: cells and lines fill the view.
    auto withLines = [&](INT_PTR i) {
        // Widens the cell by its right and lower line. Cutting the result to the view drops the
        // added pixel where a cell already ends at the view's edge.
        CRect r(cells[i].left, cells[i].top, cells[i].right + 1, cells[i].bottom + 1);
        r &= view;
        return r;
    };
    // Two checks together prove the tiling: no two widened cells overlap, and their areas add up
    // to the view's area. Overlaps could hide gaps in the sum, and the overlap check alone would
    // not notice a gap.
    long area = 0;
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        CRect inside;
        // The intersection equals the cell only if the cell lies wholly inside the view.
        // IntersectRect gives FALSE for an empty result, so an empty cell fails too.
        EXPECT_TRUE(inside.IntersectRect(cells[i], view) && inside == cells[i]) << i;
        for (INT_PTR j = i + 1; j < cells.GetSize(); ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(withLines(i), withLines(j))) << i << " " << j;
        }
        area += withLines(i).Width() * withLines(i).Height();
    }
    EXPECT_EQ(area, static_cast<long>(view.Width()) * view.Height());
    // Every pixel between the cells shows the grid line colour.
    TestSurface surface(840, 560, RGB(1, 2, 3));
    // Has the control draw into the surface's memory, so nothing that covers the window on screen
    // can change the pixels. The surface is as large as the planner's window, so view coordinates
    // serve directly as surface coordinates.
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    const COLORREF line = CLxVisualManager::GetInstance()->GetPlannerSeparatorColor(&View());
    long between = 0;
    long lined = 0;
    for (int y = view.top; y < view.bottom; ++y) {
        for (int x = view.left; x < view.right; ++x) {
            bool inCell = false;
            for (INT_PTR i = 0; i < cells.GetSize() && !inCell; ++i)
                inCell = cells[i].PtInRect(CPoint(x, y)) != FALSE;
            if (!inCell) {
                ++between;
                lined += surface.Color(x, y) == line ? 1 : 0;
            }
        }
    }
    // Without this, a layout with no gaps at all would pass the next check with 0 equal to 0.
    EXPECT_GT(between, 0);
    EXPECT_EQ(lined, between);
    XLxAppointmentArray& list = planner.GetQueryedAppointments();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CRect cell = View().GetRectFromDate(list[i]->GetStart());
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(list[i]->rectView, cell) && inside == list[i]->rectView);
        EXPECT_EQ(planner.HitTest(list[i]->rectView.CenterPoint()), HitAppointment);
    }
    // The right and bottom of a rectangle are not part of it, so this point is the first one
    // diagonally outside the view.
    EXPECT_EQ(planner.HitTest(CPoint(view.right, view.bottom)), HitNone);
}

TEST_F(PlannerCtrlFixture, PaintsThroughTheViewWithTheAppointmentColour)
{
    planner.SetType(PlannerViewType::Week);
    CLxAppointment* marked = nullptr;
    XLxAppointmentArray& list = planner.GetQueryedAppointments();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i]->GetDescription() == L"day-b")
            marked = list[i];
    }
    ASSERT_NE(marked, nullptr);
    // An empty rectangle would mean that the appointment was not laid out, and the pixel count
    // below would have no area to look at.
    ASSERT_FALSE(marked->rectView.IsRectEmpty());
    // The window is visible and may have been painted before, so the count is compared with its
    // value at this point instead of with zero.
    const int paints = Recorded().paints;
    TestSurface surface(840, 560, RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_GT(Recorded().paints, paints);
    // Leaves out the outermost pixels, where a border may be drawn, and asks for more than a third
    // of the rest, since text may cover part of the fill. A body of 30 by 12 pixels would need
    // more than 120 in the colour.
    CRect body = marked->rectView;
    body.DeflateRect(1, 1);
    EXPECT_GT(surface.CountColor(body, kMarked), body.Width() * body.Height() / 3);
    // No other appointment of the week carries that colour.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] != marked && !list[i]->rectView.IsRectEmpty()) {
            EXPECT_EQ(surface.CountColor(list[i]->rectView, kMarked), 0);
        }
    }
}

TEST_F(PlannerCtrlFixture, DestroyingTheWindowEmptiesTheStorage)
{
    ASSERT_FALSE(planner.GetStorage()->IsEmpty());
    // Only the window goes; the planner object and its storage object live on, so both can still
    // be asked and must report nothing left.
    planner.DestroyWindow();
    EXPECT_TRUE(planner.GetStorage()->IsEmpty());
    EXPECT_EQ(planner.GetQueryedAppointmentsCount(), 0);
}

// The corner between the two bars: the button face for a system-drawn bar, the bar's own colour, or, where the look
// draws scroll bars, a piece of its track (no thumb).
TEST_F(PlannerCtrlFixture, ScrollBarsAreSystemDrawnAndTheirCornerTakesTheVerticalBarsStyle)
{
    CScrollBar* bars[] = {planner.GetScrollBarCtrl(SB_VERT), planner.GetScrollBarCtrl(SB_HORZ),
                          planner.GetAllDayScrollBar(TRUE)};
    for (CScrollBar* bar : bars) {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(static_cast<CLxScrollBar*>(bar)->style, 0) << bar->GetDlgCtrlID();
    }
    // Must be set before AdjustLayout, which asks the view whether it can scroll when it decides
    // on the bars.
    Recorded().bothBars = TRUE;
    // IsWindowVisible is true only if the parents are visible as well, so the host has to be
    // shown. It is shown without being activated.
    host.ShowWindow(SW_SHOWNOACTIVATE);
    planner.AdjustLayout(TRUE);
    ASSERT_TRUE(bars[0]->IsWindowVisible() && bars[1]->IsWindowVisible());
    CRect client;
    planner.GetClientRect(client);
    const CRect view = planner.GetViewRect();
    // What remains of the client area to the right of and below the view: as wide as the vertical
    // bar and as high as the horizontal one.
    const CRect corner(view.right, view.bottom, client.right, client.bottom);
    ASSERT_FALSE(corner.IsRectEmpty());
    auto* vert = static_cast<CLxScrollBar*>(bars[0]);
    LOGBRUSH face = {};
    g_globalUiData.brBtnFace.GetLogBrush(&face);
    constexpr COLORREF kOwn = RGB(200, 30, 90);
    struct Case {
        int style;
        COLORREF expected;
    };
    // The look stays in place for all three cases, so styles 0 and 4 also show that they ignore
    // the look's own drawing.
    const ScopedLook lookScope(RUNTIME_CLASS(ScrollPartsLook));
    // The bar's own colour is set in each round but may show only with style 4; style 1 takes the
    // look's track colour. The check counts the whole corner, so a single pixel of thumb or border
    // would fail it.
    const Case cases[] = {{0, face.lbColor}, {4, kOwn}, {1, kTrackFill}};
    for (const Case& c : cases) {
        vert->style = c.style;
        vert->colors.face = kOwn;
        TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        EXPECT_EQ(surface.CountColor(corner, c.expected), corner.Width() * corner.Height()) << c.style;
    }
    vert->style = 0;
}

// Every view type needs a view of its own class, or of one derived from it; anything else fails the creation.
TEST_F(PlannerCtrlFixture, CreationNeedsAViewOfEachTypesClass)
{
    struct Case {
        const char* name;
        CLxPlannerView* (*make)();
        bool creates;
    };
    // The week view is a proper planner view but not a day view, so its row shows that the class
    // is checked and not just whether a view came back.
    const Case cases[] = {
        {"day view", [] { return static_cast<CLxPlannerView*>(new CLxPlannerViewDay); }, true},
        {"derived day view", [] { return static_cast<CLxPlannerView*>(new CDerivedDayView); }, true},
        {"week view", [] { return static_cast<CLxPlannerView*>(new CLxPlannerViewWeek); }, false},
        {"no view", [] { return static_cast<CLxPlannerView*>(nullptr); }, false},
    };
    for (const Case& c : cases) {
        CDayTypePlanner other(c.make);
        const BOOL created = other.Create(WS_CHILD, CRect(0, 0, 300, 200), &host, 101);
        EXPECT_EQ(created != FALSE, c.creates) << c.name;
        // A refused creation must leave no window behind, which also keeps the child id 101 free
        // for the next round.
        EXPECT_EQ(other.GetSafeHwnd() != nullptr, c.creates) << c.name;
        if (c.creates) {
            ASSERT_NE(other.GetView(PlannerViewType::Day), nullptr) << c.name;
            EXPECT_TRUE(other.GetView(PlannerViewType::Day)->IsKindOf(RUNTIME_CLASS(CLxPlannerViewDay))) << c.name;
            other.DestroyWindow();
        }
    }
}
