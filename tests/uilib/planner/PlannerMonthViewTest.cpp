// The month view: its cells, header and week bar for several first days of the week and both weekend forms, the
// shown weeks, hit codes, keys and the scroll bar by real input, the stacking of a fixed set of appointments with
// the more-appointments icon, and the painting's defining pixels and caption texts.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/ScopedLook.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewMonth.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace plannertest;

namespace {

// A month view that can say a drag of its control's own is under way.
class CClaimingMonthView : public CLxPlannerViewMonth {
public:
    BOOL IsDragDrop() const override { return claimsDrag || CLxPlannerViewMonth::IsDragDrop(); }
    BOOL claimsDrag = FALSE;
};

// A planner whose owner names each week "W<day of its first date>".
class CTestMonthPlanner : public CLxPlannerManagerCtrl {
public:
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Month ? new CClaimingMonthView : CLxPlannerManagerCtrl::CreateView(type);
    }
    BOOL OnViewCallback(WPARAM first, LPARAM second, LPARAM third) override
    {
        const auto* start = reinterpret_cast<const COleDateTime*>(first);
        auto* text = reinterpret_cast<CString*>(third);
        if (!start || !second || !text)
            return FALSE;
        text->Format(L"W%d", start->GetDay());
        return TRUE;
    }
};

// Clock icons of a fixed size that note each time drawn.
class CNotingClockIcons : public CLxPlannerClockIcons {
    DECLARE_DYNCREATE(CNotingClockIcons)
public:
    void DrawTime(CDC*, const CPoint&, const COleDateTime& time) override { drawn.push_back(Text(time)); }
    CSize GetIconSize() override { return CSize(10, 10); }
    BOOL Initialize() override { return TRUE; }
    std::vector<std::string> drawn;
};

class PlannerMonthViewFixture : public PlannerFixture<CWnd, CTestMonthPlanner> {
protected:
    void SetUp() override
    {
        savedFirstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
        savedLocale = CLxLocaleScope::SetUserLocale(MAKELCID(0x0409, SORT_DEFAULT));
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(1);
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 860), TRUE));
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 720, 640)));
        planner.SetDate(Date(2024, 3, 13), FALSE);
        planner.SetType(PlannerViewType::Month, FALSE);
        ASSERT_TRUE(planner.GetView()->IsKindOf(RUNTIME_CLASS(CLxPlannerViewMonth)));
    }
    void TearDown() override
    {
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(savedFirstDay);
        CLxLocaleScope::SetUserLocale(savedLocale);
        PlannerFixture::TearDown();
    }
    CLxPlannerViewMonth& View() { return *static_cast<CLxPlannerViewMonth*>(planner.GetView()); }
    void SetFlags(DWORD flags)
    {
        planner.useDefaultDrawFlags = FALSE;
        planner.drawFlags = flags;
        planner.AdjustLayout(FALSE);
    }
    // Shows the five weeks from Monday 26 February 2024 with day selected.
    void ShowMarch(const COleDateTime& day)
    {
        View().SetDateInterval(Date(2024, 2, 26), Date(2024, 3, 31, 23, 59));
        planner.SetDate(day, FALSE);
        View().SetSelection(day, day, FALSE);
        ASSERT_EQ(Text(View().GetDateStart()), "2024-02-26");
    }
    CLxAppointment* Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text, BOOL allDay = FALSE)
    {
        CLxAppointment* appointment = NewAppointment(start, finish, text);
        appointment->SetAllDay(allDay);
        planner.AddAppointment(appointment, TRUE, TRUE);
        return FindShown(planner.GetQueryedAppointments(), text);
    }
    std::string Selection() { return Text(View().GetSelectionStart()) + " - " + Text(View().GetSelectionEnd()); }
    void FocusPlanner()
    {
        owner.SetForegroundWindow();
        planner.SetFocus();
        PumpAppMessages(30);
    }
    std::unique_ptr<TestSurface> Paint()
    {
        CRect client;
        planner.GetClientRect(client);
        auto surface = std::make_unique<TestSurface>(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface->Dc().GetSafeHdc()), PRF_CLIENT);
        return surface;
    }

    int savedFirstDay = 0;
    LCID savedLocale = 0;
};

} // namespace

IMPLEMENT_DYNCREATE(CNotingClockIcons, CLxPlannerClockIcons)

TEST_F(PlannerMonthViewFixture, ActivationShowsFiveWeeksFromTheWeekOfTheFirst)
{
    EXPECT_EQ(View().GetAccName(), CString(L"Month View"));
    EXPECT_EQ(Text(View().GetDateStart()), "2024-02-26");
    EXPECT_EQ(Text(View().GetDateEnd()), "2024-03-31 23:59");
    EXPECT_EQ(View().GetDayCount(), 35);
    EXPECT_TRUE(View().IsCompressWeekend());
    EXPECT_TRUE(View().IsDrawTimeFinish());
    EXPECT_FALSE(View().IsDrawTimeAsIcons());
    EXPECT_EQ(View().GetMonthHeaderOption(), 0);
    CStringArray formats;
    formats.Add(L"old");
    View().GetCaptionFormatStrings(formats);
    ASSERT_EQ(formats.GetSize(), 2);
    EXPECT_EQ(formats[0], CString(L"dddd"));
    EXPECT_EQ(formats[1], CString(L"ddd"));
    EXPECT_EQ(View().GetHeaderHeight(), View().GetCaptionHeight());
    EXPECT_EQ(View().GetWeekBarWidth(), 0);
}

TEST_F(PlannerMonthViewFixture, CellsFillTheGridForEachFirstDayAndWeekendForm)
{
    SizeView(planner, 601, 501);
    const CPoint o = planner.GetViewRect().TopLeft();
    // 601 / 7 rounds to 86 and 601 / 6 to 100; 501 / 5 rows to 100: cells one pixel less, the last column and
    // row taking the rest.
    const int lefts7[7] = {0, 86, 172, 258, 344, 430, 516};
    const int lefts6[6] = {0, 100, 200, 300, 400, 500};
    struct XCase {
        int firstDay; // the control's: 0 Sunday ... 6 Saturday
        BOOL compress;
        const char* first;
        // The column of each day of a row in date order; U and L the upper and lower half of the weekend column.
        std::vector<std::string> places;
    };
    const XCase cases[] = {
        {1, TRUE, "2024-02-26", {"0", "1", "2", "3", "4", "5U", "5L"}},
        {0, TRUE, "2024-02-26", {"0", "1", "2", "3", "4", "5U", "5L"}}, // a shared weekend starts on Monday
        {0, FALSE, "2024-02-25", {"0", "1", "2", "3", "4", "5", "6"}},
        {1, FALSE, "2024-02-26", {"0", "1", "2", "3", "4", "5", "6"}},
        {6, TRUE, "2024-02-24", {"0U", "0L", "1", "2", "3", "4", "5"}},
        {3, TRUE, "2024-02-28", {"0", "1", "2", "3U", "3L", "4", "5"}},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstDay << " compress " << c.compress);
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(c.firstDay);
        View().SetCompressWeekend(c.compress);
        View().SetDateInterval(Date(2024, 3, 1), Date(2024, 4, 3));
        planner.AdjustLayout(FALSE);
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        const CArray<CRect, const CRect&>& days = View().GetDayRects();
        ASSERT_EQ(days.GetSize(), 35);
        const int columns = c.compress ? 6 : 7;
        for (int i = 0; i < 35; ++i) {
            const std::string& place = c.places[i % 7];
            const int column = place[0] - '0';
            const int top = (i / 7) * 100;
            CRect expected((c.compress ? lefts6 : lefts7)[column], top, 0, i / 7 == 4 ? 501 : top + 99);
            expected.right = column == columns - 1 ? 601 : expected.left + (c.compress ? 99 : 85);
            if (place.size() > 1) {
                const int half = top + 99 / 2;
                if (place[1] == 'U')
                    expected.bottom = half;
                else
                    expected.top = half + 1;
            }
            expected.OffsetRect(o);
            EXPECT_EQ(days[i], expected) << "day " << i << " " << place;
        }
    }
}

TEST_F(PlannerMonthViewFixture, WeekBarCaptionsAndHitCodes)
{
    struct XCase {
        DWORD flags;
        int firstDay;
        int barWidth;  // 0: the caption height + 3, 1: the strip height
        BOOL fromTop;  // captions from the row's top, else below its strip
        int reference; // the day of the row whose rectangle gives the caption's height
    };
    const int h = View().GetCaptionHeight();
    const XCase cases[] = {
        {0x200, 1, 0, FALSE, 0},
        {0x200 | 0x10000000 | 0x20000000, 1, 1, TRUE, 0},
        {0x200 | 0x200000, 6, 0, FALSE, 2}, // a row that starts with the shared weekend
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(c.firstDay);
        View().SetDateInterval(Date(2024, 3, 1), Date(2024, 4, 3));
        SetFlags(c.flags);
        const int strip = View().GetCaptionHeightEx();
        const int bar = c.barWidth == 1 ? strip : h + g_globalUtils.ScaleByDPI(3);
        EXPECT_EQ(View().GetWeekBarWidth(), bar);
        const CRect view = planner.GetViewRect();
        EXPECT_EQ(view.left, bar);
        EXPECT_EQ(view.top, View().GetHeaderHeight());
        const CArray<CRect, const CRect&>& weeks = View().GetWeekCaptionRects();
        ASSERT_EQ(weeks.GetSize(), 5);
        for (int w = 0; w < 5; ++w) {
            const CRect& day = View().GetDayRects()[w * 7 + c.reference];
            const int width = c.barWidth == 1 ? strip : h;
            CRect expected(view.left - width, day.top + (c.fromTop ? 0 : strip) - 1, view.left, day.bottom + 1);
            EXPECT_EQ(weeks[w], expected) << w;
        }
        // Hit codes: the header over the grid; the bar (which runs the client's height) and its captions; day
        // captions.
        const CRect& first = View().GetDayRects()[c.reference + 7];
        const CRect& caption = weeks[1];
        struct XHit {
            CPoint point;
            int hit;
            int week;
        };
        const XHit hits[] = {
            {CPoint(view.left + 5, 2), HitHeader, -1},
            {CPoint(2, 2), HitWeekBar, -1},
            {CPoint(caption.CenterPoint()), HitWeekCaption, 1},
            {CPoint(0, caption.top - 1), c.fromTop ? HitWeekCaption : HitWeekBar, c.fromTop ? 0 : -1},
            {CPoint(first.left + 10, first.top + 2), HitDayCaption, -1},
            {CPoint(first.left + 10, first.top + strip + 2), HitClient, -1},
        };
        for (const XHit& hit : hits) {
            EXPECT_EQ(View().HitTestArea(hit.point), hit.hit) << hit.point.x << "," << hit.point.y;
            EXPECT_EQ(View().GetWeekFromPoint(hit.point), hit.week) << hit.point.x << "," << hit.point.y;
        }
        // Drops: none on the header, a move or (with Ctrl) a copy on the week bar and the cells.
        EXPECT_EQ(View().GetDropEffect(0, CPoint(view.left + 5, 2)), static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(View().GetDropEffect(0, caption.CenterPoint()), static_cast<DWORD>(DROPEFFECT_MOVE));
        EXPECT_EQ(View().GetDropEffect(MK_CONTROL, first.CenterPoint()), static_cast<DWORD>(DROPEFFECT_COPY));
    }
    // Without the bar there are no week captions.
    SetFlags(0);
    EXPECT_EQ(View().GetWeekBarWidth(), 0);
    EXPECT_EQ(View().GetWeekCaptionRects().GetSize(), 0);
    EXPECT_EQ(View().GetWeekFromPoint(CPoint(1, 100)), -1);
}

TEST_F(PlannerMonthViewFixture, ShownWeeksFollowDatesAndIntervals)
{
    struct XCase {
        COleDateTime start;
        COleDateTime finish;
        int days;
        const char* first;
    };
    const XCase intervals[] = {
        {Date(2024, 3, 4), Date(2024, 3, 10, 23, 59), 14, "2024-03-04"}, // one week shows two
        {Date(2024, 3, 4), Date(2024, 4, 23), 42, "2024-03-04"},         // 50 days show six weeks
        {Date(2024, 3, 6), Date(2024, 3, 26), 21, "2024-03-04"},
        {Date(2024, 3, 1), Date(2024, 4, 20), 42, "2024-02-26"},
    };
    for (const XCase& c : intervals) {
        View().SetDateInterval(c.start, c.finish);
        EXPECT_EQ(View().GetDayCount(), c.days) << c.first;
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
    }
    // A date inside keeps the weeks; outside, the grid moves to the week that holds it.
    ShowMarch(Date(2024, 3, 13));
    View().SetDate(Date(2024, 3, 30));
    EXPECT_EQ(Text(View().GetDateStart()), "2024-02-26");
    View().SetDate(Date(2024, 4, 10));
    EXPECT_EQ(Text(View().GetDateStart()), "2024-04-08");
    EXPECT_EQ(Text(View().GetDate()), "2024-04-10");
    // Going to another view type and back shows five weeks again.
    View().SetDateInterval(Date(2024, 3, 4), Date(2024, 4, 23));
    planner.SetType(PlannerViewType::Week, FALSE);
    planner.SetType(PlannerViewType::Month, FALSE);
    EXPECT_EQ(View().GetDayCount(), 35);
    EXPECT_EQ(Text(View().GetDateStart()), "2024-04-01"); // the week holding 1 April
}

TEST_F(PlannerMonthViewFixture, KeysMoveTheSelectionAndScrollByWeeks)
{
    struct XCase {
        COleDateTime from;
        WORD key;
        WORD modifier;
        const char* selection;
        const char* date;
        const char* first;
    };
    const XCase cases[] = {
        {Date(2024, 3, 13), VK_RIGHT, 0, "2024-03-14 - 2024-03-14 23:59", "2024-03-14", "2024-02-26"},
        {Date(2024, 3, 13), VK_LEFT, 0, "2024-03-12 - 2024-03-12 23:59", "2024-03-12", "2024-02-26"},
        {Date(2024, 3, 13), VK_DOWN, 0, "2024-03-20 - 2024-03-20 23:59", "2024-03-20", "2024-02-26"},
        {Date(2024, 3, 13), VK_UP, 0, "2024-03-06 - 2024-03-06 23:59", "2024-03-06", "2024-02-26"},
        {Date(2024, 2, 27), VK_UP, 0, "2024-02-20 - 2024-02-20 23:59", "2024-02-20", "2024-02-19"},
        {Date(2024, 2, 26), VK_LEFT, 0, "2024-02-25 - 2024-02-25 23:59", "2024-02-25", "2024-02-19"},
        {Date(2024, 3, 28), VK_DOWN, 0, "2024-04-04 - 2024-04-04 23:59", "2024-04-04", "2024-03-04"},
        {Date(2024, 3, 31), VK_RIGHT, 0, "2024-04-01 - 2024-04-01 23:59", "2024-04-01", "2024-03-04"},
        // Past the last week Shift does not stretch: the grid scrolls and the day is selected alone.
        {Date(2024, 3, 28), VK_DOWN, VK_SHIFT, "2024-04-04 - 2024-04-04 23:59", "2024-04-04", "2024-03-04"},
        {Date(2024, 3, 13), VK_RIGHT, VK_SHIFT, "2024-03-13 - 2024-03-14 23:59", "2024-03-13", "2024-02-26"},
        {Date(2024, 3, 13), VK_LEFT, VK_SHIFT, "2024-03-13 23:59 - 2024-03-12", "2024-03-12", "2024-02-26"},
        {Date(2024, 3, 13), VK_HOME, 0, "2024-03-11 - 2024-03-11 23:59", "2024-03-11", "2024-02-26"},
        {Date(2024, 3, 13), VK_END, 0, "2024-03-17 - 2024-03-17 23:59", "2024-03-17", "2024-02-26"},
        {Date(2024, 3, 13), VK_HOME, VK_SHIFT, "2024-03-11 - 2024-03-13 23:59", "2024-03-11", "2024-02-26"},
        {Date(2024, 3, 13), VK_END, VK_SHIFT, "2024-03-13 - 2024-03-17 23:59", "2024-03-13", "2024-02-26"},
        {Date(2024, 3, 13), VK_NEXT, 0, "2024-04-17 - 2024-04-17 23:59", "2024-04-17", "2024-04-01"},
        {Date(2024, 3, 13), VK_PRIOR, 0, "2024-02-07 - 2024-02-07 23:59", "2024-02-07", "2024-01-22"},
    };
    FocusPlanner();
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Text(c.from) << " key " << c.key << " modifier " << c.modifier);
        ShowMarch(c.from);
        ASSERT_EQ(::GetFocus(), planner.GetSafeHwnd());
        TypeKey(c.key, c.modifier);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(Text(PlannerDateOnly(View().GetDate())), c.date);
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        EXPECT_EQ(View().GetDayCount(), 35);
    }
}

TEST_F(PlannerMonthViewFixture, KeysMoveTheSelectionWhileTheMouseSelectsDays)
{
    ShowMarch(Date(2024, 3, 13));
    // A press low in the cell of 13 March, away from its caption, captures the mouse to select days.
    const CRect cell = View().GetDayRects()[16];
    const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.bottom - 3);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    ASSERT_TRUE(planner.IsCaptured());
    planner.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Selection(), "2024-03-14 - 2024-03-14 23:59");
    planner.SendMessage(WM_LBUTTONUP, 0, at);

    // A press on a bar's right end resizes it: a key cancels that.
    CLxAppointment* bar = Add(Date(2024, 3, 13), Date(2024, 3, 13), L"Trip", TRUE);
    ASSERT_NE(bar, nullptr);
    const CRect placed = bar->GetDrawRect(Date(2024, 3, 13));
    const LPARAM edge = MAKELPARAM(placed.right - 1, placed.CenterPoint().y);
    ASSERT_EQ(View().HitTest(CPoint(placed.right - 1, placed.CenterPoint().y)), HitAppointmentRight);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, edge);
    ASSERT_TRUE(planner.IsCaptured());
    const std::string pressed = Selection();
    planner.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_FALSE(planner.IsCaptured());
    EXPECT_EQ(Selection(), pressed);
}

TEST_F(PlannerMonthViewFixture, ScrollBarClicksMoveTheWeeks)
{
    EXPECT_EQ(View().GetVertScroll().position, 125);
    EXPECT_EQ(View().GetVertScroll().maximum, 250);
    EXPECT_EQ(View().GetVertScroll().page, 5);
    ShowMarch(Date(2024, 3, 13));
    CScrollBar* bar = planner.GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    CRect barRect;
    bar->GetWindowRect(barRect);
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    const CPoint grid = Screen(planner.GetViewRect().CenterPoint());
    struct XCase {
        const char* name;
        CPoint point;
        int wheel; // the wheel's turn over the point (down below 0, WHEEL_DELTA a notch), or 0 for a click there
        const char* first;
        int position;
    };
    const XCase cases[] = {
        {"down arrow", CPoint(barRect.CenterPoint().x, barRect.bottom - arrow / 2), 0, "2024-03-04", 126},
        {"up arrow", CPoint(barRect.CenterPoint().x, barRect.top + arrow / 2), 0, "2024-02-26", 125},
        {"up arrow", CPoint(barRect.CenterPoint().x, barRect.top + arrow / 2), 0, "2024-02-19", 124},
        {"page below the thumb", CPoint(barRect.CenterPoint().x, barRect.bottom - arrow - 3), 0, "2024-03-25", 129},
        {"wheel down two notches", grid, -2 * WHEEL_DELTA, "2024-04-08", 131},
        {"wheel up one notch", grid, WHEEL_DELTA, "2024-04-01", 130},
        // Thirds of a notch, as a touchpad sends them: the third scrolls a week.
        {"a third of a notch down", grid, -WHEEL_DELTA / 3, "2024-04-01", 130},
        {"another third", grid, -WHEEL_DELTA / 3, "2024-04-01", 130},
        {"the third that makes a notch", grid, -WHEEL_DELTA / 3, "2024-04-08", 131},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.wheel == 0) {
            ClickScreenPoint(c.point);
        } else {
            FocusPlanner();
            ::SetCursorPos(c.point.x, c.point.y);
            PumpAppMessages(30);
            INPUT wheel = ScreenMouseInput(MOUSEEVENTF_WHEEL);
            wheel.mi.mouseData = static_cast<DWORD>(c.wheel);
            ::SendInput(1, &wheel, sizeof(INPUT));
            EXPECT_TRUE(PumpUntilInputHandled());
            PumpAppMessages(60);
        }
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        EXPECT_EQ(View().GetVertScroll().position, c.position);
        // The date and the selection moved with the weeks.
        EXPECT_EQ(PlannerWholeDays(PlannerDateOnly(View().GetDate()) - View().GetDateStart()), 16);
        EXPECT_EQ(Text(PlannerDateOnly(View().GetSelectionStart())), Text(PlannerDateOnly(View().GetDate())));
    }
}

TEST_F(PlannerMonthViewFixture, BarsKeepTheirLineAlongARowAndShortOnesFillTheGaps)
{
    SizeView(planner, 700, 600);
    ShowMarch(Date(2024, 3, 13));
    Add(Date(2024, 3, 5), Date(2024, 3, 7), L"trip", TRUE);
    Add(Date(2024, 3, 6, 9), Date(2024, 3, 8, 17), L"conference");
    Add(Date(2024, 3, 6, 10), Date(2024, 3, 6, 11), L"wednesday");
    Add(Date(2024, 3, 8, 9), Date(2024, 3, 8, 10), L"friday");
    Add(Date(2024, 3, 12, 22), Date(2024, 3, 13, 2), L"night");
    Add(Date(2024, 3, 15, 10), Date(2024, 3, 17, 12), L"weekend");
    Add(Date(2024, 3, 19), Date(2024, 3, 20), L"later", TRUE);
    Add(Date(2024, 3, 19), Date(2024, 3, 21), L"longer", TRUE);
    Add(Date(2024, 3, 23), Date(2024, 3, 26), L"over the week's end", TRUE);
    struct XCase {
        LPCWSTR text;
        int day;    // of March
        int line;   // in the day's cell
        int piece;  // the appointment's piece that holds the day, 0 first
        int pieces; // pieces of the appointment
    };
    const XCase cases[] = {
        {L"trip", 5, 0, 0, 1},
        {L"trip", 6, 0, 0, 1},
        {L"trip", 7, 0, 0, 1},
        {L"conference", 6, 1, 0, 1},
        {L"conference", 7, 1, 0, 1},
        {L"conference", 8, 1, 0, 1},
        {L"wednesday", 6, 2, 0, 0},
        {L"friday", 8, 0, 0, 0}, // fills the line the bar left free
        {L"night", 12, 0, 0, 2},
        {L"night", 13, 0, 1, 2}, // never joins across midnight
        {L"weekend", 15, 0, 0, 2},
        {L"weekend", 16, 0, 0, 2},
        {L"weekend", 17, 0, 1, 2},
        {L"longer", 19, 0, 0, 1},
        {L"longer", 21, 0, 0, 1},
        {L"later", 19, 1, 0, 1},
        {L"later", 20, 1, 0, 1},
        {L"over the week's end", 23, 0, 0, 3},
        {L"over the week's end", 24, 0, 1, 3},
        {L"over the week's end", 25, 0, 2, 3},
        {L"over the week's end", 26, 0, 2, 3},
    };
    const int h = View().GetCaptionHeight();
    const int step = g_globalUtils.ScaleByDPI(3) + h - 1;
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << CW2A(c.text) << " on " << c.day);
        CLxAppointment* a = FindShown(planner.GetQueryedAppointments(), c.text);
        ASSERT_NE(a, nullptr);
        const COleDateTime date = Date(2024, 3, c.day);
        const CRect day = View().GetRectFromDate(date);
        const int top = day.top + View().GetCaptionHeightEx() + 1 + c.line * step;
        const CRect placed = a->GetDrawRect(date);
        EXPECT_EQ(placed.top, top);
        EXPECT_EQ(placed.bottom, top + h);
        EXPECT_TRUE(a->IsVisibleDraw(date));
        const CLxAppointmentDSExMap& pieces = a->GetViewPieces();
        ASSERT_EQ(pieces.GetCount(), c.pieces);
        if (c.pieces == 0) {
            EXPECT_EQ(placed, CRect(day.left + 1, top, day.right - 1, top + h));
            continue;
        }
        // The piece runs from its first day's cell to its last one's.
        EXPECT_EQ(pieces.Find(date), pieces.GetAt(c.piece).piece);
        EXPECT_LE(placed.left, day.left + 1);
        EXPECT_GE(placed.right, day.right - 1);
    }
    // A bar over several days is one piece as wide as its cells.
    const CLxAppointment* trip = FindShown(planner.GetQueryedAppointments(), L"trip");
    EXPECT_EQ(trip->GetDrawRect(Date(2024, 3, 5)).left, View().GetRectFromDate(Date(2024, 3, 5)).left + 1);
    EXPECT_EQ(trip->GetDrawRect(Date(2024, 3, 5)).right, View().GetRectFromDate(Date(2024, 3, 7)).right - 1);
}

TEST_F(PlannerMonthViewFixture, AppointmentsThatDoNotFitHideBehindADownIcon)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 700, 500);
    ShowMarch(Date(2024, 3, 13));
    const int h = View().GetCaptionHeight();
    const int step = g_globalUtils.ScaleByDPI(3) + h - 1;
    const CRect wednesday = View().GetRectFromDate(Date(2024, 3, 20));
    const int room = wednesday.bottom - (wednesday.top + View().GetCaptionHeightEx() + 1);
    const int fitting = (room - h - 1) / step + 1; // lines whose bottom stays above the cell's bottom
    ASSERT_GE(fitting, 2);
    std::vector<std::wstring> texts;
    for (int i = 0; i < fitting + 2; ++i) {
        texts.push_back(L"line " + std::to_wstring(i));
        Add(Date(2024, 3, 20, 8 + i), Date(2024, 3, 20, 8 + i, 30), texts.back().c_str());
    }
    for (int i = 0; i < fitting + 2; ++i) {
        const CLxAppointment* a = FindShown(planner.GetQueryedAppointments(), texts[i].c_str());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->IsVisibleDraw(Date(2024, 3, 20)) != FALSE, i < fitting) << i;
    }
    const CArray<CRect, const CRect&>& icons = View().GetDownIcons();
    ASSERT_EQ(icons.GetSize(), 1);
    EXPECT_EQ(icons[0], CRect(wednesday.right - 10, wednesday.bottom - 8, wednesday.right, wednesday.bottom));
    EXPECT_EQ(View().HitTestArea(icons[0].CenterPoint()), HitDownIcon);
    // With nothing shown no icon stays.
    planner.RemoveAllAppointments(TRUE);
    EXPECT_EQ(View().GetDownIcons().GetSize(), 0);
}

TEST_F(PlannerMonthViewFixture, PaintsTheDownIconOverHiddenAppointmentsAndTipsForCutTexts)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 700, 500);
    ShowMarch(Date(2024, 3, 13));
    for (int i = 0; i < 12; ++i)
        Add(Date(2024, 3, 20, 8 + i), Date(2024, 3, 20, 8 + i, 30), L"x");
    CLxAppointment* cut = Add(Date(2024, 3, 6, 9), Date(2024, 3, 6, 10),
                              L"A description far too long for one narrow day cell of the month");
    ASSERT_NE(cut, nullptr);
    const CArray<CRect, const CRect&>& icons = View().GetDownIcons();
    ASSERT_EQ(icons.GetSize(), 1);
    // What the view paints is the paint without the more-appointments icons with the down icon over it.
    int changed = 0;
    int left = 0;
    CompareMoreIconsPaint(planner, icons, changed, left);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(left, 0);

    // The paint after a layout rebuilds the tool areas: the cut text gets one.
    EXPECT_TRUE(cut->IsToolTipNeeded(Date(2024, 3, 6)));
    EXPECT_GE(planner.GetToolTipCount(), 1);
}

TEST_F(PlannerMonthViewFixture, PaintsGridLinesAlternatingMonthsSelectionAndHeaderSeparators)
{
    SizeView(planner, 700, 500);
    ShowMarch(Date(2024, 3, 13));
    const std::unique_ptr<TestSurface> painted = Paint();
    const TestSurface& surface = *painted;
    const CRect view = planner.GetViewRect();
    const CArray<CRect, const CRect&>& days = View().GetDayRects();
    const COLORREF line = CLxVisualManager::GetInstance()->GetPlannerSeparatorColor(&View());
    // Column lines the grid's height one pixel left of each column but the first.
    for (int k = 1; k <= 5; ++k) {
        const int x = days[k].left - 1;
        EXPECT_EQ(surface.CountColor(CRect(x, view.top, x + 1, view.bottom), line), view.Height()) << k;
    }
    EXPECT_EQ(surface.CountColor(CRect(view.left, view.top, view.left + 1, days[0].bottom), line), 0);
    // Row lines the grid's width under each row but the last, and the line between Saturday and Sunday.
    for (int w = 0; w < 4; ++w) {
        const int y = days[w * 7 + 6].bottom;
        EXPECT_EQ(surface.CountColor(CRect(view.left, y, view.right, y + 1), line), view.Width()) << w;
        const CRect& saturday = days[w * 7 + 5];
        EXPECT_EQ(surface.CountColor(CRect(saturday.left, saturday.bottom, saturday.right, saturday.bottom + 1), line),
                  saturday.Width())
            << w;
    }
    // Months alternate: February's cells in the button face, March's in the window colour.
    auto body = [&](int index) {
        const CRect& cell = days[index];
        return CRect(cell.left + 2, cell.top + View().GetCaptionHeightEx() + 3, cell.right - 2, cell.bottom - 2);
    };
    const CRect february = body(1);
    const CRect march = body(9);
    EXPECT_EQ(surface.CountColor(february, g_globalUiData.btnFaceColor), february.Width() * february.Height());
    EXPECT_EQ(surface.CountColor(march, g_globalUiData.windowColor), march.Width() * march.Height());
    // The selected day's caption strip is filled with the highlight; an ordinary day's strip draws nothing.
    auto strip = [&](int index) {
        const CRect& cell = days[index];
        return CRect(cell.left + 1, cell.top + 1, cell.right - 1, cell.top + View().GetCaptionHeightEx() - 1);
    };
    const CRect selected = strip(16); // 13 March
    EXPECT_GT(surface.CountColor(selected, g_globalUiData.highlightColor), selected.Width() * selected.Height() / 2);
    EXPECT_EQ(surface.CountColor(strip(17), g_globalUiData.highlightColor), 0);
    // Header separators fall on the grid's column lines and stop before the last column.
    const int y = View().GetHeaderHeight() / 2;
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(surface.Color(days[k].left - 1, y), g_globalUiData.btnShadowColor) << k;
    EXPECT_EQ(surface.CountColor(CRect(days[5].left + 1, y, view.right - 2, y + 1), g_globalUiData.btnShadowColor), 0);
}

TEST_F(PlannerMonthViewFixture, TodaysStripIsOnePixelShorter)
{
    // Today and a neighbour in its row, both selected: today's caption line sits one pixel higher.
    CLxPlannerManagerCtrl::SetFirstDayOfWeek(1);
    View().SetCompressWeekend(FALSE);
    const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
    View().SetDate(today);
    const BOOL sunday = today.GetDayOfWeek() == 1;
    const COleDateTime next = PlannerAddDays(today, sunday ? -1 : 1);
    View().SetSelection(today, next, FALSE);
    const std::unique_ptr<TestSurface> painted = Paint();
    const TestSurface& surface = *painted;
    const int h = View().GetCaptionHeightEx();
    const CRect todayCell = View().GetRectFromDate(today);
    const CRect nextCell = View().GetRectFromDate(next);
    ASSERT_EQ(todayCell.top, nextCell.top);
    const int x = todayCell.left + 3;
    const int xNext = nextCell.left + 3;
    // The base look draws the line along the bottom of the strip shrunk by one pixel.
    EXPECT_EQ(surface.Color(x, todayCell.top + h - 1), g_globalUiData.barShadowColor);
    EXPECT_NE(surface.Color(x, todayCell.top + h), g_globalUiData.barShadowColor);
    EXPECT_EQ(surface.Color(xNext, nextCell.top + h), g_globalUiData.btnShadowColor);
    // Selected and today: the caption text is highlighted at the right; a selected other day is filled with the
    // highlight but its text is not.
    EXPECT_GT(
        surface.CountColor(CRect(todayCell.right - 12, todayCell.top + 1, todayCell.right - 2, todayCell.top + h - 2),
                           g_globalUiData.highlightColor),
        0);
}

TEST_F(PlannerMonthViewFixture, WeekBarCaptionsAreFramedAndWrittenUpward)
{
    SetFlags(0x200);
    SizeView(planner, 600, 700);
    ShowMarch(Date(2024, 3, 13));
    const std::unique_ptr<TestSurface> painted = Paint();
    const TestSurface& surface = *painted;
    const COLORREF line = CLxVisualManager::GetInstance()->GetPlannerSeparatorColor(&View());
    const CArray<CRect, const CRect&>& weeks = View().GetWeekCaptionRects();
    ASSERT_EQ(weeks.GetSize(), 5);
    // The bar's background beside a caption.
    EXPECT_EQ(surface.Color(0, View().GetHeaderHeight() / 2), g_globalUiData.btnFaceColor);
    for (INT_PTR w = 0; w < weeks.GetSize(); ++w) {
        // The last caption reaches one pixel past the client's bottom.
        CRect r = weeks[w];
        r.bottom = std::min(r.bottom, static_cast<LONG>(surface.Height()));
        EXPECT_EQ(surface.CountColor(CRect(r.left, r.top, r.right, r.top + 1), line), r.Width()) << w;
        EXPECT_EQ(surface.CountColor(CRect(r.left, r.top, r.left + 1, r.bottom), line), r.Height()) << w;
        // The text's pixels reach higher than wide: it reads upward.
        CRect inner = weeks[w];
        inner.DeflateRect(1, 1);
        CRect ink;
        for (int y = inner.top; y < inner.bottom; ++y) {
            for (int x = inner.left; x < inner.right; ++x) {
                if (surface.Color(x, y) == g_globalUiData.btnTextColor)
                    ink.UnionRect(ink, CRect(x, y, x + 1, y + 1));
            }
        }
        EXPECT_GT(ink.Height(), 2 * ink.Width()) << w;
        EXPECT_GT(ink.Width(), 3) << w;
    }
}

// The Office 2007 look shades a caption by its last flag: the week bar asks for the gradient that runs from left
// to right, so each column of a caption is one colour and its two halves differ from side to side.
TEST_F(PlannerMonthViewFixture, WeekBarCaptionsRunTheirGradientAcrossInTheOffice2007Look)
{
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    const ScopedLook lookScope;
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->CanDraw());
    SetFlags(0x200);
    SizeView(planner, 600, 700);
    ShowMarch(Date(2024, 3, 13));
    const std::unique_ptr<TestSurface> painted = Paint();
    const TestSurface& surface = *painted;
    // The four shades of the view's base colour.
    const auto shade = [](COLORREF color, double saturation, double value) {
        double h = 0, s = 0, v = 0;
        CLxDrawManager::RGBtoHSV(color, &h, &s, &v);
        return CLxDrawManager::HSVtoRGB(h, (std::min)(s * saturation, 1.0), (std::min)(v * value, 1.0));
    };
    const COLORREF base = look->GetPlannerBaseColor(&View());
    const COLORREF a = shade(base, 0.4, 1.09), b = shade(base, 0.2, 1.12);
    const COLORREF c = shade(base, 0.37, 1.1), d = shade(base, 0.48, 1.08);
    ASSERT_NE(b, d);
    const auto nearShade = [](COLORREF x, COLORREF y) {
        return std::abs(GetRValue(x) - GetRValue(y)) <= 3 && std::abs(GetGValue(x) - GetGValue(y)) <= 3 &&
               std::abs(GetBValue(x) - GetBValue(y)) <= 3;
    };
    const CArray<CRect, const CRect&>& weeks = View().GetWeekCaptionRects();
    ASSERT_EQ(weeks.GetSize(), 5);
    for (INT_PTR w = 0; w < weeks.GetSize() - 1; ++w) {
        CRect inner = weeks[w];
        inner.DeflateRect(1, 1);
        ASSERT_GT(inner.Height(), 40) << w;
        const int left = inner.left, right = inner.right - 1;
        const int top = inner.top + 2, bottom = inner.bottom - 3;
        // Each column is one colour from top to bottom.
        EXPECT_EQ(surface.Color(left, top), surface.Color(left, bottom)) << w;
        EXPECT_EQ(surface.Color(right, top), surface.Color(right, bottom)) << w;
        // The left half runs between b and a, the right half between d and c.
        EXPECT_TRUE(nearShade(surface.Color(left, top), b) || nearShade(surface.Color(left, top), a)) << w;
        EXPECT_TRUE(nearShade(surface.Color(right, top), c) || nearShade(surface.Color(right, top), d)) << w;
        EXPECT_NE(surface.Color(left, top), surface.Color(right, top)) << w;
    }
}

TEST_F(PlannerMonthViewFixture, DayCaptionsFallBackToShorterTexts)
{
    ASSERT_FALSE(IsDayBeforeMonth());
    CClientDC dc(&planner);
    const HFONT old = View().SelectViewFont(&dc);
    auto width = [&](LPCWSTR text) { return dc.GetTextExtent(CString(text)).cx + 4; };
    struct XCase {
        DWORD flags;
        COleDateTime date;
        BOOL monthCaption;
        int cellWidth;
        const char* text;
    };
    const XCase cases[] = {
        {0, Date(2024, 3, 1), TRUE, width(L"March 1"), "March 1"},
        {0, Date(2024, 3, 1), TRUE, width(L"March 1") - 1, "Mar 1"},
        {0, Date(2024, 2, 24), TRUE, 400, "February 24"}, // the grid's first cell
        {0, Date(2024, 3, 5), FALSE, 400, "5"},
        {0, Date(2024, 3, 25), FALSE, 2, "25"}, // an ordinary day keeps its number
        {0, Date(2026, 1, 1), TRUE, width(L"January 1 2026"), "January 1 2026"},
        {0, Date(2026, 1, 1), TRUE, width(L"January 1 2026") - 1, "Jan 1 26"},
        {0x800, Date(2026, 1, 1), TRUE, width(L"Jan 1 26"), "Jan 1 26"},
        {0x800, Date(2026, 1, 1), TRUE, width(L"Jan 1"), "Jan 1"},
        {0x800, Date(2026, 1, 1), TRUE, width(L"Jan 1") - 1, "1"},
        {0x800, Date(2024, 3, 1), TRUE, width(L"Mar 1"), "Mar 1"},
        {0x800, Date(2024, 3, 1), TRUE, width(L"Mar 1") - 1, "1"},
    };
    for (const XCase& c : cases) {
        planner.useDefaultDrawFlags = FALSE;
        planner.drawFlags = c.flags;
        EXPECT_EQ(std::string(CW2A(View().GetDayCaptionText(&dc, c.date, c.monthCaption, c.cellWidth))), c.text)
            << Text(c.date) << " width " << c.cellWidth;
    }
    ::SelectObject(dc.GetSafeHdc(), old);
}

TEST_F(PlannerMonthViewFixture, WeekCaptionTextsByKind)
{
    CClientDC dc(&planner);
    const HFONT old = View().SelectViewFont(&dc);
    SetFlags(0x200);
    struct XCase {
        int height; // of the grid: rows high enough for the long texts, or not
        int kind;
        COleDateTime start;
        const char* text;
    };
    const XCase cases[] = {
        {900, 1, Date(2024, 3, 4), "Mar 4 - 10"}, {900, 1, Date(2024, 2, 26), "Feb 26 - Mar 3"},
        {200, 1, Date(2024, 3, 4), "3/4 - 10"},   {200, 1, Date(2024, 2, 26), "2/26 - 3/3"},
        {200, 2, Date(2025, 12, 29), "1"}, // the week of New Year is week 1 of the new year
        {200, 2, Date(2026, 1, 5), "2"},          {200, 2, Date(2024, 3, 4), "10"},
        {200, 3, Date(2024, 3, 4), "W4"},         {200, 4, Date(2024, 3, 4), ""},
    };
    // Kind 4 has no text of its own: nothing is written.
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " kind " << c.kind << " " << Text(c.start));
        SizeView(planner, 600, c.height);
        View().SetMonthHeaderOption(c.kind);
        EXPECT_EQ(View().GetWeekCaptionKind(), c.kind);
        const CString text = View().GetWeekCaptionText(&dc, c.kind, c.start, PlannerAddDays(c.start, 6));
        EXPECT_EQ(std::string(CW2A(text)), c.text);
    }
    // Without an option the look decides: dates in the base look.
    View().SetMonthHeaderOption(0);
    EXPECT_EQ(View().GetWeekCaptionKind(), 1);
    ::SelectObject(dc.GetSafeHdc(), old);
}

namespace {

// A month view that answers its header option itself.
class CWeekNumbersMonthView : public CLxPlannerViewMonth {
public:
    int GetMonthHeaderOption() const override { return 2; }
};

} // namespace

TEST(PlannerMonthViewOptions, TheWeekCaptionKindIsTheOneTheViewAnswers)
{
    CWeekNumbersMonthView view;
    EXPECT_EQ(view.GetWeekCaptionKind(), 2);
}

TEST_F(PlannerMonthViewFixture, WeekdayHeaderJoinsTheWeekendNames)
{
    SizeView(planner, 700, 500);
    const std::unique_ptr<TestSurface> plainPaint = Paint();
    const TestSurface& plain = *plainPaint;
    // The header's last column holds the two short names joined; with upper-case names it draws differently.
    SetFlags(0x8000000);
    SizeView(planner, 700, 500);
    const std::unique_ptr<TestSurface> upperPaint = Paint();
    const TestSurface& upper = *upperPaint;
    const CArray<CRect, const CRect&>& days = View().GetDayRects();
    const CRect lastColumn(days[5].left, 0, days[5].right, View().GetHeaderHeight());
    const CRect firstColumn(days[0].left, 0, days[0].right, View().GetHeaderHeight());
    int differences = 0;
    for (int y = lastColumn.top; y < lastColumn.bottom; ++y) {
        for (int x = lastColumn.left; x < lastColumn.right; ++x)
            differences += plain.Color(x, y) != upper.Color(x, y);
    }
    EXPECT_GT(differences, 0);
    EXPECT_GT(plain.CountColor(firstColumn, g_globalUiData.btnTextColor), 0);
    EXPECT_GT(plain.CountColor(lastColumn, g_globalUiData.btnTextColor), 0);
}

TEST_F(PlannerMonthViewFixture, PaintsAMonthWithAppointments)
{
    SetFlags(0x200);
    SizeView(planner, 760, 560);
    ShowMarch(Date(2024, 3, 13));
    View().SetSelection(Date(2024, 3, 13), Date(2024, 3, 14), FALSE);
    CLxAppointment* trip = NewAppointment(Date(2024, 3, 5), Date(2024, 3, 7), L"Trip");
    trip->SetAllDay(TRUE);
    trip->SetBackgroundColor(RGB(150, 200, 250));
    planner.AddAppointment(trip);
    Add(Date(2024, 3, 6, 9), Date(2024, 3, 8, 17), L"Conference");
    Add(Date(2024, 3, 6, 10), Date(2024, 3, 6, 11), L"Call");
    Add(Date(2024, 3, 12, 22), Date(2024, 3, 13, 2), L"Night");
    Add(Date(2024, 3, 15, 10), Date(2024, 3, 17, 12), L"Weekend");
    Add(Date(2024, 3, 23), Date(2024, 3, 26), L"Holiday", TRUE);
    const std::unique_ptr<TestSurface> painted = Paint();
    const TestSurface& surface = *painted;
    EXPECT_TRUE(surface.SavePng("month_view"));
    // The trip's bar runs in its colour from Tuesday's cell into Thursday's.
    const CLxAppointment* shown = FindShown(planner.GetQueryedAppointments(), L"Trip");
    ASSERT_NE(shown, nullptr);
    const CRect bar = shown->GetDrawRect(Date(2024, 3, 5));
    const CRect tuesday = View().GetRectFromDate(Date(2024, 3, 5));
    const CRect thursday = View().GetRectFromDate(Date(2024, 3, 7));
    const int y = bar.CenterPoint().y;
    EXPECT_EQ(surface.Color(tuesday.left + 8, y), RGB(150, 200, 250));
    EXPECT_EQ(surface.Color(thursday.right - 8, y), RGB(150, 200, 250));
}

TEST_F(PlannerMonthViewFixture, ABoxOverMidnightShowsMidnightClocksWhereItsPiecesMeet)
{
    planner.SetClockIconsClass(RUNTIME_CLASS(CNotingClockIcons));
    auto* clocks = static_cast<CNotingClockIcons*>(planner.GetClockIcons());
    ASSERT_NE(clocks, nullptr);
    View().SetDrawTimeAsIcons(TRUE);
    View().SetDrawTimeFinish(TRUE);
    SizeView(planner, 760, 560);
    ShowMarch(Date(2024, 3, 13));
    Add(Date(2024, 3, 12, 22), Date(2024, 3, 13, 2), L"Night");
    clocks->drawn.clear();
    Paint();
    // Tuesday's piece ends at midnight, Wednesday's begins there.
    EXPECT_EQ(clocks->drawn,
              (std::vector<std::string>{"2024-03-12 22:00", "2024-03-13", "2024-03-13", "2024-03-13 02:00"}));
}

// Whether copies dragged over the month take part follows the view's own word on whose drag it is: copies of the
// view's own drag that nothing has moved yet are neither placed nor counted as hidden.
TEST_F(PlannerMonthViewFixture, DraggedCopiesTakePartByTheViewsOwnDragRule)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 760, 560);
    ShowMarch(Date(2024, 3, 13));
    CLxAppointment* visitor = Add(Date(2024, 3, 13, 9), Date(2024, 3, 13, 10), L"visitor");
    ASSERT_NE(visitor, nullptr);
    planner.SelectAppointment(visitor, TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(source, nullptr);
    auto& view = static_cast<CClaimingMonthView&>(View());
    const CRect thursday = View().GetRectFromDate(Date(2024, 3, 14));
    const CPoint point(thursday.CenterPoint().x, thursday.bottom - 4);
    for (const BOOL claims : {FALSE, TRUE}) {
        SCOPED_TRACE(claims ? "the view's own drag" : "a drag from elsewhere");
        // The change starts where the copies are dragged over, so nothing has moved.
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        planner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        view.claimsDrag = claims;
        view.BeginChangeOperation();
        CPoint screen = point;
        planner.ClientToScreen(&screen);
        IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {screen.x, screen.y}, &effect), S_OK);
        ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
        const CLxAppointment* copy = View().GetDragAppointments()[0];
        EXPECT_EQ(copy->GetDrawRect(Date(2024, 3, 14)).IsRectEmpty() != FALSE, claims != FALSE);
        EXPECT_EQ(View().GetDownIcons().GetSize(), 0);
        target->DragLeave();
        view.claimsDrag = FALSE;
    }
    source->InternalRelease();
}
