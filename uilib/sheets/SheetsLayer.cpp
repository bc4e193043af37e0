// Everything the sheets area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/sheets/SheetsLayer.h"

#include "uilib/foundation/LayerServices.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/sheets/WindowsNavigator.h"

namespace {

// The windows navigator, shown in a desktop alert that stays open until the navigator closes it.
class NavigatorServices : public CLxNavigatorServices {
public:
    HWND ShowWindowsNavigator(CLxFrameImpl* frameImpl, CWnd* owner) override
    {
        auto* popup = new CLxPopupWindow;
        popup->autoCloseTime = 0;
        popup->opacity = 255;
        // Kind 7 is none of the alert's growing or fading kinds: the alert completes on its first animation step.
        popup->animationType = 7;
        popup->smallCaption = FALSE;
        popup->showClose = FALSE;
        CLxLocalResource library;
        // A failed creation frees the alert with its window (or its posted close): it is not touched then.
        if (!popup->CreateWithDialogClass(owner, CLxWindowsNavigator::kTemplate, nullptr, CLxPopupWindow::kCentered,
                                          RUNTIME_CLASS(CLxWindowsNavigator), frameImpl))
            return nullptr;
        return popup->GetSafeHwnd();
    }
};

} // namespace

// A library sheet's stored placement goes through the dialog implementation's own placement, which is what
// the lower areas do for any window they do not know; the frames get the windows navigator from here.
void LxRegisterSheetsLayer()
{
    static NavigatorServices navigator;
    LxSetNavigatorServices(&navigator);
    LxMarkLayerRegistered("sheets");
}
