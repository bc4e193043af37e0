// The frame shadow: four layered side windows around a real frame that follow its moves, size, minimising,
// maximising, hiding and activation, resize it from the shadow, and go with it.
#include "FrameTestSupport.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test runs against a real frame whose look asks for shadows, and judges the four side
// windows by what Win32 reports: rectangles, visibility, styles, hit codes and cursors. SetUp
// installs the look, creates and shows the frame, then borrows the shadow manager from the frame's
// caption. The tests drive the frame with moves, show commands and messages, and read the manager
// or the side windows straight afterwards. Some tests put a second manager on the same frame to
// try other creation arguments. The look, its flag and the global UI data are process-wide, so
// they are put back after use.
class FrameShadowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag and the look are in place before the frame exists. Switching the flag later has
        // no effect on an existing frame until it gets the look's change message, as
        // LookWithoutShadowsDeletesTheManager sends it.
        CTestFrameLook::shadows = TRUE;
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestFrameLook));
        frame = std::make_unique<CCaptionTestFrame>();
        frame->passSysCommands = TRUE;
        // A fatal failure here skips the test body, but TearDown still runs, so the look and its
        // flag are restored all the same.
        ASSERT_TRUE(frame->CreateFrame());
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
        shadow = frame->caption.GetShadow();
        ASSERT_NE(nullptr, shadow);
    }
    void TearDown() override
    {
        // The frame goes first, while the look it was created under is still installed; only then
        // is the default manager taken away.
        frame.reset();
        CTestFrameLook::shadows = FALSE;
        CLxVisualManager::SetDefaultManager(nullptr);
    }
    // Gives null for a side without an object. IsWindowVisible answers FALSE for a null handle, so
    // VisibleSides counts a missing side as a hidden one.
    HWND SideWindow(int side)
    {
        return shadow->GetSide(side) != nullptr ? shadow->GetSide(side)->GetSafeHwnd() : nullptr;
    }
    int VisibleSides()
    {
        int count = 0;
        for (int side = 0; side < 4; ++side)
            count += ::IsWindowVisible(SideWindow(side)) ? 1 : 0;
        return count;
    }
    // Takes the owner's rectangle in screen coordinates. The top and bottom sides own the corners,
    // the left and right ones span just the owner's height. With an owner of (100, 80, 500, 380)
    // and a shadow of 8 by 8, the left side is (92, 80, 100, 380) and the top side (92, 72, 508,
    // 80).
    void ExpectSidesAround(const CRect& owner)
    {
        const CSize s = shadow->GetShadowSize();
        // The rows stand in the order of the side indexes: left, top, right, bottom.
        const CRect expected[4] = {
            {owner.left - s.cx, owner.top, owner.left, owner.bottom},
            {owner.left - s.cx, owner.top - s.cy, owner.right + s.cx, owner.top},
            {owner.right, owner.top, owner.right + s.cx, owner.bottom},
            {owner.left - s.cx, owner.bottom, owner.right + s.cx, owner.bottom + s.cy},
        };
        for (int side = 0; side < 4; ++side) {
            CRect rect;
            ::GetWindowRect(SideWindow(side), &rect);
            EXPECT_EQ(expected[side], rect) << "side " << side;
            EXPECT_TRUE(::IsWindowVisible(SideWindow(side))) << "side " << side;
        }
    }

    // Points on the shadow around the frame, with the hit code each side answers there.
    struct SidePoint {
        int side;
        CPoint point;
        UINT hit;
    };
    // Works from the frame's present rectangle, so the points hold only until the next move or
    // resize. They are screen coordinates, as HitTest expects them.
    std::vector<SidePoint> SidePoints()
    {
        CRect w;
        frame->GetWindowRect(&w);
        const CSize s = shadow->GetShadowSize();
        const CPoint c = w.CenterPoint();
        // Points near an end of a side answer a corner code even on the left and right sides: one
        // pixel above the frame's bottom edge, the left side gives HTBOTTOMLEFT, not HTLEFT. The
        // last row lies far outside its side and gets 0, which is HTNOWHERE.
        return {
            {CLxShadowSideWnd::Bottom, CPoint(w.left - s.cx + 1, w.bottom + 1), HTBOTTOMLEFT},
            {CLxShadowSideWnd::Bottom, CPoint(c.x, w.bottom + 1), HTBOTTOM},
            {CLxShadowSideWnd::Bottom, CPoint(w.right + s.cx - 1, w.bottom + 1), HTBOTTOMRIGHT},
            {CLxShadowSideWnd::Top, CPoint(c.x, w.top - 1), HTTOP},
            {CLxShadowSideWnd::Top, CPoint(w.left, w.top - 1), HTTOPLEFT},
            {CLxShadowSideWnd::Top, CPoint(w.right + s.cx - 1, w.top - 1), HTTOPRIGHT},
            {CLxShadowSideWnd::Left, CPoint(w.left - 1, c.y), HTLEFT},
            {CLxShadowSideWnd::Left, CPoint(w.left - 1, w.bottom - 1), HTBOTTOMLEFT},
            {CLxShadowSideWnd::Right, CPoint(w.right + 1, w.top + 1), HTTOPRIGHT},
            {CLxShadowSideWnd::Right, CPoint(w.right + 1, c.y), HTRIGHT},
            {CLxShadowSideWnd::Right, CPoint(w.right + 1000, c.y), 0},
        };
    }

    std::unique_ptr<CCaptionTestFrame> frame;
    // Borrowed from the frame's caption, never deleted here. It is of no use once the frame is
    // gone or its look has dropped the shadow.
    CLxShadowManager* shadow = nullptr;
};

} // namespace

TEST_F(FrameShadowTest, SidesAreLayeredOwnedPopupsOfTheirClass)
{
    ASSERT_NE(nullptr, g_globalUiData.boundEntryPoints.setLayeredWindowAttributes);
    EXPECT_TRUE(shadow->IsResizable());
    EXPECT_EQ(g_globalUtils.GetBordersForStyle(frame->GetStyle() | WS_CAPTION), shadow->GetShadowSize())
        << "the owner-drawn caption counts as a caption";
    for (int side = 0; side < 4; ++side) {
        HWND hwnd = SideWindow(side);
        ASSERT_TRUE(::IsWindow(hwnd)) << side;
        wchar_t name[64] = {};
        ::GetClassNameW(hwnd, name, 64);
        EXPECT_STREQ(L"DIRUShadowSideWnd", name);
        // Both sides of the comparison are cut to the same three bits, so further extended styles
        // on the window do not matter.
        EXPECT_EQ(DWORD(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW),
                  DWORD(::GetWindowLongW(hwnd, GWL_EXSTYLE)) & (WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW));
        EXPECT_NE(0u, DWORD(::GetWindowLongW(hwnd, GWL_STYLE)) & WS_POPUP);
        // An owned popup stays above its owner in the z-order and is destroyed with it, which
        // SidesGoWithTheirFrame relies on.
        EXPECT_EQ(frame->GetSafeHwnd(), ::GetWindow(hwnd, GW_OWNER));
    }
}

TEST_F(FrameShadowTest, SidesFollowMovesAndSizes)
{
    struct Case {
        CRect rect;
    } cases[] = {{CRect(100, 80, 500, 380)}, {CRect(30, 40, 330, 240)}, {CRect(200, 150, 820, 600)}};
    for (const Case& c : cases) {
        frame->SetWindowPos(nullptr, c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height(), SWP_NOZORDER);
        CRect window;
        // The rectangle is read back from the window instead of taken from the case, because the
        // sides have to match what the frame really got.
        frame->GetWindowRect(&window);
        ExpectSidesAround(window);
        EXPECT_EQ(window, shadow->GetOwnerRect());
        for (int side = 0; side < 4; ++side) {
            CRect rect;
            ::GetWindowRect(SideWindow(side), &rect);
            // The frame heights go 300, 200, 450, so the left and right sides change length in
            // each case and an image kept from the case before would have the wrong size.
            EXPECT_EQ(rect.Size(), shadow->GetSide(side)->GetImageSize()) << "the side image follows its size";
        }
    }
}

TEST_F(FrameShadowTest, SidesHideWhileMinimisedMaximisedOrHidden)
{
    // The baseline: without four visible sides at the start, the zero counts below would prove
    // nothing.
    ASSERT_EQ(4, VisibleSides());
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(frame->IsIconic());
    EXPECT_EQ(0, VisibleSides());
    frame->ShowWindow(SW_RESTORE);
    CRect window;
    frame->GetWindowRect(&window);
    // After the restore the places are checked as well as the visibility, since the sides must
    // return to the restored rectangle.
    ExpectSidesAround(window);

    frame->ShowWindow(SW_MAXIMIZE);
    EXPECT_EQ(0, VisibleSides());
    frame->ShowWindow(SW_RESTORE);
    EXPECT_EQ(4, VisibleSides());

    frame->ShowWindow(SW_HIDE);
    EXPECT_EQ(0, VisibleSides());
    frame->ShowWindow(SW_SHOWNORMAL);
    EXPECT_EQ(4, VisibleSides());
}

TEST_F(FrameShadowTest, ActivationShowsAndHidesTheShadow)
{
    // The activation messages are sent directly, so the result does not depend on which
    // application has the foreground.
    frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(shadow->IsShown());
    EXPECT_EQ(0, VisibleSides());
    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(shadow->IsShown());
    EXPECT_EQ(4, VisibleSides());
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(0, VisibleSides());
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(4, VisibleSides());
    shadow->Show(TRUE);
    EXPECT_EQ(4, VisibleSides()) << "showing a shown shadow changes nothing";
    frame->EnableWindow(FALSE);
    // Disabling alone is not what is tested: the sides are judged again when the activation
    // message arrives, and the disabled state then wins over WA_ACTIVE.
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(0, VisibleSides()) << "a disabled frame shows no shadow";
    frame->EnableWindow(TRUE);
}

// The corner codes reach five shadow widths along the top and bottom sides and four shadow heights along the left
// and right ones, from each end; the side's own code starts right after.
TEST_F(FrameShadowTest, CornerCodesReachFiveWidthsAlongTopAndBottomAndFourHeightsAlongLeftAndRight)
{
    const CSize s = shadow->GetShadowSize();
    ASSERT_GT(s.cx, 0);
    ASSERT_GT(s.cy, 0);
    // The field across tells whether a side is measured along x or y, and reach is the length of a
    // corner zone in pixels. A shadow of 8 by 8 gives 40 along the top and bottom and 32 along the
    // left and right.
    const struct {
        int side;
        BOOL across;
        int reach;
        UINT nearEnd;
        UINT middle;
        UINT farEnd;
    } cases[] = {
        {CLxShadowSideWnd::Top, TRUE, 5 * s.cx, HTTOPLEFT, HTTOP, HTTOPRIGHT},
        {CLxShadowSideWnd::Bottom, TRUE, 5 * s.cx, HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT},
        {CLxShadowSideWnd::Left, FALSE, 4 * s.cy, HTTOPLEFT, HTLEFT, HTBOTTOMLEFT},
        {CLxShadowSideWnd::Right, FALSE, 4 * s.cy, HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        CRect r;
        ::GetWindowRect(SideWindow(c.side), &r);
        const int start = c.across ? r.left : r.top;
        const int end = c.across ? r.right : r.bottom;
        // The two corner zones must leave a middle between them, or the probes for the middle code
        // would land in a corner.
        ASSERT_GT(end - start, 2 * c.reach + 2);
        // Moves along the side while the other coordinate stays at the side's centre, so the point
        // is within its thickness.
        const auto at = [&](int along) {
            return c.across ? CPoint(along, r.CenterPoint().y) : CPoint(r.CenterPoint().x, along);
        };
        const CLxShadowSideWnd* side = shadow->GetSide(c.side);
        // The four probes sit on both sides of each boundary. For a top side from 92 to 508 with a
        // reach of 40, 131 is still the left corner, 132 and 467 are the middle, and 468 begins
        // the right corner.
        EXPECT_EQ(c.nearEnd, side->HitTest(at(start + c.reach - 1)));
        EXPECT_EQ(c.middle, side->HitTest(at(start + c.reach)));
        EXPECT_EQ(c.middle, side->HitTest(at(end - c.reach - 1)));
        EXPECT_EQ(c.farEnd, side->HitTest(at(end - c.reach)));
    }
}

TEST_F(FrameShadowTest, SidesAnswerResizeCodesAndPassClicksToTheOwner)
{
    for (const SidePoint& c : SidePoints())
        EXPECT_EQ(c.hit, shadow->GetSide(c.side)->HitTest(c.point)) << c.side << " " << c.point.x << "," << c.point.y;

    // A click on the bottom-left corner starts the owner's resize from that corner.
    CRect window;
    frame->GetWindowRect(&window);
    const CSize s = shadow->GetShadowSize();
    CLxShadowSideWnd* bottom = shadow->GetSide(CLxShadowSideWnd::Bottom);
    CPoint point(window.left - s.cx + 1, window.bottom + 1);
    // The mouse message carries client coordinates of the side, while the frame must receive the
    // screen point, so both are kept.
    CPoint client = point;
    bottom->ScreenToClient(&client);
    bottom->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    // The frame's record is read only after its messages have been pumped, so a press passed on
    // through the queue is counted too.
    PumpFrameMessages();
    ASSERT_EQ(1u, frame->ncButtonDowns.size());
    EXPECT_EQ(UINT(HTBOTTOMLEFT), frame->ncButtonDowns[0].first);
    EXPECT_EQ(point, frame->ncButtonDowns[0].second);

    // A shadow of a frame that cannot be resized answers the plain border.
    CLxShadowManager fixed(frame.get(), FALSE);
    ASSERT_TRUE(fixed.Create(CSize(5, 5), -1, -1, 0, 0));
    // The sides take their places around the frame here; hit-testing compares with those places.
    fixed.Reposition();
    // The shift keeps the point on this narrower side. With an s.cx of 8 the point is 7 pixels
    // left of the frame, outside a side that starts 5 pixels left of it; two pixels further right
    // it is just inside.
    EXPECT_EQ(UINT(HTBORDER), fixed.GetSide(CLxShadowSideWnd::Bottom)->HitTest(point + CPoint(2, 0)));
}

TEST_F(FrameShadowTest, SideImagesFadeAwayFromTheOwner)
{
    CLxShadowSideWnd* right = shadow->GetSide(CLxShadowSideWnd::Right);
    ASSERT_NE(nullptr, right->GetImage());
    const CSize size = right->GetImageSize();
    // At least two columns are needed to compare the inner edge with the outer one.
    ASSERT_GT(size.cx, 1);
    TestSurface surface(size.cx, size.cy, RGB(255, 255, 255));
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(nullptr));
    // The bitmap stays the side's own: it is only selected for the copy, and the old object goes
    // back before the memory DC is destroyed. SRCCOPY copies the pixels without blending them into
    // the white surface, so the alpha values can be read there.
    HGDIOBJ old = ::SelectObject(memDC.GetSafeHdc(), right->GetImage());
    ::BitBlt(surface.Dc().GetSafeHdc(), 0, 0, size.cx, size.cy, memDC.GetSafeHdc(), 0, 0, SRCCOPY);
    ::SelectObject(memDC.GetSafeHdc(), old);
    surface.SavePng("frame_shadow_right_side", true);
    // The middle row keeps clear of the corners. On the right side column 0 touches the owner and
    // the last column is the outermost.
    const int y = size.cy / 2;
    EXPECT_GT(surface.Alpha(0, y), surface.Alpha(size.cx - 1, y)) << "darkest beside the owner";
}

TEST_F(FrameShadowTest, SidesGoWithTheirFrame)
{
    // The handles are collected beforehand, because the sides can no longer be asked for them once
    // the frame window is destroyed.
    HWND sides[4];
    for (int side = 0; side < 4; ++side)
        sides[side] = SideWindow(side);
    // This destroys the window but not the C++ object, which the unique_ptr still holds until the
    // reset below; the second reset in TearDown then finds a null pointer.
    frame->DestroyWindow();
    for (HWND side : sides)
        EXPECT_FALSE(::IsWindow(side));
    frame.reset();
}

TEST_F(FrameShadowTest, LookWithoutShadowsDeletesTheManager)
{
    HWND left = SideWindow(CLxShadowSideWnd::Left);
    CTestFrameLook::shadows = FALSE;
    // The message makes the frame ask its look again. From here on the fixture's shadow pointer
    // must not be used.
    frame->SendMessage(CLxVisualManager::ChangeMessage());
    EXPECT_EQ(nullptr, frame->caption.GetShadow());
    EXPECT_FALSE(::IsWindow(left));
}

TEST_F(FrameShadowTest, SidesNeverTakeTheActivation)
{
    CLxShadowSideWnd* left = shadow->GetSide(CLxShadowSideWnd::Left);
    // MA_NOACTIVATE lets the click through without activating the side, so the frame does not lose
    // its active state to its own shadow.
    EXPECT_EQ(MA_NOACTIVATE, left->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()),
                                               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    // A nonzero answer tells Windows that the background needs no erasing.
    EXPECT_EQ(TRUE, left->SendMessage(WM_ERASEBKGND, 0, 0));
}

TEST_F(FrameShadowTest, CreateTakesItsSizeAndDefaults)
{
    // A width of zero or less discards the whole size: (0, 7) becomes the frame's border size and
    // does not keep its 7.
    struct Case {
        CSize size;
        CSize expected;
    } cases[] = {
        {CSize(5, 7), CSize(5, 7)},
        {CSize(0, 7), g_globalUtils.GetBordersForStyle(frame->GetStyle() | WS_CAPTION)},
        {CSize(-2, -2), g_globalUtils.GetBordersForStyle(frame->GetStyle() | WS_CAPTION)},
    };
    for (const Case& c : cases) {
        CLxShadowManager manager(frame.get(), TRUE);
        EXPECT_TRUE(manager.Create(c.size, -1, -1, 0, 0));
        EXPECT_EQ(c.expected, manager.GetShadowSize()) << c.size.cx;
        EXPECT_TRUE(manager.IsShown());
        EXPECT_EQ(255, manager.GetAlpha());
    }
}

TEST_F(FrameShadowTest, NoSideWindowsAtEightBitsOfColour)
{
    const int saved = g_globalUiData.bitsPerPixel;
    // The colour depth is global, so it is lowered only around Create and restored before the
    // first expectation on the sides.
    g_globalUiData.bitsPerPixel = 8;
    CLxShadowManager manager(frame.get(), TRUE);
    EXPECT_FALSE(manager.Create(CSize(0, 0), -1, -1, 0, 0));
    g_globalUiData.bitsPerPixel = saved;
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(nullptr, manager.GetSide(side));
    // A manager whose creation failed has no sides, and repositioning it must cope with that.
    manager.Reposition();
    EXPECT_FALSE(manager.AreSidesShown());
}

// Does not use the fixture, because support has to be switched off before the frame is created.
TEST(FrameShadowFallback, WithoutShadowSupportTheClassDropShadowServes)
{
    CTestFrameLook::shadows = TRUE;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestFrameLook));
    g_globalUiData.shadowsSupported = FALSE;
    {
        // The frame lives in an inner block so that it is destroyed before the support flag and
        // the default look are restored.
        CCaptionTestFrame frame;
        ASSERT_TRUE(frame.CreateFrame());
        EXPECT_EQ(nullptr, frame.caption.GetShadow());
        // CS_DROPSHADOW is a style of the window class, hence the query of the class and not of
        // the window.
        EXPECT_NE(0u, ::GetClassLongPtrW(frame.GetSafeHwnd(), GCL_STYLE) & CS_DROPSHADOW);
        CTestFrameLook::shadows = FALSE;
        frame.SendMessage(CLxVisualManager::ChangeMessage());
        EXPECT_EQ(0u, ::GetClassLongPtrW(frame.GetSafeHwnd(), GCL_STYLE) & CS_DROPSHADOW);
    }
    g_globalUiData.shadowsSupported = TRUE;
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(FrameShadowTest, SidesShowTheResizeCursorOfTheirEdge)
{
    struct Cursor {
        UINT hit;
        LPCTSTR cursor;
    } cursors[] = {{HTTOP, IDC_SIZENS},        {HTBOTTOM, IDC_SIZENS},      {HTLEFT, IDC_SIZEWE},
                   {HTRIGHT, IDC_SIZEWE},      {HTTOPLEFT, IDC_SIZENWSE},   {HTBOTTOMRIGHT, IDC_SIZENWSE},
                   {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW}};
    // The code 0 of the outside point matches no cursor row, so nothing is checked for that point.
    for (const SidePoint& c : SidePoints()) {
        for (const Cursor& expected : cursors) {
            if (expected.hit != c.hit)
                continue;
            ::SetCursorPos(c.point.x, c.point.y);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            CLxShadowSideWnd* side = shadow->GetSide(c.side);
            // The message carries only HTCLIENT and no position, so the edge has to come from
            // where the pointer was just put. The arrow set before it keeps the cursor of an
            // earlier round from passing as this one's.
            EXPECT_TRUE(side->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(side->GetSafeHwnd()),
                                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
            // Loading a system cursor again gives the same shared handle, so the handles can be
            // compared directly.
            EXPECT_EQ(::LoadCursor(nullptr, expected.cursor), ::GetCursor()) << c.side << " " << c.hit;
        }
    }
}
