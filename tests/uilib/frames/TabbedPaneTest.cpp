// Tabbed docking panes and multi-pane mini frames in a real frame: panes grouped as tabs by the call and by a
// caption drag, a tab dragged out to float, plain windows wrapped in panes, auto-hide per tab, panes floating
// together and docking out again, and the saved layout read back by a new frame.
#include "FrameFixture.h"

#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/SmartDockingMarker.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/TabWnd.h"

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr UINT kFirstPaneId = 0x4101;
constexpr int kPaneCount = 4;
constexpr DWORD kFloatMultiStyle = 0x40;

class CTabbedPanesFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CTabbedPanesFrame)
};

IMPLEMENT_DYNCREATE(CTabbedPanesFrame, CLxFrameWnd)

// Mouse input routed as the system routes it: to the window holding the capture, else to the pressed window (or
// the one under the cursor once that is gone) by its own non-client hit test; the cursor follows, so that code
// reading the cursor position sees the same point.
class PaneMouse {
public:
    void PressOn(CWnd& window, CPoint screen)
    {
        pressed = window.GetSafeHwnd();
        MoveCursor(screen);
        Route(WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, MK_LBUTTON);
    }
    // Moves in steps of at most 20 pixels to the screen point.
    void MoveTo(CPoint screen)
    {
        while (cursor != screen) {
            const CSize left = screen - cursor;
            MoveCursor(cursor + CSize(std::max(-20, std::min(20, static_cast<int>(left.cx))),
                                      std::max(-20, std::min(20, static_cast<int>(left.cy)))));
            Route(WM_MOUSEMOVE, WM_NCMOUSEMOVE, MK_LBUTTON);
        }
    }
    void Release() { Route(WM_LBUTTONUP, WM_NCLBUTTONUP, 0); }

private:
    void MoveCursor(CPoint screen)
    {
        cursor = screen;
        ::SetCursorPos(cursor.x, cursor.y);
    }
    void Route(UINT clientMessage, UINT nonClientMessage, WPARAM keys)
    {
        HWND target = ::GetCapture();
        const BOOL captured = target != nullptr;
        if (target == nullptr)
            target = ::IsWindow(pressed) ? pressed : ::WindowFromPoint(cursor);
        if (target == nullptr)
            return;
        const LRESULT hit =
            captured ? HTCLIENT : ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
        if (hit == HTCLIENT) {
            CPoint client = cursor;
            ::ScreenToClient(target, &client);
            ::SendMessageW(target, clientMessage, keys, MAKELPARAM(client.x, client.y));
        } else {
            ::SendMessageW(target, nonClientMessage, static_cast<WPARAM>(hit), MAKELPARAM(cursor.x, cursor.y));
        }
    }

    CPoint cursor;
    HWND pressed = nullptr;
};

CRect ScreenRect(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(rect);
    return rect;
}

// A point on a pane's caption left of its buttons, in screen coordinates.
CPoint CaptionCenter(CLxDockingControlBar& pane)
{
    const CRect rect = ScreenRect(pane);
    return CPoint(rect.left + 24, rect.top + pane.GetCaptionHeight() / 2 + 1);
}

class DockStateProfile {
public:
    DockStateProfile()
    {
        root.Format(L"SOFTWARE\\LxTabbedPaneTest-%lu", ::GetCurrentProcessId());
        profile = root + L"\\";
    }
    ~DockStateProfile() { ::RegDeleteTreeW(HKEY_CURRENT_USER, root); }
    CString root;
    CString profile;
};

class TabbedPaneTest : public TemplateFrameTest {
protected:
    void SetUp() override
    {
        savedMode = g_defaultDockingMode;
        g_defaultDockingMode = DockingModeOutline;
        OpenFrame();
    }
    void TearDown() override
    {
        TemplateFrameTest::TearDown();
        panes.clear();
        g_defaultDockingMode = savedMode;
    }

    void OpenFrame()
    {
        OpenTemplateFrame(IDR_FRAMETEST, RUNTIME_CLASS(CTabbedPanesFrame));
        if (::testing::Test::HasFatalFailure())
            return;
        frame = static_cast<CTabbedPanesFrame*>(FramesApp().m_pMainWnd);
        frame->SetWindowPos(nullptr, 40, 40, 760, 560, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->GetDockManager().enabledDockEdges = kBarAlignAny;
        PumpThroughAppLoop();
    }

    void CloseFrame()
    {
        TemplateFrameTest::TearDown();
        frame = nullptr;
        panes.clear();
    }

    // Panes owned by the test, created on the frame with the ids from kFirstPaneId on.
    void MakePanes(DWORD extraStyle = 0, int count = kPaneCount)
    {
        static const LPCTSTR captions[kPaneCount] = {L"Folders", L"Output", L"Search", L"Properties"};
        for (int i = 0; i < count; ++i) {
            auto pane = std::make_unique<CLxDockingControlBar>();
            ASSERT_TRUE(pane->CreatePaneAtRect(captions[i], frame, CRect(0, 0, 180, 160), TRUE, kFirstPaneId + i,
                                               WS_CHILD | WS_VISIBLE | kBarAlignLeft | extraStyle, 0x20, 0x0F));
            pane->SetEnabledAlignment(kBarAlignAny);
            panes.push_back(std::move(pane));
        }
    }

    void DockPane(int index, DWORD alignment)
    {
        ASSERT_TRUE(panes[index]->DockToFrameWindow(alignment));
        frame->RecalcLayout();
    }

    CLxBaseTabbedBar* TabbedOf(int index) const { return panes[index]->GetParentTabbedBar(); }

    // Floats two panes of the multi-float style, then puts the second below the first in the first's frame.
    CLxMultiMiniFrameWnd* FloatTogether(int first, int second)
    {
        if (!panes[first]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true) ||
            !panes[second]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true))
            return nullptr;
        auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[first]->GetParentMiniFrame());
        const CRect target = ScreenRect(*panes[first]);
        ::SetCursorPos(target.CenterPoint().x, target.bottom - 6);
        if (multi == nullptr || multi->DockPaneAtCursor(panes[second].get()))
            return nullptr;
        PumpThroughAppLoop();
        return multi;
    }

    // Drags the pane's caption to a screen point and releases it there.
    void DragCaption(CLxDockingControlBar& pane, CPoint goal)
    {
        PaneMouse mouse;
        mouse.PressOn(pane, CaptionCenter(pane));
        mouse.MoveTo(goal);
        mouse.Release();
        PumpThroughAppLoop();
        frame->RecalcLayout();
    }

    CTabbedPanesFrame* frame = nullptr;
    std::vector<std::unique_ptr<CLxDockingControlBar>> panes;
    int savedMode = 0;
};

} // namespace

TEST_F(TabbedPaneTest, AttachToTabbedPaneGroupsTwoPanesInTheTargetsPlace)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    const CRect before = ScreenRect(*panes[0]);
    CLxDockingControlBar* made = nullptr;
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, &made));
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(made, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_TRUE(tabbed->IsKindOf(RUNTIME_CLASS(CLxTabbedControlBar)));
    ASSERT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(panes[0].get(), tabbed->GetTabPane(0));
    EXPECT_EQ(panes[1].get(), tabbed->GetTabPane(1));
    EXPECT_EQ(1, tabbed->GetTabWnd()->GetActiveTab());
    EXPECT_TRUE(panes[0]->IsInTabWindow());
    // The inactive tab is a visible tab whose window is hidden.
    EXPECT_TRUE(panes[0]->IsVisible());
    EXPECT_FALSE(panes[0]->IsWindowVisible());
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    // The tabbed pane took the target's place at the left edge and its slider.
    EXPECT_NE(nullptr, tabbed->GetDefaultSlider());
    const CRect place = ScreenRect(*tabbed);
    EXPECT_EQ(before.left, place.left);
    EXPECT_EQ(before.top, place.top);
    // The caption follows the active tab; both tabs' strip shows at the bottom.
    CString caption;
    tabbed->GetWindowText(caption);
    EXPECT_EQ(CString(L"Output"), caption);
    CRect top;
    CRect bottom;
    tabbed->GetTabArea(top, bottom);
    EXPECT_TRUE(top.IsRectEmpty());
    EXPECT_FALSE(bottom.IsRectEmpty());
    EXPECT_GE(bottom.top, place.top);
    EXPECT_LE(bottom.bottom, place.bottom);
    // A third pane joins the same tabbed pane.
    DockPane(2, kBarAlignBottom);
    ASSERT_EQ(panes[2].get(), panes[2]->AttachToTabbedPane(panes[1].get(), DockMethodMouse, TRUE, nullptr));
    EXPECT_EQ(3, tabbed->GetTabCount());
}

TEST_F(TabbedPaneTest, CaptionDroppedOnAnotherCaptionMakesATab)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    DragCaption(*panes[1], CaptionCenter(*panes[0]));
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(nullptr, panes[1]->GetDefaultSlider());
}

TEST_F(TabbedPaneTest, TabDraggedOutOfTheStripFloatsItsPane)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    // The torn-off pane follows the mouse in its own mini frame.
    panes[1]->SetDockingMode(DockingModeImmediate);
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    auto* tabs = DYNAMIC_DOWNCAST(CLxTabWnd, tabbed->GetTabWnd()->GetPaneTabWnd());
    ASSERT_NE(nullptr, tabs);
    CRect tabRect;
    ASSERT_TRUE(tabs->GetTabRect(1, tabRect));
    CPoint tabPoint = tabRect.CenterPoint();
    tabs->ClientToScreen(&tabPoint);
    PaneMouse mouse;
    mouse.PressOn(*tabs, tabPoint);
    mouse.MoveTo(tabPoint + CSize(150, -120));
    mouse.Release();
    PumpThroughAppLoop();
    CLxMiniFrameWnd* floating = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, floating);
    EXPECT_FALSE(panes[1]->IsInTabWindow());
    EXPECT_EQ(panes[1].get(), floating->GetFirstBar());
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(1, tabbed->GetTabCount());
    EXPECT_EQ(panes[0].get(), tabbed->GetTabPane(0));
    // The last tab cannot be torn off.
    EXPECT_FALSE(tabbed->FloatTab(panes[0].get(), 0, DockMethodMouse, FALSE));
}

TEST_F(TabbedPaneTest, PlainWindowAddedAsDetachableTabIsWrappedInAPane)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignLeft);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    CWnd list;
    ASSERT_TRUE(list.CreateEx(0, L"EDIT", L"Notes", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), frame, 0x4201));
    ASSERT_TRUE(tabbed->AddPaneOrTabs(&list, TRUE, TRUE, TRUE));
    ASSERT_EQ(3, tabbed->GetTabCount());
    auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, tabbed->GetTabPane(2));
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(&list, tabbed->GetTabPane(2, TRUE));
    EXPECT_EQ(&list, wrapper->GetWrappedWindow());
    EXPECT_EQ(wrapper, list.GetParent());
    EXPECT_EQ(0x4201, wrapper->GetDlgCtrlID());
    EXPECT_EQ(kBarAlignAny, wrapper->GetEnabledAlignment());
    // The wrapped window fills the wrapper's client area, also after a resize.
    tabbed->SetWindowPos(nullptr, 0, 0, 260, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    wrapper->GetClientRect(client);
    EXPECT_EQ(ScreenRect(list).Size(), client.Size());
    EXPECT_FALSE(client.IsRectEmpty());
    tabbed->RemovePane(wrapper);
    list.DestroyWindow();
}

TEST_F(TabbedPaneTest, AutoHideMakesOneButtonPerVisibleTabInOneGroup)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    for (int i = 1; i < 3; ++i)
        panes[i]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, i == 1, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(1, tabbed->GetTabWnd()->GetActiveTab());
    for (DWORD edge : {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom}) {
        auto* strip = new CLxAutoHideDockBar;
        ASSERT_TRUE(strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), frame, 0));
    }
    const HWND tabbedHandle = tabbed->GetSafeHwnd();
    tabbed->SetAutoHideMode(TRUE, kBarAlignLeft, nullptr, FALSE);
    PumpThroughAppLoop();
    struct Expect {
        int first;
        int last;
        int active;
    } expected[3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(panes[i]->IsAutoHideMode());
        EXPECT_FALSE(panes[i]->IsInTabWindow());
        CLxAutoHideToolBar* strip = panes[i]->GetAutoHideToolBar();
        ASSERT_NE(nullptr, strip);
        int first = 0, last = 0, active = 0;
        strip->GetGroupValues(first, last, active);
        EXPECT_EQ(expected[i].first, first != 0);
        EXPECT_EQ(expected[i].last, last != 0);
        EXPECT_EQ(expected[i].active, active != 0);
    }
    // The emptied tabbed pane is hidden.
    EXPECT_FALSE(::IsWindow(tabbedHandle) && ::IsWindowVisible(tabbedHandle));
}

namespace {

// Paints a floating or docked pane as the screen shows it: its frame, then its client tree.
void PrintPaneWindow(CWnd& window, TestSurface& surface, CPoint origin)
{
    const HDC dc = surface.Dc().GetSafeHdc();
    const int saved = ::SaveDC(dc);
    ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, &window))
        miniFrame->PaintNonClient(surface.Dc());
    else
        window.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    ::RestoreDC(dc, saved);
    CPoint client(0, 0);
    window.ClientToScreen(&client);
    const CRect rect = ScreenRect(window);
    PrintClientTree(dc, window.GetSafeHwnd(), origin + (client - rect.TopLeft()));
}

} // namespace

TEST_F(TabbedPaneTest, PanesFloatTogetherInAMultiPaneFrameAndOneDocksOut)
{
    MakePanes(kFloatMultiStyle, 2);
    ASSERT_TRUE(panes[0]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[0]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    ASSERT_TRUE(panes[1]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
    CLxMiniFrameWnd* single = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, single);
    ASSERT_NE(multi, single);
    PumpThroughAppLoop();
    // Drag the second frame by its caption over the right part of the first pane.
    CRect caption;
    single->GetCaptionRect(caption);
    const CPoint grip = ScreenRect(*single).TopLeft() + CPoint(30, caption.CenterPoint().y);
    const CRect target = ScreenRect(*panes[0]);
    PaneMouse mouse;
    mouse.PressOn(*single, grip);
    mouse.MoveTo(CPoint(target.right - 8, target.CenterPoint().y));
    mouse.Release();
    PumpThroughAppLoop();
    ASSERT_EQ(multi, panes[1]->GetParentMiniFrame());
    EXPECT_EQ(2, multi->GetControlBarCount());
    EXPECT_EQ(2, multi->GetVisibleBarCount());
    // Side by side inside the frame, the second on the right, both with their captions.
    const CRect left = ScreenRect(*panes[0]);
    const CRect right = ScreenRect(*panes[1]);
    EXPECT_LT(left.right, right.left + 1);
    EXPECT_EQ(left.top, right.top);
    EXPECT_GT(panes[0]->GetCaptionHeight(), 0);
    EXPECT_GT(panes[1]->GetCaptionHeight(), 0);
    EXPECT_FALSE(panes[0]->IsFloating());

    // Drag the first pane by its caption to the frame's left edge: it docks there, the other stays floating.
    CRect frameClient;
    frame->GetClientRect(frameClient);
    frame->ClientToScreen(frameClient);
    PaneMouse out;
    out.PressOn(*panes[0], CaptionCenter(*panes[0]));
    out.MoveTo(CPoint(frameClient.left + 4, frameClient.CenterPoint().y));
    out.Release();
    PumpThroughAppLoop();
    frame->RecalcLayout();
    EXPECT_EQ(nullptr, panes[0]->GetParentMiniFrame());
    EXPECT_NE(nullptr, panes[0]->GetDefaultSlider());
    EXPECT_EQ(kBarAlignLeft, panes[0]->GetCurrentAlignment());
    ASSERT_NE(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_EQ(1, panes[1]->GetParentMiniFrame()->GetControlBarCount());
}

TEST_F(TabbedPaneTest, SavedTabbedAndMultiPaneGroupsAreReadBackByANewFrame)
{
    DockStateProfile path;
    MakePanes(kFloatMultiStyle);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignLeft);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    CLxMultiMiniFrameWnd* multi = FloatTogether(2, 3);
    ASSERT_NE(nullptr, multi);
    frame->RecalcLayout();
    ASSERT_EQ(multi, panes[3]->GetParentMiniFrame());
    ASSERT_LT(ScreenRect(*panes[2]).bottom, ScreenRect(*panes[3]).top + 1);
    std::array<CRect, kPaneCount> saved;
    for (int i = 0; i < kPaneCount; ++i)
        saved[i] = ScreenRect(*panes[i]);
    const CRect savedTabbed = ScreenRect(*TabbedOf(0));
    const CRect savedMulti = ScreenRect(*multi);
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    MakePanes(kFloatMultiStyle);
    for (int i = 0; i < kPaneCount; ++i)
        DockPane(i, kBarAlignRight);
    ASSERT_TRUE(frame->GetDockManager().LoadState(path.profile, 0));
    frame->GetDockManager().ApplyLoadedLayout();
    PumpThroughAppLoop();
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(nullptr, tabbed->GetParentMiniFrame());
    EXPECT_EQ(kBarAlignLeft, tabbed->GetCurrentAlignment());
    auto* readMulti = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[2]->GetParentMiniFrame());
    ASSERT_NE(nullptr, readMulti);
    EXPECT_EQ(readMulti, panes[3]->GetParentMiniFrame());
    EXPECT_EQ(2, readMulti->GetControlBarCount());
    EXPECT_EQ(savedMulti, ScreenRect(*readMulti));
    EXPECT_EQ(savedTabbed, ScreenRect(*tabbed));
    // Each pane is where it was saved: the active tab fills the tabbed pane, the floating pair one above the other.
    for (int i = 1; i < kPaneCount; ++i)
        EXPECT_EQ(saved[i], ScreenRect(*panes[i])) << i;
}

TEST_F(TabbedPaneTest, DrawsTabbedPanesAndAMultiPaneFrame)
{
    MakePanes(kFloatMultiStyle);
    DockPane(0, kBarAlignLeft);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    frame->RecalcLayout();
    PumpThroughAppLoop();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    const CRect tabbedRect = ScreenRect(*tabbed);
    TestSurface tabbedSurface(tabbedRect.Width(), tabbedRect.Height(), RGB(0, 255, 0));
    PrintPaneWindow(*tabbed, tabbedSurface, CPoint(0, 0));
    tabbedSurface.SavePng("tabbed_panes");
    // The strip at the bottom: the tab area holds non-background pixels, the pane's caption at the top too.
    CRect top;
    CRect bottom;
    tabbed->GetTabArea(top, bottom);
    ASSERT_FALSE(bottom.IsRectEmpty());
    bottom.OffsetRect(-tabbedRect.TopLeft());
    EXPECT_EQ(0, tabbedSurface.CountColor(bottom, RGB(0, 255, 0)));
    EXPECT_GT(bottom.top, tabbedRect.Height() / 2);

    ASSERT_TRUE(panes[2]->FloatControlBar(CRect(300, 180, 560, 420), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[2]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    ASSERT_TRUE(panes[3]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
    const CRect first = ScreenRect(*panes[2]);
    ::SetCursorPos(first.right - 6, first.CenterPoint().y);
    ASSERT_FALSE(multi->DockPaneAtCursor(panes[3].get()));
    PumpThroughAppLoop();
    const CRect multiRect = ScreenRect(*multi);
    TestSurface multiSurface(multiRect.Width(), multiRect.Height(), RGB(0, 255, 0));
    PrintPaneWindow(*multi, multiSurface, CPoint(0, 0));
    for (int i = 2; i < 4; ++i)
        PrintPaneWindow(*panes[i], multiSurface, ScreenRect(*panes[i]).TopLeft() - multiRect.TopLeft());
    multiSurface.SavePng("multi_pane_mini_frame");
    // The frame's own caption and border are drawn around the panes.
    CRect frameCaption;
    multi->GetCaptionRect(frameCaption);
    ASSERT_FALSE(frameCaption.IsRectEmpty());
    EXPECT_EQ(0, multiSurface.CountColor(frameCaption, RGB(0, 255, 0)));
    // Both panes lie inside the frame, side by side without overlapping, each with its caption.
    const CRect a = ScreenRect(*panes[2]);
    const CRect b = ScreenRect(*panes[3]);
    CRect common;
    EXPECT_FALSE(common.IntersectRect(a, b));
    EXPECT_TRUE(common.IntersectRect(multiRect, a) && common == a);
    EXPECT_TRUE(common.IntersectRect(multiRect, b) && common == b);
    EXPECT_GT(panes[2]->GetCaptionHeight(), 0);
    EXPECT_GT(panes[3]->GetCaptionHeight(), 0);
}

TEST_F(TabbedPaneTest, ClosingTheTabbedPaneHidesTheActiveTabOnly)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    for (int i = 1; i < 3; ++i)
        panes[i]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(3, tabbed->GetVisibleTabCount());
    ASSERT_EQ(2, tabbed->GetTabWnd()->GetActiveTab());
    tabbed->CloseBar();
    EXPECT_EQ(2, tabbed->GetVisibleTabCount());
    EXPECT_FALSE(tabbed->GetTabWnd()->IsTabVisible(2));
    EXPECT_TRUE(tabbed->IsWindowVisible());
    tabbed->CloseBar();
    ASSERT_EQ(1, tabbed->GetVisibleTabCount());
    // With one visible tab left, the tab and the whole pane hide.
    tabbed->CloseBar();
    EXPECT_EQ(0, tabbed->GetVisibleTabCount());
    EXPECT_FALSE(tabbed->IsWindowVisible());
    EXPECT_EQ(3, tabbed->GetTabCount());
}

TEST_F(TabbedPaneTest, WrapperKeepsItsCaptionUnderItsOwnKey)
{
    DockStateProfile path;
    CLxDockingCBWrapper wrapper;
    ASSERT_TRUE(wrapper.CreatePaneAtRect(L"Notes", frame, wrapper.defaultRect, TRUE, 0x4301));
    struct Case {
        int index;
        UINT second;
        LPCTSTR ending;
    } cases[] = {{5, 26, L"DIRUDockingCBWrapper-51a"},
                 {5, (UINT)-1, L"DIRUDockingCBWrapper-5"},
                 {-1, (UINT)-1, L"DIRUDockingCBWrapper-17153"}};
    for (const Case& c : cases) {
        const CString key = wrapper.StateKey(path.profile, c.index, c.second);
        EXPECT_EQ(CString(c.ending), key.Right(static_cast<int>(wcslen(c.ending)))) << static_cast<LPCTSTR>(key);
    }
    // No saved key: nothing is loaded.
    EXPECT_FALSE(wrapper.LoadState(path.profile, 7));
    ASSERT_TRUE(wrapper.SaveState(path.profile, 7));
    wrapper.SetWindowText(L"Changed");
    EXPECT_TRUE(wrapper.LoadState(path.profile, 7));
    CString text;
    wrapper.GetWindowText(text);
    EXPECT_EQ(CString(L"Notes"), text);
    wrapper.DestroyWindow();
}

TEST_F(TabbedPaneTest, MultiPaneFrameDraggedToTheFrameEdgeDocksAllItsPanes)
{
    MakePanes(kFloatMultiStyle, 2);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    const HWND multiHandle = multi->GetSafeHwnd();
    CRect caption;
    multi->GetCaptionRect(caption);
    CRect frameClient;
    frame->GetClientRect(frameClient);
    frame->ClientToScreen(frameClient);
    PaneMouse mouse;
    mouse.PressOn(*multi, ScreenRect(*multi).TopLeft() + CPoint(30, caption.CenterPoint().y));
    mouse.MoveTo(CPoint(frameClient.left + 4, frameClient.CenterPoint().y));
    mouse.Release();
    PumpThroughAppLoop();
    frame->RecalcLayout();
    // Both panes docked at the left edge, one above the other in one slider; the emptied frame is hidden (kept
    // while the panes remember their places in it) or gone.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nullptr, panes[i]->GetParentMiniFrame());
        EXPECT_EQ(kBarAlignLeft, panes[i]->GetCurrentAlignment());
        EXPECT_TRUE(panes[i]->IsWindowVisible());
    }
    ASSERT_NE(nullptr, panes[0]->GetDefaultSlider());
    EXPECT_EQ(panes[0]->GetDefaultSlider(), panes[1]->GetDefaultSlider());
    EXPECT_LT(ScreenRect(*panes[0]).top, ScreenRect(*panes[1]).top);
    EXPECT_FALSE(::IsWindow(multiHandle) && ::IsWindowVisible(multiHandle));
}

TEST_F(TabbedPaneTest, PaneDroppedOnTheCentreMarkerInSmartModeJoinsTheTargetAsATab)
{
    CLxDockManager::SetDefaultDockingMode(DockingModeSmart);
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    ASSERT_TRUE(panes[1]->FloatControlBar(CRect(420, 260, 560, 380), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CRect caption;
    miniFrame->GetCaptionRect(caption);
    const CPoint grip = ScreenRect(*miniFrame).TopLeft() + CPoint(30, caption.CenterPoint().y);
    PaneMouse mouse;
    mouse.PressOn(*miniFrame, grip);
    mouse.MoveTo(grip + CPoint(6, 6));
    // Over the docked pane's body the central group comes up on it; its centre marker is number 8.
    mouse.MoveTo(ScreenRect(*panes[0]).CenterPoint() + CPoint(0, 30));
    CLxSmartDockingManager* smart = frame->GetDockManager().GetSmartDockingManager();
    ASSERT_NE(nullptr, smart);
    ASSERT_TRUE(smart->GetCentralGroup()->IsCentreEnabled());
    CRect box;
    ::GetRgnBox(smart->GetMarker(8)->GetShape(), box);
    CRect group;
    smart->GetCentralGroup()->GetWindowRect(group);
    mouse.MoveTo(group.TopLeft() + box.CenterPoint());
    EXPECT_EQ(8, smart->GetHighlightedMarker());
    mouse.Release();
    PumpThroughAppLoop();
    frame->RecalcLayout();
    CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_EQ(kBarAlignLeft, tabbed->GetCurrentAlignment());
}
