// Colour arithmetic of the draw manager and the GDI selectors.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

using DM = CLxDrawManager;

// Pins the exact results of the draw manager's colour functions, then the scoped helpers that
// select GDI objects. The colour functions are called statically with no shared state, and many
// expected values depend on whether a half is cut or rounded, which differs between them. The
// selector tests note the DC's current objects first, open an inner scope for the helper, and
// compare the objects again once its destructor has run.
TEST(ColorArithmetic, ScaleColor_CapsEachChannelAt255)
{
    EXPECT_EQ(RGB(255, 150, 0), DM::ScaleColor(RGB(200, 100, 0), 150));
    EXPECT_EQ(RGB(100, 50, 0), DM::ScaleColor(RGB(200, 100, 0), 50));
}

TEST(ColorArithmetic, ScaleColorChannels_LightensBlackOnlyAboveOne)
{
    // Multiplying cannot lighten a zero channel, so above 1 it becomes 255 * (factor - 1): 1.2
    // gives 51.
    EXPECT_EQ(RGB(51, 51, 51), DM::ScaleColorChannels(RGB(0, 0, 0), 1.2, 1.2, 1.2));
    EXPECT_EQ(RGB(0, 0, 0), DM::ScaleColorChannels(RGB(0, 0, 0), 0.8, 0.8, 0.8));
    // Each byte keeps its place, so the same call works on DIB pixels.
    EXPECT_EQ(RGB(100, 128, 255), DM::ScaleColorChannels(RGB(200, 0, 250), 0.5, 1.5, 2.0));
}

TEST(ColorArithmetic, ScaleColorChannel_Table)
{
    // This function rounds: 101 * 0.5 = 50.5 gives 51, and zero at 1.5 gives 127.5 and so 128.
    struct Case { int v; double f; int expected; } cases[] = {
        {0, 1.5, 128}, {0, 1.0, 0}, {100, 0.5, 50}, {101, 0.5, 51}, {200, 2.0, 255}, {255, 1.0, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ScaleColorChannel(c.v, c.f)) << c.v << " x " << c.f;
}

TEST(ColorArithmetic, MixAndInterpolate)
{
    // The percentage is the share of the first colour, and the result is cut: 255 * 25 / 100 =
    // 63.75 gives 63.
    EXPECT_EQ(RGB(63, 63, 63), DM::MixColors(RGB(255, 255, 255), RGB(0, 0, 0), 25));
    EXPECT_EQ(RGB(10, 20, 30), DM::MixColors(RGB(10, 20, 30), RGB(200, 200, 200), 100));
    EXPECT_EQ(RGB(127, 127, 127), DM::InterpolateColor(RGB(0, 0, 0), RGB(255, 255, 255), 0.5));
    // A ratio above 1 may not overflow the byte: 200 + 2 * 55 would be 310, and red ends at 255.
    EXPECT_EQ(RGB(255, 0, 0), DM::InterpolateColor(RGB(200, 0, 0), RGB(255, 0, 0), 2.0));
}

TEST(ColorArithmetic, HslRoundTripAndGrey)
{
    // HLStoRGB takes lightness before saturation, while RGBtoHSL returns saturation before
    // lightness; the round trips below therefore pass h, l, s. With saturation 0 the hue has no
    // effect.
    EXPECT_EQ(RGB(127, 127, 127), DM::HLStoRGB(0.3, 0.5, 0.0));
    double h, s, l;
    DM::RGBtoHSL(RGB(255, 0, 0), &h, &s, &l);
    EXPECT_DOUBLE_EQ(0.0, h);
    EXPECT_DOUBLE_EQ(1.0, s);
    EXPECT_DOUBLE_EQ(0.5, l);
    DM::RGBtoHSL(RGB(0, 0, 255), &h, &s, &l);
    EXPECT_NEAR(2.0 / 3.0, h, 1e-12);
    EXPECT_EQ(RGB(0, 0, 255), DM::HLStoRGB(h, l, s));
    DM::RGBtoHSL(RGB(0, 255, 0), &h, &s, &l);
    EXPECT_NEAR(1.0 / 3.0, h, 1e-12);
    EXPECT_EQ(RGB(0, 255, 0), DM::HLStoRGB(h, l, s));
    EXPECT_EQ(RGB(0, 255, 0), DM::HLStoRGBDegrees(120.0, 0.5, 1.0));
    EXPECT_EQ(RGB(255, 0, 0), DM::HLStoRGBDegrees(0.0, 0.5, 1.0));
}

TEST(ColorArithmetic, HsvEdges)
{
    double h, s, v;
    DM::RGBtoHSV(RGB(128, 128, 128), &h, &s, &v);
    // HSV hue is in degrees, unlike the 0 to 1 hue of HSL. Grey has no hue of its own and reports
    // 60, black reports -1, so callers must not take either for a real colour angle.
    EXPECT_DOUBLE_EQ(60.0, h);
    EXPECT_DOUBLE_EQ(0.0, s);
    EXPECT_NEAR(0.50196, v, 1e-5);
    DM::RGBtoHSV(RGB(0, 0, 0), &h, &s, &v);
    EXPECT_DOUBLE_EQ(-1.0, h);
    // 360 is not wrapped to 0: it gives magenta, where 0 gives red.
    EXPECT_EQ(RGB(255, 0, 255), DM::HSVtoRGB(360.0, 1.0, 1.0));
    EXPECT_EQ(RGB(255, 0, 0), DM::HSVtoRGB(0.0, 1.0, 1.0));
    EXPECT_EQ(RGB(0, 0, 255), DM::HSVtoRGB(240.0, 1.0, 1.0));
    // 0.5 * 255 = 127.5 is rounded up to 128 here, while HLStoRGB cuts the same value to 127.
    EXPECT_EQ(RGB(128, 128, 128), DM::HSVtoRGB(0.0, 0.0, 0.5));
}

TEST(ColorArithmetic, LightnessTests)
{
    EXPECT_TRUE(DM::IsDarkColor(0));
    EXPECT_FALSE(DM::IsLightColor(0));
    EXPECT_FALSE(DM::IsVeryLightColor(0));
    EXPECT_TRUE(DM::IsLightColor(RGB(200, 200, 200)));
    EXPECT_FALSE(DM::IsVeryLightColor(RGB(200, 200, 200)));
    EXPECT_TRUE(DM::IsVeryLightColor(RGB(255, 255, 255)));
    EXPECT_TRUE(DM::IsDarkColor(RGB(60, 60, 60)));
}

TEST(ColorArithmetic, LighterAndDarker)
{
    // For black, 0.1 gives 50 and not the 25 that a tenth of 255 would be; 0.2 gives the plain 51.
    EXPECT_EQ(RGB(50, 50, 50), DM::ColorMakeLighter(0, 0.1, FALSE));
    EXPECT_EQ(RGB(51, 51, 51), DM::ColorMakeLighter(0, 0.2, FALSE));
    // A ratio above 1 ends at black and does not wrap below zero.
    EXPECT_EQ(RGB(0, 0, 0), DM::ColorMakeDarker(RGB(200, 100, 50), 1.5, FALSE));
    EXPECT_EQ(RGB(63, 63, 63), DM::ColorMakeDarker(RGB(127, 127, 127), 0.5, FALSE));
    EXPECT_EQ(RGB(127, 127, 127), DM::SetColorLightness(RGB(10, 10, 10), 0.5));
    // The fraction is measured from the next lower whole number: -1.75 lies 0.25 above -2.
    EXPECT_DOUBLE_EQ(0.25, PositiveFraction(-1.75));
    EXPECT_DOUBLE_EQ(0.5, PositiveFraction(2.5));
}

TEST(ColorArithmetic, MixColorsHSV_TakesSecondValueAndZeroWeightsGiveBlack)
{
    // Two zero weights leave no total to divide by, and the result is black.
    EXPECT_EQ(RGB(0, 0, 0), DM::MixColorsHSV(RGB(255, 0, 0), RGB(0, 0, 255), 1.0, 0, 0));
    // Same hue, the second colour's value.
    EXPECT_EQ(RGB(128, 0, 0), DM::MixColorsHSV(RGB(255, 0, 0), RGB(128, 0, 0), 1.0, 1, 1));
}

TEST(GdiSelectors, ObjectSelectorRestoresThePreviousObjectAndKeepsTheSelectedOne)
{
    TestSurface surface(4, 4);
    HDC hdc = surface.Dc().GetSafeHdc();
    HGDIOBJ brush0 = GetCurrentObject(hdc, OBJ_BRUSH);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    {
        ObjectSelector selection(hdc, brush);
        EXPECT_TRUE(selection.Ok());
        EXPECT_EQ(brush, GetCurrentObject(hdc, OBJ_BRUSH));
    }
    EXPECT_EQ(brush0, GetCurrentObject(hdc, OBJ_BRUSH));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush)) << "the caller still owns the object";
    DeleteObject(brush);
    {
        // A null object or a null DC selects nothing, and the destructors must then leave the DC's
        // brush alone.
        ObjectSelector none(hdc, nullptr);
        EXPECT_FALSE(none.Ok());
        ObjectSelector noDc(nullptr, brush0);
        EXPECT_FALSE(noDc.Ok());
    }
    EXPECT_EQ(brush0, GetCurrentObject(hdc, OBJ_BRUSH));
}

TEST(GdiSelectors, BitmapDcHoldsTheBitmapForTheScopeAndDeletesItsDc)
{
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    HDC dc = nullptr;
    {
        BitmapDC selected(bitmap);
        ASSERT_TRUE(selected.Ok());
        // The raw handle is kept beyond the scope so that its deletion can be checked afterwards.
        dc = selected.Dc();
        EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(dc));
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
        EXPECT_EQ(dc, selected.Cdc().GetSafeHdc());
    }
    EXPECT_EQ(0u, GetObjectType(dc)) << "the memory DC is deleted";
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(bitmap)) << "the caller still owns the bitmap";
    {
        // A bitmap still held by another DC could not be selected again, so success here proves
        // that the first helper released it.
        BitmapDC again(bitmap);
        EXPECT_TRUE(again.Ok()) << "the bitmap was selected out";
    }
    DeleteObject(bitmap);
    BitmapDC none(nullptr);
    EXPECT_FALSE(none.Ok());
}

TEST(GdiSelectors, FontTextMetricsMeasuresTheFontAndKeepsTheDcsOwn)
{
    TestSurface surface(4, 4);
    HDC hdc = surface.Dc().GetSafeHdc();
    HGDIOBJ font0 = GetCurrentObject(hdc, OBJ_FONT);
    CFont tall;
    tall.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    TEXTMETRICW own = {};
    GetTextMetricsW(hdc, &own);
    const TEXTMETRICW measured = FontTextMetrics(hdc, tall.GetSafeHandle());
    // A negative height asks for 40 units of character height; the cell height in tmHeight adds
    // the internal leading, so it is at least 40.
    EXPECT_GE(measured.tmHeight, 40);
    EXPECT_NE(own.tmHeight, measured.tmHeight);
    EXPECT_EQ(font0, GetCurrentObject(hdc, OBJ_FONT));
}

TEST(GdiSelectors, RestoreThePreviousObjectsAndDeleteOwnedOnes)
{
    TestSurface surface(4, 4);
    HDC hdc = surface.Dc().GetSafeHdc();
    HGDIOBJ pen0 = GetCurrentObject(hdc, OBJ_PEN);
    HGDIOBJ brush0 = GetCurrentObject(hdc, OBJ_BRUSH);
    HGDIOBJ font0 = GetCurrentObject(hdc, OBJ_FONT);
    HGDIOBJ ownedPen = nullptr, ownedBrush = nullptr;
    {
        PenSelector pen(surface.Dc(), RGB(255, 0, 0), 1);
        BrushSelector brush(surface.Dc(), RGB(0, 255, 0));
        // A null font selects the regular font of the global UI data.
        FontSelector font(surface.Dc(), nullptr);
        ownedPen = GetCurrentObject(hdc, OBJ_PEN);
        ownedBrush = GetCurrentObject(hdc, OBJ_BRUSH);
        EXPECT_NE(pen0, ownedPen);
        EXPECT_NE(brush0, ownedBrush);
        EXPECT_EQ(g_globalUiData.regularFont.GetSafeHandle(), GetCurrentObject(hdc, OBJ_FONT));
    }
    EXPECT_EQ(pen0, GetCurrentObject(hdc, OBJ_PEN));
    EXPECT_EQ(brush0, GetCurrentObject(hdc, OBJ_BRUSH));
    EXPECT_EQ(font0, GetCurrentObject(hdc, OBJ_FONT));
    // GetObjectType returns 0 for a handle that no longer exists, so the pen and brush made from a
    // colour were deleted with their selectors.
    EXPECT_EQ(0u, GetObjectType(ownedPen));
    EXPECT_EQ(0u, GetObjectType(ownedBrush));
    {
        // The cast picks the overload that takes a pen; with null the current pen stays selected.
        PenSelector none(surface.Dc(), static_cast<CPen*>(nullptr));
        EXPECT_EQ(pen0, GetCurrentObject(hdc, OBJ_PEN));
    }
    EXPECT_EQ(pen0, GetCurrentObject(hdc, OBJ_PEN));
}
