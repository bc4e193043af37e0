// The workspace's double click in a view runs the command the mouse manager binds to the view.
#include "FrameFixture.h"
#include "AddRemoveButtonsTestResource.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/MouseManager.h"

namespace {

class CDoubleClickFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CDoubleClickFrame)
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) >= ID_QUICK_NEW && LOWORD(wParam) <= ID_QUICK_CUSTOMIZE) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CLxFrameWnd::OnCommand(wParam, lParam);
    }
};

IMPLEMENT_DYNCREATE(CDoubleClickFrame, CLxFrameWnd)

class ViewDoubleClickTest : public TemplateFrameTest {
protected:
    void SetUp() override
    {
        OpenTemplateFrame(IDR_QUICKBAR, RUNTIME_CLASS(CDoubleClickFrame));
        if (HasFatalFailure())
            return;
        frame = static_cast<CDoubleClickFrame*>(FramesApp().m_pMainWnd);
        PumpThroughAppLoop();
    }

    CDoubleClickFrame* frame = nullptr;
};

TEST_F(ViewDoubleClickTest, TheViewsBoundCommandGoesToItsFrame)
{
    // Without a mouse manager nothing runs.
    EXPECT_FALSE(LxFrameServices().ExecuteViewDoubleClick(frame->GetActiveView(), 3));
    CLxMouseManager manager;
    manager.AddView(3, L"Messages");
    manager.SetViewCommand(3, ID_QUICK_OPEN);
    struct Case {
        int view;
        BOOL ran;
    };
    // A view without a binding only beeps.
    const Case cases[] = {{3, TRUE}, {4, FALSE}};
    for (const Case& c : cases) {
        frame->commands.clear();
        EXPECT_EQ(c.ran, LxFrameServices().ExecuteViewDoubleClick(frame->GetActiveView(), c.view)) << c.view;
        EXPECT_EQ(c.ran ? std::vector<UINT>{ID_QUICK_OPEN} : std::vector<UINT>{}, frame->commands) << c.view;
    }
    // Without a view the main window gets the command.
    frame->commands.clear();
    EXPECT_TRUE(LxFrameServices().ExecuteViewDoubleClick(nullptr, 3));
    EXPECT_EQ(std::vector<UINT>{ID_QUICK_OPEN}, frame->commands);
}

// A frame standing for an active in-place frame; it deletes itself when its window goes.
class CInPlaceStandIn : public CFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

TEST_F(ViewDoubleClickTest, AnActiveInPlaceFrameTakesTheViewsCommand)
{
    CLxMouseManager manager;
    manager.AddView(3, L"Messages");
    manager.SetViewCommand(3, ID_QUICK_OPEN);
    auto* inPlace = new CInPlaceStandIn;
    ASSERT_TRUE(inPlace->Create(nullptr, L"In place", WS_OVERLAPPEDWINDOW));
    CFrameWnd* previous = g_pTopLevelFrame;
    g_pTopLevelFrame = inPlace;
    frame->commands.clear();
    EXPECT_TRUE(LxFrameServices().ExecuteViewDoubleClick(frame->GetActiveView(), 3));
    const std::vector<UINT> reached = inPlace->commands;
    // Without a view the main window still gets it.
    EXPECT_TRUE(LxFrameServices().ExecuteViewDoubleClick(nullptr, 3));
    g_pTopLevelFrame = previous;
    inPlace->DestroyWindow();
    EXPECT_EQ(std::vector<UINT>{ID_QUICK_OPEN}, reached);
    EXPECT_EQ(std::vector<UINT>{ID_QUICK_OPEN}, frame->commands);
}

} // namespace
