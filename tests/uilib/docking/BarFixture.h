// Shared fixture of the bar tests: a real frame with its dock manager, a test bar and a known palette.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/HostWindow.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/ControlBarImpl.h"
#include "uilib/docking/DockManager.h"

#include <gtest/gtest.h>
#include <vector>

// Distinct colours for what bar drawing reads, so that a pixel names its source.
struct BarPalette
{
    static constexpr COLORREF barFace = RGB(200, 190, 180);
    static constexpr COLORREF barHighlight = RGB(250, 250, 240);
    static constexpr COLORREF barShadow = RGB(120, 0, 0);
    static constexpr COLORREF barDarkShadow = RGB(40, 40, 40);
    static constexpr COLORREF barLight = RGB(230, 230, 230);
    static constexpr COLORREF barText = RGB(0, 0, 90);
    static constexpr COLORREF btnFace = RGB(180, 200, 180);
    static constexpr COLORREF btnHighlight = RGB(255, 255, 200);
    static constexpr COLORREF btnShadow = RGB(0, 100, 0);
    static constexpr COLORREF btnText = RGB(10, 10, 10);
    static constexpr COLORREF grayText = RGB(128, 128, 160);
};

// Installs the palette (and restores the system colours at the end).
void InstallBarPalette();
void RestoreSystemColors();

// A frame window that embeds a dock manager and records what its bars send it.
class TestFrame : public CTestHostFrame {
public:
    ~TestFrame() override { DestroyHost(); }
    BOOL CreateTestFrame(int width = 500, int height = 300);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        translated.push_back(msg->message);
        return msg->message == WM_APP + 7;
    }

    CLxDockManager dockManager;
    std::vector<WPARAM> commands;
    std::vector<UINT> translated;
    std::vector<std::pair<WPARAM, LPARAM>> barMenuRequests;
    LRESULT barMenuAnswer = 0;

protected:
    afx_msg LRESULT OnBarMenuRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A control bar whose non-client area is sized and painted by the bar's painter, as tool bars do.
class TestBar : public CLxControlBar
{
public:
    TestBar() : impl(this) {}
    BOOL CreateIn(CWnd* parent, const CRect& rect, UINT id, DWORD style, DWORD abilities = 0);
    void PaintNonClientArea(CDC* pDC) override { impl.DrawNcAreaInto(*pDC); }
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override
    {
        updateTargets.push_back(target);
        UNUSED(disableIfNoHandler);
    }

    CLxControlBarImpl impl;
    std::vector<CFrameWnd*> updateTargets;

protected:
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

// Presses, moves and releases through a bar's window procedure, with the screen cursor following.
class BarMouse {
public:
    void Press(CWnd& bar, CPoint client)
    {
        m_cursor = client;
        bar.ClientToScreen(&m_cursor);
        ::SetCursorPos(m_cursor.x, m_cursor.y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void MoveBy(CWnd& bar, CSize step)
    {
        m_cursor += step;
        ::SetCursorPos(m_cursor.x, m_cursor.y);
        CPoint client = m_cursor;
        bar.ScreenToClient(&client);
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void Release(CWnd& bar)
    {
        CPoint client = m_cursor;
        bar.ScreenToClient(&client);
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }

protected:
    CPoint m_cursor;
};

// Mouse input routed as the system routes it: to the window holding the capture, else by the window's own
// non-client hit test to its client or non-client handlers.
class RoutedMouse {
public:
    void PressOn(CWnd& window, CPoint screen)
    {
        MoveCursor(screen);
        Route(window, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, MK_LBUTTON);
    }
    void HoverOn(CWnd& window, CPoint screen)
    {
        MoveCursor(screen);
        Route(window, WM_MOUSEMOVE, WM_NCMOUSEMOVE, 0);
    }
    void MoveBy(CWnd& window, CSize step) { MoveTo(window, cursor + step); }
    void MoveTo(CWnd& window, CPoint screen)
    {
        MoveCursor(screen);
        Route(window, WM_MOUSEMOVE, WM_NCMOUSEMOVE, MK_LBUTTON);
    }
    void Release(CWnd& window) { Route(window, WM_LBUTTONUP, WM_NCLBUTTONUP, 0); }
    void ClickOn(CWnd& window, CPoint screen)
    {
        HoverOn(window, screen);
        PressOn(window, screen);
        Release(window);
    }
    void MoveCursor(CPoint screen)
    {
        cursor = screen;
        ::SetCursorPos(cursor.x, cursor.y);
    }

    CPoint cursor;

private:
    void Route(CWnd& window, UINT clientMessage, UINT nonClientMessage, WPARAM keys)
    {
        const HWND capture = ::GetCapture();
        CWnd* target = capture != nullptr ? CWnd::FromHandle(capture) : &window;
        const LRESULT hit =
            capture != nullptr ? HTCLIENT : target->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
        if (hit == HTCLIENT) {
            CPoint client = cursor;
            target->ScreenToClient(&client);
            target->SendMessage(clientMessage, keys, MAKELPARAM(client.x, client.y));
        } else {
            target->SendMessage(nonClientMessage, static_cast<WPARAM>(hit), MAKELPARAM(cursor.x, cursor.y));
        }
    }
};

class BarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestFrame frame;
};
