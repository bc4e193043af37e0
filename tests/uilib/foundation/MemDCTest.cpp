// Off-screen painting through the system paint buffer or a memory DC.
#include "framework/Pch.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/GlobalUiData.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>

namespace {

// Fills in the DC's own coordinates. The brush can be deleted at once, because FillRect does not
// keep it.
void FillRed(CDC& dc, const CRect& rect)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc.GetSafeHdc(), &rect, red);
    DeleteObject(red);
}

} // namespace

TEST(MemDC, SystemBufferCopiesTheDrawingAtDestruction)
{
    TestSurface target(40, 30);
    {
        // The inner block sets the lifetime of the buffer, whose destructor copies it to the
        // target. Drawing uses the target's coordinates, so the same rectangle serves for both.
        CLxMemDC mem(target.Dc(), CRect(5, 5, 25, 20));
        ASSERT_TRUE(mem.IsMemDC());
        EXPECT_NE(target.Dc().GetSafeHdc(), mem.GetDC().GetSafeHdc());
        FillRed(mem.GetDC(), CRect(5, 5, 25, 20));
        EXPECT_EQ(RGB(255, 255, 255), target.Color(10, 10)); // nothing reaches the target before the end
    }
    EXPECT_EQ(RGB(255, 0, 0), target.Color(10, 10));
    // Outside the buffered area, which ends at x 25 and y 20, the target keeps its white.
    EXPECT_EQ(RGB(255, 255, 255), target.Color(30, 25));
}

TEST(MemDC, ZeroOrNegativeScaleBehavesAsOne)
{
    for (double scale : {0.0, -1.0}) {
        TestSurface target(20, 20);
        {
            CLxMemDC mem(target.Dc(), CRect(0, 0, 20, 20), 0, scale);
            FillRed(mem.GetDC(), CRect(0, 0, 20, 20));
        }
        EXPECT_EQ(RGB(255, 0, 0), target.Color(19, 19)) << scale;
    }
}

TEST(MemDC, HalfScaleShrinksAndFillsTheUncoveredStrips)
{
    // A green background makes any strip left unpainted visible.
    TestSurface target(100, 60, RGB(0, 255, 0));
    {
        // Half scale turns 100 x 60 into 50 x 30 at the top left, so (49,29) is the last red
        // pixel. The strips to the right and below, probed at (75,10) and (10,45), are filled with
        // the window colour.
        CLxMemDC mem(target.Dc(), CRect(0, 0, 100, 60), 0, 0.5);
        ASSERT_TRUE(mem.IsMemDC());
        FillRed(mem.GetDC(), CRect(0, 0, 100, 60));
    }
    EXPECT_EQ(RGB(255, 0, 0), target.Color(10, 10));
    EXPECT_EQ(RGB(255, 0, 0), target.Color(49, 29));
    EXPECT_EQ(g_globalUiData.windowColor, target.Color(75, 10));
    EXPECT_EQ(g_globalUiData.windowColor, target.Color(10, 45));
}

TEST(MemDC, WithoutBufferedPaintAMemoryDCIsUsedAndAnEmptyClipCopiesNothing)
{
    BoundEntryPoints saved = g_globalUiData.boundEntryPoints;
    // A null entry point forces the memory DC path. The table is global, so the saved copy is put
    // back at the end of the test.
    g_globalUiData.boundEntryPoints.beginBufferedPaint = nullptr;
    TestSurface target(30, 30);
    {
        CLxMemDC mem(target.Dc(), CRect(0, 0, 30, 30));
        ASSERT_TRUE(mem.IsMemDC());
        FillRed(mem.GetDC(), CRect(0, 0, 30, 30));
    }
    EXPECT_EQ(RGB(255, 0, 0), target.Color(15, 15));

    TestSurface clipped(30, 30);
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    // SelectClipRgn works on a copy of the region, so the original can be deleted right away.
    SelectClipRgn(clipped.Dc().GetSafeHdc(), empty);
    DeleteObject(empty);
    {
        CLxMemDC mem(clipped.Dc(), CRect(0, 0, 30, 30));
        FillRed(mem.GetDC(), CRect(0, 0, 30, 30));
    }
    // The clip is lifted before the pixel is read, so that clipping cannot affect the reading.
    SelectClipRgn(clipped.Dc().GetSafeHdc(), nullptr);
    EXPECT_EQ(RGB(255, 255, 255), clipped.Color(15, 15));
    g_globalUiData.boundEntryPoints = saved;
}

TEST(MemDC, WindowFormAddsTheScrollPositions)
{
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_HSCROLL, 0, 0, 100, 80, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    // The mask covers range and position: 0 to 100, scrolled to 20.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_POS, 0, 100, 0, 20};
    SetScrollInfo(hwnd, SB_HORZ, &si, FALSE);
    BoundEntryPoints saved = g_globalUiData.boundEntryPoints;
    g_globalUiData.boundEntryPoints.beginBufferedPaint = nullptr;
    TestSurface target(200, 200);
    {
        CLxMemDC mem(target.Dc(), CWnd::FromHandle(hwnd));
        ASSERT_TRUE(mem.IsMemDC());
        BITMAP bm = {};
        GetObjectW(GetCurrentObject(mem.GetDC().GetSafeHdc(), OBJ_BITMAP), sizeof(bm), &bm);
        RECT client;
        GetClientRect(hwnd, &client);
        // The selected bitmap shows the buffer size: the client width plus the scroll position of
        // 20, so drawing at scrolled coordinates still fits.
        EXPECT_EQ(client.right + 20, bm.bmWidth);
    }
    g_globalUiData.boundEntryPoints = saved;
    DestroyWindow(hwnd);
}
