// CLxOleIPFrameWnd and CLxOleDocIPFrameWnd: the in-place frames' menus, keyboard and mouse, commands, layout,
// activation (g_pTopLevelFrame) and destruction.
#include "framework/Pch.h"
#include "uilib/frames/OleFrameWnd.h"

#include "framework/OleServerDoc.h"
#include "framework/View.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolBar.h"

#include <vector>

namespace {

// Each value serves both as a command and as the ID of the bar it shows or hides: OnUpdateViewBar
// and OnViewBar pass the command ID to FindBarById unchanged.
constexpr UINT kOleViewToolBar = 0xE800;
constexpr UINT kOleViewStatusBar = 0xE801;
constexpr UINT kOleViewReBar = 0xE804;

// An open popup menu closes when its frame deactivates or goes.
void CloseActivePopupMenu()
{
    // The close message is sent, not posted, so the menu has dealt with it before the caller goes
    // on to deactivate or destroy the frame.
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    if (menu != nullptr && menu->GetSafeHwnd() != nullptr)
        menu->SendMessage(WM_CLOSE);
}

// Mouse messages that go to the frame implementation's click processing: the left press, double clicks and the
// right and middle buttons; never the left release.
BOOL IsInPlaceClickMessage(UINT message)
{
    // WM_LBUTTONUP (0x0202) lies between the press (0x0201) and the start of the range (0x0203),
    // which is how it drops out. The range ends at 0x0209, before the wheel message.
    return message == WM_LBUTTONDOWN || (message >= WM_LBUTTONDBLCLK && message <= WM_MBUTTONDBLCLK);
}

// Unlike the client-area test, this one takes the releases, the left one included, and leaves out
// the double clicks.
BOOL IsInPlaceNcClickMessage(UINT message)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: return TRUE;
    default: return FALSE;
    }
}

} // namespace

// Gives the frame's active view only when it has a window and the ribbon services recognise it as
// a print preview; otherwise null, which callers take as nothing to place.
CView* LxActivePrintPreviewView(CFrameWnd* frame)
{
    CView* view = frame->GetActiveView();
    if (view == nullptr || view->GetSafeHwnd() == nullptr || !LxFrameRibbonServices().IsPrintPreviewView(view))
        return nullptr;
    return view;
}

namespace {

// Moves and sizes the view to the space inside the docked bars without changing its stacking order
// or the activation. The rectangle is only as fresh as the manager's last layout.
void CoverInnerDockRect(CView* view, const CLxDockManager& dockManager)
{
    const CRect& client = dockManager.innerDockRect;
    view->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void LxPlacePrintPreviewView(CFrameWnd* frame, const CLxDockManager& dockManager)
{
    // Outside preview mode the active view is not even looked up, so ordinary views are never
    // moved from here.
    CView* view = dockManager.previewMode ? LxActivePrintPreviewView(frame) : nullptr;
    if (view != nullptr)
        CoverInnerDockRect(view, dockManager);
}

void LxFitPrintPreviewView(CView* preview, CLxDockManager& dockManager)
{
    // The layout has to run first, since it sets the inner rectangle that the view then covers.
    dockManager.RecalcLayout();
    CoverInnerDockRect(preview, dockManager);
}

// The three bar commands share one pair of handlers. ON_COMMAND_EX passes the command ID to
// OnViewBar and lets it refuse the command, which then goes on to other targets.
BEGIN_TEMPLATE_MESSAGE_MAP(CLxOleInPlaceFrame, Base, Base)
    ON_WM_MENUCHAR()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(CLxFrameWnd::LXTOOLBAR_CREATE, OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(CLxFrameWnd::LXTOOLBAR_DELETE, OnToolbarDelete)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_UPDATE_COMMAND_UI(kOleViewToolBar, OnUpdateViewBar)
    ON_COMMAND_EX(kOleViewToolBar, OnViewBar)
    ON_UPDATE_COMMAND_UI(kOleViewStatusBar, OnUpdateViewBar)
    ON_COMMAND_EX(kOleViewStatusBar, OnViewBar)
    ON_UPDATE_COMMAND_UI(kOleViewReBar, OnUpdateViewBar)
    ON_COMMAND_EX(kOleViewReBar, OnViewBar)
END_MESSAGE_MAP()

template <class Base>
CLxOleInPlaceFrame<Base>::CLxOleInPlaceFrame()
    : CLxDockSite(m_dockManager), CLxFrameMenuHooks(m_frameImpl, m_dockManager), m_frameImpl(this)
{
    // Both kinds attach their manager at construction, so that the document-object frame lays its bars out too.
    m_dockManager.AttachFrame(this);
}

template <class Base>
CLxOleInPlaceFrame<Base>::~CLxOleInPlaceFrame()
{
    lxframedock::Forget(m_dockManager);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame implementation gets its manager before the window exists, so it is in place for
    // the messages that arrive during creation.
    m_frameImpl.dockManager = &m_dockManager;
    return Base::PreCreateWindow(cs);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                         CCreateContext* pContext)
{
    // The resource ID is stored and the icon state loaded before the base call, because that call
    // creates the window and with it whatever reads them.
    m_frameImpl.frameResourceId = nIDResource;
    m_frameImpl.LoadLargeIconsState();
    return Base::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::ShowAllBars(BOOL show)
{
    const BOOL changed = lxframedock::HideAllBars(m_dockManager, show);
    AdjustDockingLayout(nullptr);
    return changed;
}

template <class Base>
void CLxOleInPlaceFrame<Base>::AdjustDockingLayout(HDWP batch)
{
    m_dockManager.AdjustDockingLayout(batch);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnMoveMiniFrame(CWnd* miniFrame)
{
    // A window that is not a library mini frame, or a null one, gives null here and the answer
    // FALSE.
    auto* frame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, miniFrame);
    return frame != nullptr ? m_dockManager.OnMiniFrameMoved(frame) : FALSE;
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnPopupMenuShown(CWnd*)
{
    return TRUE;
}

// Decides in three steps: the frame implementation can refuse the menu, a popup marked frameDrawn
// is then accepted without asking further, and for the rest the overridable OnPopupMenuShown has
// the last word.
template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnShowPopupMenuRequest(CWnd* menu)
{
    if (!m_frameImpl.OnShowPopupMenu(menu, this))
        return FALSE;
    auto* popup = menu != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenu, menu) : nullptr;
    if (popup != nullptr && popup->frameDrawn)
        return TRUE;
    return OnPopupMenuShown(menu);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The normal routing comes first; the bars' menu handling only sees commands that nothing
    // there took.
    if (Base::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return lxframedock::OnBarMenuCommand(m_dockManager, nID, nCode, pExtra, pHandlerInfo);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A high word of 1 with no control handle marks an accelerator. A wParam of 0x0001E103, for
    // example, is command 0xE103 from the keyboard; the same command from a menu has a high word
    // of 0 and skips this block.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        const UINT command = LOWORD(wParam);
        CLxToolBar::AddCommandUsage(command);
        if (m_frameImpl.ProcessKeyboard(VK_ESCAPE))
            return TRUE;
        // User tools live in a higher area: it answers through its registered service.
        if (LxCustomizeDialogServices().InvokeUserTool(command))
            return TRUE;
    }
    // While the toolbars are being customised no command runs.
    if (CLxToolBar::CustomizeModeActive)
        return FALSE;
    return Base::OnCommand(wParam, lParam);
}

// Offers keys, mouse moves and clicks to the frame implementation before they reach their window.
// TRUE swallows the message; what the implementation does not take goes on to the base.
template <class Base>
BOOL CLxOleInPlaceFrame<Base>::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if (message == WM_KEYDOWN) {
        // The help key is kept from the menu keyboard handling, so it goes on to the base.
        if (!CLxFrameImpl::IsHelpKey(pMsg) && m_frameImpl.ProcessKeyboard(static_cast<int>(pMsg->wParam)))
            return TRUE;
    } else if (message == WM_MOUSEMOVE) {
        // Client messages carry coordinates relative to the window that receives them, which may
        // be a child of the frame, so they are converted with that window's handle to the screen
        // position the implementation works with.
        CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &point);
        if (m_frameImpl.ProcessMouseMove(point))
            return TRUE;
    } else if (IsInPlaceClickMessage(message)) {
        CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        const HWND window = pMsg->hwnd;
        if (::IsWindow(window))
            ::ClientToScreen(window, &point);
        // The click processing can destroy the target window, for example by closing a menu. The
        // message then counts as handled, since there is no window left to dispatch it to.
        if (m_frameImpl.ProcessMouseClick(message, point, window) || !::IsWindow(window))
            return TRUE;
    } else if (IsInPlaceNcClickMessage(message)) {
        // Non-client messages already carry screen coordinates, so nothing is converted. The
        // macros keep the sign: a low word of 0xFFF6 is -10, a point on a monitor left of the
        // primary one.
        const CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        if (m_frameImpl.ProcessMouseClick(message, point, pMsg->hwnd))
            return TRUE;
    }
    return Base::PreTranslateMessage(pMsg);
}

template <class Base>
void CLxOleInPlaceFrame<Base>::RecalcLayout(BOOL bNotify)
{
    Base::RecalcLayout(bNotify);
    // If the flag is still set after the base returns, this call is nested in an outer layout,
    // which does the docking work itself.
    if (this->m_bInRecalcLayout)
        return;
    // The flag is held during the docking layout, because moving the bars can ask for another
    // RecalcLayout, which must stop at the test above.
    this->m_bInRecalcLayout = TRUE;
    if (!m_bDocObjectFrame)
        m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.RecalcLayout();
    LxPlacePrintPreviewView(this, m_dockManager);
    this->m_bInRecalcLayout = FALSE;
}

template <class Base>
void CLxOleInPlaceFrame<Base>::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The manager learns the mode before the base switches views. The layout comes last, so that
    // it finds the view that is active by then and fits it to the remaining space.
    m_dockManager.SetPreviewMode(bPreview);
    Base::OnSetPreviewMode(bPreview, pState);
    RecalcLayout(TRUE);
}

// Exchanges the framework's container frame object for the library's, which can dock bars, while
// the container's window stays the same. When there is no container frame, or it is already the
// library's, nothing changes, so a repeated call is harmless.
template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    COleCntrFrameWnd* current = this->m_pMainFrame;
    if (current == nullptr || current->IsKindOf(RUNTIME_CLASS(CLxOleCntrFrameWnd)))
        return TRUE;
    auto* replacement = new CLxOleCntrFrameWnd(this);
    // The window is detached before the old object is deleted, so the delete cannot touch the
    // container's window. The interface pointer has to be copied before the delete as well.
    const HWND container = current->Detach();
    replacement->SetUIWindow(current->GetUIWindow());
    delete current;
    this->m_pMainFrame = replacement;
    replacement->Attach(container);
    // The window was attached and not created, so PreCreateWindow never ran for this object and
    // the manager must be given its frame here.
    replacement->GetDockManager().AttachFrame(replacement);
    return TRUE;
}

template <class Base>
void CLxOleInPlaceFrame<Base>::OnContextHelp()
{
    inContextHelp = TRUE;
    // True only when this call is about to enter help mode. A call made while the mode is on
    // leaves the mouse hook to the call that set it.
    const BOOL hook = !this->m_bHelpMode && this->CanEnterHelpMode();
    if (hook)
        CLxToolBar::SetMouseHook(TRUE);
    Base::OnContextHelp();
    // If the base comes back without help mode being on, the hook set above has no more use and is
    // removed.
    if (hook && !this->m_bHelpMode)
        CLxToolBar::SetMouseHook(FALSE);
    inContextHelp = FALSE;
}

template <class Base>
void CLxOleInPlaceFrame<Base>::WinHelp(DWORD_PTR data, UINT command)
{
    // A request without a topic that arrives while OnContextHelp is running goes back to it
    // instead of opening help.
    if (data == 0 && inContextHelp) {
        OnContextHelp();
        return;
    }
    Base::WinHelp(data, command);
}

template <class Base>
void CLxOleInPlaceFrame<Base>::HtmlHelp(DWORD_PTR data, UINT command)
{
    if (data == 0 && inContextHelp) {
        OnContextHelp();
        return;
    }
    // The framework has one help entry for both kinds of request.
    Base::WinHelp(data, command);
}

template <class Base>
void CLxOleInPlaceFrame<Base>::RestoreTopLevelFrame()
{
    // If another frame has become the top-level frame in the meantime, its claim stands.
    if (g_pTopLevelFrame != this)
        return;
    // A previous holder whose window is gone is not put back.
    CWnd* previous = prevTopLevelFrame != nullptr ? CWnd::FromHandlePermanent(prevTopLevelFrame) : nullptr;
    g_pTopLevelFrame = previous != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, previous) : nullptr;
}

template <class Base>
void CLxOleInPlaceFrame<Base>::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    Base::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE) {
        // While toolbars are being customised, the in-place frame keeps its menus active when it
        // loses the activation; the document-object frame drops them in either case.
        if (m_bDocObjectFrame || !CLxToolBar::CustomizeModeActive)
            m_frameImpl.DeactivateMenus();
        CloseActivePopupMenu();
        RestoreTopLevelFrame();
        return;
    }
    if (state == WA_CLICKACTIVE)
        this->UpdateWindow();
    // A second activation in a row finds this frame already the holder. Without this case it would
    // record itself as its own predecessor.
    if (g_pTopLevelFrame == this) {
        prevTopLevelFrame = nullptr;
    } else {
        // The previous holder is kept as a window handle, not a pointer, so RestoreTopLevelFrame
        // can find out whether its window still exists before using it.
        prevTopLevelFrame = g_pTopLevelFrame != nullptr ? g_pTopLevelFrame->GetSafeHwnd() : nullptr;
        g_pTopLevelFrame = this;
    }
}

template <class Base>
void CLxOleInPlaceFrame<Base>::OnClose()
{
    // The implementation is told first, because the base handling may destroy the window.
    m_frameImpl.OnCloseFrame();
    Base::OnClose();
}

template <class Base>
void CLxOleInPlaceFrame<Base>::DestroyChildren()
{
    // The handles are collected before anything is destroyed, since destroying a window breaks the
    // sibling chain being followed. Each is checked again later, as it may have gone or moved to
    // another parent along with an earlier one.
    std::vector<HWND> children;
    const HWND self = this->GetSafeHwnd();
    for (HWND child = ::GetWindow(self, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (::IsWindow(child) && ::GetParent(child) == self)
            ::DestroyWindow(child);
    }
}

template <class Base>
void CLxOleInPlaceFrame<Base>::OnDestroy()
{
    CloseActivePopupMenu();
    RestoreTopLevelFrame();
    m_frameImpl.DeactivateMenus();
    // A table from LoadAccelerators belongs to the module: it is only forgotten.
    this->m_hAccelTable = nullptr;
    // Layout is switched off before the children go, so that bars leaving one by one do not make
    // the manager arrange the rest on a dying window.
    m_dockManager.layoutEnabled = FALSE;
    DestroyChildren();
    Base::OnDestroy();
}

template <class Base>
LRESULT CLxOleInPlaceFrame<Base>::OnMenuChar(UINT ch, UINT flags, CMenu* menu)
{
    // A character that the frame implementation takes as a mnemonic ends here; any other gets the
    // system's default handling.
    if (m_frameImpl.ProcessMnemonic(ch))
        return static_cast<LRESULT>(0xFFFF0002u);
    UNUSED(flags);
    UNUSED(menu);
    return this->Default();
}

template <class Base>
LRESULT CLxOleInPlaceFrame<Base>::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Base::OnIdleUpdateCmdUI(wParam, lParam);
    lxframedock::SendMessageToMiniFrames(m_dockManager, WM_IDLEUPDATECMDUI, wParam, lParam);
    // The cast gives null for a missing container frame and for the framework's plain one, so only
    // the frame put in by OnCreateControlBars passes the update on to its bars.
    if (auto* container = DYNAMIC_DOWNCAST(CLxOleCntrFrameWnd, this->m_pMainFrame))
        container->OnIdleUpdateCmdUI(wParam, lParam);
    return result;
}

template <class Base>
LRESULT CLxOleInPlaceFrame<Base>::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    // The message's lParam is the toolbar's name, and what the implementation returns goes back to
    // the sender as the message result.
    return reinterpret_cast<LRESULT>(m_frameImpl.OnCreateUserToolBar(reinterpret_cast<LPCTSTR>(lParam)));
}

template <class Base>
LRESULT CLxOleInPlaceFrame<Base>::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    // Here lParam is the toolbar object itself, so the sender must pass a valid CLxToolBar
    // pointer.
    return m_frameImpl.OnDeleteUserToolBar(reinterpret_cast<CLxToolBar*>(lParam));
}

template <class Base>
LRESULT CLxOleInPlaceFrame<Base>::OnToolbarContextMenu(WPARAM, LPARAM)
{
    // Reports the request as handled, without showing a menu.
    return 1;
}

// The bars may sit on a window that is hidden for now: their own visible style decides, not their ancestors'.
template <class Base>
void CLxOleInPlaceFrame<Base>::OnUpdateViewBar(CCmdUI* pCmdUI)
{
    CLxBaseControlBar* bar = FindBarById(pCmdUI->m_nID);
    if (bar == nullptr) {
        // With no such bar on this frame, the update goes on to the next target instead of leaving
        // the item in a state decided here.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
}

template <class Base>
BOOL CLxOleInPlaceFrame<Base>::OnViewBar(UINT id)
{
    CLxBaseControlBar* bar = FindBarById(id);
    if (bar == nullptr)
        return FALSE;
    // The new state is the opposite of the bar's own visible style, the same test that sets the
    // check mark, so the menu item and the command agree.
    bar->ShowControlBar((bar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

// The template's members are defined in this source file, so other files link against these two
// instantiations. A further base class needs its own line here.
template class CLxOleInPlaceFrame<COleIPFrameWnd>;
template class CLxOleInPlaceFrame<COleDocIPFrameWnd>;

// The runtime class names the framework's frame as its base, here and for the document-object
// frame, because the template in between has no runtime class of its own.
IMPLEMENT_DYNCREATE(CLxOleIPFrameWnd, COleIPFrameWnd)

CLxOleIPFrameWnd::CLxOleIPFrameWnd() = default;

IMPLEMENT_DYNCREATE(CLxOleDocIPFrameWnd, COleDocIPFrameWnd)

CLxOleDocIPFrameWnd::CLxOleDocIPFrameWnd()
{
    // The flag belongs to the base template, so it is set in the body and not in an initialiser
    // list. From then on RecalcLayout leaves out its separate docking adjustment, and OnActivate
    // deactivates the menus even during customising.
    m_bDocObjectFrame = TRUE;
}
