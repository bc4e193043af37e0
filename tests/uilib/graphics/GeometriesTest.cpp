// Geometries: paths, scaling, arc centres, regions, combining, bounds and hit tests through the GDI manager.
#include "framework/Pch.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include <functional>
#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// Exercises the geometry classes first alone and then through a GDI manager that turns them into
// regions. The plain tests build shapes in memory and check how segments are accepted, how scaling
// acts and how an arc's centre is solved. The GeometryRegions fixture holds a memory DC and a
// manager over it, and its tests pass shapes to CreateGeometry, CombineGeometry or
// GetGeometryBoundingRect, then check the bounds, handles or hit results. A shape counts as empty
// until such a call has given it a native object, so checks on handles depend on the order of the
// calls.
TEST(Geometry, PathNeedsAStartPointBeforeSegments)
{
    CLxComplexGeometry path;
    path.AddLine(CLxPoint(10, 10));
    path.AddArc(CLxPoint(20, 20), 5, 5, FALSE, FALSE);
    EXPECT_TRUE(path.IsSegmentListEmpty());
    EXPECT_TRUE(path.IsEmpty());
    path.startPoint = CLxPoint(0, 0);
    path.AddArc(CLxPoint(20, 20), -5, 10, FALSE, FALSE);
    ASSERT_EQ(1, path.GetSegmentCount());
    auto* arc = DYNAMIC_DOWNCAST(CLxArcSegment, path.GetSegment(0));
    ASSERT_NE(nullptr, arc);
    EXPECT_EQ(0.0, arc->radius.cx);
    EXPECT_EQ(10.0, arc->radius.cy);
    path.Clear();
    EXPECT_FALSE(path.HasStartPoint());
    EXPECT_TRUE(path.IsSegmentListEmpty());
}

// The point (-1, -1) must work as a start whether it comes from the constructor or from
// SetStartPoint, while a path that held it and was cleared must refuse segments again.
TEST(Geometry, AGivenStartPointAtMinusOneIsARealStart)
{
    const CLxPoint corner(-1.0, -1.0);
    CLxComplexGeometry built(corner, FALSE);
    CLxComplexGeometry set;
    set.SetStartPoint(corner);
    CLxComplexGeometry cleared(corner);
    cleared.Clear();
    // The path is a reference, so a const Case still lets the loop add segments to the object
    // outside the table.
    struct Case {
        const char* name;
        CLxComplexGeometry& path;
        // The expected count also tells whether the path has a start: 0 means that both additions
        // are dropped.
        INT_PTR segments;
    };
    const Case cases[] = {{"constructed", built, 2}, {"set", set, 2}, {"cleared", cleared, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.segments != 0, c.path.HasStartPoint() != FALSE) << c.name;
        // The ends lie 60 apart, twice the radius of 30, so this arc is exactly a half circle and
        // its radii need no growing.
        c.path.AddArc(CLxPoint(59, -1), 30, 30, FALSE, FALSE);
        c.path.AddLine(CLxPoint(-1, -1));
        EXPECT_EQ(c.segments, c.path.GetSegmentCount()) << c.name;
    }
}

TEST(Geometry, ScaleDropsTheRegionAndScalesTheShape)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The manager keeps working on the DC it is given, so it is declared after dc and destroyed
    // before it.
    CLxGraphicsManagerGDI manager(&dc, FALSE);
    CLxRectangleGeometry rect(RectLR(0, 10, 0, 20));
    // The rectangle needs a region first; otherwise the null handle after Scale would prove
    // nothing.
    ASSERT_NE(nullptr, manager.CreateGeometry(rect));
    // With the origin as the fixed point, x doubles and y triples: right 10 becomes 20 and bottom
    // 20 becomes 60, while the left and top zeros stay.
    rect.Scale(2, 3, CLxPoint(0, 0));
    EXPECT_EQ(nullptr, rect.GetNativeHandle());
    EXPECT_TRUE(rect.rect == RectLR(0, 20, 0, 60));

    // A path keeps its start when scaled: doubling about the origin would turn (1, 1) into (2, 2),
    // yet (1, 1) is expected.
    CLxComplexGeometry path(CLxPoint(1, 1));
    path.AddLine(CLxPoint(5, 5));
    path.Scale(2, 2, CLxPoint(0, 0));
    EXPECT_EQ(CLxPoint(1, 1), path.startPoint);

    // A corner radius of 0 in one direction is enough to get no region, so the shape is still
    // empty after CreateGeometry.
    CLxRoundedRectangleGeometry rounded(CLxGraphicsRoundedRect(RectLR(0, 10, 0, 10), 0, 4));
    manager.CreateGeometry(rounded);
    EXPECT_TRUE(rounded.IsEmpty());
}

// The arc runs from (0, 0) to (10, 0). With radius 10 the centre lies sqrt(100 - 25) = 8.66 off
// the chord's middle: at positive y when exactly one of the two flags is set, at negative y when
// they are equal. Radius 2 cannot span the chord, so it grows to 5, the centre falls on (5, 0) and
// the large flag comes back FALSE. A zero radius gives the start point and radii of 0.
TEST(Geometry, ArcCentreByFlagsAndGrownRadii)
{
    struct Case {
        BOOL clockwise, large;
        double rx, ry;
        double cx, cy;
        // The radius and the large flag that GetArcCenter hands back, which differ from the input
        // when the radii had to grow.
        double outRx;
        BOOL outLarge;
    } cases[] = {
        {FALSE, FALSE, 10, 10, 5, -8.66, 10, FALSE}, {TRUE, FALSE, 10, 10, 5, 8.66, 10, FALSE},
        {FALSE, TRUE, 10, 10, 5, 8.66, 10, TRUE},    {TRUE, TRUE, 10, 10, 5, -8.66, 10, TRUE},
        {FALSE, TRUE, 2, 2, 5, 0, 5, FALSE},         {FALSE, FALSE, 0, 5, 0, 0, 0, FALSE},
    };
    for (const auto& c : cases) {
        const CLxArcSegment arc(CLxPoint(10, 0), CLxGraphicsSize(c.rx, c.ry), c.clockwise, c.large);
        // The outputs start at -1, a value that no row expects, so an output left unwritten fails
        // the checks.
        double rx = -1;
        double ry = -1;
        BOOL large = -1;
        const CLxPoint centre = arc.GetArcCenter(CLxPoint(0, 0), rx, ry, large);
        const std::string name = std::to_string(c.clockwise) + std::to_string(c.large) + " r" + std::to_string(c.rx);
        EXPECT_NEAR(c.cx, centre.x, 0.05) << name;
        EXPECT_NEAR(c.cy, centre.y, 0.05) << name;
        EXPECT_NEAR(c.outRx, rx, 0.01) << name;
        EXPECT_EQ(c.outLarge, large) << name;
    }
}

// Gives each test a fresh memory DC and a GDI manager without double buffering assumptions in the
// tests themselves; bounds are read back through the helpers below.
class GeometryRegions : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_manager = std::make_unique<CLxGraphicsManagerGDI>(&m_dc, FALSE);
    }
    CRect BoxRect(CLxGeometry& geometry)
    {
        // The manager answers in doubles; the casts cut toward zero, so -7.5 would become -7.
        CLxGraphicsRect r;
        m_manager->GetGeometryBoundingRect(geometry, r);
        return CRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                     static_cast<int>(r.bottom));
    }
    // Bounds are compared as text so that a failed check prints the four numbers.
    std::string Box(CLxGeometry& geometry) { return Text(BoxRect(geometry)); }
    static std::string Text(const CRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    // Declared before the manager, so that it is destroyed after it.
    CDC m_dc;
    std::unique_ptr<CLxGraphicsManagerGDI> m_manager;
};

TEST_F(GeometryRegions, BoundsOfEachKind)
{
    // RectLR takes left, right, top, bottom. The edges round to the nearest pixel: 0.5 goes to 1,
    // 10.4 to 10 and 10.6 to 11.
    CLxRectangleGeometry rounded(RectLR(0.5, 10.4, 0.5, 10.6));
    EXPECT_EQ(Text(CRect(1, 1, 10, 11)), Box(rounded));
    CLxEllipseGeometry ellipse(CLxGraphicsEllipse(CLxPoint(20.7, 20.7), 10, 5));
    // The region of the truncated bounding rectangle (10, 15, 30, 25), as GDI makes it.
    CRgn expected;
    expected.CreateEllipticRgn(10, 15, 30, 25);
    CRect expectedBox;
    ::GetRgnBox(static_cast<HRGN>(expected.GetSafeHandle()), &expectedBox);
    EXPECT_EQ(Text(expectedBox), Box(ellipse));
    EXPECT_EQ(10, BoxRect(ellipse).left);
    EXPECT_EQ(15, BoxRect(ellipse).top);
    CLxRectangleGeometry plain(RectLR(10, 50, 20, 60));
    EXPECT_EQ(Text(CRect(10, 20, 50, 60)), Box(plain));
    // An open polygon encloses nothing: it gets no region and its bounds come back as zeros, not
    // as the box of its points.
    CLxPolygonGeometry open;
    open.isClosed = FALSE;
    open.points.Add(CLxPoint(0, 0));
    open.points.Add(CLxPoint(10, 10));
    open.points.Add(CLxPoint(0, 10));
    EXPECT_EQ(Text(CRect(0, 0, 0, 0)), Box(open));
    EXPECT_EQ(nullptr, open.GetNativeHandle());
    // An arc with zero radii adds no area, so the path yields no region although it has a start
    // and a segment.
    CLxComplexGeometry degenerate(CLxPoint(0, 0));
    degenerate.AddArc(CLxPoint(10, 0), 0, 0, FALSE, FALSE);
    EXPECT_EQ(nullptr, m_manager->CreateGeometry(degenerate));
}

TEST_F(GeometryRegions, SplineHasARegionOnlyWhenClosed)
{
    CLxSplineGeometry spline;
    // A start followed by two groups of three, each two control points and an end. The first curve
    // peaks half-way at 0.375 * (-10) + 0.375 * (-10) = -7.5, which is why the top is expected
    // near -7 and not at the control points' -10.
    const CLxPoint points[] = {{0, 0}, {10, -10}, {20, -10}, {30, 0}, {30, 20}, {10, 30}, {0, 0}};
    for (const CLxPoint& p : points)
        spline.points.Add(p);
    spline.isClosed = FALSE;
    EXPECT_EQ(nullptr, m_manager->CreateGeometry(spline));
    spline.isClosed = TRUE;
    EXPECT_NE(nullptr, m_manager->CreateGeometry(spline));
    const CRect box = BoxRect(spline);
    EXPECT_EQ(0, box.left);
    EXPECT_NEAR(-7, box.top, 1);
    EXPECT_GE(box.right, 29);
}

// A spline is a geometry of its own, not a polygon: it keeps the base's emptiness (no native object) and scaling
// (none), so its points and its region stay as they are.
TEST_F(GeometryRegions, SplineIsNoPolygonAndScalingLeavesItAlone)
{
    CLxSplineGeometry spline;
    EXPECT_TRUE(spline.IsKindOf(RUNTIME_CLASS(CLxGeometry)));
    EXPECT_FALSE(spline.IsKindOf(RUNTIME_CLASS(CLxPolygonGeometry)));
    // Closed by default, which is why the region below is made without setting the flag.
    EXPECT_EQ(1, spline.isClosed);
    const CLxPoint points[] = {{0, 0}, {10, -10}, {20, -10}, {30, 0}};
    for (const CLxPoint& p : points)
        spline.points.Add(p);
    EXPECT_TRUE(spline.IsEmpty());
    ASSERT_NE(nullptr, m_manager->CreateGeometry(spline));
    EXPECT_FALSE(spline.IsEmpty());
    // The handle is kept to show that Scale leaves the very same region in place, not an equal one
    // made again.
    const LPVOID region = spline.GetNativeHandle();
    const std::string box = Box(spline);
    spline.Scale(2, 3, CLxPoint(0, 0));
    EXPECT_EQ(region, spline.GetNativeHandle());
    ASSERT_EQ(4, spline.points.GetSize());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(points[i], spline.points[i]) << i;
    EXPECT_EQ(box, Box(spline));
}

TEST_F(GeometryRegions, CombineModes)
{
    CLxRectangleGeometry a(RectLR(0, 10, 0, 10));
    CLxRectangleGeometry b(RectLR(20, 30, 5, 15));
    CLxComplexGeometry result;
    // The two rectangles do not touch, so their intersection leaves no native object; the result
    // is still listed with the manager.
    m_manager->CombineGeometry(result, a, b, RGN_AND);
    EXPECT_EQ(nullptr, result.GetNativeHandle());
    EXPECT_TRUE(m_manager->IsResourceListed(&result));
    // The same result object takes every later combination, so each call has to replace what the
    // one before left in it.
    m_manager->CombineGeometry(result, a, b, RGN_OR);
    EXPECT_EQ(Text(CRect(0, 0, 30, 15)), Box(result));
    CLxRectangleGeometry c(RectLR(5, 15, 5, 15));
    // Taking the lower right quarter away leaves an L shape, whose box is still that of the whole
    // first rectangle.
    m_manager->CombineGeometry(result, a, c, RGN_DIFF);
    EXPECT_EQ(Text(CRect(0, 0, 10, 10)), Box(result));
    m_manager->CombineGeometry(result, a, c, RGN_AND);
    EXPECT_EQ(Text(CRect(5, 5, 10, 10)), Box(result));
}

TEST_F(GeometryRegions, HitTests)
{
    CLxRectangleGeometry rect(RectLR(10, 50, 10, 30));
    CLxEllipseGeometry ellipse(CLxGraphicsEllipse(CLxPoint(50, 50), 20, 10));
    CLxRoundedRectangleGeometry rounded(CLxGraphicsRoundedRect(RectLR(0, 40, 0, 40), 10, 10));
    CLxPolygonGeometry triangle;
    for (const CLxPoint& p : {CLxPoint(0, 0), CLxPoint(40, 0), CLxPoint(0, 40)})
        triangle.points.Add(p);
    // Counter-clockwise on the screen from the left end: the arc runs through the bottom.
    CLxComplexGeometry halfDisc(CLxPoint(0, 50));
    halfDisc.AddArc(CLxPoint(40, 50), 20, 20, FALSE, FALSE);
    CLxComplexGeometry ring;
    CLxEllipseGeometry inner(CLxGraphicsEllipse(CLxPoint(50, 50), 10, 5));
    // The inner ellipse lies wholly within the outer one, so XOR leaves the band between them:
    // (35, 50) is in it, (50, 50) is in the hole.
    m_manager->CombineGeometry(ring, ellipse, inner, RGN_XOR);
    // Points on the left and top edges belong to a region, points on the right and bottom edges do
    // not: x = 10 hits the rectangle and x = 50 misses it.
    struct Case {
        const char* name;
        CLxGeometry* geometry;
        POINT point;
        bool inside;
    } cases[] = {
        {"rect in", &rect, {10, 10}, true},
        {"rect right edge", &rect, {50, 20}, false},
        {"rect out", &rect, {9, 20}, false},
        {"ellipse centre", &ellipse, {50, 50}, true},
        {"ellipse corner", &ellipse, {32, 42}, false},
        {"ellipse side", &ellipse, {33, 50}, true},
        {"rounded corner", &rounded, {1, 1}, false},
        {"rounded edge", &rounded, {20, 1}, true},
        {"triangle in", &triangle, {5, 5}, true},
        {"triangle out", &triangle, {30, 30}, false},
        {"half disc below", &halfDisc, {20, 65}, true},
        {"half disc above", &halfDisc, {20, 45}, false},
        {"ring band", &ring, {35, 50}, true},
        {"ring hole", &ring, {50, 50}, false},
    };
    for (const auto& c : cases) {
        HRGN region = static_cast<HRGN>(m_manager->CreateGeometry(*c.geometry));
        ASSERT_NE(nullptr, region) << c.name;
        EXPECT_EQ(c.inside, ::PtInRegion(region, c.point.x, c.point.y) != FALSE) << c.name;
    }
}

TEST_F(GeometryRegions, FlattenBezierOnePointPerPixelWithoutRepeats)
{
    CArray<POINT, POINT> points;
    // The control points are evenly spaced on a straight line, so x runs evenly from 0 to 30 and
    // gives 31 whole pixels, both ends included.
    CLxGraphicsManagerGDI::FlattenBezier(CLxPoint(0, 0),
                                         CLxBezierSegment(CLxPoint(10, 0), CLxPoint(20, 0), CLxPoint(30, 0)), points);
    ASSERT_EQ(31, points.GetSize());
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(i, points[i].x);
        EXPECT_EQ(0, points[i].y);
    }
    // The array still holds the 31 points from above. A count of 1 shows that it is emptied first,
    // and that points rounding to the same pixel, here 5.4 to 5, are stored once.
    CLxGraphicsManagerGDI::FlattenBezier(CLxPoint(5, 5),
                                         CLxBezierSegment(CLxPoint(5, 5), CLxPoint(5, 5), CLxPoint(5.4, 5)), points);
    EXPECT_EQ(1, points.GetSize());
}
