// Draw manager: lines, rectangles, focus frames, ellipses, arcs, check marks and angle helpers.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/ImageSwitches.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

// Counts the pixels whose colour differs from the background; the alpha byte plays no part.
int CountColored(const TestSurface& s, COLORREF background = kWhite)
{
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.Color(x, y) != background;
    return n;
}

// A pixel as the shapes write it: blue low, alpha high.
struct ExpectedPixel {
    int x, y;
    BYTE r, g, b, a;
};

// Packs a pixel as it lies in a 32-bit DIB, with red and blue the other way round than in a
// COLORREF: (87, 43, 17, 111) becomes 0x6F572B11.
DWORD Bgra(const ExpectedPixel& p)
{
    return (DWORD(p.a) << 24) | (DWORD(p.r) << 16) | (DWORD(p.g) << 8) | p.b;
}

// The copy path (no AlphaBlend) writes the computed pixels onto the target as they are.
struct CopyPathScope {
    // The member initialiser runs before the constructor body, so the binding is saved before it
    // is cleared. The destructor puts it back however the test ends.
    LxAlphaBlendFn saved = LxImageSwitches::AlphaBlendFn();
    CopyPathScope() { LxImageSwitches::SetAlphaBlendFn(nullptr); }
    ~CopyPathScope() { LxImageSwitches::SetAlphaBlendFn(saved); }
};

// Compares all four bytes exactly, which makes sense only on the copy path, where no blending
// alters the computed values.
void ExpectPixels(const TestSurface& s, const std::vector<ExpectedPixel>& expected, const char* what)
{
    for (const ExpectedPixel& p : expected)
        EXPECT_EQ(Bgra(p), s.Pixel(p.x, p.y)) << what << " at " << p.x << "," << p.y;
}

} // namespace

TEST(Lines, DrawLine_DrawsBothEndsButNotASinglePoint)
{
    TestSurface s(10, 3);
    CLxDrawManager dm(s.Dc());
    // Start and end are the same point, and nothing is drawn.
    dm.DrawLine(0, 0, 0, 0, kRed);
    EXPECT_EQ(0, CountColored(s));
    dm.DrawLine(0, 1, 3, 1, kRed);
    // From 0 to 3 with both ends included makes four pixels; GDI's own LineTo would leave out the
    // last one.
    EXPECT_EQ(4, CountColored(s));
    EXPECT_EQ(kRed, s.Color(0, 1));
    EXPECT_EQ(kRed, s.Color(3, 1));
    EXPECT_EQ(kWhite, s.Color(4, 1));
}

TEST(Lines, DrawLine_DashPatterns)
{
    TestSurface s(10, 1);
    // Pattern 2 repeats every five pixels, two on and three off.
    CLxDrawManager(s.Dc()).DrawLine(0, 0, 9, 0, kRed, 2);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(x == 0 || x == 1 || x == 5 || x == 6, s.Color(x, 0) == kRed) << x;

    TestSurface t(30, 1);
    // Pattern 1 has 18 pixels on and 6 off, so pixel 24 starts the next dash.
    CLxDrawManager(t.Dc()).DrawLine(0, 0, 29, 0, kRed, 1);
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(x < 18 || x >= 24, t.Color(x, 0) == kRed) << x;

    // Most entries sit where a pattern switches: pattern 3 is on at 9, off at 10, on again at 15
    // and off at 18. Patterns 0 and 9 report no gap at the positions tried.
    struct Case { int pattern; int n; BOOL off; } cases[] = {
        {0, 100, FALSE}, {9, 20, FALSE}, {3, 9, FALSE}, {3, 10, TRUE}, {3, 15, FALSE}, {3, 18, TRUE},
        {4, 12, TRUE}, {4, 13, FALSE}, {4, 16, TRUE}, {4, 19, FALSE}, {4, 21, TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.off, IsPatternPixelOff(c.pattern, c.n)) << c.pattern << " " << c.n;
}

TEST(Lines, DrawLine_SteepDiagonalHitsEveryRow)
{
    TestSurface s(5, 10);
    // The line is higher than wide and is drawn upwards. Stepping along x would give only five
    // pixels, so ten show that it steps along y.
    CLxDrawManager(s.Dc()).DrawLine(4, 9, 0, 0, kRed);
    int rows = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            rows += s.Color(x, y) == kRed;
    EXPECT_EQ(10, rows);
    EXPECT_EQ(kRed, s.Color(0, 0));
    EXPECT_EQ(kRed, s.Color(4, 9));
}

TEST(Lines, DrawLineAA_DashedLineHasNoEndPixels)
{
    TestSurface solid(14, 6), dashed(14, 6);
    CLxDrawManager(solid.Dc()).DrawLineAA(1.0, 2.3, 12.0, 3.1, RGB(0, 0, 0), 0);
    CLxDrawManager(dashed.Dc()).DrawLineAA(1.0, 2.3, 12.0, 3.1, RGB(0, 0, 0), 2);
    bool solidEnd = false, dashedEnd = false;
    for (int y = 0; y < 6; ++y) {
        // The end at y 2.3 spreads over neighbouring rows, so all of column 1, the start column,
        // is searched for ink.
        solidEnd |= solid.Color(1, y) != kWhite;
        dashedEnd |= dashed.Color(1, y) != kWhite;
    }
    EXPECT_TRUE(solidEnd);
    EXPECT_FALSE(dashedEnd);
}

TEST(Lines, DrawLineAA_FortyFiveDegreesIsSteepAndCoversTheDiagonal)
{
    TestSurface s(14, 14);
    CLxDrawManager(s.Dc()).DrawLineAA(0.0, 0.0, 10.0, 10.0, RGB(0, 0, 0), 0);
    // The two end pixels are left out because they get only partial coverage; between them the
    // line runs exactly through the pixel centres.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(RGB(0, 0, 0), s.Color(i, i)) << i;
    s.SavePng("line_aa_diagonal");
}

// Wu's line in colour (200, 100, 40) from (1, 2.125) to (7, 2.875): gradient 0.125. Ends: xend 1 and 7, xgap 0.5,
// yend 2.125 and 2.875, so (1,2) and (7,3) take coverage 0.5 x 0.875 = 0.4375 -> trunc(200c, 100c, 40c, 255c) =
// (87, 43, 17, 111), and (1,3) and (7,2) take 0.5 x 0.125 = 0.0625 -> (12, 6, 2, 15). Columns 2-6 have
// intery 2.25 ... 2.75: row 2 the complement at f (channel - trunc(channel x f), alpha 255 - trunc(255 f)), row 3
// the colour at f. The steep line is the same with x and y exchanged.
TEST(Lines, DrawLineAA_CoverageArithmeticOnTheCopyPath)
{
    const COLORREF background = RGB(10, 20, 30);
    // Entries are x, y, r, g, b, a. Column 2 as an example: intery 2.25 gives f = 0.25, so row 3
    // gets (50, 25, 10, 63) and row 2 the rest, (150, 75, 30, 192).
    const std::vector<ExpectedPixel> flat = {
        {1, 2, 87, 43, 17, 111},  {1, 3, 12, 6, 2, 15},     {7, 2, 12, 6, 2, 15},     {7, 3, 87, 43, 17, 111},
        {2, 2, 150, 75, 30, 192}, {2, 3, 50, 25, 10, 63},   {3, 2, 125, 63, 25, 160}, {3, 3, 75, 37, 15, 95},
        {4, 2, 100, 50, 20, 128}, {4, 3, 100, 50, 20, 127}, {5, 2, 75, 38, 15, 96},   {5, 3, 125, 62, 25, 159},
        {6, 2, 50, 25, 10, 64},   {6, 3, 150, 75, 30, 191},
    };
    std::vector<ExpectedPixel> steep;
    for (ExpectedPixel p : flat) {
        // Only the position is exchanged; the colour values stay the same.
        std::swap(p.x, p.y);
        steep.push_back(p);
    }
    // Stays in force to the end of the test. With AlphaBlend bound, the pixels would be mixed with
    // the background and the exact values would not hold.
    CopyPathScope copyPath;
    TestSurface across(10, 6, background), down(6, 10, background);
    CLxDrawManager(across.Dc()).DrawLineAA(1.0, 2.125, 7.0, 2.875, RGB(200, 100, 40), 0);
    CLxDrawManager(down.Dc()).DrawLineAA(2.125, 1.0, 2.875, 7.0, RGB(200, 100, 40), 0);
    ExpectPixels(across, flat, "flat");
    ExpectPixels(down, steep, "steep");
    // Points just beyond both ends and one row above and below the line. They are read with x and
    // y exchanged on the steep surface.
    for (CPoint untouched : {CPoint(0, 2), CPoint(8, 2), CPoint(4, 1), CPoint(4, 4)}) {
        EXPECT_EQ(background, across.Color(untouched.x, untouched.y)) << untouched.x << "," << untouched.y;
        EXPECT_EQ(background, down.Color(untouched.y, untouched.x)) << untouched.y << "," << untouched.x;
    }
}

// A 6 x 6 ellipse: rx = ry = 2.5. Column 1 (and 4) has u = 1 - 0.6^2 = 0.64, hy = 2, so its outline rows are 5
// and 0 (memory rows, from the bottom) with f = 0.5; rows 1 and 4 give columns 0 and 5 the same way. The
// outline pixel is the line colour's complement at 0.5: (200-100, 100-50, 40-20, 255-127); the pixel inside it
// the inner value: the line colour at 0.5 (100, 50, 20, 127) without a fill, with the blue fill
// trunc(fill x 0.5 + trunc(line x 0.5)) = (100, 50, 127 + 20, 255). The middle keeps the fill; corners stay.
TEST(Shapes, DrawEllipse_CoverageArithmeticOnTheCopyPath)
{
    // Three different channel values, so a mix-up of red and blue would show in the untouched
    // pixels.
    const COLORREF background = RGB(10, 20, 30);
    const BYTE bb = GetBValue(background), bg = GetGValue(background), br = GetRValue(background);
    // The zero coordinates in inner and middle are only fillers; the loops below supply the real
    // positions and take just the colour from here.
    const struct {
        COLORREF fill;
        ExpectedPixel inner;
        ExpectedPixel middle;
    } cases[] = {
        {RGB(0, 0, 255), {0, 0, 100, 50, 147, 255}, {0, 0, 0, 0, 255, 255}},
        {(COLORREF)-1, {0, 0, 100, 50, 20, 127}, {0, 0, br, bg, bb, 0}},
    };
    CopyPathScope copyPath;
    for (const auto& c : cases) {
        TestSurface s(6, 6, background);
        // Repeats the background with alpha 0, so the corners, and the middle without a fill, can
        // be compared in all four bytes.
        s.Fill(background, 0);
        CLxDrawManager(s.Dc()).DrawEllipse(CRect(0, 0, 6, 6), c.fill, RGB(200, 100, 40));
        std::vector<ExpectedPixel> expected;
        // Device rows run down: memory row m is device row 5 - m.
        for (CPoint outline : {CPoint(1, 0), CPoint(4, 0), CPoint(1, 5), CPoint(4, 5), CPoint(0, 1), CPoint(5, 1),
                               CPoint(0, 4), CPoint(5, 4)})
            expected.push_back({outline.x, outline.y, 100, 50, 20, 128});
        // The four pixels diagonally inside the corners, next to the outline, where the fill shows
        // through the soft edge of the line.
        for (CPoint inner : {CPoint(1, 1), CPoint(4, 1), CPoint(1, 4), CPoint(4, 4)})
            expected.push_back({inner.x, inner.y, c.inner.r, c.inner.g, c.inner.b, c.inner.a});
        for (CPoint middle : {CPoint(2, 2), CPoint(3, 3)})
            expected.push_back({middle.x, middle.y, c.middle.r, c.middle.g, c.middle.b, c.middle.a});
        for (CPoint corner : {CPoint(0, 0), CPoint(5, 0), CPoint(0, 5), CPoint(5, 5)})
            expected.push_back({corner.x, corner.y, br, bg, bb, 0});
        ExpectPixels(s, expected, c.fill == (COLORREF)-1 ? "outline only" : "filled");
    }
}

TEST(Shapes, DrawRect_LineOnlyLeavesTheInteriorAndFillCoversIt)
{
    TestSurface s(6, 5, RGB(0, 255, 0));
    CLxDrawManager dm(s.Dc());
    dm.DrawRect(CRect(0, 0, 6, 5), (COLORREF)-1, kRed);
    EXPECT_EQ(kRed, s.Color(0, 0));
    EXPECT_EQ(kRed, s.Color(5, 4));
    EXPECT_EQ(kRed, s.Color(0, 2));
    EXPECT_EQ(kRed, s.Color(5, 2));
    EXPECT_EQ(RGB(0, 255, 0), s.Color(2, 2));
    // Drawn over the first rectangle, so the interior goes from untouched to filled while the
    // border stays red.
    dm.DrawRect(CRect(0, 0, 6, 5), RGB(0, 0, 255), kRed);
    EXPECT_EQ(RGB(0, 0, 255), s.Color(2, 2));
    EXPECT_EQ(kRed, s.Color(0, 2));
    // With a height of two, both rows are border: all eight pixels are red and no room is left for
    // the fill.
    TestSurface thin(4, 2);
    CLxDrawManager(thin.Dc()).DrawRect(CRect(0, 0, 4, 2), RGB(0, 0, 255), kRed);
    EXPECT_EQ(8, CountColored(thin));
    EXPECT_EQ(kRed, thin.Color(1, 0));
    EXPECT_EQ(kRed, thin.Color(2, 1));
}

TEST(Shapes, DrawFocusRect_DotsOddColumnsAndOddRows)
{
    TestSurface one(6, 1);
    // In a single row the dots fall on columns 1, 3 and 5.
    CLxDrawManager(one.Dc()).DrawFocusRect(CRect(0, 0, 6, 1), kRed);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(x % 2 == 1, one.Color(x, 0) == kRed) << x;

    TestSurface s(6, 6);
    CLxDrawManager(s.Dc()).DrawFocusRect(CRect(0, 0, 6, 6), kRed);
    // Memory row 1 (second from the bottom) holds the side dots.
    EXPECT_EQ(kRed, s.Color(0, 4));
    // The sides alternate by memory row: rows 1 and 3 from the bottom, device rows 4 and 2, have a
    // dot, and device row 3 between them has none.
    EXPECT_EQ(kRed, s.Color(5, 4));
    EXPECT_EQ(kWhite, s.Color(0, 3));
    EXPECT_EQ(kRed, s.Color(0, 2));
    EXPECT_EQ(kWhite, s.Color(2, 3));
}

TEST(Shapes, DrawEllipse_FillsTheInsideAndLeavesCorners)
{
    // A width of two is too small for an ellipse, and nothing is drawn.
    TestSurface none(2, 10);
    CLxDrawManager(none.Dc()).DrawEllipse(CRect(0, 0, 2, 10), kRed, kRed);
    EXPECT_EQ(0, CountColored(none));

    TestSurface s(21, 15);
    CLxDrawManager(s.Dc()).DrawEllipse(CRect(0, 0, 21, 15), RGB(0, 0, 255), RGB(0, 0, 0));
    EXPECT_EQ(RGB(0, 0, 255), s.Color(10, 7));
    EXPECT_EQ(kWhite, s.Color(0, 0));
    EXPECT_EQ(kWhite, s.Color(20, 14));
    // The outline is anti-aliased, so its extremes are checked only for having changed, not for an
    // exact colour.
    EXPECT_NE(kWhite, s.Color(0, 7));  // left extreme of the outline
    EXPECT_NE(kWhite, s.Color(10, 0)); // top extreme
    s.SavePng("ellipse_filled");
}

TEST(Shapes, DrawArc_QuarterAndComplement)
{
    TestSurface line(2, 10);
    // A rectangle two wide has no room for a curve: the result is a red line in column 1 from top
    // to bottom, although only a quarter was asked for.
    CLxDrawManager(line.Dc()).DrawArc(CRect(0, 0, 2, 10), 0, 90, FALSE, kRed);
    EXPECT_EQ(kRed, line.Color(1, 0));
    EXPECT_EQ(kRed, line.Color(1, 9));
    EXPECT_EQ(kWhite, line.Color(0, 5));

    // Counts the changed pixels in one quarter of the surface. The centre row and column, index 15
    // of 31, are skipped because they belong to no single quarter.
    auto quadrantInk = [](const TestSurface& s, bool right, bool top) {
        int n = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                bool isRight = x > s.Width() / 2, isTop = y < s.Height() / 2;
                if (isRight == right && isTop == top && x != s.Width() / 2 && y != s.Height() / 2)
                    n += s.Color(x, y) != RGB(255, 255, 255);
            }
        return n;
    };
    TestSurface quarter(31, 31);
    // 0 to 90 degrees is the upper right quarter. The limit of 10 only asks for a clear amount of
    // ink, as the exact count depends on the anti-aliasing.
    CLxDrawManager(quarter.Dc()).DrawArc(CRect(0, 0, 31, 31), 0, 90, FALSE, RGB(0, 0, 0));
    EXPECT_GT(quadrantInk(quarter, true, true), 10);
    EXPECT_EQ(0, quadrantInk(quarter, false, true));
    EXPECT_EQ(0, quadrantInk(quarter, false, false));
    EXPECT_EQ(0, quadrantInk(quarter, true, false));
    quarter.SavePng("arc_upper_right");

    TestSurface rest(31, 31);
    // The same angles with TRUE draw the remaining three quarters instead.
    CLxDrawManager(rest.Dc()).DrawArc(CRect(0, 0, 31, 31), 0, 90, TRUE, RGB(0, 0, 0));
    EXPECT_EQ(0, quadrantInk(rest, true, true));
    EXPECT_GT(quadrantInk(rest, false, true), 10);
    EXPECT_GT(quadrantInk(rest, false, false), 10);
    EXPECT_GT(quadrantInk(rest, true, false), 10);
}

TEST(Shapes, DrawCheckMark_PassesThroughTheBottomMiddle)
{
    TestSurface s(20, 20);
    CLxDrawManager(s.Dc()).DrawCheckMark(CRect(2, 2, 18, 18), RGB(0, 0, 0), 2);
    int ink = 0;
    // Looks at a small window around the bottom middle of the box, (10, 18), where the two strokes
    // meet. The lower corners checked afterwards must stay empty.
    for (int y = 15; y <= 18; ++y)
        for (int x = 8; x <= 11; ++x)
            ink += s.Color(x, y) != kWhite;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(kWhite, s.Color(2, 17));
    EXPECT_EQ(kWhite, s.Color(17, 17));
}

TEST(Angles, NormalizeAndSweep)
{
    // Negative angles are moved up by a full turn, -30 + 360 = 330, and whole turns collapse to 0,
    // not 360.
    EXPECT_DOUBLE_EQ(330.0, NormalizeDegrees(-30));
    EXPECT_DOUBLE_EQ(0.0, NormalizeDegrees(720));
    EXPECT_NEAR(3.141592653589793, NormalizeRadians(-3.141592653589793), 1e-12);
    EXPECT_TRUE(IsArcWithinSweep(0, 360, TRUE, 0.1));
    // A sweep of 0.05 degrees is below the limit of 0.1 and does not count. With FALSE the arc
    // goes the other way round, 359.95 degrees, and does.
    EXPECT_FALSE(IsArcWithinSweep(10, 10.05, TRUE, 0.1));
    EXPECT_TRUE(IsArcWithinSweep(10, 10.05, FALSE, 0.1));
}

TEST(Shapes, DrawCheckMarkOnGlassDrawsOpaqueLines)
{
    TestSurface s(20, 20, RGB(255, 255, 255));
    // Clears the alpha to 0, so the 255 found below can only come from the strokes.
    s.Fill(RGB(255, 255, 255), 0);
    LxImageSwitches::SetDrawingOnGlass(TRUE);
    CLxDrawManager(s.Dc()).DrawCheckMark(CRect(2, 2, 18, 18), RGB(0, 0, 0), 2);
    LxImageSwitches::SetDrawingOnGlass(FALSE);
    EXPECT_EQ(RGB(0, 0, 0), s.Color(10, 18)); // the long stroke starts at the bottom middle
    EXPECT_EQ(255, s.Alpha(10, 18));
    // The far end of the long stroke. Column 18 is the right edge value of the rectangle itself,
    // so the strokes include that coordinate.
    EXPECT_EQ(RGB(0, 0, 0), s.Color(18, 2));
}

TEST(Shapes, WithoutAlphaBlendShapesAreCopiedOverTheTarget)
{
    // Saved and restored by hand, because the second half of the test needs the binding back for
    // comparison.
    LxAlphaBlendFn saved = LxImageSwitches::AlphaBlendFn();
    LxImageSwitches::SetAlphaBlendFn(nullptr);
    TestSurface s(6, 5, RGB(0, 255, 0));
    CLxDrawManager(s.Dc()).DrawRect(CRect(0, 0, 6, 5), (COLORREF)-1, kRed);
    EXPECT_EQ(kRed, s.Color(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), s.Color(2, 2)); // the interior keeps the target's content

    // Anti-aliased edges are written premultiplied, so they come out darker than on the alpha path.
    TestSurface copied(12, 6), blended(12, 6);
    CLxDrawManager(copied.Dc()).DrawLineAA(0.0, 1.5, 11.0, 3.5, kRed, 0);
    // Between the two calls, so the same line is drawn once by copying and once by blending.
    LxImageSwitches::SetAlphaBlendFn(saved);
    CLxDrawManager(blended.Dc()).DrawLineAA(0.0, 1.5, 11.0, 3.5, kRed, 0);
    int darker = 0;
    // Green tells the two apart for a red line on white: at half coverage the copy writes green 0,
    // while blending keeps about half of the white's 255.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            darker += GetGValue(copied.Color(x, y)) < GetGValue(blended.Color(x, y));
    EXPECT_GT(darker, 0);
}
