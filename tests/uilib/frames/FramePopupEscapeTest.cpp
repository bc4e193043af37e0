// Escape reaching an open popup menu through the frame's key pre-translation: the menu closes and the frame
// uses nothing of it afterwards.
#include "FrameFixture.h"

#include "tests/InputWait.h"
#include "uilib/toolbars/PopupMenu.h"
#include "tests/TestSupport.h"

namespace {

HWND g_frameEscapeMenu = nullptr;

// Destroys a menu the test could not close, so that a broken Escape fails the test instead of hanging it.
void CALLBACK FrameEscapeWatchdog(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_frameEscapeMenu != nullptr && ::IsWindow(g_frameEscapeMenu))
        ::DestroyWindow(g_frameEscapeMenu);
}

// A popup menu with no parent button over the frame; its last item opens a sub-menu.
CLxPopupMenu* OpenFramePopup(CWnd* frame)
{
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, 0x7A01, L"&First");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 0x7A02, L"&New");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    auto* popup = new CLxPopupMenu;
    return popup->CreatePopup(frame, 300, 200, menu) ? popup : nullptr;
}

} // namespace

TEST_F(FrameTest, EscapeThroughTheFrameClosesAPlainPopupMenuOrOnlyItsSubMenu)
{
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    for (const BOOL subMenu : {FALSE, TRUE}) {
        SCOPED_TRACE(subMenu ? "sub-menu" : "plain menu");
        CWnd* view = frame->GetActiveView();
        ASSERT_NE(nullptr, view);
        view->SetFocus();
        CLxPopupMenu* menu = OpenFramePopup(frame);
        ASSERT_NE(nullptr, menu);
        const HWND menuWnd = menu->GetSafeHwnd();
        g_frameEscapeMenu = menuWnd;
        NestedLoopWatchdog watchdog([] { FrameEscapeWatchdog(nullptr, 0, 0, 0); });
        PumpThroughAppLoop();
        ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu());
        HWND subWnd = nullptr;
        if (subMenu) {
            menu->SendMessage(WM_KEYDOWN, VK_END);
            menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
            PumpThroughAppLoop();
            CLxPopupMenu* sub = CLxPopupMenu::GetActiveMenu();
            ASSERT_NE(nullptr, sub);
            ASSERT_NE(menu, sub);
            subWnd = sub->GetSafeHwnd();
        }
        // The key goes to the focused view; the frame's pre-translation hands it to the menu.
        view->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PumpThroughAppLoop();
        if (subMenu) {
            EXPECT_FALSE(::IsWindow(subWnd));
            EXPECT_TRUE(::IsWindowVisible(menuWnd));
            EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
            view->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PumpThroughAppLoop();
        }
        EXPECT_FALSE(::IsWindow(menuWnd));
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
        EXPECT_TRUE(::IsWindow(frameHandle));
        EXPECT_FALSE(watchdog.Fired());
        FrameEscapeWatchdog(nullptr, 0, 0, 0);
        g_frameEscapeMenu = nullptr;
    }
}
