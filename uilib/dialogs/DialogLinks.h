// The services of the toolbar (menu), ribbon, customize, sheets and docking areas that dialogs call, and the
// active menu.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CDC;
class CDocTemplate;
class CLxPopupMenu;

// The innermost open library popup menu, one for the whole process: the popup menus keep it, frames and dialogs
// read and set the same pointer (dialogs set it through SetActiveMenu).
struct CLxDialogLinks
{
    static CLxPopupMenu* activeMenu;
};

// Registered by the toolbars area: its popup menus, menu bars and toolbars. The defaults answer "no menu",
// "not customising", "not a toolbar" and do nothing.
class CLxToolbarDialogServices : public CLxLayerServices {
public:
    virtual CWnd* MenuWindow(CLxPopupMenu* menu);
    // 0 inside, 1 right shadow, 2 bottom shadow, 3 and 5 other inside bands, 4 (the default) outside.
    virtual int MenuHitTest(CLxPopupMenu* menu, CPoint screenPoint);
    // The window holding the button that opened the menu (null when none) and the button's rectangle in it.
    virtual CWnd* MenuParentButtonRect(CLxPopupMenu* menu, CRect& rect);
    virtual BOOL MenuStaysOpenOnAppDeactivate(CLxPopupMenu* menu);
    virtual BOOL MenuIsFloaty(CLxPopupMenu* menu);
    virtual BOOL MenuIsDialogPopup(CLxPopupMenu* menu);
    virtual BOOL MenuCanScroll(CLxPopupMenu* menu);
    // The menu's bar works as a drop-down list.
    virtual BOOL MenuIsListMode(CLxPopupMenu* menu);
    // A drop-down list menu; its owner window (the edit or combo it serves) out.
    virtual BOOL MenuIsDropDownList(CLxPopupMenu* menu, HWND* owner);
    // A menu bar of the active menu chain under the screen point.
    virtual BOOL FindMenuBarAtPoint(CLxPopupMenu* menu, CPoint screenPoint);
    // Popup menu bars: the window is one; close its delayed sub-menu; the popup menu holding it.
    virtual BOOL IsPopupMenuBar(CWnd* window);
    virtual void CloseDelayedSubMenu(CWnd* bar);
    virtual CLxPopupMenu* MenuOfBar(CWnd* bar);
    virtual BOOL CustomizeModeActive();
    virtual void AddCommandUsage(UINT command);
    virtual BOOL IsToolBar(CWnd* window);
};

// Registered by the ribbon area. The defaults answer FALSE.
class CLxRibbonDialogServices : public CLxLayerServices {
public:
    virtual BOOL IsBackstageView(CWnd* window);
    // Draws the ribbon's backstage watermark of the dialog's top-level frame, at the top right of the ribbon's
    // client rectangle as high as rect; FALSE when there is none.
    virtual BOOL DrawBackstageWatermark(CWnd* dialog, CDC* dc, const CRect& rect);
    // Draws the watermark of the backstage sheet that hosts the property page, at the page's place for it; FALSE
    // when it has none.
    virtual BOOL DrawSheetPageWatermark(CWnd* page, CDC* dc);
};

// Registered by the customize area: user tools and customisation. The defaults answer FALSE.
class CLxCustomizeDialogServices : public CLxLayerServices {
public:
    virtual BOOL InvokeUserTool(UINT command);
    // The command lies in the user tools' command range.
    virtual BOOL IsUserToolCommand(UINT command);
    // The command that stands in menus for the list of user tools; 0 without user tools.
    virtual UINT UserToolsPlaceholder();
    // The user tools in their order: their command ids and menu texts (emptied first); FALSE without user tools.
    virtual BOOL GetUserTools(CUIntArray& commands, CStringArray& texts);
    // Puts the icon of the command's user tool on the clipboard; FALSE when there is no such tool or it failed.
    virtual BOOL CopyUserToolIcon(UINT command);
    // Draws the icon of the command's user tool centred in the rectangle; FALSE, drawing nothing, when no tool is
    // bound to the command.
    virtual BOOL DrawUserToolIcon(UINT command, CDC* dc, const CRect& rect);
    // A toolbar was shown or hidden while customisation mode is on: the open customisation sheet follows it.
    virtual void OnShowToolBar(CWnd* bar, BOOL show);
    // Runs the button appearance dialog for a toolbar button of the bar (menuMode: the bar is a menu); TRUE on OK.
    virtual BOOL EditButtonAppearance(CWnd* bar, CObject* button, BOOL menuMode);
    // A popup menu opened for customising (a context menu) is being destroyed.
    virtual void OnCustomizeMenuClosed(CLxPopupMenu* menu);
    // The menu bar reloaded its menus from their resources: the menu page customising it selects the menu of the
    // template (null: the default menu) again.
    virtual void OnMenusReset(CWnd* page, CDocTemplate* activeTemplate);
};

// Registered by the sheets area (property pages), the docking area (dialog bars) and the frames area (form views):
// the rectangle a control layout places its host's controls in. The default leaves the rectangle and answers FALSE.
class CLxLayoutHostServices : public CLxLayerServices {
public:
    // Adjusts the host's client rectangle for a host of the area's own kind; FALSE for any other host.
    virtual BOOL AdjustLayoutHostRect(CWnd* host, CRect& rect);
};

// The registered services of each area, or the defaults above while it has not registered. Each setter
// takes the provider's object (kept, not owned; null: back to the default) and returns the previous one.
CLxToolbarDialogServices& LxToolbarDialogServices();
CLxToolbarDialogServices* LxSetToolbarDialogServices(CLxToolbarDialogServices* services);
CLxRibbonDialogServices& LxRibbonDialogServices();
CLxRibbonDialogServices* LxSetRibbonDialogServices(CLxRibbonDialogServices* services);
CLxCustomizeDialogServices& LxCustomizeDialogServices();
CLxCustomizeDialogServices* LxSetCustomizeDialogServices(CLxCustomizeDialogServices* services);
CLxLayoutHostServices& LxSheetLayoutServices();
CLxLayoutHostServices* LxSetSheetLayoutServices(CLxLayoutHostServices* services);
CLxLayoutHostServices& LxDockingLayoutServices();
CLxLayoutHostServices* LxSetDockingLayoutServices(CLxLayoutHostServices* services);
CLxLayoutHostServices& LxFrameLayoutServices();
CLxLayoutHostServices* LxSetFrameLayoutServices(CLxLayoutHostServices* services);

// The active popup menu while its window exists, else null.
CLxPopupMenu* GetActivePopupMenu();
CWnd* GetPopupMenuWindow(CLxPopupMenu* menu);
// Closes the menu with WM_CLOSE.
void ClosePopupMenu(CLxPopupMenu* menu);
