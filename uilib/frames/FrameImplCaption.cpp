// CLxFrameImpl: what the frame's owner-drawn caption reads of the frame.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/frames/FrameRibbonServices.h"

namespace {

HWND BarWindow(const CLxBaseControlBar* bar)
{
    return bar != nullptr ? bar->GetSafeHwnd() : nullptr;
}

} // namespace

HWND CLxFrameImpl::RibbonWindow()
{
    return BarWindow(ribbonBar);
}

HWND CLxFrameImpl::RibbonStatusBarWindow()
{
    return BarWindow(ribbonStatusBar);
}

BOOL CLxFrameImpl::SetStatusBarInBorder(BOOL inBorder)
{
    if (ribbonStatusBar == nullptr || ribbonStatusBar->GetSafeHwnd() == nullptr)
        return FALSE;
    return LxFrameRibbonServices().SetStatusBarInBorder(ribbonStatusBar, inBorder);
}

void CLxFrameImpl::NoteAddedBar(CLxBaseControlBar* bar)
{
    switch (bar != nullptr ? LxFrameRibbonServices().RibbonBarRole(bar) : 0) {
    case 1: ribbonBar = bar; break;
    case 2: ribbonStatusBar = bar; break;
    default: break;
    }
}

void CLxFrameImpl::CloseNavigator()
{
    if (navigatorWnd != nullptr && ::IsWindow(navigatorWnd))
        ::DestroyWindow(navigatorWnd);
    navigatorWnd = nullptr;
}
