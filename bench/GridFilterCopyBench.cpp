// Time to filter a grid window's rows through a filter-bar text (20,000 and 200,000 rows), and to copy
// 1,000, 10,000 and 20,000 selected rows to the clipboard as HTML, text and the grid's own record. A run whose
// window could not be made, whose filter hid no row or every row, or whose copy failed or left a row out prints why,
// no figure, and exits with 1.
//   grid_filter_copy_bench [rows [selected]]   default 20,000 and 200,000 rows filtered; 1,000, 10,000 and 20,000
//                                              copied (each in a child process of its own)
#include "framework/Pch.h"
#include "BenchChild.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridSerializeManager.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int columns = 6;

// A grid window with rows of message-list-like texts; the caller deletes the owner and grid. False with the reason
// printed when a window could not be made.
BOOL OpenFilledGrid(CWnd& owner, CLxGridCtrl& grid, int rows)
{
    if (!owner.CreateEx(0, L"Static", L"bench", WS_POPUP, CRect(0, 0, 820, 640), nullptr, 0) ||
        !grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &owner, 100)) {
        BenchFailure("the grid window could not be made (error %lu)", ::GetLastError());
        return FALSE;
    }
    for (int c = 0; c < columns; ++c)
        grid.InsertColumn(c, L"Column", 120);
    grid.ReserveRows(rows);
    for (int r = 0; r < rows - BenchShortfall(); ++r) {
        CLxGridRow* row = grid.CreateRow(columns);
        for (int c = 0; c < columns; ++c)
            row->GetItem(c)->SetValue(COleVariant(BenchCellText(r, c)), FALSE);
        grid.AddRow(row, FALSE);
    }
    grid.AdjustLayout();
    return TRUE;
}

int MeasureFilter(int rows)
{
    CWnd owner;
    CLxGridCtrl grid;
    if (!OpenFilledGrid(owner, grid, rows))
        return 1;
    grid.ShowFilterBar(TRUE, L"Filter");
    const double start = BenchNow();
    grid.SetColumnFilterText(1, L"sender1"); // about one row in nine
    const double filtered = BenchNow();
    const int shown = grid.GetVisibleRowCount(TRUE);
    grid.ClearFilterBar();
    const double cleared = BenchNow();
    // What was timed must have been done: the filter hid some rows, the clearing showed them all again.
    const int shownAfter = grid.GetVisibleRowCount(TRUE);
    if (shown <= 0 || shown >= rows || shownAfter != rows)
        return BenchFailure("of %d rows the filter showed %d, its clearing %d", rows, shown, shownAfter);
    std::printf("filter %7d rows: %8.1f ms, clear %8.1f ms\n", rows, (filtered - start) * 1000,
                (cleared - filtered) * 1000);
    grid.DestroyWindow();
    owner.DestroyWindow();
    return 0;
}

int MeasureCopy(int selected)
{
    CWnd owner;
    CLxGridCtrl grid;
    if (!OpenFilledGrid(owner, grid, selected + 10))
        return 1;
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    grid.SetCurSel(CLxGridItemID(selected - 1 - BenchShortfall(), columns - 1),
                   DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
    const double start = BenchNow();
    const BOOL copied = grid.Copy();
    const double end = BenchNow();
    // The parts of a copy on their own: the HTML and the text export, and the grid's record.
    CLxGridRange range;
    grid.GetSelection(0, range);
    CString html, text;
    grid.ExportRangeToHtml(html, range, 0x300);
    const double htmlEnd = BenchNow();
    grid.ExportRangeToText(text, range, 0x2);
    const double textEnd = BenchNow();
    HGLOBAL record =
        grid.GetSerializeManager()->CollectSelection() ? grid.GetSerializeManager()->SaveToGlobalMemory() : nullptr;
    const double recordEnd = BenchNow();
    if (record != nullptr)
        ::GlobalFree(record);
    // What was timed must have been done: the copy and each of its parts.
    if (!copied || html.IsEmpty() || text.IsEmpty() || record == nullptr)
        return BenchFailure("the copy of %d rows failed (copy %s, HTML %d, text %d characters, record %s)", selected,
                            copied ? "made" : "failed", html.GetLength(), text.GetLength(),
                            record != nullptr ? "made" : "not made");
    // Each row's first cell names its region once.
    int rowsInText = 0;
    for (int at = text.Find(L"northern region"); at >= 0; at = text.Find(L"northern region", at + 1))
        ++rowsInText;
    if (rowsInText != selected)
        return BenchFailure("the text of the copy holds %d of %d rows", rowsInText, selected);
    std::printf("copy %6d rows x %d cells: %8.1f ms (HTML %.1f, text %.1f, record %.1f)\n", selected, columns,
                (end - start) * 1000, (htmlEnd - end) * 1000, (textEnd - htmlEnd) * 1000, (recordEnd - textEnd) * 1000);
    grid.DestroyWindow();
    owner.DestroyWindow();
    return 0;
}

int Measure(int n)
{
    if (n == 0)
        return BenchFailure("no rows to filter or copy");
    return n > 0 ? MeasureFilter(n) : MeasureCopy(-n);
}

} // namespace

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(true, launched))
        return launched;
    LxRegisterGridLayer();
    int result = 0;
    if (RanAsMeasurementChild(argc, argv, &Measure, result))
        return result;
    std::printf("grid window, %d string items per row, run %ls\n", columns, static_cast<LPCWSTR>(BenchDisplayText()));
    std::vector<int> counts = {20000, 200000, -1000, -10000, -20000};
    if (argc > 1) {
        // The rows filtered, and the rows copied (a negative count to the child).
        counts = {std::atoi(argv[1])};
        if (argc > 2)
            counts.push_back(-std::atoi(argv[2]));
    }
    return RunMeasurementChildren(counts);
}
