/*
 * Keeps a property sheet's tab host and pages fitted to the client area. Initialization, tab
 * changes and resizing each run the base class's handling first and then FitTabsAndPages, which
 * works on the windows that exist by then. Resizing also passes the active page through
 * OnActivatePage when the library tab window exists, so that the page ends up in that window's
 * page area.
 */
#include "uilib/sheets/PropertySheetCtrl.h"
#include "uilib/sheets/PropertyPage.h"

IMPLEMENT_DYNAMIC(CLxPropertySheetCtrl, CLxPropertySheet)

BEGIN_MESSAGE_MAP(CLxPropertySheetCtrl, CLxPropertySheet)
    ON_WM_SIZE()
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

CLxPropertySheetCtrl::CLxPropertySheetCtrl() : CLxPropertySheet(L"", nullptr, 0) {}

CLxPropertySheetCtrl::CLxPropertySheetCtrl(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CLxPropertySheet(caption, parent, selectPage)
{
}

BOOL CLxPropertySheetCtrl::PreTranslateMessage(MSG* msg)
{
    // The table comes first, so a key it translates never reaches the base class; without a table
    // the message goes straight on.
    if (accelerators != nullptr && ::TranslateAcceleratorW(m_hWnd, accelerators, msg))
        return TRUE;
    return CLxPropertySheet::PreTranslateMessage(msg);
}

BOOL CLxPropertySheetCtrl::OnInitDialog()
{
    const BOOL result = CLxPropertySheet::OnInitDialog();
    // Lets the parent dialog's Tab key handling step into the controls inside this child window.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    separatorUnderPage = FALSE;
    FitTabsAndPages();
    return result;
}

BOOL CLxPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // This runs before the system switches pages (in the default procedure), so it fits the pages made so far: a
    // page shown for the first time keeps the system's size until the next resize.
    const BOOL refit = header != nullptr && header->code == TCN_SELCHANGE;
    const BOOL handled = CLxPropertySheet::OnNotify(wParam, lParam, result);
    if (refit)
        FitTabsAndPages();
    return handled;
}

void CLxPropertySheetCtrl::FitTabsAndPages()
{
    CWnd* host = CWnd::FromHandle(GetTabControl());
    if (navigationTabs.GetSafeHwnd() != nullptr) {
        navigationTabs.SetTabOptionB(FALSE);
        host = &navigationTabs;
    }
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    host->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        page->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The page keeps its position and reaches down to the client's bottom edge: in a client
        // 400 high, a page whose top is at 30 becomes 370 high.
        page->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - rect.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxPropertySheetCtrl::OnSize(UINT type, int cx, int cy)
{
    SetRedraw(FALSE);
    CLxPropertySheet::OnSize(type, cx, cy);
    FitTabsAndPages();
    CPropertyPage* active = GetActivePage();
    if (navigationTabs.GetSafeHwnd() != nullptr && active != nullptr)
        OnActivatePage(active);
    if (auto* page = DYNAMIC_DOWNCAST(CLxPropertyPage, active))
        page->AdjustControlsLayout();
    // Turning redraw on again repaints nothing by itself, so the call after it paints the frame
    // and all children at once.
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxPropertySheetCtrl::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    CWnd* parent = GetParent();
    if (m_impl.m_dragClientArea && hitTest == HTCAPTION && parent != nullptr) {
        parent->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return;
    }
    CLxPropertySheet::OnNcLButtonDown(hitTest, point);
}

void CLxPropertySheetCtrl::PostNcDestroy()
{
    CLxPropertySheet::PostNcDestroy();
    // A modeless instance with autoDelete set must come from new. The delete stays last, as no
    // member may be touched after it.
    if (m_bModeless && autoDelete)
        delete this;
}
