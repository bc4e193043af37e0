// CLxFrameMenuHooks: the popup-menu hooks every library frame kind answers (single-document, MDI and both in-place
// kinds), with their default answers; the services reach them on any of these frames through one cast.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxDockManager;
class CLxFrameImpl;
class CLxPopupMenu;
class CLxToolBar;
class CLxToolbarMenuButton;

class CLxFrameMenuHooks {
public:
    // The implementation and the manager are the frame's own members: only the references are kept here.
    CLxFrameMenuHooks(CLxFrameImpl& impl, CLxDockManager& dockManager) : m_hookedImpl(impl), m_hookedDock(dockManager)
    {
    }
    CLxFrameMenuHooks(const CLxFrameMenuHooks&) = delete;
    CLxFrameMenuHooks& operator=(const CLxFrameMenuHooks&) = delete;

    CLxFrameImpl& GetFrameImpl() { return m_hookedImpl; }

    // Called by a popup menu as it registers with the frame (null: no menu is active any more); FALSE: the menu
    // must not show. A menu this frame took before (one of its sub-menus closed) only becomes the active menu again.
    BOOL ShowPopupMenu(CWnd* menu);
    // The frame's handling of a menu about to show; FALSE: the menu must not show.
    virtual BOOL OnShowPopupMenuRequest(CWnd* menu) = 0;
    // The frame's own part of filling the add-or-remove-buttons menu (the frame implementation adds the toolbar's
    // removed default buttons); TRUE.
    virtual BOOL OnShowPopupMenu(CWnd* menu, BOOL flag);
    // A popup menu closed: it is no longer the active menu, and the dock manager's bar menu ends.
    virtual void OnClosePopupMenu(CWnd* menu);
    // Draws the image of a menu item that has none of its own (its ribbon's image of the command); FALSE when
    // nothing was drawn.
    virtual BOOL OnMenuBarRequest(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect);
    // Draws the logo into the logo band of a popup menu that is painted on the DC; nothing here.
    virtual void OnMenuNotifyHook(CDC*, CLxPopupMenu*, const CRect&) {}
    // Asked before a popup menu is torn off into the tool bar (new or torn off before); FALSE refuses, and the
    // bar is then destroyed.
    virtual BOOL AllowsMenuAction(CLxPopupMenu*, CLxToolBar*) { return TRUE; }

protected:
    ~CLxFrameMenuHooks() = default;

private:
    CLxFrameImpl& m_hookedImpl;
    CLxDockManager& m_hookedDock;
};
