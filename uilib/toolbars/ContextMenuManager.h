// CLxContextMenuManager: the application's context menus by id and name; shows them as library popup menus and
// keeps the customised ones with the user-interface state.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxContextMenuManager : public CObject {
public:
    // Records itself as the process's manager (the one there is at a time).
    CLxContextMenuManager();
    ~CLxContextMenuManager() override;
    CLxContextMenuManager(const CLxContextMenuManager&) = delete;
    CLxContextMenuManager& operator=(const CLxContextMenuManager&) = delete;

    // Loads the menu resource (its first sub-menu is the context menu) under the id and the name; FALSE when the
    // name is empty or taken, the id is taken or the resource cannot be loaded.
    BOOL AddMenu(LPCTSTR name, UINT resourceId);
    // The registered names, in the name map's order.
    void GetMenuNames(CStringList& names) const;
    // The menu registered under the name (null when none); with an output, the id the same menu is registered
    // under (0 when it is not in the id map).
    HMENU GetMenuByName(LPCTSTR name, UINT* id = nullptr) const;
    // The menu registered under the resource id, or null.
    HMENU GetMenuById(UINT id) const;

    // Shows the menu as a library popup menu at the screen point; its commands go to the owner (the popup's own
    // message window with ownMessage). FALSE when the id is unknown or the popup could not be made.
    BOOL ShowPopupMenu(UINT id, int x, int y, CWnd* owner, BOOL ownMessage = FALSE, BOOL rightAlign = FALSE);
    // Shows a menu of the caller's as a library popup menu at the screen point; the popup takes the menu and
    // destroys it when it closes (also when it could not be made).
    BOOL ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage = FALSE, BOOL rightAlign = FALSE);
    // Shows the menu as a library popup menu at the screen point and runs a modal loop until it closes; the
    // chosen command is returned, not sent (0 on Escape, a click outside or when the popup could not be made).
    // The menu stays the caller's. With ownStates the items keep the enabled states the menu gives them instead
    // of asking the owner's command handlers.
    static UINT TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign = FALSE, BOOL ownStates = FALSE);

    // The customised item lists of the menus (kept by the menu hash) under "ZIVContextMenuManager".
    BOOL SaveState(LPCTSTR profile = nullptr);
    BOOL LoadState(LPCTSTR profile = nullptr);
    // Forgets the customised items of the menu; FALSE when it had none.
    BOOL ResetState(UINT id);

    static CLxContextMenuManager* Instance;
    // Set while a context menu shows over the active popup menu, which is to stay open beneath it.
    BOOL keepActiveMenuOpen = FALSE;

private:
    CMap<UINT, UINT, HMENU, HMENU> m_menusById{10};
    CMap<CString, LPCWSTR, HMENU, HMENU> m_menusByName{10};
    CList<HMENU, HMENU> m_loaded;
};
