// The 3-D composite shapes (pyramid and cone segments, funnels) drawn through the GDI manager.
#include "framework/Pch.h"
#include "tests/TestSurface.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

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
        if (auto* path = DYNAMIC_DOWNCAST(CLxComplexGeometry, const_cast<CLxGeometry*>(&geometry))) {
            for (INT_PTR i = 0; i < path->GetSegmentCount(); ++i)
                arcs += path->GetSegment(i)->IsKindOf(RUNTIME_CLASS(CLxArcSegment)) ? 1 : 0;
        }
        CLxGraphicsManagerGDI::FillGeometry(geometry, brush);
    }

    int faintLines = 0;
    int fillEllipses = 0;
    int fills = 0;
    int arcs = 0;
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
