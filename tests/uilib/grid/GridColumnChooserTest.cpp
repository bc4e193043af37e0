// The column chooser: its size, its list of hidden columns, closing, staying on screen and dragging columns.
#include "GridFixture.h"

#include "uilib/grid/GridColumnChooser.h"
#include "uilib/grid/HeaderItemDragWnd.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>

namespace {

// Stands in for the frame above the grid and counts the hide notices that reach it. The message
// still goes on to CWnd, so counting changes nothing in how it is handled.
class ChooserOwner : public CWnd {
public:
    int hides = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_GRID_ON_HIDE_COLUMNCHOOSER)
            ++hides;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

class GridColumnChooserTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A fatal assertion in SetUp makes the test framework skip the test body, so no test runs
        // on a grid that failed to open.
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 420, 200), CRect(60, 60, 520, 320)));
        // Shown without activation, so the test run does not take the focus from the window that
        // has it.
        owner.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        // The windows go before the base fixture is torn down, the reverse of the order in SetUp.
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    // Gives the grid the asked number of columns, 60 wide, and always three text rows. The layout
    // is adjusted last, when both columns and rows are in place.
    void Columns(int count)
    {
        AddColumns(count, 60);
        for (int i = 0; i < 3; ++i)
            AddTextRow(i, count);
        grid.AdjustLayout();
    }
    // Null both when the grid has no chooser and when its chooser window is of another class, so
    // the tests assert the result before they use it.
    CLxGridColumnChooser* Chooser() { return dynamic_cast<CLxGridColumnChooser*>(grid.GetColumnChooser()); }
    // Returns the centre of a column's header item in the grid's client coordinates, ready to be
    // packed into a mouse message for the grid.
    CPoint HeaderPoint(int column)
    {
        CRect rect;
        grid.GetColumnsInfo().GetColumnRect(column, rect);
        return rect.CenterPoint();
    }

    ChooserOwner owner;
};

TEST_F(GridColumnChooserTest, ListIsFiveToTenRowsHigh)
{
    struct Case {
        int columns;
        // Expected list height in rows: the number of columns held between 5 and 10, so 3 gives 5,
        // 8 stays 8 and 14 gives 10. Each case hides just one column, so the height follows all
        // columns and not the length of the list.
        int rows;
    } cases[] = {{3, 5}, {8, 8}, {14, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        grid.DeleteAllColumns();
        grid.RemoveAll();
        // The grid keeps its chooser and shows the same one again, so the last case's chooser has
        // to go before a new one can take its size from the new column count.
        if (CWnd* old = grid.GetColumnChooser()) {
            old->DestroyWindow();
            delete old;
        }
        Columns(c.columns);
        // One hidden column gives the list an entry; with none the list window stays hidden.
        grid.GetColumnsInfo().SetColumnVisible(0, FALSE);
        grid.ShowColumnChooser(TRUE);
        CLxGridColumnChooser* chooser = Chooser();
        ASSERT_NE(chooser, nullptr);
        CRect window;
        chooser->GetWindowRect(window);
        // Twenty pixels are added to the rows. With 8 columns and items 15 high, for example, the
        // window would be 8 * 15 + 20 = 140 high.
        EXPECT_EQ(window.Height(), c.rows * chooser->GetList().GetListItemHeight() + 20);
        EXPECT_EQ(chooser->GetListWidth(), window.Width() - ::GetSystemMetrics(SM_CXHSCROLL));
        // The list fills the client area and lies inside the chooser.
        CRect list, client;
        chooser->GetList().GetWindowRect(list);
        chooser->GetClientRect(client);
        // GetWindowRect answers in screen coordinates and GetClientRect in client ones, so the
        // client area is converted before the two are compared.
        chooser->ClientToScreen(client);
        EXPECT_EQ(list, client);
    }
}

TEST_F(GridColumnChooserTest, ListsTheHiddenColumnsOrSaysThereAreNone)
{
    Columns(4);
    grid.ShowColumnChooser(TRUE);
    CLxGridColumnChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(grid.IsColumnChooserVisible());
    EXPECT_TRUE(chooser->IsListEmpty());
    EXPECT_FALSE(chooser->GetList().IsWindowVisible());
    CString caption;
    chooser->GetWindowText(caption);
    EXPECT_EQ(caption, L"Field Chooser");
    // Column 3 is hidden before column 1, yet the list names column 1 first: entries follow the
    // column index and not the order of hiding.
    grid.GetColumnsInfo().SetColumnVisible(3, FALSE);
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.UpdateColumnChooser();
    EXPECT_FALSE(chooser->IsListEmpty());
    EXPECT_TRUE(chooser->GetList().IsWindowVisible());
    ASSERT_EQ(chooser->GetList().GetCount(), 2);
    CString name;
    chooser->GetList().GetText(0, name);
    EXPECT_EQ(name, L"Column 1");
    // Each entry carries its column index as item data, which ties a listed name back to its
    // column whatever its place in the list.
    EXPECT_EQ(chooser->GetList().GetItemData(1), 3u);
}

TEST_F(GridColumnChooserTest, ClosingHidesItAndTellsTheOwner)
{
    Columns(3);
    grid.ShowColumnChooser(TRUE);
    CLxGridColumnChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    // SWP_NOSIZE makes the two zeros for the size be ignored. The chooser is moved to a place of
    // its own so that the later comparison shows that the place survives closing.
    chooser->SetWindowPos(nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect before;
    chooser->GetWindowRect(before);
    // SendMessage returns only after the close has been handled, so the count and the visibility
    // can be read at once.
    chooser->SendMessage(WM_CLOSE);
    EXPECT_EQ(owner.hides, 1);
    EXPECT_FALSE(grid.IsColumnChooserVisible());
    // Closing hides the window and keeps the object: the grid still holds the same chooser, and
    // the pointer stays good for the second showing.
    ASSERT_EQ(Chooser(), chooser);
    grid.ShowColumnChooser(TRUE);
    CRect after;
    chooser->GetWindowRect(after);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(grid.IsColumnChooserVisible());
}

// Only the user's close marks the chooser closed; one that goes with its owner frame stays marked open, for the
// state saved then, while the grid forgets it.
TEST_F(GridColumnChooserTest, OnlyTheUsersCloseMarksTheChooserClosed)
{
    struct Case {
        const char* name;
        bool userCloses;
        BOOL visibleAfter;
        int hidesAfter;
    };
    Columns(3);
    // The frame's going ends the test's windows: it comes last.
    for (const Case& c : {Case{"user closes", true, FALSE, 1}, Case{"frame goes", false, TRUE, 0}}) {
        SCOPED_TRACE(c.name);
        // The count is cleared for each case, as the user's close leaves it at 1 and the second
        // case expects 0.
        owner.hides = 0;
        // In the second case this shows again the chooser that the first case hid, so it is marked
        // open when the frame goes.
        grid.ShowColumnChooser(TRUE);
        CLxGridColumnChooser* chooser = Chooser();
        ASSERT_NE(chooser, nullptr);
        if (c.userCloses) {
            chooser->SendMessage(WM_CLOSE);
            EXPECT_EQ(Chooser(), chooser);
        } else {
            owner.DestroyWindow();
            // The window is gone with its frame but the C++ object still exists, with no handle.
            // That is why the test deletes it itself.
            EXPECT_EQ(chooser->GetSafeHwnd(), nullptr);
            EXPECT_TRUE(LxGridCtrlTestAccess::StateChooserVisible(grid));
            delete chooser;
            // Deleting the object clears the grid's pointer to it, so the grid does not keep a
            // dangling chooser.
            EXPECT_EQ(Chooser(), nullptr);
        }
        EXPECT_EQ(LxGridCtrlTestAccess::StateChooserVisible(grid), c.visibleAfter);
        EXPECT_EQ(owner.hides, c.hidesAfter);
    }
}

// The system menu offers only Move and, last, Hide in place of Close.
TEST_F(GridColumnChooserTest, SystemMenuEndsWithHide)
{
    Columns(3);
    grid.ShowColumnChooser(TRUE);
    CLxGridColumnChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    // FALSE asks for the window's own menu, with its changes; TRUE would reset it to the standard
    // menu.
    CMenu* menu = chooser->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
        EXPECT_EQ(menu->GetMenuState(command, MF_BYCOMMAND), (UINT)-1) << command;
    const int count = menu->GetMenuItemCount();
    ASSERT_GT(count, 0);
    // The last item keeps the command SC_CLOSE and only its text differs, so choosing it runs the
    // ordinary close.
    EXPECT_EQ(menu->GetMenuItemID(count - 1), (UINT)SC_CLOSE);
    CString text;
    menu->GetMenuString(count - 1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(L"&Hide"));
    // The default handling of this command sends WM_CLOSE, so the menu takes the same path as a
    // direct close: one notice to the owner and a hidden chooser.
    chooser->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(owner.hides, 1);
    EXPECT_FALSE(grid.IsColumnChooserVisible());
}

TEST_F(GridColumnChooserTest, APlaceOffScreenIsMovedIntoTheWorkArea)
{
    Columns(3);
    // The work area is that of the primary monitor in screen coordinates, without the taskbar.
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Built here instead of through ShowColumnChooser so that the test can choose the rectangle:
    // 100 by 100, reaching 70 past the right edge of the work area and 80 past its bottom.
    CLxGridColumnChooser chooser(&grid.GetColumnsInfo());
    ASSERT_TRUE(
        chooser.Create(&grid, CRect(work.right - 30, work.bottom - 20, work.right + 70, work.bottom + 80), &grid));
    CRect window;
    chooser.GetWindowRect(window);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    EXPECT_GE(window.left, work.left);
    // This chooser is a local object and ends before the grid does, so it is detached from the
    // grid first and its window destroyed after that.
    chooser.DetachGrid();
    chooser.DestroyWindow();
}

TEST_F(GridColumnChooserTest, ColumnsAreDraggedOutOfTheListAndBack)
{
    Columns(4);
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    grid.AdjustLayout();
    grid.ShowColumnChooser(TRUE);
    CLxGridColumnChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    CLxGridColumnListBox& list = chooser->GetList();
    ASSERT_EQ(list.GetCount(), 1);
    CRect item;
    list.GetItemRect(0, item);
    // Press on the listed column, move over the header's first item and release on its left half.
    CPoint target = HeaderPoint(0);
    // The item is 60 wide, so ten pixels left of its centre is still inside its left half, where a
    // drop goes in front of the column.
    target.x -= 10;
    {
        // The button counts as held for the press and the moves only; the block ends before the
        // release is sent.
        HeldKeys held({VK_LBUTTON});
        // The point is in the list's client coordinates, since the press goes to the list and not
        // to the grid.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
        // The press hands the mouse capture to the grid, which is why the moves and the release
        // below are sent to the grid.
        EXPECT_EQ(::GetCapture(), grid.GetSafeHwnd());
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x + 5, target.y));
        // The dragged item is as wide as the chooser's list, or its name where that is wider.
        ASSERT_NE(LxGridCtrlTestAccess::HeaderDragWnd(grid), nullptr);
        CRect dragRect;
        LxGridCtrlTestAccess::HeaderDragWnd(grid)->GetWindowRect(dragRect);
        CClientDC dc(&grid);
        // The name is measured in the grid's font, and the old font is selected back before the
        // device context is released.
        HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), grid.GetGridFont());
        const int text = dc.GetTextExtent(grid.GetColumnsInfo().GetColumnName(2)).cx;
        ::SelectObject(dc.GetSafeHdc(), oldFont);
        EXPECT_EQ(dragRect.Width(), std::max(chooser->GetListWidth(), text + g_globalUtils.ScaleByDPI(20)));
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    }
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    EXPECT_TRUE(grid.GetColumnsInfo().IsColumnVisible(2));
    // Column 2 now leads, so the order is 2, 0, 1, 3 when column 1 is dragged out below.
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnPosition(2), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(chooser->IsListEmpty());

    // A header item dragged out of the header onto the chooser hides its column and lists it.
    CRect chooserRect;
    chooser->GetWindowRect(chooserRect);
    CPoint drop = chooserRect.CenterPoint();
    // The chooser lies in screen coordinates while the grid's mouse messages use its client area,
    // so the drop point is converted and may fall outside the grid.
    grid.ScreenToClient(&drop);
    const CPoint from = HeaderPoint(1);
    {
        HeldKeys held({VK_LBUTTON});
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        // The first move takes the item 40 pixels down, out of the header, before it goes on to
        // the chooser.
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y + 40));
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    }
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(1));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItemData(0), 1u);
}

TEST_F(GridColumnChooserTest, ThemedChooserIsFilledLikeTheGroupByBox)
{
    // The base look fills the group-by box with the button shadow colour and names it in the bar text colour.
    constexpr COLORREF kShadow = RGB(90, 30, 140);
    g_globalUiData.btnShadowColor = kShadow;
    Columns(4);
    grid.ShowColumnChooser(TRUE);
    CLxGridColumnChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    chooser->SetThemed(TRUE);

    // No hidden column: the chooser paints its own client area.
    ASSERT_TRUE(chooser->IsListEmpty());
    // RDW_UPDATENOW paints before the call returns, so the copy taken below holds the themed look.
    chooser->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect client;
    chooser->GetClientRect(client);
    // The surface starts in a colour unlike the expected one, so a pixel that was never painted
    // fails the check.
    TestSurface empty(client.Width(), client.Height(), RGB(1, 1, 1));
    empty.CopyFromWindow(chooser->GetSafeHwnd());
    EXPECT_EQ(empty.Color(2, 2), kShadow);
    EXPECT_EQ(empty.Color(client.Width() - 3, client.Height() - 3), kShadow);

    // A hidden column: the list's background, and the colour its names are drawn in.
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.UpdateColumnChooser();
    CLxGridColumnListBox& list = chooser->GetList();
    ASSERT_TRUE(list.IsWindowVisible());
    list.GetClientRect(client);
    TestSurface back(client.Width(), client.Height(), RGB(1, 1, 1));
    // The list erases into the test surface through the device context in wParam, which shows its
    // background without the item text.
    list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(back.Dc().GetSafeHdc()));
    EXPECT_EQ(back.Color(2, 2), kShadow);
    EXPECT_EQ(back.Color(client.Width() / 2, client.Height() - 3), kShadow);
    EXPECT_EQ(list.m_clrText, GridPalette::barText);
}

TEST_F(GridColumnChooserTest, TheEmptyTextTreatsAnAmpersandAsAPrefix)
{
    // Six ampersands: "&&" stands for one shown ampersand, so three are drawn.
    grid.SetColumnChooserEmptyText(L"&&&&&&");
    Columns(4);
    grid.ShowColumnChooser(TRUE);
    CLxGridColumnChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->IsListEmpty());
    chooser->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect client;
    chooser->GetClientRect(client);
    TestSurface shown(client.Width(), client.Height(), RGB(1, 1, 1));
    shown.CopyFromWindow(chooser->GetSafeHwnd());
    // A pixel near the corner gives the background colour; every pixel that differs from it counts
    // as text.
    const COLORREF fill = shown.Color(1, 1);
    // The bounds start crossed, left at the width and right at -1, so a window without text leaves
    // right below left and the assertion after the loops reports it.
    int left = client.Width(), right = -1;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            if (shown.Color(x, y) != fill) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no text drawn";
    CClientDC dc(chooser);
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    // GetTextExtent does not treat ampersands as prefixes, so these are the widths of three and of
    // six drawn characters.
    const int three = dc.GetTextExtent(L"&&&").cx;
    const int six = dc.GetTextExtent(L"&&&&&&").cx;
    dc.SelectObject(old);
    // The two widths must differ by more than 8, or the tolerance of 3 below could not tell three
    // characters from six.
    ASSERT_GT(six - three, 8);
    // Both bounds are inside the text, hence the added 1: from 40 to 63 is 24 pixels. The
    // tolerance allows for the blank margins around the glyphs.
    EXPECT_LE(std::abs((right - left + 1) - three), 3)
        << "ink " << right - left + 1 << ", three " << three << ", six " << six;
}
