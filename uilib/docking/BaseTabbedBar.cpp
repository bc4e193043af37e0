// CLxBaseTabbedBar: attaching and detaching tabs, showing them, the saved state and the messages.
#include "framework/Pch.h"
#include "uilib/docking/BaseTabbedBar.h"

#include "framework/Archive.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

// Keeps windows as tabs of one inner tab window that is sized to fill the pane. Adding a bar moves
// it under the tab window and appends a tab; floating or removing it takes the tab out first. When
// the last tab is removed, the pane may leave its mini frame or dock site and destroy its window,
// and with deleteOnDestroy the object goes too. Alternatively, a pane can be given this bar's slot
// and its place on screen. The methods share tabWindow, which becomes null in OnNcDestroy, so code
// that can run outside the window's life checks it first.
IMPLEMENT_DYNAMIC(CLxBaseTabbedBar, CLxDockingControlBar)

namespace {

// The tab window's notification, registered under the name the tab windows use.
const UINT kTabbedChangeActiveTab = ::RegisterWindowMessageW(L"LXM_ONCHANGE_ACTIVE_TAB");
// Posted to itself when a destroyed tab window may have left the pane empty (wParam: the tab window).
const UINT kTabbedCheckEmpty = ::RegisterWindowMessageW(L"LXM_TABBED_CHECK_EMPTY");

} // namespace

BEGIN_MESSAGE_MAP(CLxBaseTabbedBar, CLxDockingControlBar)
    ON_WM_SIZE()
    ON_WM_NCDESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(kTabbedChangeActiveTab, OnChangeActiveTab)
    ON_REGISTERED_MESSAGE(kTabbedCheckEmpty, OnCheckEmpty)
END_MESSAGE_MAP()

CLxBaseTabbedBar::CLxBaseTabbedBar(BOOL deleteOnDestroy) : deleteOnDestroy(deleteOnDestroy)
{
    // 0xF000 sets the same four bits that GetCurrentAlignment masks out of the bar style, so no
    // alignment is ruled out.
    m_enabledAlignment = 0xF000;
    // Made for a pane whose parent is already known: creation looks up no dock manager.
    m_checkDockManager = FALSE;
}

CLxBaseTabbedBar::~CLxBaseTabbedBar() = default;

int CLxBaseTabbedBar::GetVisibleTabCount() const
{
    return tabWindow != nullptr ? tabWindow->GetVisibleTabCount() : 0;
}

BOOL CLxBaseTabbedBar::IsHideSingleTab() const
{
    return tabWindow != nullptr && tabWindow->IsHideSingleTab();
}

// A null window or one without a handle gives -1, as does a missing tab window. Callers can
// therefore treat a result of 0 or more as proof that tabWindow exists.
int CLxBaseTabbedBar::TabIndexOf(const CWnd* window) const
{
    if (tabWindow == nullptr || window == nullptr || window->GetSafeHwnd() == nullptr)
        return -1;
    return tabWindow->FindTabByHwnd(window->GetSafeHwnd());
}

BOOL CLxBaseTabbedBar::AddPaneOrTabs(CWnd* window, BOOL visible, BOOL activate, BOOL detachable)
{
    if (tabWindow == nullptr || window == nullptr)
        return FALSE;
    // Merging another tabbed pane adds its bars here one by one through a nested call. The loop
    // itself takes no tab out of the source; its list is emptied after the last bar has moved and
    // before its window is destroyed.
    if (auto* other = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, window)) {
        CLxPaneTabWindow* otherTabs = other->GetTabWnd();
        const BOOL floating = GetParentMiniFrame() != nullptr;
        const int count = otherTabs != nullptr ? otherTabs->GetTabCount() : 0;
        for (int i = 0; i < count; ++i) {
            auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, otherTabs->GetTabWnd(i));
            if (bar == nullptr)
                continue;
            const BOOL tabVisible = otherTabs->IsTabVisible(i);
            const BOOL tabDetachable = otherTabs->IsTabDetachable(i);
            bar->ShowCaption(FALSE);
            // The visible flag also serves as the activate flag. With tabs A visible, B hidden and
            // C visible, A is activated, B is added hidden, and C is activated last, so C ends up
            // in front.
            AddPaneOrTabs(bar, tabVisible, tabVisible, tabDetachable);
            if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar)) {
                // The moved pane inherits the docking history of the tabbed pane it came from,
                // with the flag telling whether its new home is in a mini frame.
                pane->GetRecentDockInfo().CopyFrom(floating, other->GetRecentDockInfo());
                pane->UpdateTabLabel(FALSE);
            }
        }
        if (otherTabs != nullptr)
            otherTabs->RemoveAllTabs();
        // If the source has deleteOnDestroy set, its object is deleted during this call, so other
        // must not be used afterwards.
        other->DestroyWindow();
        return FALSE;
    }
    CWnd* tabs = tabWindow->GetPaneTabWnd();
    if (auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, window)) {
        // The old parent has to be read before SetParent, because GetParent would answer the tab
        // window afterwards. The two hooks enclose the move so that the bar can react on both
        // sides of it.
        CWnd* oldParent = bar->GetParent();
        bar->OnBeforeChangeParent(tabs, TRUE);
        bar->SetParent(tabs);
        bar->OnAfterChangeParent(oldParent);
        if (bar->IsDockingPane())
            bar->ShowCaption(FALSE);
    }
    CString label;
    window->GetWindowText(label);
    // The hide-inactive option is switched off while a tab that is about to be activated is added,
    // then put back to the value saved here. Tabs added hidden or without activation keep the
    // option as it was.
    const BOOL hideInactive = tabWindow->IsHideInactiveOnAdd();
    if (visible && activate)
        tabWindow->SetHideInactiveOnAdd(FALSE);
    tabWindow->AddTab(window, label, -1, detachable);
    tabWindow->SetHideInactiveOnAdd(hideInactive);
    if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, window))
        pane->UpdateTabLabel(FALSE);
    // The tab was added with position -1, which appends it, so the last index is the new tab. The
    // icon, detachable flag and visibility below all depend on that.
    const int index = tabWindow->GetTabCount() - 1;
    if (index < 0)
        return FALSE;
    tabWindow->SetTabIcon(index, reinterpret_cast<HICON>(window->SendMessage(WM_GETICON, ICON_SMALL, 0)));
    tabWindow->SetTabDetachable(index, detachable);
    // A tab that is visible but not to be activated takes neither branch: it is added and the
    // selection is not changed here. AttachPane relies on this.
    if (!visible)
        tabWindow->ShowTab(index, FALSE, TRUE, FALSE);
    else if (activate)
        tabWindow->SetActiveTab(index);
    return TRUE;
}

BOOL CLxBaseTabbedBar::FloatTab(CWnd* window, int index, int dockMethod, BOOL hide)
{
    if (tabWindow == nullptr || window == nullptr)
        return FALSE;
    // A window without text takes over its tab's label. This must happen before RemoveTab, since
    // the label can no longer be read at this index once the tab is gone.
    CString text;
    window->GetWindowText(text);
    if (text.IsEmpty() && tabWindow->GetTabLabel(index, text))
        window->SetWindowText(text);
    tabWindow->RemoveTab(index, TRUE);
    // SendMessage returns only after the tab window has handled the button-up, so its own mouse
    // press is finished before the pane starts to float.
    if (dockMethod == DockMethodMouse)
        tabWindow->GetPaneTabWnd()->SendMessage(WM_LBUTTONUP);
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, window);
    if (pane != nullptr)
        pane->UpdateParentTabbedPlacement();
    // A double click sends the pane back to where it was last. From a multi mini frame it returns
    // to its recent docked place; from a pane with a live default slider it joins its recent mini
    // frame. If that frame is gone, FromHandlePermanent gives null and the pane floats by the
    // general path below.
    if (dockMethod == DockMethodDoubleClick && pane != nullptr) {
        if (auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, GetParentMiniFrame())) {
            multi->DockPaneToRecentPlace(pane);
            return TRUE;
        }
        auto* recent = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd,
                                        CWnd::FromHandlePermanent(pane->GetRecentDockInfo().recentMiniFrame));
        if (m_defaultSliderHandle != nullptr && ::IsWindow(m_defaultSliderHandle) && recent != nullptr &&
            recent->AddRecentPane(pane))
            return TRUE;
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, window);
    if (bar == nullptr)
        return FALSE;
    // The usual target is the rectangle the bar last floated in. A mouse drag with g_floatInPlace
    // uses this pane's screen rectangle instead, grown on each side by the border plus one: with a
    // border of 4, (100,100)-(300,200) becomes (95,95)-(305,205).
    CRect rect = bar->GetRecentDockInfo().recentFloatingRect;
    if (dockMethod == DockMethodMouse && g_floatInPlace) {
        GetWindowRect(rect);
        if (pane != nullptr)
            rect.InflateRect(pane->GetBorderSize() + 1, pane->GetBorderSize() + 1);
    }
    bar->FloatControlBar(rect, dockMethod, !hide);
    return TRUE;
}

BOOL CLxBaseTabbedBar::DetachPane(CWnd* window, BOOL hide)
{
    const int index = TabIndexOf(window);
    if (index < 0)
        return FALSE;
    // The tab window carries out the detaching. TRUE says that the window was a tab here, not how
    // the detaching ended.
    tabWindow->DetachTab(0, index, hide);
    return TRUE;
}

BOOL CLxBaseTabbedBar::RemovePane(CWnd* window)
{
    const int index = TabIndexOf(window);
    if (index < 0 || index >= GetTabCount())
        return FALSE;
    tabWindow->RemoveTab(index, TRUE);
    if (GetTabCount() > 0)
        return TRUE;
    // FALSE from here means that this pane's window is destroyed, and with deleteOnDestroy the
    // object as well. A caller must not touch the pane after that.
    return RemoveEmptyPane();
}

BOOL CLxBaseTabbedBar::RemoveEmptyPane()
{
    // A pane that stays when empty hides just its tab window; ShowPane brings it back once a tab
    // is visible again.
    if (!RemovesWhenEmpty()) {
        tabWindow->GetPaneTabWnd()->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // The holder must let go of the pane before the window is destroyed, so that it does not keep
    // a bar that no longer exists.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->RemoveControlBar(this, FALSE, FALSE);
    else
        UndockControlBar(FALSE);
    // This can end in delete this through PostNcDestroy, so nothing after it may read a member.
    DestroyWindow();
    return FALSE;
}

void CLxBaseTabbedBar::RemovePane(CLxBaseControlBar* pane)
{
    // The cast selects the CWnd overload, which does the work. Without it this function would call
    // itself without end.
    RemovePane(static_cast<CWnd*>(pane));
}

void CLxBaseTabbedBar::CheckEmptyLater()
{
    // Destroying this pane now would destroy the tab window while its child is still being destroyed.
    CWnd* tabs = tabWindow != nullptr ? tabWindow->GetPaneTabWnd() : nullptr;
    if (GetSafeHwnd() != nullptr && tabs != nullptr)
        PostMessage(kTabbedCheckEmpty, reinterpret_cast<WPARAM>(tabs->GetSafeHwnd()), 0);
}

LRESULT CLxBaseTabbedBar::OnCheckEmpty(WPARAM wParam, LPARAM)
{
    // Only for this pane's own tab window, and only when no tab came back in the meantime.
    CWnd* tabs = tabWindow != nullptr ? tabWindow->GetPaneTabWnd() : nullptr;
    // The handle in wParam ties the message to one tab window, so a message that arrives after the
    // tab window was deleted or replaced does nothing.
    if (tabs == nullptr || tabs->GetSafeHwnd() == nullptr || tabs->GetSafeHwnd() != reinterpret_cast<HWND>(wParam))
        return 0;
    if (GetTabCount() == 0)
        RemoveEmptyPane();
    return 0;
}

BOOL CLxBaseTabbedBar::AttachPane(CLxBaseControlBar* pane)
{
    // The pane becomes a visible, detachable tab, but the active tab is not switched to it.
    return AddPaneOrTabs(pane, TRUE, FALSE, TRUE);
}

BOOL CLxBaseTabbedBar::DetachAndFloatPane(CLxBaseControlBar* pane, int index, int dockMethod, BOOL hide)
{
    return FloatTab(pane, index, dockMethod, hide);
}

BOOL CLxBaseTabbedBar::KeepsLastTab() const
{
    // Outside auto-hide mode, the last tab can be released only if a mini frame or a slider holds
    // this bar, because the pane needs a slot to take over.
    return IsAutoHideMode() || (GetParentMiniFrame() == nullptr && GetDefaultSlider() == nullptr);
}

BOOL CLxBaseTabbedBar::TakePanePlace(CLxBaseControlBar* bar)
{
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar);
    if (pane == nullptr || GetSafeHwnd() == nullptr || KeepsLastTab())
        return FALSE;
    CLxMiniFrameWnd* holder = GetParentMiniFrame();
    if (holder == nullptr && GetDockSiteFrame() == nullptr)
        return FALSE;
    if (holder != nullptr) {
        ReplaceControlBar(pane, DockMethodUnknown, FALSE);
    } else {
        // The docked case needs two steps: the pane is first made known to the dock manager next
        // to this bar, then swapped into its slot. If the swap fails, the first step is undone so
        // the pane is not left registered, and FALSE is returned.
        InsertControlBar(pane, this, TRUE);
        if (!ReplaceControlBar(pane, DockMethodUnknown, FALSE)) {
            RemoveControlBarFromDockManager(pane, FALSE, FALSE, FALSE, nullptr);
            return FALSE;
        }
        // The slider holds the pane now: this bar leaves it alone when it goes.
        m_defaultSliderHandle = nullptr;
    }
    pane->SetCurrentAlignment(GetCurrentAlignment());
    return TRUE;
}

// The place is in screen coordinates and is converted to the client area of the mini frame or,
// without one, the dock site. If that client area starts at screen (200,100), a place at (250,130)
// becomes (50,30) with its size unchanged.
void CLxBaseTabbedBar::SettlePaneInPlace(CLxBaseControlBar* pane, const CRect& place)
{
    CLxMiniFrameWnd* holder = GetParentMiniFrame();
    CWnd* site = holder != nullptr ? static_cast<CWnd*>(holder) : GetDockSiteFrame();
    if (pane == nullptr || site == nullptr)
        return;
    // Brings back the caption that AddPaneOrTabs hid while the pane was a tab.
    pane->ShowCaption(TRUE);
    CWnd* oldParent = pane->GetParent();
    // The new parent must be set before positioning, since a child window's coordinates are
    // relative to its parent.
    pane->SetParent(site);
    pane->OnAfterChangeParent(oldParent);
    CRect rect = place;
    site->ScreenToClient(rect);
    pane->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pane->ShowControlBar(TRUE, FALSE, FALSE);
    ShowWindow(SW_HIDE);
    site->Invalidate();
    site->UpdateWindow();
}

BOOL CLxBaseTabbedBar::ShowPane(CWnd* window, BOOL show, BOOL delay, BOOL activate)
{
    if (tabWindow == nullptr)
        return FALSE;
    // A window that is no tab here changes no tab, but the tabbed pane still follows its visible tabs.
    const BOOL result = tabWindow->ShowTab(TabIndexOf(window), show, !delay, activate);
    // The pane stays visible as long as one tab is. With two visible tabs, hiding one leaves a
    // count of 1 and the pane stays; hiding the other gives 0 and the base call below hides the
    // pane too.
    const BOOL anyVisible = GetVisibleTabCount() > 0;
    CWnd* tabs = tabWindow->GetPaneTabWnd();
    if (anyVisible && !tabs->IsWindowVisible())
        tabs->ShowWindow(SW_SHOW);
    // The flag is raised for the base call alone and must be lowered right after it, or later
    // calls would still find it set.
    m_leavingAutoHide = TRUE;
    CLxDockingControlBar::ShowControlBar(anyVisible, delay, activate);
    m_leavingAutoHide = FALSE;
    return result;
}

CWnd* CLxBaseTabbedBar::FindPaneById(UINT id) const
{
    // Tab windows are compared directly, without looking inside wrapper panes. If two tabs share
    // an id, the first in tab order is returned.
    for (int i = 0; i < GetTabCount(); ++i) {
        CWnd* window = tabWindow->GetTabWnd(i);
        if (window != nullptr && window->GetSafeHwnd() != nullptr && static_cast<UINT>(window->GetDlgCtrlID()) == id)
            return window;
    }
    return nullptr;
}

CLxBaseControlBar* CLxBaseTabbedBar::FindHeldBarById(UINT id)
{
    return DYNAMIC_DOWNCAST(CLxBaseControlBar, FindPaneById(id));
}

CWnd* CLxBaseTabbedBar::GetTabPane(int index, BOOL lookThrough) const
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    CWnd* window = tabWindow->GetTabWnd(index);
    if (auto* wrapper = lookThrough ? DYNAMIC_DOWNCAST(CLxDockingCBWrapper, window) : nullptr)
        return wrapper->GetWrappedWindow();
    return window;
}

CWnd* CLxBaseTabbedBar::GetFirstVisibleTab(int& index) const
{
    // Set before the search, so the caller gets -1 together with the null result when no tab is
    // visible.
    index = -1;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (tabWindow->IsTabVisible(i)) {
            index = i;
            return tabWindow->GetTabWnd(i);
        }
    }
    return nullptr;
}

void CLxBaseTabbedBar::RestoreTabsState(int flag)
{
    if (tabWindow != nullptr)
        tabWindow->RestoreTabsState(flag);
}

void CLxBaseTabbedBar::SerializeTabWnd(CArchive& ar)
{
    if (tabWindow != nullptr)
        tabWindow->Serialize(ar);
}

void CLxBaseTabbedBar::SaveTabIds(CArchive& ar)
{
    if (!ar.IsStoring() || tabWindow == nullptr)
        return;
    const int count = GetTabCount();
    if (count <= 0)
        return;
    ar << count;
    for (int i = 0; i < count; ++i) {
        CWnd* window = tabWindow->GetTabWnd(i);
        // The block is the count followed by one id per tab: tabs 101 and 102 are written as 2,
        // 101, 102. A tab without a live window is written as -1 to keep the number of entries
        // equal to the count.
        ar << (window != nullptr && window->GetSafeHwnd() != nullptr ? window->GetDlgCtrlID() : -1);
    }
}

void CLxBaseTabbedBar::LoadTabIds(CArchive& ar, CList<UINT, UINT>& ids)
{
    if (!ar.IsLoading())
        return;
    int count = 0;
    ar >> count;
    // A negative or huge count is damage; the reader stops here.
    if (count < 0 || count > 0xFFFF)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        // Ids are appended to whatever the list already holds. A stored -1 comes back as
        // 0xFFFFFFFF.
        ids.AddTail(static_cast<UINT>(id));
    }
}

void CLxBaseTabbedBar::StoreTabIds()
{
    savedTabIds.clear();
    for (int i = 0; i < GetTabCount(); ++i)
        savedTabIds.push_back(tabWindow->GetTabId(i));
}

int CLxBaseTabbedBar::GetTabPanes(CObList& list, CRuntimeClass* paneClass) const
{
    const int count = GetTabCount();
    for (int i = 0; i < count; ++i) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetTabWnd(i));
        if (pane != nullptr && (paneClass == nullptr || pane->GetRuntimeClass() == paneClass))
            list.AddTail(pane);
    }
    // This is the number of tabs, not of panes appended: with three tabs of which two are docking
    // panes, two are added and 3 is returned.
    return count;
}

int CLxBaseTabbedBar::GetFirstTabId() const
{
    CWnd* window = GetTabCount() > 0 ? tabWindow->GetTabWnd(0) : nullptr;
    return window != nullptr && window->GetSafeHwnd() != nullptr ? window->GetDlgCtrlID() : -1;
}

HICON CLxBaseTabbedBar::GetBarIcon(BOOL large)
{
    HICON icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, large ? ICON_BIG : ICON_SMALL, 0));
    // The active tab's icon is asked for only when this window has none of its own.
    CWnd* active = icon == nullptr && tabWindow != nullptr ? tabWindow->GetActiveWnd() : nullptr;
    if (active != nullptr && active->GetSafeHwnd() != nullptr)
        icon = reinterpret_cast<HICON>(active->SendMessage(WM_GETICON, large ? ICON_BIG : ICON_SMALL, 0));
    return icon;
}

BOOL CLxBaseTabbedBar::FloatControlBar(CRect rect, int method, bool show)
{
    if (!CLxDockingControlBar::FloatControlBar(rect, method, show))
        return FALSE;
    CWnd* active = tabWindow != nullptr ? tabWindow->GetActiveWnd() : nullptr;
    // The mini frame is looked up after the base call, because floating is what may put the pane
    // into one. It then shows the small icon of the active tab.
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (miniFrame != nullptr && active != nullptr && active->GetSafeHwnd() != nullptr)
        miniFrame->SetIcon(reinterpret_cast<HICON>(active->SendMessage(WM_GETICON, ICON_SMALL, 0)), FALSE);
    return TRUE;
}

void CLxBaseTabbedBar::RecalcPlacement()
{
    CLxDockingControlBar::RecalcPlacement();
    if (tabWindow != nullptr)
        tabWindow->RecalcLayout();
}

void CLxBaseTabbedBar::StoreRecentDockPosition()
{
    // The tabs record their place in this pane before the pane records its own position.
    for (int i = 0; i < GetTabCount(); ++i) {
        if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetTabWnd(i)))
            pane->UpdateParentTabbedPlacement();
    }
    CLxDockingControlBar::StoreRecentDockPosition();
}

CSize CLxBaseTabbedBar::GetMinSize() const
{
    auto* active = tabWindow != nullptr ? DYNAMIC_DOWNCAST(CLxDockingControlBar, tabWindow->GetActiveWnd()) : nullptr;
    // With g_paneMinSizeEnabled the minimum depends on which tab is active, which is why
    // OnChangeActiveTab lays the frame out again under the same flag.
    if (g_paneMinSizeEnabled && active != nullptr)
        return active->GetMinSize();
    return CLxDockingControlBar::GetMinSize();
}

CString CLxBaseTabbedBar::GetCommandText(UINT id) const
{
    const int active = tabWindow != nullptr ? tabWindow->GetActiveTab() : -1;
    auto* bar = active >= 0 ? DYNAMIC_DOWNCAST(CLxControlBar, tabWindow->GetTabWnd(active)) : nullptr;
    // The comparison with this keeps the call from coming back here and recursing.
    if (bar != nullptr && bar != this)
        return bar->GetCommandText(id);
    return CLxDockingControlBar::GetCommandText(id);
}

void CLxBaseTabbedBar::OnActiveStateChanged()
{
    if (tabWindow == nullptr)
        return;
    tabWindow->SetActiveLook(m_active);
    if (CLxVisualManager::GetInstance()->RedrawTabsOnActivate())
        tabWindow->GetPaneTabWnd()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLxBaseTabbedBar::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    // The ids are taken first, so savedTabIds holds the tabs as they were before loading the state
    // could change them.
    StoreTabIds();
    CLxDockingControlBar::LoadState(profile, index, secondIndex);
    for (int i = 0; CanSwapTabs() && i < GetTabCount(); ++i) {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, tabWindow->GetTabWnd(i)))
            bar->LoadState(profile, index, secondIndex);
    }
    return TRUE;
}

BOOL CLxBaseTabbedBar::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    CLxDockingControlBar::SaveState(profile, index, secondIndex);
    for (int i = 0; i < GetTabCount(); ++i) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, tabWindow->GetTabWnd(i));
        // The first tab that fails to save ends the loop, so the tabs after it are not saved.
        if (bar != nullptr && !bar->SaveState(profile, index, secondIndex))
            return FALSE;
    }
    return TRUE;
}

void CLxBaseTabbedBar::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, followed by one int for deleteOnDestroy.
    // Changing the order or type on one side would shift everything read after it.
    CLxDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(deleteOnDestroy);
    } else {
        int value = 0;
        ar >> value;
        deleteOnDestroy = value != 0;
    }
}

void CLxBaseTabbedBar::RedoLayout()
{
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->AdjustLayout();
    else
        g_globalUtils.ForceAdjustLayout(GetDockManager(), FALSE, FALSE, FALSE);
}

LRESULT CLxBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    const int index = static_cast<int>(wParam);
    CString label;
    if (tabWindow != nullptr && tabWindow->GetTabLabel(index, label) && captionFollowsActiveTab) {
        CWnd* window = tabWindow->GetTabWnd(index);
        // A pane with its own tab label text gives the caption its window text instead. A pane
        // titled "Output Window" with the tab label "Output" therefore shows "Output Window" in
        // the caption.
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, window);
        if (pane != nullptr && !pane->GetTabLabelText().IsEmpty())
            pane->GetWindowText(label);
        SetWindowText(label);
    }
    // Runs even if the caption does not follow the tab, so derived panes hear of each change that
    // reaches this handler.
    OnTabPageChanged(index);
    if (g_paneMinSizeEnabled)
        RedoLayout();
    return 0;
}

void CLxBaseTabbedBar::OnSize(UINT type, int cx, int cy)
{
    CLxDockingControlBar::OnSize(type, cx, cy);
    // WM_SIZE can arrive while there is no tab window, hence the checks. Otherwise the tab window
    // is stretched over the whole client area.
    CWnd* tabs = tabWindow != nullptr ? tabWindow->GetPaneTabWnd() : nullptr;
    if (tabs != nullptr && tabs->GetSafeHwnd() != nullptr)
        tabs->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

BOOL CLxBaseTabbedBar::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. The tab window covers the client area, so
    // erasing beneath it would only cause flicker.
    return TRUE;
}

void CLxBaseTabbedBar::OnSetFocus(CWnd* oldWindow)
{
    CLxDockingControlBar::OnSetFocus(oldWindow);
    CWnd* tabs = tabWindow != nullptr ? tabWindow->GetPaneTabWnd() : nullptr;
    // The pane passes the focus on, so keyboard input goes to the tab window.
    if (tabs != nullptr && tabs->GetSafeHwnd() != nullptr)
        tabs->SetFocus();
}

void CLxBaseTabbedBar::OnNcDestroy()
{
    // Windows destroys child windows before the parent gets WM_NCDESTROY, so just the object is
    // left to delete here. The pointer is cleared for the null checks elsewhere, and both steps
    // must precede the base call, which leads to PostNcDestroy and possibly to delete this.
    delete tabWindow;
    tabWindow = nullptr;
    CLxDockingControlBar::OnNcDestroy();
}

void CLxBaseTabbedBar::PostNcDestroy()
{
    CLxDockingControlBar::PostNcDestroy();
    // Must stay the last statement, as no member may be used afterwards. The flag is meant for
    // panes created with new; one owned by other code must leave it FALSE.
    if (deleteOnDestroy)
        delete this;
}
