// CLxPopupMenu: creation, filling, the active menu chain, closing, command routing and the thread's mouse watch.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/toolbars/ShowAllButton.h"

#include "framework/App.h"
#include "framework/ErrorReport.h"
#include "framework/PropertySheet.h"
#include "framework/RecentFileList.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DlgImplHost.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/toolbars/PopupMenuAccessible.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

IMPLEMENT_DYNCREATE(CLxPopupMenu, CMiniFrameWnd)

int CLxPopupMenu::AnimationType = 999;
UINT CLxPopupMenu::AnimationSpeed = 15;
BOOL CLxPopupMenu::ForceShadow = TRUE;
CLxPopupMenu*& CLxPopupMenu::ActiveMenu = CLxDialogLinks::activeMenu;

namespace {

constexpr UINT kMenuBarId = 1;
constexpr UINT kRecentFileFirst = 57616;

HHOOK g_menuMouseHook = nullptr;
int g_liveMenus = 0;
// The window a left press went to when that press closed the open menus, until that window takes it.
HWND g_closingLeftPress = nullptr;
// Set when the window of the menu being created got as far as WM_CREATE (its object then dies with it).
BOOL g_menuWindowMade = FALSE;

BOOL IsButtonDownMessage(WPARAM message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

// The menus of the active chain, innermost first.
std::vector<HWND> ActiveChain()
{
    std::vector<HWND> chain;
    for (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu(); menu != nullptr; menu = menu->GetParentPopupMenu())
        chain.push_back(menu->GetSafeHwnd());
    return chain;
}

BOOL PointInChainOrRootBar(CPoint point)
{
    CLxPopupMenu* root = nullptr;
    for (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu(); menu != nullptr; menu = menu->GetParentPopupMenu()) {
        if (menu->HitTest(point) != 4)
            return TRUE;
        root = menu;
    }
    CLxToolBar* bar = root != nullptr ? root->GetParentToolBar() : nullptr;
    if (bar == nullptr || !::IsWindow(bar->GetSafeHwnd()))
        return FALSE;
    CRect rect;
    bar->GetWindowRect(rect);
    return rect.PtInRect(point);
}

// Closes every open menu, innermost first, and leaves the root bar's menu mode.
void CloseActiveChain()
{
    CLxPopupMenu* root = nullptr;
    for (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu(); menu != nullptr; menu = menu->GetParentPopupMenu())
        root = menu;
    auto* menuBar = root != nullptr ? DYNAMIC_DOWNCAST(CLxMenuBar, root->GetParentToolBar()) : nullptr;
    HWND barWindow = menuBar != nullptr ? menuBar->GetSafeHwnd() : nullptr;
    for (HWND window : ActiveChain()) {
        if (::IsWindow(window))
            ::SendMessageW(window, WM_CLOSE, 0, 0);
    }
    if (barWindow != nullptr && ::IsWindow(barWindow))
        menuBar->Deactivate();
}

// TRUE when the press goes to the library frame that shows the active menu, or to a window inside it: that frame's
// message filter applies its own rules to the press (a menu running a command stays open, a ribbon drop-down takes a
// click on a view).
BOOL FrameWatchesPress(HWND window)
{
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    CFrameWnd* frame = menu != nullptr ? menu->GetShownWithFrame() : nullptr;
    const HWND frameWindow = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    if (window == nullptr || frameWindow == nullptr || !::IsWindow(frameWindow))
        return FALSE;
    return window == frameWindow || ::IsChild(frameWindow, window);
}

// Menus never take the activation, so no window reports a press elsewhere in the application to them: without this
// watch a menu shown over a window of no library frame, or over another top-level window, would stay open.
LRESULT CALLBACK MenuMouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && IsButtonDownMessage(wParam) && CLxPopupMenu::GetActiveMenu() != nullptr) {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // No exception may leave a hook procedure.
        try {
            if (!PointInChainOrRootBar(info->pt) && !FrameWatchesPress(info->hwnd)) {
                g_closingLeftPress = wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONDBLCLK ? info->hwnd : nullptr;
                CloseActiveChain();
            }
        } catch (...) {
            AfxReportCaughtError("popup menu mouse hook");
        }
    }
    return ::CallNextHookEx(g_menuMouseHook, code, wParam, lParam);
}

// Tells the library dialog, property page or property sheet that hosts a menu (its message window, else the
// application's main window) that the menu is open, or that it closed unless another menu is the active one.
void TellDialogHost(CLxPopupMenu* menu, BOOL open)
{
    if (!open && CLxPopupMenu::ActiveMenu != nullptr && CLxPopupMenu::ActiveMenu != menu)
        return;
    CWnd* host = menu->GetMessageWnd();
    if (host == nullptr || !::IsWindow(host->GetSafeHwnd()))
        host = AfxGetMainWnd();
    if (host == nullptr)
        return;
    CLxPopupMenu* told = open ? menu : nullptr;
    if (auto* dialog = DYNAMIC_DOWNCAST(CLxDialog, host))
        dialog->SetActivePopupMenu(told);
    else if (auto* page = dynamic_cast<CLxDlgImplHost<CPropertyPage>*>(host))
        page->m_impl.SetActiveMenu(told);
    else if (auto* sheet = dynamic_cast<CLxDlgImplHost<CPropertySheet>*>(host))
        sheet->m_impl.SetActiveMenu(told);
}

// Every menu of a chain is owned by the top-level window above the bar it dropped from (never by another
// menu), so that closing one menu never destroys another behind its back. A top-level parent hands the menu to
// its own owner, except a mini frame: its caption menu button comes up only when a menu it owns is destroyed.
CWnd* MenuOwnerFor(CWnd* parent)
{
    CWnd* owner = parent;
    if (owner != nullptr && !(owner->GetStyle() & WS_CHILD) && !owner->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd)) &&
        owner->GetOwner() != nullptr)
        owner = owner->GetOwner();
    while (owner != nullptr && (owner->GetStyle() & WS_CHILD) && owner->GetOwner() != nullptr)
        owner = owner->GetOwner();
    if (owner != nullptr && (owner->GetStyle() & WS_CHILD))
        owner = owner->GetTopLevelParent();
    if (auto* ownerMenu = DYNAMIC_DOWNCAST(CLxPopupMenu, owner))
        owner = ownerMenu->GetTopLevelOwnerWindow();
    return owner;
}

void WatchMouse()
{
    ++g_liveMenus;
    g_closingLeftPress = nullptr;
    if (g_menuMouseHook == nullptr)
        g_menuMouseHook = ::SetWindowsHookExW(WH_MOUSE, MenuMouseHook, nullptr, ::GetCurrentThreadId());
}

void StopWatchingMouse()
{
    if (g_liveMenus > 0)
        --g_liveMenus;
    if (g_liveMenus == 0 && g_menuMouseHook != nullptr) {
        ::UnhookWindowsHookEx(g_menuMouseHook);
        g_menuMouseHook = nullptr;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CLxPopupMenu, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_ACTIVATEAPP()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CLxPopupMenu::CLxPopupMenu()
{
    LxEnsureToolbarsLayer();
    InitDefaults();
}

CLxPopupMenu::CLxPopupMenu(CLxPopupMenuBar& bar) : m_bar(bar)
{
    LxEnsureToolbarsLayer();
    InitDefaults();
}

void CLxPopupMenu::InitDefaults()
{
    GlobalUiData& g = g_globalUiData;
    if (g.isRemoteSession)
        AnimationType = 0;
    if (g.isWin9x || g.isWinNT4)
        CLxMenuBar::MenuShadows = FALSE;
    m_shadowDepth = (CLxMenuBar::MenuShadows && !CLxToolBar::CustomizeModeActive && g.bitsPerPixel > 8)
                        ? CLxVisualManager::GetInstance()->menuShadowDepth
                        : 0;
    if (ResolvedAnimationType() == 3 && g.bitsPerPixel <= 8)
        AnimationType = 0;
    m_animationDone = ResolvedAnimationType() == 0;
    m_shadowPending = AnimationType == 1 || AnimationType == 2;
    m_scrollButtonHeight = MenuGlyphImagesHeight() + 2 * CLxVisualManager::GetInstance()->GetPopupMenuBorderSize();
}

CLxPopupMenu::CLxPopupMenu(CLxToolBar* customizeToolBar, LPCTSTR title) : CLxPopupMenu()
{
    LxEnsureToolbarsLayer();
    m_customizeToolBar = customizeToolBar;
    m_customizePageMenu = TRUE;
    m_title = title != nullptr ? title : L"";
}

CLxPopupMenu::CLxPopupMenu(CWnd* customizePage, LPCTSTR title) : CLxPopupMenu(static_cast<CLxToolBar*>(nullptr), title)
{
    m_customizePage = customizePage;
}

CLxPopupMenu::~CLxPopupMenu()
{
    if (m_destroyMenu && m_menu != nullptr && ::IsMenu(m_menu))
        ::DestroyMenu(m_menu);
    if (m_childPopup != nullptr && ::IsWindow(m_childPopup))
        ::SendMessageW(m_childPopup, WM_CLOSE, 0, 0);
    if (ActiveMenu == this)
        ActiveMenu = nullptr;
    delete m_accessible;
}

CString CLxPopupMenu::GetAccessibleName() const
{
    if (m_parentButton != nullptr && !m_parentButton->m_strText.IsEmpty())
        return m_parentButton->m_strText;
    return L"PopupMenu";
}

LRESULT CLxPopupMenu::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (!g_globalUiData.accessibilityEnabled || static_cast<LONG>(lParam) != OBJID_CLIENT)
        return Default();
    if (m_accessible == nullptr)
        m_accessible = new CLxPopupMenuAccessible(*this);
    return m_accessible->GetObjectResult(wParam);
}

int CLxPopupMenu::MenuGlyphImagesHeight()
{
    return MenuGlyphImages::GetImageSize().cy;
}

int CLxPopupMenu::ResolvedAnimationType()
{
    if (AnimationType != 999)
        return AnimationType;
    if (!g_globalUiData.menuAnimation)
        return 0;
    return g_globalUiData.menuFade ? 3 : 2;
}

int CLxPopupMenu::GetBorderSize() const
{
    return CLxVisualManager::GetInstance()->GetPopupMenuBorderSize();
}

BOOL CLxPopupMenu::CreatePopup(CWnd* parent, int x, int y, HMENU menu, BOOL locked, BOOL ownMessage)
{
    PlayMenuSound(MenuSoundPopup);
    const CString className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    m_menu = menu;
    if (x != -1 || y != -1) {
        m_location = CPoint(x, y);
    } else if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        CRect client;
        parent->GetClientRect(client);
        parent->ClientToScreen(client);
        m_location = client.TopLeft() + CPoint(5, 5);
    } else {
        m_location = CPoint(0, 0);
    }
    m_initialLocation = m_location;
    DWORD style = WS_POPUP;
    if (m_customizePageMenu)
        style |= WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = 0;
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL)) {
        m_animationDisabled = TRUE;
        m_animationDone = TRUE;
        m_shadowPending = FALSE;
        exStyle |= WS_EX_LAYOUTRTL;
    }
    const BOOL animate = ResolvedAnimationType() != 0 && !CLxToolBar::CustomizeModeActive && !m_animationDisabled;
    m_animationDone = !animate;
    m_animationKind = animate ? ResolvedAnimationType() : 0;
    if (ownMessage) {
        m_messageWnd = parent;
    } else {
        CLxPopupMenu* parentMenu = GetParentPopupMenu();
        m_messageWnd = parentMenu != nullptr ? parentMenu->GetMessageWnd() : nullptr;
    }
    m_bar.SetLocked(locked);
    m_bar.SetListMode(m_scrollBarMode);
    m_pendingOwner = parent;
    CWnd* owner = MenuOwnerFor(parent);
    const CRect rect(m_location, CSize(0, 0));
    g_menuWindowMade = FALSE;
    m_creating = TRUE;
    if (!CreateEx(exStyle, className, m_title, style, rect, owner, 0)) {
        // A window that was made deleted its object when it was destroyed; otherwise the object goes here,
        // so that a failed creation never leaves a menu object behind.
        if (!g_menuWindowMade)
            delete this;
        return FALSE;
    }
    m_creating = FALSE;
    if (m_rightAligned) {
        m_location.x -= m_finalSize.cx - 1;
        m_initialLocation = m_location;
        RecalcLayout();
    }
    if (animate)
        StartAnimation();
    CheckShadowFits();
    if (m_shadowDepth == 0 && m_animationKind == 3)
        m_animationSize = m_finalSize;
    // Taken before the window shows: once it is shown the screen there holds the window's own surface.
    CaptureScreenUnder();
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CLxToolBar::CustomizeModeActive)
        m_bar.RedrawWindow();
    return TRUE;
}

int CLxPopupMenu::CreateMenuWindow(LPCREATESTRUCT create)
{
    g_menuWindowMade = TRUE;
    // Counted before anything can fail: WM_NCDESTROY, which always follows, counts the window out.
    WatchMouse();
    return CMiniFrameWnd::OnCreate(create);
}

int CLxPopupMenu::OnCreate(LPCREATESTRUCT create)
{
    if (CreateMenuWindow(create) == -1)
        return -1;
    const BOOL animate = !m_animationDone;
    if (m_parentButton != nullptr && m_parentButton->m_paletteMode)
        m_bar.SetPaletteMode(TRUE, m_parentButton->m_paletteRows);
    // Tooltips and fly-by help (0x30) on top of the bar's style.
    if (!m_bar.CreateInMenu(this, (animate ? 0x40402808 : 0x50402808) | 0x30, kMenuBarId))
        return 0;
    CLxPopupMenu* parentMenu = GetParentPopupMenu();
    if (parentMenu != nullptr)
        m_maxWidth = parentMenu->m_maxWidth;
    m_bar.SetMaxWidth(m_maxWidth);
    if (m_pendingOwner != nullptr && ::IsWindow(m_pendingOwner->GetSafeHwnd()))
        m_bar.SetOwner(m_pendingOwner);
    if (m_shadowDepth > 0 && g_globalUiData.boundEntryPoints.updateLayeredWindow != nullptr &&
        (BelongsToRibbonElement() || IsFloaty())) {
        m_shadowWnd = new CLxShadowWnd(this, m_shadowDepth);
        m_shadowDepth = 0;
        if (!m_shadowWnd->CreateShadow()) {
            delete m_shadowWnd;
            m_shadowWnd = nullptr;
        }
    }
    if (!InitMenuBar()) {
        // A failed WM_CREATE sends no WM_DESTROY to the children: the bar leaves the bar list now.
        m_bar.DestroyWindow();
        return -1;
    }
    return 0;
}

void CLxPopupMenu::ExpandPlaceholders()
{
    if (CLxToolBar::CustomizeModeActive)
        return;
    ExpandRecentFiles();
    ExpandUserTools();
}

void CLxPopupMenu::ExpandUserTools()
{
    const UINT placeholder = LxCustomizeDialogServices().UserToolsPlaceholder();
    if (placeholder == 0)
        return;
    CUIntArray commands;
    CStringArray texts;
    LxCustomizeDialogServices().GetUserTools(commands, texts);
    BOOL expanded = FALSE;
    for (int index = 0; index < m_bar.GetCount();) {
        CLxToolbarButton* item = m_bar.GetButton(index);
        const BOOL separator = (item->m_nStyle & kButtonSeparator) != 0;
        CLxToolbarButton* previous = m_bar.GetButton(index - 1);
        const BOOL afterSeparator = previous != nullptr && (previous->m_nStyle & kButtonSeparator);
        if (separator && afterSeparator) {
            m_bar.RemoveButton(index);
            continue;
        }
        if (separator || item->m_nID != placeholder) {
            ++index;
            continue;
        }
        m_bar.RemoveButton(index);
        if (expanded || commands.IsEmpty())
            continue;
        expanded = TRUE;
        CLxToolbarButton* before = m_bar.GetButton(index - 1);
        if (before != nullptr && !(before->m_nStyle & kButtonSeparator) && m_bar.InsertSeparator(index) >= 0)
            ++index;
        for (INT_PTR i = 0; i < commands.GetSize(); ++i) {
            const int userImage = GetCommandManager()->GetCmdImage(commands[i], TRUE);
            CLxToolbarMenuButton tool(commands[i], nullptr, userImage >= 0 ? userImage : 0, texts[i], userImage >= 0);
            if (m_bar.InsertButtonCopy(tool, index) >= 0)
                ++index;
        }
        if (index < m_bar.GetCount())
            m_bar.InsertSeparator(index);
    }
}

void CLxPopupMenu::ExpandRecentFiles()
{
    int placeholder = 0;
    const int count = m_bar.GetCount();
    while (placeholder < count && (m_bar.GetButton(placeholder)->m_nID != kRecentFileFirst ||
                                   m_bar.GetButtonText(placeholder) != L"Recent File"))
        ++placeholder;
    if (placeholder == count)
        return;
    m_bar.RemoveButton(placeholder);
    CWinApp* app = AfxGetApp();
    CRecentFileList* recent = app != nullptr ? app->m_pRecentFileList : nullptr;
    int added = 0;
    if (recent != nullptr) {
        wchar_t folder[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, folder);
        CString current = folder;
        current += L"\\";
        for (int i = 0; i < recent->GetSize(); ++i) {
            CString display;
            if (!recent->GetDisplayName(display, i, current, current.GetLength()))
                continue;
            CString text;
            text.Format(L"&%d %s", i + 1, static_cast<LPCTSTR>(display));
            CLxToolbarMenuButton item(kRecentFileFirst + i, nullptr, -1, text);
            m_bar.InsertButtonCopy(item, placeholder + added);
            ++added;
        }
    }
    if (added == 0) {
        CLxToolbarButton* before = m_bar.GetButton(placeholder - 1);
        CLxToolbarButton* after = m_bar.GetButton(placeholder);
        if (before != nullptr && after != nullptr && (before->m_nStyle & kButtonSeparator)
            && (after->m_nStyle & kButtonSeparator))
            m_bar.RemoveButton(placeholder);
    }
}

BOOL CLxPopupMenu::InitMenuBar()
{
    if (m_menu != nullptr) {
        const BOOL fromHash = m_parentButton == nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menu, &m_bar);
        if (!fromHash) {
            const BOOL showAll = CLxMenuBar::ShowAllCommands || !CLxMenuBar::RecentlyUsedMenus
                                 || !CCmdUsageCount::Instance.HasEnoughInformation() || m_parentButton == nullptr;
            if (!m_bar.ImportFromMenu(m_menu, showAll))
                return FALSE;
        }
    }
    ExpandPlaceholders();
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    if (!ActivatePopupMenu(GetFrameInCharge(), this))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

BOOL CLxPopupMenu::ActivatePopupMenu(CFrameWnd* frame, CLxPopupMenu* menu)
{
    if (menu != nullptr)
        TellDialogHost(menu, TRUE);
    // A library frame records the menu as the active one itself, or refuses it: a refused menu closes.
    int answer = -1;
    if (frame != nullptr) {
        answer = LxFrameServices().ShowPopupMenu(frame, menu);
        if (answer == 0) {
            if (menu != nullptr && !menu->m_closing)
                menu->CloseMenu(FALSE);
            return FALSE;
        }
    }
    if (answer < 0 && menu != nullptr && ::IsWindow(menu->GetSafeHwnd()))
        ActiveMenu = menu;
    if (menu != nullptr && answer > 0)
        menu->m_shownWith = frame;
    if (menu != nullptr)
        menu->AppendShowAllButton();
    return TRUE;
}

void CLxPopupMenu::AppendShowAllButton()
{
    // A shortened menu ends with the item that expands it.
    if (m_parentButton == nullptr || m_bar.IsAllItemsShown())
        return;
    const int count = m_bar.GetCount();
    CLxToolbarButton* last = count > 0 ? m_bar.GetButton(count - 1) : nullptr;
    if (last != nullptr && last->IsKindOf(RUNTIME_CLASS(CLxShowAllButton)))
        return;
    auto* showAll = new CLxShowAllButton;
    if (m_bar.InsertButton(showAll) < 0)
        delete showAll;
}

CLxPopupMenu* CLxPopupMenu::GetActiveMenu()
{
    if (ActiveMenu == nullptr || !::IsWindow(ActiveMenu->GetSafeHwnd()))
        return nullptr;
    return CWnd::FromHandlePermanent(ActiveMenu->GetSafeHwnd()) == ActiveMenu ? ActiveMenu : nullptr;
}

// Only a mini toolbar is ever set as a child popup, so a window still open stands for an open mini toolbar.
CLxPopupMenu* CLxPopupMenu::FindMenuWithChildPopup(HWND& childPopup)
{
    childPopup = nullptr;
    for (CLxPopupMenu* menu = GetActiveMenu(); menu != nullptr; menu = menu->GetParentPopupMenu()) {
        if (menu->m_childPopup != nullptr && ::IsWindow(menu->m_childPopup)) {
            childPopup = menu->m_childPopup;
            return menu;
        }
    }
    return nullptr;
}

BOOL CLxPopupMenu::IsMouseHookInstalled()
{
    return g_menuMouseHook != nullptr;
}

int CLxPopupMenu::GetLiveMenuCount()
{
    return g_liveMenus;
}

BOOL CLxPopupMenu::TakeClosingLeftPress(HWND window)
{
    if (window == nullptr || window != g_closingLeftPress)
        return FALSE;
    g_closingLeftPress = nullptr;
    return TRUE;
}

CLxPopupMenu* CLxPopupMenu::GetParentPopupMenu() const
{
    if (m_parentButton == nullptr) {
        if (m_parentPopup == nullptr || !::IsWindow(m_parentPopup))
            return nullptr;
        return DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(m_parentPopup));
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, m_parentButton->GetParentWnd());
    if (bar == nullptr || !::IsWindow(bar->GetSafeHwnd()))
        return nullptr;
    return bar->GetPopupMenu();
}

CLxToolBar* CLxPopupMenu::GetParentToolBar() const
{
    return m_parentButton != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, m_parentButton->GetParentWnd()) : nullptr;
}

CLxToolbarMenuButton* CLxPopupMenu::GetSelectedItem()
{
    return DYNAMIC_DOWNCAST(CLxToolbarMenuButton, m_bar.GetButton(m_bar.GetHighlightedIndex()));
}

CWnd* CLxPopupMenu::GetParentButtonRect(CRect& rect) const
{
    // A ribbon element that opened the menu stands for its parent button.
    if (m_parentButton == nullptr)
        return GetRibbonElementArea(rect);
    rect = m_parentButton->m_rect;
    CWnd* window = m_parentButton->GetParentWnd();
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) ? window : nullptr;
}

void CLxPopupMenu::UpdateParentButtonMenu()
{
    if (!CLxToolBar::CustomizeModeActive || m_parentButton == nullptr || m_parentButton->m_paletteMode)
        return;
    HMENU menu = m_bar.ExportToMenu();
    if (menu != nullptr) {
        m_parentButton->CreateFromMenu(menu);
        ::DestroyMenu(menu);
    }
    if (CLxPopupMenu* parent = GetParentPopupMenu())
        parent->UpdateParentButtonMenu();
}

int CLxPopupMenu::InsertItem(const CLxToolbarMenuButton& item, int index)
{
    return m_bar.InsertButtonCopy(item, index);
}

int CLxPopupMenu::InsertSeparator(int index)
{
    return m_bar.InsertSeparator(index);
}

int CLxPopupMenu::GetMenuItemCount() const
{
    return m_bar.GetCount();
}

CLxToolbarMenuButton* CLxPopupMenu::GetMenuItem(int index) const
{
    return DYNAMIC_DOWNCAST(CLxToolbarMenuButton, m_bar.GetButton(index));
}

BOOL CLxPopupMenu::RemoveItem(int index)
{
    return m_bar.RemoveButton(index);
}

void CLxPopupMenu::RemoveAllItems()
{
    m_bar.RemoveAllButtons();
}

void CLxPopupMenu::CloseAllSubMenus()
{
    for (POSITION pos = m_bar.GetAllButtons().GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_bar.GetAllButtons().GetNext(pos))->OnCancelMode();
}

void CLxPopupMenu::SetLogo(int size, int location, BOOL inImageColumn)
{
    m_logoSize = size;
    m_logoLocation = location;
    m_logoInImageColumn = inImageColumn;
    m_bar.SetLogoInImageColumn(inImageColumn);
    RecalcLayout();
}

void CLxPopupMenu::EnableResize(int minWidth, int minHeight)
{
    m_resizable = minWidth != 0 || minHeight != 0;
    m_minWidth = minWidth;
    m_minHeight = minHeight + (m_resizable ? g_globalUtils.ScaleByDPI(minWidth == 0 ? 9 : 12) : 0);
}

void CLxPopupMenu::EnableVertResize(int minHeight)
{
    m_resizable = minHeight != 0;
    m_minWidth = 0;
    m_minHeight = minHeight;
}

void CLxPopupMenu::DisableRecentlyUsedUntilClose()
{
    m_savedRecentlyUsed = CLxMenuBar::RecentlyUsedMenus;
    CLxMenuBar::RecentlyUsedMenus = FALSE;
    m_restoreRecentlyUsed = TRUE;
}

BOOL CLxPopupMenu::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CMiniFrameWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_messageWnd != nullptr && ::IsWindow(m_messageWnd->GetSafeHwnd())
           && m_messageWnd->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CLxPopupMenu::PostCommand(UINT command)
{
    if (m_messageWnd == nullptr || !::IsWindow(m_messageWnd->GetSafeHwnd())) {
        CLxPopupMenu* parent = GetParentPopupMenu();
        return parent != nullptr && parent->PostCommand(command);
    }
    const BOOL system = command >= 61440 && command <= 61935;
    return m_messageWnd->PostMessage(system ? WM_SYSCOMMAND : WM_COMMAND, command);
}

void CLxPopupMenu::CloseMenu(BOOL setFocus)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_closing = TRUE;
    UpdateParentButtonMenu();
    CLxPopupMenu* parent = GetParentPopupMenu();
    CFrameWnd* frame = GetFrameInCharge();
    if (parent != nullptr) {
        // The parent becomes the frame's active menu again, as it was shown.
        m_closeParentOnDestroy = FALSE;
        ActivatePopupMenu(frame, parent);
    } else {
        if (frame != nullptr)
            ActivatePopupMenu(frame, nullptr);
        if (ActiveMenu == this)
            ActiveMenu = nullptr;
        TellDialogHost(this, FALSE);
        CLxToolBar* bar = GetParentToolBar();
        if (setFocus && bar != nullptr && ::IsWindow(bar->GetSafeHwnd()))
            bar->SetFocus();
    }
    // A menu refused while its window is made is destroyed by the failed creation.
    if (!m_creating)
        SendMessage(WM_CLOSE);
}

BOOL CLxPopupMenu::DestroyWindow()
{
    if (m_destroying)
        return FALSE;
    m_destroying = TRUE;
    return CMiniFrameWnd::DestroyWindow();
}

void CLxPopupMenu::OnClose()
{
    // A menu never closes the frame that owns it: WM_CLOSE ends only the menu.
    if (!m_destroying)
        DestroyWindow();
}

void CLxPopupMenu::OnActivateApp(BOOL active, DWORD threadId)
{
    CMiniFrameWnd::OnActivateApp(active, threadId);
    if (!active && !CLxToolBar::CustomizeModeActive && !StaysOpenOnAppDeactivate())
        PostMessage(WM_CLOSE);
}

void CLxPopupMenu::ReleaseChildren()
{
    LxDestroyShadowWnd(m_shadowWnd);
    KillTimer(1);
    KillTimer(2);
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CLxPopupMenu::OnDestroy()
{
    m_destroying = TRUE;
    // Clients still holding the menu's object are cut off with the window.
    delete m_accessible;
    m_accessible = nullptr;
    ReleaseChildren();
    DeleteToolTipCtrl(m_tearOffTip);
    if (m_restoreRecentlyUsed)
        CLxMenuBar::RecentlyUsedMenus = m_savedRecentlyUsed;
    // The caption button of a floating bar's frame that opened the menu comes up again.
    if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, GetTopLevelOwnerWindow())) {
        if (CLxCaptionButton* button = miniFrame->FindCaptionButton(kHitMenuButton)) {
            button->m_pressed = FALSE;
            miniFrame->RedrawCaptionButton(button);
        }
    }
    CLxPopupMenu* parent = GetParentPopupMenu();
    CLxToolBar* sourceBar = GetParentToolBar();
    // Closing the parent menu below may destroy the bar this menu came from: it is found again by its window.
    const HWND sourceWindow = sourceBar != nullptr ? sourceBar->GetSafeHwnd() : nullptr;
    BOOL closeParent = m_closeParentOnDestroy && !CLxToolBar::CustomizeModeActive;
    // A ribbon element's menu leaves a mini toolbar open, and another parent only when the parent does not ask to
    // close with it and the pointer is still over it.
    if (BelongsToRibbonElement() && parent != nullptr) {
        if (parent->IsFloaty()) {
            m_closeParentOnDestroy = FALSE;
            closeParent = FALSE;
        } else if (closeParent && !parent->NotifiesParentOnDestroy()) {
            CPoint cursor;
            CRect parentRect;
            ::GetCursorPos(&cursor);
            parent->GetWindowRect(parentRect);
            closeParent = !parentRect.PtInRect(cursor);
        }
    }
    // An item being dragged out of the menu is gone from it before the items are written back: the drag itself
    // can no longer remove it once the menu has closed, and the move would become a copy.
    m_bar.RemoveButtonBeingMoved();
    // Only a menu that a button or a ribbon element opened closes the menu it came from; one merely linked to a
    // parent menu (a context menu shown over a popup) goes alone, and its parent becomes the active menu again.
    if (m_parentButton == nullptr && !BelongsToRibbonElement())
        closeParent = FALSE;
    if (m_parentButton == nullptr) {
        CLxMenuBar::ShowAllCommands = FALSE;
    } else {
        UpdateParentButtonMenu();
        CLxToolbarMenuButton* button = m_parentButton;
        m_parentButton = nullptr;
        button->OnPopupMenuGone(this);
    }
    // A free-floating menu being customised: the customisation sheet keeps its state.
    if (m_customizePageMenu)
        LxCustomizeDialogServices().OnCustomizeMenuClosed(this);
    const BOOL wasActive = ActiveMenu == this;
    if (wasActive)
        ActiveMenu = (parent != nullptr && ::IsWindow(parent->GetSafeHwnd())) ? parent : nullptr;
    // The dialog that knew this menu goes on with the parent menu that is active again.
    if (wasActive && parent != nullptr && ActiveMenu == parent)
        TellDialogHost(parent, TRUE);
    else
        TellDialogHost(this, FALSE);
    LxFrameServices().ClosePopupMenu(GetFrameInCharge(), this);
    // A sub-menu that closes by itself (a command, a click outside) takes its parents with it.
    if (parent != nullptr && closeParent)
        parent->SendMessage(WM_CLOSE);
    // The tool bar the menu came from leaves its menu mode once no menu is open.
    if (GetActiveMenu() == nullptr && !CLxToolBar::CustomizeModeActive && sourceWindow != nullptr &&
        ::IsWindow(sourceWindow) && ::GetFocus() != sourceWindow) {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, CWnd::FromHandlePermanent(sourceWindow)))
            bar->Deactivate();
    }
    CMiniFrameWnd::OnDestroy();
}

void CLxPopupMenu::PostNcDestroy()
{
    // Here rather than at WM_DESTROY: a window whose WM_CREATE failed gets only WM_NCDESTROY.
    StopWatchingMouse();
    if (m_parentButton != nullptr)
        m_parentButton->OnPopupMenuGone(this);
    delete this;
}

BOOL CLxPopupMenu::TranslateMenuKey(MSG* msg)
{
    CLxPopupMenu* menu = GetActiveMenu();
    if (menu == nullptr)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        menu->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    case WM_SYSKEYDOWN:
        CloseActiveChain();
        return TRUE;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return TRUE;
    default:
        return FALSE;
    }
}
