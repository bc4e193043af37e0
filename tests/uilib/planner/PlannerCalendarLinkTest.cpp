// The planner linked to a month calendar: its days with timed appointments drawn bold, its shown days as the
// calendar's selection (left alone, unpainted, when it already is), a real selection in the calendar moving
// the planner through its owner, the calendar's keys going to the planner, and appointments dragged onto its days.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace plannertest;

namespace {

// A calendar that counts its paints.
class CCountingCalendar : public CLxCalendar {
public:
    void OnDraw(CDC* pDC) override
    {
        ++paints;
        CLxCalendar::OnDraw(pDC);
    }
    int paints = 0;
};

// A planner that records the keys it is sent.
class CKeyPlanner : public CLxPlannerManagerCtrl {
public:
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return CLxPlannerManagerCtrl::WindowProc(message, wParam, lParam);
    }
};

// The owner of both: a new calendar selection is shown by the planner, from its earliest to its latest day.
class LinkOwner : public NotifyOwner {
public:
    CLxPlannerManagerCtrl* planner = nullptr;
    CLxCalendar* calendar = nullptr;
    int selectionNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_CALENDAR_ON_SELCHANGED && planner && calendar) {
            ++selectionNotices;
            CList<DATE, DATE> days;
            calendar->GetSelectedDates(days);
            COleDateTime first, last;
            if (CLxCalendar::GetMinMaxDates(days, first, last))
                planner->SetDateInterval(first, last);
            return 0;
        }
        return NotifyOwner::WindowProc(message, wParam, lParam);
    }
};

class PlannerCalendarLinkFixture : public PlannerFixture<LinkOwner, CKeyPlanner> {
protected:
    void SetUp() override
    {
        savedFirstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(1);
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 1000, 560), TRUE));
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 640, 480)));
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(660, 0, 900, 220), &owner, 101));
        calendar.EnableMultipleSelection(TRUE, -1, FALSE);
        planner.SetDate(Date(2024, 1, 10), FALSE);
        planner.SetCalendar(&calendar);
        owner.planner = &planner;
        owner.calendar = &calendar;
        owner.SetForegroundWindow();
        PumpAppMessages(50);
    }
    void TearDown() override
    {
        planner.SetCalendar(nullptr);
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(savedFirstDay);
        planner.DestroyWindow();
        calendar.DestroyWindow();
        owner.DestroyWindow();
    }
    void Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text, BOOL allDay = FALSE)
    {
        CLxAppointment* a = NewAppointment(start, finish, text);
        if (allDay)
            a->SetAllDay(TRUE);
        planner.AddAppointment(a, TRUE, TRUE);
    }
    // The bold days of January 2024.
    std::vector<int> MarkedJanuaryDays()
    {
        std::vector<int> days;
        for (int d = 1; d <= 31; ++d) {
            if (calendar.IsDateMarked(2024, 1, d))
                days.push_back(d);
        }
        return days;
    }
    std::vector<std::string> CalendarSelection()
    {
        CList<DATE, DATE> days;
        calendar.GetSelectedDates(days);
        std::vector<std::string> texts;
        for (POSITION pos = days.GetHeadPosition(); pos;)
            texts.push_back(Text(COleDateTime(days.GetNext(pos))));
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    static std::vector<std::string> Days(const COleDateTime& first, int count)
    {
        std::vector<std::string> texts;
        for (int d = 0; d < count; ++d)
            texts.push_back(Text(PlannerAddDays(first, d)));
        return texts;
    }
    CPoint DayScreenPoint(int year, int month, int day)
    {
        CRect cell;
        EXPECT_TRUE(calendar.GetDayRect(year, month, day, cell));
        CPoint point = cell.CenterPoint();
        calendar.ClientToScreen(&point);
        return point;
    }

    int savedFirstDay = 0;
    // Each appointment as "description start-finish", sorted.
    std::vector<std::string> Contents()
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

    CCountingCalendar calendar;
};

} // namespace

TEST_F(PlannerCalendarLinkFixture, DaysWithTimedAppointmentsAreBold)
{
    ASSERT_EQ(Text(calendar.firstDisplayed), "2024-01-01");
    EXPECT_EQ(MarkedJanuaryDays(), std::vector<int>{});
    Add(Date(2024, 1, 10, 10), Date(2024, 1, 10, 11), L"meeting");
    // 10:00 to midnight two days later: the start day and the next one only.
    Add(Date(2024, 1, 15, 10), Date(2024, 1, 17), L"trip");
    Add(Date(2024, 1, 20), Date(2024, 1, 21), L"holiday", TRUE);
    Add(Date(2024, 1, 22, 22), Date(2024, 1, 23), L"late");
    Add(Date(2024, 1, 30, 20), Date(2024, 2, 2, 9), L"into February");
    Add(Date(2023, 12, 30, 10), Date(2024, 1, 2, 10), L"from December");
    EXPECT_EQ(MarkedJanuaryDays(), (std::vector<int>{1, 2, 10, 15, 16, 22, 30, 31}));
    EXPECT_EQ(Text(planner.GetCalendarFirstDate()), "2024-01-01");
    EXPECT_EQ(Text(planner.GetCalendarLastDate()), "2024-01-31 23:59");

    // Removing all of them clears the marks.
    planner.RemoveAllAppointments(TRUE);
    EXPECT_EQ(MarkedJanuaryDays(), std::vector<int>{});

    // A new appointment is marked at once.
    Add(Date(2024, 1, 11, 9), Date(2024, 1, 11, 10), L"bold");
    EXPECT_EQ(MarkedJanuaryDays(), std::vector<int>{11});
}

TEST_F(PlannerCalendarLinkFixture, ThePlannersDaysBecomeTheCalendarsSelection)
{
    struct XStep {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> selection;
    };
    const XStep steps[] = {
        {"day", [] {}, {"2024-01-10"}},
        {"week", [this] { planner.SetType(PlannerViewType::Week); }, Days(Date(2024, 1, 8), 7)},
        {"work week", [this] { planner.SetType(PlannerViewType::WorkWeek); }, Days(Date(2024, 1, 8), 5)},
        {"three days", [this] { planner.SetDateInterval(Date(2024, 1, 22), Date(2024, 1, 24)); },
         Days(Date(2024, 1, 22), 3)},
        {"back to one day", [this] { planner.SetDateInterval(Date(2024, 1, 18), Date(2024, 1, 18)); }, {"2024-01-18"}},
        {"another month", [this] { planner.SetDate(Date(2024, 3, 5)); }, {"2024-03-05"}},
    };
    for (const XStep& step : steps) {
        step.act();
        PumpAppMessages(10);
        EXPECT_EQ(CalendarSelection(), step.selection) << step.name;
    }
    // The calendar moved to March and marks March's days.
    EXPECT_EQ(Text(calendar.firstDisplayed), "2024-03-01");
    EXPECT_EQ(Text(planner.GetCalendarFirstDate()), "2024-03-01");
    Add(Date(2024, 3, 7, 9), Date(2024, 3, 7, 10), L"march");
    EXPECT_TRUE(calendar.IsDateMarked(2024, 3, 7));
}

TEST_F(PlannerCalendarLinkFixture, ACalendarShowingThePlannersDaysIsLeftAlone)
{
    planner.SetType(PlannerViewType::Week);
    PumpAppMessages(30);
    ASSERT_EQ(CalendarSelection(), Days(Date(2024, 1, 8), 7));
    calendar.paints = 0;
    planner.UpdateCalendarsSelection();
    PumpAppMessages(30);
    EXPECT_EQ(calendar.paints, 0);
    EXPECT_EQ(CalendarSelection(), Days(Date(2024, 1, 8), 7));

    // Another selection is put back, with a repaint.
    CList<DATE, DATE> other;
    other.AddTail(Date(2024, 1, 25).m_dt);
    calendar.SetSelectedDates(other, FALSE, FALSE);
    calendar.paints = 0;
    planner.UpdateCalendarsSelection();
    PumpAppMessages(30);
    EXPECT_GT(calendar.paints, 0);
    EXPECT_EQ(CalendarSelection(), Days(Date(2024, 1, 8), 7));
}

TEST_F(PlannerCalendarLinkFixture, ARealCalendarSelectionMovesThePlanner)
{
    struct XCase {
        const char* name;
        int from;
        int to; // days of January 2024, dragged from one to the other
        int type;
        const char* start;
        int days;
    };
    const XCase cases[] = {
        {"one day", 25, 25, PlannerViewType::Day, "2024-01-25", 1},
        {"three days", 15, 17, PlannerViewType::Day, "2024-01-15", 3},
        {"a week from Monday", 8, 14, PlannerViewType::Week, "2024-01-08", 7},
    };
    for (const XCase& c : cases) {
        owner.selectionNotices = 0;
        if (c.from == c.to)
            ClickScreenPoint(DayScreenPoint(2024, 1, c.from));
        else
            ASSERT_TRUE(DragThroughScreenPoints({DayScreenPoint(2024, 1, c.from), DayScreenPoint(2024, 1, c.to)}))
                << c.name;
        PumpAppMessages(50);
        EXPECT_GE(owner.selectionNotices, 1) << c.name;
        EXPECT_EQ(planner.GetType(), c.type) << c.name;
        EXPECT_EQ(Text(planner.GetDateStart()), c.start) << c.name;
        EXPECT_EQ(planner.GetViewDuration(), c.days) << c.name;
        // The calendar keeps what was picked: it already shows the planner's days.
        EXPECT_EQ(CalendarSelection(), Days(PlannerDateOnly(planner.GetDateStart()), c.days)) << c.name;
    }
}

TEST_F(PlannerCalendarLinkFixture, KeysInTheCalendarGoToThePlannerButEscapeAndKeysUnderAMenu)
{
    EXPECT_EQ(calendar.linkedPlanner, &planner);
    planner.SetType(PlannerViewType::Week);
    calendar.SetFocus();
    PumpAppMessages(20);
    ASSERT_EQ(::GetFocus(), calendar.GetSafeHwnd());
    const std::vector<std::string> shown = CalendarSelection();
    planner.keys.clear();
    COleDateTime before = planner.GetSelectionStart();

    // An arrow moves the planner's selection (in the week view from Wednesday to the Saturday beside it in the
    // other column); the calendar does not act on it.
    ASSERT_EQ(Text(PlannerDateOnly(before)), "2024-01-10");
    TypeKey(VK_RIGHT);
    PumpAppMessages(20);
    EXPECT_EQ(planner.keys, std::vector<WPARAM>{VK_RIGHT});
    EXPECT_EQ(Text(PlannerDateOnly(planner.GetSelectionStart())), "2024-01-13");
    EXPECT_EQ(CalendarSelection(), shown);
    EXPECT_EQ(::GetFocus(), calendar.GetSafeHwnd());

    // Escape stays with the calendar.
    TypeKey(VK_ESCAPE);
    PumpAppMessages(20);
    EXPECT_EQ(planner.keys, std::vector<WPARAM>{VK_RIGHT});

    // Nothing goes while a popup menu is open.
    auto* menu = new CLxPopupMenu;
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, 1001, L"Item");
    ASSERT_TRUE(menu->CreatePopup(&owner, 300, 300, items));
    PumpAppMessages(20);
    calendar.SetFocus();
    ASSERT_NE(CLxPopupMenu::GetActiveMenu(), nullptr);
    before = planner.GetSelectionStart();
    TypeKey(VK_RIGHT);
    PumpAppMessages(20);
    EXPECT_EQ(planner.keys, std::vector<WPARAM>{VK_RIGHT});
    EXPECT_EQ(planner.GetSelectionStart(), before);
    if (::IsWindow(menu->GetSafeHwnd()))
        menu->SendMessage(WM_CLOSE);
    PumpAppMessages(20);
    ASSERT_EQ(CLxPopupMenu::GetActiveMenu(), nullptr);

    // Unlinked, the calendar keeps its keys.
    planner.SetCalendar(nullptr);
    EXPECT_EQ(calendar.linkedPlanner, nullptr);
    calendar.SetFocus();
    TypeKey(VK_RIGHT);
    PumpAppMessages(20);
    EXPECT_EQ(planner.keys, std::vector<WPARAM>{VK_RIGHT});
}

TEST_F(PlannerCalendarLinkFixture, ARealDragOntoACalendarDayMovesOrCopiesTheAppointment)
{
    struct XCase {
        const char* name;
        BOOL control;
        int month; // of the day dropped on, in the January sheet
        int day;
        std::vector<std::string> contents;
        DROPEFFECT effect;
        size_t updates; // a move is told to the owner as an update, asked before and reported after
    };
    const XCase cases[] = {
        {"move", FALSE, 1, 20, {"alpha 2024-01-20 02:00-2024-01-20 03:00"}, DROPEFFECT_MOVE, 1},
        {"copy with Ctrl",
         TRUE,
         1,
         24,
         {"alpha 2024-01-10 02:00-2024-01-10 03:00", "alpha 2024-01-24 02:00-2024-01-24 03:00"},
         DROPEFFECT_COPY,
         0},
        {"a grey day of February", FALSE, 2, 1, {"alpha 2024-01-10 02:00-2024-01-10 03:00"}, DROPEFFECT_NONE, 0},
    };
    for (const XCase& c : cases) {
        planner.RemoveAllAppointments(FALSE);
        planner.SetDate(Date(2024, 1, 10), FALSE);
        Add(Date(2024, 1, 10, 2), Date(2024, 1, 10, 3), L"alpha");
        PumpAppMessages(30);
        ASSERT_EQ(Text(calendar.firstDisplayed), "2024-01-01") << c.name;
        CLxAppointment* alpha = FindShown(planner.GetQueryedAppointments(), L"alpha");
        ASSERT_NE(alpha, nullptr) << c.name;
        CRect client;
        planner.GetClientRect(client);
        ASSERT_TRUE(client.PtInRect(alpha->rectView.CenterPoint())) << c.name;

        // The target: a day of January, or a grey day of February in January's sheet.
        CPoint drop;
        if (c.month == 1) {
            drop = DayScreenPoint(2024, c.month, c.day);
        } else {
            CRect cells[42];
            int firstColumn = 0, prevDays = 0;
            calendar.GetMonthDayRects(0, cells, firstColumn, prevDays);
            drop = cells[firstColumn + 31 + c.day - 1].CenterPoint();
            int where = 0;
            EXPECT_EQ(Text(calendar.HitTestDay(drop.x, drop.y, where)), "2024-02-01") << c.name;
            EXPECT_EQ(where, 1) << c.name;
            calendar.ClientToScreen(&drop);
        }

        // Press on alpha, then move onto the day with the button up: OLE drops at once where the cursor is.
        const CPoint press = alpha->rectView.CenterPoint();
        CPoint pressScreen = press;
        planner.ClientToScreen(&pressScreen);
        ::SetCursorPos(pressScreen.x, pressScreen.y);
        planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        owner.moveCursorOnDrag = true;
        owner.cursorOnDrag = drop;
        CPoint moved = drop;
        planner.ScreenToClient(&moved);
        if (c.control) {
            INPUT down = KeyInput(VK_CONTROL, FALSE);
            ::SendInput(1, &down, sizeof(INPUT));
            // The thread's key state holds Ctrl once its key-down is taken from the queue.
            PumpAppMessages(20);
        }
        owner.notices.clear();
        planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | (c.control ? MK_CONTROL : 0), MAKELPARAM(moved.x, moved.y));
        if (c.control) {
            INPUT up = KeyInput(VK_CONTROL, TRUE);
            ::SendInput(1, &up, sizeof(INPUT));
        }
        PumpAppMessages(30);
        EXPECT_FALSE(planner.IsDragging()) << c.name;
        EXPECT_EQ(Contents(), c.contents) << c.name;
        // A refused drop reports no drag.
        const auto drags = owner.Of(LXM_PLANNER_DRAG_APPOINTMENTS);
        ASSERT_EQ(drags.size(), c.effect == DROPEFFECT_NONE ? 0u : 1u) << c.name;
        if (!drags.empty()) {
            EXPECT_EQ(drags[0].wParam, static_cast<WPARAM>(c.effect)) << c.name;
        }
        EXPECT_EQ(owner.Of(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT).size(), c.updates) << c.name;
        const auto updates = owner.Of(LXM_PLANNER_UPDATE_APPOINTMENT);
        ASSERT_EQ(updates.size(), c.updates) << c.name;
        if (!updates.empty()) {
            EXPECT_NE(updates[0].lParam, 0) << c.name;
        }
        // No outline is left behind, and the calendar's selection stays the planner's day.
        EXPECT_TRUE(calendar.dragFeedbackRect.IsRectEmpty()) << c.name;
    }
}

TEST_F(PlannerCalendarLinkFixture, ResizingAnAppointmentByItsEdgeUpdatesTheBoldDays)
{
    planner.SetType(PlannerViewType::Week);
    Add(Date(2024, 1, 10, 10), Date(2024, 1, 11, 12), L"trip");
    PumpAppMessages(30);
    ASSERT_EQ(MarkedJanuaryDays(), (std::vector<int>{10, 11}));
    CLxAppointment* trip = Shown(L"trip");
    ASSERT_NE(trip, nullptr);
    // The bar's right edge on Thursday dragged onto Friday: it ends at Saturday's midnight.
    const CRect thursday = trip->GetDrawRect(Date(2024, 1, 11));
    ASSERT_FALSE(thursday.IsRectEmpty());
    const CPoint from(thursday.right - 2, thursday.CenterPoint().y);
    ASSERT_EQ(planner.GetView()->HitTest(from), HitAppointmentRight);
    const CRect friday = planner.GetView()->GetRectFromDate(Date(2024, 1, 12));
    ASSERT_FALSE(friday.IsRectEmpty());
    ASSERT_TRUE(DragThroughScreenPoints({Screen(from), Screen(friday.CenterPoint())}));
    trip = Shown(L"trip");
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(Text(trip->GetFinish()), "2024-01-13");
    EXPECT_EQ(MarkedJanuaryDays(), (std::vector<int>{10, 11, 12}));
}
