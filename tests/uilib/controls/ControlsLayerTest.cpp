// What the controls area registers: the looks read library buttons and edits through it.
#include "ControlsDialog.h"
#include "uilib/controls/Edit.h"
#include "uilib/visual/LookServices.h"

#include <gtest/gtest.h>

namespace {

class ControlsLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dlg.CreateOnTop()); }
    void TearDown() override
    {
        dlg.DestroyWindow();
        PumpMessages(nullptr);
    }
    CControlsDialog dlg;
};

} // namespace

TEST_F(ControlsLayerTest, LooksReadTheButtonsWindowAndState)
{
    CLxControlLookServices& controls = LxControlLookServices();
    EXPECT_EQ(dlg.push.GetSafeHwnd(), controls.ButtonWindow(&dlg.push));
    struct Case {
        BOOL pushed, hot, pushedHot;
    };
    const Case cases[] = {{FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}};
    for (const Case& c : cases) {
        dlg.push.pushed = c.pushed;
        dlg.push.hot = c.hot;
        EXPECT_EQ(c.hot, controls.ButtonHighlighted(&dlg.push)) << &c - cases;
        EXPECT_EQ(c.pushedHot, controls.ButtonPushedAndHighlighted(&dlg.push)) << &c - cases;
    }
    dlg.push.pushed = FALSE;
    dlg.push.hot = FALSE;
    EXPECT_EQ(dlg.defPush.IsDefaultDrawn(TRUE), controls.ButtonDefaultDrawn(&dlg.defPush));
}

TEST_F(ControlsLayerTest, LooksReadTheEditsOwnGlassFlag)
{
    CLxEdit edit;
    EXPECT_FALSE(LxControlLookServices().EditOnGlass(&edit));
    edit.onGlass = TRUE;
    EXPECT_TRUE(LxControlLookServices().EditOnGlass(&edit));
}
