// The frames' link to the library's own menu bar, popup menus, toolbar input and keyboard manager.
#include "framework/Pch.h"
#include "uilib/frames/FrameMenu.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

CLxPopupMenu* AsPopupMenu(CWnd* menu)
{
    return menu != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenu, menu) : nullptr;
}

CLxPopupMenuBar* AsPopupMenuBar(CWnd* bar)
{
    return bar != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenuBar, bar) : nullptr;
}

CLxMenuBar* AsMenuBar(CLxToolBar* bar)
{
    return bar != nullptr ? DYNAMIC_DOWNCAST(CLxMenuBar, bar) : nullptr;
}

// The popup menu's hit codes (3 logo band, 5 tear-off band) in the link's numbering.
int LinkHitCode(int popupHit)
{
    switch (popupHit) {
    case 0: return CLxFrameMenuLink::hitInside;
    case 1: return CLxFrameMenuLink::hitRightShadow;
    case 2: return CLxFrameMenuLink::hitBottomShadow;
    case 3: return CLxFrameMenuLink::hitExtra;
    case 5: return CLxFrameMenuLink::hitTearOff;
    default: return CLxFrameMenuLink::hitOutside;
    }
}

class LibraryMenuLink : public CLxFrameMenuLink {
public:
    CWnd* GetActiveMenu() override { return CLxPopupMenu::GetActiveMenu(); }
    CWnd* ActiveMenuPointer() override { return CLxPopupMenu::ActiveMenu; }
    void SetActiveMenu(CWnd* menu) override { CLxPopupMenu::ActiveMenu = AsPopupMenu(menu); }

    int HitTestMenu(CWnd* menu, CPoint screen) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && ::IsWindow(popup->GetSafeHwnd()) ? LinkHitCode(popup->HitTest(screen)) : hitOutside;
    }
    CWnd* ParentPopupMenu(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr ? popup->GetParentPopupMenu() : nullptr;
    }
    CWnd* ParentButtonBar(CWnd* menu, CRect& buttonRect) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        if (popup == nullptr) {
            buttonRect.SetRectEmpty();
            return nullptr;
        }
        return popup->GetParentButtonRect(buttonRect);
    }
    BOOL StaysOpenOnAppDeactivate(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->StaysOpenOnAppDeactivate();
    }
    BOOL QueryHook108(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup == nullptr || popup->QueryPopupOption();
    }
    BOOL HasActiveChildPopup(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->HasActiveChildPopup();
    }
    BOOL IsListMode(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->IsListMode();
    }
    BOOL HasFocusInside(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->HasFocusInside();
    }
    BOOL IsFloaty(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->IsFloaty();
    }
    BOOL Scrolls(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->IsScrollable();
    }
    BOOL FrameDrawn(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->IsFrameDrawn();
    }

    BOOL IsPopupMenuBar(CWnd* bar) override { return AsPopupMenuBar(bar) != nullptr; }
    BOOL QueryHook277(CWnd* bar) override
    {
        CLxPopupMenuBar* popupBar = AsPopupMenuBar(bar);
        return popupBar == nullptr || popupBar->QueryClickOption();
    }
    void CloseDelayedSubMenu(CWnd* bar) override
    {
        if (CLxPopupMenuBar* popupBar = AsPopupMenuBar(bar))
            popupBar->CloseDelayedSubMenu();
    }
    CWnd* PopupMenuOfBar(CWnd* bar) override
    {
        CLxPopupMenuBar* popupBar = AsPopupMenuBar(bar);
        return popupBar != nullptr ? popupBar->GetPopupMenu() : nullptr;
    }
    CWnd* FindMenuBarAtPoint(CWnd* menu, CPoint screen) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr ? popup->GetMenuBar()->FindMenuBarAtPoint(screen) : nullptr;
    }

    CLxToolBar* NewMenuBar() override { return new CLxMenuBar; }
    void OnDefaultMenuLoaded(CLxToolBar* menuBar, HMENU menu) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->OnDefaultMenuLoaded(menu);
    }
    void CreateFromMenu(CLxToolBar* menuBar, HMENU menu) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->CreateFromMenu(menu, TRUE, FALSE);
    }
    void SetDefaultMenuResId(CLxToolBar* menuBar, UINT id) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->SetDefaultMenuResId(id);
    }
    void SetShownTemporarily(CLxToolBar* menuBar) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->m_shownTemporarily = TRUE;
    }
    void HideAfterTemporaryShow(CLxToolBar* menuBar) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->HideAfterTemporaryShow();
    }
    void NotifyAccessibleFocus(CLxToolBar* menuBar) override
    {
        if (g_globalUiData.accessibilityEnabled && menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr)
            menuBar->NotifyAccFocus(menuBar->GetHighlightedIndex());
    }
    // Menu mode: the menu bar takes the focus with its first title highlighted, and gives it back when left.
    void EnterMenuMode(CLxToolBar* menuBar) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->ActivateMenuMode(0);
        else
            CLxFrameMenuLink::EnterMenuMode(menuBar);
    }

    BOOL OnAccessKey(CLxToolBar* bar, UINT ch) override { return bar != nullptr && bar->OnAccessKey(ch); }
    void Deactivate(CLxToolBar* bar) override
    {
        if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
            bar->Deactivate();
    }
    int HitTest(CLxToolBar* bar, CPoint client) override { return bar != nullptr ? bar->HitTest(client) : -1; }
    CWnd* GetDroppedDownMenu(CLxToolBar* bar) override
    {
        auto* button = bar != nullptr ? DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetDroppedDownMenu()) : nullptr;
        return button != nullptr ? button->GetPopupMenu() : nullptr;
    }

    BOOL MenuBarHoldsCommand(CWnd* menu, UINT command) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->GetMenuBar()->CommandToIndex(command) >= 0;
    }
    void ImportBarMenu(CWnd* menu, HMENU source) override
    {
        if (CLxPopupMenu* popup = AsPopupMenu(menu))
            popup->GetMenuBar()->ImportFromMenu(source, TRUE);
    }

    BOOL IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL ownTable) override
    {
        return CLxKeyboardManager::IsKeyHandled(key, flags, frame, ownTable);
    }
};

} // namespace

CLxFrameMenuLink& LxLibraryMenuLink()
{
    static LibraryMenuLink link;
    return link;
}
