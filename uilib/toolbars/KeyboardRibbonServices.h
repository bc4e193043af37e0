// The services of the ribbon area that the keyboard manager calls: which saved shortcuts the ribbon's mode keeps.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

// Registered by the ribbon area. The defaults know no ribbon: every shortcut is kept.
class CLxKeyboardRibbonServices : public CLxLayerServices {
public:
    // The ribbon bar of a library frame, or null.
    virtual CWnd* FrameRibbonBar(CFrameWnd* frame);
    // Whether the bar's current mode hides an element that carries the command.
    virtual BOOL IsCommandOutOfMode(CWnd* ribbonBar, UINT command);
};

// The ribbon area's services, or the default while it has not registered. The setter takes the provider's object
// (kept, not owned; null: back to the default) and returns the previous one.
CLxKeyboardRibbonServices& LxKeyboardRibbonServices();
CLxKeyboardRibbonServices* LxSetKeyboardRibbonServices(CLxKeyboardRibbonServices* services);
