/*
 * Passes window messages to the dialog implementation and combines its answer with the base class.
 * Handlers with a result use the base or the default when the implementation declines, while those
 * without one run both sides in an order that matters. The window position handler also keeps the
 * shadow in step with the window.
 */
#include "uilib/dialogs/DlgImplHost.h"
#include "framework/FrameworkDlg.h"
#include "framework/PropertySheet.h"
#include "uilib/dialogs/ShadowManager.h"

template <class Base>
void CLxDlgImplHost<Base>::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    Base::OnActivate(state, other, minimized);
    m_impl.OnActivate(state, other);
}

template <class Base>
void CLxDlgImplHost<Base>::OnNcPaint()
{
    // Default repeats the current message with the system's own handling.
    if (!m_impl.OnNcPaint())
        this->Default();
}

template <class Base>
void CLxDlgImplHost<Base>::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The implementation may have lowered the rectangle already; the base continues from the
    // changed values.
    if (!m_impl.OnNcCalcSize(calcValidRects, params))
        Base::OnNcCalcSize(calcValidRects, params);
}

template <class Base>
LRESULT CLxDlgImplHost<Base>::OnNcHitTest(CPoint point)
{
    const UINT hit = m_impl.OnNcHitTest(point);
    return hit != 0 ? hit : Base::OnNcHitTest(point);
}

template <class Base>
void CLxDlgImplHost<Base>::OnNcMouseMove(UINT hitTest, CPoint point)
{
    m_impl.OnNcMouseMove(hitTest, point);
    Base::OnNcMouseMove(hitTest, point);
}

template <class Base>
void CLxDlgImplHost<Base>::OnMouseMove(UINT flags, CPoint point)
{
    m_impl.OnMouseMove(point);
    Base::OnMouseMove(flags, point);
}

template <class Base>
void CLxDlgImplHost<Base>::OnLButtonUp(UINT flags, CPoint point)
{
    m_impl.OnLButtonUp(point);
    Base::OnLButtonUp(flags, point);
}

template <class Base>
void CLxDlgImplHost<Base>::OnWindowPosChanged(WINDOWPOS* pos)
{
    // Just frame changes are forwarded. A size change without that flag has to reach the region
    // through UpdateFrameRegionForSize.
    if (pos != nullptr && (pos->flags & SWP_FRAMECHANGED) != 0)
        m_impl.OnWindowPosChanged(pos);
    Base::OnWindowPosChanged(pos);
    // Runs for plain moves too, after the base has handled the new position.
    if (m_impl.m_shadowManager != nullptr)
        m_impl.m_shadowManager->Reposition();
}

template <class Base>
void CLxDlgImplHost<Base>::OnEnable(BOOL enable)
{
    Base::OnEnable(enable);
    // Runs after the base and repaints the caption and shadow for the new state; a disabled window
    // is drawn inactive.
    m_impl.OnNcActivate(enable);
}

template <class Base>
void CLxDlgImplHost<Base>::OnGetMinMaxInfo(MINMAXINFO* info)
{
    m_impl.OnGetMinMaxInfo(info);
    Base::OnGetMinMaxInfo(info);
}

template <class Base>
void CLxDlgImplHost<Base>::OnSysCommand(UINT command, LPARAM lParam)
{
    // Comes first so that the shadow sides are hidden before the base starts to minimize the
    // window.
    m_impl.OnSysCommand(command);
    Base::OnSysCommand(command, lParam);
}

template <class Base>
BOOL CLxDlgImplHost<Base>::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_impl.OnSetCursor())
        return TRUE;
    return Base::OnSetCursor(wnd, hitTest, message);
}

template <class Base>
BOOL CLxDlgImplHost<Base>::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    return m_impl.OnNeedToolTipText(header, result);
}

template <class Base>
LRESULT CLxDlgImplHost<Base>::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & 1) != 0)
        m_impl.UpdateToolTips();
    return 0;
}

template <class Base>
LRESULT CLxDlgImplHost<Base>::OnDWMCompositionChanged(WPARAM, LPARAM)
{
    m_impl.OnDWMCompositionChanged();
    return 0;
}

template <class Base>
BOOL CLxDlgImplHost<Base>::PreTranslateMessage(MSG* msg)
{
    if (m_impl.PreTranslateMessage(msg))
        return TRUE;
    return Base::PreTranslateMessage(msg);
}

template <class Base>
BOOL CLxDlgImplHost<Base>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_impl.OnCommand(wParam, lParam))
        return TRUE;
    return Base::OnCommand(wParam, lParam);
}

// The method bodies live in this .cpp, so a base needs its own line here or its users will not
// link.
template class CLxDlgImplHost<CDialog>;
template class CLxDlgImplHost<CPropertySheet>;
template class CLxDlgImplHost<CPropertyPage>;
