// CLxFrameImpl: what the frame's owner-drawn caption reads of the frame.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/docking/BaseControlBar.h"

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

void CLxFrameImpl::CloseNavigator()
{
    if (navigatorWnd != nullptr && ::IsWindow(navigatorWnd))
        ::DestroyWindow(navigatorWnd);
    navigatorWnd = nullptr;
}
