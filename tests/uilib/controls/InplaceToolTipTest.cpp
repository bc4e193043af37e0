// The in-place tooltip: placement over its item, the work area, and mouse actions passed to its owner.
#include "uilib/controls/InplaceToolTipCtrl.h"
#include "tests/HostWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks an in-place tip against a popup owner at known screen coordinates. The owner stores the
// mouse messages that reach it, with their points, before default handling. The fixture creates
// the owner first because the tip is created from it, and reads the work area that the placement
// tests measure against. Tests place the tip with Track and read back its window rectangle, or
// hand messages straight to PreTranslateMessage without a message loop.
class ClickOwner : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
            seen.push_back({message, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    struct Seen {
        UINT message;
        CPoint point;
    };
    std::vector<Seen> seen;
};

class InplaceToolTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreatePopupOwner(owner, CRect(100, 100, 400, 300), WS_VISIBLE));
        ASSERT_TRUE(tip.Create(&owner));
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    }
    void TearDown() override
    {
        // The tip goes first: it is owned by the other window, and Windows destroys owned windows
        // together with their owner.
        tip.DestroyWindow();
        owner.DestroyWindow();
    }
    CRect Window()
    {
        CRect rect;
        tip.GetWindowRect(rect);
        return rect;
    }

    ClickOwner owner;
    CLxInplaceToolTipCtrl tip;
    CRect work;
};

} // namespace

TEST_F(InplaceToolTipTest, Create_MakesAHiddenPopupOwnedByTheOwner)
{
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(DWORD(WS_POPUP), tip.GetStyle() & (WS_POPUP | WS_CHILD | WS_BORDER | WS_CAPTION));
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(tip.m_hWnd, GW_OWNER));
}

TEST_F(InplaceToolTipTest, Track_TheSameItemAndTextLeavesTheTip_DeactivateLetsItShowAgain)
{
    const CRect item(150, 150, 200, 170);
    tip.Track(item, L"A longer text than the item");
    ASSERT_TRUE(tip.IsWindowVisible());
    const CRect first = Window();
    EXPECT_EQ(item.left, first.left);
    EXPECT_EQ(item.top, first.top);
    EXPECT_EQ(item.Height(), first.Height());
    EXPECT_GT(first.Width(), item.Width());
    // Hiding the window from outside leaves the tip's remembered rectangle and text alone, so the
    // same Track call finds nothing new and does not show it.
    tip.ShowWindow(SW_HIDE);
    tip.Track(item, L"A longer text than the item");
    EXPECT_FALSE(tip.IsWindowVisible()) << "the same rectangle and text change nothing";
    tip.Deactivate();
    EXPECT_TRUE(tip.GetText().IsEmpty());
    tip.Track(item, L"A longer text than the item");
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(first, Window());
}

TEST_F(InplaceToolTipTest, Track_KeepsTheTipInsideTheWorkArea)
{
    CString wide;
    // 400 times 5 characters gives a text of 2000, far wider than the work area.
    for (int i = 0; i < 400; ++i)
        wide += L"wide ";
    tip.Track(CRect(work.left + 10, work.top + 40, work.left + 60, work.top + 60), wide);
    EXPECT_EQ(work.Width(), Window().Width()) << "clipped to the work area's width";
    EXPECT_EQ(work.left, Window().left);

    // The item is 20 high and lies wholly above the work area, so the tip has to be shifted, not
    // cut.
    tip.Track(CRect(work.left + 10, work.top - 30, work.left + 60, work.top - 10), L"above");
    EXPECT_EQ(work.top, Window().top) << "moved down to the top edge";
    EXPECT_EQ(20, Window().Height()) << "keeping its height";
}

TEST_F(InplaceToolTipTest, AClickHidesTheTipAndReachesTheOwnerAtTheSamePoint_AMoveKeepsIt)
{
    tip.Track(CRect(150, 150, 200, 170), L"A longer text than the item");
    ASSERT_TRUE(tip.IsWindowVisible());
    MSG move = {tip.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)};
    EXPECT_TRUE(tip.PreTranslateMessage(&move));
    EXPECT_TRUE(tip.IsWindowVisible());
    MSG click = {tip.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)};
    EXPECT_TRUE(tip.PreTranslateMessage(&click));
    EXPECT_FALSE(tip.IsWindowVisible());
    // The move is seen[0]: it was passed on too, although it left the tip showing.
    ASSERT_EQ(2u, owner.seen.size());
    EXPECT_EQ(UINT(WM_LBUTTONDOWN), owner.seen[1].message);
    // The tip's corner is at 150 and the owner's at 100, so the tip's point (5, 6) becomes (55,
    // 56) in the owner.
    EXPECT_EQ(CPoint(150 - 100 + 5, 150 - 100 + 6), owner.seen[1].point);
    MSG key = {tip.m_hWnd, WM_KEYDOWN, VK_SPACE, 0};
    EXPECT_FALSE(tip.PreTranslateMessage(&key));
}
