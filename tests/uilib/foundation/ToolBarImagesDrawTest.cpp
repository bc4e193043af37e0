// Image strips: drawing in states (pixels checked in memory DCs; PNGs written for judging by eye).
#include "framework/Pch.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/ToolBarImages.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The strips' key colour. Tests hand it to a strip and then expect those pixels to leave kBack on
// the surface.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBack = RGB(255, 255, 255);

// ASSERT_TRUE returns from this helper alone, so after a failed load the calling test still runs
// on with an empty strip.
void LoadStrip24(CLxToolBarImages& images)
{
    // Mapping is off so that the strip keeps its own colours; the tests compare pixels with fixed
    // RGB values.
    images.SetMapTo3DColors(FALSE);
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
}

// No key colour is set here, since the 32-bit strip carries its transparency in its alpha channel.
// The image size is set before the load.
void LoadStrip32(CLxToolBarImages& images)
{
    images.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP32"));
}

// Equal channels count as grey, so pure black and pure white pass as well.
bool IsGrey(COLORREF c)
{
    return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}

} // namespace

// Draws all three images between one PrepareDrawImage and one EndDrawImage, then reads the corner
// and the middle of the images.
TEST(ToolBarImagesDraw, TransparentColourKeepsTheBackground)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    TestSurface surface(60, 20, kBack);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    // The step of 18 leaves a 2-pixel gap between 16-wide images, which puts their left edges at
    // 2, 20 and 38.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(images.Draw(&surface.Dc(), 2 + i * 18, 2, i));
    // Must be read before EndDrawImage, which empties the rectangle. For the last image, 38 + 16 =
    // 54 and 2 + 15 = 17, with right and bottom exclusive.
    EXPECT_EQ(CRect(38, 2, 54, 17), images.GetLastDrawRect());
    images.EndDrawImage(state);
    EXPECT_TRUE(images.GetLastDrawRect().IsRectEmpty());
    // The first image's own top-left pixel: it has the key colour, so the white surface shows
    // through.
    EXPECT_EQ(kBack, surface.Color(2, 2));
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(2 + 8, 8));
    EXPECT_EQ(RGB(0, 160, 0), surface.Color(20 + 8, 8));
    EXPECT_EQ(RGB(0, 0, 255), surface.Color(38 + 8, 8));
    surface.SavePng("toolbar_images_normal");
}

// A strip with no key colour, drawn at its own size, needs no intermediate buffer. The second half
// sets a key colour and asks for another size, and then a buffer exists until EndDrawImage.
TEST(ToolBarImagesDraw, NoBufferWithoutTransparencyAtImageSize)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_FALSE(images.HasDrawBuffer());
    images.EndDrawImage(state);
    images.SetTransparentColor(kMagenta);
    // 32 x 30 is twice the 16 x 15 image, so this preparation stretches as well as handling the
    // key colour.
    ASSERT_TRUE(images.PrepareDrawImage(state, CSize(32, 30)));
    EXPECT_TRUE(images.HasDrawBuffer());
    EXPECT_TRUE(images.IsStretching());
    images.EndDrawImage(state);
    EXPECT_FALSE(images.HasDrawBuffer());
    // The destination size belongs to one prepare/end pair; ending the drawing puts it back to
    // zero.
    EXPECT_EQ(CSize(0, 0), images.GetDestinationSize());
}

TEST(ToolBarImagesDraw, DisabledDeepImagesAreGreyed)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    TestSurface surface(40, 20, kBack);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_TRUE(images.Draw(&surface.Dc(), 2, 2, 0, TRUE));
    images.EndDrawImage(state);
    // The same point that reads pure red when the image is drawn enabled, so a grey value here
    // comes from the disabled state.
    COLORREF inside = surface.Color(2 + 8, 8);
    EXPECT_TRUE(IsGrey(inside)) << std::hex << inside;
    EXPECT_EQ(kBack, surface.Color(2, 2));
    surface.SavePng("toolbar_images_disabled24");
}

// A disabled 4-bit image is not greyed like a deep one: its shape is painted in the button shadow
// colour, with a highlight copy behind it.
TEST(ToolBarImagesDraw, DisabledShallowImagesAreEmbossedSilhouettes)
{
    CLxToolBarImages images;
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP4"));
    TestSurface surface(40, 20, kBack);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_TRUE(images.Draw(&surface.Dc(), 0, 0, 1, TRUE));
    images.EndDrawImage(state);
    // The expected colours are taken from g_globalUiData, not written as constants, because they
    // depend on the system's colour scheme.
    EXPECT_EQ(g_globalUiData.GetSysColor(COLOR_BTNSHADOW), surface.Color(6, 6));
    EXPECT_EQ(kBack, surface.Color(0, 0));
    // The highlight copy shows one pixel right of and below the silhouette.
    EXPECT_EQ(g_globalUiData.GetSysColor(COLOR_BTNHIGHLIGHT), surface.Color(14, 13));
    surface.SavePng("toolbar_images_disabled4");
}

// A silhouette drawn straight on the target leaves the target's text and background colours at the mask's.
TEST(ToolBarImagesDraw, SilhouetteLeavesTheMaskColoursOnTheTarget)
{
    CLxToolBarImages images;
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP4"));
    TestSurface surface(40, 20, kBack);
    // A new DC already has black text on a white background, the very values checked at the end.
    // Setting two other colours first proves that the drawing changed them.
    HDC dc = surface.Dc().GetSafeHdc();
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SetBkColor(dc, RGB(4, 5, 6));
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_TRUE(images.Draw(&surface.Dc(), 0, 0, 1, TRUE));
    images.EndDrawImage(state);
    EXPECT_EQ(g_globalUiData.GetSysColor(COLOR_BTNSHADOW), surface.Color(6, 6));
    // Black and white are the mask's colours. Code that draws text on the same DC after a
    // silhouette has to select its own colours again.
    EXPECT_EQ(RGB(0, 0, 0), ::GetTextColor(dc));
    EXPECT_EQ(RGB(255, 255, 255), ::GetBkColor(dc));
}

// Normal, disabled and shadowed drawing of an alpha strip differ in the constant alpha of the
// blend, which the red channel makes visible.
TEST(ToolBarImagesDraw, AlphaStripUsesConstantAlphasForStates)
{
    CLxToolBarImages images;
    LoadStrip32(images);
    struct Case {
        BOOL disabled, shadow;
        int expectedRed;
    } cases[] = {
        {FALSE, FALSE, 255},
        {TRUE, FALSE, 127},
        {FALSE, TRUE, 80},
    };
    for (const Case& c : cases) {
        // On black the background adds nothing, so an opaque red pixel reads as 255 x alpha / 255:
        // a constant alpha of 127 gives a red of 127.
        TestSurface surface(16, 16, RGB(0, 0, 0));
        ImageDrawState state;
        ASSERT_TRUE(images.PrepareDrawImage(state));
        EXPECT_TRUE(images.Draw(&surface.Dc(), 0, 0, 0, c.disabled, c.shadow));
        images.EndDrawImage(state);
        // One step of tolerance allows for rounding in the blend. The two flags are printed to
        // show which case failed.
        EXPECT_NEAR(c.expectedRed, GetRValue(surface.Color(8, 8)), 1) << c.disabled << c.shadow;
        EXPECT_EQ(RGB(0, 0, 0), surface.Color(1, 1));
    }
}

// Draws the same image twice, faded at the left and active at the right, and derives each expected
// faded pixel from its active twin. No fixed picture is needed.
TEST(ToolBarImagesDraw, ShallowStripFadesInactiveImagesOnly)
{
    CLxToolBarImages images;
    images.SetTransparentColor(kMagenta);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP4"));
    const CSize size = images.GetImageSize();
    TestSurface surface(2 * size.cx + 4, size.cy, kBack);
    ImageDrawState state;
    // The last argument asks for fading; for this 4-bit strip the preparation then builds the
    // faded set that the next checks look for.
    ASSERT_TRUE(images.PrepareDrawImage(state, CSize(0, 0), TRUE));
    EXPECT_TRUE(images.IsFadeActive());
    EXPECT_NE(nullptr, images.GetDerivedImageWell(DerivedImagesFaded));
    // The last argument marks the image as faded. The next call draws it unfaded, 4 pixels beyond
    // the first one's right edge.
    images.Draw(&surface.Dc(), 0, 0, 1, FALSE, FALSE, TRUE);
    images.Draw(&surface.Dc(), size.cx + 4, 0, 1, FALSE, FALSE, FALSE);
    images.EndDrawImage(state);
    EXPECT_FALSE(images.IsFadeActive());
    surface.SavePng("toolbar_images_faded");
    // The faded image is the active one lightened by lightPercentage (130) per channel: trunc(v x 1.3 + 0.5),
    // capped at 255, a zero channel becoming trunc(0.3 x 255 + 0.5); transparent pixels stay background.
    ASSERT_EQ(130, images.GetLightPercentage());
    // 128 gives 128 x 1.3 + 0.5 = 166.9, cut to 166; 200 gives 260.5, capped at 255. The factor is
    // written out here, hence the check of the percentage just before.
    auto lighten = [](int v) { return v == 0 ? 77 : std::min(255, static_cast<int>(v * 1.3 + 0.5)); };
    int inked = 0, wrong = 0;
    CPoint first(-1, -1);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF active = surface.Color(size.cx + 4 + x, y);
            const COLORREF expected = active == kBack ? kBack
                                                      : RGB(lighten(GetRValue(active)), lighten(GetGValue(active)),
                                                            lighten(GetBValue(active)));
            // Counts the pixels that were really drawn. Without this, two blank images would agree
            // everywhere and the comparison would prove nothing.
            inked += active != kBack;
            // wrong++ runs only for a differing pixel, and its old value is 0 just once, so the
            // first mismatch is the one remembered.
            if (surface.Color(x, y) != expected && wrong++ == 0)
                first = CPoint(x, y);
        }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(0, wrong) << "first at " << first.x << "," << first.y;
}

// Asking for fading on a 32-bit strip is no error: the preparation succeeds but leaves fading off.
// A direct request for the faded set is refused.
TEST(ToolBarImagesDraw, DeepStripBuildsNoFadedSet)
{
    CLxToolBarImages images;
    LoadStrip32(images);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state, CSize(0, 0), TRUE));
    EXPECT_EQ(nullptr, images.GetDerivedImageWell(DerivedImagesFaded));
    EXPECT_FALSE(images.IsFadeActive());
    images.EndDrawImage(state);
    EXPECT_FALSE(images.CreateDerivedImages(DerivedImagesFaded));
}

TEST(ToolBarImagesDraw, ShadowSetPaintsOneColour)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    // The shadow set is made by hand here, before the drawing is prepared, and the draw call then
    // asks for the shadow.
    ASSERT_TRUE(images.CreateDerivedImages(DerivedImagesShadow));
    ASSERT_NE(nullptr, images.GetDerivedImageWell(DerivedImagesShadow));
    TestSurface surface(20, 20, kBack);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    images.Draw(&surface.Dc(), 0, 0, 2, FALSE, TRUE);
    images.EndDrawImage(state);
    COLORREF shadow = surface.Color(8, 8);
    // Image 2 is pure blue at this point when drawn normally, so any other colour shows that the
    // shadow was painted.
    EXPECT_NE(RGB(0, 0, 255), shadow);
    EXPECT_EQ(kBack, surface.Color(0, 0));
    surface.SavePng("toolbar_images_shadow");
}

TEST(ToolBarImagesDraw, ApplyingATransparentColourBuildsTheShadowSetAgain)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    // -1 stands for no key colour. SetTransparentColor builds no shadow set, whereas
    // ApplyTransparentColor below does.
    images.SetTransparentColor((COLORREF)-1);
    EXPECT_EQ(nullptr, images.GetDerivedImageWell(DerivedImagesShadow));
    images.ApplyTransparentColor(kMagenta);
    EXPECT_EQ(kMagenta, images.GetTransparentColor());
    // The handle is kept so that the test can ask GDI later whether that bitmap still exists.
    HBITMAP first = images.GetDerivedImageWell(DerivedImagesShadow);
    ASSERT_NE(nullptr, first);
    images.ApplyTransparentColor(RGB(0, 0, 255));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, GetObjectType(first)) << "the set made for the old colour is deleted";
    EXPECT_NE(nullptr, images.GetDerivedImageWell(DerivedImagesShadow));
    EXPECT_EQ(nullptr, images.GetDerivedImageWell(DerivedImagesPale));
}

TEST(ToolBarImagesDraw, PaleSetIsGrey)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    ImageDrawState state;
    // Has to be set before PrepareDrawImage, which reads the state and builds the pale set on
    // demand.
    state.usePale = TRUE;
    TestSurface surface(20, 20, kBack);
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_NE(nullptr, images.GetDerivedImageWell(DerivedImagesPale));
    images.Draw(&surface.Dc(), 0, 0, 0);
    images.EndDrawImage(state);
    EXPECT_TRUE(IsGrey(surface.Color(8, 8)));
}

TEST(ToolBarImagesDraw, GlassDrawingBlendsShallowImagesWithAlpha)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    // A static switch shared by all strips. It is set back after the drawing, or later tests would
    // draw for glass too.
    CLxToolBarImages::drawingOnGlass = TRUE;
    TestSurface surface(20, 20, RGB(0, 0, 0));
    // Alpha 0 makes the surface clear glass. The 24-bit strip has no alpha of its own, so a 255
    // found later was written by the drawing.
    surface.Fill(RGB(0, 0, 0), 0);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_TRUE(images.Draw(&surface.Dc(), 0, 0, 0));
    images.EndDrawImage(state);
    CLxToolBarImages::drawingOnGlass = FALSE;
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(8, 8));
    EXPECT_EQ(255, surface.Alpha(8, 8));
    EXPECT_EQ(0, surface.Alpha(0, 0));
}

TEST(ToolBarImagesDraw, GlassSwitchOfTheDrawManagerIsTheStripsToo)
{
    // A painter that sets the switch where the draw manager reads it (as the toolbar does) draws its images on
    // glass too: opaque where the image is, the glass left clear around it.
    CLxToolBarImages images;
    LoadStrip24(images);
    LxImageSwitches::SetDrawingOnGlass(TRUE);
    // Read while the switch is on but checked after it is off, so that no check stands between the
    // two calls.
    const BOOL stripSees = CLxToolBarImages::drawingOnGlass;
    TestSurface surface(20, 20, RGB(0, 0, 0));
    surface.Fill(RGB(0, 0, 0), 0);
    ImageDrawState state;
    BOOL drawn = FALSE;
    // A plain if instead of ASSERT_TRUE, which would leave the test at once and skip the line that
    // turns the switch off.
    if (images.PrepareDrawImage(state)) {
        drawn = images.Draw(&surface.Dc(), 0, 0, 0);
        images.EndDrawImage(state);
    }
    LxImageSwitches::SetDrawingOnGlass(FALSE);
    EXPECT_TRUE(stripSees);
    EXPECT_FALSE(CLxToolBarImages::drawingOnGlass);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(8, 8));
    EXPECT_EQ(255, surface.Alpha(8, 8));
    EXPECT_EQ(0, surface.Alpha(0, 0));
}

// Has the signature of AlphaBlend so that it can take its place, and reports failure on every call
// without drawing.
BOOL WINAPI RefuseAlphaBlend(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION)
{
    return FALSE;
}

TEST(ToolBarImagesDraw, AGlassBlendThatFailsCopiesTheImageInstead)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    // The bound function is static and shared, so it is saved here and put back before the checks.
    const CLxToolBarImages::AlphaBlendFn bound = CLxToolBarImages::alphaBlendFn;
    CLxToolBarImages::alphaBlendFn = RefuseAlphaBlend;
    CLxToolBarImages::drawingOnGlass = TRUE;
    TestSurface surface(20, 20, kBack);
    ImageDrawState state;
    BOOL drawn = FALSE;
    if (images.PrepareDrawImage(state)) {
        drawn = images.Draw(&surface.Dc(), 0, 0, 0);
        images.EndDrawImage(state);
    }
    CLxToolBarImages::drawingOnGlass = FALSE;
    CLxToolBarImages::alphaBlendFn = bound;
    EXPECT_TRUE(drawn);
    // The blend drew nothing, so this red can only come from the plain copy used in its place.
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(8, 8));
}

TEST(ToolBarImagesDraw, StretchedDrawingFillsTheDestinationSize)
{
    CLxToolBarImages images;
    LoadStrip24(images);
    TestSurface surface(40, 40, kBack);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state, CSize(32, 30)));
    images.Draw(&surface.Dc(), 0, 0, 0);
    images.EndDrawImage(state);
    // The scale is 2, so (16, 16) shows source pixel (8, 8) and (24, 22) shows (12, 11). Point (2,
    // 2) shows (1, 1), which has the key colour and stays transparent after stretching.
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(16, 16));
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(24, 22));
    EXPECT_EQ(kBack, surface.Color(2, 2));
    surface.SavePng("toolbar_images_stretched");
}

// DrawInRect is called without a PrepareDrawImage/EndDrawImage pair around it, unlike Draw in the
// other tests.
TEST(ToolBarImagesDraw, DrawInRectAlignsAndClipsTheSource)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    TestSurface surface(30, 30, kBack);
    // Centre: a 16-wide image in a 10-wide rectangle draws its columns 3 to 12.
    ASSERT_TRUE(images.DrawInRect(&surface.Dc(), CRect(0, 0, 10, 15), 0, ImageAlignHorzCenter, ImageAlignVertTop));
    // Columns 0 and 9 are the first and last of the rectangle; column 10 is just outside and must
    // stay untouched. The source offset is (16 - 10) / 2 = 3.
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(0, 5));
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(9, 5));
    EXPECT_EQ(kBack, surface.Color(10, 5));
    EXPECT_FALSE(images.DrawInRect(&surface.Dc(), CRect(0, 0, 0, 0), 0));

    CLxToolBarImages deep;
    LoadStrip32(deep);
    TestSurface stretched(32, 32, RGB(0, 0, 0));
    ASSERT_TRUE(deep.DrawInRect(&stretched.Dc(), CRect(0, 0, 32, 32), 0, ImageAlignHorzStretch,
                                ImageAlignVertStretch));
    EXPECT_EQ(RGB(255, 0, 0), stretched.Color(16, 16));
    // Doubled from 16 to 32, point 9 shows source pixel 4, inside the image, and point 3 shows
    // source pixel 1, which is transparent.
    EXPECT_EQ(RGB(255, 0, 0), stretched.Color(9, 9));
    EXPECT_EQ(RGB(0, 0, 0), stretched.Color(3, 3));
}

TEST(ToolBarImagesDraw, TransparentCopyWithoutTransparentBlt)
{
    TestSurface source(4, 4, kMagenta);
    // A blue 2 x 2 square inside a one-pixel magenta frame, so that both kept and skipped pixels
    // can be checked.
    source.Dc().FillSolidRect(1, 1, 2, 2, RGB(0, 0, 255));
    TestSurface target(8, 8, kBack);
    auto saved = CLxToolBarImages::transparentBltFn;
    // With no function bound, DrawTransparentBitmap has to do the keyed copy by its own means.
    CLxToolBarImages::transparentBltFn = nullptr;
    DrawTransparentBitmap(target.Dc().GetSafeHdc(), 0, 0, 4, 4, source.Dc().GetSafeHdc(), 0, 0, kMagenta, 8, 8);
    CLxToolBarImages::transparentBltFn = saved;
    EXPECT_EQ(kBack, target.Color(0, 0));
    // Copied from 4 x 4 to 8 x 8, the blue square at 1 to 2 covers 2 to 5, so (3, 3) lies inside
    // it and (0, 0) in the frame.
    EXPECT_EQ(RGB(0, 0, 255), target.Color(3, 3));
}
