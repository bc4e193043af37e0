// Find in a grid window: the match rules, where the search starts and ends, and what the owner is told.
#include "GridFixture.h"

#include "uilib/grid/GridFind.h"

#include <vector>

namespace {

// The grid's owner: keeps the find results it receives.
class FindOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_GRID_FIND_RESULT) {
            // The record is read while the message is handled: row, column and text are copied,
            // and a null text becomes an empty string.
            const auto* info = reinterpret_cast<const LX_GRID_FIND_RESULT_INFO*>(lParam);
            results.push_back(CLxGridItemID(info->nRow, info->nColumn));
            texts.push_back(info->pszText != nullptr ? CString(info->pszText) : CString());
            // A value other than 0, so that tests expecting 0 from the grid also show that the
            // owner's answer is not passed through.
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<CLxGridItemID> results;
    std::vector<CString> texts;
};

// Fixture with four rows and three columns whose labels name their place: "r2c1" is row 2, column
// 1. A whole cell search for such a text can therefore match one cell at most.
class GridFind : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        AddColumns(3, 80);
        for (int r = 0; r < 4; ++r)
            AddTextRow(r, 3);
        grid.AdjustLayout();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    void Focus(int row, int column)
    {
        // A negative row clears the current cell, which makes the next search start from its
        // default anchor.
        if (row < 0)
            grid.SetCurSel(CLxGridItemID(), 0, FALSE);
        else
            grid.SetCurSel(CLxGridItemID(row, column), DIRU_GRID_SEL_SELECT | DIRU_GRID_SEL_NEW, FALSE);
    }

    FindOwner owner;
};

TEST_F(GridFind, ItemTextMatch_FollowsCaseWholeWordAndWholeCell)
{
    struct Case {
        const wchar_t* label;
        const wchar_t* text;
        DWORD flags;
        DWORD mode;
        BOOL expected;
    };
    const DWORD cells = DIRU_GRID_FIND_CELLS;
    const DWORD whole = DIRU_GRID_FIND_CELLS | DIRU_GRID_FIND_WHOLE_CELL;
    // A whole word needs a delimiter or the end of the text on both sides; the full stop and the
    // hyphen count as delimiters. In "onion on" the first occurrence is part of a longer word, so
    // the matching has to go on to the second.
    const Case cases[] = {
        {L"turn on.", L"on", FR_DOWN | FR_WHOLEWORD, cells, TRUE},
        {L"on-line", L"on", FR_DOWN | FR_WHOLEWORD, cells, TRUE},
        {L"only", L"on", FR_DOWN | FR_WHOLEWORD, cells, FALSE},
        {L"onion", L"on", FR_DOWN | FR_WHOLEWORD, cells, FALSE},
        {L"onion on", L"on", FR_DOWN | FR_WHOLEWORD, cells, TRUE},
        {L"ON", L"on", FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, cells, FALSE},
        {L"ab", L"ab", FR_DOWN, whole, TRUE},
        {L"AB", L"ab", FR_DOWN, whole, TRUE},
        {L"AB", L"ab", FR_DOWN | FR_MATCHCASE, whole, FALSE},
        {L"abc", L"ab", FR_DOWN, whole, FALSE},
        {L"xabcx", L"ABC", FR_DOWN, cells, TRUE},
        {L"xabcx", L"ABC", FR_DOWN | FR_MATCHCASE, cells, FALSE},
        {L"xabcx", L"abc", FR_DOWN | FR_MATCHCASE, cells, TRUE},
        {L"", L"a", FR_DOWN, cells, FALSE},
        // An empty text matches nothing, also where it would stand between delimiters or equal an empty cell.
        {L"ab", L"", FR_DOWN | FR_MATCHCASE, cells, FALSE},
        {L"ab", L"", FR_DOWN, cells, FALSE},
        {L"", L"", FR_DOWN, whole, FALSE},
        {L" ab", L"", FR_DOWN | FR_WHOLEWORD, cells, FALSE},
        {L"ab", L"", FR_DOWN | FR_WHOLEWORD, cells, FALSE},
    };
    // One cell is enough: each case gives it a new label and builds fresh parameters, so nothing
    // carries over.
    CLxGridRow* row = grid.GetRow(0);
    CLxGridItem* item = row->GetItem(0);
    for (const Case& c : cases) {
        item->SetValue(COleVariant(c.label), FALSE);
        GridFindParams params;
        params.text = c.text;
        grid.MakeFindParams(params, c.flags, c.mode);
        EXPECT_EQ(c.expected, grid.IsItemTextMatch(item, params)) << c.label << " / " << c.text;
    }
}

TEST_F(GridFind, Find_StartsAfterTheFocusedCellAndStopsAtTheEnd)
{
    struct Case {
        int focusRow, focusColumn;
        const wchar_t* text;
        DWORD flags;
        DWORD mode;
        int row, column; // -1, -1: not found
    };
    // Whole cell mode ties a text like "r2c1" to one cell, so a wrong starting point or direction
    // shows up as a wrong result.
    const DWORD rows = DIRU_GRID_FIND_CELLS | DIRU_GRID_FIND_WHOLE_CELL;
    const DWORD columns = rows | DIRU_GRID_FIND_BY_COLUMNS;
    const DWORD down = FR_DOWN | FR_MATCHCASE;
    // The search steps off the current cell before it compares. By columns from (3, 0), the step
    // leads to (0, 1) and then (1, 1), which finds "r1c1" but has already passed "r0c0". Without
    // FR_DOWN it runs backwards, from (2, 0) to (1, 2). With FR_REPLACE nothing is found, even in
    // the very next cell.
    const Case cases[] = {
        {-1, -1, L"r0c1", down, rows, 0, 1},   // no focus: the anchor is (0, 0), the next cell is searched
        {-1, -1, L"r0c0", down, rows, -1, -1}, // the anchor itself is not examined
        {2, 1, L"r2c1", down, rows, -1, -1},   // the focused cell is the only match
        {2, 1, L"r1c0", down, rows, -1, -1},   // no wrap-around past the last row
        {3, 2, L"r0c0", down, rows, 0, 0},     // a step from the last cell wraps to the first
        {2, 0, L"r1c2", FR_MATCHCASE, rows, 1, 2},
        {2, 0, L"r3c0", FR_MATCHCASE, rows, -1, -1},
        {-1, -1, L"r2c0", down, columns, 2, 0},
        {3, 0, L"r0c0", down, columns, -1, -1}, // the step moves on to the next column
        {3, 0, L"r1c1", down, columns, 1, 1},
        {0, 2, L"r3c1", FR_MATCHCASE, columns, 3, 1},
        {-1, -1, L"R0C2", FR_DOWN, rows, 0, 2},
        {-1, -1, L"R0C2", down, rows, -1, -1},
        {-1, -1, L"c2", down, DIRU_GRID_FIND_CELLS, 0, 2},
        {1, 1, L"r1c2", down | FR_REPLACE, rows, -1, -1},
        {-1, -1, L"", down, rows, -1, -1},
    };
    for (const Case& c : cases) {
        // A hit moves the current cell, so each case has to set its own start.
        Focus(c.focusRow, c.focusColumn);
        const BOOL found = grid.Find(c.text, c.flags, c.mode);
        EXPECT_EQ(c.row >= 0, found) << c.text;
        if (c.row >= 0) {
            EXPECT_EQ(CLxGridItemID(c.row, c.column), grid.GetCurSelItemID()) << c.text;
            // This stops the test before back() is called on an empty vector.
            ASSERT_FALSE(owner.results.empty());
            EXPECT_EQ(CLxGridItemID(c.row, c.column), owner.results.back()) << c.text;
            EXPECT_EQ(CString(c.text), owner.texts.back());
        }
    }
}

TEST_F(GridFind, Find_InAGroupedGridWalksEveryShownRow)
{
    // Two groups: [a] r0 r1 [b] r2 r3, six places in all with the group rows.
    for (int r = 0; r < 4; ++r)
        grid.GetRow(r)->GetItem(2)->SetValue(COleVariant(r < 2 ? L"a" : L"b"), FALSE);
    grid.GetColumnsInfo().InsertGroupColumn(0, 2);
    // The regrouping becomes visible in the positions after the layout is marked dirty and
    // computed again.
    grid.SetLayoutDirty(TRUE);
    grid.AdjustLayout();
    // Positions include the two group rows, the row count does not. A search limited to the row
    // count of 4 would end at position 3, the second group row, and never reach r2 and r3.
    ASSERT_EQ(6, grid.GetPositionCount());
    ASSERT_EQ(4, grid.GetRowCount());
    // A null marks a group row. The order is checked before searching because the expected results
    // below are positions: r3 is the fourth data row but stands at 5.
    const wchar_t* shown[] = {nullptr, L"r0c0", L"r1c0", nullptr, L"r2c0", L"r3c0"};
    for (int p = 0; p < 6; ++p) {
        const CLxGridRow* row = grid.GetRowAtPosition(p);
        ASSERT_NE(nullptr, row);
        ASSERT_EQ(shown[p] == nullptr, row->IsAutoGroup() != FALSE) << p;
        if (shown[p] != nullptr) {
            ASSERT_EQ(CString(shown[p]), row->GetItem(0)->GetLabel()) << p;
        }
    }
    struct Case {
        int focusRow, focusColumn; // -2: the last visible column
        const wchar_t* text;
        DWORD flags;
        DWORD mode;
        int row, column; // -1, -1: not found
    };
    const DWORD rows = DIRU_GRID_FIND_CELLS | DIRU_GRID_FIND_WHOLE_CELL;
    const DWORD columns = rows | DIRU_GRID_FIND_BY_COLUMNS;
    // From the last column of position 4, the next step goes to position 5 and not back to the
    // top. The upward cases without a current cell begin at the other end, so they reach r3 at
    // position 5.
    const Case cases[] = {
        {4, 0, L"r3c0", FR_DOWN, rows, 5, 0},    // on into the last group's rows
        {4, -2, L"r0c0", FR_DOWN, rows, -1, -1}, // no wrap before the last place
        {-1, -1, L"r3c1", 0, rows, 5, 1},        // upwards from the top starts at the last place
        {4, 0, L"r3c0", FR_DOWN, columns, 5, 0}, // down the column to the last place
        {-1, -1, L"r3c0", 0, columns, 5, 0},     // up from the top starts at the last place
    };
    const int lastColumn = grid.GetColumnsInfo().GetLastVisibleColumn();
    for (const Case& c : cases) {
        // The last visible column is looked up after grouping, so the case holds whichever columns
        // the grouping leaves visible.
        Focus(c.focusRow, c.focusColumn == -2 ? lastColumn : c.focusColumn);
        const BOOL found = grid.Find(c.text, c.flags | FR_MATCHCASE, c.mode);
        EXPECT_EQ(c.row >= 0, found) << c.text;
        if (c.row >= 0) {
            EXPECT_EQ(CLxGridItemID(c.row, c.column), grid.GetCurSelItemID()) << c.text;
        }
    }
}

TEST_F(GridFind, Find_SkipsHiddenColumns)
{
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.AdjustLayout();
    Focus(-1, -1);
    // The text "r1c1" is in the hidden column and nowhere else, while its neighbour in column 2
    // must still be found.
    EXPECT_FALSE(grid.Find(L"r1c1", FR_DOWN, DIRU_GRID_FIND_CELLS));
    EXPECT_TRUE(grid.Find(L"r1c2", FR_DOWN, DIRU_GRID_FIND_CELLS));
    EXPECT_EQ(CLxGridItemID(1, 2), grid.GetCurSelItemID());
}

TEST_F(GridFind, RepeatedSearchMessage_TellsTheOwnerWhatWasFound)
{
    // A message registered under the same string has the same number throughout the session, so
    // this is the one the common Find dialog sends to its owner.
    const UINT message = ::RegisterWindowMessageW(L"commdlg_FindReplace");
    // The last search is shared outside this grid. Through the reference the test changes the
    // shared state itself, so a copy is kept and written back at the end.
    LxGridFindState& last = LxGridLastFind();
    const LxGridFindState saved = last;
    last.text = L"r2c2";
    last.flags = FR_DOWN;
    last.mode = DIRU_GRID_FIND_CELLS | DIRU_GRID_FIND_WHOLE_CELL;
    Focus(-1, -1);
    // With no dialog record in lParam, the grid repeats the stored search. It returns 0 although
    // the owner answered 7.
    EXPECT_EQ(0, grid.SendMessage(message, 0, 0));
    ASSERT_EQ(1u, owner.results.size());
    EXPECT_EQ(CLxGridItemID(2, 2), owner.results[0]);
    // The same search again from the hit finds nothing: the owner hears (-1, -1).
    EXPECT_EQ(0, grid.SendMessage(message, 0, 0));
    ASSERT_EQ(2u, owner.results.size());
    EXPECT_EQ(CLxGridItemID(-1, -1), owner.results[1]);
    EXPECT_EQ(CString(L"r2c2"), owner.texts[1]);
    last = saved;
}

TEST_F(GridFind, FindDialog_OpensOnceAndClearsTheGridWhenClosed)
{
    ASSERT_TRUE(grid.OpenFindDialog(TRUE));
    CWnd* dialog = grid.GetFindDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(::IsWindow(dialog->GetSafeHwnd()));
    // A second request succeeds but keeps the dialog that is already open.
    EXPECT_TRUE(grid.OpenFindDialog(TRUE));
    EXPECT_EQ(dialog, grid.GetFindDialog());
    grid.CloseFindDialog();
    // Closing is completed through messages, so the pointer is checked after they have been
    // handled.
    PumpAppMessages(50);
    EXPECT_EQ(nullptr, grid.GetFindDialog());
}

TEST_F(GridFind, FindDialog_ClosesWithTheGridWindow)
{
    ASSERT_TRUE(grid.OpenFindDialog(TRUE));
    // The handle is kept instead of the object, since IsWindow can still be asked about it after
    // the dialog object is gone.
    const HWND dialog = grid.GetFindDialog()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(dialog));
    grid.DestroyWindow();
    EXPECT_EQ(nullptr, grid.GetFindDialog());
    EXPECT_EQ(nullptr, grid.GetToolTip());
    // The grid forgets its dialog at once, but the window may need some messages to go. The loop
    // waits for up to 40 rounds and ends as soon as it is destroyed.
    for (int i = 0; i < 40 && ::IsWindow(dialog); ++i)
        PumpAppMessages(25);
    EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(GridFind, DialogRequestSearchesWithItsTextAndFlagsAndKeepsThem)
{
    const UINT message = ::RegisterWindowMessageW(L"commdlg_FindReplace");
    const LxGridFindState saved = LxGridLastFind();
    ASSERT_TRUE(grid.OpenFindDialog(TRUE));
    // The derived type gives access to m_fr, the record that a dialog passes with its request. The
    // test fills it in as if the user had typed there.
    auto* dialog = static_cast<CLxGridFindDlg*>(grid.GetFindDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(&grid, dialog->GetGrid());
    struct Case {
        const wchar_t* text;
        DWORD flags;
        int row, column;
    };
    // The cases run in this order from a single start at (2, 0). The first hit moves the current
    // cell to (2, 1), from where "c" is next found in "r2c2". "r2" is then refused as a whole word
    // because "c" follows it.
    const Case cases[] = {
        {L"R2C1", FR_DOWN | FR_FINDNEXT, 2, 1},                // whole cells are not asked by the dialog
        {L"c", FR_DOWN | FR_FINDNEXT | FR_MATCHCASE, 2, 2},    // a part of the next cell
        {L"r2", FR_DOWN | FR_FINDNEXT | FR_WHOLEWORD, -1, -1}, // not a word of "r2c2" or later cells
        {L"r1c1", FR_DOWN | FR_REPLACE, -1, -1},               // replacing is not supported
    };
    Focus(2, 0);
    for (const Case& c : cases) {
        owner.results.clear();
        ::lstrcpynW(dialog->m_fr.lpstrFindWhat, c.text, dialog->m_fr.wFindWhatLen);
        dialog->m_fr.Flags = c.flags;
        EXPECT_EQ(0, grid.SendMessage(message, 0, reinterpret_cast<LPARAM>(&dialog->m_fr)));
        // A failed search is reported as well, so the owner gets exactly one result in either
        // case.
        ASSERT_EQ(1u, owner.results.size()) << c.text;
        EXPECT_EQ(CLxGridItemID(c.row, c.column), owner.results[0]) << c.text;
        EXPECT_EQ(CString(c.text), LxGridLastFind().text);
        // The request replaces the stored search, flags included, whether or not it found
        // something.
        EXPECT_EQ(c.flags, LxGridLastFind().flags);
        EXPECT_EQ(DIRU_GRID_FIND_CELLS, LxGridLastFind().mode);
    }
    // A closing dialog asks for nothing.
    owner.results.clear();
    // With FR_DIALOGTERM set, the record announces the end of a dialog and must not start a
    // search.
    dialog->m_fr.Flags = FR_DIALOGTERM;
    grid.SendMessage(message, 0, reinterpret_cast<LPARAM>(&dialog->m_fr));
    EXPECT_TRUE(owner.results.empty());
    grid.CloseFindDialog();
    PumpAppMessages(50);
    EXPECT_EQ(nullptr, grid.GetFindDialog());
    LxGridLastFind() = saved;
}

TEST_F(GridFind, DialogRequestTakesClosingFromTheGridsOwnDialog)
{
    const UINT message = ::RegisterWindowMessageW(L"commdlg_FindReplace");
    const LxGridFindState saved = LxGridLastFind();
    ASSERT_TRUE(grid.OpenFindDialog(TRUE));
    auto* dialog = static_cast<CLxGridFindDlg*>(grid.GetFindDialog());
    ASSERT_NE(nullptr, dialog);
    ::lstrcpynW(dialog->m_fr.lpstrFindWhat, L"r2c1", dialog->m_fr.wFindWhatLen);
    // Another dialog's record sent to the grid while its own dialog is open.
    CFindReplaceDialog other;
    // This dialog is never opened; just its record is sent, pointing back at its own dialog.
    other.m_fr.lCustData = reinterpret_cast<LPARAM>(&other);
    struct Case {
        DWORD own, others;
        bool searched;
    };
    // The flags of the grid's own dialog decide, not those in the record that was sent. In the
    // first case the sent record says closing and the search still runs; in the second the own
    // dialog is closing and nothing is searched.
    const Case cases[] = {
        {FR_DOWN | FR_FINDNEXT, FR_DIALOGTERM, true},
        {FR_DIALOGTERM, FR_DOWN | FR_FINDNEXT, false},
    };
    for (const Case& c : cases) {
        Focus(-1, -1);
        owner.results.clear();
        dialog->m_fr.Flags = c.own;
        other.m_fr.Flags = c.others;
        EXPECT_EQ(0, grid.SendMessage(message, 0, reinterpret_cast<LPARAM>(&other.m_fr)));
        EXPECT_EQ(c.searched ? 1u : 0u, owner.results.size()) << c.own;
        if (c.searched && !owner.results.empty()) {
            // The hit is "r2c1", the text of the grid's own dialog; the other record was given
            // none.
            EXPECT_EQ(CLxGridItemID(2, 1), owner.results[0]);
        }
    }
    grid.CloseFindDialog();
    PumpAppMessages(50);
    EXPECT_EQ(nullptr, grid.GetFindDialog());
    LxGridLastFind() = saved;
}

TEST(GridFindReport, PreviewTextIsFoundAfterTheRowsCellsWithNoColumn)
{
    CWnd reportOwner;
    CLxReportCtrl report;
    ASSERT_TRUE(OpenGridWindow(reportOwner, report));
    report.EnableReportStyle(TRUE);
    report.InsertColumn(0, L"Subject", 100);
    report.InsertColumn(1, L"From", 100);
    // Row 1 has the word in its preview text alone, with a capital N, and row 2 has it in both a
    // cell and the preview. This separates the order of cells and previews from the order of rows.
    const wchar_t* previews[] = {L"nothing here", L"the Needle is here", L"needle again"};
    for (int r = 0; r < 3; ++r) {
        CLxGridRow* row = report.CreateRow(2);
        row->GetItem(0)->SetValue(COleVariant(r == 2 ? L"needle" : L"subject"), FALSE);
        row->GetItem(1)->SetValue(COleVariant(L"sender"), FALSE);
        static_cast<CLxReportRow*>(row)->SetPreviewText(previews[r]);
        report.AddRow(row, FALSE);
    }
    report.AdjustLayout();
    // Preview texts are searched when this flag is added to the cells.
    const DWORD both = DIRU_GRID_FIND_CELLS | DIRU_GRID_FIND_PREVIEW;
    report.SetCurSel(CLxGridItemID(), 0, FALSE);
    ASSERT_TRUE(report.Find(L"needle", FR_DOWN, both));
    // Column -1 stands for the preview text of row 1, which no column number could name.
    EXPECT_EQ(CLxGridItemID(1, -1), report.GetCurSelItemID());
    // From there the next row's cell comes before its preview text.
    report.SetCurSel(CLxGridItemID(1, 1), DIRU_GRID_SEL_SELECT | DIRU_GRID_SEL_NEW, FALSE);
    // The preview of row 1 also contains the word, yet a search starting at that row's last cell
    // goes on to row 2 and finds its first cell.
    ASSERT_TRUE(report.Find(L"needle", FR_DOWN, both));
    EXPECT_EQ(CLxGridItemID(2, 0), report.GetCurSelItemID());
    // Through the dialog a report grid searches the preview texts too.
    const LxGridFindState saved = LxGridLastFind();
    ASSERT_TRUE(report.OpenFindDialog(TRUE));
    auto* dialog = static_cast<CLxGridFindDlg*>(report.GetFindDialog());
    ::lstrcpynW(dialog->m_fr.lpstrFindWhat, L"again", dialog->m_fr.wFindWhatLen);
    dialog->m_fr.Flags = FR_DOWN | FR_FINDNEXT;
    // Clearing the current cell restarts the search at the top. "again" is in the preview of row 2
    // and nowhere else, so the hit at (2, -1) proves that previews were searched.
    report.SetCurSel(CLxGridItemID(), 0, FALSE);
    report.SendMessage(::RegisterWindowMessageW(L"commdlg_FindReplace"), 0, reinterpret_cast<LPARAM>(&dialog->m_fr));
    EXPECT_EQ(both, LxGridLastFind().mode);
    EXPECT_EQ(CLxGridItemID(2, -1), report.GetCurSelItemID());
    LxGridLastFind() = saved;
    CloseGridWindow(reportOwner, report);
}

} // namespace
