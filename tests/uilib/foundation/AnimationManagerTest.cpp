// Animation manager: the timer fallback's steps and the system path's start.
#include "framework/Pch.h"
#include "uilib/foundation/AnimationManager.h"
#include "framework/ErrorReport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Drives the animation manager through a subclass whose overrides store the reported values and
// count the finishes. The tests of the timer fallback pass 0 as the fourth argument of
// StartAnimation, and its ticks arrive as messages, so nothing is recorded until the test pumps
// the thread's queue. The system path passes 1 and is checked right after the start, without
// pumping. The last test needs no manager and checks the start velocity as plain arithmetic.
class Recorder : public CLxAnimationManager {
public:
    std::vector<double> values;
    int finished = 0;
    void OnAnimationValueChanged(double, double current) override { values.push_back(current); }
    void OnAnimationFinished() override { ++finished; }
};

// Pumps the thread's messages until the recorder finishes or the time runs out.
void PumpUntilFinished(Recorder& recorder, DWORD milliseconds)
{
    const ULONGLONG until = ::GetTickCount64() + milliseconds;
    MSG msg = {};
    // Running out of time is not reported here, so callers must check the recorded values or the
    // finish count themselves.
    while (recorder.finished == 0 && ::GetTickCount64() < until) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(2);
    }
}

} // namespace

TEST(AnimationManager, FallbackReportsTenEqualSteps)
{
    struct Case {
        double start, finish;
    } cases[] = {{0, 100}, {100, 0}};
    for (const Case& c : cases) {
        Recorder recorder;
        ASSERT_TRUE(recorder.StartAnimation(c.start, c.finish, 5.0, 0));
        // The fallback reports nothing from within StartAnimation; the first value comes with the
        // first dispatched tick.
        EXPECT_TRUE(recorder.values.empty());
        PumpUntilFinished(recorder, 3000);
        ASSERT_EQ(10u, recorder.values.size()) << c.start;
        // The start value itself is not among the ten: 0 to 100 gives 10, 20 ... 100, and 100 to 0
        // gives 90, 80 ... 0.
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(c.start + (c.finish - c.start) * (i + 1) / 10, recorder.values[i], 1e-9);
        EXPECT_EQ(1, recorder.finished);
        EXPECT_FALSE(recorder.IsRunning());
    }
}

TEST(AnimationManager, DelayedStartChangesNoValueOnItsFirstTick)
{
    Recorder recorder;
    DWORD started = ::GetTickCount();
    ASSERT_TRUE(recorder.StartAnimation(0, 10, 1.0, 0, nullptr, 0.2));
    PumpUntilFinished(recorder, 3000);
    // The limit lies 10 ms below the 200 ms delay because GetTickCount advances in coarse steps.
    // The unsigned subtraction stays right when the counter wraps.
    EXPECT_GE(::GetTickCount() - started, 190u);
    EXPECT_EQ(10u, recorder.values.size());
}

TEST(AnimationManager, RefusesEmptyRangesAndNewStartsStopSilently)
{
    Recorder recorder;
    EXPECT_FALSE(recorder.StartAnimation(5, 5, 1.0, 0));
    EXPECT_FALSE(recorder.StartAnimation(0, 5, 0.0, 0));
    ASSERT_TRUE(recorder.StartAnimation(0, 5, 1.0, 0));
    // Starting again while the first run is active replaces it without calling
    // OnAnimationFinished.
    ASSERT_TRUE(recorder.StartAnimation(0, 50, 1.0, 0));
    EXPECT_EQ(0, recorder.finished);
    recorder.StopAnimation(FALSE);
    EXPECT_EQ(0, recorder.finished);
    EXPECT_TRUE(recorder.values.empty());
    recorder.StartAnimation(0, 50, 1.0, 0);
    // TRUE asks for the finish callback, which runs inside the call, as no message is pumped here.
    recorder.StopAnimation(TRUE);
    EXPECT_EQ(1, recorder.finished);
}

TEST(AnimationManager, SystemStartReportsTheStartValueAtOnce)
{
    if (!IsSystemAnimationAvailable())
        GTEST_SKIP() << "no system animation manager";
    Recorder recorder;
    ASSERT_TRUE(recorder.StartAnimation(3, 30, 0.05, 1));
    ASSERT_FALSE(recorder.values.empty());
    EXPECT_EQ(3.0, recorder.values.front());
    recorder.StopAnimation(FALSE);
}

TEST(AnimationManager, AnErrorThrownByATickEndsAtTheTimerAndIsReported)
{
    struct Throwing : Recorder {
        int ticks = 0;
        void OnAnimationValueChanged(double, double) override
        {
            if (++ticks == 1)
                throw std::runtime_error("tick failed");
        }
    } recorder;
    // The count may already hold errors from earlier tests, so the check is on its growth by one.
    const int before = AfxCaughtErrorCount();
    ASSERT_TRUE(recorder.StartAnimation(0, 100, 5.0, 0));
    const ULONGLONG until = ::GetTickCount64() + 5000;
    MSG msg = {};
    while (AfxCaughtErrorCount() == before && ::GetTickCount64() < until) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(2);
    }
    recorder.StopAnimation(FALSE);
    ASSERT_EQ(before + 1, AfxCaughtErrorCount()) << "no report within 5 s";
    EXPECT_EQ("animation timer: tick failed\n", AfxLastCaughtError());
}

TEST(AnimationManager, SystemTransitionsStartAtTheGivenOrTheDistancesVelocity)
{
    // Without a given velocity the result is (start - finish) / duration * factor: (100 - 0) / 2 *
    // 1.44 = 72. A given one ignores the factor and changes sign when the range rises, so 5
    // becomes -5 for 0 to 100.
    struct Case {
        double start, finish, duration, given, factor, expected;
    } cases[] = {
        {0, 100, 1.0, 0, 1.44, -144}, {100, 0, 2.0, 0, 1.44, 72}, {0, 100, 1.0, 0, 0.7, -70},
        {0, 100, 1.0, 5, 0.7, -5},    {100, 0, 1.0, 5, 0.7, 5},   {100, 0, 1.0, -3, 1.44, -3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, AnimationVelocity(c.start, c.finish, c.duration, c.given, c.factor))
            << c.start << " to " << c.finish << " given " << c.given << " factor " << c.factor;
}
