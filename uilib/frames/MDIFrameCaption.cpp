// CLxMDIFrameWnd: the non-client messages, offered to the frame implementation's caption first.
#include "framework/Pch.h"
#include "uilib/frames/MDIFrameWnd.h"

LRESULT CLxMDIFrameWnd::OnNcPaintMessage(WPARAM, LPARAM)
{
    if (m_frameImpl.caption.OnNcPaint())
        return 0;
    return Default();
}

LRESULT CLxMDIFrameWnd::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    const CPoint screen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const UINT hit = m_frameImpl.caption.OnNcHitTest(screen);
    return hit != 0 ? static_cast<LRESULT>(hit) : Default();
}

LRESULT CLxMDIFrameWnd::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    const int answer =
        m_frameImpl.caption.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    return answer != 0 ? answer : Default();
}

void CLxMDIFrameWnd::OnNcMouseMove(UINT hitTest, CPoint point)
{
    m_frameImpl.caption.OnNcMouseMove(hitTest, point);
    Default();
}

void CLxMDIFrameWnd::OnMouseMove(UINT, CPoint point)
{
    m_frameImpl.caption.OnMouseMove(point);
    Default();
}

void CLxMDIFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    m_frameImpl.caption.OnLButtonUp(point);
    Default();
}

void CLxMDIFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    m_frameImpl.caption.OnLButtonDown(point);
    Default();
}

int CLxMDIFrameWnd::OnSetText(LPCTSTR text)
{
    const int result = static_cast<int>(Default());
    m_frameImpl.caption.OnSetText(text);
    return result;
}
