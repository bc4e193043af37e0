// CLxFrameWnd: creation, commands, activation, closing, destruction and the dock-manager forwarders.
#include "framework/Pch.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/FramesLayer.h"

#include "framework/OleClientItem.h"
#include "uilib/controls/ListBox.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

namespace {

// Runs a document frame window through its life and shares its messages between two helpers it
// owns: m_frameImpl for the caption, menus and ribbon, and m_dockManager for the bars, often
// reached through lxframedock. PreCreateWindow links the two before the window exists, LoadFrame
// and OnCreate bring the frame up, and OnClose and OnDestroy take it down with the layout switched
// off. Commands enter at OnCommand; in OnCmdMsg the helpers see only what the framework left
// unhandled. Changes of look, theme and DPI all end in OnChangeVisualManager.
constexpr UINT kHelpCommand = 0xE146;
constexpr UINT kNextPaneCommand = 0xE150;
constexpr UINT kPrevPaneCommand = 0xE151;
constexpr UINT kPreviewCloseCommand = 0xE300;
constexpr UINT kViewToolBar = 0xE800;
constexpr UINT kViewStatusBar = 0xE801;
constexpr UINT kViewReBar = 0xE804;
constexpr int kAccessibilityPopupStart = 6;

// The look's change message, registered here by its name so that static construction order does not matter.
const UINT g_frameLookChangeMessage = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");

} // namespace

// The system assigns these numbers at run time, the same one for the same string throughout a
// session, so they cannot be case labels and the message map needs ON_REGISTERED_MESSAGE for them.
const UINT CLxFrameWnd::LXM_POSTSETPREVIEWFRAME = ::RegisterWindowMessageW(L"LXM_POSTSETPREVIEWFRAME");
const UINT CLxFrameWnd::LXM_ONAFTERUPDATECAPTION = ::RegisterWindowMessageW(L"LXM_ONAFTERUPDATECAPTION");
const UINT CLxFrameWnd::LXTOOLBAR_CREATE = ::RegisterWindowMessageW(L"LXTOOLBAR_CREATE");
const UINT CLxFrameWnd::LXTOOLBAR_DELETE = ::RegisterWindowMessageW(L"LXTOOLBAR_DELETE");

IMPLEMENT_DYNCREATE(CLxFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CLxFrameWnd, CFrameWnd)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_WM_CREATE()
    ON_WM_NCMOUSEMOVE()
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(CLxFrameWnd::LXTOOLBAR_CREATE, OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(CLxFrameWnd::LXTOOLBAR_DELETE, OnToolbarDelete)
    ON_UPDATE_COMMAND_UI(kViewStatusBar, OnUpdateViewBar)
    ON_COMMAND_EX(kViewStatusBar, OnViewBar)
    ON_UPDATE_COMMAND_UI(kViewToolBar, OnUpdateViewBar)
    ON_COMMAND_EX(kViewToolBar, OnViewBar)
    ON_UPDATE_COMMAND_UI(kViewReBar, OnUpdateViewBar)
    ON_COMMAND_EX(kViewReBar, OnViewBar)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_WM_SETTEXT()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_REGISTERED_MESSAGE(g_frameLookChangeMessage, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(CLxFrameWnd::LXM_POSTSETPREVIEWFRAME, OnPostPreviewFrame)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDwmCompositionChanged)
    ON_MESSAGE(WM_POWERBROADCAST, OnPowerBroadcast)
    ON_REGISTERED_MESSAGE(LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, OnBackstageHighlightChange)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

CLxFrameWnd::CLxFrameWnd()
    : CLxDockSite(m_dockManager), CLxFrameMenuHooks(m_frameImpl, m_dockManager), m_frameImpl(this)
{
    LxEnsureFramesLayer();
}

CLxFrameWnd::~CLxFrameWnd()
{
    lxframedock::Forget(m_dockManager);
}

BOOL CLxFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Both links must be in place before the window is created, because OnCreate already sends the
    // look message through the dock manager. The framework then works on cs as
    // RestorePlacementOnCreate left it.
    m_dockManager.AttachFrame(this);
    m_frameImpl.dockManager = &m_dockManager;
    m_frameImpl.RestorePlacementOnCreate(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CLxFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The framework creates the window inside its LoadFrame, so OnCreate runs during that call and
    // the flag, resource id and icon state must be set first. The flag is cleared on failure too,
    // but OnLoadFrame runs only after success.
    m_frameImpl.inLoadFrame = TRUE;
    m_frameImpl.frameResourceId = nIDResource;
    m_frameImpl.LoadLargeIconsState();
    const BOOL loaded = CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    if (loaded)
        m_frameImpl.OnLoadFrame();
    m_frameImpl.inLoadFrame = FALSE;
    return loaded;
}

int CLxFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    // A failed creation leaves before AddFrame, so such a frame is not registered; OnDestroy
    // undoes the registration with RemoveFrame.
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    m_frameImpl.caption.OnFrameCreated();
    CLxFrameImpl::AddFrame(this);
    OnChangeVisualManager(0, 0);
    return 0;
}

LRESULT CLxFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // The receivers get the registered look message whatever the trigger was. After a DPI or theme
    // change it carries the wParam and lParam of that system message, and from OnCreate it carries
    // zeros.
    const UINT message = g_frameLookChangeMessage;
    lxframedock::SendMessageToMiniFrames(m_dockManager, message, wParam, lParam);
    lxframedock::SendMessageToBars(m_dockManager, message, wParam, lParam);
    m_frameImpl.caption.OnChangeVisualManager();
    m_frameImpl.SendMessageToViews(message, wParam, lParam);
    return 0;
}

BOOL CLxFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // There are three outcomes: TRUE means the frame used up the message; skipFramework returns
    // FALSE, so the message is still dispatched but bypasses the framework's translation,
    // accelerators included; otherwise the framework decides.
    BOOL skipFramework = FALSE;
    if (m_frameImpl.PreTranslateFrameMessage(pMsg, skipFramework))
        return TRUE;
    if (skipFramework)
        return FALSE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CLxFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == kHelpCommand && m_frameImpl.OnHelpCommand())
        return TRUE;
    // A high word of 1 with a null lParam marks an accelerator: wParam 0x0001E151 gives id 0xE151,
    // the previous-pane command. Menu picks have 0 there and control notifications carry a window
    // handle, so neither counts as usage or cycles panes here.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        CLxToolBar::AddCommandUsage(id);
        if (m_bKeyboardPaneCycling && (id == kNextPaneCommand || id == kPrevPaneCommand) &&
            m_frameImpl.ActivateNextPane(id == kPrevPaneCommand))
            return TRUE;
        if (m_frameImpl.ProcessKeyboard(VK_ESCAPE))
            return TRUE;
        // User tools live in a higher area: it answers through its registered service.
        if (LxCustomizeDialogServices().InvokeUserTool(id))
            return TRUE;
    }
    // While toolbars are being customised, the command is reported as unhandled instead of being
    // run. The help, pane and user tool steps above come before this test and still work.
    if (CLxToolBar::CustomizeModeActive)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CLxFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A non-null pHandlerInfo only asks who would handle the command, so the full-screen helper,
    // which would act on it, is skipped. The bar menu comes last and receives pHandlerInfo, so it
    // can answer both kinds of call.
    if (pHandlerInfo == nullptr && m_frameImpl.fullScreen.OnFrameCommand(nID, nCode, pExtra))
        return TRUE;
    return lxframedock::OnBarMenuCommand(m_dockManager, nID, nCode, pExtra, pHandlerInfo);
}

void CLxFrameWnd::WinHelp(DWORD_PTR data, UINT command)
{
    // A request without topic data that arrives while OnContextHelp is running goes back into
    // context help; one with data opens its topic as usual.
    if (data == 0 && m_bInContextHelp) {
        OnContextHelp();
        return;
    }
    CFrameWnd::WinHelp(data, command);
}

void CLxFrameWnd::HtmlHelp(DWORD_PTR data, UINT command)
{
    if (data == 0 && m_bInContextHelp) {
        OnContextHelp();
        return;
    }
    // The framework has one help entry for both kinds of request.
    CFrameWnd::WinHelp(data, command);
}

void CLxFrameWnd::OnContextHelp()
{
    // Stays set for the whole framework call, which is how WinHelp and HtmlHelp recognise a
    // request made from within it.
    m_bInContextHelp = TRUE;
    // The toolbars take the help-mode click through their mouse hook.
    if (!m_bHelpMode && CanEnterHelpMode())
        CLxToolBar::SetMouseHook(TRUE);
    CFrameWnd::OnContextHelp();
    // Takes the hook off again once help mode is over, and also when the framework never entered
    // it.
    if (!m_bHelpMode)
        CLxToolBar::SetMouseHook(FALSE);
    m_bInContextHelp = FALSE;
}

BOOL CLxFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        // The framework's answer is overwritten: the border space on offer is the inner rectangle
        // the dock manager has left after placing its bars. A null rectangle is accepted and
        // simply not filled.
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockManager.innerDockRect;
        return TRUE;
    case borderSet: return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default: return TRUE;
    }
}

void CLxFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Only a visible frame that draws its own caption, without the ribbon standing in for it, has
    // to repaint here. The text is compared before and after, so an update that changes nothing
    // causes no flicker.
    const BOOL ownCaption =
        m_frameImpl.IsOwnerDrawCaption() && IsWindowVisible() && !m_frameImpl.caption.HasRibbonCaption();
    if (!ownCaption) {
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    CString before;
    GetWindowText(before);
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    CString after;
    GetWindowText(after);
    if (before != after)
        SendMessage(WM_NCPAINT, 0, 0);
}

void CLxFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The framework may put its menu on the window. With a menu bar or ribbon visible, that would
    // show a second menu, so it is taken off below; with neither visible, it stays.
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CLxToolBar* menuBar = m_frameImpl.menuBar;
    const BOOL barShown = menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && menuBar->IsWindowVisible();
    const CLxBaseControlBar* ribbon = m_frameImpl.ribbonBar;
    const BOOL ribbonShown = ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && ribbon->IsWindowVisible();
    if (!barShown && !ribbonShown)
        return;
    // An item active in place with a window of its own shows the menu given for it on the frame.
    auto* item = DYNAMIC_DOWNCAST(COleClientItem, OnActiveDocumentQuery());
    ::SetMenu(GetSafeHwnd(), item != nullptr && item->GetInPlaceWindow() != nullptr ? hMenuAlt : nullptr);
}

void CLxFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

void CLxFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    // A desktop alert activates and deactivates the frame while its window is built: the frame lets it be.
    if (other != nullptr && LxNavigatorServices().IsPopupWindowBeingCreated(other))
        return;
    CFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_CLICKACTIVE)
        UpdateWindow();
    else if (state == WA_INACTIVE && !CLxToolBar::CustomizeModeActive)
        m_frameImpl.DeactivateMenus();
    m_frameImpl.ShowShadowForActivation(state != WA_INACTIVE && !minimized);
    if (state != WA_INACTIVE)
        m_frameImpl.RestoreBackstageFocus();
}

void CLxFrameWnd::OnActivateApp(BOOL active, DWORD)
{
    // The wrapper negates its argument once more, so the manager's HideMiniFrames receives TRUE
    // when the application becomes active and FALSE when it is left.
    lxframedock::HideMiniFrames(m_dockManager, !active);
    m_frameImpl.caption.OnActivateApp(active);
}

void CLxFrameWnd::OnClose()
{
    // With a preview window set, closing ends the preview and not the frame. The command is sent,
    // not posted, so it has been handled before the pointer is cleared, and the next close takes
    // the normal path.
    if (m_pPreviewWnd != nullptr) {
        if (m_pPreviewWnd->GetSafeHwnd() != nullptr)
            m_pPreviewWnd->SendMessage(WM_COMMAND, kPreviewCloseCommand);
        m_pPreviewWnd = nullptr;
        return;
    }
    if (!m_frameImpl.IsPrintPreview())
        m_bClosing = TRUE;
    // The in-place item is deactivated while its view and document still exist, since the
    // framework's close may destroy them.
    if (auto* item = DYNAMIC_DOWNCAST(COleClientItem, OnActiveDocumentQuery()))
        item->Deactivate();
    m_frameImpl.OnCloseFrame();
    CFrameWnd::OnClose();
}

void CLxFrameWnd::DestroyChildren()
{
    // Children go before the frame's own destruction, while the layout is off; the sliders between the panes go
    // after every other child.
    std::vector<HWND> children;
    // Handles are collected before anything is destroyed, because destroying a window breaks the
    // sibling chain being walked. Pass 0 takes the children that are not sliders and pass 1 the
    // sliders: bar, slider, view is destroyed as bar, view, slider. A child without a permanent
    // CWnd object counts as no slider.
    for (int pass = 0; pass < 2; ++pass) {
        for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            const BOOL slider = DYNAMIC_DOWNCAST(CLxSlider, CWnd::FromHandlePermanent(child)) != nullptr;
            if (slider == (pass == 1))
                children.push_back(child);
        }
    }
    for (HWND child : children) {
        // Destroying one child can destroy or reparent another, so each handle is checked again
        // just before use.
        if (::IsWindow(child) && ::GetParent(child) == GetSafeHwnd())
            ::DestroyWindow(child);
    }
}

void CLxFrameWnd::OnDestroy()
{
    // A table from LoadAccelerators belongs to the module and must not be destroyed: it is only forgotten.
    m_hAccelTable = nullptr;
    // The menu bar showed the default menu: the frame destroys it itself.
    if (m_frameImpl.menuBar != nullptr && m_frameImpl.defaultMenu != nullptr &&
        ::GetMenu(GetSafeHwnd()) == m_frameImpl.defaultMenu)
        ::SetMenu(GetSafeHwnd(), nullptr);
    m_dockManager.layoutEnabled = FALSE;
    DestroyChildren();
    CLxFrameImpl::RemoveFrame(this);
    CFrameWnd::OnDestroy();
}

LRESULT CLxFrameWnd::OnMenuChar(UINT ch, UINT flags, CMenu* menu)
{
    // Default handling beeps at a character that matches no menu item, so a key taken as a
    // mnemonic must return before it.
    if (m_frameImpl.ProcessMnemonic(ch))
        return static_cast<LRESULT>(0xFFFF0002u);
    UNUSED(flags);
    UNUSED(menu);
    return Default();
}

LRESULT CLxFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    lxframedock::SendMessageToMiniFrames(m_dockManager, WM_IDLEUPDATECMDUI, wParam, lParam);
    // The framework's idle pass only repeats the menu update DelayUpdateFrameMenu made at once, and still serves
    // the idle flags a derived frame sets.
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

LRESULT CLxFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    return reinterpret_cast<LRESULT>(m_frameImpl.OnCreateUserToolBar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CLxFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_frameImpl.OnDeleteUserToolBar(reinterpret_cast<CLxToolBar*>(lParam));
}

void CLxFrameWnd::OnUpdateViewBar(CCmdUI* pCmdUI)
{
    // When the id belongs to no bar handled here, routing goes on so that another handler can set
    // the item's state.
    if (!UpdateBarCheck(pCmdUI))
        pCmdUI->ContinueRouting();
}

BOOL CLxFrameWnd::OnViewBar(UINT id)
{
    // In an ON_COMMAND_EX handler FALSE means not handled, so the command travels on. The layout
    // is recalculated only after a bar has been toggled, to give up or reclaim its space.
    if (!ToggleBar(id))
        return FALSE;
    RecalcLayout(TRUE);
    return TRUE;
}

LRESULT CLxFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CLxFrameWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    RecalcLayout(TRUE);
    m_dockManager.RecalcDockBars();
    return 0;
}

LRESULT CLxFrameWnd::OnPostPreviewFrame(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CLxFrameWnd::OnPowerBroadcast(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    CLxFrameImpl::OnPowerBroadcast(wParam);
    return result;
}

LRESULT CLxFrameWnd::OnBackstageHighlightChange(WPARAM, LPARAM)
{
    m_frameImpl.CancelBackstageTracking();
    return 0;
}

LRESULT CLxFrameWnd::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    Default();
    return OnChangeVisualManager(wParam, lParam);
}

LRESULT CLxFrameWnd::OnThemeChanged(WPARAM wParam, LPARAM lParam)
{
    Default();
    // Colours are refreshed before the look message goes out, so that bars and views repainting in
    // response find the new ones.
    CLxVisualManager::GetInstance()->RefreshColors();
    return OnChangeVisualManager(wParam, lParam);
}

BOOL CLxFrameWnd::OnShowPopupMenuRequest(CWnd* menu)
{
    // The implementation can refuse the menu, which ends the request with FALSE. A menu that
    // FrameDrawn claims is accepted without calling OnPopupMenuShown, so neither an override of
    // that method nor accessibility hears of it.
    if (!m_frameImpl.OnShowPopupMenu(menu, this))
        return FALSE;
    if (menu != nullptr && LxFrameMenuLink().FrameDrawn(menu))
        return TRUE;
    return OnPopupMenuShown(menu);
}

BOOL CLxFrameWnd::OnPopupMenuShown(CWnd* menu)
{
    if (g_globalUiData.accessibilityEnabled && menu != nullptr)
        g_globalUiData.NotifyWinEvent(kAccessibilityPopupStart, menu->GetSafeHwnd(), 0, 0);
    return TRUE;
}

void CLxFrameWnd::OnClosePopupMenu(CWnd* menu)
{
    m_frameImpl.NotifyPopupMenuClosed(menu);
    CLxFrameMenuHooks::OnClosePopupMenu(menu);
}

BOOL CLxFrameWnd::ShowAllBars(BOOL show)
{
    CLxBaseControlBar* ribbon = m_frameImpl.ribbonBar;
    // Noted before the bars change, since afterwards a ribbon that has just appeared looks the
    // same as one that was visible all along.
    const BOOL ribbonWasHidden =
        show && ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && !ribbon->IsWindowVisible();
    const BOOL answer = lxframedock::HideAllBars(m_dockManager, show);
    AdjustDockingLayout(nullptr);
    // The ribbon shown again paints at once, with its caption part of the frame.
    if (ribbonWasHidden && ribbon->IsWindowVisible())
        ribbon->RedrawWindow(nullptr, nullptr,
                             RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return answer;
}

HICON CLxFrameWnd::GetRecentFileIcon(int, LPCTSTR path, CSize)
{
    return CLxFrameImpl::GetFileIcon(path);
}
