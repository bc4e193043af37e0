// Waiting for what real input and timers bring about: bounded waits for an expected state, never a fixed pause.
#pragma once
#include "framework/Framework.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

// The longest a test waits for a state it expects: a bound for a loaded machine (a program that gets a small share
// of a core), not a pause; a wait that succeeds ends as soon as the state holds.
constexpr DWORD kStateWaitMs = 30000;

// How long a watchdog lets a test stay inside a nested message loop (a menu's, a dialog's) that the test's input
// should have ended: long enough that only a fault, never a busy machine, brings it about.
constexpr DWORD kWatchdogMs = 60000;

// Runs the action when the test has stayed inside a nested message loop for a period: a thread timer ticks every
// period, and a tick that the test's own pump (PumpAppMessages, PumpHostMessages) dispatches finds the test going
// on and does nothing, however slowly it goes. Fired() then tells the test to fail, and not to use what the action
// closed. Ends with the object.
class NestedLoopWatchdog {
public:
    explicit NestedLoopWatchdog(std::function<void()> action, DWORD periodMs = kWatchdogMs);
    ~NestedLoopWatchdog();
    NestedLoopWatchdog(const NestedLoopWatchdog&) = delete;
    NestedLoopWatchdog& operator=(const NestedLoopWatchdog&) = delete;
    bool Fired() const { return m_fired; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    std::function<void()> m_action;
    UINT_PTR m_timer = 0;
    bool m_fired = false;
};

// Runs the pending messages until the condition holds, for at most the given time; whether it holds.
bool PumpAppMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs = kStateWaitMs);

// Makes the top-level window the foreground window with the keyboard focus in it (asking again while it waits), and
// runs the messages until both hold, for at most the given time. Each test program has a desktop of its own, where
// nothing else takes the input: a failure names the windows that had the foreground, the activation and the focus.
::testing::AssertionResult WaitForInputFocus(HWND window, DWORD timeoutMs = kStateWaitMs);

// Puts the pointer on the screen point (asking again while it waits) and runs the messages until it is there, for at
// most the given time. Nothing else moves the pointer on the program's own desktop: a failure tells where it stayed,
// the window under the point, the capture and the rectangle the pointer is held in.
::testing::AssertionResult PlacePointerAt(POINT screen, DWORD timeoutMs = kStateWaitMs);

// A window for a failure message: its handle, class and title, and whose it is; "no window" for null.
std::string DescribeWindow(HWND window);

// Runs the pending messages until this thread's queue holds no more input (the input it sent has been handled),
// for at most the given time; whether it emptied.
bool PumpUntilInputHandled(DWORD timeoutMs = kStateWaitMs);

// Moves the pointer to the screen point (SetCursorPos and an absolute SendInput move) and runs the messages until
// the move has been handled; FALSE when the pointer is not there.
BOOL MovePointerTo(POINT screen);

// Two left clicks at the screen point in one SendInput, so that their times make a double click however busy the
// machine is, then runs the messages that follow.
void DoubleClickScreenPoint(POINT point);
