// What the frames answer to the lower areas: the frame implementation of a frame and back, every frame for
// the looks, and the frame's part of the workspace's loading and saving.
#include "FrameFixture.h"

#include "tests/TestSurface.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/TaskPaneMiniFrameWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/CaptionBar.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

#include <string>
#include <vector>

namespace {

std::vector<HWND>& Visited()
{
    static std::vector<HWND> visited;
    return visited;
}

void RecordFrame(HWND frame)
{
    Visited().push_back(frame);
}

// A bar that cycles with the view under F6, as docking panes do.
class CTestPane : public CLxControlBar {
public:
    BOOL IsDockingPane() const override { return TRUE; }
};

class MenuBarLink : public CLxFrameMenuLink {
public:
    CLxToolBar* NewMenuBar() override { return new CLxToolBar; }
};

// A toolbar that records how the workspace loads, saves and resets it.
class CRecordingToolBar : public CLxToolBar {
public:
    BOOL LoadState(LPCTSTR profile, int index, UINT id) override
    {
        ++loads;
        layoutSuspendedWhileLoading = g_dockLayoutSuspended;
        return CLxToolBar::LoadState(profile, index, id);
    }
    BOOL SaveState(LPCTSTR profile, int index, UINT id) override
    {
        ++saves;
        return CLxToolBar::SaveState(profile, index, id);
    }
    BOOL AreOriginalItemsChanged() const override { return itemsChanged; }
    BOOL IsFloating() const override { return floating; }
    void ResetAllImages() override { ++resets; }

    int loads = 0;
    int saves = 0;
    int resets = 0;
    BOOL layoutSuspendedWhileLoading = FALSE;
    BOOL itemsChanged = FALSE;
    BOOL floating = FALSE;
};

// A toolbar of its own top-level window, outside the test's frame.
class OtherWindowToolBar {
public:
    OtherWindowToolBar()
    {
        owner.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0);
        bar.CreateBar(&owner, WS_CHILD | WS_VISIBLE | 0x2000, 0xE8F1);
    }
    ~OtherWindowToolBar()
    {
        bar.DestroyWindow();
        owner.DestroyWindow();
    }

    CWnd owner;
    CRecordingToolBar bar;
};

// What a splitter holds, for a failure's message: its window and its children's ids.
std::string SplitterChildren(const CSplitterWnd& splitter)
{
    HWND window = splitter.GetSafeHwnd();
    std::string text = "splitter window " + std::to_string(reinterpret_cast<UINT_PTR>(window)) +
                       (::IsWindow(window) ? "" : " (gone)") + ", child ids:";
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        text += " " + std::to_string(::GetDlgCtrlID(child));
    return text;
}

} // namespace

TEST_F(FrameTest, ServicesMapFramesToTheirImplementationAndBack)
{
    CLxFrameServices& services = LxFrameServices();
    EXPECT_EQ(&frame->GetFrameImpl(), services.FrameImplOf(frame));
    EXPECT_EQ(frame, services.FrameWindowOf(&frame->GetFrameImpl()));
    CFrameWnd plain;
    EXPECT_EQ(nullptr, services.FrameImplOf(&plain));
    EXPECT_EQ(nullptr, services.FrameImplOf(nullptr));
}

// A frame kind that counts the docking re-layouts it is asked for.
template <class Frame>
class CountingLayout : public Frame {
public:
    using Frame::Frame;
    void AdjustDockingLayout(HDWP) override { ++layouts; }
    int layouts = 0;
};

TEST_F(FrameTest, EveryLibraryFrameKindLaysOutItsDockingWhenABarAsks)
{
    CLxFrameServices& services = LxFrameServices();
    CountingLayout<CLxFrameWnd> main;
    CountingLayout<CLxMDIFrameWnd> mdi;
    CountingLayout<CLxMDIChildWnd> child;
    CountingLayout<CLxOleIPFrameWnd> inPlace;
    CountingLayout<CLxOleDocIPFrameWnd> docInPlace;
    CountingLayout<CLxOleCntrFrameWnd> container(&inPlace);
    struct Case {
        CFrameWnd* frame;
        const int* layouts;
        const char* kind;
    } cases[] = {{&main, &main.layouts, "frame"},
                 {&mdi, &mdi.layouts, "MDI frame"},
                 {&child, &child.layouts, "MDI child"},
                 {&inPlace, &inPlace.layouts, "in-place frame"},
                 {&docInPlace, &docInPlace.layouts, "document in-place frame"},
                 {&container, &container.layouts, "container frame"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(services.AdjustDockingLayout(c.frame)) << c.kind;
        EXPECT_EQ(1, *c.layouts) << c.kind;
    }
    CFrameWnd plain;
    EXPECT_FALSE(services.AdjustDockingLayout(&plain));
    EXPECT_FALSE(services.AdjustDockingLayout(nullptr));
}

// A new menu bar is taken by a main library frame, MDI or not; an MDI child and a frame of no library kind leave it
// alone.
TEST_F(FrameTest, ANewMenuBarRegistersWithAMainLibraryFrameOnly)
{
    CLxFrameServices& services = LxFrameServices();
    CLxFrameWnd main;
    CLxMDIFrameWnd mdi;
    CLxMDIChildWnd child;
    CFrameWnd plain;
    struct Case {
        CFrameWnd* frame;
        CLxFrameImpl* impl;
        BOOL taken;
        const char* kind;
    } cases[] = {{&main, &main.GetFrameImpl(), TRUE, "frame"},
                 {&mdi, &mdi.GetFrameImpl(), TRUE, "MDI frame"},
                 {&child, &child.GetFrameImpl(), FALSE, "MDI child"},
                 {&plain, nullptr, FALSE, "plain frame"}};
    for (const Case& c : cases) {
        CLxMenuBar bar;
        EXPECT_EQ(c.taken, services.MenuBarCreated(c.frame, &bar)) << c.kind;
        if (c.impl != nullptr) {
            EXPECT_EQ(c.taken ? &bar : nullptr, c.impl->menuBar) << c.kind;
            c.impl->menuBar = nullptr;
        }
    }
}

// A bar that asks for its dock site's layout into a batch of moves also has the library frame place its view in the
// space its bars leave.
TEST_F(FrameTest, ABarsDockSiteLayoutIntoABatchAlsoPlacesTheView)
{
    CWnd* view = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, view);
    frame->RecalcLayout();
    const CRect placed = ChildRect(*view);
    ASSERT_FALSE(placed.IsRectEmpty());
    class PlainBar : public CLxControlBar {};
    PlainBar bar;
    ASSERT_TRUE(bar.CreateControlBarEx(0, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame, 0xE8F0, 0));
    view->MoveWindow(3, 3, 20, 20);
    HDWP batch = ::BeginDeferWindowPos(8);
    ASSERT_NE(nullptr, batch);
    bar.AdjustDockSiteLayout(batch);
    ::EndDeferWindowPos(batch);
    EXPECT_EQ(placed, ChildRect(*view));
    bar.DestroyWindow();
}

TEST_F(FrameTest, LooksVisitEveryLibraryFrameAndReadItsRibbonState)
{
    Visited().clear();
    LxFrameLookServices().ForEachFrame(RecordFrame);
    ASSERT_EQ(1u, Visited().size());
    EXPECT_EQ(frameHandle, Visited()[0]);
    HWND ribbon = reinterpret_cast<HWND>(1);
    BOOL caption = TRUE;
    BOOL fullScreen = TRUE;
    EXPECT_TRUE(LxFrameLookServices().FrameRibbon(frame, ribbon, caption, fullScreen));
    EXPECT_EQ(nullptr, ribbon);
    EXPECT_FALSE(caption);
    EXPECT_FALSE(fullScreen);
}

TEST_F(FrameTest, WorkspaceLoadCreatesTheMenuBarWhenAskedAndKeepsTheInputMode)
{
    MenuBarLink link;
    CLxFrameMenuLink* previous = LxSetFrameMenuLink(&link);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.SetInputMode(2);
    workspace.SaveState(nullptr, &impl);
    impl.SetInputMode(0);
    workspace.createMenuBarOnLoad = TRUE;
    workspace.LoadState(nullptr, &impl);
    EXPECT_EQ(2, impl.inputMode);
    ASSERT_NE(nullptr, impl.menuBar);
    EXPECT_TRUE(impl.ownsMenuBar);
    EXPECT_EQ(frame, impl.menuBar->GetParent());
    LxSetFrameMenuLink(previous);
}

TEST_F(FrameTest, F6CyclesFromADockingPaneToTheViewAndNotWithoutPanes)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    // The last view of the splitters: F6 has nowhere to go without a docking pane.
    frame->inner.SetActivePane(1, 0);
    CWnd* view = frame->GetActiveView();
    ASSERT_EQ(frame->inner.GetPane(1, 0), view) << SplitterChildren(frame->inner);
    ASSERT_EQ(view->GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(impl.ActivateNextPane(FALSE));
    EXPECT_EQ(view->GetSafeHwnd(), ::GetFocus());

    CTestPane pane;
    ASSERT_TRUE(pane.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x1000, CRect(0, 0, 80, 80), frame, 0xE8A0, 0));
    pane.SetFocus();
    ASSERT_EQ(pane.GetSafeHwnd(), ::GetFocus());
    // Forwards the split's first pane takes the focus, backwards its last.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(0xE150, 1), 0);
    EXPECT_EQ(frame->outer.GetPane(0, 0)->GetSafeHwnd(), ::GetFocus());
    pane.SetFocus();
    EXPECT_TRUE(impl.ActivateNextPane(TRUE));
    EXPECT_EQ(frame->inner.GetPane(1, 0)->GetSafeHwnd(), ::GetFocus());
    pane.DestroyWindow();
}

// A floating docking pane is one of the frame's panes: F6 reaches it from the view.
TEST_F(FrameTest, F6ReachesAFloatingDockingPane)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    CLxDockingControlBar pane;
    ASSERT_TRUE(pane.CreatePaneAtRect(L"Floating", frame, CRect(0, 0, 160, 120), TRUE, 0xE8A1,
                                      WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    pane.SetEnabledAlignment(kBarAlignAny);
    ASSERT_TRUE(pane.DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 460, 320), DockMethodUnknown, true));
    ASSERT_NE(nullptr, pane.GetParentMiniFrame());
    frame->inner.SetActivePane(1, 0);
    CWnd* view = frame->GetActiveView();
    ASSERT_EQ(frame->inner.GetPane(1, 0), view);
    view->SetFocus();
    ASSERT_EQ(view->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(impl.ActivateNextPane(FALSE));
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == pane.GetSafeHwnd() || ::IsChild(pane.GetSafeHwnd(), focus)) << "the focus stays in the view";
    pane.DockToFrameWindow(kBarAlignLeft);
    pane.DestroyWindow();
}

// The panes F6 walks are every pane the dock manager lists, and the floating ones it lists are the program's: a
// pane floating for another frame is reached too.
TEST_F(FrameTest, F6ReachesAPaneFloatingForAnotherFrame)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    auto* other = new CLxFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, L"Other frame", WS_OVERLAPPEDWINDOW, CRect(60, 60, 560, 460)));
    const HWND otherHandle = other->GetSafeHwnd();
    other->ShowWindow(SW_SHOWNOACTIVATE);
    CLxDockingControlBar pane;
    ASSERT_TRUE(pane.CreatePaneAtRect(L"Other's", other, CRect(0, 0, 160, 120), TRUE, 0xE8A2,
                                      WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    pane.SetEnabledAlignment(kBarAlignAny);
    ASSERT_TRUE(pane.DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 460, 320), DockMethodUnknown, true));
    ASSERT_NE(nullptr, pane.GetParentMiniFrame());
    ASSERT_EQ(other, pane.GetDockSiteFrame());
    frame->inner.SetActivePane(1, 0);
    CWnd* view = frame->GetActiveView();
    ASSERT_EQ(frame->inner.GetPane(1, 0), view);
    view->SetFocus();
    ASSERT_EQ(view->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(impl.ActivateNextPane(FALSE));
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == pane.GetSafeHwnd() || ::IsChild(pane.GetSafeHwnd(), focus)) << "the focus stays in the view";
    pane.DockToFrameWindow(kBarAlignLeft);
    pane.DestroyWindow();
    if (::IsWindow(otherHandle))
        ::DestroyWindow(otherHandle);
}

TEST_F(FrameTest, WorkspaceSavesTheToolBarsOfEveryWindowUnlessOnlyItsOwnFrameIsAsked)
{
    OtherWindowToolBar other;
    ASSERT_NE(nullptr, other.bar.GetSafeHwnd());
    CLxFrameImpl& impl = frame->GetFrameImpl();
    struct Case {
        BOOL ownFrameOnly;
        int expected;
    };
    for (const Case& c : {Case{FALSE, 1}, Case{TRUE, 0}}) {
        other.bar.saves = 0;
        other.bar.loads = 0;
        workspace.ownFrameBarsOnly = c.ownFrameOnly;
        workspace.SaveState(nullptr, &impl);
        workspace.LoadState(nullptr, &impl);
        EXPECT_EQ(c.expected, other.bar.saves) << c.ownFrameOnly;
        EXPECT_EQ(c.expected, other.bar.loads) << c.ownFrameOnly;
    }
}

TEST_F(FrameTest, WorkspaceLoadSkipsFloatingToolBarsButSavesThem)
{
    OtherWindowToolBar other;
    other.bar.floating = TRUE;
    CLxFrameImpl& impl = frame->GetFrameImpl();
    workspace.SaveState(nullptr, &impl);
    workspace.LoadState(nullptr, &impl);
    EXPECT_EQ(1, other.bar.saves);
    EXPECT_EQ(0, other.bar.loads);
}

TEST_F(FrameTest, WorkspaceLoadsToolBarsWithoutDockLayoutAndReportsChangedResourceItems)
{
    OtherWindowToolBar other;
    CLxFrameImpl& impl = frame->GetFrameImpl();
    const CString section = workspace.GetSectionRegistryPath(nullptr);
    for (BOOL changed : {FALSE, TRUE}) {
        other.bar.itemsChanged = changed;
        other.bar.loads = 0;
        EXPECT_EQ(changed, LxFrameServices().LoadFrameState(workspace, &impl, section)) << changed;
        EXPECT_EQ(1, other.bar.loads) << changed;
        EXPECT_TRUE(other.bar.layoutSuspendedWhileLoading) << changed;
        EXPECT_FALSE(g_dockLayoutSuspended) << "the switch has its old value again";
    }
}

TEST_F(FrameTest, ChangedResourceItemsResetTheToolBarImagesWhenTheWorkspaceTracksThem)
{
    OtherWindowToolBar other;
    other.bar.itemsChanged = TRUE;
    CLxFrameImpl& impl = frame->GetFrameImpl();
    struct Case {
        BOOL track;
        BOOL resetAlways;
        int resets;
    };
    for (const Case& c : {Case{FALSE, FALSE, 0}, Case{TRUE, FALSE, 1}, Case{FALSE, TRUE, 1}}) {
        other.bar.resets = 0;
        workspace.trackResourceChanges = c.track;
        workspace.resetImagesAfterLoad = c.resetAlways;
        workspace.LoadState(nullptr, &impl);
        EXPECT_EQ(c.resets, other.bar.resets) << c.track << c.resetAlways;
    }
}

TEST_F(FrameTest, ButtonImagesAreNotRecordedWhileATrackingWorkspaceLoads)
{
    // A button given an image while the switch is off records it only when it is a user image.
    CLxToolbarServices& toolbars = LxToolbarServices();
    toolbars.SetRecordImages(FALSE);
    EXPECT_FALSE(CLxToolbarButton::RecordImages);
    toolbars.SetRecordImages(TRUE);
    EXPECT_TRUE(CLxToolbarButton::RecordImages);
    workspace.trackResourceChanges = TRUE;
    workspace.LoadState(nullptr, &frame->GetFrameImpl());
    EXPECT_TRUE(CLxToolbarButton::RecordImages) << "the switch is on again after the load";
}

TEST_F(FrameTest, WorkspaceSaveWritesTheChangedUserImagesToTheirFile)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString path;
    path.Format(L"%sLxUserImages-%lu.bmp", folder, ::GetCurrentProcessId());
    auto solid = [](COLORREF color) { return CreateFilled24BitDib(16, 16, {{{0, 0, 16, 16}, color}}); };
    {
        CLxToolBarImages first;
        first.SetImageSize(CSize(16, 16));
        HBITMAP red = solid(RGB(255, 0, 0));
        ASSERT_EQ(0, first.AddImage(red));
        ::DeleteObject(red);
        ASSERT_TRUE(first.Save(path));
    }
    CLxToolBarImages user;
    user.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(user.LoadFromFile(path));
    HBITMAP blue = solid(RGB(0, 0, 255));
    ASSERT_EQ(1, user.AddImage(blue));
    ::DeleteObject(blue);
    CLxToolBarImages* previous = CLxToolBar::UserImages;
    CLxToolBar::UserImages = &user;
    workspace.SaveState(nullptr, &frame->GetFrameImpl());
    CLxToolBar::UserImages = previous;
    CLxToolBarImages reread;
    reread.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(reread.LoadFromFile(path));
    EXPECT_EQ(2, reread.GetCount());
    ::DeleteFileW(path);
}

TEST_F(FrameTest, TheLooksSeeAFloatingToolBarsMiniFrame)
{
    frame->toolBar.SetAbilityFlags(kBarAbilityFloat);
    ASSERT_TRUE(frame->toolBar.FloatControlBar(CRect(200, 200, 400, 260), 0, true));
    PumpFrameMessages();
    CLxMiniFrameWnd* miniFrame = frame->toolBar.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    LxMiniFrameLook look;
    EXPECT_TRUE(LxFrameLookServices().ReadMiniFrame(miniFrame, look));
    EXPECT_TRUE(look.holdsToolBar);
    EXPECT_FALSE(look.tasksPane);
}

namespace {

// A tool bar derived straight from the base tool bar, without the full tool bar's buttons.
class PlainToolBar : public CLxBaseToolBar {};

// A control bar that is no tool bar.
class PlainControlBar : public CLxControlBar {};

} // namespace

// Any kind of tool bar makes its mini frame a tool bar's; another control bar does not.
TEST_F(FrameTest, TheLooksSeeEveryKindOfToolBarInAMiniFrame)
{
    PlainToolBar toolBar;
    PlainControlBar controlBar;
    const struct {
        CLxControlBar* bar;
        UINT id;
        BOOL holdsToolBar;
    } cases[] = {{&toolBar, 0xE820, TRUE}, {&controlBar, 0xE821, FALSE}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.bar->CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | 0x2000, CRect(0, 0, 100, 24), frame,
                                              c.id, kBarAbilityFloat));
        ASSERT_TRUE(c.bar->FloatControlBar(CRect(200, 200, 400, 260), 0, true));
        PumpFrameMessages();
        CLxMiniFrameWnd* miniFrame = c.bar->GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame) << c.id;
        LxMiniFrameLook look;
        EXPECT_TRUE(LxFrameLookServices().ReadMiniFrame(miniFrame, look));
        EXPECT_EQ(c.holdsToolBar, look.holdsToolBar) << c.id;
        c.bar->DestroyWindow();
        PumpFrameMessages();
    }
}

// The tasks-pane border belongs to the tasks pane's own mini frame kind, whatever it holds.
TEST(MiniFrameLookTest, TheTasksPaneFrameKindIsReadFromTheFrame)
{
    CLxTaskPaneMiniFrameWnd tasksFrame;
    CLxMiniFrameWnd plainFrame;
    const struct {
        CLxMiniFrameWnd* frame;
        BOOL tasksPane;
    } cases[] = {{&tasksFrame, TRUE}, {&plainFrame, FALSE}};
    for (const auto& c : cases) {
        LxMiniFrameLook look;
        ASSERT_TRUE(LxFrameLookServices().ReadMiniFrame(c.frame, look));
        EXPECT_EQ(c.tasksPane, look.tasksPane);
        EXPECT_FALSE(look.holdsToolBar);
    }
}

// The looks reach a caption bar's control-bar part through the docking area.
TEST(CaptionBarLookTest, ACaptionBarIsReadAsTheControlBarItIs)
{
    CLxCaptionBar bar;
    EXPECT_EQ(static_cast<CLxBaseControlBar*>(&bar), LxDockingLookServices().BarOfCaptionBar(&bar));
}

// A mini frame whose drag would end in a given dock method.
class PendingDockFrame : public CLxMiniFrameWnd {
public:
    explicit PendingDockFrame(int method) { m_dockMethod = method; }
};

// The base look frames a mini frame in the colour of the dock method its drag would end in.
TEST(MiniFrameBorderTest, TheBorderShowsThePendingDockMethod)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    const GlobalUiData& g = g_globalUiData;
    const struct {
        int method;
        COLORREF outer;
        COLORREF inner;
    } cases[] = {{0, g.barFaceColor, g.barShadowColor},
                 {1, RGB(127, 0, 0), RGB(127, 0, 0)},
                 {2, RGB(0, 0, 127), RGB(0, 0, 127)}};
    for (const auto& c : cases) {
        PendingDockFrame miniFrame(c.method);
        LxMiniFrameLook look;
        ASSERT_TRUE(LxFrameLookServices().ReadMiniFrame(&miniFrame, look));
        EXPECT_EQ(c.method, look.dockMethod);
        TestSurface surface(40, 30, RGB(0, 255, 0));
        CLxVisualManager::GetInstance()->DrawMiniFrameBorder(&surface.Dc(), &miniFrame, CRect(0, 0, 40, 30),
                                                             CRect(4, 4, 4, 4));
        EXPECT_EQ(c.outer, surface.Color(0, 10)) << c.method;
        EXPECT_EQ(c.outer, surface.Color(20, 0)) << c.method;
        EXPECT_EQ(g.barDarkShadowColor, surface.Color(39, 10)) << c.method;
        EXPECT_EQ(c.inner, surface.Color(38, 10)) << c.method;
        EXPECT_EQ(c.inner, surface.Color(20, 28)) << c.method;
    }
}

TEST_F(FrameTest, TheFrameRecordedForReactivationIsActivatedOnce)
{
    g_hwndFrameToReactivate = frameHandle;
    LxFrameServices().RestoreActiveMDIFrame();
    EXPECT_EQ(nullptr, g_hwndFrameToReactivate) << "the record is used up";
    EXPECT_EQ(frameHandle, ::GetActiveWindow());
}

namespace {

// A library frame of the kind whose hooks refuse every tear-off and draw every menu image.
template <class Kind>
class HookedFrame : public Kind {
public:
    BOOL AllowsMenuAction(CLxPopupMenu*, CLxToolBar*) override { return FALSE; }
    BOOL OnMenuBarRequest(CDC*, CLxToolbarMenuButton*, const CRect&) override { return TRUE; }
};

struct HookAnswers {
    int shown;
    BOOL tearOff;
    BOOL image;
};

HookAnswers AnswersFor(CFrameWnd& frame)
{
    CLxFrameServices& services = LxFrameServices();
    return {services.ShowPopupMenu(&frame, nullptr), services.AllowsTearOff(&frame, nullptr, nullptr),
            services.DrawMenuImage(&frame, nullptr, nullptr, CRect())};
}

} // namespace

// Every library frame kind answers the menu hooks it overrides; any other frame gets the answers for no frame.
TEST_F(FrameTest, EveryLibraryFrameKindIsAskedItsOwnMenuHooks)
{
    HookedFrame<CLxFrameWnd> single;
    HookedFrame<CLxMDIFrameWnd> mdi;
    HookedFrame<CLxOleIPFrameWnd> inPlace;
    HookedFrame<CLxOleDocIPFrameWnd> docInPlace;
    CFrameWnd plain;
    const struct {
        const char* name;
        CFrameWnd& frame;
        HookAnswers expected;
    } cases[] = {
        {"single-document", single, {1, FALSE, TRUE}}, {"MDI", mdi, {1, FALSE, TRUE}},
        {"in-place", inPlace, {1, FALSE, TRUE}},       {"document in-place", docInPlace, {1, FALSE, TRUE}},
        {"framework frame", plain, {-1, TRUE, FALSE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HookAnswers answers = AnswersFor(c.frame);
        EXPECT_EQ(c.expected.shown, answers.shown);
        EXPECT_EQ(c.expected.tearOff, answers.tearOff);
        EXPECT_EQ(c.expected.image, answers.image);
    }
}

namespace {

// A ribbon area with an image for every menu item; notes the ribbon bars it is asked about.
class ImageRibbon : public CLxFrameRibbonServices {
public:
    BOOL DrawMenuImage(CWnd* ribbonBar, CDC*, CLxToolbarMenuButton*, const CRect&) override
    {
        asked.push_back(ribbonBar);
        return TRUE;
    }
    std::vector<CWnd*> asked;
};

} // namespace

// The main frame kinds draw their ribbon's image of a menu item's command; the in-place frames draw none, even with
// a ribbon among their bars.
TEST_F(FrameTest, OnlyTheMainFrameKindsGiveMenuItemsTheirRibbonsImages)
{
    CLxFrameWnd single;
    CLxMDIFrameWnd mdi;
    CLxOleIPFrameWnd inPlace;
    CLxOleDocIPFrameWnd docInPlace;
    CLxDockingControlBar ribbon;
    ImageRibbon services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    const struct {
        const char* name;
        CFrameWnd& frame;
        CLxFrameImpl& impl;
        BOOL drawn;
    } cases[] = {
        {"single-document", single, single.GetFrameImpl(), TRUE},
        {"MDI", mdi, mdi.GetFrameImpl(), TRUE},
        {"in-place", inPlace, inPlace.GetFrameImpl(), FALSE},
        {"document in-place", docInPlace, docInPlace.GetFrameImpl(), FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.asked.clear();
        c.impl.ribbonBar = &ribbon;
        EXPECT_EQ(c.drawn, LxFrameServices().DrawMenuImage(&c.frame, nullptr, nullptr, CRect(0, 0, 16, 16)));
        EXPECT_EQ(c.drawn ? 1u : 0u, services.asked.size());
        c.impl.ribbonBar = nullptr;
    }
    LxSetFrameRibbonServices(previous);
}

namespace {

constexpr UINT kFramePaintedCmd = 0x7B01;
constexpr UINT kFrameUnpaintedCmd = 0x7B02;
constexpr COLORREF kFrameImageColor = RGB(10, 200, 90);

// A frame whose menu-image hook paints the rectangle for one command and records every item asked about.
class MenuImageFrame : public CLxFrameWnd {
public:
    BOOL OnMenuBarRequest(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect) override
    {
        asked.push_back(item->m_nID);
        if (item->m_nID != kFramePaintedCmd)
            return FALSE;
        pDC->FillSolidRect(rect, kFrameImageColor);
        return TRUE;
    }
    std::vector<UINT> asked;
};

} // namespace

// A popup menu item with no image of its own asks its frame for one: what the frame draws fills the image column
// and marks the item; an item the frame leaves alone shows none.
TEST_F(FrameTest, AMenuItemWithoutAnImageShowsWhatItsFrameDrawsForIt)
{
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    auto* imageFrame = new MenuImageFrame;
    ASSERT_TRUE(imageFrame->Create(nullptr, L"Images", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kFramePaintedCmd, L"&Painted");
    ::AppendMenuW(menu, MF_STRING, kFrameUnpaintedCmd, L"&Unpainted");
    auto* popup = new CLxPopupMenu;
    ASSERT_TRUE(popup->CreatePopup(imageFrame, 100, 100, menu));
    CLxPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    const struct {
        UINT id;
        BOOL painted;
    } cases[] = {{kFramePaintedCmd, TRUE}, {kFrameUnpaintedCmd, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const int index = bar->CommandToIndex(c.id);
        auto* item = index >= 0 ? DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(index)) : nullptr;
        ASSERT_NE(nullptr, item);
        const CRect rect(0, 0, 200, 24);
        TestSurface surface(200, 24);
        surface.Dc().FillSolidRect(rect, RGB(255, 255, 255));
        imageFrame->asked.clear();
        item->Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
        EXPECT_EQ(std::vector<UINT>{c.id}, imageFrame->asked);
        EXPECT_EQ(c.painted, item->m_imageByFrame);
        const int columnRight =
            2 * CLxVisualManager::GetInstance()->GetMenuImageMargin() + CLxToolBar::GetMenuImageSize().cx;
        int inColumn = 0, beside = 0;
        for (int y = 0; y < rect.bottom; ++y) {
            for (int x = 0; x < rect.right; ++x) {
                if (surface.Color(x, y) == kFrameImageColor)
                    ++(x < columnRight + 2 ? inColumn : beside);
            }
        }
        EXPECT_EQ(c.painted, inColumn > 12 * 12) << inColumn;
        EXPECT_EQ(0, beside);
    }
    popup->SendMessage(WM_CLOSE);
    imageFrame->DestroyWindow();
}
