// The Mouse page: the views of the mouse manager sorted by name, and a double-click command bound and unbound.
#include "CustomizeFixture.h"

#include "uilib/controls/ListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/MousePage.h"
#include "uilib/toolbars/MouseManager.h"

// Works the page through its own controls and checks both what it shows and what the mouse manager
// holds. Three views are registered, one of them already bound, before the sheet opens, so that
// the page has them to list. Each later step selects a row or clicks a control, pumps messages and
// only then reads the result.
TEST_F(CustomizeTest, MousePage_BindsAndUnbindsTheDoubleClickCommandOfAView)
{
    CLxMouseManager mouse;
    // The local object has become the static Instance, so a binding made through Instance can be
    // read back from this object.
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
    // The order goes by character code: 'D' (68) and 'T' (84) come before the lower-case 'n'
    // (110). An order without regard to case would put notes before Text.
    EXPECT_EQ((std::vector<std::wstring>{L"Diagram", L"Text", L"notes"}), names);
    // Row 0 is Diagram, which was added with id 2: the page answers with the id of the view, not
    // with its row.
    EXPECT_EQ(2, page->GetSelectedView()) << "the first view is selected";
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_LX_MOUSE_NO_EVENT));
    EXPECT_FALSE(page->GetCommandsList().IsWindowEnabled());

    // Row 1 is Text with id 1, the view bound to ID_CT_SAVE above, so the page must change to the
    // bound state.
    views.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpCustomize(20);
    EXPECT_EQ(1, page->GetSelectedView());
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_LX_MOUSE_ASSOCIATE));
    CListBox& commands = page->GetCommandsList();
    // GetCurSel gives -1 when nothing is selected, so this has to hold before the result is used
    // as an index.
    ASSERT_GE(commands.GetCurSel(), 0);
    EXPECT_EQ(static_cast<DWORD_PTR>(ID_CT_SAVE), commands.GetItemData(commands.GetCurSel()));

    // Back to Diagram, which has no command yet; clicking the associate button must enable the
    // command list before a command can be picked.
    views.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpCustomize(20);
    page->GetDlgItem(IDC_LX_MOUSE_ASSOCIATE)->SendMessage(BM_CLICK);
    PumpCustomize(20);
    ASSERT_TRUE(commands.IsWindowEnabled());
    // The row is found by the command in the item data, because its position depends on the texts
    // of the other commands.
    int open = -1;
    for (int i = 0; i < commands.GetCount(); ++i) {
        if (commands.GetItemData(i) == ID_CT_OPEN)
            open = i;
    }
    ASSERT_GE(open, 0);
    CRect item;
    commands.GetItemRect(open, item);
    // GetItemRect gives client coordinates of the list, which is what the mouse messages carry.
    // Press and release go to the same point, so that the list box sees one complete click.
    commands.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    commands.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    PumpCustomize(20);
    EXPECT_EQ(static_cast<UINT>(ID_CT_OPEN), mouse.GetViewCommand(2)) << "bound at once";
    CString description;
    page->GetDlgItemText(IDC_LX_MOUSE_DESCRIPTION, description);
    EXPECT_STREQ(L"Open a document", description);

    page->GetDlgItem(IDC_LX_MOUSE_NO_EVENT)->SendMessage(BM_CLICK);
    PumpCustomize(20);
    // 0 stands for a view without a command. Only view 2, the selected one, may lose its binding.
    EXPECT_EQ(0u, mouse.GetViewCommand(2));
    EXPECT_EQ(static_cast<UINT>(ID_CT_SAVE), mouse.GetViewCommand(1)) << "the other view keeps its command";
    EXPECT_EQ(-1, commands.GetCurSel());
    CloseSheet();
}

// The views and commands are the library's own lists (the commands owner-drawn, sorted, with their texts), and the
// description is the library's static, empty until a command is shown.
TEST_F(CustomizeTest, MousePage_ListsAreTheLibrarysAndTheCommandListIsOwnerDrawn)
{
    StyledBuiltInDialogs styled;
    CLxMouseManager mouse;
    mouse.AddView(1, L"Text");
    mouse.SetViewCommand(1, ID_CT_OPEN);
    ASSERT_NE(nullptr, OpenSheet());
    CLxMousePage* page = sheet->GetMousePage();
    ShowPage(page);
    // GetDlgItem can return a temporary wrapper of class CWnd. FromHandlePermanent finds only the
    // object really attached to the window, so the class checks below test what the page has
    // bound.
    CWnd* views = CWnd::FromHandlePermanent(page->GetDlgItem(IDC_LX_MOUSE_VIEWS)->GetSafeHwnd());
    CWnd* commands = CWnd::FromHandlePermanent(page->GetDlgItem(IDC_LX_MOUSE_COMMANDS)->GetSafeHwnd());
    CWnd* description = CWnd::FromHandlePermanent(page->GetDlgItem(IDC_LX_MOUSE_DESCRIPTION)->GetSafeHwnd());
    // DYNAMIC_DOWNCAST also gives null for a null pointer, so a control that is not bound fails
    // here just like one of another class.
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CLxListCtrl, views));
    auto* list = DYNAMIC_DOWNCAST(CLxListBox, commands);
    ASSERT_NE(nullptr, list);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CLxStatic, description));
    EXPECT_TRUE(page->GetViewList().GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(page->GetViewList().GetStyle() & WS_BORDER);
    EXPECT_TRUE(description->GetExStyle() & WS_EX_STATICEDGE);
    const DWORD style = list->GetStyle();
    // LBS_OWNERDRAWVARIABLE is in the mask but not in the expected value, so the check also fails
    // for a list whose rows vary in height.
    EXPECT_EQ(static_cast<DWORD>(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT),
              style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_SORT));
    EXPECT_TRUE(list->IsOwnerDrawn());
    EXPECT_TRUE(list->visualManagerMode) << "drawn in the look";
    // Sorted by text, each keeping its command as item data.
    ASSERT_GT(list->GetCount(), 1);
    // Comparing each row with the one before it proves the order of the whole list; equal texts
    // are allowed.
    for (int i = 1; i < list->GetCount(); ++i) {
        CString before, text;
        list->GetText(i - 1, before);
        list->GetText(i, text);
        EXPECT_LE(before.CompareNoCase(text), 0) << i;
    }
    ASSERT_GE(list->GetCurSel(), 0);
    EXPECT_EQ(static_cast<DWORD_PTR>(ID_CT_OPEN), list->GetItemData(list->GetCurSel()));
    CString shown;
    description->GetWindowText(shown);
    EXPECT_STREQ(L"Open a document", shown) << "the bound command's prompt";
    // Removing the command must both empty the description and disable it, which is why text and
    // state are checked separately.
    page->GetDlgItem(IDC_LX_MOUSE_NO_EVENT)->SendMessage(BM_CLICK);
    PumpCustomize(20);
    description->GetWindowText(shown);
    EXPECT_TRUE(shown.IsEmpty());
    EXPECT_FALSE(description->IsWindowEnabled());
    CloseSheet();
}

// With no views registered the description is empty, not the template's text.
TEST_F(CustomizeTest, MousePage_WithoutViewsTheDescriptionIsEmpty)
{
    // The manager exists but has no views, so the page has nothing to select and no command to
    // describe.
    CLxMouseManager mouse;
    ASSERT_NE(nullptr, OpenSheet());
    CLxMousePage* page = sheet->GetMousePage();
    ASSERT_NE(nullptr, page);
    ShowPage(page);
    EXPECT_EQ(0, page->GetViewList().GetItemCount());
    CString description;
    page->GetDlgItemText(IDC_LX_MOUSE_DESCRIPTION, description);
    EXPECT_STREQ(L"", description);
    CloseSheet();
}
