// Operations and conversions of the graphics value types.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "tests/uilib/graphics/GraphicsTestSupport.h"
#include "uilib/graphics/GraphicsTypes.h"

#include <cstddef>
#include <gtest/gtest.h>

// Checks the value types by plain arithmetic, with no window or drawing surface involved. Most
// tests walk a table: each row holds an input and the expected result, and the loop applies one
// operation and compares. Rectangles in the tables are mostly built with RectLR, which takes both
// x sides first, while the CLxGraphicsRect constructor takes left, top, right, bottom. Some colour
// expectations are computed with CLxDrawManager, so they tie the two implementations together
// instead of fixing numbers. The tests share no state and can run in any order.
TEST(GraphicsRect, StoresXExtentBeforeYExtent)
{
    // The layout is fixed at compile time and differs from the constructor's order: the arguments
    // 1, 2, 3, 4 land in left, top, right, bottom, but right is stored directly after left. Code
    // that reads the four doubles as an array depends on this.
    static_assert(offsetof(CLxGraphicsRect, left) == 0, "left first");
    static_assert(offsetof(CLxGraphicsRect, right) == sizeof(double), "then right");
    static_assert(offsetof(CLxGraphicsRect, top) == 2 * sizeof(double), "then top");
    static_assert(offsetof(CLxGraphicsRect, bottom) == 3 * sizeof(double), "then bottom");
    const CLxGraphicsRect rect(1, 2, 3, 4);
    EXPECT_EQ(1, rect.left);
    EXPECT_EQ(2, rect.top);
    EXPECT_EQ(3, rect.right);
    EXPECT_EQ(4, rect.bottom);
    const CLxGraphicsRect fromRect(CRect(5, 6, 7, 8));
    EXPECT_TRUE(fromRect == CLxGraphicsRect(5, 6, 7, 8));
}

TEST(GraphicsRect, ToCRect_TruncatesEachSideTowardZero)
{
    // Truncation and flooring differ below zero: -1.7 becomes -1, not -2. A thin rectangle can
    // collapse, as 0.49 to 0.51 gives 0 on both sides. CRect lists left, top, right, bottom, so
    // the two middle values change places against RectLR.
    struct Case {
        CLxGraphicsRect rect;
        CRect expected;
    } cases[] = {
        {RectLR(10.9, 20.9, 5.5, 7.99), CRect(10, 5, 20, 7)},
        {RectLR(-1.7, 3.2, -0.5, -2.9), CRect(-1, 0, 3, -2)},
        {RectLR(4, 8, 2, 6), CRect(4, 2, 8, 6)},
        {RectLR(0.49, 0.51, 99.999, -99.999), CRect(0, 99, 0, -99)},
        {RectLR(20.5, 10.5, 0, 0), CRect(20, 0, 10, 0)}, // reversed stays reversed
    };
    for (const auto& c : cases) {
        const CRect got = c.rect.ToCRect();
        EXPECT_TRUE(got == c.expected) << c.rect.left << "," << c.rect.right << "," << c.rect.top << ","
                                       << c.rect.bottom << " gave " << got.left << "," << got.top << "," << got.right
                                       << "," << got.bottom;
    }
}

TEST(GraphicsRect, IsNotNormalised_WidthSignedAndEmptyOnlyWhenAnExtentIsZero)
{
    // Width is right minus left with its sign kept, so 30 to 10 gives -20. Such a rectangle is not
    // empty here, unlike with CRect::IsRectEmpty, which also counts negative sizes as empty. The
    // centre is the mean of the sides and does not depend on their order.
    struct Case {
        CLxGraphicsRect rect;
        double width, height;
        bool empty;
        double cx, cy;
    } cases[] = {
        {RectLR(10, 30, 5, 25), 20, 20, false, 20, 15},   {RectLR(30, 10, 25, 5), -20, -20, false, 20, 15},
        {RectLR(10, 10, -100, 100), 0, 200, true, 10, 0}, {RectLR(0, 5, 7, 7), 5, 0, true, 2.5, 7},
        {RectLR(-4, 4, 3, -3), 8, -6, false, 0, 0},       {CLxGraphicsRect(), 0, 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.right << "," << c.rect.top << ","
                                        << c.rect.bottom);
        EXPECT_EQ(c.width, c.rect.Width());
        EXPECT_EQ(c.height, c.rect.Height());
        EXPECT_EQ(c.empty, c.rect.IsEmpty());
        EXPECT_TRUE(c.rect.CenterPoint() == CLxPoint(c.cx, c.cy));
    }
}

TEST(GraphicsRect, Scale_AboutAPoint)
{
    // Each side moves to p + (side - p) * factor. About x = 15 with factor 0.5, the sides 10 and
    // 20 become 12.5 and 17.5. A side lying on the point stays put, and a reversed rectangle stays
    // reversed.
    struct Case {
        CLxGraphicsRect rect;
        double sx, sy;
        CLxPoint p;
        CLxGraphicsRect expected;
    } cases[] = {
        {RectLR(10, 20, 10, 30), 2, 3, CLxPoint(0, 0), RectLR(20, 40, 30, 90)},
        {RectLR(10, 20, 10, 30), 2, 0.5, CLxPoint(10, 10), RectLR(10, 30, 10, 20)},
        {RectLR(10, 20, 10, 30), 0.5, 0.5, CLxPoint(15, 20), RectLR(12.5, 17.5, 15, 25)},
        {RectLR(20, 10, 0, 4), 2, 1, CLxPoint(0, 0), RectLR(40, 20, 0, 4)},
        {RectLR(1, 2, 3, 4), 1, 1, CLxPoint(7, -9), RectLR(1, 2, 3, 4)},
    };
    for (const auto& c : cases) {
        // Scale changes the rectangle in place, so the test works on a copy and the table row
        // stays const.
        CLxGraphicsRect rect = c.rect;
        rect.Scale(c.sx, c.sy, c.p);
        EXPECT_TRUE(rect == c.expected) << "scaled by " << c.sx << "," << c.sy << " gave " << rect.left << ","
                                        << rect.right << "," << rect.top << "," << rect.bottom;
    }
}

TEST(GraphicsColor, FromColorRef_SplitsTheBytesAndKeepsTheAlpha)
{
    // A channel is its byte divided by 255: 51, 102 and 204 give 0.2, 0.4 and 0.8.
    struct Case {
        COLORREF color;
        double alpha;
        CLxGraphicsColor expected;
    } cases[] = {
        {RGB(255, 0, 0), 1.0, CLxGraphicsColor(1, 0, 0, 1)},
        {RGB(0, 255, 0), 0.5, CLxGraphicsColor(0, 1, 0, 0.5)},
        {RGB(0, 0, 255), 0.0, CLxGraphicsColor(0, 0, 1, 0)},
        {RGB(51, 102, 204), 1.0, CLxGraphicsColor(0.2, 0.4, 0.8, 1)},
        {RGB(0, 0, 0), 0.0, CLxGraphicsColor()},
        {0xFF000000 | RGB(255, 255, 255), 1.0, CLxGraphicsColor(1, 1, 1, 1)}, // the high byte is ignored
    };
    for (const auto& c : cases) {
        CLxGraphicsColor color;
        color.FromColorRef(c.color, c.alpha);
        // The channels come from a division and are compared with a tolerance for rounding; the
        // alpha is passed through unchanged and must match exactly.
        EXPECT_DOUBLE_EQ(c.expected.r, color.r) << std::hex << c.color;
        EXPECT_DOUBLE_EQ(c.expected.g, color.g) << std::hex << c.color;
        EXPECT_DOUBLE_EQ(c.expected.b, color.b) << std::hex << c.color;
        EXPECT_EQ(c.expected.a, color.a) << std::hex << c.color;
        EXPECT_EQ(c.expected.IsEmpty(), color.IsEmpty()) << std::hex << c.color;
    }
}

TEST(GraphicsColor, ToColorRef_RoundsHalvesUpAndClamps)
{
    // The channel is scaled by 255 and rounded: 0.5 gives 127.5 and so 128, while 126.49 gives
    // 126. Values outside 0 to 1 end at 0 or 255. The alpha has no influence, as white with alpha
    // 0 still gives white.
    struct Case {
        CLxGraphicsColor color;
        COLORREF expected;
    } cases[] = {
        {CLxGraphicsColor(0.5, 1.2, -0.1, 1), RGB(128, 255, 0)},
        {CLxGraphicsColor(127.5 / 255, 126.49 / 255, 0.4 / 255, 0.3), RGB(128, 126, 0)},
        {CLxGraphicsColor(1, 1, 1, 0), RGB(255, 255, 255)},
        {CLxGraphicsColor(), RGB(0, 0, 0)},
        {CLxGraphicsColor(100.0, -100.0, 0.999, 1), RGB(255, 0, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.color.ToColorRef()) << c.color.r << "," << c.color.g << "," << c.color.b;
}

TEST(GraphicsColor, ColorRefRoundTripIsExactForEveryByte)
{
    // Each of the three channels runs through all 256 byte values, in a different order, so
    // exchanged channels show up too. For v = 100 the colour is RGB(100, 155, 188), since 700 &
    // 0xFF is 188.
    for (int v = 0; v < 256; v++) {
        const COLORREF color = RGB(v, 255 - v, (v * 7) & 0xFF);
        ASSERT_EQ(color, CLxGraphicsColor(color, 0.25).ToColorRef()) << v;
    }
}

TEST(GraphicsColor, LighterDarkerAndLightness_FollowTheDrawManagerAndKeepAlpha)
{
    const COLORREF base = RGB(40, 90, 160);
    // The op selects the call: 0 lightens, 1 darkens, 2 sets the lightness. A negative amount must
    // act as the opposite call with the positive amount, so lightening by -0.2 equals darkening by
    // 0.2.
    struct Case {
        int op;
        double value;
        COLORREF expected;
    } cases[] = {
        {0, 0.1, CLxDrawManager::ColorMakeLighter(base, 0.1, FALSE)},
        {0, 0.5, CLxDrawManager::ColorMakeLighter(base, 0.5, FALSE)},
        {0, -0.2, CLxDrawManager::ColorMakeDarker(base, 0.2, FALSE)},
        {1, 0.1, CLxDrawManager::ColorMakeDarker(base, 0.1, FALSE)},
        {1, -0.3, CLxDrawManager::ColorMakeLighter(base, 0.3, FALSE)},
        {2, 0.97, CLxDrawManager::SetColorLightness(base, 0.97)},
    };
    for (const auto& c : cases) {
        CLxGraphicsColor color(base, 0.4);
        if (c.op == 0)
            color.MakeLighter(c.value);
        else if (c.op == 1)
            color.MakeDarker(c.value);
        else
            color.SetLightness(c.value);
        EXPECT_NE(base, c.expected) << c.op << " " << c.value; // each case changes the colour
        EXPECT_EQ(c.expected, color.ToColorRef()) << c.op << " " << c.value;
        EXPECT_EQ(0.4, color.a) << c.op << " " << c.value;
    }
    // Multiplying the lightness of black would leave it black. The expected grey of 50 per channel
    // requires that black is lifted as well.
    CLxGraphicsColor black(RGB(0, 0, 0));
    black.MakeLighter(0.1);
    EXPECT_EQ(RGB(50, 50, 50), black.ToColorRef());
}

TEST(GraphicsColor, EmptyColourStaysEmpty)
{
    // The calls run one after another on the same object, so a single one that turned the empty
    // colour into a real one would show at the end.
    CLxGraphicsColor color;
    ASSERT_TRUE(color.IsEmpty());
    color.MakeLighter(0.5);
    color.MakeDarker(0.5);
    color.MakeLighter(-0.5);
    color.SetLightness(0.5);
    EXPECT_TRUE(color.IsEmpty());
    // Black with any alpha is a colour, not the empty one.
    EXPECT_FALSE(CLxGraphicsColor(0, 0, 0, 0.01).IsEmpty());
    // An alpha of 0.01 is enough to make black a colour, and it then lightens to the same grey of
    // 50 as the black in the test before.
    CLxGraphicsColor transparentBlack(0, 0, 0, 0.01);
    transparentBlack.MakeLighter(0.1);
    EXPECT_EQ(RGB(50, 50, 50), transparentBlack.ToColorRef());
}

TEST(GraphicsEllipse, FromRectAndBoundingRect)
{
    // The radii are half the signed width and height. A rectangle from 100 to 0 therefore gives a
    // radius of -50, and one without width gives a radius of 0.
    struct Case {
        CLxGraphicsRect rect;
        CLxPoint center;
        double rx, ry;
    } cases[] = {
        {RectLR(0, 100, 0, 50), CLxPoint(50, 25), 50, 25},
        {RectLR(10.5, 11.5, -3, 3), CLxPoint(11, 0), 0.5, 3},
        {RectLR(20, 20, 5, 9), CLxPoint(20, 7), 0, 2},
        {RectLR(100, 0, 50, 0), CLxPoint(50, 25), -50, -25}, // signed like the rectangle
    };
    for (const auto& c : cases) {
        const CLxGraphicsEllipse ellipse(c.rect);
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.right << "," << c.rect.top << ","
                                        << c.rect.bottom);
        EXPECT_TRUE(ellipse.center == c.center);
        EXPECT_EQ(c.rx, ellipse.radiusX);
        EXPECT_EQ(c.ry, ellipse.radiusY);
        // The left side is the centre minus the radius, so a negative radius restores the reversed
        // rectangle: 50 - (-50) = 100.
        EXPECT_TRUE(ellipse.GetBoundingRect() == c.rect);
    }
    const CLxGraphicsEllipse ellipse(CLxPoint(10, 20), 3, 4);
    EXPECT_TRUE(ellipse.GetBoundingRect() == RectLR(7, 13, 16, 24));
}

TEST(GraphicsEllipse, ScaleMovesTheCentreAndScalesTheRadii)
{
    // The centre moves as a point does: x is 0 + 10 * 2 = 20 and y is 10 + (20 - 10) * 0.5 = 15.
    // Its z stays 5 although the fixed point has z = 100, because the ellipse is scaled in x and y
    // only.
    CLxGraphicsEllipse ellipse(CLxPoint(10, 20, 5), 4, 6);
    ellipse.Scale(2, 0.5, CLxPoint(0, 10, 100));
    EXPECT_TRUE(ellipse.center == CLxPoint(20, 15, 5));
    EXPECT_EQ(8, ellipse.radiusX);
    EXPECT_EQ(3, ellipse.radiusY);
}

TEST(GraphicsPointsArray, ScalePerAxisAboutAPoint)
{
    CLxPointsArray points;
    EXPECT_TRUE(points.boundsRect.IsEmpty());
    points.Add(CLxPoint(0, 0));
    points.Add(CLxPoint(10, 20, 3));
    points.Add(CLxPoint(-4, 6, -1));
    // Here the fixed point comes first and z has a factor of its own. The second point gives 2 + 8
    // * 2 = 18, 4 + 16 * 0.5 = 12 and 1 + 2 * 3 = 7.
    points.Scale(CLxPoint(2, 4, 1), 2, 0.5, 3);
    EXPECT_TRUE(points[0] == CLxPoint(-2, 2, -2));
    EXPECT_TRUE(points[1] == CLxPoint(18, 12, 7));
    EXPECT_TRUE(points[2] == CLxPoint(-10, 5, -5));
    EXPECT_TRUE(CLxPoint(3, 4) == CLxPoint(3, 4, 0));
}

TEST(GraphicsShapes, EmptySizesAndRoundedRects)
{
    // One zero side is enough to make a size empty, while a negative side is not.
    struct SizeCase {
        CLxGraphicsSize size;
        bool empty;
    } sizes[] = {
        {CLxGraphicsSize(0, 5), true},  {CLxGraphicsSize(5, 0), true},   {CLxGraphicsSize(), true},
        {CLxGraphicsSize(1, 1), false}, {CLxGraphicsSize(-1, 2), false},
    };
    for (const auto& c : sizes)
        EXPECT_EQ(c.empty, c.size.IsEmpty()) << c.size.cx << "x" << c.size.cy;
    // A rounded rectangle is empty when its rectangle is, and also when either radius is 0, even
    // if the rectangle itself has an area.
    struct RoundCase {
        CLxGraphicsRoundedRect rect;
        bool empty;
    } rounds[] = {
        {CLxGraphicsRoundedRect(RectLR(0, 10, 0, 10), 2, 2), false},
        {CLxGraphicsRoundedRect(RectLR(0, 10, 0, 10), 0, 2), true},
        {CLxGraphicsRoundedRect(RectLR(0, 10, 0, 10), 2, 0), true},
        {CLxGraphicsRoundedRect(RectLR(5, 5, 0, 10), 2, 2), true},
    };
    for (const auto& c : rounds)
        EXPECT_EQ(c.empty, c.rect.IsEmpty()) << c.rect.radiusX << "," << c.rect.radiusY;
}
