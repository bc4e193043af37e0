#include "uilib/dialogs/DialogLinks.h"

CLxPopupMenu* CLxDialogLinks::activeMenu = nullptr;
CWnd* (*CLxDialogLinks::menuWindow)(CLxPopupMenu*) = nullptr;
int (*CLxDialogLinks::menuHitTest)(CLxPopupMenu*, CPoint) = nullptr;
CWnd* (*CLxDialogLinks::menuParentButtonRect)(CLxPopupMenu*, CRect&) = nullptr;
BOOL (*CLxDialogLinks::menuStaysOpenOnAppDeactivate)(CLxPopupMenu*) = nullptr;
BOOL (*CLxDialogLinks::menuIsFloaty)(CLxPopupMenu*) = nullptr;
BOOL (*CLxDialogLinks::menuIsDialogPopup)(CLxPopupMenu*) = nullptr;
BOOL (*CLxDialogLinks::menuCanScroll)(CLxPopupMenu*) = nullptr;
BOOL (*CLxDialogLinks::menuIsListMode)(CLxPopupMenu*) = nullptr;
BOOL (*CLxDialogLinks::menuIsDropDownList)(CLxPopupMenu*, HWND*) = nullptr;
BOOL (*CLxDialogLinks::findMenuBarAtPoint)(CLxPopupMenu*, CPoint) = nullptr;
BOOL (*CLxDialogLinks::isPopupMenuBar)(CWnd*) = nullptr;
void (*CLxDialogLinks::closeDelayedSubMenu)(CWnd*) = nullptr;
CLxPopupMenu* (*CLxDialogLinks::menuOfBar)(CWnd*) = nullptr;
BOOL (*CLxDialogLinks::customizeModeActive)() = nullptr;
void (*CLxDialogLinks::addCommandUsage)(UINT) = nullptr;
BOOL (*CLxDialogLinks::isToolBar)(CWnd*) = nullptr;
BOOL (*CLxDialogLinks::invokeUserTool)(UINT) = nullptr;
BOOL (*CLxDialogLinks::isBackstageView)(CWnd*) = nullptr;
BOOL (*CLxDialogLinks::drawBackstageWatermark)(CWnd*, CDC*, const CRect&) = nullptr;
BOOL (*CLxDialogLinks::isPropertySheet)(CWnd*) = nullptr;
BOOL (*CLxDialogLinks::applySheetPlacement)(CWnd*, WINDOWPLACEMENT&) = nullptr;

CWnd* GetPopupMenuWindow(CLxPopupMenu* menu)
{
    if (menu == nullptr || CLxDialogLinks::menuWindow == nullptr)
        return nullptr;
    CWnd* window = CLxDialogLinks::menuWindow(menu);
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) ? window : nullptr;
}

CLxPopupMenu* GetActivePopupMenu()
{
    CLxPopupMenu* menu = CLxDialogLinks::activeMenu;
    return GetPopupMenuWindow(menu) != nullptr ? menu : nullptr;
}

void ClosePopupMenu(CLxPopupMenu* menu)
{
    if (CWnd* window = GetPopupMenuWindow(menu))
        window->SendMessage(WM_CLOSE);
}
