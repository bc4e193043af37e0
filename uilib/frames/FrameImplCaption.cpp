// CLxFrameImpl: what the frame's owner-drawn caption reads of the frame.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/frames/FrameRibbonServices.h"

namespace {

// Passes the caption, activation and size questions of the frame on to the ribbon area's services,
// and keeps the two bar pointers they work with. NoteAddedBar sets those pointers; the forwarding
// methods then check that the bar has a window, so a frame without a ribbon gets FALSE or no
// effect. CloseNavigator stands apart and ends the navigator window.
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

// The ribbon bar's share of the caption, through the ribbon area's services.

BOOL CLxFrameImpl::RibbonReplacesCaption()
{
    return RibbonWindow() != nullptr && LxFrameRibbonServices().ReplacesCaption(ribbonBar);
}

BOOL CLxFrameImpl::RibbonLetsSystemHitTest()
{
    return RibbonWindow() != nullptr && LxFrameRibbonServices().LetsSystemHitTestCaption(ribbonBar);
}

void CLxFrameImpl::RibbonDeactivate(BOOL cancelModes)
{
    if (RibbonWindow() == nullptr)
        return;
    // Leaving keyboard mode takes the key tips away; the bar's cancel does that and also stops its auto-repeat,
    // tracking and tooltip.
    if (cancelModes)
        ribbonBar->SendMessage(WM_CANCELMODE);
    else
        LxFrameRibbonServices().DeactivateKeyboardMode(ribbonBar, FALSE);
}

void CLxFrameImpl::RibbonSetActiveFrameState(BOOL active)
{
    if (RibbonWindow() != nullptr)
        LxFrameRibbonServices().SetActiveFrameState(ribbonBar, active);
}

void CLxFrameImpl::RibbonSize(int cx, int cy)
{
    if (RibbonWindow() != nullptr)
        LxFrameRibbonServices().FrameSized(ribbonBar, cx, cy);
}

BOOL CLxFrameImpl::RibbonLookChanged()
{
    return RibbonWindow() != nullptr && LxFrameRibbonServices().LookChanged(ribbonBar);
}

void CLxFrameImpl::RibbonCompositionChanged()
{
    if (RibbonWindow() != nullptr)
        LxFrameRibbonServices().CompositionChanged(ribbonBar);
}

BOOL CLxFrameImpl::SetStatusBarInBorder(BOOL inBorder)
{
    if (ribbonStatusBar == nullptr || ribbonStatusBar->GetSafeHwnd() == nullptr)
        return FALSE;
    return LxFrameRibbonServices().SetStatusBarInBorder(ribbonStatusBar, inBorder);
}

// Role 1 is kept as ribbonBar and role 2 as ribbonStatusBar. Any other role, including the 0 used
// for a null bar, leaves both pointers as they are; a later bar with the same role replaces the
// earlier one.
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
    // The handle may outlive its window, so IsWindow is asked before destroying. It is cleared in
    // both cases.
    if (navigatorWnd != nullptr && ::IsWindow(navigatorWnd))
        ::DestroyWindow(navigatorWnd);
    navigatorWnd = nullptr;
}
