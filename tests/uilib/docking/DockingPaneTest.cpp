// Docking panes in a real frame: docking at the edges and beside other panes, sliders, container proportions,
// auto-hide with its strips and slides, and the saved layout read back by a new frame.
#include "DockDoubles.h"

#include "tests/InputWait.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/controls/InplaceToolTipCtrl.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Registry.h"
#include "uilib/visual/VisualManager2007.h"
#include "tests/uilib/visual/Office2007Blue.h"
#include "tests/uilib/visual/RendererPixels.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

constexpr DWORD kEdges[] = {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom};

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Pumps messages until the condition holds or a generous limit of rounds passes.
template <class Condition>
bool PumpUntil(Condition condition)
{
    for (int round = 0; round < 400; ++round) {
        Pump();
        if (condition())
            return true;
        ::Sleep(10);
    }
    return condition();
}

std::string Text(const CRect& rect)
{
    std::ostringstream out;
    out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
    return out.str();
}

// A look that records where it is asked for the default mark of an element without an icon.
class CMarkRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CMarkRecordingLook)
public:
    void DrawRibbonMenuArrow(CDC*, CRect rect, BOOL, BOOL, BOOL) override { marks.push_back(rect); }
    std::vector<CRect> marks;
};

IMPLEMENT_DYNCREATE(CMarkRecordingLook, CLxVisualManager)

// A look that records the rectangles it fills as strip button backgrounds, in order.
class CButtonFillRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CButtonFillRecordingLook)
public:
    void FillAutoHideButton(CDC*, CRect rect, CLxAutoHideButton*) override { fills.push_back(rect); }
    std::vector<CRect> fills;
};

IMPLEMENT_DYNCREATE(CButtonFillRecordingLook, CLxVisualManager)

// A slider class a library user puts in place of the library's.
class CUserSlider : public CLxSlider {
    DECLARE_DYNCREATE(CUserSlider)
};

// A strip button class a library user puts in place of the library's: it notes the panes it restores.
class CRestoringButton : public CLxAutoHideButton {
    DECLARE_DYNCREATE(CRestoringButton)
public:
    void RestorePane(CLxDockingControlBar* firstPane) override
    {
        restored.push_back(GetPane());
        CLxAutoHideButton::RestorePane(firstPane);
    }
    static std::vector<CLxDockingControlBar*> restored;
};

std::vector<CLxDockingControlBar*> CRestoringButton::restored;
IMPLEMENT_DYNCREATE(CRestoringButton, CLxAutoHideButton)

IMPLEMENT_DYNCREATE(CUserSlider, CLxSlider)

// A slider that notes, for each pane it is asked to take out, the slider that pane names at that moment.
class CNotingSlider : public CLxSlider {
    DECLARE_DYNCREATE(CNotingSlider)
public:
    void RemoveControlBar(CLxDockingControlBar* bar) override
    {
        named.push_back(bar->GetDefaultSlider());
        CLxSlider::RemoveControlBar(bar);
    }
    static std::vector<CLxSlider*> named;
};

std::vector<CLxSlider*> CNotingSlider::named;

IMPLEMENT_DYNCREATE(CNotingSlider, CLxSlider)

// A frame with auto-hide dock bars on its four edges and its view in the rest.
void ClickCaptionButton(CLxDockingControlBar& pane, UINT hitCode);

class PaneFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LxRegisterDockingLayer();
        g_dockLayoutSuspended = FALSE;
        g_defaultDockingMode = DockingModeOutline;
        ASSERT_TRUE(CreateFrame(frame));
    }
    void TearDown() override
    {
        for (LayoutFrame* each : {&frame, &second}) {
            if (each->GetSafeHwnd() != nullptr)
                each->DestroyWindow();
        }
        panes.clear();
        CLxDockingControlBar::autoHideDelay = 700;
        CLxAutoHideToolBar::showDelay = 400;
    }

    static BOOL CreateFrame(LayoutFrame& target)
    {
        if (!target.CreateLayoutFrame(640, 480))
            return FALSE;
        for (DWORD edge : kEdges) {
            auto* strip = new CLxAutoHideDockBar;
            if (!strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), &target, 0))
                return FALSE;
        }
        target.ResizeClient(600, 400);
        target.ShowWindow(SW_SHOWNOACTIVATE);
        target.UpdateWindow();
        return TRUE;
    }

    CLxDockingControlBar* MakePane(LayoutFrame& target, UINT id, LPCTSTR caption, CSize size, DWORD alignment)
    {
        auto pane = std::make_unique<CLxDockingControlBar>();
        if (!pane->CreatePaneAtRect(caption, &target, CRect(CPoint(0, 0), size), TRUE, id,
                                    WS_CHILD | WS_VISIBLE | alignment, 0x20, 0x0F))
            return nullptr;
        pane->SetMinSize(CSize(40, 40));
        pane->SetEnabledAlignment(kBarAlignAny);
        panes.push_back(std::move(pane));
        return panes.back().get();
    }

    // The four panes and a fifth below the left one, the left slider dragged: each pane's id and place.
    void DockFivePanes(std::vector<std::pair<UINT, CRect>>& placed)
    {
        DockFourPanes();
        CLxDockingControlBar* beside = MakePane(frame, 105, L"Beside", CSize(100, 100), kBarAlignLeft);
        ASSERT_NE(nullptr, beside);
        ASSERT_TRUE(beside->DockNextToPane(four[0], kBarAlignBottom, nullptr));
        frame.RecalcLayout();
        DragSlider(*four[0]->GetDefaultSlider(), CSize(30, 0));
        frame.RecalcLayout();
        for (const auto& pane : panes)
            placed.emplace_back(pane->GetDlgCtrlID(), InFrame(*pane));
    }

    // The program's next run: the second frame makes the four panes and docks each at its edge, as a frame's code
    // does before it reads a saved layout; empty when one could not be made.
    std::vector<CLxDockingControlBar*> FourPanesDockedInSecond()
    {
        std::vector<CLxDockingControlBar*> read;
        if (!CreateFrame(second))
            return read;
        const LPCTSTR captions[] = {L"Left", L"Top", L"Right", L"Bottom"};
        for (int i = 0; i < 4; ++i) {
            CLxDockingControlBar* pane = MakePane(second, 101 + i, captions[i], CSize(50, 50), kEdges[i]);
            if (pane == nullptr || !pane->DockToFrameWindow(kEdges[i]))
                return {};
            read.push_back(pane);
        }
        second.RecalcLayout();
        return read;
    }

    // The window's rectangle in the frame's client area.
    static CRect InFrame(LayoutFrame& target, const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(rect);
        target.ScreenToClient(rect);
        return rect;
    }
    CRect InFrame(const CWnd& window) { return InFrame(frame, window); }

    // The four panes of the tests, docked at the four edges.
    void DockFourPanes()
    {
        const struct {
            UINT id;
            LPCTSTR caption;
            CSize size;
        } specs[] = {{101, L"Left", CSize(120, 100)},
                     {102, L"Top", CSize(100, 80)},
                     {103, L"Right", CSize(130, 100)},
                     {104, L"Bottom", CSize(100, 70)}};
        for (int i = 0; i < 4; ++i) {
            four[i] = MakePane(frame, specs[i].id, specs[i].caption, specs[i].size, kEdges[i]);
            ASSERT_NE(nullptr, four[i]);
            ASSERT_TRUE(four[i]->DockToFrameWindow(kEdges[i]));
        }
        frame.RecalcLayout();
    }

    // Docks the four panes, widens the left one and docks pane 105 to its right: the left pane, its neighbour and
    // the slider between them.
    void DockAPaneBesideTheLeftOne(CLxDockingControlBar*& left, CLxDockingControlBar*& beside, CLxSlider*& inner)
    {
        DockFourPanes();
        left = four[0];
        left->SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame.RecalcLayout();
        beside = MakePane(frame, 105, L"Beside", CSize(200, 100), kBarAlignLeft);
        ASSERT_TRUE(beside->DockNextToPane(left, kBarAlignRight, nullptr));
        frame.RecalcLayout();
        CLxBarContainerManager* manager = left->GetDefaultSlider()->GetContainerManager();
        ASSERT_EQ(1, manager->GetSliderList().GetCount());
        inner = static_cast<CLxSlider*>(manager->GetSliderList().GetHead());
    }

    // Docks the four panes and unpins the first, which has no icon; its strip button.
    void UnpinIconlessPane(CLxAutoHideButton*& button)
    {
        DockFourPanes();
        CLxDockingControlBar* pane = four[0];
        ASSERT_EQ(nullptr, pane->GetBarIcon(FALSE));
        ClickCaptionButton(*pane, kHitPinButton);
        ASSERT_TRUE(pane->IsAutoHideMode());
        button = pane->GetAutoHideButton();
        ASSERT_NE(nullptr, button);
    }

    // Presses on a slider, drags it by an offset and releases it, through its window procedure.
    static void DragSlider(CLxSlider& slider, CSize offset)
    {
        CRect rect;
        slider.GetClientRect(rect);
        BarMouse mouse;
        mouse.Press(slider, rect.CenterPoint());
        mouse.MoveBy(slider, CSize(offset.cx / 2, offset.cy / 2));
        mouse.MoveBy(slider, CSize(offset.cx - offset.cx / 2, offset.cy - offset.cy / 2));
        mouse.Release(slider);
    }

    // Outlives the frames: their strips and panes ask them for their layout as they go.
    LayoutFrameServices layoutServices;
    LayoutFrame frame;
    LayoutFrame second;
    std::vector<std::unique_ptr<CLxDockingControlBar>> panes;
    CLxDockingControlBar* four[4] = {};
};

} // namespace

namespace {

// Clicks a caption button of a pane the way the mouse does: the move over it takes the capture, so the
// press and release arrive as client messages.
void ClickCaptionButton(CLxDockingControlBar& pane, UINT hitCode)
{
    CLxCaptionButton* button = pane.FindCaptionButton(hitCode);
    ASSERT_NE(nullptr, button);
    CRect window;
    pane.GetWindowRect(window);
    CPoint screen = window.TopLeft() + button->GetRect().CenterPoint();
    ::SetCursorPos(screen.x, screen.y);
    pane.SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(screen.x, screen.y));
    CPoint client = screen;
    pane.ScreenToClient(&client);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

CLxAutoHideDockBar* AutoHideDockBarOf(LayoutFrame& frame, DWORD edge)
{
    const CObList& bars = frame.dockManager.GetBarList();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxAutoHideDockBar, bars.GetNext(pos));
        if (bar != nullptr && (bar->GetCurrentAlignment() & kBarAlignAny) == edge)
            return bar;
    }
    return nullptr;
}

// The frame's client area with its child windows, each printed at its place, bottom of the Z order first.
void PrintFrame(CWnd& frame, TestSurface& surface)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(frame.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        children.insert(children.begin(), child);
    const HDC dc = surface.Dc().GetSafeHdc();
    for (HWND child : children) {
        if (!::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, rect);
        frame.ScreenToClient(rect);
        const int saved = ::SaveDC(dc);
        ::SetViewportOrgEx(dc, rect.left, rect.top, nullptr);
        ::IntersectClipRect(dc, 0, 0, rect.Width(), rect.Height());
        ::SendMessage(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_ERASEBKGND);
        CPoint origin(0, 0);
        ::ClientToScreen(child, &origin);
        CRect window;
        ::GetWindowRect(child, window);
        ::SetViewportOrgEx(dc, rect.left + origin.x - window.left, rect.top + origin.y - window.top, nullptr);
        ::SendMessage(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        ::RestoreDC(dc, saved);
    }
}

} // namespace

TEST(RecentContainerInfo, ACopyHoldsItsOwnReferencesOnTheContainers)
{
    CLxBarContainer first;
    CLxBarContainer second;
    CLxBarContainer tabs;
    first.AddRef();
    second.AddRef();
    tabs.AddRef();
    CLxRecentContainerInfo source;
    source.container = &first;
    source.tabContainer = &tabs;
    first.AddRef();
    tabs.AddRef();
    CLxRecentContainerInfo copy;
    copy.container = &second;
    second.AddRef();
    copy.CopyFrom(source);
    EXPECT_EQ(&first, copy.container);
    EXPECT_EQ(&tabs, copy.tabContainer);
    EXPECT_EQ(3, first.GetRefCount());
    EXPECT_EQ(3, tabs.GetRefCount());
    EXPECT_EQ(1, second.GetRefCount());
    // Copying the same containers again leaves the counts as they are.
    copy.CopyFrom(source);
    EXPECT_EQ(3, first.GetRefCount());
    EXPECT_EQ(3, tabs.GetRefCount());
}

// A bar's state copied onto another (CopyControlBarState) leaves each record holding its own references: the
// containers it drops lose one, those it now names gain one, and a later record change drops only its own.
TEST(RecentContainerInfo, AnAssignedRecordHoldsItsOwnReferencesOnTheContainers)
{
    CLxBarContainer docked;
    CLxBarContainer tabs;
    CLxBarContainer floating;
    CLxBarContainer old;
    for (CLxBarContainer* held : {&docked, &tabs, &floating, &old})
        held->AddRef(); // the tree's own hold
    CLxRecentDockInfo source(nullptr);
    CLxRecentContainerInfo named;
    named.container = &docked;
    named.tabContainer = &tabs;
    source.dockedInfo.CopyFrom(named);
    named.container = &floating;
    named.tabContainer = nullptr;
    source.floatingInfo.CopyFrom(named);
    CLxRecentDockInfo target(nullptr);
    named.container = &old;
    target.dockedInfo.CopyFrom(named);
    named.container = nullptr;
    EXPECT_EQ(2, old.GetRefCount());
    target.Assign(source);
    EXPECT_EQ(&docked, target.GetRecentContainer(TRUE));
    EXPECT_EQ(&tabs, target.GetRecentTabContainer(TRUE));
    EXPECT_EQ(&floating, target.GetRecentContainer(FALSE));
    EXPECT_EQ(1, old.GetRefCount());
    EXPECT_EQ(3, docked.GetRefCount());
    EXPECT_EQ(3, tabs.GetRefCount());
    EXPECT_EQ(3, floating.GetRefCount());
    // The source's record moves on: the target still holds its own reference.
    source.dockedInfo.CopyFrom(named);
    source.floatingInfo.CopyFrom(named);
    EXPECT_EQ(2, docked.GetRefCount());
    EXPECT_EQ(2, tabs.GetRefCount());
    EXPECT_EQ(2, floating.GetRefCount());
    target.dockedInfo.CopyFrom(named);
    target.floatingInfo.CopyFrom(named);
    for (CLxBarContainer* held : {&docked, &tabs, &floating, &old})
        EXPECT_EQ(1, held->GetRefCount());
}

TEST_F(PaneFrameTest, PanesDockAtEachEdgeAroundTheView)
{
    DockFourPanes();
    const CRect view = InFrame(frame.view);
    struct Case {
        const char* name;
        CRect expected;
    } cases[] = {
        {"left", CRect(0, 0, 120, 400)},
        {"top", CRect(126, 0, 600, 80)},
        {"right", CRect(470, 86, 600, 400)},
        {"bottom", CRect(126, 330, 464, 400)},
    };
    for (int i = 0; i < 4; ++i) {
        const CRect pane = InFrame(*four[i]);
        EXPECT_EQ(Text(cases[i].expected), Text(pane)) << cases[i].name;
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(pane, view)) << cases[i].name << " covers the view";
        CLxSlider* slider = four[i]->GetDefaultSlider();
        ASSERT_NE(nullptr, slider) << cases[i].name;
        EXPECT_TRUE(slider->IsDefaultSlider());
        EXPECT_EQ(kEdges[i], slider->GetCurrentAlignment() & kBarAlignAny) << cases[i].name;
        EXPECT_EQ(four[i], slider->GetFirstControlBar());
        EXPECT_TRUE(four[i]->GetCaptionHeight() > 0);
    }
    EXPECT_EQ(Text(CRect(126, 86, 464, 324)), Text(view));

    TestSurface surface(600, 400, RGB(0, 255, 0));
    PrintFrame(frame, surface);
    EXPECT_TRUE(surface.SavePng("panes_docked_around_view"));
    // The view is left as it was; each pane's caption strip is painted across its top.
    EXPECT_EQ(RGB(0, 255, 0), surface.Color(view.CenterPoint().x, view.CenterPoint().y));
    for (int i = 0; i < 4; ++i) {
        const CRect pane = InFrame(*four[i]);
        const COLORREF caption = surface.Color(pane.left + 4, pane.top + 3);
        EXPECT_NE(RGB(0, 255, 0), caption) << i;
        EXPECT_EQ(caption, surface.Color(pane.CenterPoint().x, pane.top + 3)) << i;
    }
}

TEST_F(PaneFrameTest, APaneDockedAtAnEdgeGetsASliderOfTheLibrarysSliderClass)
{
    lxtest::Restore<CRuntimeClass*> keep(g_sliderClass);
    g_sliderClass = RUNTIME_CLASS(CUserSlider);
    CLxDockingControlBar* pane = MakePane(frame, 101, L"Left", CSize(120, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, pane);
    ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    CLxSlider* slider = pane->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    EXPECT_TRUE(slider->IsKindOf(RUNTIME_CLASS(CUserSlider)));
}

// A pane leaving its slider is taken out by that slider while it still names it, and names none afterwards.
TEST_F(PaneFrameTest, APaneLeavingItsSliderStillNamesItWhileTheSliderTakesItOut)
{
    lxtest::Restore<CRuntimeClass*> keep(g_sliderClass);
    g_sliderClass = RUNTIME_CLASS(CNotingSlider);
    CLxDockingControlBar* pane = MakePane(frame, 101, L"Left", CSize(120, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, pane);
    ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    CLxSlider* slider = pane->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    CNotingSlider::named.clear();
    pane->ClearDefaultSlider();
    EXPECT_EQ(std::vector<CLxSlider*>{slider}, CNotingSlider::named);
    EXPECT_EQ(nullptr, pane->GetDefaultSlider());
}

// A pane docking at an edge holds the window update lock while it is put in place, and gives it back.
TEST_F(PaneFrameTest, APaneDockingAtAnEdgeHoldsTheUpdateLockWhileItIsPutInPlace)
{
    // Asks, as the pane shows its caption, whether another window could take the update lock.
    struct Probing : CLxDockingControlBar {
        HWND probe = nullptr;
        int heldElsewhere = 0;
        void ShowCaption(BOOL show) override
        {
            if (probe != nullptr) {
                if (::LockWindowUpdate(probe))
                    ::LockWindowUpdate(nullptr);
                else
                    ++heldElsewhere;
            }
            CLxDockingControlBar::ShowCaption(show);
        }
    };
    auto owned = std::make_unique<Probing>();
    Probing* pane = owned.get();
    ASSERT_TRUE(pane->CreatePaneAtRect(L"Left", &frame, CRect(0, 0, 120, 100), TRUE, 101,
                                       WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    pane->SetEnabledAlignment(kBarAlignAny);
    panes.push_back(std::move(owned));
    pane->probe = frame.GetSafeHwnd();
    ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    pane->probe = nullptr;
    EXPECT_GT(pane->heldElsewhere, 0) << "nothing held the update lock while the pane was put in place";
    const BOOL free = ::LockWindowUpdate(frame.GetSafeHwnd());
    if (free)
        ::LockWindowUpdate(nullptr);
    EXPECT_TRUE(free) << "the update lock is still held";
}

// A default slider's window keeps its slider style: 2 for a vertical one beside a left or right pane, 1 for a
// horizontal one beside a top or bottom pane.
TEST_F(PaneFrameTest, ADefaultSlidersWindowStyleKeepsItsOrientationBits)
{
    DockFourPanes();
    const DWORD expected[] = {0x2, 0x1, 0x2, 0x1};
    for (int i = 0; i < 4; ++i) {
        CLxSlider* slider = four[i]->GetDefaultSlider();
        ASSERT_NE(nullptr, slider) << i;
        EXPECT_EQ(expected[i], slider->GetStyle() & 0x3) << i;
        EXPECT_EQ(expected[i], slider->GetSliderStyle() & 0x3) << i;
        EXPECT_TRUE(slider->GetStyle() & WS_CHILD) << i;
    }
}

TEST_F(PaneFrameTest, APaneTakesAMiniFramesBarsWhenTheMiniFrameAnswersSo)
{
    // A mini frame whose answer does not depend on its bars.
    struct Answering : CLxMiniFrameWnd {
        explicit Answering(BOOL value) : answer(value) {}
        BOOL CanAcceptBarHere(CLxBaseControlBar* bar) const override
        {
            asked = bar;
            return answer;
        }
        BOOL answer;
        mutable CLxBaseControlBar* asked = nullptr;
    };
    CLxDockingControlBar* pane = MakePane(frame, 101, L"Left", CSize(120, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, pane);
    for (const BOOL answer : {TRUE, FALSE}) {
        Answering miniFrame(answer);
        EXPECT_EQ(answer, pane->CanAcceptMiniFrame(&miniFrame));
        EXPECT_EQ(pane, miniFrame.asked);
    }
}

TEST_F(PaneFrameTest, PaneDocksBesideAndBelowAnotherInItsArea)
{
    DockFourPanes();
    CLxDockingControlBar* left = four[0];
    CLxDockingControlBar* beside = MakePane(frame, 105, L"Beside", CSize(100, 100), kBarAlignLeft);
    CLxDockingControlBar* below = MakePane(frame, 106, L"Below", CSize(100, 100), kBarAlignLeft);
    ASSERT_TRUE(beside->DockNextToPane(left, kBarAlignRight, nullptr));
    ASSERT_TRUE(below->DockNextToPane(left, kBarAlignBottom, nullptr));
    frame.RecalcLayout();
    EXPECT_EQ(left->GetDefaultSlider(), beside->GetDefaultSlider());
    EXPECT_EQ(left->GetDefaultSlider(), below->GetDefaultSlider());
    const CRect a = InFrame(*left);
    const CRect b = InFrame(*beside);
    const CRect c = InFrame(*below);
    // Beside: same height band, a 6-pixel slider between; below: same column, a slider between.
    EXPECT_EQ(a.right + 6, b.left) << Text(a) << Text(b);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(c.left, a.left);
    EXPECT_EQ(c.right, a.right);
    EXPECT_EQ(a.bottom + 6, c.top) << Text(a) << Text(c);
    EXPECT_EQ(400, c.bottom);
    EXPECT_EQ(400, b.bottom);
    CLxBarContainerManager* manager = left->GetDefaultSlider()->GetContainerManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(3, manager->GetControlBarList().GetCount());
    EXPECT_EQ(2, manager->GetSliderList().GetCount());
    EXPECT_EQ(3, manager->GetContainerCount());
}

// A pane to be shown at its remembered size counts for nothing in its slider's area: it takes the part the other
// panes hold until the layout shares it out; otherwise it lies inside the area already and stays.
TEST_F(PaneFrameTest, APaneAdjustedToItsDockRectTakesThePartOfItsAreaTheOthersHold)
{
    DockFourPanes();
    CLxDockingControlBar* left = four[0];
    CLxDockingControlBar* below = MakePane(frame, 106, L"Below", CSize(100, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, below);
    ASSERT_TRUE(below->DockNextToPane(left, kBarAlignBottom, nullptr));
    frame.RecalcLayout();
    CLxSlider* slider = left->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    const CRect placed = InFrame(*left);
    EXPECT_TRUE(left->AdjustToDockRect(slider));
    EXPECT_EQ(placed, InFrame(*left)) << Text(InFrame(*left));
    left->SetRestoreSize(TRUE);
    EXPECT_TRUE(left->AdjustToDockRect(slider));
    left->SetRestoreSize(FALSE);
    EXPECT_NE(placed, InFrame(*below));
    EXPECT_EQ(InFrame(*below), InFrame(*left)) << Text(InFrame(*left));
}

// Ctrl as the thread's key state shows it; the state the test found is put back at the end.
class CtrlKeyState {
public:
    explicit CtrlKeyState(BYTE state)
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::memcpy(keys, m_saved, sizeof(keys));
        keys[VK_CONTROL] = state;
        ::SetKeyboardState(keys);
    }
    CtrlKeyState(const CtrlKeyState&) = delete;
    CtrlKeyState& operator=(const CtrlKeyState&) = delete;
    ~CtrlKeyState() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256] = {};
};

// The pin with Ctrl held hides every pane of the pane's area; Ctrl that is only toggled (after an odd number of
// presses, not held) is no Ctrl: the pin then hides its own pane alone.
TEST_F(PaneFrameTest, PinWithCtrlHeldHidesTheWholeAreaButAToggledCtrlIsAPlainClick)
{
    DockFourPanes();
    CLxDockingControlBar* left = four[0];
    CLxDockingControlBar* beside = MakePane(frame, 105, L"Beside", CSize(100, 100), kBarAlignLeft);
    CLxDockingControlBar* below = MakePane(frame, 106, L"Below", CSize(100, 100), kBarAlignLeft);
    ASSERT_TRUE(beside->DockNextToPane(left, kBarAlignRight, nullptr));
    ASSERT_TRUE(below->DockNextToPane(left, kBarAlignBottom, nullptr));
    frame.RecalcLayout();
    {
        CtrlKeyState toggled(0x01);
        ClickCaptionButton(*left, kHitPinButton);
    }
    EXPECT_TRUE(left->IsAutoHideMode());
    EXPECT_FALSE(beside->IsAutoHideMode());
    EXPECT_FALSE(below->IsAutoHideMode());
    {
        CtrlKeyState held(0x80);
        ClickCaptionButton(*beside, kHitPinButton);
    }
    EXPECT_TRUE(beside->IsAutoHideMode());
    EXPECT_TRUE(below->IsAutoHideMode());
}

TEST_F(PaneFrameTest, SlidersDragWithinTheirLimits)
{
    CLxDockingControlBar* left = nullptr;
    CLxDockingControlBar* beside = nullptr;
    CLxSlider* inner = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockAPaneBesideTheLeftOne(left, beside, inner));
    CLxSlider* outer = left->GetDefaultSlider();
    // Offsets in order; each row starts where the previous one left the panes.
    struct Case {
        CLxSlider* slider;
        int dx;
        CRect left;
        CRect beside;
        CRect view;
    } cases[] = {
        // The areas start at 0..144 | slider | 150..300: the left pane's 300 pixels split for the arriving one.
        {inner, 20, CRect(0, 0, 164, 400), CRect(170, 0, 300, 400), CRect(306, 86, 464, 324)},
        {inner, -30, CRect(0, 0, 134, 400), CRect(140, 0, 300, 400), CRect(306, 86, 464, 324)},
        // Beyond the left pane's minimum width (40): the track stops 25 pixels inside the limit.
        {inner, -200, CRect(0, 0, 65, 400), CRect(71, 0, 300, 400), CRect(306, 86, 464, 324)},
        // The default slider widens the whole area; the parts keep their shares (65 of 300 grows by 47 of 60).
        {outer, 60, CRect(0, 0, 112, 400), CRect(118, 0, 360, 400), CRect(366, 86, 464, 324)},
        // Released where it was pressed: the panes are laid out in place.
        {inner, 0, CRect(0, 0, 112, 400), CRect(118, 0, 360, 400), CRect(366, 86, 464, 324)},
    };
    int row = 0;
    for (const Case& c : cases) {
        DragSlider(*c.slider, CSize(c.dx, 0));
        frame.RecalcLayout();
        EXPECT_EQ(Text(c.left), Text(InFrame(*left))) << "row " << row;
        EXPECT_EQ(Text(c.beside), Text(InFrame(*beside))) << "row " << row;
        EXPECT_EQ(Text(c.view), Text(InFrame(frame.view))) << "row " << row;
        EXPECT_FALSE(c.slider->IsTracking());
        EXPECT_EQ(nullptr, c.slider->GetTrackingWindow());
        ++row;
    }
}

// A pane waiting to be shown at its remembered size still moves with its slider: only the layout places it by its
// share.
TEST_F(PaneFrameTest, SliderMoveMovesAPaneWaitingForItsRememberedSize)
{
    CLxDockingControlBar* left = nullptr;
    CLxDockingControlBar* beside = nullptr;
    CLxSlider* inner = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockAPaneBesideTheLeftOne(left, beside, inner));
    const CRect leftBefore = InFrame(*left);
    const CRect besideBefore = InFrame(*beside);
    for (CLxDockingControlBar* waiting : {left, beside}) {
        waiting->SetRestoreSize(TRUE);
        EXPECT_EQ(20, left->GetDefaultSlider()->GetContainerManager()->OnMoveSlider(inner, 20, nullptr));
        waiting->SetRestoreSize(FALSE);
        EXPECT_EQ(Text(CRect(leftBefore.left, leftBefore.top, leftBefore.right + 20, leftBefore.bottom)),
                  Text(InFrame(*left)));
        EXPECT_EQ(Text(CRect(besideBefore.left + 20, besideBefore.top, besideBefore.right, besideBefore.bottom)),
                  Text(InFrame(*beside)));
        EXPECT_EQ(-20, left->GetDefaultSlider()->GetContainerManager()->OnMoveSlider(inner, -20, nullptr));
        EXPECT_EQ(Text(leftBefore), Text(InFrame(*left)));
    }
}

TEST_F(PaneFrameTest, CancelModeEndsASliderDragWithoutMoving)
{
    DockFourPanes();
    CLxSlider* outer = four[0]->GetDefaultSlider();
    const CRect before = InFrame(*four[0]);
    CRect rect;
    outer->GetClientRect(rect);
    BarMouse mouse;
    mouse.Press(*outer, rect.CenterPoint());
    ASSERT_TRUE(outer->IsTracking());
    ASSERT_NE(nullptr, outer->GetTrackingWindow());
    mouse.MoveBy(*outer, CSize(40, 0));
    // A second press while tracking makes no second tracking window.
    CLxTrackingWnd* tracking = outer->GetTrackingWindow();
    outer->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(tracking, outer->GetTrackingWindow());
    outer->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(outer->IsTracking());
    frame.RecalcLayout();
    EXPECT_EQ(Text(before), Text(InFrame(*four[0])));
}

TEST_F(PaneFrameTest, ContainerKeepsItsProportionsWhenTheFrameIsResized)
{
    DockFourPanes();
    CLxDockingControlBar* top = four[1];
    CLxDockingControlBar* beside = MakePane(frame, 105, L"Beside", CSize(100, 80), kBarAlignTop);
    ASSERT_TRUE(beside->DockNextToPane(top, kBarAlignRight, nullptr));
    frame.RecalcLayout();
    for (int width : {700, 520, 600}) {
        const CRect a = InFrame(*top);
        const CRect b = InFrame(*beside);
        const int extent = b.right - a.left;
        const double q = 100.0 * a.Width() / extent;
        frame.ResizeClient(width, 400);
        const CRect newA = InFrame(*top);
        const CRect newB = InFrame(*beside);
        const int growth = (newB.right - newA.left) - extent;
        const int expected =
            a.Width() + static_cast<int>(growth > 0 ? growth * (100.0 - q) / 100.0 : growth * q / 100.0);
        EXPECT_EQ(expected, newA.Width()) << width;
        EXPECT_EQ(newA.right + 6, newB.left) << width;
        EXPECT_EQ(static_cast<int>(q), top->GetLastPercent()) << width;
        EXPECT_EQ(static_cast<int>(100.0 - q), beside->GetLastPercent()) << width;
    }
    // Hiding one part gives the other the whole area and hides the inner slider.
    beside->ShowControlBar(FALSE, FALSE, FALSE);
    frame.RecalcLayout();
    auto* inner = static_cast<CLxSlider*>(top->GetDefaultSlider()->GetContainerManager()->GetSliderList().GetHead());
    EXPECT_FALSE(inner->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(600, InFrame(*top).right);
}

TEST_F(PaneFrameTest, WithTheMinimumSizeSwitchOnAContainerKeepsItsPartsAtTheirMinimums)
{
    DockFourPanes();
    CLxDockingControlBar* top = four[1];
    CLxDockingControlBar* beside = MakePane(frame, 105, L"Beside", CSize(100, 80), kBarAlignTop);
    ASSERT_TRUE(beside->DockNextToPane(top, kBarAlignRight, nullptr));
    frame.RecalcLayout();
    CLxBarContainerManager* manager = top->GetDefaultSlider()->GetContainerManager();
    CLxBarContainer* node = manager->GetRootContainer()->FindSubContainer(top, 0);
    ASSERT_NE(nullptr, node);
    ASSERT_EQ(beside, node->GetRightBar());
    const int thickness = node->GetSlider()->GetThickness();
    const CRect start = InFrame(*top);
    // Minimum widths of the two panes, the width laid out; the expected width of the left one and where the right
    // one ends (from the rectangle's left edge): both short, the right one short, the left one short. A hidden
    // right pane leaves the left one alone in the rectangle.
    const struct {
        int leftMin;
        int rightMin;
        BOOL hideRight;
        int width;
        int leftWidth;
        int rightEnd;
    } cases[] = {{60, 60, FALSE, 60, 60, 60 + thickness + 60},
                 {1, 50, FALSE, 60, 60 - thickness - 50, 60},
                 {55, 1, FALSE, 60, 55, 55 + thickness + 1},
                 {70, 10, TRUE, 30, 70, 0}};
    g_paneMinSizeEnabled = TRUE;
    for (const auto& c : cases) {
        top->SetMinSize(CSize(c.leftMin, 20));
        beside->SetMinSize(CSize(c.rightMin, 20));
        beside->ShowWindow(c.hideRight ? SW_HIDE : SW_SHOWNOACTIVATE);
        CRect rect(start.left, start.top, start.left + c.width, start.top + 10);
        HDWP batch = ::BeginDeferWindowPos(4);
        node->ResizeContainer(rect, batch, FALSE);
        ::EndDeferWindowPos(batch);
        const CRect left = InFrame(*top);
        EXPECT_EQ(c.leftWidth, left.Width()) << c.leftMin << " " << c.width;
        // Across the slider both take at least the left pane's minimum height.
        EXPECT_EQ(20, left.Height()) << c.leftMin << " " << c.width;
        if (c.hideRight)
            continue;
        const CRect right = InFrame(*beside);
        EXPECT_EQ(left.right + thickness, right.left) << c.leftMin << " " << c.width;
        EXPECT_EQ(start.left + c.rightEnd, right.right) << c.leftMin << " " << c.width;
        EXPECT_EQ(20, right.Height()) << c.leftMin << " " << c.width;
        EXPECT_EQ(100 * c.leftWidth / c.width, top->GetLastPercent()) << c.leftMin << " " << c.width;
    }
    g_paneMinSizeEnabled = FALSE;
}

TEST_F(PaneFrameTest, WithTheMinimumSizeSwitchOnASmallAreaClipsItsPanesWhereTheLayoutPutsThem)
{
    DockFourPanes();
    CLxDockingControlBar* left = four[0];
    CLxDockingControlBar* beside = MakePane(frame, 105, L"Beside", CSize(100, 100), kBarAlignLeft);
    ASSERT_TRUE(beside->DockNextToPane(left, kBarAlignRight, nullptr));
    frame.RecalcLayout();
    CLxSlider* slider = left->GetDefaultSlider();
    ASSERT_EQ(slider, beside->GetDefaultSlider());
    auto* inner = static_cast<CLxSlider*>(slider->GetContainerManager()->GetSliderList().GetHead());
    const int thickness = slider->GetThickness();
    left->SetMinSize(CSize(60, 20));
    beside->SetMinSize(CSize(50, 20));
    struct SwitchOn {
        BOOL saved = g_paneMinSizeEnabled;
        SwitchOn() { g_paneMinSizeEnabled = TRUE; }
        ~SwitchOn() { g_paneMinSizeEnabled = saved; }
    } switchOn;
    // Width of the area (the panes' part, the slider beside it at the right) and whether it is narrower than the
    // two minimums and the inner slider. The wide layout first leaves the panes far from where the narrow one
    // puts them; the last case takes the regions away again.
    const struct {
        int width;
        bool clipped;
    } cases[] = {{300, false}, {80, true}, {300, false}};
    for (const auto& c : cases) {
        CRect screen(0, 0, c.width + thickness, 400);
        frame.ClientToScreen(screen);
        inner->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        HDWP batch = ::BeginDeferWindowPos(8);
        ASSERT_NE(nullptr, batch);
        batch = slider->RepositionPaneArea(screen, batch);
        ASSERT_NE(nullptr, batch) << c.width;
        ASSERT_TRUE(::EndDeferWindowPos(batch)) << c.width;
        for (CLxDockingControlBar* pane : {left, beside}) {
            const CRect rect = InFrame(*pane);
            CRgn region;
            region.CreateRectRgn(0, 0, 0, 0);
            const int kind = ::GetWindowRgn(pane->GetSafeHwnd(), region);
            if (!c.clipped) {
                EXPECT_EQ(ERROR, kind) << c.width << " " << Text(rect);
                continue;
            }
            ASSERT_EQ(SIMPLEREGION, kind) << c.width << " " << Text(rect);
            CRect box;
            region.GetRgnBox(box);
            const CRect expected(0, 0, std::min<LONG>(rect.right, c.width) - rect.left, rect.Height());
            EXPECT_EQ(expected, box) << Text(rect) << " " << Text(box);
        }
        if (!c.clipped)
            continue;
        // The pane on the right is laid out past the area and cut at its edge; the inner slider is below both.
        CRect box;
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        ::GetWindowRgn(beside->GetSafeHwnd(), region);
        region.GetRgnBox(box);
        EXPECT_GT(InFrame(*beside).Width(), box.Width());
        EXPECT_GT(box.Width(), 0);
        EXPECT_EQ(nullptr, ::GetWindow(inner->GetSafeHwnd(), GW_HWNDNEXT));
    }
}

TEST_F(PaneFrameTest, AContainerCountsTheCaptionStripOfAPaneFloatingAlone)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    const int caption = pane->GetCaptionHeight();
    pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, static_cast<WORD>(-caption / 2)));
    ASSERT_TRUE(pane->IsFloating());
    CRect window;
    pane->GetWindowRect(window);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int strip = look->GetCaptionButtonExtraSize().cy + look->GetDockingBarCaptionExtraHeight() +
                      pane->CalcCaptionHeight() + 2 * pane->GetBorderSize();
    ASSERT_GT(strip, 0);
    // Floating in place, the left part's bottom moves down by the strip and the right part's top moves up by it;
    // a docked pane counts as it stands.
    const struct {
        BOOL inPlace;
        BOOL left;
        CLxDockingControlBar* part;
        CRect expected;
    } cases[] = {{FALSE, TRUE, pane, window},
                 {TRUE, TRUE, pane, CRect(window.left, window.top, window.right, window.bottom + strip)},
                 {TRUE, FALSE, pane, CRect(window.left, window.top - strip, window.right, window.bottom)},
                 {TRUE, TRUE, four[1], CRect()}};
    CRect docked;
    four[1]->GetWindowRect(docked);
    for (const auto& c : cases) {
        CLxBarContainer node(nullptr, c.left ? c.part : nullptr, c.left ? nullptr : c.part, nullptr);
        lxtest::Restore<BOOL> keep(g_floatInPlace);
        g_floatInPlace = c.inPlace;
        CRect rect;
        node.GetWindowRect(rect, FALSE);
        const CRect expected = c.part == pane ? c.expected : docked;
        EXPECT_EQ(Text(expected), Text(rect)) << c.inPlace << c.left;
    }
}

TEST_F(PaneFrameTest, CaptionDragDocksAPaneBesideAnother)
{
    DockFourPanes();
    CLxDockingControlBar* moved = four[3];
    CLxDockingControlBar* target = four[0];
    const int caption = moved->GetCaptionHeight();
    ASSERT_GT(caption, 0);
    BarMouse mouse;
    mouse.Press(*moved, CPoint(30, -caption / 2));
    CRect targetRect;
    target->GetWindowRect(targetRect);
    CRect movedRect;
    moved->GetWindowRect(movedRect);
    const CPoint start(movedRect.left + 30, movedRect.top + caption / 2);
    const CPoint goal(targetRect.right - 5, targetRect.CenterPoint().y);
    mouse.MoveBy(*moved, CSize((goal.x - start.x) / 2, (goal.y - start.y) / 2));
    mouse.MoveBy(*moved, CSize(goal.x - start.x - (goal.x - start.x) / 2, goal.y - start.y - (goal.y - start.y) / 2));
    mouse.Release(*moved);
    frame.RecalcLayout();
    EXPECT_EQ(target->GetDefaultSlider(), moved->GetDefaultSlider());
    const CRect a = InFrame(*target);
    const CRect b = InFrame(*moved);
    EXPECT_EQ(a.right + 6, b.left) << Text(a) << Text(b);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
}

TEST_F(PaneFrameTest, AnImmediateModeMiniFrameDocksItsPaneBesideTheTargetPane)
{
    DockFourPanes();
    CLxDockingControlBar* moved = four[3];
    CLxDockingControlBar* target = four[0];
    moved->SetDockingMode(DockingModeImmediate);
    CRect view;
    frame.view.GetWindowRect(view);
    moved->FloatControlBar(CRect(view.CenterPoint(), CSize(120, 90)), DockMethodDoubleClick, true);
    CLxMiniFrameWnd* miniFrame = moved->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    // The cursor in the target's right edge zone, away from any frame edge.
    CRect targetRect;
    target->GetWindowRect(targetRect);
    ::SetCursorPos(targetRect.right - 5, targetRect.CenterPoint().y);
    EXPECT_FALSE(miniFrame->DockOnTarget(1, target));
    Pump();
    frame.RecalcLayout();
    EXPECT_EQ(nullptr, moved->GetParentMiniFrame());
    EXPECT_EQ(target->GetDefaultSlider(), moved->GetDefaultSlider());
    const CRect a = InFrame(*target);
    const CRect b = InFrame(*moved);
    EXPECT_EQ(a.right + 6, b.left) << Text(a) << Text(b);
}

// Docking beside a pane at the end of an immediate drag asks the pane's own docking hook first, which may refuse.
TEST_F(PaneFrameTest, AnImmediateModeDockBesideAPaneAsksThePanesDockingHook)
{
    struct Asked : CLxDockingControlBar {
        BOOL refuse = FALSE;
        int before = 0;
        BOOL OnBeforeDock(CLxDockBar*& dockBar, LPCRECT rect, int method) override
        {
            ++before;
            return !refuse && CLxDockingControlBar::OnBeforeDock(dockBar, rect, method);
        }
    };
    for (const BOOL refuse : {TRUE, FALSE}) {
        SCOPED_TRACE(refuse ? "refused" : "allowed");
        if (four[0] == nullptr)
            DockFourPanes();
        auto owned = std::make_unique<Asked>();
        Asked* moved = owned.get();
        ASSERT_TRUE(moved->CreatePaneAtRect(L"Asked", &frame, CRect(0, 0, 100, 80), TRUE, 110 + refuse,
                                            WS_CHILD | WS_VISIBLE | kBarAlignBottom, 0x20, 0x0F));
        moved->SetMinSize(CSize(40, 40));
        moved->SetEnabledAlignment(kBarAlignAny);
        panes.push_back(std::move(owned));
        ASSERT_TRUE(moved->DockToFrameWindow(kBarAlignBottom));
        frame.RecalcLayout();
        moved->SetDockingMode(DockingModeImmediate);
        CRect view;
        frame.view.GetWindowRect(view);
        moved->FloatControlBar(CRect(view.CenterPoint(), CSize(120, 90)), DockMethodDoubleClick, true);
        CLxMiniFrameWnd* miniFrame = moved->GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        moved->refuse = refuse;
        moved->before = 0;
        CRect targetRect;
        four[0]->GetWindowRect(targetRect);
        ::SetCursorPos(targetRect.right - 5, targetRect.CenterPoint().y);
        EXPECT_FALSE(miniFrame->DockOnTarget(1, four[0]));
        Pump();
        frame.RecalcLayout();
        EXPECT_EQ(1, moved->before);
        EXPECT_EQ(refuse, moved->GetParentMiniFrame() != nullptr);
        EXPECT_EQ(refuse, four[0]->GetDefaultSlider() != moved->GetDefaultSlider());
    }
}

TEST_F(PaneFrameTest, CtrlHeldAtTheEndOfADragDocksNothing)
{
    DockFourPanes();
    CLxDockingControlBar* moved = four[3];
    CLxSlider* own = moved->GetDefaultSlider();
    const int caption = moved->GetCaptionHeight();
    BarMouse mouse;
    mouse.Press(*moved, CPoint(30, -caption / 2));
    CRect targetRect;
    four[0]->GetWindowRect(targetRect);
    CRect movedRect;
    moved->GetWindowRect(movedRect);
    mouse.MoveBy(*moved, CSize(targetRect.right - 5 - movedRect.left - 30, targetRect.CenterPoint().y - movedRect.top));
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    mouse.Release(*moved);
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);
    // Not docked beside the target: the pane floats where the outline was dropped.
    EXPECT_NE(four[0]->GetDefaultSlider(), moved->GetDefaultSlider());
    EXPECT_NE(nullptr, moved->GetParentMiniFrame());
    EXPECT_TRUE(moved->IsFloating());
    EXPECT_EQ(0, moved->GetCaptionHeight());
    UNUSED(own);
}

// The pin a pane's mini frame had when the pane docked goes to the pane's next mini frame; the docked pane stays
// out of auto-hide mode.
TEST_F(PaneFrameTest, APaneDockedFromAMiniFrameGivesItsPinToTheNextMiniFrameAndIsNotAutoHidden)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    const auto doubleClickCaption = [pane] {
        const int caption = pane->GetCaptionHeight();
        pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, static_cast<WORD>(-caption / 2)));
        Pump();
    };
    for (const BOOL pinned : {TRUE, FALSE}) {
        doubleClickCaption();
        CLxMiniFrameWnd* left = pane->GetParentMiniFrame();
        ASSERT_NE(nullptr, left) << pinned;
        left->SetPinned(pinned);
        left->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
        Pump();
        ASSERT_EQ(nullptr, pane->GetParentMiniFrame()) << pinned;
        EXPECT_FALSE(pane->IsAutoHideMode()) << pinned;
        EXPECT_FALSE(pane->IsPinned()) << pinned;
        EXPECT_NE(nullptr, pane->GetDefaultSlider()) << pinned;
        doubleClickCaption();
        CLxMiniFrameWnd* next = pane->GetParentMiniFrame();
        ASSERT_NE(nullptr, next) << pinned;
        EXPECT_EQ(pinned, next->IsPinned()) << pinned;
        next->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
        Pump();
        ASSERT_EQ(nullptr, pane->GetParentMiniFrame()) << pinned;
    }
}

TEST_F(PaneFrameTest, DoubleClickFloatsAPaneAndItsMiniFrameDocksItBack)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    const CRect docked = InFrame(*pane);
    const int caption = pane->GetCaptionHeight();
    pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, static_cast<WORD>(-caption / 2)));
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_TRUE(pane->IsFloating());
    EXPECT_EQ(0, pane->GetCaptionHeight());
    EXPECT_EQ(nullptr, pane->GetDefaultSlider());
    frame.RecalcLayout();
    EXPECT_EQ(0, InFrame(frame.view).left);
    miniFrame->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
    Pump();
    frame.RecalcLayout();
    EXPECT_EQ(nullptr, pane->GetParentMiniFrame());
    EXPECT_NE(nullptr, pane->GetDefaultSlider());
    EXPECT_EQ(Text(docked), Text(InFrame(*pane)));
    EXPECT_EQ(Text(CRect(126, 86, 464, 324)), Text(InFrame(frame.view)));
}

namespace {

// The frame changes and non-client paints a watched window receives, each with the window's pinned flag then.
HWND g_watchedFrame = nullptr;
std::vector<std::pair<UINT, BOOL>> g_frameMessages;

LRESULT CALLBACK RecordFrameMessages(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_watchedFrame &&
        ((message->message == WM_NCCALCSIZE && message->wParam) || message->message == WM_NCPAINT)) {
        auto* watched = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, CWnd::FromHandlePermanent(message->hwnd));
        g_frameMessages.emplace_back(message->message, watched != nullptr && watched->IsPinned());
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

namespace {

// A class a library user might name where the slider class belongs: no slider comes of it.
class CNotASlider : public CObject {
    DECLARE_DYNCREATE(CNotASlider)
};
IMPLEMENT_DYNCREATE(CNotASlider, CObject)

} // namespace

// Docking at an edge when no slider can be made fails and leaves the pane shown, with the window update lock free.
TEST_F(PaneFrameTest, DockingAtAnEdgeWithoutASliderLeavesThePaneShownAndUnlocked)
{
    lxtest::Restore<CRuntimeClass*> keep(g_sliderClass);
    g_sliderClass = RUNTIME_CLASS(CNotASlider);
    CLxDockingControlBar* pane = MakePane(frame, 101, L"Left", CSize(120, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, pane);
    pane->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pane->DockToFrameWindow(kBarAlignLeft));
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(nullptr, pane->GetDefaultSlider());
    EXPECT_TRUE(::LockWindowUpdate(frame.GetSafeHwnd()));
    ::LockWindowUpdate(nullptr);
}

// A floating pane is replaced in its mini frame, which holds the replacement from then on.
TEST_F(PaneFrameTest, AFloatingPaneIsReplacedInItsMiniFrame)
{
    CLxDockingControlBar* pane = MakePane(frame, 101, L"Left", CSize(120, 100), kBarAlignLeft);
    CLxDockingControlBar* other = MakePane(frame, 102, L"Other", CSize(120, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, pane);
    ASSERT_NE(nullptr, other);
    ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(pane->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_EQ(pane, miniFrame->GetFirstControlBar());
    EXPECT_TRUE(pane->ReplaceControlBar(other, DockMethodUnknown, FALSE));
    EXPECT_EQ(other, miniFrame->GetFirstControlBar());
}

// A pane that another window than its frame holds is given to the frame when it docks at an edge or beside a pane.
TEST_F(PaneFrameTest, APaneHeldByAnotherWindowIsGivenToTheFrameWhenItDocks)
{
    CLxDockingControlBar* left = MakePane(frame, 101, L"Left", CSize(120, 100), kBarAlignLeft);
    ASSERT_NE(nullptr, left);
    ASSERT_TRUE(left->DockToFrameWindow(kBarAlignLeft));
    CWnd holder;
    ASSERT_TRUE(holder.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 50), &frame, 900));
    struct Case {
        UINT id;
        bool beside;
    } cases[] = {{102, false}, {103, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beside);
        CLxDockingControlBar* pane = MakePane(frame, c.id, L"Held", CSize(100, 100), kBarAlignLeft);
        ASSERT_NE(nullptr, pane);
        pane->SetParent(&holder);
        ASSERT_TRUE(c.beside ? pane->DockNextToPane(left, kBarAlignBottom, nullptr)
                             : pane->DockToFrameWindow(kBarAlignRight));
        EXPECT_EQ(frame.GetSafeHwnd(), ::GetParent(pane->GetSafeHwnd()));
    }
}

// A docked pane that goes back into the shared frame it came from gives the frame its pin state, and the frame
// redraws its border and caption buttons for that state.
TEST_F(PaneFrameTest, APaneGoingBackIntoItsSharedFrameRedrawsTheFramesPinState)
{
    // The 0x40 bar style floats panes in a frame that can take several.
    CLxDockingControlBar* host = MakePane(frame, 101, L"Host", CSize(120, 100), kBarAlignLeft | 0x40);
    CLxDockingControlBar* pane = MakePane(frame, 102, L"Pane", CSize(120, 100), kBarAlignRight | 0x40);
    ASSERT_NE(nullptr, host);
    ASSERT_NE(nullptr, pane);
    ASSERT_TRUE(host->DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignRight));
    frame.RecalcLayout();
    ASSERT_TRUE(host->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    ASSERT_TRUE(pane->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
    auto* shared = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, host->GetParentMiniFrame());
    ASSERT_NE(nullptr, shared);
    CRect hostRect;
    host->GetWindowRect(hostRect);
    ::SetCursorPos(hostRect.CenterPoint().x, hostRect.bottom - 6);
    ASSERT_FALSE(shared->DockPaneAtCursor(pane));
    Pump();
    ASSERT_EQ(shared, pane->GetParentMiniFrame());
    const auto doubleClickCaption = [pane] {
        const int caption = pane->GetCaptionHeight();
        pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, static_cast<WORD>(-caption / 2)));
        Pump();
    };
    doubleClickCaption();
    ASSERT_EQ(nullptr, pane->GetParentMiniFrame());
    ASSERT_TRUE(shared->IsWindowVisible());
    // Pinned while the pane was away; the pane, unpinned, brings its state back.
    shared->SetPinned(TRUE);
    g_watchedFrame = shared->GetSafeHwnd();
    g_frameMessages.clear();
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordFrameMessages, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    doubleClickCaption();
    const auto seenUnpinned = [](UINT message) {
        return std::find(g_frameMessages.begin(), g_frameMessages.end(), std::make_pair(message, FALSE)) !=
               g_frameMessages.end();
    };
    const bool painted = PumpAppMessagesUntil([&] { return seenUnpinned(WM_NCPAINT); });
    ::UnhookWindowsHookEx(hook);
    g_watchedFrame = nullptr;
    EXPECT_EQ(shared, pane->GetParentMiniFrame());
    EXPECT_FALSE(shared->IsPinned());
    EXPECT_TRUE(seenUnpinned(WM_NCCALCSIZE)) << "the frame did not recompute its border after taking the pin state";
    EXPECT_TRUE(painted) << "the frame's border and caption were not painted after taking the pin state";
}

namespace {

// A pane that counts the docks it is asked to prepare for, and may refuse them.
// A pane floating in a frame that holds several panes lets that frame take a bar inserted beside it.
TEST_F(PaneFrameTest, ABarInsertedBesideAPaneOfASharedFrameIsEnteredByThatFrame)
{
    // The 0x40 bar style floats panes in a frame that can take several.
    CLxDockingControlBar* host = MakePane(frame, 101, L"Host", CSize(120, 100), kBarAlignLeft | 0x40);
    CLxDockingControlBar* other = MakePane(frame, 102, L"Other", CSize(120, 100), kBarAlignRight);
    ASSERT_NE(nullptr, host);
    ASSERT_NE(nullptr, other);
    ASSERT_TRUE(host->DockToFrameWindow(kBarAlignLeft));
    frame.RecalcLayout();
    ASSERT_TRUE(host->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, host->GetParentMiniFrame()));
    ASSERT_EQ(nullptr, CLxMiniFrameWnd::FindFloatingBarById(102));
    EXPECT_TRUE(host->InsertControlBar(other, host, TRUE));
    EXPECT_EQ(other, CLxMiniFrameWnd::FindFloatingBarById(102));
    CLxMiniFrameWnd::RegisterFloatingBar(other, FALSE);
}

// A bar that a shared frame entered in the floating registry without holding it leaves the registry when it docks.
TEST_F(PaneFrameTest, ABarEnteredByASharedFrameLeavesTheFloatingRegistryWhenItDocks)
{
    // The 0x40 bar style floats panes in a frame that can take several.
    CLxDockingControlBar* host = MakePane(frame, 101, L"Host", CSize(120, 100), kBarAlignLeft | 0x40);
    CLxDockingControlBar* anchor = MakePane(frame, 103, L"Anchor", CSize(120, 100), kBarAlignTop);
    ASSERT_NE(nullptr, host);
    ASSERT_NE(nullptr, anchor);
    ASSERT_TRUE(host->DockToFrameWindow(kBarAlignLeft));
    ASSERT_TRUE(anchor->DockToFrameWindow(kBarAlignTop));
    frame.RecalcLayout();
    ASSERT_TRUE(host->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, host->GetParentMiniFrame()));
    struct Case {
        UINT id;
        bool beside;
    } cases[] = {{102, false}, {104, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beside);
        CLxDockingControlBar* pane = MakePane(frame, c.id, L"Entered", CSize(100, 100), kBarAlignRight);
        ASSERT_NE(nullptr, pane);
        EXPECT_TRUE(host->InsertControlBar(pane, host, TRUE));
        ASSERT_EQ(pane, CLxMiniFrameWnd::FindFloatingBarById(c.id));
        ASSERT_TRUE(c.beside ? pane->DockNextToPane(anchor, kBarAlignRight, nullptr)
                             : pane->DockToFrameWindow(kBarAlignRight));
        EXPECT_EQ(nullptr, pane->GetParentMiniFrame());
        EXPECT_EQ(nullptr, CLxMiniFrameWnd::FindFloatingBarById(c.id));
        CLxMiniFrameWnd::RegisterFloatingBar(pane, FALSE);
    }
}

class CDockPreparingPane : public CLxDockingControlBar {
public:
    BOOL OnBeforeDock(CLxDockBar*& dockBar, LPCRECT rect, int method) override
    {
        ++prepared;
        return refuse ? FALSE : CLxDockingControlBar::OnBeforeDock(dockBar, rect, method);
    }
    int prepared = 0;
    BOOL refuse = FALSE;
};

} // namespace

// A drag that ends beside a docked pane docks there only once the dragged pane has prepared for it.
TEST_F(PaneFrameTest, DockingBesideAPaneAtTheEndOfADragLetsThePaneRefuse)
{
    DockFourPanes();
    CLxDockingControlBar* target = four[0];
    for (const BOOL refuse : {TRUE, FALSE}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        auto owned = std::make_unique<CDockPreparingPane>();
        CDockPreparingPane* pane = owned.get();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Preparing", &frame, CRect(0, 0, 100, 100), TRUE, 110 + refuse,
                                           WS_CHILD | WS_VISIBLE | kBarAlignRight, 0x20, 0x0F));
        panes.push_back(std::move(owned));
        pane->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignRight));
        frame.RecalcLayout();
        pane->refuse = refuse;
        pane->prepared = 0;
        CRect targetRect;
        target->GetWindowRect(targetRect);
        ::SetCursorPos(targetRect.right - 5, targetRect.CenterPoint().y);
        int docked = -1;
        pane->FindDockTarget(docked);
        frame.RecalcLayout();
        EXPECT_EQ(1, pane->prepared);
        EXPECT_EQ(!refuse, docked != FALSE);
        EXPECT_EQ(!refuse, target->GetDefaultSlider() == pane->GetDefaultSlider());
    }
}

TEST_F(PaneFrameTest, DockingStatusAnswersTabOnTheCaptionAndBesideNearTheEdges)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    CRect window;
    pane->GetWindowRect(window);
    const int caption = pane->GetCaptionHeight();
    struct Case {
        CPoint point;
        int sensitivity;
        int status;
    } cases[] = {
        {CPoint(window.left + 40, window.top + caption / 2), 15, DockTargetTab},
        {CPoint(window.left + 5, window.CenterPoint().y), 15, DockTargetEdge},
        {CPoint(window.right - 15, window.CenterPoint().y), 15, DockTargetEdge},
        {CPoint(window.right - 16, window.CenterPoint().y), 15, DockTargetNone},
        {CPoint(window.CenterPoint().x, window.CenterPoint().y), 15, DockTargetNone},
        {CPoint(window.CenterPoint().x, window.CenterPoint().y), -1, DockTargetEdge},
        // Outside the shrunk rectangle counts as beside the pane, outside the window too.
        {CPoint(window.right + 5, window.CenterPoint().y), 15, DockTargetEdge},
        {CPoint(window.right + 5, window.CenterPoint().y), -1, DockTargetNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, pane->GetDockingStatus(c.point, c.sensitivity)) << c.point.x << "," << c.point.y;
}

// A strip button whose pane has no icon gets the look's default mark, an icon's size, inside the button.
TEST_F(PaneFrameTest, AutoHideButtonWithoutAnIconShowsTheLooksDefaultMark)
{
    CLxAutoHideButton* button = nullptr;
    ASSERT_NO_FATAL_FAILURE(UnpinIconlessPane(button));
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CMarkRecordingLook));
    auto* look = static_cast<CMarkRecordingLook*>(CLxVisualManager::GetInstance());
    TestSurface surface(600, 400);
    button->Draw(&surface.Dc());
    const std::vector<CRect> marks = look->marks;
    CLxVisualManager::SetDefaultManager(nullptr);
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(g_globalUiData.smallIconSize, marks[0].Size());
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(marks[0], button->GetRect()));
    EXPECT_EQ(marks[0], inside) << Text(marks[0]) << " " << Text(button->GetRect());
}

// In the Office 2007 look the default mark of a strip button without an icon is the style's default button image,
// centred where the mark goes.
TEST_F(PaneFrameTest, Office2007AutoHideButtonWithoutAnIconShowsTheStylesDefaultImage)
{
    CLxAutoHideButton* button = nullptr;
    ASSERT_NO_FATAL_FAILURE(UnpinIconlessPane(button));
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CMarkRecordingLook));
    TestSurface recorded(600, 400);
    button->Draw(&recorded.Dc());
    const std::vector<CRect> marks = static_cast<CMarkRecordingLook*>(CLxVisualManager::GetInstance())->marks;
    ASSERT_EQ(1u, marks.size());
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    auto* look = UseOffice2007Blue();
    ASSERT_TRUE(look->CanDraw());
    CLxToolBarImages& image = look->ribbonDefaultButtonImages;
    ASSERT_GT(image.GetCount(), 0);
    TestSurface surface(600, 400);
    button->Draw(&surface.Dc());
    const CSize size = image.GetImageSize();
    const CPoint origin(marks[0].left + (marks[0].Width() - size.cx) / 2,
                        marks[0].top + (marks[0].Height() - size.cy) / 2);
    int matching = 0;
    for (int x = 0; x < size.cx; x++)
        matching += surface.Color(origin.x + x, origin.y) == lxtest::StripPixel(image, x, 0) ? 1 : 0;
    EXPECT_GE(matching, size.cx - 1);
    EXPECT_EQ(surface.Color(origin.x + size.cx / 2, origin.y), lxtest::StripPixel(image, size.cx / 2, 0));
    CLxVisualManager::SetDefaultManager(nullptr);
}

// A button whose strip is not the first of its group first draws a background part that reaches back along the
// strip, toward the group's earlier strips, and overlaps the button's start by half its thickness.
TEST_F(PaneFrameTest, AutoHideButtonOfALaterStripInAGroupDrawsTheOverlapBeforeItsStart)
{
    DockFourPanes();
    for (int i : {0, 1}) {
        CLxDockingControlBar* pane = four[i];
        ClickCaptionButton(*pane, kHitPinButton);
        ASSERT_TRUE(pane->IsAutoHideMode()) << i;
        CLxAutoHideButton* button = pane->GetAutoHideButton();
        ASSERT_NE(nullptr, button);
        pane->GetAutoHideToolBar()->SetGroupValues(FALSE, TRUE, TRUE);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CButtonFillRecordingLook));
        TestSurface surface(600, 400);
        button->Draw(&surface.Dc());
        const std::vector<CRect> fills = static_cast<CButtonFillRecordingLook*>(CLxVisualManager::GetInstance())->fills;
        CLxVisualManager::SetDefaultManager(nullptr);
        ASSERT_EQ(2u, fills.size()) << i;
        const CRect rect = button->GetRect();
        ASSERT_EQ(rect, fills[1]) << i;
        CRect overlap = rect;
        if (button->IsHorizontal())
            overlap.OffsetRect(rect.Height() / 2 - rect.Width(), 0);
        else
            overlap.OffsetRect(0, rect.Width() / 2 - rect.Height());
        EXPECT_EQ(overlap, fills[0]) << i << " " << Text(fills[0]) << " " << Text(rect);
        // It starts before the button and ends inside it.
        const int start = button->IsHorizontal() ? fills[0].left : fills[0].top;
        const int end = button->IsHorizontal() ? fills[0].right : fills[0].bottom;
        EXPECT_LT(start, 0) << i;
        EXPECT_GT(end, 0) << i;
        EXPECT_LT(end, button->IsHorizontal() ? rect.right : rect.bottom) << i;
    }
}

// A strip sizes its button to its row's thickness; after a change of look it measures the button once afresh.
TEST_F(PaneFrameTest, AutoHideStripIgnoresItsRowsThicknessOnceAfterALookChange)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    ClickCaptionButton(*pane, kHitPinButton);
    ASSERT_TRUE(pane->IsAutoHideMode());
    CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
    CLxAutoHideButton* button = pane->GetAutoHideButton();
    ASSERT_NE(nullptr, strip);
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, strip->GetDockBarRow());
    const CSize own = button->CalcSize(TRUE);
    auto thicken = [&] {
        CRect window;
        strip->GetWindowRect(window);
        strip->SetWindowPos(nullptr, 0, 0, own.cx + 30, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // A left strip made 30 pixels thicker than its button: the row holds the button at that thickness.
    thicken();
    EXPECT_EQ(own.cx + 30, strip->CalcBarSize(TRUE).cx);
    thicken();
    strip->SendMessage(CLxVisualManager::ChangeMessage());
    EXPECT_EQ(own, strip->CalcBarSize(TRUE));
    // Only once: the next measure counts the row again.
    thicken();
    EXPECT_EQ(own.cx + 30, strip->CalcBarSize(TRUE).cx);
}

// A pressed caption button loses its highlight while the mouse is off it, another button passed over stays plain,
// and coming back over the pressed one highlights it again, so that it looks pressed once more.
TEST_F(PaneFrameTest, APressedCaptionButtonIsHighlightedAgainWhenTheMouseComesBack)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    CLxCaptionButton* pin = pane->FindCaptionButton(kHitPinButton);
    CLxCaptionButton* close = pane->FindCaptionButton(kHitCloseButton);
    ASSERT_TRUE(pin != nullptr && close != nullptr);
    CRect window;
    pane->GetWindowRect(window);
    const auto clientPoint = [&](const CLxCaptionButton* button) {
        CPoint point = window.TopLeft() + button->GetRect().CenterPoint();
        pane->ScreenToClient(&point);
        return MAKELPARAM(point.x, point.y);
    };
    const CPoint onPin = window.TopLeft() + pin->GetRect().CenterPoint();
    pane->SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(onPin.x, onPin.y));
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(pin));
    ASSERT_TRUE(pin->m_pressed && pin->m_highlighted);
    CPoint away(window.Width() / 2, window.Height() / 2);
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(away.x, away.y));
    EXPECT_TRUE(pin->m_pressed);
    EXPECT_FALSE(pin->m_highlighted) << "off the button";
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, clientPoint(close));
    EXPECT_FALSE(close->m_highlighted) << "over another button";
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, clientPoint(pin));
    EXPECT_TRUE(pin->m_pressed);
    EXPECT_TRUE(pin->m_highlighted) << "back over the pressed button";
    pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(away.x, away.y));
    EXPECT_FALSE(pin->m_pressed);
    EXPECT_FALSE(pane->IsAutoHideMode());
}

// A strip destroyed before its pane, as a frame closing with a pane auto-hidden destroys them, leaves the pane no
// pointer to it: the pane's own destruction then has nothing to remove.
// Unpinning restores each pane through its strip button, whether the edge's groups or one strip is restored.
TEST_F(PaneFrameTest, RestoringAStripOrTheEdgesGroupsGoesThroughEachPanesButton)
{
    lxtest::Restore<CRuntimeClass*> keep(g_autoHideButtonClass);
    g_autoHideButtonClass = RUNTIME_CLASS(CRestoringButton);
    DockFourPanes();
    const struct {
        int pane;
        BOOL wholeEdge;
    } cases[] = {{0, TRUE}, {2, FALSE}};
    for (const auto& c : cases) {
        CLxDockingControlBar* pane = four[c.pane];
        ClickCaptionButton(*pane, kHitPinButton);
        ASSERT_TRUE(pane->IsAutoHideMode()) << c.pane;
        CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
        ASSERT_NE(nullptr, strip) << c.pane;
        CRestoringButton::restored.clear();
        if (c.wholeEdge)
            AutoHideDockBarOf(frame, kEdges[c.pane])->RestoreGroups(nullptr);
        else
            strip->RestorePanes(nullptr);
        EXPECT_EQ(std::vector<CLxDockingControlBar*>{pane}, CRestoringButton::restored) << c.pane;
        EXPECT_FALSE(pane->IsAutoHideMode()) << c.pane;
        EXPECT_NE(nullptr, pane->GetDefaultSlider()) << c.pane;
    }
    CRestoringButton::restored.clear();
}

// Recording a docked pane's place goes through its recent dock information: the rectangle in the frame's client
// area, the slider and the edge it is docked through.
TEST_F(PaneFrameTest, ADockedPaneRecordsItsPlaceInTheFramesClientAreaWithItsSliderAndEdge)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[1];
    CLxSlider* slider = pane->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    CLxRecentDockInfo& info = pane->GetRecentDockInfo();
    info.recentSlider = nullptr;
    info.recentAlignment = kBarAlignLeft;
    slider->StoreRecentDockInfo(pane);
    EXPECT_EQ(slider->GetSafeHwnd(), info.recentSlider);
    EXPECT_EQ(kBarAlignTop, info.recentAlignment & kBarAlignAny);
    EXPECT_EQ(Text(InFrame(*pane)), Text(info.GetRecentDockedRect(TRUE)));
    EXPECT_NE(nullptr, info.GetRecentContainer(TRUE));
    EXPECT_EQ(slider, info.GetRecentDefaultSlider());
}

// The recent slider is answered only while its window is a library slider.
TEST_F(PaneFrameTest, TheRecentDefaultSliderIsNullOnceItsWindowIsGone)
{
    CLxBarContainerManager manager;
    ASSERT_TRUE(manager.Create(&frame, nullptr));
    CLxSlider* slider = manager.CreateSlider(CRect(0, 0, 6, 50), 2, 5);
    ASSERT_NE(nullptr, slider);
    const HWND handle = slider->GetSafeHwnd();
    CLxRecentDockInfo info(nullptr);
    info.recentSlider = handle;
    EXPECT_EQ(slider, info.GetRecentDefaultSlider());
    info.recentSlider = frame.GetSafeHwnd();
    EXPECT_EQ(nullptr, info.GetRecentDefaultSlider());
    info.recentSlider = nullptr;
    EXPECT_EQ(nullptr, info.GetRecentDefaultSlider());
    slider->DestroyWindow();
    info.recentSlider = handle;
    EXPECT_EQ(nullptr, info.GetRecentDefaultSlider());
}

// A pane that becomes a tab records the tabbed pane's place as its docked one, the same way.
TEST_F(PaneFrameTest, APaneRecordedAsATabKeepsItsPlaceInTheFramesClientAreaWithItsSliderAndEdge)
{
    DockFourPanes();
    CLxDockingControlBar* holder = four[2];
    CLxSlider* slider = holder->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    CLxDockingControlBar* tab = MakePane(frame, 107, L"Tab", CSize(90, 90), kBarAlignLeft);
    ASSERT_NE(nullptr, tab);
    tab->SetWindowPos(nullptr, 20, 30, 90, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    CLxRecentDockInfo& info = tab->GetRecentDockInfo();
    info.recentSlider = nullptr;
    info.recentAlignment = kBarAlignTop;
    slider->StoreRecentTabRelatedInfo(tab, holder);
    EXPECT_EQ(slider->GetSafeHwnd(), info.recentSlider);
    EXPECT_EQ(kBarAlignRight, info.recentAlignment & kBarAlignAny);
    EXPECT_EQ(Text(CRect(20, 30, 110, 120)), Text(info.GetRecentDockedRect(TRUE)));
    EXPECT_NE(nullptr, info.GetRecentTabContainer(TRUE));
}

TEST_F(PaneFrameTest, AStripDestroyedBeforeItsPaneLeavesThePaneNoPointerToIt)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    ClickCaptionButton(*pane, kHitPinButton);
    ASSERT_TRUE(pane->IsAutoHideMode());
    CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
    ASSERT_NE(nullptr, strip);
    ASSERT_TRUE(strip->DestroyWindow());
    EXPECT_EQ(nullptr, pane->GetAutoHideToolBar());
    EXPECT_EQ(nullptr, pane->GetAutoHideButton());
    EXPECT_TRUE(pane->DestroyWindow());
}

// Showing or hiding a pinned pane through ShowControlBar goes through its button, which makes its strip the active
// one of its group (or no longer).
TEST_F(PaneFrameTest, ShowingAPinnedPaneMakesItsStripTheActiveOneOfItsGroup)
{
    CLxDockingControlBar::autoHideDelay = 30;
    lxtest::Restore<BOOL> keep(CLxDockingControlBar::hideInAutoHideMode);
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    ClickCaptionButton(*pane, kHitPinButton);
    ASSERT_TRUE(pane->IsAutoHideMode());
    ASSERT_TRUE(PumpUntil([&] { return !(pane->GetStyle() & WS_VISIBLE); }));
    CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
    ASSERT_NE(nullptr, strip);
    // No slide back while the cursor is away: only the calls below show or hide the pane.
    CLxDockingControlBar::autoHideDelay = 600000;
    struct Case {
        BOOL hideMode;
        BOOL show;
        BOOL linkedBefore;
        BOOL linkedAfter;
    } cases[] = {{FALSE, TRUE, FALSE, TRUE}, {TRUE, FALSE, TRUE, FALSE}};
    for (const Case& c : cases) {
        CLxDockingControlBar::hideInAutoHideMode = c.hideMode;
        strip->SetLinkedValue(c.linkedBefore);
        pane->ShowControlBar(c.show, FALSE, FALSE);
        EXPECT_EQ(c.linkedAfter, strip->IsLinked()) << c.hideMode;
        EXPECT_TRUE(PumpUntil([&] { return !c.show == !(pane->GetStyle() & WS_VISIBLE); })) << c.hideMode;
    }
}

// A pinned pane is as visible as its strip says: while a saved layout is applied, that is the strip's recorded
// visibility, whatever its window shows.
TEST_F(PaneFrameTest, APinnedPaneIsAsVisibleAsItsStripAnswersAlsoWhileALayoutIsApplied)
{
    lxtest::Restore<BOOL> keepHide(CLxDockingControlBar::hideInAutoHideMode);
    lxtest::Restore<BOOL> keepApplying(g_dockLayoutApplying);
    CLxDockingControlBar::hideInAutoHideMode = TRUE;
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    ASSERT_NE(nullptr, pane->SetAutoHideMode(TRUE, kBarAlignLeft, nullptr, FALSE));
    CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
    ASSERT_NE(nullptr, strip);
    ASSERT_TRUE(strip->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pane->IsVisible());
    for (const BOOL recorded : {FALSE, TRUE}) {
        strip->SetRecordedVisibility(recorded);
        g_dockLayoutApplying = TRUE;
        const BOOL answer = pane->IsVisible();
        g_dockLayoutApplying = FALSE;
        EXPECT_EQ(recorded, answer) << "recorded " << recorded;
    }
}

TEST_F(PaneFrameTest, PinnedPaneSlidesOutOfItsStripAndBackAndUnpinsToItsPlace)
{
    CLxDockingControlBar::autoHideDelay = 30;
    CLxAutoHideToolBar::showDelay = 20;
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    const CRect docked = InFrame(*pane);
    ClickCaptionButton(*pane, kHitPinButton);
    ASSERT_TRUE(pane->IsAutoHideMode());
    ASSERT_TRUE(PumpUntil([&] { return !(pane->GetStyle() & WS_VISIBLE); }));
    CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
    ASSERT_NE(nullptr, strip);
    CLxAutoHideDockBar* dockBar = AutoHideDockBarOf(frame, kBarAlignLeft);
    EXPECT_EQ(dockBar, strip->GetParentDockBar());
    const CRect stripArea = InFrame(*dockBar);
    EXPECT_EQ(0, stripArea.left);
    EXPECT_GT(stripArea.Width(), 0);
    // The view takes the pane's place up to the strip.
    EXPECT_EQ(stripArea.right, InFrame(frame.view).left - 0) << Text(InFrame(frame.view));

    // Hovering over the button slides the pane out beside the strip, in steps of a twelfth of its width.
    CLxAutoHideButton* button = pane->GetAutoHideButton();
    ASSERT_NE(nullptr, button);
    CPoint over = button->GetRect().CenterPoint();
    strip->ClientToScreen(&over);
    ::SetCursorPos(over.x, over.y);
    CPoint client = over;
    strip->ScreenToClient(&client);
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    EXPECT_TRUE(strip->IsReadyToShow());
    ASSERT_TRUE(PumpUntil([&] { return (pane->GetStyle() & WS_VISIBLE) && !pane->IsSliding(); }));
    EXPECT_EQ(docked.Width() / 12, pane->GetSlideDelta());
    const CRect out = InFrame(*pane);
    EXPECT_EQ(stripArea.right, out.left) << Text(out);
    EXPECT_EQ(docked.Width(), out.Width());
    EXPECT_TRUE(pane->GetDefaultSlider()->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(out.right, InFrame(*pane->GetDefaultSlider()).left);
    TestSurface surface(600, 400, RGB(0, 255, 0));
    PrintFrame(frame, surface);
    EXPECT_TRUE(surface.SavePng("autohide_strip_pane_slid_out"));
    // The strip's button at the frame's edge, the pane over the view beside it, the view beyond.
    CPoint buttonInFrame = button->GetRect().CenterPoint();
    strip->ClientToScreen(&buttonInFrame);
    frame.ScreenToClient(&buttonInFrame);
    EXPECT_NE(RGB(0, 255, 0), surface.Color(buttonInFrame.x, buttonInFrame.y));
    EXPECT_NE(RGB(0, 255, 0), surface.Color(out.CenterPoint().x, out.CenterPoint().y));
    EXPECT_EQ(RGB(0, 255, 0), surface.Color(out.right + 20, out.CenterPoint().y));

    // The cursor away from the pane: the hide check slides it back in.
    CRect view;
    frame.view.GetWindowRect(view);
    ::SetCursorPos(view.right - 10, view.bottom - 10);
    ASSERT_TRUE(PumpUntil([&] { return !(pane->GetStyle() & WS_VISIBLE); }));

    // Out again, then the pin button brings it back to where it was docked.
    strip->SendMessage(WM_MOUSELEAVE);
    ::SetCursorPos(over.x, over.y);
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    ASSERT_TRUE(PumpUntil([&] { return (pane->GetStyle() & WS_VISIBLE) && !pane->IsSliding(); }));
    ClickCaptionButton(*pane, kHitPinButton);
    Pump();
    frame.RecalcLayout();
    EXPECT_FALSE(pane->IsAutoHideMode());
    EXPECT_EQ(nullptr, pane->GetAutoHideToolBar());
    EXPECT_TRUE(pane->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Text(docked), Text(InFrame(*pane)));
    EXPECT_EQ(Text(CRect(126, 86, 464, 324)), Text(InFrame(frame.view)));
}

TEST_F(PaneFrameTest, ASlidOutPaneStaysWhileTheCursorIsOnALibraryInPlaceTooltip)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    ASSERT_NE(nullptr, pane->SetAutoHideMode(TRUE, kBarAlignLeft, nullptr, FALSE));
    // A cut text shown in full far from the pane, over the view.
    CRect view;
    frame.view.GetWindowRect(view);
    const CRect item(view.right - 120, view.bottom - 40, view.right - 20, view.bottom - 20);
    CLxInplaceToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&frame.view));
    tip.Track(item, L"A text too long for its cell, shown in full");
    ASSERT_TRUE(tip.IsWindowVisible());
    CRect tipRect;
    tip.GetWindowRect(tipRect);
    CRect paneRect;
    pane->GetWindowRect(paneRect);
    ASSERT_FALSE(CRect().IntersectRect(tipRect, paneRect));
    const struct {
        BOOL overTip;
        BOOL slides;
    } cases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
    for (const auto& c : cases) {
        const CPoint at = c.overTip ? tipRect.CenterPoint() : CPoint(view.left + 200, view.top + 10);
        ::SetCursorPos(at.x, at.y);
        ASSERT_EQ(c.overTip, ::WindowFromPoint(at) == tip.GetSafeHwnd());
        EXPECT_EQ(c.slides, pane->CheckAutoHideCondition()) << c.overTip;
    }
    tip.DestroyWindow();
}

TEST_F(PaneFrameTest, SavedLayoutIsReadBackByANewFrame)
{
    DockStatePath path;
    std::vector<std::pair<UINT, CRect>> saved;
    ASSERT_NO_FATAL_FAILURE(DockFivePanes(saved));
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));

    ASSERT_TRUE(CreateFrame(second));
    const LPCTSTR captions[] = {L"Left", L"Top", L"Right", L"Bottom", L"Beside"};
    std::vector<CLxDockingControlBar*> read;
    for (size_t i = 0; i < saved.size(); ++i) {
        read.push_back(MakePane(second, saved[i].first, captions[i], CSize(50, 50), kBarAlignLeft));
        ASSERT_NE(nullptr, read.back());
    }
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    second.RecalcLayout();
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(Text(saved[i].second), Text(InFrame(second, *read[i]))) << saved[i].first;
        EXPECT_NE(nullptr, read[i]->GetDefaultSlider()) << saved[i].first;
    }
    EXPECT_EQ(Text(InFrame(frame.view)), Text(InFrame(second, second.view)));
}

TEST_F(PaneFrameTest, SavedLayoutReplacesWhereTheNewFramesCodeDockedThePanes)
{
    DockStatePath path;
    std::vector<std::pair<UINT, CRect>> saved;
    ASSERT_NO_FATAL_FAILURE(DockFivePanes(saved));
    const CRect view = InFrame(frame.view);
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    // The program's next run: its code docks every pane at the right edge, then the saved layout is applied.
    frame.DestroyWindow();

    ASSERT_TRUE(CreateFrame(second));
    const LPCTSTR captions[] = {L"Left", L"Top", L"Right", L"Bottom", L"Beside"};
    std::vector<CLxDockingControlBar*> read;
    for (size_t i = 0; i < saved.size(); ++i) {
        read.push_back(MakePane(second, saved[i].first, captions[i], CSize(50, 50), kBarAlignLeft));
        ASSERT_NE(nullptr, read.back());
        ASSERT_TRUE(read.back()->DockToFrameWindow(kBarAlignRight));
    }
    second.RecalcLayout();
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    second.RecalcLayout();
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(Text(saved[i].second), Text(InFrame(second, *read[i]))) << saved[i].first;
        EXPECT_NE(nullptr, read[i]->GetDefaultSlider()) << saved[i].first;
    }
    EXPECT_EQ(Text(view), Text(InFrame(second, second.view)));
    // Only the sliders of the saved layout are left.
    int sliders = 0;
    const CObList& bars = second.dockManager.GetBarList();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
        sliders += bars.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CLxSlider)) ? 1 : 0;
    EXPECT_EQ(4, sliders);
}

TEST_F(PaneFrameTest, PaneRecordsItsRectanglesAndFailsOnAShortArchive)
{
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pane->Serialize(ar);
        pane->Serialize(ar);
    }
    const ULONGLONG length = file.GetLength();
    ASSERT_EQ(0u, length % 2);
    BYTE* bytes = file.Detach();
    const size_t half = static_cast<size_t>(length / 2);
    // The same bytes twice, the docked rectangle in the frame's client area.
    EXPECT_EQ(0, memcmp(bytes, bytes + half, half));
    CRect docked;
    memcpy(&docked, bytes + half - 4 - sizeof(RECT), sizeof(RECT));
    EXPECT_EQ(Text(InFrame(*pane)), Text(docked));

    CLxDockingControlBar reader;
    CMemFile cut;
    cut.Attach(bytes, static_cast<UINT>(half - 4 - 8));
    CArchive in(&cut, CArchive::load);
    int cause = -1;
    try {
        reader.Serialize(in);
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
    EXPECT_EQ(Text(pane->GetRecentDockInfo().recentFloatingRect), Text(reader.GetRecentDockInfo().recentFloatingRect));
    in.Abort();
    cut.Detach();
    delete[] bytes;
}

TEST(TabbedControlBar, ATabbedPaneTakesEverySideAndLooksUpNoDockManagerWhenCreated)
{
    struct Probe : CLxTabbedControlBar {
        DWORD Alignment() const { return m_enabledAlignment; }
        BOOL ChecksDockManager() const { return m_checkDockManager; }
    } tabbed;
    EXPECT_EQ(0xF000u, tabbed.Alignment());
    EXPECT_FALSE(tabbed.ChecksDockManager());
}

// Docking back to the recent place goes through the pane's overridable dock operation.
TEST(DockingPane, RestoringTheDockGoesThroughTheOverridableDock)
{
    struct Probe : CLxDockingControlBar {
        BOOL PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method) override
        {
            calls.push_back({dockBar, rect, method});
            return TRUE;
        }
        struct Call {
            CLxDockBar* dockBar;
            LPCRECT rect;
            int method;
        };
        std::vector<Call> calls;
    } pane;
    EXPECT_TRUE(pane.RestoreDock());
    ASSERT_EQ(1u, pane.calls.size());
    EXPECT_EQ(nullptr, pane.calls[0].dockBar);
    EXPECT_EQ(nullptr, pane.calls[0].rect);
    EXPECT_EQ(DockMethodRestore, pane.calls[0].method);
}

TEST(BarContainerManager, DockRectsSplitTheExistingPartForTheArrivingOne)
{
    struct Case {
        DWORD alignment;
        CRect container;
        CRect arriving;
        CSize minimum;
        CRect expectedContainer;
        CRect expectedNew;
        CRect expectedSlider;
        DWORD style;
    } cases[] = {
        {kBarAlignRight, CRect(0, 0, 300, 400), CRect(0, 0, 200, 100), CSize(0, 0), CRect(0, 0, 144, 400),
         CRect(150, 0, 300, 400), CRect(144, 0, 150, 400), 2},
        {kBarAlignLeft, CRect(0, 0, 300, 400), CRect(0, 0, 100, 100), CSize(0, 0), CRect(106, 0, 300, 400),
         CRect(0, 0, 100, 400), CRect(100, 0, 106, 400), 2},
        {kBarAlignTop, CRect(10, 20, 310, 420), CRect(0, 0, 50, 300), CSize(0, 0), CRect(10, 226, 310, 420),
         CRect(10, 20, 310, 220), CRect(10, 220, 310, 226), 1},
        {kBarAlignBottom, CRect(0, 0, 300, 400), CRect(0, 0, 50, 60), CSize(0, 0), CRect(0, 0, 300, 334),
         CRect(0, 340, 300, 400), CRect(0, 334, 300, 340), 1},
        // An arriving part smaller than its minimum is first grown to it.
        {kBarAlignRight, CRect(0, 0, 300, 400), CRect(0, 0, 20, 20), CSize(90, 90), CRect(0, 0, 204, 400),
         CRect(210, 0, 300, 400), CRect(204, 0, 210, 400), 2},
    };
    for (const Case& c : cases) {
        CRect container = c.container;
        CRect arriving = c.arriving;
        CRect slider;
        DWORD style = 0;
        CLxBarContainerManager::CalcDockRects(container, arriving, slider, style, c.alignment, CSize(0, 0), c.minimum);
        EXPECT_EQ(Text(c.expectedContainer), Text(container)) << std::hex << c.alignment;
        EXPECT_EQ(Text(c.expectedNew), Text(arriving)) << std::hex << c.alignment;
        EXPECT_EQ(Text(c.expectedSlider), Text(slider)) << std::hex << c.alignment;
        EXPECT_EQ(c.style, style) << std::hex << c.alignment;
    }
}

TEST(BarContainerManager, ARecordReadWhereNoDockManagerIsFailsWithTheArchivesPlainCause)
{
    // A frame of the framework without a dock manager; it deletes itself with its window.
    auto* plain = new CFrameWnd;
    ASSERT_TRUE(plain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW));
    CMemFile file;
    {
        CLxBarContainerManager writer;
        ASSERT_TRUE(writer.Create(plain, nullptr));
        CArchive ar(&file, CArchive::store);
        writer.Serialize(ar);
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* bytes = file.Detach();
    int cause = -1;
    {
        CLxBarContainerManager reader;
        ASSERT_TRUE(reader.Create(plain, nullptr));
        CMemFile in(bytes, length);
        CArchive ar(&in, CArchive::load);
        try {
            reader.Serialize(ar);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
    }
    free(bytes);
    plain->DestroyWindow();
    EXPECT_EQ(CArchiveException::none, cause);
}

// A mini frame floating over a child frame with its own dock manager: the mini frame's owner is the top-level frame,
// but its panes are read back through the manager of the frame it was made for.
TEST_F(PaneFrameTest, AMiniFramesRecordFindsItsPanesThroughItsOwnDockSite)
{
    auto* child = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(child->Create(nullptr, L"Child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 250), &frame));
    CLxDockManager childManager;
    childManager.AttachFrame(child);
    CLxDockingControlBar pane;
    ASSERT_TRUE(pane.CreatePaneAtRect(L"Inner", child, CRect(0, 0, 100, 100), TRUE, 131,
                                      WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    childManager.AddControlBar(&pane);
    auto* miniFrame = new CLxMiniFrameWnd; // deletes itself with its window
    ASSERT_TRUE(miniFrame->CreateFrame(L"", WS_POPUP, CRect(400, 300, 600, 450), child));
    ASSERT_EQ(child, miniFrame->GetDockSite());
    ASSERT_NE(child, miniFrame->GetOwner());

    CMemFile file;
    {
        CLxBarContainerManager writer;
        ASSERT_TRUE(writer.Create(miniFrame, nullptr));
        writer.AddBarToList(&pane);
        CArchive ar(&file, CArchive::store);
        writer.Serialize(ar);
    }
    file.SeekToBegin();
    CLxBarContainerManager reader;
    ASSERT_TRUE(reader.Create(miniFrame, nullptr));
    {
        CArchive ar(&file, CArchive::load);
        reader.Serialize(ar);
    }
    const CObList& read = reader.GetControlBarList();
    EXPECT_EQ(1, read.GetCount());
    EXPECT_TRUE(read.Find(&pane) != nullptr);

    miniFrame->DestroyWindow();
    pane.DestroyWindow();
    child->DestroyWindow();
}

TEST_F(PaneFrameTest, InnerSlidersTakeFreeControlIds)
{
    CLxBarContainerManager manager;
    ASSERT_TRUE(manager.Create(&frame, nullptr));
    lxtest::Restore<int> keep(g_nextSliderId);
    g_nextSliderId = 3;
    CLxSlider* five = manager.CreateSlider(CRect(0, 0, 6, 50), 2, 5);
    ASSERT_NE(nullptr, five);
    EXPECT_EQ(5, five->GetControlId());
    EXPECT_EQ(6, g_nextSliderId);
    CLxSlider* next = manager.CreateSlider(CRect(0, 0, 6, 50), 2, -1);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(6, next->GetControlId());
    EXPECT_EQ(7, g_nextSliderId);
    // An id a listed slider has already gets the next free number.
    CLxSlider* again = manager.CreateSlider(CRect(0, 0, 6, 50), 2, 5);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(7, again->GetControlId());
    EXPECT_EQ(3, manager.GetSliderList().GetCount());
    for (CLxSlider* slider : {five, next, again})
        slider->DestroyWindow();
    EXPECT_EQ(0, manager.GetSliderList().GetCount());
}

// A lengthened slider is painted again whole: the looks draw its ends from its rectangle.
TEST_F(PaneFrameTest, ALengthenedSliderRepaintsAllOfIt)
{
    CLxBarContainerManager manager;
    ASSERT_TRUE(manager.Create(&frame, nullptr));
    CLxSlider* slider = manager.CreateSlider(CRect(10, 10, 16, 60), 2, -1);
    ASSERT_NE(nullptr, slider);
    slider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    slider->UpdateWindow();
    CRect before;
    ASSERT_FALSE(slider->GetUpdateRect(&before, FALSE));
    slider->SetWindowPos(nullptr, 0, 0, 6, 110, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect invalid;
    slider->GetUpdateRect(&invalid, FALSE);
    EXPECT_EQ(Text(CRect(0, 0, 6, 110)), Text(invalid));
    slider->DestroyWindow();
}

// The multi-float window style chooses the multi-pane mini-frame class when the pane is created; a floating pane
// gets the class the pane holds then, also one set after creation.
TEST_F(PaneFrameTest, TheMultiFloatStyleChoosesTheMiniFrameClassWhenThePaneIsCreated)
{
    const struct {
        DWORD style;
        CRuntimeClass* chosen;
    } cases[] = {{0, RUNTIME_CLASS(CLxMiniFrameWnd)}, {0x40, RUNTIME_CLASS(CLxMultiMiniFrameWnd)}};
    UINT id = 150;
    for (const auto& c : cases) {
        auto pane = std::make_unique<CLxDockingControlBar>();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Pane", &frame, CRect(0, 0, 120, 100), TRUE, id++,
                                           WS_CHILD | WS_VISIBLE | kBarAlignLeft | c.style, 0x20, 0x0F));
        EXPECT_EQ(c.chosen, pane->miniFrameClass) << c.style;
        panes.push_back(std::move(pane));
    }
    CLxDockingControlBar* multi = panes.back().get();
    multi->miniFrameClass = RUNTIME_CLASS(CLxMiniFrameWnd);
    ASSERT_TRUE(multi->FloatControlBar(CRect(300, 250, 420, 350), DockMethodDoubleClick, true));
    ASSERT_NE(nullptr, multi->GetParentMiniFrame());
    EXPECT_EQ(RUNTIME_CLASS(CLxMiniFrameWnd), multi->GetParentMiniFrame()->GetRuntimeClass());
}

// A part whose panes and slider went to a copy of the tree gets its slider back only with its second pane.
TEST_F(PaneFrameTest, APartEmptiedIntoACopyGetsItsSliderBackWithItsSecondPane)
{
    CLxDockingControlBar* left = MakePane(frame, 101, L"Left", CSize(300, 300), kBarAlignLeft);
    ASSERT_NE(nullptr, left);
    ASSERT_TRUE(left->DockToFrameWindow(kBarAlignLeft));
    frame.RecalcLayout();
    CLxDockingControlBar* top = MakePane(frame, 102, L"Top", CSize(200, 100), kBarAlignLeft);
    CLxDockingControlBar* below = MakePane(frame, 103, L"Below", CSize(200, 100), kBarAlignLeft);
    ASSERT_TRUE(top->DockNextToPane(left, kBarAlignRight, nullptr));
    frame.RecalcLayout();
    ASSERT_TRUE(below->DockNextToPane(top, kBarAlignBottom, nullptr));
    frame.RecalcLayout();
    CLxBarContainerManager* manager = left->GetDefaultSlider()->GetContainerManager();
    ASSERT_EQ(2, manager->GetSliderList().GetCount());
    BOOL isLeft = FALSE;
    CLxBarContainer* part = manager->FindContainer(top, isLeft);
    ASSERT_NE(nullptr, part);
    ASSERT_NE(manager->GetRootContainer(), part);
    CLxBarContainer* outer = part->GetParentContainer();
    ASSERT_NE(manager->GetRootContainer(), outer);
    manager->StoreRecentDockInfo(top);
    manager->StoreRecentDockInfo(below);
    // The copy takes the panes and the sliders; its sliders go with it.
    delete manager->GetRootContainer()->Copy(nullptr);
    ASSERT_TRUE(part->IsEmpty());
    ASSERT_EQ(nullptr, part->GetSlider());
    ASSERT_EQ(nullptr, outer->GetSlider());
    ASSERT_EQ(0, manager->GetSliderList().GetCount());
    // The first pane back: the enclosing part gets its slider, the part itself none.
    ASSERT_EQ(top, manager->AddControlBarToRecentContainer(top, part));
    EXPECT_NE(nullptr, outer->GetSlider());
    EXPECT_EQ(nullptr, part->GetSlider());
    EXPECT_EQ(1, manager->GetSliderList().GetCount());
    ASSERT_EQ(below, manager->AddControlBarToRecentContainer(below, part));
    EXPECT_NE(nullptr, part->GetSlider());
    EXPECT_EQ(2, manager->GetSliderList().GetCount());
}

TEST_F(PaneFrameTest, AutoHiddenPaneIsReadBackByANewFrameHiddenBehindItsStripButton)
{
    DockStatePath path;
    DockFourPanes();
    const CRect docked = InFrame(*four[0]);
    ASSERT_NE(nullptr, four[0]->SetAutoHideMode(TRUE, kBarAlignLeft, nullptr, FALSE));
    frame.RecalcLayout();
    ASSERT_TRUE(four[0]->IsAutoHideMode());
    const CRect view = InFrame(frame.view);
    std::vector<CRect> saved;
    for (CLxDockingControlBar* pane : four)
        saved.push_back(InFrame(*pane));
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    // The program's next run: the frame makes and docks its panes, then reads the layout.
    frame.DestroyWindow();

    const std::vector<CLxDockingControlBar*> read = FourPanesDockedInSecond();
    ASSERT_EQ(4u, read.size());
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    Pump();
    second.RecalcLayout();
    CLxDockingControlBar* pane = read[0];
    ASSERT_TRUE(pane->IsAutoHideMode());
    EXPECT_FALSE(pane->GetStyle() & WS_VISIBLE);
    CLxAutoHideToolBar* strip = pane->GetAutoHideToolBar();
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(AutoHideDockBarOf(second, kBarAlignLeft), strip->GetParentDockBar());
    EXPECT_TRUE(strip->GetStyle() & WS_VISIBLE);
    EXPECT_NE(nullptr, pane->GetAutoHideButton());
    EXPECT_EQ(Text(view), Text(InFrame(second, second.view)));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Text(saved[i]), Text(InFrame(second, *read[i]))) << i;
    // Unpinned, it takes back the place it had before it was hidden.
    pane->SetAutoHideMode(FALSE, kBarAlignLeft, nullptr, FALSE);
    Pump();
    second.RecalcLayout();
    EXPECT_FALSE(pane->IsAutoHideMode());
    EXPECT_TRUE(pane->GetStyle() & WS_VISIBLE);
    const CRect back = InFrame(second, *pane);
    EXPECT_EQ(0, back.left) << Text(back);
    EXPECT_EQ(docked.Width(), back.Width()) << Text(back);
}

TEST_F(PaneFrameTest, FloatingPaneIsReadBackFloatingAndADoubleClickDocksItAtItsSavedPlace)
{
    DockStatePath path;
    DockFourPanes();
    CLxDockingControlBar* pane = four[0];
    const CRect docked = InFrame(*pane);
    const int caption = pane->GetCaptionHeight();
    pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, static_cast<WORD>(-caption / 2)));
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    miniFrame->SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame.RecalcLayout();
    CRect floating;
    miniFrame->GetWindowRect(floating);
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    frame.DestroyWindow();

    const std::vector<CLxDockingControlBar*> read = FourPanesDockedInSecond();
    ASSERT_EQ(4u, read.size());
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    Pump();
    second.RecalcLayout();
    CLxMiniFrameWnd* readFrame = read[0]->GetParentMiniFrame();
    ASSERT_NE(nullptr, readFrame);
    CRect readRect;
    readFrame->GetWindowRect(readRect);
    EXPECT_EQ(Text(floating), Text(readRect));
    EXPECT_EQ(0, InFrame(second, second.view).left);
    readFrame->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
    Pump();
    second.RecalcLayout();
    EXPECT_EQ(nullptr, read[0]->GetParentMiniFrame());
    // Docked again with the width it had before it floated in the earlier run.
    const CRect back = InFrame(second, *read[0]);
    EXPECT_EQ(0, back.left) << Text(back);
    EXPECT_EQ(docked.Width(), back.Width()) << Text(back);
    EXPECT_EQ(back.right + 6, InFrame(second, second.view).left);
}

TEST_F(PaneFrameTest, ADamagedLayoutLeavesThePanesWhereTheFramesCodeDockedThem)
{
    DockStatePath path;
    DockFourPanes();
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    frame.DestroyWindow();
    {
        // The value loses its last three counts: the reading fails after the docked panes were read.
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(registry.CreateKey(path.LayoutKey()));
        BYTE* data = nullptr;
        UINT bytes = 0;
        ASSERT_TRUE(registry.ReadBinary(L"DockingCBAndSliders", data, bytes));
        std::unique_ptr<BYTE[]> owned(data);
        ASSERT_GT(bytes, 12u);
        ASSERT_TRUE(registry.WriteBinary(L"DockingCBAndSliders", data, bytes - 12));
    }

    const std::vector<CLxDockingControlBar*> read = FourPanesDockedInSecond();
    ASSERT_EQ(4u, read.size());
    std::vector<CRect> docked;
    for (CLxDockingControlBar* pane : read)
        docked.push_back(InFrame(second, *pane));
    const CRect view = InFrame(second, second.view);
    EXPECT_FALSE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    second.RecalcLayout();
    for (int i = 0; i < 4; ++i) {
        CLxSlider* slider = read[i]->GetDefaultSlider();
        ASSERT_NE(nullptr, slider) << i;
        EXPECT_TRUE(second.dockManager.IsListed(slider)) << i;
        EXPECT_TRUE(second.dockManager.IsListed(read[i])) << i;
        EXPECT_EQ(Text(docked[i]), Text(InFrame(second, *read[i]))) << i;
    }
    EXPECT_EQ(Text(view), Text(InFrame(second, second.view)));
}
