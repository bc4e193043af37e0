// MenuGlyphImages: the library's shared set of 43 small monochrome glyphs in six colours.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Numbers the glyphs and offers them through a class of static members, so all users share one set
// of strips and one pair of flags. A caller names a glyph and a colour variant, which
// GetVariantForBackground() can supply, and draws; loading happens on the way.
class CLxToolBarImages;

// Each value is the image index handed unchanged to the strip's Draw(), so the order has to match
// the pictures in the resources.
enum MenuGlyphId
{
    GlyphArrowDown, GlyphArrowRight, GlyphCheck, GlyphMinimize, GlyphRestore, GlyphClose, GlyphMaximize,
    GlyphArrowUp, GlyphMoreDown, GlyphArrowLeft, GlyphCloseSmall, GlyphMoreRight, GlyphDot,
    GlyphTriangleDownLarge, GlyphTriangleRight, GlyphPinOff, GlyphPinOn, GlyphTriangleLeft, GlyphFirst, GlyphLast,
    GlyphTriangleRightLarge, GlyphTriangleLeftLarge, GlyphOutlineRight, GlyphOutlineLeft, GlyphTriangleUpLarge,
    GlyphPageLeft, GlyphPageRight, GlyphBlockArrowLeft, GlyphBlockArrowRight, GlyphCustomizeDown,
    GlyphCustomizeRight, GlyphMoreRightSmall, GlyphMoreDownSmall, GlyphCustomizeDownLarge, GlyphCloseBold,
    GlyphLauncher, GlyphChevronUp, GlyphChevronDown, GlyphThinArrowLeft, GlyphThinArrowRight, GlyphThinArrowUp,
    GlyphMenu, GlyphEllipsis,
    GlyphCount
};

// Colour variants: 0 as loaded, 1 grey, 2 light grey, 3 white, 4 dark grey, 5 (and any other) black.
class MenuGlyphImages {
public:
    static BOOL Initialize();
    static void SelectResource(CSize& glyphSize, UINT& resourceId, double& remainingScale);
    static CSize GetImageSize();
    static BOOL Draw(CDC* dc, int id, CPoint point, int variant = 0, CSize size = CSize(0, 0));
    static BOOL DrawCentered(CDC* dc, int id, const CRect& rect, int variant = 0, CSize size = CSize(0, 0));
    static void CleanUp(BOOL switchOff = FALSE);
    static BOOL CreateColorVariant(CLxToolBarImages& strip, COLORREF color);
    static void SetColor(int variant, COLORREF color);
    static int GetVariantForBackground(COLORREF color, BOOL background = TRUE);

    static BOOL loading;
    // Set by CleanUp(TRUE). While it is set, loading and drawing return FALSE and the image size
    // is 0 by 0; CleanUp(FALSE) lifts it.
    static BOOL glyphsOff;

private:
    static CLxToolBarImages& Strip(int variant);
};
