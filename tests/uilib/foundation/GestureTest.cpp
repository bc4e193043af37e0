// Gesture configuration and the decoding of WM_GESTURE into the window's handlers.
#include "framework/Pch.h"
#include "uilib/foundation/Gesture.h"

#include <gtest/gtest.h>

namespace {

// The fakes below are plain function pointers and carry no context, so the prepared record and the
// call counters live at file scope. SetUp clears the counters, and Send rebuilds the record before
// each message.
GESTUREINFO g_nextInfo;
int g_closed = 0;
int g_updates = 0;
int g_begins = 0;

BOOL WINAPI FakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO info)
{
    *info = g_nextInfo;
    return TRUE;
}

BOOL WINAPI FakeClose(HGESTUREINFO)
{
    ++g_closed;
    return TRUE;
}

BOOL WINAPI FakeUpdate(HWND, LONG, LONG, BOOL)
{
    ++g_updates;
    return TRUE;
}

BOOL WINAPI FakeBegin(HWND)
{
    ++g_begins;
    return TRUE;
}

// Zoom and rotate answer TRUE, which ends in FALSE from ProcessGesture. Pan answers FALSE, so a
// pan takes the unhandled path, yet the overpan it reports is still used for the feedback.
class RecordingWindow : public CLxGestureBase
{
public:
    void OnGestureBegin() override { ++begins; }
    BOOL OnGestureZoom(CPoint, double f) override { factor = f; ++zooms; return TRUE; }
    BOOL OnGestureRotate(CPoint, double a) override { angle = a; return TRUE; }
    BOOL OnGesturePan(CPoint, CPoint, CSize& overpan) override { overpan = panOverpan; return FALSE; }
    int begins = 0, zooms = 0;
    double factor = 0, angle = 0;
    CSize panOverpan = CSize(0, 0);
};

class GestureDecoding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is copied whole, so a test may also clear one of its pointers and TearDown
        // still puts everything back.
        saved = g_gestureManager;
        g_gestureManager.getGestureInfo = FakeGetGestureInfo;
        g_gestureManager.closeGestureInfoHandle = FakeClose;
        g_gestureManager.updatePanningFeedback = FakeUpdate;
        g_gestureManager.beginPanningFeedback = FakeBegin;
        g_closed = g_updates = g_begins = 0;
        // A real window is needed because the legacy mark is a property stored on it. Each test
        // gets a new one, so a mark cannot carry over.
        hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(hwnd);
        g_gestureManager = saved;
    }
    BOOL Send(DWORD id, ULONGLONG argument, DWORD flags = 0)
    {
        g_nextInfo = GESTUREINFO{};
        g_nextInfo.cbSize = sizeof(GESTUREINFO);
        g_nextInfo.dwID = id;
        g_nextInfo.dwFlags = flags;
        g_nextInfo.ullArguments = argument;
        g_nextInfo.ptsLocation = POINTS{10, 10};
        // The handle value 0x1234 is arbitrary: the fakes ignore it. TRUE means the message still
        // has to go to default processing.
        return window.ProcessGesture(hwnd, 0, 0x1234);
    }

    CLxGestureManager saved;
    HWND hwnd = nullptr;
    RecordingWindow window;
};

} // namespace

TEST(GestureConfig, DefaultsWantZoomTapsAndVerticalPanButNotRotate)
{
    CLxGestureConfig config;
    EXPECT_EQ(1u, config.Find(GID_ZOOM)->dwWant);
    // 26 is 2 + 8 + 16, and the blocked 4 is the one bit missing from 30; want and block share no
    // bit.
    EXPECT_EQ(26u, config.Find(GID_PAN)->dwWant);
    EXPECT_EQ(4u, config.Find(GID_PAN)->dwBlock);
    EXPECT_EQ(0u, config.Find(GID_ROTATE)->dwWant);
    EXPECT_EQ(1u, config.Find(GID_ROTATE)->dwBlock);
    EXPECT_EQ(1u, config.Find(GID_PRESSANDTAP)->dwWant);
    // GID_BEGIN only brackets a sequence and 8 lies past GID_ROLLOVER (7), so neither can be
    // configured and Modify answers FALSE.
    EXPECT_FALSE(config.Modify(GID_BEGIN, 1, 0));
    EXPECT_FALSE(config.Modify(8, 1, 0));
}

TEST(GestureConfig, EnablePanTable)
{
    // In each row want and block together make 30 without sharing a bit. Options 1 wants all of
    // 30, options 24 wants 24 and blocks the remaining 6, and disabling blocks 30.
    struct Case { BOOL enable; DWORD options; DWORD want; DWORD block; } cases[] = {
        {TRUE, 1, 30, 0}, {TRUE, 24, 24, 6}, {FALSE, 0, 0, 30},
    };
    for (const auto& c : cases) {
        // A new object for each row makes it start from the defaults and not from the previous
        // row's result.
        CLxGestureConfig config;
        config.EnablePan(c.enable, c.options);
        EXPECT_EQ(c.want, config.Find(GID_PAN)->dwWant) << c.options;
        EXPECT_EQ(c.block, config.Find(GID_PAN)->dwBlock) << c.options;
    }
}

TEST(GestureManager, SetGestureConfigMarksLegacyWindowsOnlyWhenTheSystemAccepts)
{
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CLxGestureConfig config;
    // Whether the system accepts depends on where the test runs, so the mark is compared with the
    // answer and not with TRUE.
    BOOL applied = g_gestureManager.SetGestureConfig(hwnd, config, TRUE);
    EXPECT_EQ(applied, g_gestureManager.IsLegacyGestureWindow(hwnd));
    // The pointer is cleared in a copy, which leaves the shared manager bound.
    CLxGestureManager unbound = g_gestureManager;
    unbound.setGestureConfig = nullptr;
    // The first window may already carry the mark, so the refused call needs one of its own.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(unbound.SetGestureConfig(other, config, TRUE));
    EXPECT_FALSE(unbound.IsLegacyGestureWindow(other));
    DestroyWindow(other);
    DestroyWindow(hwnd);
}

TEST_F(GestureDecoding, LegacyWindowsGoToDefaultProcessingUntouched)
{
    SetPropW(hwnd, L"LxGestureLegacy", reinterpret_cast<HANDLE>(1));
    // The handle stays open here because default processing still needs it.
    EXPECT_TRUE(Send(GID_ZOOM, 5));
    EXPECT_EQ(0, window.zooms);
    EXPECT_EQ(0, g_closed);
}

TEST_F(GestureDecoding, ZoomNeedsAPreviousArgumentAndHandledGesturesCloseTheHandle)
{
    EXPECT_TRUE(Send(GID_BEGIN, 0));
    EXPECT_EQ(1, window.begins);
    EXPECT_EQ(1, g_closed);
    EXPECT_TRUE(Send(GID_ZOOM, 100)); // previous argument 0: no handler
    EXPECT_EQ(0, window.zooms);
    // The unhandled zoom still stored 100 as the previous argument, so this one gives 150 / 100 =
    // 1.5. The close count rises from 1 to 2: the begin and this zoom closed their handles, the
    // unhandled zoom did not.
    EXPECT_FALSE(Send(GID_ZOOM, 150));
    EXPECT_EQ(1, window.zooms);
    EXPECT_DOUBLE_EQ(1.5, window.factor);
    EXPECT_EQ(2, g_closed);
}

TEST_F(GestureDecoding, RotateWithAnEqualArgumentGivesMinusTwoPi)
{
    Send(GID_BEGIN, 77);
    // The angle comes from the difference of the arguments: 0 / 65535 * 4 pi - 2 pi. Decoding 77
    // itself would be off by about 0.015, far outside the tolerance.
    EXPECT_FALSE(Send(GID_ROTATE, 77));
    EXPECT_NEAR(-6.2831853, window.angle, 1e-9);
}

TEST_F(GestureDecoding, PanUpdatesFeedbackOnlyForANonZeroOverpan)
{
    Send(GID_BEGIN, 0);
    EXPECT_TRUE(Send(GID_PAN, 0, GF_BEGIN)); // unhandled: default processing
    EXPECT_EQ(1, g_begins);
    EXPECT_EQ(0, g_updates);
    // One axis different from zero is enough for an update.
    window.panOverpan = CSize(3, 0);
    Send(GID_PAN, 0);
    EXPECT_EQ(1, g_updates);
}

TEST_F(GestureDecoding, FailedInfoGoesToDefaultProcessing)
{
    // An unbound entry counts as a failed query. TearDown binds the fixture's saved pointer again.
    g_gestureManager.getGestureInfo = nullptr;
    EXPECT_TRUE(Send(GID_ZOOM, 1));
    EXPECT_EQ(0, window.zooms);
}
