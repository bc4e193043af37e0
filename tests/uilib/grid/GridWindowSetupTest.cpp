// The grid window's set-up and end: touch panning, the library's divider cursor, the wheel while a popup
// menu is open, and the rows freed with the window.
#include "GridFixture.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/HeaderItemDragWnd.h"
#include "uilib/visual/VisualManager2003.h"
#include "tests/TestSurface.h"

#include <vector>

namespace {

// Copies the entries into a vector, because the array belongs to the caller and need not outlive
// the recorded call.
struct RecordedGestureConfig {
    HWND window = nullptr;
    std::vector<GESTURECONFIG> entries;
};
// The function being replaced is a plain function pointer with no context argument, so the
// recorder has to write to a global. The test clears it before opening the window.
std::vector<RecordedGestureConfig> g_gestureConfigs;

// Takes the place of the real call during the test: nothing reaches Windows, and TRUE tells the
// grid that the configuration succeeded.
BOOL WINAPI RecordGestureConfig(HWND window, DWORD, UINT count, PGESTURECONFIG entries, UINT)
{
    g_gestureConfigs.push_back({window, std::vector<GESTURECONFIG>(entries, entries + count)});
    return TRUE;
}

// Answers one window as the open popup menu.
class OpenMenuServices : public CLxToolbarServices {
public:
    CWnd* ActivePopupMenu() override { return menu; }
    // Null means that no popup menu is open. The wheel test changes this between cases while the
    // same services object stays installed.
    CWnd* menu = nullptr;
};

// Claims a live toolbar without creating one, which is enough to send the grid down the branch
// that leaves the fonts alone.
class ToolBarsPresentServices : public CLxToolbarServices {
public:
    BOOL AnyLiveToolBar() override { return TRUE; }
};

class GridWindowSetup : public GridTest {
protected:
    // Closes the windows before the base fixture cleans up. It also runs after tests that
    // destroyed the grid or its owner themselves, so CloseGridWindow is called on windows already
    // gone too.
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    // Called by the tests and not from SetUp, so that a test can first change a global that
    // opening the window reads. A failed ASSERT here leaves only this helper; the calling test
    // goes on.
    void Open()
    {
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        AddColumns(3, 80);
        for (int r = 0; r < 60; ++r)
            AddTextRow(r, 3);
        grid.AdjustLayout();
    }
    // Sends one notch towards the user and returns how far the vertical offset moved. 0 means that
    // the grid ignored the wheel.
    int WheelDown()
    {
        const int before = grid.GetVertScrollOffset();
        // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages, so the
        // client point is converted first.
        CPoint screen(10, 40);
        grid.ClientToScreen(&screen);
        // The negative delta travels in the high word, -120 as 0xFF88. The low word, which holds
        // the key state, stays 0.
        grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
        return grid.GetVertScrollOffset() - before;
    }

    // Parent of the grid that GridTest supplies. In the wheel test it also plays the open popup
    // menu that contains the grid.
    CWnd owner;
};

} // namespace

TEST_F(GridWindowSetup, TheWindowAsksForOneFingerPanningBothWays)
{
    // The function sits in a global manager, so it is put back right after Open, before an
    // assertion can leave the test.
    const CLxGestureManager::SetGestureConfigFn saved = g_gestureManager.setGestureConfig;
    g_gestureManager.setGestureConfig = RecordGestureConfig;
    g_gestureConfigs.clear();
    Open();
    g_gestureManager.setGestureConfig = saved;
    ASSERT_EQ(1u, g_gestureConfigs.size());
    EXPECT_EQ(grid.GetSafeHwnd(), g_gestureConfigs[0].window);
    const GESTURECONFIG* pan = nullptr;
    // Looks the entry up by id, so the order in which the grid lists its gestures does not matter.
    for (const GESTURECONFIG& entry : g_gestureConfigs[0].entries)
        if (entry.dwID == GID_PAN)
            pan = &entry;
    ASSERT_NE(nullptr, pan);
    EXPECT_EQ(0x1Eu, pan->dwWant);
    // None of the wanted bits may also be blocked. The mask ignores other blocked bits, which are
    // allowed.
    EXPECT_EQ(0u, pan->dwBlock & 0x1E);
}

TEST_F(GridWindowSetup, AColumnDividerShowsTheLibrarysSplitCursor)
{
    const HCURSOR saved = g_globalUiData.hcurSplitHorz;
    // Cleared first, so that the handle found after Open must come from opening the grid and not
    // from an earlier test.
    g_globalUiData.hcurSplitHorz = nullptr;
    Open();
    ASSERT_NE(nullptr, g_globalUiData.hcurSplitHorz);
    CRect column0;
    grid.GetColumnsInfo().GetColumnRect(0, column0);
    // The right edge of column 0 is the divider. The middle of the same column, half a column
    // away, must show some other cursor, whichever that is.
    struct Case {
        CPoint at;
        BOOL split;
    } const cases[] = {{CPoint(column0.right, grid.GetHeaderArea().CenterPoint().y), TRUE},
                       {CPoint(column0.CenterPoint().x, grid.GetHeaderArea().CenterPoint().y), FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.split, CursorSetAt(grid, c.at) == g_globalUiData.hcurSplitHorz) << c.at.x;
    g_globalUiData.hcurSplitHorz = saved;
}

// A font setting change makes the grid refresh the library's fonts only while no library toolbar exists, since
// toolbars refresh them themselves.
TEST_F(GridWindowSetup, AFontSettingChangeRefreshesTheLibraryFontsOnlyWithoutToolbars)
{
    Open();
    const int saved = g_globalUiData.textHeight;
    ToolBarsPresentServices toolbars;
    const struct Case {
        CLxToolbarServices* services;
        BOOL refreshed;
    } cases[] = {{nullptr, TRUE}, {&toolbars, FALSE}};
    for (const Case& c : cases) {
        // A null entry means that the installed services stay as they are, not that null is
        // installed.
        CLxToolbarServices* previous = c.services ? LxSetToolbarServices(c.services) : nullptr;
        // -7 is a marker: a refresh overwrites it, and finding it unchanged proves that none took
        // place. It is set again for each case because the first one replaces it.
        g_globalUiData.textHeight = -7;
        grid.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
        EXPECT_EQ(c.refreshed, g_globalUiData.textHeight != -7) << c.refreshed;
        if (c.services)
            LxSetToolbarServices(previous);
    }
    g_globalUiData.textHeight = saved;
}

TEST_F(GridWindowSetup, TheWheelScrollsOnlyAGridInsideTheOpenPopupMenu)
{
    Open();
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(0, L"STATIC", L"menu", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    OpenMenuServices services;
    CLxToolbarServices* previous = LxSetToolbarServices(&services);
    // Scrolling is not the same as being inside: with no menu open the grid is inside none and
    // still scrolls. Only a menu elsewhere stops the wheel.
    struct Case {
        CWnd* menu;
        BOOL inside;
        BOOL scrolls;
    } const cases[] = {{nullptr, FALSE, TRUE}, {&elsewhere, FALSE, FALSE}, {&owner, TRUE, TRUE}};
    // The offset is not reset between cases. WheelDown measures the change, so the 60 rows must
    // leave room for two notches.
    for (const Case& c : cases) {
        services.menu = c.menu;
        EXPECT_EQ(c.inside, grid.IsInsidePopupMenu());
        EXPECT_EQ(c.scrolls, WheelDown() > 0) << c.inside;
    }
    // The services object is a local, so the global pointer must be put back before it goes out of
    // scope.
    LxSetToolbarServices(previous);
    elsewhere.DestroyWindow();
}

TEST_F(GridWindowSetup, DestroyingTheWindowFreesTheRows)
{
    Open();
    // Checked first, so that the 0 below comes from the destruction and not from a list that was
    // empty anyway.
    ASSERT_EQ(60, grid.GetRowCount());
    grid.DestroyWindow();
    EXPECT_EQ(0, grid.GetRowCount());
}

// One drag in stages, each relying on the state the last one left: press, a move inside the
// threshold, a move onto another header item, a move into the list, the same with a flag cleared,
// release.
TEST_F(GridWindowSetup, AHeaderDragShowsTheItemTheMarkerAndTheCursorOfEachPlace)
{
    Open();
    CRect first, last;
    grid.GetColumnsInfo().GetColumnRect(0, first);
    grid.GetColumnsInfo().GetColumnRect(2, last);
    const auto screen = [this](CPoint client) {
        grid.ClientToScreen(&client);
        return client;
    };
    // Moves the real cursor as well as sending the message, so that code asking for the cursor
    // position and code reading the message see the same place.
    const auto move = [this, &screen](CPoint client) {
        const CPoint at = screen(client);
        ::SetCursorPos(at.x, at.y);
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    };
    {
        HeldKeys held({VK_LBUTTON});
        const CPoint press = first.CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        move(press + CPoint(1, 0));
        EXPECT_EQ(nullptr, LxGridCtrlTestAccess::HeaderDragWnd(grid)) << "within the drag threshold";
        // Over the last column's item: the item follows the cursor, the marker points after that column.
        const CPoint target = last.CenterPoint();
        move(target);
        ASSERT_NE(nullptr, LxGridCtrlTestAccess::HeaderDragWnd(grid));
        ASSERT_NE(nullptr, LxGridCtrlTestAccess::HeaderDropWnd(grid));
        CRect item, marker;
        LxGridCtrlTestAccess::HeaderDragWnd(grid)->GetWindowRect(item);
        LxGridCtrlTestAccess::HeaderDropWnd(grid)->GetWindowRect(marker);
        EXPECT_TRUE(LxGridCtrlTestAccess::HeaderDragWnd(grid)->IsWindowVisible());
        EXPECT_EQ(first.Size(), item.Size());
        // One pixel of slack allows for halving an odd width.
        EXPECT_LE(std::abs(item.CenterPoint().x - screen(target).x), 1);
        // The dragged item is pinned with its bottom edge 6 pixels under the cursor.
        EXPECT_EQ(screen(target).y + 6, item.bottom);
        EXPECT_TRUE(LxGridCtrlTestAccess::HeaderDropWnd(grid)->IsWindowVisible());
        EXPECT_LE(std::abs(marker.CenterPoint().x - screen(CPoint(last.right, 0)).x), 1);
        EXPECT_LT(marker.top, screen(CPoint(0, grid.GetHeaderArea().top)).y);
        EXPECT_GT(marker.bottom, screen(CPoint(0, grid.GetHeaderArea().bottom)).y);
        EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());
        // Off the header the column would go; without the hide flag nothing may be dropped there.
        const CPoint off(first.CenterPoint().x, grid.GetListArea().bottom - 5);
        move(off);
        EXPECT_FALSE(LxGridCtrlTestAccess::HeaderDropWnd(grid)->IsWindowVisible());
        EXPECT_FALSE(LxGridCtrlTestAccess::HeaderDragWnd(grid)->m_bOverTarget);
        // Checked for null first, since two null handles would compare as equal.
        ASSERT_NE(nullptr, LxColumnRemovalCursor());
        EXPECT_EQ(LxColumnRemovalCursor(), ::GetCursor());
        // Masks out one bit and keeps the other flags. The short move that follows makes the grid
        // choose the cursor again under the new flags.
        grid.SetHeaderFlags(grid.GetHeaderFlags() & ~2u);
        move(off + CPoint(2, 0));
        ASSERT_NE(nullptr, LxNoDropCursor());
        EXPECT_EQ(LxNoDropCursor(), ::GetCursor());
    }
    // Released over the list with the flag still cleared: the drag and both its windows end, but
    // the three columns stay.
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.CenterPoint().x, grid.GetListArea().bottom - 3));
    EXPECT_EQ(nullptr, LxGridCtrlTestAccess::HeaderDragWnd(grid));
    EXPECT_EQ(nullptr, LxGridCtrlTestAccess::HeaderDropWnd(grid));
    // Searches by class name, so a window left on the desktop is found even when the grid's
    // pointer to it is null.
    EXPECT_EQ(nullptr, ::FindWindowW(L"LxHeaderItemDrag", nullptr));
    EXPECT_EQ(3, grid.GetColumnsInfo().GetColumnCount(TRUE));
    grid.SetHeaderFlags(0xFFFFFFFF);
}

// The frame closes while a header item is dragged: the drag window, which the frame owns, goes first; the grid
// forgets it, and its own end takes the drop marker and the drag with it.
TEST_F(GridWindowSetup, AFrameClosedMidHeaderDragLeavesNoDragWindowBehind)
{
    Open();
    CRect first, last;
    grid.GetColumnsInfo().GetColumnRect(0, first);
    grid.GetColumnsInfo().GetColumnRect(2, last);
    HeldKeys held({VK_LBUTTON});
    const CPoint press = first.CenterPoint();
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    const CPoint target = last.CenterPoint();
    CPoint screen = target;
    grid.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    ASSERT_NE(nullptr, LxGridCtrlTestAccess::HeaderDragWnd(grid));
    ASSERT_NE(nullptr, LxGridCtrlTestAccess::HeaderDropWnd(grid));
    // Kept as a bare handle, because the grid's pointer is gone after the close.
    const HWND dragWindow = LxGridCtrlTestAccess::HeaderDragWnd(grid)->GetSafeHwnd();
    // The premise of the test: Windows destroys an owned window together with its owner.
    ASSERT_EQ(owner.GetSafeHwnd(), ::GetWindow(dragWindow, GW_OWNER));

    owner.DestroyWindow();
    EXPECT_FALSE(::IsWindow(dragWindow));
    EXPECT_EQ(nullptr, LxGridCtrlTestAccess::HeaderDragWnd(grid));
    EXPECT_EQ(nullptr, LxGridCtrlTestAccess::HeaderDropWnd(grid));
    EXPECT_EQ(nullptr, ::FindWindowW(L"LxHeaderItemDrag", nullptr));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(GridWindowSetup, GradientLookUnderlinesGroupsInItsLineColourWhileTheGridFollowsIt)
{
    Open();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
    // The cast relies on the default manager having been set to this class just above. The setting
    // is global, hence the reset to null at the end.
    auto* look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
    struct Case {
        BOOL follow;
        BOOL lineColour;
    } const cases[] = {{TRUE, TRUE}, {FALSE, FALSE}};
    for (const Case& c : cases) {
        grid.SetVisualManagerColorTheme(c.follow, FALSE);
        // The surface starts green, so a pixel that is still green was not drawn. The underline
        // covers y 4 and 5: (20, 5) lies in it, (20, 2) above it.
        TestSurface surface(40, 10, RGB(0, 255, 0));
        look->FillGridGroupUnderline(&grid, &surface.Dc(), CRect(0, 4, 40, 6));
        EXPECT_EQ(c.lineColour, surface.Color(20, 5) == look->toolbarBottomLineColor) << c.follow;
        EXPECT_NE(RGB(0, 255, 0), surface.Color(20, 5)) << c.follow;
        EXPECT_EQ(RGB(0, 255, 0), surface.Color(20, 2)) << c.follow;
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}
