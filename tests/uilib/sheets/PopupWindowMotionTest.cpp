/*
 * Checks how ownerless alerts move: opening and closing animation, hover, partial opacity and
 * dragging. The fixture creates an alert and keeps its window handle, so a test can still ask for
 * the window after the alert has closed itself. Animation steps are driven by sending WM_TIMER
 * straight to the window, which makes their number independent of the clock. Hover and drag also
 * depend on the real cursor, a state shared by the whole desktop, so the fixture parks it at the
 * screen origin before each test.
 */
#include "SheetsTestSupport.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/sheets/PopupWindow.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Alerts owned by nobody; each test destroys what is left of its alert.
class AlertMotionFixture : public ::testing::Test {
protected:
    // A pointer left over the spot where the alert opens would make it hot, which changes both its
    // opacity and its animation.
    void SetUp() override { ::SetCursorPos(0, 0); }
    void TearDown() override
    {
        // A test whose alert closed itself, or was never created, has nothing left to destroy
        // here.
        if (m_window != nullptr && ::IsWindow(m_window))
            ::DestroyWindow(m_window);
        PumpSheetMessages();
    }

    // The fields are set before CreateWithParams because opening already depends on them: with
    // type 3 the alert comes back with its animation still running. On failure the result is null
    // and m_window keeps its former value.
    CLxPopupWindow* Create(CPoint position, int animation, int autoClose, BYTE opacity = 255)
    {
        auto* alert = new CLxPopupWindow;
        alert->animationType = animation;
        alert->autoCloseTime = autoClose;
        alert->opacity = opacity;
        AlertContentParams params;
        params.text = L"Moving";
        if (!alert->CreateWithParams(nullptr, &params, nullptr, position))
            return nullptr;
        m_window = alert->GetSafeHwnd();
        return alert;
    }

    BOOL Alive() const { return ::IsWindow(m_window); }

    HWND m_window = nullptr;
};

// Returns 0 also when the window has no layered attributes to read, so a failed call cannot pass
// for the 200 or 255 the tests expect.
BYTE AlphaOf(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!::GetLayeredWindowAttributes(window, &key, &alpha, &flags))
        return 0;
    return alpha;
}

// Each WM_TIMER of the animation timer is one step; the fade moves 5 a step whatever the clock says.
TEST_F(AlertMotionFixture, PopupWindow_FadeOpensOnTheTwentyFirstTickAndClosesAtHalfOnTheTenth)
{
    ASSERT_GT(g_globalUiData.bitsPerPixel, 8);
    CLxPopupWindow* alert = Create(CLxPopupWindow::kBottomRight, 3, 0);
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->animationDone);
    EXPECT_EQ(alert->fadeProgress, 0);
    // Twenty steps of 5 bring the progress to 100, yet the animation still counts as running; it
    // takes one more tick to finish it.
    for (int tick = 1; tick <= 20; ++tick)
        alert->SendMessage(WM_TIMER, CLxPopupWindow::AnimationTimer);
    EXPECT_FALSE(alert->animationDone);
    EXPECT_EQ(alert->fadeProgress, 100);
    alert->SendMessage(WM_TIMER, CLxPopupWindow::AnimationTimer);
    EXPECT_TRUE(alert->animationDone);
    EXPECT_TRUE(alert->GetDialog()->IsWindowVisible());

    alert->StartAnimation(FALSE);
    EXPECT_EQ(alert->fadeProgress, 100);
    // These ticks go to the handle because the last one destroys the window. Nine steps take the
    // fade from 100 to 55, and the tenth reaches 50, where the alert closes.
    for (int tick = 1; tick <= 9; ++tick)
        ::SendMessageW(m_window, WM_TIMER, CLxPopupWindow::AnimationTimer, 0);
    ASSERT_TRUE(Alive());
    ::SendMessageW(m_window, WM_TIMER, CLxPopupWindow::AnimationTimer, 0);
    EXPECT_FALSE(Alive());
}

TEST_F(AlertMotionFixture, PopupWindow_PartialOpacityTurnsOpaqueWhileHovered)
{
    if (g_globalUiData.boundEntryPoints.setLayeredWindowAttributes == nullptr)
        GTEST_SKIP() << "no layered windows";
    CLxPopupWindow* alert = Create(CLxPopupWindow::kBottomRight, 0, 0, 200);
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->GetExStyle() & WS_EX_LAYERED, 0u);
    EXPECT_EQ(AlphaOf(m_window), 200);
    CRect window;
    alert->GetWindowRect(&window);
    ::SetCursorPos(window.CenterPoint().x, window.CenterPoint().y);
    // Nothing is sent by hand here: the alert has to notice the cursor itself while messages are
    // pumped.
    ASSERT_TRUE(WaitForState([&] { return alert->hot == TRUE; }));
    EXPECT_EQ(AlphaOf(m_window), 255);
    ::SetCursorPos(0, 0);
    ASSERT_TRUE(WaitForState([&] { return alert->hot == FALSE; }));
    EXPECT_EQ(AlphaOf(m_window), 200);
}

TEST_F(AlertMotionFixture, PopupWindow_CentredWithoutOwnerInTheWorkArea)
{
    CLxPopupWindow* alert = Create(CLxPopupWindow::kCentered, 0, 0);
    ASSERT_NE(alert, nullptr);
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect window;
    alert->GetWindowRect(&window);
    EXPECT_EQ(window.left, work.left + (work.Width() - window.Width()) / 2);
    EXPECT_EQ(window.top, work.top + (work.Height() - window.Height()) / 2);
}

TEST_F(AlertMotionFixture, PopupWindow_DragStopsAutoCloseAndStaysInTheWorkArea)
{
    CLxPopupWindow* alert = Create(CPoint(300, 300), 0, 200);
    ASSERT_NE(alert, nullptr);
    CRect window;
    alert->GetWindowRect(&window);
    ::SetCursorPos(window.left + 5, window.top + 5);
    alert->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(alert->dragging);
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::SetCursorPos(work.right - 1, window.top + 5);
    // The message carries the same client point as the press, so the movement comes from the
    // cursor. Following it fully would put the left edge at work.right - 6; the alert is held back
    // so that its right edge meets the work area's.
    alert->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    // The auto-close time passes during the drag without closing the alert.
    PumpSheetMessages(500);
    ASSERT_TRUE(Alive());
    CRect moved;
    alert->GetWindowRect(&moved);
    EXPECT_EQ(moved.right, work.right);
    EXPECT_EQ(moved.top, window.top);
    alert->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(alert->dragging);
    // The place where the alert was dropped becomes its requested position.
    EXPECT_EQ(alert->requestedPosition, moved.TopLeft());
    ::SetCursorPos(0, 0);
    EXPECT_TRUE(WaitForState([&] { return !Alive(); }));
}

// The message's point is a point, also where it equals a position code: the drag keeps to the work area of the
// monitor under it. The system's work area is moved away from the monitor's so that the two can be told apart.
TEST_F(AlertMotionFixture, PopupWindow_DragOverTheScreenPointsOfThePositionCodesKeepsToTheMonitorsWorkArea)
{
    // The destructor puts the system-wide setting back on every way out, including a failed ASSERT
    // and the skip.
    struct WorkAreaRestorer {
        WorkAreaRestorer() { ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &original, 0); }
        ~WorkAreaRestorer() { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &original, 0); }
        CRect original;
    } restorer;
    MONITORINFO info = {sizeof(info)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(CPoint(-1, -1), MONITOR_DEFAULTTONEAREST), &info));
    const CRect monitorWork(info.rcWork);
    CRect narrow = monitorWork;
    narrow.right -= 200;
    ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &narrow, 0);
    CRect now;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &now, 0);
    ::GetMonitorInfoW(::MonitorFromPoint(CPoint(-1, -1), MONITOR_DEFAULTTONEAREST), &info);
    if (now != narrow || CRect(info.rcWork) != monitorWork)
        GTEST_SKIP() << "the system's work area cannot be set apart from the monitor's here";

    for (const CPoint code : {CLxPopupWindow::kBottomRight, CLxPopupWindow::kCentered}) {
        CLxPopupWindow* alert = Create(CPoint(300, 300), 0, 0);
        ASSERT_NE(alert, nullptr);
        CRect window;
        alert->GetWindowRect(&window);
        ::SetCursorPos(window.left + 5, window.top + 5);
        alert->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ASSERT_TRUE(alert->dragging);
        // Far enough right to leave the narrow area, not the monitor's.
        const int shift = narrow.right - window.right + 100;
        ::SetCursorPos(window.left + 5 + shift, window.top + 5);
        // Converted to client coordinates, so that the alert gets exactly the code's values when
        // it maps the point back to the screen.
        CPoint client = code;
        alert->ScreenToClient(&client);
        alert->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        CRect moved;
        alert->GetWindowRect(&moved);
        // On a monitor whose work area ends at 1920, the narrow one ends at 1720 and the right
        // edge must land on 1820. Keeping to the system's area would stop it at 1720.
        EXPECT_EQ(window.right + shift, moved.right) << code.x;
        EXPECT_EQ(window.top, moved.top) << code.x;
        alert->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ::DestroyWindow(m_window);
        PumpSheetMessages();
    }
}

} // namespace

namespace {

TEST_F(AlertMotionFixture, PopupWindow_HoverCompletesOpeningAndRestoresClosing)
{
    CLxPopupWindow* alert = Create(CLxPopupWindow::kBottomRight, 2, 0);
    ASSERT_NE(alert, nullptr);
    ASSERT_FALSE(alert->animationDone);
    CRect window;
    alert->GetWindowRect(&window);
    ::SetCursorPos(window.CenterPoint().x, window.CenterPoint().y);
    // Sent by hand so that the alert is hot before the next animation step, without waiting for
    // the timer.
    alert->SendMessage(WM_TIMER, CLxPopupWindow::HoverTimer);
    ASSERT_TRUE(alert->hot);
    // While the alert is hot, a single step jumps to the final size.
    alert->SendMessage(WM_TIMER, CLxPopupWindow::AnimationTimer);
    EXPECT_TRUE(alert->animationDone);
    EXPECT_EQ(alert->animatedSize, alert->finalSize);

    alert->StartAnimation(FALSE);
    EXPECT_TRUE(alert->closing);
    // The same step during closing brings the alert back to full size instead of shrinking it.
    alert->SendMessage(WM_TIMER, CLxPopupWindow::AnimationTimer);
    ASSERT_TRUE(Alive());
    EXPECT_TRUE(alert->animationDone);
    CRect restored;
    alert->GetWindowRect(&restored);
    EXPECT_EQ(restored.Size(), alert->finalSize);
    ::SetCursorPos(0, 0);
}

TEST_F(AlertMotionFixture, PopupWindow_SystemAnimationOffShowsAndClosesAtOnce)
{
    lxtest::Restore keepMenuAnimation(g_globalUiData.menuAnimation);
    g_globalUiData.menuAnimation = 0;
    // With menu animation off, 999 resolves to type 0, so the alert is complete when Create
    // returns.
    CLxPopupWindow* alert = Create(CLxPopupWindow::kBottomRight, 999, 0);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->ResolvedAnimationType(), 0);
    EXPECT_TRUE(alert->animationDone);
    // Without animation this call destroys the window at once; only the handle may be used
    // afterwards.
    alert->StartAnimation(FALSE);
    EXPECT_FALSE(Alive());
}

} // namespace
