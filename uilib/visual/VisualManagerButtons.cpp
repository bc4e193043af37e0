// CLxVisualManager, base look: push buttons, smart docking, popup windows, colour getters and item hooks.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

namespace {

using lxlook::G;

// Compares whole values, not bits: 64 counts as marked, but a combination such as 65 does not.
BOOL IsMarkedState(int state)
{
    return state == 1 || state == 64 || state == 2048;
}

// A null button counts as not pushed, and the same goes for the two helpers below. Popup window
// code relies on this, because ButtonOf can return null.
BOOL PushedHot(CLxButton* button)
{
    return button != nullptr && LxControlLookServices().ButtonPushedAndHighlighted(button);
}

BOOL Pushed(CLxButton* button)
{
    return button != nullptr && LxControlLookServices().ButtonPushed(button);
}

BOOL Highlighted(CLxButton* button)
{
    return button != nullptr && LxControlLookServices().ButtonHighlighted(button);
}

// The colour of an item hook: -1 becomes the system colour of a marked or plain item.
COLORREF ItemColor(COLORREF color, int state)
{
    // A colour supplied by the caller wins over the state. With -1 and state 64 the result is the
    // system highlight text colour; with -1 and state 2 it is the plain window text colour.
    if (color != (COLORREF)-1)
        return color;
    return ::GetSysColor(IsMarkedState(state) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

// A null window, or one whose handle does not exist yet, counts as enabled. The handle is tested
// first because IsWindowEnabled needs a real window.
BOOL IsWindowDisabled(CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && !window->IsWindowEnabled();
}

// The library button a popup window's caption button is (null without the area that provides it).
CLxButton* ButtonOf(CLxPopupWndButton* button)
{
    return button != nullptr ? LxControlLookServices().ButtonOfPopupButton(button) : nullptr;
}

} // namespace

BOOL CLxVisualManager::DrawPushButton(CDC* pDC, CRect rect, CLxButton* button, UINT itemState)
{
    return DrawThemedPushButton(pDC, rect, button, (int)itemState);
}

// The base look has no themed drop button: it paints nothing and reports FALSE.
// DrawComboBorderWithTheme answers the same way.
BOOL CLxVisualManager::DrawDropButtonWithTheme(CDC*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    return FALSE;
}

BOOL CLxVisualManager::DrawComboBorderWithTheme(CDC*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    return FALSE;
}

// Only the pushed state gets a fill; a merely highlighted button keeps its background and is
// marked by DrawPressedOrHotButtonBorder alone. The result is TRUE whether or not anything was
// painted.
BOOL CLxVisualManager::FillPressedOrHotButton(CDC* pDC, CRect rect, CLxButton* button)
{
    if (Pushed(button)) {
        // Leaves the outermost pixel ring free for the border.
        rect.DeflateRect(1, 1);
        FillLightBrushRect(pDC, rect);
    }
    return TRUE;
}

BOOL CLxVisualManager::DrawPressedOrHotButtonBorder(CDC* pDC, LPRECT rect, CLxButton* button, UINT)
{
    // Pushed is tested before highlighted, so a button in both states looks sunken (shadow at top
    // left). The highlighted branch swaps the two colours and looks raised.
    if (Pushed(button))
        pDC->Draw3dRect(rect, G().barShadowColor, G().barHighlightColor);
    else if (Highlighted(button))
        pDC->Draw3dRect(rect, G().barHighlightColor, G().barShadowColor);
    return TRUE;
}

COLORREF CLxVisualManager::GetDefaultTextColor(CWnd*)
{
    return G().windowTextColor;
}

// Both output pointers are optional. The return value is the border colour, so a caller that needs
// only that can pass null twice.
COLORREF CLxVisualManager::GetSmartDockingMarkerColors(COLORREF* fill, COLORREF* border)
{
    if (fill != nullptr)
        *fill = G().barFaceColor;
    if (border != nullptr)
        *border = G().barShadowColor;
    return G().barShadowColor;
}

COLORREF CLxVisualManager::GetSmartDockingHighlightColor()
{
    return G().activeCaptionColor;
}

int CLxVisualManager::GetSmartDockingStyle()
{
    return 1;
}

void CLxVisualManager::FillPopupWindowBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, &G().brBarFace);
}

void CLxVisualManager::DrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barDarkShadowColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

COLORREF CLxVisualManager::GetPopupWindowBorderColor()
{
    return G().barDarkShadowColor;
}

void CLxVisualManager::DrawPopupWindowRoundedFrame(CDC* pDC, CRect rect, CLxPopupWindow*, int radius)
{
    // RoundRect fills its inside with the selected brush. The null brush keeps the window content
    // intact, so both calls draw outlines only.
    ObjectSelector hollow(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    {
        // The inner scope puts the previous pen back before the second pen is selected. The outer
        // outline uses a corner size one larger than the inner one, so the two curves stay close
        // together.
        PenSelector pen(*pDC, G().barShadowColor);
        pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, radius + 1, radius + 1);
    }
    rect.DeflateRect(1, 1);
    PenSelector pen(*pDC, G().barLightColor);
    pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, radius, radius);
}

// Fills the caption and returns the text colour that suits the fill just chosen, so the caller
// should draw with the returned colour. The rectangle is a copy, and widening it below does not
// affect the caller.
COLORREF CLxVisualManager::FillPopupWindowCaption(CDC* pDC, CRect rect, CLxPopupWindow* window)
{
    LxPopupWindowLook look;
    if (window != nullptr)
        LxControlLookServices().ReadPopupWindow(window, look);
    // Extends the fill over the side strip: kind 1 widens it to the left, kinds 3 to 5 upwards.
    // With rect.left 20 and a strip size of 6, the fill starts at 14. Other kinds leave the
    // rectangle as it is.
    if (look.sideStripKind == 1)
        rect.left -= look.sideStripSize;
    else if (look.sideStripKind >= 3 && look.sideStripKind <= 5)
        rect.top -= look.sideStripSize;
    // A small caption without its own caption colours blends into the popup background, so it
    // needs the bar text colour and not the caption text colour.
    if (look.smallCaption && !look.captionColors) {
        FillPopupWindowBackground(pDC, rect);
        return G().barTextColor;
    }
    pDC->FillRect(&rect, &G().brActiveCaption);
    return G().captionTextColor;
}

COLORREF CLxVisualManager::GetPopupWindowCaptionTextColor(CLxPopupWindow*, BOOL)
{
    return G().captionTextColor;
}

COLORREF CLxVisualManager::GetPopupWindowTextColor(CWnd*)
{
    return G().barTextColor;
}

COLORREF CLxVisualManager::GetPopupWindowLinkColor(CLxPopupWindow*, BOOL hover)
{
    return hover ? G().linkAltColor : G().linkColor;
}

// Paints the parent's background into the button so that the button appears transparent. If there
// is no library button or no window behind it, nothing is painted.
void CLxVisualManager::FillPopupWindowButton(CDC* pDC, CRect, CLxPopupWndButton* button)
{
    CLxButton* base = ButtonOf(button);
    HWND hwnd = base != nullptr ? LxControlLookServices().ButtonWindow(base) : nullptr;
    if (hwnd != nullptr)
        G().DrawParentBackground(CWnd::FromHandle(hwnd), pDC, nullptr);
}

void CLxVisualManager::DrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CLxPopupWndButton* button)
{
    CLxButton* base = ButtonOf(button);
    const BOOL pushedHot = PushedHot(base);
    // High contrast replaces the two shaded rings with one frame in the highlight colour, since
    // light and shadow tones may not be distinguishable there.
    if (pushedHot && IsHighContrast()) {
        pDC->Draw3dRect(&rect, G().highlightColor, G().highlightColor);
        return;
    }
    // Sunken look, made of two one-pixel rings with the dark colours at top left. A button that is
    // pushed but not highlighted does not get here and keeps the raised look below.
    if (pushedHot) {
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barLightColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
        return;
    }
    pDC->Draw3dRect(&rect, G().barLightColor, G().barDarkShadowColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

BOOL CLxVisualManager::IsPopupWindowButtonThemed(CLxPopupWndButton*)
{
    return FALSE;
}

COLORREF CLxVisualManager::GetSelectionColor(CWnd*, BOOL plain)
{
    return plain ? selectionColor : selectionColorAlt;
}

COLORREF CLxVisualManager::GetSelectionTextColor(CWnd*, BOOL plain)
{
    return plain ? selectionTextColor : selectionTextColorAlt;
}

// Here -1 means "no colour", as elsewhere in this class, and must not be passed to GDI as a real
// colour.
COLORREF CLxVisualManager::GetCustomColor1(CWnd*)
{
    return (COLORREF)-1;
}

HBRUSH CLxVisualManager::GetWindowBackgroundBrush(CWnd*)
{
    return ::GetSysColorBrush(COLOR_WINDOW);
}

COLORREF CLxVisualManager::GetSystemWindowTextColor(CWnd*)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CLxVisualManager::GetCustomColor2(CWnd*)
{
    return (COLORREF)-1;
}

COLORREF CLxVisualManager::GetCustomColor3(CWnd*)
{
    return (COLORREF)-1;
}

COLORREF CLxVisualManager::GetNeutralGrayColor(CWnd*)
{
    return RGB(128, 128, 128);
}

BOOL CLxVisualManager::IsOptionEnabled(CWnd*)
{
    return TRUE;
}

void CLxVisualManager::FillLightArea(CDC* pDC, CWnd*, CRect rect)
{
    CBrush brush;
    brush.CreateSolidBrush(G().barLightColor);
    pDC->FillRect(&rect, &brush);
}

// CDC::FillSolidRect also leaves the DC's background colour set to the given colour, which affects
// opaque text drawn afterwards.
void CLxVisualManager::FillSolidRectHook(CWnd*, CDC* pDC, LPCRECT rect, COLORREF color)
{
    pDC->FillSolidRect(rect, color);
}

// The array must hold at least two entries, or three when useThird is set; entry 0 is not used
// here. A null array paints nothing.
void CLxVisualManager::FillTwoColorRect(CWnd*, CDC* pDC, int, LPCRECT rect, const COLORREF* colors, BOOL useThird)
{
    if (colors != nullptr)
        pDC->FillSolidRect(rect, useThird ? colors[2] : colors[1]);
}

void CLxVisualManager::FillBarFaceWithBorder(CWnd*, CDC* pDC, LPCRECT rect, int)
{
    pDC->FillRect(rect, &G().brBarFace);
    pDC->Draw3dRect(rect, G().btnHighlightColor, G().darkShadowColor);
}

void CLxVisualManager::DrawLinkText(CWnd* window, CDC* pDC, const LxItemLook* item, const CString& text, BOOL hot)
{
    if (item == nullptr)
        return;
    // Insets the item unevenly: an item of (10, 20, 110, 40) gives a text area of (11, 22, 108,
    // 38).
    CRect textRect(item->rect.left + 1, item->rect.top + 2, item->rect.right - 2, item->rect.bottom - 2);
    // IntersectRect returns zero for an empty result, so an item scrolled out of view is skipped
    // before any DC state changes.
    if (!textRect.IntersectRect(&textRect, &item->visibleRect))
        return;
    HFONT windowFont = (window != nullptr && window->GetSafeHwnd() != nullptr)
                           ? reinterpret_cast<HFONT>(window->SendMessage(WM_GETFONT))
                           : nullptr;
    FontSelector font(*pDC, windowFont != nullptr ? CFont::FromHandle(windowFont) : nullptr);
    // Transparent mode keeps the item background already painted behind the text. Mode and colour
    // are both restored before returning.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(GetLinkColor(hot));
    pDC->DrawText(text, &textRect, item->textFormat | DT_NOPREFIX | DT_VCENTER);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

// Only a hot link takes the link colour; at rest it looks like ordinary bar text. Popup window
// links follow GetPopupWindowLinkColor, which uses a link colour in both states.
COLORREF CLxVisualManager::GetLinkColor(BOOL hot)
{
    return hot ? G().linkColor : G().barTextColor;
}

void CLxVisualManager::FillItemBar(CWnd*, CDC* pDC, LPCRECT rect, COLORREF color, int, int)
{
    pDC->FillSolidRect(rect, color);
}

COLORREF CLxVisualManager::SendQueryBackColor(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return (COLORREF)-1;
    // A window that does not know the question answers 0 through DefWindowProc: that is no colour, not black.
    const COLORREF answer = (COLORREF)window->SendMessage(0x240F, 0, 0);
    return answer == 0 ? (COLORREF)-1 : answer;
}

// Uses the colour the window answers with, or the standard window brush when SendQueryBackColor
// gives -1. The returned text colour depends only on whether the window is enabled, not on the
// background used.
COLORREF CLxVisualManager::FillOwnerDrawItem(CDC* pDC, CWnd* window, CRect rect)
{
    const COLORREF back = SendQueryBackColor(window);
    if (back == (COLORREF)-1) {
        pDC->FillRect(&rect, &G().brWindow);
    } else {
        CBrush brush;
        brush.CreateSolidBrush(back);
        pDC->FillRect(&rect, &brush);
    }
    return IsWindowDisabled(window) ? G().grayTextColor : G().windowTextColor;
}

void CLxVisualManager::FillSelectedItem(CDC* pDC, CWnd*, CRect clipRect, CRect rect, int)
{
    // Both the theme handle and the drawing function are needed. Without either, the item is
    // filled with the plain highlight brush and clipRect is not used.
    if (themeProgress == nullptr || drawThemeBackground == nullptr) {
        pDC->FillRect(&rect, &G().brHighlight);
        return;
    }
    int state = 1;
    // Before Vista the theme part is drawn with state 0 and one pixel less at top and bottom.
    if (!G().isVistaOrLater) {
        state = 0;
        rect.DeflateRect(0, 1);
    }
    drawThemeBackground(themeProgress, pDC->GetSafeHdc(), 3, state, &rect, &clipRect);
}

void CLxVisualManager::DrawItemMarkerA(CDC* pDC, CWnd*, const LxItemLook*, CRect rect, int state, COLORREF color)
{
    if (!IsMarkedState(state))
        return;
    // Leaves the last pixel column unpainted, in high contrast as well. DrawItemMarkerB instead
    // gives up the first column, and only for its solid fill.
    rect.right--;
    if (color == (COLORREF)-1)
        color = ::GetSysColor(COLOR_HIGHLIGHT);
    if (IsHighContrast())
        pDC->Draw3dRect(&rect, color, color);
    else
        pDC->FillSolidRect(&rect, color);
}

void CLxVisualManager::DrawItemText(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                    COLORREF color)
{
    rect.DeflateRect(2, 0);
    // In state 1 the text moves one pixel right and two down, on top of the general inset: a left
    // edge of 10 becomes 13.
    if (state == 1) {
        rect.left++;
        rect.top += 2;
    }
    // The disabled colour replaces even a colour given by the caller. ItemColor then passes it
    // through, because it is not -1.
    if (IsWindowDisabled(window))
        color = G().grayTextColor;
    const COLORREF oldColor = pDC->SetTextColor(ItemColor(color, state));
    if (item != nullptr)
        pDC->DrawText(item->text, &rect, 0x8825);
    pDC->SetTextColor(oldColor);
}

void CLxVisualManager::DrawItemMarkerB(CDC* pDC, CWnd*, const LxItemLook*, CRect rect, int state, COLORREF color)
{
    if (!IsMarkedState(state))
        return;
    if (color == (COLORREF)-1)
        color = ::GetSysColor(COLOR_HIGHLIGHT);
    if (IsHighContrast()) {
        pDC->Draw3dRect(&rect, color, color);
        return;
    }
    rect.left++;
    pDC->FillSolidRect(&rect, color);
}

void CLxVisualManager::DrawItemArrow(CDC* pDC, CWnd*, const LxItemLook*, CRect rect, int state, COLORREF color)
{
    color = ItemColor(color, state);
    const int x = (rect.left + rect.right) / 2 + 1;
    const int y = (rect.top + rect.bottom) / 2;
    const int g = g_globalUtils.ScaleByDPI(3);
    POINT points[3];
    // State 1 points down, any other state points right. For a 16 by 16 rectangle at the origin, x
    // is 9 and y is 8; with g = 3 the down arrow is (6,8), (12,8), (9,11) and the right arrow is
    // (7,5), (7,11), (10,8).
    if (state == 1) {
        points[0] = {x - g, y};
        points[1] = {x + g, y};
        points[2] = {x, y + g};
    } else {
        points[0] = {x - g + 1, y - g};
        points[1] = {x - g + 1, y + g};
        points[2] = {x + 1, y};
    }
    PenSelector pen(*pDC, color);
    BrushSelector brush(*pDC, color);
    pDC->Polygon(points, 3);
}

void CLxVisualManager::FillItemMarker(CDC* pDC, CWnd*, CRect rect, int state, COLORREF color)
{
    // Narrower than IsMarkedState: state 2048 paints nothing here. High contrast makes no
    // difference either, the marker is always a solid fill.
    if (state != 64 && state != 1)
        return;
    pDC->FillSolidRect(&rect, color == (COLORREF)-1 ? ::GetSysColor(COLOR_HIGHLIGHT) : color);
}

// Uses whatever pen the caller has selected. LineTo leaves out its end point, so the lower arm
// stops at (x, y + 2) and matches the upper one in height.
void CLxVisualManager::DrawLeftChevronStroke(CDC* pDC, int x, int y)
{
    pDC->MoveTo(x, y - 2);
    pDC->LineTo(x - 2, y);
    pDC->LineTo(x + 1, y + 3);
}

void CLxVisualManager::DrawItemGlyph(CDC* pDC, CWnd*, CRect rect, int state, COLORREF color)
{
    PenSelector pen(*pDC, ItemColor(color, state));
    const int shift = state == 1 ? 1 : 0;
    const int x = (rect.left + rect.right) / 2 + shift;
    const int y = (rect.top + rect.bottom) / 2 + shift;
    // Neighbouring offsets make each chevron two pixels thick, and the gap separates two chevrons.
    // With x at 8, strokes are drawn at 6, 7, 10 and 11.
    static const int offsets[4] = {-2, -1, 2, 3};
    for (int offset : offsets)
        DrawLeftChevronStroke(pDC, x + offset, y);
}
