// The date-time picker: its parts edited by typing and arrows, range limits, the drop-down calendar choosing a
// date, layout and painting.
#include "CalendarTestSupport.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/DateTimeCtrl.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives a picker window inside a host frame and checks its value, its notifications to the
// parent, its drop-down calendar, its layout and its pixels. A test usually starts with Make,
// which configures and creates the picker, and often uses ClickPart to choose the part that the
// following keys or wheel turns act on. Results are read from the picker's own members and from
// the ids the frame has recorded since Make emptied that list. Tests that depend on the keyboard
// focus wait for it by pumping messages, because it does not arrive within the call that asks for
// it.
constexpr UINT kPickerId = 200;
// Date and drop button, the time on a 24-hour clock, the spin: no check box, no locale clock.
constexpr DWORD kPickerState = CLxDateTimeCtrl::kShowDate | CLxDateTimeCtrl::kShowTime | CLxDateTimeCtrl::kDropButton |
                               CLxDateTimeCtrl::k24Hour | CLxDateTimeCtrl::kShowSpin;

class PickerFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frame.CreateShown(400, 260)); }
    void TearDown() override
    {
        // The handle is null when a test never created the picker. The child goes before its
        // parent frame, and the closing pump lets messages left over from the destruction run
        // before the next test.
        if (picker.GetSafeHwnd() != nullptr)
            picker.DestroyWindow();
        frame.DestroyHost();
        PumpCalendarMessages(10);
    }
    // Day, month, year, hour, minute in that order.
    void Make(const COleDateTime& value, int monthFormat = 2, DWORD state = kPickerState)
    {
        // The format, state and value are set before Create, so the window's first layout and
        // paint already use them.
        picker.dateOrder = 1;
        picker.monthFormat = monthFormat;
        picker.keepRuntimeLocale = TRUE;
        picker.SetState(state, 0x1BF);
        picker.SetDateValue(value.m_dt);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(picker.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &frame, kPickerId));
        picker.UpdateWindow();
        // Whatever creation reported is dropped, so Notifications starts at zero. The frame's list
        // of codes is not emptied here; a test that compares codes must clear both.
        frame.commands.clear();
    }
    int PartIndex(int type) const
    {
        // Only the first partCount entries of parts are in use. The result is -1 when the picker's
        // state does not include the part.
        for (int i = 0; i < picker.partCount; ++i)
            if (picker.parts[i] == type)
                return i;
        return -1;
    }
    void ClickPart(int type)
    {
        const int index = PartIndex(type);
        ASSERT_GE(index, 0);
        // The click goes to the middle of the laid-out rectangle, so the part becomes active by
        // the same route a user takes. The check after it stops a wrong hit from passing for an
        // editing error.
        ClickWindow(picker, picker.partRects[index].CenterPoint());
        ASSERT_EQ(type, picker.activePartType);
    }
    size_t Notifications() const
    {
        // Counts by id alone, whatever the code: a double-click notice counts as much as a changed
        // value.
        size_t count = 0;
        for (UINT id : frame.commands)
            count += id == kPickerId;
        return count;
    }

    // Members are destroyed in reverse order, so the picker goes before the frame that is its
    // parent.
    CalendarHostFrame frame;
    CLxDateTimeCtrl picker;
};

TEST_F(PickerFixture, Parts_InTheOrderAskedFor)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    const std::vector<int> expected = {LxPartDay, LxPartMonth, LxPartYear, LxPartHour, LxPartMinute};
    // The drop button and the spin are switched on in kPickerState but are not parts: the list
    // holds just the five editable fields.
    EXPECT_EQ(expected, std::vector<int>(picker.parts, picker.parts + picker.partCount));
    EXPECT_EQ(L"15", picker.FormatPart(LxPartDay, picker.value));
    EXPECT_EQ(L"04", picker.FormatPart(LxPartMonth, picker.value));
    EXPECT_EQ(L"2024", picker.FormatPart(LxPartYear, picker.value));
}

// One row of the editing table: a start value, the part to click, the keys to send and what must
// follow. The notification count is the number of keys that changed the value, so a refused key
// shows up as a missing notification.
struct EditCase {
    const char* name;
    COleDateTime start;
    int part;
    // Virtual-key codes. For digits and capital letters these equal the character codes, so '3'
    // and 'M' can be written directly, while the keypad digits have codes of their own.
    std::vector<UINT> keys;
    COleDateTime expected;
    size_t notifications;
    int monthFormat;
};

// A digit takes effect at once and stays pending for the next one. In the 31 April row, '3' makes
// 3 April, '1' is refused because 31 April does not exist, and '0' joins the still pending 3 to
// make 30 April: three keys, two notifications. In the VK_OEM_3 row the pending 3 is dropped, so
// the '0' stands alone, names no day and changes nothing.
TEST_F(PickerFixture, Parts_EditedByTypingAndArrows)
{
    // Two-digit years split between 90 and 91: 91 becomes 1991 and 90 becomes 2090. Stepping the
    // month from 31 January passes through February, which has no 31st, and still reaches 31
    // March, so the wanted day outlives the shorter month. Arrows wrap within the day and the
    // minute without carrying over: 09:59 goes to 09:00, not to 10:00. The year does not wrap; at
    // 100 or 9998 the arrow does nothing and the parent hears nothing.
    const EditCase cases[] = {
        {"first day digit",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartDay,
         {'3'},
         COleDateTime(2024, 4, 3, 9, 30, 0),
         1,
         2},
        {"31 April refused, then 30",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartDay,
         {'3', '1', '0'},
         COleDateTime(2024, 4, 30, 9, 30, 0),
         2,
         2},
        {"keypad digits",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartDay,
         {VK_NUMPAD2, VK_NUMPAD2},
         COleDateTime(2024, 4, 22, 9, 30, 0),
         2,
         2},
        {"month number",
         COleDateTime(2024, 1, 15, 9, 30, 0),
         LxPartMonth,
         {'4'},
         COleDateTime(2024, 4, 15, 9, 30, 0),
         1,
         2},
        {"two-digit year 95",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartYear,
         {'9', '5'},
         COleDateTime(1995, 4, 15, 9, 30, 0),
         2,
         2},
        {"two-digit year 05",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartYear,
         {'0', '5'},
         COleDateTime(2005, 4, 15, 9, 30, 0),
         2,
         2},
        {"two-digit year 91",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartYear,
         {'9', '1'},
         COleDateTime(1991, 4, 15, 9, 30, 0),
         2,
         2},
        {"two-digit year 90",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartYear,
         {'9', '0'},
         COleDateTime(2090, 4, 15, 9, 30, 0),
         2,
         2},
        {"hour on a 24-hour clock",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartHour,
         {'1', '7'},
         COleDateTime(2024, 4, 15, 17, 30, 0),
         2,
         2},
        {"down on 1 March wraps to 31",
         COleDateTime(2024, 3, 1, 9, 30, 0),
         LxPartDay,
         {VK_DOWN},
         COleDateTime(2024, 3, 31, 9, 30, 0),
         1,
         2},
        {"last day kept through months",
         COleDateTime(2024, 1, 31, 9, 30, 0),
         LxPartMonth,
         {VK_UP, VK_UP},
         COleDateTime(2024, 3, 31, 9, 30, 0),
         2,
         2},
        {"year stays at 9998",
         COleDateTime(9998, 6, 15, 9, 30, 0),
         LxPartYear,
         {VK_UP},
         COleDateTime(9998, 6, 15, 9, 30, 0),
         0,
         2},
        {"year stays at 100",
         COleDateTime(100, 6, 15, 9, 30, 0),
         LxPartYear,
         {VK_DOWN},
         COleDateTime(100, 6, 15, 9, 30, 0),
         0,
         2},
        {"end and home",
         COleDateTime(2024, 2, 10, 9, 30, 0),
         LxPartDay,
         {VK_END},
         COleDateTime(2024, 2, 29, 9, 30, 0),
         1,
         2},
        {"minute wraps",
         COleDateTime(2024, 2, 10, 9, 59, 0),
         LxPartMinute,
         {VK_UP},
         COleDateTime(2024, 2, 10, 9, 0, 0),
         1,
         2},
        {"month by letter",
         COleDateTime(2024, 1, 15, 9, 30, 0),
         LxPartMonth,
         {'M', 'M', 'M'},
         COleDateTime(2024, 3, 15, 9, 30, 0),
         3,
         0},
        {"a key code past the ASCII letters abandons the typed digit",
         COleDateTime(2024, 4, 15, 9, 30, 0),
         LxPartDay,
         {'3', VK_OEM_3, '0'},
         COleDateTime(2024, 4, 3, 9, 30, 0),
         1,
         2},
        {"a letter no month starts with",
         COleDateTime(2024, 1, 15, 9, 30, 0),
         LxPartMonth,
         {'Q'},
         COleDateTime(2024, 1, 15, 9, 30, 0),
         0,
         0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same picker object serves all rows, so its old window must be gone before Make can
        // create the next.
        if (picker.GetSafeHwnd() != nullptr)
            picker.DestroyWindow();
        Make(c.start, c.monthFormat);
        ClickPart(c.part);
        for (UINT key : c.keys)
            KeyToWindow(picker, key);
        EXPECT_EQ(DateText(c.expected), DateText(picker.value));
        EXPECT_EQ(c.notifications, Notifications());
        // With no check box the picker always has a value, so GetDate must agree with the member.
        EXPECT_EQ(DateText(c.expected), DateText(picker.GetDate()));
    }
}

TEST_F(PickerFixture, Wheel_StepsTheActivePartDownWhenTurnedAway)
{
    struct Case {
        short delta;
        int day;
    };
    // Parts of a notch add up; a turn the other way drops them.
    const Case cases[] = {{120, 14}, {-240, 16}, {119, 16}, {-120, 17}, {-40, 17},
                          {-40, 17}, {-40, 18},  {60, 18},  {-60, 18},  {-60, 19}};
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    ClickPart(LxPartDay);
    for (const Case& c : cases) {
        // The turn is the signed high word of wParam. The cast keeps the bits of a negative value,
        // so -240 travels as 0xFF10 and is read back as -240.
        picker.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(c.day, picker.value.GetDay()) << c.delta;
    }
}

// A letter on the AM/PM part: the afternoon's letter is tried first, then the morning's. Where both designators
// start with the same letter, the letter turns an afternoon into a morning and leaves a morning as it is.
TEST_F(PickerFixture, AmPmLetter_TriesTheAfternoonThenTheMorning)
{
    struct Case {
        const char* name;
        const wchar_t* am;
        const wchar_t* pm;
        int hour;
        UINT key;
        int expectedHour;
    };
    // Hours 9 and 21 are the same hour on a 12-hour clock, so a correct change moves the value by
    // exactly twelve hours and leaves the minutes alone.
    const Case cases[] = {
        {"P in the morning", L"AM", L"PM", 9, 'P', 21},
        {"A in the afternoon", L"AM", L"PM", 21, 'A', 9},
        {"A in the morning", L"AM", L"PM", 9, 'A', 9},
        {"P in the afternoon", L"AM", L"PM", 21, 'P', 21},
        {"another letter", L"AM", L"PM", 9, 'X', 9},
        {"shared letter in the morning", L"PG", L"PTG", 9, 'P', 9},
        {"shared letter in the afternoon", L"PG", L"PTG", 21, 'P', 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (picker.GetSafeHwnd() != nullptr)
            picker.DestroyWindow();
        // A 12-hour clock, whatever the locale's.
        Make(COleDateTime(2024, 4, 15, c.hour, 30, 0), 2, kPickerState & ~CLxDateTimeCtrl::k24Hour);
        // The row's own designators replace the current ones, so the letters tested do not depend
        // on the machine's locale.
        picker.amDesignator = c.am;
        picker.pmDesignator = c.pm;
        ClickPart(LxPartAmPm);
        KeyToWindow(picker, c.key);
        EXPECT_EQ(DateText(COleDateTime(2024, 4, 15, c.expectedHour, 30, 0)), DateText(picker.value));
        // A letter that leaves the hour as it was must not notify the parent, even if it matches a
        // designator, as 'A' does in the morning.
        EXPECT_EQ(c.hour != c.expectedHour ? 1u : 0u, Notifications());
    }
}

TEST_F(PickerFixture, SecondDigit_MovesToTheNextPart)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    ClickPart(LxPartDay);
    // A single 2 may still become 20 to 29, so the day stays active. The 1 completes 21, and the
    // month becomes active without an arrow key.
    KeyToWindow(picker, '2');
    EXPECT_EQ(LxPartDay, picker.activePartType);
    KeyToWindow(picker, '1');
    EXPECT_EQ(LxPartMonth, picker.activePartType);
    KeyToWindow(picker, VK_RIGHT);
    EXPECT_EQ(LxPartYear, picker.activePartType);
    // Two steps back from the year, over the month, to the day.
    KeyToWindow(picker, VK_LEFT);
    KeyToWindow(picker, VK_LEFT);
    EXPECT_EQ(LxPartDay, picker.activePartType);
}

TEST_F(PickerFixture, RangeLimits_RefuseTypedDatesAndStopArrowsAtTheLimit)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    // The limits are written straight to the members after Make, with the value already between
    // them, so only the keys that follow are tested against them.
    picker.minDate = COleDateTime(2024, 4, 10, 0, 0, 0);
    // The upper limit includes a time of day. Ending at 23:59:59 allows the whole of 20 April,
    // which is why 09:30 on that day is accepted below.
    picker.maxDate = COleDateTime(2024, 4, 20, 23, 59, 59);
    ClickPart(LxPartDay);
    // 2 April and then 25 April are refused: the value stays, the parent hears nothing, the digit stays pending.
    KeyToWindow(picker, '2');
    KeyToWindow(picker, '5');
    EXPECT_EQ("2024-04-15 09:30:00", DateText(picker.value));
    EXPECT_EQ(0u, Notifications());
    EXPECT_FALSE(picker.IsDateAllowed(COleDateTime(2024, 4, 25, 9, 30, 0)));
    EXPECT_FALSE(picker.IsDateAllowed(COleDateTime(2024, 4, 9, 9, 30, 0)));
    EXPECT_TRUE(picker.IsDateAllowed(COleDateTime(2024, 4, 20, 9, 30, 0)));
    // The pending 2 and this 0 make 20, which lies within the limits: the first accepted key of
    // the test, and so its only notification.
    KeyToWindow(picker, '0');
    EXPECT_EQ("2024-04-20 09:30:00", DateText(picker.value));
    EXPECT_EQ(1u, Notifications());
}

TEST_F(PickerFixture, RangeLimits_ArrowsStopAtTheLimits)
{
    Make(COleDateTime(2024, 4, 19, 9, 30, 0));
    picker.minDate = COleDateTime(2024, 4, 18, 0, 0, 0);
    // The limit falls at noon, so the test can tell a value moved onto the limit from a step that
    // was refused.
    picker.maxDate = COleDateTime(2024, 4, 20, 12, 0, 0);
    ClickPart(LxPartDay);
    KeyToWindow(picker, VK_UP);
    EXPECT_EQ("2024-04-20 09:30:00", DateText(picker.value));
    // One more day would be 21 April 09:30, past the limit, so the value becomes the limit itself,
    // time included. A further step finds it there and leaves it.
    KeyToWindow(picker, VK_UP);
    EXPECT_EQ("2024-04-20 12:00:00", DateText(picker.value));
    KeyToWindow(picker, VK_UP);
    EXPECT_EQ("2024-04-20 12:00:00", DateText(picker.value));
    frame.commands.clear();
    // From 20 April 12:00 the steps give 19 April 12:00 and 18 April 12:00. The third would be 17
    // April, below the lower limit, so the value lands on 18 April 00:00.
    KeyToWindow(picker, VK_DOWN);
    KeyToWindow(picker, VK_DOWN);
    KeyToWindow(picker, VK_DOWN);
    EXPECT_EQ("2024-04-18 00:00:00", DateText(picker.value));
}

TEST_F(PickerFixture, DatesOutsideTheLibraryRange_AreRefusedNotWrapped)
{
    Make(COleDateTime(9998, 12, 31, 9, 30, 0));
    // Every value in this year can be held by COleDateTime, yet the picker's own range ends a year
    // earlier.
    EXPECT_FALSE(picker.IsDateAllowed(COleDateTime(9999, 1, 1, 0, 0, 0)));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(picker.IsDateAllowed(invalid));
    // Four typed year digits "9999" stop at 9998.
    picker.twoDigitYearEntry = FALSE;
    ClickPart(LxPartYear);
    for (UINT key : {'9', '9', '9', '9'})
        KeyToWindow(picker, key);
    EXPECT_EQ("9998-12-31 09:30:00", DateText(picker.value));
    // Clicked again so that the arrow acts on the year, wherever the typing left the active part.
    ClickPart(LxPartYear);
    KeyToWindow(picker, VK_UP);
    EXPECT_EQ("9998-12-31 09:30:00", DateText(picker.value));
    // No limits were set in this test, so these are the picker's defaults, and they cover the
    // years 100 to 9998 in full.
    EXPECT_EQ("0100-01-01 00:00:00", DateText(picker.minDate));
    EXPECT_EQ("9998-12-31 23:59:59", DateText(picker.maxDate));
}

TEST_F(PickerFixture, CheckBox_UncheckedControlHasNoValueAndTakesOnlyTheBox)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0), 2, kPickerState | CLxDateTimeCtrl::kCheckBox);
    // When present, the check box is the first part. Loops over the date and time parts therefore
    // start at index 1.
    ASSERT_EQ(LxPartCheckBox, picker.parts[0]);
    // Zero stands for no date: setting it clears the check mark, and GetDate returns it for as
    // long as the box is unchecked.
    picker.SetDateValue(0.0);
    EXPECT_FALSE(picker.isChecked);
    EXPECT_EQ(0.0, picker.GetDate());
    EXPECT_FALSE(picker.spin.IsWindowEnabled());
    // Clicks on other parts and arrows do nothing while unchecked.
    const int before = picker.activePartIndex;
    ClickWindow(picker, picker.partRects[PartIndex(LxPartYear)].CenterPoint());
    EXPECT_EQ(before, picker.activePartIndex);
    KeyToWindow(picker, VK_RIGHT);
    EXPECT_EQ(before, picker.activePartIndex);
    ClickWindow(picker, picker.checkBoxRect.CenterPoint());
    EXPECT_TRUE(picker.isChecked);
    // Checking the box gives the picker a date again, although the last value set was zero.
    EXPECT_NE(0.0, picker.GetDate());
    // One notification for the whole test: neither setting zero nor the ignored click and arrow
    // reached the parent.
    EXPECT_EQ(1u, Notifications());
}

TEST_F(PickerFixture, DoubleClick_TheSecondClickOnlyTellsTheParent)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0), 2, kPickerState | CLxDateTimeCtrl::kCheckBox);
    picker.SetDateValue(0.0);
    ASSERT_FALSE(picker.isChecked);
    const CPoint box = picker.checkBoxRect.CenterPoint();
    ClickWindow(picker, box);
    ASSERT_TRUE(picker.isChecked);
    // Both lists are cleared together, so that the exact comparisons below see only the
    // double-click.
    frame.commands.clear();
    frame.codes.clear();
    // Windows sends the second press of a double-click as this message in place of a second
    // WM_LBUTTONDOWN. Handled as a plain press, it would clear the check mark just set.
    picker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    ReleaseWindow(picker, box);
    EXPECT_TRUE(picker.isChecked);
    EXPECT_EQ(std::vector<UINT>{kPickerId}, frame.commands);
    EXPECT_EQ(std::vector<UINT>{BN_DOUBLECLICKED}, frame.codes);

    // On the drop button the open calendar stays as it is.
    const CPoint drop = picker.dropButtonRect.CenterPoint();
    ClickWindow(picker, drop);
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    const HWND calendar = picker.dropDownCalendar->GetSafeHwnd();
    picker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    ReleaseWindow(picker, drop);
    // Gives a posted close the chance to run before the calendar is checked. Comparing the handle
    // also rules out a calendar that was closed and opened anew.
    PumpCalendarMessages(10);
    EXPECT_TRUE(::IsWindow(calendar));
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    EXPECT_EQ(calendar, picker.dropDownCalendar->GetSafeHwnd());
    picker.CloseDropDownCalendar(COleDateTime());
}

TEST_F(PickerFixture, DropButton_APressThatClosesTheCalendarShowsTheButtonPressed)
{
    // A picker that records whether the drop button was pressed at each of its paints.
    struct PaintRecorder : CLxDateTimeCtrl {
        void DrawItem(LPDRAWITEMSTRUCT drawItem) override
        {
            // Recorded before the base class paints, so the entry is the state this paint shows.
            pressedAtPaint.push_back(dropButtonPressed);
            CLxDateTimeCtrl::DrawItem(drawItem);
        }
        std::vector<BOOL> pressedAtPaint;
    } recorder;
    // Make works on the fixture's own picker, so this one is set up by hand with the same state
    // and id.
    recorder.dateOrder = 1;
    recorder.keepRuntimeLocale = TRUE;
    recorder.SetState(kPickerState, 0x1BF);
    recorder.SetDateValue(COleDateTime(2024, 4, 15, 9, 30, 0).m_dt);
    ASSERT_TRUE(recorder.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &frame, kPickerId));
    // Opened by a direct call, not a click, so the button has not been pressed before the press
    // under test.
    recorder.OnDropDownCalendar();
    ASSERT_NE(nullptr, recorder.dropDownCalendar);
    // The focus on the calendar's Today button: taking it back does not close the calendar, the press does.
    ASSERT_TRUE(recorder.dropDownCalendar->todayButton.IsWindowVisible());
    recorder.dropDownCalendar->todayButton.SetFocus();
    ASSERT_NE(nullptr, recorder.dropDownCalendar);
    // Pending paints are carried out now and then forgotten, so the list holds only those caused
    // by the press.
    recorder.Redraw();
    recorder.UpdateWindow();
    recorder.pressedAtPaint.clear();
    const CPoint drop = recorder.dropButtonRect.CenterPoint();
    PressWindow(recorder, drop);
    EXPECT_EQ(nullptr, recorder.dropDownCalendar);
    // Exactly one: none would mean the press closed the calendar without showing the button down,
    // and more would mean needless repaints of the same state.
    EXPECT_EQ(1, std::count(recorder.pressedAtPaint.begin(), recorder.pressedAtPaint.end(), TRUE))
        << recorder.pressedAtPaint.size() << " paints";
    ReleaseWindow(recorder, drop);
    EXPECT_FALSE(recorder.dropButtonPressed);
    // The recorder is local to the test and TearDown knows only the fixture's picker, so its
    // window is destroyed here, while the object and its parent still exist.
    recorder.DestroyWindow();
}

TEST_F(PickerFixture, DropDownCalendar_ChoosesADayAndKeepsTheTime)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    ClickWindow(picker, picker.dropButtonRect.CenterPoint());
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    CLxCalendar& calendar = *picker.dropDownCalendar;
    // Kept because the picker's pointer is null once the calendar closes, while the handle can
    // still be asked whether its window exists.
    const HWND calendarWindow = calendar.GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(calendarWindow));
    EXPECT_EQ(std::vector<std::string>{"2024-04-15"}, SelectedDays(calendar));
    // Right-aligned under the picker.
    CRect owner, popup;
    picker.GetWindowRect(owner);
    calendar.GetWindowRect(popup);
    EXPECT_EQ(owner.bottom, popup.top);
    EXPECT_EQ(owner.right, popup.right);
    // The Today button shows below the month, inside the popup.
    CRect today, popupClient;
    calendar.GetClientRect(popupClient);
    ASSERT_TRUE(calendar.todayButton.IsWindowVisible());
    calendar.todayButton.GetWindowRect(today);
    // Brought from screen to client coordinates, the ones monthsRect and popupClient use.
    calendar.ScreenToClient(today);
    EXPECT_GE(today.top, calendar.monthsRect.bottom);
    EXPECT_LE(today.bottom, popupClient.bottom);
    EXPECT_GE(popupClient.Height(), calendar.monthHeight + today.Height());

    const CPoint day = DayPoint(calendar, Day(2024, 4, 22));
    // The press selects and the release closes, so the calendar still exists between the two
    // calls.
    PressWindow(calendar, day);
    ReleaseWindow(calendar, day);
    PumpCalendarMessages(10);
    EXPECT_FALSE(::IsWindow(calendarWindow));
    EXPECT_EQ(nullptr, picker.dropDownCalendar);
    // Only the date is taken from the calendar; 09:30 comes from the old value.
    EXPECT_EQ("2024-04-22 09:30:00", DateText(picker.value));
    EXPECT_EQ(1u, Notifications());
}

TEST_F(PickerFixture, DropDownCalendar_TellsOnlyThePickerAndGivesTheFocusBack)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    // The focus checks below can only hold if the frame really has the input focus first.
    ASSERT_TRUE(WaitForInputFocus(frame.GetSafeHwnd()));
    frame.selectionChanges = 0;
    ClickWindow(picker, picker.dropButtonRect.CenterPoint());
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    CLxCalendar& calendar = *picker.dropDownCalendar;
    const HWND calendarWindow = calendar.GetSafeHwnd();
    // A window of its own: the frame holding the picker hears nothing of its selection.
    EXPECT_EQ(nullptr, ::GetWindow(calendarWindow, GW_OWNER));
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return ::GetFocus() == calendarWindow; }));
    // A wheel notch scrolls a month back and the selection follows it.
    calendar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // One notch forward moves from April to March and takes the selected 15th along. The picker's
    // value follows only when a day is clicked.
    EXPECT_EQ(std::vector<std::string>{"2024-03-15"}, SelectedDays(calendar));
    const CPoint day = DayPoint(calendar, Day(2024, 3, 22));
    PressWindow(calendar, day);
    ReleaseWindow(calendar, day);
    PumpAppMessages(10);
    EXPECT_FALSE(::IsWindow(calendarWindow));
    EXPECT_EQ("2024-03-22 09:30:00", DateText(picker.value));
    // Both the wheel and the click changed the calendar's selection, so a zero here shows that
    // neither change was passed on to the frame.
    EXPECT_EQ(0, frame.selectionChanges);
    // The frame is active again, with the focus on the picker.
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return ::GetFocus() == picker.GetSafeHwnd(); }));
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetActiveWindow());
}

TEST_F(PickerFixture, DropDownCalendar_EscapeKeyClosesAnOpenMonthPickerFirst)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    ASSERT_TRUE(WaitForInputFocus(frame.GetSafeHwnd()));
    ClickWindow(picker, picker.dropButtonRect.CenterPoint());
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    CLxCalendar& calendar = *picker.dropDownCalendar;
    const HWND calendarWindow = calendar.GetSafeHwnd();
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return ::GetFocus() == calendarWindow; }));
    CRect month;
    ASSERT_TRUE(calendar.GetMonthRect(0, month));
    // The middle of the month's title row: halfway across, and half of one cell height plus margin
    // below the top. The month picker opens on the press, so no release is sent.
    PressWindow(calendar, CPoint(month.CenterPoint().x, month.top + (calendar.cellHeight + calendar.vertMargin) / 2));
    ASSERT_NE(nullptr, calendar.monthPickerWnd);
    // The focus stays on the calendar while the month picker is open, so the typed Escape arrives
    // at the calendar, which has to decide what to close.
    ASSERT_EQ(calendarWindow, ::GetFocus());
    // The first Escape closes the month picker only, the second the drop-down.
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return calendar.monthPickerWnd == nullptr; }));
    // An ASSERT, because the lines below still use the calendar reference, which needs the window
    // to be open.
    ASSERT_TRUE(::IsWindow(calendarWindow));
    EXPECT_EQ(&calendar, picker.dropDownCalendar);
    // Still April: Escape closed the month picker without choosing a month.
    EXPECT_EQ(4, calendar.firstMonth);
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return !::IsWindow(calendarWindow); }));
    EXPECT_EQ(nullptr, picker.dropDownCalendar);
    EXPECT_EQ("2024-04-15 09:30:00", DateText(picker.value));
    EXPECT_EQ(0u, Notifications());
}

TEST_F(PickerFixture, DropDownCalendar_SameDayOrEscapeChangesNothing)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    ClickWindow(picker, picker.dropButtonRect.CenterPoint());
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    const CPoint day = DayPoint(*picker.dropDownCalendar, Day(2024, 4, 15));
    // Choosing the day already selected closes the calendar like any other choice, but the value
    // stays equal, so the parent is not told.
    PressWindow(*picker.dropDownCalendar, day);
    ReleaseWindow(*picker.dropDownCalendar, day);
    EXPECT_EQ(nullptr, picker.dropDownCalendar);
    EXPECT_EQ(0u, Notifications());

    ClickWindow(picker, picker.dropButtonRect.CenterPoint());
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    const HWND calendarWindow = picker.dropDownCalendar->GetSafeHwnd();
    // The message is built by hand because PreTranslateMessage is called by the message loop; a
    // key sent straight to the window's procedure would pass it by. A TRUE result means the key
    // was used up and must not be dispatched.
    MSG escape = {calendarWindow, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    EXPECT_TRUE(picker.dropDownCalendar->PreTranslateMessage(&escape));
    EXPECT_FALSE(::IsWindow(calendarWindow));
    EXPECT_EQ("2024-04-15 09:30:00", DateText(picker.value));
    EXPECT_EQ(0u, Notifications());
}

TEST_F(PickerFixture, Layout_PartsButtonsAndSpinInPlace)
{
    Make(COleDateTime(2024, 9, 28, 23, 59, 0), 2, kPickerState | CLxDateTimeCtrl::kCheckBox);
    // Sized taller than the font needs, the picker shrinks to fit, and its check box is centred in the final height.
    for (int height : {100, 24}) {
        SCOPED_TRACE(height);
        picker.SetWindowPos(nullptr, 0, 0, 190, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect client;
        picker.GetClientRect(client);
        // Smaller than the height asked for in both rounds: the picker sets its own height, even
        // when given only 24.
        ASSERT_LT(client.Height(), height);
        const CRect& box = picker.checkBoxRect;
        // The added 1 rounds an odd gap up: a client height of 20 and a box of 13 give (20 - 13 +
        // 1) / 2 = 4. The lower bound of 0 keeps a box taller than the client from starting above
        // it.
        EXPECT_EQ(client.top + std::max(0, (client.Height() - box.Height() + 1) / 2), box.top);
        EXPECT_LE(box.bottom, client.bottom);
    }
    CRect client;
    picker.GetClientRect(client);
    CClientDC dc(&picker);
    // GetTextExtent measures with the font selected into the device context, so the GUI font must
    // be in place before the widths are compared, and the old one is put back before the context
    // goes.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_LE(picker.checkBoxRect.right, picker.partsRect.left);
    // Index 0 is the check box, which lies to the left of partsRect. For the same reason
    // neighbours are compared only from index 2 on.
    for (int i = 1; i < picker.partCount; ++i) {
        const CRect& part = picker.partRects[i];
        EXPECT_GE(part.left, picker.partsRect.left) << i;
        EXPECT_LE(part.right, picker.dropButtonRect.left) << i;
        if (i > 1) {
            EXPECT_LE(picker.partRects[i - 1].right, part.left) << i;
        }
        EXPECT_LE(dc.GetTextExtent(picker.FormatPart(picker.parts[i], picker.value)).cx, part.Width()) << i;
    }
    ::SelectObject(dc.GetSafeHdc(), old);
    CRect spin;
    // The spin is a window of its own, so its place is known in screen coordinates and must be
    // converted to compare with the picker's rectangles.
    picker.spin.GetWindowRect(spin);
    picker.ScreenToClient(spin);
    EXPECT_TRUE(picker.spin.IsWindowVisible());
    EXPECT_LE(picker.dropButtonRect.right, spin.left);
    EXPECT_LE(spin.right, client.right);
    EXPECT_LE(picker.dropButtonRect.bottom, client.bottom);
}

TEST_F(PickerFixture, Paint_ActivePartHighlightedAndDropButtonDrawn)
{
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    ClickPart(LxPartMonth);
    // The highlight belongs to the active part of a focused picker, so the colour checks below
    // rest on this.
    ASSERT_TRUE(picker.hasFocus);
    CRect client;
    picker.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    // A hand-made owner-draw request that sends the painting to a memory surface, where the pixels
    // can be counted whatever covers the window on screen.
    DRAWITEMSTRUCT item = {
        ODT_BUTTON, kPickerId, 0, ODA_DRAWENTIRE, ODS_FOCUS, picker.GetSafeHwnd(), surface.Dc().GetSafeHdc(),
        client,     0};
    picker.DrawItem(&item);
    const CRect month = picker.partRects[PartIndex(LxPartMonth)];
    const CRect day = picker.partRects[PartIndex(LxPartDay)];
    EXPECT_GT(surface.CountColor(month, g_globalUiData.highlightColor), 0);
    EXPECT_EQ(0, surface.CountColor(day, g_globalUiData.highlightColor));
    EXPECT_GT(surface.CountColor(day, g_globalUiData.windowTextColor), 0);
    // The two counts together ask for a button face with something drawn on it; a missing face or
    // a blank one fails.
    EXPECT_GT(surface.CountColor(picker.dropButtonRect, g_globalUiData.barFaceColor), 0);
    EXPECT_GT(surface.CountOtherThan(picker.dropButtonRect, g_globalUiData.barFaceColor), 0);

    // With its calendar dropped down: the picker and the popup in one picture.
    ClickWindow(picker, picker.dropButtonRect.CenterPoint());
    ASSERT_NE(nullptr, picker.dropDownCalendar);
    CLxCalendar& calendar = *picker.dropDownCalendar;
    CRect owner, popup, popupClient;
    picker.GetWindowRect(owner);
    calendar.GetWindowRect(popup);
    calendar.GetClientRect(popupClient);
    CRect all;
    // The smallest screen rectangle holding both windows. Subtracting its top-left corner turns a
    // screen position into a position in the combined picture.
    all.UnionRect(owner, popup);
    TestSurface both(all.Width(), all.Height(), RGB(255, 255, 255));
    // Painted again on the same surface, now with the calendar open.
    picker.DrawItem(&item);
    CRect spinRect;
    picker.spin.GetWindowRect(spinRect);
    picker.ScreenToClient(spinRect);
    // DrawItem paints the picker alone; the spin is a child window and has to be printed
    // separately at its own place.
    PrintClientTree(surface.Dc().GetSafeHdc(), picker.spin.GetSafeHwnd(), spinRect.TopLeft());
    both.Dc().BitBlt(owner.left - all.left, owner.top - all.top, client.Width(), client.Height(), &surface.Dc(), 0, 0,
                     SRCCOPY);
    TestSurface calendarSurface(popupClient.Width(), popupClient.Height());
    PrintClientTree(calendarSurface.Dc().GetSafeHdc(), calendar.GetSafeHwnd(), CPoint(0, 0));
    both.Dc().BitBlt(popup.left - all.left + 1, popup.top - all.top + 1, popupClient.Width(), popupClient.Height(),
                     &calendarSurface.Dc(), 0, 0, SRCCOPY);
    both.SavePng("picker_dropped_down");
    // The popup shows the picker's day selected in the look's selection colour.
    CRect selected;
    ASSERT_TRUE(calendar.GetDayRect(2024, 4, 15, selected));
    // Sampled one pixel in from the cell's corner, to read the background and not the digits in
    // the middle.
    EXPECT_EQ(g_globalUiData.btnFaceColor, calendarSurface.Color(selected.left + 1, selected.top + 1));
}

} // namespace

TEST_F(PickerFixture, SpinNotifications_StepThePartAndGiveTheFocusBack)
{
    // No part is clicked first: the step from 15 to 16 below relies on the day being active in a
    // new picker.
    Make(COleDateTime(2024, 4, 15, 9, 30, 0));
    struct Case {
        const char* name;
        UINT code;
        int delta;
        int expectedDay;
    };
    // A press of the up arrow (delta -1) steps the day up; any other notice only brings the focus back.
    const Case cases[] = {{"up arrow", UDN_DELTAPOS, -1, 16}, {"capture released", NM_RELEASEDCAPTURE, 0, 16}};
    for (const Case& c : cases) {
        // The focus is taken away first, so that finding it on the picker afterwards can only be
        // the work of the notice.
        frame.SetFocus();
        ASSERT_NE(::GetFocus(), picker.GetSafeHwnd()) << c.name;
        // Stands for what the spin would send its parent: the header names the sender and the
        // notice, and wParam repeats the sender's id, as WM_NOTIFY requires.
        NMUPDOWN change = {};
        change.hdr.hwndFrom = picker.spin.GetSafeHwnd();
        change.hdr.idFrom = static_cast<UINT_PTR>(picker.spin.GetDlgCtrlID());
        change.hdr.code = c.code;
        change.iDelta = c.delta;
        picker.SendMessage(WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ(::GetFocus(), picker.GetSafeHwnd()) << c.name;
        EXPECT_EQ(picker.value.GetDay(), c.expectedDay) << c.name;
    }
}
