// Page transitions: snapshots, animation ranges and the frames drawn.
#include "framework/Pch.h"
#include "uilib/foundation/PageTransition.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

namespace {

// A host with page windows filled in solid colours (they paint themselves on WM_PRINT).
class PageHost {
public:
    // The host stays hidden and is 40 pixels larger each way than the pages, which all lie at
    // (10,10) on top of one another. Each page keeps its colour in its user data, stored before
    // PageProc is installed, so the procedure never paints without it.
    PageHost(int width, int height, std::initializer_list<COLORREF> colors, DWORD exStyle = 0)
    {
        host = ::CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP, 0, 0, width + 40, height + 40, nullptr, nullptr,
                                 nullptr, nullptr);
        for (COLORREF color : colors) {
            HWND page = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 10, 10, width,
                                          height, host, nullptr, nullptr, nullptr);
            ::SetWindowLongPtrW(page, GWLP_USERDATA, color);
            ::SetWindowLongPtrW(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PageProc));
            pages.Add(page);
        }
    }
    // Destroying the host also destroys the child pages.
    ~PageHost() { ::DestroyWindow(host); }

    HWND host = nullptr;
    CArray<HWND, HWND> pages;

private:
    // Static, because Windows calls it without an object; the colour comes from the window itself.
    static LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_PRINT passes the target DC in wParam, which lets a snapshot be taken although the
        // host is never shown.
        if (message == WM_PRINT) {
            RECT rect;
            ::GetClientRect(hwnd, &rect);
            HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
            ::FillRect(reinterpret_cast<HDC>(wParam), &rect, brush);
            ::DeleteObject(brush);
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

class Transition : public CLxPageTransitionManager {
public:
    // Counts the end notifications, so a test can tell a missing one from a repeated one.
    int finished = 0;
    void OnPageTransitionFinished() override { ++finished; }
};

} // namespace

TEST(PageTransition, RefusesWithoutEffectDurationOrPages)
{
    PageHost host(40, 30, {RGB(255, 0, 0), RGB(0, 0, 255)});
    Transition transition;
    // Refused for lack of an effect. The following steps supply one condition at a time: first the
    // effect with a zero duration, then a duration with a null host.
    EXPECT_FALSE(transition.StartPageTransition(host.host, host.pages));
    transition.effect = PageTransitionSlide;
    transition.durationMs = 0;
    EXPECT_FALSE(transition.StartPageTransition(host.host, host.pages));
    transition.durationMs = 300;
    EXPECT_FALSE(transition.StartPageTransition(nullptr, host.pages));
    // A refused start must not report an end.
    EXPECT_EQ(0, transition.finished);
}

TEST(PageTransition, SlideRangeAndFrames)
{
    PageHost host(400, 300, {RGB(255, 0, 0), RGB(0, 0, 255)});
    Transition transition;
    transition.effect = PageTransitionSlide;
    ASSERT_TRUE(transition.StartTwoPageTransition(host.host, host.pages[0], host.pages[1]));
    // A slide runs over the page width, one unit of offset for each pixel.
    EXPECT_EQ(400, transition.endValue);
    EXPECT_EQ(2, transition.snapshots.GetCount());
    // In client coordinates of the host: the pages' origin (10,10) plus 400 x 300.
    EXPECT_EQ(CRect(10, 10, 410, 310), transition.pagesRect);
    EXPECT_FALSE(::IsWindowVisible(host.pages[0]));

    // Set by hand to draw one chosen frame without waiting for the timer. At 100 the new page has
    // entered by 100 pixels, so the seam lies at 10 + 400 - 100 = 310: x 309 is still red and 310
    // is blue.
    transition.offset = 100;
    TestSurface surface(420, 320, RGB(255, 255, 255));
    transition.DrawTransition(surface.Dc(), FALSE);
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(10 + 299, 100));
    EXPECT_EQ(RGB(0, 0, 255), surface.Color(10 + 300, 100));
    // Left of the pages area, which the frame must not touch.
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(5, 100));
    surface.SavePng("page_transition_slide");
    // TRUE asks for the end notification. Stopping also empties the rectangle and the snapshots,
    // the state of a manager with no transition.
    transition.StopPageTransition(TRUE);
    EXPECT_EQ(1, transition.finished);
    EXPECT_TRUE(transition.pagesRect.IsRectEmpty());
    EXPECT_EQ(0, transition.snapshots.GetCount());
}

TEST(PageTransition, ScrollCapturesEveryPageOtherEffectsTwo)
{
    PageHost host(20, 10, {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0)});
    Transition transition;
    transition.effect = PageTransitionScroll;
    ASSERT_TRUE(transition.StartPageTransition(host.host, host.pages));
    EXPECT_EQ(5, transition.snapshots.GetCount());
    // Five pages need four steps of 20 pixels each.
    EXPECT_EQ(80, transition.endValue);
    transition.effect = PageTransitionSlide;
    // Started while the scroll is still active: the five snapshots must be replaced by two, not
    // added to.
    ASSERT_TRUE(transition.StartPageTransition(host.host, host.pages));
    EXPECT_EQ(2, transition.snapshots.GetCount());
}

TEST(PageTransition, ZoomFadeAndAppearRanges)
{
    struct Case {
        int effect;
        int width, height;
        BOOL reverse;
        // The end of the range and the starting offset. Zoom ends at 200, the shorter side here,
        // and fade at 255, full opacity. A reversed slide starts at its end value 40 instead of 0,
        // and appear starts at -9 forwards or 9 reversed.
        int endValue, offset;
    } cases[] = {
        {PageTransitionZoom, 300, 200, FALSE, 200, 0},
        {PageTransitionFade, 300, 200, FALSE, 255, 0},
        {PageTransitionAppear, 95, 50, FALSE, 9, -9},
        {PageTransitionAppear, 95, 50, TRUE, 9, 9},
        {PageTransitionSlide, 40, 30, TRUE, 40, 40},
    };
    for (const Case& c : cases) {
        PageHost host(c.width, c.height, {RGB(255, 0, 0), RGB(0, 0, 255)});
        Transition transition;
        transition.effect = c.effect;
        ASSERT_TRUE(transition.StartPageTransition(host.host, host.pages, c.reverse)) << c.effect;
        EXPECT_EQ(c.endValue, transition.endValue) << c.effect;
        EXPECT_EQ(c.offset, transition.offset) << c.effect;
    }
}

TEST(PageTransition, ZoomAndFadeFrames)
{
    PageHost host(300, 200, {RGB(255, 0, 0), RGB(0, 0, 255)});
    Transition zoom;
    zoom.effect = PageTransitionZoom;
    ASSERT_TRUE(zoom.StartPageTransition(host.host, host.pages));
    // Half of the end value 200, so the entered page is drawn at half size.
    zoom.offset = 100;
    TestSurface surface(300, 200, RGB(255, 255, 255));
    zoom.DrawTransition(surface.Dc(), TRUE);
    // The pages area starts at the buffer's origin here; the entered page fills 150 x 100 in its centre.
    CRect grown(10 + 150 - 75, 10 + 100 - 50, 10 + 150 + 75, 10 + 100 + 50);
    // Moves the pages area to the surface's origin, so that the 300 x 200 area fits the surface
    // exactly. The surface is then refilled to wipe the frame drawn before the move.
    zoom.pagesRect.OffsetRect(-10, -10);
    surface.Fill(RGB(255, 255, 255));
    zoom.DrawTransition(surface.Dc(), TRUE);
    // The same shift gives (75,50) to (225,150). The blue probe is just inside that corner and the
    // red one two pixels to its left.
    grown.OffsetRect(-10, -10);
    EXPECT_EQ(RGB(0, 0, 255), surface.Color(grown.left + 1, grown.top + 1));
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(grown.left - 2, grown.top));
    surface.SavePng("page_transition_zoom");

    Transition fade;
    fade.effect = PageTransitionFade;
    ASSERT_TRUE(fade.StartPageTransition(host.host, host.pages));
    // Beyond the end value 255 on purpose: the opacity must be limited to full, showing the new
    // page alone, and not wrap round to a small value.
    fade.offset = 300;
    fade.pagesRect.OffsetRect(-10, -10);
    TestSurface faded(300, 200, RGB(0, 0, 0));
    fade.DrawTransition(faded.Dc(), TRUE);
    EXPECT_EQ(RGB(0, 0, 255), faded.Color(50, 50));
}

TEST(PageTransition, DrawingWithoutATransitionTouchesNothing)
{
    Transition transition;
    TestSurface surface(10, 10, RGB(1, 2, 3));
    transition.DrawTransition(surface.Dc(), FALSE);
    EXPECT_EQ(RGB(1, 2, 3), surface.Color(5, 5));
    HRGN clip = ::CreateRectRgn(0, 0, 1, 1);
    // GetClipRgn returns 0 when the DC has no clip region, so drawing without a transition must
    // not leave one selected.
    EXPECT_EQ(0, ::GetClipRgn(surface.Dc().GetSafeHdc(), clip));
    ::DeleteObject(clip);
}

TEST(PageTransition, RunsToTheEndOnTheTimer)
{
    PageHost host(40, 30, {RGB(255, 0, 0), RGB(0, 0, 255)});
    // Declared after the host and so destroyed before it, while the windows it works on still
    // exist.
    Transition transition;
    transition.effect = PageTransitionSlide;
    ASSERT_TRUE(transition.StartPageTransition(host.host, host.pages));
    // An upper bound that keeps a stalled transition from hanging the test.
    const ULONGLONG until = ::GetTickCount64() + 3000;
    MSG msg = {};
    // The animation advances on timer messages, so the queue has to be pumped until the end is
    // reported.
    while (transition.finished == 0 && ::GetTickCount64() < until) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(2);
    }
    EXPECT_EQ(1, transition.finished);
    // Running out on the timer leaves the same empty rectangle as an explicit stop.
    EXPECT_TRUE(transition.pagesRect.IsRectEmpty());
}
