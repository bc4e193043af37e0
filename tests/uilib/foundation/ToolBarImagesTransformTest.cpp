// Image strips: rescaling, mirroring, recolouring and colour mapping.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

namespace {

// Returns a bottom-up DIB section, because the height is positive: pixels[0] is the left end of
// the lowest row. The caller owns the bitmap, and the pixel pointer is valid only as long as the
// bitmap exists.
HBITMAP Dib(int width, int height, int bits, void** pixels)
{
    // The tests ask for 24 or 32 bits, and such BI_RGB bitmaps need no colour table, so a bare
    // header can stand in for a whole BITMAPINFO.
    BITMAPINFOHEADER header = {sizeof(header), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    return ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, pixels, nullptr, 0);
}

} // namespace

// Hands out the bitmap handles by reference, so that a test can plant its own bitmaps in an image
// list and then watch their pixels.
struct ToolBarImagesInternals
{
    static HBITMAP& Strip(CLxToolBarImages& images) { return images.stripBitmap; }
    static HBITMAP& Faded(CLxToolBarImages& images) { return images.fadedBitmap; }
    static HBITMAP& Shadow(CLxToolBarImages& images) { return images.shadowBitmap; }
};

TEST(ToolBarImagesTransform, ScalesTwentyFourBitStrips)
{
    CLxToolBarImages images;
    void* bits = nullptr;
    // No image size is set here, so the count rests on the default width of 16: 160 / 16 = 10
    // images.
    HBITMAP strip = Dib(160, 15, 24, &bits);
    // The source bitmap is deleted right after this call, so the list has to work on a copy of its
    // own.
    images.AddImage(strip, TRUE);
    ::DeleteObject(strip);
    ASSERT_EQ(10, images.GetCount());
    ASSERT_TRUE(images.ScaleImages(1.25));
    // 16 * 1.25 = 20 exactly, while 15 * 1.25 = 18.75 has to come out as 19, not be cut to 18.
    EXPECT_EQ(CSize(20, 19), images.GetImageSize());
    EXPECT_EQ(CSize(16, 15), images.GetUnscaledImageSize());
    EXPECT_EQ(1.25, images.GetScale());
    // Scaling also raises the strip from 24 to 32 bits.
    EXPECT_EQ(32, images.GetBitsPerPixel());
    BITMAP info = {};
    ::GetObjectW(images.GetImageWell(), sizeof(info), &info);
    EXPECT_EQ(200, info.bmWidth);
    EXPECT_EQ(19, info.bmHeight);
    // Factors multiply: 1.25 * 2.0 gives a scale of 2.5. The height 38 fits both 19 * 2 and 15 *
    // 2.5 = 37.5 rounded up, and the unscaled size stays at the size first loaded.
    ASSERT_TRUE(images.ScaleImages(2.0));
    EXPECT_EQ(CSize(40, 38), images.GetImageSize());
    EXPECT_EQ(2.5, images.GetScale());
    EXPECT_EQ(CSize(16, 15), images.GetUnscaledImageSize());
}

TEST(ToolBarImagesTransform, RefusesLowDepthsAndStacksSingleImages)
{
    CLxToolBarImages shallow;
    ASSERT_TRUE(shallow.Load(L"LX_TEST_STRIP4"));
    HBITMAP before = shallow.GetImageWell();
    // A refused strip must keep the very same bitmap handle, so a caller can go on using the
    // images after the failure.
    EXPECT_FALSE(shallow.ScaleImages(2.0));
    EXPECT_EQ(before, shallow.GetImageWell());

    CLxToolBarImages stacked;
    void* bits = nullptr;
    // The strip is as wide as one image but four images high. The count goes by width, 16 / 16 =
    // 1, yet scaling must carry along all 64 rows, giving 32 x 128.
    HBITMAP tall = Dib(16, 64, 32, &bits);
    stacked.SetImageSize(CSize(16, 16));
    stacked.AddImage(tall, TRUE);
    ::DeleteObject(tall);
    ASSERT_EQ(1, stacked.GetCount());
    ASSERT_TRUE(stacked.ScaleImages(2.0));
    BITMAP info = {};
    ::GetObjectW(stacked.GetImageWell(), sizeof(info), &info);
    EXPECT_EQ(32, info.bmWidth);
    EXPECT_EQ(128, std::abs(info.bmHeight));
}

TEST(ToolBarImagesTransform, ScaledDrawingKeepsColours)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    images.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    ASSERT_TRUE(images.ScaleImages(2.0));
    // Once scaled, the strip has no transparent colour key left, which reads as (COLORREF)-1. The
    // key it was loaded with stays available as the unscaled one.
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
    EXPECT_EQ(RGB(255, 0, 255), images.GetUnscaledTransparentColor());
    // Three images of 32 x 30 at a pitch of 33 end at 2 * 33 + 32 = 98, so a width of 100 holds
    // them with a gap of one pixel between neighbours.
    TestSurface surface(100, 34, RGB(255, 255, 255));
    ImageDrawState state;
    // Draw calls belong between PrepareDrawImage and EndDrawImage, which share this state object.
    ASSERT_TRUE(images.PrepareDrawImage(state));
    for (int i = 0; i < 3; ++i)
        images.Draw(&surface.Dc(), i * 33, 0, i);
    images.EndDrawImage(state);
    // Resampling may leave a unit of ringing in the other channels.
    COLORREF inside = surface.Color(16, 15);
    EXPECT_EQ(255, GetRValue(inside));
    EXPECT_LE(GetGValue(inside), 2);
    EXPECT_LE(GetBValue(inside), 2);
    // Close to the corner of the first image the background must show through, although the colour
    // key is gone.
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(1, 1));
    surface.SavePng("toolbar_images_scaled2x");

    // Loaded without recording its resource, the strip cannot be loaded again: it keeps its scaled images.
    images.OnSysColorChange();
    EXPECT_EQ(CSize(32, 30), images.GetImageSize());
    EXPECT_EQ(2.0, images.GetScale());
    BITMAP info = {};
    ASSERT_NE(0, ::GetObjectW(images.GetImageWell(), sizeof(info), &info));
    // Size and bitmap must still agree: if only one of them fell back to the unscaled state,
    // images would be cut from the wrong places.
    EXPECT_EQ(images.GetImageSize().cx * images.GetCount(), info.bmWidth);
}

TEST(ToolBarImagesTransform, MirrorKeepsTheMiddleColumn)
{
    void* bits = nullptr;
    HBITMAP bitmap = Dib(10, 1, 32, &bits);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < 10; ++i)
        pixels[i] = i;
    // The result is read through the original pixel pointer, so the mirroring has to happen in
    // place.
    ASSERT_TRUE(MirrorBitmapImages(bitmap, 5));
    // Each group of five is reversed on its own, so the middle columns 2 and 7 keep their values
    // and no pixel crosses into the other image.
    DWORD expected[10] = {4, 3, 2, 1, 0, 9, 8, 7, 6, 5};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], pixels[i]) << i;
    HBITMAP none = nullptr;
    // A null bitmap counts as nothing to do and reports success, unlike MapBitmapColors, which
    // answers FALSE.
    EXPECT_TRUE(MirrorBitmapImages(none, 5));
    ::DeleteObject(bitmap);

    HBITMAP tall = Dib(1, 4, 32, &bits);
    pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < 4; ++i)
        pixels[i] = i;
    // With an image height of 2 the rows swap in pairs: 0, 1, 2, 3 becomes 1, 0, 3, 2.
    ASSERT_TRUE(MirrorBitmapImagesVert(tall, 2));
    EXPECT_EQ(1u, pixels[0]);
    EXPECT_EQ(0u, pixels[1]);
    EXPECT_EQ(3u, pixels[2]);
    ::DeleteObject(tall);
}

TEST(ToolBarImagesTransform, MirrorTurnsTheStripAndItsFadedAndShadowCopies)
{
    // Two 2x2 images side by side; pixel i holds i (i = row * 4 + column in memory order).
    struct Case
    {
        const char* name;
        BOOL (CLxToolBarImages::*mirror)();
        // Gives the value expected at a position, which is the index of the pixel that should have
        // moved there.
        int (*source)(int row, int column);
    };
    // column ^ 1 swaps 0 with 1 and 2 with 3, so the first row reads 1, 0, 3, 2 and the images
    // keep their places. The vertical case takes the other row, so the first row reads 4, 5, 6, 7.
    const Case cases[] = {
        {"horizontal", &CLxToolBarImages::Mirror, [](int row, int column) { return row * 4 + (column ^ 1); }},
        {"vertical", &CLxToolBarImages::MirrorVert, [](int row, int column) { return (1 - row) * 4 + column; }},
    };
    for (const Case& c : cases) {
        CLxToolBarImages images;
        images.SetImageSize(CSize(2, 2));
        DWORD* pixels[3] = {};
        HBITMAP* bitmaps[3] = {&ToolBarImagesInternals::Strip(images), &ToolBarImagesInternals::Faded(images),
                               &ToolBarImagesInternals::Shadow(images)};
        // All three bitmaps start with the same pattern, so a copy that was left unturned shows up
        // under its own index.
        for (int b = 0; b < 3; ++b) {
            void* bits = nullptr;
            *bitmaps[b] = Dib(4, 2, 32, &bits);
            pixels[b] = static_cast<DWORD*>(bits);
            for (int i = 0; i < 8; ++i)
                pixels[b][i] = i;
        }
        ASSERT_TRUE((images.*c.mirror)()) << c.name;
        ::GdiFlush();
        // The pixels are read straight from DIB memory, so the GdiFlush above must first finish
        // any batched GDI work.
        for (int b = 0; b < 3; ++b)
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(static_cast<DWORD>(c.source(i / 4, i % 4)), pixels[b][i])
                    << c.name << " bitmap " << b << " pixel " << i;
    }
}

TEST(ToolBarImagesTransform, RecolourMovesHuesNearTheBase)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    images.RecolorImages(RGB(255, 0, 0), RGB(0, 0, 255), FALSE);
    TestSurface surface(48, 15);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    for (int i = 0; i < 3; ++i)
        images.Draw(&surface.Dc(), i * 16, 0, i);
    images.EndDrawImage(state);
    COLORREF red = surface.Color(8, 7);
    EXPECT_GT(GetBValue(red), GetRValue(red)) << std::hex << red;
    // x = 24 is the centre of the second image. Its green is too far from the red base to be
    // moved, so it must come out exactly as loaded.
    EXPECT_EQ(RGB(0, 160, 0), surface.Color(24, 7));
}

TEST(ToolBarImagesTransform, RecolourKeepsLightnessOnlyForTargetsAboveHalfHue)
{
    void* bits = nullptr;
    HBITMAP grey = Dib(1, 1, 24, &bits);
    // One grey pixel, written as blue, green and red bytes of 100.
    static_cast<BYTE*>(bits)[0] = static_cast<BYTE*>(bits)[1] = static_cast<BYTE*>(bits)[2] = 100;
    CLxToolBarImages images;
    images.SetImageSize(CSize(1, 1));
    images.SetTransparentColor(RGB(1, 2, 3));
    images.AddImage(grey, TRUE);
    ::DeleteObject(grey);
    // Blue has a hue of 240 of 360 degrees, about 0.67 and so above half. The pixel must therefore
    // keep its lightness of 100 / 255, about 0.39.
    images.RecolorImages(RGB(0, 0, 0), RGB(0, 0, 255), TRUE);
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION only for a DIB section, so the returned size proves that
    // the recoloured strip is still one.
    ASSERT_EQ(static_cast<int>(sizeof(dib)), ::GetObjectW(images.GetImageWell(), sizeof(dib), &dib));
    ::GdiFlush();
    TestSurface surface(1, 1);
    ImageDrawState state;
    images.PrepareDrawImage(state);
    images.Draw(&surface.Dc(), 0, 0, 0);
    images.EndDrawImage(state);
    double h, s, l;
    CLxDrawManager::RGBtoHSL(surface.Color(0, 0), &h, &s, &l);
    EXPECT_NEAR(100 / 255.0, l, 0.01);
}

TEST(ToolBarImagesTransform, MapsStandardColoursToSystemColours)
{
    EXPECT_EQ(g_globalUiData.GetSysColor(COLOR_BTNFACE), MapToSysColor(RGB(192, 192, 192), FALSE));
    EXPECT_EQ(RGB(1, 2, 3), MapToSysColor(RGB(1, 2, 3), FALSE));
    EXPECT_EQ(RGB(192, 192, 192), MapFromSysColor(g_globalUiData.GetSysColor(COLOR_BTNFACE), FALSE));
    HBITMAP none = nullptr;
    EXPECT_FALSE(MapBitmapColors(none, FALSE, RGB(0, 0, 0), RGB(1, 1, 1)));
    void* bits = nullptr;
    HBITMAP bitmap = Dib(2, 1, 24, &bits);
    // A target of (COLORREF)-1 means no colour and is refused.
    EXPECT_FALSE(MapBitmapColors(bitmap, FALSE, RGB(0, 0, 0), (COLORREF)-1));
    HBITMAP before = bitmap;
    // The call replaces the bitmap: it deletes the old one and stores a new handle in the
    // variable. Copies of the old handle are dead afterwards, which GetObjectType shows by
    // returning 0.
    ASSERT_TRUE(MapBitmapColors(bitmap, FALSE, RGB(0, 0, 0), RGB(10, 20, 30)));
    EXPECT_NE(before, bitmap);
    EXPECT_EQ(0, ::GetObjectType(before));
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // The test writes no pixels, so it relies on the new bitmap starting out black, the colour
    // being mapped.
    EXPECT_EQ(RGB(10, 20, 30), ::GetPixel(dc, 1, 0));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}

TEST(ToolBarImagesTransform, GreyingWhiteGlyphsAnd32BitConversion)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    images.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    ASSERT_TRUE(images.ConvertTo32Bits());
    EXPECT_EQ(32, images.GetBitsPerPixel());
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
    ASSERT_TRUE(images.GrayImages(100));
    EXPECT_TRUE(images.IsGrayed());
    TestSurface surface(16, 15, RGB(255, 255, 255));
    ImageDrawState state;
    images.PrepareDrawImage(state);
    images.Draw(&surface.Dc(), 0, 0, 0);
    images.EndDrawImage(state);
    COLORREF c = surface.Color(8, 7);
    // Equal red and green show that the red image lost its colour.
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(0, 0));

    ASSERT_TRUE(images.ConvertToWhiteGlyphs());
    // White glyphs would not stand out on white, hence a black surface this time.
    TestSurface black(16, 15, RGB(0, 0, 0));
    images.PrepareDrawImage(state);
    images.Draw(&black.Dc(), 0, 0, 0);
    images.EndDrawImage(state);
    EXPECT_EQ(RGB(255, 255, 255), black.Color(8, 7));
    EXPECT_EQ(RGB(0, 0, 0), black.Color(0, 0));

    // The caller owns the returned region and deletes it.
    HRGN region = CreateRegionFromBitmap(images.GetImageWell(), RGB(0, 0, 0));
    EXPECT_NE(nullptr, region);
    ::DeleteObject(region);
}

TEST(ToolBarImagesTransform, GreyingAShallowStripKeepsItsTransparentColour)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    images.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    // Makes sure the greying below runs on a strip that still uses a colour key, not on a 32 bit
    // one.
    ASSERT_EQ(24, images.GetBitsPerPixel());
    ASSERT_TRUE(images.GrayImages(100));
    TestSurface surface(16, 15, RGB(255, 255, 255));
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    images.Draw(&surface.Dc(), 0, 0, 0);
    images.EndDrawImage(state);
    const COLORREF inside = surface.Color(8, 7);
    EXPECT_EQ(GetRValue(inside), GetGValue(inside));
    EXPECT_EQ(GetGValue(inside), GetBValue(inside));
    // The white background has equal channels too, so this check proves that something was drawn.
    EXPECT_NE(RGB(255, 255, 255), inside);
    // If greying changed the key pixels as well, they would no longer match the transparent colour
    // and the corner would be painted.
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(0, 0));
}
