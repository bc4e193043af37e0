// The dockable bar: borders and non-client margins, stretching, recent places, saved state, mouse messages.
#include "BarFixture.h"

#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"

namespace {

// Gives a test its own registry branch and removes it again on destruction, also when a failed
// assertion leaves the test early. The process id in the name keeps two runs at the same time
// apart.
class ControlBarStatePath {
public:
    ControlBarStatePath()
    {
        m_root.Format(L"SOFTWARE\\LxControlBarTest-%lu", ::GetCurrentProcessId());
        // The profile ends in a backslash so that key names can be appended to it directly; the
        // root without one is what the deletion needs.
        m_profile = m_root + L"\\";
    }
    ~ControlBarStatePath() { ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root); }
    // The pointer belongs to the member string and is valid as long as this object lives.
    LPCTSTR Profile() const { return m_profile; }

private:
    CString m_root;
    CString m_profile;
};

// CalcNcSize moves the edges of the rectangle it is given. Starting from an all-zero one leaves
// the margins themselves, positive at left and top and negative at right and bottom.
CRect NcMargins(TestBar& bar)
{
    CRect rect(0, 0, 0, 0);
    bar.impl.CalcNcSize(rect);
    return rect;
}

} // namespace

TEST(ControlBar, NonClientMarginsFollowBordersAndGripper)
{
    // The left margin of 14 in the first row adds up from the default border of 6, 1 for the
    // 0x0F00 border bits and 7 for the gripper. Floating drops the gripper's 7. With 0x1000
    // instead of 0x2000 the borders change axes and the gripper's room moves to the top.
    struct Case {
        DWORD style;
        CRect margins; // left, top, right, bottom as added to the rectangle
    } cases[] = {
        {0x2000 | 0x0F00 | kBarGripper, CRect(14, 3, -7, -3)},
        {0x2000 | 0x0F00 | kBarGripper | kBarFloating, CRect(7, 3, -7, -3)},
        {0x2000, CRect(6, 2, -6, -2)},
        {0x1000 | 0x0F00 | kBarGripper, CRect(3, 14, -3, -7)},
        {0x1000, CRect(2, 6, -2, -6)},
    };
    for (const Case& c : cases) {
        TestBar bar;
        bar.SetBarStyle(c.style);
        EXPECT_EQ(c.margins, NcMargins(bar)) << std::hex << c.style;
    }
}

TEST(ControlBar, BarWithoutDockBarHasNoGripperRectangle)
{
    TestBar bar;
    bar.SetBarStyle(0x2000 | 0x0F00 | kBarGripper);
    // Starts out non-empty, so the check below proves that the call itself emptied it and did not
    // just leave it alone.
    CRect gripper(1, 2, 3, 4);
    bar.impl.GetGripperRect(gripper, TRUE);
    EXPECT_TRUE(gripper.IsRectEmpty());
}

TEST(ControlBar, BordersComeFromARectangle)
{
    TestBar bar;
    EXPECT_EQ(CRect(6, 2, 6, 2), bar.GetBorders());
    // Four different values, so that two sides mixed up on the way would be noticed.
    bar.SetBordersFromRect(CRect(1, 2, 3, 4), TRUE);
    EXPECT_EQ(CRect(1, 2, 3, 4), bar.GetBorders());
    EXPECT_TRUE(bar.ShowsParentBackground());
}

TEST(ControlBar, LayoutBufferIsReplacedWhole)
{
    TestBar bar;
    EXPECT_TRUE(bar.AllocLayoutBuffer(4, 16));
    EXPECT_EQ(4, bar.GetLayoutBufferCount());
    // A negative count is refused before the old buffer is given up: the count of 4 from the first
    // call is still there afterwards.
    EXPECT_FALSE(bar.AllocLayoutBuffer(-1, 16));
    EXPECT_EQ(4, bar.GetLayoutBufferCount());
}

TEST(ControlBar, RecentDockInfoStartsAtItsDefaults)
{
    TestBar bar;
    // A reference into the bar, not a copy; other tests change the bar's recent place through it.
    CLxRecentDockInfo& info = bar.GetRecentDockInfo();
    EXPECT_EQ(CRect(10, 10, 110, 110), info.recentFloatingRect);
    EXPECT_EQ(0x1000u, info.recentAlignment);
    EXPECT_EQ(CRect(0, 0, 30, 30), info.GetRecentDockedRect(TRUE));
    EXPECT_EQ(50, info.GetRecentPercent(FALSE));
    EXPECT_TRUE(info.IsRecentFirstBar(TRUE));
    EXPECT_EQ(-1, info.index);
    EXPECT_EQ(&bar, info.GetOwner());
}

TEST(ControlBar, RecentDockInfoCopiesOneSideOrAll)
{
    TestBar a;
    TestBar b;
    CLxRecentDockInfo& source = a.GetRecentDockInfo();
    source.recentFloatingRect = CRect(1, 2, 3, 4);
    source.recentAlignment = 0x8000;
    source.recentRowIndex = 3;
    source.GetRecentDockedRect(TRUE) = CRect(5, 6, 7, 8);
    source.GetRecentListOfBars(TRUE).AddTail(&a);
    CLxRecentDockInfo& target = b.GetRecentDockInfo();
    // Copying one side takes the alignment and that side's docked rectangle and list of bars. The
    // floating rectangle is not part of it and keeps its default.
    target.CopyFrom(TRUE, source);
    EXPECT_EQ(0x8000u, target.recentAlignment);
    EXPECT_EQ(CRect(5, 6, 7, 8), target.GetRecentDockedRect(TRUE));
    EXPECT_EQ(1, target.GetRecentListOfBars(TRUE).GetCount());
    EXPECT_EQ(CRect(10, 10, 110, 110), target.recentFloatingRect);
    // Emptied first because the source still lists one bar: a count of 0 after Assign then shows
    // that a full assignment takes the rectangles and the row but not the list of bars.
    target.GetRecentListOfBars(TRUE).RemoveAll();
    target.Assign(source);
    EXPECT_EQ(CRect(1, 2, 3, 4), target.recentFloatingRect);
    EXPECT_EQ(3, target.recentRowIndex);
    EXPECT_EQ(0, target.GetRecentListOfBars(TRUE).GetCount());
}

TEST_F(BarTest, StretchIsLimitedByShrinkAndExpandRoom)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000));
    bar.SetMinSize(CSize(70, 10));
    // The result is the change really made, not the one asked for: from 100 wide down to the
    // minimum of 70 leaves room for -30 of the -50.
    EXPECT_EQ(-30, bar.StretchBar(-50));
    CRect window;
    bar.GetWindowRect(window);
    EXPECT_EQ(70, window.Width());
    EXPECT_EQ(0, bar.StretchBar(20)); // the layout rectangle asks for nothing more
    // The layout size is the upper limit for growing. From 70 to 90 there is room for 20, so the
    // first 15 fit whole and the second request gets the remaining 5.
    bar.SetLayoutSize(90, 20);
    EXPECT_EQ(15, bar.StretchBar(15));
    EXPECT_EQ(5, bar.StretchBar(15));
}

TEST_F(BarTest, MinimumSizeCorrectsTheMovedEdge)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 40), 1, 0x2000));
    bar.SetMinSize(CSize(50, 30));
    CRect window;
    bar.GetWindowRect(window);
    // Only the left edge has moved, leaving a width of 20. The correction has to bring that edge
    // back to 50 from the right one, so that the edge not being dragged stays put.
    CRect proposed(window.left + 80, window.top, window.right, window.bottom);
    const CSize change = bar.AdjustSizeToMinimum(proposed);
    EXPECT_EQ(window.right - 50, proposed.left);
    // Measured from the bar's present window and not from the proposal: the corrected left edge
    // lies 50 from the window's left edge, though the proposal was corrected by 30.
    EXPECT_EQ(CSize(50, 0), change);
    // Too small in both directions: the top left corner is kept and the rectangle grows to the
    // right and downwards.
    CRect floating(0, 0, 10, 10);
    const CSize grown = bar.AdjustFloatingRect(floating);
    EXPECT_EQ(CRect(0, 0, 50, 30), floating);
    EXPECT_EQ(CSize(0, -10), grown);
}

TEST_F(BarTest, CreationRecordsRecentRectangles)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(10, 20, 110, 40), 1, 0x2000));
    CRect screen(10, 20, 110, 40);
    // The rectangle given at creation is in the frame's client coordinates, while the recent
    // floating rectangle is kept in screen coordinates.
    frame.ClientToScreen(screen);
    EXPECT_EQ(screen, bar.GetRecentDockInfo().recentFloatingRect);
    EXPECT_EQ(CRect(10, 20, 10, 20), bar.GetLayoutRect()); // no stretch: an empty size at the window's corner
}

TEST_F(BarTest, FixedBarIgnoresFloatRequests)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000));
    // A bar without the float ability answers TRUE as well, so the result does not tell whether it
    // floats; the parent does.
    EXPECT_TRUE(bar.FloatControlBar(CRect(0, 0, 100, 100)));
    EXPECT_EQ(&frame, bar.GetParent());
    TestBar floating;
    ASSERT_TRUE(floating.CreateIn(&frame, CRect(0, 20, 100, 40), 2, 0x2000, kBarAbilityFloat));
    EXPECT_TRUE(floating.FloatControlBar(CRect(0, 0, 100, 100)));
    EXPECT_NE(nullptr, floating.GetParentMiniFrame());
}

namespace {

// A mini-frame class a library user gives a bar.
class CUserMiniFrame : public CLxMiniFrameWnd {
    // The bar is handed a runtime class and not an object, so the class has to be creatable
    // through its CRuntimeClass.
    DECLARE_DYNCREATE(CUserMiniFrame)
};

IMPLEMENT_DYNCREATE(CUserMiniFrame, CLxMiniFrameWnd)

} // namespace

// A bar floats in a mini frame of its mini-frame class: the plain one by default, else the class it was given.
TEST_F(BarTest, ABarFloatsInAMiniFrameOfItsMiniFrameClass)
{
    const struct {
        CRuntimeClass* given;
        CRuntimeClass* made;
    } cases[] = {{nullptr, RUNTIME_CLASS(CLxMiniFrameWnd)},
                 {RUNTIME_CLASS(CUserMiniFrame), RUNTIME_CLASS(CUserMiniFrame)}};
    UINT id = 3;
    for (const auto& c : cases) {
        TestBar bar;
        // A null entry leaves the bar's member untouched, which is how the default class gets
        // tested.
        if (c.given != nullptr)
            bar.miniFrameClass = c.given;
        ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 20, 100, 40), id++, 0x2000, kBarAbilityFloat));
        ASSERT_TRUE(bar.FloatControlBar(CRect(0, 0, 100, 100)));
        CLxMiniFrameWnd* miniFrame = bar.GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        // Compares the exact class. IsKindOf would not tell the two rows apart, since
        // CUserMiniFrame is itself derived from CLxMiniFrameWnd.
        EXPECT_EQ(c.made, miniFrame->GetRuntimeClass());
        bar.DestroyWindow();
    }
}

TEST_F(BarTest, PressOnFloatableBarStartsADragThatReleaseEnds)
{
    struct Case {
        DWORD abilities;
        int mode;
        bool drags;
    } cases[] = {
        {kBarAbilityFloat, DockingModeImmediate, true},
        {kBarAbilityFloat, DockingModeOutline, true},
        {0, DockingModeOutline, false},
    };
    // The docking mode is a global shared with other tests, so its value is kept here and put back
    // after the last case.
    const int saved = g_defaultDockingMode;
    for (const Case& c : cases) {
        g_defaultDockingMode = c.mode;
        TestBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000, c.abilities));
        // SendMessage returns after the bar has handled the press, so the drag state can be read
        // at once without pumping messages.
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(c.drags, bar.IsDragging()) << c.mode;
        // A drag and the mouse capture go together: the bar holds the capture exactly when it
        // drags, and a bar without the float ability takes neither.
        EXPECT_EQ(c.drags, CWnd::GetCapture() == &bar) << c.mode;
        EXPECT_EQ(c.drags ? TRUE : FALSE, bar.IsDragMode());
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_FALSE(bar.IsDragging());
        EXPECT_NE(CWnd::GetCapture(), &bar);
    }
    g_defaultDockingMode = saved;
}

TEST_F(BarTest, EscapeCancelsTheDrag)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000, kBarAbilityFloat));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_TRUE(bar.IsDragging());
    // The key reaches the bar as a character message, and the drag ends although the button was
    // never released.
    bar.SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_FALSE(bar.IsDragMode());
}

TEST_F(BarTest, ContextMenuAsksTheFrameWithBarAndPoint)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000));
    bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(300, 200));
    // Asserted rather than expected, because the next lines index the first request.
    ASSERT_EQ(1u, frame.barMenuRequests.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), frame.barMenuRequests[0].first);
    EXPECT_EQ(MAKELPARAM(300, 200), frame.barMenuRequests[0].second);
}

// A bar docked on a frame asks its frame for the bar menu; a bar without a frame as its site asks the frame set as
// every window's top-level frame, and no frame when none is set.
TEST_F(BarTest, ContextMenuWithoutAFrameSiteGoesToTheTopLevelFrameSet)
{
    // A second frame, so that a request sent to the wrong one shows up as a count and is not lost.
    TestFrame chosen;
    ASSERT_TRUE(chosen.CreateTestFrame(300, 200));
    CWnd popup;
    ASSERT_TRUE(CreatePopupOwner(popup, CRect(40, 40, 340, 240)));
    struct Case {
        const char* name;
        CWnd* parent;
        BOOL set;
        size_t siteRequests;
        size_t chosenRequests;
    };
    const Case cases[] = {{"frame site, top-level frame set", &frame, TRUE, 1, 0},
                          {"no frame site, top-level frame set", &popup, TRUE, 0, 1},
                          {"no frame site, none set", &popup, FALSE, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both frames live through all the cases, so requests of the case before would otherwise
        // be counted again.
        frame.barMenuRequests.clear();
        chosen.barMenuRequests.clear();
        TestBar bar;
        ASSERT_TRUE(bar.CreateIn(c.parent, CRect(0, 0, 100, 20), 1, 0x2000));
        // Set around this one message and cleared before the checks: a failing assertion returns
        // at once and must not leave the global pointing to a frame that is about to be destroyed.
        g_pTopLevelFrame = c.set ? &chosen : nullptr;
        bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(300, 200));
        g_pTopLevelFrame = nullptr;
        EXPECT_EQ(c.siteRequests, frame.barMenuRequests.size());
        ASSERT_EQ(c.chosenRequests, chosen.barMenuRequests.size());
        if (c.chosenRequests != 0) {
            EXPECT_EQ(reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), chosen.barMenuRequests[0].first);
        }
        bar.DestroyWindow();
    }
    popup.DestroyWindow();
}

TEST_F(BarTest, SavedStateRoundTrips)
{
    ControlBarStatePath path;
    TestBar bar;
    // Saving and loading meet through the control id, so the second bar below is created with the
    // same 0xE800.
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 0xE800, 0x2000));
    bar.GetRecentDockInfo().recentFloatingRect = CRect(100, 110, 300, 140);
    bar.GetRecentDockInfo().recentAlignment = 0x8000;
    bar.GetRecentDockInfo().recentRowIndex = 2;
    bar.SetMRUWidth(250);
    EXPECT_TRUE(bar.SaveState(path.Profile()));
    TestBar loaded;
    // Created 30 lower than the saved bar. The docked rectangle (0, 0, 100, 20) expected below can
    // therefore come from the registry alone and not from this window.
    ASSERT_TRUE(loaded.CreateIn(&frame, CRect(0, 30, 100, 50), 0xE800, 0x2000));
    EXPECT_TRUE(loaded.LoadState(path.Profile()));
    EXPECT_EQ(CRect(100, 110, 300, 140), loaded.GetRecentDockInfo().recentFloatingRect);
    EXPECT_EQ(0x8000u, loaded.GetRecentDockInfo().recentAlignment);
    EXPECT_EQ(2, loaded.GetRecentDockInfo().recentRowIndex);
    EXPECT_EQ(250, loaded.GetMRUWidth());
    EXPECT_EQ(CRect(0, 0, 100, 20), loaded.GetLoadedDockedRect());
    EXPECT_EQ(CRect(0, 0, 100, 20), loaded.GetRecentDockInfo().GetRecentDockedRect(TRUE));
    EXPECT_FALSE(loaded.WasLoadedFloating());
}

TEST_F(BarTest, KeyWithOnlyIdKeepsAllButTheDockedRectangle)
{
    ControlBarStatePath path;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        // The key name carries the bar's id, so this one is found by a bar created with id 5. It
        // holds the id and nothing else.
        ASSERT_TRUE(registry.CreateKey(CString(path.Profile()) + L"DIRUControlBar-5"));
        ASSERT_TRUE(registry.WriteInt(L"ID", 5));
    }
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 5, 0x2000));
    // Values other than the defaults, so that it shows whether a load without stored values leaves
    // them alone.
    bar.GetRecentDockInfo().recentFloatingRect = CRect(1, 1, 2, 2);
    bar.SetMRUWidth(77);
    EXPECT_FALSE(bar.LoadState(path.Profile())); // the base record is missing
    EXPECT_EQ(CRect(1, 1, 2, 2), bar.GetRecentDockInfo().recentFloatingRect);
    EXPECT_EQ(77, bar.GetMRUWidth());
    // FALSE does not mean that nothing changed: the missing base record leaves the recent docked
    // rectangle empty, in place of the default (0, 0, 30, 30).
    EXPECT_TRUE(bar.GetRecentDockInfo().GetRecentDockedRect(TRUE).IsRectEmpty());
}

TEST(ControlBar, FloatingBarDocksWithinTheScaledSensitivity)
{
    const CRect horizontal(200, 0, 400, 30);
    const CRect vertical(0, 100, 300, 130);
    // The sensitivity of 10 is scaled by how far along the bar the cursor holds it. In the third
    // row it is 20 from the right edge of a bar 100 wide, so the threshold is 2 and a distance of
    // 3 is too far. Vertically, 6 of a height of 20 gives 3: "above" is 3 away and reaches, "below
    // too far" is 4 away and does not.
    struct Case {
        const char* name;
        CRect dockBar;
        CRect bar;
        CPoint cursor;
        BOOL reaches;
    } cases[] = {
        // 100 wide, cursor 30 from the bar's right edge and 3 left of the dock bar: threshold 3, distance 3.
        {"left at the threshold", horizontal, CRect(127, 40, 227, 70), CPoint(197, 50), TRUE},
        {"left one pixel further", horizontal, CRect(126, 40, 226, 70), CPoint(196, 50), FALSE},
        {"left held nearer its edge", horizontal, CRect(117, 40, 217, 70), CPoint(197, 50), FALSE},
        {"right", horizontal, CRect(372, 40, 472, 70), CPoint(402, 50), TRUE},
        {"above", vertical, CRect(0, 83, 100, 103), CPoint(50, 97), TRUE},
        {"below", vertical, CRect(0, 127, 100, 147), CPoint(50, 133), TRUE},
        {"below too far", vertical, CRect(0, 128, 100, 148), CPoint(50, 134), FALSE},
        {"inside", horizontal, CRect(150, 0, 250, 30), CPoint(220, 10), TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reaches, CLxControlBar::FloatingBarReachesDockBar(c.bar, c.dockBar, c.cursor, 10)) << c.name;
}

TEST_F(BarTest, DragMoveFindsNoDockBarYet)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000, kBarAbilityFloat));
    // Points to something beforehand, so the null afterwards shows that the call writes its result
    // also when it finds no dock bar.
    CLxBaseControlBar* dockBar = &bar;
    EXPECT_FALSE(bar.OnDragMove(g_dockSensitivity, dockBar));
    EXPECT_EQ(nullptr, dockBar);
}
