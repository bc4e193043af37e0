// What the docking area answers the looks: bar windows and their frames, floating state, the top-level frame,
// and what a change of look resets and redraws.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/TestSurface.h"
#include "uilib/docking/ReBar.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"
#include "DockBarFixture.h"

#include <gtest/gtest.h>

namespace {

class DockingLookServicesTest : public DockBarTest {};

TEST_F(DockingLookServicesTest, ADockedBarAndItsDockBarAnswerTheirWindowsFrameAndState)
{
    RowBar bar(120, 24, 30);
    DockPlaced(bar, 0xE810, CRect(0, 0, 120, 24));
    CLxDockingLookServices& looks = LxDockingLookServices();
    EXPECT_EQ(bar.GetSafeHwnd(), looks.BarWindow(&bar));
    EXPECT_EQ(frame.GetSafeHwnd(), looks.BarOwnerFrame(&bar));
    EXPECT_FALSE(looks.BarIsFloating(&bar));
    EXPECT_FALSE(looks.BarInMiniFrame(&bar));
    EXPECT_FALSE(looks.BarIsDockBar(&bar));
    EXPECT_TRUE(looks.BarIsDockBar(&Top()));
    EXPECT_EQ(frame.GetSafeHwnd(), looks.BarOwnerFrame(&Top()));
    LxBarLook look;
    ASSERT_TRUE(looks.ReadBar(&bar, look));
    EXPECT_EQ(LxBarPlain, look.kind);
}

TEST_F(DockingLookServicesTest, AFloatingBarAnswersFloatingInAMiniFrame)
{
    RowBar bar(120, 24, 30);
    DockPlaced(bar, 0xE811, CRect(0, 0, 120, 24));
    ASSERT_TRUE(bar.FloatControlBar(CRect(150, 150, 270, 200), DockMethodDoubleClick, true));
    ASSERT_NE(nullptr, bar.GetParentMiniFrame());
    CLxDockingLookServices& looks = LxDockingLookServices();
    EXPECT_EQ(bar.GetSafeHwnd(), looks.BarWindow(&bar));
    EXPECT_TRUE(looks.BarIsFloating(&bar));
    EXPECT_TRUE(looks.BarInMiniFrame(&bar));
    EXPECT_FALSE(looks.BarIsDockBar(&bar));
}

// The library's top-level frame is the in-place frame the frames area names; none without one.
class InPlaceFrameServices : public CLxFrameServices {
public:
    CFrameWnd* ActiveInPlaceFrame() override { return frame; }
    CFrameWnd* frame = nullptr;
};

TEST_F(DockingLookServicesTest, TheTopLevelFrameIsTheActiveInPlaceFrame)
{
    InPlaceFrameServices services;
    CLxFrameServices* previous = LxSetFrameServices(&services);
    EXPECT_EQ(nullptr, LxDockingLookServices().TopLevelFrame());
    services.frame = &frame;
    EXPECT_EQ(frame.GetSafeHwnd(), LxDockingLookServices().TopLevelFrame());
    LxSetFrameServices(previous);
}

// A caption bar reaches the looks as the control bar it is.
TEST_F(DockingLookServicesTest, ACaptionBarIsTheControlBarItIs)
{
    RowBar bar(120, 24, 30);
    ASSERT_TRUE(bar.Create(&frame, 0xE812));
    auto* caption = reinterpret_cast<CLxCaptionBar*>(static_cast<CObject*>(&bar));
    EXPECT_EQ(static_cast<CLxBaseControlBar*>(&bar), LxDockingLookServices().BarOfCaptionBar(caption));
    EXPECT_EQ(nullptr, LxDockingLookServices().BarOfCaptionBar(nullptr));
}

TEST_F(DockingLookServicesTest, ANewLookResetsTheDockingSwitches)
{
    const int mode = g_defaultDockingMode;
    CLxDockManager::recreateSmartDocking = FALSE;
    g_showPaneMenuButton = TRUE;
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager::GetInstance();
    EXPECT_TRUE(CLxDockManager::recreateSmartDocking);
    EXPECT_FALSE(g_showPaneMenuButton);
    // A temporary manager changes nothing.
    CLxDockManager::recreateSmartDocking = FALSE;
    g_showPaneMenuButton = TRUE;
    {
        CLxVisualManager temporary(TRUE);
    }
    EXPECT_FALSE(CLxDockManager::recreateSmartDocking);
    EXPECT_TRUE(g_showPaneMenuButton);
    g_showPaneMenuButton = FALSE;
    g_defaultDockingMode = mode;
}

// Counts the paints of its client area.
class CountingBar : public RowBar {
public:
    CountingBar() : RowBar(120, 24, 30) {}
    void PaintBar(CDC* pDC) override
    {
        ++paints;
        RowBar::PaintBar(pDC);
    }
    int paints = 0;
};

TEST_F(DockingLookServicesTest, RedrawingEverythingRepaintsTheFloatingBarsMiniFrames)
{
    CountingBar bar;
    DockPlaced(bar, 0xE813, CRect(0, 0, 120, 24));
    ASSERT_TRUE(bar.FloatControlBar(CRect(150, 150, 270, 200), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = bar.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    miniFrame->UpdateWindow();
    bar.UpdateWindow();
    bar.paints = 0;
    CLxVisualManager::RedrawAll();
    EXPECT_GE(bar.paints, 1);
    bar.paints = 0;
    LxDockingLookServices().RedrawAllMiniFrames();
    EXPECT_GE(bar.paints, 1);
}

// Stands in for the theme's rebar picture: a pattern anchored at the rectangle's top-left corner, so that a
// pixel tells where the rectangle it was drawn for began.
HRESULT WINAPI DrawAnchoredPattern(HTHEME, HDC dc, int, int, const RECT* rect, const RECT*)
{
    CRect clip;
    ::GetClipBox(dc, clip);
    clip.IntersectRect(clip, rect);
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x)
            ::SetPixelV(dc, x, y, RGB((x - rect->left) & 0xFF, (y - rect->top) & 0xFF, 90));
    return S_OK;
}

// Two bars in two rows of a rebar at the top of a frame: each shows its part of one rebar background laid over
// the frame from the top of its client area to its window's edges, so each pixel matches the frame position.
TEST(DockingRebarBackgroundTest, BarsInARebarShowOneBackgroundContinuousWithTheFrame)
{
    CFrameWnd host;
    ASSERT_TRUE(host.Create(nullptr, L"Rebar", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 300)));
    host.ShowWindow(SW_SHOWNOACTIVATE);
    CLxReBar rebar;
    ASSERT_TRUE(rebar.Create(&host));
    TestBar bars[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bars[i].CreateIn(&host, CRect(0, 0, 150, 26 + 10 * i), 301 + i, kBarAlignTop));
        ASSERT_TRUE(rebar.AddBar(&bars[i], nullptr, RBBS_BREAK | RBBS_CHILDEDGE));
    }
    rebar.SetWindowPos(nullptr, 0, 0, 380, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    LxBarLook look;
    ASSERT_TRUE(LxDockingLookServices().ReadBar(&bars[1], look));
    EXPECT_EQ(LxBarInReBar, look.kind);
    ASSERT_TRUE(LxDockingLookServices().ReadBar(&rebar, look));
    EXPECT_EQ(LxBarInReBar, look.kind);

    CLxVisualManager* manager = CLxVisualManager::GetInstance();
    const auto savedDraw = manager->drawThemeBackground;
    const HTHEME savedTheme = manager->themeRebar;
    manager->drawThemeBackground = DrawAnchoredPattern;
    if (manager->themeRebar == nullptr)
        manager->themeRebar = reinterpret_cast<HTHEME>(1);
    // The one background begins at the frame window's left edge and the top of its client area.
    CRect window;
    host.GetWindowRect(window);
    CPoint clientTop(0, 0);
    host.ClientToScreen(&clientTop);
    const CPoint anchor(window.left, clientTop.y);
    for (TestBar& bar : bars) {
        CRect barClient;
        bar.GetClientRect(barClient);
        CPoint origin(0, 0);
        bar.ClientToScreen(&origin);
        ASSERT_GT(origin.y, anchor.y);
        TestSurface part(barClient.Width(), barClient.Height());
        bar.PaintBar(&part.Dc());
        int differences = 0;
        for (int y = 0; y < barClient.Height(); ++y)
            for (int x = 0; x < barClient.Width(); x += 5) {
                const CPoint at = origin + CPoint(x, y) - anchor;
                differences += part.Color(x, y) != RGB(at.x & 0xFF, at.y & 0xFF, 90);
            }
        EXPECT_EQ(0, differences) << "bar " << bar.GetDlgCtrlID();
    }
    manager->drawThemeBackground = savedDraw;
    manager->themeRebar = savedTheme;
    host.DestroyWindow();
}

} // namespace
