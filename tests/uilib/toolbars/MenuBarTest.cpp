// The menu bar of a real frame with real input: opening, walking, choosing and closing library popup menus.
#include "MenuBarFixture.h"
#include "tests/InputWait.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kFile = 0;
constexpr int kEdit = 1;
constexpr int kLong = 2;
constexpr int kHelp = 3;

CLxToolbarMenuButton* Title(MenuFrame& frame, int index)
{
    return DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(index));
}

int HighlightedItem(CLxPopupMenu* menu)
{
    return menu != nullptr ? menu->GetMenuBar()->GetHighlightedIndex() : -2;
}

// The title a bar's highlight is headed for, which no public call answers.
struct HighlightTargetOf : CLxToolBar {
    static int Of(const CLxToolBar& bar) { return bar.*(&HighlightTargetOf::m_highlightTarget); }
};

} // namespace

TEST_F(MenuBarTest, MenuBar_TakesTheFrameMenuAsTitles)
{
    EXPECT_EQ(nullptr, ::GetMenu(frame.GetSafeHwnd()));
    ASSERT_EQ(4, frame.menuBar.GetCount());
    for (int index : {kFile, kEdit, kLong})
        EXPECT_NE(nullptr, Title(frame, index)) << index;
    EXPECT_EQ(nullptr, Title(frame, kHelp));
    EXPECT_EQ(ID_MB_HELP, frame.menuBar.GetButton(kHelp)->m_nID);
    EXPECT_STREQ(L"&File", frame.menuBar.GetButtonText(kFile));
    EXPECT_EQ(6, Title(frame, kFile)->GetCommands().GetCount());
    EXPECT_GT(TitleRect(kEdit).left, TitleRect(kFile).left);
}

TEST_F(MenuBarTest, MenuBar_ClickOpensTheMenuBelowItsTitleAndASecondClickClosesIt)
{
    ASSERT_TRUE(ClickAt(TitleRect(kFile).CenterPoint())) << "the system refused the synthetic input";
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(Title(frame, kFile), menu->GetParentButton());
    const CRect title = TitleRect(kFile);
    EXPECT_EQ(title.left, WindowRect(menu).left);
    EXPECT_EQ(title.bottom - 1, WindowRect(menu).top);
    EXPECT_EQ(1, menu->GetDropDirection());
    EXPECT_TRUE(CLxPopupMenu::IsMouseHookInstalled());
    ClickAt(TitleRect(kFile).CenterPoint());
    ExpectNothingLeftBehind();
    EXPECT_TRUE(frame.commands.empty());
}

// In menu mode, a click on the highlighted title opens its menu and keeps the title as the highlight; a second
// click closes the menu and leaves the title highlighted, the menu mode going on.
TEST_F(MenuBarTest, MenuBar_ClickingTheHighlightedTitleInMenuModeKeepsItsHighlightAsItsMenuOpensAndCloses)
{
    CLxToolbarMenuButton* file = Title(frame, kFile);
    ASSERT_NE(nullptr, file);
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(Press(VK_MENU));
    ASSERT_TRUE(frame.menuBar.IsMenuModeActive());
    ASSERT_EQ(kFile, HighlightTargetOf::Of(frame.menuBar));
    ASSERT_TRUE(file->OnClick(&frame.menuBar, FALSE));
    ASSERT_TRUE(file->IsDroppedDown());
    EXPECT_EQ(kFile, HighlightTargetOf::Of(frame.menuBar));
    EXPECT_EQ(kFile, frame.menuBar.GetHighlightedIndex());
    ASSERT_TRUE(file->OnClick(&frame.menuBar, FALSE));
    EXPECT_FALSE(file->IsDroppedDown());
    EXPECT_EQ(nullptr, ActiveMenu());
    EXPECT_TRUE(frame.menuBar.IsMenuModeActive());
    EXPECT_EQ(-1, HighlightTargetOf::Of(frame.menuBar));
    EXPECT_EQ(kFile, frame.menuBar.GetHighlightedIndex());
    Press(VK_ESCAPE);
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarTest, MenuBar_AltMnemonicOpensAndArrowsWalkIntoASubMenuWhoseCommandArrivesOnce)
{
    const LongShowDelay byKeysOnly;
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(Title(frame, kFile), menu->GetParentButton());
    EXPECT_EQ(0, HighlightedItem(menu));
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(3, HighlightedItem(menu));
    Press(VK_RIGHT);
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(menu, sub);
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(menu, sub->GetParentPopupMenu());
    EXPECT_EQ(0, HighlightedItem(sub));
    // Beside the item bar's edge, over the parent's border.
    EXPECT_EQ(WindowRect(menu->GetMenuBar()).right + CLxVisualManager::GetInstance()->GetSubmenuPopupOffset(),
              WindowRect(sub).left);
    Press(VK_DOWN);
    Press(VK_RETURN);
    PumpMenuMessages(50);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(ID_MB_SECOND, frame.commands[0]);
    ExpectNothingLeftBehind();
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
}

// Enter on an item with a sub-menu opens it with nothing highlighted yet; Down then goes to its first item.
TEST_F(MenuBarTest, MenuBar_EnterOpensASubMenuWithoutHighlightingAnItem)
{
    const LongShowDelay byKeysOnly;
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_EQ(3, HighlightedItem(menu));
    Press(VK_RETURN);
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(nullptr, sub);
    ASSERT_NE(menu, sub);
    EXPECT_EQ(menu, sub->GetParentPopupMenu());
    EXPECT_EQ(-1, HighlightedItem(sub));
    Press(VK_DOWN);
    EXPECT_EQ(0, HighlightedItem(sub));
    EXPECT_TRUE(frame.commands.empty());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    PumpMenuMessages(30);
}

// Right on an item of a sub-menu that opens nothing goes on to the menu bar's next menu, as from its parent.
TEST_F(MenuBarTest, MenuBar_RightInASubMenuOpensTheNextTitlesMenu)
{
    const LongShowDelay byKeysOnly;
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(OpenRecentSubMenu());
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_NE(nullptr, menu->GetParentPopupMenu());
    Press(VK_RIGHT);
    ASSERT_NE(nullptr, ActiveMenu());
    EXPECT_EQ(Title(frame, kEdit), ActiveMenu()->GetParentButton());
    EXPECT_EQ(nullptr, ActiveMenu()->GetParentPopupMenu());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarTest, MenuBar_EscapeClosesTheSubMenuThenTheMenuThenTheMenuMode)
{
    const LongShowDelay byKeysOnly;
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(3, HighlightedItem(menu));
    Press(VK_RIGHT);
    ASSERT_NE(menu, ActiveMenu());
    Press(VK_ESCAPE);
    EXPECT_EQ(menu, ActiveMenu());
    EXPECT_TRUE(::IsWindowVisible(menu->GetSafeHwnd()));
    Press(VK_ESCAPE);
    EXPECT_EQ(nullptr, ActiveMenu());
    EXPECT_TRUE(frame.menuBar.IsMenuModeActive());
    EXPECT_EQ(kFile, frame.menuBar.GetHighlightedIndex());
    Press(VK_ESCAPE);
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
    EXPECT_NE(frame.menuBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarTest, MenuBar_AltAloneAndF10EnterMenuModeAndArrowsMoveBetweenTitles)
{
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(Press(VK_MENU));
    EXPECT_TRUE(frame.menuBar.IsMenuModeActive());
    EXPECT_EQ(frame.menuBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(kFile, frame.menuBar.GetHighlightedIndex());
    Press(VK_RIGHT);
    EXPECT_EQ(kEdit, frame.menuBar.GetHighlightedIndex());
    Press(VK_LEFT);
    Press(VK_LEFT);
    EXPECT_EQ(kHelp, frame.menuBar.GetHighlightedIndex());
    Press(VK_MENU);
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
    Press(VK_F10);
    EXPECT_TRUE(frame.menuBar.IsMenuModeActive());
    Press(VK_RIGHT);
    Press(VK_DOWN);
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(Title(frame, kEdit), menu->GetParentButton());
    // Left and right in an open menu drop the neighbouring title's menu.
    Press(VK_RIGHT);
    ASSERT_NE(nullptr, ActiveMenu());
    EXPECT_EQ(Title(frame, kLong), ActiveMenu()->GetParentButton());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
}

namespace {

// A menu bar that records the keys its access-key handling is asked about.
class KeyRecordingMenuBar : public CLxMenuBar {
public:
    BOOL OnAccessKey(UINT ch) override
    {
        keys.push_back(ch);
        return CLxMenuBar::OnAccessKey(ch);
    }
    std::vector<UINT> keys;
};

} // namespace

// In menu mode a title's key goes through the bar's overridable access-key handling.
TEST_F(MenuBarTest, MenuBar_KeysInMenuModeAskTheBarsAccessKeyHandling)
{
    KeyRecordingMenuBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD | WS_VISIBLE, 0xE882));
    bar.CreateFromMenu(frame.menuBar.GetHMenu(), TRUE);
    bar.SetWindowPos(nullptr, 0, 80, 400, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    bar.ActivateMenuMode(0);
    MSG key = {bar.GetSafeHwnd(), WM_KEYDOWN, 'E', 0, 0, {0, 0}};
    EXPECT_TRUE(bar.PreTranslateMessage(&key));
    PumpMenuMessages(30);
    EXPECT_EQ(std::vector<UINT>{'E'}, bar.keys);
    EXPECT_EQ(bar.GetButton(kEdit), bar.GetDroppedDownMenu());
    if (CLxToolbarButton* open = bar.GetDroppedDownMenu())
        open->OnCancelMode();
    bar.Deactivate();
    PumpMenuMessages(30);
    bar.DestroyWindow();
    ExpectNothingLeftBehind();
}

// While the bars are customised a click on the menu bar selects the title under it, as on any tool bar, and runs
// or moves nothing.
TEST_F(MenuBarTest, MenuBar_ACustomisationClickSelectsTheTitleUnderIt)
{
    CLxMenuBar& bar = frame.menuBar;
    ASSERT_TRUE(CLxToolBar::SetCustomizeMode(TRUE));
    for (int index : {kEdit, kHelp, kFile}) {
        const CPoint point = bar.GetButton(index)->m_rect.CenterPoint();
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpMenuMessages(30);
        EXPECT_EQ(index, bar.GetSelectedIndex()) << index;
        EXPECT_EQ(&bar, CLxToolBar::SelectedToolBar) << index;
        if (CLxToolbarButton* open = bar.GetDroppedDownMenu())
            open->OnCancelMode();
    }
    EXPECT_EQ(4, bar.GetCount());
    EXPECT_EQ(ID_MB_HELP, bar.GetButton(kHelp)->m_nID);
    ASSERT_TRUE(CLxToolBar::SetCustomizeMode(FALSE));
    PumpMenuMessages(30);
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarTest, MenuBar_EnterOnACommandTitleRunsItsCommand)
{
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('H'));
    PumpMenuMessages(30);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(ID_MB_HELP, frame.commands[0]);
}

// A command title's access key runs its command, in menu mode and with Alt, unless the title is disabled.
TEST_F(MenuBarTest, MenuBar_TheKeyOfADisabledCommandTitleRunsNothing)
{
    ASSERT_TRUE(WaitForFrameInput());
    CLxMenuBar& bar = frame.menuBar;
    for (BOOL inMenuMode : {FALSE, TRUE}) {
        for (BOOL disabled : {FALSE, TRUE}) {
            SCOPED_TRACE(::testing::Message() << (inMenuMode ? "menu mode" : "Alt") << (disabled ? ", disabled" : ""));
            frame.commands.clear();
            frame.updatedCommand = disabled ? ID_MB_HELP : 0;
            CCmdUsageCount::Instance.Reset();
            bar.SetButtonStyle(kHelp,
                               (bar.GetButtonStyle(kHelp) & ~kButtonDisabled) | (disabled ? kButtonDisabled : 0));
            if (inMenuMode) {
                ASSERT_TRUE(Press(VK_F10));
                ASSERT_TRUE(bar.IsMenuModeActive());
                ASSERT_TRUE(Press('H'));
            } else {
                ASSERT_TRUE(AltPress('H'));
            }
            PumpMenuMessages(30);
            EXPECT_EQ(disabled ? std::vector<UINT>{} : std::vector<UINT>{ID_MB_HELP}, frame.commands);
            EXPECT_EQ(disabled ? 0u : 1u, CCmdUsageCount::Instance.GetCount(ID_MB_HELP));
            EXPECT_EQ(nullptr, ActiveMenu());
            if (bar.IsMenuModeActive())
                Press(VK_ESCAPE);
            EXPECT_FALSE(bar.IsMenuModeActive());
        }
    }
    frame.updatedCommand = 0;
    CCmdUsageCount::Instance.Reset();
}

// Enter in menu mode on a title without a menu posts its command, disabled or not, and the bar stays in menu mode
// with the title highlighted and the focus kept.
TEST_F(MenuBarTest, MenuBar_EnterInMenuModeOnACommandTitleRunsItAndStaysInMenuMode)
{
    ASSERT_TRUE(WaitForFrameInput());
    CLxMenuBar& bar = frame.menuBar;
    for (BOOL disabled : {FALSE, TRUE}) {
        frame.commands.clear();
        frame.updatedCommand = disabled ? ID_MB_HELP : 0;
        ASSERT_TRUE(Press(VK_F10)) << disabled;
        ASSERT_TRUE(bar.IsMenuModeActive()) << disabled;
        Press(VK_LEFT);
        ASSERT_EQ(kHelp, bar.GetHighlightedIndex()) << disabled;
        if (disabled)
            bar.SetButtonStyle(kHelp, bar.GetButtonStyle(kHelp) | kButtonDisabled);
        Press(VK_RETURN);
        PumpMenuMessages(30);
        EXPECT_EQ(std::vector<UINT>{ID_MB_HELP}, frame.commands) << disabled;
        EXPECT_TRUE(bar.IsMenuModeActive()) << disabled;
        EXPECT_EQ(kHelp, bar.GetHighlightedIndex()) << disabled;
        EXPECT_EQ(bar.GetSafeHwnd(), ::GetFocus()) << disabled;
        EXPECT_EQ(nullptr, ActiveMenu()) << disabled;
        Press(VK_ESCAPE);
        EXPECT_FALSE(bar.IsMenuModeActive()) << disabled;
    }
}

// A menu button with a command part and an arrow, placed on the menu bar, opens from the keyboard wherever the
// mouse pointer is.
TEST_F(MenuBarTest, MenuBar_KeysOpenACommandMenuButtonAwayFromThePointer)
{
    ASSERT_TRUE(WaitForFrameInput());
    CLxMenuBar& bar = frame.menuBar;
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(items, MF_STRING, ID_MB_COPY, L"&Copy");
    auto* tools = new CLxToolbarMenuButton(ID_MB_UNDO, items, -1, L"&Tools");
    ::DestroyMenu(items);
    const int index = bar.InsertButton(tools);
    ASSERT_EQ(4, index);
    bar.AdjustLayout();
    ASSERT_TRUE(tools->HasArrow());
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    ::SetCursorPos(client.right - 10, client.bottom - 10);
    for (WORD key : {VK_DOWN, VK_RETURN}) {
        ASSERT_TRUE(Press(VK_F10)) << key;
        Press(VK_LEFT);
        ASSERT_EQ(index, bar.GetHighlightedIndex()) << key;
        Press(key);
        ASSERT_NE(nullptr, ActiveMenu()) << key;
        EXPECT_EQ(tools, ActiveMenu()->GetParentButton()) << key;
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        PumpMenuMessages(30);
        EXPECT_FALSE(bar.IsMenuModeActive()) << key;
    }
    EXPECT_TRUE(frame.commands.empty());
}

namespace {

// A button that records the windows its double clicks came from.
class DoubleClickRecordingButton : public CLxToolbarButton {
public:
    DoubleClickRecordingButton() : CLxToolbarButton(ID_MB_COPY, -1, L"&Copy") {}
    void OnDblClick(CWnd* window) override { windows.push_back(window); }
    std::vector<CWnd*> windows;
};

} // namespace

// A double-clicked button on the menu bar hears of it, as on any tool bar, and the double click acts as a press.
TEST_F(MenuBarTest, MenuBar_ADoubleClickedButtonHearsOfItAndActsAsAPress)
{
    CLxMenuBar& bar = frame.menuBar;
    auto* button = new DoubleClickRecordingButton;
    ASSERT_EQ(4, bar.InsertButton(button));
    bar.AdjustLayout();
    const CPoint centre = button->m_rect.CenterPoint();
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpMenuMessages(30);
    EXPECT_EQ(std::vector<CWnd*>{&bar}, button->windows);
    EXPECT_EQ((std::vector<UINT>{ID_MB_COPY, ID_MB_COPY}), frame.commands);
}

// In menu mode Left and Right move the highlight and then go on to the owner frame's accelerators.
TEST_F(MenuBarTest, MenuBar_ArrowsInMenuModeReachTheFramesAccelerators)
{
    ASSERT_TRUE(WaitForFrameInput());
    ACCEL keys[] = {{FVIRTKEY, VK_LEFT, ID_MB_CUT}, {FVIRTKEY, VK_RIGHT, ID_MB_COPY}};
    HACCEL table = ::CreateAcceleratorTableW(keys, 2);
    ASSERT_NE(nullptr, table);
    frame.m_hAccelTable = table;
    struct Case {
        WORD key;
        int highlighted;
        UINT command;
    } cases[] = {{VK_RIGHT, kEdit, ID_MB_COPY}, {VK_LEFT, kFile, ID_MB_CUT}};
    ASSERT_TRUE(Press(VK_F10));
    ASSERT_TRUE(frame.menuBar.IsMenuModeActive());
    for (const Case& c : cases) {
        frame.commands.clear();
        Press(c.key);
        PumpMenuMessages(30);
        EXPECT_EQ(c.highlighted, frame.menuBar.GetHighlightedIndex()) << c.key;
        EXPECT_EQ(std::vector<UINT>{c.command}, frame.commands) << c.key;
    }
    Press(VK_ESCAPE);
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
    frame.m_hAccelTable = nullptr;
    ::DestroyAcceleratorTable(table);
}

// The open menu has no focus: the keys the bar receives reach it through the owner frame's pre-translation.
TEST_F(MenuBarTest, MenuBar_KeysWhileAMenuIsOpenGoThroughTheOwnerFramesTranslation)
{
    CLxMenuBar& bar = frame.menuBar;
    ASSERT_TRUE(bar.DropDownMenu(kFile, TRUE, TRUE));
    PumpMenuMessages(30);
    ASSERT_NE(nullptr, ActiveMenu());
    const int first = HighlightedItem(ActiveMenu());
    struct Case {
        UINT message;
        WPARAM key;
    } cases[] = {{WM_KEYUP, VK_DOWN}, {WM_CHAR, 'x'}, {WM_KEYDOWN, VK_DOWN}};
    for (const Case& c : cases) {
        frame.keysTranslated.clear();
        MSG msg = {bar.GetSafeHwnd(), c.message, c.key, 0, 0, {0, 0}};
        EXPECT_TRUE(bar.PreTranslateMessage(&msg)) << c.message;
        EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{{c.message, c.key}}), frame.keysTranslated) << c.message;
    }
    // Only the key-down moved the menu's highlight.
    ASSERT_NE(nullptr, ActiveMenu());
    EXPECT_NE(first, HighlightedItem(ActiveMenu()));
    if (CLxToolbarMenuButton* open = bar.GetDroppedDownMenu())
        open->OnCancelMode();
    bar.Deactivate();
    PumpMenuMessages(30);
}

// Arrowing between titles and giving the bar the focus move the highlight only: a show-all the user asked for
// stays until Escape or a highlight change of the bar.
TEST_F(MenuBarTest, MenuBar_ArrowsAndTheFocusMoveTheHighlightWithoutEndingShowAll)
{
    ASSERT_TRUE(WaitForFrameInput());
    CLxMenuBar& bar = frame.menuBar;
    ASSERT_TRUE(Press(VK_F10));
    ASSERT_TRUE(bar.IsMenuModeActive());
    ASSERT_EQ(kFile, bar.GetHighlightedIndex());
    CLxMenuBar::ShowAllCommands = TRUE;
    Press(VK_RIGHT);
    EXPECT_EQ(kEdit, bar.GetHighlightedIndex());
    EXPECT_TRUE(CLxMenuBar::ShowAllCommands) << "after an arrow";
    Press(VK_ESCAPE);
    EXPECT_FALSE(bar.IsMenuModeActive());
    EXPECT_FALSE(CLxMenuBar::ShowAllCommands) << "after Escape";
    ASSERT_EQ(-1, bar.GetHighlightedIndex());
    CLxMenuBar::ShowAllCommands = TRUE;
    bar.SetFocus();
    PumpMenuMessages(30);
    EXPECT_EQ(kFile, bar.GetHighlightedIndex());
    EXPECT_TRUE(CLxMenuBar::ShowAllCommands) << "after the focus came";
    CLxMenuBar::ShowAllCommands = FALSE;
    frame.SetFocus();
    PumpMenuMessages(30);
}

TEST_F(MenuBarTest, PopupMenu_ClickOutsideClosesTheWholeChain)
{
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(OpenRecentSubMenu());
    ASSERT_NE(nullptr, ActiveMenu());
    ASSERT_NE(nullptr, ActiveMenu()->GetParentPopupMenu());
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    ClickAt(CPoint(client.right - 20, client.bottom - 20));
    ExpectNothingLeftBehind();
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarTest, PopupMenu_MouseChoosesAnItemAndMovingOverTitlesSwitchesMenus)
{
    ASSERT_TRUE(ClickAt(TitleRect(kEdit).CenterPoint())) << "the system refused the synthetic input";
    ASSERT_NE(nullptr, ActiveMenu());
    ::SetCursorPos(TitleRect(kFile).CenterPoint().x, TitleRect(kFile).CenterPoint().y);
    PumpMenuMessages(80);
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(Title(frame, kFile), menu->GetParentButton());
    CRect item = menu->GetMenuBar()->GetButton(1)->m_rect;
    menu->GetMenuBar()->ClientToScreen(item);
    ::SetCursorPos(item.CenterPoint().x, item.CenterPoint().y - 1);
    PumpMenuMessages(40);
    ClickAt(item.CenterPoint());
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(ID_MB_OPEN, frame.commands[0]);
}

// Passing from an open menu's title onto a title without a menu closes the menu and highlights that title; its
// command does not run.
TEST_F(MenuBarTest, PopupMenu_MovingOntoACommandTitleClosesTheOpenMenu)
{
    ASSERT_TRUE(ClickAt(TitleRect(kEdit).CenterPoint())) << "the system refused the synthetic input";
    ASSERT_NE(nullptr, ActiveMenu());
    ::SetCursorPos(TitleRect(kHelp).CenterPoint().x, TitleRect(kHelp).CenterPoint().y);
    for (int wait = 0; wait < 100 && ActiveMenu() != nullptr; ++wait)
        PumpMenuMessages(20);
    EXPECT_EQ(nullptr, ActiveMenu());
    EXPECT_EQ(kHelp, frame.menuBar.GetHighlightedIndex());
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarTest, PopupMenu_SubMenuOpensAfterTheShowDelayUnderTheMouse)
{
    ASSERT_TRUE(ClickAt(TitleRect(kFile).CenterPoint())) << "the system refused the synthetic input";
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CRect recent = menu->GetMenuBar()->GetButton(3)->m_rect;
    menu->GetMenuBar()->ClientToScreen(recent);
    ::SetCursorPos(recent.CenterPoint().x, recent.CenterPoint().y - 1);
    PumpMenuMessages(10);
    ::SetCursorPos(recent.CenterPoint().x, recent.CenterPoint().y);
    PumpMenuMessages(200);
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(menu, sub->GetParentPopupMenu());
    EXPECT_EQ(3, sub->GetDropDirection());
}

// A keyboard move onto an item with a sub-menu opens the sub-menu after the show delay too, with the item still
// highlighted and nothing chosen.
TEST_F(MenuBarTest, PopupMenu_SubMenuOpensAfterTheShowDelayAfterAKeyboardMove)
{
    ASSERT_TRUE(PlacePointerAt(CPoint(0, 0)));
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_EQ(3, HighlightedItem(menu));
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return ActiveMenu() != menu; })) << "no sub-menu opened";
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(menu, sub->GetParentPopupMenu());
    EXPECT_EQ(Title(frame, kFile), menu->GetParentButton());
    EXPECT_EQ(3, HighlightedItem(menu));
    EXPECT_TRUE(frame.commands.empty());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    PumpMenuMessages(30);
}

TEST_F(MenuBarTest, PopupMenu_ClosesWhenTheApplicationLosesActivationOrTheOwnerGoes)
{
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('F'));
    ASSERT_NE(nullptr, ActiveMenu());
    ActiveMenu()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpMenuMessages(30);
    ExpectNothingLeftBehind();
    OpenRecentSubMenu();
    ASSERT_EQ(2, CLxPopupMenu::GetLiveMenuCount());
    frame.DestroyWindow();
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_StaysInsideTheWorkAreaAtTheRightAndBottomEdges)
{
    const CRect work = WorkArea();
    struct Case
    {
        const char* name;
        CPoint point;
    } cases[] = {
        {"right edge", CPoint(work.right - 5, work.top + 50)},
        {"bottom edge", CPoint(work.left + 50, work.bottom - 5)},
        {"bottom right corner", CPoint(work.right - 2, work.bottom - 2)},
    };
    for (const Case& c : cases) {
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(handle, MF_STRING, ID_MB_COPY, L"&Copy");
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(&frame, c.point.x, c.point.y, handle)) << c.name;
        const CRect rect = WindowRect(menu);
        EXPECT_LE(rect.right - menu->GetShadowDepth(), work.right) << c.name;
        EXPECT_LE(rect.bottom - menu->GetShadowDepth(), work.bottom) << c.name;
        EXPECT_GE(rect.left, work.left) << c.name;
        EXPECT_GE(rect.top, work.top) << c.name;
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_SubMenuAtTheRightEdgeOpensLeftOfItsParent)
{
    const CRect work = WorkArea();
    frame.MoveWindow(work.right - 120, work.top + 40, 110, 300);
    PumpMenuMessages(30);
    frame.SetForegroundWindow();
    frame.SetFocus();
    PumpMenuMessages(30);
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(OpenRecentSubMenu());
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(nullptr, sub);
    CLxPopupMenu* menu = sub->GetParentPopupMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_LE(WindowRect(menu).right - menu->GetShadowDepth(), work.right);
    EXPECT_LT(WindowRect(sub).left, WindowRect(menu).left);
    EXPECT_EQ(4, sub->GetDropDirection());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
}

TEST_F(MenuBarTest, PopupMenu_LongerThanTheScreenScrollsByKeysAndWheel)
{
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(AltPress('L'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    const CRect work = WorkArea();
    EXPECT_TRUE(menu->IsScrollable());
    EXPECT_LE(WindowRect(menu).bottom - menu->GetShadowDepth(), work.bottom);
    EXPECT_GE(WindowRect(menu).top, work.top);
    EXPECT_FALSE(menu->CanScrollUp());
    EXPECT_TRUE(menu->CanScrollDown());
    EXPECT_FALSE(menu->GetScrollDownRect().IsRectEmpty());
    Press(VK_END);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    EXPECT_EQ(bar->GetCount() - 1, bar->GetHighlightedIndex());
    CRect client;
    bar->GetClientRect(client);
    EXPECT_LE(bar->GetButton(bar->GetCount() - 1)->m_rect.bottom, client.bottom);
    EXPECT_TRUE(menu->CanScrollUp());
    const int first = bar->GetFirstVisibleRow();
    menu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), 0);
    EXPECT_EQ(first - 2, bar->GetFirstVisibleRow());
    // Thirds of a notch, as a touchpad sends them: the third scrolls a line.
    for (int third = 1; third <= 3; ++third) {
        menu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 3)), 0);
        EXPECT_EQ(third < 3 ? first - 2 : first - 1, bar->GetFirstVisibleRow()) << third;
    }
    Press(VK_RETURN);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(static_cast<UINT>(ID_MB_LONG_FIRST + 69), frame.commands[0]);
}

// Two titles with the same access key: the key opens the later one, as on any tool bar.
TEST_F(MenuBarTest, MenuBar_OfTwoTitlesWithOneAccessKeyTheLaterOneOpens)
{
    HMENU menu = ::CreateMenu();
    const wchar_t* titles[] = {L"&File", L"&Edit", L"F&ormat", L"&Find", L"&Tools"};
    for (const wchar_t* title : titles) {
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_MB_HELP, L"Item");
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), title);
    }
    CLxMenuBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD | WS_VISIBLE, 0xE883));
    bar.CreateFromMenu(menu, TRUE);
    bar.SetWindowPos(nullptr, 0, 80, 400, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    ASSERT_EQ(5, bar.GetCount());
    struct Case {
        UINT key;
        int opened;
    } cases[] = {{'F', 3}, {'E', 1}, {'O', 2}, {'T', 4}};
    for (const Case& c : cases) {
        EXPECT_TRUE(bar.OnAccessKey(c.key)) << static_cast<char>(c.key);
        PumpMenuMessages(30);
        CLxToolbarButton* open = bar.GetDroppedDownMenu();
        EXPECT_EQ(bar.GetButton(c.opened), open) << static_cast<char>(c.key);
        if (open != nullptr)
            open->OnCancelMode();
        PumpMenuMessages(30);
    }
    bar.Deactivate();
    PumpMenuMessages(30);
    // The menu stays alive: the menu hash keeps the bar's titles under its handle.
    bar.DestroyWindow();
    ExpectNothingLeftBehind();
}

// A menu bar on a frame of no library kind is given no menu: the window keeps its menu and the bar shows no titles.
TEST_F(MenuBarTest, MenuBar_OnAPlainFrameTheWindowKeepsItsMenuAndTheBarHasNoTitles)
{
    CTestHostFrame plain;
    ASSERT_TRUE(plain.CreateHost(L"Plain", CRect(120, 120, 520, 320), MAKEINTRESOURCE(IDR_MENUBAR_TEST)));
    HMENU menu = ::GetMenu(plain.GetSafeHwnd());
    ASSERT_NE(nullptr, menu);
    CLxMenuBar bar;
    ASSERT_TRUE(bar.CreateBar(&plain, WS_CHILD | WS_VISIBLE, 0xE884));
    EXPECT_EQ(menu, ::GetMenu(plain.GetSafeHwnd()));
    EXPECT_EQ(menu, plain.m_hMenuDefault);
    EXPECT_EQ(0, bar.GetCount());
    EXPECT_EQ(nullptr, bar.GetHMenu());
    EXPECT_EQ(nullptr, bar.GetDefaultMenu());
    bar.DestroyWindow();
    plain.DestroyHost();
}

namespace {

// Frame services that take every menu bar as their frame's: they record each bar they are told of and the name the
// bar had then.
class MenuBarRegistry : public CLxFrameServices {
public:
    MenuBarRegistry() : m_previous(LxSetFrameServices(this)) {}
    ~MenuBarRegistry() override { LxSetFrameServices(m_previous); }
    MenuBarRegistry(const MenuBarRegistry&) = delete;
    MenuBarRegistry& operator=(const MenuBarRegistry&) = delete;
    BOOL MenuBarCreated(CWnd* frame, CWnd* menuBar) override
    {
        frames.push_back(frame);
        bars.push_back(menuBar);
        CString name;
        menuBar->GetWindowText(name);
        names.push_back(name.GetString());
        return TRUE;
    }

    std::vector<CWnd*> frames;
    std::vector<CWnd*> bars;
    std::vector<std::wstring> names;

private:
    CLxFrameServices* m_previous;
};

} // namespace

// A new menu bar registers with its frame once, as soon as its window exists and before it takes its name.
TEST_F(MenuBarTest, MenuBar_RegistersWithItsFrameBeforeTakingItsName)
{
    MenuBarRegistry registry;
    CLxMenuBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD, 0xE885));
    EXPECT_EQ(std::vector<CWnd*>{&frame}, registry.frames);
    EXPECT_EQ(std::vector<CWnd*>{&bar}, registry.bars);
    EXPECT_EQ(std::vector<std::wstring>{L""}, registry.names);
    CString name;
    bar.GetWindowText(name);
    EXPECT_STREQ(L"Menu Bar", name);
    bar.DestroyWindow();
}
