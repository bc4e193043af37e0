// CLxVisualManagerXP: construction, the colour model, simple answers and the operations the flat look adds.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

// Draws the flat look from one palette. RefreshColors lets the base class go first, computes the
// colour fields by the rich or the plain rules, then rebuilds brushes and pens from them; the
// drawing methods only read these. The constructor runs it once, and it has to run again when the
// system colours change, or the objects keep the old ones. IMPLEMENT_DYNCREATE creates the class
// without arguments, so the constructor's parameter needs a default.
IMPLEMENT_DYNCREATE(CLxVisualManagerXP, CLxVisualManager)

namespace {

using lxlook::G;

// Per channel (a * wa + b * wb) / d, truncated.
COLORREF MixFlat(COLORREF a, int wa, COLORREF b, int wb, int d)
{
    // The weights have to add up to d, or a channel can pass 255. Channels 255 and 200 with
    // weights 219 and 36 over 255 give 63045 / 255, truncated to 247.
    return RGB((GetRValue(a) * wa + GetRValue(b) * wb) / d, (GetGValue(a) * wa + GetGValue(b) * wb) / d,
               (GetBValue(a) * wa + GetBValue(b) * wb) / d);
}

COLORREF ScaleFlat(COLORREF color, double factor)
{
    return CLxDrawManager::ScaleColorChannels(color, factor, factor, factor);
}

void ResetBrush(CBrush& brush, COLORREF color)
{
    // Creating into a CBrush that still owns a handle would lose that handle, so the old one goes
    // first; on an empty brush DeleteObject does nothing.
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

// The face colour lightened half-way to white, its saturation raised.
COLORREF TabFaceOf(COLORREF face)
{
    double h = 0, s = 0, l = 0;
    CLxDrawManager::RGBtoHSL(face, &h, &s, &l);
    const double l2 = std::min(1.0, l + (1.0 - l) * 0.5);
    double s2 = 0;
    // A saturation of 0.3 becomes 0.6 and one of 0.05 becomes 0.15. Exactly 0 stays 0, so a grey
    // face gives a grey tab.
    if (s >= 0.1)
        s2 = std::min(1.0, s * 2);
    else if (s > 0)
        s2 = std::min(1.0, s + 0.1);
    // HLStoRGB takes lightness before saturation, the reverse of the order in which RGBtoHSL hands
    // them out.
    return CLxDrawManager::HLStoRGB(h, l2, s2);
}

} // namespace

CLxVisualManagerXP::CLxVisualManagerXP(BOOL temporary) : CLxVisualManager(temporary)
{
    look2000 = 1;
    menuShadowDepth = 4;
    flatDropDownLook = 1;
    shadowHighlightedImage = 1;
    menuFlatLook = 1;
    embossDisabledImage = 0;
    fadeInactiveImage = 1;
    const int margins = g_globalUtils.ScaleByDPI(4);
    for (int i = 0; i < 3; ++i)
        tasksPaneMetrics[i] = margins;
    // Entries 4 and 5 are the fallback caption offsets of the tasks pane, so a pane without its
    // own values gets none; entry 9 below is the gap between a task's image and its text.
    for (int i = 3; i < 6; ++i)
        tasksPaneMetrics[i] = 0;
    tasksPaneMetrics[8] = g_globalUtils.ScaleByDPI(12);
    tasksPaneMetrics[9] = g_globalUtils.ScaleByDPI(5);
    tasksPaneMetrics[10] = g_globalUtils.ScaleByDPI(4);
    popupMenuConnected = 1;
    popupMenuBorderSize = 1;
    // The global colours are shared, so a temporary manager leaves them alone. They have to be up
    // to date before RefreshColors reads them.
    if (!temporary)
        g_globalUiData.UpdateSysColors();
    // Names this class's version, the one that would run anyway during construction. A derived
    // class has to refresh its own colours in its own constructor.
    CLxVisualManagerXP::RefreshColors();
}

CLxVisualManagerXP::~CLxVisualManagerXP()
{
    brFloatingCaption.DeleteObject();
    penHighlightBorder.DeleteObject();
    penSeparator.DeleteObject();
    brCheckedFill.DeleteObject();
    brPressedFill.DeleteObject();
    brHighlightFill.DeleteObject();
    brTabArea.DeleteObject();
    brMenuConnect.DeleteObject();
    brMenuBackground.DeleteObject();
    brMenuRarelyUsed.DeleteObject();
    brBarBackground.DeleteObject();
    brGripperVert.DeleteObject();
    brGripperHorz.DeleteObject();
}

void CLxVisualManagerXP::RefreshColors()
{
    CLxVisualManager::RefreshColors();
    // Both methods set the same fields and have to go on doing so: a field missing in one would
    // keep the colour of the other mode after a switch.
    if (IsRichColor())
        ComputeRichColors();
    else
        ComputePlainColors();
    CreateColorObjects();
}

// Order matters here: menuBackgroundColor feeds the tint and the checked fill, and
// barBackgroundColor feeds menuRarelyUsedColor.
void CLxVisualManagerXP::ComputeRichColors()
{
    const COLORREF face = G().barFaceColor;
    const COLORREF hl = G().highlightColor;
    const COLORREF lightBase = GetLightBaseColor();
    // About 86% light base, so menus stay close to the window colour; barBackgroundColor below has
    // about 16% and stays close to the face.
    menuBackgroundColor = MixFlat(lightBase, 219, face, 36, 255);
    tabAreaColor = TabFaceOf(face);
    barBackgroundColor = MixFlat(lightBase, 40, face, 215, 255);
    menuRarelyUsedColor = CLxDrawManager::ScaleColor(barBackgroundColor, 94);
    inactiveTabTextColor = CLxDrawManager::ScaleColor(face, 55);
    double h = 0, s = 0, l = 0;
    CLxDrawManager::RGBtoHSL(hl, &h, &s, &l);
    const COLORREF tint = MixFlat(hl, 77, menuBackgroundColor, 178, 255);
    // With a light highlight colour the hot fill is scaled down more than the pressed one, 91
    // against 98. With a darker one it is the other way round: the pressed fill is the hot fill
    // scaled again by 87.
    if (l > 0.8) {
        highlightFillColor = CLxDrawManager::ScaleColor(tint, 91);
        pressedFillColor = CLxDrawManager::ScaleColor(tint, 98);
        highlightBorderColor = CLxDrawManager::ScaleColor(hl, 84);
    } else {
        highlightFillColor = CLxDrawManager::ScaleColor(tint, 102);
        pressedFillColor = CLxDrawManager::ScaleColor(highlightFillColor, 87);
        highlightBorderColor = hl;
    }
    checkedFillColor = CLxDrawManager::ScaleColor(MixFlat(hl, 1, menuBackgroundColor, 5, 6), 100);
    separatorColor = ScaleFlat(face, 0.86);
    paneBorderColor = G().barShadowColor;
    menuBorderColor = CLxDrawManager::ScaleColor(face, 55);
    floatingCaptionColor = ScaleFlat(G().barShadowColor, 0.85);
    gripperColor = CLxDrawManager::ScaleColor(G().barShadowColor, 110);
    scrollButtonFaceColor = CLxDrawManager::ScaleColor(face, 91);
}

void CLxVisualManagerXP::ComputePlainColors()
{
    menuBackgroundColor = G().windowColor;
    barBackgroundColor = G().btnFaceColor;
    if (G().isHighContrastBlack) {
        highlightFillColor = pressedFillColor = checkedFillColor = G().highlightColor;
        menuRarelyUsedColor = G().btnFaceColor;
    } else {
        highlightFillColor = pressedFillColor = G().btnFaceColor;
        checkedFillColor = G().windowColor;
        menuRarelyUsedColor = G().barLightColor;
    }
    tabAreaColor = G().btnFaceColor;
    inactiveTabTextColor = G().darkShadowColor;
    separatorColor = gripperColor = paneBorderColor = G().btnShadowColor;
    menuBorderColor = G().darkShadowColor;
    floatingCaptionColor = G().btnShadowColor;
    highlightBorderColor = IsHighContrast() ? G().darkShadowColor : G().highlightColor;
    scrollButtonFaceColor = G().barFaceColor;
}

// Has to run after a change of the colour fields, since a GDI object keeps the colour it was
// created with.
void CLxVisualManagerXP::CreateColorObjects()
{
    ResetBrush(brBarBackground, barBackgroundColor);
    ResetBrush(brMenuConnect, barBackgroundColor);
    ResetBrush(brMenuRarelyUsed, menuRarelyUsedColor);
    ResetBrush(brMenuBackground, menuBackgroundColor);
    ResetBrush(brHighlightFill, highlightFillColor);
    ResetBrush(brPressedFill, pressedFillColor);
    ResetBrush(brCheckedFill, checkedFillColor);
    ResetBrush(brTabArea, tabAreaColor);
    penSeparator.DeleteObject();
    penSeparator.CreatePen(PS_SOLID, 1, separatorColor);
    ResetBrush(brFloatingCaption, floatingCaptionColor);
    menuItemBorderColor = (COLORREF)-1;
    penHighlightBorder.DeleteObject();
    penHighlightBorder.CreatePen(PS_SOLID, 1, highlightBorderColor);
    taskLinkColor = G().linkColor;
    menuSeparatorColor = (COLORREF)-1;
    scrollButtonBorderColor = G().barShadowColor;
    ResetBrush(barShadowBrush, G().barShadowColor);
}

int CLxVisualManagerXP::GetMenuImageMargin()
{
    return g_globalUtils.ScaleByDPI(3);
}

// ---- Added operations ----

void CLxVisualManagerXP::FillFramedLightArea(CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, &brBarBackground);
    lxlook::Frame(pDC, rect, menuBorderColor);
}

void CLxVisualManagerXP::DrawCaptionButtonIcon(CDC* pDC, CLxCaptionButton* button, int imageId, BOOL light,
                                               BOOL disabled, CPoint point)
{
    LxCaptionButtonLook look;
    if (button != nullptr)
        LxDockingLookServices().ReadCaptionButton(button, FALSE, FALSE, look);
    // The first match decides. A disabled button ignores all else; a pushed or hot one picks the
    // variant against the fill of its state, pushed before hot; otherwise the button's own text
    // colour decides, and light matters only when that is -1.
    int variant = 0;
    if (disabled)
        variant = 1;
    else if (look.pushed || look.hot)
        variant = MenuGlyphImages::GetVariantForBackground(look.pushed ? pressedFillColor : highlightFillColor, TRUE);
    else if (look.textColor == (COLORREF)-1)
        variant = light ? 3 : 0;
    else
        variant = MenuGlyphImages::GetVariantForBackground(look.textColor, FALSE);
    MenuGlyphImages::Draw(pDC, imageId, point, variant);
}

void CLxVisualManagerXP::FillSpinButtonPart(CDC* pDC, CLxSpinButtonCtrl*, CRect rect, BOOL disabled)
{
    if (IsDrawingOnGlass()) {
        CLxDrawManager dm(*pDC);
        dm.DrawRect(rect, disabled ? G().btnFaceColor : G().barFaceColor, G().barHighlightColor);
        return;
    }
    pDC->FillRect(&rect, disabled ? &G().brBtnFace : &G().brBarFace);
    lxlook::Frame(pDC, rect, G().barHighlightColor);
}

void CLxVisualManagerXP::CreateGripperPatternBrush()
{
    static const WORD horizontal[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    static const WORD vertical[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    CBitmap horzBitmap, vertBitmap;
    horzBitmap.Attach(::CreateBitmap(8, 8, 1, 1, horizontal));
    vertBitmap.Attach(::CreateBitmap(8, 8, 1, 1, vertical));
    brGripperHorz.DeleteObject();
    brGripperVert.DeleteObject();
    // The brush keeps its own copy of the pattern, so the local bitmaps may go at the end. Being
    // monochrome, the pattern takes its two colours from the text and background colours of the DC
    // it is painted on.
    brGripperHorz.CreatePatternBrush(&horzBitmap);
    brGripperVert.CreatePatternBrush(&vertBitmap);
}

// Grows rect, in the bar's own coordinates, towards the open menu to cover the gap between the
// two. With no open menu or no menu window rect comes back unchanged.
void CLxVisualManagerXP::GetPopupMenuGapRect(CLxToolbarMenuButton* menuButton, CRect& rect)
{
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    CLxPopupMenu* menu = menuButton != nullptr ? toolbars.OpenMenuOf(menuButton) : nullptr;
    LxPopupMenuLook look;
    if (menu == nullptr || !toolbars.ReadPopupMenu(menu, look) || look.hwnd == nullptr)
        return;
    const CRect& m = look.windowRect;
    // A customise button joins only a menu that lies across from it.
    LxToolbarButtonLook button;
    CLxToolbarButton* tool = toolbars.ButtonOfMenuButton(menuButton);
    if (tool != nullptr && toolbars.ReadToolbarButton(tool, button) && button.isCustomizeButton && button.inBarWindow) {
        // The copy is moved to screen coordinates and stretched to the menu's extent along one
        // axis, so the test only asks about the other. A button at x 100 to 112 on a horizontal
        // bar and a menu at 200 to 300 do not overlap, and rect stays as it is.
        CRect screen = rect;
        screen.OffsetRect(button.barScreenOrigin);
        if (button.barHorizontal) {
            screen.top = m.top;
            screen.bottom = m.bottom;
        } else {
            screen.left = m.left;
            screen.right = m.right;
            screen.bottom += 1;
        }
        CRect common;
        if (!common.IntersectRect(&screen, &m))
            return;
    }
    const BOOL across = look.direction == 1 || look.direction == 2;
    // Only sizes are compared, so it does not matter that rect and m have different origins. For a
    // button 80 wide and direction 1, a menu 60 wide gives 1 and a menu 150 wide gives 4.
    const int gap = (across ? m.Width() < rect.Width() : m.Height() < rect.Height()) ? 1 : 4;
    switch (look.direction) {
    case 1:
        rect.bottom += gap;
        break;
    case 2:
        rect.top -= gap;
        break;
    case 3:
        rect.right += gap;
        break;
    case 4:
        rect.left -= gap;
        break;
    default:
        break;
    }
}

COLORREF CLxVisualManagerXP::GetLightBaseColor()
{
    return G().windowColor;
}

void CLxVisualManagerXP::FillHighlightedArea(CDC* pDC, CRect rect, CBrush* brush, CLxToolbarButton*)
{
    if (brush == nullptr)
        return;
    if (IsDrawingOnGlass()) {
        LOGBRUSH logBrush = {};
        // The glass path needs a colour, which is read back from the brush. That works for a solid
        // brush; for a pattern brush lbColor holds no fill colour.
        if (::GetObject((HBRUSH)brush->GetSafeHandle(), sizeof(logBrush), &logBrush) == 0)
            return;
        CLxDrawManager dm(*pDC);
        dm.DrawRect(rect, logBrush.lbColor, (COLORREF)-1);
        return;
    }
    pDC->FillRect(&rect, brush);
}

// ---- Simple answers ----

COLORREF CLxVisualManagerXP::GetSeparatorColor()
{
    return separatorColor;
}

BOOL CLxVisualManagerXP::IsImageFrameless()
{
    return TRUE;
}

COLORREF CLxVisualManagerXP::GetBarBackgroundColor()
{
    return menuBackgroundColor;
}

COLORREF CLxVisualManagerXP::GetImageFadeBaseColor()
{
    return highlightFillColor;
}

COLORREF CLxVisualManagerXP::GetCaptionGradientColor(BOOL active)
{
    return active ? pressedFillColor : highlightFillColor;
}

COLORREF CLxVisualManagerXP::GetTabFrameColor(CLxBaseTabWnd*)
{
    return separatorColor;
}

COLORREF CLxVisualManagerXP::GetAutoHideButtonTextColor(CLxAutoHideButton*)
{
    return G().darkShadowColor;
}

COLORREF CLxVisualManagerXP::GetSmartDockingMarkerColors(COLORREF* fill, COLORREF* border)
{
    if (fill != nullptr)
        *fill = barBackgroundColor;
    if (border != nullptr)
        *border = menuBorderColor;
    return barBackgroundColor;
}

COLORREF CLxVisualManagerXP::GetPopupWindowBorderColor()
{
    return IsRichColor() ? menuBorderColor : CLxVisualManager::GetPopupWindowBorderColor();
}

void CLxVisualManagerXP::FillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManager::FillPopupWindowBackground(pDC, rect);
        return;
    }
    pDC->FillRect(&rect, &brMenuBackground);
}

CBrush* CLxVisualManagerXP::GetGridCaptionBrush(CLxGridCtrl*)
{
    // The manager keeps ownership: the caller must not delete the brush, and RefreshColors
    // replaces its handle, so the handle should not be stored.
    return &brBarBackground;
}

int CLxVisualManagerXP::GetGridColorsOption()
{
    return 1;
}

CBrush* CLxVisualManagerXP::GetMessageBoxButtonAreaBrush(CLxMessageBox*, COLORREF* lineColor)
{
    if (lineColor != nullptr)
        *lineColor = menuSeparatorColor;
    return &barShadowBrush;
}

BOOL CLxVisualManagerXP::IsButtonFocusShown(CLxButton*)
{
    return FALSE;
}

int CLxVisualManagerXP::GetSubmenuPopupOffset()
{
    return 0;
}

BOOL CLxVisualManagerXP::IsCustomizeOptionSupported()
{
    return FALSE;
}

// ---- Item markers ----

namespace {

COLORREF LerpFlat(COLORREF a, COLORREF b, int num, int den)
{
    // den is the height of a rectangle, and 0 would divide by zero. The cast below keeps the
    // fraction: 3 of 10 is 0.3.
    if (den <= 0)
        return a;
    return CLxDrawManager::InterpolateColor(a, b, static_cast<double>(num) / den);
}

struct MarkerRamp
{
    COLORREF a, b, c, d;
};

// The colour of one row: the upper half from a to b, the lower half from c to d.
COLORREF RampRow(const CRect& rect, int y, const MarkerRamp& ramp)
{
    // In a rectangle from 0 to 20, middle is 10; row 5 lies half-way from a to b and row 15
    // half-way from c to d.
    const int middle = (rect.top + rect.bottom) / 2;
    const int height = rect.Height();
    if (y < middle)
        return LerpFlat(ramp.a, ramp.b, (y - rect.top) * 2, height);
    return LerpFlat(ramp.c, ramp.d, (y - middle) * 2, height);
}

void FillRows(CDC* pDC, const CRect& rect, const MarkerRamp& ramp)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        pDC->FillSolidRect(rect.left, y, rect.Width(), 1, RampRow(rect, y, ramp));
}

void FrameRows(CDC* pDC, const CRect& rect, const MarkerRamp& ramp)
{
    if (rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, ramp.a);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, ramp.d);
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        const COLORREF color = RampRow(rect, y, ramp);
        pDC->SetPixel(rect.left, y, color);
        pDC->SetPixel(rect.right - 1, y, color);
    }
}

} // namespace

void CLxVisualManagerXP::DrawItemMarker(CDC* pDC, CWnd* window, CRect rect, int kind)
{
    // The theme path returns even when state is 0, so any other kind in an enabled window draws
    // nothing. A disabled window overrides the kind.
    if (themeToolBar != nullptr && drawThemeBackground != nullptr) {
        int state = 0;
        if (window != nullptr && window->GetSafeHwnd() != nullptr && !::IsWindowEnabled(window->GetSafeHwnd()))
            state = 4;
        else
            state = kind == 1 ? 3 : kind == 2048 ? 8 : kind == 64 ? 2 : 0;
        if (state != 0)
            drawThemeBackground(themeToolBar, pDC->GetSafeHdc(), 3, state, &rect, nullptr);
        return;
    }
    const COLORREF outline = kind == 1 ? RGB(44, 98, 139) : kind == 64 ? RGB(60, 127, 177)
                                                          : kind == 2048 ? RGB(142, 143, 143) : (COLORREF)-1;
    if (outline != (COLORREF)-1) {
        PenSelector pen(*pDC, outline);
        pDC->MoveTo(rect.left, rect.top - 1);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(rect.right, rect.top - 1);
        pDC->LineTo(rect.left, rect.top - 1);
    }
    // The outline lies outside the rectangle at the top, right and bottom but covers its first
    // column, so the fill starts one pixel further in.
    rect.left += 1;
    if (kind == 2048) {
        FillRows(pDC, rect, {RGB(242, 242, 242), RGB(234, 234, 234), RGB(220, 220, 220), RGB(207, 207, 207)});
        FrameRows(pDC, rect, {RGB(252, 252, 252), RGB(250, 250, 250), RGB(246, 246, 246), RGB(243, 243, 243)});
    } else if (kind == 64) {
        FillRows(pDC, rect, {RGB(234, 246, 253), RGB(215, 239, 252), RGB(189, 230, 253), RGB(166, 217, 244)});
        FrameRows(pDC, rect, {RGB(250, 253, 254), RGB(245, 251, 254), RGB(238, 249, 254), RGB(232, 245, 252)});
    } else if (kind == 1) {
        FrameRows(pDC, rect, {RGB(104, 135, 153), RGB(110, 141, 159), RGB(96, 134, 157), RGB(82, 126, 152)});
        pDC->SetPixel(rect.left, rect.top, RGB(90, 120, 138));
        // Only left and top move in, so each later step paints over the right and bottom lines of
        // the one before. What remains is two darker lines along the top and left, a sunken look;
        // for a rectangle from 0 the frames show at x 1 and 2 and the fill starts at 3.
        rect.left += 1;
        rect.top += 1;
        FrameRows(pDC, rect, {RGB(145, 178, 169), RGB(166, 199, 217), RGB(145, 190, 214), RGB(123, 178, 208)});
        rect.left += 1;
        rect.top += 1;
        FillRows(pDC, rect, {RGB(194, 228, 246), RGB(194, 228, 246), RGB(169, 217, 242), RGB(144, 203, 235)});
    }
}
