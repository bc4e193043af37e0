// CLxDockingControlBar: becoming a tab of a tabbed pane, the tab label and the tabbed placement.
#include "framework/Pch.h"
#include "uilib/docking/DockingControlBar.h"

#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/RecentDockInfo.h"
#include "uilib/docking/Slider.h"

// Turns a docking pane into a tab of a tabbed pane and back. AttachToTabbedPane does the main
// work: it uses the target's tabbed pane or has CreateTabbedPane make one, puts a new one in the
// target's place, then adds the panes as tabs. Captions are hidden on the way in, and
// LeaveParentTabbedPane shows this pane's again on the way out. Without a parent tabbed pane,
// UpdateTabLabel and UpdateParentTabbedPlacement do nothing, while ConvertToTabbedDocument
// converts the pane itself.
BOOL CLxDockingControlBar::LeaveParentTabbedPane(CWnd* newParent)
{
    // Fetched before SetParent changes the window's parent, because the old tabbed pane is still
    // needed for RemovePane.
    CLxBaseTabbedBar* tabbed = GetParentTabbedBar();
    if (tabbed == nullptr)
        return FALSE;
    SetParent(newParent);
    tabbed->RemovePane(static_cast<CWnd*>(this));
    ShowCaption(TRUE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

CLxDockingControlBar* CLxDockingControlBar::CreateTabbedPane()
{
    CObject* object = m_tabbedControlBarClass != nullptr ? m_tabbedControlBarClass->CreateObject() : nullptr;
    auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, object);
    // Reached with null when no class is set or creation failed, and also when the class is no
    // tabbed bar; the stray object is deleted in that last case.
    if (tabbed == nullptr) {
        delete object;
        return nullptr;
    }
    // AttachToTabbedPane gives up a failed tabbed pane with DestroyWindow alone, so the object has
    // to go with its window.
    tabbed->deleteOnDestroy = TRUE;
    CRect rect;
    GetWindowRect(rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(rect);
    if (!tabbed->CreatePaneAtRect(L"", GetParent(), rect, TRUE, (UINT)-1, GetStyle() | 0x40, 0x20, 0x0F, nullptr)) {
        // A window that was never made leaves the object to the caller.
        if (tabbed->GetSafeHwnd() == nullptr)
            delete tabbed;
        return nullptr;
    }
    // The new tabbed pane takes over where this pane last floated and docked. AttachToTabbedPane
    // calls StoreRecentDockPosition on the target just before, so these values are current.
    CLxRecentDockInfo& own = GetRecentDockInfo();
    CLxRecentDockInfo& info = tabbed->GetRecentDockInfo();
    info.recentFloatingRect = own.recentFloatingRect;
    info.dockedInfo.rect = own.dockedInfo.rect;
    info.floatingInfo.rect = own.floatingInfo.rect;
    return tabbed;
}

// Returns null when the pane is refused or no tabbed pane could be made or placed, this pane when
// it was added, and the tabbed pane when adding failed. In the last two cases tabbedBar, if given,
// receives the tabbed pane; otherwise it is set to null.
CLxDockingControlBar* CLxDockingControlBar::AttachToTabbedPane(CLxDockingControlBar* target, int method, BOOL activate,
                                                               CLxDockingControlBar** tabbedBar)
{
    if (tabbedBar != nullptr)
        *tabbedBar = nullptr;
    if (target == nullptr || target == this || !target->CanBeTabbed() || !CanBeTabbed() || !target->CanAcceptBar(this))
        return nullptr;
    CLxBaseTabbedBar* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, target);
    // The target may be a tabbed pane itself or a tab of one; only when it is neither is a new
    // tabbed pane made.
    if (tabbed == nullptr)
        tabbed = target->GetParentTabbedBar();
    BOOL made = FALSE;
    CRect targetRect;
    if (tabbed == nullptr) {
        target->StoreRecentDockPosition();
        // Kept in the parent's client coordinates before the target is replaced, since the new
        // tabbed pane is put back on this rectangle at the end.
        target->GetWindowRect(targetRect);
        if (CWnd* parent = target->GetParent())
            parent->ScreenToClient(targetRect);
        tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, target->CreateTabbedPane());
        if (tabbed == nullptr)
            return nullptr;
        if (target->GetParentMiniFrame() == nullptr) {
            // Made a moment ago, the tabbed pane is listed at the end already: it moves to its place after the target.
            RemoveControlBarFromDockManager(tabbed, FALSE, FALSE, FALSE, nullptr);
            InsertControlBar(tabbed, target, TRUE);
        }
        if (!target->ReplaceControlBar(tabbed, method, FALSE)) {
            // The target was not replaced and stays docked and listed; only the tabbed pane listed beside it goes,
            // so that the list keeps no entry of a destroyed pane.
            RemoveControlBarFromDockManager(tabbed, FALSE, FALSE, FALSE, nullptr);
            tabbed->DestroyWindow();
            return nullptr;
        }
        made = TRUE;
        tabbed->SetEnabledAlignment(target->GetEnabledAlignment());
        tabbed->SetCurrentAlignment(target->GetCurrentAlignment());
        // The slider already holds the tabbed pane in the target's place.
        target->m_defaultSliderHandle = nullptr;
        // The target goes in before this pane, so a new tabbed pane gets the target's tab first
        // and this pane's second.
        tabbed->AddPaneOrTabs(target, TRUE, TRUE, TRUE);
        target->ShowCaption(FALSE);
    }
    if (tabbedBar != nullptr)
        *tabbedBar = tabbed;
    ShowCaption(FALSE);
    CLxDockBar* noDockBar = nullptr;
    OnBeforeDock(noDockBar, nullptr, method);
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    BOOL added = FALSE;
    if (tabs != nullptr) {
        // Read before detaching and adding, which can change the parent; OnAfterChangeParent needs
        // the old one.
        CWnd* oldParent = GetParent();
        DetachFromMiniFrame(tabs->GetPaneTabWnd(), method);
        added = tabbed->AddPaneOrTabs(this, TRUE, activate, TRUE);
        if (added) {
            OnAfterChangeParent(oldParent);
            OnAfterDock(nullptr, nullptr, method);
        }
    }
    if (made) {
        // Only a tabbed pane made here is placed; one that already existed keeps its position and
        // size.
        tabbed->SetWindowPos(nullptr, targetRect.left, targetRect.top, targetRect.Width(), targetRect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        if (added)
            tabbed->AdjustDockSiteLayout(nullptr);
    }
    tabbed->RecalcPlacement();
    return added ? this : tabbed;
}

void CLxDockingControlBar::UpdateTabLabel(BOOL fromWindowText)
{
    CLxBaseTabbedBar* tabbed = GetParentTabbedBar();
    CLxPaneTabWindow* tabs = tabbed != nullptr ? tabbed->GetTabWnd() : nullptr;
    if (tabs == nullptr)
        return;
    const int index = tabs->FindTabByHwnd(GetSafeHwnd());
    CString label = m_tabLabel;
    if (fromWindowText)
        GetWindowText(label);
    // A pane without a tab, or an empty text, leaves the present label as it is.
    if (index < 0 || label.IsEmpty())
        return;
    tabs->SetTabLabel(index, label);
    tabs->RecalcLayout();
}

void CLxDockingControlBar::UpdateParentTabbedPlacement()
{
    CLxBaseTabbedBar* tabbed = GetParentTabbedBar();
    if (tabbed == nullptr)
        return;
    // The mini frame is asked first, so a floating tabbed pane records the tab position there and
    // the slider serves only when there is no mini frame.
    if (CLxMiniFrameWnd* miniFrame = tabbed->GetParentMiniFrame())
        miniFrame->StoreRecentTabPosition(this, tabbed);
    else if (CLxSlider* slider = tabbed->GetDefaultSlider())
        slider->StoreRecentTabRelatedInfo(this, tabbed);
}

void CLxDockingControlBar::ConvertToTabbedDocument(BOOL activate)
{
    if (m_pinState)
        return;
    // A tab takes its whole tabbed pane along. The activate flag is passed on here only; the path
    // for a single pane does not use it.
    if (CLxBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        tabbed->ConvertToTabbedDocument(activate);
        return;
    }
    CFrameWnd* site = GetDockSiteFrame();
    CLxPaneTabServices& services = LxPaneTabServices();
    if (services.IsMultiDocumentFrame(site))
        services.ControlBarToTabbedDocument(site, this);
}

CFrameWnd* CLxDockingControlBar::CreateTabbedDocumentFrame()
{
    return LxPaneTabServices().NewTabbedDocumentFrame();
}
