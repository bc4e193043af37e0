// The default popup-menu hooks of the library's frame kinds.
#include "framework/Pch.h"
#include "uilib/frames/FrameMenuHooks.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWndDock.h"

BOOL CLxFrameMenuHooks::ShowPopupMenu(CWnd* menu)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    // Shown before, the menu keeps what showing it added (the window list, the bar menu) and was reported already.
    if (menu != nullptr && link.ShownWithFrame(menu) == m_hookedImpl.frame) {
        link.SetActiveMenu(menu);
        return TRUE;
    }
    return OnShowPopupMenuRequest(menu);
}

BOOL CLxFrameMenuHooks::OnShowPopupMenu(CWnd* menu, BOOL flag)
{
    m_hookedImpl.FillToolbarButtonsMenu(menu, flag);
    return TRUE;
}

void CLxFrameMenuHooks::OnClosePopupMenu(CWnd* menu)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if (menu != nullptr && link.ActiveMenuPointer() == menu)
        link.SetActiveMenu(nullptr);
    lxframedock::EndBarMenu(m_hookedDock);
}

BOOL CLxFrameMenuHooks::OnMenuBarRequest(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect)
{
    CLxBaseControlBar* ribbon = m_hookedImpl.ribbonBar;
    return ribbon != nullptr && LxFrameRibbonServices().DrawMenuImage(ribbon, pDC, item, rect);
}
