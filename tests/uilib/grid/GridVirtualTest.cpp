// Virtual mode: rows asked of the owner on demand, the page cache, hit tests and painting of a million rows.
#include "GridFixture.h"
#include "tests/TestSurface.h"

#include "uilib/grid/GridFind.h"
#include "uilib/grid/GridSerializeManager.h"

#include <functional>
#include <vector>

namespace {

int g_liveVirtualRows = 0; // rows of VirtualCountedRow alive

class VirtualCountedRow : public CLxGridRow {
public:
    VirtualCountedRow() { ++g_liveVirtualRows; }
    ~VirtualCountedRow() override { --g_liveVirtualRows; }
};

struct CachePageRange {
    int first;
    int count;
    bool operator==(const CachePageRange& o) const { return first == o.first && count == o.count; }
};

std::vector<CachePageRange> CachePages(const CLxGridCache& cache)
{
    std::vector<CachePageRange> pages;
    CachePageRange range = {};
    for (int i = 0; cache.GetPageRange(i, range.first, range.count); ++i)
        pages.push_back(range);
    return pages;
}

TEST(GridCache, StoreMakesPagesSizedToTheGapBetweenNeighbours)
{
    struct Step {
        int row;
        std::vector<CachePageRange> pages; // head first
    };
    const Step steps[] = {
        {1000, {{1000, 150}}},
        {990, {{850, 150}, {1000, 150}}},               // 10 rows up to the page after it, 140 before
        {1100, {{850, 150}, {1000, 150}}},              // inside a page: no new page
        {1160, {{1160, 150}, {850, 150}, {1000, 150}}}, // nothing after it: the page starts at the row
        {20, {{20, 150}, {1160, 150}, {850, 150}, {1000, 150}}},
        {845, {{700, 150}, {20, 150}, {1160, 150}, {850, 150}, {1000, 150}}},
    };
    CLxGridCache cache;
    for (const Step& step : steps) {
        EXPECT_TRUE(cache.Store(step.row, nullptr)) << step.row;
        EXPECT_EQ(step.pages, CachePages(cache)) << step.row;
    }
    CLxGridRow* row = nullptr;
    EXPECT_FALSE(cache.Store(-1, nullptr));
    EXPECT_FALSE(cache.Lookup(-1, row));
    EXPECT_TRUE(cache.Lookup(999, row));
    EXPECT_EQ(nullptr, row);
    EXPECT_FALSE(cache.Lookup(5000, row));
}

TEST(GridCache, SixthPageEvictsTheFirstUnusedFromTheTailWithItsRows)
{
    g_liveVirtualRows = 0;
    {
        CLxGridCache cache;
        CLxGridRow* kept = new VirtualCountedRow;
        EXPECT_TRUE(cache.Store(0, kept));
        for (int page = 1; page < 5; ++page)
            EXPECT_TRUE(cache.Store(page * 1000, new VirtualCountedRow));
        EXPECT_EQ(5, g_liveVirtualRows);
        // Trim on the sixth page: every page is still marked, so all are unmarked once and the oldest goes.
        EXPECT_TRUE(cache.Store(9000, new VirtualCountedRow));
        EXPECT_EQ(5, cache.GetPageCount());
        EXPECT_EQ(5, g_liveVirtualRows); // the row kept from page 0 is gone with its page
        CLxGridRow* row = nullptr;
        EXPECT_FALSE(cache.Lookup(0, row));
        // Page 1000 is used again; the next new page evicts the oldest unused one (2000), not 1000.
        EXPECT_TRUE(cache.Lookup(1000, row));
        EXPECT_TRUE(cache.Store(10000, nullptr));
        EXPECT_TRUE(cache.Lookup(1000, row));
        EXPECT_NE(nullptr, row);
        EXPECT_FALSE(cache.Lookup(2000, row));
        EXPECT_EQ(4, g_liveVirtualRows);
    }
    EXPECT_EQ(0, g_liveVirtualRows);
}

// The owner side of a virtual grid: answers rows and cells and counts the requests.
struct VirtualSource {
    int requests = 0;
    int rowRequests = 0;
    int refuseRow = -1;
    VARTYPE type = VT_BSTR;

    static BOOL CALLBACK Answer(DIRU_GRID_DISPINFO* info, LPARAM param)
    {
        auto* self = reinterpret_cast<VirtualSource*>(param);
        ++self->requests;
        EXPECT_EQ(VT_EMPTY, info->varValue.vt);
        EXPECT_EQ(-1, info->nImage);
        if (info->nColumn < 0) {
            ++self->rowRequests;
            return info->nRow != self->refuseRow;
        }
        if (self->type == VT_BSTR) {
            CString text;
            text.Format(L"v%d.%d", info->nRow, info->nColumn);
            info->varValue.vt = VT_BSTR;
            info->varValue.bstrVal = ::SysAllocString(text);
        } else {
            info->varValue.vt = self->type;
            info->varValue.lVal = 0;
            info->varValue.bVal = 65;
        }
        info->nImage = info->nColumn == 1 ? 3 : -1;
        return TRUE;
    }
};

// Keeps the WM_NOTIFY requests it receives and answers them.
class VirtualNotifyOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* info = reinterpret_cast<DIRU_GRID_DISPINFO*>(lParam);
            if (info->hdr.code == LXN_GRID_GETDISPINFO) {
                headers.push_back(info->hdr);
                info->varValue.vt = VT_I4;
                info->varValue.lVal = info->nRow * 10 + info->nColumn;
                return TRUE;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<NMHDR> headers;
};

class GridVirtual : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 77));
        AddColumns(3, 80);
        grid.EnableVirtualMode(&VirtualSource::Answer, reinterpret_cast<LPARAM>(&source));
        grid.SetVirtualRows(1000000);
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    void Paint(TestSurface* target = nullptr)
    {
        TestSurface surface(400, 300);
        TestSurface& s = target != nullptr ? *target : surface;
        grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
    }
    int RowsPerScreen() const { return grid.GetListArea().Height() / grid.GetPlainRowHeight() + 2; }

    VirtualNotifyOwner owner;
    VirtualSource source;
};

TEST_F(GridVirtual, MillionRows_PaintAsksOnlyForTheRowsOnScreen)
{
    const int perScreen = RowsPerScreen();
    const int perRow = 1 + grid.GetColumnCount();
    Paint();
    EXPECT_GT(source.rowRequests, 0);
    EXPECT_LE(source.rowRequests, perScreen);
    EXPECT_LE(source.requests, perScreen * perRow);
    // A second paint of the same screen comes from the cache.
    const int before = source.requests;
    Paint();
    EXPECT_EQ(before, source.requests);
    // Screens all over the million rows: each asks at most one screen of rows, and the cache stays at 5 pages.
    const int offsets[] = {1000, 250000, 999000, 500000, 20, 999999};
    for (int target : offsets) {
        source.requests = source.rowRequests = 0;
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
        LxGridCtrlTestAccess::VertScrollOffset(grid) = 0;
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0),
                         reinterpret_cast<LPARAM>(grid.GetVertScrollBar().m_hWnd));
        const int maxOffset = grid.GetVertScrollOffset();
        LxGridCtrlTestAccess::VertScrollOffset(grid) = std::min(maxOffset, target * grid.GetPlainRowHeight());
        Paint();
        EXPECT_LE(source.rowRequests, perScreen) << target;
        EXPECT_LE(source.requests, perScreen * perRow) << target;
        EXPECT_LE(grid.GetRowCache().GetPageCount(), 5) << target;
    }
    // The last row is reachable and painted from the owner's data.
    CLxGridRow* last = grid.GetRow(999999);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(CString(L"v999999.2"), last->GetItem(2)->GetLabel());
    EXPECT_EQ(3, last->GetItem(1)->GetImage());
}

TEST_F(GridVirtual, RefusedRowEndsThePaintedRows)
{
    source.refuseRow = 1;
    TestSurface surface(400, 300);
    Paint(&surface);
    const CRect list = grid.GetListArea();
    const int h = grid.GetPlainRowHeight();
    const CRect band0(list.left, list.top + 1, list.right, list.top + h - 1);
    const CRect band1(list.left, list.top + h + 1, list.right, list.top + 2 * h - 1);
    const CRect band2(list.left, list.top + 2 * h + 1, list.right, list.top + 3 * h - 1);
    EXPECT_GT(surface.CountColor(band0, GridPalette::windowText), 10);
    EXPECT_EQ(0, surface.CountColor(band1, GridPalette::windowText));
    EXPECT_EQ(0, surface.CountColor(band2, GridPalette::windowText));
    // Once the owner gives the row, the rows below it are painted again.
    source.refuseRow = -1;
    TestSurface again(400, 300);
    Paint(&again);
    EXPECT_GT(again.CountColor(band1, GridPalette::windowText), 10);
    EXPECT_GT(again.CountColor(band2, GridPalette::windowText), 10);
}

TEST_F(GridVirtual, RowsComeFromTheOwnerThroughNotifyWithoutCallback)
{
    grid.DisableVirtualMode();
    grid.EnableVirtualMode();
    grid.SetVirtualRows(50);
    CLxGridRow* row = grid.GetRow(4);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(3, row->GetItemCount());
    EXPECT_EQ(CString(L"42"), row->GetItem(2)->GetLabel());
    ASSERT_EQ(4u, owner.headers.size()); // the row, then each of its three cells
    for (const NMHDR& header : owner.headers) {
        EXPECT_EQ(grid.m_hWnd, header.hwndFrom);
        EXPECT_EQ(77u, header.idFrom);
    }
    EXPECT_EQ(row, grid.GetRow(4));
    EXPECT_EQ(4u, owner.headers.size());
}

TEST_F(GridVirtual, ValueTypesTheGridDoesNotShowGiveEmptyItems)
{
    struct Case {
        VARTYPE type;
        bool empty;
    };
    const Case cases[] = {{VT_I1, true}, {VT_UI1, false}, {VT_I4, false}, {VT_NULL, true}, {VT_BOOL, false}};
    int row = 0;
    for (const Case& c : cases) {
        source.type = c.type;
        CLxGridRow* made = grid.GetRow(row++);
        ASSERT_NE(nullptr, made);
        CLxGridItem* item = made->GetItem(0);
        EXPECT_EQ(c.empty ? static_cast<VARTYPE>(VT_EMPTY) : c.type, item->GetValue().vt) << c.type;
        // The flags follow the value's type; the display text is the value formatted.
        EXPECT_EQ(c.type == VT_BOOL ? 0x21u : 0x20u, item->GetFlags()) << c.type;
        EXPECT_FALSE(item->IsLabelStale()) << c.type;
        EXPECT_EQ(item->FormatItem(), item->GetLabel()) << c.type;
    }
}

TEST_F(GridVirtual, ARecordValueThatCannotBeClearedRaisesAComError)
{
    DIRU_GRID_DISPINFO info = {};
    info.varValue.vt = 0x7FF; // no such type
    SCODE raised = S_OK;
    try {
        grid.OnVirtualItemRequest(&info);
    } catch (COleException* e) {
        raised = e->m_sc;
        e->Delete();
    }
    EXPECT_TRUE(FAILED(raised));
    EXPECT_EQ(0, source.requests);
}

TEST_F(GridVirtual, RefusedRowIsAskedForAgainAndRowMinusOneIsNot)
{
    source.refuseRow = 7;
    EXPECT_EQ(nullptr, grid.GetRow(7));
    EXPECT_EQ(1, source.rowRequests);
    EXPECT_EQ(nullptr, grid.GetRow(7));
    EXPECT_EQ(2, source.rowRequests);
    EXPECT_EQ(nullptr, grid.GetRow(-1));
    EXPECT_EQ(2, source.rowRequests);
    source.refuseRow = -1;
    EXPECT_NE(nullptr, grid.GetRow(7));
}

TEST_F(GridVirtual, HitTestIsArithmetic)
{
    const CRect list = grid.GetListArea();
    const int h = grid.GetPlainRowHeight();
    const int indent = grid.GetTreeColumnIndent();
    struct Case {
        CPoint point;
        CLxGridItemID expected;
        int area;
    };
    const Case cases[] = {
        {CPoint(list.left + indent + 5, list.top + 1), CLxGridItemID(0, 0), 2},
        {CPoint(list.left + indent + 85, list.top + 3 * h + 2), CLxGridItemID(3, 1), 2},
        {CPoint(list.left + indent + 300, list.top + 2), CLxGridItemID(), 1},
    };
    for (const Case& c : cases) {
        int area = -1;
        EXPECT_EQ(c.expected, grid.HitTestVirtual(c.point, &area)) << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.area, area);
    }
    const int requests = source.requests;
    grid.HitTestVirtual(CPoint(list.left + 10, list.top + 10));
    EXPECT_EQ(requests, source.requests); // no row is made for a hit test
    if (indent > 0) {
        EXPECT_EQ(CLxGridItemID(2, -1), grid.HitTestVirtual(CPoint(list.left + indent - 1, list.top + 2 * h + 2)));
    }
    grid.SetVirtualRows(3);
    EXPECT_EQ(CLxGridItemID(), grid.HitTestVirtual(CPoint(list.left + indent + 5, list.top + 3 * h + 2)));
}

TEST_F(GridVirtual, ClickSelectsAVirtualCellAndRowsMadeLaterShowTheSelection)
{
    const CRect list = grid.GetListArea();
    const int h = grid.GetPlainRowHeight();
    const CPoint point(list.left + grid.GetTreeColumnIndent() + 85, list.top + 2 * h + h / 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(CLxGridItemID(2, 1), grid.GetCurSelItemID());
    grid.GetRowCache().RemoveAll();
    ASSERT_TRUE(grid.SelectRow(500000, FALSE));
    CLxGridRow* row = grid.GetRow(500000);
    ASSERT_NE(nullptr, row);
    EXPECT_NE(nullptr, row->GetItem(1)->GetSelectedRange());
    CLxGridRow* other = grid.GetRow(500001);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(nullptr, other->GetItem(1)->GetSelectedRange());
}

TEST_F(GridVirtual, TheFocusedRowComesFromTheCacheAndCarriesTheMarker)
{
    grid.EnableRowHeader(TRUE);
    grid.AdjustLayout();
    ASSERT_FALSE(grid.GetRowHeaderArea().IsRectEmpty());
    EXPECT_EQ(nullptr, grid.GetCurSelRow());
    ASSERT_TRUE(grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE));
    TestSurface s(400, 300);
    Paint(&s);
    CLxGridRow* focused = grid.GetRow(2);
    ASSERT_NE(nullptr, focused);
    EXPECT_EQ(focused, grid.GetCurSelRow());
    EXPECT_EQ(focused->GetItem(1), grid.GetCurSelItem());
    EXPECT_TRUE(focused->IsSelected());
    EXPECT_FALSE(grid.GetRow(1)->IsSelected());
    // The marker: the middle of the focused row's header cell holds a glyph, the other cells are plain face.
    const CRect header = grid.GetRowHeaderArea();
    const int h = grid.GetPlainRowHeight();
    auto glyphPixels = [&](int index) {
        const CRect row = grid.GetVirtualRowRect(index);
        CRect middle(header.left, row.top, header.right, row.bottom);
        middle.DeflateRect(4, 3);
        const COLORREF face = s.Color(header.left + 3, row.top + 3);
        int count = 0;
        for (int y = middle.top; y < middle.bottom; ++y)
            for (int x = middle.left; x < middle.right; ++x)
                count += s.Color(x, y) != face ? 1 : 0;
        return count;
    };
    ASSERT_GT(h, 8);
    EXPECT_GT(glyphPixels(2), 5);
    EXPECT_EQ(0, glyphPixels(1));
    EXPECT_EQ(0, glyphPixels(3));
    // A focused row outside the cache is not fetched for the question.
    grid.GetRowCache().RemoveAll();
    const int requests = source.requests;
    EXPECT_EQ(nullptr, grid.GetCurSelRow());
    EXPECT_EQ(requests, source.requests);
}

TEST_F(GridVirtual, CachedRowsFollowALayoutChange)
{
    Paint(); // the rows on screen are made and cached
    CLxGridRow* row = grid.GetRow(2);
    ASSERT_NE(nullptr, row);
    const int requests = source.requests;
    struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"wider first column", [&] { grid.SetColumnWidth(0, 150); }},
        {"header hidden", [&] { grid.EnableHeader(FALSE); }},
        {"header shown again", [&] { grid.EnableHeader(TRUE); }},
    };
    for (const Step& step : steps) {
        step.change();
        grid.AdjustLayout();
        ASSERT_EQ(row, grid.GetRow(2)) << step.name; // still the cached row, not made again
        // The row lies where a hit test looks for it, and its cells lie under their header items.
        EXPECT_EQ(grid.GetVirtualRowRect(2).top, row->GetRect().top) << step.name;
        EXPECT_EQ(grid.GetVirtualRowRect(2).bottom, row->GetRect().bottom) << step.name;
        const CRect cell = row->GetItem(1)->GetRect();
        EXPECT_EQ(CLxGridItemID(2, 1), grid.HitTestVirtual(cell.CenterPoint())) << step.name;
        EXPECT_EQ(CLxGridItemID(2, 0), grid.HitTestVirtual(CPoint(cell.left - 3, cell.CenterPoint().y))) << step.name;
    }
    EXPECT_EQ(requests, source.requests);
}

// A scroll step moves every cached row, those out of view too, and names the first row in view by its number.
TEST_F(GridVirtual, ScrollMovesEveryCachedRowAndFindsTheFirstVisibleRow)
{
    Paint(); // the rows on screen are made and cached
    const CLxGridRow* top = grid.PeekCachedVirtualRow(0);
    ASSERT_NE(nullptr, top);
    ASSERT_EQ(grid.GetVirtualRowRect(0).top, top->GetRect().top);
    const int cellTop = top->GetItem(0)->GetRect().top - top->GetRect().top;
    const struct {
        UINT code;
        int times;
        int first;
    } steps[] = {{SB_LINEDOWN, 3, 3}, {SB_LINEDOWN, 1, 4}, {SB_LINEUP, 2, 2}, {SB_TOP, 1, 0}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.times; ++i)
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, 0),
                             reinterpret_cast<LPARAM>(grid.GetVertScrollBar().m_hWnd));
        ASSERT_EQ(step.first * grid.GetPlainRowHeight(), grid.GetVertScrollOffset()) << step.first;
        EXPECT_EQ(step.first, grid.GetFirstVisibleRow());
        // Row 0 is read without being brought up to date: the scroll itself moved it and its cells.
        EXPECT_EQ(grid.GetVirtualRowRect(0).top, top->GetRect().top) << step.first;
        EXPECT_EQ(grid.GetVirtualRowRect(0).top + cellTop, top->GetItem(0)->GetRect().top) << step.first;
    }
}

TEST_F(GridVirtual, EnsureVisibleScrollsTheFocusedCellIntoView)
{
    grid.SetColumnWidth(2, 500); // the third column reaches past the window
    grid.AdjustLayout();
    ASSERT_TRUE(grid.SetCurSel(CLxGridItemID(4, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE));
    ASSERT_EQ(0, grid.GetHorzScrollOffset());
    grid.EnsureVisible(grid.GetRow(4), FALSE);
    EXPECT_GT(grid.GetHorzScrollOffset(), 0);
    const CRect cell = grid.GetRow(4)->GetItem(2)->GetRect();
    EXPECT_LE(cell.right, grid.GetListArea().right);
    // Back to the first column: the grid scrolls left again.
    ASSERT_TRUE(grid.SetCurSel(CLxGridItemID(4, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE));
    grid.EnsureVisible(grid.GetRow(4), FALSE);
    EXPECT_GE(grid.GetRow(4)->GetItem(0)->GetRect().left, grid.GetListArea().left - 1);
}

TEST_F(GridVirtual, ExportVisitsOnlyTheCachedRowsInRowOrder)
{
    ASSERT_NE(nullptr, grid.GetRow(5));
    ASSERT_NE(nullptr, grid.GetRow(300)); // a page made later, so ahead of row 5's page in the cache
    ASSERT_NE(nullptr, grid.GetRow(6));
    const int requests = source.requests;
    CString text;
    grid.ExportRangeToText(text, CLxGridRange(0, 0, 1, 400), 0x2);
    EXPECT_EQ(CString(L"v5.0\tv5.1\r\nv6.0\tv6.1\r\nv300.0\tv300.1"), text);
    EXPECT_EQ(requests, source.requests);
}

TEST_F(GridVirtual, SelectedCellsAreWrittenToTheTransferRecord)
{
    ASSERT_TRUE(grid.SetCurSel(CLxGridItemID(20, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE));
    ASSERT_TRUE(grid.SetCurSel(CLxGridItemID(21, 1), DIRU_GRID_SEL_EXTEND | DIRU_GRID_SEL_SELECT, FALSE));
    CLxGridSerializeManager manager(&grid);
    ASSERT_TRUE(manager.CollectSelection());
    ASSERT_EQ(1, manager.GetRangeCount());
    CLxGridRange range;
    ASSERT_TRUE(manager.GetRange(0, range));
    EXPECT_EQ(CLxGridRange(0, 0, 1, 1), range);
    EXPECT_EQ(CLxGridItemID(20, 0), manager.GetOrigin());
    DWORD size = 0;
    ASSERT_NE(nullptr, manager.GetRangeData(0, size));
    EXPECT_GT(size, 0u);
}

TEST_F(GridVirtual, FindRefusesVirtualMode)
{
    EXPECT_FALSE(grid.Find(L"v1.1", FR_DOWN, DIRU_GRID_FIND_CELLS));
    EXPECT_EQ(0, source.requests);
}

} // namespace
