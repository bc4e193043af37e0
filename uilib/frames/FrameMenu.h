// CLxFrameMenuLink: what the frames ask of the menu bar, popup menus, toolbar input and the keyboard manager.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxToolBar;

// Popup menus and the menu bar are windows of the toolbars area; the frames reach them through this object.
// The defaults answer as when no popup menu is open and no menu bar exists; IsKeyHandled reads the frame's
// accelerator tables itself.
class CLxFrameMenuLink {
public:
    virtual ~CLxFrameMenuLink() = default;

    // Hit codes of HitTestMenu.
    enum { hitInside = 0, hitRightShadow = 1, hitBottomShadow = 2, hitTearOff = 3, hitOutside = 4, hitExtra = 5 };

    // The open (innermost) popup menu while its window exists, or null; and the class-wide pointer behind it.
    virtual CWnd* GetActiveMenu();
    virtual CWnd* ActiveMenuPointer();
    virtual void SetActiveMenu(CWnd* menu);
    virtual int HitTestMenu(CWnd* menu, CPoint screen);
    virtual CWnd* ParentPopupMenu(CWnd* menu);
    // The bar holding the button the menu was opened from (null: not opened by a button), with its rectangle.
    virtual CWnd* ParentButtonBar(CWnd* menu, CRect& buttonRect);
    virtual BOOL OpenedByRibbon(CWnd* menu);
    // A menu of the active chain that owns a temporary child popup: that owner, and the popup's window.
    virtual CWnd* FindMenuWithChildPopup(HWND& childPopup);
    virtual void ForgetChildPopup(CWnd* owner);
    virtual BOOL StaysOpenOnAppDeactivate(CWnd* menu);
    virtual BOOL QueryHook108(CWnd* menu);
    virtual BOOL HasActiveChildPopup(CWnd* menu);
    virtual BOOL IsListMode(CWnd* menu);
    virtual BOOL HasFocusInside(CWnd* menu);
    virtual BOOL IsFloaty(CWnd* menu);
    virtual BOOL Scrolls(CWnd* menu);
    virtual BOOL FrameDrawn(CWnd* menu);
    // The frame that took the menu as shown before (it filled and reported the menu already), or null.
    virtual CFrameWnd* ShownWithFrame(CWnd* menu);
    virtual BOOL HasOwnEndFlag(CWnd* menu);
    // Popup menu bars (the item bars inside popup menus).
    virtual BOOL IsPopupMenuBar(CWnd* bar);
    virtual BOOL QueryHook277(CWnd* bar);
    virtual void CloseDelayedSubMenu(CWnd* bar);
    virtual CWnd* PopupMenuOfBar(CWnd* bar);
    virtual CWnd* FindMenuBarAtPoint(CWnd* menu, CPoint screen);

    // The menu bar: creation for a frame, building from the frame's menu, temporary showing, accessibility.
    virtual CLxToolBar* NewMenuBar();
    virtual void OnDefaultMenuLoaded(CLxToolBar* menuBar, HMENU menu);
    virtual void CreateFromMenu(CLxToolBar* menuBar, HMENU menu);
    // Shows another menu (a document type's) on the bar.
    virtual void ShowMenu(CLxToolBar* menuBar, HMENU menu);
    // The menu the bar shows (null by default).
    virtual HMENU MenuOfBar(CLxToolBar* menuBar);
    // Puts the maximised MDI child's system menu and caption buttons on the bar (on), or takes them off.
    virtual void SetMaximizeMode(CLxToolBar* menuBar, BOOL on, CWnd* child, BOOL recalc);
    virtual void SetDefaultMenuResId(CLxToolBar* menuBar, UINT id);
    virtual void SetShownTemporarily(CLxToolBar* menuBar);
    virtual void HideAfterTemporaryShow(CLxToolBar* menuBar);
    virtual void NotifyAccessibleFocus(CLxToolBar* menuBar);
    // Menu mode: the menu bar takes the keyboard focus (default: only that).
    virtual void EnterMenuMode(CLxToolBar* menuBar);

    // Toolbar input.
    virtual BOOL OnAccessKey(CLxToolBar* bar, UINT ch);
    virtual void Deactivate(CLxToolBar* bar);
    virtual int HitTest(CLxToolBar* bar, CPoint client);
    virtual CWnd* GetDroppedDownMenu(CLxToolBar* bar);
    virtual void RedrawUnderlines(CLxToolBar* bar);

    // The add-or-remove-buttons submenu of a toolbar's customise button: recognised and filled by the toolbars.
    virtual BOOL IsAddRemoveButtonsMenu(CWnd* menu);
    virtual void FillAddRemoveButtonsMenu(CWnd* menu, CFrameWnd* frame);
    virtual void FillToolbarButtonsMenu(CWnd* menu);
    // The bar-visibility menu: whether the menu's bar holds the command, and its rebuilding from a menu handle.
    virtual BOOL MenuBarHoldsCommand(CWnd* menu, UINT command);
    virtual void ImportBarMenu(CWnd* menu, HMENU source);

    // The menu handle a popup menu was filled from (null by default), and an item appended to the popup: a
    // separator for command 0, else a menu button with the command and text, checked when asked.
    virtual HMENU SourceMenuOf(CWnd* menu);
    virtual void AppendMenuItem(CWnd* menu, UINT command, LPCTSTR text, BOOL checked);

    // Context menus: whether the process has a context-menu manager (FALSE by default), and a menu shown as a
    // library popup menu at the screen point until it closes (the popup takes the menu); the chosen command of the
    // menu, 0 when none was chosen (the default shows nothing and destroys the menu).
    virtual BOOL HasContextMenuManager();
    virtual UINT TrackContextMenu(HMENU menu, CPoint point, CWnd* owner);

    // Whether the key with the accelerator flags (FCONTROL, FALT, FSHIFT, FVIRTKEY) is in the frame's table
    // (ownTable) or its default one.
    virtual BOOL IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL ownTable);
};

// The registered link, or the defaults above. The setter keeps the object (not owned; null: the defaults) and
// returns the previous one.
CLxFrameMenuLink& LxFrameMenuLink();
CLxFrameMenuLink* LxSetFrameMenuLink(CLxFrameMenuLink* link);
// The link to the library's own menu bar, popup menus and keyboard manager; the frames layer registers it.
CLxFrameMenuLink& LxLibraryMenuLink();
