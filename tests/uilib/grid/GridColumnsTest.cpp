// The column collection: order after moves and removals, widths, stretching, zoom, sorting, grouping, hit tests.
#include "GridFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"

#include <vector>

namespace {

// Returns the visible columns from left to right. The buffer has one element more than there are
// columns, so its address is usable even with none, and it is then cut to the count the call
// returns, which leaves out hidden columns.
std::vector<int> Order(const CLxGridColumnsInfo& columns)
{
    std::vector<int> order(static_cast<size_t>(columns.GetColumnCount()) + 1);
    order.resize(static_cast<size_t>(columns.GetColumnOrderArray(order.data())));
    return order;
}

class GridColumns : public GridTest
{
protected:
    CLxGridColumnsInfo& Columns() { return grid.GetColumnsInfo(); }
};

} // namespace

// An index from 0 up to the current count is accepted and the count itself appends. B goes in at 1
// and pushes C to 2; with three columns 5 and -1 are refused with -1 and add nothing.
TEST_F(GridColumns, InsertAppendsOrInsertsAndRefusesOtherIndexes)
{
    EXPECT_EQ(Columns().InsertColumn(0, L"A", 50), 0);
    EXPECT_EQ(Columns().InsertColumn(1, L"C", 50), 1);
    EXPECT_EQ(Columns().InsertColumn(1, L"B", 50), 1);
    EXPECT_EQ(Columns().InsertColumn(5, L"X", 50), -1);
    EXPECT_EQ(Columns().InsertColumn(-1, L"X", 50), -1);
    ASSERT_EQ(Columns().GetColumnCount(), 3);
    EXPECT_STREQ(Columns().GetColumnName(0), L"A");
    EXPECT_STREQ(Columns().GetColumnName(1), L"B");
    EXPECT_STREQ(Columns().GetColumnName(2), L"C");
    EXPECT_EQ(Columns().GetColumnName(3), nullptr);
    EXPECT_TRUE(Columns().IsColumnFixedWidth(3)); // out of range answers the default
}

TEST_F(GridColumns, GridRaisesNarrowColumnsToTheMinimumButKeepsZero)
{
    // The row height serves as the minimum column width, so the width 5 is raised to 20 while 0 is
    // kept as given.
    LxGridCtrlTestAccess::RowHeight(grid) = 20;
    grid.InsertColumn(0, L"narrow", 5);
    grid.InsertColumn(1, L"hidden by width", 0);
    EXPECT_EQ(Columns().GetColumnWidth(0), 20);
    EXPECT_EQ(Columns().GetColumnWidth(1), 0);
    EXPECT_TRUE(Columns().IsColumnVisible(1)); // width 0 hides nothing
}

TEST_F(GridColumns, HiddenMiddleColumnWithoutDisplayOrder)
{
    AddColumns(3, 50);
    Columns().SetColumnVisible(1, FALSE);
    // A position counts visible columns only, so with column 1 hidden position 1 is column 2. The
    // hidden column has position -1 and width 0, but the order end still counts all three.
    EXPECT_EQ(Columns().GetColumnAtPosition(1), 2);
    EXPECT_EQ(Columns().GetColumnPosition(1), -1);
    EXPECT_EQ(Columns().GetOrderEnd(), 3);
    EXPECT_EQ(Columns().GetColumnWidth(1), 0);
    EXPECT_EQ(Order(Columns()), (std::vector<int>{0, 2}));
}

TEST_F(GridColumns, OrderAfterMovesAndRemovals)
{
    AddColumns(4, 50);
    struct Step
    {
        const char* name;
        // For a move a is the new position and b the column; for hiding and showing a is the
        // column and b is not read.
        int kind; // 0 move (position, column), 1 hide column, 2 show column
        int a, b;
        std::vector<int> order;
    };
    // The steps build on each other from 0, 1, 2, 3. A position is the place in the finished
    // order: moving 0 to position 3 turns 3, 0, 1, 2 into 3, 1, 2, 0. A column shown again goes to
    // the end, as its old place is not kept, and a move to the place a column already has succeeds
    // and changes nothing.
    const Step steps[] = {
        {"move 3 to the front", 0, 0, 3, {3, 0, 1, 2}},
        {"move 0 to the end", 0, 3, 0, {3, 1, 2, 0}},
        {"hide 1", 1, 1, 0, {3, 2, 0}},
        {"move 2 to position 0", 0, 0, 2, {2, 3, 0}},
        {"show 1 again: appended", 2, 1, 0, {2, 3, 0, 1}},
        {"move to the same position", 0, 1, 3, {2, 3, 0, 1}},
    };
    for (const Step& s : steps) {
        if (s.kind == 0)
            EXPECT_TRUE(Columns().ChangeColumnOrder(s.a, s.b)) << s.name;
        else
            EXPECT_TRUE(Columns().SetColumnVisible(s.a, s.kind == 2)) << s.name;
        EXPECT_EQ(Order(Columns()), s.order) << s.name;
    }
    // Column 9 does not exist, so the move is refused.
    EXPECT_FALSE(Columns().ChangeColumnOrder(0, 9));
    Columns().SetColumnVisible(2, FALSE);
    EXPECT_FALSE(Columns().ChangeColumnOrder(0, 2)); // a hidden column cannot move
    // With 2 hidden the order is 3, 0, 1, which gives the first column, the last one and position
    // 1 for column 0.
    EXPECT_EQ(Columns().GetFirstVisibleColumn(), 3);
    EXPECT_EQ(Columns().GetLastVisibleColumn(), 1);
    EXPECT_EQ(Columns().GetColumnPosition(0), 1);
}

TEST_F(GridColumns, InsertRenumbersOrderSortAndGroups)
{
    AddColumns(3, 50);
    Columns().ChangeColumnOrder(0, 2); // [2, 0, 1]
    Columns().SetSortColumn(2, TRUE);
    Columns().InsertGroupColumn(0, 1);
    Columns().InsertColumn(1, L"new", 40);
    // Inserting at index 1 renumbers the old 1 to 2 and the old 2 to 3, so 2, 0, 1 becomes 3, 0,
    // 2. The new column has index 1 but is shown last.
    EXPECT_EQ(Order(Columns()), (std::vector<int>{3, 0, 2, 1}));
    // The sort moves with its column from 2 to 3, and index 2 now names an unsorted column. The
    // group moves from 1 to 2 in the same way.
    EXPECT_EQ(Columns().GetColumnSortState(3), 1);
    EXPECT_EQ(Columns().GetColumnSortState(2), 0);
    EXPECT_EQ(Columns().GetGroupColumn(0), 2);
}

TEST_F(GridColumns, DeleteAllEmptiesEverything)
{
    AddColumns(3, 50);
    // An order, a sort and a group are set first, so that the deletion has something to clear in
    // each of them.
    Columns().ChangeColumnOrder(0, 2);
    Columns().SetSortColumn(1);
    Columns().InsertGroupColumn(0, 0);
    Columns().DeleteAllColumns();
    EXPECT_EQ(Columns().GetColumnCount(), 0);
    EXPECT_EQ(Columns().GetSortColumnCount(), 0);
    EXPECT_EQ(Columns().GetGroupColumnCount(), 0);
    EXPECT_EQ(Columns().GetOrderEnd(), 0);
}

TEST_F(GridColumns, WidthsUnderZoom)
{
    AddColumns(1, 50);
    LxGridCtrlTestAccess::Scale(grid) = 1.5;
    Columns().SetColumnWidth(0, 150);
    // The stored width is free of zoom: 150 on screen at 1.5 is kept as 100.
    EXPECT_EQ(Columns().GetColumn(0)->m_nWidth, 100);
    Columns().GetColumn(0)->m_nWidth = 101;
    // 101 * 1.5 is 151.5 and is rounded up to 152. Reading does not touch the stored width, so at
    // scale 1 it is 101 again.
    EXPECT_EQ(Columns().GetColumnWidth(0), 152);
    LxGridCtrlTestAccess::Scale(grid) = 1.0;
    EXPECT_EQ(Columns().GetColumnWidth(0), 101);
}

TEST_F(GridColumns, StretchSharesTheRoomByRatio)
{
    LxGridCtrlTestAccess::RowHeight(grid) = 20; // minimum width
    grid.EnableRowHeader(TRUE);                 // no tree indent
    AddColumns(3, 100);
    Columns().SetStretchMode(TRUE);
    Columns().RecalcColumnWidths(400);
    // An even share of 400 is 133.33. The first two columns get 133 and the last one takes what is
    // left, 400 - 266 = 134, so the total has no rounding gap.
    EXPECT_EQ(Columns().GetColumnWidth(0), 133);
    EXPECT_EQ(Columns().GetColumnWidth(1), 133);
    EXPECT_EQ(Columns().GetColumnWidth(2), 134);
    EXPECT_EQ(Columns().GetTotalWidth(), 400);

    // Three minimums of 20 need 60, so in a room of 40 the columns stop at 20 and together are
    // wider than the room.
    Columns().RecalcColumnWidths(40); // less than the minimums together
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Columns().GetColumnWidth(i), 20) << i;
}

TEST_F(GridColumns, StretchKeepsFixedColumnsAndShrinksTheFirst)
{
    LxGridCtrlTestAccess::RowHeight(grid) = 20;
    grid.EnableRowHeader(TRUE);
    AddColumns(3, 100);
    grid.SetColumnFixedWidth(0, TRUE);
    Columns().SetStretchMode(TRUE);
    // The fixed column is taken out on both sides: (250 - 100) / (300 - 100) = 0.75, so each of
    // the other two shrinks from 100 to 75.
    Columns().RecalcColumnWidths(250); // room 250, fixed 100, natural 300: ratio 0.75
    EXPECT_EQ(Columns().GetColumnWidth(0), 100);
    EXPECT_EQ(Columns().GetColumnWidth(1), 75);
    EXPECT_EQ(Columns().GetColumnWidth(2), 75);
    int minWidth = 0, maxWidth = 0;
    // A fixed column cannot be resized: the answer is FALSE and both bounds are its present width.
    EXPECT_FALSE(Columns().GetResizeRange(0, minWidth, maxWidth));
    EXPECT_EQ(minWidth, 100);
    EXPECT_EQ(maxWidth, 100);
    EXPECT_TRUE(Columns().GetResizeRange(1, minWidth, maxWidth));
    EXPECT_EQ(minWidth, 20);
    // The upper bound leaves the fixed 100 before the column and the minimum of 20 for the one
    // after it, which makes 130.
    EXPECT_EQ(maxWidth, 250 - 100 - 20);
    int width = 500;
    // The width is clamped in place, from 500 down to that upper bound.
    EXPECT_TRUE(Columns().ClampResizeWidth(1, width));
    EXPECT_EQ(width, 130);
}

TEST_F(GridColumns, ResizeClampsToTheMinimumOutsideStretch)
{
    LxGridCtrlTestAccess::RowHeight(grid) = 20;
    AddColumns(2, 100);
    // The second argument is a width and not a position: 5 is raised to the minimum of 20, and 70
    // is taken as it is.
    EXPECT_TRUE(grid.MoveColumn(1, 5));
    EXPECT_EQ(Columns().GetColumnWidth(1), 20);
    EXPECT_TRUE(grid.MoveColumn(1, 70));
    EXPECT_EQ(Columns().GetColumnWidth(1), 70);
}

namespace {

// Replaces the grid's own handler without calling it, so a change of columns does nothing here but
// add to the count.
class ColumnsChangeCountingGrid : public CLxGridCtrl {
public:
    void OnColumnsChanged() override { ++changes; }
    int changes = 0;
};

} // namespace

TEST_F(GridColumns, SetWidthTellsTheColumnsChangedAndRefusesAnUnknownColumn)
{
    ColumnsChangeCountingGrid counting;
    counting.InsertColumn(0, L"A", 50);
    counting.InsertColumn(1, L"B", 50);
    // Cleared after the insertions, so that only the width calls below are counted.
    counting.changes = 0;
    EXPECT_TRUE(counting.SetColumnWidth(1, 70));
    EXPECT_EQ(counting.GetColumnsInfo().GetColumnWidth(1), 70);
    EXPECT_EQ(counting.changes, 1);
    // With two columns, index 2 is one past the last. The call is refused and sends no notice.
    EXPECT_FALSE(counting.SetColumnWidth(2, 70));
    EXPECT_EQ(counting.changes, 1) << "nothing changed";
}

TEST_F(GridColumns, SortColumnsFollowMultiSort)
{
    AddColumns(5, 50);
    Columns().SetSortColumn(1, TRUE);
    // The third argument asks to add to the sort, but while multiple sort is off column 4 simply
    // replaces column 1.
    Columns().SetSortColumn(4, TRUE, TRUE);
    EXPECT_EQ(Columns().GetSortColumnCount(), 1);
    EXPECT_EQ(Columns().GetSortColumn(), 4);
    EXPECT_TRUE(grid.IsSorted());
    Columns().EnableMultipleSort(TRUE);
    // With multiple sort on the same argument does add: column 4 stays ascending and column 2
    // joins it descending, with state -1.
    Columns().SetSortColumn(2, FALSE, TRUE);
    EXPECT_EQ(Columns().GetSortColumnCount(), 2);
    EXPECT_EQ(Columns().GetColumnSortState(2), -1);
    // There is no single sort column when two are sorted, so the answer is -1.
    EXPECT_EQ(Columns().GetSortColumn(), -1);
    Columns().RemoveSortColumn(2);
    Columns().RemoveSortColumn(4);
    EXPECT_FALSE(grid.IsSorted());
}

TEST_F(GridColumns, SortKeysPutGroupsFirst)
{
    AddColumns(4, 50);
    Columns().EnableMultipleSort(TRUE);
    Columns().SetSortColumn(3, TRUE, TRUE);
    Columns().SetSortColumn(1, TRUE, TRUE);
    Columns().InsertGroupColumn(0, 2);
    Columns().InsertGroupColumn(1, 1);
    int keys[8] = {};
    // The group columns come first in group order, 2 then 1. The sorted columns follow, 1 before 3
    // although 3 was sorted first.
    ASSERT_EQ(Columns().GetSortKeys(keys), 4);
    EXPECT_EQ(keys[0], 2);
    EXPECT_EQ(keys[1], 1);
    EXPECT_EQ(keys[2], 1); // grouped and sorted: written twice
    EXPECT_EQ(keys[3], 3);
}

TEST_F(GridColumns, GroupColumnsMoveAndRefuseBadPositions)
{
    AddColumns(4, 50);
    EXPECT_EQ(Columns().InsertGroupColumn(0, 3), 0);
    EXPECT_EQ(Columns().InsertGroupColumn(1, 1), 1);
    EXPECT_EQ(Columns().InsertGroupColumn(5, 2), -1);
    // Column 1 is already grouped, so it is moved and not added again: 3, 1 becomes 1, 3 and the
    // count stays 2.
    EXPECT_EQ(Columns().InsertGroupColumn(0, 1), 0); // moves 1 to the front
    EXPECT_EQ(Columns().GetGroupColumnCount(), 2);
    EXPECT_EQ(Columns().GetGroupColumn(0), 1);
    EXPECT_EQ(Columns().GetGroupColumn(1), 3);
    EXPECT_TRUE(Columns().RemoveGroupColumn(3));
    // A second removal of the same column finds nothing and answers FALSE. Column 1 is still a
    // group, so the grid is still grouping.
    EXPECT_FALSE(Columns().RemoveGroupColumn(3));
    EXPECT_TRUE(grid.IsGrouping());
}

TEST_F(GridColumns, FrozenColumnsAndWidth)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(4, 50);
    Columns().SetFrozenColumnCount(2);
    Columns().RecalcColumnWidths(400);
    // Two frozen columns of 50 give 100, with no tree indent added because the row header is on.
    EXPECT_EQ(Columns().GetFrozenWidth(), 100);
    EXPECT_TRUE(Columns().IsFrozenColumn(1));
    EXPECT_FALSE(Columns().IsFrozenColumn(2));
}

TEST_F(GridColumns, HeaderHitTestAtBorders)
{
    grid.EnableRowHeader(TRUE); // no tree indent
    AddColumns(3, 100);
    struct Case
    {
        int x;
        BOOL bordersOnly;
        // The hit is 1 at a border and 0 inside an item; -9 is the test's own start value and
        // shows that the call wrote nothing.
        int column, hit;
    };
    // The items end at 100, 200 and 300 and the tolerance is 2. A border belongs to the column on
    // its left, so 101 still hits column 0, while 103 is 3 away and lies inside column 1. When
    // only borders count, 150 finds nothing.
    const Case cases[] = {
        {50, FALSE, 0, 0},  {101, FALSE, 0, 1}, {98, FALSE, 0, 1}, {103, FALSE, 1, 0},
        {150, TRUE, -1, -9}, {199, TRUE, 1, 1},  {299, FALSE, 2, 1}, {305, FALSE, -1, -9},
    };
    for (const Case& c : cases) {
        int hit = -9;
        EXPECT_EQ(Columns().HitTestColumn(c.x, -10, c.bordersOnly, 2, &hit), c.column) << c.x;
        EXPECT_EQ(hit, c.hit) << c.x;
    }
    EXPECT_EQ(Columns().HitTestColumn(50, 10), -1); // below the header
    CRect rect;
    Columns().GetColumnRect(1, rect);
    // The header lies above the origin, from -20 to 0, which is why the hit tests use a negative y
    // and why 10 is below it.
    EXPECT_EQ(rect, CRect(100, -20, 200, 0));
}

TEST_F(GridColumns, HeaderTooltipOnlyWhenTruncated)
{
    AddColumns(1, 50);
    // The text starts filled to show that the call empties it when the caption fits.
    CString text = L"x";
    Columns().GetHeaderTooltip(0, CPoint(), text);
    EXPECT_TRUE(text.IsEmpty());
    Columns().SetHeaderTextTruncated(0, TRUE);
    Columns().GetHeaderTooltip(0, CPoint(), text);
    EXPECT_EQ(text, CString(L"Column 0"));
}

TEST_F(GridColumns, StretchedResizeMovesOnlyLaterColumns)
{
    LxGridCtrlTestAccess::RowHeight(grid) = 20;
    grid.EnableRowHeader(TRUE);
    AddColumns(3, 100);
    Columns().SetStretchMode(TRUE);
    Columns().RecalcColumnWidths(300);
    EXPECT_TRUE(Columns().SetColumnWidth(1, 160));
    EXPECT_EQ(Columns().GetColumnWidth(0), 100);
    EXPECT_EQ(Columns().GetColumnWidth(1), 160);
    // The column before the resized one keeps its 100 and the one after gives up the room: 300 -
    // 100 - 160 = 40, still above the minimum of 20.
    EXPECT_EQ(Columns().GetColumnWidth(2), 40);
    EXPECT_EQ(Columns().GetTotalWidth(), 300);
}

TEST_F(GridColumns, PreviewStartsAtTheFirstMarkedColumn)
{
    AddColumns(3, 70);
    Columns().GetColumn(0)->m_bPreviewStart = FALSE;
    Columns().GetColumn(1)->m_bPreviewStart = FALSE;
    // The offset is the width of the columns before the first marked one, 70 + 70 = 140. Columns
    // are marked when added, so clearing the first two leaves column 2 as the start; with no mark
    // left the offset is 0.
    EXPECT_EQ(Columns().GetPreviewStartOffset(), 140);
    Columns().GetColumn(2)->m_bPreviewStart = FALSE;
    EXPECT_EQ(Columns().GetPreviewStartOffset(), 0);
}

TEST_F(GridColumns, HeaderItemDrawsFaceAndRecordsTruncation)
{
    grid.EnableRowHeader(TRUE); // no tree indent before the first caption
    AddColumns(2, 60);
    Columns().GetColumn(0)->m_strName = L"Date";
    Columns().GetColumn(1)->m_strName = L"A caption far too long for sixty pixels";
    TestSurface s(120, 20, RGB(7, 7, 7));
    // The font is selected before the captions are drawn, and the old one is put back afterwards
    // so that the grid's font does not stay selected in the surface.
    CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
    grid.OnFillHeaderBackground(&s.Dc(), CRect(0, 0, 120, 20)); // the band under the items, as the header paints it
    const int margin = 5;
    Columns().DrawColumn(&s.Dc(), 0, CRect(0, 0, 60, 20), margin, margin, FALSE, FALSE, FALSE);
    Columns().DrawColumn(&s.Dc(), 1, CRect(60, 0, 120, 20), margin, margin, FALSE, FALSE, FALSE);
    s.Dc().SelectObject(old);
    // Drawing is what records the truncation: the short caption fits into 60 pixels and the long
    // one does not.
    EXPECT_FALSE(Columns().IsHeaderTextTruncated(0));
    EXPECT_TRUE(Columns().IsHeaderTextTruncated(1));
    EXPECT_EQ(s.Color(58, 3), GridPalette::btnFace); // the face over the band
    EXPECT_EQ(s.Color(59, 19), g_globalUiData.darkShadowColor); // raised: dark at the bottom right
    CString tip;
    Columns().GetHeaderTooltip(1, CPoint(), tip);
    // The flag set by drawing is enough for the tooltip, which then shows the full caption.
    EXPECT_EQ(tip, Columns().GetColumn(1)->m_strName);
}
