// The services of the sheets area that the frames call: the windows navigator popup and the desktop alerts.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxFrameImpl;

// Registered by the sheets area. The default shows nothing.
class CLxNavigatorServices : public CLxLayerServices {
public:
    // Shows the windows navigator of the frame implementation in a popup owned by the frame; the popup's
    // window, or null when it could not be shown (the default).
    virtual HWND ShowWindowsNavigator(CLxFrameImpl* frameImpl, CWnd* owner);
    // Whether the window is a library popup (a desktop alert, a navigator popup) whose creation is still under
    // way: the activation changes it causes are not the user's (the default: FALSE).
    virtual BOOL IsPopupWindowBeingCreated(CWnd* window);
};

// The sheets area's services, or the default while it has not registered. The setter takes the provider's object
// (kept, not owned; null: back to the default) and returns the previous one.
CLxNavigatorServices& LxNavigatorServices();
CLxNavigatorServices* LxSetNavigatorServices(CLxNavigatorServices* services);
