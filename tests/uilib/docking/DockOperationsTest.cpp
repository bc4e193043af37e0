// The dock manager's docking operations: docking into dock bars and at frame edges, finding bars by id
// and by point, mini frames and the wait before a dragged mini frame docks.
#include "DockDoubles.h"

#include "tests/InputWait.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/ReBar.h"

namespace {

// The result is in screen coordinates, which the manager's point queries in these tests take.
CPoint CenterOf(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(rect);
    return rect.CenterPoint();
}

// Holds the Ctrl key down in this thread's key state for as long as it lives.
class CtrlKeyHeld
{
public:
    // The whole key table is saved, and a copy with only Ctrl changed is set, so the other keys
    // keep their state. Code sees the key through GetKeyState on this thread. GetAsyncKeyState,
    // which reads the hardware state, does not.
    CtrlKeyHeld()
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::memcpy(state, m_saved, sizeof(state));
        // The high bit of a key's byte means that the key is down.
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    // Puts back the full saved table, so instances must end in the reverse order of their
    // creation. A block scope around the calls that need Ctrl takes care of that.
    ~CtrlKeyHeld() { ::SetKeyboardState(m_saved); }
    CtrlKeyHeld(const CtrlKeyHeld&) = delete;
    CtrlKeyHeld& operator=(const CtrlKeyHeld&) = delete;

private:
    BYTE m_saved[256] = {};
};

} // namespace

TEST_F(DockLayoutTest, BarDocksIntoTheFirstDockBarThatTakesIt)
{
    DockBarDouble top;
    DockBarDouble bottom;
    LayoutBar bar;
    ASSERT_TRUE(bottom.CreateIn(&frame, 0xE81E, kBarAlignBottom));
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 80, 20), 0xE800, kBarAlignTop, kBarAbilityFloat));
    bar.SetEnabledAlignment(kBarAlignTop | kBarAlignBottom);
    // The top dock bar refuses, so the bar has to end up in the bottom one, whichever of the two
    // is asked first.
    top.accepts = FALSE;
    frame.dockManager.DockControlBar(&bar);
    ASSERT_EQ(1u, bottom.held.size());
    EXPECT_EQ(&bar, bottom.held[0]);
    EXPECT_EQ(DockMethodRect, bottom.methods[0]);
    EXPECT_EQ(&bottom, bar.GetParentDockBar());
    // The bar was created with top alignment and takes over the alignment of the dock bar that
    // accepted it. Its parent window changes as well, as the last check shows.
    EXPECT_EQ(kBarAlignBottom, bar.GetCurrentAlignment());
    EXPECT_EQ(&bottom, frame.dockManager.FindDockBarOfBar(&bar));
    EXPECT_EQ(&bar, frame.dockManager.FindBarById(0xE800));
    EXPECT_EQ(bottom.GetSafeHwnd(), bar.GetParent()->GetSafeHwnd());
}

TEST_F(DockLayoutTest, DockBarIdentifierPicksTheDockBarAndAlignmentMustFit)
{
    DockBarDouble top;
    DockBarDouble left;
    LayoutBar bar;
    ASSERT_TRUE(left.CreateIn(&frame, 0xE81C, kBarAlignLeft));
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 80, 20), 0xE800, kBarAlignTop, kBarAbilityFloat));
    bar.SetEnabledAlignment(kBarAlignTop);
    // The bar allows only top, so naming the left dock bar docks it nowhere. It does not fall back
    // to the top dock bar, although that one would fit.
    frame.dockManager.DockControlBar(&bar, 0xE81C);
    EXPECT_TRUE(left.held.empty());
    EXPECT_TRUE(top.held.empty());
    frame.dockManager.DockControlBar(&bar, 0xE81B);
    EXPECT_EQ(1u, top.held.size());
}

TEST_F(DockLayoutTest, PaneDocksAtTheFrameEdgeOfItsDockBarIdentifier)
{
    PaneDouble pane;
    ASSERT_TRUE(pane.CreateIn(&frame, 5, kBarAlignLeft, kBarAlignLeft | kBarAlignBottom));
    // The id is what DockControlBar is given, docks is how often the pane must be asked to dock at
    // the frame, and alignment is compared only when that is not 0.
    struct Case
    {
        UINT id;
        size_t docks;
        DWORD alignment;
    } cases[] = {
        {0, 1, kBarAlignLeft},        // its current alignment
        {0xE81D, 0, 0},               // right is not enabled
        {0xE81E, 1, 0x8200},          // bottom, with the dock bar's border bit
        {0x1234, 0, 0},               // no such dock bar
    };
    for (const Case& c : cases) {
        // The double collects its calls, so the list is emptied to count those of this case alone.
        pane.frameDocks.clear();
        frame.dockManager.DockControlBar(&pane, c.id);
        // An assertion rather than an expectation, because the next check reads the first entry.
        ASSERT_EQ(c.docks, pane.frameDocks.size()) << std::hex << c.id;
        if (c.docks != 0) {
            EXPECT_EQ(c.alignment, pane.frameDocks[0].first) << std::hex << c.id;
        }
    }
}

TEST_F(DockLayoutTest, FindsBarsByIdInDockBarsSlidersAndMiniFrames)
{
    DockBarDouble top;
    LayoutBar docked;
    PaneDouble hidden;
    SliderDouble slider;
    LayoutBar floating;
    MiniFrameDouble miniFrame;
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    ASSERT_TRUE(docked.CreateIn(&frame, CRect(0, 0, 50, 20), 11, kBarAlignTop, kBarAbilityFloat));
    docked.SetEnabledAlignment(kBarAlignAny);
    frame.dockManager.DockControlBar(&docked);
    // Each bar in this test is taken off the manager's list once it is in place, so that its id
    // can be found only through its holder. For 11 that is the top dock bar.
    frame.dockManager.RemoveControlBar(&docked, FALSE, FALSE, FALSE, nullptr);
    ASSERT_TRUE(hidden.CreateIn(&frame, 12, kBarAlignLeft));
    frame.dockManager.RemoveControlBar(&hidden, FALSE, FALSE, FALSE, nullptr);
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
    frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
    // The slider moves from the main list to the other one. Through its firstBar it is the only
    // way to the hidden pane with id 12.
    frame.dockManager.AddControlBar(&slider, TRUE, TRUE);
    slider.firstBar = &hidden;
    ASSERT_TRUE(miniFrame.CreateAt(&frame, CRect(600, 400, 700, 460)));
    ASSERT_TRUE(floating.CreateIn(&miniFrame, CRect(0, 0, 50, 20), 13, kBarAlignTop));
    miniFrame.bar = &floating;
    frame.dockManager.RemoveControlBar(&floating, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(frame.dockManager.AddMiniFrame(&miniFrame));

    CLxDockManager& manager = frame.dockManager;
    EXPECT_EQ(&docked, manager.FindBarById(11));
    EXPECT_EQ(&hidden, manager.FindBarById(12));
    // Floating bars are searched only when the second argument is TRUE, so the same id is missed
    // here and found on the next line.
    EXPECT_EQ(nullptr, manager.FindBarById(13));
    EXPECT_EQ(&floating, manager.FindBarById(13, TRUE));
    EXPECT_EQ(nullptr, manager.FindBarById(99, TRUE));
    // A floating bar that is not the first bar of a listed mini frame is found through the floating-bar register.
    LayoutBar second;
    // This bar is a child of the mini frame too, but miniFrame.bar still names the first one, so
    // looking at the listed frame does not lead to it.
    ASSERT_TRUE(second.CreateIn(&miniFrame, CRect(0, 20, 50, 40), 14, kBarAlignTop));
    frame.dockManager.RemoveControlBar(&second, FALSE, FALSE, FALSE, nullptr);
    ASSERT_TRUE(CLxMiniFrameWnd::RegisterFloatingBar(&second, TRUE));
    EXPECT_EQ(nullptr, manager.FindBarById(14));
    EXPECT_EQ(&second, manager.FindBarById(14, TRUE));
    // The register belongs to the class, not to this manager, so the entry has to go before the
    // bar does.
    CLxMiniFrameWnd::RegisterFloatingBar(&second, FALSE);
    EXPECT_TRUE(manager.RemoveMiniFrame(&miniFrame));
    EXPECT_FALSE(manager.RemoveMiniFrame(&miniFrame));
    // A rebar of the list is asked for a child window with the id: a bar in one of its bands.
    CLxReBar rebar;
    ASSERT_TRUE(rebar.Create(&frame));
    LayoutBar inBand;
    ASSERT_TRUE(inBand.CreateIn(&rebar, CRect(0, 0, 50, 20), 15, kBarAlignTop));
    ASSERT_TRUE(rebar.AddBar(&inBand));
    // CreateIn listed the bar as well. Once it is off the list, id 15 can be found only by way of
    // the rebar, which Create has listed by itself.
    manager.RemoveControlBar(&inBand, FALSE, FALSE, FALSE, nullptr);
    ASSERT_TRUE(manager.IsListed(&rebar));
    EXPECT_EQ(&inBand, manager.FindBarById(15));
    EXPECT_EQ(nullptr, manager.FindBarById(16));
}

TEST_F(DockLayoutTest, ControlBarFromPointLooksInMiniFramesFirst)
{
    LayoutBar docked;
    LayoutBar floating;
    MiniFrameDouble miniFrame;
    ASSERT_TRUE(docked.CreateIn(&frame, CRect(0, 0, 50, 20), 1, kBarAlignTop));
    // Resizing lays the bars out again, so the docked rectangle is read only afterwards.
    frame.ResizeClient(300, 200);
    CRect dockedRect;
    docked.GetWindowRect(dockedRect);
    ASSERT_TRUE(miniFrame.CreateAt(&frame, CRect(dockedRect.left, dockedRect.top, dockedRect.left + 60,
                                                 dockedRect.top + 40)));
    ASSERT_TRUE(floating.CreateIn(&miniFrame, CRect(0, 0, 50, 20), 2, kBarAlignTop));
    frame.dockManager.RemoveControlBar(&floating, FALSE, FALSE, FALSE, nullptr);
    miniFrame.bar = &floating;
    frame.dockManager.AddMiniFrame(&miniFrame);
    // The frame's caption and border put the floating bar lower: the frame moves so that it covers the docked one.
    CRect floatingRect;
    floating.GetWindowRect(floatingRect);
    CRect frameRect;
    miniFrame.GetWindowRect(frameRect);
    // Moves the frame by the distance between the two bars. If the docked bar starts at 500 and
    // the floating one at 508 in a frame whose left is 500, the frame goes to 500 - 8 = 492 and
    // the floating bar lands on 500.
    miniFrame.SetWindowPos(nullptr, frameRect.left - (floatingRect.left - dockedRect.left),
                           frameRect.top - (floatingRect.top - dockedRect.top), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Two pixels inside the top left corner, which both bars now share.
    const CPoint point = dockedRect.TopLeft() + CSize(2, 2);
    CLxDockManager& manager = frame.dockManager;
    EXPECT_EQ(&floating, manager.ControlBarFromPoint(point, 0, TRUE, nullptr));
    // The last argument is a bar to leave out. Without the floating bar, the docked one beneath it
    // answers.
    EXPECT_EQ(&docked, manager.ControlBarFromPoint(point, 0, TRUE, nullptr, FALSE, &floating));
    EXPECT_EQ(&miniFrame, manager.MiniFrameFromPoint(point, nullptr, FALSE));
    // TRUE limits the search to multi-pane frames, and this frame was not created as one.
    EXPECT_EQ(nullptr, manager.MiniFrameFromPoint(point, nullptr, TRUE));
    // A hidden mini frame no longer covers anything, so the search goes on to the docked bar.
    miniFrame.ShowWindow(SW_HIDE);
    EXPECT_EQ(&docked, manager.ControlBarFromPoint(point, 0, TRUE, nullptr));
    auto* smart = new SmartDockingDouble;
    manager.SetSmartDockingManager(smart);
    // The marker under the point can end the search: with 2 no bar is returned even though the
    // docked one is there, while with 5 the query goes on as before.
    smart->marker = 2;
    EXPECT_EQ(nullptr, manager.ControlBarFromPoint(point, 0, TRUE, nullptr));
    smart->marker = 5;
    EXPECT_EQ(&docked, manager.ControlBarFromPoint(point, 0, TRUE, nullptr));
    manager.RemoveMiniFrame(&miniFrame);
}

TEST_F(DockLayoutTest, FindsTheDockBarOfAnAlignmentFromEitherEnd)
{
    DockBarDouble first;
    DockBarDouble second;
    DockBarDouble left;
    // Two top dock bars with a left one between them, so the end from which the list is searched
    // decides which top one is found.
    ASSERT_TRUE(first.CreateIn(&frame, 0xE81B, kBarAlignTop, FALSE));
    ASSERT_TRUE(left.CreateIn(&frame, 0xE81C, kBarAlignLeft, FALSE));
    ASSERT_TRUE(second.CreateIn(&frame, 0xE81B, kBarAlignTop, FALSE));
    CLxDockManager& manager = frame.dockManager;
    // The extra 0x0800 bit must not matter, since only the alignment part is compared. TRUE
    // searches from the head of the list and FALSE from the tail.
    EXPECT_EQ(&first, manager.FindDockBar(kBarAlignTop | 0x0800, TRUE));
    EXPECT_EQ(&second, manager.FindDockBar(kBarAlignTop, FALSE));
    // Searching from the tail meets the second top dock bar first and has to pass over it.
    EXPECT_EQ(&left, manager.FindDockBar(kBarAlignLeft, FALSE));
    EXPECT_EQ(nullptr, manager.FindDockBar(kBarAlignRight, TRUE));
}

TEST_F(DockLayoutTest, PaneDockTargetComesFromThePaneOrTheFrameEdge)
{
    PaneDouble pane;
    ASSERT_TRUE(pane.CreateIn(&frame, 5, kBarAlignLeft));
    frame.ResizeClient(300, 200);
    pane.SetWindowPos(nullptr, 100, 50, 80, 80, SWP_NOZORDER);
    CLxDockManager& manager = frame.dockManager;
    manager.enabledDockEdges = kBarAlignAny;
    CLxBaseControlBar* target = nullptr;
    // The double gives this code as its hit test answer, so a tab result shows that the pane was
    // asked.
    pane.hitCode = DockTargetTab;
    EXPECT_EQ(DockTargetTab, manager.FindPaneDockTarget(CenterOf(pane), 5, kBarAlignAny, target, nullptr, nullptr));
    EXPECT_EQ(&pane, target);
    // With only top allowed, the pane aligned left does not count, and its center is some 90
    // pixels below the top of the client area, far outside the sensitivity of 5.
    EXPECT_EQ(DockTargetNone,
              manager.FindPaneDockTarget(CenterOf(pane), 5, kBarAlignTop, target, nullptr, nullptr));
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    // Two pixels below the top of the client area and clear of the pane, so within the sensitivity
    // of 5 only the frame edge can answer. An edge has no target bar, so target must come back
    // null.
    const CPoint nearTop(client.CenterPoint().x, client.top + 2);
    EXPECT_EQ(DockTargetEdge, manager.FindPaneDockTarget(nearTop, 5, kBarAlignTop, target, nullptr, nullptr));
    EXPECT_EQ(nullptr, target);
    EXPECT_EQ(DockTargetNone, manager.FindPaneDockTarget(nearTop, 5, kBarAlignLeft, target, nullptr, nullptr));
}

TEST_F(DockLayoutTest, ExpectedRectangleAtAFrameEdgeKeepsTheDraggedWidth)
{
    // The status bar takes 20 of the 200 pixels of client height, which leaves an inner area 180
    // high. That is the height expected below, not the pane's own 60.
    LayoutBar status(20);
    PaneDouble pane;
    ASSERT_TRUE(status.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignBottom));
    ASSERT_TRUE(pane.CreateIn(&frame, 5, kBarAlignLeft, kBarAlignLeft));
    frame.dockManager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
    frame.ResizeClient(400, 200);
    pane.SetWindowPos(nullptr, 0, 0, 90, 60, SWP_NOZORDER | SWP_NOMOVE);
    frame.dockManager.enabledDockEdges = kBarAlignAny;
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    CRect rect;
    // This and target start with values that the call has to overwrite: a frame edge has neither a
    // tab nor a target bar.
    BOOL drawTab = TRUE;
    CLxBaseControlBar* target = &status;
    frame.dockManager.CalcExpectedDockedRect(&pane, CPoint(client.left + 2, client.top + 100), rect, drawTab, target);
    EXPECT_EQ(CRect(client.left, client.top, client.left + 90, client.top + 180), rect);
    EXPECT_EQ(nullptr, target);
    EXPECT_FALSE(drawTab);
    {
        // Ctrl suppresses docking, so at the same point the rectangle must come back empty. It
        // still holds the earlier result when the call is made.
        CtrlKeyHeld ctrl;
        frame.dockManager.CalcExpectedDockedRect(&pane, CPoint(client.left + 2, client.top + 100), rect, drawTab,
                                                 target);
        EXPECT_TRUE(rect.IsRectEmpty());
    }
    // Wider than half the inner area: cut down to the largest share.
    pane.SetWindowPos(nullptr, 0, 0, 300, 60, SWP_NOZORDER | SWP_NOMOVE);
    // The inner area is 400 wide and a docked bar may take half of it by default, so 300 becomes
    // 200.
    frame.dockManager.CalcExpectedDockedRect(&pane, CPoint(client.left + 2, client.top + 100), rect, drawTab, target);
    EXPECT_EQ(200, rect.Width());
}

TEST_F(DockLayoutTest, ExpectedRectangleOverAPaneNeedsThePaneToAcceptTheDraggedFrame)
{
    // A pane that takes any bar but refuses whole mini frames, over a slider that answers a fixed rectangle.
    class FramesRefused : public PaneDouble {
    public:
        // TRUE in both passes, so a difference between them can come only from CanAcceptMiniFrame.
        BOOL CanAcceptBar(const CLxBaseControlBar*) const override { return TRUE; }
        BOOL CanAcceptMiniFrame(CLxMiniFrameWnd*) const override { return acceptsFrames; }
        BOOL acceptsFrames = FALSE;
    } pane;
    class FixedSlider : public SliderDouble {
    public:
        // The fixed rectangle works as a signature: if it comes back, the manager has passed the
        // question on to the slider.
        void FindDockTargetInContainer(CWnd*, CPoint, CRect& rect, BOOL&, CLxBaseControlBar*&) override
        {
            rect = CRect(1, 2, 3, 4);
        }
    } slider;
    PaneDouble floating;
    MiniFrameDouble mini;
    ASSERT_TRUE(pane.CreateIn(&frame, 5, kBarAlignLeft));
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
    frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
    pane.slider = &slider;
    frame.ResizeClient(300, 200);
    pane.SetWindowPos(nullptr, 100, 50, 80, 80, SWP_NOZORDER);
    ASSERT_TRUE(mini.CreateAt(&frame, CRect(400, 400, 500, 480)));
    ASSERT_TRUE(floating.CreateIn(&mini, 6, kBarAlignLeft));
    mini.bar = &floating;
    for (BOOL accepts : {FALSE, TRUE}) {
        pane.acceptsFrames = accepts;
        CRect rect;
        BOOL drawTab = FALSE;
        CLxBaseControlBar* target = nullptr;
        // The dragged window is the mini frame, not the pane in it, which makes the manager ask
        // about the whole frame. A refusal leaves the rectangle empty.
        frame.dockManager.CalcExpectedDockedRect(&mini, CenterOf(pane), rect, drawTab, target);
        EXPECT_EQ(accepts ? CRect(1, 2, 3, 4) : CRect(), rect) << accepts;
    }
}

TEST_F(DockLayoutTest, MiniFrameDocksOnlyAfterHoveringOverTheSameDockBar)
{
    DockBarDouble top;
    DockBarDouble bottom;
    MiniFrameDouble miniFrame;
    LayoutBar bar;
    ASSERT_TRUE(bottom.CreateIn(&frame, 0xE81E, kBarAlignBottom));
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    ASSERT_TRUE(miniFrame.CreateAt(&frame, CRect(200, 200, 300, 260)));
    ASSERT_TRUE(bar.CreateIn(&miniFrame, CRect(0, 0, 80, 20), 9, kBarAlignTop, kBarAbilityFloat));
    frame.dockManager.RemoveControlBar(&bar, FALSE, FALSE, FALSE, nullptr);
    bar.SetEnabledAlignment(kBarAlignAny);
    miniFrame.bar = &bar;
    CLxDockManager& manager = frame.dockManager;
    manager.AddMiniFrame(&miniFrame);

    // The double reports this code and target as what lies under the drag, so the test can change
    // targets without moving any window.
    bar.dragCode = DockTargetDockBar;
    bar.dragTarget = &top;
    EXPECT_TRUE(manager.OnMiniFrameMoved(&miniFrame));
    ASSERT_EQ(1u, miniFrame.timers.size());
    EXPECT_EQ(200u, miniFrame.timers[0]);
    EXPECT_TRUE(manager.OnMiniFrameMoved(&miniFrame)); // not long enough over the same target
    EXPECT_TRUE(top.held.empty());
    // Another target starts the wait again.
    bar.dragTarget = &bottom;
    EXPECT_TRUE(manager.OnMiniFrameMoved(&miniFrame));
    // One timer from the first move and one from the change of target. The repeated move over the
    // same target has added none.
    EXPECT_EQ(2u, miniFrame.timers.size());
    // Moves the start of the wait 250 ms back, past the 200 ms delay, so the test need not sleep.
    manager.pendingSince -= 250;
    // FALSE says that the frame has docked and the move is over, while TRUE lets it go on
    // floating. Docking also takes the bar out of the mini frame, stops the timer and clears the
    // pending target.
    EXPECT_FALSE(manager.OnMiniFrameMoved(&miniFrame));
    ASSERT_EQ(1u, bottom.held.size());
    EXPECT_EQ(DockMethodMouse, bottom.methods[0]);
    EXPECT_EQ(nullptr, miniFrame.bar);
    EXPECT_EQ(1, miniFrame.timerKills);
    EXPECT_EQ(nullptr, manager.pendingDockTarget);
    manager.RemoveMiniFrame(&miniFrame);
}

TEST_F(DockLayoutTest, MiniFrameMovedWithCtrlHeldOrWithoutTargetGoesOnFloating)
{
    MiniFrameDouble miniFrame;
    LayoutBar bar;
    ASSERT_TRUE(miniFrame.CreateAt(&frame, CRect(200, 200, 300, 260)));
    ASSERT_TRUE(bar.CreateIn(&miniFrame, CRect(0, 0, 80, 20), 9, kBarAlignTop, kBarAbilityFloat));
    bar.SetEnabledAlignment(kBarAlignAny);
    miniFrame.bar = &bar;
    CLxDockManager& manager = frame.dockManager;
    {
        // Ctrl is respected even though an edge is reported: neither a timer nor a docking call
        // may follow.
        CtrlKeyHeld ctrl;
        bar.dragCode = DockTargetEdge;
        EXPECT_TRUE(manager.OnMiniFrameMoved(&miniFrame));
        EXPECT_TRUE(miniFrame.timers.empty());
        EXPECT_TRUE(miniFrame.docks.empty());
    }
    bar.dragCode = DockTargetNone;
    miniFrame.dockAnswer = TRUE;
    // Without a target the mini frame itself is asked at once, with 0 as the first value. The
    // result is the frame's own answer, here TRUE.
    EXPECT_TRUE(manager.OnMiniFrameMoved(&miniFrame));
    ASSERT_EQ(1u, miniFrame.docks.size());
    EXPECT_EQ(0, miniFrame.docks[0].first);
    // An edge found: the wait for panes, then the frame docks at the end of the move.
    bar.dragCode = DockTargetEdge;
    // An edge does not dock at once. The first move only starts the wait, here 220 ms instead of
    // the 200 ms used over a dock bar.
    EXPECT_TRUE(manager.OnMiniFrameMoved(&miniFrame));
    ASSERT_EQ(1u, miniFrame.timers.size());
    EXPECT_EQ(220u, miniFrame.timers[0]);
    // 300 ms exceeds the 220 ms delay, so the next move asks the frame to dock, now with 1 as the
    // first value. The result again follows dockAnswer.
    manager.pendingSince -= 300;
    miniFrame.dockAnswer = FALSE;
    EXPECT_FALSE(manager.OnMiniFrameMoved(&miniFrame));
    EXPECT_EQ(1, miniFrame.docks.back().first);
}

TEST_F(DockLayoutTest, MultiPaneFrameTakesADraggedFrameAfterTheWait)
{
    MiniFrameDouble multi;
    MiniFrameDouble dragged;
    ASSERT_TRUE(multi.CreateAt(&frame, CRect(100, 100, 400, 400), TRUE));
    ASSERT_TRUE(dragged.CreateAt(&frame, CRect(150, 150, 250, 200)));
    CLxDockManager& manager = frame.dockManager;
    manager.AddMiniFrame(&multi);
    manager.AddMiniFrame(&dragged);
    // The manager is given no point, so the pointer itself has to be in place. This position lies
    // inside both frames, and the dragged one must not be taken as its own target.
    ASSERT_TRUE(PlacePointerAt(CPoint(200, 170)));
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    EXPECT_EQ(&multi, manager.pendingMultiFrame);
    // The target is the same but the delay has not passed, so nothing is merged yet.
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    manager.pendingSince -= 300;
    EXPECT_FALSE(manager.OnMiniFrameMoved(&dragged));
    ASSERT_EQ(1u, multi.merged.size());
    EXPECT_EQ(&dragged, multi.merged[0]);
    EXPECT_EQ(nullptr, manager.pendingMultiFrame);
    manager.RemoveMiniFrame(&multi);
    manager.RemoveMiniFrame(&dragged);
}

// A pane dragged off one multi-pane frame straight onto the next waits for the first frame it hovered over; the next
// one takes it only once the pointer has left the multi-pane frames and has hovered over it long enough.
TEST_F(DockLayoutTest, PaneDraggedFromOneMultiPaneFrameOntoAnotherDocksOnlyAfterLeavingThem)
{
    MiniFrameDouble first;
    MiniFrameDouble second;
    MiniFrameDouble dragged;
    PaneDouble pane;
    // The two frames meet at x = 250, so the pointer can go from one to the other without a gap
    // between them.
    ASSERT_TRUE(first.CreateAt(&frame, CRect(100, 100, 250, 250), TRUE));
    ASSERT_TRUE(second.CreateAt(&frame, CRect(250, 100, 400, 250), TRUE));
    ASSERT_TRUE(dragged.CreateAt(&frame, CRect(450, 300, 550, 360)));
    ASSERT_TRUE(pane.CreateIn(&dragged, 33, kBarAlignLeft, 0));
    CLxDockManager& manager = frame.dockManager;
    manager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
    // Bar style 0x40 lets the pane share a floating frame. Without it the multi-pane frames would
    // not be considered, as the next test shows.
    pane.SetBarStyle(pane.GetBarStyle() | 0x40);
    dragged.bar = &pane;
    manager.AddMiniFrame(&first);
    manager.AddMiniFrame(&second);
    manager.AddMiniFrame(&dragged);
    // Really waits while messages are handled, and leaves pendingSince as the manager set it. The
    // unsigned subtraction stays right when the tick count wraps around.
    auto waitPastTheDelay = [&manager] {
        return PumpAppMessagesUntil(
            [&manager] { return ::GetTickCount() - manager.pendingSince > static_cast<DWORD>(g_dockDelayPane); });
    };

    ASSERT_TRUE(PlacePointerAt(CPoint(175, 175)));
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    EXPECT_EQ(&first, manager.pendingMultiFrame);
    ASSERT_TRUE(PlacePointerAt(CPoint(325, 175)));
    // The pointer is over the second frame, yet the wait still belongs to the first.
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    ASSERT_TRUE(waitPastTheDelay());
    // The delay has passed, but the frame waited for is not the one under the pointer, so neither
    // takes the pane and the first stays pending.
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    EXPECT_TRUE(second.merged.empty());
    EXPECT_TRUE(first.merged.empty());
    EXPECT_EQ(&first, manager.pendingMultiFrame);

    // Off the multi-pane frames the wait is given up; back over the second frame it starts there.
    ASSERT_TRUE(PlacePointerAt(CPoint(325, 400)));
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    EXPECT_EQ(nullptr, manager.pendingMultiFrame);
    ASSERT_TRUE(PlacePointerAt(CPoint(325, 175)));
    // Nothing is pending any more, so the second frame can become the one waited for, and its
    // delay counts from this move.
    EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
    EXPECT_EQ(&second, manager.pendingMultiFrame);
    ASSERT_TRUE(waitPastTheDelay());
    EXPECT_FALSE(manager.OnMiniFrameMoved(&dragged));
    ASSERT_EQ(1u, second.merged.size());
    EXPECT_EQ(&dragged, second.merged[0]);
    EXPECT_TRUE(first.merged.empty());
    EXPECT_EQ(nullptr, manager.pendingMultiFrame);
    manager.RemoveMiniFrame(&first);
    manager.RemoveMiniFrame(&second);
    manager.RemoveMiniFrame(&dragged);
}

// Whether a pane may share a floating frame is its bar style, as changed by SetBarStyle, not its window style.
TEST_F(DockLayoutTest, MultiFloatingIsReadFromTheBarStyle)
{
    // Each pass sets the 0x40 bit in just one of the two places, so the results show which one is
    // read.
    const struct {
        bool barStyle;
        bool windowStyle;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        MiniFrameDouble multi;
        MiniFrameDouble dragged;
        PaneDouble held;
        PaneDouble pane;
        ASSERT_TRUE(multi.CreateAt(&frame, CRect(300, 300, 400, 400), TRUE));
        ASSERT_TRUE(dragged.CreateAt(&frame, CRect(450, 300, 550, 360)));
        ASSERT_TRUE(held.CreateIn(&multi, 31, kBarAlignLeft));
        ASSERT_TRUE(pane.CreateIn(&dragged, 32, kBarAlignLeft, 0));
        CLxDockManager& manager = frame.dockManager;
        manager.RemoveControlBar(&held, FALSE, FALSE, FALSE, nullptr);
        manager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
        held.SetWindowPos(nullptr, 0, 40, 100, 60, SWP_NOZORDER);
        // Both the pane in the frame and the dragged one get the bit, since sharing concerns the
        // two of them.
        for (PaneDouble* bar : {&held, &pane}) {
            if (c.barStyle)
                bar->SetBarStyle(bar->GetBarStyle() | 0x40);
            if (c.windowStyle)
                bar->ModifyStyle(0, 0x40);
        }
        held.hitCode = DockTargetTab;
        multi.bar = &held;
        dragged.bar = &pane;
        manager.AddMiniFrame(&multi);
        manager.AddMiniFrame(&dragged);

        CLxBaseControlBar* target = nullptr;
        // Without the bar style the held pane is passed over even though its hit code says tab,
        // and no target is set.
        EXPECT_EQ(c.barStyle ? DockTargetTab : DockTargetNone,
                  manager.FindPaneDockTarget(CenterOf(held), 5, kBarAlignAny, target, &pane, &pane))
            << c.barStyle;
        EXPECT_EQ(c.barStyle ? &held : nullptr, target) << c.barStyle;
        // Inside the multi-pane frame and left of the dragged one. The manager may start a wait
        // here only when the bar style allows sharing.
        ASSERT_TRUE(PlacePointerAt(CPoint(350, 350)));
        EXPECT_TRUE(manager.OnMiniFrameMoved(&dragged));
        EXPECT_EQ(c.barStyle ? &multi : nullptr, manager.pendingMultiFrame) << c.barStyle;
        // The wait begun above is never finished, and the frame it points to ends with this pass.
        manager.pendingMultiFrame = nullptr;
        manager.RemoveMiniFrame(&multi);
        manager.RemoveMiniFrame(&dragged);
    }
}

TEST_F(DockLayoutTest, MiniFramesAreSortedByTheirZOrder)
{
    MiniFrameDouble lower;
    MiniFrameDouble upper;
    ASSERT_TRUE(lower.CreateAt(&frame, CRect(100, 100, 150, 150)));
    ASSERT_TRUE(upper.CreateAt(&frame, CRect(120, 120, 170, 170)));
    // The lower frame is added first below, against this order on screen, so the check on the list
    // shows what sorting did.
    upper.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CLxDockManager& manager = frame.dockManager;
    EXPECT_TRUE(manager.AddMiniFrame(&lower));
    // A frame already in the list is refused, which keeps the count at 2.
    EXPECT_FALSE(manager.AddMiniFrame(&lower));
    EXPECT_TRUE(manager.AddMiniFrame(&upper));
    manager.SortMiniFramesByZOrder();
    ASSERT_EQ(2, manager.GetMiniFrameList().GetCount());
    EXPECT_EQ(&upper, manager.GetMiniFrameList().GetHead());
    EXPECT_EQ(&lower, manager.GetMiniFrameList().GetTail());
    manager.RemoveMiniFrame(&lower);
    manager.RemoveMiniFrame(&upper);
}

TEST_F(DockLayoutTest, UpdateLockIsTakenOnceAndReleased)
{
    CLxDockManager& manager = frame.dockManager;
    manager.LockUpdate(TRUE);
    EXPECT_TRUE(manager.updateLockHandle);
    // Locking again while locked does not stack: the single release below is enough.
    manager.LockUpdate(TRUE);
    EXPECT_TRUE(manager.updateLockHandle);
    manager.LockUpdate(FALSE);
    EXPECT_FALSE(manager.updateLockHandle);
    auto* smart = new SmartDockingDouble;
    // While smart docking is active, LockUpdate must leave the window unlocked.
    smart->active = TRUE;
    manager.SetSmartDockingManager(smart);
    manager.LockUpdate(TRUE);
    EXPECT_FALSE(manager.updateLockHandle);
}

TEST_F(DockLayoutTest, FindBarToDockAtNamesTheSideOfTheBar)
{
    LayoutBar bar(40);
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 10, 10), 1, kBarAlignTop));
    frame.ResizeClient(300, 200);
    CRect rect;
    bar.GetWindowRect(rect);
    DWORD alignment = 0;
    // Two pixels from the left edge and halfway down, so within the sensitivity of 5 only the left
    // side is near.
    EXPECT_EQ(&bar, frame.dockManager.FindBarToDockAt(CPoint(rect.left + 2, rect.CenterPoint().y), 5, alignment,
                                                      nullptr, nullptr));
    EXPECT_EQ(kBarAlignLeft, alignment);
    // The center is farther than 5 pixels from every side. The alignment still holds left from the
    // call before and has to be set back to 0.
    EXPECT_EQ(nullptr, frame.dockManager.FindBarToDockAt(rect.CenterPoint(), 5, alignment, nullptr, nullptr));
    EXPECT_EQ(0u, alignment);
}

TEST_F(DockLayoutTest, DeletedMiniFrameLeavesTheManager)
{
    // On the heap, so that the test can delete it while the manager still refers to it.
    auto* miniFrame = new MiniFrameDouble;
    ASSERT_TRUE(miniFrame->CreateAt(&frame, CRect(100, 100, 150, 150)));
    ASSERT_TRUE(frame.dockManager.AddMiniFrame(miniFrame));
    // Set by hand, because deletion has to clear this pointer as well as the list entry. Otherwise
    // the next move would use a frame that is gone.
    frame.dockManager.pendingMultiFrame = miniFrame;
    delete miniFrame;
    EXPECT_TRUE(frame.dockManager.GetMiniFrameList().IsEmpty());
    EXPECT_EQ(nullptr, frame.dockManager.pendingMultiFrame);
}

TEST_F(DockLayoutTest, CaptionOfAMultiPaneFrameWithOnePaneIsATabTarget)
{
    struct CaptionFrame : MiniFrameDouble
    {
        // The value 2 is HTCAPTION, so every point counts as the frame's caption.
        int HitTestFrame(CPoint) const override { return 2; }
    } multi;
    PaneDouble held;
    ASSERT_TRUE(multi.CreateAt(&frame, CRect(300, 300, 400, 400), TRUE));
    ASSERT_TRUE(held.CreateIn(&multi, 31, kBarAlignLeft));
    frame.dockManager.RemoveControlBar(&held, FALSE, FALSE, FALSE, nullptr);
    held.SetWindowPos(nullptr, 0, 40, 100, 60, SWP_NOZORDER);
    multi.bar = &held;
    frame.dockManager.AddMiniFrame(&multi);
    CLxBaseControlBar* target = nullptr;
    // Five pixels below the top of the frame and above the pane, which starts 40 pixels down. The
    // hit code of the pane is not set here, so the tab answer comes from the caption, and the
    // target is the one pane the frame holds.
    EXPECT_EQ(DockTargetTab,
              frame.dockManager.FindPaneDockTarget(CPoint(350, 305), 5, kBarAlignAny, target, nullptr, nullptr));
    EXPECT_EQ(&held, target);
    frame.dockManager.RemoveMiniFrame(&multi);
}

// Under another floating frame a pane of a multi-pane frame is hidden: the point over that frame offers no pane.
TEST_F(DockLayoutTest, PaneOfAMultiPaneFrameUnderAnotherFloatingFrameIsNoTarget)
{
    MiniFrameDouble cover;
    MiniFrameDouble multi;
    PaneDouble held;
    PaneDouble dragged;
    ASSERT_TRUE(cover.CreateAt(&frame, CRect(300, 300, 400, 400)));
    // Same rectangle as the covering frame, so any point over the held pane is over both frames.
    ASSERT_TRUE(multi.CreateAt(&frame, CRect(300, 300, 400, 400), TRUE));
    ASSERT_TRUE(held.CreateIn(&multi, 31, kBarAlignLeft));
    ASSERT_TRUE(dragged.CreateIn(&frame, 32, kBarAlignLeft));
    CLxDockManager& manager = frame.dockManager;
    manager.RemoveControlBar(&held, FALSE, FALSE, FALSE, nullptr);
    held.SetWindowPos(nullptr, 0, 40, 100, 60, SWP_NOZORDER);
    // Both may share a floating frame, so a floating pane is a target of its own.
    held.SetBarStyle(held.GetBarStyle() | 0x40);
    dragged.SetBarStyle(dragged.GetBarStyle() | 0x40);
    held.hitCode = DockTargetTab;
    multi.bar = &held;
    manager.AddMiniFrame(&cover);
    manager.AddMiniFrame(&multi);
    CLxBaseControlBar* target = nullptr;
    // Only the target is checked: the covered pane must not be offered, although its hit code says
    // tab.
    manager.FindPaneDockTarget(CenterOf(held), 5, kBarAlignAny, target, &dragged, &dragged);
    EXPECT_EQ(nullptr, target);
    // The covering window still exists and is only off the manager's list. That is enough for the
    // pane to be found again, so it is the listed frames that count as cover.
    manager.RemoveMiniFrame(&cover);
    EXPECT_EQ(DockTargetTab, manager.FindPaneDockTarget(CenterOf(held), 5, kBarAlignAny, target, &dragged, &dragged));
    EXPECT_EQ(&held, target);
    manager.RemoveMiniFrame(&multi);
}
