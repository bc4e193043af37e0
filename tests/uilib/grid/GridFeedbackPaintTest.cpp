// Selection frame, item-drag feedback and tree lines painted by the grid's one pass.
#include "GridPaintFixture.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>

TEST_F(GridPaint, SingleRangeGetsTheSelectionFrame)
{
    struct Case
    {
        const char* name;
        BOOL wholeRow;
        int ranges;
        bool frame;
    };
    const Case cases[] = {
        {"one range", FALSE, 1, true},
        {"two ranges", FALSE, 2, false},
        {"whole-row selection", TRUE, 1, false},
    };
    Fill(3);
    for (const Case& c : cases) {
        grid.ClearSelectedRanges();
        grid.SetWholeRowSelection(c.wholeRow);
        grid.AddSelectedRange(CLxGridRange(1, 0, 2, 1));
        if (c.ranges == 2)
            grid.AddSelectedRange(CLxGridRange(0, 2, 0, 2));
        LxGridCtrlTestAccess::SelBoundsRect(grid) = grid.GetSelectionBounds();
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        const CRect first = grid.GetRow(0)->GetItem(1)->GetRect();
        const int y = first.CenterPoint().y;
        // Two nested dark lines, 2 and 1 pixels left of the first selected cell.
        EXPECT_EQ(s.Color(first.left - 2, y) == GridPalette::darkShadow, c.frame) << c.name;
        EXPECT_EQ(s.Color(first.left - 1, y) == GridPalette::darkShadow, c.frame) << c.name;
        EXPECT_EQ(LxGridCtrlTestAccess::SelBoundsRect(grid).IsRectEmpty(), !c.frame) << c.name;
    }
    grid.ClearSelectedRanges();
}

TEST_F(GridPaint, DropMarkerAndDragAreaShowOnlyWhileItemsAreDragged)
{
    Fill(3);
    const CRect row = grid.GetRow(1)->GetRect();
    const CRect marker(40, row.top - 4, 200, row.top + 4);
    const CRect area(10, grid.GetListArea().top + 2, 250, grid.GetListArea().top + 60);
    struct Case
    {
        const char* name;
        BOOL over;   // items are dragged over the grid
        BOOL source; // the grid is the source of the drag
        BOOL option; // presses on selected items may start a drag
        bool shown;
    };
    const Case cases[] = {{"dragged over", TRUE, FALSE, FALSE, true},
                          {"drag source", FALSE, TRUE, FALSE, true},
                          {"only the option", FALSE, FALSE, TRUE, false},
                          {"not dragging", FALSE, FALSE, FALSE, false}};
    for (const Case& c : cases) {
        LxGridCtrlTestAccess::DragOverGrid(grid) = c.over;
        LxGridCtrlTestAccess::DragSourceActive(grid) = c.source;
        LxGridCtrlTestAccess::DragSelectedItems(grid) = c.option;
        LxGridCtrlTestAccess::DropMarkerRect(grid) = marker;
        LxGridCtrlTestAccess::DragAreaRect(grid) = area;
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        if (c.over)
            s.SavePng("grid_drag_feedback");
        const int middle = marker.top + marker.Height() / 2;
        EXPECT_EQ(s.Color(120, middle - 1) == GridPalette::btnText, c.shown) << c.name;  // the two middle lines
        EXPECT_EQ(s.Color(120, middle) == GridPalette::btnText, c.shown) << c.name;
        EXPECT_EQ(s.Color(marker.left, marker.top + 1) == GridPalette::btnText, c.shown) << c.name; // the ends
        EXPECT_EQ(s.Color(marker.right - 1, marker.top + 1) == GridPalette::btnText, c.shown) << c.name;
        // The halftone frame: alternate pixels along the area's inner edges, nothing inside.
        int changed = 0;
        for (int y = area.top + 10; y < area.top + 30; ++y)
            changed += s.Color(area.left + 1, y) != s.Color(area.left + 1, y + 1) ? 1 : 0;
        EXPECT_EQ(changed > 10, c.shown) << c.name;
    }
    LxGridCtrlTestAccess::DragOverGrid(grid) = FALSE;
    LxGridCtrlTestAccess::DragSourceActive(grid) = FALSE;
    LxGridCtrlTestAccess::DragSelectedItems(grid) = FALSE;
}

// A sub-row with a sibling shown after it carries its line on down; the one shown last ends at its middle. The
// order is the shown one: sorted down, the sub-row added second is shown first.
TEST_F(GridPaint, TreeLinesJoinSubRowsInTheirShownOrderAndStopAtTheLast)
{
    const COLORREF tree = RGB(255, 120, 0);
    LxGridCtrlTestAccess::ColorData(grid).treeLineColor = tree;
    grid.InitColors();
    grid.EnableTreeLines(TRUE);
    AddColumns(3, 80);
    CLxGridRow* group = grid.CreateRow(3);
    group->AllowSubItems();
    grid.AddRow(group, FALSE);
    CLxGridRow* first = grid.CreateRow(3);
    CLxGridRow* second = grid.CreateRow(3);
    first->GetItem(0)->SetValue(COleVariant(L"a"), FALSE);
    second->GetItem(0)->SetValue(COleVariant(L"b"), FALSE);
    group->AddSubItem(first, FALSE);
    group->AddSubItem(second, FALSE);
    struct Case
    {
        const char* name;
        BOOL sortedDown;
        CLxGridRow* shownFirst;
        CLxGridRow* shownLast;
    };
    const Case cases[] = {{"order added", FALSE, first, second}, {"sorted down", TRUE, second, first}};
    for (const Case& c : cases) {
        if (c.sortedDown)
            grid.SetSortColumn(0, FALSE);
        grid.AdjustLayout();
        ASSERT_LT(c.shownFirst->GetRect().top, c.shownLast->GetRect().top) << c.name;
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        if (!c.sortedDown)
            s.SavePng("grid_tree_lines");
        for (CLxGridRow* row : {c.shownFirst, c.shownLast}) {
            const bool below = row == c.shownFirst;
            const CRect indent = row->GetTreeAreaRect(grid.GetRowIndent(row));
            const int level = grid.GetHierarchyLevelOffset();
            const CPoint centre = CRect(indent.right - level, indent.top, indent.right, indent.bottom).CenterPoint();
            EXPECT_EQ(s.Color(centre.x, indent.top + 2), tree) << c.name; // down from the row above
            EXPECT_EQ(s.Color(centre.x + 3, centre.y), tree) << c.name;   // across to the row
            EXPECT_EQ(s.Color(centre.x, indent.bottom - 2) == tree, below) << c.name;
        }
    }
}

TEST_F(GridPaint, TreeLinesMeetTheExpandBoxAtItsMiddle)
{
    const COLORREF tree = RGB(255, 120, 0);
    LxGridCtrlTestAccess::ColorData(grid).treeLineColor = tree;
    grid.InitColors();
    grid.EnableTreeLines(TRUE);
    AddColumns(3, 80);
    CLxGridRow* top = grid.CreateRow(3);
    top->AllowSubItems();
    grid.AddRow(top, FALSE);
    CLxGridRow* branch = grid.CreateRow(3);
    branch->AllowSubItems();
    CLxGridRow* last = grid.CreateRow(3);
    top->AddSubItem(branch, FALSE);
    top->AddSubItem(last, FALSE);
    branch->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(branch->HasExpandButton());
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    s.SavePng("grid_tree_lines_expand_box");

    const int indent = grid.GetRowIndent(branch);
    const CRect area = branch->GetTreeAreaRect(indent);
    const int level = grid.GetHierarchyLevelOffset();
    const CPoint cellCentre = CRect(area.right - level, area.top, area.right, area.bottom).CenterPoint();
    const CRect box = branch->GetExpandBoxRect(indent);
    const int size = std::min(g_globalUtils.ScaleByDPI(9), static_cast<int>(box.Width()));
    const CPoint mid = box.CenterPoint();
    CRect square(mid.x, mid.y, mid.x + 1, mid.y + 1);
    square.InflateRect(size / 2, size / 2);
    // The row's level cell holds its expand box, whose middle lies apart from the cell's middle.
    ASSERT_TRUE(square.PtInRect(cellCentre));
    ASSERT_NE(mid.y, cellCentre.y);
    ASSERT_LT(square.right + 1, area.right);

    // The stroke across runs from the box's right side at the box's middle height.
    EXPECT_EQ(s.Color(square.right + 1, mid.y), tree);
    EXPECT_NE(s.Color(square.right + 1, cellCentre.y), tree);
    // The strokes up and down run through the box's middle and stop at its edges.
    EXPECT_EQ(s.Color(mid.x, area.top + 1), tree);
    EXPECT_EQ(s.Color(mid.x, area.bottom - 1), tree);
}
