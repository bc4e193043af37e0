// A grid window driven with real mouse messages: clicks with Ctrl and Shift, drags, double clicks, cursors.
#include "GridFixture.h"

#include "tests/InputWait.h"
#include "tests/TestSurface.h"
#include "uilib/controls/DrawOnGlass.h"

#include "uilib/foundation/GlobalUiData.h"

#include <vector>

namespace {

// The grid's owner: counts the selection and click notifications and answers the check-box question.
class ClickOwner : public CWnd
{
public:
    // Receives what the grid sends its owner. Selection changes and double clicks are noted and
    // still go on to CWnd, while the check-box questions and WM_NOTIFY return at once, because
    // there the result is the answer the grid acts on: with checkAnswer 0 the grid toggles the box
    // itself, with 1 the box stays as it was.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_GRID_SEL_CHANGED)
            ++selChanged;
        if (message == LXM_GRID_ITEM_DBLCLICK)
            dblClicked.push_back(reinterpret_cast<CLxGridItem*>(lParam));
        if (message == LXM_GRID_HEADERCHECKBOX_CLICK) {
            headerChecks.push_back(static_cast<int>(lParam));
            return checkAnswer;
        }
        if (message == LXM_GRID_ROW_CHECKBOX_CLICK) {
            ++checkClicks;
            return checkAnswer;
        }
        if (message == WM_NOTIFY) {
            // The letters are kept in the order they arrive, so a test can compare the whole
            // sequence. Selecting on an empty grid gives "SE"; replacing one range by another
            // gives "seSE", the old range's pair first.
            const auto* info = reinterpret_cast<const DIRU_GRID_SELRANGE_NOTIFY*>(lParam);
            notes.push_back(info->hdr.code == static_cast<UINT>(-100) ? (info->bSelected ? 'S' : 's')
                                                                      : (info->bSelected ? 'E' : 'e'));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Leaves headerChecks and checkAnswer alone: a test can set the answer first and reset
    // afterwards, and the header check-box test empties its list itself.
    void Reset()
    {
        selChanged = checkClicks = 0;
        notes.clear();
        dblClicked.clear();
    }
    int selChanged = 0;
    int checkClicks = 0;
    std::vector<int> headerChecks; // the columns of header check-box clicks
    LRESULT checkAnswer = 0;
    std::string notes; // S/E: range selected (before/after), s/e: deselected
    std::vector<CLxGridItem*> dblClicked;
};

// Opens a grid of three columns and eight text rows and drives it with sent messages. SendMessage
// returns after the grid has handled the message, so a test can look at the grid's state on the
// next line without pumping a message queue.
class GridClicks : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A failed assertion here leaves SetUp, and the test framework then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        LxGridCtrlTestAccess::ListRect(grid).SetRectEmpty();
        AddColumns(3, 80);
        for (int r = 0; r < 8; ++r)
            AddTextRow(r, 3);
        grid.AdjustLayout();
        // Drops what the set-up itself may have reported, so the counts a test reads start at
        // zero.
        owner.Reset();
    }
    void TearDown() override
    {
        // The windows go first, while what the base fixture set up is still there.
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }

    // Gives the centre of a cell in client coordinates, as the mouse messages need it. The row is
    // synced before its rectangle is read, so the point also fits after rows were added or the
    // list was scrolled. The row and the column must exist.
    CPoint Cell(int row, int column)
    {
        CLxGridRow* r = grid.GetRow(row);
        grid.SyncRowPosition(r);
        return r->GetItem(column)->GetRect().CenterPoint();
    }
    void Press(CPoint p, std::vector<int> keys = {})
    {
        // The keys come in by value, so adding the mouse button does not change the caller's list.
        // The held keys last until this function returns, which covers the handling of the
        // message. The message's own flags name just the left button; Ctrl and Shift reach the
        // grid through the held keys alone.
        keys.push_back(VK_LBUTTON);
        HeldKeys held(keys);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    void Move(CPoint p)
    {
        // Holds the button without Ctrl or Shift, so a drag goes on without the modifiers its
        // press may have had.
        HeldKeys held(std::vector<int>{VK_LBUTTON});
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    // No keys are held here: the button counts as up again and a modifier of the press is gone.
    // What Ctrl or Shift does to a click therefore has to be settled at the press.
    void Release(CPoint p) { grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
    void Click(CPoint p, const std::vector<int>& keys = {})
    {
        Press(p, keys);
        Release(p);
    }
    // The rows that have a selected cell in column 1, as a string of digits.
    std::string SelectedRows(int column = 1)
    {
        // Looks at rows 0 to 7 in ascending order, one digit each, so rows 2 to 5 give "2345" and
        // no selection gives an empty string. Rows a test adds after the first eight do not show
        // up.
        std::string rows;
        for (int r = 0; r < 8; ++r)
            if (grid.IsItemSelected(CLxGridItemID(r, column)))
                rows += static_cast<char>('0' + r);
        return rows;
    }

    ClickOwner owner;
};

} // namespace

// Runs each list of clicks from an empty selection and compares the end state. In "ctrl cuts out"
// a click on row 1 and a Shift click on row 4 select rows 1 to 4; the Ctrl click on row 2 then
// splits them into 1 and 3 to 4. That leaves "134" in two ranges, with the focus still on row 1
// and the last cell on row 4.
TEST_F(GridClicks, ClicksWithShiftAndCtrlSelectCellsAndTellTheOwnerOnce)
{
    struct Step
    {
        int row, column;
        std::vector<int> keys;
    };
    struct Case
    {
        const char* name;
        BOOL singleSel, ctrlDeselects;
        std::vector<Step> steps;
        std::string selected; // rows with column 1 selected
        // The focus row is the fixed end of a Shift extension and the last row its moving end: a
        // click on 5 and a Shift click on 2 give focus 5 and last 2. A Ctrl click that adds a
        // range moves both to the clicked row.
        int focusRow, lastRow, ranges;
    };
    const Case cases[] = {
        {"plain click", FALSE, FALSE, {{2, 1, {}}}, "2", 2, 2, 1},
        {"click moves", FALSE, FALSE, {{2, 1, {}}, {5, 1, {}}}, "5", 5, 5, 1},
        {"ctrl adds", FALSE, FALSE, {{2, 1, {}}, {5, 1, {VK_CONTROL}}}, "25", 5, 5, 2},
        {"shift extends down", FALSE, FALSE, {{2, 1, {}}, {5, 1, {VK_SHIFT}}}, "2345", 2, 5, 1},
        {"shift extends up", FALSE, FALSE, {{5, 1, {}}, {2, 1, {VK_SHIFT}}}, "2345", 5, 2, 1},
        {"shift then ctrl", FALSE, FALSE, {{1, 1, {}}, {3, 1, {VK_SHIFT}}, {6, 1, {VK_CONTROL}}}, "1236", 6, 6, 2},
        {"ctrl cuts out", FALSE, TRUE, {{1, 1, {}}, {4, 1, {VK_SHIFT}}, {2, 1, {VK_CONTROL}}}, "134", 1, 4, 2},
        {"single ignores ctrl", TRUE, FALSE, {{2, 1, {}}, {5, 1, {VK_CONTROL}}}, "5", 5, 5, 1},
        {"single ignores shift", TRUE, FALSE, {{2, 1, {}}, {5, 1, {VK_SHIFT}}}, "5", 5, 5, 1},
        {"single ctrl cuts out", TRUE, TRUE, {{2, 1, {}}, {2, 1, {VK_CONTROL}}}, "", 2, 2, 0},
        {"single ctrl moves", TRUE, TRUE, {{2, 1, {}}, {5, 1, {VK_CONTROL}}}, "5", 5, 5, 1},
    };
    for (const Case& c : cases) {
        // Empties the selection left by the case before; otherwise its ranges would count in this
        // one. The owner is reset after the settings, so just the clicks below are counted.
        grid.SetCurSel(CLxGridItemID(), 0, FALSE);
        grid.SetSingleSelection(c.singleSel);
        grid.SetCtrlClickDeselects(c.ctrlDeselects);
        owner.Reset();
        for (const Step& s : c.steps)
            Click(Cell(s.row, s.column), s.keys);
        EXPECT_EQ(SelectedRows(), c.selected) << c.name;
        EXPECT_EQ(grid.GetCurSelItemID().m_nRow, c.focusRow) << c.name;
        EXPECT_EQ(LxGridCtrlTestAccess::LastSel(grid).m_nRow, c.lastRow) << c.name;
        EXPECT_EQ(grid.GetSelectionCount(), c.ranges) << c.name;
        // One message per click, however many ranges it changes, and also for the Ctrl click that
        // leaves nothing selected.
        EXPECT_EQ(owner.selChanged, static_cast<int>(c.steps.size())) << c.name;
        // The clicks go to column 1, so a selected cell in column 0 would mean that the whole row
        // had been taken.
        EXPECT_FALSE(grid.IsItemSelected(CLxGridItemID(c.focusRow, 0))) << c.name << ": cells, not rows";
    }
}

TEST_F(GridClicks, ClickSelectsTheRowAndItsItems)
{
    Click(Cell(3, 2));
    ASSERT_NE(nullptr, grid.GetCurSelRow());
    EXPECT_EQ(grid.GetRow(3), grid.GetCurSelRow());
    EXPECT_EQ(grid.GetRow(3)->GetItem(2), grid.GetCurSelItem());
    // A row counts as selected as soon as one of its cells is. The two checks below tell the cells
    // apart: the clicked one belongs to a range, its neighbour to none.
    EXPECT_TRUE(grid.GetRow(3)->IsSelected());
    EXPECT_NE(nullptr, grid.GetRow(3)->GetItem(2)->GetSelectedRange());
    EXPECT_EQ(nullptr, grid.GetRow(3)->GetItem(1)->GetSelectedRange());
    EXPECT_FALSE(grid.GetRow(2)->IsSelected());
    EXPECT_EQ(owner.selChanged, 1);
    EXPECT_EQ(owner.notes, "SE");

    // In whole-row mode a click on one cell takes the full row. The cell range from above is still
    // selected at this point, which is why the owner hears of its removal first.
    grid.SetWholeRowSelection(TRUE);
    owner.Reset();
    Click(Cell(5, 0));
    EXPECT_TRUE(grid.IsRowSelected(5, TRUE));
    EXPECT_FALSE(grid.GetRow(3)->IsSelected());
    EXPECT_EQ(owner.notes, "seSE") << "the old range is deselected, then the new one selected";
}

TEST_F(GridClicks, ShiftClickAfterACtrlClickExtendsOnlyTheLastRange)
{
    // The Ctrl click opens a second range at row 4, and the Shift click moves the far corner of
    // that one. The first range has to come through unchanged.
    Click(Cell(0, 0));
    Click(Cell(4, 0), {VK_CONTROL});
    Click(Cell(6, 2), {VK_SHIFT});
    ASSERT_EQ(grid.GetSelectionCount(), 2);
    CLxGridRange first, last;
    grid.GetSelection(0, first);
    grid.GetSelection(1, last);
    EXPECT_EQ(first, CLxGridRange(0, 0, 0, 0));
    // A range is given as left, top, right, bottom, while a cell id is row, column. From cell (4,
    // 0) to cell (6, 2) the range is therefore columns 0 to 2 and rows 4 to 6, written (0, 4, 2,
    // 6).
    EXPECT_EQ(last, CLxGridRange(0, 4, 2, 6));
}

TEST_F(GridClicks, PressAndDragPastFivePixelsSelectsARange)
{
    // The press starts the tracking and leaves open whether it becomes a click or a drag. The
    // first move beyond the tolerance settles it as a drag, and the release ends the tracking and
    // gives the mouse back.
    const CPoint start = Cell(1, 0);
    Press(start);
    EXPECT_TRUE(LxGridCtrlTestAccess::MouseTracking(grid));
    EXPECT_TRUE(LxGridCtrlTestAccess::ClickPending(grid));
    Move(start + CPoint(5, 5)); // not more than 5 pixels: still a click
    EXPECT_TRUE(LxGridCtrlTestAccess::ClickPending(grid));
    EXPECT_EQ(grid.GetSelectionCount(), 1);
    const CPoint end = Cell(4, 1);
    Move(end);
    EXPECT_FALSE(LxGridCtrlTestAccess::ClickPending(grid));
    Release(end);
    EXPECT_FALSE(LxGridCtrlTestAccess::MouseTracking(grid));
    EXPECT_EQ(::GetCapture(), nullptr);
    ASSERT_EQ(grid.GetSelectionCount(), 1);
    CLxGridRange range;
    grid.GetSelection(0, range);
    EXPECT_EQ(range, CLxGridRange(0, 1, 1, 4));
    // The focus stays on the pressed cell; the drag moves just the other corner of the range.
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(1, 0));
}

TEST_F(GridClicks, ClickOutsideTheRowsClearsOrKeepsBySetting)
{
    // Two pixels above the list's lower edge. The check below makes sure that the eight rows end
    // before that point; with taller rows the click would hit a row and the test would prove
    // nothing.
    const CPoint below(50, grid.GetListArea().bottom - 2);
    ASSERT_FALSE(grid.GetRow(7)->GetRect().PtInRect(below));
    for (BOOL clears : {TRUE, FALSE}) {
        grid.SetClickEmptyClears(clears);
        Click(Cell(2, 1));
        Click(below);
        // With the setting on, the click on the empty space leaves no range and no focused row.
        // With it off, the range and the focus of the click on row 2 stay.
        EXPECT_EQ(grid.GetSelectionCount(), clears ? 0 : 1) << clears;
        EXPECT_EQ(grid.GetCurSelRow() == nullptr, clears) << clears;
    }
}

TEST_F(GridClicks, RightClickKeepsASelectionItHitsAndSelectsOtherwise)
{
    // Two separate ranges, so that keeping the selection (two ranges) and replacing it (one range)
    // give different counts.
    Click(Cell(1, 1));
    Click(Cell(5, 1), {VK_CONTROL});
    ASSERT_EQ(grid.GetSelectionCount(), 2);
    auto rightClick = [&](CPoint p) {
        grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
        grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    };
    rightClick(Cell(1, 1));
    EXPECT_EQ(grid.GetSelectionCount(), 2);
    rightClick(Cell(3, 2));
    EXPECT_EQ(grid.GetSelectionCount(), 1);
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(3, 2));
}

// A right click that moves the selection shows it at once: nothing is left for a later paint.
TEST_F(GridClicks, RightClickThatMovesTheSelectionRepaintsAtOnce)
{
    Click(Cell(1, 1));
    // Only a shown window collects what is to be repainted.
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    grid.UpdateWindow();
    // Together with the update above this clears what was still waiting to be painted. Whatever
    // the update rectangle holds afterwards comes from the right press alone.
    grid.ValidateRect(nullptr);
    const CPoint p = Cell(4, 2);
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    // The selection must have moved already at the press; without that, an empty update rectangle
    // would say nothing. The rectangle is read before the release is sent.
    ASSERT_EQ(grid.GetCurSelItemID(), CLxGridItemID(4, 2));
    CRect update;
    grid.GetUpdateRect(update);
    EXPECT_TRUE(update.IsRectEmpty()) << update.left << "," << update.top << " " << update.right << ","
                                      << update.bottom;
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// A border colour of the grid's own is two one-pixel frames; on glass they are drawn opaque, as glass needs.
TEST(GridBorder, TwoFramesInTheBorderColourOpaqueOnGlass)
{
    const COLORREF border = RGB(200, 30, 40), back = RGB(1, 2, 3);
    for (const BOOL glass : {FALSE, TRUE}) {
        TestSurface surface(20, 16, back);
        {
            // Kept in a block of its own, so the glass state ends with the drawing and the pixels
            // are read outside it.
            CLxDrawOnGlass onGlass(glass);
            LxDrawGridBorder(&surface.Dc(), CRect(0, 0, 20, 16), border);
        }
        // Points in pairs, one on the outer and one on the inner frame: the top left corner, the
        // right edge (x 19 and 18 of 20) and the bottom edge (y 15 and 14 of 16). (2, 2) is the
        // first pixel inside both frames and has to keep the background.
        for (const CPoint p :
             {CPoint(0, 0), CPoint(1, 1), CPoint(19, 8), CPoint(18, 8), CPoint(10, 15), CPoint(10, 14)}) {
            EXPECT_EQ(surface.Color(p.x, p.y), border) << "glass " << glass << " at " << p.x << "," << p.y;
            if (glass) {
                EXPECT_EQ(surface.Alpha(p.x, p.y), 255) << p.x << "," << p.y;
            }
        }
        EXPECT_EQ(surface.Color(2, 2), back) << "glass " << glass;
        EXPECT_EQ(surface.Color(10, 8), back) << "glass " << glass;
    }
}

namespace {

// A text cell that notes the mouse messages its editor is given.
class MouseNotingItem : public CLxGridItem {
public:
    explicit MouseNotingItem(LPCTSTR text) : CLxGridItem(COleVariant(text)) {}
    BOOL OnEditMouseMessage(UINT message, CPoint point) override
    {
        // Notes the message and still hands it to the base class, so the cell edits as an ordinary
        // one does.
        messages.push_back(message);
        return CLxGridItem::OnEditMouseMessage(message, point);
    }
    std::vector<UINT> messages;
};

} // namespace

TEST_F(GridClicks, RightClickThatStartsEditingHandsThePressToTheEditor)
{
    auto* item = new MouseNotingItem(L"text");
    ASSERT_TRUE(grid.GetRow(2)->ReplaceItem(1, item, FALSE, TRUE));
    grid.AdjustLayout();
    grid.SetCtrlClickDeselects(TRUE);
    // The cell is the last one clicked but no longer selected: a right click on it edits it.
    Click(Cell(2, 1));
    Click(Cell(2, 1), {VK_CONTROL});
    ASSERT_FALSE(grid.IsItemSelected(CLxGridItemID(2, 1)));
    // Forgets what the two clicks may have brought, so the list compared below holds just what the
    // right press hands over.
    item->messages.clear();
    const CPoint p = Cell(2, 1);
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    ASSERT_TRUE(grid.GetRow(2)->m_bInPlaceEdit);
    // The comparison is exact: the editor gets the press that opened it once, and no other mouse
    // message with it.
    EXPECT_EQ(item->messages, std::vector<UINT>({WM_RBUTTONDOWN}));
    grid.EndEditItem(FALSE);
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

TEST_F(GridClicks, DoubleClickTellsTheOwnerTheItem)
{
    const CPoint p = Cell(2, 1);
    // The double click is reported for the focused row, so this click has to put the focus on row
    // 2 first. The second double click goes to row 6 without such a click, and the count stays at
    // one.
    Click(p);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ASSERT_EQ(owner.dblClicked.size(), 1u);
    EXPECT_EQ(owner.dblClicked[0], grid.GetRow(2)->GetItem(1));
    // Away from the focused row nothing is reported.
    const CPoint other = Cell(6, 1);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(other.x, other.y));
    EXPECT_EQ(owner.dblClicked.size(), 1u);
}

TEST_F(GridClicks, GroupRowTogglesOnceFromItsBoxAndOnADoubleClickOnItsCaption)
{
    grid.RemoveAll();
    CLxGridRow* group = grid.CreateRow(0);
    // The group row has no cells of its own. It has to allow sub-rows before the two children are
    // added, and the layout is done once after that.
    group->AllowSubItems();
    grid.AddRow(group, FALSE);
    group->AddSubItem(grid.CreateRow(3), FALSE);
    group->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(group->IsExpanded());
    const CRect box = group->GetExpandBoxRect(grid.GetRowIndent(group));
    const CPoint onBox = box.CenterPoint();
    Click(onBox);
    EXPECT_FALSE(group->IsExpanded()) << "the press on the box toggles";
    // Windows sends a double click as press, release, double-click message, release. The first
    // press has collapsed the group already; if the double-click message toggled too, the group
    // would be open again at the end.
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(onBox.x, onBox.y));
    Release(onBox);
    EXPECT_FALSE(group->IsExpanded()) << "the double click on the box does not toggle again";
    // 200 pixels in from the row's left edge lies on the caption, away from the expand box. A
    // single click there must leave the group collapsed, so the change seen afterwards comes from
    // the double click.
    const CPoint caption(group->GetRect().left + 200, group->GetRect().CenterPoint().y);
    Click(caption);
    EXPECT_FALSE(group->IsExpanded());
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    EXPECT_TRUE(group->IsExpanded()) << "a double click on the caption toggles";
}

TEST_F(GridClicks, RowCheckBoxClickTogglesUnlessTheOwnerTakesIt)
{
    grid.EnableRowCheckBoxes(TRUE);
    // With this setting off, a click on the box leaves the selection alone, which is why the loop
    // below expects no selection message and no range.
    grid.SetCheckBoxClickSelects(FALSE);
    grid.AdjustLayout();
    CLxGridRow* row = grid.GetRow(3);
    const CPoint box = row->GetCheckBoxRect(grid.GetRowIndent(row)).CenterPoint();
    struct Case
    {
        LRESULT answer;
        int check;
    };
    // The check state carries over from one case to the next: 0 becomes 1 when the owner answers
    // 0, stays 1 when the owner answers 1, and goes back to 0 with the next answer 0.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{0, 0}}) {
        owner.checkAnswer = c.answer;
        owner.Reset();
        Click(box);
        EXPECT_EQ(owner.checkClicks, 1);
        EXPECT_EQ(row->GetCheck(), c.check) << "answer " << c.answer;
        EXPECT_EQ(owner.selChanged, 0) << "the check box click does not select";
        EXPECT_EQ(grid.GetSelectionCount(), 0);
    }
}

TEST_F(GridClicks, RowHeaderAndSelectAllCornerSelectRowsAndEverything)
{
    grid.EnableRowHeader(TRUE);
    grid.SetRowHeaderWidth();
    grid.AdjustLayout();
    ASSERT_FALSE(grid.GetRowHeaderArea().IsRectEmpty());
    // The x lies in the row header and the y is taken from a cell, so the point hits the header of
    // that cell's row.
    const CPoint header(grid.GetRowHeaderArea().CenterPoint().x, Cell(4, 0).y);
    Click(header);
    EXPECT_TRUE(grid.IsRowSelected(4, TRUE));
    // Column -1 in a cell id stands for the row as a whole; a click on the row header focuses the
    // row and no single cell.
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(4, -1));
    Click(CPoint(header.x, Cell(6, 0).y), {VK_SHIFT});
    EXPECT_EQ(SelectedRows(0), "456");
    Click(grid.GetSelectAllArea().CenterPoint());
    EXPECT_TRUE(grid.IsAllSelected());
    // A click on a cell ends the selection of everything, so the direct call below has to bring it
    // about again by itself.
    Click(Cell(1, 0));
    ASSERT_FALSE(grid.IsAllSelected());
    EXPECT_TRUE(grid.OnSelectAllAreaClick());
    EXPECT_TRUE(grid.IsAllSelected());
}

TEST_F(GridClicks, CursorOverAColumnDividerIsTheSplitCursor)
{
    const HCURSOR split = ::LoadCursor(nullptr, IDC_SIZEWE);
    const HCURSOR saved = g_globalUiData.hcurSplitHorz;
    // The shared split cursor is replaced by a known one to compare with, and put back at the end.
    // The checks in between are of the kind that goes on after a failure, so a failed case does
    // not skip the restoring.
    g_globalUiData.hcurSplitHorz = split;
    grid.SetColumnFixedWidth(2, TRUE);
    CRect column0, column2;
    grid.GetColumnsInfo().GetColumnRect(0, column0);
    grid.GetColumnsInfo().GetColumnRect(2, column2);
    const int headerY = grid.GetHeaderArea().CenterPoint().y;
    const int rowY = Cell(3, 0).y;
    struct Case
    {
        const char* name;
        CPoint at;
        bool split;
    };
    const Case cases[] = {
        {"divider in the header", CPoint(column0.right, headerY), true},
        {"divider below the header", CPoint(column0.right + 1, rowY), true},
        {"middle of a header item", CPoint(column0.CenterPoint().x, headerY), false},
        {"divider of a fixed-width column", CPoint(column2.right, headerY), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorSetAt(grid, c.at) == split, c.split) << c.name;
    g_globalUiData.hcurSplitHorz = saved;
}

TEST_F(GridClicks, CellsSetTheirCursorExceptDuringAnItemDrag)
{
    const HCURSOR ibeam = ::LoadCursor(nullptr, IDC_IBEAM);
    for (const BOOL dragging : {FALSE, TRUE}) {
        // The accessor gives a reference, so the test can switch the drag state on without
        // starting a real drag and drop. It is switched off again after the loop, before the grid
        // is closed.
        LxGridCtrlTestAccess::DragSourceActive(grid) = dragging;
        EXPECT_EQ(CursorSetAt(grid, Cell(2, 1)) == ibeam, !dragging) << "item drag " << dragging;
    }
    LxGridCtrlTestAccess::DragSourceActive(grid) = FALSE;
}

namespace {
// A row whose cell keeps the focus (as a colour cell does while its popup is open).
class KeepsFocusRow : public CLxGridRow {
public:
    // FALSE refuses to give up the focus; the grid then goes on counting itself as focused.
    BOOL OnKillFocus(CWnd*) override { return FALSE; }
};
} // namespace

TEST_F(GridClicks, LosingTheFocusAsksTheFocusedRowFirst)
{
    struct Case {
        bool keeps;
        BOOL hasFocusAfter;
    };
    const Case cases[] = {{false, FALSE}, {true, TRUE}};
    for (const Case& c : cases) {
        // A row made by the grid comes with its three cells. The row class of the test starts
        // without cells, so the loop below adds three, and does nothing for the other kind.
        CLxGridRow* row = c.keeps ? new KeepsFocusRow : grid.CreateRow(3);
        for (int column = 0; c.keeps && column < 3; ++column)
            row->AddItem(new CLxGridItem(COleVariant(L"x")));
        const int index = grid.AddRow(row, FALSE);
        grid.AdjustLayout();
        grid.SetCurSel(CLxGridItemID(index, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        ASSERT_EQ(grid.GetCurSelRow(), row);
        // The focus messages are sent directly, so the test does not depend on the desktop giving
        // this window the real focus. The kill-focus message names the owner as the window that
        // takes over.
        grid.SendMessage(WM_SETFOCUS);
        ASSERT_TRUE(LxGridCtrlTestAccess::HasFocus(grid));
        grid.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(owner.GetSafeHwnd()));
        EXPECT_EQ(LxGridCtrlTestAccess::HasFocus(grid), c.hasFocusAfter) << "row keeps the focus " << c.keeps;
    }
}

TEST_F(GridClicks, DraggingADividerResizesTheColumn)
{
    CRect column;
    grid.GetColumnsInfo().GetColumnRect(1, column);
    const int width = grid.GetColumnsInfo().GetColumnWidth(1);
    struct Case
    {
        const char* name;
        int moveTo; // x relative to the column's left edge; 0 for no move
        int expected;
    };
    const Case cases[] = {
        {"released at once", 0, width},
        {"wider", 120, 120},
        {"narrower than a row", 3, grid.GetRowHeight()},
    };
    for (const Case& c : cases) {
        // Read again for each case, because the resize before it and the restoring of the width
        // have moved the divider.
        grid.GetColumnsInfo().GetColumnRect(1, column);
        const CPoint divider(column.right + 1, grid.GetHeaderArea().CenterPoint().y);
        Press(divider);
        ASSERT_TRUE(LxGridCtrlTestAccess::ColumnResizing(grid)) << c.name;
        // The target is measured from the column's left edge, so the distance is the new width:
        // 120 pixels give a width of 120. A target of 3 pixels is stopped at the row height, the
        // smallest width this drag can reach.
        const CPoint end = c.moveTo == 0 ? divider : CPoint(column.left + c.moveTo, divider.y);
        if (c.moveTo != 0)
            Move(end);
        Release(end);
        EXPECT_FALSE(LxGridCtrlTestAccess::ColumnResizing(grid)) << c.name;
        EXPECT_EQ(grid.GetColumnsInfo().GetColumnWidth(1), c.expected) << c.name;
        // Back to the starting width, which the first case compares with and the later ones drag
        // from.
        grid.SetColumnWidth(1, width);
        grid.AdjustLayout();
    }
}

TEST_F(GridClicks, HotHeaderItemFollowsThePointerAndLeavesWithIt)
{
    CRect column;
    grid.GetColumnsInfo().GetColumnRect(2, column);
    // Sent without a button flag, so it is plain pointer movement and not a drag.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(column.CenterPoint().x, column.CenterPoint().y));
    EXPECT_EQ(grid.GetColumnsInfo().m_nHotColumn, 2);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Cell(2, 2).x, Cell(2, 2).y));
    EXPECT_EQ(grid.GetColumnsInfo().m_nHotColumn, -1);
    // Makes the item hot again. Without this the index would be -1 before the leave message, and
    // the last check would prove nothing.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(column.CenterPoint().x, column.CenterPoint().y));
    grid.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(grid.GetColumnsInfo().m_nHotColumn, -1);
}

TEST_F(GridClicks, CancelModeEndsAPendingClickAndReleasesTheMouse)
{
    // The press is left without a release; the cancel message alone has to end the tracking, drop
    // the open click and free the mouse.
    Press(Cell(2, 1));
    ASSERT_TRUE(LxGridCtrlTestAccess::MouseTracking(grid));
    grid.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(LxGridCtrlTestAccess::MouseTracking(grid));
    EXPECT_FALSE(LxGridCtrlTestAccess::ClickPending(grid));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// ---- Program requests ----

TEST_F(GridClicks, SetCurSelSelectsAndExtendsWithRangeNotifications)
{
    grid.InsertColumn(3, L"Column 3", 60);
    grid.InsertColumn(4, L"Column 4", 60);
    // Two more cells for each row, to match the two new columns; the request for column 4 below
    // needs a cell there.
    for (int r = 0; r < 8; ++r) {
        grid.GetRow(r)->AddItem(new CLxGridItem(COleVariant(L"x")));
        grid.GetRow(r)->AddItem(new CLxGridItem(COleVariant(L"y")));
    }
    grid.AdjustLayout();
    owner.Reset();
    EXPECT_TRUE(grid.SetCurSel(CLxGridItemID(3, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, TRUE));
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(3, 2));
    EXPECT_EQ(LxGridCtrlTestAccess::LastSel(grid), CLxGridItemID(3, 2));
    CLxGridRange range;
    ASSERT_TRUE(grid.GetSelection(0, range));
    EXPECT_EQ(range, CLxGridRange(2, 3, 2, 3));
    EXPECT_EQ(owner.selChanged, 1);
    EXPECT_EQ(owner.notes, "SE");
    owner.Reset();
    EXPECT_TRUE(grid.SetCurSel(CLxGridItemID(5, 4), DIRU_GRID_SEL_EXTEND | DIRU_GRID_SEL_SELECT, TRUE));
    // Extending keeps the focus at (3, 2) and moves the last cell to (5, 4); the range spans both,
    // columns 2 to 4 and rows 3 to 5. The owner gets notes for the old range going and the larger
    // one coming, but a single selection message.
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(3, 2));
    EXPECT_EQ(LxGridCtrlTestAccess::LastSel(grid), CLxGridItemID(5, 4));
    ASSERT_EQ(grid.GetSelectionCount(), 1);
    grid.GetSelection(0, range);
    EXPECT_EQ(range, CLxGridRange(2, 3, 4, 5));
    EXPECT_EQ(owner.notes, "seSE");
    EXPECT_EQ(owner.selChanged, 1);
}

TEST_F(GridClicks, ExtendingWithoutRedrawLeavesTheOldRangeToBePaintedLater)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    grid.UpdateWindow();
    const struct {
        const char* name;
        DWORD mode;
    } cases[] = {{"extend", DIRU_GRID_SEL_EXTEND | DIRU_GRID_SEL_SELECT}, {"drag", DIRU_GRID_SEL_DRAG}};
    for (const auto& c : cases) {
        grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        const CPoint old = Cell(2, 1);
        // Clears the area marked by the selection before, so that the update region read below
        // shows the effect of the extending call alone.
        grid.ValidateRect(nullptr);
        EXPECT_TRUE(grid.SetCurSel(CLxGridItemID(4, 2), c.mode, FALSE)) << c.name;
        CLxGridRange range;
        ASSERT_TRUE(grid.GetSelection(0, range)) << c.name;
        EXPECT_EQ(CLxGridRange(1, 2, 2, 4), range) << c.name;
        // GetUpdateRgn fills a region that has to exist already, hence the empty one made here. It
        // belongs to the test and is deleted at the end of each round.
        HRGN update = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(grid.m_hWnd, update, FALSE);
        EXPECT_FALSE(::PtInRegion(update, old.x, old.y)) << c.name;
        ::DeleteObject(update);
    }
}

TEST_F(GridClicks, SetCurSelRequestsAndTheirAnswers)
{
    struct Case
    {
        const char* name;
        CLxGridItemID before; // selected first with 0x88 unless no cell
        CLxGridItemID id;
        DWORD mode;
        BOOL answer;
        // The number of ranges after the request. In the refused cases it is the one range
        // selected beforehand, which has to come through unchanged.
        int ranges;
        CLxGridRange range; // the first range when there is one
        CLxGridItemID focus;
        // In these cases the owner is told once where the request answers TRUE, and not at all
        // where it answers FALSE. "focus outside the selection" answers TRUE although neither the
        // range nor the focus differs afterwards.
        int notified;
    };
    // A part of -1 takes in the whole direction: with three columns and eight rows, id (4, -1)
    // gives the range (0, 4, 2, 4) and id (-1, 1) gives (1, 0, 1, 7). The pair (-2, -2) stands for
    // everything and stays as the focus, but with a single -2 that part turns into 0.
    const Case cases[] = {
        {"row id spans the columns", {}, {4, -1}, 0x88, TRUE, 1, {0, 4, 2, 4}, {4, -1}, 1},
        {"column id spans the rows", {}, {-1, 1}, 0x88, TRUE, 1, {1, 0, 1, 7}, {-1, 1}, 1},
        {"rows bit on a cell", {}, {2, 1}, 0x8A, TRUE, 1, {0, 2, 2, 2}, {2, 1}, 1},
        {"clear", {2, 1}, {-1, -1}, 0, TRUE, 0, {}, {-1, -1}, 1},
        {"select all", {}, {-2, -2}, 0x1, TRUE, 1, {0, 0, 2, 7}, {-2, -2}, 1},
        {"select all keeps the focus", {2, 1}, {}, 0x1, TRUE, 1, {0, 0, 2, 7}, {2, 1}, 1},
        {"one part -2 becomes 0", {}, {-2, 1}, 0x88, TRUE, 1, {1, 0, 1, 0}, {0, 1}, 1},
        {"new alone does nothing", {2, 1}, {5, 1}, 0x80, FALSE, 1, {1, 2, 1, 2}, {2, 1}, 0},
        {"focus outside the selection", {2, 1}, {5, 1}, 0x10, TRUE, 1, {1, 2, 1, 2}, {2, 1}, 1},
        {"focus on the last cell", {2, 1}, {2, 1}, 0x10, FALSE, 1, {1, 2, 1, 2}, {2, 1}, 0},
        {"same range twice", {2, 1}, {2, 1}, 0x208, TRUE, 1, {1, 2, 1, 2}, {2, 1}, 1},
    };
    for (const Case& c : cases) {
        grid.SetCurSel(CLxGridItemID(), 0, FALSE);
        // A case without a starting cell begins with nothing selected. The owner is reset after
        // this, so the starting selection does not count as a notification.
        if (!c.before.IsNoCell())
            grid.SetCurSel(c.before, 0x88, FALSE);
        owner.Reset();
        EXPECT_EQ(grid.SetCurSel(c.id, c.mode, TRUE), c.answer) << c.name;
        EXPECT_EQ(grid.GetSelectionCount(), c.ranges) << c.name;
        CLxGridRange range;
        if (c.ranges > 0 && grid.GetSelection(0, range)) {
            EXPECT_EQ(range, c.range) << c.name;
        }
        EXPECT_EQ(grid.GetCurSelItemID(), c.focus) << c.name;
        EXPECT_EQ(owner.selChanged, c.notified) << c.name;
    }
    grid.SetCurSel(CLxGridItemID(), 0, FALSE);
    grid.SelectAll(FALSE);
    // The focus id is (-2, -2) here, which names no row; asking for the focused row still gives
    // row 0.
    EXPECT_EQ(grid.GetRow(0), grid.GetCurSelRow()) << "everything focused resolves to the first row";
    EXPECT_TRUE(grid.IsAllSelected());
}

TEST_F(GridClicks, AGridWithoutColumnsClearsEveryRequest)
{
    grid.SetCurSel(CLxGridItemID(2, 1), 0x88, FALSE);
    // The columns go while a cell is still selected. A request for a cell, a row or a column then
    // answers TRUE but leaves no range and no focus, the same end state as clearing.
    grid.DeleteAllColumns();
    for (CLxGridItemID id : {CLxGridItemID(1, 1), CLxGridItemID(1, -1), CLxGridItemID(-1, 1)}) {
        EXPECT_TRUE(grid.SetCurSel(id, 0x88, FALSE));
        EXPECT_EQ(grid.GetSelectionCount(), 0);
        EXPECT_TRUE(grid.GetCurSelItemID().IsNull());
    }
}

TEST_F(GridClicks, CtrlClickCutLeavesTheRangeMinusTheCell)
{
    grid.SetCtrlClickDeselects(TRUE);
    // Sets one corner, and the next call extends to the opposite one, so all 24 cells are selected
    // in a single range. The Ctrl click then has to take out one cell in its middle and leave the
    // other 23.
    grid.SetCurSel(CLxGridItemID(0, 0), 0x88, FALSE);
    grid.SetCurSel(CLxGridItemID(7, 2), 0x108, FALSE);
    Click(Cell(5, 1), {VK_CONTROL});
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(0, 0));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.IsItemSelected(CLxGridItemID(r, c)), !(r == 5 && c == 1)) << r << "," << c;
    // The cells are asked too, not just the grid: the cut cell belongs to no range any more, and
    // its right neighbour still does.
    EXPECT_EQ(grid.GetRow(5)->GetItem(1)->GetSelectedRange(), nullptr);
    EXPECT_NE(grid.GetRow(5)->GetItem(2)->GetSelectedRange(), nullptr);
}

TEST_F(GridClicks, HeaderClicksSelectColumnsWhenTheHeaderAllowsIt)
{
    struct Case
    {
        const char* name;
        DWORD flags;
        BOOL wholeRow;
        // Shift is held for the second click alone, so the first one sets the fixed end: columns 0
        // and then 2 give "012". Ctrl is held for both clicks, because a movable header ignores a
        // click without a key; this gives "02", column 1 staying out.
        std::vector<int> keys; // held for the second click
        std::string columns;   // columns selected as whole columns
    };
    const Case cases[] = {
        {"click selects", 8 | 4, FALSE, {}, "2"},
        {"shift extends", 8 | 4, FALSE, {VK_SHIFT}, "012"},
        {"ctrl adds", 8 | 4, FALSE, {VK_CONTROL}, "02"},
        {"movable header needs a key", 0xFFFFFFFF, FALSE, {}, ""},
        {"movable header with ctrl", 0xFFFFFFFF, FALSE, {VK_CONTROL}, "02"},
        {"not in whole-row selection", 8 | 4, TRUE, {}, ""},
        {"not without the flag", 4, FALSE, {VK_SHIFT}, ""},
    };
    for (const Case& c : cases) {
        grid.SetCurSel(CLxGridItemID(), 0, FALSE);
        grid.SetHeaderFlags(c.flags);
        grid.SetWholeRowSelection(c.wholeRow);
        CRect first, third;
        grid.GetColumnsInfo().GetColumnRect(0, first);
        grid.GetColumnsInfo().GetColumnRect(2, third);
        Click(first.CenterPoint(), c.keys == std::vector<int>{VK_CONTROL} ? c.keys : std::vector<int>{});
        Click(third.CenterPoint(), c.keys);
        std::string columns;
        for (int column = 0; column < 3; ++column)
            if (grid.IsColumnSelected(column, TRUE))
                columns += static_cast<char>('0' + column);
        EXPECT_EQ(columns, c.columns) << c.name;
        // A header click has to end its tracking with the release, also in the cases where it
        // selects nothing.
        EXPECT_FALSE(LxGridCtrlTestAccess::MouseTracking(grid)) << c.name;
    }
}

TEST_F(GridClicks, DraggingAcrossTheHeaderExtendsTheColumns)
{
    grid.SetHeaderFlags(8 | 4);
    CRect first, third;
    grid.GetColumnsInfo().GetColumnRect(0, first);
    grid.GetColumnsInfo().GetColumnRect(2, third);
    Press(first.CenterPoint());
    ASSERT_TRUE(LxGridCtrlTestAccess::HeaderDragSelect(grid));
    Move(third.CenterPoint());
    Release(third.CenterPoint());
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(grid.IsColumnSelected(column, TRUE)) << column;
    // Row -1 with column 0 means the whole first column. The focus stays where the drag began,
    // although the selection reaches to column 2.
    EXPECT_EQ(grid.GetCurSelItemID(), CLxGridItemID(-1, 0));
}

namespace {

// A row that records the selection hooks the grid calls on it.
class HookedRow : public CLxGridRow
{
public:
    // Keeps the row at the other end of each change, so a test can check who handed the selection
    // to whom. A null entry means that no row had it before.
    void OnSelectionGained(CLxGridRow* oldRow) override { gainedFrom.push_back(oldRow); }
    void OnSelectionLost(CLxGridRow* newRow) override { lostTo.push_back(newRow); }
    void OnClickRow(CPoint) override { ++clicks; }
    std::vector<CLxGridRow*> gainedFrom, lostTo;
    int clicks = 0;
};

} // namespace

TEST_F(GridClicks, SingleWholeRowSelectionTellsTheRowsThatGainAndLoseIt)
{
    auto* first = new HookedRow;
    auto* second = new HookedRow;
    for (HookedRow* row : {first, second}) {
        for (int c = 0; c < 3; ++c)
            row->AddItem(new CLxGridItem(COleVariant(L"hooked")));
        // The fixture has filled rows 0 to 7, so these two become rows 8 and 9, the numbers
        // clicked below.
        grid.AddRow(row, FALSE);
    }
    grid.SetSingleSelection(TRUE);
    grid.SetWholeRowSelection(TRUE);
    grid.AdjustLayout();
    Click(Cell(8, 1));
    Click(Cell(9, 2));
    // This is a list with one null entry, not an empty list: the hook was called once and no row
    // had been selected before.
    EXPECT_EQ(first->gainedFrom, std::vector<CLxGridRow*>{nullptr});
    EXPECT_EQ(first->lostTo, std::vector<CLxGridRow*>{second});
    EXPECT_EQ(second->gainedFrom, std::vector<CLxGridRow*>{first});
    EXPECT_TRUE(second->lostTo.empty());
    grid.SetWholeRowSelection(FALSE);
    // The same change of row as before, but in cell selection: the row that is left must not be
    // told.
    Click(Cell(8, 0));
    EXPECT_EQ(second->lostTo.size(), 0u) << "only in whole-row single selection";
}

TEST_F(GridClicks, DraggingBelowTheListScrollsAndExtendsToTheEdge)
{
    // Forty rows do not fit into the list, so there is something to scroll.
    for (int r = 8; r < 40; ++r)
        AddTextRow(r, 3);
    grid.AdjustLayout();
    ASSERT_EQ(grid.GetVertScrollOffset(), 0);
    const CPoint start = Cell(0, 0);
    Press(start);
    // 30 pixels below the list. This one move has to scroll and to extend the range from row 0
    // down to the row at the lower edge.
    Move(CPoint(start.x, grid.GetListArea().bottom + 30));
    EXPECT_GT(grid.GetVertScrollOffset(), 0) << "one line scrolled";
    ASSERT_EQ(grid.GetSelectionCount(), 1);
    CLxGridRange range;
    grid.GetSelection(0, range);
    EXPECT_EQ(range.m_nTop, 0);
    EXPECT_GT(range.m_nBottom, 5) << "down to the row at the list's bottom edge";
    CLxGridRow* last = grid.GetRow(range.m_nBottom);
    grid.SyncRowPosition(last);
    // The last selected row must begin at or above the list's lower edge; the range may not run on
    // to rows that are still out of sight.
    EXPECT_LE(last->GetRect().top, grid.GetListArea().bottom);
    Release(CPoint(start.x, grid.GetListArea().bottom + 30));
    EXPECT_FALSE(LxGridCtrlTestAccess::MouseTracking(grid));
}

TEST_F(GridClicks, RowHeaderPressOnSelectedRowsWaitsForTheRelease)
{
    grid.EnableRowHeader(TRUE);
    grid.SetRowHeaderWidth();
    grid.AdjustLayout();
    const int x = grid.GetRowHeaderArea().CenterPoint().x;
    Click(CPoint(x, Cell(2, 0).y));
    Click(CPoint(x, Cell(5, 0).y), {VK_SHIFT});
    ASSERT_EQ(SelectedRows(0), "2345");
    // Row 3 lies inside the selected rows 2 to 5, so the press cannot tell yet whether a click or
    // an item drag is meant. The selection stays until the release, which makes it a click and
    // leaves row 3 alone.
    Press(CPoint(x, Cell(3, 0).y));
    EXPECT_TRUE(LxGridCtrlTestAccess::DragPending(grid)) << "a press on selected rows may become an item drag";
    EXPECT_EQ(SelectedRows(0), "2345");
    Release(CPoint(x, Cell(3, 0).y));
    EXPECT_FALSE(LxGridCtrlTestAccess::DragPending(grid));
    EXPECT_EQ(SelectedRows(0), "3") << "released in place it was a click on that row";
}

TEST_F(GridClicks, HeaderCheckBoxClickAsksTheOwnerFirst)
{
    grid.GetColumnsInfo().EnableHeaderCheckBox(TRUE);
    CRect first;
    grid.GetColumnsInfo().GetColumnRect(0, first);
    const int y = grid.GetHeaderArea().CenterPoint().y;
    int x = first.left;
    // Looks for the check box pixel by pixel, because its place depends on what stands before it
    // in the item. The loop stops at the first x where the hit test gives column 0 and area 3, the
    // box; if there is none, x ends at the right edge and the assertion below fails.
    for (int area = -1; x < first.right; ++x)
        if (grid.GetColumnsInfo().HitTestColumn(x, y, FALSE, 2, &area) == 0 && area == 3)
            break;
    ASSERT_LT(x, first.right) << "the first header item shows the check box";
    struct Case
    {
        LRESULT answer;
        int state;
    };
    // The state carries over: answer 0 turns it from 0 to 1, answer 1 means that the owner has
    // dealt with the click and it stays 1, and the next answer 0 turns it back to 0.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{0, 0}}) {
        owner.checkAnswer = c.answer;
        owner.headerChecks.clear();
        Click(CPoint(x, y));
        EXPECT_EQ(owner.headerChecks, std::vector<int>{0});
        EXPECT_EQ(grid.GetColumnsInfo().GetHeaderCheckState(), c.state) << "answer " << c.answer;
    }
    EXPECT_EQ(grid.GetSelectionCount(), 0);
}

TEST_F(GridClicks, FocusFlagFollowsTheKeyboardFocusButNotIntoTheGridsChildren)
{
    owner.ShowWindow(SW_SHOW);
    // This test moves the real keyboard focus, so the shown owner must have input focus first;
    // otherwise the SetFocus calls below could fail for reasons outside the grid.
    ASSERT_TRUE(WaitForInputFocus(owner.m_hWnd));
    CWnd child;
    ASSERT_TRUE(child.Create(L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &grid, 55));
    CWnd outside;
    ASSERT_TRUE(outside.Create(L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(450, 0, 500, 20), &owner, 56));
    grid.SetFocus();
    ASSERT_EQ(grid.m_hWnd, ::GetFocus()) << "the focus went to " << DescribeWindow(::GetFocus());
    EXPECT_TRUE(grid.IsFocused());
    child.SetFocus();
    EXPECT_TRUE(grid.IsFocused()) << "an editor of the grid keeps the grid focused";
    grid.SetFocus();
    outside.SetFocus();
    EXPECT_FALSE(grid.IsFocused());
    // Both CWnd objects end with the test body, before the fixture closes the grid and the owner,
    // so their windows are destroyed here.
    child.DestroyWindow();
    outside.DestroyWindow();
}

TEST_F(GridClicks, EscapeEndsATrackedResizeWithoutLiveChangesAndKeepsTheWidth)
{
    // Without live changes the drag moves just a marker line, and the column keeps its width while
    // the button is down. This is what lets Escape give up the resize with nothing to undo.
    grid.SetLiveColumnResize(FALSE);
    ASSERT_GT(grid.GetTreeColumnIndent() + grid.GetGroupingIndent(), 0) << "the first column has indents";
    // The start line stands at the item's left edge, the first column's indents included.
    for (int c : {1, 0}) {
        CRect column;
        grid.GetColumnsInfo().GetColumnRect(c, column);
        const int width = grid.GetColumnsInfo().GetColumnWidth(c);
        const CPoint divider(column.right + 1, grid.GetHeaderArea().CenterPoint().y);
        Press(divider);
        ASSERT_TRUE(LxGridCtrlTestAccess::ColumnResizing(grid)) << c;
        // Ten pixels left of the column's right edge. The moving line has to follow to that x,
        // while the start line stays at the column's left edge.
        Move(CPoint(column.right - 10, divider.y));
        EXPECT_EQ(column.right - 10, LxGridCtrlTestAccess::TrackerLineRect(grid).left) << c;
        EXPECT_EQ(column.left, LxGridCtrlTestAccess::TrackerStartRect(grid).left) << c;
        // No button release is sent: Escape alone has to end the resize, empty both lines and give
        // the mouse back.
        grid.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_FALSE(LxGridCtrlTestAccess::ColumnResizing(grid)) << c;
        EXPECT_TRUE(LxGridCtrlTestAccess::TrackerLineRect(grid).IsRectEmpty()) << c;
        EXPECT_TRUE(LxGridCtrlTestAccess::TrackerStartRect(grid).IsRectEmpty()) << c;
        EXPECT_EQ(width, grid.GetColumnsInfo().GetColumnWidth(c)) << c;
        EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture()) << c;
    }
}

TEST_F(GridClicks, HeaderTooltipNamesATruncatedColumnOnItsBodyOnly)
{
    grid.GetColumnsInfo().SetHeaderTextTruncated(0, TRUE);
    grid.GetColumnsInfo().SetHeaderTextTruncated(1, FALSE);
    // The border place lies within the hit tolerance right of the item, over the next one.
    enum Place { body, border, borderBeyond, checkBox };
    struct Case
    {
        int column;
        Place place;
        const wchar_t* text;
    };
    const Case cases[] = {{0, body, L"Column 0"}, {1, body, L""},   {0, border, L""},
                          {0, borderBeyond, L""}, {1, border, L""}, {0, checkBox, L""}};
    for (const Case& c : cases) {
        grid.GetColumnsInfo().EnableHeaderCheckBox(c.place == checkBox);
        CRect item;
        grid.GetColumnsInfo().GetColumnRect(c.column, item);
        CPoint screen = item.CenterPoint();
        if (c.place == border)
            screen.x = item.right;
        if (c.place == borderBeyond)
            screen.x = item.right + 2;
        int area = -1;
        // The header check box sits after the first column's indents.
        for (int x = item.left; c.place == checkBox && x < item.right && area != 3; ++x) {
            screen.x = x;
            grid.GetColumnsInfo().HitTestColumn(screen.x, screen.y, FALSE, 2, &area);
        }
        // Confirms that the point really lies where the case means it to. With the tolerance of 2,
        // even right + 2 still counts as this column's border and not as the next item's body.
        ASSERT_EQ(c.column, grid.GetColumnsInfo().HitTestColumn(screen.x, screen.y, FALSE, 2, &area)) << c.place;
        // The hit test answers 0 for the body, 3 for the check box and 1 for the border.
        ASSERT_EQ(c.place == body ? 0 : c.place == checkBox ? 3 : 1, area) << c.place;
        grid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // Asks for the text as a tooltip control would. The structure starts zeroed, so a text
        // pointer that is not null shows that the grid answered; an empty text is its answer where
        // no tip should appear.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = grid.GetToolTip() != nullptr ? grid.GetToolTip()->GetSafeHwnd() : nullptr;
        info.hdr.idFrom = 1;
        info.hdr.code = TTN_NEEDTEXTW;
        grid.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(nullptr, info.lpszText) << c.column << " / " << c.place;
        EXPECT_STREQ(c.text, info.lpszText) << c.column << " / " << c.place;
    }
}

TEST_F(GridClicks, HeaderTooltipAnswersOnlyTheGridsOwnTooltip)
{
    ASSERT_NE(nullptr, grid.GetToolTip());
    // The pointer rests on a truncated header in all three cases, so there would be a text to
    // give. A missing answer can then come just from the sending window or the tool's number.
    grid.GetColumnsInfo().SetHeaderTextTruncated(0, TRUE);
    CRect item;
    grid.GetColumnsInfo().GetColumnRect(0, item);
    CPoint screen = item.CenterPoint();
    grid.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    struct Case {
        const char* name;
        HWND from;
        UINT_PTR id;
        BOOL answered;
    };
    const Case cases[] = {
        {"the grid's tooltip", grid.GetToolTip()->GetSafeHwnd(), 1, TRUE},
        {"another window's tooltip", grid.GetParent()->GetSafeHwnd(), 1, FALSE},
        {"another tool", grid.GetToolTip()->GetSafeHwnd(), 2, FALSE},
    };
    for (const Case& c : cases) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = c.from;
        info.hdr.idFrom = c.id;
        info.hdr.code = TTN_NEEDTEXTW;
        grid.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&info));
        if (c.answered) {
            ASSERT_NE(nullptr, info.lpszText) << c.name;
            EXPECT_STREQ(L"Column 0", info.lpszText) << c.name;
        } else {
            EXPECT_EQ(nullptr, info.lpszText) << c.name;
        }
    }
}

TEST_F(GridClicks, EachMoveNearAnEdgeScrollsOneLineMoreThanTheSelectionStep)
{
    for (int r = 8; r < 60; ++r)
        AddTextRow(r, 3);
    grid.AdjustLayout();
    const int h = grid.GetPlainRowHeight();
    struct Case {
        const char* name;
        int startOffsetRows; // rows scrolled before the press
        int pressRow;
        int moveY; // relative to the list: >0 below the bottom, <0 above the top, 0 the middle
        int moves;
        int expectedRows; // rows scrolled by the moves
    };
    // Each move outside the list scrolls two lines: three moves below it give 6 rows, two moves
    // above it give -4, from row 20 back to 16. Moves in the middle do not scroll. For the upward
    // case the press is on row 25, which is in view once 20 rows are scrolled away.
    const Case cases[] = {
        {"below the bottom", 0, 0, 30, 3, 6},
        {"above the top", 20, 25, -10, 2, -4},
        {"in the middle", 0, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        // Ends a drag that a failed case might have left open, before the offset is set back to
        // the top.
        grid.SendMessage(WM_LBUTTONUP, 0, 0);
        LxGridCtrlTestAccess::VertScrollOffset(grid) = 0;
        for (int i = 0; i < c.startOffsetRows; ++i)
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
        const int before = grid.GetVertScrollOffset();
        // Makes sure that the line scrolls took full effect; otherwise the rows scrolled by the
        // moves would be measured from a wrong start.
        ASSERT_EQ(c.startOffsetRows * h, before) << c.name;
        const CPoint start = Cell(c.pressRow, 0);
        Press(start);
        const CRect list = grid.GetListArea();
        const int y = c.moveY > 0 ? list.bottom + c.moveY : c.moveY < 0 ? list.top + c.moveY : list.CenterPoint().y;
        for (int i = 0; i < c.moves; ++i)
            Move(CPoint(start.x + 1 + i, y));
        EXPECT_EQ(c.expectedRows * h, grid.GetVertScrollOffset() - before) << c.name;
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x, y));
        EXPECT_FALSE(LxGridCtrlTestAccess::MouseTracking(grid)) << c.name;
    }
}

TEST_F(GridClicks, DropMarkerLiesAlongTheTargetRowsEdge)
{
    CLxGridRow* row = grid.GetRow(3);
    const CRect rect = row->GetRect();
    struct Case {
        CLxGridRow* target;
        int side;
        CRect expected;
    };
    const CRect list = grid.GetListArea();
    // The marker reaches from 2 pixels above the edge to 3 below it, 5 in height. Side 0 takes the
    // row's top edge and side 1 its bottom edge; without a target row it lies along the top of the
    // list.
    const Case cases[] = {
        {row, 0, CRect(rect.left, rect.top - 2, rect.right, rect.top + 3)},
        {row, 1, CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom + 3)},
        {nullptr, 0, CRect(list.left, list.top - 2, list.right, list.top + 3)},
    };
    for (const Case& c : cases) {
        grid.UpdateDropMarker(c.target, c.side);
        EXPECT_EQ(c.expected, LxGridCtrlTestAccess::DropMarkerRect(grid)) << c.side;
        EXPECT_EQ(5, LxGridCtrlTestAccess::DropMarkerRect(grid).Height());
    }
    // Ending the drag has to empty the marker, so that nothing of it stays behind in the grid.
    grid.EndDragItems();
    EXPECT_TRUE(LxGridCtrlTestAccess::DropMarkerRect(grid).IsRectEmpty());
    EXPECT_FALSE(grid.IsDragOverGrid());
}

namespace {

// A grid that counts the calls of its capture-release operation.
class CaptureHookGrid : public CLxGridCtrl {
public:
    // Counts the call and then does what the base class does, so the grid behaves the same and the
    // count shows who used the operation.
    BOOL ReleaseMouseCapture() override
    {
        ++calls;
        return CLxGridCtrl::ReleaseMouseCapture();
    }
    int calls = 0;
};

} // namespace

// The grid lets go of the mouse itself at the end of a drag or on cancel mode; the overridable release operation
// is for a derived grid's own use only.
TEST_F(GridClicks, GridReleasesTheCaptureWithoutTheOverridableOperation)
{
    CWnd host;
    CaptureHookGrid hooked;
    // A second grid with an owner of its own, since the fixture's grid is not of the counting
    // class. The test has to close both itself; the fixture's TearDown knows nothing of them.
    ASSERT_TRUE(OpenGridWindow(host, hooked, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 101));
    for (int i = 0; i < 3; ++i)
        hooked.InsertColumn(i, L"Column", 80);
    for (int r = 0; r < 8; ++r) {
        CLxGridRow* row = hooked.CreateRow(3);
        for (int c = 0; c < 3; ++c)
            row->GetItem(c)->SetValue(COleVariant(L"text"), FALSE);
        hooked.AddRow(row, FALSE);
    }
    hooked.AdjustLayout();
    auto cellPoint = [&](int row, int column) {
        CLxGridRow* r = hooked.GetRow(row);
        hooked.SyncRowPosition(r);
        return r->GetItem(column)->GetRect().CenterPoint();
    };
    // A drag over the rows, then cancel mode while the grid holds the capture.
    const CPoint from = cellPoint(0, 0), to = cellPoint(3, 1);
    {
        // The button counts as held for the press and the move, and is up again when the block
        // ends, before the release is sent.
        HeldKeys held(std::vector<int>{VK_LBUTTON});
        hooked.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        hooked.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    }
    ASSERT_EQ(hooked.GetSafeHwnd(), ::GetCapture());
    hooked.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_NE(hooked.GetSafeHwnd(), ::GetCapture());
    // The release above has freed the mouse, so the grid takes it again; otherwise cancel mode
    // would find nothing to let go of.
    hooked.SetCapture();
    hooked.SendMessage(WM_CANCELMODE);
    EXPECT_NE(hooked.GetSafeHwnd(), ::GetCapture());
    // Covers both ways out, the end of the drag and cancel mode: the mouse was freed twice and the
    // overridable operation was not called for either.
    EXPECT_EQ(0, hooked.calls);
    CloseGridWindow(host, hooked);
}
