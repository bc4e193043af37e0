// The order of the dock manager's own overridable operations in its table of virtual operations, on which derived
// managers rely.
#include "framework/Pch.h"
#include "tests/SlotOrder.h"
#include "uilib/docking/DockManager.h"

#define LX_SLOT(name) lxtest::SlotOf(#name, &CLxDockManager::name)

TEST(DockManagerSlotOrder, TheManagersOverridablesFollowCObjectsInTheirDeclaredOrder)
{
    const lxtest::NamedSlot slots[] = {
        LX_SLOT(Dump), // the last of CObject's
        LX_SLOT(FindBarToDockAt),
        LX_SLOT(ControlBarFromPoint),
        LX_SLOT(MiniFrameFromPoint),
        LX_SLOT(FindPaneDockTarget),
        LX_SLOT(AddMiniFrame),
        LX_SLOT(RemoveMiniFrame),
        LX_SLOT(FindBarById),
        LX_SLOT(FindDockBar),
        LX_SLOT(FindDockBarOfBar),
        LX_SLOT(RecalcDockBars),
        LX_SLOT(RecalcLayout),
        LX_SLOT(AdjustDockingLayout),
        LX_SLOT(OnMiniFrameMoved),
        LX_SLOT(RefreshFrames),
        LX_SLOT(SaveState),
        LX_SLOT(LoadState),
        LX_SLOT(ApplyLoadedLayout),
        LX_SLOT(HideAllBars),
        LX_SLOT(HideMiniFrames),
        LX_SLOT(LimitDockedRect),
    };
    lxtest::ExpectConsecutiveSlots(slots);
}

#undef LX_SLOT
