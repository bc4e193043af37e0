// The tests' watchdog for nested message loops: a test that still pumps its own messages goes on however long it
// takes, and a loop that holds the test is ended.
#include "tests/InputWait.h"
#include "tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kPeriodMs = 100;
// The bound of the nested loop below, in case the watchdog never ends it.
constexpr ULONGLONG kLoopBoundMs = 8000;

bool g_endLoop = false;
bool g_loopRan = false;
ULONGLONG g_loopTook = 0;

// Entered from the test's pump: a loop of its own that runs the messages until the watchdog ends it.
void CALLBACK RunOwnLoop(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    const ULONGLONG start = ::GetTickCount64();
    while (!g_endLoop && ::GetTickCount64() - start < kLoopBoundMs) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
    g_loopTook = ::GetTickCount64() - start;
    g_loopRan = true;
}

} // namespace

TEST(NestedLoopWatchdog, ATestThatStillPumpsGoesOnAndALoopThatHoldsItIsEnded)
{
    {
        int actions = 0;
        NestedLoopWatchdog watchdog([&actions] { ++actions; }, kPeriodMs);
        PumpAppMessages(8 * kPeriodMs);
        EXPECT_FALSE(watchdog.Fired()) << "the test pumped its own messages all along";
        EXPECT_EQ(0, actions);
    }
    g_endLoop = false;
    g_loopRan = false;
    NestedLoopWatchdog watchdog([] { g_endLoop = true; }, kPeriodMs);
    ::SetTimer(nullptr, 0, 10, RunOwnLoop);
    ASSERT_TRUE(PumpAppMessagesUntil([] { return g_loopRan; }));
    EXPECT_TRUE(watchdog.Fired());
    EXPECT_LT(g_loopTook, kLoopBoundMs) << "the watchdog ended the loop";
}
