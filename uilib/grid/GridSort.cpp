// CLxGridCtrl: sort columns, the comparison rules and the automatic group rows of the row-position pass.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/ReportCtrl.h"

#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

// Scratch arrays of the sort, left unset when made: their pages are then first touched by the threads that fill
// them, not all by the one that makes them.
template <typename T>
struct LxUnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = LxUnsetAllocator<U>;
    };
    LxUnsetAllocator() = default;
    template <typename U>
    LxUnsetAllocator(const LxUnsetAllocator<U>&)
    {
    }
    template <typename U>
    void construct(U* at)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
template <typename T>
using LxScratch = std::vector<T, LxUnsetAllocator<T>>;

// The locale sort keys of the text cells of the sort columns, made once at the start of a sort pass and
// found through each cell's key slot. A key compares (byte by byte) as VarBstrCmp with the user's locale
// compares the texts: an empty text (or one starting with a null character) is below every other, the rest
// follow the locale's collation.
struct LxGridTextSortKeys
{
    // A key and the slot it belongs to; the keys lie in the pools.
    struct Key {
        const BYTE* bytes;
        UINT size;
        UINT slot;
    };
    std::vector<std::vector<BYTE>> pools;        // the keys one after the other, a pool for each part that made them
    LxScratch<Key> keys;                         // the key of each slot (index slot - 1)
    std::vector<CLxGridItem*> items;             // the cells holding a slot, to clear them afterwards
    // The slot of each text seen, so that a repeated text (a sender, a date) asks the locale once: an open
    // addressing table of slots (0 free), each with its text's hash, over the texts, which the cells keep for
    // the length of the sort.
    std::vector<std::wstring_view> texts;
    std::vector<std::pair<UINT, UINT>> known;

    static size_t Hash(std::wstring_view text) { return std::hash<std::wstring_view>()(text); }
    std::pair<UINT, UINT>& KnownSlot(std::wstring_view text, size_t hash);
    // Room for the given number of texts, made before the first.
    void Reserve(size_t count);
    // Asks the processor for the table entry a text of this hash starts its search at.
    void PrefetchKnown(size_t hash) const
    {
        if (!known.empty())
            __builtin_prefetch(&known[static_cast<UINT>(hash) & (known.size() - 1)]);
    }

    void Add(CLxGridItem* item, BSTR text);
    // The slot of a text, its key made by the next MakeKeys.
    UINT AddText(std::wstring_view text, size_t hash);
    UINT AddText(BSTR text);
    // Makes the keys of the texts added since the last call, on several threads when there are many.
    void MakeKeys();
    static int CompareKeys(const Key& a, const Key& b);
    int Compare(UINT slotA, UINT slotB) const { return CompareKeys(keys[slotA - 1], keys[slotB - 1]); }
    // The place of each slot's key in the order of the keys (index slot - 1); equal keys share a place. The keys
    // are left in that order, no longer found by their slots.
    std::vector<UINT> Ranks();
    ~LxGridTextSortKeys();
};

namespace {

// Sort keys compare as unsigned bytes, here eight at a time as big-endian words (the runtime's memcmp goes a byte
// at a time, and keys of similar texts share long beginnings); -1, 0 or 1.
int CompareKeyBytes(const BYTE* a, const BYTE* b, size_t size)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        unsigned long long x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            x = __builtin_bswap64(x);
            y = __builtin_bswap64(y);
            return x < y ? -1 : 1;
        }
    }
    for (; i < size; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

template <typename T> int CompareScalars(T a, T b)
{
    if (a < b)
        return -1;
    if (a == b)
        return 0;
    return 1;  // greater, or unordered floating-point values
}

// -2 when the common type is not one compared by value.
int CompareVariants(const VARIANT& a, const VARIANT& b)
{
    switch (a.vt) {
    case VT_I2: return CompareScalars(a.iVal, b.iVal);
    case VT_UI2: return CompareScalars(a.uiVal, b.uiVal);
    case VT_I4: case VT_INT: return CompareScalars(a.lVal, b.lVal);
    case VT_UI4: case VT_UINT: return CompareScalars(a.ulVal, b.ulVal);
    case VT_I8: return CompareScalars(a.llVal, b.llVal);
    case VT_UI8: return CompareScalars(a.ullVal, b.ullVal);
    case VT_UI1: return CompareScalars(a.bVal, b.bVal);
    case VT_R4: return CompareScalars(a.fltVal, b.fltVal);
    case VT_R8: return CompareScalars(a.dblVal, b.dblVal);
    case VT_DATE: return CompareScalars(a.date, b.date);
    case VT_BOOL: return CompareScalars(a.boolVal != 0, b.boolVal != 0);
    case VT_BSTR: {
        const HRESULT hr = VarBstrCmp(a.bstrVal, b.bstrVal, LOCALE_USER_DEFAULT, 0);
        return hr == VARCMP_LT ? -1 : (hr == VARCMP_EQ ? 0 : 1);
    }
    default: return -2;
    }
}

// How many parts a job of the given size runs in: one per processor, up to eight, each of at least the given size.
size_t PartsFor(size_t size, size_t smallest)
{
    SYSTEM_INFO info = {};
    ::GetSystemInfo(&info);
    const size_t processors = std::max<size_t>(info.dwNumberOfProcessors, 1);
    return std::max<size_t>(1, std::min<size_t>({processors, 8, size / std::max<size_t>(smallest, 1)}));
}

// Runs work(part) for each part on a thread of its own, the first on the calling thread; a part whose thread
// cannot start runs on the calling thread.
template <typename Work>
void RunInParts(size_t parts, const Work& work)
{
    struct Part {
        const Work* work;
        size_t index;
        static DWORD WINAPI Run(LPVOID parameter)
        {
            auto* part = static_cast<Part*>(parameter);
            (*part->work)(part->index);
            return 0;
        }
    };
    std::vector<Part> jobs(parts);
    std::vector<HANDLE> threads;
    for (size_t i = 1; i < parts; ++i) {
        jobs[i] = Part{&work, i};
        HANDLE thread = ::CreateThread(nullptr, 0, &Part::Run, &jobs[i], 0, nullptr);
        if (thread != nullptr)
            threads.push_back(thread);
        else
            work(i);
    }
    if (parts > 0)
        work(0);
    for (HANDLE thread : threads) {
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
    }
}

// Appends the locale sort key of a text: none for an empty text; otherwise 1 and the key, so that it sorts
// after every empty text.
void AppendTextKey(std::vector<BYTE>& pool, std::wstring_view text)
{
    if (text.empty() || text[0] == 0)
        return;
    const size_t offset = pool.size();
    const int length = static_cast<int>(text.size());
    BYTE buffer[512];
    int size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), length, reinterpret_cast<LPWSTR>(buffer),
                              sizeof(buffer));
    pool.push_back(1);
    if (size > 0) {
        pool.insert(pool.end(), buffer, buffer + size);
    } else if ((size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), length, nullptr, 0)) > 0) {
        pool.resize(offset + 1 + static_cast<size_t>(size));
        ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), length,
                       reinterpret_cast<LPWSTR>(pool.data() + offset + 1), size);
    }
}

// Dense ranks of the values (equal values share one); FALSE for a value that is not ordered (NaN).
template <typename T>
BOOL RankValues(std::vector<std::pair<T, UINT>>& values, std::vector<UINT>& ranks, UINT& count)
{
    for (const auto& value : values)
        if (!(value.first == value.first))
            return FALSE;
    std::sort(values.begin(), values.end(),
              [](const std::pair<T, UINT>& a, const std::pair<T, UINT>& b) { return a.first < b.first; });
    UINT rank = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && values[i - 1].first < values[i].first)
            ++rank;
        ranks[values[i].second] = rank;
    }
    count = values.empty() ? 0 : rank + 1;
    return TRUE;
}

// The cell types the ranked sort compares by value (a text by its locale key).
bool IsRankedType(VARTYPE type)
{
    switch (type) {
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI1:
    case VT_BOOL:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR: return true;
    default: return false;
    }
}

// A group row left from grouping does not count as a parent.
const CLxGridRow* RealParent(const CLxGridRow* row)
{
    const CLxGridRow* parent = row->GetParent();
    return parent != nullptr && parent->IsAutoGroup() ? nullptr : parent;
}

// Stable-sorts the rows that may move among themselves, into the places they held; the others stay where they are.
template <class Movable, class Less>
void SortIntoPlaces(std::vector<CLxGridRow*>& rows, Movable movable, Less less)
{
    std::vector<size_t> places;
    std::vector<CLxGridRow*> moving;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A row without a grid is left where it is, as the array sort leaves it.
        if (rows[i]->GetOwnerList() != nullptr && movable(rows[i])) {
            places.push_back(i);
            moving.push_back(rows[i]);
        }
    }
    std::stable_sort(moving.begin(), moving.end(), less);
    for (size_t i = 0; i < places.size(); ++i)
        rows[places[i]] = moving[i];
}

}  // namespace

// ---- Sort columns ----

void CLxGridCtrl::SetSortColumn(int column, BOOL ascending, BOOL add)
{
    HCURSOR previous = m_bWaitCursor ? ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)) : nullptr;
    SetCurSel(CLxGridItemID(), 0, TRUE);
    m_Columns.SetSortColumn(column, ascending, add);
    if (GetSafeHwnd() != nullptr) {
        m_bLayoutDirty = TRUE;
        // The layout puts the rows in order and places them; inside a layout they are placed here.
        if (m_bInLayout)
            UpdateRowPositions();
        AdjustLayout();
    }
    if (previous != nullptr)
        ::SetCursor(previous);
}

void CLxGridCtrl::ToggleColumnSort(int column)
{
    if ((m_dwHeaderFlags & headerClickSorts) == 0)
        return;
    const int state = m_Columns.GetColumnSortState(column);
    if (!m_Columns.IsMultipleSort()) {
        SetSortColumn(column, state < 1, FALSE);
        return;
    }
    if (state >= 0) {
        SetSortColumn(column, state < 1, TRUE);
        return;
    }
    RemoveSortColumn(column);
    if (GetSafeHwnd() != nullptr) {
        UpdateRowPositions();
        AdjustLayout();
    }
}

BOOL CLxGridCtrl::RemoveSortColumn(int column)
{
    const BOOL removed = m_Columns.RemoveSortColumn(column);
    m_bLayoutDirty = TRUE;
    return removed;
}

int CLxGridCtrl::InsertGroupColumn(int position, int column)
{
    const int result = m_Columns.InsertGroupColumn(position, column);
    if (result >= 0) {
        m_bLayoutDirty = TRUE;
        AdjustLayout();
    }
    return result;
}

BOOL CLxGridCtrl::RemoveGroupColumn(int column)
{
    if (m_Columns.RemoveGroupColumn(column)) {
        m_bLayoutDirty = TRUE;
        UpdateRowPositions();
        AdjustLayout();
    }
    return TRUE;
}

// ---- Comparison rules ----

int CLxGridCtrl::CompareItems(const CLxGridItem* first, const CLxGridItem* second) const
{
    const VARIANT& a = first->GetValue();
    const VARIANT& b = second->GetValue();
    if (m_pTextSortKeys != nullptr && first->GetSortKeySlot() != 0 && second->GetSortKeySlot() != 0)
        return m_pTextSortKeys->Compare(first->GetSortKeySlot(), second->GetSortKeySlot());
    if (a.vt == b.vt) {
        const int result = CompareVariants(a, b);
        if (result != -2)
            return result;
    }
    const CString& labelA = const_cast<CLxGridItem*>(first)->GetLabel();
    const CString& labelB = const_cast<CLxGridItem*>(second)->GetLabel();
    if (labelA.IsEmpty() && labelB.IsEmpty())
        return CompareScalars(first->GetImage(), second->GetImage());
    const int result = wcscmp(labelA, labelB);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CLxGridCtrl::SortDirection(int column) const
{
    if (!m_sortDirections.empty())
        return column >= 0 && column < static_cast<int>(m_sortDirections.size())
                   ? m_sortDirections[static_cast<size_t>(column)] : 0;
    return m_Columns.GetColumnSortState(column);
}

BOOL CLxGridCtrl::ComparesColumnByPlainText(int) const
{
    // A derived class that compares its own way and does not answer keeps its comparisons.
    return typeid(*this) == typeid(CLxGridCtrl) || typeid(*this) == typeid(CLxReportCtrl);
}

int CLxGridCtrl::CompareRows(const CLxGridRow* first, const CLxGridRow* second, int column) const
{
    const BOOL grouping = IsGrouping();
    // On a grouping column a row holding sub-rows is compared by its value too, so that it joins its group.
    const BOOL groupValue = grouping && m_Columns.IsGroupColumn(column) && first->HasItems() && second->HasItems();
    if ((!grouping && RealParent(first) != RealParent(second)) ||
        (!groupValue && (first->IsGroup() || second->IsGroup())))
        return first->GetRowId() - second->GetRowId();
    if (!first->HasItems() || !second->HasItems())
        return 0;
    const int direction = SortDirection(column);
    if (direction == 0 && !(grouping && m_Columns.IsGroupColumn(column)))
        return 0;
    int result = 0;
    if (column >= 0 && column < first->GetItemCount() && column < second->GetItemCount())
        result = CompareItems(first->GetItem(column), second->GetItem(column));
    return direction < 0 ? -result : result;
}

int CLxGridCtrl::CompareRowsByGroup(const CLxGridRow* first, const CLxGridRow* second, int column) const
{
    const int a = const_cast<CLxGridCtrl*>(this)->GetGroupByValueIndex(const_cast<CLxGridRow*>(first), column);
    const int b = const_cast<CLxGridCtrl*>(this)->GetGroupByValueIndex(const_cast<CLxGridRow*>(second), column);
    if (a == -1 && b == -1)
        return CompareRows(first, second, column);
    const int direction = SortDirection(column);
    if (direction == 0 && !m_Columns.IsGroupColumn(column))
        return 0;
    return direction < 0 ? b - a : a - b;
}

int CLxGridCtrl::CompareRowsBySortKeys(const CLxGridRow* first, const CLxGridRow* second) const
{
    if (m_pSortKeys == nullptr || m_nSortKeys <= 0)
        return 0;
    for (int i = 0; i < m_nSortKeys; ++i) {
        const int column = m_pSortKeys[i];
        const int result = i < m_nSortGroupKeys ? CompareRowsByGroup(first, second, column)
                                                : CompareRows(first, second, column);
        if (result != 0)
            return result;
    }
    return 0;
}

CString CLxGridCtrl::GetGroupItemCaption(int column, CLxGridItem* item)
{
    CString text;
    if (item != nullptr)
        text.Format(L"%s: %s", m_Columns.GetColumnName(column), static_cast<LPCTSTR>(item->GetLabel()));
    return text;
}

BOOL CLxGridCtrl::GetGroupRowText(const CLxGridRow* row, CString& text) const
{
    if (row == nullptr || !row->IsAutoGroup() || row->GetItemCount() == 0)
        return FALSE;
    CLxGridItem* item = row->GetItem(0);
    if (item == nullptr)
        return FALSE;
    text = item->FormatItem();
    return !text.IsEmpty();
}

// ---- The sort pass ----

void CLxGridCtrl::ReposRows()
{
    const int groups = m_Columns.GetGroupColumnCount();
    const int keys = groups + m_Columns.GetSortColumnCount();
    if (keys == 0)
        return;
    m_bRowIdsArePositions = FALSE;
    m_arrDisplay.RemoveAll();
    std::vector<CLxGridRow*> rows(m_arrRows.GetData(), m_arrRows.GetData() + m_arrRows.GetSize());
    std::vector<int> sortKeys(static_cast<size_t>(keys));
    const int count = m_Columns.GetSortKeys(sortKeys.data(), keys);
    if (!m_bSortRows) {
        // The rows keep the order they were added in; grouping puts a group row before each run of one value.
        for (CLxGridRow* row : rows)
            row->SetRowId(-1);
        if (count > 0 && groups > 0) {
            BeginSortPass(sortKeys.data(), count, groups);
            BuildGroupedDisplay(rows);
            EndSortPass();
            return;
        }
        m_arrDisplay.Append(m_arrRows);
        return;
    }
    if (count > 0 && m_nSortMode == sortModeRowByRow) {
        BeginSortPass(sortKeys.data(), count, groups);
        LxGridTextSortKeys textKeys;
        MakeTextSortKeys(rows, textKeys);
        m_pTextSortKeys = &textKeys;
        InsertRowsOneByOne(rows);
        EndSortPass();
        return;
    }
    BOOL grouped = FALSE;
    if (count > 0) {
        BeginSortPass(sortKeys.data(), count, groups);
        std::vector<int> levels;
        const BOOL tree = groups > 0 && HoldsTree(rows);
        const BOOL ranked = !tree && SortRowsByRankedKeys(rows, sortKeys.data(), count, m_nSortGroupKeys, levels);
        LxGridTextSortKeys textKeys;
        if (!ranked) {
            MakeTextSortKeys(rows, textKeys);
            m_pTextSortKeys = &textKeys;
        }
        if (tree) {
            ArrangeGroupedTree(rows);
        } else if (!ranked) {
            // Stable, so rows that compare equal keep the order they were added in. A row without items (a caption
            // row) compares equal to every row, which no sort can order by: sorted with the others it splits them
            // into runs sorted apart. It keeps its place and the other rows are sorted around it.
            SortIntoPlaces(
                rows, [](const CLxGridRow* row) { return row->HasItems(); },
                [this](const CLxGridRow* a, const CLxGridRow* b) { return CompareRowsBySortKeys(a, b) < 0; });
        }
        grouped = groups > 0;
        if (grouped)
            BuildGroupedDisplay(rows, ranked ? &levels : nullptr);
        EndSortPass();
    }
    if (!grouped) {
        m_arrDisplay.SetSize(static_cast<INT_PTR>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            m_arrDisplay[static_cast<INT_PTR>(i)] = rows[i];
    }
}

void CLxGridCtrl::BeginSortPass(const int* keys, int count, int groups)
{
    m_sortDirections.assign(static_cast<size_t>(std::max(m_Columns.GetColumnCount(), 1)), 0);
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column)
        m_sortDirections[static_cast<size_t>(column)] = m_Columns.GetColumnSortState(column);
    m_pSortKeys = keys;
    m_nSortKeys = count;
    m_nSortGroupKeys = std::min(groups, count);
}

void CLxGridCtrl::EndSortPass()
{
    m_pTextSortKeys = nullptr;
    m_pSortKeys = nullptr;
    m_nSortKeys = m_nSortGroupKeys = 0;
    m_sortDirections.clear();
}

void CLxGridCtrl::SetSortMode(int mode)
{
    mode = mode == sortModeRowByRow ? sortModeRowByRow : sortModeArray;
    if (mode == m_nSortMode)
        return;
    m_nSortMode = mode;
    m_bLayoutDirty = TRUE;
}

void CLxGridCtrl::InsertRowsOneByOne(const std::vector<CLxGridRow*>& rows)
{
    const BOOL grouping = m_nSortGroupKeys > 0;
    CLxGridRowList sorted;
    for (CLxGridRow* row : rows) {
        // A row of a tree follows its parent; grouping would take it from under it.
        if (RealParent(row) != nullptr)
            continue;
        if (grouping)
            row->InsertGrouped(sorted);
        else
            row->InsertSorted(sorted);
    }
    m_arrDisplay.SetSize(0, static_cast<INT_PTR>(rows.size()) + sorted.GetCount());
    for (POSITION pos = sorted.GetHeadPosition(); pos != nullptr;) {
        CLxGridRow* row = sorted.GetNext(pos);
        m_arrDisplay.Add(row);
        if (!row->IsAutoGroup())
            AddSortedSubRows(row);
    }
}

void CLxGridCtrl::AddSortedSubRows(CLxGridRow* parent)
{
    if (parent->GetSubItemsCount() == 0)
        return;
    CLxGridRowList subRows, sorted;
    parent->GetSubItems(subRows);
    for (POSITION pos = subRows.GetHeadPosition(); pos != nullptr;)
        subRows.GetNext(pos)->InsertSorted(sorted);
    for (POSITION pos = sorted.GetHeadPosition(); pos != nullptr;) {
        CLxGridRow* row = sorted.GetNext(pos);
        m_arrDisplay.Add(row);
        AddSortedSubRows(row);
    }
}

// ---- Grouping a tree ----

BOOL CLxGridCtrl::HoldsTree(const std::vector<CLxGridRow*>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const CLxGridRow* row) {
        return RealParent(row) != nullptr || (row->IsGroup() && row->HasItems());
    });
}

// The rows without a parent row are grouped and sorted; each is followed by its own rows, sorted among themselves.
void CLxGridCtrl::ArrangeGroupedTree(std::vector<CLxGridRow*>& rows) const
{
    std::vector<CLxGridRow*> top;
    for (CLxGridRow* row : rows)
        if (RealParent(row) == nullptr)
            top.push_back(row);
    // Every row with items goes to its group, a row holding sub-rows too.
    SortIntoPlaces(
        top, [](const CLxGridRow* row) { return row->HasItems(); },
        [this](const CLxGridRow* a, const CLxGridRow* b) { return CompareKeys(a, b, 0, m_nSortGroupKeys) < 0; });
    SortSiblings(top, 0);
    std::vector<CLxGridRow*> ordered;
    ordered.reserve(rows.size());
    for (CLxGridRow* row : top)
        AppendTreeRow(row, ordered);
    rows.swap(ordered);
}

void CLxGridCtrl::AppendTreeRow(CLxGridRow* row, std::vector<CLxGridRow*>& ordered) const
{
    ordered.push_back(row);
    if (row->GetSubItemsCount() == 0)
        return;
    CLxGridRowList list;
    row->GetSubItems(list);
    std::vector<CLxGridRow*> subRows;
    subRows.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        subRows.push_back(list.GetNext(pos));
    // Sub-rows are not grouped: only the sort columns order them.
    SortSiblings(subRows, m_nSortGroupKeys);
    for (CLxGridRow* subRow : subRows)
        AppendTreeRow(subRow, ordered);
}

// Rows with items and without sub-rows are sorted by the keys from the first given one on, into the places such rows
// held; a row that may hold sub-rows and a row without items keep their place.
void CLxGridCtrl::SortSiblings(std::vector<CLxGridRow*>& rows, int firstKey) const
{
    SortIntoPlaces(
        rows, [](const CLxGridRow* row) { return !row->IsGroup() && row->HasItems(); },
        [this, firstKey](const CLxGridRow* a, const CLxGridRow* b) {
            return (firstKey == 0 ? CompareRowsBySortKeys(a, b) : CompareKeys(a, b, firstKey, m_nSortKeys)) < 0;
        });
}

int CLxGridCtrl::CompareKeys(const CLxGridRow* first, const CLxGridRow* second, int from, int to) const
{
    for (int i = from; i < to; ++i) {
        const int column = m_pSortKeys[i];
        const int result =
            i < m_nSortGroupKeys ? CompareRowsByGroup(first, second, column) : CompareRows(first, second, column);
        if (result != 0)
            return result;
    }
    return 0;
}

// ---- Text sort keys ----

void LxGridTextSortKeys::Add(CLxGridItem* item, BSTR text)
{
    const UINT slot = AddText(text);
    items.push_back(item);
    item->SetSortKeySlot(slot);
}

std::pair<UINT, UINT>& LxGridTextSortKeys::KnownSlot(std::wstring_view text, size_t hash)
{
    const auto place = [](std::vector<std::pair<UINT, UINT>>& table, size_t at) -> std::pair<UINT, UINT>& {
        return table[at & (table.size() - 1)];
    };
    if ((texts.size() + 1) * 2 > known.size()) {
        std::vector<std::pair<UINT, UINT>> larger(std::max<size_t>(known.size() * 2, 1024), {0, 0});
        for (const auto& entry : known) {
            for (size_t at = entry.second; entry.first != 0; ++at) {
                if (place(larger, at).first == 0) {
                    place(larger, at) = entry;
                    break;
                }
            }
        }
        known.swap(larger);
    }
    const UINT shortHash = static_cast<UINT>(hash);
    for (size_t at = shortHash;; ++at) {
        std::pair<UINT, UINT>& entry = place(known, at);
        if (entry.first == 0 || (entry.second == shortHash && texts[entry.first - 1] == text))
            return entry;
    }
}

void LxGridTextSortKeys::Reserve(size_t count)
{
    size_t size = 1024;
    while (size < count * 2 + 2)
        size *= 2;
    if (known.empty() && texts.empty() && count < 0x3FFFFFE) {
        known.assign(size, {0, 0});
        texts.reserve(count);
    }
}

UINT LxGridTextSortKeys::AddText(std::wstring_view text, size_t hash)
{
    std::pair<UINT, UINT>& entry = KnownSlot(text, hash);
    if (entry.first != 0)
        return entry.first;
    texts.push_back(text);
    entry = {static_cast<UINT>(texts.size()), static_cast<UINT>(hash)};
    return entry.first;
}

UINT LxGridTextSortKeys::AddText(BSTR text)
{
    const std::wstring_view view(text != nullptr ? text : L"", text != nullptr ? ::SysStringLen(text) : 0);
    return AddText(view, Hash(view));
}

void LxGridTextSortKeys::MakeKeys()
{
    const size_t first = keys.size();
    const size_t count = texts.size() - first;
    if (count == 0)
        return;
    // Each part keys a run of the texts into a pool of its own, where the keys stay.
    const size_t parts = PartsFor(count, 4096);
    const size_t firstPool = pools.size();
    pools.resize(firstPool + parts);
    keys.resize(first + count);
    RunInParts(parts, [&](size_t part) {
        const size_t begin = first + count * part / parts;
        const size_t end = first + count * (part + 1) / parts;
        std::vector<BYTE>& pool = pools[firstPool + part];
        // Room for keys of about two bytes a character, so that the pool seldom grows while the parts run.
        size_t characters = 0;
        for (size_t i = begin; i < end; ++i)
            characters += texts[i].size();
        pool.reserve(characters * 2 + (end - begin) * 8);
        std::vector<size_t> offsets(end - begin + 1);
        for (size_t i = begin; i < end; ++i) {
            offsets[i - begin] = pool.size();
            AppendTextKey(pool, texts[i]);
        }
        offsets[end - begin] = pool.size();
        for (size_t i = begin; i < end; ++i) {
            const size_t offset = offsets[i - begin];
            keys[i] =
                Key{pool.data() + offset, static_cast<UINT>(offsets[i - begin + 1] - offset), static_cast<UINT>(i + 1)};
        }
    });
}

std::vector<UINT> LxGridTextSortKeys::Ranks()
{
    // Runs of the keys are sorted on threads of their own, then merged two by two.
    LxScratch<Key>& order = keys;
    const auto less = [](const Key& a, const Key& b) { return CompareKeys(a, b) < 0; };
    size_t parts = PartsFor(order.size(), 16384);
    std::vector<size_t> bounds;
    for (size_t part = 0; part <= parts; ++part)
        bounds.push_back(order.size() * part / parts);
    RunInParts(parts,
               [&](size_t part) { std::sort(order.begin() + bounds[part], order.begin() + bounds[part + 1], less); });
    LxScratch<Key> merged(order.size());
    while (bounds.size() > 2) {
        const size_t pairs = (bounds.size() - 1) / 2;
        RunInParts(pairs, [&](size_t pair) {
            const size_t begin = bounds[2 * pair], middle = bounds[2 * pair + 1], end = bounds[2 * pair + 2];
            std::merge(order.begin() + begin, order.begin() + middle, order.begin() + middle, order.begin() + end,
                       merged.begin() + begin, less);
        });
        // A run left without a partner keeps its place.
        if ((bounds.size() - 1) % 2 != 0)
            std::copy(order.begin() + bounds[bounds.size() - 2], order.end(),
                      merged.begin() + bounds[bounds.size() - 2]);
        order.swap(merged);
        std::vector<size_t> joined;
        for (size_t i = 0; i < bounds.size(); i += 2)
            joined.push_back(bounds[i]);
        if (joined.back() != order.size())
            joined.push_back(order.size());
        bounds.swap(joined);
    }
    std::vector<UINT> ranks(keys.size());
    UINT rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && CompareKeys(order[i - 1], order[i]) != 0)
            ++rank;
        ranks[order[i].slot - 1] = rank;
    }
    return ranks;
}

int LxGridTextSortKeys::CompareKeys(const Key& a, const Key& b)
{
    const int result = CompareKeyBytes(a.bytes, b.bytes, std::min(a.size, b.size));
    if (result != 0)
        return result;
    return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
}

LxGridTextSortKeys::~LxGridTextSortKeys()
{
    for (CLxGridItem* item : items)
        item->SetSortKeySlot(0);
}

// Sorting by text asks the locale once per cell instead of once per comparison.
void CLxGridCtrl::MakeTextSortKeys(const std::vector<CLxGridRow*>& rows, LxGridTextSortKeys& textKeys) const
{
    for (int i = 0; i < m_nSortKeys; ++i) {
        const int column = m_pSortKeys[i];
        for (const CLxGridRow* row : rows) {
            CLxGridItem* item = column >= 0 && column < row->GetItemCount() ? row->GetItem(column) : nullptr;
            // Slots run out at 2^25 - 1 cells; the rest compare through the locale.
            if (item != nullptr && item->GetValue().vt == VT_BSTR && item->GetSortKeySlot() == 0 &&
                textKeys.texts.size() < 0x1FFFFFE)
                textKeys.Add(item, item->GetValue().bstrVal);
        }
    }
    textKeys.MakeKeys();
}

BOOL CLxGridCtrl::RankColumnCells(const std::vector<CLxGridRow*>& rows, int column, std::vector<UINT>& ranks,
                                  UINT& rankCount) const
{
    const size_t count = rows.size();
    ranks.assign(count, 0);
    rankCount = 0;
    if (count == 0)
        return TRUE;
    if (!ComparesColumnByPlainText(column)) {
        std::vector<std::pair<double, UINT>> values(count);
        for (size_t i = 0; i < count; ++i) {
            if (i + kGridRowsFetchedAhead < count)
                PrefetchGridRow(rows[i + kGridRowsFetchedAhead]);
            if (!GetCellSortValue(rows[i], column, values[i].first))
                return FALSE;
            values[i].second = static_cast<UINT>(i);
        }
        return RankValues(values, ranks, rankCount);
    }
    // Cells of one type compared by value: mixed types and the other types compare by their labels.
    VARIANT value;
    if (!rows[0]->PeekItemValue(column, value))
        return FALSE;
    const VARTYPE type = value.vt;
    if (!IsRankedType(type))
        return FALSE;
    // The cells are read on several threads: a row, its cells and its text lie apart, and one thread reading
    // them waits mostly on memory. A text is kept with its hash, the other values as their 8 bytes.
    LxScratch<LONGLONG> payloads(type == VT_BSTR ? 0 : count);
    std::vector<std::wstring_view> views(type == VT_BSTR ? count : 0);
    LxScratch<size_t> hashes(type == VT_BSTR ? count : 0);
    std::atomic<bool> mixed{false};
    const size_t parts = PartsFor(count, 16384);
    RunInParts(parts, [&](size_t part) {
        const size_t begin = count * part / parts;
        const size_t end = count * (part + 1) / parts;
        for (size_t i = begin; i < end && !mixed; ++i) {
            if (i + kGridRowsFetchedAhead < end)
                PrefetchGridRow(rows[i + kGridRowsFetchedAhead]);
            VARIANT cell;
            if (!rows[i]->PeekItemValue(column, cell) || cell.vt != type) {
                mixed = true;
                break;
            }
            if (type != VT_BSTR) {
                std::memcpy(&payloads[i], &cell.llVal, sizeof(LONGLONG));
                continue;
            }
            const BSTR text = cell.bstrVal;
            views[i] = std::wstring_view(text != nullptr ? text : L"", text != nullptr ? ::SysStringLen(text) : 0);
            hashes[i] = LxGridTextSortKeys::Hash(views[i]);
        }
    });
    if (mixed)
        return FALSE;
    std::vector<std::pair<LONGLONG, UINT>> integers;
    std::vector<std::pair<ULONGLONG, UINT>> unsignedIntegers;
    std::vector<std::pair<double, UINT>> reals;
    LxGridTextSortKeys textKeys;
    std::vector<UINT> slots;
    if (type == VT_BSTR) {
        if (count >= 0x3FFFFFE)
            return FALSE;
        textKeys.Reserve(count);
        slots.resize(count);
        for (size_t i = 0; i < count; ++i) {
            if (i + 16 < count)
                textKeys.PrefetchKnown(hashes[i + 16]);
            slots[i] = textKeys.AddText(views[i], hashes[i]);
        }
    }
    for (size_t i = 0; i < payloads.size(); ++i) {
        value.vt = type;
        std::memcpy(&value.llVal, &payloads[i], sizeof(LONGLONG));
        const UINT index = static_cast<UINT>(i);
        switch (type) {
        case VT_I2: integers.emplace_back(value.iVal, index); break;
        case VT_UI2: integers.emplace_back(value.uiVal, index); break;
        case VT_I4:
        case VT_INT: integers.emplace_back(value.lVal, index); break;
        case VT_UI4:
        case VT_UINT: integers.emplace_back(value.ulVal, index); break;
        case VT_I8: integers.emplace_back(value.llVal, index); break;
        case VT_UI1: integers.emplace_back(value.bVal, index); break;
        case VT_BOOL: integers.emplace_back(value.boolVal != 0 ? 1 : 0, index); break;
        case VT_UI8: unsignedIntegers.emplace_back(value.ullVal, index); break;
        case VT_R4: reals.emplace_back(value.fltVal, index); break;
        case VT_R8: reals.emplace_back(value.dblVal, index); break;
        case VT_DATE: reals.emplace_back(value.date, index); break;
        default: return FALSE;
        }
    }
    if (type == VT_BSTR) {
        textKeys.MakeKeys();
        const std::vector<UINT> textRanks = textKeys.Ranks();
        for (size_t i = 0; i < count; ++i) {
            ranks[i] = textRanks[slots[i] - 1];
            rankCount = std::max(rankCount, ranks[i] + 1);
        }
        return TRUE;
    }
    if (!integers.empty())
        return RankValues(integers, ranks, rankCount);
    if (!unsignedIntegers.empty())
        return RankValues(unsignedIntegers, ranks, rankCount);
    return RankValues(reals, ranks, rankCount);
}

// Plain rows ordered as CompareRowsBySortKeys orders them: each key's cells are ranked once, then the rows are
// put in order by the ranks, one key after the other from the weakest (a stable counting sort each), so that
// rows of equal keys keep the order they were added in.
BOOL CLxGridCtrl::SortRowsByRankedKeys(std::vector<CLxGridRow*>& rows, const int* keys, int count, int groups,
                                       std::vector<int>& levels) const
{
    if (rows.size() >= 0x7FFFFFFF)
        return FALSE;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kGridRowsFetchedAhead < rows.size())
            PrefetchGridRow(rows[i + kGridRowsFetchedAhead]);
        const CLxGridRow* row = rows[i];
        if (row->GetOwnerList() == nullptr || RealParent(row) != nullptr || row->IsGroup() || !row->HasItems())
            return FALSE;
    }
    const BOOL grouping = IsGrouping();
    struct RankedKey {
        std::vector<UINT> ranks;
        UINT count = 0;
        int direction = 0; // 0: decides nothing
    };
    std::vector<RankedKey> ranked(static_cast<size_t>(count));
    std::vector<int> groupKeys; // the ranked key of each grouping level
    for (int i = 0; i < count; ++i) {
        const int column = keys[i];
        auto* self = const_cast<CLxGridCtrl*>(this);
        if (i < groups) {
            for (size_t r = 0; r < rows.size(); ++r) {
                if (r + kGridRowsFetchedAhead < rows.size())
                    PrefetchGridRow(rows[r + kGridRowsFetchedAhead]);
                if (self->GetGroupByValueIndex(rows[r], column) != -1)
                    return FALSE;
            }
        }
        const int* earlier = std::find(keys, keys + i, column);
        if (earlier != keys + i) {
            // A column listed again never decides; a grouping level still reads its ranks.
            if (i < groups)
                groupKeys.push_back(static_cast<int>(earlier - keys));
            continue;
        }
        const int direction = SortDirection(column);
        if (i < groups)
            groupKeys.push_back(i);
        if (direction == 0 && !(grouping && m_Columns.IsGroupColumn(column)) && i >= groups)
            continue;
        RankedKey& key = ranked[static_cast<size_t>(i)];
        if (!RankColumnCells(rows, column, key.ranks, key.count))
            return FALSE;
        key.direction = direction < 0 ? -1 : 1;
    }
    const size_t size = rows.size();
    LxScratch<UINT> order(size), next(size);
    for (size_t i = 0; i < size; ++i)
        order[i] = static_cast<UINT>(i);
    std::vector<UINT> starts;
    for (int i = count - 1; i >= 0; --i) {
        const RankedKey& key = ranked[static_cast<size_t>(i)];
        if (key.direction == 0 || key.count < 2)
            continue;
        const auto place = [&key](UINT row) {
            const UINT rank = key.ranks[row];
            return key.direction < 0 ? key.count - 1 - rank : rank;
        };
        starts.assign(static_cast<size_t>(key.count) + 1, 0);
        for (UINT row : order)
            ++starts[place(row) + 1];
        for (size_t r = 1; r < starts.size(); ++r)
            starts[r] += starts[r - 1];
        for (UINT row : order)
            next[starts[place(row)]++] = row;
        order.swap(next);
    }
    levels.assign(size, groups);
    for (size_t i = 0; i < size; ++i) {
        int level = 0;
        if (i > 0) {
            while (level < groups) {
                const RankedKey& key = ranked[static_cast<size_t>(groupKeys[static_cast<size_t>(level)])];
                if (key.ranks[order[i - 1]] != key.ranks[order[i]])
                    break;
                ++level;
            }
        }
        levels[i] = level;
    }
    std::vector<CLxGridRow*> sorted;
    sorted.reserve(size);
    for (size_t i = 0; i < size; ++i)
        sorted.push_back(rows[order[i]]);
    rows.swap(sorted);
    return TRUE;
}

// Walks the sorted rows and puts automatic group rows before each row that opens a group.
void CLxGridCtrl::BuildGroupedDisplay(const std::vector<CLxGridRow*>& rows, const std::vector<int>* levels)
{
    const int groups = m_nSortGroupKeys;
    std::vector<CLxGridRow*> heads(static_cast<size_t>(groups), nullptr);
    const CLxGridRow* previous = nullptr;
    m_arrDisplay.SetSize(0, static_cast<INT_PTR>(rows.size()) + 64);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kGridRowsFetchedAhead < rows.size())
            PrefetchGridRow(rows[i + kGridRowsFetchedAhead]);
        CLxGridRow* row = rows[i];
        // Rows under a row of their own (a tree) follow that row and are not grouped.
        if (row->GetParent() != nullptr && !row->GetParent()->IsAutoGroup()) {
            m_arrDisplay.Add(row);
            continue;
        }
        int level = 0;
        if (levels != nullptr) {
            level = previous != nullptr ? (*levels)[i] : 0;
        } else if (previous != nullptr) {
            while (level < groups && CompareRowsByGroup(previous, row, m_pSortKeys[level]) == 0)
                ++level;
        }
        if (level < groups)
            OpenGroupRows(row, level, heads);
        CLxGridRow* head = heads[static_cast<size_t>(groups - 1)];
        head->AttachSubItem(row);
        m_arrDisplay.Add(row);
        // A row without items matches every group: it joins the one before it, and the next row is compared
        // with the row before it, so that a group is not carried on past a change of value.
        if (row->HasItems())
            previous = row;
    }
}

void CLxGridCtrl::OpenGroupRows(CLxGridRow* row, int firstLevel, std::vector<CLxGridRow*>& heads)
{
    const int groups = static_cast<int>(heads.size());
    for (int level = firstLevel; level < groups; ++level) {
        CLxGridRow* group = MakeAutoGroupRow(row, m_pSortKeys[level], level);
        if (level > 0) {
            heads[static_cast<size_t>(level - 1)]->AttachSubItem(group);
        }
        heads[static_cast<size_t>(level)] = group;
        m_arrDisplay.Add(group);
    }
}

CLxGridRow* CLxGridCtrl::MakeAutoGroupRow(CLxGridRow* row, int column, int level, int levelsUp)
{
    CString caption;
    const int valueIndex = GetGroupByValueIndex(row, column);
    CLxGridItem* item = column < row->GetItemCount() ? row->GetItem(column) : nullptr;
    // A row without the column's item: the sort pass leaves its group unnamed, a row inserting itself sorted
    // (levelsUp given) asks GetGroupCaption.
    if (valueIndex != -1 || (item == nullptr && levelsUp >= 0))
        caption = GetGroupCaption(valueIndex, column);
    else if (item != nullptr)
        caption = GetGroupItemCaption(column, item);
    std::unique_ptr<CLxGridRow> group(CreateGroupRow(caption));
    group->SetFlags(group->GetFlags() | CLxGridRow::FlagAutoGroup);
    group->SetOwnerGrid(this);
    group->SetExpandedFlag(PreviousGroupExpanded(row, level, levelsUp));
    m_lstGroupRows.AddTail(group.get());
    return group.release();
}

// The expanded state of the old group row that held the row at the given grouping level (0 the outermost), as the
// array sort asks; the row-by-row insertion instead climbs levelsUp parents from the group row that held the row
// itself. Both agree while the number of group columns stays the same.
BOOL CLxGridCtrl::PreviousGroupExpanded(const CLxGridRow* row, int level, int levelsUp) const
{
    // Until the row is placed, its parents are still the group rows of the previous pass.
    if (levelsUp >= 0) {
        const CLxGridRow* group = row->GetParent();
        for (int i = 0; group != nullptr && group->IsAutoGroup(); ++i, group = group->GetParent())
            if (i == levelsUp)
                return group->IsExpanded();
        return TRUE;
    }
    int depth = 0;
    for (const CLxGridRow* group = row->GetParent(); group != nullptr && group->IsAutoGroup();
         group = group->GetParent())
        ++depth;
    if (level < 0 || level >= depth)
        return TRUE;
    const CLxGridRow* group = row->GetParent();
    for (int i = depth - 1; i > level; --i)
        group = group->GetParent();
    return group->IsExpanded();
}

void CLxGridCtrl::FreeOldGroupRows()
{
    while (!m_lstOldGroupRows.IsEmpty()) {
        CLxGridRow* row = m_lstOldGroupRows.RemoveHead();
        row->ReleaseSubItems();
        delete row;
    }
}
