// The sheet's navigation windows, the activation of pages through them, and the animated page changes.
#include "uilib/sheets/PropertySheet.h"

#include "uilib/sheets/PropertyPage.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/foundation/AnimationManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/sheets/SheetOutlookServices.h"
#include "uilib/visual/VisualManager.h"

#include <memory>

namespace {

// The tab styles of the tab looks.
int TabStyleOfLook(int look)
{
    switch (look) {
    case CLxPropertySheet::LookOneNoteTabs:
        return 4;
    case CLxPropertySheet::LookTabStyle8:
        return 8;
    case CLxPropertySheet::LookTabStyle9:
        return 9;
    case CLxPropertySheet::LookTabStyle10:
        return 10;
    default:
        return 0;
    }
}

// A window the tab window keeps for one tab (the pages themselves stay children of the sheet); it frees
// itself with its window, which goes with the tab window.
class SheetTabPlaceholder : public CWnd {
public:
    static CWnd* Make(CWnd* tabs, UINT id)
    {
        auto* window = new SheetTabPlaceholder;
        // A failed creation has already freed the object through PostNcDestroy.
        if (!window->CreateEx(0, L"STATIC", L"", WS_CHILD | WS_DISABLED, CRect(0, 0, 0, 0), tabs, id))
            return nullptr;
        return window;
    }

protected:
    void PostNcDestroy() override { delete this; }
};

} // namespace

IMPLEMENT_DYNAMIC(CLxPropSheetTab, CLxTabWnd)
IMPLEMENT_DYNAMIC(CLxPropSheetBtn, CLxButton)

BEGIN_MESSAGE_MAP(CLxPropSheetBtn, CLxButton)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CLxPropSheetTab::CLxPropSheetTab()
{
    // The pages stay where the sheet puts them; the tab window only draws the tabs.
    m_bAutoSizeWindow = FALSE;
    hideInactiveWindows = FALSE;
    autoDestroyWindows = TRUE;
    SetDialogControl(TRUE);
}

int CLxPropSheetTab::PageOfTab(int tabIndex) const
{
    // Each tab's window carries its page's index + 1 as its id.
    CWnd* placeholder = GetTabWnd(tabIndex);
    return placeholder != nullptr && placeholder->GetSafeHwnd() != nullptr ? placeholder->GetDlgCtrlID() - 1 : -1;
}

int CLxPropSheetTab::TabOfPage(int pageIndex) const
{
    for (int tab = 0; tab < GetTabCount(); ++tab) {
        if (PageOfTab(tab) == pageIndex)
            return tab;
    }
    return -1;
}

void CLxPropSheetTab::ShowTab(int pageIndex)
{
    // A framework page has no tab: the tabs stay as they are and the page still takes the content area. The page
    // is active whatever the tab window answers (an owner may keep its tab), so it takes that area in any case.
    const int tab = TabOfPage(pageIndex);
    if (tab >= 0)
        CLxTabWnd::SetActiveTab(tab);
    CPropertyPage* page = sheet != nullptr ? sheet->GetPage(pageIndex) : nullptr;
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    CRect rect = GetPagesRect();
    MapWindowPoints(sheet, &rect);
    page->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CLxPropSheetTab::SetActiveTab(int index)
{
    if (sheet == nullptr || sheet->GetSafeHwnd() == nullptr)
        return CLxTabWnd::SetActiveTab(index);
    // A tab index with no tab has no page to activate.
    const int pageIndex = PageOfTab(index);
    if (pageIndex < 0)
        return FALSE;
    if (pageIndex != sheet->GetActiveIndex()) {
        // The tab follows through the page's activation.
        if (sheet->TransitionsApply())
            return sheet->SetActivePageWithTransition(pageIndex);
        if (!sheet->ActivatePageDirect(pageIndex))
            return FALSE;
    }
    ShowTab(pageIndex);
    return TRUE;
}

void CLxPropSheetBtn::OnPaint()
{
    CPaintDC paint(this);
    CLxMemDC buffer(paint, this);
    CDC& dc = buffer.GetDC();
    CRect client;
    GetClientRect(&client);
    g_globalUiData.DrawParentBackground(this, &dc, &client);
    const BOOL highlighted = hot || GetFocus() == this;
    const BOOL pressed = pushed && hot;
    if (vectorGlyph || pngImages == nullptr || bitmapImages == nullptr) {
        const int state = CLxVisualManager::GetInstance()->GetPropSheetButtonState(highlighted, pressed,
                                                                                    !IsWindowEnabled(), onGlass);
        MenuGlyphImages::DrawCentered(&dc, 38, client, state);
        return;
    }
    int index = 1;
    if (!IsWindowEnabled())
        index = 0;
    else if (pressed)
        index = 3;
    else if (highlighted)
        index = 2;
    const BOOL richScreen = g_globalUiData.bitsPerPixel > 8 && !g_globalUiData.isHighContrastBlack &&
                            !g_globalUiData.isHighContrastWhite;
    CLxToolBarImages* images = richScreen || bitmapImages->GetCount() == 0 ? pngImages : bitmapImages;
    images->DrawInRect(&dc, client, index);
}

void CLxPropSheetBtn::OnSetFocus(CWnd* oldWnd)
{
    CLxButton::OnSetFocus(oldWnd);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CLxPropertySheet::ActivatePageDirect(int index)
{
    CWaitCursor wait;
    return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0) != 0;
}

CWnd* CLxPropertySheet::InitNavigation()
{
    if (IsWizard())
        return nullptr;
    switch (look) {
    case LookTree:
        CreateTreeNavigation();
        return navigationTree.GetSafeHwnd() != nullptr ? &navigationTree : nullptr;
    case LookList:
        if (!CreateListNavigation())
            return nullptr;
        for (int i = 0; i < GetPageCount(); ++i)
            AddNavigationItem(i);
        return &navigationList;
    case LookTabs:
        if (!IsVisualManagerStyle()) {
            if (icons.GetSafeHandle() != nullptr) {
                HWND tabs = GetTabControl();
                TabCtrl_SetImageList(tabs, icons.GetSafeHandle());
                for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
                    TCITEMW item = {};
                    item.mask = TCIF_IMAGE;
                    item.iImage = i;
                    TabCtrl_SetItem(tabs, i, &item);
                }
            }
            return nullptr;
        }
        return CreateTabNavigation() ? &navigationTabs : nullptr;
    case LookOneNoteTabs:
    case LookTabStyle8:
    case LookTabStyle9:
    case LookTabStyle10:
        return CreateTabNavigation() ? &navigationTabs : nullptr;
    case LookOutlookBar:
        // Without the panes area the sheet keeps its plain tabs.
        return CreateOutlookNavigation();
    default: return nullptr;
    }
}

int CLxPropertySheet::CreateTabNavigation()
{
    const int location = look == LookTabStyle9 ? 0 : 1;
    if (!navigationTabs.Create(TabStyleOfLook(look), CRect(0, 0, 100, 100), this, LXSHEET_TABS_ID, location))
        return FALSE;
    navigationTabs.sheet = this;
    navigationTabs.m_bHandCursor = look == LookTabStyle9;
    if (icons.GetSafeHandle() != nullptr)
        navigationTabs.SetImageList(icons.GetSafeHandle());
    for (int i = 0; i < GetPageCount(); ++i)
        AddNavigationItem(i);
    SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(GetActiveIndex()), 0);
    return TRUE;
}

void CLxPropertySheet::CreateTreeNavigation()
{
    const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                        TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
    if (!navigationTree.CreateEx(IsVisualManagerStyle() ? 0 : WS_EX_CLIENTEDGE, style, CRect(0, 0, 100, 100), this,
                                 LXSHEET_TREE_ID))
        return;
    if (IsVisualManagerStyle()) {
        navigationTree.visualManagerMode = TRUE;
        navigationTree.UpdateColors();
    }
    if (icons.GetSafeHandle() != nullptr) {
        navigationTree.SetImageList(&icons, TVSIL_NORMAL);
        navigationTree.SetImageList(&icons, TVSIL_STATE);
    }
    for (int i = 0; i < GetPageCount(); ++i)
        AddNavigationItem(i);
}

BOOL CLxPropertySheet::CreateListNavigation()
{
    if (navigationList.GetSafeHwnd() != nullptr)
        return TRUE;
    navigationList.backstageMode = backstage;
    navigationList.visualManagerMode = TRUE;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                        LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    if (!navigationList.CreateEx(IsChildSheet() ? 0 : WS_EX_CLIENTEDGE, L"LISTBOX", nullptr, style,
                                 CRect(0, 0, 100, 100), this, LXSHEET_LIST_ID))
        return FALSE;
    if (icons.GetSafeHandle() != nullptr)
        navigationList.SetImageList(icons.GetSafeHandle());
    UpdateNavigationFont();
    return TRUE;
}

int CLxPropertySheet::FindListItem(CPropertyPage* page) const
{
    if (navigationList.GetSafeHwnd() == nullptr)
        return -1;
    for (int i = 0; i < navigationList.GetCount(); ++i) {
        const CLxListBox::ItemRecord* record = navigationList.GetItemRecord(i);
        if (record != nullptr && reinterpret_cast<CPropertyPage*>(record->userData) == page)
            return i;
    }
    return -1;
}

void CLxPropertySheet::AddNavigationItem(int index)
{
    wchar_t label[256] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    item.cchTextMax = 255;
    TabCtrl_GetItem(GetTabControl(), index, &item);
    CLxPropertyPage* page = GetLibraryPage(index);
    if (navigationTree.GetSafeHwnd() != nullptr) {
        if (page == nullptr)
            return;
        HTREEITEM treeItem = navigationTree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, label,
                                                       I_IMAGECALLBACK, I_IMAGECALLBACK, 0, 0,
                                                       reinterpret_cast<LPARAM>(page), TVI_ROOT, TVI_LAST);
        page->treeItem = treeItem;
    }
    if (navigationList.GetSafeHwnd() != nullptr) {
        if (page == nullptr)
            return;
        for (INT_PTR g = 0; g < groupStarts.GetSize(); ++g) {
            if (groupStarts[g] == index)
                navigationList.AddCaption(groupCaptions[g]);
        }
        const int listIndex = navigationList.AddString(label);
        CLxListBox::ItemRecord* record = navigationList.GetOrCreateItemRecord(listIndex);
        if (record != nullptr)
            record->userData = reinterpret_cast<DWORD_PTR>(page);
        // The item's image is its page's icon: the page index, where counting list items without the captions
        // would give a later page the icon of the one before when framework pages (which have no item) sit between.
        if (icons.GetSafeHandle() != nullptr)
            navigationList.SetItemImage(listIndex, index);
    }
    // The pane's buttons stand for every page, in order: a button's index is its page's.
    if (navigationOutlook != nullptr)
        AddOutlookItem(index, label);
    if (navigationTabs.GetSafeHwnd() != nullptr && page != nullptr) {
        CWnd* placeholder = SheetTabPlaceholder::Make(&navigationTabs, static_cast<UINT>(index + 1));
        if (placeholder != nullptr)
            navigationTabs.AddTab(placeholder, label, icons.GetSafeHandle() != nullptr ? index : -1, FALSE);
    }
}

int CLxPropertySheet::CalcNavigationWidth()
{
    CClientDC dc(this);
    CFont* font = listFont.GetSafeHandle() != nullptr ? &listFont : &g_globalUiData.regularFont;
    CFont* old = dc.SelectObject(font);
    const int extra = look == LookTree ? g_globalUtils.ScaleByDPI(50) : 0;
    int width = 0;
    HWND tabs = GetTabControl();
    for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
        wchar_t label[256] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = label;
        item.cchTextMax = 255;
        TabCtrl_GetItem(tabs, i, &item);
        width = std::max(width, static_cast<int>(dc.GetTextExtent(label).cx) + extra);
    }
    int iconWidth = 0, iconHeight = 0;
    if (icons.GetSafeHandle() != nullptr && look != LookTree &&
        ::ImageList_GetIconSize(icons.GetSafeHandle(), &iconWidth, &iconHeight)) {
        if (look == LookOutlookBar)
            width = std::max(width, iconWidth + g_globalUtils.ScaleByDPI(10));
        else
            width += iconWidth + g_globalUtils.ScaleByDPI(10);
    }
    dc.SelectObject(&g_globalUiData.largeFont);
    for (INT_PTR g = 0; g < groupCaptions.GetSize(); ++g)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(groupCaptions[g]).cx));
    dc.SelectObject(old);
    return backstage ? width + 82 : width + 2 * g_globalUtils.ScaleByDPI(10);
}

BOOL CLxPropertySheet::OnRemoveTreePage(CPropertyPage* page)
{
    auto* libraryPage = DYNAMIC_DOWNCAST(CLxPropertyPage, page);
    if (libraryPage == nullptr || navigationTree.GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL removed = navigationTree.DeleteItem(libraryPage->treeItem);
    libraryPage->treeItem = nullptr;
    return removed;
}

void CLxPropertySheet::ActivateNeighbourPage(CPropertyPage* page, BOOL forward)
{
    SetActivePageWithTransition(GetPageIndex(page) + (forward ? 1 : -1));
}

BOOL CLxPropertySheet::SetActivePageWithTransition(int target)
{
    CPropertyPage* active = GetActivePage();
    if (GetSafeHwnd() == nullptr || active == nullptr || active->GetSafeHwnd() == nullptr || !TransitionsApply() ||
        (IsWizard() && !IsSystemAnimationAvailable()))
        return ActivatePageDirect(target);
    const int current = GetActiveIndex();
    // A page out of range has no window to animate, and the active page alone makes no transition: both are
    // the plain activation a transition that does not start falls back to.
    if (target == current || target < 0 || target >= GetPageCount())
        return ActivatePageDirect(target);
    int width = 0;
    if (CWnd* navigation = SideNavigation()) {
        CRect rect;
        navigation->GetWindowRect(&rect);
        width = rect.Width();
    }
    SetRedraw(FALSE);
    CArray<HWND, HWND> pages;
    const BOOL everyPage = look == LookOutlookBar || look == LookWizard;
    const int first = std::min(current, target);
    const int last = std::max(current, target);
    for (int i = first; i <= last; ++i) {
        if (!everyPage && i != current && i != target)
            continue;
        CPropertyPage* page = GetPage(i);
        if (page->GetSafeHwnd() == nullptr) {
            // The system creates a page when it is first activated. The active page is put back, or it would stay
            // shown beside the target after the transition while the new page was the one hidden.
            SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(current), 0);
        }
        if (page->GetSafeHwnd() != nullptr)
            pages.Add(page->GetSafeHwnd());
    }
    active->ShowWindow(SW_HIDE);
    const CSize offset = look == LookOneNoteTabs ? CSize(0, 0) : CSize(width, 0);
    if (StartPageTransition(m_hWnd, pages, target < current, offset, CSize(0, 0))) {
        if (navigationTabs.GetSafeHwnd() != nullptr)
            navigationTabs.RedrawWindow();
        pendingPage = target;
        return TRUE;
    }
    SetRedraw(TRUE);
    // Shown again before the plain activation: a page that refuses to be left would otherwise leave a blank sheet.
    active->ShowWindow(SW_SHOW);
    return ActivatePageDirect(target);
}

void CLxPropertySheet::OnPageTransitionFinished()
{
    if (pendingPage >= 0) {
        const int page = pendingPage;
        pendingPage = -1;
        SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    }
    CPropertyPage* active = GetActivePage();
    if (active != nullptr && active->GetSafeHwnd() != nullptr && !active->IsWindowVisible())
        active->ShowWindow(SW_SHOW);
    if (navigationTabs.GetSafeHwnd() != nullptr)
        navigationTabs.RedrawWindow();
    else if (navigationTree.GetSafeHwnd() != nullptr)
        navigationTree.RedrawWindow();
    else if (navigationList.GetSafeHwnd() != nullptr)
        navigationList.RedrawWindow();
    if (IsWizard() && m_impl.m_layout != nullptr)
        PostMessage(LXSHEET_RESIZEWIZARDPAGE);
}

void CLxPropertySheet::OnPaint()
{
    if (pagesRect.IsRectEmpty()) {
        Default();
        return;
    }
    CPaintDC paint(this);
    HWND tabs = GetTabControl();
    if (look == LookWizard && tabs != nullptr && ::IsWindowVisible(tabs))
        ::ShowWindow(tabs, SW_HIDE);
    CLxMemDC buffer(paint, pagesRect);
    CDC& dc = buffer.GetDC();
    CLxVisualManager* visual = CLxVisualManager::GetInstance();
    if (backstage)
        visual->FillPageBackground(&dc, this, pagesRect);
    else if (!IsVisualManagerStyle() || !visual->FillDialogBackground(&dc, this, pagesRect))
        dc.FillRect(&pagesRect, &g_globalUiData.brBarFace);
    DrawTransition(dc, TRUE);
}

BOOL CLxPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_impl.OnCommand(wParam, lParam))
        return TRUE;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == LXSHEET_LIST_ID && navigationList.GetSafeHwnd() != nullptr &&
        reinterpret_cast<HWND>(lParam) == navigationList.GetSafeHwnd()) {
        // Only a change of selection picks a page: the list's focus and click notifications arriving while a
        // transition runs toward the selected page would start it again.
        if (code == LBN_SELCHANGE)
            OnListSelChange();
        return TRUE;
    }
    const BOOL wizardMove = id == ID_WIZNEXT || id == ID_WIZBACK;
    if (wizardMove && code == BN_DOUBLECLICKED)
        return TRUE;
    if (!wizardMove || effect == PageTransitionNone) {
        const BOOL handled = CPropertySheet::OnCommand(wParam, lParam);
        if (wizardMove && IsWizard() && m_impl.m_layout != nullptr)
            PostMessage(LXSHEET_RESIZEWIZARDPAGE);
        return handled;
    }
    CPropertyPage* page = GetActivePage();
    if (page == nullptr)
        return TRUE;
    const LRESULT answer = id == ID_WIZNEXT ? page->OnWizardNext() : page->OnWizardBack();
    if (answer == 0)
        SetActivePageWithTransition(GetActiveIndex() + (id == ID_WIZNEXT ? 1 : -1));
    return TRUE;
}

void CLxPropertySheet::OnTreeSelChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    HTREEITEM caret = navigationTree.GetSelectedItem();
    if (caret == nullptr)
        return;
    auto* page = reinterpret_cast<CPropertyPage*>(navigationTree.GetItemData(caret));
    CPropertyPage* active = GetActivePage();
    if (page == nullptr || page == active)
        return;
    treeSelecting = TRUE;
    const int index = GetPageIndex(page);
    const BOOL activated = TransitionsApply() ? SetActivePageWithTransition(index) : ActivatePageDirect(index);
    auto* activeLibraryPage = DYNAMIC_DOWNCAST(CLxPropertyPage, active);
    if (!activated && activeLibraryPage != nullptr)
        navigationTree.SelectItem(activeLibraryPage->treeItem);
    if (activeLibraryPage != nullptr && activeLibraryPage->treeItem != nullptr) {
        CRect rect;
        if (navigationTree.GetItemRect(activeLibraryPage->treeItem, &rect, FALSE))
            navigationTree.InvalidateRect(&rect);
    }
    treeSelecting = FALSE;
}

void CLxPropertySheet::OnTreeGetDispInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
    info->item.iImage = -1;
    info->item.iSelectedImage = -1;
    *result = 0;
}

void CLxPropertySheet::OnListSelChange()
{
    const int selected = navigationList.GetCurSel();
    const CLxListBox::ItemRecord* record = selected >= 0 ? navigationList.GetItemRecord(selected) : nullptr;
    auto* page = record != nullptr ? reinterpret_cast<CPropertyPage*>(record->userData) : nullptr;
    if (page != nullptr && page != GetActivePage()) {
        const int index = GetPageIndex(page);
        const BOOL activated = TransitionsApply() ? SetActivePageWithTransition(index) : ActivatePageDirect(index);
        if (!activated)
            navigationList.SetCurSel(FindListItem(GetActivePage()));
    }
    navigationList.RedrawWindow();
}

void CLxPropertySheet::OnActivatePage(CPropertyPage* page)
{
    if (page == nullptr)
        return;
    const int index = GetPageIndex(page);
    if (!inLayout)
        TrackNavigationOnActivate(page, index);
    if (IsWizard()) {
        if (pageHeaderHeight > 0 || captionStripHeight > 0) {
            CRect rect;
            page->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // Placed right under the strip rather than moved down by it: the page keeps its place between
            // activations, where a relative move would push it further down at every Back and Next.
            const int top = captionStripHeight > 0 ? captionStripHeight : rect.top;
            // The system gives the page its own size again at every activation, so the header is added once.
            page->SetWindowPos(nullptr, rect.left, top, rect.Width(), rect.Height() + pageHeaderHeight,
                               SWP_NOZORDER | SWP_NOACTIVATE);
            if (CWnd* separator = GetDlgItem(0x3026))
                separator->ShowWindow(SW_HIDE);
        }
        if (IsVisualManagerStyle())
            PostMessage(LXSHEET_RESTYLEBUTTONS);
        return;
    }
    if (IsChildSheet() && GetNavigationWidth() > 0 && page->GetSafeHwnd() != nullptr) {
        initialized = TRUE;
        CRect client;
        GetClientRect(&client);
        // The page takes the client area right of the navigation: moved right at full width, its right part
        // would lie outside the sheet.
        client.left += GetNavigationWidth();
        page->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CLxPropertySheet::TrackNavigationOnActivate(CPropertyPage* page, int index)
{
    auto* libraryPage = DYNAMIC_DOWNCAST(CLxPropertyPage, page);
    if (navigationOutlook != nullptr) {
        // A click's own release would undo a mark set now: the new button is checked by the posted message.
        if (checkedPaneButton >= 0)
            LxSheetOutlookServices().SetItemStyle(navigationOutlook, checkedPaneButton, 0);
        checkedPaneButton = index;
        PostMessage(LXSHEET_SYNCNAVIGATION);
    }
    if (navigationTree.GetSafeHwnd() != nullptr && libraryPage != nullptr) {
        if (!treeSelecting)
            navigationTree.SelectItem(libraryPage->treeItem);
        navigationTree.EnsureVisible(libraryPage->treeItem);
        navigationTree.RedrawWindow();
    }
    if (navigationList.GetSafeHwnd() != nullptr) {
        navigationList.SetCurSel(FindListItem(page));
        PostMessage(LXSHEET_SYNCNAVIGATION);
    }
    if (navigationTabs.GetSafeHwnd() != nullptr) {
        // The tab only follows: its SetActiveTab would start a second page change inside this one.
        navigationTabs.ShowTab(index);
        const int tab = navigationTabs.TabOfPage(index);
        if (tab >= 0)
            navigationTabs.EnsureTabVisible(tab);
    }
}

LRESULT CLxPropertySheet::OnSyncNavigation(WPARAM, LPARAM)
{
    if (checkedPaneButton >= 0 && navigationOutlook != nullptr) {
        LxSheetOutlookServices().SetItemStyle(navigationOutlook, checkedPaneButton, kPaneButtonChecked);
        LxSheetOutlookServices().ScrollItemIntoView(navigationOutlook, checkedPaneButton);
    }
    if (navigationList.GetSafeHwnd() != nullptr)
        navigationList.RedrawWindow();
    return 0;
}
