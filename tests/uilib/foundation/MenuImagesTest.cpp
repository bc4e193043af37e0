// Menu glyphs: resource choice by DPI, drawing in colour variants, centring.
#include "framework/Pch.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

namespace {

// Sets the DPI scale for one test and rebuilds the glyphs around it.
class ScopedGlyphScale {
public:
    explicit ScopedGlyphScale(double scale, int bitsPerPixel = 32, BOOL highContrast = FALSE)
        : m_scale(g_globalUiData.dpiScale), m_bits(g_globalUiData.bitsPerPixel),
          m_contrast(g_globalUiData.isHighContrastBlack)
    {
        g_globalUiData.dpiScale = scale;
        g_globalUiData.bitsPerPixel = bitsPerPixel;
        g_globalUiData.isHighContrastBlack = highContrast;
        // Drops glyphs loaded under the old settings. It has to follow the three assignments, so
        // that the next use loads for the new values.
        MenuGlyphImages::CleanUp(FALSE);
    }
    ~ScopedGlyphScale()
    {
        g_globalUiData.dpiScale = m_scale;
        g_globalUiData.bitsPerPixel = m_bits;
        g_globalUiData.isHighContrastBlack = m_contrast;
        // Again after the fields are restored, so that later tests do not inherit glyphs of this
        // scale.
        MenuGlyphImages::CleanUp(FALSE);
    }

private:
    double m_scale;
    int m_bits;
    BOOL m_contrast;
};

} // namespace

TEST(MenuImages, ChoosesTheStripByScale)
{
    struct Case {
        double scale;
        int bits;
        BOOL highContrast;
        UINT id;
        int size;
        // The factor still to be applied to the chosen strip. Scale 1.75 takes the 18 pixel strip
        // made for 2.0, leaving 1.75 / 2 = 0.875; scale 1.1 keeps the 9 pixel strip and leaves
        // 1.1. With 8 bits per pixel or high contrast, strip 16129 is chosen at 9 pixels and the
        // whole scale remains.
        double remaining;
    } cases[] = {
        {1.0, 32, FALSE, 17080, 9, 1.0},   {1.25, 32, FALSE, 17304, 11, 1.0}, {1.5, 32, FALSE, 17305, 13, 1.0},
        {2.0, 32, FALSE, 17308, 18, 1.0},  {1.1, 32, FALSE, 17080, 9, 1.1},   {1.75, 32, FALSE, 17308, 18, 0.875},
        {2.0, 8, FALSE, 16129, 9, 2.0},    {1.5, 32, TRUE, 16129, 9, 1.5},
    };
    for (const Case& c : cases) {
        ScopedGlyphScale scope(c.scale, c.bits, c.highContrast);
        CSize size;
        UINT id = 0;
        double remaining = 0;
        MenuGlyphImages::SelectResource(size, id, remaining);
        EXPECT_EQ(c.id, id) << c.scale;
        EXPECT_EQ(CSize(c.size, c.size), size) << c.scale;
        EXPECT_DOUBLE_EQ(c.remaining, remaining) << c.scale;
    }
}

TEST(MenuImages, LoadsAndRescalesTheGlyphs)
{
    {
        ScopedGlyphScale scope(1.0);
        EXPECT_EQ(CSize(9, 9), MenuGlyphImages::GetImageSize());
    }
    {
        ScopedGlyphScale scope(1.75);
        // 18 * 0.875 = 15.75, rounded to 16.
        EXPECT_EQ(CSize(16, 16), MenuGlyphImages::GetImageSize());
    }
    {
        ScopedGlyphScale scope(2.0, 8);
        // The 8-bit strip stays at 9 pixels, although SelectResource reports a remaining factor of
        // 2.
        EXPECT_EQ(CSize(9, 9), MenuGlyphImages::GetImageSize());
    }
}

TEST(MenuImages, DrawsGlyphsInEveryVariant)
{
    ScopedGlyphScale scope(1.0);
    // Indexed by variant number; 0 and 5 are both black.
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255),
                               RGB(72, 72, 72), RGB(0, 0, 0)};
    // One 12 pixel cell for each variant. The green background shows at a glyph's corner if its
    // empty pixels are transparent.
    TestSurface surface(6 * 12, 12, RGB(0, 128, 0));
    for (int variant = 0; variant < 6; ++variant)
        ASSERT_TRUE(MenuGlyphImages::Draw(&surface.Dc(), GlyphDot, CPoint(variant * 12, 0), variant));
    for (int variant = 0; variant < 6; ++variant) {
        // The hue, saturation and lightness round trip may lose one unit.
        COLORREF drawn = surface.Color(variant * 12 + 4, 4);
        EXPECT_NEAR(GetRValue(colors[variant]), GetRValue(drawn), 1) << variant;
        EXPECT_NEAR(GetBValue(colors[variant]), GetBValue(drawn), 1) << variant;
        EXPECT_EQ(RGB(0, 128, 0), surface.Color(variant * 12 + 0, 0)) << variant;
    }
    // A sheet of the glyphs to look at, with 9 pixel images in 11 pixel cells; nothing on it is
    // checked.
    TestSurface all(GlyphCount * 11, 11, RGB(255, 255, 255));
    for (int id = 0; id < GlyphCount; ++id)
        MenuGlyphImages::Draw(&all.Dc(), id, CPoint(id * 11 + 1, 1));
    all.SavePng("menu_glyphs");
}

TEST(MenuImages, DrawsTheBitmapGlyphsWithMagentaTransparency)
{
    // 8 bits per pixel selects the bitmap strip, whose background is keyed out by colour instead
    // of alpha. Variant 3 must still come out white, and the corner green.
    ScopedGlyphScale scope(1.0, 8);
    TestSurface surface(12, 12, RGB(0, 128, 0));
    ASSERT_TRUE(MenuGlyphImages::Draw(&surface.Dc(), GlyphDot, CPoint(0, 0), 3));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(4, 4));
    EXPECT_EQ(RGB(0, 128, 0), surface.Color(0, 0));
}

TEST(MenuImages, CentresWithTheExtraPixelRightAndDown)
{
    ScopedGlyphScale scope(1.0);
    struct Case {
        CRect rect;
        // Where glyph pixel (4,4) must land. A 14 pixel side leaves 14 - 9 = 5 spare and the
        // offset is 3, not 2; a 13 pixel side leaves 4 and the offset is 2.
        CPoint dot;
    } cases[] = {{CRect(0, 0, 14, 14), CPoint(3 + 4, 3 + 4)}, {CRect(0, 0, 13, 13), CPoint(2 + 4, 2 + 4)}};
    for (const Case& c : cases) {
        TestSurface surface(16, 16, RGB(255, 255, 255));
        ASSERT_TRUE(MenuGlyphImages::DrawCentered(&surface.Dc(), GlyphDot, c.rect));
        EXPECT_EQ(RGB(0, 0, 0), surface.Color(c.dot.x, c.dot.y));
        EXPECT_EQ(RGB(0, 0, 0), surface.Color(c.dot.x - 1, c.dot.y - 1));
        // Glyph pixel (2,2) is outside the dot. A glyph placed one pixel too far left and up would
        // put its black pixel (3,3) here and fail.
        EXPECT_EQ(RGB(255, 255, 255), surface.Color(c.dot.x - 2, c.dot.y - 2));
    }
}

TEST(MenuImages, SetColorAndSwitchingOff)
{
    ScopedGlyphScale scope(1.0);
    MenuGlyphImages::SetColor(1, RGB(200, 0, 0));
    TestSurface surface(12, 12, RGB(255, 255, 255));
    ASSERT_TRUE(MenuGlyphImages::Draw(&surface.Dc(), GlyphDot, CPoint(0, 0), 1));
    COLORREF c = surface.Color(4, 4);
    // Bounds instead of exact values, since recolouring does not reproduce a colour to the unit.
    EXPECT_GT(GetRValue(c), 150);
    EXPECT_LT(GetGValue(c), 30);
    // TRUE also switches the glyphs off: the size is zero and Draw fails until CleanUp(FALSE)
    // allows loading again.
    MenuGlyphImages::CleanUp(TRUE);
    EXPECT_EQ(CSize(0, 0), MenuGlyphImages::GetImageSize());
    EXPECT_FALSE(MenuGlyphImages::Draw(&surface.Dc(), GlyphDot, CPoint(0, 0)));
    MenuGlyphImages::CleanUp(FALSE);
    EXPECT_EQ(CSize(9, 9), MenuGlyphImages::GetImageSize());
}

TEST(MenuImages, VariantForBackground)
{
    EXPECT_EQ(0, MenuGlyphImages::GetVariantForBackground(RGB(255, 255, 255), TRUE));
    EXPECT_EQ(3, MenuGlyphImages::GetVariantForBackground(RGB(0, 0, 0), TRUE));
    // FALSE as the second argument reverses the choice, so white gets the white variant 3.
    EXPECT_EQ(3, MenuGlyphImages::GetVariantForBackground(RGB(255, 255, 255), FALSE));
    // The value -1 stands for no colour and gives the black variant 0.
    EXPECT_EQ(0, MenuGlyphImages::GetVariantForBackground((COLORREF)-1, TRUE));
    // On glass the background is ignored: black gives 0 here, but 3 above. The flag is static and
    // must be reset by hand; EXPECT does not leave the test, so the reset is reached.
    CLxToolBarImages::drawingOnGlass = TRUE;
    EXPECT_EQ(0, MenuGlyphImages::GetVariantForBackground(RGB(0, 0, 0), TRUE));
    CLxToolBarImages::drawingOnGlass = FALSE;
}
