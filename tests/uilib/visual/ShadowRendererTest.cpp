// Shadow renderer: the generated spot, its geometry and the drop-shadow pieces it draws.
#include "framework/Pch.h"
#include "RenderSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/ShadowRenderer.h"

#include <gtest/gtest.h>

namespace {

// Right-to-left image mirroring for the lifetime of the object.
struct MirrorImagesScope
{
    // The destructor writes FALSE instead of putting back an earlier value, so these scopes don't
    // nest: an inner one would end mirroring for the outer one too.
    MirrorImagesScope() { CLxToolBarImages::SetMirrorImages(TRUE); }
    ~MirrorImagesScope() { CLxToolBarImages::SetMirrorImages(FALSE); }
};

} // namespace

TEST(ShadowRenderer_CreateShadow, DepthFive_GivesElevenPixelImage_WithOnePixelInterior)
{
    CLxShadowRenderer shadow;
    // The image is depth + 1 + depth pixels on a side, here 5 + 1 + 5 = 11. The one pixel left
    // over in the middle, (5, 5) to (6, 6), is the interior.
    ASSERT_TRUE(shadow.CreateShadow(5, RGB(0, 0, 0), 0, 50));
    const DIRU_RENDERER_PARAMS& p = shadow.GetParams();
    EXPECT_EQ(p.imageRect, CRect(0, 0, 11, 11));
    // Corner and side sizes use CRect as four separate widths, not as a position and extent, so
    // (5, 5, 5, 5) isn't an empty rectangle here.
    EXPECT_EQ(p.cornerSizes, CRect(5, 5, 5, 5));
    EXPECT_EQ(p.sideSizes, CRect(5, 5, 5, 5));
    EXPECT_EQ(p.interiorRect, CRect(5, 5, 6, 6));
    EXPECT_EQ(shadow.GetImages().GetImageSize(), CSize(11, 11));
    EXPECT_EQ(shadow.GetImages().GetCount(), 1);
}

TEST(ShadowRenderer_CreateShadow, SameParameters_BuildImageOnce)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(10, 20, 30), 0, 35));
    // The bitmap handle stands for the build: if the second call with equal arguments had
    // generated the image again, the old bitmap would have been replaced.
    HBITMAP first = shadow.GetImages().GetImageWell();
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(10, 20, 30), 0, 35));
    EXPECT_EQ(shadow.GetImages().GetImageWell(), first);
    // One changed argument is enough to count as a new shadow. The stored opacity is compared
    // rather than the handle, because Windows may give a new bitmap the handle value of a deleted
    // one.
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(10, 20, 30), 0, 40));
    EXPECT_EQ(shadow.GetMaxOpacity(), 40);
}

TEST(ShadowRenderer_CreateShadow, DefaultColour_IsRemembered_AndReused)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(3, (COLORREF)-1, 0, 35));
    // The renderer keeps the -1 itself and not the bar face it resolves to. The next request for
    // the default colour therefore matches the stored one and reuses the image.
    EXPECT_EQ(shadow.GetColor(), (COLORREF)-1);
    HBITMAP first = shadow.GetImages().GetImageWell();
    ASSERT_TRUE(shadow.CreateShadow(3, (COLORREF)-1, 0, 35));
    EXPECT_EQ(shadow.GetImages().GetImageWell(), first);

    // Generated with the bar face: the centre pixel is the bar face scaled by opacity and colour factor.
    int w = 0, h = 0;
    std::vector<DWORD> pixels = ReadBitmapPixels(first, w, h);
    ASSERT_EQ(w, 7);
    // Depth 3 gives a 7 x 7 image, so the spot's centre is column 3 of row 3, at index 3 * 7 + 3 =
    // 24.
    DWORD centre = pixels[3 * w + 3];
    COLORREF face = g_globalUiData.barFaceColor;
    EXPECT_NEAR(static_cast<int>(centre >> 24), 89, 1); // 0.35 x 255
    // Red sits in bits 16 to 23 of the pixel but in the low byte of a COLORREF, hence the shift on
    // one side and GetRValue on the other. A face red of 240 would give 240 x 0.35 x 0.25 = 21.
    EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), static_cast<int>(GetRValue(face) * 0.35 * 0.25 + 0.5), 1);
}

TEST(ShadowRenderer_CreateShadow, ZeroDepthOrZeroMaximum_FailsAndLeavesRendererEmpty)
{
    CLxShadowRenderer shadow;
    EXPECT_FALSE(shadow.CreateShadow(0, RGB(0, 0, 0), 0, 50));
    EXPECT_FALSE(shadow.IsValid());
    EXPECT_FALSE(shadow.CreateShadow(4, RGB(0, 0, 0), 0, 0));
    EXPECT_FALSE(shadow.IsValid());
    RenderSurface surface(30, 30);
    // Drawing with an empty renderer must leave the surface alone. The sampled pixel lies two
    // columns from the right edge, where a valid shadow would have darkened it.
    shadow.Draw(surface.DcPtr(), CRect(0, 0, 30, 30));
    EXPECT_EQ(surface.Color(28, 15), RGB(255, 255, 255));
}

TEST(ShadowRenderer_CreateShadow, SmallDepth_KeepsImageAndBitmapOneSize_CentredOnSpot)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(2, RGB(0, 0, 0), 0, 100));
    int w = 0, h = 0;
    std::vector<DWORD> pixels = ReadBitmapPixels(shadow.GetImages().GetImageWell(), w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 5);
    // The maximum opacity is a percentage, so 100 must reach the full 255 at the centre pixel,
    // index 2 * 5 + 2 = 12.
    BYTE centre = static_cast<BYTE>(pixels[2 * w + 2] >> 24);
    EXPECT_EQ(centre, 255);
    // Symmetric around the centre pixel.
    EXPECT_EQ(pixels[0], pixels[4 * w + 4]);
    EXPECT_EQ(pixels[2 * w + 0], pixels[2 * w + 4]);
}

TEST(ShadowRenderer_Image, IsPremultiplied_AndFadesFromCentre)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(6, RGB(200, 100, 50), 0, 60));
    int w = 0, h = 0;
    std::vector<DWORD> pixels = ReadBitmapPixels(shadow.GetImages().GetImageWell(), w, h);
    ASSERT_EQ(w, 13);
    // Alpha blending with per-pixel alpha expects premultiplied colour, in which no channel
    // exceeds its alpha. A larger channel would overflow or brighten the target when blended.
    for (DWORD p : pixels) {
        BYTE a = static_cast<BYTE>(p >> 24);
        EXPECT_LE((p >> 16) & 0xFF, a);
        EXPECT_LE((p >> 8) & 0xFF, a);
        EXPECT_LE(p & 0xFF, a);
    }
    int row = 6 * w;
    // Walks from the centre column 6 out to the right edge. It stops at 11 because each step also
    // reads the next column, and 12 is the last.
    for (int x = 6; x < w - 1; ++x)
        EXPECT_GE(pixels[row + x] >> 24, pixels[row + x + 1] >> 24) << "column " << x;
    EXPECT_NEAR(static_cast<int>(pixels[row + 6] >> 24), 153, 1); // 0.6 x 255
}

TEST(ShadowRenderer_Draw, DarkensRightAndBottomEdges_WithGradientOutwards)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(8, RGB(0, 0, 0), 0, 60));
    RenderSurface surface(140, 90);
    CRect rect(18, 18, 128, 78); // the element (10, 10, 120, 70) moved by the depth
    EXPECT_TRUE(shadow.Draw(surface.DcPtr(), rect, 0, 255));
    surface.SavePng("shadow_renderer_drop_shadow");

    int y = 45;
    // The right strip is as wide as the depth, columns 120 to 127. Brightness may only rise
    // towards the outside, where the shadow fades into the white surface.
    for (int x = rect.right - 8; x < rect.right - 1; ++x)
        EXPECT_LE(surface.Brightness(x, y), surface.Brightness(x + 1, y)) << "column " << x;
    // The loop above would also pass on a blank surface, so this one demands real darkening. 765
    // is 3 x 255, the brightness of white.
    EXPECT_LT(surface.Brightness(rect.right - 8, y), 765);
    int x = 60;
    for (int yy = rect.bottom - 8; yy < rect.bottom - 1; ++yy)
        EXPECT_LE(surface.Brightness(x, yy), surface.Brightness(x, yy + 1)) << "row " << yy;
    // No shadow on the top or left edges, none outside the rectangle.
    EXPECT_EQ(surface.Color(60, rect.top + 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.Color(rect.left + 1, 45), RGB(255, 255, 255));
    // CRect's right edge is exclusive, so column 128 is the first one outside the shadow.
    EXPECT_EQ(surface.Color(rect.right, 45), RGB(255, 255, 255));
}

TEST(ShadowRenderer_Draw, HighAlpha_FillsInnerCornerSquare_LowAlphaOnlyFrame)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(6, RGB(0, 0, 0), 0, 60));
    CRect rect(0, 0, 60, 40);
    CPoint inCorner(rect.right - 9, rect.bottom - 9); // inside (right - 12, bottom - 12, right - 6, bottom - 6)

    RenderSurface strong(60, 40);
    shadow.Draw(strong.DcPtr(), rect, 0, 255);
    EXPECT_LT(strong.Brightness(inCorner.x, inCorner.y), 765);

    RenderSurface weak(60, 40);
    // Alpha 100 still draws the edge strips but leaves out the inner corner square. The test fixes
    // only the behaviour at 100 and 255, not the value at which it switches.
    shadow.Draw(weak.DcPtr(), rect, 0, 100);
    EXPECT_EQ(weak.Color(inCorner.x, inCorner.y), RGB(255, 255, 255));
    EXPECT_LT(weak.Brightness(rect.right - 3, 20), 765);
}

TEST(ShadowRenderer_Draw, RightToLeftMirroring_DrawsLeftAndBottomEdges)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(6, RGB(0, 0, 0), 0, 60));
    RenderSurface surface(80, 60);
    CRect rect(0, 0, 80, 60);
    {
        // The shadow was created with mirroring off, so only the flag's state during Draw can move
        // the strip. The block ends the scope before the checks, which keeps the flag from leaking
        // into later tests.
        MirrorImagesScope rtl;
        shadow.Draw(surface.DcPtr(), rect, 0, 255);
    }
    surface.SavePng("shadow_renderer_rtl");
    EXPECT_LT(surface.Brightness(2, 30), 765);
    EXPECT_LT(surface.Brightness(40, 57), 765);
    EXPECT_EQ(surface.Color(77, 30), RGB(255, 255, 255));
}

TEST(ShadowRenderer_FullFrame, DrawsShadowOnEverySide)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(6, RGB(0, 0, 0), 0, 60));
    RenderSurface surface(80, 60);
    shadow.DrawFullFrame(surface.DcPtr(), CRect(0, 0, 80, 60));
    // Each sample lies two pixels inside one edge, within its 6 pixel strip: left, top, right,
    // then bottom.
    EXPECT_LT(surface.Brightness(2, 30), 765);
    EXPECT_LT(surface.Brightness(40, 2), 765);
    EXPECT_LT(surface.Brightness(77, 30), 765);
    EXPECT_LT(surface.Brightness(40, 57), 765);
}

TEST(ShadowRenderer_Create, FromParameters_IsRefused_AndChangesNothing)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(0, 0, 0), 0, 50));
    HBITMAP image = shadow.GetImages().GetImageWell();
    DIRU_RENDERER_PARAMS params(L"ANY", CRect(0, 0, 9, 9), CRect(3, 3, 3, 3));
    // A generated shadow can't be replaced by a renderer description. The sizes of 3 differ from
    // the current 4, so a partial overwrite of the parameters would show below.
    EXPECT_FALSE(shadow.Create(params));
    EXPECT_EQ(shadow.GetImages().GetImageWell(), image);
    EXPECT_EQ(shadow.GetParams().cornerSizes, CRect(4, 4, 4, 4));
}

TEST(ShadowRenderer_CopyTo, CopiesShadowFields_RefusesPlainRendererAndItself)
{
    CLxShadowRenderer shadow, copy;
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(1, 2, 3), 5, 50));
    EXPECT_FALSE(shadow.CopyTo(shadow));
    ASSERT_TRUE(shadow.CopyTo(copy));
    EXPECT_EQ(copy.GetDepth(), 4);
    EXPECT_EQ(copy.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetMinOpacity(), 5);
    EXPECT_EQ(copy.GetMaxOpacity(), 50);
    CLxControlRenderer plain;
    // A plain CLxControlRenderer compiles as a target, so the refusal has to come at run time,
    // through the return value.
    EXPECT_FALSE(shadow.CopyTo(plain));
}

// Where layered windows work the draw manager's drop shadow is the shadow renderer's frame, pixel for pixel (the
// per-pixel shadow would darken the strips to three quarters of 75 to 93 percent instead).
TEST(ShadowRenderer_DrawManager, DropShadow_IsTheRenderersFrame)
{
    BOOL layered = g_globalUiData.layeredWindowsSupported;
    BOOL win9x = g_globalUiData.isWin9x;
    // Both globals select the path that draws through the shadow renderer. They are put back right
    // after the call, before any ASSERT could leave the test early.
    g_globalUiData.layeredWindowsSupported = TRUE;
    g_globalUiData.isWin9x = FALSE;
    RenderSurface surface(100, 80);
    CDC& dc = surface.Dc();
    EXPECT_TRUE(CLxDrawManager(dc).DrawShadow(CRect(10, 10, 70, 50), 6, 100, 75, nullptr, nullptr, RGB(0, 0, 0), TRUE));
    g_globalUiData.layeredWindowsSupported = layered;
    g_globalUiData.isWin9x = win9x;
    surface.SavePng("shadow_renderer_draw_manager");
    // The renderer's own frame over the captured area (10, 10) + (66 x 46): the rectangle moved by the depth.
    CLxShadowRenderer renderer;
    // The maximum opacity of 25 is the counterpart of the 75 passed to DrawShadow: 100 - 75 = 25.
    ASSERT_TRUE(renderer.CreateShadow(6, RGB(0, 0, 0), 0, 25, CLxToolBarImages::mirrorImages, 1.0, 0.25));
    RenderSurface expected(100, 80);
    renderer.DrawFrame(expected.DcPtr(), CRect(16, 16, 76, 56), 0, 255);
    int shaded = 0;
    for (int y = 10; y < 56; ++y)
        for (int x = 10; x < 76; ++x) {
            // ASSERT ends the test at the first differing pixel instead of reporting up to 66 x 46
            // of them.
            ASSERT_EQ(expected.Color(x, y), surface.Color(x, y)) << x << "," << y;
            if (surface.Color(x, y) != RGB(255, 255, 255))
                ++shaded;
        }
    // Two blank surfaces would compare equal as well, so a minimum number of shaded pixels is
    // required: more than one strip of 6 x 40 = 240.
    EXPECT_GT(shaded, 6 * 40);
    EXPECT_LT(surface.Brightness(71, 30), 765);
    EXPECT_LT(surface.Brightness(40, 51), 765);
    EXPECT_EQ(surface.Color(40, 30), RGB(255, 255, 255));
    EXPECT_LE(surface.Brightness(71, 30), surface.Brightness(74, 30));
}

TEST(ShadowRenderer_Draw, OnTransparentSurface_LeavesPremultipliedAlphaShadow)
{
    CLxShadowRenderer shadow;
    ASSERT_TRUE(shadow.CreateShadow(8, RGB(0, 0, 0), 0, 60));
    RenderSurface surface(80, 60, RGB(0, 0, 0));
    // Alpha 0 makes the surface fully transparent, so whatever alpha is found later was written by
    // the shadow.
    surface.Fill(RGB(0, 0, 0), 0);
    shadow.Draw(surface.DcPtr(), CRect(8, 8, 80, 60), 0, 255);
    surface.SavePng("shadow_renderer_alpha", true);
    // Alpha falls off outwards along the right edge; colour never exceeds alpha.
    for (int x = 72; x < 79; ++x) {
        EXPECT_GE(surface.Alpha(x, 30), surface.Alpha(x + 1, 30)) << "column " << x;
        EXPECT_LE(GetRValue(surface.Color(x, 30)), surface.Alpha(x, 30));
    }
    // The peak is 0.6 x 255 = 153, so the innermost column of the strip has to stay well above a
    // faint trace.
    EXPECT_GT(surface.Alpha(72, 30), 100);
    EXPECT_EQ(surface.Alpha(30, 20), 0);
}
