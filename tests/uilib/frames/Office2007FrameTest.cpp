// The single-document frame switched to the Office 2007 look while it is open: its caption is then painted
// from the style's caption image, and switching back gives the system caption again.
#include "FrameFixture.h"

#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2007.h"

#include <vector>

namespace {

// The colour the frame shows at a point of its window (non-client area included).
COLORREF WindowPixel(HWND window, CPoint point)
{
    HDC dc = ::GetWindowDC(window);
    const COLORREF color = ::GetPixel(dc, point.x, point.y);
    ::ReleaseDC(window, dc);
    return color;
}

// The centre colour of a stacked state of a renderer's image.
COLORREF RendererStateCentre(CLxControlRenderer& renderer, int state)
{
    const CRect image = renderer.GetParams().imageRect;
    BITMAP info = {};
    HBITMAP bitmap = renderer.GetImages().GetImageWell();
    if (bitmap == nullptr || !::GetObject(bitmap, sizeof(info), &info) || info.bmBitsPixel != 32)
        return (COLORREF)-2;
    const int y = state * image.Height() + image.Height() / 2;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF color = ::GetPixel(dc, image.Width() / 2, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return color;
}

class Office2007FrameTest : public FrameTest {
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        CLxVisualManager::SetDefaultManager(nullptr);
    }
    void Repaint()
    {
        // The application's frame keeps no Windows menu (its menu bar shows the menu), so the look draws it.
        ::SetMenu(frameHandle, nullptr);
        frame->GetFrameImpl().hasWindowsMenu = FALSE;
        frame->SendMessage(CLxVisualManager::ChangeMessage());
        frame->SetWindowPos(nullptr, 40, 40, 640, 480, SWP_NOZORDER | SWP_FRAMECHANGED);
        frame->ShowWindow(SW_SHOWNORMAL);
        ::RedrawWindow(frameHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // A point of the caption line clear of the icon, the centred title and the buttons.
    CPoint CaptionPoint() const
    {
        const CSize borders(::GetSystemMetrics(SM_CXSIZEFRAME), ::GetSystemMetrics(SM_CYSIZEFRAME));
        return CPoint(120, borders.cy + ::GetSystemMetrics(SM_CYCAPTION) / 2);
    }
};

} // namespace

TEST_F(Office2007FrameTest, OpenFrameSwitchesToTheLookAndBack)
{
    Repaint();
    const COLORREF before = WindowPixel(frameHandle, CaptionPoint());

    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    if (!look->IsOwnerDrawnFrame())
        GTEST_SKIP() << "desktop composition or a low-colour screen: the look leaves the frame to the system";
    Repaint();
    const COLORREF active = RendererStateCentre(look->captionAppBorderRenderer, 0);
    const COLORREF inactive = RendererStateCentre(look->captionAppBorderRenderer, 1);
    ASSERT_NE(active, inactive);
    // The caption shows the image of the frame's activation state: inactive while another window is active.
    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 700, 80, 200, 120,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    for (const HWND activate : {other, frameHandle}) {
        ::SetForegroundWindow(activate);
        ::SetActiveWindow(activate);
        PumpThroughAppLoop();
        ::RedrawWindow(frameHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_EQ(activate, ::GetActiveWindow());
        const BOOL isActive = activate == frameHandle;
        EXPECT_EQ(isActive ? active : inactive, WindowPixel(frameHandle, CaptionPoint()))
            << std::hex << active << " " << inactive << " active " << isActive;
    }
    ::DestroyWindow(other);
    PumpThroughAppLoop();
    const COLORREF shown = WindowPixel(frameHandle, CaptionPoint());

    // Another colour style repaints the open frame in its own caption colours.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlack));
    Repaint();
    ::SetActiveWindow(frameHandle);
    PumpThroughAppLoop();
    ::RedrawWindow(frameHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF black = WindowPixel(frameHandle, CaptionPoint());
    EXPECT_EQ(RendererStateCentre(look->captionAppBorderRenderer, 0), black);
    EXPECT_NE(black, shown);

    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    Repaint();
    EXPECT_EQ(WindowPixel(frameHandle, CaptionPoint()), before);
}

namespace {

// Runs what the activation changes posted and leaves the windows painted.
void Settle(HWND frame)
{
    PumpThroughAppLoop();
    ::RedrawWindow(frame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL StaysActive(CWnd* window)
{
    return (window->GetWndFlags() & CWnd::WF_STAYACTIVE) != 0;
}

} // namespace

// The frame keeps its caption active while its floating toolbar's mini frame is the active window, and
// draws it inactive once another top-level window is activated, from the frame or from the mini frame.
TEST_F(Office2007FrameTest, FrameStaysActiveWhileItsFloatingWindowIsActive)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    if (!look->IsOwnerDrawnFrame())
        GTEST_SKIP() << "desktop composition or a low-colour screen: the look leaves the frame to the system";
    Repaint();
    const COLORREF active = RendererStateCentre(look->captionAppBorderRenderer, 0);
    const COLORREF inactive = RendererStateCentre(look->captionAppBorderRenderer, 1);
    ASSERT_NE(active, inactive);

    frame->toolBar.SetAbilityFlags(kBarAbilityFloat);
    ASSERT_TRUE(frame->toolBar.FloatControlBar(CRect(300, 300, 500, 360), 0, true));
    PumpThroughAppLoop();
    CLxMiniFrameWnd* mini = frame->toolBar.GetParentMiniFrame();
    ASSERT_NE(nullptr, mini);
    const HWND miniHandle = mini->GetSafeHwnd();
    EXPECT_NE(0, mini->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));

    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 700, 80, 200, 120,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);

    struct Step {
        const wchar_t* name;
        HWND activate;
        BOOL stays;
    };
    const Step steps[] = {
        {L"frame", frameHandle, TRUE},       {L"mini frame", miniHandle, TRUE},
        {L"other from mini", other, FALSE},  {L"mini from other", miniHandle, TRUE},
        {L"frame again", frameHandle, TRUE}, {L"other from frame", other, FALSE},
    };
    for (const Step& step : steps) {
        ::SetForegroundWindow(step.activate);
        ::SetActiveWindow(step.activate);
        Settle(frameHandle);
        ASSERT_EQ(step.activate, ::GetActiveWindow()) << step.name;
        EXPECT_EQ(step.stays, StaysActive(frame)) << step.name;
        EXPECT_EQ(step.stays, look->IsFrameActive(frame)) << step.name;
        EXPECT_EQ(step.stays ? active : inactive, WindowPixel(frameHandle, CaptionPoint())) << step.name;
    }

    // The look's record of a non-client activation: disabled wins over the stay-active flag, which wins over
    // the activation the message carries.
    struct Record {
        BOOL enabled;
        BOOL stays;
        BOOL activation;
        BOOL recorded;
    };
    const Record records[] = {
        {TRUE, FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE, TRUE},   {TRUE, TRUE, FALSE, TRUE},
        {TRUE, TRUE, TRUE, TRUE},    {FALSE, TRUE, FALSE, FALSE}, {FALSE, TRUE, TRUE, FALSE},
    };
    const DWORD savedFlags = frame->GetWndFlags();
    for (const Record& r : records) {
        frame->EnableWindow(r.enabled);
        frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, r.stays ? CWnd::WF_STAYACTIVE : 0);
        EXPECT_TRUE(look->OnFrameNcActivate(frame, r.activation));
        EXPECT_EQ(r.recorded, look->IsFrameActive(frame)) << r.enabled << r.stays << r.activation;
        frame->UpdateWindow();
        EXPECT_EQ(r.recorded ? active : inactive, WindowPixel(frameHandle, CaptionPoint()))
            << r.enabled << r.stays << r.activation;
    }
    frame->EnableWindow(TRUE);
    frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, savedFlags & CWnd::WF_STAYACTIVE);

    // A disabled frame is drawn inactive though its floating window is the active one.
    ::SetActiveWindow(miniHandle);
    Settle(frameHandle);
    ASSERT_TRUE(StaysActive(frame));
    frame->EnableWindow(FALSE);
    frame->SendMessage(WM_NCACTIVATE, TRUE);
    Settle(frameHandle);
    EXPECT_FALSE(look->IsFrameActive(frame));
    EXPECT_EQ(inactive, WindowPixel(frameHandle, CaptionPoint()));
    frame->EnableWindow(TRUE);
    ::DestroyWindow(other);
}
