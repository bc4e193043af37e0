// Base look of captions, caption buttons, the status bar, caption bars, mini frames and splitters.
#include "LookFixture.h"
#include "tests/TestSurface.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

using CaptionsLook = LookTest;

namespace {


// The character cell of the grip glyph at the rectangle's bottom-right corner, from the Marlett font's metrics.
CRect GripCell(CDC& dc, const CRect& rect)
{
    // Text metrics describe the font currently selected into the DC, so Marlett has to go in
    // before measuring. The caller's font is put back below, because the DC belongs to the surface
    // and goes on being used.
    HGDIOBJ previous = dc.SelectObject(g_globalUiData.marlettFont.GetSafeHandle());
    // First and last character are the same in the call below, so it writes a single width and one
    // INT is enough room.
    INT width = 0;
    ::GetCharWidth32W(dc.GetSafeHdc(), L'o', L'o', &width);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc.GetSafeHdc(), &metrics);
    dc.SelectObject(previous);
    // The cell is aligned to the bottom right: its width and height are subtracted from the
    // rectangle's exclusive right and bottom edges.
    return CRect(rect.right - width, rect.bottom - metrics.tmHeight, rect.right, rect.bottom);
}

// How much of the shadow colour (no green) is smoothed into a white pixel: 0 to 1.
double Coverage(COLORREF c)
{
    // Green falls from 255 on white to 0 in the full shadow colour, so it measures the mix
    // directly. A green of 204 gives 51 / 255 = 0.2.
    return (255 - GetGValue(c)) / 255.0;
}

// White, the shadow colour, or a mix of the two.
bool IsShadowOnWhite(COLORREF c)
{
    // Green gives the share of shadow, and red must then lie where the same share puts it. With a
    // cover of 0.2 and a shadow red of 100, say, the expected red is 255 - 0.2 * 155 = 224. Blue
    // has to follow green. The tolerances of 2 and 6 levels absorb rounding.
    const double cover = Coverage(c);
    const double red = 255 - cover * (255 - GetRValue(Palette::barShadow));
    return std::abs(GetGValue(c) - GetBValue(c)) <= 2 && std::abs(GetRValue(c) - red) <= 6;
}

} // namespace

TEST_F(CaptionsLook, DockingCaptionFillAndTextColour)
{
    // One surface serves both calls, since each fill covers the probed pixel completely. The
    // returned colour is the text colour that goes with the fill.
    TestSurface surface(40, 16, kBack);
    EXPECT_EQ(Look()->FillDockingBarCaption(&surface.Dc(), nullptr, TRUE, CRect(0, 0, 40, 16), CRect()),
              Palette::captionText);
    EXPECT_EQ(surface.Color(20, 8), Palette::activeCaption);
    EXPECT_EQ(Look()->FillDockingBarCaption(&surface.Dc(), nullptr, FALSE, CRect(0, 0, 40, 16), CRect()),
              Palette::inactiveCaptionText);
    EXPECT_EQ(surface.Color(20, 8), Palette::inactiveCaption);
}

TEST_F(CaptionsLook, CaptionButtonFrames)
{
    struct Case
    {
        int look2000;
        BOOL pushed;
        BOOL hot;
        BOOL disabled;
        COLORREF outerTopLeft;
        COLORREF innerTopLeft;
    };
    // With look2000 off, a button has two frame lines all round. With it on, the button is flat
    // until it is hot, and then gets the inner line alone. Disabled suppresses the frame
    // altogether.
    const Case cases[] = {
        {0, FALSE, FALSE, FALSE, Palette::barLight, Palette::barHighlight},      // raised
        {0, TRUE, TRUE, FALSE, Palette::barDarkShadow, Palette::barDarkShadow},  // sunken
        {1, FALSE, FALSE, FALSE, Palette::barFace, Palette::barFace},            // flat
        {1, FALSE, TRUE, FALSE, Palette::barFace, Palette::barHighlight},        // hot: inner raised frame only
        {0, FALSE, FALSE, TRUE, Palette::barFace, Palette::barFace},             // disabled: no frame
    };
    for (const Case& c : cases) {
        // The setting belongs to the look, not to the button, so it outlives each pass. The table
        // ends with a row of 0, which is the value left behind after the loop.
        Look()->look2000 = c.look2000;
        // The ground is the bar face itself, so an expected bar face at an edge means that no
        // frame line was drawn there or that it matches the face.
        TestSurface surface(16, 16, Palette::barFace);
        TestCaptionButton button;
        button.look.rect = CRect(0, 0, 16, 16);
        button.look.pushed = c.pushed;
        button.look.hot = c.hot;
        Look()->DrawCaptionButton(&surface.Dc(), As<CLxCaptionButton>(button), TRUE, TRUE, FALSE, c.disabled, -1);
        EXPECT_EQ(surface.Color(0, 8), c.outerTopLeft) << &c - cases;
        EXPECT_EQ(surface.Color(1, 8), c.innerTopLeft) << &c - cases;
    }
}

TEST_F(CaptionsLook, StatusPaneBorderByStyle)
{
    struct Case
    {
        UINT style;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // A style of 0 is not borderless: it gives the sunken edge, dark at the top left and light at
    // the bottom right. Popout reverses the two, and no-borders leaves the ground alone.
    const Case cases[] = {
        {kSbpsNoBorders, kBack, kBack},
        {kSbpsPopout, Palette::barHighlight, Palette::barShadow},
        {0, Palette::barShadow, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        TestSurface surface(40, 16, kBack);
        Look()->DrawStatusBarPaneBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 16), 0, c.style);
        EXPECT_EQ(surface.Color(0, 8), c.topLeft) << c.style;
        EXPECT_EQ(surface.Color(39, 8), c.bottomRight) << c.style;
    }
}

TEST_F(CaptionsLook, DisabledPaneTextIsGreyEvenWithOwnColour)
{
    TestStatusPane pane;
    pane.look.textColor = RGB(9, 9, 9);
    // The order of precedence is disabled first, then the pane's own colour, then the button text
    // colour. Each of the three checks takes away the reason for the result before it.
    EXPECT_EQ(Look()->GetStatusBarPaneTextColor(nullptr, As<LxStatusBarPane>(pane)), RGB(9, 9, 9));
    pane.look.style = kSbpsDisabled;
    EXPECT_EQ(Look()->GetStatusBarPaneTextColor(nullptr, As<LxStatusBarPane>(pane)), Palette::grayText);
    // Resets the style together with the colour; with the disabled style left in place the default
    // colour could not show.
    pane.look = LxStatusPaneLook();
    EXPECT_EQ(Look()->GetStatusBarPaneTextColor(nullptr, As<LxStatusBarPane>(pane)), Palette::btnText);
}

TEST_F(CaptionsLook, ProgressFillsDonePart)
{
    TestSurface surface(100, 16, kBack);
    // A total of 0 must draw no bar, as no share of the width can be computed from it.
    Look()->DrawStatusBarProgress(&surface.Dc(), nullptr, CRect(0, 0, 100, 16), 0, 0, RGB(0, 200, 0),
                                  (COLORREF)-1, (COLORREF)-1, TRUE);
    EXPECT_EQ(surface.Color(1, 1), kBack);
    // One of four parts on a width of 100 is 25 pixels, so columns 0 to 24 are filled. Column 24
    // is the last filled one, and column 26 must be untouched.
    Look()->DrawStatusBarProgress(&surface.Dc(), nullptr, CRect(0, 0, 100, 16), 4, 1, RGB(0, 200, 0), (COLORREF)-1,
                                  (COLORREF)-1, FALSE);
    EXPECT_EQ(surface.Color(1, 1), RGB(0, 200, 0));
    EXPECT_EQ(surface.Color(24, 1), RGB(0, 200, 0));
    EXPECT_EQ(surface.Color(26, 1), kBack);
}

TEST_F(CaptionsLook, ProgressDonePartIsTruncatedShareOfWidth)
{
    struct Case
    {
        long total;
        long current;
        int doneRight; // first pixel past the done part
    };
    // The share is cut off, not rounded: 100 * 2 / 3 = 66.67 fills 66 columns. In the last row 100
    // * 1000000000 does not fit into a 32-bit long, so the product needs a wider type to arrive at
    // 50.
    const Case cases[] = {{3, 2, 66}, {3, 1, 33}, {2000000000L, 1000000000L, 50}};
    for (const Case& c : cases) {
        TestSurface surface(100, 16, kBack);
        Look()->DrawStatusBarProgress(&surface.Dc(), nullptr, CRect(0, 0, 100, 16), c.total, c.current,
                                      RGB(0, 200, 0), (COLORREF)-1, (COLORREF)-1, FALSE);
        // The two probes sit on either side of the edge. For 66 filled columns, column 65 must
        // have the bar colour and column 66 the ground colour.
        EXPECT_EQ(surface.Color(c.doneRight - 1, 1), RGB(0, 200, 0)) << &c - cases;
        EXPECT_EQ(surface.Color(c.doneRight, 1), kBack) << &c - cases;
    }
}

TEST_F(CaptionsLook, SizeGripIsDiagonalStripesInShadowColour)
{
    // Marlett's grip in the bottom-right corner of its character cell: stripes parallel to the cell's
    // anti-diagonal, below it, in the shadow colour smoothed into the white ground. A letter fits none of it.
    TestSurface surface(20, 20, kWhite);
    Look()->DrawStatusBarSizeGrip(&surface.Dc(), nullptr, CRect(0, 0, 20, 20));
    const CRect cell = GripCell(surface.Dc(), CRect(0, 0, 20, 20));
    // Indexed by x + y, which is constant along a stripe and reaches at most 19 + 19 = 38 here.
    double lowest[64], highest[64];
    // The starting values are the far ends of the range, so the first pixel on a diagonal replaces
    // both. A diagonal without pixels keeps 1 and 0, and its difference of -1 passes the check
    // below.
    std::fill(std::begin(lowest), std::end(lowest), 1.0);
    std::fill(std::begin(highest), std::end(highest), 0.0);
    int misplaced = 0, offColour = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const COLORREF c = surface.Color(x, y);
            const double cover = Coverage(c);
            offColour += !IsShadowOnWhite(c);
            // Offsets from the cell's top-left corner add up to Width() - 1 on the anti-diagonal
            // and to more below it. In a cell 13 wide, (12, 0) and (0, 12) both give 12 and belong
            // to the triangle.
            const bool inTriangle = cell.PtInRect(CPoint(x, y)) && (x - cell.left) + (y - cell.top) >= cell.Width() - 1;
            // Cover below 0.1 is taken as faint smoothing rather than ink, so it may spill over
            // the diagonal without counting as misplaced.
            misplaced += cover >= 0.1 && !inTriangle;
            if (inTriangle) {
                lowest[x + y] = std::min(lowest[x + y], cover);
                highest[x + y] = std::max(highest[x + y], cover);
            }
        }
    EXPECT_EQ(0, offColour) << "only the shadow colour, smoothed into the ground";
    EXPECT_EQ(0, misplaced) << "nothing above the cell's anti-diagonal";
    // Pixels on one diagonal must have nearly the same cover, which holds for stripes running
    // parallel to the anti-diagonal and for little else.
    for (int k = 0; k < 64; ++k)
        EXPECT_LE(highest[k] - lowest[k], 0.1) << "stripe x + y = " << k;
    int stripes = 0;
    // Counts the changes from blank to inked along the bottom row, not the inked pixels: ink, ink,
    // blank, ink makes two stripes. inked carries the state of the previous column and starts as
    // blank.
    for (int x = cell.left, inked = 0; x < cell.right; ++x) {
        const int now = Coverage(surface.Color(x, 19)) >= 0.1;
        stripes += now && !inked;
        inked = now;
    }
    EXPECT_GE(stripes, 3) << "along the bottom row";
}

TEST_F(CaptionsLook, MessageBarBackgroundWithoutOwnColourIsTooltipColour)
{
    TestSurface surface(40, 20, kBack);
    TestBar bar;
    // The mode is what selects the tooltip colours. Once it is switched off further down, the same
    // bar reports the window colour for its text.
    bar.look.messageBarMode = TRUE;
    Look()->FillCaptionBarMessageBackground(&surface.Dc(), As<CLxCaptionBar>(bar), CRect(0, 0, 40, 20));
    EXPECT_EQ(surface.Color(20, 10), ::GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(surface.Color(0, 10), Palette::barShadow);
    EXPECT_EQ(surface.Color(1, 10), Palette::barHighlight);
    EXPECT_EQ(Look()->GetCaptionBarTextColor(As<CLxCaptionBar>(bar)), ::GetSysColor(COLOR_INFOTEXT));
    bar.look.messageBarMode = FALSE;
    EXPECT_EQ(Look()->GetCaptionBarTextColor(As<CLxCaptionBar>(bar)), Palette::window);
    // The result is (COLORREF)-1, which is no RGB value, so a caller cannot use it as a text
    // colour and has to choose its own.
    EXPECT_EQ(Look()->FillCaptionBarButton(&surface.Dc(), As<CLxCaptionBar>(bar), CRect(0, 0, 4, 4), FALSE, FALSE,
                                           FALSE, FALSE, FALSE),
              (COLORREF)-1);
}

TEST_F(CaptionsLook, MiniFrameBorderMarksDockMethod)
{
    struct Case
    {
        int method;
        COLORREF outerTopLeft;
    };
    // The docking method changes the outer top-left line alone: bar face for 0, dark red for 1,
    // dark blue for 2. The right edge and the inner line must be the same in every row.
    const Case cases[] = {{0, Palette::barFace}, {1, RGB(127, 0, 0)}, {2, RGB(0, 0, 127)}};
    for (const Case& c : cases) {
        TestSurface surface(40, 40, kBack);
        TestMiniFrame frame;
        frame.look.dockMethod = c.method;
        Look()->DrawMiniFrameBorder(&surface.Dc(), As<CLxMiniFrameWnd>(frame), CRect(0, 0, 40, 40),
                                    CRect(4, 4, 4, 4));
        EXPECT_EQ(surface.Color(0, 20), c.outerTopLeft) << c.method;
        EXPECT_EQ(surface.Color(39, 20), Palette::barDarkShadow) << c.method;
        EXPECT_EQ(surface.Color(1, 20), Palette::barHighlight) << c.method;
    }
}

TEST_F(CaptionsLook, MiniFrameHoldingToolBarCountsAsActive)
{
    TestSurface surface(40, 16, kBack);
    TestMiniFrame frame;
    frame.look.holdsToolBar = TRUE;
    // FALSE is passed for the active state, yet the active caption colours are expected, because a
    // frame that holds a toolbar is treated as active.
    EXPECT_EQ(Look()->FillMiniFrameCaption(&surface.Dc(), CRect(0, 0, 40, 16), As<CLxMiniFrameWnd>(frame), FALSE),
              Palette::captionText);
    EXPECT_EQ(surface.Color(20, 8), Palette::activeCaption);
}

TEST_F(CaptionsLook, SplitterBorderBoxAndBar)
{
    TestSurface surface(40, 40, kBack);
    // The border is one pixel wide and sunken, and column 1 already shows the bar face.
    Look()->DrawSplitterBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 40));
    EXPECT_EQ(surface.Color(0, 20), Palette::barShadow);
    EXPECT_EQ(surface.Color(39, 20), Palette::barHighlight);
    EXPECT_EQ(surface.Color(1, 20), Palette::barFace);
    Look()->FillSplitterBar(&surface.Dc(), nullptr, CRect(0, 0, 40, 40));
    EXPECT_EQ(surface.Color(20, 20), Palette::barFace);
}

TEST_F(CaptionsLook, AutoHideBorderWithZeroWidthsDrawsNothing)
{
    TestSurface surface(30, 30, kBack);
    Look()->DrawAutoHideButtonBorder(&surface.Dc(), CRect(0, 0, 30, 30), CRect(0, 0, 0, 0), nullptr);
    EXPECT_EQ(surface.Color(0, 15), kBack);
    // The second rectangle holds a width for each side, not a position: left 2, top 0, right 0,
    // bottom 1. Column 1 is therefore still border, row 29 is the whole bottom border, and row 0
    // stays untouched.
    Look()->DrawAutoHideButtonBorder(&surface.Dc(), CRect(0, 0, 30, 30), CRect(2, 0, 0, 1), nullptr);
    EXPECT_EQ(surface.Color(1, 15), Palette::barShadow);
    EXPECT_EQ(surface.Color(15, 29), Palette::barShadow);
    EXPECT_EQ(surface.Color(15, 0), kBack);
}

TEST_F(CaptionsLook, FloatingToolbarBorder)
{
    TestSurface surface(30, 30, kBack);
    Look()->DrawFloatingToolbarBorder(&surface.Dc(), nullptr, CRect(0, 0, 30, 30), CRect());
    // Two raised frames lie inside each other: columns 0 and 29 are the outer one, 1 and 28 the
    // inner one. From column 2 on the face colour begins.
    EXPECT_EQ(surface.Color(0, 15), Palette::barFace);
    EXPECT_EQ(surface.Color(29, 15), Palette::barDarkShadow);
    EXPECT_EQ(surface.Color(1, 15), Palette::barHighlight);
    EXPECT_EQ(surface.Color(28, 15), Palette::barShadow);
    EXPECT_EQ(surface.Color(2, 15), Palette::barFace);
}

TEST_F(CaptionsLook, RightToLeftSizeGripIsMirrored)
{
    // The right-to-left glyph is the left-to-right one mirrored inside the same character cell (smoothing
    // may differ by a few levels); the cell is mirrored to the left by the window's mirrored layout.
    auto draw = [this](BOOL rtl, TestSurface& surface) {
        g_globalUiData.isRTL = rtl;
        Look()->DrawStatusBarSizeGrip(&surface.Dc(), nullptr, CRect(0, 0, 20, 20));
        g_globalUiData.isRTL = FALSE;
    };
    TestSurface normal(20, 20, kWhite), mirrored(20, 20, kWhite);
    draw(FALSE, normal);
    draw(TRUE, mirrored);
    // The cell is measured in the left-to-right setting; both drawings are compared inside this
    // same cell.
    const CRect cell = GripCell(normal.Dc(), CRect(0, 0, 20, 20));
    int differences = 0, inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Mirrors the column within the cell. For a cell from 7 to 20, column 7 maps to 7 + 20
            // - 1 - 7 = 19; the -1 is there because the right edge is exclusive. Pixels outside
            // the cell are compared with themselves.
            const int mx = cell.PtInRect(CPoint(x, y)) ? cell.left + cell.right - 1 - x : x;
            const COLORREF a = mirrored.Color(x, y), b = normal.Color(mx, y);
            inked += Coverage(a) >= 0.1;
            differences += std::abs(GetRValue(a) - GetRValue(b)) > 16 || std::abs(GetGValue(a) - GetGValue(b)) > 16
                           || std::abs(GetBValue(a) - GetBValue(b)) > 16;
        }
    // Guards the comparison below: two blank surfaces would have no differences either.
    EXPECT_GT(inked, 10);
    EXPECT_EQ(0, differences);
}
