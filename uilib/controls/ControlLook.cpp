// The controls' visual-manager calls: each fetches the current manager and asks it once.
#include "uilib/controls/ControlLook.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/URLLinkButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"

namespace LxControlLook {

namespace {

using lxctl::Look;

} // namespace

// Hands a control's drawing, size and colour requests to the visual manager that Look() returns at
// the moment of the call. Nothing is cached here, so after a change of look the next call already
// reaches the new manager. Answers come back as return values or through reference parameters such
// as textColor, which the manager fills directly. Two theme calls bypass the manager's virtual
// dispatch, and SetCheckMarkScale writes into the manager object instead of asking it something.
BOOL DrawButtonFace(CDC* dc, CRect rect, CLxButton* button, COLORREF& textColor)
{
    return Look()->DrawButtonFace(dc, rect, button, textColor);
}

BOOL DrawPushButton(CDC* dc, CRect rect, CLxButton* button, UINT state)
{
    return Look()->DrawPushButton(dc, rect, button, state);
}

BOOL IsButtonFocusShown(CLxButton* button)
{
    return Look()->IsButtonFocusShown(button);
}

BOOL IsButtonImageShadowOption()
{
    return Look()->IsButtonImageShadowOption();
}

// Only the base look exists in this system, so the current look's answer is also the base look's.
CSize GetCheckBoxSize(BOOL)
{
    return Look()->GetCheckBoxSize();
}

// The flag is ignored as in GetCheckBoxSize: TRUE and FALSE both give the current look's size.
CSize GetExpandButtonSize(BOOL)
{
    return Look()->GetExpandButtonSize();
}

// Here state comes before highlighted, while DrawThemedCheckBox takes highlighted first and
// enabled before pressed. BOOL is an int, so arguments in the wrong order still compile.
void DrawCheckBox(CDC* dc, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled)
{
    Look()->DrawCheckBox(dc, rect, state, highlighted, pressed, enabled);
}

void DrawRadioButton(CDC* dc, CRect rect, BOOL checked, BOOL highlighted, BOOL pressed, BOOL enabled)
{
    Look()->DrawRadioButton(dc, rect, checked, highlighted, pressed, enabled);
}

void DrawExpandButton(CDC* dc, CRect rect, BOOL expanded, BOOL highlighted, BOOL pressed, BOOL enabled)
{
    Look()->DrawExpandButton(dc, rect, expanded, highlighted, pressed, enabled);
}

BOOL DrawThemedCheckBox(CDC* dc, CRect rect, BOOL highlighted, int state, BOOL enabled, BOOL pressed)
{
    // The qualified name binds the call to the theme wrapper's own version, so an override in a
    // visual manager class is not entered. A plain call could dispatch to such an override
    // instead.
    return Look()->CLxWinXPThemeManager::DrawThemedCheckBox(dc, rect, highlighted, state, enabled, pressed);
}

BOOL DrawThemedRadioButton(CDC* dc, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled, BOOL pressed)
{
    return Look()->CLxWinXPThemeManager::DrawThemedRadioButton(dc, rect, highlighted, checked, enabled, pressed);
}

// The setting stays in the manager object until the next call, so a caller that scales one check
// mark has to switch it off again after drawing.
void SetCheckMarkScale(BOOL scaled, double factor)
{
    CLxVisualManager* look = Look();
    look->scaledCheckMark = scaled ? 1 : 0;
    // The factor is stored even when scaled is FALSE, so switching off should pass 1.0: (TRUE,
    // 1.5) leaves 1 and 1.5, (FALSE, 1.0) leaves 0 and 1.0.
    look->checkMarkScale = factor;
}

BOOL UseAlternateImages()
{
    return Look()->UseAlternateImages();
}

COLORREF GetDisabledTextColor()
{
    return Look()->GetDisabledTextColor();
}

COLORREF GetDialogTextColor(CWnd* dialog)
{
    return Look()->GetDialogTextColor(dialog);
}

COLORREF GetBackstageTextColor()
{
    return Look()->GetBackstageTextColor();
}

COLORREF GetURLLinkColor(CLxURLLinkButton* link, BOOL hover)
{
    return Look()->GetURLLinkColor(link, hover);
}

BOOL DrawTextOnGlass(CDC* dc, const CString& text, CRect rect, UINT format, int glowSize, COLORREF color)
{
    return Look()->DrawTextOnGlass(dc, text, rect, format, glowSize, color);
}

BOOL DrawIconWithTheme(CDC* dc, HICON icon, CRect rect)
{
    return Look()->DrawIconWithTheme(dc, icon, rect);
}

BOOL IsSeparatorStyled(CWnd* control)
{
    return Look()->IsSeparatorStyled(control);
}

void DrawStyledSeparator(CDC* dc, CWnd* control, CRect rect, BOOL horizontal)
{
    // The last two arguments are fixed at 0; callers of this wrapper cannot choose them.
    Look()->DrawStyledSeparator(dc, control, rect, horizontal, 0, 0);
}

BOOL GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window)
{
    return Look()->GetToolTipParams(params, window);
}

// Both colours are handed on by reference and are not preset here, so the caller initialises them
// before the call and reads them after it.
void FillToolTip(CDC* dc, CToolTipCtrl* tooltip, CRect rect, COLORREF& textColor, COLORREF& borderColor)
{
    Look()->FillToolTip(dc, tooltip, rect, textColor, borderColor);
}

CSize GetToolTipMargins(CToolTipCtrl* tooltip)
{
    return Look()->GetToolTipMargins(tooltip);
}

COLORREF GetSeparatorColor()
{
    return Look()->GetSeparatorColor();
}

} // namespace LxControlLook
