// Outline drags: the drag frame follows real cursor moves of a docked bar and draws by exclusive-or.
#include "tests/uilib/docking/BarFixture.h"
#include "framework/Gdi.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DragFrameImpl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <vector>

namespace {
// A bar that records the float it is asked for and refuses it, so that it stays where it is.
class OutlineBar : public TestBar {
public:
    BOOL OnBeforeFloat(CRect& rect, int method) override
    {
        floats.emplace_back(rect, method);
        return FALSE;
    }
    std::vector<std::pair<CRect, int>> floats;
};

class DragFrameTest : public BarTest, protected BarMouse {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        m_savedMode = g_defaultDockingMode;
        g_defaultDockingMode = DockingModeOutline;
    }
    void TearDown() override
    {
        g_defaultDockingMode = m_savedMode;
        BarTest::TearDown();
    }
    int m_savedMode = 0;
};

// A white bitmap the outline is drawn on (the screen cannot be read back under Wine).
class OutlineCanvas {
public:
    OutlineCanvas()
    {
        HDC screen = ::GetDC(nullptr);
        dc.Attach(::CreateCompatibleDC(screen));
        m_bitmap = ::CreateCompatibleBitmap(screen, kSize, kSize);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(dc.m_hDC, m_bitmap);
        dc.FillSolidRect(0, 0, kSize, kSize, RGB(255, 255, 255));
    }
    ~OutlineCanvas()
    {
        ::SelectObject(dc.m_hDC, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(dc.Detach());
    }
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }
    // Whether any pixel of column x between two rows differs from white.
    bool ColumnTouched(int x, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                return true;
        return false;
    }

    static constexpr int kSize = 160;
    CDC dc;

private:
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};
} // namespace

TEST_F(DragFrameTest, OutlineShowsPastTheThresholdAtTheFloatingSize)
{
    struct Case {
        int floatingWidth;
        CPoint press;
        bool leftAtCursor; // the grab point lies outside the floating size
    } cases[] = {
        {200, CPoint(5, 5), false},
        {30, CPoint(60, 5), true},
    };
    for (const Case& c : cases) {
        OutlineBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000, kBarAbilityFloat));
        bar.GetRecentDockInfo().recentFloatingRect = CRect(300, 300, 300 + c.floatingWidth, 340);
        CRect start;
        bar.GetWindowRect(start);
        Press(bar, c.press);
        ASSERT_TRUE(bar.IsDragging());
        MoveBy(bar, CSize(1, 0)); // inside the drag threshold
        EXPECT_FALSE(bar.GetDragFrame().outlineShown);
        EXPECT_TRUE(bar.GetDragFrame().outlineRect.IsRectEmpty());
        MoveBy(bar, CSize(20, 30));
        const CRect outline = bar.GetDragFrame().outlineRect;
        EXPECT_TRUE(bar.GetDragFrame().outlineShown);
        EXPECT_EQ(c.floatingWidth, outline.Width());
        EXPECT_EQ(40, outline.Height());
        EXPECT_EQ(start.top + 30, outline.top);
        EXPECT_EQ(c.leftAtCursor ? m_cursor.x - 5 : start.left + 21, outline.left);
        EXPECT_EQ(g_globalUiData.dragFrameWidths[0], bar.GetDragFrame().lastOutlineWidth);
        Release(bar);
        EXPECT_FALSE(bar.GetDragFrame().outlineShown);
        EXPECT_TRUE(bar.GetDragFrame().outlineRect.IsRectEmpty());
        EXPECT_NE(CWnd::GetCapture(), &bar);
        ASSERT_EQ(1u, bar.floats.size());
        EXPECT_EQ(outline, bar.floats[0].first);
        EXPECT_EQ(DockMethodOutline, bar.floats[0].second);
        CRect after;
        bar.GetWindowRect(after);
        EXPECT_EQ(start, after); // the float was refused
    }
}

namespace {
// A frame inside another frame's client area, with a dock manager of its own.
class InnerFrame : public CFrameWnd {
public:
    CLxDockManager dockManager;
};
} // namespace

// The first outline move past the threshold makes the hidden placeholder pane of tab previews, in the dragged bar's
// top-level frame, also when the bar lives in a frame inside it.
TEST_F(DragFrameTest, TheFirstOutlineMoveMakesThePlaceholderInTheTopLevelFrame)
{
    auto* inner = new InnerFrame; // deletes itself with its window
    inner->dockManager.AttachFrame(inner);
    ASSERT_TRUE(inner->Create(nullptr, L"Inner", WS_CHILD | WS_VISIBLE, CRect(10, 10, 400, 250), &frame));
    for (CFrameWnd* site : {static_cast<CFrameWnd*>(&frame), static_cast<CFrameWnd*>(inner)}) {
        SCOPED_TRACE(site == inner ? "inner frame" : "top-level frame");
        OutlineBar bar;
        ASSERT_TRUE(bar.CreateIn(site, CRect(0, 0, 100, 20), 1, 0x2000, kBarAbilityFloat));
        bar.GetRecentDockInfo().recentFloatingRect = CRect(300, 300, 400, 340);
        Press(bar, CPoint(5, 5));
        ASSERT_TRUE(bar.IsDragging());
        EXPECT_EQ(nullptr, bar.GetDragFrame().placeholder);
        MoveBy(bar, CSize(20, 30));
        ASSERT_TRUE(bar.GetDragFrame().outlineShown);
        CLxDummyDockingControlBar* placeholder = bar.GetDragFrame().placeholder;
        ASSERT_NE(nullptr, placeholder);
        ASSERT_NE(nullptr, placeholder->GetSafeHwnd());
        EXPECT_EQ(&frame, placeholder->GetParent());
        EXPECT_FALSE(placeholder->IsWindowVisible());
        Release(bar);
    }
    inner->DestroyWindow();
}

TEST_F(DragFrameTest, EscapeErasesTheOutlineAndFloatsNothing)
{
    OutlineBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000, kBarAbilityFloat));
    CRect start;
    bar.GetWindowRect(start);
    Press(bar, CPoint(5, 5));
    MoveBy(bar, CSize(25, 25));
    ASSERT_TRUE(bar.GetDragFrame().outlineShown);
    bar.SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_FALSE(bar.GetDragFrame().outlineShown);
    EXPECT_TRUE(bar.GetDragFrame().outlineRect.IsRectEmpty());
    Release(bar);
    EXPECT_TRUE(bar.floats.empty());
    CRect after;
    bar.GetWindowRect(after);
    EXPECT_EQ(start, after);
}

TEST_F(DragFrameTest, DockPreviewAtAFrameEdgeIsDrawnThinnerAndGoesWhenTheCursorLeaves)
{
    frame.dockManager.enabledDockEdges = kBarAlignAny;
    OutlineBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(150, 100, 250, 120), 1, 0x2000, kBarAbilityFloat));
    bar.SetEnabledAlignment(kBarAlignAny);
    frame.dockManager.AdjustDockingLayout();
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    Press(bar, CPoint(5, 5));
    MoveBy(bar, CSize(20, 30));
    EXPECT_TRUE(bar.GetDragFrame().dockPreviewRect.IsRectEmpty());
    EXPECT_EQ(4, bar.GetDragFrame().lastOutlineWidth);
    MoveBy(bar, CSize(client.left + 2 - m_cursor.x, 0)); // onto the left edge
    const CRect preview = bar.GetDragFrame().dockPreviewRect;
    EXPECT_FALSE(preview.IsRectEmpty());
    EXPECT_EQ(client.left, preview.left);
    EXPECT_EQ(3, bar.GetDragFrame().lastOutlineWidth);
    MoveBy(bar, CSize(120, 0)); // back off the edge
    EXPECT_TRUE(bar.GetDragFrame().dockPreviewRect.IsRectEmpty());
    EXPECT_EQ(4, bar.GetDragFrame().lastOutlineWidth);
    bar.SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_FALSE(bar.GetDragFrame().outlineShown);
}

TEST(DragFrameOutline, FrameHasItsWidthAndAMoveErasesTheOldFrameInOneStep)
{
    const CRect first(20, 20, 120, 80);
    const CRect moved(30, 50, 140, 130);
    for (int width : {4, 3}) {
        OutlineCanvas canvas;
        const std::vector<COLORREF> blank = canvas.Pixels();
        CLxDragFrameImpl::DrawOutlineOn(canvas.dc, CRect(), first, TRUE, width, width);
        // A column from the left edge inwards is touched only within the frame's width.
        for (int offset = -2; offset < width + 3; ++offset)
            EXPECT_EQ(offset >= 0 && offset < width, canvas.ColumnTouched(first.left + offset, 30, 70))
                << "width " << width << " offset " << offset;
        // Moving draws the new frame and removes the old one: the same as the new frame drawn alone.
        CLxDragFrameImpl::DrawOutlineOn(canvas.dc, first, moved, FALSE, width, width);
        OutlineCanvas alone;
        CLxDragFrameImpl::DrawOutlineOn(alone.dc, CRect(), moved, TRUE, width, width);
        EXPECT_EQ(alone.Pixels(), canvas.Pixels()) << width;
        // Drawing the same frame again erases it.
        CLxDragFrameImpl::DrawOutlineOn(canvas.dc, CRect(), moved, TRUE, width, width);
        EXPECT_EQ(blank, canvas.Pixels()) << width;
    }
}

// A pane's drag frame is one pixel wide; the next call draws the new frame and erases the old one in one step.
TEST(DragFrameOutline, APanesDragFrameIsOnePixelWideAndMovesInOneStep)
{
    const CRect first(20, 20, 120, 80);
    const CRect moved(30, 50, 140, 130);
    OutlineCanvas canvas;
    const std::vector<COLORREF> blank = canvas.Pixels();
    CLxDockingControlBar::DrawDragFrameOn(canvas.dc, first, nullptr);
    for (int offset = -2; offset < 4; ++offset)
        EXPECT_EQ(offset == 0, canvas.ColumnTouched(first.left + offset, 30, 70)) << offset;
    CLxDockingControlBar::DrawDragFrameOn(canvas.dc, moved, first);
    OutlineCanvas alone;
    CLxDockingControlBar::DrawDragFrameOn(alone.dc, moved, nullptr);
    EXPECT_EQ(alone.Pixels(), canvas.Pixels());
    CLxDockingControlBar::DrawDragFrameOn(canvas.dc, nullptr, moved);
    EXPECT_EQ(blank, canvas.Pixels());
}

TEST(DragFrameTabOutline, TabSitsTenInFortyWideAndItsSeamIsOpened)
{
    struct Case {
        CRect pane;
        BOOL onTop;
        CRect tab, body, seam;
    } cases[] = {
        {CRect(0, 0, 200, 100), TRUE, CRect(10, 0, 50, 16), CRect(0, 16, 200, 100), CRect(13, 13, 47, 19)},
        {CRect(0, 0, 200, 100), FALSE, CRect(10, 84, 50, 100), CRect(0, 0, 200, 84), CRect(13, 81, 47, 87)},
        // Narrower than the tab: it ends the width plus four short of the right edge.
        {CRect(0, 0, 45, 100), TRUE, CRect(10, 0, 38, 16), CRect(0, 16, 45, 100), CRect(13, 13, 35, 19)},
    };
    for (const Case& c : cases) {
        CRect tab, body, seam;
        CLxDragFrameImpl::CalcTabOutline(c.pane, 3, 16, c.onTop, tab, body, seam);
        EXPECT_EQ(c.tab, tab);
        EXPECT_EQ(c.body, body);
        EXPECT_EQ(c.seam, seam);
    }
}
