// CLxMiniFrameWnd: the smart-docking markers while a pane's frame is dragged by its caption.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/SmartDockingManager.h"

namespace {

BOOL SmartDragCtrlHeld()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

void CLxMiniFrameWnd::BeginSmartDrag()
{
    if (!(GetDockingMode() & DockingModeSmart))
        return;
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    CLxDockManager* manager = GetDockManager();
    if (pane == nullptr || (pane->GetEnabledAlignment() & 0xF000) == 0 || manager == nullptr)
        return;
    CLxSmartDockingManager* smart = manager->GetSmartDockingManager();
    smart->SetDockingArea(manager->outerDockRect);
    smart->BeginDrag(this);
}

void CLxMiniFrameWnd::RemoveSmartMarkers()
{
    const CLxDockManager* manager = GetDockManager();
    if (manager == nullptr)
        return;
    if (CLxSmartDockingManager* smart = manager->GetSmartDockingManager())
        smart->RemoveMarkers();
}

CLxDockingControlBar* CLxMiniFrameWnd::FindSmartTabTarget(CPoint cursor, CLxDockingControlBar*& candidate)
{
    candidate = nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    CLxDockManager* manager = GetDockManager();
    if (bar == nullptr || manager == nullptr)
        return nullptr;
    candidate = DYNAMIC_DOWNCAST(CLxDockingControlBar,
                                 manager->ControlBarFromPoint(cursor, g_dockSensitivity, TRUE, nullptr, TRUE, bar));
    // Floating panes take no tabs: attaching to a pane inside a mini frame is not offered.
    if (candidate == nullptr || candidate->GetParentMiniFrame() != nullptr ||
        candidate->GetEnabledAlignment() != bar->GetEnabledAlignment() || !candidate->CanBeTabbed() ||
        !bar->CanBeTabbed() || !candidate->CanAcceptBar(bar))
        return nullptr;
    CRect window;
    candidate->GetWindowRect(window);
    CRect top;
    CRect bottom;
    candidate->GetTabArea(top, bottom);
    const BOOL onCaption = window.PtInRect(cursor) && cursor.y < window.top + candidate->GetCaptionHeight();
    return onCaption || top.PtInRect(cursor) || bottom.PtInRect(cursor) ? candidate : nullptr;
}

BOOL CLxMiniFrameWnd::TrackSmartDrag(CPoint cursor)
{
    const int mode = GetDockingMode();
    CLxDockManager* manager = GetDockManager();
    if (!(mode & DockingModeSmart) || manager == nullptr)
        return FALSE;
    CLxSmartDockingManager* smart = manager->GetSmartDockingManager();
    smart->TrackMarkers(cursor);
    if ((mode & DockingModeOutline) || !(mode & DockingModeImmediate) || !smart->IsStarted())
        return FALSE;
    const BOOL active = smart->IsShown();
    const int hot = active ? smart->GetHighlightedMarker() : -1;
    const BOOL ctrl = SmartDragCtrlHeld();
    CLxDockingControlBar* candidate = nullptr;
    CLxDockingControlBar* tabTarget = active && !ctrl ? FindSmartTabTarget(cursor, candidate) : nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    if (ctrl || bar == nullptr) {
        smart->ShowMarkers(FALSE);
    } else if (tabTarget != nullptr) {
        smart->ShowMarkers(FALSE);
        m_dragFrame.ShowTabPreview(tabTarget);
    } else {
        smart->ShowMarkers(TRUE);
        const DWORD alignment = bar->GetEnabledAlignment();
        CRect inner = manager->innerDockRect;
        if (CWnd* site = GetDockSite())
            site->ClientToScreen(inner);
        const BOOL overPane =
            candidate != nullptr && !candidate->IsInMultiMiniFrame() && candidate->CanAcceptBar(bar) &&
            ((candidate->GetDefaultSlider() != nullptr && (alignment & candidate->GetCurrentAlignment())) ||
             (candidate->GetParentMiniFrame() != nullptr && candidate->GetEnabledAlignment() == alignment));
        if (overPane) {
            const BOOL tab =
                bar->CanBeTabbed() && candidate->CanBeTabbed() && candidate->GetEnabledAlignment() == alignment;
            CRect rect;
            candidate->GetWindowRect(rect);
            smart->PlaceCentralGroup(rect, tab ? 1 : 0, alignment);
            smart->ShowCentralGroup(TRUE, 0xF000);
        } else if (inner.PtInRect(cursor)) {
            // Tabbed documents come with the MDI frames; over the client area the centre stays off.
            smart->PlaceCentralGroup(inner, 0, alignment);
            smart->ShowCentralGroup(TRUE, alignment);
        } else if (hot < SmartMarkerLeft || hot > SmartMarkerBottom) {
            smart->ShowCentralGroup(FALSE, alignment);
        }
    }
    if (active && hot != -1 && !ctrl) {
        const CPoint start = m_dragFrame.hotPoint;
        m_dragFrame.MoveOutline(FALSE);
        m_dragFrame.hotPoint = start;
        return TRUE;
    }
    if (active && tabTarget == nullptr) {
        m_dragFrame.HideTabPreview();
        smart->HidePlaceMarker();
    }
    return tabTarget != nullptr;
}
