// CLxRibbonLaunchButton and CLxRibbonDefaultPanelButton: sizes and drawing.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanelButtons.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNCREATE(CLxRibbonLaunchButton, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonDefaultPanelButton, CLxRibbonButton)

CSize CLxRibbonLaunchButton::GetRegularSize(CDC* pDC)
{
    // The panel gives its launch button the square at the end of its caption.
    return ownerPanel != nullptr ? CSize(0, 0) : CLxRibbonButton::GetRegularSize(pDC);
}

void CLxRibbonLaunchButton::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty() || IsHidden())
        return;
    if (ownerPanel != nullptr)
        CLxVisualManager::GetInstance()->DrawRibbonLaunchButton(pDC, this, ownerPanel);
    else
        CLxRibbonButton::Draw(pDC);
}

CSize CLxRibbonDefaultPanelButton::GetImageSize(BOOL)
{
    return g_globalUtils.ScaleSizeByDPI(CSize(16, 16));
}

CString CLxRibbonDefaultPanelButton::GetToolTipText()
{
    return rect.IsRectEmpty() ? CString() : text;
}

void CLxRibbonDefaultPanelButton::Draw(CDC* pDC)
{
    CLxVisualManager::GetInstance()->DrawRibbonDefaultPanelButton(pDC, this);
}

void CLxRibbonDefaultPanelButton::DrawImage(CDC* pDC, BOOL, CRect imageRect)
{
    if (imageList != nullptr && smallImageIndex >= 0) {
        imageList->DrawInRect(pDC, imageRect, smallImageIndex);
        return;
    }
    if (icon == nullptr) {
        CLxVisualManager::GetInstance()->DrawDefaultRibbonImage(pDC, imageRect, IsDisabled(), IsPressed(),
                                                                IsHighlighted());
        return;
    }
    const CSize size = g_globalUtils.ScaleSizeByDPI(CSize(16, 16));
    const CPoint at(imageRect.left + (imageRect.Width() - size.cx) / 2,
                    imageRect.top + (imageRect.Height() - size.cy) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), at.x, at.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

void CLxRibbonDefaultPanelButton::NotifyBeforeShowMenu()
{
    if (ownerPanel != nullptr && !ownerPanel->IsBackstageViewPanel() && !IsDroppedDown())
        ownerPanel->ShowPopup(this);
}

void CLxRibbonDefaultPanelButton::OnLButtonDown(CPoint point)
{
    CLxBaseRibbonElement::OnLButtonDown(point);
    NotifyBeforeShowMenu();
}

void CLxRibbonDefaultPanelButton::OnClick(CPoint)
{
    NotifyBeforeShowMenu();
}

BOOL CLxRibbonDefaultPanelButton::OnKeyTipPressed(BOOL)
{
    if (IsDisabled() || ownerPanel == nullptr)
        return FALSE;
    if (!ownerPanel->rect.IsRectEmpty() && !ownerPanel->IsCollapsed() && !isQuickAccessCopy)
        return FALSE;
    CLxPopupMenu* popup = ownerPanel->ShowPopup(this);
    if (popup != nullptr && popup->GetSafeHwnd() != nullptr)
        popup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    return FALSE;
}
