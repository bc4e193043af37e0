// Bounded waits for the state that input and timers bring about.
#include "tests/InputWait.h"

#include "tests/HostWindow.h"
#include "tests/TestApp.h"

#include <map>

namespace {

// The watchdogs of this thread by their timers.
thread_local std::map<UINT_PTR, NestedLoopWatchdog*> g_watchdogs;

} // namespace

NestedLoopWatchdog::NestedLoopWatchdog(std::function<void()> action, DWORD periodMs) : m_action(std::move(action))
{
    m_timer = ::SetTimer(nullptr, 0, periodMs, &NestedLoopWatchdog::Tick);
    g_watchdogs[m_timer] = this;
}

NestedLoopWatchdog::~NestedLoopWatchdog()
{
    ::KillTimer(nullptr, m_timer);
    g_watchdogs.erase(m_timer);
}

void CALLBACK NestedLoopWatchdog::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = g_watchdogs.find(id);
    if (found == g_watchdogs.end())
        return;
    const MSG* pumped = TestPumpMessage();
    if (pumped != nullptr && pumped->message == WM_TIMER && pumped->hwnd == nullptr && pumped->wParam == id)
        return; // the test's own pump: the test goes on
    NestedLoopWatchdog* watchdog = found->second;
    watchdog->m_fired = true;
    watchdog->m_action();
}

bool PumpAppMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    while (!condition()) {
        if (::GetTickCount64() - start >= timeoutMs)
            return condition();
        PumpAppMessages(10);
    }
    return true;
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
    return at.x == screen.x && at.y == screen.y;
}

void DoubleClickScreenPoint(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    PumpAppMessages(30);
    INPUT inputs[4] = {};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    ::SendInput(4, inputs, sizeof(INPUT));
    PumpUntilInputHandled();
    PumpAppMessages(150);
}
