// CLxBaseTabbedBar: docking back tab by tab, auto-hiding every tab and tabbed documents.
#include "framework/Pch.h"
#include "uilib/docking/BaseTabbedBar.h"

#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/RecentDockInfo.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"

#include <vector>

namespace {

// Either kind of place is enough: a container, or a tab container the pane once shared.
// PerformDock asks this for the tabs of a floating bar before it takes them apart.
BOOL HasRecentDockedPlace(CLxDockingControlBar* pane)
{
    CLxRecentDockInfo& info = pane->GetRecentDockInfo();
    return info.GetRecentContainer(TRUE) != nullptr || info.GetRecentTabContainer(TRUE) != nullptr;
}

} // namespace

// Undoes the hiding that PerformDock and SetAutoHideMode do before they pull tabs out. Both call
// it with at least one visible tab left.
void CLxBaseTabbedBar::ShowWithRemainingTabs()
{
    // Starts at -1 so that a search without a result activates nothing. A tab that is still active
    // is left as it is.
    int first = -1;
    GetFirstVisibleTab(first);
    if (tabWindow->GetActiveTab() < 0 && first >= 0)
        tabWindow->SetActiveTab(first);
    tabWindow->RecalcLayout();
    ShowControlBar(TRUE, TRUE, FALSE);
}

// A double-click sends the tabs back one by one; other methods dock the bar as a whole through the
// base class. The result is FALSE when the last tab has left and the window is destroyed, and TRUE
// without docking when just hidden tabs remain.
BOOL CLxBaseTabbedBar::PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method)
{
    const BOOL floating = GetParentMiniFrame() != nullptr;
    if (method != DockMethodDoubleClick || tabWindow == nullptr)
        return CLxDockingControlBar::PerformDock(dockBar, rect, method);
    if (floating) {
        // One detachable pane without a docked place of its own makes the floating bar dock as a
        // whole. Hidden tabs are tested too, although the loop further down leaves them where they
        // are.
        for (int i = 0; i < GetTabCount(); ++i) {
            auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetTabWnd(i));
            if (pane != nullptr && tabWindow->IsTabDetachable(i) && !HasRecentDockedPlace(pane))
                return CLxDockingControlBar::PerformDock(dockBar, rect, method);
        }
    }
    CLxRecentDockInfo& own = GetRecentDockInfo();
    // When the bar itself has a recent container for its present state, it goes back there with
    // its tabs together.
    if (floating ? own.GetRecentContainer(TRUE) != nullptr : own.GetRecentContainer(FALSE) != nullptr)
        return CLxDockingControlBar::PerformDock(dockBar, rect, method);

    ShowControlBar(FALSE, TRUE, FALSE);
    // Runs from the last tab down because RemoveTab shifts the indexes above the removed one. With
    // tabs 0, 1, 2, taking out 2 leaves 0 and 1 valid; counting upwards would skip the tab that
    // slides into the freed index.
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetTabWnd(i));
        if (pane == nullptr || !tabWindow->IsTabVisible(i) || !tabWindow->IsTabDetachable(i))
            continue;
        tabWindow->RemoveTab(i, FALSE);
        pane->ShowCaption(TRUE);
        pane->UpdateParentTabbedPlacement();
        pane->DockToDockBar(dockBar, rect, method);
    }
    if (GetTabCount() == 0) {
        // Its mini frame lets go of it first, or would keep a bar whose window is destroyed.
        if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
            miniFrame->RemoveControlBar(this, FALSE, FALSE);
        // Nothing of the bar is touched after this call, so the return doesn't depend on the
        // object outliving its window.
        DestroyWindow();
        return FALSE;
    }
    // The tabs that remain are hidden, so the bar keeps them and stays hidden itself.
    if (GetVisibleTabCount() == 0)
        return TRUE;
    ShowWithRemainingTabs();
    return CLxDockingControlBar::PerformDock(dockBar, rect, method);
}

// Turns the detachable visible tabs into auto-hide panes of their own, groups their strips, and
// then auto-hides the bar itself if visible tabs remain. Turning the mode off goes straight to the
// base class.
CLxAutoHideToolBar* CLxBaseTabbedBar::SetAutoHideMode(BOOL mode, DWORD alignment, CLxAutoHideToolBar* strip,
                                                      BOOL useTimer)
{
    if (!mode || tabWindow == nullptr)
        return CLxDockingControlBar::SetAutoHideMode(mode, alignment, strip, useTimer);
    const BOOL keepMinimum = g_paneMinSizeEnabled;
    // This switch is global, so it affects other panes as well until the end of the function
    // restores it. A return added in between must restore it too.
    g_paneMinSizeEnabled = FALSE;
    // Read before the tabs leave. The comparison with i below stays right because removing from
    // the end doesn't move the lower indexes.
    const int active = tabWindow->GetActiveTab();
    ShowControlBar(FALSE, TRUE, FALSE);
    CFrameWnd* site = GetDockSiteFrame();
    std::vector<CLxDockingControlBar*> panes;
    CLxDockingControlBar* activePane = nullptr;
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetTabWnd(i));
        // Without a dock site there is no new parent to give the panes, so none is detached and
        // the bar hides with its tabs in place.
        if (pane == nullptr || !tabWindow->IsTabVisible(i) || !tabWindow->IsTabDetachable(i) || site == nullptr)
            continue;
        tabWindow->RemoveTab(i, FALSE);
        pane->ShowCaption(TRUE);
        pane->UpdateParentTabbedPlacement();
        CWnd* oldParent = pane->GetParent();
        pane->OnBeforeChangeParent(site, FALSE);
        pane->SetParent(site);
        pane->SetOwner(site);
        pane->OnAfterChangeParent(oldParent);
        // Inserting at the front undoes the backward walk: tabs A, B, C are visited as C, B, A and
        // end up as A, B, C.
        panes.insert(panes.begin(), pane);
        if (i == active)
            activePane = pane;
    }
    CLxAutoHideToolBar* last = nullptr;
    for (size_t i = 0; i < panes.size(); ++i) {
        panes[i]->SetActiveTabMark(panes[i] == activePane);
        CLxAutoHideToolBar* bar =
            panes[i]->SetAutoHideMode(TRUE, alignment, nullptr, panes[i] == activePane && useTimer);
        if (bar == nullptr)
            continue;
        // The flags mark the first, the last and the active member of the group. For three panes
        // with the middle one active they are (1,0,0), (0,0,1) and (0,1,0).
        bar->SetGroupValues(i == 0, i + 1 == panes.size(), panes[i] == activePane);
        last = bar;
    }
    if (last != nullptr) {
        // The active tab wasn't detached, so no strip carries the third flag yet. The last strip
        // gets it and keeps its other two values.
        if (activePane == nullptr) {
            int first = 0, lastFlag = 0, linked = 0;
            last->GetGroupValues(first, lastFlag, linked);
            last->SetGroupValues(first, lastFlag, TRUE);
        }
        if (CLxDockBar* dockBar = last->GetParentDockBar())
            dockBar->AdjustRectToDockBar(CRect());
    }
    // Without a visible tab left the result is the strip passed in.
    CLxAutoHideToolBar* result = strip;
    if (GetTabCount() > 0 && GetVisibleTabCount() > 0) {
        ShowWithRemainingTabs();
        result = CLxDockingControlBar::SetAutoHideMode(mode, alignment, strip, useTimer);
    }
    if (result != nullptr)
        result->UpdateStripVisibility();
    g_paneMinSizeEnabled = keepMinimum;
    return result;
}

void CLxBaseTabbedBar::ConvertToTabbedDocument(BOOL activeOnly)
{
    CFrameWnd* site = GetDockSiteFrame();
    CLxPaneTabServices& services = LxPaneTabServices();
    if (tabWindow == nullptr || !services.IsMultiDocumentFrame(site))
        return;
    // Every pane records its tabbed place while all the tabs are still there, before the first one leaves.
    std::vector<CLxDockingControlBar*> panes;
    if (activeOnly) {
        if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetActiveWnd()))
            panes.push_back(pane);
    } else {
        for (int i = 0; i < GetTabCount(); ++i) {
            auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetTabWnd(i));
            if (pane != nullptr && tabWindow->IsTabVisible(i))
                panes.push_back(pane);
        }
    }
    for (CLxDockingControlBar* pane : panes)
        pane->UpdateParentTabbedPlacement();
    // The handle is held in a local so that the checks below need no member of the bar, whose
    // window may go while its panes are converted.
    const HWND self = GetSafeHwnd();
    for (CLxDockingControlBar* pane : panes) {
        services.ControlBarToTabbedDocument(site, pane);
        if (::IsWindow(self))
            RemovePane(static_cast<CWnd*>(pane));
    }
    if (::IsWindow(self) && GetTabCount() > 0 && GetVisibleTabCount() == 0)
        ShowControlBar(FALSE, FALSE, FALSE);
}

// Gathers the panes whose ids the bar's container lists for it and attaches them as tabs,
// releasing each from the place it holds now. Without a container manager passed in, the one of
// the default slider is used.
void CLxBaseTabbedBar::AttachSavedTabs(CLxDockManager* manager, CLxBarContainerManager* containers)
{
    if (containers == nullptr) {
        CLxSlider* slider = GetDefaultSlider();
        containers = slider != nullptr ? slider->GetContainerManager() : nullptr;
    }
    BOOL left = FALSE;
    CLxBarContainer* container = containers != nullptr ? containers->FindContainer(this, left) : nullptr;
    CList<UINT, UINT>* ids = container != nullptr ? container->GetListOfIDs(this) : nullptr;
    if (ids == nullptr || manager == nullptr)
        return;
    for (POSITION pos = ids->GetHeadPosition(); pos != nullptr;) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, manager->FindBarById(ids->GetNext(pos), TRUE));
        // Panes already tabbed here are skipped, so calling this again doesn't attach them twice.
        if (pane == nullptr || pane == this || pane->GetParentTabbedBar() == this)
            continue;
        // Set just for a pane that is neither tabbed nor auto-hidden, because that one may leave
        // its mini frame empty.
        CLxMiniFrameWnd* from = nullptr;
        if (CLxBaseTabbedBar* other = pane->GetParentTabbedBar()) {
            pane->SetParent(GetParent());
            other->RemovePane(static_cast<CWnd*>(pane));
        } else if (pane->IsAutoHideMode()) {
            pane->SetAutoHideMode(FALSE, 0xF000, nullptr, TRUE);
        } else {
            from = pane->GetParentMiniFrame();
        }
        pane->AttachToTabbedPane(this, DockMethodUnknown, FALSE, nullptr);
        // Posted rather than sent, so the frame checks itself after this work has returned to the
        // message loop. The attach may already have destroyed it, hence the window test.
        if (from != nullptr && ::IsWindow(from->GetSafeHwnd()))
            from->PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    }
    if (GetTabCount() > 0) {
        RestoreTabsState(0);
        RecalcPlacement();
    }
}
