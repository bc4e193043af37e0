// The looks on real tool-bar buttons and popup menus, as the toolbars area reads them.

#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ShowAllButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManagerXP.h"

namespace {

constexpr COLORREF kGrey = RGB(100, 100, 100);

TEST_F(ToolbarTest, AHighlightedShowAllButtonIsLightenedAndACheckedOneIsNotFilled)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CLxShowAllButton button;
    TestSurface highlighted(30, 20, kGrey);
    look->FillButtonBackground(&highlighted.Dc(), &button, CRect(0, 0, 30, 20), ButtonsIsHighlighted);
    EXPECT_GT(GetRValue(highlighted.Color(15, 10)), GetRValue(kGrey));
    EXPECT_EQ(GetRValue(highlighted.Color(15, 10)), GetGValue(highlighted.Color(15, 10)));

    const int savedOption = look->checkedFillOnAllButtons;
    look->checkedFillOnAllButtons = TRUE;
    button.m_nStyle |= kButtonChecked;
    TestSurface checked(30, 20, kGrey);
    look->FillButtonBackground(&checked.Dc(), &button, CRect(0, 0, 30, 20), ButtonsIsRegular);
    look->checkedFillOnAllButtons = savedOption;
    EXPECT_EQ(0, checked.CountOtherThan(CRect(0, 0, 30, 20), kGrey));
}

} // namespace
