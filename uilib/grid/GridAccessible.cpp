// Accessibility of the grid: the table window, its rows and their cells answer IAccessible; the focus is announced.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/grid/GridRow.h"

namespace {

// Child ids of the grid come in three forms. Ids 1 to 500000 are a row position plus 1; the two
// forms above that limit are built by NotifyAccessibleFocus for focus events and decoded by
// SetAccDataForChild.
constexpr long accRowIdLimit = 500000;
// A cell id is this base plus the column in the high 16 bits and the row id in the low 16. Column
// 2 of row id 5 gives 500001 + 131072 + 5 = 631078.
constexpr long accItemBase = 500001;
// A focused row is this base, 66036001, plus its place in the row list, so the fourth row is
// 66036004. The cell ids of columns 0 to 999 stay below the base, which keeps the two forms apart
// for them.
constexpr long accRowFormBase = 500001 + (1000L << 16);

bool IsAccChild(const VARIANT& child)
{
    return child.vt == VT_I4;
}

// An empty text answers S_FALSE and leaves the out parameter untouched. Otherwise the string is
// newly allocated and, as COM requires for an out BSTR, the caller frees it.
HRESULT AccString(const CString& text, BSTR* out)
{
    if (text.IsEmpty())
        return S_FALSE;
    *out = LxAllocAccessibleString(text);
    return S_OK;
}

// Turns the edges of a rectangle into the origin and extents that accLocation reports; callers
// check the pointers first.
HRESULT AccLocation(const RECT& rect, long* left, long* top, long* width, long* height)
{
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

void AccInt(VARIANT* out, long value)
{
    out->vt = VT_I4;
    out->lVal = value;
}

// The element's IDispatch (a reference added), or null when it offers none.
IDispatch* AccDispatch(CLxBaseAccessibleObject* element)
{
    IDispatch* dispatch = nullptr;
    // QueryInterface adds the reference on success, so whoever receives the pointer must release
    // it.
    if (element != nullptr && FAILED(element->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        dispatch = nullptr;
    return dispatch;
}

} // namespace

// ==== The grid ====

BOOL CLxGridCtrl::SetAccDataForChild(long id)
{
    // Ids above the row limit are honoured just for the child announced last. An older focus id is
    // refused, because the rows or columns it was built from may have moved since.
    if (id <= 0 || (id > accRowIdLimit && id != m_nLastFocusChild))
        return FALSE;
    // Cleared before the lookup so that a failed one does not leave the data of the child asked
    // for earlier.
    m_accData.Clear();
    if (id > accRowIdLimit) {
        // This reverses the cell form: 631078 - 500001 is 131077, whose low 16 bits are 5 (the
        // row) and whose high part is 2 (the column). The row form below replaces this row with
        // its own.
        CLxGridRow* row = GetRow((id - accItemBase) & 0xFFFF);
        if (id - accRowFormBase >= 0 && id - accRowFormBase <= 0xFFFF) {
            // The same list NotifyAccessibleFocus counted the row's place in: sorting alone keeps the row list.
            const auto& list = IsGrouping() ? m_arrDisplay : m_arrRows;
            const INT_PTR n = id - accRowFormBase;
            row = n < list.GetSize() ? list[n] : nullptr;
            return row != nullptr && row->SetAccData(this, m_accData);
        }
        CLxGridItem* item = row != nullptr ? row->GetItem((id - accItemBase) >> 16) : nullptr;
        return item != nullptr && item->SetAccData(this, m_accData);
    }
    CLxGridRow* row = GetRow(id - 1);
    return row != nullptr && row->SetAccData(this, m_accData);
}

HRESULT CLxGridCtrl::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = m_bVirtualMode ? 0 : GetPositionCount();
    return S_OK;
}

HRESULT CLxGridCtrl::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    *dispatch = nullptr;
    // The count is 0 in virtual mode, so the range test below then refuses each row object as
    // well.
    long count = 0;
    get_accChildCount(&count);
    if (child.lVal <= 0 || child.lVal > accRowIdLimit || child.lVal > count)
        return S_FALSE;
    *dispatch = AccDispatch(GetRow(child.lVal - 1));
    return *dispatch != nullptr ? S_OK : S_FALSE;
}

HRESULT CLxGridCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (!IsAccChild(child) || name == nullptr)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        // A grid without a window, or with an empty window text, still gets a name, the fixed
        // fallback.
        CString text;
        if (GetSafeHwnd() != nullptr)
            GetWindowText(text);
        *name = LxAllocAccessibleString(text.IsEmpty() ? CString(L"GridControl") : text);
        return S_OK;
    }
    if (child.lVal < 0 || !SetAccDataForChild(child.lVal))
        return S_FALSE;
    return AccString(m_accData.name, name);
}

HRESULT CLxGridCtrl::get_accValue(VARIANT child, BSTR* value)
{
    if (!IsAccChild(child) || value == nullptr)
        return E_INVALIDARG;
    if (child.lVal <= 0 || !SetAccDataForChild(child.lVal))
        return S_FALSE;
    return AccString(m_accData.value, value);
}

HRESULT CLxGridCtrl::get_accDescription(VARIANT child, BSTR* description)
{
    if (!IsAccChild(child) || description == nullptr)
        return E_INVALIDARG;
    if (child.lVal <= 0 || !SetAccDataForChild(child.lVal))
        return S_FALSE;
    return AccString(m_accData.description, description);
}

HRESULT CLxGridCtrl::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !IsAccChild(child) || child.lVal < 0)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        AccInt(role, ROLE_SYSTEM_TABLE);
        return S_OK;
    }
    // A child that can't be resolved still answers S_OK, with the role that Clear leaves in the
    // data. The name, value and description answer S_FALSE instead.
    if (!SetAccDataForChild(child.lVal))
        m_accData.Clear();
    AccInt(role, m_accData.role);
    return S_OK;
}

HRESULT CLxGridCtrl::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || !IsAccChild(child) || child.lVal < 0)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        // The table itself reports no state bits; focus and selection are reported by its rows and
        // cells.
        AccInt(state, 0);
        return S_OK;
    }
    if (!SetAccDataForChild(child.lVal))
        m_accData.Clear();
    AccInt(state, m_accData.state);
    return S_OK;
}

HRESULT CLxGridCtrl::get_accDefaultAction(VARIANT, BSTR*)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CLxGridCtrl::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        CRect rect;
        if (GetSafeHwnd() != nullptr)
            GetWindowRect(rect);
        return AccLocation(rect, left, top, width, height);
    }
    // As for role and state, an unresolved child answers S_OK with the cleared location and not an
    // error.
    if (!SetAccDataForChild(child.lVal))
        m_accData.Clear();
    return AccLocation(m_accData.location, left, top, width, height);
}

HRESULT CLxGridCtrl::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CPoint point(x, y);
    if (GetSafeHwnd() != nullptr)
        ScreenToClient(&point);
    // A point over the row header is moved right by the header's width, so that the hit test below
    // looks beside the header: with a header 30 wide, x 10 becomes 40.
    if (m_bRowHeader && m_rectRowHeader.PtInRect(point))
        point.x += m_rectRowHeader.Width();
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    CLxGridRow* row = HitTest(point, id, item);
    // A point inside no row belongs to the grid itself.
    if (row == nullptr) {
        AccInt(child, CHILDID_SELF);
        return S_OK;
    }
    // The row is handed out as an object, not as an id, so the client can go on to ask the row's
    // own accHitTest for the cell. The reference added by AccDispatch passes to the caller.
    if (IDispatch* dispatch = AccDispatch(row)) {
        row->SetAccData(this, m_accData);
        child->vt = VT_DISPATCH;
        child->pdispVal = dispatch;
    }
    return S_OK;
}

// Selection is left to the system's standard accessible object for the client area, created for
// this one call and released straight after it. Without a window there is no such object and the
// call answers E_INVALIDARG.
HRESULT CLxGridCtrl::accSelect(long flags, VARIANT child)
{
    IAccessible* standard = nullptr;
    if (GetSafeHwnd() == nullptr ||
        FAILED(
            ::CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
        standard == nullptr)
        return E_INVALIDARG;
    const HRESULT result = standard->accSelect(flags, child);
    standard->Release();
    return result;
}

// Announces the focus with a child id that a client can pass back to this grid. A grouped grid, or
// a call without an item, uses the row form; otherwise the cell form is used.
void CLxGridCtrl::NotifyAccessibleFocus(CLxGridRow* row, CLxGridItem* item)
{
    if (!g_globalUiData.accessibilityEnabled || row == nullptr || GetSafeHwnd() == nullptr)
        return;
    long id = 0;
    if (IsGrouping() || item == nullptr) {
        const auto& list = IsGrouping() ? m_arrDisplay : m_arrRows;
        // The ids start well above 0, so id == 0 means "not found yet" and ends the search at the
        // first match.
        for (INT_PTR n = 0; n < list.GetSize() && id == 0; ++n)
            if (list[n] == row)
                id = accRowFormBase + static_cast<long>(n);
        // In a grouped grid a row missing from the display list is not announced, and the id
        // announced before it stays valid.
        if (id == 0 && IsGrouping())
            return;
    } else {
        // The column stored is the item's index in the row, the same index that SetAccDataForChild
        // later passes to GetItem.
        for (int column = 0; column < row->GetItemCount() && id == 0; ++column)
            if (row->GetItem(column) == item)
                id = accItemBase + ((column & 0xFFFF) << 16 | (row->GetRowId() & 0xFFFF));
        // Moving to the cell already announced raises no second event. The row form has no such
        // test, so a row can be announced again.
        if (id == m_nLastFocusChild)
            return;
    }
    // An item or row not found announces 0, which also retires the id announced before it.
    m_nLastFocusChild = id;
    // The id is stored before the event goes out, because a listener may query it at once and
    // SetAccDataForChild accepts such an id just when it matches the stored one.
    g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, id);
}

// ==== Rows ====

CWnd* CLxGridRow::GetParentWnd()
{
    return m_pWndList;
}

// Joins the formatted cells with the list separator and a space, as in "a, b, c". Without an
// owning grid the separator is a comma.
CString CLxGridRow::GetAccValueText()
{
    if (m_nItems == 0 || !HasItems())
        return L"There is no items in this row.";
    const wchar_t separator = m_pWndList != nullptr ? m_pWndList->GetListSeparator() : L',';
    CString text;
    for (int i = 0; i < m_nItems; ++i) {
        if (i > 0) {
            text += separator;
            text += L' ';
        }
        text += GetItem(i)->FormatItem();
    }
    return text;
}

// Fills data for the row as a whole; the row's own IAccessible methods and the grid both use it.
// The host is the window whose client coordinates are turned into screen coordinates, and without
// one the location stays in client coordinates.
BOOL CLxGridRow::SetAccData(CWnd* host, AccessibilityData& data)
{
    data.Clear();
    data.description = GetName();
    const BOOL noItems = m_nItems == 0 || !HasItems();
    // A group row or a row without items is read by its name, so the "no items" text of
    // GetAccValueText is not used from here.
    data.value = m_bGroup || noItems ? GetName() : GetAccValueText();
    if (m_pWndList != nullptr && m_pWndList->IsAccValueNames())
        data.name = data.value;
    else
        data.name.Format(L"Row %d", m_nIdRow + 1);
    data.found = 1;
    data.role = ROLE_SYSTEM_ROW;
    data.state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // Selection is reported as focus too, so several selected rows may each carry the focused bit.
    if (IsSelected())
        data.state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    if (m_bGroup)
        data.state |= m_bExpanded ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    if (!IsVisible())
        data.state |= STATE_SYSTEM_INVISIBLE;
    if (!m_bEnabled || (m_bGroup && noItems))
        data.state |= STATE_SYSTEM_READONLY;
    // A row out of view is placed, and moved with the scroll, when it is read.
    if (m_pWndList != nullptr)
        m_pWndList->SyncRowPosition(this);
    // Read after SyncRowPosition, which may have moved the row; a copy taken earlier could hold
    // the old place.
    CRect rect = m_rect;
    // The row header counts as part of the row: with a header 30 wide, a left side of 40 becomes
    // 10. The accLocation of the row relies on this to place the header child.
    if (m_pWndList != nullptr && m_pWndList->IsRowHeaderEnabled())
        rect.left -= m_pWndList->GetRowHeaderArea().Width();
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(rect);
    data.location = rect;
    return TRUE;
}

// The row header, when shown, is child 1 and pushes the cells up by one. This number is the shift,
// used by both the child count and AccItem.
int CLxGridRow::AccHeaderChildren() const
{
    return m_pWndList != nullptr && m_pWndList->IsRowHeaderEnabled() ? 1 : 0;
}

// Without a row header child 1 is column 0; with one, child 2 is column 0 and child 1 gives column
// -1, hence null. CHILDID_SELF and ids past the last column also give null.
CLxGridItem* CLxGridRow::AccItem(long child) const
{
    const long column = child - 1 - AccHeaderChildren();
    return child >= 1 && column >= 0 && column < m_nItems ? GetItem(column) : nullptr;
}

// Resolves the header child to the data of the whole row and the others to their cell.
// CHILDID_SELF finds no cell and gives FALSE, so callers handle the row itself before they come
// here.
BOOL CLxGridRow::SetAccDataForChild(long child)
{
    m_accData.Clear();
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return FALSE;
    if (child == 1 && AccHeaderChildren() == 1)
        return SetAccData(m_pWndList, m_accData);
    CLxGridItem* item = AccItem(child);
    return item != nullptr && item->SetAccData(m_pWndList, m_accData);
}

BOOL CLxGridRow::IsAccHeaderChild(const VARIANT& child) const
{
    return child.vt == VT_I4 && child.lVal == 1 && AccHeaderChildren() == 1;
}

HRESULT CLxGridRow::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    ::AccessibleObjectFromWindow(m_pWndList->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                 reinterpret_cast<void**>(parent));
    // Success is judged by the pointer, which was set to null beforehand, and not by the call's
    // own result.
    return *parent != nullptr ? S_OK : S_FALSE;
}

HRESULT CLxGridRow::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = 0;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    *count = m_nItems + AccHeaderChildren();
    return S_OK;
}

HRESULT CLxGridRow::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    *dispatch = IsAccHeaderChild(child) ? nullptr : AccDispatch(AccItem(child.lVal));
    // The header child has no object of its own, so it answers S_FALSE here and clients reach it
    // through the row with child id 1.
    return *dispatch != nullptr ? S_OK : S_FALSE;
}

HRESULT CLxGridRow::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (IsAccHeaderChild(child)) {
        CString text;
        text.Format(L"Select Row %d", m_nIdRow + 1);
        *name = LxAllocAccessibleString(text);
        return S_OK;
    }
    // The row itself answers an empty text too; only its cells answer S_FALSE for one.
    if (child.lVal == CHILDID_SELF) {
        // The data are filled anew for each query, so the answer follows the row's present state
        // and not what an earlier call left in m_accData.
        SetAccData(m_pWndList, m_accData);
        *name = LxAllocAccessibleString(m_accData.name);
        return S_OK;
    }
    if (!SetAccDataForChild(child.lVal))
        return S_FALSE;
    return AccString(m_accData.name, name);
}

HRESULT CLxGridRow::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (IsAccHeaderChild(child)) {
        // With row numbers off or a negative row id the text stays empty, and the header still
        // answers S_OK with an empty string.
        CString text;
        if (m_pWndList->IsRowNumbersEnabled() && m_nIdRow >= 0)
            text.Format(L"%d", m_nIdRow + 1);
        *value = LxAllocAccessibleString(text);
        return S_OK;
    }
    if (child.lVal == CHILDID_SELF) {
        SetAccData(m_pWndList, m_accData);
        *value = LxAllocAccessibleString(m_accData.value);
        return S_OK;
    }
    if (!SetAccDataForChild(child.lVal))
        return S_FALSE;
    return AccString(m_accData.value, value);
}

HRESULT CLxGridRow::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (child.lVal == CHILDID_SELF || IsAccHeaderChild(child)) {
        AccInt(role, child.lVal == CHILDID_SELF ? ROLE_SYSTEM_ROW : ROLE_SYSTEM_ROWHEADER);
        return S_OK;
    }
    if (!SetAccDataForChild(child.lVal))
        return S_FALSE;
    AccInt(role, m_accData.role);
    return S_OK;
}

HRESULT CLxGridRow::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (child.lVal == CHILDID_SELF || IsAccHeaderChild(child)) {
        SetAccData(m_pWndList, m_accData);
        // The header child shares the row's state, such as its selection, with the read-only bit
        // added.
        AccInt(state, m_accData.state | (child.lVal == CHILDID_SELF ? 0 : STATE_SYSTEM_READONLY));
        return S_OK;
    }
    if (!SetAccDataForChild(child.lVal))
        return S_FALSE;
    AccInt(state, m_accData.state);
    return S_OK;
}

// A group row offers "Double-click" and a plain row has no action of its own. The header child and
// the existing cells offer "Select"; a child id beyond them is refused.
HRESULT CLxGridRow::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    *action = nullptr;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (child.lVal == CHILDID_SELF) {
        if (!m_bGroup)
            return DISP_E_MEMBERNOTFOUND;
        *action = LxAllocAccessibleString(L"Double-click");
        return S_OK;
    }
    if (!IsAccHeaderChild(child) && AccItem(child.lVal) == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    *action = LxAllocAccessibleString(L"Select");
    return S_OK;
}

HRESULT CLxGridRow::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    // The description exists for the row itself; the header child and the cells answer S_FALSE.
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr || child.lVal != CHILDID_SELF)
        return S_FALSE;
    SetAccData(m_pWndList, m_accData);
    *description = LxAllocAccessibleString(m_accData.description);
    return S_OK;
}

HRESULT CLxGridRow::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || !IsAccChild(child))
        return E_INVALIDARG;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (child.lVal == CHILDID_SELF || IsAccHeaderChild(child)) {
        SetAccData(m_pWndList, m_accData);
        RECT rect = m_accData.location;
        // The row's location already starts at the header's left side, so cutting its width to the
        // header's leaves the header alone.
        if (child.lVal != CHILDID_SELF)
            rect.right = rect.left + m_pWndList->GetRowHeaderArea().Width();
        return AccLocation(rect, left, top, width, height);
    }
    if (!SetAccDataForChild(child.lVal))
        return S_FALSE;
    return AccLocation(m_accData.location, left, top, width, height);
}

HRESULT CLxGridRow::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint point(x, y);
    m_pWndList->ScreenToClient(&point);
    // The grid's header area gives the left and right sides and the row gives the top and bottom,
    // which makes the header cell of this row.
    CRect header = m_pWndList->GetRowHeaderArea();
    header.top = m_rect.top;
    header.bottom = m_rect.bottom;
    if (m_pWndList->IsRowHeaderEnabled() && header.PtInRect(point)) {
        SetAccData(m_pWndList, m_accData);
        // A point on the header answers the row itself and not child 1.
        AccInt(child, CHILDID_SELF);
        return S_OK;
    }
    int column = -1;
    CLxGridItem* item = nullptr;
    if (HitTest(point, column, item) == nullptr)
        return S_FALSE;
    // The point is in the row but on no cell, so the row itself is the answer.
    if (item == nullptr) {
        AccInt(child, CHILDID_SELF);
        return S_OK;
    }
    IDispatch* dispatch = AccDispatch(item);
    if (dispatch == nullptr)
        return S_FALSE;
    child->vt = VT_DISPATCH;
    child->pdispVal = dispatch;
    return S_OK;
}

// ==== Cells ====

CWnd* CLxGridItem::GetParentWnd()
{
    return GetOwnerList();
}

// Fills data for the cell, for its own IAccessible methods as well as those of its row and the
// grid. A cell in a merged range reports the place and rectangle of the whole range.
BOOL CLxGridItem::SetAccData(CWnd* host, AccessibilityData& data)
{
    data.Clear();
    CLxGridItemID id;
    GetGridItemID(id);
    RECT merged;
    // All cells of a merged range take the name of its top-left cell: with top 2 and left 1, each
    // of them is "Row 3, Column 2".
    if (GetMergedCells(merged)) {
        id.m_nRow = merged.top;
        id.m_nColumn = merged.left;
    }
    const CLxGridCtrl* grid = GetOwnerList();
    if (grid != nullptr && grid->IsAccValueNames())
        data.name = FormatItem();
    else
        data.name.Format(L"Row %d, Column %d", id.m_nRow + 1, id.m_nColumn + 1);
    data.value = FormatItem();
    data.found = 1;
    data.role = ROLE_SYSTEM_CELL;
    data.state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // Belonging to a selection range is what counts as selected, and it is reported as focused
    // too.
    if (m_pSelRange != nullptr)
        data.state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    if (m_bReadOnly)
        data.state |= STATE_SYSTEM_READONLY;
    if (!m_bEnabled)
        data.state |= STATE_SYSTEM_UNAVAILABLE;
    // The owning row is brought into place before m_rect is read, since the scroll may have moved
    // it.
    if (m_pGridRow != nullptr && m_pGridRow->GetOwnerList() != nullptr)
        m_pGridRow->GetOwnerList()->SyncRowPosition(m_pGridRow);
    CRect rect = m_rect;
    if (GetMergedRange() != nullptr)
        GetMergedRect(rect);
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(rect);
    data.location = rect;
    return TRUE;
}

// A cell shows itself as two elements: the cell, CHILDID_SELF, and its content, child 1. Most
// queries below answer both from the same data; the role and the state tell them apart.
BOOL CLxGridItem::IsAccSelfOrCell(const VARIANT& child) const
{
    return child.vt == VT_I4 && (child.lVal == CHILDID_SELF || child.lVal == 1);
}

HRESULT CLxGridItem::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = AccDispatch(m_pGridRow);
    return *parent != nullptr ? S_OK : S_FALSE;
}

HRESULT CLxGridItem::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = 1;
    return S_OK;
}

HRESULT CLxGridItem::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (!IsAccSelfOrCell(child))
        return S_FALSE;
    SetAccData(GetOwnerList(), m_accData);
    *name = LxAllocAccessibleString(m_accData.name);
    return S_OK;
}

HRESULT CLxGridItem::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    if (!IsAccSelfOrCell(child))
        return S_FALSE;
    SetAccData(GetOwnerList(), m_accData);
    *value = LxAllocAccessibleString(m_accData.value);
    return S_OK;
}

HRESULT CLxGridItem::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    if (!IsAccSelfOrCell(child))
        return S_FALSE;
    // The content is a combo box when the item carries FlagList and plain text otherwise.
    if (child.lVal == CHILDID_SELF)
        AccInt(role, ROLE_SYSTEM_CELL);
    else
        AccInt(role, (m_dwFlags & FlagList) ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_TEXT);
    return S_OK;
}

HRESULT CLxGridItem::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (!IsAccSelfOrCell(child))
        return S_FALSE;
    SetAccData(GetOwnerList(), m_accData);
    long bits = m_accData.state;
    // The content can't be selected apart from its cell, so it loses both selection bits but keeps
    // the focus bits. When disabled it reports nothing but unavailable, while the cell adds that
    // bit to its others.
    if (child.lVal == 1)
        bits = m_bEnabled ? bits & ~(STATE_SYSTEM_SELECTED | STATE_SYSTEM_SELECTABLE) : STATE_SYSTEM_UNAVAILABLE;
    AccInt(state, bits);
    return S_OK;
}

HRESULT CLxGridItem::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    CLxGridCtrl* grid = GetOwnerList();
    if (child.vt != VT_I4 || grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // The number of the child is not looked at: the content fills the cell, so both share one
    // rectangle.
    SetAccData(grid, m_accData);
    return AccLocation(m_accData.location, left, top, width, height);
}

HRESULT CLxGridItem::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint point(x, y);
    grid->ScreenToClient(&point);
    if (HitTest(point) == nullptr)
        return S_FALSE;
    SetAccData(grid, m_accData);
    // A hit names the content, child 1, and not the cell itself.
    AccInt(child, 1);
    return S_OK;
}

// ---- Check cells ----

HRESULT CLxGridCheckItem::get_accName(VARIANT child, BSTR* name)
{
    // The check box takes the caption as its name if there is one. In the other cases, a null
    // pointer included, the base class answers or rejects the call.
    if (name != nullptr && child.vt == VT_I4 && child.lVal == 1 && !m_strCaption.IsEmpty()) {
        *name = LxAllocAccessibleString(m_strCaption);
        return S_OK;
    }
    return CLxGridItem::get_accName(child, name);
}

HRESULT CLxGridCheckItem::get_accRole(VARIANT child, VARIANT* role)
{
    if (role != nullptr && child.vt == VT_I4 && child.lVal == 1) {
        AccInt(role, ROLE_SYSTEM_CHECKBUTTON);
        return S_OK;
    }
    return CLxGridItem::get_accRole(child, role);
}

HRESULT CLxGridCheckItem::get_accState(VARIANT child, VARIANT* state)
{
    const HRESULT hr = CLxGridItem::get_accState(child, state);
    // The base call comes first because it overwrites the whole state. S_OK from it also
    // guarantees that state is not null and that child holds an integer, so both can be used here.
    if (hr == S_OK && child.lVal == 1) {
        if (GetState() == 1)
            state->lVal |= STATE_SYSTEM_CHECKED;
        else if (GetState() == 2)
            state->lVal |= STATE_SYSTEM_MIXED;
    }
    return hr;
}

HRESULT CLxGridCheckItem::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action != nullptr && child.vt == VT_I4 && child.lVal == 1) {
        *action = LxAllocAccessibleString(L"Toggle");
        return S_OK;
    }
    return CLxGridItem::get_accDefaultAction(child, action);
}

HRESULT CLxGridCheckItem::accDoDefaultAction(VARIANT child)
{
    // S_OK reports that Toggle returned true; a refused toggle answers S_FALSE. The cell element
    // itself is left to the base class.
    if (child.vt == VT_I4 && child.lVal == 1)
        return Toggle() ? S_OK : S_FALSE;
    return CLxGridItem::accDoDefaultAction(child);
}
