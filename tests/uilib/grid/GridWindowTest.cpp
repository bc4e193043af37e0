// The grid as a window: rows and columns, selection ranges, areas, scrolling and the in-place tooltip.
#include "GridFixture.h"
#include "tests/TestSurface.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/grid/GridCaptionRow.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The grid's owner: keeps the registered grid messages it receives.
class RecordingOwner : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Values from 0xC000 up are those that RegisterWindowMessage hands out, so ordinary window
        // messages are not recorded.
        if (message >= 0xC000)
            received.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // In order of arrival, with repeats kept.
    std::vector<UINT> received;
};

// Gives each test a newly opened owner and grid without columns or rows. A test then adds columns
// and rows and lays out through the helpers; positions and indexes can be relied on only after
// that layout.
class GridWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        // Read from the grid once, before a test changes the font. Expectations are written as
        // multiples of it, so they hold for other font sizes and display scalings too.
        rowHeight = grid.GetRowHeight();
    }
    void TearDown() override { CloseGridWindow(owner, grid); }

    // Appends rows without asking for a layout, so the caller must run AdjustLayout or Size before
    // reading their places. Only the first cell gets a text, counted from "row 0" again in each
    // call; with columns 0 the rows have no items at all.
    void AddRows(int count, int columns = 2)
    {
        for (int i = 0; i < count; ++i) {
            CLxGridRow* row = grid.CreateRow(columns);
            CString text;
            text.Format(L"row %d", i);
            if (columns > 0)
                row->GetItem(0)->SetValue(COleVariant(text), FALSE);
            grid.AddRow(row, FALSE);
        }
    }
    // Counts the indexes from 0, so it is meant for a grid that has no columns yet. A positive
    // width under the row height comes out raised to it, as the InsertColumn test shows.
    void Columns(int count, int width)
    {
        for (int i = 0; i < count; ++i)
            grid.InsertColumn(i, L"Column", width);
    }
    // Lays out and gives the list a known height: header + list of `listHeight` pixels.
    void Size(int width, int height)
    {
        grid.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        // Run explicitly, so that rows added before this call are laid out even when the window
        // already had the requested size.
        grid.AdjustLayout();
    }
    // Sends what a scroll bar control sends to its parent: the code in the low word and the bar's
    // handle in lParam. The position in the high word is 0, so codes that carry a thumb position
    // cannot be tested through this helper.
    void Scroll(UINT code)
    {
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(grid.GetVertScrollBar().m_hWnd));
    }

    RecordingOwner owner;
    CLxGridCtrl grid;
    int rowHeight = 0;
};

} // namespace

TEST_F(GridWindow, Create_RegistersTheClassAndMakesScrollBarsAndTooltips)
{
    wchar_t name[128] = {};
    ::GetClassNameW(grid.m_hWnd, name, 128);
    // Compares just the 13 characters of the prefix, colon included; the rest of the class name
    // may differ.
    EXPECT_EQ(0, wcsncmp(name, L"DIRUGridCtrl:", 13)) << name;
    EXPECT_EQ(2, grid.GetVertScrollBar().GetDlgCtrlID());
    EXPECT_EQ(3, grid.GetHorzScrollBar().GetDlgCtrlID());
    EXPECT_EQ(grid.m_hWnd, ::GetParent(grid.GetVertScrollBar().m_hWnd));
    EXPECT_NE(nullptr, grid.GetInplaceToolTip().m_hWnd);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_GT(rowHeight, 4);
    // Arrows and characters are asked for, but Tab is not, so in a dialog Tab still moves to the
    // next control.
    EXPECT_EQ(UINT(DLGC_WANTARROWS | DLGC_WANTCHARS), UINT(grid.SendMessage(WM_GETDLGCODE)));
}

// A tip width of 10 serves as the marker. A tooltip made again reads 640, while one left alone
// still reads 10. In both cases it must hold exactly one tool, covering the header area.
TEST_F(GridWindow, TooltipSettingsChange_MakesTheHeaderTooltipAgain)
{
    Columns(2, 60);
    Size(400, 300);
    ASSERT_NE(nullptr, grid.GetToolTip());
    struct Case {
        const char* name;
        // A mask of tooltip kinds. The grid answers when its own bit 0x2000 is in it: 0x100 does
        // not contain that bit, whereas 0xFFFF does.
        WPARAM kinds;
        BOOL remade;
    };
    const Case cases[] = {
        {"another kind", 0x100, FALSE}, {"the grid's kind", 0x2000, TRUE}, {"all kinds", 0xFFFF, TRUE}};
    for (const Case& c : cases) {
        CToolTipCtrl* before = grid.GetToolTip();
        before->SetMaxTipWidth(10);
        grid.SendMessage(LXM_UPDATETOOLTIPS, c.kinds, 0);
        // Fetched again after the message, because a tooltip made anew may be another object than
        // the one marked above.
        CToolTipCtrl* tip = grid.GetToolTip();
        ASSERT_NE(nullptr, tip) << c.name;
        ASSERT_NE(nullptr, tip->GetSafeHwnd()) << c.name;
        EXPECT_EQ(static_cast<int>(tip->SendMessage(TTM_GETMAXTIPWIDTH)), c.remade ? 640 : 10) << c.name;
        EXPECT_EQ(tip->GetToolCount(), 1) << c.name;
        // The tool is looked up by its window and id, so both must match what the grid registered.
        // Windows then fills in the rectangle that is compared with the header.
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = grid.m_hWnd;
        info.uId = 1;
        ASSERT_TRUE(tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) << c.name;
        EXPECT_EQ(CRect(info.rect), grid.GetHeaderArea()) << c.name;
    }
}

// Bad positions are clamped. From rows 0 1 2, inserting before 1 puts the new row second.
// Inserting before -5 then lands at 0 and pushes it to index 2, and inserting after 99 appends at
// 5. The layout numbers the six rows 0 to 5, and GetRow answers null on either side of that range.
TEST_F(GridWindow, Rows_AreIndexedInsertedFoundAndRenumberedByTheLayout)
{
    Columns(2, 60);
    AddRows(3);
    EXPECT_EQ(3, grid.GetRowCount());
    CLxGridRow* inserted = grid.CreateRow(2);
    EXPECT_EQ(1, grid.InsertRowBefore(1, inserted, FALSE));
    EXPECT_EQ(0, grid.InsertRowBefore(-5, grid.CreateRow(2), FALSE));
    CLxGridRow* last = grid.CreateRow(2);
    EXPECT_EQ(5, grid.InsertRowAfter(99, last, FALSE));
    grid.AdjustLayout();
    for (int i = 0; i < grid.GetRowCount(); ++i) {
        ASSERT_NE(nullptr, grid.GetRow(i)) << i;
        EXPECT_EQ(i, grid.GetRow(i)->GetRowId()) << i;
    }
    EXPECT_EQ(inserted, grid.GetRow(2));
    EXPECT_EQ(last, grid.GetRow(5));
    EXPECT_EQ(nullptr, grid.GetRow(6));
    EXPECT_EQ(nullptr, grid.GetRow(-1));
}

TEST_F(GridWindow, GetRow_BeforeTheLayoutAnswersTheFirstRowWithTheIndex)
{
    // A removal then an insertion without a layout leave two rows with one index: the earlier one answers.
    struct Case {
        const char* name;
        int rows;
        int removed;
        bool before;
        int at;
        int asked;
        int expected; // position in the list before the change
    };
    // First case: A B C without A leaves B with index 1, and the new row, placed after B, takes 1
    // as well, so GetRow(1) answers B. Second case: A B C D without B leaves A C D. The new row
    // goes in after C with index 2, which C still holds, so GetRow(2) answers C. The layout then
    // gives the new row that index alone.
    const Case cases[] = {
        {"remove 0, insert before 1", 3, 0, true, 1, 1, 1},
        {"remove 1, insert after 1", 4, 1, false, 1, 2, 2},
    };
    for (const Case& c : cases) {
        grid.RemoveAll();
        // Makes the column when there is none, so the loop works whether or not RemoveAll leaves
        // the columns in place.
        if (grid.GetColumnCount() == 0)
            Columns(1, 60);
        AddRows(c.rows, 1);
        grid.AdjustLayout();
        // Taken before the removal, while indexes and positions still agree.
        CLxGridRow* expected = grid.GetRow(c.expected);
        // The FALSE leaves the indexes of the remaining rows as they were, which is what creates
        // the clash.
        ASSERT_EQ(1, grid.RemoveRow(c.removed, FALSE)) << c.name;
        CLxGridRow* inserted = grid.CreateRow(1);
        if (c.before)
            grid.InsertRowBefore(c.at, inserted, FALSE);
        else
            grid.InsertRowAfter(c.at, inserted, FALSE);
        // Confirms that the new row really carries the index asked for; without the clash the next
        // check would prove nothing.
        ASSERT_EQ(c.asked, inserted->GetRowId()) << c.name;
        EXPECT_EQ(expected, grid.GetRow(c.asked)) << c.name;
        grid.AdjustLayout();
        EXPECT_EQ(inserted, grid.GetRow(c.at + (c.before ? 0 : 1))) << c.name;
    }
}

// The list is a parent with two rows under it and one plain row, four in all. Removing index 2
// takes the second sub-row and answers 1. Removing index 0 takes the parent and its remaining
// sub-row and answers 2, which leaves one row.
TEST_F(GridWindow, RemoveRow_TakesTheSubtreeAndLeavesNoFocus)
{
    Columns(1, 60);
    CLxGridRow* parent = grid.CreateGroupRow(L"parent");
    grid.AddRow(parent, FALSE);
    parent->AddSubItem(grid.CreateRow(1), FALSE);
    CLxGridRow* child = grid.CreateRow(1);
    parent->AddSubItem(child, FALSE);
    AddRows(1, 1);
    grid.AdjustLayout();
    ASSERT_EQ(4, grid.GetRowCount());
    EXPECT_EQ(1, grid.RemoveRow(2));
    EXPECT_EQ(1, parent->GetSubItemsCount());
    // Renumbers the rows after the removal, since the selection below names its row by index.
    grid.AdjustLayout();
    // Puts both focus and selection on the parent, so that removing it has something to clear.
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    EXPECT_EQ(parent, grid.GetCurSelRow());
    EXPECT_EQ(2, grid.RemoveRow(0));
    EXPECT_EQ(nullptr, grid.GetCurSelRow());
    EXPECT_EQ(0, grid.GetSelectionCount());
    EXPECT_EQ(1, grid.GetRowCount());
    // An index past the end removes nothing and answers 0.
    EXPECT_EQ(0, grid.RemoveRow(7));
    grid.RemoveAll();
    EXPECT_TRUE(grid.IsEmpty());
}

TEST_F(GridWindow, AddRow_PostsOneLayoutForManyRows)
{
    Columns(1, 60);
    MSG msg;
    // Removes layout messages left from the set-up, so that the count below starts at nothing.
    while (::PeekMessageW(&msg, grid.m_hWnd, LXM_GRID_ADJUST_LAYOUT, LXM_GRID_ADJUST_LAYOUT, PM_REMOVE)) {
    }
    // Reset by hand, because the message whose handling would have cleared the flag has just been
    // thrown away.
    LxGridCtrlTestAccess::LayoutPosted(grid) = FALSE;
    grid.AddRow(grid.CreateRow(1), TRUE);
    grid.AddRow(grid.CreateRow(1), TRUE);
    EXPECT_TRUE(LxGridCtrlTestAccess::LayoutPosted(grid));
    int posted = 0;
    // The filter picks out the layout message alone. Dispatching it runs the layout, so the checks
    // after the loop see its result.
    while (::PeekMessageW(&msg, grid.m_hWnd, LXM_GRID_ADJUST_LAYOUT, LXM_GRID_ADJUST_LAYOUT, PM_REMOVE)) {
        ++posted;
        ::DispatchMessageW(&msg);
    }
    // The second AddRow found a layout already pending and posted no other.
    EXPECT_EQ(1, posted);
    EXPECT_FALSE(LxGridCtrlTestAccess::LayoutPosted(grid));
    EXPECT_FALSE(grid.IsLayoutDirty());
    EXPECT_EQ(1, grid.GetRow(1)->GetRowId());
}

// A width of 5 is positive but under the row height, so it is raised; 0 is kept as it is. Index 5
// with two columns present is refused with -1. For column 9, which does not exist, the name is
// empty and setting a fixed width fails.
TEST_F(GridWindow, InsertColumn_RaisesSmallWidthsToTheRowHeight)
{
    EXPECT_EQ(0, grid.InsertColumn(0, L"a", 5));
    EXPECT_EQ(1, grid.InsertColumn(1, L"b", 0));
    EXPECT_EQ(-1, grid.InsertColumn(5, L"c", 50));
    EXPECT_EQ(rowHeight, grid.GetColumnsInfo().GetColumn(0)->m_nWidth);
    EXPECT_EQ(0, grid.GetColumnsInfo().GetColumn(1)->m_nWidth);
    EXPECT_EQ(CString(L"b"), grid.GetColumnName(1));
    EXPECT_EQ(CString(), grid.GetColumnName(9));
    EXPECT_FALSE(grid.SetColumnFixedWidth(9, TRUE));
}

TEST_F(GridWindow, NormalizeSelection_MakesRowSpansDisjointLaterRangesFirst)
{
    struct Case {
        std::vector<CLxGridRange> ranges;
        BOOL result;
        std::vector<CLxGridRange> expected;
    };
    // Ranges read left, top, right, bottom. Rows 2-5 then 4-8: the later range stays whole and the
    // earlier is cut to 2-3. Rows 0-9 then 3-4: the earlier is split into 0-2 and 5-9. Rows 3-4
    // then 0-9: the earlier is covered and disappears. In the last two, a top of 3 over a bottom
    // of 1 and a top of -1 are invalid: the answer is FALSE and the list stays as it was.
    const Case cases[] = {
        {{{0, 2, 1, 5}, {0, 4, 1, 8}}, TRUE, {{0, 4, 1, 8}, {0, 2, 1, 3}}},
        {{{0, 0, 0, 9}, {0, 3, 0, 4}}, TRUE, {{0, 3, 0, 4}, {0, 0, 0, 2}, {0, 5, 0, 9}}},
        {{{0, 3, 0, 4}, {0, 0, 0, 9}}, TRUE, {{0, 0, 0, 9}}},
        {{{0, 3, 1, 1}}, FALSE, {{0, 3, 1, 1}}},
        {{{0, -1, 1, 1}}, FALSE, {{0, -1, 1, 1}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        grid.ClearSelectedRanges();
        for (const CLxGridRange& r : cases[i].ranges)
            grid.AddSelectedRange(r);
        EXPECT_EQ(cases[i].result, grid.NormalizeSelection()) << i;
        ASSERT_EQ(int(cases[i].expected.size()), grid.GetSelectionCount()) << i;
        // Compares by position, so the order of the ranges counts as part of the result.
        for (int k = 0; k < grid.GetSelectionCount(); ++k) {
            CLxGridRange got;
            ASSERT_TRUE(grid.GetSelection(k, got));
            EXPECT_TRUE(got == cases[i].expected[k]) << i << ":" << k << " top " << got.m_nTop;
        }
    }
    CLxGridRange none;
    EXPECT_FALSE(grid.GetSelection(5, none));
}

TEST_F(GridWindow, RemoveSelectedRows_RemovesEachRowOnce_AndNothingForABadRange)
{
    Columns(1, 60);
    AddRows(6, 1);
    grid.AdjustLayout();
    // Top 3 lies below bottom 1, which makes the range invalid, so no row is removed.
    grid.AddSelectedRange(CLxGridRange(0, 3, 0, 1));
    EXPECT_EQ(0, grid.RemoveSelectedRows());
    EXPECT_EQ(6, grid.GetRowCount());
    grid.ClearSelectedRanges();
    // Rows 1-3 and 2-4 share rows 2 and 3. Together they cover four rows, not six, and rows 0 and
    // 5 remain.
    grid.AddSelectedRange(CLxGridRange(0, 1, 0, 3));
    grid.AddSelectedRange(CLxGridRange(0, 2, 0, 4));
    EXPECT_EQ(4, grid.RemoveSelectedRows());
    EXPECT_EQ(2, grid.GetRowCount());
}

TEST_F(GridWindow, SelectionQueries_ValidIdsDisplayOrderAndRangeRectangles)
{
    AddRows(2, 0);
    grid.AdjustLayout();
    EXPECT_FALSE(grid.IsValidItemID(CLxGridItemID(0, 0))) << "rows but no columns";
    grid.RemoveAll();
    Columns(3, 50);
    AddRows(3, 3);
    grid.AdjustLayout();
    EXPECT_TRUE(grid.IsValidItemID(CLxGridItemID(2, 2)));
    EXPECT_FALSE(grid.IsValidItemID(CLxGridItemID(3, 0)));
    grid.GetColumnsInfo().ChangeColumnOrder(0, 2);  // display order 2, 0, 1
    // Left 2 and right 1 are column indexes. In the display order 2, 0, 1 they stand at positions
    // 0 and 2, so the range turns into left 0, right 2.
    CLxGridRange range(2, 0, 1, 0);
    ASSERT_TRUE(grid.RangeToDisplayOrder(range));
    EXPECT_EQ(0, range.m_nLeft);
    EXPECT_EQ(2, range.m_nRight);
    // Column 7 does not exist, so the range has no display position and is refused.
    CLxGridRange bad(0, 0, 7, 0);
    EXPECT_FALSE(grid.RangeToDisplayOrder(bad));

    // A range of one cell has exactly the rectangle of that cell.
    const CRect top = grid.GetRangeRect(CLxGridRange(0, 0, 0, 0), FALSE);
    EXPECT_EQ(grid.GetRow(0)->GetItem(0)->GetRect(), top);
    EXPECT_EQ(top, grid.GetRangeRect(CLxGridRange(0, 0, 0, 9), FALSE)) << "a missing bottom row adds nothing";
}

// Reports success without filling in data: the test that uses it is about rectangles, not
// contents.
static BOOL CALLBACK AnswerRangeRow(DIRU_GRID_DISPINFO*, LPARAM)
{
    return TRUE;
}

TEST_F(GridWindow, SelectionQueries_AVirtualRangeRectComesFromTheCachedRows)
{
    Columns(3, 50);
    grid.EnableVirtualMode(&AnswerRangeRow, 0);
    grid.SetVirtualRows(10);
    grid.AdjustLayout();
    CLxGridRow* row = grid.GetRow(2); // now in the row cache
    ASSERT_NE(nullptr, row);
    ASSERT_NE(nullptr, row->GetItem(1));
    // Gives the cached row its place under the current scroll; its cells are compared only after
    // this.
    grid.SyncRowPosition(row);
    EXPECT_FALSE(row->GetItem(1)->GetRect().IsRectEmpty());
    // The range 1, 2, 1, 2 is the single cell of column 1 in row 2.
    EXPECT_EQ(row->GetItem(1)->GetRect(), grid.GetRangeRect(CLxGridRange(1, 2, 1, 2), FALSE));
    EXPECT_TRUE(grid.GetRangeRect(CLxGridRange(1, 7, 1, 7), FALSE).IsRectEmpty()) << "a row not cached adds nothing";
}

TEST_F(GridWindow, Areas_FollowTheShownBandsAtSeveralSizes)
{
    struct Case {
        BOOL rowHeader, filterBar, groupBy;
        int width, height;
    };
    // From the top come the group-by box, the header, the filter bar and the list, with the row
    // header to the left. Take the last case with a row height of 20 and no display scaling: the
    // box ends at 16 + 20 = 36, the header at 36 + 24 = 60, the filter bar at 60 + 22 = 82, and
    // the list fills 82 to 150.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, 400, 300}, {TRUE, FALSE, FALSE, 300, 200},
        {TRUE, TRUE, FALSE, 500, 400},   {FALSE, TRUE, TRUE, 250, 150},
    };
    const int r = rowHeight;
    for (const Case& c : cases) {
        grid.EnableRowHeader(c.rowHeader);
        grid.EnableFilterBar(c.filterBar);
        grid.EnableGroupByBox(c.groupBy);
        Size(c.width, c.height);
        const int rowHeader = c.rowHeader ? g_globalUtils.ScaleByDPI(30) : 0;
        const int groupBy = c.groupBy ? g_globalUtils.ScaleByDPI(16) + r : 0;
        const int filter = c.filterBar ? r + 2 : 0;
        EXPECT_EQ(CRect(rowHeader, groupBy, c.width, groupBy + r + 4), grid.GetHeaderArea()) << c.width;
        EXPECT_EQ(CRect(rowHeader, groupBy + r + 4 + filter, c.width, c.height), grid.GetListArea()) << c.width;
        // The filter bar starts at x 0 and so runs over the row header's column, unlike the header
        // and the list, which begin beside it.
        EXPECT_EQ(c.filterBar ? CRect(0, groupBy + r + 4, c.width, groupBy + r + 4 + filter) : CRect(),
                  grid.GetFilterBarArea());
        EXPECT_EQ(c.rowHeader ? CRect(0, grid.GetListArea().top, rowHeader, c.height) : CRect(),
                  grid.GetRowHeaderArea());
        // Without a row header this corner has no width but keeps its top and bottom, so it is not
        // the all-zero rectangle expected of a filter bar or row header that is off.
        EXPECT_EQ(CRect(0, groupBy, rowHeader, groupBy + r + 4), grid.GetSelectAllArea());
    }
}

TEST_F(GridWindow, Layout_WithoutRowsKeepsTheVerticalBarHidden_AndWithManyRowsShowsIt)
{
    Columns(2, 60);
    Size(400, 300);
    CRect bar;
    grid.GetVertScrollBar().GetWindowRect(bar);
    // A bar that is not needed is shrunk to nothing, which is why the tests look at its rectangle.
    EXPECT_TRUE(bar.IsRectEmpty());
    AddRows(100);
    grid.AdjustLayout();
    grid.GetVertScrollBar().GetWindowRect(bar);
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), bar.Width());
    // The bar spans the full window height, header included, and takes its width from the list.
    EXPECT_EQ(300, bar.Height());
    EXPECT_EQ(400 - ::GetSystemMetrics(SM_CXVSCROLL), grid.GetListArea().right);
    EXPECT_EQ(100 * rowHeight, grid.GetVertScrollTotal());
    EXPECT_EQ(grid.GetListArea().Height(), grid.GetVertScrollPage());
}

namespace {

// The messages that set, enable, move or enable the arrows of either scroll bar of a grid, seen on this thread.
struct BarMessageCounter {
    static HWND bars[2];
    static int count;
    // Runs before the receiving window gets a sent message; it counts and passes everything on.
    // The code is tested first, since lParam is to be read as this structure only for HC_ACTION. A
    // hook procedure has no context argument, so bars and count are static.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && (sent->hwnd == bars[0] || sent->hwnd == bars[1]) &&
            (sent->message == SBM_SETSCROLLINFO || sent->message == SBM_ENABLE_ARROWS ||
             sent->message == WM_WINDOWPOSCHANGING || sent->message == WM_ENABLE))
            ++count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};
HWND BarMessageCounter::bars[2] = {};
int BarMessageCounter::count = 0;

// Both arrows of a bar control unavailable.
bool BarArrowsDisabled(CScrollBar& bar)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    ::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &info);
    // Elements 1 and 5 hold the states of the two arrow buttons. If the call fails, the zeroed
    // structure makes the answer false.
    return (info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) != 0 && (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE) != 0;
}

} // namespace

TEST_F(GridWindow, Layout_LeavesTheScrollBarsAloneWhenNothingOfThemChanges_AndSetsThemWhenSomethingDoes)
{
    Columns(2, 60);
    Size(400, 300);
    BarMessageCounter::bars[0] = grid.GetVertScrollBar().GetSafeHwnd();
    BarMessageCounter::bars[1] = grid.GetHorzScrollBar().GetSafeHwnd();
    // Limited to this thread, which is the one that runs the grid's layouts here.
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &BarMessageCounter::Hook, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    struct Case {
        const char* name;
        int addRows; // -1: the list emptied
        bool barsTouched;
        int rows; // in the list afterwards
    };
    // The cases run as one story, each starting from the list the one before it left: 0, 100, 100,
    // 150, 150, 0, 0 and 100 rows. Every change is followed by a layout with nothing changed,
    // which must send the bars no counted message.
    const Case cases[] = {
        {"an empty list laid out again", 0, false, 0},
        {"rows added: the bar shows", 100, true, 100},
        {"laid out again unchanged", 0, false, 100},
        {"more rows: the range grows", 50, true, 150},
        {"laid out again unchanged after growing", 0, false, 150},
        {"emptied: the bar hides", -1, true, 0},
        {"laid out again while empty", 0, false, 0},
        {"rows again: the bar shows again", 100, true, 100},
    };
    for (const Case& c : cases) {
        // Reset before the rows change, so messages that RemoveAll itself causes count towards the
        // case too.
        BarMessageCounter::count = 0;
        if (c.addRows < 0)
            grid.RemoveAll();
        // Turns the -1 that stands for emptying into adding no rows.
        AddRows(std::max(c.addRows, 0));
        grid.AdjustLayout();
        EXPECT_EQ(c.barsTouched, BarMessageCounter::count > 0) << c.name << ": " << BarMessageCounter::count;
        // The bars end as a layout of each call would leave them.
        CLxScrollBar& bar = grid.GetVertScrollBar();
        CRect rect;
        bar.GetWindowRect(rect);
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
        bar.GetScrollInfo(&info, SIF_RANGE | SIF_PAGE | SIF_POS);
        ASSERT_EQ(c.rows, grid.GetRowCount()) << c.name;
        // The same question the layout has to answer: are the rows together taller than the list?
        if (c.rows * rowHeight > grid.GetListArea().Height()) {
            EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), rect.Width()) << c.name;
            EXPECT_EQ(300, rect.Height()) << c.name;
            // The range ends at the total height itself and not one below it, which is where the +
            // 1 in the end offset of the next test comes from.
            EXPECT_EQ(c.rows * rowHeight, info.nMax) << c.name;
            EXPECT_EQ(static_cast<UINT>(grid.GetVertScrollPage()), info.nPage) << c.name;
            EXPECT_FALSE(BarArrowsDisabled(bar)) << c.name;
            EXPECT_TRUE(bar.IsWindowEnabled()) << c.name;
        } else {
            EXPECT_TRUE(rect.IsRectEmpty()) << c.name;
            EXPECT_EQ(0, info.nMax) << c.name;
            EXPECT_TRUE(BarArrowsDisabled(bar)) << c.name;
            EXPECT_FALSE(bar.IsWindowEnabled()) << c.name;
        }
    }
    ::UnhookWindowsHookEx(hook);
}

TEST_F(GridWindow, VerticalScroll_ByBarMessagesStopsAtBothEnds)
{
    Columns(2, 60);
    AddRows(100);
    Size(400, 300);
    const int total = grid.GetVertScrollTotal();
    const int page = grid.GetVertScrollPage();
    struct Step {
        UINT code;
        int offset;
    };
    // The steps run in order on one grid. The end offset is the greatest position a bar with range
    // 0 to total allows for this page: a total of 2000 with a page of 276 gives 2000 - 276 + 1 =
    // 1725. Lines and pages asked for beyond either end leave the offset where it is.
    const Step steps[] = {
        {SB_LINEDOWN, rowHeight}, {SB_LINEUP, 0},    {SB_LINEUP, 0},
        {SB_PAGEDOWN, page},      {SB_BOTTOM, total - page + 1}, {SB_LINEDOWN, total - page + 1},
        {SB_PAGEDOWN, total - page + 1}, {SB_TOP, 0}, {SB_ENDSCROLL, 0},
    };
    for (const Step& s : steps) {
        Scroll(s.code);
        EXPECT_EQ(s.offset, grid.GetVertScrollOffset()) << s.code;
        // The grid keeps its own offset beside the position of the bar, and the two must agree
        // after each step.
        EXPECT_EQ(s.offset, grid.GetVertScrollBar().GetScrollPos()) << s.code;
    }
}

TEST_F(GridWindow, VerticalScroll_MovesTheRowsInViewAndHitTestFindsThem)
{
    Columns(2, 60);
    AddRows(1000);
    Size(400, 300);
    Scroll(SB_BOTTOM);
    const int first = grid.GetFirstVisibleRow();
    // The whole rows scrolled away give the first index. That row may be cut by the list's top
    // edge, so the next checks ask only that it spans the edge.
    EXPECT_EQ((grid.GetVertScrollOffset()) / rowHeight, first);
    CLxGridRow* row = grid.GetRow(first);
    EXPECT_GE(row->GetRect().bottom, grid.GetListArea().top);
    EXPECT_LE(row->GetRect().top, grid.GetListArea().top);
    CLxGridItemID id;
    CLxGridItem* item = nullptr;
    const int x = grid.GetRow(first)->GetItem(0)->GetRect().left + 2;
    // At the end offset, total - page + 1, the last row ends one pixel above the list's bottom. A
    // point two pixels above that bottom is therefore still inside row 999.
    const CPoint inLastRow(x, grid.GetListArea().bottom - 2);
    CLxGridRow* hit = grid.HitTest(inLastRow, id, item);
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(999, id.m_nRow);
    EXPECT_EQ(0, id.m_nColumn);
    Scroll(SB_TOP);
    hit = grid.HitTest(CPoint(x, grid.GetListArea().top + 1), id, item);
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(0, id.m_nRow);
    EXPECT_EQ(0, grid.GetFirstVisibleRow());
    // A row far off screen reads its place in the current scroll once synchronised.
    CLxGridRow* distant = grid.GetRow(500);
    grid.SyncRowPosition(distant);
    EXPECT_EQ(grid.GetListArea().top + 500 * rowHeight, distant->GetRect().top);
}

// A direct call moves the rows by what it is given: those in view at once, any other when next read; scrolling goes
// on from there, and the next layout places every row from the scroll offsets again.
TEST_F(GridWindow, OffsetRows_CalledDirectlyMovesTheRowsByItsArguments)
{
    Columns(2, 60);
    AddRows(1000);
    Size(400, 300);
    const int top = grid.GetListArea().top;
    // The odd 3 pixels keep the move from ending on a row boundary. Row 1 then ends 3 pixels above
    // the list top, while row 2 starts 3 pixels above it and reaches into view.
    const CSize move(7, -2 * rowHeight - 3);
    // Synchronises before reading, because a row out of view has its rectangle updated only then.
    // Returns copies of the row's and first cell's rectangles, so later moves do not change what
    // was stored.
    auto place = [&](int index) {
        CLxGridRow* row = grid.GetRow(index);
        grid.SyncRowPosition(row);
        return std::make_pair(row->GetRect(), row->GetItem(0)->GetRect());
    };
    const auto shown = place(5);
    const auto distant = place(500);
    grid.OffsetRows(move.cx, move.cy);
    // The direct call shifts rectangles only; the scroll offsets do not learn of it.
    EXPECT_EQ(0, grid.GetVertScrollOffset());
    EXPECT_EQ(0, grid.GetHorzScrollOffset());
    // Row 2 is now the first row whose bottom reaches the list top.
    EXPECT_EQ(2, grid.GetFirstVisibleRow());
    struct Case {
        const char* name;
        int index;
        std::pair<CRect, CRect> before;
    };
    const Case cases[] = {{"in view", 5, shown}, {"far below", 500, distant}};
    for (const Case& c : cases) {
        const auto now = place(c.index);
        EXPECT_EQ(c.before.first + CPoint(move.cx, move.cy), now.first) << c.name;
        EXPECT_EQ(c.before.second + CPoint(move.cx, move.cy), now.second) << c.name;
    }
    EXPECT_EQ(top + 5 * rowHeight + move.cy, grid.GetRow(5)->GetRect().top);
    // A scroll step moves them on from where the call left them.
    Scroll(SB_LINEDOWN);
    ASSERT_EQ(rowHeight, grid.GetVertScrollOffset());
    // Row 5 has gone up by one scrolled line, to 4 row heights, and still carries the direct shift
    // on top of that.
    EXPECT_EQ(top + 4 * rowHeight + move.cy, place(5).first.top);
    EXPECT_EQ(shown.second.left + move.cx, place(5).second.left);
    // A layout places them from the scroll offsets alone.
    grid.AdjustLayout();
    // The shift is gone, while the one scrolled line stays: row 5 lies at 4 row heights and row
    // 500 at 499.
    EXPECT_EQ(top + 4 * rowHeight, place(5).first.top);
    EXPECT_EQ(shown.second.left, place(5).second.left);
    EXPECT_EQ(top + 499 * rowHeight, place(500).first.top);
}

TEST_F(GridWindow, Wheel_ScrollsLinesPerNotch_AndJumpsPastTheLineLimit)
{
    Columns(2, 60);
    AddRows(200);
    Size(400, 300);
    // The number of lines per notch is a setting of the user's system. It is saved, fixed at 3 so
    // that the expected offsets hold on other machines, and put back at the end. The initial 3 is
    // what is put back if reading it fails.
    UINT saved = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
    ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
    CPoint screen(10, 10);
    grid.ClientToScreen(&screen);
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(3 * rowHeight, grid.GetVertScrollOffset());
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(0, grid.GetVertScrollOffset());
    grid.SetWheelLineLimit(2); // three lines now jump in one step
    // Two notches of 3 lines make 6 rows. The jump must end at the same offset that scrolling line
    // by line would reach.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(6 * rowHeight, grid.GetVertScrollOffset());
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(1.0, grid.GetScale()) << "the default scale range does not zoom";
    ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0);
}

TEST_F(GridWindow, LibraryScrollBar_ArrowPressScrollsTheGridOneRow)
{
    Columns(2, 60);
    AddRows(100);
    Size(400, 300);
    ScrollBarColorData colors;
    colors.face = RGB(200, 200, 220);
    CLxScrollBar& bar = grid.GetVertScrollBar();
    bar.SetColors(&colors, TRUE);
    bar.UpdateWindow();
    CRect client;
    bar.GetClientRect(client);
    // Two pixels above the bar's lower edge lies in the down arrow.
    const CPoint down(client.CenterPoint().x, client.bottom - 2);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(down.x, down.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, down.y));
    EXPECT_EQ(rowHeight, grid.GetVertScrollOffset());
    // Three pixels above the down arrow, which is SM_CYVSCROLL tall, is bare track. With the grid
    // still near the top the thumb is far above this point, so the press pages down.
    const CPoint track(client.CenterPoint().x, client.bottom - ::GetSystemMetrics(SM_CYVSCROLL) - 3);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(track.x, track.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(track.x, track.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(track.x, track.y));
    // The page is added to the one row that the arrow press scrolled before.
    EXPECT_EQ(rowHeight + grid.GetVertScrollPage(), grid.GetVertScrollOffset());
}

TEST_F(GridWindow, Layout_RowsOutOfViewReadTheirPlaceInTheWholeListOnceSynchronised)
{
    // Rows out of view are placed when read: every row, read in any order, lies under the one before it with
    // its own height, hidden rows have no rectangle, and the first row in view spans the list's top.
    struct Case {
        const char* name;
        BOOL grouped;
        BOOL collapseSecondGroup;
        int pagesDown;
    };
    const Case cases[] = {
        {"plain, at the top", FALSE, FALSE, 0},
        {"plain, in the middle", FALSE, FALSE, 40},
        {"grouped, in the middle", TRUE, FALSE, 40},
        {"grouped with a group collapsed, in the middle", TRUE, TRUE, 20},
    };
    for (const Case& c : cases) {
        grid.RemoveAll();
        grid.DeleteAllColumns();
        Columns(2, 60);
        for (int i = 0; i < 1200; ++i) {
            CLxGridRow* row = grid.CreateRow(2);
            CString text, group;
            text.Format(L"row %04d", i);
            // Puts 300 rows in each of four groups. Grouping adds one row per group, hence 1204
            // positions where the plain list has 1200.
            group.Format(L"group %d", i / 300);
            row->GetItem(0)->SetValue(COleVariant(text), FALSE);
            row->GetItem(1)->SetValue(COleVariant(group), FALSE);
            grid.AddRow(row, FALSE);
        }
        Size(400, 300);
        if (c.grouped)
            grid.InsertGroupColumn(0, 1);
        if (c.collapseSecondGroup) {
            // Position 0 is the first group's own row. Starting at 1 makes the first group row
            // found that of the second group.
            for (int p = 1; p < grid.GetPositionCount(); ++p) {
                if (grid.GetRowAtPosition(p)->IsGroup()) {
                    grid.GetRowAtPosition(p)->Expand(FALSE);
                    break;
                }
            }
        }
        for (int i = 0; i < c.pagesDown; ++i)
            Scroll(SB_PAGEDOWN);
        const int count = grid.GetPositionCount();
        ASSERT_EQ(c.grouped ? 1204 : 1200, count) << c.name;
        // Read from the bottom up, so that no row is placed because of the one before it.
        for (int p = count - 1; p >= 0; --p)
            grid.SyncRowPosition(grid.GetRowAtPosition(p));
        const CLxGridRow* previous = nullptr;
        int hidden = 0;
        for (int p = 0; p < count; ++p) {
            const CLxGridRow* row = grid.GetRowAtPosition(p);
            const CRect rect = row->GetRect();
            if (!row->IsVisible()) {
                EXPECT_TRUE(rect.IsRectEmpty()) << c.name << ", position " << p;
                ++hidden;
                continue;
            }
            // The first shown row is anchored at the list top less the scroll offset, and each
            // later one starts where the shown row before it ends. Hidden rows are passed over and
            // do not become the previous row.
            const int expectedTop =
                previous != nullptr ? previous->GetRect().bottom : grid.GetListArea().top - grid.GetVertScrollOffset();
            ASSERT_EQ(expectedTop, rect.top) << c.name << ", position " << p;
            EXPECT_EQ(row->IsGroup() ? grid.GetGroupRowHeight() : rowHeight, rect.Height()) << c.name << ", " << p;
            if (!row->IsGroup()) {
                EXPECT_EQ(rect.top, row->GetItem(0)->GetRect().top) << c.name << ", position " << p;
            }
            // The index counts group rows too, so it equals the position.
            EXPECT_EQ(p, row->GetRowId()) << c.name;
            previous = row;
        }
        // Collapsing hides the 300 rows of the group; the group's own row stays shown.
        EXPECT_EQ(c.collapseSecondGroup ? 300 : 0, hidden) << c.name;
        const int first = grid.GetFirstVisibleRow();
        ASSERT_GE(first, 0) << c.name;
        const CRect firstRect = grid.GetRowAtPosition(first)->GetRect();
        EXPECT_LE(firstRect.top, grid.GetListArea().top) << c.name;
        EXPECT_GE(firstRect.bottom, grid.GetListArea().top) << c.name;
    }
}

namespace {

// A row that counts the times its visibility is asked.
class VisibilityAskCountingRow : public CLxGridRow {
public:
    explicit VisibilityAskCountingRow(int& asks) : m_asks(asks) {}
    BOOL IsVisible() const override
    {
        ++m_asks;
        return CLxGridRow::IsVisible();
    }

private:
    // Being a reference, it can be raised from the const override, and the rows of one case share
    // a single counter.
    int& m_asks;
};

} // namespace

TEST_F(GridWindow, LayoutForAddedRows_AsksOnlyTheAddedRows_AndLeavesEveryRowAsAWholeLayoutDoes)
{
    // After rows were added, the layout for added rows gives every row the place, index and cells that a layout
    // of the whole list gives it (rows read and a column widened since the last layout included), with the same
    // scroll range; it asks only the added rows and those it shows, unless the list is sorted or lost a row.
    struct Case {
        const char* name;
        BOOL sorted;
        BOOL widen;
        BOOL removeOne;
        // Set where a walk over the whole list is expected: sorted rows may go in between old
        // ones, and a removal shifts the rows behind it.
        BOOL walksAll;
    };
    const Case cases[] = {
        {"rows added", FALSE, FALSE, FALSE, FALSE},
        {"rows added after rows were read and a column widened", FALSE, TRUE, FALSE, FALSE},
        {"rows added to a sorted list", TRUE, FALSE, FALSE, TRUE},
        {"rows added after a row was removed", FALSE, FALSE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        // The sort of the sorted case would otherwise carry over into the case after it.
        grid.RemoveSortColumn(0);
        grid.RemoveAll();
        grid.DeleteAllColumns();
        Columns(2, 60);
        int asks = 0;
        // Runs on across both batches, so the rows added later continue the sequence of texts.
        int added = 0;
        auto addRows = [&](int count) {
            for (int i = 0; i < count; ++i, ++added) {
                auto* row = new VisibilityAskCountingRow(asks);
                // One item for each of the two columns.
                row->AddDeferredItem();
                row->AddDeferredItem();
                CString text;
                // Produces texts out of order, "row 0000", "row 7919", "row 5838", so that sorting
                // has to move rows. 7919 shares no factor with 10000, so the 1500 rows get 1500
                // different texts.
                text.Format(L"row %04d", (added * 7919) % 10000);
                row->SetItemValue(0, COleVariant(text));
                grid.AddRow(row, FALSE);
            }
        };
        addRows(1000);
        Size(400, 300);
        if (c.sorted)
            grid.SetSortColumn(0, TRUE, FALSE);
        for (int i = 0; i < 10; ++i)
            Scroll(SB_PAGEDOWN);
        // Reading a block far from the view leaves the list mixed, some rows already placed and
        // others not, before the new rows arrive.
        for (int p = 600; p < 700; ++p)
            grid.SyncRowPosition(grid.GetRowAtPosition(p));
        if (c.widen)
            grid.GetColumnsInfo().SetColumnWidth(0, 90);
        if (c.removeOne)
            grid.RemoveRow(10, FALSE);
        addRows(500);
        // Reset here so that adding, scrolling and reading do not count, only the layout that
        // follows.
        asks = 0;
        const BOOL walkedAddedOnly = grid.AdjustLayoutForAddedRows();
        // Copied at once, because taking the snapshots may ask rows about their visibility as
        // well.
        const int asked = asks;
        EXPECT_EQ(!c.walksAll, walkedAddedOnly != FALSE) << c.name;
        // Every row read (placed when read), with the scroll range and the first row in view.
        auto snapshot = [&]() {
            std::vector<int> values;
            SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
            grid.GetVertScrollBar().GetScrollInfo(&info, SIF_RANGE | SIF_PAGE | SIF_POS);
            values.insert(values.end(),
                          {info.nMax, static_cast<int>(info.nPage), info.nPos, grid.GetFirstVisibleRow()});
            // Goes from the bottom up, so that no row owes its place to the reading of the one
            // above it.
            for (int p = grid.GetPositionCount() - 1; p >= 0; --p) {
                CLxGridRow* row = grid.GetRowAtPosition(p);
                grid.SyncRowPosition(row);
                const CRect rect = row->GetRect();
                const CRect cell = row->GetItem(0)->GetRect();
                values.insert(values.end(), {p, row->GetRowId(), rect.left, rect.top, rect.right, rect.bottom,
                                             cell.left, cell.top, cell.right, cell.bottom});
            }
            return values;
        };
        const std::vector<int> forAdded = snapshot();
        // The whole layout serves as the reference. It runs second, on the same rows and scroll
        // offset, so the two snapshots can be compared value by value.
        grid.AdjustLayout();
        const std::vector<int> whole = snapshot();
        ASSERT_EQ(whole.size(), forAdded.size()) << c.name;
        for (size_t i = 0; i < whole.size(); ++i)
            ASSERT_EQ(whole[i], forAdded[i]) << c.name << ", value " << i;
        const int positions = grid.GetPositionCount();
        EXPECT_EQ(c.removeOne ? 1499 : 1500, positions) << c.name;
        if (c.walksAll) {
            EXPECT_GE(asked, positions) << c.name;
        } else {
            EXPECT_GE(asked, 500) << c.name;
            // Allows the 500 added rows plus two questions for each row the list can show, with 2
            // more for rows cut at the edges. A list of 276 pixels with rows of 20 gives 13 + 2 =
            // 15 rows, so fewer than 530 asks, against at least 1500 for a whole walk.
            EXPECT_LT(asked, 500 + 2 * (grid.GetListArea().Height() / rowHeight + 2)) << c.name;
        }
    }
}

// The grid scrolls just far enough. Row 50 comes from below, so its bottom meets the list's
// bottom. Row 3 is by then above the view, so its top meets the list's top.
TEST_F(GridWindow, EnsureVisible_PutsARowBelowAtTheBottomAndARowAboveAtTheTop)
{
    Columns(2, 60);
    AddRows(100);
    Size(400, 300);
    CLxGridRow* below = grid.GetRow(50);
    grid.EnsureVisible(below);
    EXPECT_EQ(grid.GetListArea().bottom, below->GetRect().bottom);
    CLxGridRow* above = grid.GetRow(3);
    grid.EnsureVisible(above);
    grid.SyncRowPosition(above);
    EXPECT_EQ(grid.GetListArea().top, above->GetRect().top);
}

TEST_F(GridWindow, InplaceToolTip_ShowsTheWholeTextOfAClippedCell)
{
    grid.InsertColumn(0, L"narrow", 40);
    CLxGridRow* row = grid.CreateRow(1);
    const CString text = L"A text much wider than its narrow column";
    row->GetItem(0)->SetValue(COleVariant(text), FALSE);
    grid.AddRow(row, FALSE);
    Size(400, 300);
    const CRect cell = row->GetItem(0)->GetRect();
    // The tooltip reacts in PreTranslateMessage, which a message loop would call. There is none
    // here, so the message is built and handed over directly.
    MSG msg = {grid.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.CenterPoint().y)};
    grid.PreTranslateMessage(&msg);
    CLxInplaceToolTipCtrl& tip = grid.GetInplaceToolTip();
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(text, tip.GetText());
    // The tip lines up with the text area of the cell, not with the cell's outer edge, and window
    // rectangles are in screen coordinates.
    CRect window, screenCell = row->GetItem(0)->GetValueRect();
    grid.ClientToScreen(screenCell);
    tip.GetWindowRect(window);
    EXPECT_EQ(screenCell.left, window.left);
    EXPECT_GT(window.Width(), cell.Width()) << "the tip shows what the cell cuts off";
    MSG press = {grid.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, msg.lParam};
    grid.PreTranslateMessage(&press);
    EXPECT_FALSE(tip.IsWindowVisible());
    ::ReleaseCapture();
}

TEST_F(GridWindow, InplaceToolTip_NoneWhileAHeaderItemIsPressed_NoneOverTheCellOfAnAutomaticGroupRow)
{
    grid.InsertColumn(0, L"narrow", 40);
    grid.InsertColumn(1, L"group", 80);
    CLxGridRow* row = grid.CreateRow(2);
    row->GetItem(0)->SetValue(COleVariant(L"A text much wider than its narrow column"), FALSE);
    row->GetItem(1)->SetValue(COleVariant(L"A group caption wide enough to be cut"), FALSE);
    grid.AddRow(row, FALSE);
    Size(400, 300);
    CLxInplaceToolTipCtrl& tip = grid.GetInplaceToolTip();
    const CRect cell = row->GetItem(0)->GetValueRect();
    CRect header;
    grid.GetColumnsInfo().GetColumnRect(1, header);
    {
        HeldKeys held({VK_LBUTTON});
        // No button-up follows, so the grid goes on tracking the header item after the held key's
        // scope has ended.
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(header.CenterPoint().x, header.CenterPoint().y));
    }
    ASSERT_EQ(grid.m_hWnd, ::GetCapture()) << "the press tracks the header item";
    // The text in this cell is too wide for its 40 pixels and would otherwise earn a tip, so the
    // tracking is what prevents one.
    grid.UpdateInplaceToolTip(cell.CenterPoint());
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(grid.m_hWnd, ::GetCapture()) << "the tracking keeps the mouse";
    // Ends the header tracking without a drop, so that the second half starts from an idle grid.
    grid.SendMessage(WM_CANCELMODE);

    // Groups by column 1, which puts an automatic group row at position 0, ahead of the one row.
    grid.InsertGroupColumn(0, 1);
    grid.AdjustLayout();
    CLxGridRow* group = grid.GetRowAtPosition(0);
    ASSERT_TRUE(group != nullptr && group->IsAutoGroup());
    grid.SyncRowPosition(group);
    CLxGridItem* caption = group->GetItem(0);
    ASSERT_TRUE(caption != nullptr && !caption->GetRect().IsRectEmpty());
    CLxGridItemID id;
    CLxGridItem* hit = nullptr;
    // Makes sure that the point really hits the caption item; otherwise a missing tip could simply
    // mean that the point missed.
    ASSERT_EQ(group, grid.HitTest(caption->GetRect().CenterPoint(), id, hit));
    ASSERT_EQ(caption, hit);
    tip.Deactivate();
    grid.UpdateInplaceToolTip(caption->GetRect().CenterPoint());
    EXPECT_FALSE(tip.IsWindowVisible()) << "the row's description, empty here";
    ::ReleaseCapture();
}

namespace {

class WidthGrid : public CLxGridCtrl
{
public:
    // Column 1 answers -1 for no width of its own. The others answer 77, well apart from the
    // stored 40, so it is clear which of the two was used.
    int GetCustomColumnWidth(int column) const override { return column == 1 ? -1 : 77; }
};

} // namespace

TEST(GridCustomWidth, AnsweredWidthReplacesTheStoredOne_ExceptForFixedColumns)
{
    // The grid has no window here; column widths can be read without one.
    WidthGrid grid;
    for (int i = 0; i < 3; ++i)
        grid.InsertColumn(i, L"c", 40);
    grid.SetColumnFixedWidth(2, TRUE);
    EXPECT_EQ(77, grid.GetColumnsInfo().GetColumnWidth(0));
    EXPECT_EQ(40, grid.GetColumnsInfo().GetColumnWidth(1)) << "-1 keeps the stored width";
    EXPECT_EQ(40, grid.GetColumnsInfo().GetColumnWidth(2)) << "a fixed width is kept";
}

namespace {

// A row that counts how often its items are painted.
class PaintCountingRow : public CLxGridRow
{
public:
    void OnDrawItems(CDC* pDC, CRect paintRect) override
    {
        ++painted;
        CLxGridRow::OnDrawItems(pDC, paintRect);
    }
    // Static, because the grid creates the rows itself and the test holds no pointer to them.
    static int painted;
};
int PaintCountingRow::painted = 0;

class CountingGrid : public CLxGridCtrl
{
public:
    // CreateRow gets its object from here, so the rows the test adds are counting ones.
    CLxGridRow* CreateRowObject() override { return new PaintCountingRow; }
};

} // namespace

TEST(GridPainting, OnlyTheRowsInViewArePainted)
{
    CWnd owner;
    CountingGrid grid;
    ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 400, 300), CRect(0, 0, 400, 300), 1));
    grid.InsertColumn(0, L"c", 80);
    for (int i = 0; i < 1000; ++i)
        grid.AddRow(grid.CreateRow(1), FALSE);
    grid.AdjustLayout();
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // The whole rows that fit, plus one cut row at each edge: 276 pixels with rows of 20 allow 15
    // of the 1000.
    const int inView = grid.GetListArea().Height() / grid.GetRowHeight() + 2;
    TestSurface surface(400, 300);
    // Forgets paints made while the window was opened and scrolled, so the print below is counted
    // alone.
    PaintCountingRow::painted = 0;
    grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_GT(PaintCountingRow::painted, 0);
    EXPECT_LE(PaintCountingRow::painted, inView);
    CloseGridWindow(owner, grid);
}

TEST_F(GridWindow, SetScale_KeepsThePointInPlaceAndTellsTheOwner)
{
    grid.SetScale(2.0, TRUE, 100, 50);
    EXPECT_EQ(1.0, grid.GetScale()) << "the default range 1.0 to 1.0 keeps the scale";
    EXPECT_TRUE(owner.received.empty() ||
                std::find(owner.received.begin(), owner.received.end(), LXM_GRID_SCALE_CHANGED) ==
                    owner.received.end());
    grid.SetScaleRange(1.0, 4.0);
    // The offsets are set directly, so the change of scale starts from a known place.
    LxGridCtrlTestAccess::VertScrollOffset(grid) = 40;
    LxGridCtrlTestAccess::HorzScrollOffset(grid) = 0;
    grid.SetScale(2.0, TRUE, 100, 50);
    EXPECT_EQ(2.0, grid.GetScale());
    EXPECT_NE(owner.received.end(),
              std::find(owner.received.begin(), owner.received.end(), LXM_GRID_SCALE_CHANGED));
    EXPECT_NE(nullptr, LxGridCtrlTestAccess::ScaledFont(grid).GetSafeHandle())
        << "the scaled font exists while the scale is not 1.0";
    // Back at 1.0 the ordinary font serves again and the scaled one is released.
    grid.SetScale(1.0, FALSE);
    EXPECT_EQ(nullptr, LxGridCtrlTestAccess::ScaledFont(grid).GetSafeHandle());
}

TEST_F(GridWindow, SetScale_OffsetsGrowWithTheScaleAroundThePoint)
{
    // Without a window the raw result can be read. The content under the point stays put: new
    // offset = (old + point) * 2 - point. Vertically (40 + 50) * 2 - 50 = 130, horizontally (0 +
    // 100) * 2 - 100 = 100.
    CLxGridCtrl windowless;
    windowless.SetScaleRange(1.0, 4.0);
    LxGridCtrlTestAccess::VertScrollOffset(windowless) = 40;
    windowless.SetScale(2.0, FALSE, 100, 50);
    EXPECT_EQ(40 * 2 + (100 - 50), windowless.GetVertScrollOffset());
    EXPECT_EQ(0 + (200 - 100), windowless.GetHorzScrollOffset());
}

TEST_F(GridWindow, EnableHeader_FlagsAndDragging)
{
    struct Case {
        DWORD flags;
        DWORD stored;
        BOOL dragging;
    };
    // The bits 0x8 and 0x100 are not stored: -1 loses both, and 12 = 8 + 4 is kept as 4. In these
    // cases dragging stays allowed just where bit 0x1 is passed, as in -1 and 5, and is turned off
    // for 4 and 12.
    const Case cases[] = {{(DWORD)-1, ~(0x8u | 0x100u), TRUE}, {4, 4, FALSE}, {12, 4, FALSE}, {5, 5, TRUE}};
    for (const Case& c : cases) {
        // Switched on before each case, so a FALSE comes from this call and not from the case
        // before.
        LxGridCtrlTestAccess::HeaderDragAllowed(grid) = TRUE;
        grid.EnableHeader(TRUE, c.flags);
        EXPECT_EQ(c.stored, grid.GetHeaderFlags()) << c.flags;
        EXPECT_EQ(c.dragging, LxGridCtrlTestAccess::HeaderDragAllowed(grid)) << c.flags;
    }
    grid.EnableHeader(FALSE, 0);
    EXPECT_TRUE(grid.GetHeaderArea().IsRectEmpty());
}

TEST_F(GridWindow, SetFont_NullReturnsToTheDefaultFont)
{
    CFont big;
    big.CreatePointFont(200, L"Arial");
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()));
    // The grid answers the very handle it was given, not a copy, so the CFont must live for as
    // long as the grid uses it.
    EXPECT_EQ(big.GetSafeHandle(), reinterpret_cast<HGDIOBJ>(grid.SendMessage(WM_GETFONT)));
    EXPECT_GT(grid.GetRowHeight(), rowHeight);
    grid.SendMessage(WM_SETFONT, 0);
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), reinterpret_cast<HGDIOBJ>(grid.SendMessage(WM_GETFONT)));
    EXPECT_EQ(rowHeight, grid.GetRowHeight());
}

TEST_F(GridWindow, Layout_PlacesTheRowsThroughTheOverridableRowPositionPass)
{
    // A derived grid that places its rows itself is asked by every layout, rows measured or not.
    class CountingGrid : public CLxGridCtrl {
    public:
        void UpdateRowPositions() override
        {
            ++passes;
            // Passes on to the base class so that the rows are really placed; the check of the
            // first row depends on it.
            CLxGridCtrl::UpdateRowPositions();
        }
        int passes = 0;
    };
    CWnd countingOwner;
    CountingGrid counting;
    ASSERT_TRUE(OpenGridWindow(countingOwner, counting, CRect(0, 0, 400, 300), CRect(0, 0, 600, 500), 101));
    for (int i = 0; i < 2; ++i)
        counting.InsertColumn(i, L"Column", 60);
    for (int i = 0; i < 30; ++i)
        counting.AddRow(counting.CreateRow(2), FALSE);
    counting.AdjustLayout();
    // The first layout has measured the rows by now. The next one finds nothing changed and must
    // still make exactly one pass.
    counting.passes = 0;
    counting.AdjustLayout();
    EXPECT_EQ(1, counting.passes);
    const CRect first = counting.GetRow(0)->GetRect();
    EXPECT_LE(std::abs(first.top - counting.GetListArea().top), 1) << "the first row starts the list";
    CloseGridWindow(countingOwner, counting);
}

TEST_F(GridWindow, DestroyingTheGridDestroysItsInplaceTooltip)
{
    // Kept before the destruction, after which the grid's tooltip object no longer knows its
    // handle.
    const HWND tip = grid.GetInplaceToolTip().GetSafeHwnd();
    ASSERT_NE(nullptr, tip);
    grid.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tip));
    EXPECT_EQ(nullptr, grid.GetInplaceToolTip().GetSafeHwnd());
}

TEST_F(GridWindow, InplaceToolTip_HiddenByAPressComesBackOnlyOverAnotherCell)
{
    grid.InsertColumn(0, L"narrow", 40);
    const CString text = L"A text much wider than its narrow column";
    for (int i = 0; i < 2; ++i) {
        CLxGridRow* row = grid.CreateRow(1);
        row->GetItem(0)->SetValue(COleVariant(text), FALSE);
        grid.AddRow(row, FALSE);
    }
    Size(400, 300);
    CLxInplaceToolTipCtrl& tip = grid.GetInplaceToolTip();
    // Returns the packed point, so that the press can be sent to the same place. The differing dx
    // values make each move a real one while staying in the 40-pixel cell.
    auto moveTo = [&](int rowIndex, int dx) {
        const CRect cell = grid.GetRow(rowIndex)->GetItem(0)->GetRect();
        MSG msg = {grid.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + dx, cell.CenterPoint().y)};
        grid.PreTranslateMessage(&msg);
        return msg.lParam;
    };
    const LPARAM at = moveTo(0, 5);
    ASSERT_TRUE(tip.IsWindowVisible());
    // The press hides the tip and marks this cell: later moves within it bring no tip, until the
    // mouse enters the other cell.
    MSG press = {grid.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at};
    grid.PreTranslateMessage(&press);
    ASSERT_FALSE(tip.IsWindowVisible());
    moveTo(0, 7);
    EXPECT_FALSE(tip.IsWindowVisible()) << "the same cell";
    EXPECT_NE(grid.m_hWnd, ::GetCapture()) << "no tip shown, no mouse kept";
    // Even with a new text the same cell shows no tip again.
    grid.GetRow(0)->GetItem(0)->SetValue(COleVariant(L"Another text much wider than its narrow column"), FALSE);
    moveTo(0, 9);
    EXPECT_FALSE(tip.IsWindowVisible()) << "the same cell, a new text";
    moveTo(1, 7);
    EXPECT_TRUE(tip.IsWindowVisible()) << "another cell";
    ::ReleaseCapture();
}

namespace {

// An item whose copied text differs from the text it shows.
class CopyTextItem : public CLxGridItem {
    // Lets the grid create the item from its runtime class, which is how SetDefaultItemClass is
    // told about it.
    DECLARE_DYNCREATE(CopyTextItem)
public:
    CString GetClipboardText() override { return L"copied: " + GetLabel(); }
};
IMPLEMENT_DYNCREATE(CopyTextItem, CLxGridItem)

// A caption row whose exported text differs from its caption.
class ExportTextRow : public CLxGridCaptionRow {
public:
    ExportTextRow() : CLxGridCaptionRow(L"caption") {}
    CString GetExportText() override { return L"exported caption"; }
};

} // namespace

// The tip shows a cell's text for copying and a row's exported text, which a derived item or row may change.
TEST_F(GridWindow, InplaceToolTip_ShowsTheCopiedTextOfACellAndTheExportedTextOfARow)
{
    grid.InsertColumn(0, L"narrow", 40);
    // Must come before CreateRow, since the row's items are made there. The cast check below
    // confirms that the class was used.
    grid.SetDefaultItemClass(RUNTIME_CLASS(CopyTextItem));
    CLxGridRow* row = grid.CreateRow(1);
    ASSERT_NE(nullptr, dynamic_cast<CopyTextItem*>(row->GetItem(0)));
    row->GetItem(0)->SetValue(COleVariant(L"A text much wider than its narrow column"), FALSE);
    grid.AddRow(row, FALSE);
    auto* caption = new ExportTextRow;
    // From here on the grid owns the row and frees it with the others.
    grid.AddRow(caption, FALSE);
    Size(400, 300);
    grid.SyncRowPosition(caption);
    CLxInplaceToolTipCtrl& tip = grid.GetInplaceToolTip();
    // Both expected texts differ from what is drawn, so finding them in the tip proves that the
    // overridden methods supplied them.
    struct Case {
        const char* name;
        CPoint point;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"cell", row->GetItem(0)->GetValueRect().CenterPoint(), L"copied: A text much wider than its narrow column"},
        {"caption row", caption->GetTextRect().CenterPoint(), L"exported caption"},
    };
    for (const Case& c : cases) {
        // Hides the tip of the case before, so that it cannot pass for the new one.
        tip.Deactivate();
        grid.UpdateInplaceToolTip(c.point);
        EXPECT_TRUE(tip.IsWindowVisible()) << c.name;
        EXPECT_EQ(CString(c.text), tip.GetText()) << c.name;
    }
    tip.Deactivate();
    ::ReleaseCapture();
}
