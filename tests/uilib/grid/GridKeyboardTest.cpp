// A grid window driven with posted key messages: arrows, pages, Home/End, Tab, Shift, group rows by key.
#include "GridFixture.h"

#include <algorithm>
#include <vector>

namespace {

// Plain stored rows 0 to 7 with columns 0 to 2, so the edges met in the tests are row 7 and column
// 2. Tests that need another layout append rows or call RemoveAll first.
class GridKeys : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A failed open leaves SetUp here and the test body does not run, but TearDown still does,
        // so CloseGridWindow is also reached with a window that was not opened.
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        AddColumns(3, 80);
        for (int r = 0; r < 8; ++r)
            AddTextRow(r, 3);
        grid.AdjustLayout();
        // The focus is set last, once there are rows. Key posts to the focused window and falls
        // back on the grid when no window has the focus.
        grid.SetFocus();
    }
    void TearDown() override
    {
        // The windows go before the base fixture is torn down, in the reverse order of SetUp.
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }

    // Posts one key press and returns after the queue has been pumped, so the caller can check the
    // grid at once. Going to the focused window, the key reaches an open in-place editor where
    // there is one.
    void Key(UINT key, const std::vector<int>& held = {})
    {
        // Has to live until the end of the function: the posted message is handled inside
        // PumpAppMessages, and the modifiers must still count as held then.
        HeldKeys keys(held);
        ::PostMessageW(::GetFocus() != nullptr ? ::GetFocus() : grid.m_hWnd, WM_KEYDOWN, key, 1);
        PumpAppMessages();
    }

    CWnd owner;
};

// One key press with its outcome. The focused cell and the last selected cell differ only where
// Shift extends: from {2, 1}, Shift+Down keeps the focus on {2, 1} while the last cell becomes {3,
// 1}.
struct NavCase
{
    const char* name;
    int mode; // 0 multiple cells, 1 single cell, 2 whole rows
    UINT key;
    std::vector<int> held;
    CLxGridItemID start;
    CLxGridItemID focused;
    CLxGridItemID last;
};

} // namespace

TEST_F(GridKeys, NavigationKeysMoveTheFocusedCell)
{
    // Column -1 stands for the row as a whole, not for a cell in it.
    const CLxGridItemID wholeRow3(3, -1);
    const NavCase cases[] = {
        {"down", 0, VK_DOWN, {}, {2, 1}, {3, 1}, {3, 1}},
        {"up", 0, VK_UP, {}, {2, 1}, {1, 1}, {1, 1}},
        {"up from the first row stays", 0, VK_UP, {}, {0, 1}, {0, 1}, {0, 1}},
        {"down from the last row stays", 0, VK_DOWN, {}, {7, 1}, {7, 1}, {7, 1}},
        {"right", 0, VK_RIGHT, {}, {2, 1}, {2, 2}, {2, 2}},
        {"right on the last column stays", 0, VK_RIGHT, {}, {2, 2}, {2, 2}, {2, 2}},
        {"left", 0, VK_LEFT, {}, {2, 1}, {2, 0}, {2, 0}},
        {"left on the first column takes the row", 0, VK_LEFT, {}, {3, 0}, wholeRow3, wholeRow3},
        {"right from a whole row takes its first cell", 0, VK_RIGHT, {}, wholeRow3, {3, 0}, {3, 0}},
        {"ctrl+left does nothing", 0, VK_LEFT, {VK_CONTROL}, {2, 1}, {2, 1}, {2, 1}},
        {"ctrl+right does nothing", 2, VK_RIGHT, {VK_CONTROL}, {2, 1}, {2, 1}, {2, 1}},
        {"home keeps the column", 0, VK_HOME, {}, {5, 2}, {0, 2}, {0, 2}},
        {"end keeps the column", 0, VK_END, {}, {2, 1}, {7, 1}, {7, 1}},
        {"ctrl+end as end", 0, VK_END, {VK_CONTROL}, {2, 1}, {7, 1}, {7, 1}},
        {"page down on a short grid stops at the last row", 0, VK_NEXT, {}, {0, 0}, {7, 0}, {7, 0}},
        {"page up", 0, VK_PRIOR, {}, {6, 2}, {0, 2}, {0, 2}},
        {"tab", 0, VK_TAB, {}, {2, 0}, {2, 1}, {2, 1}},
        {"tab wraps to the next row", 0, VK_TAB, {}, {2, 2}, {3, 0}, {3, 0}},
        {"shift+tab wraps to the previous row", 0, VK_TAB, {VK_SHIFT}, {3, 0}, {2, 2}, {2, 2}},
        {"tab on the very last cell stays", 0, VK_TAB, {}, {7, 2}, {7, 2}, {7, 2}},
        {"shift+down extends", 0, VK_DOWN, {VK_SHIFT}, {2, 1}, {2, 1}, {3, 1}},
        {"shift+end extends", 0, VK_END, {VK_SHIFT}, {2, 1}, {2, 1}, {7, 1}},
        {"single: shift+down moves", 1, VK_DOWN, {VK_SHIFT}, {2, 1}, {3, 1}, {3, 1}},
        {"single: tab", 1, VK_TAB, {}, {2, 2}, {3, 0}, {3, 0}},
        {"rows: left as up", 2, VK_LEFT, {}, {2, 1}, {1, 1}, {1, 1}},
        {"rows: right as down", 2, VK_RIGHT, {}, {2, 1}, {3, 1}, {3, 1}},
        {"rows: down", 2, VK_DOWN, {}, {4, 0}, {5, 0}, {5, 0}},
    };
    // The cases share one grid, so both modes are set anew for each; mode 0 turns both off and
    // leaves multiple cell selection.
    for (const NavCase& c : cases) {
        grid.SetSingleSelection(c.mode == 1);
        grid.SetWholeRowSelection(c.mode == 2);
        // Starts a new selection at the start cell, so nothing selected by the case before can
        // take part in the move.
        grid.SetCurSel(c.start, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(c.key, c.held);
        const CLxGridItemID focused = grid.GetCurSelItemID();
        EXPECT_EQ(c.focused.m_nRow, focused.m_nRow) << c.name;
        EXPECT_EQ(c.focused.m_nColumn, focused.m_nColumn) << c.name;
        // LastSel is read through the test access class, as the focused cell alone would not show
        // where an extended selection ends.
        EXPECT_EQ(c.last.m_nRow, LxGridCtrlTestAccess::LastSel(grid).m_nRow) << c.name;
        EXPECT_EQ(c.last.m_nColumn, LxGridCtrlTestAccess::LastSel(grid).m_nColumn) << c.name;
    }
}

// Works out the expected row with its own copy of the paging rule, measured on the live layout
// before each press, then compares it with where the key went. The 8 text rows and 30 taller rows
// give 38 rows in all.
TEST_F(GridKeys, PageKeysTakeTheRowOnScreenUnderTheProbeElseStepByTheRowsOnScreen)
{
    // Plain rows on screen, three-line rows below them: a page holds fewer of those.
    for (int r = 0; r < 30; ++r)
        grid.AddRow(grid.CreateMultiLineRow(3), FALSE);
    // The list area and the row rectangles below are read from the layout, so it must first take
    // in the added rows.
    grid.AdjustLayout();
    const CRect list = grid.GetListArea();
    const int page = list.Height();
    const int h = grid.GetRowHeight();
    const int count = grid.GetRowCount();
    // Rows move whenever a press scrolls the grid, so the position is synchronised before the
    // rectangle is read.
    auto rect = [&](int i) {
        CLxGridRow* row = grid.GetRow(i);
        grid.SyncRowPosition(row);
        return row->GetRect();
    };
    // The rows a hit test tries: from the first on screen to one past the first that starts below the list.
    auto rowOnScreenAt = [&](CPoint point) {
        // Set only after a row has been tested, which lets one more row be tried: if row 10 is the
        // first to start below the list, row 11 is still tested and the loop ends there.
        bool past = false;
        // The lower bound of 0 keeps a negative first visible row from being used as an index.
        for (int i = std::max(grid.GetFirstVisibleRow(), 0); i < count; ++i) {
            const CRect r = rect(i);
            if (r.PtInRect(point))
                return i;
            if (past)
                break;
            past = r.top > list.bottom;
        }
        return -1;
    };
    // The rows wholly or partly on screen above the first that reaches the list's bottom.
    auto rowsOnScreen = [&] {
        int n = 0;
        for (int i = std::max(grid.GetFirstVisibleRow(), 0); i < count; ++i) {
            const CRect r = rect(i);
            // A row that ends exactly at the list's bottom is already left out. With a list from
            // 20 to 100 and rows ending at 40, 60, 80 and 100, the count is 3.
            if (r.bottom >= list.bottom)
                break;
            // Rows that end above the list are passed without being counted; one that ends exactly
            // at its top does count.
            if (r.bottom >= list.top)
                ++n;
        }
        // At least 1, because the step is one row less than this count and must not become
        // negative.
        return std::max(n, 1);
    };
    grid.SetCurSel(CLxGridItemID(0, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // Four presses down and three back up over rows of two heights, so that both ways of finding
    // the target come up; the counters at the end check that they did.
    const UINT keys[] = {VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT, VK_PRIOR, VK_PRIOR, VK_PRIOR};
    int moves = 0, probed = 0, stepped = 0;
    for (UINT key : keys) {
        const BOOL down = key == VK_NEXT;
        const int start = grid.GetCurSelItemID().m_nRow;
        const CRect r = rect(start);
        // A page less one plain row from the start row's top, or from its bottom going up, but at
        // least one pixel outside the row, which matters for tall rows. With a page of 200, a row
        // height of 20 and a start row from 40 to 60, Page Down probes at max(220, 61) = 220 and
        // Page Up at min(-120, 39) = -120.
        const int y = down ? std::max(r.top + page - h, r.bottom + 1) : std::min(r.bottom + h - page, r.top - 1);
        // PtInRect leaves out the right edge, so right - 1 is the last column of pixels inside the
        // row.
        int expected = rowOnScreenAt(CPoint(r.right - 1, y));
        if (expected >= 0) {
            ++probed;
        } else {
            ++stepped;
            // Counted before the key is sent, since the press itself may scroll and change which
            // rows are on screen.
            const int n = rowsOnScreen();
            // The start row is part of the count, so the step is n - 1: with 5 rows on screen, row
            // 10 leads to row 14. Near the ends it is held within 0 and count - 1.
            expected = down ? std::min(start + n - 1, count - 1) : std::max(start - (n - 1), 0);
        }
        Key(key);
        EXPECT_EQ(CLxGridItemID(expected, 1), grid.GetCurSelItemID()) << "press " << moves;
        ++moves;
    }
    // Without these two checks the test could pass with one of the two branches never taken.
    EXPECT_GT(probed, 0);
    EXPECT_GT(stepped, 0);
}

// Shows that Left and Right depend on what lies next to the cell on screen: the row indent,
// another cell or nothing. With nothing beside it, Left stays and Right scrolls sideways, while
// Shift+Tab goes by cell order and still wraps.
TEST_F(GridKeys, LeftAndRightTakeWhatLiesBesideTheCell)
{
    grid.SetColumnWidth(2, 500); // the grid scrolls sideways
    struct Case {
        const char* name;
        BOOL rowHeader; // shown: the row starts at its first cell, nothing lies left of it
        UINT key;
        std::vector<int> held;
        // An empty start, as in the last case, means no focused row; the focus is expected to stay
        // empty while the grid scrolls.
        CLxGridItemID start;
        CLxGridItemID focused;
        bool scrolledRight;
    } cases[] = {
        {"left beside the row indent takes the row", FALSE, VK_LEFT, {}, {3, 0}, {3, -1}, false},
        {"left with nothing beside the row stays", TRUE, VK_LEFT, {}, {3, 0}, {3, 0}, false},
        {"shift+tab still wraps with nothing beside", TRUE, VK_TAB, {VK_SHIFT}, {3, 0}, {2, 2}, false},
        {"right to the next cell", TRUE, VK_RIGHT, {}, {3, 0}, {3, 1}, false},
        {"right past the last cell scrolls fully right", TRUE, VK_RIGHT, {}, {3, 2}, {3, 2}, true},
        {"right with no focused row scrolls fully right", TRUE, VK_RIGHT, {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        grid.EnableRowHeader(c.rowHeader);
        grid.AdjustLayout();
        // The precondition of the cases: the indent is zero exactly when the row header is shown.
        // If this did not hold, Left would have something else beside the cell and the expected
        // values would mean nothing.
        ASSERT_EQ(grid.GetTreeColumnIndent() == 0, c.rowHeader == TRUE) << c.name;
        // Back to the far left, as an earlier case may have scrolled; otherwise an offset above 0
        // would not prove that this key caused it.
        grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
        ASSERT_EQ(0, grid.GetHorzScrollOffset()) << c.name;
        grid.SetCurSel(c.start, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(c.key, c.held);
        EXPECT_EQ(c.focused, grid.GetCurSelItemID()) << c.name;
        EXPECT_EQ(c.scrolledRight, grid.GetHorzScrollOffset() > 0) << c.name;
    }
}

TEST_F(GridKeys, ShiftDownExtendsAndAPlainDownMovesFromTheFocusedCell)
{
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // Two presses extend the selection from row 2 to row 4, while the focused cell stays at row 2
    // as the fixed end.
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_TRUE(grid.IsItemSelected(CLxGridItemID(3, 1)));
    EXPECT_TRUE(grid.IsItemSelected(CLxGridItemID(4, 1)));
    EXPECT_EQ(2, grid.GetCurSelItemID().m_nRow);
    // The plain move starts from the focused row 2 and not from the end of the selection: it lands
    // on row 3, not 5, and drops the rows selected before.
    Key(VK_DOWN);
    EXPECT_EQ(3, grid.GetCurSelItemID().m_nRow);
    EXPECT_FALSE(grid.IsItemSelected(CLxGridItemID(2, 1)));
    EXPECT_FALSE(grid.IsItemSelected(CLxGridItemID(4, 1)));
}

TEST_F(GridKeys, ArrowsWithoutAFocusedRowSelectTheFirstCell)
{
    // A default item ID clears the focused cell. Down then has no row to count from and takes cell
    // {0, 0} rather than moving on to row 1.
    grid.SetCurSel(CLxGridItemID(), 0, FALSE);
    Key(VK_DOWN);
    EXPECT_EQ(0, grid.GetCurSelItemID().m_nRow);
    EXPECT_EQ(0, grid.GetCurSelItemID().m_nColumn);
}

TEST_F(GridKeys, CtrlAAndShiftCtrlSpaceSelectEverythingOnlyWithMultipleSelection)
{
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    Key('A', {VK_CONTROL});
    EXPECT_TRUE(grid.IsAllSelected());
    grid.SetSingleSelection(TRUE);
    // Replaces the full selection made before, so the check after the next Ctrl+A sees what that
    // key did and not what was left over.
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    Key('A', {VK_CONTROL});
    EXPECT_FALSE(grid.IsAllSelected());
    grid.SetSingleSelection(FALSE);
    // Again reduces the selection to one cell, now with multiple selection back on, before the
    // second shortcut is tried.
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    Key(VK_SPACE, {VK_SHIFT, VK_CONTROL});
    EXPECT_TRUE(grid.IsAllSelected());
}

TEST_F(GridKeys, GroupRowsExpandAndCollapseByKey)
{
    // The fixture's rows go first, so that the group is the first row and Home at the end must
    // land on it.
    grid.RemoveAll();
    CLxGridRow* group = grid.CreateGroupRow(L"Group");
    grid.AddRow(group, FALSE);
    for (int i = 0; i < 3; ++i) {
        CLxGridRow* child = grid.CreateRow(3);
        group->AddSubItem(child, FALSE);
    }
    CLxGridRow* after = grid.CreateRow(3);
    grid.AddRow(after, FALSE);
    grid.AdjustLayout();
    grid.SetCurSel(CLxGridItemID(group->GetRowId(), 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    struct Step
    {
        UINT key;
        BOOL expanded;
    };
    // The order matters, as each step starts from the state the last one left. The second
    // VK_SUBTRACT shows that collapsing a collapsed group changes nothing, and the two VK_RETURN
    // presses show that Enter switches both ways.
    const Step steps[] = {{VK_SUBTRACT, FALSE}, {VK_SUBTRACT, FALSE}, {VK_ADD, TRUE}, {VK_LEFT, FALSE},
                          {VK_RIGHT, TRUE},     {VK_RETURN, FALSE},   {VK_RETURN, TRUE}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(s.expanded, group->IsExpanded()) << s.key;
        // The group must stay the current row throughout, also for Left and Right, which on a cell
        // would move the focus.
        EXPECT_EQ(group, grid.GetCurSelRow()) << s.key;
    }
    // Collapsed, the children are skipped on the way down.
    Key(VK_SUBTRACT);
    // The group is collapsed again here, so one press leads from it straight to the row behind its
    // three children.
    Key(VK_DOWN);
    EXPECT_EQ(after, grid.GetCurSelRow());
    Key(VK_HOME);
    EXPECT_EQ(group, grid.GetCurSelRow());
}

// Calls the row counting routines directly, without keys, on the fixture's eight plain rows.
TEST_F(GridKeys, RowListRoutinesCountAndStepOverVisibleRows)
{
    // Starting at -1 makes an output that was not written show up in the checks below.
    int first = -1, last = -1;
    EXPECT_EQ(8, grid.GetVisibleRowRange(first, last, 0));
    EXPECT_EQ(0, first);
    EXPECT_EQ(7, last);
    // The number of rows includes the starting one: 3 rows from row 1 are 1, 2 and 3. A count that
    // goes too far stops at row 0 or row 7, and a count of 0 stays on the starting row.
    EXPECT_EQ(3, grid.StepNavigableRows(1, 3, TRUE));
    EXPECT_EQ(0, grid.StepNavigableRows(1, 5, FALSE));
    EXPECT_EQ(7, grid.StepNavigableRows(5, 10, TRUE));
    EXPECT_EQ(4, grid.StepNavigableRows(4, 0, TRUE));
    // The two ends may come in either order, 5 to 2 giving 3, and a negative end gives 0.
    EXPECT_EQ(3, grid.CountRowsBetween(5, 2, FALSE));
    EXPECT_EQ(0, grid.CountRowsBetween(-1, 2, FALSE));
    EXPECT_EQ(0, grid.CountGroupRowsBetween(0, 8, FALSE));
}

TEST_F(GridKeys, DownFromAHiddenFocusedRowFirstShowsItAndMovesToTheRowBelowIt)
{
    grid.RemoveAll();
    CLxGridRow* group = grid.CreateGroupRow(L"Group");
    grid.AddRow(group, FALSE);
    // The pointers are kept so that the checks can name a child whatever its place among the
    // visible rows is.
    std::vector<CLxGridRow*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(grid.CreateRow(3));
        group->AddSubItem(children.back(), FALSE);
    }
    grid.AddRow(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    grid.SetCurSel(CLxGridItemID(children[0]->GetRowId(), 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // Collapsing by a direct call leaves the focus on the child that is now hidden, which is the
    // state the test needs; the assertion below confirms it.
    group->Expand(FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(children[0], grid.GetCurSelRow());
    grid.SyncRowPosition(children[0]);
    // The hidden row's rectangle lies more than a row height above the list, so the row below it
    // could not be found just by looking next to a row on screen.
    ASSERT_LT(children[0]->GetRect().top, grid.GetListArea().top - grid.GetRowHeight());
    // Expected is the second child, with the group open again, and not the plain row that follows
    // the collapsed group on screen.
    Key(VK_DOWN);
    EXPECT_TRUE(group->IsExpanded());
    EXPECT_EQ(children[1], grid.GetCurSelRow());
}

namespace {

// A row the keys pass over, as over a caption row.
class UnselectableRow : public CLxGridRow {
public:
    BOOL CanBeSelected() const override { return FALSE; }
};

// A row whose cell keeps the focus (as a colour cell does while its popup is open).
class KeepsFocusVirtualRow : public CLxGridRow {
public:
    // FALSE refuses to give up the focus; the focus test below relies on this to see the grid keep
    // it.
    BOOL OnKillFocus(CWnd*) override { return FALSE; }
};

// A virtual grid with one row that cannot be selected, one that keeps the focus and rows its filter leaves out.
class KeyVirtualGrid : public CLxGridCtrl {
public:
    // Row numbers, with -1 for no such row. They are read when a row is made, so a change takes
    // effect only for rows made afterwards; the tests call SetVirtualRows after changing them.
    int unselectable = -1;
    int keepsFocus = -1;
    // When false, a first click is expected only to select, and the editor opens on the second
    // click or a double click.
    bool editOnClick = true;
    std::vector<int> filteredOut;
    bool scrollDropsRows = false;
    BOOL IsEditOnClickEnabled() const override { return editOnClick; }
    // The base class scrolls first and the cache is emptied afterwards. With scrollDropsRows set,
    // a caller can't count on the row it passed in still being the grid's row and has to fetch it
    // again.
    void EnsureVisible(CLxGridRow* row, BOOL expandParents = FALSE) override
    {
        CLxGridCtrl::EnsureVisible(row, expandParents);
        // As a scroll that fetches rows from far away does: the rows made so far leave the cache.
        if (scrollDropsRows)
            GetRowCache().RemoveAll();
    }

protected:
    CLxGridRow* CreateVirtualRow(DIRU_GRID_DISPINFO* info) override
    {
        // Ordinary rows are left to the base class. If both numbers named the same row, the
        // unselectable kind would win.
        if (info->nRow != unselectable && info->nRow != keepsFocus)
            return CLxGridCtrl::CreateVirtualRow(info);
        // The cast gives both branches a common type; pointers to two sibling classes would not
        // convert to each other in a conditional expression.
        CLxGridRow* row =
            info->nRow == unselectable ? static_cast<CLxGridRow*>(new UnselectableRow) : new KeepsFocusVirtualRow;
        // The base class is bypassed for these rows, so owner, row number and data have to be set
        // here. IsRowFilteredOut finds a row by this number.
        row->SetOwnerGrid(this);
        row->SetRowId(info->nRow);
        row->SetData(info->dwData);
        return row;
    }
    BOOL IsRowFilteredOut(CLxGridRow* row) const override
    {
        return std::find(filteredOut.begin(), filteredOut.end(), row->GetRowId()) != filteredOut.end();
    }
    // Column 1 offers a list of colours when the cells answer texts (AnswerTextCells).
    CLxGridItem* CreateVirtualItem(DIRU_GRID_DISPINFO* info) override
    {
        CLxGridItem* item = CLxGridCtrl::CreateVirtualItem(info);
        // The type check keeps the list away from the integer cells of AnswerEveryCell, so column
        // 1 becomes a list cell only with text answers.
        if (item != nullptr && info->nColumn == 1 && info->varValue.vt == VT_BSTR) {
            for (const wchar_t* option : {L"Red", L"Green", L"Blue"})
                item->AddOption(option);
            // The list flag is added to those the base class has set, which stay in place.
            item->SetFlagsValue(item->GetFlags() | CLxGridItem::FlagList);
        }
        return item;
    }
};

BOOL CALLBACK AnswerEveryCell(DIRU_GRID_DISPINFO* info, LPARAM)
{
    // A negative column asks for no cell, so no value is filled in, but the answer is still TRUE.
    // A cell's value is its row number: any cell in row 5 holds 5.
    if (info->nColumn >= 0) {
        info->varValue.vt = VT_I4;
        info->varValue.lVal = info->nRow;
    }
    return TRUE;
}

// Text cells: "Green" in column 1, "r<row>c<column>" elsewhere.
BOOL CALLBACK AnswerTextCells(DIRU_GRID_DISPINFO* info, LPARAM)
{
    if (info->nColumn >= 0) {
        CString text;
        text.Format(L"r%dc%d", info->nRow, info->nColumn);
        info->varValue.vt = VT_BSTR;
        // A new string is allocated for each answer and handed out in the variant; it is not freed
        // here.
        info->varValue.bstrVal = ::SysAllocString(info->nColumn == 1 ? L"Green" : text.GetString());
    }
    return TRUE;
}

// The same kind of fixture for a virtual grid: 100 rows that are made on request from a callback's
// answers. It uses its own keyGrid, because the tests steer how that class makes and filters rows.
class GridVirtualKeys : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, keyGrid));
        for (int c = 0; c < 3; ++c)
            keyGrid.InsertColumn(c, L"Column", 80);
        // The callback is in place before the row count is set. Tests that want text cells set
        // another callback and then the row count again, so that the rows are made from the new
        // answers.
        keyGrid.EnableVirtualMode(&AnswerEveryCell, 0);
        keyGrid.SetVirtualRows(100);
        keyGrid.AdjustLayout();
        keyGrid.SetFocus();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, keyGrid);
        GridTest::TearDown();
    }
    // Unlike GridKeys::Key, this posts to the grid itself, whichever window has the focus.
    void Key(UINT key, const std::vector<int>& held = {})
    {
        HeldKeys keys(held);
        ::PostMessageW(keyGrid.m_hWnd, WM_KEYDOWN, key, 1);
        PumpAppMessages();
    }

    CWnd owner;
    KeyVirtualGrid keyGrid;
};

// The cell's item, with the text of its open editor; null when the cell has no open editor.
CLxGridItem* EditedItem(CLxGridCtrl& grid, const CLxGridItemID& cell, CString& text)
{
    // Row, item and editor can each be missing, and each null is passed on. The text is changed
    // only when an editor is open.
    CLxGridRow* row = grid.GetRow(cell.m_nRow);
    CLxGridItem* item = row != nullptr ? row->GetItem(cell.m_nColumn) : nullptr;
    CWnd* editor = item != nullptr ? item->GetInPlaceEdit() : nullptr;
    if (editor == nullptr)
        return nullptr;
    editor->GetWindowText(text);
    return item;
}

} // namespace

TEST_F(GridVirtualKeys, UpAndDownPassOverARowThatCannotBeSelected)
{
    keyGrid.unselectable = 3;
    // With row 3 not selectable, Down from 2 lands on 4 and Up from 4 on 2. The last two cases
    // stop right beside row 3 and show that ordinary steps are still one row long.
    const struct {
        int start;
        UINT key;
        int focused;
    } cases[] = {{2, VK_DOWN, 4}, {4, VK_UP, 2}, {5, VK_UP, 4}, {1, VK_DOWN, 2}};
    for (const auto& c : cases) {
        keyGrid.SetCurSel(CLxGridItemID(c.start, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(c.key);
        EXPECT_EQ(CLxGridItemID(c.focused, 1), keyGrid.GetCurSelItemID())
            << c.start << (c.key == VK_UP ? " up" : " down");
    }
}

TEST_F(GridVirtualKeys, HomeAndEndTakeTheNeighbourOfARowTheFilterLeavesOutOrThatCannotBeSelected)
{
    // With rows 0 and 99 filtered out, Home stops at 1 and End at 98; a row that cannot be
    // selected is passed over in the same way. The column stays at 2 throughout.
    const struct {
        std::vector<int> filteredOut;
        int unselectable;
        UINT key;
        int focused;
    } cases[] = {{{}, -1, VK_HOME, 0},      {{}, -1, VK_END, 99}, {{0, 99}, -1, VK_HOME, 1},
                 {{0, 99}, -1, VK_END, 98}, {{}, 0, VK_HOME, 1},  {{}, 99, VK_END, 98}};
    for (const auto& c : cases) {
        keyGrid.filteredOut = c.filteredOut;
        keyGrid.unselectable = c.unselectable;
        keyGrid.SetVirtualRows(100); // rows are made again, as the case has them
        keyGrid.SetCurSel(CLxGridItemID(50, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(c.key);
        EXPECT_EQ(CLxGridItemID(c.focused, 2), keyGrid.GetCurSelItemID())
            << (c.key == VK_HOME ? "home" : "end") << " with " << c.filteredOut.size() << " filtered out, row "
            << c.unselectable << " not selectable";
    }
}

TEST_F(GridVirtualKeys, PageKeysStepByTheRowsOnScreenWhereTheProbeFindsNoRow)
{
    const CRect list = keyGrid.GetListArea();
    const int h = keyGrid.GetRowHeight();
    ASSERT_GT(h, 0);
    const int onScreen = list.Height() / h; // rows wholly on screen
    // The first and last page cases start 3 rows from the end of the list. With at least 5 rows on
    // screen a step is at least 4 rows, so it is bound to reach row 0 or 99.
    ASSERT_GE(onScreen, 5);
    // In a middle page the probe finds the row a page less one row below the start row's top (Page Down) or above
    // its bottom (Page Up).
    auto rowAt = [&](int y) {
        for (int i = 0; i < 100; ++i) {
            // The rectangle is worked out for a row number, so rows far from the screen can be
            // looked up as well.
            const CRect r = keyGrid.GetVirtualRowRect(i);
            if (y >= r.top && y < r.bottom)
                return i;
        }
        return -1;
    };
    const int middle = 50;
    const CRect start = keyGrid.GetVirtualRowRect(middle);
    // The same probe as for plain rows. With a list height of 210 and rows of 20, it lies 190
    // below the top of row 50, inside row 59; 10 rows fit on screen, so this is the onScreen - 1
    // rows asserted below.
    const int middleDown = rowAt(std::max(start.top + list.Height() - h, start.bottom + 1));
    const int middleUp = rowAt(std::min(start.bottom + h - list.Height(), start.top - 1));
    ASSERT_GE(middleDown - middle, onScreen - 1);
    ASSERT_GE(middle - middleUp, onScreen - 1);
    const struct {
        const char* name;
        bool scrolledToBottom;
        int from;
        UINT key;
        int focused;
    } cases[] = {
        {"page up in the first page", false, 3, VK_PRIOR, 0},
        {"page down in the last page", true, 96, VK_NEXT, 99},
        {"page down in a middle page", false, middle, VK_NEXT, middleDown},
        {"page up in a middle page", false, middle, VK_PRIOR, middleUp},
    };
    for (const auto& c : cases) {
        // Each case starts from a known scroll position. In the first page the Page Up probe lies
        // above row 0 and finds nothing, so the step by rows takes over and stops at 0.
        keyGrid.SendMessage(WM_VSCROLL, MAKEWPARAM(c.scrolledToBottom ? SB_BOTTOM : SB_TOP, 0), 0);
        keyGrid.SetCurSel(CLxGridItemID(c.from, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(c.key);
        EXPECT_EQ(CLxGridItemID(c.focused, 1), keyGrid.GetCurSelItemID()) << c.name;
    }
}

TEST_F(GridVirtualKeys, TabMovesCellByCellAndWrapsToTheNeighbouringRow)
{
    // Tab runs through columns 0 to 2 and then on to the next row, so {5, 2} leads to {6, 0}. With
    // a whole row focused there is no cell to step from, and the next whole row is taken.
    const struct {
        const char* name;
        std::vector<int> held;
        CLxGridItemID start;
        CLxGridItemID focused;
    } cases[] = {
        {"tab", {}, {5, 1}, {5, 2}},
        {"tab wraps to the next row", {}, {5, 2}, {6, 0}},
        {"shift+tab", {VK_SHIFT}, {5, 1}, {5, 0}},
        {"shift+tab wraps to the previous row", {VK_SHIFT}, {5, 0}, {4, 2}},
        {"tab on a whole row takes the next row", {}, {5, -1}, {6, -1}},
    };
    for (const auto& c : cases) {
        keyGrid.SetCurSel(c.start, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(VK_TAB, c.held);
        EXPECT_EQ(c.focused, keyGrid.GetCurSelItemID()) << c.name;
    }
}

TEST_F(GridVirtualKeys, MoveFocusMovesTheFocusedCellAndTellsWhetherItMoved)
{
    // The fifth case starts at the very last cell, where there is no next row to wrap to: the
    // result is FALSE and the focus stays on {99, 2}.
    const struct {
        DWORD flags;
        CLxGridItemID start;
        BOOL moved;
        CLxGridItemID focused;
    } cases[] = {
        {0x8, {5, 1}, TRUE, {5, 2}},  {0x4, {5, 1}, TRUE, {5, 0}},     {0x2, {5, 1}, TRUE, {6, 1}},
        {0x22, {5, 2}, TRUE, {6, 0}}, {0x22, {99, 2}, FALSE, {99, 2}}, {0x400, {5, 1}, TRUE, {0, 1}},
    };
    for (const auto& c : cases) {
        keyGrid.SetCurSel(c.start, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        // Called directly, so that the return value can be checked too, which a posted key would
        // not give back.
        EXPECT_EQ(c.moved, keyGrid.MoveFocus(c.flags)) << std::hex << c.flags;
        EXPECT_EQ(c.focused, keyGrid.GetCurSelItemID()) << std::hex << c.flags;
    }
}

TEST_F(GridVirtualKeys, SpaceTogglesTheFocusedRowsCheckBox)
{
    keyGrid.EnableRowCheckBoxes(TRUE);
    keyGrid.SetCurSel(CLxGridItemID(5, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ASSERT_NE(nullptr, keyGrid.GetRow(5));
    ASSERT_EQ(0, keyGrid.GetRow(5)->GetCheck());
    Key(VK_SPACE);
    EXPECT_EQ(1, keyGrid.GetRow(5)->GetCheck());
    // The neighbouring row must stay unchecked, which shows that the toggle goes to the focused
    // row alone.
    EXPECT_EQ(0, keyGrid.GetRow(4)->GetCheck());
    Key(VK_SPACE);
    EXPECT_EQ(0, keyGrid.GetRow(5)->GetCheck());
}

TEST_F(GridVirtualKeys, ExtendingFromAFocusedMergedCellCoversItsBlock)
{
    // Rows 60 and 61 of columns 0 and 1 are one block, merged by the owner once the rows are made (below the rows
    // on screen). The cells leave the cache before the block goes.
    struct Block {
        KeyVirtualGrid& grid;
        CLxMergedCells cells;
        // The body of a destructor runs before the members are destroyed, so the cells that point
        // to the merged range leave the cache while the range still exists.
        ~Block() { grid.GetRowCache().RemoveAll(); }
    } block{keyGrid};
    // The range object is a member of the local block and not allocated on its own, so it must not
    // be deleted along with the cells that refer to it.
    block.cells.m_bAutoDelete = FALSE;
    block.cells.m_range = {0, 60, 1, 61};
    const struct {
        const char* name;
        bool cutFirst;
    } cases[] = {{"the last range", false}, {"no range left after the focused cell was cut out", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyGrid.SetVirtualRows(100);
        // All four cells of the block point to the same range object. This is repeated for each
        // case because SetVirtualRows has the rows made again.
        for (int row : {60, 61})
            for (int column : {0, 1})
                keyGrid.GetRow(row)->GetItem(column)->SetMergedRange(&block.cells);
        // The focus is put on the block's bottom right cell, so a range that ignored the merge
        // would begin at row 61 and column 1 and be told apart.
        keyGrid.SetCurSel(CLxGridItemID(61, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        ASSERT_NE(nullptr, keyGrid.GetRow(61)->GetItem(1)->GetMergedRange());
        if (c.cutFirst) {
            // Takes the one selected cell out again, which leaves no range at all. The extension
            // then has only the focused cell to start from.
            keyGrid.SetCurSel(CLxGridItemID(61, 1), DIRU_GRID_SEL_TOGGLE | DIRU_GRID_SEL_CLICK, FALSE);
            ASSERT_EQ(0, keyGrid.GetSelectionCount());
        }
        // Extending to {63, 1} must take in the whole block: columns 0 to 1 and rows 60 to 61
        // joined with row 63 give left 0, top 60, right 1 and bottom 63.
        keyGrid.SetCurSel(CLxGridItemID(63, 1), DIRU_GRID_SEL_EXTEND | DIRU_GRID_SEL_SELECT, FALSE);
        CLxGridRange range;
        ASSERT_EQ(1, keyGrid.GetSelectionCount());
        ASSERT_TRUE(keyGrid.GetSelection(0, range));
        EXPECT_EQ(0, range.m_nLeft);
        EXPECT_EQ(60, range.m_nTop);
        EXPECT_EQ(1, range.m_nRight);
        EXPECT_EQ(63, range.m_nBottom);
    }
}

TEST_F(GridKeys, VisibleRowRangeCountsRowsEndingAtTheListsTopAndEndsAtTheListsLastPosition)
{
    // Rows that fit, then a collapsed group whose hidden child is the list's last position.
    CLxGridRow* group = grid.CreateGroupRow(L"Group");
    grid.AddRow(group, FALSE);
    CLxGridRow* child = grid.CreateRow(3);
    group->AddSubItem(child, FALSE);
    group->Expand(FALSE);
    grid.AdjustLayout();
    int first = -1, last = -1;
    // Eight rows and the group make 9. The hidden child is not counted, yet it holds position 9,
    // and that is what last reports.
    EXPECT_EQ(9, grid.GetVisibleRowRange(first, last, 0));
    EXPECT_EQ(0, first);
    EXPECT_EQ(grid.GetPositionCount() - 1, last);
    ASSERT_EQ(child, grid.GetRowAtPosition(last));
    // Scrolled by one line the first row ends at the list's top: it still counts.
    for (int r = 0; r < 40; ++r)
        AddTextRow(10 + r, 3);
    grid.AdjustLayout();
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    CLxGridRow* top = grid.GetRowAtPosition(0);
    grid.SyncRowPosition(top);
    // Makes sure that one line of scrolling brought the exact edge case: the first row ends where
    // the list begins, with no pixel of it in view.
    ASSERT_EQ(grid.GetListArea().top, top->GetRect().bottom);
    int firstAfter = -1, lastAfter = -1;
    const int count = grid.GetVisibleRowRange(firstAfter, lastAfter, 0);
    EXPECT_EQ(0, firstAfter);
    // The row after the reported last one reaches the list's bottom or goes beyond it, which is
    // why the range ends before it.
    CLxGridRow* end = grid.GetRowAtPosition(lastAfter + 1);
    grid.SyncRowPosition(end);
    EXPECT_GE(end->GetRect().bottom, grid.GetListArea().bottom);
    // Positions 0 to lastAfter are lastAfter + 1 in number; less the hidden child that leaves
    // lastAfter.
    EXPECT_EQ(lastAfter, count) << "every position up to the last but the hidden child";
}

TEST_F(GridKeys, UpFromARowCutAtTheListsTopMovesToTheRowAbove)
{
    grid.RemoveAll();
    AddTextRow(0, 3);
    grid.AddRow(grid.CreateMultiLineRow(3), FALSE);
    for (int r = 2; r < 40; ++r)
        AddTextRow(r, 3);
    grid.AdjustLayout();
    // Selected before the scrolling, so that the two line scrolls can then move the focused row
    // partly out of view.
    grid.SetCurSel(CLxGridItemID(1, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // The first line of scrolling takes the one-line row 0 off screen and the second cuts into the
    // three-line row 1. The assertions below check that row 1 really straddles the list's top.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    CLxGridRow* cut = grid.GetRow(1);
    grid.SyncRowPosition(cut);
    ASSERT_LT(cut->GetRect().top, grid.GetListArea().top);
    ASSERT_GT(cut->GetRect().bottom, grid.GetListArea().top);
    // One press must move the focus to row 0, and not merely scroll the rest of row 1 into view.
    Key(VK_UP);
    EXPECT_EQ(CLxGridItemID(0, 1), grid.GetCurSelItemID());
}

TEST_F(GridVirtualKeys, TypingF4AndAltDownOpenTheFocusedCellsEditorAndList)
{
    keyGrid.EnableVirtualMode(&AnswerTextCells, 0);
    keyGrid.SetVirtualRows(100);
    // A typed character replaces the cell's text, so the editor holds only "x", while F2 and the
    // list keys open it with the text the cell already has.
    const struct {
        const char* name;
        CLxGridItemID cell;
        UINT message;
        UINT key;
        std::vector<int> held;
        const wchar_t* text;
        bool listOpen;
    } cases[] = {
        {"typing", {5, 0}, WM_CHAR, L'x', {}, L"x", false},
        {"typing on a row scrolled out of view", {90, 2}, WM_CHAR, L'y', {}, L"y", false},
        {"F2", {6, 0}, WM_KEYDOWN, VK_F2, {}, L"r6c0", false},
        {"F4 on a list cell", {7, 1}, WM_KEYDOWN, VK_F4, {}, L"Green", true},
        {"alt+down on a list cell", {8, 1}, WM_SYSKEYDOWN, VK_DOWN, {VK_MENU}, L"Green", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyGrid.SetCurSel(c.cell, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        // The editor of the case before had the focus, so the grid takes it back before the next
        // key.
        keyGrid.SetFocus();
        {
            // The inner block releases the held keys before Escape is posted; Alt must not still
            // count as down then. For WM_SYSKEYDOWN, bit 29 of the message's lParam tells that Alt
            // is held.
            HeldKeys keys(c.held);
            ::PostMessageW(keyGrid.m_hWnd, c.message, c.key, c.message == WM_SYSKEYDOWN ? 1 | (1 << 29) : 1);
            PumpAppMessages();
        }
        CString text;
        CLxGridItem* item = EditedItem(keyGrid, c.cell, text);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(CString(c.text), text);
        EXPECT_EQ(c.listOpen, item->IsButtonPressed() != FALSE);
        CLxGridRow* row = keyGrid.GetRow(c.cell.m_nRow);
        CWnd* combo = row->GetInPlaceCombo();
        // A row without a combo box counts as a closed list, so one comparison serves the plain
        // text cells too.
        EXPECT_EQ(c.listOpen, combo != nullptr && combo->SendMessage(CB_GETDROPPEDSTATE) != 0);
        // Escape closes the editor again, as on a plain grid.
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        PumpAppMessages();
        // Both the item and its row must have let go of the editor, or the next case would start
        // in the middle of an edit.
        EXPECT_EQ(nullptr, item->GetInPlaceEdit());
        EXPECT_FALSE(row->m_bInPlaceEdit);
    }
}

namespace {

// Adds mouse input to the virtual grid fixture. The messages are sent and not posted, so they have
// been handled when the helper returns and no pumping is needed.
class GridVirtualMouse : public GridVirtualKeys {
protected:
    CPoint CellCenter(const CLxGridItemID& cell)
    {
        CLxGridRow* row = keyGrid.GetRow(cell.m_nRow);
        // The cell's rectangle depends on the scroll position, so the row is synchronised first.
        // The point holds only until the grid scrolls again.
        keyGrid.SyncRowPosition(row);
        return row->GetItem(cell.m_nColumn)->GetRect().CenterPoint();
    }
    void Send(UINT message, CPoint p, const std::vector<int>& held = {})
    {
        HeldKeys keys(held);
        // The wParam is 0, so button and modifier states are given through HeldKeys and not in the
        // message.
        keyGrid.SendMessage(message, 0, MAKELPARAM(p.x, p.y));
    }
    void Click(CPoint p, std::vector<int> held = {})
    {
        // Taken by value because the left button is added for the press. The release is sent with
        // nothing held, not even the modifiers.
        held.push_back(VK_LBUTTON);
        Send(WM_LBUTTONDOWN, p, held);
        Send(WM_LBUTTONUP, p);
    }
};

// Whether a client point of a window waits to be painted.
bool WaitsForPaint(CWnd& window, CPoint p)
{
    // GetUpdateRgn copies into a region that already exists, so an empty one is made first and
    // deleted after the test.
    HRGN update = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(window.m_hWnd, update, FALSE);
    const bool inside = ::PtInRegion(update, p.x, p.y) != FALSE;
    ::DeleteObject(update);
    return inside;
}

} // namespace

TEST_F(GridVirtualMouse, ClicksAndDoubleClicksOpenTheClickedCellsEditor)
{
    keyGrid.EnableVirtualMode(&AnswerTextCells, 0);
    keyGrid.SetVirtualRows(100);
    enum Action { click, clickTwice, rightClickOnTheCutCell, doubleClick };
    const struct {
        const char* name;
        Action action;
        bool editOnClick;
        CLxGridItemID cell;
        const wchar_t* text;
    } cases[] = {
        {"click", click, true, {5, 0}, L"r5c0"},
        {"click on a list cell", click, true, {6, 1}, L"Green"},
        {"second click", clickTwice, false, {7, 2}, L"r7c2"},
        {"right click on a cell cut out by a ctrl+click", rightClickOnTheCutCell, false, {8, 0}, L"r8c0"},
        {"double click", doubleClick, false, {9, 2}, L"r9c2"},
    };
    // Needed for the right click case, where a Ctrl+click has to take the clicked cell out of the
    // selection.
    keyGrid.SetCtrlClickDeselects(TRUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyGrid.editOnClick = c.editOnClick;
        // Puts the focus on another cell, so the first click of each case really is the first on
        // its cell.
        keyGrid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        const CPoint p = CellCenter(c.cell);
        switch (c.action) {
        case click: Click(p); break;
        case clickTwice:
            Click(p);
            ASSERT_EQ(nullptr, keyGrid.GetRow(c.cell.m_nRow)->GetInPlaceEdit()) << "the first click only selects";
            Click(p);
            break;
        // After the second, Ctrl+click the cell is no longer selected, but a right click on it
        // must still open its editor.
        case rightClickOnTheCutCell:
            Click(p);
            Click(p, {VK_CONTROL});
            ASSERT_FALSE(keyGrid.IsItemSelected(c.cell));
            Send(WM_RBUTTONDOWN, p, {VK_RBUTTON});
            Send(WM_RBUTTONUP, p);
            break;
        case doubleClick:
            Click(p);
            ASSERT_EQ(nullptr, keyGrid.GetRow(c.cell.m_nRow)->GetInPlaceEdit()) << "the first click only selects";
            // Follows the order in which Windows reports a double click: press, release, double
            // click message, release.
            Send(WM_LBUTTONDBLCLK, p, {VK_LBUTTON});
            Send(WM_LBUTTONUP, p);
            break;
        }
        EXPECT_EQ(c.cell, keyGrid.GetCurSelItemID());
        CString text;
        CLxGridItem* item = EditedItem(keyGrid, c.cell, text);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(CString(c.text), text);
        // Closes the editor so that the next case does not begin with one open.
        keyGrid.EndEditItem(FALSE);
        EXPECT_EQ(nullptr, item->GetInPlaceEdit());
    }
}

TEST_F(GridVirtualMouse, TheFocusedListCellShowsItsButtonAlsoOutsideTheSelection)
{
    keyGrid.EnableVirtualMode(&AnswerTextCells, 0);
    keyGrid.SetVirtualRows(100);
    // Fetches row and item anew on each call; an empty rectangle means that the cell shows no
    // button.
    auto button = [&](int row) { return keyGrid.GetRow(row)->GetItem(1)->GetButtonRect(); };
    keyGrid.SetCurSel(CLxGridItemID(5, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    EXPECT_FALSE(button(5).IsRectEmpty()) << "selected";
    // Takes the cell out of the selection but leaves it focused, so the button that is still there
    // must depend on the focus.
    keyGrid.SetCurSel(CLxGridItemID(5, 1), DIRU_GRID_SEL_TOGGLE | DIRU_GRID_SEL_CLICK, FALSE);
    ASSERT_EQ(CLxGridItemID(5, 1), keyGrid.GetCurSelItemID());
    ASSERT_FALSE(keyGrid.IsItemSelected(CLxGridItemID(5, 1)));
    EXPECT_FALSE(button(5).IsRectEmpty()) << "cut out of the selection";
    EXPECT_EQ(button(5).right, keyGrid.GetRow(5)->GetItem(1)->GetRect().right);
    // The button goes with the focus.
    keyGrid.SetCurSel(CLxGridItemID(7, 1), DIRU_GRID_SEL_ADD | DIRU_GRID_SEL_CLICK, FALSE);
    EXPECT_TRUE(button(5).IsRectEmpty());
    EXPECT_FALSE(button(7).IsRectEmpty());
}

TEST_F(GridVirtualMouse, APressOnARowsCheckBoxTogglesItEvenWhenTheScrollDroppedTheRow)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    keyGrid.EnableRowCheckBoxes(TRUE);
    for (bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "the scroll dropped the row" : "the row stays cached");
        keyGrid.SetVirtualRows(100); // rows are made again, unchecked
        keyGrid.scrollDropsRows = dropped;
        CLxGridRow* row = keyGrid.GetRow(4);
        keyGrid.SyncRowPosition(row);
        // The box depends on the row's indent and position, so its centre is worked out before the
        // click, while the row pointer is still good.
        const CPoint box = row->GetCheckBoxRect(keyGrid.GetRowIndent(row)).CenterPoint();
        Click(box);
        keyGrid.scrollDropsRows = false;
        // Fetched again, because in the second pass the press dropped the row that was looked up
        // before. The check mark must be found on the row the grid has now.
        EXPECT_EQ(1, keyGrid.GetRow(4)->GetCheck());
        EXPECT_EQ(0, keyGrid.GetRow(3)->GetCheck());
        EXPECT_EQ(CLxGridItemID(4, -1), keyGrid.GetCurSelItemID()) << "the press selects the row";
    }
}

TEST_F(GridVirtualMouse, GainingAndLosingTheFocusRepaintTheFocusedRowAndTheSelection)
{
    // A window that is not visible collects no update region, so the window is shown, though
    // without being activated.
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    // Deferred, the repaint stays in the update region to be seen.
    LxGridCtrlTestAccess::DeferRepaint(keyGrid) = TRUE;
    const struct {
        const char* name;
        UINT message;
        // In the last case this is 5, the focused row, which then refuses to give up the focus:
        // nothing is repainted and the grid still counts as focused.
        int keepsFocus;
        bool repaints;
        BOOL hasFocusAfter;
    } cases[] = {
        {"gaining", WM_SETFOCUS, -1, true, TRUE},
        {"losing", WM_KILLFOCUS, -1, true, FALSE},
        {"losing while the focused row keeps the focus", WM_KILLFOCUS, 5, false, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyGrid.keepsFocus = c.keepsFocus;
        keyGrid.SetVirtualRows(100); // rows are made again, as the case has them
        // The focused cell (5, 1) is cut out of the selection, which keeps (2, 1).
        const CLxGridItemID focused(5, 1), selected(2, 1);
        keyGrid.SetCurSel(selected, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        // Adding {5, 1} moves the focus there and keeps {2, 1}; the toggle that follows removes
        // only {5, 1} from the selection. Focused row and selection then lie apart and can be
        // checked separately.
        keyGrid.SetCurSel(focused, DIRU_GRID_SEL_ADD | DIRU_GRID_SEL_CLICK, FALSE);
        keyGrid.SetCurSel(focused, DIRU_GRID_SEL_TOGGLE | DIRU_GRID_SEL_CLICK, FALSE);
        ASSERT_EQ(focused, keyGrid.GetCurSelItemID());
        ASSERT_FALSE(keyGrid.IsItemSelected(focused));
        ASSERT_TRUE(keyGrid.IsItemSelected(selected));
        const CPoint focusedPoint = CellCenter(focused), selectedPoint = CellCenter(selected);
        // Paints what is pending and clears what may remain, so that whatever waits afterwards
        // comes from the focus message alone.
        keyGrid.UpdateWindow();
        keyGrid.ValidateRect(nullptr);
        // Puts the grid in the state before the message: focused when it is about to lose the
        // focus, not focused when it is about to gain it.
        LxGridCtrlTestAccess::HasFocus(keyGrid) = c.message == WM_KILLFOCUS;
        keyGrid.SendMessage(c.message, reinterpret_cast<WPARAM>(owner.GetSafeHwnd()));
        EXPECT_EQ(c.repaints, WaitsForPaint(keyGrid, focusedPoint)) << "the focused row";
        EXPECT_EQ(c.repaints, WaitsForPaint(keyGrid, selectedPoint)) << "the selection";
        EXPECT_EQ(c.hasFocusAfter, LxGridCtrlTestAccess::HasFocus(keyGrid));
    }
    LxGridCtrlTestAccess::DeferRepaint(keyGrid) = FALSE;
}
