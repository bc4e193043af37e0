// Dock bars and their rows: bars docked along the frame edges, rows added, resized and removed, bars
// dragged within and between rows with the mouse, and rows re-fitted when the frame changes width.
#include "DockBarFixture.h"

#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSurface.h"

#include <memory>

namespace {

// A frame that counts the bar-menu requests it receives and refuses them, so that no menu opens.
class MenuRequestFrame : public LayoutFrame {
public:
    // The context menu test sets this back to zero before each pass, so it holds the requests of
    // one message and not a running total.
    int requests = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The request is caught before the base class sees it, so the base cannot act on it.
        // Returning 0 tells the sender that the frame did not handle it.
        if (message != LXTOOLBAR_POPUPMENU)
            return LayoutFrame::WindowProc(message, wParam, lParam);
        ++requests;
        return 0;
    }
};

// An empty dock bar keeps the full length of its edge but has no thickness. With a 500 by 300
// client area the bottom one is therefore a line at y 300 and the right one a line at x 500.
TEST_F(DockBarTest, DockBarsStartFlatOnTheirEdgesWithTheEdgeIds)
{
    struct Case {
        // The index follows the order in which AddDockBars creates the dock bars: top, bottom,
        // left, right.
        int index;
        UINT id;
        CRect rect;
    } cases[] = {
        {0, 0xE81B, CRect(0, 0, 500, 0)},
        {1, 0xE81E, CRect(0, 300, 500, 300)},
        {2, 0xE81C, CRect(0, 0, 0, 300)},
        {3, 0xE81D, CRect(500, 0, 500, 300)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, dockBars[c.index]->GetDockBarID()) << c.index;
        EXPECT_EQ(c.id, static_cast<UINT>(dockBars[c.index]->GetDlgCtrlID())) << c.index;
        EXPECT_EQ(c.rect, RectIn(*dockBars[c.index], frame)) << c.index;
    }
    // Four flat dock bars take no space, so the inner rectangle is still the whole client area.
    EXPECT_EQ(CRect(0, 0, 500, 300), frame.dockManager.innerDockRect);
}

TEST_F(DockBarTest, AccessibilityClientsGetNoObjectOfTheDockBarButOneOfABarInIt)
{
    RowBar bar(120, 24, 40);
    DockInRows({&bar});
    // The flag is shared by the whole process. It is put back before the first check, so a failing
    // expectation cannot leave it switched on for later tests.
    const BOOL saved = g_globalUiData.accessibilityEnabled;
    g_globalUiData.accessibilityEnabled = TRUE;
    const LRESULT dockBarObject = dockBars[0]->SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    const LRESULT barObject = bar.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    g_globalUiData.accessibilityEnabled = saved;
    EXPECT_EQ(0, dockBarObject);
    EXPECT_NE(0, barObject);
    // The client took no reference; hand back what was given out.
    IAccessible* given = nullptr;
    // A successful answer to WM_GETOBJECT is a positive number that stands for a marshalled
    // object, while zero means no object and a negative value is an error code. Turning the number
    // into an interface gives a reference that has to be released.
    if (barObject > 0 &&
        SUCCEEDED(::ObjectFromLresult(barObject, IID_IAccessible, 0, reinterpret_cast<void**>(&given))))
        given->Release();
}

// A null place makes the dock manager open a new row for each bar. The offsets are running sums of
// thickness: the first row is 20 thick, so the second starts at 20, and 20 + 26 makes the dock bar
// 46 high.
TEST_F(DockBarTest, EachBarDockedWithoutPlaceGetsARowBelowTheLastAndTheViewShrinks)
{
    RowBar menu(300, 20, 40);
    RowBar tools(200, 26, 40);
    DockInRows({&menu, &tools});
    // The row count is asserted first because the lines below go through the row pointers.
    ASSERT_EQ(2, Top().GetRows().GetCount());
    EXPECT_EQ(&Top(), menu.GetParentDockBar());
    EXPECT_EQ(&Top(), tools.GetParent());
    EXPECT_EQ(0, RowOf(menu)->GetOffset());
    EXPECT_EQ(20, RowOf(tools)->GetOffset());
    EXPECT_EQ(CRect(0, 0, 300, 20), RectIn(menu, Top()));
    EXPECT_EQ(CRect(0, 20, 200, 46), RectIn(tools, Top()));
    EXPECT_EQ(CRect(0, 0, 500, 46), RectIn(Top(), frame));
    EXPECT_EQ(CRect(0, 46, 500, 300), frame.dockManager.innerDockRect);
    // The view has to fill exactly what the dock bars leave over, so its window is compared with
    // the inner rectangle and not with fixed numbers.
    EXPECT_EQ(frame.dockManager.innerDockRect, RectIn(frame.view, frame));
}

TEST_F(DockBarTest, RemovingTheOnlyBarOfARowDeletesTheRowAndThinsTheDockBar)
{
    RowBar menu(300, 20, 40);
    RowBar tools(200, 26, 40);
    DockInRows({&menu, &tools});
    Top().RemoveControlBar(&menu);
    ASSERT_EQ(1, Top().GetRows().GetCount());
    // Removal clears the bar's row pointer although the bar's object lives on, so the bar does not
    // keep naming a deleted row.
    EXPECT_EQ(nullptr, RowOf(menu));
    // The row that stays moves from offset 20 to 0, and the dock bar goes from 46 down to 26.
    EXPECT_EQ(0, RowOf(tools)->GetOffset());
    EXPECT_EQ(CRect(0, 0, 200, 26), RectIn(tools, Top()));
    EXPECT_EQ(CRect(0, 0, 500, 26), RectIn(Top(), frame));
    EXPECT_EQ(CRect(0, 26, 500, 300), frame.dockManager.innerDockRect);
}

// Hiding differs from removal: the row stays in the dock bar and the bar still names it, but its
// 20 pixels no longer count. The dock bar goes from 46 to 26 and back to 46 once the bar is shown.
TEST_F(DockBarTest, HidingTheOnlyVisibleBarHidesItsRowAndShowingBringsItBack)
{
    RowBar first(300, 20, 40);
    RowBar second(200, 26, 40);
    DockInRows({&first, &second});
    first.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(RowOf(first)->IsVisible());
    EXPECT_EQ(0, RowOf(second)->GetOffset());
    EXPECT_EQ(26, RectIn(Top(), frame).Height());
    EXPECT_EQ(CRect(0, 0, 200, 26), RectIn(second, Top()));
    first.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(RowOf(first)->IsVisible());
    EXPECT_EQ(20, RowOf(second)->GetOffset());
    EXPECT_EQ(46, RectIn(Top(), frame).Height());
    EXPECT_EQ(CRect(0, 20, 200, 46), RectIn(second, Top()));
}

// The bars are docked in the order a, c, b, so the row has to sort them by place. The bar placed
// at 120 goes between the one that ends at 100 and the one that starts at 250.
TEST_F(DockBarTest, BarsOfARowStandInPlaceOrderAndGrowTheRowToTheThickest)
{
    RowBar a(100, 20, 30);
    RowBar b(100, 30, 30);
    RowBar c(100, 20, 30);
    DockPlaced(a, 1, CRect(0, 0, 100, 20));
    DockPlaced(c, 3, CRect(250, 0, 350, 20));
    DockPlaced(b, 2, CRect(120, 0, 220, 20));
    ASSERT_EQ(1, Top().GetRows().GetCount());
    // This pointer is used again after b is removed. It stays valid because a and c keep the row
    // in being.
    CLxDockBarRow* row = RowOf(a);
    ASSERT_EQ(3, row->GetBars().GetCount());
    EXPECT_EQ(&a, row->GetBars().GetHead());
    EXPECT_EQ(&b, row->GetBars().GetAt(row->GetBars().FindIndex(1)));
    EXPECT_EQ(&c, row->GetBars().GetTail());
    // The places passed in are all 20 high, but the row takes its extent from the bars' own
    // thickness, here the 30 of b.
    EXPECT_EQ(30, row->GetRowExtent());
    EXPECT_EQ(30, RectIn(Top(), frame).Height());
    // The thickest bar leaving shrinks the row back to the others.
    Top().RemoveControlBar(&b);
    EXPECT_EQ(20, row->GetRowExtent());
    EXPECT_EQ(20, RectIn(Top(), frame).Height());
}

TEST_F(DockBarTest, ABarThatGrowsInItsRowPushesTheNextOne)
{
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    DockPlaced(a, 1, CRect(0, 0, 100, 20));
    DockPlaced(b, 2, CRect(100, 0, 200, 20));
    ASSERT_EQ(RowOf(a), RowOf(b));
    ASSERT_EQ(100, RectIn(b, Top()).left);
    // Changing the field alone moves nothing. RecalcFixedSize makes the bar ask for its new size,
    // and the row then shifts the neighbour by the 60 pixels gained, from 100 to 160. The two need
    // 260 of 500 pixels, so neither has to shrink.
    a.length = 160;
    a.RecalcFixedSize(TRUE);
    EXPECT_EQ(CRect(0, 0, 160, 20), RectIn(a, Top()));
    EXPECT_EQ(CRect(160, 0, 260, 20), RectIn(b, Top()));
}

// Only the coordinate along the dock bar counts: x for the top one, y for the left one. The bar at
// x 50 has 49 before it but not 50, so its own first pixel is no longer before it. The far-off
// values of 500 and -500 show that the other coordinate is ignored.
TEST_F(DockBarTest, APointIsBeforeABarWhenItLiesBeforeItAlongTheDockBar)
{
    RowBar top(100, 20, 30);
    DockPlaced(top, 1, CRect(50, 0, 150, 20));
    RowBar side(100, 20, 30);
    ASSERT_TRUE(side.Create(&frame, 2));
    DockAt(side, Left(), CRect(0, 40, 20, 140));
    // The side bar's start is read back from its window, so the cases sit exactly on its first
    // pixel wherever the row has put it.
    CRect sideRect = RectIn(side, Left());
    // Cases with the screen flag need screen coordinates, so the dock bar's client origin is
    // converted once and added to x.
    CPoint origin(0, 0);
    Top().ClientToScreen(&origin);
    struct Case {
        RowBar* bar;
        CPoint point;
        BOOL screen;
        BOOL before;
    } cases[] = {
        {&top, CPoint(49, 500), FALSE, TRUE},
        {&top, CPoint(50, -500), FALSE, FALSE},
        {&top, CPoint(origin.x + 49, 0), TRUE, TRUE},
        {&top, CPoint(origin.x + 60, 0), TRUE, FALSE},
        {&side, CPoint(500, sideRect.top - 1), FALSE, TRUE},
        {&side, CPoint(-500, sideRect.top), FALSE, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.before, c.bar->IsBeforePoint(c.point.x, c.point.y, c.screen)) << c.point.x << "," << c.point.y;
}

TEST_F(DockBarTest, ALayoutDirectionChangePutsADockedBarAtItsLayoutRect)
{
    RowBar a(100, 20, 30);
    DockPlaced(a, 1, CRect(40, 0, 140, 20));
    const CRect laidOut = a.GetLayoutRect();
    // Moving the window directly goes round the row, so the bar's layout rectangle keeps the old
    // place while the window stands elsewhere. The assertion after it makes sure that the two
    // really differ before the call under test.
    a.SetWindowPos(nullptr, 200, 0, 50, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(laidOut, RectIn(a, Top()));
    // The direction flag is shared by the whole process, so it is saved before the call and put
    // back before the check.
    const BOOL rtl = g_globalUiData.isRTL;
    a.OnLayoutRTLChanged(FALSE);
    g_globalUiData.isRTL = rtl;
    EXPECT_EQ(laidOut, RectIn(a, Top()));
}

TEST_F(DockBarTest, RowsRefitTheirBarsAtTwoFrameWidths)
{
    // The full lengths add up to 470. At 420 the row is 50 short and c gives it all, going from
    // 120 to 70. At 300 it is 170 short: c gives 60 and b gives 90, which brings both to 60, and a
    // gives the last 20, from 200 to 180. The final 500 shows that shrinking does not lose the
    // full lengths.
    RowBar a(200, 20, 60);
    RowBar b(150, 20, 60);
    RowBar c(120, 20, 60);
    DockPlaced(a, 1, CRect(0, 0, 200, 20));
    DockPlaced(b, 2, CRect(200, 0, 350, 20));
    DockPlaced(c, 3, CRect(350, 0, 470, 20));
    ExpectRowAtWidths(a, b, c,
                      {
                          {500, CRect(0, 0, 200, 20), CRect(200, 0, 350, 20), CRect(350, 0, 470, 20)},
                          // 420 pixels for 470: the last bar shrinks first.
                          {420, CRect(0, 0, 200, 20), CRect(200, 0, 350, 20), CRect(350, 0, 420, 20)},
                          // 300 pixels: the last bar at its minimum, the middle one takes the rest.
                          {300, CRect(0, 0, 180, 20), CRect(180, 0, 240, 20), CRect(240, 0, 300, 20)},
                          {500, CRect(0, 0, 200, 20), CRect(200, 0, 350, 20), CRect(350, 0, 470, 20)},
                      });
}

// Narrowed below what the bars can shrink to, the row leaves the overflow before its start, so that the last bar
// keeps its end in view; widened again, the bars grow back and the first comes back inside.
TEST_F(DockBarTest, ARowNarrowedBelowItsBarsMinimumsOverflowsAtItsStartAndComesBackWhenWidened)
{
    // The minimums add up to 180, so a width of 150 cannot hold them and 30 pixels have to go
    // outside. The start of a at -30 and the end of c at 150 show on which side.
    RowBar a(100, 20, 60);
    RowBar b(100, 20, 60);
    RowBar c(100, 20, 60);
    DockPlaced(a, 1, CRect(0, 0, 100, 20));
    DockPlaced(b, 2, CRect(100, 0, 200, 20));
    DockPlaced(c, 3, CRect(200, 0, 300, 20));
    ASSERT_EQ(RowOf(a), RowOf(c));
    ExpectRowAtWidths(
        a, b, c,
        {
            // 150 pixels for three bars of at least 60: each at its minimum, 30 pixels past the row start.
            {150, CRect(-30, 0, 30, 20), CRect(30, 0, 90, 20), CRect(90, 0, 150, 20)},
            {500, CRect(0, 0, 100, 20), CRect(100, 0, 200, 20), CRect(200, 0, 300, 20)},
        });
}

// The mouse moves are relative, so each expected place is the previous one plus the step, limited
// by the neighbours. One press is held over the first two moves, which lets the second undo the
// push of the first.
TEST_F(DockBarTest, DraggingABarAlongItsRowPushesTheNextAndBringsItBack)
{
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    RowBar c(100, 20, 30);
    DockPlaced(a, 1, CRect(0, 0, 100, 20));
    DockPlaced(b, 2, CRect(100, 0, 200, 20));
    DockPlaced(c, 3, CRect(200, 0, 300, 20));
    Press(b, CPoint(50, 10));
    MoveBy(b, CSize(10, 0));
    EXPECT_EQ(CRect(0, 0, 100, 20), RectIn(a, Top()));
    EXPECT_EQ(CRect(110, 0, 210, 20), RectIn(b, Top()));
    EXPECT_EQ(CRect(210, 0, 310, 20), RectIn(c, Top()));
    // From 110 a step of -20 would put the bar at 90, over a, which ends at 100. It therefore
    // stops at 100, and c follows it back from 210 to 200.
    MoveBy(b, CSize(-20, 0));
    Release(b);
    // Back by 20 it stops at its neighbour, and the pushed bar comes back to its place, not further.
    EXPECT_EQ(CRect(100, 0, 200, 20), RectIn(b, Top()));
    EXPECT_EQ(CRect(200, 0, 300, 20), RectIn(c, Top()));
    EXPECT_EQ(CRect(0, 0, 100, 20), RectIn(a, Top()));
    // Dragged on forward, past where its neighbour was laid out, the two swap places in the row's order.
    Drag(b, CPoint(50, 10), {CSize(60, 0), CSize(60, 0), CSize(60, 0)});
    // The row is taken from a, which is not dragged and so surely still stands in it.
    CLxDockBarRow* row = RowOf(a);
    EXPECT_EQ(&c, row->GetBars().GetAt(row->GetBars().FindIndex(1)));
    EXPECT_EQ(&b, row->GetBars().GetTail());
    // Three steps of 60 take b from 100 to 280. Its neighbour ends up right before it, from 180 to
    // 280, so the swap leaves no gap between them.
    EXPECT_EQ(CRect(180, 0, 280, 20), RectIn(c, Top()));
    EXPECT_EQ(CRect(280, 0, 380, 20), RectIn(b, Top()));
}

// The test starts with a and b sharing the first row and c alone in the second. The first drag
// splits b off into a third row, and the second merges it into the row of c.
TEST_F(DockBarTest, DraggingABarAcrossItsRowMovesItToANewRowAndIntoAnother)
{
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    RowBar c(100, 20, 30);
    // This bar is only created here. It is docked after the other two, so that its new row comes
    // below theirs.
    ASSERT_TRUE(c.Create(&frame, 3));
    DockPlaced(a, 1, CRect(0, 0, 100, 20));
    DockPlaced(b, 2, CRect(150, 0, 250, 20));
    frame.dockManager.DockControlBar(&c, 0xE81B, nullptr);
    ASSERT_EQ(2, Top().GetRows().GetCount());
    ASSERT_EQ(RowOf(a), RowOf(b));
    // Down by more than two thirds of its thickness while it shares its row: a new row of its own below.
    Drag(b, CPoint(50, 10), {CSize(0, 8)});
    ASSERT_EQ(3, Top().GetRows().GetCount());
    // The new row goes in directly after the one the bar left, at index 1, which pushes the row of
    // c down to index 2.
    EXPECT_EQ(1, Top().GetRowIndex(RowOf(b)));
    EXPECT_EQ(1, RowOf(b)->GetBars().GetCount());
    // Moving across rows changes only the position across the dock bar. The bar keeps its x of
    // 150, and three rows of 20 make the dock bar 60 high.
    EXPECT_EQ(CRect(150, 20, 250, 40), RectIn(b, Top()));
    EXPECT_EQ(60, RectIn(Top(), frame).Height());
    // Down again while alone: into the row under its centre; its own row goes.
    Drag(b, CPoint(50, 10), {CSize(0, 8)});
    EXPECT_EQ(2, Top().GetRows().GetCount());
    // With the bar's own row gone, the row of c moves up from 40 to 20, and b joins it at x 150,
    // clear of c, which ends at 100.
    EXPECT_EQ(RowOf(c), RowOf(b));
    EXPECT_EQ(CRect(150, 20, 250, 40), RectIn(b, Top()));
    EXPECT_EQ(CRect(0, 20, 100, 40), RectIn(c, Top()));
    EXPECT_EQ(40, RectIn(Top(), frame).Height());
    EXPECT_EQ(CRect(0, 40, 500, 300), frame.dockManager.innerDockRect);
}

// On a side edge, length runs down and thickness runs across, so a bar of 120 by 24 stands 24 wide
// and 120 high. Rows add up from left to right: the second starts at 24 and ends at 24 + 30 = 54.
TEST_F(DockBarTest, SideDockBarsStackVerticalRows)
{
    RowBar a(120, 24, 30);
    RowBar b(90, 30, 30);
    ASSERT_TRUE(a.Create(&frame, 1));
    ASSERT_TRUE(b.Create(&frame, 2));
    frame.dockManager.DockControlBar(&a, 0xE81C, nullptr);
    frame.dockManager.DockControlBar(&b, 0xE81C, nullptr);
    EXPECT_FALSE(RowOf(a)->IsHorizontal());
    EXPECT_EQ(CRect(0, 0, 24, 120), RectIn(a, Left()));
    EXPECT_EQ(CRect(24, 0, 54, 90), RectIn(b, Left()));
    // The left dock bar has the full height of 300 because the top and bottom ones are flat here.
    EXPECT_EQ(CRect(0, 0, 54, 300), RectIn(Left(), frame));
    EXPECT_EQ(CRect(54, 0, 500, 300), frame.dockManager.innerDockRect);
}

TEST_F(DockBarTest, RowsSwapOnlyWhenTheyAreVisibleNeighbours)
{
    RowBar a(100, 20, 30);
    RowBar b(100, 24, 30);
    RowBar c(100, 28, 30);
    DockInRows({&a, &b, &c});
    CLxDockBarRow* first = RowOf(a);
    CLxDockBarRow* third = RowOf(c);
    // The first and third rows have another one between them, so the call leaves the order as it
    // was.
    Top().SwapRows(first, third);
    EXPECT_EQ(0, Top().GetRowIndex(first));
    // These two are neighbours. After the swap the row of b, 24 thick, comes first, so the other
    // row starts at 24 and not at 0.
    Top().SwapRows(first, RowOf(b));
    EXPECT_EQ(1, Top().GetRowIndex(first));
    EXPECT_EQ(0, RowOf(b)->GetOffset());
    EXPECT_EQ(24, first->GetOffset());
    EXPECT_EQ(CRect(0, 24, 100, 44), RectIn(a, Top()));
}

TEST_F(DockBarTest, SavedRowsComeBackInTheSameOrderInANewFrame)
{
    DockStatePath path;
    {
        // The first set of bars lives in this block, so its objects and windows are gone before a
        // second set takes the same ids.
        RowBar a(100, 20, 30);
        RowBar b(100, 20, 30);
        RowBar c(120, 26, 30);
        ASSERT_TRUE(a.Create(&frame, 0xE810));
        ASSERT_TRUE(b.Create(&frame, 0xE811));
        ASSERT_TRUE(c.Create(&frame, 0xE812));
        DockAt(a, Top(), CRect(0, 0, 100, 20));
        DockAt(b, Top(), CRect(150, 0, 250, 20));
        frame.dockManager.DockControlBar(&c, 0xE81B, nullptr);
        // The swap puts the row docked last on top. The saved order then differs from the order of
        // docking, so a load that merely docked the bars one after another would fail the checks.
        Top().SwapRows(RowOf(a), RowOf(c));
        ASSERT_EQ(0, Top().GetRowIndex(RowOf(c)));
        ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
        // The frame's window goes while the bar objects still exist, and its child windows go with
        // it.
        frame.DestroyWindow();
    }
    LayoutFrame second;
    std::vector<CLxDockBar*> secondBars;
    CreateSecondFrame(second, secondBars);
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    RowBar c(120, 26, 30);
    ASSERT_TRUE(a.Create(&second, 0xE810));
    ASSERT_TRUE(b.Create(&second, 0xE811));
    ASSERT_TRUE(c.Create(&second, 0xE812));
    // Loading and applying are two calls, and the bars' places are checked after both.
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    CLxDockBar& top = *secondBars[0];
    ASSERT_EQ(&top, c.GetParentDockBar());
    ASSERT_EQ(2, top.GetRows().GetCount());
    EXPECT_EQ(0, top.GetRowIndex(RowOf(c)));
    EXPECT_EQ(1, top.GetRowIndex(RowOf(a)));
    EXPECT_EQ(RowOf(a), RowOf(b));
    EXPECT_EQ(CRect(0, 0, 120, 26), RectIn(c, top));
    // The upper row is 26 thick, so the lower one runs from 26 to 46. The gap between 100 and 150
    // comes back too, which shows that places are saved as well as order.
    EXPECT_EQ(CRect(0, 26, 100, 46), RectIn(a, top));
    EXPECT_EQ(CRect(150, 26, 250, 46), RectIn(b, top));
    EXPECT_EQ(CRect(0, 46, 500, 300), second.dockManager.innerDockRect);
    // The bar objects were declared after the frame and would be destroyed before it, so the
    // windows are taken down first, while all the objects are alive.
    second.DestroyWindow();
}

TEST_F(DockBarTest, DamagedSavedLayoutLeavesTheBarsWhereTheyAre)
{
    DockStatePath path;
    RowBar a(100, 20, 30);
    ASSERT_TRUE(a.Create(&frame, 0xE810));
    frame.dockManager.DockControlBar(&a, 0xE81B, nullptr);
    // A valid state is saved first, so the damage below replaces one value inside an otherwise
    // complete layout.
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    {
        // The block ends the holder's life before LoadState reads the same key.
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(registry.CreateKey(path.LayoutKey()));
        const BYTE damaged[] = {0xFF, 0xFF, 0xFF};
        ASSERT_TRUE(registry.WriteBinary(L"DockingCBAndSliders", damaged, sizeof(damaged)));
    }
    // The bar is taken out of its row so that a load which docked it from the damaged state would
    // be noticed.
    Top().RemoveControlBar(&a);
    EXPECT_FALSE(frame.dockManager.LoadState(path.Profile(), 0));
    // Applying after a failed load must dock nothing, so the bar stays without a row and the dock
    // bar stays empty.
    frame.dockManager.ApplyLoadedLayout();
    EXPECT_EQ(nullptr, RowOf(a));
    EXPECT_TRUE(Top().GetRows().IsEmpty());
}

TEST_F(DockBarTest, ABarWhoseWindowGoesLeavesItsRow)
{
    RowBar a(100, 20, 30);
    // The bar is held by pointer so that both its window and its object can go in the middle of
    // the test. The dock bar has to drop the 26 pixels of its row, from 46 to 20, without being
    // told to remove the bar.
    auto b = std::make_unique<RowBar>(100, 26, 30);
    DockInRows({&a, b.get()});
    b->DestroyWindow();
    b.reset();
    EXPECT_EQ(1, Top().GetRows().GetCount());
    EXPECT_EQ(20, RectIn(Top(), frame).Height());
    EXPECT_EQ(CRect(0, 20, 500, 300), frame.dockManager.innerDockRect);
}

// A dock bar its owner holds: the object goes before its window.
class HeldDockBar : public CLxDockBar {
public:
    // A dock bar normally deletes itself once its window is gone. This one stands on the stack,
    // where such a delete would be wrong, so the override does nothing.
    void PostNcDestroy() override {}
};

// A bar that notes the dock bar and row it still names as its window goes. Naming one, it stops there: the base's
// handling would call into that dock bar.
class DestroyWatchBar : public RowBar {
public:
    DestroyWatchBar() : RowBar(100, 20, 30) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The pointers are noted before the base class handles the message, because its handling
        // could clear them and hide what the bar still named at that moment.
        if (message == WM_DESTROY) {
            ++destroys;
            namedDockBar = GetParentDockBar();
            namedRow = GetDockBarRow();
            if (namedDockBar != nullptr)
                return 0;
        }
        return RowBar::WindowProc(message, wParam, lParam);
    }

    // The counter shows that the message really arrived. Without it the null pointers below could
    // simply be their starting values.
    int destroys = 0;
    CLxDockBar* namedDockBar = nullptr;
    CLxDockBarRow* namedRow = nullptr;
};

TEST_F(DockBarTest, BarsOfADockBarDeletedBeforeItsWindowNameNeitherItNorItsRowAsTheirWindowsGo)
{
    // The bar is declared outside the block, so it outlives the dock bar and can be asked
    // afterwards what it still names.
    DestroyWatchBar bar;
    {
        HeldDockBar dockBar;
        ASSERT_TRUE(dockBar.CreateDockBar(WS_VISIBLE | kBarAlignBottom, CRect(), &frame, 0));
        ASSERT_TRUE(bar.Create(&frame, 0xE810));
        DockAt(bar, dockBar, CRect(0, 0, 100, 20));
        ASSERT_EQ(&dockBar, bar.GetParentDockBar());
        ASSERT_NE(nullptr, bar.GetDockBarRow());
        // The bar's window has to be a child of the dock bar's window, since that is why it goes
        // when the inner block ends.
        ASSERT_EQ(dockBar.GetSafeHwnd(), ::GetParent(bar.GetSafeHwnd()));
    }
    EXPECT_EQ(1, bar.destroys);
    EXPECT_EQ(nullptr, bar.namedDockBar);
    EXPECT_EQ(nullptr, bar.namedRow);
    EXPECT_EQ(nullptr, bar.GetParentDockBar());
    EXPECT_EQ(nullptr, bar.GetSafeHwnd());
}

TEST_F(DockBarTest, IdleUpdateSkipsABarWhoseDockBarIsHidden)
{
    RowBar a(100, 20, 30);
    DockPlaced(a, 0xE810, CRect(0, 0, 100, 20));
    a.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    ASSERT_EQ(1u, a.updateTargets.size());
    Top().ShowWindow(SW_HIDE);
    // The bar keeps its own visible style while its dock bar is hidden, so a check of that style
    // alone would not skip the update. The count staying at 1 shows that the second message added
    // no target.
    ASSERT_TRUE(a.GetStyle() & WS_VISIBLE);
    a.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(1u, a.updateTargets.size());
}

TEST_F(DockBarTest, MoveBarPlacesAFloatingBarInItsMiniFrame)
{
    RowBar a(100, 20, 30);
    DockPlaced(a, 0xE810, CRect(0, 0, 100, 20));
    ASSERT_TRUE(a.FloatControlBar(CRect(260, 180, 360, 220), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = a.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    // The same window is measured in two coordinate systems. The assertion that they differ lets
    // the last check tell which one MoveBar used.
    const CRect inMiniFrame = RectIn(a, *miniFrame);
    const CRect inFrame = RectIn(a, frame);
    ASSERT_NE(inMiniFrame, inFrame);
    HDWP batch = ::BeginDeferWindowPos(1);
    ASSERT_NE(nullptr, batch);
    // With a batch the move is only queued, and the batch handle comes back for the next call. It
    // takes effect at EndDeferWindowPos.
    EXPECT_EQ(batch, a.MoveBar(inMiniFrame, TRUE, batch));
    ::EndDeferWindowPos(batch);
    // The frame's coordinates are not the mini frame's: the bar goes there in its mini frame.
    EXPECT_EQ(nullptr, a.MoveBar(inFrame, TRUE, nullptr));
    // The numbers measured in the frame are now read as mini frame coordinates, so the bar has
    // moved although the numbers are the same.
    EXPECT_EQ(inFrame, RectIn(a, *miniFrame));
}

// Without force nothing is laid out, even for a visible frame. With force a visible frame is laid
// out whatever the last flag says, while a hidden one also needs evenWhenHidden.
TEST_F(DockBarTest, ForcedLayoutPutsTheDockBarsBackOnlyWhenForced)
{
    RowBar a(100, 20, 30);
    ASSERT_TRUE(a.Create(&frame, 1));
    frame.dockManager.DockControlBar(&a, 0xE81B, nullptr);
    CRect window;
    frame.GetWindowRect(window);
    struct Case {
        BOOL force;
        BOOL visible;
        BOOL evenWhenHidden;
        BOOL laidOut;
    } cases[] = {
        {FALSE, TRUE, TRUE, FALSE},
        {TRUE, FALSE, FALSE, FALSE},
        {TRUE, FALSE, TRUE, TRUE},
        {TRUE, TRUE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        frame.ShowWindow(c.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        // Each case first pushes the dock bar down to y 100. A layout brings it back to 0, and
        // without one it stays from 100 to 120.
        Top().MoveWindow(0, 100, 500, 20);
        g_globalUtils.ForceAdjustLayout(&frame.dockManager, c.force, c.evenWhenHidden, FALSE);
        EXPECT_EQ(c.laidOut ? CRect(0, 0, 500, 20) : CRect(0, 100, 500, 120), RectIn(Top(), frame))
            << c.force << c.visible << c.evenWhenHidden;
        CRect after;
        // The layout must rearrange the inside of the frame only, so its window rectangle is
        // compared with the one taken at the start.
        frame.GetWindowRect(after);
        EXPECT_EQ(window, after);
    }
}

TEST_F(DockBarTest, RowsOnTwoEdgesHoldTheirBarsInsideWithoutOverlapAndArePictured)
{
    RowBar a(180, 22, 40);
    RowBar b(140, 22, 40);
    RowBar c(220, 26, 40);
    RowBar d(120, 24, 40);
    DockPlaced(a, 1, CRect(0, 0, 180, 22));
    DockPlaced(b, 2, CRect(200, 0, 340, 22));
    ASSERT_TRUE(c.Create(&frame, 3));
    frame.dockManager.DockControlBar(&c, 0xE81B, nullptr);
    ASSERT_TRUE(d.Create(&frame, 4));
    frame.dockManager.DockControlBar(&d, 0xE81C, nullptr);
    // The union of the view and the two dock bars in use covers the whole client area, which gives
    // the size of the picture.
    const CRect client = RectIn(frame.view, frame) | RectIn(Top(), frame) | RectIn(Left(), frame);
    std::vector<std::pair<CLxDockBar*, RowBar*>> placed = {{&Top(), &a}, {&Top(), &b}, {&Top(), &c}, {&Left(), &d}};
    for (size_t i = 0; i < placed.size(); ++i) {
        const CRect bar = RectIn(*placed[i].second, frame);
        const CRect dockBar = RectIn(*placed[i].first, frame);
        CRect inside;
        // The intersection with the dock bar equals the bar itself only if no part of it sticks
        // out.
        inside.IntersectRect(bar, dockBar);
        EXPECT_EQ(bar, inside) << "bar " << i << " lies inside its dock bar";
        // Starting after i compares each pair once and never a bar with itself.
        for (size_t j = i + 1; j < placed.size(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(bar, RectIn(*placed[j].second, frame))) << i << " over " << j;
        }
        CRect overView;
        EXPECT_FALSE(overView.IntersectRect(bar, RectIn(frame.view, frame))) << "bar " << i << " over the view";
    }
    // The top dock bar takes 22 + 26 = 48 pixels over the full width, so the left one starts below
    // it at 48.
    EXPECT_EQ(CRect(0, 48, 24, 300), RectIn(Left(), frame));
    // Four different colours let one pixel tell which bar was painted there. They are set after
    // the layout, since they change the painting and not the sizes.
    const COLORREF fills[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(200, 160, 0)};
    for (size_t i = 0; i < placed.size(); ++i)
        placed[i].second->fill = fills[i];
    TestSurface surface(client.Width(), client.Height());
    PrintClientTree(surface.Dc().GetSafeHdc(), frame.GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(surface.SavePng("dock_rows_two_edges"));
    // Each bar shows at its place; the gap in the first row and the view show none of the bars' colours.
    for (size_t i = 0; i < placed.size(); ++i) {
        const CPoint centre = RectIn(*placed[i].second, frame).CenterPoint();
        EXPECT_EQ(fills[i], surface.Color(centre.x, centre.y)) << "bar " << i;
    }
    // The first bar ends at 180 and the second starts at 200, so x 190 lies between them, and 11
    // is half the height of their row of 22.
    const CPoint gap(190, 11);
    const CPoint view = RectIn(frame.view, frame).CenterPoint();
    for (COLORREF colour : fills) {
        EXPECT_NE(colour, surface.Color(gap.x, gap.y));
        EXPECT_NE(colour, surface.Color(view.x, view.y));
    }
}

TEST_F(DockBarTest, PackedStripsOfAGroupOverlapByTheBorderAndGroupsKeepTheGap)
{
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    RowBar c(100, 20, 30);
    DockPlaced(a, 1, CRect(0, 0, 100, 20));
    DockPlaced(b, 2, CRect(150, 0, 250, 20));
    DockPlaced(c, 3, CRect(300, 0, 400, 20));
    // The two flags mark the first and last bar of a group. Here a opens a group that b closes,
    // while c is both first and last and so is a group of its own.
    a.SetGroup(TRUE, FALSE);
    b.SetGroup(FALSE, TRUE);
    c.SetGroup(TRUE, TRUE);
    CLxDockBarRow* row = RowOf(a);
    ASSERT_EQ(3, row->GetBars().GetCount());
    // Packing starts at 4, so a runs from 4 to 104. Next, b starts at 103, one pixel over its end,
    // and c belongs to another group and starts 14 after b, at 203 + 14 = 217.
    row->PackBars(4, 14);
    // The alternate look pulls a strip of the same group in by a further half of its thickness.
    const int half = CLxVisualManager::GetInstance()->IsAutoHideLayoutAlternate() ? 10 : 0;
    EXPECT_EQ(CRect(4, 0, 104, 20), RectIn(a, Top()));
    EXPECT_EQ(CRect(103 - half, 0, 203 - half, 20), RectIn(b, Top()));
    // The pull of 10 applies once, to b. The other group merely follows it, so c moves by 10 and
    // not by 20.
    EXPECT_EQ(CRect(217 - half, 0, 317 - half, 20), RectIn(c, Top()));
    // Asking for the group of any of its bars gives the whole group in row order, so a and b have
    // the same answer.
    struct Case {
        RowBar* bar;
        std::vector<CObject*> group;
    } cases[] = {{&a, {&a, &b}}, {&b, {&a, &b}}, {&c, {&c}}};
    for (const Case& k : cases) {
        CObList group;
        row->GetBarGroup(k.bar, group);
        std::vector<CObject*> seen;
        for (POSITION pos = group.GetHeadPosition(); pos != nullptr;)
            seen.push_back(group.GetNext(pos));
        EXPECT_EQ(k.group, seen);
    }
}

// A dock bar's context menu is asked of the frame the application set as every window's top-level frame; without
// one, of the dock bar's own top-level frame.
TEST_F(DockBarTest, ContextMenuGoesToTheTopLevelFrameSetByTheApplication)
{
    MenuRequestFrame owner;
    MenuRequestFrame chosen;
    std::vector<CLxDockBar*> ownerBars;
    ASSERT_TRUE(owner.CreateLayoutFrame(400, 300));
    AddDockBars(owner, ownerBars);
    ASSERT_TRUE(chosen.CreateLayoutFrame(300, 200));
    CRect top;
    ownerBars[0]->GetWindowRect(top);
    // The cast gives both entries of the list the same pointer type, without which the loop's list
    // would not compile.
    for (MenuRequestFrame* set : {&chosen, static_cast<MenuRequestFrame*>(nullptr)}) {
        SCOPED_TRACE(set != nullptr ? "set" : "not set");
        owner.requests = chosen.requests = 0;
        // The global is set just for the one message and cleared before the checks, so it cannot
        // keep pointing at a frame that is gone.
        g_pTopLevelFrame = set;
        ownerBars[0]->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ownerBars[0]->GetSafeHwnd()),
                                  MAKELPARAM(top.left + 5, top.top));
        g_pTopLevelFrame = nullptr;
        // Both counters are checked in each pass, so a request sent to both frames or to neither
        // would fail.
        EXPECT_EQ(set != nullptr ? 1 : 0, chosen.requests);
        EXPECT_EQ(set != nullptr ? 0 : 1, owner.requests);
    }
    owner.DestroyWindow();
    chosen.DestroyWindow();
}

} // namespace

TEST_F(DockBarTest, ABarRestoredToItsRecentEdgeLetsItsRowExpandItsBars)
{
    // Records the stretches the row asks of the bar.
    class StretchRecordingBar : public RowBar {
    public:
        using RowBar::RowBar;
        // The amount is noted before the base class acts on it, so the list holds what was asked
        // for and not what the bar could take.
        int StretchBar(int delta, HDWP batch) override
        {
            deltas.push_back(delta);
            return RowBar::StretchBar(delta, batch);
        }
        std::vector<int> deltas;
    };
    StretchRecordingBar bar(100, 20, 30);
    ASSERT_TRUE(bar.Create(&frame, 0xE810));
    // The bar has never been docked, so its recent edge and recorded visibility are filled in by
    // hand as if from an earlier session.
    bar.GetRecentDockInfo().recentAlignment = kBarAlignTop;
    bar.SetRecordedVisibility(TRUE);
    bar.RestoreRecentPosition(&frame.dockManager);
    ASSERT_EQ(&Top(), bar.GetParentDockBar());
    ASSERT_NE(nullptr, RowOf(bar));
    // The row offers the bar all of its free length once the bar is back in it.
    ASSERT_FALSE(bar.deltas.empty());
    // The dock bar is 500 long and the bar takes 100, so the last stretch asked for is 400.
    // Earlier entries may differ, which is why only the last is compared.
    EXPECT_EQ(500 - 100, bar.deltas.back());
}

TEST_F(DockBarTest, ReleasingADraggedBarStopsTheSmartDockingMarkers)
{
    RowBar bar(100, 20, 30);
    DockPlaced(bar, 1, CRect(0, 0, 100, 20));
    Press(bar, CPoint(50, 10));
    ASSERT_TRUE(bar.IsDragMode());
    CLxSmartDockingManager* smart = frame.dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, smart);
    // The markers are started by hand, so the test does not depend on a drag that would bring them
    // up. Releasing the bar then has to stop them.
    smart->BeginDrag(nullptr);
    ASSERT_TRUE(frame.dockManager.IsSmartDockingActive());
    Release(bar);
    EXPECT_FALSE(bar.IsDragMode());
    // Both the marker manager and the dock manager are asked, since each reports the state through
    // a call of its own.
    EXPECT_FALSE(smart->IsStarted());
    EXPECT_FALSE(frame.dockManager.IsSmartDockingActive());
}

// A dock bar whose parent is a frame of no library kind asks that frame for nothing when its thickness changes: the
// frame's own layout is not run.
TEST_F(DockBarTest, ADockBarInAFrameOfNoLibraryKindLeavesTheFramesLayoutAlone)
{
    class CountingFrame : public CTestHostFrame {
    public:
        // The window is destroyed here, while the object is still a CountingFrame. In the base
        // destructor, virtual calls would no longer reach the override below.
        ~CountingFrame() override { DestroyHost(); }
        void RecalcLayout(BOOL notify = TRUE) override
        {
            ++layouts;
            CTestHostFrame::RecalcLayout(notify);
        }
        int layouts = 0;
    };
    CountingFrame plain;
    ASSERT_TRUE(plain.CreateHost(L"Plain", CRect(40, 40, 440, 340)));
    plain.ShowWindow(SW_SHOWNOACTIVATE);
    auto* dockBar = new CLxDockBar;
    ASSERT_TRUE(dockBar->CreateDockBar(WS_VISIBLE | kBarAlignTop, CRect(), &plain, 0));
    // Showing the frame and creating the dock bar may have run its layout, so counting starts
    // again just before the two calls under test.
    plain.layouts = 0;
    dockBar->ResizeDockBar(24, TRUE);
    dockBar->AdjustDockSiteLayout();
    // The height of 24 shows that the dock bar did change its thickness, so the zero count below
    // is not the result of a resize that never took place.
    EXPECT_EQ(24, RectIn(*dockBar, plain).Height());
    EXPECT_EQ(0, plain.layouts);
}
