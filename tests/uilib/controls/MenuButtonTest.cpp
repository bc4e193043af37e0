// The library menu button in a real dialog: the system menu opened by mouse and keys, the chosen command reported
// as a click, the split button's main part, the arrow drawn for enabled and disabled buttons, and the popup dialog
// opened in place of the menu.
#include "framework/Pch.h"
#include "ControlsDialog.h"
#include "SmallControlsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/controls/MenuButton.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

namespace {

// Drives a CLxMenuButton through real window messages and checks its public state, the commands
// its parent dialog records and the pixels it paints. The first fixture gives the button a
// two-item menu; keys must be queued before the press, because the press does not return until the
// menu loop has ended. The second fixture gives it a popup dialog class instead and swaps the
// installed toolbar control services for a recorder, so the tests see what the button asks for and
// can make the request fail. That recorder is shared through a global setting, so each test
// restores the previous one.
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
        // The button receives only the raw handle; the CMenu member still owns the menu and
        // destroys it with the fixture.
        button.menu = menu.GetSafeHmenu();
        // Commands recorded while the controls were being created must not count as clicks.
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
        // Posted, not sent: the messages have to wait in the queue until the menu loop fetches
        // them, while sent ones would reach the button at once, before a menu exists. The key-up
        // value carries a repeat count of 1 plus the "was down" and "being released" bits.
        for (UINT key : keys) {
            button.PostMessage(WM_KEYDOWN, key, 0);
            button.PostMessage(WM_KEYUP, key, 0xC0000001);
        }
    }
    void Press(CPoint point)
    {
        // When this press opens the menu, the call returns only after the menu has closed, so the
        // button-up below arrives afterwards.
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
    // The first Down selects the first item, the second Down the second, and Return chooses it,
    // hence kSecondCommand.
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
        // Cleared in each round so that the expected count of 1 belongs to this key alone.
        dialog.commands.clear();
        // These keys go to the menu; the key sent next only opens it. One Down therefore lands on
        // the first item even when Down is also the opening key.
        QueueKeys({VK_DOWN, VK_RETURN});
        button.SendMessage(WM_KEYDOWN, key, 0);
        PumpMessages(dialog.m_hWnd);
        EXPECT_EQ(static_cast<int>(kFirstCommand), button.menuResult) << key;
        EXPECT_EQ(1, dialog.CountCommands(kMenuButtonId)) << key;
    }
    // With this answer the dialog manager leaves the arrow keys to the button instead of moving
    // the focus with them.
    EXPECT_EQ(static_cast<UINT>(DLGC_WANTARROWS), static_cast<UINT>(button.SendMessage(WM_GETDLGCODE)));
}

TEST_F(MenuButtonTest, SplitButtonClicksOnItsMainPartAndOpensFromTheArrow)
{
    button.splitButton = TRUE;
    // A leftover nonzero result, so the 0 expected below proves that a click on the main part
    // resets it.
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
    // Paints the button in the given state and returns the smallest red + green + blue sum in the
    // arrow part, from 0 for black to 765 for white. A black arrow gives 0 and passes the enabled
    // limit of 150; a mid gray of 128 per channel gives 384 and passes the disabled limit of 200.
    auto darkest = [&](BOOL enabled) {
        button.EnableWindow(enabled);
        CRect client;
        button.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 255, 255));
        PrintClientInto(button, surface.Dc());
        surface.SavePng(enabled ? "menubutton_enabled" : "menubutton_disabled");
        const CRect arrow = button.GetArrowRect();
        int least = 255 * 3;
        // The three-pixel inset at the top, bottom and right keeps dark border pixels from being
        // taken for the arrow.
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

// Without the theme the split separator's left and top edges sit pressedOffset in from the arrow part's corner
// whether or not the button is pressed; its right edge stays put.
TEST_F(MenuButtonTest, SplitSeparatorWithoutThemeHasItsLeftAndTopEdgesMovedByThePressedOffset)
{
    button.splitButton = TRUE;
    button.noWindowsTheme = TRUE;
    const GlobalUiData& g = g_globalUiData;
    // If the two colours were equal, the pixel checks could not tell one edge from the other.
    ASSERT_NE(g.darkShadowColor, g.btnHighlightColor);
    CRect client;
    button.GetClientRect(client);
    const int arrowLeft = client.right - 2 - button.GetArrowRect().Width(); // inside the two-pixel border
    for (BOOL pushed : {FALSE, TRUE}) {
        // The state is set directly, without mouse input, so only the painting is tested.
        button.pushed = button.hot = pushed;
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        PrintClientInto(button, surface.Dc());
        surface.SavePng(pushed ? "menubutton_split_pushed" : "menubutton_split");
        // Pressing shifts the content down once, and the separator's top adds the offset again.
        // With an offset of 2 down, top is 2 + 0 + 2 + 2 = 6 when plain and 2 + 2 + 2 + 2 = 8 when
        // pressed.
        const int contentTop = 2 + (pushed ? button.pressedOffset.cy : 0);
        // No pushed term here: the column is the same in both states.
        const int x = arrowLeft + button.pressedOffset.cx;
        const int top = contentTop + 2 + button.pressedOffset.cy;
        const int middle = client.Height() / 2;
        EXPECT_EQ(g.darkShadowColor, surface.Color(x, middle)) << pushed;
        EXPECT_EQ(g.darkShadowColor, surface.Color(x, top)) << pushed;
        EXPECT_NE(g.darkShadowColor, surface.Color(x, top - 1)) << pushed;
        // The right edge ignores the offset. With an offset of 2 across, the left edge at
        // arrowLeft + 2 is therefore to the right of this one.
        EXPECT_EQ(g.btnHighlightColor, surface.Color(arrowLeft + 1, middle)) << "right edge " << pushed;
        EXPECT_NE(g.btnHighlightColor, surface.Color(x + 1, middle)) << pushed;
    }
}

namespace {

// The popup area's part of a dialog popup: records each request and answers a child window standing for the
// dialog inside a popup frame (or nothing when refusing).
struct PopupDialogServices : CLxToolbarControlServices {
    CWnd* OpenMenuButtonPopupDialog(CLxMenuButton* opener, CRuntimeClass* dialogClass, UINT templateId, BOOL resizable,
                                    BOOL rightAligned, CPoint at) override
    {
        // Counted before the refusal check, so a refused request still shows up as an attempt.
        ++opens;
        this->opener = opener;
        this->dialogClass = dialogClass;
        this->templateId = templateId;
        this->resizable = resizable;
        this->rightAligned = rightAligned;
        this->at = at;
        // Copied now because the button's state may change again once this call returns.
        stateWhenOpened = opener->menuShown;
        if (refuse)
            return nullptr;
        // The hook runs before the window is created, so it gets a CWnd without a handle and may
        // only keep the pointer. A refused request never gets here.
        opener->OnBeforeShowPopupDialog(&dialog);
        // Frame and dialog are separate windows so that a test can tell which of them was told to
        // close.
        frame.CreateEx(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, CRect(at, CSize(120, 80)), nullptr, 0);
        dialog.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), &frame, 1);
        return &dialog;
    }
    // The handle is checked on each call, so a menu window that has been destroyed is no longer
    // reported.
    HWND ActivePopupMenuWindow() override { return ::IsWindow(activeMenu) ? activeMenu : nullptr; }
    // Destroying the frame takes its child dialog with it and detaches both CWnd members, which
    // can then be created again. Does nothing when no frame exists.
    void Destroy()
    {
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
    }

    int opens = 0;
    HWND activeMenu = nullptr;
    BOOL refuse = FALSE;
    CLxMenuButton* opener = nullptr;
    CRuntimeClass* dialogClass = nullptr;
    UINT templateId = 0;
    BOOL resizable = FALSE;
    BOOL rightAligned = FALSE;
    CPoint at;
    BOOL stateWhenOpened = FALSE;
    CWnd frame;
    CWnd dialog;
};

class HookedMenuButton : public CLxMenuButton {
public:
    // Records the pointers in call order; the tests compare them and never use the windows through
    // them.
    void OnBeforeShowPopupDialog(CWnd* dialog) override { shownDialogs.push_back(dialog); }
    std::vector<CWnd*> shownDialogs;
};

class MenuButtonPopupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateOnTop());
        ASSERT_TRUE(button.Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 130, 36), &dialog,
                                  kMenuButtonId));
        // The recorder only stores the class and never instantiates it, so a class that is no
        // dialog will do.
        button.popupDialogClass = RUNTIME_CLASS(CLxButton);
        button.popupDialogId = 4321;
        previous = LxSetToolbarControlServices(&services);
    }
    void TearDown() override
    {
        // Must come before the fixture goes away: services is a member, and the global setting
        // would otherwise point to a destroyed object.
        LxSetToolbarControlServices(previous);
        services.Destroy();
        button.DestroyWindow();
        dialog.DestroyWindow();
    }
    CRect ButtonWindow() const
    {
        CRect window;
        button.GetWindowRect(window);
        return window;
    }
    // Whether a WM_CLOSE for the window is queued (and takes it off the queue).
    static BOOL CloseQueuedFor(HWND window)
    {
        MSG msg;
        // Finds posted messages only; a WM_CLOSE delivered by SendMessage never enters the queue.
        return ::PeekMessageW(&msg, window, WM_CLOSE, WM_CLOSE, PM_REMOVE);
    }

    CControlsDialog dialog;
    HookedMenuButton button;
    PopupDialogServices services;
    CLxToolbarControlServices* previous = nullptr;
};

} // namespace

TEST_F(MenuButtonPopupDialogTest, PressOpensTheDialogBelowTheButtonInsteadOfTheMenu)
{
    struct Case {
        BOOL rightAlign;
        BOOL resizable;
    };
    for (const Case& c : {Case{FALSE, FALSE}, Case{TRUE, TRUE}}) {
        // Puts the button back to closed by hand, since a press while the popup is open would
        // close it instead of opening the next one.
        services.Destroy();
        button.popupDialog = nullptr;
        button.menuShown = FALSE;
        button.shownDialogs.clear();
        button.popupRightAlign = c.rightAlign;
        button.popupResizable = c.resizable;
        button.stayPressed = TRUE;
        const int opens = services.opens;
        // No button-up follows: the popup has to open on the press itself.
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
        ASSERT_EQ(opens + 1, services.opens) << c.rightAlign;
        EXPECT_EQ(static_cast<CLxMenuButton*>(&button), services.opener);
        EXPECT_EQ(RUNTIME_CLASS(CLxButton), services.dialogClass);
        EXPECT_EQ(4321u, services.templateId);
        EXPECT_EQ(c.resizable, services.resizable);
        EXPECT_EQ(c.rightAlign, services.rightAligned);
        const CRect window = ButtonWindow();
        // Screen coordinates of a bottom corner. For a button spanning 300 to 420 across, the
        // popup is anchored at 300, or at 420 when right-aligned.
        EXPECT_EQ(CPoint(c.rightAlign ? window.right : window.left, window.bottom), services.at);
        EXPECT_TRUE(services.stateWhenOpened) << "the button is open before the popup is made";
        EXPECT_EQ(&services.dialog, button.popupDialog);
        EXPECT_EQ(std::vector<CWnd*>{&services.dialog}, button.shownDialogs);
        EXPECT_TRUE(button.menuShown);
        EXPECT_TRUE(button.pushed);
        EXPECT_EQ(0, dialog.CountCommands(kMenuButtonId)) << "opening the dialog is no click";
    }
}

TEST_F(MenuButtonPopupDialogTest, OpeningAgainClosesThePopupFrameAndReleasesTheButton)
{
    button.stayPressed = TRUE;
    button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_EQ(&services.dialog, button.popupDialog);
    // Taken before the second press, so the queue can be searched for this window whatever happens
    // to the frame.
    const HWND frame = services.frame.GetSafeHwnd();
    button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, services.opens) << "the second press only closes";
    EXPECT_TRUE(CloseQueuedFor(frame)) << "the popup frame, not the dialog inside it, is told to close";
    EXPECT_FALSE(CloseQueuedFor(services.dialog.GetSafeHwnd()));
    EXPECT_EQ(nullptr, button.popupDialog);
    EXPECT_FALSE(button.menuShown);
    EXPECT_FALSE(button.pushed);
    EXPECT_FALSE(button.hot);
}

TEST_F(MenuButtonPopupDialogTest, AnotherOpenPopupMenuClosesBeforeTheDialogOpens)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"Static", L"menu", WS_POPUP, 0, 0, 40, 20, nullptr,
                               nullptr));
    services.activeMenu = other.m_hWnd;
    button.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // The test pumps no messages, so the menu window must already be gone when the key message
    // returns.
    EXPECT_FALSE(::IsWindow(services.activeMenu)) << "the open menu was told to close";
    EXPECT_EQ(&services.dialog, button.popupDialog);
}

TEST_F(MenuButtonPopupDialogTest, APopupThatCannotBeMadeLeavesTheButtonClosed)
{
    services.refuse = TRUE;
    button.stayPressed = TRUE;
    button.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // One attempt was made, so the closed state below comes from the refusal and not from an
    // ignored key.
    EXPECT_EQ(1, services.opens);
    EXPECT_EQ(nullptr, button.popupDialog);
    EXPECT_FALSE(button.menuShown);
    EXPECT_FALSE(button.pushed);
    EXPECT_TRUE(button.shownDialogs.empty());
}
