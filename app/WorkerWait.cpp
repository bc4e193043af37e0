// Waiting of the program's worker threads.
#include "framework/Pch.h"
#include "app/WorkerWait.h"

#include "mailbox/MboxReader.h"

void PumpWaitingMessages(HWND dialog)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessageW has already translated and dispatched any message it accepts, so the
        // calls below must be skipped. The window is tested for each message because dispatching
        // an earlier one can destroy the dialog.
        if (dialog != nullptr && ::IsWindow(dialog) && ::IsDialogMessageW(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void WaitWhilePaused(volatile LONG& runState)
{
    for (int pass = 1; runState == kRunStatePaused; ++pass) {
        if (pass % 5 == 0)
            PumpWaitingMessages();
        else
            ::Sleep(10);
    }
}
