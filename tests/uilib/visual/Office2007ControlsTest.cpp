// Office 2007 look: sliders, scroll bars, spin and drop buttons, popups, tooltips, dialog backgrounds, push
// buttons, group boxes and styled separators, drawn from the style's images and colours.
#include "LookFixture.h"
#include "RenderSurface.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/VisualThemes.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"

#include <cstdlib>
#include <vector>

namespace {

// Scroll-bar, spin and edit stand-ins for this look's tests.
struct TestScrollBar2007 {
    // Selects the image set: the tests expect set 0 for style 2 and set 1 for styles 1 and 4. A
    // bar whose style is left alone therefore draws from set 1.
    int style = 1;
    BOOL hot = FALSE;
};

struct TestEdit2007 {
    HWND hwnd = nullptr;
    BOOL visualManagerMode = TRUE;
};

class Controls2007Services : public TestControlLook {
public:
    BOOL ReadScrollBar(CWnd* bar, int& style, BOOL& hot) override
    {
        style = From<TestScrollBar2007>(bar).style;
        hot = From<TestScrollBar2007>(bar).hot;
        return TRUE;
    }
    HWND EditWindow(CLxEdit* edit) override { return From<TestEdit2007>(edit).hwnd; }
    BOOL EditVisualManagerMode(CLxEdit* edit) override { return From<TestEdit2007>(edit).visualManagerMode; }
    // Items from disabledItem on are disabled.
    BOOL ListBoxItemEnabled(CLxListBox*, int item) override { return item < disabledItem; }
    // Compares addresses only, so a CWnd without a window handle will do. While lookWindow is
    // null, a real window object gets FALSE, but a null window would match.
    BOOL WindowVisualManagerMode(CWnd* window) override { return window == lookWindow; }
    int disabledItem = 1000;
    CWnd* lookWindow = nullptr; // the one window that draws through the look
};

// A ribbon slider stand-in.
struct TestRibbonSlider2007 {
    LxRibbonElementLook look;
};

// While this is registered, each element pointer given to the look has to be the address of a
// TestRibbonSlider2007, because ReadElement casts without a check.
class RibbonSliders2007 : public CLxRibbonLookServices {
public:
    BOOL ReadElement(CLxBaseRibbonElement* e, LxRibbonElementLook& look) override
    {
        look = From<TestRibbonSlider2007>(e).look;
        return TRUE;
    }
};

// Takes the centre pixel of a state's image as its fill: an image of 22 by 22 is read at (11, 11),
// away from its border and corners.
COLORREF StateFill(CLxControlRenderer& renderer, int state)
{
    const CRect image = renderer.GetParams().imageRect;
    return StateImageColor(renderer, state, image.Width() / 2, image.Height() / 2);
}

// A pixel of the first etched line of a scroll-bar grip.
COLORREF GripColor(CLxControlRenderer& renderer, int state)
{
    return StateImageColor(renderer, state, 3, 3);
}

// For shadings drawn over a rectangle. Callers pass 3 or 4 where they read the end of a ramp
// closely and use the default elsewhere. Each channel counts by itself: with 12, RGB(200, 40, 40)
// still matches RGB(188, 52, 40), but not RGB(187, 40, 40).
bool NearShade2007(COLORREF a, COLORREF b, int tolerance = 12)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A hidden top-level window of a system class with extra style bits, destroyed with the object.
struct PlainWindow {
    PlainWindow(LPCWSTR cls, DWORD style)
    {
        hwnd = ::CreateWindowExW(0, cls, L"", WS_POPUP | style, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    }
    // The object owns the handle and must not be copied, as both copies would destroy the same
    // window.
    ~PlainWindow() { ::DestroyWindow(hwnd); }
    HWND hwnd;
};

} // namespace

// The Office 2007 look (blue) as the current one, with scroll-bar and edit reading control services.
class Office2007Controls : public Office2007LookTest {
protected:
    void InstallServices() override { previousControls = LxSetControlLookServices(&controls); }
    void RemoveServices() override { LxSetControlLookServices(previousControls); }
    // Takes the look out of image mode (a 256-colour screen).
    void LeaveImageMode()
    {
        // At this depth CanDraw answers FALSE although the style is still loaded. The base
        // TearDown restores the saved depth. A failed ASSERT leaves only this helper, not the test
        // that called it.
        g_globalUiData.bitsPerPixel = 8;
        ASSERT_FALSE(look->CanDraw());
    }

    Controls2007Services controls;
    CLxControlLookServices* previousControls = nullptr;
};

// ---- Scroll bars ----

TEST_F(Office2007Controls, ScrollBarTrackAndThumbComeFromTheSetOfTheBarsStyle)
{
    // Both directions with both image sets: style 2 takes set 0, styles 1 and 4 take set 1. The
    // renderer arrays are indexed first by direction (0 horizontal, 1 vertical), then by set.
    struct Case {
        int style;
        BOOL horizontal;
        int set;
    } cases[] = {{2, TRUE, 0}, {1, TRUE, 1}, {2, FALSE, 0}, {4, FALSE, 1}};
    for (const Case& c : cases) {
        TestScrollBar2007 bar;
        bar.style = c.style;
        CWnd* wnd = As<CWnd>(bar);
        const int d = c.horizontal ? 0 : 1;
        for (int pressed = 0; pressed < 2; pressed++) {
            TestSurface surface(40, 17, kBack);
            look->FillScrollBarTrack(&surface.Dc(), wnd, CRect(0, 0, 40, 17), c.horizontal, FALSE, pressed, FALSE,
                                     FALSE);
            // The pressed flag doubles as the index of the expected state image, 0 for the quiet
            // track and 1 for the pressed one. DrawnStateColor finds the image pixel that a
            // stretched drawing shows at this point.
            EXPECT_TRUE(NearRgb(surface.Color(20, 8), DrawnStateColor(look->scrollBarBackRenderers[d][c.set], pressed,
                                                                      CRect(0, 0, 40, 17), 20, 8)))
                << c.style << " " << pressed;
        }
        // The thumb has three state images. Index 1 sets only the first of the two state flags and
        // index 2 only the second, so each flag is tried by itself.
        for (int index = 0; index < 3; index++) {
            TestSurface surface(40, 30, kBack);
            look->DrawScrollBarThumbFace(&surface.Dc(), wnd, CRect(0, 0, 40, 30), c.horizontal, index == 1, index == 2,
                                         FALSE);
            // Column 6 keeps away from the grip in the middle, so the colour is that of the
            // thumb's face.
            EXPECT_TRUE(NearRgb(surface.Color(6, 15), DrawnStateColor(look->scrollBarThumbBackRenderers[d][c.set],
                                                                      index, CRect(0, 0, 40, 30), 6, 15)))
                << c.style << " thumb " << index;
            // The grip sits one pixel right and down of the centre.
            EXPECT_EQ(surface.Color(20, 15), GripColor(look->scrollBarThumbIconRenderers[d][c.set], index))
                << c.style << " grip " << index;
        }
    }
}

TEST_F(Office2007Controls, ScrollBarThumbWithoutRoomShowsNoGripAndNoThumbShowsTrack)
{
    TestScrollBar2007 bar;
    CLxControlRenderer& grip = look->scrollBarThumbIconRenderers[0][1];
    const CRect image = grip.GetParams().imageRect;
    // Narrowed by one pixel at the top and bottom, the thumb is exactly 4 pixels higher than the grip.
    const int height = image.Height() + 4 + 2;
    TestSurface tight(40, height, kBack);
    look->DrawScrollBarThumbFace(&tight.Dc(), As<CWnd>(bar), CRect(0, 0, 40, height), TRUE, FALSE, FALSE, FALSE);
    // The limit belongs to the case without a grip. With a grip image 8 rows high the surface has
    // 14 rows and the narrowed thumb 12, which is 4 more than the grip and still not enough.
    EXPECT_EQ(tight.CountColor(CRect(0, 0, 40, height), GripColor(grip, 0)), 0);

    TestSurface empty(40, 17, kBack);
    // The last flag asks for no thumb, so the whole rectangle has to show the quiet track.
    look->DrawScrollBarThumbFace(&empty.Dc(), As<CWnd>(bar), CRect(0, 0, 40, 17), TRUE, FALSE, FALSE, TRUE);
    // The outermost row and column on each side are left out, which leaves 38 by 15 pixels. ASSERT
    // stops at the first wrong one instead of reporting up to 570 failures.
    for (int y = 1; y < 16; y++)
        for (int x = 1; x < 39; x++)
            ASSERT_TRUE(NearRgb(empty.Color(x, y),
                                DrawnStateColor(look->scrollBarBackRenderers[0][1], 0, CRect(0, 0, 40, 17), x, y)))
                << x << "," << y;
}

TEST_F(Office2007Controls, ScrollBarArrowButtonStatesAndArrowDirection)
{
    // The expected image rises with the strength of the state: 0 quiet, 1 when only the bar is
    // hot, 2 when the button itself is highlighted, 3 when it is pressed. The third case shows
    // highlighted beating the hot bar, the fourth pressed beating highlighted.
    struct Case {
        BOOL highlighted, pressed, barHot;
        int index;
    } cases[] = {{FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, TRUE, 1}, {TRUE, FALSE, TRUE, 2}, {TRUE, TRUE, FALSE, 3}};
    for (const Case& c : cases) {
        TestScrollBar2007 bar;
        bar.hot = c.barHot;
        TestSurface surface(17, 17, kBack);
        look->DrawScrollBarButton(&surface.Dc(), As<CWnd>(bar), CRect(0, 0, 17, 17), FALSE, c.highlighted, c.pressed,
                                  TRUE, FALSE);
        EXPECT_TRUE(NearRgb(surface.Color(4, 3),
                            DrawnStateColor(look->scrollBarItemRenderers[1][1], c.index, CRect(0, 0, 17, 17), 4, 3)))
            << c.index;
    }
    // The first arrow of a vertical bar points up: it is widest at its base, the second at its top.
    auto blackRows = [&](BOOL first, int& top, int& bottom) {
        TestScrollBar2007 bar;
        TestSurface surface(17, 17, kBack);
        look->DrawScrollBarButton(&surface.Dc(), As<CWnd>(bar), CRect(0, 0, 17, 17), FALSE, FALSE, FALSE, first, FALSE);
        // Start values outside the scanned rows: a button without an arrow leaves top at 17, which
        // the ASSERT_LT after the first call catches.
        top = 17;
        bottom = -1;
        int widest = 0;
        // Finds the arrow as the pixels that differ from the bare button image at the same place.
        // Only the inner area is scanned, so the button's border cannot be taken for part of the
        // arrow.
        for (int y = 2; y < 15; y++) {
            int n = 0;
            for (int x = 3; x < 14; x++)
                n += NearRgb(surface.Color(x, y),
                             DrawnStateColor(look->scrollBarItemRenderers[1][1], 0, CRect(0, 0, 17, 17), x, y))
                         ? 0
                         : 1;
            if (n > 0 && y < top)
                top = y;
            // The strict comparison keeps the first of several equally wide rows. Rows of 1, 3 and
            // 5 pixels from row 7 down give top 7 and widest row 9; rows of 5, 3 and 1 give 7 for
            // both, which is how the two directions are told apart.
            if (n > widest) {
                widest = n;
                bottom = y;
            }
        }
    };
    int top = 0;
    int wideRow = 0;
    blackRows(TRUE, top, wideRow);
    ASSERT_LT(top, 17);
    EXPECT_GT(wideRow, top) << "an up arrow is widest at its base";
    blackRows(FALSE, top, wideRow);
    EXPECT_EQ(wideRow, top) << "a down arrow is widest at its top";
}

TEST_F(Office2007Controls, DisabledArrowButtonShowsTrackAndGrayArrow)
{
    TestScrollBar2007 bar;
    TestSurface surface(17, 17, kBack);
    // Highlighted and pressed are passed as TRUE along with disabled, to show that disabled
    // overrides them: the face has to be the quiet track and not an item image.
    look->DrawScrollBarButton(&surface.Dc(), As<CWnd>(bar), CRect(0, 0, 17, 17), TRUE, TRUE, TRUE, TRUE, TRUE);
    const CRect whole(0, 0, 17, 17);
    EXPECT_TRUE(NearRgb(surface.Color(4, 3), DrawnStateColor(look->scrollBarBackRenderers[0][1], 0, whole, 4, 3)));
    TestSurface enabled(17, 17, kBack);
    look->DrawScrollBarButton(&enabled.Dc(), As<CWnd>(bar), CRect(0, 0, 17, 17), TRUE, FALSE, FALSE, TRUE, FALSE);
    const COLORREF back = DrawnStateColor(look->scrollBarBackRenderers[0][1], 0, whole, 8, 8);
    const COLORREF item = DrawnStateColor(look->scrollBarItemRenderers[0][1], 0, whole, 8, 8);
    // Both start as the colour behind the arrow, so a scan that finds no arrow leaves them
    // unchanged and the EXPECT_NE checks below fail.
    COLORREF gray = back;
    COLORREF dark = item;
    // Walks along the middle row and keeps the last pixel that differs from the expected
    // background. The two buttons need separate backgrounds, as the disabled one lies on the track
    // and the enabled one on its item image.
    for (int x = 4; x < 13; x++) {
        if (!NearRgb(surface.Color(x, 8), DrawnStateColor(look->scrollBarBackRenderers[0][1], 0, whole, x, 8)))
            gray = surface.Color(x, 8);
        if (!NearRgb(enabled.Color(x, 8), DrawnStateColor(look->scrollBarItemRenderers[0][1], 0, whole, x, 8)))
            dark = enabled.Color(x, 8);
    }
    EXPECT_NE(gray, back) << "an arrow is drawn";
    EXPECT_NE(dark, item) << "an arrow is drawn";
    EXPECT_NE(gray, dark) << "the disabled arrow is gray";
}

TEST_F(Office2007Controls, ScrollBarArrowColourByStateStyleAndBarLook)
{
    // Variants of the glyph colour: 1 gray, 2 light gray, 5 black.
    struct Case {
        int style, barStyle;
        BOOL barHot, disabled;
        int variant;
    } cases[] = {
        {CLxVisualManager2007::StyleBlue, 2, FALSE, FALSE, 5},
        {CLxVisualManager2007::StyleBlue, 2, FALSE, TRUE, 1},
        {CLxVisualManager2007::StyleBlack, 1, FALSE, TRUE, 1},
        {CLxVisualManager2007::StyleBlack, 2, TRUE, TRUE, 1},
        {CLxVisualManager2007::StyleBlack, 2, TRUE, FALSE, 5},
        // A quiet bar of the frame look in the black style: light gray, disabled or not.
        {CLxVisualManager2007::StyleBlack, 2, FALSE, FALSE, 2},
        {CLxVisualManager2007::StyleBlack, 2, FALSE, TRUE, 2},
    };
    const CRect rect(0, 0, 17, 17);
    // The style is set only where it differs from the case before, and -1 makes the first case set
    // it too. Cases of one style therefore belong next to each other, or the style is loaded
    // again.
    int loaded = -1;
    for (const Case& c : cases) {
        if (c.style != loaded) {
            CLxVisualManager2007::SetStyle(c.style);
            ApplyPalette();
            // After ApplyPalette, so that the colours of the new style are worked out from the
            // test palette. The test goes on with the same look object.
            look->RefreshColors();
            loaded = c.style;
        }
        ASSERT_TRUE(look->CanDraw());
        TestScrollBar2007 bar;
        bar.style = c.barStyle;
        bar.hot = c.barHot;
        TestSurface surface(17, 17, kBack);
        look->DrawScrollBarButton(&surface.Dc(), As<CWnd>(bar), rect, TRUE, FALSE, FALSE, TRUE, c.disabled);
        // The same button drawn by hand with each glyph colour.
        const int set = c.barStyle == 2 ? 0 : 1;
        // Rebuilds the button in the order track, item image, glyph. A disabled button has no item
        // image, and a hot bar takes image 1 in place of 0.
        for (int variant : {1, 2, 5}) {
            TestSurface expected(17, 17, kBack);
            look->scrollBarBackRenderers[0][set].Draw(&expected.Dc(), rect, 0);
            if (!c.disabled) {
                CRect item = rect;
                // Style types above 19 draw the item one pixel shorter at the top and bottom: of
                // the 17 rows, rows 1 to 15 remain.
                if (look->GetStyleType() > 19)
                    item.DeflateRect(0, 1);
                look->scrollBarItemRenderers[0][set].Draw(&expected.Dc(), item, c.barHot ? 1 : 0);
            }
            MenuGlyphImages::DrawCentered(&expected.Dc(), GlyphTriangleLeftLarge, rect, variant);
            int differing = 0;
            for (int y = 0; y < 17; y++)
                for (int x = 0; x < 17; x++)
                    differing += surface.Color(x, y) != expected.Color(x, y) ? 1 : 0;
            // Works in both directions: the expected glyph colour has to match in all 289 pixels,
            // and the other two have to differ somewhere. Two variants that drew alike would
            // therefore fail the test as well.
            EXPECT_EQ(differing == 0, variant == c.variant)
                << c.style << " " << c.barStyle << " " << c.barHot << " " << c.disabled << " variant " << variant;
        }
    }
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
}

TEST_F(Office2007Controls, ScrollBarSlotsDrawNothingOutsideImageMode)
{
    LeaveImageMode();
    TestScrollBar2007 bar;
    TestSurface surface(40, 17, kBack);
    CDC& dc = surface.Dc();
    const CRect rect(0, 0, 40, 17);
    // The three slots draw on one surface, each with an active state flag set, so a single count
    // at the end covers them all.
    look->FillScrollBarTrack(&dc, As<CWnd>(bar), rect, TRUE, FALSE, TRUE, FALSE, FALSE);
    look->DrawScrollBarThumbFace(&dc, As<CWnd>(bar), rect, TRUE, TRUE, FALSE, FALSE);
    look->DrawScrollBarButton(&dc, As<CWnd>(bar), rect, TRUE, TRUE, FALSE, TRUE, FALSE);
    EXPECT_EQ(surface.CountOtherThan(rect, kBack), 0);
}

// ---- Spin and drop buttons ----

TEST_F(Office2007Controls, SpinPartsByStateFlags)
{
    // Part frames: pressed, hot, or the normal part fill of the look.
    const COLORREF normal = look->comboButtonBorderNormalColor;
    // A disabled part is the look's part fill (the style gives no disabled border).
    TestSurface part(16, 11, kBack);
    look->FillSpinButtonPart(&part.Dc(), nullptr, CRect(0, 0, 16, 11), TRUE);
    const COLORREF disabled = part.Color(0, 0);
    struct Case {
        // A set of bits: 1 and 2 press the upper and the lower part, 4 and 8 make them hot, and
        // 0x10 disables both whatever else is set. 4 | 2 thus gives a hot upper part over a
        // pressed lower one.
        int state;
        COLORREF upper, lower;
    } cases[] = {{0, normal, normal},
                 {1, look->comboButtonBorderPressedColor, normal},
                 {2, normal, look->comboButtonBorderPressedColor},
                 {8, normal, look->comboButtonBorderHighlightedColor},
                 {4 | 2, look->comboButtonBorderHighlightedColor, look->comboButtonBorderPressedColor},
                 {0x10 | 1 | 4, disabled, disabled}};
    for (const Case& c : cases) {
        TestSurface surface(16, 21, kBack);
        look->DrawSpinButton(&surface.Dc(), CRect(0, 0, 16, 21), c.state, FALSE, nullptr);
        // The upper half takes the odd pixel: 11 rows over 10.
        EXPECT_EQ(surface.Color(0, 0), c.upper) << c.state;
        // Rows 0 and 10 are the outer rows of the upper part, 11 and 20 those of the lower one.
        // Reading both sides of the split shows that each part has its own complete frame.
        EXPECT_EQ(surface.Color(0, 10), c.upper) << c.state;
        EXPECT_EQ(surface.Color(0, 11), c.lower) << c.state;
        EXPECT_EQ(surface.Color(15, 20), c.lower) << c.state;
    }
}

TEST_F(Office2007Controls, SpinAndDropButtonsWithoutBorderColourAreNotFramed)
{
    // (COLORREF)-1 stands for a colour the style does not give. The field is changed in the look
    // itself, after RefreshColors has run, so the value holds for the drawing below.
    look->comboButtonBorderHighlightedColor = (COLORREF)-1;
    TestSurface spin(16, 20, kBack);
    // State 4 makes the upper part hot, the one whose border colour was just removed. Of the 20
    // rows it has the first 10, the same height as the gradient drawn for comparison below.
    look->DrawSpinButton(&spin.Dc(), CRect(0, 0, 16, 20), 4, FALSE, nullptr);
    TestSurface drop(16, 20, kBack);
    look->DrawDateTimeDropButton(&drop.Dc(), CRect(0, 0, 16, 20), FALSE, FALSE, TRUE, nullptr);
    TestSurface gradient(16, 10, kBack);
    CLxDrawManager(gradient.Dc())
        .FillGradient(CRect(0, 0, 16, 10), look->comboButtonGradientStartHighlightedColor,
                      look->comboButtonGradientFinishHighlightedColor, TRUE);
    EXPECT_EQ(spin.Color(0, 0), gradient.Color(0, 0));
    EXPECT_EQ(spin.Color(0, 9), gradient.Color(0, 9));
    // With no frame the shading reaches the edge rows: the finish colour lies at the top and the
    // start colour at the bottom.
    EXPECT_TRUE(NearShade2007(drop.Color(0, 0), look->comboButtonGradientFinishHighlightedColor, 4));
    EXPECT_TRUE(NearShade2007(drop.Color(0, 19), look->comboButtonGradientStartHighlightedColor, 4));
}

TEST_F(Office2007Controls, DateTimeDropButtonColoursByState)
{
    // The last case sets highlighted as well as pressed, so it also shows that pressed wins. The
    // border is read at two opposite corners, which a frame has to reach.
    struct Case {
        BOOL disabled, pressed, highlighted;
        COLORREF border;
    } cases[] = {{FALSE, FALSE, FALSE, look->comboButtonBorderNormalColor},
                 {FALSE, FALSE, TRUE, look->comboButtonBorderHighlightedColor},
                 {FALSE, TRUE, TRUE, look->comboButtonBorderPressedColor}};
    for (const Case& c : cases) {
        TestSurface surface(16, 20, kBack);
        look->DrawDateTimeDropButton(&surface.Dc(), CRect(0, 0, 16, 20), c.disabled, c.pressed, c.highlighted, nullptr);
        EXPECT_EQ(surface.Color(0, 0), c.border) << c.pressed << c.highlighted;
        EXPECT_EQ(surface.Color(15, 19), c.border) << c.pressed << c.highlighted;
    }
}

// The library's combo box control: the push-button image of the state over the window colour, the arrow centred
// in the whole button.
TEST_F(Office2007Controls, ControlComboDropButtonCentresItsArrowInTheWholeButton)
{
    struct ControlCombos : TestToolbarLook {
        BOOL ComboButtonIsControl(CLxToolbarComboBoxButton*) override { return TRUE; }
    } toolbars;
    // Only its address matters: ComboButtonIsControl ignores its argument and calls whatever
    // button it is given a control.
    int standIn = 0;
    CLxToolbarLookServices* previous = LxSetToolbarLookServices(&toolbars);
    ASSERT_TRUE(look->ribbonPushButtonRenderer.IsValid());
    const CRect button(0, 0, 16, 21);
    TestSurface drawn(16, 21, kBack);
    look->DrawComboDropButtonFace(&drawn.Dc(), button, FALSE, FALSE, TRUE, As<CLxToolbarComboBoxButton>(standIn));
    // The services object is a local of this test, so the earlier services have to be back in
    // place before it goes out of scope.
    LxSetToolbarLookServices(previous);
    TestSurface expected(16, 21, kBack);
    expected.Dc().FillRect(&button, &g_globalUiData.brWindow);
    // Image 1 answers to the highlighted flag passed to the look above. The window colour goes
    // down first, because it may show through where the image is not opaque.
    look->ribbonPushButtonRenderer.Draw(&expected.Dc(), button, 1, 255);
    MenuGlyphImages::DrawCentered(&expected.Dc(), 0, button, 0);
    int differing = 0;
    for (int y = 0; y < 21; y++) {
        for (int x = 0; x < 16; x++)
            differing += drawn.Color(x, y) != expected.Color(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// Without the push-button image the library's combo box control is drawn by the parent look, in every state.
TEST_F(Office2007Controls, ControlComboDropButtonWithoutItsImageIsTheParentLooks)
{
    struct ControlCombos : TestToolbarLook {
        BOOL ComboButtonIsControl(CLxToolbarComboBoxButton*) override { return TRUE; }
    } toolbars;
    int standIn = 0;
    CLxToolbarComboBoxButton* combo = As<CLxToolbarComboBoxButton>(standIn);
    CLxToolbarLookServices* previous = LxSetToolbarLookServices(&toolbars);
    look->ribbonPushButtonRenderer.CleanUp();
    // The combo box image is still there, so a result equal to the parent look's shows that the
    // control does not fall back on that image.
    ASSERT_TRUE(look->comboButtonRenderer.IsValid());
    const CRect button(0, 0, 16, 21);
    // One flag at a time: 1 is highlighted, 2 dropped, 3 disabled, and 0 sets none.
    for (int state = 0; state < 4; state++) {
        const BOOL disabled = state == 3;
        const BOOL dropped = state == 2;
        const BOOL highlighted = state == 1;
        TestSurface drawn(16, 21, kBack);
        look->DrawComboDropButtonFace(&drawn.Dc(), button, disabled, dropped, highlighted, combo);
        TestSurface expected(16, 21, kBack);
        // The qualified name calls the parent's version directly, past the override. Other tests
        // here get the expected picture of a parent look in the same way.
        look->CLxVisualManager2003::DrawComboDropButtonFace(&expected.Dc(), button, disabled, dropped, highlighted,
                                                            combo);
        int differing = 0;
        for (int y = 0; y < 21; y++) {
            for (int x = 0; x < 16; x++)
                differing += drawn.Color(x, y) != expected.Color(x, y);
        }
        EXPECT_EQ(differing, 0) << state;
    }
    LxSetToolbarLookServices(previous);
}

// Gives a ribbon edit's drop button its own colour set: the image, else the gradient and border of its state.
TEST_F(Office2007Controls, RibbonEditDropButtonTakesTheRibbonEditSet)
{
    // Tool-bar services that take one stand-in combo button for a ribbon edit's.
    struct RibbonEditCombos : TestToolbarLook {
        BOOL ComboButtonIsRibbonEdit(CLxToolbarComboBoxButton* button) override { return button == ribbonEdit; }
        CLxToolbarComboBoxButton* ribbonEdit = nullptr;
    } toolbars;
    // Two variables, because the services tell the ribbon edit's button from the plain combo's by
    // address alone.
    int editStandIn = 0;
    int comboStandIn = 0;
    toolbars.ribbonEdit = As<CLxToolbarComboBoxButton>(editStandIn);
    CLxToolbarComboBoxButton* combo = As<CLxToolbarComboBoxButton>(comboStandIn);
    CLxToolbarLookServices* previous = LxSetToolbarLookServices(&toolbars);

    // With the ribbon edit's image and none for the combo, only the ribbon edit shows an image.
    ASSERT_TRUE(look->ribbonEditButtonRenderer.IsValid());
    look->comboButtonRenderer.CleanUp();
    const CRect face(2, 2, 17, 22); // the image's own size once grown by 1 at the top, right and bottom
    // 14 by 18 pixels. One more at the top, right and bottom makes the 15 by 20 of the face above.
    const CRect button(2, 3, 16, 21);
    for (int index = 0; index < 4; index++) {
        const BOOL disabled = index == 3;
        const BOOL dropped = index == 2;
        const BOOL highlighted = index == 1;
        TestSurface edit(20, 24, kBack);
        look->DrawComboDropButtonFace(&edit.Dc(), button, disabled, dropped, highlighted, toolbars.ribbonEdit);
        // Drawn at its own size the image is not stretched, so its pixel (3, 4) lands unchanged at
        // (5, 6) and an exact comparison is possible.
        EXPECT_EQ(edit.Color(face.left + 3, face.top + 4), StateImageColor(look->ribbonEditButtonRenderer, index, 3, 4))
            << index;
    }
    TestSurface plain(20, 24, kBack);
    look->DrawComboDropButtonFace(&plain.Dc(), button, FALSE, FALSE, FALSE, combo);
    // The button covers columns 2 to 15, so finding the border in column 16 shows that the plain
    // combo's frame is grown to the right as well.
    EXPECT_EQ(plain.Color(16, 10), look->comboButtonBorderNormalColor);

    // Without the image: each state's start, finish and border of the ribbon edit, never the combo's.
    look->ribbonEditButtonRenderer.CleanUp();
    // Holds the addresses of the look's colour fields, not their values: the loop writes four
    // distinct colours through them before it draws. The combo's border gets a colour of its own,
    // so taking the wrong set shows in the picture.
    struct Case {
        BOOL disabled, dropped, highlighted;
        COLORREF* start;
        COLORREF* finish;
        COLORREF* border;
        COLORREF* comboBorder;
    } cases[] = {
        {FALSE, FALSE, FALSE, &look->ribbonEditButtonGradientStartNormalColor,
         &look->ribbonEditButtonGradientFinishNormalColor, &look->ribbonEditButtonBorderNormalColor,
         &look->comboButtonBorderNormalColor},
        {FALSE, FALSE, TRUE, &look->ribbonEditButtonGradientStartHighlightedColor,
         &look->ribbonEditButtonGradientFinishHighlightedColor, &look->ribbonEditButtonBorderHighlightedColor,
         &look->comboButtonBorderHighlightedColor},
        {FALSE, TRUE, TRUE, &look->ribbonEditButtonGradientStartPressedColor,
         &look->ribbonEditButtonGradientFinishPressedColor, &look->ribbonEditButtonBorderPressedColor,
         &look->comboButtonBorderPressedColor},
        {TRUE, FALSE, FALSE, &look->ribbonEditButtonGradientStartDisabledColor,
         &look->ribbonEditButtonGradientFinishDisabledColor, &look->ribbonEditButtonBorderDisabledColor,
         &look->comboButtonBorderDisabledColor},
    };
    for (const Case& c : cases) {
        *c.start = RGB(200, 40, 40);
        *c.finish = RGB(40, 40, 200);
        *c.border = RGB(10, 130, 10);
        *c.comboBorder = RGB(130, 130, 10);
        TestSurface surface(20, 24, kBack);
        look->DrawComboDropButtonFace(&surface.Dc(), button, c.disabled, c.dropped, c.highlighted, toolbars.ribbonEdit);
        // An enabled button's frame is grown by 1 at the top, right and bottom; a disabled one's fill shrinks.
        const int right = c.disabled ? button.right - 1 : button.right;
        const int top = c.disabled ? button.top : button.top - 1;
        const int lastRow = c.disabled ? button.bottom - 2 : button.bottom - 1;
        EXPECT_EQ(surface.Color(right, 10), *c.border) << c.disabled << c.dropped << c.highlighted;
        EXPECT_EQ(surface.Color(8, top), *c.border) << c.disabled << c.dropped << c.highlighted;
        // One row inside the frame at either end: the finish colour is at the top, the start
        // colour at the bottom.
        EXPECT_TRUE(NearShade2007(surface.Color(4, top + 1), *c.finish)) << c.disabled << c.dropped << c.highlighted;
        EXPECT_TRUE(NearShade2007(surface.Color(4, lastRow), *c.start)) << c.disabled << c.dropped << c.highlighted;
    }
    // A disabled ribbon edit without a border colour gets no frame.
    look->ribbonEditButtonBorderDisabledColor = (COLORREF)-1;
    TestSurface unframed(20, 24, kBack);
    look->DrawComboDropButtonFace(&unframed.Dc(), button, TRUE, FALSE, FALSE, toolbars.ribbonEdit);
    // The two points where the disabled frame was found above. The background there shows that the
    // fill does not spread into the place of the missing frame.
    EXPECT_EQ(unframed.Color(button.right - 1, 10), kBack);
    EXPECT_EQ(unframed.Color(8, button.top), kBack);
    LxSetToolbarLookServices(previous);
}

// ---- Sliders ----

TEST_F(Office2007Controls, SliderThumbImageByTicksOrientationAndState)
{
    struct Case {
        // Shapes 0 to 2 are the horizontal thumbs and 3 to 5 the vertical ones. Within each three
        // the order is no tick flag, both flags, the first flag alone.
        BOOL vertical, first, second;
        int shape;
    } cases[] = {{FALSE, FALSE, FALSE, 0}, {FALSE, TRUE, TRUE, 1}, {FALSE, TRUE, FALSE, 2},
                 {TRUE, FALSE, FALSE, 3},  {TRUE, TRUE, TRUE, 4},  {TRUE, TRUE, FALSE, 5}};
    struct State {
        // The flags pile up from one state to the next, so the cases also show the order of
        // strength: disabled beats pressed, and pressed beats hot.
        BOOL hot, pressed, disabled;
        int index;
    } states[] = {{FALSE, FALSE, FALSE, 0}, {TRUE, FALSE, FALSE, 1}, {TRUE, TRUE, FALSE, 2}, {TRUE, TRUE, TRUE, 3}};
    for (const Case& c : cases) {
        for (const State& s : states) {
            TestSurface surface(20, 20, kBack);
            look->DrawSliderThumb(&surface.Dc(), nullptr, CRect(0, 0, 20, 20), s.hot, s.pressed, s.disabled, c.vertical,
                                  c.first, c.second, FALSE);
            EXPECT_EQ(surface.Color(10, 10), StateFill(look->sliderThumbRenderers[c.shape], s.index))
                << c.shape << " " << s.index;
        }
    }
}

TEST_F(Office2007Controls, SliderThumbNotLargerThanItsSidesFallsBackToTheBaseLook)
{
    const CRect sides = look->sliderThumbRenderers[0].GetParams().sideSizes;
    ASSERT_GT(sides.left + sides.right, 0);
    // Just as wide as the two sides together, which leaves nothing between them to stretch. With
    // sides of 5 and 5 a thumb 10 wide already goes to the base look.
    const CRect small(0, 0, sides.left + sides.right, 20);
    TestSurface drawn(20, 20, kBack);
    look->DrawSliderThumb(&drawn.Dc(), nullptr, small, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
    TestSurface base(20, 20, kBack);
    look->CLxVisualManager::DrawSliderThumb(&base.Dc(), nullptr, small, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE,
                                            FALSE);
    EXPECT_EQ(drawn.CountDifferences(base), 0);
    // Checks from the other side that no pixel of the style's thumb fill was left on the surface.
    EXPECT_EQ(drawn.CountColor(CRect(0, 0, 20, 20), StateFill(look->sliderThumbRenderers[0], 0)), 0);
}

TEST_F(Office2007Controls, SliderChannelWithoutSelectionRangeIsTwoSeparatorLines)
{
    // Style 0 lacks the TBS_ENABLESELRANGE bit, and that makes the channel a pair of plain lines.
    // The look reaches the window through the handle in the slider's record.
    PlainWindow plain(L"STATIC", 0);
    TestSlider slider;
    slider.look.hwnd = plain.hwnd;
    TestSurface drawn(60, 10, kBack);
    look->DrawSliderChannel(&drawn.Dc(), As<CLxSliderCtrl>(slider), FALSE, CRect(0, 3, 60, 7), FALSE);
    TestSurface lines(60, 10, kBack);
    look->DrawSeparatorLines(&lines.Dc(), CRect(0, 3, 60, 7), look->toolbarBottomLineLightPen,
                             look->menuSeparatorLightPen, TRUE);
    EXPECT_EQ(drawn.CountDifferences(lines), 0);
    // Guards the comparison above, which two empty surfaces would pass too.
    EXPECT_GT(lines.CountOtherThan(CRect(0, 0, 60, 10), kBack), 0);
}

TEST_F(Office2007Controls, SliderChannelWithSelectionRange)
{
    // A STATIC window serves as a slider here because the look goes by the style bit and not by
    // the window class.
    PlainWindow ranged(L"STATIC", TBS_ENABLESELRANGE);
    TestSlider slider;
    slider.look.hwnd = ranged.hwnd;
    // Rows 1 to 9, one more on each side than the channel's rows 2 to 8. Narrowed by one pixel
    // across, the selection just fills the channel, and row 1 stays background.
    slider.look.selection = CRect(20, 1, 40, 10);
    slider.look.selectionColor = RGB(10, 200, 30);
    for (BOOL drawManager : {FALSE, TRUE}) {
        TestSurface surface(60, 12, kBack);
        look->DrawSliderChannel(&surface.Dc(), As<CLxSliderCtrl>(slider), FALSE, CRect(0, 2, 60, 9), drawManager);
        EXPECT_EQ(surface.Color(10, 5), look->toolbarGradientLightColor) << drawManager;
        EXPECT_EQ(surface.Color(30, 5), RGB(10, 200, 30)) << drawManager;
        // The selection is narrowed by one pixel across the channel.
        EXPECT_EQ(surface.Color(30, 1), kBack) << drawManager;
        EXPECT_EQ(surface.Color(30, 3), RGB(10, 200, 30)) << drawManager;
        EXPECT_EQ(surface.Color(10, 2), g_globalUiData.barShadowColor) << drawManager;
        // The two ways of drawing differ only here: the frame made with the draw manager has the
        // shadow colour at the bottom too, the other one the highlight colour.
        EXPECT_EQ(surface.Color(10, 8), drawManager ? g_globalUiData.barShadowColor : g_globalUiData.barHighlightColor)
            << drawManager;
    }
    ::EnableWindow(ranged.hwnd, FALSE);
    TestSurface disabled(60, 12, kBack);
    look->DrawSliderChannel(&disabled.Dc(), As<CLxSliderCtrl>(slider), FALSE, CRect(0, 2, 60, 9), FALSE);
    // The record still holds the green selection colour, but a disabled window shows the dark
    // gradient colour in the range instead.
    EXPECT_EQ(disabled.Color(30, 5), look->toolbarGradientDarkColor);
}

TEST_F(Office2007Controls, RibbonSliderThumbAndStepButtonsFromTheStatusImages)
{
    RibbonSliders2007 ribbon;
    CLxRibbonLookServices* previous = LxSetRibbonLookServices(&ribbon);
    struct Case {
        // The fifth case sets tickBoth and tickTop together and gets shape 4, so tickBoth wins.
        // The last one shows that a quick access slider takes shape 0 although its record says
        // vertical.
        BOOL vertical, quickAccess, tickBoth, tickTop;
        int shape;
    } cases[] = {{FALSE, FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, TRUE, FALSE, 1}, {FALSE, FALSE, FALSE, TRUE, 2},
                 {TRUE, FALSE, FALSE, FALSE, 3},  {TRUE, FALSE, TRUE, TRUE, 4},   {TRUE, FALSE, FALSE, TRUE, 5},
                 {TRUE, TRUE, FALSE, FALSE, 0}};
    for (const Case& c : cases) {
        TestRibbonSlider2007 slider;
        slider.look.vertical = c.vertical;
        slider.look.quickAccess = c.quickAccess;
        slider.look.tickBoth = c.tickBoth;
        slider.look.tickTop = c.tickTop;
        for (int state = 0; state < 4; state++) {
            TestSurface surface(21, 21, kBack);
            // The flags pile up: state 1 sets the first, state 2 the first two and state 3 all
            // three, while the expected image is that of the last one set.
            look->DrawRibbonSliderThumb(&surface.Dc(), As<CLxBaseRibbonElement>(slider), CRect(0, 0, 21, 21),
                                        state >= 1, state >= 2, state == 3);
            EXPECT_EQ(surface.Color(10, 10), StateFill(look->ribbonSliderThumbRenderers[c.shape], state))
                << c.shape << " " << state;
            EXPECT_EQ(surface.Color(0, 0), kBack) << "the interior is centred";
        }
    }
    for (BOOL minus : {FALSE, TRUE}) {
        TestSurface surface(21, 21, kBack);
        look->DrawSliderStepButton(&surface.Dc(), nullptr, CRect(0, 0, 21, 21), minus, TRUE, FALSE, FALSE);
        CLxControlRenderer& renderer = minus ? look->ribbonSliderMinusRenderer : look->ribbonSliderPlusRenderer;
        // The sign's bar across the centre, and the plus sign's upright above it.
        EXPECT_EQ(surface.Color(10, 10), StateImageColor(renderer, 1, 6, 6)) << minus;
        EXPECT_EQ(surface.Color(10, 8), StateImageColor(renderer, 1, 6, 4)) << minus;
        // In the plus sign both pixels belong to the sign and are equal. In the minus sign the
        // upper one is part of the button's face, so the two have to differ.
        EXPECT_EQ(StateImageColor(renderer, 1, 6, 4) == StateImageColor(renderer, 1, 6, 6), !minus) << minus;
    }
    LxSetRibbonLookServices(previous);
}

TEST_F(Office2007Controls, RibbonSliderChannelHasAMiddleMark)
{
    RibbonSliders2007 ribbon;
    CLxRibbonLookServices* previous = LxSetRibbonLookServices(&ribbon);
    TestRibbonSlider2007 slider;
    TestSurface surface(60, 12, kBack);
    // The channel covers only rows 5 and 6. Rows 3 and 8 lie outside it, so anything drawn there
    // in column 29 belongs to the mark, while row 3 in column 10 has to stay background.
    look->DrawRibbonSliderChannel(&surface.Dc(), As<CLxBaseRibbonElement>(slider), CRect(0, 5, 60, 7));
    TestSurface lines(60, 12, kBack);
    look->DrawSeparatorLines(&lines.Dc(), CRect(0, 5, 60, 7), look->toolbarBottomLineLightPen,
                             look->menuSeparatorLightPen, TRUE);
    EXPECT_EQ(surface.Color(10, 5), lines.Color(10, 5));
    EXPECT_EQ(surface.Color(10, 3), kBack);
    EXPECT_NE(surface.Color(29, 3), kBack) << "the mark stands out of the channel";
    EXPECT_NE(surface.Color(29, 8), kBack);
    LxSetRibbonLookServices(previous);
}

// ---- Popups, tooltips, dialogs ----

TEST_F(Office2007Controls, TooltipSettingsComeFromTheStyle)
{
    DIRU_TOOLTIP_SETTINGS params;
    ASSERT_TRUE(look->hasToolTipSettings);
    EXPECT_TRUE(look->GetToolTipParams(params, nullptr));
    EXPECT_EQ(params.colorFill, RGB(255, 255, 255));
    EXPECT_EQ(params.colorFillGradient, RGB(227, 239, 255));
    EXPECT_EQ(params.gradientAngle, 90);
    EXPECT_EQ(params.colorBorder, RGB(101, 147, 207));
    EXPECT_TRUE(params.roundedCorners);

    DIRU_TOOLTIP_SETTINGS parent;
    look->CLxVisualManager2003::GetToolTipParams(parent, nullptr);
    // With the flag off, the parent look's settings are expected. The second call reuses the
    // record filled by the first, so the style's values in it have to be overwritten.
    look->hasToolTipSettings = FALSE;
    look->GetToolTipParams(params, nullptr);
    EXPECT_EQ(params.colorBorder, parent.colorBorder);
    EXPECT_EQ(params.colorFill, parent.colorFill);
}

TEST_F(Office2007Controls, PopupWindowBackgroundAndSmallCaption)
{
    TestSurface back(20, 64, kBack);
    look->FillPopupWindowBackground(&back.Dc(), CRect(0, 0, 20, 64));
    // The light colour is at the top and the dark one at the bottom. Over 64 rows the first and
    // last row may be a little off the pure end colours, hence the tolerance.
    EXPECT_TRUE(NearShade2007(back.Color(10, 0), look->popupGradientFillLightColor, 4));
    EXPECT_TRUE(NearShade2007(back.Color(10, 63), look->popupGradientFillDarkColor, 4));

    TestPopupWindow popup;
    popup.look.smallCaption = TRUE;
    popup.look.captionColors = FALSE;
    popup.look.sideStripKind = 1;
    // The strip widens the filled area to the left: a caption starting at column 10 is filled from
    // column 4 on, and column 3 stays background.
    popup.look.sideStripSize = 6;
    TestSurface caption(40, 10, kBack);
    const COLORREF text = look->FillPopupWindowCaption(&caption.Dc(), CRect(10, 0, 40, 10), As<CLxPopupWindow>(popup));
    EXPECT_EQ(text, look->outlookCaptionTextColor);
    EXPECT_EQ(caption.CountOtherThan(CRect(4, 0, 40, 10), look->popupGradientFillLightColor), 0);
    EXPECT_EQ(caption.Color(3, 5), kBack);
    EXPECT_EQ(look->GetPopupWindowCaptionTextColor(As<CLxPopupWindow>(popup), TRUE), look->outlookCaptionTextColor);
}

TEST_F(Office2007Controls, DialogMdiAndPrintPreviewBackgrounds)
{
    TestSurface dialog(10, 10, kBack);
    EXPECT_TRUE(look->FillDialogBackground(&dialog.Dc(), nullptr, CRect(0, 0, 10, 10)));
    EXPECT_EQ(dialog.CountOtherThan(CRect(0, 0, 10, 10), look->dialogBackColor), 0);
    TestSurface mdi(10, 10, kBack);
    EXPECT_TRUE(look->FillMDIClientArea(&mdi.Dc(), CRect(0, 0, 10, 10)));
    EXPECT_EQ(mdi.CountOtherThan(CRect(0, 0, 10, 10), look->mainClientAreaColor), 0);
    EXPECT_EQ(look->GetPrintPreviewBackgroundColor(nullptr), look->mainClientAreaColor);
    // Marks the colour as missing. The print preview then takes the base look's background, so -1
    // itself does not reach the caller as a colour.
    look->mainClientAreaColor = (COLORREF)-1;
    EXPECT_EQ(look->GetPrintPreviewBackgroundColor(nullptr),
              look->CLxVisualManager::GetPrintPreviewBackgroundColor(nullptr));
}

// ---- Push buttons, group boxes, separators ----

TEST(Office2007PushButton, ImageStateOfEveryCombination)
{
    // The cases fix an order of strength: disabled (6) beats everything, then pressed (2), then
    // checked (3, or 4 when hot). After these, hot or focused (1) beats default (5), and a button
    // with no flag gets 0.
    struct Case {
        BOOL disabled, pressed, checked, hot, focused, isDefault;
        int index;
    } cases[] = {{FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 1},
                 {FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, 1},  {FALSE, TRUE, TRUE, TRUE, FALSE, TRUE, 2},
                 {FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 3},  {FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, 4},
                 {FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 5},  {FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, 1},
                 {TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, 6},   {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(
            CLxVisualManager2007::PushButtonImageState(c.disabled, c.pressed, c.checked, c.hot, c.focused, c.isDefault),
            c.index)
            << c.index;
}

TEST_F(Office2007Controls, PushButtonFaceAndTextByState)
{
    // A plain push window: the checked face follows the button's checked flag, which the window's
    // BM_GETCHECK does not answer.
    PlainWindow window(L"BUTTON", BS_PUSHBUTTON);
    // The text has fewer variants than the image: hot gives the highlighted text colour whether
    // pushed, checked or neither, while checked or default alone keeps the bar text colour.
    struct Case {
        BOOL hot, pushed, isDefault, checked, disabled;
        int index;
        COLORREF text;
    } cases[] = {{FALSE, FALSE, FALSE, FALSE, FALSE, 0, g_globalUiData.barTextColor},
                 {TRUE, FALSE, FALSE, FALSE, FALSE, 1, look->ribbonButtonTextHighlightedColor},
                 {TRUE, TRUE, FALSE, FALSE, FALSE, 2, look->ribbonButtonTextHighlightedColor},
                 {FALSE, FALSE, FALSE, TRUE, FALSE, 3, g_globalUiData.barTextColor},
                 {TRUE, FALSE, FALSE, TRUE, FALSE, 4, look->ribbonButtonTextHighlightedColor},
                 {FALSE, FALSE, TRUE, FALSE, FALSE, 5, g_globalUiData.barTextColor},
                 {FALSE, FALSE, TRUE, FALSE, TRUE, 6, look->ribbonButtonTextDisabledColor}};
    for (const Case& c : cases) {
        TestButton button;
        // All cases share one window. Whether the button is disabled comes from that window, so it
        // is enabled or disabled anew for each case, while the other flags come from the record.
        button.hwnd = window.hwnd;
        button.hot = c.hot;
        button.pushed = c.pushed;
        button.isDefault = c.isDefault;
        button.checked = c.checked;
        ::EnableWindow(window.hwnd, !c.disabled);
        TestSurface surface(60, 24, kBack);
        COLORREF text = 0;
        EXPECT_TRUE(look->DrawButtonFace(&surface.Dc(), CRect(0, 0, 60, 24), As<CLxButton>(button), text));
        EXPECT_EQ(surface.Color(30, 12), StateFill(look->ribbonPushButtonRenderer, c.index)) << c.index;
        EXPECT_EQ(text, c.text) << c.index;
    }
}

TEST_F(Office2007Controls, PushButtonWithoutWindowShowsTheNormalFace)
{
    // The window handle stays null, and without a window the hot, pushed and default flags set
    // below are to have no effect: image 0 and the plain text colour are expected.
    TestButton button;
    button.hot = TRUE;
    button.pushed = TRUE;
    button.isDefault = TRUE;
    TestSurface surface(60, 24, kBack);
    COLORREF text = 0;
    EXPECT_TRUE(look->DrawButtonFace(&surface.Dc(), CRect(0, 0, 60, 24), As<CLxButton>(button), text));
    EXPECT_EQ(surface.Color(30, 12), StateFill(look->ribbonPushButtonRenderer, 0));
    EXPECT_EQ(text, g_globalUiData.barTextColor);
}

TEST_F(Office2007Controls, GroupBoxFrameLeavesAGapForItsCaption)
{
    CLxControlRenderer& frame = look->ribbonGroupButtonRenderer;
    // A pixel of the frame image's top edge, used below to tell the drawn edge from the gap.
    const COLORREF edge = StateImageColor(frame, 0, 10, 0);
    TestGroup group;
    for (const CString& text : {CString(L"Options"), CString()}) {
        TestSurface surface(120, 60, kBack);
        CDC& dc = surface.Dc();
        dc.SelectObject(&g_globalUiData.regularFont);
        dc.SetBkMode(TRANSPARENT);
        // The frame begins half a text line down, so that the caption sits across its top edge.
        // With text 14 pixels high, half is 7 and the frame covers rows 7 to 59.
        const int half = dc.GetTextExtent(CString(L"A")).cy / 2;
        const int width = dc.GetTextExtent(text).cx;
        look->DrawGroupBox(&dc, As<CLxGroup>(group), CRect(0, 0, 120, 60), text);
        const CRect drawn(0, half, 120, 60);
        EXPECT_TRUE(NearRgb(surface.Color(0, 40), DrawnStateColor(frame, 0, drawn, 0, 40)));
        EXPECT_TRUE(NearRgb(surface.Color(119, 40), DrawnStateColor(frame, 0, drawn, 119, 40)));
        EXPECT_TRUE(NearRgb(surface.Color(60, 59), DrawnStateColor(frame, 0, drawn, 60, 59)));
        EXPECT_EQ(surface.Color(60, 30), kBack) << "the frame is not filled";
        if (text.IsEmpty()) {
            EXPECT_EQ(surface.Color(half + 2, half), edge) << "no caption gap";
        } else {
            EXPECT_EQ(surface.Color(half + 2, half), kBack) << "the caption gap";
            // Right of the caption the edge goes on. With half 7 and a text 40 wide the point is
            // column 63, so the gap has to end within two half lines after the text.
            EXPECT_EQ(surface.Color(half + width + 2 * half + 2, half), edge);
        }
    }
}

TEST_F(Office2007Controls, StyledSeparatorOnlyInImageMode)
{
    TestSurface drawn(40, 4, kBack);
    look->DrawStyledSeparator(&drawn.Dc(), nullptr, CRect(0, 0, 40, 2), TRUE, 0, 0);
    // The separator is made of a dark and a light line, so both colours have to appear somewhere;
    // their exact rows are left open.
    EXPECT_GT(drawn.CountColor(CRect(0, 0, 40, 4), g_globalUiData.barShadowColor), 0);
    EXPECT_GT(drawn.CountColor(CRect(0, 0, 40, 4), g_globalUiData.barLightColor), 0);
    LeaveImageMode();
    TestSurface none(40, 4, kBack);
    look->DrawStyledSeparator(&none.Dc(), nullptr, CRect(0, 0, 40, 2), TRUE, 0, 0);
    EXPECT_EQ(none.CountOtherThan(CRect(0, 0, 40, 4), kBack), 0);
}

TEST_F(Office2007Controls, EditBrowseButtonByState)
{
    PlainWindow window(L"EDIT", 0);
    TestEdit2007 edit;
    edit.hwnd = window.hwnd;
    struct Case {
        // The state is not the image index: state 2 is the highlighted button with image 1, state
        // 1 the pressed one with image 2. A disabled window gives image 6 whatever the state, and
        // the pressed text keeps the bar colour.
        int state;
        BOOL disabled;
        int index;
        COLORREF text;
    } cases[] = {{0, FALSE, 0, g_globalUiData.barTextColor},
                 {2, FALSE, 1, look->ribbonButtonTextHighlightedColor},
                 {1, FALSE, 2, g_globalUiData.barTextColor},
                 {2, TRUE, 6, look->ribbonButtonTextDisabledColor}};
    for (const Case& c : cases) {
        ::EnableWindow(window.hwnd, !c.disabled);
        TestSurface surface(20, 20, kBack);
        COLORREF text = 0;
        EXPECT_TRUE(look->DrawEditBrowseButton(&surface.Dc(), CRect(0, 0, 20, 20), As<CLxEdit>(edit), c.state, text));
        EXPECT_EQ(surface.Color(10, 10), StateFill(look->ribbonPushButtonRenderer, c.index)) << c.index;
        EXPECT_EQ(text, c.text) << c.index;
    }
}

TEST_F(Office2007Controls, MessageBarButtonTextFollowsTheMenuColours)
{
    CaptionBarFrames2007 frames;
    CLxFrameLookServices* previous = LxSetFrameLookServices(&frames);
    TestCaptionBar2007 bar;
    // Only a quiet button of a bar in this mode takes the menu colours. Its last argument chooses
    // between them: TRUE gives the menu bar's text colour, FALSE the menu's.
    bar.look.messageBarMode = TRUE;
    CLxCaptionBar* captionBar = As<CLxCaptionBar>(bar);
    TestSurface surface(40, 20, kBack);
    const CRect rect(0, 0, 40, 20);
    EXPECT_EQ(look->FillCaptionBarButton(&surface.Dc(), captionBar, rect, FALSE, FALSE, FALSE, FALSE, TRUE),
              look->menuBarTextNormalColor);
    EXPECT_EQ(look->FillCaptionBarButton(&surface.Dc(), captionBar, rect, FALSE, FALSE, FALSE, FALSE, FALSE),
              look->menuTextNormalColor);
    // The hot button goes to the parent look even in message-bar mode. Only the returned colours
    // are compared, so all the calls can draw over each other on one surface.
    const COLORREF parentHot = look->CLxVisualManagerXP::FillCaptionBarButton(&surface.Dc(), captionBar, rect, FALSE,
                                                                              TRUE, FALSE, FALSE, TRUE);
    EXPECT_EQ(look->FillCaptionBarButton(&surface.Dc(), captionBar, rect, FALSE, TRUE, FALSE, FALSE, TRUE), parentHot);
    bar.look.messageBarMode = FALSE;
    const COLORREF parent = look->CLxVisualManagerXP::FillCaptionBarButton(&surface.Dc(), captionBar, rect, FALSE,
                                                                           FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(look->FillCaptionBarButton(&surface.Dc(), captionBar, rect, FALSE, FALSE, FALSE, FALSE, TRUE), parent);
    LxSetFrameLookServices(previous);
}

// ---- List items ----

TEST_F(Office2007Controls, ListItemsFromTheSmallButtonImageOrFlatWhenLow)
{
    CLxControlRenderer& image = look->ribbonButtonNormalSmallRenderer;
    const CRect corners = image.GetParams().cornerSizes;
    // A tall hot item takes the image (index 0), a tall selected and hot one index 1.
    struct Case {
        BOOL highlighted, selected;
        int index;
    } cases[] = {{TRUE, FALSE, 0}, {TRUE, TRUE, 1}};
    for (const Case& c : cases) {
        TestSurface list(60, 24, kBack);
        EXPECT_EQ(
            look->DrawListBoxItemSelection(&list.Dc(), nullptr, 0, CRect(0, 0, 60, 24), c.highlighted, c.selected),
            look->toolbarTextHighlightedColor);
        // A selected item that is not hot does not appear among the cases; the low item below
        // covers it. The list and the combo box have to agree on the image for the same flags.
        EXPECT_EQ(list.Color(30, 12), StateFill(image, c.index)) << c.index;
        EXPECT_EQ(list.Color(30, 0), kBack) << "one pixel off at the top";
        TestSurface combo(60, 24, kBack);
        look->FillComboListItem(&combo.Dc(), nullptr, 0, CRect(0, 0, 60, 24), c.highlighted, c.selected);
        EXPECT_EQ(combo.Color(30, 12), StateFill(image, c.index)) << c.index;
    }
    // A low item is painted flat: selected with the pressed border, hot with the highlighted start colour.
    const int low = corners.top + corners.bottom - 1 + 2;
    TestSurface selected(60, low, kBack);
    look->DrawListBoxItemSelection(&selected.Dc(), nullptr, 0, CRect(0, 0, 60, low), FALSE, TRUE);
    // Row 1, because the list item starts one pixel below the top of its rectangle.
    EXPECT_EQ(selected.Color(0, 1), look->comboButtonBorderPressedColor);
    EXPECT_EQ(selected.Color(30, low / 2), look->ribbonEditButtonGradientStartHighlightedColor);
    TestSurface hot(60, 12, kBack);
    look->FillComboListItem(&hot.Dc(), nullptr, 0, CRect(0, 0, 60, 12), TRUE, FALSE);
    // The hot combo item starts right at row 0, unlike the list item. Its corner shows the start
    // colour and its middle the finish colour.
    EXPECT_EQ(hot.Color(0, 0), look->ribbonEditButtonGradientStartHighlightedColor);
    EXPECT_EQ(hot.Color(30, 6), look->ribbonEditButtonGradientFinishHighlightedColor);
    // A plain combo item is the window colour.
    TestSurface plain(60, 12, kBack);
    EXPECT_EQ(look->FillComboListItem(&plain.Dc(), nullptr, 0, CRect(0, 0, 60, 12), FALSE, FALSE),
              g_globalUiData.windowTextColor);
    EXPECT_EQ(plain.CountOtherThan(CRect(0, 0, 60, 12), g_globalUiData.windowColor), 0);
}

TEST_F(Office2007Controls, DisabledListBoxItemsTakeTheDisabledColoursSelectedOrNot)
{
    // Aqua's ribbon edit button has no image, so its document gives the disabled border.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleAqua));
    ASSERT_NE(look->ribbonEditButtonBorderDisabledColor, (COLORREF)-1);
    // Items 0 to 2 stay enabled, so the test takes item 3, the first disabled one, and item 2, the
    // last enabled one, from the two sides of the limit.
    controls.disabledItem = 3;
    int listStandIn = 0;
    CLxListBox* list = As<CLxListBox>(listStandIn);
    // BOOL is an integer type, so the loop runs with 0 and 1. Highlighted is passed as TRUE both
    // times, which shows that a disabled item is not drawn as a hot one.
    for (BOOL selected = FALSE; selected <= TRUE; selected++) {
        TestSurface surface(60, 24, kBack);
        EXPECT_EQ(look->DrawListBoxItemSelection(&surface.Dc(), list, 3, CRect(0, 0, 60, 24), TRUE, selected),
                  look->toolbarTextDisabledColor);
        EXPECT_EQ(surface.Color(0, 12), look->ribbonEditButtonBorderDisabledColor) << selected;
        EXPECT_EQ(surface.Color(30, 12), look->ribbonEditButtonGradientStartDisabledColor) << selected;
        EXPECT_EQ(surface.Color(30, 0), kBack) << "one pixel off at the top";
    }
    // An enabled item of the same list keeps the image.
    TestSurface enabled(60, 24, kBack);
    look->DrawListBoxItemSelection(&enabled.Dc(), list, 2, CRect(0, 0, 60, 24), TRUE, TRUE);
    EXPECT_EQ(enabled.Color(30, 12), StateFill(look->ribbonButtonNormalSmallRenderer, 1));
}

TEST_F(Office2007Controls, ListItemColours)
{
    EXPECT_EQ(look->GetListItemBackgroundColor(nullptr, TRUE), look->ribbonEditButtonGradientStartHighlightedColor);
    EXPECT_EQ(look->GetListItemBackgroundColor(nullptr, FALSE), g_globalUiData.barLightColor);
    EXPECT_EQ(look->GetListItemTextColor(nullptr, TRUE), look->toolbarTextHighlightedColor);
    EXPECT_EQ(look->GetListItemTextColor(nullptr, FALSE), g_globalUiData.barTextColor);
    EXPECT_EQ(look->ribbonEditButtonGradientStartHighlightedColor, look->comboButtonGradientStartHighlightedColor)
        << "the COMBO button's colour when the style gives none";
}

// ---- Selected items of windows that draw through the look ----

TEST_F(Office2007Controls, SelectedItemIsTheProgressFillEndingAtTheItemsRightEdge)
{
    ASSERT_TRUE(look->ribbonProgressNormalRenderer.IsValid());
    CWnd window;
    controls.lookWindow = &window;
    // A fill as wide as the given rectangle (20), ending at the item's right edge (70).
    TestSurface surface(80, 20, kBack);
    // The width comes from the first rectangle and the right edge from the item: 70 - 20 = 50, so
    // the fill covers columns 50 to 69. Its rows are those of the first rectangle, 2 to 17,
    // although the item starts at row 0.
    look->FillSelectedItem(&surface.Dc(), &window, CRect(0, 2, 20, 18), CRect(30, 0, 70, 20), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 50, 20), kBack), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(70, 0, 80, 20), kBack), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(50, 0, 70, 2), kBack), 0);
    EXPECT_EQ(surface.Color(60, 10), StateFill(look->ribbonProgressNormalRenderer, 0));
    // An empty item: nothing.
    TestSurface empty(80, 20, kBack);
    // Left and right are both 30, so the item has no width. The fill rectangle is still 20 wide
    // and must not be drawn on its own account.
    look->FillSelectedItem(&empty.Dc(), &window, CRect(0, 2, 20, 18), CRect(30, 0, 30, 20), 0);
    EXPECT_EQ(empty.CountOtherThan(CRect(0, 0, 80, 20), kBack), 0);
    // A window that does not draw through the look: the base look's fill of the item.
    controls.lookWindow = nullptr;
    TestSurface other(80, 20, kBack), base(80, 20, kBack);
    look->FillSelectedItem(&other.Dc(), &window, CRect(0, 2, 20, 18), CRect(30, 0, 70, 20), 0);
    look->CLxVisualManager::FillSelectedItem(&base.Dc(), &window, CRect(0, 2, 20, 18), CRect(30, 0, 70, 20), 0);
    EXPECT_EQ(other.CountDifferences(base), 0);
    // Shows that the two looks differ at this point; otherwise the comparison with the base look
    // would prove little.
    EXPECT_NE(other.Color(60, 10), surface.Color(60, 10));
}

TEST_F(Office2007Controls, ItemMarkerIsTheToolbarButtonImageOfTheItemState)
{
    ASSERT_TRUE(look->toolbarButtonRenderer.IsValid());
    CWnd window;
    controls.lookWindow = &window;
    const CRect rect(0, 0, 30, 20);
    struct Case {
        // The image does not follow the size of the number: 0x1 gives image 2, 0x800 image 1 and
        // 0x40 image 3. 0x2 and 0 stand for kinds without a marker.
        int kind;
        int image; // -1: nothing drawn
    } cases[] = {{0x1, 2}, {0x800, 1}, {0x40, 3}, {0x2, -1}, {0, -1}};
    for (const Case& c : cases) {
        TestSurface surface(30, 20, kBack);
        look->DrawItemMarker(&surface.Dc(), &window, rect, c.kind);
        TestSurface expected(30, 20, kBack);
        // For -1 the expected surface stays plain background, so the same comparison then proves
        // that nothing was drawn.
        if (c.image >= 0)
            look->toolbarButtonRenderer.Draw(&expected.Dc(), rect, c.image, 255);
        EXPECT_EQ(surface.CountDifferences(expected), 0) << c.kind;
    }
    // A window that does not draw through the look: the XP look's marker.
    controls.lookWindow = nullptr;
    TestSurface other(30, 20, kBack);
    TestSurface xp(30, 20, kBack);
    look->DrawItemMarker(&other.Dc(), &window, rect, 0x40);
    look->CLxVisualManagerXP::DrawItemMarker(&xp.Dc(), &window, rect, 0x40);
    EXPECT_EQ(other.CountDifferences(xp), 0);
}

// ---- The parent look answers outside image mode ----

TEST_F(Office2007Controls, ParentLooksDrawWithoutAStyle)
{
    look->CleanUpStyle();
    // The depth is still 32 bits here, so CanDraw has to answer FALSE because no style is loaded.
    // This is the other way out of image mode, beside LeaveImageMode.
    look->styleLoaded = 0;
    ASSERT_FALSE(look->CanDraw());
    TestButton button;
    TestSurface face(40, 20, kBack), parentFace(40, 20, kBack);
    COLORREF text = RGB(1, 2, 3);
    // Both text colours start from the same value, so the comparison also holds where the call
    // leaves its argument alone.
    COLORREF parentText = text;
    look->DrawButtonFace(&face.Dc(), CRect(0, 0, 40, 20), As<CLxButton>(button), text);
    look->CLxVisualManagerXP::DrawButtonFace(&parentFace.Dc(), CRect(0, 0, 40, 20), As<CLxButton>(button), parentText);
    EXPECT_EQ(face.CountDifferences(parentFace), 0);
    EXPECT_EQ(text, parentText);

    TestSurface popup(20, 30, kBack), parentPopup(20, 30, kBack);
    look->FillPopupWindowBackground(&popup.Dc(), CRect(0, 0, 20, 30));
    look->CLxVisualManager2003::FillPopupWindowBackground(&parentPopup.Dc(), CRect(0, 0, 20, 30));
    EXPECT_EQ(popup.CountDifferences(parentPopup), 0);

    TestSurface spin(16, 20, kBack), parentSpin(16, 20, kBack);
    look->DrawSpinButton(&spin.Dc(), CRect(0, 0, 16, 20), 1, FALSE, nullptr);
    // The parent named here varies from part to part: XP for the button face and the spin button,
    // 2003 for popups and tooltips, the base look for the slider thumb. It has to be the class
    // whose version the 2007 look falls back on.
    look->CLxVisualManagerXP::DrawSpinButton(&parentSpin.Dc(), CRect(0, 0, 16, 20), 1, FALSE, nullptr);
    EXPECT_EQ(spin.CountDifferences(parentSpin), 0);

    TestSurface thumb(20, 20, kBack), parentThumb(20, 20, kBack);
    look->DrawSliderThumb(&thumb.Dc(), nullptr, CRect(0, 0, 20, 20), TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
    look->CLxVisualManager::DrawSliderThumb(&parentThumb.Dc(), nullptr, CRect(0, 0, 20, 20), TRUE, FALSE, FALSE, FALSE,
                                            FALSE, FALSE, FALSE);
    EXPECT_EQ(thumb.CountDifferences(parentThumb), 0);

    DIRU_TOOLTIP_SETTINGS params;
    DIRU_TOOLTIP_SETTINGS parent;
    look->GetToolTipParams(params, nullptr);
    look->CLxVisualManager2003::GetToolTipParams(parent, nullptr);
    EXPECT_EQ(params.colorFill, parent.colorFill);
    EXPECT_EQ(params.colorBorder, parent.colorBorder);
}

// A dialog's controls in the look, for judging by eye; the controls sit inside the dialog and apart.
TEST_F(Office2007Controls, DialogPicture)
{
    TestSurface surface(240, 150, kBack);
    CDC& dc = surface.Dc();
    dc.SelectObject(&g_globalUiData.regularFont);
    dc.SetBkMode(TRANSPARENT);
    const CRect client(0, 0, 240, 150);
    look->FillDialogBackground(&dc, nullptr, client);
    const CRect group(8, 6, 150, 100);
    const CRect thumb(60, 40, 71, 60);
    const CRect spin(124, 70, 140, 90);
    const CRect scroll(216, 8, 233, 142);
    const CRect ok(8, 112, 83, 136);
    const CRect cancel(90, 112, 165, 136);
    TestGroup groupBox;
    look->DrawGroupBox(&dc, As<CLxGroup>(groupBox), group, L"Conversion");
    TestSlider slider;
    look->DrawSliderChannel(&dc, As<CLxSliderCtrl>(slider), FALSE, CRect(20, 48, 136, 52), FALSE);
    look->DrawSliderThumb(&dc, nullptr, thumb, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
    look->DrawSpinButton(&dc, spin, 4, FALSE, nullptr);
    TestScrollBar2007 bar;
    look->DrawScrollBarButton(&dc, As<CWnd>(bar), CRect(scroll.left, scroll.top, scroll.right, scroll.top + 17), FALSE,
                              FALSE, FALSE, TRUE, FALSE);
    // The bar is 134 rows high: 17 for the button at each end and 100 for the track between them.
    // The thumb of 40 rows is drawn over the track, so the track has to come first.
    look->FillScrollBarTrack(&dc, As<CWnd>(bar), CRect(scroll.left, scroll.top + 17, scroll.right, scroll.bottom - 17),
                             FALSE, FALSE, FALSE, FALSE, FALSE);
    look->DrawScrollBarThumbFace(&dc, As<CWnd>(bar), CRect(scroll.left, scroll.top + 40, scroll.right, scroll.top + 80),
                                 FALSE, TRUE, FALSE, FALSE);
    look->DrawScrollBarButton(&dc, As<CWnd>(bar), CRect(scroll.left, scroll.bottom - 17, scroll.right, scroll.bottom),
                              FALSE, FALSE, FALSE, FALSE, FALSE);
    TestButton okButton;
    okButton.isDefault = TRUE;
    TestButton cancelButton;
    cancelButton.hot = TRUE;
    COLORREF text = 0;
    look->DrawButtonFace(&dc, ok, As<CLxButton>(okButton), text);
    CRect label = ok;
    // DrawButtonFace hands back the text colour of the face it drew. The label is written before
    // the second button's call overwrites the variable.
    dc.SetTextColor(text);
    dc.DrawText(L"OK", &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    look->DrawButtonFace(&dc, cancel, As<CLxButton>(cancelButton), text);
    label = cancel;
    dc.SetTextColor(text);
    dc.DrawText(L"Cancel", &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_TRUE(surface.SavePng("office2007_dialog_controls"));

    // From here on the layout itself is checked, not the pixels: a changed rectangle that leaves
    // the dialog or runs into another one fails the test, even though nobody looks at the saved
    // picture.
    const CRect parts[] = {group, ok, cancel, scroll};
    for (const CRect& part : parts) {
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(&part, &client) && inside == part);
    }
    // The 4 is the number of entries in parts and has to change with it. Starting at i + 1
    // compares each pair once, six in all.
    for (size_t i = 0; i < 4; i++) {
        for (size_t j = i + 1; j < 4; j++) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&parts[i], &parts[j])) << i << " " << j;
        }
    }
    // PtInRect leaves out the right and bottom edges. The spin button's lower right corner (140,
    // 90) is inside the group box, which ends at (150, 100).
    EXPECT_TRUE(group.PtInRect(thumb.TopLeft()) && group.PtInRect(spin.BottomRight()));
    EXPECT_LE(dc.GetTextExtent(CString(L"Cancel")).cx, cancel.Width());
    EXPECT_LE(dc.GetTextExtent(CString(L"Conversion")).cx, group.Width());
}

// ---- The edit's clear button ----

TEST_F(Office2007Controls, EditClearButtonShowsTheEditButtonImageOnlyWhenHot)
{
    ASSERT_TRUE(look->ribbonEditButtonRenderer.IsValid());
    struct Case {
        // Pushed alone changes nothing. The image appears only while the button is hot, with index
        // 1, or 2 when it is pushed as well.
        BOOL pushed, hot;
        int index; // -1: the edit colour alone
    } cases[] = {{FALSE, FALSE, -1}, {TRUE, FALSE, -1}, {FALSE, TRUE, 1}, {TRUE, TRUE, 2}};
    for (const Case& c : cases) {
        TestButton button;
        button.pushed = c.pushed;
        button.hot = c.hot;
        TestSurface surface(30, 22, kBack);
        EXPECT_TRUE(look->DrawEditClearButton(&surface.Dc(), As<CLxButton>(button), CRect(0, 1, 30, 21)));
        if (c.index < 0) {
            EXPECT_EQ(surface.CountOtherThan(CRect(0, 1, 30, 21), look->ribbonEditNormalColor), 0) << c.pushed;
            EXPECT_EQ(surface.Color(15, 0), kBack);
            continue;
        }
        EXPECT_EQ(surface.Color(15, 11), StateFill(look->ribbonEditButtonRenderer, c.index)) << c.index;
        // The image reaches one pixel above and below the rectangle.
        EXPECT_EQ(surface.Color(15, 0), StateImageColor(look->ribbonEditButtonRenderer, c.index, 7, 0)) << c.index;
        // The rectangle has rows 1 to 20 but the drawn image rows 0 to 21. Its outer rows are
        // compared with rows 0 and 19 of the state image.
        EXPECT_EQ(surface.Color(15, 21), StateImageColor(look->ribbonEditButtonRenderer, c.index, 7, 19)) << c.index;
    }
    LeaveImageMode();
    TestButton button;
    TestSurface parent(30, 22, kBack), own(30, 22, kBack);
    look->CLxVisualManagerXP::DrawEditClearButton(&parent.Dc(), As<CLxButton>(button), CRect(0, 1, 30, 21));
    look->DrawEditClearButton(&own.Dc(), As<CLxButton>(button), CRect(0, 1, 30, 21));
    EXPECT_EQ(own.CountDifferences(parent), 0);
}

// ---- Calculator and calendar ----

TEST_F(Office2007Controls, CalculatorKeysByKeyIdAndState)
{
    ASSERT_TRUE(look->calculatorButtonRenderer.IsValid());
    // The keys sit on both sides of each limit: 1 and 16 as well as 50 and 59 take image 1, their
    // neighbours 0, 17, 49 and 60 take image 0, and 100 has image 2. A highlighted or pressed key
    // takes image 3 or 4 in place of its own.
    struct Case {
        ButtonDrawState state;
        int key;
        int index;
    } cases[] = {{ButtonsIsRegular, 0, 0},     {ButtonsIsRegular, 1, 1},  {ButtonsIsRegular, 16, 1},
                 {ButtonsIsRegular, 17, 0},    {ButtonsIsRegular, 49, 0}, {ButtonsIsRegular, 50, 1},
                 {ButtonsIsRegular, 59, 1},    {ButtonsIsRegular, 60, 0}, {ButtonsIsRegular, 100, 2},
                 {ButtonsIsHighlighted, 5, 3}, {ButtonsIsPressed, 100, 4}};
    for (const Case& c : cases) {
        TestSurface surface(30, 24, kBack);
        EXPECT_TRUE(look->FillCalculatorButton(&surface.Dc(), CRect(0, 0, 30, 24), nullptr, c.state, c.key, nullptr));
        EXPECT_EQ(surface.Color(15, 12), StateFill(look->calculatorButtonRenderer, c.index)) << c.key << " " << c.state;
    }
    // Without the key image the ribbon's push button draws: pressed 2, hot 1, else 0.
    look->calculatorButtonRenderer.CleanUp();
    struct PushCase {
        ButtonDrawState state;
        int index;
    } pushCases[] = {{ButtonsIsRegular, 0}, {ButtonsIsHighlighted, 1}, {ButtonsIsPressed, 2}};
    for (const PushCase& c : pushCases) {
        TestSurface surface(30, 24, kBack);
        // Key 100 had an image of its own above; with the push button's images only the state
        // decides.
        look->FillCalculatorButton(&surface.Dc(), CRect(0, 0, 30, 24), nullptr, c.state, 100, nullptr);
        EXPECT_EQ(surface.Color(15, 12), StateFill(look->ribbonPushButtonRenderer, c.index)) << c.state;
    }
}

TEST_F(Office2007Controls, CalculatorDisplayIsTheEditFramedInItsBorder)
{
    // Two clearly different colours are set, so that the direction of the shading can be told
    // whatever the style's own edit colours are.
    look->ribbonEditNormalColor = RGB(250, 250, 250);
    look->ribbonEditHighlightedColor = RGB(200, 200, 200);
    TestSurface surface(60, 64, kBack);
    EXPECT_TRUE(look->FillCalculatorDisplay(&surface.Dc(), CRect(0, 0, 60, 64), L"0", FALSE, nullptr));
    EXPECT_EQ(surface.Color(0, 30), look->ribbonEditBorderNormalColor);
    EXPECT_EQ(surface.Color(59, 30), look->ribbonEditBorderNormalColor);
    EXPECT_EQ(surface.Color(30, 0), look->ribbonEditBorderNormalColor);
    EXPECT_EQ(surface.Color(30, 63), look->ribbonEditBorderNormalColor);
    // The normal colour at the top, the highlighted one at the bottom.
    EXPECT_TRUE(NearShade2007(surface.Color(30, 1), RGB(250, 250, 250), 3)) << std::hex << surface.Color(30, 1);
    EXPECT_TRUE(NearShade2007(surface.Color(30, 62), RGB(200, 200, 200), 3)) << std::hex << surface.Color(30, 62);
}

TEST_F(Office2007Controls, CalendarColoursComeFromTheStyle)
{
    DIRU_CALENDAR_THEME_COLORS colors;
    look->GetCalendarColors(nullptr, colors);
    EXPECT_EQ(colors.face, look->captionGradientDarkColor);
    EXPECT_EQ(colors.text, look->captionBarTextColor);
    EXPECT_EQ(colors.captionFace, look->highlightGradientTopColor);
    EXPECT_EQ(colors.captionText, look->outlookPageButtonTextHighlightedColor);
    EXPECT_EQ(colors.todayMarker, RGB(187, 85, 3)) << "the 2003 look's";
    PlainWindow window(L"STATIC", 0);
    ::EnableWindow(window.hwnd, FALSE);
    DIRU_CALENDAR_THEME_COLORS disabled;
    // The disabled state is taken from the window passed in. FromHandle gives a temporary wrapper,
    // which is enough for this one call. The face keeps the style's colour while the texts turn
    // gray.
    look->GetCalendarColors(CWnd::FromHandle(window.hwnd), disabled);
    EXPECT_EQ(disabled.face, look->captionGradientDarkColor);
    EXPECT_EQ(disabled.text, g_globalUiData.grayTextColor);
    EXPECT_EQ(disabled.captionText, g_globalUiData.grayTextColor);
    EXPECT_EQ(disabled.selectedText, g_globalUiData.grayTextColor);
    // Outside image mode the 2003 look's colours stay.
    LeaveImageMode();
    // Both records are filled at the same depth, one by the parent look directly and one through
    // the look, so equal values show that the style's colours are no longer used.
    DIRU_CALENDAR_THEME_COLORS parent, own;
    look->CLxVisualManager2003::GetCalendarColors(nullptr, parent);
    look->GetCalendarColors(nullptr, own);
    EXPECT_EQ(own.face, parent.face);
    EXPECT_EQ(own.captionFace, parent.captionFace);
}

// ---- Colour themes of graphics-drawn elements ----

namespace {

COLORREF BrushColor1(const CLxBrush& brush)
{
    return brush.GetColor1().ToColorRef();
}

COLORREF BrushColor2(const CLxBrush& brush)
{
    return brush.GetColor2().ToColorRef();
}

} // namespace

TEST_F(Office2007Controls, ThemesTakeTheStyleColours)
{
    EditVisualThemeRecord edit;
    look->GetEditVisualTheme(edit);
    EXPECT_EQ(BrushColor1(edit.background), g_globalUiData.barLightColor);
    EXPECT_EQ(BrushColor1(edit.text), RGB(21, 66, 139)) << "the blue style's panel text, not its caption's";
    EXPECT_TRUE(edit.frame.IsBlank());

    PrimaryVisualThemeRecord primary;
    look->GetPrimaryVisualTheme(primary);
    EXPECT_EQ(BrushColor1(primary.brushes[0]), look->comboButtonGradientStartNormalColor);
    EXPECT_EQ(BrushColor2(primary.brushes[0]), look->comboButtonGradientFinishNormalColor);
    EXPECT_EQ(primary.brushes[0].GetGradientType(), CLxBrush::DiagonalLeft);
    // Compares whole brushes. Brush 5 is the bar shadow colour, as checked below, so brush 1 has
    // to be that as well.
    EXPECT_TRUE(primary.brushes[1].IsEqual(primary.brushes[5]));
    // Lightened by 0.3 from the caption bar's text; without a style the base look takes the bar
    // text and 0.5, as the next test shows.
    EXPECT_EQ(BrushColor1(primary.brushes[4]), CLxDrawManager::ColorMakeLighter(look->captionBarTextColor, 0.3));
    // The base look's members the look leaves alone.
    EXPECT_EQ(BrushColor1(primary.brushes[5]), g_globalUiData.barShadowColor);
    EXPECT_EQ(BrushColor1(primary.brushes[7]), CLxDrawManager::ColorMakeDarker(g_globalUiData.barShadowColor, 0.2));

    SecondaryVisualThemeRecord secondary;
    look->GetSecondaryVisualTheme(secondary);
    EXPECT_EQ(BrushColor1(secondary.brushes[0]), look->comboButtonGradientStartNormalColor);
    EXPECT_EQ(secondary.brushes[1].GetGradientType(), CLxBrush::Solid);
    EXPECT_EQ(BrushColor1(secondary.brushes[1]), look->captionBarTextColor);
    EXPECT_EQ(BrushColor1(secondary.brushes[6]), CLxDrawManager::ColorMakeDarker(g_globalUiData.barShadowColor, 0.2));

    CaptionedVisualThemeRecord captioned;
    look->GetCaptionedVisualTheme(captioned);
    EXPECT_EQ(BrushColor1(captioned.brush1), g_globalUiData.barLightColor);
    // The header's finish colour is the first brush colour and its start colour the second, the
    // other way round from the button brushes above. The highlighted header in brush4 is built in
    // the same order.
    EXPECT_EQ(BrushColor1(captioned.brush2), look->headerNormalFinishColor);
    EXPECT_EQ(BrushColor2(captioned.brush2), look->headerNormalStartColor);
    EXPECT_EQ(captioned.brush2.GetGradientType(), CLxBrush::Vertical);
    EXPECT_EQ(BrushColor1(captioned.brush3), g_globalUiData.barFaceColor) << "the base look's";
    EXPECT_EQ(captioned.color1.ToColorRef(), look->headerNormalBorderColor);
    EXPECT_EQ(captioned.color2.ToColorRef(), look->headerHighlightedBorderColor);
    // The highlighted border serves for two members, color2 and color3, while only color1 takes
    // the normal border.
    EXPECT_EQ(captioned.color3.ToColorRef(), look->headerHighlightedBorderColor);
    EXPECT_EQ(BrushColor1(captioned.brush4), look->headerHighlightedFinishColor);
    EXPECT_EQ(BrushColor2(captioned.brush4), look->headerHighlightedStartColor);
    EXPECT_EQ(captioned.color4.ToColorRef(), look->ribbonButtonTextNormalColor);
    EXPECT_EQ(captioned.color5.ToColorRef(), g_globalUiData.barTextColor);
    EXPECT_EQ(captioned.color1.a, 1.0);
}

TEST_F(Office2007Controls, ThemesWithoutAStyleAreTheBaseLooks)
{
    LeaveImageMode();
    EditVisualThemeRecord edit;
    look->GetEditVisualTheme(edit);
    EXPECT_EQ(BrushColor1(edit.background), g_globalUiData.windowColor);
    EXPECT_EQ(BrushColor1(edit.text), g_globalUiData.windowTextColor);
    PrimaryVisualThemeRecord primary;
    // The same members as in the test before, now with colours from the global data, not the
    // style. Brush 2 has to be blank, so an entry the look does not fill is told from one it does.
    look->GetPrimaryVisualTheme(primary);
    EXPECT_EQ(BrushColor1(primary.brushes[0]), g_globalUiData.highlightColor);
    EXPECT_EQ(BrushColor1(primary.brushes[1]), g_globalUiData.highlightColor);
    EXPECT_EQ(BrushColor1(primary.brushes[4]), CLxDrawManager::ColorMakeLighter(g_globalUiData.barTextColor, 0.5));
    EXPECT_EQ(primary.brushes[9].GetGradientType(), 7);
    EXPECT_EQ(BrushColor1(primary.brushes[11]), g_globalUiData.barFaceColor);
    EXPECT_EQ(BrushColor2(primary.brushes[11]), g_globalUiData.barHighlightColor);
    EXPECT_TRUE(primary.brushes[2].IsBlank());
    SecondaryVisualThemeRecord secondary;
    look->GetSecondaryVisualTheme(secondary);
    EXPECT_EQ(BrushColor1(secondary.brushes[1]), g_globalUiData.highlightColor);
    EXPECT_EQ(BrushColor1(secondary.brushes[8]), g_globalUiData.barFaceColor);
    EXPECT_EQ(secondary.brushes[7].GetGradientType(), 3);
    CaptionedVisualThemeRecord captioned;
    look->GetCaptionedVisualTheme(captioned);
    EXPECT_EQ(BrushColor1(captioned.brush2), g_globalUiData.barShadowColor);
    EXPECT_EQ(captioned.color3.ToColorRef(), g_globalUiData.barShadowColor);
    EXPECT_EQ(captioned.color4.ToColorRef(), g_globalUiData.barTextColor);
    // Without a style this member is not written, so a caller sees whatever its record held
    // before; the record here is new and therefore empty.
    EXPECT_TRUE(captioned.color1.IsEmpty()) << "left alone";
}

// ---- Trees ----

TEST_F(Office2007Controls, TreeItemColoursBySelectionAndFocus)
{
    struct Case {
        // Focus counts only together with selection: the first two cases expect the same colours.
        // A selected item without focus gets the bar shadow behind the ordinary text colour.
        BOOL selected, focused;
        COLORREF background, text;
    } cases[] = {{FALSE, FALSE, g_globalUiData.barLightColor, g_globalUiData.barTextColor},
                 {FALSE, TRUE, g_globalUiData.barLightColor, g_globalUiData.barTextColor},
                 {TRUE, FALSE, g_globalUiData.barShadowColor, g_globalUiData.barTextColor},
                 {TRUE, TRUE, look->ribbonEditButtonGradientStartHighlightedColor, look->toolbarTextHighlightedColor}};
    for (const Case& c : cases) {
        EXPECT_EQ(look->GetTreeBackgroundColor(nullptr, c.selected, c.focused), c.background)
            << c.selected << c.focused;
        EXPECT_EQ(look->GetTreeTextColor(nullptr, c.selected, c.focused), c.text) << c.selected << c.focused;
    }
    LeaveImageMode();
    // (COLORREF)-1 stands for no colour. The case is the selected and focused one, which gets the
    // style's highlight colours in image mode.
    EXPECT_EQ(look->GetTreeBackgroundColor(nullptr, TRUE, TRUE), (COLORREF)-1);
    EXPECT_EQ(look->GetTreeTextColor(nullptr, TRUE, TRUE), (COLORREF)-1);
}

// ---- Artwork ----

TEST_F(Office2007Controls, ButtonFacesAreShadedWithClearRoundCornersInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        // A new manager is made for each style, so the fixture's pointer has to be renewed. The
        // renderer addresses gathered below belong to that manager and are good for one round
        // only.
        look = UseOfficeStyle(style);
        ASSERT_TRUE(look->CanDraw()) << style.name;
        CLxControlRenderer* faces[] = {&look->toolbarButtonRenderer, &look->ribbonButtonNormalSmallRenderer,
                                       &look->ribbonPushButtonRenderer, &look->ribbonButtonNormalBigRenderer};
        for (CLxControlRenderer* face : faces) {
            int width = 0;
            int height = 0;
            const std::vector<DWORD> pixels = ReadBitmapPixels(face->GetImages().GetImageWell(), width, height);
            const CRect image = face->GetParams().imageRect;
            ASSERT_FALSE(pixels.empty()) << style.name;
            const int states = face->GetStateCount();
            ASSERT_GT(states, 1) << style.name;
            for (int state = 0; state < states; state++) {
                // The state images are stacked downwards in one bitmap. With images 22 rows high,
                // state 2 covers rows 44 to 65.
                const int top = state * image.Height();
                const int bottom = top + image.Height() - 1;
                const int middle = image.Width() / 2;
                auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
                // A weighted brightness with weights adding up to 100. It is not divided by that,
                // so white gives 25500; this does no harm, as the values are only compared with
                // each other.
                auto luma = [](DWORD p) { return ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11; };
                // Shaded from top to bottom: the face just inside the border differs at the top and the bottom.
                EXPECT_NE(at(middle, top + 2) & 0xFFFFFF, at(middle, bottom - 2) & 0xFFFFFF)
                    << style.name << " state " << state;
                // Round: each corner pixel is clear, the face inside opaque.
                for (int x : {0, image.Width() - 1})
                    for (int y : {top, bottom})
                        EXPECT_EQ(at(x, y) >> 24, 0u) << style.name << " state " << state << " at " << x << "," << y;
                // The top byte of a pixel is its alpha: 0 is clear, 0xFF opaque. The colour
                // comparison above masks it off with 0xFFFFFF, so a difference in alpha alone does
                // not count as shading.
                EXPECT_EQ(at(middle, top + image.Height() / 2) >> 24, 0xFFu) << style.name << " state " << state;
                // The border at the bottom is darker than the face above it.
                EXPECT_LT(luma(at(middle, bottom)), luma(at(middle, top + image.Height() / 2)))
                    << style.name << " state " << state;
            }
        }
    }
    // The chosen style outlives its manager, and the fixture's TearDown resets the default manager
    // but not the 2010 style.
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
    look = UseOfficeStyle(kOfficeStyles[0]);
}

// ---- Dialogs ----

namespace {
// Dialog services that know two dialogs: one drawing through the look, one not.
class TwoDialogs2007 : public CLxDialogServices {
public:
    BOOL QueryParentVisualStyle(CWnd* parent, BOOL* visualManagerStyle) override
    {
        // FALSE means that the dialog is not known, and then the output flag is not written. Both
        // members have to be set before use, since a null parent would match a member that is
        // still null.
        if (parent != lookDialog && parent != plainDialog)
            return FALSE;
        *visualManagerStyle = parent == lookDialog;
        return TRUE;
    }
    CWnd* lookDialog = nullptr;
    CWnd* plainDialog = nullptr;
};
} // namespace

TEST_F(Office2007Controls, DialogSizeGripIsTheLooksOnlyInADialogDrawingThroughTheLook)
{
    // The two dialogs are told apart by address alone, so two separate variables are needed.
    int lookRecord = 0;
    int plainRecord = 0;
    TwoDialogs2007 dialogs;
    dialogs.lookDialog = reinterpret_cast<CWnd*>(&lookRecord);
    dialogs.plainDialog = reinterpret_cast<CWnd*>(&plainRecord);
    CLxDialogServices* previous = LxSetDialogServices(&dialogs);
    const CRect rect(0, 0, 20, 20);
    TestSurface own(20, 20, kBack);
    TestSurface plain(20, 20, kBack);
    // The two possible results, both drawn with the status bar's size grip: once by the look
    // itself and once by the 2003 look.
    look->DrawStatusBarSizeGrip(&own.Dc(), nullptr, rect);
    look->CLxVisualManager2003::DrawStatusBarSizeGrip(&plain.Dc(), nullptr, rect);
    struct Case {
        CWnd* dialog;
        // A known dialog that does not draw through the look and an unknown one (null) are both
        // expected to get the 2003 look's grip.
        bool looks;
    } cases[] = {{dialogs.lookDialog, true}, {dialogs.plainDialog, false}, {nullptr, false}};
    for (const Case& c : cases) {
        TestSurface drawn(20, 20, kBack);
        look->DrawDialogSizeGrip(&drawn.Dc(), c.dialog, rect);
        EXPECT_EQ(drawn.CountDifferences(c.looks ? own : plain), 0) << c.looks;
    }
    LxSetDialogServices(previous);
    // The two grips differ: the look's is its size-box image.
    EXPECT_GT(own.CountDifferences(plain), 0);
}
