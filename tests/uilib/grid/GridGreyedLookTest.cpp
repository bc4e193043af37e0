// The look's row text colour on a real grid: only the grid's greyed setting turns it grey, not a disabled window.
#include "GridFixture.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Runs the four combinations of greyed setting and window enablement through one real grid and
// compares the row text colour that the look returns. Each pass sets both switches, so no case
// depends on the one before.
TEST_F(GridTest, RowTextIsGreyOnlyWithTheGreyedSetting)
{
    CWnd owner;
    ASSERT_TRUE(OpenGridWindow(owner, grid));
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // If these two colours were equal, the cases could not tell grey text from plain text.
    ASSERT_NE(g_globalUiData.windowTextColor, g_globalUiData.barShadowColor);
    EXPECT_FALSE(grid.IsGreyed());
    struct Case {
        const char* name;
        BOOL greyed;
        BOOL enabled;
        COLORREF text;
    };
    const Case cases[] = {{"plain", FALSE, TRUE, g_globalUiData.windowTextColor},
                          {"disabled window", FALSE, FALSE, g_globalUiData.windowTextColor},
                          {"greyed", TRUE, TRUE, g_globalUiData.barShadowColor},
                          {"greyed and disabled", TRUE, FALSE, g_globalUiData.barShadowColor}};
    grid.SetUseBarColors(TRUE);
    // Expected text follows the greyed flag alone: the disabled window keeps the window text
    // colour.
    for (const Case& c : cases) {
        grid.SetGreyed(c.greyed);
        grid.EnableWindow(c.enabled);
        EXPECT_EQ(c.text, look->GetGridRowTextColor(&grid, FALSE)) << c.name;
    }
    grid.EnableWindow(TRUE);
    CloseGridWindow(owner, grid);
}

} // namespace
