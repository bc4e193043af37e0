// Bounded waits for the state that input and timers bring about.
#include "tests/InputWait.h"

#include "tests/HostWindow.h"
#include "tests/TestApp.h"

#include <cstdio>
#include <cwchar>
#include <map>

namespace {

// The watchdogs of this thread by their timers.
thread_local std::map<UINT_PTR, NestedLoopWatchdog*> g_watchdogs;

} // namespace

// A timer without a window gets its id from the system, and its callback receives that id but no
// object, so the map leads from the id back to the watchdog. The map is per thread: create and
// destroy the object on the thread whose message loops it watches.
NestedLoopWatchdog::NestedLoopWatchdog(std::function<void()> action, DWORD periodMs) : m_action(std::move(action))
{
    m_timer = ::SetTimer(nullptr, 0, periodMs, &NestedLoopWatchdog::Tick);
    g_watchdogs[m_timer] = this;
}

NestedLoopWatchdog::~NestedLoopWatchdog()
{
    ::KillTimer(nullptr, m_timer);
    // KillTimer does not take back a WM_TIMER that is already queued. Without the entry, such a
    // late tick finds nothing in Tick and returns, rather than reaching a dead object.
    g_watchdogs.erase(m_timer);
}

void CALLBACK NestedLoopWatchdog::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = g_watchdogs.find(id);
    if (found == g_watchdogs.end())
        return;
    const MSG* pumped = TestPumpMessage();
    // Inside a nested loop the pumped message is still the one that entered the loop, not this
    // tick, so the test falls through to the action. The null window matters because a window's
    // own timer may have the same id.
    if (pumped != nullptr && pumped->message == WM_TIMER && pumped->hwnd == nullptr && pumped->wParam == id)
        return; // the test's own pump: the test goes on
    NestedLoopWatchdog* watchdog = found->second;
    // Set before the action, so that code the action runs already sees Fired() as true. The timer
    // goes on, and a loop that stays open gets the action again after another period.
    watchdog->m_fired = true;
    watchdog->m_action();
}

bool PumpAppMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    while (!condition()) {
        // The condition is asked once more at the deadline, so a state that arrives at the last
        // moment still counts. With a timeout of 0 it is checked twice and no message is run.
        if (::GetTickCount64() - start >= timeoutMs)
            return condition();
        PumpAppMessages(10);
    }
    return true;
}

namespace {

std::string Utf8(const wchar_t* text)
{
    // The explicit length keeps the terminating null out of the result. An empty text converts to
    // 0 bytes and gives an empty string.
    const int length = static_cast<int>(std::wcslen(text));
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], bytes, nullptr, nullptr);
    return out;
}

// The name of the desktop this thread runs on.
std::string ThreadDesktopName()
{
    wchar_t name[128] = {};
    DWORD needed = 0;
    if (!::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, name, sizeof(name), &needed))
        return "an unnamed desktop";
    return "desktop \"" + Utf8(name) + "\"";
}

// The window has the foreground, and the keyboard focus of its thread is the window or inside it.
bool HoldsInputFocus(HWND window)
{
    if (::GetForegroundWindow() != window)
        return false;
    // GetFocus sees just the calling thread's focus; GetGUIThreadInfo also answers for a window
    // that belongs to another thread.
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
        return false;
    return info.hwndFocus == window || (info.hwndFocus != nullptr && ::IsChild(window, info.hwndFocus));
}

} // namespace

std::string DescribeWindow(HWND window)
{
    if (window == nullptr)
        return "no window";
    char handle[32];
    std::snprintf(handle, sizeof(handle), "%p", static_cast<void*>(window));
    // A handle that has died is reported by its value alone, as its class, title and owner can no
    // longer be read.
    if (!::IsWindow(window))
        return std::string(handle) + " (no longer a window)";
    wchar_t className[128] = {};
    ::GetClassNameW(window, className, 128);
    // Read without a message, which a window of another thread might never answer.
    wchar_t title[128] = {};
    ::InternalGetWindowText(window, title, 128);
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &process);
    std::string whose;
    if (process != ::GetCurrentProcessId())
        whose = "process " + std::to_string(process);
    else if (thread != ::GetCurrentThreadId())
        whose = "this process, thread " + std::to_string(thread);
    else
        whose = "this thread";
    return std::string(handle) + " (class \"" + Utf8(className) + "\", title \"" + Utf8(title) + "\", " + whose + ")";
}

::testing::AssertionResult WaitForInputFocus(HWND window, DWORD timeoutMs)
{
    if (!::IsWindow(window))
        return ::testing::AssertionFailure() << "no window to give the input focus to";
    // Counted from system start, the first tick value is normally far above 500, so the first
    // check asks at once. If it asks at tick 100000, the next request comes at 100500 or later.
    ULONGLONG asked = 0;
    const bool held = PumpAppMessagesUntil(
        [&] {
            if (HoldsInputFocus(window))
                return true;
            // Asked again now and then: a request made while another activation was on its way may be lost.
            const ULONGLONG now = ::GetTickCount64();
            if (now - asked >= 500) {
                asked = now;
                ::SetForegroundWindow(window);
                // SetFocus works just for windows of the calling thread. It waits until the window
                // has the foreground, and it leaves a focus that is already on a child where it
                // is.
                if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId() &&
                    ::GetForegroundWindow() == window && ::GetFocus() != window && !::IsChild(window, ::GetFocus()))
                    ::SetFocus(window);
            }
            return false;
        },
        timeoutMs);
    if (held)
        return ::testing::AssertionSuccess();
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    // With no foreground window, the target's own thread is described instead. If the query fails,
    // the zeroed fields read as "no window".
    const HWND foreground = ::GetForegroundWindow();
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground != nullptr ? foreground : window, nullptr), &info);
    std::string seen = "the foreground window is " + DescribeWindow(foreground);
    seen += ", the active window " + DescribeWindow(info.hwndActive);
    seen += ", the focus " + DescribeWindow(info.hwndFocus);
    seen += ", the capture " + DescribeWindow(info.hwndCapture);
    seen += "; this thread's focus is " + DescribeWindow(::GetFocus());
    return ::testing::AssertionFailure() << "the window " << DescribeWindow(window)
                                         << " did not get the input focus on the " << ThreadDesktopName() << " in "
                                         << timeoutMs << " ms: " << seen;
}

::testing::AssertionResult PlacePointerAt(POINT screen, DWORD timeoutMs)
{
    ULONGLONG asked = 0;
    POINT at = {};
    const bool there = PumpAppMessagesUntil(
        [&] {
            // Asked again now and then: a move of the pointer still on its way may overtake the first request.
            const ULONGLONG now = ::GetTickCount64();
            if (now - asked >= 500) {
                asked = now;
                ::SetCursorPos(screen.x, screen.y);
            }
            // Read back right after the request, so the wait can succeed on its first check
            // without running any message.
            return ::GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
        },
        timeoutMs);
    if (there)
        return ::testing::AssertionSuccess();
    RECT clip = {};
    ::GetClipCursor(&clip);
    GUITHREADINFO info = {};
    // Thread 0 stands for the foreground thread, so the capture named below may be that of another
    // program.
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(0, &info);
    char text[256];
    std::snprintf(text, sizeof(text),
                  "the pointer stayed at (%ld, %ld), not (%ld, %ld), on the screen of %d x %d, "
                  "held in (%ld, %ld)-(%ld, %ld)",
                  at.x, at.y, screen.x, screen.y, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                  clip.left, clip.top, clip.right, clip.bottom);
    return ::testing::AssertionFailure() << text << " on the " << ThreadDesktopName() << " for " << timeoutMs
                                         << " ms; the window under the point is "
                                         << DescribeWindow(::WindowFromPoint(screen)) << ", the capture "
                                         << DescribeWindow(info.hwndCapture);
}

bool PumpUntilInputHandled(DWORD timeoutMs)
{
    return PumpAppMessagesUntil([] { return (LOWORD(::GetQueueStatus(QS_INPUT)) & QS_INPUT) == 0; }, timeoutMs);
}

BOOL MovePointerTo(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT move = ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    ::SendInput(1, &move, sizeof(move));
    PumpUntilInputHandled();
    PumpAppMessages(20);
    POINT at = {};
    ::GetCursorPos(&at);
    // The comparison is to the pixel: a pointer held back by a clip rectangle or the screen edge,
    // even by one pixel, gives FALSE.
    return at.x == screen.x && at.y == screen.y;
}

void DoubleClickScreenPoint(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    PumpAppMessages(30);
    INPUT inputs[4] = {};
    // Even entries press and odd ones release: down, up, down, up. They carry no coordinates, so
    // both clicks land where SetCursorPos put the pointer.
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    ::SendInput(4, inputs, sizeof(INPUT));
    PumpUntilInputHandled();
    PumpAppMessages(150);
}
