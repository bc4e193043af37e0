// CLxGridCtrl: mouse presses, releases and double clicks in every area of the control.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

namespace {

constexpr UINT_PTR pendingClickTimer = 1;
constexpr int columnHitTolerance = 2;

} // namespace

BOOL CLxGridCtrl::IsPrimaryButtonDown() const
{
    // The thread's key state is the state as of the message being handled, which is what a press asks about.
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return ::GetKeyState(button) < 0;
}

BOOL CLxGridCtrl::HitDivider(CPoint point, int& column) const
{
    // Dividers can be caught below the header too, unless the control keeps resizing to its header.
    if (CanResizeColumnsOutsideHeader() && m_rectList.PtInRect(point))
        point.y = m_rectHeader.top;
    int area = -1;
    column = m_Columns.HitTestColumn(point.x, point.y, TRUE, columnHitTolerance, &area);
    return column >= 0 && area == 1;
}

// ---- Left button ----

void CLxGridCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    CLxWnd::OnLButtonDown(flags, point);
    SetFilterBarFocusColumn(-1);
    SetFocus();
    CRect itemRect;
    const int groupColumn = m_bGroupByBox ? HitTestGroupByBoxItem(point, &itemRect) : -1;
    if (groupColumn >= 0) {
        m_ptClick = point;
        StartHeaderDrag(groupColumn, itemRect, TRUE, FALSE);
        return;
    }
    int column = -1;
    if (HitDivider(point, column)) {
        if (!IsPrimaryButtonDown() || !m_Columns.IsColumnResizable(column))
            return;
        SetCapture();
        m_nResizedColumn = column;
        CRect rect;
        m_Columns.GetColumnRect(column, rect);
        m_bColumnResizing = TRUE;
        OnInvertTracker(rect.right);
        return;
    }
    if (m_bDragByBorder && HitTestDragFrame(point) && StartDragSelection(point))
        return;
    int area = -1;
    column = m_Columns.HitTestColumn(point.x, point.y, FALSE, columnHitTolerance, &area);
    if (column >= 0) {
        OnClickHeader(column, point, area);
        return;
    }
    if (m_bRowHeader && m_rectSelectAll.PtInRect(point)) {
        OnSelectAllAreaClick();
        return;
    }
    CRect rowRect;
    if (CLxGridRow* row = HitTestRowHeader(point, &rowRect)) {
        if (!m_bSingleSel || row->CanBeSelected())
            OnClickRowHeader(row, point, rowRect);
        return;
    }
    ListPress(point);
}

BOOL CLxGridCtrl::ListPress(CPoint point)
{
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    int area = -1;
    CLxGridRow* row = HitTest(point, id, item, &area);
    if (m_bSingleSel && row != nullptr && !row->CanBeSelected())
        return FALSE;
    const BOOL noSelect = (id.IsNoCell() && !m_bClickEmptyClears) ||
                          (area == CLxGridRow::HitCheckBox && !m_bCheckBoxClickSelects);
    const BOOL firstClick = !(id == m_idLastSel);
    const BOOL onButton = item != nullptr && item->GetButtonRect().PtInRect(point);
    if (m_bDragSelectedItems && IsItemSelected(id) && !(IsCtrlDown() && m_bCtrlClickDeselects) && !onButton &&
        area != CLxGridRow::HitExpandBox && area != CLxGridRow::HitCheckBox && StartDragSelection(point))
        return TRUE;
    if (!noSelect) {
        DWORD mode = id.IsNoCell() ? 0 : ClickSelMode(TRUE);
        if (mode != 0 && row != nullptr && id.IsRow())
            mode |= DIRU_GRID_SEL_ROWS;
        if (mode != 0 && id.IsColumn())
            mode |= DIRU_GRID_SEL_COLUMNS;
        SelectByClick(id, mode, item);
    }
    if (id.IsNoCell() || row == nullptr)
        return TRUE;
    EnsureVisible(row, FALSE);
    if (area == CLxGridRow::HitCheckBox) {
        // Scrolling may have fetched rows and dropped this one from a virtual grid's cache.
        if (m_bVirtualMode)
            row = GetRow(id.m_nRow);
        OnRowCheckBoxClick(row);
        return TRUE;
    }
    // A virtual grid keeps no row pointers: the focused row comes from the row cache, after any scrolling.
    CLxGridRow* focused = KeyFocusedRow();
    CLxGridItem* focusedItem = KeyFocusedItem();
    if (!(id == m_idActive) || focused == nullptr || (area == CLxGridRow::HitValue && focusedItem == nullptr))
        return TRUE;
    if (area == CLxGridRow::HitExpandBox) {
        focused->Expand(!focused->IsExpanded());
    } else if (area == CLxGridRow::HitRow) {
        focused->OnClickRow(point);
        StartDragScroll();
    } else if (area == CLxGridRow::HitValue && focused->IsEnabled() && focusedItem->IsEnabled()) {
        if (onButton || m_bSingleSel) {
            OnClickValue(focusedItem, WM_LBUTTONDOWN, point, firstClick, onButton);
            return TRUE;
        }
        // A click that waits for the release: moving far enough first turns it into a drag selection.
        SetTimer(pendingClickTimer, 200, nullptr);
        m_bClickPending = TRUE;
        m_ptClick = point;
        m_bFirstClick = firstClick;
        m_bClickOnButton = onButton;
        m_bHeaderDragSelect = m_bRowHeaderDragSelect = FALSE;
        StartDragScroll();
    }
    return TRUE;
}

void CLxGridCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    CLxWnd::OnLButtonUp(flags, point);
    if (IsHeaderDragActive()) {
        OnHeaderDragEnd(point, TRUE);
        return;
    }
    if (m_bColumnResizing) {
        EndColumnResize(point, TRUE);
        return;
    }
    if (m_bMouseTracking) {
        StopDragScroll();
        if (m_bClickPending) {
            KillTimer(pendingClickTimer);
            m_bClickPending = FALSE;
            CRect rect;
            if (m_bRowHeaderDragSelect) {
                m_bRowHeaderDragSelect = FALSE;
                if (CLxGridRow* row = HitTestRowHeader(point, &rect))
                    OnRowHeaderClicked(row, rect);
            } else if (m_bHeaderDragSelect) {
                m_bHeaderDragSelect = FALSE;
                const int column = m_Columns.HitTestColumn(point.x, point.y, FALSE, columnHitTolerance);
                if (column >= 0)
                    OnHeaderColumnClick(column);
            } else if (CLxGridItem* item = KeyFocusedItem()) {
                PerformHeldClick(item, point);
            }
        }
        m_ptClick = CPoint(0, 0);
        return;
    }
    if (m_bDragPending)
        ReleaseItemDrag(point);
}

void CLxGridCtrl::ReleaseItemDrag(CPoint point)
{
    // The press was inside the selection and never became a drag: it was a plain click after all.
    m_bDragPending = FALSE;
    CRect rect;
    if (CLxGridRow* row = HitTestRowHeader(point, &rect)) {
        OnRowHeaderClicked(row, rect);
        SelectRow(row->GetRowId(), TRUE);
    } else {
        CLxGridItemID id;
        CLxGridItem* item = nullptr;
        HitTest(point, id, item);
        SelectByClick(id, DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_CLICK, item);
        CLxGridItem* focused = KeyFocusedItem();
        if (focused != nullptr && focused->IsEnabled())
            PerformHeldClick(focused, point);
    }
    StopDragSelection();
}

void CLxGridCtrl::PerformHeldClick(CLxGridItem* item, CPoint release)
{
    OnClickValue(item, WM_LBUTTONDOWN, m_ptClick, m_bFirstClick, m_bClickOnButton);
    // The press reached the editor the click may have opened: the release follows, or the editor would go on
    // selecting text as the mouse moves with no button down.
    if (!m_bClickOnButton)
        item->OnEditMouseMessage(WM_LBUTTONUP, release);
}

void CLxGridCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    CLxWnd::OnLButtonDblClk(flags, point);
    if (m_rectHeader.PtInRect(point)) {
        if (IsHeaderDragActive() || m_bColumnResizing || m_bMouseTracking)
            return;
        int area = -1;
        const int column = m_Columns.HitTestColumn(point.x, point.y, TRUE, columnHitTolerance, &area);
        if (column >= 0 && area == 1)
            OnHeaderColumnDblClick(column);
        return;
    }
    CRect rect;
    if (CLxGridRow* row = HitTestRowHeader(point, &rect)) {
        OnRowHeaderDblClick(row, point, rect);
        return;
    }
    CLxGridRow* row = KeyFocusedRow();
    if (row == nullptr)
        return;
    SyncRowPosition(row);
    if (!row->GetRect().PtInRect(point))
        return;
    if (row->IsGroup()) {
        CLxGridItemID id;
        CLxGridItem* item = nullptr;
        int area = -1;
        HitTest(point, id, item, &area);
        // The press already toggled the expand box; the check box is not a caption.
        if (area != CLxGridRow::HitExpandBox && area != CLxGridRow::HitCheckBox)
            row->Expand(!row->IsExpanded());
        return;
    }
    if (!row->IsEnabled())
        return;
    CWnd* editor = row->GetInPlaceEdit();
    SetBeginEditReason(beginEditByDblClick);
    if (EditItem(row, nullptr) && editor != nullptr && editor->GetSafeHwnd() != nullptr) {
        editor->SendMessage(WM_LBUTTONDOWN, 0, 0);
        editor->SendMessage(WM_LBUTTONUP, 0, 0);
        SetEditSelection(GetEditSelectionFlags(KeyFocusedItem(), beginEditByDblClick));
    }
    row->OnDblClick(point);
}

BOOL CLxGridCtrl::OnClickValue(CLxGridItem* item, UINT message, CPoint point, BOOL firstClick, BOOL onButton)
{
    CLxGridRow* row = KeyFocusedRow();
    if (row == nullptr || item == nullptr)
        return FALSE;
    if (IsEditable() && item->IsAllowEdit() && (!firstClick || IsEditOnClickEnabled())) {
        SetBeginEditReason(beginEditByClick);
        EditItem(row, &point);
        SetEditSelection(GetEditSelectionFlags(item, beginEditByClick));
    }
    if (onButton) {
        const CLxGridRow* edited = EditFocusedRow();
        if (edited != nullptr && edited->m_bInPlaceEdit && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        item->DoClickValue(point);
        return TRUE;
    }
    return item->OnEditMouseMessage(message, point);
}

// ---- Right button ----

void CLxGridCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    CLxWnd::OnRButtonDown(flags, point);
    if (IsHeaderDragActive() || m_bColumnResizing || m_bMouseTracking)
        return;
    SetFocus();
    if (CanResizeColumnsOutsideHeader() && point.y >= m_rectList.top &&
        m_Columns.HitTestColumn(point.x, m_rectHeader.top, TRUE, columnHitTolerance) >= 0)
        return;
    const int column = m_Columns.HitTestColumn(point.x, point.y, FALSE, columnHitTolerance);
    if (column >= 0) {
        OnHeaderColumnRightClick(column);
        return;
    }
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    int area = -1;
    CLxGridRow* row = HitTest(point, id, item, &area);
    if (row != nullptr && !row->CanBeSelected())
        return;
    // A right click on the selection keeps it, so that a context menu can act on all of it.
    const BOOL keep =
        (id.IsNoCell() && !m_bClickEmptyClears) ||
        (row != nullptr && (item != nullptr ? IsItemSelected(id) : (row == EditFocusedRow() || row->IsSelected())));
    const BOOL firstClick = !(id == m_idLastSel);
    if (!keep)
        SelectByClick(id, id.IsNoCell() ? 0 : ClickSelMode(TRUE), item, FALSE);
    if (id.IsNoCell() || row == nullptr)
        return;
    EnsureVisible(row, FALSE);
    CLxGridRow* focusedRow = KeyFocusedRow();
    if (!(id == m_idActive) || focusedRow == nullptr || KeyFocusedItem() == nullptr)
        return;
    if (area == CLxGridRow::HitRow) {
        focusedRow->OnRightClickRow(point);
        return;
    }
    if (area != CLxGridRow::HitValue)
        return;
    focusedRow->OnRightClickItem(point, firstClick);
    if (focusedRow->IsEnabled() && !firstClick && !keep) {
        SetBeginEditReason(beginEditByClick, IsShiftDown(), IsCtrlDown());
        EditItem(focusedRow, &point);
        // The press reaches the new editor, so that its own context menu follows.
        CLxGridItem* focused = EditFocusedItem();
        const CLxGridRow* edited = EditFocusedRow();
        if (edited != nullptr && edited->m_bInPlaceEdit && focused != nullptr &&
            !focused->GetButtonRect().PtInRect(point))
            focused->OnEditMouseMessage(WM_RBUTTONDOWN, point);
    }
}

void CLxGridCtrl::OnRButtonUp(UINT flags, CPoint point)
{
    CLxWnd::OnRButtonUp(flags, point);
    if (IsHeaderDragActive())
        OnHeaderDragEnd(CPoint(-1, -1), FALSE);
    if (m_bColumnResizing)
        EndColumnResize(point, FALSE);
    if (m_bMouseTracking) {
        CancelPendingClick();
        StopDragScroll();
    }
}

void CLxGridCtrl::CancelPendingClick()
{
    KillTimer(pendingClickTimer);
    m_bClickPending = FALSE;
    m_ptClick = CPoint(0, 0);
}

// ---- Header tooltips ----

// The library's tooltip settings changed: the grid's header tooltip is made again.
LRESULT CLxGridCtrl::OnUpdateToolTipsMsg(WPARAM wParam, LPARAM)
{
    if ((wParam & gridToolTipKind) == 0)
        return 0;
    if (!CreateToolTipCtrl(m_pToolTip, this, gridToolTipKind) || m_pToolTip->GetSafeHwnd() == nullptr)
        return 0;
    m_pToolTip->SetMaxTipWidth(640);
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), 1);
    m_pToolTip->SetToolRect(this, 1, m_rectHeader);
    return 0;
}

BOOL CLxGridCtrl::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    // Only the grid's own tooltip asks for header tips; a child's tooltip keeps its own texts.
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || header->hwndFrom != m_pToolTip->m_hWnd ||
        header->idFrom != 1)
        return FALSE;
    m_strHeaderTip.Empty();
    // No header tip over a popup menu of another window.
    if (LxToolbarServices().ActivePopupMenu() != nullptr && !IsInsidePopupMenu())
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int area = -1;
    const int column = m_Columns.HitTestColumn(point.x, point.y, FALSE, columnHitTolerance, &area);
    // A filter button (area 2) has its own tip, the item's body (area 0) the header tip; the border zone and
    // the check box have none.
    if (column >= 0 && area == 2 && HasColumnFilterButton(column))
        m_strHeaderTip = GetColumnButtonTooltip(column);
    else if (column >= 0 && area == 0)
        GetHeaderTooltip(column, point, m_strHeaderTip);
    // The tooltip reads the text at once; an empty one shows no tooltip.
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(m_strHeaderTip.GetString());
    if (m_strHeaderTip.IsEmpty())
        return FALSE;
    if (result != nullptr)
        *result = 1;
    return TRUE;
}
