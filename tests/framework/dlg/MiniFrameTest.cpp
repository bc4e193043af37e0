#include <gtest/gtest.h>
#include "DlgTestApp.h"

namespace {

TEST(MiniFrameTest, MiniFrame_CreateGivesSmallCaptionAndDeletesItself)
{
    auto* pFrame = new CMiniFrameWnd;
    ASSERT_TRUE(pFrame->CreateEx(0, nullptr, L"Tool", WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_THICKFRAME,
        CRect(10, 10, 210, 110)));
    HWND hWnd = pFrame->GetSafeHwnd();
    EXPECT_NE(0u, pFrame->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_NE(0u, pFrame->GetStyle() & WS_THICKFRAME);
    EXPECT_EQ(0u, pFrame->GetStyle() & MFS_THICKFRAME);
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    wchar_t caption[16] = {};
    ::GetWindowTextW(hWnd, caption, 16);
    EXPECT_STREQ(L"Tool", caption);
    // Frames are deleted with their window (PostNcDestroy).
    pFrame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(MiniFrameTest, WaitCursor_ShowsHourglassAndRestores)
{
    HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(hArrow);
    {
        CWaitCursor wait;
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_WAIT), ::GetCursor());
    }
    EXPECT_EQ(hArrow, ::GetCursor());
}

} // namespace
