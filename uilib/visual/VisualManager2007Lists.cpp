// CLxVisualManager2007: menu labels, caption-bar buttons, list and property-sheet colours, calculator key text and
// the smart-docking marker style.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/VisualThemes.h"
#include "uilib/visual/VisualElementAccess.h"

using lxlook::G;

// Paints the band behind a group label and hands back the colour for its text; the text itself is
// not drawn here, so the caller has to use the returned value.
COLORREF CLxVisualManager2007::DrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManagerXP::DrawMenuLabel(pDC, rect);
    // A style that supplies no group background leaves this brush without a handle; filling with
    // it would paint nothing useful, so the ordinary bar background stands in.
    pDC->FillRect(&rect,
                  menuGroupBackgroundBrush.GetSafeHandle() != nullptr ? &menuGroupBackgroundBrush : &brBarBackground);
    CRect separator = rect;
    // The separator takes the bottom two pixels of the band: for a label from 0 to 20 it runs from
    // 18 to 20. It must follow the fill, which would otherwise cover it.
    separator.top = separator.bottom - 2;
    DrawStandardSeparator(pDC, separator, TRUE);
    // kNone marks a group text colour that is not set, and has to be tested for so that the marker
    // is not returned as if it were a real colour.
    return menuGroupTextColor != lxlook::kNone ? menuGroupTextColor : menuTextNormalColor;
}

int CLxVisualManager2007::GetListBoxItemExtraHeight(CLxListBox* listBox)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetListBoxItemExtraHeight(listBox);
    // DrawListBoxItemSelection trims one pixel from the top and the bottom of each item, so part
    // of this extra height ends up as the gap between neighbouring highlights.
    return g_globalUtils.ScaleByDPI(4);
}

int CLxVisualManager2007::GetPropSheetButtonState(BOOL hot, BOOL pressed, BOOL disabled, int reserved)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetPropSheetButtonState(hot, pressed, disabled, reserved);
    // Disabled is tested before hot, so a disabled button under the mouse still gives 1. The
    // pressed flag matters just to the fallback above.
    return disabled ? 1 : hot ? 0 : 5;
}

void CLxVisualManager2007::FillPropertySheetListBackground(CDC* pDC, CLxPropertySheet* sheet, CRect rect,
                                                           int* borderFlag)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillPropertySheetListBackground(pDC, sheet, rect, borderFlag);
        return;
    }
    // The blue style takes its two colours from the active caption, the other styles from the
    // shared bar colours. They are passed mirrored, c1 c2 c2 c1, so the fill ends on the colour it
    // began with. borderFlag is not written on this path, so the caller's value stands.
    const BOOL blue = GetStyle() == StyleBlue;
    const COLORREF c1 = blue ? captionActiveStartColor : G().barHighlightColor;
    const COLORREF c2 = blue ? captionActiveFinishColor : G().barLightColor;
    CLxDrawManager(*pDC).FillSplitGradient(rect, c1, c2, c2, c1, TRUE, 50);
}

// The brush returned on the 2007 path is not created for the call: it is shared between calls, so
// the caller must not delete it.
CBrush* CLxVisualManager2007::GetListCtrlBackgroundBrush(CLxListCtrl* list)
{
    return CanDraw() ? &barLightBrush : CLxVisualManager2003::GetListCtrlBackgroundBrush(list);
}

COLORREF CLxVisualManager2007::GetListCtrlTextColor(CLxListCtrl* list)
{
    return CanDraw() ? G().barTextColor : CLxVisualManager2003::GetListCtrlTextColor(list);
}

COLORREF CLxVisualManager2007::GetCalculatorButtonTextColor(BOOL userKey, int keyId)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetCalculatorButtonTextColor(userKey, keyId);
    if (userKey)
        return calculatorTextUserColor;
    // The same two key ranges choose image 1 in FillCalculatorButton; change them together or a
    // key's text will no longer suit its face. Key 16 counts as extended, key 17 does not, and
    // keys above 99 take the number colour here although they have an image of their own there.
    const BOOL extended = (keyId >= 1 && keyId <= 16) || (keyId >= 50 && keyId <= 59);
    return extended ? calculatorTextExtendedColor : calculatorTextNumberColor;
}

int CLxVisualManager2007::GetSmartDockingStyle()
{
    // Low colour depth settles the answer before anything else is looked at.
    if (G().bitsPerPixel <= 8)
        return 1;
    const BOOL layered = G().boundEntryPoints.setLayeredWindowAttributes != nullptr;
    // Style 2 needs all of these at once: no high-contrast scheme, a bound layered-window entry
    // point, and Vista or later. On a 32-bit Vista desktop with the entry point bound the result
    // is 2; switching on a high-contrast scheme turns it into 1.
    return !G().isHighContrastBlack && !G().isHighContrastWhite && layered && G().isVistaOrLater ? 2 : 1;
}

COLORREF CLxVisualManager2007::FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                                    BOOL highlighted, BOOL disabled, BOOL reserved, BOOL menuBarText)
{
    // The parent look does all the painting, so this call must run in every case. What follows
    // just decides whether its text colour is kept.
    const COLORREF text =
        CLxVisualManagerXP::FillCaptionBarButton(pDC, bar, rect, pressed, highlighted, disabled, reserved, menuBarText);
    // A highlighted button keeps the parent's colour, which belongs to the highlight just painted.
    // The null test also has to come before the bar is read below.
    if (!CanDraw() || highlighted || bar == nullptr)
        return text;
    LxBarLook look;
    LxFrameLookServices().ReadCaptionBar(bar, look);
    if (!look.messageBarMode)
        return text;
    // In message-bar mode the button's text takes the menu colours instead, with a separate one
    // for menu-bar text.
    return menuBarText ? menuBarTextNormalColor : menuTextNormalColor;
}

// ---- List-box, combo-list and list-control items ----

void CLxVisualManager2007::FillListItem(CDC* pDC, CRect rect, BOOL highlighted, BOOL selected, int imageHeight)
{
    // Rows lower than the given height are drawn as a flat bordered rectangle instead of the
    // button image. The callers set different limits: list boxes pass the image's top and bottom
    // corners, combo lists the full image height. With corners of 3 and 3, a list-box row 5 pixels
    // high is flat and one of 6 gets the image.
    if (rect.Height() < imageHeight) {
        if (selected)
            CLxDrawManager(*pDC).DrawRect(rect, ribbonEditButtonGradientStartHighlightedColor,
                                          comboButtonBorderPressedColor);
        else
            CLxDrawManager(*pDC).DrawRect(rect, ribbonEditButtonGradientFinishHighlightedColor,
                                          ribbonEditButtonGradientStartHighlightedColor);
        return;
    }
    // Image 1 is for selected and highlighted, 2 for selected alone, and 0 for the rest, including
    // highlighted alone.
    ribbonButtonNormalSmallRenderer.Draw(pDC, rect, selected ? (highlighted ? 1 : 2) : 0);
}

COLORREF CLxVisualManager2007::DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect,
                                                        BOOL highlighted, BOOL selected)
{
    // Validity is checked here because the code below reads the renderer's parameters and
    // FillListItem draws with it without testing again.
    if (!CanDraw() || !ribbonButtonNormalSmallRenderer.IsValid())
        return CLxVisualManagerXP::DrawListBoxItemSelection(pDC, listBox, item, rect, highlighted, selected);
    rect.DeflateRect(0, 1);
    // The disabled look comes before selection and highlight, so a disabled item shows neither.
    // Without a list box the question cannot be asked and the item is treated as enabled.
    if (listBox != nullptr && !LxControlLookServices().ListBoxItemEnabled(listBox, item)) {
        CLxDrawManager(*pDC).DrawRect(rect, ribbonEditButtonGradientStartDisabledColor,
                                      ribbonEditButtonBorderDisabledColor);
        return toolbarTextDisabledColor;
    }
    const CRect corners = ribbonButtonNormalSmallRenderer.GetParams().cornerSizes;
    FillListItem(pDC, rect, highlighted, selected, corners.top + corners.bottom);
    return toolbarTextHighlightedColor;
}

COLORREF CLxVisualManager2007::FillComboListItem(CDC* pDC, CWnd* list, int item, CRect rect, BOOL highlighted,
                                                 BOOL selected)
{
    if (!CanDraw() || !ribbonButtonNormalSmallRenderer.IsValid())
        return CLxVisualManagerXP::FillComboListItem(pDC, list, item, rect, highlighted, selected);
    // An item in neither state gets plain window colours. It must leave here, since FillListItem
    // would give it image 0, the same as a highlighted one.
    if (!highlighted && !selected) {
        pDC->FillRect(&rect, &G().brWindow);
        return G().windowTextColor;
    }
    FillListItem(pDC, rect, highlighted, selected, ribbonButtonNormalSmallRenderer.GetParams().imageRect.Height());
    return toolbarTextHighlightedColor;
}

COLORREF CLxVisualManager2007::GetListItemBackgroundColor(CWnd* list, BOOL selected)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetListItemBackgroundColor(list, selected);
    // Must stay paired with GetListItemTextColor, which tests the same flag: the selected text
    // colour is meant for this selected background.
    return selected ? ribbonEditButtonGradientStartHighlightedColor : G().barLightColor;
}

COLORREF CLxVisualManager2007::GetListItemTextColor(CWnd* list, BOOL selected)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetListItemTextColor(list, selected);
    return selected ? toolbarTextHighlightedColor : G().barTextColor;
}

void CLxVisualManager2007::FillSelectedItem(CDC* pDC, CWnd* window, CRect clipRect, CRect rect, int reserved)
{
    if (!CanDraw() || window == nullptr || !LxControlLookServices().WindowVisualManagerMode(window)) {
        CLxVisualManager::FillSelectedItem(pDC, window, clipRect, rect, reserved);
        return;
    }
    // Nothing has been reached yet, and the fill below would still have the full clip width, so an
    // empty rectangle has to stop here.
    if (rect.IsRectEmpty())
        return;
    // The image keeps the full width of clipRect and slides with the right edge of rect instead of
    // being stretched to it. With a clip from 0 to 200 and rect ending at 50, it runs from -150 to
    // 50. No clip region is set here, so hiding the part left of clipRect is up to the device
    // context.
    const CRect fill(rect.right - clipRect.Width(), clipRect.top, rect.right, clipRect.bottom);
    ribbonProgressNormalRenderer.Draw(pDC, fill, 0);
}

void CLxVisualManager2007::DrawItemMarker(CDC* pDC, CWnd* window, CRect rect, int kind)
{
    // A style without the button images draws the older look's marker, never none; the calculator's keys likewise.
    if (!CanDraw() || window == nullptr || !LxControlLookServices().WindowVisualManagerMode(window) ||
        !toolbarButtonRenderer.IsValid()) {
        CLxVisualManagerXP::DrawItemMarker(pDC, window, rect, kind);
        return;
    }
    // A disabled window gets no marker at all. A window object without a handle cannot be asked
    // and is drawn as enabled.
    if (window->GetSafeHwnd() != nullptr && !::IsWindowEnabled(window->GetSafeHwnd()))
        return;
    // The tool-bar button's images by the item's custom-draw state: selected, the other side hot, hot.
    const int image = kind == 0x1 ? 2 : kind == 0x800 ? 1 : kind == 0x40 ? 3 : -1;
    // kind is compared as a whole value, not bit by bit, so a combination such as 0x41 matches
    // none of the cases, stays at -1 and draws nothing.
    if (image >= 0)
        toolbarButtonRenderer.Draw(pDC, rect, image, 255);
}

COLORREF CLxVisualManager2007::GetTreeBackgroundColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetTreeBackgroundColor(tree, selected, focused);
    if (!selected)
        return G().barLightColor;
    // A selection in a tree without focus gets the duller shadow colour. GetTreeTextColor follows
    // the same split and returns the highlighted text just for selected and focused together, so
    // both need the same change.
    return focused ? ribbonEditButtonGradientStartHighlightedColor : G().barShadowColor;
}

COLORREF CLxVisualManager2007::GetTreeTextColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetTreeTextColor(tree, selected, focused);
    return selected && focused ? toolbarTextHighlightedColor : G().barTextColor;
}

// ---- Calculator and calendar ----

namespace {

// A calculator placed in a dialog without the visual-manager style draws its own (the parent look's) way.
BOOL CalculatorDrawsOwnWay(CLxCalculator* calculator)
{
    // With no calculator, or none that has a bar, the result is FALSE and the 2007 look is used.
    // The bar must be known before its look is read.
    CLxBaseControlBar* bar = calculator != nullptr ? LxColorsLookServices().CalculatorBar(calculator) : nullptr;
    return bar != nullptr && ReadBarLook(bar).dialogColors;
}

} // namespace

BOOL CLxVisualManager2007::FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton* button, ButtonDrawState state,
                                                int keyId, CLxCalculator* calculator)
{
    if (!CanDraw() || CalculatorDrawsOwnWay(calculator))
        return CLxVisualManager2003::FillCalculatorButton(pDC, rect, button, state, keyId, calculator);
    // The fallback goes in steps: the calculator's own images, then the push-button images, then
    // the older look. The push-button step knows three states and ignores keyId, so all keys look
    // alike there.
    if (!calculatorButtonRenderer.IsValid()) {
        if (!ribbonPushButtonRenderer.IsValid())
            return CLxVisualManager2003::FillCalculatorButton(pDC, rect, button, state, keyId, calculator);
        ribbonPushButtonRenderer.Draw(pDC, rect, state == ButtonsIsPressed ? 2 : state == ButtonsIsHighlighted ? 1 : 0);
        return TRUE;
    }
    // The state outranks the key: any pressed key uses image 4 and any highlighted one image 3.
    // Otherwise key 100 gives 2, key 5 or 55 gives 1, and key 20 stays at 0.
    int index = 0;
    if (state == ButtonsIsPressed)
        index = 4;
    else if (state == ButtonsIsHighlighted)
        index = 3;
    else if (keyId > 99)
        index = 2;
    else if ((keyId >= 1 && keyId <= 16) || (keyId >= 50 && keyId <= 59))
        index = 1;
    calculatorButtonRenderer.Draw(pDC, rect, index);
    return TRUE;
}

BOOL CLxVisualManager2007::FillCalculatorDisplay(CDC* pDC, CRect rect, const CString& text, BOOL memoryShown,
                                                 CLxCalculator* calculator)
{
    if (!CanDraw() || CalculatorDrawsOwnWay(calculator))
        return CLxVisualManager2003::FillCalculatorDisplay(pDC, rect, text, memoryShown, calculator);
    // Just the background and frame are painted; text and memoryShown are used by the fallback
    // alone. Equal colours for both pairs of sides make the 3D rectangle a flat one-pixel frame.
    CLxDrawManager(*pDC).FillGradient(rect, ribbonEditHighlightedColor, ribbonEditNormalColor, TRUE);
    pDC->Draw3dRect(&rect, ribbonEditBorderNormalColor, ribbonEditBorderNormalColor);
    return TRUE;
}

void CLxVisualManager2007::GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors)
{
    // The older look fills the record first, even when the 2007 look is active, because the code
    // below replaces some of the colours and the others must already hold a value.
    CLxVisualManager2003::GetCalendarColors(control, colors);
    if (!CanDraw())
        return;
    colors.face = captionGradientDarkColor;
    colors.text = captionBarTextColor;
    colors.captionFace = highlightGradientTopColor;
    colors.captionText = outlookPageButtonTextHighlightedColor;
    const BOOL dialogLook = control != nullptr && LxCalendarLookServices().CalendarDialogLook(control);
    if (dialogLook) {
        LOGBRUSH brush = {};
        CBrush* dialogBrush = GetDialogBackgroundBrush(control);
        // selectedFace follows the dialog's own background. If there is no such brush, or its data
        // cannot be read, the value set by the older look remains.
        if (dialogBrush != nullptr && dialogBrush->GetSafeHandle() != nullptr && dialogBrush->GetLogBrush(&brush))
            colors.selectedFace = brush.lbColor;
        colors.otherMonthFace = toolbarTextDisabledColor;
        colors.otherMonthText = toolbarBottomLineColor;
    }
    // This has to come last, since it overrides text colours assigned above. The handle is tested
    // first because a window that is not yet created cannot be asked whether it is enabled.
    if (control != nullptr && control->GetSafeHwnd() != nullptr && !control->IsWindowEnabled()) {
        colors.text = colors.captionText = G().grayTextColor;
        colors.selectedText = dialogLook ? G().barShadowColor : G().grayTextColor;
    }
}

// ---- Colour themes of graphics-drawn elements ----

namespace {

CLxGraphicsColor Theme2007Color(COLORREF color)
{
    return CLxGraphicsColor(color, 1.0);
}

} // namespace

void CLxVisualManager2007::GetEditVisualTheme(EditVisualThemeRecord& theme)
{
    // Unlike the theme methods below, this one calls the parent just as a fallback. On the 2007
    // path only background and text are written, and other fields keep what the caller put there.
    if (!CanDraw()) {
        CLxVisualManager2003::GetEditVisualTheme(theme);
        return;
    }
    theme.background.SetColor(Theme2007Color(G().barLightColor));
    theme.text.SetColor(Theme2007Color(ribbonPanelTextNormalColor));
}

void CLxVisualManager2007::GetPrimaryVisualTheme(PrimaryVisualThemeRecord& theme)
{
    // The base must run before the changes: it supplies the brushes not replaced here.
    CLxVisualManager::GetPrimaryVisualTheme(theme);
    if (!CanDraw())
        return;
    theme.brushes[0].SetColors(Theme2007Color(comboButtonGradientStartNormalColor),
                               Theme2007Color(comboButtonGradientFinishNormalColor), CLxBrush::DiagonalLeft);
    // Copies brush 5 as the base call left it, so the order of these two steps matters.
    theme.brushes[1] = theme.brushes[5];
    theme.brushes[4].SetColor(Theme2007Color(CLxDrawManager::ColorMakeLighter(captionBarTextColor, 0.3)));
}

void CLxVisualManager2007::GetSecondaryVisualTheme(SecondaryVisualThemeRecord& theme)
{
    CLxVisualManager::GetSecondaryVisualTheme(theme);
    if (!CanDraw())
        return;
    // Brush 0 gets the same diagonal gradient as in GetPrimaryVisualTheme, while brush 1 is a
    // solid caption text colour here rather than a copy. Brushes not named keep the base's values.
    theme.brushes[0].SetColors(Theme2007Color(comboButtonGradientStartNormalColor),
                               Theme2007Color(comboButtonGradientFinishNormalColor), CLxBrush::DiagonalLeft);
    theme.brushes[1].SetColor(Theme2007Color(captionBarTextColor));
    theme.brushes[4].SetColor(Theme2007Color(CLxDrawManager::ColorMakeLighter(captionBarTextColor, 0.3)));
}

void CLxVisualManager2007::GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme)
{
    CLxVisualManager2003::GetCaptionedVisualTheme(theme);
    if (!CanDraw())
        return;
    // The header's normal and highlighted colours.
    theme.brush1.SetColor(Theme2007Color(G().barLightColor));
    // The finish colour is passed before the start colour, and brush4 does the same for the
    // highlighted state. Swapping one alone would make the gradient flip when the state changes.
    theme.brush2 =
        CLxBrush(Theme2007Color(headerNormalFinishColor), Theme2007Color(headerNormalStartColor), CLxBrush::Vertical);
    theme.color1 = Theme2007Color(headerNormalBorderColor);
    theme.color2 = Theme2007Color(headerHighlightedBorderColor);
    theme.color3 = Theme2007Color(headerHighlightedBorderColor);
    theme.brush4 = CLxBrush(Theme2007Color(headerHighlightedFinishColor), Theme2007Color(headerHighlightedStartColor),
                            CLxBrush::Vertical);
    theme.color4 = Theme2007Color(ribbonButtonTextNormalColor);
    theme.color5 = Theme2007Color(G().barTextColor);
}
