// Header items pressed, clicked and dragged with real mouse messages: sorting, moving, grouping and hiding columns.
#include "GridFixture.h"

#include "uilib/grid/GridColumnChooser.h"
#include "uilib/grid/HeaderItemDragWnd.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Drives header clicks and drags through a live grid window and checks the sort state, column
// order, visibility, grouping and drop marker that result. The fixture opens a grid with three
// columns and five rows, and its helpers turn a column index into a mouse point and send the
// press, moves and release. The owner window logs column clicks, which is how a click is told from
// a drag. Tests that need other overrides open their own grid and send the same messages or call
// the header drag methods directly. Points come from the current layout, so AdjustLayout has to
// run after columns change and before a point is computed.
class ColumnClickOwner : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The column index travels in lParam. The message is logged and still passed on to CWnd,
        // so the owner behaves as a plain window otherwise.
        if (message == LXM_GRID_COLUMN_CLICK)
            clicks.push_back(static_cast<int>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Column indexes in click order. The log grows until a test clears it, so expectations list
    // the earlier clicks too.
    std::vector<int> clicks;
};

class GridHeaderDrag : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        LxGridCtrlTestAccess::ListRect(grid).SetRectEmpty();
        AddColumns(3, 80);
        // Added as "dbeac", so that both the ascending and the descending order differ from the
        // order of insertion.
        const wchar_t* const names[] = {L"d", L"b", L"e", L"a", L"c"};
        for (const wchar_t* name : names) {
            CLxGridRow* row = grid.CreateRow(3);
            // Only column 1 varies from row to row. Column 0 holds "x" and column 2 holds "y" in
            // every row.
            for (int c = 0; c < 3; ++c)
                row->GetItem(c)->SetValue(COleVariant(c == 1 ? name : (c == 0 ? L"x" : L"y")), FALSE);
            grid.AddRow(row, FALSE);
        }
        grid.AdjustLayout();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    // Client point at the centre of the column's header item, moved sideways by dx. It is valid
    // only until the next layout or reorder.
    CPoint HeaderItem(int column, int dx = 0)
    {
        CRect rect;
        grid.GetColumnsInfo().GetColumnRect(column, rect);
        return rect.CenterPoint() + CPoint(dx, 0);
    }
    // Sends press, two moves and release in grid client coordinates. SendMessage returns after the
    // grid has handled each message, so results can be checked right after the call.
    void Drag(CPoint from, CPoint to)
    {
        {
            // The left button counts as held during the press and the moves only. The scope closes
            // before WM_LBUTTONUP, so the key state agrees with the release when the grid handles
            // it.
            HeldKeys held({VK_LBUTTON});
            grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
            // The halfway move gives the grid a step in which to start dragging before the target
            // is reached. For a nudge of one pixel the integer division gives the start itself:
            // (120 + 121) / 2 = 120.
            const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
            grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
            grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        }
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    // Joins the labels of column 1 from the top display position down, so a row order reads as one
    // word such as "abcde".
    std::string Order()
    {
        std::string out;
        for (int i = 0; i < grid.GetPositionCount(); ++i)
            out += std::string(CStringA(grid.GetRowAtPosition(i)->GetItem(1)->GetLabel()));
        return out;
    }
    std::vector<int> ColumnOrder()
    {
        // Sized by the visible columns, so a hidden column is missing from the result: with column
        // 0 hidden it is {1, 2}.
        std::vector<int> order(static_cast<size_t>(grid.GetColumnsInfo().GetColumnCount(TRUE)));
        grid.GetColumnsInfo().GetColumnOrderArray(order.data(), static_cast<int>(order.size()));
        return order;
    }

    ColumnClickOwner owner;
};

} // namespace

TEST_F(GridHeaderDrag, HeaderClicksSortTheRowsAndTellTheOwner)
{
    // Sorting reorders rows and not columns, so this point stays on column 1 for both clicks.
    const CPoint item = HeaderItem(1);
    ASSERT_TRUE(grid.GetHeaderArea().PtInRect(item));
    // A move below the system drag threshold still counts as a click.
    const CPoint nudge = item + CPoint(1, 0);
    Drag(item, nudge);
    EXPECT_EQ(owner.clicks, std::vector<int>({1}));
    // The sort state is 1 for ascending, -1 for descending and 0 for a column that is not sorted.
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(1), 1);
    EXPECT_EQ(Order(), "abcde");
    // The press must not leave the mouse captured once the click is over.
    EXPECT_EQ(GetCapture(), nullptr);

    // A second click on the sorted column reverses its direction.
    Drag(item, item);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(1), -1);
    EXPECT_EQ(Order(), "edcba");

    // A click on another column replaces the sort; column 1 shows no arrow any more.
    Drag(HeaderItem(0), HeaderItem(0));
    EXPECT_EQ(owner.clicks, std::vector<int>({1, 1, 0}));
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(1), 0);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(0), 1);
}

TEST_F(GridHeaderDrag, DraggingAHeaderItemMovesItsColumn)
{
    struct Case
    {
        const char* name;
        int dragged, target;
        // Column indexes listed by display position after the drop.
        std::vector<int> expected;
    };
    // Drops land on the centre of the target, and the direction of travel decides the side: moving
    // right goes after the target, moving left goes before it.
    const Case cases[] = {
        {"first onto last goes after it", 0, 2, {1, 2, 0}},
        {"last onto first goes before it", 2, 0, {2, 0, 1}},
        {"onto its neighbour to the right", 0, 1, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        // Undoes the previous case's move. Going up from 0 leaves the columns already placed where
        // they are: {2, 0, 1} becomes {0, 2, 1} and then {0, 1, 2}.
        for (int p = 0; p < 3; ++p)
            grid.GetColumnsInfo().ChangeColumnOrder(p, p);
        grid.AdjustLayout();
        // Without this, a click logged in one case would fail the later ones as well.
        owner.clicks.clear();
        Drag(HeaderItem(c.dragged), HeaderItem(c.target));
        EXPECT_EQ(ColumnOrder(), c.expected) << c.name;
        EXPECT_TRUE(owner.clicks.empty()) << c.name << ": a drag is no click";
        EXPECT_EQ(grid.GetColumnsInfo().GetColumnSortState(c.dragged), 0) << c.name;
    }
}

TEST_F(GridHeaderDrag, DraggingNearTheHeaderEdgeScrollsTheColumns)
{
    // Three columns of 400 make 1200 pixels, to be wider than the list so that there is something
    // to scroll.
    for (int c = 0; c < 3; ++c)
        grid.SetColumnWidth(c, 400);
    grid.AdjustLayout();
    const CRect list = LxGridCtrlTestAccess::ListRect(grid);
    const CPoint from = HeaderItem(0);
    // Two pixels inside the list's right edge, within the strip that triggers scrolling.
    const CPoint edge(list.right - 2, from.y);
    // The distance has to exceed the system drag threshold, or the gesture would count as a click.
    ASSERT_GT(edge.x - from.x, ::GetSystemMetrics(SM_CXDRAG));
    // Starting from 0 means that a positive offset afterwards can only come from the drag.
    ASSERT_EQ(LxGridCtrlTestAccess::HorzScrollOffset(grid), 0);
    Drag(from, edge);
    EXPECT_GT(LxGridCtrlTestAccess::HorzScrollOffset(grid), 0);
    EXPECT_EQ(ColumnOrder(), std::vector<int>({0, 1, 2})) << "no drop while the header scrolls";
}

TEST_F(GridHeaderDrag, WithStretchedColumnsTheHeaderEdgeRefusesTheDropWithoutScrolling)
{
    // Stretched columns share the width of the list, which leaves nothing to scroll.
    grid.GetColumnsInfo().SetStretchMode(TRUE);
    grid.AdjustLayout();
    const CRect list = LxGridCtrlTestAccess::ListRect(grid);
    const CPoint from = HeaderItem(0);
    const CPoint edge(list.right - 2, from.y);
    // The edge point does lie over column 2, so an unchanged order below comes from the edge
    // refusing the drop and not from missing the columns.
    ASSERT_EQ(grid.GetColumnsInfo().HitTestColumn(edge.x, edge.y, FALSE, 0), 2);
    Drag(from, edge);
    EXPECT_EQ(LxGridCtrlTestAccess::HorzScrollOffset(grid), 0);
    EXPECT_EQ(ColumnOrder(), std::vector<int>({0, 1, 2})) << "no drop at the auto-scroll edge";

    // Away from the edge the same drag moves the column.
    Drag(from, HeaderItem(2));
    EXPECT_EQ(ColumnOrder(), std::vector<int>({1, 2, 0}));
}

TEST_F(GridHeaderDrag, DraggingOutOfTheHeaderHidesOnlyWithTheHideFlag)
{
    struct Case
    {
        const char* name;
        DWORD flags;
        BOOL hidden;
    };
    // The flag for hiding by drag is the bit with value 2. 0xFFFFFFFF & ~2u is 0xFFFFFFFD, so the
    // second case differs in that bit alone.
    const Case cases[] = {{"flag set", 0xFFFFFFFF, TRUE}, {"flag clear", 0xFFFFFFFF & ~2u, FALSE}};
    for (const Case& c : cases) {
        // The first case hides column 1, so it is shown again before its header item is measured.
        grid.GetColumnsInfo().SetColumnVisible(1, TRUE);
        grid.EnableHeader(TRUE, c.flags);
        grid.AdjustLayout();
        // Same x as the header item and 60 pixels into the list, so the drag leaves the header
        // straight downwards.
        const CPoint below(HeaderItem(1).x, grid.GetListArea().top + 60);
        Drag(HeaderItem(1), below);
        // The negation turns the visibility into exactly 0 or 1, which can be compared with the
        // expected BOOL.
        EXPECT_EQ(!grid.GetColumnsInfo().IsColumnVisible(1), c.hidden) << c.name;
    }
}

TEST_F(GridHeaderDrag, DroppedOnTheColumnChooserAColumnLeavesTheHeader)
{
    struct Case {
        const char* name;
        DWORD flags;
    };
    // Over the chooser the hide-by-drag flag plays no part: the chooser is where hidden columns go.
    const Case cases[] = {{"all flags", 0xFFFFFFFF}, {"without hide by drag", 0xFFFFFFFF & ~2u}};
    for (const Case& c : cases) {
        grid.GetColumnsInfo().SetColumnVisible(0, TRUE);
        grid.EnableHeader(TRUE, c.flags);
        grid.AdjustLayout();
        // Checked at the end of the case: it shows that column 0, hidden by the previous case,
        // came back at its old position.
        const std::vector<int> before = ColumnOrder();
        // The chooser floats over the header item of the last column.
        grid.ShowColumnChooser(TRUE);
        CWnd* chooser = grid.GetColumnChooser();
        ASSERT_NE(nullptr, chooser) << c.name;
        const CPoint target = HeaderItem(2);
        CPoint screen = target;
        grid.ClientToScreen(&screen);
        // Places the drop point 20 pixels right of and 10 below the chooser's corner, well inside
        // its 140 by 120. Topmost keeps it above the grid, and SWP_NOACTIVATE leaves the
        // activation alone.
        chooser->SetWindowPos(&CWnd::wndTopMost, screen.x - 20, screen.y - 10, 140, 120, SWP_NOACTIVATE);
        ASSERT_TRUE(grid.IsColumnChooserVisible()) << c.name;
        Drag(HeaderItem(0), target);
        EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(0)) << c.name;
        // The point also lies over column 2's header item, where an ordinary drop would give {1,
        // 2, 0}. The order {1, 2} shows that the chooser takes precedence.
        EXPECT_EQ(ColumnOrder(), std::vector<int>({1, 2})) << c.name;
        EXPECT_EQ(before, std::vector<int>({0, 1, 2})) << c.name;
        grid.ShowColumnChooser(FALSE);
    }
}

TEST_F(GridHeaderDrag, HeaderItemsGoIntoTheGroupByBoxAndBack)
{
    grid.EnableGroupByBox(TRUE);
    grid.AdjustLayout();
    ASSERT_GT(LxGridCtrlTestAccess::GroupByBoxHeight(grid), 0);
    // A point near the box's left end and slightly below its middle. The next check makes sure
    // that a drop is accepted there.
    const CPoint box(40, LxGridCtrlTestAccess::GroupByBoxHeight(grid) / 2 + 4);
    ASSERT_GE(grid.GetGroupByBoxDropIndex(box), 0);
    Drag(HeaderItem(1), box);
    EXPECT_EQ(grid.GetColumnsInfo().GetGroupColumnCount(), 1);
    EXPECT_EQ(grid.GetColumnsInfo().GetGroupColumn(0), 1);
    // Column 1 holds five different values, so each of the five rows gets a group row of its own.
    EXPECT_EQ(grid.GetGroupRowCount(FALSE), 5);

    // A grouped column's header item cannot go in a second time.
    Drag(HeaderItem(1), box);
    EXPECT_EQ(grid.GetColumnsInfo().GetGroupColumnCount(), 1);

    // Its box item dragged back onto the header leaves the grouping.
    CRect item;
    ASSERT_EQ(grid.GetGroupByItemRect(0, item, nullptr), 1);
    // The drag starts from the item inside the box, not from the column's own header item, and
    // ends on column 2.
    Drag(item.CenterPoint(), HeaderItem(2));
    EXPECT_EQ(grid.GetColumnsInfo().GetGroupColumnCount(), 0);
    EXPECT_EQ(grid.GetGroupRowCount(FALSE), 0);
}

namespace {

// A grid that hides a column grouped from its header when told to.
class HideWhenGroupedGrid : public CLxGridCtrl {
public:
    // Gives the same answer for whichever column is asked about, so one switch sets the behaviour
    // of the whole grid.
    BOOL HideColumnWhenGrouped(int) const override { return hide; }
    BOOL hide = FALSE;
};

} // namespace

TEST_F(GridHeaderDrag, AColumnHiddenWhenGroupedIsListedInTheColumnChooser)
{
    struct Case {
        const char* name;
        BOOL hide;
        // Number of entries the chooser should hold after the grouping.
        int listed;
    };
    const Case cases[] = {{"hidden when grouped", TRUE, 1}, {"kept in the header", FALSE, 0}};
    for (const Case& c : cases) {
        // Each case opens its own window pair, so no grouping or hidden column carries over.
        CWnd hidingOwner;
        HideWhenGroupedGrid hiding;
        hiding.hide = c.hide;
        ASSERT_TRUE(OpenGridWindow(hidingOwner, hiding, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 101)) << c.name;
        for (int i = 0; i < 3; ++i) {
            CString name;
            name.Format(L"Column %d", i);
            hiding.InsertColumn(i, name, 80);
        }
        hiding.EnableGroupByBox(TRUE);
        hiding.AdjustLayout();
        hiding.ShowColumnChooser(TRUE);
        // GetColumnChooser hands out a CWnd, and the checks need the chooser's own GetList. The
        // cast gives null if the window is of another class, which the assertion catches.
        auto* chooser = dynamic_cast<CLxGridColumnChooser*>(hiding.GetColumnChooser());
        ASSERT_NE(nullptr, chooser) << c.name;
        // The chooser floats away from the grid, so that the drop lands in the group-by box.
        CRect gridScreen;
        hiding.GetWindowRect(gridScreen);
        chooser->SetWindowPos(&CWnd::wndTopMost, gridScreen.right + 40, gridScreen.top, 140, 120, SWP_NOACTIVATE);
        // The empty list before the drag proves that a later entry comes from the grouping.
        EXPECT_EQ(0, chooser->GetList().GetCount()) << c.name;
        const CPoint box(40, LxGridCtrlTestAccess::GroupByBoxHeight(hiding) / 2 + 4);
        ASSERT_GE(hiding.GetGroupByBoxDropIndex(box), 0) << c.name;
        CRect item;
        hiding.GetColumnsInfo().GetColumnRect(1, item);
        {
            // The fixture's Drag sends to its own grid, so the sequence is spelled out here for
            // this one. The key is again let go before the button-up.
            HeldKeys held({VK_LBUTTON});
            hiding.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
            hiding.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(box.x + 10, box.y + 20));
            hiding.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(box.x, box.y));
        }
        hiding.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
        ASSERT_EQ(1, hiding.GetColumnsInfo().GetGroupColumnCount()) << c.name;
        EXPECT_EQ(1, hiding.GetColumnsInfo().GetGroupColumn(0)) << c.name;
        EXPECT_EQ(!c.hide, hiding.GetColumnsInfo().IsColumnVisible(1)) << c.name;
        // Stops the test on a wrong count, so the text of entry 0 is read only when that entry
        // exists.
        ASSERT_EQ(c.listed, chooser->GetList().GetCount()) << c.name;
        // The list window is shown only while it has entries.
        EXPECT_EQ(c.listed > 0, chooser->GetList().IsWindowVisible()) << c.name;
        if (c.listed > 0) {
            CString name;
            chooser->GetList().GetText(0, name);
            EXPECT_EQ(name, L"Column 1") << c.name;
        }
        hiding.ShowColumnChooser(FALSE);
        CloseGridWindow(hidingOwner, hiding);
    }
}

// With every column hidden a column brought back from the chooser goes first: the marker stands at the client's
// left edge, left of the row header.
TEST_F(GridHeaderDrag, WithNoVisibleColumnTheMarkerStandsAtTheClientsLeftEdge)
{
    grid.EnableRowHeader(TRUE);
    // Hiding all three columns leaves no header item to aim at, which is the case under test.
    for (int c = 0; c < 3; ++c)
        grid.GetColumnsInfo().SetColumnVisible(c, FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(0, grid.GetColumnsInfo().GetColumnCount(TRUE));
    const CRect header = grid.GetHeaderArea();
    ASSERT_FALSE(header.IsRectEmpty());
    // The header has to start more than one pixel from the client's left edge. Otherwise the
    // tolerance below could not tell the two places apart.
    ASSERT_GT(header.left, 1) << "the row header takes the header's left";
    CPoint at = header.CenterPoint();
    grid.ClientToScreen(&at);
    CPoint clientLeft(0, header.CenterPoint().y);
    grid.ClientToScreen(&clientLeft);
    {
        HeldKeys held({VK_LBUTTON});
        // A hidden column has no header item to press, so the drag is started by direct calls,
        // with an assumed press point and an 80 by 20 item rectangle.
        grid.SetPressPoint(CPoint(0, 0));
        ASSERT_TRUE(grid.StartHeaderDrag(1, CRect(0, 0, 80, 20), FALSE, TRUE));
        // The point passed to the move is in screen coordinates, hence the conversion above.
        grid.OnHeaderDragMove(at);
        ASSERT_NE(nullptr, LxGridCtrlTestAccess::HeaderDropWnd(grid));
        EXPECT_TRUE(LxGridCtrlTestAccess::HeaderDropWnd(grid)->IsWindowVisible());
        CRect marker;
        LxGridCtrlTestAccess::HeaderDropWnd(grid)->GetWindowRect(marker);
        // One pixel of tolerance covers the rounding when the marker's centre is halved to whole
        // pixels.
        EXPECT_LE(std::abs(marker.CenterPoint().x - clientLeft.x), 1) << marker.CenterPoint().x << " " << clientLeft.x;
        EXPECT_LE(std::abs(marker.CenterPoint().y - clientLeft.y), 1);
        grid.OnHeaderDragEnd(at, FALSE);
    }
    ::ReleaseCapture();
}

namespace {

// A grid whose owner refuses one display position and notes every place it is asked about.
class OnePlaceRefusedGrid : public CLxGridCtrl {
public:
    BOOL CanMoveColumnTo(int position, int oldPosition) const override
    {
        // Notes the question before answering it, so refused places are recorded too.
        asked.emplace_back(position, oldPosition);
        return position != refused;
    }
    // The test sets the position to refuse. The initial -1 stands for none.
    int refused = -1;
    // Mutable because CanMoveColumnTo is const and still has to record.
    mutable std::vector<std::pair<int, int>> asked;
};

} // namespace

// A hidden column brought back from the chooser over the right half of a column goes in after it: the owner is
// asked about that place while the item moves and again at the drop, and a refusal holds for both.
TEST_F(GridHeaderDrag, AnOwnerIsAskedAboutTheSamePlaceDuringTheMoveAndAtTheDrop)
{
    struct Case {
        const char* name;
        int dx;      // from the centre of the column under the cursor
        int place;   // the display position asked about
        BOOL marker; // the drop marker shows
        std::vector<int> order;
    };
    // Columns 0 and 2 are visible at positions 0 and 1; position 2 is refused.
    const Case cases[] = {
        {"right half of the last column", 20, 2, FALSE, {0, 2}},
        {"left half of the last column", -20, 1, TRUE, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        CWnd refusingOwner;
        OnePlaceRefusedGrid refusing;
        // With two visible columns, position 2 is the place after the last one.
        refusing.refused = 2;
        ASSERT_TRUE(OpenGridWindow(refusingOwner, refusing, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 102))
            << c.name;
        for (int i = 0; i < 3; ++i) {
            CString name;
            name.Format(L"Column %d", i);
            refusing.InsertColumn(i, name, 80);
        }
        refusing.GetColumnsInfo().SetColumnVisible(1, FALSE);
        refusing.AdjustLayout();
        CRect last;
        refusing.GetColumnsInfo().GetColumnRect(2, last);
        // The column is 80 wide with its centre at 40, so a dx of 20 points at 60, in the right
        // half, and -20 points at 20, in the left half.
        const CPoint at = last.CenterPoint() + CPoint(c.dx, 0);
        CPoint screen = at;
        refusing.ClientToScreen(&screen);
        std::vector<std::pair<int, int>> duringMove;
        {
            HeldKeys held({VK_LBUTTON});
            refusing.SetPressPoint(CPoint(0, 0));
            ASSERT_TRUE(refusing.StartHeaderDrag(1, CRect(0, 0, 80, 20), FALSE, TRUE)) << c.name;
            refusing.OnHeaderDragMove(screen);
            // The repeated move at the same point checks that the answer does not change once the
            // drag is under way.
            refusing.OnHeaderDragMove(screen);
            // The questions of the move are copied and the log is then cleared, so that the drop's
            // question can be checked separately.
            duringMove = refusing.asked;
            const CWnd* drop = LxGridCtrlTestAccess::HeaderDropWnd(refusing);
            // The marker window may not exist when no place was accepted, so null counts as not
            // shown.
            EXPECT_EQ(c.marker, drop != nullptr && drop->IsWindowVisible()) << c.name;
            refusing.asked.clear();
            // The drop takes the client point, unlike the moves, which take the screen point.
            refusing.OnHeaderDragEnd(at, TRUE);
        }
        // An empty log would match an expected list of zero entries below and prove nothing.
        ASSERT_FALSE(duringMove.empty()) << c.name;
        using Places = std::vector<std::pair<int, int>>;
        // The old position is -1 because the dragged column is hidden and has no display position.
        const std::pair<int, int> place(c.place, -1);
        // However often the owner was asked during the moves, every question must name this one
        // place.
        EXPECT_EQ(Places(duringMove.size(), place), duringMove) << c.name;
        // The drop asks exactly once, about the same place as the moves.
        EXPECT_EQ(Places(1, place), refusing.asked) << c.name;
        std::vector<int> order(static_cast<size_t>(refusing.GetColumnsInfo().GetColumnCount(TRUE)));
        refusing.GetColumnsInfo().GetColumnOrderArray(order.data(), static_cast<int>(order.size()));
        EXPECT_EQ(c.order, order) << c.name;
        ::ReleaseCapture();
        CloseGridWindow(refusingOwner, refusing);
    }
}

namespace {

// A grid that counts the refreshes of its column chooser.
class ChooserCountingGrid : public CLxGridCtrl {
public:
    // Counts the call and then runs the base refresh, so the chooser is updated as usual.
    void UpdateColumnChooser() override
    {
        ++refreshes;
        CLxGridCtrl::UpdateColumnChooser();
    }
    int refreshes = 0;
};

} // namespace

// A derived grid's chooser refresh runs when a header drag hides a column.
TEST_F(GridHeaderDrag, HidingAColumnByDragRefreshesTheChooserThroughItsOverride)
{
    CWnd countingOwner;
    ChooserCountingGrid counting;
    ASSERT_TRUE(OpenGridWindow(countingOwner, counting, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 103));
    for (int i = 0; i < 3; ++i)
        counting.InsertColumn(i, L"Column", 80);
    counting.AdjustLayout();
    CRect item;
    counting.GetColumnsInfo().GetColumnRect(1, item);
    const CPoint from = item.CenterPoint();
    // Straight below the header item and 60 pixels into the list, where the release hides the
    // column. The header flags stay at their defaults here.
    const CPoint below(from.x, counting.GetListArea().top + 60);
    {
        HeldKeys held({VK_LBUTTON});
        counting.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        counting.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, (from.y + below.y) / 2));
        counting.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(below.x, below.y));
    }
    counting.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(below.x, below.y));
    EXPECT_FALSE(counting.GetColumnsInfo().IsColumnVisible(1));
    // The counter runs from construction and is not reset, so the total of 1 also means that
    // opening the grid and adding columns caused no refresh.
    EXPECT_EQ(1, counting.refreshes);
    CloseGridWindow(countingOwner, counting);
}
