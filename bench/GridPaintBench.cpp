// Grid painting: time of one full paint of a screen (header, row header, check boxes, rows) at the top, the middle
// and the end of a 100-row and a 200,000-row grid; the cost must not grow with the number of rows. A run whose
// window could not be made, whose grid did not take every row or whose paints left the bitmap as it was prints why,
// no figure, and exits with 1.
//   grid_paint_bench [--quick] [rows...]   default 100 and 200,000; --quick paints 2 x 5 times (a check that it
//                                          runs, not a figure to compare)
#include "framework/Pch.h"
#include "BenchChild.h"
#include "BenchGrid.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int kColumns = 8;
int g_paints = 20;
int g_batches = 10;

// The colour the bitmap is filled with before each measurement: a paint leaves none of it.
const COLORREF kUnpainted = RGB(1, 2, 3);

// Microseconds per paint of the whole client area into an off-screen bitmap: the best of several batches, so
// that other work on the machine does not count; -1 when the paints left the bitmap as it was.
double PaintTime(CLxGridCtrl& grid, HDC target)
{
    const RECT all = {0, 0, 800, 600};
    ::SetBkColor(target, kUnpainted);
    ::ExtTextOutW(target, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    double best = 0.0;
    for (int batch = 0; batch < g_batches; ++batch) {
        const double start = BenchNow();
        for (int i = 0; i < g_paints; ++i)
            grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT);
        const double time = (BenchNow() - start) * 1e6 / g_paints;
        best = batch == 0 ? time : std::min(best, time);
    }
    // The header's corner, the rows and the bottom of the list: each painted over.
    for (POINT at : {POINT{2, 2}, POINT{400, 300}, POINT{700, 580}})
        if (::GetPixel(target, at.x, at.y) == kUnpainted)
            return -1;
    return best;
}

// Scrolls by the scroll bar's thumb; answers the first row in view.
int ScrollTo(CLxGridCtrl& grid, int offset)
{
    grid.GetVertScrollBar().SetScrollPos(offset, FALSE);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    return grid.GetFirstVisibleRow();
}

int Measure(int rows)
{
    if (rows <= 0)
        return BenchFailure("no rows to paint (%d)", rows);
    CBenchGridWindow window;
    CLxGridCtrl* grid = window.grid;
    grid->EnableRowHeader(TRUE);
    grid->EnableRowCheckBoxes(TRUE);
    grid->SetWholeRowSelection(TRUE);
    if (!window.Open(kColumns))
        return 1;
    for (int r = 0; r < rows - BenchShortfall(); ++r) {
        CLxGridRow* row = grid->CreateRow(kColumns);
        for (int c = 0; c < kColumns; ++c)
            row->GetItem(c)->SetValue(COleVariant(BenchCellText(r, c)), FALSE);
        row->SetCheck(r % 2);
        grid->AddRow(row, FALSE);
    }
    grid->AdjustLayout();

    CClientDC screen(grid);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, 800, 600))
        return BenchFailure("no bitmap to paint into could be made (error %lu)", ::GetLastError());
    CBitmap* old = memory.SelectObject(&bitmap);
    const HDC target = memory.GetSafeHdc();

    const int topRow = ScrollTo(*grid, 0);
    const double top = PaintTime(*grid, target);
    const int middleRow = ScrollTo(*grid, grid->GetVertScrollTotal() / 2);
    const double middle = PaintTime(*grid, target);
    const int endRow = ScrollTo(*grid, grid->GetVertScrollTotal());
    const double end = PaintTime(*grid, target);
    memory.SelectObject(old);
    // What was timed must have been done: every row taken, every screen painted.
    if (grid->GetRowCount() != rows)
        return BenchFailure("the grid holds %d of %d rows", grid->GetRowCount(), rows);
    if (top < 0 || middle < 0 || end < 0)
        return BenchFailure("the paints of the %d-row grid left the bitmap unpainted", rows);
    std::printf("%7d rows: paint per screen %8.1f us from row %d, %8.1f us from row %d, %8.1f us from row %d\n",
                rows, top, topRow, middle, middleRow, end, endRow);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(true, launched))
        return launched;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--quick") == 0) {
        g_paints = 5;
        g_batches = 2;
        first = 2;
    }
    std::printf("grid window 800 x 600, %d string items per row, row header and row check boxes, best of %d x %d "
                "paints, run %ls\n",
                kColumns, g_batches, g_paints, static_cast<LPCWSTR>(BenchDisplayText()));
    for (int rows : BenchCounts(argc, argv, first, {100, 200000})) {
        const int result = Measure(rows);
        if (result != 0)
            return result;
    }
    return 0;
}
