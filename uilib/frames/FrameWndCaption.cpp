// CLxFrameWnd: the non-client messages, offered to the frame implementation's caption first.
#include "framework/Pch.h"
#include "uilib/frames/FrameWnd.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/visual/VisualManager.h"

// Offers the frame's non-client, mouse and caption messages to m_frameImpl.caption and falls back
// on default handling. For painting, activation, hit testing and size calculation, a non-zero
// answer from the caption ends the message. Mouse, text and system command handlers notify the
// caption and also run the default. In full-screen mode, the size limits come from the full-screen
// helper alone.
void CLxFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (m_frameImpl.fullScreen.m_bFullScreen) {
        m_frameImpl.fullScreen.GetMinMaxInfo(info);
        return;
    }
    m_frameImpl.caption.OnGetMinMaxInfo(info);
    Default();
}

LRESULT CLxFrameWnd::OnNcPaintMessage(WPARAM, LPARAM)
{
    if (m_frameImpl.caption.OnNcPaint())
        return 0;
    return Default();
}

LRESULT CLxFrameWnd::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    if (m_frameImpl.caption.OnNcActivate(static_cast<BOOL>(wParam)))
        return TRUE;
    return CFrameWnd::OnNcActivate(static_cast<BOOL>(wParam));
}

LRESULT CLxFrameWnd::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign: on a monitor left of the primary one, a low word of 0xFFF6
    // means -10, not 65526.
    const CPoint screen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const UINT hit = m_frameImpl.caption.OnNcHitTest(screen);
    return hit != 0 ? static_cast<LRESULT>(hit) : Default();
}

LRESULT CLxFrameWnd::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    const int answer =
        m_frameImpl.caption.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    return answer != 0 ? answer : Default();
}

void CLxFrameWnd::OnNcMouseMove(UINT hitTest, CPoint point)
{
    m_frameImpl.caption.OnNcMouseMove(hitTest, point);
    // A maximised owner-drawn frame keeps the system from tracking its caption.
    const CLxBaseControlBar* ribbon = m_frameImpl.ribbonBar;
    const BOOL ribbonCaption = ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && ribbon->IsWindowVisible() &&
                               m_frameImpl.RibbonReplacesCaption();
    // A visible ribbon that replaces the caption is exempt and still gets default handling.
    if (hitTest == HTCAPTION && IsZoomed() && !ribbonCaption && CLxVisualManager::GetInstance()->IsOwnerDrawnFrame())
        return;
    Default();
}

void CLxFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    m_frameImpl.caption.OnLButtonUp(point);
    Default();
}

void CLxFrameWnd::OnMouseMove(UINT, CPoint point)
{
    m_frameImpl.caption.OnMouseMove(point);
    Default();
}

void CLxFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    m_frameImpl.caption.OnLButtonDown(point);
    Default();
}

void CLxFrameWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    Default();
    // Default handling runs first because it may adjust pos, so the caption sees the final size.
    if (IsZoomed())
        m_frameImpl.caption.OnWindowPosChanging(pos->cx, pos->cy);
}

void CLxFrameWnd::OnSysCommand(UINT command, LPARAM lParam)
{
    m_frameImpl.caption.OnSysCommand(command, lParam);
    Default();
}

int CLxFrameWnd::OnSetText(LPCTSTR text)
{
    // The window stores the new text before the caption is told, so a repaint finds it in place.
    const int result = static_cast<int>(Default());
    m_frameImpl.caption.OnSetText(text);
    return result;
}

LRESULT CLxFrameWnd::OnDwmCompositionChanged(WPARAM, LPARAM)
{
    m_frameImpl.caption.OnDWMCompositionChanged();
    return 0;
}
