// The library progress bar in a real window: who paints, the bar through the look, the sweep and the dots.
#include "tests/TestSurface.h"
#include "SmallControlsTestSupport.h"
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager2007.h"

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

// The filled part of a styled bar: the reached share truncated to whole pixels, and in the endless (marquee) look
// a block of a sixth of the length (a third when vertical) that the marquee position carries along the bar.
TEST_F(ProgressCtrlTest, StyledBar_FilledPartByRangeOrMarqueePosition)
{
    struct Case {
        const char* name;
        DWORD style;
        CRect rect;
        int upper, pos;           // the control's range 0 to upper and position; the marquee position for PBS_MARQUEE
        int filledFrom, filledTo; // along the axis: x, or y for a vertical bar
    };
    const Case cases[] = {
        {"a third of 200 pixels", 0, CRect(0, 0, 200, 20), 3, 1, 0, 66},
        // d = min(3 x 20, 200 / 6) = 33 beyond each end; the block starts at -33 + 266 x 50 / 100 = 100.
        {"endless, half way", PBS_MARQUEE, CRect(0, 0, 200, 20), 100, 50, 100, 133},
        {"endless, at the start", PBS_MARQUEE, CRect(0, 0, 200, 20), 100, 0, 0, 0},
        // d = min(3 x 20, 200 / 3) = 60; the block ends at 260 - 320 x 25 / 100 = 180 and starts 60 above.
        {"endless, vertical", PBS_MARQUEE | PBS_VERTICAL, CRect(0, 0, 20, 200), 100, 25, 120, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.style, c.rect);
        bar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0);
        if (c.style & PBS_MARQUEE) {
            bar.marqueePos = c.pos;
        } else {
            bar.SetRange32(0, c.upper);
            bar.SetPos(c.pos);
        }
        TestSurface surface(c.rect.Width(), c.rect.Height(), RGB(1, 2, 3));
        EXPECT_EQ(0, PrintClientInto(bar, surface.Dc()));
        const BOOL vertical = (c.style & PBS_VERTICAL) != 0;
        const int length = vertical ? c.rect.Height() : c.rect.Width();
        const int across = (vertical ? c.rect.Width() : c.rect.Height()) / 2;
        // The highlighted run along the axis; the look fills the part one pixel inside its edges.
        int first = -1, last = -1;
        for (int at = 0; at < length; ++at) {
            const COLORREF color = vertical ? surface.Color(across, at) : surface.Color(at, across);
            if (color == g_globalUiData.highlightColor) {
                first = first < 0 ? at : first;
                last = at;
            }
        }
        if (c.filledTo <= c.filledFrom) {
            EXPECT_EQ(-1, first) << "nothing filled";
        } else {
            EXPECT_EQ(c.filledFrom + 1, first);
            EXPECT_EQ(c.filledTo - 2, last);
        }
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

namespace {

// The centre colour of a state of a renderer's stacked image.
COLORREF StateCentre(CLxControlRenderer& renderer, int state)
{
    const CRect image = renderer.GetParams().imageRect;
    HBITMAP bitmap = renderer.GetImages().GetImageWell();
    if (bitmap == nullptr)
        return (COLORREF)-2;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF color = ::GetPixel(dc, image.Width() / 2, state * image.Height() + image.Height() / 2);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return color;
}

} // namespace

// In the Office 2007 look the control's range and position choose the marquee frame, and a vertical control
// fills from the bottom with the look's vertical parts, as a ribbon progress element does.
TEST_F(ProgressCtrlTest, Office2007Look_MarqueeFrameAndFillFollowTheControl)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    ASSERT_EQ(4, look->ribbonProgressInfinityRenderer.GetStateCount());
    const CRect corners = look->ribbonProgressBackRenderer.GetParams().cornerSizes;

    Make(PBS_MARQUEE, CRect(0, 0, 200, 20));
    bar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0);
    CRect inner(0, 0, 200, 20);
    inner.DeflateRect(corners.left, corners.top, corners.right, corners.bottom);
    struct Frame {
        int position;
        int frame;
    };
    // Four frames over the marquee positions 0 to 100.
    for (const Frame& f : {Frame{0, 0}, Frame{30, 1}, Frame{60, 2}, Frame{75, 2}, Frame{76, 3}, Frame{100, 3}}) {
        bar.marqueePos = f.position;
        TestSurface surface(200, 20, RGB(1, 2, 3));
        EXPECT_EQ(0, PrintClientInto(bar, surface.Dc()));
        EXPECT_EQ(StateCentre(look->ribbonProgressInfinityRenderer, f.frame),
                  surface.Color(inner.CenterPoint().x, inner.CenterPoint().y))
            << f.position;
    }
    bar.DestroyWindow();

    // Half way up a vertical bar: the fill below, the track above.
    Make(PBS_VERTICAL, CRect(0, 0, 20, 200));
    bar.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0);
    bar.SetRange32(0, 100);
    bar.SetPos(50);
    TestSurface surface(20, 200, RGB(1, 2, 3));
    EXPECT_EQ(0, PrintClientInto(bar, surface.Dc()));
    EXPECT_EQ(StateCentre(look->ribbonProgressNormalRenderer, 0), surface.Color(10, 180));
    EXPECT_EQ(StateCentre(look->ribbonProgressBackRenderer, 0), surface.Color(10, 20));
    bar.DestroyWindow();
    CLxVisualManager::SetDefaultManager(nullptr);
}
