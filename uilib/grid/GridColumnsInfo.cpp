// The column collection: columns, widths, display order, sorting and grouping.
#include "framework/Pch.h"
#include "uilib/grid/GridColumnsInfo.h"

#include "uilib/grid/GridCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Keeps a grid's columns and answers in what order they stand, how wide they are, how they sort
// and group, and where they lie in the header. A column is addressed by its index in m_arrColumns,
// which owns the items; m_arrOrder, when not empty, holds the display order. Walks over that order
// start a raw cursor at 0 and let GetNextVisibleColumn advance it, so both ways of storing the
// order look alike. In stretch mode GetColumnWidth answers what RecalcColumnWidths last worked
// out, so that has to run first. Sorting and grouping refer to columns by index too, which is why
// an insertion renumbers them.
CLxGridColumnsItem::~CLxGridColumnsItem()
{
    if (m_pFilterEdit != nullptr) {
        // The item owns its filter edit. The window is destroyed while the object is still whole,
        // so a derived class still receives its last messages; in the destructor of CWnd that
        // would be too late.
        if (m_pFilterEdit->GetSafeHwnd() != nullptr)
            m_pFilterEdit->DestroyWindow();
        delete m_pFilterEdit;
    }
}

CLxGridColumnsInfo::~CLxGridColumnsInfo()
{
    DeleteAllColumns();
}

// ---- Columns ----

int CLxGridColumnsInfo::InsertColumn(int index, LPCTSTR name, int width, int image, BOOL hideNameWithImage)
{
    const int count = GetColumnCount();
    // An index equal to the count is allowed and appends; anything outside 0 to count is refused
    // before an item is allocated.
    if (index < 0 || index > count)
        return -1;
    auto* item = new CLxGridColumnsItem;
    item->m_nWidth = width;
    item->m_strName = name != nullptr ? name : L"";
    // Without an image the caption is never marked hidden, or the header item would have nothing
    // to show.
    item->m_bHideNameWithImage = hideNameWithImage && image != -1;
    item->m_nImage = image;
    m_arrColumns.InsertAt(index, item);
    // The renumbering must come before the new index joins m_arrOrder. Inserting at 2 the other
    // way round would turn the new entry 2 into 3 as well.
    RenumberFrom(index);
    // An empty m_arrOrder means the columns stand in index order and stays empty; otherwise the
    // new column is displayed last, whatever its index.
    if (m_arrOrder.GetSize() > 0)
        m_arrOrder.Add(index);
    return index;
}

// Moves every stored column reference at or above index one up.
void CLxGridColumnsInfo::RenumberFrom(int index)
{
    // The shifted keys go into a second map, because changing them in place could overwrite a
    // neighbour: with index 2 and sorted columns 2 and 3, moving 2 to 3 would lose the direction
    // of the old 3.
    CMap<int, int, int, int> moved;
    POSITION pos = m_mapSortColumns.GetStartPosition();
    while (pos != nullptr) {
        int key = 0, dir = 0;
        m_mapSortColumns.GetNextAssoc(pos, key, dir);
        moved.SetAt(key >= index ? key + 1 : key, dir);
    }
    m_mapSortColumns.RemoveAll();
    pos = moved.GetStartPosition();
    while (pos != nullptr) {
        int key = 0, dir = 0;
        moved.GetNextAssoc(pos, key, dir);
        m_mapSortColumns.SetAt(key, dir);
    }
    for (POSITION p = m_lstGroupColumns.GetHeadPosition(); p != nullptr;) {
        // GetNext answers a reference into the list, so the increment changes the stored entry
        // itself.
        int& column = m_lstGroupColumns.GetNext(p);
        if (column >= index)
            ++column;
    }
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
        if (m_arrOrder[i] >= index)
            ++m_arrOrder[i];
}

// Deletes the items first, since the array holds plain pointers, and then drops the lists that
// refer to columns by index. OnColumnsChanged comes last, when no stale index is left. The
// destructor uses this too.
void CLxGridColumnsInfo::DeleteAllColumns()
{
    for (INT_PTR i = m_arrColumns.GetSize() - 1; i >= 0; --i)
        delete m_arrColumns[i];
    m_arrColumns.RemoveAll();
    m_mapSortColumns.RemoveAll();
    m_lstGroupColumns.RemoveAll();
    m_arrOrder.RemoveAll();
    m_arrSortPriority.RemoveAll();
    OnColumnsChanged();
}

// The range check the simple getters and setters rely on: a bad index gives nullptr, which they
// turn into a neutral answer such as FALSE, 0 or -1.
CLxGridColumnsItem* CLxGridColumnsInfo::GetColumn(int column) const
{
    if (column < 0 || column >= m_arrColumns.GetSize())
        return nullptr;
    return m_arrColumns[column];
}

// With visibleOnly the answer is a number of display positions and no longer a limit for column
// indexes.
int CLxGridColumnsInfo::GetColumnCount(BOOL visibleOnly) const
{
    if (!visibleOnly)
        return static_cast<int>(m_arrColumns.GetSize());
    int count = 0;
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i)
        if (m_arrColumns[i]->m_bVisible)
            ++count;
    return count;
}

// The pointer leads into the item's own string, so it lasts only until the name changes or the
// column is deleted. A bad index gives nullptr, not an empty string.
LPCTSTR CLxGridColumnsInfo::GetColumnName(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr ? item->m_strName.GetString() : nullptr;
}

int CLxGridColumnsInfo::GetColumnImage(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr ? item->m_nImage : -1;
}

BOOL CLxGridColumnsInfo::IsTextHidden(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr && item->m_bHideNameWithImage;
}

int CLxGridColumnsInfo::GetColumnAlign(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr ? static_cast<int>(item->m_dwAlign) : 0;
}

int CLxGridColumnsInfo::GetHeaderAlign(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr ? static_cast<int>(item->m_dwHeaderAlign) : 0;
}

BOOL CLxGridColumnsInfo::IsHeaderMultiLine(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr && item->m_bHeaderMultiLine;
}

BOOL CLxGridColumnsInfo::IsHeaderTextTruncated(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr && item->m_bHeaderTruncated;
}

BOOL CLxGridColumnsInfo::IsColumnVisible(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr && item->m_bVisible;
}

BOOL CLxGridColumnsInfo::IsColumnFixedWidth(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    // A column that does not exist counts as fixed, unlike in the other queries, so that a caller
    // does not try to resize it.
    return item == nullptr || item->m_bFixedWidth;
}

BOOL CLxGridColumnsInfo::IsPreviewStartColumn(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr && item->m_bPreviewStart;
}

CWnd* CLxGridColumnsInfo::GetColumnFilterEdit(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    return item != nullptr ? item->m_pFilterEdit : nullptr;
}

BOOL CLxGridColumnsInfo::SetHeaderTextTruncated(int column, BOOL truncated)
{
    CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return FALSE;
    item->m_bHeaderTruncated = truncated;
    return TRUE;
}

BOOL CLxGridColumnsInfo::SetColumnFixedWidth(int column, BOOL fixed)
{
    CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return FALSE;
    item->m_bFixedWidth = fixed;
    return TRUE;
}

// Shows or hides a column and keeps m_arrOrder in step, as GetNextVisibleColumn takes the entries
// there without testing their visibility. A column shown again goes to the end of the order, not
// to its former place.
BOOL CLxGridColumnsInfo::SetColumnVisible(int column, BOOL visible)
{
    CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return FALSE;
    // Any nonzero value becomes TRUE before the comparison. A 2 against a stored TRUE would
    // otherwise look like a change and add the column to the order a second time.
    visible = visible ? TRUE : FALSE;
    if (item->m_bVisible != visible) {
        item->m_bVisible = visible;
        if (m_arrOrder.GetSize() > 0) {
            if (visible) {
                m_arrOrder.Add(column);
            } else {
                for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
                    if (m_arrOrder[i] == column) {
                        m_arrOrder.RemoveAt(i);
                        break;
                    }
            }
        }
    }
    OnColumnsChanged();
    return TRUE;
}

// ---- Widths ----

double CLxGridColumnsInfo::Zoom() const
{
    return m_pGrid != nullptr ? m_pGrid->GetScale() : 1.0;
}

namespace {

// Rounds up, so a zoomed column is not a pixel short: 101 at a zoom of 1.25 is 126.25 and becomes
// 127. A zoom of exactly 1 skips the floating point work.
int ZoomUp(int value, double zoom)
{
    return zoom == 1.0 ? value : static_cast<int>(std::ceil(value * zoom));
}

} // namespace

// The width before zoom and stretching. A custom width from the grid comes first, where a negative
// answer means it has none; then the item's own width or the default one, depending on
// m_bShownWidth.
int CLxGridColumnsInfo::NaturalWidth(const CLxGridColumnsItem* item, int column) const
{
    // The grid may give a column without a fixed width a width of its own.
    if (m_pGrid != nullptr && !item->m_bFixedWidth) {
        const int custom = m_pGrid->GetCustomColumnWidth(column);
        if (custom >= 0)
            return custom;
    }
    return item->m_bShownWidth ? item->m_nWidth : GetDefaultColumnWidth(column);
}

// The grouping and tree indents are not part of a column's width. They are added once, to the
// first displayed column, by the geometry code and the width totals.
int CLxGridColumnsInfo::Indents() const
{
    return m_pGrid != nullptr ? m_pGrid->GetGroupingIndent() + m_pGrid->GetTreeColumnIndent() : 0;
}

int CLxGridColumnsInfo::GetColumnWidth(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return 0;
    // Stretched widths are answered as stored; the zoom is applied only to the natural widths
    // below.
    if (m_bStretch)
        return item->m_nStretchedWidth;
    if (!item->m_bVisible)
        return 0;
    return ZoomUp(NaturalWidth(item, column), Zoom());
}

int CLxGridColumnsInfo::GetDefaultColumnWidth(int column) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return 0;
    if (m_pGrid != nullptr) {
        // An answer of 0 or more from the grid is taken as the width; a negative one falls back to
        // the item's own width.
        const int width = m_pGrid->GetFilterIcon(column);
        if (width >= 0)
            return width;
    }
    return item->m_nWidth;
}

int CLxGridColumnsInfo::GetColumnMinWidth(int column) const
{
    return m_pGrid != nullptr ? m_pGrid->GetColumnMinWidth(column) : 0;
}

BOOL CLxGridColumnsInfo::SetColumnWidth(int column, int width)
{
    CLxGridColumnsItem* item = GetColumn(column);
    if (item == nullptr)
        return FALSE;
    const double zoom = Zoom();
    if (zoom != 1.0)
        width = static_cast<int>(std::ceil(width / zoom));
    if (!m_bStretch) {
        item->m_nWidth = width;
        return TRUE;
    }
    auto keepStretched = [this] {
        for (INT_PTR i = 0; i < m_arrColumns.GetSize(); ++i)
            if (m_arrColumns[i]->m_bVisible)
                m_arrColumns[i]->m_nWidth = m_arrColumns[i]->m_nStretchedWidth;
    };
    // The widths now shown become the natural ones first, so the columns up to the resized one
    // keep what the user sees when the rest is shared out again.
    keepStretched();
    item->m_nWidth = width;
    // A hidden column has no display position to anchor the sharing, so its width is only stored
    // for later.
    if (item->m_bVisible) {
        RecalcColumnWidths(m_nTotalWidth, column);
        // Stores the shared-out result as natural widths again, so that the next recalculation
        // starts from it.
        keepStretched();
    }
    return TRUE;
}

// The limits for dragging a column's right border in stretch mode. FALSE means it cannot be
// resized; for a fixed column both limits then hold its width, and without stretching they are
// left untouched.
BOOL CLxGridColumnsInfo::GetResizeRange(int column, int& minWidth, int& maxWidth) const
{
    const CLxGridColumnsItem* item = GetColumn(column);
    if (!m_bStretch || item == nullptr)
        return FALSE;
    if (item->m_bFixedWidth) {
        minWidth = maxWidth = item->m_nWidth;
        return FALSE;
    }
    const int position = GetColumnPosition(column);
    int sum = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (i == column || !IsColumnVisible(i))
            continue;
        // Resizable columns further right can give way down to their minimum; the others keep
        // their width. With a total of 400, a left neighbour of 100 and a right one whose minimum
        // is 30, the column may grow to 270.
        if (IsColumnResizable(i) && GetColumnPosition(i) > position)
            sum += GetColumnMinWidth(i);
        else
            sum += m_arrColumns[i]->m_nWidth;
    }
    minWidth = GetColumnMinWidth(column);
    maxWidth = m_nTotalWidth - sum;
    if (minWidth < maxWidth)
        return TRUE;
    maxWidth = minWidth;
    return FALSE;
}

// Brings a wanted width into the allowed range. On FALSE the width is unchanged and should not be
// applied; without stretching there is only a lower limit.
BOOL CLxGridColumnsInfo::ClampResizeWidth(int column, int& width) const
{
    if (m_bStretch) {
        int minWidth = 0, maxWidth = 0;
        if (!GetResizeRange(column, minWidth, maxWidth))
            return FALSE;
        width = std::max(minWidth, std::min(width, maxWidth));
        return TRUE;
    }
    width = std::max(width, GetColumnMinWidth(column));
    return TRUE;
}

// Works out the total and frozen widths and, in stretch mode, shares availableWidth among the
// visible columns. Columns up to and including the anchor keep their widths; with no anchor the
// position is -1, so each column without a fixed width takes part.
void CLxGridColumnsInfo::RecalcColumnWidths(int availableWidth, int anchorColumn)
{
    const double zoom = Zoom();
    const int anchorPos = anchorColumn >= 0 ? GetColumnPosition(anchorColumn) : -1;
    int natural = 0, minimum = 0, fixed = 0;
    int i = 0;
    for (int pos = 0; pos < GetOrderEnd();) {
        const int column = GetNextVisibleColumn(pos);
        // The cursor can still be below the end when only hidden columns remain; -1 then ends the
        // walk.
        if (column < 0)
            break;
        const CLxGridColumnsItem* item = m_arrColumns[column];
        natural += NaturalWidth(item, column);
        if (!item->m_bFixedWidth && i > anchorPos) {
            minimum += GetColumnMinWidth(column);
        } else {
            minimum += item->m_nWidth;
            fixed += item->m_nWidth;
        }
        ++i;
    }
    const int indent = Indents();
    natural = ZoomUp(natural, zoom);
    minimum = ZoomUp(minimum, zoom);
    fixed = ZoomUp(fixed, zoom);
    if (!m_bStretch) {
        m_nTotalWidth = natural + indent;
    } else {
        // The indents take their part of the available width before the columns share the rest.
        const int room = availableWidth - indent;
        // When the minimum widths alone fill the room, there is nothing to share in proportion.
        if (minimum >= room || minimum > natural)
            StretchToMinimum(anchorPos);
        else if (natural != fixed)
            StretchByRatio(room, natural, fixed, anchorPos);
        m_nTotalWidth = room + indent;
    }
    // Has to come last, because it adds up the column widths just set.
    RecalcFrozenWidth();
}

// Gives flexible columns behind the anchor their minimum and leaves the others at their own width.
void CLxGridColumnsInfo::StretchToMinimum(int anchorPos)
{
    int i = 0;
    for (int pos = 0; pos < GetOrderEnd();) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        CLxGridColumnsItem* item = m_arrColumns[column];
        item->m_nStretchedWidth = !item->m_bFixedWidth && i > anchorPos ? GetColumnMinWidth(column) : item->m_nWidth;
        ++i;
    }
}

// Scales the flexible columns by one ratio, after the fixed part is taken out. With room 500, a
// fixed column of 100 and flexible ones of 100 and 200, the ratio is 400/300, giving 133 and 266;
// the missing pixel goes to the last, making 267. The caller must ensure that natural and fixed
// differ.
void CLxGridColumnsInfo::StretchByRatio(int room, int natural, int fixed, int anchorPos)
{
    const bool growing = room >= natural;
    const float ratio = static_cast<float>(room - fixed) / static_cast<float>(natural - fixed);
    int sum = 0, first = -1, last = -1, i = 0;
    for (int pos = 0; pos < GetOrderEnd();) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        CLxGridColumnsItem* item = m_arrColumns[column];
        if (!item->m_bFixedWidth && i > anchorPos) {
            const int minWidth = GetColumnMinWidth(column);
            const int w = std::max(NaturalWidth(item, column), minWidth);
            // The cast cuts off fractions, so the sum can fall short of the room; the step after
            // the loop makes up for it.
            item->m_nStretchedWidth = std::max(static_cast<int>(ratio * static_cast<float>(w)), minWidth);
            if (first < 0)
                first = column;
            last = column;
        } else {
            item->m_nStretchedWidth = item->m_nWidth;
        }
        sum += item->m_nStretchedWidth;
        ++i;
    }
    // The rounding rest goes to the last flexible column when growing and to the first when
    // shrinking. Without a flexible column the target is -1 and nothing is added.
    const int target = growing ? last : first;
    if (sum < room && target >= 0)
        m_arrColumns[target]->m_nStretchedWidth += room - sum;
}

// Sums the first m_nFrozenCount displayed columns, counted by position and not by index, with the
// indents added to the first one. Fewer visible columns than that end the sum early.
void CLxGridColumnsInfo::RecalcFrozenWidth()
{
    m_nFrozenWidth = 0;
    if (m_pGrid == nullptr || m_nFrozenCount <= 0)
        return;
    int i = 0;
    for (int pos = 0; pos < GetOrderEnd() && i < m_nFrozenCount; ++i) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        m_nFrozenWidth += GetColumnWidth(column);
        if (i == 0)
            m_nFrozenWidth += m_pGrid->GetTreeColumnIndent() + m_pGrid->GetGroupingIndent();
    }
}

BOOL CLxGridColumnsInfo::IsFrozenColumn(int column) const
{
    if (!IsColumnVisible(column) || m_nFrozenCount <= 0)
        return FALSE;
    return GetColumnPosition(column) < m_nFrozenCount;
}

// The distance from the first column's left edge to the column marked as preview start, without
// the indents; 0 also when no visible column is marked.
int CLxGridColumnsInfo::GetPreviewStartOffset() const
{
    int offset = 0;
    for (int pos = 0; pos < GetOrderEnd();) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        if (m_arrColumns[column]->m_bPreviewStart)
            return offset;
        offset += GetColumnWidth(column);
    }
    return 0;
}

// ---- Display order ----

int CLxGridColumnsInfo::GetOrderEnd() const
{
    return static_cast<int>(m_arrOrder.GetSize() > 0 ? m_arrOrder.GetSize() : m_arrColumns.GetSize());
}

// Answers the column at the cursor and moves the cursor past it, or -1 at the end. With an order
// array the cursor counts its entries; without one it runs over the column indexes and skips
// hidden columns.
int CLxGridColumnsInfo::GetNextVisibleColumn(int& pos) const
{
    if (m_arrOrder.GetSize() > 0) {
        if (pos < 0 || pos >= m_arrOrder.GetSize())
            return -1;
        return m_arrOrder[pos++];
    }
    while (pos >= 0 && pos < m_arrColumns.GetSize()) {
        const int column = pos++;
        if (m_arrColumns[column]->m_bVisible)
            return column;
    }
    return -1;
}

// Turns a column index into its place among the displayed columns; hidden and unknown columns give
// -1. This walks the order each time.
int CLxGridColumnsInfo::GetColumnPosition(int column) const
{
    if (!IsColumnVisible(column))
        return -1;
    int position = 0;
    for (int pos = 0; pos < GetOrderEnd(); ++position) {
        const int c = GetNextVisibleColumn(pos);
        if (c < 0)
            break;
        if (c == column)
            return position;
    }
    return -1;
}

int CLxGridColumnsInfo::GetColumnAtPosition(int position) const
{
    if (position < 0 || position >= GetColumnCount(TRUE))
        return -1;
    int i = 0;
    for (int pos = 0; pos < GetOrderEnd(); ++i) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        if (i == position)
            return column;
    }
    return -1;
}

int CLxGridColumnsInfo::GetFirstVisibleColumn() const
{
    int pos = 0;
    return GetNextVisibleColumn(pos);
}

int CLxGridColumnsInfo::GetLastVisibleColumn() const
{
    int last = -1;
    for (int pos = 0; pos < GetOrderEnd();) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        last = column;
    }
    return last;
}

// A negative count means no limit, so the buffer must then have room for all visible columns.
int CLxGridColumnsInfo::GetColumnOrderArray(int* columns, int count) const
{
    int written = 0;
    for (int pos = 0; pos < GetOrderEnd() && (count < 0 || written < count);) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        columns[written++] = column;
    }
    return written;
}

// Moves a visible column to a display position and closes the gap it leaves. Moving column 0 to
// position 2 turns 0, 1, 2 into 1, 2, 0. The first move also creates m_arrOrder, which from then
// on decides the order.
BOOL CLxGridColumnsInfo::ChangeColumnOrder(int newPosition, int column)
{
    if (!IsColumnVisible(column))
        return FALSE;
    const int n = GetColumnCount(TRUE);
    // The present order is copied first, as the walk reads m_arrOrder, which is resized and
    // overwritten below.
    CArray<int, int> old;
    old.SetSize(n);
    if (n == 0 || GetColumnOrderArray(old.GetData(), n) == 0)
        return FALSE;
    m_arrOrder.SetSize(n);
    int next = 0;
    for (int p = 0; p < n; ++p) {
        if (p == newPosition) {
            m_arrOrder[p] = column;
            continue;
        }
        if (next < n && old[next] == column)
            ++next;
        // When newPosition is not one of the n places, the old entries run out first and the
        // column fills the last place.
        m_arrOrder[p] = next < n ? old[next++] : column;
    }
    OnColumnsChanged();
    return TRUE;
}

// ---- Sorting and grouping ----

void CLxGridColumnsInfo::SetSortColumn(int column, BOOL ascending, BOOL add)
{
    // Earlier sort columns stay only when the caller adds one and multiple sorting is on.
    if (!add || !m_bMultipleSort)
        m_mapSortColumns.RemoveAll();
    m_mapSortColumns.SetAt(column, ascending ? 1 : -1);
}

BOOL CLxGridColumnsInfo::RemoveSortColumn(int column)
{
    return m_mapSortColumns.RemoveKey(column);
}

int CLxGridColumnsInfo::GetColumnSortState(int column) const
{
    int dir = 0;
    return m_mapSortColumns.Lookup(column, dir) ? dir : 0;
}

// Answers only for single sorting. With multiple sorting on it is -1 even if just one column is
// sorted, since the map keeps no rank among its columns.
int CLxGridColumnsInfo::GetSortColumn() const
{
    if (m_bMultipleSort)
        return -1;
    POSITION pos = m_mapSortColumns.GetStartPosition();
    if (pos == nullptr)
        return -1;
    int column = -1, dir = 0;
    m_mapSortColumns.GetNextAssoc(pos, column, dir);
    return dir != 0 ? column : -1;
}

int CLxGridColumnsInfo::GetSortColumnCount() const
{
    int count = 0;
    POSITION pos = m_mapSortColumns.GetStartPosition();
    while (pos != nullptr) {
        int column = 0, dir = 0;
        m_mapSortColumns.GetNextAssoc(pos, column, dir);
        if (dir != 0)
            ++count;
    }
    return count;
}

// Writes the columns to sort by, most important first: the group columns, then the sorted ones.
// With a count of -1 the buffer must hold GetGroupColumnCount plus GetSortColumnCount entries;
// otherwise writing stops at count.
int CLxGridColumnsInfo::GetSortKeys(int* keys, int count) const
{
    if (count == -1)
        count = GetGroupColumnCount() + GetSortColumnCount();
    if (count <= 0)
        return 0;
    // A working copy, from which columns are removed once taken, so the three passes below do not
    // repeat a sorted column and the real sort state stays as it is.
    CMap<int, int, int, int> scratch;
    POSITION pos = m_mapSortColumns.GetStartPosition();
    while (pos != nullptr) {
        int column = 0, dir = 0;
        m_mapSortColumns.GetNextAssoc(pos, column, dir);
        scratch.SetAt(column, dir);
    }
    int written = 0;
    for (POSITION p = m_lstGroupColumns.GetHeadPosition(); p != nullptr && written < count;) {
        const int column = m_lstGroupColumns.GetNext(p);
        bool seen = false;
        for (int i = 0; i < written; ++i)
            seen = seen || keys[i] == column;
        if (!seen)
            keys[written++] = column;
    }
    auto takeSorted = [&](int column) {
        int dir = 0;
        if (written < count && scratch.Lookup(column, dir) && dir != 0) {
            keys[written++] = column;
            scratch.RemoveKey(column);
        }
    };
    // The map has no order of its own, so rank comes from the explicit priority first, then the
    // display order, then the index. The last pass also catches sorted columns that are hidden.
    for (INT_PTR i = 0; i < m_arrSortPriority.GetSize(); ++i)
        takeSorted(m_arrSortPriority[i]);
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
        takeSorted(m_arrOrder[i]);
    for (int i = 0; i < GetColumnCount(); ++i)
        takeSorted(i);
    return written;
}

// Inserts a group column or moves one already there. The position counts in the list before the
// move: with 4, 7, 9, putting 4 at position 2 inserts it before 9 and then removes the old entry,
// leaving 7, 4, 9. A bad position gives -1 and changes nothing.
int CLxGridColumnsInfo::InsertGroupColumn(int position, int column)
{
    const int count = GetGroupColumnCount();
    // The old entry is looked up before the insertion, or Find could hit the new one. A list
    // position stays valid while other entries are added.
    POSITION old = m_lstGroupColumns.Find(column);
    if (position == count) {
        m_lstGroupColumns.AddTail(column);
    } else {
        POSITION at = m_lstGroupColumns.FindIndex(position);
        if (position < 0 || at == nullptr)
            return -1;
        m_lstGroupColumns.InsertBefore(at, column);
    }
    if (old != nullptr)
        m_lstGroupColumns.RemoveAt(old);
    return position;
}

BOOL CLxGridColumnsInfo::RemoveGroupColumn(int column)
{
    POSITION pos = m_lstGroupColumns.Find(column);
    if (pos == nullptr)
        return FALSE;
    m_lstGroupColumns.RemoveAt(pos);
    return TRUE;
}

int CLxGridColumnsInfo::GetGroupColumn(int position) const
{
    POSITION pos = position >= 0 ? m_lstGroupColumns.FindIndex(position) : nullptr;
    return pos != nullptr ? m_lstGroupColumns.GetAt(pos) : -1;
}

int CLxGridColumnsInfo::GetGroupColumnPos(int column) const
{
    int position = 0;
    for (POSITION pos = m_lstGroupColumns.GetHeadPosition(); pos != nullptr; ++position)
        if (m_lstGroupColumns.GetNext(pos) == column)
            return position;
    return -1;
}

// ---- Header geometry ----

void CLxGridColumnsInfo::SetHeaderCheckState(int state)
{
    m_nHeaderCheckState = state;
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->Invalidate();
}

// The header rectangle in the grid's coordinates, moved left by the scroll offset unless the
// column is frozen. It is empty for a hidden column and left untouched without a grid. An index at
// or beyond the column count asks for the free space after the last column.
void CLxGridColumnsInfo::GetColumnRect(int column, RECT& rect) const
{
    if (m_pGrid == nullptr)
        return;
    ::SetRectEmpty(&rect);
    if (column < GetColumnCount() && !IsColumnVisible(column))
        return;
    const CRect header = m_pGrid->GetHeaderArea();
    const int scroll = m_pGrid->GetHorzScrollOffset();
    int x = header.left;
    int position = 0;
    for (int pos = 0; pos < GetOrderEnd(); ++position) {
        const int c = GetNextVisibleColumn(pos);
        if (c < 0)
            break;
        int width = GetColumnWidth(c);
        // The first displayed column also covers the indents, as in HitTestColumn; both must add
        // them alike or clicks would miss what is drawn.
        if (position == 0)
            width += Indents();
        if (c == column) {
            rect = CRect(x, header.top, x + width, header.bottom);
            if (position >= m_nFrozenCount)
                ::OffsetRect(&rect, -scroll, 0);
            return;
        }
        x += width;
    }
    if (column >= GetColumnCount())
        rect = CRect(x - scroll, header.top, header.right + 2, header.bottom);
}

// Finds the header column at a point; hit receives 0 for the body, 1 for the right border, 2 for
// the column button and 3 for the check box. On -1 hit is not written, so the caller should set it
// beforehand.
int CLxGridColumnsInfo::HitTestColumn(int x, int y, BOOL bordersOnly, int tolerance, int* hit) const
{
    if (m_pGrid == nullptr || !m_pGrid->GetHeaderArea().PtInRect(CPoint(x, y)))
        return -1;
    const CRect header = m_pGrid->GetHeaderArea();
    const int scroll = m_pGrid->GetHorzScrollOffset();
    int offset = 0;
    int position = 0;
    for (int pos = 0; pos < GetOrderEnd(); ++position) {
        const int column = GetNextVisibleColumn(pos);
        if (column < 0)
            break;
        // Frozen columns come first in the order and do not scroll, so they are tested before a
        // scrolled column lying beneath them.
        const int left = header.left + offset - (position < m_nFrozenCount ? 0 : scroll);
        int width = GetColumnWidth(column);
        if (position == 0) {
            const int indents = Indents();
            // The check box is tested before the border, so it wins where the two overlap in a
            // narrow first column.
            if (m_bHeaderCheckBox && hit != nullptr && x >= left + indents &&
                x <= left + indents + m_pGrid->GetCheckBoxSize()) {
                *hit = 3;
                return column;
            }
            width += indents;
        }
        offset += width;
        const int right = left + width;
        // A border reaches to both sides by the tolerance and belongs to the column on its left.
        // With a border at 100 and a tolerance of 3, x = 102 still hits that border, while 104
        // goes on to the next column.
        if (right + tolerance < x)
            continue;
        if (std::abs(x - right) <= tolerance) {
            if (hit != nullptr)
                *hit = 1;
            return column;
        }
        // The point lies before this column's border zone, and zones further left were already
        // ruled out.
        if (bordersOnly)
            return -1;
        if (hit != nullptr) {
            CRect button;
            m_pGrid->GetColumnButtonRect(button, CRect(left, header.top, right, header.bottom), column);
            *hit = button.PtInRect(CPoint(x, y)) ? 2 : 0;
        }
        return column;
    }
    return -1;
}

// Gives text only for a caption that was cut when last drawn, as DrawColumnCaption recorded it;
// otherwise the text comes back empty.
void CLxGridColumnsInfo::GetHeaderTooltip(int column, CPoint, CString& text) const
{
    text.Empty();
    const CLxGridColumnsItem* item = GetColumn(column);
    if (item != nullptr && item->m_bHeaderTruncated)
        text = item->m_strName;
}
