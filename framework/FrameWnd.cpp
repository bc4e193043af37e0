/*
 * Runs a frame window from creation to deletion: it loads the menu, icon and accelerators, creates
 * the first view, arranges bars and view in the client area, routes commands and keeps title, menu
 * and status text current. LoadFrame calls Create, whose window creation leads to OnCreate,
 * OnCreateClient and CreateView; InitialUpdateFrame then picks and activates the view.
 * m_pViewActive decides where focus and commands go first and which document names the title.
 * Menu, title and layout changes can be left as bits in m_nIdleFlags for the idle handler. The
 * last part keeps the frame's caption active while one of its floating windows is.
 */
#include "framework/FrameWnd.h"
#include "framework/FrameBorder.h"
#include "framework/DockState.h"
#include "framework/Document.h"
#include "framework/OleClientItem.h"
#include "framework/View.h"
#include "framework/Preview.h"
#include "framework/WndClass.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

const wchar_t kFrameClassName[] = L"LxFrame";

// Text of a string resource up to its first '\n'.
CString FirstLine(UINT nID)
{
    // With the resource text "App\nDocument", Find returns 3 and Left(3) gives "App". Text without
    // a line break is returned whole, and an id with no string gives an empty string rather than
    // an error.
    CString text;
    if (!text.LoadString(nID))
        return CString();
    int nNewLine = text.Find(L'\n');
    return nNewLine >= 0 ? text.Left(nNewLine) : text;
}

BOOL CALLBACK SendInitialUpdate(HWND hWnd, LPARAM)
{
    // The enumeration reaches nested children too, so views inside a splitter get the message.
    // Windows with no framework object of their own, such as plain system controls, are passed
    // over.
    if (CWnd::FromHandlePermanent(hWnd) != nullptr)
        ::SendMessageW(hWnd, WM_INITIALUPDATE, 0, 0);
    // Returning FALSE would end the enumeration at this child.
    return TRUE;
}

} // namespace

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE)
    , m_hAccelTable(nullptr)
    , m_hMenuDefault(nullptr)
    , m_nIDHelp(0)
    , m_rectBorder(0, 0, 0, 0)
    , m_bInRecalcLayout(FALSE)
    , m_nIdleFlags(0)
    , m_bHelpMode(FALSE)
    , m_pNotifyHook(nullptr)
    , m_pViewActive(nullptr)
    , m_nIDLastMessage(0)
    , m_hMenuAlt(nullptr)
{
}

CFrameWnd::~CFrameWnd()
{
    // A frame deleted without its window's destruction: the hook must not reach it.
    if (m_pNotifyHook != nullptr)
        m_pNotifyHook->Unhook();
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Done ahead of the normal dispatch, so the items are released before OnDestroy, here or in a
    // derived class, starts taking the frame apart.
    if (message == WM_DESTROY)
        AfxOleReleaseItemsIn(this);
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        AfxRegisterFrameworkClass(kFrameClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        cs.lpszClass = kFrameClassName;
    }
    // A frame that adds the document to its title thereby also puts the document name first; see
    // UpdateFrameTitleForDocument.
    if ((cs.style & FWS_ADDTOTITLE) != 0)
        cs.style |= FWS_PREFIXTITLE;
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        // A frame without its menu resource is still a frame (library frames have none).
        hMenu = ::LoadMenuW(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
    }
    m_strTitle = lpszWindowName;
    // Set before the window is created because a failure late in creation already runs OnDestroy,
    // which looks at this member.
    m_hMenuDefault = hMenu;
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // rectDefault holds CW_USEDEFAULT only in left and top, with 0 in right and bottom, so it is
    // recognised as a whole and all four values are replaced; the system then chooses position and
    // size.
    if (::EqualRect(&rect, &rectDefault)) {
        x = y = cx = cy = CW_USEDEFAULT;
    }
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    if (!CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, hWndParent, hMenu,
            static_cast<LPVOID>(pContext))) {
        // Works on the local handle, since a creation that fails after the window existed may have
        // deleted this object through PostNcDestroy. OnDestroy may also have destroyed the menu
        // already, hence the IsMenu test. Callers must not touch the frame after FALSE.
        if (hMenu != nullptr && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // One id serves for the title string, the menu, the icon and the accelerator table.
    m_nIDHelp = nIDResource;
    CString title = FirstLine(nIDResource);
    LPCWSTR lpszResource = MAKEINTRESOURCEW(nIDResource);
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, lpszResource, 0, pContext))
        return FALSE;

    HINSTANCE hInst = AfxFindResourceHandle(lpszResource, RT_GROUP_ICON);
    if (HICON hIcon = ::LoadIconW(hInst, lpszResource)) {
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    }
    // A table loaded earlier is kept; LoadAccelTable would refuse to replace it and return FALSE.
    if (m_hAccelTable == nullptr)
        LoadAccelTable(lpszResource);
    // With a context the views are not updated here; InitialUpdateFrame sends the same message
    // once the caller has finished setting up the document.
    if (pContext == nullptr)
        ::EnumChildWindows(m_hWnd, &SendInitialUpdate, 0);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != nullptr)
        return FALSE;
    // Tables loaded from resources are freed by the system with the module.
    m_hAccelTable = ::LoadAcceleratorsW(AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR), lpszResourceName);
    return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

BOOL CFrameWnd::CanEnterHelpMode()
{
    return FALSE;
}

void CFrameWnd::OnContextHelp()
{
    // Help mode is never entered (CanEnterHelpMode), so there is nothing to track.
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes the system destroy the window and the creation call fail.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The client (view or splitters) exists before anything a derived OnCreate adds, such as bars.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The view was created with an empty rectangle, and this first layout gives it its size.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Without a view class there is nothing to create and the frame is still valid; only a
    // requested view that cannot be made stops the creation.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, pObject);
    // Covers both a class that could not create an object and one whose object is not a window.
    // Deleting a null pointer is harmless, so one branch is enough.
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A view whose window fails to be created deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // The frame-changed flag makes the window recompute its non-client area; without it the new
    // edge would not show until some later change.
    pView->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::OnDestroy()
{
    // The child windows are destroyed after the parent receives WM_DESTROY, so the pointer is
    // dropped now, before it can outlive the view.
    m_pViewActive = nullptr;
    // The default menu is the frame's own: the window destroys it when it carries it, else it goes here.
    HMENU defaultMenu = m_hMenuDefault;
    // Cleared before the menu can be destroyed, so that no later code in the frame picks up a dead
    // handle.
    m_hMenuDefault = nullptr;
    if (defaultMenu != nullptr && ::GetMenu(m_hWnd) != defaultMenu && ::IsMenu(defaultMenu))
        ::DestroyMenu(defaultMenu);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are created with new (document templates, dynamic creation) and die with their window.
    delete this;
}

void CFrameWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && !pDoc->CanCloseFrame(this))
        return;
    if (pDoc != nullptr && pDoc->m_bAutoDelete) {
        // A document shown only in this frame closes with it; that destroys the frame.
        BOOL bOtherFrame = FALSE;
        // One view in another frame is enough to keep the document open; then only this frame's
        // window goes.
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* pView = pDoc->GetNextView(pos);
            if (pView->GetParentFrame() != this)
                bOtherFrame = TRUE;
        }
        if (!bOtherFrame) {
            pDoc->OnCloseDocument();
            return;
        }
    }
    // PostNcDestroy deletes the frame before this call returns, so nothing that uses the object
    // may follow it.
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, and laying out for it would squeeze the bars
    // and the view to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame does not keep the keyboard focus while it has an active view with a window, so
    // typing goes to the view after the frame is activated.
    if (m_pViewActive != nullptr && m_pViewActive->GetSafeHwnd() != nullptr)
        ::SetFocus(m_pViewActive->GetSafeHwnd());
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area and paints it.
    if (m_pViewActive != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

// Shares the client area between the bars and one left-over window. The bars with ids from
// nIDFirst to nIDLast get WM_SIZEPARENT in turn with the same structure, and what its rectangle
// holds afterwards is the remaining space. With a client area of 800 by 600, a 28-high bar at the
// top and a left border of 10, the left-over window goes to (10, 28) with size 790 by 572. A query
// moves nothing here and reports the space before the border is taken off.
void CFrameWnd::LayoutChildren(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, BOOL bQuery, LPRECT lpRectRest)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = TRUE;
    ::GetClientRect(m_hWnd, &layout.rect);
    // A null handle goes along with a query, so there is no batch to add moves to. The 8 is only a
    // starting capacity; the system enlarges the batch when needed.
    layout.hDWP = bQuery ? nullptr : ::BeginDeferWindowPos(8);
    HWND hWndLeftOver = nullptr;
    // Children are visited from the top of the Z order down, so that order decides which bar is
    // asked first.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        UINT nID = static_cast<UINT>(::GetDlgCtrlID(hChild));
        // Tested before the range, so the left-over window is not also treated as a bar. It is
        // only remembered here, because its place is known once all bars have been asked.
        if (nID == nIDLeftOver)
            hWndLeftOver = hChild;
        else if (nID >= nIDFirst && nID <= nIDLast)
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    CRect rest = AfxInsideBorderSpace(CRect(layout.rect), m_rectBorder);
    if (lpRectRest != nullptr)
        *lpRectRest = bQuery ? layout.rect : rest;
    if (bQuery)
        return;
    // DeferWindowPos may return a different handle, or null on failure, so the result must replace
    // the old one.
    if (hWndLeftOver != nullptr && layout.hDWP != nullptr)
        layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, rest.left, rest.top, rest.Width(),
            rest.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving children can send messages that lead back here, and the flag stops a nested layout. A
    // call before the window exists is ignored too.
    if (m_bInRecalcLayout || GetSafeHwnd() == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    LayoutChildren(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, FALSE, nullptr);
    m_bInRecalcLayout = FALSE;
}

// For borderSet the result tells whether the border changed: setting the same rectangle twice
// gives TRUE, then FALSE. The frame is not laid out again here, so a new border shows at the next
// RecalcLayout. A null rectangle removes the border.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        LayoutChildren(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, TRUE, lpRectBorder);
        return TRUE;
    case borderRequest:
        return TRUE;
    case borderSet:
        if (lpRectBorder == nullptr) {
            if (m_rectBorder.IsRectNull())
                return FALSE;
            m_rectBorder.SetRectEmpty();
            return TRUE;
        }
        if (::EqualRect(&m_rectBorder, lpRectBorder))
            return FALSE;
        m_rectBorder = *lpRectBorder;
        return TRUE;
    default:
        return FALSE;
    }
}

CView* CFrameWnd::FindFirstView() const
{
    HWND hWnd = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    // A splitter's first pane has the same id inside the splitter.
    for (int depth = 0; hWnd != nullptr && depth < 16; ++depth) {
        CView* pView = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(hWnd));
        if (pView != nullptr)
            return pView;
        hWnd = ::GetDlgItem(hWnd, AFX_IDW_PANE_FIRST);
    }
    return nullptr;
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told, the frame has no active view, so code called from that
    // notification does not get the outgoing view from GetActiveView.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // pView stays null when a view was already active, which keeps the activation notice below
    // from being sent to it again.
    if (GetActiveView() == nullptr) {
        pView = FindFirstView();
        // Notification is held back, so the view first gets its initial update and is shown, and
        // only then is told that it is active.
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        ::EnumChildWindows(m_hWnd, &SendInitialUpdate, 0);
        ActivateFrame();
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With the default of -1, a hidden frame is shown and a minimized one restored. A frame that
    // is visible and not minimized keeps -1 and is left alone, without being brought to the top.
    if (nCmdShow == -1) {
        if (!::IsWindowVisible(m_hWnd))
            nCmdShow = SW_SHOWNORMAL;
        else if (::IsIconic(m_hWnd))
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ::ShowWindow(m_hWnd, nCmdShow);
        ::BringWindowToTop(m_hWnd);
    }
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // Command strings may carry a second part after a line break; only the first goes to the
    // message line.
    rMessage = FirstLine(nID);
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

void CFrameWnd::SetDockState(const CDockState&) {}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Kept even when there is no message bar to show it.
    m_strPrompt = lpszText;
    CWnd* pBar = GetMessageBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        ::SetWindowTextW(pBar->GetSafeHwnd(), lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    ::SendMessageW(m_hWnd, WM_SETMESSAGESTRING, nID, 0);
}

// Text in lParam wins over the id in wParam, yet the id is remembered either way. An id of 0
// without text clears the line. The result is the id of the message before, which lets a sender
// put it back later.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    CString text;
    if (lParam != 0) {
        text = reinterpret_cast<LPCTSTR>(lParam);
    } else if (wParam == AFX_IDS_IDLEMESSAGE) {
        text = FirstLine(AFX_IDS_IDLEMESSAGE);
        if (text.IsEmpty())
            text = L"Ready";
    } else if (wParam != 0) {
        GetMessageString(static_cast<UINT>(wParam), text);
    }
    SetMessageText(text);
    return nIDLast;
}

// Commands show their own string, while separators, popups and a closed menu bring back the idle
// message.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // 0xFFFF with no menu: the menu closed.
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
        ::SendMessageW(m_hWnd, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    else if (nItemID != 0 && (nFlags & (MF_POPUP | MF_SEPARATOR)) == 0)
        ::SendMessageW(m_hWnd, WM_SETMESSAGESTRING, nItemID, 0);
    else
        ::SendMessageW(m_hWnd, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // The system menu is not updated through command handlers.
    if (bSysMenu || pMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item is enabled by its first command.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr)
                continue;
            // If that first entry is a separator or another popup, the popup item is left as it
            // is.
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            // Reset for each command, as the same state object may still hold the submenu of a
            // previous item.
            state.m_pSubMenu = nullptr;
            // System commands (0xF000 and up) are never disabled for lack of a handler.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update handler may have removed or added items.
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            // If the handler of item 2 in a menu of 5 deletes its own item, 4 remain: the index
            // steps back to 1, and the loop's increment brings it to 2, where the former item 3
            // now stands.
            state.m_nIndex -= state.m_nIndexMax - nCount;
            while (state.m_nIndex < nCount
                && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        // Taking the new count also lets the loop reach items the handler appended.
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    // Scroll Lock is the fallback for an id in the mapped range that is neither of the other two.
    int nKey = VK_SCROLL;
    if (pCmdUI->m_nID == ID_INDICATOR_CAPS)
        nKey = VK_CAPITAL;
    else if (pCmdUI->m_nID == ID_INDICATOR_NUM)
        nKey = VK_NUMLOCK;
    // The low bit of GetKeyState is the toggle state, not whether the key is held down.
    pCmdUI->Enable((::GetKeyState(nKey) & 1) != 0);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The menu comes before the layout because adding or removing a menu bar changes the client
    // area.
    if ((m_nIdleFlags & idleMenu) != 0)
        OnUpdateFrameMenu(m_hMenuAlt);
    if ((m_nIdleFlags & idleTitle) != 0)
        OnUpdateFrameTitle(TRUE);
    if ((m_nIdleFlags & idleLayout) != 0)
        RecalcLayout(m_nIdleFlags & idleNotify);
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Frames without this style keep the title they were created with.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc != nullptr)
        UpdateFrameTitleForDocument(pDoc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString text;
    // For the frame title "App" and a document "Report" the result is "Report - App" with the
    // prefix style and "App - Report" without it. No document name leaves "App", and an empty
    // frame title leaves "Report".
    if (lpszDocName == nullptr || *lpszDocName == L'\0')
        text = m_strTitle;
    else if ((GetStyle() & FWS_PREFIXTITLE) != 0 || m_strTitle.IsEmpty())
        text = m_strTitle.IsEmpty() ? CString(lpszDocName) : CString(lpszDocName) + L" - " + m_strTitle;
    else
        text = m_strTitle + L" - " + lpszDocName;
    wchar_t szOld[256] = {};
    ::GetWindowTextW(m_hWnd, szOld, 256);
    // Setting the caption repaints it, so an unchanged title is left alone to avoid flicker.
    if (text != szOld)
        ::SetWindowTextW(m_hWnd, text);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Null stands for the frame's default menu, so passing null to DelayUpdateFrameMenu restores
    // it at idle time.
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    if (::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    // Repeated calls before the next idle update cost one menu change, and the last handle wins.
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // A top-level frame's menu goes while the preview shows and comes back after it.
    if (pState == nullptr || GetSafeHwnd() == nullptr || (GetStyle() & WS_CHILD) != 0)
        return;
    if (bPreview) {
        // The state object carries the detached menu until the preview ends. Child windows were
        // excluded above because GetMenu does not return a menu for them.
        pState->hMenu = ::GetMenu(m_hWnd);
        if (pState->hMenu != nullptr)
            ::SetMenu(m_hWnd, nullptr);
    } else if (pState->hMenu != nullptr) {
        ::SetMenu(m_hWnd, pState->hMenu);
        // Cleared so that a second call to leave the preview does nothing.
        pState->hMenu = nullptr;
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The base class has first claim; TRUE means the message was used up and must not be
    // dispatched as well.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HACCEL hAccel = GetDefaultAccelerator();
    return hAccel != nullptr && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (then its document and template), the frame, the application.
    CView* pView = GetActiveView();
    // While SetActiveView is telling the old view, there is no active view and the command starts
    // at the frame.
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CRect AfxInsideBorderSpace(const CRect& rect, const CRect& border)
{
    CRect rest(rect);
    rest.left += border.left;
    rest.top += border.top;
    rest.right -= border.right;
    rest.bottom -= border.bottom;
    // Borders wider than the rectangle give zero size: left 0 and right 100 with 60 on both sides
    // become 60 and 40, and right is then raised to 60. The left and top edges win.
    if (rest.right < rest.left)
        rest.right = rest.left;
    if (rest.bottom < rest.top)
        rest.bottom = rest.top;
    return rest;
}

// ---- Activation shared with the floating windows ----

namespace {

// Packs two values into the single parameter of the window enumeration. It can live on the
// caller's stack because the enumeration finishes before returning.
struct FloatingNotice {
    const CFrameWnd* frame;
    WPARAM flags;
};

BOOL CALLBACK NotifyFloatingWindow(HWND hWnd, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const FloatingNotice*>(lParam);
    // The frame is excluded by hand because IsOwnFloatingWindow accepts the frame's own handle as
    // well.
    if (hWnd != notice->frame->GetSafeHwnd() && notice->frame->IsOwnFloatingWindow(hWnd))
        ::SendMessageW(hWnd, WM_FLOATSTATUS, notice->flags, 0);
    return TRUE;
}

} // namespace

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // A floating window of another frame leaves the activation state to that frame.
    CFrameWnd* pFrame = this;
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop != nullptr && pTop != this && SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0)
        pFrame = pTop;
    // Either way the argument is the window becoming active: on deactivation that is the other
    // window, which is null when it is not known.
    pFrame->SyncActiveState(nState != WA_INACTIVE ? this : pWndOther);
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    // The order matters: a disabled frame is drawn inactive even when it is marked to stay active.
    if ((m_nFlags & WF_STAYACTIVE) != 0)
        bActive = TRUE;
    if (!IsWindowEnabled())
        bActive = FALSE;
    const MSG* pMsg = AfxGetCurrentMessage();
    // The handler's arguments leave out lParam, so it is read from the current message, with 0
    // when that is some other message.
    const LPARAM lParam = pMsg != nullptr && pMsg->message == WM_NCACTIVATE ? pMsg->lParam : 0;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, lParam));
}

BOOL CFrameWnd::IsOwnFloatingWindow(HWND hWnd) const
{
    // GetParent returns the owner of a popup window and the parent of a child, so the climb passes
    // through both kinds and also starts with hWnd itself.
    for (HWND hNext = hWnd; hNext != nullptr; hNext = ::GetParent(hNext)) {
        if (hNext == m_hWnd)
            return m_hWnd != nullptr;
    }
    return FALSE;
}

// Decides whether the frame looks active, given the window that is becoming active. When a
// floating bar is clicked, the frame is deactivated, but the bar belongs to it and answers
// WM_FLOATSTATUS with nonzero, so the frame keeps an active caption. A window the frame does not
// own, or null, makes it inactive.
void CFrameWnd::SyncActiveState(CWnd* pWndActive)
{
    if (m_hWnd == nullptr)
        return;
    const HWND hActive = pWndActive != nullptr ? pWndActive->GetSafeHwnd() : nullptr;
    BOOL bStay = hActive != nullptr && hActive == m_hWnd;
    if (!bStay && hActive != nullptr && IsOwnFloatingWindow(hActive))
        bStay = ::SendMessageW(hActive, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
    // Must be set before WM_NCACTIVATE is sent below, since OnNcActivate reads the flag.
    m_nFlags = bStay ? (m_nFlags | WF_STAYACTIVE) : (m_nFlags & ~WF_STAYACTIVE);
    if (hActive != m_hWnd) {
        // The system drew the caption for the window it activated; draw it for the frame's own state. The
        // floating window keeps its caption meanwhile.
        CWnd* pFloating = bStay ? CWnd::FromHandlePermanent(hActive) : nullptr;
        // The flag is held only around the send and taken off again right after it.
        if (pFloating != nullptr)
            pFloating->ModifyWndFlags(0, WF_KEEPMINIACTIVE);
        SendMessage(WM_NCACTIVATE, bStay && IsWindowEnabled());
        if (pFloating != nullptr)
            pFloating->ModifyWndFlags(WF_KEEPMINIACTIVE, 0);
    }
    // Runs for both outcomes, so the frame's other floating windows follow its state.
    FloatingNotice notice{this, static_cast<WPARAM>(bStay ? FS_ACTIVATE : FS_DEACTIVATE)};
    ::EnumThreadWindows(::GetCurrentThreadId(), NotifyFloatingWindow, reinterpret_cast<LPARAM>(&notice));
}
