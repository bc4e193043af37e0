// CLxGridCtrl: the selection side of clicks (column header, row header, select-all corner) and of keyboard focus.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridView.h"

BOOL CLxGridCtrl::IsShiftDown() const
{
    return !m_bIgnoreShift && ::GetKeyState(VK_SHIFT) < 0;
}

BOOL CLxGridCtrl::IsCtrlDown() const
{
    return !m_bIgnoreCtrl && ::GetKeyState(VK_CONTROL) < 0;
}

DWORD CLxGridCtrl::ClickSelMode(BOOL onCell) const
{
    const BOOL ctrl = IsCtrlDown();
    // In single selection every click starts a new selection; only a cell's Ctrl-click may still cut it out.
    DWORD mode = DIRU_GRID_SEL_NEW;
    if (!m_bSingleSel)
        mode = ctrl ? DIRU_GRID_SEL_ADD : (IsShiftDown() ? DIRU_GRID_SEL_EXTEND : DIRU_GRID_SEL_NEW);
    mode |= DIRU_GRID_SEL_CLICK;
    if (ctrl && m_bCtrlClickDeselects && (onCell || !m_bSingleSel))
        mode |= DIRU_GRID_SEL_TOGGLE;
    return mode;
}

BOOL CLxGridCtrl::SelectByClick(const CLxGridItemID& id, DWORD mode, CLxGridItem* clicked, BOOL deferRepaint)
{
    const BOOL deferred = m_bDeferRepaint;
    m_bDeferRepaint = deferRepaint;
    m_pClickedItem = m_bVirtualMode ? nullptr : clicked;
    const BOOL done = SetCurSel(id, mode, TRUE);
    m_pClickedItem = nullptr;
    m_bDeferRepaint = deferred;
    return done;
}

// ---- Column header ----

void CLxGridCtrl::OnClickHeader(int column, CPoint point, int area)
{
    if (area == 3) {
        OnHeaderCheckBoxClick(column);
        return;
    }
    CRect itemRect;
    m_Columns.GetColumnRect(column, itemRect);
    if (area == 2) {
        CRect button;
        GetColumnButtonRect(button, itemRect, column);
        OnHeaderContextMenu(column, button);
        return;
    }
    const BOOL modified = !m_bSingleSel && (IsShiftDown() || IsCtrlDown());
    if ((m_dwHeaderFlags & headerClickSelects) != 0 && !m_bWholeRowSel &&
        (modified || (m_dwHeaderFlags & headerDragMovesColumn) == 0)) {
        SelectByClick(CLxGridItemID(-1, column), column < 0 ? 0 : ClickSelMode(), nullptr);
        m_bHeaderDragSelect = TRUE;
        m_bRowHeaderDragSelect = FALSE;
        StartDragScroll();
        return;
    }
    m_ptClick = point;
    StartHeaderDrag(column, itemRect, FALSE, FALSE);
}

// ---- Row header and select-all corner ----

BOOL CLxGridCtrl::OnClickRowHeader(CLxGridRow* row, CPoint point, CRect rect)
{
    if ((m_dwRowHeaderFlags & rowHeaderDragsSelection) != 0 && IsRowSelected(row->GetRowId(), TRUE)) {
        OnRowHeaderClicked(row, rect);
        return StartDragSelection(point);
    }
    if ((m_dwRowHeaderFlags & rowHeaderClickSelects) != 0)
        return OnSelectRowHeader(row, point, rect);
    OnRowHeaderClicked(row, rect);
    return TRUE;
}

BOOL CLxGridCtrl::OnSelectRowHeader(CLxGridRow* row, CPoint point, CRect rect)
{
    if (m_bSingleSel) {
        OnRowHeaderClicked(row, rect);
        SelectRow(row->GetRowId(), TRUE);
        return TRUE;
    }
    const CLxGridItemID id(row->GetRowId(), -1);
    const BOOL firstClick = !(m_idLastSel == id);
    SelectByClick(id, ClickSelMode(), nullptr);
    SetTimer(1, 200, nullptr);
    m_bClickPending = TRUE;
    m_ptClick = point;
    m_bFirstClick = firstClick;
    m_bClickOnButton = FALSE;
    m_bRowHeaderDragSelect = TRUE;
    m_bHeaderDragSelect = FALSE;
    StartDragScroll();
    return TRUE;
}

void CLxGridCtrl::OnRowHeaderDblClick(CLxGridRow* row, CPoint point, CRect)
{
    if (row != nullptr)
        row->OnDblClick(point);
}

BOOL CLxGridCtrl::OnSelectAllAreaClick()
{
    SelectAll(TRUE);
    return TRUE;
}

// ---- Keyboard focus ----

void CLxGridCtrl::OnSetFocus(CWnd* oldWindow)
{
    CLxWnd::OnSetFocus(oldWindow);
    m_bHasFocus = TRUE;
    if (m_bFilterBar && m_nFilterBarFocusColumn >= 0) {
        CWnd* edit = m_Columns.GetColumnFilterEdit(m_nFilterBarFocusColumn);
        if (edit != nullptr && edit->GetSafeHwnd() != nullptr && edit->IsWindowVisible())
            edit->SetFocus();
    }
    // A virtual grid keeps no row pointers: its focused row is fetched from the row cache.
    CLxGridRow* focused = KeyFocusedRow();
    if (focused == nullptr)
        return;
    SyncRowPosition(focused);
    InvalidateRect(focused->GetRect());
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
        InvalidateRange(*m_lstSel.GetNext(pos));
    if (!m_bDeferRepaint)
        UpdateWindow();
}

void CLxGridCtrl::OnKillFocus(CWnd* newWindow)
{
    // Focus moving into the grid's own children (an editor, a filter edit), its column chooser or the grid view
    // around it keeps the state; so does a focused row whose cell keeps the focus (a colour cell's popup).
    const HWND next = newWindow != nullptr ? newWindow->GetSafeHwnd() : nullptr;
    CWnd* parent = GetParent();
    const BOOL toView = next != nullptr && parent != nullptr && parent->GetSafeHwnd() == next &&
                        parent->IsKindOf(RUNTIME_CLASS(CLxGridView));
    const BOOL inside = next != nullptr && (::IsChild(m_hWnd, next) || toView ||
                                            (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() == next));
    CLxGridRow* focused = !inside ? KeyFocusedRow() : nullptr;
    if (!inside && (focused == nullptr || focused->OnKillFocus(newWindow))) {
        SetEndEditReason(endEditByFocusLoss);
        EndEditItem(FALSE);
        m_bHasFocus = FALSE;
        for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;)
            InvalidateRange(*m_lstSel.GetNext(pos));
        // The row is fetched again: ending the edit may have changed a virtual grid's cache.
        if ((focused = KeyFocusedRow()) != nullptr) {
            SyncRowPosition(focused);
            InvalidateRect(focused->GetRect());
        }
    }
    CLxWnd::OnKillFocus(newWindow);
}
