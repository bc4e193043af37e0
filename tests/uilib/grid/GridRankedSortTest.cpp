// Sorting and grouping by ranking each key's cells once gives the rows, the group rows and their captions that the
// row-by-row comparisons give, for every value type compared by value and for several keys and grouping levels.
#include "GridFixture.h"

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

// Compares its items itself, the same way: its rows are sorted through the comparison functions, row by row.
class RowByRowGrid : public CLxGridCtrl {
public:
    int CompareItems(const CLxGridItem* first, const CLxGridItem* second) const override
    {
        return CLxGridCtrl::CompareItems(first, second);
    }
};

enum SampleColumn { kText, kNumber, kReal, kDate, kWide, kFlag, kMixed, kIndex, kSampleColumns };

// Rows with repeated values in every column, so that ties, groups and the added order all count.
void FillSample(CLxGridCtrl& grid, int rows)
{
    // The last ones share long beginnings, so their keys differ only far in.
    static const wchar_t* const texts[] = {L"pear",
                                           L"Apple",
                                           L"apple",
                                           L"",
                                           L"\u00e9t\u00e9",
                                           L"ete",
                                           L"10",
                                           L"9",
                                           L"Quarterly figures for 2021",
                                           L"Quarterly figures for 2020",
                                           L"Quarterly figures for 2021, revised",
                                           L"quarterly figures for 2021"};
    for (int c = 0; c < kSampleColumns; ++c)
        grid.InsertColumn(c, CString(L"C") + static_cast<wchar_t>(L'0' + c), 60);
    unsigned int seed = 4242;
    const auto next = [&seed](unsigned int range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < rows; ++i) {
        CLxGridRow* row = grid.CreateRow(kSampleColumns);
        row->SetItemValue(kText, COleVariant(texts[next(12)]));
        row->SetItemValue(kNumber, COleVariant(static_cast<long>(next(5)) * 7 - 10));
        row->SetItemValue(kReal, COleVariant(static_cast<double>(next(4)) / 4 - 0.5));
        COleVariant date(static_cast<double>(40000 + next(3)));
        date.vt = VT_DATE;
        row->SetItemValue(kDate, date);
        VARIANT wide;
        ::VariantInit(&wide);
        wide.vt = VT_UI8;
        wide.ullVal = next(2) != 0 ? 0xFFFFFFFFFFFFFF00ull : 3;
        row->SetItemValue(kWide, wide);
        VARIANT flag;
        ::VariantInit(&flag);
        flag.vt = VT_BOOL;
        flag.boolVal = next(2) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        row->SetItemValue(kFlag, flag);
        // Numbers and texts in one column compare by their labels.
        if (next(2) != 0)
            row->SetItemValue(kMixed, COleVariant(static_cast<long>(next(12))));
        else
            row->SetItemValue(kMixed, COleVariant(texts[next(8)]));
        row->SetItemValue(kIndex, COleVariant(static_cast<long>(i)));
        grid.AddRow(row, FALSE);
    }
}

struct SortCase {
    const char* name;
    std::vector<int> groups;                 // grouping columns, outermost first
    std::vector<std::pair<int, BOOL>> sorts; // sort columns with ascending
};

// The displayed rows: group rows as [caption] with their depth, data rows by their index.
std::string DisplayOrder(CLxGridCtrl& grid, const SortCase& c)
{
    FillSample(grid, 60);
    grid.GetColumnsInfo().EnableMultipleSort(TRUE);
    for (const auto& sort : c.sorts)
        grid.GetColumnsInfo().SetSortColumn(sort.first, sort.second, TRUE);
    for (size_t g = 0; g < c.groups.size(); ++g)
        grid.GetColumnsInfo().InsertGroupColumn(static_cast<int>(g), c.groups[g]);
    grid.ReposRows();
    std::string order;
    for (int p = 0; p < grid.GetPositionCount(); ++p) {
        CLxGridRow* row = grid.GetRowAtPosition(p);
        if (row->IsAutoGroup()) {
            int depth = 0;
            for (const CLxGridRow* up = row->GetParent(); up != nullptr; up = up->GetParent())
                ++depth;
            order += "[" + std::to_string(depth) + " " + std::string(CStringA(row->GetName())) + "] ";
        } else {
            order += std::to_string(row->GetItem(kIndex)->GetValue().lVal) + " ";
        }
    }
    return order;
}

} // namespace

TEST(GridRankedSort, OrdersAndGroupsAsTheRowByRowComparisons)
{
    const SortCase cases[] = {
        {"text ascending", {}, {{kText, TRUE}}},
        {"text descending", {}, {{kText, FALSE}}},
        {"numbers as numbers", {}, {{kNumber, TRUE}}},
        {"reals descending", {}, {{kReal, FALSE}}},
        {"dates as dates", {}, {{kDate, TRUE}}},
        {"unsigned 64-bit", {}, {{kWide, FALSE}}},
        {"flags", {}, {{kFlag, TRUE}}},
        {"mixed types by label", {}, {{kMixed, TRUE}}},
        {"two keys, the left one first", {}, {{kReal, FALSE}, {kText, TRUE}}},
        {"grouped by date", {kDate}, {}},
        {"grouped by text, sorted by number", {kText}, {{kNumber, FALSE}}},
        {"two levels, sorted descending", {kFlag, kReal}, {{kReal, FALSE}, {kNumber, TRUE}}},
        {"grouped by a sorted column", {kNumber}, {{kNumber, FALSE}}},
        {"grouped by mixed types", {kMixed}, {{kText, TRUE}}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLxGridCtrl ranked;
        RowByRowGrid compared;
        const std::string order = DisplayOrder(ranked, c);
        EXPECT_EQ(DisplayOrder(compared, c), order);
        EXPECT_GE(order.size(), 60u * 2);
    }
}

TEST(GridRankedSort, NumbersSortAsNumbersAndTiesKeepTheirAddedOrder)
{
    CLxGridCtrl grid;
    grid.InsertColumn(0, L"Size", 60);
    grid.InsertColumn(1, L"Name", 60);
    const long sizes[] = {10, 9, 100, 9, 10, -1};
    for (int i = 0; i < 6; ++i) {
        CLxGridRow* row = grid.CreateRow(2);
        row->SetItemValue(0, COleVariant(sizes[i]));
        row->SetItemValue(1, COleVariant(static_cast<long>(i)));
        grid.AddRow(row, FALSE);
    }
    grid.GetColumnsInfo().SetSortColumn(0, TRUE, FALSE);
    grid.ReposRows();
    std::vector<long> order;
    for (int p = 0; p < grid.GetPositionCount(); ++p)
        order.push_back(grid.GetRowAtPosition(p)->GetItem(1)->GetValue().lVal);
    EXPECT_EQ((std::vector<long>{5, 1, 3, 0, 4, 2}), order);

    // Descending keeps equal rows in the order they were added too.
    grid.GetColumnsInfo().SetSortColumn(0, FALSE, FALSE);
    grid.ReposRows();
    order.clear();
    for (int p = 0; p < grid.GetPositionCount(); ++p)
        order.push_back(grid.GetRowAtPosition(p)->GetItem(1)->GetValue().lVal);
    EXPECT_EQ((std::vector<long>{2, 0, 4, 1, 3, 5}), order);
}
