// Cooperation with an open library popup menu: the mouse hook, swallowed moves and keys, accelerators.
#include "DialogsTestSupport.h"
#include "tests/InputWait.h"
#include "uilib/dialogs/DialogLinks.h"

#include <gtest/gtest.h>

namespace {

// A plain popup window standing in for the menu; its layout: the menu rectangle, a 4-pixel shadow band to
// the right, and an opening button in a separate window.
struct FakeMenu : CLxToolbarDialogServices
{
    // The window covers x 300 to 399 and y 300 to 379 in screen coordinates, and the points used
    // by the tests are chosen against that. The object then makes itself the toolbars services, so
    // every question the dialog asks about the menu is answered by the overrides below.
    FakeMenu()
    {
        window.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"menu", WS_POPUP | WS_VISIBLE, 300, 300, 100, 80,
                        nullptr, nullptr);
        previous = LxSetToolbarDialogServices(this);
    }
    // The window may already be gone here, since a test can let Escape destroy it. Clearing
    // activeMenu keeps the handle, which is the address of this object, from outliving it.
    ~FakeMenu() override
    {
        if (window.GetSafeHwnd() != nullptr)
            window.DestroyWindow();
        LxSetToolbarDialogServices(previous);
        CLxDialogLinks::activeMenu = nullptr;
    }
    // The address of this object is both the registered service and the menu handle, so a copy
    // would be a different menu that nobody knows of.
    FakeMenu(const FakeMenu&) = delete;
    FakeMenu& operator=(const FakeMenu&) = delete;
    // The result serves only as an identity. There is no CLxPopupMenu behind it, so it must never
    // be dereferenced; the overrides ignore the menu they are passed and answer from the fields.
    CLxPopupMenu* Handle() { return reinterpret_cast<CLxPopupMenu*>(this); }
    BOOL IsOpen() { return ::IsWindow(window.GetSafeHwnd()) && window.IsWindowVisible(); }

    // What the toolbars area answers of the stand-in.
    CWnd* MenuWindow(CLxPopupMenu*) override { return &window; }
    // Answers 0 inside the menu, 1 on the shadow and 4 elsewhere. PtInRect leaves out the right
    // and bottom edges, so x = 400 already belongs to the shadow, which spans x 400 to 403 and y
    // 304 to 383. Thus (401, 320) gives 1 and (10, 10) gives 4.
    int MenuHitTest(CLxPopupMenu*, CPoint point) override
    {
        CRect rect;
        window.GetWindowRect(&rect);
        if (rect.PtInRect(point))
            return 0;
        CRect shadow(rect.right, rect.top + 4, rect.right + 4, rect.bottom + 4);
        return shadow.PtInRect(point) ? 1 : 4;
    }
    // The rectangle is in client coordinates of the returned window. With buttonWindow left null,
    // the menu has no opening button.
    CWnd* MenuParentButtonRect(CLxPopupMenu*, CRect& rect) override
    {
        rect = buttonRect;
        return buttonWindow;
    }
    BOOL MenuStaysOpenOnAppDeactivate(CLxPopupMenu*) override { return staysOpen; }
    BOOL MenuIsListMode(CLxPopupMenu*) override
    {
        // The handle of the CWnd becomes null once its window is destroyed, so the comparison adds
        // 1 for a question that comes too late and 0 otherwise.
        askedWhenGone += window.GetSafeHwnd() == nullptr;
        return listMode;
    }
    // The owner doubles as the switch: a null listOwner means the menu is no drop-down list. The
    // output is written in both cases.
    BOOL MenuIsDropDownList(CLxPopupMenu*, HWND* owner) override
    {
        askedWhenGone += window.GetSafeHwnd() == nullptr;
        *owner = listOwner;
        return listOwner != nullptr;
    }
    BOOL FindMenuBarAtPoint(CLxPopupMenu*, CPoint) override { return menuBarEverywhere; }
    void AddCommandUsage(UINT command) override { usage.push_back(command); }

    CWnd window;
    CWnd* buttonWindow = nullptr;
    CRect buttonRect;
    BOOL staysOpen = FALSE;
    BOOL listMode = FALSE;
    HWND listOwner = nullptr;
    BOOL menuBarEverywhere = FALSE;
    int askedWhenGone = 0; // questions about a menu whose window was destroyed
    std::vector<UINT> usage;
    CLxToolbarDialogServices* previous = nullptr;
};

// Closing the stand-in menu hides it (the real menu destroys itself).
struct MenuCloseCounter
{
    // WM_CLOSE is answered here and not passed on, because the default handling would destroy the
    // window and later checks could not tell a close from a destruction. Keys are recorded before
    // the Escape branch, so an Escape that ends the window is still in the list.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CLOSE) {
            ++closes;
            ::ShowWindow(hwnd, SW_HIDE);
            return 0;
        }
        if (message == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wParam));
        // Escape ends the real menu's window and object.
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE && destroyOnEscape) {
            ::DestroyWindow(hwnd);
            // The handle is dead after DestroyWindow, so the message must not go on to the
            // previous procedure.
            return 0;
        }
        // WM_NCDESTROY takes this path too, which lets MFC detach the CWnd; the null handle tested
        // by askedWhenGone depends on it.
        return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    // The state is static and survives from one test to the next, so it is reset here. Install
    // once per window: a second call would store Proc itself in previous, and forwarding would
    // recurse without end.
    static void Install(HWND hwnd)
    {
        closes = 0;
        keys.clear();
        destroyOnEscape = FALSE;
        previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    static int closes;
    static std::vector<UINT> keys;
    static WNDPROC previous;
    static BOOL destroyOnEscape;
};
int MenuCloseCounter::closes = 0;
std::vector<UINT> MenuCloseCounter::keys;
WNDPROC MenuCloseCounter::previous = nullptr;
BOOL MenuCloseCounter::destroyOnEscape = FALSE;

// Builds a message to hand straight to PreTranslateMessage. It never passes through the queue, so
// neither the mouse hook nor a dispatch is involved, and time and pt stay zero.
MSG Message(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

struct PopupMenuFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        // A fixed origin keeps screen points such as (10, 10) independent of where the system
        // would place the dialog. SWP_NOZORDER makes the null first argument meaningless.
        dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.ShowWindow(SW_SHOW);
        MenuCloseCounter::Install(menu.window.GetSafeHwnd());
        // This call installs the mouse hook. The counters were reset just before, so they hold
        // only what happens from here on.
        dialog.SetActivePopupMenu(menu.Handle());
    }
    // Taking the active menu away first removes the hook while the dialog still exists. TearDown
    // also runs when an ASSERT in SetUp failed, hence the check for a window.
    void TearDown() override
    {
        dialog.SetActivePopupMenu(nullptr);
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
    FakeMenu menu;
    TestDialog dialog;
};

} // namespace

TEST_F(PopupMenuFixture, OpeningAMenuInstallsOneHookAndClosingRemovesIt)
{
    EXPECT_TRUE(CLxDlgImpl::IsMouseHookInstalled());
    EXPECT_EQ(&dialog.m_impl, CLxDlgImpl::HookOwner());
    EXPECT_EQ(menu.Handle(), GetActivePopupMenu());
    TestDialog second(kHelpDialog);
    ASSERT_TRUE(second.Create(kHelpDialog));
    // The same menu is announced by a second dialog: the hook stays a single one and only its
    // owner changes.
    second.SetActivePopupMenu(menu.Handle());
    EXPECT_EQ(&second.m_impl, CLxDlgImpl::HookOwner()) << "the owner moves to the newer dialog";
    second.DestroyWindow();
    EXPECT_EQ(nullptr, CLxDlgImpl::HookOwner()) << "a destroyed owner is forgotten";
    EXPECT_TRUE(CLxDlgImpl::IsMouseHookInstalled()) << "the hook stays until the menu closes";
    // The first dialog is no longer the owner, yet clearing the menu through it still removes the
    // hook.
    dialog.SetActivePopupMenu(nullptr);
    EXPECT_FALSE(CLxDlgImpl::IsMouseHookInstalled());
    EXPECT_EQ(nullptr, GetActivePopupMenu());
}

TEST_F(PopupMenuFixture, ClickOnTheShadowClosesTheMenuAndIsSwallowed)
{
    // One pixel right of the shadow's left edge, so the hit test gives 1. TRUE means the click is
    // swallowed and does not reach the window under the shadow.
    EXPECT_TRUE(dialog.m_impl.ProcessMouseClick(CPoint(401, 320)));
    EXPECT_EQ(1, MenuCloseCounter::closes);
}

TEST_F(PopupMenuFixture, ClickInsideTheMenuIsLeftToIt)
{
    EXPECT_FALSE(dialog.m_impl.ProcessMouseClick(CPoint(310, 310)));
    EXPECT_EQ(0, MenuCloseCounter::closes);
}

TEST_F(PopupMenuFixture, ClickElsewhereClosesTheMenuAndReachesItsTarget)
{
    // The hit test gives 4: the menu is closed, but FALSE lets the click go on to whatever lies
    // there.
    EXPECT_FALSE(dialog.m_impl.ProcessMouseClick(CPoint(10, 10)));
    EXPECT_EQ(1, MenuCloseCounter::closes);
}

TEST_F(PopupMenuFixture, MenuThatStaysOpenIsNotClosedByOutsideClicks)
{
    // Same point as in the test before; only the answer about staying open differs, and it
    // suppresses the close.
    menu.staysOpen = TRUE;
    EXPECT_FALSE(dialog.m_impl.ProcessMouseClick(CPoint(10, 10)));
    EXPECT_EQ(0, MenuCloseCounter::closes);
}

TEST_F(PopupMenuFixture, SecondClickOnTheOpeningButtonIsSwallowed)
{
    menu.buttonWindow = &dialog;
    menu.buttonRect = CRect(0, 0, 50, 20);
    // The point lies inside the button rectangle in client coordinates, while ProcessMouseClick
    // takes screen coordinates. Were the click passed on after closing the menu, it could press
    // the button again and reopen it.
    CPoint screen(10, 5);
    dialog.ClientToScreen(&screen);
    EXPECT_TRUE(dialog.m_impl.ProcessMouseClick(screen));
    EXPECT_EQ(1, MenuCloseCounter::closes);
}

TEST_F(PopupMenuFixture, MouseMovesOutsideTheMenuAreSwallowed)
{
    EXPECT_TRUE(dialog.m_impl.ProcessMouseMove(CPoint(10, 10)));
    EXPECT_FALSE(dialog.m_impl.ProcessMouseMove(CPoint(320, 320)));
    // The point that was swallowed above is now let through, so the answer about menu bars
    // outranks the hit test.
    menu.menuBarEverywhere = TRUE;
    EXPECT_FALSE(dialog.m_impl.ProcessMouseMove(CPoint(10, 10))) << "over a menu bar of the chain";
}

TEST_F(PopupMenuFixture, AltClosesTheMenuAndSysKeyUpIsSwallowed)
{
    MSG up = Message(dialog.GetSafeHwnd(), WM_SYSKEYUP, VK_MENU);
    EXPECT_TRUE(dialog.PreTranslateMessage(&up));
    // Alt+F goes to m_impl and not to the dialog, so the result is the implementation's own answer
    // without the dialog's further key handling. The count of 0 afterwards covers the Alt release
    // as well: only the press of Alt itself closes.
    MSG other = Message(dialog.GetSafeHwnd(), WM_SYSKEYDOWN, 'F');
    EXPECT_FALSE(dialog.m_impl.PreTranslateMessage(&other));
    EXPECT_EQ(0, MenuCloseCounter::closes);
    MSG alt = Message(dialog.GetSafeHwnd(), WM_SYSKEYDOWN, VK_MENU);
    EXPECT_TRUE(dialog.PreTranslateMessage(&alt));
    EXPECT_EQ(1, MenuCloseCounter::closes);
}

TEST_F(PopupMenuFixture, KeysGoToTheOpenMenu)
{
    MSG down = Message(dialog.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN);
    EXPECT_TRUE(dialog.PreTranslateMessage(&down));
    MSG letter = Message(dialog.GetSafeHwnd(), WM_KEYDOWN, 'A');
    EXPECT_TRUE(dialog.PreTranslateMessage(&letter));
    // Nothing was dispatched, so the keys can only have been sent to the menu window from within
    // PreTranslateMessage, before it returned.
    ASSERT_EQ(2u, MenuCloseCounter::keys.size());
    EXPECT_EQ(static_cast<UINT>(VK_DOWN), MenuCloseCounter::keys[0]);
}

TEST_F(PopupMenuFixture, EscapeThatEndsTheMenuIsConsumedAndAsksNothingOfTheGoneMenu)
{
    MenuCloseCounter::destroyOnEscape = TRUE;
    // A drop-down list menu: the dialog would ask both whether it is a list and who owns it.
    menu.listMode = TRUE;
    menu.listOwner = ::GetDlgItem(dialog.GetSafeHwnd(), 6106);
    MSG escape = Message(dialog.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(dialog.PreTranslateMessage(&escape));
    EXPECT_EQ(nullptr, menu.window.GetSafeHwnd());
    ASSERT_EQ(1u, MenuCloseCounter::keys.size());
    // The menu window dies inside the forwarded key, so the dialog must notice that and stop; any
    // list question after that point would raise this count.
    EXPECT_EQ(0, menu.askedWhenGone);
}

TEST_F(PopupMenuFixture, DropDownListLetsItsFocusedOwnerTypeLetters)
{
    menu.listMode = TRUE;
    HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), 6106);
    // Focus decides about letters: while the owner edit has it, 'A' is left alone so that it can
    // be typed. Once the focus is on the dialog, the same letter goes to the menu.
    menu.listOwner = edit;
    ::SetFocus(edit);
    MSG letter = Message(edit, WM_KEYDOWN, 'A');
    EXPECT_FALSE(dialog.m_impl.PreTranslateMessage(&letter)) << "the owner edit gets the letter";
    MSG down = Message(edit, WM_KEYDOWN, VK_DOWN);
    EXPECT_TRUE(dialog.m_impl.PreTranslateMessage(&down)) << "Up and Down always go to the list";
    ::SetFocus(dialog.GetSafeHwnd());
    MSG again = Message(dialog.GetSafeHwnd(), WM_KEYDOWN, 'A');
    EXPECT_TRUE(dialog.m_impl.PreTranslateMessage(&again));
}

TEST_F(PopupMenuFixture, AcceleratorClosesTheMenuAndIsCounted)
{
    // The high word of wParam is 1 for an accelerator and 0 for a menu command. The menu is ended
    // by an Escape key and not by WM_CLOSE, which is why the keys are checked here and not closes.
    EXPECT_TRUE(dialog.m_impl.OnCommand(MAKEWPARAM(6120, 1), 0));
    ASSERT_EQ(1u, menu.usage.size());
    EXPECT_EQ(6120u, menu.usage[0]);
    ASSERT_FALSE(MenuCloseCounter::keys.empty());
    EXPECT_EQ(static_cast<UINT>(VK_ESCAPE), MenuCloseCounter::keys.back());
    EXPECT_FALSE(dialog.m_impl.OnCommand(MAKEWPARAM(6120, 0), 0)) << "menu commands are not accelerators";
}

TEST_F(PopupMenuFixture, ClickMessageOnAnotherWindowClosesTheMenuAndPassesOn)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 600, 10, 50, 50, nullptr,
                               nullptr));
    // The position is in client coordinates of the borderless window at (600, 10), so it stands
    // for the screen point (620, 30), which is outside menu and shadow.
    MSG click = Message(other.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_FALSE(dialog.PreTranslateMessage(&click));
    EXPECT_EQ(1, MenuCloseCounter::closes);
    other.DestroyWindow();
}

TEST(DialogKeys, BackstageEscapeClosesTheBackstageViewAndHomeFocusesIt)
{
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"view", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    struct Backstage : CLxRibbonDialogServices {
        BOOL IsBackstageView(CWnd* window) override { return window->GetSafeHwnd() == view; }
        HWND view = nullptr;
    } ribbon;
    // The handle is copied because the CWnd loses its own when the window is destroyed, and
    // IsWindow needs it afterwards.
    const HWND viewHandle = view.GetSafeHwnd();
    ribbon.view = viewHandle;
    CLxRibbonDialogServices* previous = LxSetRibbonDialogServices(&ribbon);
    TestDialog page(kChildDialog, &view);
    ASSERT_TRUE(page.Create(kChildDialog, &view));
    page.m_impl.EnableBackstageMode();
    MSG home = Message(page.GetSafeHwnd(), WM_KEYDOWN, VK_HOME);
    EXPECT_TRUE(page.PreTranslateMessage(&home));
    MSG escape = Message(page.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(page.PreTranslateMessage(&escape));
    EXPECT_FALSE(::IsWindow(viewHandle)) << "Escape closes the backstage view";
    // The services object lives on this test's stack, so it must not stay registered after the
    // test.
    LxSetRibbonDialogServices(previous);
}

TEST(DialogKeys, OkInABackstagePageDoesNothingAndCancelClosesTheParent)
{
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"view", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    HWND viewHandle = view.GetSafeHwnd();
    TestDialog page(kChildDialog, &view);
    ASSERT_TRUE(page.Create(kChildDialog, &view));
    page.m_impl.EnableBackstageMode();
    // The low word carries the button id. IDOK has to leave the page's window alive, whereas
    // IDCANCEL takes the parent view down and with it the page, its child.
    page.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(page.GetSafeHwnd()));
    page.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(::IsWindow(viewHandle));
}

TEST(DialogKeys, TabMovesTheFocusWhenNoMenuIsOpen)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.ShowWindow(SW_SHOW);
    dialog.SetActiveWindow();
    HWND check = ::GetDlgItem(dialog.GetSafeHwnd(), 6103);
    ::SetFocus(check);
    // Without this the final check would prove nothing, because the focus would differ from the
    // check box from the start.
    ASSERT_EQ(check, ::GetFocus());
    ::PostMessageW(check, WM_KEYDOWN, VK_TAB, 0);
    // Tab was posted and not sent: a sent message would go straight to the check box's procedure
    // and miss the translation in the message loop.
    PumpMessages(50);
    EXPECT_NE(check, ::GetFocus());
    // A lost focus would also satisfy the check above; it must have landed on another child of the
    // dialog.
    EXPECT_TRUE(::IsChild(dialog.GetSafeHwnd(), ::GetFocus()));
    dialog.DestroyWindow();
}

TEST(DialogKeys, AcceleratorRunsABoundUserTool)
{
    struct UserTools : CLxCustomizeDialogServices {
        BOOL InvokeUserTool(UINT command) override
        {
            tools.push_back(command);
            return command == 6130;
        }
        std::vector<UINT> tools;
    } customize;
    CLxCustomizeDialogServices* previous = LxSetCustomizeDialogServices(&customize);
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    EXPECT_TRUE(dialog.m_impl.OnCommand(MAKEWPARAM(6130, 1), 0));
    EXPECT_FALSE(dialog.m_impl.OnCommand(MAKEWPARAM(6131, 1), 0));
    // Both commands were offered to the tools, and OnCommand reports as handled only the one the
    // service accepted.
    EXPECT_EQ((std::vector<UINT>{6130, 6131}), customize.tools);
    LxSetCustomizeDialogServices(previous);
    dialog.DestroyWindow();
}

namespace {

// Button presses and releases the system took, whatever window they went to.
int g_buttonDowns = 0;
int g_buttonUps = 0;

// For a low-level mouse hook wParam is the message itself. Each call is passed on, so the probe
// never holds a click back.
LRESULT CALLBACK CountButtonDowns(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == WM_LBUTTONDOWN)
        ++g_buttonDowns;
    if (code == HC_ACTION && wParam == WM_LBUTTONUP)
        ++g_buttonUps;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST_F(PopupMenuFixture, RealClickOnAnotherWindowPassesThroughTheHook)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 600, 10, 50, 50, nullptr,
                               nullptr));
    const CPoint point(620, 30);
    const ::testing::AssertionResult placed = PlacePointerAt(point);
    // FAIL leaves the function, so the extra window is destroyed first.
    if (!placed) {
        other.DestroyWindow();
        FAIL() << placed.message();
    }
    // The zeroed entries carry no move flag, so the click happens where the pointer already is, at
    // (620, 30).
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Whether the system took the click at all is seen by a low-level hook, apart from the behaviour tested.
    g_buttonDowns = 0;
    g_buttonUps = 0;
    // The system calls a low-level hook in the thread that installed it, and only while that
    // thread retrieves messages, so the counters rise only because of the loop below.
    HHOOK probe = ::SetWindowsHookExW(WH_MOUSE_LL, &CountButtonDowns, ::GetModuleHandleW(nullptr), 0);
    ASSERT_NE(nullptr, probe);
    const UINT sent = ::SendInput(2, inputs, sizeof(INPUT));
    // Read at once, before another call can overwrite the error.
    const DWORD sendError = ::GetLastError();
    // Only the hook sees the click: the message loop below does not pre-translate it for the dialog. It runs until
    // the hook has seen the press and the release and no button message waits any more.
    const ULONGLONG start = ::GetTickCount64();
    MSG msg;
    while (sent == 2 && ::GetTickCount64() - start < kStateWaitMs) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        // The high word tells what is in the queue now. Waiting for it to empty ensures that the
        // press has gone through the dialog's mouse hook, which runs on retrieval, later than the
        // low-level one.
        if (g_buttonDowns > 0 && g_buttonUps > 0 && (HIWORD(::GetQueueStatus(QS_MOUSEBUTTON)) & QS_MOUSEBUTTON) == 0)
            break;
        ::Sleep(5);
    }
    ::UnhookWindowsHookEx(probe);
    POINT at = {};
    ::GetCursorPos(&at);
    // Described while the window still exists, since it is the one expected under the pointer.
    const std::string under = DescribeWindow(::WindowFromPoint(at));
    other.DestroyWindow();
    // The two ASSERTs separate a desktop that refuses or loses synthetic input from a real
    // failure. All cleanup is done before them, because they leave the function.
    ASSERT_EQ(2u, sent) << "the system refused the synthetic click (error " << sendError << ")";
    ASSERT_GT(g_buttonDowns, 0) << "the system delivered no button press in " << kStateWaitMs
                                << " ms; the pointer is at (" << at.x << ", " << at.y << ") over " << under;
    // Exactly one: the press closes the menu and the release must not close it again.
    EXPECT_EQ(1, MenuCloseCounter::closes);
}
