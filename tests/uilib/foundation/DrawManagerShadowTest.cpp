// Drop shadows: the per-pixel shadow, saved strips and the shadow spot image.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManagerShadow.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

TEST(DrawShadow, NothingToDoForZeroDepth)
{
    TestSurface surface(20, 20, RGB(255, 255, 255));
    // A depth of 0 counts as success and paints nothing. The next call does the same for a
    // rectangle of zero width, even though its depth is 4.
    EXPECT_TRUE(CLxDrawManager(surface.Dc()).DrawShadow(CRect(2, 2, 10, 10), 0));
    EXPECT_TRUE(CLxDrawManager(surface.Dc()).DrawShadow(CRect(2, 2, 2, 10), 4));
    // This pixel lies just past the lower right corner, where a shadow of the first rectangle
    // would fall.
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(11, 11));
}

TEST(DrawShadow, DarkensBesideAndBelowAndMixesWithTheBase)
{
    TestSurface surface(60, 60, RGB(200, 200, 200));
    CRect rect(10, 10, 40, 40);
    // Traced for one channel: 200 at 75 percent is 150, and three parts of that with one part
    // black give 112. At 93 percent it is 186, which gives 139.
    ASSERT_TRUE(CLxDrawManager(surface.Dc()).DrawShadow(rect, 4, 100, 75, nullptr, nullptr, RGB(0, 0, 0)));
    // Next to the rectangle: 75 percent, then mixed 3:1 with black.
    EXPECT_EQ(RGB(112, 112, 112), surface.Color(40, 25));
    // The bottom strip's positions start one row up, on the rectangle's last row.
    EXPECT_EQ(RGB(112, 112, 112), surface.Color(25, 39));
    EXPECT_EQ(RGB(121, 121, 121), surface.Color(25, 40));
    // The outermost column: 93 percent.
    EXPECT_EQ(RGB(139, 139, 139), surface.Color(43, 25));
    // Depth 4 covers columns 40 to 43, so column 44 is the first one untouched. The two checks
    // after it cover the inside and the side without a shadow.
    EXPECT_EQ(RGB(200, 200, 200), surface.Color(44, 25));
    EXPECT_EQ(RGB(200, 200, 200), surface.Color(25, 25));
    EXPECT_EQ(RGB(200, 200, 200), surface.Color(5, 25));
    surface.SavePng("drop_shadow_right");
}

TEST(DrawShadow, LeftShadowAndSavedStrips)
{
    TestSurface surface(60, 60, RGB(200, 200, 200));
    CRect rect(20, 10, 40, 40);
    CBitmap bottom, side;
    // The last argument, FALSE, moves the shadow to the left side. Both bitmaps are still empty
    // here, and the call fills them with the strips it computes.
    ASSERT_TRUE(CLxDrawManager(surface.Dc()).DrawShadow(rect, 4, 100, 75, &bottom, &side, RGB(0, 0, 0), FALSE));
    EXPECT_NE(RGB(200, 200, 200), surface.Color(18, 25));
    EXPECT_EQ(RGB(200, 200, 200), surface.Color(41, 25));
    ASSERT_NE(nullptr, side.GetSafeHandle());
    ASSERT_NE(nullptr, bottom.GetSafeHandle());
    BITMAP info = {};
    side.GetBitmap(&info);
    // The strip is one wider than the depth, 4 + 1, and as high as the rectangle plus the depth,
    // 30 + 4.
    EXPECT_EQ(5, info.bmWidth);
    EXPECT_EQ(34, info.bmHeight);
    surface.SavePng("drop_shadow_left");

    TestSurface restored(60, 60, RGB(200, 200, 200));
    // The second call gets the filled bitmaps and must paint the same pixels from them on a fresh
    // surface.
    ASSERT_TRUE(CLxDrawManager(restored.Dc()).DrawShadow(rect, 4, 100, 75, &bottom, &side, RGB(0, 0, 0), FALSE));
    EXPECT_EQ(surface.Color(18, 25), restored.Color(18, 25));
    EXPECT_EQ(surface.Color(30, 41), restored.Color(30, 41));
}

TEST(DrawShadow, ShadowSpotIsARoundPremultipliedPicture)
{
    EXPECT_EQ(nullptr, CreateShadowBitmap(0, (COLORREF)-1, 0, 50, 1.0, 0.25));
    for (int depth : {1, 2}) {
        HBITMAP spot = CreateShadowBitmap(depth, (COLORREF)-1, 0, 50, 1.0, 0.25);
        ASSERT_NE(nullptr, spot);
        BITMAP info = {};
        ::GetObjectW(spot, sizeof(info), &info);
        // Depths 1 and 2 both give a picture 7 pixels wide, so small depths share a minimum size.
        EXPECT_EQ(7, info.bmWidth) << depth;
        ::DeleteObject(spot);
    }
    HBITMAP spot = CreateShadowBitmap(5, RGB(200, 200, 200), 0, 100, 1.0, 0.25);
    DIBSECTION dib = {};
    ::GetObjectW(spot, sizeof(dib), &dib);
    const BYTE* bits = static_cast<const BYTE*>(dib.dsBm.bmBits);
    // At depth 5 the picture is 2 x 5 + 1 = 11 pixels wide, so the centre is pixel (5, 5) at byte
    // 240. Being the middle row, it is the same row for either row order.
    const BYTE* centre = bits + (5 * 11 + 5) * 4;
    EXPECT_EQ(255, centre[3]);
    // A quarter of the 200 passed in, at full alpha.
    EXPECT_EQ(50, centre[0]);
    // The corner lies outside the round spot and is fully transparent.
    EXPECT_EQ(0, bits[3]);
    // In a premultiplied pixel no colour channel may exceed the alpha.
    EXPECT_LE(centre[0], centre[3]);
    ::DeleteObject(spot);
}
