// The single-document frame: layout of bars and panes at several sizes and states, command routing,
// accelerators, view-bar commands, the frame list, closing with its saved state, and a picture of the frame.
#include "FrameFixture.h"
#include "tests/TestSurface.h"

#include "uilib/docking/DockManager.h"
#include "uilib/foundation/Registry.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/toolbars/MenuBar.h"

namespace {

// The toolbar at the top, the strip at the bottom and the splitter between, edge to edge without overlap.
void ExpectStacked(CFrameTestFrame& frame, const char* label)
{
    SCOPED_TRACE(label);
    CRect client;
    frame.GetClientRect(client);
    CRect tool, strip, panes;
    frame.toolBar.GetWindowRect(tool);
    frame.status.GetWindowRect(strip);
    frame.outer.GetWindowRect(panes);
    for (CRect* rect : {&tool, &strip, &panes})
        frame.ScreenToClient(rect);
    EXPECT_EQ(CRect(0, 0, client.right, tool.bottom), tool);
    EXPECT_GT(tool.Height(), 0);
    EXPECT_EQ(CRect(0, client.bottom - CStatusStrip::kHeight, client.right, client.bottom), strip);
    EXPECT_EQ(CRect(0, tool.bottom, client.right, strip.top), panes);
}

// Takes one view for the library's print preview view, as the ribbon area answers for its own.
class PreviewViewServices : public CLxFrameRibbonServices {
public:
    BOOL IsPrintPreviewView(CWnd* view) override { return view != nullptr && view == previewView; }
    CWnd* previewView = nullptr;
};

} // namespace

TEST_F(FrameTest, TemplateBuildsALibraryFrameWithThreeViewsAndItsBarsListed)
{
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CLxFrameWnd)));
    CDocument* doc = frame->GetActiveDocument();
    ASSERT_NE(nullptr, doc);
    int views = 0;
    for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr; doc->GetNextView(pos))
        ++views;
    EXPECT_EQ(3, views);
    CLxDockManager& manager = frame->GetDockManager();
    EXPECT_EQ(frame, manager.GetDockSite());
    EXPECT_TRUE(manager.IsListed(&frame->toolBar));
    EXPECT_TRUE(manager.IsListed(&frame->status));
    EXPECT_EQ(&frame->toolBar, frame->FindBarById(AFX_IDW_TOOLBAR));
    EXPECT_EQ(&frame->status, frame->FindBarById(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(&manager, frame->GetFrameImpl().dockManager);
    EXPECT_EQ(static_cast<UINT>(IDR_FRAMETEST), frame->GetFrameImpl().frameResourceId);
}

TEST_F(FrameTest, LayoutStacksBarsAroundThePanesAtEverySize)
{
    const CSize sizes[] = {{640, 480}, {900, 700}, {420, 300}, {1000, 360}};
    for (const CSize& size : sizes) {
        frame->SetWindowPos(nullptr, 10, 10, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        char label[32];
        sprintf_s(label, "%ldx%ld", size.cx, size.cy);
        ExpectStacked(*frame, label);
    }
}

TEST_F(FrameTest, MinimiseMaximiseAndRestoreLayOutAgainWithoutOverlap)
{
    frame->SetWindowPos(nullptr, 20, 20, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    ExpectStacked(*frame, "normal");
    frame->ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(frame->IsMinimized());
    frame->ShowWindow(SW_RESTORE);
    EXPECT_FALSE(frame->IsMinimized());
    ExpectStacked(*frame, "restored from minimised");
    frame->ShowWindow(SW_MAXIMIZE);
    ExpectStacked(*frame, "maximised");
    frame->ShowWindow(SW_RESTORE);
    ExpectStacked(*frame, "restored from maximised");
    CRect window;
    frame->GetWindowRect(window);
    EXPECT_EQ(CSize(700, 500), window.Size());
}

TEST_F(FrameTest, RecalcLayoutInsideALayoutDoesNothing)
{
    frame->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect before = ChildRect(frame->outer);
    struct Reentry : CFrameTestFrame {
        void Enter() { m_bInRecalcLayout = TRUE; }
        void Leave() { m_bInRecalcLayout = FALSE; }
    };
    auto* reentry = static_cast<Reentry*>(static_cast<CFrameTestFrame*>(frame));
    reentry->Enter();
    frame->status.ShowWindow(SW_HIDE);
    frame->RecalcLayout(TRUE);
    EXPECT_EQ(before, ChildRect(frame->outer));
    reentry->Leave();
    frame->RecalcLayout(TRUE);
    CRect client;
    frame->GetClientRect(client);
    EXPECT_EQ(client.bottom, ChildRect(frame->outer).bottom);
}

// A layout of the frame has every docked bar lay out its content, and every floating frame fit its bar.
TEST_F(FrameTest, RecalcLayout_LaysOutEachBarsContentAndEachFloatingFrame)
{
    CCountingStrip docked;
    CCountingStrip floating;
    UINT id = 0x7F10;
    for (CCountingStrip* bar : {&docked, &floating}) {
        ASSERT_TRUE(bar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), frame, id++));
        bar->SetCurrentAlignment(0x8000);
        frame->DockControlBar(bar);
    }
    ASSERT_TRUE(floating.FloatControlBar(CRect(200, 200, 400, 260), 0, true));
    ASSERT_NE(nullptr, floating.GetParentMiniFrame());
    docked.adjusted = floating.placed = 0;
    frame->RecalcLayout(TRUE);
    EXPECT_EQ(1, docked.adjusted);
    EXPECT_EQ(1, floating.placed);
    floating.DestroyWindow();
    docked.DestroyWindow();
}

TEST_F(FrameTest, ToolbarCommandReachesTheActiveView)
{
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_VIEWCMD, BN_CLICKED),
                       reinterpret_cast<LPARAM>(frame->toolBar.GetSafeHwnd()));
    EXPECT_EQ(L"view;", FramesApp().log);
}

TEST_F(FrameTest, AcceleratorIsTranslatedIntoTheViewCommand)
{
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE pressed[256];
    memcpy(pressed, keys, sizeof(pressed));
    pressed[VK_CONTROL] = 0x80;
    ::SetKeyboardState(pressed);
    CWnd* view = frame->GetActiveView();
    ASSERT_NE(nullptr, view);
    MSG msg = {view->GetSafeHwnd(), WM_KEYDOWN, 'K', 0x00250001};
    const BOOL translated = frame->PreTranslateMessage(&msg);
    ::SetKeyboardState(keys);
    EXPECT_TRUE(translated);
    EXPECT_EQ(L"accel;", FramesApp().log);
}

TEST_F(FrameTest, ViewBarCommandsToggleTheirBarAndThePanesTakeTheSpace)
{
    frame->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CCmdUI state;
    state.m_nID = AFX_IDW_STATUS_BAR;
    frame->SendMessage(WM_COMMAND, AFX_IDW_STATUS_BAR);
    EXPECT_FALSE(frame->status.IsWindowVisible());
    CRect client;
    frame->GetClientRect(client);
    EXPECT_EQ(client.bottom, ChildRect(frame->outer).bottom);
    frame->SendMessage(WM_COMMAND, AFX_IDW_STATUS_BAR);
    EXPECT_TRUE(frame->status.IsWindowVisible());
    ExpectStacked(*frame, "shown again");
    // No rebar: the command is not handled.
    EXPECT_FALSE(frame->OnCmdMsg(0xE804, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(frame->OnCmdMsg(AFX_IDW_TOOLBAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(frame->toolBar.IsWindowVisible());
}

TEST_F(FrameTest, FrameIsListedOnceWhileItsWindowExists)
{
    int listed = 0;
    for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr;)
        listed += CLxFrameImpl::FrameList.GetNext(pos) == frame ? 1 : 0;
    EXPECT_EQ(1, listed);
    CLxFrameImpl::AddFrame(frame);
    EXPECT_EQ(1, CLxFrameImpl::FrameList.GetCount());
    CloseFrame();
    EXPECT_EQ(0, CLxFrameImpl::FrameList.GetCount());
}

TEST_F(FrameTest, ClosingSavesStateAndPlacementThatTheNextFrameReadsBack)
{
    frame->SetWindowPos(nullptr, 60, 50, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect saved;
    frame->GetWindowRect(saved);
    CloseFrame();
    CRect rect;
    int flags = 0;
    int show = 0;
    ASSERT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
    EXPECT_EQ(SW_SHOWNORMAL, show);
    EXPECT_EQ(saved, rect);
    EXPECT_EQ(0, workspace.GetInt(L"InputMode", -1));

    OpenFrame();
    CRect reopened;
    frame->GetWindowRect(reopened);
    EXPECT_EQ(saved, reopened);
}

TEST_F(FrameTest, PictureOfTheWholeFrame)
{
    frame->SetWindowPos(nullptr, 0, 0, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    frame->GetClientRect(client);
    const COLORREF fill = RGB(1, 2, 3);
    TestSurface surface(client.Width(), client.Height(), fill);
    PrintClientTree(surface.Dc().GetSafeHdc(), frameHandle, CPoint(0, 0));
    EXPECT_TRUE(surface.SavePng("sdi_frame"));
    // The views paint white between the toolbar and the status strip, which paint their bar face.
    const CRect tool = ChildRect(frame->toolBar);
    const CRect strip = ChildRect(frame->status);
    const CRect list = ChildRect(*frame->inner.GetPane(0, 0));
    const CRect folders = ChildRect(*frame->outer.GetPane(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(list.CenterPoint().x, list.CenterPoint().y));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(folders.CenterPoint().x, folders.CenterPoint().y));
    const COLORREF toolFace = surface.Color(tool.right - 3, tool.CenterPoint().y);
    const COLORREF stripFace = surface.Color(strip.CenterPoint().x, strip.CenterPoint().y);
    EXPECT_NE(fill, toolFace);
    EXPECT_NE(RGB(255, 255, 255), toolFace);
    EXPECT_EQ(toolFace, stripFace);
}

TEST_F(FrameTest, BaseLookLeavesCaptionAndBordersToTheSystem)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    EXPECT_FALSE(impl.IsOwnerDrawCaption());
    EXPECT_TRUE(impl.caption.m_captionButtons.IsEmpty());
    EXPECT_EQ(nullptr, impl.GetShadow());
    frame->SetWindowPos(nullptr, 100, 100, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window;
    frame->GetWindowRect(window);
    const int captionY = window.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
    EXPECT_EQ(HTCAPTION, frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.CenterPoint().x, captionY)));
    CRect client;
    frame->GetClientRect(client);
    CPoint inside = client.CenterPoint();
    frame->ClientToScreen(&inside);
    EXPECT_EQ(HTCLIENT, frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)));
}

TEST_F(FrameTest, FrameWithoutAWindowsMenuGetsNoMenuBar)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    HMENU menu = ::GetMenu(frameHandle);
    ::SetMenu(frameHandle, nullptr);
    EXPECT_FALSE(impl.CreateDefaultMenuBar());
    EXPECT_EQ(nullptr, impl.menuBar);
    ::SetMenu(frameHandle, menu);
    // With a Windows menu the frame makes the library's menu bar from it and drops the Windows menu.
    ASSERT_TRUE(impl.CreateDefaultMenuBar());
    ASSERT_NE(nullptr, impl.menuBar);
    EXPECT_TRUE(impl.menuBar->IsKindOf(RUNTIME_CLASS(CLxMenuBar)));
    EXPECT_TRUE(impl.ownsMenuBar);
    EXPECT_EQ(menu, impl.defaultMenu);
    EXPECT_EQ(nullptr, ::GetMenu(frameHandle));
    EXPECT_EQ(1, impl.menuBar->GetCount());
}

// A list of the backstage view that changes its highlight tells the frame, which cancels the view's own tracking.
TEST_F(FrameTest, BackstageHighlightChangeCancelsTheViewsTracking)
{
    ExpectBackstageHighlightCancelsTracking(*frame, frame->GetFrameImpl());
}

// While previewing, the library's print preview view, the active view, lies on what the docked bars leave of the
// frame; any other view, or the same view outside the preview, stays where it is.
TEST_F(FrameTest, PrintPreviewView_CoversWhatTheBarsLeaveWhilePreviewing)
{
    struct Case {
        const char* name;
        BOOL previewMode;
        bool previewView;
        bool placed; // the view lies on the dock manager's client rectangle
    };
    const Case cases[] = {
        {"preview view while previewing", TRUE, true, true},
        {"other view while previewing", TRUE, false, false},
        {"preview view outside the preview", FALSE, true, false},
    };
    frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    PreviewViewServices services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CView* original = frame->GetActiveView();
    const CRect start(1, 2, 11, 12);
    auto* view = new CFrameTestView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, start, frame, AFX_IDW_PANE_FIRST + 10, nullptr));
    frame->SetActiveView(view, FALSE);
    CLxDockManager& dock = frame->GetDockManager();
    // The bars lay out in a part of the client area that the framework's layout knows nothing of.
    const CRect fixed(7, 21, 450, 300);
    dock.fixedLayoutRect = fixed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->MoveWindow(start, FALSE);
        services.previewView = c.previewView ? view : nullptr;
        dock.previewMode = c.previewMode;
        frame->RecalcLayout(TRUE);
        const CRect inner = dock.innerDockRect;
        EXPECT_FALSE(inner.IsRectEmpty());
        EXPECT_EQ(inner, inner & fixed);
        EXPECT_EQ(c.placed ? inner : start, ChildRect(*view));
    }
    dock.previewMode = FALSE;
    dock.fixedLayoutRect.SetRectEmpty();
    frame->SetActiveView(original, FALSE);
    view->DestroyWindow();
    LxSetFrameRibbonServices(previous);
    frame->RecalcLayout(TRUE);
}
