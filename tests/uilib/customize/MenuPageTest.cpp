// The Menu page: the default menu shown on the menu bar while customising, its reset from the resource, the
// context menus opened as popups, changed and reset, and the menu animation and shadow options taken when the
// sheet closes.
#include "CustomizeFixture.h"

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/View.h"

#include "uilib/controls/Button.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/Static.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/MenuPage.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "tests/TestSupport.h"

namespace {

// The sheet opened on its Menu page, closed after the test.
class MenuPageFixture : public CustomizeTest {
protected:
    void TearDown() override
    {
        CloseSheet();
        CustomizeTest::TearDown();
    }
    // Gives the frame its default menu bar, made from the test menu.
    void MakeMenuBar()
    {
        CLxFrameImpl& impl = frame->GetFrameImpl();
        ASSERT_TRUE(impl.CreateDefaultMenuBar());
        menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, impl.menuBar);
        ASSERT_NE(nullptr, menuBar);
        menuBar->CreateFromMenu(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_CUSTTEST)), TRUE, TRUE);
    }
    void OpenMenuPage(UINT flags = CLxToolbarCustomize::TextLabels)
    {
        ASSERT_NE(nullptr, OpenSheet(flags));
        page = sheet->GetMenuPage();
        ASSERT_NE(nullptr, page);
        ShowPage(page);
    }

    CLxMenuBar* menuBar = nullptr;
    CLxMenuPage* page = nullptr;
};

class MenuPageTest : public MenuPageFixture {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        savedAnimation = CLxPopupMenu::AnimationType;
        savedShadows = CLxMenuBar::MenuShadows;
        ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
        ASSERT_NO_FATAL_FAILURE(OpenMenuPage(CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
    }
    void TearDown() override
    {
        CloseSheet();
        CLxPopupMenu::AnimationType = savedAnimation;
        CLxMenuBar::MenuShadows = savedShadows;
        MenuPageFixture::TearDown();
    }
    std::vector<UINT> MenuBarCommands() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < menuBar->GetCount(); ++i)
            ids.push_back(menuBar->GetButton(i)->m_nID);
        return ids;
    }

    int savedAnimation = 0;
    BOOL savedShadows = FALSE;
};

// The page with a context-menu manager holding one context menu.
class MenuPageContextTest : public MenuPageFixture {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        ASSERT_TRUE(manager.AddMenu(L"Editing", IDR_CT_CONTEXT));
        ASSERT_NO_FATAL_FAILURE(OpenMenuPage());
    }
    // Chooses the item of the context menu list as a selection change does.
    void ChooseContextMenu(int index)
    {
        CComboBox& list = page->GetContextMenuList();
        list.SetCurSel(index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_CONTEXT_LIST, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
        PumpCustomize(30);
    }
    std::vector<UINT> PopupCommands() const
    {
        std::vector<UINT> ids;
        CLxPopupMenuBar* bar = page->GetContextMenu()->GetMenuBar();
        for (int i = 0; i < bar->GetCount(); ++i)
            ids.push_back(bar->GetButton(i)->m_nID);
        return ids;
    }

    CLxContextMenuManager manager;
};

// The page of a frame with a menu bar, opened while two document kinds of one menu resource are defined.
class MenuPageTemplatesTest : public MenuPageFixture {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        for (CMultiDocTemplate*& docTemplate : templates) {
            docTemplate = new CMultiDocTemplate(IDR_CUSTSHEETDOC, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd),
                                                RUNTIME_CLASS(CView));
            CustomizeApp().AddDocTemplate(docTemplate);
            ASSERT_NE(nullptr, docTemplate->m_hMenuShared);
        }
        ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
        ASSERT_NO_FATAL_FAILURE(OpenMenuPage());
    }
    void TearDown() override
    {
        MenuPageFixture::TearDown();
        CustomizeApp().m_templateList.RemoveAll();
        for (CMultiDocTemplate* docTemplate : templates)
            delete docTemplate;
    }

    CMultiDocTemplate* templates[2] = {};
};

// The page of a frame with a menu bar and a context-menu manager, with both options shown: every control in use.
class MenuPageFullTest : public MenuPageFixture {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        ASSERT_TRUE(manager.AddMenu(L"Editing", IDR_CT_CONTEXT));
        ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
        ASSERT_NO_FATAL_FAILURE(OpenMenuPage(CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
    }

    CLxContextMenuManager manager;
};

} // namespace

// Tab goes down the frame menus' list, across to the context menus and their reset, back to the frame menus'
// reset, then to the two options.
TEST_F(MenuPageFullTest, TabGoesThroughTheFrameMenuListThenTheContextMenusThenTheResetAndOptions)
{
    CComboBox& contexts = page->GetContextMenuList();
    contexts.SetCurSel(1);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_CONTEXT_LIST, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(contexts.GetSafeHwnd()));
    PumpCustomize(30);
    ASSERT_TRUE(page->GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());
    ASSERT_TRUE(page->GetDlgItem(IDC_LX_MENU_RESET)->IsWindowEnabled());
    const std::vector<int> expected = {IDC_LX_CONTEXT_LIST,   IDC_LX_CONTEXT_RESET, IDC_LX_MENU_RESET,
                                       IDC_LX_ANIMATION_LIST, IDC_LX_MENU_SHADOWS,  IDC_LX_MENU_LIST};
    std::vector<int> order;
    CWnd* control = page->GetDlgItem(IDC_LX_MENU_LIST);
    for (size_t i = 0; i < expected.size() && control != nullptr; ++i) {
        control = page->GetNextDlgTabItem(control);
        order.push_back(control != nullptr ? control->GetDlgCtrlID() : 0);
    }
    EXPECT_EQ(expected, order);
}

// The animation list has no scroll bar: dropped down, it shows all five items.
TEST_F(MenuPageFullTest, TheAnimationListShowsAllItsItemsWithoutAScrollBar)
{
    CComboBox& animation = page->GetAnimationList();
    ASSERT_EQ(5, animation.GetCount());
    COMBOBOXINFO info = {sizeof(info)};
    ASSERT_TRUE(::GetComboBoxInfo(animation.GetSafeHwnd(), &info));
    animation.ShowDropDown(TRUE);
    PumpCustomize(20);
    CRect list;
    ::GetClientRect(info.hwndList, list);
    const int itemHeight = static_cast<int>(::SendMessage(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    animation.ShowDropDown(FALSE);
    PumpCustomize(20);
    EXPECT_GE(list.Height(), 5 * itemHeight);
    // Even with more items than it can show, the list has no scroll bar.
    for (int i = 0; i < 10; ++i)
        animation.AddString(L"more");
    animation.ShowDropDown(TRUE);
    PumpCustomize(20);
    const LONG style = ::GetWindowLongW(info.hwndList, GWL_STYLE);
    animation.ShowDropDown(FALSE);
    PumpCustomize(20);
    EXPECT_EQ(0, style & WS_VSCROLL);
    while (animation.GetCount() > 5)
        animation.DeleteString(5);
}

TEST_F(MenuPageTemplatesTest, DocumentKindsOfOneMenuResourceAreListedOnce)
{
    CComboBox& list = page->GetMenuList();
    ASSERT_EQ(2, list.GetCount()) << "one document kind and the default menu";
    EXPECT_EQ(templates[0], list.GetItemDataPtr(0));
    EXPECT_EQ(nullptr, list.GetItemDataPtr(1));
    // Choosing the document kind shows its menu on the bar.
    list.SetCurSel(0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_MENU_LIST, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    PumpCustomize(20);
    EXPECT_EQ(templates[0]->m_hMenuShared, menuBar->GetHMenu());
}

TEST_F(MenuPageContextTest, AContextMenuIsOpenedChangedKeptAndReset)
{
    CComboBox& list = page->GetContextMenuList();
    ASSERT_EQ(2, list.GetCount());
    CString first;
    list.GetLBText(0, first);
    EXPECT_EQ(91, first.GetLength()) << "a line of dashes first";
    EXPECT_TRUE(list.IsWindowVisible() && list.IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());

    ChooseContextMenu(1);
    CLxPopupMenu* popup = page->GetContextMenu();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(IDR_CT_CONTEXT, page->GetContextMenuId());
    EXPECT_TRUE(page->GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());
    CRect window;
    popup->GetWindowRect(window);
    EXPECT_EQ(CLxMenuPage::GetContextMenuPosition(), window.TopLeft());
    const std::vector<UINT> original{ID_CT_CUT, ID_CT_COPY, ID_CT_PASTE};
    EXPECT_EQ(original, PopupCommands());

    // Changed and moved, then closed by choosing the dashes: the next popup opens there with the change.
    popup->GetMenuBar()->RemoveButton(0);
    popup->SetWindowPos(nullptr, window.left + 40, window.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ChooseContextMenu(0);
    EXPECT_EQ(nullptr, page->GetContextMenu());
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());
    EXPECT_EQ(window.TopLeft() + CSize(40, 30), CLxMenuPage::GetContextMenuPosition());
    ChooseContextMenu(1);
    ASSERT_NE(nullptr, page->GetContextMenu());
    EXPECT_EQ((std::vector<UINT>{ID_CT_COPY, ID_CT_PASTE}), PopupCommands());

    page->GetDlgItem(IDC_LX_CONTEXT_RESET)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    ASSERT_FALSE(CustomizeApp().m_messages.empty());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the menu 'Editing'?",
              CustomizeApp().m_messages.back());
    ASSERT_NE(nullptr, page->GetContextMenu());
    EXPECT_EQ(original, PopupCommands());

    // A popup closed by itself is forgotten and the list goes back to the dashes.
    page->GetContextMenu()->SendMessage(WM_CLOSE);
    PumpCustomize(30);
    EXPECT_EQ(nullptr, page->GetContextMenu());
    EXPECT_EQ(0, list.GetCurSel());
    EXPECT_EQ(0u, page->GetContextMenuId());
}

// With no tool bar at all the popup still shows a caption to move it by, and the page still hears of its closing.
TEST_F(MenuPageContextTest, WithoutAnyToolBarAClosedPopupIsForgotten)
{
    frame->toolBar.DestroyWindow();
    PumpCustomize(20);
    ASSERT_TRUE(CLxToolBar::GetAllToolBars().IsEmpty());
    ChooseContextMenu(1);
    CLxPopupMenu* popup = page->GetContextMenu();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->GetStyle() & WS_CAPTION);
    CRect window;
    popup->GetWindowRect(window);
    popup->SendMessage(WM_CLOSE);
    PumpCustomize(30);
    EXPECT_EQ(nullptr, page->GetContextMenu());
    EXPECT_EQ(0, page->GetContextMenuList().GetCurSel());
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());
    EXPECT_EQ(window.TopLeft(), CLxMenuPage::GetContextMenuPosition());
}

// Also without the styled dialogs, the page's check box, buttons, group box and statics are the library's own.
TEST_F(MenuPageContextTest, BindsItsButtonsGroupAndStaticsAsLibraryControls)
{
    ASSERT_FALSE(g_globalUiData.styledBuiltInDialogs);
    ExpectControlsBoundAs(page, {
                                    {IDC_LX_ANIMATION_LABEL, RUNTIME_CLASS(CLxStatic)},
                                    {IDC_LX_MENU_SHADOWS, RUNTIME_CLASS(CLxButton)},
                                    {IDC_LX_CONTEXT_GROUP, RUNTIME_CLASS(CLxGroup)},
                                    {IDC_LX_CONTEXT_HINT, RUNTIME_CLASS(CLxStatic)},
                                    {IDC_LX_CONTEXT_RESET, RUNTIME_CLASS(CLxButton)},
                                    {IDC_LX_CONTEXT_LABEL, RUNTIME_CLASS(CLxStatic)},
                                    {IDC_LX_MENU_ICON, RUNTIME_CLASS(CLxStatic)},
                                });
}

TEST_F(MenuPageFixture, InStyledDialogsTheComboBoxesAreThePagesOwnInTheLook)
{
    StyledBuiltInDialogs styled;
    ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
    ASSERT_NO_FATAL_FAILURE(OpenMenuPage(CLxToolbarCustomize::MenuAnimations));
    for (CComboBox* combo : {&page->GetMenuList(), &page->GetAnimationList(), &page->GetContextMenuList()}) {
        auto* bound = DYNAMIC_DOWNCAST(CLxComboBox, CWnd::FromHandlePermanent(combo->GetSafeHwnd()));
        ASSERT_NE(nullptr, bound) << "the page's own combo box is bound";
        EXPECT_TRUE(bound->visualManagerMode);
    }
    EXPECT_EQ(1, page->GetMenuList().GetCount()) << "Default Menu";
}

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
    frame->updatedMenu = nullptr;
    page->GetDlgItem(IDC_LX_MENU_RESET)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    ASSERT_FALSE(CustomizeApp().m_messages.empty());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the menu 'Default Menu'?",
              CustomizeApp().m_messages.back());
    EXPECT_EQ(original.size(), MenuBarCommands().size()) << "the menu bar shows the menu of the resource again";
    // The menu shown at opening was the one reset: the frame is given the reloaded menu.
    EXPECT_NE(nullptr, frame->updatedMenu);
    EXPECT_EQ(menuBar->GetHMenu(), frame->updatedMenu);
}

// The frame hears of the reset of the default menu while its default menu handle is still the old one.
TEST_F(MenuPageTest, TheFrameHearsOfTheDefaultMenusResetBeforeItsDefaultMenuChanges)
{
    const HMENU before = frame->m_hMenuDefault;
    frame->resetMenuIds.clear();
    frame->defaultMenuAtReset = nullptr;
    page->GetDlgItem(IDC_LX_MENU_RESET)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_EQ(std::vector<UINT>{menuBar->GetDefaultMenuResId()}, frame->resetMenuIds);
    EXPECT_EQ(before, frame->defaultMenuAtReset);
    EXPECT_EQ(menuBar->GetDefaultMenu(), frame->m_hMenuDefault);
    EXPECT_NE(before, frame->m_hMenuDefault);
}

TEST_F(MenuPageTest, ResetOfAllMenusWhileThePageIsOpenLeavesTheBarOnTheNewDefaultMenu)
{
    menuBar->SetDefaultMenuResId(IDR_CUSTTEST);
    const HMENU old = menuBar->GetDefaultMenu();
    ASSERT_EQ(old, menuBar->GetHMenu());
    menuBar->RemoveButton(1);
    EXPECT_TRUE(menuBar->RestoreOriginalState());
    const HMENU fresh = menuBar->GetDefaultMenu();
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(::IsMenu(old));
    EXPECT_EQ(0, page->GetMenuList().GetCurSel());
    CloseSheet();
    // The page gives the bar back the menu it found, which is the reloaded one now.
    EXPECT_EQ(fresh, menuBar->GetHMenu());
    EXPECT_TRUE(::IsMenu(menuBar->GetHMenu()));
    EXPECT_EQ(3u, MenuBarCommands().size());
}

TEST_F(MenuPageTest, AnimationAndShadowsAreTakenWhenTheSheetCloses)
{
    struct Case {
        const wchar_t* item;
        int value;
    };
    // Closing the sheet the fixture opened stores its choice: the option is set after it.
    CloseSheet();
    CLxPopupMenu::AnimationType = 999;
    // Each opening shows the item of the option the last closing stored; 999 shows "[Default]".
    CString expectedShown = L"[Default]";
    for (const Case& c : {Case{L"Fade", 3}, Case{L"[Default]", 999}, Case{L"None", 0}}) {
        ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
        page = sheet->GetMenuPage();
        ShowPage(page);
        CComboBox& animation = page->GetAnimationList();
        CString shown;
        ASSERT_GE(animation.GetCurSel(), 0);
        animation.GetLBText(animation.GetCurSel(), shown);
        EXPECT_STREQ(expectedShown, shown) << CStringA(c.item).GetString();
        expectedShown = c.item;
        animation.SetCurSel(animation.FindStringExact(-1, c.item));
        page->CheckDlgButton(IDC_LX_MENU_SHADOWS, c.value == 0);
        CloseSheet();
        EXPECT_EQ(c.value, CLxPopupMenu::AnimationType) << CStringA(c.item).GetString();
        EXPECT_EQ(c.value == 0, CLxMenuBar::MenuShadows != FALSE) << CStringA(c.item).GetString();
    }
}

// The page shows the two options as they were when the sheet was made, even when they change before it is shown.
TEST_F(MenuPageFixture, ShowsTheOptionsAsTheyWereWhenTheSheetWasMade)
{
    lxtest::Restore<int> keepAnimation(CLxPopupMenu::AnimationType);
    lxtest::Restore<BOOL> keepShadows(CLxMenuBar::MenuShadows);
    ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
    CLxPopupMenu::AnimationType = 2;
    CLxMenuBar::MenuShadows = TRUE;
    ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
    page = sheet->GetMenuPage();
    ASSERT_EQ(nullptr, page->GetSafeHwnd()) << "not shown yet";
    CLxPopupMenu::AnimationType = 3;
    CLxMenuBar::MenuShadows = FALSE;
    ShowPage(page);
    CString shown;
    page->GetAnimationList().GetLBText(page->GetAnimationList().GetCurSel(), shown);
    EXPECT_STREQ(L"Slide", shown);
    EXPECT_TRUE(page->IsDlgButtonChecked(IDC_LX_MENU_SHADOWS));
    CloseSheet();
}

// Without its check box shown the page still gives the shadows option, when the sheet closes, the value it was
// made with.
TEST_F(MenuPageFixture, AHiddenShadowsCheckBoxGivesBackTheValueThePageWasMadeWith)
{
    lxtest::Restore<BOOL> keepShadows(CLxMenuBar::MenuShadows);
    ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
    CLxMenuBar::MenuShadows = TRUE;
    ASSERT_NO_FATAL_FAILURE(OpenMenuPage(CLxToolbarCustomize::MenuAnimations));
    ASSERT_FALSE(page->GetDlgItem(IDC_LX_MENU_SHADOWS)->IsWindowVisible());
    CLxMenuBar::MenuShadows = FALSE;
    CloseSheet();
    EXPECT_TRUE(CLxMenuBar::MenuShadows);
}

namespace {

// Refuses to make the window of one title, as the system does when a hook says no.
HHOOK g_refuseHook = nullptr;
LRESULT CALLBACK RefuseContextPopup(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName) &&
            ::lstrcmpW(create->lpszName, L"Editing") == 0)
            return 1;
    }
    return ::CallNextHookEx(g_refuseHook, code, wParam, lParam);
}

} // namespace

// A popup that cannot be made is told in a message; the page keeps the id the manager gave for the chosen menu.
TEST_F(MenuPageContextTest, APopupThatCannotBeMadeIsToldAndTheMenusIdIsKept)
{
    g_refuseHook = ::SetWindowsHookExW(WH_CBT, RefuseContextPopup, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, g_refuseHook);
    ChooseContextMenu(1);
    ::UnhookWindowsHookEx(g_refuseHook);
    g_refuseHook = nullptr;
    ASSERT_FALSE(CustomizeApp().m_messages.empty());
    EXPECT_EQ(L"Can't create context menu!", CustomizeApp().m_messages.back());
    EXPECT_EQ(nullptr, page->GetContextMenu());
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());
    EXPECT_EQ(IDR_CT_CONTEXT, page->GetContextMenuId());
}

// The context popup is bound to the page that made it: a Menu page in a sheet of the application's own hears of
// its popup's closing too.
TEST_F(CustomizeTest, MenuPage_InAnotherSheetHearsOfItsContextPopupClosing)
{
    CLxContextMenuManager manager;
    ASSERT_TRUE(manager.AddMenu(L"Editing", IDR_CT_CONTEXT));
    ASSERT_EQ(nullptr, CLxToolbarCustomize::Current);
    CLxMenuPage menuPage(frame);
    CLxPropertySheet other;
    other.AddPage(&menuPage);
    ASSERT_TRUE(other.Create(frame));
    PumpCustomize(30);
    CComboBox& list = menuPage.GetContextMenuList();
    list.SetCurSel(1);
    menuPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_CONTEXT_LIST, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    PumpCustomize(30);
    CLxPopupMenu* popup = menuPage.GetContextMenu();
    ASSERT_NE(nullptr, popup);
    popup->SendMessage(WM_CLOSE);
    PumpCustomize(30);
    EXPECT_EQ(nullptr, menuPage.GetContextMenu());
    EXPECT_EQ(0, list.GetCurSel());
    EXPECT_FALSE(menuPage.GetDlgItem(IDC_LX_CONTEXT_RESET)->IsWindowEnabled());
    other.DestroyWindow();
    PumpCustomize(20);
}

// A Menu page in a sheet of the application's own links itself to the menu bar while it is open: it hears of a
// reset of all menus and at closing gives the bar the reloaded menu, not the destroyed one.
TEST_F(MenuPageFixture, InAnotherSheetHearsOfTheResetOfAllMenus)
{
    ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
    ASSERT_EQ(nullptr, CLxToolbarCustomize::Current);
    menuBar->SetDefaultMenuResId(IDR_CUSTTEST);
    CLxMenuPage menuPage(frame);
    CLxPropertySheet other;
    other.AddPage(&menuPage);
    ASSERT_TRUE(other.Create(frame));
    PumpCustomize(30);
    EXPECT_EQ(&menuPage, menuBar->GetCustomizePage());
    const HMENU old = menuBar->GetDefaultMenu();
    ASSERT_EQ(old, menuBar->GetHMenu());
    EXPECT_TRUE(menuBar->RestoreOriginalState());
    const HMENU fresh = menuBar->GetDefaultMenu();
    ASSERT_NE(old, fresh);
    other.DestroyWindow();
    PumpCustomize(20);
    EXPECT_EQ(nullptr, menuBar->GetCustomizePage());
    EXPECT_EQ(fresh, menuBar->GetHMenu());
    EXPECT_TRUE(::IsMenu(menuBar->GetHMenu()));
}

// A stored animation value no item has shows "[Default]" and is stored as 999 when the sheet closes.
TEST_F(MenuPageFixture, AnUnknownAnimationValueShowsTheDefaultItemAndIsStoredAsIt)
{
    lxtest::Restore<int> keepAnimation(CLxPopupMenu::AnimationType);
    ASSERT_NO_FATAL_FAILURE(MakeMenuBar());
    for (const int stored : {7, -1}) {
        CLxPopupMenu::AnimationType = stored;
        ASSERT_NO_FATAL_FAILURE(OpenMenuPage(CLxToolbarCustomize::MenuAnimations));
        CString shown;
        ASSERT_GE(page->GetAnimationList().GetCurSel(), 0) << stored;
        page->GetAnimationList().GetLBText(page->GetAnimationList().GetCurSel(), shown);
        EXPECT_STREQ(L"[Default]", shown) << stored;
        CloseSheet();
        EXPECT_EQ(999, CLxPopupMenu::AnimationType) << stored;
    }
}
