// Mouse-leave emulation: which requests start tracking.
#include "framework/Pch.h"
#include "uilib/foundation/MouseLeave.h"

#include <gtest/gtest.h>

TEST(MouseLeave, StartsOnlyForLeaveRequestsOnValidWindows)
{
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    // Each refused row differs from the first in one field: a wrong structure size, a handle that
    // is no window, or a request without TME_LEAVE.
    struct Case {
        DWORD size;
        HWND window;
        DWORD flags;
        bool starts;
    } cases[] = {
        {sizeof(TRACKMOUSEEVENT), hwnd, TME_LEAVE, true},
        {12, hwnd, TME_LEAVE, false},
        {sizeof(TRACKMOUSEEVENT), reinterpret_cast<HWND>(0x1234), TME_LEAVE, false},
        {sizeof(TRACKMOUSEEVENT), hwnd, TME_HOVER, false},
    };
    for (const Case& c : cases) {
        // TRACKMOUSEEVENT has the flags before the window, unlike the order in Case.
        TRACKMOUSEEVENT request = {c.size, c.flags, c.window, 0};
        UINT_PTR id = TrackMouseLeave(request);
        EXPECT_EQ(c.starts, id != 0) << c.size << " " << c.flags;
        // The returned id is a timer on the window. It is stopped here so that no tracking runs on
        // into the next row.
        if (id)
            ::KillTimer(hwnd, id);
    }
    ::DestroyWindow(hwnd);
}

TEST(MouseLeave, PostsLeaveWhenTheCursorIsElsewhere)
{
    // The window lies far from the cursor, so the first tick reports the leave.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, -3000, -3000, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, hwnd, 0};
    // Zero would mean that tracking never started, and the wait below would run to its limit for
    // nothing.
    ASSERT_NE(0u, TrackMouseLeave(request));
    MSG msg = {};
    bool left = false;
    // A bound for a loaded machine; the leave comes on the first tick.
    const ULONGLONG until = ::GetTickCount64() + 10000;
    while (!left && ::GetTickCount64() < until) {
        // Timer ticks reach the thread through its message queue, so tracking advances just while
        // this loop pumps. PeekMessageW hands out posted messages, not sent ones, so the leave has
        // to be posted to be seen here.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_MOUSELEAVE && msg.hwnd == hwnd)
                left = true;
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    }
    EXPECT_TRUE(left) << "no WM_MOUSELEAVE within 10 s";
    ::DestroyWindow(hwnd);
}
