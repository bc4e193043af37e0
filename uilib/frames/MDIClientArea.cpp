// CLxMainClientAreaWnd: the options, tabs mode, the tabs kept in step with the children, activation, layout and
// the MDI client messages both tabbed modes share.
#include "framework/Pch.h"
#include "uilib/frames/MDIClientArea.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <vector>

namespace {

// Handled by OnSyncTabs, which runs SyncTabs(FALSE), so a sync can be asked for by message and not
// just by a direct call.
constexpr UINT kSyncTabsMessage = WM_USER + 101;
constexpr UINT kFullRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

// The children of a window in Z order.
std::vector<HWND> ChildrenOf(HWND parent)
{
    // The handles are copied before a caller acts on them, because callers destroy, restyle and
    // reorder these windows while they loop, which would upset a live GW_HWNDNEXT walk. A handle
    // in the copy may therefore be dead by the time its turn comes.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

CLxMDIChildWnd* AsChild(HWND window)
{
    // Yields null both for a window that has no permanent MFC object and for one whose object is
    // of another class. FromHandlePermanent makes no temporary object, so asking leaves nothing
    // behind.
    return DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(window));
}

} // namespace

// While TRUE, OnMDIDestroy leaves redrawing on as a child goes. When FALSE, it switches redrawing
// off first and repaints the whole frame at the end.
BOOL g_bNoRedrawLock = TRUE;
HWND g_hwndChildDragWnd = nullptr;
HWND g_hwndFeedbackClient = nullptr;
// The system hands out the same number for the same string for the whole session, so the value is
// known only at run time and has to be handled with ON_REGISTERED_MESSAGE, not ON_MESSAGE.
const UINT LXM_ON_MOVETOTABGROUP = ::RegisterWindowMessageW(L"LXM_ON_MOVETOTABGROUP");

// The border size is asked of the current visual manager, so making an options object calls into
// it, and objects made under different managers can start with different borders.
CLxMDITabOptions::CLxMDITabOptions()
    : m_nLocation(1), m_nStyle(3), m_nCloseButtonMode(0), m_bShowIcons(FALSE), m_bStripCloseButton(TRUE),
      m_bOwnerToolTips(FALSE), m_bAutoTabColors(FALSE), m_bTabsListButton(FALSE), m_nTabsListGlyph(0),
      m_bDragReorder(TRUE), m_nBorderSize(CLxVisualManager::GetInstance()->GetMDITabsDefaultStyle()),
      m_bDrawFrame(TRUE), m_bCloseOnActiveTab(FALSE), m_bReuseGroups(FALSE), m_bBoldActiveLabel(TRUE),
      m_bLargeFont(FALSE), m_bMultiSelect(FALSE), m_bLargeStripButtons(FALSE)
{
}

IMPLEMENT_DYNCREATE(CLxMainClientAreaWnd, CWnd)

BEGIN_MESSAGE_MAP(CLxMainClientAreaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGING()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_PARENTNOTIFY()
    ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
    ON_MESSAGE(WM_MDINEXT, OnMDINext)
    ON_MESSAGE(WM_MDISETMENU, OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, OnMDIRefreshMenu)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(kSyncTabsMessage, OnSyncTabs)
    ON_REGISTERED_MESSAGE(LXM_GETDRAGBOUNDS, OnGetDragBounds)
    ON_REGISTERED_MESSAGE(LXM_ON_DRAGCOMPLETE, OnDragComplete)
    ON_REGISTERED_MESSAGE(LXM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
    ON_REGISTERED_MESSAGE(LXM_ON_TABGROUPMOUSEMOVE, OnTabGroupMouseMove)
    ON_REGISTERED_MESSAGE(LXM_ON_CANCELTABMOVE, OnCancelTabMove)
    ON_REGISTERED_MESSAGE(LXM_ON_MOVETABCOMPLETE, OnMoveTabComplete)
END_MESSAGE_MAP()

CLxMainClientAreaWnd::CLxMainClientAreaWnd()
    : m_bTabsShown(FALSE), m_bMDITabs(FALSE), m_bRestorePrevActiveTab(FALSE), m_bTabGroups(FALSE),
      m_nGroupOrientation(0), m_nMinGroupSize(40), m_bNewGroupVertical(FALSE), m_nNewGroupZone(40),
      m_bLockUpdates(FALSE), m_bLockGroupLayout(FALSE), m_bFocused(FALSE), m_bDetachingEnabled(FALSE),
      m_bDetachOnly(FALSE), m_pChildDragWnd(nullptr), m_pDragRectWnd(nullptr)
{
}

// Owns the objects in both group lists and deletes each one, so a group must stand in just one of
// the lists and m_wndTab, a member, in neither.
CLxMainClientAreaWnd::~CLxMainClientAreaWnd()
{
    DestroyDragWindows();
    for (CLxTabWnd* group : m_lstTabGroups) {
        // The window is destroyed while its object is still whole: left to the CWnd destructor,
        // the messages of destruction would no longer reach the overrides of the derived class.
        if (group->GetSafeHwnd() != nullptr)
            group->DestroyWindow();
        delete group;
    }
    for (CLxTabWnd* group : m_lstSpareGroups) {
        if (group->GetSafeHwnd() != nullptr)
            group->DestroyWindow();
        delete group;
    }
    // The image lists go after the group windows that draw from them.
    for (auto& entry : m_mapGroupImages)
        delete entry.second;
    while (!m_lstSavedObjects.IsEmpty())
        delete m_lstSavedObjects.RemoveHead();
    // This handle is set only when FrameSmallIcon was told that the icon has to be destroyed, so a
    // shared icon is never destroyed here.
    if (m_hMadeFrameIcon != nullptr)
        ::DestroyIcon(m_hMadeFrameIcon);
}

// Gives the child's taskbar tab its own icon, or the top-level frame's small icon when it has
// none. SyncTabs uses it when the tabs show no icons; otherwise it sets the taskbar icon itself.
void CLxMainClientAreaWnd::ShowFrameIconOnTaskbarTab(CLxMDIChildWnd* child)
{
    if (!child->UsesTaskbarTabs() || !child->HasTaskbarTab())
        return;
    HICON icon = child->GetFrameIcon();
    if (icon == nullptr)
        icon = FrameSmallIcon();
    if (icon != nullptr)
        child->SetTaskbarTabIcon(icon);
}

// Keeps the icon only when the caller has to destroy it, so that repeated calls do not make one
// icon after another. An icon that belongs to someone else is asked for anew each time. The result
// may be null.
HICON CLxMainClientAreaWnd::FrameSmallIcon()
{
    if (m_hMadeFrameIcon != nullptr)
        return m_hMadeFrameIcon;
    BOOL destroy = FALSE;
    HICON icon = g_globalUtils.GetWindowSmallIcon(GetTopLevelFrame(), destroy);
    if (destroy)
        m_hMadeFrameIcon = icon;
    return icon;
}

void CLxMainClientAreaWnd::DestroyDragWindows()
{
    // Each window deletes its object when it is gone.
    if (m_pChildDragWnd != nullptr && m_pChildDragWnd->GetSafeHwnd() != nullptr)
        m_pChildDragWnd->DestroyWindow();
    // Cleared because the object went with its window; a second call then finds null and does
    // nothing.
    m_pChildDragWnd = nullptr;
    if (m_pDragRectWnd != nullptr && m_pDragRectWnd->GetSafeHwnd() != nullptr)
        m_pDragRectWnd->DestroyWindow();
    m_pDragRectWnd = nullptr;
}

// Null before the window exists and when the parent is of another class, so each caller has to
// test the result.
CLxMDIFrameWnd* CLxMainClientAreaWnd::GetMDIFrame() const
{
    return GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, GetParent()) : nullptr;
}

BOOL CLxMainClientAreaWnd::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x100) != 0;
}

// MFC calls this once the handle is attached, so CreateTabWindow can already ask for the parent. A
// failure to make the strip is not reported: later code tests m_wndTab.GetSafeHwnd() before using
// it.
void CLxMainClientAreaWnd::PreSubclassWindow()
{
    TLxInternalScrollBarWrapperWnd<CWnd>::PreSubclassWindow();
    CreateTabWindow(&m_wndTab);
}

// With null it takes a spare group or makes a new object; otherwise it creates the window on the
// object passed in. It then applies the options and sets up an empty image list for the icons.
// Returns null when the window can't be created, and the caller's own object is then left
// undeleted.
CLxTabWnd* CLxMainClientAreaWnd::CreateTabWindow(CLxTabWnd* tabWnd)
{
    BOOL allocated = FALSE;
    BOOL reused = FALSE;
    if (tabWnd == nullptr) {
        // Spares are used only in tab groups mode, and only when the option allows it. One whose
        // window is gone is not revived: it is deleted below and a new object takes its place.
        if (m_tabOptions.m_bReuseGroups && m_bTabGroups && !m_lstSpareGroups.empty()) {
            tabWnd = m_lstSpareGroups.back();
            m_lstSpareGroups.pop_back();
            reused = tabWnd->GetSafeHwnd() != nullptr;
        }
        if (tabWnd == nullptr || !reused) {
            delete tabWnd;
            CLxMDIFrameWnd* frame = GetMDIFrame();
            // The frame may supply a tab window class of its own; a plain CLxTabWnd serves when
            // there is no such frame.
            tabWnd = frame != nullptr ? frame->CreateMDITabWnd() : new CLxTabWnd;
            allocated = TRUE;
        }
        // OnIdleUpdateCmdUI passes the focus state on only when it changes, so a group that joins
        // later has to be given the present state here.
        tabWnd->SetGroupFocused(m_bFocused);
    }
    if (m_tabOptions.m_bOwnerToolTips)
        tabWnd->EnableCustomToolTips(TRUE);
    // Groups are children of this client window and lie among the documents, while the single
    // strip is a sibling of the client under the frame. SyncTabs has to skip strips among the
    // children for this reason.
    CWnd* parent = m_bTabGroups ? static_cast<CWnd*>(this) : GetParent();
    if (reused) {
        if (tabWnd->GetParent() != parent)
            tabWnd->SetParent(parent);
        tabWnd->SetTabStyle(m_tabOptions.m_nStyle, FALSE);
        tabWnd->SetTabsLocation(m_tabOptions.m_nLocation);
        tabWnd->EnableActiveTabCloseButton(m_tabOptions.m_bStripCloseButton);
    } else {
        if (!tabWnd->Create(m_tabOptions.m_nStyle, CRect(0, 0, 0, 0), parent, 0xFFFF, m_tabOptions.m_nLocation,
                            m_tabOptions.m_bStripCloseButton)) {
            // Only an object allocated by this call is deleted; one passed in, such as m_wndTab,
            // still belongs to the caller.
            if (allocated) {
                tabWnd->DestroyWindow();
                delete tabWnd;
            }
            return nullptr;
        }
        tabWnd->returnToPrevOnRemove = m_bRestorePrevActiveTab;
    }
    ApplyTabOptions(tabWnd);
    if (!m_bTabsShown)
        tabWnd->ShowWindow(SW_HIDE);
    if (!m_bTabGroups || tabWnd == &m_wndTab) {
        m_imageList.DeleteImageList();
        m_imageList.Create(g_globalUiData.smallIconSize.cx, g_globalUiData.smallIconSize.cy, ILC_COLOR32 | ILC_MASK, 0,
                           1);
        return tabWnd;
    }
    // The remembered indexes point into the old image list, which is emptied or replaced below.
    // The system may also give a new window the handle value of a dead one, so leftovers under
    // this key must go.
    m_mapGroupIconIndex.erase(tabWnd->GetSafeHwnd());
    // A reference into the map: a missing key is added with null, and the assignment below stores
    // the new list in the map itself, which owns it from then on.
    CImageList*& images = m_mapGroupImages[tabWnd->GetSafeHwnd()];
    if (images != nullptr)
        images->DeleteImageList();
    else
        images = new CImageList;
    images->Create(g_globalUiData.smallIconSize.cx, g_globalUiData.smallIconSize.cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    return tabWnd;
}

// Sets every option again on a window that may already be in use, so it serves both creation and a
// change of options. Some settings are fixed and not taken from the options, because the pages are
// MDI children whose size, visibility and life are managed outside the tab window.
CLxTabWnd* CLxMainClientAreaWnd::ApplyTabOptions(CLxTabWnd* tabWnd)
{
    const CLxMDITabOptions& o = m_tabOptions;
    tabWnd->SetTabStyle(o.m_nStyle, FALSE);
    tabWnd->SetTabsLocation(o.m_nLocation);
    tabWnd->m_bCloseButton = o.m_bStripCloseButton;
    // A mode other than 0 wins, and the flag counts only when the mode is 0. Mode 2 gives 2
    // whatever the flag; mode 0 gives 1 with the flag set and 0 without it.
    tabWnd->SetCloseButtonMode(o.m_nCloseButtonMode != 0 ? o.m_nCloseButtonMode : (o.m_bCloseOnActiveTab ? 1 : 0));
    tabWnd->SetTabsMenuMode(o.m_bTabsListButton, o.m_nTabsListGlyph);
    tabWnd->EnableAutoColor(o.m_bAutoTabColors);
    tabWnd->reorderByDrag = o.m_bDragReorder;
    tabWnd->SetTabBorderSize(o.m_nBorderSize, TRUE);
    tabWnd->customToolTips = o.m_bOwnerToolTips;
    tabWnd->hideInactiveWindows = FALSE;
    tabWnd->SetHideWhenNoTabs(TRUE);
    // CalcWindowRect sizes the pages itself, so the tab window must not do it as well.
    tabWnd->m_bAutoSizeWindow = FALSE;
    // Removing a tab must leave the child window alive: OnMDIDestroy takes the tab off first and
    // lets the system destroy the child afterwards, or not at all when it moves to another frame.
    tabWnd->autoDestroyWindows = FALSE;
    tabWnd->SetDrawFrame(o.m_bDrawFrame, TRUE);
    tabWnd->m_bNoEraseBackground = TRUE;
    tabWnd->m_bTopEdgeFrame = TRUE;
    tabWnd->SetBoldActiveTab(o.m_bBoldActiveLabel);
    tabWnd->activateLastOnRemove = TRUE;
    tabWnd->activateOnRightClick = TRUE;
    tabWnd->EnableLargeFont(o.m_bLargeFont);
    tabWnd->EnableMultipleSelection(o.m_bMultiSelect);
    tabWnd->m_bLargeButtons = o.m_bLargeStripButtons;
    tabWnd->isMDITabs = TRUE;
    return tabWnd;
}

// TRUE when tab groups are off and the active child has a system menu, as a child with its own
// caption does. Children shown as tabs have lost WS_SYSMENU, so the answer is then FALSE, as it is
// with no active child.
BOOL CLxMainClientAreaWnd::KeepsClientEdge()
{
    if (m_bTabGroups || GetSafeHwnd() == nullptr)
        return FALSE;
    HWND active = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
    return ::IsWindow(active) && (::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU) != 0;
}

void CLxMainClientAreaWnd::SetClientEdge(BOOL on)
{
    // The style change comes back through OnStyleChanging, which strips the edge again while a
    // tabbed mode is on. The mode flags must therefore be set before this is called.
    if (GetSafeHwnd() != nullptr && !KeepsClientEdge())
        ModifyStyleEx(on ? 0 : WS_EX_CLIENTEDGE, on ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
}

void CLxMainClientAreaWnd::RedrawAll(UINT flags)
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, flags);
}

// Switches the single strip on or off and takes over the options. The order matters: tab groups
// are left first, then the flags are set, as the later steps read them, then the children are
// restyled, and only then are the tabs and the layout brought up to date.
void CLxMainClientAreaWnd::SetTabsMode(BOOL enable, const CLxMDITabOptions& options)
{
    if (m_bTabGroups)
        SetTabGroupsMode(FALSE, options);
    m_bMDITabs = m_bTabsShown = enable;
    m_tabOptions = options;
    if (m_wndTab.GetSafeHwnd() != nullptr)
        ApplyTabOptions(&m_wndTab);
    // A child shown as a tab has no system menu: it covers the pages without a caption of its own. The framework's
    // MDI client is made without MDIS_ALLCHILDSTYLES, so the system gives every child a system menu, and a child that
    // kept it would stay an overlapping window with its own caption over the pages: tabs mode takes it away here (and
    // from each child made while the mode is on).
    SetChildrenSystemMenu(!enable);
    if (enable)
        SyncTabs(FALSE);
    // Has to follow the restyling when the mode is switched on: KeepsClientEdge looks at the
    // system menu of the active child, and with the menu still there the edge would be left on.
    SetClientEdge(!enable);
    if (m_wndTab.GetSafeHwnd() != nullptr)
        m_wndTab.ShowWindow(enable ? SW_SHOW : SW_HIDE);
    // The strip is a sibling that takes up the whole place, the client's part included, so the
    // client is raised above it to keep the documents in sight.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (CLxMDIFrameWnd* frame = GetMDIFrame()) {
        frame->RecalcLayout(TRUE);
        if (m_wndTab.GetSafeHwnd() != nullptr)
            m_wndTab.RedrawWindow(nullptr, nullptr, kFullRedraw);
        RedrawAll(kFullRedraw);
    }
}

void CLxMainClientAreaWnd::SetChildrenSystemMenu(BOOL on)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The active tab is shown maximised, as the system then keeps the client's scroll bars hidden and maximises
    // each child activated after it. Leaving the tabs restores it first, gives every child the styles it had and
    // maximises the active one again when it was.
    HWND active = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
    CLxMDIChildWnd* activeChild = ::IsWindow(active) ? AsChild(active) : nullptr;
    if (on) {
        if (activeChild != nullptr && activeChild->HasTabLook() && ::IsZoomed(active))
            SendMessage(WM_MDIRESTORE, reinterpret_cast<WPARAM>(active));
        BOOL maximize = FALSE;
        // The list is a copy, so children may change their place in the Z order while they are
        // given their styles back.
        for (HWND window : ChildrenOf(GetSafeHwnd())) {
            CLxMDIChildWnd* child = AsChild(window);
            // GiveBackTabLook stands before the comparison on purpose: it has to run for each
            // child, and with the operands swapped only the active one would get its styles back.
            if (child != nullptr && child->GiveBackTabLook() && child == activeChild)
                maximize = TRUE;
        }
        if (maximize && ::IsWindow(active) && !::IsZoomed(active))
            SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active));
        return;
    }
    for (HWND window : ChildrenOf(GetSafeHwnd())) {
        CLxMDIChildWnd* child = AsChild(window);
        // A child that is closing or can't be shown on the tabs is passed over and keeps its
        // caption and system menu.
        if (child != nullptr && !child->m_bClosingTab && child->CanShowOnMDITabs())
            child->TakeTabLook();
    }
    // The test for WS_SYSMENU leaves out an active child that was passed over above: it stays an
    // overlapping window and is not maximised.
    if (activeChild != nullptr && !::IsZoomed(active) && (::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU) == 0)
        SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active));
}

// Returns the index of the icon in the group's image list and adds it only the first time it is
// seen. In a fresh list, icons A, B, A give 0, 1, 0. Without an icon or a list it returns -1,
// which the tabs take as no image.
int CLxMainClientAreaWnd::AddGroupIcon(CLxTabWnd* group, HICON icon)
{
    CImageList* images = group == &m_wndTab ? &m_imageList : nullptr;
    if (images == nullptr) {
        auto found = m_mapGroupImages.find(group->GetSafeHwnd());
        images = found != m_mapGroupImages.end() ? found->second : nullptr;
    }
    if (images == nullptr || images->GetSafeHandle() == nullptr || icon == nullptr)
        return -1;
    // Icons are recognised by handle, in a map for each group, because an index is valid only in
    // the list it came from.
    std::map<HICON, int>& known = group == &m_wndTab ? m_mapIconIndex : m_mapGroupIconIndex[group->GetSafeHwnd()];
    auto found = known.find(icon);
    if (found != known.end())
        return found->second;
    const int index = ImageList_ReplaceIcon(images->GetSafeHandle(), -1, icon);
    known[icon] = index;
    // The tab window gets the list once there is an icon to show, and only if it does not have it
    // already.
    if (group->externalImages != images->GetSafeHandle())
        group->SetImageList(images->GetSafeHandle());
    return index;
}

// Brings the single strip in step with the children: drops the tabs of hidden ones, refreshes
// those that differ and adds the missing ones. It changes only what differs, so it can be called
// often. Nothing happens while updates are locked or the strip is off; tab groups have their own
// version.
void CLxMainClientAreaWnd::SyncTabs(BOOL ensureActiveVisible)
{
    if (m_bLockUpdates)
        return;
    if (m_bTabGroups) {
        SyncTabGroups(ensureActiveVisible);
        return;
    }
    if (m_wndTab.GetSafeHwnd() == nullptr || !m_bTabsShown)
        return;
    // Taken before tabs come or go, as the end of the method needs to know whether the strip
    // started out empty.
    const BOOL wasEmpty = m_wndTab.GetTabCount() == 0;
    BOOL changed = FALSE;
    BOOL added = FALSE;
    // Images and remembered indexes are dropped together; an index kept from before would point at
    // an image no longer in the list.
    if (!m_tabOptions.m_bShowIcons) {
        m_wndTab.ClearImageList();
        m_mapIconIndex.clear();
        if (m_imageList.GetSafeHandle() != nullptr)
            ImageList_RemoveAll(m_imageList.GetSafeHandle());
    }
    // Gathered first and dropped afterwards, because ForgetOtherChild erases from the very map
    // being walked.
    std::vector<HWND> gone;
    for (const auto& entry : m_mapOtherChildren) {
        // The second test catches a window that is still alive but has moved to another parent.
        if (!::IsWindow(entry.first) || ::GetParent(entry.first) != GetSafeHwnd())
            gone.push_back(entry.first);
    }
    for (HWND window : gone)
        ForgetOtherChild(window);
    for (HWND window : ChildrenOf(GetSafeHwnd())) {
        CLxMDIChildWnd* child = AsChild(window);
        // Tab windows of groups are children of this window too, but they are not documents and
        // must not get a tab.
        if (child == nullptr && DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(window)) != nullptr)
            continue;
        const BOOL listed = child == nullptr || child->CanShowOnMDITabs();
        int image = -1;
        if (m_tabOptions.m_bShowIcons) {
            // A window without a child frame object is asked for its small icon by message, and
            // the icon of its window class is the fallback.
            HICON icon = child != nullptr ? child->GetFrameIcon()
                                          : reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
            if (icon == nullptr && child == nullptr)
                icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICONSM));
            image = AddGroupIcon(&m_wndTab, icon);
            if (child != nullptr)
                child->SetTaskbarTabIcon(icon);
        } else if (child != nullptr) {
            ShowFrameIconOnTaskbarTab(child);
        }
        CString label;
        if (child != nullptr)
            label = child->GetTabToolTip();
        else
            CWnd::FromHandle(window)->GetWindowText(label);
        const COLORREF back = child != nullptr ? child->GetTabBkColor() : (COLORREF)-1;
        const COLORREF text = child != nullptr ? child->GetTabTextColor() : (COLORREF)-1;
        const int index = m_wndTab.FindTabByHwnd(window);
        if (index >= 0) {
            // The child's own style bit is read, not IsWindowVisible, which is also FALSE when a
            // parent is hidden: a hidden frame would then cost every document its tab. Removal
            // shifts the later indexes, which does no harm, as each child's tab is looked up
            // afresh.
            if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) == 0) {
                m_wndTab.RemoveTab(index, TRUE);
                changed = TRUE;
                continue;
            }
            CString old;
            m_wndTab.GetTabLabel(index, old);
            if (old != label) {
                m_wndTab.SetTabLabel(index, label);
                changed = TRUE;
            }
            if (m_wndTab.GetTabImageIndex(index) != image) {
                m_wndTab.SetTabImageIndex(index, image);
                changed = TRUE;
            }
            // Colours do not alter the size of the strip, so they leave the changed flag alone and
            // cause no new layout.
            if (m_wndTab.GetTabBkColor(index) != back)
                m_wndTab.SetTabBkColor(index, back);
            if (m_wndTab.GetTabTextColor(index) != text)
                m_wndTab.SetTabTextColor(index, text);
        } else if (listed && (child == nullptr || !child->m_bClosingTab)) {
            // TabObjectOf supplies an object that lives as long as the tab needs it. A closing
            // child is kept out by the test above, since its window still exists for a while after
            // its tab has gone.
            m_wndTab.AddTab(TabObjectOf(window), label, image, TRUE);
            m_wndTab.SetActiveTab(m_wndTab.GetTabCount() - 1);
            changed = added = TRUE;
        }
    }
    // Of the tabs made at once (the documents open when the tabs are switched on), the active document's is the
    // one in front: making a tab active here does not activate its document, so the last one's would put a document
    // over the active one, which keeps the input and the caption.
    if (added) {
        const int index = m_wndTab.FindTabByHwnd(reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)));
        if (index >= 0)
            m_wndTab.SetActiveTab(index);
    }
    // GetActiveWindow knows only this thread's windows, so nothing is raised when another program
    // is in front.
    if (HWND active = ::GetActiveWindow())
        ::BringWindowToTop(active);
    CLxMDIFrameWnd* frame = GetMDIFrame();
    if (changed && frame != nullptr)
        frame->RecalcLayout(TRUE);
    if (ensureActiveVisible)
        m_wndTab.EnsureTabVisible(m_wndTab.GetActiveTab());
    // The rest is needed only when the strip appears or ends up empty. Going from 3 tabs to 2
    // returns here; going from 0 to 3 or from 3 to 0 lays out the frame again and repaints the
    // client.
    if (m_wndTab.GetTabCount() > 0 && !wasEmpty)
        return;
    if (frame != nullptr)
        frame->RecalcLayout(TRUE);
    RedrawAll(RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// Gives the tab an object that stays valid: the one already kept for this window, else its
// permanent MFC object, else a new one stored in m_mapOtherChildren.
CWnd* CLxMainClientAreaWnd::TabObjectOf(HWND window)
{
    // The framework's passing object of a window it did not make is freed at the next idle, while the tab would go
    // on using it: such a child gets an object of its own, bound to nothing, kept until it is destroyed or leaves.
    auto found = m_mapOtherChildren.find(window);
    if (found != m_mapOtherChildren.end())
        return found->second.get();
    if (CWnd* permanent = CWnd::FromHandlePermanent(window))
        return permanent;
    return m_mapOtherChildren.emplace(window, std::make_unique<CWnd>(window)).first->second.get();
}

// Does nothing for a window that is not in the map, so OnParentNotify can pass on any child that
// is destroyed.
void CLxMainClientAreaWnd::ForgetOtherChild(HWND window)
{
    auto found = m_mapOtherChildren.find(window);
    if (found == m_mapOtherChildren.end())
        return;
    // A child destroyed without WM_MDIDESTROY still has its tab: it goes with the object it holds.
    const int index = m_wndTab.GetSafeHwnd() != nullptr ? m_wndTab.FindTabByHwnd(window) : -1;
    // The tab holds a bare pointer to the stored object, so it has to be removed before the entry
    // is erased at the end.
    if (index >= 0) {
        m_wndTab.RemoveTab(index, TRUE);
        CLxMDIFrameWnd* frame = GetMDIFrame();
        if (frame != nullptr && !frame->IsClosing())
            frame->RecalcLayout(TRUE);
    }
    m_mapOtherChildren.erase(found);
}

void CLxMainClientAreaWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    CWnd::OnParentNotify(message, lParam);
    // The low word holds the event, and for WM_DESTROY lParam is the handle of the child. The high
    // word holds the child's identifier, so the whole value can't be compared.
    if (LOWORD(message) == WM_DESTROY)
        ForgetOtherChild(reinterpret_cast<HWND>(lParam));
}

// Brings the child's tab to the front but does not activate the document: callers that need both
// send WM_MDIACTIVATE first. In groups mode it also moves the mark of the active group.
void CLxMainClientAreaWnd::ActivateChildTab(HWND child)
{
    if (m_bLockUpdates || child == nullptr)
        return;
    if (!m_bTabGroups) {
        const int index = m_bTabsShown ? m_wndTab.FindTabByHwnd(child) : -1;
        if (index >= 0 && index != m_wndTab.GetActiveTab())
            m_wndTab.SetActiveTab(index);
        return;
    }
    CLxMDIChildWnd* mdiChild = AsChild(child);
    CLxTabWnd* group = mdiChild != nullptr ? mdiChild->m_pTabGroup : nullptr;
    const int index = group != nullptr ? group->FindTabByHwnd(child) : -1;
    if (index < 0)
        return;
    CRect groupClient;
    group->GetClientRect(groupClient);
    // A group without any area is laid out first, so that its tab has room when it comes to the
    // front.
    if (groupClient.IsRectEmpty()) {
        if (CFrameWnd* top = mdiChild->GetTopLevelFrame())
            top->RecalcLayout(TRUE);
    }
    // The old group gives up the mark before the new one takes it, so at most these two change.
    // Both may be the same group, which then gets its mark back below.
    CLxTabWnd* previous = GetActiveTabGroup();
    if (previous != nullptr) {
        const int selected = previous->ClearTabSelection();
        previous->m_bActiveGroup = FALSE;
        // Clearing a selection of several tabs can change more than the active tab, so everything
        // is repainted; otherwise that one tab is enough.
        if (selected > 0)
            RedrawAll(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        else
            previous->InvalidateTab(previous->GetActiveTab());
    }
    group->m_bActiveGroup = TRUE;
    if (group->GetActiveTab() != index)
        group->SetActiveTab(index);
    group->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Does more than calculate: it places the strip, the client and the pages, and hands back the
// client's rectangle through lpClientRect. While updates are locked, nothing moves and the
// rectangle stays as it came.
void CLxMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (m_bLockUpdates)
        return;
    if (m_bTabGroups) {
        LayoutTabGroups(*lpClientRect);
        CWnd::CalcWindowRect(lpClientRect, nAdjustType);
        return;
    }
    CRect rect = *lpClientRect;
    if (m_wndTab.GetSafeHwnd() != nullptr) {
        if (m_bTabsShown) {
            // The strip first gets the whole area, and its pages rectangle then tells what is left
            // for the client. For an area of (0,50)-(800,650), a strip client of (0,0)-(800,600)
            // and pages of (2,24)-(798,598), the client gets (2,74)-(798,648).
            m_wndTab.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            CRect client;
            m_wndTab.GetClientRect(client);
            const CRect pages = m_wndTab.GetPagesRect();
            rect.left += pages.left - client.left;
            rect.top += pages.top - client.top;
            rect.right -= client.right - pages.right;
            rect.bottom -= client.bottom - pages.bottom;
            m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);
        } else {
            m_wndTab.ShowWindow(SW_HIDE);
        }
    }
    // Taken before the move, as both the frame's hook and the shift of the minimised children need
    // the old size.
    CRect old;
    GetWindowRect(old);
    const int dy = rect.Height() - old.Height();
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (CLxMDIFrameWnd* frame = GetMDIFrame()) {
        CRect now;
        GetWindowRect(now);
        frame->OnMDIHook121(old, now);
    }
    if (!m_bTabsShown && dy != 0) {
        // Minimised children keep their distance from the bottom edge.
        for (HWND child : ChildrenOf(GetSafeHwnd())) {
            const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
            // A maximised child covers the icons, so the walk ends when one is met.
            if ((style & WS_MAXIMIZE) != 0)
                break;
            if ((style & WS_MINIMIZE) == 0)
                continue;
            CRect icon;
            ::GetWindowRect(child, &icon);
            // Positions of children are relative to the client's top edge, so the change in height
            // is added. An icon at 560 in a height of 600 is 40 above the bottom; at a height of
            // 650 it moves to 610, again 40 above. When the client shrinks a lot, the top stops at
            // 0.
            ScreenToClient(&icon);
            ::SetWindowPos(child, nullptr, icon.left, std::max<LONG>(0, icon.top + dy), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    CWnd::CalcWindowRect(&rect, nAdjustType);
    *lpClientRect = rect;
    // Also while the strip is hidden (print preview): the documents shown as tabs keep covering the area.
    const CRect area(0, 0, rect.Width(), rect.Height());
    for (int i = 0; i < m_wndTab.GetTabCount(); ++i) {
        CWnd* window = m_wndTab.GetTabWnd(i);
        // A child with a system menu is a window in its own right and keeps its size and place.
        if (window == nullptr || window->GetSafeHwnd() == nullptr || (window->GetStyle() & WS_SYSMENU) != 0)
            continue;
        // Restored before measuring, because the frame of a minimised window says nothing about
        // its borders at full size.
        if (window->IsIconic())
            window->ShowWindow(SW_RESTORE);
        CRect outer;
        CRect inner;
        window->GetWindowRect(outer);
        window->GetClientRect(inner);
        window->ClientToScreen(inner);
        // The target grows by the child's own borders, so that its client area, not its outer
        // edge, fills the place. With borders of 4 and an area of (0,0)-(796,574), the window goes
        // to (-4,-4)-(800,578) and the borders are clipped.
        CRect target = area;
        target.left -= inner.left - outer.left;
        target.top -= inner.top - outer.top;
        target.right += outer.right - inner.right;
        target.bottom += outer.bottom - inner.bottom;
        // Only the active page is raised to the top. For the others SWP_NOZORDER makes wndTop
        // count for nothing, and they are sized without drawing since the active page covers them.
        const UINT flags = i == m_wndTab.GetActiveTab() ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW;
        window->SetWindowPos(&CWnd::wndTop, target.left, target.top, target.Width(), target.Height(), flags);
    }
}

void CLxMainClientAreaWnd::CloseAllChildren(CLxTabWnd* group)
{
    if (group != nullptr) {
        // Runs from the last tab to the first, as a closed child takes its tab along and shifts
        // those after it. A child may refuse to close and stay. Closing the last tab left can
        // remove the group itself, but the loop is then at 0 and does not touch the group again.
        for (int i = group->GetTabCount() - 1; i >= 0; --i) {
            CLxMDIChildWnd* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, group->GetTabWnd(i));
            if (child != nullptr && child->GetSafeHwnd() != nullptr)
                child->SendMessage(WM_CLOSE);
        }
        return;
    }
    std::vector<HWND> children;
    for (HWND window : ChildrenOf(GetSafeHwnd())) {
        if (AsChild(window) != nullptr)
            children.push_back(window);
    }
    for (HWND window : children) {
        // Closing one child can take others with it, so each handle is tested just before use.
        if (::IsWindow(window))
            ::SendMessageW(window, WM_CLOSE, 0, 0);
    }
}

// Takes the child off its strip, lets the system destroy it unless it is only leaving, and then
// sees that the active document and the tab in front agree. Sizes, counts and the next group are
// noted beforehand, while the child and its group still exist.
LRESULT CLxMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM lParam)
{
    // lParam 1: the child leaves for another frame and is not destroyed.
    HWND window = reinterpret_cast<HWND>(wParam);
    CLxMDIFrameWnd* frame = GetMDIFrame();
    const BOOL closing = frame != nullptr && frame->IsClosing();
    int children = 0;
    for (HWND other : ChildrenOf(GetSafeHwnd()))
        children += AsChild(other) != nullptr ? 1 : 0;
    // Decided now, while the child is still counted: 1 means that it is the last. A detached frame
    // closes with its last document, but not when that document merely moves elsewhere.
    const BOOL closeFrame = frame != nullptr && frame->IsDetached() && !closing && children == 1 && lParam == 0;
    if (!closing && !g_bNoRedrawLock)
        SetRedraw(FALSE);
    BOOL changed = FALSE;
    HWND activateNext = nullptr;
    CLxMDIChildWnd* child = AsChild(window);
    if (child != nullptr && child->m_pTabGroup != nullptr) {
        CLxTabWnd* group = child->m_pTabGroup;
        child->m_pTabGroup = nullptr;
        const int height = group->GetTabsHeight();
        const int index = group->FindTabByHwnd(window);
        if (index >= 0) {
            // Set before the tab is removed: the window lives on until Default below, and a sync
            // in between would otherwise make a new tab for it.
            child->m_bClosingTab = TRUE;
            group->RemoveTab(index, TRUE);
        }
        if (group->GetTabCount() > 0) {
            changed = height != group->GetTabsHeight();
        } else if (IsTabGroup(group)) {
            if (m_lstTabGroups.size() > 1 && group->m_bActiveGroup) {
                // The next group is chosen before this one is removed, as its neighbours can't be
                // found from it afterwards. Only the loss of the active group calls for a new
                // active document here.
                CLxTabWnd* next = GetNextTabGroup(group);
                if (next == nullptr)
                    next = m_lstTabGroups.front();
                CWnd* nextWindow = next->GetTabWnd(next->GetActiveTab() >= 0 ? next->GetActiveTab() : 0);
                activateNext = nextWindow != nullptr ? nextWindow->GetSafeHwnd() : nullptr;
            }
            RemoveTabGroup(group);
            // The groups left share the place again.
            changed = TRUE;
        }
    }
    // This strip is searched as well, because children without a CLxMDIChildWnd object have no
    // group pointer and can only be found by handle.
    if (m_wndTab.GetSafeHwnd() != nullptr) {
        const int height = m_wndTab.GetTabsHeight();
        const int index = m_wndTab.FindTabByHwnd(window);
        if (index >= 0) {
            if (child != nullptr)
                child->m_bClosingTab = TRUE;
            m_wndTab.RemoveTab(index, TRUE);
        }
        // Added to what the group found: with tab groups this strip holds no tab, and its answer alone would leave
        // a group whose strip changed height (hidden for a single tab) with its documents where they were.
        changed |= height != m_wndTab.GetTabsHeight();
    }
    // For lParam 0 this destroys the window, and its object may be deleted along with it. From
    // here on only the handle is used, never the child pointer.
    const LRESULT result = lParam == 0 ? Default() : 0;
    if (changed && frame != nullptr)
        frame->RecalcLayout(TRUE);
    if (lParam != 0 && activateNext == nullptr && reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)) == window) {
        // The active child left for another frame: the system would go on naming it, so another one takes over.
        for (HWND other : ChildrenOf(GetSafeHwnd())) {
            if (other != window && AsChild(other) != nullptr && ::IsWindowVisible(other)) {
                activateNext = other;
                break;
            }
        }
    }
    if (!closing) {
        if (activateNext != nullptr && ::IsWindow(activateNext)) {
            // The system has activated a child of its own choosing (or still names the one that left): the child
            // put in front becomes the active one too, or its tab and the active document would differ.
            if (reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)) != activateNext)
                SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(activateNext));
            ActivateChildTab(activateNext);
        }
        if (!g_bNoRedrawLock) {
            // Undoes the SetRedraw(FALSE) above under the same conditions; the two must stay
            // paired or the client would stop painting.
            SetRedraw(TRUE);
            if (frame != nullptr)
                frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    if (lParam != 0 && reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)) != window) {
        // The system's client keeps a list of its children, learned from their creation and destruction notices:
        // it forgets one that leaves as if it had been destroyed, or it would go on numbering and naming a window
        // it no longer holds. (While the child is still its active one, that would hide the child.)
        DefWindowProc(WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, ::GetDlgCtrlID(window)),
                      reinterpret_cast<LPARAM>(window));
    }
    // Posted, not sent, so that the frame and this window are not destroyed while this handler is
    // still running.
    if (closeFrame)
        frame->PostMessage(WM_CLOSE);
    return result;
}

// With tabs on, Ctrl+Tab goes by the order of the tabs, not by the Z order the system uses. A
// nonzero lParam asks for the previous child.
LRESULT CLxMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam)
{
    if (!m_bTabGroups && !m_bMDITabs)
        return Default();
    FindNextTabChild(reinterpret_cast<HWND>(wParam), lParam != 0);
    return 0;
}

// Counts from the active tab; the child passed in serves only to avoid activating the same one
// again. With 3 tabs and tab 2 active, going on gives 3, which wraps to 0, or to the first tab of
// the next group in groups mode.
void CLxMainClientAreaWnd::FindNextTabChild(HWND current, BOOL previous)
{
    CLxTabWnd* tabWnd = m_bTabGroups ? GetActiveTabGroup() : &m_wndTab;
    if (tabWnd == nullptr || tabWnd->GetSafeHwnd() == nullptr)
        return;
    int index = tabWnd->GetActiveTab() + (previous ? -1 : 1);
    if (index < 0) {
        // Only tab groups wrap backwards (to the last tab of the previous group); in tabs mode the first tab has no
        // previous one.
        if (!m_bTabGroups)
            return;
        CLxTabWnd* prev = GetPrevTabGroup(tabWnd);
        // With no group before this one, the step wraps to the last group.
        tabWnd = prev != nullptr ? prev : m_lstTabGroups.back();
        index = tabWnd->GetTabCount() - 1;
    } else if (index >= tabWnd->GetTabCount()) {
        if (m_bTabGroups) {
            CLxTabWnd* next = GetNextTabGroup(tabWnd);
            tabWnd = next != nullptr ? next : m_lstTabGroups.front();
        }
        index = 0;
    }
    CWnd* window = tabWnd->GetTabWnd(index);
    if (window == nullptr || window->GetSafeHwnd() == nullptr || window->GetSafeHwnd() == current)
        return;
    // The document is activated first and its tab is then brought to the front, so that the two
    // agree.
    SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->GetSafeHwnd()));
    ActivateChildTab(window->GetSafeHwnd());
}

// DefWindowProc is called directly because the menu may be replaced by null, which Default,
// repeating the original parameters, can't do. A null menu leaves the frame's menu bar as it is,
// while the window menu in lParam still gets through.
LRESULT CLxMainClientAreaWnd::OnMDISetMenu(WPARAM wParam, LPARAM lParam)
{
    CLxMDIFrameWnd* frame = GetMDIFrame();
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    const BOOL passOn =
        frame != nullptr && frame->GetSafeHwnd() != nullptr && !frame->IsDetached() && !frame->OnSetMenu(menu);
    return DefWindowProc(WM_MDISETMENU, passOn ? wParam : 0, lParam);
}

LRESULT CLxMainClientAreaWnd::OnMDIRefreshMenu(WPARAM, LPARAM)
{
    // The system goes first, so the window menu of the menu bar is handled after its own refresh.
    const LRESULT result = Default();
    CLxMDIFrameWnd* frame = GetMDIFrame();
    CLxToolBar* menuBar = frame != nullptr ? frame->GetFrameImpl().menuBar : nullptr;
    if (menuBar != nullptr)
        frame->GetWindowMenuPopup(LxFrameMenuLink().MenuOfBar(menuBar));
    return result;
}

LRESULT CLxMainClientAreaWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!m_bTabGroups && m_wndTab.GetSafeHwnd() == nullptr)
        return Default();
    BOOL focused = FALSE;
    // While a frame is waiting to be reactivated, the keyboard focus is no guide, so the parent of
    // this client is compared with that frame instead.
    if (g_hwndFrameToReactivate != nullptr) {
        focused = ::GetParent(GetSafeHwnd()) == g_hwndFrameToReactivate;
    } else {
        HWND focus = ::GetFocus();
        focused = focus != nullptr && (focus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), focus));
    }
    // The tab windows are told only about a change, as this runs at every idle. The stored value
    // also serves groups made later.
    if (focused != m_bFocused) {
        m_bFocused = focused;
        for (CLxTabWnd* group : m_lstTabGroups)
            group->SetGroupFocused(focused);
        if (m_wndTab.GetSafeHwnd() != nullptr)
            m_wndTab.SetGroupFocused(focused);
    }
    return Default();
}

LRESULT CLxMainClientAreaWnd::OnSyncTabs(WPARAM, LPARAM)
{
    SyncTabs(FALSE);
    return 0;
}

// Returns TRUE in each case, so the system does not erase again. The frame's hook has the first
// say, then the visual manager, and the default background comes last. With groups and a visible
// active child, nothing is painted at all.
BOOL CLxMainClientAreaWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_bTabGroups) {
        HWND active = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE));
        if (active != nullptr && ::IsWindowVisible(active))
            return TRUE;
    }
    CLxMDIFrameWnd* frame = GetMDIFrame();
    if (frame != nullptr && frame->EraseClientAreaHook(pDC))
        return TRUE;
    CRect client;
    GetClientRect(client);
    if (!CLxVisualManager::GetInstance()->FillMDIClientArea(pDC, client))
        Default();
    return TRUE;
}

void CLxMainClientAreaWnd::OnStyleChanging(int styleType, LPSTYLESTRUCT style)
{
    // Only while a tabbed mode is on: leaving the tabs gives the sunken edge back through this same change, which
    // stripping it in every mode would undo, leaving plain MDI without its edge for good.
    if (styleType == GWL_EXSTYLE && !KeepsClientEdge() && (m_bTabGroups || m_bMDITabs))
        style->styleNew = style->styleOld & ~WS_EX_CLIENTEDGE;
    // The frame's hook sees the structure after the edge has been stripped, and what it writes
    // there is what the system will apply.
    if (CLxMDIFrameWnd* frame = GetMDIFrame())
        frame->OnMDIHook113(styleType, style);
    Default();
}

void CLxMainClientAreaWnd::OnNcPaint()
{
    // Without a border or a sunken edge there is nothing to draw in the visual manager's style.
    if ((GetStyle() & WS_BORDER) == 0 && (GetExStyle() & WS_EX_CLIENTEDGE) == 0) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    // A window DC starts at the window's corner, so screen coordinates are shifted by it. The
    // client rectangle has to go first, since the next line sets the corner to 0. A window at
    // (100,100)-(500,400) with a client of (102,102)-(498,398) gives (0,0)-(400,300) and
    // (2,2)-(398,298).
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    // Keeps the border drawing off the client area, where the documents are.
    dc.ExcludeClipRect(client);
    CLxVisualManager::GetInstance()->DrawControlBorder(&dc, window, this, CLxDrawOnGlass::IsDrawingOnGlass());
    dc.SelectClipRgn(nullptr);
}

BOOL CLxMainClientAreaWnd::OnNcActivate(BOOL)
{
    const BOOL result = static_cast<BOOL>(Default());
    // The default handling may draw the system's own border, so ours is painted over it
    // afterwards.
    SendMessage(WM_NCPAINT);
    return result;
}
