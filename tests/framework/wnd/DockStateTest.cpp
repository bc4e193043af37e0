// The framework's bar layout in the application's profile: what a save writes is what a load reads, a missing or
// damaged record loads as no layout, and a frame's own layout is its screen size without bars.
#include "WndTestApp.h"
#include "framework/DockState.h"
#include "framework/FrameWnd.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

// Saves bar layouts to the application's profile in the registry and loads them back, intact or
// after one value has been damaged. The fixture works under this company key, Fill builds a
// CDockState, and SaveState and LoadState do the round trip. The loops remove the key after each
// case, so that records of one case cannot be found by the next. The last test needs no profile:
// it looks at the state that a CFrameWnd reports about itself.
const wchar_t kDockStateKey[] = L"LxDockStateTestsCompany";
// The backslash makes this a nested key. The bar count and screen size are values in it, and each
// bar has a subkey of its own.
const wchar_t kDockStateProfile[] = L"Workspace\\ControlBars";

class DockStateTest : public ProfileKeyTest {
protected:
    DockStateTest() : ProfileKeyTest(kDockStateKey) {}
    // Adds to the bars already in state and does not empty it first, so callers pass a new object.
    static void Fill(CDockState& state, const std::vector<CControlBarInfo>& bars, CSize screen)
    {
        for (const CControlBarInfo& info : bars)
            state.m_arrBarInfo.Add(info);
        state.m_sizeScreen = screen;
    }
};

// Builds the section of one bar, for example Workspace\ControlBars\Bar0 for index 0. It must
// follow the naming that SaveState uses, or the damage and the checks below would touch other
// keys.
CString DockBarSection(int nIndex)
{
    CString strSection;
    strSection.Format(L"%s\\Bar%d", kDockStateProfile, nIndex);
    return strSection;
}

} // namespace

TEST_F(DockStateTest, SavedLayoutLoadsBackWithItsBarsAndScreenSize)
{
    struct Case {
        const char* name;
        std::vector<CControlBarInfo> bars;
        CSize screen;
    };
    // A layout without bars is still a layout: the count 0 is stored and must load with success,
    // unlike a missing count.
    const Case cases[] = {
        {"no bars", {}, CSize(1024, 768)},
        {"two bars", {{0xE800, TRUE}, {0xE801, FALSE}}, CSize(1920, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDockState saved;
        Fill(saved, c.bars, c.screen);
        ASSERT_TRUE(saved.SaveState(kDockStateProfile));
        CDockState loaded;
        ASSERT_TRUE(loaded.LoadState(kDockStateProfile));
        EXPECT_EQ(c.screen, loaded.GetScreenSize());
        // Stops the test on a wrong size, since the loop below indexes the loaded array by the
        // saved count.
        ASSERT_EQ(static_cast<INT_PTR>(c.bars.size()), loaded.m_arrBarInfo.GetSize());
        for (size_t i = 0; i < c.bars.size(); i++) {
            EXPECT_EQ(c.bars[i].m_nBarID, loaded.m_arrBarInfo[i].m_nBarID) << i;
            EXPECT_EQ(c.bars[i].m_bVisible, loaded.m_arrBarInfo[i].m_bVisible) << i;
        }
        RemoveKey();
    }
}

TEST_F(DockStateTest, MissingOrDamagedLayoutLoadsAsNone)
{
    struct Case {
        const char* name;
        // Changes a saved layout of one visible bar at 800 x 600.
        void (*damage)(CWinApp& app);
    };
    // Writing a null string deletes the value, which makes the cases of missing entries. With a
    // count of 2 just Bar0 exists, so reading Bar1 fails. The text 59392 is the right id, 0xE800,
    // in decimal, but stored as a string, and is refused for its type.
    const Case cases[] = {
        {"nothing saved", [](CWinApp&) { ProfileKeyTest::RemoveProfileKey(kDockStateKey); }},
        {"no bar count", [](CWinApp& app) { app.WriteProfileString(kDockStateProfile, L"BarCount", nullptr); }},
        {"negative bar count", [](CWinApp& app) { app.WriteProfileInt(kDockStateProfile, L"BarCount", -3); }},
        {"more bars than ids", [](CWinApp& app) { app.WriteProfileInt(kDockStateProfile, L"BarCount", 257); }},
        {"count past the records", [](CWinApp& app) { app.WriteProfileInt(kDockStateProfile, L"BarCount", 2); }},
        {"no screen width", [](CWinApp& app) { app.WriteProfileString(kDockStateProfile, L"ScreenWidth", nullptr); }},
        {"zero screen height", [](CWinApp& app) { app.WriteProfileInt(kDockStateProfile, L"ScreenHeight", 0); }},
        {"bar without id", [](CWinApp& app) { app.WriteProfileString(DockBarSection(0), L"Id", nullptr); }},
        {"bar id of text", [](CWinApp& app) { app.WriteProfileString(DockBarSection(0), L"Id", L"59392"); }},
        {"bar without visibility",
         [](CWinApp& app) { app.WriteProfileString(DockBarSection(0), L"Visible", nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDockState saved;
        // Each case starts from a complete, valid layout, so that the one change made by damage is
        // the reason for the failure.
        Fill(saved, {{0xE800, TRUE}}, CSize(800, 600));
        ASSERT_TRUE(saved.SaveState(kDockStateProfile));
        c.damage(TestApp());
        // What the object held before is not mixed into the answer.
        CDockState loaded;
        // Filled with other values beforehand: a failed load must leave no bars and a size of 0 x
        // 0, neither the old content nor the part read before the error.
        Fill(loaded, {{0xE805, TRUE}}, CSize(640, 480));
        EXPECT_FALSE(loaded.LoadState(kDockStateProfile));
        EXPECT_EQ(0, loaded.m_arrBarInfo.GetSize());
        EXPECT_EQ(CSize(0, 0), loaded.GetScreenSize());
        RemoveKey();
    }
}

TEST_F(DockStateTest, SaveWritesUnderTheApplicationsProfileSection)
{
    CDockState state;
    Fill(state, {{0xE801, FALSE}}, CSize(1280, 1024));
    ASSERT_TRUE(state.SaveState(kDockStateProfile));
    CWinApp& app = TestApp();
    // The default -1 comes back as the largest UINT, so a missing value cannot pass for a stored
    // one. This matters most for Visible, where the expected value is 0.
    EXPECT_EQ(1u, app.GetProfileInt(kDockStateProfile, L"BarCount", -1));
    EXPECT_EQ(1280u, app.GetProfileInt(kDockStateProfile, L"ScreenWidth", -1));
    EXPECT_EQ(1024u, app.GetProfileInt(kDockStateProfile, L"ScreenHeight", -1));
    EXPECT_EQ(0xE801u, app.GetProfileInt(DockBarSection(0), L"Id", -1));
    EXPECT_EQ(0u, app.GetProfileInt(DockBarSection(0), L"Visible", -1));
    HKEY key = nullptr;
    CString strPath;
    // Opens the key directly through the registry, because reading through the same profile
    // functions could not show where the data really lies.
    strPath.Format(L"Software\\%s\\%s\\%s", kDockStateKey, static_cast<LPCTSTR>(AfxGetAppName()), kDockStateProfile);
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, strPath, 0, KEY_READ, &key));
    ::RegCloseKey(key);
}

TEST_F(DockStateTest, ClearEmptiesBarsAndScreenSize)
{
    CDockState state;
    Fill(state, {{0xE800, TRUE}, {0xE801, TRUE}}, CSize(800, 600));
    state.Clear();
    EXPECT_EQ(0, state.m_arrBarInfo.GetSize());
    EXPECT_EQ(CSize(0, 0), state.GetScreenSize());
}

TEST(FrameDockState, FrameGivesTheScreenSizeAndNoBarsOfItsOwn)
{
    // No window is created for the frame; its dock state can be asked for without one.
    CFrameWnd frame;
    CDockState state;
    // The bar put in beforehand shows that GetDockState replaces the content of the state and does
    // not add to it.
    state.m_arrBarInfo.Add(CControlBarInfo{0xE800, TRUE});
    frame.GetDockState(state);
    EXPECT_EQ(0, state.m_arrBarInfo.GetSize());
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)), state.GetScreenSize());
    // Setting a state back moves nothing and keeps the frame without bars.
    frame.SetDockState(state);
    CDockState again;
    frame.GetDockState(again);
    EXPECT_EQ(0, again.m_arrBarInfo.GetSize());
}
