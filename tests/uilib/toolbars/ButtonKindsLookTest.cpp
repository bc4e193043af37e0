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

// Checks what the looks paint on, and read from, real buttons, bars and popup menus. Two tests let
// the current visual manager draw on a grey surface and then compare single pixels with that grey;
// the third opens a bar's options menu and its first submenu and reads both through the look
// services. The default manager and the popup animation type are shared statics, so a test that
// changes one sets it again at its end.
constexpr COLORREF kGrey = RGB(100, 100, 100);

TEST_F(ToolbarTest, AHighlightedShowAllButtonIsLightenedAndACheckedOneIsNotFilled)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CLxShowAllButton button;
    TestSurface highlighted(30, 20, kGrey);
    look->FillButtonBackground(&highlighted.Dc(), &button, CRect(0, 0, 30, 20), ButtonsIsHighlighted);
    EXPECT_GT(GetRValue(highlighted.Color(15, 10)), GetRValue(kGrey));
    // Lightening must not tint: the grey going in has equal channels, so red and green still have
    // to match afterwards.
    EXPECT_EQ(GetRValue(highlighted.Color(15, 10)), GetGValue(highlighted.Color(15, 10)));

    // The option belongs to the manager and not to the button, so it is saved here and put back
    // right after the one fill that needs it.
    const int savedOption = look->checkedFillOnAllButtons;
    look->checkedFillOnAllButtons = TRUE;
    button.m_nStyle |= kButtonChecked;
    TestSurface checked(30, 20, kGrey);
    look->FillButtonBackground(&checked.Dc(), &button, CRect(0, 0, 30, 20), ButtonsIsRegular);
    look->checkedFillOnAllButtons = savedOption;
    // Even with the option on, a checked button of this kind leaves the whole 30 by 20 surface as
    // it was.
    EXPECT_EQ(0, checked.CountOtherThan(CRect(0, 0, 30, 20), kGrey));
}

TEST_F(ToolbarTest, OnlyAMenuButtonOnAPopupMenuBarIsAMenuItem)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    auto* look = static_cast<CLxVisualManagerXP*>(CLxVisualManager::GetInstance());
    look->RefreshColors();
    CLxPopupMenuBar items;
    CLxToolbarButton cell(5001, -1, L"Cell");
    CLxToolbarMenuButton item(5002, nullptr, -1, L"Item");
    struct Case {
        const char* name;
        CLxToolbarButton* button;
        BOOL menuItem;
    };
    // A checked menu item's frame reaches one pixel lower; any other checked button keeps its rectangle.
    const Case cases[] = {{"plain button", &cell, FALSE}, {"menu button", &item, TRUE}};
    for (const Case& c : cases) {
        // The parent pointer alone ties the button to the popup bar; it is not inserted there, and
        // the pointer is cleared at the end of the pass.
        c.button->m_parent = &items;
        c.button->m_nStyle |= kButtonChecked;
        EXPECT_EQ(c.menuItem, ReadToolbarButtonLook(c.button).inPopupMenuBar) << c.name;
        TestSurface surface(30, 30, kGrey);
        look->DrawButtonBorder(&surface.Dc(), c.button, CRect(0, 0, 20, 20), ButtonsIsPressed);
        EXPECT_EQ(surface.Color(10, 0), look->highlightBorderColor) << c.name;
        // The rectangle ends at 20, exclusive, so a plain button has its bottom line in row 19.
        // The menu item has it in row 20 and leaves row 19 grey, which is why the surface is
        // larger than the rectangle.
        EXPECT_EQ(surface.Color(10, 20), c.menuItem ? look->highlightBorderColor : kGrey) << c.name;
        EXPECT_EQ(surface.Color(10, 19), c.menuItem ? kGrey : look->highlightBorderColor) << c.name;
        c.button->m_parent = nullptr;
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(ToolbarTest, TheAddOrRemoveSubmenuOfAMiniFramesMenuSeesTheCustomiseMark)
{
    LxRegisterToolbarsLayer();
    CLxPopupMenu::AnimationType = 0;
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    bar.EnableCustomizeButton(TRUE, 1234, L"Customize...");
    frame.ShowWindow(SW_SHOW);
    CRect frameRect;
    frame.GetWindowRect(frameRect);
    // The point is in screen coordinates, 20 pixels into the frame. The call returns with the menu
    // still open, so the next line can pick it up as the active one.
    LxToolbarDockingServices().ShowOptionsMenu(&frame, &bar, frameRect.TopLeft() + CPoint(20, 20));
    CLxPopupMenu* options = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, options);
    EXPECT_TRUE(options->IsCustomizeMenu());
    ASSERT_GT(options->GetMenuBar()->GetCount(), 0);
    auto* addRemove = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, options->GetMenuBar()->GetButton(0));
    ASSERT_NE(nullptr, addRemove);
    ASSERT_TRUE(addRemove->m_addRemoveItem);
    ASSERT_TRUE(addRemove->OpenPopupMenu(options->GetMenuBar()));
    CLxPopupMenu* submenu = addRemove->GetPopupMenu();
    ASSERT_NE(nullptr, submenu);
    // The reading is taken from the submenu, and these three flags describe what lies above it:
    // the popup it hangs from, that popup's customise mark, and the button that opened it.
    LxPopupMenuLook read;
    LxToolbarLookServices().ReadPopupMenu(submenu, read);
    EXPECT_TRUE(read.hasParentPopup);
    EXPECT_TRUE(read.parentPopupCustomizeMenu);
    EXPECT_TRUE(read.parentButtonAddRemove);
    // A menu listing two images per item tells the looks of its double image column, where its separators start.
    for (int kind : {0, 1, 2}) {
        submenu->SetGutterKind(kind);
        // Hides the tool bar of the same name until the end of the pass; the bar destroyed below
        // is the outer one.
        LxBarLook bar;
        ASSERT_TRUE(LxToolbarLookServices().ReadToolbarBar(submenu->GetMenuBar(), bar));
        // Kind 0 gives the double column, kinds 1 and 2 do not.
        EXPECT_EQ(kind == 0, bar.doubleImageColumn) << kind;
    }
    options->SendMessage(WM_CLOSE);
    CLxPopupMenu::AnimationType = 999;
    bar.DestroyWindow();
}

} // namespace
