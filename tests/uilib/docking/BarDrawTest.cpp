// Bar painting through the visual manager: borders in the non-client area, background in the client area.
#include "BarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/docking/DockingGlobals.h"

namespace {

// The bar printed whole onto a surface of its window size: its non-client area through WM_PRINT, its
// client area through WM_PRINTCLIENT at the client's place (how the system offsets the client part of
// WM_PRINT differs between platforms, so the test places it itself).
void PrintBar(CWnd& bar, TestSurface& surface)
{
    const HDC dc = surface.Dc().GetSafeHdc();
    bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    CRect window;
    bar.GetWindowRect(window);
    CPoint client(0, 0);
    bar.ClientToScreen(&client);
    POINT old = {};
    ::SetViewportOrgEx(dc, client.x - window.left, client.y - window.top, &old);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

} // namespace

TEST_F(BarTest, BordersAreDrawnOnTheSidesTheStyleAsks)
{
    struct Case
    {
        DWORD style;
        DWORD abilities;
        COLORREF left, top, right, bottom;
    } cases[] = {
        {0x2000 | 0x0F00, kBarAbilityFloat, BarPalette::barHighlight, BarPalette::barHighlight, BarPalette::barShadow,
         BarPalette::barShadow},
        {0x2000 | 0x0100 | 0x0400, kBarAbilityFloat, BarPalette::barHighlight, BarPalette::barFace,
         BarPalette::barShadow, BarPalette::barFace},
        {0x2000, kBarAbilityFloat, BarPalette::barFace, BarPalette::barFace, BarPalette::barFace, BarPalette::barFace},
    };
    for (const Case& c : cases) {
        TestBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 120, 30), 1, c.style, c.abilities));
        TestSurface surface(120, 30, RGB(0, 255, 0));
        PrintBar(bar, surface);
        EXPECT_EQ(c.left, surface.Color(0, 15)) << std::hex << c.style;
        EXPECT_EQ(c.top, surface.Color(60, 0)) << std::hex << c.style;
        EXPECT_EQ(c.right, surface.Color(119, 15)) << std::hex << c.style;
        EXPECT_EQ(c.bottom, surface.Color(60, 29)) << std::hex << c.style;
        EXPECT_EQ(BarPalette::barFace, surface.Color(60, 15)) << std::hex << c.style; // client area
        EXPECT_EQ(BarPalette::barFace, surface.Color(3, 15)) << std::hex << c.style;  // inside the border band
    }
}

TEST_F(BarTest, FixedBarGetsADarkTopLine)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 120, 30), 1, 0x2000 | 0x0F00, 0));
    TestSurface surface(120, 30, RGB(0, 255, 0));
    PrintBar(bar, surface);
    EXPECT_EQ(BarPalette::barShadow, surface.Color(60, 0));
    surface.SavePng("fixed_bar_borders");
}
