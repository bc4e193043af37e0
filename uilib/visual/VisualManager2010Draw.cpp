// CLxVisualManager2010: the drawing this look does in its own way; everything else is the 2007 look's.
#include "uilib/visual/VisualManager2010.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

using lxlook::G;

// A caption bar's own background colour, -1 when it has none.
COLORREF CaptionBarOwnColor2010(CLxCaptionBar* bar)
{
    // A null bar and a failed read both end as -1, the same value backColor holds for a bar
    // without its own colour, so callers need one test only.
    LxBarLook look;
    if (bar == nullptr || !LxFrameLookServices().ReadCaptionBar(bar, look))
        return (COLORREF)-1;
    return look.backColor;
}

// The strip's first image repeated from the left across the band, the last one cut at the band's end.
void TileStrip2010(CDC* pDC, CLxToolBarImages& strip, CRect band)
{
    const int width = strip.GetImageSize().cx;
    // A width of zero or less would keep x from advancing and the loop below from ending.
    if (width <= 0)
        return;
    // With a 40-pixel image and a band from 0 to 100 the pieces are 0-40, 40-80 and 80-100; the
    // last takes only the image's first 20 columns, so it is cut and not squeezed.
    for (int x = band.left; x < band.right; x += width) {
        const CRect piece(x, band.top, (std::min)(x + width, (int)band.right), band.bottom);
        strip.DrawInRect(pDC, piece, 0, ImageAlignHorzLeft, ImageAlignVertStretch,
                         CRect(0, 0, piece.Width(), strip.GetImageSize().cy));
    }
}

} // namespace

void CLxVisualManager2010::FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    if (!CanDraw() || look.kind != LxBarCaption || look.backColor == (COLORREF)-1) {
        CLxVisualManager2007::FillBarBackground(pDC, bar, client, clip, nonClient);
        return;
    }
    CLxDrawManager dm(*pDC);
    // The gradient covers the whole client area and ignores clip, and the frame must follow it or
    // be painted over.
    dm.FillGradient(client, look.backColor, CLxDrawManager::ScaleColor(look.backColor, 150), TRUE);
    const COLORREF frame = CLxDrawManager::ScaleColor(look.backColor, 80);
    pDC->Draw3dRect(&client, frame, frame);
}

void CLxVisualManager2010::DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    // The backstage view's separators, either way, are this look's gradient ones.
    if (CanDraw() && look.backstageView) {
        // The flag turns round: for a bar, horizontal means the bar runs across and its separator
        // stands upright, while DrawGradientSeparator takes TRUE for a line that runs across.
        DrawGradientSeparator(pDC, rect, !horizontal);
        return;
    }
    // Colour bars, calculators and calendar bars are popup menu bars too.
    const BOOL popupMenuBar = look.barClass == LxBarClassPopupMenuBar || look.barClass == LxBarClassColorBar ||
                              look.barClass == LxBarClassCalculator || look.barClass == LxBarClassCalendarBar;
    if (CanDraw() && popupMenuBar) {
        // FromHandlePermanent finds only windows that already have a permanent CWnd, whose real
        // class IsKindOf can test; a null result takes route 1, as a parent that is not a dialog
        // does.
        CWnd* parent = look.hwnd != nullptr ? CWnd::FromHandlePermanent(::GetParent(look.hwnd)) : nullptr;
        menuSeparatorRoute = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CDialog)) ? 2 : 1;
    }
    // The 2007 look chooses the rectangle and comes back through DrawStandardSeparator, which
    // reads the route set above. The route must be cleared straight after, or the next separator
    // of an ordinary bar would be drawn as a menu's.
    CLxVisualManager2007::DrawSeparator(pDC, bar, rect, horizontal);
    menuSeparatorRoute = 0;
}

void CLxVisualManager2010::DrawStandardSeparator(CDC* pDC, CRect rect, BOOL horizontal)
{
    // Only a popup menu bar's separator reaches here with a route set.
    if (menuSeparatorRoute == 1)
        DrawGradientSeparator(pDC, rect, horizontal);
    else if (menuSeparatorRoute == 2)
        DrawSeparatorLines(pDC, rect, toolbarBottomLineLightPen, menuSeparatorLightPen, horizontal);
    else
        CLxVisualManager2007::DrawStandardSeparator(pDC, rect, horizontal);
}

void CLxVisualManager2010::DrawGradientSeparator(CDC* pDC, CRect rect, BOOL horizontal)
{
    // Upright separators have no strip here. The 2007 method is named explicitly because an
    // unqualified call with route 1 set would come straight back to this method without end.
    if (!CanDraw() || !horizontal) {
        CLxVisualManager2007::DrawStandardSeparator(pDC, rect, horizontal);
        return;
    }
    // Zeroed so that a missing pen gives colour 0, black, rather than an undefined value.
    LOGPEN pen = {};
    if (menuSeparatorLightPen.GetSafeHandle() != nullptr)
        menuSeparatorLightPen.GetLogPen(&pen);
    if (IsDrawingOnGlass()) {
        CLxDrawManager dm(*pDC);
        dm.DrawRect(rect, pen.lopnColor, (COLORREF)-1);
    } else {
        CBrush brush(pen.lopnColor);
        pDC->FillRect(&rect, &brush);
    }
    // The strip is one pixel high, just above the middle: for a rect from 10 to 16 it fills row 12
    // only.
    const int top = rect.top + rect.Height() / 2 - 1;
    TileStrip2010(pDC, backstageSeparatorHorz, CRect(rect.left, top, rect.right, top + 1));
}

COLORREF CLxVisualManager2010::DrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManager2007::DrawMenuLabel(pDC, rect);
    pDC->FillRect(&rect,
                  menuGroupBackgroundBrush.GetSafeHandle() != nullptr ? &menuGroupBackgroundBrush : &brBarBackground);
    // The look's own group text colour is optional; -1 falls back to the normal menu text colour.
    return menuGroupTextColor != (COLORREF)-1 ? menuGroupTextColor : menuTextNormalColor;
}

COLORREF CLxVisualManager2010::GetCaptionBarTextColor(CLxCaptionBar* bar)
{
    // A bar with its own colour gets the gradient of FillBarBackground, so its text takes the
    // general bar text colour instead of the one the 2007 look picks for its own background.
    if (CanDraw() && CaptionBarOwnColor2010(bar) != (COLORREF)-1)
        return G().barTextColor;
    return CLxVisualManager2007::GetCaptionBarTextColor(bar);
}

void CLxVisualManager2010::FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect)
{
    // When this look draws, nothing is filled, so the bar background already on the DC shows
    // behind the message.
    if (!CanDraw())
        CLxVisualManager2007::FillCaptionBarMessageBackground(pDC, bar, rect);
}

// Empty in every state and without a CanDraw test, so no border is drawn even when the other
// methods fall back.
void CLxVisualManager2010::DrawCaptionBarButtonBorder(CDC*, CLxCaptionBar*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL) {}

void CLxVisualManager2010::DrawOutlookWndBorder(CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawOutlookWndBorder(pDC, rect);
        return;
    }
    // Both edges get the face colour, which makes the border flat rather than raised.
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barFaceColor);
}

void CLxVisualManager2010::FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                 COLORREF& textColor)
{
    // rect is a reference, so both the 2007 fill below and the caller see the button one pixel
    // narrower.
    if (CanDraw() && outlookPageButtonRenderer.IsValid())
        rect.right--;
    CLxVisualManager2007::FillOutlookPageButton(pDC, rect, highlighted, pressed, textColor);
}

void CLxVisualManager2010::DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed)
{
    if (!CanDraw())
        CLxVisualManager2007::DrawOutlookPageButtonBorder(pDC, rect, highlighted, pressed);
}

void CLxVisualManager2010::GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors)
{
    // The 2007 look fills the whole structure first; calling it later would overwrite the caption
    // text set here.
    CLxVisualManager2007::GetCalendarColors(control, colors);
    if (CanDraw())
        colors.captionText = menuBarTextHighlightedColor;
}

BOOL CLxVisualManager2010::GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet)
{
    CLxVisualManager2007::GetGridColors(grid, colorSet);
    // The group reference points into colorSet itself, so the selected rows end up with the group
    // selection's colours as the 2007 look has just set them. The result is TRUE whatever that
    // call returned.
    const DIRU_GRID_COLOR_DATA::ColorData& group = colorSet.groupSelColors;
    colorSet.selColors.fill = group.fill;
    colorSet.selColors.text = group.text;
    colorSet.selColors.fillGradient = group.fillGradient;
    colorSet.selColors.border = group.border;
    return TRUE;
}

CBrush* CLxVisualManager2010::GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor)
{
    if (!CanDraw())
        return CLxVisualManager2007::GetMessageBoxButtonAreaBrush(messageBox, lineColor);
    if (lineColor != nullptr)
        *lineColor = G().barShadowColor;
    // The brush is a member of the manager: the caller borrows it and must not delete it.
    return &dialogButtonsAreaBrush;
}

void CLxVisualManager2010::DrawShadedLine(CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawShadedLine(pDC, rect);
        return;
    }
    // A renderOption of -1 means none was chosen and gives the default blue; other values are used
    // directly as a COLORREF.
    const COLORREF start = renderOption == -1 ? RGB(0, 0, 192) : (COLORREF)renderOption;
    CLxDrawManager dm(*pDC);
    dm.FillGradient(rect, start, barBackgroundColor, FALSE);
    // Drawn after the gradient, which covers the same top row.
    lxlook::DrawLine(pDC, G().barDarkShadowColor, rect.left, rect.top, rect.right, rect.top);
}

COLORREF CLxVisualManager2010::FillRibbonPanelCaption(CDC*, CLxRibbonPanel*, CRect)
{
    // Paints nothing; the caller gets only the colour for the caption text.
    return CanDraw() ? ribbonPanelCaptionTextNormalColor : G().captionTextColor;
}

void CLxVisualManager2010::DrawRibbonPanelSeparator(CDC* pDC, CLxRibbonPanel*, CRect rect, int, int)
{
    if (CanDraw())
        buttonsGroupSeparator.Draw(pDC, rect, 0);
}
