// CLxFrameImpl: the frame's owner-drawn caption and borders, handed one to one to the caption object, and what
// the caption reads of the frame. A caption is owner-drawn only when the look asks for it (IsOwnerDrawCaption);
// otherwise every answer leaves the message to the system.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/docking/BaseControlBar.h"

namespace {

HWND BarWindow(const CLxBaseControlBar* bar)
{
    return bar != nullptr ? bar->GetSafeHwnd() : nullptr;
}

} // namespace

BOOL CLxFrameImpl::OnNcPaint()
{
    return caption.OnNcPaint();
}

int CLxFrameImpl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    return caption.OnNcCalcSize(calcValidRects, params);
}

UINT CLxFrameImpl::OnNcHitTest(CPoint screen)
{
    return caption.OnNcHitTest(screen);
}

BOOL CLxFrameImpl::OnNcActivate(BOOL active)
{
    return caption.OnNcActivate(active);
}

void CLxFrameImpl::OnNcMouseMove(UINT hitTest, CPoint screen)
{
    caption.OnNcMouseMove(hitTest, screen);
}

void CLxFrameImpl::OnLButtonDown(CPoint client)
{
    caption.OnLButtonDown(client);
}

void CLxFrameImpl::OnLButtonUp(CPoint client)
{
    caption.OnLButtonUp(client);
}

void CLxFrameImpl::OnMouseMove(CPoint client)
{
    caption.OnMouseMove(client);
}

void CLxFrameImpl::OnSetText(LPCTSTR text)
{
    caption.OnSetText(text);
}

void CLxFrameImpl::OnGetMinMaxInfo(MINMAXINFO* info)
{
    caption.OnGetMinMaxInfo(info);
}

void CLxFrameImpl::OnWindowPosChanging(int& cx, int& cy)
{
    caption.OnWindowPosChanging(cx, cy);
}

void CLxFrameImpl::OnWindowPosChanged(const WINDOWPOS* pos)
{
    caption.OnWindowPosChanged(pos);
}

void CLxFrameImpl::OnSysCommand(UINT command, LPARAM lParam)
{
    caption.OnSysCommand(command, lParam);
}

void CLxFrameImpl::OnActivateApp(BOOL active)
{
    caption.OnActivateApp(active);
}

void CLxFrameImpl::OnChangeVisualManager()
{
    caption.OnChangeVisualManager();
}

void CLxFrameImpl::OnDWMCompositionChanged()
{
    caption.OnDWMCompositionChanged();
}

void CLxFrameImpl::UpdateCaptionButtons()
{
    caption.UpdateCaptionButtons();
}

CRect CLxFrameImpl::GetCaptionRect()
{
    return caption.GetCaptionRect();
}

void CLxFrameImpl::GetMaximizedRect(CRect& rect)
{
    caption.GetMaximizedRect(rect);
}

HWND CLxFrameImpl::RibbonWindow()
{
    return BarWindow(ribbonBar);
}

HWND CLxFrameImpl::RibbonStatusBarWindow()
{
    return BarWindow(ribbonStatusBar);
}

void CLxFrameImpl::CloseNavigator()
{
    if (navigatorWnd != nullptr && ::IsWindow(navigatorWnd))
        ::DestroyWindow(navigatorWnd);
    navigatorWnd = nullptr;
}
