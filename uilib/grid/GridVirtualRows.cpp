// CLxGridCtrl virtual mode: rows asked of the owner on demand, kept in the row cache, and placed by arithmetic.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>

namespace {

// The one request record of the process (virtual rows are asked for on the UI thread only).
DIRU_GRID_DISPINFO& VirtualRequestRecord()
{
    // Made on first use and cleared at exit. Each request overwrites the same record, so its
    // contents must be taken into a row or item before the next one.
    static struct Holder {
        DIRU_GRID_DISPINFO info = {};
        Holder() { ::VariantInit(&info.varValue); }
        ~Holder() { ::VariantClear(&info.varValue); }
    } holder;
    return holder.info;
}

BOOL IsDisplayedVariantType(VARTYPE type)
{
    // The ranges run from 2 to 8 and from 17 to 23, which leaves out VT_EMPTY, VT_NULL, VT_DECIMAL
    // (14) and VT_I1 (16). Arrays and references drop out too, as their flag bits lift them far
    // above 23: VT_BYREF with VT_I4 is 0x4003.
    return (type >= VT_I2 && type <= VT_BSTR) || type == VT_BOOL || (type >= VT_UI1 && type <= VT_UINT);
}

} // namespace

void CLxGridCtrl::EnableVirtualMode(LX_GRID_VIRTUAL_CALLBACK callback, LPARAM param)
{
    // Ordinary rows go only when the mode is switched on; a later call just swaps the callback,
    // and SetVirtualRows then drops the rows cached from the old one.
    if (!m_bVirtualMode)
        RemoveAll();
    m_pfnVirtualCallback = callback;
    m_lVirtualCallbackParam = param;
    m_bVirtualMode = TRUE;
    SetVirtualRows(m_nVirtualRows);
}

void CLxGridCtrl::DisableVirtualMode()
{
    if (!m_bVirtualMode)
        return;
    SetCurSel(CLxGridItemID(), 0, FALSE);
    m_RowCache.RemoveAll();
    m_bVirtualMode = FALSE;
    m_nVirtualRows = 0;
    m_pfnVirtualCallback = nullptr;
    m_lVirtualCallbackParam = 0;
    RemoveAll();
}

void CLxGridCtrl::SetVirtualRows(int count)
{
    // Rows already made may describe other data now: they are asked for again.
    SetCurSel(CLxGridItemID(), 0, FALSE);
    m_RowCache.RemoveAll();
    m_nVirtualRows = std::max(count, 0);
    m_nVertScrollOffset = 0;
    m_bLayoutDirty = TRUE;
    if (GetSafeHwnd() != nullptr) {
        AdjustLayout();
        Invalidate();
    }
}

BOOL CLxGridCtrl::OnVirtualItemRequest(DIRU_GRID_DISPINFO* info)
{
    if (info == nullptr)
        return FALSE;
    // The record still holds the previous answer. Value and look are reset so that an owner
    // filling only some fields does not repeat the last cell's; nRow and nColumn stay as the
    // caller set them.
    const HRESULT cleared = ::VariantClear(&info->varValue);
    if (FAILED(cleared))
        AfxThrowOleException(cleared);
    info->nImage = -1;
    info->dwData = 0;
    info->clrBackground = static_cast<COLORREF>(-1);
    info->clrText = static_cast<COLORREF>(-1);
    ZeroMemory(&info->lfFont, sizeof(info->lfFont));
    // The callback needs no window, while the notification below needs the grid's and the owner's.
    // Either way, non-zero means the record was filled.
    if (m_pfnVirtualCallback != nullptr)
        return m_pfnVirtualCallback(info, m_lVirtualCallbackParam);
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    info->hdr.hwndFrom = m_hWnd;
    info->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info->hdr.code = LXN_GRID_GETDISPINFO;
    CWnd* owner = GetOwner();
    if (owner == nullptr || !::IsWindow(owner->GetSafeHwnd()))
        return FALSE;
    return static_cast<BOOL>(owner->SendMessage(WM_NOTIFY, info->hdr.idFrom, reinterpret_cast<LPARAM>(info)));
}

CLxGridRow* CLxGridCtrl::CreateVirtualRow(DIRU_GRID_DISPINFO* info)
{
    CLxGridRow* row = CreateRowObject();
    if (row == nullptr)
        return nullptr;
    row->SetOwnerGrid(this);
    row->SetRowId(info->nRow);
    row->SetData(info->dwData);
    return row;
}

CLxGridItem* CLxGridCtrl::CreateVirtualItem(DIRU_GRID_DISPINFO* info)
{
    CLxGridItem* item = CreateItem(info->nRow, info->nColumn);
    if (item == nullptr)
        return nullptr;
    item->OnEndEdit();
    // Values of types the grid does not show leave the item empty.
    item->EmptyValue(FALSE);
    if (IsDisplayedVariantType(info->varValue.vt))
        item->SetValue(info->varValue, FALSE);
    // The flags follow the value's type, so they are set once the value is in.
    item->Init();
    item->SetFlags();
    item->SetColumnId(info->nColumn);
    item->SetData(info->dwData);
    item->SetColors(info->clrBackground, info->clrText);
    item->SetImage(info->nImage, FALSE);
    return item;
}

CLxGridRow* CLxGridCtrl::GetVirtualRow(int index)
{
    if (!m_bVirtualMode)
        return nullptr;
    DIRU_GRID_DISPINFO& info = VirtualRequestRecord();
    info.nRow = index;
    info.nColumn = -1;
    // Column -1 asks for the row as a whole, and a refusal here gives no row. A refusal at a cell
    // below only ends the filling: the row is kept with the items made so far.
    if (!OnVirtualItemRequest(&info))
        return nullptr;
    CLxGridRow* row = CreateVirtualRow(&info);
    if (row == nullptr)
        return nullptr;
    const int columns = GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        // Set again for each cell, since the owner is handed the record itself and may have
        // changed them.
        info.nRow = index;
        info.nColumn = c;
        if (!OnVirtualItemRequest(&info))
            break;
        CLxGridItem* item = CreateVirtualItem(&info);
        if (item == nullptr)
            continue;
        row->AddItem(item);
        item->SetImage(info.nImage, FALSE);
        item->StoreLabel();
    }
    const BOOL printing = m_bPrinting && m_pPrinterDC != nullptr;
    const int top = printing ? m_rectPrintList.top : m_rectList.top;
    const int height = printing ? m_nPrintRowHeight : m_nPlainRowHeight;
    const int offset = printing ? m_nPrintVertOffset : m_nVertScrollOffset;
    // With top 20, height 18 and offset 36, row 5 lies at 20 + 90 - 36 - 1 = 73; no earlier row
    // has to exist.
    int y = top + index * height - offset - 1;
    if (printing)
        m_nPrintNextRowIndex = index;
    else
        m_nNextRowIndex = index;
    row->Reposition(y);
    return row;
}

CLxGridRow* CLxGridCtrl::GetCachedVirtualRow(int index)
{
    if (index < 0)
        return nullptr;
    CLxGridRow* row = nullptr;
    // A null slot is not taken as an answer: the owner is asked again, so a row refused earlier
    // can still appear. A cached row may have been placed before a scroll, so its position is
    // brought up to date first.
    if (m_RowCache.Lookup(index, row) && row != nullptr) {
        SyncRowPosition(row);
        return row;
    }
    row = GetVirtualRow(index);
    // The cache owns the row once Store answers TRUE; otherwise it is deleted here.
    if (!m_RowCache.Store(index, row)) {
        delete row;
        return nullptr;
    }
    if (row == nullptr)
        return nullptr;
    // A row made after its cells were selected shows them selected.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CLxGridRange* range = m_lstSel.GetNext(pos);
        if (index < std::min(range->m_nTop, range->m_nBottom) || index > std::max(range->m_nTop, range->m_nBottom))
            continue;
        // Columns are compared by display position: with the order 2, 0, 1, a range from column 2
        // to column 1 covers positions 0 to 2 and so column 0 as well. The ends may come in either
        // order, and a negative position skips the range.
        const int a = m_Columns.GetColumnPosition(range->m_nLeft);
        const int b = m_Columns.GetColumnPosition(range->m_nRight);
        for (int position = std::min(a, b); position >= 0 && position <= std::max(a, b); ++position)
            if (CLxGridItem* item = row->GetItem(m_Columns.GetColumnAtPosition(position)))
                item->SetSelectedRange(this);
    }
    return row;
}

// Never asks the owner and, unlike GetCachedVirtualRow, leaves the row's position as it was. Null
// means either not cached or an empty slot.
CLxGridRow* CLxGridCtrl::PeekCachedVirtualRow(int index)
{
    CLxGridRow* row = nullptr;
    return m_RowCache.Lookup(index, row) ? row : nullptr;
}

CRect CLxGridCtrl::GetVirtualRowRect(int index) const
{
    CRect rect;
    if (index < 0 || index >= m_nVirtualRows)
        return rect;
    rect.left = m_rectList.left - m_nHorzScrollOffset;
    rect.top = m_rectList.top + index * m_nPlainRowHeight - m_nVertScrollOffset - 1;
    rect.right = rect.left + m_Columns.GetTotalWidth();
    rect.bottom = rect.top + m_nPlainRowHeight;
    return rect;
}

CLxGridItemID CLxGridCtrl::HitTestVirtual(CPoint point, int* area) const
{
    // The inverse of GetVirtualRowRect: with top 20, height 18 and offset 36, y 73 gives 90 / 18 =
    // 5 and y 91 gives 6. The sign is tested first because division rounds towards zero and would
    // put -5 in row 0.
    const int sum = point.y + m_nVertScrollOffset - m_rectList.top + 1;
    const int row = sum < 0 || m_nPlainRowHeight <= 0 ? -1 : sum / m_nPlainRowHeight;
    if (area != nullptr)
        *area = 1;
    if (row < 0 || row >= m_nVirtualRows || !GetVirtualRowRect(row).PtInRect(point))
        return CLxGridItemID();
    const int treeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.GetColumnAtPosition(0);
    int x0 = m_rectList.left - m_nHorzScrollOffset;
    for (int pos = 0; pos < m_Columns.GetOrderEnd();) {
        const int column = m_Columns.GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        const BOOL tree = column == treeColumn;
        const int width = m_Columns.GetColumnWidth(column) + (tree ? GetTreeColumnIndent() + GetGroupingIndent() : 0);
        // The tree column's indent belongs to the row, not to the cell: with x0 10, column width
        // 80, tree indent 20 and no grouping indent, x 30 to 109 hits the cell, while 10 to 29
        // matches no column and ends as column -1.
        if (point.x < x0 + width && point.x >= x0 + (tree ? GetTreeColumnIndent() : 0)) {
            if (area != nullptr)
                *area = 2;
            return CLxGridItemID(row, column);
        }
        x0 += width;
    }
    return CLxGridItemID(row, -1);
}
