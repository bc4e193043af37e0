// Full-screen mode of a single-document frame: entered by its command, the bars hidden and the views over
// the whole monitor, the floating toolbar's button and Escape leaving it with every bar and the frame's
// rectangle back as they were.
#include "FrameFixture.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FullScreenImpl.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/ReBar.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/MenuBar.h"
#include "tests/InputWait.h"

#include <memory>
#include <string>

namespace {

constexpr UINT kFullScreenCommand = 0x7301;

std::string Text(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + ")";
}

struct FrameSnapshot {
    CRect frame;
    CRect toolBar;
    CRect status;
    CRect panes;
    BOOL toolBarVisible;
    BOOL statusVisible;
};

class FullScreenTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->SetWindowPos(nullptr, 40, 30, 560, 380, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->RecalcLayout(TRUE);
    }
    CLxFullScreenImpl& FullScreen() { return frame->GetFrameImpl().fullScreen; }
    FrameSnapshot Snapshot()
    {
        FrameSnapshot s;
        frame->GetWindowRect(s.frame);
        s.toolBar = ChildRect(frame->toolBar);
        s.status = ChildRect(frame->status);
        s.panes = ChildRect(frame->outer);
        s.toolBarVisible = frame->toolBar.IsWindowVisible();
        s.statusVisible = frame->status.IsWindowVisible();
        return s;
    }
    static CRect MonitorOf(const CRect& rect)
    {
        MONITORINFO info = {sizeof(info)};
        ::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info);
        return info.rcMonitor;
    }
    void ExpectRestored(const FrameSnapshot& before)
    {
        const FrameSnapshot after = Snapshot();
        EXPECT_FALSE(FullScreen().IsFullScreen());
        EXPECT_EQ(Text(before.frame), Text(after.frame));
        EXPECT_EQ(Text(before.toolBar), Text(after.toolBar));
        EXPECT_EQ(Text(before.status), Text(after.status));
        EXPECT_EQ(Text(before.panes), Text(after.panes));
        EXPECT_TRUE(after.toolBarVisible);
        EXPECT_TRUE(after.statusVisible);
        EXPECT_EQ(nullptr, FullScreen().m_pToolBar);
    }
    void EnterByCommand()
    {
        FullScreen().EnableFullScreenMode(kFullScreenCommand);
        frame->SendMessage(WM_COMMAND, kFullScreenCommand);
    }
};

} // namespace

TEST_F(FullScreenTest, WithoutACommandNeitherDirectionDoesAnything)
{
    const FrameSnapshot before = Snapshot();
    FullScreen().RestoreOrEnter();
    EXPECT_FALSE(FullScreen().IsFullScreen());
    EXPECT_EQ(nullptr, FullScreen().m_pToolBar);
    FullScreen().m_bFullScreen = TRUE;
    FullScreen().RestoreState(frame);
    FullScreen().m_bFullScreen = FALSE;
    const FrameSnapshot after = Snapshot();
    EXPECT_EQ(before.frame, after.frame);
    EXPECT_TRUE(after.toolBarVisible);
}

TEST_F(FullScreenTest, EnteringHidesTheBarsAndSpreadsTheViewsOverTheMonitor)
{
    const FrameSnapshot before = Snapshot();
    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    EXPECT_EQ(before.frame, CRect(FullScreen().m_rectSaved));
    const FrameSnapshot during = Snapshot();
    EXPECT_FALSE(during.toolBarVisible);
    EXPECT_FALSE(during.statusVisible);
    CRect panes;
    frame->outer.GetWindowRect(panes);
    const CRect monitor = MonitorOf(before.frame);
    EXPECT_EQ(monitor, panes) << panes.left << "," << panes.top << "," << panes.right << "," << panes.bottom << " vs "
                              << monitor.right << "," << monitor.bottom;
    EXPECT_EQ(CRect(FullScreen().m_rectFullScreen), during.frame);

    // The floating toolbar carries the one button that leaves the mode.
    CLxFullScreenToolbar* bar = FullScreen().m_pToolBar;
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_NE(nullptr, bar->GetParentMiniFrame());
    EXPECT_FALSE(bar->CanBeClosed());
    ASSERT_EQ(1, bar->GetCount());
    EXPECT_EQ(kFullScreenCommand, bar->GetButton(0)->m_nID);
    EXPECT_EQ(CString(L"Close Full Screen"), bar->GetButton(0)->m_strText);
    CString title;
    bar->GetWindowText(title);
    EXPECT_EQ(CString(L"Full Screen"), title);

    // Maximising keeps the full-screen size.
    MINMAXINFO info = {};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(FullScreen().m_rectFullScreen.Width(), info.ptMaxSize.x);
    EXPECT_EQ(FullScreen().m_rectFullScreen.Height(), info.ptMaxTrackSize.y);
    FullScreen().RestoreOrEnter();
    ExpectRestored(before);
}

// A menu bar outside the dock manager's list, a child of the frame itself: one that can float is floated out of
// sight; one that cannot is a tool bar outside any dock bar or mini frame and stays.
TEST_F(FullScreenTest, OnlyAMenuBarThatCanFloatIsTakenOutOfSight)
{
    CLxToolBar* const frameMenuBar = frame->GetFrameImpl().menuBar;
    for (BOOL canFloat : {TRUE, FALSE}) {
        CLxMenuBar menuBar;
        ASSERT_TRUE(menuBar.CreateBar(frame, WS_CHILD | WS_VISIBLE | 0x2000, 0xE806));
        // Not the frame's own menu bar, which full-screen mode may keep on show.
        frame->GetFrameImpl().menuBar = frameMenuBar;
        menuBar.SetAbilityFlags(canFloat ? 0x1 : 0);
        frame->GetDockManager().RemoveControlBar(&menuBar, FALSE, FALSE, FALSE, nullptr);
        menuBar.SetWindowPos(nullptr, 0, 0, 200, 22, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ASSERT_EQ(static_cast<CWnd*>(frame), menuBar.GetParent());
        EnterByCommand();
        ASSERT_TRUE(FullScreen().IsFullScreen());
        EXPECT_EQ(canFloat, menuBar.GetParentMiniFrame() != nullptr) << canFloat;
        EXPECT_EQ(!canFloat, menuBar.IsWindowVisible()) << canFloat;
        FullScreen().RestoreOrEnter();
        ASSERT_FALSE(FullScreen().IsFullScreen());
        if (CLxMiniFrameWnd* miniFrame = menuBar.GetParentMiniFrame()) {
            miniFrame->RemoveControlBar(&menuBar, FALSE, FALSE);
            menuBar.SetParent(frame);
        }
        menuBar.DestroyWindow();
    }
}

TEST_F(FullScreenTest, TheToolbarButtonLeavesAndRestoresEveryBar)
{
    const FrameSnapshot before = Snapshot();
    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    CLxFullScreenToolbar* bar = FullScreen().m_pToolBar;
    ASSERT_NE(nullptr, bar);
    CRect button;
    bar->GetItemRect(0, button);
    const CPoint centre = button.CenterPoint();
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    PumpThroughAppLoop();
    ExpectRestored(before);
}

// The floating toolbar's one button shows its label: laid out with the text below the bar's button height (wrapped
// as toolbar labels are), the text drawn inside its floating frame where it reads on the bar's face, and a real
// click on it leaves the mode.
TEST_F(FullScreenTest, TheCloseButtonIsSizedAndDrawnForItsLabelAndAClickLeaves)
{
    const FrameSnapshot before = Snapshot();
    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    CLxFullScreenToolbar* bar = FullScreen().m_pToolBar;
    ASSERT_TRUE(bar != nullptr && bar->IsWindowVisible());
    ASSERT_EQ(1, bar->GetCount());
    CLxToolbarButton* button = bar->GetButton(0);
    // A button without an image shows its text in its place, on one line: no label row below an empty image.
    EXPECT_FALSE(button->m_textLabel) << "the button is laid out with a text label below its image";
    EXPECT_TRUE(button->m_showText);
    CRect label(0, 0, 0, 0);
    {
        CClientDC dc(bar);
        CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
        dc.DrawText(button->m_strText, label, DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(old);
    }
    CRect item;
    bar->GetItemRect(0, item);
    EXPECT_GE(item.Width(), label.Width()) << "the button is narrower than its text";
    EXPECT_GE(item.Height(), label.Height()) << "the button is lower than its text";
    EXPECT_LT(item.Height(), bar->GetButtonSize().cy + label.Height()) << "the button keeps room for a label row";

    // On the screen: the bar inside its mini frame, the label's ink across the text's width on the face.
    CLxMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CRect inside;
    miniFrame->GetClientRect(inside);
    miniFrame->ClientToScreen(inside);
    CRect itemOnScreen = item;
    bar->ClientToScreen(itemOnScreen);
    EXPECT_TRUE(inside.left <= itemOnScreen.left && inside.top <= itemOnScreen.top &&
                itemOnScreen.right <= inside.right && itemOnScreen.bottom <= inside.bottom)
        << "the button " << Text(itemOnScreen) << " lies outside its floating frame " << Text(inside);
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    CRect client;
    bar->GetClientRect(client);
    TestSurface shown(client.Width(), client.Height());
    shown.CopyFromWindow(bar->GetSafeHwnd());
    shown.SavePng("full_screen_close_button");
    const POINT face = {item.left + 2, item.top + 2};
    const COLORREF faceColor = shown.Color(face.x, face.y);
    CRect ink;
    int inked = 0;
    for (int y = item.top; y < item.bottom; ++y) {
        for (int x = item.left; x < item.right; ++x) {
            if (ColorContrast(shown.Color(x, y), faceColor) >= 3.0) {
                ink |= CRect(x, y, x + 1, y + 1);
                ++inked;
            }
        }
    }
    EXPECT_GE(ink.Width(), label.Width() * 8 / 10) << "the label's ink " << Text(ink) << " for " << Text(label);
    EXPECT_LE(ink.Height(), label.Height() + 2) << "more than the label drawn: " << Text(ink);
    EXPECT_GE(inked, label.Width()) << "too little ink for a label";
    EXPECT_GE(MarkContrast(shown, ink, face), 4.5) << "the label does not read on the face";

    // A click in the middle of the label, by real input.
    ASSERT_TRUE(WaitForInputFocus(frameHandle));
    const CPoint point = itemOnScreen.CenterPoint();
    ASSERT_TRUE(PlacePointerAt(point));
    INPUT inputs[2] = {ScreenMouseInput(MOUSEEVENTF_LEFTDOWN), ScreenMouseInput(MOUSEEVENTF_LEFTUP)};
    ASSERT_EQ(2u, ::SendInput(2, inputs, sizeof(INPUT)));
    ASSERT_TRUE(PumpUntilInputHandled());
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return !FullScreen().IsFullScreen(); }))
        << "a click on the button at " << point.x << "," << point.y << " did not leave full-screen mode";
    ExpectRestored(before);
}

TEST_F(FullScreenTest, EscapeLeavesAndTheSecondRoundTripEndsTheSame)
{
    const FrameSnapshot before = Snapshot();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EnterByCommand();
        ASSERT_TRUE(FullScreen().IsFullScreen());
        CView* view = frame->GetActiveView();
        ASSERT_NE(nullptr, view);
        ::PostMessageW(view->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PumpThroughAppLoop();
        ExpectRestored(before);
    }
}

namespace {

// Bars of the frame that its dock manager does not list itself: a floating pane, an auto-hidden pane and a
// toolbar inside a rebar. Kept until the frame has closed.
class FullScreenOtherBarsTest : public FullScreenTest {
protected:
    CLxDockingControlBar* MakePane(LPCTSTR caption, UINT id)
    {
        panes.push_back(std::make_unique<CLxDockingControlBar>());
        CLxDockingControlBar* pane = panes.back().get();
        if (!pane->CreatePaneAtRect(caption, frame, CRect(0, 0, 180, 160), TRUE, id,
                                    WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F))
            return nullptr;
        pane->SetEnabledAlignment(kBarAlignAny);
        return pane;
    }

    std::vector<std::unique_ptr<CLxDockingControlBar>> panes;
    std::unique_ptr<CLxReBar> rebar;
    std::unique_ptr<CLxToolBar> rebarTools;
};

} // namespace

TEST_F(FullScreenOtherBarsTest, EnteringAlsoHidesFloatingAutoHiddenAndRebarBarsAndLeavingBringsThemBack)
{
    for (DWORD edge : {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom}) {
        auto* strip = new CLxAutoHideDockBar;
        ASSERT_TRUE(strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), frame, 0));
    }
    CLxDockingControlBar* floating = MakePane(L"Floating", 0x7311);
    CLxDockingControlBar* autoHidden = MakePane(L"Auto-hidden", 0x7312);
    CLxDockingControlBar* left = MakePane(L"Left", 0x7315);
    CLxDockingControlBar* bottom = MakePane(L"Bottom", 0x7316);
    ASSERT_TRUE(floating != nullptr && autoHidden != nullptr && left != nullptr && bottom != nullptr);
    ASSERT_TRUE(left->DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(bottom->DockToFrameWindow(kBarAlignBottom));
    ASSERT_TRUE(floating->DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(autoHidden->DockToFrameWindow(kBarAlignRight));
    frame->RecalcLayout(TRUE);
    ASSERT_TRUE(floating->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    ASSERT_NE(nullptr, floating->GetParentMiniFrame());
    ASSERT_NE(nullptr, autoHidden->SetAutoHideMode(TRUE, kBarAlignRight, nullptr, FALSE));
    ASSERT_TRUE(autoHidden->IsAutoHideMode());
    ASSERT_NE(nullptr, autoHidden->GetAutoHideToolBar());

    rebar = std::make_unique<CLxReBar>();
    rebarTools = std::make_unique<CLxToolBar>();
    ASSERT_TRUE(rebar->Create(frame));
    ASSERT_TRUE(rebarTools->CreateBarEx(frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0x7313));
    rebarTools->InsertButton(new CLxToolbarButton(0x7314, -1, L"Band"));
    rebarTools->SetWindowPos(nullptr, 0, 0, 120, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(rebar->AddBar(rebarTools.get()));
    frame->DockControlBar(rebar.get());
    frame->RecalcLayout(TRUE);
    PumpThroughAppLoop();
    ASSERT_TRUE(floating->GetParentMiniFrame()->IsWindowVisible());
    ASSERT_TRUE(rebarTools->IsWindowVisible());
    CRect floatingBefore;
    floating->GetParentMiniFrame()->GetWindowRect(floatingBefore);
    const CRect rebarBefore = ChildRect(*rebar);
    const FrameSnapshot before = Snapshot();
    const CRect leftBefore = ChildRect(*left);
    const CRect bottomBefore = ChildRect(*bottom);

    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    CLxMiniFrameWnd* miniFrame = floating->GetParentMiniFrame();
    EXPECT_TRUE(miniFrame == nullptr || !miniFrame->IsWindowVisible()) << "the floating pane leaves the view";
    EXPECT_FALSE(floating->IsWindowVisible());
    EXPECT_FALSE(autoHidden->IsAutoHideMode()) << "no strip button stays for the auto-hidden pane";
    EXPECT_FALSE(autoHidden->IsWindowVisible());
    EXPECT_FALSE(rebarTools->IsWindowVisible()) << "the rebar's toolbar";

    // Leaving brings each back as it was.
    FullScreen().RestoreOrEnter();
    PumpThroughAppLoop();
    ExpectRestored(before);
    miniFrame = floating->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame) << "the floating pane does not float";
    EXPECT_TRUE(miniFrame->IsWindowVisible() && floating->IsWindowVisible()) << "the floating pane stays hidden";
    CRect floatingAfter;
    miniFrame->GetWindowRect(floatingAfter);
    EXPECT_EQ(Text(floatingBefore), Text(floatingAfter));
    EXPECT_TRUE(autoHidden->IsAutoHideMode()) << "the auto-hidden pane left its strip";
    EXPECT_TRUE(autoHidden->GetAutoHideToolBar() != nullptr && autoHidden->GetAutoHideToolBar()->IsWindowVisible())
        << "no strip button for the auto-hidden pane";
    EXPECT_FALSE(autoHidden->IsWindowVisible()) << "the auto-hidden pane stays slid out";
    EXPECT_TRUE(rebar->IsWindowVisible() && rebarTools->IsWindowVisible()) << "the rebar band stays hidden";
    // The saved layout keeps each bar's edge and depth (not the order of the rebar among the panes).
    EXPECT_EQ(rebarBefore.Height(), ChildRect(*rebar).Height());
    EXPECT_TRUE(left->IsWindowVisible() && left->GetParentMiniFrame() == nullptr) << "the left pane is not docked";
    EXPECT_TRUE(bottom->IsWindowVisible() && bottom->GetParentMiniFrame() == nullptr)
        << "the bottom pane is not docked";
    const CRect leftAfter = ChildRect(*left);
    const CRect bottomAfter = ChildRect(*bottom);
    EXPECT_EQ(leftBefore.left, leftAfter.left) << Text(leftAfter);
    EXPECT_EQ(leftBefore.Width(), leftAfter.Width()) << Text(leftAfter);
    EXPECT_EQ(bottomBefore.bottom, bottomAfter.bottom) << Text(bottomAfter);
    EXPECT_EQ(bottomBefore.Height(), bottomAfter.Height()) << Text(bottomAfter);
}

TEST_F(FullScreenTest, ClosingTheFrameInFullScreenSavesTheStateFromBefore)
{
    const FrameSnapshot before = Snapshot();
    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    CloseFrame();
    OpenFrame();
    frame->RecalcLayout(TRUE);
    const FrameSnapshot reopened = Snapshot();
    EXPECT_EQ(before.frame, reopened.frame);
    EXPECT_TRUE(reopened.toolBarVisible);
    EXPECT_TRUE(reopened.statusVisible);
}

TEST_F(FullScreenTest, LeavingPutsTheFrameBackEvenOverAnOlderSavedPlacement)
{
    const FrameSnapshot before = Snapshot();
    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    // A placement saved by an earlier session; loading the state on the way out must not apply it.
    ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(5, 5, 305, 205), 0, SW_SHOWNORMAL));
    FullScreen().RestoreOrEnter();
    ExpectRestored(before);
}

// With a separate full-screen state, what is saved while the mode is on goes to its own section; leaving brings the
// workspace back to the section of before, whose state is the one saved on entry.
TEST_F(FullScreenTest, WithASeparateStateSavingInFullScreenKeepsTheNormalState)
{
    struct SwitchOff {
        ~SwitchOff() { CLxFullScreenImpl::s_bSeparateState = FALSE; }
    } switchOff;
    CLxFullScreenImpl::s_bSeparateState = TRUE;
    const FrameSnapshot before = Snapshot();
    const CString normal = workspace.sectionName;
    EnterByCommand();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    EXPECT_EQ(CString(L"FullScreeenState"), workspace.sectionName);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    ASSERT_TRUE(workspace.SaveFrameState(&impl));
    impl.SaveWindowPlacement();
    CRect saved;
    int flags = 0, show = 0;
    ASSERT_TRUE(workspace.LoadWindowPlacement(saved, flags, show));
    EXPECT_EQ(Text(CRect(FullScreen().m_rectFullScreen)), Text(saved));

    FullScreen().RestoreOrEnter();
    ExpectRestored(before);
    EXPECT_EQ(normal, workspace.sectionName);
    saved.SetRectEmpty();
    ASSERT_TRUE(workspace.LoadWindowPlacement(saved, flags, show));
    EXPECT_EQ(Text(before.frame), Text(saved));
}

namespace {

BOOL g_compositionOn = FALSE;

HRESULT WINAPI ReportComposition(BOOL* enabled)
{
    *enabled = g_compositionOn;
    return S_OK;
}

// Answers that one bar is a ribbon bar that draws the frame's caption.
class FullScreenRibbonServices : public CLxFrameRibbonServices {
public:
    BOOL ReplacesCaption(CWnd* bar) override { return bar != nullptr && bar == ribbon; }
    CWnd* ribbon = nullptr;
};

} // namespace

// With a visible ribbon bar a frame that is not maximised keeps the system's frame height below its view when
// there is no desktop composition; under composition a maximised frame is shown normal before it is stretched.
// Leaving, a ribbon bar that draws the caption lays itself out again.
TEST_F(FullScreenTest, AVisibleRibbonBarShapesTheFullScreenFrameAndIsLaidOutOnLeaving)
{
    FullScreen().EnableFullScreenMode(kFullScreenCommand);
    BoundEntryPoints& bound = g_globalUiData.boundEntryPoints;
    const auto savedComposition = bound.dwmIsCompositionEnabled;
    bound.dwmIsCompositionEnabled = ReportComposition;
    g_compositionOn = FALSE;
    FullScreen().RestoreOrEnter();
    ASSERT_TRUE(FullScreen().IsFullScreen());
    const CRect withoutRibbon = FullScreen().m_rectFullScreen;
    FullScreen().RestoreOrEnter();

    CLxFrameImpl& impl = frame->GetFrameImpl();
    FullScreenRibbonServices services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    struct Case {
        const char* name;
        BOOL composition;
        bool maximised;
    };
    UINT id = 0x7F50;
    for (const Case& c :
         {Case{"no composition, normal frame", FALSE, false}, Case{"composition, maximised frame", TRUE, true}}) {
        SCOPED_TRACE(c.name);
        g_compositionOn = c.composition;
        if (c.maximised)
            frame->ShowWindow(SW_MAXIMIZE);
        CCountingStrip ribbon;
        ASSERT_TRUE(ribbon.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x1000, CRect(0, 0, 10, 10), frame, id++));
        // The ribbon lays itself out: the dock manager does not hold it.
        frame->GetDockManager().RemoveControlBar(&ribbon, FALSE, FALSE, FALSE, nullptr);
        impl.ribbonBar = &ribbon;
        services.ribbon = &ribbon;
        ASSERT_TRUE(ribbon.IsWindowVisible());
        FullScreen().RestoreOrEnter();
        ASSERT_TRUE(FullScreen().IsFullScreen());
        if (c.maximised) {
            EXPECT_FALSE(frame->IsZoomed()) << "shown normal before it was stretched";
        } else {
            EXPECT_EQ(withoutRibbon.bottom - ::GetSystemMetrics(SM_CYFRAME), FullScreen().m_rectFullScreen.bottom);
        }
        ribbon.ShowWindow(SW_SHOW);
        ribbon.adjusted = 0;
        FullScreen().RestoreOrEnter();
        EXPECT_FALSE(FullScreen().IsFullScreen());
        EXPECT_GT(ribbon.adjusted, 0);
        impl.ribbonBar = nullptr;
        services.ribbon = nullptr;
        ribbon.DestroyWindow();
        frame->ShowWindow(SW_RESTORE);
    }
    LxSetFrameRibbonServices(previous);
    bound.dwmIsCompositionEnabled = savedComposition;
}
