// The order of the tasks pane's own overridable operations in its table of virtual operations, on which derived
// panes such as the toolbox rely.
#include "framework/Pch.h"
#include "tests/SlotOrder.h"
#include "uilib/panes/TasksPane.h"

// Both the label and the member pointer come from the one argument, so a table entry cannot be
// labelled with one operation while checking another.
#define LX_SLOT(name) lxtest::SlotOf(#name, &CLxTasksPane::name)

// Code built on the pane calls its virtual operations by position, so inserting, removing or
// moving one in the class shifts those after it. A deliberate change has to be made in this table
// as well.
TEST(TasksPaneSlotOrder, ThePanesOverridablesFollowTheDockingPanesInTheirDeclaredOrder)
{
    // The order of the rows is itself the expectation. SetDefaultSlider serves as the anchor: with
    // it in front, GoBack must take the very next slot, so an operation slipped in ahead of GoBack
    // shows up too.
    const lxtest::NamedSlot slots[] = {
        LX_SLOT(SetDefaultSlider), // the last of the docking pane's
        LX_SLOT(GoBack),
        LX_SLOT(GoForward),
        LX_SLOT(GoHome),
        LX_SLOT(OnPageMenuCommand),
        LX_SLOT(OnClickTask),
        LX_SLOT(CanEnableTask),
        LX_SLOT(FocusFirstItem),
        LX_SLOT(FocusNextItem),
        LX_SLOT(FocusPrevItem),
        LX_SLOT(ActivateFocusedItem),
        LX_SLOT(ForwardCommandToFocusedChild),
        LX_SLOT(ForwardCommandAndRestoreFocus),
        LX_SLOT(ShowStatusMessage),
        LX_SLOT(UpdateAll),
        LX_SLOT(RedrawFocusedItem),
        LX_SLOT(IsToolBox),
        LX_SLOT(GetShownGroupCount),
        LX_SLOT(GetAccGroup),
        LX_SLOT(GetAccChildId),
        LX_SLOT(NotifyAccTaskFocus),
        LX_SLOT(NotifyAccItemFocus),
        LX_SLOT(GetAccessibleOwner),
        LX_SLOT(OnFillBackground),
        LX_SLOT(OnDrawTasks),
        LX_SLOT(OnDrawTaskFocus),
        LX_SLOT(OnDrawGroupFocus),
        LX_SLOT(OnFillGroupBody),
        LX_SLOT(OnActivatePage),
        LX_SLOT(GetRecentFileTitle),
        LX_SLOT(GetBorderSize),
        LX_SLOT(OnWindowTaskScrolled),
        LX_SLOT(ProcessKey),
        LX_SLOT(SetFocusedItem),
        LX_SLOT(OnHighlightTask),
        LX_SLOT(OnHighlightGroup),
        LX_SLOT(OnGroupAnimationFinished),
        LX_SLOT(RecalcLayout),
        LX_SLOT(HitTestGroupCaption),
        LX_SLOT(CollapseGroup),
    };
    // Slots are compared with their neighbours and not with fixed numbers.
    lxtest::ExpectConsecutiveSlots(slots);
}

#undef LX_SLOT
