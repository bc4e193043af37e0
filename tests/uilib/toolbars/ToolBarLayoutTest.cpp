// Tool bar layout in a real frame: button rectangles, row breaks, bar sizes, large icons and the customise room.
#include "ToolbarFixture.h"

#include "uilib/toolbars/CustomizeButton.h"

#include <vector>

namespace {

// Borders 1, 1, 1, 1 with the four border bits, and the gripper's 7 pixels on the left.
constexpr int kBordersAcross = 1 + 1 + 7 + 1 + 1;
constexpr int kBordersDown = 1 + 1 + 1 + 1;

class ToolBarLayoutTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1),
                                    0xE800));
    }

    // Buttons with images (one column wide each); a 0 in the list makes a separator.
    void AddButtons(const std::vector<UINT>& ids)
    {
        int image = 0;
        for (UINT id : ids) {
            if (id == 0)
                ASSERT_GE(bar.InsertSeparator(), 0);
            else
                ASSERT_GE(bar.InsertButton(new CLxToolbarButton(id, image++)), 0);
        }
    }

    void SizeClient(int width, int height)
    {
        bar.SetWindowPos(nullptr, 0, 0, width + kBordersAcross, height + kBordersDown,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    std::vector<int> Wraps() const
    {
        std::vector<int> wraps;
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (bar.GetButton(i)->m_wrap)
                wraps.push_back(i);
        }
        return wraps;
    }

    CLxToolBar bar;
};

// A button the bar may be given as its customise button.
class LayoutChevron : public CLxToolbarButton
{
    DECLARE_DYNCREATE(LayoutChevron)
};
IMPLEMENT_DYNCREATE(LayoutChevron, CLxToolbarButton)

} // namespace

TEST_F(ToolBarLayoutTest, ButtonsFollowEachOtherOneRowDown)
{
    AddButtons({100, 101, 0, 102});
    SizeClient(300, 30);
    const CSize cell(bar.GetColumnWidth(), bar.GetRowHeight());
    EXPECT_EQ(CSize(23, 22), bar.GetButtonSize());
    CRect client;
    bar.GetClientRect(client);
    const int x = client.left + 1;
    const int top = client.top;
    EXPECT_EQ(CRect(x, top, x + cell.cx, top + cell.cy), bar.GetButton(0)->m_rect);
    EXPECT_EQ(CRect(x + cell.cx, top, x + 2 * cell.cx, top + cell.cy), bar.GetButton(1)->m_rect);
    EXPECT_EQ(CRect(x + 2 * cell.cx, top, x + 2 * cell.cx + 8, top + cell.cy), bar.GetButton(2)->m_rect);
    EXPECT_EQ(CRect(x + 2 * cell.cx + 8, top, x + 3 * cell.cx + 8, top + cell.cy), bar.GetButton(3)->m_rect);
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_FALSE(bar.GetButton(i)->IsHidden()) << i;
}

TEST_F(ToolBarLayoutTest, SeparatorsStartingARowOrFollowingASeparatorTakeNoRoom)
{
    AddButtons({100, 0, 101, 102});
    ASSERT_EQ(2, bar.InsertSeparator(2)); // two separators in a row
    bar.GetButton(4)->m_wrap = TRUE;      // the last separator would start the second row
    ASSERT_EQ(5, bar.InsertSeparator(5));
    ASSERT_GE(bar.InsertButton(new CLxToolbarButton(103, 3)), 0);
    SizeClient(300, 60);
    EXPECT_FALSE(bar.GetButton(1)->IsHidden());
    EXPECT_TRUE(bar.GetButton(2)->IsHidden());
    EXPECT_EQ(0, bar.GetButton(2)->m_rect.Width());
    EXPECT_EQ(bar.GetButton(2)->m_rect.left, bar.GetButton(3)->m_rect.left);
    EXPECT_TRUE(bar.GetButton(5)->IsHidden());
    CRect client;
    bar.GetClientRect(client);
    // The second row starts at the left, one row and the 5-pixel gap lower.
    EXPECT_EQ(client.left + 1, bar.GetButton(6)->m_rect.left);
    EXPECT_EQ(client.top + bar.GetRowHeight() + 5, bar.GetButton(6)->m_rect.top);
}

TEST_F(ToolBarLayoutTest, WrappingBreaksRowsAtTheWidth)
{
    AddButtons({100, 101, 102, 103, 104});
    struct Case
    {
        int width;
        int rows;
        std::vector<int> wraps;
    };
    const Case cases[] = {
        {32767, 1, {}},
        {115, 1, {}},
        {114, 2, {3}},
        {50, 3, {1, 3}},
        {0, 5, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rows, bar.WrapButtons(c.width, 32767)) << c.width;
        EXPECT_EQ(c.wraps, Wraps()) << c.width;
    }
}

TEST_F(ToolBarLayoutTest, SizingToAWidthFindsTheNarrowestWidthWithTheSameRows)
{
    AddButtons({100, 101, 102, 103, 104});
    // 100 pixels hold four buttons (two rows); three a row still give two rows.
    bar.SizeToolBar(100, FALSE);
    EXPECT_EQ((std::vector<int>{2}), Wraps());
    const CSize size = bar.CalcDynamicSize(FALSE);
    EXPECT_EQ(CSize(1 + 3 * 23, 22 + 5 + 22), size);
}

TEST_F(ToolBarLayoutTest, SizingToAHeightKeepsTheRowsWithinIt)
{
    AddButtons({100, 101, 102, 103, 104});
    bar.SizeToolBar(22 + 5 + 22, TRUE);
    EXPECT_LE(bar.CalcDynamicSize(FALSE).cy, 22 + 5 + 22);
    EXPECT_EQ(1u, Wraps().size());
}

TEST_F(ToolBarLayoutTest, LayoutSizesAddBordersAndStretch)
{
    AddButtons({100, 101, 0, 102});
    const int width = 1 + 3 * 23 + 8;
    EXPECT_EQ(CSize(width + kBordersAcross, 22 + kBordersDown), bar.CalcLayout(0x02));
    EXPECT_EQ(CSize(32767, 22 + kBordersDown), bar.CalcLayout(0x03));
    EXPECT_EQ(CSize(32767, 22 + kBordersDown), bar.CalcStretchSize(TRUE, TRUE));
    // Docked vertically the length is 0: one button a row, the separator ending the second row takes no room.
    const CSize narrow = bar.CalcLayout(0x10 | 0x02);
    EXPECT_EQ(1 + 23 + kBordersAcross, narrow.cx);
    EXPECT_EQ(3 * 22 + 2 * 5 + kBordersDown, narrow.cy);
    // Laid out vertically every button is stacked; the separator is 8 pixels high.
    EXPECT_EQ(CSize(23, 1 + 3 * 22 + 8), bar.CalcDynamicSize(TRUE));
}

TEST_F(ToolBarLayoutTest, FixedSizeBarKeepsItsRows)
{
    AddButtons({100, 101, 102});
    bar.GetButton(0)->m_wrap = TRUE;
    bar.SetBarStyle(bar.GetBarStyle() | 0x2);
    EXPECT_EQ(CSize(1 + 2 * 23 + kBordersAcross, 22 + 5 + 22 + kBordersDown), bar.CalcLayout(0x02));
    EXPECT_EQ((std::vector<int>{0}), Wraps());
}

TEST_F(ToolBarLayoutTest, LargeIconsDoubleTheSizesAndReLayTheBars)
{
    AddButtons({100, 101});
    SizeClient(300, 60);
    CLxToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(CSize(46, 44), CLxToolBar::LargeButtonSize);
    EXPECT_EQ(CSize(32, 30), CLxToolBar::LargeImageSize);
    EXPECT_EQ(CSize(46, 44), bar.GetButtonSize());
    EXPECT_EQ(CSize(32, 30), bar.GetImageSize());
    EXPECT_EQ(46, bar.GetButton(1)->m_rect.left - bar.GetButton(0)->m_rect.left);
    CLxToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(CSize(23, 22), bar.GetButtonSize());
    EXPECT_EQ(23, bar.GetButton(1)->m_rect.left - bar.GetButton(0)->m_rect.left);
    bar.SetUseLargeImages(FALSE);
    CLxToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(CSize(23, 22), bar.GetButtonSize());
    CLxToolBar::SetLargeIcons(FALSE);
}

TEST_F(ToolBarLayoutTest, DockedBarReservesTheCustomiseButtonsRoom)
{
    AddButtons({100, 101, 102, 103, 104});
    auto* chevron = new LayoutChevron;
    chevron->m_nID = 41100;
    chevron->m_imageIndex = 5;
    ASSERT_EQ(5, bar.InsertButton(chevron));
    bar.SetCustomizeButton(chevron);
    SizeClient(1 + 4 * 23 + 23, 30);
    CRect client;
    bar.GetClientRect(client);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(bar.GetButton(i)->IsHidden()) << i;
    EXPECT_TRUE(bar.GetButton(4)->IsHidden());
    EXPECT_FALSE(chevron->IsHidden());
    EXPECT_EQ(client.right - 1, chevron->m_rect.right);
    EXPECT_EQ(client.right - 23, chevron->m_rect.left);
    // Wider, every button fits beside it.
    SizeClient(1 + 6 * 23, 30);
    EXPECT_FALSE(bar.GetButton(4)->IsHidden());
}

// A customise button with no command and nothing hidden has nothing to show: placing the buttons measures it
// but leaves it measuring nothing, so the bar's size keeps no room for it.
TEST_F(ToolBarLayoutTest, PlacingTheButtonsKeepsTheCustomiseButtonsNothingToShow)
{
    AddButtons({100, 101});
    bar.EnableCustomizeButton(TRUE, 0, L"Customize");
    auto* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetButton(2));
    ASSERT_NE(nullptr, chevron);
    SizeClient(300, 30);
    const CSize size = bar.CalcLayout(0x02);
    EXPECT_EQ(CSize(1 + 2 * 23 + kBordersAcross, 22 + kBordersDown), size);
    ASSERT_TRUE(chevron->IsNothingToShow());
    SizeClient(280, 30); // places the buttons again
    EXPECT_TRUE(chevron->IsNothingToShow());
    EXPECT_EQ(CSize(1 + 2 * 23, 22), bar.CalcDynamicSize(FALSE));
    EXPECT_TRUE(chevron->IsHidden());
}

TEST_F(ToolBarLayoutTest, TextLabelsMakeTallerRows)
{
    AddButtons({100, 101});
    bar.SetButtonText(0, L"Add");
    bar.SetButtonText(1, L"Export");
    SizeClient(300, 80);
    bar.EnableTextLabels(TRUE);
    EXPECT_TRUE(bar.GetButton(0)->m_textLabel);
    EXPECT_TRUE(bar.LabelsRaiseRows());
    EXPECT_GT(bar.GetLabelRowHeight(), 22);
    EXPECT_EQ(bar.GetLabelRowHeight(), bar.GetRowHeight());
    EXPECT_EQ(bar.GetLabelRowHeight(), bar.GetButton(0)->m_rect.Height());
    EXPECT_EQ(bar.GetLabelRowHeight(), bar.GetButton(1)->m_rect.Height());
    bar.EnableTextLabels(FALSE);
    EXPECT_FALSE(bar.GetButton(0)->m_textLabel);
}

// Laid out again outside a dock bar, a stretched bar takes its parent's whole width, or no more than the maximum
// length a derived bar sets.
TEST_F(ToolBarLayoutTest, AStretchedBarTakesItsParentsWidthUpToItsMaximumLength)
{
    class CappedBar : public CLxToolBar {
    public:
        int GetMaxStretchLength() const override { return cap; }
        int cap = 0;
    };
    frame.SetWindowPos(nullptr, 0, 0, 640, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    frame.GetClientRect(client);
    ASSERT_GT(client.Width(), 150);
    const struct {
        int cap;
        int width;
    } cases[] = {{0, client.Width()}, {150, 150}, {5000, client.Width()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        CappedBar capped;
        capped.cap = c.cap;
        ASSERT_TRUE(
            capped.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
        ASSERT_GE(capped.InsertButton(new CLxToolbarButton(100, 0)), 0);
        capped.AdjustLayout();
        CRect window;
        capped.GetWindowRect(window);
        EXPECT_EQ(c.width, window.Width());
        EXPECT_EQ(22 + kBordersDown, window.Height());
        capped.DestroyWindow();
    }
}
