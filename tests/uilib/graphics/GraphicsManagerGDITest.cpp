// The GDI graphics manager drawing into a 32-bit DIB: the pixels that define each primitive.
#include "framework/Pch.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerD2D.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Surfaces start out filled with kWhite, so a pixel that still equals it counts as unpainted in
// the checks below.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(220, 0, 0);
const COLORREF kBlue = RGB(0, 0, 200);

// The tolerance applies to each channel separately, not to a sum. With a tolerance of 12, an
// expected RGB(125, 125, 125) accepts 113 to 137 in red, green and blue alike.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Used only in failure messages. A COLORREF holds red in its lowest byte, so the digits read blue,
// green, red: RGB(220, 0, 0) comes out as 0000DC.
std::string Hex(COLORREF c)
{
    char text[16];
    snprintf(text, sizeof(text), "%06lX", static_cast<unsigned long>(c));
    return text;
}

// A white surface with a GDI manager bound to it and in its drawing pass.
class GdiDrawing : public ::testing::Test {
protected:
    // FALSE asks for no double buffering, so drawing goes to the surface's own DC. Construction
    // with a DC also opens the drawing pass, which is why most tests draw at once without calling
    // BeginDraw, then call Finish and read pixels back through At.
    GdiDrawing() : surface(120, 120, kWhite), manager(std::make_unique<CLxGraphicsManagerGDI>(&surface.Dc(), FALSE)) {}
    COLORREF At(int x, int y) { return surface.Color(x, y); }
    // Ends the pass so that everything drawn so far is in the surface.
    void Finish() { manager->EndDraw(); }

    // The declaration order matters. The surface is built before the manager that takes its DC,
    // and members are destroyed in reverse, so the brushes go first, then the manager, and the
    // DC's owner last.
    TestSurface surface;
    std::unique_ptr<CLxGraphicsManagerGDI> manager;
    CLxBrush red{CLxGraphicsColor(kRed)};
    CLxBrush blue{CLxGraphicsColor(kBlue)};
};

} // namespace

TEST_F(GdiDrawing, ConstructedWithADcIsInAPass_SecondBeginDrawFails)
{
    EXPECT_TRUE(manager->IsInPass());
    EXPECT_FALSE(manager->IsDoubleBuffered());
    // A pass is already open from construction, so a second one is refused. It takes the EndDraw
    // below before BeginDraw succeeds.
    EXPECT_FALSE(manager->BeginDraw());
    manager->EndDraw();
    EXPECT_FALSE(manager->IsInPass());
    EXPECT_TRUE(manager->BeginDraw());
    // Outside a pass nothing is drawn.
    manager->EndDraw();
    // The last pass has been closed, so this fill has to be dropped. The pixel checked next lies
    // well inside the rectangle and would turn red otherwise.
    manager->FillRectangle(RectLR(0, 50, 0, 50), red);
    EXPECT_EQ(kWhite, At(10, 10));
}

TEST_F(GdiDrawing, FilledRectangle_ColourInsideWhiteOutside_TruncatedCorners)
{
    struct Case {
        CLxGraphicsRect rect;
        // The whole pixels the fill must cover, with right and bottom excluded. Coordinates are
        // cut, not rounded: 40.9 becomes 40, 60.9 becomes 60 and 50.2 becomes 50, which leaves 20
        // by 10 pixels.
        RECT inside;
    } cases[] = {
        {RectLR(10, 30, 10, 20), {10, 10, 30, 20}},
        {RectLR(40.9, 60.9, 40.9, 50.2), {40, 40, 60, 50}},
        {RectLR(70, 90, 70, 71), {70, 70, 90, 71}},
    };
    for (const auto& c : cases)
        manager->FillRectangle(c.rect, red);
    Finish();
    for (const auto& c : cases) {
        // The count of pure red must equal the full area, so a single missing or blended pixel
        // fails. The first case expects 20 * 10 = 200.
        EXPECT_EQ((c.inside.right - c.inside.left) * (c.inside.bottom - c.inside.top),
                  surface.CountColor(c.inside, kRed))
            << c.inside.left;
        // One pixel is added on each side to catch a fill that spills over. For the first case the
        // enlarged box has 22 * 12 = 264 pixels, and 264 - 200 = 64 of them must still be white.
        const RECT ring = {c.inside.left - 1, c.inside.top - 1, c.inside.right + 1, c.inside.bottom + 1};
        EXPECT_EQ((c.inside.right - c.inside.left + 2) * (c.inside.bottom - c.inside.top + 2) -
                      (c.inside.right - c.inside.left) * (c.inside.bottom - c.inside.top),
                  surface.CountColor(ring, kWhite))
            << c.inside.left;
    }
}

TEST_F(GdiDrawing, GradientFills_EndColoursAndMiddle)
{
    const COLORREF c1 = RGB(0, 0, 0);
    const COLORREF c2 = RGB(250, 250, 250);
    struct Case {
        // Vertical runs from color1 at the bottom to color2 at the top, and both diagonals also
        // start at the bottom. VerticalCenter has color1 on the middle row and color2 at the edge.
        int type;
        POINT first;  // where color1 is
        POINT second; // where color2 is
    } cases[] = {
        {CLxBrush::Vertical, {50, 99}, {50, 0}},       {CLxBrush::Horizontal, {0, 50}, {99, 50}},
        {CLxBrush::DiagonalLeft, {99, 99}, {0, 0}},    {CLxBrush::DiagonalRight, {0, 99}, {99, 0}},
        {CLxBrush::VerticalCenter, {50, 50}, {50, 0}},
    };
    for (const auto& c : cases) {
        // Each gradient gets its own surface and manager, so no pixel of the previous case can
        // satisfy a check.
        TestSurface target(100, 100, kWhite);
        CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
        gdi.FillRectangle(RectLR(0, 100, 0, 100), CLxBrush(CLxGraphicsColor(c1), CLxGraphicsColor(c2), c.type, 1.0));
        gdi.EndDraw();
        // The sampled pixels lie at the ends of the gradient but need not hold the exact end
        // colours. A linear run from 0 to 250 over 100 pixels changes by 2.5 a pixel, so 12 allows
        // for a few pixels of offset.
        EXPECT_TRUE(Near(c1, target.Color(c.first.x, c.first.y), 12))
            << c.type << " " << Hex(target.Color(c.first.x, c.first.y));
        EXPECT_TRUE(Near(c2, target.Color(c.second.x, c.second.y), 12)) << c.type;
        // Only the plain vertical run is checked half way, where the mean of 0 and 250 is 125.
        if (c.type == CLxBrush::Vertical) {
            EXPECT_TRUE(Near(RGB(125, 125, 125), target.Color(50, 50), 12)) << Hex(target.Color(50, 50));
        }
    }
}

TEST_F(GdiDrawing, AlphaFill_BlendsAtTheBrushOpacity)
{
    // Selects the blending path for the fills that follow. Without this switch a solid fill can
    // ignore the brush's opacity, as the 0.3 brush in the filled ellipse test shows.
    manager->SetForceAlphaFill(TRUE);
    manager->FillRectangle(RectLR(10, 40, 10, 40), CLxBrush(CLxGraphicsColor(RGB(0, 0, 255)), 0.5));
    manager->FillRectangle(
        RectLR(50, 100, 10, 40),
        CLxBrush(CLxGraphicsColor(RGB(255, 0, 0)), CLxGraphicsColor(RGB(0, 0, 255)), CLxBrush::Horizontal, 1.0));
    Finish();
    // Alpha 127 (0.5 times 255 truncated) of blue over white.
    EXPECT_TRUE(Near(RGB(128, 128, 255), At(25, 25), 3)) << Hex(At(25, 25));
    EXPECT_TRUE(Near(RGB(255, 0, 0), At(50, 25), 10)) << Hex(At(50, 25));
    // The fill's right edge, 100, is excluded, so column 99 is the last one painted and holds the
    // second colour.
    EXPECT_TRUE(Near(RGB(0, 0, 255), At(99, 25), 10)) << Hex(At(99, 25));
    // Column 45 lies in the gap between the two fills, which end at 40 and begin at 50.
    EXPECT_EQ(kWhite, At(45, 25));
}

TEST_F(GdiDrawing, Lines_EndPixelsAndWidth)
{
    manager->DrawLine(CLxPoint(10, 20), CLxPoint(60, 20), red, 1.0);
    manager->DrawLine(CLxPoint(10, 40), CLxPoint(60, 40), red, 3.0);
    manager->DrawLine(CLxPoint(80, 10), CLxPoint(80, 50), red, 1.0);
    Finish();
    EXPECT_EQ(kRed, At(10, 20));
    EXPECT_EQ(kRed, At(59, 20));
    EXPECT_EQ(kWhite, At(60, 20)); // GDI's LineTo leaves out the end pixel
    EXPECT_EQ(kWhite, At(9, 20));
    EXPECT_EQ(kWhite, At(30, 19));
    EXPECT_EQ(kWhite, At(30, 21));
    // A width of 3 is centred on the line's coordinate, so y = 40 covers rows 39 to 41. The white
    // checks below keep one row of distance on either side.
    for (int y = 39; y <= 41; ++y)
        EXPECT_EQ(kRed, At(30, y)) << y;
    EXPECT_EQ(kWhite, At(30, 37));
    EXPECT_EQ(kWhite, At(30, 43));
    EXPECT_EQ(kRed, At(80, 10));
    EXPECT_EQ(kRed, At(80, 49));
    EXPECT_EQ(kWhite, At(81, 30));
}

TEST_F(GdiDrawing, DiagonalThinLineIsAntialiased_OffItIsAPen)
{
    // Drawn before the switch below, so it uses the manager's initial setting, which smooths.
    // EnableAntialiasing affects only the lines drawn after it.
    manager->DrawLine(CLxPoint(10, 10), CLxPoint(50, 30), red, 1.0);
    manager->EnableAntialiasing(FALSE);
    manager->DrawLine(CLxPoint(10, 60), CLxPoint(50, 80), red, 1.0);
    Finish();
    // The anti-aliased line leaves blended pixels beside the pure ones; the pen line only pure red.
    int blended = 0;
    int pure = 0;
    // The row ranges separate the two lines: 8 to 33 holds only the first, which spans y 10 to 30,
    // and 58 to 83 only the second.
    for (int x = 10; x < 50; ++x) {
        for (int y = 8; y < 34; ++y) {
            const COLORREF c = At(x, y);
            blended += c != kWhite && c != kRed;
        }
        for (int y = 58; y < 84; ++y) {
            const COLORREF c = At(x, y);
            pure += c == kRed;
            // One blended pixel anywhere around the second line is enough to show that it was
            // smoothed.
            EXPECT_TRUE(c == kWhite || c == kRed) << x << "," << y;
        }
    }
    EXPECT_GT(blended, 20);
    // The line runs 40 columns across and 20 rows down, so an unbroken pen line paints at least
    // one pixel in each of the columns 10 to 49.
    EXPECT_GE(pure, 40);
}

TEST_F(GdiDrawing, DashedStroke_HasGapsThatStayUnpainted)
{
    const CLxStrokeStyle dash(0, 0, 0, 0, 10.0f, CLxStrokeStyle::DashDash, 0.0f);
    // The same style is drawn thin and wide, and both lines must show the same pattern of dashes
    // and clean gaps.
    manager->DrawLine(CLxPoint(0, 30), CLxPoint(120, 30), red, 1.0, &dash);
    manager->DrawLine(CLxPoint(0, 60), CLxPoint(120, 60), red, 3.0, &dash);
    Finish();
    for (int y : {30, 60}) {
        int painted = 0;
        int runs = 0;
        bool previous = false;
        // The scan stops at 118, short of the line's end at 120, so the last two columns are not
        // judged.
        for (int x = 0; x < 118; ++x) {
            const bool on = At(x, y) == kRed;
            painted += on;
            // A run starts where a red pixel follows one that is not red. Red, red, white, red
            // therefore counts as two runs, which tells a dashed line from one short solid
            // stretch.
            runs += on && !previous;
            previous = on;
            EXPECT_TRUE(At(x, y) == kRed || At(x, y) == kWhite) << x << "," << y;
        }
        EXPECT_GT(painted, 40) << y;
        // The upper limit is what proves the gaps: a solid line would paint all 118 scanned
        // columns.
        EXPECT_LT(painted, 110) << y;
        EXPECT_GE(runs, 3) << y;
    }
}

TEST_F(GdiDrawing, Ellipse_EdgePointsOutlinedCentreEmpty)
{
    const CLxGraphicsEllipse ellipse(CLxPoint(60, 60), 30, 20);
    // The outline must touch the same extreme points with and without smoothing, so both settings
    // share one set of checks.
    for (BOOL antialias : {TRUE, FALSE}) {
        TestSurface target(120, 120, kWhite);
        CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
        gdi.EnableAntialiasing(antialias);
        gdi.DrawEllipse(ellipse, red, 1.0);
        gdi.EndDraw();
        EXPECT_NE(kWhite, target.Color(30, 60)) << antialias;
        // Centre 60 with radius 30 gives bounds of 30 to 90. The right edge is excluded, so the
        // outermost column is 89, and in the same way the lowest row is 79.
        EXPECT_NE(kWhite, target.Color(89, 60)) << antialias;
        EXPECT_NE(kWhite, target.Color(60, 40)) << antialias;
        EXPECT_NE(kWhite, target.Color(60, 79)) << antialias;
        EXPECT_EQ(kWhite, target.Color(60, 60)) << antialias;
        // This point is inside the bounding box but outside the curve: (27/30)² + (17/20)² is
        // about 1.53, more than 1. A rectangular outline or a fill would be caught here or at the
        // centre.
        EXPECT_EQ(kWhite, target.Color(33, 43)) << antialias;
        // Two pixels left of the outline, which leaves column 29 free for a smoothed edge.
        EXPECT_EQ(kWhite, target.Color(28, 60)) << antialias;
    }
}

TEST_F(GdiDrawing, FilledEllipse_SolidIsOpaqueGradientIsClipped)
{
    // The opacity of 0.3 has no effect here, because alpha filling was not forced: the centre is
    // expected to be pure kRed, not a pale blend.
    manager->FillEllipse(CLxGraphicsEllipse(CLxPoint(30, 30), 20, 20), CLxBrush(CLxGraphicsColor(kRed), 0.3));
    // Both gradient colours are the same, so the fill takes the gradient route yet can still be
    // compared exactly with kBlue.
    manager->FillEllipse(CLxGraphicsEllipse(CLxPoint(80, 80), 20, 20),
                         CLxBrush(CLxGraphicsColor(kBlue), CLxGraphicsColor(kBlue), CLxBrush::Vertical, 1.0));
    manager->FillEllipse(
        CLxGraphicsEllipse(CLxPoint(80, 30), 15, 15),
        CLxBrush(CLxGraphicsColor(RGB(0, 0, 0)), CLxGraphicsColor(RGB(200, 200, 200)), CLxBrush::Horizontal, 1.0));
    Finish();
    EXPECT_EQ(kRed, At(30, 30));
    EXPECT_EQ(kWhite, At(13, 13));
    EXPECT_EQ(kBlue, At(80, 80));
    EXPECT_EQ(kBlue, At(62, 80));
    EXPECT_EQ(kWhite, At(63, 63));
    // The offsets from the centre (80, 30) are 14 and 13, and 196 + 169 = 365 exceeds the squared
    // radius of 225. The point is still inside the bounding square, so an unclipped gradient would
    // colour it.
    EXPECT_EQ(kWhite, At(66, 17)); // the gradient stays inside its circle
    EXPECT_NE(kWhite, At(80, 30));
}

TEST_F(GdiDrawing, RoundedRectangle_CornerRadius)
{
    manager->FillRoundedRectangle(CLxGraphicsRoundedRect(RectLR(10, 70, 10, 70), 10, 10), red);
    manager->DrawRoundedRectangle(CLxGraphicsRoundedRect(RectLR(80, 115, 10, 60), 8, 8), blue, 1.0);
    Finish();
    EXPECT_EQ(kWhite, At(10, 10));
    // The corner's circle has its centre at (20, 20) and radius 10. From (12, 12) the squared
    // distance is 64 + 64 = 128, over 100 and so outside; from (14, 14) it is 36 + 36 = 72 and so
    // inside.
    EXPECT_EQ(kWhite, At(12, 12));
    EXPECT_EQ(kRed, At(40, 10));
    EXPECT_EQ(kRed, At(10, 40));
    EXPECT_EQ(kRed, At(14, 14)); // inside the corner's circle
    EXPECT_EQ(kWhite, At(80, 10));
    EXPECT_EQ(kBlue, At(95, 10));
    // Well inside the second shape, which must stay empty because it was only outlined.
    EXPECT_EQ(kWhite, At(95, 30));
}

TEST_F(GdiDrawing, EllipseArc_RunsCounterClockwiseBetweenItsAngles)
{
    struct Case {
        double width;
        BOOL antialias;
        BOOL clockwise;
    } cases[] = {{2.0, TRUE, FALSE}, {1.0, TRUE, FALSE}, {1.0, FALSE, FALSE}, {2.0, TRUE, TRUE}};
    for (const auto& c : cases) {
        TestSurface target(100, 100, kWhite);
        CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
        gdi.EnableAntialiasing(c.antialias);
        // Angles start at the right-hand point and grow towards the top of the screen.
        // Counter-clockwise, 0 to 90 is the short quarter from (70, 50) to (50, 30); clockwise,
        // the same angles give the remaining three quarters.
        gdi.DrawEllipseArc(CLxGraphicsEllipse(CLxPoint(50, 50), 20, 20), 0, 90, c.clockwise, red, c.width);
        gdi.EndDraw();
        // Accepts any painted pixel in the 3 by 3 block around the point, because the exact pixel
        // depends on width and smoothing. The test points are far enough from the arc's ends for
        // this not to confuse the two directions.
        auto painted = [&](int x0, int y0) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (target.Color(x0 + dx, y0 + dy) != kWhite)
                        return true;
            return false;
        };
        // Labels a failure with width, smoothing and direction run together: the first case reads
        // 2.00000010.
        const std::string name = std::to_string(c.width) + std::to_string(c.antialias) + std::to_string(c.clockwise);
        // 10, 45 and 80 degrees are on the counter-clockwise arc; 350, 225, 180 and 100 only on the clockwise one.
        EXPECT_EQ(!c.clockwise, painted(69, 47)) << name;
        EXPECT_EQ(!c.clockwise, painted(53, 31)) << name;
        EXPECT_EQ(c.clockwise == TRUE, painted(69, 53)) << name;
        EXPECT_EQ(c.clockwise == TRUE, painted(47, 31)) << name;
        EXPECT_EQ(!c.clockwise, painted(64, 36)) << name;
        EXPECT_EQ(c.clockwise == TRUE, painted(36, 64)) << name;
        EXPECT_EQ(c.clockwise == TRUE, painted(31, 50)) << name;
    }
}

TEST_F(GdiDrawing, ArcBetweenTwoPoints_HalfCircleAndNothingForOnePoint)
{
    // The end points are 40 apart and the radius is 20, so the arc is exactly half a circle around
    // (40, 50). Counter-clockwise from the left point it passes through the bottom, near y = 70,
    // and not the top near y = 30.
    manager->DrawArc(CLxPoint(20, 50), CLxPoint(60, 50), CLxGraphicsSize(20, 20), FALSE, FALSE, red, 2.0);
    // Equal end points describe no arc, so nothing may be painted around them, not even a dot.
    manager->DrawArc(CLxPoint(90, 90), CLxPoint(90, 90), CLxGraphicsSize(10, 10), FALSE, FALSE, red, 2.0);
    Finish();
    EXPECT_NE(kWhite, At(40, 69)); // the bottom of the half circle
    EXPECT_EQ(kWhite, At(40, 31));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{75, 75, 105, 105}, kWhite));
}

TEST_F(GdiDrawing, ClipToGeometry_LeavesPixelsOutsideUntouched)
{
    struct Case {
        const char* name;
        // Each case installs its own clip through the base class interface. The loop then fills
        // the whole target, so a white pixel can only come from the clip.
        std::function<void(CLxGraphicsManager&)> clip;
        // For the plain rectangle this is (20, 20), the first pixel of the clip, while the outside
        // point (60, 40) lies on the excluded right edge.
        POINT in;
        POINT out;
    } cases[] = {
        {"rect", [](CLxGraphicsManager& m) { m.SetClipRect(RectLR(20, 60, 20, 60), RGN_COPY); }, {20, 20}, {60, 40}},
        {"ellipse",
         [](CLxGraphicsManager& m) { m.SetClipEllipse(CLxGraphicsEllipse(CLxPoint(50, 50), 30, 30), RGN_COPY); },
         {50, 50},
         {24, 24}},
        {"rounded",
         [](CLxGraphicsManager& m) {
             // The point (11, 11) is 19 pixels each way from the corner's centre (30, 30), and 361
             // + 361 = 722 exceeds 400, so it is cut off. The point (50, 11) lies on the straight
             // part of the top edge and is painted.
             m.SetClipRoundedRect(CLxGraphicsRoundedRect(RectLR(10, 90, 10, 90), 20, 20), RGN_COPY);
         },
         {50, 11},
         {11, 11}},
        {"difference",
         [](CLxGraphicsManager& m) {
             // RGN_DIFF takes its rectangle away from the clip already in force, so a starting
             // clip has to be set with RGN_COPY first. What remains is the full area with a 20 by
             // 20 hole.
             m.SetClipRect(RectLR(0, 100, 0, 100), RGN_COPY);
             m.SetClipRect(RectLR(40, 60, 40, 60), RGN_DIFF);
         },
         {30, 30},
         {50, 50}},
    };
    for (const auto& c : cases) {
        TestSurface target(100, 100, kWhite);
        CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
        c.clip(gdi);
        gdi.FillRectangle(RectLR(0, 100, 0, 100), red);
        gdi.EndDraw();
        EXPECT_EQ(kRed, target.Color(c.in.x, c.in.y)) << c.name;
        EXPECT_EQ(kWhite, target.Color(c.out.x, c.out.y)) << c.name;
    }
}

TEST_F(GdiDrawing, ReleaseClipArea_AlsoDropsTheCallersClip)
{
    TestSurface target(60, 60, kWhite);
    CRgn callerClip;
    callerClip.CreateRectRgn(0, 0, 10, 10);
    // The clip is on the DC before the manager is made, so it belongs to the caller. SelectClipRgn
    // works on a copy of the region.
    target.Dc().SelectClipRgn(&callerClip);
    CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
    // A shape fill brings the caller's clip back after itself.
    gdi.FillEllipse(CLxGraphicsEllipse(CLxPoint(30, 30), 20, 20),
                    CLxBrush(CLxGraphicsColor(kRed), CLxGraphicsColor(kBlue), CLxBrush::Horizontal));
    // The gradient ellipse needed a clip of its own shape. If the caller's clip were not restored
    // after it, this fill would reach (30, 30), which must still be white.
    gdi.FillRectangle(RectLR(0, 60, 0, 60), red);
    EXPECT_EQ(kWhite, target.Color(30, 30));
    // Removes the clip altogether instead of returning to the caller's 10 by 10 one, so the same
    // fill now covers the whole surface.
    gdi.ReleaseClipArea();
    gdi.FillRectangle(RectLR(0, 60, 0, 60), red);
    gdi.EndDraw();
    EXPECT_EQ(kRed, target.Color(30, 30));
}

TEST_F(GdiDrawing, FillGeometry_TriangleAndRingInsideTheirOutlines)
{
    CLxPolygonGeometry triangle;
    // The slanted side runs along x + y = 70. The point (15, 15) adds up to 30 and is inside; (50,
    // 50) adds up to 100 and is outside, though it lies within the bounding box.
    for (const CLxPoint& p : {CLxPoint(10, 10), CLxPoint(60, 10), CLxPoint(10, 60)})
        triangle.points.Add(p);
    manager->FillGeometry(triangle, red);
    CLxEllipseGeometry outer(CLxGraphicsEllipse(CLxPoint(85, 85), 30, 30));
    CLxEllipseGeometry inner(CLxGraphicsEllipse(CLxPoint(85, 85), 15, 15));
    CLxComplexGeometry ring;
    // The smaller circle lies wholly within the larger, so XOR keeps only the band between radius
    // 15 and 30. The point (60, 85) is 25 from the centre and in the band, while the centre itself
    // falls in the hole.
    manager->CombineGeometry(ring, outer, inner, RGN_XOR);
    manager->FillGeometry(ring, CLxBrush(CLxGraphicsColor(kBlue), CLxGraphicsColor(kRed), CLxBrush::Beveled));
    Finish();
    EXPECT_EQ(kRed, At(15, 15));
    EXPECT_EQ(kWhite, At(50, 50));
    EXPECT_EQ(kBlue, At(60, 85)); // type 16 under a clip is a solid colour
    EXPECT_EQ(kWhite, At(85, 85));
}

TEST_F(GdiDrawing, DrawGeometry_ThinWalksTheEdges_WideFramesTheRegion)
{
    // Only two sides are added after the start point. The thin drawing still joins (50, 50) back
    // to (10, 10), and that line passes through the (30, 30) checked below.
    CLxComplexGeometry path(CLxPoint(10, 10));
    path.AddLine(CLxPoint(50, 10));
    path.AddLine(CLxPoint(50, 50));
    manager->DrawGeometry(path, red, 1.0);
    CLxRectangleGeometry box(RectLR(70, 110, 10, 50));
    // The frame of width 3 lies wholly inside the region: columns 70 to 72 are blue, while 69 and
    // 73 stay white.
    manager->DrawGeometry(box, blue, 3.0);
    Finish();
    EXPECT_NE(kWhite, At(30, 10));
    EXPECT_NE(kWhite, At(50, 30));
    EXPECT_NE(kWhite, At(30, 30)); // the anti-aliased closing diagonal
    for (int x = 70; x < 73; ++x)
        EXPECT_EQ(kBlue, At(x, 30)) << x;
    EXPECT_EQ(kWhite, At(73, 30));
    EXPECT_EQ(kWhite, At(69, 30));
}

TEST_F(GdiDrawing, DrawGeometry_AnOpenSplineIsACurveNotItsChord)
{
    CLxSplineGeometry spline;
    // The first and last points are the ends of the curve, and the two in between are control
    // points, both on the corner. Half way along, each coordinate is (60 + 3 * 10 + 3 * 10 + 10) /
    // 8 = 16.25.
    for (const CLxPoint& p : {CLxPoint(10, 60), CLxPoint(10, 10), CLxPoint(10, 10), CLxPoint(60, 10)})
        spline.points.Add(p);
    // Must be off for this check: a closed spline would also have the edge from (60, 10) back to
    // (10, 60), which runs through (35, 35).
    spline.isClosed = FALSE;
    manager->DrawGeometry(spline, red, 1.0);
    Finish();
    // The curve's middle lies near (16, 16); the chord's middle (35, 35) and the closing edge stay blank.
    EXPECT_GT(surface.CountOtherThan(RECT{14, 14, 19, 19}, kWhite), 0);
    EXPECT_EQ(kWhite, At(35, 35));
    EXPECT_NE(kWhite, At(10, 58));
    EXPECT_NE(kWhite, At(58, 10));
}

TEST_F(GdiDrawing, Text_InsideItsRectangleInItsColour)
{
    CLxTextFormat format;
    format.Create(L"Arial", 16.0f);
    manager->DrawText(L"Hello", RectLR(20, 100, 20, 50), format, red);
    CLxTextFormat centred;
    centred.Create(L"Arial", 16.0f);
    // The value 2 means centred for both alignments.
    centred.textAlignment = 2;
    centred.verticalAlignment = 2;
    manager->DrawText(L"Mid", RectLR(0, 120, 60, 120), centred, CLxBrush());
    Finish();
    // Only pure red is counted and the limit is low, because smoothed glyph edges give blended
    // pixels and the exact shapes depend on the font.
    EXPECT_GT(surface.CountColor(RECT{20, 20, 100, 50}, kRed), 10);
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 120, 20}, kWhite));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 20, 20, 50}, kWhite));
    // A blank brush writes black; centred text leaves both sides empty.
    EXPECT_GT(surface.CountColor(RECT{0, 60, 120, 120}, RGB(0, 0, 0)), 5);
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 60, 40, 120}, kWhite));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{80, 60, 120, 120}, kWhite));
    // The rectangle's rows 60 to 77 must be empty, which shows that the text is centred vertically
    // and does not start at the top.
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 60, 120, 78}, kWhite));
}

TEST_F(GdiDrawing, Text_OfAFormatWithoutAFontOfThisManagerIsNotDrawn)
{
    // The format holds a font of a Direct2D manager, which this manager cannot use.
    CLxGraphicsManagerD2D other(CLxGraphicsRect(0, 0, 10, 10), nullptr);
    CLxTextFormat format;
    format.Create(L"Arial", 16.0f);
    format.SetDetached(TRUE);
    // Just an address to serve as a handle that is not null. It is no font object, so nothing may
    // select it or release it as one.
    int foreignFont = 0;
    format.Set(&other, &foreignFont);
    CLxTextFormat turned;
    turned.Create(L"Arial", 16.0f);
    // An angle is set as well, so that both upright and turned text are shown to refuse the
    // foreign font.
    turned.drawingAngle = 30;
    turned.SetDetached(TRUE);
    turned.Set(&other, &foreignFont);
    manager->DrawText(L"Hello", RectLR(10, 110, 10, 50), format, red);
    manager->DrawText(L"Turned", RectLR(10, 110, 60, 110), turned, red);
    Finish();
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 120, 120}, kWhite));
    // Unbinds both formats before the scope ends, so that their destructors no longer hold the
    // other manager or the address of a local variable.
    format.Set(nullptr, nullptr);
    turned.Set(nullptr, nullptr);
}

TEST_F(GdiDrawing, RotatedText_TurnsTheGlyphsInsideItsRectangle)
{
    CLxTextFormat format;
    format.Create(L"Arial", 16.0f);
    format.drawingAngle = 90;
    manager->DrawText(L"Upright text", RectLR(10, 110, 10, 110), format, red);
    Finish();
    // The painted box is taller than wide, and lies in the rectangle.
    int left = 120, right = -1, top = 120, bottom = -1;
    // The bounds start out reversed, left at 120 and right at -1, so the first painted pixel sets
    // all four of them.
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (At(x, y) == kWhite)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Has to come before the shape check. With nothing painted, height and width would both be
    // -121, and -121 > 3 * -121 would pass.
    ASSERT_GE(right, 0);
    EXPECT_GT(bottom - top, 3 * (right - left));
    // The text's advance fills the rectangle's height; a glyph's smoothed edge may reach one pixel past it.
    EXPECT_GE(left, 10);
    EXPECT_GE(top, 9);
    EXPECT_LT(bottom, 111);
}

TEST_F(GdiDrawing, TextSize_LinesWrappingAndFlags)
{
    CLxTextFormat format;
    format.Create(L"Arial", 16.0f);
    const CLxGraphicsSize one = manager->GetTextSize(L"Wide line", format);
    const CLxGraphicsSize two = manager->GetTextSize(L"Wide line\nx", format);
    EXPECT_GT(one.cx, 20);
    // The width is that of the widest line, so the short second line adds nothing to it. Only the
    // height grows, to about two lines.
    EXPECT_EQ(one.cx, two.cx);
    EXPECT_NEAR(2 * one.cy, two.cy, 2);
    format.wordWrap = 1;
    // With wrapping on, the last argument is the width available, and the result may not exceed
    // it, even at zero.
    EXPECT_EQ(0.0, manager->GetTextSize(L"Wide line", format, 0.0).cx);
    EXPECT_LE(manager->GetTextSize(L"Wide line", format, 40.0).cx, 40.0);
    format.wordWrap = 0;
    format.drawingAngle = 90;
    const CLxGraphicsSize turned = manager->GetTextSize(L"Wide line", format);
    // At 90 degrees the text's length becomes its height. Passing TRUE as the fourth argument, as
    // below, gives the size without the turn.
    EXPECT_NEAR(one.cx, turned.cy, 1);
    EXPECT_EQ(one.cx, manager->GetTextSize(L"Wide line", format, 0.0, TRUE).cx);

    CLxTextFormat flags;
    flags.verticalAlignment = 2;
    // DT_VCENTER takes effect only together with DT_SINGLELINE. A text with a line break gets
    // DT_WORDBREAK instead, and the vertical centring flag is dropped.
    EXPECT_EQ(static_cast<UINT>(DT_VCENTER | DT_SINGLELINE | DT_NOCLIP),
              CLxGraphicsManagerGDI::GetDrawTextFlags(flags, L"a"));
    EXPECT_EQ(static_cast<UINT>(DT_WORDBREAK | DT_NOCLIP), CLxGraphicsManagerGDI::GetDrawTextFlags(flags, L"a\nb"));
    flags.textAlignment = 1;
    // Asking for clipping takes DT_NOCLIP out of the expected flags.
    flags.clipText = 1;
    flags.endEllipsis = 1;
    EXPECT_EQ(static_cast<UINT>(DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS),
              CLxGraphicsManagerGDI::GetDrawTextFlags(flags, L"a"));
}

namespace {

// A premultiplied 32-bit picture of one colour and alpha, size by size; the caller deletes it.
HBITMAP SolidAlphaBitmap(int size, COLORREF color, BYTE alpha)
{
    void* bits = nullptr;
    BITMAPINFO info = TopDown32BitInfo(size, size);
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    // The DIB's pixel has red above green above blue, the reverse of a COLORREF, so the channels
    // are placed one by one. Each is scaled by alpha, as alpha blending expects: blue 255 at alpha
    // 128 gives 0x80000080.
    const DWORD pixel = (static_cast<DWORD>(alpha) << 24) | ((GetRValue(color) * alpha / 255) << 16) |
                        ((GetGValue(color) * alpha / 255) << 8) | (GetBValue(color) * alpha / 255);
    for (int i = 0; i < size * size; ++i)
        pixels[i] = pixel;
    return bitmap;
}

} // namespace

TEST_F(GdiDrawing, Image_AlphaOverABackgroundAtItsOpacity)
{
    HBITMAP bitmap = SolidAlphaBitmap(16, RGB(0, 0, 255), 128);
    CLxImage image;
    image.hBitmap = bitmap;
    manager->DrawImage(image, CLxPoint(10, 10));
    manager->DrawImage(image, CLxPoint(40, 10), CLxGraphicsSize(), 0.5);
    manager->DrawImage(image, CLxPoint(70, 10), CLxGraphicsSize(8, 8));
    manager->DrawImage(image, CLxPoint(90, 10), CLxGraphicsSize(-1, -1));
    Finish();
    EXPECT_EQ(CLxGraphicsSize(16, 16), image.GetSize(manager.get()));
    // Alpha 128 leaves 255 * 127 / 255 = 127 of the white in red and green. The premultiplied 128
    // brings blue back to 255.
    EXPECT_TRUE(Near(RGB(127, 127, 255), At(15, 15), 3)) << Hex(At(15, 15));
    EXPECT_EQ(kWhite, At(26, 15));
    // Opacity 0.5 halves the picture's alpha of 128 to about 64, so red and green keep about 255 -
    // 64 = 191.
    EXPECT_TRUE(Near(RGB(191, 191, 255), At(45, 15), 3)) << Hex(At(45, 15));
    EXPECT_NE(kWhite, At(77, 17));
    EXPECT_EQ(kWhite, At(78, 15)); // cut at its size
    EXPECT_EQ(kWhite, At(95, 15)); // a negative size draws nothing
    // Teardown goes from user to used: the manager, then the image, and last the bitmap, which the
    // test created and deletes itself.
    manager.reset();
    image.Destroy(TRUE);
    ::DeleteObject(bitmap);
}

TEST_F(GdiDrawing, ImageBrush_TilesFromTheCorner)
{
    HBITMAP bitmap = SolidAlphaBitmap(16, RGB(0, 160, 0), 255);
    CLxBrush brush;
    brush.image.hBitmap = bitmap;
    manager->FillRectangle(RectLR(10, 50, 10, 30), brush);
    Finish();
    // The area is 40 by 20 and the picture 16 by 16, so the tiles at the right and bottom are cut.
    // All 800 pixels must be filled, and the two checks below show that no tile runs past the
    // edge.
    EXPECT_EQ(40 * 20, surface.CountColor(RECT{10, 10, 50, 30}, RGB(0, 160, 0)));
    EXPECT_EQ(kWhite, At(50, 20));
    EXPECT_EQ(kWhite, At(20, 30));
    manager.reset();
    brush.Destroy(TRUE);
    ::DeleteObject(bitmap);
}

TEST_F(GdiDrawing, CopyImagePart_OutsideTheSourceFails)
{
    HBITMAP bitmap = SolidAlphaBitmap(32, RGB(10, 20, 30), 255);
    CLxImage source;
    source.hBitmap = bitmap;
    CLxImage part;
    // The source measures 32 by 32, so a part starting at 40 misses it completely. The call fails
    // and the destination stays without a handle.
    EXPECT_FALSE(manager->CopyImagePart(source, part, RectLR(40, 60, 40, 60)));
    EXPECT_EQ(nullptr, part.GetNativeHandle());
    EXPECT_TRUE(manager->CopyImagePart(source, part, RectLR(8, 24, 0, 10)));
    // The part takes its size from the rectangle: 24 - 8 = 16 wide and 10 - 0 = 10 high.
    EXPECT_EQ(CLxGraphicsSize(16, 10), manager->GetImageSize(part));
    CLxImage copy(source);
    EXPECT_EQ(CLxGraphicsSize(32, 32), manager->GetImageSize(copy));
    manager.reset();
    ::DeleteObject(bitmap);
}

// A manager of another kind that releases its own image objects and counts the calls.
class StandInImageManager : public CLxGraphicsManagerD2D {
public:
    StandInImageManager() : CLxGraphicsManagerD2D(CLxGraphicsRect(0, 0, 10, 10), nullptr) {}
    BOOL DestroyImage(CLxImage& image) override
    {
        ++released;
        // The handle is untyped, so it is cast back to the type the test stored in it; deleting it
        // as void* would not run the destructor.
        delete static_cast<CLxToolBarImages*>(image.GetNativeHandle());
        // Clears the binding, so the image does not keep a pointer to the deleted object.
        image.Set(nullptr, nullptr);
        return TRUE;
    }
    int released = 0;
};

TEST_F(GdiDrawing, CopyImagePart_IntoAnImageOfAnotherManagerLetsThatManagerReleaseIt)
{
    // Declared before the destination image, so it outlives the image that refers to it.
    StandInImageManager other;
    HBITMAP bitmap = SolidAlphaBitmap(32, RGB(10, 20, 30), 255);
    CLxImage source;
    source.hBitmap = bitmap;
    CLxImage destination;
    destination.Set(&other, new CLxToolBarImages);
    // The destination already holds an object of the other manager. The copy has to hand that
    // object back to its owner, exactly once, before binding the image to this manager.
    EXPECT_TRUE(manager->CopyImagePart(source, destination, RectLR(0, 16, 0, 8)));
    EXPECT_EQ(1, other.released);
    EXPECT_EQ(manager.get(), destination.GetManager());
    EXPECT_EQ(CLxGraphicsSize(16, 8), manager->GetImageSize(destination));
    manager.reset();
    ::DeleteObject(bitmap);
}

TEST_F(GdiDrawing, OffScreenManager_StartsWithTheParentsPixelsAndFillsItsImage)
{
    // Painted before the off-screen manager is made, because that manager starts from the parent's
    // pixels as they are at that moment.
    manager->FillRectangle(RectLR(0, 120, 0, 120), blue);
    manager->FillRectangle(RectLR(10, 20, 20, 30), red);
    CLxImage picture;
    std::unique_ptr<CLxGraphicsManager> offScreen(manager->CreateOffScreenManager(RectLR(10, 110, 20, 70), &picture));
    ASSERT_NE(nullptr, offScreen);
    CLxBrush green(CLxGraphicsColor(RGB(0, 128, 0)));
    // Off-screen coordinates start at 0, 0, which stands for the parent's (10, 20). The parent's
    // red square at (10, 20) therefore appears at 0 to 10 both ways, and this fill covers the
    // right half of the picture.
    offScreen->FillRectangle(RectLR(50, 100, 0, 50), green);
    // The brush is bound to the parent.
    EXPECT_TRUE(manager->IsResourceListed(&green));
    // The picture is read only after the off-screen manager is gone, since its end is what
    // completes the image.
    offScreen.reset();
    EXPECT_EQ(CLxGraphicsSize(100, 50), manager->GetImageSize(picture));
    TestSurface target(100, 50, kWhite);
    CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
    gdi.DrawImage(picture, CLxPoint(0, 0));
    gdi.EndDraw();
    EXPECT_EQ(kRed, target.Color(5, 5));
    EXPECT_EQ(kBlue, target.Color(30, 30));
    EXPECT_EQ(RGB(0, 128, 0), target.Color(70, 30));
    // An empty rectangle gives no manager; one that truncates to zero width begins no pass.
    EXPECT_EQ(nullptr, manager->CreateOffScreenManager(RectLR(5, 5, 0, 10), &picture));
    CLxImage unchanged;
    std::unique_ptr<CLxGraphicsManager> thin(manager->CreateOffScreenManager(RectLR(0, 0.5, 0, 10), &unchanged));
    ASSERT_NE(nullptr, thin);
    thin.reset();
    // The rectangle 0 to 0.5 is not empty as a double, so a manager is returned. It truncates to
    // zero pixels, so there is no picture to hand over and the image is left as it was.
    EXPECT_EQ(nullptr, unchanged.GetNativeHandle());
}

TEST_F(GdiDrawing, Clear_FillsTheOffScreenRectangleOrNothing)
{
    manager->Clear(CLxGraphicsColor(kRed)); // a DC of no window and no off-screen rectangle
    Finish();
    EXPECT_EQ(kWhite, At(5, 5));
    CLxImage picture;
    // Finish closed the first pass, so a new one is opened before the off-screen manager is
    // created.
    manager->BeginDraw();
    std::unique_ptr<CLxGraphicsManager> offScreen(manager->CreateOffScreenManager(RectLR(0, 10, 0, 10), &picture));
    ASSERT_NE(nullptr, offScreen);
    offScreen->Clear(CLxGraphicsColor(kRed));
    offScreen.reset();
    TestSurface target(10, 10, kWhite);
    CLxGraphicsManagerGDI gdi(&target.Dc(), FALSE);
    gdi.DrawImage(picture, CLxPoint(0, 0));
    gdi.EndDraw();
    // The whole off-screen rectangle is cleared: 10 * 10 = 100 pixels.
    EXPECT_EQ(100, target.CountColor(RECT{0, 0, 10, 10}, kRed));
}

TEST_F(GdiDrawing, EveryNativeObjectIsGoneAfterTheManager)
{
    // These resources are locals that outlive the reset below, so what is gone by then was
    // released by the manager and not by their own destructors.
    CLxBrush pen{CLxGraphicsColor(kRed)};
    CLxBrush fill{CLxGraphicsColor(kBlue)};
    CLxBrush gradient(CLxGraphicsColor(kBlue), CLxGraphicsColor(kRed), CLxBrush::RadialCenter);
    CLxTextFormat format;
    format.Create(L"Arial", 12.0f);
    CLxEllipseGeometry ellipse(CLxGraphicsEllipse(CLxPoint(50, 50), 10, 10));
    // Makes the gradient fill go through a rendered picture, which the brush keeps in its cache
    // and the image well check below looks for.
    manager->SetForceAlphaFill(TRUE);
    manager->DrawRectangle(RectLR(0, 10, 0, 10), pen, 2.0);
    manager->FillRectangle(RectLR(0, 10, 0, 10), fill);
    manager->FillRectangle(RectLR(0, 10, 0, 10), gradient);
    manager->DrawText(L"x", RectLR(0, 10, 0, 10), format, pen);
    manager->FillGeometry(ellipse, fill);
    // The raw handles are copied now, because the resources may not hold them after release.
    // GetObjectType returns 0 for a handle that is no longer valid, which is how the deletion is
    // seen.
    const HGDIOBJ handles[] = {static_cast<HGDIOBJ>(pen.GetNativeHandle()),
                               static_cast<HGDIOBJ>(format.GetNativeHandle()),
                               static_cast<HGDIOBJ>(ellipse.GetNativeHandle())};
    for (HGDIOBJ h : handles)
        ASSERT_NE(0u, ::GetObjectType(h));
    EXPECT_NE(nullptr, gradient.GetGradientCache().GetImageWell());
    manager.reset();
    for (HGDIOBJ h : handles)
        EXPECT_EQ(0u, ::GetObjectType(h));
    EXPECT_EQ(nullptr, gradient.GetGradientCache().GetImageWell());
    // The brush must also forget the manager, or it would point to a deleted one.
    EXPECT_EQ(nullptr, fill.GetManager());
}

TEST(GraphicsManagerFactory, GdiIsMadeForType1AndAsTheFallback)
{
    // Direct2D works only where a display is present; otherwise types 0 and 2 fall back to GDI or give nothing.
    std::unique_ptr<CLxGraphicsManager> probe(CLxGraphicsManager::CreateInstance(2, FALSE));
    // The probe was made without fallback, so a result that is not null means Direct2D itself
    // works here. The table below takes its expectations from this.
    const bool direct2D = probe != nullptr;
    probe.reset();
    struct Case {
        int type;
        BOOL fallback;
        bool made;
        // Compared only when a manager was made. Fallback helps types 0 and 2 alone: unknown types
        // such as 3 and -1 give nothing even with fallback TRUE.
        int madeType;
    } cases[] = {
        {0, FALSE, direct2D, 2}, {0, TRUE, true, direct2D ? 2 : 1}, {1, FALSE, true, 1}, {1, TRUE, true, 1},
        {2, FALSE, direct2D, 2}, {2, TRUE, true, direct2D ? 2 : 1}, {3, TRUE, false, 0}, {-1, TRUE, false, 0},
        {100, FALSE, false, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CLxGraphicsManager> manager(CLxGraphicsManager::CreateInstance(c.type, c.fallback));
        EXPECT_EQ(c.made, manager != nullptr) << c.type << " " << c.fallback;
        if (manager != nullptr) {
            EXPECT_EQ(c.madeType, manager->GetType()) << c.type << " " << c.fallback;
            EXPECT_EQ(c.madeType == 2, manager->IsDirect2D() != FALSE);
            EXPECT_TRUE(manager->IsValid());
        }
    }
}

TEST(GraphicsManagerFactory, WholeCycleOnAMemoryDc)
{
    TestSurface target(40, 40, kWhite);
    std::unique_ptr<CLxGraphicsManager> manager(CLxGraphicsManager::CreateInstance(1));
    ASSERT_NE(nullptr, manager);
    // The factory is given no DC, so one has to be bound before the pass can begin. After the DC
    // is taken away again below, BeginDraw must fail.
    manager->BindDC(&target.Dc());
    ASSERT_TRUE(manager->BeginDraw());
    manager->FillRectangle(RectLR(5, 15, 5, 15), CLxBrush(CLxGraphicsColor(kRed)));
    manager->EndDraw();
    manager->BindDC(nullptr);
    EXPECT_FALSE(manager->BeginDraw());
    EXPECT_EQ(100, target.CountColor(RECT{5, 5, 15, 15}, kRed));
}

TEST(GdiWindowDrawing, WindowDcIsDoubleBufferedAndShownAtEndDraw)
{
    CWnd window;
    // The window has to be visible, because its pixels are read back from it later.
    ASSERT_TRUE(CreatePopupOwner(window, CRect(0, 0, 100, 80), WS_VISIBLE));
    CDC* dc = window.GetDC();
    {
        // TRUE asks for double buffering, so the drawing gathers in a buffer. The inner block ends
        // the manager's life before the DC is released.
        CLxGraphicsManagerGDI manager(dc, TRUE);
        EXPECT_TRUE(manager.IsDoubleBuffered());
        EXPECT_TRUE(manager.IsInPass());
        manager.Clear(CLxGraphicsColor(kBlue));
        manager.FillRectangle(RectLR(10, 50, 10, 40), CLxBrush(CLxGraphicsColor(kRed)));
        // Brings the buffer to the window, so the copy into the second surface has to come after
        // it.
        manager.EndDraw();
        TestSurface shown(100, 80, kWhite);
        shown.CopyFromWindow(window.GetSafeHwnd());
        EXPECT_EQ(kRed, shown.Color(20, 20));
        EXPECT_EQ(kBlue, shown.Color(70, 60));
        // Without double buffering the drawing goes straight to the DC.
        manager.BindDC(dc, FALSE);
        EXPECT_FALSE(manager.IsDoubleBuffered());
    }
    window.ReleaseDC(dc);
    window.DestroyWindow();
}

namespace {

// An icon of one opaque colour, size by size; the caller destroys it.
HICON SolidIcon(int size, COLORREF color)
{
    HBITMAP colorBitmap = SolidAlphaBitmap(size, color, 255);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, mask, colorBitmap};
    // CreateIconIndirect copies both bitmaps into the icon, so they can be deleted straight away
    // without harming it.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colorBitmap);
    ::DeleteObject(mask);
    return icon;
}

} // namespace

TEST_F(GdiDrawing, ImageSources_IconScaledBitmapAndEffects)
{
    HICON icon = SolidIcon(16, RGB(0, 120, 0));
    CLxImage fromIcon;
    fromIcon.hIcon = icon;
    fromIcon.iconSize = CSize(16, 16);
    fromIcon.iconAlpha = TRUE;
    manager->DrawImage(fromIcon, CLxPoint(10, 10));

    // One bitmap serves two images, so it is deleted once, after both have been destroyed.
    HBITMAP bitmap = SolidAlphaBitmap(32, RGB(0, 0, 255), 255);
    CLxImage scaled;
    scaled.hBitmap = bitmap;
    // The 32 by 32 picture is shrunk to this size, which GetImageSize then reports. Column 56,
    // just past 40 + 16, has to stay white.
    scaled.size = CLxGraphicsSize(16, 16);
    EXPECT_EQ(CLxGraphicsSize(16, 16), manager->GetImageSize(scaled));
    manager->DrawImage(scaled, CLxPoint(40, 10));

    CLxImage lighter;
    lighter.hBitmap = bitmap;
    lighter.lightness = 1.5; // half way to white
    manager->DrawImage(lighter, CLxPoint(70, 10));
    Finish();
    EXPECT_EQ(RGB(0, 120, 0), At(17, 17));
    EXPECT_EQ(kWhite, At(26, 17));
    EXPECT_EQ(RGB(0, 0, 255), At(47, 17));
    EXPECT_EQ(kWhite, At(56, 17));
    // Half way to white lifts red and green from 0 to about 128. Blue is already 255 and does not
    // change.
    EXPECT_TRUE(Near(RGB(128, 128, 255), At(80, 20), 3)) << Hex(At(80, 20));
    manager.reset();
    fromIcon.Destroy(TRUE);
    scaled.Destroy(TRUE);
    lighter.Destroy(TRUE);
    ::DestroyIcon(icon);
    ::DeleteObject(bitmap);
}

TEST_F(GdiDrawing, GradientPictureKeepsThePenTheBrushAlreadyHolds)
{
    // The alpha path binds the rendered picture to the manager without losing the brush's pen, which the
    // manager's release must still delete.
    CLxBrush brush(CLxGraphicsColor(kRed), CLxGraphicsColor(kBlue), CLxBrush::Horizontal);
    // Outlining first makes the manager create a pen and keep it as the brush's native handle.
    manager->DrawRectangle(RectLR(0, 10, 0, 10), brush, 2.0);
    HGDIOBJ pen = static_cast<HGDIOBJ>(brush.GetNativeHandle());
    ASSERT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(pen));
    manager->SetForceAlphaFill(TRUE);
    manager->FillRectangle(RectLR(20, 60, 20, 60), brush);
    // The gradient picture goes into the brush's cache and the handle stays the pen. If the handle
    // were overwritten, the manager could no longer find the pen to delete it, and the last check
    // would see it still alive.
    EXPECT_EQ(pen, brush.GetNativeHandle());
    EXPECT_NE(nullptr, brush.GetGradientCache().GetImageWell());
    manager.reset();
    EXPECT_EQ(0u, ::GetObjectType(pen));
}
