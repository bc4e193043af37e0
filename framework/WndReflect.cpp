// CWnd's own message map: the handlers that hand control messages back to the controls (reflection).
#include "framework/Wnd.h"
#include "framework/Controls.h"

// Sends notifications that Windows delivers to a parent window back to the control they concern,
// so that a control class can draw, measure or colour itself. Each handler finds the control from
// the message's arguments and offers it the current message; if there is no control or it
// declines, Default() runs. Where the message needs an answer, the control's result comes back
// through lResult and is cast to the handler's return type.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
    ON_WM_CHARTOITEM()
    ON_WM_VKEYTOITEM()
END_MESSAGE_MAP()

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // lResult counts only when the reflection reports success; otherwise the default brush is
    // used.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menu items hwndItem holds a menu handle instead of a window handle, so they are drawn by
    // the CMenu object and must not be reflected.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        CMenu* pMenu = CMenu::FromHandle(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
        if (pMenu != nullptr) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

CWnd* CWnd::FindMeasureItemTarget(int nIDCtl, LPMEASUREITEMSTRUCT)
{
    // WM_MEASUREITEM of a list or combo box arrives while the control is still being created.
    HWND hWndChild = ::GetDlgItem(m_hWnd, nIDCtl);
    if (CWnd* pChild = FromHandlePermanent(hWndChild))
        return pChild;
    // At this stage the control's handle is not yet tied to its object, so the lookup above finds
    // none. This result may be null too, which OnMeasureItem checks.
    return AfxGetWndBeingCreated();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // MEASUREITEMSTRUCT carries no window handle, so the control has to be found by its id. Menu
    // items have no control and go straight to the default.
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        CWnd* pChild = FindMeasureItemTarget(nIDCtl, lpMeasureItemStruct);
        if (pChild != nullptr && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult = 0;
    if (pListBox != nullptr && ReflectLastMsg(pListBox->m_hWnd, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult = 0;
    if (pListBox != nullptr && ReflectLastMsg(pListBox->m_hWnd, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // The window's own scroll bars come with a null pScrollBar and have no control to reflect to.
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // The low word of message is the event. Only for creation and destruction is lParam the
    // child's handle; for mouse clicks it holds coordinates and must not be cast.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}
