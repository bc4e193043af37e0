// CLxGridCtrl: the areas of the control, row measuring and positioning, scroll bars, wheel and scrolling into view.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridPrint.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

int S(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

// Every call on a scroll bar redraws it at once (themed drawing under Wine, several milliseconds each), changed or
// not: a layout that leaves a bar as it was (most layouts while a long list fills) makes none of them.

void SetBarRange(CScrollBar& bar, int total, int page, int offset)
{
    SCROLLINFO now = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
    if (bar.GetScrollInfo(&now, SIF_RANGE | SIF_PAGE | SIF_POS) && now.nMin == 0 && now.nMax == total &&
        now.nPage == static_cast<UINT>(page) && now.nPos == offset)
        return;
    SCROLLINFO info = {
        sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, total, static_cast<UINT>(page), offset, 0};
    bar.SetScrollInfo(&info, TRUE);
}

// Whether both arrows of a bar control are unavailable.
BOOL BarArrowsDisabled(CScrollBar& bar)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &info))
        return FALSE;
    // rgstate[1] the up or left arrow, rgstate[5] the down or right one.
    return (info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) != 0 && (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE) != 0;
}

// On a bar control ESB_DISABLE_BOTH disables the window as well, and enabling the window enables the arrows.
void EnableBar(CScrollBar& bar, BOOL enable)
{
    if (!enable) {
        if (!BarArrowsDisabled(bar) || bar.IsWindowEnabled())
            bar.EnableScrollBar(ESB_DISABLE_BOTH);
        return;
    }
    if (BarArrowsDisabled(bar))
        bar.EnableScrollBar(ESB_ENABLE_BOTH);
    if (!bar.IsWindowEnabled())
        bar.EnableWindow(TRUE);
}

void MoveBar(CWnd& parent, CScrollBar& bar, int x, int y, int cx, int cy)
{
    CRect now;
    bar.GetWindowRect(now);
    parent.ScreenToClient(now);
    if (now == CRect(x, y, x + cx, y + cy))
        return;
    bar.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// ---- Measures ----

void CLxGridCtrl::SetRowHeight()
{
    if (m_bPrinting && m_pPrinterDC != nullptr) {
        SetPrintRowHeight(m_pPrinterDC);
        return;
    }
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    CFont* old = SelectDefaultFont(&dc);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    m_nRowHeight = tm.tmHeight + 2 * S(2);
    m_nPlainRowHeight = m_nGroupRowHeight = m_nButtonWidth = m_nRowHeight;
}

void CLxGridCtrl::SetRowHeaderWidth()
{
    if (m_bPrinting) {
        const int dpi = m_pPrinterDC != nullptr ? m_pPrinterDC->GetDeviceCaps(LOGPIXELSX) : LxGridScreenDpi();
        m_nPrintRowHeaderWidth = ::MulDiv(m_nRowHeaderWidth != 0 ? m_nRowHeaderWidth : 30, dpi, LxGridScreenDpi());
        return;
    }
    if (m_nRowHeaderWidth == 0)
        m_nRowHeaderWidth = S(30);
}

int CLxGridCtrl::ScaledRowHeaderWidth() const
{
    if (!m_bRowHeader)
        return 0;
    return m_dScale == 1.0 ? m_nRowHeaderWidth : static_cast<int>(std::ceil(m_nRowHeaderWidth * m_dScale));
}

// ---- Areas ----

CRect CLxGridCtrl::GetGroupByBoxRect(CDC* pDC, const CRect& client)
{
    if (!m_bGroupByBox)
        return CRect();
    const int n = m_Columns.GetGroupColumnCount();
    // The printer's values while a print job measures its page on the printer's device context; the screen's
    // layout passes none.
    if (m_bPrinting && pDC != nullptr) {
        const int dpi = pDC->GetDeviceCaps(LOGPIXELSY), screen = LxGridScreenDpi();
        auto sy = [&](int v) { return ::MulDiv(v, dpi, screen); };
        // On paper an empty group-by box is left out: it holds no hint there.
        const int height = n <= 0 ? 0 : m_nPrintRowHeight + sy(3) + 2 * sy(7) + (n - 1) * sy(10);
        return CRect(client.left, client.top, client.right, client.top + height);
    }
    const int height = n >= 2 ? m_nRowHeight + S(3) + 2 * S(7) + (n - 1) * S(10) : S(16) + m_nRowHeight;
    return CRect(client.left, client.top, client.right, client.top + height);
}

CRect CLxGridCtrl::GetHeaderRect(CDC* pDC, const CRect& client)
{
    if (!m_bHeader)
        return CRect();
    if (m_bPrinting && pDC != nullptr) {
        const int top = client.top + (m_pPrintJob != nullptr ? m_pPrintJob->nGroupByBoxHeight : 0);
        const int left = client.left + (m_bRowHeader ? m_nPrintRowHeaderWidth : 0);
        const int lines = ::MulDiv(4, pDC->GetDeviceCaps(LOGPIXELSY), LxGridScreenDpi());
        return CRect(left, top, client.right, top + m_nPrintRowHeight + lines);
    }
    const int top = client.top + m_nGroupByBoxHeight;
    return CRect(client.left + ScaledRowHeaderWidth(), top, client.right, top + m_nRowHeight + 4);
}

CRect CLxGridCtrl::GetFilterBarRect(CDC* pDC, const CRect& client)
{
    if (!m_bFilterBar || m_bPrinting)
        return CRect();
    const int top = client.top + m_nGroupByBoxHeight + GetHeaderRect(pDC, client).Height();
    const CRect rect(client.left, top, client.right, top + m_nRowHeight + 2);
    return client.bottom - m_nBottomMargin < rect.bottom ? CRect() : rect;
}

CRect CLxGridCtrl::GetRowHeaderRect(CDC* pDC, const CRect& client)
{
    if (!m_bRowHeader)
        return CRect();
    CRect rect = GetListRect(pDC, client);
    rect.right = client.left + (m_bPrinting && pDC != nullptr ? m_nPrintRowHeaderWidth : ScaledRowHeaderWidth());
    rect.left = client.left;
    return rect;
}

CRect CLxGridCtrl::GetSelectAllAreaRect(CDC* pDC, const CRect& client)
{
    const CRect header = GetHeaderRect(pDC, client);
    if (m_bPrinting && pDC != nullptr) {
        const int top = client.top + (m_pPrintJob != nullptr ? m_pPrintJob->nGroupByBoxHeight : 0);
        const int width = m_bRowHeader ? m_nPrintRowHeaderWidth : 0;
        return CRect(client.left, top, client.left + width, top + header.Height());
    }
    const int top = client.top + m_nGroupByBoxHeight;
    return CRect(client.left, top, client.left + ScaledRowHeaderWidth(), top + header.Height());
}

CRect CLxGridCtrl::GetListRect(CDC* pDC, const CRect& client)
{
    // On paper there is no filter bar and no margin: the rows reach the page's bottom.
    if (m_bPrinting && pDC != nullptr) {
        const int top = client.top + (m_pPrintJob != nullptr ? m_pPrintJob->nGroupByBoxHeight : 0) +
                        GetHeaderRect(pDC, client).Height();
        const int left = client.left + (m_bRowHeader ? m_nPrintRowHeaderWidth : 0);
        return CRect(left, top, client.right, std::max(top, static_cast<int>(client.bottom)));
    }
    const int top = client.top + m_nGroupByBoxHeight + GetHeaderRect(pDC, client).Height() +
                    GetFilterBarRect(pDC, client).Height() + m_nTopMargin;
    int bottom = std::max(static_cast<int>(client.bottom) - m_nBottomMargin, top + m_nPlainRowHeight);
    if (top + m_nPlainRowHeight > client.bottom)
        bottom = client.bottom;
    return CRect(client.left + ScaledRowHeaderWidth(), top, client.right, std::max(bottom, top));
}

CRect CLxGridCtrl::GetTopMarginRect() const
{
    if (m_bPrinting || GetSafeHwnd() == nullptr)
        return CRect();
    CRect client;
    GetClientRect(client);
    const int top = m_rectList.top - m_nTopMargin;
    return CRect(client.left, top, client.right, std::min(top + m_nTopMargin, static_cast<int>(client.bottom)));
}

CRect CLxGridCtrl::GetBottomMarginRect() const
{
    if (m_bPrinting || GetSafeHwnd() == nullptr)
        return CRect();
    CRect client;
    GetClientRect(client);
    const int limit = client.bottom - (m_nHorzScrollTotal > 0 ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    return CRect(client.left, m_rectList.bottom, client.right,
                 std::max(limit, static_cast<int>(m_rectList.bottom) + m_nBottomMargin));
}

int CLxGridCtrl::GetGroupByItemRect(int position, CRect& rect, CDC* pDC)
{
    rect.SetRectEmpty();
    const int column = m_Columns.GetGroupColumn(position);
    if (column < 0 || GetSafeHwnd() == nullptr)
        return -1;
    CRect client;
    GetClientRect(client);
    CClientDC screen(this);
    CDC* dc = pDC != nullptr ? pDC : &screen;
    CFont* old = SelectDefaultFont(dc);
    int x = client.left + S(9);
    int y = client.top + S(7);
    for (int i = 0; i <= position; ++i) {
        const int width = dc->GetTextExtent(CString(m_Columns.GetColumnName(m_Columns.GetGroupColumn(i)))).cx;
        rect.SetRect(x, y, x + width + S(49) + S(3), y + m_nRowHeight + S(3));
        x = rect.right + S(4);
        y += S(10);
    }
    dc->SelectObject(old);
    rect.right = std::min(rect.right, client.right);
    rect.bottom = std::min(rect.bottom, static_cast<LONG>(client.top + m_nGroupByBoxHeight));
    return column;
}

// ---- Counting ----

int CLxGridCtrl::GetVisibleRowCount(BOOL visibleOnly)
{
    if (m_bVirtualMode)
        return m_nVirtualRows;
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    if (!visibleOnly)
        return static_cast<int>(list.GetSize());
    int count = 0, extra = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CLxGridRow* row = list[i];
        if (!row->IsVisible())
            continue;
        ++count;
        extra += row->GetLinesNumber() - 1;
    }
    m_nExtraTextLines = extra;
    return count;
}

int CLxGridCtrl::GetGroupRowCount(BOOL visibleOnly) const
{
    if (m_bVirtualMode)
        return 0;
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    int count = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i]->IsGroup() && (!visibleOnly || list[i]->IsVisible()))
            ++count;
    return count;
}

int CLxGridCtrl::GetPreviewHeight() const
{
    // Rows placed when read have no preview areas.
    if (!m_bPreviewOption || m_bVirtualMode || RowsPlacedWhenRead())
        return 0;
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    int height = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CLxGridRow* row = list[i];
        if (!row->IsGroup() && row->IsVisible())
            height += std::max(row->GetRect().Height() - m_nPlainRowHeight, 0);
    }
    return height;
}

int CLxGridCtrl::GetTotalItemsHeight(CRect& rect)
{
    // The visible rows and group rows in one walk (as GetVisibleRowCount and GetGroupRowCount count them).
    int groups = 0, rows = 0;
    if (m_bVirtualMode) {
        rows = m_nVirtualRows;
    } else if (m_rowMeasures.fresh) {
        rows = m_rowMeasures.rows;
        groups = m_rowMeasures.groups;
        m_nExtraTextLines = m_rowMeasures.extraLines;
    } else {
        const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
        int extra = 0;
        const INT_PTR count = list.GetSize();
        for (INT_PTR i = 0; i < count; ++i) {
            if (i + static_cast<INT_PTR>(kGridRowsFetchedAhead) < count)
                PrefetchGridRow(list[i + static_cast<INT_PTR>(kGridRowsFetchedAhead)]);
            const CLxGridRow* row = list[i];
            if (!row->IsVisible())
                continue;
            ++rows;
            groups += row->IsGroup() ? 1 : 0;
            extra += row->GetLinesNumber() - 1;
        }
        m_nExtraTextLines = extra;
    }
    const int extra = IsReportControl() ? 0 : (m_nPlainRowHeight - 2 * S(2)) * m_nExtraTextLines;
    rect.bottom = rect.top + GetPreviewHeight() + groups * m_nGroupRowHeight + (rows - groups) * m_nPlainRowHeight +
                  extra;
    return rect.bottom;
}

// ---- The layout ----

void CLxGridCtrl::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr) {
        // Without a window the rows are still ordered and placed in the list rectangle they were given: the sorted
        // and grouped list that GetRow, export and find read by position is built only here, so a grid sorted or
        // grouped before its window exists would otherwise answer stale rows or none.
        m_Columns.RecalcColumnWidths(m_rectList.Width(), -1);
        UpdateRowPositions();
        return;
    }
    if (m_bInLayout)
        return;
    // A layout that ran out of memory leaves the grid ready for the next one.
    struct InLayout {
        BOOL& flag;
        explicit InLayout(BOOL& inLayout) : flag(inLayout) { flag = TRUE; }
        ~InLayout() { flag = FALSE; }
    } inLayout(m_bInLayout);
    // The rows are placed once, below; the measures before that need them in order, and placed only where rows
    // may have preview areas (their heights come from the placing).
    if (m_bLayoutDirty && !(m_bPreviewOption && IsReportStyle()))
        OrderRows();
    else if (m_bLayoutDirty)
        UpdateRowPositions();
    SetRowHeight();
    SetRowHeaderWidth();
    CRect client;
    GetClientRect(client);
    m_nGroupByBoxHeight = GetGroupByBoxRect(nullptr, client).Height();
    m_rectHeader = GetHeaderRect(nullptr, client);
    m_rectFilterBar = GetFilterBarRect(nullptr, client);
    m_rectRowHeader = GetRowHeaderRect(nullptr, client);
    m_rectSelectAll = GetSelectAllAreaRect(nullptr, client);
    m_rectList = GetListRect(nullptr, client);
    m_Columns.RecalcColumnWidths(m_rectList.Width(), -1);
    const int v = m_bVertScrollEnabled ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int h = m_bHorzScrollEnabled ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    // One walk of the rows serves the scroll sizes and the placing below.
    const BOOL measured = !m_bVirtualMode && RowsPlacedWhenRead();
    if (measured) {
        BeginRowWalk();
        MeasureRows(m_bLayoutForAddedRows);
    }
    SetScrollSizes();
    PlaceScrollBars(client, v, h);
    OnColumnsChanged();
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SetToolRect(this, 1, m_rectHeader);
    if (!measured)
        m_rowMeasures.fresh = FALSE;
    UpdateRowPositions();
    m_rowMeasures.fresh = FALSE;
    OnLayoutChanged();
    m_rectSelBounds = GetSelectionBounds();
    MoveFocusedButtons();
    RepositionFilterBarEdits();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLxGridCtrl::AdjustLayoutForAddedRows()
{
    m_bLayoutForAddedRows = TRUE;
    m_bWalkedAddedRowsOnly = FALSE;
    try {
        AdjustLayout();
    } catch (...) {
        m_bLayoutForAddedRows = FALSE;
        throw;
    }
    m_bLayoutForAddedRows = FALSE;
    return m_bWalkedAddedRowsOnly;
}

void CLxGridCtrl::PlaceScrollBars(const CRect& client, int v, int h)
{
    int vertHeight = 0;
    if (m_nVertScrollTotal > 0) {
        m_rectList.right -= v;
        m_rectHeader.right -= v;
        vertHeight = client.Height();
        if (m_Columns.IsStretchMode())
            m_Columns.RecalcColumnWidths(m_rectList.Width(), -1);
    }
    int horzWidth = 0;
    if (m_nHorzScrollTotal > 0 || m_bHorzScrollAlways) {
        m_rectRowHeader.bottom -= h;
        m_rectList.bottom -= h;
        horzWidth = std::max(m_rectList.Width() + m_rectRowHeader.Width(), 0);
        vertHeight = std::max(vertHeight - h, 0);
    }
    if (m_wndScrollVert.GetSafeHwnd() != nullptr) {
        EnableBar(m_wndScrollVert, vertHeight >= 1);
        if (vertHeight >= 1)
            MoveBar(*this, m_wndScrollVert, m_rectList.right, client.top, v, vertHeight);
        else
            MoveBar(*this, m_wndScrollVert, 0, 0, 0, 0);
    }
    if (m_wndScrollHorz.GetSafeHwnd() != nullptr) {
        if (horzWidth >= 1)
            MoveBar(*this, m_wndScrollHorz, client.left, client.bottom - h, horzWidth, h);
        else
            MoveBar(*this, m_wndScrollHorz, 0, 0, 0, 0);
    }
}

void CLxGridCtrl::SetScrollSizes()
{
    if (m_nPlainRowHeight == 0) {
        m_nVertScrollPage = m_nVertScrollTotal = 0;
    } else {
        m_nVertScrollPage = m_rectList.Height();
        CRect rows;
        m_nVertScrollTotal = GetTotalItemsHeight(rows);
    }
    m_nHorzScrollPage = m_rectList.Width();
    m_nHorzScrollTotal = m_Columns.GetTotalWidth();
    const int v = m_bVertScrollEnabled ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int h = m_bHorzScrollEnabled ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    if (m_nVertScrollTotal + v > m_nVertScrollPage && !m_Columns.IsStretchMode())
        m_nHorzScrollPage -= v;
    if (m_Columns.HasFrozenColumns() && m_nHorzScrollPage > 0) {
        const int frozen = m_Columns.GetFrozenWidth();
        if (frozen < m_nHorzScrollPage) {
            m_nHorzScrollPage -= frozen;
            m_nHorzScrollTotal -= frozen;
        } else {
            m_nHorzScrollPage = m_nHorzScrollTotal = 0;
        }
    }
    if (m_nHorzScrollPage < m_nHorzScrollTotal || m_bHorzScrollAlways)
        m_nVertScrollPage -= h;
    SetVertScrollBar();
    SetHorzScrollBar();
}

int CLxGridCtrl::ClampVertOffset(int offset, int page) const
{
    // Nothing to scroll leaves no offset: the range [0, total - page + 1] would keep an offset of 1 there, the rows a
    // pixel up with no scroll bar to bring them back.
    if (m_nVertScrollTotal <= 0)
        return 0;
    offset = std::max(0, std::min(offset, m_nVertScrollTotal - page + 1));
    if (m_bVirtualMode && m_nPlainRowHeight > 0) {
        const int rest = offset % m_nPlainRowHeight;
        if (rest > 0) {
            offset -= rest;
            if (offset + m_nVertScrollPage < m_nVertScrollTotal)
                offset += m_nPlainRowHeight;
        }
    }
    return offset;
}

void CLxGridCtrl::SetVertScrollBar()
{
    if (m_wndScrollVert.GetSafeHwnd() == nullptr)
        return;
    const int old = m_nVertScrollOffset;
    if (m_nPlainRowHeight == 0)
        m_nVertScrollOffset = 0;
    if (m_nVertScrollTotal <= m_nVertScrollPage)
        m_nVertScrollTotal = m_nVertScrollPage = 0;
    m_nVertScrollOffset = ClampVertOffset(m_nVertScrollOffset, m_nVertScrollPage);
    if (m_nVertScrollOffset != old)
        OnVScrollStarting(m_nVertScrollOffset, old);
    SetBarRange(m_wndScrollVert, m_nVertScrollTotal, m_nVertScrollPage, m_nVertScrollOffset);
    EnableBar(m_wndScrollVert, m_nVertScrollTotal > 0);
}

void CLxGridCtrl::SetHorzScrollBar()
{
    if (m_wndScrollHorz.GetSafeHwnd() == nullptr)
        return;
    if (m_nHorzScrollPage >= m_nHorzScrollTotal || m_Columns.IsStretchMode())
        m_nHorzScrollPage = m_nHorzScrollTotal = 0;
    // No width to scroll leaves no offset (see ClampVertOffset).
    m_nHorzScrollOffset = m_nHorzScrollTotal <= 0
                              ? 0
                              : std::max(0, std::min(m_nHorzScrollOffset, m_nHorzScrollTotal - m_nHorzScrollPage + 1));
    SetBarRange(m_wndScrollHorz, m_nHorzScrollTotal, m_nHorzScrollPage, m_nHorzScrollOffset);
    EnableBar(m_wndScrollHorz, m_nHorzScrollTotal > 0);
}

// ---- Row positions ----

void CLxGridCtrl::OrderRows()
{
    if (m_bVirtualMode)
        return;
    if (m_bLayoutDirty) {
        SetCurSel(CLxGridItemID(), 0, FALSE);
        m_pLastSelItem = nullptr;
        m_lstOldGroupRows.AddTail(&m_lstGroupRows);
        m_lstGroupRows.RemoveAll();
        m_arrDisplay.RemoveAll();
        if (IsSorted() || IsGrouping())
            OrderRowsWithinMemory();
    }
    if (!m_lstOldGroupRows.IsEmpty())
        FreeOldGroupRows();
    m_bLayoutDirty = FALSE;
}

BOOL CLxGridCtrl::TryReposRows()
{
    try {
        ReposRows();
        return TRUE;
    } catch (const std::bad_alloc&) {
    } catch (CMemoryException* e) {
        e->Delete();
    }
    // What the pass had made goes: its sort state, its display list and its group rows (the rows under them only
    // lose their parent).
    EndSortPass();
    m_arrDisplay.RemoveAll();
    while (!m_lstGroupRows.IsEmpty()) {
        CLxGridRow* group = m_lstGroupRows.RemoveHead();
        group->ReleaseSubItems();
        delete group;
    }
    return FALSE;
}

void CLxGridCtrl::OrderRowsWithinMemory()
{
    if (TryReposRows())
        return;
    // Grouping takes the most memory (a group row for each value): the rows are tried again sorted only, and
    // shown in the order they were added when that fails too. The header and the group-by box show what is kept.
    UINT givenUp = 0;
    if (m_Columns.GetGroupColumnCount() > 0) {
        m_Columns.GroupColumns().RemoveAll();
        givenUp |= orderGroupingGivenUp;
        if (m_Columns.GetSortColumnCount() > 0 && TryReposRows()) {
            OnOrderOutOfMemory(givenUp);
            return;
        }
    }
    if (m_Columns.GetSortColumnCount() > 0) {
        m_Columns.SortColumns().RemoveAll();
        givenUp |= orderSortGivenUp;
    }
    OnOrderOutOfMemory(givenUp);
}

void CLxGridCtrl::OnOrderOutOfMemory(UINT givenUp)
{
    // Posted: the owner's answer (a message box) comes after the layout under way.
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->PostMessage(LXM_GRID_ORDER_OUT_OF_MEMORY, givenUp, reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CLxGridCtrl::RowsPlacedWhenRead() const
{
    return !(m_bPreviewOption && IsReportStyle()) && m_lstMergedItems.IsEmpty();
}

void CLxGridCtrl::BeginRowWalk()
{
    m_nFirstVisibleRow = -1;
    OrderRows();
    m_wndInplaceToolTip.Hide();
    m_bAllRowsFiltered = m_bFilterBar || m_pfnFilterCallback != nullptr;
    m_nNextRowIndex = 0;
    m_nNextRowIndexEnd = -1;
    m_bRowIdsArePositions = FALSE;
}

void CLxGridCtrl::UpdateRowPositions()
{
    m_nFirstVisibleRow = -1;
    // The layout places every row from the scroll offsets again.
    m_sizeRowsMoved = CSize(0, 0);
    if (m_bVirtualMode) {
        PlaceCachedVirtualRows();
        LayoutMergedRanges();
        return;
    }
    // Rows the layout has just measured are only placed where they are in view; the others are placed when read
    // (SyncRowPosition). Placing every row would hold the thread far beyond the 100 ms that issue 88 allows a
    // 2,000,000-row list.
    if (m_rowMeasures.fresh && RowsPlacedWhenRead()) {
        m_rowMeasures.fresh = FALSE;
        PlaceRowsInView();
        return;
    }
    m_rowMeasures.fresh = FALSE;
    BeginRowWalk();
    if (RowsPlacedWhenRead()) {
        MeasureRows();
        PlaceRowsInView();
        m_rowMeasures.fresh = FALSE;
        LayoutMergedRanges();
        return;
    }
    const int base = m_rectList.top - m_nVertScrollOffset;
    int y = base;
    const BOOL ordered = IsSorted() || IsGrouping();
    const auto& list = ordered ? m_arrDisplay : m_arrRows;
    const INT_PTR count = list.GetSize();
    m_rowTops.resize(static_cast<size_t>(count) + 1);
    for (INT_PTR i = 0; i < count; ++i) {
        CLxGridRow* row = list[i];
        m_rowTops[static_cast<size_t>(i)] = y - base;
        row->Reposition(y);
        const CRect& rect = row->GetRect();
        // A row not shown has an empty rectangle at 0, which a list starting at 0 would take for its first row in
        // view, however far the list is scrolled.
        if (m_nFirstVisibleRow == -1 && !rect.IsRectEmpty() && rect.bottom >= m_rectList.top)
            m_nFirstVisibleRow = static_cast<int>(i);
        if (m_bAllRowsFiltered && !rect.IsRectEmpty())
            m_bAllRowsFiltered = FALSE;
    }
    m_bRowIdsArePositions = !ordered;
    m_rowTops[static_cast<size_t>(count)] = y - base;
    m_measured.count = -1;
    LayoutMergedRanges();
}

BOOL CLxGridCtrl::IsRowOrderPlain() const
{
    return !IsSorted() && !IsGrouping() && !m_bFilterBar && !m_bFilterEnabled;
}

BOOL CLxGridCtrl::CanMeasureAddedRowsOnly(int rowHeight, int lineHeight, int groupHeight) const
{
    const MeasuredRows& m = m_measured;
    return m.count > 0 && IsRowOrderPlain() && m.count <= m_arrRows.GetSize() &&
           m_rowTops.size() == static_cast<size_t>(m.count) + 1 && m_arrRows[m.count - 1] == m.last &&
           m.rowHeight == rowHeight && m.lineHeight == lineHeight && m.groupHeight == groupHeight;
}

void CLxGridCtrl::MeasureRows(BOOL addedRowsOnly)
{
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    const INT_PTR count = list.GetSize();
    RowMeasures measures;
    // The heights placing gives the rows (CLxGridRow::ItemsHeight) when no preview text adds to them.
    const int rowHeight = GetRowHeight();
    const int lineHeight = rowHeight - 2 * S(2);
    const int groupHeight = GetGroupRowHeight();
    int y = 0;
    INT_PTR first = 0;
    m_bWalkedAddedRowsOnly = addedRowsOnly && CanMeasureAddedRowsOnly(rowHeight, lineHeight, groupHeight);
    if (m_bWalkedAddedRowsOnly) {
        // The rows walked last keep their tops; those placed since are placed again when next read, as a walk of
        // them all would leave them.
        first = m_measured.count;
        measures = m_measured.totals;
        y = m_rowTops[static_cast<size_t>(first)];
        const INT_PTR lastPlaced = std::min<INT_PTR>(m_nPlacedLast, first - 1);
        for (INT_PTR i = std::max(m_nPlacedFirst, 0); i <= lastPlaced; ++i)
            list[i]->m_nPosScrollY = CLxGridRow::kNotPlaced;
    }
    m_rowTops.resize(static_cast<size_t>(count) + 1);
    for (INT_PTR i = first; i < count; ++i) {
        if (i + static_cast<INT_PTR>(kGridRowsFetchedAhead) < count)
            PrefetchGridRow(list[i + static_cast<INT_PTR>(kGridRowsFetchedAhead)]);
        CLxGridRow* row = list[i];
        m_rowTops[static_cast<size_t>(i)] = y;
        // Written only when they change: a walk that leaves the rows clean costs a read of each.
        if (row->GetRowId() != static_cast<int>(i))
            row->SetRowId(static_cast<int>(i));
        if (row->m_nPosScrollY != CLxGridRow::kNotPlaced)
            row->m_nPosScrollY = CLxGridRow::kNotPlaced;
        if (!row->IsVisible())
            continue;
        ++measures.rows;
        if (row->IsGroup()) {
            ++measures.groups;
            y += groupHeight;
            continue;
        }
        const int extraLines = row->GetLinesNumber() - 1;
        measures.extraLines += extraLines;
        y += rowHeight + extraLines * lineHeight;
    }
    m_rowTops[static_cast<size_t>(count)] = y;
    m_nNextRowIndex = static_cast<int>(count);
    m_bRowIdsArePositions = &list == &m_arrRows;
    if (y > 0)
        m_bAllRowsFiltered = FALSE;
    m_measured.count = IsRowOrderPlain() ? static_cast<int>(count) : -1;
    m_measured.totals = measures;
    m_measured.rowHeight = rowHeight;
    m_measured.lineHeight = lineHeight;
    m_measured.groupHeight = groupHeight;
    m_measured.last = count > 0 ? list[count - 1] : nullptr;
    m_nPlacedFirst = 0x7FFFFFFF;
    m_nPlacedLast = -1;
    measures.fresh = TRUE;
    m_rowMeasures = measures;
}

void CLxGridCtrl::PlaceRowsInView()
{
    m_nFirstVisibleRow = FindFirstVisiblePosition();
    const int count = GetPositionCount();
    for (int i = std::max(m_nFirstVisibleRow, 0); m_nFirstVisibleRow >= 0 && i < count; ++i) {
        int y = m_rectList.top - m_nVertScrollOffset + m_rowTops[static_cast<size_t>(i)];
        if (y >= m_rectList.bottom)
            break;
        GetRowAtPosition(i)->Place(y, FALSE);
    }
}

int CLxGridCtrl::FindFirstVisiblePosition(int offset) const
{
    // The tops of the walked rows rise with the list; a row shown has a next top above its own.
    const int count = static_cast<int>(m_rowTops.size()) - 1;
    if (count <= 0 || count != GetPositionCount())
        return -1;
    const auto tops = m_rowTops.begin() + 1;
    int i = static_cast<int>(std::lower_bound(tops, m_rowTops.end(), offset) - tops);
    if (i < count && m_rowTops[static_cast<size_t>(i) + 1] == m_rowTops[static_cast<size_t>(i)])
        i = static_cast<int>(std::upper_bound(tops, m_rowTops.end(), m_rowTops[static_cast<size_t>(i)]) - tops);
    return i < count ? i : -1;
}

void CLxGridCtrl::PlaceCachedVirtualRows()
{
    // The rows already made keep no layout of their own: each is placed again by its row number, as a row
    // made now would be (GetVirtualRow), so cells follow a resized column, a new row height or a moved list.
    m_RowCache.ForEachRow([this](int index, CLxGridRow* row) {
        int y = m_rectList.top + index * m_nPlainRowHeight - m_nVertScrollOffset - 1;
        m_nNextRowIndex = index;
        row->Reposition(y);
    });
}

void CLxGridCtrl::SyncRowPosition(CLxGridRow* row)
{
    if (row == nullptr)
        return;
    // The rows follow the scroll offsets less what OffsetRows moved them by.
    const int x = m_nHorzScrollOffset - m_sizeRowsMoved.cx;
    const int y = m_nVertScrollOffset - m_sizeRowsMoved.cy;
    if (row->m_nPosScrollY == CLxGridRow::kNotPlaced)
        PlaceRowNow(row);
    const int dx = row->m_nPosScrollX - x;
    const int dy = row->m_nPosScrollY - y;
    row->m_nPosScrollX = x;
    row->m_nPosScrollY = y;
    if (dx != 0)
        row->Shift(dx, 0);
    if (dy != 0)
        row->Shift(0, dy);
}

void CLxGridCtrl::PlaceRowNow(CLxGridRow* row)
{
    const int position = row->GetRowId();
    if (position < 0 || position >= GetPositionCount() || GetRowAtPosition(position) != row ||
        static_cast<size_t>(position) >= m_rowTops.size()) {
        // Not in the list any more: left where it was.
        row->m_nPosScrollX = m_nHorzScrollOffset - m_sizeRowsMoved.cx;
        row->m_nPosScrollY = m_nVertScrollOffset - m_sizeRowsMoved.cy;
        return;
    }
    int y = m_rectList.top - m_nVertScrollOffset + m_rowTops[static_cast<size_t>(position)];
    row->Place(y, FALSE);
}

void CLxGridCtrl::OffsetRows(int dx, int dy)
{
    m_wndInplaceToolTip.Deactivate();
    m_sizeRowsMoved += CSize(dx, dy);
    if (m_bVirtualMode) {
        // Every cached row moves; the first visible row is the lowest row number reaching the list top.
        m_nFirstVisibleRow = -1;
        m_RowCache.ForEachRow([this](int index, CLxGridRow* row) {
            SyncRowPosition(row);
            if (row->GetRect().bottom >= m_rectList.top && (m_nFirstVisibleRow < 0 || index < m_nFirstVisibleRow))
                m_nFirstVisibleRow = index;
        });
        return;
    }
    // Only the rows in view are moved now; any other row follows when it is next read (SyncRowPosition). Moving
    // every row would cost a walk of the whole list on each scroll step: at 2,000,000 rows far beyond the 20 ms a
    // page that issue 88 asks for.
    m_nFirstVisibleRow = FindFirstVisiblePosition(m_nVertScrollOffset - m_sizeRowsMoved.cy);
    const int count = GetPositionCount();
    for (int i = std::max(m_nFirstVisibleRow, 0); m_nFirstVisibleRow >= 0 && i < count; ++i) {
        CLxGridRow* row = GetRowAtPosition(i);
        SyncRowPosition(row);
        if (row->GetRect().top > m_rectList.bottom)
            break;
    }
}

void CLxGridCtrl::MoveFocusedButtons()
{
    if (m_pFocusedRow != nullptr) {
        SyncRowPosition(m_pFocusedRow);
        m_pFocusedRow->AdjustButtonRects();
    }
}

// One corner of the selection frame: its item's rectangle, else its row's (narrowed to the cells), else empty.
CRect CLxGridCtrl::SelectionCornerRect(int column, int rowIndex, BOOL first, BOOL& hasItem)
{
    CLxGridRow* row = rowIndex >= 0 ? GetRow(rowIndex) : nullptr;
    SyncRowPosition(row);
    CLxGridItem* item = row != nullptr ? row->GetItem(column) : nullptr;
    hasItem = item != nullptr;
    CRect rect = item != nullptr ? item->GetRect() : (row != nullptr ? row->GetRect() : CRect());
    const CLxGridItemID& end = first ? m_idActive : m_idLastSel;
    if ((m_bFilterBar || m_bFilterEnabled) && end.m_nRow == -1 && end.m_nColumn >= 0) {
        m_Columns.GetColumnRect(column, rect);
        rect.top = m_rectList.top;
        rect.bottom = m_rectList.bottom;
    } else if (item == nullptr && row != nullptr) {
        if (first)
            rect.right = std::max(rect.right - 1, rect.left);
        const int indents = GetGroupingIndent() + GetTreeColumnIndent();
        rect.left = std::min(rect.left + indents, rect.right);
        if (m_Columns.HasFrozenColumns() && m_nHorzScrollOffset > 0)
            rect.left = std::min(static_cast<int>(rect.right), static_cast<int>(m_rectList.left) + indents);
    } else if (item != nullptr && item->GetMergedRange() != nullptr) {
        CRect merged;
        item->GetMergedRect(merged);
        if (!merged.IsRectEmpty())
            rect = merged;
    }
    return rect;
}

CRect CLxGridCtrl::GetSelectionBounds()
{
    m_rectSelBoundsWork.SetRectEmpty();
    // The frame is drawn around a single range only.
    if (!IsSelectionBorderEnabled() || m_lstSel.GetCount() != 1)
        return CRect();
    const CLxGridRange& range = *m_lstSel.GetHead();
    BOOL firstItem = FALSE, secondItem = FALSE;
    const CRect first = SelectionCornerRect(range.m_nLeft, range.m_nTop, TRUE, firstItem);
    const CRect second = SelectionCornerRect(range.m_nRight, range.m_nBottom, FALSE, secondItem);
    auto widened = [](CRect rect) {
        if (!rect.IsRectEmpty()) {
            rect.left -= 2;
            rect.top -= 1;
            rect.right += 2;
            rect.bottom += 2;
        }
        return rect;
    };
    CRect bounds;
    bounds.UnionRect(first, second);
    bounds = widened(bounds);
    m_rectSelBoundsWork = bounds;
    if (m_Columns.HasFrozenColumns() && m_nHorzScrollOffset > 0 && firstItem && secondItem) {
        const int edge = m_rectList.left + m_Columns.GetFrozenWidth();
        const BOOL firstFrozen = m_Columns.IsFrozenColumn(range.m_nLeft);
        const BOOL secondFrozen = m_Columns.IsFrozenColumn(range.m_nRight);
        if (!firstFrozen && !secondFrozen) {
            m_rectSelBoundsWork.left = std::min(edge, static_cast<int>(m_rectSelBoundsWork.right));
        } else if (firstFrozen != secondFrozen) {
            CRect both;
            both.UnionRect(first, second);
            both.left = std::max(both.left, (firstFrozen ? first : second).left);
            both = widened(both);
            both.right = std::max(static_cast<int>(both.right), edge);
            m_rectSelBoundsWork = bounds = both;
        }
    } else if (m_bRowHeader) {
        m_rectSelBoundsWork.left = std::min(m_rectList.left, m_rectSelBoundsWork.right);
    }
    if (m_bFilterBar && !m_rectFilterBar.IsRectEmpty() && m_rectSelBoundsWork.top < m_rectFilterBar.bottom)
        m_rectSelBoundsWork.top = std::min(m_rectFilterBar.bottom, m_rectSelBoundsWork.bottom);
    return bounds;
}

// ---- Scrolling ----

void CLxGridCtrl::OnSize(UINT type, int cx, int cy)
{
    CLxWnd::OnSize(type, cx, cy);
    SetEndEditReason(endEditByLayoutChange, FALSE, FALSE);
    EndEditItem(FALSE);
    AdjustLayout();
}

CScrollBar* CLxGridCtrl::GetScrollBarCtrl(int bar) const
{
    const CLxScrollBar* control = bar == SB_HORZ ? &m_wndScrollHorz : (bar == SB_VERT ? &m_wndScrollVert : nullptr);
    return control != nullptr && control->GetSafeHwnd() != nullptr ? const_cast<CLxScrollBar*>(control) : nullptr;
}

BOOL CLxGridCtrl::ScrollingBlocked() const
{
    return m_nDraggedColumn >= 0 || m_bHeaderDragging || m_bColumnResizing ||
           (m_bMouseTracking && !m_bScrollStepRunning);
}

void CLxGridCtrl::ScrollVertTo(int offset)
{
    const int old = m_nVertScrollOffset;
    if (offset == old)
        return;
    OnVScrollStarting(offset, old);
    const BOOL moving = CanMoveRowsPicture(old - offset);
    // The picture moved must be the current one: what waits to be painted is painted first.
    if (moving)
        UpdateWindow();
    m_nVertScrollOffset = offset;
    // The rows are moved by the step through OffsetRows, not by the new offset itself.
    m_sizeRowsMoved.cy -= old - offset;
    m_wndScrollVert.SetScrollPos(offset, TRUE);
    OffsetRows(0, old - offset);
    OnLayoutChanged();
    m_rectSelBounds = GetSelectionBounds();
    if (moving) {
        MoveRowsPicture(old - offset);
    } else {
        // The paint fills its own background: no erase message is needed.
        InvalidateRect(m_rectList, FALSE);
        InvalidateRect(m_rectRowHeader, FALSE);
    }
    MoveFocusedButtons();
    OnVScrolled(offset, old);
    UpdateWindow();
}

CRect CLxGridCtrl::GetRowsScrollArea() const
{
    CRect area = m_rectList;
    if (!m_rectRowHeader.IsRectEmpty())
        area.left = std::min(m_rectRowHeader.left, area.left);
    return area;
}

BOOL CLxGridCtrl::CanMoveRowsPicture(int dy) const
{
    const CRect area = GetRowsScrollArea();
    if (GetSafeHwnd() == nullptr || !IsWindowVisible() || area.IsRectEmpty() || std::abs(dy) >= area.Height())
        return FALSE;
    // Fixed group captions and the list's message stay where they are; drag feedback and editors sit over the rows.
    if (m_bFixedGroupCaptions || IsEmpty() || m_bAllRowsFiltered || m_bDragSelectedItems)
        return FALSE;
    if (m_pFocusedRow != nullptr && m_pFocusedRow->GetInPlaceEdit() != nullptr)
        return FALSE;
    // A patterned background is aligned to the window, not to the rows.
    LOGBRUSH brush = {};
    return m_brBackground.GetSafeHandle() == nullptr ||
           (::GetObject(m_brBackground.GetSafeHandle(), sizeof(brush), &brush) != 0 && brush.lbStyle == BS_SOLID);
}

void CLxGridCtrl::MoveRowsPicture(int dy)
{
    // Grid lines, the selection frame and the tree lines reach a few pixels past their row: the seam is redrawn.
    const int seamMargin = 3;
    const CRect area = GetRowsScrollArea();
    ScrollWindowEx(0, dy, area, area, nullptr, nullptr, SW_INVALIDATE);
    CRect uncovered = area;
    if (dy > 0)
        uncovered.bottom = std::min(static_cast<int>(area.top) + dy + seamMargin, static_cast<int>(area.bottom));
    else
        uncovered.top = std::max(static_cast<int>(area.bottom) + dy - seamMargin, static_cast<int>(area.top));
    InvalidateRect(uncovered, FALSE);
    // The last row's bottom line falls on the first pixel row under the area.
    InvalidateRect(CRect(area.left, area.bottom, area.right, area.bottom + 1), FALSE);
}

void CLxGridCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (ScrollingBlocked())
        return;
    CWnd* editor = m_pFocusedRow != nullptr ? m_pFocusedRow->GetInPlaceEdit() : nullptr;
    if (bar != nullptr && editor != nullptr && bar->GetSafeHwnd() == editor->GetSafeHwnd())
        return;
    SetEndEditReason(endEditByVertScroll, FALSE, FALSE);
    EndEditItem(TRUE);
    int position = static_cast<int>(pos);
    if ((code == SB_THUMBTRACK || code == SB_THUMBPOSITION) && m_wndScrollVert.GetSafeHwnd() != nullptr) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_TRACKPOS};
        if (::GetScrollInfo(m_wndScrollVert.GetSafeHwnd(), SB_CTL, &info))
            position = info.nTrackPos;
    }
    int page = m_nVertScrollPage;
    if (m_bVirtualMode && m_nPlainRowHeight > 0)
        page = std::max(m_nVertScrollPage / m_nPlainRowHeight, 1) * m_nPlainRowHeight;
    int offset = m_nVertScrollOffset;
    switch (code) {
    case SB_LINEUP: offset -= m_nPlainRowHeight; break;
    case SB_LINEDOWN: offset += m_nPlainRowHeight; break;
    case SB_PAGEUP: offset -= page; break;
    case SB_PAGEDOWN: offset += page; break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = m_nVertScrollTotal; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = position; break;
    default: return;
    }
    ScrollVertTo(ClampVertOffset(offset, page));
}

void CLxGridCtrl::ScrollHorzTo(int offset)
{
    const int old = m_nHorzScrollOffset;
    if (offset == old)
        return;
    OnHScrollStarting(offset, old);
    m_nHorzScrollOffset = offset;
    // The rows are moved by the step through OffsetRows, not by the new offset itself.
    m_sizeRowsMoved.cx -= old - offset;
    m_wndScrollHorz.SetScrollPos(offset, TRUE);
    CRect scrolled = m_rectList;
    if (m_bRowHeader)
        scrolled.left = std::min(m_rectRowHeader.right, m_rectList.right);
    if (m_Columns.HasFrozenColumns()) {
        const int frozen = m_Columns.GetFrozenWidth();
        scrolled.left = scrolled.left + frozen < scrolled.right ? scrolled.left + frozen : scrolled.right;
    }
    OffsetRows(old - offset, 0);
    OnLayoutChanged();
    m_rectSelBounds = GetSelectionBounds();
    if (m_bFixedGroupCaptions || IsEmpty() || m_bAllRowsFiltered)
        InvalidateRect(m_rectList);
    else
        ScrollWindow(old - offset, 0, m_rectList, scrolled);
    OnHScrolled(offset, old);
    if (!m_rectHeader.IsRectEmpty())
        InvalidateRect(m_rectHeader);
    if (m_nTopMargin > 0)
        InvalidateRect(GetTopMarginRect());
    if (m_nBottomMargin > 0)
        InvalidateRect(GetBottomMarginRect());
    RepositionFilterBarEdits();
    if (!m_rectFilterBar.IsRectEmpty()) {
        InvalidateRect(m_rectFilterBar);
        UpdateWindow();
    }
}

void CLxGridCtrl::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    // A header item dragged to the header's edge scrolls the columns; other header drags do not.
    if (((m_nDraggedColumn >= 0 || m_bHeaderDragging) && !m_bHeaderAutoScroll) || m_bColumnResizing ||
        (m_bMouseTracking && !m_bScrollStepRunning))
        return;
    SetEndEditReason(endEditByLayoutChange, FALSE, FALSE);
    EndEditItem(FALSE);
    int position = static_cast<int>(pos);
    if ((code == SB_THUMBTRACK || code == SB_THUMBPOSITION) && m_wndScrollHorz.GetSafeHwnd() != nullptr) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_TRACKPOS};
        if (::GetScrollInfo(m_wndScrollHorz.GetSafeHwnd(), SB_CTL, &info))
            position = info.nTrackPos;
    }
    const int line = std::max(m_nRowHeight, 1);
    int offset = m_nHorzScrollOffset;
    switch (code) {
    case SB_LINELEFT: offset -= line; break;
    case SB_LINERIGHT: offset += line; break;
    case SB_PAGELEFT: offset -= m_nHorzScrollPage; break;
    case SB_PAGERIGHT: offset += m_nHorzScrollPage; break;
    case SB_LEFT: offset = 0; break;
    case SB_RIGHT: offset = m_nHorzScrollTotal; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = position; break;
    default: return;
    }
    // No width to scroll leaves no offset (see ClampVertOffset).
    offset = m_nHorzScrollTotal <= 0
                 ? 0
                 : std::max(0, std::min(offset, m_nHorzScrollTotal - m_nHorzScrollPage + 1));
    ScrollHorzTo(offset);
}

BOOL CLxGridCtrl::IsInsidePopupMenu() const
{
    CWnd* menu = LxToolbarServices().ActivePopupMenu();
    return menu != nullptr && m_hWnd != nullptr && ::IsChild(menu->GetSafeHwnd(), m_hWnd);
}

BOOL CLxGridCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // A wheel turn meant for an open popup menu does not scroll a grid outside it.
    if (LxToolbarServices().ActivePopupMenu() != nullptr && !IsInsidePopupMenu())
        return TRUE;
    if (ScrollingBlocked())
        return FALSE;
    if ((flags & MK_CONTROL) != 0) {
        ScreenToClient(&point);
        point -= m_rectList.TopLeft();
        SetScale(m_dScale + (delta > 0 ? 0.1 : -0.1), TRUE, point.x, point.y);
        return TRUE;
    }
    if (m_nVertScrollPage >= m_nVertScrollTotal)
        return FALSE;
    if ((m_fWheelRemainder > 0 && delta < 0) || (m_fWheelRemainder < 0 && delta > 0))
        m_fWheelRemainder = 0;
    UINT lines = 0;
    if (!::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        lines = 1;
    if (lines == WHEEL_PAGESCROLL) {
        OnVScroll(delta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        return TRUE;
    }
    const float turned = static_cast<float>(delta) / 120.0f * static_cast<float>(lines) + m_fWheelRemainder;
    const int whole = static_cast<int>(turned);
    m_fWheelRemainder = turned - static_cast<float>(whole);
    const int steps = std::abs(whole);
    if (m_nWheelLineLimit == -1 || steps < m_nWheelLineLimit) {
        for (int i = 0; i < steps; ++i)
            OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    } else if (!ScrollingBlocked()) {
        // One jump, ending an edit as every other vertical scroll does.
        SetEndEditReason(endEditByVertScroll, FALSE, FALSE);
        EndEditItem(TRUE);
        const int move = steps * m_nPlainRowHeight * (delta > 0 ? -1 : 1);
        ScrollVertTo(ClampVertOffset(m_nVertScrollOffset + move, m_nVertScrollPage));
    }
    return TRUE;
}

void CLxGridCtrl::EnsureVisible(CLxGridRow* row, BOOL expandParents)
{
    if (m_nPlainRowHeight == 0 || row == nullptr)
        return;
    if (expandParents)
        for (CLxGridRow* parent = row->GetParent(); parent != nullptr; parent = parent->GetParent())
            parent->Expand(TRUE);
    SyncRowPosition(row);
    const CRect rect = row->GetRect();
    // A row not shown (its empty rectangle lies at 0) has no place to scroll to. The focused cell's button needs no
    // emptying first: the scroll moves it with its row's picture or repaints the whole list, and it is placed anew.
    if (!rect.IsRectEmpty() && (rect.top < m_rectList.top - 1 || rect.bottom > m_rectList.bottom)) {
        const int offset = rect.bottom > m_rectList.bottom ? rect.bottom + m_nVertScrollOffset - m_rectList.bottom
                                                           : rect.top + m_nVertScrollOffset - m_rectList.top;
        m_wndScrollVert.SetScrollPos(offset, FALSE);
        OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(offset), &m_wndScrollVert);
        MoveFocusedButtons();
    }
    CLxGridItem* item = m_bSingleSel || m_pLastSelItem != nullptr ? m_pFocusedItem : nullptr;
    if (m_bVirtualMode) {
        // No item pointers are kept in virtual mode: the cell comes from its cached row.
        const BOOL lastUnset =
            m_idLastSel.m_nRow < 0 && m_idLastSel.m_nColumn < 0 && !(m_idLastSel == CLxGridItemID(-2, -2));
        const CLxGridItemID& id = m_bSingleSel || lastUnset ? m_idActive : m_idLastSel;
        const CLxGridRow* cached = GetRow(id.m_nRow);
        item = cached != nullptr ? cached->GetItem(id.m_nColumn) : nullptr;
    }
    if (item == nullptr || m_bWholeRowSel)
        return;
    SyncRowPosition(item->GetParentRow());
    const CRect cell = item->GetRect();
    int limit = m_rectList.left;
    if (m_nHorzScrollOffset > 0 && !m_Columns.IsFrozenColumn(item->GetColumnId()))
        limit += m_Columns.GetFrozenWidth();
    const BOOL leftOut = cell.left < limit - 1;
    const BOOL rightOut = cell.right > m_rectList.right;
    if (leftOut == rightOut)
        return;
    const int offset = rightOut ? cell.right + m_nHorzScrollOffset - m_rectList.right
                                : cell.left + m_nHorzScrollOffset - limit;
    m_wndScrollHorz.SetScrollPos(offset, FALSE);
    OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(offset), &m_wndScrollHorz);
    MoveFocusedButtons();
}

// ---- The in-place tooltip over a cut text ----

BOOL CLxGridCtrl::UpdateInplaceToolTip(CPoint point)
{
    if (IsHeaderDragActive() || m_bHeaderDragging || m_bColumnResizing || m_bScrollStepRunning ||
        GetSafeHwnd() == nullptr)
        return FALSE;
    // The mouse belongs to an open popup menu elsewhere.
    if (LxToolbarServices().ActivePopupMenu() != nullptr && !IsInsidePopupMenu())
        return FALSE;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_wndInplaceToolTip.GetSafeHwnd() != nullptr && m_wndInplaceToolTip.IsWindowVisible() &&
        m_wndInplaceToolTip.GetItemRect().PtInRect(screen))
        return FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    // The chooser's rectangle is kept after it closes: only an open chooser keeps the cells under it tipless.
    const BOOL overChooser = IsColumnChooserVisible() && m_rectColumnChooser.PtInRect(screen);
    CLxGridRow* row = m_bInplaceToolTips && !overChooser ? HitTest(point, id, item) : nullptr;
    CString text;
    CRect rect;
    if (row != nullptr)
        GetInplaceToolTipText(row, item, point, text, rect);
    if (text.IsEmpty() || rect.IsRectEmpty()) {
        m_wndInplaceToolTip.Deactivate();
        return FALSE;
    }
    ClientToScreen(rect);
    // A tip the user hid (a press over it) stays hidden until the pointer reaches another rectangle.
    if (rect.TopLeft() == m_wndInplaceToolTip.GetItemRect().TopLeft())
        return TRUE;
    m_wndInplaceToolTip.SetTextMargin(S(3));
    m_wndInplaceToolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGridFont()));
    m_wndInplaceToolTip.SetMultiLine(row->GetLinesNumber() > 1);
    m_wndInplaceToolTip.Track(rect, text);
    SetCapture();
    return TRUE;
}

// The text the in-place tooltip shows at a point of a row, and the client rectangle it covers: a cell's text
// over its value, or, off the cells, the row's own caption over its text rectangle; the cell of an automatic
// group row is not shown, so there the row's description covers the row.
void CLxGridCtrl::GetInplaceToolTipText(CLxGridRow* row, CLxGridItem* item, CPoint point, CString& text, CRect& rect)
{
    if (item != nullptr && row->IsAutoGroup()) {
        text = row->GetDescription();
        rect = row->GetRect();
        return;
    }
    if (item != nullptr) {
        if (item->IsInPlaceEditing())
            return;
        text = item->GetClipboardText();
        rect = item->GetValueRect();
        return;
    }
    rect = row->GetTextRect();
    if (!rect.IsRectEmpty() && point.x >= rect.left)
        text = row->GetExportText();
}
