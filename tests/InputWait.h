// Waiting for what real input and timers bring about: bounded waits for an expected state, never a fixed pause.
#pragma once
#include "framework/Framework.h"
#include <functional>

// The longest a test waits for a state it expects: a bound for a loaded machine, not a pause.
constexpr DWORD kStateWaitMs = 10000;

// Runs the pending messages until the condition holds, for at most the given time; whether it holds.
bool PumpAppMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs = kStateWaitMs);

// Runs the pending messages until this thread's queue holds no more input (the input it sent has been handled),
// for at most the given time; whether it emptied.
bool PumpUntilInputHandled(DWORD timeoutMs = kStateWaitMs);

// Moves the pointer to the screen point (SetCursorPos and an absolute SendInput move) and runs the messages until
// the move has been handled; FALSE when the pointer is not there.
BOOL MovePointerTo(POINT screen);

// Two left clicks at the screen point in one SendInput, so that their times make a double click however busy the
// machine is, then runs the messages that follow.
void DoubleClickScreenPoint(POINT point);
