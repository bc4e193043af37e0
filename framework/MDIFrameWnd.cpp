#include "framework/MDIFrameWnd.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "framework/Platform.h"
#include "framework/WndClass.h"

#include <algorithm>
#include <map>
#include <vector>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

namespace {

const wchar_t kMDIChildClassName[] = L"LxMDIChild";

BOOL IsWindowCommand(UINT id)
{
    return id >= ID_WINDOW_NEW && id < ID_WINDOW_NEW + 16;
}

// Wine's MDI client frees its data in WM_DESTROY but keeps pointing at it until the window is gone, and its children
// (destroyed after it) and its frame read that data in their default processing: it then renumbers and messages
// whatever windows the freed memory names, other programs' too. From its WM_DESTROY on, the client, its children
// and its frame get the plain default processing.
WNDPROC g_systemClientProc = nullptr;
thread_local std::vector<HWND> t_closedClients;

bool IsClosedClient(HWND client)
{
    return !t_closedClients.empty() &&
           std::find(t_closedClients.begin(), t_closedClients.end(), client) != t_closedClients.end();
}

// The client's scroll bars under Wine. Its MDI client recomputes them only when a child is sized (not when it only
// moves), and only while the client still has a scroll style, which hiding the bars takes away: once hidden they
// never come back. There the framework keeps them itself (on Windows the system client does): a bar shows while a
// restored child lies partly outside the visible area on its axis, its range covers the children, the visible area
// and where scrolling began (position 0), and its position is how far the children have been scrolled.
struct ClientScroll {
    POINT offset = {};      // how far the children have been scrolled from where scrolling began
    bool scrolling = false; // a scroll runs (until SB_ENDSCROLL): the bars stay while it does
};
thread_local std::map<HWND, ClientScroll> t_clientScrolls;
// WM_MDICALCCHILDSCROLL, undocumented: the system MDI client posts it to itself to recompute its scroll bars after a
// child was sized or shown.
constexpr UINT kMdiCalcChildScroll = 0x003F;
const UINT g_clientScrollMessage = ::RegisterWindowMessageW(L"LxMDIClientScroll");

// Asks a client made by the framework to bring its scroll bars in line with its children once the messages that
// moved them are through.
void RequestClientScroll(HWND client)
{
    if (client != nullptr && t_clientScrolls.count(client) != 0 && !IsClosedClient(client))
        ::PostMessageW(client, g_clientScrollMessage, 0, 0);
}

// One bar's scroll information for the extent [low, high) in client coordinates, a visible length and an offset:
// positions count from where scrolling began.
SCROLLINFO AxisScrollInfo(LONG low, LONG high, int length, LONG offset)
{
    low = std::min({low, 0L, -offset});
    high = std::max({high, static_cast<LONG>(length), length - offset});
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = static_cast<int>(low + offset);
    info.nMax = static_cast<int>(high + offset - 1);
    info.nPage = static_cast<UINT>(std::max(length, 0));
    info.nPos = static_cast<int>(offset);
    return info;
}

void ApplyClientBar(HWND client, int bar, bool shown, const SCROLLINFO& info)
{
    const LONG_PTR bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    SCROLLINFO now = {};
    now.cbSize = sizeof(now);
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const bool same = ::GetScrollInfo(client, bar, &now) && now.nMin == info.nMin && now.nMax == info.nMax &&
                      now.nPage == info.nPage && now.nPos == info.nPos;
    if (!same)
        ::SetScrollInfo(client, bar, &info, TRUE);
    const bool visible = (::GetWindowLongPtrW(client, GWL_STYLE) & bit) != 0;
    if (visible != shown)
        ::ShowScrollBar(client, bar, shown ? TRUE : FALSE);
}

void UpdateClientScroll(HWND client)
{
    auto found = t_clientScrolls.find(client);
    if (found == t_clientScrolls.end() || !::IsWindow(client))
        return;
    ClientScroll& state = found->second;
    RECT extent = {};
    bool any = false;
    bool maximised = false;
    for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        if ((style & WS_MAXIMIZE) != 0) {
            maximised = true;
            break;
        }
        if ((style & WS_VISIBLE) == 0)
            continue;
        RECT rect;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
        if (any)
            ::UnionRect(&extent, &extent, &rect);
        else
            extent = rect;
        any = true;
    }
    // The room without bars, then each bar that shows takes its room from the other axis.
    const LONG_PTR style = ::GetWindowLongPtrW(client, GWL_STYLE);
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    RECT area;
    ::GetClientRect(client, &area);
    const int width = area.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
    const int height = area.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
    const bool scrolled = state.scrolling && !maximised;
    bool horz = false;
    bool vert = false;
    for (int pass = 0; pass < 2; ++pass) {
        const int visibleWidth = width - (vert ? barWidth : 0);
        horz = (any && !maximised && (extent.left < 0 || extent.right > visibleWidth)) ||
               (scrolled && state.offset.x != 0);
        const int visibleHeight = height - (horz ? barHeight : 0);
        vert = (any && !maximised && (extent.top < 0 || extent.bottom > visibleHeight)) ||
               (scrolled && state.offset.y != 0);
    }
    if (!horz)
        state.offset.x = 0;
    if (!vert)
        state.offset.y = 0;
    if (!any)
        extent = RECT();
    const int visibleWidth = width - (vert ? barWidth : 0);
    const int visibleHeight = height - (horz ? barHeight : 0);
    SCROLLINFO none = {};
    none.cbSize = sizeof(none);
    none.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const LONG offsetX = state.offset.x;
    const LONG offsetY = state.offset.y;
    ApplyClientBar(client, SB_HORZ, horz,
                   horz ? AxisScrollInfo(extent.left, extent.right, visibleWidth, offsetX) : none);
    ApplyClientBar(client, SB_VERT, vert,
                   vert ? AxisScrollInfo(extent.top, extent.bottom, visibleHeight, offsetY) : none);
}

// WM_HSCROLL and WM_VSCROLL: the children move by what the bar's position moves.
void ScrollClient(HWND client, UINT message, WPARAM wParam)
{
    auto found = t_clientScrolls.find(client);
    if (found == t_clientScrolls.end())
        return;
    const int code = LOWORD(wParam);
    found->second.scrolling = code != SB_ENDSCROLL;
    UpdateClientScroll(client);
    const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    const LONG_PTR bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if (code == SB_ENDSCROLL || (::GetWindowLongPtrW(client, GWL_STYLE) & bit) == 0 ||
        !::GetScrollInfo(client, bar, &info))
        return;
    const int line = bar == SB_HORZ ? ::GetSystemMetrics(SM_CXHSCROLL) : ::GetSystemMetrics(SM_CYVSCROLL);
    const int page = std::max(static_cast<int>(info.nPage), 1);
    const int last = info.nMax - page + 1;
    int pos = info.nPos;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break; // the message holds only 16 bits of it
    case SB_TOP: pos = info.nMin; break;
    case SB_BOTTOM: pos = last; break;
    default: return;
    }
    pos = std::max(info.nMin, std::min(pos, last));
    const int delta = pos - info.nPos;
    if (delta == 0)
        return;
    ::ScrollWindowEx(client, bar == SB_HORZ ? -delta : 0, bar == SB_VERT ? -delta : 0, nullptr, nullptr, nullptr,
                     nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // The map may have changed while the children moved.
    found = t_clientScrolls.find(client);
    if (found == t_clientScrolls.end())
        return;
    (bar == SB_HORZ ? found->second.offset.x : found->second.offset.y) += delta;
    UpdateClientScroll(client);
}

LRESULT CALLBACK GuardedClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsClosedClient(hwnd)) {
        if (message == WM_NCDESTROY)
            t_closedClients.erase(std::find(t_closedClients.begin(), t_closedClients.end(), hwnd));
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (t_clientScrolls.count(hwnd) != 0) {
        if (message == g_clientScrollMessage) {
            UpdateClientScroll(hwnd);
            return 0;
        }
        // The system client's own recalculation: its ranges would hide the bars the framework shows, and each change
        // of the bars would start the other again.
        if (message == kMdiCalcChildScroll)
            return 0;
        // The system's scrolling works on its own ranges: these bars scroll by the framework's.
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam == 0) {
            ScrollClient(hwnd, message, wParam);
            return 0;
        }
    }
    const LRESULT result = ::CallWindowProcW(g_systemClientProc, hwnd, message, wParam, lParam);
    if (message == WM_SIZE)
        RequestClientScroll(hwnd);
    if (message == WM_DESTROY) {
        t_closedClients.push_back(hwnd);
        t_clientScrolls.erase(hwnd);
    }
    return result;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}

CMDIFrameWnd::~CMDIFrameWnd() = default;

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system's frame procedure keeps the MDI client and the window list in step.
    if (IsClosedClient(m_hWndMDIClient))
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr || !::IsMenu(hMenuBar))
        return nullptr;
    const int count = ::GetMenuItemCount(hMenuBar);
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (popup == nullptr)
            continue;
        const int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            if (IsWindowCommand(::GetMenuItemID(popup, j)))
                return popup;
        }
    }
    return nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    CMenu* windowMenu = CMenu::FromHandle(GetWindowMenuPopup(m_hMenuDefault));
    return CreateClient(lpcs, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr;
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL;
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    const auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GuardedClientProc)));
    if (g_systemClientProc == nullptr)
        g_systemClientProc = previous;
    if (AfxRunningUnderWine())
        t_clientScrolls[m_hWndMDIClient] = ClientScroll();
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized != nullptr)
        *pbMaximized = FALSE;
    if (m_hWndMDIClient == nullptr)
        return nullptr;
    BOOL maximized = FALSE;
    HWND active = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    // A child that moved to another client is not this frame's any more.
    if (active != nullptr && ::GetParent(active) != m_hWndMDIClient)
        return nullptr;
    auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
    if (child != nullptr && pbMaximized != nullptr)
        *pbMaximized = maximized;
    return child;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (pWndActivate != nullptr && m_hWndMDIClient != nullptr)
        ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd != nullptr && m_hWndMDIClient != nullptr)
        ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd != nullptr && m_hWndMDIClient != nullptr)
        ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

HMENU CMDIFrameWnd::MDISetMenu(HMENU hFrameMenu, HMENU hWindowMenu)
{
    return reinterpret_cast<HMENU>(::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hFrameMenu),
                                                  reinterpret_cast<LPARAM>(hWindowMenu)));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        // Ctrl+F6, Ctrl+Tab and the child's Alt+- system menu.
        if (m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
        CMDIChildWnd* child = MDIGetActive();
        if (child != nullptr && child->m_hAccelShared != nullptr &&
            ::TranslateAcceleratorW(m_hWnd, child->m_hAccelShared, pMsg))
            return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view, document and frame) sees commands before the frame does.
    CMDIChildWnd* child = MDIGetActive();
    if (child != nullptr && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window list's entries are the system's: DefFrameProc activates the chosen child.
    if (LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD && lParam == 0)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIChildWnd* child = MDIGetActive();
    if (child != nullptr) {
        child->OnUpdateFrameMenu(TRUE, child, hMenuAlt);
        return;
    }
    HMENU menu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    MDISetMenu(menu, GetWindowMenuPopup(menu));
    ::DrawMenuBar(m_hWnd);
}

void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);
    m_nIdleFlags |= idleMenu;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child != nullptr ? child->GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(bAddToTitle && doc != nullptr ? static_cast<LPCTSTR>(doc->GetTitle()) : nullptr);
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // DefFrameProc would size the MDI client over the bars: the layout places it instead.
    CWnd::Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
    UNUSED(cx);
    UNUSED(cy);
}

void CMDIFrameWnd::OnDestroy()
{
    // The children go with their documents' frames before the client.
    CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active != nullptr ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr)
        return;
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active);
    if (frame != nullptr)
        docTemplate->InitialUpdateFrame(frame, doc);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(nullptr), m_hAccelShared(nullptr) {}

CMDIChildWnd::~CMDIChildWnd() = default;

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!t_closedClients.empty() && IsClosedClient(::GetParent(m_hWnd)))
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hWnd;
    const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
    // A child moved, sized, shown or hidden may change the client's scroll bars.
    if (message == WM_WINDOWPOSCHANGED && lParam != 0) {
        const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) ||
            (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
            RequestClientScroll(::GetParent(hwnd));
    }
    return result;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        AfxRegisterFrameworkClass(kMDIChildClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        cs.lpszClass = kMDIChildClassName;
    }
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    CREATESTRUCT cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    if (::EqualRect(&rect, &rectDefault))
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName;
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // The system adds WS_CHILD and WS_CLIPSIBLINGS itself; a maximised active child makes the new one maximised.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == nullptr)
        return FALSE;
    if ((dwStyle & WS_VISIBLE) != 0) {
        ::ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    title.LoadString(nIDResource);
    const int newLine = title.Find(L'\n');
    if (newLine >= 0)
        title = title.Left(newLine);
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, mdiFrame, pContext))
        return FALSE;
    LPCWSTR resource = MAKEINTRESOURCEW(nIDResource);
    if (HICON icon = ::LoadIconW(AfxFindResourceHandle(resource, RT_GROUP_ICON), resource)) {
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The context travels in the MDI creation record.
    CREATESTRUCT cs = *lpCreateStruct;
    const auto* mcs = static_cast<const MDICREATESTRUCTW*>(lpCreateStruct->lpCreateParams);
    cs.lpCreateParams = mcs != nullptr ? reinterpret_cast<void*>(mcs->lParam) : nullptr;
    auto* context = static_cast<CCreateContext*>(cs.lpCreateParams);
    if (context != nullptr && context->m_pNewDocTemplate != nullptr) {
        auto* docTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, context->m_pNewDocTemplate);
        if (docTemplate != nullptr) {
            m_hMenuShared = docTemplate->m_hMenuShared;
            m_hAccelShared = docTemplate->m_hAccelTable;
        }
    }
    return CFrameWnd::OnCreate(&cs);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND client = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    HWND frame = client != nullptr ? ::GetParent(client) : nullptr;
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(frame));
}

void CMDIChildWnd::MDIDestroy()
{
    HWND client = ::GetParent(m_hWnd);
    if (client != nullptr)
        ::SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // MDI children are destroyed by their client, which keeps the window list and the activation right.
    HWND client = ::GetParent(m_hWnd);
    wchar_t className[16] = {};
    if (client != nullptr && ::GetClassNameW(client, className, 16) > 0 && ::lstrcmpiW(className, L"MDICLIENT") == 0) {
        MDIDestroy();
        return TRUE;
    }
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame != nullptr ? frame->MDIGetActive(&maximized) : nullptr;
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = maximized && active != this ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    MDIActivate();
    ::BringWindowToTop(m_hWnd);
    if (frame != nullptr)
        frame->ActivateFrame(-1);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // The frame translates keys for its active child (MDI accelerators and shared tables).
    return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc != nullptr) {
        CString text = doc->GetTitle();
        wchar_t old[256] = {};
        ::GetWindowTextW(m_hWnd, old, 256);
        if (text != old)
            ::SetWindowTextW(m_hWnd, text);
    }
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr)
        return;
    HMENU menu = hMenuAlt;
    if (menu == nullptr && bActivate)
        menu = m_hMenuShared;
    if (menu == nullptr)
        menu = frame->m_hMenuDefault;
    if (bActivate || pActivateWnd == nullptr) {
        frame->MDISetMenu(menu, frame->GetWindowMenuPopup(menu));
        ::DrawMenuBar(frame->GetSafeHwnd());
    }
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // wParam names the child losing the activation, lParam the one gaining it.
    HWND activated = reinterpret_cast<HWND>(lParam);
    OnMDIActivate(activated == m_hWnd, CWnd::FromHandle(activated), CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    Default();
    CView* view = GetActiveView();
    if (view != nullptr)
        view->OnActivateView(bActivate, view, view);
    if (bActivate || pActivateWnd == nullptr)
        OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (bActivate)
        OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    // DefMDIChildProc keeps the maximised state and the client's scroll range.
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}
