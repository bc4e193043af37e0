// Sorting by a text column with the locale keys made once per sort gives the order of the locale comparison.
#include "GridFixture.h"

#include <oleauto.h>

#include <algorithm>
#include <vector>

namespace {

// The order the per-comparison locale rule gives: a stable sort by VarBstrCmp in the user's locale.
std::vector<CString> LocaleOrder(const std::vector<CString>& texts, bool descending)
{
    // The sort works on a copy, so the caller can give the same texts in their added order to the
    // grid as well.
    std::vector<CString> order = texts;
    std::stable_sort(order.begin(), order.end(), [descending](const CString& a, const CString& b) {
        BSTR left = ::SysAllocString(a);
        BSTR right = ::SysAllocString(b);
        // Descending swaps the operands instead of reversing the sorted list, so texts that
        // compare equal keep their added order in both directions.
        const HRESULT hr = descending ? ::VarBstrCmp(right, left, LOCALE_USER_DEFAULT, 0)
                                      : ::VarBstrCmp(left, right, LOCALE_USER_DEFAULT, 0);
        ::SysFreeString(left);
        ::SysFreeString(right);
        // VarBstrCmp returns its answer as an HRESULT, with VARCMP_LT equal to 0. Only "less" may
        // give true: equal texts must give false both ways, as stable_sort requires.
        return hr == VARCMP_LT;
    });
    return order;
}

// A grid that compares its items itself, the same way: its rows are sorted through the comparison functions.
class ComparingGrid : public CLxGridCtrl {
public:
    int CompareItems(const CLxGridItem* first, const CLxGridItem* second) const override
    {
        return CLxGridCtrl::CompareItems(first, second);
    }
};

// Puts one row per text into a grid, sorts by the first column and reads the texts back in display
// order, for comparison with LocaleOrder.
std::vector<CString> GridOrder(const std::vector<CString>& texts, bool descending, bool derived = false)
{
    // Both grids are constructed, but only the one bound to the reference is filled. The reference
    // keeps the dynamic type, so the CompareItems override stays in effect for the derived grid.
    ComparingGrid derivedGrid;
    CLxGridCtrl plainGrid;
    CLxGridCtrl& grid = derived ? derivedGrid : plainGrid;
    grid.InsertColumn(0, L"Text", 80);
    grid.InsertColumn(1, L"Index", 80);
    for (size_t i = 0; i < texts.size(); ++i) {
        CLxGridRow* row = grid.CreateRow(2);
        row->GetItem(0)->SetValue(COleVariant(texts[i]), FALSE);
        row->GetItem(1)->SetValue(COleVariant(static_cast<long>(i)), FALSE);
        grid.AddRow(row, FALSE);
    }
    grid.GetColumnsInfo().SetSortColumn(0, descending ? FALSE : TRUE, FALSE);
    grid.ReposRows();
    std::vector<CString> order;
    for (int p = 0; p < grid.GetPositionCount(); ++p)
        order.push_back(grid.GetRowAtPosition(p)->GetItem(0)->FormatItem());
    return order;
}

// The seed is fixed, so every run and both sort directions get the same texts. The first text is
// one piece, since 777 % 4 is 1.
std::vector<CString> MixedTexts(int count)
{
    static const wchar_t* const parts[] = {L"re:", L"Re:", L"RE: ", L"co-op", L"coop", L"Co op", L"\u00e9t\u00e9",
                                           L"ete", L"Ete", L"\u00c9t\u00e9", L"a", L"A", L"\u00e4", L"b", L"10",
                                           L"9", L"-", L"'", L" ", L"\u00df", L"ss", L"z", L"\u00ad"};
    const int n = static_cast<int>(sizeof(parts) / sizeof(parts[0]));
    std::vector<CString> texts;
    unsigned int seed = 777;
    for (int i = 0; i < count; ++i) {
        CString text;
        const int pieces = static_cast<int>(seed % 4);
        for (int k = 0; k < pieces; ++k) {
            // Unsigned arithmetic wraps by definition, so the multiplication may overflow. The
            // index skips the low eight bits, which repeat in short cycles in a generator of this
            // kind.
            seed = seed * 1103515245u + 12345u;
            text += parts[(seed >> 8) % static_cast<unsigned int>(n)];
        }
        // Each step raises the seed's remainder by 4 by one. Without this extra step the
        // remainders would run 1, 2, 0 and stay at 0, leaving every text from the third on empty.
        seed = seed * 1103515245u + 12345u;
        texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST(GridSortKeys, TextSortFollowsTheLocaleComparisonExactly)
{
    const std::vector<CString> tricky = {L"b", L"", L"a", L"B", L"A", L"\u00e4", L"co-op", L"coop", L"Co-op",
                                         L"", L"10", L"9", L"\u00ad", L"ss", L"\u00df", L"a b", L"ab", L"a-b",
                                         L"\u00e9", L"e", L"E", L"\u00c9", L"z", L"Z"};
    for (bool descending : {false, true}) {
        const std::vector<CString> mixed = MixedTexts(3000);
        for (bool derived : {false, true}) {
            EXPECT_EQ(LocaleOrder(tricky, descending), GridOrder(tricky, descending, derived)) << descending;
            EXPECT_EQ(LocaleOrder(mixed, descending), GridOrder(mixed, descending, derived)) << descending;
        }
    }
}

TEST(GridSortKeys, RepeatedTextsShareAKeyAndKeepTheirAddedOrder)
{
    // Expected orders are written out as added positions because equal texts can't be told apart
    // by their content. For b, a, b, a, b, ascending gives 1, 3 for the a rows, then 0, 2, 4 for
    // the b rows; descending puts the b rows first, with both runs still rising.
    struct Case {
        const char* name;
        std::vector<CString> texts;
        bool descending;
        std::vector<long> expected; // the rows' added positions in display order
    };
    const Case cases[] = {
        {"ascending", {L"b", L"a", L"b", L"a", L"b"}, false, {1, 3, 0, 2, 4}},
        {"descending", {L"b", L"a", L"b", L"a", L"b"}, true, {0, 2, 4, 1, 3}},
        {"case differs, lower first", {L"Mail", L"mail", L"Mail"}, false, {1, 0, 2}},
        {"null inside the text", {CString(L"a\0b", 3), L"a", CString(L"a\0b", 3)}, false, {1, 0, 2}},
    };
    for (const Case& c : cases)
        for (bool derived : {false, true}) {
            ComparingGrid derivedGrid;
            CLxGridCtrl plainGrid;
            CLxGridCtrl& grid = derived ? derivedGrid : plainGrid;
            grid.InsertColumn(0, L"Text", 80);
            grid.InsertColumn(1, L"Index", 80);
            for (size_t i = 0; i < c.texts.size(); ++i) {
                CLxGridRow* row = grid.CreateRow(2);
                // The explicit length keeps a null inside the text. SysAllocString would stop at
                // it, making all three texts of the last case "a" and their order 0, 1, 2 instead
                // of 1, 0, 2.
                BSTR text = ::SysAllocStringLen(c.texts[i], static_cast<UINT>(c.texts[i].GetLength()));
                // A plain VARIANT has no destructor, so the string is still owned here and is
                // freed by hand after the call.
                VARIANT value;
                value.vt = VT_BSTR;
                value.bstrVal = text;
                row->SetItemValue(0, value);
                ::SysFreeString(text);
                row->SetItemValue(1, COleVariant(static_cast<long>(i)));
                grid.AddRow(row, FALSE);
            }
            grid.GetColumnsInfo().SetSortColumn(0, c.descending ? FALSE : TRUE, FALSE);
            grid.ReposRows();
            std::vector<long> order;
            for (int p = 0; p < grid.GetPositionCount(); ++p)
                order.push_back(grid.GetRowAtPosition(p)->GetItem(1)->GetValue().lVal);
            EXPECT_EQ(order, c.expected) << c.name << (derived ? ", compared by the derived grid" : "");
        }
}

// Rows the one-column text order does not fit (a number among the texts, a sub-row, a made item, a row without the
// column) are ordered by the comparison rules all the same: both grids give one order.
TEST(GridSortKeys, RowsOfOtherShapesSortAsTheComparisonRulesSay)
{
    enum class Shape { Texts, NumberAmongTexts, SubRow, MadeItem, ShortRow };
    const Shape shapes[] = {Shape::Texts, Shape::NumberAmongTexts, Shape::SubRow, Shape::MadeItem, Shape::ShortRow};
    // "apple" stands at 1 and 3, so a tie is part of the data. With plain texts the ascending
    // order is 1, 3, 5, 2, 4, 0.
    const wchar_t* const texts[] = {L"pear", L"apple", L"fig", L"apple", L"kiwi", L"date"};
    for (Shape shape : shapes) {
        // Index 0 holds the order from the plain grid, index 1 the one from the derived grid.
        std::vector<long> orders[2];
        for (int derived = 0; derived < 2; ++derived) {
            ComparingGrid derivedGrid;
            CLxGridCtrl plainGrid;
            CLxGridCtrl& grid = derived != 0 ? derivedGrid : plainGrid;
            grid.InsertColumn(0, L"Text", 80);
            grid.InsertColumn(1, L"Index", 80);
            // The row last added at the top level. In the sub-row shape, row 3 goes under row 2,
            // and the continue keeps it from becoming the parent itself.
            CLxGridRow* parent = nullptr;
            for (long i = 0; i < 6; ++i) {
                CLxGridRow* row = grid.CreateRow(shape == Shape::ShortRow && i == 2 ? 1 : 2);
                if (shape == Shape::NumberAmongTexts && i == 4)
                    row->SetItemValue(0, COleVariant(7L));
                else if (shape == Shape::MadeItem && i == 1)
                    row->GetItem(0)->SetValue(COleVariant(texts[i]), FALSE);
                else
                    row->SetItemValue(0, COleVariant(texts[i]));
                row->SetItemValue(1, COleVariant(i));
                if (shape == Shape::SubRow && i == 3) {
                    parent->AddSubItem(row, FALSE);
                    continue;
                }
                // Row 2 must allow sub-items before the next pass adds row 3 to it.
                if (shape == Shape::SubRow && i == 2)
                    row->AllowSubItems();
                grid.AddRow(row, FALSE);
                parent = row;
            }
            grid.GetColumnsInfo().SetSortColumn(0, TRUE, FALSE);
            grid.ReposRows();
            for (int p = 0; p < grid.GetPositionCount(); ++p) {
                CLxGridItem* index = grid.GetRowAtPosition(p)->GetItem(1);
                // A row may have no item in the second column; -1 then takes its place, so the row
                // still counts.
                orders[derived].push_back(index != nullptr ? index->GetValue().lVal : -1);
            }
        }
        EXPECT_EQ(orders[0], orders[1]) << "shape " << static_cast<int>(shape);
        // Two empty or equally shortened lists would also match, so the count is checked too. The
        // sub-row takes a position of its own and is one of the six.
        EXPECT_EQ(orders[0].size(), 6u);
    }
}
