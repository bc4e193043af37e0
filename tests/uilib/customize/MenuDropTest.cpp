// Commands dropped into an open popup menu in customisation mode: the insertion place between rows and the
// menu item a dropped command becomes.
#include "CustomizeFixture.h"

#include "uilib/foundation/CommandManager.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

// A data object carrying one button's drag record, as the Commands page makes it.
class ButtonData {
public:
    // The record is written once here, while the button is marked as dragged from the list. The
    // mark is left FALSE afterwards, whatever it was before.
    explicit ButtonData(CLxToolbarButton& button) : m_source(new CLxButtonDataSource)
    {
        button.m_draggedFromList = TRUE;
        button.WriteToDataSource(*m_source);
        button.m_draggedFromList = FALSE;
    }
    ~ButtonData() { m_source->Release(); }
    // A copy would hold the same source without a reference of its own, and both destructors would
    // release it.
    ButtonData(const ButtonData&) = delete;
    ButtonData& operator=(const ButtonData&) = delete;
    IDataObject* Get() { return m_source->GetDataObject(); }

private:
    CLxButtonDataSource* m_source;
};

// The customise sheet opens before the popup, so the popup is made in customisation mode. Its rows
// are Cut, Copy and Paste at indexes 0 to 2.
class MenuDropTest : public CustomizeTest {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        ASSERT_NE(nullptr, OpenSheet());
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, ID_CT_CUT, L"Cu&t");
        ::AppendMenuW(items, MF_STRING, ID_CT_COPY, L"&Copy");
        ::AppendMenuW(items, MF_STRING, ID_CT_PASTE, L"&Paste");
        menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(frame, 300, 200, items));
        PumpCustomize(30);
        bar = menu->GetMenuBar();
        ASSERT_EQ(3, bar->GetCount());
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when menu may still be null, so the active
        // popup is asked for instead.
        if (CLxPopupMenu::GetActiveMenu() != nullptr)
            CLxPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
        PumpCustomize(20);
        CustomizeTest::TearDown();
    }
    CPoint RowPoint(int index, int fromTop) const
    {
        const CRect& row = bar->GetButton(index)->GetRect();
        return CPoint(row.CenterPoint().x, row.top + fromTop);
    }

    CLxPopupMenu* menu = nullptr;
    // Belongs to the popup, so it is usable only while that is open.
    CLxPopupMenuBar* bar = nullptr;
};

} // namespace

TEST_F(MenuDropTest, ADropGoesAboveOrBelowTheRowUnderThePointer)
{
    struct Case {
        int row;
        int fromTop;
        // The expected insertion index: 0 to 2 means before that row, 3 means after the last one.
        int index;
    };
    const int height = bar->GetButton(1)->GetRect().Height();
    // The lower part of row 0 and the top of row 1 are the same gap, so both give 1. One height
    // serves for each row, which relies on the rows being equally high.
    const Case cases[] = {{0, 1, 0}, {0, height - 2, 1}, {1, 1, 1}, {2, height - 1, 3}};
    for (const Case& c : cases) {
        CRect marker;
        EXPECT_EQ(c.index, bar->FindDropIndex(RowPoint(c.row, c.fromTop), marker)) << c.row << "/" << c.fromTop;
        // Index 3 has no row of its own, so its edge is the bottom of row 2.
        const int edge = c.index < 3 ? bar->GetButton(c.index)->GetRect().top : bar->GetButton(2)->GetRect().bottom;
        EXPECT_EQ(6, marker.Height());
        EXPECT_EQ(edge, marker.CenterPoint().y) << "the mark stands on the edge between rows";
    }
    CRect below;
    EXPECT_EQ(3, bar->FindDropIndex(CPoint(5, bar->GetButton(2)->GetRect().bottom + 3), below));
}

TEST_F(MenuDropTest, ADroppedCommandBecomesAMenuItemShowingItsText)
{
    CLxToolbarButton command(ID_CT_OPEN, -1, L"Open...");
    ButtonData data(command);
    // As OLE calls the bar: over the place first, then the drop there.
    EXPECT_NE(static_cast<DWORD>(DROPEFFECT_NONE), bar->OnDragOver(data.Get(), 0, RowPoint(1, 1)));
    // One pixel below the top of row 1 gives index 1, so the new item lands between Cut and Copy.
    ASSERT_TRUE(bar->OnDrop(data.Get(), DROPEFFECT_COPY, RowPoint(1, 1)));
    ASSERT_EQ(4, bar->GetCount());
    CLxToolbarButton* item = bar->GetButton(1);
    EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton)));
    EXPECT_EQ(static_cast<UINT>(ID_CT_OPEN), item->m_nID);
    EXPECT_STREQ(L"Open...", item->m_strText);
    EXPECT_TRUE(item->m_showText);

    CLxToolbarButton nameless(ID_CT_SAVE, -1, L"");
    ButtonData empty(nameless);
    EXPECT_EQ(nullptr, bar->CreateDroppedButton(empty.Get())) << "an item without text is not made";
}

TEST_F(MenuDropTest, AMenuItemsCustomiseMenuOffersTextOrImageAndText)
{
    struct Case {
        BOOL withoutImage;
        UINT checked;
    };
    for (const Case& c : {Case{FALSE, kCustomizeImageAndTextCommand}, Case{TRUE, kCustomizeTextCommand}}) {
        GetCommandManager()->EnableMenuItemImage(ID_CT_COPY, !c.withoutImage);
        // Loaded afresh on each pass, so marks set for the first case can't show up in the second.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(16102));
        CMenu* items = menu.GetSubMenu(0);
        ASSERT_NE(nullptr, items);
        ASSERT_TRUE(bar->PrepareCustomizeMenu(bar->GetButton(1), items));
        EXPECT_TRUE(::GetMenuState(items->m_hMenu, kCustomizeImageCommand, MF_BYCOMMAND) & MF_GRAYED);
        // GetMenuState returns all bits set for a command it can't find, so these two checks also
        // fail if an item is absent.
        EXPECT_FALSE(::GetMenuState(items->m_hMenu, kCustomizeTextCommand, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(::GetMenuState(items->m_hMenu, kCustomizeImageAndTextCommand, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(::GetMenuState(items->m_hMenu, c.checked, MF_BYCOMMAND) & MF_CHECKED) << c.withoutImage;
    }
    // The last pass left the image of Copy switched off in the command manager, which is not part
    // of the popup closed by TearDown.
    GetCommandManager()->EnableMenuItemImage(ID_CT_COPY, TRUE);
}
