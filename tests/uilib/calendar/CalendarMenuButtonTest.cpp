// Calendar menu buttons of one command on two real bars of a frame, and calendar bars: dates kept in step, the
// popup's pick running the command once, the archive record and the bar's size.
#include "CalendarTestSupport.h"

#include "tests/TestSupport.h"
#include "tests/ScopedLook.h"
#include "tests/TestSurface.h"
#include "tests/uilib/toolbars/HostedButtonFixture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/calendar/CalendarBar.h"
#include "uilib/calendar/CalendarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives calendar buttons that share one command id on two toolbars, and calendar bars with the
// same id, and checks that a date set or picked in one shows up in the others. The date goes by
// command: SetDate with notification, or a mouse pick, updates the buttons, the bars and the
// DatesByCommand map. Later tests leave the fixture and draw a single button on a surface to check
// pixels of its border and arrow. Several tests change static state of the library, such as the
// look or the animation type, which has to be put back for those that follow.
const UINT kDateCommand = 0x7311;

// The static object outlives each fixture, so the reference handed to the base constructor stays
// valid. It is built at the first call, not at program start.
const CLxCalendarMenuButton& CalendarPrototype()
{
    static CLxCalendarMenuButton prototype(kDateCommand, -1, L"Date");
    return prototype;
}

class CalendarMenuButtonTest : public HostedButtonTest {
protected:
    CalendarMenuButtonTest() : HostedButtonTest(kDateCommand, CalendarPrototype()) {}
    // The cast is unchecked and relies on the fixture having put the calendar button at index 0 of
    // the bar.
    static CLxCalendarMenuButton* Button(const CLxToolBar& bar)
    {
        return static_cast<CLxCalendarMenuButton*>(bar.GetButton(0));
    }
    // Adds up the zero entries of both lists, frame.codes and posted, so a command that arrived
    // once by each way would count as 2 and fail a test that expects one run.
    size_t Runs() const
    {
        return static_cast<size_t>(std::count(frame.codes.begin(), frame.codes.end(), 0u)) +
               static_cast<size_t>(std::count(posted.begin(), posted.end(), 0u));
    }
};

// The bar is created before the date is set, so it has to be reached by the notification. One call
// on the top button must change the bottom button, the bar's selection and the map entry of the
// command.
TEST_F(CalendarMenuButtonTest, SetDate_KeepsEveryButtonAndBarOfTheCommandInStep)
{
    CLxCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(300, 10, 520, 200), kDateCommand, FALSE, WS_CHILD | WS_VISIBLE));
    Button(top)->SetDate(Day(2024, 5, 17), TRUE);
    EXPECT_EQ(DateText(Day(2024, 5, 17)), DateText(Button(bottom)->date));
    EXPECT_EQ(std::vector<std::string>{"2024-05-17"}, SelectedDays(bar.calendar));
    COleDateTime recorded;
    ASSERT_TRUE(CLxCalendarMenuButton::DatesByCommand.Lookup(kDateCommand, recorded));
    EXPECT_EQ(DateText(Day(2024, 5, 17)), DateText(recorded));
    // Without notification only the button itself changes.
    Button(bottom)->SetDate(Day(2024, 6, 1), FALSE);
    EXPECT_EQ(DateText(Day(2024, 5, 17)), DateText(Button(top)->date));
    // The window goes while its C++ object still exists; the frame, its parent, lives on after
    // this test body.
    bar.DestroyWindow();
}

// Starts on the 17th and picks the 22nd, so the checks at the end cannot pass on the old date.
TEST_F(CalendarMenuButtonTest, PickInThePopup_SetsBothButtonsAndRunsTheCommandOnce)
{
    Button(top)->SetDate(Day(2024, 5, 17), TRUE);
    ASSERT_TRUE(Button(top)->OnClick(&top, FALSE));
    Pump(30);
    auto* popup = DYNAMIC_DOWNCAST(CCalendarPopup, Button(top)->GetPopupMenu());
    ASSERT_NE(nullptr, popup);
    CLxCalendar& calendar = popup->GetCalendarBar().calendar;
    ASSERT_NE(nullptr, calendar.GetSafeHwnd());
    EXPECT_EQ(std::vector<std::string>{"2024-05-17"}, SelectedDays(calendar));
    // The popup's bar is a single month, inside the popup.
    CRect popupRect, calendarRect;
    popup->GetWindowRect(popupRect);
    calendar.GetWindowRect(calendarRect);
    EXPECT_TRUE(CRect().IntersectRect(popupRect, calendarRect));
    EXPECT_EQ(1, calendar.monthCount);

    // The point is looked up only now, because it depends on where the open calendar has laid out
    // that day.
    const CPoint day = DayPoint(calendar, Day(2024, 5, 22));
    PressWindow(calendar, day);
    ReleaseWindow(calendar, day);
    Pump(60);
    EXPECT_EQ(DateText(Day(2024, 5, 22)), DateText(Button(top)->date));
    EXPECT_EQ(DateText(Day(2024, 5, 22)), DateText(Button(bottom)->date));
    // Both buttons changed, yet the command ran once. The count also covers the SetDate at the
    // start, so setting a date with notification must not run the command.
    EXPECT_EQ(1u, Runs());
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
}

// Opens, unfolds and closes the popup once for each animation setting. The kind is checked first,
// then the look of the hidden bar, then the state after the last step.
TEST_F(CalendarMenuButtonTest, Popup_OpensWithTheMenusAnimation)
{
    struct Case {
        int type;
        int systemAnimation;
        int systemFade;
        int expectedKind;
    };
    // Types 0, 2 and 3 are taken as they are, whatever the system says. 999 follows the system:
    // animation and fade give 3, animation alone gives 2, and fade without animation gives 0.
    const Case cases[] = {
        {0, 1, 1, 0}, {2, 0, 0, 2}, {3, 0, 0, 3}, {999, 1, 1, 3}, {999, 1, 0, 2}, {999, 0, 1, 0},
    };
    // The old values are kept before the first change, so they come back even when an ASSERT
    // leaves the loop early.
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    lxtest::Restore keepAnimationSpeed(CLxPopupMenu::AnimationSpeed);
    lxtest::Restore keepMenuAnimation(g_globalUiData.menuAnimation);
    lxtest::Restore keepMenuFade(g_globalUiData.menuFade);
    // The steps are run by the test: the timer never comes within it.
    CLxPopupMenu::AnimationSpeed = 600000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.systemAnimation << " " << c.systemFade);
        CLxPopupMenu::AnimationType = c.type;
        g_globalUiData.menuAnimation = c.systemAnimation;
        g_globalUiData.menuFade = c.systemFade;
        ASSERT_TRUE(Button(top)->OnClick(&top, FALSE));
        Pump(10);
        auto* popup = DYNAMIC_DOWNCAST(CCalendarPopup, Button(top)->GetPopupMenu());
        ASSERT_NE(nullptr, popup);
        CLxCalendarBar& bar = popup->GetCalendarBar();
        EXPECT_EQ(c.expectedKind, popup->GetAnimationKind());
        // With kind 0 the bar must be visible at once. With any other kind it must still be hidden
        // here, and it is checked again after the steps.
        EXPECT_EQ(c.expectedKind == 0, bar.IsWindowVisible() != FALSE) << "hidden while it unfolds";
        if (c.expectedKind != 0) {
            // The unfolding picture of the hidden bar holds the calendar: its day numbers in the text colour.
            CRect client, place;
            bar.GetClientRect(client);
            // GetWindowRect answers in screen coordinates, while the picture starts at the bar's
            // client corner, so the rectangle is converted before pixels are counted in it.
            bar.calendar.GetWindowRect(place);
            bar.ScreenToClient(place);
            // The magenta ground is there to differ from the text colour, so the pixels counted
            // come from what PaintBar drew.
            TestSurface picture(client.Width(), client.Height(), RGB(255, 0, 255));
            bar.PaintBar(&picture.Dc());
            EXPECT_GT(picture.CountColor(place, g_globalUiData.windowTextColor), 30);
        }
        // The limit of 100 steps turns an animation that never finishes into a failed check below
        // instead of an endless loop.
        for (int step = 0; step < 100 && !popup->IsAnimationDone(); ++step)
            popup->AnimationStep(CLxPopupMenu::AnimationSpeed);
        EXPECT_TRUE(popup->IsAnimationDone());
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_TRUE(bar.calendar.IsWindowVisible());
        // A second click closes it.
        Button(top)->OnClick(&top, FALSE);
        Pump(10);
        // The popup has to be gone before the next case, whose first click would otherwise close
        // it instead of opening a new one.
        EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
    }
}

// The flag is static and shared by all toolbars. The check between setting and clearing it is an
// EXPECT, so a failure still reaches the line that clears it.
TEST_F(CalendarMenuButtonTest, PopupDuringCustomisation_DoesNotOpen)
{
    CLxToolBar::CustomizeModeActive = TRUE;
    EXPECT_FALSE(Button(top)->OnClick(&top, FALSE));
    CLxToolBar::CustomizeModeActive = FALSE;
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
}

TEST_F(CalendarMenuButtonTest, LoadedButton_TakesTheDateOfItsCommand)
{
    Button(top)->SetDate(Day(2024, 7, 4), TRUE);
    const std::vector<BYTE> record = ArchiveRecord(*Button(top));
    // Built without command or date, so both values checked below must have come in through
    // reading the record.
    CLxCalendarMenuButton loaded;
    ReadArchiveRecord(loaded, record);
    EXPECT_EQ(kDateCommand, loaded.m_nID);
    EXPECT_EQ(DateText(Day(2024, 7, 4)), DateText(loaded.date));
}

// Here the bar stands on the frame by itself, with no popup and no button clicked. A pick in it
// must still reach both buttons and run the command once.
TEST_F(CalendarMenuButtonTest, PickInAStandingBar_StoresTheDateAndSendsTheCommand)
{
    CLxCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(300, 10, 520, 200), kDateCommand, FALSE, WS_CHILD | WS_VISIBLE));
    // Brings August 2024 into view, so that the 9th has a point to press, and selects a day other
    // than the one picked.
    bar.calendar.SetDate(Day(2024, 8, 1));
    const CPoint day = DayPoint(bar.calendar, Day(2024, 8, 9));
    PressWindow(bar.calendar, day);
    ReleaseWindow(bar.calendar, day);
    Pump(30);
    EXPECT_EQ(DateText(Day(2024, 8, 9)), DateText(Button(top)->date));
    EXPECT_EQ(DateText(Day(2024, 8, 9)), DateText(Button(bottom)->date));
    EXPECT_EQ(1u, Runs());
    // Its size follows the calendar's month and grows by the Today strip.
    const CSize plain = bar.CalcDynamicSize(FALSE);
    EXPECT_EQ(bar.calendar.monthWidth + 2 * bar.calendar.popupHorzMargin, plain.cx);
    EXPECT_EQ(bar.calendar.monthHeight + 2 * bar.calendar.popupVertMargin, plain.cy);
    bar.calendar.EnableTodayButton(TRUE);
    CRect button;
    bar.calendar.todayButton.GetClientRect(button);
    // Makes sure the strip has a height, as the sum below would otherwise hold without it.
    EXPECT_GT(button.Height(), 0);
    // The strip adds the button's height and 10 pixels: a button 20 pixels high would make the bar
    // 30 higher than before.
    EXPECT_EQ(bar.calendar.monthHeight + 2 * bar.calendar.popupVertMargin + button.Height() + 10,
              bar.CalcDynamicSize(FALSE).cy);
    bar.DestroyWindow();
}

// The bar sits in a plain STATIC window that is itself a child of the frame. The command target
// must be that direct owner, not the frame further up.
TEST_F(CalendarMenuButtonTest, ControlBar_SendsItsCommandsToAnOwnerThatIsNoFrame)
{
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(300, 10, 520, 200), &frame, 77));
    CLxCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&holder, CRect(0, 0, 220, 190), kDateCommand, FALSE, WS_CHILD | WS_VISIBLE));
    // A missing target is turned into a null handle, so the comparison fails with a message
    // instead of crashing the test program.
    EXPECT_EQ(holder.GetSafeHwnd(),
              bar.GetCommandTarget() != nullptr ? bar.GetCommandTarget()->GetSafeHwnd() : nullptr);
    bar.DestroyWindow();
    holder.DestroyWindow();
}

// 0x1B is binary 11011, so of the five lowest option bits only 0x04 is clear.
TEST(CalendarBarOptions, DefaultBar_WeekNumbersOnMultipleSelectionOff)
{
    CLxCalendarBar bar;
    EXPECT_EQ(0x1Bu, bar.GetOptions());
    lxtest::Restore<BOOL> keep(CLxToolBar::ShowTooltips);
    CLxToolBar::ShowTooltips = FALSE;
    // Constructing a bar is enough to turn the shared tooltip flag back on; no window is created.
    // The flag's earlier value was kept above, as this changes it for all toolbars.
    CLxCalendarBar another;
    EXPECT_TRUE(CLxToolBar::ShowTooltips);
}

// A calendar button on a bar whose last click may have been on its arrow.
class SplitCalendarButton : public CLxCalendarMenuButton {
public:
    // Setting m_arrow gives the button an arrow part. Draw works out where that part lies, so the
    // tests read ArrowRect only after drawing.
    SplitCalendarButton() : CLxCalendarMenuButton(kDateCommand, -1, L"") { m_arrow = TRUE; }
    void SetArrowClicked(BOOL on) { m_arrowClicked = on; }
    const CRect& ArrowRect() const { return m_arrowRect; }
};

// Draws the same pressed button twice, with and without a preceding arrow click, and samples
// single pixels on the border lines of its two parts.
TEST(CalendarMenuButtonDraw, APressAfterAnArrowClickSplitsTheBorderBetweenButtonAndArrow)
{
    const COLORREF light = g_globalUiData.barHighlightColor;
    const COLORREF dark = g_globalUiData.barShadowColor;
    // If the two colours were equal, a raised edge could not be told from a sunk one and the
    // samples would prove nothing.
    ASSERT_NE(light, dark);
    const CRect rect(0, 0, 60, 24);
    // The arrow part keeps the look's menu image margin (2) off the right edge.
    const int arrowLeft = rect.right - 2 - MenuGlyphImages::GetImageSize().cx - 3;
    struct Case {
        BOOL arrowClicked;
        COLORREF buttonTop, buttonBottom, arrowTop, arrowRight, arrowBottom, outerRight, outerBottom;
    };
    // Split: the button part raised, the arrow part sunk one pixel inside the right and bottom edges.
    // Unsplit: one sunk border round the whole button.
    const Case cases[] = {
        {TRUE, light, dark, dark, light, light, CLR_INVALID, CLR_INVALID},
        {FALSE, dark, light, dark, CLR_INVALID, CLR_INVALID, light, light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrowClicked);
        TestSurface surface(rect.Width(), rect.Height(), RGB(1, 2, 3));
        SplitCalendarButton button;
        button.m_nStyle |= kButtonPressed;
        button.SetArrowClicked(c.arrowClicked);
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, TRUE, TRUE, TRUE);
        EXPECT_EQ(arrowLeft, button.ArrowRect().left);
        // CLR_INVALID stands for a place with no border line: the pixel may have any colour except
        // the two border colours.
        auto expect = [&](int x, int y, COLORREF colour) {
            if (colour == CLR_INVALID) {
                EXPECT_NE(light, surface.Color(x, y)) << x << "," << y;
                EXPECT_NE(dark, surface.Color(x, y)) << x << "," << y;
            } else {
                EXPECT_EQ(colour, surface.Color(x, y)) << x << "," << y;
            }
        };
        // In the 60 x 24 button, x 4 lies in the button part. The arrow part's own lines are
        // sampled at x 56 and y 22, the outer border at x 59 and y 23. The column at x 58 must be
        // free of border colours in both cases, since it lies between the two.
        expect(4, 0, c.buttonTop);
        expect(4, rect.bottom - 1, c.buttonBottom);
        expect(arrowLeft + 3, 0, c.arrowTop);
        expect(rect.right - 4, 8, c.arrowRight);
        expect(rect.right - 2, 8, CLR_INVALID);
        expect(arrowLeft + 3, rect.bottom - 2, c.arrowBottom);
        expect(rect.right - 1, 8, c.outerRight);
        expect(arrowLeft + 3, rect.bottom - 1, c.outerBottom);
    }
}

// A look that grows every button that allows it by 8 x 6 pixels.
class GrowingCalendarLook : public CLxVisualManager {
    // The run-time class information lets the test below name this look with RUNTIME_CLASS and
    // install it through ScopedLook.
    DECLARE_DYNCREATE(GrowingCalendarLook)
public:
    CSize GetButtonExtraSize() override { return CSize(8, 6); }
};
IMPLEMENT_DYNCREATE(GrowingCalendarLook, CLxVisualManager)

// The dark pixels inside the arrow part, off the border lines round the button.
CRect DarkGlyphBox(TestSurface& surface, const CRect& arrow, const CRect& rect)
{
    CRect dark;
    // Rows and columns are clipped one pixel inside the button, so that a dark border line is not
    // taken for the glyph where the arrow part touches the edge.
    for (int y = std::max<int>(arrow.top, rect.top + 1); y < std::min<int>(arrow.bottom, rect.bottom - 1); ++y) {
        for (int x = std::max<int>(arrow.left, rect.left + 1); x < std::min<int>(arrow.right, rect.right - 1); ++x) {
            const COLORREF color = surface.Color(x, y);
            // The channels of a white pixel add up to 765, so a sum below 200 takes the dark core
            // of the glyph and leaves out the ground and light shades.
            if (GetRValue(color) + GetGValue(color) + GetBValue(color) < 200)
                dark.UnionRect(dark.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : dark, CRect(x, y, x + 1, y + 1));
        }
    }
    // Stays empty when no dark pixel was found; the callers assert against that before they
    // compare positions.
    return dark;
}

// One drawing of the split button: along or across the bar, with or without extra size, and the
// arrow rectangle Draw must arrive at.
struct ArrowCase {
    BOOL horizontal;
    BOOL extraSize;
    CRect arrow;
};

// Draws a split button in each case and checks its arrow part and that the glyph stands in its middle.
template <size_t N>
void ExpectArrowParts(const CRect& rect, const ArrowCase (&cases)[N])
{
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << " extra " << c.extraSize);
        TestSurface surface(rect.Width(), rect.Height(), RGB(255, 255, 255));
        SplitCalendarButton button;
        button.m_extraSize = c.extraSize;
        button.Draw(&surface.Dc(), rect, nullptr, c.horizontal, FALSE, FALSE, TRUE, TRUE);
        EXPECT_EQ(c.arrow, button.ArrowRect());
        const CRect dark = DarkGlyphBox(surface, button.ArrowRect(), rect);
        ASSERT_FALSE(dark.IsRectEmpty());
        // One pixel of tolerance, because CenterPoint rounds to whole pixels and an odd and an
        // even width cannot share an exact middle.
        EXPECT_NEAR(c.arrow.CenterPoint().x, dark.CenterPoint().x, 1);
        EXPECT_NEAR(c.arrow.CenterPoint().y, dark.CenterPoint().y, 1);
    }
}

TEST(CalendarMenuButtonDraw, ALookThatGrowsButtonsKeepsTheArrowInsideTheGrownEdges)
{
    const ScopedLook lookScope(RUNTIME_CLASS(GrowingCalendarLook));
    const CRect rect(0, 0, 60, 24);
    // Half of 8 x 6 is 4 x 3, and one more makes a shrink of 5 x 4. With a glyph 9 pixels wide,
    // the horizontal case with extra size would end at 60 - 5 - 2 - 4 = 49 and start at 49 - 9 - 3
    // = 37, from row 1 to row 17.
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // The arrow part is cut from the button shrunk by the menu image margin (2) along the bar and, with extra size,
    // by half the extra size plus one, then moved up and left by half the extra size.
    const ArrowCase cases[] = {
        {TRUE, FALSE, CRect(rect.right - 2 - glyph.cx - 3, 0, rect.right - 2, rect.bottom)},
        {TRUE, TRUE, CRect(rect.right - 5 - 2 - glyph.cx - 3 - 4, 4 - 3, rect.right - 5 - 2 - 4, rect.bottom - 4 - 3)},
        {FALSE, FALSE, CRect(0, rect.bottom - 2 - glyph.cy - 3, rect.right, rect.bottom - 2)},
        {FALSE, TRUE,
         CRect(5 - 4, rect.bottom - 4 - 2 - glyph.cy - 3 - 3, rect.right - 5 - 4, rect.bottom - 4 - 2 - 3)},
    };
    ExpectArrowParts(rect, cases);
}

TEST(CalendarMenuButtonDraw, AButtonThatTakesTheExtraSizeKeepsTheArrowAPixelInEvenWhenTheLookAddsNone)
{
    // Drops any look set earlier. The line below confirms that the one now in use adds nothing, as
    // the expected rectangles are worked out for an extra size of zero.
    CLxVisualManager::SetDefaultManager(nullptr);
    ASSERT_EQ(CSize(0, 0), CLxVisualManager::GetInstance()->GetButtonExtraSize());
    const CRect rect(0, 0, 60, 24);
    // With a glyph 9 pixels wide, the horizontal case with extra size would end at 60 - 1 - 2 = 57
    // and start at 57 - 9 - 3 = 45, from row 1 to row 23. There is no shift up and left here, as
    // half of zero is zero.
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // The arrow part is cut from the button shrunk by the menu image margin (2) along the bar and, with extra size,
    // by one more pixel on each side.
    const ArrowCase cases[] = {
        {TRUE, FALSE, CRect(rect.right - 2 - glyph.cx - 3, 0, rect.right - 2, rect.bottom)},
        {TRUE, TRUE, CRect(rect.right - 1 - 2 - glyph.cx - 3, 1, rect.right - 1 - 2, rect.bottom - 1)},
        {FALSE, FALSE, CRect(0, rect.bottom - 2 - glyph.cy - 3, rect.right, rect.bottom - 2)},
        {FALSE, TRUE, CRect(1, rect.bottom - 1 - 2 - glyph.cy - 3, rect.right - 1, rect.bottom - 1 - 2)},
    };
    ExpectArrowParts(rect, cases);
}

TEST(CalendarMenuButtonDraw, OnlyAPressMovesTheArrowNotACheck)
{
    const CRect rect(0, 0, 60, 24);
    struct Case {
        UINT style;
        int shift;
    };
    // The plain button has to come first, because its glyph position is what the other two are
    // measured against. A press moves the glyph one pixel right and down; a check leaves it in
    // place.
    const Case cases[] = {{0, 0}, {kButtonPressed, 1}, {kButtonChecked, 0}};
    CRect plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TestSurface surface(rect.Width(), rect.Height(), RGB(255, 255, 255));
        SplitCalendarButton button;
        button.m_nStyle |= c.style;
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, FALSE, FALSE, TRUE);
        const CRect dark = DarkGlyphBox(surface, button.ArrowRect(), rect);
        ASSERT_FALSE(dark.IsRectEmpty());
        if (c.style == 0)
            plain = dark;
        EXPECT_EQ(plain.left + c.shift, dark.left);
        EXPECT_EQ(plain.top + c.shift, dark.top);
    }
}

} // namespace

namespace {

// Adds each window to the vector passed through the LPARAM. Returning TRUE keeps the enumeration
// going; FALSE would end it at the first child.
BOOL CALLBACK CollectChild(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

} // namespace

// The calendar bar stands in for the popup menu's item bar: the popup holds no other bar window and is the open
// menu.
TEST_F(CalendarMenuButtonTest, Popup_HoldsOnlyItsCalendarBar)
{
    ASSERT_TRUE(Button(top)->OnClick(&top, FALSE));
    Pump(10);
    auto* popup = DYNAMIC_DOWNCAST(CCalendarPopup, Button(top)->GetPopupMenu());
    ASSERT_NE(nullptr, popup);
    std::vector<HWND> children;
    ::EnumChildWindows(popup->GetSafeHwnd(), CollectChild, reinterpret_cast<LPARAM>(&children));
    std::vector<HWND> direct;
    // EnumChildWindows also reports children of children, such as the calendar within the bar, so
    // only windows whose parent is the popup itself are kept.
    for (HWND child : children) {
        if (::GetParent(child) == popup->GetSafeHwnd())
            direct.push_back(child);
    }
    EXPECT_EQ(std::vector<HWND>({popup->GetCalendarBar().GetSafeHwnd()}), direct);
    EXPECT_EQ(popup, CLxPopupMenu::GetActiveMenu());
    // Menu keys find no items; Escape closes the popup.
    for (UINT key : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_HOME), UINT(VK_END), UINT(VK_NEXT), UINT('A')})
        popup->SendMessage(WM_KEYDOWN, key);
    Pump(10);
    // The same popup must still be open after the navigation keys and the letter, so the close
    // checked at the end is due to Escape alone.
    ASSERT_EQ(popup, Button(top)->GetPopupMenu());
    EXPECT_TRUE(popup->GetCalendarBar().IsWindowVisible());
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    Pump(10);
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
}
