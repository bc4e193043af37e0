// The Menu page: the default menu shown on the menu bar while customising, its reset from the resource, and
// the menu animation and shadow options taken when the sheet closes.
#include "CustomizeFixture.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/MenuPage.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"

namespace {

class MenuPageTest : public CustomizeTest {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        savedAnimation = CLxPopupMenu::AnimationType;
        savedShadows = CLxMenuBar::MenuShadows;
        CLxFrameImpl& impl = frame->GetFrameImpl();
        ASSERT_TRUE(impl.CreateDefaultMenuBar());
        menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, impl.menuBar);
        ASSERT_NE(nullptr, menuBar);
        menuBar->CreateFromMenu(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_CUSTTEST)), TRUE, TRUE);
        ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
        page = sheet->GetMenuPage();
        ASSERT_NE(nullptr, page);
        ShowPage(page);
    }
    void TearDown() override
    {
        CloseSheet();
        CLxPopupMenu::AnimationType = savedAnimation;
        CLxMenuBar::MenuShadows = savedShadows;
        CustomizeTest::TearDown();
    }
    std::vector<UINT> MenuBarCommands() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < menuBar->GetCount(); ++i)
            ids.push_back(menuBar->GetButton(i)->m_nID);
        return ids;
    }

    CLxMenuBar* menuBar = nullptr;
    CLxMenuPage* page = nullptr;
    int savedAnimation = 0;
    BOOL savedShadows = FALSE;
};

} // namespace

TEST_F(MenuPageTest, ShowsTheDefaultMenuAndResetsItFromItsResource)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < page->GetMenuList().GetCount(); ++i) {
        CString text;
        page->GetMenuList().GetLBText(i, text);
        items.push_back(static_cast<LPCTSTR>(text));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Default Menu"}), items);
    EXPECT_EQ(0, page->GetMenuList().GetCurSel());
    CString description;
    page->GetDlgItemText(IDC_LX_MENU_DESCRIPTION, description);
    EXPECT_STREQ(L"Default application menu. Appears when no documents are open.", description);
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_CONTEXT_LIST)->IsWindowVisible());

    const std::vector<UINT> original = MenuBarCommands();
    ASSERT_EQ(3u, original.size()) << "File, Edit, Help";
    menuBar->RemoveButton(1);
    ASSERT_EQ(2, menuBar->GetCount());
    frame->log.clear();
    page->GetDlgItem(IDC_LX_MENU_RESET)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    ASSERT_FALSE(CustomizeApp().m_messages.empty());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the menu 'Default Menu'?",
              CustomizeApp().m_messages.back());
    EXPECT_EQ(original.size(), MenuBarCommands().size()) << "the menu bar shows the menu of the resource again";
}

TEST_F(MenuPageTest, AnimationAndShadowsAreTakenWhenTheSheetCloses)
{
    struct Case {
        const wchar_t* item;
        int value;
    };
    CLxPopupMenu::AnimationType = 999;
    CloseSheet();
    for (const Case& c : {Case{L"Fade", 3}, Case{L"[Default]", 999}, Case{L"None", 0}}) {
        ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
        page = sheet->GetMenuPage();
        ShowPage(page);
        CComboBox& animation = page->GetAnimationList();
        CString shown;
        animation.GetLBText(animation.GetCurSel(), shown);
        animation.SetCurSel(animation.FindStringExact(-1, c.item));
        page->CheckDlgButton(IDC_LX_MENU_SHADOWS, c.value == 0);
        CloseSheet();
        EXPECT_EQ(c.value, CLxPopupMenu::AnimationType) << CStringA(c.item).GetString();
        EXPECT_EQ(c.value == 0, CLxMenuBar::MenuShadows != FALSE) << CStringA(c.item).GetString();
    }
}
