// What the frames answer to the docking area: their close hooks for mini frames and panes, and whether
// they are closing.
#include "FrameFixture.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"

#include <gtest/gtest.h>

namespace {

// Frames that keep their panes and mini frames open.
class KeepingFrame : public CLxFrameWnd {
public:
    BOOL OnCloseMiniFrame(CWnd*) override { return FALSE; }
    BOOL OnCloseDockingPane(CLxBaseControlBar*) override { return FALSE; }
};

class KeepingMDIFrame : public CLxMDIFrameWnd {
public:
    BOOL OnCloseMiniFrame(CWnd*) override { return FALSE; }
    BOOL OnCloseDockingPane(CLxBaseControlBar*) override { return FALSE; }
};

class KeepingInPlaceFrame : public CLxOleIPFrameWnd {
public:
    BOOL OnCloseMiniFrame(CWnd*) override { return FALSE; }
    BOOL OnCloseDockingPane(CLxBaseControlBar*) override { return FALSE; }
};

class KeepingDocInPlaceFrame : public CLxOleDocIPFrameWnd {
public:
    BOOL OnCloseMiniFrame(CWnd*) override { return FALSE; }
    BOOL OnCloseDockingPane(CLxBaseControlBar*) override { return FALSE; }
};

// A frame kind that notes the mini frame it was told moved and answers that it docked.
template <class Frame>
class MoveWatching : public Frame {
public:
    using Frame::Frame;
    BOOL OnMoveMiniFrame(CWnd* miniFrame) override
    {
        moved = miniFrame;
        return FALSE;
    }
    CWnd* moved = nullptr;
};

} // namespace

TEST(FrameDockingLink, DockingAsksTheLibraryFramesCloseHooks)
{
    CFrameWnd plain;
    CLxFrameWnd libraryFrame;
    CLxMDIFrameWnd mdiFrame;
    KeepingFrame keeping;
    KeepingMDIFrame keepingMdi;
    KeepingInPlaceFrame keepingInPlace;
    KeepingDocInPlaceFrame keepingDocInPlace;
    struct Case {
        const char* name;
        CFrameWnd* frame;
        BOOL closes;
    } cases[] = {
        {"plain frame", &plain, TRUE},
        {"library frame", &libraryFrame, TRUE},
        {"MDI frame", &mdiFrame, TRUE},
        {"refusing frame", &keeping, FALSE},
        {"refusing MDI frame", &keepingMdi, FALSE},
        {"no frame", nullptr, TRUE},
        {"refusing in-place frame", &keepingInPlace, FALSE},
        {"refusing document in-place frame", &keepingDocInPlace, FALSE},
    };
    CLxFrameDockingServices& services = LxFrameDockingServices();
    for (const Case& c : cases) {
        EXPECT_EQ(c.closes, services.CanCloseDockingPane(c.frame, nullptr)) << c.name;
        EXPECT_EQ(c.closes, services.CanCloseMiniFrame(c.frame, nullptr)) << c.name;
        EXPECT_FALSE(services.IsFrameClosing(c.frame)) << c.name;
    }
}

// A moved mini frame goes to its dock site's own move hook, whatever library frame kind the dock site is.
TEST(FrameDockingLink, AMovedMiniFrameGoesToItsDockSitesMoveHook)
{
    CLxFrameDockingServices& services = LxFrameDockingServices();
    CWnd miniFrame;
    MoveWatching<CLxFrameWnd> main;
    MoveWatching<CLxMDIFrameWnd> mdi;
    MoveWatching<CLxMDIChildWnd> child;
    MoveWatching<CLxOleIPFrameWnd> inPlace;
    MoveWatching<CLxOleDocIPFrameWnd> docInPlace;
    MoveWatching<CLxOleCntrFrameWnd> container(&inPlace);
    struct Case {
        CFrameWnd* site;
        CWnd* const* moved;
        const char* kind;
    } cases[] = {{&main, &main.moved, "frame"},
                 {&mdi, &mdi.moved, "MDI frame"},
                 {&child, &child.moved, "MDI child"},
                 {&inPlace, &inPlace.moved, "in-place frame"},
                 {&docInPlace, &docInPlace.moved, "document in-place frame"},
                 {&container, &container.moved, "container frame"}};
    for (const Case& c : cases) {
        BOOL stillFloating = TRUE;
        EXPECT_TRUE(services.MoveMiniFrame(c.site, &miniFrame, stillFloating)) << c.kind;
        EXPECT_FALSE(stillFloating) << c.kind;
        EXPECT_EQ(&miniFrame, *c.moved) << c.kind;
    }
    CFrameWnd plain;
    BOOL stillFloating = TRUE;
    EXPECT_FALSE(services.MoveMiniFrame(&plain, &miniFrame, stillFloating));
}

// The floating frame of a bar reports its moves through the frame's hook, and returns the hook's answer.
TEST(FrameDockingLink, AFloatingFrameReportsItsMoveThroughItsFramesHook)
{
    auto* frame = new MoveWatching<CLxFrameWnd>;
    ASSERT_TRUE(frame->Create(nullptr, L"Moves", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
    {
        XDockedAndFloatingStrips bars;
        bars.Create(frame);
        CLxMiniFrameWnd* miniFrame = bars.floating.GetParentMiniFrame();
        if (miniFrame != nullptr) {
            EXPECT_FALSE(miniFrame->NotifyFrameOfMove());
            EXPECT_EQ(miniFrame, frame->moved);
        }
    }
    frame->DestroyWindow();
}
