// What the frames answer to the docking area: their close hooks for mini frames and panes, and whether
// they are closing.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/frames/FrameWnd.h"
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
