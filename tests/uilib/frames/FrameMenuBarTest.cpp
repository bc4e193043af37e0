// A library frame with the library's menu bar built from its menu: menu mode from the keyboard through the
// frame's message loop, popup menus recorded and refused by the frame, commands reaching the view, and the bars'
// layout.
#include "FrameFixture.h"
#include "FrameMenuBarTestResource.h"

#include "tests/InputWait.h"

#include "uilib/frames/FrameMenu.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

// Checks a frame window that holds a menu bar, a toolbar with one drop-down button, a view and a
// bottom strip against keys, clicks and resizing. The fixture opens the frame through a document
// template and puts the focus in the view. Tests then post or send input and run the application's
// message loop, or hand a message straight to the frame's PreTranslateMessage. Outcomes are read
// from shared state: the focus window, the active popup menu and the text log in FramesApp(), to
// which the frame's command handlers append.
constexpr DWORD kMjBarTop = 0x2000;
constexpr DWORD kMjBarGripper = 0x400000;
constexpr DWORD kMjBarHideInPlace = 0x0008;
constexpr DWORD kMjBarSizeDynamic = 0x0400;
constexpr UINT kMjMenuBarId = 0xE806;
// Zero-based positions of the titles in the menu bar, used both for GetButton and for comparison
// with GetHighlightedIndex. They must follow the order of the popups in the menu resource.
constexpr int kMjFileTitle = 0;
constexpr int kMjEditTitle = 1;

// The program's frame shape with the library's menu bar: menu bar, toolbar (one drop-down menu button), a view,
// a bottom strip.
class CMenuJoinFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CMenuJoinFrame)
public:
    // A FALSE answer stops the popup from opening, and DropDownMenu then reports FALSE to its
    // caller. With refuseMenus off the base class decides.
    BOOL OnPopupMenuShown(CWnd* menu) override { return refuseMenus ? FALSE : CLxFrameWnd::OnPopupMenuShown(menu); }

    CLxMenuBar menuBar;
    CLxToolBar toolBar;
    CStatusStrip status;
    // Owned by the frame: loaded in OnCreate, destroyed in OnDestroy. The whole menu is kept
    // because the drop-down button is given one of its submenus, and destroying a menu destroys
    // its submenus too.
    HMENU toolMenu = nullptr;
    BOOL refuseMenus = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    // MFC offers a command to the active view and its document before the frame, so this text
    // appears in the log only when neither of them took the command.
    afx_msg void OnOpen() { FramesApp().log += L"open;"; }
    afx_msg void OnCopy() { FramesApp().log += L"copy;"; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CMenuJoinFrame, CLxFrameWnd)

BEGIN_MESSAGE_MAP(CMenuJoinFrame, CLxFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_MENUJOIN_OPEN, OnOpen)
    ON_COMMAND(ID_MENUJOIN_COPY, OnCopy)
END_MESSAGE_MAP()

int CMenuJoinFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 here or from a later step makes the creation of the frame window fail, so no
    // test runs with only some of the bars.
    if (CLxFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!menuBar.CreateBar(this, WS_CHILD | WS_VISIBLE | kMjBarTop | kMjBarGripper | kMjBarHideInPlace, kMjMenuBarId))
        return -1;
    // The new flag is combined with the current style, because setting it alone would drop the
    // flags given at creation.
    menuBar.SetBarStyle(menuBar.GetBarStyle() | kMjBarSizeDynamic);
    if (!toolBar.CreateBar(this, WS_CHILD | WS_VISIBLE | kMjBarTop, AFX_IDW_TOOLBAR))
        return -1;
    toolMenu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MENUJOIN));
    // Position 1 is the second popup of the menu resource. Tests fetch this button again with
    // GetButton(0), so it has to stay the first button of the toolbar.
    auto* dropDown = new CLxToolbarMenuButton(0, ::GetSubMenu(toolMenu, 1), -1, L"Tools");
    toolBar.InsertButton(dropDown);
    toolBar.EnableTextLabels(TRUE);
    if (!status.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), this, AFX_IDW_STATUS_BAR,
                                 0))
        return -1;
    status.SetCurrentAlignment(0x8000);
    // The menu bar is docked before the toolbar, matching the rows the layout test expects: menu
    // bar at the top, toolbar directly below. One RecalcLayout after the last bar then places them
    // all.
    DockControlBar(&menuBar);
    DockControlBar(&toolBar);
    DockControlBar(&status);
    RecalcLayout(TRUE);
    return 0;
}

void CMenuJoinFrame::OnDestroy()
{
    // The base class tears down first, so the menu handle given to the drop-down button is still
    // valid during that work. The null test covers a frame whose OnCreate ended before the menu
    // was loaded.
    CLxFrameWnd::OnDestroy();
    if (toolMenu != nullptr)
        ::DestroyMenu(toolMenu);
    toolMenu = nullptr;
}

// Posts to whichever window has the focus at that moment, so a series of calls follows the focus
// from the view to the menu bar and back. Posting matters because a sent message would bypass the
// loop and its PreTranslateMessage filter. Posted keys don't change the key state, so tests that
// need Alt or Shift really held use SendInput. With no focus window the ASSERT leaves only this
// function, and the calling test goes on.
void MjPostKey(UINT message, WPARAM key, LPARAM data)
{
    HWND target = ::GetFocus();
    ASSERT_NE(nullptr, target);
    ::PostMessageW(target, message, key, data);
    PumpThroughAppLoop();
}

// Key data of the messages a keyboard gives: Alt down (context bit), and the releases.
constexpr LPARAM kMjAltDown = 0x20380001;
// Bits 31 and 30 mark the release of a key that was down, 0x38 is the scan code of Alt and the low
// word is a repeat count of 1. The context bit 29, set in kMjAltDown, is clear because Alt is no
// longer held.
constexpr LPARAM kMjAltUp = static_cast<LPARAM>(0xC0380001u);
// F10 arrives as a system key even without Alt, so the context bit stays clear here although the
// message is WM_SYSKEYDOWN.
constexpr LPARAM kMjF10Down = 0x00440001;
constexpr LPARAM kMjF10Up = static_cast<LPARAM>(0xC0440001u);

// Builds one record for SendInput. Zeroing it first leaves the time at 0, which lets the system
// supply its own time stamp. Input made this way updates the key state and goes to the foreground
// window.
INPUT MjKeyInput(WORD key, BOOL up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

class FrameMenuBarTest : public TemplateFrameTest {
protected:
    void SetUp() override
    {
        OpenTemplateFrame(IDR_MENUJOIN, RUNTIME_CLASS(CMenuJoinFrame));
        // A fatal failure inside OpenTemplateFrame returns only from that function, so it is
        // tested here before the main window is cast and used.
        if (HasFatalFailure())
            return;
        frame = static_cast<CMenuJoinFrame*>(FramesApp().m_pMainWnd);
        // Every test starts with the focus in the view, which lets the tests check that leaving
        // menu mode brings it back there.
        frame->GetActiveView()->SetFocus();
        PumpThroughAppLoop();
    }
    HWND ViewHandle() const { return frame->GetActiveView()->GetSafeHwnd(); }
    CRect Placed(CWnd& child) const
    {
        // GetWindowRect gives screen coordinates. Mapping the rectangle as two points turns them
        // into client coordinates of the frame, so a bar at the very top has top 0.
        CRect rect;
        child.GetWindowRect(rect);
        ::MapWindowPoints(nullptr, frameHandle, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Returns null both when no menu is open and when the open menu has no parent button, so tests
    // assert that a menu is active before they compare the result.
    CLxToolbarMenuButton* OpenTitle() const
    {
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        return menu != nullptr ? menu->GetParentButton() : nullptr;
    }
    // Waits for the frame to have the foreground with the keyboard focus in it, which real keys need.
    ::testing::AssertionResult WaitForFrameInput() const { return WaitForInputFocus(frameHandle); }

    // Borrowed from the application's main window, and valid only after SetUp has opened the
    // frame.
    CMenuJoinFrame* frame = nullptr;
};

} // namespace

TEST_F(FrameMenuBarTest, MenuBarIsBuiltFromTheFramesMenuAndTheWindowsMenuIsGone)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    EXPECT_EQ(&LxLibraryMenuLink(), &LxFrameMenuLink());
    EXPECT_EQ(nullptr, ::GetMenu(frameHandle));
    // The bar is a member of the frame class, so the implementation only points to it and must not
    // claim ownership. The bar's current and default menus are both the handle kept in
    // defaultMenu.
    EXPECT_EQ(&frame->menuBar, impl.menuBar);
    EXPECT_FALSE(impl.ownsMenuBar);
    ASSERT_NE(nullptr, impl.defaultMenu);
    EXPECT_EQ(impl.defaultMenu, frame->menuBar.GetHMenu());
    EXPECT_EQ(impl.defaultMenu, frame->menuBar.GetDefaultMenu());
    ASSERT_EQ(2, frame->menuBar.GetCount());
    EXPECT_EQ(CString(L"&File"), frame->menuBar.GetButtonText(kMjFileTitle));
    EXPECT_EQ(CString(L"&Edit"), frame->menuBar.GetButtonText(kMjEditTitle));
    // A later menu update by the framework leaves the frame without a Windows menu while the bar shows.
    frame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(nullptr, ::GetMenu(frameHandle));
}

TEST_F(FrameMenuBarTest, AltThenDownOpensTheFirstMenuAndEnterRunsItsFirstCommandInTheView)
{
    // Alt pressed and released with no other key between moves the focus to the bar and highlights
    // the first title, without opening a menu.
    MjPostKey(WM_SYSKEYDOWN, VK_MENU, kMjAltDown);
    MjPostKey(WM_SYSKEYUP, VK_MENU, kMjAltUp);
    ASSERT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(frame->menuBar.IsMenuModeActive());
    EXPECT_EQ(kMjFileTitle, frame->menuBar.GetHighlightedIndex());
    MjPostKey(WM_KEYDOWN, VK_DOWN, 0x00500001);
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(frame->menuBar.GetButton(kMjFileTitle), menu->GetParentButton());
    EXPECT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus()) << "the keys stay with the menu bar";
    MjPostKey(WM_KEYDOWN, VK_RETURN, 0x001C0001);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(nullptr, CLxPopupMenu::ActiveMenu);
    // The whole log is compared, so a command that ran twice, or that also reached the frame's
    // OnOpen, would show as extra text.
    EXPECT_EQ(L"view;", FramesApp().log);
}

TEST_F(FrameMenuBarTest, AltTwiceLeavesMenuModeAndTheFocusGoesBackToTheView)
{
    MjPostKey(WM_SYSKEYDOWN, VK_MENU, kMjAltDown);
    MjPostKey(WM_SYSKEYUP, VK_MENU, kMjAltUp);
    ASSERT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus());
    // This second Alt is posted to the menu bar, not the view, because MjPostKey looks up the
    // focus for each key.
    MjPostKey(WM_SYSKEYDOWN, VK_MENU, kMjAltDown);
    MjPostKey(WM_SYSKEYUP, VK_MENU, kMjAltUp);
    EXPECT_EQ(ViewHandle(), ::GetFocus());
    EXPECT_FALSE(frame->menuBar.IsMenuModeActive());
    // An index of -1 means that no title is highlighted.
    EXPECT_EQ(-1, frame->menuBar.GetHighlightedIndex());
}

TEST_F(FrameMenuBarTest, F10FocusesTheBarRightMovesAndEscapeClosesMenuThenMenuMode)
{
    MjPostKey(WM_SYSKEYDOWN, VK_F10, kMjF10Down);
    MjPostKey(WM_SYSKEYUP, VK_F10, kMjF10Up);
    ASSERT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus());
    // Bit 24 marks an extended key, as the separate arrow keys give, over scan code 0x4D. With no
    // menu open, Right only moves the highlight, here from title 0 to title 1, and Enter then
    // opens that title's menu.
    MjPostKey(WM_KEYDOWN, VK_RIGHT, 0x014D0001);
    EXPECT_EQ(kMjEditTitle, frame->menuBar.GetHighlightedIndex());
    MjPostKey(WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(frame->menuBar.GetButton(kMjEditTitle), OpenTitle());
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus()) << "the first Escape closes only the menu";
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(ViewHandle(), ::GetFocus());
    EXPECT_FALSE(frame->menuBar.IsMenuModeActive());
    EXPECT_EQ(L"", FramesApp().log);
}

TEST_F(FrameMenuBarTest, EscapeInAToolbarButtonsMenuClosesItAndLeavesTheButtonUp)
{
    auto* dropDown = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame->toolBar.GetButton(0));
    ASSERT_NE(nullptr, dropDown);
    ASSERT_TRUE(dropDown->OpenPopupMenu(&frame->toolBar));
    PumpThroughAppLoop();
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(dropDown, menu->GetParentButton());
    // The handle is kept because the menu object must not be used once the menu has closed, while
    // IsWindow can still be asked about the handle.
    const HWND menuWnd = menu->GetSafeHwnd();
    ::SetFocus(ViewHandle());
    // The focus was just moved to the view, so Escape is addressed to the view and closes the menu
    // only if the frame's filter passes it on to the menu.
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_FALSE(::IsWindow(menuWnd));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_FALSE(dropDown->IsDroppedDown());
    EXPECT_TRUE(::IsWindow(frameHandle));
    // Reached only when the expectation above failed; it keeps a leftover menu window out of the
    // next test.
    if (::IsWindow(menuWnd))
        ::DestroyWindow(menuWnd);
}

TEST_F(FrameMenuBarTest, AltWithATitlesAccessKeyOpensThatMenuAndItsItemsAccessKeyRunsTheCommand)
{
    // SendInput delivers to the foreground window, so without this wait the keys could land in
    // another program.
    ASSERT_TRUE(WaitForFrameInput());
    // One key at a time, as typed: the frame reads Alt from the key state while it handles the letter.
    const INPUT chord[4] = {MjKeyInput(VK_MENU, FALSE), MjKeyInput('E', FALSE), MjKeyInput('E', TRUE),
                            MjKeyInput(VK_MENU, TRUE)};
    for (INPUT input : chord) {
        ASSERT_EQ(1u, ::SendInput(1, &input, sizeof(INPUT)));
        PumpThroughAppLoop();
    }
    // Checked after the whole chord, so the final release of Alt must not close the menu that the
    // letter opened.
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(frame->menuBar.GetButton(kMjEditTitle), OpenTitle());
    EXPECT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus());
    // Both events can go in one call, because Alt is up again and the letter alone is the item's
    // access key.
    INPUT copy[2] = {MjKeyInput('C', FALSE), MjKeyInput('C', TRUE)};
    ASSERT_EQ(2u, ::SendInput(2, copy, sizeof(INPUT)));
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(L"copy;", FramesApp().log);
}

TEST_F(FrameMenuBarTest, AltPressedAloneOnTheKeyboardEntersMenuModeAndShiftF10DoesNot)
{
    ASSERT_TRUE(WaitForFrameInput());
    const INPUT alt[2] = {MjKeyInput(VK_MENU, FALSE), MjKeyInput(VK_MENU, TRUE)};
    for (INPUT input : alt) {
        ASSERT_EQ(1u, ::SendInput(1, &input, sizeof(INPUT)));
        PumpThroughAppLoop();
    }
    EXPECT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(frame->menuBar.IsMenuModeActive());
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ASSERT_EQ(ViewHandle(), ::GetFocus());
    // Shift+F10 is the context-menu chord: its release enters no menu mode. (The release goes to the frame's
    // filter directly: Wine's default handling of it would start the system menu's own loop.)
    INPUT shift = MjKeyInput(VK_SHIFT, FALSE);
    ASSERT_EQ(1u, ::SendInput(1, &shift, sizeof(INPUT)));
    PumpThroughAppLoop();
    // FALSE means the filter did not take the release. Shift must still be down during this call,
    // since the same key without it enters menu mode.
    EXPECT_FALSE(frame->GetFrameImpl().ProcessSysKeyUp(VK_F10, kMjF10Up));
    // The check above is an EXPECT, which doesn't leave the test, so Shift is released even if it
    // fails and does not stay down for later tests.
    shift.ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(1u, ::SendInput(1, &shift, sizeof(INPUT)));
    PumpThroughAppLoop();
    EXPECT_EQ(ViewHandle(), ::GetFocus());
    EXPECT_FALSE(frame->menuBar.IsMenuModeActive());
}

TEST_F(FrameMenuBarTest, MenuOfADockedToolbarIsRecordedGivesTheBarTheFocusAndAClickOutsideClosesIt)
{
    ASSERT_EQ(ViewHandle(), ::GetFocus());
    // m_rect is in the toolbar's client coordinates, the same ones a mouse message to the toolbar
    // carries.
    PostClick(frame->toolBar, frame->toolBar.GetButton(0)->m_rect.CenterPoint());
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(menu, CLxPopupMenu::ActiveMenu);
    EXPECT_EQ(frame->toolBar.GetButton(0), menu->GetParentButton());
    EXPECT_EQ(frame->toolBar.GetSafeHwnd(), ::GetFocus()) << "the docked bar the menu came from takes the focus";
    EXPECT_TRUE(frame->GetFrameImpl().IsMenuOrRibbonFocused());
    CRect view;
    frame->GetActiveView()->GetClientRect(view);
    PostClick(*frame->GetActiveView(), view.CenterPoint());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(nullptr, CLxPopupMenu::ActiveMenu);
    // Only the loss of the toolbar's focus is required here, not which window receives it.
    EXPECT_NE(frame->toolBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(L"", FramesApp().log);
}

namespace {

// A popup menu whose answer to the frame's outside-click question is set by the test.
class AnsweringPopupMenu : public CLxPopupMenu {
public:
    explicit AnsweringPopupMenu(BOOL passOn) : passOn(passOn) {}
    BOOL QueryPopupOption() const override { return passOn; }
    BOOL passOn;
};

} // namespace

// The frame asks the open menu's QueryPopupOption, a derived menu's answer included, before a click on the view
// closes it: TRUE lets the click go on to the view, FALSE swallows it.
TEST_F(FrameMenuBarTest, AClickOnTheViewThatClosesAMenuReachesTheViewOnlyWhenTheMenuSaysSo)
{
    CWnd* view = frame->GetActiveView();
    CRect client;
    view->GetClientRect(client);
    const CPoint inView = client.CenterPoint();
    CPoint screen = inView;
    view->ClientToScreen(&screen);
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    for (const BOOL passOn : {TRUE, FALSE}) {
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, ID_MENUJOIN_OPEN, L"&Open");
        auto* menu = new AnsweringPopupMenu(passOn);
        ASSERT_TRUE(menu->CreatePopup(frame, frameRect.left + 10, frameRect.top + 10, items, FALSE, TRUE)) << passOn;
        // Taken while the menu is open; after the closing click the test asks only about the
        // handle and no longer touches the menu object.
        const HWND menuWnd = menu->GetSafeHwnd();
        PumpThroughAppLoop();
        ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu()) << passOn;
        // Makes sure that the popup, opened near the frame's corner, does not cover the click
        // point. Otherwise the click would fall inside the menu rather than outside it.
        ASSERT_EQ(view->GetSafeHwnd(), ::WindowFromPoint(screen)) << passOn;
        // The message is built by hand: lParam holds the point in the view's client coordinates,
        // and the last member holds the same point on the screen.
        MSG msg = {view->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inView.x, inView.y), 0, screen};
        // PreTranslateMessage returns TRUE for a message it consumed. With passOn TRUE the
        // expected result is therefore FALSE, and the click goes on to the view; with passOn FALSE
        // it is TRUE. The menu closes in both rounds.
        EXPECT_EQ(!passOn, frame->PreTranslateMessage(&msg)) << passOn;
        PumpThroughAppLoop();
        EXPECT_FALSE(::IsWindow(menuWnd)) << passOn;
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu()) << passOn;
    }
}

// A temporary child popup of the open menu (a mini toolbar beside a context menu) is no outside place: moves over
// it are not swallowed, and a click on it closes the menu but leaves the child popup open.
TEST_F(FrameMenuBarTest, TheMenusChildPopupTakesMovesAndAClickThereClosesOnlyTheMenu)
{
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, ID_MENUJOIN_OPEN, L"&Open");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(frame, frameRect.left + 10, frameRect.top + 10, items, FALSE, TRUE));
    const HWND menuWnd = menu->GetSafeHwnd();
    PumpThroughAppLoop();
    ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    CRect menuRect;
    menu->GetWindowRect(menuRect);
    CWnd child;
    // The child is 100 by 40 and stands 40 to the right of the menu. With a menu whose right edge
    // is 200 and top is 100, it spans 240 to 340 across and 100 to 140 down, its centre is (290,
    // 120) and the outside point below is (380, 180). The client point (50, 20) in the messages is
    // that same centre.
    const CRect childRect(menuRect.right + 40, menuRect.top, menuRect.right + 140, menuRect.top + 40);
    ASSERT_TRUE(child.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE,
                               childRect, nullptr, 0));
    // Only the window handle is passed on. The child remains a local object of this test, which
    // destroys its window at the end.
    menu->SetChildPopup(child.GetSafeHwnd());
    const CPoint onChild = childRect.CenterPoint();
    const CPoint elsewhere(childRect.right + 40, childRect.bottom + 40);
    MSG move = {child.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 20), 0, onChild};
    EXPECT_FALSE(frame->PreTranslateMessage(&move));
    // A move over neither the menu nor its child popup is consumed, so the windows beneath don't
    // react to the mouse while the menu is open.
    MSG away = {frameHandle, WM_MOUSEMOVE, 0, 0, 0, elsewhere};
    EXPECT_TRUE(frame->PreTranslateMessage(&away));
    MSG click = {child.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 20), 0, onChild};
    // FALSE lets the click go on to the child popup even though the same click closes the menu.
    EXPECT_FALSE(frame->PreTranslateMessage(&click));
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(menuWnd));
    EXPECT_TRUE(::IsWindow(child.GetSafeHwnd()));
    child.DestroyWindow();
}

TEST_F(FrameMenuBarTest, ClickOnTheTitleThatOpenedTheMenuClosesItWithoutOpeningItAgain)
{
    const CPoint title = frame->menuBar.GetButton(kMjFileTitle)->m_rect.CenterPoint();
    PostClick(frame->menuBar, title);
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(frame->menuBar.GetButton(kMjFileTitle), OpenTitle());
    // The closing click has to be swallowed here: if it went on to the bar, the bar would open the
    // same menu again.
    PostClick(frame->menuBar, title);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // Counts live menus as well as the active one, so a menu that was only deactivated would still
    // be noticed.
    EXPECT_EQ(0, CLxPopupMenu::GetLiveMenuCount());
    // A click on another title closes the open menu and still reaches the bar, which opens that title's menu.
    PostClick(frame->menuBar, title);
    PostClick(frame->menuBar, frame->menuBar.GetButton(kMjEditTitle)->m_rect.CenterPoint());
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(frame->menuBar.GetButton(kMjEditTitle), OpenTitle());
    EXPECT_EQ(1, CLxPopupMenu::GetLiveMenuCount());
    // Closes the menu left open by the last click, so that no popup is open when the frame is torn
    // down.
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
}

TEST_F(FrameMenuBarTest, AutoHiddenMenuBarShowsForAltAndHidesAgainOnAClickElsewhere)
{
    frame->menuBar.SetAutoHide(TRUE);
    // The layout has to run again before the new setting shows its effect on the bar.
    frame->RecalcLayout(TRUE);
    ASSERT_FALSE(frame->menuBar.IsWindowVisible());
    MjPostKey(WM_SYSKEYDOWN, VK_MENU, kMjAltDown);
    MjPostKey(WM_SYSKEYUP, VK_MENU, kMjAltUp);
    EXPECT_TRUE(frame->menuBar.IsWindowVisible());
    EXPECT_EQ(frame->menuBar.GetSafeHwnd(), ::GetFocus());
    // Marks a bar that is visible only for the current menu mode; the click on the view below both
    // hides the bar and clears the mark.
    EXPECT_TRUE(frame->menuBar.m_shownTemporarily);
    CRect view;
    frame->GetActiveView()->GetClientRect(view);
    PostClick(*frame->GetActiveView(), view.CenterPoint());
    EXPECT_FALSE(frame->menuBar.IsWindowVisible());
    EXPECT_FALSE(frame->menuBar.m_shownTemporarily);
    frame->menuBar.SetAutoHide(FALSE);
}

TEST_F(FrameMenuBarTest, MenuTheFrameRefusesDoesNotOpen)
{
    frame->refuseMenus = TRUE;
    EXPECT_FALSE(frame->menuBar.DropDownMenu(kMjFileTitle, TRUE));
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(0, CLxPopupMenu::GetLiveMenuCount());
    frame->refuseMenus = FALSE;
    // Ends any menu mode the refused attempt may have left, so the second attempt starts from an
    // inactive bar.
    frame->menuBar.Deactivate();
    EXPECT_TRUE(frame->menuBar.DropDownMenu(kMjFileTitle, TRUE));
    EXPECT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    // The first Escape closes the menu and the second leaves menu mode.
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    MjPostKey(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

TEST_F(FrameMenuBarTest, MenuBarStandsAboveToolbarAboveViewAboveStatusAtEverySize)
{
    struct Case {
        int width;
        int height;
    };
    // Going from 640 to 420 and then to 900 wide makes the layout both shrink and grow. These are
    // outer window sizes, so the expectations use the client rectangle read after each change.
    const Case cases[] = {{640, 480}, {420, 300}, {900, 700}};
    for (const Case& c : cases) {
        frame->SetWindowPos(nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->RecalcLayout(TRUE);
        CRect client;
        frame->GetClientRect(client);
        const CRect menu = Placed(frame->menuBar);
        const CRect tool = Placed(frame->toolBar);
        const CRect view = Placed(*frame->GetActiveView());
        const CRect strip = Placed(frame->status);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(0, menu.top);
        EXPECT_GT(menu.Height(), 0);
        EXPECT_EQ(client.Width(), menu.Width()) << "the menu bar takes its row alone";
        // The toolbar must touch the menu bar exactly, while the next two checks allow a gap
        // around the view and rule out only an overlap.
        EXPECT_EQ(menu.bottom, tool.top);
        EXPECT_LE(tool.bottom, view.top);
        EXPECT_LE(view.bottom, strip.top);
        EXPECT_EQ(client.bottom, strip.bottom);
    }
}
