// CLxGridCtrl: making, adding, finding and removing rows; column operations; the cell drawing helpers.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridCaptionRow.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

// ---- Making rows and items ----

CLxGridRow* CLxGridCtrl::CreateRowObject()
{
    return new CLxGridRow(0, 0, m_nListBlockSize);
}

// Makes one cell. The column's registered class comes first, then the grid's default class, then a
// plain CLxGridItem. The caller owns the result and must cope with null, which comes back when the
// class made something that is not a grid item or when the item refused its place in OnAttach.
CLxGridItem* CLxGridCtrl::CreateItem(int row, int column)
{
    CRuntimeClass* itemClass = nullptr;
    // A column mapped to a null class counts as unmapped, so SetColumnItemClass with null puts the
    // column back on the default class.
    if (!m_mapItemClasses.Lookup(column, itemClass) || itemClass == nullptr)
        itemClass = m_pDefaultItemClass;
    CLxGridItem* item = nullptr;
    if (itemClass == nullptr) {
        item = new CLxGridItem;
    } else {
        CObject* object = itemClass->CreateObject();
        item = DYNAMIC_DOWNCAST(CLxGridItem, object);
        // The downcast gives null for an object of another type, so the object is deleted through
        // its CObject pointer, or it would leak.
        if (item == nullptr)
            delete object;
    }
    if (item != nullptr && !item->OnAttach(row, column)) {
        delete item;
        item = nullptr;
    }
    return item;
}

void CLxGridCtrl::SetColumnItemClass(int column, CRuntimeClass* itemClass)
{
    m_mapItemClasses.SetAt(column, itemClass);
}

// Looks up the same two sources as CreateItem. FALSE means CreateItem would make a plain
// CLxGridItem, which is what lets CreateRow put the making off.
BOOL CLxGridCtrl::HasItemClass(int column) const
{
    CRuntimeClass* itemClass = nullptr;
    return m_pDefaultItemClass != nullptr || (m_mapItemClasses.Lookup(column, itemClass) && itemClass != nullptr);
}

// Makes a row with one cell place per column but does not add it to the grid; the caller owns it
// until it does. Cells with a class of their own are made at once, the others are deferred.
CLxGridRow* CLxGridCtrl::CreateRow(int columnCount)
{
    std::unique_ptr<CLxGridRow> row(CreateRowObject());
    row->SetOwnerGrid(this);
    row->ReserveItems(columnCount);
    // The current row count is the index the row gets if AddRow appends it next, so items are made
    // with that number. A row inserted elsewhere, or added after others, gets a different id.
    row->SetItemsRowArgument(GetRowCount());
    for (int i = 0; i < columnCount; ++i) {
        // A plain cell's item is made when first asked for, through the same factories and with the same row
        // argument: rows filled through SetItemValue stay small enough for a list of two million messages (issue 88).
        std::unique_ptr<CLxGridItem> item(HasItemClass(i) ? row->CreateItem(GetRowCount(), i) : nullptr);
        // A column whose item was refused keeps its place with a plain cell: leaving it out would move every later
        // item under the column before its own.
        if (item != nullptr) {
            // The pointer is released after AddItem returns, so an exception while the row's list
            // grows still frees the item.
            row->AddItem(item.get());
            item.release();
        } else {
            row->AddDeferredItem();
        }
    }
    return row.release();
}

// In a report control the line count is ignored and an ordinary row is made. Otherwise counts
// below 2 become 1, and the items are made here for all columns instead of being left for first
// use as in CreateRow.
CLxGridRow* CLxGridCtrl::CreateMultiLineRow(int lineCount)
{
    if (IsReportControl())
        return CreateRow(GetColumnCount());
    CLxGridRow* row = CreateRowObject();
    row->SetLinesNumber(lineCount < 2 ? 1 : lineCount);
    row->SetOwnerGrid(this);
    row->SetItemsRowArgument(GetRowCount());
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (CLxGridItem* item = row->CreateItem(GetRowCount(), i))
            row->AddItem(item);
        else
            row->AddDeferredItem();
    }
    return row;
}

// The row holds a single cell with the caption, closed to editing in both ways the item offers,
// and may take sub-rows. It is returned unattached: no owner grid or row id is set here.
CLxGridRow* CLxGridCtrl::CreateGroupRow(LPCTSTR caption)
{
    std::unique_ptr<CLxGridRow> row(CreateRowObject());
    row->AllowSubItems();
    auto item = std::make_unique<CLxGridItem>(COleVariant(caption));
    item->AllowEdit(FALSE);
    item->SetReadOnly(TRUE);
    row->AddItem(item.get());
    item.release();
    return row.release();
}

CLxGridRow* CLxGridCtrl::CreateCaptionRow(LPCTSTR caption)
{
    return new CLxGridCaptionRow(CString(caption));
}

// ---- Adding rows ----

void CLxGridCtrl::PostLayout(BOOL post)
{
    // The layout is marked stale even when no message can be sent, as before the window exists, so
    // a later layout pass still knows it has work.
    m_bLayoutDirty = TRUE;
    // One pending message serves many changes: adding 500 rows in a loop posts once, as long as
    // m_bLayoutPosted stays set.
    if (post && !m_bLayoutPosted && GetSafeHwnd() != nullptr) {
        PostMessage(LXM_GRID_ADJUST_LAYOUT);
        m_bLayoutPosted = TRUE;
    }
}

int CLxGridCtrl::AddRow(CLxGridRow* row, BOOL postLayout)
{
    // The list grows first: a row it has no room for is left as it was, the caller's still.
    const int index = static_cast<int>(m_arrRows.Add(row));
    // An appended row's id equals its position, so m_bRowIdsArePositions needs no change here,
    // unlike in the two insert methods.
    row->SetOwnerGrid(this);
    row->SetRowId(index);
    PostLayout(postLayout);
    return index;
}

// Prepares the list for many additions without changing its size. SetSize keeps the present size
// and sets the growth step to the largest of count, size and 1024: with 300 rows, a count of 5000
// gives steps of 5000 and a count of 10 gives steps of 1024. Larger steps mean fewer reallocations
// and copies of the pointer array.
void CLxGridCtrl::ReserveRows(int count)
{
    const INT_PTR size = m_arrRows.GetSize();
    if (count > 0)
        m_arrRows.SetSize(size, std::max<INT_PTR>(std::max<INT_PTR>(count, size), 1024));
}

// Inserts at the position, or at the front when the position is outside the list. Returns the new
// index, or -1 in virtual mode, where the row is left untouched and stays the caller's.
int CLxGridCtrl::InsertRowBefore(int position, CLxGridRow* row, BOOL postLayout)
{
    if (m_bVirtualMode)
        return -1;
    row->SetOwnerGrid(this);
    const int index = position >= 0 && position < m_arrRows.GetSize() ? position : 0;
    m_arrRows.InsertAt(index, row);
    row->SetRowId(index);
    // The rows behind are not renumbered here. Inserting at 2 leaves both the new row and the one
    // pushed to 3 with id 2, so GetRow must stop using ids as positions and search.
    m_bRowIdsArePositions = FALSE;
    PostLayout(postLayout);
    return index;
}

// Inserts behind the position, or appends when the position is outside the list: in a list of 5
// rows, position 4 gives index 5, and so does position 9. Ids of later rows go stale as in
// InsertRowBefore.
int CLxGridCtrl::InsertRowAfter(int position, CLxGridRow* row, BOOL postLayout)
{
    if (m_bVirtualMode)
        return -1;
    row->SetOwnerGrid(this);
    int index;
    if (position >= 0 && position < m_arrRows.GetSize()) {
        index = position + 1;
        m_arrRows.InsertAt(index, row);
    } else {
        index = static_cast<int>(m_arrRows.Add(row));
    }
    row->SetRowId(index);
    m_bRowIdsArePositions = FALSE;
    PostLayout(postLayout);
    return index;
}

// ---- Finding and counting rows ----

int CLxGridCtrl::GetPositionCount() const
{
    // While the grid is sorted or grouped, positions count in the display list, otherwise in the
    // row list. GetRowAtPosition makes the same choice, and the two must agree for loops such as
    // the one in HitTest.
    return static_cast<int>(IsSorted() || IsGrouping() ? m_arrDisplay.GetSize() : m_arrRows.GetSize());
}

CLxGridRow* CLxGridCtrl::GetRowAtPosition(int position) const
{
    const auto& list = IsSorted() || IsGrouping() ? m_arrDisplay : m_arrRows;
    return position >= 0 && position < list.GetSize() ? list[position] : nullptr;
}

// Finds a row by its id, where GetRowAtPosition goes by place. Returns null for a negative or
// unknown index; in virtual mode the answer comes from the row cache.
CLxGridRow* CLxGridCtrl::GetRow(int index) const
{
    if (index < 0)
        return nullptr;
    if (m_bVirtualMode)
        return const_cast<CLxGridCtrl*>(this)->GetCachedVirtualRow(index);
    if (IsSorted() || IsGrouping()) {
        // In a sorted or grouped grid the row at that display position answers only if its id
        // agrees, so a stale id gives null instead of another row.
        if (index < m_arrDisplay.GetSize())
            return m_arrDisplay[index]->GetRowId() == index ? m_arrDisplay[index] : nullptr;
        if (!IsGrouping())
            return nullptr;
        // Indexes past the display list run on into the group rows: with 10 display rows, index 12
        // is the group row at place 2 of m_lstGroupRows.
        POSITION pos = m_lstGroupRows.FindIndex(index - m_arrDisplay.GetSize());
        return pos != nullptr ? m_lstGroupRows.GetAt(pos) : nullptr;
    }
    // While every row's index is its position the row there is the first match; once an insertion or a removal
    // leaves indexes stale, two rows may share one and the first in the list answers.
    if (m_bRowIdsArePositions && index < m_arrRows.GetSize() && m_arrRows[index]->GetRowId() == index)
        return m_arrRows[index];
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i) {
        CLxGridRow* row = m_arrRows[i];
        if (row->GetRowId() == index)
            return row;
        // A row that does not match is asked for a match among its sub-rows before the search
        // moves on to the next row in the list.
        if (CLxGridRow* sub = row->FindSubItemByIndex(index))
            return sub;
    }
    return nullptr;
}

int CLxGridCtrl::GetRowCount(BOOL withGroupRows) const
{
    int count = static_cast<int>(m_arrRows.GetSize());
    if (withGroupRows)
        count += static_cast<int>(m_lstGroupRows.GetCount());
    return count;
}

BOOL CLxGridCtrl::IsEmpty() const
{
    return m_bVirtualMode ? m_nVirtualRows == 0 : m_arrRows.GetSize() == 0;
}

// ---- Removing rows ----

void CLxGridCtrl::FreeGroupRows()
{
    // Group rows never own the rows under them: those only lose their parent.
    for (auto* list : {&m_lstGroupRows, &m_lstOldGroupRows}) {
        // A row leaves the list before it is deleted, so the list never holds a dead pointer.
        // ReleaseSubItems has to come before the delete, while the row still knows its sub-rows.
        while (!list->IsEmpty()) {
            CLxGridRow* row = list->RemoveHead();
            row->ReleaseSubItems();
            delete row;
        }
    }
}

// Empties the grid and lays it out again. The order matters: the selection goes while the rows
// still exist, the group rows are freed before the rows they refer to, and each cached pointer is
// cleared before AdjustLayout runs.
void CLxGridCtrl::RemoveAll()
{
    m_idActive = m_idLastSel = CLxGridItemID();
    SetCurSel(CLxGridItemID(), 0, FALSE);
    m_RowCache.RemoveAll();
    m_nVertScrollOffset = 0;
    FreeGroupRows();
    for (INT_PTR i = m_arrRows.GetSize() - 1; i >= 0; --i)
        delete m_arrRows[i];
    m_arrRows.RemoveAll();
    // An empty list has no stale ids, so rows appended from here on can again be found directly by
    // position.
    m_bRowIdsArePositions = TRUE;
    m_wndInplaceToolTip.Hide();
    m_arrDisplay.RemoveAll();
    // Swapping with an empty vector gives the memory back, which clear() would not be sure to do.
    std::vector<int>().swap(m_rowTops);
    m_nFirstVisibleRow = -1;
    m_nPressedColumn = -1;
    m_pFocusedRow = m_pLastSelRow = nullptr;
    m_pFocusedItem = m_pLastSelItem = m_pClickedItem = nullptr;
    m_lstMergedItems.RemoveAll();
    m_bLayoutDirty = TRUE;
    AdjustLayout();
}

// Adds the row at a position and its descendants to one of two lists, and removes nothing yet. A
// sorted or grouped grid yields row pointers, since display positions are not places in m_arrRows;
// otherwise positions are collected. An index outside the list adds nothing.
void CLxGridCtrl::CollectRowsToRemove(int index, std::vector<int>& positions, std::vector<CLxGridRow*>& rows) const
{
    const BOOL ordered = IsSorted() || IsGrouping();
    const auto& list = ordered ? m_arrDisplay : m_arrRows;
    if (index < 0 || index >= list.GetSize())
        return;
    CLxGridRow* row = list[index];
    CLxGridRowList descendants;
    row->GetSubItems(descendants, TRUE);
    if (ordered) {
        // A row can be reached twice, by its own position and as a descendant of another. It must
        // be listed once, because RemoveCollected calls each listed row and a second entry would
        // point to a deleted one.
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
        for (POSITION pos = descendants.GetHeadPosition(); pos != nullptr;) {
            CLxGridRow* sub = descendants.GetNext(pos);
            if (std::find(rows.begin(), rows.end(), sub) == rows.end())
                rows.push_back(sub);
        }
        return;
    }
    positions.push_back(index);
    for (POSITION pos = descendants.GetHeadPosition(); pos != nullptr;)
        positions.push_back(descendants.GetNext(pos)->GetRowId());
}

// Deletes one row after detaching it from the selection, its parent, its sub-rows and the grid's
// cached pointers. The position must be valid and hold a row.
void CLxGridCtrl::RemoveRowAt(int position)
{
    CLxGridRow* row = m_arrRows[position];
    if (row == GetCurSelRow() || row->IsSelected()) {
        m_idActive = m_idLastSel = CLxGridItemID();
        SetCurSel(CLxGridItemID(), 0, FALSE);
    }
    if (CLxGridRow* parent = row->GetParent())
        parent->RemoveSubItem(row);
    row->ReleaseSubItems();
    if (m_pFocusedRow == row) {
        m_pFocusedRow = nullptr;
        m_pFocusedItem = nullptr;
    }
    if (m_pLastSelRow == row) {
        m_pLastSelRow = nullptr;
        m_pLastSelItem = nullptr;
    }
    m_pClickedItem = nullptr;
    // The slot is set to null instead of being closed up, so the other collected positions stay
    // right while RemoveCollected goes on. The caller must compact the list afterwards.
    m_arrRows[position] = nullptr;
    delete row;
    m_bLayoutDirty = TRUE;
}

// Carries out a removal prepared by the callers and returns how many rows were deleted. The
// callers here fill either positions or rows, not both, so no row is deleted through one list and
// then touched through the other.
int CLxGridCtrl::RemoveCollected(std::vector<int>& positions, std::vector<CLxGridRow*>& rows)
{
    // Positions are those of the row list; each is removed once, and the list is compacted in one pass.
    std::sort(positions.begin(), positions.end());
    // The unique step needs the sorted order. A row picked both by itself and as a descendant is
    // thereby counted once: 4, 2, 4 becomes 2, 4.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    int removed = 0;
    for (int position : positions)
        if (position >= 0 && position < m_arrRows.GetSize() && m_arrRows[position] != nullptr) {
            RemoveRowAt(position);
            ++removed;
        }
    for (CLxGridRow* row : rows) {
        // Automatic group rows live in m_lstGroupRows and are freed by FreeGroupRows, so they are
        // passed over here; the rows below them were collected as descendants.
        if (row->IsAutoGroup())
            continue;
        for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
            if (m_arrRows[i] == row) {
                RemoveRowAt(static_cast<int>(i));
                ++removed;
                break;
            }
    }
    if (removed > 0) {
        // Moves the surviving rows forward over the nulls in their old order: A, null, C, null
        // becomes A, C with kept at 2, and SetSize drops the rest.
        INT_PTR kept = 0;
        for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
            if (m_arrRows[i] != nullptr)
                m_arrRows[kept++] = m_arrRows[i];
        m_arrRows.SetSize(kept);
        m_bRowIdsArePositions = FALSE;
        // The display list and the row tops may still refer to deleted rows, so they are emptied
        // here. Until the next layout a sorted or grouped grid therefore reports no positions.
        m_arrDisplay.RemoveAll();
        m_rowTops.clear();
        m_nFirstVisibleRow = -1;
    }
    return removed;
}

int CLxGridCtrl::RemoveRow(int index, BOOL postLayout)
{
    if (m_bVirtualMode)
        return 0;
    std::vector<int> positions;
    std::vector<CLxGridRow*> rows;
    CollectRowsToRemove(index, positions, rows);
    const int removed = RemoveCollected(positions, rows);
    if (removed > 0)
        PostLayout(postLayout);
    return removed;
}

// Removes the given rows with their descendants and returns the number deleted. Null entries,
// duplicates and automatic group rows are ignored, and so are rows that are not in the row list.
// The pointers must refer to living rows, since each is called.
int CLxGridCtrl::RemoveRows(const std::vector<CLxGridRow*>& rows, BOOL postLayout)
{
    if (m_bVirtualMode)
        return 0;
    std::unordered_set<const CLxGridRow*> doomed;
    for (CLxGridRow* row : rows) {
        // insert() reports whether the row was new; one already in the set was given before or
        // came in as a descendant, and is skipped.
        if (row == nullptr || row->IsAutoGroup() || !doomed.insert(row).second)
            continue;
        CLxGridRowList descendants;
        row->GetSubItems(descendants, TRUE);
        for (POSITION pos = descendants.GetHeadPosition(); pos != nullptr;)
            doomed.insert(descendants.GetNext(pos));
    }
    // One pass over the row list, so the positions are current whatever the display list still holds.
    std::vector<int> positions;
    std::vector<CLxGridRow*> none;
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        if (doomed.count(m_arrRows[i]) != 0)
            positions.push_back(static_cast<int>(i));
    const int removed = RemoveCollected(positions, none);
    if (removed > 0)
        PostLayout(postLayout);
    return removed;
}

// Removes the rows from index to the end of the row list, going by the row list even in a sorted
// grid. Descendants are not collected: a sub-row listed before index stays and loses its parent.
int CLxGridCtrl::RemoveRowsFrom(int index, BOOL postLayout)
{
    if (m_bVirtualMode || index < 0 || index >= m_arrRows.GetSize())
        return 0;
    std::vector<int> positions;
    std::vector<CLxGridRow*> rows;
    positions.reserve(static_cast<size_t>(m_arrRows.GetSize() - index));
    for (INT_PTR i = index; i < m_arrRows.GetSize(); ++i)
        positions.push_back(static_cast<int>(i));
    const int removed = RemoveCollected(positions, rows);
    if (removed > 0)
        PostLayout(postLayout);
    return removed;
}

int CLxGridCtrl::RemoveSelectedRows(BOOL redraw)
{
    if (m_bVirtualMode || !NormalizeSelection())
        return 0;
    std::vector<int> positions;
    std::vector<CLxGridRow*> rows;
    // Everything is collected before anything is removed, because RemoveRowAt may reset the
    // selection being walked here and would shift what the positions mean.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CLxGridRange range = *m_lstSel.GetNext(pos);
        for (int r = range.m_nTop; r <= range.m_nBottom; ++r)
            CollectRowsToRemove(r, positions, rows);
    }
    const int removed = RemoveCollected(positions, rows);
    m_bLayoutDirty = TRUE;
    if (redraw && GetSafeHwnd() != nullptr)
        AdjustLayout();
    return removed;
}

// ---- Hit testing ----

CLxGridRow* CLxGridCtrl::HitTest(CPoint point, CLxGridItemID& id, CLxGridItem*& item, int* area, BOOL force)
{
    id = CLxGridItemID();
    item = nullptr;
    if (!force && !m_rectList.PtInRect(point))
        return nullptr;
    if (m_bVirtualMode) {
        id = HitTestVirtual(point, area);
        CLxGridRow* row = GetCachedVirtualRow(id.m_nRow);
        item = row != nullptr && id.m_nColumn >= 0 ? row->GetItem(id.m_nColumn) : nullptr;
        // The row's check box is pressed as on a grid that is not virtual: the row answers for it. HitTestVirtual
        // knows only rows and cells, so a check box the row draws could otherwise never be pressed.
        int rowArea = -1, column = -1;
        CLxGridItem* hit = nullptr;
        if (row != nullptr && m_bRowCheckBoxes && row->HasCheckBox() && row->HitTest(point, column, hit, &rowArea) &&
            rowArea == CLxGridRow::HitCheckBox) {
            id.m_nColumn = -1;
            item = nullptr;
            if (area != nullptr)
                *area = rowArea;
        }
        return row;
    }
    const int count = GetPositionCount();
    int position = m_nFirstVisibleRow >= 0 ? m_nFirstVisibleRow : count - 1;
    BOOL pastBottom = FALSE;
    for (; position >= 0 && position < count; ++position) {
        CLxGridRow* row = GetRowAtPosition(position);
        // The row's rectangle may be out of date after scrolling or layout, so it is brought up to
        // date before the point is tested against it.
        SyncRowPosition(row);
        int column = -1;
        CLxGridItem* hit = nullptr;
        if (CLxGridRow* found = row->HitTest(point, column, hit, area)) {
            // The hit may lie in a sub-row, so the id comes from the row that answered. An
            // automatic group row has no cells by column and reports -1.
            id = CLxGridItemID(found->GetRowId(), found->IsAutoGroup() ? -1 : column);
            item = hit;
            return found;
        }
        // The flag is looked at after the next row's test, so one more row is tried after the
        // first whose top lies below the list area, and then the search ends.
        if (pastBottom)
            break;
        pastBottom = row->GetRect().top > m_rectList.bottom;
    }
    return nullptr;
}

// ---- Indents ----

int CLxGridCtrl::GetRowIndent(const CLxGridRow* row) const
{
    return row != nullptr ? row->GetHierarchyLevel() * GetHierarchyLevelOffset() : 0;
}

int CLxGridCtrl::GetTreeColumnIndent() const
{
    return IsGrouping() || !m_bRowHeader ? GetHierarchyLevelOffset() : 0;
}

int CLxGridCtrl::GetGroupingIndent() const
{
    return m_Columns.GetGroupColumnCount() * GetHierarchyLevelOffset();
}

// ---- Columns ----

DWORD CLxGridCtrl::GetColumnFormat(int column) const
{
    return static_cast<DWORD>(m_Columns.GetColumnAlign(column));
}

int CLxGridCtrl::InsertColumn(int index, LPCTSTR caption, int width, int image, BOOL hideCaptionWithImage)
{
    const int minimum = GetColumnMinWidth(index);
    // A positive width is raised to the column's minimum; zero and negative widths are passed on
    // as they are.
    if (width > 0 && width < minimum)
        width = minimum;
    m_bLayoutDirty = TRUE;
    return m_Columns.InsertColumn(index, caption, width, image, image != -1 && hideCaptionWithImage);
}

void CLxGridCtrl::DeleteAllColumns()
{
    m_bLayoutDirty = TRUE;
    m_Columns.DeleteAllColumns();
}

BOOL CLxGridCtrl::MoveColumn(int column, int width)
{
    // Either call can refuse the change, and then nothing is laid out again and the filter bar
    // edits stay where they are.
    if (!m_Columns.ClampResizeWidth(column, width) || !m_Columns.SetColumnWidth(column, width))
        return FALSE;
    OnColumnsChanged();
    RepositionFilterBarEdits();
    return TRUE;
}

BOOL CLxGridCtrl::SetColumnWidth(int column, int width)
{
    return MoveColumn(column, width);
}

// ---- Current cell ----

void CLxGridCtrl::SetFocusedCell(CLxGridRow* row, CLxGridItem* item)
{
    m_pFocusedRow = row;
    m_pFocusedItem = item;
    // The id is derived from the same pointers, with -1 for a missing row or cell, so the three
    // members describe one cell. Set them together through this method.
    m_idActive = CLxGridItemID(row != nullptr ? row->GetRowId() : -1, item != nullptr ? item->GetColumnId() : -1);
}

CString CLxGridCtrl::GetRowNumberText(const CLxGridRow* row) const
{
    CString text;
    // Ids start at 0 and shown numbers at 1, so id 0 reads "1". A null row or a negative id gives
    // an empty text.
    if (row != nullptr && row->GetRowId() >= 0)
        text.Format(L"%d", row->GetRowId() + 1);
    return text;
}

// ---- Small defaults of the other operations ----

void CLxGridCtrl::EscapeHtmlText(CString& text) const
{
    text.Replace(L"<", L"&lt;");
    text.Replace(L">", L"&gt;");
}

void CLxGridCtrl::GetHeaderTooltip(int column, CPoint point, CString& text) const
{
    m_Columns.GetHeaderTooltip(column, point, text);
}

BOOL CLxGridCtrl::IsNavigationKey(UINT key, UINT, UINT) const
{
    // Enter counts only without Shift and Ctrl, while Escape and F4 count whatever modifiers are
    // held.
    return (key == VK_RETURN && !IsShiftDown() && !IsCtrlDown()) || key == VK_ESCAPE || key == VK_F4;
}

BOOL CLxGridCtrl::GetEmptyValue(int, int, CLxGridItem* item) const
{
    return item != nullptr && item->ChangeValueType(COleVariant(L""));
}

DWORD CLxGridCtrl::GetItemChangeFlags(const CLxGridItem*, DWORD reason) const
{
    return (reason & 0x10) != 0 || (reason & 0x80000) != 0 ? 4 : 0;
}
