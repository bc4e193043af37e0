// CLxBaseTabWnd: the saved state of its tabs and the accessible object of the tab strip.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "framework/Archive.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/TabbedPaneHost.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameWnd.h"

namespace {

// The control id written for a tab without a window (the new-tab pseudo-tab); never restored.
constexpr int kNoBarId = -1;
// Every docking alignment (the bar-style alignment bits).
constexpr DWORD kAlignAny = 0xF000;

// Automation clients may pass a variant of another type, so the accessibility methods check with
// this before they read lVal.
BOOL IsI4(const VARIANT& v)
{
    return v.vt == VT_I4;
}

} // namespace

// Stores the tab count, then label, visible, id, detachable, text colour and background colour for
// each tab, then the active index and the strip location. Loading must read the same fields in the
// same order. Loading changes no tab: it fills restoredTabs, defaultActiveTab and
// restoredLocation, which RestoreTabsState applies once the panes exist.
void CLxBaseTabWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << tabCount;
        for (int i = 0; i < tabCount; ++i) {
            const CLxTabInfo* info = tabs[i];
            // The control id is the key that matches a record to its pane on restore, so a tab
            // whose window is absent or already destroyed is written with kNoBarId and skipped
            // later.
            const int id = info->window != nullptr && info->window->GetSafeHwnd() != nullptr
                               ? info->window->GetDlgCtrlID()
                               : kNoBarId;
            // Colours travel as int and RestoreTabsState casts them back to COLORREF; the value
            // for "no colour", all bits set, survives the round trip as -1.
            ar << info->label << static_cast<int>(info->visible) << id << static_cast<int>(info->detachable)
               << static_cast<int>(info->textColor) << static_cast<int>(info->bkColor);
        }
        ar << activeTab << location;
        return;
    }
    // The records of an earlier load go first. If a read below throws, the list stays empty and
    // RestoreTabsState has no records to apply, instead of stale ones.
    restoredTabs.clear();
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Read aside first: a damaged archive leaves no half list behind.
    std::vector<CLxRestoredTabInfo> records;
    for (int i = 0; i < count; ++i) {
        CLxRestoredTabInfo record;
        ar >> record.label >> record.visible >> record.barId >> record.detachable >> record.textColor >>
            record.bkColor;
        records.push_back(record);
    }
    int active = 0;
    int savedLocation = 0;
    // Both trailing values are read before the swap, so an archive cut off here also leaves
    // restoredTabs empty.
    ar >> active >> savedLocation;
    restoredTabs.swap(records);
    defaultActiveTab = active;
    restoredLocation = savedLocation;
}

// Callers must test record, not the returned index: a miss returns 0, which is also the index of
// the first tab, and sets record to null.
int CLxBaseTabWnd::FindTabByBarId(int id, CLxTabInfo*& record) const
{
    for (int i = 0; i < tabCount; ++i) {
        CWnd* window = tabs[i]->window;
        if (window != nullptr && window->GetSafeHwnd() != nullptr && window->GetDlgCtrlID() == id) {
            record = tabs[i];
            return i;
        }
    }
    record = nullptr;
    return 0;
}

// Applies what Serialize loaded. The first pass brings the panes in and the second sets their look
// and order, because a tab can only be given its place once all the panes that can come back are
// tabs. With setOrder FALSE the tabs keep their present order.
void CLxBaseTabWnd::RestoreTabsState(BOOL setOrder)
{
    // The dock manager of whatever library frame holds the window (frame, MDI frame, child, in-place frame).
    CLxDockManager* manager = CLxDockManager::FromWindow(GetOwnerFrameWnd(this));
    auto* host = dynamic_cast<CLxTabbedPaneHost*>(GetParent());
    // First pass: panes saved in this tab window that now live elsewhere come back as tabs.
    for (const CLxRestoredTabInfo& saved : restoredTabs) {
        CLxTabInfo* record = nullptr;
        FindTabByBarId(saved.barId, record);
        // Nothing is to be fetched when the pane is already a tab here or the record has no usable
        // id, and nothing can be fetched without a manager to find it or a host to take it.
        if (record != nullptr || saved.barId == kNoBarId || manager == nullptr || host == nullptr)
            continue;
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar,
                                      manager->FindBarById(static_cast<UINT>(saved.barId), TRUE));
        if (pane == nullptr)
            continue;
        // A pane the tabbed bar would refuse stays where it is, rather than end up inside the bar without a tab.
        auto* tabbedBar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetParent());
        if (tabbedBar != nullptr &&
            (!pane->CanBeTabbed() || !tabbedBar->CanBeTabbed() || !tabbedBar->CanAcceptBar(pane)))
            continue;
        // A pane that is a tab in another tab window is taken out of that window's host before it
        // is attached here, so it does not stay listed in two places. Its caption and visibility
        // are turned on again on the way.
        if (auto* otherTabs = DYNAMIC_DOWNCAST(CLxBaseTabWnd, pane->GetParent())) {
            auto* otherHost = dynamic_cast<CLxTabbedPaneHost*>(otherTabs->GetParent());
            pane->SetParent(GetParent());
            if (otherHost != nullptr)
                otherHost->RemovePane(pane);
            pane->ShowCaption(TRUE);
            pane->ShowWindow(SW_SHOW);
        }
        // Auto-hide mode is ended before docking, so the pane arrives in the tab window as an
        // ordinary one.
        if (pane->IsAutoHideMode())
            pane->SetAutoHideMode(FALSE, kAlignAny, nullptr, TRUE);
        // A floating pane has to leave its mini frame before it gets its new parent below.
        if (CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame())
            miniFrame->RemoveControlBar(pane, FALSE, FALSE);
        pane->SetParent(GetParent());
        // Docked as a tab by the pane itself, so that it is told before and after, as any docking.
        if (tabbedBar != nullptr)
            pane->AttachToTabbedPane(tabbedBar, 3, FALSE, nullptr);
        else
            host->AttachPane(pane);
    }
    // Second pass: labels, colours, visibility and order.
    int visibleCount = 0;
    // Here i is the saved position and index the present one. The index is looked up afresh for
    // each record, because the exchanges made for earlier records move tabs about.
    for (int i = 0; i < static_cast<int>(restoredTabs.size()); ++i) {
        const CLxRestoredTabInfo& saved = restoredTabs[i];
        CLxTabInfo* record = nullptr;
        int index = FindTabByBarId(saved.barId, record);
        if (record == nullptr || saved.barId == kNoBarId)
            continue;
        // When this is refused, the label, colours and detachable flag stay as they are, but
        // visibility and order are still restored.
        if (AllowsTabActivation()) {
            record->label = saved.label;
            record->textColor = static_cast<COLORREF>(saved.textColor);
            record->bkColor = static_cast<COLORREF>(saved.bkColor);
            record->detachable = saved.detachable;
        }
        // Neither layout nor activation is requested per tab; one RecalcLayout at the end covers
        // all of them.
        ShowTab(index, saved.visible, FALSE, FALSE);
        if (saved.visible)
            ++visibleCount;
        // Each exchange settles place i. With A B C now and C A B saved: at i = 0, C is found at 2
        // and exchanged with A, giving C B A; at i = 1, A is found at 2 and exchanged with B,
        // giving C A B.
        if (setOrder && index != i && i < tabCount) {
            ExchangeTabs(index, i);
            if (record->window->GetSafeHwnd() != nullptr && i == defaultActiveTab)
                record->window->ShowWindow(SW_SHOW);
        }
    }
    // If no restored tab is visible there is nothing to activate, and the bar around the tab
    // window is hidden instead of being shown empty.
    if (visibleCount > 0)
        ActivateDefaultTab();
    else if (auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, GetParent()); bar != nullptr && host != nullptr)
        bar->ShowControlBar(FALSE, FALSE, FALSE);
    RecalcLayout();
}

// ---- Accessibility ----

int CLxBaseTabWnd::GetTabIndexFromChildId(long child) const
{
    // Child ids start at 1 and count visible tabs only. With tab 0 hidden and tabs 1 and 2
    // visible, child 1 is index 1 and child 2 is index 2. CHILDID_SELF (0) never matches, because
    // seen is at least 1 when it is compared.
    long seen = 0;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && ++seen == child)
            return i;
    }
    return -1;
}

// A visible tab with an empty rectangle has no place on the strip, so it is left out and
// accNavigate does not count it.
int CLxBaseTabWnd::AccessibleTabCount() const
{
    int count = 0;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && !tabs[i]->rect.IsRectEmpty())
            ++count;
    }
    return count;
}

// Turns a child id into a tab index by the same test as AccessibleTabCount. The counter only
// advances when the first two conditions hold, so their order in the expression matters.
int CLxBaseTabWnd::AccessibleTabIndex(long child) const
{
    long seen = 0;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && !tabs[i]->rect.IsRectEmpty() && ++seen == child)
            return i;
    }
    return -1;
}

// Fills data for one tab. It is cleared first, so a null tab returns FALSE without leaving another
// tab's values behind.
BOOL CLxBaseTabWnd::GetTabAccessibilityData(CLxTabInfo* tab, AccessibilityData& data, BOOL active)
{
    data.Clear();
    if (tab == nullptr)
        return FALSE;
    data.name = tab->label;
    data.defaultAction = L"Switch";
    data.found = 1;
    data.role = ROLE_SYSTEM_PAGETAB;
    data.state = active ? STATE_SYSTEM_SELECTED : 0;
    // The rectangle is kept in client coordinates, while accessibility clients expect screen
    // coordinates; hence the conversion on a copy, which leaves the tab's own rectangle alone.
    CRect rect = tab->rect;
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&rect);
    data.location = rect;
    return TRUE;
}

// Fills the shared m_accData for one child. Ids from 1 up to the visible tab count are tabs, and
// the next id is the active page: with 3 visible tabs, child 4 is the page.
BOOL CLxBaseTabWnd::SetAccDataForChild(long childId)
{
    m_accData.Clear();
    if (childId == GetVisibleTabCount() + 1) {
        CWnd* page = GetActiveWnd();
        if (page == nullptr || page->GetSafeHwnd() == nullptr)
            return FALSE;
        page->GetWindowText(m_accData.name);
        m_accData.found = 1;
        m_accData.role = ROLE_SYSTEM_PANE;
        // The page's own place on the screen: its client rectangle mapped through the tab window would put it at
        // the tab window's corner, over the strip when the strip is at the top.
        CRect rect;
        page->GetWindowRect(&rect);
        m_accData.location = rect;
        return TRUE;
    }
    CLxTabInfo* tab = TabAt(GetTabIndexFromChildId(childId));
    if (tab == nullptr || tab->rect.IsRectEmpty())
        return FALSE;
    // The subscript is evaluated before the last condition, so it falls back to 0 when no tab is
    // active. The list cannot be empty here, since TabAt has just returned a tab from it.
    return GetTabAccessibilityData(tab, m_accData, tabs[activeTab >= 0 ? activeTab : 0] == tab && activeTab >= 0);
}

// The extra child is the page. It is counted even when no page is active, in which case
// get_accChild answers S_FALSE for it.
HRESULT CLxBaseTabWnd::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = GetVisibleTabCount() + 1;
    return S_OK;
}

// Only the page has an accessible object of its own. For a tab, S_FALSE with a null pointer tells
// the client to ask this object about the child id instead. A returned object carries a reference
// that the caller releases.
HRESULT CLxBaseTabWnd::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (!IsI4(child))
        return E_INVALIDARG;
    CWnd* page = GetActiveWnd();
    if (child.lVal != GetVisibleTabCount() + 1 || page == nullptr || page->GetSafeHwnd() == nullptr)
        return S_FALSE;
    ::AccessibleObjectFromWindow(page->GetSafeHwnd(), OBJID_CLIENT, IID_IDispatch, reinterpret_cast<void**>(dispatch));
    return *dispatch != nullptr ? S_OK : S_FALSE;
}

// The value of the list itself is the label of the active tab. An empty text gives S_FALSE and a
// null string; otherwise the caller frees the returned string.
HRESULT CLxBaseTabWnd::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    *value = nullptr;
    if (!IsI4(child))
        return E_INVALIDARG;
    CString text;
    if (child.lVal == CHILDID_SELF) {
        if (CLxTabInfo* active = TabAt(activeTab))
            text = active->label;
    } else {
        SetAccDataForChild(child.lVal);
        text = m_accData.value;
    }
    if (text.IsEmpty())
        return S_FALSE;
    *value = ::SysAllocString(text);
    return S_OK;
}

HRESULT CLxBaseTabWnd::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !IsI4(child))
        return E_INVALIDARG;
    role->vt = VT_I4;
    if (child.lVal == CHILDID_SELF) {
        role->lVal = ROLE_SYSTEM_PAGETABLIST;
        return S_OK;
    }
    // Filled again on each query, because m_accData is shared and may still describe the child of
    // an earlier call.
    SetAccDataForChild(child.lVal);
    role->lVal = m_accData.role;
    return S_OK;
}

HRESULT CLxBaseTabWnd::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || !IsI4(child))
        return E_INVALIDARG;
    state->vt = VT_I4;
    if (child.lVal == CHILDID_SELF) {
        // The list itself reports no state flags; being selected is reported on the tab.
        state->lVal = 0;
        return S_OK;
    }
    SetAccDataForChild(child.lVal);
    state->lVal = m_accData.state;
    return S_OK;
}

// Moves among the tabs by child id, with target 0 meaning there is nowhere to go. With 3 tabs,
// next from 2 gives 3, while next from 3 and previous from 1 give S_FALSE. Moving does not wrap,
// and directions such as up and down are refused.
HRESULT CLxBaseTabWnd::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr || !IsI4(start))
        return E_INVALIDARG;
    end->vt = VT_EMPTY;
    const long n = AccessibleTabCount();
    const long c = start.lVal;
    long target = 0;
    switch (direction) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS: target = c >= 1 && c - 1 > 0 ? c - 1 : 0; break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT: target = c >= 1 && c + 1 <= n ? c + 1 : 0; break;
    // Without tabs there is no first or last tab to name: child 1 would not exist and 0 is the list itself.
    case NAVDIR_FIRSTCHILD: target = c == CHILDID_SELF && n > 0 ? 1 : 0; break;
    case NAVDIR_LASTCHILD: target = c == CHILDID_SELF && n > 0 ? n : 0; break;
    default: return S_FALSE;
    }
    if (target == 0)
        return S_FALSE;
    end->vt = VT_I4;
    end->lVal = target;
    return S_OK;
}

// The point comes in screen coordinates. The list itself is the preset answer, replaced when the
// page or a tab lies under the point.
HRESULT CLxBaseTabWnd::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    if (GetSafeHwnd() == nullptr)
        return S_OK;
    CPoint screen(x, y);
    CPoint point = screen;
    ScreenToClient(&point);
    CWnd* page = GetActiveWnd();
    // The page is tested before the tabs, in screen coordinates, so where the two overlap the page
    // wins.
    if (page != nullptr && page->GetSafeHwnd() != nullptr) {
        CRect pageRect;
        page->GetWindowRect(&pageRect);
        if (pageRect.PtInRect(screen)) {
            IDispatch* dispatch = nullptr;
            ::AccessibleObjectFromWindow(page->GetSafeHwnd(), OBJID_CLIENT, IID_IDispatch,
                                         reinterpret_cast<void**>(&dispatch));
            if (dispatch == nullptr)
                return S_FALSE;
            // The answer becomes an object instead of a child id, and the reference obtained above
            // passes to the caller.
            child->vt = VT_DISPATCH;
            child->pdispVal = dispatch;
            return S_OK;
        }
    }
    long seen = 0;
    for (int i = 0; i < tabCount; ++i) {
        if (!tabs[i]->visible)
            continue;
        // Hidden tabs do not advance the counter, so with tab 0 hidden a hit on tab 2 reports
        // child 2.
        ++seen;
        if (tabs[i]->rect.PtInRect(point)) {
            child->lVal = seen;
            GetTabAccessibilityData(tabs[i], m_accData, i == activeTab);
            return S_OK;
        }
    }
    return S_OK;
}

// Activates the tab named by the child id. The list itself has no action of its own and simply
// succeeds.
HRESULT CLxBaseTabWnd::accDoDefaultAction(VARIANT child)
{
    if (!IsI4(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    const int index = AccessibleTabIndex(child.lVal);
    // A child with no tab activates nothing, so it is refused rather than reported as done.
    if (index < 0)
        return E_INVALIDARG;
    SetActiveTab(index);
    // The notification takes activeTab rather than index, so it names the tab that is active after
    // the call above.
    FireChangeActiveTab(activeTab);
    return S_OK;
}
