// The flat composite shapes and marks, drawn through the GDI manager, and a sheet of every primitive.
#include "framework/Pch.h"
#include "tests/TestSurface.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

// Checks flat composite shapes in two ways. A recording manager notes what they pass to the
// overridden primitives and forwards each call to the GDI manager, while a test surface gives back
// the pixels. The fixture joins the two on white paper. Tests that read pixels end the drawing
// first; tests that look only at recorded values skip that step. Recorded values stay until
// overwritten or cleared, so loops over several cases clear them or build a new manager.
const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kInk = RGB(0, 90, 200);
const COLORREF kEdge = RGB(200, 20, 20);

// Records what the composite shapes ask of the primitives (and draws them too).
class RecordingManager : public CLxGraphicsManagerGDI {
public:
    explicit RecordingManager(CDC* dc) : CLxGraphicsManagerGDI(dc, FALSE) {}
    void FillEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush) override
    {
        ++fillEllipses;
        CLxGraphicsManagerGDI::FillEllipse(ellipse, brush);
    }
    void FillRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush) override
    {
        // Recorded before forwarding, so when the base class turns one fill into many, the outer
        // rectangle comes first in the array and the nested ones follow it.
        filledRects.Add(rect);
        CLxGraphicsManagerGDI::FillRectangle(rect, brush);
    }
    void DrawRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush, double width,
                       const CLxStrokeStyle* style) override
    {
        outlinedRect = rect;
        outlineWidth = width;
        CLxGraphicsManagerGDI::DrawRectangle(rect, brush, width, style);
    }
    void DrawLines(const CLxPointsArray& points, const CLxBrush& brush, double width,
                   const CLxStrokeStyle* style) override
    {
        markPoints.Copy(points);
        // The null test must come first, because a line may be drawn without a stroke style; such
        // a line records false.
        markRoundJoin = style != nullptr && style->lineJoin == 2 && style->startCap == 2;
        CLxGraphicsManagerGDI::DrawLines(points, brush, width, style);
    }
    void FillGeometry(const CLxGeometry& geometry, const CLxBrush& brush) override
    {
        // DYNAMIC_DOWNCAST yields null for geometry of another class, and filledPolygon then keeps
        // its earlier points. The const_cast is there only because the macro takes a non-const
        // pointer; the geometry is just read.
        if (auto* polygon = DYNAMIC_DOWNCAST(CLxPolygonGeometry, const_cast<CLxGeometry*>(&geometry)))
            filledPolygon.Copy(polygon->points);
        ++fillGeometries;
        CLxGraphicsManagerGDI::FillGeometry(geometry, brush);
    }

    int fillEllipses = 0;
    int fillGeometries = 0;
    // Grows with each fill, nested ones included, whereas outlinedRect, outlineWidth and
    // markPoints hold the latest call only.
    CArray<CLxGraphicsRect, const CLxGraphicsRect&> filledRects;
    CLxGraphicsRect outlinedRect;
    double outlineWidth = 0.0;
    CLxPointsArray markPoints;
    bool markRoundJoin = false;
    CLxPointsArray filledPolygon;
};

class FlatShapes : public ::testing::Test {
protected:
    // Members are built in declaration order, so surface must stay declared above manager: the
    // manager is given its DC. Destruction runs the other way and lets the manager go first.
    FlatShapes() : surface(200, 200, kPaper), manager(std::make_unique<RecordingManager>(&surface.Dc())) {}
    COLORREF At(int x, int y) { return surface.Color(x, y); }
    // Call it after the last drawing call and before reading pixels through At or CountOtherThan.
    void Finish() { manager->EndDraw(); }

    TestSurface surface;
    std::unique_ptr<RecordingManager> manager;
    CLxBrush ink{CLxGraphicsColor(kInk)};
    CLxBrush edge{CLxGraphicsColor(kEdge)};
};

} // namespace

TEST_F(FlatShapes, Doughnut_FullRingHasAHole_TinySweepDrawsNothing)
{
    manager->DrawDoughnut(CLxGraphicsEllipse(CLxPoint(50, 50), 40, 40), 0.5, 0, 360, ink, CLxBrush(), 0);
    // The sweep is only 0.05 degrees, so neither fill nor outline may appear, although a visible
    // edge brush is passed.
    manager->DrawDoughnut(CLxGraphicsEllipse(CLxPoint(150, 150), 40, 40), 0.5, 10, 10.05, ink, edge, 0);
    Finish();
    // The ring lies between radius 20 (0.5 of 40) and 40. Both ink samples are 35 from the centre,
    // one to the left and one below.
    EXPECT_EQ(kInk, At(15, 50));
    EXPECT_EQ(kInk, At(50, 85));
    EXPECT_EQ(kPaper, At(50, 50));
    EXPECT_EQ(0, surface.CountOtherThan(RECT{100, 100, 200, 200}, kPaper));
}

// A ring is full when its angles meet after reduction to 0..360 while they differ before it by more than
// 1.1920929e-7, or when the start, raised by a turn when below the finish, is within 0.1 of it.
TEST(FlatShapesRing, FullRingOnlyWhenTheAnglesDifferByMoreThanTheEpsilon)
{
    struct Case {
        const char* name;
        double start, finish;
        bool ring;
    };
    // For 0 to 359.95 the start is raised to 360, which is 0.05 from the finish, so the ring
    // closes. Equal angles are 0 apart without raising and close too. For 0 to 1e-8 the raised
    // start is almost 360 away, which leaves a sweep too thin to draw.
    const Case cases[] = {
        {"a whole turn", 0, 360, true},
        {"two turns apart", 720, 0, true},
        {"short of a turn by 0.05", 0, 359.95, true},
        {"equal angles", 30, 30, true},
        {"start above the finish by 1e-8", 1e-8, 0, true},
        {"apart by 1e-8", 0, 1e-8, false},
        {"apart by 1e-8 after a turn", 360, 360 + 1e-8, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own surface and manager, so pixels of an earlier ring cannot fail a
        // case that expects blank paper.
        TestSurface surface(100, 100, kPaper);
        RecordingManager manager(&surface.Dc());
        manager.DrawDoughnut(CLxGraphicsEllipse(CLxPoint(50, 50), 40, 40), 0.5, c.start, c.finish,
                             CLxBrush(CLxGraphicsColor(kInk)), CLxBrush(), 0);
        manager.EndDraw();
        if (c.ring) {
            EXPECT_EQ(kInk, surface.Color(15, 50)) << c.name;
            EXPECT_EQ(kInk, surface.Color(50, 85)) << c.name;
            EXPECT_EQ(kPaper, surface.Color(50, 50)) << c.name << ": the hole";
        } else {
            EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 100, 100}, kPaper)) << c.name << ": nothing drawn";
        }
    }
}

TEST_F(FlatShapes, Doughnut_ABlankBevelFillIsSkippedInTheRingAndTheSector)
{
    const CLxBrush blankBevel(CLxGraphicsColor(), CLxGraphicsColor(), CLxBrush::Beveled);
    // Stops the test if the brush is not blank, since a fill count of zero would then prove
    // nothing about skipping blank fills.
    ASSERT_TRUE(blankBevel.IsBlank());
    manager->DrawDoughnut(CLxGraphicsEllipse(CLxPoint(50, 50), 40, 40), 0.5, 0, 360, blankBevel, edge, 0);
    manager->DrawDoughnut(CLxGraphicsEllipse(CLxPoint(150, 150), 40, 40), 0.5, 0, 90, blankBevel, edge, 0);
    Finish();
    EXPECT_EQ(0, manager->fillGeometries);
    // The outlines are drawn all the same.
    EXPECT_GT(surface.CountOtherThan(RECT{0, 0, 100, 100}, kPaper), 0);
    // The sample is 30 from the centre, midway between the inner radius 20 and the outer 40, so it
    // touches neither outline.
    EXPECT_EQ(kPaper, At(20, 50)) << "nothing inside the ring";
}

TEST_F(FlatShapes, Pie_SectorBetweenItsAnglesMovedByTheOffset)
{
    // 0 to 90 degrees: the upper right quarter, moved 7.07 right and 7.07 up.
    manager->DrawPie(CLxGraphicsEllipse(CLxPoint(100, 100), 60, 60), 0, 90, ink, edge, 10);
    Finish();
    EXPECT_EQ(kInk, At(130, 70));
    EXPECT_EQ(kPaper, At(70, 70));
    EXPECT_EQ(kPaper, At(130, 130));
    // The offset of 10 runs along 45 degrees and puts the tip near (107, 93). This point and (130,
    // 95) would be ink in a pie left at (100, 100), so they prove the move; their partners at x
    // 110 and y 90 lie just inside the moved sector.
    EXPECT_EQ(kPaper, At(104, 70)); // left of the moved centre line
    EXPECT_EQ(kInk, At(110, 70));
    EXPECT_EQ(kPaper, At(130, 95)); // below the moved centre line
    EXPECT_EQ(kInk, At(130, 90));
}

TEST_F(FlatShapes, SpecialGradient_DepthByRectangleSize)
{
    struct Case {
        double width, height;
        int depth;
        // A depth of -1 is worked out from the rectangle's size. A given depth is held to half the
        // side: 30 asked of a 40 by 40 rectangle becomes 20, while 5 is kept.
        int expected;
    } cases[] = {{300, 60, -1, 4}, {30, 30, -1, 3}, {600, 600, -1, 10}, {40, 40, 30, 20}, {40, 40, 5, 5}};
    CLxBrush bevel(CLxGraphicsColor(RGB(90, 140, 200)));
    for (const auto& c : cases) {
        // Must be emptied for each case, because the code below counts the fills and takes element
        // 0 as the inner rectangle.
        manager->filledRects.RemoveAll();
        manager->FillRectangleSpecialGradient(RectLR(0, c.width, 0, c.height), bevel, c.depth, FALSE);
        // One inner fill, then four fills for each step of depth: a depth of 4 gives 17. The inner
        // rectangle of the 300 by 60 case starts at 4 and ends at 60 - 4 = 56.
        ASSERT_EQ(1 + 4 * c.expected, manager->filledRects.GetSize()) << c.width;
        const CLxGraphicsRect& inner = manager->filledRects[0];
        EXPECT_EQ(c.expected, inner.left) << c.width;
        EXPECT_EQ(c.height - c.expected, inner.bottom) << c.width;
    }
    // The type-16 brush of FillRectangle goes there with its own depth.
    CLxBrush special(CLxGraphicsColor(RGB(90, 140, 200)), CLxGraphicsColor(), CLxBrush::Beveled);
    manager->filledRects.RemoveAll();
    manager->FillRectangle(RectLR(0, 300, 0, 60), special);
    // The outer call is recorded first, then the inner fill and 16 edge fills, 18 in all.
    EXPECT_EQ(1 + 1 + 4 * 4, manager->filledRects.GetSize());
}

TEST_F(FlatShapes, SpecialGradient_LightTopDarkBottomAndBorder)
{
    const COLORREF base = RGB(90, 140, 200);
    manager->FillRectangleSpecialGradient(RectLR(10, 110, 10, 70), CLxBrush(CLxGraphicsColor(base)), -1, TRUE);
    Finish();
    // Rows 12 and 67 are each the third row in from their edge, so they compare the two bevels at
    // equal depth and clear of the border row.
    const COLORREF top = At(60, 12);
    const COLORREF bottom = At(60, 67);
    EXPECT_GT(GetRValue(top) + GetGValue(top), GetRValue(bottom) + GetGValue(bottom));
    // The border: the colour darker by 0.2 and again by 0.2.
    CLxGraphicsColor border(base);
    border.MakeDarker(0.2);
    border.MakeDarker(0.2);
    EXPECT_EQ(border.ToColorRef(), At(10, 40));
    EXPECT_EQ(kPaper, At(9, 40));
}

TEST_F(FlatShapes, CheckMark_BoxLineWidthAndInset)
{
    manager->DrawCheckMark(RectLR(0, 20, 0, 15), 1, CLxGraphicsColor(kEdge), CLxBrush());
    // The box is a square on the shorter side, 15, centred in the width of 20. The left margin of
    // 2.5 becomes 2, so the box runs from 2 to 17.
    EXPECT_TRUE(manager->outlinedRect == RectLR(2, 17, 0, 15));
    EXPECT_EQ(1.5, manager->outlineWidth);
    ASSERT_EQ(3, manager->markPoints.GetSize());
    // Inset by 1.5 times 2.5 rounded: 4.
    EXPECT_EQ(CLxPoint(6, 7.5), manager->markPoints[0]);
    EXPECT_EQ(CLxPoint(9.5, 11), manager->markPoints[1]);
    EXPECT_EQ(CLxPoint(13, 4), manager->markPoints[2]);
    EXPECT_TRUE(manager->markRoundJoin);
    manager->markPoints.RemoveAll();
    manager->DrawCheckMark(RectLR(0, 20, 0, 15), 2, CLxGraphicsColor(kEdge), CLxBrush());
    // State 2 draws no tick, so the array stays as empty as the line above the call left it.
    EXPECT_EQ(0, manager->markPoints.GetSize());
}

TEST_F(FlatShapes, RadioMark_DotInsideCircle_NothingBelowFourPixels)
{
    manager->DrawRadioMark(RectLR(0, 3, 0, 50), TRUE, CLxGraphicsColor(kEdge), ink);
    EXPECT_EQ(0, manager->fillEllipses);
    manager->DrawRadioMark(RectLR(10, 50, 10, 50), TRUE, CLxGraphicsColor(kEdge), ink);
    // One ellipse for the background and one for the dot. The counter is never reset, but the 3
    // wide call left it at 0.
    EXPECT_EQ(2, manager->fillEllipses);
    Finish();
    EXPECT_EQ(kEdge, At(30, 30));  // the dot
    EXPECT_EQ(kInk, At(30, 16));   // the background inside the circle
    EXPECT_EQ(kPaper, At(11, 11)); // outside the circle
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 4, 60}, kPaper));
}

TEST_F(FlatShapes, LineMarker_TipAtTheEndOrAheadByKind)
{
    struct Case {
        int kind;
        double tipX;
        int points;
        bool dart;
    } cases[] = {{0, 100, 3, false}, {1, 105, 3, false}, {2, 110, 3, false}, {0, 100, 4, true}};
    for (const auto& c : cases) {
        // Without this, a case that filled no polygon would pass on the points of the case before.
        manager->filledPolygon.RemoveAll();
        if (c.dart)
            manager->FillLineMarker(CLxPoint(50, 50), CLxPoint(100, 50), 10, ink, edge, 30, c.kind);
        else
            manager->DrawLineMarker(CLxPoint(50, 50), CLxPoint(100, 50), 10, ink, edge, 30, c.kind);
        ASSERT_EQ(c.points, manager->filledPolygon.GetSize()) << c.kind;
        EXPECT_NEAR(c.tipX, manager->filledPolygon[0].x, 1e-9) << c.kind;
        EXPECT_NEAR(50, manager->filledPolygon[0].y, 1e-9) << c.kind;
        // The wings are 10 / sin 30 = 20 long, 30 degrees either side of the line.
        EXPECT_NEAR(c.tipX + 20 * std::cos(std::numbers::pi / 6), manager->filledPolygon[1].x, 1e-9) << c.kind;
        EXPECT_NEAR(50 - 10, manager->filledPolygon[1].y, 1e-9) << c.kind;
        if (c.dart) {
            // The dart's extra corner sits 7.5 behind the tip, at x 92.5.
            EXPECT_NEAR(c.tipX - 7.5, manager->filledPolygon[2].x, 1e-9);
        }
    }
    // A line running straight left gives minus pi, not plus pi. With TRUE, a line running up the
    // surface, where y falls, gives a positive angle.
    EXPECT_NEAR(-std::numbers::pi, CLxGraphicsManager::GetLineAngle(CLxPoint(10, 0), CLxPoint(0, 0)), 1e-12);
    EXPECT_NEAR(std::numbers::pi / 2, CLxGraphicsManager::GetLineAngle(CLxPoint(0, 10), CLxPoint(0, 0), TRUE), 1e-12);
}

TEST_F(FlatShapes, PolygonAndQuadrangle_FilledAndOutlined)
{
    CLxPointsArray two;
    two.Add(CLxPoint(0, 0));
    two.Add(CLxPoint(10, 10));
    manager->FillAndDrawPolygon(two, ink, edge);
    // Two points enclose no area, so no geometry may be filled.
    EXPECT_EQ(0, manager->fillGeometries);
    CLxPointsArray triangle;
    for (const CLxPoint& p : {CLxPoint(10, 10), CLxPoint(90, 10), CLxPoint(10, 90)})
        triangle.Add(p);
    manager->FillAndDrawPolygon(triangle, ink, edge);
    manager->DrawQuadrangle(CLxPoint(110, 110), CLxPoint(190, 110), CLxPoint(190, 190), CLxPoint(110, 190), ink, edge,
                            3.0);
    Finish();
    EXPECT_EQ(kInk, At(30, 30));
    EXPECT_EQ(kEdge, At(50, 10));
    // The slanted side follows x + y = 100, so (80, 80) lies outside and (30, 30) inside.
    EXPECT_EQ(kPaper, At(80, 80));
    EXPECT_EQ(kInk, At(150, 150));
    // A 3 wide line centred on y 110 covers about 108.5 to 111.5, so the rows on both sides of it
    // take the edge colour.
    EXPECT_EQ(kEdge, At(150, 111));
    EXPECT_EQ(kEdge, At(150, 109));
}

TEST(GraphicsSheet, EveryPrimitiveAndMark)
{
    TestSurface sheet(480, 360, kPaper);
    {
        // The inner scope destroys the manager before the sheet is saved and counted.
        CLxGraphicsManagerGDI m(&sheet.Dc(), FALSE);
        DrawPrimitiveSheet(m);
        m.EndDraw();
    }
    EXPECT_TRUE(sheet.SavePng("sheet"));
    // A low bar, about 3 percent of the 172800 pixels: it catches an empty or nearly empty sheet,
    // not a wrong shape.
    EXPECT_GT(sheet.CountOtherThan(RECT{0, 0, 480, 360}, kPaper), 5000);
}
