// CLxFrameImpl: opening the windows navigator, through the sheets area that shows it.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/toolbars/ToolBar.h"

HWND CLxNavigatorServices::ShowWindowsNavigator(CLxFrameImpl*, CWnd*)
{
    return nullptr;
}

BOOL CLxNavigatorServices::IsPopupWindowBeingCreated(CWnd*)
{
    return FALSE;
}

namespace {

CLxServicesSlot& NavigatorServicesSlot()
{
    static CLxNavigatorServices defaults;
    static CLxServicesSlot slot("sheets", "CLxNavigatorServices", defaults);
    return slot;
}

// Every slot of a linked file is listed from this file's static initialisation at the latest.
bool ListNavigatorSlot()
{
    NavigatorServicesSlot();
    return true;
}

[[maybe_unused]] const bool g_navigatorSlotListed = ListNavigatorSlot();

} // namespace

CLxNavigatorServices& LxNavigatorServices()
{
    return static_cast<CLxNavigatorServices&>(NavigatorServicesSlot().Current());
}

CLxNavigatorServices* LxSetNavigatorServices(CLxNavigatorServices* services)
{
    return static_cast<CLxNavigatorServices*>(NavigatorServicesSlot().Set(services));
}

BOOL CLxFrameImpl::ShowWindowsNavigator(BOOL backwards)
{
    CWnd* main = isDetachedFrame ? AfxGetMainWnd() : frame;
    auto* mdi = main != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, main) : nullptr;
    if (mdi == nullptr || mdi->GetSafeHwnd() == nullptr)
        return FALSE;
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && ::GetFocus() == menuBar->GetSafeHwnd())
        mdi->SetFocus();
    if (navigatorWnd != nullptr && ::IsWindow(navigatorWnd))
        return TRUE;
    CLxFrameImpl& impl = mdi->GetFrameImpl();
    impl.navigatorBackwards = backwards;
    impl.navigatorWnd = LxNavigatorServices().ShowWindowsNavigator(&impl, frame);
    navigatorWnd = impl.navigatorWnd;
    // FALSE when the alert could not be made: TRUE would swallow Ctrl+Tab with nothing shown.
    return navigatorWnd != nullptr;
}
