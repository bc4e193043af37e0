// Keyboard and mouse pre-translation and the popup-menu hooks of the frame, with the menu bar and the popup
// menus played by plain windows behind a test link.
#include "FrameFixture.h"

#include "uilib/docking/DockManager.h"
#include "uilib/docking/Slider.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "tests/TestApp.h"

#include <vector>

namespace {

// A window that plays an open popup menu: it records the keys and closes on WM_CLOSE.
class FakePopup : public CWnd {
public:
    BOOL Open(CRect rect)
    {
        // Shown without activation, as a menu does: the focus stays in the frame.
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"popup", WS_POPUP, rect, nullptr,
                      0))
            return FALSE;
        ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    std::vector<WPARAM> keys;
    int closes = 0;
    int wheels = 0;

protected:
    afx_msg void OnKeyDown(UINT ch, UINT, UINT) { keys.push_back(ch); }
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint)
    {
        ++wheels;
        return TRUE;
    }
    afx_msg void OnClose()
    {
        ++closes;
        DestroyWindow();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FakePopup, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// The link as the toolbars will answer it, for one popup menu opened from a bar button, and a menu bar that is a
// plain toolbar.
class TestMenuLink : public CLxFrameMenuLink {
public:
    CWnd* GetActiveMenu() override { return active != nullptr && active->GetSafeHwnd() != nullptr ? active : nullptr; }
    CWnd* ActiveMenuPointer() override { return active; }
    void SetActiveMenu(CWnd* menu) override { active = menu; }
    int HitTestMenu(CWnd* menu, CPoint screen) override
    {
        CRect rect;
        menu->GetWindowRect(rect);
        return rect.PtInRect(screen) ? hitInside : hitOutside;
    }
    CWnd* ParentButtonBar(CWnd*, CRect& buttonRect) override
    {
        buttonRect = parentButton;
        return parentBar;
    }
    BOOL Scrolls(CWnd*) override { return scrolls; }
    BOOL OpenedByRibbon(CWnd*) override { return openedByRibbon; }
    CLxToolBar* NewMenuBar() override { return new CLxToolBar; }
    void CreateFromMenu(CLxToolBar*, HMENU menu) override { builtFrom = menu; }
    void SetDefaultMenuResId(CLxToolBar*, UINT id) override { defaultResId = id; }

    CWnd* active = nullptr;
    BOOL scrolls = FALSE;
    BOOL openedByRibbon = FALSE;
    CWnd* parentBar = nullptr;
    CRect parentButton;
    HMENU builtFrom = nullptr;
    UINT defaultResId = 0;
};

// A slider that counts the cancellations of its drag.
class CCancelCountingSlider : public CLxSlider {
public:
    int cancels = 0;

protected:
    afx_msg void OnCancelMode()
    {
        ++cancels;
        CLxSlider::OnCancelMode();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCancelCountingSlider, CLxSlider)
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

// A toolbar standing in for the backstage view or a preview toolbar: records the keys and access keys it gets.
class CKeyRecordingBar : public CLxToolBar {
public:
    BOOL OnKey(UINT key) override
    {
        keys.push_back(key);
        return TRUE;
    }
    BOOL OnAccessKey(UINT) override
    {
        ++accessKeys;
        return TRUE;
    }
    std::vector<UINT> keys;
    int accessKeys = 0;
};

// Takes one toolbar for a toolbar of the print preview.
class PreviewToolBarServices : public CLxFrameRibbonServices {
public:
    BOOL IsPrintPreviewToolBar(CWnd* bar) override { return bar != nullptr && bar == previewBar; }
    CWnd* previewBar = nullptr;
};

class FrameInputTest : public FrameTest {
protected:
    void SetUp() override
    {
        previous = LxSetFrameMenuLink(&link);
        FrameTest::SetUp();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        if (popup.GetSafeHwnd() != nullptr)
            popup.DestroyWindow();
        LxSetFrameMenuLink(previous);
    }
    void OpenPopup()
    {
        ASSERT_TRUE(popup.Open(CRect(700, 100, 800, 200)));
        link.active = &popup;
        frame->GetActiveView()->SetFocus();
    }

    TestMenuLink link;
    CLxFrameMenuLink* previous = nullptr;
    FakePopup popup;
};

} // namespace

TEST_F(FrameInputTest, DefaultMenuBarIsBuiltFromTheFramesMenuAndListed)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    HMENU menu = ::GetMenu(frameHandle);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(impl.CreateDefaultMenuBar());
    ASSERT_NE(nullptr, impl.menuBar);
    EXPECT_TRUE(impl.ownsMenuBar);
    EXPECT_EQ(0xE806, impl.menuBar->GetDlgCtrlID());
    EXPECT_TRUE(frame->GetDockManager().IsListed(impl.menuBar));
    EXPECT_FALSE(impl.CreateDefaultMenuBar());
    impl.OnMenuBarCreated(impl.menuBar);
    EXPECT_EQ(menu, impl.defaultMenu);
    EXPECT_EQ(menu, link.builtFrom);
    EXPECT_EQ(static_cast<UINT>(IDR_FRAMETEST), link.defaultResId);
    EXPECT_EQ(nullptr, ::GetMenu(frameHandle));
}

TEST_F(FrameInputTest, AltReleaseMovesTheFocusToTheMenuBarAndBack)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    ASSERT_TRUE(impl.CreateDefaultMenuBar());
    frame->RecalcLayout(TRUE);
    CWnd* view = frame->GetActiveView();
    ASSERT_NE(nullptr, view);
    view->SetFocus();
    EXPECT_TRUE(impl.ProcessSysKeyUp(VK_MENU, 0));
    EXPECT_EQ(impl.menuBar->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(impl.IsMenuOrRibbonFocused());
    EXPECT_TRUE(impl.ProcessSysKeyUp(VK_MENU, 0));
    EXPECT_EQ(view->GetSafeHwnd(), ::GetFocus());
    // F10 works the same; a plain key does not enter menu mode.
    EXPECT_TRUE(impl.ProcessSysKeyUp(VK_F10, 0));
    EXPECT_EQ(impl.menuBar->GetSafeHwnd(), ::GetFocus());
    view->SetFocus();
    EXPECT_FALSE(impl.ProcessSysKeyUp('A', 0));
    EXPECT_EQ(view->GetSafeHwnd(), ::GetFocus());
}

TEST_F(FrameInputTest, MenuBarStacksAboveTheToolbar)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    ASSERT_TRUE(impl.CreateDefaultMenuBar());
    impl.menuBar->InsertButton(new CLxToolbarButton(ID_FRAMETEST_OPEN, -1, L"File"));
    impl.menuBar->EnableTextLabels(TRUE);
    // The menu bar goes first in the bar list, as the frame's own bars are created after it.
    frame->RemoveControlBarFromDockManager(impl.menuBar, FALSE);
    frame->GetDockManager().AddControlBar(impl.menuBar, FALSE);
    frame->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect menuRect = ChildRect(*impl.menuBar);
    const CRect toolRect = ChildRect(frame->toolBar);
    EXPECT_EQ(0, menuRect.top);
    EXPECT_GT(menuRect.Height(), 0);
    EXPECT_EQ(menuRect.bottom, toolRect.top);
    EXPECT_EQ(toolRect.bottom, ChildRect(frame->outer).top);
}

TEST_F(FrameInputTest, AcceleratorWithAPopupOpenClosesTheMenuAndRunsNothing)
{
    OpenPopup();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_ACCEL, 1), 0);
    EXPECT_EQ(L"", FramesApp().log);
    ASSERT_EQ(1u, popup.keys.size());
    EXPECT_EQ(static_cast<WPARAM>(VK_ESCAPE), popup.keys[0]);
    // Without a popup the accelerator's command runs.
    link.active = nullptr;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_ACCEL, 1), 0);
    EXPECT_EQ(L"accel;", FramesApp().log);
}

TEST_F(FrameInputTest, KeysGoToTheOpenPopupInsteadOfTheFrame)
{
    OpenPopup();
    CWnd* view = frame->GetActiveView();
    MSG msg = {view->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0x00500001};
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    ASSERT_EQ(1u, popup.keys.size());
    EXPECT_EQ(static_cast<WPARAM>(VK_DOWN), popup.keys[0]);
}

TEST_F(FrameInputTest, ClickOutsideClosesThePopupAndReachesTheWindowBelow)
{
    OpenPopup();
    CWnd* view = frame->GetActiveView();
    MSG msg = {view->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)};
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(1, popup.closes);
    EXPECT_EQ(nullptr, popup.GetSafeHwnd());
}

TEST_F(FrameInputTest, ClickOnTheOpeningButtonClosesThePopupAndIsConsumed)
{
    OpenPopup();
    link.parentBar = &frame->toolBar;
    link.parentButton = CRect(0, 0, 40, 20);
    CPoint inButton(10, 10);
    frame->toolBar.ClientToScreen(&inButton);
    frame->ScreenToClient(&inButton);
    MSG msg = {frameHandle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inButton.x, inButton.y)};
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(1, popup.closes);
}

// A right click on the button that opened a ribbon element's menu, in the client area or not, is passed on (the
// element offers its own menu); any other click there is consumed.
TEST_F(FrameInputTest, RightClicksOnTheButtonOfARibbonMenuArePassedOn)
{
    struct Case {
        UINT message;
        BOOL openedByRibbon;
        BOOL consumed;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, TRUE, TRUE},  {WM_RBUTTONDOWN, TRUE, FALSE},
                          {WM_RBUTTONUP, TRUE, FALSE},   {WM_NCRBUTTONDOWN, TRUE, FALSE},
                          {WM_NCRBUTTONUP, TRUE, FALSE}, {WM_NCRBUTTONDOWN, FALSE, TRUE},
                          {WM_NCLBUTTONDOWN, TRUE, TRUE}};
    CLxFrameImpl& impl = frame->GetFrameImpl();
    for (const Case& c : cases) {
        OpenPopup();
        link.parentBar = &frame->toolBar;
        link.parentButton = CRect(0, 0, 40, 20);
        link.openedByRibbon = c.openedByRibbon;
        CPoint inButton(10, 10);
        frame->toolBar.ClientToScreen(&inButton);
        EXPECT_EQ(c.consumed, impl.ProcessMouseClick(c.message, inButton, frame->toolBar.GetSafeHwnd()))
            << std::hex << c.message << " " << c.openedByRibbon;
        if (popup.GetSafeHwnd() != nullptr)
            popup.DestroyWindow();
        link.active = nullptr;
    }
    link.parentBar = nullptr;
    link.openedByRibbon = FALSE;
}

// Ctrl+F1 with a visible ribbon is the ribbon's: it minimises or restores the ribbon when it may, and the key goes
// no further either way.
TEST_F(FrameInputTest, CtrlF1BelongsToAVisibleRibbonAlsoWhenItMayNotMinimise)
{
    class MinimizingRibbon : public CLxFrameRibbonServices {
    public:
        BOOL ToggleMinimize(CWnd*) override
        {
            ++asked;
            return allows;
        }
        BOOL allows = TRUE;
        int asked = 0;
    } services;
    CKeyRecordingBar ribbon;
    ASSERT_TRUE(ribbon.CreateBar(frame, WS_CHILD | WS_VISIBLE, 0x4016));
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &ribbon;
    {
        const KeyHeldByInput ctrl(VK_CONTROL);
        ASSERT_TRUE(ctrl.Held());
        for (const BOOL allows : {TRUE, FALSE}) {
            services.allows = allows;
            EXPECT_TRUE(impl.ProcessKeyboard(VK_F1)) << allows;
        }
        EXPECT_EQ(2, services.asked);
        ribbon.ShowWindow(SW_HIDE);
        EXPECT_FALSE(impl.ProcessKeyboard(VK_F1)) << "a hidden ribbon leaves the key alone";
        EXPECT_EQ(2, services.asked);
    }
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
    ribbon.DestroyWindow();
}

TEST_F(FrameInputTest, MouseMovesOutsideAnOpenPopupAreSwallowed)
{
    OpenPopup();
    CLxFrameImpl& impl = frame->GetFrameImpl();
    EXPECT_TRUE(impl.ProcessMouseMove(CPoint(10, 10)));
    EXPECT_FALSE(impl.ProcessMouseMove(CPoint(750, 150)));
    popup.DestroyWindow();
    EXPECT_FALSE(impl.ProcessMouseMove(CPoint(10, 10)));
}

TEST_F(FrameInputTest, ShowingAPopupRecordsItAndClosingForgetsIt)
{
    OpenPopup();
    link.active = nullptr;
    link.parentBar = &frame->toolBar;
    EXPECT_TRUE(frame->ShowPopupMenu(&popup));
    EXPECT_EQ(&popup, link.active);
    frame->OnClosePopupMenu(&popup);
    EXPECT_EQ(nullptr, link.active);
}

TEST_F(FrameInputTest, HelpKeyIsAFirstPlainF1)
{
    struct Case {
        WPARAM key;
        LPARAM data;
        BOOL help;
    } cases[] = {{VK_F1, 1, TRUE}, {VK_F1, 1 | (1 << 30), FALSE}, {VK_F2, 1, FALSE}};
    for (const Case& c : cases) {
        MSG msg = {frameHandle, WM_KEYDOWN, c.key, c.data};
        EXPECT_EQ(c.help, CLxFrameImpl::IsHelpKey(&msg)) << c.key << " " << c.data;
    }
}

TEST_F(FrameInputTest, EscapeInFullScreenModeLeavesItAndIsNotDispatched)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.fullScreen.m_bFullScreen = TRUE;
    impl.fullScreen.m_uiFullScreenCommand = ID_FRAMETEST_VIEWCMD;
    MSG msg = {frame->GetActiveView()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001};
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(L"view;", FramesApp().log);
    impl.fullScreen.m_bFullScreen = FALSE;
    impl.fullScreen.m_uiFullScreenCommand = static_cast<UINT>(-1);
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(L"view;", FramesApp().log);
}

TEST_F(FrameInputTest, CloseWhileAnotherFrameShowsPreviewClosesThePreviewFirst)
{
    struct PreviewFrame : CWnd {
        UINT lastCommand = 0;
        BOOL OnCommand(WPARAM wParam, LPARAM) override
        {
            lastCommand = LOWORD(wParam);
            return TRUE;
        }
    } preview;
    ASSERT_TRUE(preview.CreateEx(0, AfxRegisterWndClass(0), L"preview", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    frame->m_pPreviewWnd = &preview;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(0xE300u, preview.lastCommand);
    EXPECT_EQ(nullptr, frame->m_pPreviewWnd);
    EXPECT_TRUE(::IsWindow(frameHandle));
    EXPECT_FALSE(frame->IsClosing());
    preview.DestroyWindow();
    FramesApp().m_pMainWnd = nullptr;
    ::SendMessageW(frameHandle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(frameHandle));
}

TEST_F(FrameInputTest, WheelGoesToAScrollingPopupAndNeverBelowIt)
{
    OpenPopup();
    CLxFrameImpl& impl = frame->GetFrameImpl();
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    EXPECT_TRUE(impl.ProcessMouseWheel(down, MAKELPARAM(10, 10)));
    EXPECT_EQ(0, popup.wheels);
    link.scrolls = TRUE;
    EXPECT_TRUE(impl.ProcessMouseWheel(down, MAKELPARAM(10, 10)));
    EXPECT_EQ(1, popup.wheels);
    link.active = nullptr;
    EXPECT_FALSE(impl.ProcessMouseWheel(down, MAKELPARAM(10, 10)));
}

namespace {

int g_plainWheels = 0;

// The window procedure of a window that is no framework window: it counts the wheel turns it gets.
LRESULT CALLBACK PlainWheelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL)
        ++g_plainWheels;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// With the wheel sent to the window under the cursor, a framework window there gets it; a window of no framework
// class is passed over and the frame's own wheel handling decides (nothing here).
TEST_F(FrameInputTest, WheelForwardingReachesOnlyAFrameworkWindowUnderTheCursor)
{
    WNDCLASSW plainClass = {};
    plainClass.lpfnWndProc = PlainWheelProc;
    plainClass.hInstance = ::GetModuleHandleW(nullptr);
    plainClass.lpszClassName = L"LxPlainWheelWindow";
    ::RegisterClassW(&plainClass);
    const HWND plain =
        ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, L"LxPlainWheelWindow", L"",
                          WS_POPUP | WS_VISIBLE, 700, 260, 100, 100, nullptr, nullptr, plainClass.hInstance, nullptr);
    ASSERT_NE(nullptr, plain);
    ASSERT_TRUE(popup.Open(CRect(700, 100, 800, 200)));
    popup.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    const BOOL saved = workspace.wheelToWindowUnderCursor;
    workspace.wheelToWindowUnderCursor = TRUE;
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    const struct Case {
        const char* name;
        CPoint cursor;
        BOOL taken;
        int framework;
        int plain;
    } cases[] = {
        {"framework window", CPoint(750, 150), TRUE, 1, 0},
        {"no framework window", CPoint(750, 310), FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup.wheels = 0;
        g_plainWheels = 0;
        ::SetCursorPos(c.cursor.x, c.cursor.y);
        EXPECT_EQ(c.taken, impl.ProcessMouseWheel(down, MAKELPARAM(c.cursor.x, c.cursor.y)));
        EXPECT_EQ(c.framework, popup.wheels);
        EXPECT_EQ(c.plain, g_plainWheels);
    }
    workspace.wheelToWindowUnderCursor = saved;
    ::DestroyWindow(plain);
    ::UnregisterClassW(L"LxPlainWheelWindow", plainClass.hInstance);
}

namespace {

// The ribbon area as the frame's deactivation reaches it: the bars asked to leave keyboard mode.
class KeyboardModeRibbon : public CLxFrameRibbonServices {
public:
    void DeactivateKeyboardMode(CWnd* bar, BOOL focusFrame) override { calls.emplace_back(bar, focusFrame); }
    std::vector<std::pair<CWnd*, BOOL>> calls;
};

} // namespace

// A deactivated frame has its visible ribbon bar leave keyboard mode, which takes its key tips away, without taking
// the focus back; when the application is deactivated the bar also cancels its modes.
TEST_F(FrameInputTest, DeactivationTakesTheRibbonOutOfKeyboardModeAndLeavingTheApplicationCancelsItsModes)
{
    CCancelCountingSlider bar;
    ASSERT_TRUE(bar.CreateEx(0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 6, 50), frame, 0x4011));
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &bar;
    KeyboardModeRibbon services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ((std::vector<std::pair<CWnd*, BOOL>>{{&bar, FALSE}}), services.calls);
    EXPECT_EQ(0, bar.cancels);
    services.calls.clear();
    frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(1, bar.cancels);
    LxSetFrameRibbonServices(previous);
    impl.ribbonBar = nullptr;
    frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    bar.DestroyWindow();
}

// Escape while a slider holds the mouse capture cancels its drag and goes no further.
TEST_F(FrameInputTest, EscapeCancelsTheDragOfASliderHoldingTheCapture)
{
    CCancelCountingSlider slider;
    ASSERT_TRUE(slider.CreateEx(0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 6, 50), frame, 0x4010));
    MSG msg = {frame->GetActiveView()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001};
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(0, slider.cancels);
    slider.SetCapture();
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(1, slider.cancels);
    if (::GetCapture() == slider.GetSafeHwnd())
        ::ReleaseCapture();
    slider.DestroyWindow();
}

// With the backstage view open, a key other than Escape goes to the view's own key handling.
TEST_F(FrameInputTest, KeysGoToTheOpenBackstageView)
{
    CKeyRecordingBar view;
    ASSERT_TRUE(view.CreateBar(frame, WS_CHILD, 0x4011));
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.backstageView = &view;
    EXPECT_TRUE(impl.ProcessKeyboard('B'));
    impl.backstageView = nullptr;
    EXPECT_EQ(std::vector<UINT>{'B'}, view.keys);
    view.DestroyWindow();
}

// In print preview only the preview's own toolbars take access keys.
TEST_F(FrameTest, InPrintPreviewOnlyPreviewToolbarsTakeAccessKeys)
{
    struct Case {
        const char* name;
        bool previewBar;
        bool taken;
    };
    const Case cases[] = {
        {"preview toolbar in preview", true, true},
        {"other toolbar in preview", false, false},
    };
    CKeyRecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(frame, WS_CHILD | WS_VISIBLE, 0x4012));
    PreviewToolBarServices services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CLxDockManager& dock = frame->GetDockManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.accessKeys = 0;
        dock.previewMode = TRUE;
        services.previewBar = c.previewBar ? &bar : nullptr;
        EXPECT_EQ(c.taken, frame->GetFrameImpl().ProcessMnemonic('Q') != FALSE);
        EXPECT_EQ(c.taken ? 1 : 0, bar.accessKeys);
    }
    dock.previewMode = FALSE;
    LxSetFrameRibbonServices(previous);
    bar.DestroyWindow();
}

namespace {

// A ribbon bar played by a plain window: whether it is modal, and the access keys it is offered and takes.
class AccessKeyRibbonServices : public CLxFrameRibbonServices {
public:
    BOOL ProcessKeyTipKey(CWnd* bar, CFrameWnd*, UINT key, LPARAM) override
    {
        keyTipKeys.push_back(bar == ribbon ? key : 0);
        return FALSE;
    }
    BOOL ProcessSysKeyUp(CWnd* bar, CFrameWnd*, UINT key) override
    {
        sysKeysUp.push_back(bar == ribbon ? key : 0);
        return takesSysKeyUp;
    }
    std::vector<UINT> keyTipKeys;
    std::vector<UINT> sysKeysUp;
    BOOL takesSysKeyUp = FALSE;
    BOOL ProcessAccessKey(CWnd* bar, UINT key) override
    {
        offered.push_back(key);
        return bar == ribbon && takes;
    }
    BOOL IsModal(CWnd* bar) override { return bar == ribbon && modal; }
    CWnd* ribbon = nullptr;
    BOOL takes = FALSE;
    BOOL modal = FALSE;
    std::vector<UINT> offered;
};

} // namespace

// Alt+key goes first to a visible ribbon bar; what it takes no toolbar sees.
TEST_F(FrameTest, AVisibleRibbonTakesAccessKeysBeforeTheToolbars)
{
    struct Case {
        const char* name;
        BOOL visible;
        BOOL takes;
        size_t offered;
        int toolbarKeys;
    };
    const Case cases[] = {
        {"ribbon takes it", TRUE, TRUE, 1, 0},
        {"ribbon refuses it", TRUE, FALSE, 1, 1},
        {"hidden ribbon", FALSE, TRUE, 0, 1},
    };
    CKeyRecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(frame, WS_CHILD | WS_VISIBLE, 0x4013));
    CLxToolBar ribbon; // takes no access key itself
    ASSERT_TRUE(ribbon.CreateBar(frame, WS_CHILD, 0x4014));
    AccessKeyRibbonServices services;
    services.ribbon = &ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &ribbon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.accessKeys = 0;
        services.offered.clear();
        services.takes = c.takes;
        ribbon.ShowWindow(c.visible ? SW_SHOWNA : SW_HIDE);
        EXPECT_TRUE(impl.ProcessMnemonic('W'));
        EXPECT_EQ(c.offered, services.offered.size());
        EXPECT_EQ(c.toolbarKeys, bar.accessKeys);
    }
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
    ribbon.DestroyWindow();
    bar.DestroyWindow();
}

// Alt+F4 with the ribbon in its modal mode skips the frame's own key handling: an open popup does not get it.
TEST_F(FrameInputTest, AltF4WithAModalRibbonGoesStraightToTheFramework)
{
    CKeyRecordingBar ribbon;
    ASSERT_TRUE(ribbon.CreateBar(frame, WS_CHILD | WS_VISIBLE, 0x4015));
    AccessKeyRibbonServices services;
    services.ribbon = &ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &ribbon;
    struct Case {
        const char* name;
        BOOL modal;
        WPARAM key;
        BOOL handled;
        size_t popupKeys;
    };
    const Case cases[] = {
        {"modal, F4", TRUE, VK_F4, FALSE, 0},
        {"not modal, F4", FALSE, VK_F4, TRUE, 1},
        {"modal, other key", TRUE, VK_F5, TRUE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPopup();
        services.modal = c.modal;
        MSG msg = {frame->GetActiveView()->GetSafeHwnd(), WM_SYSKEYDOWN, c.key, 0x203E0001};
        BOOL skip = FALSE;
        EXPECT_EQ(c.handled, impl.PreTranslateFrameMessage(&msg, skip));
        EXPECT_FALSE(skip);
        EXPECT_EQ(c.popupKeys, popup.keys.size());
        popup.DestroyWindow();
        popup.keys.clear();
        link.active = nullptr;
    }
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
    ribbon.DestroyWindow();
}

// Only system key-downs reach the ribbon's key tips: a plain key-down, Alt with Ctrl down among them, neither starts
// nor cancels its key-tip delay. Alt released goes to the ribbon first, also when ProcessSysKeyUp is called itself.
TEST_F(FrameInputTest, TheRibbonsKeyTipsGetSystemKeyDownsOnlyAndTheReleaseFirst)
{
    CKeyRecordingBar ribbon;
    ASSERT_TRUE(ribbon.CreateBar(frame, WS_CHILD | WS_VISIBLE, 0x4016));
    AccessKeyRibbonServices services;
    services.ribbon = &ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &ribbon;
    struct Case {
        UINT message;
        WPARAM key;
        std::vector<UINT> offered;
    };
    const Case cases[] = {
        {WM_SYSKEYDOWN, VK_MENU, {VK_MENU}},
        {WM_SYSKEYDOWN, 'W', {'W'}},
        {WM_KEYDOWN, VK_MENU, {}},
        {WM_KEYDOWN, 'W', {}},
        {WM_KEYDOWN, VK_F10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.key);
        services.keyTipKeys.clear();
        MSG msg = {frame->GetActiveView()->GetSafeHwnd(), c.message, c.key, 0x00380001};
        BOOL skip = FALSE;
        impl.PreTranslateFrameMessage(&msg, skip);
        EXPECT_EQ(c.offered, services.keyTipKeys);
    }
    ASSERT_TRUE(impl.CreateDefaultMenuBar());
    frame->RecalcLayout(TRUE);
    CWnd* view = frame->GetActiveView();
    view->SetFocus();
    services.takesSysKeyUp = TRUE;
    EXPECT_TRUE(impl.ProcessSysKeyUp(VK_MENU, 0));
    EXPECT_EQ(std::vector<UINT>{VK_MENU}, services.sysKeysUp);
    EXPECT_EQ(view->GetSafeHwnd(), ::GetFocus()) << "the ribbon took the release: no menu mode";
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
    ribbon.DestroyWindow();
}
