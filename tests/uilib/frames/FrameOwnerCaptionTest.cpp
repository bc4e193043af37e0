// The single-document frame with an owner-drawn caption: its caption buttons and their hit codes, a click on
// close, the shadow following the frame, and F6 through the views of its library splitters.
#include "FrameFixture.h"

#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameRibbonServices.h"

#include <vector>

namespace {

constexpr UINT kNextPane = 0xE150;
constexpr UINT kPrevPane = 0xE151;

// A look that places the caption buttons itself: left to right from the caption's left edge, 18 by 14.
class CLeftButtonsLook : public CTestFrameLook {
    DECLARE_DYNCREATE(CLeftButtonsLook)
public:
    BOOL LayoutFrameCaptionButtons(CWnd* window, CObList& buttons, const CRect& caption) override
    {
        windows.push_back(window);
        int x = caption.left + 4;
        for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxFrameCaptionButton*>(buttons.GetNext(pos));
            button->SetRect(CRect(x, caption.top + 1, x + 18, caption.top + 15));
            x += 18;
        }
        return TRUE;
    }
    static std::vector<CWnd*> windows;
};

IMPLEMENT_DYNCREATE(CLeftButtonsLook, CTestFrameLook)
std::vector<CWnd*> CLeftButtonsLook::windows;

// A frame opened through the template under a look that draws frames (and, when asked, their shadows).
class OwnerCaptionFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        CTestFrameLook::shadows = withShadows;
        CLeftButtonsLook::windows.clear();
        CLxVisualManager::SetDefaultManager(lookClass);
        FrameTest::SetUp();
        // The application's frame keeps no Windows menu (its menu bar shows the menu), so the look draws it.
        ::SetMenu(frameHandle, nullptr);
        frame->GetFrameImpl().hasWindowsMenu = FALSE;
        frame->SendMessage(CLxVisualManager::ChangeMessage());
        frame->SetWindowPos(nullptr, 40, 40, 640, 480, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        CTestFrameLook::shadows = FALSE;
        CLxVisualManager::SetDefaultManager(nullptr);
    }
    CLxFrameCaption& Caption() { return frame->GetFrameImpl().caption; }
    // The screen centre of a caption button (its rectangle is in window coordinates).
    CPoint ButtonCentre(UINT code)
    {
        CLxFrameCaptionButton* button = Caption().FindCaptionButton(code);
        CRect window;
        frame->GetWindowRect(window);
        return button != nullptr ? window.TopLeft() + button->GetRect().CenterPoint() : CPoint(-1, -1);
    }
    UINT HitAt(CPoint screen)
    {
        return static_cast<UINT>(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    }

    BOOL withShadows = FALSE;
    CRuntimeClass* lookClass = RUNTIME_CLASS(CTestFrameLook);
};

class LookPlacedButtonsFrameTest : public OwnerCaptionFrameTest {
protected:
    LookPlacedButtonsFrameTest() { lookClass = RUNTIME_CLASS(CLeftButtonsLook); }
};

class ShadowedFrameTest : public OwnerCaptionFrameTest {
protected:
    ShadowedFrameTest() { withShadows = TRUE; }
    int VisibleSides(CLxShadowManager* shadow)
    {
        int count = 0;
        for (int side = 0; side < 4; ++side)
            count += shadow->GetSide(side) != nullptr && shadow->GetSide(side)->IsWindowVisible() ? 1 : 0;
        return count;
    }
};

// The system commands posted to a window, taken off its queue.
std::vector<WPARAM> TakePostedSysCommands(HWND window)
{
    std::vector<WPARAM> commands;
    MSG msg;
    while (::PeekMessageW(&msg, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        commands.push_back(msg.wParam);
    return commands;
}

} // namespace

TEST_F(OwnerCaptionFrameTest, ButtonsOfTheRealFrameAnswerTheLibraryHitCodes)
{
    ASSERT_TRUE(frame->GetFrameImpl().IsOwnerDrawCaption());
    ASSERT_EQ(3, Caption().m_captionButtons.GetCount());
    // Close, maximise and minimise answer the library's own codes, not the system's.
    for (UINT code : {19u, 26u, 27u}) {
        ASSERT_NE(nullptr, Caption().FindCaptionButton(code)) << code;
        EXPECT_EQ(code, HitAt(ButtonCentre(code))) << code;
    }
    // Left of the buttons the caption is the caption; the client area is the system's.
    const CPoint captionPoint = ButtonCentre(kHitMinButton) - CPoint(60, 0);
    EXPECT_EQ(static_cast<UINT>(HTCAPTION), HitAt(captionPoint));
    CRect client;
    frame->GetClientRect(client);
    frame->ClientToScreen(client);
    EXPECT_EQ(static_cast<UINT>(HTCLIENT), HitAt(client.CenterPoint()));
}

TEST_F(LookPlacedButtonsFrameTest, TheLookPlacesTheCaptionButtonsWhenItChooses)
{
    ASSERT_TRUE(frame->GetFrameImpl().IsOwnerDrawCaption());
    ASSERT_EQ(3, Caption().m_captionButtons.GetCount());
    ASSERT_FALSE(CLeftButtonsLook::windows.empty());
    EXPECT_EQ(frame, CLeftButtonsLook::windows.back());
    // The frame keeps the look's places: close leftmost, then maximise and minimise, none moved right.
    const CRect caption = Caption().GetCaptionRect();
    int x = caption.left + 4;
    for (UINT code : {kHitCloseButton, kHitMaxButton, kHitMinButton}) {
        CLxFrameCaptionButton* button = Caption().FindCaptionButton(code);
        ASSERT_NE(nullptr, button) << code;
        EXPECT_EQ(CRect(x, caption.top + 1, x + 18, caption.top + 15), button->GetRect()) << code;
        EXPECT_EQ(code, HitAt(ButtonCentre(code))) << code;
        x += 18;
    }
}

TEST_F(OwnerCaptionFrameTest, ClickOnCloseTellsTheDescendantsAndPostsTheClose)
{
    CPreCloseChild child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 20, 20), frame, 0x100));
    const CPoint screen = ButtonCentre(kHitCloseButton);
    frame->SendMessage(WM_NCMOUSEMOVE, HitAt(screen), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(kHitCloseButton, Caption().m_hotCaptionButton);
    CPoint client = screen;
    frame->ScreenToClient(&client);
    frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(kHitCloseButton, Caption().m_pressedCaptionButton);
    frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(std::vector<WPARAM>{SC_CLOSE}, TakePostedSysCommands(frameHandle));
    EXPECT_EQ(1, child.preCloseCount);
    EXPECT_EQ(0u, Caption().m_pressedCaptionButton);
    EXPECT_TRUE(::IsWindow(frameHandle)) << "the close is posted, not run";
    child.DestroyWindow();
}

TEST_F(ShadowedFrameTest, ShadowSidesFollowTheFrameAndGoWithIt)
{
    CLxShadowManager* shadow = frame->GetFrameImpl().GetShadow();
    ASSERT_NE(nullptr, shadow);
    EXPECT_EQ(Caption().GetShadow(), shadow);
    frame->SetActiveWindow();
    EXPECT_EQ(4, VisibleSides(shadow));
    for (const CRect& rect : {CRect(100, 80, 600, 420), CRect(30, 40, 500, 400)}) {
        frame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        CRect window;
        frame->GetWindowRect(window);
        EXPECT_EQ(window, shadow->GetOwnerRect());
        CRect left;
        shadow->GetSide(0)->GetWindowRect(left);
        EXPECT_EQ(window.left, left.right);
        EXPECT_EQ(window.top, left.top);
    }
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(frame->IsIconic());
    EXPECT_EQ(0, VisibleSides(shadow));
    frame->ShowWindow(SW_RESTORE);
    EXPECT_EQ(4, VisibleSides(shadow));

    HWND sides[4];
    for (int side = 0; side < 4; ++side)
        sides[side] = shadow->GetSide(side)->GetSafeHwnd();
    CloseFrame();
    for (HWND side : sides)
        EXPECT_FALSE(::IsWindow(side));
}

TEST_F(FrameTest, F6CyclesThroughTheThreeViewsOfTheLibrarySplitters)
{
    CWnd* views[3] = {frame->outer.GetPane(0, 0), frame->inner.GetPane(0, 0), frame->inner.GetPane(1, 0)};
    frame->outer.SetActivePane(0, 0);
    ASSERT_EQ(views[0]->GetSafeHwnd(), ::GetFocus());
    for (int i = 1; i < 3; ++i) {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(kNextPane, 1), 0);
        EXPECT_EQ(views[i]->GetSafeHwnd(), ::GetFocus()) << "forwards to view " << i;
        EXPECT_EQ(views[i], frame->GetActiveView()) << i;
    }
    // Past the last view, with no docking pane to go to, the focus stays.
    EXPECT_FALSE(frame->GetFrameImpl().ActivateNextPane(FALSE));
    EXPECT_EQ(views[2]->GetSafeHwnd(), ::GetFocus());
    for (int i = 1; i >= 0; --i) {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(kPrevPane, 1), 0);
        EXPECT_EQ(views[i]->GetSafeHwnd(), ::GetFocus()) << "backwards to view " << i;
    }
    EXPECT_FALSE(frame->outer.m_bCycleWrap) << "the frame's cycling does not wrap inside the splitter";
}

TEST_F(OwnerCaptionFrameTest, AMaximisedFrameMovedBesideAnAutoHideTaskBarIsRestored)
{
    const int savedEdges[2] = {g_globalUiData.autoHideTaskbarEdges[0], g_globalUiData.autoHideTaskbarEdges[1]};
    auto moveBy = [this](int dx, int dy) {
        CRect window;
        frame->GetWindowRect(window);
        frame->SetWindowPos(nullptr, window.left + dx, window.top + dy, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Looked up already: an auto-hide task bar at the bottom edge.
    g_globalUiData.autoHideTaskbarEdges[0] = 8;
    g_globalUiData.autoHideTaskbarEdges[1] = TRUE;
    frame->ShowWindow(SW_MAXIMIZE);
    EXPECT_TRUE(frame->IsZoomed()) << "maximising is no move that restores";
    CRect maximized;
    frame->GetWindowRect(maximized);
    frame->SetWindowPos(nullptr, 0, 0, maximized.Width(), maximized.Height() - 1,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(frame->IsZoomed()) << "a size change in place keeps the frame maximised";
    moveBy(30, 20);
    EXPECT_FALSE(frame->IsZoomed());

    // Without an auto-hide task bar a move leaves the maximised state alone.
    g_globalUiData.autoHideTaskbarEdges[0] = 0;
    frame->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(frame->IsZoomed());
    moveBy(30, 20);
    EXPECT_TRUE(frame->IsZoomed());
    frame->ShowWindow(SW_RESTORE);
    g_globalUiData.autoHideTaskbarEdges[0] = savedEdges[0];
    g_globalUiData.autoHideTaskbarEdges[1] = savedEdges[1];
}

namespace {

// Counts the non-client paint messages sent to one window of this thread.
HWND g_ncPaintTarget = nullptr;
int g_ncPaints = 0;

LRESULT CALLBACK CountNcPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == g_ncPaintTarget && call->message == WM_NCPAINT)
        ++g_ncPaints;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A ribbon stand-in that draws the frame's caption.
class CaptionRibbon : public CLxFrameRibbonServices {
public:
    BOOL ReplacesCaption(CWnd*) override { return replaces; }
    BOOL replaces = FALSE;
};

} // namespace

// A changed title repaints an owner-drawn caption, but not when a visible ribbon bar draws the caption instead.
TEST_F(OwnerCaptionFrameTest, TitleChangeRepaintsTheCaptionUnlessTheRibbonDrawsIt)
{
    CaptionRibbon ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &frame->status;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountNcPaints, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    g_ncPaintTarget = frameHandle;
    int round = 0;
    for (const BOOL replaces : {FALSE, TRUE}) {
        SCOPED_TRACE(replaces ? "ribbon caption" : "owner-drawn caption");
        ribbon.replaces = replaces;
        CString title;
        title.Format(L"Title %d", ++round);
        frame->SetTitle(title);
        g_ncPaints = 0;
        frame->OnUpdateFrameTitle(FALSE);
        EXPECT_EQ(replaces ? 0 : 1, g_ncPaints);
    }
    ::UnhookWindowsHookEx(hook);
    g_ncPaintTarget = nullptr;
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
}

// In full-screen mode the maximised size is the full-screen rectangle's and nothing else: the owner-drawn caption
// does not move the maximised position.
TEST_F(OwnerCaptionFrameTest, FullScreenMinMaxInfoIsTheFullScreenImplementationsAlone)
{
    CLxFullScreenImpl& fullScreen = frame->GetFrameImpl().fullScreen;
    const CRect saved = fullScreen.m_rectFullScreen;
    fullScreen.m_bFullScreen = TRUE;
    fullScreen.m_rectFullScreen = CRect(-8, -30, 1032, 776);
    MINMAXINFO info = {};
    info.ptMaxPosition = CPoint(-777, -777);
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    fullScreen.m_bFullScreen = FALSE;
    fullScreen.m_rectFullScreen = saved;
    EXPECT_EQ(CPoint(-777, -777), CPoint(info.ptMaxPosition));
    EXPECT_EQ(CPoint(1040, 806), CPoint(info.ptMaxSize));
    EXPECT_EQ(CPoint(1040, 806), CPoint(info.ptMaxTrackSize));
}
