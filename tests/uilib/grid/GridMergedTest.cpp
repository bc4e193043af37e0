// Merged cell ranges: made and removed, painted as one cell, hit and navigated as one, found inside ranges.
#include "GridPaintFixture.h"

#include <string>
#include <utility>
#include <vector>

class GridMergedTest : public GridPaint {
protected:
    void SetUp() override
    {
        GridPaint::SetUp();
        grid.MoveWindow(0, 0, 380, 200);
        AddColumns(4, 80);
        for (int i = 0; i < 6; ++i)
            AddTextRow(i, 4);
        grid.AdjustLayout();
    }

    CRect Cell(int row, int column)
    {
        CLxGridRow* r = grid.GetRow(row);
        grid.SyncRowPosition(r);
        return r->GetItem(column)->GetRect();
    }

    // Hides one column (-1: none) and leaves one out of the export (-1: none); -1, -1 shows and exports all.
    void HideAndLeaveOut(int hidden, int leftOut)
    {
        for (int column = 0; column < 4; ++column)
            grid.GetColumnsInfo().SetColumnVisible(column, column != hidden);
        grid.GetExportSkipColumns().RemoveAll();
        if (leftOut >= 0)
            grid.GetExportSkipColumns().AddTail(leftOut);
    }

    void Click(CPoint point)
    {
        HeldKeys held({VK_LBUTTON});
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        grid.KillTimer(1);
    }
};

TEST_F(GridMergedTest, MergedRangePaintsOneCellAcrossItsArea)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 1, 2, 2)));
    grid.GetRow(1)->GetItem(1)->SetValue(COleVariant(L"merged value"), FALSE);
    grid.GetRow(1)->GetItem(1)->SetColors(RGB(250, 220, 0), (COLORREF)-1);
    TestSurface s(380, 200, kPaintBack);
    Render(s);
    s.SavePng("grid_merged_cells");
    CRect merged;
    grid.GetRow(1)->GetItem(1)->GetMergedRect(merged);
    const CRect first = Cell(1, 1), last = Cell(2, 2);
    EXPECT_EQ(merged.left, first.left);
    EXPECT_EQ(merged.top, first.top);
    EXPECT_EQ(merged.right, last.right);
    EXPECT_EQ(merged.bottom, last.bottom);
    // The main item's background fills the whole area; no grid line crosses its inside.
    CRect inside = merged;
    inside.DeflateRect(3, 3);
    const int area = inside.Width() * inside.Height();
    EXPECT_GT(s.CountColor(inside, RGB(250, 220, 0)), area / 2);
    EXPECT_EQ(s.CountColor(inside, GridPalette::vLine), 0);
    EXPECT_EQ(s.CountColor(inside, GridPalette::hLine), 0);
    // Cells outside keep their own lines.
    EXPECT_TRUE(VLineAt(s, Cell(0, 1).right, Cell(0, 1).CenterPoint().y));

    // A wrong drawing (the cells painted on their own) is told apart: after unmerging a line crosses it.
    ASSERT_TRUE(grid.UnmergeRange(CLxGridRange(2, 2, 2, 2)));
    EXPECT_EQ(grid.GetRow(2)->GetItem(2)->GetMergedRange(), nullptr);
    TestSurface plain(380, 200, kPaintBack);
    Render(plain);
    EXPECT_GT(plain.CountColor(inside, GridPalette::vLine) + plain.CountColor(inside, GridPalette::hLine), 0);
}

TEST_F(GridMergedTest, MergeRefusesMissingAndOverlappingCells)
{
    struct Case {
        CLxGridRange range;
        BOOL result;
    } cases[] = {
        {CLxGridRange(0, 0, 1, 0), TRUE},  {CLxGridRange(1, 0, 2, 1), FALSE}, {CLxGridRange(3, 9, 3, 10), FALSE},
        {CLxGridRange(2, 2, 2, 2), FALSE}, {CLxGridRange(3, 4, 2, 3), TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.MergeRange(c.range, FALSE), c.result)
            << c.range.m_nLeft << "," << c.range.m_nTop << "," << c.range.m_nRight << "," << c.range.m_nBottom;
}

TEST_F(GridMergedTest, AClickAnywhereInsideSelectsTheWholeRange)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 1, 2, 3)));
    Click(Cell(3, 2).CenterPoint());
    CLxGridRange selected;
    ASSERT_TRUE(grid.GetSelection(grid.GetSelectionCount() - 1, selected));
    EXPECT_EQ(selected, CLxGridRange(1, 1, 2, 3));
    EXPECT_EQ(grid.GetCurSelItem()->GetMergedMainItem(), grid.GetRow(1)->GetItem(1));
}

TEST_F(GridMergedTest, TheFocusedCellOfARangeIsItsMainItemInItsMainRow)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 1, 2, 3)));
    const CLxGridItemID cells[] = {CLxGridItemID(3, 2), CLxGridItemID(2, 1), CLxGridItemID(1, 1)};
    for (const CLxGridItemID& id : cells) {
        Click(Cell(id.m_nRow, id.m_nColumn).CenterPoint());
        EXPECT_EQ(grid.GetCurSelItem(), grid.GetRow(1)->GetItem(1)) << id.m_nRow << "," << id.m_nColumn;
        EXPECT_EQ(grid.GetCurSelRow(), grid.GetRow(1)) << id.m_nRow << "," << id.m_nColumn;
    }
    // A cell outside every range is its own answer.
    Click(Cell(5, 0).CenterPoint());
    EXPECT_EQ(grid.GetCurSelItem(), grid.GetRow(5)->GetItem(0));
    EXPECT_EQ(grid.GetCurSelRow(), grid.GetRow(5));
}

TEST_F(GridMergedTest, ANewRangeCoversTheMergedRangesItCuts)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 1, 2, 3)));
    struct Case {
        CLxGridItemID id;
        CLxGridRange selected;
    } cases[] = {
        {CLxGridItemID(2, -1), CLxGridRange(0, 1, 3, 3)},
        {CLxGridItemID(-1, 1), CLxGridRange(1, 0, 2, 5)},
        {CLxGridItemID(4, 1), CLxGridRange(1, 4, 1, 4)},
    };
    for (const Case& c : cases) {
        grid.SetCurSel(c.id, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        CLxGridRange selected;
        ASSERT_TRUE(grid.GetSelection(grid.GetSelectionCount() - 1, selected));
        EXPECT_EQ(selected, c.selected) << c.id.m_nRow << "," << c.id.m_nColumn;
    }
}

TEST_F(GridMergedTest, ArrowKeysStepOverTheRangeAsOneCell)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 1, 2, 2)));
    grid.SetFocus();
    grid.SetCurSel(CLxGridItemID(1, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    struct Step {
        UINT key;
        int column;
    } steps[] = {{VK_RIGHT, 1}, {VK_RIGHT, 3}, {VK_LEFT, 1}, {VK_LEFT, 0}};
    // Inside the merged range the focus is the range's main cell, whichever of its cells holds it.
    for (const Step& step : steps) {
        grid.SendMessage(WM_KEYDOWN, step.key, 1);
        CLxGridItem* item = grid.GetCurSelItem();
        ASSERT_NE(item, nullptr);
        CLxGridItem* main = item->GetMergedRange() != nullptr ? item->GetMergedMainItem() : item;
        EXPECT_EQ(main->GetColumnId(), step.column) << "after key " << step.key;
    }
}

TEST_F(GridMergedTest, AKeyAfterSteppingOntoARangeSelectsOnlyItsOwnTarget)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 1, 2, 2)));
    grid.SetFocus();
    struct Case {
        UINT key;
        CLxGridItemID program; // a selection by program instead of a key when key is 0
        CLxGridRange selected;
    } cases[] = {
        {VK_DOWN, CLxGridItemID(), CLxGridRange(1, 3, 1, 3)},
        {VK_END, CLxGridItemID(), CLxGridRange(1, 5, 1, 5)},
        {0, CLxGridItemID(4, 3), CLxGridRange(3, 4, 3, 4)},
    };
    for (const Case& c : cases) {
        grid.SetCurSel(CLxGridItemID(1, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
        CLxGridRange selected;
        ASSERT_TRUE(grid.GetSelection(grid.GetSelectionCount() - 1, selected));
        ASSERT_EQ(selected, CLxGridRange(1, 1, 2, 2));
        if (c.key != 0)
            grid.SendMessage(WM_KEYDOWN, c.key, 1);
        else
            grid.SetCurSel(c.program, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        ASSERT_TRUE(grid.GetSelection(grid.GetSelectionCount() - 1, selected));
        EXPECT_EQ(grid.GetSelectionCount(), 1);
        EXPECT_EQ(selected, c.selected) << "key " << c.key << ": " << selected.m_nLeft << "," << selected.m_nTop << ","
                                        << selected.m_nRight << "," << selected.m_nBottom;
    }
}

TEST_F(GridMergedTest, RangesGrowOverTheMergedRangesTheyTouch)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 0, 1, 1)));
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(2, 1, 3, 2)));
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 2, 1, 4)));
    struct Case {
        CLxGridRange start;
        BOOL grew;
        CLxGridRange result;
    } cases[] = {
        {CLxGridRange(0, 0, 0, 0), TRUE, CLxGridRange(0, 0, 1, 1)},
        {CLxGridRange(1, 1, 2, 1), TRUE, CLxGridRange(0, 0, 3, 4)},
        {CLxGridRange(3, 5, 3, 5), FALSE, CLxGridRange(3, 5, 3, 5)},
        {CLxGridRange(-1, 0, 2, 2), FALSE, CLxGridRange(-1, 0, 2, 2)},
    };
    for (const Case& c : cases) {
        CLxGridRange range = c.start;
        EXPECT_EQ(grid.ExtendRangeToMergedCells(range), c.grew);
        EXPECT_EQ(range, c.result) << range.m_nLeft << "," << range.m_nTop << "," << range.m_nRight << ","
                                   << range.m_nBottom;
    }
    CList<CLxGridRange, const CLxGridRange&> found;
    EXPECT_EQ(grid.CollectMergedRanges(CLxGridRange(0, 0, 3, 5), found), 3);
    CLxGridRange out;
    ASSERT_NE(grid.GetMergedCellsAt(2, 3, nullptr, out), nullptr);
    EXPECT_EQ(out, CLxGridRange(2, 1, 3, 2));
    EXPECT_EQ(grid.GetMergedCellsAt(5, 0, nullptr, out), nullptr);
    EXPECT_FALSE(grid.ClearRange(CLxGridRange(0, 0, 0, 0), FALSE, FALSE));
    EXPECT_EQ(grid.GetRow(0)->GetItem(0)->GetLabel(), L"r0c0");
}

TEST_F(GridMergedTest, HtmlWritesOneCellWithItsSpans)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 1, 2, 2)));
    CString html;
    grid.ExportRangeToHtml(html, CLxGridRange(0, 1, 3, 2), 0);
    const std::wstring text(html);
    EXPECT_NE(text.find(L"  <TD colspan=\"3\" rowspan=\"2\">r1c0</TD>\r\n  <TD>r1c3</TD>\r\n </TR>\r\n"
                        L" <TR>\r\n  <TD>r2c3</TD>\r\n </TR>"),
              std::wstring::npos)
        << CStringA(html).GetString();
    EXPECT_EQ(text.find(L"r1c1"), std::wstring::npos);
    EXPECT_EQ(text.find(L"r2c0"), std::wstring::npos);
}

// A merged cell over two columns or more writes its colspan, counting only the visible columns not left out of
// the export: 1 when one column is left.
TEST_F(GridMergedTest, HtmlColspanCountsOnlyTheExportedColumnsOfAMergedCell)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 1, 1, 1)));
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 3, 2, 3)));
    struct Case {
        int row;
        int hidden;  // -1: none
        int leftOut; // -1: none
        const wchar_t* cell;
    };
    const Case cases[] = {{1, -1, -1, L"  <TD colspan=\"2\">r1c0</TD>\r\n"},
                          {1, -1, 1, L"  <TD colspan=\"1\">r1c0</TD>\r\n"},
                          {3, 1, -1, L"  <TD colspan=\"2\">r3c0</TD>\r\n"},
                          {3, 1, 2, L"  <TD colspan=\"1\">r3c0</TD>\r\n"}};
    for (const Case& c : cases) {
        HideAndLeaveOut(c.hidden, c.leftOut);
        CString html;
        grid.ExportRangeToHtml(html, CLxGridRange(0, c.row, 3, c.row), 0);
        EXPECT_NE(std::wstring(html).find(c.cell), std::wstring::npos)
            << c.row << " " << c.hidden << " " << c.leftOut << "\n"
            << CStringA(html).GetString();
    }
    HideAndLeaveOut(-1, -1);
}

// A row holding a merged cell fills as many table columns as the header has, also when the merged range's right
// edge column is hidden, left out or outside the exported range.
TEST_F(GridMergedTest, HtmlRowWithAMergedCellSpansExactlyTheExportedColumns)
{
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 3, 2, 3)));
    struct Case {
        int hidden;  // -1: none
        int leftOut; // -1: none
        int right;   // the exported range's right column
        int colspan;
    };
    const Case cases[] = {{-1, -1, 3, 3}, {2, -1, 3, 2}, {2, 1, 3, 1}, {-1, -1, 1, 2}};
    for (const Case& c : cases) {
        HideAndLeaveOut(c.hidden, c.leftOut);
        CString html;
        grid.ExportRangeToHtml(html, CLxGridRange(0, 3, c.right, 3), 0);
        const std::wstring text(html);
        int headers = 0, slots = 0;
        for (size_t at = text.find(L"<TH>"); at != std::wstring::npos; at = text.find(L"<TH>", at + 1))
            ++headers;
        for (size_t at = text.find(L"<TD"); at != std::wstring::npos; at = text.find(L"<TD", at + 1)) {
            const size_t end = text.find(L'>', at);
            const size_t span = text.find(L"colspan=\"", at);
            slots += span != std::wstring::npos && span < end ? std::stoi(text.substr(span + 9)) : 1;
        }
        SCOPED_TRACE(testing::Message() << c.hidden << " " << c.leftOut << " " << c.right << "\n"
                                        << CStringA(html).GetString());
        EXPECT_NE(text.find(L"<TD colspan=\"" + std::to_wstring(c.colspan) + L"\">r3c0</TD>"), std::wstring::npos);
        EXPECT_EQ(slots, headers);
    }
    HideAndLeaveOut(-1, -1);
}

namespace {

int SpanOf(const std::wstring& text, size_t tag, const wchar_t* name)
{
    const size_t end = text.find(L'>', tag);
    const size_t at = text.find(name, tag);
    return at != std::wstring::npos && at < end ? std::stoi(text.substr(at + wcslen(name))) : 1;
}

// Lays the exported table out as a browser does: every row fills exactly the header's columns (its own cells and
// the cells spanning down from rows above), no rowspan reaches past the last row. Gives the number of rows.
int ExpectTableLinesUp(const std::wstring& text)
{
    int headers = 0;
    for (size_t at = text.find(L"<TH>"); at != std::wstring::npos; at = text.find(L"<TH>", at + 1))
        ++headers;
    std::vector<std::pair<int, int>> carried; // rows still to cover, columns
    int rows = 0;
    for (size_t row = text.find(L" <TR>\r\n", text.find(L"</TR>")); row != std::wstring::npos;
         row = text.find(L" <TR>\r\n", row + 1)) {
        ++rows;
        const size_t end = text.find(L" </TR>", row);
        int slots = 0;
        for (auto& span : carried)
            if (span.first > 0) {
                slots += span.second;
                --span.first;
            }
        for (size_t cell = text.find(L"<TD", row); cell < end; cell = text.find(L"<TD", cell + 1)) {
            const int columns = SpanOf(text, cell, L"colspan=\"");
            slots += columns;
            carried.emplace_back(SpanOf(text, cell, L"rowspan=\"") - 1, columns);
        }
        EXPECT_EQ(headers, slots) << "row " << rows;
    }
    for (const auto& span : carried)
        EXPECT_EQ(0, span.first) << "a rowspan reaches past the last row";
    return rows;
}

} // namespace

// The header and every row of an HTML export line up: a hidden edge column of the range ends the columns there, and
// a merged cell whose main cell is not exported is written by its first exported cell, spanning the exported rows
// and columns it covers.
TEST_F(GridMergedTest, HtmlTableLinesUpWhenAnEdgeOrAMergedMainCellIsNotExported)
{
    struct Case {
        const char* name;
        CLxGridRange merged; // m_nLeft -1: none
        int hidden;          // -1: none
        CLxGridRange exported;
        int rows;
        const wchar_t* has;    // a cell or header the table holds
        const wchar_t* hasNot; // nullptr: no test
    };
    const Case cases[] = {
        {"hidden right edge", {-1, 0, 0, 0}, 2, {0, 0, 2, 1}, 2, L"<TD>r1c1</TD>", L"Column 3"},
        {"hidden left edge", {-1, 0, 0, 0}, 1, {1, 0, 2, 1}, 2, L"<TD>r1c2</TD>", L"Column 3"},
        {"main row above the range",
         {0, 1, 1, 3},
         -1,
         {0, 2, 3, 4},
         3,
         L"<TD colspan=\"2\" rowspan=\"2\">r1c0</TD>",
         nullptr},
        {"main column hidden",
         {0, 1, 2, 2},
         0,
         {0, 0, 3, 5},
         6,
         L"<TD colspan=\"2\" rowspan=\"2\">r1c0</TD>",
         L"Column 0"},
        {"merged over every column",
         {0, 1, 3, 2},
         -1,
         {0, 0, 3, 3},
         4,
         L"<TD colspan=\"4\" rowspan=\"2\">r1c0</TD>",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HideAndLeaveOut(-1, -1);
        grid.UnmergeRange(CLxGridRange(0, 0, 3, 5), FALSE);
        if (c.merged.m_nLeft >= 0) {
            ASSERT_TRUE(grid.MergeRange(c.merged));
        }
        HideAndLeaveOut(c.hidden, -1);
        CString html;
        grid.ExportRangeToHtml(html, c.exported, 0);
        const std::wstring text(html);
        SCOPED_TRACE(CStringA(html).GetString());
        EXPECT_EQ(c.rows, ExpectTableLinesUp(text));
        EXPECT_NE(text.find(c.has), std::wstring::npos);
        if (c.hasNot != nullptr) {
            EXPECT_EQ(text.find(c.hasNot), std::wstring::npos);
        }
    }
    HideAndLeaveOut(-1, -1);
}

// Clearing a range whose right edge column is hidden leaves the columns past it alone.
TEST_F(GridMergedTest, ClearingARangeWithAHiddenEdgeKeepsTheCellsOutsideIt)
{
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    EXPECT_TRUE(grid.ClearRange(CLxGridRange(0, 0, 2, 0), FALSE, FALSE));
    grid.GetColumnsInfo().SetColumnVisible(2, TRUE);
    EXPECT_EQ(CString(), grid.GetRow(0)->GetItem(1)->GetLabel());
    EXPECT_EQ(CString(L"r0c2"), grid.GetRow(0)->GetItem(2)->GetLabel());
    EXPECT_EQ(CString(L"r0c3"), grid.GetRow(0)->GetItem(3)->GetLabel());
}

TEST_F(GridMergedTest, RangeScrolledHalfOutKeepsItsFullRectangle)
{
    for (int i = 6; i < 30; ++i)
        AddTextRow(i, 4);
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(0, 2, 1, 5)));
    const int rowHeight = Cell(3, 0).Height();
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    TestSurface s(380, 200, kPaintBack);
    Render(s);
    CRect merged;
    grid.GetRow(2)->GetItem(0)->GetMergedRect(merged);
    const CRect list = grid.GetListArea();
    EXPECT_LT(merged.top, list.top);
    EXPECT_NEAR(merged.Height(), 4 * rowHeight, 4);
    EXPECT_EQ(merged.bottom, Cell(5, 0).bottom);
}

namespace {

// A cell kind of a program's own that notes every rectangle its position hook is handed.
class PositionNotingItem : public CLxGridItem {
public:
    PositionNotingItem() : CLxGridItem(COleVariant(L"noted")) {}
    void OnArchiveHook(CRect previous) override { previous_.push_back(previous); }
    std::vector<CRect> previous_;
};

} // namespace

// The first visible cell of a range learns where it was itself before a scroll moved it, as a cell outside every
// range does, not where the range was.
TEST_F(GridMergedTest, TheFirstVisibleCellsPositionHookGetsItsOwnPreviousRectangle)
{
    for (int i = 6; i < 30; ++i)
        AddTextRow(i, 4);
    auto* merged = new PositionNotingItem;
    auto* plain = new PositionNotingItem;
    ASSERT_TRUE(grid.GetRow(3)->ReplaceItem(1, merged, FALSE));
    ASSERT_TRUE(grid.GetRow(3)->ReplaceItem(3, plain, FALSE));
    ASSERT_TRUE(grid.MergeRange(CLxGridRange(1, 3, 2, 4)));
    TestSurface s(380, 200, kPaintBack);
    Render(s);
    const CRect mergedBefore = merged->GetRect(), plainBefore = plain->GetRect();
    CRect rangeBefore;
    merged->GetMergedRect(rangeBefore);
    ASSERT_FALSE(mergedBefore.IsRectEmpty());
    ASSERT_NE(mergedBefore, rangeBefore);
    merged->previous_.clear();
    plain->previous_.clear();

    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Render(s);
    ASSERT_NE(merged->GetRect(), mergedBefore);
    ASSERT_FALSE(plain->previous_.empty());
    EXPECT_EQ(plain->previous_.front(), plainBefore);
    ASSERT_FALSE(merged->previous_.empty());
    const CRect got = merged->previous_.front();
    EXPECT_EQ(got, mergedBefore) << got.left << "," << got.top << "," << got.right << "," << got.bottom << " where "
                                 << mergedBefore.left << "," << mergedBefore.top << "," << mergedBefore.right << ","
                                 << mergedBefore.bottom;
}
