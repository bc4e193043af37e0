// The order of the ribbon button's own overridable operations in its table of virtual operations, on which derived
// buttons compiled apart rely.
#include "uilib/ribbon/RibbonButton.h"

#include "tests/SlotOrder.h"

// Takes the name once and makes both the text for messages and the member pointer from it, so the
// two cannot disagree.
#define LX_SLOT(name) lxtest::SlotOf(#name, &CLxRibbonButton::name)

TEST(RibbonButtonSlotOrder, TheButtonsOwnOverridablesFollowOneAnotherInTheirDeclaredOrder)
{
    // The order of this array is the expectation. Whoever moves, adds or removes one of these
    // operations in the class changes the table that derived buttons were compiled against.
    const lxtest::NamedSlot slots[] = {
        LX_SLOT(IsDefaultPanelButton),
        LX_SLOT(IsMainButton),
        LX_SLOT(IsCommandAreaHighlighted),
        LX_SLOT(IsMenuAreaHighlighted),
        LX_SLOT(GetImageLayoutFlag),
        LX_SLOT(OnClick),
        LX_SLOT(CanShowImage),
        LX_SLOT(GetIconSize),
        LX_SLOT(DrawImageAsEnabled),
        LX_SLOT(AllowsMenuImageColumn),
        LX_SLOT(OnFillBackground),
        LX_SLOT(OnDrawBorder),
        LX_SLOT(HasImage),
        LX_SLOT(OnBeforeShowPopupDialog),
        LX_SLOT(ClosePopupDialog),
        LX_SLOT(GetEditText),
        LX_SLOT(SetEditText),
        LX_SLOT(OnClickInMenu),
        LX_SLOT(OnDrawMenuArrow),
        LX_SLOT(GetHorizontalMargin),
        LX_SLOT(SetMargin),
        LX_SLOT(GetEditWindow),
        LX_SLOT(CreateImageIcon),
    };
    // The slots must be consecutive, so a new virtual operation between two of them fails as well
    // as a swap.
    lxtest::ExpectConsecutiveSlots(slots);
}
