// MenuGlyphImages.
#include "framework/Pch.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/ToolBarImages.h"

// Keeps six strips of the same glyphs, loaded on demand, and draws single glyphs from them. Strip
// 0 is read from a resource chosen by colour depth, contrast mode and scale; Initialize() then
// copies it to the other five and swaps black for each variant's colour. Draw() and GetImageSize()
// trigger that load themselves, and CleanUp() empties the strips so that the next use loads again,
// or switches the glyphs off. The loading flag turns away nested calls during a load; it is a
// plain flag, not a lock.
BOOL MenuGlyphImages::loading = FALSE;
BOOL MenuGlyphImages::glyphsOff = FALSE;

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kVariantCount = 6;
// Indexed by variant number. The -1 entry stands for the strip as loaded and is not among those
// Initialize() recolours.
const COLORREF kVariantColors[kVariantCount] = {
    (COLORREF)-1, RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(72, 72, 72), RGB(0, 0, 0)};

struct GlyphStrips {
    CLxToolBarImages strips[kVariantCount];
};

// Made on first use; the record's colour refresh, which may run during static initialisation, does not make them.
BOOL g_stripsMade = FALSE;

GlyphStrips& Strips()
{
    static GlyphStrips strips;
    g_stripsMade = TRUE;
    return strips;
}

void LoadGlyphs(CLxToolBarImages& strip, CSize glyphSize, UINT id)
{
    strip.SetImageSize(glyphSize);
    strip.LoadById(id, nullptr, FALSE);
}

void UseMagentaTransparency(CLxToolBarImages& strip)
{
    if (strip.GetBitsPerPixel() < 32 && strip.GetTransparentColor() != kMagenta)
        strip.ApplyTransparentColor(kMagenta);
}

} // namespace

CLxToolBarImages& MenuGlyphImages::Strip(int variant)
{
    if (variant < 0 || variant >= kVariantCount)
        variant = kVariantCount - 1;
    return Strips().strips[variant];
}

// Picks a prepared glyph size and returns the factor still to be applied to it. Scale 1.5 takes
// the 13 pixel strip with 1.5 / 1.5 = 1.0 left over; 1.75 takes the 18 pixel strip with 1.75 / 2 =
// 0.875 left, so its glyphs are shrunk.
void MenuGlyphImages::SelectResource(CSize& glyphSize, UINT& resourceId, double& remainingScale)
{
    double s = g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
    BOOL pngAllowed = g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16
                      && !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite;
    if (!pngAllowed) {
        resourceId = IDB_LX_MENU_GLYPHS;
        glyphSize = CSize(9, 9);
        remainingScale = s;
    } else if (s > 1.51) {
        resourceId = IDB_LX_MENU_GLYPHS_PNG18;
        glyphSize = CSize(18, 18);
        remainingScale = s / 2.0;
    } else if (s > 1.26) {
        resourceId = IDB_LX_MENU_GLYPHS_PNG13;
        glyphSize = CSize(13, 13);
        remainingScale = s / 1.5;
    } else if (s > 1.1) {
        resourceId = IDB_LX_MENU_GLYPHS_PNG11;
        glyphSize = CSize(11, 11);
        remainingScale = s / 1.25;
    } else {
        resourceId = IDB_LX_MENU_GLYPHS_PNG9;
        glyphSize = CSize(9, 9);
        remainingScale = s;
    }
}

BOOL MenuGlyphImages::Initialize()
{
    if (loading || glyphsOff)
        return FALSE;
    CLxToolBarImages& main = Strip(0);
    if (main.GetImageWell())
        return TRUE;
    loading = TRUE;
    CLxLocalResource scope;
    CSize glyphSize;
    UINT id = 0;
    double remaining = 1.0;
    SelectResource(glyphSize, id, remaining);
    LoadGlyphs(main, glyphSize, id);
    if (!main.GetImageWell()) {
        loading = FALSE;
        return FALSE;
    }
    // Mirrored before the copies are made, so the variants inherit the direction.
    if (CLxToolBarImages::mirrorImages)
        main.Mirror();
    UseMagentaTransparency(main);
    // Grey, dark grey, light grey, white and black, in this order.
    static const int kOrder[] = {1, 4, 2, 3, 5};
    for (int variant : kOrder)
        CreateColorVariant(Strip(variant), kVariantColors[variant]);
    // Scaling comes last: the variants are copied from strip 0 at its resource size, so each strip
    // is scaled exactly once.
    if (remaining != 1.0) {
        main.ScaleImages(remaining);
        for (int variant : kOrder)
            Strip(variant).ScaleImages(remaining);
    }
    loading = FALSE;
    return TRUE;
}

// Overwrites the strip with a copy of strip 0, which must be loaded by then, and replaces black in
// the copy.
BOOL MenuGlyphImages::CreateColorVariant(CLxToolBarImages& strip, COLORREF color)
{
    if (glyphsOff)
        return FALSE;
    CLxToolBarImages& main = Strip(0);
    main.CopyTo(strip);
    if (main.GetBitsPerPixel() == 32) {
        strip.RecolorImages(RGB(0, 0, 0), color, FALSE);
        return TRUE;
    }
    return strip.MapColors(FALSE, RGB(0, 0, 0), color);
}

CSize MenuGlyphImages::GetImageSize()
{
    if (glyphsOff)
        return CSize(0, 0);
    // During a load the strips have no final size yet, so it is worked out from the resource
    // choice. Fractions are cut: 9 pixels with 1.25 remaining give 11.25, so 11.
    if (loading) {
        CSize glyphSize;
        UINT id = 0;
        double remaining = 1.0;
        SelectResource(glyphSize, id, remaining);
        if (remaining != 1.0)
            glyphSize = CSize(static_cast<int>(glyphSize.cx * remaining), static_cast<int>(glyphSize.cy * remaining));
        return glyphSize;
    }
    Initialize();
    return Strip(0).GetImageSize();
}

BOOL MenuGlyphImages::Draw(CDC* dc, int id, CPoint point, int variant, CSize size)
{
    if (!Initialize())
        return FALSE;
    CLxToolBarImages& strip = Strip(variant);
    ImageDrawState state;
    if (!strip.PrepareDrawImage(state, size, FALSE))
        return FALSE;
    strip.Draw(dc, point.x, point.y, id, FALSE, FALSE, FALSE, 255, FALSE);
    strip.EndDrawImage(state);
    return TRUE;
}

BOOL MenuGlyphImages::DrawCentered(CDC* dc, int id, const CRect& rect, int variant, CSize size)
{
    CSize glyph = size == CSize(0, 0) ? GetImageSize() : size;
    int dx = rect.Width() - glyph.cx;
    int dy = rect.Height() - glyph.cy;
    // An odd spare pixel goes to the left or top: a width of 20 and a 9 pixel glyph leave 11, so
    // the offset is 5 + 1 = 6.
    CPoint point(rect.left + dx / 2 + dx % 2, rect.top + dy / 2 + dy % 2);
    return Draw(dc, id, point, variant, size);
}

void MenuGlyphImages::CleanUp(BOOL switchOff)
{
    if (loading)
        return;
    // The flag is tested first because Strip() itself would create the strips.
    if (g_stripsMade && Strip(0).GetCount() > 0) {
        for (int variant = 0; variant < kVariantCount; ++variant)
            Strip(variant).Clear();
    }
    glyphsOff = switchOff;
}

// Rebuilds one variant from the resource and leaves the others alone; -1 keeps the loaded colours.
// Initialize() runs first, as a later first load would overwrite the new colour. The colour lasts
// until CleanUp() empties the strips.
void MenuGlyphImages::SetColor(int variant, COLORREF color)
{
    if (glyphsOff)
        return;
    Initialize();
    CLxLocalResource scope;
    CLxToolBarImages temp;
    CSize glyphSize;
    UINT id = 0;
    double remaining = 1.0;
    SelectResource(glyphSize, id, remaining);
    LoadGlyphs(temp, glyphSize, id);
    if (CLxToolBarImages::mirrorImages)
        MirrorBitmapImages(temp.GetImageWell(), glyphSize.cx);
    UseMagentaTransparency(temp);
    if (color != (COLORREF)-1) {
        if (temp.GetBitsPerPixel() == 32)
            temp.RecolorImages(RGB(0, 0, 0), color, FALSE);
        else
            temp.MapColors(FALSE, RGB(0, 0, 0), color);
    }
    if (!loading)
        temp.ScaleImages(remaining);
    CLxToolBarImages& target = Strip(variant);
    target.Clear();
    temp.CopyTo(target);
}

// The flag tells how to read the colour. As a background, a lightness below 0.7 asks for white
// glyphs; as a foreground, one above 0.7 does. Mid grey, at about 0.5, thus gives 3 as a
// background and 0 as a foreground.
int MenuGlyphImages::GetVariantForBackground(COLORREF color, BOOL background)
{
    if (color == (COLORREF)-1 || CLxToolBarImages::drawingOnGlass)
        return 0;
    double h, s, l;
    CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
    if (background)
        return l < 0.7 ? 3 : 0;
    return l > 0.7 ? 3 : 0;
}
