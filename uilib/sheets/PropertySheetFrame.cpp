// The sheet's frame, caption and system messages, handed to the dialog implementation first.
#include "uilib/sheets/PropertySheet.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

void CLxPropertySheet::OnNcPaint()
{
    if (IsChildSheet() && (GetStyle() & WS_BORDER) != 0 && IsVisualManagerStyle()) {
        CLxVisualManager::GetInstance()->DrawControlBorderOfWindow(this);
        return;
    }
    if (!m_impl.OnNcPaint())
        Default();
}

void CLxPropertySheet::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (!m_impl.OnNcCalcSize(calcValidRects, params))
        CPropertySheet::OnNcCalcSize(calcValidRects, params);
}

LRESULT CLxPropertySheet::OnNcHitTest(CPoint point)
{
    const UINT hit = m_impl.OnNcHitTest(point);
    return hit != 0 ? hit : CPropertySheet::OnNcHitTest(point);
}

void CLxPropertySheet::OnNcMouseMove(UINT hitTest, CPoint point)
{
    m_impl.OnNcMouseMove(hitTest, point);
    CPropertySheet::OnNcMouseMove(hitTest, point);
}

void CLxPropertySheet::OnMouseMove(UINT flags, CPoint point)
{
    m_impl.OnMouseMove(point);
    CPropertySheet::OnMouseMove(flags, point);
}

void CLxPropertySheet::OnLButtonUp(UINT flags, CPoint point)
{
    m_impl.OnLButtonUp(point);
    CPropertySheet::OnLButtonUp(flags, point);
}

void CLxPropertySheet::OnWindowPosChanged(WINDOWPOS* pos)
{
    if (pos != nullptr && (pos->flags & SWP_FRAMECHANGED) != 0)
        m_impl.OnWindowPosChanged(pos);
    CPropertySheet::OnWindowPosChanged(pos);
    if (m_impl.m_shadowManager != nullptr)
        m_impl.m_shadowManager->Reposition();
}

BOOL CLxPropertySheet::OnNcActivate(BOOL active)
{
    const BOOL result = static_cast<BOOL>(Default());
    if (result)
        m_impl.OnNcActivate(active);
    return result;
}

void CLxPropertySheet::OnEnable(BOOL enable)
{
    CPropertySheet::OnEnable(enable);
    m_impl.OnNcActivate(enable);
}

int CLxPropertySheet::OnSetText(LPCTSTR text)
{
    const int result = static_cast<int>(Default());
    if (result && IsVisualManagerStyle() && m_impl.m_frameMode)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return result;
}

void CLxPropertySheet::OnSysColorChange()
{
    CPropertySheet::OnSysColorChange();
    if (AfxGetMainWnd() == this) {
        g_globalUiData.UpdateSysColors();
        CLxVisualManager::GetInstance()->RefreshColors();
    }
}

LRESULT CLxPropertySheet::OnThemeChanged()
{
    const LRESULT result = Default();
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

LRESULT CLxPropertySheet::OnDWMCompositionChanged(WPARAM, LPARAM)
{
    m_impl.OnDWMCompositionChanged();
    return 0;
}

void CLxPropertySheet::OnShowWindow(BOOL show, UINT status)
{
    if (m_impl.LoadPlacement()) {
        CRect client;
        GetClientRect(&client);
        if (navigationTabs.GetSafeHwnd() != nullptr) {
            CRect rect;
            navigationTabs.GetWindowRect(&rect);
            navigationTabs.SetWindowPos(nullptr, 0, 0, rect.Width() + client.Width() - lastClientSize.cx,
                                        rect.Height() + client.Height() - lastClientSize.cy,
                                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            navigationTabs.ShowTab(GetActiveIndex());
        } else if (m_impl.m_layout != nullptr && SideNavigation() != nullptr) {
            SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(GetActiveIndex()), 0);
        }
    }
    CPropertySheet::OnShowWindow(show, status);
}
