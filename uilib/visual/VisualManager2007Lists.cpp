// CLxVisualManager2007: menu labels, caption-bar buttons, list and property-sheet colours, calculator key text and
// the smart-docking marker style.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

using lxlook::G;

COLORREF CLxVisualManager2007::DrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManagerXP::DrawMenuLabel(pDC, rect);
    pDC->FillRect(&rect,
                  menuGroupBackgroundBrush.GetSafeHandle() != nullptr ? &menuGroupBackgroundBrush : &brBarBackground);
    CRect separator = rect;
    separator.top = separator.bottom - 2;
    DrawStandardSeparator(pDC, separator, TRUE);
    return menuGroupTextColor != lxlook::kNone ? menuGroupTextColor : menuTextNormalColor;
}

int CLxVisualManager2007::GetListBoxItemExtraHeight(CLxListBox* listBox)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetListBoxItemExtraHeight(listBox);
    return g_globalUtils.ScaleByDPI(4);
}

int CLxVisualManager2007::GetPropSheetButtonState(BOOL hot, BOOL pressed, BOOL disabled, int reserved)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetPropSheetButtonState(hot, pressed, disabled, reserved);
    return disabled ? 1 : hot ? 0 : 5;
}

void CLxVisualManager2007::FillPropertySheetListBackground(CDC* pDC, CLxPropertySheet* sheet, CRect rect, CWnd* list)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillPropertySheetListBackground(pDC, sheet, rect, list);
        return;
    }
    const BOOL blue = GetStyle() == StyleBlue;
    const COLORREF c1 = blue ? captionActiveStartColor : G().barHighlightColor;
    const COLORREF c2 = blue ? captionActiveFinishColor : G().barLightColor;
    CLxDrawManager(*pDC).FillSplitGradient(rect, c1, c2, c2, c1, TRUE, 50);
}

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
    const BOOL extended = (keyId >= 1 && keyId <= 16) || (keyId >= 50 && keyId <= 59);
    return extended ? calculatorTextExtendedColor : calculatorTextNumberColor;
}

int CLxVisualManager2007::GetSmartDockingStyle()
{
    if (G().bitsPerPixel <= 8)
        return 1;
    const BOOL layered = G().boundEntryPoints.setLayeredWindowAttributes != nullptr;
    return !G().isHighContrastBlack && !G().isHighContrastWhite && layered && G().isVistaOrLater ? 2 : 1;
}

COLORREF CLxVisualManager2007::FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                                    BOOL highlighted, BOOL disabled, BOOL reserved, BOOL menuBarText)
{
    const COLORREF text =
        CLxVisualManagerXP::FillCaptionBarButton(pDC, bar, rect, pressed, highlighted, disabled, reserved, menuBarText);
    if (!CanDraw() || highlighted || bar == nullptr)
        return text;
    LxBarLook look;
    LxFrameLookServices().ReadCaptionBar(bar, look);
    if (!look.messageBarMode)
        return text;
    return menuBarText ? menuBarTextNormalColor : menuTextNormalColor;
}
