// The order of the customisation sheet's own overridable operations in its table of virtual operations, on which
// derived sheets rely.
#include "framework/Pch.h"
#include "tests/SlotOrder.h"
#include "uilib/customize/ToolbarCustomize.h"

#define LX_SLOT(name) lxtest::SlotOf(#name, &CLxToolbarCustomize::name)

TEST(ToolbarCustomizeSlotOrder, TheSheetsOverridablesFollowThePropertySheetsInTheirDeclaredOrder)
{
    const lxtest::NamedSlot slots[] = {
        LX_SLOT(OnPageTransitionFinished), // the last of the property sheet's
        LX_SLOT(FillCommandsList),
        LX_SLOT(OnInitToolsPage),
        LX_SLOT(OnBeforeChangeTool),
        LX_SLOT(OnAfterChangeTool),
        LX_SLOT(CheckToolsValidity),
        LX_SLOT(OnAssignKey),
        LX_SLOT(CreateModeless),
        LX_SLOT(EditImage), // the last of the sheet's
    };
    lxtest::ExpectConsecutiveSlots(slots);
}

#undef LX_SLOT
