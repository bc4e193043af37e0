// LxControlLook: the visual-manager operations the buttons, statics, links and tooltips draw through.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/TooltipSettings.h"

class CLxButton;
class CLxURLLinkButton;

// Each call fetches the current visual manager and asks it once.
namespace LxControlLook {

BOOL DrawButtonFace(CDC* dc, CRect rect, CLxButton* button, COLORREF& textColor);
BOOL DrawPushButton(CDC* dc, CRect rect, CLxButton* button, UINT state);
BOOL IsButtonFocusShown(CLxButton* button);
BOOL IsButtonImageShadowOption();
// currentLook: the current manager's answer; otherwise the base look's.
CSize GetCheckBoxSize(BOOL currentLook);
CSize GetExpandButtonSize(BOOL currentLook);
void DrawCheckBox(CDC* dc, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled);
void DrawRadioButton(CDC* dc, CRect rect, BOOL checked, BOOL highlighted, BOOL pressed, BOOL enabled);
void DrawExpandButton(CDC* dc, CRect rect, BOOL expanded, BOOL highlighted, BOOL pressed, BOOL enabled);
// The theme wrapper's check box and radio button; FALSE when no theme drew them.
BOOL DrawThemedCheckBox(CDC* dc, CRect rect, BOOL highlighted, int state, BOOL enabled, BOOL pressed);
BOOL DrawThemedRadioButton(CDC* dc, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled, BOOL pressed);
// The theme wrapper's scaled check mark switch (on with the factor, off with 1.0).
void SetCheckMarkScale(BOOL scaled, double factor);
BOOL UseAlternateImages();
COLORREF GetDisabledTextColor();
COLORREF GetDialogTextColor(CWnd* dialog);
COLORREF GetBackstageTextColor();
COLORREF GetURLLinkColor(CLxURLLinkButton* link, BOOL hover);
BOOL DrawTextOnGlass(CDC* dc, const CString& text, CRect rect, UINT format, int glowSize, COLORREF color);
BOOL DrawIconWithTheme(CDC* dc, HICON icon, CRect rect);
BOOL IsSeparatorStyled(CWnd* control);
void DrawStyledSeparator(CDC* dc, CWnd* control, CRect rect, BOOL horizontal);
BOOL GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window);
void FillToolTip(CDC* dc, CToolTipCtrl* tooltip, CRect rect, COLORREF& textColor, COLORREF& borderColor);
CSize GetToolTipMargins(CToolTipCtrl* tooltip);
COLORREF GetSeparatorColor();

} // namespace LxControlLook
