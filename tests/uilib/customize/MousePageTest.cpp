// The Mouse page: the views of the mouse manager sorted by name, and a double-click command bound and unbound.
#include "CustomizeFixture.h"

#include "uilib/controls/ListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/MousePage.h"
#include "uilib/toolbars/MouseManager.h"

TEST_F(CustomizeTest, MousePage_BindsAndUnbindsTheDoubleClickCommandOfAView)
{
    CLxMouseManager mouse;
    ASSERT_EQ(&mouse, CLxMouseManager::Instance);
    mouse.AddView(1, L"Text");
    mouse.AddView(2, L"Diagram");
    mouse.AddView(3, L"notes");
    mouse.SetViewCommand(1, ID_CT_SAVE);
    ASSERT_NE(nullptr, OpenSheet());
    CLxMousePage* page = sheet->GetMousePage();
    ShowPage(page);
    CListCtrl& views = page->GetViewList();
    std::vector<std::wstring> names;
    for (int i = 0; i < views.GetItemCount(); ++i)
        names.push_back(static_cast<LPCTSTR>(views.GetItemText(i, 0)));
    EXPECT_EQ((std::vector<std::wstring>{L"Diagram", L"Text", L"notes"}), names);
    EXPECT_EQ(2, page->GetSelectedView()) << "the first view is selected";
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_LX_MOUSE_NO_EVENT));
    EXPECT_FALSE(page->GetCommandsList().IsWindowEnabled());

    views.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpCustomize(20);
    EXPECT_EQ(1, page->GetSelectedView());
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_LX_MOUSE_ASSOCIATE));
    CListBox& commands = page->GetCommandsList();
    ASSERT_GE(commands.GetCurSel(), 0);
    EXPECT_EQ(static_cast<DWORD_PTR>(ID_CT_SAVE), commands.GetItemData(commands.GetCurSel()));

    views.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpCustomize(20);
    page->GetDlgItem(IDC_LX_MOUSE_ASSOCIATE)->SendMessage(BM_CLICK);
    PumpCustomize(20);
    ASSERT_TRUE(commands.IsWindowEnabled());
    int open = -1;
    for (int i = 0; i < commands.GetCount(); ++i) {
        if (commands.GetItemData(i) == ID_CT_OPEN)
            open = i;
    }
    ASSERT_GE(open, 0);
    CRect item;
    commands.GetItemRect(open, item);
    commands.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    commands.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    PumpCustomize(20);
    EXPECT_EQ(static_cast<UINT>(ID_CT_OPEN), mouse.GetViewCommand(2)) << "bound at once";
    CString description;
    page->GetDlgItemText(IDC_LX_MOUSE_DESCRIPTION, description);
    EXPECT_STREQ(L"Open a document", description);

    page->GetDlgItem(IDC_LX_MOUSE_NO_EVENT)->SendMessage(BM_CLICK);
    PumpCustomize(20);
    EXPECT_EQ(0u, mouse.GetViewCommand(2));
    EXPECT_EQ(static_cast<UINT>(ID_CT_SAVE), mouse.GetViewCommand(1)) << "the other view keeps its command";
    EXPECT_EQ(-1, commands.GetCurSel());
    CloseSheet();
}

TEST_F(CustomizeTest, MousePage_TheViewAndCommandListsAreLibraryLists)
{
    StyledBuiltInDialogs styled;
    CLxMouseManager mouse;
    mouse.AddView(1, L"Text");
    mouse.SetViewCommand(1, ID_CT_SAVE);
    ASSERT_NE(nullptr, OpenSheet());
    CLxMousePage* page = sheet->GetMousePage();
    ShowPage(page);
    CListCtrl& views = page->GetViewList();
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CLxListCtrl, CWnd::FromHandlePermanent(views.GetSafeHwnd())));
    EXPECT_TRUE(views.GetExStyle() & WS_EX_CLIENTEDGE) << "a sunken edge";
    EXPECT_FALSE(views.GetStyle() & WS_BORDER);
    auto* commands = DYNAMIC_DOWNCAST(CLxListBox, CWnd::FromHandlePermanent(page->GetCommandsList().GetSafeHwnd()));
    ASSERT_NE(nullptr, commands);
    EXPECT_TRUE(commands->IsOwnerDrawn());
    EXPECT_TRUE(commands->visualManagerMode);
    ASSERT_GE(commands->GetCurSel(), 0);
    EXPECT_EQ(static_cast<DWORD_PTR>(ID_CT_SAVE), commands->GetItemData(commands->GetCurSel()));
    CloseSheet();
}
