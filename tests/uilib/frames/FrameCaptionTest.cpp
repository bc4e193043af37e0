// Owner-drawn frame captions: buttons by style, hit tests, tracking and clicks with real messages, the drawn
// caption, the non-client size and the maximised size.
#include "FrameTestSupport.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the owner-drawn caption of a real frame window and checks its layout, hit tests, mouse
// tracking, painting and sizes. The fixture installs a test look, opens a frame and turns
// window-coordinate points into the mouse messages that Windows would send. A click runs as
// MoveOver, Press, Release: the move makes a button hot and captures the mouse, the press marks
// the button, and the release posts its command, which the frame records in sysCommands. The look
// keeps its settings and records in static members, so tests clear or compare them around the step
// they examine.
std::vector<UINT> ButtonCodes(const CLxFrameCaption& caption)
{
    std::vector<UINT> codes;
    for (POSITION pos = caption.m_captionButtons.GetHeadPosition(); pos != nullptr;)
        codes.push_back(static_cast<CLxFrameCaptionButton*>(caption.m_captionButtons.GetNext(pos))->GetHitCode());
    return codes;
}

// Owns the frame and the icon of one test. Points passed to its helpers are in window coordinates,
// with the origin at the window's top left corner, the same system as GetCaptionRect and the
// button rectangles.
class FrameCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTestFrameLook::shadows = FALSE;
        // The look is installed before Open creates the frame, so the caption is built with it
        // from the start.
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestFrameLook));
    }
    void TearDown() override
    {
        // The frame goes first, while its look is still installed and its icon still exists.
        // WM_SETICON does not pass ownership of the icon, so the fixture destroys it afterwards.
        frame.reset();
        // This setting is static and would otherwise carry over into the next test.
        CTestFrameLook::ownBorder = FALSE;
        CLxVisualManager::SetDefaultManager(nullptr);
        if (icon != nullptr)
            ::DestroyIcon(icon);
    }
    // Creates and shows a fresh frame in the given style; UpdateWindow has pending painting done
    // before the test goes on.
    void Open(DWORD style = WS_OVERLAPPEDWINDOW)
    {
        frame = std::make_unique<CCaptionTestFrame>();
        ASSERT_TRUE(frame->CreateFrame(style));
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
    }
    CLxFrameCaptionButton* Button(UINT code) { return frame->caption.FindCaptionButton(code); }
    // A window-coordinate point of the frame in screen coordinates.
    CPoint Screen(CPoint windowPoint)
    {
        CRect window;
        frame->GetWindowRect(&window);
        return window.TopLeft() + windowPoint;
    }
    // Caption points lie above the client area and get a negative y: with the client area starting
    // 31 pixels down, window y 12 becomes -19.
    CPoint Client(CPoint windowPoint)
    {
        CPoint point = Screen(windowPoint);
        frame->ScreenToClient(&point);
        return point;
    }
    // Imitates the pointer's arrival at a point. Without capture a move over the caption is a
    // non-client message with a hit code and screen coordinates; once the frame has the capture,
    // it is a plain WM_MOUSEMOVE in client coordinates.
    void MoveOver(CPoint windowPoint)
    {
        const CPoint screen = Screen(windowPoint);
        const UINT hit = static_cast<UINT>(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
        if (::GetCapture() == frame->GetSafeHwnd()) {
            const CPoint client = Client(windowPoint);
            frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        } else {
            frame->SendMessage(WM_NCMOUSEMOVE, hit, MAKELPARAM(screen.x, screen.y));
        }
    }
    // Uses the client message because a preceding MoveOver onto a button has given the frame the
    // capture; Windows then sends no WM_NCLBUTTONDOWN.
    void Press(CPoint windowPoint)
    {
        const CPoint client = Client(windowPoint);
        frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void Release(CPoint windowPoint)
    {
        const CPoint client = Client(windowPoint);
        frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        // Button commands are posted, not sent, so they reach sysCommands only once the queue is
        // pumped.
        PumpFrameMessages();
    }

    std::unique_ptr<CCaptionTestFrame> frame;
    HICON icon = nullptr;
};

} // namespace

TEST(FrameCaptionBase, BaseLookDeclinesEverything)
{
    // This test runs without the fixture and so selects the base look itself.
    CLxVisualManager::SetDefaultManager(nullptr);
    CCaptionTestFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    frame.ShowWindow(SW_SHOWNORMAL);
    EXPECT_FALSE(frame.caption.IsOwnerDrawCaption());
    EXPECT_TRUE(frame.caption.m_captionButtons.IsEmpty());
    EXPECT_NE(0u, frame.GetStyle() & WS_BORDER);
    EXPECT_EQ(nullptr, frame.caption.GetShadow());
    CRect window;
    frame.GetWindowRect(&window);
    // The point is 10 pixels in from the right edge and 12 down, where a caption's close button
    // would be; 0 means the caption leaves the hit to the system.
    EXPECT_EQ(0u, frame.caption.OnNcHitTest(window.TopLeft() + CPoint(window.Width() - 10, 12)));
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = CRect(0, 0, 300, 200);
    EXPECT_EQ(0, frame.caption.OnNcCalcSize(TRUE, &params));
    // The proposed rectangle comes back untouched, so the base look takes no room for a caption of
    // its own.
    EXPECT_EQ(CRect(0, 0, 300, 200), CRect(params.rgrc[0]));
    EXPECT_FALSE(frame.caption.OnNcPaint());
    MINMAXINFO info = {};
    frame.caption.OnGetMinMaxInfo(&info);
    EXPECT_EQ(0, info.ptMaxSize.x) << "a bordered frame keeps the system's maximised size";
    frame.DestroyWindow();
}

TEST_F(FrameCaptionTest, ButtonsFollowTheFrameStyle)
{
    // The codes are in list order, which is close, maximise, minimise. The close button comes with
    // WS_SYSMENU, and the other two only with their own box styles, so the last style has no
    // buttons at all.
    struct Case {
        DWORD style;
        std::vector<UINT> codes;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, {kHitCloseButton, kHitMaxButton, kHitMinButton}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {kHitCloseButton}},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, {kHitCloseButton, kHitMinButton}},
        {WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, {}},
    };
    for (const Case& c : cases) {
        Open(c.style);
        EXPECT_TRUE(frame->caption.IsOwnerDrawCaption());
        EXPECT_EQ(c.codes, ButtonCodes(frame->caption)) << std::hex << c.style;
        EXPECT_EQ(0u, frame->GetStyle() & WS_BORDER) << "the system border goes for the look's caption";
        // Each style needs a window of its own, so the old frame is gone before the next one is
        // opened.
        frame.reset();
    }
}

TEST_F(FrameCaptionTest, ButtonsSitRightToLeftInTheCaption)
{
    Open();
    const CRect caption = frame->caption.GetCaptionRect();
    const CSize borders = g_globalUtils.GetWindowBorders(frame.get());
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(CRect(borders.cx, borders.cy, window.Width() - borders.cx, borders.cy + ::GetSystemMetrics(SM_CYCAPTION)),
              caption);
    // Buttons are 22 by 16, centred in height and packed from the right edge without gaps. In a
    // caption 23 high, integer division gives (23 - 16) / 2 = 3, leaving 3 pixels above and 4
    // below.
    const int top = caption.top + (caption.Height() - 16) / 2;
    EXPECT_EQ(CRect(caption.right - 22, top, caption.right, top + 16), Button(kHitCloseButton)->GetRect());
    EXPECT_EQ(CRect(caption.right - 44, top, caption.right - 22, top + 16), Button(kHitMaxButton)->GetRect());
    EXPECT_EQ(CRect(caption.right - 66, top, caption.right - 44, top + 16), Button(kHitMinButton)->GetRect());

    // The client area starts below the caption, within a pixel of the system's own frame width.
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_GE(client.top - window.top, caption.bottom);
    EXPECT_LE(client.top - window.top, caption.bottom + 1);
}

TEST_F(FrameCaptionTest, HitTestsAnswerTheLibraryCodes)
{
    Open();
    const CRect caption = frame->caption.GetCaptionRect();
    // The button codes are written as numbers, so a changed constant fails here even though the
    // other tests would follow it. The close button's top left corner is included because a
    // rectangle contains its left and top edges, though not its right and bottom ones.
    struct Case {
        CPoint windowPoint;
        UINT hit;
    } cases[] = {
        {Button(kHitCloseButton)->GetRect().CenterPoint(), 19},
        {Button(kHitMaxButton)->GetRect().CenterPoint(), 26},
        {Button(kHitMinButton)->GetRect().CenterPoint(), 27},
        {Button(kHitCloseButton)->GetRect().TopLeft(), 19},
        {CPoint(caption.left + 3, caption.CenterPoint().y), HTSYSMENU},
        {CPoint(caption.left + 100, caption.CenterPoint().y), HTCAPTION},
    };
    for (const Case& c : cases) {
        const CPoint screen = Screen(c.windowPoint);
        EXPECT_EQ(c.hit, frame->caption.OnNcHitTest(screen)) << c.windowPoint.x << "," << c.windowPoint.y;
        // The same point is asked again through the window, to show that the frame passes the
        // caption's answer on unchanged.
        EXPECT_EQ(c.hit, static_cast<UINT>(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y))));
    }
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_EQ(0u, frame->caption.OnNcHitTest(client.CenterPoint())) << "the client area is left to the system";
}

// A sizable frame whose borders the look draws has lost WS_BORDER, and the system then takes its frame for no sizing
// border; the frame answers the sizing codes on its own edges and corners.
TEST_F(FrameCaptionTest, SizableFrameSizesByItsOwnEdgesAndCorners)
{
    Open();
    ASSERT_EQ(0u, frame->GetStyle() & WS_BORDER);
    ASSERT_NE(0u, frame->GetStyle() & WS_THICKFRAME);
    CRect window;
    frame->GetWindowRect(&window);
    const CSize size = window.Size();
    // Each point is one pixel in from the edge it tests: in a window 300 wide the last column is
    // 299, so size.cx - 2 gives 298, the counterpart of 1 on the left.
    struct Case {
        CPoint windowPoint;
        UINT hit;
    } cases[] = {
        {CPoint(1, size.cy / 2), HTLEFT},
        {CPoint(size.cx - 2, size.cy / 2), HTRIGHT},
        {CPoint(size.cx / 2, size.cy - 2), HTBOTTOM},
        {CPoint(size.cx / 2, 1), HTTOP},
        {CPoint(1, 1), HTTOPLEFT},
        {CPoint(size.cx - 2, 1), HTTOPRIGHT},
        {CPoint(1, size.cy - 2), HTBOTTOMLEFT},
        {CPoint(size.cx - 2, size.cy - 2), HTBOTTOMRIGHT},
    };
    for (const Case& c : cases) {
        const CPoint screen = Screen(c.windowPoint);
        const LPARAM at = MAKELPARAM(screen.x, screen.y);
        EXPECT_EQ(c.hit, static_cast<UINT>(frame->SendMessage(WM_NCHITTEST, 0, at)))
            << c.windowPoint.x << "," << c.windowPoint.y;
        const UINT system = static_cast<UINT>(::DefWindowProcW(frame->GetSafeHwnd(), WM_NCHITTEST, 0, at));
        // HTLEFT to HTBOTTOMRIGHT is the unbroken range of the eight sizing codes. A system answer
        // outside it shows that the code checked above comes from the frame's own handling.
        EXPECT_TRUE(system < HTLEFT || system > HTBOTTOMRIGHT) << "the system sizes by it: " << system;
    }
}

TEST_F(FrameCaptionTest, ClicksOnButtonsPostTheirCommands)
{
    Open();
    // The child counts the notices that descendants get before a close; over the three clicks
    // below exactly one is expected.
    CPreCloseChild child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), frame.get(), 0x100));
    struct Case {
        UINT hit;
        UINT command;
    } cases[] = {{kHitMinButton, SC_MINIMIZE}, {kHitMaxButton, SC_MAXIMIZE}, {kHitCloseButton, SC_CLOSE}};
    for (const Case& c : cases) {
        // The record is emptied for each button, so the comparison below also catches a command
        // sent twice.
        frame->sysCommands.clear();
        const CPoint center = Button(c.hit)->GetRect().CenterPoint();
        MoveOver(center);
        EXPECT_EQ(c.hit, frame->caption.m_hotCaptionButton);
        EXPECT_EQ(frame->GetSafeHwnd(), ::GetCapture()) << "the frame follows the pointer over its buttons";
        Press(center);
        EXPECT_EQ(c.hit, frame->caption.m_pressedCaptionButton);
        EXPECT_TRUE(Button(c.hit)->m_pressed);
        Release(center);
        EXPECT_EQ(std::vector<UINT>{c.command}, frame->sysCommands) << c.hit;
        EXPECT_EQ(0u, frame->caption.m_pressedCaptionButton);
        EXPECT_FALSE(Button(c.hit)->m_pressed);
        // The capture ends with the release although the pointer is still over the button, so the
        // next MoveOver begins as a non-client move again.
        EXPECT_NE(frame->GetSafeHwnd(), ::GetCapture());
    }
    EXPECT_EQ(1, child.preCloseCount) << "only a close tells the descendants first";
    child.DestroyWindow();
}

TEST_F(FrameCaptionTest, ReleasingAwayFromThePressedButtonSendsNothing)
{
    Open();
    const CPoint close = Button(kHitCloseButton)->GetRect().CenterPoint();
    // The middle of the caption is used as a spot without a button.
    const CPoint away = frame->caption.GetCaptionRect().CenterPoint();
    MoveOver(close);
    Press(close);
    // The press holds the capture, so this move arrives as WM_MOUSEMOVE. The button stops being
    // hot but stays the pressed one, which is why returning to it later can still complete the
    // click.
    MoveOver(away);
    EXPECT_EQ(0u, frame->caption.m_hotCaptionButton);
    EXPECT_EQ(frame->GetSafeHwnd(), ::GetCapture()) << "a pressed button keeps the capture";
    Release(away);
    EXPECT_TRUE(frame->sysCommands.empty());
    EXPECT_NE(frame->GetSafeHwnd(), ::GetCapture());

    // Moving back onto the pressed button before releasing sends its command.
    MoveOver(close);
    Press(close);
    MoveOver(away);
    MoveOver(close);
    EXPECT_EQ(kHitCloseButton, frame->caption.m_hotCaptionButton);
    Release(close);
    EXPECT_EQ(std::vector<UINT>{SC_CLOSE}, frame->sysCommands);
}

// Only a visible button becomes hot under the pointer.
TEST_F(FrameCaptionTest, HiddenButtonDoesNotBecomeHot)
{
    Open();
    // The visible round is the control: it shows that the same move does make this button hot, so
    // the hidden round does not pass merely because the move had no effect.
    for (const BOOL hidden : {TRUE, FALSE}) {
        SCOPED_TRACE(hidden ? "hidden" : "visible");
        // Leaving the buttons first clears the hot state of the round before.
        MoveOver(frame->caption.GetCaptionRect().CenterPoint());
        Button(kHitMaxButton)->m_hidden = hidden;
        MoveOver(Button(kHitMaxButton)->GetRect().CenterPoint());
        EXPECT_EQ(hidden ? 0u : kHitMaxButton, frame->caption.m_hotCaptionButton);
        EXPECT_EQ(!hidden, Button(kHitMaxButton)->m_highlighted);
    }
    MoveOver(frame->caption.GetCaptionRect().CenterPoint());
}

TEST_F(FrameCaptionTest, DrawnCaptionShowsIconTitleAndButtonGlyphs)
{
    Open();
    icon = SolidIcon(FrameLookColors::icon, ::GetSystemMetrics(SM_CXSMICON));
    frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    frame->SetWindowText(L"WWWWWWWW");
    // Sets the active state by message, so the colour does not depend on whether the test window
    // really has the foreground.
    frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    CRect window;
    frame->GetWindowRect(&window);
    TestSurface surface(window.Width(), window.Height(), RGB(1, 1, 1));
    // Painting goes to a memory surface, so the pixels read below do not depend on what covers the
    // window on screen.
    ASSERT_TRUE(frame->caption.PaintNonClient(&surface.Dc()));
    surface.SavePng("frame_caption_active");

    const CRect caption = frame->caption.GetCaptionRect();
    const CRect close = Button(kHitCloseButton)->GetRect();
    const CRect max = Button(kHitMaxButton)->GetRect();
    const CRect min = Button(kHitMinButton)->GetRect();
    // Deflating the 22 by 16 button by 6 and 3 on each side leaves a glyph square of 10 by 10.
    const CRect glyph = [](CRect r) {
        r.DeflateRect(6, 3);
        return r;
    }(close);
    // The three buttons take up 66 pixels, so 80 from the right edge is bare caption.
    EXPECT_EQ(FrameLookColors::activeCaption, surface.Color(caption.right - 80, caption.top + 1));
    EXPECT_EQ(FrameLookColors::border, surface.Color(0, window.Height() / 2));
    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    EXPECT_EQ(FrameLookColors::icon, surface.Color(caption.left + 1 + iconSize / 2, caption.CenterPoint().y));
    int titlePixels = 0;
    // Counts title pixels in a band to the right of the icon. Only exact colour matches count, so
    // smoothed letter edges do not, and the check asks for a minimum instead of a fixed number.
    for (int x = caption.left + iconSize + 6; x < caption.left + iconSize + 80; ++x) {
        for (int y = caption.top; y < caption.bottom; ++y)
            titlePixels += surface.Color(x, y) == FrameLookColors::title ? 1 : 0;
    }
    EXPECT_GT(titlePixels, 20) << "the title is drawn in the look's caption text colour";

    // Close: a cross through the middle, face at the glyph's side middles.
    EXPECT_EQ(FrameLookColors::glyph, surface.Color(glyph.left, glyph.top));
    // This pixel lies on the second diagonal: in a 10 by 10 glyph it is (8, 1), next to the corner
    // (9, 0).
    EXPECT_EQ(FrameLookColors::glyph, surface.Color(glyph.right - 2, glyph.top + 1));
    EXPECT_EQ(FrameLookColors::buttonFace, surface.Color(glyph.left, glyph.CenterPoint().y));
    EXPECT_EQ(FrameLookColors::buttonFace, surface.Color(close.left + 1, close.top + 1));
    // Maximise: a hollow box.
    EXPECT_EQ(FrameLookColors::glyph, surface.Color(max.left + 6, max.CenterPoint().y));
    // The left edge is drawn and the middle is not, which tells a hollow box from a filled one.
    EXPECT_EQ(FrameLookColors::buttonFace, surface.Color(max.CenterPoint().x, max.CenterPoint().y));
    // Minimise: a bar at the bottom only.
    EXPECT_EQ(FrameLookColors::glyph, surface.Color(min.CenterPoint().x, min.bottom - 4));
    EXPECT_EQ(FrameLookColors::buttonFace, surface.Color(min.CenterPoint().x, min.CenterPoint().y));

    // Hot and pressed states repaint only their button, in the state's colour.
    CTestFrameLook::paintClips.clear();
    MoveOver(close.CenterPoint());
    ASSERT_FALSE(CTestFrameLook::paintClips.empty());
    EXPECT_EQ(close, CTestFrameLook::paintClips.back());
    Press(close.CenterPoint());
    // The surface has to be painted again after each change of state, because it still holds the
    // picture from the last PaintNonClient call on it.
    frame->caption.PaintNonClient(&surface.Dc());
    EXPECT_EQ(FrameLookColors::buttonPressed, surface.Color(close.left + 1, close.top + 1));
    EXPECT_EQ(FrameLookColors::buttonFace, surface.Color(max.left + 1, max.top + 1));
    // Ends the press on the close button without a command: the pointer leaves it and the release
    // falls on bare caption. Only the move after that can make the maximise button hot in the
    // ordinary way.
    MoveOver(caption.CenterPoint());
    MoveOver(max.CenterPoint());
    Release(caption.CenterPoint());
    MoveOver(max.CenterPoint());
    frame->caption.PaintNonClient(&surface.Dc());
    EXPECT_EQ(FrameLookColors::buttonHot, surface.Color(max.left + 1, max.top + 1));
    EXPECT_EQ(FrameLookColors::buttonFace, surface.Color(close.left + 1, close.top + 1));

    frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
    frame->caption.PaintNonClient(&surface.Dc());
    surface.SavePng("frame_caption_inactive");
    EXPECT_EQ(FrameLookColors::inactiveCaption, surface.Color(caption.right - 80, caption.top + 1));
}

TEST_F(FrameCaptionTest, MaximisedButtonShowsRestoreAndSizeStopsAtTheWorkArea)
{
    Open();
    frame->passSysCommands = TRUE;
    frame->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(frame->IsZoomed());
    // While the frame is maximised the same button stands for the opposite command.
    EXPECT_EQ(UINT(SC_RESTORE), Button(kHitMaxButton)->GetSysCommand(*frame));

    CRect expected;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(frame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
    // The position is relative to the monitor, not to the virtual screen. On a second monitor
    // starting at x 1920 whose work area also starts there, the expected left is 1920 - 1920 = 0.
    expected = CRect(CPoint(info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top),
                     CRect(info.rcWork).Size());
    CRect rect;
    frame->caption.GetMaximizedRect(rect);
    EXPECT_EQ(expected, rect);

    // An auto-hide task bar at the bottom keeps 2 pixels of the screen.
    const int saved[2] = {g_globalUiData.autoHideTaskbarEdges[0], g_globalUiData.autoHideTaskbarEdges[1]};
    g_globalUiData.autoHideTaskbarEdges[0] = 8;
    g_globalUiData.autoHideTaskbarEdges[1] = TRUE;
    frame->caption.GetMaximizedRect(rect);
    EXPECT_EQ(expected.bottom - 2, rect.bottom);
    MINMAXINFO minMax = {};
    frame->caption.OnGetMinMaxInfo(&minMax);
    EXPECT_EQ(expected.Height() - 2, minMax.ptMaxSize.y);
    // Both sizes are passed by reference and cut down: with a work area of 1920 by 1040, a request
    // for 5000 by 5000 comes back as 1920 by 1038.
    int cx = 5000, cy = 5000;
    frame->caption.OnWindowPosChanging(cx, cy);
    EXPECT_EQ(expected.Width(), cx);
    EXPECT_EQ(expected.Height() - 2, cy);
    g_globalUiData.autoHideTaskbarEdges[0] = saved[0];
    g_globalUiData.autoHideTaskbarEdges[1] = saved[1];
    frame->ShowWindow(SW_RESTORE);
}

TEST_F(FrameCaptionTest, BackToTheBaseLookRestoresTheSystemFrame)
{
    Open();
    ASSERT_EQ(0u, frame->GetStyle() & WS_BORDER);
    CLxVisualManager::SetDefaultManager(nullptr);
    // The frame is told of the new look by this message and then gives the system its border back.
    frame->SendMessage(CLxVisualManager::ChangeMessage());
    EXPECT_FALSE(frame->caption.IsOwnerDrawCaption());
    EXPECT_NE(0u, frame->GetStyle() & WS_BORDER);
    EXPECT_FALSE(frame->caption.OnNcPaint());
    // The button object is still there after the switch, so the 0 below comes from the look no
    // longer drawing the caption, not from a missing button.
    const CRect close = Button(kHitCloseButton)->GetRect();
    EXPECT_EQ(0u, frame->caption.OnNcHitTest(Screen(close.CenterPoint())));
}

TEST_F(FrameCaptionTest, NonClientSizeMakesRoomForTheCaptionAndTheLooksBorder)
{
    Open();
    const CSize borders = g_globalUtils.GetWindowBorders(frame.get());
    const int caption = ::GetSystemMetrics(SM_CYCAPTION);
    // Without a border of the look, only the caption height is added at the top. With the look's
    // border of 3, each side moves out by the system border less 3: borders of 8 and a caption of
    // 23 turn (0, 0, 400, 300) into (-5, 18, 405, 305). The answer is 1 only in the maximised
    // case.
    struct Case {
        BOOL ownBorder;
        BOOL maximized;
        CRect expected;
        int answer;
    } cases[] = {
        {FALSE, FALSE, CRect(0, caption, 400, 300), 0},
        {TRUE, FALSE, CRect(3 - borders.cx, caption + 3 - borders.cy, 400 + borders.cx - 3, 300 + borders.cy - 3), 0},
        {FALSE, TRUE, CRect(0, caption, 400, 300), 1},
    };
    for (const Case& c : cases) {
        // The border setting has to be in place before the frame is shown in its new state and
        // measured.
        CTestFrameLook::ownBorder = c.ownBorder;
        frame->passSysCommands = TRUE;
        frame->ShowWindow(c.maximized ? SW_MAXIMIZE : SW_RESTORE);
        NCCALCSIZE_PARAMS params = {};
        params.rgrc[0] = CRect(0, 0, 400, 300);
        EXPECT_EQ(c.answer, frame->caption.OnNcCalcSize(TRUE, &params)) << c.ownBorder << c.maximized;
        EXPECT_EQ(c.expected, CRect(params.rgrc[0])) << c.ownBorder << c.maximized;
    }
    frame->ShowWindow(SW_RESTORE);
}

TEST_F(FrameCaptionTest, ToolWindowsGetTheSmallCaption)
{
    frame = std::make_unique<CCaptionTestFrame>();
    // Created directly because Open takes only a style, and the small caption depends on the
    // extended style WS_EX_TOOLWINDOW.
    ASSERT_TRUE(frame->CreateEx(WS_EX_TOOLWINDOW, nullptr, L"Tool",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, CRect(40, 40, 300, 200),
                                nullptr, 0));
    frame->ShowWindow(SW_SHOWNORMAL);
    const CRect caption = frame->caption.GetCaptionRect();
    EXPECT_EQ(::GetSystemMetrics(SM_CYSMCAPTION), caption.Height());
    // A fatal check, since the lines below use the close button without testing for null.
    ASSERT_EQ(std::vector<UINT>{kHitCloseButton}, ButtonCodes(frame->caption));
    const CRect close = Button(kHitCloseButton)->GetRect();
    // The button has to shrink with the small caption, leaving at least 2 pixels of its height
    // free; the exact size is left open.
    EXPECT_LE(close.Height(), caption.Height() - 2);
    EXPECT_EQ(caption.right, close.right);
    EXPECT_GE(close.top, caption.top);
    EXPECT_LE(close.bottom, caption.bottom);
}

TEST_F(FrameCaptionTest, MinimisedCaptionIsNarrowedAndCentred)
{
    Open();
    frame->passSysCommands = TRUE;
    frame->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(frame->IsIconic());
    CRect window;
    // Read after minimising, because the expected caption is worked out from the small window's
    // own size.
    frame->GetWindowRect(&window);
    const CRect caption = frame->caption.GetCaptionRect();
    const int height = ::GetSystemMetrics(SM_CYCAPTION);
    // The caption is inset by the dialog frame width on both sides and centred in height: in a
    // window 31 high with a caption of 23, it runs from 4 to 27.
    EXPECT_EQ(CRect(::GetSystemMetrics(SM_CXDLGFRAME), (window.Height() - height) / 2,
                    window.Width() - ::GetSystemMetrics(SM_CXDLGFRAME), (window.Height() - height) / 2 + height),
              caption);
    frame->ShowWindow(SW_RESTORE);
}

TEST_F(FrameCaptionTest, SizeChangesUpdateTheWindowRegion)
{
    Open();
    // The counter is static and has been running since earlier windows, so only its change across
    // a step means anything.
    const int before = CTestFrameLook::regionUpdates;
    frame->SetWindowPos(nullptr, 0, 0, 500, 320, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(CTestFrameLook::regionUpdates, before);
    // The flag must be down again once the update is over.
    EXPECT_FALSE(frame->caption.m_inRegionUpdate);
    const int afterSize = CTestFrameLook::regionUpdates;
    // The notice goes straight to the caption without moving the window. SWP_NOSIZE marks it as a
    // pure move, and the zero width and height then carry no meaning.
    WINDOWPOS moveOnly = {frame->GetSafeHwnd(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER};
    frame->caption.OnWindowPosChanged(&moveOnly);
    EXPECT_EQ(afterSize, CTestFrameLook::regionUpdates) << "a move keeps the region";
}

TEST_F(FrameCaptionTest, TheLookIsToldOfEachApplicationActivation)
{
    Open();
    // Opening and showing the frame may already have recorded activations, so the list starts
    // empty here.
    CTestFrameLook::appActivations.clear();
    frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    // Comparing the whole list checks the frame, the order and the number of notices together.
    const std::vector<std::pair<CWnd*, BOOL>> expected = {{frame.get(), FALSE}, {frame.get(), TRUE}};
    EXPECT_EQ(expected, CTestFrameLook::appActivations);
}
