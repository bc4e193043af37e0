// Sorting by a text column with the locale keys made once per sort gives the order of the locale comparison.
#include "GridFixture.h"

#include <oleauto.h>

#include <algorithm>
#include <vector>

namespace {

// The order the per-comparison locale rule gives: a stable sort by VarBstrCmp in the user's locale.
std::vector<CString> LocaleOrder(const std::vector<CString>& texts, bool descending)
{
    std::vector<CString> order = texts;
    std::stable_sort(order.begin(), order.end(), [descending](const CString& a, const CString& b) {
        BSTR left = ::SysAllocString(a);
        BSTR right = ::SysAllocString(b);
        const HRESULT hr = descending ? ::VarBstrCmp(right, left, LOCALE_USER_DEFAULT, 0)
                                      : ::VarBstrCmp(left, right, LOCALE_USER_DEFAULT, 0);
        ::SysFreeString(left);
        ::SysFreeString(right);
        return hr == VARCMP_LT;
    });
    return order;
}

std::vector<CString> GridOrder(const std::vector<CString>& texts, bool descending)
{
    CLxGridCtrl grid;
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
            seed = seed * 1103515245u + 12345u;
            text += parts[(seed >> 8) % static_cast<unsigned int>(n)];
        }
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
        EXPECT_EQ(LocaleOrder(tricky, descending), GridOrder(tricky, descending)) << descending;
        const std::vector<CString> mixed = MixedTexts(3000);
        EXPECT_EQ(LocaleOrder(mixed, descending), GridOrder(mixed, descending)) << descending;
    }
}

TEST(GridSortKeys, RepeatedTextsShareAKeyAndKeepTheirAddedOrder)
{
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
    for (const Case& c : cases) {
        CLxGridCtrl grid;
        grid.InsertColumn(0, L"Text", 80);
        grid.InsertColumn(1, L"Index", 80);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            CLxGridRow* row = grid.CreateRow(2);
            BSTR text = ::SysAllocStringLen(c.texts[i], static_cast<UINT>(c.texts[i].GetLength()));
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
        EXPECT_EQ(order, c.expected) << c.name;
    }
}
