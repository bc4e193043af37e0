// Bitmap cache: states rendered per size, looked up by size, drawn in three pieces with fixed caps.
#include "framework/Pch.h"
#include "RenderSurface.h"
#include "uilib/visual/BitmapCache.h"
#include "uilib/visual/ControlRenderer.h"

#include <gtest/gtest.h>

namespace {

// Two stacked 9 x 9 states, each piece in its own colour (corners and sides 3 wide).
class CacheFixture : public ::testing::Test {
protected:
    // ASSERT_TRUE in SetUp stops the test body from running when it fails, so the tests below can
    // rely on a renderer that was created.
    void SetUp() override
    {
        strip = MakePieceStrip(2, true);
        ASSERT_TRUE(
            renderer.Create(LxRendererParams::FromBitmap(strip, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3))));
    }
    // Tears down in reverse order of SetUp: the renderer is cleaned up before the strip it was
    // created from is deleted.
    void TearDown() override
    {
        renderer.CleanUp();
        ::DeleteObject(strip);
    }

    HBITMAP strip = nullptr;
    CLxControlRenderer renderer;
};

} // namespace

TEST_F(CacheFixture, BitmapCache_SecondCacheOfASizeIsRefusedAndFound)
{
    CLxBitmapCache cache;
    // Only the height is given. The width comes from the renderer's 9 x 9 image, so the item is
    // found under 9 x 66.
    EXPECT_EQ(cache.CacheY(66, renderer), 0);
    // A size that is already cached gives -1 instead of a second index. The later 20 x 10 item
    // therefore gets index 1, not 2.
    EXPECT_EQ(cache.CacheY(66, renderer), -1);
    EXPECT_EQ(cache.FindIndex(CSize(9, 66)), 0);
    EXPECT_EQ(cache.FindIndex(CSize(9, 65)), -1);
    EXPECT_EQ(cache.Cache(CSize(20, 10), renderer), 1);
    EXPECT_EQ(cache.Get(-1), nullptr);
    // GetCount() is one past the last index, so this probes the upper bound as -1 probes the lower
    // one.
    EXPECT_EQ(cache.Get(cache.GetCount()), nullptr);
    ASSERT_NE(cache.Get(0), nullptr);
    EXPECT_EQ(cache.Get(0)->GetImages().GetCount(), 2); // one image per state
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST_F(CacheFixture, BitmapCache_DrawYKeepsCapsAndStretchesTheMiddle)
{
    CLxBitmapCache cache;
    const int index = cache.Cache(CSize(9, 9), renderer);
    ASSERT_EQ(index, 0);
    struct Case {
        int state;
    } cases[] = {{0}, {1}};
    for (const Case& c : cases) {
        RenderSurface surface(40, 9, RGB(1, 1, 1));
        cache.Get(index)->DrawY(surface.DcPtr(), CRect(0, 0, 40, 9), 3, 3, c.state);
        // With caps of 3 on a 40 wide target, columns 0 to 2 are the left cap, 37 to 39 the right
        // cap and the rest is stretched middle. Row 1 lies in the image's top 3 rows, row 4 in its
        // centre.
        EXPECT_EQ(surface.Color(1, 4), PieceColor(L, c.state)) << c.state;
        EXPECT_EQ(surface.Color(38, 4), PieceColor(R, c.state)) << c.state;
        EXPECT_EQ(surface.Color(20, 4), PieceColor(C, c.state)) << c.state;
        EXPECT_EQ(surface.Color(20, 1), PieceColor(T, c.state)) << c.state;
    }
}

TEST_F(CacheFixture, BitmapCache_CapsAsWideAsTheImageDrawOnlyTheCaps)
{
    CLxBitmapCache cache;
    cache.Cache(CSize(9, 9), renderer);
    RenderSurface surface(40, 9, RGB(1, 1, 1));
    // Caps of 4 and 5 use up all 9 image columns, so no column is left to stretch and the target
    // between the caps keeps its ground colour.
    cache.Get(0)->DrawY(surface.DcPtr(), CRect(0, 0, 40, 9), 4, 5, 0);
    EXPECT_EQ(surface.Color(20, 4), RGB(1, 1, 1));
    EXPECT_EQ(surface.Color(1, 4), PieceColor(L, 0));
    EXPECT_EQ(surface.Color(39, 4), PieceColor(R, 0));
}

TEST_F(CacheFixture, BitmapCache_MirroredRendererTakesTheLeftCapFromTheRightEnd)
{
    ASSERT_TRUE(renderer.Mirror());
    CLxBitmapCache cache;
    cache.Cache(CSize(9, 9), renderer);
    ASSERT_TRUE(cache.Get(0)->IsMirrored());
    EXPECT_TRUE(renderer.IsMirrored()); // mirrored back after rendering
    RenderSurface surface(40, 9, RGB(1, 1, 1));
    cache.Get(0)->DrawY(surface.DcPtr(), CRect(0, 0, 40, 9), 3, 3, 0);
    // The cached image swaps its ends here, unlike the renderer's own Draw, which keeps the
    // picture's original sides when mirrored.
    EXPECT_EQ(surface.Color(1, 4), PieceColor(R, 0));
    EXPECT_EQ(surface.Color(38, 4), PieceColor(L, 0));
}

TEST(BitmapCache, RendererWithoutImageGivesAnEmptyItem)
{
    CLxControlRenderer empty;
    CLxBitmapCache cache;
    // An item is added even though there is nothing to render, so a valid index does not promise
    // any images, and DrawY has to cope with a state that has none.
    ASSERT_EQ(cache.Cache(CSize(10, 10), empty), 0);
    EXPECT_EQ(cache.Get(0)->GetImages().GetCount(), 0);
    RenderSurface surface(10, 10, RGB(1, 1, 1));
    cache.Get(0)->DrawY(surface.DcPtr(), CRect(0, 0, 10, 10), 2, 2, 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 10, 10), RGB(1, 1, 1)), 0);
}
