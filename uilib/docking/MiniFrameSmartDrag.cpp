// CLxMiniFrameWnd: the smart-docking markers while a pane's frame is dragged by its caption.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/SmartDockingManager.h"

namespace {

// The high bit of GetKeyState tells whether the key is down, as of the last message the thread
// took from its queue; the toggle bit is masked out.
BOOL SmartDragCtrlHeld()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

// Starts a smart drag, which then runs through this file: TrackSmartDrag moves the markers with
// the cursor and notes what a release would do, DropAsTabbedDocument handles a release on the
// centre marker, and RemoveSmartMarkers takes the markers down.
void CLxMiniFrameWnd::BeginSmartDrag()
{
    if (!(GetDockingMode() & DockingModeSmart))
        return;
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    CLxDockManager* manager = GetDockManager();
    // The mask covers the four docking sides, so a pane that may dock at none of them gets no
    // markers.
    if (pane == nullptr || (pane->GetEnabledAlignment() & 0xF000) == 0 || manager == nullptr)
        return;
    CLxSmartDockingManager* smart = manager->GetSmartDockingManager();
    // The area is handed over before BeginDrag, so the drag starts with the manager's current
    // outer rectangle.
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

// Looks for a pane that would take this frame's bar as a tab, first by the caption of another mini
// frame, then by the pane under the cursor. The candidate is also an answer: it names the pane
// found in the second search even when null is returned, and TrackSmartDrag places the central
// markers over it.
CLxDockingControlBar* CLxMiniFrameWnd::FindSmartTabTarget(CPoint cursor, CLxDockingControlBar*& candidate)
{
    candidate = nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    CLxDockManager* manager = GetDockManager();
    if (bar == nullptr || manager == nullptr)
        return nullptr;
    const BOOL attachable = CLxDockingTargets::CanAttachToPane(this);
    // The caption of another mini frame stands for its single pane.
    if (CLxMiniFrameWnd* other = manager->MiniFrameFromPoint(cursor, this, FALSE)) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, other->GetSingleVisibleBar());
        CRect caption;
        other->GetCaptionRect(caption);
        CRect window;
        other->GetWindowRect(window);
        // GetCaptionRect answers relative to the frame's corner, while the cursor is in screen
        // coordinates.
        caption.OffsetRect(window.TopLeft());
        // If one of these tests fails, the search goes on with the pane under the cursor.
        if (pane != nullptr && pane->CanBeTabbed() && bar->CanBeTabbed() && pane->CanAcceptMiniFrame(this) &&
            attachable && pane->GetEnabledAlignment() == bar->GetEnabledAlignment() && caption.PtInRect(cursor))
            return pane;
    }
    candidate = DYNAMIC_DOWNCAST(CLxDockingControlBar,
                                 manager->ControlBarFromPoint(cursor, g_dockSensitivity, TRUE, nullptr, TRUE, bar));
    // A floating pane takes a tab only from a bar that may join it there.
    if (candidate == nullptr || (candidate->GetParentMiniFrame() != nullptr && !attachable) ||
        candidate->GetEnabledAlignment() != bar->GetEnabledAlignment() || !candidate->CanBeTabbed() ||
        !bar->CanBeTabbed() || !candidate->CanAcceptBar(bar))
        return nullptr;
    CRect window;
    candidate->GetWindowRect(window);
    CRect top;
    CRect bottom;
    candidate->GetTabArea(top, bottom);
    // With a window top of 100 and a caption height of 20, rows 100 to 119 count as the caption.
    // Elsewhere in the pane just its tab areas ask for a tab.
    const BOOL onCaption = window.PtInRect(cursor) && cursor.y < window.top + candidate->GetCaptionHeight();
    return onCaption || top.PtInRect(cursor) || bottom.PtInRect(cursor) ? candidate : nullptr;
}

// TRUE means that a highlighted marker or a tab preview decides the drop; with FALSE the smart
// markers have no claim on this position.
BOOL CLxMiniFrameWnd::TrackSmartDrag(CPoint cursor)
{
    const int mode = GetDockingMode();
    CLxDockManager* manager = GetDockManager();
    if (!(mode & DockingModeSmart) || manager == nullptr)
        return FALSE;
    CLxSmartDockingManager* smart = manager->GetSmartDockingManager();
    smart->TrackMarkers(cursor);
    // The markers have followed the cursor by now, but the rest applies to immediate dragging
    // without an outline and after BeginDrag has started the manager.
    if ((mode & DockingModeOutline) || !(mode & DockingModeImmediate) || !smart->IsStarted())
        return FALSE;
    // Read before ShowMarkers changes it below, so the tests at the end judge the markers as they
    // stood when the call began.
    const BOOL active = smart->IsShown();
    const int hot = active ? smart->GetHighlightedMarker() : -1;
    const BOOL ctrl = SmartDragCtrlHeld();
    CLxDockingControlBar* candidate = nullptr;
    // Sought while the markers are hidden for a tab preview too, so that the preview holds while the cursor stays.
    CLxDockingControlBar* tabTarget = !ctrl ? FindSmartTabTarget(cursor, candidate) : nullptr;
    // A release over the preview attaches the bar to that pane as a tab.
    if (tabTarget != nullptr) {
        m_dockMethod = 2;
        m_dockTarget = tabTarget;
    } else {
        // Just the tab method is taken back; a docking method set elsewhere stays as it is.
        if (m_dockMethod == 2)
            m_dockMethod = 0;
        m_dragFrame.HideTabPreview();
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    // Holding Ctrl hides the markers and, since no tab target was sought, the preview as well.
    if (ctrl || bar == nullptr) {
        smart->ShowMarkers(FALSE);
    } else if (tabTarget != nullptr) {
        smart->ShowMarkers(FALSE);
        m_dragFrame.ShowTabPreview(tabTarget);
    } else {
        smart->ShowMarkers(TRUE);
        const DWORD alignment = bar->GetEnabledAlignment();
        // A copy is converted to screen coordinates; the manager's own rectangle stays relative to
        // the dock site's client area.
        CRect inner = manager->innerDockRect;
        if (CWnd* site = GetDockSite())
            site->ClientToScreen(inner);
        // A docked pane qualifies when its present side is one this bar may dock at. A floating
        // pane needs exactly the same set of allowed sides.
        const BOOL overPane =
            candidate != nullptr && (!candidate->IsInMultiMiniFrame() || CLxDockingTargets::CanAttachToPane(this)) &&
            candidate->CanAcceptBar(bar) &&
            ((candidate->GetDefaultSlider() != nullptr && (alignment & candidate->GetCurrentAlignment())) ||
             (candidate->GetParentMiniFrame() != nullptr && candidate->GetEnabledAlignment() == alignment));
        if (overPane) {
            const BOOL tab = CanBeTabbed() && candidate->CanBeTabbed() && candidate->GetEnabledAlignment() == alignment;
            CRect rect;
            candidate->GetWindowRect(rect);
            smart->PlaceCentralGroup(rect, tab ? 1 : 0, alignment);
            smart->ShowCentralGroup(TRUE, 0xF000);
        } else if (inner.PtInRect(cursor)) {
            // Over the client area the centre turns the pane into a tabbed document where the frame allows one.
            const BOOL document =
                LxPaneTabServices().AllowsTabbedDocuments(bar->GetDockSiteFrame()) && bar->CanBeTabbedDocument();
            smart->PlaceCentralGroup(inner, document ? 1 : 0, alignment);
            smart->ShowCentralGroup(TRUE, alignment);
        } else if (hot < SmartMarkerLeft || hot > SmartMarkerBottom) {
            // Off the panes and the client area the central group goes, unless one of the markers
            // from left to bottom is highlighted: hiding it then could take away the marker under
            // the cursor.
            smart->ShowCentralGroup(FALSE, alignment);
        }
    }
    if (active && hot != -1 && !ctrl) {
        // The start point is put back after MoveOutline, so the drag goes on measuring from where
        // it began.
        const CPoint start = m_dragFrame.hotPoint;
        m_dragFrame.MoveOutline(FALSE);
        m_dragFrame.hotPoint = start;
        return TRUE;
    }
    // No marker and no tab is chosen now, so the place shown for an earlier choice is removed.
    if (active && tabTarget == nullptr)
        smart->HidePlaceMarker();
    return tabTarget != nullptr;
}

BOOL CLxMiniFrameWnd::DropAsTabbedDocument()
{
    CLxDockManager* manager = GetDockManager();
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar());
    // The drop becomes a document only with the markers showing, the centre one highlighted, Ctrl
    // released and a dock site that uses tabbed documents.
    if (SmartDragCtrlHeld() || !SmartDockingShown() || bar == nullptr ||
        manager->GetSmartDockingManager()->GetHighlightedMarker() != SmartMarkerCentre ||
        !LxPaneTabServices().IsTabbedDocumentFrame(GetDockSite()))
        return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Over another mini frame or a pane the same centre marker stands for a tab in that pane, so
    // such a drop is left to the other paths.
    if (manager->MiniFrameFromPoint(cursor, this, FALSE) != nullptr ||
        manager->ControlBarFromPoint(cursor, g_dockSensitivity, TRUE, nullptr, TRUE, bar) != nullptr)
        return FALSE;
    ConvertBarToTabbedDocument();
    m_dragFrame.ClearDragState();
    RemoveSmartMarkers();
    return TRUE;
}
