/*
 * Lets docking code call on toolbars and frames through two replaceable service objects. Each slot
 * starts with a default object that offers no layout or menus and allows closing. The plain
 * accessors return the slot's current object, and the LxSet functions put in another.
 */
#include "framework/Pch.h"
#include "uilib/docking/DockingLinks.h"

BOOL CLxToolbarDockingServices::HasCustomizeButton(CWnd*, BOOL& enabled)
{
    // Set even though the answer is FALSE, so the caller's variable holds a defined value.
    enabled = FALSE;
    return FALSE;
}
CSize CLxToolbarDockingServices::CalcLayoutSize(CWnd*, int, BOOL)
{
    return CSize(0, 0);
}
CSize CLxToolbarDockingServices::CurrentLayoutSize(CWnd*)
{
    return CSize(0, 0);
}
void CLxToolbarDockingServices::ShowOptionsMenu(CWnd*, CWnd*, CPoint) {}

BOOL CLxToolbarDockingServices::ShowBarMenu(CWnd*, CPoint, HMENU)
{
    return FALSE;
}
BOOL CLxToolbarDockingServices::HasContextMenuManager()
{
    return FALSE;
}
UINT CLxToolbarDockingServices::TrackContextMenu(HMENU, CPoint, CWnd*, BOOL)
{
    return 0;
}
BOOL CLxFrameDockingServices::CanCloseMiniFrame(CFrameWnd*, CWnd*)
{
    // Closing must be allowed by default, or mini frames could not be closed without a frame
    // service.
    return TRUE;
}
BOOL CLxFrameDockingServices::CanCloseDockingPane(CFrameWnd*, CLxBaseControlBar*)
{
    return TRUE;
}
BOOL CLxFrameDockingServices::IsFrameClosing(CFrameWnd*)
{
    return FALSE;
}
BOOL CLxFrameDockingServices::MoveMiniFrame(CWnd*, CWnd*, BOOL&)
{
    // The BOOL reference stays untouched, so the caller must not rely on it after FALSE.
    return FALSE;
}
BOOL CLxFrameDockingServices::AdjustDockingLayout(CWnd*, HDWP)
{
    return FALSE;
}

namespace {

CLxServicesSlot& ToolbarDockingServicesSlot()
{
    // Made on first use, so the slot also works from other files' static initialisers. The
    // defaults come first because the slot refers to them and must be destroyed before them.
    static CLxToolbarDockingServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxToolbarDockingServices", defaults);
    return slot;
}

CLxServicesSlot& FrameDockingServicesSlot()
{
    static CLxFrameDockingServices defaults;
    static CLxServicesSlot slot("frames", "CLxFrameDockingServices", defaults);
    return slot;
}

// Every slot of a linked file is listed from static initialisation on.
[[maybe_unused]] const bool g_dockingSlotsListed = (ToolbarDockingServicesSlot(), FrameDockingServicesSlot(), true);

} // namespace

CLxToolbarDockingServices& LxToolbarDockingServices()
{
    // The cast holds because LxSetToolbarDockingServices accepts only this type for the slot.
    return static_cast<CLxToolbarDockingServices&>(ToolbarDockingServicesSlot().Current());
}

CLxToolbarDockingServices* LxSetToolbarDockingServices(CLxToolbarDockingServices* services)
{
    return static_cast<CLxToolbarDockingServices*>(ToolbarDockingServicesSlot().Set(services));
}

CLxFrameDockingServices& LxFrameDockingServices()
{
    return static_cast<CLxFrameDockingServices&>(FrameDockingServicesSlot().Current());
}

CLxFrameDockingServices* LxSetFrameDockingServices(CLxFrameDockingServices* services)
{
    return static_cast<CLxFrameDockingServices*>(FrameDockingServicesSlot().Set(services));
}
