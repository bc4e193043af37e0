// CLxVisualManager, base look: check boxes, radio buttons and expand buttons.
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/LookGlobals.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"

namespace {

// The rectangle made square about its centre.
CRect MakeSquare(CRect rect)
{
    // The longer side is cut to the shorter one, and the far edge is derived from the new near
    // edge so both sides end up equal. A rect 20 wide and 11 high starting at x 0 gives left 10 -
    // 5 = 5 and right 16.
    if (rect.Width() > rect.Height()) {
        rect.left = rect.CenterPoint().x - rect.Height() / 2;
        rect.right = rect.left + rect.Height();
    } else if (rect.Height() > rect.Width()) {
        rect.top = rect.CenterPoint().y - rect.Width() / 2;
        rect.bottom = rect.top + rect.Width();
    }
    return rect;
}

void FillCheckerboard(CDC* pDC, const CRect& rect)
{
    // CreateBitmap reads scan lines aligned to WORDs, so an 8 pixel row still takes a full WORD
    // here. An array of bytes would be misread.
    static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bitmap;
    bitmap.CreateBitmap(8, 8, 1, 1, rows);
    CBrush brush;
    brush.CreatePatternBrush(&bitmap);
    pDC->FillRect(&rect, &brush);
}

} // namespace

// Prefers the size reported by the theme. A missing theme, a failed call or a zero dimension falls
// through to the menu check metrics plus one pixel.
CSize CLxVisualManager::GetCheckBoxSize()
{
    if (getThemePartSize != nullptr && themeButton != nullptr) {
        SIZE size = {};
        if (SUCCEEDED(getThemePartSize(themeButton, nullptr, 3, 1, nullptr, TS_TRUE, &size)) && size.cx != 0 &&
            size.cy != 0)
            return CSize(size);
    }
    return CSize(::GetSystemMetrics(SM_CXMENUCHECK) + 1, ::GetSystemMetrics(SM_CYMENUCHECK) + 1);
}

// Maps the flag to state 0 or 1, so the third state of DrawCheckBox cannot be reached from here.
void CLxVisualManager::DrawSimpleCheckBox(CDC* pDC, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled)
{
    DrawCheckBox(pDC, rect, checked ? 1 : 0, highlighted, FALSE, enabled);
}

// State 1 draws a check mark and state 2 the mixed mark; another value leaves the box empty. The
// rect is a copy, so shrinking it does not affect the caller.
void CLxVisualManager::DrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL, BOOL enabled)
{
    rect = MakeSquare(rect);
    const COLORREF face = enabled ? G().windowColor : G().barFaceColor;
    if (IsDrawingOnGlass() || scaledCheckMark) {
        rect.DeflateRect(1, 1);
        CLxDrawManager dm(*pDC);
        dm.DrawRect(rect, face, G().barDarkShadowColor);
        if (state == 1 && scaledCheckMark) {
            CRect mark = rect;
            // Takes a quarter off each side: a 14 pixel box loses 14 / 4 = 3 per side and leaves 8
            // pixels for the mark.
            mark.DeflateRect(rect.Width() / 4, rect.Height() / 4);
            // Adding 0.5 before the cast rounds to the nearest whole number, so 1.5 becomes 2 and
            // 1.4 becomes 1.
            dm.DrawCheckMark(mark, G().barDarkShadowColor, (int)(checkMarkScale + 0.5));
        } else if (state == 1) {
            MenuGlyphImages::DrawCentered(pDC, GlyphCheck, rect);
        } else if (state == 2) {
            rect.DeflateRect(1, 1);
            dm.DrawRect(rect, G().barShadowColor, (COLORREF)-1);
        }
        return;
    }
    if (highlighted)
        pDC->DrawFocusRect(&rect);
    // Shrinking after the focus rectangle keeps the box fill from painting over it.
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(&rect, face);
    pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barHighlightColor);
    rect.DeflateRect(1, 1);
    // The second frame sits directly inside the first, which gives the sunken edge. A 16 pixel
    // square has frames of 14 and 12 pixels and a 10 pixel interior.
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barLightColor);
    if (state == 1) {
        MenuGlyphImages::DrawCentered(pDC, GlyphCheck, rect);
    } else if (state == 2) {
        rect.DeflateRect(1, 1);
        FillCheckerboard(pDC, rect);
    }
}

void CLxVisualManager::DrawRadioButton(CDC* pDC, CRect rect, BOOL checked, BOOL highlighted, BOOL, BOOL enabled)
{
    rect.DeflateRect(1, 1);
    rect = MakeSquare(rect);
    // Disabled buttons keep the weaker border even when highlighted; high contrast gives enabled
    // ones the strong border without highlighting.
    const BOOL strong = enabled && (highlighted || IsHighContrast());
    const COLORREF border = strong ? G().barDarkShadowColor : G().barShadowColor;
    const COLORREF fill = (enabled && !IsHighContrast()) ? G().barHighlightColor : G().barFaceColor;
    CLxDrawManager dm(*pDC);
    dm.DrawEllipse(rect, fill, border);
    if (!checked)
        return;
    // The dot is what remains after a third comes off each side: 13 pixels lose 4 per side and
    // leave 5.
    rect.DeflateRect(rect.Width() / 3, rect.Height() / 3);
    dm.DrawEllipse(rect, border, (COLORREF)-1);
}

// High contrast skips the theme, as DrawExpandButton does, so size and drawing stay matched.
// Without a usable theme size the button is twice the glyph image in both directions.
CSize CLxVisualManager::GetExpandButtonSize()
{
    if (getThemePartSize != nullptr && themeTaskDialog != nullptr && !IsHighContrast()) {
        SIZE size = {};
        if (SUCCEEDED(getThemePartSize(themeTaskDialog, nullptr, 13, 4, nullptr, TS_TRUE, &size)) && size.cx != 0 &&
            size.cy != 0)
            return CSize(size);
    }
    const CSize glyph = MenuGlyphImages::GetImageSize();
    return CSize(glyph.cx * 2, glyph.cy * 2);
}

void CLxVisualManager::DrawExpandButton(CDC* pDC, CRect rect, BOOL expanded, BOOL highlighted, BOOL pressed,
                                        BOOL enabled)
{
    if (themeTaskDialog != nullptr && drawThemeBackground != nullptr && !IsHighContrast()) {
        // States 1 to 3 are normal, highlighted and pressed while collapsed, and adding 3 gives
        // the expanded set. Pressed wins over highlighted, so pressed and expanded gives 6.
        const int state = (pressed ? 3 : highlighted ? 2 : 1) + (expanded ? 3 : 0);
        drawThemeBackground(themeTaskDialog, pDC->GetSafeHdc(), 13, state, &rect, nullptr);
        return;
    }
    COLORREF fill = !enabled ? G().barFaceColor : highlighted ? G().barLightColor : G().barHighlightColor;
    COLORREF border = (enabled && highlighted) ? G().barDarkShadowColor : G().barShadowColor;
    if (IsHighContrast()) {
        fill = (enabled && highlighted) ? G().highlightColor : G().windowColor;
        border = enabled ? G().barDarkShadowColor : G().barShadowColor;
    }
    CLxDrawManager dm(*pDC);
    dm.DrawEllipse(rect, fill, border);
    // The glyph variant depends on the fill, so it has to be chosen after the high contrast
    // colours have replaced the normal ones.
    MenuGlyphImages::DrawCentered(pDC, expanded ? GlyphTriangleUpLarge : GlyphTriangleDownLarge, rect,
                                  MenuGlyphImages::GetVariantForBackground(fill, TRUE));
}
