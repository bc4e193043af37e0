// The docking layout: bars stacked along the frame edges around the client area, at every size.
#include "DockDoubles.h"

#include "framework/Preview.h"
#include "tests/TestPrintView.h"
#include "uilib/docking/DockingGlobals.h"

namespace {

// Gives the window's outer bounds in the parent's client coordinates, the system in which the
// manager keeps its inner and outer rectangles, so the two can be compared directly.
CRect ClientRectOf(CWnd& window, CWnd& parent)
{
    CRect rect;
    window.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

BOOL Overlap(const CRect& a, const CRect& b)
{
    CRect both;
    // IntersectRect returns FALSE for an empty intersection, so rectangles that merely share an
    // edge, such as a bar ending at y = 46 and a view starting there, do not overlap.
    return both.IntersectRect(a, b);
}

// Strips that fail on the way in: one whose window cannot be made, one its edge refuses. They count the live ones.
class UnmadeStrip : public AutoHideToolBarDouble {
    DECLARE_DYNCREATE(UnmadeStrip)
public:
    // The count returns to 0 only when each construction is matched by one destruction: a leaked
    // strip leaves it at 1, and a strip destroyed twice takes it to -1.
    UnmadeStrip() { ++live; }
    ~UnmadeStrip() override { --live; }
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
    static int live;
};
int UnmadeStrip::live = 0;
IMPLEMENT_DYNCREATE(UnmadeStrip, AutoHideToolBarDouble)

// Asks for a window class no one registered: the system makes no window at all, so none is ever destroyed.
class ClasslessStrip : public AutoHideToolBarDouble {
    DECLARE_DYNCREATE(ClasslessStrip)
public:
    ClasslessStrip() { ++live; }
    ~ClasslessStrip() override { --live; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.lpszClass = L"LxNoSuchStripClass";
        return TRUE;
    }
    static int live;
};
int ClasslessStrip::live = 0;
IMPLEMENT_DYNCREATE(ClasslessStrip, AutoHideToolBarDouble)

class RefusedStrip : public AutoHideToolBarDouble {
    DECLARE_DYNCREATE(RefusedStrip)
public:
    RefusedStrip() { ++live; }
    ~RefusedStrip() override { --live; }
    // Window creation is left as it is in the base, so this strip gets further than the two above
    // and fails only when it is docked.
    BOOL DockToDockBar(CLxDockBar*, LPCRECT, int) override { return FALSE; }
    static int live;
};
int RefusedStrip::live = 0;
IMPLEMENT_DYNCREATE(RefusedStrip, AutoHideToolBarDouble)

} // namespace

// The two top bars stack in the order they were created: the menu takes y 0 to 19 and the tools
// take 19 to 19 + 27 = 46. The status bar takes the last 22 pixels, and the view gets the rest.
TEST_F(DockLayoutTest, MenuToolAndStatusBarsStackAroundTheViewAtEverySize)
{
    LayoutBar menu(19);
    LayoutBar tools(27);
    LayoutBar status(22);
    ASSERT_TRUE(menu.CreateIn(&frame, CRect(0, 0, 10, 10), 0xE807, kBarAlignTop));
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 0xE800, kBarAlignTop));
    ASSERT_TRUE(status.CreateIn(&frame, CRect(0, 0, 10, 10), 0xE801, kBarAlignBottom));
    struct Case
    {
        int width;
        int height;
    } cases[] = {{500, 300}, {640, 480}, {220, 120}, {800, 90}};
    // Each size starts from the previous layout, both growing and shrinking, so a position left
    // over from the last pass would show. The tightest case, 90 high, still leaves the view y 46
    // to 68.
    for (const Case& c : cases) {
        frame.ResizeClient(c.width, c.height);
        CLxDockManager& manager = frame.dockManager;
        EXPECT_EQ(CRect(0, 0, c.width, 19), ClientRectOf(menu, frame)) << c.width;
        EXPECT_EQ(CRect(0, 19, c.width, 46), ClientRectOf(tools, frame)) << c.width;
        EXPECT_EQ(CRect(0, c.height - 22, c.width, c.height), ClientRectOf(status, frame)) << c.width;
        EXPECT_EQ(CRect(0, 46, c.width, c.height - 22), manager.innerDockRect) << c.width;
        // No dock bar is listed here, so nothing separates the two rectangles.
        EXPECT_EQ(manager.innerDockRect, manager.outerDockRect) << c.width;
        const CRect view = ClientRectOf(frame.view, frame);
        EXPECT_EQ(manager.innerDockRect, view) << c.width;
        EXPECT_FALSE(Overlap(view, ClientRectOf(tools, frame)) || Overlap(view, ClientRectOf(status, frame)));
    }
}

TEST_F(DockLayoutTest, SideBarsTakeTheirWidthFromWhatTheTopAndBottomLeave)
{
    LayoutBar top(20);
    LayoutBar left(30);
    LayoutBar right(40);
    LayoutBar bottom(10);
    ASSERT_TRUE(top.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    ASSERT_TRUE(left.CreateIn(&frame, CRect(0, 0, 10, 10), 2, kBarAlignLeft));
    ASSERT_TRUE(right.CreateIn(&frame, CRect(0, 0, 10, 10), 3, kBarAlignRight));
    ASSERT_TRUE(bottom.CreateIn(&frame, CRect(0, 0, 10, 10), 4, kBarAlignBottom));
    // Bars cut their strips from the remaining rectangle in list order. From (0, 0, 400, 200) the
    // top bar leaves y from 20, the left bar leaves x from 30, the right bar leaves x up to 400 -
    // 40 = 360, and the bottom bar then leaves y up to 190. Creating the bars in another order
    // would change who owns the corners.
    frame.ResizeClient(400, 200);
    EXPECT_EQ(CRect(0, 0, 400, 20), ClientRectOf(top, frame));
    EXPECT_EQ(CRect(0, 20, 30, 200), ClientRectOf(left, frame));
    EXPECT_EQ(CRect(360, 20, 400, 200), ClientRectOf(right, frame));
    // Listed after the side bars, the bottom bar spans only what they left.
    EXPECT_EQ(CRect(30, 190, 360, 200), ClientRectOf(bottom, frame));
    EXPECT_EQ(CRect(30, 20, 360, 190), frame.dockManager.innerDockRect);
}

TEST_F(DockLayoutTest, HiddenBarTakesNoStripAndShowingItGivesItBack)
{
    LayoutBar tools(25);
    LayoutBar status(20);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    ASSERT_TRUE(status.CreateIn(&frame, CRect(0, 0, 10, 10), 2, kBarAlignBottom));
    frame.ResizeClient(300, 200);
    // Hiding the bar lays out at once, without a layout call from the test: the top strip returns
    // to the free area, and the status bar still holds y 180 to 200.
    tools.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(CRect(0, 0, 300, 180), frame.dockManager.innerDockRect);
    // The manager places the bars, but the view is moved by the frame's PlaceView, so the frame
    // has to recalculate before the view can be checked.
    frame.RecalcLayout();
    EXPECT_EQ(CRect(0, 0, 300, 180), ClientRectOf(frame.view, frame));
    tools.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(CRect(0, 25, 300, 180), frame.dockManager.innerDockRect);
    EXPECT_EQ(CRect(0, 0, 300, 25), ClientRectOf(tools, frame));
}

TEST_F(DockLayoutTest, RemovedBarLeavesTheLayout)
{
    LayoutBar tools(25);
    LayoutBar status(20);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    ASSERT_TRUE(status.CreateIn(&frame, CRect(0, 0, 10, 10), 2, kBarAlignBottom));
    frame.ResizeClient(300, 200);
    // With these flags the call also destroys the bar's window and lays out again. CreateListedBar
    // passes FALSE for both, because there the bar has to keep its window and go straight back
    // into the list. The LayoutBar object itself stays with the test.
    frame.dockManager.RemoveControlBar(&tools, TRUE, TRUE, FALSE, nullptr);
    EXPECT_EQ(nullptr, tools.GetSafeHwnd());
    EXPECT_EQ(CRect(0, 0, 300, 180), frame.dockManager.innerDockRect);
    EXPECT_EQ(nullptr, frame.dockManager.FindBarById(1));
}

TEST_F(DockLayoutTest, FixedLayoutRectangleIsUsedWhateverTheFrameSize)
{
    LayoutBar tools(25);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    // The fixed rectangle replaces the client area as the starting point, so the 400 by 300 frame
    // size has no effect. The bar takes y 10 to 10 + 25 = 35 across x 10 to 110, and the inner
    // rectangle is what is left below it.
    frame.dockManager.fixedLayoutRect = CRect(10, 10, 110, 90);
    frame.ResizeClient(400, 300);
    EXPECT_EQ(CRect(10, 10, 110, 35), ClientRectOf(tools, frame));
    EXPECT_EQ(CRect(10, 35, 110, 90), frame.dockManager.innerDockRect);
}

TEST_F(DockLayoutTest, MinimisedFrameKeepsThePreviousLayout)
{
    LayoutBar tools(25);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    frame.ResizeClient(300, 200);
    const CRect inner = frame.dockManager.innerDockRect;
    // A minimised frame has no client area worth dividing. Laying out against it would lose the
    // rectangles that the frame needs when it is restored, so both must come through unchanged.
    frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(frame.IsIconic());
    frame.dockManager.AdjustDockingLayout(nullptr);
    EXPECT_EQ(inner, frame.dockManager.innerDockRect);
    EXPECT_EQ(inner, frame.dockManager.outerDockRect);
    frame.ShowWindow(SW_HIDE);
}

TEST_F(DockLayoutTest, NoLayoutRunsWhileSuspendedOrDisabledOrWhileTheFrameSizes)
{
    LayoutBar tools(25);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    frame.ResizeClient(300, 200);
    const CRect placed = ClientRectOf(tools, frame);
    // The new thickness makes a layout visible: if one of the blocked calls below did run, the bar
    // would become 40 high instead of staying at 25.
    tools.thickness = 40;
    g_dockLayoutSuspended = TRUE;
    frame.dockManager.RecalcLayout();
    frame.dockManager.AdjustDockingLayout(nullptr);
    g_dockLayoutSuspended = FALSE;
    // Only RecalcLayout is tried with this flag, because the frame's OnSize calls
    // AdjustDockingLayout while it is set and relies on that call to lay out.
    frame.dockManager.frameSizing = TRUE;
    frame.dockManager.RecalcLayout();
    frame.dockManager.frameSizing = FALSE;
    frame.dockManager.layoutEnabled = FALSE;
    frame.dockManager.AdjustDockingLayout(nullptr);
    EXPECT_EQ(placed, ClientRectOf(tools, frame));
    frame.dockManager.layoutEnabled = TRUE;
    // With the three switches back to normal the same call works, which shows that the switches,
    // and not some other condition, held the layout back.
    frame.dockManager.RecalcLayout();
    EXPECT_EQ(CRect(0, 0, 300, 40), ClientRectOf(tools, frame));
}

// With the layout switched off the bars stay where they are, but the inner rectangle, and so the view, still takes
// the frame's client area (or the fixed rectangle) at each size; the outer rectangle keeps the last layout's.
TEST_F(DockLayoutTest, WithLayoutSwitchedOffTheViewStillFollowsTheFrame)
{
    LayoutBar tools(25);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    frame.ResizeClient(300, 200);
    CLxDockManager& manager = frame.dockManager;
    // Saved while the layout is still on. The bar must stay at this place, (0, 0, 300, 25), even
    // when the frame becomes narrower than the bar.
    const CRect placed = ClientRectOf(tools, frame);
    const CRect outer = manager.outerDockRect;
    ASSERT_EQ(CRect(0, 25, 300, 200), manager.innerDockRect);
    manager.layoutEnabled = FALSE;
    struct Case {
        const char* name;
        int width;
        int height;
        CRect fixed;
        CRect inner;
    };
    const Case cases[] = {{"larger", 420, 260, CRect(), CRect(0, 0, 420, 260)},
                          {"smaller", 240, 150, CRect(), CRect(0, 0, 240, 150)},
                          {"fixed rectangle", 400, 300, CRect(10, 10, 110, 90), CRect(10, 10, 110, 90)}};
    for (const Case& c : cases) {
        // An empty rectangle means that no fixed area is set, so the first two cases follow the
        // client size and the third ignores its 400 by 300 frame.
        manager.fixedLayoutRect = c.fixed;
        frame.ResizeClient(c.width, c.height);
        EXPECT_EQ(c.inner, manager.innerDockRect) << c.name;
        EXPECT_EQ(c.inner, ClientRectOf(frame.view, frame)) << c.name;
        EXPECT_EQ(placed, ClientRectOf(tools, frame)) << c.name << ": the bar is not laid out";
        EXPECT_EQ(outer, manager.outerDockRect) << c.name;
    }
    // Suspended, the layout changes neither rectangle.
    manager.fixedLayoutRect.SetRectEmpty();
    // This is still (10, 10, 110, 90) from the last case. The fixed rectangle has just been
    // cleared, so a layout that did run would change it to (0, 0, 330, 210).
    const CRect inner = manager.innerDockRect;
    g_dockLayoutSuspended = TRUE;
    frame.ResizeClient(330, 210);
    g_dockLayoutSuspended = FALSE;
    EXPECT_EQ(inner, manager.innerDockRect) << "suspended";
    manager.layoutEnabled = TRUE;
    // Switching the layout on again and returning to the first size must give the first result,
    // with the bar's 25 pixels taken off the top.
    frame.ResizeClient(300, 200);
    EXPECT_EQ(CRect(0, 25, 300, 200), manager.innerDockRect);
}

TEST_F(DockLayoutTest, EmptyBarListFreesTheWholeClientArea)
{
    frame.ResizeClient(260, 140);
    EXPECT_EQ(CRect(0, 0, 260, 140), frame.dockManager.innerDockRect);
    EXPECT_EQ(CRect(0, 0, 260, 140), frame.dockManager.outerDockRect);
}

// Dock bars go to the head of the list, so the order is top, bottom, status, slider. The outer
// rectangle is what the dock bars leave, y 30 to 200, since the bottom one has no thickness. The
// status bar and the slider then cut only the inner one, to y 180 and from x 50.
TEST_F(DockLayoutTest, DockBarsBoundTheOuterRectangleAndAreAnnouncedWhenMoved)
{
    DockBarDouble bottom(0);
    DockBarDouble top(30);
    LayoutBar status(20);
    SliderDouble slider;
    ASSERT_TRUE(bottom.CreateIn(&frame, 0xE81E, kBarAlignBottom));
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    ASSERT_TRUE(status.CreateIn(&frame, CRect(0, 0, 10, 10), 2, kBarAlignBottom));
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 50));
    // Creating the bars can already announce moves, so the list is emptied to count only those of
    // the resize.
    frame.dockBarMoves.clear();
    frame.ResizeClient(300, 200);
    CLxDockManager& manager = frame.dockManager;
    EXPECT_EQ(CRect(0, 0, 300, 30), ClientRectOf(top, frame));
    EXPECT_EQ(CRect(0, 30, 300, 200), manager.outerDockRect);
    EXPECT_EQ(CRect(50, 30, 300, 180), manager.innerDockRect);
    ASSERT_FALSE(slider.placed.empty());
    // The slider is handed its place in screen coordinates, so the recorded rectangle is converted
    // before it is compared.
    CRect sliderRect = slider.placed.back();
    frame.ScreenToClient(sliderRect);
    EXPECT_EQ(CRect(0, 30, 50, 180), sliderRect);
    ASSERT_FALSE(top.adjusted.empty());
    EXPECT_EQ(CRect(0, 0, 300, 30), top.adjusted.back());
    // One message for each dock bar, in list order. The status bar and the slider move too, but
    // they are not announced.
    ASSERT_EQ(2u, frame.dockBarMoves.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(&top), frame.dockBarMoves[0].first);
    EXPECT_EQ(reinterpret_cast<WPARAM>(&bottom), frame.dockBarMoves[1].first);
}

TEST_F(DockLayoutTest, LayoutStartedFromInsideALayoutReturnsAtOnce)
{
    DockBarDouble top(30);
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    frame.ResizeClient(300, 200);
    frame.layoutOnDockBarMove = TRUE;
    frame.dockBarMoves.clear();
    // The bar is pushed out of place so that the next layout has a move to announce. The move by
    // hand starts no layout of its own.
    top.MoveWindow(CRect(5, 5, 50, 50));
    EXPECT_FALSE(frame.dockManager.IsLayoutInProgress());
    frame.dockManager.AdjustDockingLayout(nullptr);
    EXPECT_FALSE(frame.dockManager.IsLayoutInProgress());
    // The frame answers the announcement with another layout. If that one were not turned away it
    // would announce the bar again, so a count of 1 shows that the nested call did nothing.
    EXPECT_EQ(1u, frame.dockBarMoves.size());
    // The point sent along is the bar's corner before the move, not its new place at (0, 0).
    EXPECT_EQ(CPoint(5, 5), frame.dockBarMoves.back().second);
    EXPECT_EQ(CRect(0, 30, 300, 200), frame.dockManager.innerDockRect);
}

TEST_F(DockLayoutTest, InPreviewModeBarsMoveAtOnceElseTogetherAtTheEnd)
{
    DockBarDouble top(30);
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    frame.ResizeClient(300, 200);
    for (BOOL preview : {FALSE, TRUE}) {
        frame.dockManager.previewMode = preview;
        // Displaced in both passes, because a bar that already stands in its place would give the
        // layout nothing to move.
        top.MoveWindow(CRect(5, 5, 50, 50));
        frame.dockBarRectsAtMove.clear();
        frame.dockManager.AdjustDockingLayout(nullptr);
        ASSERT_EQ(1u, frame.dockBarRectsAtMove.size());
        // Without the preview the move waits in the batch until all bars are placed.
        EXPECT_EQ(preview ? CRect(0, 0, 300, 30) : CRect(5, 5, 50, 50), frame.dockBarRectsAtMove[0]) << preview;
        EXPECT_EQ(CRect(0, 0, 300, 30), ClientRectOf(top, frame));
    }
    frame.dockManager.previewMode = FALSE;
}

TEST_F(DockLayoutTest, HiddenDockBarKeepsItsPlaceUnlessAllBarsAreHidden)
{
    DockBarDouble top(30);
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    // The window is hidden directly, not through ShowControlBar. An ordinary bar gives up its
    // strip when hidden, but a dock bar keeps its 30 pixels until allBarsHidden is set.
    top.ShowWindow(SW_HIDE);
    frame.ResizeClient(300, 200);
    EXPECT_EQ(CRect(0, 30, 300, 200), frame.dockManager.innerDockRect);
    frame.dockManager.allBarsHidden = TRUE;
    frame.dockManager.AdjustDockingLayout(nullptr);
    EXPECT_EQ(CRect(0, 0, 300, 200), frame.dockManager.innerDockRect);
}

TEST_F(DockLayoutTest, ChangedOuterRectangleHidesShownAutoHiddenPanes)
{
    LayoutBar tools(25);
    PaneDouble pane;
    SliderDouble slider;
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    ASSERT_TRUE(pane.CreateIn(&frame, 7, kBarAlignLeft));
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
    // The slider moves from the ordinary list to the auto-hide list, where it no longer takes a
    // strip of its own from the layout.
    frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
    frame.dockManager.AddControlBar(&slider, TRUE, TRUE);
    slider.firstBar = &pane;
    pane.slider = &slider;
    frame.ResizeClient(300, 200);
    // The first layout may already have hidden the pane. After clearing, a second layout at the
    // same size must record nothing, since the outer rectangle has not changed.
    pane.shows.clear();
    frame.dockManager.AdjustDockingLayout(nullptr);
    EXPECT_TRUE(pane.shows.empty());
    // Hiding the tools frees their 25 pixels and so changes the outer rectangle, which hides the
    // pane once, without animation.
    tools.ShowControlBar(FALSE, FALSE, FALSE);
    ASSERT_EQ(1u, pane.shows.size());
    EXPECT_EQ(std::make_pair(FALSE, FALSE), pane.shows[0]);
}

// The rectangle keeps its size across the edge and is stretched along it to the bounds. At the top
// a height of 15 gives y 20 to 35, and at the right a width of 30 gives x 180 to 210. The function
// is static, so no fixture frame is needed.
TEST(DockLayout, AlignRectToEdgePutsTheRectangleAgainstItsSide)
{
    const CRect bounds(10, 20, 210, 120);
    struct Case
    {
        DWORD alignment;
        BOOL horizontal;
        CRect rect;
        CRect expected;
    } cases[] = {
        {kBarAlignTop, TRUE, CRect(0, 0, 50, 15), CRect(10, 20, 210, 35)},
        {kBarAlignBottom, TRUE, CRect(0, 0, 50, 15), CRect(10, 105, 210, 120)},
        {kBarAlignLeft, FALSE, CRect(0, 0, 30, 15), CRect(10, 20, 40, 120)},
        {kBarAlignRight, FALSE, CRect(0, 0, 30, 15), CRect(180, 20, 210, 120)},
        // Wider than the bounds: a frame-edge bar loses the excess on its inner side.
        {kBarAlignLeft, FALSE, CRect(0, 0, 260, 15), CRect(10, 20, 210, 120)},
        {kBarAlignTop, TRUE, CRect(0, 0, 50, 130), CRect(10, 20, 210, 120)},
    };
    for (const Case& c : cases) {
        CRect rect = c.rect;
        CLxDockManager::AlignRectToEdge(bounds, rect, c.alignment, c.horizontal, TRUE);
        EXPECT_EQ(c.expected, rect) << std::hex << c.alignment << " " << c.rect.Width();
    }
}

TEST_F(DockLayoutTest, AutoHideStripsMakeRoomWhereTheyMeet)
{
    AutoHideDockBarDouble left;
    AutoHideDockBarDouble top;
    ASSERT_TRUE(left.CreateIn(&frame, kBarAlignLeft, CRect(0, 10, 10, 100)));
    ASSERT_TRUE(top.CreateIn(&frame, kBarAlignTop, CRect(0, 0, 200, 10)));
    // Switched off around the call, so that no layout can move the strips from the rectangles
    // given above, on which the result depends.
    frame.dockManager.layoutEnabled = FALSE;
    frame.dockManager.UpdateAutoHideCornerOffsets(&left);
    // The left strip is 10 wide, so the top strip starts 10 further in to leave the corner free.
    // The bar that changes is the neighbour, not the one passed in.
    EXPECT_EQ(10, top.startOffset);
    EXPECT_EQ(0, left.startOffset);
    frame.dockManager.layoutEnabled = TRUE;
}

TEST_F(DockLayoutTest, BringBarsToTopRaisesTheBarsOfTheAlignment)
{
    LayoutBar first(10);
    LayoutBar second(10);
    ASSERT_TRUE(first.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    ASSERT_TRUE(second.CreateIn(&frame, CRect(0, 0, 10, 10), 2, kBarAlignLeft));
    frame.dockManager.BringBarsToTop(kBarAlignTop, FALSE);
    // GW_CHILD returns the child at the top of the z-order, so it shows which bar was raised last.
    EXPECT_EQ(first.GetSafeHwnd(), ::GetWindow(frame.GetSafeHwnd(), GW_CHILD));
    // No bar matches an alignment of 0, so the order stays as the previous call left it.
    frame.dockManager.BringBarsToTop(0, FALSE);
    EXPECT_EQ(first.GetSafeHwnd(), ::GetWindow(frame.GetSafeHwnd(), GW_CHILD));
    frame.dockManager.BringBarsToTop(kBarAlignLeft, FALSE);
    EXPECT_EQ(second.GetSafeHwnd(), ::GetWindow(frame.GetSafeHwnd(), GW_CHILD));
}

TEST_F(DockLayoutTest, AutoHiddenPaneGetsAStripDockedAtItsEdgeAndItsSliderPlaced)
{
    AutoHideDockBarDouble strips;
    PaneDouble pane;
    SliderDouble slider;
    ASSERT_TRUE(strips.CreateIn(&frame, kBarAlignLeft, CRect(0, 0, 10, 10)));
    ASSERT_TRUE(pane.CreateIn(&frame, 7, kBarAlignLeft));
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
    // Taken off the ordinary list, so that finding the slider in the auto-hide list later proves
    // that AutoHidePane put it there.
    frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
    pane.slider = &slider;
    slider.firstBar = &pane;
    frame.ResizeClient(300, 200);
    CLxDockManager& manager = frame.dockManager;
    // The class of the strips is a global setting. It is saved here and put back before the first
    // ASSERT below, because a failing ASSERT leaves the test and would leave the double registered
    // for later tests.
    CRuntimeClass* const registered = g_autoHideToolBarClass;
    g_autoHideToolBarClass = nullptr;
    EXPECT_EQ(nullptr, manager.AutoHidePane(&pane, nullptr)); // no strip class registered
    g_autoHideToolBarClass = RUNTIME_CLASS(AutoHideToolBarDouble);
    CLxAutoHideToolBar* strip = manager.AutoHidePane(&pane, nullptr);
    g_autoHideToolBarClass = registered;
    ASSERT_NE(nullptr, strip);
    auto* made = static_cast<AutoHideToolBarDouble*>(strip);
    // Id 1; a press on the strip never drags it off its edge.
    EXPECT_EQ(1, strip->GetDlgCtrlID());
    EXPECT_FALSE(strip->CanFloat());
    ASSERT_EQ(1u, made->buttons.size());
    EXPECT_EQ(&pane, made->buttons[0].first);
    EXPECT_EQ(kBarAlignLeft, made->buttons[0].second);
    ASSERT_EQ(1u, strips.strips.size());
    EXPECT_EQ(strip, strips.strips[0]);
    EXPECT_EQ(&strips, strip->GetParentDockBar());
    EXPECT_TRUE(manager.IsListed(&slider, TRUE));
    ASSERT_FALSE(slider.placed.empty());
    CRect placed = slider.placed.back();
    frame.ScreenToClient(placed);
    // The strip's dock bar takes x 0 to 10 at the left edge, so the slider follows at 10 with its
    // own thickness of 4 and runs the full height of the frame.
    EXPECT_EQ(CRect(10, 0, 14, 200), placed);
    EXPECT_EQ(&pane, manager.FindBarById(7));
}

TEST_F(DockLayoutTest, StripThatCannotBeMadeOrDockedIsFreedOnceAndThePaneStaysUsable)
{
    AutoHideDockBarDouble strips;
    PaneDouble pane;
    ASSERT_TRUE(strips.CreateIn(&frame, kBarAlignLeft, CRect(0, 0, 10, 10)));
    ASSERT_TRUE(pane.CreateIn(&frame, 7, kBarAlignLeft));
    frame.ResizeClient(300, 200);
    CLxDockManager& manager = frame.dockManager;
    CRuntimeClass* const registered = g_autoHideToolBarClass;
    struct Case {
        CRuntimeClass* strip;
        int* live;
    } cases[] = {{RUNTIME_CLASS(UnmadeStrip), &UnmadeStrip::live},
                 {RUNTIME_CLASS(ClasslessStrip), &ClasslessStrip::live},
                 {RUNTIME_CLASS(RefusedStrip), &RefusedStrip::live}};
    // The loop uses EXPECT, not ASSERT, so a failure cannot skip the line after it that restores
    // the global class.
    for (const Case& c : cases) {
        g_autoHideToolBarClass = c.strip;
        // Repeating the attempt on the same pane shows that a failed one leaves nothing behind
        // that would make the next behave differently.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(nullptr, manager.AutoHidePane(&pane, nullptr)) << c.strip->m_lpszClassName;
            EXPECT_EQ(0, *c.live) << c.strip->m_lpszClassName;
        }
    }
    g_autoHideToolBarClass = registered;
    EXPECT_TRUE(strips.strips.empty());
    EXPECT_EQ(&pane, manager.FindBarById(7));
    // The pane must not keep a pointer to a strip that has been freed.
    EXPECT_EQ(nullptr, pane.GetAutoHideToolBar());
}

TEST_F(DockLayoutTest, MiniFrameOfAChildFrameDragsWithTheChildFramesManager)
{
    // A frame inside the main frame, as a document frame is, with its own dock manager.
    class ChildFrame : public CFrameWnd {
    public:
        // The child lives on the stack, so the deletion that CFrameWnd does here has to be
        // switched off.
        void PostNcDestroy() override {}
        CLxDockManager dockManager;
    } child;
    child.dockManager.AttachFrame(&child);
    ASSERT_TRUE(child.Create(nullptr, L"Child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 160), &frame));
    // The mini frame deletes itself with its window.
    auto* mini = new CLxMiniFrameWnd;
    ASSERT_TRUE(mini->CreateFrame(L"", WS_POPUP, CRect(300, 300, 400, 380), &child, 0));
    // The mini frame was created with the child as its parent, so the child and its manager must
    // be found, not those of the main frame around it.
    EXPECT_EQ(&child, mini->GetDockSite());
    EXPECT_EQ(&child.dockManager, mini->GetDockManager());
    EXPECT_EQ(&child.dockManager, mini->GetDragFrame().dockManager);
    // The mini frame goes before the child that it refers to as its dock site.
    mini->DestroyWindow();
    child.DestroyWindow();
}

TEST_F(DockLayoutTest, RecalcDockBarsRebuildsTheRowsThenLaysOut)
{
    DockBarDouble top(30);
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    frame.ResizeClient(300, 200);
    top.thickness = 45;
    frame.dockManager.RecalcDockBars();
    // The counter runs from construction, so this also shows that neither creating the bar nor
    // resizing the frame rebuilt the rows.
    EXPECT_EQ(1, top.recalcs);
    EXPECT_EQ(CRect(0, 45, 300, 200), frame.dockManager.innerDockRect);
}

TEST_F(DockLayoutTest, RightToLeftFrameCutsSideRectanglesFromTheMirroredSide)
{
    frame.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CLxDockManager& manager = frame.dockManager;
    // Set by hand, with no layout run, so that the limit is checked against a known width of 400.
    // Both 250-wide rectangles come back 200 wide, half of that.
    manager.innerDockRect = CRect(0, 0, 400, 200);
    CRect left(0, 0, 250, 20);
    EXPECT_TRUE(manager.LimitDockedRect(left, kBarAlignLeft));
    // Mirrored coordinates swap the side that is cut: the left-hand rectangle keeps its right edge
    // and starts at 250 - 200 = 50, while the right-hand one below keeps its left edge.
    EXPECT_EQ(CRect(50, 0, 250, 20), left);
    CRect right(0, 0, 250, 20);
    EXPECT_TRUE(manager.LimitDockedRect(right, kBarAlignRight));
    EXPECT_EQ(CRect(0, 0, 200, 20), right);
    frame.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(DockLayoutTest, AutoHideSliderMovesToTheOuterEdgeOfItsSideInBothLayoutDirections)
{
    // Client rectangles after the move: the slider and its pane, moved together, with the slider against the
    // outer edge of their side. A right-to-left frame mirrors its client coordinates, and so the expected place.
    struct Case {
        DWORD alignment;
        BOOL rtl;
        CRect slider;
        CRect pane;
    };
    const Case cases[] = {
        {kBarAlignRight, FALSE, CRect(276, 10, 280, 190), CRect(280, 10, 400, 190)},
        {kBarAlignLeft, FALSE, CRect(20, 10, 24, 190), CRect(24, 10, 144, 190)},
        {kBarAlignRight, TRUE, CRect(20, 10, 24, 190), CRect(24, 10, 144, 190)},
        {kBarAlignLeft, TRUE, CRect(276, 10, 280, 190), CRect(280, 10, 400, 190)},
    };
    frame.ResizeClient(300, 200);
    for (const Case& c : cases) {
        PaneDouble pane;
        SliderDouble slider;
        ASSERT_TRUE(pane.CreateIn(&frame, 7, c.alignment));
        ASSERT_TRUE(slider.CreateIn(&frame, c.alignment, 4));
        // Both are taken off the lists so that no layout places them, and their positions come
        // only from this test and the call under test.
        frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
        frame.dockManager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
        // The slider is the only bar handed to AlignAutoHideSlider, and this is the only link set
        // up between the two, so the pane can follow only if it is reached from the slider.
        slider.firstBar = &pane;
        if (c.rtl)
            frame.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // Moved after the style change, so that these coordinates are read in the frame's current
        // direction. The pair starts away from both edges, with the 4-wide slider directly in
        // front of the 120-wide pane.
        slider.MoveWindow(CRect(100, 0, 104, 50));
        pane.MoveWindow(CRect(104, 0, 224, 50));
        // Set after the resize, because a layout would overwrite it. For a right side the slider
        // ends at 280 and starts at 276, with the pane following from 280 to 400. Both also take
        // the height, 10 to 190.
        frame.dockManager.outerDockRect = CRect(20, 10, 280, 190);
        frame.dockManager.AlignAutoHideSlider(&slider, FALSE);
        CRect sliderRect;
        CRect paneRect;
        slider.GetWindowRect(sliderRect);
        pane.GetWindowRect(paneRect);
        frame.ScreenToClient(sliderRect);
        frame.ScreenToClient(paneRect);
        EXPECT_EQ(c.slider, sliderRect) << std::hex << c.alignment << " rtl " << c.rtl;
        EXPECT_EQ(c.pane, paneRect) << std::hex << c.alignment << " rtl " << c.rtl;
        // Undone for the next pass. In the left-to-right cases the bit is not set and this changes
        // nothing.
        frame.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    }
}

TEST_F(DockLayoutTest, WhileTheFrameShowsAPrintPreviewAHiddenDockBarGivesUpItsPlace)
{
    DockBarDouble top(30);
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    top.ShowWindow(SW_HIDE);
    // The fixture's view makes way for a print view with the same pane id. PlaceView then finds no
    // window and skips the placing.
    frame.view.DestroyWindow();
    // The view deletes itself with its window.
    auto* view = new CTestPrintView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, AFX_IDW_PANE_FIRST,
                             nullptr));
    // The preview works through the frame's active view, which is also how the preview view is
    // found further down.
    frame.SetActiveView(view);
    frame.ResizeClient(300, 200);
    CLxDockManager& manager = frame.dockManager;
    EXPECT_FALSE(manager.IsFramePrintPreview());
    EXPECT_EQ(CRect(0, 30, 300, 200), manager.innerDockRect);

    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    EXPECT_TRUE(manager.IsFramePrintPreview());
    // The layout is run explicitly after entering and after leaving the preview, so the rectangles
    // checked do not depend on whether those steps run one themselves.
    manager.AdjustDockingLayout(nullptr);
    EXPECT_EQ(CRect(0, 0, 300, 200), manager.innerDockRect);
    EXPECT_EQ(manager.innerDockRect, manager.outerDockRect);

    auto* preview = DYNAMIC_DOWNCAST(CPreviewView, frame.GetActiveView());
    ASSERT_NE(nullptr, preview);
    preview->ClosePreview();
    EXPECT_FALSE(manager.IsFramePrintPreview());
    manager.AdjustDockingLayout(nullptr);
    EXPECT_EQ(CRect(0, 30, 300, 200), manager.innerDockRect);
}

// A right-hand dock bar is redrawn where it stands, before the layout's batch moves it; the batch then moves it.
TEST_F(DockLayoutTest, RightDockBarIsRedrawnBeforeTheBatchMovesIt)
{
    class PaintedDockBar : public DockBarDouble {
    public:
        using DockBarDouble::DockBarDouble;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_PAINT) {
                CRect rect;
                GetWindowRect(rect);
                GetParent()->ScreenToClient(rect);
                paintedAt.push_back(rect);
            }
            // Passed on after recording, because a WM_PAINT whose region is not validated is sent
            // again and again.
            return DockBarDouble::WindowProc(message, wParam, lParam);
        }
        std::vector<CRect> paintedAt;
    } right(30);
    ASSERT_TRUE(right.CreateIn(&frame, 0xE81D, kBarAlignRight));
    // A window in a hidden frame gets no WM_PAINT, so the frame has to be shown. This way of
    // showing it does not take the activation.
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    frame.ResizeClient(300, 200);
    right.MoveWindow(CRect(5, 5, 50, 50));
    // The paints still due from the resize and the move are carried out now and then cleared, so
    // what is recorded afterwards comes from the layout.
    frame.UpdateWindow();
    right.UpdateWindow();
    right.paintedAt.clear();
    frame.dockManager.AdjustDockingLayout(nullptr);
    ASSERT_FALSE(right.paintedAt.empty());
    // The first paint finds the bar still where the test put it, so it came before the move. The
    // final place is 300 - 30 = 270 from the left.
    EXPECT_EQ(CRect(5, 5, 50, 50), right.paintedAt.front());
    EXPECT_EQ(CRect(270, 0, 300, 200), ClientRectOf(right, frame));
}

// A listed bar with no edge in its alignment is laid out too: its width comes off the right side.
TEST_F(DockLayoutTest, ListedBarWithoutAnEdgeTakesItsWidthFromTheRight)
{
    LayoutBar tools(25);
    LayoutBar loose(30);
    ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    ASSERT_TRUE(loose.CreateIn(&frame, CRect(0, 0, 10, 10), 2, 0));
    // Guards the premise: if creation gave the bar a default edge, the result below would say
    // nothing about bars without one.
    ASSERT_EQ(0u, loose.GetCurrentAlignment() & kBarAlignAny);
    frame.ResizeClient(300, 200);
    // The bar's thickness of 30 is used as a width, so the free area ends at x 300 - 30 = 270,
    // below the 25 pixels of the tools.
    EXPECT_EQ(CRect(0, 25, 270, 200), frame.dockManager.innerDockRect);
}
