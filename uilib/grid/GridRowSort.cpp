// CLxGridRow: sorted insertion into the grid's row list and the automatic group rows it makes, for the grid's
// row-by-row sort mode.
#include "framework/Pch.h"
#include "uilib/grid/GridRow.h"

#include "uilib/grid/GridColumnsInfo.h"
#include "uilib/grid/GridCtrl.h"

#include <algorithm>
#include <vector>

namespace {

// The columns the grid compares rows by, group columns first.
void SortKeysOf(const CLxGridColumnsInfo& columns, std::vector<int>& keys)
{
    const int count = columns.GetGroupColumnCount() + columns.GetSortColumnCount();
    keys.assign(static_cast<size_t>(count > 0 ? count : 0), -1);
    keys.resize(static_cast<size_t>(count > 0 ? columns.GetSortKeys(keys.data(), count) : 0));
}

BOOL IsAncestor(const CLxGridRow* ancestor, const CLxGridRow* row)
{
    for (const CLxGridRow* up = row != nullptr ? row->GetParent() : nullptr; up != nullptr; up = up->GetParent())
        if (up == ancestor)
            return TRUE;
    return FALSE;
}

} // namespace

void CLxGridRow::InsertSorted(CLxGridRowList& list)
{
    if (!HasItems()) {
        m_rect.SetRectEmpty();
        return;
    }
    const CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr) {
        list.AddTail(this);
        return;
    }
    if (!grid->IsMultipleSort()) {
        const int column = grid->GetColumnsInfoConst().GetSortColumn();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
            if (grid->CompareRows(list.GetAt(pos), this, column) > 0) {
                list.InsertBefore(pos, this);
                return;
            }
        }
        list.AddTail(this);
        return;
    }
    std::vector<int> keys;
    SortKeysOf(grid->GetColumnsInfoConst(), keys);
    for (POSITION pos = keys.empty() ? nullptr : list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        const CLxGridRow* row = list.GetAt(pos);
        for (int column : keys) {
            const int result = grid->CompareRows(row, this, column);
            if (result < 0)
                break;
            if (result > 0) {
                list.InsertBefore(pos, this);
                return;
            }
        }
    }
    list.AddTail(this);
}

void CLxGridRow::InsertGrouped(CLxGridRowList& list)
{
    if (!HasItems()) {
        m_rect.SetRectEmpty();
        return;
    }
    const CLxGridCtrl* grid = m_pWndList;
    std::vector<int> keys;
    if (grid != nullptr)
        SortKeysOf(grid->GetColumnsInfoConst(), keys);
    if (keys.empty()) {
        list.AddTail(this);
        return;
    }
    const int count = static_cast<int>(keys.size());
    const int groups = std::min(grid->GetColumnsInfoConst().GetGroupColumnCount(), count);
    // Per group level, the first row met that shares this row's groups down to that level. The deepest level met
    // is the group this row joins: rows met before may share deeper groups than the row it goes before.
    std::vector<const CLxGridRow*> matched(static_cast<size_t>(groups), nullptr);
    const auto deepestMatched = [&matched, groups]() {
        int level = groups - 1;
        while (level >= 0 && matched[static_cast<size_t>(level)] == nullptr)
            --level;
        return level;
    };
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        CLxGridRow* row = list.GetAt(pos);
        if (row->IsAutoGroup())
            continue;
        for (int i = 0; i < count; ++i) {
            const int column = keys[static_cast<size_t>(i)];
            const int result =
                i < groups ? grid->CompareRowsByGroup(row, this, column) : grid->CompareRows(row, this, column);
            if (result < 0)
                break;
            if (result == 0) {
                if (i < groups && matched[static_cast<size_t>(i)] == nullptr)
                    matched[static_cast<size_t>(i)] = row;
                continue;
            }
            // The row sorts after this one: this row goes before it, into the deepest group it shares with a row
            // met so far, under new group rows for the levels below that.
            const int level = deepestMatched();
            POSITION position = pos;
            CLxGridRow* group =
                CreateGroupRows(list, position, level >= 0 ? matched[static_cast<size_t>(level)] : nullptr, level);
            list.InsertBefore(position, this);
            // A group's sub-rows are listed in the order the rows arrived, whatever the order shown.
            if (group != nullptr)
                group->AttachSubItem(this);
            return;
        }
    }
    const int level = deepestMatched();
    POSITION position = nullptr;
    CLxGridRow* group =
        CreateGroupRows(list, position, level >= 0 ? matched[static_cast<size_t>(level)] : nullptr, level);
    list.AddTail(this);
    if (group != nullptr)
        group->AttachSubItem(this);
}

CLxGridRow* CLxGridRow::CreateGroupRows(CLxGridRowList& list, POSITION& position, const CLxGridRow* matched,
                                        int matchedLevel)
{
    CLxGridCtrl* grid = m_pWndList;
    if (grid == nullptr)
        return nullptr;
    const CLxGridColumnsInfo& columns = grid->GetColumnsInfoConst();
    const int groups = columns.GetGroupColumnCount();
    // The matched row lies under its group rows of this pass, the deepest level its parent.
    CLxGridRow* parent = nullptr;
    if (matched != nullptr && matchedLevel >= 0) {
        CLxGridRow* group = matched->GetParent();
        int level = groups - 1;
        while (group != nullptr && group->IsAutoGroup() && level > matchedLevel) {
            group = group->GetParent();
            --level;
        }
        if (group != nullptr && group->IsAutoGroup() && level == matchedLevel)
            parent = group;
    }
    // New group rows go before a whole group: before the group rows opening the row at the position, except those
    // down to the matched level, which this row shares.
    if (position != nullptr) {
        POSITION probe = position;
        list.GetPrev(probe);
        while (probe != nullptr) {
            const CLxGridRow* row = list.GetAt(probe);
            if (!row->IsAutoGroup() || (parent != nullptr && (row == parent || IsAncestor(row, parent))))
                break;
            position = probe;
            list.GetPrev(probe);
        }
    }
    CLxGridRow* last = parent;
    for (int level = parent != nullptr ? matchedLevel + 1 : 0; level < groups; ++level) {
        CLxGridRow* group = grid->MakeAutoGroupRow(this, columns.GetGroupColumn(level), level, groups - (level + 1));
        if (position != nullptr)
            list.InsertBefore(position, group);
        else
            list.AddTail(group);
        if (last != nullptr)
            last->AttachSubItem(group);
        last = group;
    }
    return last;
}
