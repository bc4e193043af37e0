// Escape in a free-standing popup menu: the menu (or only its open sub-menu) closes and nothing freed is used.
#include "MenuBarFixture.h"

#include "tests/InputWait.h"
namespace {

HWND g_escapeWatchedMenu = nullptr;

// Destroys a menu the test could not close, so that a broken Escape fails the test instead of hanging it.
void CALLBACK EscapeWatchdog(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_escapeWatchedMenu != nullptr && ::IsWindow(g_escapeWatchedMenu))
        ::DestroyWindow(g_escapeWatchedMenu);
}

class EscapeWatch {
public:
    explicit EscapeWatch(HWND menu) { g_escapeWatchedMenu = menu; }
    ~EscapeWatch()
    {
        EscapeWatchdog(nullptr, 0, 0, 0);
        g_escapeWatchedMenu = nullptr;
    }

private:
    NestedLoopWatchdog m_watch{[] { EscapeWatchdog(nullptr, 0, 0, 0); }};
};

// A popup menu with no parent button, shown non-modal over the frame; its third item opens a sub-menu.
CLxPopupMenu* OpenPlainMenu(CWnd& parent)
{
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_MB_FIRST, L"&First");
    ::AppendMenuW(sub, MF_STRING, ID_MB_SECOND, L"&Second");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_MB_NEW, L"&New");
    ::AppendMenuW(menu, MF_STRING, ID_MB_OPEN, L"&Open");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    auto* popup = new CLxPopupMenu;
    if (!popup->CreatePopup(&parent, 300, 200, menu))
        return nullptr;
    PumpMenuMessages(60);
    return popup;
}

} // namespace

TEST_F(MenuBarTest, PopupMenu_EscapeClosesAPlainMenuOrOnlyItsSubMenu)
{
    for (const BOOL subMenu : {FALSE, TRUE}) {
        SCOPED_TRACE(subMenu ? "sub-menu" : "plain menu");
        CLxPopupMenu* menu = OpenPlainMenu(frame);
        ASSERT_NE(nullptr, menu);
        ASSERT_EQ(nullptr, menu->GetParentButton());
        const HWND menuWnd = menu->GetSafeHwnd();
        EscapeWatch watch(menuWnd);
        HWND target = menuWnd;
        HWND subWnd = nullptr;
        if (subMenu) {
            menu->SendMessage(WM_KEYDOWN, VK_UP);
            menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
            PumpMenuMessages(60);
            CLxPopupMenu* sub = ActiveMenu();
            ASSERT_NE(nullptr, sub);
            ASSERT_NE(menu, sub);
            ASSERT_EQ(menu, sub->GetParentPopupMenu());
            subWnd = target = sub->GetSafeHwnd();
        }
        // The key through the menu's own window procedure, as a frame's key routing hands it on.
        ::SendMessageW(target, WM_KEYDOWN, VK_ESCAPE, 1);
        PumpMenuMessages(60);
        if (subMenu) {
            EXPECT_FALSE(::IsWindow(subWnd));
            ASSERT_TRUE(::IsWindow(menuWnd));
            EXPECT_TRUE(::IsWindowVisible(menuWnd));
            EXPECT_EQ(menu, ActiveMenu());
            ::SendMessageW(menuWnd, WM_KEYDOWN, VK_ESCAPE, 1);
            PumpMenuMessages(60);
        }
        EXPECT_FALSE(::IsWindow(menuWnd));
        EXPECT_EQ(nullptr, ActiveMenu());
        EXPECT_TRUE(frame.commands.empty());
        EXPECT_TRUE(::IsWindow(frame.GetSafeHwnd()));
    }
}
