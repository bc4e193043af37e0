// The grid's date cells edit with the library's date-time picker once the calendar area is registered.
#include "CalendarTestSupport.h"

#include "tests/TestApp.h"
#include "uilib/calendar/DateTimeCtrl.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridEditorServices.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/grid/GridRow.h"

#include <gtest/gtest.h>

namespace {

// Edits a single date cell by keyboard and checks the picker that appears in it. SetUp focuses the
// grid and selects the cell, which the tests need because Key posts to whichever window has the
// focus: F2 goes to the grid, and the closing key goes to the editor once it has taken the focus.
// The picker is fetched anew from row 0 after each opening, and a null in-place editor afterwards
// shows that editing has ended.
class GridDateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateShown(420, 220));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &frame, 300));
        grid.InsertColumn(0, L"Date", 160);
        CLxGridRow* row = grid.CreateRow(1);
        row->ReplaceItem(0, new CLxGridDateTimeItem(Day(2024, 3, 9).m_dt, 0x2), FALSE);
        grid.AddRow(row, FALSE);
        grid.AdjustLayout();
        grid.SetFocus();
        grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        PumpAppMessages();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        frame.DestroyHost();
    }
    // The key is posted and then pumped, so the resulting change of editor or focus has happened
    // before the caller looks.
    void Key(UINT key)
    {
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
        PumpAppMessages();
    }

    CalendarHostFrame frame;
    CLxGridCtrl grid;
};

TEST_F(GridDateFixture, DateCell_EditsWithTheLibraryPicker)
{
    Key(VK_F2);
    CWnd* editor = grid.GetRow(0)->GetInPlaceEdit();
    ASSERT_NE(nullptr, editor);
    // Null when the editor is of another class, so the assert below proves that the cell uses this
    // picker and not some other date control.
    auto* picker = DYNAMIC_DOWNCAST(CLxDateTimeCtrl, editor);
    ASSERT_NE(nullptr, picker);
    // The grid's form: date and drop button, no time, no spin, no check box, its own size.
    EXPECT_TRUE(picker->showDate);
    EXPECT_FALSE(picker->showTime);
    EXPECT_FALSE(picker->showSpin);
    EXPECT_FALSE(picker->hasCheckBox);
    EXPECT_FALSE(picker->autoSize);
    EXPECT_FALSE(picker->dropButtonRect.IsRectEmpty());
    // A tab stop, and it tells the grid when it loses the focus.
    EXPECT_EQ((DWORD)(WS_CHILD | WS_TABSTOP | BS_NOTIFY), picker->GetStyle() & (WS_CHILD | WS_TABSTOP | BS_NOTIFY));
    EXPECT_EQ(DateText(Day(2024, 3, 9)), DateText(picker->GetDate()));
    EXPECT_TRUE(LxGridEditorServices().IsDateTimeEditor(picker));
    EXPECT_FALSE(LxGridEditorServices().IsDateTimeDropped(picker));

    // Changes the picker alone; the cell's own value is read after Return has closed the editor,
    // so it must have come through the commit.
    picker->SetDateValue(Day(2025, 7, 21).m_dt);
    Key(VK_RETURN);
    EXPECT_EQ(nullptr, grid.GetRow(0)->GetInPlaceEdit());
    EXPECT_EQ(DateText(Day(2025, 7, 21)), DateText(grid.GetRow(0)->GetItem(0)->GetValue().date));
}

TEST_F(GridDateFixture, DateCell_PickerTakesTheGridsColoursElseTheWindowColours)
{
    // A colour of -1 stands for none chosen, and the wanted value is then the system's window or
    // window text colour.
    struct Case {
        COLORREF text, background, wantText, wantBackground;
    };
    const Case cases[] = {
        {RGB(1, 2, 3), (COLORREF)-1, RGB(1, 2, 3), ::GetSysColor(COLOR_WINDOW)},
        {(COLORREF)-1, RGB(4, 5, 6), ::GetSysColor(COLOR_WINDOWTEXT), RGB(4, 5, 6)},
    };
    for (const Case& c : cases) {
        // Works on a copy of the theme and sets both fields in every round, so the text colour of
        // the first case does not carry over into the second.
        LxGridColorData colors = grid.GetColorTheme();
        colors.text = c.text;
        colors.background = c.background;
        grid.SetColorTheme(colors, FALSE);
        Key(VK_F2);
        auto* picker = DYNAMIC_DOWNCAST(CLxDateTimeCtrl, grid.GetRow(0)->GetInPlaceEdit());
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ(c.wantText, picker->textColor);
        EXPECT_EQ(c.wantBackground, picker->backgroundColor);
        // The editor must be closed before the next round, because the following F2 has to open a
        // picker under the new colours.
        Key(VK_ESCAPE);
        ASSERT_EQ(nullptr, grid.GetRow(0)->GetInPlaceEdit());
    }
}

} // namespace
