// Grid window in virtual mode: opening, paging through and jumping across n rows asked of the owner on demand;
// time per painted screen, owner requests per screen and memory, for n up to 1,000,000. A run whose window could
// not be made, or whose grid asked its owner for no cell or not down to its last row, prints why, no figure, and
// exits with 1.
//   grid_virtual_bench [rows...]   each count in a child process of its own; default 10,000, 100,000 and 1,000,000
#include "framework/Pch.h"
#include "BenchChild.h"
#include "BenchGrid.h"

#include "uilib/grid/GridCtrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const int columns = 8;
long g_requests = 0;
int g_lastRowAsked = -1;

BOOL CALLBACK AnswerVirtualCell(DIRU_GRID_DISPINFO* info, LPARAM)
{
    ++g_requests;
    g_lastRowAsked = std::max(g_lastRowAsked, info->nRow);
    if (info->nColumn < 0)
        return TRUE;
    info->varValue.vt = VT_BSTR;
    info->varValue.bstrVal = ::SysAllocString(BenchCellText(info->nRow, info->nColumn));
    return TRUE;
}

void Paint(CLxGridCtrl& grid)
{
    grid.Invalidate();
    grid.UpdateWindow();
}

int Measure(int rows)
{
    if (rows <= 0)
        return BenchFailure("no rows to measure (%d)", rows);
    CBenchGridWindow window;
    if (!window.Open(columns))
        return 1;
    CLxGridCtrl* grid = window.grid;

    const SIZE_T before = BenchPrivateBytes();
    double start = BenchNow();
    grid->EnableVirtualMode(&AnswerVirtualCell, 0);
    grid->SetVirtualRows(rows - BenchShortfall());
    Paint(*grid);
    const double open = BenchNow() - start;

    // Page steps from the top, then jumps to spread positions, each painted: 400 of each, fewer below 10,000 rows.
    const int pages = std::min(400, std::max(10, rows / 25));
    g_requests = 0;
    start = BenchNow();
    for (int i = 0; i < pages; ++i) {
        grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
        Paint(*grid);
    }
    const double paged = BenchNow() - start;
    const long pageRequests = g_requests;
    const int jumps = pages;
    g_requests = 0;
    start = BenchNow();
    for (int i = 0; i < jumps; ++i) {
        const int row = static_cast<int>((static_cast<long long>(i) * 7919 % jumps) * (rows / jumps));
        grid->GetVertScrollBar().SetScrollPos(row * grid->GetPlainRowHeight(), FALSE);
        grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
        Paint(*grid);
    }
    const double jumped = BenchNow() - start;
    const long jumpRequests = g_requests;
    const SIZE_T after = BenchPrivateBytes();
    // The last screen, which shows the last row.
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    Paint(*grid);

    // What was timed must have been done: screens painted from the owner's cells, down to the last row.
    if (pageRequests == 0 || jumpRequests == 0)
        return BenchFailure("the grid of %d rows asked its owner %ld times while paging and %ld while jumping", rows,
                            pageRequests, jumpRequests);
    if (g_lastRowAsked != rows - 1)
        return BenchFailure("the grid of %d rows asked its owner for rows up to %d of %d", rows, g_lastRowAsked + 1,
                            rows);
    std::printf("%8d rows: open %7.2f ms, page step %7.1f us (%5.1f requests), jump %7.1f us (%5.1f requests), "
                "cache %d pages, %8.0f KB private\n",
                rows, open * 1000.0, paged * 1e6 / pages, static_cast<double>(pageRequests) / pages,
                jumped * 1e6 / jumps, static_cast<double>(jumpRequests) / jumps, grid->GetRowCache().GetPageCount(),
                (static_cast<double>(after) - static_cast<double>(before)) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(true, launched))
        return launched;
    int result = 0;
    if (RanAsMeasurementChild(argc, argv, &Measure, result))
        return result;
    std::printf("virtual grid window, %d columns asked of the owner, list 800 x 600, run %ls\n", columns,
                static_cast<LPCWSTR>(BenchDisplayText()));
    return RunMeasurementChildren(BenchCounts(argc, argv, 1, {10000, 100000, 1000000}));
}
