// Grid window with many rows: adding rows, one layout, scroll steps (painted) to the end and back, bytes per row.
// A run whose window could not be made, or whose grid did not take every row or step, prints why, no figure, and
// exits with 1.
//   grid_scroll_bench [rows...]   each count in a child process of its own; default 1,000, 20,000 and 200,000
#include "framework/Pch.h"
#include "BenchChild.h"
#include "BenchGrid.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <cstdio>
#include <cstdlib>

namespace {

const int columns = 8;

// Steps the vertical scroll bar with one code until the offset stops changing; answers the steps taken.
int StepToEnd(CLxGridCtrl& grid, UINT code, int limit)
{
    int steps = 0;
    for (; steps < limit; ++steps) {
        const int before = grid.GetVertScrollOffset();
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        if (grid.GetVertScrollOffset() == before)
            break;
    }
    return steps;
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
    for (int r = 0; r < rows - BenchShortfall(); ++r) {
        CLxGridRow* row = grid->CreateRow(columns);
        for (int c = 0; c < columns; ++c)
            row->GetItem(c)->SetValue(COleVariant(BenchCellText(r, c)), FALSE);
        grid->AddRow(row, FALSE);
    }
    const double added = BenchNow() - start;
    start = BenchNow();
    grid->AdjustLayout();
    const double layout = BenchNow() - start;
    const SIZE_T after = BenchPrivateBytes();

    // Line steps in the middle of the list, then pages to the end and back to the top.
    grid->GetVertScrollBar().SetScrollPos(grid->GetVertScrollTotal() / 2, FALSE);
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    start = BenchNow();
    const int lineSteps = StepToEnd(*grid, SB_LINEDOWN, 2000);
    const double lines = BenchNow() - start;
    start = BenchNow();
    int pageSteps = StepToEnd(*grid, SB_PAGEDOWN, 1 << 30);
    pageSteps += StepToEnd(*grid, SB_PAGEUP, 1 << 30);
    const double pages = BenchNow() - start;

    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    start = BenchNow();
    const int hits = 20000;
    for (int i = 0; i < hits; ++i)
        grid->HitTest(CPoint(200, grid->GetListArea().top + 3 + i % 400), id, item);
    const double hitTime = BenchNow() - start;

    // What was timed must have been done: every row taken, and steps through them.
    if (grid->GetRowCount() != rows)
        return BenchFailure("the grid holds %d of %d rows", grid->GetRowCount(), rows);
    if (lineSteps == 0 || pageSteps == 0)
        return BenchFailure("the grid of %d rows took %d line steps and %d page steps", rows, lineSteps, pageSteps);
    std::printf("%7d rows: add %9.0f rows/s, layout %7.1f ms, line step %6.2f us (%d), page step %6.2f us (%d), "
                "hit test %5.2f us, %6.0f private bytes per row\n",
                rows, rows / added, layout * 1000.0, lines * 1e6 / lineSteps, lineSteps, pages * 1e6 / pageSteps,
                pageSteps, hitTime * 1e6 / hits, (static_cast<double>(after) - static_cast<double>(before)) / rows);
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
    std::printf("grid window, %d string items per row, list 800 x 600, run %ls\n", columns,
                static_cast<LPCWSTR>(BenchDisplayText()));
    return RunMeasurementChildren(BenchCounts(argc, argv, 1, {1000, 20000, 200000}));
}
