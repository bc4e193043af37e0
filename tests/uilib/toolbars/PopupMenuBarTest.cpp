// The item bar of a popup menu: import rules, columns, key moves, placeholders, access keys and the sub-menu delay.
#include "MenuBarFixture.h"
#include "tests/InputWait.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The command id given to the recent-file placeholder in the two tests below. The id alone does
// not make an item a placeholder: the second of those tests gives it to items with three different
// texts, and only the text "Recent File" is taken out.
constexpr UINT kRecentFilePlaceholder = 57616;

// Opens a context menu made by the builder at a fixed point; the test closes it.
CLxPopupMenu* OpenMenu(CWnd& parent, const std::function<void(HMENU)>& build)
{
    // The handle is filled before CreatePopup, because the menu's item bar is built from it there.
    // Items appended to the handle afterwards are no part of what these tests look at; later
    // changes go through the bar itself.
    HMENU menu = ::CreatePopupMenu();
    build(menu);
    auto* popup = new CLxPopupMenu;
    if (!popup->CreatePopup(&parent, 300, 200, menu))
        return nullptr;
    // The pointer stays usable only while the menu's window lives, since a popup menu deletes
    // itself with its window. A test that sends something that may close the menu keeps the HWND
    // and asks ::IsWindow before it uses the pointer again.
    return popup;
}

// Null is accepted, so a test whose menu may have closed by itself passes nullptr. It must not
// pass the old pointer: GetSafeHwnd reads the menu object, which is gone together with its window.
void CloseMenu(CLxPopupMenu* menu)
{
    if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd()))
        menu->SendMessage(WM_CLOSE);
    // Runs for a null menu too, so that messages still waiting after a close are handled before
    // the test goes on to its next menu or to its checks for leftovers.
    PumpMenuMessages(10);
}

// The index must be that of an existing button, from 0 to GetCount() - 1, because the result of
// GetButton is used without a null check.
BOOL IsSeparator(CLxPopupMenuBar* bar, int index)
{
    return (bar->GetButton(index)->m_nStyle & kButtonSeparator) != 0;
}

} // namespace

TEST_F(MenuBarTest, PopupMenuBar_ImportKeepsOneSeparatorOfARunAndNoneAtTheEnds)
{
    // Six entries go in: separator, Cut, separator, separator, Copy, separator. The first and the
    // last separator are dropped, and the two in the middle become one, which leaves Cut,
    // separator, Copy at indexes 0, 1 and 2.
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    // An assertion rather than an expectation, since the lines below read buttons 0 to 2 and would
    // use a button that is not there if the count were smaller.
    ASSERT_EQ(3, bar->GetCount());
    EXPECT_EQ(ID_MB_CUT, bar->GetButton(0)->m_nID);
    EXPECT_TRUE(IsSeparator(bar, 1));
    EXPECT_EQ(ID_MB_COPY, bar->GetButton(2)->m_nID);
    CloseMenu(menu);
}

// Exported back to a menu handle, every item that has a sub-menu keeps it, whatever its command id.
TEST_F(MenuBarTest, PopupMenuBar_ExportKeepsTheSubMenuOfAnItemWithACommand)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) { ::AppendMenuW(m, MF_STRING, ID_MB_UNDO, L"&Undo"); });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_MB_FIRST, L"&First");
    ::AppendMenuW(sub, MF_STRING, ID_MB_SECOND, L"&Second");
    // The button has to take its own copy of the sub-menu's items, because the handle is destroyed
    // on the next line, before the button is inserted or exported. An export that finds two items
    // in the sub-menu therefore reads the button's copy.
    CLxToolbarMenuButton split(ID_MB_CUT, sub, -1, L"Cu&t");
    ::DestroyMenu(sub);
    // The copying insert is used because split lives on the stack and ends with this test, while
    // the bar keeps its buttons. The result is the index of the new item, 1, after "Undo" at 0.
    ASSERT_EQ(1, bar->InsertButtonCopy(split));
    // The exported handle is separate from the open menu and belongs to the test, which destroys
    // it below. Destroying it takes the nested sub-menu handle along, as Windows does for
    // sub-menus attached to a menu.
    HMENU exported = bar->ExportToMenu();
    ASSERT_NE(nullptr, exported);
    ASSERT_EQ(2, ::GetMenuItemCount(exported));
    // "Undo" has no sub-menu, so its command id can be read back with GetMenuItemID. For an item
    // that opens a sub-menu that function gives no command id, so the second item is judged by its
    // sub-menu instead.
    EXPECT_EQ(nullptr, ::GetSubMenu(exported, 0));
    EXPECT_EQ(ID_MB_UNDO, ::GetMenuItemID(exported, 0));
    HMENU kept = ::GetSubMenu(exported, 1);
    ASSERT_NE(nullptr, kept) << "the item with a command lost its sub-menu";
    EXPECT_EQ(2, ::GetMenuItemCount(kept));
    EXPECT_EQ(ID_MB_SECOND, ::GetMenuItemID(kept, 1));
    ::DestroyMenu(exported);
    CloseMenu(menu);
}

// Items of commands that are never shown, kept in the bar, take no row; a menu of only such items is empty.
TEST_F(MenuBarTest, PopupMenuBar_ItemsOfCommandsNeverShownTakeNoRow)
{
    // Taken before the assignment below, so that it holds the old value of this static setting and
    // can put it back when the test ends, also when an assertion returns early.
    lxtest::Restore keepKeepNonPermittedButtons(CLxToolBar::KeepNonPermittedButtons);
    CLxToolBar::KeepNonPermittedButtons = TRUE;
    CLxToolBar::NonPermittedCommands.AddTail(ID_MB_CUT);
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_UNDO, L"&Undo");
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    // The bar keeps the button of the command that is never shown: the count is 3, and only
    // IsVisible tells the item at index 1 apart. The layout must therefore skip it by visibility
    // and not rely on it being absent.
    ASSERT_EQ(3, bar->GetCount());
    EXPECT_FALSE(bar->GetButton(1)->IsVisible());
    // The third item starts exactly where the first one ends, so the hidden one between them adds
    // no height at all, not even a gap of a pixel.
    EXPECT_EQ(bar->GetButton(0)->m_rect.bottom, bar->GetButton(2)->m_rect.top);
    CRect client;
    bar->GetClientRect(client);
    // The bar keeps one pixel free below its last row. With the last visible row ending at 41, for
    // instance, the client area has to be 42 high; a hidden row still counted in the size would
    // show up here as extra height.
    EXPECT_EQ(bar->GetButton(2)->m_rect.bottom + 1, client.Height()) << "the menu opens without a blank row";
    CloseMenu(menu);
    // Added to the list that already holds Cut, so both items of the next menu are commands that
    // are never shown.
    CLxToolBar::NonPermittedCommands.AddTail(ID_MB_COPY);
    menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(2, menu->GetMenuBar()->GetCount());
    // Both buttons are still in the bar, but none takes a row, so the size is the fixed 50 by 20
    // of an empty menu and not one worked out from items.
    EXPECT_EQ(CSize(50, 20), menu->GetMenuBar()->CalcDynamicSize(TRUE));
    CloseMenu(menu);
    // The list is static and shared by all toolbars, so it is emptied for the tests that run after
    // this one.
    CLxToolBar::NonPermittedCommands.RemoveAll();
}

// The item with MF_MENUBREAK begins the new column. Cut and Undo stay one above the other in the
// first column, and Copy starts level with Cut, one pixel to the right of the first column's edge.
TEST_F(MenuBarTest, PopupMenuBar_AMenuBreakStartsASecondColumnRightOfTheFirst)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_UNDO, L"&Undo");
        ::AppendMenuW(m, MF_STRING | MF_MENUBREAK, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(3, bar->GetCount());
    EXPECT_EQ(2, bar->GetColumnCount());
    const CRect first = bar->GetButton(0)->m_rect;
    const CRect third = bar->GetButton(2)->m_rect;
    EXPECT_EQ(first.top, third.top);
    EXPECT_EQ(first.right + 1, third.left);
    CloseMenu(menu);
}

// A menu's item bar never sits in a docking frame: its creation looks up no dock manager.
TEST_F(MenuBarTest, PopupMenuBar_LooksUpNoDockManagerWhenCreated)
{
    // Deriving gives access to the flag, which is not public. No window is created for this bar,
    // so the value read is the one its constructor leaves.
    struct Probe : CLxPopupMenuBar {
        BOOL ChecksDockManager() const { return m_checkDockManager; }
    } bar;
    EXPECT_FALSE(bar.ChecksDockManager());
}

// A menu's item bar is made with its menu's bar style plus tooltips and fly-by help (0x30).
TEST_F(MenuBarTest, PopupMenuBar_TheItemBarHasTooltipsAndFlyByHelp)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) { ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t"); });
    ASSERT_NE(nullptr, menu);
    // Only the low 16 bits are compared. 0x2838 is 0x2808 with the 0x30 for tooltips and fly-by
    // help added, so losing either of those two bits, or gaining another one in the low word,
    // changes the result.
    EXPECT_EQ(0x2838u, menu->GetMenuBar()->GetBarStyle() & 0xFFFF);
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenuBar_AMenuOfTwoImagesPerItemHasAColumnForBoth)
{
    // The margin and the image size are read from the running program instead of being written as
    // numbers, so the expected widths below hold under whichever visual manager and image size are
    // in force.
    const int m = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    const int w = CLxToolBar::GetMenuImageSize().cx;
    // With an image width of 0 the expected widths would consist of margins only, and the test
    // could not tell whether the images are counted.
    ASSERT_GT(w, 0);
    struct Case {
        int kind;
        // One image needs w + 2 * m + 2, and kind 0 is exactly twice that. With w = 16 and m = 2,
        // kinds 1 and 2 give 22, and kind 0 gives 8 + 32 + 4 = 44.
        int width;
    } cases[] = {{0, 4 * m + 2 * w + 4}, {1, w + 2 * m + 2}, {2, w + 2 * m + 2}};
    for (const Case& c : cases) {
        auto* menu = new CLxPopupMenu;
        // Set before CreatePopup, because the width of the column enters the layout made while the
        // menu opens.
        menu->SetGutterKind(c.kind);
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
        ASSERT_TRUE(menu->CreatePopup(&frame, 300, 200, handle)) << c.kind;
        EXPECT_EQ(c.width, menu->GetMenuBar()->GetGutterWidth()) << c.kind;
        CloseMenu(menu);
    }
}

// The keys run one after another on the same open menu, so each expected index follows from the
// one before it. From 0, Up wraps to 2; Down wraps to 0; the next Down passes the separator at 1
// and lands on 2; Down wraps again; End goes to 2.
TEST_F(MenuBarTest, PopupMenuBar_KeysWrapRoundAndSkipSeparators)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    struct Case
    {
        UINT key;
        int expected;
    } cases[] = {{VK_HOME, 0}, {VK_UP, 2}, {VK_DOWN, 0}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_END, 2}};
    for (const Case& c : cases) {
        menu->SendMessage(WM_KEYDOWN, c.key);
        EXPECT_EQ(c.expected, bar->GetHighlightedIndex()) << c.key;
    }
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenuBar_TheHighlightedItemShowsItsPromptInTheStatusBar)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
        // The sub-menu is attached to the menu under construction, so its handle belongs to that
        // menu from then on and is not destroyed on its own.
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_MB_FIRST, L"&First");
        ::AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    // From the keyboard: each item's own prompt; a sub-menu item asks for none.
    struct Case {
        UINT key;
        std::vector<UINT> expected;
    } cases[] = {{VK_HOME, {ID_MB_CUT}}, {VK_DOWN, {ID_MB_COPY}}, {VK_DOWN, {}}, {VK_UP, {ID_MB_COPY}}};
    for (const Case& c : cases) {
        frame.prompts.clear();
        menu->SendMessage(WM_KEYDOWN, c.key);
        EXPECT_EQ(c.expected, frame.prompts) << c.key;
    }
    // With the mouse: the item under the pointer.
    const CPoint cut = bar->GetButton(0)->m_rect.CenterPoint();
    frame.prompts.clear();
    // A menu takes no notice of its first mouse move, so the message is sent twice. The keyboard
    // left the highlight on "Copy", so the move to "Cut" is a real change, and it has to ask for
    // one prompt only.
    for (int i = 0; i < 2; ++i)
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cut.x, cut.y));
    EXPECT_EQ(0, bar->GetHighlightedIndex());
    EXPECT_EQ(std::vector<UINT>{ID_MB_CUT}, frame.prompts);
    CloseMenu(menu);
}

// The pointer's highlight follows it out of the menu, and passing over a separator or a disabled item starts the
// delayed close of an open sub-menu, as over any other item.
TEST_F(MenuBarTest, PopupMenuBar_ThePointerLeavingOrRestingOnNoItemDropsTheHighlight)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        HMENU more = ::CreatePopupMenu();
        ::AppendMenuW(more, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"&More");
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_STRING | MF_GRAYED, ID_MB_DISABLED, L"&Disabled");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(4, bar->GetCount());
    // Moves the real cursor and sends the message for the same place. Code that asks Windows for
    // the cursor position and code that uses the coordinates in the message then agree on where
    // the pointer is.
    auto moveTo = [bar](CPoint point) {
        CPoint screen = point;
        bar->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    };
    // Over an item, then out of the menu.
    const CPoint cut = bar->GetButton(1)->m_rect.CenterPoint();
    // Two different points on the same item: the menu ignores the first move it sees, and the
    // second one sets the highlight. The moves further down need no such pair, since this menu has
    // had its first move by then.
    moveTo(cut + CPoint(1, 0));
    moveTo(cut);
    ASSERT_EQ(1, bar->GetHighlightedIndex());
    CRect window;
    menu->GetWindowRect(window);
    ::SetCursorPos(window.right + 40, window.bottom + 40);
    // No message is sent for this step. Only the cursor has moved, so the bar must find out by
    // itself, while messages are running, that the pointer is no longer over it.
    EXPECT_TRUE(PumpAppMessagesUntil([bar] { return bar->GetHighlightedIndex() < 0; }))
        << "the item stays highlighted after the pointer left the menu";
    // With the sub-menu open, over the separator and over the disabled item.
    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        // Home highlights "More" at index 0, and Right opens its sub-menu. Keys are used so that
        // no hover delay is part of the set-up.
        menu->SendMessage(WM_KEYDOWN, VK_HOME);
        menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
        auto* more = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(0));
        ASSERT_NE(nullptr, more);
        ASSERT_TRUE(more->IsDroppedDown());
        moveTo(bar->GetButton(index)->m_rect.CenterPoint());
        // The wait is looked at directly after the move, before messages run. The line below then
        // lets it run out, so both the start of the close and the close itself are covered.
        EXPECT_EQ(more, bar->GetDelayedCloseButton()) << "no delayed close of the open sub-menu";
        EXPECT_TRUE(PumpAppMessagesUntil([more] { return !more->IsDroppedDown(); }));
    }
    CloseMenu(menu);
}

// A disabled item is a stop for the arrow keys, unlike a separator: Down from 0 highlights the
// grayed item at 1 and does not jump to 2.
TEST_F(MenuBarTest, PopupMenuBar_ArrowKeysHighlightADisabledItem)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING | MF_GRAYED, ID_MB_DISABLED, L"&Disabled");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(3, bar->GetCount());
    menu->SendMessage(WM_KEYDOWN, VK_HOME);
    menu->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(1, bar->GetHighlightedIndex());
    menu->SendMessage(WM_KEYDOWN, VK_END);
    EXPECT_EQ(2, bar->GetHighlightedIndex());
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenuBar_AnAccessKeyChoosesItsItemAndADisabledOneOnlyCloses)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING | MF_GRAYED, ID_MB_DISABLED, L"&Disabled");
    });
    ASSERT_NE(nullptr, menu);
    // 'D' is the access key of the grayed item. The key is used up by that item: no command
    // reaches the frame, and the menu closes all the same.
    menu->SendMessage(WM_KEYDOWN, 'D');
    PumpMenuMessages(20);
    EXPECT_TRUE(frame.commands.empty());
    ExpectNothingLeftBehind();
    // The access keys here are T for "Cu&t" and C for "&Copy". Pressing C has to choose "Copy"
    // although "Cut" comes first and also begins with that letter, because only the letter after
    // the ampersand counts.
    menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    menu->SendMessage(WM_KEYDOWN, 'C');
    PumpMenuMessages(20);
    // The size is asserted before the first element is read. It also makes sure that the one key
    // press sent the command once and not twice.
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(ID_MB_COPY, frame.commands[0]);
    ExpectNothingLeftBehind();
}

// Keys that type no character (function, page and numeric keypad keys) choose no item, although their codes
// read as letters or signs; the letter key still chooses.
TEST_F(MenuBarTest, PopupMenuBar_OnlyAKeyThatTypesACharacterIsAnAccessKey)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_OPEN, L"&Save");
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"&Apply");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"Now&!");
    });
    ASSERT_NE(nullptr, menu);
    // The handle is kept because the menu object goes away with its window. The loop checks it
    // after each key, so no further key is sent through a pointer to a closed menu.
    const HWND window = menu->GetSafeHwnd();
    // Each key code equals the character code of one item's access key: VK_F4 is 0x73, a small
    // "s"; VK_NUMPAD1 is 0x61, a small "a"; VK_PRIOR is 0x21, the exclamation mark. Comparing the
    // bare code with the item texts would choose Save, Apply or Now.
    const UINT keys[] = {VK_F4, VK_NUMPAD1, VK_PRIOR};
    for (UINT key : keys) {
        menu->SendMessage(WM_KEYDOWN, key);
        PumpMenuMessages(10);
        EXPECT_TRUE(frame.commands.empty()) << key;
        ASSERT_TRUE(::IsWindow(window)) << key;
    }
    menu->SendMessage(WM_KEYDOWN, 'S');
    PumpMenuMessages(20);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(ID_MB_OPEN, frame.commands[0]);
    ExpectNothingLeftBehind();
}

// Five entries go in and three remain. Taking out only the placeholder would leave two separators
// side by side, so one of them has to go with it: Open, separator, Exit.
TEST_F(MenuBarTest, PopupMenu_AnEmptyRecentFileListTakesThePlaceholderAndOneSeparator)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_OPEN, L"&Open");
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_STRING, kRecentFilePlaceholder, L"Recent File");
        ::AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m, MF_STRING, ID_MB_EXIT, L"E&xit");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(3, bar->GetCount());
    EXPECT_EQ(ID_MB_OPEN, bar->GetButton(0)->m_nID);
    EXPECT_TRUE(IsSeparator(bar, 1));
    EXPECT_EQ(ID_MB_EXIT, bar->GetButton(2)->m_nID);
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_OnlyAnItemNamedExactlyRecentFileIsThePlaceholder)
{
    // When second is null, one item with the placeholder's id is added, otherwise two. In the last
    // case both carry the same id and the item to be removed is the second one, so a search that
    // stops at the first item with the id and then looks at its text would leave it in.
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
        std::vector<CString> expected;
    } cases[] = {
        {L"Recent File", nullptr, {L"&Open", L"E&xit"}},
        {L"Recent Files...", nullptr, {L"&Open", L"Recent Files...", L"E&xit"}},
        {L"Recent File list", L"Recent File", {L"&Open", L"Recent File list", L"E&xit"}},
    };
    // The lambda may capture the case by reference, since OpenMenu calls it before it returns.
    for (const Case& c : cases) {
        CLxPopupMenu* menu = OpenMenu(frame, [&c](HMENU m) {
            ::AppendMenuW(m, MF_STRING, ID_MB_OPEN, L"&Open");
            ::AppendMenuW(m, MF_STRING, kRecentFilePlaceholder, c.first);
            if (c.second != nullptr)
                ::AppendMenuW(m, MF_STRING, kRecentFilePlaceholder, c.second);
            ::AppendMenuW(m, MF_STRING, ID_MB_EXIT, L"E&xit");
        });
        ASSERT_NE(nullptr, menu);
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        std::vector<CString> texts;
        for (int i = 0; i < bar->GetCount(); ++i)
            texts.push_back(bar->GetButtonText(i));
        EXPECT_EQ(c.expected, texts) << CStringA(c.first).GetString();
        CloseMenu(menu);
    }
}

TEST_F(MenuBarTest, PopupMenu_AMaximumHeightGivesWholeRowsAndScrolling)
{
    CLxPopupMenu* menu = new CLxPopupMenu;
    // The limit is set before the menu opens, because the size is worked out inside CreatePopup.
    // The twelve items need more than these 100 pixels, so the menu has to scroll.
    menu->SetMaxHeight(5 * 20);
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 12; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 200, handle));
    const int border = menu->GetBorderSize();
    const int row = menu->GetRowHeight();
    // The space for rows is the limit without both borders, cut down to whole rows; the expected
    // height adds 2 pixels of the bar and the borders again. With a border of 3 and rows of 20: h
    // = 94, 94 % 20 = 14, so 80 + 2 + 6 = 88.
    const int h = 5 * 20 - 2 * border;
    EXPECT_TRUE(menu->IsScrollable());
    EXPECT_EQ(h - (h % row) + 2 + 2 * border, menu->GetFinalSize().cy);
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_AMenuWithoutPointOrParentOpensAtTheOrigin)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
    auto* menu = new CLxPopupMenu;
    // No parent and -1 for both coordinates stand for "no place given".
    ASSERT_TRUE(menu->CreatePopup(nullptr, -1, -1, handle));
    const CRect work = WorkArea();
    CRect rect;
    menu->GetWindowRect(rect);
    // The origin is moved into the work area when that starts further right or down. With a
    // taskbar 60 pixels wide at the left edge, work.left is 60 and the menu opens at 60; when
    // work.left is 0 or less, it opens at 0.
    EXPECT_EQ(std::max<LONG>(0, work.left), rect.left);
    EXPECT_EQ(std::max<LONG>(0, work.top), rect.top);
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_AMenuThatCannotBeFilledFailsAndLeavesNothing)
{
    // A handle that was valid once and is now destroyed makes reading the items fail, after the
    // menu object has been made and CreatePopup has begun.
    HMENU gone = ::CreatePopupMenu();
    ::DestroyMenu(gone);
    // Counted before the menu is made, so that a bar registered on the way to the failure and not
    // taken out again shows up as one more at the end.
    const INT_PTR bars = CLxToolBar::GetAllToolBars().GetCount();
    auto* menu = new CLxPopupMenu;
    // The test does not delete the menu after the failure. What it checks is that nothing stays
    // behind: neither a window nor an entry in the list of toolbars.
    EXPECT_FALSE(menu->CreatePopup(&frame, 200, 200, gone));
    ExpectNothingLeftBehind();
    EXPECT_EQ(bars, CLxToolBar::GetAllToolBars().GetCount());
}

namespace {

// Opens a scroll-bar list menu of twenty items at the point, in the given menu object (a plain one when null).
CLxPopupMenu* OpenScrollBarMenu(CWnd& parent, CLxPopupMenu* menu = nullptr, CPoint at = CPoint(300, 150))
{
    if (menu == nullptr)
        menu = new CLxPopupMenu;
    // Mode and maximum height go in before CreatePopup, which decides there whether the menu
    // scrolls. The 120 pixels are too little for twenty items, so the menus made here are
    // scrollable; the last item has index 19, which the tests below rely on.
    menu->SetScrollBarMode(TRUE);
    menu->SetMaxHeight(120);
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 20; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
    // The handle can be destroyed right after this call, since the menu works from the buttons
    // made out of it and no longer from the handle.
    const BOOL created = menu->CreatePopup(&parent, at.x, at.y, handle);
    ::DestroyMenu(handle);
    return created ? menu : nullptr;
}

} // namespace

TEST_F(MenuBarTest, PopupMenu_ScrollBarModeScrollsByItsBarAndPagesAsAList)
{
    CLxPopupMenu* menu = OpenScrollBarMenu(frame);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsScrollable());
    EXPECT_TRUE(menu->IsListMode());
    CLxScrollBar& scrollBar = menu->GetScrollBar();
    ASSERT_NE(nullptr, scrollBar.GetSafeHwnd());
    EXPECT_TRUE(scrollBar.IsWindowVisible());
    // A menu with a scroll bar has no scroll areas at its top and bottom, so both rectangles must
    // be empty even though the menu is scrollable.
    EXPECT_TRUE(menu->GetScrollUpRect().IsRectEmpty());
    EXPECT_TRUE(menu->GetScrollDownRect().IsRectEmpty());
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    const int page = bar->GetPageSize();
    ASSERT_GE(page, 1);
    struct Case
    {
        UINT code;
        // The codes build on each other, starting from row 0. The repeated codes at the end of
        // each run check the upper limit: a line up or a page up at row 0 stays at 0 and does not
        // go negative.
        int expected;
    } cases[] = {{SB_LINEDOWN, 1}, {SB_LINEDOWN, 2}, {SB_LINEUP, 1}, {SB_TOP, 0},    {SB_LINEUP, 0},
                 {SB_PAGEDOWN, 1}, {SB_PAGEDOWN, 2}, {SB_PAGEUP, 1}, {SB_PAGEUP, 0}, {SB_PAGEUP, 0}};
    // The scroll bar pages by its own page of one row; the keys page by the rows the bar shows.
    ASSERT_GT(page, 1);
    for (const Case& c : cases) {
        // The scroll bar's window goes into lParam, as Windows does for a scroll bar that is a
        // control, so the menu can tell the message from one of a window's own scroll bar.
        menu->SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, 0), reinterpret_cast<LPARAM>(scrollBar.GetSafeHwnd()));
        // The first row and the bar's position are compared separately: the items may move without
        // the thumb, or the thumb without the items.
        EXPECT_EQ(c.expected, bar->GetFirstVisibleRow()) << c.code;
        EXPECT_EQ(c.expected, scrollBar.GetScrollPos()) << c.code;
    }
    menu->SendMessage(WM_KEYDOWN, VK_HOME);
    // From item 0 a page goes forward by the number of visible rows. With a page of 5 the
    // highlight goes from 0 to 5.
    menu->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(page, bar->GetHighlightedIndex());
    // A list stops at its ends instead of wrapping round.
    menu->SendMessage(WM_KEYDOWN, VK_HOME);
    menu->SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(0, bar->GetHighlightedIndex());
    menu->SendMessage(WM_KEYDOWN, VK_END);
    CRect client;
    bar->GetClientRect(client);
    // End must also scroll: item 19 has to lie wholly inside the bar, and the line below checks
    // that the scroll bar followed a scroll that came from the keyboard.
    EXPECT_LE(bar->GetButton(19)->m_rect.bottom, client.bottom);
    EXPECT_EQ(bar->GetFirstVisibleRow(), scrollBar.GetScrollPos());
    CloseMenu(menu);
}

// A list menu that records the hot items it is told, and whether each came as the report that ends a key move.
class HotItemMenu : public CLxPopupMenu {
public:
    // Notes both facts at the moment of the call, because the flag is set only while the closing
    // report runs and is down again afterwards. Both vectors get one entry per call, so equal
    // indexes belong to the same report. The base class is not called.
    void OnChangeHotItem(int index) override
    {
        reported.push_back(index);
        byKeyMove.push_back(m_reportingHotItem);
    }
    BOOL IsReportingHotItem() const { return m_reportingHotItem; }
    std::vector<int> reported;
    std::vector<BOOL> byKeyMove;
};

// Each key move of a list ends by telling the menu the hot item, whether the list scrolled or not.
TEST_F(MenuBarTest, PopupMenu_AKeyMoveInAListEndsByReportingTheHotItem)
{
    auto* menu = new HotItemMenu;
    ASSERT_NE(nullptr, OpenScrollBarMenu(frame, menu));
    ASSERT_TRUE(menu->IsListMode());
    struct Case {
        UINT key;
        int highlighted;
        BOOL scrolls;
    } cases[] = {{VK_HOME, 0, FALSE}, {VK_DOWN, 1, FALSE}, {VK_END, 19, TRUE}, {VK_UP, 18, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int firstRow = menu->GetMenuBar()->GetFirstVisibleRow();
        menu->reported.clear();
        menu->byKeyMove.clear();
        menu->SendMessage(WM_KEYDOWN, c.key);
        EXPECT_EQ(c.highlighted, menu->GetMenuBar()->GetHighlightedIndex());
        EXPECT_EQ(c.scrolls, menu->GetMenuBar()->GetFirstVisibleRow() != firstRow);
        // The bar tells the new highlight, the menu the hot item after the move, flagged as the key move's report.
        EXPECT_EQ((std::vector<int>{c.highlighted, c.highlighted}), menu->reported);
        EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), menu->byKeyMove);
        EXPECT_FALSE(menu->IsReportingHotItem());
    }
    CloseMenu(menu);
}

// In customisation the page keys still page a list and scroll it to the highlighted item.
TEST_F(MenuBarTest, PopupMenu_PageKeysPageAScrollBarMenuAlsoInCustomisation)
{
    lxtest::Restore<BOOL> customizing(CLxToolBar::CustomizeModeActive);
    // Switched on before the menu opens, so the menu is in customisation from its first layout on.
    // The guard above puts the setting back at the end.
    CLxToolBar::CustomizeModeActive = TRUE;
    CLxPopupMenu* menu = OpenScrollBarMenu(frame);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsScrollable());
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    const int page = bar->GetPageSize();
    ASSERT_GE(page, 2);
    menu->SendMessage(WM_KEYDOWN, VK_NEXT);
    // Nothing is highlighted yet, so the first page counts from -1. With a page of 5 the highlight
    // goes to 4, then to 9, and Page Up brings it back to 4. In the test further up, Home came
    // first, and the same key led to 5.
    EXPECT_EQ(page - 1, bar->GetHighlightedIndex());
    menu->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(2 * page - 1, bar->GetHighlightedIndex());
    // The second page ends beyond the rows shown at first, so the list has to scroll, and the
    // scroll bar has to take the same position.
    EXPECT_GT(bar->GetFirstVisibleRow(), 0) << "the highlighted item is scrolled into view";
    EXPECT_EQ(bar->GetFirstVisibleRow(), menu->GetScrollBar().GetScrollPos());
    menu->SendMessage(WM_KEYDOWN, VK_PRIOR);
    EXPECT_EQ(page - 1, bar->GetHighlightedIndex());
    CloseMenu(menu);
}

namespace {

// A global, because the recording function has the plain signature of NotifyWinEvent and gets no
// pointer through which a test could hand it a container. Tests clear it before each key they want
// to judge.
std::vector<LONG> g_pageFocusEvents;

void WINAPI RecordPageFocus(DWORD event, HWND, LONG object, LONG child)
{
    // Other events, such as windows being shown, and focus events of other objects pass through
    // here too. Only a focus event for a client area is kept, and of it only the child number,
    // which tells the item.
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT)
        g_pageFocusEvents.push_back(child);
}

} // namespace

// A screen reader hears the item Page Down or Page Up lands on, once per page, and nothing when the page key does
// not move the highlight.
TEST_F(MenuBarTest, PopupMenu_PageKeysAnnounceTheItemTheyLandOn)
{
    lxtest::Restore<BOOL> accessibility(g_globalUiData.accessibilityEnabled);
    lxtest::Restore<BoundEntryPoints::NotifyWinEventFn> notify(g_globalUiData.boundEntryPoints.notifyWinEvent);
    g_globalUiData.accessibilityEnabled = TRUE;
    // Replaces the entry point through which the library reports events, so the test sees what a
    // screen reader would be told without needing one. The guards above put back both settings.
    g_globalUiData.boundEntryPoints.notifyWinEvent = RecordPageFocus;
    CLxPopupMenu* menu = OpenScrollBarMenu(frame);
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    const int page = bar->GetPageSize();
    ASSERT_GE(page, 2);
    menu->SendMessage(WM_KEYDOWN, VK_HOME);
    // The focus event that Home caused is dropped here, so that the vector holds only what Page
    // Down brings about.
    g_pageFocusEvents.clear();
    menu->SendMessage(WM_KEYDOWN, VK_NEXT);
    ASSERT_EQ(page, bar->GetHighlightedIndex());
    // The comparison is with a vector of exactly one element, so a second announcement for the
    // same page fails as well as a wrong item. The accessible index comes from the bar, since it
    // need not be the button's index.
    EXPECT_EQ(std::vector<LONG>{bar->GetAccessibleIndex(page)}, g_pageFocusEvents);
    g_pageFocusEvents.clear();
    menu->SendMessage(WM_KEYDOWN, VK_PRIOR);
    ASSERT_EQ(0, bar->GetHighlightedIndex());
    EXPECT_EQ(std::vector<LONG>{bar->GetAccessibleIndex(0)}, g_pageFocusEvents);
    g_pageFocusEvents.clear();
    // The second Page Up starts on item 0 and has nowhere to go. The highlight stays, and the
    // event list must stay empty.
    menu->SendMessage(WM_KEYDOWN, VK_PRIOR);
    EXPECT_EQ(0, bar->GetHighlightedIndex());
    EXPECT_TRUE(g_pageFocusEvents.empty()) << "the highlight did not move";
    CloseMenu(menu);
}

namespace {

// A menu whose resize loop the test steps through one mouse position at a time.
class SteppedResizeMenu : public CLxPopupMenu {
public:
    // Does one step of a resize without the loop that waits for the mouse: it places the cursor,
    // marks the menu as resizing just for the call, and hands on whether the size changed. The
    // mark is taken down again so that the menu is in its normal state between steps.
    BOOL StepTo(CPoint screen)
    {
        ::SetCursorPos(screen.x, screen.y);
        m_resizingNow = TRUE;
        const BOOL changed = ResizeToCursor(GetShadowDepth());
        m_resizingNow = FALSE;
        return changed;
    }
};

} // namespace

// A scroll-bar menu made taller while scrolled to its end takes the scroll bar's new position at each step: it
// shows its last item at the bottom, with no empty rows below.
TEST_F(MenuBarTest, PopupMenu_ResizingAScrolledListReadsTheScrollPositionAgain)
{
    auto* menu = new SteppedResizeMenu;
    // Resizing is allowed before the menu is created, and the menu is opened at y = 100 to leave
    // room below it for growing.
    menu->EnableVertResize(60);
    ASSERT_NE(nullptr, OpenScrollBarMenu(frame, menu, CPoint(300, 100)));
    ASSERT_TRUE(menu->IsScrollable());
    CLxScrollBar& scrollBar = menu->GetScrollBar();
    ASSERT_NE(nullptr, scrollBar.GetSafeHwnd());
    // Scrolls to the end first. Only then does growing force a change: the rows that become
    // visible must be filled from above, since nothing follows item 19.
    menu->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), reinterpret_cast<LPARAM>(scrollBar.GetSafeHwnd()));
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    const int scrolled = bar->GetFirstVisibleRow();
    ASSERT_GT(scrolled, 0);
    CRect window;
    menu->GetWindowRect(window);
    ASSERT_TRUE(menu->StepTo(CPoint(window.left + 20, window.bottom + 100)));
    // Both targets are measured from the window's first bottom edge, so the second step grows the
    // menu by about 60 more pixels and not by 160. A second step is needed to see that the
    // position is read again and not kept from the first.
    ASSERT_TRUE(menu->StepTo(CPoint(window.left + 20, window.bottom + 160)));
    // More rows fit, so the first row goes down. With twenty rows, 5 visible ones start at row 15,
    // and 8 visible ones start at row 12.
    EXPECT_LT(bar->GetFirstVisibleRow(), scrolled);
    EXPECT_EQ(scrollBar.GetScrollPos(), bar->GetFirstVisibleRow());
    CRect client;
    bar->GetClientRect(client);
    const int row = bar->GetButton(19)->m_rect.Height();
    EXPECT_LE(bar->GetButton(19)->m_rect.bottom, client.bottom);
    // Together with the line above, this puts the last item's lower edge within the last two rows'
    // height of the bar. With rows of 20 and a client height of 200, it must lie between 161 and
    // 200; a strip of part of a row is allowed, an empty row is not.
    EXPECT_GT(bar->GetButton(19)->m_rect.bottom, client.bottom - 2 * row) << "no empty rows below the last item";
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_ScrollBarMenuIsRepaintedAtOnceByItsPlacement)
{
    CLxPopupMenu* menu = OpenScrollBarMenu(frame);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsScrollable());
    // Lets the first painting finish. A paint still waiting could otherwise wipe out the marker
    // and make the test pass without the layout doing anything.
    PumpMenuMessages(30);
    CRect client;
    menu->GetClientRect(client);
    // A point of the menu's own border, which no child covers.
    const CPoint point(0, client.Height() / 2);
    const COLORREF marker = RGB(255, 0, 255);
    CClientDC dc(menu);
    ::SetPixelV(dc.GetSafeHdc(), point.x, point.y, marker);
    // Reads the pixel back first. If the window were covered or not on the screen, the drawing
    // would have no effect, and the check after the layout would prove nothing.
    ASSERT_EQ(marker, ::GetPixel(dc.GetSafeHdc(), point.x, point.y));
    menu->RecalcLayout();
    // No messages run between the layout and this read. The marker can be gone only if
    // RecalcLayout painted the border itself, not if it just marked the area for a later paint.
    EXPECT_NE(marker, ::GetPixel(dc.GetSafeHdc(), point.x, point.y));
    CloseMenu(menu);
}

// A scroll-bar menu laid out again at the work area's right edge keeps room for its scroll bar inside the work area,
// one pixel from the edge, and stays there through further layouts.
TEST_F(MenuBarTest, PopupMenu_ScrollBarMenuLaidOutAgainAtTheRightEdgeStaysInsideTheWorkArea)
{
    const CRect work = WorkArea();
    // Five pixels from the right edge there is no room for the menu, so it has to be moved to the
    // left when it is placed.
    CLxPopupMenu* menu = OpenScrollBarMenu(frame, nullptr, CPoint(work.right - 5, work.top + 50));
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsScrollable());
    menu->RecalcLayout();
    const CRect placed = WindowRect(menu);
    // The window includes its shadow, so the visible right edge is the window's edge less the
    // shadow depth. With a work area ending at 1920 that edge must be at 1919.
    EXPECT_EQ(work.right - 1, placed.right - menu->GetShadowDepth());
    menu->RecalcLayout();
    // The same place has to come out again. A layout that took off the width of the scroll bar
    // each time would move the menu further left with each call.
    EXPECT_EQ(placed, WindowRect(menu)) << "a further layout keeps the menu where it is";
    EXPECT_TRUE(menu->IsScrollable());
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_ScrollBarMenuNarrowedBelowItsBarKeepsTheScrollBarInTheMinimumWidth)
{
    CLxPopupMenu* menu = OpenScrollBarMenu(frame);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsScrollable());
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    CRect window;
    menu->GetWindowRect(window);
    // The minimum is first put far above the present width, so the narrower window below is sure
    // to fall under it and to force a new minimum.
    bar->SetMinWidth(window.Width() + 200);
    menu->SetWindowPos(nullptr, 0, 0, window.Width() - 20, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect barRect;
    bar->GetWindowRect(barRect);
    // The new minimum is the width left to the bar plus the system's scroll bar width. If the bar
    // is 80 pixels wide now and a scroll bar takes 17, the minimum is 97; a minimum of 80 would
    // leave no room for the scroll bar.
    EXPECT_EQ(barRect.Width() + ::GetSystemMetrics(SM_CXVSCROLL), bar->GetMinWidth());
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_HitTestFindsTheLogoBandOnEachSide)
{
    for (int location = 0; location < 4; ++location) {
        CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
            ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
            ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
        });
        ASSERT_NE(nullptr, menu);
        menu->SetLogo(30, location);
        CRect client;
        menu->GetClientRect(client);
        const int depth = menu->GetShadowDepth();
        // The band is 30 pixels thick and lies inside the border, so this is its middle. The same
        // distance is used from whichever side the band is on.
        const int edge = menu->GetBorderSize() + 15;
        const CPoint center((client.right - depth) / 2, (client.bottom - depth) / 2);
        // The order follows the location numbers: 0 left, 1 right, 2 top, 3 bottom. The shadow is
        // taken off at the right and at the bottom, since the client area includes it and the band
        // does not.
        const CPoint inBand[] = {{edge, center.y},
                                 {client.right - depth - edge, center.y},
                                 {center.x, edge},
                                 {center.x, client.bottom - depth - edge}};
        CPoint screen = inBand[location];
        menu->ClientToScreen(&screen);
        EXPECT_EQ(3, menu->HitTest(screen)) << location;
        // Flipping the lowest bit gives the other side of the same axis: 0 and 1 swap, and so do 2
        // and 3. A point there must not count as the band, which shows that the location is used
        // and not just the distance from an edge.
        CPoint opposite = inBand[location ^ 1];
        menu->ClientToScreen(&opposite);
        EXPECT_EQ(0, menu->HitTest(opposite)) << location;
        CloseMenu(menu);
    }
}

TEST_F(MenuBarTest, PopupMenu_TheLeftKeyInASubMenuHighlightsTheItemAboveItsOpener)
{
    // With "Cut" above "More", the opener is 1 and Left ends on 0. With "More" first, the step up
    // from 0 wraps to "Cut" at 1. With "More" alone, the step would come back to the opener
    // itself, so nothing changes and the sub-menu stays open.
    struct Case {
        const char* name;
        BOOL subMenuFirst;
        BOOL withCommand;
        int opener;
        int highlightedAfter;
        BOOL subMenuCloses;
    } cases[] = {
        {"item above", FALSE, TRUE, 1, 0, TRUE},
        {"wraps round to the last item", TRUE, TRUE, 0, 1, TRUE},
        {"no other item keeps the opener and its sub-menu", TRUE, FALSE, 0, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxPopupMenu* menu = OpenMenu(frame, [&c](HMENU m) {
            HMENU sub = ::CreatePopupMenu();
            ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
            if (c.withCommand && !c.subMenuFirst)
                ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
            ::AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
            if (c.withCommand && c.subMenuFirst)
                ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        });
        ASSERT_NE(nullptr, menu);
        menu->SendMessage(WM_KEYDOWN, c.subMenuFirst ? VK_HOME : VK_END);
        ASSERT_EQ(c.opener, menu->GetMenuBar()->GetHighlightedIndex());
        menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
        CLxPopupMenu* sub = CLxPopupMenu::GetActiveMenu();
        ASSERT_NE(nullptr, sub);
        ASSERT_NE(menu, sub);
        // The handle is needed because the key may close the sub-menu, which deletes the object.
        // After that, sub is only compared as a pointer value and not used.
        const HWND subWindow = sub->GetSafeHwnd();
        sub->SendMessage(WM_KEYDOWN, VK_LEFT);
        PumpMenuMessages(10);
        EXPECT_EQ(!c.subMenuCloses, ::IsWindow(subWindow));
        EXPECT_EQ(c.subMenuCloses ? menu : sub, CLxPopupMenu::GetActiveMenu());
        EXPECT_EQ(c.highlightedAfter, menu->GetMenuBar()->GetHighlightedIndex());
        CloseMenu(menu);
    }
}

// Right opens the highlighted item's sub-menu with its first item highlighted, a grayed one too.
TEST_F(MenuBarTest, PopupMenu_TheRightKeyOpensTheHighlightedSubMenuEvenWhenGrayed)
{
    // Both states go through the same steps with the same expected result. The check on
    // kButtonDisabled below makes sure that the second pass really works on a disabled item and
    // does not repeat the first.
    for (const UINT state : {UINT(MF_ENABLED), UINT(MF_GRAYED)}) {
        SCOPED_TRACE(state);
        CLxPopupMenu* menu = OpenMenu(frame, [state](HMENU m) {
            HMENU sub = ::CreatePopupMenu();
            ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
            ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
            ::AppendMenuW(m, MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub), L"&More");
        });
        ASSERT_NE(nullptr, menu);
        menu->SendMessage(WM_KEYDOWN, VK_END);
        ASSERT_EQ(1, menu->GetMenuBar()->GetHighlightedIndex());
        EXPECT_EQ(state == MF_GRAYED, (menu->GetMenuBar()->GetButton(1)->m_nStyle & kButtonDisabled) != 0);
        menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
        CLxPopupMenu* sub = CLxPopupMenu::GetActiveMenu();
        ASSERT_NE(nullptr, sub);
        EXPECT_NE(menu, sub);
        EXPECT_EQ(menu->GetMenuBar()->GetButton(1), sub->GetParentButton());
        // Opened from the keyboard by Right, the sub-menu starts with a highlight, so the arrow
        // keys can go on at once.
        EXPECT_EQ(0, sub->GetMenuBar()->GetHighlightedIndex());
        CloseMenu(menu);
    }
}

// A grayed item with a sub-menu opens it as an enabled one does: after the show delay once a key moved onto it, at
// once on Enter (nothing highlighted in it yet) and on its access key (its first item highlighted).
TEST_F(MenuBarTest, PopupMenuBar_AGrayedSubMenuItemOpensAfterAKeyMoveOnEnterAndOnItsAccessKey)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        int subHighlighted;
        BOOL delayed;
    };
    // Each case gives the keys, the highlight expected in the sub-menu (-1 for none) and whether
    // the opening has to wait for the delay. "More" is at index 1, so Home and Down, End, or its
    // letter M all get to it.
    const Case cases[] = {
        {"key move and the show delay", {VK_HOME, VK_DOWN}, -1, TRUE},
        {"Enter", {VK_END, VK_RETURN}, -1, FALSE},
        {"access key", {'M'}, 0, FALSE},
    };
    // Stands outside the loop, because each case writes its own value to the static delay; the
    // earlier value has to come back only after the last case.
    const LongShowDelay restoresTheDelay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case that waits for the delay lets it run out.
        CLxPopupMenuBar::MenuShowDelay = c.delayed ? 50 : 60000;
        CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
            HMENU sub = ::CreatePopupMenu();
            ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
            ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
            ::AppendMenuW(m, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), L"&More");
        });
        ASSERT_NE(nullptr, menu);
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        ASSERT_TRUE((bar->GetButton(1)->m_nStyle & kButtonDisabled) != 0);
        const HWND menuWindow = menu->GetSafeHwnd();
        for (UINT key : c.keys)
            menu->SendMessage(WM_KEYDOWN, key);
        // For Enter and the access key the delay is set to a minute, so an opening seen here
        // cannot come from the timer. It has to be the work of the key.
        const bool opened = PumpAppMessagesUntil([menu] {
            CLxPopupMenu* active = CLxPopupMenu::GetActiveMenu();
            return active != nullptr && active != menu;
        });
        // Comes before the next uses of bar, which belongs to the menu. Enter on a disabled item
        // without a sub-menu may close the menu, and then the pointers would no longer be valid.
        ASSERT_TRUE(::IsWindow(menuWindow)) << "the menu closed";
        EXPECT_TRUE(opened) << "the sub-menu did not open";
        CLxPopupMenu* sub = CLxPopupMenu::GetActiveMenu();
        if (opened) {
            EXPECT_EQ(bar->GetButton(1), sub->GetParentButton());
            EXPECT_EQ(c.subHighlighted, sub->GetMenuBar()->GetHighlightedIndex());
        }
        EXPECT_EQ(1, bar->GetHighlightedIndex());
        // The choice opened a sub-menu and nothing else: the frame must not receive a command for
        // the grayed item.
        EXPECT_TRUE(frame.commands.empty());
        CloseMenu(menu);
    }
}

TEST_F(MenuBarTest, PopupMenu_RightToLeftOpensSubMenusToTheLeftWithTheLeftKey)
{
    CWnd parent;
    // The parent's WS_EX_LAYOUTRTL style is what makes this menu a right-to-left one. The frame of
    // the other tests does not have it, so this test makes a parent of its own.
    ASSERT_TRUE(parent.CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), L"rtl", WS_POPUP | WS_VISIBLE,
                                CRect(500, 200, 600, 300), &frame, 0));
    CLxPopupMenu* menu = OpenMenu(parent, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    });
    ASSERT_NE(nullptr, menu);
    menu->SendMessage(WM_KEYDOWN, VK_END);
    // The arrow keys change their roles here: Left opens the sub-menu, and Right, further down,
    // goes back to the menu it came from.
    menu->SendMessage(WM_KEYDOWN, VK_LEFT);
    CLxPopupMenu* sub = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, sub);
    ASSERT_NE(menu, sub);
    // 4 is the direction for opening to the left. The comparison of the two windows' left edges
    // checks that the placement really follows it.
    EXPECT_EQ(4, sub->GetDropDirection());
    EXPECT_LT(WindowRect(sub).left, WindowRect(menu).left);
    EXPECT_EQ(0, sub->GetMenuBar()->GetHighlightedIndex());
    sub->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    CloseMenu(menu);
    // Done by hand once the menus are closed, because the window belongs to an object on the stack
    // and must be gone before that object is.
    parent.DestroyWindow();
}

namespace {

// A menu item whose arrow part opens its sub-menu apart from its command part.
class SplitMenuItem : public CLxToolbarMenuButton {
public:
    SplitMenuItem(UINT id, HMENU menu) : CLxToolbarMenuButton(id, menu, -1, L"&Split") {}
    BOOL HasSeparateArrow() const override { return TRUE; }
};

// Opens a menu of "Cut" and "More" (a sub-menu) with, third, the item that make builds over a sub-menu of "Copy".
CLxPopupMenu* OpenMenuWithThirdItem(CWnd& frame, const std::function<CLxToolbarMenuButton*(HMENU)>& make)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        HMENU more = ::CreatePopupMenu();
        ::AppendMenuW(more, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"&More");
    });
    if (menu == nullptr)
        return nullptr;
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
    CLxToolbarMenuButton* item = make(sub);
    ::DestroyMenu(sub);
    EXPECT_EQ(2, bar->InsertButton(item));
    // The menu had its size worked out for two items. Laying it out again gives the third one a
    // row, and painting at once means that callers get a menu whose rectangles and picture are up
    // to date.
    menu->RecalcLayout();
    bar->Invalidate();
    bar->UpdateWindow();
    return menu;
}

// Puts the pointer on the bar's point and moves it there (a menu takes no notice of its first move).
void PointAt(CLxPopupMenuBar* bar, const CPoint& point)
{
    CPoint screen = point;
    bar->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // The second message is one pixel higher than the first, so the two differ and the second
    // counts as a real move. The point given should therefore not lie on the top pixel row of an
    // item, or the second move would leave it.
    for (int i = 0; i < 2; ++i)
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y - i));
}

} // namespace

TEST_F(MenuBarTest, PopupMenuBar_AClickOnTheArrowPartOfASplitItemOpensItsSubMenu)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) { ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t"); });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
    auto* split = new SplitMenuItem(ID_MB_UNDO, sub);
    ::DestroyMenu(sub);
    ASSERT_EQ(1, bar->InsertButton(split));
    menu->RecalcLayout();
    bar->Invalidate();
    bar->UpdateWindow();
    const CRect arrow = split->GetSplitArrowRect();
    ASSERT_FALSE(arrow.IsRectEmpty());
    // The cursor is placed on the arrow because OnButtonClick is told only the button and no
    // point. Which part of the item was hit can come only from where the pointer is.
    CPoint screen = arrow.CenterPoint();
    bar->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    EXPECT_TRUE(bar->OnButtonClick(split));
    EXPECT_TRUE(split->IsDroppedDown());
    // The item has a command as well, ID_MB_UNDO. A click on the arrow must open the sub-menu and
    // not send that command.
    EXPECT_TRUE(frame.commands.empty());
    CloseMenu(menu);
    ExpectNothingLeftBehind();
}

// A click acts at once: on an item with a sub-menu it opens that sub-menu without waiting for the hover delay, on
// the main part of a split item or on a plain item it sends the command.
TEST_F(MenuBarTest, PopupMenuBar_AClickOpensASubMenuAtOnceOrSendsTheCommand)
{
    struct Case {
        const char* name;
        int item;
        BOOL opens;
        std::vector<UINT> commands;
    } cases[] = {
        {"an item with a sub-menu", 1, TRUE, {}},
        {"the main part of a split item", 2, FALSE, {ID_MB_UNDO}},
        {"a plain item", 0, FALSE, {ID_MB_CUT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.commands.clear();
        // Filled in by the lambda, which captures it by reference; it gives the test the third
        // item with its own type, whose arrow rectangle is asked for below.
        SplitMenuItem* split = nullptr;
        CLxPopupMenu* menu = OpenMenuWithThirdItem(frame, [&split](HMENU sub) {
            split = new SplitMenuItem(ID_MB_UNDO, sub);
            return split;
        });
        ASSERT_NE(nullptr, menu);
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        const CRect rect = bar->GetButton(c.item)->m_rect;
        // Eight pixels from the left edge is well inside the main part of an item. The check below
        // confirms for the split item that the point is not on its arrow.
        const CPoint point(rect.left + 8, rect.CenterPoint().y);
        ASSERT_FALSE(split->GetSplitArrowRect().PtInRect(point));
        PointAt(bar, point);
        const HWND window = menu->GetSafeHwnd();
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        // The press alone may close the menu. The release is sent only while the window is still
        // there, since bar goes away with it.
        if (::IsWindow(window))
            bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        // Worked out before any messages are run, so the hover delay has had no chance to open the
        // sub-menu; if one is open now, the click opened it. The window is tested first, so that
        // the comparison counts only while the menu lives.
        const BOOL opened =
            ::IsWindow(window) && CLxPopupMenu::GetActiveMenu() != menu && CLxPopupMenu::GetActiveMenu() != nullptr;
        EXPECT_EQ(c.opens, opened);
        PumpMenuMessages(20);
        EXPECT_EQ(c.commands, frame.commands);
        CloseMenu(::IsWindow(window) ? menu : nullptr);
        ExpectNothingLeftBehind();
    }
}

// In customisation a press on a menu item selects it for customising; it runs no command.
TEST_F(MenuBarTest, PopupMenuBar_InCustomisationAPressSelectsTheItem)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    const CPoint point = bar->GetButton(1)->m_rect.CenterPoint();
    // Switched on only around the two messages. The selection is read into a local and the mode is
    // switched off before the checks, so a failing check does not leave other tests in
    // customisation.
    CLxToolBar::CustomizeModeActive = TRUE;
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    const int selected = bar->GetSelectedIndex();
    CLxToolBar::CustomizeModeActive = FALSE;
    EXPECT_EQ(1, selected);
    PumpMenuMessages(10);
    EXPECT_TRUE(frame.commands.empty());
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenuBar_InCustomisationTextAndImageAndTextSayWhetherMenusShowTheImage)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    CLxCommandManager* commands = GetCommandManager();
    ASSERT_NE(nullptr, commands);
    // The command gets an image first; without one there would be nothing for the two menu
    // commands to hide or to show.
    bar->GetButton(0)->SetImage(0);
    ASSERT_EQ(0, bar->GetButton(0)->GetImage());
    CLxToolBar::CustomizeModeActive = TRUE;
    // The customisation commands act on the selected button, so the selection has to be made
    // before the messages are sent.
    bar->SetSelectedIndex(0);
    bar->SendMessage(WM_COMMAND, kCustomizeTextCommand);
    const BOOL textOnly = commands->IsMenuItemWithoutImage(ID_MB_CUT);
    bar->SendMessage(WM_COMMAND, kCustomizeImageAndTextCommand);
    const BOOL textOnlyAfter = commands->IsMenuItemWithoutImage(ID_MB_CUT);
    CLxToolBar::CustomizeModeActive = FALSE;
    // The setting belongs to the command manager, which outlives this menu. It is put back before
    // the results are checked, so the outcome of the checks cannot affect later tests.
    commands->EnableMenuItemImage(ID_MB_CUT, TRUE);
    EXPECT_TRUE(textOnly) << "\"Text\" hides the command's image in menus";
    EXPECT_FALSE(textOnlyAfter) << "\"Image and Text\" shows it again";
    // The choice made for one item must stay with its command: "Copy" in the same menu keeps its
    // image.
    EXPECT_FALSE(commands->IsMenuItemWithoutImage(ID_MB_COPY));
    CloseMenu(menu);
}

// In customisation, deleting an item of an open menu shrinks the menu window with its items at once.
TEST_F(MenuBarTest, PopupMenuBar_InCustomisationDeletingAnItemShrinksTheMenuWindow)
{
    lxtest::Restore<BOOL> customizing(CLxToolBar::CustomizeModeActive);
    CLxToolBar::CustomizeModeActive = TRUE;
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_STRING, ID_MB_UNDO, L"&Undo");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    const CRect before = WindowRect(menu);
    // Taken before the deletion, since the button is gone afterwards. With rows of 20 the window
    // must lose exactly 20 pixels in height while its top left corner stays where it was.
    const int deleted = bar->GetButton(1)->m_rect.Height();
    ASSERT_GT(deleted, 0);
    bar->SetSelectedIndex(1);
    bar->SendMessage(WM_COMMAND, kCustomizeDeleteCommand);
    ASSERT_EQ(2, bar->GetCount());
    const CRect after = WindowRect(menu);
    EXPECT_EQ(before.TopLeft(), after.TopLeft());
    EXPECT_EQ(before.Height() - deleted, after.Height()) << "no empty strip where the item was";
    CRect client;
    bar->GetClientRect(client);
    EXPECT_EQ(bar->GetButton(1)->m_rect.bottom + 1, client.Height());
    CloseMenu(menu);
}

namespace {

// A menu with a font of its own, and in list mode a row height of its own.
class OwnFontMenu : public CLxPopupMenu {
public:
    // The height is negative, so it means the height of the characters themselves. At 30 it gives
    // rows clearly taller than the bar's own, and a layout that used the wrong row height becomes
    // visible.
    OwnFontMenu() { font.CreateFontW(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"); }
    CFont* GetMenuFont() override { return &font; }
    // A listRowHeight of 0 leaves the choice to the base class, so the same class serves for the
    // plain menu and, once the value is set, for the list part of the test.
    int GetRowHeight() const override { return listRowHeight > 0 ? listRowHeight : CLxPopupMenu::GetRowHeight(); }

    CFont font;
    int listRowHeight = 0;
};

} // namespace

// The rows of a menu's own font are the rows both of its size and of its item layout: no blank band below.
TEST_F(MenuBarTest, PopupMenuBar_AMenusOwnFontGivesItsItemsTheRowsItsSizeCounts)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(handle, MF_STRING, ID_MB_COPY, L"&Copy");
    ::AppendMenuW(handle, MF_STRING, ID_MB_UNDO, L"&Undo");
    auto* menu = new OwnFontMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 200, handle));
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    TEXTMETRIC metrics = {};
    {
        CClientDC dc(bar);
        // The old font is selected again below, before the device context goes away, so that the
        // menu's font is not left in use by it. The block ends the context's life before the
        // layout is checked.
        CFont* old = dc.SelectObject(&menu->font);
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(old);
    }
    // Text of 15 pixels or more gets 5 extra pixels, smaller text gets 2. If tmHeight is 36, a row
    // is 41 high, and the three items start at 1, 42 and 83.
    const int row = metrics.tmHeight + (metrics.tmHeight >= 15 ? 5 : 2);
    ASSERT_GT(row, bar->GetRowHeight()) << "the font's rows must be taller than the bar's own";
    CRect client;
    bar->GetClientRect(client);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(1 + i * row, bar->GetButton(i)->m_rect.top) << i;
        EXPECT_EQ(row, bar->GetButton(i)->m_rect.Height()) << i;
    }
    // The size the bar asks for, the client area it got and the end of its last item must agree.
    // They would not if the size were counted with one font and the rows laid out with another.
    EXPECT_EQ(bar->CalcDynamicSize(TRUE).cy, client.Height());
    EXPECT_EQ(bar->GetButton(2)->m_rect.bottom + 1, client.Height()) << "no blank band below the last item";

    // A list scrolled by one row starts one of the menu's rows above the top.
    menu->listRowHeight = 40;
    // Now a list with rows of 40. Scrolled by one row, item 0 moves from 1 to 1 - 40 = -39. The
    // value is kept in a local, and the scroll and the mode are put back before it is compared.
    bar->SetListMode(TRUE);
    bar->SetFirstVisibleRow(1);
    bar->AdjustLocations();
    const int firstTop = bar->GetButton(0)->m_rect.top;
    bar->SetFirstVisibleRow(0);
    bar->SetListMode(FALSE);
    EXPECT_EQ(1 - 40, firstTop);
    CloseMenu(menu);
}

namespace {

std::vector<HMENU> g_initializedMenus;

// Only notes the message and passes it on, so the frame still handles the menu as it would without
// the recorder.
LRESULT CALLBACK RecordInitMenuPopup(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_INITMENUPOPUP)
        g_initializedMenus.push_back(reinterpret_cast<HMENU>(wParam));
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

// Before its items are read, a menu is handed to its frame, or to the main window when it has no parent.
TEST_F(MenuBarTest, PopupMenuBar_AMenuIsUpdatedFirstByItsFrameOrWithoutParentByTheMainWindow)
{
    CWinApp app(L"Tovrane");
    // A CWinApp makes itself the running application for MFC when it is constructed. With its main
    // window set, the menu opened without a parent has a window to turn to.
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(::SetWindowSubclass(frame.GetSafeHwnd(), RecordInitMenuPopup, 1, 0));
    for (CWnd* parent : {static_cast<CWnd*>(&frame), static_cast<CWnd*>(nullptr)}) {
        g_initializedMenus.clear();
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(parent, 300, 200, handle));
        // Exactly one message with the very handle that was passed in is expected, both times. A
        // copy of the menu would not do, since changes the window makes to its items must be the
        // ones that are read.
        EXPECT_EQ(std::vector<HMENU>{handle}, g_initializedMenus)
            << (parent != nullptr ? "with" : "without") << " a parent";
        CloseMenu(menu);
    }
    ::RemoveWindowSubclass(frame.GetSafeHwnd(), RecordInitMenuPopup, 1);
    // The frame belongs to the test fixture and not to this local application object, so the link
    // is cut before the object ends.
    app.m_pMainWnd = nullptr;
}

namespace {

// Reaches the button a bar's drag is moving, which only the bar's own drag sets.
struct DragAccess : CLxToolBar {
    using CLxToolBar::m_dragButton;
    using CLxToolBar::m_dragCopy;
};

} // namespace

TEST_F(MenuBarTest, PopupMenuBar_AMenuTitleBeingMovedCannotGoIntoItsOwnMenu)
{
    auto* file = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(0));
    ASSERT_NE(nullptr, file);
    ASSERT_TRUE(file->OpenPopupMenu(&frame.menuBar));
    PumpMenuMessages(30);
    CLxPopupMenu* menu = file->GetPopupMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* items = menu->GetMenuBar();
    ASSERT_GT(items->GetCount(), 0);
    auto* source = new CLxButtonDataSource;
    ASSERT_TRUE(file->WriteToDataSource(*source));
    IDataObject* data = source->GetDataObject();
    const CPoint point = items->GetButton(0)->m_rect.CenterPoint();
    // A using-declaration makes the inherited member reachable, but its pointer keeps the type of
    // the class that declares it. That is why it can be applied to frame.menuBar, which is no
    // DragAccess at all.
    CLxToolbarButton* CLxToolBar::*dragged = &DragAccess::m_dragButton;
    CLxToolBar::CustomizeModeActive = TRUE;
    // Marks the title as the button the menu bar is dragging at the moment, as a real drag would
    // do. The target can then tell that the data it is offered is the very title whose menu it is.
    frame.menuBar.*dragged = file;
    const DWORD moved = items->OnDragEnter(data, MK_LBUTTON, point);
    // The same data at the same point, but with Ctrl held: a copy leaves the title in its place,
    // so the menu does not end up inside itself and the drop is allowed.
    const DWORD copied = items->OnDragOver(data, MK_LBUTTON | MK_CONTROL, point);
    frame.menuBar.*dragged = nullptr;
    // With the mark taken away, the data is the same but no longer stands for the title being
    // moved, so a plain move is accepted. This shows that the refusal rests on the dragged button
    // and not on its command.
    const DWORD notDragged = items->OnDragOver(data, MK_LBUTTON, point);
    items->OnDragLeave();
    CLxToolBar::CustomizeModeActive = FALSE;
    // The data source counts its references, so it is released and not deleted. This happens
    // before the checks, like the end of the customisation mode.
    source->Release();
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), moved) << "moved into the menu it opens";
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), copied) << "a copy may go there";
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), notDragged) << "the same command from elsewhere may go there";
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_AnItemBeingMovedOutOfAMenuThatClosesLeavesTheMenu)
{
    auto* file = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(0));
    ASSERT_NE(nullptr, file);
    CLxToolbarButton* CLxToolBar::*dragged = &DragAccess::m_dragButton;
    BOOL CLxToolBar::*copied = &DragAccess::m_dragCopy;
    // The move comes first and shortens the title's menu by one item. The copy then runs on what
    // is left, so the number of items is read anew in each pass.
    for (const bool copy : {false, true}) {
        ASSERT_TRUE(file->OpenPopupMenu(&frame.menuBar));
        PumpMenuMessages(30);
        CLxPopupMenu* menu = file->GetPopupMenu();
        ASSERT_NE(nullptr, menu);
        CLxPopupMenuBar* items = menu->GetMenuBar();
        const INT_PTR before = file->GetCommands().GetCount();
        ASSERT_EQ(before, items->GetCount());
        const UINT moved = items->GetButton(0)->m_nID;
        CLxToolBar::CustomizeModeActive = TRUE;
        // Sets up the state in the middle of a drag whose source is the open menu's first item.
        // The close then has to deal with a drag that has not ended.
        items->*dragged = items->GetButton(0);
        items->*copied = copy;
        menu->SendMessage(WM_CLOSE);
        CLxToolBar::CustomizeModeActive = FALSE;
        PumpMenuMessages(10);
        ASSERT_EQ(nullptr, file->GetPopupMenu());
        EXPECT_EQ(copy ? before : before - 1, file->GetCommands().GetCount()) << copy;
        const auto* first = static_cast<const CLxToolbarButton*>(file->GetCommands().GetHead());
        // After a move, the first command must be another one than the item dragged out; after a
        // copy, it must still be the same. The count alone would not show whether the right item
        // was taken.
        EXPECT_EQ(copy, first->m_nID == moved) << copy;
    }
}

TEST_F(MenuBarTest, PopupMenuBar_TheInsertionMarkLiesBetweenRowsClosedAtItsSides)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    // A button outside any bar, used only to fill the data source, so the drag looks like a
    // command that comes from elsewhere and the menu has no reason to refuse it.
    CLxToolbarButton command(ID_MB_FIRST, -1, L"First");
    auto* source = new CLxButtonDataSource;
    ASSERT_TRUE(command.WriteToDataSource(*source));
    const CRect second = bar->GetButton(1)->m_rect;
    CLxToolBar::CustomizeModeActive = TRUE;
    // One pixel below the top of the second row, so the place to insert is the gap between the two
    // rows.
    const DWORD effect =
        bar->OnDragEnter(source->GetDataObject(), MK_LBUTTON, CPoint(second.CenterPoint().x, second.top + 1));
    const CRect mark = bar->GetDropMarkerRect();
    CRect client;
    bar->GetClientRect(client);
    // The mark is drawn on a surface of its own with a white ground. Only what DrawDragMarker
    // paints is there to be read, without the items beneath it. This has to happen before
    // OnDragLeave, while the drag still has a mark to draw.
    TestSurface surface(client.Width(), client.Height());
    surface.Fill(RGB(255, 255, 255));
    bar->DrawDragMarker(&surface.Dc());
    bar->OnDragLeave();
    CLxToolBar::CustomizeModeActive = FALSE;
    source->Release();
    ASSERT_NE(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    ASSERT_EQ(6, mark.Height());
    const COLORREF pen = g_globalUiData.barTextColor;
    ASSERT_NE(RGB(255, 255, 255), pen);
    // The mark is 6 pixels high, so this point lies 3 below its top. With a top of 20, the line
    // covers rows 22 and 23, the ends are tested at rows 21 and 24, and rows 20 and 25 have to be
    // free away from the ends.
    const CPoint mid = mark.CenterPoint();
    struct Case {
        const char* what;
        CPoint at;
        bool marked;
    } cases[] = {
        {"the line between the rows", CPoint(mid.x, mid.y), true},
        {"its second pixel row", CPoint(mid.x, mid.y - 1), true},
        {"the left end", CPoint(mark.left, mark.top + 1), true},
        {"the right end", CPoint(mark.right - 1, mark.bottom - 2), true},
        {"nothing across the top edge", CPoint(mid.x, mark.top), false},
        {"nothing across the bottom edge", CPoint(mid.x + 5, mark.bottom - 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.marked, surface.Color(c.at.x, c.at.y) == pen) << c.what;
    CloseMenu(menu);
}

TEST_F(MenuBarTest, PopupMenuBar_AStyleChangeIsStoredAsGivenAndRepaintsWhatItChanges)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_STRING, ID_MB_FIRST, L"&First");
    });
    ASSERT_NE(nullptr, menu);
    // Lets the first painting finish, so that what is marked for repainting later comes from the
    // style changes alone.
    PumpMenuMessages(30);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_TRUE(bar->IsWindowVisible());
    const CRect item = bar->GetButton(1)->m_rect;
    const UINT style = bar->GetButton(1)->m_nStyle;
    CRect grown = item;
    grown.InflateRect(4 * ::GetSystemMetrics(SM_CXBORDER), 4 * ::GetSystemMetrics(SM_CYBORDER));
    CRect client;
    bar->GetClientRect(client);
    // The margin may reach beyond the bar at the sides, but Windows reports only the part inside
    // the client area, so the expected rectangle is clipped in the same way.
    grown &= client;
    ASSERT_GT(grown.Height(), item.Height()) << "the margin reaches the rows above and below";
    struct Case {
        const char* what;
        UINT style;
        CRect repainted;
    } cases[] = {
        {"the check mark repaints a margin around the item", style | kButtonChecked, grown},
        {"bit 0x2 alone repaints nothing", style | kButtonChecked | 0x2, CRect()},
        {"another change repaints the item", style | kButtonChecked | 0x2 | kButtonIndeterminate, item},
    };
    // The styles build on each other, so each step differs from the one before by a single flag:
    // first the check mark, then bit 0x2, then the indeterminate flag. The order of the cases must
    // stay as it is.
    for (const Case& c : cases) {
        // Empties the update area before each change; the rectangle read below is then the work of
        // this one call and not a sum of several.
        bar->ValidateRect(nullptr);
        bar->SetButtonStyle(1, c.style);
        CRect repainted;
        // When nothing is to be repainted the function returns zero, and the rectangle is set to
        // empty so that it compares equal to the CRect() of the second case.
        if (!bar->GetUpdateRect(repainted))
            repainted.SetRectEmpty();
        EXPECT_TRUE(c.repainted == repainted)
            << c.what << ": (" << repainted.left << "," << repainted.top << "," << repainted.right << ","
            << repainted.bottom << ") where (" << c.repainted.left << "," << c.repainted.top << "," << c.repainted.right
            << "," << c.repainted.bottom << ")";
    }
    bar->SetButtonStyle(1, style | kButtonDisabled | kButtonPressed);
    EXPECT_EQ(style | kButtonDisabled | kButtonPressed, bar->GetButton(1)->m_nStyle) << "a disabled item stays pressed";
    bar->SetButtonStyle(1, style);
    CloseMenu(menu);
}

namespace {

// Counts the hide requests (TTM_POP) a tooltip window is sent.
LRESULT CALLBACK CountPops(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    // The counter comes in as an address through the subclass data, so it must live at least as
    // long as the subclass. The test below takes the subclass off before its local counter ends.
    // The message is passed on, so the tooltip works as usual.
    if (message == TTM_POP)
        ++*reinterpret_cast<int*>(data);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

TEST_F(MenuBarTest, PopupMenuBar_TheDelayThatOpensASubMenuHidesTheBarsTooltip)
{
    CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_MB_COPY, L"&Copy");
        ::AppendMenuW(m, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    });
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    CToolTipCtrl* tip = bar->GetToolTip();
    ASSERT_TRUE(tip != nullptr && tip->GetSafeHwnd() != nullptr);
    auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(1));
    ASSERT_NE(nullptr, item);
    int pops = 0;
    ASSERT_TRUE(::SetWindowSubclass(tip->GetSafeHwnd(), CountPops, 1, reinterpret_cast<DWORD_PTR>(&pops)));
    // Started directly with a delay of 1, so the test needs neither the pointer nor the normal
    // waiting time. The item must be one with a sub-menu, since hiding the tooltip goes with
    // opening it.
    bar->StartPopupMenuTimer(item, 1);
    const bool popped = PumpAppMessagesUntil([&pops] { return pops > 0; });
    ::RemoveWindowSubclass(tip->GetSafeHwnd(), CountPops, 1);
    EXPECT_TRUE(popped);
    CloseMenu(menu);
}

namespace {

constexpr UINT kToolsPlaceholder = 33000;
constexpr UINT kFirstTool = 33001;
constexpr UINT kSecondTool = 33002;

// Stands for the customisation area's user tools: a placeholder command (0: no user tools) and the tools listed.
class ListedUserTools : public CLxCustomizeDialogServices {
public:
    // Puts itself in as the provider of user tools and remembers the one before, which the
    // destructor puts back. Copying is ruled out because a copy's destructor would change the
    // provider a second time. Objects of this class must therefore end in the reverse order of
    // their making.
    ListedUserTools() { m_previous = LxSetCustomizeDialogServices(this); }
    ~ListedUserTools() override { LxSetCustomizeDialogServices(m_previous); }
    ListedUserTools(const ListedUserTools&) = delete;
    ListedUserTools& operator=(const ListedUserTools&) = delete;
    UINT UserToolsPlaceholder() override { return placeholder; }
    // The two lists are filled in step, so the same index gives a tool's command and its text. The
    // result says whether there are user tools at all: an empty list with a placeholder still
    // returns TRUE, and only a placeholder of 0 returns FALSE.
    BOOL GetUserTools(CUIntArray& commands, CStringArray& texts) override
    {
        commands.RemoveAll();
        texts.RemoveAll();
        for (UINT command : tools) {
            commands.Add(command);
            texts.Add(command == kFirstTool ? L"First tool" : L"Second tool");
        }
        return placeholder != 0;
    }
    BOOL IsUserToolCommand(UINT command) override
    {
        return runsTools && std::find(tools.begin(), tools.end(), command) != tools.end();
    }
    BOOL InvokeUserTool(UINT command) override
    {
        // Noted before the answer is worked out, so a request for a command that is refused
        // appears in the list too.
        invoked.push_back(command);
        return IsUserToolCommand(command);
    }

    UINT placeholder = kToolsPlaceholder;
    std::vector<UINT> tools;
    // Whether the listed tools' commands count as user tools' and run.
    BOOL runsTools = FALSE;
    // The commands whose tools were asked to run, in order.
    std::vector<UINT> invoked;

private:
    CLxCustomizeDialogServices* m_previous = nullptr;
};

} // namespace

TEST_F(MenuBarTest, PopupMenu_TheUserToolsPlaceholderBecomesTheToolsSetApartBySeparators)
{
    constexpr UINT P = kToolsPlaceholder;
    constexpr UINT S = 0; // a separator
    const std::vector<UINT> both{kFirstTool, kSecondTool};
    // The tools get a separator on each side that has a neighbour, and one that is already there
    // is used again, not doubled. With the placeholder given twice, the tools come in once. With
    // an empty list the placeholder just goes, while without user tools it stays as an ordinary
    // item.
    struct Case {
        const char* name;
        UINT placeholder;
        std::vector<UINT> tools;
        std::vector<UINT> items;
        std::vector<UINT> expected;
    } cases[] = {
        {"between items",
         P,
         both,
         {ID_MB_OPEN, P, ID_MB_EXIT},
         {ID_MB_OPEN, S, kFirstTool, kSecondTool, S, ID_MB_EXIT}},
        {"between separators",
         P,
         both,
         {ID_MB_OPEN, S, P, S, ID_MB_EXIT},
         {ID_MB_OPEN, S, kFirstTool, kSecondTool, S, ID_MB_EXIT}},
        {"first item", P, both, {P, ID_MB_OPEN}, {kFirstTool, kSecondTool, S, ID_MB_OPEN}},
        {"last item", P, both, {ID_MB_OPEN, P}, {ID_MB_OPEN, S, kFirstTool, kSecondTool}},
        {"twice", P, both, {ID_MB_OPEN, P, S, P, ID_MB_EXIT}, {ID_MB_OPEN, S, kFirstTool, kSecondTool, S, ID_MB_EXIT}},
        {"no tools", P, {}, {ID_MB_OPEN, P, ID_MB_EXIT}, {ID_MB_OPEN, ID_MB_EXIT}},
        {"no tools between separators", P, {}, {ID_MB_OPEN, S, P, S, ID_MB_EXIT}, {ID_MB_OPEN, S, ID_MB_EXIT}},
        {"no user tools at all", 0, both, {ID_MB_OPEN, P, ID_MB_EXIT}, {ID_MB_OPEN, P, ID_MB_EXIT}},
    };
    ListedUserTools services;
    // Gives only the second tool a user image, number 3. The first tool then shows what an item
    // gets when its command has none. The entry is removed after the loop, since the command
    // manager is shared.
    GetCommandManager()->SetCmdImage(kSecondTool, 3, TRUE);
    for (const Case& c : cases) {
        // Both values are set before the menu opens, because the placeholder is replaced while the
        // menu is being built.
        services.placeholder = c.placeholder;
        services.tools = c.tools;
        CLxPopupMenu* menu = OpenMenu(frame, [&c](HMENU m) {
            for (UINT id : c.items)
                ::AppendMenuW(m, id == 0 ? MF_SEPARATOR : MF_STRING, id, id == P ? L"Tools" : L"Item");
        });
        ASSERT_NE(nullptr, menu) << c.name;
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            ids.push_back(IsSeparator(bar, i) ? 0 : bar->GetButton(i)->m_nID);
        EXPECT_EQ(c.expected, ids) << c.name;
        for (int i = 0; i < bar->GetCount(); ++i) {
            // The second pass over the bar looks at the tools alone. In the cases where none are
            // expected it finds nothing to check, and the comparison of ids above does the work.
            const CLxToolbarButton* item = bar->GetButton(i);
            if (item->m_nID != kFirstTool && item->m_nID != kSecondTool)
                continue;
            // The tool's text; its user image when the command has one, else the first image.
            const BOOL second = item->m_nID == kSecondTool;
            EXPECT_EQ(CString(second ? L"Second tool" : L"First tool"), item->m_strText) << c.name;
            EXPECT_EQ(second, item->m_userImage) << c.name;
            EXPECT_EQ(second ? 3 : 0, item->GetImage()) << c.name;
        }
        CloseMenu(menu);
    }
    GetCommandManager()->ClearUserCmdImage(kSecondTool);
}

namespace {

// A menu that shows a bar of its own without handing it to the base menu.
class OwnBarPopupMenu : public CLxPopupMenu {
public:
    // The base class sees this bar only by calling this method. Code in it that goes straight to
    // its own bar would miss it, and that is what the test of this class finds out.
    CLxPopupMenuBar* GetMenuBar() override { return &ownBar; }
    CLxPopupMenuBar ownBar;
};

} // namespace

// A menu stays open on an application switch while the bar it shows runs a command.
namespace {

// An item with a command and a sub-menu whose window cannot be made.
class ShutSubMenuItem : public CLxToolbarMenuButton {
public:
    explicit ShutSubMenuItem(HMENU sub) : CLxToolbarMenuButton(ID_MB_UNDO, sub, -1, L"&Undo") { SetArrow(TRUE); }
    // The item has its sub-menu's items like any other, but each attempt to open it fails for want
    // of a menu object. That makes the failure certain without depending on the state of Windows.
    CLxPopupMenu* CreatePopupMenu() override { return nullptr; }
};

// Opens the menu of "Cut", "More" and an "Undo" item with a command and a sub-menu, with the pointer on no item.
CLxPopupMenu* OpenMenuWithUndoSubMenu(CWnd& frame)
{
    CLxPopupMenu* menu = OpenMenuWithThirdItem(frame, [](HMENU sub) {
        auto* undo = new CLxToolbarMenuButton(ID_MB_UNDO, sub, -1, L"&Undo");
        undo->SetArrow(TRUE);
        return undo;
    });
    // The cursor is put beyond the lower right corner of the window, so no hover over an item
    // disturbs what the test does next with keys or with PointAt.
    if (menu != nullptr) {
        CRect window;
        menu->GetWindowRect(window);
        ::SetCursorPos(window.right + 40, window.bottom + 40);
    }
    return menu;
}

} // namespace

// An item with a command whose sub-menu cannot open is chosen as any other item, by Enter and by its access key.
TEST_F(MenuBarTest, PopupMenuBar_EnterOrTheAccessKeyOnAnItemWhoseSubMenuCannotOpenRunsItsCommand)
{
    const LongShowDelay keepsSubMenusShut;
    // "Undo" is the last of three items, so End and Enter get to it, and U is its access key. Both
    // ways have to lead to the same result: the command sent once and the menu closed.
    const std::vector<UINT> keyRuns[] = {{VK_END, VK_RETURN}, {'U'}};
    for (const std::vector<UINT>& keys : keyRuns) {
        SCOPED_TRACE(keys.size() == 1 ? "access key" : "Enter");
        frame.commands.clear();
        CLxPopupMenu* menu = OpenMenuWithThirdItem(frame, [](HMENU sub) { return new ShutSubMenuItem(sub); });
        ASSERT_NE(nullptr, menu);
        const HWND window = menu->GetSafeHwnd();
        // The key that makes the choice may close the menu, so the window is checked before each
        // key and menu is not used after it is gone.
        for (UINT key : keys)
            if (::IsWindow(window))
                menu->SendMessage(WM_KEYDOWN, key);
        PumpMenuMessages(20);
        EXPECT_FALSE(::IsWindow(window)) << "the menu stayed open";
        EXPECT_EQ(std::vector<UINT>{ID_MB_UNDO}, frame.commands);
        CloseMenu(::IsWindow(window) ? menu : nullptr);
        ExpectNothingLeftBehind();
    }
}

// The pointer passing over an item with a sub-menu onto a plain item leaves that item's open timer running: when it
// runs out, the sub-menu the pointer left before closes, and the item passed over opens nothing.
TEST_F(MenuBarTest, PopupMenuBar_TheOpenTimerOfAnItemPassedOverClosesTheSubMenuLeftBefore)
{
    const LongShowDelay restoresTheDelay;
    CLxPopupMenu* menu = OpenMenuWithUndoSubMenu(frame);
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    auto* more = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(1));
    auto* undo = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(2));
    ASSERT_TRUE(more != nullptr && undo != nullptr);
    // A point near the left edge at half height, clear of the arrow at the other side of the item
    // and of the neighbouring rows.
    const auto pointOn = [bar](int index) {
        const CRect rect = bar->GetButton(index)->m_rect;
        return CPoint(rect.left + 8, rect.CenterPoint().y);
    };
    PointAt(bar, pointOn(1));
    ASSERT_EQ(1, bar->GetHighlightedIndex());
    // Pointing at "More" may have started its wait to open. The wait is replaced by one for no
    // item, and the sub-menu is opened by hand, so the test starts from a known state.
    bar->StartPopupMenuTimer(nullptr);
    ASSERT_TRUE(more->OpenPopupMenu(bar));
    // Onto "Undo": "More" waits to close, "Undo" to open; its wait is then cut to nothing.
    PointAt(bar, pointOn(2));
    ASSERT_EQ(2, bar->GetHighlightedIndex());
    ASSERT_EQ(more, bar->GetDelayedCloseButton());
    // With a wait of 0 the timer is due at once, but its message is handled only when messages are
    // run. No messages run before the pointer is on "Cut", so the timer goes off for an item that
    // is no longer under the pointer.
    bar->StartPopupMenuTimer(undo, 0);
    // Onto "Cut" before any timer message runs.
    PointAt(bar, pointOn(0));
    ASSERT_EQ(0, bar->GetHighlightedIndex());
    // Two items are watched: "More" has to close although the timer belongs to "Undo", and the
    // line after checks that "Undo" did not open. The highlight must stay on "Cut".
    EXPECT_TRUE(PumpAppMessagesUntil([more] { return !more->IsDroppedDown(); }, 5000))
        << "the sub-menu left waits for the close delay";
    EXPECT_FALSE(undo->IsDroppedDown());
    EXPECT_EQ(0, bar->GetHighlightedIndex());
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    CloseMenu(menu);
    ExpectNothingLeftBehind();
}

// A cancel with the pointer on no item of a sub-menu where nothing is highlighted changes nothing: the item of the
// menu above whose sub-menu waits to close still waits.
TEST_F(MenuBarTest, PopupMenuBar_ACancelInASubMenuWithNothingHighlightedKeepsTheWaitToCloseIt)
{
    const LongShowDelay restoresTheDelay;
    CLxPopupMenu* menu = OpenMenuWithUndoSubMenu(frame);
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    auto* more = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(1));
    ASSERT_NE(nullptr, more);
    const CRect moreRect = more->m_rect;
    PointAt(bar, CPoint(moreRect.left + 8, moreRect.CenterPoint().y));
    // As in the test before, any wait to open that came from pointing at "More" is dropped, and
    // the sub-menu is opened directly without a highlight in it.
    bar->StartPopupMenuTimer(nullptr);
    ASSERT_TRUE(more->OpenPopupMenu(bar));
    CLxPopupMenu* sub = more->GetPopupMenu();
    ASSERT_NE(nullptr, sub);
    const CRect cutRect = bar->GetButton(0)->m_rect;
    PointAt(bar, CPoint(cutRect.left + 8, cutRect.CenterPoint().y));
    // The pointer has moved to "Cut" in the menu above, so the sub-menu of "More" is waiting to
    // close. This is the state that the cancel below must leave alone.
    ASSERT_EQ(more, bar->GetDelayedCloseButton());
    ASSERT_EQ(-1, sub->GetMenuBar()->GetHighlightedIndex());
    // Index -1 stands for no item. The sub-menu's highlight is -1 already, so there is no change
    // to pass on to the menu above, and its wait must not be ended.
    sub->GetMenuBar()->HighlightButton(-1);
    EXPECT_EQ(more, bar->GetDelayedCloseButton());
    EXPECT_EQ(0, bar->GetHighlightedIndex());
    EXPECT_EQ(-1, sub->GetMenuBar()->GetHighlightedIndex());
    CloseMenu(menu);
    ExpectNothingLeftBehind();
}

// A menu without a message window runs the tool of a chosen user-tool item; the frame gets only other commands.
TEST_F(MenuBarTest, PopupMenuBar_ChoosingAUserToolRunsItsToolAndSendsTheFrameNothing)
{
    // The menu holds Open, a separator and the two tools at indexes 2 and 3. Home and Down go from
    // 0 over the separator to the first tool, and End gets to the second. In each case one of the
    // two expected lists is empty, so a choice that went both ways would fail.
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        std::vector<UINT> invoked;
        std::vector<UINT> commands;
    } cases[] = {
        {"the first tool", {VK_HOME, VK_DOWN, VK_RETURN}, {kFirstTool}, {}},
        {"the second tool", {VK_END, VK_RETURN}, {kSecondTool}, {}},
        {"a plain item", {VK_HOME, VK_RETURN}, {}, {ID_MB_OPEN}},
    };
    const LongShowDelay keepsSubMenusShut;
    ListedUserTools services;
    services.tools = {kFirstTool, kSecondTool};
    services.runsTools = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.commands.clear();
        services.invoked.clear();
        CLxPopupMenu* menu = OpenMenu(frame, [](HMENU m) {
            ::AppendMenuW(m, MF_STRING, ID_MB_OPEN, L"&Open");
            ::AppendMenuW(m, MF_STRING, kToolsPlaceholder, L"Tools");
        });
        ASSERT_NE(nullptr, menu);
        // Without a message window the menu has to see to the command itself, which is the case
        // this test is about. The count below confirms that the placeholder was replaced, since
        // the keys depend on those positions.
        ASSERT_EQ(nullptr, menu->GetMessageWnd());
        ASSERT_EQ(4, menu->GetMenuBar()->GetCount());
        const HWND window = menu->GetSafeHwnd();
        for (UINT key : c.keys)
            if (::IsWindow(window))
                menu->SendMessage(WM_KEYDOWN, key);
        PumpMenuMessages(20);
        EXPECT_FALSE(::IsWindow(window)) << "the menu stayed open";
        EXPECT_EQ(c.invoked, services.invoked);
        EXPECT_EQ(c.commands, frame.commands);
        CloseMenu(::IsWindow(window) ? menu : nullptr);
        ExpectNothingLeftBehind();
    }
}

// Needs no fixture: the menu has no window, so it can live on the stack and does not delete
// itself. The flag is set on ownBar only, so the answer can turn TRUE only if the question goes
// through GetMenuBar. Taking the flag back turns it FALSE again.
TEST(PopupMenuStaysOpen, AsksTheBarTheMenuShows)
{
    OwnBarPopupMenu menu;
    EXPECT_FALSE(menu.StaysOpenOnAppDeactivate());
    menu.ownBar.SetExecutingCommand(TRUE);
    EXPECT_TRUE(menu.StaysOpenOnAppDeactivate());
    menu.ownBar.SetExecutingCommand(FALSE);
    EXPECT_FALSE(menu.StaysOpenOnAppDeactivate());
}

// Choosing an item first ends the menu mode of the bar the menus dropped from, then acts on the choice: a list menu
// that acts at once finds the bar already out of its menu mode.
TEST_F(MenuBarTest, PopupMenuBar_ChoosingAnItemEndsTheMenuModeOfTheRootBarFirst)
{
    class ChoosingMenu : public CLxPopupMenu {
    public:
        // Holds references only, so the bar and the log must outlive the menu. In the test they
        // do: the menu is gone with its window before chosen and the frame end.
        ChoosingMenu(CLxMenuBar& root, std::vector<std::pair<UINT, BOOL>>& log) : m_root(root), m_log(log) {}
        // Writes down the command together with the state of the bar at this very moment. Asking
        // after the choice would be too late, since by then the menu mode has ended in either
        // order.
        void OnChooseItem(UINT command) override { m_log.emplace_back(command, m_root.IsMenuModeActive()); }

    private:
        CLxMenuBar& m_root;
        std::vector<std::pair<UINT, BOOL>>& m_log;
    };
    frame.menuBar.ActivateMenuMode(1);
    ASSERT_TRUE(frame.menuBar.IsMenuModeActive());
    auto* title = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(1));
    ASSERT_NE(nullptr, title);
    std::vector<std::pair<UINT, BOOL>> chosen;
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(handle, MF_STRING, ID_MB_COPY, L"&Copy");
    // The menu deletes itself with its window.
    auto* menu = new ChoosingMenu(frame.menuBar, chosen);
    // Links the menu to the title before it opens. Through that button the menu finds the menu bar
    // it hangs from, which the assertion on GetParentToolBar below confirms.
    menu->SetParentButton(title, 0);
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 200, handle));
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(&frame.menuBar, static_cast<CLxToolBar*>(menu->GetParentToolBar()));
    // The list mode makes the choice act at once through OnChooseItem instead of going the usual
    // way of a command, so the log is filled before SendCommand returns.
    bar->SetListMode(TRUE);
    const HWND window = menu->GetSafeHwnd();
    bar->SendCommand(ID_MB_COPY, bar->GetButton(1));
    EXPECT_EQ((std::vector<std::pair<UINT, BOOL>>{{ID_MB_COPY, FALSE}}), chosen);
    // No messages have been run since the choice, so the menu must have destroyed its window
    // within the call. From here on menu and bar are no longer valid.
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
    PumpMenuMessages(20);
    ExpectNothingLeftBehind();
}

// A click on an item whose sub-menu is open closes that sub-menu, and this menu stays; an item that has a command
// of its own besides its sub-menu then runs that command.
TEST_F(MenuBarTest, PopupMenuBar_AClickOnAnItemWhoseSubMenuIsOpenClosesItOrRunsTheItemsCommand)
{
    // "More" has only a sub-menu, so the click just closes it. "Undo" has a command too: its
    // sub-menu closes, the command goes out, and with it the whole menu closes.
    struct Case {
        const char* name;
        int item;
        BOOL menuStays;
        std::vector<UINT> commands;
    } cases[] = {
        {"an item with a sub-menu", 1, TRUE, {}},
        {"an item with a command and a sub-menu", 2, FALSE, {ID_MB_UNDO}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.commands.clear();
        CLxPopupMenu* menu = OpenMenuWithThirdItem(frame, [](HMENU sub) {
            auto* undo = new CLxToolbarMenuButton(ID_MB_UNDO, sub, -1, L"&Undo");
            undo->SetArrow(TRUE);
            return undo;
        });
        ASSERT_NE(nullptr, menu);
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(c.item));
        ASSERT_NE(nullptr, item);
        const CRect rect = item->m_rect;
        const CPoint point(rect.left + 8, rect.CenterPoint().y);
        // The pointer comes onto the item, and its sub-menu opens.
        PointAt(bar, point);
        // The hover may have opened the sub-menu already while PointAt ran; it is opened by hand
        // only when that has not happened. Either way it is open before the click.
        if (!item->IsDroppedDown()) {
            ASSERT_TRUE(item->OpenPopupMenu(bar));
        }
        // Both handles are taken before the click, since either window may be gone after it
        // together with its object.
        const HWND subWindow = item->GetPopupMenu()->GetSafeHwnd();
        const HWND window = menu->GetSafeHwnd();
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        if (::IsWindow(window))
            bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpMenuMessages(20);
        EXPECT_FALSE(::IsWindow(subWindow));
        EXPECT_EQ(c.menuStays, ::IsWindow(window));
        EXPECT_EQ(c.commands, frame.commands);
        // item belongs to the bar, so it may be asked only while the menu is still there. In the
        // second case the menu is gone, and the check on its sub-menu's window above has to be
        // enough.
        if (::IsWindow(window)) {
            EXPECT_FALSE(item->IsDroppedDown());
        }
        CloseMenu(::IsWindow(window) ? menu : nullptr);
        ExpectNothingLeftBehind();
    }
}
