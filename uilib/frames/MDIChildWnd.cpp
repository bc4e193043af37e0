// CLxMDIChildWnd: creation, activation, size and style changes, layout, its tab and the dock-manager forwarders.
#include "framework/Pch.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/FramesLayer.h"

#include "framework/FrameBorder.h"
#include "framework/Splitter.h"
#include "framework/View.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameNonClient.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

namespace {

constexpr UINT kChildPreviewClose = 0xE300;
const UINT g_childLookChangeMessage = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");

// A window rectangle in the coordinates of its parent.
CRect RectInParent(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

BOOL g_bInMDIActivate = FALSE;
BOOL CLxMDIChildWnd::s_bAllowFloatingBars = FALSE;
BOOL CLxMDIChildWnd::s_bSkipViewLayout = FALSE;

IMPLEMENT_DYNCREATE(CLxMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CLxMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOMMAND()
    ON_WM_SETTEXT()
    ON_MESSAGE(WM_SETICON, OnSetIcon)
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_REGISTERED_MESSAGE(g_childLookChangeMessage, OnChangeVisualManager)
END_MESSAGE_MAP()

CLxMDIChildWnd::CLxMDIChildWnd() : CLxDockSite(m_dockManager), m_frameImpl(this)
{
    LxEnsureFramesLayer();
    m_frameImpl.isMDIChild = TRUE;
    m_wndTaskbarProxy.m_pChild = this;
}

CLxMDIChildWnd::~CLxMDIChildWnd()
{
    lxframedock::Forget(m_dockManager);
}

CLxMainClientAreaWnd* CLxMDIChildWnd::ClientArea() const
{
    return m_pMDIFrame != nullptr ? &m_pMDIFrame->GetClientArea() : nullptr;
}

BOOL CLxMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.AttachFrame(this);
    m_frameImpl.dockManager = &m_dockManager;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CLxMDIChildWnd::CoverClientArea()
{
    HWND client = ::GetParent(GetSafeHwnd());
    CRect area;
    ::GetClientRect(client, &area);
    if (area.IsRectNull())
        return;
    CRect window;
    CRect inner;
    GetWindowRect(window);
    GetClientRect(inner);
    ClientToScreen(inner);
    area.left -= inner.left - window.left;
    area.top -= inner.top - window.top;
    area.right += window.right - inner.right;
    area.bottom += window.bottom - inner.bottom;
    SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

int CLxMDIChildWnd::OnCreate(LPCREATESTRUCT create)
{
    m_pMDIFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(create->hwndParent)));
    m_frameImpl.caption.OnFrameCreated();
    if ((create->style & WS_SYSMENU) == 0) {
        // A child shown as a tab covers the client area from the start; the client is drawn once it is in place.
        CWnd* client = CWnd::FromHandle(create->hwndParent);
        client->SetRedraw(FALSE);
        m_rectNormal.SetRect(create->x, create->y, create->x + create->cx, create->y + create->cy);
        if (m_pMDIFrame != nullptr && !m_pMDIFrame->GetClientArea().IsTabGroupsMode())
            CoverClientArea();
        client->SetRedraw(TRUE);
    }
    if (CMDIChildWnd::OnCreate(create) == -1)
        return -1;
    // In tabs mode a new child is a tab from the start (the system's client may have given it a system menu).
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetClientArea().IsMDITabs() &&
        !m_pMDIFrame->GetClientArea().IsTabGroupsMode() && CanShowOnMDITabs())
        TakeTabLook();
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetFrameImpl().IsPrintPreview())
        m_pMDIFrame->SendMessage(WM_CLOSE);
    CLxFrameImpl::AddFrame(this);
    RegisterTaskbarTab(nullptr);
    PostMessage(g_childLookChangeMessage);
    if (HasTaskbarTab())
        InvalidateTaskbarPreview();
    return 0;
}

void CLxMDIChildWnd::TakeTabLook()
{
    if (!m_bTabLook) {
        m_bTabLook = TRUE;
        m_dwStyleBeforeTabs = GetStyle() & (WS_SYSMENU | WS_MAXIMIZE);
    }
    if ((GetStyle() & WS_SYSMENU) != 0)
        ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED | SWP_NOZORDER);
}

BOOL CLxMDIChildWnd::GiveBackTabLook()
{
    if (!m_bTabLook)
        return FALSE;
    m_bTabLook = FALSE;
    if ((m_dwStyleBeforeTabs & WS_SYSMENU) != 0 && (GetStyle() & WS_SYSMENU) == 0)
        ModifyStyle(0, WS_SYSMENU, SWP_FRAMECHANGED | SWP_NOZORDER);
    return (m_dwStyleBeforeTabs & WS_MAXIMIZE) != 0;
}

void CLxMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CWnd* client = GetParent();
    if (!g_bNoRedrawLock && client != nullptr) {
        // The MDI client is redrawn once, after the activation, instead of at each of its steps.
        client->SetRedraw(FALSE);
        CMDIChildWnd::ActivateFrame(nCmdShow);
        client->SetRedraw(TRUE);
        client->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
        return;
    }
    if ((GetStyle() & WS_SYSMENU) == 0)
        nCmdShow = SW_MAXIMIZE;
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetClientArea().IsTabGroupsMode())
        nCmdShow = SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

void CLxMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    lxframedock::HideMiniFrames(m_dockManager, !bActivate);
    m_bActive = bActivate;
    if (!g_bInMDIActivate) {
        g_bInMDIActivate = TRUE;
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        if (bActivate) {
            if (CLxMainClientAreaWnd* client = ClientArea())
                client->ActivateChildTab(GetSafeHwnd());
        }
        if (HasTaskbarTab() && bActivate) {
            InvalidateTaskbarPreview();
            if (auto* other = DYNAMIC_DOWNCAST(CLxMDIChildWnd, pDeactivateWnd))
                other->InvalidateTaskbarPreview();
            if (CFrameWnd* top = GetTopLevelFrame())
                g_globalUiData.SetTaskbarTabActive(m_wndTaskbarProxy.GetSafeHwnd(), top->GetSafeHwnd(), 0);
        }
        g_bInMDIActivate = FALSE;
    }
    // An item active in place lays its tools out on the frame again, in the frame's look.
    if (bActivate && m_pMDIFrame != nullptr && m_pMDIFrame->GetSafeHwnd() != nullptr &&
        (m_pMDIFrame->m_pNotifyHook != nullptr || m_pNotifyHook != nullptr)) {
        g_globalUtils.ForceAdjustLayout(&m_pMDIFrame->GetDockManager(), TRUE, FALSE, FALSE);
        m_pMDIFrame->GetFrameImpl().caption.OnChangeVisualManager();
    }
    // The ribbon's caption buttons act on the active child only while it is maximised with a system menu: a child
    // with its own caption, or a tab without a system menu, would show a second or a meaningless set of buttons.
    if (bActivate && m_pMDIFrame != nullptr)
        m_pMDIFrame->UpdateRibbonCaptionButtons();
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->FollowActiveDocumentTitle();
    if (!HasTaskbarTab() || (bActivate && !UsesTaskbarTabs()))
        SetTaskbarThumbnailClip(CRect());
    if (!bActivate && m_dockManager.previewMode)
        PostMessage(WM_COMMAND, kChildPreviewClose);
    CLxMDIFrameWnd* active = CLxFrameImpl::GetActiveMDIFrameWnd();
    CLxMDIFrameWnd* main = CLxMDIFrameWnd::GetMainMDIFrame();
    if (bActivate && active != nullptr && active == m_pMDIFrame && main != nullptr)
        main->PostMessage(CLxMDIFrameWnd::LXM_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, 1, reinterpret_cast<LPARAM>(m_pMDIFrame));
}

void CLxMDIChildWnd::OnClose()
{
    // The framework routes commands through the active frame and owns its prompts by the active window; it keeps no
    // routing frame a detached frame could be pushed as.
    CMDIChildWnd::OnClose();
}

void CLxMDIChildWnd::OnDestroy()
{
    UnregisterTaskbarTab(TRUE);
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetSafeHwnd() != nullptr && m_pMDIFrame->GetFrameImpl().IsPrintPreview())
        m_pMDIFrame->SendMessage(WM_CLOSE);
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetSafeHwnd() != nullptr && m_pMDIFrame->GetFrameImpl().backstageView)
        CloseFrameBackstage(m_pMDIFrame);
    // The pane may have gone before its child frame: only a pane whose window still maps to it is handed back.
    if (m_pTabbedPane != nullptr && CWnd::FromHandlePermanent(m_hTabbedPane) == m_pTabbedPane &&
        ::GetParent(m_hTabbedPane) == GetSafeHwnd() && m_pMDIFrame != nullptr && !m_pMDIFrame->IsClosing()) {
        m_pTabbedPane->ShowWindow(SW_HIDE);
        // Back to the frame it docks in, which may not be the frame this child moved to.
        CFrameWnd* dockSite = m_pTabbedPane->GetDockSiteFrame();
        m_pTabbedPane->SetParent(dockSite != nullptr && dockSite->GetSafeHwnd() != nullptr
                                     ? static_cast<CWnd*>(dockSite)
                                     : static_cast<CWnd*>(m_pMDIFrame));
        // Listed as a hidden document, so that the bar menu can show it again.
        if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, m_pTabbedPane))
            m_pMDIFrame->GetDockManager().AddTabbedDocumentBar(pane);
    }
    m_hTabbedPane = nullptr;
    m_pTabbedPane = nullptr;
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetSafeHwnd() != nullptr)
        m_pMDIFrame->UpdateRibbonCaptionButtons(this);
    CLxFrameImpl::RemoveFrame(this);
    // The mini frames of the child's own floating bars go first, then its remaining child windows.
    std::vector<HWND> miniFrames;
    const CObList& floating = m_dockManager.GetMiniFrameList();
    for (POSITION pos = floating.GetHeadPosition(); pos != nullptr;) {
        auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, floating.GetNext(pos));
        if (miniFrame != nullptr && miniFrame->GetSafeHwnd() != nullptr)
            miniFrames.push_back(miniFrame->GetSafeHwnd());
    }
    for (HWND miniFrame : miniFrames) {
        if (::IsWindow(miniFrame))
            ::DestroyWindow(miniFrame);
    }
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (::IsWindow(child) && ::GetParent(child) == GetSafeHwnd())
            ::DestroyWindow(child);
    }
    m_pTabGroup = nullptr;
    CMDIChildWnd::OnDestroy();
}

void CLxMDIChildWnd::OnSize(UINT type, int cx, int cy)
{
    if (m_bClosingTab)
        return;
    InvalidateTaskbarPreview();
    m_bMinimized = type == SIZE_MINIMIZED;
    if (m_frameImpl.IsOwnerDrawCaption()) {
        // Inside a tab group the child has no frame of its own to shape.
        if (m_pMDIFrame == nullptr || m_pMDIFrame->GetClientArea().IsTabGroupsMode()) {
            if (m_frameImpl.caption.m_hasRegion) {
                ::SetWindowRgn(GetSafeHwnd(), nullptr, TRUE);
                m_frameImpl.caption.m_hasRegion = FALSE;
            }
        } else {
            m_frameImpl.OnFrameSized();
        }
    }
    if (type == SIZE_MINIMIZED || type == SIZE_MAXIMIZED || m_bWasMaximized) {
        CMDIChildWnd::OnSize(type, cx, cy);
        if (type == SIZE_MAXIMIZED || (type == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        // An in-place object may have taken the caption of the maximised child: restored, the child has its frame
        // back (inside the tabbed modes it has none).
        if (type == SIZE_RESTORED && m_pNotifyHook != nullptr && m_pMDIFrame != nullptr &&
            !m_pMDIFrame->GetMDITabsMode())
            ModifyStyle(0, WS_OVERLAPPEDWINDOW);
        m_bWasMaximized = type == SIZE_MAXIMIZED;
        if (m_pMDIFrame != nullptr)
            m_pMDIFrame->UpdateRibbonCaptionButtons();
    } else {
        m_dockManager.frameSizing = TRUE;
        CMDIChildWnd::OnSize(type, cx, cy);
        m_dockManager.frameSizing = FALSE;
        AdjustDockingLayout(nullptr);
    }
    m_frameImpl.caption.UpdateCaptionButtons();
}

void CLxMDIChildWnd::OnSizing(UINT, LPRECT rect)
{
    Default();
    CRect window;
    GetWindowRect(window);
    if (rect != nullptr && (rect->right - rect->left != window.Width() || rect->bottom - rect->top != window.Height()))
        AdjustDockingLayout(nullptr);
}

void CLxMDIChildWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    if ((pos->flags & SWP_FRAMECHANGED) != 0) {
        if (m_pMDIFrame != nullptr && !m_pMDIFrame->GetClientArea().IsTabGroupsMode()) {
            m_frameImpl.caption.OnWindowPosChanged(pos);
        } else if (m_frameImpl.caption.m_hasRegion) {
            ::SetWindowRgn(GetSafeHwnd(), nullptr, TRUE);
            m_frameImpl.caption.m_hasRegion = FALSE;
        }
    }
    Default();
}

LRESULT CLxMDIChildWnd::OnNcPaintMessage(WPARAM, LPARAM)
{
    const BOOL groups = m_pMDIFrame != nullptr && m_pMDIFrame->GetClientArea().IsTabGroupsMode();
    if (!groups && !IsZoomed() && m_frameImpl.IsOwnerDrawCaption()) {
        if (const BOOL painted = m_frameImpl.caption.OnNcPaint())
            return painted;
    }
    return Default();
}

LRESULT CLxMDIChildWnd::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    LRESULT result = TRUE;
    if (m_frameImpl.caption.OnNcActivate(static_cast<BOOL>(wParam))) {
        SetRedraw(FALSE);
        result = Default();
        SetRedraw(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    } else {
        result = Default();
    }
    InvalidateTaskbarPreview();
    return result;
}

LRESULT CLxMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The caption takes its hit test and mouse messages first.
    switch (message) {
    case WM_NCHITTEST:
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN: {
        BOOL handled = FALSE;
        const LRESULT result = lxframenc::Route(m_frameImpl, this, message, wParam, lParam, handled);
        return handled ? result : CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
    case WM_GETMINMAXINFO:
        // Outside the tabbed modes a child may grow to the full-screen size of its frame.
        if (m_pMDIFrame != nullptr && m_pMDIFrame->GetFrameImpl().fullScreen.IsFullScreen() &&
            !m_pMDIFrame->GetMDITabsMode()) {
            m_pMDIFrame->GetFrameImpl().fullScreen.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        }
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    case WM_PARENTNOTIFY: {
        // A view made after its frame with an empty rectangle takes the frame's client area at once.
        const LRESULT result = CMDIChildWnd::WindowProc(message, wParam, lParam);
        CRect view;
        if (LOWORD(wParam) == WM_CREATE && HIWORD(wParam) == AFX_IDW_PANE_FIRST &&
            ::GetWindowRect(reinterpret_cast<HWND>(lParam), &view) && view.IsRectEmpty())
            RecalcLayout(FALSE);
        return result;
    }
    case WM_NCRBUTTONUP:
        // A pane shown as a document offers its position menu on the caption.
        if (wParam == HTCAPTION && !IsZoomed()) {
            if (auto* pane = DYNAMIC_DOWNCAST(CLxControlBar, m_pTabbedPane)) {
                pane->ShowPaneMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
                return 0;
            }
        }
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    default: return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CLxMDIChildWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxMDIChildWnd::OnSysCommand(UINT command, LPARAM lParam)
{
    // Keyboard system-menu commands need a system menu.
    const UINT kind = command & 0xFFF0;
    if (kind == SC_KEYMENU && ((GetStyle() & WS_SYSMENU) == 0 || ::GetSystemMenu(GetSafeHwnd(), FALSE) == nullptr))
        return;
    UNUSED(lParam);
    Default();
}

int CLxMDIChildWnd::OnSetText(LPCTSTR text)
{
    const int result = static_cast<int>(Default());
    if (CLxMainClientAreaWnd* client = ClientArea())
        client->SyncTabs(FALSE);
    m_frameImpl.caption.OnSetText(text);
    // The frame's text names its active document in tab groups.
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetSafeHwnd() != nullptr &&
        m_pMDIFrame->GetClientArea().IsTabGroupsMode())
        m_pMDIFrame->FollowActiveDocumentTitle();
    if (HasTaskbarTab()) {
        CString proxyText = text;
        CFrameWnd* top = GetTopLevelFrame();
        if (top != nullptr && top != this && (top->GetStyle() & FWS_ADDTOTITLE) != 0) {
            const CString title = top->GetTitle();
            proxyText =
                (top->GetStyle() & FWS_PREFIXTITLE) != 0 ? CString(text) + L" - " + title : title + L" - " + text;
        }
        m_wndTaskbarProxy.SetWindowText(proxyText);
    }
    return result;
}

LRESULT CLxMDIChildWnd::OnSetIcon(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (CLxMainClientAreaWnd* client = ClientArea())
        client->SyncTabs(FALSE);
    return result;
}

void CLxMDIChildWnd::OnStyleChanged(int styleType, LPSTYLESTRUCT style)
{
    Default();
    if (UsesTaskbarTabs())
        RegisterTaskbarTab(nullptr);
    else
        UnregisterTaskbarTab(TRUE);
    if (styleType != GWL_STYLE || ((style->styleOld ^ style->styleNew) & WS_SYSMENU) == 0)
        return;
    CLxMainClientAreaWnd* client = ClientArea();
    const BOOL groups = client != nullptr && client->IsTabGroupsMode();
    if ((style->styleNew & WS_SYSMENU) == 0) {
        if ((style->styleOld & (WS_MAXIMIZE | WS_MINIMIZE)) == 0)
            m_rectNormal = RectInParent(GetSafeHwnd());
        if (client != nullptr)
            client->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (!groups)
            CoverClientArea();
        return;
    }
    if (!groups && client != nullptr)
        client->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // Back as a window of its own, the child is shaped as the look draws its frame, at the size it goes back to.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (!IsZoomed() && look->IsOwnerDrawnFrame()) {
        CRect window;
        GetWindowRect(window);
        const CSize size = m_rectNormal.IsRectEmpty() ? window.Size() : m_rectNormal.Size();
        m_frameImpl.caption.m_hasRegion = look->UpdateFrameRegion(this, size.cx, size.cy);
    } else {
        ::SetWindowRgn(GetSafeHwnd(), nullptr, TRUE);
        m_frameImpl.caption.m_hasRegion = FALSE;
    }
    if (!m_rectNormal.IsRectEmpty())
        SetWindowPos(nullptr, m_rectNormal.left, m_rectNormal.top, m_rectNormal.Width(), m_rectNormal.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxMDIChildWnd::OnShowWindow(BOOL show, UINT)
{
    Default();
    const BOOL groups = m_pMDIFrame != nullptr && m_pMDIFrame->GetClientArea().IsTabGroupsMode();
    if (!show || groups || IsZoomed() || !m_frameImpl.IsOwnerDrawCaption() || (GetStyle() & WS_BORDER) != 0 ||
        GetActiveDocument() != nullptr)
        return;
    // A child without a border has its frame calculated again by a size change.
    CRect window;
    GetWindowRect(window);
    constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(nullptr, 0, 0, window.Width() + 1, window.Height(), kSizeOnly);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), kSizeOnly);
}

LRESULT CLxMDIChildWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    lxframedock::SendMessageToMiniFrames(m_dockManager, WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

LRESULT CLxMDIChildWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    if (m_pMDIFrame != nullptr && !m_pMDIFrame->GetClientArea().IsTabGroupsMode()) {
        m_frameImpl.caption.OnChangeVisualManager();
        // Without composition the look draws the child's frame in its activation state.
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        if (m_frameImpl.IsOwnerDrawCaption() && !look->IsDwmCompositionEnabled())
            look->OnFrameNcActivate(this, m_pMDIFrame->MDIGetActive() == this);
    }
    m_frameImpl.SendMessageToViews(g_childLookChangeMessage, wParam, lParam);
    return 0;
}

BOOL CLxMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pMDIFrame != nullptr &&
        LxFrameMenuLink().GetActiveMenu() != nullptr)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pTabGroup != nullptr &&
        ::GetCapture() == m_pTabGroup->GetSafeHwnd())
        m_pTabGroup->PostMessage(WM_CANCELMODE);
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

BOOL CLxMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CLxMDIFrameWnd* active = CLxFrameImpl::GetActiveMDIFrameWnd();
    if (active != nullptr && active != m_pMDIFrame && active->GetSafeHwnd() != nullptr &&
        active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CLxMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    const BOOL ownCaption = m_frameImpl.IsOwnerDrawCaption() && IsWindowVisible() && !IsZoomed();
    CString before;
    GetWindowText(before);
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    CString after;
    GetWindowText(after);
    if (ownCaption && before != after)
        SendMessage(WM_NCPAINT);
    if (CLxMainClientAreaWnd* client = ClientArea())
        client->SyncTabs(FALSE);
}

void CLxMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (CLxMDIFrameWnd* main = CLxMDIFrameWnd::GetMainMDIFrame())
        main->m_pPreviewWnd = bPreview ? this : nullptr;
    lxframedock::SetPreviewMode(m_dockManager, bPreview);
    CMDIChildWnd::OnSetPreviewMode(bPreview, pState);
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
}

void CLxMDIChildWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || GetSafeHwnd() == nullptr || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    CView* view = GetActiveView();
    CFrameWnd* viewFrame = view != nullptr ? view->GetParentFrame() : nullptr;
    CMDIFrameWnd* mdiFrame = GetMDIFrame();
    if (!m_dockManager.previewMode && m_pNotifyHook == nullptr) {
        // Every bar and floating frame lays its content out again before the bars are placed.
        m_dockManager.RecalcLayout();
        AdjustClientArea();
    } else if (CView* preview = LxActivePrintPreviewView(this)) {
        // The library's preview view covers what the bars leave; the framework's layout knows no bars.
        LxFitPrintPreviewView(preview, m_dockManager);
    } else if (viewFrame != nullptr && viewFrame->GetActiveFrame() == this && mdiFrame != nullptr &&
               mdiFrame->MDIGetActive() == this) {
        // The active item lays its tools out in the border it negotiates; the pane takes the frame's client area.
        if (bNotify && m_pNotifyHook != nullptr)
            m_pNotifyHook->OnRecalcLayout();
        CWnd* pane = GetDlgItem(m_dockManager.previewMode ? AFX_IDW_PANE_SAVE : AFX_IDW_PANE_FIRST);
        CWnd* target = pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? pane : view;
        CRect client;
        viewFrame->GetClientRect(client);
        target->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        AdjustClientArea();
    }
    m_bInRecalcLayout = FALSE;
}

void CLxMDIChildWnd::AdjustClientArea()
{
    CWnd* target = nullptr;
    if (m_pTabbedPane != nullptr && m_pTabbedPane->GetParent() == this)
        target = m_pTabbedPane;
    else
        target = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return;
    SetClientPaneClipping(*target);
    if (s_bSkipViewLayout)
        return;
    CRect client = AfxInsideBorderSpace(m_dockManager.innerDockRect, m_rectBorder);
    target->SetWindowPos(&CWnd::wndBottom, client.left, client.top, client.Width(), client.Height(), SWP_NOACTIVATE);
}

CString CLxMDIChildWnd::GetTabToolTip()
{
    CString text;
    GetWindowText(text);
    return text;
}

HICON CLxMDIChildWnd::GetFrameIcon()
{
    HICON icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(GetSafeHwnd(), GCLP_HICONSM));
    return icon;
}

CString CLxMDIChildWnd::GetDocumentPathName(CObject*&)
{
    CDocument* doc = GetActiveDocument();
    return doc != nullptr ? doc->GetPathName() : CString();
}

HICON CLxMDIChildWnd::GetWindowInfo(CString& title, CString& description, HICON& icon, BOOL& flag)
{
    GetWindowText(title);
    description.Empty();
    if (CDocument* doc = GetActiveDocument()) {
        description = doc->GetPathName();
        const CString name = ::PathFindFileNameW(description);
        if (!name.IsEmpty() && name[0] != L'.')
            title = name;
    }
    icon = GetFrameIcon();
    flag = FALSE;
    return icon;
}

BOOL CLxMDIChildWnd::CloseFrameBackstage(CLxMDIFrameWnd* frame)
{
    return frame != nullptr && frame->CloseBackstageView();
}

void CLxMDIChildWnd::AttachTabbedPane(CLxBaseControlBar* pane)
{
    m_pTabbedPane = pane;
    m_hTabbedPane = pane->GetSafeHwnd();
    pane->OnBeforeChangeParent(this);
    pane->SetParent(this);
    pane->ShowWindow(SW_SHOW);
    pane->SetTabbedDocument(TRUE);
    if (auto* docking = DYNAMIC_DOWNCAST(CLxDockingControlBar, pane); docking != nullptr && m_pMDIFrame != nullptr)
        m_pMDIFrame->GetDockManager().RemoveTabbedDocumentBar(docking);
    AdjustClientArea();
}

void CLxMDIChildWnd::DockControlBar(CLxBaseControlBar* bar, UINT dockBarId, LPCRECT)
{
    // Bars inside a child float only when that is allowed; docking takes every edge. A bar that could only float is
    // then only added, so that enabling its edges cannot give it the float ability back.
    if (bar->CanFloat() && !s_bAllowFloatingBars)
        bar->SetAbilityFlags(bar->GetAbilityFlags() & ~static_cast<DWORD>(1));
    if (bar->CanFloat() || bar->IsResizable()) {
        bar->SetEnabledAlignment(0xF000);
        m_dockManager.DockControlBar(bar, dockBarId, nullptr);
    } else {
        CLxDockSite::AddControlBar(bar, TRUE);
    }
}
