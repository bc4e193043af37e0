// CLxControlBar: docking into a dock bar.
#include "framework/Pch.h"
#include "uilib/docking/ControlBar.h"

#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"

// Docks a bar into a dock bar, moves it between parent windows and puts it back where it was last
// docked. DockToDockBar asks OnBeforeDock, lets PerformDock do the work and reports through
// OnAfterDock. PerformDock reparents the bar through AttachToDockBar and DetachFromMiniFrame
// before the dock bar places it in a row. The state shared along this path is m_parentDockBar,
// m_dockBarRow and m_leftMiniFrame. The queries at the top tell whether the bar sits in a tab
// window and what it may dock to.
BOOL CLxControlBar::IsInTabWindow() const
{
    CWnd* parent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (parent == nullptr)
        return FALSE;
    static CRuntimeClass* wrapperClass = CRuntimeClass::FromName("CLxDockingCBWrapper");
    // A wrapped bar is one level deeper, so the tab window is looked for at the wrapper's parent,
    // and any tab window counts.
    if (wrapperClass != nullptr && parent->IsKindOf(wrapperClass))
        return LxPaneTabWindowOf(parent->GetParent()) != nullptr;
    if (LxPaneTabWindowOf(parent) == nullptr)
        return FALSE;
    CWnd* holder = parent->GetParent();
    static CRuntimeClass* tabbedToolbarClass = CRuntimeClass::FromName("CLxTabbedToolbar");
    return holder != nullptr && (holder->IsKindOf(RUNTIME_CLASS(CLxBaseTabbedBar)) ||
                                 (tabbedToolbarClass != nullptr && holder->IsKindOf(tabbedToolbarClass)));
}

BOOL CLxControlBar::CanBeDockedTo(const CLxDockBar* dockBar) const
{
    return dockBar != nullptr && (GetEnabledAlignment() & dockBar->GetCurrentAlignment()) != 0;
}

BOOL CLxControlBar::CanBeTabbedDocument() const
{
    return !IsAutoHideMode() && LxPaneTabServices().IsTabbedDocumentFrame(GetDockSiteFrame());
}

BOOL CLxControlBar::DockToDockBar(CLxDockBar* dockBar, LPCRECT rect, int method)
{
    // OnBeforeDock takes the pointer by reference, so it can redirect the dock, and both later
    // calls then see its choice. The recent dock bar that PerformDock picks for a double click
    // stays local to it.
    if (!OnBeforeDock(dockBar, rect, method) || !PerformDock(dockBar, rect, method))
        return FALSE;
    OnAfterDock(dockBar, rect, method);
    return TRUE;
}

BOOL CLxControlBar::DockToDockBarDefault(CLxDockBar* dockBar)
{
    return DockToDockBar(dockBar, nullptr, DockMethodMouse);
}

BOOL CLxControlBar::PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method)
{
    // A double click ignores the dock bar passed in and returns to the recent one; with none
    // recorded, the dock manager chooses the place and the answer is TRUE.
    if (method == DockMethodDoubleClick) {
        dockBar = m_recentDockInfo->recentDockBar;
        if (dockBar == nullptr) {
            if (CLxDockManager* manager = GetDockManager())
                manager->DockControlBar(this, 0, nullptr);
            return TRUE;
        }
    }
    if (dockBar == nullptr || !CanBeDockedTo(dockBar) || !dockBar->CanAcceptBar(this))
        return FALSE;
    // The screen rectangle and the drag state are read before AttachToDockBar, because reparenting
    // takes the bar out of its mini frame. A mouse dock passes this rectangle on and ignores rect.
    CRect window;
    GetWindowRect(window);
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    // A bar without a mini frame counts as still being dragged; one in a mini frame resumes only
    // if that frame was in drag mode.
    const BOOL continueDrag = miniFrame == nullptr || miniFrame->IsInDragMode();
    dockBar->SetRedraw(FALSE);
    AttachToDockBar(dockBar, method);
    BOOL docked = FALSE;
    if (method == DockMethodMouse) {
        docked = dockBar->DockControlBar(this, method, &window);
        if (docked && continueDrag)
            ResumeDrag();
    } else {
        // Every other method docks too (a restore, an outline drop or an unspecified one): attached to the dock bar
        // but in none of its rows, the bar would be laid out by no one and lost from sight. The answer is the dock
        // bar's, so that a refusal is not reported as a dock.
        docked = dockBar->DockControlBar(this, method, rect);
    }
    dockBar->SetRedraw(TRUE);
    return docked;
}

void CLxControlBar::AttachToDockBar(CLxDockBar* dockBar, int method)
{
    // OnAfterChangeParent can only clear this pointer, never set it, so it has to be assigned
    // here.
    m_parentDockBar = dockBar;
    DetachFromMiniFrame(dockBar, method);
    // Clearing the floating bit also matters for painting: the gripper is drawn only on a bar that
    // is not floating.
    m_barStyle = (m_barStyle | kBarBorderAny) & ~kBarFloating;
    SetCurrentAlignment(dockBar->GetCurrentAlignment());
}

void CLxControlBar::DetachFromMiniFrame(CWnd* newParent, int method)
{
    OnBeforeChangeParent(newParent);
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->RemoveControlBar(this, FALSE, method == DockMethodMouse && m_leftMiniFrame == nullptr);
        if (method == DockMethodMouse) {
            // Only the first mini frame left during a mouse drag is remembered, so docking and
            // floating again in the same drag does not replace the handle.
            if (m_leftMiniFrame == nullptr)
                m_leftMiniFrame = miniFrame->GetSafeHwnd();
            miniFrame->SendMessage(WM_LBUTTONUP);
        }
    }
    // The old parent must be fetched before SetParent, after which GetParent returns the new one.
    CWnd* oldParent = GetParent();
    SetParent(newParent);
    OnAfterChangeParent(oldParent);
}

void CLxControlBar::OnBeforeChangeParent(CWnd*, BOOL)
{
    if (m_parentDockBar != nullptr)
        m_parentDockBar->RemoveControlBar(this);
}

void CLxControlBar::OnAfterChangeParent(CWnd*)
{
    UpdateLayoutRect();
    // Under any other kind of parent, the dock bar and row pointers would refer to a place the bar
    // has left, so both are dropped.
    if (!DYNAMIC_DOWNCAST(CLxDockBar, GetParent())) {
        m_parentDockBar = nullptr;
        m_dockBarRow = nullptr;
    }
}

void CLxControlBar::UndockControlBar(BOOL delay)
{
    if (m_parentDockBar == nullptr)
        return;
    m_parentDockBar->RemoveControlBar(this);
    // With delay set, the dock site keeps its present layout and the caller has to have it
    // adjusted later.
    if (!delay)
        AdjustDockSiteLayout(nullptr);
}

void CLxControlBar::RestoreRecentPosition(CObject* dockManager)
{
    if (m_loadedFloating) {
        ShowControlBar(GetRecordedVisibility(), TRUE, FALSE);
        return;
    }
    CLxDockManager* manager = DYNAMIC_DOWNCAST(CLxDockManager, dockManager);
    CLxDockBar* dockBar = manager != nullptr ? manager->FindDockBar(m_recentDockInfo->recentAlignment, TRUE) : nullptr;
    if (dockBar == nullptr)
        return;
    manager->DockControlBar(this, dockBar->GetDockBarID(), &m_recentDockInfo->GetRecentDockedRect(TRUE));
    // A null parent dock bar here means the docking did not take hold, so there is nothing to show
    // or expand.
    if (m_parentDockBar == nullptr)
        return;
    m_parentDockBar->ShowControlBar(this, GetRecordedVisibility(), TRUE, FALSE);
    if (m_dockBarRow != nullptr)
        m_dockBarRow->ExpandBars();
}
