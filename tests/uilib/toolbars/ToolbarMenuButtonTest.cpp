// The menu button: sub-items from and to menu handles, its archive record, opening and split clicks.
#include "ToolbarFixture.h"

#include "framework/Archive.h"
#include "framework/File.h"
#include "tests/InputWait.h"
#include "tests/ScopedLook.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Builds the menu most tests here start from; they rely on its positions: 0 default command, 1
// checked radio item, 2 separator, 3 grayed item with a menu break, 4 submenu with one command.
// The caller owns the handle, and destroying it destroys the attached submenu too.
HMENU MakeMenu()
{
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_TOOL_TWO, L"&Two");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_FILE_NEW, L"&New\tCtrl+N");
    ::AppendMenuW(menu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, ID_FILE_OPEN, L"&Open");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED | MF_MENUBREAK, ID_FILE_SAVE, L"&Save");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    ::SetMenuDefaultItem(menu, ID_FILE_NEW, FALSE);
    return menu;
}

// Returns the sub-item at a zero-based index, or null when the index is past the end. The item
// still belongs to the button's list.
CLxToolbarMenuButton* Item(CLxToolbarMenuButton& button, int index)
{
    POSITION pos = button.GetCommands().FindIndex(index);
    return pos != nullptr ? static_cast<CLxToolbarMenuButton*>(button.GetCommands().GetAt(pos)) : nullptr;
}

} // namespace

TEST(ToolbarMenuButton, ItemsComeFromTheMenuWithTheirStates)
{
    HMENU menu = MakeMenu();
    // The constructor turns the menu into items of the button's own; the handle is destroyed right
    // after it, so the checks below cannot depend on the menu.
    CLxToolbarMenuButton button(0, menu, -1, L"&File");
    ::DestroyMenu(menu);
    ASSERT_EQ(5, button.GetCommands().GetCount());
    EXPECT_TRUE(Item(button, 0)->IsDefault());
    EXPECT_STREQ(L"&New\tCtrl+N", Item(button, 0)->m_strText);
    EXPECT_TRUE(Item(button, 1)->m_nStyle & kButtonChecked);
    EXPECT_TRUE(Item(button, 1)->IsRadio());
    EXPECT_TRUE(Item(button, 2)->m_nStyle & kButtonSeparator);
    EXPECT_TRUE(Item(button, 3)->m_nStyle & kButtonDisabled);
    EXPECT_TRUE(Item(button, 3)->m_nStyle & kButtonMenuBreak);
    // An item that opens a submenu has no command id, so it carries -1 and its entries hang below
    // it as its own items.
    EXPECT_EQ((UINT)-1, Item(button, 4)->m_nID);
    EXPECT_EQ(1, Item(button, 4)->GetCommands().GetCount());
}

TEST(ToolbarMenuButton, TheMenuMadeFromTheItemsKeepsEveryState)
{
    HMENU source = MakeMenu();
    CLxToolbarMenuButton button(0, source, -1, L"&File");
    ::DestroyMenu(source);
    // The new menu belongs to the caller, which destroys it at the end of the test.
    HMENU menu = button.CreateMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(5, ::GetMenuItemCount(menu));
    // The radio mark is part of the item's type and the check mark part of its state, so both
    // masks are requested.
    MENUITEMINFOW info = {sizeof(info), MIIM_FTYPE | MIIM_STATE};
    ASSERT_TRUE(::GetMenuItemInfoW(menu, 1, TRUE, &info));
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    // Either flag is accepted, since both make an item unavailable.
    EXPECT_TRUE(::GetMenuState(menu, 3, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED));
    EXPECT_TRUE(::GetMenuState(menu, 3, MF_BYPOSITION) & MF_MENUBREAK);
    EXPECT_NE(nullptr, ::GetSubMenu(menu, 4));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), ::GetMenuDefaultItem(menu, FALSE, 0));
    ::DestroyMenu(menu);
}

TEST(ToolbarMenuButton, ACommandButtonWithoutItemsMakesNoMenuAndOpensNothing)
{
    CLxToolbarMenuButton button(ID_FILE_NEW, nullptr, -1, L"New");
    EXPECT_EQ(nullptr, button.CreateMenu());
    // A real window stands as parent, so a refusal to open comes from the missing items and not
    // from a missing window.
    CWnd window;
    window.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0);
    button.SetParentWindow(&window);
    EXPECT_FALSE(button.OpenPopupMenu(&window));
    // A refused opening must leave nothing behind: no popup attached to the button and no live
    // menu counted.
    EXPECT_EQ(nullptr, button.GetPopupMenu());
    EXPECT_EQ(0, CLxPopupMenu::GetLiveMenuCount());
    window.DestroyWindow();
}

TEST(ToolbarMenuButton, ArchiveRoundTripKeepsSubItemsAndPaletteFields)
{
    HMENU source = MakeMenu();
    CLxToolbarMenuButton button(0, source, -1, L"&File");
    ::DestroyMenu(source);
    // Both palette fields get values that the fresh copy is then expected to show, so a field lost
    // in the record is noticed.
    button.m_paletteMode = TRUE;
    button.m_paletteRows = 3;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The flag is static and shapes the record of every button, so it is put back at once.
        // Writing and reading must use the same setting, or the reader would take the fields out
        // of step.
        const BOOL saved = CLxToolbarButton::ExtendedRecord;
        CLxToolbarButton::ExtendedRecord = TRUE;
        button.Serialize(ar);
        CLxToolbarButton::ExtendedRecord = saved;
        // Closing flushes the archive's buffer into the memory file; rewinding before that could
        // leave the reader with a short record.
        ar.Close();
    }
    file.SeekToBegin();
    CLxToolbarMenuButton copy;
    {
        CArchive ar(&file, CArchive::load);
        const BOOL saved = CLxToolbarButton::ExtendedRecord;
        CLxToolbarButton::ExtendedRecord = TRUE;
        copy.Serialize(ar);
        CLxToolbarButton::ExtendedRecord = saved;
        ar.Close();
    }
    // The comparison includes the sub-items, so it fails if the list did not survive the trip.
    EXPECT_TRUE(copy.IsSameCommand(button));
    EXPECT_TRUE(copy.m_paletteMode);
    EXPECT_EQ(3, copy.m_paletteRows);
    EXPECT_TRUE(Item(copy, 1)->m_nStyle & kButtonChecked);
}

// The palette rows come back as they were stored, whatever their value (the popup bar reads below 1 as 1).
TEST(ToolbarMenuButton, PaletteRowsAreReadAsStored)
{
    // An ordinary count, zero and a negative value: a reader that clamped the field would change 0
    // and -2, while 4 alone would not show it.
    for (const int rows : {4, 0, -2}) {
        CLxToolbarMenuButton button(0, nullptr, -1, L"&Colours");
        button.m_paletteMode = TRUE;
        button.m_paletteRows = rows;
        CMemFile file;
        // The flag stays set across both archives here, and is restored before the checks.
        const BOOL saved = CLxToolbarButton::ExtendedRecord;
        CLxToolbarButton::ExtendedRecord = TRUE;
        {
            CArchive ar(&file, CArchive::store);
            button.Serialize(ar);
            ar.Close();
        }
        file.SeekToBegin();
        CLxToolbarMenuButton copy;
        {
            CArchive ar(&file, CArchive::load);
            copy.Serialize(ar);
            ar.Close();
        }
        CLxToolbarButton::ExtendedRecord = saved;
        EXPECT_TRUE(copy.m_paletteMode) << rows;
        EXPECT_EQ(rows, copy.m_paletteRows);
    }
}

// A separator keeps its menu break through the button's items and back into a menu.
TEST(ToolbarMenuButton, ASeparatorKeepsItsMenuBreak)
{
    HMENU source = ::CreatePopupMenu();
    ::AppendMenuW(source, MF_STRING, ID_FILE_NEW, L"&New");
    ::AppendMenuW(source, MF_SEPARATOR | MF_MENUBREAK, 0, nullptr);
    ::AppendMenuW(source, MF_STRING, ID_FILE_OPEN, L"&Open");
    // Makes sure that the system itself kept the break on a separator; otherwise the later checks
    // would say nothing about the button.
    ASSERT_TRUE(::GetMenuState(source, 1, MF_BYPOSITION) & MF_MENUBREAK);
    CLxToolbarMenuButton button(0, source, -1, L"&File");
    ::DestroyMenu(source);
    ASSERT_TRUE(Item(button, 1)->m_nStyle & kButtonMenuBreak);
    HMENU menu = button.CreateMenu();
    ASSERT_NE(nullptr, menu);
    const UINT state = ::GetMenuState(menu, 1, MF_BYPOSITION);
    EXPECT_TRUE(state & MF_SEPARATOR);
    EXPECT_TRUE(state & MF_MENUBREAK);
    // The break must stay on the separator and not spread to its neighbour.
    EXPECT_FALSE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_MENUBREAK);
    ::DestroyMenu(menu);
}

TEST(ToolbarMenuButton, CopiesAreDeepAndSameCommandComparesItems)
{
    HMENU source = MakeMenu();
    CLxToolbarMenuButton button(0, source, -1, L"&File");
    ::DestroyMenu(source);
    CLxToolbarMenuButton copy;
    copy.CopyFrom(button);
    EXPECT_TRUE(copy.IsSameCommand(button));
    // Different addresses show that the items were duplicated, not shared.
    EXPECT_NE(Item(copy, 0), Item(button, 0));
    // Changing the copy's first item must leave the original alone. With shared items both sides
    // would change together and still compare equal.
    Item(copy, 0)->m_nID = ID_TOOL_ONE;
    EXPECT_FALSE(copy.IsSameCommand(button));
}

TEST(ToolbarMenuButton, SameCommandAsAPlainButtonWhenItHasNoSubItems)
{
    CLxToolbarButton plain(ID_TOOL_ONE, -1, L"One");
    CLxToolbarMenuButton empty(ID_TOOL_ONE, nullptr, -1, L"One");
    HMENU source = MakeMenu();
    CLxToolbarMenuButton withItems(ID_TOOL_ONE, source, -1, L"One");
    ::DestroyMenu(source);
    CLxToolbarButton other(ID_TOOL_ONE + 1, -1, L"Two");
    // Both sides are held as base references, so a plain button and a menu button can each stand
    // on the left. The first two rows are the same pair in both orders, because the answer must
    // not depend on which button is asked.
    struct Case {
        const char* what;
        const CLxToolbarButton& left;
        const CLxToolbarButton& right;
        BOOL same;
    } cases[] = {
        {"menu button without items, plain button", empty, plain, TRUE},
        {"plain button, menu button without items", plain, empty, TRUE},
        {"menu button with items, plain button", withItems, plain, FALSE},
        {"menu button without items, another command", empty, other, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same, c.left.IsSameCommand(c.right)) << c.what;
}

TEST(ToolbarMenuButton, AccessibilityNamesAMenuItemOrAListItem)
{
    // The expected states build on each other: 0x100004 with no style, plus 0x10 when checked
    // gives 0x100014, plus 1 when disabled as well gives 0x100015. The role and the action stay
    // the same in the three rows.
    struct Case
    {
        UINT style;
        int role;
        int state;
        const wchar_t* action;
    } cases[] = {
        {0, 12, 0x100004, L"Open"},
        {kButtonChecked, 12, 0x100014, L"Open"},
        {kButtonChecked | kButtonDisabled, 12, 0x100015, L"Open"},
    };
    for (const Case& c : cases) {
        CLxToolbarMenuButton button(ID_FILE_NEW, nullptr, -1, L"&New");
        button.m_nStyle = c.style;
        AccessibilityData data;
        ASSERT_TRUE(button.FillAccessibilityData(nullptr, data)) << c.style;
        EXPECT_EQ(c.role, data.role) << c.style;
        EXPECT_EQ(c.state, data.state) << c.style;
        EXPECT_STREQ(c.action, data.defaultAction) << c.style;
        EXPECT_STREQ(L"DIRUToolbarMenuButton", data.help) << c.style;
        // The description stays the command's prompt the base gave.
        AccessibilityData base;
        // The qualified call bypasses the override and yields the base description to compare
        // with.
        ASSERT_TRUE(button.CLxToolbarButton::FillAccessibilityData(nullptr, base)) << c.style;
        EXPECT_STREQ(base.description, data.description) << c.style;
    }
}

TEST(ToolbarMenuButton, TheMenuBorderOpensTowardsItsButtonUnlessItIsTheChildsSystemMenuButton)
{
    LxRegisterToolbarsLayer();
    CLxToolbarMenuButton plain(ID_FILE_NEW, nullptr, -1, L"File");
    CLxToolbarSystemMenuButton system;
    // One row per kind of parent, including none: the system menu button alone keeps the border
    // closed, and a menu without a parent button counts as open.
    struct Case {
        const char* name;
        CLxToolbarMenuButton* button;
        BOOL opens;
    } cases[] = {{"menu button", &plain, TRUE}, {"system menu button", &system, FALSE}, {"no button", nullptr, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxPopupMenu menu;
        menu.SetParentButton(c.button, 1);
        LxPopupMenuLook look;
        // Starts from the opposite of the expected answer, so a field that the service leaves
        // untouched fails the check.
        look.buttonOpensBorder = !c.opens;
        ASSERT_TRUE(LxToolbarLookServices().ReadPopupMenu(&menu, look));
        EXPECT_EQ(look.buttonOpensBorder, c.opens);
        // Cuts the link before the menu is destroyed at the end of the pass; the buttons live on
        // for the next rows.
        menu.ForgetParentButton();
    }
}

namespace {

// A menu button whose popup opens right-aligned or not.
class AlignedMenuButton : public CLxToolbarMenuButton {
public:
    AlignedMenuButton(HMENU menu, BOOL right) : CLxToolbarMenuButton((UINT)-1, menu, -1, L"Menu"), m_right(right) {}
    // Opening the menu goes through this factory, so the alignment is already set when the popup
    // is placed. The caller takes over the new object.
    CLxPopupMenu* CreatePopupMenu() override
    {
        auto* popup = new CLxPopupMenu;
        popup->SetRightAlign(m_right);
        return popup;
    }

private:
    BOOL m_right;
};

} // namespace

TEST_F(ToolbarTest, ARightAlignedPopupEndsAtItsButtonsRightEdge)
{
    LxRegisterToolbarsLayer();
    // The animation type is a static of the popup class, so it is set before any menu opens. The
    // popup is measured straight after opening.
    CLxPopupMenu::AnimationType = 0;
    for (BOOL right : {FALSE, TRUE}) {
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
        HMENU menu = MakeMenu();
        const int index = bar.InsertButton(new AlignedMenuButton(menu, right));
        ::DestroyMenu(menu);
        ASSERT_GE(index, 0);
        // Goes in front at index 0, which moves the menu button to index 1 and leaves space on its
        // left for a popup that extends that way.
        bar.InsertButtonCopy(CLxToolbarButton(ID_FILE_NEW, -1, L"Wide enough to leave room"), 0);
        // The order matters: the layout gives the bar's size, the window takes it, and
        // AdjustLocations then places the buttons. Their rectangles are read only after that.
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 200, 100, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        auto* button = static_cast<CLxToolbarMenuButton*>(bar.GetButton(1));
        ASSERT_TRUE(button->OpenPopupMenu(&bar));
        CLxPopupMenu* popup = button->GetPopupMenu();
        ASSERT_NE(nullptr, popup);
        CRect buttonRect = button->m_rect;
        // Button rectangles are in the bar's client coordinates, while the popup's window
        // rectangle is in screen coordinates.
        bar.ClientToScreen(buttonRect);
        CRect popupRect;
        popup->GetWindowRect(popupRect);
        // The popup's window includes its shadow on the right, so that depth is taken off before
        // comparing. With a button ending at 300 and a shadow of 4, a window ending at 304
        // matches. The left edge has no such allowance.
        const int depth = popup->GetShadowDepth();
        if (right)
            EXPECT_NEAR(buttonRect.right, popupRect.right - depth, 1) << popupRect.left << "," << popupRect.right;
        else
            EXPECT_EQ(buttonRect.left, popupRect.left);
        // Closes the popup while its button and bar still exist.
        button->OnCancelMode();
        bar.DestroyWindow();
    }
}

TEST_F(ToolbarTest, APopupKeepsTheToolbarSizesOfABarThatKeepsThemInMenusUnlessItsArrowPointsDown)
{
    LxRegisterToolbarsLayer();
    CLxPopupMenu::AnimationType = 0;
    struct Case {
        BOOL barKeepsSizes;
        BOOL downArrow;
        BOOL expected;
    };
    // The expected value is the bar's setting and not the down arrow: the setting alone gives
    // TRUE, and adding the arrow turns it back to FALSE.
    for (const Case& c : {Case{FALSE, FALSE, FALSE}, Case{TRUE, FALSE, TRUE}, Case{TRUE, TRUE, FALSE}}) {
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
        bar.SetMenuUsesToolbarSizes(c.barKeepsSizes);
        HMENU menu = MakeMenu();
        auto* button = new CLxToolbarMenuButton((UINT)-1, menu, -1, L"Menu");
        ::DestroyMenu(menu);
        // Set before the menu opens, because the popup's bar is checked for the result right after
        // opening.
        button->m_downArrow = c.downArrow;
        ASSERT_EQ(0, bar.InsertButton(button));
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 200, 100, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        ASSERT_TRUE(button->OpenPopupMenu(&bar));
        ASSERT_NE(nullptr, button->GetPopupMenu());
        EXPECT_EQ(c.expected, button->GetPopupMenu()->GetMenuBar()->MenuUsesToolbarSizes())
            << c.barKeepsSizes << c.downArrow;
        button->OnCancelMode();
        bar.DestroyWindow();
    }
}

namespace {

// A menu button whose open menu keeps the bar's highlight where it is.
class HighlightLockingMenuButton : public CLxToolbarMenuButton {
public:
    explicit HighlightLockingMenuButton(HMENU menu) : CLxToolbarMenuButton((UINT)-1, menu, -1, L"Locking") {}
    BOOL LocksBarHighlight() const override { return TRUE; }
};

} // namespace

// Left in a tool bar's menu moves the bar to its previous menu; when the open button keeps the bar's highlight,
// nothing moves and the menu stays open.
TEST_F(ToolbarTest, LeftInAToolbarMenuGoesToThePreviousMenuOrLeavesALockedOneOpen)
{
    LxRegisterToolbarsLayer();
    CLxPopupMenu::AnimationType = 0;
    for (BOOL locks : {FALSE, TRUE}) {
        SCOPED_TRACE(locks);
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
        HMENU menu = MakeMenu();
        ASSERT_EQ(0, bar.InsertButton(new CLxToolbarMenuButton((UINT)-1, menu, -1, L"First")));
        // The second button is the one opened, so that Left has a menu to move to at index 0. In
        // the locking pass it differs from an ordinary menu button only in its text and its
        // LocksBarHighlight answer.
        CLxToolbarMenuButton* second =
            locks ? new HighlightLockingMenuButton(menu) : new CLxToolbarMenuButton((UINT)-1, menu, -1, L"Second");
        ASSERT_EQ(1, bar.InsertButton(second));
        ::DestroyMenu(menu);
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 200, 100, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        ASSERT_TRUE(second->OpenPopupMenu(&bar));
        CLxPopupMenu* popup = second->GetPopupMenu();
        ASSERT_NE(nullptr, popup);
        // The handle is kept because the popup object may be gone once the key is handled; from
        // here on only the handle is tested.
        const HWND opened = popup->GetSafeHwnd();
        // SendMessage returns after the key has been handled, so the states can be checked without
        // waiting.
        popup->SendMessage(WM_KEYDOWN, VK_LEFT);
        auto* first = static_cast<CLxToolbarMenuButton*>(bar.GetButton(0));
        // Without the lock the old popup window is gone and the first button is open; with it the
        // old window and the second button stay open.
        EXPECT_EQ(locks, ::IsWindow(opened));
        EXPECT_EQ(locks, second->IsDroppedDown());
        EXPECT_EQ(!locks, first->IsDroppedDown());
        // Either button may have the open menu, depending on the pass, so both are cancelled
        // before the bar goes.
        first->OnCancelMode();
        second->OnCancelMode();
        bar.DestroyWindow();
    }
}

TEST(ToolbarMenuButton, SubItemsFollowAsAFrameworkObjectListRecord)
{
    // Serializes one button and returns the bytes. The length is read before Detach takes the
    // buffer from the file; from then on the buffer is the caller's, so it is copied and released
    // with free. The record flag is left to the caller.
    auto recordOf = [](CLxToolbarButton& button) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
        const ULONGLONG length = file.GetLength();
        BYTE* bytes = file.Detach();
        std::vector<BYTE> record(bytes, bytes + length);
        std::free(bytes);
        return record;
    };
    // Same id, image and text as the menu button, so the difference in length is what the menu
    // button adds: three 4-byte fields and a 2-byte count, 14 bytes.
    CLxToolbarButton plain(ID_FILE_NEW, -1, L"&File");
    CLxToolbarMenuButton menu(ID_FILE_NEW, nullptr, -1, L"&File");
    const BOOL saved = CLxToolbarButton::ExtendedRecord;
    CLxToolbarButton::ExtendedRecord = TRUE;
    const std::vector<BYTE> base = recordOf(plain);
    const std::vector<BYTE> record = recordOf(menu);
    CLxToolbarButton::ExtendedRecord = saved;
    // The tear-off id and the two palette fields (32 bits each), then the list's count as the framework writes
    // it (16 bits below 0xFFFF).
    ASSERT_EQ(base.size() + 14, record.size());
    // The count closes the record, and with no sub-items both of its bytes are zero.
    EXPECT_EQ(0, record[record.size() - 1]);
    EXPECT_EQ(0, record[record.size() - 2]);
}

namespace {

class ArrowExposingButton : public CLxToolbarMenuButton {
public:
    explicit ArrowExposingButton(HMENU menu) : CLxToolbarMenuButton((UINT)-1, menu, -1, L"Menu") {}
    // The rectangle is read here after the button has been drawn, in the coordinates it was drawn
    // in.
    CRect ArrowRect() const { return m_arrowRect; }
};

} // namespace

TEST_F(ToolbarTest, ADropDownArrowOffTheGlassIsDrawnDarkOnTheBar)
{
    LxRegisterToolbarsLayer();
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    HMENU menu = MakeMenu();
    auto* button = new ArrowExposingButton(menu);
    ::DestroyMenu(menu);
    ASSERT_EQ(0, bar.InsertButton(button));
    const CSize size = bar.CalcLayout(0x02);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    CRect client;
    bar.GetClientRect(client);
    // Sized to the client area, so a point in the bar's client coordinates is the same point on
    // the surface.
    TestSurface surface(client.Width(), client.Height());
    // Has the bar draw itself into the memory surface, so the result does not depend on what is
    // visible on screen.
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect arrow = button->ArrowRect();
    ASSERT_FALSE(arrow.IsRectEmpty());
    int dark = 0;
    for (int y = arrow.top; y < arrow.bottom; ++y) {
        for (int x = arrow.left; x < arrow.right; ++x) {
            const COLORREF c = surface.Color(x, y);
            // The sum of the three channels decides: RGB(60, 60, 60) gives 180 and counts, RGB(70,
            // 70, 70) gives 210 and does not.
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 2);
    bar.DestroyWindow();
}

namespace {

// A look that grows every button that allows it by 8 x 6 pixels.
class GrowingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(GrowingLook)
public:
    CSize GetButtonExtraSize() override { return CSize(8, 6); }
};
IMPLEMENT_DYNCREATE(GrowingLook, CLxVisualManager)

} // namespace

TEST_F(ToolbarTest, ADropDownArrowTakesTheButtonsRightEndInsideWhatTheLookGrewItBy)
{
    // Declared before the bar, so the look is in force while the button is made and drawn, and is
    // put back only after the bar is gone.
    const ScopedLook lookScope(RUNTIME_CLASS(GrowingLook));
    LxRegisterToolbarsLayer();
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    HMENU menu = MakeMenu();
    auto* owned = new ArrowExposingButton(menu);
    ::DestroyMenu(menu);
    ASSERT_EQ(0, bar.InsertButton(owned));
    ArrowExposingButton& button = *owned;
    ASSERT_TRUE(button.HasArrow());
    // Nothing but the arrow is drawn dark.
    button.m_strText.Empty();
    // The button is drawn straight into this rectangle, so the bar's layout plays no part in the
    // expected numbers.
    const CRect rect(0, 0, 40, 22);
    const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    const CSize glyph = MenuGlyphImages::GetImageSize();
    struct Case {
        BOOL extraSize;
        CRect arrow;
    };
    // Without extra size the arrow runs to the button's right edge; with it, the arrow part widens by the extra
    // width and sits inside the grown edges.
    const int plainLeft = rect.right - margin - std::max<int>(glyph.cx, rect.Height() / 4) + 1;
    // The arrow part is as wide as the larger of the glyph and a quarter of the height, here 22 /
    // 4 = 5. The extra 8 pixels are added to the glyph before the larger is taken.
    const int grownLeft = rect.right - margin - std::max<int>(glyph.cx + 8, rect.Height() / 4) + 1;
    // In the grown row the arrow part is pulled in by 4 at top and bottom and by 5 at the right,
    // then moved 3 left and 2 up. On the 40 x 22 button that gives top 4 - 2 = 2, right 40 - 5 - 3
    // = 32 and bottom 22 - 4 - 2 = 16.
    const Case cases[] = {
        {FALSE, CRect(plainLeft, 0, rect.right, rect.bottom)},
        {TRUE, CRect(grownLeft - 3, 4 - 2, rect.right - 5 - 3, rect.bottom - 4 - 2)},
    };
    for (const Case& c : cases) {
        button.m_extraSize = c.extraSize;
        TestSurface surface(rect.Width(), rect.Height(), RGB(255, 255, 255));
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
        EXPECT_EQ(c.arrow, button.ArrowRect()) << c.extraSize;
        // The glyph is drawn centred in the arrow part.
        CRect dark(rect.right, rect.bottom, rect.left, rect.top);
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const COLORREF color = surface.Color(x, y);
                // Collects the bounding box of the dark pixels. The box starts inverted and
                // therefore empty, so the first dark pixel replaces it and later ones widen it.
                if (GetRValue(color) + GetGValue(color) + GetBValue(color) < 200)
                    dark.UnionRect(dark.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : dark, CRect(x, y, x + 1, y + 1));
            }
        }
        ASSERT_FALSE(dark.IsRectEmpty()) << c.extraSize;
        // One pixel of tolerance covers the rounding when the glyph and the arrow part differ by
        // an odd size.
        EXPECT_NEAR(c.arrow.CenterPoint().x, dark.CenterPoint().x, 1) << c.extraSize;
        EXPECT_NEAR(c.arrow.CenterPoint().y, dark.CenterPoint().y, 1) << c.extraSize;
    }
    bar.DestroyWindow();
}

namespace {

// A look that frames each button border it is asked for in one colour per state.
class BorderMarkingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(BorderMarkingLook)
public:
    void DrawButtonBorder(CDC* pDC, CLxToolbarButton*, CRect rect, ButtonDrawState state) override
    {
        // Pressed borders come out blue and those of any other state red, so one pixel tells both
        // that a border was asked for and in which state.
        CBrush brush(state == ButtonsIsPressed ? RGB(0, 0, 255) : RGB(255, 0, 0));
        pDC->FrameRect(rect, &brush);
    }
};
IMPLEMENT_DYNCREATE(BorderMarkingLook, CLxVisualManager)

} // namespace

TEST_F(ToolbarTest, AMenuButtonShowsItsBorderOnABarThatDrawsNoButtonBorders)
{
    const ScopedLook lookScope(RUNTIME_CLASS(BorderMarkingLook));
    LxRegisterToolbarsLayer();
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    auto* owned = new CLxToolbarMenuButton(ID_FILE_NEW, nullptr, -1, L"New");
    ASSERT_EQ(0, bar.InsertButton(owned));
    CLxToolbarMenuButton& button = *owned;
    const CRect rect(0, 0, 40, 22);
    struct Case {
        UINT style;
        BOOL highlighted;
        BOOL customizeMode;
        COLORREF corner;
    };
    // Serves twice: as the surface's starting colour and as the mark for a row that expects no
    // border.
    const COLORREF none = RGB(255, 255, 255);
    // Highlighting gives the unpressed border, and a checked button gets the pressed one even
    // without highlighting. The last row shows that customizing suppresses the border of a
    // highlighted button.
    const Case cases[] = {
        {0, TRUE, FALSE, RGB(255, 0, 0)},
        {kButtonChecked, FALSE, FALSE, RGB(0, 0, 255)},
        {0, FALSE, FALSE, none},
        {0, TRUE, TRUE, none},
    };
    for (const Case& c : cases) {
        button.m_nStyle = c.style;
        TestSurface surface(rect.Width(), rect.Height(), none);
        // The bar's own borders are off, as on a bar that frames none of its buttons.
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, c.customizeMode, c.highlighted, FALSE, TRUE);
        // Right and bottom are exclusive, so the far corner of the 40 x 22 rectangle is pixel (39,
        // 21). Two opposite corners show that the frame spans the whole button.
        for (const CPoint corner : {CPoint(0, 0), CPoint(rect.right - 1, rect.bottom - 1)}) {
            const COLORREF color = surface.Color(corner.x, corner.y);
            // Without a border the button may still paint its background, so such rows only
            // require that neither marking colour appears.
            if (c.corner != none)
                EXPECT_EQ(c.corner, color) << c.style << " " << c.highlighted << " " << c.customizeMode;
            else
                EXPECT_TRUE(color != RGB(255, 0, 0) && color != RGB(0, 0, 255)) << c.style << " " << c.customizeMode;
        }
    }
    button.m_nStyle = 0;
    bar.DestroyWindow();
}

namespace {

// A look that notes each menu-button border it is asked for.
class StripNotingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(StripNotingLook)
public:
    // Records the request and draws nothing, so the strip's rectangle and state can be checked
    // without reading pixels.
    void DrawMenuButtonBorder(CDC*, CLxToolbarMenuButton*, CRect rect, ButtonDrawState state) override
    {
        strips.emplace_back(rect, state);
    }
    // Static, so the test can clear and read the list without holding the look object, which is
    // made from its runtime class.
    static std::vector<std::pair<CRect, ButtonDrawState>> strips;
};
IMPLEMENT_DYNCREATE(StripNotingLook, CLxVisualManager)
std::vector<std::pair<CRect, ButtonDrawState>> StripNotingLook::strips;

} // namespace

TEST_F(ToolbarTest, ASplitButtonsArrowStripShowsWhenHighlightedOrPressedNotWhenOnlyChecked)
{
    const ScopedLook lookScope(RUNTIME_CLASS(StripNotingLook));
    // The strip is expected under a look that does not use the flat drop-down style, so this is
    // checked before anything is drawn.
    ASSERT_FALSE(CLxVisualManager::GetInstance()->flatDropDownLook);
    LxRegisterToolbarsLayer();
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    HMENU menu = MakeMenu();
    auto* owned = new ArrowExposingButton(menu);
    ::DestroyMenu(menu);
    ASSERT_EQ(0, bar.InsertButton(owned));
    ArrowExposingButton& button = *owned;
    // The button was built with id -1, as a mere menu opener; a command of its own beside the
    // items gives it two parts.
    button.m_nID = ID_FILE_NEW;
    ASSERT_TRUE(button.HasArrow());
    const CRect rect(0, 0, 40, 22);
    struct Case {
        UINT style;
        BOOL highlighted;
        BOOL strip;
    };
    // Checked alone asks for no strip, while highlighting does with or without the check, and
    // pressed is enough without highlighting.
    const Case cases[] = {
        {kButtonChecked, FALSE, FALSE}, {0, FALSE, FALSE}, {kButtonChecked, TRUE, TRUE}, {0, TRUE, TRUE},
        {kButtonPressed, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        button.m_nStyle = c.style;
        // Emptied for each row, so the count below covers one drawing only.
        StripNotingLook::strips.clear();
        TestSurface surface(rect.Width(), rect.Height());
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, c.highlighted, FALSE, TRUE);
        if (!c.strip) {
            EXPECT_TRUE(StripNotingLook::strips.empty()) << c.style << " " << c.highlighted;
            continue;
        }
        ASSERT_EQ(1u, StripNotingLook::strips.size()) << c.style << " " << c.highlighted;
        // Two pixels at the arrow's left edge, moved with the arrow when pressed or checked, in the pressed state.
        CRect expected = button.ArrowRect();
        // The rows that get this far with a style are checked or pressed, and both shift the
        // content by one pixel. An arrow starting at 28 then has its strip from 29 to 31.
        if (c.style != 0)
            expected.OffsetRect(1, 1);
        expected.right = expected.left + 2;
        EXPECT_EQ(expected, StripNotingLook::strips[0].first) << c.style << " " << c.highlighted;
        // The state is the pressed one even for a button that is merely highlighted.
        EXPECT_EQ(ButtonsIsPressed, StripNotingLook::strips[0].second) << c.style << " " << c.highlighted;
    }
    button.m_nStyle = 0;
    bar.DestroyWindow();
}

TEST_F(ToolbarTest, APaletteMenuButtonLosesItsCheckedStateWhenDrawn)
{
    LxRegisterToolbarsLayer();
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    auto* owned = new CLxToolbarMenuButton(ID_FILE_NEW, nullptr, -1, L"New");
    ASSERT_EQ(0, bar.InsertButton(owned));
    CLxToolbarMenuButton& button = *owned;
    const CRect rect(0, 0, 40, 22);
    // A palette button never shows a checked state: drawing clears the bit for good; other buttons keep it.
    for (const BOOL palette : {TRUE, FALSE}) {
        button.m_paletteMode = palette;
        // Set again in each pass, because drawing in palette mode removes the bit from the button
        // itself.
        button.m_nStyle = kButtonChecked;
        TestSurface surface(rect.Width(), rect.Height());
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
        // Looks at the style after drawing, not at the pixels, since the change must outlast the
        // drawing.
        EXPECT_EQ(palette ? 0u : (UINT)kButtonChecked, button.m_nStyle & kButtonChecked) << palette;
    }
    button.m_paletteMode = FALSE;
    button.m_nStyle = 0;
    bar.DestroyWindow();
}

// A menu button that notes the image it is drawn with.
class DrawNotingMenuButton : public CLxToolbarMenuButton {
public:
    using CLxToolbarMenuButton::CLxToolbarMenuButton;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal, BOOL customizeMode,
              BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons) override
    {
        // Noted on entry, before the base class draws, so the list shows the image the button had
        // at each drawing.
        drawnImages.push_back(GetImage());
        CLxToolbarMenuButton::Draw(pDC, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                   grayDisabledButtons);
    }
    std::vector<int> drawnImages;
};

// A palette entry chosen (with its item or by command alone) becomes its button's command with that command's
// image, and the button is drawn with it before the choice returns.
TEST_F(ToolbarTest, AChosenPaletteEntryBecomesItsButtonsCommandAndImageAndIsDrawnAtOnce)
{
    CLxPopupMenu::AnimationType = 0;
    constexpr UINT kRed = 0x7A10;
    constexpr UINT kBlue = 0x7A11;
    CLxCommandManager* commands = GetCommandManager();
    // The command images are process-wide, so a destructor resets them; it runs even when a failed
    // ASSERT leaves the test early. It fetches the manager itself, because a local struct cannot
    // use the function's local variables.
    struct Images {
        ~Images()
        {
            GetCommandManager()->SetCmdImage(kRed, -1, FALSE);
            GetCommandManager()->SetCmdImage(kBlue, -1, FALSE);
        }
    } restoreImages;
    // Distinct images, so the image alone tells which command the button has taken on.
    commands->SetCmdImage(kRed, 3, FALSE);
    commands->SetCmdImage(kBlue, 4, FALSE);
    // A hidden window is not painted, so the frame must be visible for the immediate drawing to be
    // seen. It is shown without taking the activation.
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kRed, L"Red");
    ::AppendMenuW(menu, MF_STRING, kBlue, L"Blue");
    auto* button = new DrawNotingMenuButton(kRed, menu, 3, L"Colour");
    ::DestroyMenu(menu);
    button->m_paletteMode = TRUE;
    ASSERT_EQ(0, bar.InsertButton(button));
    const CSize size = bar.CalcLayout(0x02);
    bar.SetWindowPos(nullptr, 20, 20, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    // Flushes the painting still due from the layout, so it cannot be mistaken for the drawing
    // caused by the choice.
    bar.UpdateWindow();
    // The second pass hands over no item, so the button must find the command and its image from
    // the id alone.
    for (const BOOL withItem : {TRUE, FALSE}) {
        SCOPED_TRACE(withItem ? "with its item" : "by command alone");
        // The previous pass left the button on the blue command, so it goes back to red with image
        // 3 before the menu opens again.
        button->m_nID = kRed;
        button->SetImage(3);
        ASSERT_TRUE(button->OpenPopupMenu(&bar));
        CLxPopupMenu* popup = button->GetPopupMenu();
        ASSERT_NE(nullptr, popup);
        CLxPopupMenuBar* items = popup->GetMenuBar();
        CLxToolbarButton* blue = items->GetButton(1);
        ASSERT_NE(nullptr, blue);
        ASSERT_EQ(kBlue, blue->m_nID);
        // The entry took image 4 when the popup was made. Because the command's image then changes
        // to 6, the result shows whether the choice uses the command's current image or the
        // entry's old one.
        ASSERT_EQ(4, blue->GetImage());
        // The command's image changed after the entry was made.
        commands->SetCmdImage(kBlue, 6, FALSE);
        // Drops the drawings made while the menu opened, so that what follows comes from the
        // choice alone.
        button->drawnImages.clear();
        items->SendCommand(kBlue, withItem ? blue : nullptr);
        EXPECT_EQ(kBlue, button->m_nID);
        EXPECT_EQ(6, button->GetImage());
        // No messages are pumped between the choice and this check, so a repaint that was merely
        // queued would not be found.
        EXPECT_NE(button->drawnImages.end(), std::find(button->drawnImages.begin(), button->drawnImages.end(), 6))
            << "the button was not drawn with its new image at once";
        // Restores image 4 before the next popup is built, as the next pass expects its entry to
        // start with it.
        commands->SetCmdImage(kBlue, 4, FALSE);
        // The popup may close only as messages are handled, so the test pumps them for up to 5
        // seconds. The next pass must not begin with the old popup still attached.
        PumpAppMessagesUntil([button] { return button->GetPopupMenu() == nullptr; }, 5000);
    }
    bar.DestroyWindow();
}

TEST_F(ToolbarTest, AMenuButtonsCustomisationListEntryTakesTheWholeWidth)
{
    LxRegisterToolbarsLayer();
    HMENU menu = MakeMenu();
    CLxToolbarMenuButton withItems((UINT)-1, menu, -1, L"Menu");
    ::DestroyMenu(menu);
    CLxToolbarMenuButton plain(ID_FILE_NEW, nullptr, -1, L"New");
    const CRect rect(0, 0, 200, 22);
    // Both kinds are measured, with and without sub-items, because each must report the full 200
    // pixels and not just the width of its text.
    for (CLxToolbarMenuButton* button : {&withItems, &plain}) {
        TestSurface surface(rect.Width(), rect.Height());
        EXPECT_EQ(rect.Width(), button->DrawOnCustomizeList(&surface.Dc(), rect, FALSE)) << button->m_nID;
    }
}
