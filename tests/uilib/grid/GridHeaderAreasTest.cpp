// The bands round the rows through a real window: row header, select-all corner, group-by box, filter bar, sorting.
#include "GridPaintFixture.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2007.h"

#include <algorithm>
#include <vector>

namespace {

// Checks the grid's bands in two ways: by painting a windowed grid into a surface and probing
// pixels, and by recording the cells that a windowless grid passes to its painter. The pixel tests
// switch bands on, fill and lay out the grid, then render and probe at offsets from the grid's own
// rectangles. Distinct colours let one pixel tell an edge, a face or a line apart, while counts
// over an area show whether text or a glyph was drawn.
const COLORREF kBtnShadow = RGB(90, 100, 110);
const COLORREF kBtnHighlight = RGB(250, 250, 251);

// Remembers every header-area cell it is asked to paint, then paints it as the grid does.
class CellRecordingGrid : public CLxGridCtrl
{
public:
    void OnDrawHeaderAreaCell(CDC* pDC, DIRU_GRID_HEADER_CELL& cell) override
    {
        // The copy is taken before the base class gets the cell by reference, so the record holds
        // what the caller passed in.
        cells.push_back(cell);
        CLxGridCtrl::OnDrawHeaderAreaCell(pDC, cell);
    }
    const DIRU_GRID_HEADER_CELL* Find(int kind, int column) const
    {
        for (const DIRU_GRID_HEADER_CELL& cell : cells)
            if (cell.kind == kind && (kind != 1 || cell.column == column))
                return &cell;
        return nullptr;
    }
    std::vector<DIRU_GRID_HEADER_CELL> cells;
};

class GridAreas : public GridPaint
{
protected:
    void SetUp() override
    {
        // The base fixture installs its palette first; these two shades are not in GridPalette and
        // are added on top of it.
        GridPaint::SetUp();
        g_globalUiData.btnShadowColor = kBtnShadow;
        g_globalUiData.btnHighlightColor = kBtnHighlight;
    }

    // Shows one band and lays the grid out again with three columns and rows.
    void Show(void (CLxGridCtrl::*enable)(BOOL), int rows = 3)
    {
        (grid.*enable)(TRUE);
        // Filling comes after the switch so that the layout already makes room for the band.
        Fill(rows);
    }

    // Counts exact matches only, so blended pixels at smoothed text edges are left out. The right
    // and bottom edges are exclusive, which lets a result be compared with Width() * Height().
    static int CountColor(const TestSurface& s, const CRect& rect, COLORREF color)
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += s.Color(x, y) == color ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(GridAreas, RowHeaderCellsAreRaisedAndMarkTheFocusedRow)
{
    Show(&CLxGridCtrl::EnableRowHeader);
    ASSERT_FALSE(grid.GetRowHeaderArea().IsRectEmpty());
    CLxGridRow* focused = grid.GetRow(1);
    // Focus goes to row 1, the middle one, so that a marker on the first or last row would show up
    // as a mistake.
    grid.SetFocusedCell(focused, focused->GetItem(0));
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    s.SavePng("grid_row_header");
    const CRect header = grid.GetRowHeaderArea();
    for (int index = 0; index < 3; ++index) {
        const CRect row = grid.GetRow(index)->GetRect();
        // A header cell has no rectangle of its own here: it takes its sides from the header band
        // and its top and bottom from the row.
        const CRect cell(header.left, row.top, header.right, row.bottom);
        EXPECT_EQ(s.Color(cell.left, cell.top + 3), kBtnHighlight) << index;          // raised: light left edge
        EXPECT_EQ(s.Color(cell.right - 1, cell.top + 3), GridPalette::darkShadow) << index;
        EXPECT_EQ(s.Color(cell.left + 3, cell.top + 3), GridPalette::btnFace) << index;
        CRect middle = cell;
        // Cutting 4 pixels from the sides and 3 from top and bottom removes the raised edges. What
        // remains is pure face colour unless a marker is drawn, so a lower face count means a
        // marker.
        middle.DeflateRect(4, 3);
        const bool marker = CountColor(s, middle, GridPalette::btnFace) < middle.Width() * middle.Height();
        EXPECT_EQ(marker, index == 1) << index;
    }
}

TEST_F(GridAreas, RowNumbersUseTheHeaderTextColourAndReplaceTheMarker)
{
    const COLORREF number = RGB(200, 20, 120);
    grid.EnableRowNumbers(TRUE);
    // The number gets a colour used nowhere else in the test, so matching pixels can only come
    // from its text.
    LxGridCtrlTestAccess::ColorData(grid).headerColors.text = number;
    Show(&CLxGridCtrl::EnableRowHeader);
    grid.SetFocusedCell(grid.GetRow(0), grid.GetRow(0)->GetItem(0));
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    const CRect row = grid.GetRow(0)->GetRect();
    const CRect cell(grid.GetRowHeaderArea().left, row.top, grid.GetRowHeaderArea().right, row.bottom);
    // A few exact matches are enough, because font smoothing can blend many of a digit's pixels
    // with the face.
    EXPECT_GT(CountColor(s, cell, number), 3);
    // Row numbers count from 1, so the row at index 0 shows "1".
    EXPECT_EQ(grid.GetRowNumberText(grid.GetRow(0)), CString(L"1"));
}

TEST_F(GridAreas, SelectAllCornerShowsItsTriangleBottomRight)
{
    struct Case
    {
        const char* name;
        BOOL triangle;
        bool drawn;
    };
    const Case cases[] = {{"triangle shown", TRUE, true}, {"triangle off", FALSE, false}};
    Show(&CLxGridCtrl::EnableRowHeader);
    const CRect corner = grid.GetSelectAllArea();
    ASSERT_FALSE(corner.IsRectEmpty());
    for (const Case& c : cases) {
        // Only the triangle switch changes between the passes; the corner's rectangle is read once
        // and serves both.
        grid.SetSelectAllTriangle(c.triangle);
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        // The triangle's right angle sits 5 pixels in from the bottom-right corner; its top-left half stays face.
        EXPECT_EQ(s.Color(corner.right - 7, corner.bottom - 7) == kBtnShadow, c.drawn) << c.name;
        // The face and the dark right edge must be there in both cases, so turning the triangle
        // off may not remove the corner itself.
        EXPECT_EQ(s.Color(corner.left + 6, corner.top + 6), GridPalette::btnFace) << c.name;
        EXPECT_EQ(s.Color(corner.right - 1, corner.top + 2), GridPalette::darkShadow) << c.name;
    }
}

TEST_F(GridAreas, GroupByBoxShowsTheHintOrItsGroupingColumns)
{
    Show(&CLxGridCtrl::EnableGroupByBox);
    const CRect box(0, 0, 300, LxGridCtrlTestAccess::GroupByBoxHeight(grid));
    ASSERT_GT(box.Height(), 10);
    {
        // With no grouping columns the box shows its hint. The probe at (2, 2) lies outside the
        // hint's 5 pixel inset and the one at (7, 7) just inside it, ahead of the text.
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        EXPECT_EQ(s.Color(2, 2), kBtnShadow);                   // the box
        EXPECT_EQ(s.Color(7, 7), GridPalette::btnFace);         // the hint, 5 pixels in
        EXPECT_GT(CountColor(s, CRect(5, 5, 290, box.bottom - 5), kBtnShadow), 5); // its text
    }
    // Two grouping columns replace the hint with two items, enough to check both the step between
    // items and the line that joins them.
    grid.GetColumnsInfo().InsertGroupColumn(0, 1);
    grid.GetColumnsInfo().InsertGroupColumn(1, 2);
    grid.AdjustLayout();
    // This surface is taller than the first one, as the second item sits 10 pixels lower than the
    // first.
    TestSurface s(300, 200, kPaintBack);
    Render(s);
    s.SavePng("grid_group_by_box");
    CRect first, second;
    grid.GetGroupByItemRect(0, first, nullptr);
    grid.GetGroupByItemRect(1, second, nullptr);
    // The items form a staircase: each step is 4 pixels to the right of the previous item's edge
    // and 10 pixels down.
    EXPECT_EQ(second.left, first.right + 4);
    EXPECT_EQ(second.top, first.top + 10);
    EXPECT_EQ(s.Color(first.left + 4, first.CenterPoint().y), GridPalette::btnFace); // an item face
    EXPECT_EQ(s.Color(2, 2), kBtnShadow);
    // The connector: down from the first item's bottom, then right into the second.
    const int x = first.right + 4 - 10 + 1;
    // With first.right at 100, x is 95 and the second item starts at 104. The first probe hits the
    // vertical part at x = 95, and the next hits the horizontal part at x = 100, two pixels
    // further down.
    EXPECT_EQ(s.Color(x, first.bottom + 2), GridPalette::barText);
    EXPECT_EQ(s.Color(x + 5, first.bottom + 4), GridPalette::barText);
}

TEST_F(GridAreas, FilterBarDrawsItsBottomAndColumnLines)
{
    Show(&CLxGridCtrl::EnableFilterBar);
    const CRect bar = grid.GetFilterBarArea();
    ASSERT_FALSE(bar.IsRectEmpty());
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    CRect column;
    // Only the column's left and right are used from this rectangle; the vertical positions come
    // from the filter bar.
    grid.GetColumnsInfo().GetColumnRect(0, column);
    EXPECT_EQ(s.Color(bar.left + 20, bar.bottom - 1), GridPalette::hLine);
    EXPECT_EQ(s.Color(column.right - 1, bar.top + 4), GridPalette::vLine);
    // A pixel away from both lines must keep the window colour, which shows that the lines do not
    // fill the bar.
    EXPECT_EQ(s.Color(column.left + 20, bar.top + 4), GridPalette::window);
}

TEST_F(GridAreas, SortedColumnShowsItsArrowInTheItemsRightSquare)
{
    Fill(2);
    const CRect item = HeaderItem(1);
    // The arrow's square leaves 5 pixels free on each side. A plain row height of 20 gives a size
    // of 10, so the square runs from item.right - 15 to item.right - 5.
    const int size = grid.GetPlainRowHeight() - 10;
    const CRect arrow(item.right - 5 - size, item.top + 5, item.right - 5, item.bottom - 5);
    // This strip starts beyond the caption text and ends 2 pixels before the arrow, so it should
    // be bare face in both cases.
    const CRect caption(item.left + 60, item.top + 3, arrow.left - 2, item.bottom - 3);
    struct Case
    {
        const char* name;
        int column;
        bool arrowDrawn;
    };
    const Case cases[] = {{"sorted", 1, true}, {"another column sorted", 0, false}};
    for (const Case& c : cases) {
        grid.SetSortColumn(c.column, TRUE);
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        // The arrow's shape is not checked: any pixel in the square that is not face colour counts
        // as drawn.
        EXPECT_EQ(CountColor(s, arrow, GridPalette::btnFace) < arrow.Width() * arrow.Height(), c.arrowDrawn) << c.name;
        EXPECT_EQ(CountColor(s, caption, GridPalette::btnFace), caption.Width() * caption.Height()) << c.name;
    }
}

// The bottom strip runs from the rows down to the client's bottom, or to the scroll bar when the columns overflow,
// and at least as far as the bottom margin.
TEST_F(GridAreas, BottomMarginStripReachesTheClientBottomOrTheScrollBar)
{
    // The scroll bar's height is a system setting, so the expected strip heights are built from
    // it. With a height of 17, a margin of 6 and a bar that is always shown give 23.
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    const struct {
        const char* name;
        BOOL barAlways;
        int firstColumnWidth;
        int margin;
        int height;
    } cases[] = {{"no margin", FALSE, 80, 0, 0},
                 {"no margin, bar always shown", TRUE, 80, 0, h},
                 {"margin, bar always shown", TRUE, 80, 6, 6 + h},
                 {"margin, columns overflow", FALSE, 2000, 6, 6},
                 {"no margin, columns overflow", FALSE, 2000, 0, 0}};
    Fill(2);
    EXPECT_TRUE(grid.GetTopMarginRect().IsRectEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets all three inputs before the layout runs, so the order of the table does
        // not matter.
        grid.SetHorzScrollAlways(c.barAlways);
        // A first column of 2000 pixels forces the overflow. The strip then stops at the scroll
        // bar, so its height is the margin alone and not the margin plus h.
        grid.SetColumnWidth(0, c.firstColumnWidth);
        LxGridCtrlTestAccess::BottomMargin(grid) = c.margin;
        grid.AdjustLayout();
        const CRect strip = grid.GetBottomMarginRect();
        // A strip with its bottom above its top has a negative height; it is treated as empty
        // here.
        EXPECT_EQ(c.height, std::max<int>(strip.Height(), 0));
        // The strip must start exactly where the list ends, with neither gap nor overlap.
        EXPECT_EQ(grid.GetListArea().bottom, strip.top);
    }
}

// The header faces and row header cells ask the cell painter with their kind, state and selection.
TEST(GridHeaderCells, FacesCarryStateAndSelectionToTheCellPainter)
{
    // This grid has no window: the face is drawn straight into a surface and only the recorded
    // cell is examined.
    CellRecordingGrid grid;
    grid.InsertColumn(0, L"A", 50);
    grid.InsertColumn(1, L"B", 50);
    TestSurface s(120, 40);
    struct Case
    {
        const char* name;
        int pressed;
        BOOL fromGroupBox, fromChooser;
        int hot, column, state;
    };
    // State 1 is normal, 2 highlighted and 3 pressed. A press counts only when it started in the
    // header itself, so with column 0 pressed from the chooser and also hot, the result is 2. In
    // the last two rows column -1 equals the "none" value of the hot or pressed column, and that
    // match must not count.
    const Case cases[] = {
        {"normal", -1, FALSE, FALSE, -1, 0, 1},
        {"pressed", 0, FALSE, FALSE, -1, 0, 3},
        {"pressed from the group-by box", 0, TRUE, FALSE, -1, 0, 1},
        {"pressed from the column chooser", 0, FALSE, TRUE, 0, 0, 2},
        {"highlighted", 1, FALSE, FALSE, 0, 0, 2},
        {"no column is never highlighted", 1, FALSE, FALSE, -1, -1, 1},
        {"no column is not pressed while nothing is", -1, FALSE, FALSE, -1, -1, 1},
    };
    for (const Case& c : cases) {
        // Clearing the record first makes the size check below mean one cell for this call, not
        // for the whole loop.
        grid.cells.clear();
        LxGridCtrlTestAccess::PressedColumn(grid) = c.pressed;
        LxGridCtrlTestAccess::PressFromGroupByBox(grid) = c.fromGroupBox;
        LxGridCtrlTestAccess::PressFromColumnChooser(grid) = c.fromChooser;
        grid.GetColumnsInfo().m_nHotColumn = c.hot;
        grid.OnDrawHeaderItemFace(&s.Dc(), CRect(0, 0, 50, 20), c.column);
        ASSERT_EQ(grid.cells.size(), 1u) << c.name;
        EXPECT_EQ(grid.cells[0].kind, 1) << c.name;
        EXPECT_EQ(grid.cells[0].state, c.state) << c.name;
        // The border and clip offsets must be filled in before the painter is asked, and they stay
        // the same whatever the state.
        EXPECT_EQ(grid.cells[0].borderOffsets, CRect(1, 1, 1, 0)) << c.name;
        EXPECT_EQ(grid.cells[0].clipOffsets, CRect(0, 0, 0, 1)) << c.name;
    }
}

// An item drawn without column state gets the plain face whether or not a header press is under way.
TEST(GridHeaderCells, ItemWithoutColumnStateIsNeverPressedHighlightedOrSelected)
{
    CellRecordingGrid grid;
    grid.InsertColumn(0, L"A", 50);
    grid.InsertColumn(1, L"B", 50);
    // Column 0 is hot in both passes and pressed in the second, so without noColumnState this item
    // would be highlighted or pressed.
    grid.GetColumnsInfo().m_nHotColumn = 0;
    TestSurface s(120, 40);
    for (const int pressed : {-1, 0}) {
        grid.cells.clear();
        LxGridCtrlTestAccess::PressedColumn(grid) = pressed;
        DIRU_GRID_HEADER_PARAMS params;
        params.text = L"A";
        params.column = 0;
        params.noColumnState = TRUE;
        grid.OnDrawHeaderItem(&s.Dc(), CRect(0, 0, 50, 20), &params);
        ASSERT_EQ(grid.cells.size(), 1u) << pressed;
        // The painter is given -1 in place of column 0, so an override cannot tie the face back to
        // the column.
        EXPECT_EQ(grid.cells[0].column, -1) << pressed;
        EXPECT_EQ(grid.cells[0].state, 1) << pressed;
        EXPECT_FALSE(grid.cells[0].selected) << pressed;
    }
}

TEST(GridHeaderCells, OffsetsOnlyForTheThreeHeaderKinds)
{
    CLxGridCtrl grid;
    // Kinds 1 to 3 are the header kinds; 0 and 4 test the values just outside that range.
    for (int kind = 0; kind <= 4; ++kind) {
        DIRU_GRID_HEADER_CELL cell;
        cell.kind = kind;
        // Starting from 9 shows that the call writes both rectangles for every kind: zeros for the
        // other kinds have to come from it.
        CRect border(9, 9, 9, 9), clip(9, 9, 9, 9);
        grid.GetGridLineOffsets(border, clip, cell);
        const bool header = kind >= 1 && kind <= 3;
        EXPECT_EQ(border, header ? CRect(1, 1, 1, 0) : CRect()) << kind;
        EXPECT_EQ(clip, header ? CRect(0, 0, 0, 1) : CRect()) << kind;
    }
}

// Every band in one pass: group-by box, header with a sort arrow, filter bar, row header, check boxes, selection.
TEST_F(GridAreas, AllAreasPaintInOneBufferedPass)
{
    // The window is enlarged to the size of the surface below, so that the check for unpainted
    // pixels covers the whole picture.
    ASSERT_TRUE(grid.SetWindowPos(nullptr, 0, 0, 380, 280, SWP_NOZORDER | SWP_NOMOVE));
    grid.EnableRowHeader(TRUE);
    grid.EnableGroupByBox(TRUE);
    grid.EnableFilterBar(TRUE);
    grid.EnableRowCheckBoxes(TRUE);
    grid.SetWholeRowSelection(TRUE);
    grid.SetSingleSelection(TRUE); // the current row counts as selected
    grid.EnableFocusFrame(TRUE);
    LxGridCtrlTestAccess::VisualManagerColors(grid) = TRUE;
    // All bands are enabled before the grid is filled, so one layout has to place them together.
    Fill(5);
    grid.SetSortColumn(1, FALSE);
    grid.GetRow(0)->SetCheck(1);
    CLxGridRow* selected = grid.GetRow(2);
    // The focus flag is set directly, because the selected row is expected in the focused
    // highlight colour without the test taking the keyboard focus.
    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    grid.SetFocusedCell(selected, selected->GetItem(1));
    TestSurface s(380, 280, kPaintBack);
    Render(s);
    s.SavePng("grid_all_areas");
    EXPECT_EQ(CountColor(s, CRect(0, 0, 380, 280), kPaintBack), 0); // every pixel painted
    EXPECT_EQ(s.Color(2, 2), kBtnShadow);                           // group-by box
    const CRect corner = grid.GetSelectAllArea();
    EXPECT_EQ(s.Color(corner.right - 7, corner.bottom - 7), kBtnShadow); // select-all triangle
    const CRect sorted = HeaderItem(1);
    const int size = grid.GetPlainRowHeight() - 10;
    const CRect arrow(sorted.right - 5 - size, sorted.top + 5, sorted.right - 5, sorted.bottom - 5);
    EXPECT_LT(CountColor(s, arrow, GridPalette::btnFace), arrow.Width() * arrow.Height()); // sort arrow
    // The probe uses item 2 while the focused cell is item 1, so it shows the row's selection and
    // not the focused cell's own drawing.
    const CRect cell = selected->GetItem(2)->GetRect();
    EXPECT_EQ(s.Color(cell.right - 5, cell.CenterPoint().y), GridPalette::highlight); // the selected row
    // Adding the row header's width and 20 pixels moves the probe past the row header and over the
    // columns, where the bottom line is expected.
    EXPECT_EQ(s.Color(grid.GetFilterBarArea().left + grid.GetRowHeaderArea().Width() + 20,
                      grid.GetFilterBarArea().bottom - 1),
              GridPalette::hLine); // filter bar
}

TEST_F(GridAreas, RowHeaderCellOfASelectedRowTakesTheSelectedHeaderRecord)
{
    const COLORREF selectedFace = RGB(60, 160, 220);
    LxGridCtrlTestAccess::ColorData(grid).headerSelColors.fill = selectedFace;
    Show(&CLxGridCtrl::EnableRowHeader);
    // The range covers columns 0 to 2 of row 1 only, so the header cells above and below serve as
    // unselected controls.
    grid.AddSelectedRange(CLxGridRange(0, 1, 2, 1));
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    for (int index = 0; index < 3; ++index) {
        const CRect row = grid.GetRow(index)->GetRect();
        EXPECT_EQ(s.Color(grid.GetRowHeaderArea().left + 4, row.top + 4) == selectedFace, index == 1) << index;
    }
    grid.ClearSelectedRanges();
}

// In the Office 2007 look the box is the bar face, its hint is written straight on it in the bar text colour and
// the grouping columns' items are grid header faces.
TEST_F(GridAreas, GroupByBoxInTheOffice2007Look)
{
    // The default look is global. Its destructor puts it back even when a failed ASSERT leaves the
    // test early, and does so before the fixture's TearDown.
    struct LookScope {
        LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007)); }
        ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
    } scope;
    // The cast is unchecked and relies on the scope above having just made this class the default
    // manager.
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    Show(&CLxGridCtrl::EnableGroupByBox);
    const CRect box(0, 0, 300, LxGridCtrlTestAccess::GroupByBoxHeight(grid));
    // The expected colours are read from the global data after the look is in place, not from
    // GridPalette, so they match whatever the look leaves there.
    const COLORREF face = g_globalUiData.barFaceColor;
    {
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        EXPECT_EQ(s.Color(2, 2), face);
        EXPECT_EQ(s.Color(7, 7), face); // the hint has no fill of its own
        EXPECT_GT(CountColor(s, CRect(5, 5, 290, box.bottom - 5), g_globalUiData.barTextColor), 5);
    }
    grid.GetColumnsInfo().InsertGroupColumn(0, 1);
    grid.AdjustLayout();
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    CRect item;
    grid.GetGroupByItemRect(0, item, nullptr);
    // The leftmost pixel at mid height lies on the item's border, and comparing it with the look's
    // own header border colour ties the item to the grid header face.
    EXPECT_EQ(s.Color(item.left, item.CenterPoint().y), look->gridHeaderNormalBorderColor);
    EXPECT_EQ(s.Color(2, 2), face);
}
