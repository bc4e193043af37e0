// The library progress bar in a real window: who paints, the bar through the look, the sweep and the dots.
#include "tests/TestSurface.h"
#include "SmallControlsTestSupport.h"
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CountingProgress : public CLxProgressCtrl
{
public:
    void OnDraw(CDC* pDC) override
    {
        ++draws;
        CLxProgressCtrl::OnDraw(pDC);
    }
    int draws = 0;
};

class ProgressCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(parent.Make()); }
    void TearDown() override { parent.DestroyWindow(); }

    void Make(DWORD style, CRect rect = CRect(0, 0, 200, 20))
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, rect, &parent, 9));
    }
    // Paints the control through WM_PAINT and answers how often OnDraw ran.
    int PaintCount()
    {
        const int before = bar.draws;
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return bar.draws - before;
    }

    SmallControlsParent parent;
    CountingProgress bar;
};

bool NearColor(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

TEST_F(ProgressCtrlTest, SystemPaintsUnlessStyledOrOwnMarquee)
{
    Make(0);
    EXPECT_FALSE(bar.IsSelfDrawn());
    EXPECT_EQ(0, PaintCount());
    EXPECT_EQ(0, bar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0));
    EXPECT_TRUE(bar.visualManagerMode);
    EXPECT_EQ(1, PaintCount());
    EXPECT_TRUE(bar.SendMessage(WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(0, bar.SendMessage(LXM_ONSETCONTROLAERO, TRUE, 0));
    EXPECT_TRUE(bar.onGlass);
}

TEST_F(ProgressCtrlTest, MarqueeStylesOneAndTwoPaintThemselves_StyleZeroDoesNot)
{
    Make(PBS_MARQUEE);
    struct Case {
        int style;
        int draws;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
        bar.marqueeStyle = c.style;
        EXPECT_EQ(c.draws, PaintCount()) << "style " << c.style;
    }
}

TEST_F(ProgressCtrlTest, StyledBar_FillsTheReachedShareInsideASunkenTrack)
{
    struct Case {
        DWORD style;
        CRect rect;
        CPoint filled, empty;
    };
    const Case cases[] = {
        {0, CRect(0, 0, 200, 20), CPoint(50, 10), CPoint(150, 10)},
        {PBS_VERTICAL, CRect(0, 0, 20, 200), CPoint(10, 150), CPoint(10, 50)},  // fills from the bottom
    };
    for (const Case& c : cases) {
        Make(c.style, c.rect);
        bar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0);
        bar.SetRange32(0, 100);
        bar.SetPos(50);
        TestSurface surface(c.rect.Width(), c.rect.Height(), RGB(1, 2, 3));
        EXPECT_EQ(0, PrintClientInto(bar, surface.Dc()));
        EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(c.filled.x, c.filled.y));
        EXPECT_NE(g_globalUiData.highlightColor, surface.Color(c.empty.x, c.empty.y));
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(0, 0)) << "sunken track";
        EXPECT_EQ(g_globalUiData.barHighlightColor, surface.Color(c.rect.Width() - 1, c.rect.Height() - 1));
        bar.DestroyWindow();
    }
}

TEST_F(ProgressCtrlTest, PrintClient_WithoutClientFlagDrawsNothing)
{
    Make(0);
    bar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0);
    TestSurface surface(200, 20, RGB(1, 2, 3));
    EXPECT_EQ(0, PrintClientInto(bar, surface.Dc(), PRF_NONCLIENT));
    EXPECT_EQ(RGB(1, 2, 3), surface.Color(0, 0));
}

TEST_F(ProgressCtrlTest, Sweep_BarColourWithALightBandAtTheMarqueePosition)
{
    Make(PBS_MARQUEE);
    bar.marqueeStyle = 2;
    bar.barColor = RGB(160, 0, 0);
    const COLORREF light = CLxDrawManager::SetColorLightness(RGB(160, 0, 0), 0.97);
    TestSurface surface(200, 20);
    PrintClientInto(bar, surface.Dc());
    const COLORREF background = surface.Color(100, 10);
    EXPECT_FALSE(NearColor(RGB(160, 0, 0), background, 40)) << "only the background while the marquee is off";
    EXPECT_FALSE(NearColor(light, background, 4));

    bar.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    bar.marqueePos = 50;  // the band covers the bar: colour at the edges, light in the middle
    PrintClientInto(bar, surface.Dc());
    EXPECT_TRUE(NearColor(RGB(160, 0, 0), surface.Color(0, 10), 12));
    EXPECT_TRUE(NearColor(light, surface.Color(100, 10), 12));
    EXPECT_TRUE(NearColor(RGB(160, 0, 0), surface.Color(199, 10), 12));

    bar.marqueePos = 0;  // the band lies left of the bar
    PrintClientInto(bar, surface.Dc());
    EXPECT_EQ(RGB(160, 0, 0), surface.Color(100, 10));
    bar.SendMessage(PBM_SETMARQUEE, FALSE, 0);
}

TEST_F(ProgressCtrlTest, MarqueeTimer_StepsPositionAndWraps_StopsWhenOff)
{
    Make(PBS_MARQUEE);
    bar.SendMessage(PBM_SETMARQUEE, TRUE, 0);
    EXPECT_TRUE(bar.marqueeOn);
    bar.marqueePos = 99;
    const int expected[] = {100, 0, 1};
    for (int pos : expected) {
        bar.SendMessage(WM_TIMER, CLxProgressCtrl::kMarqueeTimer, 0);
        EXPECT_EQ(pos, bar.marqueePos);
    }
    bar.SendMessage(PBM_SETMARQUEE, FALSE, 0);
    EXPECT_FALSE(bar.marqueeOn);
    EXPECT_FALSE(bar.KillTimer(CLxProgressCtrl::kMarqueeTimer)) << "the timer was already gone";
}

TEST_F(ProgressCtrlTest, Dots_StartFromTheNearEdgeAndStopHidden)
{
    Make(PBS_MARQUEE);
    bar.marqueeStyle = 1;
    for (int round = 0; round < 2; ++round) {  // off and on again restarts every dot
        bar.SendMessage(PBM_SETMARQUEE, TRUE, 0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(i, bar.dots[i].index);
            EXPECT_EQ(200, bar.dots[i].end);
            EXPECT_TRUE(bar.dots[i].firstLeg);
            EXPECT_TRUE(bar.dots[i].IsRunning());
            EXPECT_EQ(&bar, bar.dots[i].progress);
        }
        bar.SendMessage(PBM_SETMARQUEE, FALSE, 0);
        for (const CLxProgressMarqueeObject& dot : bar.dots) {
            EXPECT_FALSE(dot.IsRunning());
            EXPECT_EQ(-1, dot.current);
        }
    }
}

TEST_F(ProgressCtrlTest, Dots_DrawnAsSquaresInTheBarColour_HiddenOnesLeaveTheBackground)
{
    Make(PBS_MARQUEE);
    bar.marqueeStyle = 1;
    bar.barColor = RGB(0, 0, 200);
    bar.dots[0].current = 0;  // hidden
    bar.dots[1].current = 40;
    bar.dots[2].current = -1;
    TestSurface surface(200, 20);
    PrintClientInto(bar, surface.Dc());
    const int d = 5;  // at 96 dpi
    EXPECT_EQ(RGB(0, 0, 200), surface.Color(40 + d / 2, 10));
    EXPECT_NE(RGB(0, 0, 200), surface.Color(40, 10)) << "shrunk by a pixel on each side";
    EXPECT_NE(RGB(0, 0, 200), surface.Color(2, 10));
    int coloured = 0;
    for (int x = 0; x < 200; ++x)
        coloured += surface.Color(x, 10) == RGB(0, 0, 200) ? 1 : 0;
    EXPECT_EQ(d - 2, coloured);
}
