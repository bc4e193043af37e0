// The order of the docking pane's own overridable operations in its table of virtual operations, on which derived
// panes rely.
#include "framework/Pch.h"
#include "tests/SlotOrder.h"
#include "uilib/docking/DockingControlBar.h"

// Turns each listed member function of the pane class into a name and slot pair and hands the
// whole list to one check that the slots are consecutive. The macro writes the name once, so the
// text label and the member pointer cannot drift apart; it is undefined again at the end of the
// file.
#define LX_SLOT(name) lxtest::SlotOf(#name, &CLxDockingControlBar::name)

TEST(DockingPaneSlotOrder, ThePanesOverridablesFollowOneAnotherInTheirDeclaredOrder)
{
    // The order of the rows is the expectation itself, so they must not be sorted or grouped. A
    // virtual operation inserted, removed or moved among these in the class needs the same change
    // here.
    const lxtest::NamedSlot slots[] = {
        LX_SLOT(CreatePaneWithSize),
        LX_SLOT(CreatePaneAtRect),
        LX_SLOT(CreatePaneEx),
        LX_SLOT(GetTabArea),
        LX_SLOT(IsTabLocationBottom),
        LX_SLOT(HitTest),
        LX_SLOT(CanAcceptMiniFrame),
        LX_SLOT(CanBeInsertedAsTab),
        LX_SLOT(IsAutoHideAllEnabled),
        LX_SLOT(ShowAutoHidden),
        LX_SLOT(GetDockingStatus),
        LX_SLOT(AttachToTabbedPane),
        LX_SLOT(CreateTabbedPane),
        LX_SLOT(DockNextToPane),
        LX_SLOT(CollectSliderPanes),
        LX_SLOT(AfterDockDefault),
        LX_SLOT(LeaveAutoHideMode),
        LX_SLOT(RestoreDock),
        LX_SLOT(SetAutoHideMode),
        LX_SLOT(IsHideInAutoHideMode),
        LX_SLOT(IsSlideIdle),
        LX_SLOT(GetAutoHideSlideMode),
        LX_SLOT(CopyPaneState),
        LX_SLOT(GetPaneInfo),
        LX_SLOT(CreateTabbedDocumentFrame),
        LX_SLOT(OnActiveStateChanged),
        LX_SLOT(UpdateParentTabbedPlacement),
        LX_SLOT(OnCaptionButtonPressed),
        LX_SLOT(FillPaneBackground),
        LX_SLOT(DrawCaption),
        LX_SLOT(AdjustToDockRect),
        LX_SLOT(RecalcScrollRange),
        LX_SLOT(CanScrollHorz),
        LX_SLOT(CanScrollVert),
        LX_SLOT(ScrollContent),
        LX_SLOT(GetScrollOffset),
        LX_SLOT(OnCaptionButtonHover),
        LX_SLOT(StopCaptionButtonTracking),
        LX_SLOT(CreateCaptionButtons),
        LX_SLOT(CheckAutoHideCondition),
        LX_SLOT(IsSlideComplete),
        LX_SLOT(SlideStep),
    };
    // Slots are compared with one another, not with fixed numbers, so operations added to a base
    // class shift the whole run without breaking the expected order.
    lxtest::ExpectConsecutiveSlots(slots);
}

#undef LX_SLOT
