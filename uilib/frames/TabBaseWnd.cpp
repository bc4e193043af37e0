// CLxBaseTabWnd: the tab records and the operations that add, remove, show, reorder and query them.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/frames/FramesLayer.h"

#include "framework/ScreenDC.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/TabbedPaneHost.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/PngImage.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Takes the label, image and window as given and notes whether the window is a list view, by
// comparing its class name without regard to case. If the class name cannot be read, the zeroed
// buffer compares unequal.
CLxTabInfo::CLxTabInfo(const CString& tabLabel, int image, CWnd* tabWindow, UINT tabId, BOOL canDetach)
    : label(tabLabel), imageIndex(image), window(tabWindow), id(tabId), detachable(canDetach)
{
    if (window != nullptr && window->GetSafeHwnd() != nullptr) {
        TCHAR className[256] = {};
        ::GetClassName(window->GetSafeHwnd(), className, 255);
        isListView = lstrcmpi(className, L"SysListView32") == 0;
    }
}

CLxTabInfo::~CLxTabInfo()
{
    DestroyIcons();
}

// The record owns both icons: the copy made by SetTabIcon and the pale one made by GetTabIcon. The
// handles are reset to null because the record may live on, and the destructor would otherwise
// destroy them a second time.
void CLxTabInfo::DestroyIcons()
{
    if (icon != nullptr)
        ::DestroyIcon(icon);
    if (paleIcon != nullptr)
        ::DestroyIcon(paleIcon);
    icon = nullptr;
    paleIcon = nullptr;
}

// The run-time class lets DYNAMIC_DOWNCAST recognise a tab window, as RestoreTabsState does with a
// pane's parent.
IMPLEMENT_DYNAMIC(CLxBaseTabWnd, CLxWnd)

BEGIN_MESSAGE_MAP(CLxBaseTabWnd, CLxWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MBUTTONUP()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
END_MESSAGE_MAP()

CLxBaseTabWnd::CLxBaseTabWnd()
{
    LxEnsureFramesLayer();
    InitAutoColors();
}

// A window that was created has already been emptied by OnDestroy through CleanUp, so in that case
// the loop below finds no records.
CLxBaseTabWnd::~CLxBaseTabWnd()
{
    CloseRenameEdit();
    RevokeDropTarget();
    // Records left by a window that was never created.
    for (CLxTabInfo* info : tabs)
        delete info;
    tabs.clear();
}

// The bounds check behind the index-based accessors: an index outside the list, such as the -1 of
// "no active tab", gives null instead of reading past the vector.
CLxTabInfo* CLxBaseTabWnd::TabAt(int index) const
{
    return index >= 0 && index < tabCount && index < static_cast<int>(tabs.size()) ? tabs[index] : nullptr;
}

void CLxBaseTabWnd::RedrawAll()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The list is kept by handle and not copied, so the caller must keep it alive while the tabs use
// it. The window's own lists are deleted first because HasImageList prefers them to an external
// one.
BOOL CLxBaseTabWnd::SetImageList(HIMAGELIST list)
{
    images.DeleteImageList();
    paleImages.DeleteImageList();
    if (list == nullptr)
        return FALSE;
    IMAGEINFO info = {};
    // The size of the first image stands for the whole list; if it cannot be read, the earlier
    // size remains.
    if (ImageList_GetImageInfo(list, 0, &info))
        imageSize = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    externalImages = list;
    RecalcTabsHeight();
    return TRUE;
}

// Builds the window's own image list from a resource, trying a PNG first and then a plain bitmap.
// The old lists are deleted only after the new bitmap has been loaded and measured, so a missing
// resource or a bad width leaves the images as they were.
BOOL CLxBaseTabWnd::SetImageListFromBitmap(UINT id, int imageWidth, COLORREF transparent)
{
    CLxPngImage png;
    CBitmap loaded;
    CBitmap* bitmap = &png;
    if (!png.LoadById(id)) {
        auto handle = static_cast<HBITMAP>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (handle == nullptr)
            return FALSE;
        // From here the local CBitmap owns the handle and frees it on return; the image list keeps
        // its own copy of the pixels.
        loaded.Attach(handle);
        bitmap = &loaded;
    }
    BITMAP info = {};
    if (imageWidth <= 0 || bitmap->GetBitmap(&info) == 0)
        return FALSE;
    images.DeleteImageList();
    paleImages.DeleteImageList();
    // A mask is needed only when a transparent colour is given. The colour depth follows the
    // bitmap, and depths not listed below fall back to 4 bits.
    UINT flags = transparent != (COLORREF)-1 ? ILC_MASK : 0;
    switch (info.bmBitsPixel) {
    case 8: flags |= ILC_COLOR8; break;
    case 16: flags |= ILC_COLOR16; break;
    case 24: flags |= ILC_COLOR24; break;
    case 32: flags |= ILC_COLOR32; break;
    default: flags |= ILC_COLOR4; break;
    }
    if (!images.Create(imageWidth, info.bmHeight, flags, 0, 0))
        return FALSE;
    images.Add(bitmap, transparent);
    imageSize = CSize(imageWidth, info.bmHeight);
    RecalcTabsHeight();
    return TRUE;
}

// Returns the list to draw from, or null when there is none. The window's own list comes first,
// then the external one. Only the own list has a pale variant, made on the first request and kept
// until the lists are deleted; if it cannot be made, the normal images are used.
HIMAGELIST CLxBaseTabWnd::HasImageList() const
{
    if (images.GetSafeHandle() == nullptr)
        return externalImages;
    if (!CLxVisualManager::GetInstance()->UseAlternateImages())
        return images;
    if (paleImages.GetSafeHandle() == nullptr) {
        CLxToolBarImages strip;
        if (strip.CreateFromImageList(images)) {
            strip.MakePale(1.0, FALSE);
            strip.ExportToImageList(paleImages);
        }
    }
    return paleImages.GetSafeHandle() != nullptr ? static_cast<HIMAGELIST>(paleImages) : images.GetSafeHandle();
}

// Resetting the size also gives up the room that SetTabIcon reserved. The external handle is left
// alone; ResetImageList drops that one too.
void CLxBaseTabWnd::ClearImageList()
{
    images.DeleteImageList();
    paleImages.DeleteImageList();
    imageSize = CSize(0, 0);
    RecalcTabsHeight();
}

// Returns the text height and passes out the margin that belongs to it. A font set by WM_SETFONT
// is measured, otherwise the global metrics are used. A font 13 high gets margin 2 and returns 15;
// one 16 high gets margin 5 and returns 21.
int CLxBaseTabWnd::GetTextHeight(int& margin)
{
    // The font belongs to whoever set it and may have been deleted since, so the handle is checked
    // before it is selected.
    HFONT font = ownFont != nullptr && ::GetObjectType(ownFont) == OBJ_FONT ? ownFont : nullptr;
    if (font != nullptr) {
        CScreenDC dc;
        HGDIOBJ old = ::SelectObject(dc, font);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(dc, &tm);
        ::SelectObject(dc, old);
        margin = tm.tmHeight < 15 ? 2 : 5;
        return tm.tmHeight + margin;
    }
    if (largeFont) {
        margin = g_globalUiData.largeTextHeight[0] / 5;
        return g_globalUiData.largeTextHeight[0];
    }
    margin = g_globalUiData.textMargin;
    return g_globalUiData.textHeight;
}

// The strip is as high as the taller of image and text, each with 7 added. The margin is taken off
// again, so a font 13 high gives 15 + 7 - 2 = 20, and with images 16 high the result is max(23,
// 20) = 23. Without images the image part is 0.
void CLxBaseTabWnd::RecalcTabsHeight()
{
    const int imagePart = imageSize.cy > 0 ? imageSize.cy + 7 : 0;
    int margin = 0;
    const int textPart = GetTextHeight(margin) + 7 - margin;
    tabsHeight = std::max(imagePart, textPart);
}

HFONT CLxBaseTabWnd::GetTabFont()
{
    if (ownFont != nullptr && ::GetObjectType(ownFont) != OBJ_FONT)
        ownFont = nullptr; // deleted by its owner since
    if (ownFont != nullptr)
        return ownFont;
    return static_cast<HFONT>(IsStyle8() ? g_globalUiData.verticalCaptionFont.GetSafeHandle()
                                         : g_globalUiData.regularFont.GetSafeHandle());
}

// Appends a tab. A window with control id -1 is refused here because InsertTab does not check for
// it, and that id is the one the saved state uses for a tab without a window.
void CLxBaseTabWnd::AddTab(CWnd* window, LPCTSTR label, int image, BOOL detachable)
{
    if (window != nullptr && window->GetSafeHwnd() != nullptr && window->GetDlgCtrlID() == -1)
        return;
    InsertTab(window, label, tabCount, image, detachable);
}

void CLxBaseTabWnd::AddTabWithResourceLabel(CWnd* window, UINT labelId, int image, BOOL detachable)
{
    if (window != nullptr && window->GetSafeHwnd() != nullptr && window->GetDlgCtrlID() == -1)
        return;
    CString label;
    label.LoadString(labelId);
    AddTab(window, label, image, detachable);
}

void CLxBaseTabWnd::InsertTabWithResourceLabel(CWnd* window, UINT labelId, int index, int image, BOOL detachable)
{
    if (window != nullptr && window->GetSafeHwnd() != nullptr && window->GetDlgCtrlID() == -1)
        return;
    CString label;
    label.LoadString(labelId);
    InsertTab(window, label, index, image, detachable);
}

// Inserts a record and keeps the indexes in step. An index out of range means the end. The steps
// depend on their order: the window is wrapped first, the record and count change together, then
// activeTab is adjusted, and only then is the layout recalculated.
void CLxBaseTabWnd::InsertTab(CWnd* window, LPCTSTR label, int index, int image, BOOL detachable)
{
    if (window == nullptr || label == nullptr)
        return;
    // The wrapper, if one is made, replaces the window from here on, so the record and the
    // detachable test below see the wrapper and not the window passed in.
    window = CreateWrapperIfNeeded(window, label, detachable);
    if (index < 0 || index > tabCount)
        index = tabCount;
    // The new-tab pseudo-tab stays last.
    if (IsNewTabButtonEnabled() && tabCount > 0 && index == tabCount && tabs.back()->isNewTabItem)
        --index;
    if (!noShowOnInsert && GetSafeHwnd() != nullptr && !IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    // Fetched before the insertion, because afterwards activeTab may name the new tab.
    CWnd* oldActive = GetActiveWnd();
    auto* info = new CLxTabInfo(label, image, window, nextTabId++, FALSE);
    // Only a docking bar can be detached, so the request is dropped for other windows.
    info->detachable = detachable && DYNAMIC_DOWNCAST(CLxDockingControlBar, window) != nullptr;
    tabs.insert(tabs.begin() + index, info);
    ++tabCount;
    AddTabTools(info);
    // The active index follows its tab, so it keeps naming the page that is shown.
    if (activeTab >= 0 && index < activeTab)
        ++activeTab;
    // The stored order holds tab indexes, which the insertion has shifted. An empty order means
    // natural order, as in IsFirstInTabOrder.
    tabOrder.clear();
    ClearTabSelection();
    ResetHotState();
    RecalcLayout();
    // The first tab is activated at once, except with MDI tabs, where the activation is left to
    // others.
    if (tabCount == 1) {
        if (!isMDITabs)
            SetActiveTab(0);
        return;
    }
    prevActiveTab = activeTab;
    // The new tab took the active place, so the former active tab now sits one further on. With
    // tab 2 active and an insertion at 2, activeTab stays 2 and prevActiveTab becomes 3. The old
    // page is hidden and the new one shown without taking the focus.
    if (index == activeTab) {
        ++prevActiveTab;
        if (hideInactiveWindows && oldActive != nullptr && oldActive->GetSafeHwnd() != nullptr)
            oldActive->ShowWindow(SW_HIDE);
        if (window->GetSafeHwnd() != nullptr)
            window->ShowWindow(SW_SHOWNOACTIVATE);
    } else if (hideInactiveWindows && window->GetSafeHwnd() != nullptr) {
        window->ShowWindow(SW_HIDE);
    }
    // Pages left visible lie over each other: the active one stays on top. That is the page active now, not the
    // one active before: a tab inserted at the active place is the active tab, and the old page over it would show
    // a page that is not the active tab's.
    CWnd* active = GetActiveWnd();
    if (!hideInactiveWindows && !isMDITabs && GetSafeHwnd() != nullptr && IsWindowVisible() && active != nullptr &&
        active->GetSafeHwnd() != nullptr)
        active->BringWindowToTop();
}

// Finds the first visible tab at or after index, or failing that the nearest one before it. With
// start -1, index 2 and tabs 0, 1 and 4 visible, the result is 4; with only 0 and 1 visible it is
// 1. A valid start ends the scan at index, so start itself is returned when nothing from index on
// is visible.
int CLxBaseTabWnd::ScanCandidate(int index, int start) const
{
    int candidate = start;
    for (int i = tabCount - 1; i >= 0; --i) {
        if (tabs[i]->visible)
            candidate = i;
        if (i <= index && candidate >= 0 && candidate < tabCount)
            break;
    }
    return candidate;
}

// Removes one tab and picks a successor. Returns FALSE for a bad index, or for the new-tab item
// while its removal is not allowed. With recalcLayout FALSE it stops before activating or
// notifying, and activeTab may then be -1.
BOOL CLxBaseTabWnd::RemoveTab(int index, BOOL recalcLayout)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    // The only tab left goes through RemoveAllTabs, which keeps a new-tab item.
    if (tabCount == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    if (info->isNewTabItem && !allowRemoveNewTabItem)
        return FALSE;
    RemoveTabTools(info);
    // The record leaves the list before its window is destroyed, so messages sent during the
    // destruction no longer find the tab. The record itself is deleted last, because its window
    // pointer is still needed.
    tabs.erase(tabs.begin() + index);
    --tabCount;
    tabOrder.clear();
    if (autoDestroyWindows && info->window != nullptr && ::IsWindow(info->window->GetSafeHwnd()))
        info->window->DestroyWindow();
    delete info;

    const int wasActive = activeTab;
    int candidate = activeTab;
    if (activeTab >= index) {
        if (activateLastOnRemove)
            GetLastVisibleTab(candidate);
        else
            candidate = ScanCandidate(index, activeTab);
    }
    // The index is reset so that a new activation follows below. When another tab than the active
    // one goes and returnToPrevOnRemove is set, the active tab stays and only its index shifts:
    // active 3 becomes 2 when tab 1 is removed.
    if (wasActive == index || !returnToPrevOnRemove)
        activeTab = -1;
    else if (activeTab > index)
        --activeTab;
    ClearTabSelection();
    ResetHotState();
    if (!recalcLayout)
        return TRUE;
    RecalcLayout();
    if (candidate == -1)
        return TRUE;
    if (returnToPrevOnRemove && prevActiveTab != -1) {
        // The removed tab was active, so the previously active one takes over, with its index
        // corrected for the gap. Removing tab 3 with prevActiveTab 4 gives target 3; with
        // prevActiveTab 1 the target stays 1. If that tab is hidden, the search goes on to the
        // next visible one.
        if (wasActive == index) {
            const int target = prevActiveTab > index ? prevActiveTab - 1 : prevActiveTab;
            int visible = -1;
            GetFirstVisibleTabFrom(target, visible);
            SetActiveTab(visible);
        } else if (prevActiveTab == index) {
            // The remembered tab is the one just removed, so there is no previous tab to return to
            // any more.
            prevActiveTab = -1;
        } else if (prevActiveTab > index) {
            --prevActiveTab;
        }
    } else {
        int visible = -1;
        GetFirstVisibleTabFrom(candidate, visible);
        SetActiveTab(visible);
    }
    FireChangeActiveTab(activeTab);
    return TRUE;
}

// Empties the list apart from the new-tab item, which is put back. A window is destroyed only when
// autoDestroyWindows is set; the listeners are told last that no tab is active.
void CLxBaseTabWnd::RemoveAllTabs()
{
    activeTab = -1;
    nextTabId = 1;
    // The records leave the list before their windows go, so a page that tells its parent of its
    // destruction finds no tab any more.
    std::vector<CLxTabInfo*> removed;
    removed.swap(tabs);
    tabOrder.clear();
    tabCount = 0;
    // Records are taken from the end, so windows go in the reverse of the tab order.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        CLxTabInfo* info = *it;
        if (info->isNewTabItem) {
            tabs.push_back(info);
            continue;
        }
        RemoveTabTools(info);
        if (autoDestroyWindows && info->window != nullptr && ::IsWindow(info->window->GetSafeHwnd()))
            info->window->DestroyWindow();
        delete info;
    }
    tabCount = static_cast<int>(tabs.size());
    ClearTabSelection();
    ResetHotState();
    RecalcLayout();
    FireChangeActiveTab(-1);
}

// Every record is deleted, also those of control bars and of windows already gone: nothing else owns the records
// once the list is emptied, so keeping them would only leak them.
void CLxBaseTabWnd::CleanUp()
{
    std::vector<CLxTabInfo*> removed;
    removed.swap(tabs);
    tabOrder.clear();
    tabCount = 0;
    activeTab = -1;
    for (CLxTabInfo* info : removed) {
        // The pointer may belong to a window that is already gone, so its handle is checked before
        // anything is destroyed.
        HWND hwnd = info->window != nullptr ? info->window->GetSafeHwnd() : nullptr;
        if (autoDestroyWindows && hwnd != nullptr && ::IsWindow(hwnd))
            info->window->DestroyWindow();
        delete info;
    }
    // The tips go as whole controls, so no tool is removed tab by tab as in RemoveAllTabs.
    DeleteToolTipCtrl(toolTip);
    DeleteToolTipCtrl(closeToolTip);
}

int CLxBaseTabWnd::GetVisibleTabCount() const
{
    return static_cast<int>(std::count_if(tabs.begin(), tabs.end(), [](CLxTabInfo* t) { return t->visible; }));
}

// Searches from start to the end and then wraps round to the tabs before start. With 5 tabs and
// start 3 the order is 3, 4, 0, 1, 2. A negative start counts as 0. If no tab is visible, index is
// -1 and the result null; a null result with a valid index means a tab without a window.
CWnd* CLxBaseTabWnd::GetFirstVisibleTabFrom(int start, int& index) const
{
    index = -1;
    for (int i = std::max(0, start); i < tabCount && index < 0; ++i) {
        if (tabs[i]->visible)
            index = i;
    }
    for (int i = 0; index < 0 && start > 0 && i < std::min(start, tabCount); ++i) {
        if (tabs[i]->visible)
            index = i;
    }
    return index >= 0 ? tabs[index]->window : nullptr;
}

CWnd* CLxBaseTabWnd::GetLastVisibleTab(int& index) const
{
    index = -1;
    for (int i = tabCount - 1; i >= 0 && index < 0; --i) {
        if (tabs[i]->visible)
            index = i;
    }
    return index >= 0 ? tabs[index]->window : nullptr;
}

// Shows or hides a tab without removing it. Hiding the active tab passes the activation to a
// neighbour, and showing a tab when none was visible activates it. A call that changes nothing
// returns TRUE without layout or notification.
BOOL CLxBaseTabWnd::ShowTab(int index, BOOL show, BOOL recalcLayout, BOOL activate)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    if (info->visible == show)
        return TRUE;
    // Counted before the flag changes; otherwise the tab being shown would count itself and the
    // case of no visible tab would never be seen.
    const int visibleBefore = GetVisibleTabCount();
    info->visible = show;
    int candidate = show ? activeTab : -1;
    if (!show) {
        if (hideInactiveWindows && info->window != nullptr && info->window->GetSafeHwnd() != nullptr)
            info->window->ShowWindow(SW_HIDE);
        if (index == activeTab) {
            // The flag is already cleared, so the scan skips this tab. Hiding tab 2 of four
            // visible ones picks 3, and hiding tab 3 picks 2.
            candidate = ScanCandidate(index, -1);
            activeTab = -1;
        }
    } else if (visibleBefore == 0) {
        candidate = index;
    }
    if (recalcLayout)
        RecalcLayout();
    if ((candidate >= 0 && candidate < tabCount && !show && activeTab == -1) || activate || visibleBefore == 0) {
        SetActiveTab(candidate);
        FireChangeActiveTab(activeTab);
    }
    return TRUE;
}

CWnd* CLxBaseTabWnd::GetTabWnd(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr ? info->window : nullptr;
}

// For callers that want the window given to AddTab or InsertTab: when CreateWrapperIfNeeded put a
// docking wrapper around it, the wrapped window is returned.
CWnd* CLxBaseTabWnd::GetTabWndNoWrapper(int index) const
{
    CWnd* window = GetTabWnd(index);
    if (auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, window))
        return wrapper->GetWrappedWindow();
    return window;
}

// A hidden tab may still hold the rectangle of an earlier layout, so it is reported as empty with
// FALSE.
BOOL CLxBaseTabWnd::GetTabRect(int index, CRect& rect) const
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr || !info->visible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = info->rect;
    return TRUE;
}

BOOL CLxBaseTabWnd::GetTabLabel(int index, CString& label) const
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    // A hidden label reads as empty although the record still keeps the text, so this is not a way
    // to get the stored label.
    label = info->labelHidden ? CString() : info->label;
    return TRUE;
}

// Sets the label and carries it on to the tooltip, the page's window text and, for the active tab,
// the caption of the host. An empty label is refused.
BOOL CLxBaseTabWnd::SetTabLabel(int index, const CString& label)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr || label.IsEmpty())
        return FALSE;
    info->label = label;
    // With custom tooltips the text is asked for when the tip is shown, so there is no stored text
    // to update.
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr && !customToolTips)
        toolTip->UpdateTipText(label, this, info->id);
    if (info->window != nullptr && info->window->GetSafeHwnd() != nullptr)
        info->window->SetWindowText(label);
    RecalcLayout();
    auto* host = dynamic_cast<CLxTabbedPaneHost*>(GetParent());
    if (index == activeTab && host != nullptr) {
        CWnd* bar = GetParent();
        // The host shows the active tab's label as its own caption only when its tabs option asks
        // for it; the frame is redrawn in either case.
        if (host->GetTabsOption())
            bar->SetWindowText(label);
        // A floating bar's caption is drawn by the frame holding it.
        auto* controlBar = DYNAMIC_DOWNCAST(CLxBaseControlBar, bar);
        CWnd* redrawn = controlBar != nullptr && !controlBar->IsDocked() ? bar->GetParent() : bar;
        if (redrawn != nullptr)
            redrawn->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    return TRUE;
}

int CLxBaseTabWnd::GetTabImageIndex(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr ? info->imageIndex : -1;
}

BOOL CLxBaseTabWnd::SetTabImageIndex(int index, int image)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    // An icon takes the place of an image index, so the old icons are destroyed for the new image
    // to be used.
    info->DestroyIcons();
    info->imageIndex = image;
    return TRUE;
}

BOOL CLxBaseTabWnd::IsTabLabelHidden(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr && info->labelHidden;
}

BOOL CLxBaseTabWnd::SetTabLabelHidden(int index, BOOL hidden, BOOL alwaysShowToolTip)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    info->labelHidden = hidden;
    info->alwaysShowToolTip = alwaysShowToolTip;
    RecalcLayout();
    return TRUE;
}

// The record stores its own copy, so the caller keeps ownership of the icon passed in. A null icon
// removes the present one. The image index is cleared, since a tab shows either an icon or an
// image from the list.
BOOL CLxBaseTabWnd::SetTabIcon(int index, HICON icon)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    info->DestroyIcons();
    info->icon = icon != nullptr ? ::CopyIcon(icon) : nullptr;
    info->imageIndex = -1;
    // Also without an icon the strip makes room for a small one (a null icon measures 0 x 0).
    const CSize size = g_globalUtils.GetIconSize(icon);
    // The size only grows here: going from icons of 32 to one of 16 keeps the room for 32 until
    // ClearImageList resets it.
    imageSize.cx = std::max({imageSize.cx, size.cx, g_globalUiData.smallIconSize.cx});
    imageSize.cy = std::max({imageSize.cy, size.cy, g_globalUiData.smallIconSize.cy});
    RecalcTabsHeight();
    return TRUE;
}

HICON CLxBaseTabWnd::GetTabIcon(int index) const
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return nullptr;
    if (info->icon == nullptr || !CLxVisualManager::GetInstance()->UseAlternateImages())
        return info->icon;
    // The pale copy is made once and kept with the record.
    if (info->paleIcon == nullptr)
        info->paleIcon = g_globalUtils.CreatePaleIcon(info->icon);
    return info->paleIcon != nullptr ? info->paleIcon : info->icon;
}

// With automatic colours on, a tab without a colour is given one on the first query and keeps it
// in its record, so the colour moves with the tab. The palette repeats: with 16 colours, tab 17
// takes entry 1.
COLORREF CLxBaseTabWnd::GetTabBkColor(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return (COLORREF)-1;
    if (info->bkColor == (COLORREF)-1 && autoColor && !autoColors.empty())
        info->bkColor = autoColors[index % autoColors.size()];
    return info->bkColor;
}

BOOL CLxBaseTabWnd::SetTabBkColor(int index, COLORREF color)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    info->bkColor = color;
    return TRUE;
}

COLORREF CLxBaseTabWnd::GetTabTextColor(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr ? info->textColor : (COLORREF)-1;
}

BOOL CLxBaseTabWnd::SetTabTextColor(int index, COLORREF color)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    info->textColor = color;
    return TRUE;
}

int CLxBaseTabWnd::GetTabExtraValue(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr ? info->extraValue : 0;
}

BOOL CLxBaseTabWnd::IsTabDetachable(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr && info->detachable;
}

BOOL CLxBaseTabWnd::SetTabDetachable(int index, BOOL detachable)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    info->detachable = detachable;
    return TRUE;
}

CWnd* CLxBaseTabWnd::GetActiveWnd() const
{
    return GetTabWnd(activeTab);
}

// Expects client coordinates, as the tab rectangles do. An empty rectangle contains no point, so a
// tab without a place on the strip is not hit.
int CLxBaseTabWnd::HitTestTab(CPoint point) const
{
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && tabs[i]->rect.PtInRect(point))
            return i;
    }
    return -1;
}

// Matches both the tab's window and the window inside a docking wrapper, so either handle finds
// the tab. A null handle is refused at once, because windows not yet created would match it.
int CLxBaseTabWnd::FindTabByHwnd(HWND hwnd) const
{
    if (hwnd == nullptr)
        return -1;
    for (int i = 0; i < tabCount; ++i) {
        CWnd* window = tabs[i]->window;
        if (window == nullptr)
            continue;
        if (window->GetSafeHwnd() == hwnd)
            return i;
        auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, window);
        if (wrapper != nullptr && wrapper->GetWrappedWindow() != nullptr &&
            wrapper->GetWrappedWindow()->GetSafeHwnd() == hwnd)
            return i;
    }
    return -1;
}

// Ids are handed out on insertion and stay with the record, while the index changes when tabs are
// moved; the tooltip tools are registered under the id.
int CLxBaseTabWnd::FindTabById(UINT id) const
{
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->id == id)
            return i;
    }
    return -1;
}

// The old brush must be deleted before a new one can be attached. The new brush is made from
// GetActiveTabColor, so passing -1 gives a brush in the window colour.
void CLxBaseTabWnd::SetActiveTabColor(COLORREF color)
{
    activeTabColor = color;
    activeTabBrush.DeleteObject();
    activeTabBrush.CreateSolidBrush(GetActiveTabColor());
}

COLORREF CLxBaseTabWnd::GetActiveTabColor() const
{
    return activeTabColor == (COLORREF)-1 ? g_globalUiData.windowColor : activeTabColor;
}

COLORREF CLxBaseTabWnd::GetActiveTabTextColor() const
{
    return activeTabTextColor == (COLORREF)-1 ? g_globalUiData.windowTextColor : activeTabTextColor;
}

// An image index alone is not enough: without an image list there would be nothing to draw.
BOOL CLxBaseTabWnd::HasTabIcon(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr && (info->icon != nullptr || (info->imageIndex != -1 && HasImageList() != nullptr));
}

void CLxBaseTabWnd::SetTabBorderSize(int size, BOOL repaint)
{
    // The value -1 asks for the default border of 2. It is replaced before the comparison, so
    // asking for the default while it is in use changes nothing.
    if (size == -1)
        size = 2;
    if (size == borderSize)
        return;
    borderSize = size;
    RecalcLayout();
    if (repaint && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

// Swaps the records only; activeTab keeps its number and no layout follows, so the caller has to
// see to both. The new-tab item is never moved from the end.
void CLxBaseTabWnd::ExchangeTabs(int first, int second)
{
    const int count = static_cast<int>(tabs.size());
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    if (IsNewTabButtonEnabled() && count > 0 && tabs.back()->isNewTabItem &&
        (first == count - 1 || second == count - 1))
        return;
    std::swap(tabs[first], tabs[second]);
}

// Moves a tab to another place. With MDI tabs the records stay put and only tabOrder changes;
// otherwise the record itself moves and the active index is worked out again.
void CLxBaseTabWnd::MoveTabTo(int index, int position)
{
    // With MDI tabs, index names a record and position a place in tabOrder, so equal numbers do
    // not mean that the tab is already there.
    if ((index == position && !isMDITabs) || TabAt(index) == nullptr)
        return;
    CLxTabInfo* moved = tabs[index];
    CLxTabInfo* active = TabAt(activeTab);
    // The last place belongs to the new-tab item, so a move there stops one short. Moving A to 3
    // in A B C N, with N the new-tab item, inserts at 2 and gives B C A N.
    if (IsNewTabButtonEnabled() && tabCount == position + 1 && tabs.back()->isNewTabItem)
        --position;
    if (isMDITabs) {
        // An order of the wrong size is out of date or was never made, so it starts again as 0, 1,
        // 2 and so on. Moving index 3 to place 0 among four tabs then gives 3, 0, 1, 2.
        if (static_cast<int>(tabOrder.size()) != tabCount) {
            tabOrder.resize(tabCount);
            for (int i = 0; i < tabCount; ++i)
                tabOrder[i] = i;
        }
        tabOrder.erase(std::find(tabOrder.begin(), tabOrder.end(), index));
        if (position < 0 || position > static_cast<int>(tabOrder.size()))
            position = static_cast<int>(tabOrder.size());
        tabOrder.insert(tabOrder.begin() + position, index);
    } else {
        tabs.erase(tabs.begin() + index);
        // The position is measured after the removal, so the largest one allowed is the shortened
        // size of the list, which means the end.
        if (position < 0 || position > static_cast<int>(tabs.size()))
            position = static_cast<int>(tabs.size());
        tabs.insert(tabs.begin() + position, moved);
        // The active tab is found again by its record. With B active in A B C, moving A to the end
        // gives B C A and changes the active index from 1 to 0. Listeners are told only when the
        // number changes.
        const int newActive = active != nullptr ? static_cast<int>(
                                                      std::find(tabs.begin(), tabs.end(), active) - tabs.begin())
                                                : -1;
        if (newActive != activeTab) {
            SetActiveTab(newActive);
            FireChangeActiveTab(activeTab);
        }
    }
    RecalcLayout();
}

// Width and height are taken separately, so the result may match no single page: 200 x 50 and 100
// x 80 give 200 x 80. Control bars are asked for their stretch size, and other pages count with
// their present window size.
CSize CLxBaseTabWnd::GetMaxTabSize()
{
    CSize largest(0, 0);
    for (CLxTabInfo* info : tabs) {
        if (info->window == nullptr)
            continue;
        CSize size(0, 0);
        if (auto* pane = DYNAMIC_DOWNCAST(CLxBaseControlBar, info->window)) {
            size = pane->CalcStretchSize(FALSE, TRUE);
        } else if (info->window->GetSafeHwnd() != nullptr) {
            CRect rect;
            info->window->GetWindowRect(&rect);
            size = rect.Size();
        }
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}

// Puts the tabs in a given order, where order[i] is the old index of the tab that goes to place i.
// The list is checked and built aside, so a refused order changes nothing. No layout is done here.
BOOL CLxBaseTabWnd::SetTabOrder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != tabCount)
        return FALSE;
    std::vector<CLxTabInfo*> reordered;
    reordered.reserve(order.size());
    for (int from : order) {
        // Each old position exactly once, or the records would be lost or freed twice.
        if (from < 0 || from >= tabCount ||
            std::find(reordered.begin(), reordered.end(), tabs[from]) != reordered.end())
            return FALSE;
        reordered.push_back(tabs[from]);
    }
    tabs = reordered;
    // The active tab is followed to its new place: with order 2, 0, 1 and tab 0 active, the active
    // index becomes 1.
    const int oldActive = activeTab;
    activeTab = -1;
    for (int i = 0; i < tabCount && oldActive >= 0; ++i) {
        if (order[i] == oldActive) {
            activeTab = i;
            break;
        }
    }
    return TRUE;
}

void CLxBaseTabWnd::SetLabelNoPrefix(BOOL on, BOOL redraw)
{
    labelNoPrefix = on;
    if (redraw)
        RedrawAll();
}

void CLxBaseTabWnd::EnableLargeFont(BOOL on)
{
    largeFont = on;
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcTabsHeight();
    RecalcLayout();
    RedrawAll();
}

void CLxBaseTabWnd::ResetImageList()
{
    ClearImageList();
    externalImages = nullptr;
}

// Refills the palette by colour depth, with 16 soft colours above 8 bits and 5 plain ones
// otherwise. A palette set by SetAutoColors clears defaultAutoColors, so it survives a change of
// system colours.
void CLxBaseTabWnd::InitAutoColors()
{
    if (!defaultAutoColors)
        return;
    autoColors.clear();
    if (g_globalUiData.bitsPerPixel > 8) {
        static const COLORREF rich[] = {
            RGB(197, 212, 242), RGB(255, 220, 120), RGB(190, 206, 161), RGB(240, 160, 161),
            RGB(188, 168, 225), RGB(156, 193, 182), RGB(247, 184, 134), RGB(217, 173, 194),
            RGB(165, 194, 215), RGB(179, 166, 190), RGB(234, 214, 163), RGB(246, 250, 125),
            RGB(181, 233, 157), RGB(95, 195, 207),  RGB(193, 131, 131), RGB(202, 202, 213)};
        autoColors.assign(std::begin(rich), std::end(rich));
    } else {
        autoColors = {RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(192, 192, 192), RGB(255, 255, 0)};
    }
}

void CLxBaseTabWnd::EnableAutoColor(BOOL enable)
{
    // A record does not tell whether its colour was set by hand or taken from the palette, so
    // switching off clears both kinds.
    if (autoColor && !enable) {
        for (CLxTabInfo* info : tabs)
            info->bkColor = (COLORREF)-1;
    }
    autoColor = enable;
    InitAutoColors();
    RedrawAll();
}

// The colours already given to the tabs are cleared so that GetTabBkColor picks from the new
// palette. An empty list brings the default palette back.
void CLxBaseTabWnd::SetAutoColors(const std::vector<COLORREF>& colors)
{
    for (CLxTabInfo* info : tabs)
        info->bkColor = (COLORREF)-1;
    autoColors.clear();
    if (!colors.empty()) {
        autoColors = colors;
        defaultAutoColors = FALSE;
    } else {
        defaultAutoColors = TRUE;
        InitAutoColors();
    }
    RedrawAll();
}

int CLxBaseTabWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CLxWnd::OnCreate(cs) == -1)
        return -1;
    // Wrapper panes need a frame to dock in.
    if (GetOwnerFrameWnd(this) == nullptr)
        wrapWindows = FALSE;
    RegisterDropTarget();
    return 0;
}

// The records and their pages are cleaned up before the base class handles the message, while this
// window still has its handle.
void CLxBaseTabWnd::OnDestroy()
{
    RevokeDropTarget();
    CloseRenameEdit();
    CleanUp();
    CLxWnd::OnDestroy();
}

// Keeps the handle without copying it, so the font remains the sender's; GetTabFont and
// GetTextHeight check it before use. The low word of lParam is the redraw request, and without it
// the strip is not measured again here.
LRESULT CLxBaseTabWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    ownFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0) {
        RecalcTabsHeight();
        RecalcLayout();
        RedrawAll();
    }
    RefreshActiveTab();
    return 0;
}

LRESULT CLxBaseTabWnd::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(ownFont);
}

void CLxBaseTabWnd::OnSysColorChange()
{
    CLxWnd::OnSysColorChange();
    InitAutoColors();
}

// Registers the tab with both tooltip controls under its id. The callback text makes the control
// ask through TTN_NEEDTEXT, which OnNeedToolTipText answers. The rectangle is empty at this point
// because the tab has not been laid out yet.
void CLxBaseTabWnd::AddTabTools(CLxTabInfo* info)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->AddTool(this, customToolTips ? LPSTR_TEXTCALLBACK : static_cast<LPCTSTR>(info->label), CRect(),
                         info->id);
    if (closeToolTip != nullptr && closeToolTip->GetSafeHwnd() != nullptr)
        closeToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), info->id);
}

void CLxBaseTabWnd::RemoveTabTools(const CLxTabInfo* info)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->DelTool(this, info->id);
    if (closeToolTip != nullptr && closeToolTip->GetSafeHwnd() != nullptr)
        closeToolTip->DelTool(this, info->id);
}

// Whether a tool has fixed text or asks for it is settled when it is added, so each tool is
// removed and added again. Its rectangle is read first and carried over, or left empty if the tool
// is not found.
BOOL CLxBaseTabWnd::EnableCustomToolTips(BOOL on)
{
    if (customToolTips == on)
        return TRUE;
    customToolTips = on;
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        for (CLxTabInfo* info : tabs) {
            TOOLINFO old = {};
            const CRect rect = toolTip->GetToolInfo(old, this, info->id) ? CRect(old.rect) : CRect();
            toolTip->DelTool(this, info->id);
            toolTip->AddTool(this, on ? LPSTR_TEXTCALLBACK : static_cast<LPCTSTR>(info->label), rect, info->id);
        }
    }
    RecalcLayout();
    return TRUE;
}

// Gives the place and state of the tab's close button. Both hot and pressed may be null when the
// caller does not need them; for a hidden tab they are left untouched.
BOOL CLxBaseTabWnd::GetTabGeometry(int index, CRect& closeRect, BOOL* hot, BOOL* pressed) const
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr || !info->visible) {
        closeRect.SetRectEmpty();
        return FALSE;
    }
    closeRect = info->closeRect;
    if (hot != nullptr)
        *hot = info->closeHot;
    if (pressed != nullptr)
        *pressed = info->closePressed;
    return TRUE;
}

void CLxBaseTabWnd::SetTabsLocation(int tabLocation)
{
    location = tabLocation;
    RecalcLayout();
    // The parent is redrawn with all its children, since moving the strip to another side also
    // moves the pages.
    if (GetSafeHwnd() != nullptr && GetParent() != nullptr)
        GetParent()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CLxBaseTabWnd::IsTabVisible(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr && info->visible;
}

// This query can change records: with automatic colours on, GetTabBkColor gives the first tab a
// colour, and the answer is then TRUE at once.
BOOL CLxBaseTabWnd::HasTabColors()
{
    for (int i = 0; i < tabCount; ++i) {
        if (GetTabBkColor(i) != (COLORREF)-1)
            return TRUE;
    }
    return FALSE;
}

int CLxBaseTabWnd::GetTabId(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr ? static_cast<int>(info->id) : -1;
}

BOOL CLxBaseTabWnd::IsNewTabPseudoTab(int index) const
{
    CLxTabInfo* info = TabAt(index);
    return info != nullptr && info->isNewTabItem;
}

// The stored order counts only while it has one entry for each tab. After an insertion or removal
// it is empty, and the first tab by index is then the first one.
BOOL CLxBaseTabWnd::IsFirstInTabOrder(int index) const
{
    if (static_cast<int>(tabOrder.size()) == tabCount && tabCount > 0)
        return index == tabOrder[0];
    return index == 0;
}

// The default index may come from a saved state with more tabs than now exist, so a refused
// activation falls back to the first tab.
void CLxBaseTabWnd::ActivateDefaultTab()
{
    if (!SetActiveTab(defaultActiveTab))
        SetActiveTab(0);
}

void CLxBaseTabWnd::HideSingleTab(BOOL hide)
{
    if (hideSingleTab == hide)
        return;
    hideSingleTab = hide;
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}
