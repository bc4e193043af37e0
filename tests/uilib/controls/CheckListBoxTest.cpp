// The library check list in a real dialog: check states cycled by clicks on the boxes and by the space bar,
// disabled items and boxes, selected items checked together, and the parent's notifications.
#include "framework/Pch.h"
#include "ControlsDialog.h"
#include "tests/TestSurface.h"
#include "uilib/controls/CheckListBox.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kCheckListId = 2211;

// The dialog and the list are members, so each test gets a new pair. A test creates the list
// itself through Make, because the selection style must be known at creation.
class CheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.CreateOnTop()); }
    void TearDown() override
    {
        // The child goes before its parent. A list whose window is already gone, as after the
        // space bar test, has no handle left, and CWnd::DestroyWindow then just returns FALSE.
        list.DestroyWindow();
        dialog.DestroyWindow();
    }
    // Takes the extra selection style bits, 0 meaning a single-selection list. A failed
    // ASSERT_TRUE leaves only this helper, not the test that called it.
    void Make(DWORD selection)
    {
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
        ASSERT_TRUE(list.Create(style | selection, CRect(10, 10, 200, 120), &dialog, kCheckListId));
        for (const wchar_t* text : {L"Inbox", L"Sent", L"Drafts", L"Archive"})
            list.AddString(text);
        // Anything the dialog recorded during creation and filling is dropped, so a test counts
        // only what its own input causes.
        dialog.commands.clear();
    }
    // The middle of the item's check box, in the list's client coordinates.
    CPoint Box(int index)
    {
        CRect item;
        list.GetItemRect(index, item);
        return list.GetCheckBoxRect(item).CenterPoint();
    }
    // A point 20 pixels in from the item's right edge, at mid-height, so the click lands away from
    // the check box.
    CPoint Label(int index)
    {
        CRect item;
        list.GetItemRect(index, item);
        return CPoint(item.right - 20, item.CenterPoint().y);
    }
    // Both button messages are sent, so the list has handled them on return. The pump afterwards
    // runs whatever that handling posted.
    void Click(CPoint point, WPARAM keys = 0)
    {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
        list.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
        PumpMessages(dialog.m_hWnd);
    }
    int Notifications() const { return dialog.CountCommands(kCheckListId, kCheckListChange); }

    CControlsDialog dialog;
    CLxCheckListBox list;
};

} // namespace

TEST_F(CheckListBoxTest, ClicksOnTheBoxCycleTheStatesOfTheCheckStyle)
{
    Make(0);
    // The sequence holds the state expected after each of four clicks. BS_AUTO3STATE from 0 gives
    // 1, 2, 0 and then 1 again, so the wrap-around is covered too.
    struct Case {
        int style;
        int start;
        int sequence[4];
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, 0, {1, 0, 1, 0}},
        {BS_AUTOCHECKBOX, 2, {0, 1, 0, 1}}, // an indeterminate item goes to unchecked
        {BS_AUTO3STATE, 0, {1, 2, 0, 1}},
        {BS_CHECKBOX, 1, {1, 1, 1, 1}}, // no change on input
        {BS_3STATE, 2, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        list.SetCheckStyle(c.style);
        list.SetCheck(1, c.start);
        // Cleared after the style and start state are set, so neither this setup nor the previous
        // row adds to the count below.
        dialog.commands.clear();
        for (int step = 0; step < 4; ++step) {
            Click(Box(1));
            EXPECT_EQ(c.sequence[step], list.GetCheck(1)) << "style " << c.style << " step " << step;
        }
        // The comparisons and the || bind tighter than ?:, so this reads (either auto style) ? 4 :
        // 0, one notification for each of the four clicks.
        EXPECT_EQ(c.style == BS_AUTOCHECKBOX || c.style == BS_AUTO3STATE ? 4 : 0, Notifications()) << c.style;
    }
}

TEST_F(CheckListBoxTest, ClickOnTheLabelSelectsWithoutChecking)
{
    Make(0);
    Click(Label(2));
    EXPECT_EQ(2, list.GetCurSel());
    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_EQ(0, Notifications());
}

TEST_F(CheckListBoxTest, DisabledItemsAndBoxes)
{
    Make(0);
    list.EnableItem(1, FALSE);
    Click(Box(1));
    EXPECT_EQ(0, list.GetCheck(1));
    EXPECT_EQ(LB_ERR, list.GetCurSel()); // a disabled item is not even selected
    // Here only the box of item 2 is disabled. The item itself stays enabled, which is why the
    // same click still selects it.
    list.EnableCheck(2, FALSE);
    EXPECT_FALSE(list.IsCheckEnabled(2));
    Click(Box(2));
    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_EQ(2, list.GetCurSel()); // selected, state unchanged
    EXPECT_EQ(0, Notifications());
}

// Items 0, 2 and 3 are selected and the box of 2 is clicked. The new state spreads to 0, skips 3,
// and the parent hears of it once, not once per item.
TEST_F(CheckListBoxTest, CheckingOneSelectedItemChecksAllSelectedOnce)
{
    Make(LBS_EXTENDEDSEL);
    list.SetSel(0, TRUE);
    list.SetSel(2, TRUE);
    list.SetSel(3, TRUE);
    list.EnableCheck(3, FALSE);
    Click(Box(2));
    EXPECT_EQ(1, list.GetCheck(0));
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_EQ(0, list.GetCheck(1)); // not selected
    EXPECT_EQ(0, list.GetCheck(3)); // its box is disabled
    EXPECT_EQ(1, Notifications());
    // The states are now 1, 2, 1 and 0 for items 0 to 3, so three of them are non-zero.
    list.SetCheck(1, 2);
    EXPECT_EQ(3, list.GetCheckedCount()); // an indeterminate item counts as checked
}

TEST_F(CheckListBoxTest, SpaceBarTogglesTheCaretItem)
{
    struct Case {
        DWORD selection;
        int expectedCheck;
        int expectedNotifications;
        BOOL selectedAfter;
    };
    // In a multiple-selection list the space bar checks only a selected item, and flips its selection.
    const Case cases[] = {{0, 1, 1, TRUE}, {LBS_EXTENDEDSEL, 1, 1, FALSE}, {LBS_MULTIPLESEL, 0, 0, TRUE}};
    // By the rule above, the extended row (checked, unselected afterwards) means item 1 was
    // selected before the key, and the multiple row (unchecked, selected afterwards) means it was
    // not.
    for (const Case& c : cases) {
        Make(c.selection);
        list.SendMessage(LB_SETCARETINDEX, 1, FALSE);
        // Sent straight to the list, so the test depends neither on the keyboard focus nor on key
        // pre-translation.
        list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        PumpMessages(dialog.m_hWnd);
        EXPECT_EQ(c.expectedCheck, list.GetCheck(1)) << c.selection;
        EXPECT_EQ(c.expectedNotifications, Notifications()) << c.selection;
        // GetSel gives a positive value for a selected item and LB_ERR, which is negative, on
        // failure. Comparing with > 0 keeps an error from passing as selected.
        EXPECT_EQ(c.selectedAfter, list.GetSel(1) > 0) << c.selection;
        // The next row needs another selection style and reuses the same list object, which must
        // have no window before Create attaches a new one.
        list.DestroyWindow();
    }
}

TEST_F(CheckListBoxTest, PaintsCheckedBoxes)
{
    Make(0);
    list.SetCheck(0, 1);
    CRect client;
    list.GetClientRect(client);
    TestSurface checked(client.Width(), client.Height(), RGB(0, 255, 0));
    // WM_PRINTCLIENT makes the list draw into the surface's device context, so the picture does
    // not depend on what covers the window on screen.
    list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(checked.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(checked.SavePng("checklist_first_checked"));
    // Only the check of item 0 changes between the two pictures, so any difference must come from
    // it.
    list.SetCheck(0, 0);
    TestSurface unchecked(client.Width(), client.Height(), RGB(0, 255, 0));
    list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(unchecked.Dc().GetSafeHdc()), PRF_CLIENT);
    // The first box differs between the two pictures; the second box does not.
    CRect item;
    list.GetItemRect(0, item);
    const CRect first = list.GetCheckBoxRect(item);
    list.GetItemRect(1, item);
    const CRect second = list.GetCheckBoxRect(item);
    int firstDiff = 0, secondDiff = 0;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            const BOOL differs = checked.Color(x, y) != unchecked.Color(x, y);
            firstDiff += differs && first.PtInRect(CPoint(x, y)) ? 1 : 0;
            secondDiff += differs && second.PtInRect(CPoint(x, y)) ? 1 : 0;
        }
    }
    // At least five pixels must differ inside the first box, while a single differing pixel in the
    // second box fails the test.
    EXPECT_GT(firstDiff, 4);
    EXPECT_EQ(0, secondDiff);
}
