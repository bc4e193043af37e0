// The frames' side of their dock manager: print preview, hiding bars, messages to the bars and mini frames,
// the bar-visibility menu and smart docking, each handed to the manager.
#include "framework/Pch.h"
#include "uilib/frames/FrameWndDock.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/SmartDockingManager.h"

namespace {

BOOL IsShownBar(CLxBaseControlBar* bar)
{
    return bar->GetSafeHwnd() != nullptr && (bar->GetStyle() & WS_VISIBLE) != 0;
}

} // namespace

namespace lxframedock {

void SetPreviewMode(CLxDockManager& manager, BOOL preview)
{
    manager.SetPreviewMode(preview);
}

BOOL HideAllBars(CLxDockManager& manager, BOOL show)
{
    return manager.HideAllBars(show);
}

void HideMiniFrames(CLxDockManager& manager, BOOL hide)
{
    manager.HideMiniFrames(!hide);
}

void SendMessageToMiniFrames(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam)
{
    manager.SendMessageToMiniFrames(message, wParam, lParam);
}

void SendMessageToBars(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam)
{
    manager.SendMessageToBars(message, wParam, lParam);
}

BOOL OnBarMenuCommand(CLxDockManager& manager, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    return manager.OnBarMenuCommand(id, code, extra, info);
}

void BuildBarMenu(CLxDockManager& manager, HMENU menu, UINT customizeId)
{
    manager.BuildBarMenu(menu, customizeId != 0);
}

void SetBarMenuOpen(CLxDockManager& manager, BOOL open)
{
    manager.barMenuShown = open;
}

void EndBarMenu(CLxDockManager& manager)
{
    manager.EndBarMenu();
}

BOOL SmartDragInProgress(const CLxDockManager& manager)
{
    const CLxSmartDockingManager* smart = manager.GetSmartDockingManager();
    return smart != nullptr && smart->IsStarted();
}

void CancelSmartDrag(CLxDockManager& manager)
{
    if (CLxSmartDockingManager* smart = static_cast<const CLxDockManager&>(manager).GetSmartDockingManager())
        smart->CancelDrag();
}

void GetDockingPanes(CLxDockManager& manager, CObList& panes)
{
    // Every bar the dock manager lists, the floating ones too; its floating list is the whole program's, so a pane
    // floating for another frame takes its turn as well.
    CObList bars;
    manager.GetControlBarList(bars, FALSE, nullptr, FALSE);
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, bars.GetNext(pos));
        if (bar == nullptr || !IsShownBar(bar) || !bar->IsDockingPane() || panes.Find(bar) != nullptr)
            continue;
        panes.AddTail(bar);
    }
}

void Forget(const CLxDockManager&) {}

} // namespace lxframedock
