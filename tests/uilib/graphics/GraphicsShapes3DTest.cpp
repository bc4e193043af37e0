// The 3-D composite shapes (pyramid and cone segments, funnels) drawn through the GDI manager.
#include "framework/Pch.h"
#include "tests/TestSurface.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const COLORREF kPaper3D = RGB(255, 255, 255);
const COLORREF kFront = RGB(0, 90, 200);
const COLORREF kSide = RGB(0, 160, 60);
const COLORREF kTop = RGB(240, 200, 0);
const COLORREF kOutline = RGB(200, 20, 20);

// Counts what the solids ask of the primitives, and draws it.
class SolidRecorder : public CLxGraphicsManagerGDI {
public:
    explicit SolidRecorder(CDC* dc) : CLxGraphicsManagerGDI(dc, FALSE) {}
    void DrawLine(const CLxPoint& from, const CLxPoint& to, const CLxBrush& brush, double width,
                  const CLxStrokeStyle* style) override
    {
        if (brush.GetOpacity() < 1.0)
            ++faintLines;
        CLxGraphicsManagerGDI::DrawLine(from, to, brush, width, style);
    }
    void FillEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush) override
    {
        ++fillEllipses;
        CLxGraphicsManagerGDI::FillEllipse(ellipse, brush);
    }
    void FillGeometry(const CLxGeometry& geometry, const CLxBrush& brush) override
    {
        ++fills;
        fillGradientRects.push_back(m_gradientRect);
        if (auto* path = DYNAMIC_DOWNCAST(CLxComplexGeometry, const_cast<CLxGeometry*>(&geometry))) {
            for (INT_PTR i = 0; i < path->GetSegmentCount(); ++i)
                arcs += path->GetSegment(i)->IsKindOf(RUNTIME_CLASS(CLxArcSegment)) ? 1 : 0;
        }
        CLxGraphicsManagerGDI::FillGeometry(geometry, brush);
    }

    // Bit 8 draws the bevelled tube in fine slices.
    void SetCapabilities(int value) { m_capabilities = value; }

    int faintLines = 0;
    int fillEllipses = 0;
    int fills = 0;
    int arcs = 0;
    // The gradient rectangle in force at each FillGeometry.
    std::vector<CLxGraphicsRect> fillGradientRects;
};

class Solids : public ::testing::Test {
protected:
    Solids() : surface(240, 200, kPaper3D), manager(std::make_unique<SolidRecorder>(&surface.Dc())) {}
    COLORREF At(int x, int y) { return surface.Color(x, y); }
    void Finish() { manager->EndDraw(); }

    TestSurface surface;
    std::unique_ptr<SolidRecorder> manager;
    CLxBrush front{CLxGraphicsColor(kFront)};
    CLxBrush side{CLxGraphicsColor(kSide)};
    CLxBrush topFace{CLxGraphicsColor(kTop)};
    CLxBrush outline{CLxGraphicsColor(kOutline)};
};

} // namespace

TEST_F(Solids, Box_SmallDepthIsAFlatTriangle)
{
    manager->DrawBoxWithBrushes(RectLR(20, 120, 20, 120), 4, front, CLxBrush(), outline, 0, 0, -1, FALSE, CLxBrush());
    Finish();
    EXPECT_EQ(1, manager->fills);
    EXPECT_EQ(kFront, At(70, 100));
    EXPECT_EQ(kFront, At(70, 40));
    EXPECT_EQ(kPaper3D, At(30, 40)); // outside the triangle's left edge
    EXPECT_EQ(kPaper3D, At(110, 40));
    EXPECT_EQ(kOutline, At(70, 120)); // the base edge
}

TEST_F(Solids, Box_DeepPyramidHasFrontAndSideFacesAndACutTop)
{
    // Depth 20: the body is 40..180 wide and ends at y 160; the front vertex at the centre x 110.
    manager->DrawBoxWithBrushes(RectLR(20, 200, 20, 180), 20, front, side, outline, 0, 40, -1, FALSE, topFace);
    Finish();
    EXPECT_EQ(3, manager->fills);     // left, right and top faces
    EXPECT_EQ(kFront, At(80, 140));   // left face
    EXPECT_EQ(kSide, At(140, 140));   // right face
    EXPECT_EQ(kPaper3D, At(110, 30)); // above the cut
    EXPECT_EQ(kPaper3D, At(30, 175)); // outside the base
    EXPECT_EQ(kTop, At(110, 58));     // the top face, between the cut's front and back vertices
    EXPECT_EQ(0, manager->faintLines);
}

TEST_F(Solids, Box_TranslucentFrontAddsThreeFaintHiddenEdges)
{
    CLxBrush glass(CLxGraphicsColor(kFront), 0.5);
    manager->DrawBoxWithBrushes(RectLR(20, 200, 20, 180), 20, glass, side, outline, 0, 0, -1, FALSE, CLxBrush());
    EXPECT_EQ(3, manager->faintLines);
    manager->faintLines = 0;
    manager->DrawBoxWithBrushes(RectLR(20, 200, 20, 180), 0, glass, side, outline, 0, 0, -1, FALSE, CLxBrush());
    EXPECT_EQ(0, manager->faintLines);
}

TEST_F(Solids, Box_ConeHasACurvedBaseAndACapWhenCut)
{
    manager->DrawBoxWithBrushes(RectLR(20, 200, 20, 180), 20, front, side, outline, 0, 50, -1, TRUE, topFace);
    Finish();
    EXPECT_EQ(2, manager->arcs);
    EXPECT_EQ(1, manager->fillEllipses);
    EXPECT_EQ(kFront, At(110, 150));
    EXPECT_EQ(kTop, At(110, 67)); // the cap at the cut (y 70, depth about 5.7)
    EXPECT_EQ(kPaper3D, At(110, 40));
}

TEST_F(Solids, Box_NothingForAnEmptyRectangle)
{
    manager->DrawBoxWithBrushes(RectLR(20, 20, 20, 180), 20, front, side, outline, 0, 0, -1, FALSE, CLxBrush());
    manager->DrawBox(RectLR(20, 200, 50, 50), front, outline, 0, -1);
    EXPECT_EQ(0, manager->fills);
}

TEST_F(Solids, Frustum_FlatWithStraightEdges_DeepWithATopEllipse)
{
    struct Case {
        double depth;
        int arcs;
        int ellipses;
    } cases[] = {{0.5, 0, 0}, {10, 2, 1}};
    for (const auto& c : cases) {
        manager->arcs = 0;
        manager->fillEllipses = 0;
        manager->DrawFrustumWithBrush(RectLR(20, 220, 20, 180), c.depth, 40, 40, front, outline, 0, 160, FALSE,
                                      topFace);
        EXPECT_EQ(c.arcs, manager->arcs) << c.depth;
        EXPECT_EQ(c.ellipses, manager->fillEllipses) << c.depth;
    }
}

TEST_F(Solids, Frustum_NarrowsToItsNeck)
{
    manager->DrawFrustum(RectLR(20, 220, 20, 180), 40, 40, front, outline, 0, 160);
    Finish();
    EXPECT_EQ(kFront, At(120, 30)); // wide at the top
    EXPECT_EQ(kFront, At(30, 22));
    EXPECT_EQ(kFront, At(120, 170));  // the neck
    EXPECT_EQ(kPaper3D, At(60, 170)); // beside the neck
    EXPECT_EQ(kPaper3D, At(40, 120)); // outside the sloping side
    EXPECT_EQ(kFront, At(100, 120));
}

TEST_F(Solids, Doughnut3D_ShallowIsTheFlatDoughnut)
{
    TestSurface flat(240, 200, kPaper3D);
    {
        CLxGraphicsManagerGDI other(&flat.Dc(), FALSE);
        other.DrawDoughnut(CLxGraphicsEllipse(CLxPoint(120, 100), 80, 50), 0.4, 20, 250, front, outline, 0);
        other.EndDraw();
    }
    manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 100), 80, 50), 0.4, 1.5, 20, 250, front, side, outline, 0,
                            0x3F);
    Finish();
    EXPECT_EQ(0, surface.CountDifferences(flat));
}

TEST_F(Solids, Doughnut3D_FlagsChooseTheFaces)
{
    const CLxGraphicsEllipse ellipse(CLxPoint(120, 80), 80, 40);
    manager->Draw3DDoughnut(ellipse, 0.5, 20, 0, 360, front, side, outline, 0, 0);
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 240, 200}, kPaper3D));
    manager->Draw3DDoughnut(ellipse, 0.5, 20, 0, 360, front, side, outline, 0, 1);
    Finish();
    EXPECT_EQ(kFront, At(60, 80));                                          // the top face
    EXPECT_EQ(kPaper3D, At(120, 80));                                       // the hole
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 122, 240, 200}, kPaper3D)); // no wall below
}

TEST_F(Solids, Doughnut3D_WallsOnlyOnTheLowerHalf)
{
    struct Case {
        double start, finish;
        bool wall;
    } cases[] = {{200, 340, true}, {30, 150, false}};
    for (const auto& c : cases) {
        surface.Fill(kPaper3D);
        manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 80), 80, 40), 0.0, 20, c.start, c.finish, front, side,
                                CLxBrush(), 0, 2);
        manager->EndDraw();
        manager->BindDC(&surface.Dc(), FALSE);
        manager->BeginDraw();
        EXPECT_EQ(c.wall ? kSide : kPaper3D, At(120, 130)) << c.start; // under the ellipse's bottom (y 120)
        if (!c.wall) {
            EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 240, 200}, kPaper3D)) << c.start;
        }
    }
}

TEST_F(Solids, Doughnut3D_NoEndFaceAtAQuarterTurn)
{
    // Ends at 90 (straight above the centre: no face) and 180 (the left point: a face below the centre line).
    manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 80), 80, 40), 0.0, 20, 90, 180, front, side, CLxBrush(), 0,
                            8 | 16);
    Finish();
    EXPECT_EQ(kSide, At(80, 90));
    EXPECT_EQ(kPaper3D, At(121, 70));
    EXPECT_EQ(kPaper3D, At(120, 30));
}

TEST_F(Solids, Doughnut3D_AFullRingShowsItsEndFaceWithTheirFlags)
{
    // Both ends of 0..360 lie at the rightmost point: the face runs from the centre to it and down.
    manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 80), 80, 40), 0.0, 20, 0, 360, front, side, CLxBrush(), 0,
                            8 | 16);
    Finish();
    EXPECT_EQ(kSide, At(160, 90));
    EXPECT_EQ(kPaper3D, At(80, 90)) << "nothing left of the centre";
    EXPECT_EQ(kPaper3D, At(160, 70)) << "nothing above the centre line";
}

TEST_F(Solids, Doughnut3D_ASectorTopIsFilledWithoutAGradientRectangle)
{
    const CLxGraphicsEllipse ellipse(CLxPoint(120, 80), 80, 40);
    CLxBrush gradient;
    gradient.SetColors(CLxGraphicsColor(kTop), CLxGraphicsColor(kFront), CLxBrush::Vertical, 1.0);
    manager->Draw3DDoughnut(ellipse, 0.4, 20, 20, 250, gradient, side, outline, 0, 1);
    Finish();
    ASSERT_EQ(1u, manager->fillGradientRects.size());
    EXPECT_TRUE(manager->fillGradientRects[0].IsEmpty());
    EXPECT_NE(kPaper3D, At(150, 60)) << "the top face is drawn";
}

TEST_F(Solids, Doughnut3D_AMovedSectorsWallGradientSpansTheWholeEllipseAcross)
{
    // 300..340 degrees lies on the lower half: one wall band. The offset of 10 moves the centre along 320 degrees,
    // to (127.66, 86.43); the gradient keeps the ellipse's 40..200 across and hangs 20.5 from the moved centre line.
    manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 80), 80, 40), 0.0, 20, 300, 340, front, side, CLxBrush(),
                            10, 2);
    Finish();
    ASSERT_EQ(1u, manager->fillGradientRects.size());
    const CLxGraphicsRect& rect = manager->fillGradientRects[0];
    EXPECT_DOUBLE_EQ(40.0, rect.left);
    EXPECT_DOUBLE_EQ(200.0, rect.right);
    EXPECT_NEAR(86.428, rect.top, 0.001);
    EXPECT_NEAR(106.928, rect.bottom, 0.001);
}

TEST_F(Solids, Doughnut3D_InnerWallEdgeFollowsTheLongArc)
{
    // From 100 to 350 degrees the inner arc sweeps 250 degrees, under the centre: the wall's lower edge is the
    // moved-down inner ellipse's bottom, (120, 120.5).
    manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 80), 80, 40), 0.5, 20, 100, 350, front, side, outline, 0,
                            32);
    Finish();
    EXPECT_GT(surface.CountColor(RECT{117, 117, 124, 124}, kOutline), 0);
}

namespace {

const COLORREF kTube = RGB(40, 80, 200);
const COLORREF kCap = RGB(30, 170, 60);

bool IsBluish(COLORREF c)
{
    return GetBValue(c) > GetRValue(c) + 20 && GetBValue(c) > GetGValue(c) + 20;
}

bool IsGreenish(COLORREF c)
{
    return GetGValue(c) > GetRValue(c) + 20 && GetGValue(c) > GetBValue(c) + 20;
}

int Brightness(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

bool IsNear(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

int CountNearColor(const TestSurface& surface, const RECT& rect, COLORREF color)
{
    int count = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            count += IsNear(surface.Color(x, y), color, 2) ? 1 : 0;
    return count;
}

// The caller's outline colour at lightness 0.7: the tube's edge colour.
COLORREF EdgeColor()
{
    CLxGraphicsColor color(kOutline);
    color.SetLightness(0.7);
    return color.ToColorRef();
}

// A tube on the ellipse of centre (120, 100) and radii 100 by 60, 20 thick: its centre line has radii 77.8 by 40,
// its ring's outer ellipse 88 by 50 and inner 67.5 by 30.
const CLxGraphicsEllipse kTubeEllipse(CLxPoint(120, 100), 100, 60);

} // namespace

TEST_F(Solids, BeveledDoughnut_FullRingIsALitAndDarkTubeAroundAnEmptyHole)
{
    const CLxBrush fill{CLxGraphicsColor(kTube)};
    manager->DrawBeveledDoughnut(kTubeEllipse, 20, 0, 360, fill, CLxBrush(CLxGraphicsColor(kCap)), outline, 0, 0x1F);
    Finish();
    // On the tube's centre line: the upper left lit, the lower right dark, both of the fill colour.
    const COLORREF upperLeft = At(65, 72);
    const COLORREF lowerRight = At(175, 128);
    EXPECT_TRUE(IsBluish(upperLeft));
    EXPECT_TRUE(IsBluish(lowerRight));
    EXPECT_GT(Brightness(upperLeft), Brightness(lowerRight) + 150);
    EXPECT_EQ(kPaper3D, At(120, 100)); // the hole
    EXPECT_EQ(kPaper3D, At(175, 100));
    EXPECT_EQ(kPaper3D, At(120, 75));
    EXPECT_LT(
        0, CountNearColor(surface, RECT{200, 100, 214, 101}, EdgeColor())); // the outer edge, lighter than the outline
    EXPECT_EQ(0, surface.CountColor(RECT{0, 0, 240, 200}, kOutline));
    // Nothing outside the ellipse.
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 240, 40}, kPaper3D));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 160, 240, 200}, kPaper3D));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 20, 200}, kPaper3D));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{220, 0, 240, 200}, kPaper3D));
}

TEST_F(Solids, BeveledDoughnut_PartialSweepHasCapsAndLeavesTheRestEmpty)
{
    // From -40 round the back to 220: the front (270) stays open, both ends face the viewer.
    manager->DrawBeveledDoughnut(kTubeEllipse, 20, -40, 220, CLxBrush(CLxGraphicsColor(kTube)),
                                 CLxBrush(CLxGraphicsColor(kCap)), outline, 0, 2 | 8 | 16);
    Finish();
    EXPECT_TRUE(IsBluish(At(120, 60))); // the back of the tube
    EXPECT_TRUE(IsBluish(At(42, 100)));
    EXPECT_TRUE(IsGreenish(At(180, 126)));                                    // the start cap
    EXPECT_TRUE(IsGreenish(At(60, 126)));                                     // the finish cap
    EXPECT_EQ(0, surface.CountOtherThan(RECT{100, 128, 140, 160}, kPaper3D)); // the open front
    EXPECT_EQ(kPaper3D, At(120, 100));
}

TEST_F(Solids, BeveledDoughnut_CapsOnlyWithTheirFlags)
{
    manager->DrawBeveledDoughnut(kTubeEllipse, 20, -40, 220, CLxBrush(CLxGraphicsColor(kTube)),
                                 CLxBrush(CLxGraphicsColor(kCap)), outline, 0, 2);
    Finish();
    EXPECT_TRUE(IsBluish(At(120, 60)));
    EXPECT_FALSE(IsGreenish(At(180, 126)));
    EXPECT_FALSE(IsGreenish(At(60, 126)));
}

TEST_F(Solids, BeveledDoughnut_DegenerateInputDrawsNothing)
{
    const CLxBrush fill{CLxGraphicsColor(kTube)};
    const CLxBrush cap{CLxGraphicsColor(kCap)};
    manager->DrawBeveledDoughnut(CLxGraphicsEllipse(CLxPoint(120, 100), 0.5, 60), 20, 0, 360, fill, cap, outline, 0,
                                 0x1F);
    Finish();
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 240, 200}, kPaper3D));
}

TEST_F(Solids, BeveledDoughnut_ATinySweepStillDrawsItsSliceAndStartCap)
{
    manager->DrawBeveledDoughnut(kTubeEllipse, 20, 10, 10.05, CLxBrush(CLxGraphicsColor(kTube)),
                                 CLxBrush(CLxGraphicsColor(kCap)), outline, 0, 0x1F);
    Finish();
    int greenish = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 120; x < 240; ++x)
            greenish += IsGreenish(At(x, y)) ? 1 : 0;
    EXPECT_GT(greenish, 5) << "the start cap faces the viewer on the right";
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 120, 200}, kPaper3D));
}

TEST_F(Solids, BeveledDoughnut_ThinTubeIsTheFlatDoughnut)
{
    TestSurface flat(240, 200, kPaper3D);
    const CLxBrush fill{CLxGraphicsColor(kTube)};
    {
        CLxGraphicsManagerGDI other(&flat.Dc(), FALSE);
        other.DrawDoughnut(kTubeEllipse, 0.5, 20, 250, fill, outline, 5);
        other.EndDraw();
    }
    manager->DrawBeveledDoughnut(kTubeEllipse, 2, 20, 250, fill, CLxBrush(CLxGraphicsColor(kCap)), outline, 5, 0x1F);
    Finish();
    EXPECT_EQ(0, surface.CountDifferences(flat));
}

TEST_F(Solids, BeveledDoughnut_LeavesTheCallersBrushesUnchanged)
{
    CLxBrush fill{CLxGraphicsColor(kTube), CLxGraphicsColor(kFront), CLxBrush::Vertical, 0.5};
    CLxBrush cap{CLxGraphicsColor(kCap), 0.75};
    CLxBrush edge{CLxGraphicsColor(kOutline), 0.25};
    const CLxBrush before[3] = {fill, cap, edge};
    manager->DrawBeveledDoughnut(kTubeEllipse, 20, -40, 220, fill, cap, edge, 0, 0x1F);
    manager->DrawBeveledDoughnut(kTubeEllipse, 20, 0, 360, fill, cap, edge, 0, 0x1F);
    Finish();
    const CLxBrush* after[3] = {&fill, &cap, &edge};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(before[i].IsEqual(*after[i])) << i;
        EXPECT_EQ(before[i].GetOpacity(), after[i]->GetOpacity()) << i;
        EXPECT_EQ(before[i].GetGradientType(), after[i]->GetGradientType()) << i;
        EXPECT_EQ(before[i].GetColor1().ToColorRef(), after[i]->GetColor1().ToColorRef()) << i;
        EXPECT_EQ(before[i].GetColor2().ToColorRef(), after[i]->GetColor2().ToColorRef()) << i;
    }
}

TEST_F(Solids, BeveledDoughnut_FineSlicesWithCapabilityEight)
{
    struct Case {
        double start, finish;
        int slices;
    } cases[] = {{0, 360, 360}, {-40, 220, 260}, {220, -40, 260}, {0, 100.5, 101}};
    manager->SetCapabilities(8);
    for (const auto& c : cases) {
        surface.Fill(kPaper3D);
        manager->fills = 0;
        manager->DrawBeveledDoughnut(kTubeEllipse, 20, c.start, c.finish, CLxBrush(CLxGraphicsColor(kTube)), CLxBrush(),
                                     outline, 0, 2);
        manager->EndDraw();
        manager->BindDC(&surface.Dc(), FALSE);
        manager->BeginDraw();
        EXPECT_EQ(c.slices, manager->fills) << c.start;
        EXPECT_TRUE(IsBluish(At(120, 60))) << c.start; // the back of the tube
        EXPECT_EQ(kPaper3D, At(120, 100)) << c.start;
    }
}

TEST_F(Solids, Doughnut3D_BevelTopHasADarkRimAroundALightArea)
{
    // A 0.96 inset leaves a 4 pixel rim at the left end of a 100 pixel radius.
    const CLxBrush bevel{CLxGraphicsColor(kTop), CLxGraphicsColor(kTop), CLxBrush::Beveled};
    manager->Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 80), 100, 60), 0.0, 20, 0, 360, bevel, side, CLxBrush(), 0,
                            1 | 2);
    Finish();
    CLxGraphicsColor dark;
    CLxGraphicsColor light;
    CLxGraphicsManager::PrepareBevelColors(CLxGraphicsColor(kTop), dark, light);

    // The rim, 4 pixels wide at the ends, runs from light at the upper left to dark at the lower right.
    EXPECT_LT(Brightness(At(216, 80)), Brightness(At(212, 80)) - 60);
    EXPECT_GT(Brightness(At(23, 80)), Brightness(At(27, 80)) + 60);
    // The inner area runs from nearly white at the top to the brush colour at the bottom.
    EXPECT_TRUE(IsNear(light.ToColorRef(), At(120, 24), 12));
    EXPECT_TRUE(IsNear(kTop, At(120, 130), 12));
    // The side wall below takes the side colour's bevel gradient, not the plain side colour.
    const COLORREF wall = At(120, 150);
    EXPECT_TRUE(IsGreenish(wall));
    EXPECT_NE(kSide, wall);
}
