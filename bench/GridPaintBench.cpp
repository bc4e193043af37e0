// Grid painting: time of one full paint of a screen (header, row header, check boxes, rows) at the top, the middle
// and the end of a 100-row and a 200,000-row grid; the cost must not grow with the number of rows.
#include "framework/Pch.h"
#include "BenchChild.h"
#include "BenchGrid.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <cstdio>

namespace {

const int kColumns = 8;
const int kPaints = 20;
const int kBatches = 10;

// Microseconds per paint of the whole client area into an off-screen bitmap: the best of several batches, so
// that other work on the machine does not count.
double PaintTime(CLxGridCtrl& grid, HDC target)
{
    double best = 0.0;
    for (int batch = 0; batch < kBatches; ++batch) {
        const double start = BenchNow();
        for (int i = 0; i < kPaints; ++i)
            grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT);
        const double time = (BenchNow() - start) * 1e6 / kPaints;
        best = batch == 0 ? time : std::min(best, time);
    }
    return best;
}

// Scrolls by the scroll bar's thumb; answers the first row in view.
int ScrollTo(CLxGridCtrl& grid, int offset)
{
    grid.GetVertScrollBar().SetScrollPos(offset, FALSE);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    return grid.GetFirstVisibleRow();
}

void Measure(int rows)
{
    CBenchGridWindow window;
    CLxGridCtrl* grid = window.grid;
    grid->EnableRowHeader(TRUE);
    grid->EnableRowCheckBoxes(TRUE);
    grid->SetWholeRowSelection(TRUE);
    window.Open(kColumns);
    for (int r = 0; r < rows; ++r) {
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
    bitmap.CreateCompatibleBitmap(&screen, 800, 600);
    CBitmap* old = memory.SelectObject(&bitmap);
    const HDC target = memory.GetSafeHdc();

    const int topRow = ScrollTo(*grid, 0);
    const double top = PaintTime(*grid, target);
    const int middleRow = ScrollTo(*grid, grid->GetVertScrollTotal() / 2);
    const double middle = PaintTime(*grid, target);
    const int endRow = ScrollTo(*grid, grid->GetVertScrollTotal());
    const double end = PaintTime(*grid, target);
    std::printf("%7d rows: paint per screen %8.1f us from row %d, %8.1f us from row %d, %8.1f us from row %d\n",
                rows, top, topRow, middle, middleRow, end, endRow);
    std::fflush(stdout);

    memory.SelectObject(old);
}

} // namespace

int main()
{
    std::printf("grid window 800 x 600, %d string items per row, row header and row check boxes, best of %d x %d "
                "paints\n", kColumns, kBatches, kPaints);
    for (int rows : {100, 200000})
        Measure(rows);
    return 0;
}
