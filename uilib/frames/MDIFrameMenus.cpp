// CLxMDIFrameWnd: the menu bar's menu, popup-menu hooks, tab context menus and docking panes as tabbed documents.
#include "framework/Pch.h"
#include "uilib/frames/MDIFrameWnd.h"

#include "framework/OleClientItem.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/toolbars/ToolBar.h"

namespace {

constexpr int kMdiPopupStartEvent = 6;
constexpr UINT kTabbedDocumentCommand = static_cast<UINT>(-106);
constexpr UINT kTabbedDocumentText = 17088;
// Context-menu flag: the active tab hosts a docking pane as a tabbed document.
constexpr DWORD kTabbedDocumentMenuFlag = 0x10;

// Window-list entries of the window menu, the more-windows entry among them, and the longest text copied.
constexpr UINT kFirstWindowListCommand = 0xFF00;
constexpr UINT kMoreWindowsCommand = 0xFF09;
constexpr int kWindowListTextLength = 1024;

// A menu holding a command of the framework's window commands is the window menu.
BOOL IsWindowMenu(HMENU menu)
{
    if (menu == nullptr)
        return FALSE;
    for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
        const UINT command = ::GetMenuItemID(menu, i);
        if (command >= 0xE130 && command <= 0xE13F)
            return TRUE;
    }
    return FALSE;
}

// The menu of the active document of another MDI frame (its child's shared menu), or null.
HMENU MenuOfOtherActiveFrame(CLxMDIFrameWnd* self)
{
    CLxMDIFrameWnd* active = CLxFrameImpl::GetActiveMDIFrameWnd();
    if (active == nullptr || active == self || active->GetSafeHwnd() == nullptr)
        return nullptr;
    CMDIChildWnd* child = active->MDIGetActive();
    return child != nullptr ? child->m_hMenuShared : nullptr;
}

} // namespace

void CLxMDIFrameWnd::RemoveOwnMenu()
{
    if (::GetMenu(GetSafeHwnd()) != nullptr)
        ::SetMenu(GetSafeHwnd(), nullptr);
}

BOOL CLxMDIFrameWnd::OnSetMenu(HMENU menu)
{
    if (HMENU other = MenuOfOtherActiveFrame(this))
        menu = other;
    // An item active in place with a window of its own keeps the menu it was given on the frame.
    if (HasInPlaceItemWindow())
        return FALSE;
    const CLxBaseControlBar* ribbon = m_frameImpl.ribbonBar;
    const BOOL ribbonShown = ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && ribbon->IsWindowVisible();
    if (ribbonShown || m_frameImpl.fullScreen.m_bFullScreen) {
        RemoveOwnMenu();
        UpdateRibbonCaptionButtons();
        return TRUE;
    }
    CLxToolBar* menuBar = m_frameImpl.menuBar;
    if (menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr)
        return FALSE;
    RemoveOwnMenu();
    LxFrameMenuLink().ShowMenu(menuBar, menu != nullptr ? menu : m_frameImpl.defaultMenu);
    return TRUE;
}

void CLxMDIFrameWnd::UpdateRibbonCaptionButtons(CWnd* closing)
{
    CWnd* ribbon = m_frameImpl.ribbonBar;
    if (ribbon == nullptr || ribbon->GetSafeHwnd() == nullptr || m_hWndMDIClient == nullptr)
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    if (child == closing)
        child = nullptr;
    // A document shown as a tab has no system menu and no caption buttons: its tab closes it (issue 98: a tab has no
    // caption of its own).
    const BOOL classic = child != nullptr && (child->GetStyle() & WS_SYSMENU) != 0;
    LxFrameRibbonServices().SetCaptionButtonsMDIChild(ribbon, maximized && classic ? child : nullptr);
}

void CLxMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CLxToolBar* menuBar = m_frameImpl.menuBar;
    const BOOL barShown = menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && menuBar->IsWindowVisible();
    const CLxBaseControlBar* ribbon = m_frameImpl.ribbonBar;
    const BOOL ribbonShown = ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && ribbon->IsWindowVisible();
    if (!barShown && !ribbonShown)
        return;
    // An item active in place with a window of its own shows the menu given for it on the frame (without one given,
    // the menu the framework chose stays).
    if (!HasInPlaceItemWindow())
        RemoveOwnMenu();
    else if (hMenuAlt != nullptr && ::GetMenu(GetSafeHwnd()) != hMenuAlt)
        ::SetMenu(GetSafeHwnd(), hMenuAlt);
}

BOOL CLxMDIFrameWnd::HasInPlaceItemWindow()
{
    auto* item = DYNAMIC_DOWNCAST(COleClientItem, OnActiveDocumentQuery());
    return item != nullptr && item->GetInPlaceWindow() != nullptr;
}

BOOL CLxMDIFrameWnd::OnShowPopupMenuRequest(CWnd* menu)
{
    if (!m_frameImpl.OnShowPopupMenu(menu, this))
        return FALSE;
    if (menu != nullptr && !CLxToolBar::CustomizeModeActive && m_hWindowMenu != nullptr &&
        IsWindowMenu(LxFrameMenuLink().SourceMenuOf(menu)))
        CopyWindowListEntries(menu);
    if (menu != nullptr && LxFrameMenuLink().FrameDrawn(menu))
        return TRUE;
    CLxMDIFrameWnd* main = m_bDetached ? GetMainMDIFrame() : nullptr;
    if (main != nullptr && main != this && main->GetSafeHwnd() != nullptr)
        return main->OnPopupMenuShown(menu);
    return OnPopupMenuShown(menu);
}

void CLxMDIFrameWnd::CopyWindowListEntries(CWnd* menu)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    BOOL moreWindows = FALSE;
    BOOL separated = FALSE;
    for (int i = 0, count = ::GetMenuItemCount(m_hWindowMenu); i < count; ++i) {
        const UINT command = ::GetMenuItemID(m_hWindowMenu, i);
        if (command < kFirstWindowListCommand || command == static_cast<UINT>(-1))
            continue;
        // The windows dialog command takes the place of the framework's more-windows entry; without one the entry
        // is copied, so that the windows past the list stay reachable.
        if (command == kMoreWindowsCommand && m_nWindowsDialogCommand != 0) {
            moreWindows = TRUE;
            continue;
        }
        if (!separated) {
            link.AppendMenuItem(menu, 0, nullptr, FALSE);
            SendMessage(WM_MDIREFRESHMENU);
            separated = TRUE;
        }
        wchar_t text[kWindowListTextLength + 1] = {};
        ::GetMenuStringW(m_hWindowMenu, i, text, kWindowListTextLength, MF_BYPOSITION);
        const BOOL checked = (::GetMenuState(m_hWindowMenu, i, MF_BYPOSITION) & MF_CHECKED) != 0;
        link.AppendMenuItem(menu, command, text, checked);
    }
    if (m_nWindowsDialogCommand != 0 && (moreWindows || m_bAlwaysShowWindowsDialog)) {
        link.AppendMenuItem(menu, m_nWindowsDialogCommand, m_strWindowsDialogText, FALSE);
        if (!CLxToolBar::BasicCommands.IsEmpty())
            CLxToolBar::AddBasicCommand(m_nWindowsDialogCommand);
    }
}

BOOL CLxMDIFrameWnd::OnPopupMenuShown(CWnd* menu)
{
    if (g_globalUiData.accessibilityEnabled && menu != nullptr)
        g_globalUiData.NotifyWinEvent(kMdiPopupStartEvent, menu->GetSafeHwnd(), 0, 0);
    return TRUE;
}

void CLxMDIFrameWnd::OnClosePopupMenu(CWnd* menu)
{
    m_frameImpl.NotifyPopupMenuClosed(menu);
    CLxFrameMenuHooks::OnClosePopupMenu(menu);
}

BOOL CLxMDIFrameWnd::OnMenuBarRequest(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect)
{
    CLxMDIFrameWnd* main = m_bDetached ? GetMainMDIFrame() : nullptr;
    if (main != nullptr && main != this && main->GetSafeHwnd() != nullptr)
        return main->OnMenuBarRequest(pDC, item, rect);
    return CLxFrameMenuHooks::OnMenuBarRequest(pDC, item, rect);
}

CLxTabWnd* CLxMDIFrameWnd::CreateMDITabWnd()
{
    return new CLxTabWnd;
}

BOOL CLxMDIFrameWnd::ShowTabbedDocumentMenu(int x, int y, DWORD flags, BOOL)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if ((flags & kTabbedDocumentMenuFlag) == 0 || !link.HasContextMenuManager())
        return FALSE;
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return FALSE;
    CString text;
    {
        CLxLocalResource scope;
        text.LoadString(kTabbedDocumentText);
    }
    ::AppendMenuW(menu, MF_STRING | MF_CHECKED, kTabbedDocumentCommand, text);
    const HWND self = GetSafeHwnd();
    const UINT chosen = link.TrackContextMenu(menu, CPoint(x, y), this);
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this && LOWORD(chosen) == LOWORD(kTabbedDocumentCommand))
        TabbedDocumentToControlBar(DYNAMIC_DOWNCAST(CLxMDIChildWnd, MDIGetActive()));
    return TRUE;
}

void CLxMDIFrameWnd::OnContextMenu(CWnd* window, CPoint point)
{
    if (m_clientArea.m_wndTab.GetSafeHwnd() == nullptr) {
        Default();
        return;
    }
    // Not even the default: on the caption it would open the system menu over an open menu or a drag.
    if (LxFrameMenuLink().GetActiveMenu() != nullptr || (::GetKeyState(VK_LBUTTON) & 0x8000) != 0)
        return;
    HWND target = window != nullptr ? window->GetSafeHwnd() : nullptr;
    if (target == m_hWndMDIClient || ::GetParent(target) == m_hWndMDIClient) {
        CPoint client = point;
        ::ScreenToClient(m_hWndMDIClient, &client);
        HWND under = ::ChildWindowFromPointEx(m_hWndMDIClient, client, CWP_SKIPINVISIBLE);
        auto* group = DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(under));
        if (group != nullptr && m_clientArea.IsTabGroup(group)) {
            ShowClientTabMenu(point, group);
        } else if (SendMessage(LXTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                               MAKELPARAM(point.x, point.y)) != 0) {
            m_dockManager.ShowBarMenu(point);
        }
        return;
    }
    if (target == m_clientArea.m_wndTab.GetSafeHwnd()) {
        m_clientArea.m_wndTab.RecalcLayout();
        ShowClientTabMenu(point, &m_clientArea.m_wndTab);
        return;
    }
    Default();
}

void CLxMDIFrameWnd::ShowClientTabMenu(CPoint point, CLxTabWnd* tabWnd)
{
    CPoint client = point;
    tabWnd->ScreenToClient(&client);
    const int index = tabWnd->HitTestTab(client);
    if (index < 0)
        return;
    if (!tabWnd->IsTabSelected(index))
        tabWnd->SetActiveTab(index);
    CRect closeRect;
    if (tabWnd->GetTabGeometry(index, closeRect) && closeRect.PtInRect(client))
        return;
    CLxMDIFrameWnd* main = m_bDetached ? GetMainMDIFrame() : nullptr;
    if (main != nullptr && main != this && main->GetSafeHwnd() != nullptr)
        main->ShowTabbedDocumentMenu(point.x, point.y, 0, FALSE);
    else
        ShowTabbedDocumentMenu(point.x, point.y, m_clientArea.GetTabMenuFlags(), FALSE);
}

CLxMDIChildWnd* CLxMDIFrameWnd::ControlBarToTabbedDocument(CLxDockingControlBar* pane)
{
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return nullptr;
    CFrameWnd* made = pane->CreateTabbedDocumentFrame();
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, made);
    if (child == nullptr) {
        delete made;
        return nullptr;
    }
    CString title;
    pane->GetWindowText(title);
    const CString className = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                                  reinterpret_cast<HICON>(pane->SendMessage(WM_GETICON, ICON_SMALL)));
    // A child whose creation fails deletes itself.
    if (!child->Create(className, title, 0x50CF8000, CFrameWnd::rectDefault, this))
        return nullptr;
    child->SetTitle(title);
    child->SetWindowText(title);
    child->AttachTabbedPane(pane);
    return child;
}

BOOL CLxMDIFrameWnd::TabbedDocumentToControlBar(CLxMDIChildWnd* child)
{
    if (child == nullptr || child->m_pTabbedPane == nullptr)
        return FALSE;
    CLxBaseControlBar* pane = child->m_pTabbedPane;
    if (pane->GetSafeHwnd() != nullptr) {
        pane->ShowWindow(SW_HIDE);
        pane->SetParent(this);
        pane->SetTabbedDocument(FALSE);
        // A docking pane goes back to where it was docked before it became a document.
        if (auto* docking = DYNAMIC_DOWNCAST(CLxDockingControlBar, pane))
            docking->RestoreDock();
        else
            m_dockManager.DockControlBar(pane, 0, nullptr);
    }
    child->m_pTabbedPane = nullptr;
    child->SendMessage(WM_CLOSE);
    return TRUE;
}
