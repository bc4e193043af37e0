// The library spin button in a real window: hot and pressed halves from mouse messages, the state bits,
// the border shared with a buddy edit and the painted halves.
#include "tests/TestSurface.h"
#include "SmallControlsTestSupport.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>

namespace {

// Keeps one parent and one spin object per test. Tests read the control's pressed and hot fields
// directly, so they can check its state without painting.
class SpinButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(parent.Make()); }
    void TearDown() override { parent.DestroyWindow(); }

    void Make(DWORD style)
    {
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | style, CRect(100, 10, 120, 50), &parent, 8));
        spin.SetRange32(0, 100);
        spin.SetPos32(50);
    }
    void Send(UINT message, WPARAM keys, CPoint point)
    {
        spin.SendMessage(message, keys, MAKELPARAM(point.x, point.y));
    }
    // Packs the four fields into one number: 1 upper pressed, 2 lower pressed, 4 upper hot, 8
    // lower hot. So 0x05 is the upper half pressed and hot, and 0x0A the same for the lower half.
    int Flags() const
    {
        return (spin.upPressed ? 1 : 0) | (spin.downPressed ? 2 : 0) | (spin.upHot ? 4 : 0) | (spin.downHot ? 8 : 0);
    }

    SmallControlsParent parent;
    CLxSpinButtonCtrl spin;
};

} // namespace

TEST_F(SpinButtonTest, Halves_UpperOrRightFirst)
{
    for (DWORD style : {DWORD(0), DWORD(UDS_HORZ)}) {
        Make(style);
        CRect client, first, second;
        spin.GetClientRect(client);
        spin.GetHalves(first, second);
        // A horizontal control has its first half on the right, a vertical one at the top. For a
        // client area 20 wide and 40 high the split is at x = 10 or y = 20.
        if (style & UDS_HORZ) {
            const int middle = (client.left + client.right) / 2;
            EXPECT_EQ(CRect(middle, client.top, client.right, client.bottom), first);
            EXPECT_EQ(CRect(client.left, client.top, middle, client.bottom), second);
        } else {
            const int middle = (client.top + client.bottom) / 2;
            EXPECT_EQ(CRect(client.left, client.top, client.right, middle), first);
            EXPECT_EQ(CRect(client.left, middle, client.right, client.bottom), second);
        }
        spin.DestroyWindow();
    }
}

TEST_F(SpinButtonTest, Mouse_PressedLookFollowsTheDragAndClearsOnRelease)
{
    Make(0);
    struct Step {
        UINT message;
        WPARAM keys;
        CPoint point;
        int flags;
    };
    // With the split at y = 20, y = 5 is in the upper half and y = 30 in the lower. The release
    // clears the hot flag as well, although the pointer is still over the control.
    const Step steps[] = {
        {WM_MOUSEMOVE, 0, CPoint(10, 5), 0x04},
        {WM_LBUTTONDOWN, MK_LBUTTON, CPoint(10, 5), 0x05},
        {WM_MOUSEMOVE, MK_LBUTTON, CPoint(10, 30), 0x0A},  // the pressed look moves with the mouse
        {WM_LBUTTONUP, 0, CPoint(10, 30), 0x00},
    };
    for (const Step& s : steps) {
        Send(s.message, s.keys, s.point);
        EXPECT_EQ(s.flags, Flags()) << "message " << s.message;
    }
    // Tracking outlasts the release, since no WM_MOUSELEAVE has arrived yet.
    EXPECT_TRUE(spin.mouseTracked);
}

TEST_F(SpinButtonTest, LeavingWithTheButtonDown_KeepsPressedDropsHot)
{
    Make(0);
    Send(WM_MOUSEMOVE, 0, CPoint(10, 30));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(10, 30));
    EXPECT_EQ(0x0A, Flags());
    EXPECT_EQ(0, spin.SendMessage(WM_MOUSELEAVE, 0, 0));
    // Leaving removes the hot bit, 0x0A to 0x02, and ends tracking. The pressed bit stays until
    // the mode is cancelled.
    EXPECT_EQ(0x02, Flags());
    EXPECT_FALSE(spin.mouseTracked);
    spin.SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(0, Flags());
}

TEST_F(SpinButtonTest, DrawState_DisabledBitWithWhateverFlagsRemain)
{
    Make(0);
    spin.upPressed = TRUE;
    spin.downHot = TRUE;
    // The draw state uses the same bits as Flags, here 1 + 8, and adds 0x10 when the control is
    // disabled.
    EXPECT_EQ(0x09, spin.GetDrawState());
    spin.EnableWindow(FALSE);  // disabling cancels the mode: the flags come back only through the mouse
    EXPECT_EQ(0x10, spin.GetDrawState());
    spin.upPressed = TRUE;
    spin.downHot = TRUE;
    // Being disabled doesn't mask the other bits: 0x10 + 0x09 = 0x19.
    EXPECT_EQ(0x19, spin.GetDrawState());
}

TEST_F(SpinButtonTest, Painting_BorderOnlyWithABuddyAndStyling_PressedHalfSunken)
{
    CLxEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 30), &parent, 7));
    struct Case {
        DWORD style;
        BOOL buddy, styled;
        COLORREF corner;  // (0, 0)
        int inner;        // where the halves' frames begin
    };
    // The dark border needs both a buddy and styling, and it pushes the halves' frames in from
    // pixel 1 to pixel 2. With either one missing, the corner keeps the window colour.
    const Case cases[] = {
        {0, FALSE, TRUE, g_globalUiData.windowColor, 1},
        {UDS_ALIGNRIGHT, TRUE, FALSE, g_globalUiData.windowColor, 1},
        {UDS_ALIGNRIGHT, TRUE, TRUE, g_globalUiData.barDarkShadowColor, 2},
    };
    for (const Case& c : cases) {
        Make(c.style);
        spin.upPressed = FALSE;  // the object outlives each case's window
        if (c.buddy)
            spin.SetBuddy(&edit);
        spin.SendMessage(LXM_ONSETCONTROLVMMODE, c.styled, 0);
        CRect client;
        spin.GetClientRect(client);
        // The odd fill colour shows up at the corner if the control leaves that pixel unpainted.
        TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
        EXPECT_EQ(0, PrintClientInto(spin, surface.Dc()));
        EXPECT_EQ(c.corner, surface.Color(0, 0));
        EXPECT_EQ(g_globalUiData.barHighlightColor, surface.Color(c.inner, c.inner)) << "raised first half";
        // Setting the field directly avoids mouse messages; the second print goes over the first
        // on the same surface.
        spin.upPressed = TRUE;
        PrintClientInto(spin, surface.Dc());
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(c.inner, c.inner)) << "sunken first half";
        spin.DestroyWindow();
    }
}

TEST_F(SpinButtonTest, Erasing_MakesABuddyLibraryEditKeepItsRightGap)
{
    CLxEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 30), &parent, 7));
    Make(UDS_ALIGNRIGHT);
    spin.SetBuddy(&edit);
    EXPECT_FALSE(edit.rightGap);
    // Erasing is what tells the buddy edit about the gap: SetBuddy alone leaves rightGap unset.
    // The message is sent without a device context and must still return nonzero.
    EXPECT_TRUE(spin.SendMessage(WM_ERASEBKGND, 0, 0));
    EXPECT_TRUE(edit.rightGap);
}
