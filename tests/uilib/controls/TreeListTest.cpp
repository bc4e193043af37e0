// Tree and list controls in a dialog: look colours, sorting by column clicks with header marks, column shading;
// and a picture of the whole dialog with every control in its states.
#include "ControlsDialog.h"
#include "EditsDialog.h"
#include "SmallControlsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

namespace {

// Tests tree and list controls in a real dialog and ends with a picture of all its controls. The
// fixture fills a list view with four rows, and its helpers send the notifications and mouse
// messages a user would cause, then read back order, header marks and rectangles. Colours are
// checked by having controls paint into memory surfaces and comparing pixels with those of the
// look or the global data. A test that changes the global data must restore it, as it outlives the
// dialog. This id identifies the list view in the hand-made notifications.
constexpr UINT kListViewId = 5211;

class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance();
        ASSERT_TRUE(dlg.CreateOnTop());
        dlg.listView.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        dlg.listView.InsertColumn(1, L"Size", LVCFMT_LEFT, 80);
        // Neither column is in order at the start, so a sort by name or by size has to move rows.
        const wchar_t* rows[][2] = {{L"delta", L"2"}, {L"alpha", L"9"}, {L"charlie", L"1"}, {L"bravo", L"5"}};
        for (int i = 0; i < 4; ++i) {
            dlg.listView.InsertItem(LVIF_TEXT | LVIF_PARAM, i, rows[i][0], 0, 0, 0, 100 + i);
            dlg.listView.SetItemText(i, 1, rows[i][1]);
        }
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // Sends the parent the notification that a click on a column header causes. There is no item
    // in it, hence -1. As it is sent and not posted, the sorting is done when the call returns.
    void ClickColumn(int column)
    {
        NMLISTVIEW notify = {};
        notify.hdr.hwndFrom = dlg.listView.m_hWnd;
        notify.hdr.idFrom = kListViewId;
        notify.hdr.code = LVN_COLUMNCLICK;
        notify.iItem = -1;
        notify.iSubItem = column;
        dlg.SendMessage(WM_NOTIFY, kListViewId, reinterpret_cast<LPARAM>(&notify));
    }
    // Joins a column's texts from top to bottom, so the row order can be compared as one string.
    // The last space is trimmed.
    CString Column(int column)
    {
        CString all;
        for (int i = 0; i < dlg.listView.GetItemCount(); ++i)
            all += dlg.listView.GetItemText(i, column) + L" ";
        return all.Trim();
    }
    // 1 is ascending, -1 is descending and 0 means the column has no mark.
    int HeaderMark(int column) { return dlg.listView.GetColumnSortState(column); }
    HWND Header() { return reinterpret_cast<HWND>(dlg.listView.SendMessage(LVM_GETHEADER)); }
    // The rectangle is in the header's client coordinates, so its points can go straight into
    // HeaderMouse.
    CRect HeaderItem(int column)
    {
        CRect rect;
        ::SendMessageW(Header(), HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    void HeaderMouse(UINT message, CPoint point, WPARAM keys = 0)
    {
        ::SendMessageW(Header(), message, keys, MAKELPARAM(point.x, point.y));
    }

    CEditsDialog dlg;
};

TEST_F(TreeListTest, ColumnClicks_SortAscendingThenDescending)
{
    struct Case
    {
        int column;
        const wchar_t* names;
        int mark0, mark1;
    };
    // The cases depend on each other and must run in this order, as each click starts from the
    // state left by the one before. By size the order is 1, 2, 5, 9, which puts the names as
    // charlie, delta, bravo, alpha.
    const Case cases[] = {
        {0, L"alpha bravo charlie delta", 1, 0},
        {0, L"delta charlie bravo alpha", -1, 0},
        {0, L"alpha bravo charlie delta", 1, 0},
        {1, L"charlie delta bravo alpha", 0, 1}, // another column replaces the first one's mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.column);
        ClickColumn(c.column);
        EXPECT_STREQ(c.names, Column(0));
        EXPECT_EQ(c.mark0, HeaderMark(0));
        EXPECT_EQ(c.mark1, HeaderMark(1));
        EXPECT_EQ(c.column, dlg.listView.sortColumn);
    }
}

// The list view's own header is replaced by the library header: a click sorts and the header paints the raised
// items and the sort arrow through the look; a divider drag resizes the list's column.
TEST_F(TreeListTest, ListHeaderIsTheLibraryHeader_ClickedAndDragged)
{
    // In a dialog the header takes the button colours.
    GlobalUiData& g = g_globalUiData;
    // Three clearly different colours, so each pixel read later can be told apart as shadow,
    // highlight or face.
    g.btnShadowColor = RGB(120, 0, 0);
    g.btnHighlightColor = RGB(250, 250, 240);
    g.btnFaceColor = RGB(200, 190, 180);
    // The brush does not follow the colour by itself. The old one must be deleted before the same
    // object can take a new one.
    g.brBtnFace.DeleteObject();
    g.brBtnFace.CreateSolidBrush(g.btnFaceColor);
    dlg.listView.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    ASSERT_NE(nullptr, Header());
    EXPECT_EQ(Header(), dlg.listView.GetHeaderCtrl().GetSafeHwnd()) << "the list's header is subclassed";

    const CPoint centre = HeaderItem(1).CenterPoint();
    // Move, press and release at one point make a click and not a drag.
    HeaderMouse(WM_MOUSEMOVE, centre);
    HeaderMouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
    HeaderMouse(WM_LBUTTONUP, centre);
    EXPECT_STREQ(L"charlie delta bravo alpha", Column(0));
    EXPECT_EQ(1, HeaderMark(1));

    CRect client;
    ::GetClientRect(Header(), client);
    // Green is none of the header's colours here, so a place the header leaves unpainted would not
    // match.
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    ::SendMessageW(Header(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    for (int i = 0; i < 2; ++i) {
        const CRect item = HeaderItem(i);
        // The highlight is expected on the left edge and the shadow on the right. Item rectangles
        // exclude their right side, so the last column of pixels is at right - 1.
        EXPECT_EQ(g.btnHighlightColor, surface.Color(item.left, item.top + 3)) << "raised item " << i;
        EXPECT_EQ(g.btnShadowColor, surface.Color(item.right - 1, item.top + 3)) << "raised item " << i;
    }
    auto arrowArea = [&](int index) { return HeaderArrowArea(HeaderItem(index)); };
    const CRect arrow = arrowArea(1);
    // An arrow shows as pixels that are not the face colour, so fewer face pixels than the whole
    // area must be found. The unsorted column below has to be face colour throughout.
    EXPECT_LT(surface.CountColor(arrow, g.btnFaceColor), arrow.Width() * arrow.Height())
        << "arrow of the sorted column";
    const CRect none = arrowArea(0);
    EXPECT_EQ(none.Width() * none.Height(), surface.CountColor(none, g.btnFaceColor)) << "no arrow elsewhere";

    const CRect first = HeaderItem(0);
    // One pixel inside the right edge of the first item, close enough to the divider to take hold
    // of it. Dragging by 30 turns the width of 120 into 150.
    const CPoint divider(first.right - 1, first.CenterPoint().y);
    HeaderMouse(WM_MOUSEMOVE, divider);
    HeaderMouse(WM_LBUTTONDOWN, divider, MK_LBUTTON);
    HeaderMouse(WM_MOUSEMOVE, CPoint(divider.x + 30, divider.y), MK_LBUTTON);
    HeaderMouse(WM_LBUTTONUP, CPoint(divider.x + 30, divider.y));
    EXPECT_EQ(150, dlg.listView.GetColumnWidth(0));
    EXPECT_EQ(1, HeaderMark(1)) << "a drag does not sort";
    // Loads the system colours again, so the test colours do not stay in the shared data for later
    // tests.
    g.UpdateSysColors();
}

TEST_F(TreeListTest, SortedColumnIsShaded)
{
    dlg.listView.markSortedColumn = TRUE;
    ClickColumn(1);
    CRect client;
    dlg.listView.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    // The shading belongs to the background, so erasing into the surface is enough and no rows are
    // drawn over it.
    dlg.listView.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
    CRect column;
    dlg.listView.GetHeaderCtrl().GetItemRect(1, column);
    // Three pixels above the bottom edge, in the part of the background below the rows.
    const int y = client.bottom - 3;
    EXPECT_EQ(dlg.listView.GetSortedColumnColor(), surface.Color(column.CenterPoint().x, y));
    // Ten pixels left of the second column lies within the first, which is 120 wide.
    EXPECT_NE(dlg.listView.GetSortedColumnColor(), surface.Color(column.left - 10, y)) << "other columns unshaded";
}

TEST_F(TreeListTest, TreeColoursFollowTheMode)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    dlg.tree.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    // The look is asked with the same tree, and the control must report the very colour it gives.
    EXPECT_EQ(look->GetTreeBackgroundColor(&dlg.tree, FALSE, FALSE),
              static_cast<COLORREF>(dlg.tree.SendMessage(TVM_GETBKCOLOR)));
    EXPECT_EQ(look->GetTreeLineColor(&dlg.tree, FALSE), static_cast<COLORREF>(dlg.tree.SendMessage(TVM_GETLINECOLOR)));
    dlg.tree.SendMessage(LXM_ONSETCONTROLVMMODE, FALSE);
    // The tree view answers -1 when it has no background colour of its own; for the lines the same
    // state is CLR_DEFAULT. Leaving the mode must therefore remove the colours and not set others.
    EXPECT_EQ(static_cast<COLORREF>(-1), static_cast<COLORREF>(dlg.tree.SendMessage(TVM_GETBKCOLOR)));
    EXPECT_EQ(CLR_DEFAULT, static_cast<COLORREF>(dlg.tree.SendMessage(TVM_GETLINECOLOR)));
}

// A tree that reports the double-buffer style (this system's tree view does not keep it).
class DoubleBufferedTree : public CLxTreeCtrl {
public:
    BOOL doubleBuffered = TRUE;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only this query is answered here, so a test can switch the style on and off; other
        // messages go to the real control.
        if (message == TVM_GETEXTENDEDSTYLE)
            return doubleBuffered ? TVS_EX_DOUBLEBUFFER : 0;
        return CLxTreeCtrl::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TreeListTest, DoubleBufferedTreeAndListRepaintTheBarsOnEveryKeyboardMessage)
{
    DoubleBufferedTree tree;
    // Created without WS_VISIBLE, as the tree is only asked questions and never painted.
    ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 60, 60), &dlg, 5299));
    // The style is added to those already set, because the call replaces the whole set.
    dlg.listView.SetExtendedStyle(dlg.listView.GetExtendedStyle() | LVS_EX_DOUBLEBUFFER);
    struct Case {
        UINT message;
        BOOL redraws;
    };
    // The keyboard range counts with both ends included, so the values just below WM_KEYFIRST and
    // just above WM_KEYLAST are the ones that must be refused.
    const Case cases[] = {{WM_KEYDOWN, TRUE}, {WM_SYSDEADCHAR, TRUE},  {0x108, TRUE},
                          {WM_UNICHAR, TRUE}, {WM_KEYLAST + 1, FALSE}, {WM_KEYFIRST - 1, FALSE}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.redraws, tree.IsRedrawMessage(c.message, 0, 0)) << std::hex << c.message;
        EXPECT_EQ(c.redraws, dlg.listView.IsRedrawMessage(c.message, 0, 0)) << std::hex << c.message;
    }
    // The same message was accepted above, so the changed answer can only come from the style.
    tree.doubleBuffered = FALSE;
    EXPECT_FALSE(tree.IsRedrawMessage(WM_UNICHAR, 0, 0)) << "only a double-buffered tree";
    tree.DestroyWindow();
}

TEST_F(TreeListTest, ListModeMessageReachesHeaderAndBackground)
{
    // The list must show that it took the mode and pass its background colour on to the control;
    // switching back gives the system's window colour.
    dlg.listView.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(dlg.listView.visualManagerMode);
    EXPECT_EQ(dlg.listView.GetListBkColor(), dlg.listView.GetBkColor());
    dlg.listView.SendMessage(LXM_ONSETCONTROLVMMODE, FALSE);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), dlg.listView.GetBkColor());
}

// Every child printed alone (frame, client and children) and copied to its place over the dialog's background.
void PrintChildren(CWnd& dialog, TestSurface& surface, CPoint at)
{
    CRect client;
    dialog.GetClientRect(client);
    // The dialog's own background is painted first, so the gaps between the children are filled.
    TestSurface background(client.Width(), client.Height());
    dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(background.Dc().GetSafeHdc()));
    ::BitBlt(surface.Dc().GetSafeHdc(), at.x, at.y, client.Width(), client.Height(), background.Dc().GetSafeHdc(), 0,
             0, SRCCOPY);
    // Goes through the direct children only; PRF_CHILDREN has each of them print its own children.
    for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        ::GetWindowRect(child, rect);
        dialog.ScreenToClient(rect);
        // WM_PRINT draws from the window's own corner, so each child gets a surface of its size
        // and is then copied to its place.
        TestSurface alone(rect.Width(), rect.Height());
        ::SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(alone.Dc().GetSafeHdc()),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        ::BitBlt(surface.Dc().GetSafeHdc(), at.x + rect.left, at.y + rect.top, rect.Width(), rect.Height(),
                 alone.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
    }
}

TEST_F(TreeListTest, Dialog_EveryControlInItsStates_WritesPng)
{
    dlg.mask.SetMask(L"DDDDDDDDDDDDDD", L"(___) ___-____", L'_');
    dlg.mask.SetWindowText(L"(555) 12");
    dlg.browse.EnableFileBrowseButton();
    dlg.browse.SetWindowText(L"C:\\mail\\inbox.mbox");
    dlg.prompt.SetPrompt(L"Type a name");
    dlg.search.EnableSearchMode(TRUE, L"Search");
    dlg.search.SetWindowText(L"query");
    dlg.complete.SetWindowText(L"completed");
    EditColorTheme theme;
    theme.border = RGB(200, 0, 0);
    theme.background = RGB(255, 255, 220);
    dlg.themed.SetColorTheme(theme);
    dlg.themed.SetWindowText(L"themed");
    for (const wchar_t* item : {L"Red", L"Green", L"Blue"}) {
        // The three combo boxes get the same items, so their pictures differ only by kind and
        // state.
        dlg.dropDown.AddString(item);
        dlg.ownerDraw.AddString(item);
        dlg.dropList.AddString(item);
    }
    dlg.dropDown.SetCurSel(1);
    dlg.dropList.SetPrompt(L"Pick a colour");
    dlg.ownerDraw.SetCurSel(2);
    dlg.ownerDraw.SetItemIndent(2, 10);
    dlg.listBox.AddCaption(L"Fruit");
    dlg.listBox.AddString(L"Apple");
    dlg.listBox.AddString(L"Banana");
    dlg.listBox.AddSeparator();
    dlg.listBox.AddString(L"Oak");
    dlg.listBox.EnablePins();
    // Caption and separator count as items: Fruit is 0, Apple 1, Banana 2, the separator 3 and Oak
    // 4. So Oak is pinned, Banana is selected and Apple is disabled.
    dlg.listBox.SetItemPinned(4, TRUE);
    dlg.listBox.SetCurSel(2);
    dlg.listBox.EnableItem(1, FALSE);
    HTREEITEM root = dlg.tree.InsertItem(L"Mailboxes");
    dlg.tree.InsertItem(L"Inbox", root);
    dlg.tree.InsertItem(L"Sent", root);
    dlg.tree.Expand(root, TVE_EXPAND);
    dlg.tree.SelectItem(root);
    dlg.listView.markSortedColumn = TRUE;
    // Sorted before a row is selected, so index 1 is bravo and not a row that the sorting moves
    // away.
    ClickColumn(0);
    dlg.listView.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    dlg.listView.SetFocus();
    // Lets the messages waiting after all these changes be handled before the first picture.
    PumpMessages(dlg.m_hWnd);

    CRect client;
    dlg.GetClientRect(client);
    // Room for two pictures, one above the other, with a gap of 4. At a client height of 300 the
    // surface is 604 high and the second picture starts at 304.
    TestSurface surface(client.Width(), client.Height() * 2 + 4, RGB(255, 0, 255));
    PrintChildren(dlg, surface, CPoint(0, 0));
    // Reaches the controls through the same message the single tests use, so the second picture
    // shows them in the look's colours.
    dlg.SendMessageToDescendants(LXM_ONSETCONTROLVMMODE, TRUE);
    PumpMessages(dlg.m_hWnd);
    PrintChildren(dlg, surface, CPoint(0, client.Height() + 4));
    EXPECT_TRUE(surface.SavePng("edits_lists_plain_and_visual_manager"));

    // The themed edit's outer frame is its border colour, the file button sits inside the edit's window.
    CRect themed;
    dlg.themed.GetWindowRect(themed);
    dlg.ScreenToClient(themed);
    // The first picture lies at (0, 0), so client coordinates are also surface coordinates. The
    // border is one pixel wide, so the next pixel must already be the background colour.
    EXPECT_EQ(RGB(200, 0, 0), surface.Color(themed.left, themed.CenterPoint().y));
    EXPECT_EQ(RGB(255, 255, 220), surface.Color(themed.left + 1, themed.CenterPoint().y));
}

} // namespace
