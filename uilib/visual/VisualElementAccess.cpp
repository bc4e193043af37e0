// Access hooks of the looks and the readers that apply them.
#include "uilib/visual/VisualElementAccess.h"

#include "uilib/foundation/ImageSwitches.h"

BOOL (*LxBarLookAccess::read)(CLxBaseControlBar*, LxBarLook&) = nullptr;
CLxBaseControlBar* (*LxBarLookAccess::fromWindow)(CWnd*) = nullptr;
CLxBaseControlBar* (*LxBarLookAccess::fromCaptionBar)(CLxCaptionBar*) = nullptr;
CLxBaseControlBar* (*LxBarLookAccess::fromSlider)(CLxSlider*) = nullptr;

BOOL (*LxToolbarButtonAccess::read)(CLxToolbarButton*, LxToolbarButtonLook&) = nullptr;
CLxToolbarButton* (*LxToolbarButtonAccess::fromMenuButton)(CLxToolbarMenuButton*) = nullptr;
BOOL (*LxToolbarButtonAccess::customizeMode)() = nullptr;
COLORREF (*LxToolbarButtonAccess::hotTextColor)() = nullptr;

BOOL (*LxCaptionButtonAccess::read)(CLxCaptionButton*, BOOL, BOOL, LxCaptionButtonLook&) = nullptr;
CLxCaptionButton* (*LxCaptionButtonAccess::fromScrollButton)(CLxDockingBarScrollButton*) = nullptr;

BOOL (*LxFrameLookAccess::miniFrame)(CLxMiniFrameWnd*, LxMiniFrameLook&) = nullptr;
BOOL (*LxFrameLookAccess::statusPane)(LxStatusBarPane*, LxStatusPaneLook&) = nullptr;
BOOL (*LxFrameLookAccess::frameRibbon)(CWnd*, HWND&, BOOL&, BOOL&) = nullptr;

BOOL (*LxControlLookAccess::group)(CLxGroup*, HWND&, BOOL&) = nullptr;
BOOL (*LxControlLookAccess::slider)(CLxSliderCtrl*, LxSliderLook&) = nullptr;
BOOL (*LxControlLookAccess::popupWindow)(CLxPopupWindow*, LxPopupWindowLook&) = nullptr;
CLxButton* (*LxControlLookAccess::fromPopupButton)(CLxPopupWndButton*) = nullptr;

LxBarLook ReadBarLook(CLxBaseControlBar* bar)
{
    LxBarLook look;
    if (bar != nullptr && LxBarLookAccess::read != nullptr)
        LxBarLookAccess::read(bar, look);
    return look;
}

LxToolbarButtonLook ReadToolbarButtonLook(CLxToolbarButton* button)
{
    LxToolbarButtonLook look;
    if (button != nullptr && LxToolbarButtonAccess::read != nullptr)
        LxToolbarButtonAccess::read(button, look);
    return look;
}

BOOL IsDrawingOnGlass()
{
    return LxImageSwitches::DrawingOnGlass();
}
