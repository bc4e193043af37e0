// The library splitter in a real frame: three views, layout at several sizes, dragging, limits, drawing.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/SplitterWnd.h"
#include "uilib/visual/VisualManager.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Draws nothing, since the tests look at where the panes lie and at what the splitter paints
// around them. The dynamic creation macros are needed because CreateView gets just the runtime
// class and makes the object itself.
class CSplitTestView : public CView {
    DECLARE_DYNCREATE(CSplitTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSplitTestView, CView)

// The application's arrangement: a left pane 300 wide, a list above a preview on the right.
class CSplitTestFrame : public CTestHostFrame {
public:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        // The order matters: inner is a child window of outer, so outer must exist before inner is
        // created.
        if (!outer.CreateStatic(this, 1, 2))
            return FALSE;
        if (!outer.CreateView(0, 0, RUNTIME_CLASS(CSplitTestView), CSize(300, 0), context))
            return FALSE;
        // The id from IdFromRowCol(0, 1) is what makes the nested splitter the pane in column 1 of
        // outer; with another id outer would not find a pane there.
        if (!inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(0, 1)))
            return FALSE;
        // The 150 becomes the upper row's height. The zero width does no harm, because the single
        // column takes the whole width of inner.
        if (!inner.CreateView(0, 0, RUNTIME_CLASS(CSplitTestView), CSize(0, 150), context))
            return FALSE;
        return inner.CreateView(1, 0, RUNTIME_CLASS(CSplitTestView), CSize(0, 0), context);
    }

    CLxSplitterWnd outer;
    CLxSplitterWnd inner;
};

// A look that records what the splitter asks it to draw; its split box shrinks the rectangle it is given.
struct SplitCall {
    char kind; // 'o' border, 'x' box, 'f' bar fill
    CRect rect;
    HWND splitter;
};
// One list serves the whole process, so a test must clear it just before the drawing it wants to
// check, or it also sees the calls of earlier paints.
std::vector<SplitCall>& SplitCalls()
{
    static std::vector<SplitCall> calls;
    return calls;
}

// Needs dynamic creation because SetDefaultManager is given the runtime class, not an object. None
// of the overrides calls its base, so nothing reaches the DC.
class CSplitRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CSplitRecordingLook)
public:
    void DrawSplitterBorder(CDC*, CLxSplitterWnd* splitter, CRect rect) override
    {
        SplitCalls().push_back({'o', rect, splitter->GetSafeHwnd()});
    }
    void DrawSplitterBox(CDC*, CLxSplitterWnd* splitter, CRect& rect) override
    {
        // Recorded before shrinking, so the entry holds the rectangle the splitter passed. The
        // shrunken one goes back through the reference and shows up in the fill that follows: (5,
        // 5, 25, 35) becomes (7, 6, 23, 34).
        SplitCalls().push_back({'x', rect, splitter->GetSafeHwnd()});
        rect.DeflateRect(2, 1);
    }
    void FillSplitterBar(CDC*, CLxSplitterWnd* splitter, CRect rect) override
    {
        SplitCalls().push_back({'f', rect, splitter->GetSafeHwnd()});
    }
};
IMPLEMENT_DYNCREATE(CSplitRecordingLook, CLxVisualManager)

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<CSplitTestFrame>();
        // A failure here makes the framework skip the test body but still run TearDown, which
        // therefore checks for a window first.
        ASSERT_TRUE(frame->CreateHost(L"Splitter", CRect(10, 10, 810, 610)));
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
    }
    void TearDown() override
    {
        // Pairs with the SetDefaultManager call in PaintingGoesThroughTheLook, which does not undo
        // it itself.
        CLxVisualManager::SetDefaultManager(nullptr);
        if (frame && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
    // The pane's window rectangle in its splitter's client coordinates.
    static CRect PaneRect(CSplitterWnd& splitter, int row, int col)
    {
        CRect rect;
        splitter.GetPane(row, col)->GetWindowRect(&rect);
        splitter.ScreenToClient(&rect);
        return rect;
    }
    void ResizeClient(int cx, int cy)
    {
        // Starts from the wanted client size and grows it by the borders and caption that the
        // frame's styles call for; the frame has no menu, hence the FALSE. The resize itself
        // triggers the layout that the tests then measure.
        CRect rect(0, 0, cx, cy);
        ::AdjustWindowRectEx(&rect, frame->GetStyle(), FALSE, frame->GetExStyle());
        frame->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    static void Drag(CSplitterWnd& splitter, CPoint from, CPoint to)
    {
        // Points are in the splitter's client coordinates and go straight to its window, so
        // neither the cursor nor hit testing plays a part. The halfway move makes the drag more
        // than one jump: from (303, 100) to (403, 120) it passes (353, 110).
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    static int ColumnWidth(CSplitterWnd& splitter, int col)
    {
        // The width is that of the cell, not of the pane's window: a column of 300 holds a pane
        // reaching from 2 to 298.
        int cur = 0, min = 0;
        splitter.GetColumnInfo(col, cur, min);
        return cur;
    }
    static int RowHeight(CSplitterWnd& splitter, int row)
    {
        int cur = 0, min = 0;
        splitter.GetRowInfo(row, cur, min);
        return cur;
    }

    // The look was asked for exactly these drawings, in this order.
    static void ExpectCalls(const std::vector<std::pair<char, CRect>>& expected)
    {
        const std::vector<SplitCall>& calls = SplitCalls();
        // Must stop here on a mismatch, because the loop indexes expected by the number of calls.
        // The assertion leaves just this helper; the calling test goes on.
        ASSERT_EQ(expected.size(), calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(expected[i].first, calls[i].kind) << i;
            EXPECT_EQ(expected[i].second, calls[i].rect) << i;
        }
    }

    // Owns the C++ object. TearDown destroys the window and leaves the object to this pointer, so
    // the frame class must not delete itself when its window goes.
    std::unique_ptr<CSplitTestFrame> frame;
};

} // namespace

TEST_F(SplitterTest, PanesDivideTheClientAreaAtEverySize)
{
    // Bars and gaps are the framework's 7 pixels, each pane sits 2 pixels inside its cell.
    struct Case {
        int cx, cy;
    } cases[] = {{800, 600}, {640, 480}, {1000, 700}, {420, 300}};
    for (const Case& c : cases) {
        // The left column keeps its 300 pixels and the upper row its 150 at each size; the last
        // column and row take up the difference.
        ResizeClient(c.cx, c.cy);
        CRect client;
        frame->GetClientRect(&client);
        ASSERT_EQ(CSize(c.cx, c.cy), client.Size());
        EXPECT_EQ(CRect(2, 2, 298, c.cy - 2), PaneRect(frame->outer, 0, 0)) << c.cx;
        // The bar covers 300 to 307, so the right cell starts at 307 and its pane at 309.
        EXPECT_EQ(CRect(309, 2, c.cx - 2, c.cy - 2), PaneRect(frame->outer, 0, 1)) << c.cx;
        // The nested splitter fills that right pane, so its own layout starts from the pane's
        // size: 489 by 596 for a client area of 800 by 600.
        const int innerWidth = c.cx - 2 - 309;
        const int innerHeight = c.cy - 4;
        EXPECT_EQ(CRect(2, 2, innerWidth - 2, 148), PaneRect(frame->inner, 0, 0)) << c.cx;
        // The row bar covers 150 to 157 and the lower pane starts 2 pixels below it.
        EXPECT_EQ(CRect(2, 159, innerWidth - 2, innerHeight - 2), PaneRect(frame->inner, 1, 0)) << c.cx;
    }
}

TEST_F(SplitterTest, LayoutWaitsForTheLastPane)
{
    // A splitter of its own is needed here, as the frame's two already got all their panes in
    // OnCreateClient.
    CLxSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(frame.get(), 1, 2, WS_CHILD | WS_VISIBLE, 0xE950));
    splitter.SetWindowPos(nullptr, 0, 0, 400, 200, SWP_NOZORDER);
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CSplitTestView), CSize(120, 50), nullptr));
    EXPECT_EQ(CRect(0, 0, 120, 50), PaneRect(splitter, 0, 0)) << "no layout while a pane is missing";
    // Even an explicit request changes nothing while pane (0, 1) is missing.
    splitter.RecalcLayout();
    EXPECT_EQ(CRect(0, 0, 120, 50), PaneRect(splitter, 0, 0));
    // Creating the last pane lays out both without a further call: the column of 120 gives 2 to
    // 118, the bar ends at 127 and the second pane starts at 129.
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CSplitTestView), CSize(0, 0), nullptr));
    EXPECT_EQ(CRect(2, 2, 118, 198), PaneRect(splitter, 0, 0));
    EXPECT_EQ(CRect(129, 2, 398, 198), PaneRect(splitter, 0, 1));
    splitter.DestroyWindow();
}

TEST_F(SplitterTest, DraggingBarsMovesPanesWithinLimitsAndMinimumSizes)
{
    ResizeClient(800, 600);
    CLxSplitterWnd& outer = frame->outer;
    CLxSplitterWnd& inner = frame->inner;

    // The press lands 3 pixels inside the bar, and that offset is kept: releasing at 403 puts the
    // bar's left edge at 400 and the right pane at 400 + 7 + 2 = 409.
    Drag(outer, CPoint(303, 100), CPoint(403, 120));
    EXPECT_EQ(400, ColumnWidth(outer, 0));
    EXPECT_EQ(CRect(409, 2, 798, 598), PaneRect(outer, 0, 1));
    EXPECT_NE(outer.GetSafeHwnd(), ::GetCapture());

    struct Case {
        int leftMin, rightMin, dragTo, expectedLeft;
    } cases[] = {
        {0, 0, -50, 0},     // the client area bounds the bar
        {120, 0, 10, 120},  // the left pane keeps its minimum
        {0, 200, 790, 593}, // the right pane keeps its minimum: 800 - 200 - 7
        {0, 0, 2000, 793},  // the client's right edge less the bar
    };
    for (const Case& c : cases) {
        // Puts the bar back to 300, where the next press at 303 expects it, whatever the previous
        // case did. The new sizes take effect with RecalcLayout.
        outer.SetColumnInfo(0, 300, c.leftMin);
        outer.SetColumnInfo(1, 0, c.rightMin);
        outer.RecalcLayout();
        // The added 3 cancels the grab offset, so dragTo is where the bar's left edge would go
        // without limits. With 790 the right pane would keep 3 pixels, so its minimum of 200 pulls
        // the edge back to 593.
        Drag(outer, CPoint(303, 100), CPoint(c.dragTo + 3, 100));
        EXPECT_EQ(c.expectedLeft, ColumnWidth(outer, 0)) << c.dragTo;
    }

    // The nested splitter's row bar: the lower pane keeps its minimum height.
    outer.SetColumnInfo(0, 300, 0);
    // Needed because the last case left the bar at 793, with no room for the nested splitter.
    outer.RecalcLayout();
    // No layout follows: the drag itself must honour the new minimum.
    inner.SetRowInfo(1, 0, 100);
    CRect innerClient;
    inner.GetClientRect(&innerClient);
    // The nested client area is 596 high, so without the minimum the bar would go to 593; it stops
    // at 596 - 100 - 7 = 489.
    Drag(inner, CPoint(50, 153), CPoint(50, innerClient.bottom));
    EXPECT_EQ(innerClient.Height() - 100 - 7, RowHeight(inner, 0));
    EXPECT_EQ(100, RowHeight(inner, 1));
    Drag(inner, CPoint(50, RowHeight(inner, 0) + 3), CPoint(50, 60));
    EXPECT_EQ(57, RowHeight(inner, 0));
}

TEST_F(SplitterTest, PaintingGoesThroughTheLook)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CSplitRecordingLook));
    ResizeClient(800, 600);
    // Flushes paints still pending from the resize, so that the list cleared next receives just
    // the redraw below.
    frame->UpdateWindow();
    SplitCalls().clear();
    // Leaving out the children keeps the nested splitter, which uses the same look, from adding
    // its own calls.
    frame->outer.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    // The bar comes first, then the borders from left to right, and the border rectangles are
    // whole cells, not the pane windows inside them.
    ExpectCalls({{'f', CRect(300, 0, 307, 600)}, {'o', CRect(0, 0, 300, 600)}, {'o', CRect(307, 0, 800, 600)}});
    for (const SplitCall& call : SplitCalls())
        EXPECT_EQ(frame->outer.GetSafeHwnd(), call.splitter);

    // A split box is drawn, then filled inside the rectangle the look left; a border gets no fill.
    TestSurface surface(40, 40);
    SplitCalls().clear();
    frame->outer.OnDrawSplitter(&surface.Dc(), CSplitterWnd::splitBox, CRect(5, 5, 25, 35));
    frame->outer.OnDrawSplitter(&surface.Dc(), CSplitterWnd::splitIntersection, CRect(0, 0, 7, 7));
    frame->outer.OnDrawSplitter(&surface.Dc(), CSplitterWnd::splitBorder, CRect(1, 1, 9, 9));
    ExpectCalls(
        {{'x', CRect(5, 5, 25, 35)}, {'f', CRect(7, 6, 23, 34)}, {'f', CRect(0, 0, 7, 7)}, {'o', CRect(1, 1, 9, 9)}});
}

TEST_F(SplitterTest, DrawingWithoutDcInvalidatesOnlyTheSplitter)
{
    ResizeClient(800, 600);
    frame->UpdateWindow();
    CWnd* pane = frame->outer.GetPane(0, 0);
    // With a null DC the call marks the rectangle for repainting instead of drawing. The update
    // region must be empty beforehand, hence the UpdateWindow above.
    frame->outer.OnDrawSplitter(nullptr, CSplitterWnd::splitBar, CRect(300, 10, 307, 60));
    CRect update;
    EXPECT_TRUE(::GetUpdateRect(frame->outer.GetSafeHwnd(), &update, FALSE));
    EXPECT_EQ(CRect(300, 10, 307, 60), update);
    EXPECT_FALSE(::GetUpdateRect(pane->GetSafeHwnd(), &update, FALSE));
    frame->UpdateWindow();
}

TEST_F(SplitterTest, BaseLookColoursOfBarsAndBorders)
{
    const COLORREF face = RGB(200, 190, 180), shadow = RGB(120, 0, 0), light = RGB(250, 250, 240);
    g_globalUiData.barFaceColor = face;
    g_globalUiData.barShadowColor = shadow;
    g_globalUiData.barHighlightColor = light;
    // The background differs from the three test colours, so an untouched pixel can be told from a
    // painted one.
    TestSurface surface(60, 30, RGB(1, 1, 1));
    frame->outer.OnDrawSplitter(&surface.Dc(), CSplitterWnd::splitBorder, CRect(0, 0, 30, 30));
    frame->outer.OnDrawSplitter(&surface.Dc(), CSplitterWnd::splitBar, CRect(30, 0, 37, 30));
    frame->outer.OnDrawSplitter(&surface.Dc(), CSplitterWnd::splitBox, CRect(40, 5, 56, 25));
    surface.SavePng("splitter_base_look");
    // May come before the checks, as they read the finished surface and the local constants, not
    // the global colours.
    g_globalUiData.UpdateSysColors();

    EXPECT_EQ(shadow, surface.Color(0, 10)); // border: shadow top-left
    EXPECT_EQ(shadow, surface.Color(10, 0));
    EXPECT_EQ(light, surface.Color(29, 10)); // highlight bottom-right
    EXPECT_EQ(light, surface.Color(10, 29));
    EXPECT_EQ(face, surface.Color(1, 10)); // second ring in the face colour
    EXPECT_EQ(face, surface.Color(28, 10));
    EXPECT_EQ(RGB(1, 1, 1), surface.Color(10, 10)) << "a border leaves the pane alone";
    EXPECT_EQ(face, surface.Color(33, 15)); // the bar is filled
    EXPECT_EQ(face, surface.Color(48, 15)); // the box is filled inside its frame
}

TEST_F(SplitterTest, PaneCyclingStopsAtTheEndsWithoutWrap)
{
    CLxSplitterWnd& outer = frame->outer;
    CLxSplitterWnd& inner = frame->inner;
    outer.SetActivePane(0, 0);
    EXPECT_TRUE(outer.CanActivateNext(FALSE));
    EXPECT_TRUE(outer.CanActivateNext(TRUE)) << "the framework wraps";
    outer.m_bCycleWrap = FALSE;
    EXPECT_TRUE(outer.CanActivateNext(FALSE));
    EXPECT_FALSE(outer.CanActivateNext(TRUE));

    // The active view is the left pane of outer, which is not one of inner's panes, so inner has
    // no position to move from and must leave the active view alone.
    inner.m_bCycleWrap = FALSE;
    EXPECT_FALSE(inner.CanActivateNext(FALSE)) << "no active pane inside";
    EXPECT_FALSE(inner.ActivateFirstPane());
    EXPECT_FALSE(inner.ActivateLastPane());
    EXPECT_EQ(outer.GetPane(0, 0), frame->GetActiveView());

    inner.SetActivePane(0, 0);
    EXPECT_TRUE(inner.CanActivateNext(FALSE));
    EXPECT_FALSE(inner.CanActivateNext(TRUE));
    EXPECT_TRUE(inner.ActivateLastPane());
    EXPECT_EQ(inner.GetPane(1, 0), frame->GetActiveView());
    EXPECT_FALSE(inner.CanActivateNext(FALSE));
    EXPECT_TRUE(inner.CanActivateNext(TRUE));
    EXPECT_TRUE(inner.ActivateFirstPane());
    EXPECT_EQ(inner.GetPane(0, 0), frame->GetActiveView());

    // A single pane cannot be left either way.
    CLxSplitterWnd single;
    ASSERT_TRUE(single.CreateStatic(frame.get(), 1, 1, WS_CHILD | WS_VISIBLE, 0xE960));
    ASSERT_TRUE(single.CreateView(0, 0, RUNTIME_CLASS(CSplitTestView), CSize(50, 50), nullptr));
    single.m_bCycleWrap = FALSE;
    single.SetActivePane(0, 0);
    EXPECT_FALSE(single.CanActivateNext(FALSE));
    EXPECT_FALSE(single.CanActivateNext(TRUE));
    single.DestroyWindow();
}
