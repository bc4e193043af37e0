// CLxOutlookBarPane in toolbar customisation: original buttons, outlook buttons dropped between pages and the
// customise menu of a page button; moving a page to another outlook bar.
#include "framework/Pch.h"
#include "uilib/panes/OutlookBarPane.h"

#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/OutlookButton.h"

namespace {

// Items of a button's customise menu that a page greys: only "&Delete" stays.
constexpr UINT kOutlookGreyedCustomizeItems[] = {
    kCustomizeImageCommand,      kCustomizeTextCommand,  kCustomizeImageAndTextCommand, kCustomizeAppearanceCommand,
    kCustomizeStartGroupCommand, kCustomizeResetCommand, kCustomizeCopyImageCommand,
};

} // namespace

BOOL CLxOutlookBarPane::CanBeRestored() const
{
    return !m_originalButtons.IsEmpty();
}

// Rebuilds the page from clones of m_originalButtons, so the recorded originals stay untouched and
// can be restored again. Returns FALSE, with the page left as it was, when no originals were
// recorded. The caller must hold no pointers to the old buttons, since RemoveAllButtons runs
// before the clones are added.
BOOL CLxOutlookBarPane::RestoreOriginalState()
{
    if (m_originalButtons.IsEmpty())
        return FALSE;
    RemoveAllButtons();
    for (POSITION pos = m_originalButtons.GetHeadPosition(); pos != nullptr;) {
        const auto* original = static_cast<const CLxToolbarButton*>(m_originalButtons.GetNext(pos));
        // Creating through the runtime class keeps the exact type of a derived button. A class
        // that can't be created yields null and is skipped, so the page may come back with fewer
        // buttons than were recorded.
        auto* copy = DYNAMIC_DOWNCAST(CLxToolbarButton, original->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*original);
        // Appended as they are: every original comes back, even a command on the non-permitted list.
        m_buttons.AddTail(copy);
        copy->SetParentWindow(this);
    }
    AdjustLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// Compares the saved originals with the current ones pairwise and in order, so A, B against B, A
// counts as different. A difference in count or in one command puts the current originals back on
// the page and returns TRUE. An empty saved list returns FALSE before m_originalItemsChanged is
// cleared.
BOOL CLxOutlookBarPane::SyncWithOriginalItems(const CObList& saved)
{
    if (saved.IsEmpty())
        return FALSE;
    m_originalItemsChanged = FALSE;
    // Equal counts are what let the loop advance both lists on one end test; with fewer originals,
    // GetNext(mine) would run past the end.
    if (saved.GetCount() == m_originalButtons.GetCount()) {
        BOOL same = TRUE;
        POSITION mine = m_originalButtons.GetHeadPosition();
        for (POSITION pos = saved.GetHeadPosition(); pos != nullptr && same;) {
            const auto* item = static_cast<const CLxToolbarButton*>(saved.GetNext(pos));
            const auto* original = static_cast<const CLxToolbarButton*>(m_originalButtons.GetNext(mine));
            same = item->IsSameCommand(*original);
        }
        if (same)
            return FALSE;
    }
    RestoreOriginalState();
    return TRUE;
}

// Accepts only data that describes an outlook button. Over a visible scroll button the page
// scrolls and refuses the drop, which brings further buttons into reach in mid-drag; elsewhere the
// base class decides.
DWORD CLxOutlookBarPane::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    // The probe exists only to learn the class of the dragged button. It is owned here and deleted
    // before any return, since this runs again for each drag-over call.
    CLxToolbarButton* probe = CLxToolbarButton::CreateFromOleData(data);
    const BOOL outlook = probe != nullptr && probe->IsKindOf(RUNTIME_CLASS(CLxOutlookButton));
    delete probe;
    if (!outlook)
        return DROPEFFECT_NONE;
    for (CLxButton* button : {&scrollUpButton, &scrollDownButton}) {
        if (button->GetSafeHwnd() == nullptr || !button->IsWindowVisible())
            continue;
        CRect rect;
        button->GetWindowRect(rect);
        // The point arrives in client coordinates while GetWindowRect gives screen ones, so the
        // hit test needs this conversion.
        ScreenToClient(rect);
        if (!rect.PtInRect(point))
            continue;
        if (button == &scrollUpButton)
            ScrollUp();
        else
            ScrollDown();
        return DROPEFFECT_NONE;
    }
    return CLxToolBar::OnDragOver(data, keyState, point);
}

// Takes ownership of the base class's button: one of another class is deleted here and the caller
// gets null.
CLxToolbarButton* CLxOutlookBarPane::CreateDroppedButton(IDataObject* data)
{
    CLxToolbarButton* button = CLxToolBar::CreateDroppedButton(data);
    if (button != nullptr && !button->IsKindOf(RUNTIME_CLASS(CLxOutlookButton))) {
        delete button;
        return nullptr;
    }
    return button;
}

BOOL CLxOutlookBarPane::PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu)
{
    if (CustomizeModeActive && menu != nullptr)
        for (UINT id : kOutlookGreyedCustomizeItems)
            menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    CLxToolBar::PrepareCustomizeMenu(button, menu);
    return TRUE;
}

BOOL CLxOutlookBarPane::OnDragMove(int sensitivity, CLxBaseControlBar*& target)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    target = ControlBarFromPoint(cursor, sensitivity, TRUE, RUNTIME_CLASS(CLxOutlookBar));
    return target != nullptr;
}

// Returns the window that the tab window knows as the tab: the wrapper around the page if there is
// one, else the page itself. The answer depends on the current parent, so it changes once the page
// is reparented.
CWnd* CLxOutlookBarPane::GetTabHolder()
{
    auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, GetParent());
    if (wrapper != nullptr && wrapper->GetWrappedWindow() == this)
        return wrapper;
    return this;
}

// For mouse docking, FALSE means the cursor is still inside the window around the tab. Once
// outside, the bar being left is remembered in dropTargetBar, which PerformDock uses for a later
// double-click.
BOOL CLxOutlookBarPane::OnAfterMiniFrameNotify(const CRect&, int method)
{
    if (method != DockMethodMouse)
        return TRUE;
    // Within the window that holds the page's tab the drag stays a tab drag.
    CWnd* holder = GetTabHolder()->GetParent();
    if (holder == nullptr)
        return TRUE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect rect;
    holder->GetWindowRect(rect);
    if (rect.PtInRect(cursor))
        return FALSE;
    CWnd* bar = holder->IsKindOf(RUNTIME_CLASS(CLxOutlookBar)) ? holder : holder->GetParent();
    // A handle is kept rather than a pointer: PerformDock looks it up in the permanent map, so a
    // bar destroyed in the meantime gives null.
    dropTargetBar = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
    return TRUE;
}

BOOL CLxOutlookBarPane::PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method)
{
    // A page docks only as a tab of an outlook bar, never into a frame's dock bar.
    return PerformDock(static_cast<CLxBaseControlBar*>(dockBar), rect, method);
}

BOOL CLxOutlookBarPane::PerformDock(CLxBaseControlBar* target, LPCRECT, int method)
{
    CLxOutlookBar* bar = nullptr;
    if (method == DockMethodDoubleClick)
        bar = DYNAMIC_DOWNCAST(CLxOutlookBar, CWnd::FromHandlePermanent(dropTargetBar));
    else if (method == DockMethodMouse)
        bar = DYNAMIC_DOWNCAST(CLxOutlookBar, target);
    // The target is settled before the page is detached from anything, so an unsupported method or
    // a missing bar leaves the page where it is.
    CLxBaseTabWnd* tabs = bar != nullptr ? bar->GetTabWindow() : nullptr;
    if (tabs == nullptr)
        return FALSE;
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->RemoveControlBar(this, FALSE, FALSE);
    // A page still a tab of another bar leaves it first: a bar never keeps a tab whose page has gone.
    LeaveTabWindow(tabs);
    if (!bar->AddPaneOrTabs(this, TRUE, TRUE, TRUE))
        return FALSE;
    // The page just added is taken to be the last tab, for example index 2 of 3, and receives the
    // page's window text as its label.
    const int last = tabs->GetTabCount() - 1;
    CString label;
    GetWindowText(label);
    tabs->SetTabLabel(last, label);
    tabs->SetActiveTab(last);
    return TRUE;
}

void CLxOutlookBarPane::LeaveTabWindow(CWnd* newParent)
{
    // The holder and its index must be found before SetParent, because afterwards GetTabHolder
    // would no longer see the wrapper.
    CWnd* holder = GetTabHolder();
    auto* tabs = DYNAMIC_DOWNCAST(CLxBaseTabWnd, holder->GetParent());
    if (tabs == nullptr)
        return;
    int index = -1;
    for (int i = 0; i < tabs->GetTabCount() && index < 0; ++i) {
        if (tabs->GetTabWnd(i) == holder)
            index = i;
    }
    SetParent(newParent);
    // RemoveTab must not destroy the page's window, which is about to be used in another bar, so
    // automatic destruction is off for this one call and the earlier setting is put back.
    const BOOL destroyRemoved = tabs->autoDestroyWindows;
    tabs->autoDestroyWindows = FALSE;
    if (index >= 0)
        tabs->RemoveTab(index);
    tabs->autoDestroyWindows = destroyRemoved;
    if (holder != this) {
        // The link to the page is cut before the empty wrapper is destroyed, so the wrapper no
        // longer refers to a page that lives on elsewhere.
        static_cast<CLxDockingCBWrapper*>(holder)->wrappedWindow = nullptr;
        holder->DestroyWindow();
    }
}
