// The library's in-place frame runs a user tool whose command comes from an accelerator.
#include "CustomizeFixture.h"

#include "uilib/customize/UserToolsManager.h"
#include "uilib/frames/OleFrameWnd.h"

namespace {

// The manager takes the placeholder id apart from the range 33101 to 33103. The first tool it
// makes gets 33101, which the test asserts, so 33102 is in the range with no tool behind it.
constexpr UINT kInPlaceToolPlaceholder = 33100;
constexpr UINT kInPlaceFirstTool = 33101;
constexpr UINT kInPlaceLastTool = 33103;

// The manager makes the tools itself from a run-time class, so they report through this shared
// list. It outlives each case and has to be cleared before the next one.
std::vector<UINT>& InvokedInPlaceTools()
{
    static std::vector<UINT> invoked;
    return invoked;
}

} // namespace

// A tool that records its run instead of starting a program.
class CInPlaceRecordingTool : public CLxUserTool {
    DECLARE_DYNCREATE(CInPlaceRecordingTool)
public:
    BOOL Invoke() override
    {
        InvokedInPlaceTools().push_back(commandId);
        return TRUE;
    }
};

// The manager is handed only the class's CRuntimeClass, so the class must be creatable by name of
// that structure, without constructor arguments.
IMPLEMENT_DYNCREATE(CInPlaceRecordingTool, CLxUserTool)

TEST(InPlaceFrameToolsTest, AcceleratorCommandOfAUserTool_RunsTheTool)
{
    CLxUserToolsManager tools(kInPlaceToolPlaceholder, kInPlaceFirstTool, kInPlaceLastTool,
                              RUNTIME_CLASS(CInPlaceRecordingTool));
    ASSERT_EQ(&tools, CLxUserToolsManager::Instance);
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    ASSERT_EQ(kInPlaceFirstTool, tool->commandId);

    const HWND container = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                             ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, container);
    auto* inPlace = new CLxOleIPFrameWnd;
    ASSERT_TRUE(
        inPlace->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 130), CWnd::FromHandle(container)));
    struct Case {
        const char* name;
        UINT command;
        // Goes into the high word of WM_COMMAND's wParam, with the command id in the low word.
        WORD code; // 1: from an accelerator, 0: from a menu
        std::vector<UINT> invoked;
    };
    const Case cases[] = {
        {"the tool's command from an accelerator", kInPlaceFirstTool, 1, {kInPlaceFirstTool}},
        {"a tool id of the range without a tool", kInPlaceFirstTool + 1, 1, {}},
        {"the tool's command from a menu is routed as any command", kInPlaceFirstTool, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvokedInPlaceTools().clear();
        // SendMessage returns after the frame has handled the command, so the list can be compared
        // without pumping messages.
        inPlace->SendMessage(WM_COMMAND, MAKEWPARAM(c.command, c.code), 0);
        EXPECT_EQ(c.invoked, InvokedInPlaceTools());
    }
    // An MFC frame window deletes itself when its window is destroyed, so the pointer must not be
    // used or deleted after this.
    inPlace->DestroyWindow();
    ::DestroyWindow(container);
}
