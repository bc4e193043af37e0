// The message list pane and the preview pane.
#include "framework/Pch.h"
#include "app/MainFrmPanes.h"

#include "app/FolderPane.h"
#include "app/MainFrm.h"
#include "app/MessageRow.h"
#include "app/PreviewFiles.h"
#include "app/Resource.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>

namespace {

// Pixels of this colour become transparent in both the header and the item images.
const COLORREF kListImageMask = RGB(255, 0, 255);
const int kHeaderImageWidth = 12;
const int kItemImageSize = 16;
const int kListMargin = 2;
// Columns may be moved by dragging (1) and a click on a header sorts (4).
const DWORD kItemListHeaderFlags = 5;

} // namespace

// ---- CSCItemList ----

IMPLEMENT_DYNCREATE(CSCItemList, CLxReportCtrl)

BEGIN_MESSAGE_MAP(CSCItemList, CLxReportCtrl)
    ON_WM_KEYUP()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CLxGridRow* CSCItemList::GetFirstSelectedRow() const
{
    // -1 stands for no row found yet. The ranges are not taken to be in order, so the loop looks
    // at each one: with rows 7 to 5 and then 2 to 3, lowest goes from 5 to 2.
    int lowest = -1;
    CLxGridRange range;
    for (int i = 0; GetSelection(i, range); ++i) {
        // A range may have its ends swapped, so they are put in order before use.
        const int top = std::min(range.m_nTop, range.m_nBottom);
        const int bottom = std::max(range.m_nTop, range.m_nBottom);
        // A range wholly above row 0 holds no row; one from -1 to 4 counts from row 0.
        if (bottom < 0)
            continue;
        const int first = std::max(top, 0);
        if (lowest < 0 || first < lowest)
            lowest = first;
    }
    return lowest >= 0 ? GetRowAtPosition(lowest) : nullptr;
}

void CSCItemList::NotifySelection()
{
    CLxGridRow* row = GetFirstSelectedRow();
    // Releasing a key or button on the same row does not extract the message again. A null row is
    // passed on each time, which clears the preview.
    if (row == nullptr || row != m_pLastNotifiedRow) {
        if (CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, GetParentFrame()))
            frame->OnItemSelected(row);
    }
    m_pLastNotifiedRow = row;
}

int CSCItemList::CompareItems(const CLxGridItem* first, const CLxGridItem* second) const
{
    // The cast is there for DYNAMIC_DOWNCAST; the items are not changed.
    const auto* firstDate = DYNAMIC_DOWNCAST(CMessageDateItem, const_cast<CLxGridItem*>(first));
    const auto* secondDate = DYNAMIC_DOWNCAST(CMessageDateItem, const_cast<CLxGridItem*>(second));
    // Both cells must hold dates; a date against any other cell falls back to the grid's
    // comparison.
    if (firstDate != nullptr && secondDate != nullptr)
        return firstDate->CompareDate(*secondDate);
    return CLxReportCtrl::CompareItems(first, second);
}

BOOL CSCItemList::ComparesColumnByPlainText(int column) const
{
    // Must agree with CompareItems and GetCellSortValue, which treat the same column by date and
    // not by its text.
    return column != kMsgColDate;
}

void CSCItemList::OnSetFocus(CWnd* pOldWnd)
{
    CLxReportCtrl::OnSetFocus(pOldWnd);
    InvalidateRect(FocusMarkRect(), FALSE);
}

void CSCItemList::OnKillFocus(CWnd* pNewWnd)
{
    CLxReportCtrl::OnKillFocus(pNewWnd);
    // The window may be gone once the base class has handled the message.
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(FocusMarkRect(), FALSE);
}

CRect CSCItemList::FocusMarkRect() const
{
    CRect area = GetListArea();
    // With no rows the mark goes one pixel inside the rows area, so that its outline is not drawn
    // on the edge.
    if (GetRowCount() == 0) {
        area.DeflateRect(1, 1);
        return area;
    }
    // The grid draws its current row as selected: the mark of a list without one is drawn here, not made a
    // current row, and the first arrow key then selects the top row (the grid's rule without a current row).
    const CLxGridRow* top = GetCurSelRow() == nullptr ? GetRowAtPosition(0) : nullptr;
    if (top == nullptr)
        return CRect();
    CRect mark = top->GetRect();
    mark.top++;
    // When the top row is scrolled out of sight the intersection is empty, and OnDrawList then
    // draws no mark.
    mark.IntersectRect(mark, area);
    return mark;
}

void CSCItemList::OnCurSelChanging(const CLxGridItemID& id, DWORD flags)
{
    CLxReportCtrl::OnCurSelChanging(id, flags);
    // OnDrawList draws the mark only with the focus, so without it there is nothing to repaint.
    if (GetSafeHwnd() != nullptr && IsFocused())
        InvalidateRect(FocusMarkRect(), FALSE);
}

void CSCItemList::OnDrawList(CDC* pDC)
{
    // The rows are painted first, as the mark would otherwise be covered. DrawFocusRect inverts
    // pixels, so a second call on the same place would remove it.
    CLxReportCtrl::OnDrawList(pDC);
    if (!IsFocused())
        return;
    const CRect mark = FocusMarkRect();
    if (!mark.IsRectEmpty())
        pDC->DrawFocusRect(mark);
}

BOOL CSCItemList::GetCellSortValue(const CLxGridRow* row, int column, double& value) const
{
    if (column != kMsgColDate)
        return FALSE;
    const auto* item = DYNAMIC_DOWNCAST(CMessageDateItem, row->GetItem(column));
    // FALSE leaves value untouched, so the caller may read it only after TRUE.
    if (item == nullptr)
        return FALSE;
    value = item->DateSortValue();
    return TRUE;
}

// Each key release comes here, not just the arrow keys; NotifySelection drops those that left the
// selected row as it was. Default passes on the message with its original parameters, so they are
// not named here.
void CSCItemList::OnKeyUp(UINT, UINT, UINT)
{
    NotifySelection();
    Default();
}

void CSCItemList::OnLButtonUp(UINT nFlags, CPoint point)
{
    NotifySelection();
    CLxReportCtrl::OnLButtonUp(nFlags, point);
}

// ---- CSCItemView ----

IMPLEMENT_DYNCREATE(CSCItemView, CSCPaneView)

BEGIN_MESSAGE_MAP(CSCItemView, CSCPaneView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(LXM_GRID_ORDER_OUT_OF_MEMORY, OnListOrderOutOfMemory)
END_MESSAGE_MAP()

CString ListOrderMemoryNote(UINT givenUp)
{
    // givenUp is a set of flags. Both together are tested first, so that the user gets one message
    // that names both.
    const BOOL grouping = (givenUp & CLxGridCtrl::orderGroupingGivenUp) != 0;
    const BOOL sort = (givenUp & CLxGridCtrl::orderSortGivenUp) != 0;
    if (grouping && sort)
        return L"There is not enough memory to group and sort the messages of this folder: they are listed in the "
               L"mailbox's order.";
    if (grouping)
        return L"There is not enough memory to group the messages of this folder: they are listed without groups.";
    if (sort)
        return L"There is not enough memory to sort the messages of this folder: they are listed in the mailbox's "
               L"order.";
    return CString();
}

LRESULT CSCItemView::OnListOrderOutOfMemory(WPARAM wParam, LPARAM)
{
    const CString note = ListOrderMemoryNote(static_cast<UINT>(wParam));
    if (!note.IsEmpty())
        AfxMessageBox(note, MB_OK | MB_ICONWARNING);
    return 0;
}

int CSCItemView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The list starts with an empty rectangle; OnSize gives it its place.
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_ITEM_LIST))
        return -1;
    m_wndList.SetScrollBarsStyle(1);
    // The result is not checked: a list without its images is still usable, so the pane is created
    // anyway.
    CreateListImages();
    InsertMessageListColumns(m_wndList);
    m_wndList.SetReadOnly(TRUE);
    m_wndList.EnableMarkSortedColumn(TRUE, FALSE);
    m_wndList.EnableHeader(TRUE, kItemListHeaderFlags);
    return 0;
}

BOOL CSCItemView::CreateListImages()
{
    // A failure here only leaves the header without images; the return value tells of the item
    // images alone.
    if (m_headerImages.Create(IDB_HEADER_IMAGES, kHeaderImageWidth, 0, kListImageMask))
        m_wndList.SetHeaderImageList(&m_headerImages);
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_ITEM_IMAGES) ||
        !m_itemImages.Create(kItemImageSize, kItemImageSize, ILC_COLOR24 | ILC_MASK, 0, 0))
        return FALSE;
    m_itemImages.Add(&bitmap, kListImageMask);
    m_wndList.SetImageList(&m_itemImages);
    return TRUE;
}

void CSCItemView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message may come before the list exists. For a pane of 400 by 300 and a caption of
    // 25, the list goes to (2, 27) with 398 by 273, and so reaches the right and bottom edges.
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetWindowPos(nullptr, kListMargin, m_nCaptionHeight + kListMargin, cx - kListMargin,
                               cy - m_nCaptionHeight - kListMargin, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSCItemView::OnDraw(CDC* pDC)
{
    // The empty text keeps the stored caption, and with the given device context the list is not
    // told to repaint.
    DrawCaption(CString(), pDC);
}

void CSCItemView::SetCaption(const CString& name)
{
    CString caption;
    // The rows are counted now, so this must be called after the listing has filled the list.
    // Twelve rows under Inbox give "Inbox (Item Count = 12)".
    caption.Format(L"%s (Item Count = %d)", name.GetString(), m_wndList.GetRowCount());
    DrawCaption(caption, nullptr);
}

const wchar_t CSCItemView::kEmptyCaption[] = L"Item List";

void CSCItemView::ResetCaption()
{
    // Stored directly, because the empty text passed below has DrawCaption paint whatever is
    // stored.
    m_strCaption = kEmptyCaption;
    if (GetSafeHwnd() != nullptr)
        DrawCaption(CString(), nullptr);
}

void CSCItemView::DrawCaption(const CString& text, CDC* pDC)
{
    // Stored before the window is checked, so a caption set without a window is kept for the first
    // painting.
    if (!text.IsEmpty())
        m_strCaption = text;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    if (pDC != nullptr) {
        DrawPaneCaption(pDC, client, m_nCaptionHeight, m_strCaption);
        return;
    }
    {
        // The inner block releases this device context before the list repaints itself.
        CClientDC dc(this);
        DrawPaneCaption(&dc, client, m_nCaptionHeight, m_strCaption);
    }
    // RDW_UPDATENOW has the list painted before this returns, not when the next paint message is
    // handled.
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- CSCPreviewView ----

IMPLEMENT_DYNCREATE(CSCPreviewView, CSCPaneView)

BEGIN_MESSAGE_MAP(CSCPreviewView, CSCPaneView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CSCPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The dialog's browser is a host window of this class; it is registered once, whoever asks first.
    COleControlHost::HostWindowClass();
    if (!m_dlgPreview.Create(IDD_ITEM_PREVIEW, this))
        return -1;
    m_dlgPreview.ShowWindow(SW_SHOW);
    // Set only once the dialog exists. The pane's other methods test it, so calls that come before
    // this, or after OnDestroy, do nothing.
    m_bCreated = TRUE;
    return 0;
}

void CSCPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The dialog fills the whole pane, so OnDraw's background shows only where the dialog does not
    // cover it.
    if (m_bCreated)
        m_dlgPreview.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSCPreviewView::OnDestroy()
{
    // The browser goes first, so no page of the preview folder is still in use when the folder goes.
    if (m_dlgPreview.GetSafeHwnd() != nullptr)
        m_dlgPreview.DestroyWindow();
    // Cleared before the folder goes, so that no later Navigate or ClearPreview reaches the
    // destroyed dialog.
    m_bCreated = FALSE;
    RemovePreviewFolder();
    CView::OnDestroy();
}

void CSCPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillRect(client, &g_globalUiData.brWindow);
}

void CSCPreviewView::ClearPreview()
{
    if (m_bCreated)
        m_dlgPreview.ClearPreview();
}

void CSCPreviewView::SetHeaderFields(const CString& subject, const CString& from, const CString& to,
                                     const CString& date, const CStringList& names)
{
    if (m_bCreated)
        m_dlgPreview.SetHeaderFields(subject, from, to, date, names);
}

void CSCPreviewView::Navigate(const CString& path)
{
    if (m_bCreated)
        m_dlgPreview.Navigate(path);
}
