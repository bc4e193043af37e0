// Fixture of the menu bar and popup menu tests: a real frame whose menu resource becomes a menu bar, real input.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/HostWindow.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "MenuBarTestResource.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

class TestSurface;

// A frame with a menu resource: its menu bar takes the menu over; commands that arrive are recorded.
class MenuFrame : public CTestHostFrame {
public:
    MenuFrame() { m_bAutoMenuEnable = FALSE; }
    ~MenuFrame() override { DestroyHost(); }
    BOOL CreateFrame(const CRect& rect);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    CLxMenuBar menuBar;
    std::vector<UINT> commands;
    // The command the frame's update handler disables and checks; 0 for none.
    UINT updatedCommand = 0;
    // The status-bar prompts asked for, in order.
    std::vector<UINT> prompts;
    // The key-downs, key-ups and characters that reached the frame's pre-translation: message and key.
    std::vector<std::pair<UINT, WPARAM>> keysTranslated;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// Gives a menu bar on a frame of no library kind its menu as a library frame gives its own bar: the frame window's
// menu becomes the bar's default menu and leaves the window (the frame still destroys it with itself).
void GiveFrameMenuToBar(CFrameWnd& frame, CLxMenuBar& bar);

// Runs the pending messages through the framework's pre-translation for at least the given time.
void PumpMenuMessages(DWORD milliseconds = 50);
// A left click at the screen point through SendInput, the messages run before and after; FALSE when refused.
BOOL ClickScreenPoint(CPoint screen);

// While it lives, a show delay no walk by keys in a test outlasts: the sub-menu of an item the keys pass over or
// stop on does not open by itself before the next key.
class LongShowDelay {
public:
    LongShowDelay() : m_saved(CLxPopupMenuBar::MenuShowDelay) { CLxPopupMenuBar::MenuShowDelay = 60000; }
    ~LongShowDelay() { CLxPopupMenuBar::MenuShowDelay = m_saved; }
    LongShowDelay(const LongShowDelay&) = delete;
    LongShowDelay& operator=(const LongShowDelay&) = delete;

private:
    int m_saved;
};

class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Keyboard and mouse through SendInput; FALSE when the system refused the input.
    BOOL Press(WORD key);
    BOOL AltPress(WORD key);
    BOOL ClickAt(CPoint screen);
    // Opens File and, from the keyboard, its Recent sub menu; FALSE when the system refused the input.
    BOOL OpenRecentSubMenu();
    // The screen rectangle of a menu bar title.
    CRect TitleRect(int index);
    CRect WindowRect(CWnd* window);
    CRect WorkArea();
    CLxPopupMenu* ActiveMenu() { return CLxPopupMenu::GetActiveMenu(); }
    // Waits for the frame to be the foreground window with the keyboard focus, which real input needs; a failure
    // names the windows that had them instead.
    ::testing::AssertionResult WaitForFrameInput();

    MenuFrame frame;
};

// Menus and menu bars are gone without a trace: no menu window, capture or mouse watch is left.
void ExpectNothingLeftBehind();

// Paints the menu's frame, shadow and items into the surface where its window lies relative to the origin.
void RenderMenu(TestSurface& surface, CLxPopupMenu* menu, CPoint origin);
