// Memory of grid rows: private bytes per row of 8 and of 12 string items, over 200,000 rows;
// then the time to sort 20,000 and 200,000 rows by a text column and by a 64-bit column, with the same texts
// sorted by a locale comparison per call (VarBstrCmp, what a sort without cached keys costs) for reference.
#include "framework/Pch.h"
#include "BenchChild.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The texts of a message-list row: subject, sender, date, size and the rest, of typical lengths.
CString CellText(int row, int column)
{
    static const wchar_t* const shapes[] = {
        L"Re: quarterly figures for the northern region %d", L"Someone Sender <sender%d@example.org>",
        L"12/03/2019 14:%02d", L"%d KB", L"Inbox/Archive/2019/%d", L"%d", L"attachment-%d.pdf", L"<%d@mail.example.org>",
        L"To Recipient %d", L"%d", L"%d", L"C:\\Mail\\Apple\\Messages\\%d.emlx",
    };
    CString text;
    text.Format(shapes[column % 12], row % 100000);
    return text;
}

struct Result
{
    double bytesPerRow;
    double textBytesPerRow;
};

Result Measure(int rows, int items)
{
    CLxGridCtrl* grid = new CLxGridCtrl;
    for (int c = 0; c < items; ++c)
        grid->InsertColumn(c, L"Column", 80);
    double textBytes = 0;
    const SIZE_T before = BenchPrivateBytes();
    for (int r = 0; r < rows; ++r) {
        CLxGridRow* row = grid->CreateRow(items);
        for (int c = 0; c < items; ++c) {
            const CString text = CellText(r, c);
            textBytes += (text.GetLength() + 1) * sizeof(wchar_t) + sizeof(DWORD);
            row->GetItem(c)->SetValue(COleVariant(text), FALSE);
        }
        grid->AddRow(row, FALSE);
    }
    const SIZE_T after = BenchPrivateBytes();
    delete grid;
    return {static_cast<double>(after - before) / rows, textBytes / rows};
}

// Milliseconds of one sort pass over rows of a text item and a 64-bit item in a shuffled order.
double SortMilliseconds(int rows, int column)
{
    CLxGridCtrl* grid = new CLxGridCtrl;
    grid->InsertColumn(0, L"Subject", 80);
    grid->InsertColumn(1, L"Offset", 80);
    unsigned int seed = 12345;
    for (int r = 0; r < rows; ++r) {
        seed = seed * 1103515245u + 12345u;
        const unsigned int key = (seed >> 8) % static_cast<unsigned int>(rows);
        CLxGridRow* row = grid->CreateRow(2);
        row->GetItem(0)->SetValue(COleVariant(CellText(static_cast<int>(key), 0)), FALSE);
        COleVariant offset;
        offset.vt = VT_I8;
        offset.llVal = static_cast<LONGLONG>(key) * 7919LL + (1LL << 33);
        row->GetItem(1)->SetValue(offset, FALSE);
        grid->AddRow(row, FALSE);
    }
    grid->GetColumnsInfo().SetSortColumn(column, TRUE, FALSE);
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    grid->ReposRows();
    ::QueryPerformanceCounter(&end);
    delete grid;
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds of a stable sort of the same texts that asks the locale on every comparison.
double PerComparisonMilliseconds(int rows)
{
    std::vector<BSTR> texts;
    unsigned int seed = 12345;
    for (int r = 0; r < rows; ++r) {
        seed = seed * 1103515245u + 12345u;
        texts.push_back(::SysAllocString(CellText(static_cast<int>((seed >> 8) % static_cast<unsigned int>(rows)), 0)));
    }
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    std::stable_sort(texts.begin(), texts.end(),
                     [](BSTR a, BSTR b) { return ::VarBstrCmp(a, b, LOCALE_USER_DEFAULT, 0) == VARCMP_LT; });
    ::QueryPerformanceCounter(&end);
    for (BSTR text : texts)
        ::SysFreeString(text);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = 200000;
    if (argc > 1) {
        const int items = std::atoi(argv[1]);
        const Result r = Measure(rows, items);
        std::printf("%2d string items: %8.0f private bytes per row (%6.0f per item), of which text %5.0f\n", items,
                    r.bytesPerRow, r.bytesPerRow / items, r.textBytesPerRow);
        return 0;
    }
    std::printf("grid rows: %d rows; objects: item %zu bytes, row %zu bytes, of which the accessible base %zu "
                "(its description record %zu)\n",
                rows, sizeof(CLxGridItem), sizeof(CLxGridRow), sizeof(CLxBaseAccessibleObject),
                sizeof(AccessibilityData));
    std::fflush(stdout);
    for (int items : {8, 12})
        RunMeasurementChild(items);
    for (int rows : {20000, 200000})
        std::printf("sort %6d rows: by text %8.1f ms (locale per comparison %8.1f ms), by 64-bit value %8.1f ms\n",
                    rows, SortMilliseconds(rows, 0), PerComparisonMilliseconds(rows), SortMilliseconds(rows, 1));
    return 0;
}
