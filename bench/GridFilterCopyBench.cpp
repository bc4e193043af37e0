// Time to filter a grid window's rows through a filter-bar text (20,000 and 200,000 rows), and to copy
// 1,000 and 10,000 selected rows to the clipboard as HTML, text and the grid's own record.
#include "framework/Pch.h"
#include "BenchChild.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridSerializeManager.h"

#include <cstdio>
#include <cstdlib>

namespace {

const int columns = 6;

// A grid window with rows of message-list-like texts; the caller deletes the owner and grid.
BOOL OpenFilledGrid(CWnd& owner, CLxGridCtrl& grid, int rows)
{
    if (!owner.CreateEx(0, L"Static", L"bench", WS_POPUP, CRect(0, 0, 820, 640), nullptr, 0) ||
        !grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &owner, 100))
        return FALSE;
    for (int c = 0; c < columns; ++c)
        grid.InsertColumn(c, L"Column", 120);
    grid.ReserveRows(rows);
    for (int r = 0; r < rows; ++r) {
        CLxGridRow* row = grid.CreateRow(columns);
        for (int c = 0; c < columns; ++c)
            row->GetItem(c)->SetValue(COleVariant(BenchCellText(r, c)), FALSE);
        grid.AddRow(row, FALSE);
    }
    grid.AdjustLayout();
    return TRUE;
}

void MeasureFilter(int rows)
{
    CWnd owner;
    CLxGridCtrl grid;
    if (!OpenFilledGrid(owner, grid, rows))
        return;
    grid.ShowFilterBar(TRUE, L"Filter");
    const double start = BenchNow();
    grid.SetColumnFilterText(1, L"sender1"); // about one row in nine
    const double filtered = BenchNow();
    grid.ClearFilterBar();
    const double cleared = BenchNow();
    std::printf("filter %7d rows: %8.1f ms, clear %8.1f ms\n", rows, (filtered - start) * 1000,
                (cleared - filtered) * 1000);
    grid.DestroyWindow();
    owner.DestroyWindow();
}

void MeasureCopy(int selected)
{
    CWnd owner;
    CLxGridCtrl grid;
    if (!OpenFilledGrid(owner, grid, selected + 10))
        return;
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    grid.SetCurSel(CLxGridItemID(selected - 1, columns - 1), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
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
    std::printf("copy %6d rows x %d cells: %8.1f ms%s (HTML %.1f, text %.1f, record %.1f)\n", selected, columns,
                (end - start) * 1000, copied ? "" : " (failed)", (htmlEnd - end) * 1000, (textEnd - htmlEnd) * 1000,
                (recordEnd - textEnd) * 1000);
    grid.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    LxRegisterGridLayer();
    if (argc > 1) {
        const int n = std::atoi(argv[1]);
        if (n > 0)
            MeasureFilter(n);
        else
            MeasureCopy(-n);
        return 0;
    }
    std::printf("grid window, %d string items per row\n", columns);
    std::fflush(stdout);
    for (int rows : {20000, 200000})
        RunMeasurementChild(rows);
    for (int selected : {1000, 10000, 20000})
        RunMeasurementChild(-selected);
    return 0;
}
