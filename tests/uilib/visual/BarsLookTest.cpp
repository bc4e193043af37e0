// Base look of bars, grippers, separators, popup menus and tool-bar buttons, checked by their defining pixels.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/ImageSwitches.h"

#include <algorithm>
#include <cstdlib>

using BarsLook = LookTest;

namespace {

// Plain unweighted sum of the three channels, from 0 for black to 765 for white. It is good enough
// for comparing a pixel with another pixel of the same drawing.
int Brightness(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

} // namespace

// The rectangle goes in by reference and comes back reduced by whatever border was drawn. With no
// border it must come back unchanged, and the corner pixel must keep the starting colour.
TEST_F(BarsLook, BarWithoutBorderBitsKeepsRectangle)
{
    // The surface starts in (1, 1, 1), a near-black that differs from true black. A pixel that
    // still has it was not painted, and black that was really drawn can be told from it.
    TestSurface surface(40, 20, RGB(1, 1, 1));
    TestBar bar;
    CRect rect(0, 0, 40, 20);
    Look()->DrawBarBorder(&surface.Dc(), As<CLxBaseControlBar>(bar), rect);
    EXPECT_EQ(rect, CRect(0, 0, 40, 20));
    EXPECT_EQ(surface.Color(0, 0), RGB(1, 1, 1));
}

TEST_F(BarsLook, BarBordersAreLightTopLeftAndDarkBottomRight)
{
    struct Case
    {
        BOOL dialogColors;
        COLORREF light;
        COLORREF dark;
    };
    // The dialogColors flag swaps the bar palette for the button palette. The light and dark sides
    // stay where they are.
    const Case cases[] = {{FALSE, Palette::barHighlight, Palette::barShadow},
                          {TRUE, Palette::btnHighlight, Palette::btnShadow}};
    for (const Case& c : cases) {
        TestSurface surface(40, 20, RGB(1, 1, 1));
        TestBar bar;
        // All four border bits are set, so each side loses one pixel and 0,0,40,20 comes back as
        // 1,1,39,19.
        bar.look.barStyle = 0xF00;
        bar.look.dialogColors = c.dialogColors;
        CRect rect(0, 0, 40, 20);
        Look()->DrawBarBorder(&surface.Dc(), As<CLxBaseControlBar>(bar), rect);
        EXPECT_EQ(rect, CRect(1, 1, 39, 19));
        EXPECT_EQ(surface.Color(0, 10), c.light) << c.dialogColors;
        EXPECT_EQ(surface.Color(10, 0), c.light);
        EXPECT_EQ(surface.Color(39, 10), c.dark);
        EXPECT_EQ(surface.Color(10, 19), c.dark);
    }
}

// The etched line takes two rows, dark in row 0 and light in row 1, but is not subtracted from the
// rectangle: rect.top stays 0.
TEST_F(BarsLook, BarThatCannotFloatGetsEtchedTopLine)
{
    TestSurface surface(40, 20, RGB(1, 1, 1));
    TestBar bar;
    // Just one border bit is set here, unlike the 0xF00 of the test above, so the two pixels
    // checked at x 20 come from the etched line and not from a full frame.
    bar.look.barStyle = 0x100;
    bar.look.canFloat = FALSE;
    CRect rect(0, 0, 40, 20);
    Look()->DrawBarBorder(&surface.Dc(), As<CLxBaseControlBar>(bar), rect);
    EXPECT_EQ(surface.Color(20, 0), Palette::barShadow);
    EXPECT_EQ(surface.Color(20, 1), Palette::barHighlight);
    EXPECT_EQ(rect.top, 0);
}

// On a glass frame the desktop compositor shows black with zero alpha as the glass itself, so both
// the background and the border have to come out black instead of in palette colours.
TEST_F(BarsLook, BarOnGlassIsBlack)
{
    TestSurface surface(40, 20, RGB(1, 1, 1));
    TestBar bar;
    bar.look.onGlass = TRUE;
    bar.look.barStyle = 0xF00;
    Look()->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 40, 20), CRect(0, 0, 40, 20));
    EXPECT_EQ(surface.Color(20, 10), RGB(0, 0, 0));
    // The fill above left the surface black. Without this reset the border checks would pass even
    // if DrawBarBorder painted nothing.
    surface.Fill(RGB(1, 1, 1));
    CRect rect(0, 0, 40, 20);
    Look()->DrawBarBorder(&surface.Dc(), As<CLxBaseControlBar>(bar), rect);
    EXPECT_EQ(surface.Color(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(surface.Color(39, 10), RGB(0, 0, 0));
}

// The background depends on the bar kind first, then on a flag that matters to that kind:
// dialogColors turns a plain bar from barFace to btnFace, and messageBarMode turns a caption bar
// from barShadow to barFace.
TEST_F(BarsLook, BarBackgroundByKind)
{
    struct Case
    {
        LxBarKind kind;
        BOOL dialogColors;
        BOOL messageBar;
        COLORREF expected;
    };
    const Case cases[] = {
        {LxBarPlain, FALSE, FALSE, Palette::barFace},
        {LxBarPlain, TRUE, FALSE, Palette::btnFace},
        {LxBarOutlookPane, FALSE, FALSE, Palette::btnShadow},
        {LxBarCaption, FALSE, FALSE, Palette::barShadow},
        {LxBarCaption, FALSE, TRUE, Palette::barFace},
        {LxBarDropDownList, FALSE, FALSE, Palette::window},
    };
    for (const Case& c : cases) {
        TestSurface surface(30, 10, RGB(1, 1, 1));
        TestBar bar;
        bar.look.kind = c.kind;
        bar.look.dialogColors = c.dialogColors;
        bar.look.messageBarMode = c.messageBar;
        // The last two rectangles are equal, so the whole bar is painted and the centre pixel is
        // enough to identify the colour.
        Look()->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 30, 10), CRect(0, 0, 30, 10));
        EXPECT_EQ(surface.Color(15, 5), c.expected) << "kind " << c.kind;
    }
}

// Each gripper line is three pixels wide, light on its left and dark on its right, and a second
// line starts four pixels after the first. With look2000 at 0 the pair starts at x 8, giving light
// at 8, dark at 10 and light again at 12. With 1 the single line starts at 9 and ends dark at 11,
// so x 13 is not light.
TEST_F(BarsLook, GripperLinesFollowLook2000)
{
    struct Case
    {
        int look2000;
        int firstLeft;
        BOOL secondLine;
    };
    // A 20-wide rectangle has its centre at x 10.
    const Case cases[] = {{0, 8, TRUE}, {1, 9, FALSE}};
    for (const Case& c : cases) {
        Look()->look2000 = c.look2000;
        TestSurface surface(20, 30, RGB(1, 1, 1));
        Look()->DrawBarGripper(&surface.Dc(), CRect(0, 0, 20, 30), TRUE, nullptr);
        EXPECT_EQ(surface.Color(c.firstLeft, 15), Palette::barHighlight) << c.look2000;
        // The untouched pixel just before the line pins its left edge; without it a wider or
        // shifted line could still pass.
        EXPECT_EQ(surface.Color(c.firstLeft - 1, 15), RGB(1, 1, 1));
        EXPECT_EQ(surface.Color(c.firstLeft + 2, 15), Palette::barShadow);
        // The comparison gives a bool, so secondLine has to be exactly TRUE or FALSE; another
        // nonzero value would not compare equal.
        EXPECT_EQ(surface.Color(c.firstLeft + 4, 15) == Palette::barHighlight, c.secondLine);
    }
}

// In a 10-wide rectangle the strip straddles the centre: dark at x 4, light at x 5. The neighbours
// at 3 and 6 prove that it is no wider than two pixels. The call passes no bar, so the bar palette
// is expected.
TEST_F(BarsLook, SeparatorIsEtchedTwoPixelStrip)
{
    TestSurface surface(10, 20, RGB(1, 1, 1));
    Look()->DrawSeparator(&surface.Dc(), nullptr, CRect(0, 0, 10, 20), TRUE);
    EXPECT_EQ(surface.Color(4, 10), Palette::barShadow);
    EXPECT_EQ(surface.Color(5, 10), Palette::barHighlight);
    EXPECT_EQ(surface.Color(3, 10), RGB(1, 1, 1));
    EXPECT_EQ(surface.Color(6, 10), RGB(1, 1, 1));
}

// On glass the light half is dropped and the dark line sits at x 5, where the light one is
// otherwise. The pixel at 4 must stay unpainted. The bar is needed here because both the glass
// state and the palette choice are read from it.
TEST_F(BarsLook, SeparatorOnGlassIsOneLineInBarDarkColour)
{
    struct Case
    {
        BOOL dialogColors;
        COLORREF line;
    };
    const Case cases[] = {{FALSE, Palette::barShadow}, {TRUE, Palette::btnShadow}};
    for (const Case& c : cases) {
        TestSurface surface(10, 20, RGB(1, 1, 1));
        TestBar bar;
        bar.look.onGlass = TRUE;
        bar.look.dialogColors = c.dialogColors;
        Look()->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 10, 20), TRUE);
        EXPECT_EQ(surface.Color(5, 10), c.line) << c.dialogColors;
        EXPECT_EQ(surface.Color(4, 10), RGB(1, 1, 1)) << c.dialogColors;
    }
}

// A highlighted button shows its checked state without the fill, while regular and pressed ones
// get it. The exact fill colour is left open: any change of the centre pixel counts as filled.
TEST_F(BarsLook, CheckedButtonFilledOnlyWhenNotHighlighted)
{
    struct Case
    {
        ButtonDrawState state;
        BOOL filled;
    };
    const Case cases[] = {{ButtonsIsRegular, TRUE}, {ButtonsIsPressed, TRUE}, {ButtonsIsHighlighted, FALSE}};
    for (const Case& c : cases) {
        TestSurface surface(20, 20, RGB(1, 1, 1));
        TestToolbarButton button;
        button.look.style = kTbbsChecked;
        Look()->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), CRect(0, 0, 20, 20), c.state);
        // This pixel must survive in each state, because the fill has to stay clear of the
        // button's edge, where the border is drawn.
        EXPECT_EQ(surface.Color(1, 1), RGB(1, 1, 1)) << c.state;
        EXPECT_EQ(surface.Color(10, 10) != RGB(1, 1, 1), c.filled) << c.state;
    }
}

// With checkedFillOnAllButtons at 0, a checked button is filled only if it belongs to a popup menu
// bar. The expected result is therefore the inMenu flag itself.
TEST_F(BarsLook, CheckedFillLimitedToMenuItemsWhenOptionOff)
{
    Look()->checkedFillOnAllButtons = 0;
    for (BOOL inMenu : {FALSE, TRUE}) {
        TestSurface surface(20, 20, RGB(1, 1, 1));
        TestToolbarButton button;
        button.look.style = kTbbsChecked;
        button.look.inPopupMenuBar = inMenu;
        Look()->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), CRect(0, 0, 20, 20),
                                     ButtonsIsRegular);
        EXPECT_EQ(surface.Color(10, 10) != RGB(1, 1, 1), inMenu);
    }
    // Puts the option back to 1, the value under which checked buttons outside menus are filled
    // too.
    Look()->checkedFillOnAllButtons = 1;
}

// Light and dark swap sides between the states: pressed looks sunken with its dark edge at the top
// left, highlighted looks raised with it at the bottom right. An Outlook button takes the deeper
// barDarkShadow on its dark side.
TEST_F(BarsLook, ButtonBorderByState)
{
    struct Case
    {
        ButtonDrawState state;
        LxToolbarButtonKind kind;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // Serves both as the starting colour of the surface and as the expected colour where no border
    // is drawn, so the two cannot drift apart.
    const COLORREF none = RGB(1, 1, 1);
    const Case cases[] = {
        {ButtonsIsRegular, LxButtonPlain, none, none},
        {ButtonsIsPressed, LxButtonPlain, Palette::barShadow, Palette::barHighlight},
        {ButtonsIsHighlighted, LxButtonPlain, Palette::barHighlight, Palette::barShadow},
        {ButtonsIsHighlighted, LxButtonOutlook, Palette::barHighlight, Palette::barDarkShadow},
    };
    for (const Case& c : cases) {
        TestSurface surface(20, 20, none);
        TestToolbarButton button;
        button.look.kind = c.kind;
        Look()->DrawButtonBorder(&surface.Dc(), As<CLxToolbarButton>(button), CRect(0, 0, 20, 20), c.state);
        EXPECT_EQ(surface.Color(0, 10), c.topLeft) << c.state << "/" << c.kind;
        EXPECT_EQ(surface.Color(19, 10), c.bottomRight) << c.state << "/" << c.kind;
    }
}

// Both draws use the same surface, so their order matters. The flat drop-down look goes first and
// must leave the edge unpainted; only then can the shadow colour after the second draw be credited
// to that draw. In the reverse order the old border would still be there.
TEST_F(BarsLook, DroppedMenuButtonHasNoBorderInFlatDropDownLook)
{
    TestToolbarButton button;
    button.look.droppedDown = TRUE;
    Look()->flatDropDownLook = 1;
    TestSurface surface(20, 20, RGB(1, 1, 1));
    Look()->DrawMenuButtonBorder(&surface.Dc(), As<CLxToolbarMenuButton>(button), CRect(0, 0, 20, 20),
                                 ButtonsIsPressed);
    EXPECT_EQ(surface.Color(0, 10), RGB(1, 1, 1));
    Look()->flatDropDownLook = 0;
    Look()->DrawMenuButtonBorder(&surface.Dc(), As<CLxToolbarMenuButton>(button), CRect(0, 0, 20, 20),
                                 ButtonsIsPressed);
    EXPECT_EQ(surface.Color(0, 10), Palette::barShadow);
}

// Disabled takes precedence over highlighted: a disabled plain button stays grayText in both
// states. The button kind also picks the colours, so an Outlook button uses window when enabled
// and btnFace when disabled.
TEST_F(BarsLook, ToolbarButtonTextColour)
{
    struct Case
    {
        UINT style;
        LxToolbarButtonKind kind;
        ButtonDrawState state;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, LxButtonPlain, ButtonsIsRegular, Palette::barText},
        {kTbbsDisabled, LxButtonPlain, ButtonsIsRegular, Palette::grayText},
        {kTbbsDisabled, LxButtonPlain, ButtonsIsHighlighted, Palette::grayText},
        {0, LxButtonOutlook, ButtonsIsRegular, Palette::window},
        {kTbbsDisabled, LxButtonOutlook, ButtonsIsRegular, Palette::btnFace},
        {0, LxButtonPlain, ButtonsIsHighlighted, Palette::btnText}, // no shared hot colour set
    };
    for (const Case& c : cases) {
        TestToolbarButton button;
        button.look.style = c.style;
        button.look.kind = c.kind;
        EXPECT_EQ(Look()->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), c.state), c.expected)
            << c.style << "/" << c.kind;
    }
}

// The first flag of GetMenuItemTextColor is highlighted and the second disabled. An item that is
// both gets btnFace instead of grayText, so that its text differs from the colour of a merely
// disabled item.
TEST_F(BarsLook, MenuItemColours)
{
    EXPECT_EQ(Look()->GetMenuItemTextColor(nullptr, TRUE, TRUE), Palette::btnFace);
    EXPECT_EQ(Look()->GetMenuItemTextColor(nullptr, TRUE, FALSE), Palette::highlightText);
    EXPECT_EQ(Look()->GetMenuItemTextColor(nullptr, FALSE, TRUE), Palette::grayText);
    EXPECT_EQ(Look()->GetMenuItemTextColor(nullptr, FALSE, FALSE), Palette::windowText);
    TestToolbarButton disabled;
    disabled.look.style = kTbbsDisabled;
    // Unlike the calls above, this one gets no flags and has to find the disabled state in the
    // button's style. The answer is grayText here, not btnFace.
    EXPECT_EQ(Look()->GetHighlightedMenuItemTextColor(As<CLxToolbarMenuButton>(disabled)), Palette::grayText);
    EXPECT_EQ(Look()->GetMenuItemArrowState(nullptr, FALSE, FALSE, TRUE), 1);
    TestSurface surface(30, 10, RGB(1, 1, 1));
    CRect text;
    Look()->DrawHighlightedMenuItem(&surface.Dc(), nullptr, CRect(0, 0, 30, 10), text, 0, 0);
    // The highlight is a solid bar, so the centre of the item must have the selection colour.
    EXPECT_EQ(surface.Color(15, 5), Palette::highlight);
}

// DrawMenuLabel fills the label, etches a line into its last two rows and returns the colour the
// caller should use for the text. In a 20-high label the dark row is 18 and the light row 19.
TEST_F(BarsLook, MenuLabelAndPopupBorder)
{
    TestSurface surface(40, 20, RGB(1, 1, 1));
    EXPECT_EQ(Look()->DrawMenuLabel(&surface.Dc(), CRect(0, 0, 40, 20)), Palette::btnText);
    EXPECT_EQ(surface.Color(20, 5), Palette::btnFace);
    EXPECT_EQ(surface.Color(20, 18), Palette::btnShadow);
    EXPECT_EQ(surface.Color(20, 19), Palette::btnHighlight);

    // Drawn over the label on the same surface. Row 10 lies above the etched line, so the columns
    // checked there, two at each side, show the two-pixel popup frame alone.
    Look()->DrawPopupMenuBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 20));
    EXPECT_EQ(surface.Color(0, 10), Palette::barLight);
    EXPECT_EQ(surface.Color(1, 10), Palette::barHighlight);
    EXPECT_EQ(surface.Color(39, 10), Palette::barDarkShadow);
    EXPECT_EQ(surface.Color(38, 10), Palette::barShadow);
}

// SC_MAXIMIZE is not among the commands that have a glyph here, so the call must leave the surface
// alone and not even paint an empty button face.
TEST_F(BarsLook, SystemButtonOnlyForKnownCommands)
{
    TestSurface surface(16, 16, RGB(1, 1, 1));
    Look()->DrawMenuBarSystemButton(&surface.Dc(), CRect(0, 0, 16, 16), SC_MAXIMIZE, 0, FALSE);
    EXPECT_EQ(surface.Color(8, 8), RGB(1, 1, 1));
}

TEST_F(BarsLook, SystemButtonsDrawTheirSymbolGlyphs)
{
    // The glyph's dark pixels inside the raised frame, against masks made from the box they span: the close
    // button is the two diagonals of a square centred on the face, the minimise button a solid bar in the
    // lower half at least three times as wide as high. A letter of a text font fits neither.
    struct Case
    {
        UINT command;
        // Captureless lambdas convert to plain function pointers, which lets each row of the table
        // carry its own shape rules.
        bool (*fitsBox)(const CRect& box, const CRect& face);
        // The two masks form a tolerance band. A pixel may be dark only where mayBeDark allows it
        // and has to be dark where mustBeDark says so; positions between the two are free, which
        // leaves room for stroke width and smoothing.
        bool (*mayBeDark)(int x, int y, const CRect& box); // box-relative
        bool (*mustBeDark)(int x, int y, const CRect& box);
    };
    const Case cases[] = {
        {SC_CLOSE,
         [](const CRect& box, const CRect& face) {
             const CPoint c = face.CenterPoint();
             // Centres are compared as doubled values to avoid halves. The face centre is 8, so a
             // box from 5 to 11 gives 16 - 16 = 0, and a difference of 2 allows the glyph to sit
             // one pixel off centre.
             return box.Width() == box.Height() && box.Width() >= 5 && std::abs(box.left + box.right - 2 * c.x) <= 2
                    && std::abs(box.top + box.bottom - 2 * c.y) <= 2;
         },
         [](int x, int y, const CRect& box) {
             // One pixel to either side of a diagonal is accepted. In a 7-wide box, row 2 may be
             // dark at x 1 to 3 and 3 to 5, but has to be dark only at 2 and 4.
             return std::abs(x - y) <= 1 || std::abs(x + y - (box.Width() - 1)) <= 1;
         },
         [](int x, int y, const CRect& box) { return x == y || x + y == box.Width() - 1; }},
        {SC_MINIMIZE,
         [](const CRect& box, const CRect& face) {
             // The face centre is at y 8, so the bar has to begin in row 8 or below. A bar 2 high
             // must be at least 6 wide.
             return box.Width() >= 3 * box.Height() && box.top >= face.CenterPoint().y;
         },
         [](int, int, const CRect&) { return true; }, [](int, int, const CRect&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TestSurface surface(16, 16, RGB(1, 1, 1));
        Look()->DrawMenuBarSystemButton(&surface.Dc(), CRect(0, 0, 16, 16), c.command, 0, FALSE);
        // Leaves out two pixels on each side for the raised frame, whose dark lines would
        // otherwise be counted as part of the glyph.
        const CRect face(2, 2, 14, 14);
        // Dark: a third of the face's brightness or less (the glyph's core, not its smoothed edge).
        const int faceBrightness = Brightness(surface.Color(face.right - 1, face.top));
        // Multiplying by 3 avoids the rounding of an integer division. With a face brightness of
        // 600, pixels up to 200 count as dark.
        auto dark = [&](int x, int y) { return Brightness(surface.Color(x, y)) * 3 <= faceBrightness; };
        // Starts inside out, with left and top at 14 and right and bottom at 2, so that the first
        // dark pixel sets all four edges. A dark pixel at (5, 6) gives 5,6,6,7. The + 1 keeps
        // right and bottom exclusive, as in every CRect.
        CRect box(face.right, face.bottom, face.left, face.top);
        for (int y = face.top; y < face.bottom; ++y)
            for (int x = face.left; x < face.right; ++x)
                if (dark(x, y))
                    box = CRect(std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                                std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1));
        // If nothing was dark the box is still inside out, which IsRectEmpty reports as empty. The
        // assert then ends the test before the shape rules run on negative sizes.
        ASSERT_FALSE(box.IsRectEmpty()) << "no glyph";
        EXPECT_TRUE(c.fitsBox(box, face)) << box.left << "," << box.top << " " << box.Width() << "x"
                                          << box.Height();
        int misses = 0;
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x)
                misses += dark(box.left + x, box.top + y) ? !c.mayBeDark(x, y, box) : c.mustBeDark(x, y, box);
        EXPECT_EQ(0, misses);
    }
}

// The call fills the area and returns the matching text colour, so both are checked together. The
// second call paints over the first, and the pixel at x 0 shows that the highlight reaches the
// edge.
TEST_F(BarsLook, ButtonTextAreaHighlighted)
{
    TestSurface surface(30, 12, RGB(1, 1, 1));
    EXPECT_EQ(Look()->FillButtonTextArea(&surface.Dc(), CRect(0, 0, 30, 12), FALSE), Palette::barText);
    EXPECT_EQ(surface.Color(15, 6), Palette::barFace);
    EXPECT_EQ(Look()->FillButtonTextArea(&surface.Dc(), CRect(0, 0, 30, 12), TRUE), Palette::highlightText);
    EXPECT_EQ(surface.Color(15, 6), Palette::highlight);
    EXPECT_EQ(surface.Color(0, 6), Palette::highlight);
}

// The strip is inset: column 0 keeps barFace while the middle has the caption colour. The second
// call reuses the surface, so it must repaint the middle in the inactive colour.
TEST_F(BarsLook, TearOffBarActiveAndInactive)
{
    TestSurface surface(30, 8, RGB(1, 1, 1));
    Look()->DrawPopupMenuTearOffBar(&surface.Dc(), CRect(0, 0, 30, 8), TRUE);
    EXPECT_EQ(surface.Color(0, 4), Palette::barFace);
    EXPECT_EQ(surface.Color(15, 4), Palette::activeCaption);
    Look()->DrawPopupMenuTearOffBar(&surface.Dc(), CRect(0, 0, 30, 8), FALSE);
    EXPECT_EQ(surface.Color(15, 4), Palette::inactiveCaption);
}

// The menu ends at x 40, so x 42 lies in the shadow and must be darker than white. At x 2, left of
// the menu, nothing may change because the shadow falls to the right.
TEST_F(BarsLook, PopupMenuShadowDarkensBesideMenu)
{
    TestSurface surface(60, 60, RGB(255, 255, 255));
    Look()->DrawPopupMenuShadow(&surface.Dc(), CRect(5, 5, 40, 40), CRect(), 6, 100, 75, nullptr, nullptr, FALSE);
    EXPECT_LT(GetRValue(surface.Color(42, 20)), 255);
    EXPECT_EQ(surface.Color(2, 20), RGB(255, 255, 255));
}

TEST_F(BarsLook, PopupMenuShadowCoversTheOpeningButtonToo)
{
    // The base look casts a plain shadow; keeping the button clear is the flat look's.
    TestSurface surface(60, 60, RGB(255, 255, 255));
    // Paints the button that opens the menu. FillSolidRect takes a width and a height, so 38, 10,
    // 8, 10 covers the same area as the button rectangle 38,10,46,20 below.
    surface.Dc().FillSolidRect(38, 10, 8, 10, RGB(0, 128, 255));
    const CRect button(38, 10, 46, 20);
    Look()->DrawPopupMenuShadow(&surface.Dc(), CRect(5, 5, 40, 40), button, 6, 100, 75, nullptr, nullptr, FALSE);
    // The same scene drawn with an empty button rectangle. Equal pixels on both surfaces prove
    // that passing the button makes no difference to the shadow.
    TestSurface plain(60, 60, RGB(255, 255, 255));
    plain.Dc().FillSolidRect(38, 10, 8, 10, RGB(0, 128, 255));
    Look()->DrawPopupMenuShadow(&plain.Dc(), CRect(5, 5, 40, 40), CRect(), 6, 100, 75, nullptr, nullptr, FALSE);
    // Both points are inside the button but right of the menu edge at 40, where only the shadow
    // can have changed the blue.
    for (CPoint inside : {CPoint(41, 12), CPoint(44, 18)}) {
        EXPECT_NE(RGB(0, 128, 255), surface.Color(inside.x, inside.y)) << inside.x << "," << inside.y;
        EXPECT_EQ(plain.Color(inside.x, inside.y), surface.Color(inside.x, inside.y)) << inside.x << "," << inside.y;
    }
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(2, 20));
}

// Elsewhere a highlighted button has a light left edge and a dark right one. On glass both edges
// must be barShadow, which makes it a single flat frame.
TEST_F(BarsLook, ButtonBorderOnGlassIsOneDarkFrame)
{
    LxImageSwitches::SetDrawingOnGlass(TRUE);
    TestSurface surface(20, 20, RGB(1, 1, 1));
    Look()->DrawButtonBorder(&surface.Dc(), nullptr, CRect(0, 0, 20, 20), ButtonsIsHighlighted);
    // The switch is static and not tied to this surface, so it is turned off straight after the
    // draw to keep it from affecting later drawing.
    LxImageSwitches::SetDrawingOnGlass(FALSE);
    EXPECT_EQ(surface.Color(0, 10), Palette::barShadow);
    EXPECT_EQ(surface.Color(19, 10), Palette::barShadow);
    // Plain GDI drawing leaves alpha at zero on a 32-bit surface, and such pixels would look
    // transparent on glass. The frame therefore has to be fully opaque.
    EXPECT_EQ(surface.Alpha(0, 10), 255);
}

// When the toolbar services supply a hot text colour, it replaces the btnText that a highlighted
// button gets otherwise. A regular button must ignore it and keep barText.
TEST_F(BarsLook, HighlightedButtonTakesSharedHotTextColour)
{
    struct SharedHotColour : TestToolbarLook {
        COLORREF HotTextColor() override { return RGB(9, 8, 7); }
    } toolbars;
    // The services object is local to the test, so its address must not stay registered after the
    // test returns. The InstallTestHooks call at the end belongs to this line.
    LxSetToolbarLookServices(&toolbars);
    TestToolbarButton button;
    EXPECT_EQ(Look()->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsHighlighted), RGB(9, 8, 7));
    EXPECT_EQ(Look()->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsRegular), Palette::barText);
    InstallTestHooks();
}

// In customize mode the usual rule is turned round: what counts is whether the button can be
// customized, not its disabled style. The enabled but locked button turns grey, and the disabled
// one that can be customized gets the normal text colour.
TEST_F(BarsLook, CustomizeModeDisablesButtonsThatCannotBeCustomized)
{
    struct Customizing : TestToolbarLook {
        BOOL CustomizeMode() override { return TRUE; }
    } toolbars;
    LxSetToolbarLookServices(&toolbars);
    TestToolbarButton locked, free;
    locked.look.customizable = FALSE;
    locked.look.style = 0;
    free.look.style = kTbbsDisabled;
    EXPECT_EQ(Look()->GetToolbarButtonTextColor(As<CLxToolbarButton>(locked), ButtonsIsRegular), Palette::grayText);
    EXPECT_EQ(Look()->GetToolbarButtonTextColor(As<CLxToolbarButton>(free), ButtonsIsRegular), Palette::barText);
    InstallTestHooks();
}

