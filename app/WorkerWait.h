// Waiting of the program's worker threads while the user answers a stop question.
#pragma once
#include "framework/FrameworkCore.h"

// Dispatches every message waiting for the calling thread; with a dialog, its keys (Escape, Enter, Tab) work
// as in the dialog's own loop.
void PumpWaitingMessages(HWND dialog = nullptr);
// Returns when the run state leaves 2 (paused): sleeps 10 ms four times, then dispatches the thread's
// messages, and reads the state again.
void WaitWhilePaused(volatile LONG& runState);
