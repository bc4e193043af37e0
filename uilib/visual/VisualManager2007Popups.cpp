// CLxVisualManager2007: desktop-alert popups, tooltips, dialog and MDI backgrounds, push buttons, group boxes,
// styled separators and the borders of controls in popup menu bars.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

using lxlook::G;

// ---- Popup windows and tooltips ----

void CLxVisualManager2007::FillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillPopupWindowBackground(pDC, rect);
        return;
    }
    CLxDrawManager(*pDC).FillGradient(rect, popupGradientFillDarkColor, popupGradientFillLightColor, TRUE);
}

COLORREF CLxVisualManager2007::FillPopupWindowCaption(CDC* pDC, CRect rect, CLxPopupWindow* window)
{
    if (!CanDraw())
        return CLxVisualManager2003::FillPopupWindowCaption(pDC, rect, window);
    LxPopupWindowLook look;
    if (window != nullptr)
        LxControlLookServices().ReadPopupWindow(window, look);
    // The 2003 look paints the caption unless it is a small one without caption colours of its
    // own. Its returned text colour is dropped, so both paths give the same one.
    if (!look.smallCaption || look.captionColors) {
        CLxVisualManager2003::FillPopupWindowCaption(pDC, rect, window);
        return outlookCaptionTextColor;
    }
    // Widens the fill over the side strip: kind 1 extends it to the left, kinds 3 to 5 extend it
    // upwards, and other kinds leave it alone. `rect` is a copy, so the caller's rectangle does
    // not change.
    if (look.sideStripKind == 1)
        rect.left -= look.sideStripSize;
    else if (look.sideStripKind >= 3 && look.sideStripKind <= 5)
        rect.top -= look.sideStripSize;
    pDC->FillSolidRect(&rect, popupGradientFillLightColor);
    return outlookCaptionTextColor;
}

COLORREF CLxVisualManager2007::GetPopupWindowCaptionTextColor(CLxPopupWindow* window, BOOL active)
{
    // The parent is asked in either case, even though its answer counts only when this style
    // cannot draw.
    const COLORREF parent = CLxVisualManager2003::GetPopupWindowCaptionTextColor(window, active);
    return CanDraw() ? outlookCaptionTextColor : parent;
}

BOOL CLxVisualManager2007::GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window)
{
    // A style can draw and still bring no tooltip settings; the 2003 look then fills in `params`.
    // Otherwise the whole structure is overwritten, including anything the caller had put in it.
    if (!CanDraw() || !hasToolTipSettings)
        return CLxVisualManager2003::GetToolTipParams(params, window);
    params = toolTipSettings;
    return TRUE;
}

// ---- Dialogs, MDI client area, print preview ----

BOOL CLxVisualManager2007::FillDialogBackground(CDC* pDC, CWnd* dialog, CRect rect)
{
    if (!CanDraw() || dialogBackBrush.GetSafeHandle() == nullptr)
        return CLxVisualManager::FillDialogBackground(pDC, dialog, rect);
    // The member brush only decides whether this style paints dialogs at all. The brush that is
    // used comes from GetDialogBackgroundBrush, which is given the dialog.
    pDC->FillRect(&rect, GetDialogBackgroundBrush(dialog));
    return TRUE;
}

BOOL CLxVisualManager2007::FillMDIClientArea(CDC* pDC, CRect rect)
{
    if (!CanDraw() || mainClientAreaBrush.GetSafeHandle() == nullptr)
        return CLxVisualManager::FillMDIClientArea(pDC, rect);
    pDC->FillRect(&rect, &mainClientAreaBrush);
    return TRUE;
}

COLORREF CLxVisualManager2007::GetPrintPreviewBackgroundColor(CWnd* view)
{
    // `kNone` means that the style defines no client-area colour, so the base manager's choice is
    // kept.
    if (!CanDraw() || mainClientAreaColor == lxlook::kNone)
        return CLxVisualManager::GetPrintPreviewBackgroundColor(view);
    return mainClientAreaColor;
}

// ---- Push buttons, group boxes, separators ----

int CLxVisualManager2007::PushButtonImageState(BOOL disabled, BOOL pressed, BOOL checked, BOOL hot, BOOL focused,
                                               BOOL isDefault)
{
    // Maps the flags to the renderer's images: 0 normal, 1 hot or focused, 2 pressed, 3 checked, 4
    // checked and hot or focused, 5 default, 6 disabled. Disabled outranks pressed, and pressed
    // outranks the rest.
    if (disabled)
        return 6;
    if (pressed)
        return 2;
    // The default image applies only without hot and focus. Otherwise the step of one added below
    // would turn 5 into 6, the disabled image; a hot default button therefore shows image 1.
    const int base = checked ? 3 : (isDefault && !hot && !focused) ? 5 : 0;
    return base + ((hot || focused) ? 1 : 0);
}

BOOL CLxVisualManager2007::DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor)
{
    if (!CanDraw() || !ribbonPushButtonRenderer.IsValid())
        return CLxVisualManagerXP::DrawButtonFace(pDC, rect, button, textColor);
    return DrawPushButtonFace(pDC, rect, button, ribbonPushButtonRenderer, textColor);
}

// Takes the renderer as an argument and uses it without checking it, so the caller must make sure
// that it is valid, as DrawButtonFace does.
BOOL CLxVisualManager2007::DrawPushButtonFace(CDC* pDC, CRect rect, CLxButton* button, CLxControlRenderer& renderer,
                                              COLORREF& textColor)
{
    CLxControlLookServices& controls = LxControlLookServices();
    const HWND hwnd = button != nullptr ? controls.ButtonWindow(button) : nullptr;
    // Every state flag depends on a living window. A null button, or one whose window is gone,
    // thus ends up with image 0 and the normal text colour.
    const BOOL live = hwnd != nullptr && ::IsWindow(hwnd);
    const BOOL disabled = live && !::IsWindowEnabled(hwnd);
    const BOOL focused = live && ::GetFocus() == hwnd;
    // A button without a window shows its normal face whatever its flags say.
    const BOOL isDefault = live && controls.ButtonDefaultDrawn(button);
    const BOOL pressed = live && controls.ButtonPushedAndHighlighted(button);
    const BOOL checked = live && controls.ButtonChecked(button);
    const BOOL hot = live && controls.ButtonHighlighted(button);
    // The parent's background goes down first, so that it lies beneath the face and not over it.
    if (button != nullptr)
        controls.DrawButtonParentBackground(button, pDC, rect);
    renderer.Draw(pDC, rect, PushButtonImageState(disabled, pressed, checked, hot, focused, isDefault));
    textColor = disabled           ? ribbonButtonTextDisabledColor
                : (hot || focused) ? ribbonButtonTextHighlightedColor
                                   : G().barTextColor;
    // Black or white where the style's colour would hardly show on the face (issue 98, item 8: the 2010 Black
    // backstage push button's text was invisible).
    if (!disabled) {
        // Runs after the face is drawn, because the text colour is compared with the painted face.
        // For a button of 80 by 24 at the origin the points are (4,12), (40,12), (75,12), (40,4)
        // and (40,19). A disabled button skips this and keeps its disabled colour.
        const CPoint centre = rect.CenterPoint();
        textColor = ReadableTextColor(pDC, textColor,
                                      {CPoint(rect.left + 4, centre.y), centre, CPoint(rect.right - 5, centre.y),
                                       CPoint(centre.x, rect.top + 4), CPoint(centre.x, rect.bottom - 5)});
    }
    return TRUE;
}

void CLxVisualManager2007::DrawGroupBox(CDC* pDC, CLxGroup* group, CRect rect, const CString& text)
{
    if (!CanDraw() || !ribbonGroupButtonRenderer.IsValid()) {
        CLxVisualManager::DrawGroupBox(pDC, group, rect, text);
        return;
    }
    HWND hwnd = nullptr;
    BOOL onGlass = FALSE;
    if (group != nullptr)
        LxControlLookServices().ReadGroup(group, hwnd, onGlass);
    CSize extent = pDC->GetTextExtent(text);
    // Without a caption the height of a sample letter stands in for the text height, so the frame
    // still begins half a line down and lines up with captioned boxes.
    if (text.IsEmpty())
        extent = CSize(0, pDC->GetTextExtent(CString(L"A")).cy);
    const int half = extent.cy / 2;
    CRect frame = rect;
    frame.top += half;
    // Half a text height is both the indent and the padding on each side. Text of 60 by 16 gives a
    // half of 8, so the caption runs from left + 8 to left + 84 and the frame starts at top + 8,
    // level with the middle of the text.
    const CRect caption(rect.left + half, rect.top, rect.left + half + extent.cx + 2 * half, rect.top + extent.cy);
    // Cutting the caption out of the clip region leaves a gap in the frame's top edge where the
    // text goes. It has to happen before DrawFrame.
    if (!text.IsEmpty())
        pDC->ExcludeClipRect(&caption);
    ribbonGroupButtonRenderer.DrawFrame(pDC, frame, 0);
    if (!text.IsEmpty())
        lxlook::DrawGroupBoxCaption(*this, pDC, caption, text, onGlass);
}

void CLxVisualManager2007::DrawStyledSeparator(CDC* pDC, CWnd*, CRect rect, BOOL horizontal, int, int)
{
    // Here nothing at all is drawn when the style cannot draw; there is no call to a parent look.
    if (!CanDraw())
        return;
    // Both pens are locals and are destroyed on return, so DrawSeparatorLines must not leave
    // either of them selected in the device context.
    CPen shadow(PS_SOLID, 1, G().barShadowColor);
    CPen light(PS_SOLID, 1, G().barLightColor);
    DrawSeparatorLines(pDC, rect, shadow, light, horizontal);
}

// ---- Control borders and edit buttons ----

void CLxVisualManager2007::DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass)
{
    // The renderer's frame is meant only for controls that sit in a popup menu bar. The null test
    // comes first, so the lookup of the bar is never made without a control.
    const BOOL inMenu =
        control != nullptr &&
        ReadClassifiedBarLook(LxDockingLookServices().BarFromWindow(control)).barClass == LxBarClassPopupMenuBar;
    if (!CanDraw() || !inMenu || !ribbonGroupButtonRenderer.IsValid()) {
        CLxVisualManager2003::DrawControlBorder(pDC, rect, control, onGlass);
        return;
    }
    ribbonGroupButtonRenderer.DrawFrame(pDC, rect, 0);
}

BOOL CLxVisualManager2007::DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor)
{
    // A null edit is drawn in this style, but an existing one must have its visual-manager mode
    // on, or the 2003 look draws the button.
    if (!CanDraw() || !ribbonPushButtonRenderer.IsValid() ||
        (edit != nullptr && !LxControlLookServices().EditVisualManagerMode(edit)))
        return CLxVisualManager2003::DrawEditBrowseButton(pDC, rect, edit, state, textColor);
    const HWND hwnd = edit != nullptr ? LxControlLookServices().EditWindow(edit) : nullptr;
    const BOOL disabled = hwnd != nullptr && ::IsWindow(hwnd) && !::IsWindowEnabled(hwnd);
    pDC->FillRect(&rect, disabled ? &G().brBtnFace : &G().brWindow);
    // The images are numbered as in PushButtonImageState, but `state` counts differently: state 1
    // takes the pressed image 2 and state 2 the hot image 1. Disabled wins over both, and a null
    // edit counts as enabled.
    ribbonPushButtonRenderer.Draw(pDC, rect, disabled ? 6 : state == 1 ? 2 : state == 2 ? 1 : 0);
    textColor = disabled     ? ribbonButtonTextDisabledColor
                : state == 2 ? ribbonButtonTextHighlightedColor
                             : G().barTextColor;
    return TRUE;
}
