// Fixture of the pane tests that need one real frame: a shown layout frame of 600 x 400 client pixels,
// destroyed with the windows it holds after each test.
#pragma once
#include "DockDoubles.h"

#include "uilib/docking/DockingLayer.h"

class PaneFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        LxRegisterDockingLayer();
        g_dockLayoutSuspended = FALSE;
        g_defaultDockingMode = DockingModeOutline;
        ASSERT_TRUE(frame.CreateLayoutFrame(640, 480));
        frame.ResizeClient(600, 400);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        PumpMessages();
    }
    static void PumpMessages()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    LayoutFrame frame;
};
