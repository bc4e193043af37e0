// CLxDialogLinks: the services of the menu, toolbar, ribbon and user-tool layers that dialogs call.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxPopupMenu;

// The menu and toolbar layers sit above the dialogs, so they register their answers here at start-up.
// Every hook may stay null: a missing layer answers "no menu", "not customising", "not handled".
struct CLxDialogLinks
{
    // The innermost open library popup menu (written by dialogs only through SetActiveMenu).
    static CLxPopupMenu* activeMenu;

    static CWnd* (*menuWindow)(CLxPopupMenu* menu);
    // 0 inside, 1 right shadow, 2 bottom shadow, 3 and 5 other inside bands, 4 outside.
    static int (*menuHitTest)(CLxPopupMenu* menu, CPoint screenPoint);
    // The window holding the button that opened the menu (null when none) and the button's rectangle in it.
    static CWnd* (*menuParentButtonRect)(CLxPopupMenu* menu, CRect& rect);
    static BOOL (*menuStaysOpenOnAppDeactivate)(CLxPopupMenu* menu);
    static BOOL (*menuIsFloaty)(CLxPopupMenu* menu);
    static BOOL (*menuIsDialogPopup)(CLxPopupMenu* menu);
    static BOOL (*menuCanScroll)(CLxPopupMenu* menu);
    // The menu's bar works as a drop-down list.
    static BOOL (*menuIsListMode)(CLxPopupMenu* menu);
    // A drop-down list menu; its owner window (the edit or combo it serves) out.
    static BOOL (*menuIsDropDownList)(CLxPopupMenu* menu, HWND* owner);
    // A menu bar of the active menu chain under the screen point.
    static BOOL (*findMenuBarAtPoint)(CLxPopupMenu* menu, CPoint screenPoint);
    // Popup menu bars: the window is one; close its delayed sub-menu; the popup menu holding it.
    static BOOL (*isPopupMenuBar)(CWnd* window);
    static void (*closeDelayedSubMenu)(CWnd* bar);
    static CLxPopupMenu* (*menuOfBar)(CWnd* bar);

    static BOOL (*customizeModeActive)();
    static void (*addCommandUsage)(UINT command);
    static BOOL (*isToolBar)(CWnd* window);
    static BOOL (*invokeUserTool)(UINT command);
    static BOOL (*isBackstageView)(CWnd* window);
    // Draws the ribbon's backstage watermark of the dialog's top-level frame; FALSE when there is none.
    static BOOL (*drawBackstageWatermark)(CWnd* dialog, CDC* dc, const CRect& rect);
    // Whether the window is a library property sheet (its placement goes through the sheet).
    static BOOL (*isPropertySheet)(CWnd* window);
    static BOOL (*applySheetPlacement)(CWnd* sheet, WINDOWPLACEMENT& placement);
};

// The active popup menu while its window exists, else null.
CLxPopupMenu* GetActivePopupMenu();
CWnd* GetPopupMenuWindow(CLxPopupMenu* menu);
// Closes the menu with WM_CLOSE.
void ClosePopupMenu(CLxPopupMenu* menu);
