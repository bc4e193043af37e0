// The readers of the role records.
#include "uilib/visual/VisualElementAccess.h"

#include "uilib/foundation/ImageSwitches.h"
#include "uilib/visual/LookServices.h"

LxBarLook ReadBarLook(CLxBaseControlBar* bar)
{
    // A null bar skips the service call, and the caller gets the record's defaults.
    LxBarLook look;
    if (bar != nullptr)
        LxDockingLookServices().ReadBar(bar, look);
    return look;
}

LxBarLook ReadClassifiedBarLook(CLxBaseControlBar* bar)
{
    LxBarLook look = ReadBarLook(bar);
    if (bar != nullptr) {
        // Every reader gets the same record by reference, already filled by the ones before it.
        // Where two of them set one field the later call wins, so the order matters and the
        // docking record has to come first.
        LxToolbarLookServices().ReadToolbarBar(bar, look);
        // Colour bars, calculators and calendar bars are popup menu bars of higher areas.
        LxColorsLookServices().ReadColorsBar(bar, look);
        LxCalendarLookServices().ReadCalendarBar(bar, look);
        LxRibbonLookServices().ReadRibbonControlBar(bar, look);
        LxFrameLookServices().ReadCaptionBarFields(bar, look);
    }
    return look;
}

LxToolbarButtonLook ReadToolbarButtonLook(CLxToolbarButton* button)
{
    LxToolbarButtonLook look;
    if (button != nullptr)
        LxToolbarLookServices().ReadToolbarButton(button, look);
    return look;
}

BOOL IsDrawingOnGlass()
{
    // Asked anew on each call, so the answer follows the switch as drawing code changes it.
    return LxImageSwitches::DrawingOnGlass();
}
