// CPoint, CSize and CRect: geometry operations over the Win32 records.
#include "framework/Pch.h"
#include <gtest/gtest.h>

// Each step works on the rectangle left by the one before, so the expected values build on one
// another.
TEST(Rect, MeasuresMovesAndResizes)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // The right and bottom edges are exclusive: x = 110 is already outside, while the corner (10,
    // 20) is inside.
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));
    r.InflateRect(1, 2);
    EXPECT_EQ(CRect(9, 18, 111, 72), r);
    // Four arguments move each side inwards by its own amount: 9+1, 18+2, 111-3 and 72-4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(10, 20, 108, 68), r);
    r.OffsetRect(CPoint(-10, -20));
    EXPECT_EQ(CPoint(0, 0), r.TopLeft());
    r.MoveToXY(5, 6);
    EXPECT_EQ(CRect(5, 6, 103, 54), r);
    // BottomRight refers into the rectangle itself, so the assignment changes r; the size becomes
    // 7-5 by 8-6.
    r.BottomRight() = CPoint(7, 8);
    EXPECT_EQ(CSize(2, 2), r.Size());
}

TEST(Rect, CombinesAndNormalizes)
{
    CRect a(0, 0, 10, 10);
    CRect b(5, 5, 15, 15);
    EXPECT_EQ(CRect(5, 5, 10, 10), a & b);
    EXPECT_EQ(CRect(0, 0, 15, 15), a | b);
    CRect c = a;
    // A disjoint intersection sets all four sides to zero, so the result is null as well as empty.
    c &= CRect(20, 20, 30, 30);
    EXPECT_TRUE(c.IsRectEmpty());
    EXPECT_TRUE(c.IsRectNull());
    CRect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(a, flipped);
    CRect diff;
    // The subtracted part covers the full height, so a rectangle remains: x from 0 to 5.
    EXPECT_TRUE(diff.SubtractRect(CRect(0, 0, 10, 10), CRect(5, 0, 10, 10)));
    EXPECT_EQ(CRect(0, 0, 5, 10), diff);
    EXPECT_EQ(CRect(1, 1, 11, 11), a + CPoint(1, 1));
    LPCRECT raw = a;
    EXPECT_EQ(10, raw->right);
}

TEST(Point, AddsSizesAndSubtractsPoints)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(CPoint(4, 5), p);
    EXPECT_EQ(CSize(3, 3), p - CPoint(1, 2));
    EXPECT_EQ(CPoint(-4, -5), -p);
    // Both halves are signed 16-bit values; without sign extension -3 would come out as 65533.
    CPoint fromLParam(MAKELPARAM(-3, 7));
    EXPECT_EQ(CPoint(-3, 7), fromLParam);
}
