// Labels of the flat tab styles: every tab shows its whole label.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "uilib/frames/TabWnd.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

class FlatTabLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<CTestHostFrame>();
        ASSERT_TRUE(frame->CreateHost(L"Tabs", CRect(10, 10, 910, 410)));
        frame->ShowWindow(SW_SHOWNORMAL);
    }
    void TearDown() override
    {
        if (tabs && tabs->GetSafeHwnd() != nullptr)
            tabs->DestroyWindow();
        if (frame && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
    // A flat tab window with the tabs "Page 1" and "Page 2".
    void MakeTabs(int style, int location, int width)
    {
        tabs = std::make_unique<CLxTabWnd>();
        ASSERT_TRUE(tabs->Create(style, CRect(0, 0, width, 200), frame.get(), 100, location));
        pages.clear();
        for (int i = 1; i <= 2; ++i) {
            pages.push_back(std::make_unique<CWnd>());
            ASSERT_TRUE(
                pages.back()->Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs.get(), 200 + i));
            tabs->AddTab(pages.back().get(), (L"Page " + std::to_wstring(i)).c_str());
        }
    }
    std::unique_ptr<CTestHostFrame> frame;
    std::unique_ptr<CLxTabWnd> tabs;
    std::vector<std::unique_ptr<CWnd>> pages;
};

} // namespace

namespace {

struct Ink {
    int count = 0;
    int left = INT_MAX;
    int right = -1;
};

// Pixels of exactly the colour inside a rectangle, and their horizontal extent.
Ink InkOf(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    Ink ink;
    for (int y = std::max(0L, rect.top); y < std::min<int>(surface.Height(), rect.bottom); ++y) {
        for (int x = std::max(0L, rect.left); x < std::min<int>(surface.Width(), rect.right); ++x) {
            if (surface.Color(x, y) == color) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

} // namespace

// The last tab sticks out into the split box or past the strip's end: its label keeps its place on the tab
// and shows whole, as drawn alone in the same font; scrolled to the end, the whole last tab is in view.
TEST_F(FlatTabLabelTest, LastTabShowsItsWholeLabel)
{
    const COLORREF labelColor = RGB(0, 0, 160);
    for (int style : {1, 2}) {
        for (int location : {0, 1}) {
            // Style 2 gives half of the strip to its scroll bar; style 1 has the whole width.
            const int width = style == 2 ? 300 : 170;
            SCOPED_TRACE("style " + std::to_string(style) + " location " + std::to_string(location));
            // Where the label sits on its tab when the strip has room for everything.
            MakeTabs(style, location, 700);
            tabs->SetTabTextColor(1, labelColor);
            CRect roomy;
            ASSERT_TRUE(tabs->GetTabRect(1, roomy));
            const int roomyOffset = [&] {
                TestSurface surface(700, 200, RGB(255, 255, 255));
                tabs->DrawTabs(&surface.Dc());
                return InkOf(surface, tabs->GetStripRect(), labelColor).left - roomy.left;
            }();
            tabs->DestroyWindow();
            MakeTabs(style, location, width);
            tabs->SetTabTextColor(1, labelColor);
            // What the label looks like drawn alone in the inactive tabs' font.
            TestSurface alone(120, 40, RGB(255, 255, 255));
            alone.Dc().SelectObject(CFont::FromHandle(tabs->GetTabFont()));
            alone.Dc().SetTextColor(labelColor);
            alone.Dc().SetBkMode(TRANSPARENT);
            alone.Dc().TextOut(10, 10, L"Page 2");
            const Ink expected = InkOf(alone, CRect(0, 0, 120, 40), labelColor);
            ASSERT_GT(expected.count, 10);
            for (BOOL scrolledToEnd : {FALSE, TRUE}) {
                if (scrolledToEnd)
                    tabs->ScrollTabs(10000);
                TestSurface surface(width, 200, RGB(255, 255, 255));
                tabs->DrawTabs(&surface.Dc());
                surface.SavePng("flat_last_tab_s" + std::to_string(style) + "_l" + std::to_string(location) +
                                (scrolledToEnd ? "_end" : ""));
                const CRect strip = tabs->GetStripRect();
                const Ink ink = InkOf(surface, strip, labelColor);
                EXPECT_EQ(expected.right - expected.left, ink.right - ink.left) << scrolledToEnd;
                EXPECT_GE(ink.count, expected.count - 2) << scrolledToEnd;
                EXPECT_LT(ink.right, tabs->GetTabsAreaRect().right) << scrolledToEnd;
                CRect last;
                ASSERT_TRUE(tabs->GetTabRect(1, last));
                EXPECT_EQ(roomyOffset, ink.left - last.left) << scrolledToEnd;
                if (scrolledToEnd) {
                    // The last tab's slope ends inside the tabs area.
                    EXPECT_LE(last.right, tabs->GetTabsAreaRect().right);
                    EXPECT_GT(tabs->GetScrollOffset(), 0);
                }
            }
            tabs->DestroyWindow();
        }
    }
}
