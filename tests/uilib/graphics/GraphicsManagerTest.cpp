// The graphics manager's factory and bevel colours.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/graphics/GraphicsManager.h"

#include <gtest/gtest.h>

// Puts four colours, each with alpha 0.6, through PrepareBevelColors and compares both results
// with the CLxDrawManager colour helpers, then tries the empty colour.
TEST(GraphicsManager, PrepareBevelColors_DarkerByATenthAndLightnessNearWhite)
{
    const COLORREF colors[] = {RGB(40, 90, 160), RGB(200, 30, 30), RGB(128, 128, 128), RGB(0, 0, 0)};
    for (COLORREF c : colors) {
        CLxGraphicsColor dark;
        CLxGraphicsColor light;
        EXPECT_EQ(3, CLxGraphicsManager::PrepareBevelColors(CLxGraphicsColor(c, 0.6), dark, light));
        EXPECT_EQ(CLxDrawManager::ColorMakeDarker(c, 0.1, FALSE), dark.ToColorRef()) << std::hex << c;
        EXPECT_EQ(CLxDrawManager::SetColorLightness(c, 0.97), light.ToColorRef()) << std::hex << c;
        double h = 0, s = 0, l = 0;
        // The tolerance covers rounding to 8-bit channels: lightness 0.97 is 247.35 out of 255,
        // which a COLORREF cannot hold exactly.
        CLxDrawManager::RGBtoHSL(light.ToColorRef(), &h, &s, &l);
        EXPECT_NEAR(0.97, l, 0.01) << std::hex << c;
        EXPECT_EQ(0.6, dark.a);
        EXPECT_EQ(0.6, light.a);
    }
    // The empty colour gives empty bevel colours.
    CLxGraphicsColor dark(1, 1, 1);
    // Both outputs start as set colours, so the checks below pass only if the call overwrites
    // them.
    CLxGraphicsColor light(1, 1, 1);
    CLxGraphicsManager::PrepareBevelColors(CLxGraphicsColor(), dark, light);
    EXPECT_TRUE(dark.IsEmpty());
    EXPECT_TRUE(light.IsEmpty());
}
