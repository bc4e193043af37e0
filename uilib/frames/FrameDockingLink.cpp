// What the docking area asks of the library frames (in-place frames included): their close hooks for mini frames
// and panes, whether they are closing, and their hook for a moved mini frame.
#include "framework/Pch.h"
#include "uilib/frames/FramesLayer.h"

#include "uilib/docking/DockingLinks.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"

namespace {

// The library frame kinds that dock bars.
CLxDockSite* DockSiteOf(CWnd* window)
{
    // Each return converts the concrete frame type to its CLxDockSite base, which a plain CWnd
    // pointer can't do. A further frame kind that docks bars needs its own cast here, or
    // MoveMiniFrame and AdjustDockingLayout answer FALSE for it.
    if (auto* frame = DYNAMIC_DOWNCAST(CLxFrameWnd, window))
        return frame;
    if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, window))
        return mdiFrame;
    if (auto* inPlaceFrame = DYNAMIC_DOWNCAST(CLxOleIPFrameWnd, window))
        return inPlaceFrame;
    if (auto* docInPlaceFrame = DYNAMIC_DOWNCAST(CLxOleDocIPFrameWnd, window))
        return docInPlaceFrame;
    if (auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, window))
        return child;
    if (auto* containerFrame = DYNAMIC_DOWNCAST(CLxOleCntrFrameWnd, window))
        return containerFrame;
    // Reached for a null window too, since DYNAMIC_DOWNCAST gives null for null.
    return nullptr;
}

// Stateless: each call finds the frame's kind again from its runtime class, so one object serves
// all frames.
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
        // A frame that matches none of the casts has no hook to object with, so the close goes
        // ahead.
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
    // The result says whether a dock site took the call, not where the mini frame ended up. If the
    // site's hook returns FALSE, this still returns TRUE, with stillFloating set to FALSE.
    BOOL MoveMiniFrame(CWnd* dockSite, CWnd* miniFrame, BOOL& stillFloating) override
    {
        CLxDockSite* site = DockSiteOf(dockSite);
        // stillFloating keeps the caller's value here, so it is meaningful only after TRUE.
        if (site == nullptr)
            return FALSE;
        stillFloating = site->OnMoveMiniFrame(miniFrame);
        return TRUE;
    }
    BOOL AdjustDockingLayout(CWnd* dockSite, HDWP batch) override
    {
        CLxDockSite* site = DockSiteOf(dockSite);
        if (site == nullptr)
            return FALSE;
        // The site's own outcome isn't passed on; TRUE means only that a site was found.
        site->AdjustDockingLayout(batch);
        return TRUE;
    }
    BOOL IsFrameClosing(CFrameWnd* frame) override
    {
        if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
            return mdiFrame->IsClosing();
        auto* libraryFrame = DYNAMIC_DOWNCAST(CLxFrameWnd, frame);
        // Other frame kinds, in-place frames among them, and a null frame count as not closing.
        return libraryFrame != nullptr && libraryFrame->IsClosing();
    }
};

} // namespace

void LxRegisterFrameDockingLink()
{
    // Static because the docking side is handed its address: it is built on the first call and
    // lives until the program exits. Calling again registers the same object.
    static FrameDockingServices services;
    LxSetFrameDockingServices(&services);
}
