// The slot of the ribbon area's keyboard services.
#include "framework/Pch.h"
#include "uilib/toolbars/KeyboardRibbonServices.h"

CWnd* CLxKeyboardRibbonServices::FrameRibbonBar(CFrameWnd*)
{
    return nullptr;
}

BOOL CLxKeyboardRibbonServices::IsCommandOutOfMode(CWnd*, UINT)
{
    return FALSE;
}

namespace {

CLxServicesSlot& KeyboardRibbonServicesSlot()
{
    static CLxKeyboardRibbonServices defaults;
    static CLxServicesSlot slot("ribbon", "CLxKeyboardRibbonServices", defaults);
    return slot;
}

// Every slot of a linked file is listed from this file's static initialisation at the latest.
bool ListKeyboardRibbonSlot()
{
    KeyboardRibbonServicesSlot();
    return true;
}

[[maybe_unused]] const bool g_keyboardRibbonSlotListed = ListKeyboardRibbonSlot();

} // namespace

CLxKeyboardRibbonServices& LxKeyboardRibbonServices()
{
    return static_cast<CLxKeyboardRibbonServices&>(KeyboardRibbonServicesSlot().Current());
}

CLxKeyboardRibbonServices* LxSetKeyboardRibbonServices(CLxKeyboardRibbonServices* services)
{
    return static_cast<CLxKeyboardRibbonServices*>(KeyboardRibbonServicesSlot().Set(services));
}
