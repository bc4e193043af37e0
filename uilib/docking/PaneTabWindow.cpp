// The services slot of the tab windows that tabbed panes hold.
#include "framework/Pch.h"
#include "uilib/docking/PaneTabWindow.h"

// Keeps one replaceable services object that docking code asks for tab windows. Until
// LxSetPaneTabServices puts another in the slot, the default answers and makes no window, so
// callers must cope with null.
CLxPaneTabWindow* CLxPaneTabServices::CreatePaneTabWindow(CRuntimeClass*, int, const RECT&, CWnd*, UINT, int, BOOL)
{
    return nullptr;
}

namespace {

CLxServicesSlot& PaneTabServicesSlot()
{
    static CLxPaneTabServices defaults;
    static CLxServicesSlot slot("frames", "CLxPaneTabServices", defaults);
    return slot;
}

// Forces the slot to be built during static initialization, even when nothing asks for the
// services.
[[maybe_unused]] const bool g_paneTabSlotListed = (PaneTabServicesSlot(), true);

} // namespace

CLxPaneTabServices& LxPaneTabServices()
{
    return static_cast<CLxPaneTabServices&>(PaneTabServicesSlot().Current());
}

CLxPaneTabServices* LxSetPaneTabServices(CLxPaneTabServices* services)
{
    return static_cast<CLxPaneTabServices*>(PaneTabServicesSlot().Set(services));
}

CLxPaneTabWindow* LxPaneTabWindowOf(CWnd* window)
{
    return window != nullptr ? dynamic_cast<CLxPaneTabWindow*>(window) : nullptr;
}
