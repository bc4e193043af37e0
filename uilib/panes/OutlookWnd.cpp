// CLxOutlookWnd: creation, the two layouts (stacked buttons; caption, page, splitter, large buttons and row), the
// bottom row's rebuild and the more/fewer/options commands.
#include "framework/Pch.h"
#include "uilib/panes/OutlookWnd.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/panes/OutlookBarPane.h"
#include "uilib/panes/OutlookOptionsDlg.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Computes every rectangle of the tab window in one of two forms, chosen by asking the parent
// through the host interface. Size changes, the page commands, the options dialog and the scroll
// buttons all end in RecalcLayout, which sets the bands, then the page buttons, then the page
// windows, and in the navigation form finally refills the bottom row. The steps talk through
// members: pageRect is narrowed from step to step, and an empty button rectangle on a visible page
// means that the page belongs in the bottom row. requestedLargeButtons keeps what the user asked
// for, with -1 for all pages, while maxLargeButtons is what the height allows.
IMPLEMENT_DYNCREATE(CLxOutlookWnd, CLxBaseTabWnd)

namespace {

constexpr UINT kNavWndToolTipKind = 4;
constexpr int kNavScrollUpGlyph = 24;
constexpr int kNavScrollDownGlyph = 13;

// Does nothing until the tooltip has a window, so the layout can call it without checking.
void NavSetToolRect(CToolTipCtrl* toolTip, CWnd* window, UINT id, const CRect& rect)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->SetToolRect(window, id, rect);
}

} // namespace

// The command range is wider than the three ids OnPageCommand acts on; any other id that reaches
// it ends in its default case.
BEGIN_MESSAGE_MAP(CLxOutlookWnd, CLxBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_COMMAND_RANGE(0xF200, 0xF20A, OnPageCommand)
    ON_UPDATE_COMMAND_UI_RANGE(0xF200, 0xF20A, OnUpdatePageCommand)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

CLxOutlookSrcrollButton::CLxOutlookSrcrollButton()
{
    borderStyle = 2;
    drawFocus = FALSE;
}

void CLxOutlookSrcrollButton::OnFillBackground(CDC* dc, const CRect& rect)
{
    COLORREF text = g_globalUiData.barTextColor;
    CRect area = rect;
    CLxVisualManager::GetInstance()->FillOutlookPageButton(dc, area, hot, pushed, text);
}

void CLxOutlookSrcrollButton::OnDrawBorder(CDC* dc, CRect& rect, UINT)
{
    CLxVisualManager::GetInstance()->DrawOutlookPageButtonBorder(dc, rect, hot, pushed);
}

CLxOutlookWnd::CLxOutlookWnd() : buttonRow(this)
{
    navigationPaneStyle = TRUE;
    reorderByDrag = FALSE;
}

// The window owns the caption buttons in popupButtons and frees them here.
CLxOutlookWnd::~CLxOutlookWnd()
{
    for (CLxOutlookPopupButton* button : popupButtons)
        delete button;
    popupButtons.clear();
}

BOOL CLxOutlookWnd::Create(const CRect& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, L"", 0x56000000, rect, parent, id))
        return FALSE;
    RecalcTabsHeight();
    hotTracking = TRUE;
    return TRUE;
}

int CLxOutlookWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CLxBaseTabWnd::OnCreate(cs) == -1)
        return -1;
    SetWindowText(cs->lpszName != nullptr && cs->lpszName[0] != 0 ? cs->lpszName : L"ShortcutsContainer");
    // The scroll buttons start hidden and without size; EnableScrollButtons shows them and
    // PlacePageButtons gives them their place.
    const DWORD scrollStyle = WS_CHILD | BS_PUSHBUTTON;
    for (CLxOutlookSrcrollButton* button : {&scrollUpButton, &scrollDownButton}) {
        button->Create(L"", scrollStyle, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
        button->SetAutoRepeatDelay(100);
    }
    scrollUpButton.SetMenuImage(kNavScrollUpGlyph);
    scrollDownButton.SetMenuImage(kNavScrollDownGlyph);
    // Returning -1 from WM_CREATE makes the creation of the whole window fail, since the
    // navigation form cannot work without its row.
    if (!buttonRow.CreateRow())
        return -1;
    LOGFONT lf = {};
    g_globalUiData.regularFont.GetLogFont(&lf);
    // The angles are in tenths of a degree: 900 turns the text by 90 degrees, so that it reads
    // upwards.
    lf.lfEscapement = lf.lfOrientation = 900;
    verticalFont.CreateFontIndirect(&lf);
    expandedWidth = std::max(expandedWidth, cs->cx);
    if (CreateToolTipCtrl(toolTip, this, kNavWndToolTipKind) && toolTip->GetSafeHwnd() != nullptr) {
        // The minimise tool starts with an empty rectangle and so covers no point; each layout
        // empties it again before the caption is placed.
        toolTip->AddTool(this, minimizeText, CRect(), kMinimizeToolId);
        toolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return 0;
}

void CLxOutlookWnd::OnDestroy()
{
    DeleteToolTipCtrl(toolTip);
    CLxBaseTabWnd::OnDestroy();
}

CLxOutlookWndHost* CLxOutlookWnd::GetHost() const
{
    // The host interface is not derived from CObject, so the C++ cast is used instead of the MFC
    // one. A parent that does not implement it gives null, and the window then takes the stacked
    // form.
    CWnd* parent = GetParent();
    return parent != nullptr ? dynamic_cast<CLxOutlookWndHost*>(parent) : nullptr;
}

BOOL CLxOutlookWnd::IsNavigationPaneMode() const
{
    CLxOutlookWndHost* host = GetHost();
    return host != nullptr && host->IsNavigationPaneModeOn();
}

BOOL CLxOutlookWnd::IsTabDetachable(int index) const
{
    return IsNavigationPaneMode() ? FALSE : CLxBaseTabWnd::IsTabDetachable(index);
}

CWnd* CLxOutlookWnd::GetDragHostAt(CPoint point)
{
    // A point on a visible page button gives no drag host; any other point belongs to the parent.
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && tabs[i]->rect.PtInRect(point))
            return nullptr;
    }
    return GetParent();
}

BOOL CLxOutlookWnd::IsPtInTabsArea(CPoint point) const
{
    CRect top;
    CRect bottom;
    // The two areas come back in screen coordinates, so the client point is converted before the
    // test.
    GetTabsAreaRects(top, bottom);
    ::ClientToScreen(m_hWnd, &point);
    return top.PtInRect(point) || bottom.PtInRect(point);
}

void CLxOutlookWnd::GetTabsAreaRects(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
    // Buttons that touch from the first one down form the top area, and the first one after a gap
    // starts the bottom area. With a height of 30 and button tops at 0, 30, 200 and 230, top
    // becomes 0 to 60 and bottom 200 to 260.
    for (int i = 0; i < tabCount; ++i) {
        const CRect& rect = tabs[i]->rect;
        if (i == 0) {
            top = rect;
        } else if (rect.top == top.bottom) {
            top.bottom += tabsHeight;
        } else if (bottom.IsRectEmpty()) {
            bottom = rect;
        } else {
            bottom.bottom += tabsHeight;
        }
    }
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&top), 2);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&bottom), 2);
}

void CLxOutlookWnd::InsertTab(CWnd* window, LPCTSTR label, int index, int image, BOOL detachable)
{
    // Reset first, so that the insertion's own layout shows every page large again.
    requestedLargeButtons = -1;
    CLxBaseTabWnd::InsertTab(window, label, index, image, detachable);
}

BOOL CLxOutlookWnd::RemoveTab(int index, BOOL recalcLayout)
{
    requestedLargeButtons = -1;
    return CLxBaseTabWnd::RemoveTab(index, recalcLayout);
}

void CLxOutlookWnd::RemoveAllTabs()
{
    requestedLargeButtons = -1;
    CLxBaseTabWnd::RemoveAllTabs();
}

int CLxOutlookWnd::LayoutMargin() const
{
    return g_globalUtils.ScaleByDPI(4);
}

void CLxOutlookWnd::SetToolRect(UINT id, const CRect& rect)
{
    NavSetToolRect(toolTip, this, id, rect);
}

void CLxOutlookWnd::RecalcLayoutByUser()
{
    // PlacePageWindows hands this flag to shortcut pages as positionOnly. It is cleared straight
    // after the layout, so that later layouts do full work.
    userResizing = TRUE;
    RecalcLayout();
    userResizing = FALSE;
}

void CLxOutlookWnd::RecalcLayout()
{
    // A zero tabsHeight would be a divisor in LayoutNavigationArea. The layingOut test stops a
    // layout requested from within a running one.
    if (GetSafeHwnd() == nullptr || tabsHeight == 0 || layingOut)
        return;
    layingOut = TRUE;
    // Emptied first, so that a caption button not placed in this run keeps no stale area.
    for (CLxOutlookPopupButton* button : popupButtons)
        button->rect.SetRectEmpty();
    SetToolRect(kMinimizeToolId, CRect());
    const BOOL navigation = IsNavigationPaneMode();
    int rowHeight = 0;
    popupPageWnd = nullptr;
    if (navigation) {
        // The row follows the images it shows: the own images come first, then the shared ones,
        // and 16 stands in when neither has a height. A 16 pixel image at 96 DPI gives a row of 16
        // + 12 = 28.
        int imageHeight = ownImages.GetSafeHandle() != nullptr ? ownImageSize.cy : imageSize.cy;
        if (imageHeight == 0)
            imageHeight = 16;
        rowHeight = imageHeight + g_globalUtils.ScaleByDPI(12);
    }
    // A press or mouse capture still held by a scroll button is cancelled before the buttons are
    // moved or hidden.
    scrollUpButton.SendMessage(WM_CANCELMODE);
    scrollDownButton.SendMessage(WM_CANCELMODE);
    CRect rect;
    GetClientRect(rect);
    rect.DeflateRect(borderSize + 1, borderSize + 1);
    pageRect = rect;
    const int visibleCount = GetVisibleTabCount();
    // The users of this gap take captionGap - 1, so the caption or page starts 3 pixels lower when
    // the look draws its own page caption, and 0 otherwise.
    const int captionGap = CLxVisualManager::GetInstance()->HasOutlookPageCaption(this) ? 4 : 1;
    if (navigation) {
        LayoutNavigationArea(rect, visibleCount, rowHeight, captionGap);
    } else {
        captionRect.SetRectEmpty();
        splitterRect.SetRectEmpty();
        if (visibleCount > 1 || !IsHideSingleTab())
            pageRect.DeflateRect(0, 1);
    }
    // The page windows are placed after the buttons, because in the stacked form the button pass
    // also settles pageRect.
    PlacePageButtons(rect, rowHeight);
    PlacePageWindows();
    // A stacked window without a visible page hides itself; in the navigation form it stays, as
    // the caption and bottom row are still of use.
    if (!navigation && visibleCount == 0)
        ShowWindow(SW_HIDE);
    else
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (!navigation) {
        buttonRow.ShowWindow(SW_HIDE);
        scrollUpButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        scrollDownButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (CWnd* parent = GetParent())
            parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    } else {
        buttonRow.ShowWindow(SW_SHOWNOACTIVATE);
        // Rebuilt first: the row's own layout update after a new customize button would resize it again.
        RebuildButtonRow();
        buttonRow.SetBarWindowPos(nullptr, rect.left, rect.bottom - rowHeight, rect.Width(), rowHeight,
                                  SWP_NOACTIVATE | SWP_NOZORDER);
        buttonRow.AdjustLocations();
    }
    // Cleared only after the row work, which can itself ask for a layout.
    layingOut = FALSE;
}

void CLxOutlookWnd::LayoutNavigationArea(const CRect& rect, int visibleCount, int rowHeight, int captionGap)
{
    // Turns -1 into the real count, and lowers a request that exceeds the pages now visible.
    if (requestedLargeButtons == -1 || requestedLargeButtons > visibleCount)
        requestedLargeButtons = visibleCount;
    // Each large button is granted only if twice its height is free, so the buttons take at most
    // half of the space. With height 400, tabsHeight 30 and a row of 28, (400 - 30 - 28) / 60
    // gives 5, even if 8 pages are visible. The outer max keeps a very low window at 0.
    maxLargeButtons = std::max(0, std::min(visibleCount, (rect.Height() - tabsHeight - rowHeight) / (2 * tabsHeight)));
    // The request itself is not cut to the maximum, so a window that grows again gets its large
    // buttons back.
    const int shown = std::min(maxLargeButtons, requestedLargeButtons);
    if (!showCaption) {
        captionRect.SetRectEmpty();
    } else {
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        const int textHeight =
            look->UseLargeFontForPaneCaptions() ? g_globalUiData.largeTextHeight[0] : g_globalUiData.textHeight;
        captionRect = rect;
        captionRect.bottom = captionRect.top + textHeight + 2 * LayoutMargin();
        // The bottom is already fixed, so this shortens the caption from above instead of moving
        // it.
        if (look->HasOutlookPageCaption(this))
            captionRect.top += captionGap - 1;
        if (minimizeEnabled)
            PlaceCaptionButtons();
    }
    // Measured from the bottom up: with rect.bottom at 400, three buttons of 30 and a row of 28,
    // the splitter ends at 400 - 118 = 282. The page gets what remains between caption and
    // splitter.
    splitterRect = rect;
    splitterRect.bottom = rect.bottom - (tabsHeight * shown + rowHeight);
    splitterRect.top = splitterRect.bottom - CLxVisualManager::GetInstance()->GetOutlookBarSplitterHeight();
    pageRect.top = showCaption ? captionRect.bottom : rect.top + captionGap - 1;
    pageRect.bottom = splitterRect.top;
}

void CLxOutlookWnd::PlacePageButtons(const CRect& rect, int rowHeight)
{
    const BOOL navigation = IsNavigationPaneMode();
    const int visibleCount = GetVisibleTabCount();
    // A single page whose button is to be hidden gets no large button. The page area set by the
    // caller stays as it is.
    if (!(visibleCount > 1 || !IsHideSingleTab())) {
        for (CLxTabInfo* info : tabs)
            info->rect.SetRectEmpty();
        return;
    }
    const int size = tabsHeight;
    // The down scroll button sits on the first visible page after the active one (hidden pages have no button);
    // without such a page it takes the bottom-right square.
    int nextPage = -1;
    if (!ActivePageIsLastVisible() && activeTab >= 0)
        GetFirstVisibleTabFrom(activeTab + 1, nextPage);
    // Navigation buttons run down from the splitter; stacked ones start at the top and leave room
    // for the active page on the way.
    int y = navigation ? splitterRect.bottom : rect.top;
    for (int i = 0; i < tabCount; ++i) {
        CLxTabInfo* info = tabs[i];
        if (!info->visible) {
            info->rect.SetRectEmpty();
            continue;
        }
        info->rect.SetRect(rect.left, y, rect.right + 1, y + size);
        // A button that would start in the bottom row is emptied, and RebuildButtonRow later picks
        // up exactly these pages. Starting at 282 with a height of 30, the tops are 282, 312, 342
        // and 372; with the row at 372 the fourth page goes there.
        if (navigation && info->rect.top >= rect.bottom - rowHeight)
            info->rect.SetRectEmpty();
        // The page button gives up a square at its right end, and the scroll button fills it.
        if (!navigation && scrollButtonsShown && (i == activeTab || i == nextPage)) {
            info->rect.right -= size;
            CLxOutlookSrcrollButton& button = i == activeTab ? scrollUpButton : scrollDownButton;
            button.SetWindowPos(nullptr, info->rect.right, info->rect.top, size, size, SWP_NOACTIVATE | SWP_NOZORDER);
        }
        // The active page opens below its own button and ends where the visible buttons after it
        // need to start. With rect from 0 to 400, size 30 and the second of five pages active, the
        // page runs from 60 to 310 and the next button starts at 311.
        if (!navigation && i == activeTab) {
            pageRect.top = y + size;
            int after = 0;
            for (int j = i + 1; j < tabCount; ++j)
                after += tabs[j]->visible ? 1 : 0;
            pageRect.bottom = rect.bottom - size * after;
            y = pageRect.bottom + 1;
        } else {
            y += size;
        }
    }
    // No button follows the active page here, so the page gives up a strip at the bottom for the
    // down button. SWP_NOSIZE makes the two zero sizes ignored.
    if (!navigation && scrollButtonsShown && ActivePageIsLastVisible()) {
        pageRect.bottom -= size;
        scrollDownButton.SetWindowPos(nullptr, rect.right - size + 1, rect.bottom - size + 1, 0, 0,
                                      SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

BOOL CLxOutlookWnd::ActivePageIsLastVisible() const
{
    int last = -1;
    GetLastVisibleTab(last);
    // The test for activeTab >= 0 keeps a missing active page from matching a missing last page,
    // both of which are -1.
    return activeTab >= 0 && activeTab == last;
}

void CLxOutlookWnd::PlacePageWindows()
{
    for (int i = 0; i < tabCount; ++i) {
        CLxTabInfo* info = tabs[i];
        CWnd* window = info->window;
        // Every button keeps its tooltip, also while minimised and for a page without a window.
        SetToolRect(info->id, info->rect);
        // In the narrow form no page window stays visible; the active one is remembered in
        // popupPageWnd as the page to open in the popup.
        if (minimized) {
            if (window != nullptr && window->GetSafeHwnd() != nullptr) {
                window->ShowWindow(SW_HIDE);
                if (i == activeTab) {
                    popupPageWnd = window;
                    UpdateLabelButton();
                }
            }
            continue;
        }
        if (!info->visible)
            continue;
        if (window == nullptr || window->GetSafeHwnd() == nullptr)
            continue;
        // The narrow form hid the active page, so it has to be shown again once the window is
        // wide.
        if (minimizeEnabled && i == activeTab && !window->IsWindowVisible())
            window->ShowWindow(SW_SHOWNOACTIVATE);
        // A shortcut page learns its width first; a move the user caused only re-places its buttons.
        auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, window);
        auto* page = wrapper != nullptr ? DYNAMIC_DOWNCAST(CLxOutlookBarPane, wrapper->GetWrappedWindow()) : nullptr;
        if (page != nullptr) {
            page->hostWidth = pageRect.Width();
            page->positionOnly = userResizing;
        }
        // Inactive pages that are not hidden get the same rectangle, so they already fit when they
        // are activated.
        window->SetWindowPos(nullptr, pageRect.left, pageRect.top, pageRect.Width(), pageRect.Height(),
                             SWP_NOACTIVATE | SWP_NOZORDER);
        if (page != nullptr)
            page->positionOnly = FALSE;
    }
}

void CLxOutlookWnd::OnSize(UINT type, int cx, int cy)
{
    CLxBaseTabWnd::OnSize(type, cx, cy);
    // The form is decided before the layout, because PlacePageWindows reads minimized.
    ApplyMinimizeDecision(cx);
    RecalcLayout();
}

void CLxOutlookWnd::ApplyMinimizeDecision(int width)
{
    if (!minimizeEnabled)
        return;
    // With a minimised width of 32, a width of 42 still gives the narrow form, while 43 expands
    // the window and is remembered as expandedWidth.
    if (width > GetMinimizedWidth() + 10) {
        expandedWidth = width;
        minimized = FALSE;
    } else {
        minimized = TRUE;
    }
}

void CLxOutlookWnd::EnableMinimize(BOOL enable)
{
    minimizeEnabled = enable;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    ApplyMinimizeDecision(client.Width());
    RecalcLayout();
}

// Looks in the own images first, then at the page's own icon, then in the shared image list.
// ImageList_GetIcon makes a new icon, so destroy is TRUE for both lists and the caller must free
// the result; a page's own icon must not be freed. The result can be null even when destroy is
// TRUE, so test the icon first.
HICON CLxOutlookWnd::GetPageIcon(int index, BOOL& destroy) const
{
    destroy = FALSE;
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return nullptr;
    if (ownImages.GetSafeHandle() != nullptr) {
        destroy = TRUE;
        return info->imageIndex >= 0 ? ImageList_GetIcon(ownImages.GetSafeHandle(), info->imageIndex, ILD_NORMAL)
                                     : nullptr;
    }
    if (info->icon != nullptr)
        return info->icon;
    HIMAGELIST list = HasImageList();
    if (list == nullptr || info->imageIndex == -1)
        return nullptr;
    destroy = TRUE;
    return ImageList_GetIcon(list, info->imageIndex, ILD_NORMAL);
}

void CLxOutlookWnd::RebuildButtonRow()
{
    if (!IsNavigationPaneMode() || buttonRow.GetSafeHwnd() == nullptr)
        return;
    // The row is emptied and filled afresh each time, and its image strip with it, so that the
    // image indexes of the page buttons match the strip.
    buttonRow.ClearPages();
    buttonRow.EnableCustomizeButton(customizeButtonEnabled, 0, L"", FALSE);
    CSize image = ownImages.GetSafeHandle() != nullptr ? ownImageSize : imageSize;
    if (image.cx == 0 || image.cy == 0)
        image = CSize(16, 16);
    // The button cell is the image plus fixed padding: a 16 by 16 image gives 22 by 30.
    buttonRow.SetLockedSizes(CSize(image.cx + 6, image.cy + 14), image);
    CLxToolBarImages& strip = buttonRow.GetLockedImages();
    strip.Clear();
    strip.SetImageSize(image);
    // The row's stock customize button is swapped for the navigation pane's own kind, which takes
    // over its state through CopyFrom. With the button disabled there may be none to swap, and the
    // step is skipped.
    if (auto* old = DYNAMIC_DOWNCAST(CCustomizeButton, buttonRow.GetCustomizeButton())) {
        auto* copy = new CLxOutlookCustomizeButton;
        copy->CopyFrom(*old);
        // Neither a strip to the row's edge nor a right-aligned menu: the menu opens beside the chevron.
        copy->SetExtraSizeSwitch(FALSE);
        copy->SetRightAlign(FALSE);
        copy->m_sidePopup = TRUE;
        copy->SetMessageWnd(this);
        // The row refuses to remove its customize button while it is marked as one.
        buttonRow.SetCustomizeButton(nullptr);
        // Relies on the customize button being the last one, which holds because the page buttons
        // are added only further down.
        buttonRow.RemoveButton(buttonRow.GetCount() - 1);
        // A copy that the row did not take still belongs to this method and is freed here.
        if (buttonRow.InsertButton(copy) < 0)
            delete copy;
        else
            buttonRow.SetCustomizeButton(copy);
    }
    for (int i = 0; i < tabCount; ++i) {
        CLxTabInfo* info = tabs[i];
        // Only visible pages without a large button go into the row; hidden pages also have an
        // empty rectangle, hence the first test.
        if (!info->visible || !info->rect.IsRectEmpty())
            continue;
        // A page without an icon gets no image, so the pages after it keep their own.
        BOOL destroy = FALSE;
        HICON icon = GetPageIcon(i, destroy);
        int image = -1;
        if (icon != nullptr) {
            image = strip.AddIcon(icon, ownImagesAlpha);
            // Frees only icons made for this call, as GetPageIcon reports.
            if (destroy)
                ::DestroyIcon(icon);
        }
        buttonRow.AddPageButton(i, info->label, image);
    }
    buttonRow.AdjustLocations();
    buttonRow.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CLxOutlookWnd::SetOwnImages(HIMAGELIST list, CSize size, BOOL keepAlpha)
{
    // The old list goes first, since Attach needs an empty object. The caller keeps its own list
    // because a duplicate is attached; a null list brings back the page icons and the shared
    // images.
    ownImages.DeleteImageList();
    if (list != nullptr)
        ownImages.Attach(ImageList_Duplicate(list));
    ownImageSize = size;
    ownImagesAlpha = keepAlpha;
}

void CLxOutlookWnd::ShowMorePageButtons()
{
    ++requestedLargeButtons;
    RecalcLayoutByUser();
}

void CLxOutlookWnd::ShowFewerPageButtons()
{
    // Check CanShowFewerPageButtons before calling: going below 0 would give -1, which the layout
    // reads as a request for all pages.
    --requestedLargeButtons;
    RecalcLayoutByUser();
}

void CLxOutlookWnd::ShowOptionsDialog()
{
    CLxOutlookOptionsDlg dialog(*this);
    if (dialog.DoModal() == IDOK)
        RecalcLayoutByUser();
}

void CLxOutlookWnd::OnPageCommand(UINT id)
{
    switch (id) {
    case kShowMoreCommand:
        // The limits are tested again here, since a command can arrive without its menu item
        // having been updated.
        if (CanShowMorePageButtons())
            ShowMorePageButtons();
        break;
    case kShowFewerCommand:
        if (CanShowFewerPageButtons())
            ShowFewerPageButtons();
        break;
    case kOptionsCommand: ShowOptionsDialog(); break;
    default: break;
    }
}

void CLxOutlookWnd::OnUpdatePageCommand(CCmdUI* cmdUI)
{
    if (cmdUI->m_nID == kShowMoreCommand)
        cmdUI->Enable(CanShowMorePageButtons());
    else if (cmdUI->m_nID == kShowFewerCommand)
        cmdUI->Enable(CanShowFewerPageButtons());
}

void CLxOutlookWnd::EnableScrollButtons(BOOL show, BOOL canScrollUp, BOOL canScrollDown)
{
    if (IsNavigationPaneMode())
        show = FALSE;
    // Only a change between shown and hidden moves anything, because the page buttons then lose or
    // regain their square. A mere change of the enabled state needs just the redraw.
    const BOOL changed = scrollButtonsShown != show;
    scrollButtonsShown = show;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (show) {
        const std::pair<CLxOutlookSrcrollButton*, BOOL> buttons[] = {{&scrollUpButton, canScrollUp},
                                                                     {&scrollDownButton, canScrollDown}};
        for (const auto& [button, enabled] : buttons) {
            button->ShowWindow(SW_SHOWNOACTIVATE);
            button->EnableWindow(enabled);
            // The glyph is set again on each call, because its image state depends on whether the
            // button is enabled.
            const int glyph = button == &scrollUpButton ? kNavScrollUpGlyph : kNavScrollDownGlyph;
            button->SetMenuImage(glyph, look->GetScrollButtonImageState(button, !enabled));
        }
    } else {
        scrollUpButton.ShowWindow(SW_HIDE);
        scrollDownButton.ShowWindow(SW_HIDE);
    }
    scrollUpButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    scrollDownButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (changed)
        RecalcLayout();
}
