// CLxDockingTargets: the side of a bar under a point, the pane of a container tree under a point and the rectangle
// a dragged window would take there, and whether a floating pane may take a window as a tab.
#include "framework/Pch.h"
#include "uilib/docking/DockingTargets.h"

#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/foundation/GlobalUtils.h"

namespace {

constexpr DWORD kFloatMultiStyle = 0x40;

BOOL TargetsCtrlHeld()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Whether a dragged window (a control bar, or a mini frame with its first bar) may join the pane of an area: on its
// tab strip or caption as a tab, elsewhere on the side found. The alignments the bar may take must fit the pane's
// (all of them when the pane floats, one of its current side when it is docked); a floating pane takes only a
// window that may join floating panes; the pane must accept a dragged control bar, and neither may hold the other.
BOOL DraggedWindowMayJoin(CLxDockingControlBar* pane, CWnd* dragged, CLxMiniFrameWnd* draggedFrame, BOOL asTab,
                          DWORD side)
{
    auto* draggedBar = draggedFrame != nullptr ? draggedFrame->GetFirstBar() : DYNAMIC_DOWNCAST(CLxControlBar, dragged);
    if (draggedBar == nullptr)
        return FALSE;
    const DWORD enabled = draggedBar->GetEnabledAlignment();
    const BOOL paneFloats = pane->GetParentMiniFrame() != nullptr;
    if (paneFloats ? enabled != pane->GetEnabledAlignment() : (enabled & pane->GetCurrentAlignment()) == 0)
        return FALSE;
    if (asTab) {
        const BOOL draggedTabs = draggedFrame != nullptr ? draggedFrame->CanBeTabbed() : draggedBar->CanBeTabbed();
        if (!pane->CanBeTabbed() || !draggedTabs || enabled != pane->GetEnabledAlignment())
            return FALSE;
    }
    if (paneFloats && !CLxDockingTargets::CanAttachToPane(dragged))
        return FALSE;
    auto* draggedControlBar = DYNAMIC_DOWNCAST(CLxControlBar, dragged);
    if (draggedControlBar != nullptr && !pane->CanAcceptBar(draggedControlBar))
        return FALSE;
    if (draggedFrame != nullptr && pane->GetParentMiniFrame() == draggedFrame)
        return FALSE;
    return asTab || (enabled & side) != 0;
}

// The side a lit marker names: the side markers for an outer frame edge, the central group's four for the rest. A
// lit marker of a side the dragged pane does not allow names none: the central group shows all four markers for
// every pane, and docking there would put the pane where its program forbids it.
BOOL SideOfLitMarker(const CLxDockManager& manager, BOOL outer, DWORD mask, DWORD& alignment)
{
    static const DWORD sides[] = {kBarAlignLeft, kBarAlignRight, kBarAlignTop, kBarAlignBottom};
    const int first = outer ? SmartMarkerLeft : SmartMarkerCentralLeft;
    const int marker = manager.GetSmartDockingManager()->GetHighlightedMarker();
    if (marker < first || marker > first + 3 || !(sides[marker - first] & mask))
        return FALSE;
    alignment = sides[marker - first];
    return TRUE;
}

} // namespace

BOOL CLxDockingTargets::ComputeDockingRect(CPoint point, CLxBaseControlBar* bar, int sensitivity,
                                           const CLxDockManager* manager, BOOL outer, DWORD& alignment, DWORD mask,
                                           const CRect* rect)
{
    alignment = 0;
    CRect bounds;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->GetWindowRect(bounds);
    else if (rect != nullptr)
        bounds = *rect;
    else
        return FALSE;
    if (manager != nullptr && manager->IsSmartDockingActive())
        return SideOfLitMarker(*manager, outer, mask, alignment);
    // A docking pane widens the top band by its caption and raises the bottom band above its bottom tab strip; a tab
    // strip at its top (or an Outlook bar's whole client area, which it gives as that strip) does not count.
    int topStrip = 0;
    int bottomStrip = 0;
    if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar); pane != nullptr && pane->GetSafeHwnd() != nullptr) {
        topStrip = pane->GetCaptionHeight();
        CRect top;
        CRect bottom;
        pane->GetTabArea(top, bottom);
        bottomStrip = bottom.Height();
    }
    return g_globalUtils.FindDockingSide(point, bounds, sensitivity, outer, alignment, mask, topStrip, bottomStrip);
}

BOOL CLxDockingTargets::HitTestBarContainer(CLxBarContainerManager* manager, CPoint point, CLxDockingControlBar*& pane,
                                            DWORD& side, BOOL& onTabArea, BOOL& onCaption)
{
    pane = nullptr;
    side = 0;
    onTabArea = FALSE;
    onCaption = FALSE;
    if (manager == nullptr)
        return FALSE;
    // The caption of a floating frame that shows a single pane stands for that pane's caption.
    if (manager->ControlBarFromCaptionPoint(point, pane)) {
        onCaption = TRUE;
        return TRUE;
    }
    pane = manager->ControlBarFromPoint(point, g_dockSensitivity, TRUE, onTabArea, onCaption);
    if (pane == nullptr || onTabArea || onCaption)
        return TRUE;
    if (!ComputeDockingRect(point, pane, g_dockSensitivity, pane->GetDockManager(), FALSE, side, kBarAlignAny))
        pane = nullptr;
    return TRUE;
}

void CLxDockingTargets::GetDockingTargetInContainer(CLxBarContainerManager* manager, CWnd* dragged, CPoint point,
                                                    CRect& rect, BOOL& asTab, CLxDockingControlBar*& target)
{
    rect.SetRectEmpty();
    asTab = FALSE;
    target = nullptr;
    if (TargetsCtrlHeld())
        return;
    CLxDockingControlBar* pane = nullptr;
    DWORD side = 0;
    BOOL onTabArea = FALSE;
    BOOL onCaption = FALSE;
    if (!HitTestBarContainer(manager, point, pane, side, onTabArea, onCaption) || pane == nullptr || pane == dragged)
        return;
    auto* draggedFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, dragged);
    if (dragged != nullptr && !DraggedWindowMayJoin(pane, dragged, draggedFrame, onTabArea || onCaption, side))
        return;
    CRect paneRect;
    pane->GetWindowRect(paneRect);
    if (onTabArea || onCaption) {
        target = pane;
        rect = paneRect;
        asTab = TRUE;
        return;
    }
    if (side == 0)
        return;
    target = pane;
    // The arriving part keeps its own size up to half the pane; without a window it takes the half.
    CRect newRect = paneRect;
    if (dragged != nullptr && dragged->GetSafeHwnd() != nullptr)
        dragged->GetWindowRect(newRect);
    CRect sliderRect;
    DWORD sliderStyle = 0;
    CLxBarContainerManager::CalcDockRects(paneRect, newRect, sliderRect, sliderStyle, side, pane->GetMinSize(),
                                          CSize(0, 0));
    rect = newRect;
}

BOOL CLxDockingTargets::CanAttachToPane(CWnd* window)
{
    CWnd* barWindow = window;
    if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, window))
        barWindow = miniFrame->GetFirstBar();
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, barWindow);
    if (bar == nullptr)
        return FALSE;
    if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar)) {
        CLxBaseTabbedBar* tabbed = pane->GetParentTabbedBar();
        if (tabbed != nullptr && DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, tabbed->GetParentMiniFrame()) != nullptr)
            return TRUE;
    }
    return (bar->GetBarStyle() & kFloatMultiStyle) != 0;
}
