// CLxGridCtrl: sort columns, the comparison rules and the automatic group rows of the row-position pass.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/ReportCtrl.h"

#include <oleauto.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

// The locale sort keys of the text cells of the sort columns, made once at the start of a sort pass and
// found through each cell's key slot. A key compares (byte by byte) as VarBstrCmp with the user's locale
// compares the texts: an empty text (or one starting with a null character) is below every other, the rest
// follow the locale's collation.
struct LxGridTextSortKeys
{
    std::vector<BYTE> pool;                      // the keys one after the other
    std::vector<std::pair<size_t, size_t>> keys; // offset and length of each key in the pool
    std::vector<CLxGridItem*> items;             // the cells holding a slot, to clear them afterwards
    // The slot of each text seen, so that a repeated text (a sender, a date) asks the locale once: an open
    // addressing table of slots (0 free) over the texts, which the cells keep for the length of the sort.
    std::vector<std::wstring_view> texts;
    std::vector<UINT> known;

    UINT& KnownSlot(std::wstring_view text);

    void Add(CLxGridItem* item, BSTR text);
    // The slot of a text's key, made on its first sight.
    UINT AddText(BSTR text);
    int Compare(UINT slotA, UINT slotB) const;
    // The place of each slot's key in the order of the keys (index slot - 1); equal keys share a place.
    std::vector<UINT> Ranks() const;
    ~LxGridTextSortKeys();
};

namespace {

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

// A group row left from grouping does not count as a parent.
const CLxGridRow* RealParent(const CLxGridRow* row)
{
    const CLxGridRow* parent = row->GetParent();
    return parent != nullptr && parent->IsAutoGroup() ? nullptr : parent;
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
    const BOOL sorted = m_Columns.GetColumnSortState(column) != 0;
    m_Columns.RemoveSortColumn(column);
    m_bLayoutDirty = TRUE;
    return sorted;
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
    if ((!grouping && RealParent(first) != RealParent(second)) || first->IsGroup() || second->IsGroup())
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

CString CLxGridCtrl::GetGroupItemCaption(CLxGridRow* row, int column)
{
    CString text;
    CLxGridItem* item = row != nullptr ? row->GetItem(column) : nullptr;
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
    const CString caption = item->FormatItem();
    if (caption.IsEmpty())
        return FALSE;
    text = caption;
    return TRUE;
}

// ---- The sort pass ----

void CLxGridCtrl::ReposRows()
{
    const int groups = m_Columns.GetGroupColumnCount();
    const int keys = groups + m_Columns.GetSortColumnCount();
    if (keys == 0)
        return;
    m_arrDisplay.RemoveAll();
    std::vector<CLxGridRow*> rows(m_arrRows.GetData(), m_arrRows.GetData() + m_arrRows.GetSize());
    std::vector<int> sortKeys(static_cast<size_t>(keys));
    const int count = m_Columns.GetSortKeys(sortKeys.data(), keys);
    BOOL grouped = FALSE;
    if (m_bSortRows && count > 0) {
        m_sortDirections.assign(static_cast<size_t>(std::max(m_Columns.GetColumnCount(), 1)), 0);
        for (int column = 0; column < m_Columns.GetColumnCount(); ++column)
            m_sortDirections[static_cast<size_t>(column)] = m_Columns.GetColumnSortState(column);
        const BOOL sorted = groups == 0 && count == 1 && ComparesColumnByPlainText(sortKeys[0]) &&
                            SortRowsByOneTextColumn(rows, sortKeys[0], SortDirection(sortKeys[0]));
        m_pSortKeys = sortKeys.data();
        m_nSortKeys = count;
        m_nSortGroupKeys = std::min(groups, count);
        LxGridTextSortKeys textKeys;
        if (!sorted) {
            MakeTextSortKeys(rows, textKeys);
            m_pTextSortKeys = &textKeys;
            // Stable, so rows that compare equal keep the order they were added in.
            std::stable_sort(rows.begin(), rows.end(), [this](const CLxGridRow* a, const CLxGridRow* b) {
                if (a->GetOwnerList() == nullptr || b->GetOwnerList() == nullptr)
                    return false;
                return CompareRowsBySortKeys(a, b) < 0;
            });
        }
        grouped = groups > 0;
        if (grouped)
            BuildGroupedDisplay(rows);
        m_pTextSortKeys = nullptr;
        m_pSortKeys = nullptr;
        m_nSortKeys = m_nSortGroupKeys = 0;
        m_sortDirections.clear();
    }
    if (!grouped) {
        m_arrDisplay.SetSize(static_cast<INT_PTR>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            m_arrDisplay[static_cast<INT_PTR>(i)] = rows[i];
    }
}

// ---- Text sort keys ----

void LxGridTextSortKeys::Add(CLxGridItem* item, BSTR text)
{
    const UINT slot = AddText(text);
    items.push_back(item);
    item->SetSortKeySlot(slot);
}

UINT& LxGridTextSortKeys::KnownSlot(std::wstring_view text)
{
    const auto place = [](std::vector<UINT>& table, size_t hash) -> UINT& { return table[hash & (table.size() - 1)]; };
    if ((texts.size() + 1) * 2 > known.size()) {
        std::vector<UINT> larger(std::max<size_t>(known.size() * 2, 1024), 0);
        for (UINT slot : known) {
            size_t hash = slot != 0 ? std::hash<std::wstring_view>()(texts[slot - 1]) : 0;
            while (slot != 0 && place(larger, hash) != 0)
                ++hash;
            if (slot != 0)
                place(larger, hash) = slot;
        }
        known.swap(larger);
    }
    for (size_t hash = std::hash<std::wstring_view>()(text);; ++hash) {
        UINT& slot = place(known, hash);
        if (slot == 0 || texts[slot - 1] == text)
            return slot;
    }
}

UINT LxGridTextSortKeys::AddText(BSTR text)
{
    const std::wstring_view view(text != nullptr ? text : L"", text != nullptr ? ::SysStringLen(text) : 0);
    UINT& slot = KnownSlot(view);
    if (slot != 0)
        return slot;
    const size_t offset = pool.size();
    if (text != nullptr && text[0] != 0) {
        // A non-empty text's key starts with 1, so that it sorts after every empty text.
        const int length = static_cast<int>(::SysStringLen(text));
        BYTE buffer[512];
        int size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text, length, reinterpret_cast<LPWSTR>(buffer),
                                  sizeof(buffer));
        pool.push_back(1);
        if (size > 0) {
            pool.insert(pool.end(), buffer, buffer + size);
        } else if ((size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text, length, nullptr, 0)) > 0) {
            pool.resize(offset + 1 + static_cast<size_t>(size));
            ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text, length,
                           reinterpret_cast<LPWSTR>(pool.data() + offset + 1), size);
        }
    }
    keys.emplace_back(offset, pool.size() - offset);
    texts.push_back(view);
    slot = static_cast<UINT>(keys.size());
    return slot;
}

std::vector<UINT> LxGridTextSortKeys::Ranks() const
{
    std::vector<UINT> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<UINT>(i + 1);
    std::sort(order.begin(), order.end(), [this](UINT a, UINT b) { return Compare(a, b) < 0; });
    std::vector<UINT> ranks(keys.size());
    UINT rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && Compare(order[i - 1], order[i]) != 0)
            ++rank;
        ranks[order[i] - 1] = rank;
    }
    return ranks;
}

int LxGridTextSortKeys::Compare(UINT slotA, UINT slotB) const
{
    const auto& a = keys[slotA - 1];
    const auto& b = keys[slotB - 1];
    const int result = std::memcmp(pool.data() + a.first, pool.data() + b.first, std::min(a.second, b.second));
    if (result != 0)
        return result < 0 ? -1 : 1;
    return a.second < b.second ? -1 : (a.second > b.second ? 1 : 0);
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
            // Slots run out at 2^26 - 1 cells; the rest compare through the locale.
            if (item != nullptr && item->GetValue().vt == VT_BSTR && item->GetSortKeySlot() == 0 &&
                textKeys.keys.size() < 0x3FFFFFE)
                textKeys.Add(item, item->GetValue().bstrVal);
        }
    }
}

// The library's own grids order plain rows by one text column as CompareRows does: by the texts' locale keys,
// rows of equal keys in the order they were added. Each row's key is found once instead of at every comparison,
// and the cells' items are not made for it.
BOOL CLxGridCtrl::SortRowsByOneTextColumn(std::vector<CLxGridRow*>& rows, int column, int direction) const
{
    if (direction == 0 || rows.size() >= 0x3FFFFFE)
        return FALSE;
    LxGridTextSortKeys textKeys;
    std::vector<std::pair<UINT, CLxGridRow*>> keyed;
    keyed.reserve(rows.size());
    for (CLxGridRow* row : rows) {
        BSTR text = nullptr;
        if (row->GetOwnerList() == nullptr || RealParent(row) != nullptr || row->IsGroup() || !row->HasItems() ||
            !row->PeekItemText(column, text))
            return FALSE;
        keyed.emplace_back(textKeys.AddText(text), row);
    }
    const std::vector<UINT> ranks = textKeys.Ranks();
    for (auto& entry : keyed)
        entry.first = ranks[entry.first - 1];
    if (direction > 0)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].second;
    return TRUE;
}

// Walks the sorted rows and puts automatic group rows before each row that opens a group.
void CLxGridCtrl::BuildGroupedDisplay(const std::vector<CLxGridRow*>& rows)
{
    const int groups = m_nSortGroupKeys;
    std::vector<CLxGridRow*> heads(static_cast<size_t>(groups), nullptr);
    const CLxGridRow* previous = nullptr;
    m_arrDisplay.SetSize(0, static_cast<INT_PTR>(rows.size()) + 64);
    for (CLxGridRow* row : rows) {
        // Rows under a row of their own (a tree) follow that row and are not grouped.
        if (row->GetParent() != nullptr && !row->GetParent()->IsAutoGroup()) {
            m_arrDisplay.Add(row);
            continue;
        }
        int level = 0;
        if (previous != nullptr) {
            while (level < groups && CompareRowsByGroup(previous, row, m_pSortKeys[level]) == 0)
                ++level;
        }
        if (level < groups)
            OpenGroupRows(row, level, heads);
        CLxGridRow* head = heads[static_cast<size_t>(groups - 1)];
        head->AttachSubItem(row);
        m_arrDisplay.Add(row);
        previous = row;
    }
}

void CLxGridCtrl::OpenGroupRows(CLxGridRow* row, int firstLevel, std::vector<CLxGridRow*>& heads)
{
    const int groups = static_cast<int>(heads.size());
    for (int level = firstLevel; level < groups; ++level) {
        const int column = m_pSortKeys[level];
        CString caption;
        const int valueIndex = GetGroupByValueIndex(row, column);
        if (valueIndex != -1)
            GetGroupCaption(valueIndex, column, caption);
        else if (column < row->GetItemCount() && row->GetItem(column) != nullptr)
            caption = GetGroupItemCaption(row, column);
        CLxGridRow* group = CreateGroupRow(caption);
        group->SetFlags(group->GetFlags() | CLxGridRow::FlagAutoGroup);
        group->SetOwnerGrid(this);
        group->SetExpandedFlag(PreviousGroupExpanded(row, groups - (level + 1)));
        if (level > 0) {
            heads[static_cast<size_t>(level - 1)]->AttachSubItem(group);
        }
        heads[static_cast<size_t>(level)] = group;
        m_lstGroupRows.AddTail(group);
        m_arrDisplay.Add(group);
    }
}

// The expanded state of the old group row that held the row, the given number of levels up.
BOOL CLxGridCtrl::PreviousGroupExpanded(const CLxGridRow* row, int levelsUp) const
{
    const CLxGridRow* group = row->GetParent();
    // Until the row is placed, its parent is still a group row of the previous pass.
    if (group == nullptr || !group->IsAutoGroup())
        return TRUE;
    for (int i = 0; i < levelsUp; ++i) {
        group = group->GetParent();
        if (group == nullptr || !group->IsAutoGroup())
            return TRUE;
    }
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
