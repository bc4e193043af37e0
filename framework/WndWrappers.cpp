// CWnd: window relations and the thin wrappers over window functions.
#include "framework/Wnd.h"
#include "framework/Controls.h"
#include "framework/App.h"

namespace {

// The parent of a child window, the owner of a top-level one.
HWND ParentOrOwner(HWND hWnd)
{
    // ::GetParent reports an owner just for windows with WS_POPUP, so an owned overlapped window
    // would look like the end of the chain. Testing WS_CHILD first and asking for GW_OWNER
    // otherwise covers both kinds.
    if (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

// Walks from the object's own run-time class up through m_pBaseClass and compares names, so an
// object of a derived class matches too. The comparison is case-sensitive.
bool IsKindOfName(const CObject* pObject, const char* pszClassName)
{
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (lstrcmpA(pClass->m_lpszClassName, pszClassName) == 0)
            return true;
    }
    return false;
}

} // namespace

void CWnd::DoDataExchange(CDataExchange*) {}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    // -1 means that no tool lies under the point.
    return -1;
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    // Just records the choice in m_nFlags; no tooltip window is created here.
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else
        m_nFlags &= ~WF_TOOLTIPS;
    return TRUE;
}

// Frames are recognised by their run-time class, so that this layer does not depend on CFrameWnd.
BOOL CWnd::IsFrameWnd() const
{
    // True for classes derived from CFrameWnd as well, because the whole chain of base classes is
    // compared.
    return IsKindOfName(this, "CFrameWnd");
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Without an application object the request is dropped silently.
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(dwData, nCmd);
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // The rectangle is changed in place from client size to window size. FALSE tells the system
    // that there is no menu, so the height of a menu bar is not included.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---- relations ----

CFrameWnd* CWnd::GetParentFrame() const
{
    // The climb starts at the parent, so a frame never gets itself as the answer. As ::GetParent
    // gives the owner of a popup, the search also passes from an owned popup into its owner's
    // chain.
    if (m_hWnd == nullptr)
        return nullptr;
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        // reinterpret_cast does not adjust the pointer, so this relies on the CWnd part lying at
        // the very start of a CFrameWnd.
        if (pParent->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Unlike GetParentFrame, a frame counts as its own starting point here, so an outermost frame
    // returns itself.
    CWnd* pFrame = IsFrameWnd() ? const_cast<CWnd*>(this) : reinterpret_cast<CWnd*>(GetParentFrame());
    // Each round moves one frame outwards. For a view in a child frame inside a main frame, it
    // starts at the child frame, moves to the main frame and stops there, since that has no parent
    // frame.
    while (pFrame != nullptr) {
        CWnd* pNext = reinterpret_cast<CWnd*>(pFrame->GetParentFrame());
        if (pNext == nullptr)
            break;
        pFrame = pNext;
    }
    return reinterpret_cast<CFrameWnd*>(pFrame);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Follows parent links and owner links alike, so a control in an owned dialog leads to the
    // dialog's owner. A window with neither returns itself.
    HWND hWnd = m_hWnd;
    for (HWND hNext; (hNext = ParentOrOwner(hWnd)) != nullptr;)
        hWnd = hNext;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Follows owner links alone. A child window has no owner, so it returns itself here, where
    // GetTopLevelParent would climb on.
    HWND hWnd = m_hWnd;
    for (HWND hNext; (hNext = ::GetWindow(hWnd, GW_OWNER)) != nullptr;)
        hWnd = hNext;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetParentOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    // Stops at the first window without WS_CHILD and does not go on to its owner: a control in an
    // owned dialog yields the dialog.
    while (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) {
        HWND hParent = ::GetParent(hWnd);
        if (hParent == nullptr)
            break;
        hWnd = hParent;
    }
    return FromHandle(hWnd);
}

// For an owned popup this returns the owner, as ::GetParent does; several climbs above depend on
// that.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }

CWnd* CWnd::GetOwner() const
{
    // An owner set through SetOwner takes precedence; otherwise the parent serves.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // Stores a handle in this object and leaves the system's own owner link alone, so GetOwner
    // sees the change but ::GetWindow with GW_OWNER does not.
    m_hWndOwner = pOwnerWnd->GetSafeHwnd();
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}

CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
// Covers windows of the calling thread's input queue, whereas GetForegroundWindow looks across the
// whole desktop.
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
// This and the next two setters return the window that held the state before, which may be none.
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the previous id.
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}

CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // A direct child with the id comes first, then a depth-first search.
    HWND hWndChild = ::GetDlgItem(hWnd, nID);
    if (hWndChild != nullptr) {
        // A match deeper inside the child wins over the child itself, so with nested windows
        // sharing an id the innermost one along this path is returned.
        if (::GetTopWindow(hWndChild) != nullptr) {
            if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm))
                return pWnd;
        }
        // With bOnlyPerm a match that has no permanent CWnd gives null, and the search carries on
        // instead of ending there.
        CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
        if (pWnd != nullptr)
            return pWnd;
    }
    // Each recursive call tests the children of the window passed in, not that window, so its id
    // must have been checked one level up, by the ::GetDlgItem call.
    for (hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm))
            return pWnd;
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : nullptr;
    if (pAlternateOwner == nullptr) {
        // With no alternate given, a child is centred on its parent and a top-level window on its
        // owner.
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        if (hWndCenter != nullptr) {
            // The owner or parent may name another window to centre on; a zero reply keeps the
            // current choice.
            HWND hWndTemp = reinterpret_cast<HWND>(::SendMessage(hWndCenter, WM_QUERYCENTERWND, 0, 0));
            if (hWndTemp != nullptr)
                hWndCenter = hWndTemp;
        }
    }
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    // From here rcCenter is what to centre on and rcArea is the limit to stay within. Both are in
    // screen coordinates for a top-level window and in the parent's client coordinates for a
    // child, as SetWindowPos expects in each case.
    if (!(dwStyle & WS_CHILD)) {
        if (hWndCenter != nullptr) {
            DWORD dwAlternateStyle = static_cast<DWORD>(::GetWindowLong(hWndCenter, GWL_STYLE));
            // A hidden or minimized window has no useful position on screen, so the work area of a
            // monitor is used instead.
            if (!(dwAlternateStyle & WS_VISIBLE) || (dwAlternateStyle & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
        MONITORINFO mi{};
        // ::GetMonitorInfo fails unless the size is filled in beforehand.
        mi.cbSize = sizeof(mi);
        if (hWndCenter == nullptr) {
            HWND hWndDefault = AfxGetMainWnd()->GetSafeHwnd();
            ::GetMonitorInfo(::MonitorFromWindow(hWndDefault != nullptr ? hWndDefault : m_hWnd,
                                                 MONITOR_DEFAULTTOPRIMARY), &mi);
            rcCenter = mi.rcWork;
            rcArea = mi.rcWork;
        } else {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::GetMonitorInfo(::MonitorFromWindow(hWndCenter, MONITOR_DEFAULTTONEAREST), &mi);
            rcArea = mi.rcWork;
        }
    } else {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        // The centre rectangle starts in its own window's client coordinates and is then mapped to
        // the parent's, as two points.
        if (hWndCenter == nullptr)
            hWndCenter = hWndParent;
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<POINT*>(&rcCenter), 2);
    }
    // Only the width and height of rcDlg matter. A centre spanning 100 to 500 and a window 200
    // wide give 300 - 100 = 200.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // The right edge is limited before the left, so the left wins when the window is too wide: in
    // an area from 0 to 800, a width of 1000 gives -200 here and then 0. Top and bottom follow the
    // same order, which keeps the caption reachable.
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    // SWP_NOSIZE makes the -1 sizes irrelevant, and SWP_NOZORDER does the same for the null
    // insert-after window.
    SetWindowPos(nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- style and state ----

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    // Bits are added after the removal, so a bit in both masks ends up set. Style 5 with remove 1
    // and add 2 becomes 6.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change, not that the call failed.
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
    // The system caches frame data, so a changed border shows only after SetWindowPos with
    // SWP_FRAMECHANGED, which the caller passes in nFlags. Zero skips this step.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_EXSTYLE));
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // Same contract as ModifyStyle, applied to the extended style bits.
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLong(hWnd, GWL_EXSTYLE, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // The system checks length, so it is set here and callers need not do it.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // Works on a copy because the caller's structure is const and its length may not be set.
    WINDOWPLACEMENT wp = *lpwndpl;
    wp.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &wp);
}

// ---- size and position ----

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pointer becomes a null handle, which equals HWND_TOP: without SWP_NOZORDER the window
    // moves to the top of the Z order.
    HWND hWndInsertAfter = pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr;
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    // The rectangle was converted as two separate points. In a mirrored window x runs the other
    // way, so left comes out greater than right, and the swap restores left <= right.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        std::swap(lpRect->left, lpRect->right);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    // Mirroring reverses the two edges in this direction as well.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        std::swap(lpRect->left, lpRect->right);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

// ---- painting ----

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
// Covers the whole window including caption and borders, unlike GetDC; both need a matching
// ReleaseDC.
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    return CDC::FromHandle(::GetDCEx(m_hWnd, static_cast<HRGN>(prgnClip->GetSafeHandle()), flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // This DC must be given back through EndPaint with the same PAINTSTRUCT, not through
    // ReleaseDC.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    ::ValidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, static_cast<HRGN>(prgnUpdate->GetSafeHandle()),
                            lpRectUpdate, flags);
}

// The window draws itself into the given DC; dwFlags holds PRF_ bits that choose the parts.
void CWnd::Print(CDC* pDC, DWORD dwFlags) const
{
    ::SendMessage(m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), dwFlags);
}

void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const
{
    ::SendMessage(m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), dwFlags);
}

// ---- text and font ----

void CWnd::GetWindowText(CString& rString) const
{
    // The length excludes the terminator, hence the + 1 below. It may exceed the real text length,
    // so ReleaseBuffer measures the string again.
    int nLength = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBuffer(nLength + 1), nLength + 1);
    rString.ReleaseBuffer();
}

// The window does not take ownership of the font, which must outlive its use there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // Returns the previous icon of that size, which the window does not destroy.
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                                 reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // ::MessageBox would show a standard error title for a null caption.
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

// ---- dialog items ----

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // The ids must be consecutive, and both ends are included. The first button with a nonzero
    // state wins; 0 means none, so 0 cannot serve as a button id here.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        if (IsDlgButtonChecked(nID))
            return nID;
    }
    return 0;
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string along with the result 0.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    int nLength = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, rString.GetBuffer(nLength + 1), nLength + 1);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

// ---- scroll bars ----

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // With no scroll bar control, EnableScrollBarCtrl falls back to the window's own bars.
    return nullptr;
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    // A separate control is enabled or greyed, while a built-in bar is shown or hidden.
    if (CScrollBar* pScrollBar = GetScrollBarCtrl(nBar))
        pScrollBar->EnableWindow(bEnable);
    else
        ShowScrollBar(static_cast<UINT>(nBar), bEnable);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // The system requires cbSize; the caller still has to fill in fMask and the values.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Overwrites the caller's mask, so fields outside nMask are not filled in.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The largest position the thumb can reach is less than nMax once a page size is set. A range
    // up to 99 with a page of 10 gives 99 - 9 = 90; with page 0 it stays 99.
    int nMax = info.nMax;
    if (info.nPage > 0)
        nMax -= static_cast<int>(info.nPage) - 1;
    return nMax;
}

// ---- menus ----

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

BOOL CWnd::HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite)
{
    return ::HiliteMenuItem(m_hWnd, pMenu->GetSafeHmenu(), nIDHiliteItem, nHilite);
}
