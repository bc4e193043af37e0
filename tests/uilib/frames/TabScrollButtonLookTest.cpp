// The gradient look's fill of a tab window's scroll buttons: the tab strip behind them, or a highlight gradient.
#include "framework/Pch.h"
#include "tests/uilib/frames/TabTestFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2003.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Draws a tab window's right scroll button through the 2003 visual manager into off-screen
// surfaces and checks the resulting pixels. The fixture installs that look at a 32-bit depth
// before each test and undoes both afterwards. A test then builds the tabs, writes the button's
// hot and pushed flags directly, calls one drawing method and inspects the surface. Surfaces start
// out pure green, so pixels that the look leaves unpainted can be told apart.
int SurfacesDiffer(const TestSurface& a, const TestSurface& b)
{
    int count = 0;
    // The loop bounds come from the first surface alone, so both must have the same size.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            count += a.Color(x, y) != b.Color(x, y) ? 1 : 0;
    return count;
}

class TabScrollButtonLookTest : public TabFixture {
protected:
    void SetUp() override
    {
        TabFixture::SetUp();
        // The depth is global state, so it is saved before being overwritten and put back in
        // TearDown.
        m_savedDepth = g_globalUiData.bitsPerPixel;
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
        look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
        g_globalUiData.bitsPerPixel = 32;
        look->RefreshColors();
    }
    void TearDown() override
    {
        g_globalUiData.bitsPerPixel = m_savedDepth;
        CLxVisualManager::SetDefaultManager(nullptr);
        TabFixture::TearDown();
    }

    CLxVisualManager2003* look = nullptr;

private:
    int m_savedDepth = 0;
};

} // namespace

TEST_F(TabScrollButtonLookTest, ScrollButtonsShowTheStripBehindThemOrAHighlightGradient)
{
    ASSERT_TRUE(CLxVisualManager::IsRichColor());
    struct Case {
        int style;
        int location;
        BOOL hot;
        BOOL pushed;
    };
    const Case cases[] = {{4, 1, FALSE, FALSE}, {4, 0, FALSE, FALSE}, {5, 1, TRUE, FALSE},
                          {4, 0, TRUE, TRUE},   {7, 1, TRUE, FALSE},  {7, 0, FALSE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " location " + std::to_string(c.location) +
                     (c.hot ? " hot" : "") + (c.pushed ? " pushed" : ""));
        pages.clear();
        MakeTabs(c.style, c.location, 8, 200);
        CLxTabButton& button = tabs->ScrollRightButton();
        ASSERT_TRUE(button.GetSafeHwnd() != nullptr);
        CRect rect;
        button.GetClientRect(rect);
        // An empty rectangle would leave no pixels to compare, and the difference count would be
        // zero whatever was drawn.
        ASSERT_FALSE(rect.IsRectEmpty());
        button.hot = c.hot;
        button.pushed = c.pushed;
        TestSurface filled(rect.Width(), rect.Height(), RGB(0, 255, 0));
        look->FillTabScrollButton(&filled.Dc(), rect, &button, tabs.get());
        TestSurface expected(rect.Width(), rect.Height(), RGB(0, 255, 0));
        // Being pushed only selects the colour pair; hot together with style 4 or 5 selects the
        // gradient. The hot style 7 case therefore still expects the strip.
        if (c.hot && (c.style == 4 || c.style == 5)) {
            const COLORREF top = c.pushed ? look->pressedGradientTopColor : look->highlightGradientTopColor;
            const COLORREF bottom = c.pushed ? look->pressedGradientBottomColor : look->highlightGradientBottomColor;
            CLxDrawManager(expected.Dc()).FillGradient(rect, bottom, top, TRUE);
        } else {
            // The tab strip's own fill, where the strip lies behind the button.
            CRect strip;
            tabs->GetClientRect(strip);
            // At location 0 the strip runs from the top of the tabs area to the client bottom;
            // otherwise it runs from the client top to the bottom of that area.
            if (c.location == 0)
                strip.top = tabs->GetTabsAreaRect().top;
            else
                strip.bottom = tabs->GetTabsAreaRect().bottom;
            // The strip is moved into the button's coordinates, so the button shows the slice of
            // the fill at its own position rather than a gradient restarted at its edge.
            tabs->MapWindowPoints(&button, strip);
            look->FillTabArea(&expected.Dc(), strip, tabs.get());
        }
        EXPECT_EQ(0, SurfacesDiffer(filled, expected));
        // Two untouched surfaces would also match each other, so this proves that the fill covered
        // the whole button.
        EXPECT_EQ(0, filled.CountColor(rect, RGB(0, 255, 0)));
        // Not a flat fill: the strip and the highlight both run from one colour to another.
        EXPECT_NE(filled.Color(rect.Width() / 2, 0), filled.Color(rect.Width() / 2, rect.Height() - 1));
        button.hot = button.pushed = FALSE;
        tabs->DestroyWindow();
    }
}

// A scroll button is framed in the highlight border colour while it is pushed or hot, and not otherwise.
TEST_F(TabScrollButtonLookTest, PushedOrHotScrollButtonIsFramed)
{
    struct Case {
        BOOL hot;
        BOOL pushed;
        bool framed;
    };
    // All four flag combinations are covered.
    const Case cases[] = {{FALSE, FALSE, false}, {TRUE, FALSE, true}, {FALSE, TRUE, true}, {TRUE, TRUE, true}};
    MakeTabs(4, 1, 8, 200);
    CLxTabButton& button = tabs->ScrollRightButton();
    ASSERT_TRUE(button.GetSafeHwnd() != nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hot ? "hot" : "") + (c.pushed ? " pushed" : ""));
        button.hot = c.hot;
        button.pushed = c.pushed;
        CRect rect(0, 0, 16, 16);
        TestSurface surface(16, 16, RGB(0, 255, 0));
        look->DrawTabScrollButtonBorder(&surface.Dc(), rect, &button, 0, tabs.get());
        const int frame = surface.CountColor(CRect(0, 0, 16, 16), look->highlightBorderColor);
        // A one-pixel frame around 16 by 16 has 4 * 16 - 4 = 60 pixels, as each corner belongs to
        // two sides.
        EXPECT_EQ(c.framed ? 60 : 0, frame);
        // The centre stays green because drawing the border must not fill the interior.
        EXPECT_EQ(RGB(0, 255, 0), surface.Color(8, 8));
    }
    button.hot = button.pushed = FALSE;
    tabs->DestroyWindow();
}
