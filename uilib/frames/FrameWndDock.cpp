// The frames' side of their dock manager: bars hidden for print preview and on command, messages to the bars
// and mini frames, and what the bar-visibility menu needs.
#include "framework/Pch.h"
#include "uilib/frames/FrameWndDock.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockManager.h"

#include <map>
#include <vector>

namespace {

// Bars a frame hid for print preview or on command, kept per manager until shown again.
struct DockExtra {
    std::vector<HWND> hiddenForPreview;
    std::vector<HWND> hiddenByCommand;
};

std::map<const CLxDockManager*, DockExtra>& Extras()
{
    static std::map<const CLxDockManager*, DockExtra> extras;
    return extras;
}

DockExtra& ExtraOf(const CLxDockManager& manager)
{
    return Extras()[&manager];
}

BOOL IsShownBar(CLxBaseControlBar* bar)
{
    return bar->GetSafeHwnd() != nullptr && (bar->GetStyle() & WS_VISIBLE) != 0;
}

void ShowBars(std::vector<HWND>& bars)
{
    for (HWND bar : bars) {
        if (::IsWindow(bar))
            ::ShowWindow(bar, SW_SHOWNOACTIVATE);
    }
    bars.clear();
}

BOOL HideShownBars(CLxDockManager& manager, std::vector<HWND>& hidden)
{
    BOOL changed = FALSE;
    for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(manager.GetBarList().GetNext(pos));
        if (IsShownBar(bar)) {
            hidden.push_back(bar->GetSafeHwnd());
            bar->ShowWindow(SW_HIDE);
            changed = TRUE;
        }
    }
    return changed;
}

} // namespace

namespace lxframedock {

void SetPreviewMode(CLxDockManager& manager, BOOL preview)
{
    if (manager.previewMode == preview)
        return;
    manager.previewMode = preview;
    DockExtra& extra = ExtraOf(manager);
    if (preview)
        HideShownBars(manager, extra.hiddenForPreview);
    else
        ShowBars(extra.hiddenForPreview);
}

BOOL HideAllBars(CLxDockManager& manager, BOOL show)
{
    DockExtra& extra = ExtraOf(manager);
    manager.allBarsHidden = !show;
    if (!show)
        return HideShownBars(manager, extra.hiddenByCommand);
    const BOOL changed = !extra.hiddenByCommand.empty();
    ShowBars(extra.hiddenByCommand);
    return changed;
}

void HideMiniFrames(CLxDockManager&, BOOL)
{
    // Hiding the floating frames with their owner is not built.
}

void SendMessageToMiniFrames(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = manager.GetMiniFrameList().GetHeadPosition(); pos != nullptr;) {
        auto* miniFrame = static_cast<CWnd*>(manager.GetMiniFrameList().GetNext(pos));
        if (miniFrame->GetSafeHwnd() != nullptr)
            miniFrame->SendMessage(message, wParam, lParam);
    }
}

void SendMessageToBars(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(manager.GetBarList().GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr)
            bar->SendMessage(message, wParam, lParam);
    }
}

BOOL OnBarMenuCommand(CLxDockManager&, UINT, int, void*, AFX_CMDHANDLERINFO*)
{
    return FALSE;
}

void BuildBarMenu(CLxDockManager&, HMENU, UINT) {}

void SetBarMenuOpen(CLxDockManager&, BOOL) {}

void EndBarMenu(CLxDockManager&) {}

BOOL SmartDragInProgress(const CLxDockManager&)
{
    return FALSE;
}

void CancelSmartDrag(CLxDockManager&) {}

void GetDockingPanes(const CLxDockManager& manager, CObList& panes)
{
    for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(manager.GetBarList().GetNext(pos));
        if (IsShownBar(bar) && bar->IsDockingPane())
            panes.AddTail(bar);
    }
}

void Forget(const CLxDockManager& manager)
{
    Extras().erase(&manager);
}

} // namespace lxframedock
