// What the frames answer to the lower areas: the frame implementation of a frame and back, every frame for
// the looks, and the frame's part of the workspace's loading and saving.
#include "FrameFixture.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/visual/LookServices.h"

#include <vector>

namespace {

std::vector<HWND>& Visited()
{
    static std::vector<HWND> visited;
    return visited;
}

void RecordFrame(HWND frame)
{
    Visited().push_back(frame);
}

// A bar that cycles with the view under F6, as docking panes do.
class CTestPane : public CLxControlBar {
public:
    BOOL IsDockingPane() const override { return TRUE; }
};

class MenuBarLink : public CLxFrameMenuLink {
public:
    CLxToolBar* NewMenuBar() override { return new CLxToolBar; }
};

} // namespace

TEST_F(FrameTest, ServicesMapFramesToTheirImplementationAndBack)
{
    CLxFrameServices& services = LxFrameServices();
    EXPECT_EQ(&frame->GetFrameImpl(), services.FrameImplOf(frame));
    EXPECT_EQ(frame, services.FrameWindowOf(&frame->GetFrameImpl()));
    CFrameWnd plain;
    EXPECT_EQ(nullptr, services.FrameImplOf(&plain));
    EXPECT_EQ(nullptr, services.FrameImplOf(nullptr));
}

TEST_F(FrameTest, LooksVisitEveryLibraryFrameAndReadItsRibbonState)
{
    Visited().clear();
    LxFrameLookServices().ForEachFrame(RecordFrame);
    ASSERT_EQ(1u, Visited().size());
    EXPECT_EQ(frameHandle, Visited()[0]);
    HWND ribbon = reinterpret_cast<HWND>(1);
    BOOL caption = TRUE;
    BOOL fullScreen = TRUE;
    EXPECT_TRUE(LxFrameLookServices().FrameRibbon(frame, ribbon, caption, fullScreen));
    EXPECT_EQ(nullptr, ribbon);
    EXPECT_FALSE(caption);
    EXPECT_FALSE(fullScreen);
}

TEST_F(FrameTest, WorkspaceLoadCreatesTheMenuBarWhenAskedAndKeepsTheInputMode)
{
    MenuBarLink link;
    CLxFrameMenuLink* previous = LxSetFrameMenuLink(&link);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.SetInputMode(2);
    workspace.SaveState(nullptr, &impl);
    impl.SetInputMode(0);
    workspace.createMenuBarOnLoad = TRUE;
    workspace.LoadState(nullptr, &impl);
    EXPECT_EQ(2, impl.inputMode);
    ASSERT_NE(nullptr, impl.menuBar);
    EXPECT_TRUE(impl.ownsMenuBar);
    EXPECT_EQ(frame, impl.menuBar->GetParent());
    LxSetFrameMenuLink(previous);
}

TEST_F(FrameTest, F6CyclesFromADockingPaneToTheViewAndNotWithoutPanes)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    // The last view of the splitters: F6 has nowhere to go without a docking pane.
    frame->inner.SetActivePane(1, 0);
    CWnd* view = frame->GetActiveView();
    ASSERT_EQ(frame->inner.GetPane(1, 0), view);
    ASSERT_EQ(view->GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(impl.ActivateNextPane(FALSE));
    EXPECT_EQ(view->GetSafeHwnd(), ::GetFocus());

    CTestPane pane;
    ASSERT_TRUE(pane.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x1000, CRect(0, 0, 80, 80), frame, 0xE8A0, 0));
    pane.SetFocus();
    ASSERT_EQ(pane.GetSafeHwnd(), ::GetFocus());
    // Forwards the split's first pane takes the focus, backwards its last.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(0xE150, 1), 0);
    EXPECT_EQ(frame->outer.GetPane(0, 0)->GetSafeHwnd(), ::GetFocus());
    pane.SetFocus();
    EXPECT_TRUE(impl.ActivateNextPane(TRUE));
    EXPECT_EQ(frame->inner.GetPane(1, 0)->GetSafeHwnd(), ::GetFocus());
    pane.DestroyWindow();
}
