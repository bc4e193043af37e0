// Printing a grid to metafile pages: pagination over rows and columns, the header on every page, the rows of
// each page, virtual rows, and the grid view's printing sequence.
#include "GridFixture.h"

#include "framework/View.h"
#include "tests/TestSurface.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/grid/GridPrint.h"
#include "uilib/grid/GridView.h"

#include <algorithm>
#include <vector>

namespace {

// What a page holds: its texts and its clip rectangles, in order.
struct PageRecords {
    std::vector<CString> texts;
    std::vector<CRect> clips;
};

int CALLBACK RecordPage(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data)
{
    auto* page = reinterpret_cast<PageRecords*>(data);
    if (rec->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
        const auto* chars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(rec) + text->emrtext.offString);
        page->texts.push_back(CString(chars, text->emrtext.nChars));
    } else if (rec->iType == EMR_INTERSECTCLIPRECT) {
        const RECTL& r = reinterpret_cast<const EMRINTERSECTCLIPRECT*>(rec)->rclClip;
        page->clips.emplace_back(r.left, r.top, r.right, r.bottom);
    }
    return 1;
}

PageRecords ReadPage(HENHMETAFILE metafile)
{
    PageRecords page;
    ::EnumEnhMetaFile(nullptr, metafile, RecordPage, &page, nullptr);
    return page;
}

bool HasText(const std::vector<CString>& texts, LPCTSTR text)
{
    return std::find(texts.begin(), texts.end(), CString(text)) != texts.end();
}

int CountPrefix(const std::vector<CString>& texts, LPCTSTR prefix)
{
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const CString& t) { return t.Find(prefix) == 0; }));
}

int CountSuffix(const std::vector<CString>& texts, LPCTSTR suffix)
{
    const CString tail(suffix);
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const CString& t) {
        return t.GetLength() > tail.GetLength() && t[0] == L'r' && t.Right(tail.GetLength()) == tail;
    }));
}

// A grid whose column policy the tests set.
class PolicyGrid : public CLxGridCtrl {
public:
    BOOL IsPrintPageBreakBefore(int column) const override { return column == breakBefore; }
    BOOL CanSplitColumnAcrossPages(int column) const override { return split; }
    // A header that is taller on paper by the given pixels.
    CRect GetHeaderRect(CDC* pDC, const CRect& client) override
    {
        CRect rect = CLxGridCtrl::GetHeaderRect(pDC, client);
        if (IsPrinting() && !rect.IsRectEmpty())
            rect.bottom += paperHeaderExtra;
        return rect;
    }
    // On paper: a lower rows area, a wider row header, a taller select-all corner, by the given pixels.
    CRect GetListRect(CDC* pDC, const CRect& client) override
    {
        CRect rect = CLxGridCtrl::GetListRect(pDC, client);
        if (IsPrinting())
            rect.top += paperListExtra;
        return rect;
    }
    CRect GetRowHeaderRect(CDC* pDC, const CRect& client) override
    {
        CRect rect = CLxGridCtrl::GetRowHeaderRect(pDC, client);
        if (IsPrinting())
            rect.right += paperRowHeaderExtra;
        return rect;
    }
    CRect GetSelectAllAreaRect(CDC* pDC, const CRect& client) override
    {
        CRect rect = CLxGridCtrl::GetSelectAllAreaRect(pDC, client);
        if (IsPrinting())
            rect.bottom += paperSelectAllExtra;
        return rect;
    }
    void SetRowHeaderWidth() override
    {
        rowHeaderWidthsWhilePrinting += IsPrinting() ? 1 : 0;
        CLxGridCtrl::SetRowHeaderWidth();
    }
    int breakBefore = -1;
    BOOL split = TRUE;
    int paperHeaderExtra = 0;
    int paperListExtra = 0;
    int paperRowHeaderExtra = 0;
    int paperSelectAllExtra = 0;
    int rowHeaderWidthsWhilePrinting = 0;
};

// A metafile device context standing for the printer.
class MetafileDC {
public:
    MetafileDC() { dc.Attach(::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)); }
    ~MetafileDC()
    {
        if (dc.GetSafeHdc() != nullptr)
            ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc.Detach()));
    }
    std::vector<CString> Close() { return CloseRecords().texts; }
    PageRecords CloseRecords()
    {
        HENHMETAFILE metafile = ::CloseEnhMetaFile(dc.Detach());
        PageRecords page = ReadPage(metafile);
        ::DeleteEnhMetaFile(metafile);
        return page;
    }
    CDC dc;
};

BOOL CALLBACK AnswerPrintRow(DIRU_GRID_DISPINFO* info, LPARAM param)
{
    auto* asked = reinterpret_cast<std::vector<int>*>(param);
    if (info->nColumn < 0) {
        asked->push_back(info->nRow);
        return TRUE;
    }
    CString text;
    text.Format(L"v%d.%d", info->nRow, info->nColumn);
    info->varValue.vt = VT_BSTR;
    info->varValue.bstrVal = ::SysAllocString(text);
    return TRUE;
}

class GridPrint : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, printGrid));
        for (int i = 0; i < 3; ++i) {
            CString name;
            name.Format(L"Column %d", i);
            printGrid.InsertColumn(i, name, 80);
        }
        printGrid.EnableRowHeader(TRUE);
    }
    void TearDown() override
    {
        CloseGridWindow(owner, printGrid);
        GridTest::TearDown();
    }
    void AddRows(int count)
    {
        for (int r = 0; r < count; ++r) {
            CLxGridRow* row = printGrid.CreateRow(3);
            for (int c = 0; c < 3; ++c) {
                CString text;
                text.Format(L"r%dc%d", r, c);
                row->GetItem(c)->SetValue(COleVariant(text), FALSE);
            }
            printGrid.AddRow(row, FALSE);
        }
        printGrid.AdjustLayout();
    }
    // The driver's steps up to the page count, on a page of the given drawing rectangle.
    int Prepare(int first, int last, const CRect& draw)
    {
        printGrid.OnBeginPrinting(&info, first, last);
        printGrid.SetPrinting(TRUE, &reference.dc);
        printGrid.CreatePrinterFonts(&reference.dc, &info);
        info.m_rectDraw = draw;
        return printGrid.OnPreparePrintPages(&reference.dc, &info);
    }
    std::vector<CString> PrintPage(UINT page, const CRect& draw) { return PrintPageRecords(page, draw).texts; }
    PageRecords PrintPageRecords(UINT page, const CRect& draw)
    {
        MetafileDC target;
        printGrid.SetPrinting(TRUE, &target.dc);
        info.m_nCurPage = page;
        info.m_rectDraw = draw;
        printGrid.OnPrint(&target.dc, &info);
        return target.CloseRecords();
    }
    void End()
    {
        printGrid.DeletePrinterFonts(&reference.dc, &info);
        printGrid.SetPrinting(FALSE, nullptr);
        printGrid.AdjustLayout();
    }
    int RowsPerPage() const { return printGrid.GetPrintJob()->rectList.Height() / printGrid.GetPrintRowHeight(); }

    CWnd owner;
    PolicyGrid printGrid;
    CPrintInfo info;
    MetafileDC reference;
    // 30 pixels of row header and 170 of list: columns of 80 need two pages across.
    const CRect draw = CRect(48, 48, 248, 348);
};

TEST_F(GridPrint, ColumnsAreCutIntoPagesByThePolicy)
{
    AddRows(3);
    struct Case {
        int breakBefore;
        BOOL split;
        std::vector<std::vector<int>> pages; // first column, last column, offset
    };
    const Case cases[] = {
        {-1, TRUE, {{0, 2, 0}, {2, 2, 170}}},  // the third column is cut at the page edge
        {-1, FALSE, {{0, 1, 0}, {2, 2, 160}}}, // it moves whole to the next page
        {1, TRUE, {{0, 0, 0}, {1, 2, 80}}},    // a page break before the second column
    };
    for (const Case& c : cases) {
        printGrid.breakBefore = c.breakBefore;
        printGrid.split = c.split;
        ASSERT_EQ(static_cast<int>(c.pages.size()), Prepare(0, 2, draw)) << c.breakBefore << c.split;
        const auto& pages = printGrid.GetPrintJob()->pages;
        for (size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(c.pages[i][0], pages[i].nFirstColumn) << i;
            EXPECT_EQ(c.pages[i][1], pages[i].nLastColumn) << i;
            EXPECT_EQ(c.pages[i][2], pages[i].nOffset) << i;
            EXPECT_EQ(0, pages[i].nFirstRow);
            EXPECT_EQ(3, pages[i].nRows);
        }
        End();
    }
}

TEST_F(GridPrint, EveryPageRepeatsTheHeaderAndHoldsItsBandOfRows)
{
    AddRows(40);
    const int pages = Prepare(0, 39, draw);
    const int perPage = RowsPerPage();
    ASSERT_GT(perPage, 3);
    const int bands = (40 + perPage - 1) / perPage;
    ASSERT_EQ(2 * bands, pages);
    for (int page = 1; page <= pages; ++page) {
        const std::vector<CString> texts = PrintPage(static_cast<UINT>(page), draw);
        const int band = (page - 1) / 2;
        const bool left = (page % 2) == 1;
        const int first = band * perPage, last = std::min(first + perPage, 40) - 1;
        CString firstRow, lastRow, before, after;
        firstRow.Format(L"r%dc2", first);
        lastRow.Format(L"r%dc2", last);
        before.Format(L"r%dc2", first - 1);
        after.Format(L"r%dc2", last + 1);
        // The header on every page: all three captions on the left pages, the cut third one on the right ones.
        EXPECT_EQ(left, HasText(texts, L"Column 0")) << page;
        EXPECT_TRUE(HasText(texts, L"Column 2")) << page;
        EXPECT_TRUE(HasText(texts, firstRow)) << page;
        EXPECT_TRUE(HasText(texts, lastRow)) << page;
        EXPECT_FALSE(HasText(texts, before)) << page;
        EXPECT_FALSE(HasText(texts, after)) << page;
        // The cells of the page's columns only: the right pages hold the rest of the third column.
        EXPECT_EQ(left ? last - first + 1 : 0, CountSuffix(texts, L"c0")) << page;
        EXPECT_EQ(last - first + 1, CountSuffix(texts, L"c2")) << page;
    }
    End();
}

TEST_F(GridPrint, MergedRangeIsPrintedOnceOnEachPageAndCutAtThePageBreak)
{
    AddRows(40);
    Prepare(0, 39, draw);
    const int perPage = RowsPerPage();
    End();
    ASSERT_GT(perPage, 3);
    // Rows perPage - 2 .. perPage + 1 of the first two columns: two rows on each side of the first break.
    const int top = perPage - 2, bottom = perPage + 1;
    ASSERT_TRUE(printGrid.MergeRange(CLxGridRange(0, top, 1, bottom), FALSE));
    printGrid.GetRow(top)->GetItem(0)->SetValue(COleVariant(L"MERGED"), FALSE);
    ASSERT_EQ(6, Prepare(0, 39, draw));
    struct Case {
        UINT page;
        int merged;   // times the merged value is written
        int firstRow; // the range's first row on the page
        int lastRow;  // and its last one
    };
    const Case cases[] = {
        {1, 1, top, perPage - 1}, // the upper part, cut at the page's bottom
        {2, 0, -1, -1},           // the third column only
        {3, 1, perPage, bottom},  // the lower part: the value again, cut at the page's top
        {5, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const PageRecords page = PrintPageRecords(c.page, draw);
        EXPECT_EQ(c.merged, static_cast<int>(std::count(page.texts.begin(), page.texts.end(), CString(L"MERGED"))));
        if (c.merged == 0)
            continue;
        // The clip of the merged cell: its two columns, the rows of this page only.
        const CRect pageClip = printGrid.GetPrintClipRect();
        const CRect first = printGrid.GetRow(c.firstRow)->GetItem(0)->GetRect();
        const CRect last = printGrid.GetRow(c.lastRow)->GetItem(1)->GetRect();
        ASSERT_FALSE(page.clips.empty());
        const CRect clip = page.clips.back();
        EXPECT_EQ(c.page == 1 ? first.top : pageClip.top, clip.top);
        EXPECT_EQ(c.page == 1 ? pageClip.bottom : last.bottom, clip.bottom);
        // Across both columns (within the cells' inner margins).
        EXPECT_NEAR(first.left, clip.left, 3);
        EXPECT_NEAR(last.right, clip.right, 3);
        // The uncut side lies inside the page.
        if (c.page == 1)
            EXPECT_GT(clip.top, pageClip.top);
        else
            EXPECT_LT(clip.bottom, pageClip.bottom);
        // The merged cells' own values are not printed; the third column's are.
        for (int r = c.firstRow; r <= c.lastRow; ++r) {
            CString own, third;
            own.Format(L"r%dc1", r);
            third.Format(L"r%dc2", r);
            EXPECT_FALSE(HasText(page.texts, own)) << r;
            EXPECT_TRUE(HasText(page.texts, third)) << r;
        }
    }
    End();
}

TEST_F(GridPrint, GroupByBoxTakesRoomOnPaperOnlyWhenItGroups)
{
    AddRows(3);
    printGrid.EnableGroupByBox(TRUE);
    struct Case {
        int groups;
        int extra; // above the printer row height; 0 rows high with no grouping column
    } cases[] = {{0, -1}, {1, 3 + 2 * 7}, {2, 3 + 2 * 7 + 10}};
    for (const Case& c : cases) {
        const int now = printGrid.GetColumnsInfoConst().GetGroupColumnCount();
        if (now < c.groups) {
            ASSERT_EQ(now, printGrid.InsertGroupColumn(now, now)) << c.groups;
        }
        Prepare(0, 2, draw);
        const int r = printGrid.GetPrintRowHeight();
        const int expected = c.extra < 0 ? 0 : r + c.extra; // printed at screen resolution: no scaling
        EXPECT_EQ(expected, printGrid.GetPrintJob()->nGroupByBoxHeight) << c.groups;
        EXPECT_EQ(draw.top + expected, printGrid.GetPrintJob()->rectHeader.top) << c.groups;
        End();
    }
}

// The printed page takes its header from the overridable area getter, as the screen does.
TEST_F(GridPrint, APrintedHeaderFollowsADerivedGridsHeaderArea)
{
    AddRows(3);
    Prepare(0, 2, draw);
    const CRect header = printGrid.GetPrintJob()->rectHeader;
    const int listTop = printGrid.GetPrintJob()->rectList.top;
    End();
    ASSERT_EQ(header.top, draw.top);
    ASSERT_EQ(header.bottom, listTop);
    printGrid.paperHeaderExtra = 25;
    Prepare(0, 2, draw);
    EXPECT_EQ(printGrid.GetPrintJob()->rectHeader.Height(), header.Height() + 25);
    EXPECT_EQ(printGrid.GetPrintJob()->rectList.top, listTop + 25);
    End();
}

// The row header, select-all and list areas of the printed page come from the overridable area getters too, and the
// printer's row header width from the overridable SetRowHeaderWidth.
TEST_F(GridPrint, PrintedAreasFollowADerivedGridsAreaGetters)
{
    AddRows(3);
    printGrid.rowHeaderWidthsWhilePrinting = 0;
    Prepare(0, 2, draw);
    EXPECT_EQ(1, printGrid.rowHeaderWidthsWhilePrinting);
    const CRect list = printGrid.GetPrintJob()->rectList;
    const CRect rowHeader = printGrid.GetPrintJob()->rectRowHeader;
    const CRect selectAll = printGrid.GetPrintJob()->rectSelectAll;
    End();
    ASSERT_EQ(CRect(draw.left, list.top, list.left, list.bottom), rowHeader);
    ASSERT_EQ(CRect(draw.left, draw.top, list.left, list.top), selectAll);
    printGrid.paperListExtra = 7;
    printGrid.paperRowHeaderExtra = 5;
    printGrid.paperSelectAllExtra = 3;
    Prepare(0, 2, draw);
    const LxGridPrintJob& job = *printGrid.GetPrintJob();
    EXPECT_EQ(CRect(list.left, list.top + 7, list.right, list.bottom), job.rectList);
    // The row header's own getter takes its top from the list's.
    EXPECT_EQ(CRect(rowHeader.left, rowHeader.top + 7, rowHeader.right + 5, rowHeader.bottom), job.rectRowHeader);
    EXPECT_EQ(CRect(selectAll.left, selectAll.top, selectAll.right, selectAll.bottom + 3), job.rectSelectAll);
    End();
    printGrid.paperListExtra = printGrid.paperRowHeaderExtra = printGrid.paperSelectAllExtra = 0;
}

// A range that starts below the first page still prints: its first band starts at its first row.
TEST_F(GridPrint, ARangeStartingBelowTheFirstPagePrintsFromItsFirstRow)
{
    AddRows(40);
    Prepare(0, 39, draw);
    const int perPage = RowsPerPage();
    End();
    ASSERT_GT(perPage, 3);
    const int first = perPage + 2, last = perPage + 5;
    ASSERT_EQ(2, Prepare(first, last, draw));
    EXPECT_EQ(first, printGrid.GetPrintJob()->pages[0].nFirstRow);
    EXPECT_EQ(4, printGrid.GetPrintJob()->pages[0].nRows);
    const std::vector<CString> texts = PrintPage(1, draw);
    for (int r = first - 1; r <= last + 1; ++r) {
        CString text;
        text.Format(L"r%dc0", r);
        EXPECT_EQ(r >= first && r <= last, HasText(texts, text)) << r;
    }
    End();
}

TEST_F(GridPrint, RangeIsOrderedAndAnEmptyGridHasNoPages)
{
    EXPECT_EQ(0, Prepare(0, 0, draw));
    End();
    AddRows(10);
    ASSERT_EQ(2, Prepare(5, 2, draw));
    const std::vector<CString> texts = PrintPage(1, draw);
    for (int r = 0; r < 10; ++r) {
        CString text;
        text.Format(L"r%dc0", r);
        EXPECT_EQ(r >= 2 && r <= 5, HasText(texts, text)) << r;
    }
    End();
}

TEST_F(GridPrint, VirtualRowsAreAskedForPageByPage)
{
    std::vector<int> asked;
    printGrid.EnableVirtualMode(&AnswerPrintRow, reinterpret_cast<LPARAM>(&asked));
    printGrid.SetVirtualRows(1000);
    const int pages = Prepare(0, 999, draw);
    const int perPage = RowsPerPage();
    ASSERT_GT(perPage, 0);
    EXPECT_EQ(2 * ((1000 + perPage - 1) / perPage), pages);
    asked.clear();
    const std::vector<CString> texts = PrintPage(5, draw); // the left page of the third band
    const int first = 2 * perPage;
    ASSERT_EQ(static_cast<size_t>(perPage), asked.size());
    EXPECT_EQ(first, asked.front());
    EXPECT_EQ(first + perPage - 1, asked.back());
    CString text;
    text.Format(L"v%d.0", first);
    EXPECT_TRUE(HasText(texts, text));
    EXPECT_TRUE(HasText(texts, L"Column 0"));
    End();
}

TEST_F(GridPrint, MarginsAndColoursOfThePrinter)
{
    const CRect margins = printGrid.GetPrintMargins(&reference.dc, &info);
    const int x = reference.dc.GetDeviceCaps(LOGPIXELSX) / 2, y = reference.dc.GetDeviceCaps(LOGPIXELSY) / 2;
    EXPECT_EQ(CRect(x, y, x, y), margins);
    EXPECT_TRUE(printGrid.CreatePrinterFonts(&reference.dc, &info));
    EXPECT_NE(nullptr, printGrid.GetPrinterFont());
    const COLORREF expected[9] = {RGB(0, 0, 0),       RGB(128, 128, 128), RGB(255, 255, 255),
                                  RGB(128, 128, 128), RGB(255, 255, 255), RGB(192, 192, 192),
                                  RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0)};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], printGrid.GetPrintColor(i)) << i;
    HFONT made = printGrid.GetPrinterFont();
    printGrid.DeletePrinterFonts(&reference.dc, &info);
    EXPECT_EQ(nullptr, printGrid.GetPrinterFont());
    EXPECT_EQ(0u, ::GetObjectType(made));
}

// Printed colour cells show their swatch framed in the grid's line colour; check cells their mark alone: a tick,
// a half-tone square when indeterminate, nothing when clear, and never the caption.
TEST_F(GridPrint, ColourAndCheckCellsPrintTheirMarks)
{
    const COLORREF colour = RGB(255, 0, 16);
    const struct {
        int state;
        BOOL threeState;
    } checks[] = {{1, FALSE}, {2, TRUE}, {0, FALSE}};
    for (const auto& check : checks) {
        CLxGridRow* row = printGrid.CreateRow(3);
        row->ReplaceItem(0, new CLxGridColorItem(colour), FALSE);
        row->ReplaceItem(1, new CLxGridCheckItem(check.state, check.threeState, L"WWWWWW"), FALSE);
        row->GetItem(2)->SetValue(COleVariant(L"Text"), FALSE);
        printGrid.AddRow(row, FALSE);
    }
    printGrid.AdjustLayout();
    const CRect page(48, 48, 448, 348);
    ASSERT_EQ(1, Prepare(0, 2, page));
    TestSurface surface(500, 400);
    printGrid.SetPrinting(TRUE, &surface.Dc());
    info.m_nCurPage = 1;
    info.m_rectDraw = page;
    printGrid.OnPrint(&surface.Dc(), &info);
    surface.SavePng("grid_print_marks");
    const COLORREF paper = surface.Color(page.right - 2, page.bottom - 2);
    LOGPEN pen = {};
    printGrid.GetVertLinePen()->GetLogPen(&pen);

    const CRect cell = printGrid.GetRow(0)->GetItem(0)->GetRect();
    const CRect swatch(cell.left + 1, cell.top + 1, cell.left + cell.Height() - 1, cell.bottom - 1);
    CRect inside = swatch;
    inside.DeflateRect(1, 1);
    EXPECT_EQ(inside.Width() * inside.Height(), surface.CountColor(inside, colour));
    EXPECT_EQ(pen.lopnColor, surface.Color(swatch.left, swatch.CenterPoint().y));
    EXPECT_EQ(pen.lopnColor, surface.Color(swatch.right - 1, swatch.CenterPoint().y));
    // The text follows the swatch.
    EXPECT_GT(surface.CountOtherThan(CRect(swatch.right + 1, cell.top + 2, cell.right - 2, cell.bottom - 2), paper), 8);

    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const CRect checkCell = printGrid.GetRow(r)->GetItem(1)->GetRect();
        const int width = printGrid.GetPrintCheckBoxWidth();
        ASSERT_GT(width, 8);
        CRect box(checkCell.left + 2, checkCell.top + 2, checkCell.left + width, checkCell.bottom - 1);
        // (The header's bottom line runs one pixel into the first row.)
        const CRect after(box.right + 1, checkCell.top + 2, checkCell.right - 1, checkCell.bottom - 1);
        // The caption is never printed.
        EXPECT_EQ(0, surface.CountOtherThan(after, paper));
        const int marked = surface.CountOtherThan(box, paper);
        if (checks[r].state == 0) {
            EXPECT_EQ(0, marked);
        } else if (checks[r].state == 1) {
            EXPECT_GT(marked, 4);
            EXPECT_LT(marked, box.Width() * box.Height() / 2);
        } else {
            // Alternate pixels inside the half-tone square.
            const CPoint centre = box.CenterPoint();
            EXPECT_NE(surface.Color(centre.x, centre.y), surface.Color(centre.x + 1, centre.y));
            EXPECT_NE(surface.Color(centre.x, centre.y), surface.Color(centre.x, centre.y + 1));
            EXPECT_EQ(surface.Color(centre.x, centre.y), surface.Color(centre.x + 1, centre.y + 1));
        }
    }
    End();
}

TEST(GridViewTest, HostsAGridAndPrintsIt)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"Static", L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0));
    auto* view = new CLxGridView;
    ASSERT_TRUE(view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 5));
    CLxGridCtrl* grid = view->GetGridCtrl();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(1, grid->GetDlgCtrlID());
    struct Size {
        int cx, cy;
    };
    for (Size size : {Size{260, 180}, Size{0, 0}}) {
        view->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rect;
        grid->GetWindowRect(rect);
        EXPECT_EQ(size.cx, rect.Width());
        EXPECT_EQ(size.cy, rect.Height());
    }
    // The focus given to the view goes on to the grid.
    view->SetFocus();
    EXPECT_EQ(grid->GetSafeHwnd(), ::GetFocus());
    // An empty grid is asked for rows 0 to 0; without a printer the preparation fails.
    CPrintInfo info;
    info.m_bDirect = TRUE;
    EXPECT_FALSE(view->OnPreparePrinting(&info));
    ASSERT_NE(nullptr, grid->GetPrintJob());
    EXPECT_EQ(0, grid->GetPrintJob()->range.nFirstRow);
    EXPECT_EQ(0, grid->GetPrintJob()->range.nLastRow);
    EXPECT_EQ(&grid->GetPrintJob()->range, info.m_lpUserData);
    // No pages leave the page limit as it was.
    MetafileDC printer;
    view->OnBeginPrinting(&printer.dc, &info);
    EXPECT_EQ(0xFFFFu, info.GetMaxPage());
    view->OnEndPrinting(&printer.dc, &info);
    // With rows the job gets its last page, and every page prints through the view.
    grid->InsertColumn(0, L"Name", 60);
    for (int r = 0; r < 5; ++r) {
        CLxGridRow* row = grid->CreateRow(1);
        row->GetItem(0)->SetValue(COleVariant(L"row"), FALSE);
        grid->AddRow(row, FALSE);
    }
    grid->AdjustLayout();
    view->OnBeginPrinting(&printer.dc, &info);
    EXPECT_TRUE(grid->IsPrinting());
    EXPECT_EQ(1u, info.GetMaxPage());
    MetafileDC page;
    info.m_nCurPage = 1;
    info.m_rectDraw.SetRect(0, 0, page.dc.GetDeviceCaps(HORZRES), page.dc.GetDeviceCaps(VERTRES));
    view->OnPrint(&page.dc, &info);
    const std::vector<CString> texts = page.Close();
    EXPECT_TRUE(HasText(texts, L"Name"));
    EXPECT_EQ(5, CountPrefix(texts, L"row"));
    view->OnEndPrinting(&printer.dc, &info);
    EXPECT_FALSE(grid->IsPrinting());
    EXPECT_EQ(nullptr, grid->GetPrinterDC());
    frame.DestroyWindow(); // the view deletes itself with its window
}

TEST(GridViewTest, FocusGoingToTheViewAroundTheGridKeepsTheGridsFocusState)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"Static", L"frame", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    auto* view = new CLxGridView;
    ASSERT_TRUE(view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 5));
    CLxGridCtrl* grid = view->GetGridCtrl();
    ASSERT_NE(nullptr, grid);
    struct Case {
        CWnd* next;
        BOOL hasFocusAfter;
    };
    const Case cases[] = {{view, TRUE}, {&frame, FALSE}};
    for (const Case& c : cases) {
        grid->SendMessage(WM_SETFOCUS);
        grid->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(c.next->GetSafeHwnd()));
        EXPECT_EQ(c.hasFocusAfter, LxGridCtrlTestAccess::HasFocus(*grid)) << (c.next == view ? "view" : "frame");
    }
    frame.DestroyWindow();
}

} // namespace
