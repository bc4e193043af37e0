// Resampling kernel, bitmap-bits cursor and the in-place bitmap effects.
#include "framework/Pch.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/TransferFunction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 32-bit bottom-up DIB with its pixels; picture row y is memory row height - 1 - y.
struct Dib32
{
    // The member initialisers run before this body, so bits is nullptr until CreateDIB32 stores
    // the address of the pixels through the cast pointer.
    Dib32(int w, int h) : width(w), height(h) { bitmap = CreateDIB32(SIZE{w, h}, reinterpret_cast<void**>(&bits)); }
    ~Dib32() { DeleteObject(bitmap); }
    // In a 3 x 2 bitmap At(1, 0) is bits[(2 - 1 - 0) * 3 + 1], that is bits[4]. Rows of 32-bit
    // pixels need no padding, so the width serves as the row pitch.
    DWORD& At(int x, int y) { return bits[(height - 1 - y) * width + x]; }
    int width, height;
    HBITMAP bitmap = nullptr;
    DWORD* bits = nullptr;
};

// A sum of 1 means that resampling a flat colour gives the same colour back, which is why the
// kernel tests check it for each target pixel.
double Sum(const ZoomKernelEntry& e)
{
    double s = 0;
    for (unsigned i = 0; i < e.count; ++i)
        s += e.weights[i].weight;
    return s;
}

} // namespace

TEST(ZoomKernel, UpscaleTriangleHasAtMostTwoWeightsSummingToOne)
{
    CLxZoomKernel k;
    k.Create(10, 20, 0, 10, TriangleFilter);
    ASSERT_EQ(20, k.GetSize());
    for (int i = 0; i < 20; ++i) {
        // When enlarging, the triangle keeps its radius of 1 source pixel, so it covers at most
        // two pixel centres with a weight above zero.
        EXPECT_LE(k[i].count, 2u) << i;
        EXPECT_NEAR(1.0, Sum(k[i]), 1e-12) << i;
    }
    // Near the left edge index -1 is folded onto 1.
    EXPECT_EQ(1, k[0].weights[0].index);
    EXPECT_EQ(0, k[0].weights[1].index);
}

TEST(ZoomKernel, DownscaleWidensTheWindowAndMergesMirroredIndices)
{
    CLxZoomKernel k;
    k.Create(20, 10, 0, 20, TriangleFilter);
    ASSERT_EQ(10, k.GetSize());
    for (int i = 0; i < 10; ++i) {
        // Halving the size stretches the triangle to a radius of 2 source pixels, which gives up
        // to four weights.
        EXPECT_LE(k[i].count, 4u) << i;
        EXPECT_NEAR(1.0, Sum(k[i]), 1e-12) << i;
    }
    // The last target pixel reaches past source index 19. The indices beyond the edge are mirrored
    // inwards and may meet ones already listed; their weights must be added to that entry, not
    // listed twice.
    const ZoomKernelEntry& last = k[9];
    for (unsigned a = 0; a < last.count; ++a)
        for (unsigned b = a + 1; b < last.count; ++b)
            EXPECT_NE(last.weights[a].index, last.weights[b].index);
    for (unsigned a = 0; a < last.count; ++a)
        EXPECT_LT(last.weights[a].index, 20);
}

TEST(ZoomKernel, SizesBelowOneLeaveTheKernel)
{
    CLxZoomKernel k;
    k.Create(4, 8, 0, 4, MitchellFilter);
    // The refused call must leave the 8 entries of the kernel before it, and the valid call that
    // follows must replace them with 3.
    k.Create(0, 5, 0, 4, BoxFilter);
    EXPECT_EQ(8, k.GetSize());
    k.Create(8, 3, 0, 8, Lanczos3Filter);
    EXPECT_EQ(3, k.GetSize());
    // Lanczos weights can be negative, so it is their sum that is checked and not their signs.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(1.0, Sum(k[i]), 1e-9);
}

TEST(BitsAccessor, WalksDownThePictureOfABottomUpDib)
{
    Dib32 dib(3, 2);
    dib.At(1, 0) = 0x11;
    dib.At(1, 1) = 0x22;
    BitmapBitsAccessor acc;
    ASSERT_TRUE(acc.Attach(dib.bitmap, POINT{0, 0}));
    EXPECT_EQ(4, acc.bytesPerPixel);
    EXPECT_EQ(2, acc.rows);
    // Three pixels of 4 bytes make 12 bytes a row. The step is -12 because the next picture row
    // lies earlier in the memory of a bottom-up DIB.
    EXPECT_EQ(12, acc.stride);
    EXPECT_EQ(-12, acc.rowStep);
    EXPECT_EQ(0x11u, reinterpret_cast<DWORD*>(acc.firstRow)[1]);
    EXPECT_EQ(0x22u, reinterpret_cast<DWORD*>(acc.firstRow + acc.rowStep)[1]);
    EXPECT_FALSE(acc.Attach(nullptr, POINT{0, 0}));
}

TEST(BitmapEffects, ClampColorToAlpha)
{
    BYTE px[3] = {200, 100, 50};
    // The largest channel, 200, exceeds the alpha of 100, so the three channels are scaled by 100
    // / 200. This keeps their ratios, where capping each one alone would shift the hue.
    ClampColorToAlpha(px, 100);
    EXPECT_EQ(100, px[0]);
    EXPECT_EQ(50, px[1]);
    EXPECT_EQ(25, px[2]);
    BYTE same[3] = {200, 100, 50};
    ClampColorToAlpha(same, 255);
    EXPECT_EQ(200, same[0]);
    // An alpha equal to the largest channel is the boundary case and changes nothing.
    ClampColorToAlpha(same, 200);
    EXPECT_EQ(200, same[0]);
}

TEST(BitmapEffects, Grayscale_HonoursAlphaOrTheTransparentColour)
{
    Dib32 dib(3, 1);
    dib.At(0, 0) = 0x00FF0000; // alpha 0: untouched
    dib.At(1, 0) = 0xFFFF00FF; // the transparent colour, but alpha is honoured: changed
    dib.At(2, 0) = 0xFF00FF00;
    // With FALSE the alpha byte decides which pixels change, and the transparent colour is
    // ignored.
    ASSERT_TRUE(GrayscaleBitmap(dib.bitmap, RGB(255, 0, 255), FALSE));
    EXPECT_EQ(0x00FF0000u, dib.At(0, 0));
    // The weighted sum is cut, not rounded: 29.07 + 76.245 = 105.315 gives 105, and the green
    // pixel below gives 149 from 149.685.
    int g1 = static_cast<int>(255 * 0.114 + 255 * 0.299);
    EXPECT_EQ(0xFF000000u | (g1 << 16) | (g1 << 8) | g1, dib.At(1, 0));
    int g2 = static_cast<int>(255 * 0.587);
    EXPECT_EQ(0xFF000000u | (g2 << 16) | (g2 << 8) | g2, dib.At(2, 0));

    Dib32 keyed(2, 1);
    keyed.At(0, 0) = 0x00FF00FF;
    keyed.At(1, 0) = 0x00FF0000;
    // With TRUE the colour key decides instead: the magenta pixel stays, and the red one changes
    // although its alpha is 0. Magenta has equal red and blue, so it reads the same as a COLORREF
    // and as a DIB pixel.
    ASSERT_TRUE(GrayscaleBitmap(keyed.bitmap, RGB(255, 0, 255), TRUE));
    EXPECT_EQ(0x00FF00FFu, keyed.At(0, 0));
    EXPECT_NE(0x00FF0000u, keyed.At(1, 0));
}

TEST(BitmapEffects, BlendToBlackOrWhite)
{
    Dib32 dib(2, 1);
    dib.At(0, 0) = 0xFF204060;
    dib.At(1, 0) = 0xFF204060;
    ASSERT_TRUE(BlendBitmapToBlackOrWhite(dib.bitmap, (COLORREF)-1, TRUE, 1.0));
    EXPECT_EQ(0xFF000000u, dib.At(0, 0));
    // The effect works in place, so the pixel must be set again before the next call.
    dib.At(0, 0) = 0xFF204060;
    ASSERT_TRUE(BlendBitmapToBlackOrWhite(dib.bitmap, (COLORREF)-1, TRUE, 2.0));
    EXPECT_EQ(0xFFFFFFFFu, dib.At(0, 0));
    dib.At(1, 0) = 0xFF000000;
    // 1.0 gives black and 2.0 gives white. From black, 1.5 goes halfway to white: 255 * 0.5 =
    // 127.5, cut to 127, which is 0x7F.
    ASSERT_TRUE(BlendBitmapToBlackOrWhite(dib.bitmap, (COLORREF)-1, TRUE, 1.5));
    EXPECT_EQ(0xFF7F7F7Fu, dib.At(1, 0));
}

TEST(BitmapEffects, ApplyColorTableWithGreyStep)
{
    Dib32 dib(1, 1);
    dib.At(0, 0) = 0xFF0000FF; // blue
    ColorMapTable table;
    // The red table alone is inverted here; the expected value relies on green and blue mapping to
    // themselves by default.
    for (int i = 0; i < 256; ++i)
        table.red[i] = static_cast<BYTE>(255 - i);
    ASSERT_TRUE(ApplyColorTable(dib.bitmap, (COLORREF)-1, TRUE, table, TRUE));
    // Grey comes before the table lookup: blue 255 becomes 29 in each channel, and the red table
    // then turns its 29 into 226. With the lookup first, red would enter the grey step as 255.
    int grey = 255 * 114 / 1000;
    EXPECT_EQ(0xFF000000u | ((255 - grey) << 16) | (grey << 8) | grey, dib.At(0, 0));
}

TEST(BitmapEffects, AdjustLightness)
{
    Dib32 dib(2, 1);
    dib.At(0, 0) = 0xFF808080;
    dib.At(1, 0) = 0x00808080;
    // A factor of 1.0 asks for no change and succeeds even without a bitmap.
    EXPECT_TRUE(AdjustBitmapLightness(nullptr, (COLORREF)-1, 1.0));
    ASSERT_TRUE(AdjustBitmapLightness(dib.bitmap, (COLORREF)-1, 0.5));
    COLORREF darker = CLxDrawManager::ColorMakeDarker(RGB(128, 128, 128), 0.5, TRUE);
    // A COLORREF holds red in its low byte and a DIB pixel holds blue there, so the channels are
    // put together by hand.
    EXPECT_EQ(0xFF000000u | (GetRValue(darker) << 16) | (GetGValue(darker) << 8) | GetBValue(darker), dib.At(0, 0));
    EXPECT_EQ(0x00808080u, dib.At(1, 0));

    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 16, BI_RGB};
    void* bits = nullptr;
    HBITMAP dib16 = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bitmap has 16 bits per pixel, a depth the function refuses.
    EXPECT_FALSE(AdjustBitmapLightness(dib16, (COLORREF)-1, 0.5));
    DeleteObject(dib16);
}

// A DIB turns through its rows as stored: bottom-up, so the flag turns the picture clockwise.
TEST(BitmapEffects, RotateBitmap90_TurnsDibsClockwiseWithTheFlagAndSwapsTheSize)
{
    Dib32 dib(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            dib.At(x, y) = static_cast<DWORD>(10 * y + x);
    EXPECT_TRUE(RotatesThroughBits(dib.bitmap));
    HBITMAP cw = RotateBitmap90(dib.bitmap, TRUE);
    HBITMAP ccw = RotateBitmap90(dib.bitmap, FALSE);
    ASSERT_NE(nullptr, cw);
    ASSERT_NE(nullptr, ccw);
    for (HBITMAP turned : {cw, ccw}) {
        BITMAP bm = {};
        GetObjectW(turned, sizeof(bm), &bm);
        EXPECT_EQ(2, bm.bmWidth);
        EXPECT_EQ(3, bm.bmHeight);
    }
    DIBSECTION ds = {};
    GetObjectW(cw, sizeof(ds), &ds);
    auto* p = static_cast<DWORD*>(ds.dsBm.bmBits);
    // The turned picture is 2 wide and 3 high and still bottom-up, so at(0, 0) reads p[4].
    auto at = [&](int x, int y) { return p[(3 - 1 - y) * 2 + x]; };
    EXPECT_EQ(10u, at(0, 0)); // the bottom-left corner turns to the top-left
    EXPECT_EQ(0u, at(1, 0));  // the top-left corner turns to the top-right
    EXPECT_EQ(2u, at(1, 2));
    GetObjectW(ccw, sizeof(ds), &ds);
    p = static_cast<DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(2u, at(0, 0)); // the top-right corner turns to the top-left
    EXPECT_EQ(0u, at(0, 2)); // the top-left corner turns to the bottom-left
    EXPECT_EQ(10u, at(1, 2));
    DeleteObject(ccw);
    DeleteObject(cw);
}

TEST(BitmapEffects, RotateBitmap90_TurnsADeviceBitmapAndLeavesItUnselected)
{
    // A device bitmap has no bits of its own: it is turned through memory DCs.
    HDC screen = GetDC(nullptr);
    HBITMAP source = CreateCompatibleBitmap(screen, 3, 2);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(nullptr, source);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, source);
    SetPixel(dc, 2, 0, RGB(255, 0, 0)); // the top-right corner
    // GDI lets a bitmap be selected into one DC at a time, so the source must be released before
    // the rotation can select it.
    SelectObject(dc, old);
    EXPECT_FALSE(RotatesThroughBits(source));
    // Through memory DCs the same flag turns the picture counter-clockwise, the opposite of its
    // effect on a DIB.
    HBITMAP ccw = RotateBitmap90(source, TRUE);
    ASSERT_NE(nullptr, ccw);
    BITMAP bm = {};
    GetObjectW(ccw, sizeof(bm), &bm);
    EXPECT_EQ(2, bm.bmWidth);
    EXPECT_EQ(3, bm.bmHeight);
    // Neither bitmap stays selected in a DC of the rotation: both can be selected here.
    old = SelectObject(dc, source);
    // SelectObject returns null for a bitmap that another DC still holds, so a non-null result
    // shows that the rotation let go of it.
    EXPECT_NE(nullptr, old);
    SelectObject(dc, ccw);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 0, 0)); // the top-right corner turns to the top-left
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(ccw);
    DeleteObject(source);
}

TEST(BitmapEffects, CreateBitmapFromIcon_TakesAlphaFromTheMask)
{
    // A colour icon without alpha: left half masked out, right half opaque white.
    BYTE andMask[16 * 2];
    // Each mask row is 2 bytes, one bit per pixel. Set bits mean transparent, so 0xFF hides
    // columns 0 to 7 and 0x00 shows columns 8 to 15.
    for (int row = 0; row < 16; ++row) {
        andMask[row * 2] = 0xFF;
        andMask[row * 2 + 1] = 0x00;
    }
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, andMask);
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, color);
    RECT left = {0, 0, 8, 16}, right = {8, 0, 16, 16};
    FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);
    ICONINFO info = {TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals stay ours to delete at once.
    DeleteObject(mask);
    DeleteObject(color);
    ASSERT_NE(nullptr, icon);
    HBITMAP bitmap = CreateBitmapFromIcon(icon);
    ASSERT_NE(nullptr, bitmap);
    DIBSECTION ds = {};
    // GetObjectW fills the whole DIBSECTION for a DIB section alone; a device bitmap would return
    // the smaller size of a BITMAP.
    ASSERT_EQ(static_cast<int>(sizeof(ds)), GetObjectW(bitmap, sizeof(ds), &ds));
    EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
    EXPECT_EQ(16, ds.dsBm.bmWidth);
    auto* px = static_cast<DWORD*>(ds.dsBm.bmBits);
    // Columns 2 and 12 of memory row 8 sample the hidden and the shown half. The rows are alike,
    // so the row order does not matter.
    EXPECT_EQ(0u, px[8 * 16 + 2] >> 24);
    EXPECT_EQ(255u, px[8 * 16 + 12] >> 24);
    EXPECT_EQ(0xFFFFFFu, px[8 * 16 + 12] & 0xFFFFFF);
    DeleteObject(bitmap);
    DestroyIcon(icon);
    EXPECT_EQ(nullptr, CreateBitmapFromIcon(nullptr));
}

TEST(BitmapEffects, GetIconImageSize_ReadsTheColourOrHalfTheMonochromeMask)
{
    // A 24 x 20 colour icon and a monochrome one of 24 x 20 (its mask holds both halves: 24 x 40).
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateCompatibleBitmap(screen, 24, 20);
    ReleaseDC(nullptr, screen);
    HBITMAP mask = CreateBitmap(24, 20, 1, 1, nullptr);
    ICONINFO colorInfo = {TRUE, 0, 0, mask, color};
    HICON colorIcon = CreateIconIndirect(&colorInfo);
    HBITMAP doubleMask = CreateBitmap(24, 40, 1, 1, nullptr);
    ICONINFO monoInfo = {TRUE, 0, 0, doubleMask, nullptr};
    HICON monoIcon = CreateIconIndirect(&monoInfo);
    DeleteObject(mask);
    DeleteObject(color);
    DeleteObject(doubleMask);
    ASSERT_NE(nullptr, colorIcon);
    ASSERT_NE(nullptr, monoIcon);
    struct Case
    {
        HICON icon;
        BOOL fromMask;
        BOOL read;
        CSize expected;
    };
    // Without leave to use the mask, a monochrome icon still succeeds but gives 0 x 0. A null icon
    // fails and leaves the caller's size as it was, which the -1 values show.
    const Case cases[] = {
        {colorIcon, FALSE, TRUE, CSize(24, 20)}, {colorIcon, TRUE, TRUE, CSize(24, 20)},
        {monoIcon, TRUE, TRUE, CSize(24, 20)},   {monoIcon, FALSE, TRUE, CSize(0, 0)},
        {nullptr, TRUE, FALSE, CSize(-1, -1)},
    };
    for (const Case& c : cases) {
        CSize size(-1, -1);
        EXPECT_EQ(c.read, GetIconImageSize(c.icon, size, c.fromMask)) << (&c - cases);
        EXPECT_EQ(c.expected, size) << (&c - cases);
    }
    DestroyIcon(colorIcon);
    DestroyIcon(monoIcon);
}

TEST(MemoryDC, SetSizeKeepsOneDibOfTheSize)
{
    CMemoryDC mem;
    mem.SetSize(CSize(5, 4));
    ASSERT_NE(nullptr, mem.GetDC().GetSafeHdc());
    HGDIOBJ first = mem.GetBitmap().GetSafeHandle();
    ASSERT_NE(nullptr, first);
    mem.SetSize(CSize(5, 4));
    // Asking for the same size again must keep the bitmap and not build a new one.
    EXPECT_EQ(first, mem.GetBitmap().GetSafeHandle());
    mem.SetSize(CSize(8, 2));
    BITMAP bm = {};
    GetObjectW(mem.GetBitmap().GetSafeHandle(), sizeof(bm), &bm);
    EXPECT_EQ(8, bm.bmWidth);
    EXPECT_EQ(32, bm.bmBitsPixel);
    // After a change of size the new bitmap must be the one selected in the DC, or drawing would
    // go elsewhere.
    EXPECT_EQ(mem.GetBitmap().GetSafeHandle(), GetCurrentObject(mem.GetDC().GetSafeHdc(), OBJ_BITMAP));
}
