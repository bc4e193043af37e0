// The grid's transfer record: collecting the selection, writing and reading the record, placing it in a grid.
#include "framework/Pch.h"
#include "uilib/grid/GridSerializeManager.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <unordered_set>
#include <utility>

namespace {

// Carries cell ranges or whole rows from one place in a grid to another, or to another grid, as a
// record of ranges that each own a block of archived items. CollectSelection or ReadTransfer fills
// m_ranges, WriteTransfer writes them out, and the test and apply methods all go through Place.
// Stored ranges use column positions relative to m_origin, and are shifted to the target and
// turned into column indexes when placed. m_nFormatType picks the path throughout: ranges replace
// the items of existing rows, while rows are built in m_pendingRows, inserted and, for a move,
// followed by the removal of their sources.
CLIPFORMAT g_gridRowsFormat = 0;
CLIPFORMAT g_gridRangesFormat = 0;
// Windows returns the same format id for the same name in every process, so these names are what
// lets two programs exchange records. A changed name cuts off programs that use the old one.
const wchar_t* const kGridRowsFormatName = L"DIRUGridCtrlFmt1";
const wchar_t* const kGridRangesFormatName = L"DIRUGridCtrlFmt2";

// The smallest range holding both.
CLxGridRange UniteRanges(const CLxGridRange& a, const CLxGridRange& b)
{
    return CLxGridRange(std::min(a.m_nLeft, b.m_nLeft), std::min(a.m_nTop, b.m_nTop), std::max(a.m_nRight, b.m_nRight),
                        std::max(a.m_nBottom, b.m_nBottom));
}

// A memory file that at least doubles when it grows, so that writing a large record stays linear in its size
// (a fixed step would copy the whole buffer again every few kilobytes).
template <class File>
class LxDoublingFile : public File {
public:
    using File::File;

protected:
    // With a buffer of 4096 bytes, a request for 5000 asks the base class for 8192, and a request
    // for 20000 is passed on as it is. A length that still fits does nothing.
    void GrowFile(SIZE_T length) override
    {
        if (length > this->m_nBufferSize)
            File::GrowFile(std::max(length, this->m_nBufferSize * 2));
    }
};

// Takes rows before columns, while the range constructor takes left before top. It neither clamps
// nor checks the result against the grid.
CLxGridRange MoveRange(const CLxGridRange& range, int rows, int columns)
{
    return CLxGridRange(range.m_nLeft + columns, range.m_nTop + rows, range.m_nRight + columns, range.m_nBottom + rows);
}

} // namespace

// ---- Marked ranges ----

CLxGridRange CMarkedGridRange::GetShiftedRange() const
{
    // The marked range itself stays as it was set; insertions and removals only change m_nShift,
    // which is added to both rows here.
    return CLxGridRange(m_range.m_nLeft, m_range.m_nTop + m_nShift, m_range.m_nRight, m_range.m_nBottom + m_nShift);
}

// Rows that go in at or above the current top push the range down. A range at rows 5 to 6 moves to
// 7 to 8 when two rows are inserted at 5, and stays when they are inserted at 6. A top of -1 marks
// an unset range.
void CMarkedGridRange::OnRowsInserted(int index, int count)
{
    if (m_range.m_nTop != -1 && index >= 0 && count > 0 && m_range.m_nTop + m_nShift >= index)
        m_nShift += count;
}

void CMarkedGridRange::OnRowsRemoved(int index, int count)
{
    if (m_range.m_nBottom == -1 || index < 0 || count <= 0)
        return;
    // The anchor decides which edge is compared with the removed index. The comparison is strict,
    // so a removal that starts at that very row does not shift the range.
    const int reference = m_bTopAnchored ? m_range.m_nTop : m_range.m_nBottom;
    if (reference + m_nShift > index)
        m_nShift -= count;
}

// Only rows matter here, so both column sides are 0. First 4 with count 3 gives rows 4 to 6, and
// any earlier shift is dropped.
void CMarkedGridRange::SetRows(int first, int count, BOOL topAnchored)
{
    m_range = CLxGridRange(0, first, 0, first + count - 1);
    m_nShift = 0;
    m_bTopAnchored = topAnchored;
}

// ---- Manager ----

CLxGridSerializeManager::CLxGridSerializeManager(CLxGridCtrl* grid) : m_pGrid(grid)
{
    // The ids are shared by all managers in the process; the first one constructed registers them.
    if (g_gridRowsFormat == 0)
        g_gridRowsFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(kGridRowsFormatName));
    if (g_gridRangesFormat == 0)
        g_gridRangesFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(kGridRangesFormatName));
}

CLxGridSerializeManager::~CLxGridSerializeManager()
{
    ClearData();
}

// The rows bit wins if both are set. With neither, the current type stays and FALSE is returned.
BOOL CLxGridSerializeManager::SetFormatType(DWORD flags)
{
    if ((flags & 0x1) != 0)
        m_nFormatType = formatRows;
    else if ((flags & 0x2) != 0)
        m_nFormatType = formatRanges;
    else
        return FALSE;
    return TRUE;
}

CLIPFORMAT CLxGridSerializeManager::GetClipboardFormat() const
{
    return m_nFormatType == formatRows ? g_gridRowsFormat : g_gridRangesFormat;
}

CString CLxGridSerializeManager::GetClipboardFormatName() const
{
    return m_nFormatType == formatRows ? kGridRowsFormatName : kGridRangesFormatName;
}

void CLxGridSerializeManager::ClearData()
{
    // The blocks are raw arrays owned by m_ranges, so they have to be freed before the vector lets
    // go of their pointers. The format type is kept.
    for (SerializedRange& stored : m_ranges)
        delete[] stored.pData;
    m_ranges.clear();
    m_origin = CLxGridItemID(0, 0);
    m_bWholeRows = m_bWholeColumns = FALSE;
    m_nLastColumn = m_nLastRow = -1;
    ClearPendingRows();
}

// Deletes the rows still owned by the manager. PlaceRows takes rows that the grid accepted out of
// the list first, otherwise they would be deleted under the grid.
void CLxGridSerializeManager::ClearPendingRows()
{
    m_markedSources.clear();
    for (CLxGridRow* row : m_pendingRows)
        delete row;
    m_pendingRows.clear();
}

BOOL CLxGridSerializeManager::GetRange(int index, CLxGridRange& range) const
{
    if (index < 0 || index >= GetRangeCount())
        return FALSE;
    range = m_ranges[static_cast<size_t>(index)].range;
    return TRUE;
}

// The pointer still belongs to the manager and is good until ClearData. A bad index gives null and
// size 0.
const BYTE* CLxGridSerializeManager::GetRangeData(int index, DWORD& size) const
{
    size = 0;
    if (index < 0 || index >= GetRangeCount())
        return nullptr;
    size = m_ranges[static_cast<size_t>(index)].dwSize;
    return m_ranges[static_cast<size_t>(index)].pData;
}

// ---- Conversions ----

BOOL CLxGridSerializeManager::ConvertColumns(CLxGridRange& range, BOOL toPositions) const
{
    // Changes the range only when both ends convert; on failure the caller's range is untouched.
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return FALSE;
    const CLxGridColumnsInfo& columns = m_pGrid->GetColumnsInfoConst();
    // Column indexes may name the end (the column count); positions may not.
    const int last = columns.GetColumnCount() - (toPositions ? 0 : 1);
    if (range.m_nLeft < 0 || range.m_nLeft > last || range.m_nRight < 0 || range.m_nRight > last)
        return FALSE;
    auto convert = [&columns, toPositions](int value) {
        return toPositions ? columns.GetColumnPosition(value) : columns.GetColumnAtPosition(value);
    };
    const int left = convert(range.m_nLeft);
    const int right = convert(range.m_nRight);
    if (left < 0 || right < 0)
        return FALSE;
    range.m_nLeft = left;
    range.m_nRight = right;
    // Conversion can swap the ends. With the columns shown in the order 2, 0, 1, indexes 0 to 2
    // become positions 1 and 0, which are put back in order as 0 to 1.
    range.Normalize();
    return TRUE;
}

// ---- Collecting and writing ----

BOOL CLxGridSerializeManager::CollectSelection()
{
    ClearData();
    if (m_pGrid == nullptr)
        return FALSE;
    m_nLastColumn = m_pGrid->GetColumnsInfoConst().GetColumnCount(TRUE) - 1;
    m_nLastRow = m_pGrid->GetPositionCount() - 1;
    // The rows format needs whole-row selection and a selection that can be normalized; otherwise
    // nothing is collected.
    if (m_nFormatType == formatRows && (!m_pGrid->GetWholeRowSelection() || !m_pGrid->NormalizeSelection()))
        return FALSE;
    // Two passes are needed: the origin is the smallest top and left of all ranges, and each block
    // is stored relative to it. Ranges at rows 4 to 5 and row 8, both from position 2, give the
    // origin (4, 2) and stored rows 0 to 1 and 4.
    std::vector<CLxGridRange> absolute;
    BOOL any = FALSE;
    CLxGridItemID origin(0, 0);
    for (int i = 0; i < m_pGrid->GetSelectionCount(); ++i) {
        CLxGridRange range;
        m_pGrid->GetSelection(i, range);
        // A range whose columns cannot be converted is left out and does not fail the collection.
        if (!ToPositions(range))
            continue;
        range.m_nTop = std::max(range.m_nTop, 0);
        range.m_nLeft = std::max(range.m_nLeft, 0);
        origin.m_nRow = any ? std::min(origin.m_nRow, range.m_nTop) : range.m_nTop;
        origin.m_nColumn = any ? std::min(origin.m_nColumn, range.m_nLeft) : range.m_nLeft;
        any = TRUE;
        absolute.push_back(range);
    }
    m_origin = origin;
    try {
        for (const CLxGridRange& range : absolute) {
            LxDoublingFile<CMemFile> file(1024);
            {
                // The archive has its own scope and is closed before the length is taken; until
                // then part of the data may still sit in its buffer and not in the file.
                CArchive ar(&file, CArchive::store, 4096);
                // A block that stops early would make a record no reader accepts: the collection fails.
                const BOOL written =
                    m_nFormatType == formatRows ? WriteRowsBlock(ar, range) : WriteRangeBlock(ar, range);
                ar.Close();
                if (!written)
                    return FALSE;
            }
            const ULONGLONG length = file.GetLength();
            if (length == 0 || length > 0x7FFFFFFF)
                return FALSE;
            SerializedRange stored;
            stored.dwSize = static_cast<DWORD>(length);
            // The nothrow form turns a failed allocation into a null pointer, handled as an
            // ordinary failure.
            stored.pData = new (std::nothrow) BYTE[stored.dwSize];
            if (stored.pData == nullptr)
                return FALSE;
            file.SeekToBegin();
            if (file.Read(stored.pData, stored.dwSize) != stored.dwSize) {
                // The block is not in m_ranges yet, so ClearData would not find it and it has to
                // be freed here.
                delete[] stored.pData;
                return FALSE;
            }
            stored.range = MoveRange(range, -origin.m_nRow, -origin.m_nColumn);
            m_ranges.push_back(stored);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // An empty selection also ends here with TRUE and no ranges; WriteTransfer is what refuses an
    // empty record.
    return TRUE;
}

// Writes, for each row, an item count and then the items in the order the columns are shown. The
// count can be smaller than the range's width when the row has fewer items, and ReadRangeBlock
// relies on it to find the next row.
BOOL CLxGridSerializeManager::WriteRangeBlock(CArchive& ar, const CLxGridRange& range)
{
    const CLxGridColumnsInfo& columns = m_pGrid->GetColumnsInfoConst();
    for (int r = range.m_nTop; r <= range.m_nBottom; ++r) {
        CLxGridRow* row = m_pGrid->GetRow(r);
        if (row == nullptr)
            return FALSE;
        const int n = std::min(range.m_nRight - range.m_nLeft + 1, row->GetItemCount());
        ar << n;
        for (int j = 0; j < n; ++j) {
            const int position = range.m_nLeft + j;
            if (position > m_nLastColumn)
                return FALSE;
            const int column = columns.GetColumnAtPosition(position);
            CLxGridItem* item = column >= 0 ? row->GetItem(column) : nullptr;
            if (item == nullptr)
                return FALSE;
            ar.WriteObject(item);
        }
    }
    return TRUE;
}

// Writes, for each row, the row object, an item count and the items by column index, whatever
// columns the range names. ReadRowsBlock has to read in exactly this order.
BOOL CLxGridSerializeManager::WriteRowsBlock(CArchive& ar, const CLxGridRange& range)
{
    const int columns = m_pGrid->GetColumnCount();
    if (columns <= 0)
        return FALSE;
    for (int r = range.m_nTop; r <= range.m_nBottom; ++r) {
        CLxGridRow* row = m_pGrid->GetRow(r);
        if (row == nullptr)
            return FALSE;
        ar.WriteObject(row);
        const int n = std::min(columns, row->GetItemCount());
        ar << n;
        for (int j = 0; j < n; ++j) {
            CLxGridItem* item = row->GetItem(j);
            if (item == nullptr)
                return FALSE;
            ar.WriteObject(item);
        }
    }
    return TRUE;
}

BOOL CLxGridSerializeManager::SaveToFile(CFile* file)
{
    // With bNoFlushOnDelete the destructor does not write out the buffer, so the explicit Close
    // below is what gets the last bytes into the file. It can throw, for instance on a full disk,
    // hence the try block.
    CArchive ar(file, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
    const BOOL result = WriteTransfer(ar);
    try {
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return result;
}

HGLOBAL CLxGridSerializeManager::SaveToGlobalMemory()
{
    LxDoublingFile<CSharedFile> file(GMEM_MOVEABLE, 4096);
    if (!SaveToFile(&file))
        return nullptr;
    // Detach hands the memory handle to the caller, who has to free it or pass it on. On failure
    // the file object still owns the memory and releases it.
    return file.Detach();
}

BOOL CLxGridSerializeManager::LoadFromFile(CFile* file)
{
    CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    const BOOL result = ReadTransfer(ar);
    // Abort closes the archive without throwing, so it can follow a failed read as well.
    ar.Abort();
    return result;
}

// The record holds the type, the origin row and column and the range count, then for each range
// its top, left, number of rows, number of columns, block size and block. Rows 0 to 1 over
// positions 0 to 2 are written as 0, 0, 2, 3. ReadTransfer depends on this order and on these
// types.
BOOL CLxGridSerializeManager::WriteTransfer(CArchive& ar)
{
    if (m_ranges.empty())
        return FALSE;
    try {
        ar << m_nFormatType << m_origin.m_nRow << m_origin.m_nColumn << GetRangeCount();
        for (int i = 0; i < GetRangeCount(); ++i) {
            CLxGridRange range;
            if (!GetRange(i, range))
                return FALSE;
            const int rows = range.m_nBottom - range.m_nTop + 1;
            const int columns = range.m_nRight - range.m_nLeft + 1;
            if (range.m_nTop < 0 || range.m_nLeft < 0 || rows < 1 || columns < 1)
                return FALSE;
            ar << range.m_nTop << range.m_nLeft << rows << columns;
            DWORD size = 0;
            const BYTE* data = GetRangeData(i, size);
            if (data == nullptr || size == 0)
                return FALSE;
            ar << size;
            ar.Write(data, size);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Replaces whatever the manager held. A record that ends too soon makes the archive throw, which
// is turned into FALSE like the other failures.
BOOL CLxGridSerializeManager::ReadTransfer(CArchive& ar)
{
    ClearData();
    if (m_pGrid != nullptr) {
        // The limits of the receiving grid are needed below to tell whether a range spans all its
        // rows or columns.
        m_nLastColumn = m_pGrid->GetColumnsInfoConst().GetColumnCount(TRUE) - 1;
        m_nLastRow = m_pGrid->GetPositionCount() - 1;
    }
    try {
        int type = 0, count = 0;
        ar >> type;
        // The manager has to be set to the record's format beforehand; it does not switch to the
        // type it finds.
        if (type != m_nFormatType)
            return FALSE;
        ar >> m_origin.m_nRow >> m_origin.m_nColumn >> count;
        if (count <= 0)
            return FALSE;
        for (int i = 0; i < count; ++i) {
            int top = 0, left = 0, rows = 0, columns = 0;
            ar >> top >> left >> rows;
            if (rows <= 0)
                return FALSE;
            ar >> columns;
            // A range before the origin or one whose end overflows is damaged: no writer makes either.
            if (columns <= 0 || top < 0 || left < 0 || top > INT_MAX - rows || left > INT_MAX - columns)
                return FALSE;
            SerializedRange stored;
            // The record stores counts and the range stores last indexes: top 2 with 3 rows ends
            // at row 4.
            stored.range = CLxGridRange(left, top, left + columns - 1, top + rows - 1);
            // In a grid of 10 rows, m_nLastRow is 9 and a range with top 0 and 10 rows spans whole
            // columns. GetTargetOrigin then keeps such data from moving up or down in a drop, and
            // in the same way whole rows from moving sideways.
            if (top == 0 && rows - 1 == m_nLastRow)
                m_bWholeColumns = TRUE;
            if (left == 0 && columns - 1 == m_nLastColumn)
                m_bWholeRows = TRUE;
            ar >> stored.dwSize;
            // A block cannot be larger than the whole record: a damaged size allocates nothing.
            if (stored.dwSize == 0 || stored.dwSize > ar.GetFile()->GetLength())
                return FALSE;
            stored.pData = new (std::nothrow) BYTE[stored.dwSize];
            if (stored.pData == nullptr)
                return FALSE;
            if (ar.Read(stored.pData, stored.dwSize) != stored.dwSize) {
                // Not yet owned by m_ranges, so the block is freed here.
                delete[] stored.pData;
                return FALSE;
            }
            m_ranges.push_back(stored);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---- Placing ----

BOOL CLxGridSerializeManager::TestDrop(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after)
{
    return Place(target, anchor, move, after, TRUE);
}

BOOL CLxGridSerializeManager::ApplyDrop(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after)
{
    return Place(target, anchor, move, after, FALSE);
}

BOOL CLxGridSerializeManager::TestPaste(CLxGridItemID target, BOOL move)
{
    // The anchor (-1, -1) means there is none, so the data goes to the target itself and not to a
    // place measured from a starting cell.
    return Place(target, CLxGridItemID(-1, -1), move, FALSE, TRUE);
}

BOOL CLxGridSerializeManager::ApplyPaste(CLxGridItemID target, BOOL move)
{
    return Place(target, CLxGridItemID(-1, -1), move, FALSE, FALSE);
}

// The test flag is a member because the block readers, several calls further down, pass it to the
// grid for each item. It is set back on return, so it holds for one placement only.
BOOL CLxGridSerializeManager::Place(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after, BOOL testOnly)
{
    m_bTestOnly = testOnly;
    const BOOL result =
        m_nFormatType == formatRows ? PlaceRows(target, anchor, move, after) : PlaceRanges(target, anchor, move);
    m_bTestOnly = FALSE;
    return result;
}

// Gives the row and column position where the record's top left corner goes. Without an anchor
// that is the target, with missing parts taken as 0. With one, the origin moves by the distance
// from anchor to target: origin (4, 2), anchor row 5 and target row 8 in the same column give (7,
// 2).
CLxGridItemID CLxGridSerializeManager::GetTargetOrigin(CLxGridItemID anchor, CLxGridItemID target) const
{
    const CLxGridColumnsInfo& columns = m_pGrid->GetColumnsInfoConst();
    auto position = [&columns](int column) {
        return column >= 0 && column <= columns.GetColumnCount() ? columns.GetColumnPosition(column) : -1;
    };
    const BOOL hasAnchor = anchor.IsAll() || anchor.m_nRow >= 0 || anchor.m_nColumn >= 0;
    if (!hasAnchor) {
        const int column = position(target.m_nColumn);
        return CLxGridItemID(std::max(target.m_nRow, 0), std::max(column, 0));
    }
    int columnDelta = 0;
    const int targetPosition = position(target.m_nColumn);
    const int anchorPosition = position(anchor.m_nColumn);
    // Columns are measured by position, not by index. A side of -1 on either cell, or whole rows,
    // leaves the columns where they were.
    if (target.m_nColumn != -1 && anchor.m_nColumn != -1 && !m_bWholeRows && targetPosition >= 0 && anchorPosition >= 0)
        columnDelta = targetPosition - anchorPosition;
    int rowDelta = 0;
    if (target.m_nRow != -1 && anchor.m_nRow != -1 && !m_bWholeColumns)
        rowDelta = target.m_nRow - anchor.m_nRow;
    // A drop that would start above the first row or left of the first column is pulled back to 0.
    return CLxGridItemID(std::max(m_origin.m_nRow + rowDelta, 0), std::max(m_origin.m_nColumn + columnDelta, 0));
}

// Goes through all ranges before PlaceRanges changes any cell, so one range that does not fit or
// is refused stops the whole placement. The same flag is handed to the grid for each range.
BOOL CLxGridSerializeManager::CheckDestination(const CLxGridItemID& origin)
{
    BOOL asked = FALSE;
    for (const SerializedRange& stored : m_ranges) {
        CLxGridRange moved = MoveRange(stored.range, origin.m_nRow, origin.m_nColumn);
        if (moved.m_nBottom > m_nLastRow || moved.m_nRight > m_nLastColumn || !ToIndexes(moved))
            return FALSE;
        if (!m_pGrid->CheckRangeReplace(moved, TRUE, &asked, 1))
            return FALSE;
    }
    return TRUE;
}

BOOL CLxGridSerializeManager::PlaceRanges(CLxGridItemID target, CLxGridItemID anchor, BOOL move)
{
    if (m_ranges.empty() || m_pGrid == nullptr)
        return FALSE;
    // Taken afresh, as the grid may have gained or lost rows or columns since the record was read.
    m_nLastColumn = m_pGrid->GetColumnsInfoConst().GetColumnCount(TRUE) - 1;
    m_nLastRow = m_pGrid->GetPositionCount() - 1;
    const CLxGridItemID origin = GetTargetOrigin(anchor, target);
    if (!m_bTestOnly) {
        if (!CheckDestination(origin))
            return FALSE;
        // The sources are cleared before the new items are written. Done afterwards, it would wipe
        // placed cells wherever target and source overlap.
        if (move && !ClearSourceRanges(FALSE))
            return FALSE;
    }
    try {
        for (const SerializedRange& stored : m_ranges) {
            const CLxGridRange moved = MoveRange(stored.range, origin.m_nRow, origin.m_nColumn);
            if (moved.m_nBottom > m_nLastRow || moved.m_nRight > m_nLastColumn)
                return FALSE;
            if (!ReadBlock(stored, moved))
                return FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (m_bTestOnly)
        return TRUE;
    // Repaints the area the data came from; the area it went to follows after the selection is
    // set.
    InvalidateBoundingRange(m_origin);
    BOOL first = TRUE;
    for (const SerializedRange& stored : m_ranges) {
        CLxGridRange moved = MoveRange(stored.range, origin.m_nRow, origin.m_nColumn);
        if (!ToIndexes(moved))
            continue;
        // Each placed range is selected as a click on its top left cell and a drag to its bottom
        // right one. The first click starts a new selection and later ones add to it, since the
        // drag step reshapes the range added last.
        const DWORD start = DIRU_GRID_SEL_CLICK | (first ? DIRU_GRID_SEL_NEW : DIRU_GRID_SEL_ADD);
        m_pGrid->SetCurSel(CLxGridItemID(moved.m_nTop, moved.m_nLeft), start, FALSE);
        m_pGrid->SetCurSel(CLxGridItemID(moved.m_nBottom, moved.m_nRight), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND,
                           FALSE);
        first = FALSE;
    }
    InvalidateBoundingRange(origin);
    return TRUE;
}

// The block stays owned by m_ranges, and a new file starts at its beginning each time, so the same
// record can be tested first and applied afterwards.
BOOL CLxGridSerializeManager::ReadBlock(const SerializedRange& stored, const CLxGridRange& moved)
{
    // The block is read where it lies: the memory file does not copy it.
    CMemFile file(stored.pData, stored.dwSize);
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    const BOOL read = m_nFormatType == formatRows ? ReadRowsBlock(ar, moved) : ReadRangeBlock(ar, moved);
    ar.Abort();
    return read;
}

BOOL CLxGridSerializeManager::ReadRangeBlock(CArchive& ar, CLxGridRange moved)
{
    const CLxGridColumnsInfo& columns = m_pGrid->GetColumnsInfoConst();
    moved.m_nTop = std::max(moved.m_nTop, 0);
    moved.m_nLeft = std::max(moved.m_nLeft, 0);
    for (int i = 0; i <= moved.m_nBottom - moved.m_nTop; ++i) {
        int n = 0;
        ar >> n;
        // The count comes from the record and has to fit the grid's columns before it drives the
        // loop below.
        if (n < 0 || n > m_nLastColumn + 1 || moved.m_nTop + i > m_nLastRow + 1)
            return FALSE;
        CLxGridRow* row = m_pGrid->GetRow(moved.m_nTop + i);
        if (row == nullptr)
            return FALSE;
        for (int j = 0; j < n; ++j) {
            const int position = moved.m_nLeft + j;
            // The position is looked up only within the grid's limits; beyond them -1 makes the
            // read fail. The lookup also lets the data land in the columns as they are shown here,
            // even if their order differs from that in the source.
            const int column = position <= m_nLastColumn ? columns.GetColumnAtPosition(position) : -1;
            if (column < 0 || row->GetItem(column) == nullptr)
                return FALSE;
            if (!m_pGrid->ReplaceItemFromArchive(ar, row, column, m_bTestOnly))
                return FALSE;
        }
    }
    return TRUE;
}

// ---- Whole rows ----

BOOL CLxGridSerializeManager::PlaceRows(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after)
{
    if (m_ranges.empty() || m_pGrid == nullptr)
        return FALSE;
    const BOOL hasAnchor = anchor.IsAll() || anchor.m_nRow >= 0 || anchor.m_nColumn >= 0;
    // Placing after row 4 means inserting at index 5.
    if (after)
        ++target.m_nRow;
    m_nLastRow = m_pGrid->GetPositionCount() - 1;
    // Rows go in at the target row itself, so no anchor is passed and no distance is added.
    const CLxGridItemID origin = GetTargetOrigin(CLxGridItemID(-1, -1), target);
    ClearPendingRows();
    if (hasAnchor) {
        for (const SerializedRange& stored : m_ranges) {
            const CLxGridRange source = MoveRange(stored.range, m_origin.m_nRow, 0);
            // Rows cannot be dropped into their own middle. For source rows 3 to 6 the targets 4
            // to 6 are refused, while 3 and 7, just before and just after them, are accepted.
            if (source.m_nTop < target.m_nRow && target.m_nRow <= source.m_nBottom)
                return FALSE;
            m_markedSources.emplace_back(source);
        }
    }
    try {
        for (const SerializedRange& stored : m_ranges) {
            if (stored.range.m_nTop < 0 || stored.range.m_nBottom < stored.range.m_nTop)
                return FALSE;
            // Blocks are laid end to end, without the gaps between their sources: with origin 10
            // and a first block of two rows, the second block starts at 12.
            const int first = origin.m_nRow + static_cast<int>(m_pendingRows.size());
            const CLxGridRange moved(stored.range.m_nLeft, first, stored.range.m_nRight,
                                     first + stored.range.m_nBottom - stored.range.m_nTop);
            // The whole record is read into m_pendingRows before any row is inserted, so a block
            // that cannot be read leaves the grid's rows as they are.
            if (!ReadBlock(stored, moved))
                return FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (!m_bTestOnly) {
        // The rows a move takes away are held before the copies go in: while the grid is sorted or grouped its
        // display list gains the copies only at the next layout, so a position shifted past them names another row.
        std::vector<CLxGridRow*> sources;
        if (move)
            sources = CollectMarkedRows();
        // Selected ranges name rows by number, and the insertions would shift other rows under
        // them, so the selection is cleared first.
        m_pGrid->SetCurSel(CLxGridItemID(), 0, FALSE);
        int inserted = 0;
        std::vector<CLxGridRow*> refused, placedRows;
        for (CLxGridRow* row : m_pendingRows) {
            // A refused row does not advance the index, so the accepted ones stay next to each
            // other. An index at or past the row count has no row to go before and is inserted
            // after the end.
            const int index = origin.m_nRow + inserted;
            const int placed = index < m_pGrid->GetRowCount() ? m_pGrid->InsertRowBefore(index, row, FALSE)
                                                              : m_pGrid->InsertRowAfter(index, row, FALSE);
            if (placed < 0) {
                refused.push_back(row);
            } else {
                placedRows.push_back(row);
                ++inserted;
            }
        }
        // Only refused rows remain the manager's to delete; the accepted ones now belong to the
        // grid.
        m_pendingRows.swap(refused);
        if (inserted > 0) {
            m_insertedRows.SetRows(origin.m_nRow, inserted, TRUE);
            // Sources at or below the insertion point have moved down, and their marks follow.
            for (CMarkedGridRange& marked : m_markedSources)
                marked.OnRowsInserted(origin.m_nRow, inserted);
        }
        if (move && !RemoveMarkedRows(sources)) {
            ClearPendingRows();
            return FALSE;
        }
        InvalidateBoundingRange(origin);
        m_pGrid->SetLayoutDirty(TRUE);
        // The layout is brought up to date before the new rows are selected, because the selection
        // goes by their final places.
        m_pGrid->AdjustLayout();
        // With nothing inserted the marker still names the rows of an earlier placement: those stay unselected.
        // Sorted or grouped, the inserted rows are shown where the order puts them, not where they went in.
        const CLxGridRange rows = m_insertedRows.GetShiftedRange();
        if (inserted > 0 && (m_pGrid->IsSorted() || m_pGrid->IsGrouping())) {
            SelectShownRows(placedRows);
        } else if (inserted > 0 && rows.m_nLeft >= 0 && rows.m_nTop >= 0 && rows.m_nRight >= rows.m_nLeft &&
                   rows.m_nBottom >= rows.m_nTop) {
            m_pGrid->SetCurSel(CLxGridItemID(rows.m_nTop, -1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
            m_pGrid->SetCurSel(CLxGridItemID(rows.m_nBottom, -1), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, TRUE);
        }
    }
    ClearPendingRows();
    return TRUE;
}

// Selects the given rows where they are shown now, merging neighbours into runs: positions 2, 3, 4
// and 9 become 2 to 4 and 9 to 9. The pointers are only compared, and the set keeps the scan to
// one lookup per position.
void CLxGridSerializeManager::SelectShownRows(const std::vector<CLxGridRow*>& rows)
{
    const std::unordered_set<const CLxGridRow*> wanted(rows.begin(), rows.end());
    std::vector<std::pair<int, int>> runs;
    for (int position = 0; position < m_pGrid->GetPositionCount(); ++position) {
        if (wanted.count(m_pGrid->GetRowAtPosition(position)) == 0)
            continue;
        if (!runs.empty() && runs.back().second == position - 1)
            runs.back().second = position;
        else
            runs.emplace_back(position, position);
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const DWORD start = i == 0 ? DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW : DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_ADD;
        // Each run takes a click on its first row and a drag to its last. Only the very last call
        // redraws.
        m_pGrid->SetCurSel(CLxGridItemID(runs[i].first, -1), start, FALSE);
        m_pGrid->SetCurSel(CLxGridItemID(runs[i].second, -1), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND,
                           i + 1 == runs.size());
    }
}

BOOL CLxGridSerializeManager::ReadRowsBlock(CArchive& ar, const CLxGridRange& moved)
{
    const int columns = m_pGrid->GetColumnCount();
    if (columns <= 0)
        return FALSE;
    for (int i = 0; i <= moved.m_nBottom - moved.m_nTop; ++i) {
        // A new row may go at most directly behind the last one, counting the rows already read.
        // In a grid of 10 rows with none pending, index 10 is the highest allowed.
        if (moved.m_nTop + i > m_nLastRow + static_cast<int>(m_pendingRows.size()) + 1)
            return FALSE;
        CLxGridRow* row = m_pGrid->LoadRowFromArchive(ar, moved.m_nTop + i);
        if (row == nullptr)
            return FALSE;
        int n = 0;
        ar >> n;
        if (n < 0 || n > columns) {
            // Until the row is in m_pendingRows nothing else would delete it, so each failure from
            // here on frees it.
            delete row;
            return FALSE;
        }
        for (int j = 0; j < n; ++j) {
            if (!m_pGrid->AddItemFromArchive(ar, row, j, m_bTestOnly)) {
                delete row;
                return FALSE;
            }
        }
        m_pendingRows.push_back(row);
    }
    return TRUE;
}

std::vector<CLxGridRow*> CLxGridSerializeManager::CollectMarkedRows()
{
    // A paste marks the stored ranges here, before its rows go in, so that the insertions shift them too.
    if (m_markedSources.empty()) {
        for (const SerializedRange& stored : m_ranges)
            m_markedSources.emplace_back(MoveRange(stored.range, m_origin.m_nRow, 0));
    }
    std::vector<CLxGridRow*> rows;
    // Called before the insertion, so the marks still give the rows' present positions. The rows
    // are kept as pointers, which stay right when positions change; positions without a row are
    // skipped.
    for (const CMarkedGridRange& marked : m_markedSources) {
        const CLxGridRange range = marked.GetShiftedRange();
        for (int index = range.m_nTop; index <= range.m_nBottom; ++index)
            if (CLxGridRow* row = m_pGrid->GetRowAtPosition(index))
                rows.push_back(row);
    }
    return rows;
}

// Removes the rows in one call by pointer, then brings the marks up to date range by range. If
// rows 1 to 2 were moved to index 5, the inserted rows 5 to 6 end up at 3 to 4. The result is
// FALSE when the grid removed nothing.
BOOL CLxGridSerializeManager::RemoveMarkedRows(const std::vector<CLxGridRow*>& sources)
{
    const int total = m_pGrid->RemoveRows(sources, FALSE);
    for (size_t i = 0; i < m_markedSources.size(); ++i) {
        // Read again on each pass, because the passes before it may have shifted this range up.
        const CLxGridRange rows = m_markedSources[i].GetShiftedRange();
        const int count = rows.m_nBottom - rows.m_nTop + 1;
        m_insertedRows.OnRowsRemoved(rows.m_nTop, count);
        for (CMarkedGridRange& marked : m_markedSources)
            marked.OnRowsRemoved(rows.m_nTop, count);
    }
    return total > 0;
}

// ---- Source clean-up and repainting ----

BOOL CLxGridSerializeManager::ClearSourceRanges(BOOL confirm)
{
    BOOL answered = FALSE;
    for (const SerializedRange& stored : m_ranges) {
        // The sources are found by adding the record's own origin, not the target's, to the stored
        // ranges.
        CLxGridRange range = MoveRange(stored.range, m_origin.m_nRow, m_origin.m_nColumn);
        if (range.m_nBottom > m_nLastRow || range.m_nRight > m_nLastColumn || !ToIndexes(range))
            return FALSE;
        if (!m_pGrid->ClearRange(range, TRUE, confirm, &answered))
            return FALSE;
    }
    return TRUE;
}

BOOL CLxGridSerializeManager::GetBoundingRange(CLxGridRange& out, CLxGridItemID offset) const
{
    if (m_ranges.empty())
        return FALSE;
    CLxGridRange bounds = m_ranges.front().range;
    for (const SerializedRange& stored : m_ranges)
        bounds = UniteRanges(bounds, stored.range);
    // An offset with -1 on either side leaves the bounds relative to the record's origin and skips
    // the check against the grid's limits.
    if (offset.m_nRow != -1 && offset.m_nColumn != -1) {
        bounds = MoveRange(bounds, offset.m_nRow, offset.m_nColumn);
        if (bounds.m_nBottom > m_nLastRow || bounds.m_nRight > m_nLastColumn)
            return FALSE;
    }
    // Columns are converted last, since shifting and uniting only make sense on positions. The
    // result is handed out only if this works.
    if (!ToIndexes(bounds))
        return FALSE;
    out = bounds;
    return TRUE;
}

void CLxGridSerializeManager::InvalidateBoundingRange(CLxGridItemID offset)
{
    CLxGridRange range;
    if (!GetBoundingRange(range, offset) || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_pGrid->GetRangeRect(range, FALSE);
    if (rect.IsRectEmpty())
        return;
    // The extra pixels take in what is drawn along the edges of the cells, which the bare cell
    // area would miss.
    rect.InflateRect(2, 1, 2, 2);
    m_pGrid->InvalidateRect(rect, TRUE);
}
