// The filter bar typed into, its keys and layout, and the default column filter's row test.
#include "GridFixture.h"
#include "GridTestAccess.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/grid/GridFilter.h"

#include <string>

namespace {

// Typed characters as the keyboard would send them to the focused window.
void TypeText(const std::wstring& text)
{
    // Each character becomes two INPUT records, key down and key up, so "ab" sends four.
    // KEYEVENTF_UNICODE carries the UTF-16 unit in wScan while the virtual key stays 0 from the
    // zero initialisation, so the result does not depend on the keyboard layout. An empty text
    // leaves the vector empty and nothing is typed.
    std::vector<INPUT> inputs;
    for (wchar_t ch : text) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = ch;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // SendInput just queues the keys. Pumping delivers them to the focused edit, so that the
    // checks after the call see the filter as typed.
    PumpAppMessages(60);
}

// The first two columns are the ones to filter by, the third names the row for Shown(). Ignoring
// case, "ab" is in rows one, two and four; "12" is in 4123, 123 and 12, so in rows one, three and
// four. The different overlaps tell one column's filter from the other's.
const wchar_t* const kRows[][3] = {
    {L"xAbx", L"4123", L"one"},
    {L"xAbx", L"4135", L"two"},
    {L"zz", L"123", L"three"},
    {L"AB", L"12", L"four"},
};

} // namespace

// Fixture with an open filter bar above the four rows of kRows in three columns of width 120.
// Tests either type through the real keyboard path with TypeInto or set a text by call, then
// compare Shown() with the row names they expect.
class GridFilterBarTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A failed assertion here leaves SetUp at once; GoogleTest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 420, 200), CRect(40, 40, 500, 300)));
        AddColumns(3, 120);
        for (const auto& texts : kRows) {
            CLxGridRow* row = grid.CreateRow(3);
            for (int c = 0; c < 3; ++c)
                row->GetItem(c)->SetValue(COleVariant(texts[c]), FALSE);
            grid.AddRow(row, FALSE);
        }
        grid.ShowFilterBar(TRUE, L"Filter");
        owner.ShowWindow(SW_SHOW);
        // Synthesised input goes to the foreground window, so the owner has to be visible and in
        // front before a test types or clicks.
        owner.SetForegroundWindow();
        PumpAppMessages(30);
    }
    void TearDown() override
    {
        // The windows go before the base fixture is torn down, the reverse of the order in SetUp.
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }

    CLxGridFilterEdit* Edit(int column)
    {
        // The downcast is unchecked: it relies on the columns info handing out edits of exactly
        // this class.
        return static_cast<CLxGridFilterEdit*>(grid.GetColumnsInfo().GetColumnFilterEdit(column));
    }

    // The third cell of every row the layout shows, in order.
    std::wstring Shown()
    {
        std::wstring shown;
        for (int i = 0; i < grid.GetRowCount(); ++i) {
            CLxGridRow* row = grid.GetRowAtPosition(i);
            // A position can hold no row, or a row that is invisible or laid out with an empty
            // rectangle; none of these counts as shown. Each name is followed by a space, so two
            // rows give "one two " and no rows give an empty string.
            if (row != nullptr && row->IsVisible() && !row->GetRect().IsRectEmpty())
                shown += std::wstring(row->GetItem(2)->GetLabel()) + L" ";
        }
        return shown;
    }

    void TypeInto(int column, const std::wstring& text)
    {
        // The focus is set and its messages are handled before the first key is sent, or the keys
        // could reach the previously focused window. With an empty text the call still moves the
        // focus to the column's edit.
        Edit(column)->SetFocus();
        PumpAppMessages(20);
        TypeText(text);
    }

    CWnd owner;
};

TEST_F(GridFilterBarTest, TypedTextsHideRowsWhoseCellsLackThem)
{
    // Both texts must be found for a row to stay. With "ab" and "12", the first leaves one, two
    // and four, and the second drops two because 4135 lacks "12", which gives "one four ". An
    // empty text sets no condition, and "AB" finds "xAbx" because case is ignored here.
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
        const wchar_t* shown;
    } cases[] = {
        {L"ab", L"", L"one two four "},
        {L"ab", L"12", L"one four "},
        {L"AB", L"4135", L"two "},
        {L"", L"12", L"one three four "},
        {L"q", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << CStringA(c.first) << ", second " << CStringA(c.second));
        TypeInto(0, c.first);
        TypeInto(1, c.second);
        EXPECT_EQ(Shown(), c.shown);
        // The cases share one grid, so each must leave it unfiltered for the next. The check after
        // clearing proves that the four rows are back.
        grid.ClearFilterBar();
        PumpAppMessages(20);
        EXPECT_EQ(Shown(), L"one two three four ");
    }
}

TEST_F(GridFilterBarTest, WithoutIgnoreCaseTheTextMustMatchExactly)
{
    // With case respected, "Ab" is in the two "xAbx" cells but not in "AB", and "ab" is in none of
    // the cells.
    grid.SetFilterIgnoreCase(FALSE);
    grid.SetColumnFilterText(0, L"Ab");
    EXPECT_EQ(Shown(), L"one two ");
    grid.SetColumnFilterText(0, L"ab");
    EXPECT_EQ(Shown(), L"");
}

TEST_F(GridFilterBarTest, TheSameTextAgainDoesNotFilterAgain)
{
    grid.SetColumnFilterText(0, L"ab");
    // The selection serves as a probe: filtering again drops it, so a count that stays at 1 shows
    // that no new filtering took place.
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ASSERT_EQ(grid.GetSelectionCount(), 1);
    grid.SetColumnFilterText(0, L"AB"); // stored lower-cased: the same text
    EXPECT_EQ(grid.GetSelectionCount(), 1);
    // The selected cell "xAbx" also contains "abx", so its row still passes. The selection is lost
    // through the new filtering and not because the row was hidden.
    grid.SetColumnFilterText(0, L"abx");
    EXPECT_EQ(grid.GetSelectionCount(), 0);
}

TEST_F(GridFilterBarTest, EscapeEmptiesTheEditThenClearsTheBar)
{
    TypeInto(0, L"ab");
    TypeInto(1, L"12");
    ASSERT_EQ(grid.GetFilterBarTextCount(), 2);
    // The focus is still in the edit of column 1, where TypeInto left it. The first Escape empties
    // that edit alone and keeps the focus there; the text of column 0 goes on filtering.
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(Edit(1)->GetWindowTextLength(), 0);
    EXPECT_EQ(Edit(0)->GetWindowTextLength(), 2);
    EXPECT_EQ(grid.GetFilterBarTextCount(), 1);
    EXPECT_EQ(::GetFocus(), Edit(1)->GetSafeHwnd());
    // In an edit that is already empty, Escape clears the remaining texts of the bar and hands the
    // focus back to the grid, after which no filter column counts as focused (-1).
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(Edit(0)->GetWindowTextLength(), 0);
    EXPECT_EQ(grid.GetFilterBarTextCount(), 0);
    EXPECT_EQ(::GetFocus(), grid.GetSafeHwnd());
    EXPECT_EQ(grid.GetFilterBarFocusColumn(), -1);
}

TEST_F(GridFilterBarTest, TabMovesAlongTheEditsWithoutWrapping)
{
    // At the ends the focus stays put: Tab in column 2 remains in 2, and Shift+Tab in column 0
    // remains in 0.
    struct Case {
        int start;
        WORD modifier;
        int focused;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 2}, {2, VK_SHIFT, 1}, {0, VK_SHIFT, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << (c.modifier != 0 ? " with Shift" : ""));
        // Setting the start column anew makes each case independent of where the one before ended.
        Edit(c.start)->SetFocus();
        PumpAppMessages(20);
        TypeKey(VK_TAB, c.modifier);
        EXPECT_EQ(::GetFocus(), Edit(c.focused)->GetSafeHwnd());
        EXPECT_EQ(grid.GetFilterBarFocusColumn(), c.focused);
    }
}

TEST_F(GridFilterBarTest, EditsLieInTheBarUnderTheirColumnsAndNarrowOnesHide)
{
    const CRect bar = grid.GetFilterBarArea();
    ASSERT_FALSE(bar.IsRectEmpty());
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        CRect edit, header;
        Edit(c)->GetWindowRect(edit);
        // GetWindowRect answers in screen coordinates, while the bar and the column rectangles are
        // compared in the grid's client coordinates.
        grid.ScreenToClient(edit);
        grid.GetColumnsInfo().GetColumnRect(c, header);
        EXPECT_TRUE(Edit(c)->IsWindowVisible());
        EXPECT_EQ(edit.top, bar.top);
        // The edit ends one pixel above the bottom of the bar.
        EXPECT_EQ(edit.bottom, bar.bottom - 1);
        EXPECT_GE(edit.left, header.left);
        EXPECT_LE(edit.right, header.right);
    }
    Edit(1)->SetFocus();
    PumpAppMessages(20);
    // A column as narrow as a row is high leaves no room for its edit, which the layout then
    // hides. The edit had the focus before, so the last check also covers that the focus is in it
    // once the column is wide again.
    grid.SetColumnWidth(1, grid.GetRowHeight());
    grid.AdjustLayout();
    EXPECT_FALSE(Edit(1)->IsWindowVisible());
    grid.SetColumnWidth(1, 120);
    grid.AdjustLayout();
    EXPECT_TRUE(Edit(1)->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), Edit(1)->GetSafeHwnd());
}

TEST_F(GridFilterBarTest, TheClearButtonShowsWhileATextIsSetAndClearsTheBar)
{
    // The button takes the part of the bar above the row header.
    grid.EnableRowHeader(TRUE);
    // The row header gets its width before the layout runs, since the layout derives the button's
    // place from it.
    grid.SetRowHeaderWidth();
    grid.AdjustLayout();
    CWnd* button = grid.GetClearFilterButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsWindowVisible());
    // The letter "o" is in one, two and four but not in three, so a single row disappears.
    TypeInto(2, L"o");
    EXPECT_TRUE(button->IsWindowVisible());
    CRect place;
    button->GetWindowRect(place);
    grid.ScreenToClient(place);
    const CRect bar = grid.GetFilterBarArea();
    EXPECT_EQ(place, CRect(bar.left, bar.top, bar.left + grid.GetRowHeaderArea().Width(), bar.bottom));
    // An empty rectangle could equal an equally empty expectation, and there would be nothing to
    // click on.
    ASSERT_GT(place.Width(), 0);
    EXPECT_EQ(Shown(), L"one two four ");
    CRect rect;
    // The rectangle is read again because the first copy was converted to client coordinates,
    // while the click needs a screen point.
    button->GetWindowRect(rect);
    ClickScreenPoint(rect.CenterPoint());
    EXPECT_EQ(Shown(), L"one two three four ");
    EXPECT_EQ(Edit(2)->GetWindowTextLength(), 0);
    EXPECT_FALSE(button->IsWindowVisible());
}

TEST_F(GridFilterBarTest, WithoutARowHeaderTheClearButtonHasNoRoomAndStaysHidden)
{
    CWnd* button = grid.GetClearFilterButton();
    ASSERT_NE(button, nullptr);
    // The fixture never turns the row header on. The filter still works, as the next assertion
    // shows, so it is the missing room that keeps the button hidden.
    ASSERT_TRUE(grid.GetRowHeaderArea().IsRectEmpty());
    grid.SetColumnFilterText(2, L"o");
    ASSERT_EQ(Shown(), L"one two four ");
    EXPECT_FALSE(button->IsWindowVisible());
}

// The filter bar's image stands above the row header while no filter text is set, also when the text is set by a
// call and the row header is too narrow for the clear button.
TEST_F(GridFilterBarTest, TheBarsImageShowsOnlyWhileNoFilterTextIsSet)
{
    // The colour must not occur elsewhere in the examined part, since counting its pixels is how
    // the image is recognised.
    const COLORREF mark = RGB(250, 0, 250);
    HBITMAP bitmap = CreateFilled24BitDib(8, 8, {{RECT{0, 0, 8, 8}, mark}});
    CLxToolBarImages& images = LxGridCtrlTestAccess::FilterBarImages(grid);
    images.SetImageSize(CSize(8, 8));
    images.AddImage(bitmap);
    ::DeleteObject(bitmap);
    // A width of 14 holds the 8 pixel image but is less than the row height, so the clear button
    // stays hidden in both passes. The assertions in the loop check this precondition.
    LxGridCtrlTestAccess::RowHeaderWidth(grid) = 14;
    grid.EnableRowHeader(TRUE);
    for (const BOOL filtered : {FALSE, TRUE}) {
        SCOPED_TRACE(filtered ? "filtered" : "not filtered");
        grid.SetColumnFilterText(2, filtered ? L"o" : L"");
        grid.AdjustLayout();
        PumpAppMessages(30);
        ASSERT_EQ(Shown(), filtered ? L"one two four " : L"one two three four ");
        ASSERT_LT(grid.GetRowHeaderArea().Width(), LxGridCtrlTestAccess::RowHeight(grid));
        ASSERT_FALSE(grid.GetClearFilterButton()->IsWindowVisible());
        CRect client;
        grid.GetClientRect(client);
        TestSurface s(client.Width(), client.Height(), RGB(7, 7, 7));
        PrintClientTree(s.Dc().GetSafeHdc(), grid.GetSafeHwnd(), CPoint(0, 0));
        const CRect bar = grid.GetFilterBarArea();
        const CRect part(bar.left, bar.top, bar.left + grid.GetRowHeaderArea().Width(), bar.bottom);
        // The image is 8 by 8 in one colour, so it adds 64 pixels when painted whole and 0 when
        // left out.
        EXPECT_EQ(s.CountColor(part, mark), filtered ? 0 : 64);
    }
}

TEST_F(GridFilterBarTest, AGroupRowShowsWhileOneOfItsSubRowsPasses)
{
    // The group has no text in the first column, so under "ki" it can stay just because its child
    // "kid" passes. Under "zz" neither matches and both go. The row named "empty" may have sub
    // rows but has none, and is hidden even before a text is set.
    CLxGridRow* group = grid.CreateRow(3);
    group->AllowSubItems();
    group->GetItem(2)->SetValue(COleVariant(L"group"), FALSE);
    grid.AddRow(group, FALSE);
    CLxGridRow* child = grid.CreateRow(3);
    child->GetItem(0)->SetValue(COleVariant(L"kid"), FALSE);
    child->GetItem(2)->SetValue(COleVariant(L"child"), FALSE);
    group->AddSubItem(child, FALSE);
    CLxGridRow* empty = grid.CreateRow(3);
    empty->AllowSubItems();
    empty->GetItem(2)->SetValue(COleVariant(L"empty"), FALSE);
    grid.AddRow(empty, FALSE);
    grid.AdjustLayout();
    EXPECT_TRUE(grid.IsRowHiddenByFilterBar(empty));
    EXPECT_FALSE(grid.IsRowHiddenByFilterBar(group));
    grid.SetColumnFilterText(0, L"ki");
    EXPECT_EQ(Shown(), L"group child ");
    grid.SetColumnFilterText(0, L"zz");
    EXPECT_EQ(Shown(), L"three ");
}

TEST_F(GridFilterBarTest, DefaultColumnFilterKeepsOnlyTheAcceptedTexts)
{
    // With the bar closed, the column filter alone decides what Shown() returns.
    grid.ShowFilterBar(FALSE);
    grid.EnableColumnFilter(TRUE);
    CLxGridFilter* filter = grid.GetColumnFilter();
    ASSERT_NE(filter, nullptr);
    // Asking for a column's record creates it when there is none; a new record has bAll set and
    // lets every value through.
    DIRU_FILTER_COLUMN_INFO* info = filter->GetColumnFilterInfo(0);
    EXPECT_TRUE(info->bAll);
    EXPECT_EQ(Shown(), L"one two three four ");
    // Unlike the bar, this filter compares whole texts and respects case: "xAbx" with "AB" keeps
    // one, two and four, while "xabx" keeps nothing. An empty list with bAll off accepts no row.
    struct Case {
        std::vector<const wchar_t*> values;
        const wchar_t* shown;
    } cases[] = {
        {{}, L""},
        {{L"zz"}, L"three "},
        {{L"xAbx", L"AB"}, L"one two four "},
        {{L"xabx"}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.shown).GetString());
        info->bAll = FALSE;
        info->lstValues.RemoveAll();
        for (const wchar_t* value : c.values)
            info->lstValues.AddTail(value);
        // The record is edited behind the grid's back, so the rows change when this command makes
        // the grid filter again.
        grid.SendMessage(WM_COMMAND, CLxGridCtrl::refilterCommand);
        EXPECT_EQ(Shown(), c.shown);
    }
    // Removing the record lifts the column's restriction. The pointer info refers to that record
    // and must not be used from here on.
    filter->RemoveColumnFilterInfo(0);
    grid.SendMessage(WM_COMMAND, CLxGridCtrl::refilterCommand);
    EXPECT_EQ(Shown(), L"one two three four ");
}

TEST_F(GridFilterBarTest, SingleColumnFilterKeepsOneRecord)
{
    grid.EnableColumnFilter(TRUE);
    CLxGridFilter* filter = grid.GetColumnFilter();
    filter->m_bSingleColumn = TRUE;
    DIRU_FILTER_COLUMN_INFO* first = filter->GetColumnFilterInfo(0);
    first->bAll = FALSE;
    // In single column mode, asking for column 1 discards the record of column 0, so first must
    // not be used after this call. Asking for column 1 again returns the same record.
    DIRU_FILTER_COLUMN_INFO* second = filter->GetColumnFilterInfo(1);
    EXPECT_EQ(second->nColumn, 1);
    EXPECT_EQ(filter->GetColumnFilterInfo(1), second);
    // The record of column 0 went: a new one accepts everything.
    EXPECT_TRUE(filter->GetColumnFilterInfo(0)->bAll);
}

TEST_F(GridFilterBarTest, ColumnValueListIsDistinctAndOrdinal)
{
    // These five texts join the fixture's 4123, 4135, 123 and 12. The repeated "b" counts once,
    // which leaves 8 distinct values from nine rows. Ordinal order puts the empty text first, then
    // digits, capitals and small letters, so "A" and "a" stay apart.
    const wchar_t* texts[] = {L"b", L"A", L"a", L"b", L""};
    for (const wchar_t* text : texts) {
        CLxGridRow* row = grid.CreateRow(3);
        row->GetItem(1)->SetValue(COleVariant(text), FALSE);
        grid.AddRow(row, FALSE);
    }
    CStringList values;
    grid.ShowFilterBar(FALSE);
    EXPECT_EQ(grid.GetColumnValueList(1, values, TRUE, FALSE), 8);
    std::wstring joined;
    for (POSITION pos = values.GetHeadPosition(); pos != nullptr;)
        joined += std::wstring(values.GetNext(pos)) + L"|";
    EXPECT_EQ(joined, L"|12|123|4123|4135|A|a|b|");
}

// Grouped by the first column, the list holds the data rows' texts: no group caption, none of the last rows missing.
TEST_F(GridFilterBarTest, ColumnValueListOfAGroupedGridSkipsGroupRowsAndMissesNoRow)
{
    grid.ShowFilterBar(FALSE);
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    // Four data rows and three group rows, for AB, xAbx and zz, make seven positions. Counted from
    // 0, the zz group stands at 5 and its row three at 6.
    ASSERT_EQ(grid.GetRowCount(TRUE), 7);
    // Display: [AB] four [xAbx] one two [zz] three; the zz group is collapsed.
    CLxGridRow* last = grid.GetRowAtPosition(5);
    ASSERT_TRUE(last != nullptr && last->IsAutoGroup());
    last->Expand(FALSE);
    struct Case {
        int column;
        BOOL visibleOnly;
        const wchar_t* values;
    };
    // Both "xAbx" rows give one entry. Row three sits in the collapsed group: the full list still
    // has it, the list of visible rows does not.
    const Case cases[] = {
        {0, FALSE, L"AB|xAbx|zz|"},
        {2, FALSE, L"four|one|three|two|"},
        {2, TRUE, L"four|one|two|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        CStringList values;
        const int count = grid.GetColumnValueList(c.column, values, TRUE, c.visibleOnly);
        std::wstring joined;
        for (POSITION pos = values.GetHeadPosition(); pos != nullptr;)
            joined += std::wstring(values.GetNext(pos)) + L"|";
        EXPECT_EQ(joined, c.values);
        EXPECT_EQ(count, static_cast<int>(values.GetCount()));
    }
}

TEST_F(GridFilterBarTest, PaintsTheFilterBarWithTheTypedText)
{
    TypeInto(0, L"ab");
    grid.AdjustLayout();
    PumpAppMessages(30);
    TestSurface s(420, 200, RGB(7, 7, 7));
    PrintClientTree(s.Dc().GetSafeHdc(), grid.GetSafeHwnd(), CPoint(0, 0));
    s.SavePng("grid_filter_bar");
    // The edit of column 0 shows its text: dark pixels inside it; rows hidden by the filter left the list.
    CRect edit;
    Edit(0)->GetWindowRect(edit);
    grid.ScreenToClient(edit);
    // The text may be drawn in the palette's text colour or in plain black, so both are counted.
    // If they are the same colour the pixels count twice, which does not matter for a test against
    // 0.
    EXPECT_GT(s.CountColor(edit, GridPalette::windowText) + s.CountColor(edit, RGB(0, 0, 0)), 0);
    EXPECT_EQ(Shown(), L"one two four ");
}

namespace {
// Hides every row when its parameter is non-zero.
LRESULT CALLBACK HideWhenAsked(WPARAM, LPARAM hide)
{
    // The answer is the parameter given at registration, whatever the row: 1 hides each row, 0
    // hides none.
    return hide;
}
} // namespace

// A filter callback without the filter bar: the list knows when it has filtered every row out.
TEST_F(GridFilterBarTest, AFilterCallbackAloneMarksAllRowsFilteredOut)
{
    grid.ShowFilterBar(FALSE);
    struct Case {
        LPARAM hideAll;
        BOOL allFiltered;
    };
    // Hiding comes first, so that the second case shows the flag falling back once the rows are
    // let through again.
    const Case cases[] = {{1, TRUE}, {0, FALSE}};
    for (const Case& c : cases) {
        grid.EnableColumnFilter(TRUE, &HideWhenAsked, c.hideAll);
        grid.AdjustLayout();
        EXPECT_EQ(LxGridCtrlTestAccess::AllRowsFiltered(grid), c.allFiltered) << "hide all " << c.hideAll;
    }
}
