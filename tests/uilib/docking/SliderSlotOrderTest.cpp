// The order of the slider's own overridable operations in its table of virtual operations, on which derived sliders
// rely.
#include "framework/Pch.h"
#include "tests/SlotOrder.h"
#include "uilib/docking/Slider.h"

#define LX_SLOT(name) lxtest::SlotOf(#name, &CLxSlider::name)

TEST(SliderSlotOrder, TheSlidersOverridablesFollowOneAnotherInTheirDeclaredOrder)
{
    const lxtest::NamedSlot slots[] = {
        LX_SLOT(MoveSlider),
        LX_SLOT(AddControlBar),
        LX_SLOT(AddRecentControlBar),
        LX_SLOT(InsertControlBar),
        LX_SLOT(ReplaceControlBar),
        LX_SLOT(RemoveControlBar),
        LX_SLOT(RepositionPaneArea),
        LX_SLOT(AddContainerManagerToBar),
        LX_SLOT(AddContainerManager),
        LX_SLOT(CheckVisibility),
        LX_SLOT(OnShowControlBar),
        LX_SLOT(AnyBarCanFloat),
        LX_SLOT(FindDockTargetInContainer),
        LX_SLOT(DestroyIfEmpty),
        LX_SLOT(Create),
        LX_SLOT(CreateEx),
        LX_SLOT(StopTracking),
    };
    lxtest::ExpectConsecutiveSlots(slots);
}

#undef LX_SLOT
