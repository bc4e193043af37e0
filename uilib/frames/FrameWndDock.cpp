// The frames' side of the dock manager: a layout that stacks the listed bars at their edges while the manager
// itself places no bars, and the manager's other operations as far as its bar list allows.
#include "framework/Pch.h"
#include "uilib/frames/FrameWndDock.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockManager.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr DWORD kAlignLeft = 0x1000;
constexpr DWORD kAlignTop = 0x2000;
constexpr DWORD kAlignRight = 0x4000;
constexpr DWORD kAlignBottom = 0x8000;

// Per-manager state the manager does not keep itself: preview flag and the bars hidden for it or by HideAllBars.
struct DockExtra {
    BOOL preview = FALSE;
    BOOL resizing = FALSE;
    BOOL layingOut = FALSE;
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

// The thickness a bar asks for across its edge.
int BarThickness(CLxBaseControlBar* bar, BOOL horizontal)
{
    CSize size = bar->CalcStretchSize(TRUE, horizontal);
    int across = horizontal ? size.cy : size.cx;
    if (across <= 0 || across >= 32767) {
        CRect rect;
        bar->GetWindowRect(rect);
        across = horizontal ? rect.Height() : rect.Width();
    }
    return std::max(0, across);
}

// Takes the bar's strip off the free rectangle and returns where the bar goes.
CRect TakeStrip(CRect& free, DWORD alignment, int thickness)
{
    CRect strip = free;
    switch (alignment) {
    case kAlignTop:
        strip.bottom = std::min(free.bottom, free.top + thickness);
        free.top = strip.bottom;
        break;
    case kAlignBottom:
        strip.top = std::max(free.top, free.bottom - thickness);
        free.bottom = strip.top;
        break;
    case kAlignLeft:
        strip.right = std::min(free.right, free.left + thickness);
        free.left = strip.right;
        break;
    default:
        strip.left = std::max(free.left, free.right - thickness);
        free.right = strip.left;
        break;
    }
    return strip;
}

DWORD EdgeOf(CLxBaseControlBar* bar)
{
    const DWORD alignment = bar->GetCurrentAlignment();
    for (DWORD edge : {kAlignTop, kAlignBottom, kAlignLeft, kAlignRight}) {
        if (alignment & edge)
            return edge;
    }
    return 0;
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

void RecalcLayout(CLxDockManager& manager, HDWP batch)
{
    CFrameWnd* frame = manager.GetDockSite();
    DockExtra& extra = ExtraOf(manager);
    if (!manager.layoutEnabled || extra.layingOut || frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    extra.layingOut = TRUE;
    manager.AdjustDockingLayout(batch);
    CRect free;
    frame->GetClientRect(free);
    const CObList& bars = manager.GetBarList();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(bars.GetNext(pos));
        const DWORD edge = EdgeOf(bar);
        if (edge == 0 || !IsShownBar(bar) || bar->GetParent() != frame)
            continue;
        const BOOL horizontal = edge == kAlignTop || edge == kAlignBottom;
        CRect strip = TakeStrip(free, edge, BarThickness(bar, horizontal));
        bar->SetWindowPos(nullptr, strip.left, strip.top, strip.Width(), strip.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    manager.innerDockRect = free;
    manager.outerDockRect = free;
    extra.layingOut = FALSE;
}

CRect ClientArea(const CLxDockManager& manager)
{
    return manager.innerDockRect;
}

BOOL IsLayingOut(const CLxDockManager& manager)
{
    return ExtraOf(manager).layingOut;
}

void SetResizing(CLxDockManager& manager, BOOL resizing)
{
    ExtraOf(manager).resizing = resizing;
    manager.frameSizing = resizing;
}

BOOL IsPreviewMode(const CLxDockManager& manager)
{
    return ExtraOf(manager).preview;
}

void SetPreviewMode(CLxDockManager& manager, BOOL preview)
{
    DockExtra& extra = ExtraOf(manager);
    if (extra.preview == preview)
        return;
    extra.preview = preview;
    if (preview)
        HideShownBars(manager, extra.hiddenForPreview);
    else
        ShowBars(extra.hiddenForPreview);
}

BOOL HideAllBars(CLxDockManager& manager, BOOL show)
{
    DockExtra& extra = ExtraOf(manager);
    if (!show)
        return HideShownBars(manager, extra.hiddenByCommand);
    const BOOL changed = !extra.hiddenByCommand.empty();
    ShowBars(extra.hiddenByCommand);
    return changed;
}

void HideMiniFrames(CLxDockManager&, BOOL)
{
    // The manager keeps no mini frames yet.
}

void SendMessageToMiniFrames(CLxDockManager&, UINT, WPARAM, LPARAM) {}

void SendMessageToBars(CLxDockManager& manager, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(manager.GetBarList().GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr)
            bar->SendMessage(message, wParam, lParam);
    }
}

void RecalcDockBars(CLxDockManager& manager)
{
    RecalcLayout(manager);
}

BOOL OnMiniFrameMoved(CLxDockManager&, CWnd*)
{
    return FALSE;
}

void SaveState(CLxDockManager&, LPCTSTR, UINT) {}

void LoadState(CLxDockManager&, LPCTSTR, UINT) {}

void ApplyLoadedLayout(CLxDockManager&) {}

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
