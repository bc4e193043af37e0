// TrackMouseLeave.
#include "framework/Pch.h"
#include "uilib/foundation/MouseLeave.h"

// Polls the cursor from a window timer and posts WM_MOUSELEAVE once when it is elsewhere, then
// stops. The request's flags serve as timer id, so a repeated request with the same flags restarts
// the timer instead of adding one.
UINT_PTR TrackMouseLeave(const TRACKMOUSEEVENT& request)
{
    if (request.cbSize < 16 || !::IsWindow(request.hwndTrack) || !(request.dwFlags & TME_LEAVE))
        return 0;
    return ::SetTimer(request.hwndTrack, request.dwFlags, 100, MouseLeaveTimerProc);
}

void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT, UINT_PTR timerId, DWORD)
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    // A child window over the tracked window counts as outside.
    if (::PtInRect(&rect, cursor) && ::WindowFromPoint(cursor) == hwnd)
        return;
    ::KillTimer(hwnd, timerId);
    ::PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}
