// A frame's saved state loaded while the application has user tools: the frame's ribbon bar lays its panels out
// again, so the panel with the tools placeholder shows the tools just loaded, and no longer shows the old ones.
#include "RibbonBarFixture.h"

#include "uilib/customize/UserToolsManager.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An application object with a registry key of its own, removed when the test ends.
class UserToolsLoadApp : public CWinApp {
public:
    UserToolsLoadApp() : CWinApp(L"Tovrane")
    {
        m_key.Format(L"LxRibbonUserToolsLoadTest-%lu", ::GetCurrentProcessId());
        SetRegistryKey(m_key);
    }
    ~UserToolsLoadApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_key); }

private:
    CString m_key;
};

constexpr UINT kPlaceholderCmd = 0x9900;
constexpr UINT kFirstToolCmd = 0x9901;

std::vector<UINT> CommandsOf(CLxRibbonPanel* panel)
{
    std::vector<UINT> commands;
    for (int i = 0; i < panel->GetCount(); ++i)
        commands.push_back(panel->GetElement(i)->GetID());
    return commands;
}

} // namespace

TEST_F(RibbonBarTest, LoadingTheWorkspaceLaysTheRibbonOutWithTheLoadedUserTools)
{
    struct Case {
        const wchar_t* what;
        BOOL saved;          // the tool list was saved before the load
        BOOL shownAfterLoad; // the tool's button is in the panel after the load
    };
    const Case cases[] = {
        {L"a saved tool list brings its tool in", TRUE, TRUE},
        {L"no saved list leaves the manager, and the panel, without tools", FALSE, FALSE},
    };
    UserToolsLoadApp app;
    CLxWorkspace workspace;
    CLxUserToolsManager tools(kPlaceholderCmd, kFirstToolCmd, 0x9910);
    ASSERT_EQ(&tools, CLxUserToolsManager::Instance);
    const CString section = workspace.GetSectionRegistryPath(nullptr);
    CLxRibbonPanel* clipboard = home->GetPanel(0);
    std::vector<UINT> placeholderOnly = CommandsOf(clipboard);
    clipboard->Add(new CLxRibbonButton(kPlaceholderCmd, L"Tools"));
    placeholderOnly.push_back(kPlaceholderCmd);
    std::vector<UINT> withTool = placeholderOnly;
    withTool.push_back(kFirstToolCmd);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what);
        tools.RemoveAllTools();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, section);
        CLxUserTool* tool = tools.CreateNewTool();
        ASSERT_NE(nullptr, tool);
        tool->menuText = L"Notes";
        if (c.saved) {
            ASSERT_TRUE(tools.SaveState(section));
            // The bar is laid out without the tool, as before the application read its state.
            tools.RemoveTool(tool);
        }
        Bar().ForceRecalcLayout();
        ASSERT_EQ(c.saved ? placeholderOnly : withTool, CommandsOf(clipboard));

        ASSERT_TRUE(workspace.LoadState(nullptr, &frame->GetFrameImpl()));
        ASSERT_EQ(c.shownAfterLoad ? 1 : 0, static_cast<int>(tools.GetTools().GetCount()));
        EXPECT_EQ(c.shownAfterLoad ? withTool : placeholderOnly, CommandsOf(clipboard));
        if (c.shownAfterLoad) {
            CLxBaseRibbonElement* button = clipboard->GetElement(clipboard->GetCount() - 1);
            EXPECT_EQ(CString(L"Notes"), button->text);
            EXPECT_FALSE(button->rect.IsRectEmpty()) << "laid out with the panel";
        }
    }
    // No tool button outlives the manager's tools.
    tools.RemoveAllTools();
    Bar().ForceRecalcLayout();
    EXPECT_EQ(placeholderOnly, CommandsOf(clipboard));
}
