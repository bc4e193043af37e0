// The grid against the platform's list view (report mode, items) in one process, one window size, the same rows:
// adding rows, painting one screen (the window, and its client area alone), redrawing the vertical scroll bar, line
// and page steps (the two controls' steps alternating, medians), hit tests, sorting by text and the private bytes
// per row each control adds to the process, before any row is painted and after every row has been painted once.
// A run where a window could not be made or a control did not take every row or step prints why, no figure, and
// exits with 1.
//   grid_vs_listview [rows...]   each count in a child process of its own; default 20,000 and 200,000
#include "framework/Pch.h"
#include "BenchChild.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/grid/GridRow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const int benchColumns = 8;
const int benchColumnWidth = 90;
const CRect benchWindow(0, 0, 800, 600);

// The figures of one control, in the order they are printed.
struct Figures {
    double add = 0;   // ms to add every row
    double paint = 0; // ms per full repaint of the window
    double client = 0; // ms per paint of the client area alone into a bitmap (median)
    double bar = 0;    // ms per redraw of the vertical scroll bar alone (median)
    double line = 0;  // us per line step, painted (median)
    double page = 0;  // us per page step, painted (median)
    double hit = 0;   // us per hit test
    double sort = 0;  // ms to sort by the first column's text
    double bytes = 0; // private bytes per row
    double paintedBytes = 0; // private bytes per row once every row has been painted
    int rows = 0;            // rows the control holds
    int lineSteps = 0;       // timed steps taken
    int pageSteps = 0;
};

// The process's private commit: the heaps the list view's items live in and the chunks the grid reserves for its
// rows alike.
double PrivateBytes()
{
    return static_cast<double>(BenchPrivateBytes());
}

// The row shown at a position before sorting: the keys are shuffled so that a sort has work to do.
int ShuffledKey(int row, int rows)
{
    return static_cast<int>((static_cast<unsigned long long>(row) * 7919ULL + 13ULL) % static_cast<unsigned>(rows));
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The client area painted into a bitmap through WM_PRINTCLIENT: the rows without the scroll bars, which are
// child windows of the grid and non-client parts of the list view.
double ClientPaintTime(HWND window, int times)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC screen = ::GetDC(window);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    ::ReleaseDC(window, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    std::vector<double> samples;
    for (int i = 0; i < times; ++i) {
        const double start = BenchNow();
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        samples.push_back(BenchNow() - start);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return Median(samples);
}

// One redraw of a scroll bar, as a step that moves its thumb causes.
double BarRedrawTime(const std::function<void()>& redraw, int times)
{
    std::vector<double> samples;
    for (int i = 0; i < times; ++i) {
        const double start = BenchNow();
        redraw();
        samples.push_back(BenchNow() - start);
    }
    return Median(samples);
}

// Pages down to the end, painting each page, and back to the top: every row has then been painted once.
void PaintEveryRow(HWND window, const std::function<int()>& position)
{
    for (;;) {
        const int before = position();
        ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
        ::UpdateWindow(window);
        if (position() == before)
            break;
    }
    ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    ::UpdateWindow(window);
}

double RepaintTime(HWND window, int times)
{
    const double start = BenchNow();
    for (int i = 0; i < times; ++i) {
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    }
    return (BenchNow() - start) / times;
}

// A control whose scroll steps are timed: its window, its first visible row and how to go back to where the
// steps start.
struct StepSubject {
    HWND window = nullptr;
    std::function<int()> position;
    std::function<void()> restart;
    std::vector<double> samples; // us per step
};

// Shows one subject alone in the window and lets everything the switch started finish: the paints it caused and
// the messages it posted, so that none of it falls into the next timed step.
void ShowAlone(StepSubject& shown, StepSubject& hidden)
{
    ::ShowWindow(hidden.window, SW_HIDE);
    ::ShowWindow(shown.window, SW_SHOWNA);
    ::RedrawWindow(::GetParent(shown.window), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// One painted step of the subject; a subject at its end starts again and steps once more.
void TimeOneStep(StepSubject& subject, UINT code)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int before = subject.position();
        const double start = BenchNow();
        ::SendMessageW(subject.window, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        ::UpdateWindow(subject.window);
        const double elapsed = BenchNow() - start;
        if (subject.position() != before) {
            subject.samples.push_back(elapsed * 1e6);
            return;
        }
        subject.restart();
        ::UpdateWindow(subject.window);
    }
}

// The grid's and the list view's steps alternate in short runs (grid, list, grid, list...), so that a change of the
// machine's load falls on both alike. Each run starts with one step that is not timed: the first step after a
// control is shown again pays for the switch, not for scrolling. Answers the median of each in microseconds.
void AlternateSteps(StepSubject& grid, StepSubject& list, UINT code, int runs, double& gridMedian, double& listMedian,
                    int& gridSteps, int& listSteps)
{
    const int timedPerRun = 10;
    for (StepSubject* subject : {&grid, &list}) {
        subject->samples.clear();
        subject->restart();
    }
    for (int run = 0; run < runs; ++run) {
        for (StepSubject* subject : {&grid, &list}) {
            ShowAlone(*subject, subject == &grid ? list : grid);
            const size_t kept = subject->samples.size();
            TimeOneStep(*subject, code);
            subject->samples.resize(kept);
            for (int step = 0; step < timedPerRun; ++step)
                TimeOneStep(*subject, code);
        }
    }
    gridMedian = Median(grid.samples);
    listMedian = Median(list.samples);
    gridSteps = static_cast<int>(grid.samples.size());
    listSteps = static_cast<int>(list.samples.size());
}

int ListViewTopIndex(HWND list)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
}

// The grid with its rows: adding, memory (before and after every row has been painted) and one full repaint
// measured; null when the grid could not be made.
CLxGridCtrl* BuildGrid(CWnd& owner, int rows, Figures& f)
{
    auto* grid = new CLxGridCtrl;
    if (!grid->Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), benchWindow.Size()), &owner, 1)) {
        delete grid;
        return nullptr;
    }
    // As the application's message list sets it.
    grid->SetScrollBarsStyle(1);
    for (int c = 0; c < benchColumns; ++c)
        grid->InsertColumn(c, L"Column", benchColumnWidth);
    grid->AdjustLayout();
    const double privateBefore = PrivateBytes();
    const double start = BenchNow();
    for (int r = 0; r < rows - BenchShortfall(); ++r) {
        CLxGridRow* row = grid->CreateRow(benchColumns);
        const int key = ShuffledKey(r, rows);
        for (int c = 0; c < benchColumns; ++c)
            row->SetItemValue(c, COleVariant(BenchCellText(key, c)));
        grid->AddRow(row, FALSE);
    }
    grid->AdjustLayout();
    f.add = (BenchNow() - start) * 1000.0;
    f.rows = grid->GetRowCount();
    f.bytes = (PrivateBytes() - privateBefore) / rows;
    ::UpdateWindow(grid->GetSafeHwnd());
    f.paint = RepaintTime(grid->GetSafeHwnd(), 20) * 1000.0;
    f.client = ClientPaintTime(grid->GetSafeHwnd(), 41) * 1000.0;
    CWnd& bar = grid->GetVertScrollBar();
    f.bar = BarRedrawTime([&bar] { bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }, 21) * 1000.0;
    PaintEveryRow(grid->GetSafeHwnd(), [grid] { return grid->GetVertScrollOffset(); });
    f.paintedBytes = (PrivateBytes() - privateBefore) / rows;
    return grid;
}

void MeasureGridHitAndSort(CLxGridCtrl* grid, Figures& f)
{
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    const int hits = 20000;
    double start = BenchNow();
    for (int i = 0; i < hits; ++i)
        grid->HitTest(CPoint(200 + i % 300, grid->GetListArea().top + 3 + i % 400), id, item);
    f.hit = (BenchNow() - start) * 1e6 / hits;

    start = BenchNow();
    grid->GetColumnsInfo().SetSortColumn(0, TRUE, FALSE);
    grid->ReposRows();
    f.sort = (BenchNow() - start) * 1000.0;
}

// The application's texts of the first column by row key, as a list view's sort callback reads them.
std::vector<CString> g_sortTexts;

// The order of two list view items by the first column's text, compared as the grid compares it.
int CALLBACK CompareListViewTexts(LPARAM first, LPARAM second, LPARAM)
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, g_sortTexts[static_cast<size_t>(first)], -1,
                            g_sortTexts[static_cast<size_t>(second)], -1) -
           CSTR_EQUAL;
}

// The list view with its rows: adding, memory (before and after every row has been painted) and one full repaint
// measured; null when it could not be made.
HWND BuildListView(CWnd& owner, int rows, Figures& f)
{
    HWND list =
        ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, benchWindow.Width(),
                          benchWindow.Height(), owner.GetSafeHwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (list == nullptr)
        return nullptr;
    ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (int c = 0; c < benchColumns; ++c) {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = benchColumnWidth;
        column.pszText = const_cast<LPWSTR>(L"Column");
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    const double privateBefore = PrivateBytes();
    const double start = BenchNow();
    // As an application fills it: no drawing while the rows go in, the item count given first.
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), LVSICF_NOINVALIDATEALL);
    for (int r = 0; r < rows; ++r) {
        const int key = ShuffledKey(r, rows);
        CString text = BenchCellText(key, 0);
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = r;
        item.lParam = key;
        item.pszText = text.GetBuffer();
        const int index = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        text.ReleaseBuffer();
        for (int c = 1; c < benchColumns; ++c) {
            CString cell = BenchCellText(key, c);
            LVITEMW sub = {};
            sub.iSubItem = c;
            sub.pszText = cell.GetBuffer();
            ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&sub));
            cell.ReleaseBuffer();
        }
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    f.add = (BenchNow() - start) * 1000.0;
    f.rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    f.bytes = (PrivateBytes() - privateBefore) / rows;
    ::UpdateWindow(list);
    f.paint = RepaintTime(list, 20) * 1000.0;
    f.client = ClientPaintTime(list, 41) * 1000.0;
    // The list view's bar is drawn by the system whenever its position is set with redrawing.
    f.bar = BarRedrawTime(
                [list] {
                    SCROLLINFO info = {sizeof(info), SIF_ALL};
                    ::GetScrollInfo(list, SB_VERT, &info);
                    ::SetScrollInfo(list, SB_VERT, &info, TRUE);
                },
                21) *
            1000.0;
    PaintEveryRow(list, [list] { return ListViewTopIndex(list); });
    f.paintedBytes = (PrivateBytes() - privateBefore) / rows;
    return list;
}

void MeasureListViewHitAndSort(HWND list, int rows, Figures& f)
{
    const int hits = 20000;
    double start = BenchNow();
    for (int i = 0; i < hits; ++i) {
        LVHITTESTINFO info = {};
        info.pt = {200 + i % 300, 30 + i % 400};
        ::SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
    }
    f.hit = (BenchNow() - start) * 1e6 / hits;

    g_sortTexts.resize(static_cast<size_t>(rows));
    for (int key = 0; key < rows; ++key)
        g_sortTexts[static_cast<size_t>(key)] = BenchCellText(key, 0);
    start = BenchNow();
    ::SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareListViewTexts));
    f.sort = (BenchNow() - start) * 1000.0;
    g_sortTexts.clear();
    g_sortTexts.shrink_to_fit();
}

// Line steps from the middle and page steps from the top, the two controls' steps alternating.
void MeasureSteps(CLxGridCtrl* grid, HWND list, int rows, Figures& gridFigures, Figures& listFigures)
{
    StepSubject gridSubject;
    gridSubject.window = grid->GetSafeHwnd();
    gridSubject.position = [grid] { return grid->GetVertScrollOffset(); };
    StepSubject listSubject;
    listSubject.window = list;
    listSubject.position = [list] { return ListViewTopIndex(list); };

    gridSubject.restart = [grid] {
        grid->GetVertScrollBar().SetScrollPos(grid->GetVertScrollTotal() / 2, FALSE);
        grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    };
    listSubject.restart = [list, rows] {
        ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows / 2), FALSE);
    };
    // Fewer runs for a small list (a quick check), the full count from 20,000 rows on.
    AlternateSteps(gridSubject, listSubject, SB_LINEDOWN, std::min(50, std::max(4, rows / 400)), gridFigures.line,
                   listFigures.line, gridFigures.lineSteps, listFigures.lineSteps);

    gridSubject.restart = [grid] { grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0); };
    listSubject.restart = [list] { ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0); };
    AlternateSteps(gridSubject, listSubject, SB_PAGEDOWN, std::min(30, std::max(3, rows / 600)), gridFigures.page,
                   listFigures.page, gridFigures.pageSteps, listFigures.pageSteps);
    ::ShowWindow(list, SW_SHOWNA);
    ::ShowWindow(grid->GetSafeHwnd(), SW_SHOWNA);
}

void PrintRatio(const char* figure, double grid, double list)
{
    std::printf("grid/listview %s: %.2f\n", figure, grid / list);
}

// Why a control's figures are no measurement, or empty when they are one: every row taken, steps taken, every time
// and byte count above zero.
CString MissingFigure(const Figures& f, int rows)
{
    CString why;
    if (f.rows != rows)
        why.Format(L"holds %d of %d rows", f.rows, rows);
    else if (f.lineSteps == 0 || f.pageSteps == 0)
        why.Format(L"took %d line steps and %d page steps", f.lineSteps, f.pageSteps);
    else if (f.bytes <= 0 || f.paintedBytes <= 0)
        why.Format(L"added %.0f private bytes per row (%.0f after paint)", f.bytes, f.paintedBytes);
    else if (f.add <= 0 || f.paint <= 0 || f.client <= 0 || f.bar <= 0 || f.line <= 0 || f.page <= 0 || f.hit <= 0 ||
             f.sort <= 0)
        why = L"timed an operation at 0";
    return why;
}

int Measure(int rows)
{
    std::printf("%d rows, %d text columns, window %d x %d, run %ls\n", rows, benchColumns, benchWindow.Width(),
                benchWindow.Height(), static_cast<LPCWSTR>(BenchDisplayText()));
    if (rows < 2)
        return BenchFailure("too few rows to step through (%d)", rows);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    LxRegisterGridLayer();
    CWnd owner;
    if (!owner.CreateEx(0, L"Static", L"bench", WS_POPUP | WS_VISIBLE, benchWindow, nullptr, 0))
        return BenchFailure("the window could not be made (error %lu)", ::GetLastError());
    Figures list;
    Figures grid;
    HWND listWindow = BuildListView(owner, rows, list);
    if (listWindow == nullptr)
        return BenchFailure("the list view could not be made (error %lu)", ::GetLastError());
    ::ShowWindow(listWindow, SW_HIDE);
    CLxGridCtrl* gridWindow = BuildGrid(owner, rows, grid);
    if (gridWindow == nullptr)
        return BenchFailure("the grid could not be made (error %lu)", ::GetLastError());
    MeasureSteps(gridWindow, listWindow, rows, grid, list);
    MeasureListViewHitAndSort(listWindow, rows, list);
    MeasureGridHitAndSort(gridWindow, grid);
    gridWindow->DestroyWindow();
    delete gridWindow;
    ::DestroyWindow(listWindow);
    owner.DestroyWindow();

    const Figures* both[] = {&grid, &list};
    const char* names[] = {"grid", "listview"};
    for (int i = 0; i < 2; ++i) {
        const CString why = MissingFigure(*both[i], rows);
        if (!why.IsEmpty())
            return BenchFailure("the %s %ls", names[i], static_cast<LPCWSTR>(why));
    }
    for (int i = 0; i < 2; ++i)
        std::printf("  %-8s add %8.1f ms, paint %6.2f ms, client paint %6.2f ms, scroll bar %6.2f ms, "
                    "line step %7.1f us, page step %7.1f us, hit test %5.2f us, "
                    "sort by text %8.1f ms, %6.0f private bytes per row, %6.0f after paint\n",
                    names[i], both[i]->add, both[i]->paint, both[i]->client, both[i]->bar, both[i]->line, both[i]->page,
                    both[i]->hit, both[i]->sort, both[i]->bytes, both[i]->paintedBytes);
    PrintRatio("add", grid.add, list.add);
    PrintRatio("paint", grid.paint, list.paint);
    PrintRatio("client paint", grid.client, list.client);
    PrintRatio("scroll bar", grid.bar, list.bar);
    PrintRatio("line step", grid.line, list.line);
    PrintRatio("page step", grid.page, list.page);
    PrintRatio("hit test", grid.hit, list.hit);
    PrintRatio("sort by text", grid.sort, list.sort);
    PrintRatio("bytes per row", grid.bytes, list.bytes);
    PrintRatio("bytes per row after paint", grid.paintedBytes, list.paintedBytes);
    std::fflush(stdout);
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
    return RunMeasurementChildren(BenchCounts(argc, argv, 1, {20000, 200000}));
}
