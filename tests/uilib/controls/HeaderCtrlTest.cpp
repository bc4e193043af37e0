// The library header in a real window: clicks and divider drags with the header's notifications, hot tracking,
// sort marks and the items painted through the look.
#include "framework/Pch.h"
#include "SmallControlsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/controls/HeaderCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the header notifications it gets.
class HeaderParent : public SmallControlsParent {
public:
    // The code is stored before the base class handles the message. NMHDR's code is unsigned and
    // the HDN_ values wrap below zero, so they are kept and compared as int.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
            codes.push_back(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code));
        return SmallControlsParent::WindowProc(message, wParam, lParam);
    }
    int Count(int code) const
    {
        int count = 0;
        for (int c : codes)
            count += c == code ? 1 : 0;
        return count;
    }
    std::vector<int> codes;
};

class HeaderCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make());
        // The header is 290 wide and its items take 80 + 120 + 60 = 260, which leaves a 30-pixel
        // strip after the last item for the paint test.
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_HORZ, CRect(0, 0, 290, 24), &parent, 7));
        const wchar_t* titles[] = {L"From", L"Subject", L"Date"};
        const int widths[] = {80, 120, 60};
        for (int i = 0; i < 3; ++i) {
            HDITEMW item = {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.fmt = HDF_STRING | HDF_LEFT;
            // HDITEMW has a non-const text pointer because the same struct also reads text back;
            // inserting does not write through it.
            item.pszText = const_cast<wchar_t*>(titles[i]);
            item.cxy = widths[i];
            header.InsertItem(i, &item);
        }
        // Dropping what creation and insertion may have sent lets the tests count from zero.
        parent.codes.clear();
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Sends the message straight to the header in client coordinates; the real cursor does not
    // move.
    void Mouse(UINT message, CPoint point, WPARAM keys = 0)
    {
        header.SendMessage(message, keys, MAKELPARAM(point.x, point.y));
    }
    CRect ItemRect(int index)
    {
        CRect rect;
        header.GetItemRect(index, rect);
        return rect;
    }
    int Width(int index)
    {
        HDITEMW item = {};
        item.mask = HDI_WIDTH;
        header.GetItem(index, &item);
        return item.cxy;
    }

    HeaderParent parent;
    CLxHeaderCtrl header;
};

} // namespace

TEST_F(HeaderCtrlTest, ClickPressesTheItemAndTellsTheParent)
{
    const CPoint centre = ItemRect(1).CenterPoint();
    Mouse(WM_MOUSEMOVE, centre);
    EXPECT_EQ(1, header.hotItem);
    Mouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
    EXPECT_TRUE(header.mousePressed);
    Mouse(WM_LBUTTONUP, centre);
    EXPECT_FALSE(header.mousePressed);
    EXPECT_EQ(1, parent.Count(HDN_ITEMCLICKW));
    header.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, header.hotItem);
    EXPECT_FALSE(header.mouseTracked);
}

TEST_F(HeaderCtrlTest, DraggingADividerResizesTheColumnAndKeepsTheHotItem)
{
    const CRect first = ItemRect(0);
    // Column 0 covers x 0 to 79, so this is its last pixel, close enough to the edge for the
    // header to take the press as a grip on the divider.
    const CPoint divider(first.right - 1, first.CenterPoint().y);
    Mouse(WM_MOUSEMOVE, first.CenterPoint());
    EXPECT_EQ(0, header.hotItem);
    Mouse(WM_LBUTTONDOWN, divider, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(divider.x + 30, divider.y), MK_LBUTTON);
    // While the button is down the hot item stays, wherever the mouse goes.
    EXPECT_EQ(0, header.hotItem);
    Mouse(WM_LBUTTONUP, CPoint(divider.x + 30, divider.y));
    // The press at 79 and the release at 109 widen the column by the distance moved, 80 + 30 =
    // 110. Column 1 moves right but keeps its width.
    EXPECT_EQ(110, Width(0));
    EXPECT_EQ(120, Width(1));
    EXPECT_EQ(1, parent.Count(HDN_BEGINTRACKW));
    EXPECT_EQ(1, parent.Count(HDN_ENDTRACKW));
    EXPECT_EQ(0, parent.Count(HDN_ITEMCLICKW));
}

TEST_F(HeaderCtrlTest, SortMarksFollowTheMultipleSortSwitch)
{
    struct Step {
        BOOL multiple;
        int column;
        BOOL ascending, add;
        // Expected state of the three columns: 1 ascending, -1 descending, 0 unsorted.
        int marks[3];
    };
    // The steps build on one another, so their order matters. Step 3 adds column 2 beside the -1
    // left on column 1, step 4 turns that -1 into 1 without touching column 2, and step 5, which
    // does not add, clears both.
    const Step steps[] = {
        {FALSE, 0, TRUE, FALSE, {1, 0, 0}},  {FALSE, 1, FALSE, TRUE, {0, -1, 0}}, // add ignored
        {TRUE, 2, TRUE, TRUE, {0, -1, 1}},   {TRUE, 1, TRUE, TRUE, {0, 1, 1}},
        {TRUE, 0, FALSE, FALSE, {-1, 0, 0}}, {TRUE, -1, TRUE, FALSE, {0, 0, 0}}, // a negative column clears
    };
    for (const Step& s : steps) {
        header.multipleSort = s.multiple;
        header.SetColumnSortState(s.column, s.ascending, s.add);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.marks[i], header.GetColumnSortState(i)) << "column " << s.column << " item " << i;
    }
}

TEST_F(HeaderCtrlTest, PaintsRaisedItemsLabelsAndTheSortArrow)
{
    // These globals outlive the test. The distinct values let a pixel be traced to the part that
    // drew it, and the checks below read them back from the same struct.
    GlobalUiData& g = g_globalUiData;
    g.barShadowColor = RGB(120, 0, 0);
    g.barHighlightColor = RGB(250, 250, 240);
    g.barFaceColor = RGB(200, 190, 180);
    g.btnTextColor = RGB(10, 10, 10);
    // The brush is a separate GDI object that does not follow barFaceColor. It must let go of its
    // old handle first, since MFC asserts when an object that owns one is given another.
    g.brBarFace.DeleteObject();
    g.brBarFace.CreateSolidBrush(g.barFaceColor);
    header.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    header.SetColumnSortState(1, TRUE);
    CRect client;
    header.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    PrintClientInto(header, surface.Dc());
    EXPECT_TRUE(surface.SavePng("header_sorted"));
    for (int i = 0; i < 3; ++i) {
        const CRect item = ItemRect(i);
        // Three rows down keeps clear of the item's top edge. The rectangle's right side is
        // exclusive, so its last column is right - 1.
        EXPECT_EQ(g.barHighlightColor, surface.Color(item.left, item.top + 3)) << i;
        EXPECT_EQ(g.barShadowColor, surface.Color(item.right - 1, item.top + 3)) << i;
        CRect inside(item);
        inside.DeflateRect(2, 2);
        EXPECT_GT(surface.CountColor(inside, g.btnTextColor), 5) << i;
    }
    // The arrow takes a square at the right end of the sorted column; the others have none.
    auto arrowArea = [&](int index) { return HeaderArrowArea(ItemRect(index)); };
    const CRect arrow = arrowArea(1);
    const int cells = arrow.Width() * arrow.Height();
    // With any arrow pixel drawn, fewer than all cells keep the face colour; in the unsorted
    // column next to it the count must be complete.
    EXPECT_LT(surface.CountColor(arrow, g.barFaceColor), cells);
    EXPECT_EQ(arrow.Width() * arrow.Height(), surface.CountColor(arrowArea(2), g.barFaceColor));
    // The strip after the last item is drawn as an item too: raised at its left edge.
    EXPECT_EQ(g.barHighlightColor, surface.Color(ItemRect(2).right, 3));
    g.UpdateSysColors();
}

TEST_F(HeaderCtrlTest, EmptyHeaderPaintsItsWholeWidthAsTheStrip)
{
    // Deleting from the last item backwards keeps the remaining indices valid.
    for (int i = 2; i >= 0; --i)
        header.DeleteItem(i);
    header.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    CRect client;
    header.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    PrintClientInto(header, surface.Dc());
    EXPECT_EQ(0, surface.CountColor(client, RGB(0, 255, 0)));
    EXPECT_EQ(g_globalUiData.barHighlightColor, surface.Color(0, 3));
}
