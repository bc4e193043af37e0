// The library slider in a real window: step buttons and keys at the limits of the range with the trackbar's
// own notifications, clicks and held presses on the step buttons, the selection rectangle and painting.
#include "framework/Pch.h"
#include "ControlsDialog.h"
#include "SmallControlsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/controls/SliderCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the scroll notifications its slider sends.
class SliderParent : public SmallControlsParent {
public:
    // Codes are stored before the base class handles the message, in the order the slider sends
    // them, so a test can look at the first one or find that none came.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A trackbar notifies its parent through the scroll messages, WM_HSCROLL when horizontal
        // and WM_VSCROLL when vertical. The low word of wParam is the TB_ code.
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            codes.push_back(LOWORD(wParam));
        return SmallControlsParent::WindowProc(message, wParam, lParam);
    }
    std::vector<int> codes;
};

// Holds the parent window and the slider for one test. TearDown destroys the parent, and Windows
// destroys the child slider window with it, while both C++ objects live on until the fixture goes.
// A test that calls Make again must first destroy the slider's window, because the same object is
// reused.
class SliderCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Make()); }
    void TearDown() override { parent.DestroyWindow(); }

    // Creates a slider 240 pixels wide and 40 high, with the range set before the position so that
    // the position falls inside it. The page size of 10 matters to tests that leave the step
    // unset.
    void Make(DWORD style, int low, int high, int pos)
    {
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 250, 50), &parent, 9));
        slider.SetRange(low, high, TRUE);
        slider.SetPageSize(10);
        slider.SetPos(pos);
        // Drops whatever the setup may have caused, so that the codes a test reads come from its
        // own actions.
        parent.codes.clear();
    }
    // Paints the frame once, which places the step buttons.
    void PlaceStepButtons()
    {
        // RDW_UPDATENOW makes the frame paint happen before the call returns, so the button
        // rectangles can be read straight afterwards.
        slider.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_FALSE(slider.plusButtonRect.IsRectEmpty());
    }
    // Points are in client coordinates, though the step buttons lie outside the client area: the
    // minus button has negative x. Moves and releases carry no key flags, so the slider has to
    // remember the press itself.
    void Mouse(UINT message, CPoint point)
    {
        slider.SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
    }

    SliderParent parent;
    CLxSliderCtrl slider;
};

} // namespace

// No step is set, so the page size of 10 from Make is used. From 95 a plus step would give 105 and
// is cut to 100; from 5 a minus step would give -5 and is cut to 0. Landing on a limit reports
// TB_BOTTOM or TB_TOP instead of the line code, even when the step fits exactly, as from 90.
TEST_F(SliderCtrlTest, StepsStopAtTheLimitsWithTheTrackbarsNotifications)
{
    struct Case {
        int low, high, start;
        BOOL minus;
        int expected;
        int code;
    };
    // At a limit the trackbar has nothing to move and tells nothing (code -1).
    const Case cases[] = {
        {0, 100, 50, FALSE, 60, TB_LINEDOWN}, {0, 100, 50, TRUE, 40, TB_LINEUP}, {0, 100, 95, FALSE, 100, TB_BOTTOM},
        {0, 100, 90, FALSE, 100, TB_BOTTOM}, // pos + step reaches the maximum
        {0, 100, 100, FALSE, 100, -1},        {0, 100, 5, TRUE, 0, TB_TOP},      {0, 100, 0, TRUE, 0, -1},
        {50, 50, 50, FALSE, 50, -1}, // a range of one value
        {50, 50, 50, TRUE, 50, -1},
    };
    for (const Case& c : cases) {
        Make(0, c.low, c.high, c.start);
        slider.StepPosition(c.minus);
        EXPECT_EQ(c.expected, slider.GetPos()) << c.low << ".." << c.high << " from " << c.start;
        // The first code is compared; further notifications after it would not fail the case.
        EXPECT_EQ(c.code, parent.codes.empty() ? -1 : parent.codes.front())
            << c.low << ".." << c.high << " from " << c.start;
        // Frees the slider object for the next case's Create.
        slider.DestroyWindow();
    }
}

TEST_F(SliderCtrlTest, StepSizeZeroTakesThePageAndAnEmptyPageStepsByOne)
{
    Make(0, 0, 100, 50);
    // Two fallbacks follow each other: step 0 means the page size, and page size 0 means 1, so 50
    // becomes 51. The step of 7 set afterwards takes precedence over the page, and 51 goes back to
    // 44.
    slider.step = 0;
    slider.SetPageSize(0);
    slider.StepPosition(FALSE);
    EXPECT_EQ(51, slider.GetPos());
    slider.step = 7;
    slider.StepPosition(TRUE);
    EXPECT_EQ(44, slider.GetPos());
}

TEST_F(SliderCtrlTest, ReversedRangeKeepsThePositionInsideTheTrackbarsRange)
{
    Make(0, 100, 0, 50);
    // The limits are read back from the control, and the checks below use min and max, so the test
    // doesn't depend on how the trackbar stores a range given as 100 to 0.
    const int low = slider.GetRangeMin();
    const int high = slider.GetRangeMax();
    for (BOOL minus : {FALSE, TRUE, FALSE}) {
        slider.StepPosition(minus);
        const int pos = slider.GetPos();
        EXPECT_GE(pos, std::min(low, high));
        EXPECT_LE(pos, std::max(low, high));
    }
    // The slider was made without TBS_ENABLESELRANGE and no selection was set.
    EXPECT_TRUE(slider.GetSelectionRect().IsRectEmpty());
}

TEST_F(SliderCtrlTest, StepButtonsTakeTheEndsOfTheWindowAndAClickStepsOnce)
{
    Make(0, 0, 100, 50);
    CRect before;
    slider.GetClientRect(before);
    // The third argument is the step, here 5. The second turns on auto-repeat when it isn't zero.
    slider.EnableStepButtons(TRUE, 200, 5);
    CRect client;
    slider.GetClientRect(client);
    // The client area gives up one button's width at each end as soon as the buttons are enabled,
    // before any painting.
    EXPECT_EQ(before.Width() - 2 * slider.stepButtonSize, client.Width());
    PlaceStepButtons();
    // The client area starts at x = 0, so a button to its left has a right edge of 0 or less.
    EXPECT_LT(slider.minusButtonRect.right, 1);
    EXPECT_GE(slider.plusButtonRect.left, client.right);
    // The hit test gives 0 for minus, 1 for plus and -1 for neither; pressedStepButton uses the
    // same values.
    EXPECT_EQ(0, slider.StepButtonHitTest(slider.minusButtonRect.CenterPoint()));
    EXPECT_EQ(1, slider.StepButtonHitTest(slider.plusButtonRect.CenterPoint()));
    EXPECT_EQ(-1, slider.StepButtonHitTest(client.CenterPoint()));
    // A quick click steps once, on release.
    Mouse(WM_LBUTTONDOWN, slider.plusButtonRect.CenterPoint());
    EXPECT_EQ(1, slider.pressedStepButton);
    // The press alone moves nothing; the step from 50 to 55 comes with the release.
    EXPECT_EQ(50, slider.GetPos());
    Mouse(WM_LBUTTONUP, slider.plusButtonRect.CenterPoint());
    EXPECT_EQ(55, slider.GetPos());
    EXPECT_EQ(-1, slider.pressedStepButton);
    // Released away from the button: no step.
    Mouse(WM_LBUTTONDOWN, slider.minusButtonRect.CenterPoint());
    Mouse(WM_MOUSEMOVE, client.CenterPoint());
    EXPECT_EQ(-1, slider.pressedStepButton);
    Mouse(WM_LBUTTONUP, client.CenterPoint());
    EXPECT_EQ(55, slider.GetPos());
}

// During a press the button drawn pressed is the one under the pointer, and the release steps by the button it
// lands on.
TEST_F(SliderCtrlTest, PressedStepButtonFollowsThePointerAndTheReleaseStepsTheButtonUnderIt)
{
    Make(0, 0, 100, 50);
    slider.EnableStepButtons(TRUE, 200, 5);
    PlaceStepButtons();
    CRect client;
    slider.GetClientRect(client);
    Mouse(WM_LBUTTONDOWN, slider.minusButtonRect.CenterPoint());
    EXPECT_EQ(0, slider.pressedStepButton);
    Mouse(WM_MOUSEMOVE, slider.plusButtonRect.CenterPoint());
    EXPECT_EQ(1, slider.pressedStepButton);
    Mouse(WM_MOUSEMOVE, client.CenterPoint());
    EXPECT_EQ(-1, slider.pressedStepButton);
    Mouse(WM_MOUSEMOVE, slider.plusButtonRect.CenterPoint());
    EXPECT_EQ(1, slider.pressedStepButton);
    // Moving across the buttons changes which one is drawn pressed but never the position.
    EXPECT_EQ(50, slider.GetPos());
    Mouse(WM_LBUTTONUP, slider.plusButtonRect.CenterPoint());
    EXPECT_EQ(55, slider.GetPos()) << "one step by the plus button";
    EXPECT_EQ(-1, slider.pressedStepButton);
}

TEST_F(SliderCtrlTest, HeldStepButtonRepeatsAndTheReleaseAddsNothing)
{
    Make(0, 0, 100, 50);
    slider.EnableStepButtons(TRUE, 200, 10);
    PlaceStepButtons();
    Mouse(WM_LBUTTONDOWN, slider.minusButtonRect.CenterPoint());
    // The timer message is sent by hand, so the test needn't wait. No messages are pumped
    // meanwhile, so a real timer can't add a step. Two ticks of 10 take 50 to 30.
    slider.SendMessage(WM_TIMER, 1);
    slider.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(30, slider.GetPos());
    Mouse(WM_LBUTTONUP, slider.minusButtonRect.CenterPoint());
    // Once the timer has stepped, the release must not count as a click too, or the position would
    // be 20.
    EXPECT_EQ(30, slider.GetPos());
    // Without auto-repeat the timer does nothing and every release on the button steps.
    slider.EnableStepButtons(TRUE, 0, 10);
    PlaceStepButtons();
    for (int i = 0; i < 2; ++i) {
        Mouse(WM_LBUTTONDOWN, slider.plusButtonRect.CenterPoint());
        Mouse(WM_LBUTTONUP, slider.plusButtonRect.CenterPoint());
    }
    // Two full clicks from 30, with 10 for each release.
    EXPECT_EQ(50, slider.GetPos());
}

TEST_F(SliderCtrlTest, PlusAndMinusKeysStepWhileFocused)
{
    Make(0, 0, 100, 50);
    slider.EnableStepButtons(TRUE, 200, 10);
    // The window must be in front and the slider focused before the keys are tried; the assertion
    // below stops the test if focus wasn't gained.
    parent.SetForegroundWindow();
    slider.SetFocus();
    ASSERT_EQ(slider.m_hWnd, ::GetFocus());
    for (UINT key : {UINT(VK_ADD), UINT(VK_ADD), UINT(VK_SUBTRACT)}) {
        // The message goes straight to PreTranslateMessage, where TRUE means the key was consumed.
        // Two plus keys and one minus key give 50 + 10 + 10 - 10 = 60.
        MSG msg = {slider.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(slider.PreTranslateMessage(&msg));
    }
    EXPECT_EQ(60, slider.GetPos());
}

TEST_F(SliderCtrlTest, StepButtonsSetBeforeTheWindowComeWithIt)
{
    // There is no window yet whose frame could be recalculated, so the request is kept in
    // frameRecalcPending until one exists and its messages have been pumped.
    slider.EnableStepButtons(TRUE, 200, 5);
    EXPECT_TRUE(slider.frameRecalcPending);
    Make(0, 0, 100, 50);
    PumpMessages(parent.m_hWnd);
    EXPECT_FALSE(slider.frameRecalcPending);
    CRect client;
    slider.GetClientRect(client);
    // 240 is the window width that Make uses, from x = 10 to 250.
    EXPECT_EQ(240 - 2 * slider.stepButtonSize, client.Width());
}

TEST_F(SliderCtrlTest, SelectionCoversItsPartOfTheChannel)
{
    Make(TBS_ENABLESELRANGE | TBS_NOTICKS, 0, 100, 50);
    EXPECT_TRUE(slider.GetSelectionRect().IsRectEmpty());
    slider.SendMessage(TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
    const CRect selection = slider.GetSelectionRect();
    CRect channel, thumb;
    slider.GetChannelRect(channel);
    slider.GetThumbRect(thumb);
    const int half = thumb.Width() / 2;
    // Positions are spread over the channel less half a thumb, and the left edge is moved right by
    // that half. With a channel 210 wide starting at x = 10 and a half thumb of 10, the scale is
    // 2: position 20 gives a left edge of 60 and position 60 a right edge of 130. Adding 0.5
    // rounds to the nearest pixel.
    const double scale = double(channel.Width() - half) / 100;
    EXPECT_EQ(static_cast<int>(channel.left + 20 * scale + 0.5 + half), selection.left);
    EXPECT_EQ(static_cast<int>(channel.left + 60 * scale + 0.5), selection.right);
    EXPECT_EQ(channel.top + 1, selection.top);
    EXPECT_EQ(channel.bottom - 1, selection.bottom);
    // An empty or inverted selection covers nothing.
    slider.SendMessage(TBM_SETSEL, TRUE, MAKELPARAM(60, 60));
    EXPECT_TRUE(slider.GetSelectionRect().IsRectEmpty());
}

TEST_F(SliderCtrlTest, PaintsChannelAndThumbThroughTheLook)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The visual manager is shared by all tests, so the theme handle is saved here and put back at
    // the end. Without a theme the slider is painted from the colours set below, which differ so
    // that a pixel shows which one was used.
    HTHEME savedTheme = look->themeTrackBar;
    look->themeTrackBar = nullptr;
    GlobalUiData& g = g_globalUiData;
    g.barShadowColor = RGB(120, 0, 0);
    g.barHighlightColor = RGB(250, 250, 240);
    g.barDarkShadowColor = RGB(0, 0, 90);
    g.barFaceColor = RGB(200, 190, 180);
    Make(TBS_NOTICKS, 0, 100, 0);
    slider.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    CRect client;
    slider.GetClientRect(client);
    CRect channel, thumb;
    slider.GetChannelRect(channel);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    PrintClientInto(slider, surface.Dc());
    EXPECT_TRUE(surface.SavePng("slider_at_minimum"));
    // Sunken channel: shadow on top, highlight below.
    const int middle = (channel.left + channel.right) / 2 + 20;
    EXPECT_EQ(g.barShadowColor, surface.Color(middle, channel.top));
    EXPECT_EQ(g.barHighlightColor, surface.Color(middle, channel.bottom - 1));
    // The thumb at the minimum: framed in the dark shadow, filled with the face.
    slider.GetThumbRect(thumb);
    EXPECT_LT(thumb.left, channel.left + 10);
    const CPoint centre = thumb.CenterPoint();
    EXPECT_EQ(g.barFaceColor, surface.Color(centre.x, centre.y));
    EXPECT_GT(surface.CountColor(thumb, g.barDarkShadowColor), 10);
    // At the maximum the thumb has moved to the other end.
    slider.SetPos(100);
    TestSurface moved(client.Width(), client.Height(), RGB(0, 255, 0));
    PrintClientInto(slider, moved.Dc());
    // The rectangle still holds the thumb's old place, so finding no frame pixels there proves
    // that it moved.
    EXPECT_EQ(0, moved.CountColor(thumb, g.barDarkShadowColor));
    look->themeTrackBar = savedTheme;
    g.UpdateSysColors();
}

TEST_F(SliderCtrlTest, PaintsTicksSelectionMarkersAndStepButtons)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    HTHEME savedTheme = look->themeTrackBar;
    look->themeTrackBar = nullptr;
    const COLORREF savedTick = look->sliderTickColor;
    const COLORREF savedMarker = look->sliderMarkerColor;
    look->sliderTickColor = RGB(0, 120, 0);
    look->sliderMarkerColor = RGB(200, 0, 150);
    Make(TBS_AUTOTICKS | TBS_ENABLESELRANGE, 0, 10, 0);
    slider.SendMessage(TBM_SETSEL, TRUE, MAKELPARAM(2, 6));
    slider.EnableStepButtons(TRUE, 200, 1);
    slider.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    CRect window;
    slider.GetWindowRect(window);
    TestSurface surface(window.Width(), window.Height(), RGB(0, 255, 0));
    // PRF_NONCLIENT prints the frame, where the step buttons are, with the origin at the window's
    // corner. The client area is printed separately onto its own narrower surface.
    slider.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_NONCLIENT);
    TestSurface client(window.Width() - 2 * slider.stepButtonSize, window.Height(), RGB(0, 255, 0));
    PrintClientInto(slider, client.Dc());
    EXPECT_TRUE(client.SavePng("slider_ticks_selection"));
    // Ticks below the thumb, one column each, at least the two ends.
    CRect thumb;
    slider.GetThumbRect(thumb);
    // The strip from just below the thumb to the bottom edge, so the thumb's own pixels can't be
    // counted.
    const CRect tickBand(0, thumb.bottom + 1, client.Width(), client.Height());
    EXPECT_GE(client.CountColor(tickBand, RGB(0, 120, 0)), 2);
    // Both selection markers are drawn in the marker colour.
    EXPECT_GT(client.CountColor(tickBand, RGB(200, 0, 150)), 2);
    // The step buttons sit in the frame: drawn at both ends, outside the client area.
    EXPECT_FALSE(slider.minusButtonRect.IsRectEmpty());
    const int s = slider.stepButtonSize;
    const COLORREF background = RGB(0, 255, 0);
    // Fewer background pixels than the strip's whole area means that something was drawn there.
    EXPECT_LT(surface.CountColor(CRect(0, 0, s, window.Height()), background), s * window.Height());
    EXPECT_LT(surface.CountColor(CRect(window.Width() - s, 0, window.Width(), window.Height()), background),
              s * window.Height());
    EXPECT_TRUE(surface.SavePng("slider_step_buttons"));
    look->sliderTickColor = savedTick;
    look->sliderMarkerColor = savedMarker;
    look->themeTrackBar = savedTheme;
}
