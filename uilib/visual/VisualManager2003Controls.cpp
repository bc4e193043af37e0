// CLxVisualManager2003: small controls, push-button hooks, popup windows, tooltips and colour answers.
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2003Draw.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualThemes.h"

#include <algorithm>

namespace {

using lxlook::G;
using lxlook::kNone;


// A one-pixel frame; on glass through the draw manager so the alpha channel stays opaque.
void FrameMaybeGlass(CDC* pDC, const CRect& rect, COLORREF color, BOOL glass)
{
    // No fill colour is given on glass, so the inside of the rectangle keeps what is already
    // painted there.
    if (glass)
        CLxDrawManager(*pDC).DrawRect(rect, kNone, color);
    else
        lxlook::Frame(pDC, rect, color);
}

// A calculator bar placed in a dialog that keeps the dialog's own background.
BOOL CalculatorOnDialogBackground(CLxCalculator* calculator)
{
    // A null calculator, or one that has no bar, counts as not standing on a dialog background, so
    // the caller goes on to its normal fill.
    CLxBaseControlBar* bar = calculator != nullptr ? LxColorsLookServices().CalculatorBar(calculator) : nullptr;
    return bar != nullptr && ReadBarLook(bar).dialogColors;
}

} // namespace

// ---- Combo boxes, check boxes, borders ----

void CLxVisualManager2003::DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed,
                                                   BOOL highlighted, CLxToolbarComboBoxButton* button)
{
    // The states are tested in the order disabled, pressed, highlighted, idle. A disabled button
    // therefore stays plain even if it is also reported as pressed, and pressed wins over
    // highlighted.
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawComboDropButtonFace(pDC, rect, disabled, pressed, highlighted, button);
        return;
    }
    // The library combo box's own drop button is the flat one.
    const BOOL flat = button != nullptr && LxToolbarLookServices().ComboButtonIsControl(button);
    const BOOL glass = IsDrawingOnGlass();
    if (disabled) {
        pDC->FillRect(&rect, &G().brBtnFace);
    } else if (pressed || highlighted) {
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
        // The flat button gets a full frame in the highlight colour. A tool bar's combo button
        // gets just a line at its left side, which divides it from the text part; the remaining
        // sides are left to DrawComboFrame.
        if (flat) {
            FrameMaybeGlass(pDC, rect, highlightBorderColor, glass);
        } else if (glass) {
            CLxDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.left, rect.bottom, highlightBorderColor);
        } else {
            PenSelector pen(*pDC, highlightBorderColor);
            lxlook::Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
        }
    } else {
        lxgrad::GradientTopBottom(pDC, rect, toolbarGradientLightColor, toolbarGradientDarkColor);
        if (!flat)
            FrameMaybeGlass(pDC, rect, G().windowColor, glass);
    }
    // The glyph goes on last because each branch above fills the whole rectangle and would cover
    // it. The last argument picks the greyed version for a disabled button.
    MenuGlyphImages::DrawCentered(pDC, 0, rect, disabled ? 1 : 0);
}

void CLxVisualManager2003::DrawComboFrame(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                          CLxToolbarComboBoxButton* button)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawComboFrame(pDC, rect, disabled, dropped, highlighted, button);
        return;
    }
    // An idle combo box has no frame at all in rich colour, so returning without drawing is the
    // normal result here.
    if (!disabled && !dropped && !highlighted)
        return;
    // The frame lies one pixel inside the rectangle. Disabled is tested first, so a disabled box
    // gets the shadow colour even while it is dropped down or highlighted.
    rect.DeflateRect(1, 1);
    FrameMaybeGlass(pDC, rect, disabled ? G().btnShadowColor : highlightBorderColor, IsDrawingOnGlass());
}

// Fills the colour set in layers: general colours first, then those for a calendar in a dialog,
// then the greyed ones for a disabled control. Later layers overwrite earlier ones, so their order
// matters.
void CLxVisualManager2003::GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::GetCalendarColors(control, colors);
        return;
    }
    colors.face = barGradientStartColor;
    colors.text = G().barTextColor;
    // A recognised scheme has a fixed caption colour. Without one the accent colour is used, and
    // if that is unset, the general highlight fill.
    if (schemeRecognized)
        colors.captionFace = RGB(251, 230, 148);
    else
        colors.captionFace = themeAccentColor == kNone ? highlightFillColor : themeAccentColor;
    colors.captionText = G().barTextColor;
    colors.todayMarker = RGB(187, 85, 3);
    // The selection and other-month colours are set just for the dialog look. In other cases they
    // keep the values the caller passed in, so the caller should initialise the structure.
    if (control != nullptr && LxCalendarLookServices().CalendarDialogLook(control)) {
        colors.selectedFace = G().barFaceColor;
        colors.selectedText = G().barTextColor;
        colors.otherMonthText = separatorColor;
    }
    // The handle is tested before IsWindowEnabled, which needs a real window. This step comes last
    // so that grey text replaces whatever the two steps above chose.
    if (control != nullptr && control->GetSafeHwnd() != nullptr && !control->IsWindowEnabled()) {
        colors.text = colors.captionText = colors.selectedText = G().grayTextColor;
        colors.otherMonthText = G().lightColor;
    }
}

void CLxVisualManager2003::DrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL pressed,
                                        BOOL enabled)
{
    // A FALSE result means the theme could not draw the box, and the root manager's version takes
    // over. The two calls list their arguments in different orders, and the types are close enough
    // that the compiler would not notice a mix-up.
    if (!DrawThemedCheckBox(pDC, rect, highlighted, state, enabled, pressed))
        CLxVisualManager::DrawCheckBox(pDC, rect, state, highlighted, pressed, enabled);
}

void CLxVisualManager2003::DrawRadioButton(CDC* pDC, CRect rect, BOOL checked, BOOL highlighted, BOOL pressed,
                                           BOOL enabled)
{
    // Falls back in the same way as the check box, again with a different argument order in the
    // two calls.
    if (!DrawThemedRadioButton(pDC, rect, highlighted, checked, enabled, pressed))
        CLxVisualManager::DrawRadioButton(pDC, rect, checked, highlighted, pressed, enabled);
}

void CLxVisualManager2003::DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass)
{
    COLORREF border = 0;
    // The theme handle and the function pointer are tested first, since either can be null, for
    // instance when themes are off. The colour is used only if the query succeeds; otherwise the
    // root manager draws the border.
    if (themeComboBox == nullptr || getThemeColor == nullptr ||
        getThemeColor(themeComboBox, 5, 0, 3801, &border) != S_OK) {
        CLxVisualManager::DrawControlBorder(pDC, rect, control, onGlass);
        return;
    }
    // Two nested one-pixel frames: the theme's border colour outside and the window colour just
    // inside it, which separates the border from the control's content.
    FrameMaybeGlass(pDC, rect, border, onGlass);
    rect.DeflateRect(1, 1);
    FrameMaybeGlass(pDC, rect, G().windowColor, onGlass);
}

// ---- Calculator and edit browse button ----

BOOL CLxVisualManager2003::FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton* button,
                                                ButtonDrawState state, int keyKind, CLxCalculator* calculator)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::FillCalculatorButton(pDC, rect, button, state, keyKind, calculator);
    // Any state other than pressed or highlighted counts as idle. The dialog look applies to idle
    // buttons alone, so pressed and hot buttons look the same wherever the calculator stands.
    const BOOL idle = state != ButtonsIsPressed && state != ButtonsIsHighlighted;
    if (idle && CalculatorOnDialogBackground(calculator)) {
        lxgrad::GradientTopBottom(pDC, rect, G().btnHighlightColor, G().btnFaceColor);
        lxlook::Frame(pDC, rect, G().btnShadowColor);
        return TRUE;
    }
    if (state == ButtonsIsPressed)
        FillHighlightedArea(pDC, rect, &brPressedFill, nullptr);
    else if (state == ButtonsIsHighlighted)
        FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
    else
        lxgrad::GradientTopBottom(pDC, rect, toolbarGradientLightColor, toolbarGradientDarkColor);
    // The frame follows the fill and is the same for all three states, so a button's outline does
    // not change while the mouse moves over it.
    lxlook::Frame(pDC, rect, toolbarGradientDarkColor);
    return TRUE;
}

// Prepares the surface of the display, a window-coloured fill with a frame. In rich colour neither
// the text nor the memory flag is used or drawn here.
BOOL CLxVisualManager2003::FillCalculatorDisplay(CDC* pDC, CRect rect, const CString& text, BOOL memoryShown,
                                                 CLxCalculator* calculator)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::FillCalculatorDisplay(pDC, rect, text, memoryShown, calculator);
    pDC->FillRect(&rect, &G().brWindow);
    lxlook::Frame(pDC, rect, toolbarGradientDarkColor);
    return TRUE;
}

// Tries three looks in turn: the Windows push-button theme, then the glass version, then the
// gradient. In the state argument 1 stands for pressed and 2 for highlighted, as the choice of
// brushes at the end shows.
BOOL CLxVisualManager2003::DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::DrawEditBrowseButton(pDC, rect, edit, state, textColor);
    CLxControlLookServices& controls = LxControlLookServices();
    // The theme applies to an edit control that has not asked for the visual manager's look. A
    // null edit skips this branch and the glass one and ends at the gradient.
    if (edit != nullptr && !controls.EditVisualManagerMode(edit) && themeButton != nullptr) {
        const HWND hwnd = controls.EditWindow(edit);
        // Translates to the theme's own numbering: a disabled window gives 4, state 2 stays 2,
        // state 1 becomes 3 and anything else gives 1. The disabled test comes first and hides the
        // other states; a missing window counts as enabled.
        const int themeState = hwnd != nullptr && !::IsWindowEnabled(hwnd) ? 4 : state == 2 ? 2 : state == 1 ? 3 : 1;
        // The window colour goes underneath because a themed button may leave parts of its
        // rectangle uncovered, such as its corners.
        pDC->FillRect(&rect, &G().brWindow);
        DrawThemeBackground(themeButton, pDC, 1, themeState, rect);
        return TRUE;
    }
    const BOOL onGlass = edit != nullptr && controls.EditOnGlass(edit);
    if (onGlass) {
        // The frame grows by one pixel at the top, right and bottom but not at the left, where the
        // text area adjoins. A button from (80, 2) to (96, 18) is framed from (80, 1) to (97, 19).
        CRect frame(rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1);
        CLxDrawManager dm(*pDC);
        if (state == 1)
            dm.DrawRect(frame, pressedGradientBottomColor, toolbarGradientDarkColor);
        else if (state == 2)
            dm.DrawRect(frame, highlightGradientBottomColor, toolbarGradientDarkColor);
        else
            dm.DrawRect(frame, toolbarGradientDarkColor, G().barHighlightColor);
        return TRUE;
    }
    if (state == 1 || state == 2) {
        FillHighlightedArea(pDC, rect, state == 1 ? &brPressedFill : &brHighlightFill, nullptr);
        lxlook::Frame(pDC, rect, highlightBorderColor);
    } else {
        lxgrad::GradientTopBottom(pDC, rect, toolbarGradientLightColor, toolbarGradientDarkColor);
    }
    return TRUE;
}

BOOL CLxVisualManager2003::DrawDropButtonWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot, BOOL,
                                                   BOOL, BOOL)
{
    // The last three flags have no influence on the themed drawing. The helper's result is passed
    // straight back, so the caller can tell whether the theme drew the button.
    return DrawThemedComboDropButton(pDC, rect, disabled, pressed, hot);
}

BOOL CLxVisualManager2003::DrawComboBorderWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot,
                                                    BOOL, BOOL, BOOL)
{
    // Works like the drop button: three flags are ignored and the helper's answer is returned
    // unchanged.
    return DrawThemedComboBorder(pDC, rect, disabled, pressed, hot);
}

// ---- Push-button hooks and smart docking ----

BOOL CLxVisualManager2003::FillPressedOrHotButton(CDC* pDC, CRect rect, CLxButton* button)
{
    // A null button leaves both flags FALSE, so nothing is painted for it.
    const BOOL pressed = button != nullptr && LxControlLookServices().ButtonPushedAndHighlighted(button);
    const BOOL hot = button != nullptr && LxControlLookServices().ButtonHighlighted(button);
    // A pushed button takes the checked colours here, not the pressed ones, and pushed wins when
    // both flags are set.
    if (pressed || hot)
        FillHighlightedArea(pDC, rect, pressed ? &brCheckedFill : &brHighlightFill, nullptr);
    // The result is TRUE even when neither flag was set and nothing was painted, so it does not
    // tell a caller that a fill took place.
    return TRUE;
}

BOOL CLxVisualManager2003::DrawPressedOrHotButtonBorder(CDC* pDC, LPRECT rect, CLxButton* button, UINT)
{
    const BOOL pressed = button != nullptr && LxControlLookServices().ButtonPushedAndHighlighted(button);
    const BOOL hot = button != nullptr && LxControlLookServices().ButtonHighlighted(button);
    // Pushed and hot buttons share one border colour. The rectangle arrives as a pointer and is
    // tested before it is read.
    if ((pressed || hot) && rect != nullptr)
        lxlook::Frame(pDC, CRect(*rect), highlightBorderColor);
    return TRUE;
}

// Either output pointer may be null when the caller does not need that colour. The fill colour is
// also the return value, so it is available without any pointer.
COLORREF CLxVisualManager2003::GetSmartDockingMarkerColors(COLORREF* fill, COLORREF* border)
{
    const BOOL rich = IsRichColor();
    const COLORREF f = rich ? RGB(228, 228, 228) : G().barFaceColor;
    if (fill != nullptr)
        *fill = f;
    if (border != nullptr)
        *border = rich ? RGB(181, 181, 181) : G().barShadowColor;
    return f;
}

COLORREF CLxVisualManager2003::GetSmartDockingHighlightColor()
{
    // Three known colour schemes have their own highlight. Any other scheme number leaves the
    // switch and reaches the root manager's colour, as do modes without rich colour.
    if (IsRichColor()) {
        switch (GetWindowsThemeColorScheme()) {
        case 1: return RGB(61, 123, 241);
        case 2: return RGB(190, 146, 109);
        case 3: return RGB(134, 130, 169);
        default: break;
        }
    }
    return CLxVisualManager::GetSmartDockingHighlightColor();
}

// ---- Popup (desktop alert) windows ----

void CLxVisualManager2003::FillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::FillPopupWindowBackground(pDC, rect);
        return;
    }
    // The bar colours are used in reverse, with the end colour at the top and the start colour at
    // the bottom.
    lxgrad::GradientTopBottom(pDC, rect, barGradientEndColor, barGradientStartColor);
}

void CLxVisualManager2003::DrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    // There is no test for rich colour here, so this border is the same in every mode and depends
    // on highlightBorderColor alone.
    lxlook::Frame(pDC, rect, highlightBorderColor);
}

void CLxVisualManager2003::DrawPopupWindowRoundedFrame(CDC* pDC, CRect rect, CLxPopupWindow*, int radius)
{
    PenSelector pen(*pDC, highlightBorderColor);
    // RoundRect fills its inside with the selected brush, which would wipe out the window's
    // content, so an empty brush is selected first. The stock brush needs no deletion, but the old
    // one has to be put back.
    HGDIOBJ oldBrush = pDC->SelectObject(::GetStockObject(NULL_BRUSH));
    // RoundRect reads the point as the width and height of the corner ellipse: a radius argument
    // of 9 gives an ellipse of 10 by 10.
    pDC->RoundRect(&rect, CPoint(radius + 1, radius + 1));
    pDC->SelectObject(oldBrush);
}

COLORREF CLxVisualManager2003::FillPopupWindowCaption(CDC* pDC, CRect rect, CLxPopupWindow* window)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::FillPopupWindowCaption(pDC, rect, window);
    LxPopupWindowLook look;
    if (window != nullptr)
        LxControlLookServices().ReadPopupWindow(window, look);
    // The centre is taken from the original rectangle before the caption is extended, so the
    // gripper stays in the middle of the caption proper.
    const CPoint centre = rect.CenterPoint();
    CRect caption = rect;
    // The blend is stretched over the strip at the side or above, so that strip and caption share
    // one gradient. With a strip of 10 above a caption 20 high it covers 30 pixels, and the
    // caption shows the lower two thirds. Other kinds leave the rectangle unchanged.
    if (look.sideStripKind == 1)
        caption.left -= look.sideStripSize;
    else if (look.sideStripKind >= 3 && look.sideStripKind <= 5)
        caption.top -= look.sideStripSize;
    if (look.smallCaption && look.captionColors) {
        lxgrad::GradientTopBottom(pDC, caption, captionGradientLightColor, captionGradientDarkColor);
        // The gripper area is 40 pixels wide. DrawBarGripper fits (40 - 4) / 4 = 9 dots into it,
        // the first one 2 pixels from the left end. The null bar keeps it from trimming the row as
        // it would for a tool bar.
        DrawBarGripper(pDC, CRect(centre.x - 20, centre.y - 4, centre.x + 20, centre.y + 2), FALSE, nullptr);
    } else if (look.smallCaption) {
        pDC->FillSolidRect(&caption, barGradientEndColor);
    } else {
        lxgrad::GradientTopBottom(pDC, caption, toolbarGradientLightColor, toolbarGradientDarkColor);
    }
    return G().barTextColor;
}

// In rich colour both arguments are ignored, so active and inactive captions get the same text
// colour as the one FillPopupWindowCaption returns.
COLORREF CLxVisualManager2003::GetPopupWindowCaptionTextColor(CLxPopupWindow* window, BOOL active)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::GetPopupWindowCaptionTextColor(window, active);
    return G().barTextColor;
}

void CLxVisualManager2003::FillPopupWindowButton(CDC* pDC, CRect rect, CLxPopupWndButton* button)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::FillPopupWindowButton(pDC, rect, button);
        return;
    }
    CLxButton* base = button != nullptr ? LxControlLookServices().ButtonOfPopupButton(button) : nullptr;
    const BOOL pushed = base != nullptr && LxControlLookServices().ButtonPushedAndHighlighted(base);
    const BOOL hot = base != nullptr && LxControlLookServices().ButtonHighlighted(base);
    // The full pressed look needs both flags. A button with just one of them, for example pushed
    // while the mouse is elsewhere, gets the highlight colour.
    if (pushed && hot) {
        pDC->FillSolidRect(&rect, pressedGradientTopColor == kNone ? pressedFillColor : pressedGradientTopColor);
    } else if (pushed || hot) {
        pDC->FillSolidRect(&rect, themeAccentColor == kNone ? highlightFillColor : themeAccentColor);
    } else {
        // An idle button shows its parent's background and so blends into the caption. This needs
        // a window handle, and without one the rectangle is left untouched.
        HWND hwnd = base != nullptr ? LxControlLookServices().ButtonWindow(base) : nullptr;
        if (hwnd != nullptr)
            G().DrawParentBackground(CWnd::FromHandle(hwnd), pDC, nullptr);
    }
}

void CLxVisualManager2003::DrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CLxPopupWndButton* button)
{
    CLxButton* base = button != nullptr ? LxControlLookServices().ButtonOfPopupButton(button) : nullptr;
    const BOOL pushed = base != nullptr && LxControlLookServices().ButtonPushedAndHighlighted(base);
    const BOOL hot = base != nullptr && LxControlLookServices().ButtonHighlighted(base);
    // Unlike the fill, the border makes no difference between one flag and both.
    if (pushed || hot)
        lxlook::Frame(pDC, rect, highlightBorderColor);
}

// ---- Item hooks, sliders, tooltips ----

void CLxVisualManager2003::FillBarFaceWithBorder(CWnd* reserved, CDC* pDC, LPCRECT rect, int reserved2)
{
    // The rectangle is tested along with the theme handle because it is dereferenced for the theme
    // call. A null one goes on to the root manager as it came.
    if (themeHeader == nullptr || rect == nullptr) {
        CLxVisualManager::FillBarFaceWithBorder(reserved, pDC, rect, reserved2);
        return;
    }
    DrawThemeBackground(themeHeader, pDC, 1, 1, CRect(*rect));
}

void CLxVisualManager2003::FillItemBar(CWnd* reserved, CDC* pDC, LPCRECT rect, COLORREF color, int reserved2,
                                       int fraction)
{
    if (!IsRichColor() || rect == nullptr) {
        CLxVisualManager::FillItemBar(reserved, pDC, rect, color, reserved2, fraction);
        return;
    }
    const double f = std::min(1.0, std::max(0.0, static_cast<double>(fraction)));
    const CRect r(*rect);
    const CRect upper(r.left, r.top, r.right, r.top + static_cast<int>((r.bottom - r.top) * f));
    // The lower part starts exactly where the upper one ends, so they cover the item without a gap
    // or an overlap. An empty part is skipped, and no gradient is asked to fill an area without
    // height.
    const CRect lower(r.left, upper.bottom, r.right, r.bottom);
    const COLORREF white = RGB(255, 255, 255);
    if (!upper.IsRectEmpty())
        lxgrad::GradientTopBottom(pDC, upper, CLxDrawManager::InterpolateColor(color, white, 0.15),
                          CLxDrawManager::InterpolateColor(color, white, 0.30));
    if (!lower.IsRectEmpty())
        lxgrad::GradientTopBottom(pDC, lower, color, CLxDrawManager::InterpolateColor(color, RGB(0, 0, 0), 0.20));
}

COLORREF CLxVisualManager2003::GetSliderColors(CLxBaseRibbonElement* element, BOOL hot, BOOL pressed, BOOL disabled,
                                               COLORREF& border, COLORREF& fill)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::GetSliderColors(element, hot, pressed, disabled, border, fill);
    // Pressed wins over hot in both choices. The element and the disabled flag have no effect in
    // rich colour, so a disabled slider gets the same colours as an idle one.
    border = pressed || hot ? G().barDarkShadowColor : G().darkShadowColor;
    fill = pressed ? pressedGradientTopColor : hot ? pressedGradientBottomColor : G().barFaceColor;
    return fill;
}

BOOL CLxVisualManager2003::GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::GetToolTipParams(params, window);
    // Just these nine settings are written. Anything else in the structure keeps the caller's
    // value, because the base manager is not called on this path.
    params.drawIcon = TRUE;
    params.drawDescription = TRUE;
    params.roundedCorners = TRUE;
    params.boldLabel = TRUE;
    params.drawSeparator = FALSE;
    params.colorFill = G().barHighlightColor;
    params.colorFillGradient = G().barFaceColor;
    params.colorText = G().barTextColor;
    params.colorBorder = G().barShadowColor;
    return TRUE;
}

void CLxVisualManager2003::GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme)
{
    // The root manager goes first so that the record is complete. The assignments below replace
    // single entries, and a later base call would undo them.
    CLxVisualManager::GetCaptionedVisualTheme(theme);
    if (!IsRichColor())
        return;
    const auto color = [](COLORREF c) { return CLxGraphicsColor(c, 1.0); };
    CBrush* dialog = GetDialogBackgroundBrush(nullptr);
    LOGBRUSH logBrush = {};
    // The dialog's colour is read back from its GDI brush. If there is no brush, or GetObject
    // returns zero, brush1 keeps what the root manager put there.
    if (dialog != nullptr && ::GetObject((HBRUSH)dialog->GetSafeHandle(), sizeof(logBrush), &logBrush) != 0)
        theme.brush1.SetColor(color(logBrush.lbColor));
    theme.brush2.SetColor(color(G().barShadowColor));
    theme.brush3.SetColor(color(G().barFaceColor));
    theme.color4 = color(G().barTextColor);
    theme.color1 = color(G().barShadowColor);
    theme.color2 = color(highlightBorderColor);
    theme.color3 = color(highlightBorderColor);
    // The highlight's bottom colour is given first and its top colour second, the opposite of the
    // order FillHighlightedArea uses for its gradient.
    theme.brush4 = CLxBrush(color(highlightGradientBottomColor), color(highlightGradientTopColor), CLxBrush::Vertical);
    theme.color5 = color(GetBackstagePageTextColor());
}
