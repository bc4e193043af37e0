// The library menu button in a real dialog: the system menu opened by mouse and keys, the chosen command reported
// as a click, the split button's main part, and the arrow drawn for enabled and disabled buttons.
#include "framework/Pch.h"
#include "ControlsDialog.h"
#include "SmallControlsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/controls/MenuButton.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kMenuButtonId = 2210;
constexpr UINT kFirstCommand = 34210;
constexpr UINT kSecondCommand = 34211;

class MenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateOnTop());
        ASSERT_TRUE(button.Create(L"Export", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 130, 36), &dialog,
                                  kMenuButtonId));
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kFirstCommand, L"To files");
        menu.AppendMenu(MF_STRING, kSecondCommand, L"To a store");
        button.menu = menu.GetSafeHmenu();
        dialog.commands.clear();
    }
    void TearDown() override
    {
        button.DestroyWindow();
        dialog.DestroyWindow();
    }
    // Queues keys for the menu loop that the next press starts.
    void QueueKeys(std::initializer_list<UINT> keys)
    {
        for (UINT key : keys) {
            button.PostMessage(WM_KEYDOWN, key, 0);
            button.PostMessage(WM_KEYUP, key, 0xC0000001);
        }
    }
    void Press(CPoint point)
    {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpMessages(dialog.m_hWnd);
    }
    CPoint Centre() const
    {
        CRect client;
        button.GetClientRect(client);
        return client.CenterPoint();
    }

    CControlsDialog dialog;
    CLxMenuButton button;
    CMenu menu;
};

} // namespace

TEST_F(MenuButtonTest, ChosenCommandIsReportedAsOneClick)
{
    QueueKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    Press(Centre());
    EXPECT_EQ(static_cast<int>(kSecondCommand), button.menuResult);
    EXPECT_EQ(1, dialog.CountCommands(kMenuButtonId));
    EXPECT_FALSE(button.menuShown);
    EXPECT_FALSE(button.pushed);
}

TEST_F(MenuButtonTest, ClosingTheMenuWithoutAChoiceSendsNoClick)
{
    QueueKeys({VK_ESCAPE});
    Press(Centre());
    EXPECT_EQ(0, button.menuResult);
    EXPECT_EQ(0, dialog.CountCommands(kMenuButtonId));
}

TEST_F(MenuButtonTest, DownAndSpaceOpenTheMenuToo)
{
    for (UINT key : {UINT(VK_DOWN), UINT(VK_SPACE)}) {
        dialog.commands.clear();
        QueueKeys({VK_DOWN, VK_RETURN});
        button.SendMessage(WM_KEYDOWN, key, 0);
        PumpMessages(dialog.m_hWnd);
        EXPECT_EQ(static_cast<int>(kFirstCommand), button.menuResult) << key;
        EXPECT_EQ(1, dialog.CountCommands(kMenuButtonId)) << key;
    }
    EXPECT_EQ(static_cast<UINT>(DLGC_WANTARROWS), static_cast<UINT>(button.SendMessage(WM_GETDLGCODE)));
}

TEST_F(MenuButtonTest, SplitButtonClicksOnItsMainPartAndOpensFromTheArrow)
{
    button.splitButton = TRUE;
    button.menuResult = 7;
    Press(CPoint(8, Centre().y));
    EXPECT_EQ(0, button.menuResult);
    EXPECT_EQ(1, dialog.CountCommands(kMenuButtonId));
    dialog.commands.clear();
    QueueKeys({VK_DOWN, VK_RETURN});
    Press(button.GetArrowRect().CenterPoint());
    EXPECT_EQ(static_cast<int>(kFirstCommand), button.menuResult);
    EXPECT_EQ(1, dialog.CountCommands(kMenuButtonId));
}

TEST_F(MenuButtonTest, DisabledButtonDrawsAGrayArrow)
{
    auto darkest = [&](BOOL enabled) {
        button.EnableWindow(enabled);
        CRect client;
        button.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 255, 255));
        PrintClientInto(button, surface.Dc());
        surface.SavePng(enabled ? "menubutton_enabled" : "menubutton_disabled");
        const CRect arrow = button.GetArrowRect();
        int least = 255 * 3;
        for (int y = arrow.top + 3; y < arrow.bottom - 3; ++y) {
            for (int x = arrow.left; x < arrow.right - 3; ++x) {
                const COLORREF c = surface.Color(x, y);
                least = std::min(least, GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
        }
        return least;
    };
    EXPECT_LT(darkest(TRUE), 150);
    EXPECT_GT(darkest(FALSE), 200);
}
