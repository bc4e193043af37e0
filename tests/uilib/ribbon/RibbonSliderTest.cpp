// Tests of the ribbon slider and progress bar in a host window: sizes, thumb placement, dragging, keys, zoom buttons,
// sliders of one command outside a ribbon bar keeping their own positions, and the filled part of the progress bar drawn at several positions.
#include "RibbonFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonSlider.h"

namespace {

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 760, 300)));
        panel = category.AddPanel(L"Zoom");
        slider = new CLxRibbonSlider(0x9601, 200);
        slider->hasZoomButtons = TRUE;
        twin = new CLxRibbonSlider(0x9601, 100);
        upright = new CLxRibbonSlider(0x9602, 90, 0x2);
        panel->Add(slider);
        panel->Add(twin);
        panel->Add(upright);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        PumpRibbon(20);
    }
    void TearDown() override { host.DestroyHost(); }

    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPanel* panel = nullptr;
    CLxRibbonSlider* slider = nullptr;
    CLxRibbonSlider* twin = nullptr;
    CLxRibbonSlider* upright = nullptr;
};

// A click whose press, move and release are queued together, as a quick click is: on a busy machine the button's
// repeat timer cannot come between them. Released where pressed unless another point is given.
void QuickClick(CWnd& window, CPoint client, const CPoint* releaseAt = nullptr)
{
    CPoint release = releaseAt != nullptr ? *releaseAt : client;
    window.ClientToScreen(&client);
    window.ClientToScreen(&release);
    ::SetCursorPos(client.x, client.y);
    PumpRibbon(30);
    INPUT inputs[3] = {ScreenMouseInput(MOUSEEVENTF_LEFTDOWN),
                       ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, release),
                       ScreenMouseInput(MOUSEEVENTF_LEFTUP)};
    ::SendInput(3, inputs, sizeof(INPUT));
    PumpUntilInputHandled();
    PumpRibbon(60);
}

} // namespace

TEST(RibbonSliderLayout, SizesAndThumbPlacement)
{
    CLxRibbonSlider slider(1, 200);
    CClientDC dc(nullptr);
    EXPECT_EQ(CSize(200, 18), slider.GetRegularSize(&dc));
    slider.hasZoomButtons = TRUE;
    EXPECT_EQ(CSize(236, 18), slider.GetRegularSize(&dc));
    slider.hasZoomButtons = FALSE;
    // A 200-pixel channel: the element is 210 wide, the thumb's half (5) kept at both ends.
    slider.SetRect(CRect(10, 10, 220, 28));
    slider.OnBeforeLayout(&dc);
    EXPECT_EQ(CRect(15, 10, 215, 28), slider.channelRect);
    slider.SetPos(50, FALSE);
    EXPECT_EQ(115, slider.thumbRect.CenterPoint().x) << "the thumb's centre is 100 pixels along the channel";
    EXPECT_EQ(10, slider.thumbRect.Width());
    slider.SetPos(500, FALSE);
    EXPECT_EQ(100, slider.position) << "clamped to the range";
    // Vertical: the minimum is at the bottom.
    CLxRibbonSlider upright(2, 100, 0x2);
    EXPECT_TRUE(upright.IsWideLayout());
    EXPECT_EQ(CSize(100, 100), upright.GetRegularSize(&dc));
    upright.SetRect(CRect(0, 0, 30, 110));
    upright.OnBeforeLayout(&dc);
    EXPECT_EQ(105, upright.thumbRect.CenterPoint().y);
    // On the quick access toolbar it lies down, 50 long.
    upright.isQuickAccessCopy = TRUE;
    EXPECT_EQ(CSize(50, 18), upright.GetRegularSize(&dc));
    // An empty range has no thumb and every point is the minimum.
    CLxRibbonSlider flat(3, 100);
    flat.rangeMax = 0;
    flat.SetRect(CRect(0, 0, 110, 18));
    flat.OnBeforeLayout(&dc);
    EXPECT_TRUE(flat.thumbRect.IsRectEmpty());
    EXPECT_EQ(0, flat.GetPosFromPoint(CPoint(80, 9)));
}

TEST_F(SliderTest, DragMovesTheThumbAndSendsTheCommand)
{
    ASSERT_FALSE(slider->thumbRect.IsRectEmpty());
    const int twinAt = twin->position;
    const CRect channel = slider->channelRect;
    const CPoint start = slider->thumbRect.CenterPoint();
    const CPoint end(channel.left + channel.Width() * 3 / 4, start.y);
    PressMoveRelease(host.strip, start, end);
    EXPECT_NEAR(75, slider->position, 1);
    EXPECT_NEAR(end.x, slider->thumbRect.CenterPoint().x, 1);
    ASSERT_FALSE(host.commands.empty());
    EXPECT_EQ(0x9601u, host.commands.back());
    // Sliders of one command follow each other only among the elements of a ribbon bar (the quick access tests show
    // that); this host is none, so the other slider of the command stays.
    EXPECT_EQ(twinAt, twin->position);
    // A click on the track jumps there.
    ClickClient(host.strip, CPoint(channel.left + channel.Width() / 4, start.y));
    EXPECT_NEAR(25, slider->position, 1);
    EXPECT_EQ(twinAt, twin->position);
}

TEST_F(SliderTest, ZoomButtonsStepByAPageAndRepeatWhileHeld)
{
    slider->SetPos(50, TRUE);
    QuickClick(host.strip, slider->zoomInRect.CenterPoint());
    EXPECT_EQ(60, slider->position);
    QuickClick(host.strip, slider->zoomOutRect.CenterPoint());
    EXPECT_EQ(50, slider->position);
    // Pressed on the minus button and released over the plus button: nothing.
    const CPoint plus = slider->zoomInRect.CenterPoint();
    QuickClick(host.strip, slider->zoomOutRect.CenterPoint(), &plus);
    EXPECT_EQ(50, slider->position);
    // Held, the minus button repeats until the minimum.
    host.strip.autoRepeats = 0;
    HoldClient(host.strip, slider->zoomOutRect.CenterPoint(), 700);
    EXPECT_GT(host.strip.autoRepeats, 0);
    EXPECT_LT(slider->position, 40);
}

TEST_F(SliderTest, KeysMoveTheSliderByTheTable)
{
    struct Key {
        bool vertical;
        bool zoom;
        WORD key;
        int from;
        int expected;
    };
    const Key keys[] = {
        {false, false, VK_RIGHT, 50, 51},   {false, false, VK_LEFT, 50, 49},    {false, false, VK_UP, 50, 50},
        {false, false, VK_NEXT, 50, 60},    {false, false, VK_PRIOR, 50, 40},   {false, false, VK_HOME, 50, 0},
        {false, false, VK_END, 50, 100},    {false, false, VK_ADD, 50, 50},     {false, true, VK_ADD, 50, 60},
        {false, true, VK_SUBTRACT, 50, 40}, {false, false, VK_RIGHT, 100, 100}, {true, false, VK_UP, 50, 51},
        {true, false, VK_DOWN, 50, 49},     {true, false, VK_LEFT, 50, 50},     {true, false, VK_PRIOR, 50, 60},
        {true, false, VK_NEXT, 50, 40},     {true, false, VK_HOME, 50, 100},    {true, false, VK_END, 50, 0},
    };
    for (const Key& k : keys) {
        CLxRibbonSlider* target = k.vertical ? upright : slider;
        target->hasZoomButtons = k.zoom;
        target->SetPos(k.from, TRUE);
        host.strip.keyElement = target;
        host.commands.clear();
        TypeKey(k.key);
        PumpRibbon(20);
        EXPECT_EQ(k.expected, target->position) << "key " << k.key << (k.vertical ? " vertical" : " horizontal");
        EXPECT_EQ(k.expected != k.from, !host.commands.empty()) << "key " << k.key;
    }
    // Vertical: the thumb goes up as the position grows.
    upright->SetPos(0, TRUE);
    const int bottom = upright->thumbRect.top;
    upright->SetPos(80, TRUE);
    EXPECT_LT(upright->thumbRect.top, bottom);
}

TEST_F(SliderTest, ThumbIsDrawnWhereThePositionPutsIt)
{
    const int width = panel->rect.right + 4;
    const int height = panel->rect.bottom + 4;
    slider->SetPos(20, FALSE);
    const CRect left = slider->thumbRect;
    TestSurface atLeft(width, height);
    host.strip.Paint(&atLeft.Dc());
    slider->SetPos(80, FALSE);
    const CRect right = slider->thumbRect;
    TestSurface atRight(width, height);
    host.strip.Paint(&atRight.Dc());
    // Pixels that changed between the two paintings, inside a rectangle.
    auto changed = [&](const CRect& area) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                count += atLeft.Color(x, y) != atRight.Color(x, y) ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(changed(left), left.Width() * left.Height() / 4) << "the thumb left its old place";
    EXPECT_GT(changed(right), right.Width() * right.Height() / 4) << "and shows at its new one";
    const CRect between(left.right + 2, slider->rect.top, right.left - 2, slider->rect.bottom);
    EXPECT_EQ(0, changed(between)) << "the track between them is the same";
    atRight.SavePng("sliders");
}

// ---- Progress bar ----

TEST(RibbonProgressBar, ChunkRectangles)
{
    CLxRibbonProgressBar bar(1, 200, 20);
    const CRect track(0, 0, 200, 10);
    CRect filled;
    struct Case {
        int position;
        int right;
    };
    for (const Case& c : {Case{0, 0}, Case{25, 50}, Case{50, 100}, Case{100, 200}}) {
        bar.SetPos(c.position, FALSE);
        bar.CalcChunkRect(track, filled);
        EXPECT_EQ(c.right, c.position == 0 ? filled.Width() : filled.right) << c.position;
    }
    bar.SetPos(-20, FALSE);
    EXPECT_EQ(0, bar.position) << "clamped to the range";
    // Endless: a block of at most min(3 x 10, 200 / 6) = 30 pixels, shorter at the ends.
    bar.SetInfiniteMode(TRUE);
    for (int position : {0, 10, 50, 90, 100}) {
        bar.SetPos(position, FALSE);
        bar.CalcChunkRect(track, filled);
        EXPECT_LE(filled.Width(), 30) << position;
        EXPECT_GE(filled.left, track.left);
        EXPECT_LE(filled.right, track.right);
    }
    bar.SetPos(50, FALSE);
    bar.CalcChunkRect(track, filled);
    EXPECT_EQ(30, filled.Width());
    // Vertical bars fill from the bottom.
    CLxRibbonProgressBar upright(2, 20, 100, TRUE);
    upright.SetPos(25, FALSE);
    upright.CalcChunkRect(CRect(0, 0, 10, 100), filled);
    EXPECT_EQ(CRect(0, 75, 10, 100), filled);
    // A quick access copy of a vertical bar lies horizontally and fills from the left, normal and endless.
    upright.isQuickAccessCopy = TRUE;
    upright.CalcChunkRect(CRect(0, 0, 100, 10), filled);
    EXPECT_EQ(CRect(0, 0, 25, 10), filled);
    upright.SetInfiniteMode(TRUE);
    upright.SetPos(50, FALSE);
    upright.CalcChunkRect(CRect(0, 0, 100, 10), filled);
    EXPECT_EQ(CRect(50, 0, 66, 10), filled) << "min(3 x 10, 100 / 6) = 16 from the run's middle";
    // An empty range fills nothing.
    bar.SetInfiniteMode(FALSE);
    bar.SetRange(5, 5);
    bar.CalcChunkRect(track, filled);
    EXPECT_TRUE(filled.IsRectEmpty());
}

TEST(RibbonProgressBar, DrawsItsFilledPartAtSeveralPositions)
{
    RibbonHostFrame host;
    ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 500, 200)));
    CLxRibbonProgressBar bar(0x9610, 210, 30);
    bar.SetParentWnd(&host.strip);
    bar.SetRect(CRect(10, 10, 220, 40)); // bar 200 x 20 inside the 5-pixel inset
    const COLORREF fill = g_globalUiData.highlightColor;
    for (int position : {0, 30, 50, 100}) {
        bar.SetPos(position, FALSE);
        TestSurface surface(240, 60, RGB(255, 255, 255));
        bar.Draw(&surface.Dc());
        // The filled run along the middle row, and its right end.
        const int done = surface.CountColor(CRect(15, 25, 215, 26), fill);
        const int expected = position == 0 ? 0 : 2 * position - 2; // the chunk less 1 pixel at each end
        EXPECT_EQ(expected, done) << position;
        if (position > 0) {
            EXPECT_EQ(fill, surface.Color(15 + 2 * position - 2, 25));
            EXPECT_NE(fill, surface.Color(15 + 2 * position, 25));
        }
        if (position == 30)
            surface.SavePng("progress_30");
    }
    // An empty range draws nothing at all.
    bar.SetRange(10, 10);
    TestSurface blank(240, 60, RGB(255, 255, 255));
    bar.Draw(&blank.Dc());
    EXPECT_EQ(0, blank.CountOtherThan(CRect(0, 0, 240, 60), RGB(255, 255, 255)));
    host.DestroyHost();
}
