// What the docking area asks of the library frames (in-place frames included): their close hooks for mini frames and panes, and
// whether they are closing.
#include "framework/Pch.h"
#include "uilib/frames/FramesLayer.h"

#include "uilib/docking/DockingLinks.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"

namespace {

class FrameDockingServices : public CLxFrameDockingServices {
public:
    BOOL CanCloseMiniFrame(CFrameWnd* frame, CWnd* miniFrame) override
    {
        if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
            return mdiFrame->OnCloseMiniFrame(miniFrame);
        if (auto* libraryFrame = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
            return libraryFrame->OnCloseMiniFrame(miniFrame);
        if (auto* inPlaceFrame = DYNAMIC_DOWNCAST(CLxOleIPFrameWnd, frame))
            return inPlaceFrame->OnCloseMiniFrame(miniFrame);
        if (auto* docInPlaceFrame = DYNAMIC_DOWNCAST(CLxOleDocIPFrameWnd, frame))
            return docInPlaceFrame->OnCloseMiniFrame(miniFrame);
        return TRUE;
    }
    BOOL CanCloseDockingPane(CFrameWnd* frame, CLxBaseControlBar* pane) override
    {
        if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
            return mdiFrame->OnCloseDockingPane(pane);
        if (auto* libraryFrame = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
            return libraryFrame->OnCloseDockingPane(pane);
        if (auto* inPlaceFrame = DYNAMIC_DOWNCAST(CLxOleIPFrameWnd, frame))
            return inPlaceFrame->OnCloseDockingPane(pane);
        if (auto* docInPlaceFrame = DYNAMIC_DOWNCAST(CLxOleDocIPFrameWnd, frame))
            return docInPlaceFrame->OnCloseDockingPane(pane);
        return TRUE;
    }
    BOOL IsFrameClosing(CFrameWnd* frame) override
    {
        if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
            return mdiFrame->IsClosing();
        auto* libraryFrame = DYNAMIC_DOWNCAST(CLxFrameWnd, frame);
        return libraryFrame != nullptr && libraryFrame->IsClosing();
    }
};

} // namespace

void LxRegisterFrameDockingLink()
{
    static FrameDockingServices services;
    LxSetFrameDockingServices(&services);
}
