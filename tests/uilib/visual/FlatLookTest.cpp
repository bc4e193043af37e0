// The flat look: its colour model from fixed system colours and the defining pixels of what it draws.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManagerXP.h"

namespace {

// The worked colours: face RGB(236,233,216), white window, highlight RGB(49,106,197), bar shadow RGB(172,168,153).
void ApplyWorkedColors()
{
    // Only the inputs of the colour model change here. A caller still has to run RefreshColors
    // before it reads any derived colour or brush, as the tests below do.
    g_globalUiData.barFaceColor = RGB(236, 233, 216);
    g_globalUiData.windowColor = RGB(255, 255, 255);
    g_globalUiData.highlightColor = RGB(49, 106, 197);
    g_globalUiData.barShadowColor = RGB(172, 168, 153);
}

} // namespace

TEST_F(FlatLook, IsTheCurrentLookAfterSelectingItsClass)
{
    // IsKindOf also accepts classes derived from this one, so the check proves the family of the
    // current look, not its exact class.
    EXPECT_TRUE(Look()->IsKindOf(RUNTIME_CLASS(CLxVisualManagerXP)));
    EXPECT_EQ(Flat()->menuShadowDepth, 4);
    EXPECT_EQ(Flat()->popupMenuBorderSize, 1);
    EXPECT_EQ(Flat()->look2000, 1);
    EXPECT_EQ(Flat()->embossDisabledImage, 0);
    EXPECT_TRUE(Flat()->separatorAfterLastTab);
}

// Every expected value is a literal, so a change of blend weight or rounding in RefreshColors
// shows up here even where the formula tests below would follow it.
TEST_F(FlatLook, FullColourModelGivesTheWorkedColours)
{
    ApplyWorkedColors();
    Flat()->RefreshColors();
    CLxVisualManagerXP* f = Flat();
    // This near-white is the base of other blends: the highlight fill and the checked fill both
    // mix the highlight colour into it.
    EXPECT_EQ(f->menuBackgroundColor, RGB(252, 251, 249));
    EXPECT_EQ(f->barBackgroundColor, RGB(238, 236, 222));
    EXPECT_EQ(f->menuRarelyUsedColor, RGB(223, 221, 208));
    EXPECT_EQ(f->highlightFillColor, RGB(193, 211, 237));
    EXPECT_EQ(f->pressedFillColor, RGB(167, 183, 206));
    EXPECT_EQ(f->highlightBorderColor, RGB(49, 106, 197));
    // One part highlight to five parts menu background, truncated: red is (49 + 5 * 252) / 6 =
    // 218, green (106 + 5 * 251) / 6 = 226, blue (197 + 5 * 249) / 6 = 240.
    EXPECT_EQ(f->checkedFillColor, RGB(218, 226, 240));
    EXPECT_EQ(f->separatorColor, RGB(203, 200, 186));
    EXPECT_EQ(f->menuBorderColor, RGB(129, 128, 118));
    EXPECT_EQ(f->inactiveTabTextColor, RGB(129, 128, 118));
    EXPECT_EQ(f->floatingCaptionColor, RGB(146, 143, 130));
    EXPECT_EQ(f->gripperColor, RGB(189, 184, 168));
    EXPECT_EQ(f->scrollButtonFaceColor, RGB(214, 212, 196));
    // All bits set is not a value RGB() can produce, because RGB() leaves the top byte zero. It
    // therefore cannot be confused with a real colour, white included.
    EXPECT_EQ(f->menuItemBorderColor, (COLORREF)-1);
    // The getter answers with the value of menuBackgroundColor, not of the field
    // barBackgroundColor, which is RGB(238, 236, 222) with these inputs. Code that needs the bar
    // fill itself must read the field.
    EXPECT_EQ(f->GetBarBackgroundColor(), RGB(252, 251, 249));
    EXPECT_EQ(f->GetSeparatorColor(), RGB(203, 200, 186));
}

// The brushes are GDI objects separate from the colour fields, so RefreshColors has to rebuild
// them together with the fields. A brush left over from earlier colours would paint the old look
// while the fields look right.
TEST_F(FlatLook, BrushesHoldTheirColoursAfterRefresh)
{
    ApplyWorkedColors();
    Flat()->RefreshColors();
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        CBrush* brush;
        COLORREF color;
    };
    // The table copies the colours, so it must be built after RefreshColors. brMenuConnect has no
    // colour of its own and shares the bar background.
    const Case cases[] = {{&f->brBarBackground, f->barBackgroundColor}, {&f->brMenuConnect, f->barBackgroundColor},
                          {&f->brMenuBackground, f->menuBackgroundColor}, {&f->brHighlightFill, f->highlightFillColor},
                          {&f->brPressedFill, f->pressedFillColor},     {&f->brCheckedFill, f->checkedFillColor},
                          {&f->brMenuRarelyUsed, f->menuRarelyUsedColor}};
    for (const Case& c : cases) {
        LOGBRUSH lb = {};
        // GetObject returns 0 for a missing or invalid handle. Stopping there keeps the zeroed
        // LOGBRUSH from being compared, where it would pass for a black brush.
        ASSERT_NE(0, ::GetObject((HBRUSH)c.brush->GetSafeHandle(), sizeof(lb), &lb));
        EXPECT_EQ(lb.lbColor, c.color);
    }
}

TEST_F(FlatLook, GrayFaceGivesGrayTabAreaHalfWayToWhite)
{
    g_globalUiData.barFaceColor = RGB(100, 100, 100);
    Flat()->RefreshColors();
    const COLORREF tab = Flat()->tabAreaColor;
    EXPECT_EQ(GetRValue(tab), GetGValue(tab));
    EXPECT_EQ(GetGValue(tab), GetBValue(tab));
    // With no hue or saturation only lightness counts: 100 / 255 is about 0.392, and half of the
    // way to 1 gives about 0.696, which is 177.5 on the 0 to 255 scale.
    const double lightness = 100.0 / 255.0;
    EXPECT_EQ(tab, CLxDrawManager::HLStoRGB(0, lightness + (1 - lightness) * 0.5, 0));
    // The exact value lies between two integers, so the tolerance accepts either 177 or 178.
    EXPECT_NEAR(GetRValue(tab), 177.5, 1.0);
}

TEST_F(FlatLook, LightHighlightDarkensFillAndFrame)
{
    ApplyWorkedColors();
    g_globalUiData.highlightColor = RGB(220, 230, 250);
    Flat()->RefreshColors();
    // The weights 77 and 178 add up to 255, and 252, 251, 249 is the menu background that the
    // worked face and window colours give. The truncated mix is RGB(242, 244, 249), from which
    // both fills are then scaled.
    const COLORREF mix = RGB((220 * 77 + 252 * 178) / 255, (230 * 77 + 251 * 178) / 255, (250 * 77 + 249 * 178) / 255);
    EXPECT_EQ(Flat()->highlightFillColor, CLxDrawManager::ScaleColor(mix, 91));
    EXPECT_EQ(Flat()->pressedFillColor, CLxDrawManager::ScaleColor(mix, 98));
    EXPECT_EQ(Flat()->highlightBorderColor, CLxDrawManager::ScaleColor(RGB(220, 230, 250), 84));
}

// In both modes blended colours are avoided: normal and pressed fills become the same system
// colour, and the bar and menu backgrounds are taken over unmixed.
TEST_F(FlatLook, LowColourAndHighContrastUseOnlySystemColours)
{
    struct Case
    {
        int bits;
        BOOL black;
        COLORREF fill;
        COLORREF border;
    };
    // The second row goes back to 32 bits, so its result comes from the high contrast flag alone
    // and not from the low colour depth left by the first row.
    const Case cases[] = {{8, FALSE, Palette::btnFace, Palette::highlight},
                          {32, TRUE, Palette::highlight, Palette::darkShadow}};
    for (const Case& c : cases) {
        g_globalUiData.bitsPerPixel = c.bits;
        g_globalUiData.isHighContrastBlack = c.black;
        Flat()->RefreshColors();
        EXPECT_EQ(Flat()->highlightFillColor, c.fill) << c.bits;
        EXPECT_EQ(Flat()->pressedFillColor, c.fill) << c.bits;
        EXPECT_EQ(Flat()->highlightBorderColor, c.border) << c.bits;
        EXPECT_EQ(Flat()->menuBackgroundColor, Palette::window) << c.bits;
        EXPECT_EQ(Flat()->barBackgroundColor, Palette::btnFace) << c.bits;
    }
}

// The formula is checked against the fixture's own palette, without a RefreshColors call here, so
// the look must already have derived its colours from that palette.
TEST_F(FlatLook, CheckedFillIsOneSixthHighlight)
{
    const COLORREF m = Flat()->menuBackgroundColor;
    const COLORREF h = Palette::highlight;
    EXPECT_EQ(Flat()->checkedFillColor,
              RGB((GetRValue(h) + GetRValue(m) * 5) / 6, (GetGValue(h) + GetGValue(m) * 5) / 6,
                  (GetBValue(h) + GetBValue(m) * 5) / 6));
}

TEST_F(FlatLook, ToolbarButtonStatesFillAndFrame)
{
    struct Case
    {
        UINT style;
        ButtonDrawState state;
        COLORREF inside;
        COLORREF frame;
    };
    CLxVisualManagerXP* f = Flat();
    // The draw state alone does not pick the fill. ButtonsIsPressed gives the pressed fill for a
    // pressed style but the checked fill for a checked one, and a checked button under highlight
    // moves on to the pressed fill.
    const Case cases[] = {{0, ButtonsIsHighlighted, f->highlightFillColor, f->highlightBorderColor},
                          {kTbbsPressed, ButtonsIsPressed, f->pressedFillColor, f->highlightBorderColor},
                          {kTbbsChecked, ButtonsIsPressed, f->checkedFillColor, f->highlightBorderColor},
                          {kTbbsChecked, ButtonsIsHighlighted, f->pressedFillColor, f->highlightBorderColor}};
    for (const Case& c : cases) {
        TestSurface surface(30, 24, kBack);
        TestToolbarButton button;
        button.look.style = c.style;
        const CRect rect(2, 2, 28, 22);
        // The fill goes first because the border lies on the outermost pixels of the same
        // rectangle, and a later fill could cover it.
        f->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), rect, c.state);
        f->DrawButtonBorder(&surface.Dc(), As<CLxToolbarButton>(button), rect, c.state);
        EXPECT_EQ(surface.Color(15, 12), c.inside) << c.style;
        EXPECT_EQ(surface.Color(2, 12), c.frame) << c.style;
        // Column 1 is just outside the rectangle, which starts at 2, so this catches a frame that
        // spills over its bounds.
        EXPECT_EQ(surface.Color(1, 12), kBack) << c.style;
    }
}

TEST_F(FlatLook, RegularToolbarButtonIsNotFilled)
{
    TestSurface surface(30, 24, kBack);
    TestToolbarButton button;
    Flat()->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), CRect(2, 2, 28, 22), ButtonsIsRegular);
    EXPECT_EQ(surface.Color(15, 12), kBack);
}

TEST_F(FlatLook, MenuLabelIsLightBarWithEtchedBottom)
{
    TestSurface surface(40, 20, kBack);
    // The function paints the bar and also returns the text colour, leaving the caller to draw the
    // label. The etched line takes the last two rows, 18 and 19, of the 20 pixel high rectangle.
    EXPECT_EQ(Flat()->DrawMenuLabel(&surface.Dc(), CRect(0, 0, 40, 20)), Palette::barText);
    EXPECT_EQ(surface.Color(20, 5), Flat()->barBackgroundColor);
    EXPECT_EQ(surface.Color(20, 18), Palette::barShadow);
    EXPECT_EQ(surface.Color(20, 19), Palette::barHighlight);
}

TEST_F(FlatLook, ListBoxSelectionStates)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        BOOL highlighted, selected;
        COLORREF fill;
    };
    const Case cases[] = {{TRUE, TRUE, f->pressedFillColor},
                          {FALSE, TRUE, f->checkedFillColor},
                          {TRUE, FALSE, f->highlightFillColor},
                          {FALSE, FALSE, kBack}};
    for (const Case& c : cases) {
        TestSurface surface(40, 16, kBack);
        EXPECT_EQ(f->DrawListBoxItemSelection(&surface.Dc(), nullptr, 0, CRect(0, 0, 40, 16), c.highlighted,
                                              c.selected),
                  Palette::btnText);
        EXPECT_EQ(surface.Color(20, 8), c.fill) << c.highlighted << c.selected;
        // The frame is expected in all four cases, even for an item that is neither highlighted
        // nor selected and keeps its background.
        EXPECT_EQ(surface.Color(0, 8), f->highlightBorderColor);
    }
}

// With an edge argument of 0 the top and bottom rows keep the swatch colour, so swatches stacked
// in a column join without a line between them. The right edge is at 17 because the rectangle's
// right side, 18, is exclusive.
TEST_F(FlatLook, SwatchInColumnMiddleDrawsOnlySideEdges)
{
    TestSurface surface(20, 20, kBack);
    Flat()->DrawColorSwatch(&surface.Dc(), nullptr, 0, RGB(0, 128, 0), CRect(2, 2, 18, 18), 0, FALSE, FALSE);
    EXPECT_EQ(surface.Color(2, 10), RGB(197, 197, 197));
    EXPECT_EQ(surface.Color(17, 10), RGB(197, 197, 197));
    EXPECT_EQ(surface.Color(10, 2), RGB(0, 128, 0));
    EXPECT_EQ(surface.Color(10, 17), RGB(0, 128, 0));
}

TEST_F(FlatLook, HotSwatchIsHighlightedAndFramed)
{
    TestSurface surface(20, 20, kBack);
    Flat()->DrawColorSwatch(&surface.Dc(), nullptr, 0, RGB(0, 128, 0), CRect(2, 2, 18, 18), 3, FALSE, TRUE);
    EXPECT_EQ(surface.Color(2, 10), Flat()->highlightBorderColor);
    // Between frame and swatch lies a band of highlight fill, so the swatch colour itself starts
    // further in and still shows at the centre.
    EXPECT_EQ(surface.Color(4, 3), Flat()->highlightFillColor);
    EXPECT_EQ(surface.Color(10, 10), RGB(0, 128, 0));
}

TEST_F(FlatLook, SliderColoursFollowState)
{
    COLORREF border = 0, fill = 0;
    Flat()->GetSliderColors(nullptr, TRUE, TRUE, FALSE, border, fill);
    EXPECT_EQ(fill, Flat()->pressedFillColor);
    EXPECT_EQ(border, CLxDrawManager::ColorMakeDarker(Flat()->highlightBorderColor, 0.2, TRUE));
    // The same two variables are passed again, so the call must write both outputs. A value left
    // from the first call would fail the checks below.
    Flat()->GetSliderColors(nullptr, FALSE, FALSE, TRUE, border, fill);
    EXPECT_EQ(border, Palette::barShadow);
    EXPECT_EQ(fill, Palette::barFace);
}

TEST_F(FlatLook, ItemMarkerOutlineAndFillWithoutTheme)
{
    TestSurface surface(30, 30, kBack);
    // Without the tool-bar theme the marker is drawn from its own colours.
    const HTHEME saved = Flat()->themeToolBar;
    Flat()->themeToolBar = nullptr;
    Flat()->DrawItemMarker(&surface.Dc(), nullptr, CRect(4, 4, 24, 24), 64);
    // The handle is put back before the first check and nothing in between can leave the test
    // early, so the look does not stay without its theme.
    Flat()->themeToolBar = saved;
    EXPECT_EQ(surface.Color(4, 10), RGB(60, 127, 177));
    EXPECT_EQ(surface.Color(5, 4), RGB(250, 253, 254));
    // Rows are interpolated and truncated: 0.1 of the upper ramp, 0.6 of the lower one.
    EXPECT_EQ(surface.Color(10, 5), RGB(232, 245, 252));
    // The 20 rows from 4 to 23 form two halves of 10. Row 5 is one row into the upper half, 1 / 10
    // = 0.1, and row 20 is six rows into the lower half starting at 14, 6 / 10 = 0.6.
    EXPECT_EQ(surface.Color(10, 20), RGB(175, 222, 247));
}

TEST_F(FlatLook, DarkFillMakesHighlightedMenuTextWhite)
{
    EXPECT_EQ(Flat()->GetHighlightedMenuItemTextColor(nullptr), RGB(0, 0, 0));
    // A dark highlight is not enough, since it has a weight of only 77 in 255 in the fill. The
    // window colour is darkened too, to pull down the menu background that supplies the rest.
    g_globalUiData.highlightColor = RGB(0, 0, 40);
    g_globalUiData.windowColor = RGB(60, 60, 60);
    Flat()->RefreshColors();
    EXPECT_EQ(Flat()->GetHighlightedMenuItemTextColor(nullptr), RGB(255, 255, 255));
}

TEST_F(FlatLook, SwitchingLookRepaintsLiveWindow)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    // The callback asks for the current look on each paint, so the same window shows whichever
    // look is selected at that moment. Point (20, 5) lies in the plain bar fill, away from the
    // etched bottom rows.
    LiveLookWindow frame([](CDC* dc) { CLxVisualManager::GetInstance()->DrawMenuLabel(dc, CRect(0, 0, 40, 20)); },
                         CPoint(20, 5));
    ASSERT_TRUE(frame.Open(L"flat"));
    frame.UpdateWindow();
    const COLORREF before = frame.painted;
    // Clearing the recorded colour makes sure that the value checked later comes from a new paint.
    frame.painted = (COLORREF)-1;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    // UpdateWindow sends a paint message only when the window has an invalid region. A new colour
    // therefore shows that SetDefaultManager itself invalidated the live window.
    frame.UpdateWindow();
    const COLORREF expected = static_cast<CLxVisualManagerXP*>(Look())->barBackgroundColor;
    EXPECT_EQ(frame.painted, expected);
    EXPECT_NE(before, expected);
}

TEST_F(FlatLook, FloatingToolbarBorderHasTwoBandsWithOuterCorners)
{
    TestSurface surface(40, 30, kBack);
    // The second rectangle holds border widths, not a position: 4 pixels on each side, split into
    // 2 outer and 2 inner. On the right that gives columns 38 and 39 outside, 36 and 37 inside.
    Flat()->DrawFloatingToolbarBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 30), CRect(4, 4, 4, 4));
    const COLORREF outer = Flat()->floatingCaptionColor;
    EXPECT_EQ(surface.Color(0, 15), outer);
    EXPECT_EQ(surface.Color(1, 15), outer);
    EXPECT_EQ(surface.Color(2, 15), Palette::barFace);
    EXPECT_EQ(surface.Color(3, 15), Palette::barFace);
    EXPECT_EQ(surface.Color(2, 2), outer); // the inner band stops short of the corner
    EXPECT_EQ(surface.Color(38, 15), outer);
    EXPECT_EQ(surface.Color(36, 15), Palette::barFace);
    EXPECT_EQ(surface.Color(20, 15), kBack);
    // Each inner band is 2 pixels thinner than the border: the pixels beyond stay untouched on every side.
    for (CPoint beyond : {CPoint(4, 15), CPoint(7, 15), CPoint(20, 4), CPoint(20, 7), CPoint(35, 15), CPoint(20, 25)})
        EXPECT_EQ(surface.Color(beyond.x, beyond.y), kBack) << beyond.x << "," << beyond.y;
}

TEST_F(FlatLook, MiniFrameCaptionOfToolbarUsesFloatingColour)
{
    struct Case
    {
        BOOL holdsToolBar, tasksPane, active;
        COLORREF fill, text;
    };
    // Only a frame that holds a toolbar gets the look's own caption colour. A tasks pane uses the
    // bar colours, and any other active frame falls back to the system caption colours.
    const Case cases[] = {{TRUE, FALSE, TRUE, Flat()->floatingCaptionColor, Palette::barHighlight},
                          {FALSE, TRUE, TRUE, Palette::barFace, Palette::barText},
                          {FALSE, FALSE, TRUE, Palette::activeCaption, Palette::captionText}};
    for (const Case& c : cases) {
        TestSurface surface(30, 10, kBack);
        TestMiniFrame frame;
        frame.look.holdsToolBar = c.holdsToolBar;
        frame.look.tasksPane = c.tasksPane;
        EXPECT_EQ(Flat()->FillMiniFrameCaption(&surface.Dc(), CRect(0, 0, 30, 10), As<CLxMiniFrameWnd>(frame),
                                               c.active),
                  c.text);
        EXPECT_EQ(surface.Color(15, 5), c.fill) << c.holdsToolBar;
    }
}

TEST_F(FlatLook, TabGlyphButtonHotIsFilledAndFramed)
{
    struct Case
    {
        BOOL highlighted, pressed;
        COLORREF fill, frame;
    };
    const Case cases[] = {{TRUE, FALSE, Flat()->highlightFillColor, Flat()->highlightBorderColor},
                          {TRUE, TRUE, Flat()->pressedFillColor, Flat()->highlightBorderColor},
                          {FALSE, FALSE, kBack, kBack}};
    for (const Case& c : cases) {
        TestSurface surface(30, 30, kBack);
        Flat()->DrawTabGlyphButton(&surface.Dc(), CRect(2, 2, 28, 28), nullptr, GlyphClose, c.highlighted, c.pressed,
                                   FALSE);
        // The fill is sampled near the corner, clear of the frame and away from the middle, where
        // the glyph's own pixels could be hit.
        EXPECT_EQ(surface.Color(4, 4), c.fill) << c.highlighted << c.pressed;
        EXPECT_EQ(surface.Color(2, 15), c.frame) << c.highlighted << c.pressed;
    }
}

TEST_F(FlatLook, TearOffStripeIsStripedWithGripperRows)
{
    TestSurface surface(80, 12, kBack);
    Flat()->DrawPopupMenuTearOffBar(&surface.Dc(), CRect(0, 0, 80, 12), FALSE);
    EXPECT_EQ(surface.Color(0, 0), Flat()->menuBackgroundColor);
    EXPECT_EQ(surface.Color(3, 6), Flat()->barBackgroundColor);
    // Stripe rows alternate between the bar shadow and the bar background.
    const COLORREF a = surface.Color(40, 4);
    const COLORREF b = surface.Color(40, 5);
    // The next check accepts either phase of the stripes. This one is still needed, because equal
    // shadow and background colours would satisfy that check without any visible stripe.
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == Palette::barShadow && b == Flat()->barBackgroundColor) ||
                (b == Palette::barShadow && a == Flat()->barBackgroundColor));
}

TEST_F(FlatLook, HotDateTimeDropButtonIsFramed)
{
    TestSurface surface(20, 20, kBack);
    Flat()->DrawDateTimeDropButton(&surface.Dc(), CRect(0, 0, 20, 20), FALSE, FALSE, TRUE, nullptr);
    EXPECT_EQ(surface.Color(0, 10), Flat()->highlightBorderColor);
    // The fill is read close to the corner, two pixels in, past the frame on the outermost column.
    EXPECT_EQ(surface.Color(2, 2), Flat()->highlightFillColor);
}

TEST_F(FlatLook, HighlightedCheckedButtonTextUsesHighlightText)
{
    struct Case
    {
        LxToolbarButtonKind kind;
        UINT style;
        ButtonDrawState state;
        COLORREF text;
    };
    // Highlight text needs the checked style together with the highlight on a plain button. An
    // Outlook button keeps the bar text when highlighted, and turns gray when disabled.
    const Case cases[] = {{LxButtonPlain, kTbbsChecked, ButtonsIsHighlighted, Palette::highlightText},
                          {LxButtonOutlook, kTbbsDisabled, ButtonsIsRegular, Palette::grayText},
                          {LxButtonOutlook, 0, ButtonsIsHighlighted, Palette::barText}};
    for (const Case& c : cases) {
        TestToolbarButton button;
        button.look.kind = c.kind;
        button.look.style = c.style;
        EXPECT_EQ(Flat()->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), c.state), c.text) << c.kind;
    }
}
