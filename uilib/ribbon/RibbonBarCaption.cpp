// CLxRibbonBar: clicks on the caption it draws, the frame's system menu, the tab row's own elements and the
// additional element.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

constexpr int kTabRowElementsGap = 4;

// Greys (or enables) a system menu command by its id.
void EnableSysCommand(CMenu* menu, UINT command, BOOL enable)
{
    menu->EnableMenuItem(command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

} // namespace

// ---- Caption ----

void CLxRibbonBar::UpdateCaptionRect()
{
    captionRect = captionOnGlass && captionShown ? GetCaptionRowRect() : CRect();
}

CRect CLxRibbonBar::GetSysIconRect()
{
    if (captionRect.IsRectEmpty())
        return CRect();
    CRect square = captionRect;
    square.right = square.left + square.Height();
    if (captionOnGlass && captionShown && !quickAccessToolbar.rect.IsRectEmpty())
        square.right = std::min<int>(square.right, quickAccessToolbar.rect.left - 1);
    return square;
}

CRect CLxRibbonBar::GetCaptionTextRect()
{
    if (captionRect.IsRectEmpty())
        return CRect();
    const int gap = g_globalUtils.ScaleByDPI(4);
    CRect text = captionRect;
    text.left = GetSysIconRect().right + gap;
    if (!quickAccessToolbar.rect.IsRectEmpty() && !quickAccessBelow)
        text.left = std::max<int>(text.left, quickAccessToolbar.rect.right + gap);
    text.right -= gap;
    // The title keeps left of the context captions.
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        const CRect& caption = contextCaptions[i]->rect;
        if (!caption.IsRectEmpty() && caption.left > text.left)
            text.right = std::min<int>(text.right, caption.left - gap);
    }
    if (text.right <= text.left)
        text.SetRectEmpty();
    return text;
}

void CLxRibbonBar::DrawCaption(CDC* pDC)
{
    if (captionRect.IsRectEmpty())
        return;
    CLxVisualManager::GetInstance()->DrawRibbonCaption(pDC, this, captionRect, GetCaptionTextRect());
}

BOOL CLxRibbonBar::SysIconClickAllowed()
{
    if ((minimizeState & 2) == 0 && !IsTabStyleMainButton())
        return FALSE;
    if (!isLocked)
        return TRUE;
    return !CLxVisualManager::GetInstance()->GetRibbonBarOptionDefault() && !backstageShown;
}

BOOL CLxRibbonBar::OnCaptionClick(CPoint point)
{
    CRect caption = captionRect;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (look->IsRibbonMainButtonTall() || (isLocked && (look->GetRibbonBarOptionDefault() || backstageShown)))
        caption.bottom += captionHeightExtra;
    if (caption.IsRectEmpty() || !caption.PtInRect(point))
        return FALSE;
    if (CWnd* menu = CLxPopupMenu::GetActiveMenu()) {
        if (::IsWindow(menu->GetSafeHwnd()))
            menu->SendMessage(WM_CLOSE);
    }
    if (captionNoClickRect.PtInRect(point))
        return TRUE;
    CWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    frame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

void CLxRibbonBar::PrepareSysMenu(CMenu* menu, CWnd* frame)
{
    if (menu == nullptr || frame == nullptr)
        return;
    menu->SetDefaultItem(SC_CLOSE);
    const BOOL maximized = frame->IsZoomed();
    EnableSysCommand(menu, SC_SIZE, !maximized);
    EnableSysCommand(menu, SC_MOVE, !maximized);
    EnableSysCommand(menu, SC_MAXIMIZE, !maximized);
    EnableSysCommand(menu, SC_RESTORE, maximized);
    const DWORD style = frame->GetStyle();
    if ((style & WS_THICKFRAME) == 0)
        EnableSysCommand(menu, SC_SIZE, FALSE);
    if ((style & WS_MAXIMIZEBOX) == 0) {
        menu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
        menu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((style & WS_MINIMIZEBOX) == 0)
        menu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
}

void CLxRibbonBar::ShowSysMenu(CPoint screen)
{
    CWnd* frame = GetParentFrame();
    CMenu* menu = frame != nullptr ? frame->GetSystemMenu(FALSE) : nullptr;
    if (menu == nullptr)
        return;
    PrepareSysMenu(menu, frame);
    const HWND frameWnd = frame->GetSafeHwnd();
    // The chosen command goes to the frame as a system command, whichever way the menu was shown.
    UINT command = 0;
    if (CLxContextMenuManager::Instance != nullptr)
        command = CLxContextMenuManager::Instance->TrackPopupMenu(menu->GetSafeHmenu(), screen.x, screen.y, frame);
    else
        command = static_cast<UINT>(::TrackPopupMenu(menu->GetSafeHmenu(), TPM_CENTERALIGN | TPM_RETURNCMD, screen.x,
                                                     screen.y, 0, frameWnd, nullptr));
    if (command != 0 && ::IsWindow(frameWnd))
        ::PostMessage(frameWnd, WM_SYSCOMMAND, command, 0);
}

// ---- Elements of the tab row ----

void CLxRibbonBar::AddToTabs(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return;
    element->SetParentWnd(this);
    tabRowElements.AddElement(element);
    tabRowElements.SetParentWnd(this);
}

void CLxRibbonBar::RemoveAllFromTabs()
{
    tabRowElements.RemoveAll();
}

void CLxRibbonBar::LayoutTabRowElements(CDC* pDC)
{
    tabRowElements.rect.SetRectEmpty();
    if (tabRowElements.GetCount() == 0)
        return;
    tabRowElements.SetParentWnd(this);
    const CSize size = tabRowElements.GetRegularSize(pDC);
    const int rowTop = GetTabRowRect().top;
    const int top = rowTop + std::max<int>(0, (tabRowHeight - size.cy) / 2);
    const int left = tabsRight - static_cast<int>(size.cx);
    // The tabs keep at least a row of their own left of the elements.
    if (left <= tabsLeft)
        return;
    tabRowElements.rect = CRect(left, top, tabsRight, top + size.cy);
    tabRowElements.OnBeforeLayout(pDC);
    tabsRight = left - kTabRowElementsGap;
}

CLxBaseRibbonElement* CLxRibbonBar::HitTestTabRowElements(CPoint point)
{
    if (tabRowElements.rect.IsRectEmpty() || !tabRowElements.rect.PtInRect(point))
        return nullptr;
    return tabRowElements.HitTest(point);
}

// ---- The additional element ----

void CLxRibbonBar::SetAdditionalElement(CLxBaseRibbonElement* element)
{
    if (element == additionalElement)
        return;
    delete additionalElement;
    additionalElement = element;
    if (element != nullptr)
        element->SetParentWnd(this);
}
