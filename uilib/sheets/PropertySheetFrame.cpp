// The sheet's frame, caption and system messages, handed to the dialog implementation first.
#include "uilib/sheets/PropertySheet.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

void CLxPropertySheet::OnNcPaint()
{
    // A bordered child sheet in visual manager mode gets its border from the manager alone; the
    // base class's painting is skipped.
    if (IsChildSheet() && (GetStyle() & WS_BORDER) != 0 && IsVisualManagerStyle()) {
        CLxVisualManager::GetInstance()->DrawControlBorderOfWindow(this);
        return;
    }
    CLxDlgImplHost<CPropertySheet>::OnNcPaint();
}

BOOL CLxPropertySheet::OnNcActivate(BOOL active)
{
    const BOOL result = static_cast<BOOL>(Default());
    // The dialog implementation hears of the change only when the default procedure has accepted
    // it.
    if (result)
        m_impl.OnNcActivate(active);
    return result;
}

int CLxPropertySheet::OnSetText(LPCTSTR text)
{
    const int result = static_cast<int>(Default());
    // The default procedure has stored the new text by now, so repainting the frame shows it at
    // once.
    if (result && IsVisualManagerStyle() && m_impl.m_frameMode)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return result;
}

void CLxPropertySheet::OnSysColorChange()
{
    CPropertySheet::OnSysColorChange();
    // The colours are shared by the whole application, so only a sheet that is its main window
    // refreshes them.
    if (AfxGetMainWnd() == this) {
        g_globalUiData.UpdateSysColors();
        CLxVisualManager::GetInstance()->RefreshColors();
    }
}

LRESULT CLxPropertySheet::OnThemeChanged()
{
    const LRESULT result = Default();
    // The manager's colours are renewed before the sheet is told of the change.
    CLxVisualManager::GetInstance()->RefreshColors();
    OnChangeVisualManager(0, 0);
    return result;
}

LRESULT CLxPropertySheet::OnDpiChanged(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    OnChangeVisualManager(0, 0);
    return result;
}

void CLxPropertySheet::OnShowWindow(BOOL show, UINT status)
{
    if (m_impl.LoadPlacement()) {
        CRect client;
        GetClientRect(&client);
        if (navigationTabs.GetSafeHwnd() != nullptr) {
            CRect rect;
            navigationTabs.GetWindowRect(&rect);
            // The tab window grows or shrinks by the change in client size since lastClientSize:
            // if the client went from 400 to 500 wide, a tab window 380 wide becomes 480. ShowTab
            // then fits the active page to the new area.
            navigationTabs.SetWindowPos(nullptr, 0, 0, rect.Width() + client.Width() - lastClientSize.cx,
                                        rect.Height() + client.Height() - lastClientSize.cy,
                                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            navigationTabs.ShowTab(GetActiveIndex());
        } else if (m_impl.m_layout != nullptr && SideNavigation() != nullptr) {
            // Selects the page that is already active, so the current page stays the same.
            SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(GetActiveIndex()), 0);
        }
    }
    CPropertySheet::OnShowWindow(show, status);
}
