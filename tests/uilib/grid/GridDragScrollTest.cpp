// Drag feedback of a grid window: scrolling near the list's edges while the mouse drags, and the drop marker.
#include "GridFixture.h"

#include <vector>

namespace {

// Sends mouse messages straight to a real grid window and reads back how far the list scrolled and
// where the drop marker lies. SetUp opens the window, fills in 60 rows and lays them out, so
// points taken from Cell are valid client coordinates for Press and Move. Offsets are in pixels
// while the cases count rows, and h converts between the two.
class GridDragScroll : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        LxGridCtrlTestAccess::ListRect(grid).SetRectEmpty();
        AddColumns(3, 80);
        for (int r = 0; r < 60; ++r)
            AddTextRow(r, 3);
        grid.AdjustLayout();
        h = grid.GetPlainRowHeight();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    CPoint Cell(int row, int column)
    {
        // The row's rectangle is read only after SyncRowPosition, because the list may have
        // scrolled since the row was last placed.
        CLxGridRow* r = grid.GetRow(row);
        grid.SyncRowPosition(r);
        return r->GetItem(column)->GetRect().CenterPoint();
    }
    void Press(CPoint p)
    {
        // SendMessage returns only when the grid has handled the message, so the button counts as
        // held for the whole handling.
        HeldKeys held(std::vector<int>{VK_LBUTTON});
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    void Move(CPoint p)
    {
        HeldKeys held(std::vector<int>{VK_LBUTTON});
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }

    CWnd owner;
    int h = 0;
};

TEST_F(GridDragScroll, EachMoveNearAnEdgeScrollsOneLineMoreThanTheSelectionStep)
{
    struct Case {
        const char* name;
        int startOffsetRows; // rows scrolled before the press
        int pressRow;
        int moveY; // relative to the list: >0 below the bottom, <0 above the top, 0 the middle
        int moves;
        int expectedRows; // rows scrolled by the moves
    };
    const Case cases[] = {
        {"below the bottom", 0, 0, 30, 3, 6},
        {"above the top", 20, 25, -10, 2, -4},
        {"in the middle", 0, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        grid.SendMessage(WM_LBUTTONUP, 0, 0);
        LxGridCtrlTestAccess::VertScrollOffset(grid) = 0;
        for (int i = 0; i < c.startOffsetRows; ++i)
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
        const int before = grid.GetVertScrollOffset();
        ASSERT_EQ(c.startOffsetRows * h, before) << c.name;
        const CPoint start = Cell(c.pressRow, 0);
        Press(start);
        const CRect list = grid.GetListArea();
        // Positive moveY counts from the bottom edge and negative from the top: with a list from 0
        // to 200, 30 gives y 230 and -10 gives y -10.
        const int y = c.moveY > 0 ? list.bottom + c.moveY : c.moveY < 0 ? list.top + c.moveY : list.CenterPoint().y;
        // The x grows by one pixel each time, so no two moves carry the same point.
        for (int i = 0; i < c.moves; ++i)
            Move(CPoint(start.x + 1 + i, y));
        // Three moves below the bottom give 6 rows, two a move; two moves above the top give -4.
        EXPECT_EQ(c.expectedRows * h, grid.GetVertScrollOffset() - before) << c.name;
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x, y));
        EXPECT_FALSE(LxGridCtrlTestAccess::MouseTracking(grid)) << c.name;
    }
}

TEST_F(GridDragScroll, DropMarkerLiesAlongTheTargetRowsEdge)
{
    CLxGridRow* row = grid.GetRow(3);
    const CRect rect = row->GetRect();
    struct Case {
        CLxGridRow* target;
        int side;
        CRect expected;
    };
    const CRect list = grid.GetListArea();
    // The marker reaches from 2 pixels before the edge to 3 past it: an edge at 60 gives 58 to 63.
    // Without a target row, the list's top edge is used.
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
    grid.EndDragItems();
    EXPECT_TRUE(LxGridCtrlTestAccess::DropMarkerRect(grid).IsRectEmpty());
    EXPECT_FALSE(grid.IsDragOverGrid());
}

} // namespace
