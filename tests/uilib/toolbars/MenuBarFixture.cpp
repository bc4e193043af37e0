// The menu bar test fixture.
#include "MenuBarFixture.h"
#include "ToolbarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenuBar.h"

// Puts the menu resource of a real frame into a CLxMenuBar and drives it with system input.
// Creating the frame creates the bar, hands it the menu and detaches that menu from the window;
// from then on keys pass through PreTranslateMessage to the bar, while commands and prompts end up
// in the frame's vectors. The input helpers send through SendInput and then pump messages, so that
// the effects can be checked when they return. SetUp changes library statics that outlive a test,
// and TearDown destroys the frame before it looks for leftovers.
BEGIN_MESSAGE_MAP(MenuFrame, CTestHostFrame)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

BOOL MenuFrame::CreateFrame(const CRect& rect)
{
    return CreateHost(L"Menus", rect, MAKEINTRESOURCE(IDR_MENUBAR_TEST));
}

int MenuFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CTestHostFrame::OnCreate(create) == -1)
        return -1;
    if (!menuBar.CreateBar(this))
        return -1;
    GiveFrameMenuToBar(*this, menuBar);
    return 0;
}

void GiveFrameMenuToBar(CFrameWnd& frame, CLxMenuBar& bar)
{
    HMENU menu = ::GetMenu(frame.GetSafeHwnd());
    if (menu == nullptr)
        return;
    // SetMenu below detaches the menu without destroying it, so the handle is kept here for the
    // frame; a default that is already set stays.
    if (frame.m_hMenuDefault == nullptr)
        frame.m_hMenuDefault = menu;
    bar.OnDefaultMenuLoaded(menu);
    bar.CreateFromMenu(menu, TRUE);
    ::SetMenu(frame.GetSafeHwnd(), nullptr);
}

void MenuFrame::OnSize(UINT type, int cx, int cy)
{
    CTestHostFrame::OnSize(type, cx, cy);
    // A size message may come before OnCreate has made the bar's window.
    if (menuBar.GetSafeHwnd() == nullptr)
        return;
    const CSize size = menuBar.CalcLayout(0x03);
    menuBar.MoveWindow(0, 0, cx, size.cy);
}

BOOL MenuFrame::PreTranslateMessage(MSG* msg)
{
    // Recorded before the bar sees the message, so keys that the bar consumes are in the list as
    // well.
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR)
        keysTranslated.emplace_back(msg->message, msg->wParam);
    if (menuBar.GetSafeHwnd() != nullptr && menuBar.ProcessFrameKey(msg))
        return TRUE;
    return CTestHostFrame::PreTranslateMessage(msg);
}

BOOL MenuFrame::OnCommand(WPARAM wParam, LPARAM)
{
    commands.push_back(LOWORD(wParam));
    return TRUE;
}

LRESULT MenuFrame::OnSetMessageString(WPARAM wParam, LPARAM)
{
    prompts.push_back(static_cast<UINT>(wParam));
    return 0;
}

BOOL MenuFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    // The code is checked before the casts because extra is a CCmdUI for update requests, not for
    // other notifications. TRUE ends the routing with the item disabled and checked.
    if (updatedCommand != 0 && id == updatedCommand && code == static_cast<int>(CN_UPDATE_COMMAND_UI) &&
        extra != nullptr) {
        static_cast<CCmdUI*>(extra)->Enable(FALSE);
        static_cast<CCmdUI*>(extra)->SetCheck(1);
        return TRUE;
    }
    return CTestHostFrame::OnCmdMsg(id, code, extra, info);
}

void PumpMenuMessages(DWORD milliseconds)
{
    PumpAppMessages(milliseconds);
}

void MenuBarTest::SetUp()
{
    ResetToolBarStatics();
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    CLxPopupMenu::AnimationType = 0;
    // Shorter than the 60 ms that Press pumps after a key, so a sub menu can open by itself
    // between two keys; LongShowDelay prevents that.
    CLxPopupMenuBar::MenuShowDelay = 40;
    CLxMenuBar::RecentlyUsedMenus = FALSE;
    ASSERT_TRUE(frame.CreateFrame(CRect(100, 100, 600, 400)));
    frame.ShowForInput();
    PumpMenuMessages(100);
}

void MenuBarTest::TearDown()
{
    frame.DestroyHost();
    PumpMenuMessages(20);
    ExpectNothingLeftBehind();
    CLxPopupMenu::AnimationType = 999;
    CLxMenuBar::RecentlyUsedMenus = TRUE;
}

::testing::AssertionResult MenuBarTest::WaitForFrameInput()
{
    return WaitForInputFocus(frame.GetSafeHwnd());
}

BOOL MenuBarTest::Press(WORD key)
{
    INPUT inputs[2] = {KeyInput(key, FALSE), KeyInput(key, TRUE)};
    const BOOL sent = ::SendInput(2, inputs, sizeof(INPUT)) == 2;
    PumpUntilInputHandled();
    PumpMenuMessages(60);
    return sent;
}

BOOL MenuBarTest::AltPress(WORD key)
{
    // Alt goes down first and up last, so the key arrives while Alt is held.
    INPUT inputs[4] = {KeyInput(VK_MENU, FALSE), KeyInput(key, FALSE), KeyInput(key, TRUE),
                       KeyInput(VK_MENU, TRUE)};
    const BOOL sent = ::SendInput(4, inputs, sizeof(INPUT)) == 4;
    PumpUntilInputHandled();
    PumpMenuMessages(60);
    return sent;
}

BOOL MenuBarTest::OpenRecentSubMenu()
{
    const LongShowDelay byKeysOnly;
    if (!AltPress('F'))
        return FALSE;
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_RIGHT);
    return TRUE;
}

BOOL MenuBarTest::ClickAt(CPoint screen)
{
    return ClickScreenPoint(screen);
}

BOOL ClickScreenPoint(CPoint screen)
{
    ::SetCursorPos(screen.x, screen.y);
    // Lets the window under the pointer handle the move before the button goes down; the click
    // carries no position and lands where the cursor is.
    PumpMenuMessages(30);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const BOOL sent = ::SendInput(2, inputs, sizeof(INPUT)) == 2;
    PumpUntilInputHandled();
    PumpMenuMessages(80);
    return sent;
}

CRect MenuBarTest::TitleRect(int index)
{
    CRect rect = frame.menuBar.GetButton(index)->m_rect;
    frame.menuBar.ClientToScreen(rect);
    return rect;
}

CRect MenuBarTest::WindowRect(CWnd* window)
{
    CRect rect;
    window->GetWindowRect(rect);
    return rect;
}

CRect MenuBarTest::WorkArea()
{
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromWindow(frame.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

void ExpectNothingLeftBehind()
{
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(0, CLxPopupMenu::GetLiveMenuCount());
    EXPECT_FALSE(CLxPopupMenu::IsMouseHookInstalled());
    EXPECT_EQ(nullptr, ::GetCapture());
}

void RenderMenu(TestSurface& surface, CLxPopupMenu* menu, CPoint origin)
{
    CDC& dc = surface.Dc();
    const int saved = dc.SaveDC();
    CRect window;
    menu->GetWindowRect(window);
    // Shifts the drawing so that the window's corner lands at its distance from the origin: a left
    // edge at 150 with an origin at 100 draws from 50. The item bar is a window of its own and
    // gets its own shift.
    dc.SetViewportOrg(window.left - origin.x, window.top - origin.y);
    menu->DrawFrame(&dc);
    CRect bar;
    menu->GetMenuBar()->GetWindowRect(bar);
    dc.SetViewportOrg(bar.left - origin.x, bar.top - origin.y);
    menu->GetMenuBar()->PaintBar(&dc);
    dc.RestoreDC(saved);
}
