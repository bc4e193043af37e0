#include <gtest/gtest.h>
#include "DlgTestApp.h"

#include <vector>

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

// A floating palette: a mini frame owned by a frame that takes part in the frame's activation (it answers
// FS_SYNCACTIVE) and records the activation notices its frame sends it.
class FloatingPalette : public CMiniFrameWnd {
public:
    std::vector<WPARAM> notices;

protected:
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM)
    {
        if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) != 0)
            notices.push_back(wParam & (FS_ACTIVATE | FS_DEACTIVATE));
        return (wParam & FS_SYNCACTIVE) != 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FloatingPalette, CMiniFrameWnd)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

// The frame keeps WF_STAYACTIVE while it or its palette is the active window, and tells the palette; another
// window, or an owned window that does not answer FS_SYNCACTIVE, takes the flag away.
TEST(MiniFrameTest, Frame_StaysActiveWhileItsFloatingPaletteIsActive)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 420, 320)));
    auto* palette = new FloatingPalette;
    ASSERT_TRUE(
        palette->CreateEx(0, nullptr, L"Palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(440, 20, 600, 120), frame));
    auto* tool = new CMiniFrameWnd;
    ASSERT_TRUE(
        tool->CreateEx(0, nullptr, L"Tool", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(440, 140, 600, 240), frame));
    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 620, 20, 160, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    struct Step {
        const char* name;
        HWND activate;
        BOOL stays;
        WPARAM notice; // the last notice the palette got, 0 none expected
    };
    const Step steps[] = {
        {"frame", frame->GetSafeHwnd(), TRUE, FS_ACTIVATE},
        {"palette", palette->GetSafeHwnd(), TRUE, FS_ACTIVATE},
        {"other", other, FALSE, FS_DEACTIVATE},
        {"palette again", palette->GetSafeHwnd(), TRUE, FS_ACTIVATE},
        {"tool window without the protocol", tool->GetSafeHwnd(), FALSE, FS_DEACTIVATE},
        {"frame again", frame->GetSafeHwnd(), TRUE, FS_ACTIVATE},
    };
    for (const Step& step : steps) {
        palette->notices.clear();
        ::SetForegroundWindow(step.activate);
        ::SetActiveWindow(step.activate);
        ASSERT_EQ(step.activate, ::GetActiveWindow()) << step.name;
        EXPECT_EQ(step.stays, (frame->GetWndFlags() & CWnd::WF_STAYACTIVE) != 0) << step.name;
        ASSERT_FALSE(palette->notices.empty()) << step.name;
        EXPECT_EQ(step.notice, palette->notices.back()) << step.name;
    }
    ::DestroyWindow(other);
    tool->DestroyWindow();
    palette->DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
