// The desktop application bar against the shell's answers. Measured here under Wine: ABM_NEW answers 1 (0 for a
// window already registered), ABM_QUERYPOS and ABM_SETPOS give the rectangle back unchanged and reserve nothing
// (the work area stays the whole screen), ABM_GETSTATE answers 3 (auto-hide and always on top),
// ABM_GETAUTOHIDEBAR always null, ABM_SETAUTOHIDEBAR and ABM_REMOVE always 1.
#include "FrameFixture.h"

#include "uilib/docking/ControlBar.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/AppBarWnd.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

namespace {

const wchar_t* const kAppBarTestPath = L"Software\\LxFramesTests\\AppBars\\";

class AppBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\LxFramesTests\\AppBars");
        ASSERT_TRUE(Create(bar));
    }
    void TearDown() override
    {
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\LxFramesTests\\AppBars");
    }
    static BOOL Create(CLxAppBarWnd& window)
    {
        window.noAnimation = TRUE;
        window.floatRect = CRect(200, 150, 420, 330);
        return window.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE,
                               window.floatRect, nullptr, 0);
    }
    // What the shell answers to a new registration of the window: 0 while it is registered.
    static UINT_PTR ShellNew(HWND window)
    {
        APPBARDATA data = {sizeof(data)};
        data.hWnd = window;
        const UINT_PTR answer = ::SHAppBarMessage(ABM_NEW, &data);
        if (answer != 0)
            ::SHAppBarMessage(ABM_REMOVE, &data);
        return answer;
    }
    CRect WindowRect() const
    {
        CRect rect;
        bar.GetWindowRect(rect);
        return rect;
    }
    void Mouse(UINT message, CPoint client, WPARAM keys = 0)
    {
        bar.SendMessage(message, keys, MAKELPARAM(client.x, client.y));
    }
    // A client point of the bar at a screen point.
    CPoint ClientAt(CPoint screen) const
    {
        bar.ScreenToClient(&screen);
        return screen;
    }

    CLxAppBarWnd bar;
};

} // namespace

TEST_F(AppBarTest, DocksAtEachSideRegisteredAndFloatsUnregistered)
{
    EXPECT_FALSE(bar.registered);
    EXPECT_EQ(1u, ShellNew(bar.GetSafeHwnd()));
    struct Case {
        int side;
        CRect expected;
    };
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    const Case cases[] = {{ABE_LEFT, CRect(0, 0, 80, cy)},
                          {ABE_TOP, CRect(0, 0, cx, 60)},
                          {ABE_RIGHT, CRect(cx - 80, 0, cx, cy)},
                          {ABE_BOTTOM, CRect(0, cy - 60, cx, cy)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(bar.SetSide(c.side));
        EXPECT_TRUE(bar.registered);
        EXPECT_EQ(c.side, bar.side);
        EXPECT_EQ(c.expected, WindowRect());
        EXPECT_EQ(c.expected, bar.dockRect);
        EXPECT_FALSE(bar.IsFloating());
        // The shell holds the registration.
        EXPECT_EQ(0u, ShellNew(bar.GetSafeHwnd()));
    }
    ASSERT_TRUE(bar.Float());
    EXPECT_FALSE(bar.registered);
    EXPECT_EQ(CLxAppBarWnd::kSideFloat, bar.side);
    EXPECT_EQ(bar.floatRect, WindowRect());
    EXPECT_EQ(1u, ShellNew(bar.GetSafeHwnd()));
}

TEST_F(AppBarTest, DestroyingTheWindowUnregistersIt)
{
    ASSERT_TRUE(bar.SetSide(ABE_TOP));
    ASSERT_TRUE(bar.registered);
    bar.DestroyWindow();
    EXPECT_FALSE(bar.registered);
}

TEST_F(AppBarTest, RefusedSidesChangeNothingAndNothingIsRegistered)
{
    bar.options = CLxAppBarWnd::AllowDockLeftRight | CLxAppBarWnd::AllowFloat;
    struct Case {
        int side;
    };
    for (const Case& c : {Case{ABE_TOP}, Case{ABE_BOTTOM}, Case{7}, Case{-1}}) {
        SCOPED_TRACE(c.side);
        EXPECT_FALSE(bar.SetSide(c.side));
        EXPECT_FALSE(bar.registered);
        EXPECT_EQ(bar.floatRect, WindowRect());
    }
    EXPECT_EQ(1u, ShellNew(bar.GetSafeHwnd()));
    // A bar without a window cannot register: no side, no reservation.
    CLxAppBarWnd windowless;
    EXPECT_FALSE(windowless.SetSide(ABE_TOP));
    EXPECT_FALSE(windowless.registered);
}

TEST_F(AppBarTest, AutoHideLeavesTwoPixelsAndSlidesOutAndIn)
{
    ASSERT_TRUE(bar.SetSide(ABE_LEFT));
    const CRect full = WindowRect();
    ASSERT_TRUE(bar.SetAutoHide(TRUE));
    EXPECT_TRUE(bar.autoHideActive);
    EXPECT_EQ(full, bar.dockRect);
    // Parked away from the bar, the cursor lets it slide out at the next tick.
    ::SetCursorPos(full.right + 200, full.CenterPoint().y);
    bar.SendMessage(WM_TIMER, CLxAppBarWnd::kAutoHideTimer);
    EXPECT_TRUE(bar.slidOut);
    EXPECT_EQ(CRect(0, 0, 2, full.bottom), WindowRect());
    // The mouse over the strip brings it back.
    Mouse(WM_MOUSEMOVE, CPoint(1, 10));
    EXPECT_FALSE(bar.slidOut);
    EXPECT_EQ(full, WindowRect());
    ASSERT_TRUE(bar.Float());
    EXPECT_FALSE(bar.autoHideActive);
    EXPECT_EQ(bar.floatRect, WindowRect());
}

TEST_F(AppBarTest, DraggingDocksAtTheNearerEdgeAndFloatsInTheMiddle)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        CPoint screen;
        int side;
    };
    const Case cases[] = {
        {CPoint(cx / 2, cy - 3), ABE_BOTTOM},               // near the bottom edge
        {CPoint(4, cy / 2), ABE_LEFT},                      // near the left edge
        {CPoint(cx - 2, 40), ABE_RIGHT},                    // right edge nearer than the top
        {CPoint(cx / 2, cy / 2), CLxAppBarWnd::kSideFloat}, // the middle floats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const CRect start = WindowRect();
        Mouse(WM_LBUTTONDOWN, ClientAt(start.CenterPoint()), MK_LBUTTON);
        ASSERT_TRUE(bar.dragging);
        Mouse(WM_MOUSEMOVE, ClientAt(c.screen), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, ClientAt(c.screen));
        EXPECT_FALSE(bar.dragging);
        EXPECT_EQ(c.side, bar.side);
        EXPECT_EQ(c.side != CLxAppBarWnd::kSideFloat, bar.registered);
        if (c.side != CLxAppBarWnd::kSideFloat) {
            EXPECT_EQ(bar.SideStrip(c.side, bar.dockedSizes[c.side]), WindowRect());
        } else {
            EXPECT_TRUE(WindowRect().PtInRect(c.screen));
        }
    }
}

TEST_F(AppBarTest, DockedBarIsSizableOnlyOnItsInnerEdge)
{
    ASSERT_TRUE(bar.SetSide(ABE_TOP));
    const CRect window = WindowRect();
    struct Case {
        CPoint screen;
        UINT hit;
    };
    const Case cases[] = {
        {CPoint(window.CenterPoint().x, window.bottom - 1), HTBOTTOM},
        {CPoint(window.left + 1, window.bottom - 1), HTBOTTOM},
        {CPoint(window.CenterPoint().x, window.top + 2), HTCLIENT},
        {CPoint(window.CenterPoint().x, window.CenterPoint().y), HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.y);
        EXPECT_EQ(c.hit, static_cast<UINT>(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.screen.x, c.screen.y))));
    }
}

// The sizing borders ask the bar whether it floats: a docked bar that says it floats has a border on every edge.
TEST_F(AppBarTest, ABarThatSaysItFloatsIsSizedAsAFloatingBar)
{
    class CSaysFloating : public CLxAppBarWnd {
    public:
        BOOL IsFloating() override { return TRUE; }
    };
    bar.DestroyWindow();
    CSaysFloating floating;
    ASSERT_TRUE(Create(floating));
    ASSERT_TRUE(floating.SetSide(ABE_TOP));
    CRect borders;
    floating.GetSizingBorders(borders);
    EXPECT_EQ(CRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME), ::GetSystemMetrics(SM_CXFRAME),
                    ::GetSystemMetrics(SM_CYFRAME)),
              borders);
    floating.DestroyWindow();
}

TEST_F(AppBarTest, SavedSideSizesAndFlagsComeBack)
{
    ASSERT_TRUE(bar.SetSide(ABE_RIGHT));
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    bar.SetWindowPos(nullptr, cx - 130, 0, 130, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(130, bar.dockedSizes[ABE_RIGHT]);
    bar.alwaysOnTop = 2; // the taskbar's mask value, stored as it came
    ASSERT_TRUE(bar.SaveState(kAppBarTestPath, 3));
    bar.DestroyWindow();

    CLxAppBarWnd again;
    ASSERT_TRUE(Create(again));
    EXPECT_FALSE(again.LoadState(kAppBarTestPath, 4));
    EXPECT_FALSE(again.registered);
    ASSERT_TRUE(again.LoadState(kAppBarTestPath, 3));
    EXPECT_EQ(ABE_RIGHT, again.side);
    EXPECT_EQ(2, again.alwaysOnTop);
    EXPECT_TRUE(again.registered);
    CRect rect;
    again.GetWindowRect(rect);
    EXPECT_EQ(CRect(cx - 130, 0, cx, cy), rect);
    again.DestroyWindow();
}

namespace {

// Counts the change-of-look messages a window receives.
template <class Base>
class LookChangeCounter : public Base {
public:
    int changes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CLxVisualManager::ChangeMessage())
            ++changes;
        return Base::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(AppBarLook, MainApplicationBarIsToldOfAChangeOfLook)
{
    LookChangeCounter<CLxAppBarWnd> appBar;
    appBar.noAnimation = TRUE;
    ASSERT_TRUE(appBar.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"bar", WS_POPUP, CRect(200, 150, 420, 330),
                                nullptr, 0));
    LookChangeCounter<CWnd> plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    struct Case {
        CWnd* main;
        const int* changes;
        int expected;
    };
    // Neither window is a registered frame: only the application bar hears of it as the main window.
    const Case cases[] = {{&appBar, &appBar.changes, 1}, {&plain, &plain.changes, 0}};
    CWnd* previous = FramesApp().m_pMainWnd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FramesApp().m_pMainWnd = c.main;
        const int before = *c.changes;
        CLxVisualManager::SetDefaultManager(nullptr);
        EXPECT_EQ(c.expected, *c.changes - before);
    }
    FramesApp().m_pMainWnd = previous;
    plain.DestroyWindow();
    appBar.DestroyWindow();
}

TEST_F(AppBarTest, AfterAFullScreenApplicationTheBarReturnsToItsPlaceInTheZOrder)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE,
                               CRect(0, 0, 50, 50), nullptr, 0));
    struct Case {
        BOOL alwaysOnTop;
        BOOL barFirst; // the bar stands before the other window once the full-screen application has gone
    };
    // A topmost bar goes back to the top, above the window that stood before it; any other bar behind that window.
    for (const Case& c : {Case{TRUE, TRUE}, Case{FALSE, FALSE}}) {
        SCOPED_TRACE(c.alwaysOnTop);
        bar.SetAlwaysOnTop(c.alwaysOnTop);
        other.SetWindowPos(c.alwaysOnTop ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_EQ(other.GetSafeHwnd(), ::GetWindow(bar.GetSafeHwnd(), GW_HWNDPREV));
        bar.OnFullScreenApp(TRUE);
        EXPECT_EQ(other.GetSafeHwnd(), CLxAppBarWnd::s_hwndBeforeFullScreen);
        EXPECT_EQ(nullptr, ::GetWindow(bar.GetSafeHwnd(), GW_HWNDNEXT));
        bar.OnFullScreenApp(FALSE);
        EXPECT_EQ(nullptr, CLxAppBarWnd::s_hwndBeforeFullScreen);
        EXPECT_EQ(c.alwaysOnTop, (bar.GetExStyle() & WS_EX_TOPMOST) != 0);
        EXPECT_EQ(c.barFirst ? other.GetSafeHwnd() : bar.GetSafeHwnd(),
                  ::GetWindow(c.barFirst ? bar.GetSafeHwnd() : other.GetSafeHwnd(), GW_HWNDNEXT));
    }
    bar.SetAlwaysOnTop(FALSE);
    other.DestroyWindow();
}

TEST_F(AppBarTest, ACancelledDragThatStartedFloatingFloatsAgain)
{
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    const CRect start = WindowRect();
    Mouse(WM_LBUTTONDOWN, ClientAt(start.CenterPoint()), MK_LBUTTON);
    ASSERT_TRUE(bar.dragging);
    Mouse(WM_MOUSEMOVE, ClientAt(CPoint(2, cy / 2)), MK_LBUTTON);
    ASSERT_EQ(ABE_LEFT, bar.side);
    ASSERT_TRUE(bar.registered);
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(bar.dragging);
    EXPECT_FALSE(bar.registered);
    EXPECT_EQ(CLxAppBarWnd::kSideFloat, bar.side);
    EXPECT_EQ(start, WindowRect());
    EXPECT_EQ(1u, ShellNew(bar.GetSafeHwnd()));
}

TEST_F(AppBarTest, ABarOnTheMainApplicationBarHasNoDockSite)
{
    CWnd* previous = FramesApp().m_pMainWnd;
    lxtest::Restore keepMainWindowIsDialog(g_globalUtils.mainWindowIsDialog);
    CLxAppBarWnd other;
    ASSERT_TRUE(Create(other));
    struct Case {
        CWnd* main;
        BOOL noDockSite;
    };
    // Only a bar whose application bar is the main window leaves its dock-site forwarders idle.
    const Case cases[] = {{&other, FALSE}, {&bar, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noDockSite);
        FramesApp().m_pMainWnd = c.main;
        g_globalUtils.mainWindowIsDialog = FALSE;
        CLxControlBar child;
        ASSERT_TRUE(child.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &bar, 0xE900, 0));
        EXPECT_EQ(nullptr, child.GetDockSiteFrame());
        EXPECT_EQ(c.noDockSite, g_globalUtils.mainWindowIsDialog);
        child.DestroyWindow();
    }
    FramesApp().m_pMainWnd = previous;
    other.DestroyWindow();
}

namespace {

// An application bar that takes itself for docked at its side whether or not the shell registered it.
class CDockedClaimingBar : public CLxAppBarWnd {
public:
    BOOL IsFloating() override { return FALSE; }
};

} // namespace

// The sizing borders and the hit test ask the overridable floating state: a bar that answers docked has only the
// border towards the screen's inside, and its top-right corner sizes it sideways only.
TEST_F(AppBarTest, SizingBordersAndHitTestFollowTheOverridableFloatingState)
{
    CDockedClaimingBar docked;
    docked.side = ABE_LEFT;
    ASSERT_TRUE(Create(docked));
    ASSERT_FALSE(docked.registered);
    CRect borders;
    docked.GetSizingBorders(borders);
    EXPECT_EQ(CRect(0, 0, ::GetSystemMetrics(SM_CXFRAME), 0), borders);
    CRect window;
    docked.GetWindowRect(window);
    EXPECT_EQ(static_cast<UINT>(HTRIGHT), docked.HitTest(CPoint(window.right - 1, window.top), FALSE));
    docked.DestroyWindow();
}
