// TrackMouseLeave: the library's WM_MOUSELEAVE emulation through a 100 ms timer.
#pragma once
#include <windows.h>

// Starts tracking when the request asks for TME_LEAVE on a valid window; the timer id, or 0.
UINT_PTR TrackMouseLeave(const TRACKMOUSEEVENT& request);
void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT message, UINT_PTR timerId, DWORD time);
