// Memory of grid rows: private bytes per row of 8 and of 12 string items, over 200,000 rows;
// then the time to sort 20,000 and 200,000 rows by a text column and by a 64-bit column, with the same texts
// sorted by a locale comparison per call (VarBstrCmp, what a sort without cached keys costs) for reference.
// A run whose grid did not take every row, or whose rows added no memory, prints why, no figure, and exits with 1.
//   grid_bench [rows]   rows of the memory runs (each in a child process); sorts of a tenth of them and of all;
//                       default 200,000
#include "framework/Pch.h"
#include "BenchChild.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    int rowsTaken;
};

Result Measure(int rows, int items)
{
    CLxGridCtrl* grid = new CLxGridCtrl;
    for (int c = 0; c < items; ++c)
        grid->InsertColumn(c, L"Column", 80);
    double textBytes = 0;
    const SIZE_T before = BenchPrivateBytes();
    for (int r = 0; r < rows - BenchShortfall(); ++r) {
        CLxGridRow* row = grid->CreateRow(items);
        for (int c = 0; c < items; ++c) {
            const CString text = CellText(r, c);
            textBytes += (text.GetLength() + 1) * sizeof(wchar_t) + sizeof(DWORD);
            row->GetItem(c)->SetValue(COleVariant(text), FALSE);
        }
        grid->AddRow(row, FALSE);
    }
    const SIZE_T after = BenchPrivateBytes();
    const int taken = grid->GetRowCount();
    delete grid;
    return {(static_cast<double>(after) - static_cast<double>(before)) / rows, textBytes / rows, taken};
}

// Milliseconds of one sort pass over rows of a text item and a 64-bit item in a shuffled order; -1 when the grid did
// not take every row.
double SortMilliseconds(int rows, int column)
{
    CLxGridCtrl* grid = new CLxGridCtrl;
    grid->InsertColumn(0, L"Subject", 80);
    grid->InsertColumn(1, L"Offset", 80);
    unsigned int seed = 12345;
    for (int r = 0; r < rows - BenchShortfall(); ++r) {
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
    const int taken = grid->GetRowCount();
    delete grid;
    if (taken != rows)
        return -1;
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

// One memory run in a child process: rows of that many items.
int MeasureMemory(int rows, int items)
{
    if (rows <= 0 || items <= 0)
        return BenchFailure("no rows or items to measure (%d rows of %d items)", rows, items);
    const Result r = Measure(rows, items);
    if (r.rowsTaken != rows)
        return BenchFailure("the grid holds %d of %d rows", r.rowsTaken, rows);
    if (r.bytesPerRow <= 0)
        return BenchFailure("%d rows added %.0f private bytes per row", rows, r.bytesPerRow);
    std::printf("%2d string items: %8.0f private bytes per row (%6.0f per item), of which text %5.0f\n", items,
                r.bytesPerRow, r.bytesPerRow / items, r.textBytesPerRow);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(false, launched))
        return launched;
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0)
        return MeasureMemory(std::atoi(argv[3]), std::atoi(argv[2]));
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    std::printf("grid rows: %d rows; objects: item %zu bytes, row %zu bytes, of which the accessible base %zu "
                "(its description record %zu)\n",
                rows, sizeof(CLxGridItem), sizeof(CLxGridRow), sizeof(CLxBaseAccessibleObject),
                sizeof(AccessibilityData));
    if (rows < 10)
        return BenchFailure("too few rows to measure (%d)", rows);
    std::fflush(stdout);
    int result = 0;
    for (int items : {8, 12}) {
        CString arguments;
        arguments.Format(L"%d %d", items, rows);
        const int code = RunMeasurementChild(arguments);
        result = result != 0 ? result : code;
    }
    for (int count : {rows / 10, rows}) {
        const double byText = SortMilliseconds(count, 0);
        const double perComparison = PerComparisonMilliseconds(count);
        const double byValue = SortMilliseconds(count, 1);
        if (byText < 0 || byValue < 0)
            return BenchFailure("the grid to sort did not take all %d rows", count);
        std::printf("sort %6d rows: by text %8.1f ms (locale per comparison %8.1f ms), by 64-bit value %8.1f ms\n",
                    count, byText, perComparison, byValue);
    }
    return result;
}
