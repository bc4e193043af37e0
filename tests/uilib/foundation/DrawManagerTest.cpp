// Draw manager: 32-bit DIBs, region effects and gradients, checked pixel by pixel.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/ToolBarImages.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Expected colour of gradient band i out of 64, mixed per channel with integer weights. Between 0
// and 252, band 32 gives 252 x 32 / 64 = 126 and band 63 gives 248, so the last band stops just
// short of the finish colour.
COLORREF BandColor(COLORREF s, COLORREF f, int i)
{
    auto ch = [i](int a, int b) { return (a * (64 - i) + b * i) >> 6; };
    return RGB(ch(GetRValue(s), GetRValue(f)), ch(GetGValue(s), GetGValue(f)), ch(GetBValue(s), GetBValue(f)));
}

// The draw manager blends through the image strips' AlphaBlend binding, which the first strip makes: the test
// program holds one strip from the start, as a program with toolbars does.
class FirstStripEnvironment : public ::testing::Environment {
public:
    void SetUp() override { strip = std::make_unique<CLxToolBarImages>(); }
    void TearDown() override { strip.reset(); }

private:
    // Held from before the first test until TearDown after the last one; gtest takes ownership of
    // the environment object registered below.
    std::unique_ptr<CLxToolBarImages> strip;
};

::testing::Environment* const firstStrip = ::testing::AddGlobalTestEnvironment(new FirstStripEnvironment);

} // namespace

TEST(Dib, CreateDIB32_IsBottomUpAndRefusesEmptySizes)
{
    // Starts as a non-null value so that the null check after the refused call shows the function
    // cleared it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(nullptr, CreateDIB32(SIZE{0, 5}, &bits));
    EXPECT_EQ(nullptr, bits);
    EXPECT_EQ(nullptr, CreateDIB32(SIZE{5, 0}, &bits));
    HBITMAP dib = CreateDIB32(SIZE{3, 2}, &bits);
    ASSERT_NE(nullptr, dib);
    ASSERT_NE(nullptr, bits);
    DIBSECTION ds = {};
    ASSERT_EQ(static_cast<int>(sizeof(ds)), GetObjectW(dib, sizeof(ds), &ds));
    EXPECT_EQ(32, ds.dsBmih.biBitCount);
    // A positive biHeight marks a bottom-up DIB.
    EXPECT_EQ(2, ds.dsBmih.biHeight);
    DeleteObject(dib);
    // A negative height asks for top-down rows and must not be refused like the empty sizes above.
    HBITMAP topDown = CreateDIB24(SIZE{3, -2}, &bits);
    ASSERT_NE(nullptr, topDown);
    GetObjectW(topDown, sizeof(ds), &ds);
    EXPECT_EQ(24, ds.dsBmih.biBitCount);
    DeleteObject(topDown);
}

TEST(Dib, CopyBitmapTo32_MakesTheTransparentColourFullyTransparent)
{
    HDC screen = GetDC(nullptr);
    // Made for the screen DC, because a fresh memory DC holds a monochrome bitmap and would yield
    // a monochrome one.
    HBITMAP ddb = CreateCompatibleBitmap(screen, 2, 1);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ddb);
    SetPixel(dc, 0, 0, RGB(255, 0, 255));
    SetPixel(dc, 1, 0, RGB(10, 20, 30));
    // A bitmap can be selected into only one DC at a time, so it is taken out before the copy
    // function gets it.
    SelectObject(dc, old);
    DeleteDC(dc);
    void* bits = nullptr;
    HBITMAP copy = CopyBitmapTo32(ddb, RGB(255, 0, 255));
    ASSERT_NE(nullptr, copy);
    DIBSECTION ds = {};
    GetObjectW(copy, sizeof(ds), &ds);
    bits = ds.dsBm.bmBits;
    auto* px = static_cast<DWORD*>(bits);
    // The key pixel loses its colour as well as its alpha. The other one becomes opaque: 10, 20,
    // 30 is 0A, 14, 1E behind an alpha of FF.
    EXPECT_EQ(0u, px[0]);
    EXPECT_EQ(0xFF0A141Eu, px[1]);
    DeleteObject(copy);
    DeleteObject(ddb);
}

TEST(Dib, CopyBitmapTo32_CopiesA32BitDibWithItsAlpha)
{
    void* bits = nullptr;
    HBITMAP src = CreateDIB32(SIZE{2, 2}, &bits);
    auto* px = static_cast<DWORD*>(bits);
    // The two marked pixels sit in opposite corners, so a copy with flipped rows would show. In
    // the second one the channels exceed the alpha, so it survives only if the bytes are copied
    // without any premultiplying or clamping.
    px[0] = 0x80402010;
    px[3] = 0x01020304;
    // (COLORREF)-1 stands for no transparent colour.
    HBITMAP copy = CopyBitmapTo32(src, (COLORREF)-1);
    ASSERT_NE(nullptr, copy);
    DIBSECTION ds = {};
    GetObjectW(copy, sizeof(ds), &ds);
    auto* out = static_cast<DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(0x80402010u, out[0]);
    EXPECT_EQ(0x01020304u, out[3]);
    DeleteObject(copy);
    DeleteObject(src);
}

TEST(Dib, SetBitmapRectAlphaAndClearBitmapRectColor)
{
    void* bits = nullptr;
    HBITMAP dib = CreateDIB32(SIZE{4, 4}, &bits);
    auto* px = static_cast<DWORD*>(bits);
    for (int i = 0; i < 16; ++i)
        px[i] = 0x00112233;
    // The rectangle is given in picture coordinates from the top. Index 12 is picture pixel (0,
    // 0), and index 14 is column 2, just past the right edge.
    SetBitmapRectAlpha(CRect(0, 0, 2, 4), dib, 0x7F);
    // Row 0 of the picture is the last row of a bottom-up DIB.
    EXPECT_EQ(0x7F112233u, px[12]);
    EXPECT_EQ(0x00112233u, px[14]);
    // The colour is compared without the alpha byte: index 12 carries alpha 0x7F by now and is
    // cleared like the others.
    ClearBitmapRectColor(CRect(0, 0, 4, 4), dib, RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(0u, px[5]);
    EXPECT_EQ(0u, px[12]);
    // Only columns 2 and 3 of rows 2 and 3 are left after clipping. Index 3 is the lower right
    // picture pixel, and its colour is 0 from the clearing above.
    SetBitmapRectAlpha(CRect(2, 2, 10, 10), dib, 0xFF); // clipped to the bitmap
    EXPECT_EQ(0xFF000000u, px[3]);
    DeleteObject(dib);
}

TEST(DrawManager, HighlightRect_PercentagesAndTransparency)
{
    TestSurface s(4, 1, RGB(0, 0, 0));
    s.SetPixel(0, 0, 0x00204060); // r 0x20 g 0x40 b 0x60
    s.SetPixel(1, 0, 0x00FF00FF); // magenta, alpha 0
    s.SetPixel(2, 0, 0x80FF00FF); // magenta, alpha 0x80
    s.SetPixel(3, 0, 0x00000000);
    CLxDrawManager dm(s.Dc());
    // At 100 percent nothing is written at all: the alpha byte stays 0, while the 150 percent call
    // below sets it to 255.
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 4, 1), 100));
    EXPECT_EQ(0x00204060u, s.Pixel(0, 0));

    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 4, 1), 150, RGB(255, 0, 255), 0));
    // Each channel times 1.5: 0x20 becomes 0x30, 0x40 becomes 0x60 and 0x60 becomes 0x90.
    EXPECT_EQ(0xFF306090u, s.Pixel(0, 0));
    EXPECT_EQ(0x00FF00FFu, s.Pixel(1, 0)); // whole value equals the key: left alone
    EXPECT_EQ(0xFFFF80FFu, s.Pixel(2, 0)); // alpha differs: scaled, zero channel becomes 128
    EXPECT_EQ(0xFF808080u, s.Pixel(3, 0));

    // Put back because the previous call has rewritten this pixel.
    s.SetPixel(2, 0, 0x80FF00FF);
    EXPECT_TRUE(dm.HighlightRect(CRect(2, 0, 3, 1), 150, RGB(255, 0, 255), 1));
    EXPECT_EQ(0x80FF00FFu, s.Pixel(2, 0)); // tolerance 1 ignores the alpha byte

    // 150 percent together with a blend colour is refused; the next test shows 50 percent with one
    // being accepted.
    EXPECT_FALSE(dm.HighlightRect(CRect(0, 0, 4, 1), 150, (COLORREF)-1, 0, RGB(1, 2, 3)));
}

TEST(DrawManager, HighlightRect_MixesWithHighlightOrBlendColour)
{
    TestSurface s(2, 1, RGB(30, 60, 90));
    CLxDrawManager dm(s.Dc());
    // A percentage of -1 mixes two parts of the pixel with one part of the highlight colour, hence
    // the 60, 120 and 180 in the expected value. The highlight is read from the global data
    // because it is not a fixed colour.
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 1, 1), -1));
    COLORREF h = g_globalUiData.btnHighlightColor;
    EXPECT_EQ(RGB((60 + GetRValue(h)) / 3, (120 + GetGValue(h)) / 3, (180 + GetBValue(h)) / 3), s.Color(0, 0));
    EXPECT_TRUE(dm.HighlightRect(CRect(1, 0, 2, 1), 50, (COLORREF)-1, 0, RGB(130, 160, 190)));
    // Halfway between pixel and blend colour: (30 + 130) / 2 = 80, and likewise for the other
    // channels.
    EXPECT_EQ(RGB(80, 110, 140), s.Color(1, 0));
    EXPECT_EQ(255, s.Alpha(1, 0));
}

TEST(DrawManager, GrayRect_MixesTheGreyWithTheDisabledColour)
{
    TestSurface s(2, 1, RGB(255, 0, 0)); // lightness 0.5 -> grey 127
    s.SetPixel(1, 0, 0x00FF00FF);
    CLxDrawManager dm(s.Dc());
    EXPECT_TRUE(dm.GrayRect(CRect(0, 0, 2, 1), -1, RGB(255, 0, 255), RGB(255, 255, 255)));
    // Grey 127 averaged with the white disabled colour: (127 + 255) / 2 = 191.
    EXPECT_EQ(RGB(191, 191, 191), s.Color(0, 0));
    // This pixel equals the key with alpha 0 and is left as it was.
    EXPECT_EQ(0x00FF00FFu, s.Pixel(1, 0));
    // Overwrites the key pixel too, so the second call has something to grey in column 1.
    s.Fill(RGB(255, 0, 0));
    EXPECT_TRUE(dm.GrayRect(CRect(0, 0, 2, 1), 50));
    // With 50 percent the grey is halved instead of being mixed with a disabled colour.
    EXPECT_EQ(RGB(64, 64, 64), s.Color(1, 0));
}

TEST(DrawManager, MirrorRect_ReversesColumnsOrRows)
{
    // An odd width has a middle column that must stay in place, an even one has none.
    for (int width : {4, 5}) {
        TestSurface s(width, 2);
        for (int x = 0; x < width; ++x) {
            // Raw values that differ for every pixel, so any misplaced column or row is seen.
            s.SetPixel(x, 0, x + 1);
            s.SetPixel(x, 1, 0x100 + x);
        }
        CLxDrawManager dm(s.Dc());
        dm.MirrorRect(CRect(0, 0, width, 2), TRUE);
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(static_cast<DWORD>(width - x), s.Pixel(x, 0)) << width << " " << x;
        // Works on the columns already reversed above. For width 4 the top row was 4, 3, 2, 1 and
        // moves to the bottom, while the former bottom row, now starting with 0x103, comes up.
        dm.MirrorRect(CRect(0, 0, width, 2), FALSE);
        EXPECT_EQ(static_cast<DWORD>(width), s.Pixel(0, 1));
        EXPECT_EQ(static_cast<DWORD>(0x100 + width - 1), s.Pixel(0, 0));
    }
}

TEST(DrawManager, MirrorRect_OutsideTheClipBoxDoesNothing)
{
    TestSurface s(4, 1);
    s.SetPixel(0, 0, 1);
    CLxDrawManager dm(s.Dc());
    // Eight columns on a surface four wide: the call is dropped as a whole. A mirror clipped to
    // the surface would have moved the 1 to column 3.
    dm.MirrorRect(CRect(0, 0, 8, 1), TRUE);
    EXPECT_EQ(1u, s.Pixel(0, 0));
}

TEST(DrawManager, FillAlpha_OrsTheAlphaByte)
{
    TestSurface s(2, 1, RGB(1, 2, 3));
    s.SetPixel(1, 0, 0x01010203);
    CLxDrawManager dm(s.Dc());
    // The second pixel starts with alpha 1 to tell OR from overwriting: 0x01 | 0x80 is 0x81, a
    // plain store would leave 0x80.
    dm.FillAlpha(CRect(0, 0, 2, 1), 0x80);
    EXPECT_EQ(0x80010203u, s.Pixel(0, 0));
    EXPECT_EQ(0x81010203u, s.Pixel(1, 0));
}

TEST(Gradient, VerticalBandsRunFromStartAtLeftToFinish)
{
    TestSurface s(128, 4);
    CLxDrawManager dm(s.Dc());
    COLORREF start = RGB(0, 0, 255), finish = RGB(255, 128, 0);
    // 128 columns over 64 bands make two columns per band: columns 0 and 1 are band 0, column 64
    // is band 32 and column 127 is band 63.
    dm.FillGradient(CRect(0, 0, 128, 4), start, finish, FALSE);
    EXPECT_EQ(start, s.Color(0, 0));
    EXPECT_EQ(start, s.Color(1, 3));
    EXPECT_EQ(BandColor(start, finish, 32), s.Color(64, 2));
    EXPECT_EQ(BandColor(start, finish, 63), s.Color(127, 0));
    s.SavePng("gradient_vertical_bands");
}

TEST(Gradient, HorizontalFlagPutsStartAtTheBottom)
{
    TestSurface s(4, 64);
    CLxDrawManager dm(s.Dc());
    // One row per band, counted from the bottom: row 63 is band 0, row 31 is band 32 and row 0 is
    // band 63.
    dm.FillGradient(CRect(0, 0, 4, 64), RGB(0, 0, 0), RGB(252, 252, 252), TRUE);
    EXPECT_EQ(RGB(0, 0, 0), s.Color(0, 63));
    EXPECT_EQ(BandColor(0, RGB(252, 252, 252), 63), s.Color(0, 0));
    EXPECT_EQ(BandColor(0, RGB(252, 252, 252), 32), s.Color(0, 31));
}

TEST(Gradient, FlatPartsAboveOneHundredPercentDrawOnlyTheFlats)
{
    TestSurface s(100, 1, RGB(9, 9, 9));
    CLxDrawManager dm(s.Dc());
    // The start flat takes 30 of the 100 columns, 0 to 29. The end flat takes 80 percent of the
    // remaining 70, which is 56, and so begins at 44. Columns 30 to 43 keep the backdrop.
    dm.FillGradient(CRect(0, 0, 100, 1), RGB(255, 0, 0), RGB(0, 0, 255), FALSE, 30, 80);
    EXPECT_EQ(RGB(255, 0, 0), s.Color(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), s.Color(29, 0));
    EXPECT_EQ(RGB(9, 9, 9), s.Color(30, 0)); // the end flat takes 80 percent of what is left: 44..99
    EXPECT_EQ(RGB(9, 9, 9), s.Color(43, 0));
    EXPECT_EQ(RGB(0, 0, 255), s.Color(44, 0));
    EXPECT_EQ(RGB(0, 0, 255), s.Color(99, 0));
}

TEST(Gradient, EqualColoursFillSolid)
{
    TestSurface s(5, 5);
    CLxDrawManager dm(s.Dc());
    // A one-pixel margin is left around the rectangle, so the corner check shows that the solid
    // fill stays inside it.
    dm.FillGradient(CRect(1, 1, 4, 4), RGB(1, 2, 3), RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), s.Color(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), s.Color(0, 0));
}

TEST(Gradient, OnGlassTheGradientIsOpaque)
{
    TestSurface s(64, 2, RGB(0, 0, 0));
    // The glass switch is global. It is set back straight after the drawing, before the checks, so
    // later tests paint in the normal way.
    LxImageSwitches::SetDrawingOnGlass(TRUE);
    CLxDrawManager dm(s.Dc());
    dm.FillGradient(CRect(0, 0, 64, 2), RGB(0, 0, 255), RGB(255, 0, 0), FALSE);
    LxImageSwitches::SetDrawingOnGlass(FALSE);
    EXPECT_EQ(255, s.Alpha(0, 0));
    EXPECT_EQ(255, s.Alpha(63, 1));
    EXPECT_EQ(RGB(0, 0, 255), s.Color(0, 0));
}

TEST(Gradient, ByAngleMirrorAnglesDrawTheSamePicture)
{
    TestSurface a(40, 30), b(40, 30);
    CLxDrawManager(a.Dc()).FillGradientByAngle(CRect(0, 0, 40, 30), RGB(255, 0, 0), RGB(0, 0, 255), 45);
    CLxDrawManager(b.Dc()).FillGradientByAngle(CRect(0, 0, 40, 30), RGB(255, 0, 0), RGB(0, 0, 255), 315);
    // 45 and 315 degrees must agree in every pixel; the mask leaves the alpha byte out of the
    // comparison.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(a.Pixel(x, y) & 0xFFFFFF, b.Pixel(x, y) & 0xFFFFFF) << x << "," << y;
    // The start colour sits at the upper left and the finish at the lower right. The limits are
    // loose because the corners need not hit the pure end colours.
    EXPECT_GT(GetRValue(a.Color(0, 0)), 240);
    EXPECT_LT(GetRValue(a.Color(39, 29)), 15);
    a.SavePng("gradient_angle_45");

    TestSurface c(16, 64), d(16, 64);
    CLxDrawManager(c.Dc()).FillGradientByAngle(CRect(0, 0, 16, 64), RGB(255, 0, 0), RGB(0, 0, 255), 90);
    CLxDrawManager(d.Dc()).FillGradient(CRect(0, 0, 16, 64), RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
    // 90 degrees equals the plain gradient with its flag TRUE, alpha included. The colour changes
    // by row only, so one column is enough.
    for (int y = 0; y < 64; ++y)
        ASSERT_EQ(c.Pixel(3, y), d.Pixel(3, y)) << y;
}

TEST(Gradient, GridColorRecordFillsAndFramesOnlyWhenItsFillIsSet)
{
    const COLORREF back = RGB(7, 7, 7), fill = RGB(255, 0, 0), border = RGB(0, 128, 0);
    // Each case lists the record's colours, the noBorder argument, the expected return value, and
    // the colours expected on the outermost pixels and in the centre. In the first case a gradient
    // and a border are set, yet the unset fill suppresses both.
    const struct {
        const char* name;
        COLORREF fill, gradient, border;
        BOOL noBorder, drawn;
        COLORREF edge, inside;
    } cases[] = {
        {"unset fill", (COLORREF)-1, RGB(0, 0, 255), border, FALSE, FALSE, back, back},
        {"solid, framed", fill, (COLORREF)-1, border, FALSE, TRUE, border, fill},
        {"solid, told no border", fill, (COLORREF)-1, border, TRUE, TRUE, fill, fill},
        {"solid, no border colour", fill, (COLORREF)-1, (COLORREF)-1, FALSE, TRUE, fill, fill},
    };
    for (const auto& c : cases) {
        TestSurface s(20, 64, back);
        DIRU_GRID_COLOR_DATA::ColorData record;
        record.fill = c.fill;
        record.fillGradient = c.gradient;
        record.border = c.border;
        EXPECT_EQ(record.Draw(&s.Dc(), CRect(2, 2, 18, 62), c.noBorder), c.drawn) << c.name;
        // Column 1 is just outside the rectangle. Its right edge is exclusive, so column 17 is the
        // last one inside.
        EXPECT_EQ(s.Color(1, 30), back) << c.name;
        EXPECT_EQ(s.Color(2, 30), c.edge) << c.name;
        EXPECT_EQ(s.Color(17, 30), c.edge) << c.name;
        EXPECT_EQ(s.Color(10, 2), c.edge) << c.name;
        EXPECT_EQ(s.Color(10, 30), c.inside) << c.name;
    }

    // A gradient record runs by its own angle inside its frame.
    TestSurface a(20, 64, back), b(20, 64, back);
    DIRU_GRID_COLOR_DATA::ColorData record;
    record.fill = fill;
    record.fillGradient = RGB(0, 0, 255);
    record.gradientAngle = 45;
    record.border = border;
    EXPECT_TRUE(record.Draw(&a.Dc(), CRect(2, 2, 18, 62)));
    // Builds the reference picture by hand. The frame has to come second, because the gradient
    // fills the whole rectangle, border pixels included.
    CLxDrawManager(b.Dc()).FillGradientByAngle(CRect(2, 2, 18, 62), fill, RGB(0, 0, 255), 45);
    b.Dc().Draw3dRect(CRect(2, 2, 18, 62), border, border);
    EXPECT_EQ(a.CountDifferences(b), 0);
    EXPECT_EQ(a.Color(2, 30), border);
    // Makes sure the gradient really varies, so the match above is not one between two flat fills.
    EXPECT_NE(a.Color(4, 4), a.Color(15, 59));
}

TEST(Gradient, SplitGradientCutsAtThePercentage)
{
    TestSurface s(100, 1);
    CLxDrawManager dm(s.Dc());
    // Both parts start and finish in the same colour, which makes each solid and the cut visible.
    // 40 percent of 100 columns puts it between 39 and 40.
    dm.FillSplitGradient(CRect(0, 0, 100, 1), RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0),
                         FALSE, 40);
    EXPECT_EQ(RGB(255, 0, 0), s.Color(39, 0));
    EXPECT_EQ(RGB(0, 255, 0), s.Color(40, 0));
}

TEST(Gradient, TwoPartGradientRowsAndFrame)
{
    TestSurface s(6, 8);
    // Eight rows split into two halves of four, and each half restarts its own gradient. Row 1
    // gives 200 x 2 / 8 = 50, row 7 gives 100 + 100 x 6 / 8 = 175, so neither half quite reaches
    // its second colour.
    FillTwoPartGradient(s.Dc(), CRect(0, 0, 6, 8), RGB(0, 0, 0), RGB(200, 200, 200), RGB(100, 0, 0),
                        RGB(200, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), s.Color(0, 0));
    EXPECT_EQ(RGB(50, 50, 50), s.Color(3, 1)); // factor 2/8
    EXPECT_EQ(RGB(100, 0, 0), s.Color(0, 4));
    EXPECT_EQ(RGB(175, 0, 0), s.Color(5, 7)); // factor 6/8
    TestSurface f(6, 8);
    DrawTwoPartGradientFrame(f.Dc(), CRect(0, 0, 6, 8), RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4));
    // The top edge has the first colour and the bottom edge the last. The sides pass through the
    // colours between, so column 5 is only checked for being painted, and the inside stays
    // untouched.
    EXPECT_EQ(RGB(1, 1, 1), f.Color(2, 0));
    EXPECT_EQ(RGB(4, 4, 4), f.Color(2, 7));
    EXPECT_EQ(RGB(255, 255, 255), f.Color(2, 3));
    EXPECT_NE(RGB(255, 255, 255), f.Color(5, 3));
}

TEST(Dib, DrawAlphaBitmap_BlendsPremultipliedPixels)
{
    // The blending below depends on the AlphaBlend binding, so the test stops here if it is not
    // set.
    ASSERT_NE(nullptr, LxImageSwitches::AlphaBlendFn());
    TestSurface target(1, 1, RGB(0, 0, 200));
    TestSurface source(1, 1);
    source.SetPixel(0, 0, 0x80800000); // red 0x80 premultiplied at alpha 0x80
    DrawAlphaBitmap(target.Dc(), CRect(0, 0, 1, 1), source.Dc(), CRect(0, 0, 1, 1), 255);
    COLORREF c = target.Color(0, 0);
    // The source is already multiplied by its alpha, so it is added as it is: red 128 + 0, blue 0
    // + 200 x 127 / 255, about 100. One step of tolerance allows for rounding.
    EXPECT_NEAR(128, GetRValue(c), 1);
    EXPECT_NEAR(100, GetBValue(c), 1);
}
