// The grid's colour cells open the library's colour popup once the calendar area is registered: a pick reaches
// the cell, and a click outside or Escape closes the popup without one.
#include "CalendarTestSupport.h"

#include "tests/TestApp.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/grid/GridRow.h"

#include <gtest/gtest.h>

namespace {

// Drives a one-cell grid through the colour popup that its cell opens. SetUp builds a visible host
// frame, the grid and a red colour cell; Open clicks the cell's value and returns the popup, and
// Post queues mouse messages on the popup's bar and pumps them. The tests read the outcome from
// two sides: the cell, through its colour and GetPopup, and the popup's window handle. That handle
// is saved while the popup is open, because the popup object may be gone by the time the result is
// checked.
class GridColorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With type 0 a menu popup is complete as soon as it opens instead of unfolding in timed
        // steps, so a short pump in Open is enough.
        CLxPopupMenu::AnimationType = 0;
        ASSERT_TRUE(frame.CreateShown(420, 220));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &frame, 300));
        grid.InsertColumn(0, L"Color", 160);
        CLxGridRow* row = grid.CreateRow(1);
        item = new CLxGridColorItem(RGB(255, 0, 0));
        // Red is both the cell's colour and the first palette entry. With the Automatic button
        // ahead of the palette, red becomes button 1 of the bar and green button 2.
        item->m_palette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
        item->m_nColumns = 2;
        item->SetAutomaticColor(RGB(0, 0, 0), L"Auto");
        // The row takes the cell here; the fixture keeps a plain pointer and never deletes it, so
        // the pointer is good for as long as the grid keeps the row.
        row->ReplaceItem(0, item, FALSE);
        grid.AddRow(row, FALSE);
        grid.AdjustLayout();
        grid.SetFocus();
        // Row 0, column 0 becomes the current cell; OpenedPopup_TakesTheFocusAndKeepsTheEditor
        // edits whatever row GetCurSelRow gives.
        grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        PumpAppMessages();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its popup open. It has to go first, while
        // the cell and grid it belongs to still exist.
        if (item->GetPopup() != nullptr)
            item->GetPopup()->DestroyWindow();
        PumpAppMessages();
        grid.DestroyWindow();
        frame.DestroyHost();
    }
    // Gives null when the click opened nothing or opened a popup of another class, so callers
    // assert the result before they use it.
    CColorPopup* Open()
    {
        item->OnClickValue(CPoint(0, 0));
        PumpAppMessages(30);
        return DYNAMIC_DOWNCAST(CColorPopup, item->GetPopup());
    }
    // A message to the bar as the system delivers it while the bar holds the mouse capture.
    static void Post(CLxColorBar& bar, UINT message, WPARAM wParam, CPoint point)
    {
        // The point is in the bar's client coordinates and may be negative: -30 travels as the
        // 16-bit word 0xFFE2 and reads back as -30 when it is taken as signed.
        bar.PostMessage(message, wParam, MAKELPARAM(point.x, point.y));
        PumpAppMessages(40);
    }

    CalendarHostFrame frame;
    CLxGridCtrl grid;
    CLxGridColorItem* item = nullptr;
};

TEST_F(GridColorFixture, PickedCell_ReachesTheGridCellAndClosesThePopup)
{
    CColorPopup* popup = Open();
    ASSERT_NE(nullptr, popup);
    CLxColorBar& bar = popup->colorBar;
    EXPECT_EQ(&grid, bar.ownerGrid);
    // The capture is what brings clicks outside the popup to the bar, which the outside-click
    // cases below depend on.
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetCapture());
    // Automatic button, four cells in two columns.
    ASSERT_EQ(5, bar.GetCount());
    // Button 0 is Automatic, so button 1 is the red cell, marked because it equals the cell's
    // present colour.
    EXPECT_TRUE(static_cast<CLxToolBarColorButton*>(bar.GetButton(1))->selected);
    const HWND popupWindow = popup->GetSafeHwnd();
    const CPoint green = bar.GetButton(2)->m_rect.CenterPoint();
    Post(bar, WM_LBUTTONDOWN, MK_LBUTTON, green);
    // The pick is a full press and release on the same cell; the checks for the new colour and the
    // closed popup follow the release.
    Post(bar, WM_LBUTTONUP, 0, green);
    EXPECT_EQ(RGB(0, 255, 0), item->GetColor());
    EXPECT_EQ(nullptr, item->GetPopup());
    EXPECT_FALSE(::IsWindow(popupWindow));
}

// The point counts from the bar's client origin, so (-30, -30) lies above and to the left of it.
// The key case does not use the point.
struct CloseCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    CPoint point;
};

TEST_F(GridColorFixture, ClickOutsideOrEscape_ClosesThePopupWithoutAColour)
{
    const CloseCase cases[] = {
        {"click outside", WM_LBUTTONDOWN, MK_LBUTTON, CPoint(-30, -30)},
        {"right click outside", WM_RBUTTONDOWN, MK_RBUTTON, CPoint(-30, -30)},
        {"escape", WM_KEYDOWN, VK_ESCAPE, CPoint(0, 0)},
    };
    // The cases share one cell, so every round after the first also shows that a dismissed popup
    // can be opened again.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CColorPopup* popup = Open();
        ASSERT_NE(nullptr, popup);
        const HWND popupWindow = popup->GetSafeHwnd();
        if (c.message == WM_KEYDOWN) {
            popup->colorBar.PostMessage(WM_KEYDOWN, c.wParam, 1);
            PumpAppMessages(40);
        } else {
            Post(popup->colorBar, c.message, c.wParam, c.point);
        }
        EXPECT_FALSE(::IsWindow(popupWindow));
        EXPECT_EQ(nullptr, item->GetPopup());
        // Still the red given in SetUp: closing this way must not write a colour to the cell.
        EXPECT_EQ(RGB(255, 0, 0), item->GetColor());
    }
}

// An empty shown text means that the bar has no label and no such button.
struct OtherButtonCase {
    const char* name;
    const wchar_t* label;
    BOOL option;
    const wchar_t* shown;
};

// The cell's other-colour option hides the popup's "Other" button; without a label there is none either.
TEST_F(GridColorFixture, OtherLabel_ShowsTheOtherButtonUnlessTheOptionIsSet)
{
    const OtherButtonCase cases[] = {
        {"label, option off", L"More colours...", FALSE, L"More colours..."},
        {"label, option on", L"More colours...", TRUE, L""},
        {"no label", L"", FALSE, L""},
    };
    for (const OtherButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Label and option are set before Open, and the popup is destroyed at the end of the
        // round, so each case gets a popup built from its own settings.
        item->m_strOtherLabel = c.label;
        item->m_bOtherColorOption = c.option;
        CColorPopup* popup = Open();
        ASSERT_NE(nullptr, popup);
        CLxColorBar& bar = popup->colorBar;
        EXPECT_EQ(CString(c.shown), bar.otherLabel);
        int otherButtons = 0;
        for (int i = 0; i < bar.GetCount(); ++i) {
            auto* button = DYNAMIC_DOWNCAST(CLxToolBarColorButton, bar.GetButton(i));
            // The cast gives null for buttons of other classes, which are then left out of the
            // count.
            if (button != nullptr && button->isOther)
                ++otherButtons;
        }
        // Tests the first character of the expected label: "More colours..." calls for one button,
        // while an empty string starts with its terminator and calls for none.
        EXPECT_EQ(*c.shown != 0 ? 1 : 0, otherButtons);
        popup->DestroyWindow();
        PumpAppMessages();
        EXPECT_EQ(nullptr, item->GetPopup());
    }
}

// The open popup's colour bar has the keyboard, and the cell's editor stays open beneath it until it closes.
TEST_F(GridColorFixture, OpenedPopup_TakesTheFocusAndKeepsTheEditor)
{
    ASSERT_TRUE(grid.EditItem(grid.GetCurSelRow()));
    CWnd* edit = item->GetInPlaceEdit();
    ASSERT_NE(nullptr, edit);
    PumpAppMessages();
    ASSERT_EQ(edit->GetSafeHwnd(), ::GetFocus());
    CColorPopup* popup = Open();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(popup->colorBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(item->IsInPlaceEditing());
    // The same pointer as before the popup opened, so the editor was kept and not closed and made
    // again.
    EXPECT_EQ(edit, item->GetInPlaceEdit());
    popup->colorBar.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    PumpAppMessages(40);
    EXPECT_EQ(nullptr, item->GetPopup());
    // The grid has the keyboard back.
    const HWND focus = ::GetFocus();
    // Focus on a child window of the grid counts too, since an in-place editor would be one.
    EXPECT_TRUE(focus == grid.GetSafeHwnd() || ::IsChild(grid.GetSafeHwnd(), focus));
}

// While the popup's colour dialog is open, switching to another application leaves the popup open.
TEST_F(GridColorFixture, AppSwitch_ClosesThePopupUnlessItsBarIsBusy)
{
    CColorPopup* popup = Open();
    ASSERT_NE(nullptr, popup);
    const HWND popupWindow = popup->GetSafeHwnd();
    // Sets the busy state directly, so the test needs no real modal dialog.
    popup->colorBar.SetExecutingCommand(TRUE);
    EXPECT_TRUE(popup->StaysOpenOnAppDeactivate());
    // FALSE in wParam tells the window that its application is losing activation. The same message
    // is sent again below with the busy state off, so that state alone decides between staying and
    // closing.
    popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpAppMessages(30);
    ASSERT_TRUE(::IsWindow(popupWindow));
    EXPECT_EQ(popup, item->GetPopup());
    popup->colorBar.SetExecutingCommand(FALSE);
    EXPECT_FALSE(popup->StaysOpenOnAppDeactivate());
    popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpAppMessages(30);
    EXPECT_FALSE(::IsWindow(popupWindow));
    EXPECT_EQ(nullptr, item->GetPopup());
}

} // namespace
