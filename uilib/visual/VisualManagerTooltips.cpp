// CLxVisualManager, base look: tooltips, scroll bars, button faces, links, group boxes, sliders and menu metrics.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

int S(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

// A null or destroyed window counts as enabled, so a control without a window is drawn in its
// normal state.
BOOL IsHwndDisabled(HWND hwnd)
{
    return hwnd != nullptr && ::IsWindow(hwnd) && !::IsWindowEnabled(hwnd);
}

LxSliderLook ReadSlider(CLxSliderCtrl* slider)
{
    LxSliderLook look;
    if (slider != nullptr)
        LxControlLookServices().ReadSlider(slider, look);
    return look;
}

} // namespace

BOOL CLxVisualManager::GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd*)
{
    params = DIRU_TOOLTIP_SETTINGS();
    return TRUE;
}

// textColor and borderColor arrive with the caller's values, and the theme replaces them only
// where it supplies a colour. Without a theme the fill is the system info brush, and borderColor
// comes back unchanged.
void CLxVisualManager::FillToolTip(CDC* pDC, CWnd*, CRect rect, COLORREF& textColor, COLORREF& borderColor)
{
    if (drawThemeBackground == nullptr || themeToolTip == nullptr) {
        ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_INFOBK));
    } else {
        drawThemeBackground(themeToolTip, pDC->GetSafeHdc(), 1, 0, &rect, nullptr);
        COLORREF color = 0;
        if (getThemeColor != nullptr && SUCCEEDED(getThemeColor(themeToolTip, 1, 0, 3803, &color)))
            textColor = color;
        if (getThemeColor != nullptr && SUCCEEDED(getThemeColor(themeToolTip, 1, 0, 3807, &color)))
            borderColor = color;
    }
    // The theme's or the system's info text may hardly show on the fill (a light grey on white): the tip's text
    // keeps a readable colour.
    const CPoint centre = rect.CenterPoint();
    // Two points lie two pixels in from opposite corners: for a tip from 0 to 100 the three are at
    // 2, 50 and 97, where 99 is the last pixel. The fill is already on the DC when
    // ReadableTextColor gets them.
    const CPoint fill[3] = {CPoint(rect.left + 2, rect.top + 2), centre, CPoint(rect.right - 3, rect.bottom - 3)};
    textColor = lxlook::ReadableTextColor(pDC, textColor, {fill[0], fill[1], fill[2]});
}

CSize CLxVisualManager::GetToolTipMargins(CWnd* tooltip)
{
    if (getWindowTheme != nullptr && tooltip != nullptr && getWindowTheme(tooltip->GetSafeHwnd()) != nullptr)
        return CSize(3, 3);
    return CSize(0, 0);
}

// Draws a circle with the letter i in it: a short line for the dot and a longer one for the stem.
void CLxVisualManager::DrawControlInfoTip(CDC* pDC, CRect rect, int, int, CWnd* control)
{
    COLORREF fill = G().btnHighlightColor;
    COLORREF border = GetMessageBoxInstructionTextColor(control != nullptr ? control->GetParent() : nullptr);
    COLORREF glyph = border;
    if (IsRichColor()) {
        fill = RGB(255, 255, 255);
        border = RGB(147, 175, 215);
        glyph = RGB(90, 127, 173);
    }
    CLxDrawManager dm(*pDC);
    dm.DrawEllipse(rect, fill, border);
    const int x = (rect.left + rect.right) / 2;
    // At unscaled size and a rectangle from 0 to 16, y0 is 1, the dot runs from 3 to 4 and the
    // stem from 6 to 14. A rectangle no higher than S(10) gets the dot alone.
    const int y0 = rect.top + S(1);
    dm.DrawLine(x, y0 + S(2), x, y0 + S(3), glyph);
    if (S(10) < rect.Height())
        dm.DrawLine(x, y0 + S(5), x, rect.bottom - S(2), glyph);
}

// Goes with the three empty scroll bar methods below: a derived look that answers TRUE has to draw
// in them itself.
BOOL CLxVisualManager::IsScrollBarOwnerDrawn()
{
    return FALSE;
}

void CLxVisualManager::DrawScrollBarThumbFace(CDC*, CWnd*, CRect, BOOL, BOOL, BOOL, BOOL)
{
}

void CLxVisualManager::DrawScrollBarButton(CDC*, CWnd*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL)
{
}

void CLxVisualManager::FillScrollBarTrack(CDC*, CWnd*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL)
{
}

// A null button gives a plain raised, enabled face. rect is a copy, so shrinking it frame by frame
// moves the next edge inward without changing the caller's rectangle; the caption's colour goes
// back through textColor.
BOOL CLxVisualManager::DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor)
{
    CLxControlLookServices& controls = LxControlLookServices();
    HWND hwnd = button != nullptr ? controls.ButtonWindow(button) : nullptr;
    const BOOL disabled = IsHwndDisabled(hwnd);
    const BOOL pushedHot = button != nullptr && controls.ButtonPushedAndHighlighted(button);
    // The indeterminate state of a three-state button is nonzero too, so it is drawn like a
    // checked one.
    const BOOL checked = hwnd != nullptr && ::SendMessageW(hwnd, BM_GETCHECK, 0, 0) != 0;
    const BOOL isDefault = button != nullptr && controls.ButtonDefaultDrawn(button);
    pDC->FillRect(&rect, &G().brBarFace);
    if (checked)
        CLxDrawManager(*pDC).HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
    // The default frame takes the outermost pixel, and the two edge frames then fit inside it, so
    // the button's outer size stays the same.
    if (isDefault) {
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barDarkShadowColor);
        rect.DeflateRect(1, 1);
    }
    if (pushedHot || checked) {
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barHighlightColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barShadowColor, G().barLightColor);
    } else {
        pDC->Draw3dRect(&rect, G().barLightColor, G().barDarkShadowColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    }
    textColor = disabled ? G().grayTextColor : G().barTextColor;
    return TRUE;
}

BOOL CLxVisualManager::IsButtonFocusShown(CLxButton*)
{
    return TRUE;
}

COLORREF CLxVisualManager::GetURLLinkColor(CWnd* link, BOOL hover)
{
    if (link != nullptr && IsHwndDisabled(link->GetSafeHwnd()))
        return G().grayTextColor;
    return hover ? G().linkAltColor : G().linkColor;
}

int CLxVisualManager::GetScrollButtonImageState(CWnd*, BOOL disabled)
{
    return disabled ? 1 : 0;
}

void CLxVisualManager::DrawGroupBox(CDC* pDC, CLxGroup* group, CRect rect, const CString& text)
{
    HWND hwnd = nullptr;
    BOOL onGlass = FALSE;
    if (group != nullptr)
        LxControlLookServices().ReadGroup(group, hwnd, onGlass);
    CSize extent = pDC->GetTextExtent(text);
    // An empty caption measures nothing, so the height of a letter stands in; the frame's top then
    // sits where it would with text.
    if (extent.cx == 0 && extent.cy == 0)
        extent.cy = pDC->GetTextExtent(CString(L"A")).cy;
    const int half = extent.cy / 2;
    CRect frame = rect;
    frame.top += half;
    // The frame's top line runs through the middle of the text. For text 60 by 16, half is 8 and
    // the caption spans 8 to 76 from the left.
    const CRect caption(rect.left + half, rect.top, rect.left + extent.cx + 2 * half, rect.top + extent.cy);
    const BOOL hasText = !text.IsEmpty();
    // Clipped out before the frame is drawn, or its top line would run through the caption.
    if (hasText)
        pDC->ExcludeClipRect(&caption);
    if (drawThemeBackground != nullptr && themeButton != nullptr && !onGlass) {
        const int state = IsHwndDisabled(hwnd) ? 2 : 1;
        drawThemeBackground(themeButton, pDC->GetSafeHdc(), 4, state, &frame, nullptr);
    } else {
        CLxDrawManager(*pDC).DrawRect(frame, (COLORREF)-1, G().barDarkShadowColor);
    }
    if (hasText)
        lxlook::DrawGroupBoxCaption(*this, pDC, caption, text, onGlass);
}

BOOL CLxVisualManager::IsSeparatorStyled(CWnd*)
{
    return FALSE;
}

void CLxVisualManager::DrawStyledSeparator(CDC*, CWnd*, CRect, BOOL, int, int)
{
}

void CLxVisualManager::DrawSliderChannel(CDC* pDC, CLxSliderCtrl* slider, BOOL vertical, CRect rect, BOOL onGlass)
{
    // A channel under 3 pixels thick gets one more, so a thickness of 2 becomes 3 and leaves a
    // pixel between the two edges.
    if (vertical && rect.Width() < 3)
        rect.right++;
    else if (!vertical && rect.Height() < 3)
        rect.bottom++;
    if (themeTrackBar != nullptr && drawThemeBackground != nullptr && IsRichColor()) {
        drawThemeBackground(themeTrackBar, pDC->GetSafeHdc(), vertical ? 2 : 1, 1, &rect, nullptr);
    } else if (onGlass) {
        CLxDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, G().barShadowColor);
    } else {
        pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
    }
    const LxSliderLook look = ReadSlider(slider);
    if (look.hwnd == nullptr || (::GetWindowLongW(look.hwnd, GWL_STYLE) & 0x20) == 0)
        return;
    CRect selection = look.selection;
    if (selection.IsRectEmpty())
        return;
    if (vertical)
        selection.DeflateRect(1, 0);
    else
        selection.DeflateRect(0, 1);
    // Keeps the selection off the channel's left and right edge pixels: with a channel starting at
    // 10, a selection starting at 8 is cut to 11.
    selection.left = std::max(selection.left, rect.left + 1);
    selection.right = std::min(selection.right, rect.right - 1);
    COLORREF fill = look.selectionColor == (COLORREF)-1 ? G().highlightColor : look.selectionColor;
    if (IsHwndDisabled(look.hwnd))
        fill = G().barLightColor;
    CLxDrawManager(*pDC).DrawRect(selection, fill, (COLORREF)-1);
}

void CLxVisualManager::DrawSliderThumb(CDC* pDC, CLxSliderCtrl*, CRect rect, BOOL hot, BOOL pressed, BOOL disabled,
                                       BOOL vertical, BOOL leftOrTop, BOOL rightOrBottom, BOOL)
{
    if (themeTrackBar != nullptr && drawThemeBackground != nullptr && IsRichColor()) {
        // The two flags pick the thumb's shape. Both set gives part 3 or 6, leftOrTop alone 5 or
        // 7, and rightOrBottom alone or neither keeps the default 4 or 8.
        int part = vertical ? 8 : 4;
        if (leftOrTop && rightOrBottom)
            part = vertical ? 6 : 3;
        else if (leftOrTop)
            part = vertical ? 7 : 5;
        // The first true state wins, so a disabled thumb never shows as pressed or hot.
        const int state = disabled ? 5 : pressed ? 3 : hot ? 2 : 1;
        drawThemeBackground(themeTrackBar, pDC->GetSafeHdc(), part, state, &rect, nullptr);
        return;
    }
    const COLORREF border = disabled ? G().barShadowColor : G().barDarkShadowColor;
    const COLORREF fill = (!disabled && (hot || pressed)) ? G().barHighlightColor : G().barFaceColor;
    // The thumb is rebuilt around its centre, twice as long as it is thick. A vertical slider's 24
    // by 10 rectangle at 0 shrinks to 20 by 8; with h at 8, left becomes 4 and right 20.
    if (vertical) {
        rect.DeflateRect(2, 1);
        const int h = rect.Height();
        rect.left = rect.CenterPoint().x - h;
        rect.right = rect.left + 2 * h;
    } else {
        rect.DeflateRect(1, 2);
        const int w = rect.Width();
        rect.top = rect.CenterPoint().y - w;
        rect.bottom = rect.top + 2 * w;
    }
    CLxDrawManager(*pDC).DrawRect(rect, fill, border);
}

void CLxVisualManager::DrawSliderTicks(CDC* pDC, CLxSliderCtrl* slider, CRect rect, BOOL, int, BOOL onGlass)
{
    const BOOL disabled = IsHwndDisabled(ReadSlider(slider).hwnd);
    COLORREF color;
    if (onGlass)
        color = disabled ? G().btnShadowColor : G().darkShadowColor;
    else
        color = disabled ? G().grayTextColor : sliderTickColor;
    CLxDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, color);
}

void CLxVisualManager::DrawSliderMarker(CDC* pDC, CLxSliderCtrl*, CRect rect, BOOL start, BOOL, BOOL firstPiece,
                                        BOOL onGlass)
{
    const COLORREF color = sliderMarkerColor;
    if (onGlass) {
        CLxDrawManager(*pDC).DrawRect(rect, color, (COLORREF)-1);
        return;
    }
    // Each case is a right-angled triangle. Its upright side is on the right for a start marker
    // and on the left for an end marker; the first piece has its level side at the top, the other
    // piece at the bottom.
    POINT points[3];
    if (firstPiece && start) {
        points[0] = {rect.left, rect.top};
        points[1] = {rect.right, rect.bottom};
        points[2] = {rect.right, rect.top};
    } else if (firstPiece) {
        points[0] = {rect.left, rect.top};
        points[1] = {rect.left, rect.bottom};
        points[2] = {rect.right, rect.top};
    } else if (start) {
        // The second piece reaches one pixel past the rectangle at its two sharp corners.
        points[0] = {rect.right, rect.top - 1};
        points[1] = {rect.right, rect.bottom};
        points[2] = {rect.left - 1, rect.bottom};
    } else {
        points[0] = {rect.left, rect.top - 1};
        points[1] = {rect.right + 1, rect.bottom};
        points[2] = {rect.left, rect.bottom};
    }
    // With the null pen only the brush paints, so no outline widens the triangle.
    ObjectSelector noPen(pDC->GetSafeHdc(), ::GetStockObject(NULL_PEN));
    BrushSelector brush(*pDC, color);
    pDC->Polygon(points, 3);
}

UINT CLxVisualManager::GetPropertySheetImagesId(BOOL large)
{
    return large ? 17114 : 17110;
}

UINT CLxVisualManager::GetPropertySheetImagesIdAlt(BOOL large)
{
    return large ? 17115 : 17111;
}

int CLxVisualManager::GetPropSheetButtonState(BOOL hot, BOOL, BOOL disabled, int)
{
    if (disabled)
        return IsDarkLook() ? 4 : 1;
    return hot ? 5 : 0;
}

int CLxVisualManager::GetMenuImageMargin()
{
    return 2;
}

COLORREF CLxVisualManager::GetMenuShadowColor()
{
    return menuShadowColor;
}

COLORREF CLxVisualManager::GetFrameShadowColor(BOOL active)
{
    return active ? frameShadowColorActive : frameShadowColorInactive;
}

CRect CLxVisualManager::GetMenuItemMargins()
{
    // Four separate margins in the order left, top, right, bottom, not a position, so the width
    // and height of this rectangle mean nothing.
    return CRect(2, 1, 0, 2);
}

int CLxVisualManager::GetSubmenuPopupOffset()
{
    return 1;
}

BOOL CLxVisualManager::IsCustomizeOptionSupported()
{
    return TRUE;
}

int CLxVisualManager::GetCustomizeButtonMargin()
{
    return S(2);
}

BOOL CLxVisualManager::IsPressedContentShifted()
{
    return TRUE;
}

BOOL CLxVisualManager::IsPopupMenuConnected()
{
    // A field, not a constant: the constructor of CLxVisualManagerXP sets it to 1.
    return popupMenuConnected;
}

int CLxVisualManager::GetPopupMenuBorderSize()
{
    return popupMenuBorderSize;
}

int CLxVisualManager::GetShowAllButtonHeight(int, int)
{
    // Leaves S(3) above and below the glyph that DrawShowAllButton centres: unscaled, a glyph 9
    // high gives 15.
    return MenuGlyphImages::GetImageSize().cy + 2 * S(3);
}

void CLxVisualManager::DrawShowAllButton(CDC* pDC, CRect rect, int)
{
    MenuGlyphImages::DrawCentered(pDC, GlyphMoreDown, rect);
}

BOOL CLxVisualManager::IsButtonImageShadowOption()
{
    return TRUE;
}
