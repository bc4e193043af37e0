// CLxFrameImpl: keyboard and mouse pre-translation (menu mode, mnemonics, closing popup menus, pane cycling).
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "framework/Splitter.h"
#include "framework/View.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

namespace {

// Decides for each key, click, move or wheel turn handed over by PreTranslateFrameMessage whether
// the frame takes it: TRUE ends the message here, FALSE lets it go on. Keys and clicks are offered
// to their possible takers in a fixed order, and the first one to accept ends the search. The
// handlers share the active menu held by the menu link, along with ribbonBar, menuBar and
// backstageView. Sending a message to a menu can delete it, so code that goes on afterwards checks
// or fetches the menu again.
constexpr int kKeyAlt = VK_MENU;
constexpr int kKeyF10 = VK_F10;

BOOL FrameKeyDown(int key)
{
    // The high bit tells whether the key is physically down now, not whether it was down when the
    // message was queued.
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

BYTE ModifierFlags()
{
    // Uses the accelerator table's flag bits, so the result can be matched against accelerators
    // directly. Callers compare the whole byte: Ctrl+Shift gives FCONTROL | FSHIFT, which is not
    // equal to FCONTROL alone.
    BYTE flags = 0;
    if (FrameKeyDown(VK_CONTROL))
        flags |= FCONTROL;
    if (FrameKeyDown(VK_MENU))
        flags |= FALT;
    if (FrameKeyDown(VK_SHIFT))
        flags |= FSHIFT;
    return flags;
}

BOOL FrameIsOrContains(HWND outer, HWND inner)
{
    return outer != nullptr && inner != nullptr && (outer == inner || ::IsChild(outer, inner));
}

// Every toolbar of the process that still has its window object.
template <typename Visit>
void ForEachLiveToolBar(Visit visit)
{
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        // A bar counts only if its handle still maps back to this same object. The position has
        // already moved on, and the visitor ends the walk by returning TRUE.
        if (bar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar) {
            if (visit(bar))
                return;
        }
    }
}

void CloseMenuWindow(CWnd* window)
{
    // SendMessage returns only after the close has been handled, so callers must not use the menu
    // pointer afterwards.
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SendMessage(WM_CLOSE);
}

} // namespace

BOOL CLxFrameImpl::IsHelpKey(const MSG* msg)
{
    // Bit 30 is set when the key was already down, so the auto-repeat of a held F1 is not a help
    // key. PreTranslateKeyDown keeps a help key away from ProcessKeyboard.
    return msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && (msg->lParam & (1 << 30)) == 0 &&
           !FrameKeyDown(VK_SHIFT) && !FrameKeyDown(VK_CONTROL) && !FrameKeyDown(VK_MENU);
}

BOOL CLxFrameImpl::ToolbarButtonHasFocus() const
{
    BOOL found = FALSE;
    ForEachLiveToolBar([&](CLxToolBar* bar) {
        for (int i = 0; i < bar->GetCount() && !found; ++i) {
            CLxToolbarButton* button = bar->GetButton(i);
            found = button != nullptr && button->HasFocus();
        }
        return found;
    });
    return found;
}

// Needs an open menu, which ProcessKeyboard has checked. A floaty never takes the key and is
// closed if the focus lies outside it. Another menu that holds the focus gets the key in the
// normal way; without the focus, the key is sent to it from here.
BOOL CLxFrameImpl::ProcessMenuKey(int key)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    CWnd* menu = link.GetActiveMenu();
    const HWND focus = ::GetFocus();
    if (link.IsFloaty(menu)) {
        if (!FrameIsOrContains(menu->GetSafeHwnd(), focus))
            CloseMenuWindow(menu);
        return FALSE;
    }
    if (FrameIsOrContains(menu->GetSafeHwnd(), focus))
        return FALSE;
    // The key may close the menu (Escape), which deletes its object: ask nothing more of a menu that is gone.
    const HWND menuWnd = menu->GetSafeHwnd();
    menu->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(key));
    if (CWnd::FromHandlePermanent(menuWnd) != menu)
        return TRUE;
    // If the focus is inside the menu that is active after the key, the message also goes on to
    // the focused window.
    if (link.IsListMode(menu)) {
        CWnd* active = link.GetActiveMenu();
        if (active != nullptr && link.HasFocusInside(active))
            return FALSE;
    }
    return TRUE;
}

BOOL CLxFrameImpl::ProcessKeyboard(int key, BOOL* passOn)
{
    // WM_CONTEXTMENU arrives here as key 0 and has nothing to process.
    if (key == 0)
        return FALSE;
    // While the navigator is open it takes every key, even if the frame is disabled, because this
    // test comes first. The two FALSE arguments reach its direct children only, including windows
    // without a permanent CWnd.
    if (navigatorWnd != nullptr && ::IsWindow(navigatorWnd)) {
        CWnd::SendMessageToDescendants(navigatorWnd, WM_KEYDOWN, static_cast<WPARAM>(key), 0, FALSE, FALSE);
        return TRUE;
    }
    if (frame->GetSafeHwnd() == nullptr || !frame->IsWindowEnabled())
        return FALSE;
    // Stays TRUE on every path but the last one, where a focused toolbar button wants the key for
    // itself.
    if (passOn != nullptr)
        *passOn = TRUE;
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if (link.GetActiveMenu() != nullptr)
        return ProcessMenuKey(key);
    // A minimised frame swallows the key unless there is an active MDI frame.
    if (frame->IsIconic())
        return GetActiveMDIFrameWnd() == nullptr;
    if (CLxToolBar::CustomizeModeActive)
        return FALSE;
    const BOOL buttonFocused = ToolbarButtonHasFocus();
    const BYTE modifiers = ModifierFlags();
    // A key that is handled for this frame or its active child frame is left to the framework,
    // ahead of the ribbon, backstage and mnemonics. The flags carry FVIRTKEY because key is a
    // virtual key code: Ctrl+S is asked as 'S' with FCONTROL | FVIRTKEY. A focused toolbar button
    // skips this test.
    if (!buttonFocused) {
        const WORD vk = static_cast<WORD>(key);
        const BYTE flags = static_cast<BYTE>(modifiers | FVIRTKEY);
        CFrameWnd* active = frame->GetActiveFrame();
        if (link.IsKeyHandled(vk, flags, frame, TRUE) ||
            (active != nullptr && active != frame && link.IsKeyHandled(vk, flags, active, TRUE)))
            return FALSE;
    }
    // Ctrl+F1 belongs to a visible ribbon, also while it may not be minimised or restored now.
    if (key == VK_F1 && modifiers == FCONTROL && ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr &&
        ribbonBar->IsWindowVisible()) {
        LxFrameRibbonServices().ToggleMinimize(ribbonBar);
        return TRUE;
    }
    // An open backstage view swallows every key that gets this far, whether or not it has a use
    // for it. Escape closes it.
    if (HWND backstage = backstageView != nullptr ? backstageView->GetSafeHwnd() : nullptr) {
        if (key == VK_ESCAPE)
            ::SendMessageW(backstage, WM_CLOSE, 0, 0);
        else if (auto* view = DYNAMIC_DOWNCAST(CLxToolBar, backstageView))
            view->OnKey(static_cast<UINT>(key));
        return TRUE;
    }
    // Alt must be the only modifier. AltGr reports Ctrl and Alt together, so characters typed with
    // it are not taken as mnemonics.
    if (modifiers == FALT && ProcessMnemonic(static_cast<UINT>(key)))
        return TRUE;
    // Ctrl+Tab is claimed only while no next-command is set for the navigator. If the navigator
    // does not open, the key goes on.
    if (navigatorEnabled && navigatorNextCommand == 0 && key == VK_TAB &&
        (modifiers == FCONTROL || modifiers == (FCONTROL | FSHIFT)) && ShowWindowsNavigator((modifiers & FSHIFT) != 0))
        return TRUE;
    // PreTranslateKeyDown turns this into skipFramework, which keeps accelerators from taking the
    // key.
    if (buttonFocused && passOn != nullptr)
        *passOn = FALSE;
    return FALSE;
}

BOOL CLxFrameImpl::ProcessSysKeyUp(WPARAM key, LPARAM keyData)
{
    // Alt released after another key (an Alt+key chord) comes as WM_KEYUP and is no menu-mode toggle.
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr &&
        LxFrameRibbonServices().ProcessSysKeyUp(ribbonBar, frame, static_cast<UINT>(key)))
        return TRUE;
    CLxFrameMenuLink& link = LxFrameMenuLink();
    const BOOL menuOpen = link.GetActiveMenu() != nullptr;
    // F10 counts only without Ctrl and Shift, so Shift+F10 does not toggle menu mode.
    const BOOL menuKey = key == kKeyAlt || (key == kKeyF10 && !FrameKeyDown(VK_CONTROL) && !FrameKeyDown(VK_SHIFT));
    if (menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr || !menuKey)
        return menuOpen;
    // Bit 29 is set when Alt was down as the key was released. Before Windows 8 such a release may
    // leave menu mode but not enter it.
    const BOOL mayEnter = g_globalUiData.isWin8OrLater || (keyData & (1 << 29)) == 0;
    if (MenuBarVisible()) {
        // The same key toggles: with the focus already on the menu bar it leaves menu mode. If
        // deactivating did not move the focus, the frame takes it.
        if (FocusOnMenuBar()) {
            link.Deactivate(menuBar);
            if (FocusOnMenuBar())
                frame->SetFocus();
        } else if (mayEnter) {
            link.EnterMenuMode(menuBar);
        }
        return TRUE;
    }
    // An auto-hidden menu bar comes up for the key, but not in full screen or print preview.
    if (menuBar->IsAutoHidden() && mayEnter && !fullScreen.m_bFullScreen && !IsPrintPreview()) {
        ShowMenuBarTemporarily();
        return TRUE;
    }
    return menuOpen;
}

void CLxFrameImpl::ShowMenuBarTemporarily()
{
    menuBar->ShowControlBar(TRUE, FALSE, TRUE);
    menuBar->SetFocus();
    LxFrameMenuLink().SetShownTemporarily(menuBar);
}

// Access keys go to a visible ribbon first, then to the menu bar, then to the visible toolbars of
// this frame. The first toolbar to accept ends the walk.
BOOL CLxFrameImpl::ProcessMnemonic(UINT ch)
{
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbonBar->IsWindowVisible() &&
        LxFrameRibbonServices().ProcessAccessKey(ribbonBar, ch))
        return TRUE;
    CLxFrameMenuLink& link = LxFrameMenuLink();
    const BOOL preview = IsPrintPreview();
    if (!preview && menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr) {
        if (MenuBarVisible() && link.OnAccessKey(menuBar, ch))
            return TRUE;
        if (!MenuBarVisible() && menuBar->IsAutoHidden() && !fullScreen.m_bFullScreen && link.OnAccessKey(menuBar, ch))
            ShowMenuBarTemporarily();
    }
    BOOL taken = FALSE;
    ForEachLiveToolBar([&](CLxToolBar* bar) {
        // In print preview only the preview's own toolbars take access keys.
        if (bar == menuBar || (preview && !LxFrameRibbonServices().IsPrintPreviewToolBar(bar)))
            return FALSE;
        if ((bar->GetStyle() & WS_VISIBLE) == 0 || bar->GetTopLevelFrame() != frame)
            return FALSE;
        taken = link.OnAccessKey(bar, ch);
        return taken;
    });
    return taken;
}

void CLxFrameImpl::DeactivateMenus()
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if (!CLxToolBar::CustomizeModeActive && link.GetActiveMenu() != nullptr && menuBar != nullptr)
        link.Deactivate(menuBar);
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbonBar->IsWindowVisible())
        LxFrameRibbonServices().DeactivateKeyboardMode(ribbonBar, FALSE);
}

// The visitor returns FALSE throughout, so the walk reaches every live toolbar, and those whose
// top-level frame is this one have their buttons cancelled.
void CLxFrameImpl::CancelToolbarButtons()
{
    ForEachLiveToolBar([&](CLxToolBar* bar) {
        if (bar->GetTopLevelFrame() == frame) {
            for (int i = 0; i < bar->GetCount(); ++i) {
                if (CLxToolbarButton* button = bar->GetButton(i))
                    button->OnCancelMode();
            }
        }
        return FALSE;
    });
}

void CLxFrameImpl::LeaveFullScreenOnEscape()
{
    // The value -1 means that no command is set. Nothing is sent then, yet PreTranslateKeyDown
    // still consumes the Escape.
    if (fullScreen.m_uiFullScreenCommand != static_cast<UINT>(-1) && frame->GetSafeHwnd() != nullptr)
        frame->SendMessage(WM_COMMAND, fullScreen.m_uiFullScreenCommand);
}

void CLxFrameImpl::HideTemporaryMenuBar(UINT message, HWND window)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if (menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr || !menuBar->IsAutoHidden())
        return;
    // A left press on a non-client area hides the bar in any case. Other clicks hide it only when
    // no menu is dropped down from it and the click was not on the bar itself.
    if (message == WM_NCLBUTTONDOWN ||
        (link.GetDroppedDownMenu(menuBar) == nullptr && window != menuBar->GetSafeHwnd()))
        link.HideAfterTemporaryShow(menuBar);
}

// Redirects a click on a control embedded in a toolbar button to the toolbar, so the bar handles
// the button instead of the control getting the press. The first bar with a button at the point
// ends the search, even when the click was not on its control.
BOOL CLxFrameImpl::ProcessAltClick(CPoint screen, HWND window)
{
    BOOL consumed = FALSE;
    CLxFrameMenuLink& link = LxFrameMenuLink();
    ForEachLiveToolBar([&](CLxToolBar* bar) {
        CPoint client = screen;
        bar->ScreenToClient(&client);
        const int index = link.HitTest(bar, client);
        if (index < 0)
            return FALSE;
        CLxToolbarButton* button = bar->GetButton(index);
        const HWND control = button != nullptr ? button->GetControlHwnd() : nullptr;
        if (control != nullptr && control == window && button->GetRect().PtInRect(client)) {
            bar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(client.x, client.y));
            consumed = TRUE;
        }
        return TRUE;
    });
    return consumed;
}

BOOL CLxFrameImpl::ProcessOutsideClick(CWnd* menu, UINT message, CPoint screen)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    HWND childPopup = nullptr;
    if (CWnd* owner = link.FindMenuWithChildPopup(childPopup)) {
        CRect popupRect;
        // A click in the child popup keeps that popup: it becomes the active menu, and its owner
        // forgets it before being closed. The click then goes on to the popup.
        if (childPopup != nullptr && ::GetWindowRect(childPopup, &popupRect) && popupRect.PtInRect(screen)) {
            link.SetActiveMenu(CWnd::FromHandlePermanent(childPopup));
            link.ForgetChildPopup(owner);
            CloseMenuWindow(owner);
            return FALSE;
        }
    }
    CRect buttonRect;
    if (CWnd* bar = link.ParentButtonBar(menu, buttonRect)) {
        CPoint client = screen;
        bar->ScreenToClient(&client);
        const BOOL popupBar = link.IsPopupMenuBar(bar);
        if (buttonRect.PtInRect(client)) {
            // Asked before the menu closes: a closed menu object is gone.
            const BOOL rightButton = message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ||
                                     message == WM_NCRBUTTONDOWN || message == WM_NCRBUTTONUP;
            const BOOL passOn = rightButton && link.OpenedByRibbon(menu);
            if ((!popupBar || link.QueryHook277(bar)) && !link.StaysOpenOnAppDeactivate(menu))
                CloseMenuWindow(menu);
            // A click on the button that opened the menu is used up here, so the button does not
            // also receive it. Only a right-button click for a menu opened by the ribbon goes on.
            return !passOn;
        }
        // The menu hangs from another popup menu. A click inside that parent goes on to it, one on
        // its shadow closes the parent, and one outside falls through to closing the active menu.
        if (popupBar && !link.QueryHook277(bar)) {
            link.CloseDelayedSubMenu(bar);
            CWnd* holder = link.PopupMenuOfBar(bar);
            const int hit = holder != nullptr ? link.HitTestMenu(holder, screen) : CLxFrameMenuLink::hitOutside;
            if (hit == CLxFrameMenuLink::hitRightShadow || hit == CLxFrameMenuLink::hitBottomShadow) {
                CloseMenuWindow(holder);
                frame->SetFocus();
                return TRUE;
            }
            if (hit != CLxFrameMenuLink::hitOutside)
                return FALSE;
        }
    }
    CWnd* active = link.GetActiveMenu();
    if (active == nullptr || link.StaysOpenOnAppDeactivate(active))
        return FALSE;
    // Asked before the close, because the menu object may be gone afterwards.
    BOOL consume = !link.QueryHook108(active);
    CloseMenuWindow(active);
    CWnd* focus = CWnd::FromHandlePermanent(::GetFocus());
    if (focus != nullptr && focus->IsKindOf(RUNTIME_CLASS(CLxToolBar)))
        frame->SetFocus();
    // The closing click is swallowed only over a view; over a toolbar or another control it still
    // does its work. The window is looked up after the close, so the menu no longer covers the
    // point.
    if (consume) {
        CWnd* under = CWnd::FromHandlePermanent(::WindowFromPoint(screen));
        consume = under != nullptr && under->IsKindOf(RUNTIME_CLASS(CView)) && under->GetSafeHwnd() != nullptr;
    }
    return consume;
}

BOOL CLxFrameImpl::ProcessPopupClick(UINT message, CPoint screen, HWND)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    CWnd* menu = link.GetActiveMenu();
    if (CLxToolBar::CustomizeModeActive || menu == nullptr)
        return FALSE;
    // The shadow is part of the menu's window but not of its content, so a click there closes the
    // menu. Other hits inside are left to the menu.
    switch (link.HitTestMenu(menu, screen)) {
    case CLxFrameMenuLink::hitOutside: return ProcessOutsideClick(menu, message, screen);
    case CLxFrameMenuLink::hitRightShadow:
    case CLxFrameMenuLink::hitBottomShadow:
        CloseMenuWindow(menu);
        frame->SetFocus();
        return TRUE;
    default: return FALSE;
    }
}

// The order matters: the ribbon and backstage come first, then the menu bar gives up its temporary
// display and focus, then Alt-clicks are redirected, and popup menus come last.
BOOL CLxFrameImpl::ProcessMouseClick(UINT message, CPoint screen, HWND window)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if (ProcessRibbonClick(screen, window))
        return TRUE;
    HideTemporaryMenuBar(message, window);
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && window != menuBar->GetSafeHwnd() &&
        FocusOnMenuBar() && !CLxToolBar::CustomizeModeActive && link.GetDroppedDownMenu(menuBar) == nullptr)
        link.Deactivate(menuBar);
    if (message == WM_LBUTTONDOWN && (CLxToolBar::CustomizeModeActive || FrameKeyDown(VK_MENU)) &&
        ProcessAltClick(screen, window))
        return TRUE;
    // The result is held back for WM_NCRBUTTONUP, so a right click on an owner-drawn caption can
    // still open the system menu after a popup was dealt with.
    const BOOL consume = ProcessPopupClick(message, screen, window);
    if (message != WM_NCRBUTTONUP)
        return consume;
    if (window == frame->GetSafeHwnd() && IsOwnerDrawCaption() && (frame->GetStyle() & WS_SYSMENU) != 0 &&
        TrackCaptionSystemMenu(screen))
        return TRUE;
    return consume;
}

BOOL CLxFrameImpl::ProcessRibbonClick(CPoint screen, HWND window)
{
    CWnd* ribbon = ribbonBar;
    if (ribbon == nullptr || !::IsWindow(ribbon->GetSafeHwnd()))
        return FALSE;
    CLxFrameRibbonServices& services = LxFrameRibbonServices();
    if (ribbon->IsWindowVisible()) {
        CRect bar;
        ribbon->GetWindowRect(bar);
        // Any click reaches this call while the ribbon is visible; the flag tells the ribbon
        // whether the click fell within its own rectangle.
        services.DeactivateKeyboardMode(ribbon, bar.PtInRect(screen));
    }
    if (backstageView == nullptr || !::IsWindow(backstageView->GetSafeHwnd()) || window != ribbon->GetSafeHwnd())
        return FALSE;
    CPoint client = screen;
    ribbon->ScreenToClient(&client);
    const int target = services.BackstageClickTarget(ribbon, client);
    if (target == 0)
        return FALSE;
    backstageView->SendMessage(WM_CLOSE);
    // Every target but 0 closes the backstage view, but only target 2 uses up the click. With
    // another target the ribbon still receives it.
    return target == 2;
}

BOOL CLxFrameImpl::TrackCaptionSystemMenu(CPoint screen)
{
    // Through the frame's own WM_NCHITTEST: it answers by the owner-drawn caption first and takes the system's
    // answer only where the caption has none, which lies outside the caption and its buttons.
    const LRESULT hit = frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit != HTCAPTION && hit != HTSYSMENU && hit != HTMINBUTTON && hit != HTMAXBUTTON && hit != HTCLOSE)
        return FALSE;
    HMENU menu = ::GetSystemMenu(frame->GetSafeHwnd(), FALSE);
    if (menu == nullptr)
        return FALSE;
    ::EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_ENABLED);
    ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
    // Both items were enabled above, and the one that does not fit is greyed here: Maximize when
    // zoomed, Restore at normal size. A minimised frame keeps both.
    if (frame->IsZoomed())
        ::EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    else if (!frame->IsIconic())
        ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    const UINT command =
        static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, frame->GetSafeHwnd(), nullptr));
    // TPM_RETURNCMD returns the chosen command instead of posting it, so it is sent on here. Zero
    // means nothing was chosen; the click is consumed all the same.
    if (command != 0)
        frame->SendMessage(WM_SYSCOMMAND, command);
    return TRUE;
}

BOOL CLxFrameImpl::ProcessMouseMove(CPoint screen)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    CWnd* menu = link.GetActiveMenu();
    if (CLxToolBar::CustomizeModeActive || menu == nullptr)
        return FALSE;
    HWND childPopup = nullptr;
    link.FindMenuWithChildPopup(childPopup);
    CRect rect;
    if (childPopup != nullptr && ::GetWindowRect(childPopup, &rect) && rect.PtInRect(screen))
        return FALSE;
    menu->GetWindowRect(rect);
    if (rect.PtInRect(screen) || link.HasActiveChildPopup(menu))
        return FALSE;
    // With a menu open, a move outside the menu, its child popup and its menu bars is swallowed,
    // so the windows beneath do not react to the pointer.
    return link.FindMenuBarAtPoint(menu, screen) == nullptr;
}

BOOL CLxFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    // An open menu consumes the wheel even if it cannot scroll, so nothing behind it moves.
    if (CWnd* menu = link.GetActiveMenu()) {
        if (link.Scrolls(menu))
            menu->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        // Fetched again, because the wheel message may have closed the menu.
        CWnd* still = link.GetActiveMenu();
        if (still != nullptr && link.IsFloaty(still) && !FrameIsOrContains(still->GetSafeHwnd(), ::GetFocus()))
            CloseMenuWindow(still);
        return TRUE;
    }
    if (frame->GetSafeHwnd() == nullptr || !frame->IsWindowEnabled())
        return FALSE;
    CLxWorkspace* workspace = GetWorkspace();
    if (workspace != nullptr && workspace->wheelToWindowUnderCursor && ForwardMouseWheel(wParam, lParam))
        return TRUE;
    // Backstage comes before the ribbon. The window's own answer decides: zero lets the wheel
    // message go on.
    if (backstageView != nullptr && backstageView->GetSafeHwnd() != nullptr)
        return static_cast<BOOL>(backstageView->SendMessage(WM_MOUSEWHEEL, wParam, lParam));
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbonBar->IsWindowVisible())
        return static_cast<BOOL>(ribbonBar->SendMessage(WM_MOUSEWHEEL, wParam, lParam));
    return FALSE;
}
