// The single-document frame: layout of bars and panes at several sizes and states, command routing,
// accelerators, view-bar commands, the frame list, closing with its saved state, and a picture of the frame.
#include "FrameFixture.h"
#include "PaneMouse.h"
#include "tests/TestSurface.h"

#include "framework/MDIFrameWnd.h"
#include "framework/Preview.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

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

// Takes one window for a desktop alert whose creation is under way.
class AlertServices : public CLxNavigatorServices {
public:
    BOOL IsPopupWindowBeingCreated(CWnd* window) override { return window != nullptr && window->m_hWnd == creating; }
    HWND creating = nullptr;
};

// A ribbon stand-in: counts the frame sizes it is told of and answers whether it draws the caption.
class SizeCountingRibbon : public CLxFrameRibbonServices {
public:
    void FrameSized(CWnd*, int cx, int cy) override { sizes.push_back(CSize(cx, cy)); }
    BOOL ReplacesCaption(CWnd*) override { return replaces; }
    std::vector<CSize> sizes;
    BOOL replaces = FALSE;
};

// A ribbon stand-in: counts the backstage view placements it is asked for.
class BackstageCountingRibbon : public CLxFrameRibbonServices {
public:
    void AdjustBackstageView(CWnd*) override { ++placements; }
    int placements = 0;
};

// Children that write their name into a shared log when they are destroyed.
std::wstring g_destroyLog;

class CLoggingSlider : public CLxSlider {
protected:
    afx_msg void OnDestroy()
    {
        g_destroyLog += L"slider;";
        CLxSlider::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingSlider, CLxSlider)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class CLoggingChild : public CWnd {
protected:
    afx_msg void OnDestroy()
    {
        g_destroyLog += L"child;";
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingChild, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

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
    XDockedAndFloatingStrips bars;
    bars.Create(frame);
    ASSERT_FALSE(HasFatalFailure());
    frame->RecalcLayout(TRUE);
    EXPECT_EQ(1, bars.docked.adjusted);
    EXPECT_EQ(1, bars.floating.placed);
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

// A command from an accelerator that the user-tools manager knows runs as that tool; any other goes on to its handler.
TEST_F(FrameTest, AcceleratorCommandOfAUserToolRunsTheTool)
{
    UserToolServices tools;
    tools.tool = ID_FRAMETEST_ACCEL;
    CLxCustomizeDialogServices* previous = LxSetCustomizeDialogServices(&tools);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_ACCEL, 1), 0);
    EXPECT_EQ(L"", FramesApp().log);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_VIEWCMD, 1), 0);
    EXPECT_EQ(L"view;", FramesApp().log);
    LxSetCustomizeDialogServices(previous);
    EXPECT_EQ((std::vector<UINT>{ID_FRAMETEST_ACCEL, ID_FRAMETEST_VIEWCMD}), tools.asked);
}

// The frame's destruction takes the sliders after every other child, wherever they lie in the Z order.
TEST_F(FrameTest, DestructionTakesTheSlidersAfterTheOtherChildren)
{
    auto* child = new CLoggingChild;
    ASSERT_TRUE(child->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), frame, 0x4001));
    CLoggingSlider slider;
    ASSERT_TRUE(slider.CreateEx(0, WS_CHILD, CRect(0, 0, 6, 50), frame, 0x4002));
    slider.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    child->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    g_destroyLog.clear();
    CloseFrame();
    EXPECT_EQ(L"child;slider;", g_destroyLog);
}

namespace {

// A look that draws the frames itself.
class COwnerDrawnFramesLook : public CLxVisualManager {
    DECLARE_DYNCREATE(COwnerDrawnFramesLook)
public:
    BOOL IsOwnerDrawnFrame() override { return TRUE; }
};

IMPLEMENT_DYNCREATE(COwnerDrawnFramesLook, CLxVisualManager)

} // namespace

// A maximised frame of a look that draws frames keeps caption mouse moves from the system, unless a visible ribbon
// bar draws the caption; a visible ribbon bar that leaves the caption to the frame changes nothing.
TEST_F(FrameTest, MaximisedOwnerDrawnFrameKeepsCaptionMovesUnlessTheRibbonDrawsTheCaption)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(COwnerDrawnFramesLook));
    frame->ShowWindow(SW_MAXIMIZE);
    SizeCountingRibbon ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    const struct Case {
        const char* name;
        bool ribbonBar;
        BOOL replaces;
        int defaults;
    } cases[] = {
        {"no ribbon bar", false, FALSE, 0},
        {"ribbon bar drawing the caption", true, TRUE, 1},
        {"ribbon bar leaving the caption", true, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        impl.ribbonBar = c.ribbonBar ? &frame->status : nullptr;
        ribbon.replaces = c.replaces;
        frame->defaultNcMouseMoves = 0;
        frame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(100, 5));
        EXPECT_EQ(c.defaults, frame->defaultNcMouseMoves);
    }
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
    frame->ShowWindow(SW_RESTORE);
    CLxVisualManager::SetDefaultManager(nullptr);
}

// Sized, the frame tells its ribbon bar its new window size, with or without an owner-drawn caption.
TEST_F(FrameTest, SizeChangeReachesTheRibbonBar)
{
    SizeCountingRibbon ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &frame->status;
    frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
    CRect window;
    frame->GetWindowRect(window);
    ASSERT_EQ(1u, ribbon.sizes.size());
    EXPECT_EQ(window.Size(), ribbon.sizes[0]);
}

// Entering and leaving print preview tells the frame so afterwards when its ribbon bar draws the caption.
TEST_F(FrameTest, PreviewSwitchIsPostedWhenTheRibbonDrawsTheCaption)
{
    struct Case {
        BOOL replaces;
        BOOL preview;
        bool posted;
    };
    const Case cases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, true}, {FALSE, TRUE, false}};
    SizeCountingRibbon ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &frame->status;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview ? "entering" : "leaving");
        ribbon.replaces = c.replaces;
        CPrintPreviewState state;
        frame->OnSetPreviewMode(c.preview, &state);
        MSG msg = {};
        const BOOL found = ::PeekMessageW(&msg, frameHandle, CLxFrameWnd::LXM_POSTSETPREVIEWFRAME,
                                          CLxFrameWnd::LXM_POSTSETPREVIEWFRAME, PM_REMOVE);
        EXPECT_EQ(c.posted, found != FALSE);
        if (found) {
            EXPECT_EQ(static_cast<WPARAM>(c.preview), msg.wParam);
        }
    }
    frame->OnSetPreviewMode(FALSE, nullptr);
    impl.ribbonBar = nullptr;
    LxSetFrameRibbonServices(previous);
}

// An activation by a desktop alert that is still being built leaves the frame alone: the backstage view does not
// take the focus.
TEST_F(FrameTest, ActivationByAnAlertBeingCreatedIsIgnored)
{
    CWnd backstage;
    ASSERT_TRUE(backstage.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 0x4003));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    AlertServices alerts;
    CLxNavigatorServices* previous = LxSetNavigatorServices(&alerts);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.backstageView = &backstage;
    for (const bool creating : {true, false}) {
        SCOPED_TRACE(creating ? "alert being created" : "alert created");
        alerts.creating = creating ? other.m_hWnd : nullptr;
        frame->GetActiveView()->SetFocus();
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(other.m_hWnd));
        EXPECT_EQ(!creating, ::GetFocus() == backstage.m_hWnd);
    }
    impl.backstageView = nullptr;
    LxSetNavigatorServices(previous);
    other.DestroyWindow();
    backstage.DestroyWindow();
}

// A layout places an open backstage view only while the ribbon bar it lies under has a window.
TEST_F(FrameTest, ALayoutPlacesTheBackstageViewOnlyByARibbonBarWindow)
{
    CWnd backstage;
    ASSERT_TRUE(backstage.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 0x4004));
    BackstageCountingRibbon ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.backstageView = &backstage;
    const struct {
        CLxBaseControlBar* bar;
        int placements;
    } cases[] = {{nullptr, 0}, {&frame->status, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar == nullptr ? "no ribbon bar" : "a ribbon bar window");
        impl.ribbonBar = c.bar;
        ribbon.placements = 0;
        frame->RecalcLayout(TRUE);
        EXPECT_EQ(c.placements, ribbon.placements);
    }
    impl.ribbonBar = nullptr;
    impl.backstageView = nullptr;
    LxSetFrameRibbonServices(previous);
    backstage.DestroyWindow();
}

// Showing all bars again repaints a ribbon bar that was hidden before it returns.
TEST_F(FrameTest, ShowingAllBarsRepaintsTheRibbonBarAtOnce)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    CStatusStrip& ribbon = frame->status;
    const DWORD style = ribbon.GetBarStyle();
    ribbon.SetBarStyle(style | kBarHideInPlace);
    impl.ribbonBar = &ribbon;
    // The answer is the dock manager's, which is always FALSE, though the bars changed.
    EXPECT_FALSE(frame->ShowAllBars(FALSE));
    ASSERT_FALSE(ribbon.IsWindowVisible());
    EXPECT_FALSE(frame->ShowAllBars(TRUE));
    ASSERT_TRUE(ribbon.IsWindowVisible());
    EXPECT_FALSE(ribbon.GetUpdateRect(nullptr, FALSE));
    impl.ribbonBar = nullptr;
    ribbon.SetBarStyle(style);
}

// A top-level frame in print preview records itself as the previewing frame, so that closing it ends the preview
// first; leaving the preview forgets it.
TEST_F(FrameTest, TopLevelFrameInPreviewRecordsItselfAsThePreviewingFrame)
{
    CPrintPreviewState state;
    frame->OnSetPreviewMode(TRUE, &state);
    EXPECT_EQ(frame, frame->m_pPreviewWnd);
    frame->OnSetPreviewMode(FALSE, &state);
    EXPECT_EQ(nullptr, frame->m_pPreviewWnd);
}

// The frame implementation knows an MDI child frame by the frame's kind, whatever frame class holds it.
TEST(FrameImplKind, AnMDIChildFrameIsKnownAsSuch)
{
    CMDIChildWnd child;
    CFrameWnd plain;
    EXPECT_TRUE(CLxFrameImpl(&child).isMDIChild);
    EXPECT_FALSE(CLxFrameImpl(&plain).isMDIChild);
}

// Help requests other than the context-help rerun reach the application's help, whatever kind they are.
TEST_F(FrameTest, HelpRequests_GoToTheFrameworksHelp)
{
    FramesApp().helpLog.clear();
    // HELP_QUIT keeps the system's help engine out of it should a request bypass the application.
    frame->WinHelp(7, HELP_QUIT);
    frame->HtmlHelp(9, HELP_QUIT);
    EXPECT_EQ(L"7/2;9/2;", FramesApp().helpLog);
}

// A docked bar that floats leaves its place to the view at once, whether it floats by the call, by a double click or
// by a drag, and the vacated place shows the view: nothing else lays the frame out until it is sized again.
TEST_F(FrameTest, ABarThatFloatsLeavesItsPlaceToTheViewAtOnce)
{
    enum class Way { Call, DoubleClick, OutlineDrag, ImmediateDrag };
    const struct Case {
        const char* name;
        bool pane;
        Way way;
    } cases[] = {
        {"bar by the call", false, Way::Call},
        {"bar by a double click", false, Way::DoubleClick},
        {"pane by the call", true, Way::Call},
        {"pane by a double click", true, Way::DoubleClick},
        {"pane by an outline drag", true, Way::OutlineDrag},
        {"pane by an immediate drag", true, Way::ImmediateDrag},
    };
    frame->SetWindowPos(nullptr, 40, 40, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxDockingControlBar pane;
        CStatusStrip strip;
        CLxControlBar* bar = &strip;
        if (c.pane) {
            ASSERT_TRUE(pane.CreatePaneAtRect(L"Pane", frame, CRect(0, 0, 160, 120), TRUE, 0xE8A3,
                                              WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
            pane.SetEnabledAlignment(kBarAlignAny);
            ASSERT_TRUE(pane.DockToFrameWindow(kBarAlignLeft));
            bar = &pane;
        } else {
            ASSERT_TRUE(strip.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | kBarAlignTop, CRect(0, 0, 160, 30),
                                                 frame, 0xE8A4, kBarAbilityFloat));
            strip.SetCurrentAlignment(kBarAlignTop);
            frame->DockControlBar(&strip);
        }
        bar->SetDockingMode(c.way == Way::ImmediateDrag ? DockingModeImmediate : DockingModeOutline);
        frame->RecalcLayout();
        const CRect place = ChildRect(*bar);
        const CRect before = ChildRect(frame->outer);
        EXPECT_TRUE(c.pane ? before.left >= place.right : before.top == place.bottom);
        CPoint grip =
            c.pane ? CPoint(place.left + 24, place.top + pane.GetCaptionHeight() / 2 + 1) : place.CenterPoint();
        frame->ClientToScreen(&grip);
        switch (c.way) {
        case Way::Call: EXPECT_TRUE(bar->FloatControlBar(CRect(300, 200, 460, 320), DockMethodUnknown, true)); break;
        case Way::DoubleClick: {
            CPoint client = grip;
            bar->ScreenToClient(&client);
            bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
            break;
        }
        case Way::OutlineDrag:
        case Way::ImmediateDrag: {
            PaneMouse mouse;
            mouse.PressOn(*bar, grip);
            mouse.MoveTo(grip + CSize(220, 140));
            mouse.Release();
            break;
        }
        }
        EXPECT_NE(nullptr, bar->GetParentMiniFrame());
        PumpThroughAppLoop();
        const CRect view = ChildRect(frame->outer);
        // The view's edge moves to the bar's outer edge.
        EXPECT_EQ(c.pane ? place.left : place.top, c.pane ? view.left : view.top);
        // What shows in the vacated place is the view.
        CPoint inPlace = place.CenterPoint();
        frame->ClientToScreen(&inPlace);
        const HWND shown = ::WindowFromPoint(inPlace);
        EXPECT_TRUE(shown == frame->outer.GetSafeHwnd() || ::IsChild(frame->outer.GetSafeHwnd(), shown));
        bar->DestroyWindow();
        frame->RecalcLayout();
        PumpFrameMessages();
    }
}
