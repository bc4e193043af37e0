// CLxButtonPlacementServices: the default answers and the registration slot.
#include "uilib/visual/ButtonPlacementServices.h"

LxButtonBarKind CLxButtonPlacementServices::BarKindOf(CLxToolbarButton*)
{
    return LxButtonOnToolBar;
}

namespace {

CLxServicesSlot& ButtonPlacementSlot()
{
    static CLxButtonPlacementServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxButtonPlacementServices", defaults);
    return slot;
}

// The slot is listed from the start, so a program without its provider shows it unregistered.
const bool buttonPlacementSlotListed = (ButtonPlacementSlot(), true);

} // namespace

CLxButtonPlacementServices& LxButtonPlacementServices()
{
    return static_cast<CLxButtonPlacementServices&>(ButtonPlacementSlot().Current());
}

CLxButtonPlacementServices* LxSetButtonPlacementServices(CLxButtonPlacementServices* services)
{
    return static_cast<CLxButtonPlacementServices*>(ButtonPlacementSlot().Set(services));
}
