// What the controls area registers: the looks read library buttons and edits through it.
#include "ControlsDialog.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/ListBox.h"
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/SmallControlsLookAccess.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a live dialog whose controls have real windows. Tests set control fields
// directly and check what the look services report.
class ControlsLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dlg.CreateOnTop()); }
    void TearDown() override
    {
        dlg.DestroyWindow();
        // The dialog has no handle any more, so null is passed as the stop window. This drains
        // what is still queued for the thread before the next test.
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
    // The last column is the logical AND of the first two: a button that is only hot or only
    // pushed must not be reported as both.
    const Case cases[] = {{FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}};
    for (const Case& c : cases) {
        dlg.push.pushed = c.pushed;
        dlg.push.hot = c.hot;
        // The pointer difference is the row's index, printed when a check fails.
        EXPECT_EQ(c.hot, controls.ButtonHighlighted(&dlg.push)) << &c - cases;
        EXPECT_EQ(c.pushedHot, controls.ButtonPushedAndHighlighted(&dlg.push)) << &c - cases;
    }
    // Both flags are put back so the checks that follow start from a button at rest.
    dlg.push.pushed = FALSE;
    dlg.push.hot = FALSE;
    EXPECT_EQ(dlg.defPush.IsDefaultDrawn(TRUE), controls.ButtonDefaultDrawn(&dlg.defPush));
    // The checked flag as the button holds it, also where BM_GETCHECK answers otherwise (a push button, an
    // indeterminate three-state button).
    EXPECT_FALSE(controls.ButtonChecked(&dlg.push));
    // The field is written directly, without BM_SETCHECK. BM_GETCHECK goes on answering 0 for this
    // push button, while the look service must report the stored flag.
    dlg.push.checked = 1;
    EXPECT_EQ(dlg.push.SendMessage(BM_GETCHECK), 0);
    EXPECT_TRUE(controls.ButtonChecked(&dlg.push));
    dlg.push.indeterminate = TRUE;
    EXPECT_TRUE(controls.ButtonChecked(&dlg.push));
    dlg.push.checked = 0;
    dlg.push.indeterminate = FALSE;
    EXPECT_FALSE(controls.ButtonChecked(&dlg.push));
}

TEST_F(ControlsLayerTest, LooksReadTheBackstageAndVisualManagerSwitchesTheDialogSends)
{
    CLxControlLookServices& controls = LxControlLookServices();
    EXPECT_FALSE(controls.ButtonBackstageMode(&dlg.push));
    EXPECT_FALSE(controls.WindowBackstageMode(&dlg.text));
    EXPECT_FALSE(controls.WindowVisualManagerMode(&dlg.push));
    // Backstage mode is switched on by the message itself, even with a zero wParam. The visual
    // manager message carries TRUE and goes to the push button only, so the text control must
    // still report FALSE.
    dlg.push.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, 0);
    dlg.text.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, 0);
    dlg.push.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(controls.ButtonBackstageMode(&dlg.push));
    EXPECT_TRUE(controls.WindowBackstageMode(&dlg.push));
    EXPECT_TRUE(controls.WindowBackstageMode(&dlg.text));
    EXPECT_TRUE(controls.WindowVisualManagerMode(&dlg.push));
    EXPECT_FALSE(controls.WindowVisualManagerMode(&dlg.text));
    EXPECT_FALSE(controls.WindowBackstageMode(&dlg)) << "not a library control";
    // A list box marks its selection in backstage mode only with its page highlighting on.
    CLxListBox list;
    EXPECT_FALSE(controls.ListBoxBackstageHighlighting(&list));
    // The two flags are set one at a time to show that both are needed: highlighting alone still
    // gives FALSE, and only adding backstage mode gives TRUE.
    list.backstageHighlighting = TRUE;
    EXPECT_FALSE(controls.ListBoxBackstageHighlighting(&list));
    list.backstageMode = TRUE;
    EXPECT_TRUE(controls.ListBoxBackstageHighlighting(&list));
    EXPECT_TRUE(controls.WindowBackstageMode(&list));
}

TEST_F(ControlsLayerTest, LooksReadTheEditsOwnGlassFlag)
{
    // The edit never gets a window. The service reads the flag from the object, so none is needed.
    CLxEdit edit;
    EXPECT_FALSE(LxControlLookServices().EditOnGlass(&edit));
    edit.onGlass = TRUE;
    EXPECT_TRUE(LxControlLookServices().EditOnGlass(&edit));
}

TEST_F(ControlsLayerTest, LooksReadTheProgressBarsColourAndModes)
{
    // No window here either. Only the colour and the visual manager mode are set, so the glass
    // flag must come back FALSE from the bar's initial state.
    CLxProgressCtrl progress;
    progress.barColor = RGB(1, 2, 3);
    progress.visualManagerMode = TRUE;
    LxProgressLook look;
    EXPECT_TRUE(LxControlLookServices().ReadProgress(&progress, look));
    EXPECT_EQ(RGB(1, 2, 3), look.barColor);
    EXPECT_TRUE(look.visualManagerStyle);
    EXPECT_FALSE(look.onGlass);
}

TEST_F(ControlsLayerTest, LooksReadTheGroupBoxsWindowAndGlassFlag)
{
    CLxGroup group;
    // This test needs a real window because the service hands back its handle. The group is a
    // local object and goes away before TearDown destroys its parent dialog.
    ASSERT_TRUE(group.Create(L"G", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 50, 50), &dlg, 99));
    group.onGlass = TRUE;
    // Both outputs start at values opposite to the expected ones, so the checks pass only if
    // ReadGroup really fills them in.
    HWND hwnd = nullptr;
    BOOL onGlass = FALSE;
    EXPECT_TRUE(LxControlLookServices().ReadGroup(&group, hwnd, onGlass));
    EXPECT_EQ(group.m_hWnd, hwnd);
    EXPECT_TRUE(onGlass);
}
