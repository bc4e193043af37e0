// What the frames area answers for status bars and keyboard shortcuts: the look reads a pane's style and
// colour, and the workspace saves and restores the shortcuts with the rest of the state.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/visual/VisualManager.h"
#include "FrameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The four colours differ from each other, so a pixel count in one colour shows which rule picked
// it.
constexpr COLORREF kFace = RGB(200, 190, 180);
constexpr COLORREF kText = RGB(10, 10, 10);
constexpr COLORREF kGray = RGB(128, 128, 160);
constexpr COLORREF kOwn = RGB(0, 0, 200);

class TestFrame : public CTestHostFrame {};

class FramesStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is ignored. It comes before the colour assignments, so whatever it sets up
        // cannot overwrite them.
        CLxVisualManager::GetInstance();
        GlobalUiData& g = g_globalUiData;
        g.barFaceColor = kFace;
        g.btnTextColor = kText;
        g.grayTextColor = kGray;
        // The old brush has to go before the object can take a new one; the new brush keeps
        // painting by brush in step with barFaceColor.
        g.brBarFace.DeleteObject();
        g.brBarFace.CreateSolidBrush(kFace);
        ASSERT_TRUE(frame.CreateHost(L"Status", CRect(20, 20, 620, 300)));
    }
    // The colours are global and would otherwise stay changed for the tests that run next.
    void TearDown() override { g_globalUiData.UpdateSysColors(); }

    TestFrame frame;
};

} // namespace

TEST_F(FramesStatusBarTest, PaneTextIsGrayWhenDisabledAndTakesItsOwnColour)
{
    CLxStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const UINT ids[] = {0, 0, 0, 0};
    ASSERT_TRUE(bar.SetIndicators(ids, 4));
    bar.MoveWindow(0, 0, 580, bar.CalcStretchSize(TRUE, TRUE).cy);
    struct Case {
        UINT style;
        COLORREF own;
        COLORREF expected;
    };
    // The value -1 stands for no colour of its own. The last case settles the precedence: disabled
    // gray wins over the pane's own colour.
    const Case cases[] = {{0, (COLORREF)-1, kText},
                          {kStatusPaneDisabled, (COLORREF)-1, kGray},
                          {0, kOwn, kOwn},
                          {kStatusPaneDisabled, kOwn, kGray}};
    for (int i = 0; i < 4; ++i) {
        bar.SetPaneText(i, L"MMMM");
        bar.SetPaneWidth(i, 60);
        // Keeps just the border bit of the current style and drops the rest, so the panes differ
        // by nothing but the case's style.
        bar.SetPaneStyle(i, (bar.GetPaneStyle(i) & kStatusPaneNoBorders) | cases[i].style);
        bar.SetPaneTextColor(i, cases[i].own);
    }
    CRect client;
    bar.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    // Paints the client area into the test surface, whatever the state of the window on the
    // screen.
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(surface.SavePng("statusbar_pane_colours"));
    for (int i = 0; i < 4; ++i) {
        CRect pane;
        bar.GetItemRect(i, pane);
        // Smoothed glyph edges take blended colours, so the check asks for a few exact pixels
        // rather than a full count.
        EXPECT_GT(surface.CountColor(pane, cases[i].expected), 4) << i;
        for (COLORREF other : {kText, kGray, kOwn}) {
            if (other != cases[i].expected) {
                EXPECT_EQ(0, surface.CountColor(pane, other)) << i;
            }
        }
    }
}

TEST_F(FramesStatusBarTest, WorkspaceSavesAndRestoresTheShortcuts)
{
    // The program's application object: a second one would leave the process without one when it goes.
    FramesTestApp& app = FramesApp();
    // Copied for the cleanup at the end, which deletes the whole registry tree that the test
    // wrote.
    const CString key = app.m_pszRegistryKey;
    {
        app.m_pMainWnd = &frame;
        CLxWorkspace workspace;
        ASSERT_TRUE(workspace.InitKeyboardManager());
        ASSERT_NE(nullptr, CLxKeyboardManager::Instance);
        ACCEL original[] = {{FVIRTKEY | FCONTROL, 'E', 34210}, {FVIRTKEY, VK_F2, 34211}};
        HACCEL originalTable = ::CreateAcceleratorTableW(original, 2);
        // SaveState takes the shortcuts from the main frame's table, so the table must be set
        // before saving.
        frame.m_hAccelTable = originalTable;
        ASSERT_TRUE(workspace.SaveState());
        const CString saved = workspace.GetSectionRegistryPath(nullptr) + L"ZIVKeyboard-0";
        HKEY opened = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, saved, 0, KEY_READ, &opened));
        ::RegCloseKey(opened);
        ACCEL changed[] = {{FVIRTKEY, VK_F3, 34210}};
        // Swaps in a table with one other shortcut, so that finding the two original entries later
        // proves that LoadState restored them.
        ASSERT_TRUE(CLxKeyboardManager::Instance->UpdateAcceleratorTable(changed, 1, &frame));
        ::DestroyAcceleratorTable(originalTable);
        ASSERT_TRUE(workspace.LoadState());
        std::vector<ACCEL> loaded(2);
        // The call returns the number of entries copied; the swapped table would give 1.
        ASSERT_EQ(2, ::CopyAcceleratorTableW(frame.m_hAccelTable, loaded.data(), 2));
        EXPECT_EQ('E', loaded[0].key);
        EXPECT_EQ(34210, loaded[0].cmd);
        EXPECT_EQ(VK_F2, loaded[1].key);
        // Takes the table from the frame while the manager still exists; the manager is then
        // deleted by hand.
        CLxKeyboardManager::SetAccelTable(nullptr, &frame);
        delete CLxKeyboardManager::Instance;
        // The application object outlives the fixture's frame, so it must not keep a pointer to
        // it.
        app.m_pMainWnd = nullptr;
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + key);
    EXPECT_EQ(nullptr, CLxKeyboardManager::Instance);
}
