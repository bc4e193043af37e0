// A button's context menu in customisation mode: its items for each kind of button, its commands, the menu
// opened by a real context-menu message, and the reset question.
#include "ToolbarFixture.h"

#include "framework/Menu.h"
#include "tests/InputWait.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"

#include <string>

namespace {

constexpr UINT kMenuResource = 16102;

// The state of the menu's items, one letter each: "g" grayed, "c" checked, "-" neither.
std::string ItemStates(HMENU menu, std::initializer_list<UINT> commands)
{
    std::string states;
    for (UINT command : commands) {
        // Gray wins over checked. For a command that is not in the menu GetMenuState returns -1,
        // which has every bit set, so a missing item also reads as "g".
        const UINT state = ::GetMenuState(menu, command, MF_BYCOMMAND);
        states += (state & MF_GRAYED) ? 'g' : (state & MF_CHECKED) ? 'c' : '-';
    }
    return states;
}

// What a thread timer saw of the open context menu before it closed it.
struct SeenMenu
{
    // Stays -1 if the timer found no menu, which no real item count can equal.
    int items = -1;
    std::string states;
};
SeenMenu g_seenMenu;

// The menu's own message loop dispatches this timer while the SendMessage that opened the menu is
// still waiting. The result goes into a global because a timer callback gets no pointer of its
// own.
void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // #32768 is the system's window class for menus, and MN_GETHMENU asks such a window for its
    // menu handle.
    HWND window = ::FindWindowW(L"#32768", nullptr);
    HMENU menu = window != nullptr ? reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
    // Without a handle nothing is recorded, but EndMenu still runs below, since the waiting
    // SendMessage returns only when the menu is gone.
    if (menu != nullptr) {
        g_seenMenu.items = ::GetMenuItemCount(menu);
        g_seenMenu.states = ItemStates(menu, {kCustomizeResetCommand, kCustomizeImageCommand,
                                              kCustomizeImageAndTextCommand, kCustomizeStartGroupCommand});
    }
    ::EndMenu();
}

// What a thread timer read in the open message box, answering it with the given button.
struct SeenBox
{
    CString text;
    UINT answer = IDCANCEL;
};
SeenBox g_seenBox;

void CALLBACK AnswerMessageBox(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = ::FindWindowW(L"#32770", nullptr);
    // The box may not be open yet. Returning before the timer is killed lets it fire again 50 ms
    // later, until the box is found.
    if (box == nullptr)
        return;
    ::KillTimer(nullptr, id);
    wchar_t text[512] = L"";
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    // The text is stored before the answer goes out. The posted command carries the button's id,
    // as a click on that button would, and the box handles it after this callback has returned.
    g_seenBox.text = text;
    ::PostMessageW(box, WM_COMMAND, g_seenBox.answer, 0);
}

// Buttons: add (0), export (1), separator (2), about (3), help (4); customisation mode on.
class ToolBarCustomizeMenuTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1),
                                    0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME));
        // The bar gets its layout size plus 40 pixels of width before AdjustLocations places the
        // buttons. The tests that aim the pointer read the buttons' m_rect after this.
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 0, 0, size.cx + 40, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        CLxToolBar::SetCustomizeMode(TRUE);
    }
    void TearDown() override
    {
        // The mode is static and so outlives this bar; it is switched off here even when a test
        // has failed.
        CLxToolBar::SetCustomizeMode(FALSE);
        // The handle is null if SetUp stopped before the bar was created, as TearDown runs in that
        // case too.
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    // The commands act on the selected button, so the selection comes first; -1 selects none.
    // SendMessage returns after the command has been handled, so the caller can check the bar at
    // once.
    void Run(int selected, UINT command)
    {
        bar.SetSelectedIndex(selected);
        bar.SendMessage(WM_COMMAND, command, 0);
    }

    CLxToolBar bar;
    // The loaded bar's commands in order, with 0 for the separator. Tests compare this with
    // BarCommands to see that the bar is back in its first state.
    const std::vector<UINT> mainIds{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP};
};

} // namespace

TEST_F(ToolBarCustomizeMenuTest, PrepareCustomizeMenu_GraysAndChecksForTheButton)
{
    CLxToolBar::DefaultImages.SetAt(ID_MAILBOX_EXPORT, 1);
    bar.GetButton(1)->SetImage(1);
    bar.GetButton(3)->m_showText = TRUE;
    bar.GetButton(3)->SetImage(2);
    bar.GetButton(4)->m_showImage = FALSE;
    bar.GetButton(4)->m_showText = TRUE;
    struct Case
    {
        const char* what;
        int index;
        // Reset, copy image, image, text, image and text, start group.
        std::string states;
    };
    // The letters follow the order of the commands read below. For button 0, "--c--g" means that
    // image is checked and start group grayed, as no button stands before it. Button 3 comes right
    // after the separator at index 2, so its start group item is checked.
    const Case cases[] = {
        {"first button: image only, no group start", 0, "--c--g"},
        {"image only after a button", 1, "--c---"},
        {"image and text after a separator", 3, "----cc"},
        {"text only: no image to copy", 4, "-g-c--"},
    };
    for (const Case& c : cases) {
        CMenu menu;
        // Loaded anew for each case, so that no gray or check mark carries over from the button
        // before.
        ASSERT_TRUE(menu.LoadMenu(kMenuResource));
        HMENU popup = ::GetSubMenu(menu.GetSafeHmenu(), 0);
        ASSERT_TRUE(bar.PrepareCustomizeMenu(bar.GetButton(c.index), CMenu::FromHandle(popup)));
        const std::string states =
            ItemStates(popup, {kCustomizeResetCommand, kCustomizeCopyImageCommand, kCustomizeImageCommand,
                               kCustomizeTextCommand, kCustomizeImageAndTextCommand, kCustomizeStartGroupCommand});
        const std::string expected = c.states;
        EXPECT_EQ(expected, states) << c.what;
    }
}

TEST_F(ToolBarCustomizeMenuTest, Commands_ChangeTheSelectedButton)
{
    // A separator goes in before the selected button, which moves from index 1 to 2; the selection
    // must follow, or the next command would hit the separator.
    Run(1, kCustomizeStartGroupCommand);
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, 0, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}), BarCommands(bar));
    EXPECT_EQ(2, bar.GetSelectedIndex()) << "the selection moves with its button";
    Run(2, kCustomizeStartGroupCommand);
    EXPECT_EQ(mainIds, BarCommands(bar)) << "a second time removes the separator";

    Run(1, kCustomizeTextCommand);
    EXPECT_TRUE(bar.GetButton(1)->m_showText);
    EXPECT_FALSE(bar.GetButton(1)->m_showImage);
    EXPECT_EQ(L"Export", bar.GetButton(1)->m_strText) << "the default text comes from the command's string";

    Run(1, kCustomizeImageAndTextCommand);
    EXPECT_TRUE(bar.GetButton(1)->m_showText);
    EXPECT_TRUE(bar.GetButton(1)->m_showImage);

    // With image index -1 this button has nothing to draw but its text. Switching to image only
    // would leave it blank, so the command must leave both flags as they were.
    bar.GetButton(0)->m_imageIndex = -1;
    bar.GetButton(0)->m_showImage = FALSE;
    bar.GetButton(0)->m_showText = TRUE;
    Run(0, kCustomizeImageCommand);
    EXPECT_TRUE(bar.GetButton(0)->m_showText) << "no image to show: the change is cancelled";
    EXPECT_FALSE(bar.GetButton(0)->m_showImage);

    // Reset takes the image from DefaultImages by command id, here image 0, and goes back to
    // showing the image without text.
    CLxToolBar::DefaultImages.SetAt(ID_MAILBOX_ADD, 0);
    Run(0, kCustomizeResetCommand);
    EXPECT_EQ(0, bar.GetButton(0)->GetImage());
    EXPECT_TRUE(bar.GetButton(0)->m_showImage);
    EXPECT_FALSE(bar.GetButton(0)->m_showText);

    Run(3, kCustomizeDeleteCommand);
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_HELP}), BarCommands(bar));
    // The deleted button was the selected one, so no selection is left for a later command to act
    // on.
    EXPECT_EQ(-1, bar.GetSelectedIndex());
    Run(-1, kCustomizeDeleteCommand);
    EXPECT_EQ(4, bar.GetCount()) << "no selection, nothing deleted";
}

TEST_F(ToolBarCustomizeMenuTest, ContextMenu_OpensForTheButtonUnderThePointer)
{
    g_seenMenu = SeenMenu();
    // WM_CONTEXTMENU carries screen coordinates, while m_rect is in the bar's client coordinates.
    CPoint point = bar.GetButton(3)->m_rect.CenterPoint();
    bar.ClientToScreen(&point);
    ::SetTimer(nullptr, 0, 50, CloseOpenMenu);
    // This call blocks in the menu's loop until the timer set above closes the menu, so everything
    // the timer saw is ready on the next line.
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(point.x, point.y));
    EXPECT_EQ(3, bar.GetSelectedIndex());
    EXPECT_EQ(&bar, CLxToolBar::SelectedToolBar);
    EXPECT_EQ(11, g_seenMenu.items);
    // CloseOpenMenu reads four commands: reset, image, image and text, start group. Image and
    // start group are the checked ones.
    EXPECT_EQ("-c-c", g_seenMenu.states) << "image only; the button follows a separator";
}

namespace {

// Collects the areas a window is asked to paint.
LRESULT CALLBACK RecordPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (message == WM_PAINT) {
        CRect update;
        // The area has to be read before the message is passed on, because painting validates the
        // window and empties it. FALSE keeps the query from erasing the background.
        if (::GetUpdateRect(window, update, FALSE)) {
            // The region belongs to the test, which hands it over as the subclass data; only the
            // temporary one made here is deleted.
            HRGN all = reinterpret_cast<HRGN>(data);
            HRGN added = ::CreateRectRgnIndirect(update);
            ::CombineRgn(all, all, added, RGN_OR);
            ::DeleteObject(added);
        }
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// The bar whose waiting repaint is added to the painted areas while its context menu is open.
HWND g_menuOwner = nullptr;
// Borrowed from the test's CRgn, which owns the handle.
HRGN g_painted = nullptr;

void CALLBACK CloseMenuAfterReadingRepaint(HWND, UINT, UINT_PTR id, DWORD)
{
    // GetUpdateRgn fills an existing region, so an empty one is made first. An area still waiting
    // when the timer fires counts the same as one already painted.
    HRGN waiting = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetUpdateRgn(g_menuOwner, waiting, FALSE) != ERROR)
        ::CombineRgn(g_painted, g_painted, waiting, RGN_OR);
    ::DeleteObject(waiting);
    // Passing on this timer's id lets CloseOpenMenu kill the right timer before it closes the
    // menu.
    CloseOpenMenu(nullptr, 0, id, 0);
}

} // namespace

TEST_F(ToolBarCustomizeMenuTest, ContextMenu_RepaintsTheOldAndTheNewSelection)
{
    // Only a shown window keeps an area waiting to be painted.
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(bar.IsWindowVisible());
    bar.SetSelectedIndex(1);
    // Paints all that is outstanding, including the selection just made, before the recording
    // starts. Otherwise button 1 could count as repainted without the context menu having done it.
    bar.UpdateWindow();
    CRgn painted;
    // CombineRgn needs an existing target region, even an empty one.
    painted.CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(
        ::SetWindowSubclass(bar.GetSafeHwnd(), RecordPaints, 1, reinterpret_cast<DWORD_PTR>(painted.GetSafeHandle())));
    CPoint point = bar.GetButton(3)->m_rect.CenterPoint();
    bar.ClientToScreen(&point);
    g_menuOwner = bar.GetSafeHwnd();
    g_painted = static_cast<HRGN>(painted.GetSafeHandle());
    ::SetTimer(nullptr, 0, 50, CloseMenuAfterReadingRepaint);
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(point.x, point.y));
    ::RemoveWindowSubclass(bar.GetSafeHwnd(), RecordPaints, 1);
    EXPECT_EQ(3, bar.GetSelectedIndex());
    // Button 1 loses the selection and button 3 gains it, so both must be drawn again.
    for (const int index : {1, 3}) {
        const CRect rect = bar.GetButton(index)->m_rect;
        // Checks two opposite corners, so a repaint of just part of the button fails. Right and
        // bottom lie outside a rectangle: with edges 0 and 24, the points tested are 1 and 22.
        EXPECT_TRUE(painted.PtInRegion(rect.left + 1, rect.top + 1) &&
                    painted.PtInRegion(rect.right - 2, rect.bottom - 2))
            << "button " << index << " was not repainted";
    }
}

TEST_F(ToolBarCustomizeMenuTest, ResetPrompt_NamesTheBarAndResetsOnlyOnOk)
{
    struct Case
    {
        LPCTSTR title;
        UINT answer;
        const wchar_t* text;
        BOOL reset;
    };
    // The title is trimmed for the question, "  Mail  " becoming 'Mail', and an empty one is
    // replaced by '<Untitled>'.
    const Case cases[] = {
        {L"  Mail  ", IDCANCEL, L"All your changes will be lost! Do you really want to reset the toolbar 'Mail'?",
         FALSE},
        {L"", IDOK, L"All your changes will be lost! Do you really want to reset the toolbar '<Untitled>'?", TRUE},
    };
    for (const Case& c : cases) {
        // Takes a button away so that a reset shows. Cancel leaves 4 of the 5 entries; the next
        // case then goes down to 3 and OK brings back 5. Two cancelled cases in a row would break
        // the size check below.
        ASSERT_TRUE(bar.RemoveButton(0));
        bar.SetWindowText(c.title);
        g_seenBox = SeenBox();
        g_seenBox.answer = c.answer;
        ::SetTimer(nullptr, 0, 50, AnswerMessageBox);
        // Returns only after the box has closed, so the timer that answers it must be running
        // before.
        bar.SendMessage(LXTOOLBAR_RESETRPROMPT, 0, 0);
        EXPECT_STREQ(c.text, g_seenBox.text);
        EXPECT_EQ(c.reset ? mainIds.size() : mainIds.size() - 1, BarCommands(bar).size()) << c.answer;
        if (c.reset) {
            EXPECT_EQ(mainIds, BarCommands(bar));
        }
    }
}

// "Reset Toolbar" chosen from the customise button's list, outside customisation mode: the docked bar takes its
// full length again, so the buttons it brings back stand on the bar, not in the chevron, and its row neighbour
// moves out of its way.
TEST_F(ToolBarCustomizeMenuTest, ResetItem_GivesADockedBarItsFullLengthBack)
{
    // SetUp switched the mode on, but this test covers the list as used outside it.
    CLxToolBar::SetCustomizeMode(FALSE);
    bar.EnableCustomizeButton(TRUE, 33999, L"Customize", TRUE);
    auto* dockBar = new CLxDockBar;
    ASSERT_TRUE(dockBar->CreateDockBar(WS_VISIBLE | 0x2000, CRect(), &frame, 0));
    dockBar->SetWindowPos(nullptr, 0, 0, 560, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    CLxToolBar neighbour;
    ASSERT_TRUE(
        neighbour.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
    ASSERT_TRUE(neighbour.LoadToolBar(IDR_TOOLS, 0, 0, TRUE));
    int left = 0;
    // Each bar is docked where the one before ends: left starts at 0 and grows by the width of
    // each bar, which puts both side by side in one row.
    for (CLxToolBar* docked : {&bar, &neighbour}) {
        docked->SetEnabledAlignment(0xF000);
        const CSize size = docked->CalcLayout(0x02);
        CRect place(left, 0, left + size.cx, size.cy);
        docked->GetRecentDockInfo().GetRecentDockedRect(TRUE) = place;
        ASSERT_TRUE(docked->DockToDockBar(dockBar, &place, DockMethodRect));
        ASSERT_EQ(dockBar, docked->GetParentDockBar());
        left += size.cx;
    }
    ASSERT_EQ(bar.GetDockBarRow(), neighbour.GetDockBarRow()) << "one row";
    // Measured while all the buttons are shown; this is the size the bar must regain after the
    // reset.
    const CSize full = bar.CalcStretchSize(FALSE, TRUE);
    auto windowOf = [](const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect;
    };
    ASSERT_EQ(full, windowOf(bar).Size());

    // Export and about taken off through their items: the bar grows shorter, its neighbour follows.
    CLxCustomizeMenuButton::CurrentToolBar = &bar;
    for (int index : {1, 3}) {
        CLxCustomizeMenuButton item(bar.GetButton(index)->m_nID, nullptr, -1, L"Item");
        // Init ties the item to the button at this index. The item starts checked because the
        // button is shown, and the click takes it off the bar.
        item.Init(index, TRUE, FALSE);
        ASSERT_TRUE(item.IsChecked()) << index;
        EXPECT_TRUE(item.OnClickMenuItem()) << index;
    }
    const int shortened = windowOf(bar).Width();
    // If the bar had not become shorter, getting its full length back would prove nothing.
    ASSERT_LT(shortened, full.cx);

    // The reset item posts the question; OK reloads the buttons.
    CLxCustomizeMenuButton reset(0, nullptr, -1, L"&Reset Toolbar");
    // ResetIndex in place of a button's index makes this the reset item.
    reset.Init(CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE);
    g_seenBox = SeenBox();
    g_seenBox.answer = IDOK;
    // The id is kept because the callback kills its timer only once it has found a box; if none
    // opens, the test has to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerMessageBox);
    EXPECT_FALSE(reset.OnClickMenuItem()) << "the list closes";
    // The click has only posted the question, so messages must be pumped for the box to open. The
    // wait ends when the callback has stored the box's text.
    const bool answered = PumpAppMessagesUntil([&] { return !g_seenBox.text.IsEmpty(); });
    ::KillTimer(nullptr, timer);
    // Cleared before the next ASSERT, which could leave the test while the static still points at
    // this fixture's bar.
    CLxCustomizeMenuButton::CurrentToolBar = nullptr;
    ASSERT_TRUE(answered) << "no reset question";
    ASSERT_EQ(6, bar.GetCount()) << "five buttons and the customise button";
    std::vector<UINT> ids = BarCommands(bar);
    // The customise button stands last and is not part of the loaded bar, so it is dropped before
    // comparing.
    ids.pop_back();
    EXPECT_EQ(mainIds, ids);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(bar.GetButton(i)->IsVisible()) << i;

    const CRect restored = windowOf(bar);
    EXPECT_EQ(full, restored.Size()) << "shortened to " << shortened;
    CRect client;
    bar.GetClientRect(client);
    for (int i = 0; i < 5; ++i)
        EXPECT_LE(bar.GetButton(i)->m_rect.right, client.right) << "button " << i << " in the chevron";
    // The windows may touch but not overlap: the neighbour, which had moved up to the shortened
    // bar, must be pushed right again.
    EXPECT_GE(windowOf(neighbour).left, restored.right) << "the neighbour makes room";
    // The neighbour is a local object, so its window is destroyed before the object goes out of
    // scope.
    neighbour.DestroyWindow();
}

TEST_F(ToolBarCustomizeMenuTest, CopyButtonImage_PutsTheImageAtItsUnscaledSizeOnTheClipboard)
{
    // Read before any scaling, as the expected size for both rounds.
    const CSize unscaled = CLxToolBar::Images.GetImageSize();
    for (double scale : {1.0, 2.0}) {
        if (scale != 1.0) {
            ASSERT_TRUE(CLxToolBar::Images.ScaleImages(scale));
        }
        // Emptied first so that a bitmap from before cannot pass for the copy, and closed again so
        // that the command can open the clipboard itself.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
        Run(1, kCustomizeCopyImageCommand);
        ASSERT_TRUE(::OpenClipboard(nullptr));
        // The clipboard keeps ownership of this handle, so it is not deleted here and is used only
        // while the clipboard is open.
        HBITMAP copied = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
        BITMAP info = {};
        // The outcome is kept in a variable and asserted after closing, since a failing ASSERT
        // returns at once and would leave the clipboard open.
        const BOOL read = copied != nullptr && ::GetObject(copied, sizeof(info), &info) != 0;
        ::CloseClipboard();
        ASSERT_TRUE(read) << scale;
        EXPECT_EQ(unscaled, CSize(info.bmWidth, info.bmHeight)) << scale;
    }
    CLxToolBar::Images.OnSysColorChange();
}
