// The month picker: opened by a press on a month caption, its rows, picking a month by releasing on a row, Escape,
// the limits of its scrolling, and its drawing.
#include "CalendarTestSupport.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/MonthPickerWnd.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

namespace {

// Opens the month picker from a calendar several months wide and checks what it shows and what it
// changes. OpenPicker presses a month's caption and fetches the picker through the handle the
// calendar stores; ReleaseOnRow ends that press on one of the picker's rows. The calendar's
// monthPickerWnd is the shared state: non-null while a picker is open and null once it has closed,
// after which the picker pointer must not be used. Results are read from the calendar's firstMonth
// and firstYear.
class MonthPickerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateShown(700, 200));
        // Keeps the run-time's own locale so that the names compared below, such as "April", are
        // English whatever the user's settings.
        calendar.keepRuntimeLocale = TRUE;
        calendar.SetFirstDayOfWeek(1);
        calendar.SetDate(Day(2024, 3, 10));
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 190), &frame, 1));
        // The tests press captions 0 and 1, so the window must be wide enough to show several
        // months side by side.
        ASSERT_GE(calendar.columnCount, 3);
    }
    void TearDown() override
    {
        // A picker left by a stopped test is closed while the calendar it works on still exists.
        if (calendar.monthPickerWnd != nullptr)
            ::SendMessage(calendar.monthPickerWnd, WM_CLOSE, 0, 0);
        calendar.DestroyWindow();
        frame.DestroyHost();
    }
    // Presses the caption title of a displayed month: the picker opens.
    CLxMonthPickerWnd* OpenPicker(int index)
    {
        CRect month;
        EXPECT_TRUE(calendar.GetMonthRect(index, month));
        // The caption is taken as cellHeight + vertMargin high from the month's top edge; half of
        // that, at the middle of the width, hits the title.
        const CPoint title(month.CenterPoint().x, month.top + (calendar.cellHeight + calendar.vertMargin) / 2);
        PressWindow(calendar, title);
        EXPECT_NE(nullptr, calendar.monthPickerWnd);
        // FromHandlePermanent finds the existing object of the window and makes no temporary
        // wrapper, which is what allows the cast. It gives null when no picker opened.
        return static_cast<CLxMonthPickerWnd*>(CWnd::FromHandlePermanent(calendar.monthPickerWnd));
    }
    // Moves the mouse onto a row of the picker and releases the button there.
    void ReleaseOnRow(CLxMonthPickerWnd* picker, int row)
    {
        // Rows start below a one-pixel frame. With a row height of 16, row 3 gives y = 1 + 48 + 8
        // = 57, the middle of the row.
        const CPoint point(10, 1 + row * picker->rowHeight + picker->rowHeight / 2);
        // The move comes first, with the button still down, as in a real drag from the caption to
        // the row.
        picker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        picker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    CalendarHostFrame frame;
    CLxCalendar calendar;
};

// Refuses the creation of top-most popup windows (the month picker) while installed.
HHOOK g_refusePopups = nullptr;
// A nonzero result for HCBT_CREATEWND makes Windows refuse the window. Both style bits must be
// present, so other windows are still created.
LRESULT CALLBACK RefuseTopmostPopups(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if ((create->style & WS_POPUP) != 0 && (create->dwExStyle & WS_EX_TOPMOST) != 0)
            return 1;
    }
    return ::CallNextHookEx(g_refusePopups, code, wParam, lParam);
}

TEST_F(MonthPickerFixture, PickerThatCannotBeCreated_FreesItselfAndLeavesTheCalendarWorking)
{
    // With a null module and this thread's id, the hook acts on windows created by the test's own
    // thread.
    g_refusePopups = ::SetWindowsHookExW(WH_CBT, RefuseTopmostPopups, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, g_refusePopups);
    CRect month;
    ASSERT_TRUE(calendar.GetMonthRect(1, month));
    // Presses the caption directly, since OpenPicker would report a failure when no picker
    // appears.
    PressWindow(calendar, CPoint(month.CenterPoint().x, month.top + (calendar.cellHeight + calendar.vertMargin) / 2));
    ::UnhookWindowsHookEx(g_refusePopups);
    g_refusePopups = nullptr;
    EXPECT_EQ(nullptr, calendar.monthPickerWnd);
    // Completes the press, so the second attempt starts with the button up.
    ReleaseWindow(calendar, CPoint(0, 0));
    // The calendar still opens a picker afterwards.
    EXPECT_NE(nullptr, OpenPicker(1));
}

TEST_F(MonthPickerFixture, PressOnSecondCaption_ShowsSevenMonthsAroundIt)
{
    CLxMonthPickerWnd* picker = OpenPicker(1);
    ASSERT_NE(nullptr, picker);
    // The calendar starts in March 2024, so caption 1 is April. The picker begins three months
    // earlier, in January, which puts April on row 3, the middle of seven; index 3 in the
    // zero-based names is April as well.
    EXPECT_EQ(1, picker->topMonth);
    EXPECT_EQ(2024, picker->topYear);
    EXPECT_EQ(3, picker->hotRow);
    EXPECT_STREQ(L"April", picker->monthNames[3].GetString());
    CRect window, client;
    picker->GetWindowRect(window);
    picker->GetClientRect(client);
    // Seven rows plus one pixel of frame at the top and one at the bottom.
    EXPECT_EQ(7 * picker->rowHeight + 2, client.Height());
    // The widest row text fits.
    CClientDC dc(picker);
    // Text is measured in the calendar's font, so the width check holds for whatever font that is.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(calendar.SendMessage(WM_GETFONT)));
    EXPECT_LT(dc.GetTextExtent(L"September 2024").cx, client.Width());
    ::SelectObject(dc.GetSafeHdc(), old);

    // Forces the pending paint now, because the next lines copy the window's pixels.
    picker->UpdateWindow();
    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(picker->GetSafeHwnd());
    surface.SavePng("month_picker");
    // The hot row is filled with the window text colour, the others with the window colour, all framed.
    const int hotY = 1 + 3 * picker->rowHeight + 1;
    EXPECT_EQ(g_globalUiData.windowTextColor, surface.Color(2, hotY));
    EXPECT_EQ(g_globalUiData.windowColor, surface.Color(2, 2));
    EXPECT_EQ(g_globalUiData.windowTextColor, surface.Color(0, client.Height() / 2));
}

TEST_F(MonthPickerFixture, ReleaseOnARow_PutsThatMonthWhereThePressedOneWas)
{
    struct Case {
        int index;
        int row;
        int firstMonth;
        int firstYear;
    };
    // Row r stands for the pressed month - 3 + r, and the calendar then starts index months before
    // it. For {1, 0} April is pressed, row 0 is January 2024, and one month back gives December
    // 2023. For {1, 3} April is put back where it was, so March stays first.
    const Case cases[] = {{0, 0, 12, 2023}, {1, 0, 12, 2023}, {1, 3, 3, 2024}, {0, 6, 6, 2024}};
    for (const Case& c : cases) {
        // A pick moves the calendar, so every case starts again from March 2024.
        calendar.firstMonth = 3;
        calendar.firstYear = 2024;
        calendar.RecalcLayout(FALSE);
        CLxMonthPickerWnd* picker = OpenPicker(c.index);
        ASSERT_NE(nullptr, picker);
        ReleaseOnRow(picker, c.row);
        EXPECT_EQ(nullptr, calendar.monthPickerWnd) << c.index << "/" << c.row;
        EXPECT_EQ(c.firstMonth, calendar.firstMonth) << c.index << "/" << c.row;
        EXPECT_EQ(c.firstYear, calendar.firstYear) << c.index << "/" << c.row;
    }
}

TEST_F(MonthPickerFixture, ReleaseOnAMonthBeforeTheYear100_ChangesNothing)
{
    // February 100 is pressed, so the picker's rows begin in November 99. January 100 is the
    // earliest month a COleDateTime can hold.
    calendar.SetDate(Day(100, 2, 10));
    ASSERT_EQ(100, calendar.firstYear);
    CLxMonthPickerWnd* picker = OpenPicker(0);
    ASSERT_NE(nullptr, picker);
    // The top rows lie before January 100: they stay blank and a release there picks nothing.
    EXPECT_EQ(99, picker->topYear);
    ReleaseOnRow(picker, 0);
    EXPECT_EQ(nullptr, calendar.monthPickerWnd);
    EXPECT_EQ(100, calendar.firstYear);
    EXPECT_EQ(2, calendar.firstMonth);
}

TEST_F(MonthPickerFixture, Escape_ClosesWithoutChange)
{
    CLxMonthPickerWnd* picker = OpenPicker(0);
    ASSERT_NE(nullptr, picker);
    MSG escape = {picker->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    // The key message is handed over directly; TRUE means the picker used it and it goes no
    // further.
    EXPECT_TRUE(picker->PreTranslateMessage(&escape));
    EXPECT_EQ(nullptr, calendar.monthPickerWnd);
    EXPECT_EQ(3, calendar.firstMonth);
}

TEST_F(MonthPickerFixture, EscapeKeyOnTheFocusedCalendar_ClosesOnlyThePicker)
{
    // TypeKey needs the test's window to have the input focus, or the key would go elsewhere.
    ASSERT_TRUE(WaitForInputFocus(frame.GetSafeHwnd()));
    ASSERT_NE(nullptr, OpenPicker(1));
    // The calendar keeps the focus while its picker is open: the key goes to the calendar.
    ASSERT_EQ(calendar.GetSafeHwnd(), ::GetFocus());
    TypeKey(VK_ESCAPE);
    // The typed key arrives through the system's input queue at no fixed time, so the test pumps
    // until the picker has closed.
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return calendar.monthPickerWnd == nullptr; }));
    EXPECT_EQ(3, calendar.firstMonth);
    EXPECT_EQ(2024, calendar.firstYear);
    // The frame must still be visible, which shows that Escape was spent on the picker and did not
    // also close the host.
    EXPECT_TRUE(::IsWindowVisible(frame.GetSafeHwnd()));
    EXPECT_EQ(calendar.GetSafeHwnd(), ::GetFocus());
}

TEST_F(MonthPickerFixture, Scrolling_StopsAtTheCalendarLimits)
{
    calendar.SetMaxDate(Day(9998, 9, 15));
    // No window is created for this picker; setting the top month and calling the scroll methods
    // is enough to test the limits.
    CLxMonthPickerWnd picker(&calendar, 0);
    picker.topYear = 9998;
    picker.topMonth = 1;
    for (int i = 0; i < 5; ++i)
        picker.ScrollForward(TRUE);
    // Forward scrolling stops when the last row reaches the maximum: March on top puts September,
    // six rows down, at the bottom.
    EXPECT_EQ(3, picker.topMonth);
    EXPECT_EQ(9998, picker.topYear);
    calendar.SetMinDate(Day(2024, 2, 1));
    picker.topYear = 2024;
    picker.topMonth = 4;
    for (int i = 0; i < 5; ++i)
        picker.ScrollBack(TRUE);
    // Backward scrolling is limited by the top row itself, so it stops with the minimum month,
    // February, on top.
    EXPECT_EQ(2, picker.topMonth);
    EXPECT_EQ(2024, picker.topYear);
}

} // namespace
