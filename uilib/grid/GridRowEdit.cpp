// CLxGridRow: the row's share of in-place editing (which item opens, takes over and closes its editor).
#include "framework/Pch.h"
#include "uilib/grid/GridRow.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"

// Null also when the grid's current item belongs to another row, so callers act only on a cell of
// their own.
CLxGridItem* CLxGridRow::CurrentItemOfRow() const
{
    CLxGridItem* item = m_pWndList != nullptr ? m_pWndList->GetCurSelItem() : nullptr;
    return item != nullptr && item->GetParentRow() == this ? item : nullptr;
}

// With a point, the enabled cell under it is asked to open its editor; without one, the grid's
// current item is, provided it lies in this row.
BOOL CLxGridRow::OnEdit(LPPOINT point)
{
    if (!HasItems() || m_pWndList == nullptr || !m_pWndList->IsEditable())
        return FALSE;
    if (point != nullptr) {
        m_bInPlaceEdit = FALSE;
        // A cell that refuses leaves the flag FALSE and the search goes on; the first that opens
        // ends it.
        for (int i = 0; i < m_nItems && !m_bInPlaceEdit; ++i) {
            CLxGridItem* item = GetItem(i);
            if (item->GetRect().PtInRect(*point) && item->IsEnabled())
                m_bInPlaceEdit = item->OnEdit(point);
        }
        return m_bInPlaceEdit;
    }
    CLxGridItem* item = CurrentItemOfRow();
    if (item == nullptr)
        return FALSE;
    // Such a cell counts as handled although no editor is opened, so m_bInPlaceEdit stays as it
    // was.
    if (item->GetValue().vt == VT_BOOL || item->IsToggledByClick())
        return TRUE;
    if (!item->IsAllowEdit())
        return FALSE;
    m_bInPlaceEdit = item->OnEdit(nullptr);
    m_nEditState = 0;
    return m_bInPlaceEdit;
}

BOOL CLxGridRow::OnUpdateValue()
{
    // Without an open editor there is no text to convert, but the grid is still told that the
    // current item changed.
    if (!m_bInPlaceEdit) {
        if (CLxGridItem* item = CurrentItemOfRow()) {
            CLxGridItemID id;
            item->GetGridItemID(id);
            m_pWndList->OnItemChanged(item, id.m_nRow, id.m_nColumn);
        }
        return TRUE;
    }
    for (int i = 0; i < m_nItems; ++i) {
        CLxGridItem* item = GetItem(i);
        if (item->GetInPlaceEdit() == nullptr)
            continue;
        // Text that can't be converted stops the update before m_nEditState becomes 1.
        if (!item->TextToVar())
            return FALSE;
        m_nEditState = 1;
        break;
    }
    return TRUE;
}

// The flag is cleared even if no cell was editing, and the result is TRUE in either case.
BOOL CLxGridRow::OnEndEdit()
{
    for (int i = 0; i < m_nItems && m_bInPlaceEdit; ++i)
        if (GetItem(i)->IsInPlaceEditing())
            GetItem(i)->OnEndEdit();
    m_bInPlaceEdit = FALSE;
    return TRUE;
}

// State 0 passes at once, and state 2 or a closed editor fails. Otherwise the editor's text
// decides: if it differs from the cell's formatted value, the state returns to 0 and the result is
// TRUE; if it is the same, FALSE.
BOOL CLxGridRow::OnValidateEdit()
{
    if (m_nEditState == 0)
        return TRUE;
    if (m_nEditState == 2 || !m_bInPlaceEdit)
        return FALSE;
    for (int i = 0; i < m_nItems; ++i) {
        CWnd* edit = GetItem(i)->GetInPlaceEdit();
        if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
            continue;
        CString text;
        edit->GetWindowText(text);
        if (text != GetItem(i)->FormatItem()) {
            m_nEditState = 0;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CLxGridRow::OnClickValue(UINT message, CPoint point)
{
    // Mouse messages reach a cell only during editing, while OnSetCursor serves cells only outside
    // it. In both, the first cell containing the point decides, even by returning FALSE.
    if (!m_bInPlaceEdit)
        return FALSE;
    for (int i = 0; i < m_nItems; ++i)
        if (GetItem(i)->GetRect().PtInRect(point))
            return GetItem(i)->OnEditMouseMessage(message, point);
    return FALSE;
}

BOOL CLxGridRow::OnSetCursor(CPoint point, DWORD_PTR argument) const
{
    if (m_bInPlaceEdit)
        return FALSE;
    for (int i = 0; i < m_nItems; ++i)
        if (GetItem(i)->GetRect().PtInRect(point))
            return GetItem(i)->OnMouseMoveHook(point, argument);
    return FALSE;
}

void CLxGridRow::OnSelectCombo()
{
    CLxGridItem* item = m_pWndList != nullptr ? m_pWndList->GetCurSelItem() : nullptr;
    if (item != nullptr && item->IsInPlaceEditing() && item->GetInPlaceCombo() != nullptr)
        item->OnSelectCombo();
}

void CLxGridRow::OnCloseCombo()
{
    CLxGridItem* item = m_pWndList != nullptr ? m_pWndList->GetCurSelItem() : nullptr;
    if (item != nullptr && item->IsInPlaceEditing())
        item->OnCloseCombo();
}

BOOL CLxGridRow::OnChar(UINT ch)
{
    CLxGridItem* item = CurrentItemOfRow();
    return item != nullptr ? item->OnChar(ch) : FALSE;
}

// With no current item there is nothing to ask, so the result is TRUE.
BOOL CLxGridRow::OnKillFocus(CWnd* newWindow)
{
    CLxGridItem* item = m_pWndList != nullptr ? m_pWndList->GetCurSelItem() : nullptr;
    return item != nullptr ? item->OnKillFocus(newWindow) : TRUE;
}

BOOL CLxGridRow::OnEditKillFocus()
{
    CLxGridItem* item = m_pWndList != nullptr ? m_pWndList->GetCurSelItem() : nullptr;
    if (item != nullptr && item->IsInPlaceEditing() && item->GetInPlaceEdit() != nullptr)
        return item->OnEditKillFocus();
    return TRUE;
}
