// PaneMouse: mouse input for drag tests of panes and mini frames, routed through the windows' own procedures.
#pragma once
#include "framework/Pch.h"

#include <algorithm>

// Mouse input routed as the system routes it: to the window holding the capture, else to the pressed window (or
// the one under the cursor once that is gone) by its own non-client hit test; the cursor follows, so that code
// reading the cursor position sees the same point.
class PaneMouse {
public:
    void PressOn(CWnd& window, CPoint screen)
    {
        pressed = window.GetSafeHwnd();
        MoveCursor(screen);
        Route(WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, MK_LBUTTON);
    }
    // Moves in steps of at most 20 pixels to the screen point.
    void MoveTo(CPoint screen)
    {
        while (cursor != screen) {
            const CSize left = screen - cursor;
            MoveCursor(cursor + CSize(std::max(-20, std::min(20, static_cast<int>(left.cx))),
                                      std::max(-20, std::min(20, static_cast<int>(left.cy)))));
            Route(WM_MOUSEMOVE, WM_NCMOUSEMOVE, MK_LBUTTON);
        }
    }
    void Release() { Route(WM_LBUTTONUP, WM_NCLBUTTONUP, 0); }

private:
    void MoveCursor(CPoint screen)
    {
        cursor = screen;
        ::SetCursorPos(cursor.x, cursor.y);
    }
    void Route(UINT clientMessage, UINT nonClientMessage, WPARAM keys)
    {
        HWND target = ::GetCapture();
        const BOOL captured = target != nullptr;
        if (target == nullptr)
            target = ::IsWindow(pressed) ? pressed : ::WindowFromPoint(cursor);
        if (target == nullptr)
            return;
        const LRESULT hit =
            captured ? HTCLIENT : ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
        if (hit == HTCLIENT) {
            CPoint client = cursor;
            ::ScreenToClient(target, &client);
            ::SendMessageW(target, clientMessage, keys, MAKELPARAM(client.x, client.y));
        } else {
            ::SendMessageW(target, nonClientMessage, static_cast<WPARAM>(hit), MAKELPARAM(cursor.x, cursor.y));
        }
    }

    CPoint cursor;
    HWND pressed = nullptr;
};
