// Global utilities: DPI scaling, docking sides, work area, number texts, icons, borders and snapshots.
#include "framework/Pch.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"

#include <gtest/gtest.h>

namespace {

// Saves the two DPI fields of g_globalUiData, overwrites them, and puts the old values back in the
// destructor. A test that a failed ASSERT leaves early therefore still hands the global state on
// unchanged. Nested objects restore correctly because block scope destroys them in reverse order.
class ScopedDpi {
public:
    ScopedDpi(double scale, BOOL enabled)
        : m_scale(g_globalUiData.dpiScale), m_enabled(g_globalUiData.dpiScalingEnabled)
    {
        g_globalUiData.dpiScale = scale;
        g_globalUiData.dpiScalingEnabled = enabled;
    }
    ~ScopedDpi()
    {
        g_globalUiData.dpiScale = m_scale;
        g_globalUiData.dpiScalingEnabled = m_enabled;
    }

private:
    double m_scale;
    BOOL m_enabled;
};

} // namespace

TEST(GlobalUtils, ScalesByDpi)
{
    // The rows pin the rounding and the switch: 15 * 1.25 = 18.75 becomes 19, while the same value
    // with scaling disabled stays 15 although the scale is still 1.25.
    struct Case {
        double scale;
        BOOL enabled;
        int value, expected;
    } cases[] = {{1.25, TRUE, 16, 20}, {1.25, TRUE, 15, 19}, {1.25, FALSE, 15, 15}, {1.0, TRUE, 15, 15},
                 {2.0, TRUE, 7, 14}};
    for (const Case& c : cases) {
        ScopedDpi dpi(c.scale, c.enabled);
        EXPECT_EQ(c.expected, g_globalUtils.ScaleByDPI(c.value)) << c.scale << " " << c.value;
    }
    ScopedDpi dpi(1.25, TRUE);
    EXPECT_EQ(CSize(20, 19), g_globalUtils.ScaleSizeByDPI(CSize(16, 15)));
}

TEST(GlobalUtils, ScalesAStripOnlyOnce)
{
    ScopedDpi dpi(1.25, TRUE);
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    EXPECT_EQ(CSize(20, 19), g_globalUtils.ScaleImagesByDPI(images));
    // The repeated call must find the strip already scaled. Scaling the 20 x 19 images again would
    // give 25 x 24 and a recorded scale above 1.25.
    EXPECT_EQ(CSize(20, 19), g_globalUtils.ScaleImagesByDPI(images));
    EXPECT_EQ(1.25, images.GetScale());
}

TEST(GlobalUtils, FindsTheDockingSide)
{
    CRect bar(100, 100, 200, 200);
    // With a tolerance of 15, (150,97) is 3 above the bar and gives top. (95,97) is beyond both
    // the left and top edges, and top wins. (205,150) is 5 right of the bar and is found unless
    // the right side is masked out. With outer FALSE the distance counts inward: (150,195) is 5
    // from the bottom, (150,150) is 50 from each edge.
    struct Case {
        CPoint point;
        BOOL outer;
        DWORD enabled;
        BOOL found;
        DWORD side;
    } cases[] = {
        {CPoint(150, 97), TRUE, kBarAlignAny, TRUE, kBarAlignTop},
        {CPoint(95, 97), TRUE, kBarAlignAny, TRUE, kBarAlignTop},
        {CPoint(205, 150), TRUE, kBarAlignAny & ~kBarAlignRight, FALSE, 0},
        {CPoint(205, 150), TRUE, kBarAlignAny, TRUE, kBarAlignRight},
        {CPoint(150, 195), FALSE, kBarAlignAny, TRUE, kBarAlignBottom},
        {CPoint(150, 150), FALSE, kBarAlignAny, FALSE, 0},
    };
    for (const Case& c : cases) {
        DWORD side = 0;
        EXPECT_EQ(c.found, g_globalUtils.FindDockingSide(c.point, bar, 15, c.outer, side, c.enabled))
            << c.point.x << "," << c.point.y;
        // A row that finds nothing expects the output to be 0 after the call, so a side must not
        // be reported along with FALSE.
        EXPECT_EQ(c.side, side) << c.point.x << "," << c.point.y;
    }
    DWORD side = 0;
    // An empty bar is refused although the point lies exactly on its corner.
    EXPECT_FALSE(g_globalUtils.FindDockingSide(CPoint(0, 0), CRect(), 15, TRUE, side, kBarAlignAny));
}

TEST(GlobalUtils, RotatesSides)
{
    // The expected values are listed as left, top, right, bottom. At 90 degrees the left side
    // takes the old bottom value 4 and the top takes the old left value 1; -90 turns the other
    // way, 180 swaps opposite sides, and 45 leaves the four values alone.
    struct Case {
        int angle;
        int expected[4];
    } cases[] = {{90, {4, 1, 2, 3}}, {180, {1, 4, 3, 2}}, {-90, {2, 3, 4, 1}}, {45, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        // Set afresh for each row, because RotateSides overwrites its arguments.
        int l = 1, t = 2, r = 3, b = 4;
        CLxGlobalUtils::RotateSides(l, t, r, b, c.angle);
        EXPECT_EQ(c.expected[0], l) << c.angle;
        EXPECT_EQ(c.expected[1], t) << c.angle;
        EXPECT_EQ(c.expected[2], r) << c.angle;
        EXPECT_EQ(c.expected[3], b) << c.angle;
    }
}

TEST(GlobalUtils, KeepsRectanglesReachable)
{
    // GetMonitorInfoW needs the structure size filled in before the call.
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &info);
    CRect work(info.rcWork);
    // Starts 50 pixels beyond the right edge of the work area, 100 wide and 50 high, so no part of
    // it can be reached.
    CRect rect(work.right + 50, work.top + 10, work.right + 150, work.top + 60);
    // The right margin of 20 is the width that has to remain inside the work area, which puts the
    // left edge at work.right - 20. The rectangle is moved, not shrunk, so its width stays 100.
    CRect margins(0, 0, 20, 0);
    g_globalUtils.AdjustRectToWorkArea(rect, &margins);
    EXPECT_EQ(work.right - 20, rect.left);
    EXPECT_EQ(100, rect.Width());
}

TEST(GlobalUtils, ConvertsNumberTexts)
{
    CURRENCY money = {};
    // A nonzero start shows that the empty text really writes zero instead of leaving the value
    // untouched.
    money.int64 = 123;
    EXPECT_TRUE(g_globalUtils.TextToCurrency(L"", money));
    EXPECT_EQ(0, money.int64);
    EXPECT_TRUE(g_globalUtils.TextToCurrency(L"12", money));
    // CURRENCY holds ten-thousandths in an integer, so 12 is stored as 120000.
    EXPECT_EQ(120000, money.int64);
    CString text;
    EXPECT_TRUE(g_globalUtils.CurrencyToText(money, text));
    EXPECT_STREQ(L"12", text);
    DECIMAL dec = {};
    EXPECT_TRUE(g_globalUtils.TextToDecimal(L"7", dec));
    EXPECT_TRUE(g_globalUtils.DecimalToText(dec, text));
    EXPECT_STREQ(L"7", text);
    EXPECT_FALSE(g_globalUtils.TextToCurrency(L"not a number", money));
    // A text that cannot be parsed leaves the earlier amount in place.
    EXPECT_EQ(120000, money.int64);
}

TEST(GlobalUtils, BordersAndIconSizes)
{
    EXPECT_EQ(CSize(0, 0), g_globalUtils.GetBordersForStyle(WS_POPUP));
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXFIXEDFRAME), ::GetSystemMetrics(SM_CYFIXEDFRAME)),
              g_globalUtils.GetBordersForStyle(WS_CAPTION));
    // A child with a sizing border is expected to get the fixed frame metrics, the same as a
    // caption window.
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXFIXEDFRAME), ::GetSystemMetrics(SM_CYFIXEDFRAME)),
              g_globalUtils.GetBordersForStyle(WS_THICKFRAME | WS_CHILD));
    EXPECT_EQ(CSize(0, 0), g_globalUtils.GetWindowBorders(nullptr));
    EXPECT_EQ(CSize(0, 0), g_globalUtils.GetIconSize(nullptr));
    HICON icon = ::LoadIconW(nullptr, IDI_APPLICATION);
    CSize size = g_globalUtils.GetIconSize(icon);
    EXPECT_GT(size.cx, 0);
    // The pale icon is a new handle that the caller destroys. The icon from LoadIconW is shared by
    // the system and must not be destroyed.
    HICON pale = g_globalUtils.CreatePaleIcon(icon);
    EXPECT_NE(nullptr, pale);
    EXPECT_EQ(size, g_globalUtils.GetIconSize(pale));
    ::DestroyIcon(pale);
}

TEST(GlobalUtils, SmallIconFallsBackToTheApplicationIcon)
{
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    CWnd window;
    window.Attach(hwnd);
    // Starts as TRUE so the test can see it cleared: the fallback is the shared application icon,
    // which a caller must not destroy.
    BOOL destroy = TRUE;
    HICON icon = g_globalUtils.GetWindowSmallIcon(&window, destroy);
    EXPECT_EQ(g_globalUiData.hiconApplication, icon);
    EXPECT_FALSE(destroy);
    // With the last argument TRUE the fallback is left out, and a window without an icon of its
    // own gives null.
    EXPECT_EQ(nullptr, g_globalUtils.GetWindowSmallIcon(&window, destroy, TRUE));
    // Detach takes the handle away from the CWnd, whose destructor would otherwise destroy the
    // window too.
    window.Detach();
    ::DestroyWindow(hwnd);
}

TEST(GlobalUtils, SnapshotsAWindowWithOpaqueAlpha)
{
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(nullptr, hwnd);
    CWnd window;
    window.Attach(hwnd);
    CBitmap bitmap;
    ASSERT_TRUE(g_globalUtils.CreateWindowSnapshot(bitmap, &window));
    DIBSECTION dib = {};
    // GetObjectW returns the full DIBSECTION size just for a DIB section. Without this check the
    // bmBits pointer read below could be null.
    ASSERT_EQ(static_cast<int>(sizeof(dib)), ::GetObjectW(bitmap.GetSafeHandle(), sizeof(dib), &dib));
    EXPECT_EQ(30, dib.dsBm.bmWidth);
    // GDI drawing commonly leaves the alpha byte at 0, which would make the snapshot transparent
    // when blended; the top byte must be 0xFF.
    EXPECT_EQ(0xFF000000u, static_cast<DWORD*>(dib.dsBm.bmBits)[0] & 0xFF000000u);
    window.Detach();
    ::DestroyWindow(hwnd);
    CBitmap none;
    EXPECT_FALSE(g_globalUtils.CreateWindowSnapshot(none, nullptr));
}

namespace {

// A global, because the window procedure has no object through which it could hand the code to the
// test.
int g_lastNotifyCode = 0;

LRESULT CALLBACK NotifyParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        g_lastNotifyCode = reinterpret_cast<NMHDR*>(lParam)->code;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(GlobalUtils, NotifiesTheParentOfReleasedCapture)
{
    // The parent is created as a plain STATIC and its procedure replaced afterwards, so the
    // child's notification arrives in NotifyParentProc.
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotifyParentProc));
    // For a child window the menu parameter carries the control identifier, here 42.
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent,
                                   reinterpret_cast<HMENU>(42), nullptr, nullptr);
    CWnd window;
    window.Attach(child);
    g_lastNotifyCode = 0;
    g_globalUtils.NotifyReleasedCapture(&window);
    // Checked with no message loop in between, so the notification has to be sent synchronously
    // rather than posted.
    EXPECT_EQ(NM_RELEASEDCAPTURE, g_lastNotifyCode);
    // Detached first, since destroying the parent destroys the child as well.
    window.Detach();
    ::DestroyWindow(parent);
    g_globalUtils.NotifyReleasedCapture(nullptr);
}

TEST(GlobalUtils, CaptionButtonSizeDefaultsToTheNonClientMetrics)
{
    NONCLIENTMETRICSW metrics = {};
    // SystemParametersInfoW checks this size, so it is set before the call.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    EXPECT_EQ(CSize(metrics.iCaptionWidth, metrics.iCaptionHeight),
              g_globalUtils.GetSystemCaptionButtonSize(nullptr, SC_CLOSE));
}

TEST(GlobalUtils, WheelIsNotForwardedOutsideFrameworkWindows)
{
    // One wheel notch at screen position (0,0); FALSE tells the caller that the message was not
    // passed on.
    EXPECT_FALSE(ForwardMouseWheel(MAKEWPARAM(0, WHEEL_DELTA), 0));
    EXPECT_EQ(nullptr, GetOwnerFrameWnd(nullptr));
}
