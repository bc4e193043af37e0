// CLxMDIFrameWnd: creation, layout, activation, closing, menus, commands and the dock-manager forwarders.
#include "framework/Pch.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/FramesLayer.h"

#include "framework/FrameBorder.h"
#include "framework/OleClientItem.h"
#include "framework/View.h"
#include "uilib/controls/ListBox.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kMdiHelpCommand = 0xE146;
constexpr UINT kMdiNextPane = 0xE150;
constexpr UINT kMdiPrevPane = 0xE151;
constexpr UINT kMdiPreviewClose = 0xE300;
constexpr UINT kMdiViewToolBar = 0xE800;
constexpr UINT kMdiViewStatusBar = 0xE801;
constexpr UINT kMdiViewReBar = 0xE804;

// RegisterWindowMessageW returns the same number for the same string throughout a Windows session,
// so a sender reaches these handlers by registering the identical string. Changing one character
// here cuts the frame off from everything that still uses the old text.
const UINT g_mdiLookChangeMessage = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");
const UINT g_mdiToolbarCreate = ::RegisterWindowMessageW(L"LXTOOLBAR_CREATE");
const UINT g_mdiToolbarDelete = ::RegisterWindowMessageW(L"LXTOOLBAR_DELETE");
const UINT g_mdiPostPreview = ::RegisterWindowMessageW(L"LXM_POSTSETPREVIEWFRAME");

// FromHandlePermanent finds only windows that already have a lasting C++ object and makes no
// temporary wrapper. The result is therefore null for a null or destroyed handle, a window without
// such an object, or an object of another class, and callers need just one null check.
CLxMDIFrameWnd* AsMDIFrame(HWND window)
{
    return ::IsWindow(window) ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CWnd::FromHandlePermanent(window)) : nullptr;
}

CMDIChildWnd* AsMDIChild(HWND window)
{
    return ::IsWindow(window) ? DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(window)) : nullptr;
}

// Closes a child frame whose document already agreed: a document shown in no other frame closes with it.
void CloseAgreedChild(CMDIChildWnd* child)
{
    CDocument* doc = child->GetActiveDocument();
    // Only a self-deleting document is closed here. If a document has frames A and B, closing A
    // finds a view whose parent is B, so just A is destroyed; when B follows, no other frame is
    // found and the document closes too.
    if (doc != nullptr && doc->m_bAutoDelete) {
        BOOL otherFrame = FALSE;
        for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;)
            otherFrame |= doc->GetNextView(pos)->GetParentFrame() != child;
        if (!otherFrame) {
            // Closing the document destroys its remaining frames, this child among them, so the
            // function must return here and not touch the child again.
            doc->OnCloseDocument();
            return;
        }
    }
    child->DestroyWindow();
}

} // namespace

// The detached frame to go back to once a command started from the main window has run. OnActivate
// records it, PreTranslateMessage acts on it when a command arrives, and idle processing drops it
// if none does. It is a bare handle, so RestoreActiveMDIFrame checks it before use.
HWND g_hwndFrameToReactivate = nullptr;
// Set and cleared by OnNcActivateMessage as frames are activated, and cleared by OnDestroy when
// the recorded frame goes, so that the handle does not outlive its window.
HWND g_hwndLastActiveDetachedFrame = nullptr;

// The message map keeps the address of each registered-message variable and reads the number when
// a message is dispatched, so these must stay real variables and cannot become compile-time
// constants.
const UINT CLxMDIFrameWnd::LXM_REACTIVATE_DETACHED_FRAME = ::RegisterWindowMessageW(L"LXM_REACTIVATE_DETACHED_FRAME");
const UINT CLxMDIFrameWnd::LXM_RESET_DETACHED_FRAME = ::RegisterWindowMessageW(L"LXM_RESET_DETACHED_FRAME");
const UINT CLxMDIFrameWnd::LXM_SYNC_FRAME_OPTIONS = ::RegisterWindowMessageW(L"LXM_SYNC_FRAME_OPTIONS");
const UINT CLxMDIFrameWnd::LXM_ON_ACTIVATE_MDI_TEAR_OFF_FRAME =
    ::RegisterWindowMessageW(L"LXM_ON_ACTIVATE_MDI_TEAR_OFF_FRAME");
const UINT CLxMDIFrameWnd::LXM_POST_ACTIVATE_MDI_TEAR_OFF_FRAME =
    ::RegisterWindowMessageW(L"LXM_POST_ACTIVATE_MDI_TEAR_OFF_FRAME");
const UINT CLxMDIFrameWnd::LXM_ON_AFTER_TASKBAR_ACTIVATE = ::RegisterWindowMessageW(L"LXM_ON_AFTER_TASKBAR_ACTIVATE");

IMPLEMENT_DYNCREATE(CLxMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CLxMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETTEXT()
    ON_WM_SYSCOMMAND()
    ON_REGISTERED_MESSAGE(CLxMDIFrameWnd::LXM_FOLLOW_TITLE, OnFollowTitle)
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_WM_MENUCHAR()
    ON_WM_CONTEXTMENU()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDwmCompositionChanged)
    ON_MESSAGE(WM_POWERBROADCAST, OnPowerBroadcast)
    ON_REGISTERED_MESSAGE(LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, OnBackstageHighlightChange)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
    ON_REGISTERED_MESSAGE(g_mdiLookChangeMessage, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(g_mdiToolbarCreate, OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(g_mdiToolbarDelete, OnToolbarDelete)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(g_mdiPostPreview, OnPostPreviewFrame)
    ON_REGISTERED_MESSAGE(CLxMDIFrameWnd::LXM_ON_AFTER_TASKBAR_ACTIVATE, OnAfterTaskbarActivate)
    ON_REGISTERED_MESSAGE(CLxMDIFrameWnd::LXM_REACTIVATE_DETACHED_FRAME, OnReactivateDetachedFrame)
    ON_REGISTERED_MESSAGE(CLxMDIFrameWnd::LXM_RESET_DETACHED_FRAME, OnResetDetachedFrame)
    ON_REGISTERED_MESSAGE(CLxMDIFrameWnd::LXM_SYNC_FRAME_OPTIONS, OnSyncFrameOptions)
    ON_REGISTERED_MESSAGE(CLxMDIFrameWnd::LXM_POST_ACTIVATE_MDI_TEAR_OFF_FRAME, OnPostActivateTearOffFrame)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_UPDATE_COMMAND_UI(kMdiViewStatusBar, OnUpdateViewBar)
    ON_COMMAND_EX(kMdiViewStatusBar, OnViewBar)
    ON_UPDATE_COMMAND_UI(kMdiViewToolBar, OnUpdateViewBar)
    ON_COMMAND_EX(kMdiViewToolBar, OnViewBar)
    ON_UPDATE_COMMAND_UI(kMdiViewReBar, OnUpdateViewBar)
    ON_COMMAND_EX(kMdiViewReBar, OnViewBar)
END_MESSAGE_MAP()

CLxMDIFrameWnd::CLxMDIFrameWnd()
    : CLxDockSite(m_dockManager), CLxFrameMenuHooks(m_frameImpl, m_dockManager), m_frameImpl(this)
{
    LxEnsureFramesLayer();
    // The taskbar's preview requests come from the desktop window manager.
    if (g_globalUiData.isWin7OrLater) {
        // Windows blocks many messages sent to a process of higher integrity than the sender's.
        // Without these two exceptions an application running elevated would not receive the
        // thumbnail and preview requests.
        g_globalUiData.ChangeWindowMessageFilter(WM_DWMSENDICONICTHUMBNAIL, MSGFLT_ADD);
        g_globalUiData.ChangeWindowMessageFilter(WM_DWMSENDICONICLIVEPREVIEWBITMAP, MSGFLT_ADD);
    }
}

CLxMDIFrameWnd::~CLxMDIFrameWnd()
{
    // The destructor body runs before members are destroyed, so the docking layer lets go of
    // m_dockManager while the object still exists.
    lxframedock::Forget(m_dockManager);
}

CLxMDIFrameWnd* CLxMDIFrameWnd::GetMainMDIFrame()
{
    return DYNAMIC_DOWNCAST(CLxMDIFrameWnd, AfxGetMainWnd());
}

BOOL CLxMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // There is no window handle yet. The dock manager is tied to the frame first, and the saved
    // placement goes into cs before the base class sees it, so the window can be created in its
    // restored position.
    m_dockManager.AttachFrame(this);
    m_frameImpl.dockManager = &m_dockManager;
    m_frameImpl.RestorePlacementOnCreate(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CLxMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base call below creates the window, so OnCreate and OnCreateClient run inside it. The
    // flag and the resource id must be set beforehand for code reached from there, and the flag
    // has to be cleared on the failure path as well.
    m_frameImpl.inLoadFrame = TRUE;
    m_frameImpl.frameResourceId = nIDResource;
    m_frameImpl.LoadLargeIconsState();
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        m_frameImpl.inLoadFrame = FALSE;
        return FALSE;
    }
    m_frameImpl.OnLoadFrame();
    // The default menu is remembered only when a library menu bar stands in the frame. OnDestroy
    // later compares it with the menu still attached to the window.
    if (m_frameImpl.menuBar != nullptr)
        m_frameImpl.defaultMenu = m_hMenuDefault;
    m_frameImpl.inLoadFrame = FALSE;
    return TRUE;
}

BOOL CLxMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // A detached frame lists no windows: its menu is the main frame's.
    const BOOL created = m_bDetached ? CreateClient(lpcs, nullptr) : CMDIFrameWnd::OnCreateClient(lpcs, pContext);
    if (!created)
        return FALSE;
    // Until this subclassing is done m_clientArea has no window, and AdjustClientArea returns
    // without doing anything.
    if (m_bSubclassClient)
        m_clientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

HMENU CLxMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // The handle is kept as well as returned, so the frame knows which popup the framework picked
    // as its window list.
    m_hWindowMenu = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hWindowMenu;
}

int CLxMDIFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    m_dockManager.AttachFrame(this);
    m_frameImpl.caption.OnFrameCreated();
    // Joining FrameList makes the frame visible to the loops in OnEnable, EnableMDITabbedGroups
    // and SetBackstageView. OnDestroy takes it out again, so the list holds no frame whose window
    // has gone.
    CLxFrameImpl::AddFrame(this);
    // Called directly so that a new frame takes on the current look by the same path as a later
    // change of look.
    OnChangeVisualManager(0, 0);
    return 0;
}

// Floating frames are told first, then docked bars, then the caption. OnCreate, OnDpiChanged and
// OnThemeChanged also end here, so a new part of the frame that depends on the look needs adding
// in this one place.
LRESULT CLxMDIFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    lxframedock::SendMessageToMiniFrames(m_dockManager, g_mdiLookChangeMessage, wParam, lParam);
    m_dockManager.RedrawMiniFrames();
    // Docked bars too, as in the single-document frame: nothing else tells them, and their captions and the controls
    // in them (a tree or grid that follows the look) would keep the old look.
    lxframedock::SendMessageToBars(m_dockManager, g_mdiLookChangeMessage, wParam, lParam);
    m_frameImpl.caption.OnChangeVisualManager();
    return 0;
}

LRESULT CLxMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam is read as a pointer only once the message number matches; for any other message it
    // may hold something quite different.
    const auto* tip = message == LXM_ON_GET_TAB_TOOLTIP ? reinterpret_cast<const CLxTabToolTipInfo*>(lParam) : nullptr;
    if (tip != nullptr && m_bDetached && tip->tabWnd != nullptr && tip->tabWnd->IsInMDIClientArea()) {
        // An MDI tab's tooltip is the main window's to give.
        CLxMDIFrameWnd* main = GetMainMDIFrame();
        // The test against this matters: sending the message back to the same window would enter
        // this procedure again without end.
        if (main != nullptr && main != this && main->GetSafeHwnd() != nullptr)
            return main->SendMessage(message, wParam, lParam);
    }
    // The tab window of tabs mode lives in the frame: its activation request goes to the client.
    if (message == WM_MDIACTIVATE && m_hWndMDIClient != nullptr)
        return ::SendMessageW(m_hWndMDIClient, message, wParam, lParam);
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CLxMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) &&
        CLxMainClientAreaWnd::IsDraggingChild()) {
        // A tab dragged out of its frame: Escape cancels the drag, every other key waits.
        HWND capture = ::GetCapture();
        if (message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
            DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(capture)) != nullptr)
            ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    // Ctrl+F4 would close a child while some window still holds the mouse. That window is told to
    // cancel its operation first, and the key then goes on through the normal translation.
    if (message == WM_KEYDOWN && pMsg->wParam == VK_F4 && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
        ::GetCapture() != nullptr)
        CancelChildMode(CWnd::FromHandle(::GetCapture()));
    // Only messages taken from the queue pass through here. The request is posted, not sent, so
    // the command in hand is dispatched first and the detached frame comes back to the front
    // afterwards.
    if (message == WM_COMMAND && g_hwndFrameToReactivate != nullptr)
        PostMessage(LXM_REACTIVATE_DETACHED_FRAME);
    BOOL skipFramework = FALSE;
    // True only while the frame handles the release of a system key. If that handling activates
    // the main window, OnActivate reads the flag and can tell a keyboard activation from an
    // ordinary one.
    m_bInSysKeyUp = message == WM_SYSKEYUP;
    const BOOL taken = m_frameImpl.PreTranslateFrameMessage(pMsg, skipFramework);
    m_bInSysKeyUp = FALSE;
    if (taken)
        return TRUE;
    // Unlike a single-document frame's, the MDI translation (the system keys of the children, the accelerators)
    // follows even while a toolbar button's window has the focus.
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CLxMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == kMdiHelpCommand && m_frameImpl.OnHelpCommand())
        return TRUE;
    // A high word of 1 with no control handle marks an accelerator. Menu picks carry 0 and control
    // notifications carry a handle, so the navigator, pane cycling and user tools below answer
    // keystrokes only.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        if (m_frameImpl.navigatorEnabled &&
            (id == m_frameImpl.navigatorNextCommand || id == m_frameImpl.navigatorPrevCommand)) {
            // The argument gives the direction: navigatorPrevCommand passes true and
            // navigatorNextCommand passes false. This comes before the usage count, so neither
            // command is counted.
            m_frameImpl.ShowWindowsNavigator(id == m_frameImpl.navigatorPrevCommand);
            return TRUE;
        }
        CLxToolBar::AddCommandUsage(id);
        if (m_bKeyboardPaneCycling && (id == kMdiNextPane || id == kMdiPrevPane) &&
            m_frameImpl.ActivateNextPane(id == kMdiPrevPane, MDIGetActive()))
            return TRUE;
        // An open menu, navigator or backstage view closes, and the command does not run.
        if (m_frameImpl.ProcessKeyboard(VK_ESCAPE))
            return TRUE;
        // User tools live in a higher area: it answers through its registered service.
        if (LxCustomizeDialogServices().InvokeUserTool(id))
            return TRUE;
    }
    // While toolbars are being customised, no command goes on to the framework's handlers.
    if (CLxToolBar::CustomizeModeActive)
        return FALSE;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CLxMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands follow the active MDI frame (a detached frame's child gets the main window's bar commands).
    CLxMDIFrameWnd* active = CLxFrameImpl::GetActiveMDIFrameWnd();
    // Commands go to the active frame's handlers or to this frame's base class, not to both.
    // Excluding this frame keeps the call from recursing into itself. Either way, an unclaimed
    // command can still reach the full-screen code and the bar menus below.
    if (active != nullptr && active != this && active->GetSafeHwnd() != nullptr) {
        if (active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    } else if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    // A null pHandlerInfo means the command is really being run or updated. When the framework
    // only asks who would handle it, full-screen mode must not act.
    if (pHandlerInfo == nullptr && m_frameImpl.fullScreen.OnFrameCommand(nID, nCode, pExtra))
        return TRUE;
    return lxframedock::OnBarMenuCommand(m_dockManager, nID, nCode, pExtra, pHandlerInfo);
}

void CLxMDIFrameWnd::WinHelp(DWORD_PTR data, UINT command)
{
    if (data == 0 && m_bInContextHelp) {
        OnContextHelp();
        return;
    }
    CMDIFrameWnd::WinHelp(data, command);
}

void CLxMDIFrameWnd::HtmlHelp(DWORD_PTR data, UINT command)
{
    // Both kinds of help share one route, so the check for context help in WinHelp covers them
    // alike.
    WinHelp(data, command);
}

void CLxMDIFrameWnd::OnContextHelp()
{
    m_bInContextHelp = TRUE;
    // The toolbars' buttons answer the help cursor's clicks while the framework tracks it.
    const BOOL hook = !m_bHelpMode && CanEnterHelpMode();
    if (hook)
        CLxToolBar::SetMouseHook(TRUE);
    CMDIFrameWnd::OnContextHelp();
    if (hook && !m_bHelpMode)
        CLxToolBar::SetMouseHook(FALSE);
    m_bInContextHelp = FALSE;
}

LRESULT CLxMDIFrameWnd::CancelChildMode(CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr ? window->SendMessage(WM_CANCELMODE) : 0;
}

void CLxMDIFrameWnd::OnDestroy()
{
    // A detached frame's accelerators are its own copy; a table loaded from resources is the module's.
    if (m_bDetached && m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    // Windows destroys a menu still attached to a window along with that window. Taking the
    // default menu off first leaves its handle valid for its owner.
    if (m_frameImpl.menuBar != nullptr && m_frameImpl.defaultMenu != nullptr &&
        ::GetMenu(GetSafeHwnd()) == m_frameImpl.defaultMenu)
        ::SetMenu(GetSafeHwnd(), nullptr);
    // Layout goes off before any child is destroyed; otherwise each vanishing bar could start a
    // new arrangement of a frame that is being taken apart.
    m_dockManager.layoutEnabled = FALSE;
    // Bars and panes go before the MDI client; sliders last.
    std::vector<HWND> children;
    std::vector<HWND> sliders;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == m_hWndMDIClient)
            continue;
        CWnd* object = CWnd::FromHandlePermanent(child);
        (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CLxSlider)) ? sliders : children).push_back(child);
    }
    children.insert(children.end(), sliders.begin(), sliders.end());
    for (HWND child : children) {
        // Destroying one bar may take others with it or move them to another parent, so each
        // handle is checked again just before its turn.
        if (::IsWindow(child) && ::GetParent(child) == GetSafeHwnd())
            ::DestroyWindow(child);
    }
    CLxFrameImpl::RemoveFrame(this);
    if (g_hwndLastActiveDetachedFrame == GetSafeHwnd())
        g_hwndLastActiveDetachedFrame = nullptr;
    CMDIFrameWnd::OnDestroy();
}

void CLxMDIFrameWnd::OnClose()
{
    // With a preview window open, the close request ends only the preview. The frame stays, and a
    // second request is needed to close it.
    if (m_pPreviewWnd != nullptr) {
        if (m_pPreviewWnd->GetSafeHwnd() != nullptr)
            m_pPreviewWnd->SendMessage(WM_COMMAND, kMdiPreviewClose);
        m_pPreviewWnd = nullptr;
        return;
    }
    // CloseDetachedFrame can refuse, and then nothing has been changed yet: m_bClosing is still
    // unset and every child is in place.
    if (m_bDetached && !CloseDetachedFrame())
        return;
    if (!m_frameImpl.IsPrintPreview()) {
        // From here OnSize goes straight to the base class, so size messages that arrive during
        // closing do not arrange the bars.
        m_bClosing = TRUE;
        if (auto* item = DYNAMIC_DOWNCAST(COleClientItem, OnActiveDocumentQuery()))
            item->Deactivate();
        m_frameImpl.OnCloseFrame();
    }
    // The handle is copied to a local because destroying the window may also delete this object.
    // The IsWindow(self) tests below decide whether a member such as m_bClosing can still be
    // written.
    const HWND self = GetSafeHwnd();
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // A detached frame has asked its documents already. Otherwise each document is asked once, and the first that
    // refuses keeps every window open; then the children close without being asked again.
    if (!m_bDetached) {
        std::vector<CDocument*> asked;
        for (HWND child : children) {
            CMDIChildWnd* frame = AsMDIChild(child);
            CDocument* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
            if (doc == nullptr || std::find(asked.begin(), asked.end(), doc) != asked.end())
                continue;
            asked.push_back(doc);
            if (!doc->CanCloseFrame(frame)) {
                // The document may have shown a prompt, and messages are processed during it, so
                // the frame may be gone by now. If it is still there, clearing the flag brings
                // normal layout back.
                if (::IsWindow(self))
                    m_bClosing = FALSE;
                return;
            }
        }
    }
    for (HWND child : children) {
        // Closing a document can take several child windows with it. Their handles are still in
        // the list, but AsMDIChild returns null for them and they are skipped.
        if (CMDIChildWnd* frame = AsMDIChild(child))
            CloseAgreedChild(frame);
    }
    if (::IsWindow(self))
        DestroyWindow();
    if (::IsWindow(self))
        m_bClosing = FALSE;
}

void CLxMDIFrameWnd::OnSize(UINT type, int cx, int cy)
{
    if (m_bClosing) {
        CMDIFrameWnd::OnSize(type, cx, cy);
        return;
    }
    m_bMinimized = type == SIZE_MINIMIZED;
    if (m_frameImpl.RibbonWindow() != nullptr || m_frameImpl.IsOwnerDrawCaption()) {
        CRect window;
        // OnSize brings only the client size, while the caption code works from a WINDOWPOS for
        // the whole window. One is therefore built from the current window rectangle.
        GetWindowRect(window);
        WINDOWPOS pos = {GetSafeHwnd(),  nullptr,         window.left,     window.top,
                         window.Width(), window.Height(), SWP_FRAMECHANGED};
        m_frameImpl.caption.OnWindowPosChanged(&pos);
    }
    lxframedock::HideMiniFrames(m_dockManager, m_bMinimized);
    // The last test catches the return from the maximised state. Maximising sets m_bWasMaximized;
    // the following SIZE_RESTORED still enters this branch, lays everything out and clears it; the
    // next ordinary resize takes the other branch. Minimising lays nothing out.
    if (type == SIZE_MINIMIZED || type == SIZE_MAXIMIZED || m_bWasMaximized) {
        CMDIFrameWnd::OnSize(type, cx, cy);
        if (type == SIZE_MAXIMIZED || (type == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = type == SIZE_MAXIMIZED;
    } else {
        // The flag marks an ordinary resize for the docking code and must cover both the bar
        // layout and the base call, which may lay out again.
        m_dockManager.frameSizing = TRUE;
        AdjustDockingLayout(nullptr);
        CMDIFrameWnd::OnSize(type, cx, cy);
        m_dockManager.frameSizing = FALSE;
        // Dragged as an outline, the frame is seen again only at the end: everything lays out then.
        BOOL fullDrag = TRUE;
        ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
        // The variable starts as TRUE, so if the system query fails the frame counts as fully
        // drawn while dragged and the extra layout is skipped.
        if (!fullDrag)
            RecalcLayout(TRUE);
    }
    m_frameImpl.caption.UpdateCaptionButtons();
}

void CLxMDIFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // In full-screen mode the limits come from that mode alone. Default() is skipped as well, so
    // nothing can replace them afterwards.
    if (m_frameImpl.fullScreen.IsFullScreen()) {
        m_frameImpl.fullScreen.GetMinMaxInfo(info);
        return;
    }
    m_frameImpl.caption.OnGetMinMaxInfo(info);
    Default();
}

void CLxMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving bars and the client area can ask for another layout. Such nested calls return here,
    // which stops endless recursion; the same test covers calls made before the window exists.
    if (m_bInRecalcLayout || GetSafeHwnd() == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // The old state is read before NoteInPlaceActiveItem can change it, so FollowInPlaceState can
    // compare the two at the end. This happens even for a minimised frame, which lays nothing else
    // out.
    const BOOL wasInPlaceActive = m_frameImpl.inPlaceActive;
    m_frameImpl.NoteInPlaceActiveItem(OnActiveDocumentQuery());
    if (!IsIconic()) {
        if (!m_frameImpl.IsPrintPreview() && m_pNotifyHook == nullptr) {
            // Every bar and floating frame lays its content out again before the bars are placed.
            m_dockManager.RecalcLayout();
            // Must follow the dock manager's layout, since the client area is placed in the
            // innerDockRect that layout leaves.
            AdjustClientArea();
        } else if (CView* preview = LxActivePrintPreviewView(this)) {
            // The library's preview view covers what the bars leave; the framework's layout knows no bars.
            LxFitPrintPreviewView(preview, m_dockManager);
        } else if (bNotify && m_pNotifyHook != nullptr) {
            // The active item lays its tools out in the border it negotiates with this frame.
            m_pNotifyHook->OnRecalcLayout();
            AdjustClientArea();
        } else {
            // Reached in print preview when no preview view is found, or with an active hook when
            // bNotify is false. The guard is lifted first, so a RecalcLayout call made from inside
            // the framework's own layout is carried out and not dropped.
            m_bInRecalcLayout = FALSE;
            CMDIFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }
    m_frameImpl.FollowInPlaceState(wasInPlaceActive);
    m_bInRecalcLayout = FALSE;
    m_frameImpl.AdjustBackstageViewPos();
}

CObject* CLxMDIFrameWnd::OnActiveDocumentQuery()
{
    return m_frameImpl.InPlaceActiveItem();
}

void CLxMDIFrameWnd::AdjustDockingLayout(HDWP batch)
{
    // The full layout follows only while an in-place item hooks the frame, because the item's
    // tools share the border with the bars. When this is called from within RecalcLayout, the
    // guard there turns the second call into nothing.
    if (LayOutBarsAndClientArea(batch) && m_pNotifyHook != nullptr)
        RecalcLayout(TRUE);
}

void CLxMDIFrameWnd::AdjustClientArea()
{
    if (m_clientArea.GetSafeHwnd() == nullptr)
        return;
    CRect client = AfxInsideBorderSpace(m_dockManager.innerDockRect, m_rectBorder);
    m_clientArea.CalcWindowRect(client, CWnd::adjustBorder);
}

BOOL CLxMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    // A query is answered with the space inside the docked bars, after a fresh docking layout,
    // replacing the base class's answer. A set goes to the base class, which records the border in
    // the m_rectBorder that AdjustClientArea uses. Any other request is granted without a check.
    switch (nBorderCmd) {
    case borderGet:
        CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        m_dockManager.AdjustDockingLayout(nullptr);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockManager.innerDockRect;
        return TRUE;
    case borderSet: return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default: return TRUE;
    }
}

void CLxMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_clientArea.IsMDITabs()) {
        m_clientArea.m_bTabsShown = !bPreview;
        if (m_clientArea.m_wndTab.GetSafeHwnd() != nullptr)
            m_clientArea.m_wndTab.ShowWindow(bPreview ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
    // The bars change state before the base class switches the view, and both layouts come last,
    // so they measure the frame with the right bars showing.
    lxframedock::SetPreviewMode(m_dockManager, bPreview);
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
    if (m_frameImpl.RibbonReplacesCaption())
        PostMessage(g_mdiPostPreview, bPreview);
}

void CLxMDIFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    // Any activation change of the main frame first forgets the recorded frame. The code below
    // records it again only if this activation qualifies.
    if (!m_bDetached)
        g_hwndFrameToReactivate = nullptr;
    // A library popup creating itself moves the activation without the user: the frame takes no notice.
    if (other != nullptr && LxNavigatorServices().IsPopupWindowBeingCreated(other))
        return;
    HWND otherWindow = other != nullptr ? other->GetSafeHwnd() : nullptr;
    CLxMDIFrameWnd* otherFrame = AsMDIFrame(otherWindow);
    if (!m_bDetached && otherFrame != nullptr && otherFrame->m_bDetached) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CWnd* under = CWnd::FromHandlePermanent(::WindowFromPoint(cursor));
        const BOOL barClick =
            state == WA_CLICKACTIVE && under != nullptr &&
            (under->IsKindOf(RUNTIME_CLASS(CLxToolBar)) || LxFrameRibbonServices().RibbonBarRole(under) == 1);
        // Example: detached frame D is active and the user clicks a toolbar in the main window. D
        // is recorded here, the button's command makes PreTranslateMessage post the reactivation
        // message, and D comes back to the front. A click elsewhere in the main window records
        // nothing.
        if (barClick || (state == WA_ACTIVE && m_bInSysKeyUp))
            g_hwndFrameToReactivate = otherWindow;
    }
    CMDIFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_CLICKACTIVE)
        UpdateWindow();
    else if (state == WA_INACTIVE && !CLxToolBar::CustomizeModeActive)
        m_frameImpl.DeactivateMenus();
    m_frameImpl.ShowShadowForActivation(state != WA_INACTIVE && !minimized);
    if (state != WA_INACTIVE) {
        m_frameImpl.RestoreBackstageFocus();
        if (m_clientArea.m_bDetachingEnabled && !CLxToolBar::CustomizeModeActive) {
            // The menu belongs to the main frame even when a detached one is activated, so the
            // main frame is the one asked to refresh it.
            CLxMDIFrameWnd* main = m_bDetached ? GetMainMDIFrame() : this;
            if (main != nullptr && main->GetSafeHwnd() != nullptr)
                main->OnUpdateFrameMenu(nullptr);
        }
    }
}

void CLxMDIFrameWnd::OnActivateApp(BOOL active, DWORD)
{
    lxframedock::HideMiniFrames(m_dockManager, !active);
    m_frameImpl.caption.OnActivateApp(active);
}

LRESULT CLxMDIFrameWnd::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    const BOOL active = static_cast<BOOL>(wParam);
    const HWND self = GetSafeHwnd();
    if (active) {
        // The old value is kept for the comparison below. A detached frame posts to itself only if
        // it was not already the recorded one, and the main frame hears of it with 1 once the
        // activation is over. Deactivation is reported at once, with 0.
        const HWND previous = g_hwndLastActiveDetachedFrame;
        g_hwndLastActiveDetachedFrame = m_bDetached ? self : nullptr;
        if (m_bDetached && previous != self)
            PostMessage(LXM_POST_ACTIVATE_MDI_TEAR_OFF_FRAME, 1, 0);
    } else if (g_hwndLastActiveDetachedFrame == self) {
        CLxMDIFrameWnd* main = GetMainMDIFrame();
        if (main != nullptr && main != this)
            main->SendMessage(LXM_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, 0, reinterpret_cast<LPARAM>(this));
    }
    // If the caption code has dealt with the change, the base class must not run, or Windows would
    // draw its own title bar over it. TRUE lets the activation go ahead.
    if (m_frameImpl.caption.OnNcActivate(active))
        return TRUE;
    return CMDIFrameWnd::OnNcActivate(active);
}

LRESULT CLxMDIFrameWnd::OnPostActivateTearOffFrame(WPARAM wParam, LPARAM)
{
    CLxMDIFrameWnd* main = GetMainMDIFrame();
    if (main != nullptr && main != this)
        main->SendMessage(LXM_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, wParam, reinterpret_cast<LPARAM>(this));
    return 0;
}

void CLxMDIFrameWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    Default();
    if (IsZoomed())
        m_frameImpl.caption.OnWindowPosChanging(pos->cx, pos->cy);
}

void CLxMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    if (pos->flags & SWP_FRAMECHANGED)
        m_frameImpl.caption.OnWindowPosChanged(pos);
    else
        m_frameImpl.caption.OnMaximizedFrameMoved(pos);
    // Windows sends WM_SIZE and WM_MOVE from its default handling of this message. OnSize
    // therefore runs inside this call, and without it the frame would not be laid out.
    Default();
    if (CLxShadowManager* shadow = m_frameImpl.GetShadow())
        shadow->Reposition();
    // The menu bar shows the system menu and caption buttons of a maximised child.
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    if (m_frameImpl.menuBar != nullptr && m_frameImpl.menuBar->GetSafeHwnd() != nullptr)
        LxFrameMenuLink().SetMaximizeMode(m_frameImpl.menuBar, maximized, maximized ? child : nullptr, TRUE);
    UpdateRibbonCaptionButtons();
}

LRESULT CLxMDIFrameWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    RecalcLayout(TRUE);
    m_dockManager.RecalcDockBars();
    return 0;
}

LRESULT CLxMDIFrameWnd::OnMenuChar(UINT ch, UINT, CMenu*)
{
    if (m_frameImpl.ProcessMnemonic(ch))
        return static_cast<LRESULT>(0xFFFF0002u);
    return Default();
}

void CLxMDIFrameWnd::OnEnable(BOOL enable)
{
    Default();
    // EnableWindow delivers its message at once. When frame A is disabled, it sets the guard on B
    // and disables it; B's handler then stops here and does not walk the list and switch A again.
    if (m_bEnableGuard)
        return;
    POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition();
    while (pos != nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        if (frame == nullptr || frame == this || frame->GetSafeHwnd() == nullptr)
            continue;
        frame->m_bEnableGuard = TRUE;
        frame->EnableWindow(enable);
        frame->m_bEnableGuard = FALSE;
    }
}

LRESULT CLxMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    CWnd* backstage = m_frameImpl.backstageView;
    const BOOL backstageShown = backstage != nullptr && backstage->GetSafeHwnd() != nullptr;
    // The recorded frame is dropped once the user is clearly done: no menu or ribbon has the
    // focus, no backstage view is open and the left button is up. While a toolbar button is held
    // down the record stays, so its command can still use it.
    if (!m_bDetached && g_hwndFrameToReactivate != nullptr && !m_frameImpl.IsMenuOrRibbonFocused() && !backstageShown &&
        (::GetKeyState(VK_LBUTTON) & 0x8000) == 0)
        PostMessage(LXM_RESET_DETACHED_FRAME);
    if (m_bDetached)
        UpdateMainBarsForThisFrame();
    lxframedock::SendMessageToMiniFrames(m_dockManager, WM_IDLEUPDATECMDUI, wParam, lParam);
    CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

LRESULT CLxMDIFrameWnd::OnPowerBroadcast(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    CLxFrameImpl::OnPowerBroadcast(wParam);
    return result;
}

LRESULT CLxMDIFrameWnd::OnBackstageHighlightChange(WPARAM, LPARAM)
{
    m_frameImpl.CancelBackstageTracking();
    return 0;
}

LRESULT CLxMDIFrameWnd::OnDwmCompositionChanged(WPARAM, LPARAM)
{
    m_frameImpl.caption.OnDWMCompositionChanged();
    return 0;
}

LRESULT CLxMDIFrameWnd::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    Default();
    return OnChangeVisualManager(wParam, lParam);
}

LRESULT CLxMDIFrameWnd::OnThemeChanged(WPARAM wParam, LPARAM lParam)
{
    Default();
    // The colours are refreshed before anyone is told, because the bars and caption redraw from
    // them.
    CLxVisualManager::GetInstance()->RefreshColors();
    return OnChangeVisualManager(wParam, lParam);
}

LRESULT CLxMDIFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    // lParam points to the name and the answer is the new toolbar's pointer, so this message has
    // to be sent from within the process. A posted one would lose the answer and might outlive the
    // string.
    return reinterpret_cast<LRESULT>(m_frameImpl.OnCreateUserToolBar(reinterpret_cast<LPCTSTR>(lParam)));
}

LRESULT CLxMDIFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_frameImpl.OnDeleteUserToolBar(reinterpret_cast<CLxToolBar*>(lParam));
}

LRESULT CLxMDIFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CLxMDIFrameWnd::OnPostPreviewFrame(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CLxMDIFrameWnd::OnAfterTaskbarActivate(WPARAM wParam, LPARAM)
{
    if (!g_globalUiData.isWin7OrLater || g_pWorkspace == nullptr || !g_pWorkspace->taskbarTabs)
        return 0;
    if (wParam != 0) {
        AdjustDockingLayout(nullptr);
        RecalcLayout(TRUE);
    }
    // Nothing moves or changes size. SWP_FRAMECHANGED makes Windows compute the non-client area
    // again, and it also leads OnWindowPosChanged to the caption's full update.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    m_dockManager.RedrawMiniFrames();
    return 0;
}

void CLxMDIFrameWnd::OnWindowNew()
{
    BOOL maximized = FALSE;
    CMDIChildWnd* active = MDIGetActive(&maximized);
    if (active == nullptr)
        return;
    // A maximised child is restored first and the new window is maximised afterwards, so the user
    // ends up in the same state as before. The new window is active by then, which is why
    // MDIGetActive finds it.
    if (maximized)
        MDIRestore(active);
    CMDIFrameWnd::OnWindowNew();
    active->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    if (maximized) {
        if (CMDIChildWnd* created = MDIGetActive())
            MDIMaximize(created);
    }
}

void CLxMDIFrameWnd::OnUpdateViewBar(CCmdUI* pCmdUI)
{
    // If the id belongs to no bar of this frame, routing goes on so that another handler can set
    // the item's state. OnViewBar returns FALSE for the same reason.
    if (!UpdateBarCheck(pCmdUI))
        pCmdUI->ContinueRouting();
}

BOOL CLxMDIFrameWnd::OnViewBar(UINT id)
{
    if (!ToggleBar(id))
        return FALSE;
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL CLxMDIFrameWnd::ShowAllBars(BOOL show)
{
    CWnd* ribbon = m_frameImpl.ribbonBar;
    // Visibility is read before the bars change. Only a ribbon that goes from hidden to visible
    // gets the full redraw below.
    const BOOL ribbonHidden =
        show && ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && !ribbon->IsWindowVisible();
    const BOOL answer = lxframedock::HideAllBars(m_dockManager, show);
    AdjustDockingLayout(nullptr);
    if (ribbonHidden && ribbon->IsWindowVisible())
        ribbon->RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (!show)
        AdjustClientArea();
    return answer;
}

HICON CLxMDIFrameWnd::GetRecentFileIcon(int, LPCTSTR path, CSize)
{
    return CLxFrameImpl::GetFileIcon(path);
}

BOOL CLxMDIFrameWnd::GetMDITabsMode(int* mode) const
{
    int value = 0;
    if (m_clientArea.IsMDITabs())
        value = 1;
    else if (m_clientArea.IsTabGroupsMode())
        value = 2;
    // Callers that need only a yes or no may pass null. Mode 1 is plain tabs, 2 is tab groups, and
    // 0 makes the function return false.
    if (mode != nullptr)
        *mode = value;
    return value != 0;
}

void CLxMDIFrameWnd::EnableMDITabs(BOOL enable, const CLxMDITabOptions& options)
{
    m_clientArea.SetTabsMode(enable, options);
}

void CLxMDIFrameWnd::EnableMDITabbedGroups(BOOL enable, const CLxMDITabOptions& options)
{
    m_clientArea.SetTabGroupsMode(enable, options);
    if (!m_clientArea.m_bDetachingEnabled || m_bDetached)
        return;
    POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition();
    while (pos != nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        // The main frame's handle is posted, not its object pointer, so the receiver can check
        // that the window still exists when the message arrives.
        if (frame != nullptr && frame->m_bDetached && frame->GetSafeHwnd() != nullptr)
            frame->PostMessage(LXM_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}

void CLxMDIFrameWnd::SetBackstageView(CWnd* view)
{
    m_frameImpl.backstageView = view;
    if (m_bDetached)
        return;
    POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition();
    while (pos != nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        if (frame == nullptr || !frame->m_bDetached || frame->GetSafeHwnd() == nullptr)
            continue;
        frame->m_bEnableGuard = TRUE;
        // Detached frames are disabled while the main frame shows a view and enabled again when
        // null is passed. The guard keeps their OnEnable from spreading the change to the other
        // frames.
        frame->EnableWindow(view == nullptr);
        frame->m_bEnableGuard = FALSE;
    }
}

BOOL CLxMDIFrameWnd::CloseBackstageView()
{
    CWnd* view = m_frameImpl.backstageView;
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return FALSE;
    // The close is only posted, so TRUE means it was requested. The view still exists when this
    // returns.
    view->PostMessage(WM_CLOSE);
    return TRUE;
}

int CLxMDIFrameWnd::GetTaskbarTabCount()
{
    int count = 0;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* mdiChild = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child));
        if (mdiChild != nullptr && mdiChild->HasTaskbarTab())
            ++count;
    }
    return count;
}

CLxMDIChildWnd* CLxMDIFrameWnd::OnCreateNewDocumentRequest(const CString& name, CObject* object)
{
    // In the main frame this yields null unless a derived class overrides it. A detached frame
    // passes the request to the main frame, so one override serves all frames, and then moves the
    // new child into itself.
    if (!m_bDetached)
        return nullptr;
    CLxMDIFrameWnd* main = GetMainMDIFrame();
    if (main == nullptr || main == this || main->GetSafeHwnd() == nullptr)
        return nullptr;
    CLxMDIChildWnd* child = main->OnCreateNewDocumentRequest(name, object);
    if (child != nullptr && child->GetSafeHwnd() != nullptr)
        OnMoveChildToOtherFrame(child);
    return child;
}

CLxMDIChildWnd* CLxMDIFrameWnd::CreateNewWindowForDocument(const CString& name, CObject*)
{
    // In either tab mode the new window shows the active child's document and the name is not
    // used. Otherwise the name is opened as a file and the frame of the document's first view is
    // returned, or null if there is none.
    if (GetMDITabsMode()) {
        OnWindowNew();
        return DYNAMIC_DOWNCAST(CLxMDIChildWnd, MDIGetActive());
    }
    CWinApp* app = AfxGetApp();
    CDocument* doc = app != nullptr ? app->OpenDocumentFile(name) : nullptr;
    if (doc == nullptr)
        return nullptr;
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos != nullptr ? doc->GetNextView(pos) : nullptr;
    return view != nullptr ? DYNAMIC_DOWNCAST(CLxMDIChildWnd, view->GetParentFrame()) : nullptr;
}

void RestoreActiveMDIFrame()
{
    HWND recorded = g_hwndFrameToReactivate;
    if (recorded == nullptr)
        return;
    // Cleared before the activation calls, since these send messages to the frames at once and the
    // handlers must not find an old record.
    g_hwndFrameToReactivate = nullptr;
    // The frame may have been destroyed since it was recorded, and Windows can give its handle to
    // another window. Asking for a permanent object as well rules out windows this program does
    // not manage.
    if (::IsWindow(recorded) && CWnd::FromHandlePermanent(recorded) != nullptr) {
        ::BringWindowToTop(recorded);
        ::SetActiveWindow(recorded);
    }
}

LRESULT CLxMDIFrameWnd::OnReactivateDetachedFrame(WPARAM, LPARAM)
{
    RestoreActiveMDIFrame();
    return 0;
}

LRESULT CLxMDIFrameWnd::OnResetDetachedFrame(WPARAM, LPARAM)
{
    g_hwndFrameToReactivate = nullptr;
    return 0;
}
