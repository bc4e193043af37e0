// Grid row: items, sub-rows and groups, layout and the archive record.
#include "framework/Pch.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridRowMemory.h"

#include "framework/ScreenDC.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>

// Keeps one row of the grid: its cells, its child rows, its place on screen or paper and its
// archive record. A cell either holds a made item object or is deferred, keeping only a bare
// value, an image index and some flags. GetItem and printing turn a deferred cell into an item
// through MakeItem, while the Peek methods and the deferred drawing work without making one.
// Layout runs from Reposition, which takes the row's index from the grid, through Place, which
// sets the row's rectangle, to LayoutItems, which gives made items theirs. The parent and the grid
// keep running totals of multi-line rows, so a line count must change through SetLinesNumber.
static_assert(alignof(CLxGridRow) <= LxGridRowMemory::kAlignment && alignof(CLxGridItem) <= LxGridRowMemory::kAlignment,
              "rows and items live in the rows' heap");

// With VERSIONABLE_SCHEMA, MFC passes a differing stored schema on to Serialize instead of
// throwing. Whether the line count is in the record depends on the workspace's data version, not
// on this number.
IMPLEMENT_SERIAL(CLxGridRow, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Value types whose whole payload is the first 8 bytes of the VARIANT's data, kept in a deferred cell.
bool LxIsCellValueInPlace(VARTYPE vt)
{
    // VT_BSTR is the one listed type whose payload is a pointer to owned memory. Types that need
    // more than the eight bytes, such as VT_DECIMAL, and arrays, interfaces and by-reference
    // values fall to the default and go into a made item.
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_ERROR:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT: return true;
    default: return false;
    }
}

// The result is a bitwise view of the payload. For VT_BSTR it borrows the row's text pointer, so
// it must not be passed to VariantClear or outlive the cell's value.
VARIANT LxCellVariant(VARTYPE vt, LONGLONG payload)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = vt;
    std::memcpy(&value.llVal, &payload, sizeof(payload));
    return value;
}

// A deferred cell's text lives in the rows' heap.
void LxClearCellValue(VARTYPE vt, LONGLONG payload)
{
    if (vt == VT_BSTR) {
        BSTR text = nullptr;
        std::memcpy(&text, &payload, sizeof(text));
        LxGridRowMemory::FreeText(text);
    }
}

// The payload a deferred cell keeps of a value: a copy of it, its text in the rows' heap.
LONGLONG LxCellPayload(const VARIANT& value)
{
    // Zeroed first because a BSTR pointer fills only half of the payload in a 32-bit build, and
    // the other half must not be left undefined.
    LONGLONG payload = 0;
    // The length is taken in bytes from the BSTR itself, so embedded zeros and odd byte counts
    // survive. A null BSTR stays a null pointer with the type VT_BSTR, which keeps it distinct
    // from an empty cell.
    if (value.vt == VT_BSTR) {
        BSTR text = value.bstrVal != nullptr
                        ? LxGridRowMemory::AllocateText(value.bstrVal, ::SysStringByteLen(value.bstrVal))
                        : nullptr;
        std::memcpy(&payload, &text, sizeof(text));
        return payload;
    }
    // SetItemValue lets only in-place types through, so what is copied here owns no memory and
    // needs no clearing afterwards. A failed copy throws before the caller has touched its cell.
    VARIANT copy;
    ::VariantInit(&copy);
    const HRESULT hr = ::VariantCopy(&copy, const_cast<VARIANT*>(&value));
    if (FAILED(hr))
        AfxThrowOleException(hr);
    std::memcpy(&payload, &copy.llVal, sizeof(payload));
    return payload;
}

} // namespace

// The first argument is not used here; a row's index comes from the grid when Reposition runs.
CLxGridRow::CLxGridRow(int, DWORD data, int blockSize)
{
    InitState(data, blockSize);
}

CLxGridRow::CLxGridRow(const CString&, DWORD data, int blockSize)
{
    InitState(data, blockSize);
    // The group flag is what lets InsertSubItem accept children, and it makes ItemsHeight use the
    // group row height.
    m_bGroup = TRUE;
}

void CLxGridRow::InitState(DWORD data, int blockSize)
{
    m_dwData = data;
    m_nBlockSize = blockSize;
}

CLxGridRow::~CLxGridRow()
{
    // Takes back what SetLinesNumber added: a row of 3 lines removes 2 extra lines from the grid
    // and one multi-line child from its parent. The parent must therefore still exist when a
    // multi-line child is deleted.
    if (m_nLines > 1) {
        if (m_pParent != nullptr)
            --m_pParent->m_nMultiLineChildren;
        if (m_pWndList != nullptr)
            m_pWndList->AddExtraTextLines(-(m_nLines - 1));
    }
    if (m_pSubItems != nullptr) {
        // Each child leaves the list before it is deleted. A row that does not own its children
        // only drops them from the list, and somebody else has to delete them.
        while (!m_pSubItems->IsEmpty()) {
            CLxGridRow* row = m_pSubItems->RemoveHead();
            if (m_bOwnsSubItems)
                delete row;
        }
        delete m_pSubItems;
    }
    // A made cell owns its item, while a deferred one owns at most its text. The array is then
    // freed by its capacity, not by the item count, because that is the size it was allocated
    // with.
    for (int i = m_nItems - 1; i >= 0; --i) {
        if (m_pCells[i].made)
            delete m_pCells[i].item;
        else
            LxClearCellValue(m_pCells[i].vt, m_pCells[i].payload);
    }
    LxGridRowMemory::Free(m_pCells, sizeof(Cell) * static_cast<size_t>(m_nItemsCapacity));
}

CLxGridRowList& CLxGridRow::SubItems()
{
    // The list is created with the first child, so a row without children has a null list and
    // readers of m_pSubItems must check for that.
    if (m_pSubItems == nullptr)
        m_pSubItems = new CLxGridRowList(m_nBlockSize);
    return *m_pSubItems;
}

// ---- Items ----

CLxGridItem* CLxGridRow::GetItem(int column) const
{
    // Const only in the logical sense: the first call for a deferred cell makes its item and lays
    // the row out again. Null comes back only for a column out of range. Code that merely looks
    // should use PeekItem or the other Peek methods, which leave the cell deferred.
    if (column < 0 || column >= m_nItems)
        return nullptr;
    const Cell& cell = m_pCells[column];
    return cell.made ? cell.item : MakeItem(column, TRUE);
}

void CLxGridRow::GrowCells()
{
    // Starting from nothing, capacity grows 4, 8, 12, 18, 27: by four while it is below eight,
    // then by half.
    if (m_nItems < m_nItemsCapacity)
        return;
    // Exact small steps: a row's width rarely changes after it is filled.
    SetCellCapacity(m_nItemsCapacity < 8 ? m_nItemsCapacity + 4 : m_nItemsCapacity + m_nItemsCapacity / 2);
}

void CLxGridRow::ReserveItems(int count)
{
    if (count > m_nItemsCapacity)
        SetCellCapacity(count);
}

void CLxGridRow::SetCellCapacity(int capacity)
{
    // The new array is allocated first, so an allocation that throws leaves the row as it was.
    // Cells are copied bitwise and their items and texts change hands with them, so only the old
    // array is freed. The capacity must not be below m_nItems.
    auto* cells = static_cast<Cell*>(LxGridRowMemory::Allocate(sizeof(Cell) * static_cast<size_t>(capacity)));
    std::copy(m_pCells, m_pCells + m_nItems, cells);
    LxGridRowMemory::Free(m_pCells, sizeof(Cell) * static_cast<size_t>(m_nItemsCapacity));
    m_pCells = cells;
    m_nItemsCapacity = capacity;
}

void CLxGridRow::AddItem(CLxGridItem* item)
{
    // The row owns the item from here on and deletes it in its destructor. A made cell's value
    // lives in its item, so the cell's own type stays VT_EMPTY. The column id is the item's index
    // in the array.
    GrowCells();
    item->SetOwnerRow(this);
    Cell& cell = m_pCells[m_nItems];
    cell.item = item;
    cell.vt = VT_EMPTY;
    cell.made = 1;
    cell.truncated = 0;
    cell.plainKind = 0;
    cell.image = -1;
    item->SetColumnId(m_nItems++);
}

void CLxGridRow::AddDeferredItem()
{
    GrowCells();
    Cell& cell = m_pCells[m_nItems++];
    // An empty cell without an item. An image index of -1 means no image was set, and MakeItem
    // then leaves the item's own image alone.
    cell.payload = 0;
    cell.vt = VT_EMPTY;
    cell.made = 0;
    cell.truncated = 0;
    cell.plainKind = 0;
    cell.image = -1;
}

// Turns a deferred cell into a made one. The argument made is an item that MakeOwnKindItem has
// already created, and it is owned here even if setting the value throws. With place set, the row
// is laid out again so the new item gets its rectangle; LayoutItems passes FALSE because it places
// the item itself.
CLxGridItem* CLxGridRow::MakeItem(int column, BOOL place, CLxGridItem* made) const
{
    Cell& cell = m_pCells[column];
    auto* self = const_cast<CLxGridRow*>(this);
    // The overridable factories make the item, as they would have when the row was made: a derived grid or row
    // gets its own item kind, and a column given an item class since then gets an item of that kind, which takes
    // the kept value by its own rule.
    CLxGridItem* item = made;
    if (item == nullptr && m_pWndList != nullptr)
        item = self->CreateItem(GetItemsRowArgument(), column);
    // A refused item still leaves a plain one: the cell holds a value, and every caller reads a column's item.
    if (item == nullptr)
        item = new CLxGridItem;
    if (cell.vt != VT_EMPTY) {
        const VARIANT value = LxCellVariant(cell.vt, cell.payload);
        // A copy that runs out of memory leaves the cell as it was.
        try {
            item->SetValue(value, FALSE);
        } catch (...) {
            delete item;
            throw;
        }
        // The item has its value by now, so the cell's text can go. Marking the cell VT_EMPTY
        // keeps the freed text from being used or freed again.
        LxClearCellValue(cell.vt, cell.payload);
        cell.vt = VT_EMPTY;
    }
    if (cell.image != -1)
        item->SetImage(cell.image, FALSE);
    item->SetOwnerRow(self);
    item->SetColumnId(column);
    item->SetValueTruncated(cell.truncated);
    cell.item = item;
    cell.made = 1;
    // An empty rectangle means the row is hidden or not placed yet, and a later Place will lay out
    // the item. The layout here is the screen one, which makes no items, so it cannot come back
    // into MakeItem.
    if (place && m_pWndList != nullptr && !m_rect.IsRectEmpty())
        self->LayoutItems(m_rect.top, ItemsHeight(FALSE), FALSE);
    return item;
}

void CLxGridRow::SetItemValue(int column, const VARIANT& value)
{
    if (column < 0 || column >= m_nItems)
        return;
    Cell& cell = m_pCells[column];
    // Kept only where the made item would be a plain one; the refusal and the failed copy as its SetValue has them.
    const BOOL plain = m_pWndList == nullptr || !m_pWndList->HasItemClass(column);
    if (!cell.made && plain && LxIsCellValueInPlace(value.vt)) {
        // A cell that holds a value accepts only the same type: one holding VT_I4 silently ignores
        // a VT_BSTR, and also a VT_EMPTY. An empty cell accepts any in-place type.
        if (cell.vt != VT_EMPTY && cell.vt != value.vt)
            return;
        // The new payload is copied before the old one is freed. The value may be a view of this
        // very cell, as PeekItemValue hands out, and freeing first would copy from released text.
        const LONGLONG payload = LxCellPayload(value);
        LxClearCellValue(cell.vt, cell.payload);
        cell.vt = value.vt;
        cell.payload = payload;
        return;
    }
    GetItem(column)->SetValue(value, FALSE);
}

// Lends the cell's text without making an item. The pointer belongs to the cell and holds only
// until its value changes or its item is made, so the caller must not free it. TRUE can come with
// a null text, which is a VT_BSTR cell with a null string.
BOOL CLxGridRow::PeekItemText(int column, BSTR& text) const
{
    if (column < 0 || column >= m_nItems)
        return FALSE;
    const Cell& cell = m_pCells[column];
    if (cell.made) {
        const VARIANT& value = cell.item->GetValue();
        text = value.vt == VT_BSTR ? value.bstrVal : nullptr;
        return value.vt == VT_BSTR;
    }
    if (cell.vt != VT_BSTR)
        return FALSE;
    std::memcpy(&text, &cell.payload, sizeof(text));
    return TRUE;
}

BOOL CLxGridRow::PeekItemValue(int column, VARIANT& value) const
{
    if (column < 0 || column >= m_nItems)
        return FALSE;
    const Cell& cell = m_pCells[column];
    if (cell.made) {
        // A bitwise copy on purpose: the caller gets a view without a new string or reference and
        // must not clear it. A deferred cell gives the same kind of view, and an empty one still
        // returns TRUE with VT_EMPTY.
        std::memcpy(&value, &static_cast<const VARIANT&>(cell.item->GetValue()), sizeof(VARIANT));
        return TRUE;
    }
    value = LxCellVariant(cell.vt, cell.payload);
    return TRUE;
}

void CLxGridRow::SetItemImage(int column, int image)
{
    if (column < 0 || column >= m_nItems)
        return;
    // A deferred cell only notes the index; MakeItem passes it to the item later, and
    // DrawDeferredCell passes it to the item it draws with.
    if (CLxGridItem* item = PeekItem(column))
        item->SetImage(image, FALSE);
    else
        m_pCells[column].image = image;
}

CLxGridItem* CLxGridRow::CreateItem(int row, int column)
{
    return m_pWndList != nullptr ? m_pWndList->CreateItem(row, column) : nullptr;
}

BOOL CLxGridRow::CanReplaceItem(int column, CLxGridItem* newItem)
{
    if (newItem == nullptr || m_pWndList == nullptr)
        return FALSE;
    // GetItem makes a deferred item here, since only an item can tell whether it is read-only.
    const CLxGridItem* current = GetItem(column);
    if (current != nullptr && current->IsReadOnly())
        return FALSE;
    return m_pWndList->CanReplaceItem(m_nIdRow, column, newItem->GetRuntimeClass());
}

BOOL CLxGridRow::ReplaceItem(int column, CLxGridItem* newItem, BOOL redraw, BOOL reposition)
{
    if (column < 0 || column >= m_nItems || newItem == nullptr)
        return FALSE;
    // Making the old item first matters even though it is about to go: it marks the cell as made,
    // and the replacement takes over its rectangle and selected range. The row then owns the new
    // item.
    CLxGridItem* old = GetItem(column);
    newItem->SetOwnerRow(this);
    newItem->SetColumnId(column);
    newItem->SetRect(old->GetRect());
    newItem->SetSelectedRange(old->GetSelectedRange());
    m_pCells[column].item = newItem;
    if (m_pWndList != nullptr) {
        // The selection must point to the new item before the old one is deleted below. Setting
        // the next row index lets the Reposition below take this row's own index again.
        m_pWndList->ReplaceSelItem(old, newItem);
        m_pWndList->SetNextRowIndex(m_nIdRow);
    }
    delete old;
    if (reposition) {
        if (m_pWndList != nullptr)
            m_pWndList->SyncRowPosition(this);
        // A local copy of the top, so this call moves no rows below even if the height changes.
        int y = m_rect.top;
        Reposition(y);
    }
    if (redraw)
        newItem->Redraw();
    return TRUE;
}

BOOL CLxGridRow::OnItemChanged(CLxGridItem* item, int row, int column)
{
    return m_pWndList != nullptr ? static_cast<BOOL>(m_pWndList->OnItemChanged(item, row, column)) : FALSE;
}

void CLxGridRow::AdjustButtonRects()
{
    for (int i = 0; i < m_nItems; ++i) {
        CLxGridItem* item = PeekItem(i);
        if (item == nullptr || item->GetButtonRect().IsRectEmpty() || !item->HasButton())
            continue;
        item->AdjustButtonRect();
        if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr)
            m_pWndList->InvalidateRect(item->GetButtonRect());
    }
}

CWnd* CLxGridRow::GetInPlaceEdit() const
{
    // The flag is part of the loop condition, so a row without an in-place editor returns null at
    // once. Deferred cells are passed over, because only a made item can own an editor window.
    for (int i = 0; m_bInPlaceEdit && i < m_nItems; ++i)
        if (CWnd* wnd = PeekItem(i) != nullptr ? PeekItem(i)->GetInPlaceEdit() : nullptr)
            return wnd;
    return nullptr;
}

CWnd* CLxGridRow::GetInPlaceCombo() const
{
    for (int i = 0; m_bInPlaceEdit && i < m_nItems; ++i)
        if (CWnd* wnd = PeekItem(i) != nullptr ? PeekItem(i)->GetInPlaceCombo() : nullptr)
            return wnd;
    return nullptr;
}

CWnd* CLxGridRow::GetInPlaceSpin() const
{
    for (int i = 0; m_bInPlaceEdit && i < m_nItems; ++i)
        if (CWnd* wnd = PeekItem(i) != nullptr ? PeekItem(i)->GetInPlaceSpin() : nullptr)
            return wnd;
    return nullptr;
}

// ---- Hierarchy ----

CLxGridRow* CLxGridRow::AllowSubItems(BOOL allow)
{
    m_bGroup = allow;
    return this;
}

BOOL CLxGridRow::AddSubItem(CLxGridRow* row, BOOL redraw)
{
    return InsertSubItem(row, FALSE, redraw);
}

BOOL CLxGridRow::InsertSubItem(CLxGridRow* row, BOOL first, BOOL redraw)
{
    // Only a group row takes children. On FALSE nothing has changed and the caller still owns the
    // row.
    if (!m_bGroup || row == nullptr)
        return FALSE;
    // The grid's flat list holds a group's descendants right behind it. For a group at index 5
    // with 3 descendants, a first child goes in after 5 and a last one after 8. The count has to
    // be taken before the new row is listed.
    const int position = first ? m_nIdRow : m_nIdRow + GetSubItemsCount(TRUE);
    row->SetParent(this);
    if (m_pWndList != nullptr)
        m_pWndList->InsertRowAfter(position, row, redraw);
    if (first)
        SubItems().AddHead(row);
    else
        SubItems().AddTail(row);
    row->m_pWndList = m_pWndList;
    return TRUE;
}

int CLxGridRow::GetSubItemsCount(BOOL recursive) const
{
    if (m_pSubItems == nullptr)
        return 0;
    // With recursive set this counts descendants at every depth, collapsed and filtered ones
    // included, as the flat index arithmetic of InsertSubItem and HasNextSibling needs.
    int count = static_cast<int>(m_pSubItems->GetCount());
    if (recursive)
        for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;)
            count += m_pSubItems->GetNext(pos)->GetSubItemsCount(TRUE);
    return count;
}

CLxGridRow* CLxGridRow::GetSubItem(int index) const
{
    if (m_pSubItems == nullptr || index < 0)
        return nullptr;
    POSITION pos = m_pSubItems->FindIndex(index);
    return pos != nullptr ? m_pSubItems->GetAt(pos) : nullptr;
}

void CLxGridRow::GetSubItems(CLxGridRowList& rows, BOOL recursive) const
{
    if (m_pSubItems == nullptr)
        return;
    for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;) {
        CLxGridRow* row = m_pSubItems->GetNext(pos);
        // Appends in tree order, each row before its own children, and does not empty the caller's
        // list first.
        rows.AddTail(row);
        if (recursive)
            row->GetSubItems(rows, TRUE);
    }
}

BOOL CLxGridRow::IsSubItem(const CLxGridRow* row) const
{
    if (m_pSubItems == nullptr)
        return FALSE;
    for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;) {
        const CLxGridRow* sub = m_pSubItems->GetNext(pos);
        if (sub == row || sub->IsSubItem(row))
            return TRUE;
    }
    return FALSE;
}

void CLxGridRow::RemoveSubItem(CLxGridRow* row)
{
    if (m_pSubItems == nullptr)
        return;
    if (POSITION pos = m_pSubItems->Find(row))
        m_pSubItems->RemoveAt(pos);
}

void CLxGridRow::ReleaseSubItems()
{
    if (m_pSubItems == nullptr)
        return;
    // Empties the list without deleting any row. A child that already has another parent keeps it;
    // the others become top-level rows that no longer point here.
    while (!m_pSubItems->IsEmpty()) {
        CLxGridRow* row = m_pSubItems->RemoveHead();
        if (row->m_pParent == this)
            row->SetParent(nullptr);
    }
}

// Links a row under this one without putting it into the grid's row list or checking the group
// flag, unlike InsertSubItem.
void CLxGridRow::AttachSubItem(CLxGridRow* row)
{
    // Listed first: a row whose listing ran out of memory keeps its parent.
    SubItems().AddTail(row);
    row->SetParent(this);
}

CLxGridRow* CLxGridRow::FindSubItemByIndex(int index) const
{
    if (m_pSubItems == nullptr)
        return nullptr;
    for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;) {
        CLxGridRow* sub = m_pSubItems->GetNext(pos);
        if (sub->m_nIdRow == index)
            return sub;
        if (CLxGridRow* found = sub->FindSubItemByIndex(index))
            return found;
    }
    return nullptr;
}

int CLxGridRow::GetHierarchyLevel() const
{
    int level = 0;
    for (const CLxGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        ++level;
    return level;
}

BOOL CLxGridRow::HasNextSibling() const
{
    if (m_pWndList == nullptr)
        return FALSE;
    // Skips all descendants in the flat list: row 4 with 2 of them looks at index 7. If that row
    // has another parent, or there is none, this row is the last of its siblings.
    const CLxGridRow* next = m_pWndList->GetRow(m_nIdRow + GetSubItemsCount(TRUE) + 1);
    return next != nullptr && next->m_pParent == m_pParent;
}

CLxGridRow* CLxGridRow::SetParent(CLxGridRow* parent)
{
    // Moves a multi-line row's count from the old parent to the new one. The children lists are
    // not touched, so the caller has to keep them in step.
    if (m_nLines > 1 && parent != m_pParent) {
        if (m_pParent != nullptr)
            --m_pParent->m_nMultiLineChildren;
        if (parent != nullptr)
            ++parent->m_nMultiLineChildren;
    }
    m_pParent = parent;
    return this;
}

void CLxGridRow::SetOwnerGrid(CLxGridCtrl* grid)
{
    // The extra lines are added only when the grid changes, so handing down the same grid again
    // does not count them twice.
    if (grid != m_pWndList) {
        m_pWndList = grid;
        if (grid != nullptr)
            grid->AddExtraTextLines(m_nLines - 1);
    }
    if (m_pSubItems != nullptr)
        for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;)
            m_pSubItems->GetNext(pos)->SetOwnerGrid(m_pWndList);
}

void CLxGridRow::SetLinesNumber(int lines)
{
    // The parent counts multi-line children, the grid counts extra lines. Going from 1 to 3 lines
    // adds 1 to the parent and 2 to the grid; going from 3 to 2 leaves the parent alone and takes
    // 1 from the grid. Zero and negative counts become 1.
    lines = lines < 1 ? 1 : lines;
    if (m_pParent != nullptr && (m_nLines > 1) != (lines > 1))
        m_pParent->m_nMultiLineChildren += lines > 1 ? 1 : -1;
    if (m_pWndList != nullptr)
        m_pWndList->AddExtraTextLines(lines - m_nLines);
    m_nLines = lines;
}

// ---- Expanding, visibility, filtering ----

void CLxGridRow::Expand(BOOL expand)
{
    // Normalised because the next line compares it with m_bExpanded, and a nonzero value other
    // than TRUE would look like a change.
    expand = expand ? TRUE : FALSE;
    if (m_bExpanded == expand || GetSubItemsCount() == 0)
        return;
    HCURSOR oldCursor = nullptr;
    if (m_pWndList == nullptr || m_pWndList->IsWaitCursor())
        oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // OnExpand runs while m_bExpanded still holds the old state, so code in it that asks the row
    // sees the state before the change.
    OnExpand(expand);
    m_bExpanded = expand;
    CLxGridCtrl* grid = m_pWndList;
    if (grid != nullptr && grid->GetSafeHwnd() != nullptr) {
        // The children's extra lines count in the grid while they are shown: children of 3 and 1
        // lines add 2 on expanding and take 2 away on collapsing.
        if (m_nMultiLineChildren > 0) {
            int extra = 0;
            for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;)
                extra += m_pSubItems->GetNext(pos)->m_nLines - 1;
            grid->AddExtraTextLines(expand ? extra : -extra);
        }
        // The flag is put back after the layout, so a layout that was pending before the expansion
        // stays pending.
        const BOOL dirty = grid->IsLayoutDirty();
        grid->SetLayoutDirty(FALSE);
        grid->AdjustLayout();
        if (!grid->IsVirtualMode() && (grid->IsPreviewEnabled() || m_nLines > 1))
            grid->AdjustLayout();
        grid->SetLayoutDirty(dirty);
        grid->SyncRowPosition(this);
        // Only this row and what lies below it can have moved, so the repaint starts at the row's
        // top, or at the top of the list area if the row begins above it.
        CRect area = grid->GetListArea();
        area.top = std::max(area.top, static_cast<LONG>(m_rect.top));
        grid->RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (oldCursor != nullptr)
        ::SetCursor(oldCursor);
}

BOOL CLxGridRow::HasExpandButton() const
{
    return m_pWndList != nullptr && m_bGroup && m_pWndList->IsShowExpandButtons() && GetSubItemsCount() > 0;
}

BOOL CLxGridRow::AreParentsExpanded() const
{
    for (const CLxGridRow* p = m_pParent; p != nullptr; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

BOOL CLxGridRow::IsFilteredOut() const
{
    return m_pWndList != nullptr && m_pWndList->IsRowFilteredOut(const_cast<CLxGridRow*>(this));
}

BOOL CLxGridRow::HasUnfilteredSubItems() const
{
    if (m_pSubItems == nullptr)
        return FALSE;
    for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;)
        if (!m_pSubItems->GetNext(pos)->IsFilteredOut())
            return TRUE;
    return FALSE;
}

BOOL CLxGridRow::IsVisible() const
{
    return AreParentsExpanded() && !IsFilteredOut();
}

// ---- Selection and check box ----

BOOL CLxGridRow::IsSelected() const
{
    // The grid's current row counts as selected even when its own flag is not set.
    return m_bSelected || (m_pWndList != nullptr && m_pWndList->GetCurSelRow() == this);
}

BOOL CLxGridRow::HasCheckBox() const
{
    return m_pWndList != nullptr && m_pWndList->IsRowCheckBoxesEnabled();
}

BOOL CLxGridRow::SetCheck(int state)
{
    // The state is stored only while the grid shows row check boxes, and the result tells the
    // caller whether it was.
    const BOOL has = HasCheckBox();
    if (has)
        m_nCheck = state;
    return has;
}

void CLxGridRow::ToggleCheck()
{
    if (HasCheckBox())
        m_nCheck = m_nCheck == 0 ? 1 : 0;
}

BOOL CLxGridRow::OnDblClick(CPoint point)
{
    CLxGridCtrl* grid = m_pWndList;
    CWnd* owner = grid != nullptr && grid->GetSafeHwnd() != nullptr ? grid->GetOwner() : nullptr;
    CLxGridItem* hit = nullptr;
    // A deferred cell has no rectangle to test, so GetItem makes and places the items in turn
    // until one is hit. A click outside all cells sends a null item to the owner.
    for (int i = 0; i < m_nItems && hit == nullptr; ++i)
        if (GetItem(i)->GetRect().PtInRect(point))
            hit = GetItem(i);
    // A grid without an owner (a top-level grid window) has nobody to take the double click.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr &&
        owner->SendMessage(LXM_GRID_ITEM_DBLCLICK, 0, reinterpret_cast<LPARAM>(hit)) != 0)
        return TRUE;
    // An owner that did not take the double click lets the cell step to its next option.
    return hit != nullptr ? hit->CycleOption(point) : FALSE;
}

// ---- Layout ----

int LxGridScreenDpi()
{
    return ::GetDeviceCaps(CScreenDC(), LOGPIXELSX);
}

void CLxGridRow::Reposition(int& y)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    // Place and ItemsHeight use the printer's device context without checking it, so printing
    // counts only when there is one.
    const BOOL printing = grid->IsPrinting() && grid->GetPrinterDC() != nullptr;
    m_nIdRow = grid->TakeNextRowIndex(printing);
    Place(y, printing);
}

void CLxGridRow::Place(int& y, BOOL printing)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    m_nPosScrollX = grid->GetHorzScrollOffset();
    m_nPosScrollY = grid->GetVertScrollOffset();
    grid->NoteRowPlaced(m_nIdRow);
    const CRect previous = m_rect;
    // A hidden row leaves y as it is, so the next row takes its place.
    if (!IsVisible()) {
        m_rect.SetRectEmpty();
        // The items' rectangles go too: left stale, Shift would move them on scrolling and register a merged
        // cell of this hidden row at its old place, so the merged range would be drawn over other rows.
        ClearItemRects();
        ReservedRowHookFourth(previous);
        return;
    }
    const int height = ItemsHeight(printing);
    int total = grid->GetColumnsInfoConst().GetTotalWidth();
    // Column widths are kept in screen pixels. With a 96 dpi screen and a 600 dpi printer, 480
    // pixels become 3000 printer units.
    if (printing)
        total = ::MulDiv(total, grid->GetPrinterDC()->GetDeviceCaps(LOGPIXELSX), LxGridScreenDpi());
    CRect rect;
    rect.left = grid->GetListArea().left - grid->GetHorzScrollOffset();
    rect.right = rect.left + total;
    rect.top = y;
    rect.bottom = y + height;
    CalcPreviewHeight(rect);
    // Stored before LayoutItems runs, because NextCell cuts each cell at m_rect.right.
    m_rect = rect;
    LayoutItems(y, height, printing);
    // Moves on by the height of the stored rectangle, not by the items' height, since
    // CalcPreviewHeight worked on that rectangle in between.
    y += m_rect.Height();
    ReservedRowHookFourth(previous);
}

int CLxGridRow::ItemsHeight(BOOL printing) const
{
    const CLxGridCtrl* grid = m_pWndList;
    if (m_bGroup)
        return printing ? grid->GetPrintGroupRowHeight() : grid->GetGroupRowHeight();
    int h = grid->GetRowHeight();
    int pad = g_globalUtils.ScaleByDPI(2);
    if (printing) {
        h = grid->GetPrintRowHeight();
        pad = ::MulDiv(2, grid->GetPrinterDC()->GetDeviceCaps(LOGPIXELSX), LxGridScreenDpi());
    }
    // Each further line adds the row height less its top and bottom padding. With a height of 20,
    // a padding of 2 and 3 lines that is 20 + 2 * 16 = 52. Group rows returned above, so their
    // line count has no effect here.
    return h + (m_nLines - 1) * (h - 2 * pad);
}

void CLxGridRow::ClearItemRects()
{
    for (int i = 0; i < m_nItems; ++i)
        if (CLxGridItem* item = PeekItem(i)) {
            item->SetRect(CRect());
            item->SetButtonRect(CRect());
        }
}

CLxGridRow::CellWalk CLxGridRow::BeginCellWalk(BOOL printing) const
{
    const CLxGridCtrl* grid = m_pWndList;
    CellWalk walk;
    walk.pos = 0;
    // Two left edges run along: x0 ignores horizontal scrolling and serves frozen columns, x1
    // includes it and serves the rest. With the list at 0 and a scroll of 30 they start at 0 and
    // -30.
    walk.x0 = grid->GetListArea().left;
    walk.x1 = walk.x0 - grid->GetHorzScrollOffset();
    walk.counted = 0;
    walk.scaleX = printing ? grid->GetPrintScaleX() : 1.0;
    walk.printerDpi = printing ? grid->GetPrinterDC()->GetDeviceCaps(LOGPIXELSX) : 0;
    walk.screenDpi = printing ? LxGridScreenDpi() : 0;
    return walk;
}

int CLxGridRow::NextCell(CellWalk& walk, int y, int height, BOOL printing, CRect& rect, BOOL& room) const
{
    CLxGridCtrl* grid = m_pWndList;
    const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
    int column = -1;
    // A row may have fewer cells than the grid has columns, so visible columns without a cell here
    // are passed over. The walk ends with -1.
    while (walk.pos < columns.GetOrderEnd()) {
        column = columns.GetNextVisibleColumn(walk.pos);
        if (column < 0 || column < m_nItems)
            break;
        column = -1;
    }
    if (column < 0)
        return -1;
    int w = columns.GetColumnWidth(column);
    if (printing)
        w = ::MulDiv(w, walk.printerDpi, walk.screenDpi);
    // Without a set tree column, the first column the walk reaches carries the indent and the
    // check box.
    const BOOL tree = grid->GetTreeColumn() >= 0 ? column == grid->GetTreeColumn() : walk.counted == 0;
    int indent = 0, check = 0;
    if (tree) {
        indent = static_cast<int>(grid->GetTreeColumnIndent() * walk.scaleX) +
                 static_cast<int>(grid->GetRowIndent(this) * (printing ? walk.scaleX : 1.0));
        check = grid->IsRowCheckBoxesEnabled() ? grid->GetCheckBoxSize() : 0;
        w += static_cast<int>((grid->GetTreeColumnIndent() + grid->GetGroupingIndent()) * walk.scaleX);
    }
    room = w > 0;
    if (room) {
        // On screen, with x0 at 100 and a width of 80, a frozen cell runs from 101 to 180 and x0
        // moves on to 180. Indent and check box push only the left edge in. Paper has no frozen
        // columns and starts at x1 itself.
        const BOOL frozen = walk.counted < columns.GetFrozenColumnCount();
        const int edge = printing ? walk.x1 : (frozen ? walk.x0 + 1 : walk.x1 + 1);
        rect.SetRect(edge + indent + check, y, std::min(edge + w - 1, static_cast<int>(m_rect.right)), y + height);
    }
    // Both edges move on even for a column without room, and the count goes up too, because frozen
    // columns are told apart by it.
    walk.x0 += w;
    walk.x1 += w;
    ++walk.counted;
    return column;
}

// Deferred cells are placed when their items are made, except on paper, where every printed cell is made now.
void CLxGridRow::LayoutItems(int y, int height, BOOL printing)
{
    CLxGridCtrl* grid = m_pWndList;
    // Cleared first, so an item whose column is now hidden or has no width ends up without a
    // rectangle instead of keeping an old one.
    ClearItemRects();
    CellWalk walk = BeginCellWalk(printing);
    for (;;) {
        CRect rect;
        BOOL room = FALSE;
        const int column = NextCell(walk, y, height, printing, rect, room);
        if (column < 0)
            break;
        CLxGridItem* item = PeekItem(column);
        // Asks for no placing, since this loop places the item next; placing inside MakeItem would
        // run a screen layout in the middle of the printed one.
        if (item == nullptr && printing)
            item = MakeItem(column, FALSE);
        // A deferred cell takes its column's room all the same.
        if (item == nullptr)
            continue;
        const CRect old = item->GetRect();
        if (room) {
            ReservedRowHookSeventh(rect, item);
            item->SetRect(rect);
            CRect button = item->GetButtonRect();
            if (!button.IsRectEmpty()) {
                button.top = rect.top + 1;
                button.bottom = rect.bottom;
                item->SetButtonRect(button);
            }
        }
        if (item->GetMergedRange() != nullptr) {
            grid->RegisterMergedItem(item->GetRect(), item, old);
            item->RedrawMerged();
        } else {
            item->OnArchiveHook(old);
        }
    }
}

BOOL CLxGridRow::IsDrawnDeferred(int column) const
{
    // A column with an item class needs a real item to draw it. The column must be in range and
    // the row must belong to a grid, as neither is checked.
    return !m_pCells[column].made && !m_pWndList->HasItemClass(column);
}

CLxGridItem* CLxGridRow::MakeOwnKindItem(int column)
{
    Cell& cell = m_pCells[column];
    // Remembers that the factory gives this cell a plain item, so it is asked only once for such a
    // cell.
    if (cell.plainKind)
        return nullptr;
    // The factory's item serves as a probe. One of exactly the base type is thrown away and the
    // cell stays deferred; any derived type goes on to MakeItem, which gives it the kept value and
    // takes it over.
    std::unique_ptr<CLxGridItem> kind(CreateItem(GetItemsRowArgument(), column));
    if (kind == nullptr || typeid(*kind) == typeid(CLxGridItem)) {
        cell.plainKind = 1;
        return nullptr;
    }
    return MakeItem(column, TRUE, kind.release());
}

void CLxGridRow::PlaceDeferredCells(CLxGridItem& passing, std::vector<CRect>& rects)
{
    // The result is indexed by column. A made cell, a column without room and a column that needs
    // its own item class keep an empty rectangle, which DrawDeferredCell takes as nothing to draw.
    rects.assign(static_cast<size_t>(m_nItems), CRect());
    const int height = ItemsHeight(FALSE);
    CellWalk walk = BeginCellWalk(FALSE);
    for (;;) {
        CRect rect;
        BOOL room = FALSE;
        const int column = NextCell(walk, m_rect.top, height, FALSE, rect, room);
        if (column < 0)
            break;
        if (!room || !IsDrawnDeferred(column))
            continue;
        passing.SetColumnId(column);
        ReservedRowHookSeventh(rect, &passing);
        rects[static_cast<size_t>(column)] = rect;
    }
}

void CLxGridRow::DrawDeferredCell(CDC* pDC, CLxGridItem& passing, int column, const CRect& rect, const CRect& paintRect,
                                  int frozenRight)
{
    if (rect.IsRectEmpty())
        return;
    Cell& cell = m_pCells[column];
    // One item is reused for many cells, so column, rectangle, image and truncation must all be
    // set again each time or they would carry over from the cell drawn before.
    passing.SetColumnId(column);
    passing.SetRect(rect);
    passing.SetImage(cell.image, FALSE);
    passing.SetValueTruncated(cell.truncated);
    // The value goes back to the row however the drawing ends; the passing item never frees it.
    struct Loan {
        CLxGridItem& item;
        ~Loan() { item.TakeBackValue(); }
    } loan{passing};
    passing.LendValue(cell.vt, cell.payload);
    DrawItem(pDC, &passing, paintRect, frozenRight);
    // Drawing may find that the text does not fit. The answer is kept in the cell because the
    // passing item goes on to others, and MakeItem hands it to a real item later.
    cell.truncated = passing.IsValueTruncated() ? 1 : 0;
}

void CLxGridRow::Shift(int dx, int dy)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return;
    const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
    for (int i = 0; i < m_nItems; ++i) {
        CLxGridItem* item = PeekItem(i);
        if (item == nullptr)
            continue;
        CRect rect = item->GetRect();
        if (rect.IsRectEmpty())
            continue;
        // Frozen cells stay put on a purely horizontal scroll and are only repainted. With any
        // vertical movement they move like the others.
        if (columns.HasFrozenColumns() && columns.IsFrozenColumn(item->GetColumnId()) && dy == 0) {
            CRect wide = rect;
            wide.right += 2;
            if (grid->GetSafeHwnd() != nullptr)
                grid->InvalidateRect(wide);
            continue;
        }
        const CRect old = rect;
        rect.OffsetRect(dx, dy);
        item->SetRect(rect);
        if (item->GetMergedRange() != nullptr) {
            grid->RegisterMergedItem(item->GetRect(), item, old);
            item->RedrawMerged();
        } else {
            item->OnArchiveHook(old);
        }
    }
    // A group row's part over the frozen columns is repainted for the same reason.
    if (m_bGroup && columns.HasFrozenColumns() && dy == 0 && grid->GetSafeHwnd() != nullptr) {
        CRect caption = m_rect;
        caption.right = grid->GetListArea().left + columns.GetFrozenWidth();
        grid->InvalidateRect(caption);
    }
    // A hidden row's empty rectangle is left at zero instead of drifting with each scroll.
    if (!m_rect.IsRectEmpty()) {
        const CRect previous = m_rect;
        m_rect.OffsetRect(dx, dy);
        ReservedRowHookFourth(previous);
    }
}

void CLxGridRow::Redraw()
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return;
    grid->InvalidateRect(m_rect, TRUE);
    for (int i = 0; i < m_nItems; ++i) {
        RECT range;
        const CLxGridItem* item = PeekItem(i);
        // A merged cell that starts in another row reaches outside this row's rectangle, so its
        // whole area is invalidated separately.
        if (item != nullptr && item->GetMergedCells(range) && range.top != m_nIdRow) {
            CRect merged;
            item->GetMergedRect(merged);
            grid->InvalidateRect(merged, TRUE);
        }
    }
    if (m_pSubItems != nullptr)
        for (POSITION pos = m_pSubItems->GetHeadPosition(); pos != nullptr;)
            grid->InvalidateRect(m_pSubItems->GetNext(pos)->m_rect, TRUE);
    // Paints at once, unless the grid's redrawing is held back; the areas then stay invalid until
    // a later paint.
    if (!grid->IsNoRedraw())
        grid->UpdateWindow();
}

// ---- Archive ----

void CLxGridRow::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        ReadFromArchive(ar, FALSE);
    else
        WriteToArchive(ar);
}

namespace {

// The first workspace data version past which rows archive their line count.
constexpr int lineCountArchiveVersion = 0x18000;

// Writing and reading both ask this, which keeps the record's fields in step. Data version 0x18000
// itself is still without a line count, and so is everything when there is no workspace.
bool LineCountArchived()
{
    const CLxWorkspace* workspace = GetWorkspace();
    return workspace != nullptr && workspace->GetDataVersion() > lineCountArchiveVersion;
}

} // namespace

void CLxGridRow::WriteToArchive(CArchive& ar)
{
    // The archive keeps 32 bits of the value, as it always has.
    ar << static_cast<DWORD>(m_dwData) << static_cast<LONG>(m_bGroup) << static_cast<LONG>(m_bEnabled)
       << static_cast<LONG>(m_bAllowEdit) << m_dwFlags;
    if (LineCountArchived())
        ar << static_cast<LONG>(m_nLines);
}

void CLxGridRow::ReadFromArchive(CArchive& ar, BOOL skip)
{
    // Read into locals first, so an archive error halfway leaves the row unchanged. Records
    // without a line count get 1.
    DWORD data = 0, flags = 0;
    LONG group = 0, enabled = 0, editable = 0, lines = 1;
    ar >> data >> group >> enabled >> editable >> flags;
    if (LineCountArchived())
        ar >> lines;
    // A skipped record is still read in full, because the archive has to stand at the next one.
    if (skip)
        return;
    m_dwData = data;
    m_bGroup = group;
    m_bEnabled = enabled;
    m_bAllowEdit = editable;
    m_dwFlags = flags;
    // Goes through SetLinesNumber so that a count below 1 is corrected and the totals in the
    // parent and the grid follow.
    SetLinesNumber(lines);
}
