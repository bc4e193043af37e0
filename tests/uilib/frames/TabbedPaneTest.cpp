// Tabbed docking panes and multi-pane mini frames in a real frame: panes grouped as tabs by the call and by a
// caption drag, a tab dragged out to float, plain windows wrapped in panes, auto-hide per tab, panes floating
// together and docking out again, and the saved layout read back by a new frame.
#include "FrameFixture.h"
#include "PaneMouse.h"
#include "tests/InputWait.h"
#include "tests/TestPrintView.h"

#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/docking/DragFrameImpl.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/SmartDockingMarker.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FullScreenImpl.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2003.h"

#include "framework/Preview.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

// A tabbed pane whose fresh object restores to a rectangle of its own; it notes where its windows are made.
class CSizedTabbedBar : public CLxTabbedControlBar {
    DECLARE_SERIAL(CSizedTabbedBar)
public:
    static const CRect kOwnRect;
    CSizedTabbedBar() { m_restoredRect = kOwnRect; }
    BOOL CreatePaneAtRect(LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasCaption, UINT id, DWORD style,
                          DWORD tabbedStyle, DWORD barStyle, CCreateContext* context) override
    {
        createdAt.push_back(rect);
        return CLxTabbedControlBar::CreatePaneAtRect(caption, parent, rect, hasCaption, id, style, tabbedStyle,
                                                     barStyle, context);
    }
    static std::vector<CRect> createdAt;
};

const CRect CSizedTabbedBar::kOwnRect(0, 0, 150, 260);
std::vector<CRect> CSizedTabbedBar::createdAt;
IMPLEMENT_SERIAL(CSizedTabbedBar, CLxTabbedControlBar, VERSIONABLE_SCHEMA | 2)

// A pane whose tabbed panes are of the class above.
class CSizedTabsPane : public CLxDockingControlBar {
public:
    void UseSizedTabbedBars() { m_tabbedControlBarClass = RUNTIME_CLASS(CSizedTabbedBar); }
};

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

    // Docks the first pane left and the second at the given edge, then makes the second a tab of the first's tabbed
    // pane; null when either step fails.
    CLxBaseTabbedBar* DockAndTabTheFirstTwo(DWORD secondAlignment = kBarAlignBottom)
    {
        DockPane(0, kBarAlignLeft);
        DockPane(1, secondAlignment);
        if (panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr) != panes[1].get())
            return nullptr;
        return TabbedOf(0);
    }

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

    // Floats the pane, then puts it at the right of the host pane inside the host's multi-pane frame.
    BOOL PutBesideInFrame(CLxMultiMiniFrameWnd* multi, int host, int pane)
    {
        if (!panes[pane]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true))
            return FALSE;
        const CRect target = ScreenRect(*panes[host]);
        ::SetCursorPos(target.right - 6, target.CenterPoint().y);
        const BOOL inserted = !multi->DockPaneAtCursor(panes[pane].get());
        PumpThroughAppLoop();
        return inserted;
    }

    // Reads the layout saved under the path into this frame.
    void ApplySavedLayout(const DockStateProfile& path)
    {
        ASSERT_TRUE(frame->GetDockManager().LoadState(path.profile, 0));
        frame->GetDockManager().ApplyLoadedLayout();
        PumpThroughAppLoop();
        frame->RecalcLayout();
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
    void DoubleClickCaption(CLxDockingControlBar& pane);
    void DetachOneOfTwoTabs(BOOL floating);

    // Auto-hide dock bars along the four edges; they go with the frame.
    void AddAutoHideStrips()
    {
        for (DWORD edge : {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom}) {
            auto* strip = new CLxAutoHideDockBar;
            ASSERT_TRUE(
                strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), frame, 0));
        }
    }

    CTabbedPanesFrame* frame = nullptr;
    std::vector<std::unique_ptr<CLxDockingControlBar>> panes;
    int savedMode = 0;
};

} // namespace

TEST_F(TabbedPaneTest, FloatingBarRegisterTakesTheTabsOfATabbedBar)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    const UINT ids[] = {static_cast<UINT>(panes[0]->GetDlgCtrlID()), static_cast<UINT>(panes[1]->GetDlgCtrlID())};
    // Without an id of its own the tabbed bar is entered, and removed, tab by tab.
    const LONG_PTR ownId = ::SetWindowLongPtrW(tabbed->GetSafeHwnd(), GWLP_ID, -1);
    EXPECT_TRUE(CLxMiniFrameWnd::RegisterFloatingBar(tabbed, TRUE));
    EXPECT_EQ(panes[0].get(), CLxMiniFrameWnd::FindFloatingBarById(ids[0]));
    EXPECT_EQ(panes[1].get(), CLxMiniFrameWnd::FindFloatingBarById(ids[1]));
    EXPECT_TRUE(CLxMiniFrameWnd::RegisterFloatingBar(tabbed, FALSE));
    EXPECT_EQ(nullptr, CLxMiniFrameWnd::FindFloatingBarById(ids[0]));
    EXPECT_EQ(nullptr, CLxMiniFrameWnd::FindFloatingBarById(ids[1]));
    // With an id it is entered itself; listing the floating bars expanded gives its tabs instead.
    ::SetWindowLongPtrW(tabbed->GetSafeHwnd(), GWLP_ID, 0x7F00);
    ASSERT_TRUE(CLxMiniFrameWnd::RegisterFloatingBar(tabbed, TRUE));
    CObList expanded;
    CObList plain;
    CLxMiniFrameWnd::GetFloatingBars(expanded, nullptr, TRUE);
    CLxMiniFrameWnd::GetFloatingBars(plain, nullptr, FALSE);
    CLxMiniFrameWnd::RegisterFloatingBar(tabbed, FALSE);
    EXPECT_EQ(nullptr, expanded.Find(tabbed));
    EXPECT_NE(nullptr, expanded.Find(panes[0].get()));
    EXPECT_NE(nullptr, expanded.Find(panes[1].get()));
    EXPECT_NE(nullptr, plain.Find(tabbed));
    EXPECT_EQ(nullptr, plain.Find(panes[0].get()));
    ::SetWindowLongPtrW(tabbed->GetSafeHwnd(), GWLP_ID, ownId);
}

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

// A target that no slider holds cannot be replaced by a tabbed pane: nothing is attached, the target stays listed
// and in its place, and the tabbed pane made for it goes without a trace in the list.
TEST_F(TabbedPaneTest, AttachToATargetThatCannotBeReplacedKeepsTheTargetDocked)
{
    MakePanes(0, 2);
    DockPane(1, kBarAlignBottom);
    CLxDockManager& manager = frame->GetDockManager();
    ASSERT_TRUE(manager.IsListed(panes[0].get()));
    ASSERT_EQ(nullptr, panes[0]->GetDefaultSlider());
    const CRect before = ScreenRect(*panes[0]);
    CLxDockingControlBar* made = panes[0].get();
    EXPECT_EQ(nullptr, panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, &made));
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, made);
    EXPECT_TRUE(manager.IsListed(panes[0].get()));
    EXPECT_EQ(frame, panes[0]->GetParent());
    EXPECT_EQ(before, ScreenRect(*panes[0]));
    EXPECT_FALSE(panes[0]->IsInTabWindow());
    EXPECT_FALSE(panes[1]->IsInTabWindow());
    CObList tabbedBars;
    manager.GetControlBarList(tabbedBars, TRUE, RUNTIME_CLASS(CLxBaseTabbedBar), FALSE);
    EXPECT_TRUE(tabbedBars.IsEmpty());
    frame->RecalcLayout();
}

// A pane in a tab window counts as a tab only where a tabbed pane holds that tab window.
TEST_F(TabbedPaneTest, APaneInATabWindowOfNoTabbedPaneIsNoTab)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    EXPECT_TRUE(panes[0]->IsInTabWindow());
    EXPECT_TRUE(panes[1]->IsInTabWindow());
    CLxTabWnd plainTabs;
    ASSERT_TRUE(plainTabs.Create(0, CRect(0, 0, 200, 150), frame, 0x7E01));
    panes[2]->SetParent(&plainTabs);
    EXPECT_FALSE(panes[2]->IsInTabWindow());
    panes[2]->SetParent(frame);
    plainTabs.DestroyWindow();
}

// Asked to show a window that is no tab of it, a tabbed pane changes no tab but still shows itself while it has
// visible tabs.
TEST_F(TabbedPaneTest, ShowingAWindowThatIsNoTabStillShowsATabbedPaneWithVisibleTabs)
{
    MakePanes(0, 3);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    tabbed->ShowWindow(SW_HIDE);
    EXPECT_FALSE(tabbed->ShowPane(panes[2].get(), TRUE, FALSE, FALSE));
    EXPECT_TRUE(tabbed->IsWindowVisible());
    EXPECT_EQ(2, tabbed->GetVisibleTabCount());
    EXPECT_EQ(nullptr, TabbedOf(2));
}

namespace {

// A pane that gives its pane-menu commands texts of its own.
class NamingPane : public CLxDockingControlBar {
public:
    CString GetCommandText(UINT id) const override
    {
        CString text;
        text.Format(L"own %u", id);
        return text;
    }
};

} // namespace

// The pane menu of a tabbed pane names its commands as the bar of its active tab does.
TEST_F(TabbedPaneTest, ATabbedPaneNamesItsMenuCommandsAsItsActiveTabDoes)
{
    MakePanes(0, 1);
    DockPane(0, kBarAlignLeft);
    auto owned = std::make_unique<NamingPane>();
    NamingPane* naming = owned.get();
    ASSERT_TRUE(naming->CreatePaneAtRect(L"Named", frame, CRect(0, 0, 180, 160), TRUE, kFirstPaneId + 1,
                                         WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    naming->SetEnabledAlignment(kBarAlignAny);
    panes.push_back(std::move(owned));
    ASSERT_TRUE(naming->DockToFrameWindow(kBarAlignBottom));
    ASSERT_EQ(naming, naming->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = naming->GetParentTabbedBar();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(naming, tabbed->GetTabPane(tabbed->GetTabWnd()->GetActiveTab()));
    EXPECT_EQ(CString(L"own 7"), tabbed->GetCommandText(7));
}

// The tab window of a tabbed pane takes the pane's active state: on while the focus is in one of its tabs.
TEST_F(TabbedPaneTest, TheTabWindowTakesTheActiveStateOfItsTabbedPane)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    auto* tabs = DYNAMIC_DOWNCAST(CLxBaseTabWnd, tabbed->GetTabWnd()->GetPaneTabWnd());
    ASSERT_NE(nullptr, tabs);
    for (const BOOL inside : {TRUE, FALSE, TRUE}) {
        if (inside)
            panes[1]->SetFocus();
        else
            frame->SetFocus();
        tabbed->UpdateCommandUI(frame, FALSE);
        EXPECT_EQ(inside, tabbed->IsActive());
        EXPECT_EQ(inside, tabs->IsActiveLook());
    }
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
    const CRect place = ScreenRect(*tabbed);
    CLxSlider* slider = tabbed->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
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
    // The pane left alone takes the tabbed pane's place in its slider, with its own caption; the tabbed pane goes.
    EXPECT_EQ(nullptr, TabbedOf(0));
    EXPECT_FALSE(panes[0]->IsInTabWindow());
    EXPECT_EQ(frame, panes[0]->GetParent());
    EXPECT_EQ(slider, panes[0]->GetDefaultSlider());
    EXPECT_EQ(place, ScreenRect(*panes[0]));
    EXPECT_TRUE(panes[0]->IsWindowVisible());
    EXPECT_GT(panes[0]->GetCaptionHeight(), 0);
    // Docking back makes it a tab beside the pane in that place again.
    ASSERT_TRUE(panes[1]->RestoreDock());
    PumpThroughAppLoop();
    tabbed = TabbedOf(1);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(0));
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_TRUE(panes[1]->IsWindowVisible());
}

// In immediate mode a tab whose drag first moves inside its own window and then goes past the drag threshold leaves
// its tabbed pane through the tab window; the threshold itself is not enough, and a drag whose first move was
// outside the tab's window leaves the tab in place wherever it goes.
TEST_F(TabbedPaneTest, ATabsImmediateDragDetachesItThroughItsTabWindow)
{
    const struct Case {
        const char* name;
        BOOL firstMoveOutside;
        int beyond;
        BOOL detached;
    } cases[] = {
        {"moved exactly the threshold", FALSE, 0, FALSE},
        {"moved one pixel more", FALSE, 1, TRUE},
        {"first moved outside the tab's window", TRUE, 1, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePanes(0, 2);
        CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
        ASSERT_NE(nullptr, tabbed);
        panes[1]->SetDockingMode(DockingModeImmediate);
        frame->RecalcLayout();
        PumpThroughAppLoop();
        const CRect window = ScreenRect(*panes[1]);
        const CPoint start = window.CenterPoint();
        ::SetCursorPos(start.x, start.y);
        panes[1]->EnterDragMode(TRUE);
        ASSERT_EQ(panes[1]->GetSafeHwnd(), ::GetCapture());
        const auto moveTo = [&](CPoint screen) {
            ::SetCursorPos(screen.x, screen.y);
            CPoint client = screen;
            panes[1]->ScreenToClient(&client);
            panes[1]->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        };
        if (c.firstMoveOutside)
            moveTo(CPoint(window.left - 8, window.top - 8));
        moveTo(start + CSize(g_dragThresholdX + c.beyond, 0));
        PumpThroughAppLoop();
        if (c.detached) {
            EXPECT_FALSE(panes[1]->IsInTabWindow());
            EXPECT_EQ(nullptr, TabbedOf(1));
            // The tab left the strip: the pane left alone takes the tabbed pane's place.
            EXPECT_EQ(nullptr, TabbedOf(0));
        } else {
            EXPECT_TRUE(panes[1]->IsInTabWindow());
            EXPECT_EQ(tabbed, TabbedOf(1));
            EXPECT_EQ(2, tabbed->GetTabCount());
        }
        if (HWND captured = ::GetCapture())
            ::SendMessageW(captured, WM_LBUTTONUP, 0, 0);
        ::ReleaseCapture();
        PumpThroughAppLoop();
        CloseFrame();
        OpenFrame();
    }
}

// In outline mode a torn-off tab's pane floats hidden and its mini frame goes on with the drag as an outline; the
// tabbed pane its last pane replaced lasts, hidden, until the release, and the pane then shows where it was let go.
TEST_F(TabbedPaneTest, TabTornOffInOutlineModeDragsOnAndKeepsTheTabbedPaneUntilTheRelease)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    frame->RecalcLayout();
    ASSERT_EQ(DockingModeOutline, panes[1]->GetDockingMode());
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    const HWND tabbedHandle = tabbed->GetSafeHwnd();
    auto* tabs = DYNAMIC_DOWNCAST(CLxTabWnd, tabbed->GetTabWnd()->GetPaneTabWnd());
    ASSERT_NE(nullptr, tabs);
    CRect tabRect;
    ASSERT_TRUE(tabs->GetTabRect(1, tabRect));
    CPoint tabPoint = tabRect.CenterPoint();
    tabs->ClientToScreen(&tabPoint);
    PaneMouse mouse;
    mouse.PressOn(*tabs, tabPoint);
    mouse.MoveTo(tabPoint + CSize(150, -120));
    CLxMiniFrameWnd* floating = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, floating);
    EXPECT_TRUE(floating->IsInDragMode());
    EXPECT_EQ(floating->GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(frame, panes[0]->GetParent());
    EXPECT_TRUE(::IsWindow(tabbedHandle));
    EXPECT_FALSE(::IsWindowVisible(tabbedHandle));
    mouse.Release();
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(tabbedHandle));
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    CLxMiniFrameWnd* shown = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, shown);
    EXPECT_FALSE(shown->IsInDragMode());
    EXPECT_TRUE(shown->IsWindowVisible());
    EXPECT_TRUE(ScreenRect(*shown).PtInRect(tabPoint + CSize(150, -120)));
}

// Detaching one of two tabs by call puts the other pane in the tabbed pane's place, docked or floating.
void TabbedPaneTest::DetachOneOfTwoTabs(BOOL floating)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    if (floating) {
        ASSERT_TRUE(tabbed->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
        PumpThroughAppLoop();
    }
    frame->RecalcLayout();
    CLxMiniFrameWnd* holder = tabbed->GetParentMiniFrame();
    ASSERT_EQ(floating, holder != nullptr);
    const CRect place = ScreenRect(*tabbed);
    const HWND tabbedWindow = tabbed->GetSafeHwnd();
    ASSERT_TRUE(tabbed->DetachPane(panes[1].get(), FALSE));
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(tabbedWindow));
    EXPECT_EQ(nullptr, TabbedOf(0));
    EXPECT_FALSE(panes[0]->IsInTabWindow());
    EXPECT_EQ(place, ScreenRect(*panes[0]));
    EXPECT_TRUE(panes[0]->IsWindowVisible());
    if (floating) {
        EXPECT_EQ(holder, panes[0]->GetParentMiniFrame());
        EXPECT_EQ(panes[0].get(), holder->GetFirstBar());
    } else {
        EXPECT_EQ(frame, panes[0]->GetParent());
        EXPECT_NE(nullptr, panes[0]->GetDefaultSlider());
    }
}

TEST_F(TabbedPaneTest, DetachingOneOfTwoDockedTabsPutsTheOtherPaneInTheTabbedPanesPlace)
{
    DetachOneOfTwoTabs(FALSE);
}

TEST_F(TabbedPaneTest, DetachingOneOfTwoFloatingTabsPutsTheOtherPaneInTheTabbedPanesPlace)
{
    DetachOneOfTwoTabs(TRUE);
}

namespace {

// The caption text a watched mini frame had at each of its non-client paints.
HWND g_paintedFrame = nullptr;
std::vector<CString> g_paintedCaptions;

LRESULT CALLBACK RecordPaintedCaptions(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == g_paintedFrame && call->message == WM_NCPAINT) {
        CString text;
        if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, CWnd::FromHandlePermanent(call->hwnd)))
            miniFrame->GetCaptionText(text);
        g_paintedCaptions.push_back(text);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Renaming the active tab of a floating tabbed pane repaints the caption of the frame holding it, with the new name
// while the caption follows the active tab, and with its own text while it does not, also for a tab that is no pane.
TEST_F(TabbedPaneTest, RenamingTheActiveTabOfAFloatingTabbedPaneRepaintsItsFramesCaption)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_TRUE(tabbed->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    PumpThroughAppLoop();
    CLxMiniFrameWnd* holder = tabbed->GetParentMiniFrame();
    ASSERT_NE(nullptr, holder);
    ASSERT_TRUE(holder->IsWindowVisible());
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    // A plain window as a tab that is not detachable: no pane of its own tells the frame of its new text.
    CWnd notes;
    ASSERT_TRUE(notes.Create(L"STATIC", L"Notes", WS_CHILD, CRect(0, 0, 40, 40), tabs->GetPaneTabWnd(), 0x4202));
    tabs->AddTab(&notes, L"Notes", -1, FALSE);
    const int notesTab = tabs->FindTabByHwnd(notes.GetSafeHwnd());
    ASSERT_GE(notesTab, 0);
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordPaintedCaptions, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    g_paintedFrame = holder->GetSafeHwnd();
    struct Case {
        BOOL follows;
        int tab;
        LPCTSTR label;
    } const cases[] = {
        {TRUE, 1, L"Results"},        // a pane's tab
        {TRUE, notesTab, L"Memo"},    // a plain window's tab
        {FALSE, notesTab, L"Jotter"}, // the caption keeps its text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "follows " << c.follows << " tab " << c.tab);
        tabbed->SetTabsOption(c.follows);
        ASSERT_TRUE(tabs->SetActiveTab(c.tab));
        CString before;
        tabbed->GetWindowText(before);
        holder->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpThroughAppLoop();
        g_paintedCaptions.clear();
        ASSERT_TRUE(tabs->SetTabLabel(c.tab, c.label));
        const CString expected = c.follows ? CString(c.label) : before;
        EXPECT_TRUE(PumpAppMessagesUntil([&] {
            return !g_paintedCaptions.empty() && g_paintedCaptions.back() == expected;
        })) << "last painted caption: "
            << CStringA(g_paintedCaptions.empty() ? CString(L"(none)") : g_paintedCaptions.back()).GetString();
    }
    ::UnhookWindowsHookEx(hook);
    g_paintedFrame = nullptr;
    tabs->RemoveTab(tabs->FindTabByHwnd(notes.GetSafeHwnd()), TRUE);
}

// A tab window whose memory stays, marked, once it is deleted: any write to it afterwards shows.
class CMarkedTabWnd : public CLxTabWnd {
    DECLARE_DYNCREATE(CMarkedTabWnd)

public:
    static constexpr unsigned char kMark = 0xA5;
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block, std::size_t size)
    {
        std::memset(block, kMark, size);
        deleted.emplace_back(static_cast<unsigned char*>(block), size);
    }
    // The bytes of the deleted windows that no longer carry the mark; frees them.
    static size_t TakeChangedBytes()
    {
        size_t changed = 0;
        for (const auto& [block, size] : deleted) {
            changed +=
                static_cast<size_t>(std::count_if(block, block + size, [](unsigned char b) { return b != kMark; }));
            ::operator delete(block);
        }
        deleted.clear();
        return changed;
    }
    static std::vector<std::pair<unsigned char*, std::size_t>> deleted;
};

IMPLEMENT_DYNCREATE(CMarkedTabWnd, CLxTabWnd)
std::vector<std::pair<unsigned char*, std::size_t>> CMarkedTabWnd::deleted;

// A tabbed pane that lets its last tab float too.
class CLastTabFloatsBar : public CLxTabbedControlBar {
    DECLARE_DYNCREATE(CLastTabFloatsBar)

public:
    BOOL FloatTab(CWnd* window, int index, int dockMethod, BOOL hide) override
    {
        return CLxBaseTabbedBar::FloatTab(window, index, dockMethod, hide);
    }
};

IMPLEMENT_DYNCREATE(CLastTabFloatsBar, CLxTabbedControlBar)

// A pane grouped with others in a tabbed pane of that class.
class CLastTabPane : public CLxDockingControlBar {
public:
    void UseLastTabFloatsBar() { m_tabbedControlBarClass = RUNTIME_CLASS(CLastTabFloatsBar); }
};

// Detaching the tabs of a tabbed pane floating in a plain mini frame until the tabbed pane goes: with single tabs
// hidden the last-but-one takes it away (its last pane takes its place), otherwise the last one, whose frame goes
// too. The tab window is not used once it is gone.
TEST_F(TabbedPaneTest, DetachingTabsUntilAFloatingTabbedPaneGoesLeavesItsTabWindowAlone)
{
    lxtest::Restore keepTabClass(CLxTabbedControlBar::tabWindowClass);
    CLxTabbedControlBar::tabWindowClass = RUNTIME_CLASS(CMarkedTabWnd);
    for (BOOL hideSingleTab : {TRUE, FALSE}) {
        SCOPED_TRACE(hideSingleTab ? "single tab hidden" : "single tab shown");
        for (int i = 0; i < 2; ++i) {
            auto pane = std::make_unique<CLastTabPane>();
            ASSERT_TRUE(pane->CreatePaneAtRect(i == 0 ? L"Folders" : L"Output", frame, CRect(0, 0, 180, 160), TRUE,
                                               kFirstPaneId + i, WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
            pane->SetEnabledAlignment(kBarAlignAny);
            pane->UseLastTabFloatsBar();
            panes.push_back(std::move(pane));
        }
        CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
        ASSERT_NE(nullptr, tabbed);
        ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLastTabFloatsBar, tabbed));
        ASSERT_NE(nullptr, dynamic_cast<CMarkedTabWnd*>(tabbed->GetTabWnd()));
        tabbed->miniFrameClass = nullptr;
        ASSERT_TRUE(tabbed->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
        PumpThroughAppLoop();
        CLxMiniFrameWnd* holder = tabbed->GetParentMiniFrame();
        ASSERT_NE(nullptr, holder);
        ASSERT_EQ(nullptr, DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, holder));
        tabbed->GetTabWnd()->HideSingleTab(hideSingleTab);
        const HWND tabbedHandle = tabbed->GetSafeHwnd();
        const HWND holderHandle = holder->GetSafeHwnd();
        ASSERT_TRUE(tabbed->DetachPane(panes[1].get(), FALSE));
        ASSERT_NE(hideSingleTab, ::IsWindow(tabbedHandle));
        if (!hideSingleTab) {
            ASSERT_TRUE(tabbed->DetachPane(panes[0].get(), FALSE));
        }
        PumpThroughAppLoop();
        EXPECT_FALSE(::IsWindow(tabbedHandle));
        EXPECT_EQ(0u, CMarkedTabWnd::TakeChangedBytes()) << "the deleted tab window was written to";
        for (const auto& pane : panes) {
            EXPECT_FALSE(pane->IsInTabWindow());
            EXPECT_NE(nullptr, pane->GetParentMiniFrame());
            EXPECT_TRUE(pane->IsWindowVisible());
        }
        EXPECT_NE(panes[0]->GetParentMiniFrame(), panes[1]->GetParentMiniFrame());
        // The last pane took the tabbed pane's place in its frame, or the frame went with the tabbed pane.
        EXPECT_EQ(hideSingleTab, ::IsWindow(holderHandle));
        if (hideSingleTab) {
            EXPECT_EQ(holder, panes[0]->GetParentMiniFrame());
        }
        CloseFrame();
        OpenFrame();
    }
}

// Tearing a tab off with the mouse also ends the drag of the mini frame that holds the floating tabbed pane, also
// when the tab's own release is not passed on to it (a drag the tab had just ended, as a double click does).
TEST_F(TabbedPaneTest, ATabTornOffAFloatingTabbedPaneEndsTheDragOfTheFrameHoldingIt)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_TRUE(tabbed->FloatControlBar(CRect(100, 150, 300, 350), DockMethodUnknown, true));
    CLxMiniFrameWnd* holder = tabbed->GetParentMiniFrame();
    ASSERT_NE(nullptr, holder);
    const HWND holderHandle = holder->GetSafeHwnd();
    panes[1]->EndDrag();
    holder->EnterDragMode(nullptr);
    ASSERT_TRUE(holder->IsInDragMode());
    const int index = tabbed->GetTabWnd()->FindTabByHwnd(panes[1]->GetSafeHwnd());
    ASSERT_GE(index, 0);
    ASSERT_TRUE(tabbed->FloatTab(panes[1].get(), index, DockMethodMouse, FALSE));
    CLxMiniFrameWnd* floating = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, floating);
    EXPECT_NE(holder, floating);
    ASSERT_TRUE(::IsWindow(holderHandle));
    EXPECT_FALSE(holder->IsInDragMode()) << "the holding frame still follows the mouse";
    EXPECT_NE(holderHandle, ::GetCapture());
    EXPECT_EQ(holder, tabbed->GetParentMiniFrame());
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

namespace {

// A control bar that answers the tear-off question as told and counts the questions.
class TearOffAnsweringBar : public CLxControlBar {
public:
    BOOL OnAfterMiniFrameNotify(const CRect&, int) override
    {
        ++asked;
        return answer;
    }
    BOOL answer = FALSE;
    int asked = 0;
};

} // namespace

// The tab window asks the wrapper whether its tab may be torn off; the wrapper asks the bar it wraps, whose refusal
// keeps the tab.
TEST_F(TabbedPaneTest, AWrappedBarHasItsSayBeforeItsTabIsTornOff)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo(kBarAlignLeft);
    ASSERT_NE(nullptr, tabbed);
    TearOffAnsweringBar bar;
    ASSERT_TRUE(bar.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | kBarAlignTop, CRect(0, 0, 100, 24), frame,
                                       0xE822, kBarAbilityFloat));
    ASSERT_TRUE(tabbed->AddPaneOrTabs(&bar, TRUE, TRUE, TRUE));
    ASSERT_EQ(3, tabbed->GetTabCount());
    auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, tabbed->GetTabPane(2));
    ASSERT_NE(nullptr, wrapper);
    ASSERT_EQ(&bar, wrapper->GetWrappedWindow());
    ASSERT_TRUE(wrapper->CanFloat());
    EXPECT_FALSE(tabbed->GetTabWnd()->DetachTab(DockMethodDoubleClick, 2, FALSE));
    EXPECT_EQ(1, bar.asked);
    EXPECT_EQ(3, tabbed->GetTabCount());
    EXPECT_EQ(wrapper, tabbed->GetTabPane(2));
    bar.answer = TRUE;
    EXPECT_TRUE(wrapper->OnAfterMiniFrameNotify(CRect(), DockMethodDoubleClick));
    EXPECT_EQ(2, bar.asked);
    tabbed->RemovePane(wrapper);
    bar.DestroyWindow();
}

// Each visible tab becomes an auto-hidden pane with a strip and button of its own, the strips flagged as one group;
// a hidden tab stays in the tabbed pane, which stays hidden, and the answer is the strip passed in.
TEST_F(TabbedPaneTest, AutoHideMakesOneButtonPerVisibleTabInOneGroup)
{
    MakePanes(0, 4);
    DockPane(0, kBarAlignLeft);
    for (int i = 1; i < 4; ++i)
        panes[i]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, i == 1, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(4, tabbed->GetTabCount());
    ASSERT_EQ(1, tabbed->GetTabWnd()->GetActiveTab());
    tabbed->GetTabWnd()->ShowTab(3, FALSE, TRUE, FALSE);
    ASSERT_FALSE(tabbed->GetTabWnd()->IsTabVisible(3));
    for (DWORD edge : {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom}) {
        auto* strip = new CLxAutoHideDockBar;
        ASSERT_TRUE(strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), frame, 0));
    }
    // A strip of the caller's, outside any dock bar; it deletes itself with its window.
    auto* given = new CLxAutoHideToolBar;
    ASSERT_TRUE(given->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), frame, 1, 0));
    EXPECT_EQ(given, tabbed->SetAutoHideMode(TRUE, kBarAlignLeft, given, FALSE));
    PumpThroughAppLoop();
    EXPECT_EQ(0, given->GetButtons().GetCount());
    struct Expect {
        int first;
        int last;
        int active;
    } expected[3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    std::vector<CLxAutoHideToolBar*> strips;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(panes[i]->IsAutoHideMode());
        EXPECT_FALSE(panes[i]->IsInTabWindow());
        CLxAutoHideToolBar* strip = panes[i]->GetAutoHideToolBar();
        ASSERT_NE(nullptr, strip);
        EXPECT_EQ(std::find(strips.begin(), strips.end(), strip), strips.end()) << "a strip shared";
        strips.push_back(strip);
        ASSERT_EQ(1, strip->GetButtons().GetCount());
        EXPECT_EQ(panes[i].get(), strip->GetFirstPane());
        int first = 0, last = 0, active = 0;
        strip->GetGroupValues(first, last, active);
        EXPECT_EQ(expected[i].first, first != 0);
        EXPECT_EQ(expected[i].last, last != 0);
        EXPECT_EQ(expected[i].active, active != 0);
    }
    EXPECT_FALSE(panes[3]->IsAutoHideMode());
    EXPECT_EQ(tabbed, TabbedOf(3));
    EXPECT_EQ(1, tabbed->GetTabCount());
    EXPECT_FALSE(tabbed->IsWindowVisible());
    given->DestroyWindow();
}

// In the gradient look the button of the pane that was the active tab as its group went into auto-hide mode keeps
// the highlight colours; the others, and the pane once it leaves auto-hide mode, take the plain ones.
TEST_F(TabbedPaneTest, TheGradientLookMarksTheButtonOfTheTabThatWasActive)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    for (int i = 1; i < 3; ++i)
        panes[i]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, i == 1, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(1, tabbed->GetTabWnd()->GetActiveTab());
    auto* strip = new CLxAutoHideDockBar;
    ASSERT_TRUE(strip->CreateDockBar(kBarAlignLeft | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), frame, 0));
    tabbed->SetAutoHideMode(TRUE, kBarAlignLeft, nullptr, FALSE);
    PumpThroughAppLoop();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
    auto* look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    g_globalUiData.bitsPerPixel = 32;
    look->RefreshColors();
    look->highlightGradientTopColor = RGB(250, 0, 0);
    look->highlightGradientBottomColor = RGB(0, 0, 250);
    look->barGradientStartColor = RGB(0, 250, 0);
    look->barGradientEndColor = RGB(250, 250, 0);
    // Buttons on the left strip: the gradient runs from left to right.
    const CRect area(0, 0, 40, 20);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CLxAutoHideButton* button = panes[i]->GetAutoHideButton();
        ASSERT_NE(nullptr, button);
        ASSERT_FALSE(button->IsHorizontal());
        TestSurface surface(area.Width(), area.Height());
        look->FillAutoHideButton(&surface.Dc(), area, button);
        const COLORREF left = i == 1 ? look->highlightGradientTopColor : look->barGradientEndColor;
        const COLORREF right = i == 1 ? look->highlightGradientBottomColor : look->barGradientStartColor;
        // The gradient reaches its end colours within a step.
        const auto close = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                       std::abs(GetBValue(a) - GetBValue(b)) <=
                   12;
        };
        EXPECT_TRUE(close(left, surface.Color(0, 10))) << std::hex << surface.Color(0, 10);
        EXPECT_TRUE(close(right, surface.Color(39, 10))) << std::hex << surface.Color(39, 10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_TRUE(panes[1]->IsActiveTabMarked());
    panes[1]->SetAutoHideMode(FALSE, kBarAlignLeft, nullptr, FALSE);
    PumpThroughAppLoop();
    EXPECT_FALSE(panes[1]->IsAutoHideMode());
    EXPECT_FALSE(panes[1]->IsActiveTabMarked());
}

// Closing one pane of an auto-hidden tab group takes that pane alone out of the strip: the others stay auto-hidden,
// slid in, in one group without it.
TEST_F(TabbedPaneTest, ClosingAPaneOfAnAutoHiddenGroupLeavesTheOthersInTheStrip)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    for (int i = 1; i < 3; ++i)
        panes[i]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, i == 1, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    AddAutoHideStrips();
    tabbed->SetAutoHideMode(TRUE, kBarAlignLeft, nullptr, FALSE);
    PumpThroughAppLoop();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(panes[i]->IsAutoHideMode()) << i;
    // Which pane closes, and the group flags (first, last) of the strips left, in their order.
    struct Step {
        int closed;
        std::vector<int> left;
        std::vector<std::array<int, 2>> flags;
    };
    const Step steps[] = {
        {1, {0, 2}, {{{1, 0}}, {{0, 1}}}},
        {0, {2}, {{{1, 1}}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.closed);
        panes[step.closed]->CloseBar();
        PumpThroughAppLoop();
        EXPECT_FALSE(panes[step.closed]->IsAutoHideMode());
        EXPECT_FALSE(panes[step.closed]->IsVisible());
        EXPECT_FALSE(panes[step.closed]->IsWindowVisible());
        int linked = 0;
        for (size_t i = 0; i < step.left.size(); ++i) {
            CLxDockingControlBar& pane = *panes[step.left[i]];
            SCOPED_TRACE(step.left[i]);
            EXPECT_TRUE(pane.IsAutoHideMode());
            EXPECT_FALSE(pane.IsWindowVisible()) << "docked open";
            CLxAutoHideToolBar* strip = pane.GetAutoHideToolBar();
            ASSERT_NE(nullptr, strip);
            EXPECT_TRUE(strip->IsWindowVisible());
            int first = 0, last = 0, link = 0;
            strip->GetGroupValues(first, last, link);
            EXPECT_EQ(step.flags[i][0], first != 0);
            EXPECT_EQ(step.flags[i][1], last != 0);
            linked += link != 0 ? 1 : 0;
        }
        EXPECT_EQ(1, linked) << "strips of the group that show their text";
    }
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

TEST_F(TabbedPaneTest, HidingOnePaneOfAMultiPaneFrameGivesItsPlaceToTheOtherAndFocusIsRemembered)
{
    MakePanes(kFloatMultiStyle, 2);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    const CRect first = ScreenRect(*panes[0]);
    panes[1]->ShowControlBar(FALSE, FALSE, FALSE);
    PumpThroughAppLoop();
    EXPECT_TRUE(multi->IsWindowVisible());
    EXPECT_TRUE(panes[0]->IsWindowVisible());
    EXPECT_FALSE(panes[1]->IsWindowVisible());
    EXPECT_EQ(1, multi->GetVisibleBarCount());
    // The remaining pane takes the hidden one's part of the frame.
    const CRect alone = ScreenRect(*panes[0]);
    EXPECT_GT(alone.Height(), first.Height());
    panes[1]->ShowControlBar(TRUE, FALSE, FALSE);
    PumpThroughAppLoop();
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    EXPECT_EQ(2, multi->GetVisibleBarCount());
    EXPECT_LT(ScreenRect(*panes[0]).Height(), alone.Height());
    panes[1]->SetFocus();
    EXPECT_EQ(panes[1]->GetSafeHwnd(), multi->lastFocusedPaneHandle);
}

// A shared frame's window text is that of the pane it was made for; the caption it draws follows its visible panes.
TEST_F(TabbedPaneTest, ASharedFrameKeepsTheWindowTextOfItsFirstPaneWhilePanesJoinOrHide)
{
    MakePanes(kFloatMultiStyle, 2);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    panes[0]->ShowControlBar(FALSE, FALSE, FALSE);
    PumpThroughAppLoop();
    ASSERT_EQ(1, multi->GetVisibleBarCount());
    CString text;
    multi->GetWindowText(text);
    EXPECT_STREQ(L"Folders", text.GetString());
    CString caption;
    multi->GetCaptionText(caption);
    EXPECT_STREQ(L"Output", caption.GetString());
}

namespace {

HWND g_refusedParent = nullptr;

// Refuses every window made as a child of g_refusedParent.
LRESULT CALLBACK RefuseChildren(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_refusedParent != nullptr &&
        reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent == g_refusedParent)
        return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// A pane that a shared frame cannot insert (its slider cannot be made) is answered "not inserted" and floats again
// in a frame of its own, out of the shared frame's tree.
TEST_F(TabbedPaneTest, APaneTheSharedFrameCannotInsertFloatsOnItsOwn)
{
    MakePanes(kFloatMultiStyle, 2);
    ASSERT_TRUE(panes[0]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    ASSERT_TRUE(panes[1]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[0]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    CLxMiniFrameWnd* own = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, own);
    ASSERT_NE(multi, own);
    const CRect target = ScreenRect(*panes[0]);
    ::SetCursorPos(target.CenterPoint().x, target.bottom - 6);
    g_refusedParent = multi->GetSafeHwnd();
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &RefuseChildren, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    const BOOL notInserted = multi->DockPaneAtCursor(panes[1].get());
    ::UnhookWindowsHookEx(hook);
    g_refusedParent = nullptr;
    EXPECT_TRUE(notInserted);
    PumpThroughAppLoop();
    EXPECT_EQ(own, panes[1]->GetParentMiniFrame());
    ASSERT_NE(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_TRUE(panes[1]->GetParentMiniFrame()->IsWindowVisible());
    EXPECT_EQ(panes[1].get(), panes[1]->GetParentMiniFrame()->GetFirstBar());
    EXPECT_EQ(1, multi->GetControlBarCount());
    EXPECT_EQ(nullptr, multi->GetContainerManager().GetControlBarList().Find(panes[1].get()));
}

// The messages of a double click on a pane's caption: press, release, double click, release.
void TabbedPaneTest::DoubleClickCaption(CLxDockingControlBar& pane)
{
    CPoint point = CaptionCenter(pane);
    pane.ScreenToClient(&point);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    pane.SendMessage(WM_LBUTTONUP, 0, at);
    pane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    pane.SendMessage(WM_LBUTTONUP, 0, at);
    PumpThroughAppLoop();
    frame->RecalcLayout();
}

TEST_F(TabbedPaneTest, ADoubleClickedCaptionDocksAPaneOutOfItsSharedFrame)
{
    MakePanes(kFloatMultiStyle, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignRight);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    ASSERT_EQ(multi, panes[1]->GetParentMiniFrame());
    DoubleClickCaption(*panes[1]);
    EXPECT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_NE(nullptr, panes[1]->GetDefaultSlider());
    EXPECT_EQ(kBarAlignRight, panes[1]->GetCurrentAlignment());
    ASSERT_TRUE(::IsWindow(multi->GetSafeHwnd()));
    EXPECT_EQ(multi, panes[0]->GetParentMiniFrame());
}

TEST_F(TabbedPaneTest, ADoubleClickedDockedPaneGoesBackIntoTheSharedFrameItCameFrom)
{
    MakePanes(kFloatMultiStyle, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignRight);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    DoubleClickCaption(*panes[1]);
    ASSERT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    ASSERT_TRUE(::IsWindow(multi->GetSafeHwnd()));
    DoubleClickCaption(*panes[1]);
    EXPECT_EQ(multi, panes[1]->GetParentMiniFrame());
    EXPECT_EQ(nullptr, panes[1]->GetDefaultSlider());
    EXPECT_EQ(2, multi->GetControlBarCount());
    EXPECT_TRUE(panes[1]->IsWindowVisible());
}

TEST_F(TabbedPaneTest, APaneRememberedAsATabInAMultiPaneFrameGoesBackAsATabOfItsNeighbour)
{
    MakePanes(kFloatMultiStyle, 3);
    DockPane(2, kBarAlignLeft);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    ASSERT_NE(nullptr, panes[2]->AttachToTabbedPane(panes[1].get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* first = TabbedOf(2);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(multi, first->GetParentMiniFrame());
    // Its tab double-clicked, the pane docks back where it was docked and remembers the tab it was.
    const int index = first->GetTabWnd()->FindTabByHwnd(panes[2]->GetSafeHwnd());
    ASSERT_GE(index, 0);
    ASSERT_TRUE(first->FloatTab(panes[2].get(), index, DockMethodDoubleClick, FALSE));
    PumpThroughAppLoop();
    ASSERT_EQ(nullptr, panes[2]->GetParentMiniFrame());
    EXPECT_TRUE(multi->AddRecentPane(panes[2].get()));
    PumpThroughAppLoop();
    CLxBaseTabbedBar* tabbed = TabbedOf(2);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_EQ(nullptr, TabbedOf(0));
    EXPECT_EQ(multi, tabbed->GetParentMiniFrame());
    EXPECT_EQ(2, multi->GetControlBarCount());
}

TEST_F(TabbedPaneTest, AnOutlineDraggedMultiPaneFrameDocksItsOnlyPaneThoughItIsHidden)
{
    MakePanes(kFloatMultiStyle, 2);
    DockPane(1, kBarAlignLeft);
    ASSERT_TRUE(panes[0]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[0]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    ASSERT_EQ(1, multi->GetControlBarCount());
    // Hidden, as an outline drag may leave it.
    panes[0]->ShowWindow(SW_HIDE);
    const CRect target = ScreenRect(*panes[1]);
    ::SetCursorPos(target.right - 6, target.CenterPoint().y);
    EXPECT_FALSE(multi->DockOnTarget(1, panes[1].get()));
    PumpThroughAppLoop();
    frame->RecalcLayout();
    EXPECT_EQ(nullptr, panes[0]->GetParentMiniFrame());
    EXPECT_NE(nullptr, panes[0]->GetDefaultSlider());
    EXPECT_EQ(panes[1]->GetDefaultSlider(), panes[0]->GetDefaultSlider());
    EXPECT_TRUE(panes[0]->IsWindowVisible());
}

TEST_F(TabbedPaneTest, AMultiPaneFrameWhoseVisiblePaneBecomesATabGoesBackToWhereItsDragStarted)
{
    MakePanes(kFloatMultiStyle, 3);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    DockPane(2, kBarAlignLeft);
    panes[1]->ShowControlBar(FALSE, FALSE, FALSE);
    PumpThroughAppLoop();
    multi->StoreRecentFloatRect();
    const CRect start = ScreenRect(*multi);
    // Dragged elsewhere, then dropped as a tab: the hidden pane keeps the frame.
    multi->SetWindowPos(nullptr, start.left + 150, start.top + 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(multi->DockOnTarget(2, panes[2].get()));
    PumpThroughAppLoop();
    ASSERT_NE(nullptr, TabbedOf(0));
    EXPECT_EQ(TabbedOf(0), TabbedOf(2));
    ASSERT_TRUE(::IsWindow(multi->GetSafeHwnd()));
    EXPECT_EQ(multi, panes[1]->GetParentMiniFrame());
    EXPECT_FALSE(multi->IsWindowVisible());
    EXPECT_EQ(start, ScreenRect(*multi));
}

TEST_F(TabbedPaneTest, ATabWithoutItsOwnLabelFollowsItsPanesText)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    CLxPaneTabWindow* tabs = TabbedOf(0)->GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    const int index = tabs->FindTabByHwnd(panes[0]->GetSafeHwnd());
    ASSERT_GE(index, 0);
    panes[0]->SetWindowText(L"Renamed");
    CString label;
    ASSERT_TRUE(tabs->GetTabLabel(index, label));
    EXPECT_EQ(CString(L"Renamed"), label);
}

TEST_F(TabbedPaneTest, EscOnATabCancelsThePendingDragOfItsTabbedPane)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = TabbedOf(1);
    ASSERT_NE(nullptr, tabbed);
    MSG esc = {panes[1]->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001};
    // Without a pending drag nothing is cancelled: the key ends in the bar's dialog keys.
    EXPECT_TRUE(panes[1]->PreTranslateMessage(&esc));
    MSG early = {};
    EXPECT_FALSE(::PeekMessage(&early, tabbed->GetSafeHwnd(), WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE));
    const int caption = tabbed->GetCaptionHeight();
    ASSERT_GT(caption, 0);
    tabbed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, static_cast<WORD>(-caption / 2)));
    EXPECT_TRUE(panes[1]->PreTranslateMessage(&esc));
    MSG posted = {};
    EXPECT_TRUE(::PeekMessage(&posted, tabbed->GetSafeHwnd(), WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE));
    tabbed->SendMessage(WM_CANCELMODE);
    PumpThroughAppLoop();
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
    ApplySavedLayout(path);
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

// A tabbed pane read back is made at the size it was saved with, not at the rectangle its fresh object restores to,
// and the layout keeps it at that size.
TEST_F(TabbedPaneTest, ATabbedPaneReadBackIsMadeAtItsSavedSizeWhateverItsObjectRestoresTo)
{
    DockStateProfile path;
    auto makeTwoPanes = [this] {
        for (int i = 0; i < 2; ++i) {
            auto pane = std::make_unique<CSizedTabsPane>();
            ASSERT_TRUE(pane->CreatePaneAtRect(L"Pane", frame, CRect(0, 0, 180, 160), TRUE, kFirstPaneId + i,
                                               WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
            pane->SetEnabledAlignment(kBarAlignAny);
            pane->UseSizedTabbedBars();
            panes.push_back(std::move(pane));
        }
    };
    ASSERT_NO_FATAL_FAILURE(makeTwoPanes());
    DockPane(0, kBarAlignLeft);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    frame->RecalcLayout();
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CSizedTabbedBar, TabbedOf(0)));
    const CRect savedTabbed = ScreenRect(*TabbedOf(0));
    ASSERT_NE(CSizedTabbedBar::kOwnRect.Size(), savedTabbed.Size());
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_NO_FATAL_FAILURE(makeTwoPanes());
    DockPane(0, kBarAlignRight);
    DockPane(1, kBarAlignRight);
    CSizedTabbedBar::createdAt.clear();
    ApplySavedLayout(path);
    ASSERT_EQ(1u, CSizedTabbedBar::createdAt.size());
    EXPECT_EQ(savedTabbed.Size(), CSizedTabbedBar::createdAt[0].Size());
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_EQ(savedTabbed, ScreenRect(*tabbed));
    CSizedTabbedBar::createdAt.clear();
}

TEST_F(TabbedPaneTest, ATabbedPaneSavedHiddenIsReadBackHidden)
{
    DockStateProfile path;
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignLeft);
    DockPane(2, kBarAlignBottom);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    frame->RecalcLayout();
    ASSERT_NE(nullptr, TabbedOf(0));
    TabbedOf(0)->ShowControlBar(FALSE, FALSE, FALSE);
    frame->RecalcLayout();
    ASSERT_FALSE(TabbedOf(0)->IsVisible());
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    MakePanes(0, 3);
    for (int i = 0; i < 3; ++i)
        DockPane(i, kBarAlignRight);
    ApplySavedLayout(path);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_FALSE(tabbed->IsVisible());
    EXPECT_FALSE(tabbed->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(panes[2]->IsVisible());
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
    ASSERT_TRUE(PutBesideInFrame(multi, 2, 3));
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

// Closing the print preview shows again the panes it hid, and only those: the frame shows what it showed before.
TEST_F(TabbedPaneTest, ClosingThePrintPreviewShowsAgainExactlyThePanesItHid)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    DockPane(2, kBarAlignRight);
    panes[2]->ShowControlBar(FALSE, FALSE, FALSE);
    auto* printView = new CTestPrintView;
    ASSERT_TRUE(printView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                  AFX_IDW_PANE_FIRST + 10, nullptr));
    frame->SetActiveView(printView);
    frame->RecalcLayout();
    PumpThroughAppLoop();
    const bool shownBefore[] = {true, true, false};
    const CRect placesBefore[] = {ScreenRect(*panes[0]), ScreenRect(*panes[1])};
    ASSERT_TRUE(printView->DoPrintPreview(printView, RUNTIME_CLASS(CPreviewView), nullptr));
    PumpThroughAppLoop();
    auto* preview = DYNAMIC_DOWNCAST(CPreviewView, frame->GetActiveView());
    ASSERT_NE(nullptr, preview);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panes[i]->IsVisible()) << "pane " << i << " shown during the preview";
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    PumpThroughAppLoop();
    EXPECT_EQ(printView, frame->GetActiveView());
    EXPECT_FALSE(frame->GetDockManager().previewMode);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shownBefore[i], panes[i]->IsVisible() != FALSE);
        EXPECT_EQ(shownBefore[i], panes[i]->IsWindowVisible() != FALSE);
    }
    EXPECT_TRUE(frame->GetDockManager().GetPreviewHiddenBars().IsEmpty());
    // The panes take their places again.
    EXPECT_EQ(placesBefore[0], ScreenRect(*panes[0]));
    EXPECT_EQ(placesBefore[1], ScreenRect(*panes[1]));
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

// With the frames area registered, tabbed panes name the plain tab window class; a pane makes its tab window of the
// class named and is not made when the class is no tab window class, or none.
TEST_F(TabbedPaneTest, ATabbedPaneMakesItsTabWindowOfTheNamedClassOnly)
{
    EXPECT_EQ(RUNTIME_CLASS(CLxTabWnd), CLxTabbedControlBar::tabWindowClass);
    lxtest::Restore keepTabClass(CLxTabbedControlBar::tabWindowClass);
    struct Case {
        CRuntimeClass* tabClass;
        BOOL made;
    };
    const Case cases[] = {{RUNTIME_CLASS(CLxTabWnd), TRUE}, {RUNTIME_CLASS(CWnd), FALSE}, {nullptr, FALSE}};
    UINT id = 0x4310;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabClass != nullptr ? c.tabClass->m_lpszClassName : "none");
        CLxTabbedControlBar::tabWindowClass = c.tabClass;
        auto bar = std::make_unique<CLxTabbedControlBar>(FALSE);
        EXPECT_EQ(c.made, bar->CreatePaneAtRect(L"Tabs", frame, CRect(0, 0, 200, 150), TRUE, id++));
        if (c.made) {
            EXPECT_NE(nullptr, dynamic_cast<CLxTabWnd*>(bar->GetTabWnd()));
            bar->DestroyWindow();
        }
    }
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

namespace {

// A child window of a pane that counts the look-change messages it receives.
class LookCountingChild : public CWnd {
public:
    BOOL Create(CWnd* parent)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), parent, 0x7101);
    }
    int received = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CLxVisualManager::ChangeMessage())
            ++received;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(TabbedPaneTest, LookChangeReachesTheWindowsOfEveryPaneOfAMultiPaneFrame)
{
    MakePanes(kFloatMultiStyle, 2);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    ASSERT_EQ(2, multi->GetControlBarCount());
    LookCountingChild children[2];
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(children[i].Create(panes[i].get()));
    multi->SendMessage(CLxVisualManager::ChangeMessage());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(1, children[i].received);
        children[i].DestroyWindow();
    }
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

namespace {

// A point on a mini frame's caption, in screen coordinates.
CPoint FrameCaptionGrip(CLxMiniFrameWnd& miniFrame)
{
    CRect caption;
    miniFrame.GetCaptionRect(caption);
    return ScreenRect(miniFrame).TopLeft() + CPoint(30, caption.CenterPoint().y);
}

// The centre of a marker of the central group, in screen coordinates.
CPoint CentralMarkerCenter(const CLxSmartDockingManager& smart, int number)
{
    CRect box;
    ::GetRgnBox(smart.GetMarker(number)->GetShape(), box);
    CRect group;
    smart.GetCentralGroup()->GetWindowRect(group);
    return group.TopLeft() + box.CenterPoint();
}

// The command ids and texts of a menu, in order.
std::vector<std::pair<UINT, CString>> MenuItems(HMENU menu)
{
    std::vector<std::pair<UINT, CString>> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        items.emplace_back(::GetMenuItemID(menu, i), CString(text));
    }
    return items;
}

} // namespace

// In smart mode a floating pane takes another as a tab inside its own mini frame: dropped on that frame's caption
// or on the centre marker over the pane. A bar without the multi-float style may not join a floating pane and
// goes on floating where it was released.
TEST_F(TabbedPaneTest, PaneDroppedOnAFloatingPaneJoinsItAsATabInItsMiniFrame)
{
    const struct Case {
        const char* name;
        DWORD style;
        BOOL onCentreMarker;
        BOOL joins;
    } cases[] = {
        {"the caption of its mini frame", kFloatMultiStyle, FALSE, TRUE},
        {"the centre marker over it", kFloatMultiStyle, TRUE, TRUE},
        {"the caption, by a bar that may not join a floating pane", 0, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxDockManager::SetDefaultDockingMode(DockingModeSmart);
        MakePanes(c.style, 2);
        ASSERT_TRUE(panes[0]->FloatControlBar(CRect(320, 160, 560, 420), DockMethodUnknown, true));
        ASSERT_TRUE(panes[1]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
        CLxMiniFrameWnd* host = panes[0]->GetParentMiniFrame();
        CLxMiniFrameWnd* moving = panes[1]->GetParentMiniFrame();
        ASSERT_NE(nullptr, host);
        ASSERT_NE(nullptr, moving);
        ASSERT_NE(host, moving);
        const HWND movingHandle = moving->GetSafeHwnd();
        PumpThroughAppLoop();
        PaneMouse mouse;
        const CPoint grip = FrameCaptionGrip(*moving);
        mouse.PressOn(*moving, grip);
        mouse.MoveTo(grip + CPoint(6, 6));
        if (c.onCentreMarker) {
            mouse.MoveTo(ScreenRect(*panes[0]).CenterPoint() + CPoint(0, 30));
            CLxSmartDockingManager* smart = frame->GetDockManager().GetSmartDockingManager();
            ASSERT_NE(nullptr, smart);
            ASSERT_TRUE(smart->GetCentralGroup()->IsCentreEnabled());
            mouse.MoveTo(CentralMarkerCenter(*smart, SmartMarkerCentre));
            EXPECT_EQ(SmartMarkerCentre, smart->GetHighlightedMarker());
        } else {
            mouse.MoveTo(FrameCaptionGrip(*host));
        }
        mouse.Release();
        PumpThroughAppLoop();
        CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
        CLxBaseTabbedBar* tabbed = TabbedOf(0);
        if (c.joins) {
            ASSERT_NE(nullptr, tabbed);
            EXPECT_EQ(tabbed, TabbedOf(1));
            EXPECT_EQ(2, tabbed->GetTabCount());
            EXPECT_EQ(host, tabbed->GetParentMiniFrame());
            EXPECT_TRUE(host->IsWindowVisible());
            EXPECT_FALSE(::IsWindow(movingHandle) && ::IsWindowVisible(movingHandle));
        } else {
            EXPECT_EQ(nullptr, tabbed);
            EXPECT_EQ(nullptr, TabbedOf(1));
            EXPECT_EQ(host, panes[0]->GetParentMiniFrame());
            EXPECT_EQ(moving, panes[1]->GetParentMiniFrame());
            EXPECT_TRUE(moving->IsWindowVisible());
        }
        CloseFrame();
        OpenFrame();
    }
}

// Panes dropped as tabs onto a floating pane, and onto the floating tabbed pane that makes, stay in the register of
// floating bars under their ids.
TEST_F(TabbedPaneTest, PanesTabbedIntoAFloatingTabbedPaneStayRegisteredAsFloating)
{
    MakePanes(kFloatMultiStyle, 3);
    ASSERT_TRUE(panes[0]->FloatControlBar(CRect(320, 160, 560, 420), DockMethodUnknown, true));
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(panes[i]->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
        // As the end of a drag onto the floating pane's caption does it.
        panes[i]->UndockControlBar(TRUE);
        ASSERT_EQ(panes[i].get(), panes[i]->AttachToTabbedPane(panes[0].get(), DockMethodOutline, TRUE, nullptr));
        PumpThroughAppLoop();
    }
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(3, tabbed->GetTabCount());
    ASSERT_NE(nullptr, tabbed->GetParentMiniFrame());
    CObList floating;
    CLxMiniFrameWnd::GetFloatingBars(floating, nullptr, TRUE);
    CLxDockManager& manager = frame->GetDockManager();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panes[i].get(), CLxMiniFrameWnd::FindFloatingBarById(kFirstPaneId + i));
        EXPECT_NE(nullptr, floating.Find(panes[i].get()));
        EXPECT_EQ(panes[i].get(), manager.FindBarById(kFirstPaneId + i, TRUE));
    }
}

// A tab of a docked tabbed pane records the place of that pane, in the slider that holds it.
TEST_F(TabbedPaneTest, ATabRecordsTheDockedPlaceOfItsTabbedPane)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    CLxSlider* slider = tabbed->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    CLxRecentDockInfo& info = tabbed->GetRecentDockInfo();
    info.recentSlider = nullptr;
    info.recentAlignment = 0;
    panes[1]->StoreRecentDockPosition();
    EXPECT_EQ(slider->GetSafeHwnd(), info.recentSlider);
    EXPECT_EQ(kBarAlignLeft, info.recentAlignment);
}

// A multi-pane frame dropped at a frame edge docks its whole tree under one new slider: the pane beside the first
// stays beside it and the pane below both stays below; the arrangement is saved and read back as it stands.
TEST_F(TabbedPaneTest, ImmediateDragOfAMultiPaneFrameGoesOnWithItsFirstPaneOnceDocked)
{
    struct DelayScope {
        const int saved = g_dockDelayPane;
        ~DelayScope() { g_dockDelayPane = saved; }
    } delayScope;
    g_dockDelayPane = 0;
    MakePanes(kFloatMultiStyle, 2);
    for (auto& pane : panes)
        pane->SetDockingMode(DockingModeImmediate);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    CRect frameClient;
    frame->GetClientRect(frameClient);
    frame->ClientToScreen(frameClient);
    PaneMouse mouse;
    const CPoint grip = FrameCaptionGrip(*multi);
    mouse.PressOn(*multi, grip);
    mouse.MoveTo(grip + CPoint(6, 6));
    mouse.MoveTo(CPoint(frameClient.left + 4, frameClient.CenterPoint().y));
    // Docked at the edge with the button still down: the first pane holds the drag.
    EXPECT_EQ(nullptr, panes[0]->GetParentMiniFrame());
    EXPECT_EQ(panes[0]->GetSafeHwnd(), ::GetCapture());
    mouse.Release();
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, ::GetCapture());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nullptr, panes[i]->GetParentMiniFrame());
        EXPECT_EQ(kBarAlignLeft, panes[i]->GetCurrentAlignment());
    }
}

TEST_F(TabbedPaneTest, WholeMultiPaneFrameDocksAtAnEdgeAsItsOwnTreeAndIsReadBack)
{
    DockStateProfile path;
    MakePanes(kFloatMultiStyle, 3);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    ASSERT_TRUE(PutBesideInFrame(multi, 0, 2));
    ASSERT_EQ(3, multi->GetVisibleBarCount());
    // Floating: 0 and 2 side by side on top, 1 below them across the whole width.
    ASSERT_EQ(ScreenRect(*panes[0]).top, ScreenRect(*panes[2]).top);
    ASSERT_LT(ScreenRect(*panes[0]).bottom, ScreenRect(*panes[1]).top + 1);

    CRect frameClient;
    frame->GetClientRect(frameClient);
    frame->ClientToScreen(frameClient);
    PaneMouse mouse;
    const CPoint grip = FrameCaptionGrip(*multi);
    mouse.PressOn(*multi, grip);
    mouse.MoveTo(CPoint(frameClient.left + 4, frameClient.CenterPoint().y));
    mouse.Release();
    PumpThroughAppLoop();
    frame->RecalcLayout();

    auto expectTree = [&](const char* when) {
        SCOPED_TRACE(when);
        CLxSlider* slider = panes[0]->GetDefaultSlider();
        ASSERT_NE(nullptr, slider);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(nullptr, panes[i]->GetParentMiniFrame());
            EXPECT_EQ(slider, panes[i]->GetDefaultSlider());
            EXPECT_EQ(kBarAlignLeft, panes[i]->GetCurrentAlignment());
            EXPECT_TRUE(panes[i]->IsWindowVisible());
        }
        EXPECT_EQ(3, slider->GetContainerManager()->GetControlBarList().GetCount());
        const CRect a = ScreenRect(*panes[0]);
        const CRect b = ScreenRect(*panes[1]);
        const CRect c = ScreenRect(*panes[2]);
        EXPECT_EQ(a.top, c.top);
        EXPECT_LT(a.right, c.left + 1);
        EXPECT_LT(a.bottom, b.top + 1);
        EXPECT_LT(c.bottom, b.top + 1);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(c.right, b.right);
        CRect client;
        frame->GetClientRect(client);
        frame->ClientToScreen(client);
        EXPECT_EQ(client.left, a.left);
        EXPECT_GT(a.Width(), 30);
        EXPECT_GT(c.Width(), 30);
    };
    expectTree("docked");
    std::array<CRect, 3> saved;
    for (int i = 0; i < 3; ++i)
        saved[i] = ScreenRect(*panes[i]);
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    MakePanes(kFloatMultiStyle, 3);
    ApplySavedLayout(path);
    expectTree("read back");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved[i], ScreenRect(*panes[i])) << i;
}

// The pane and its side, tab strip or caption under points of a multi-pane frame's tree.
TEST_F(TabbedPaneTest, HitTestOfAMultiPaneTreeNamesThePaneAndTheSideUnderAPoint)
{
    MakePanes(kFloatMultiStyle, 2);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    const CRect top = ScreenRect(*panes[0]);
    const CRect bottom = ScreenRect(*panes[1]);
    const int caption = panes[0]->GetCaptionHeight();
    const struct Case {
        const char* name;
        CPoint point;
        int pane;
        DWORD side;
        BOOL onCaption;
    } cases[] = {
        {"left band of the upper pane", CPoint(top.left + 4, top.CenterPoint().y), 0, kBarAlignLeft, FALSE},
        {"right band of the upper pane", CPoint(top.right - 4, top.CenterPoint().y), 0, kBarAlignRight, FALSE},
        {"bottom band of the upper pane", CPoint(top.CenterPoint().x, top.bottom - 4), 0, kBarAlignBottom, FALSE},
        {"caption of the lower pane", CPoint(bottom.left + 24, bottom.top + caption / 2 + 1), 1, 0, TRUE},
        {"just below the lower pane's caption", CPoint(bottom.CenterPoint().x, bottom.top + caption + 4), 1,
         kBarAlignTop, FALSE},
        {"deep inside the upper pane", top.CenterPoint() + CPoint(0, caption / 2), -1, 0, FALSE},
        {"outside the frame", CPoint(top.left - 60, top.top), -1, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxDockingControlBar* pane = nullptr;
        DWORD side = 0xFFFF;
        BOOL onTabs = TRUE;
        BOOL onCaption = FALSE;
        // A point over no pane still answers TRUE, with no pane.
        EXPECT_TRUE(CLxDockingTargets::HitTestBarContainer(&multi->GetContainerManager(), c.point, pane, side, onTabs,
                                                           onCaption));
        EXPECT_EQ(c.pane >= 0 ? panes[c.pane].get() : nullptr, pane);
        EXPECT_EQ(c.side, side);
        EXPECT_EQ(c.onCaption, onCaption);
        EXPECT_FALSE(onTabs);
    }
}

// The caption of a floating frame that shows one pane names that pane as on its caption, so a dragged pane can
// join it as a tab there.
TEST_F(TabbedPaneTest, HitTestOnTheCaptionOfASinglePaneFrameNamesItsPane)
{
    MakePanes(kFloatMultiStyle, 1);
    ASSERT_TRUE(panes[0]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[0]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    PumpThroughAppLoop();
    CRect caption;
    multi->GetCaptionRect(caption);
    const CPoint point = ScreenRect(*multi).TopLeft() + CPoint(30, caption.CenterPoint().y);
    ASSERT_EQ(HTCAPTION, multi->HitTestFrame(point));
    CLxDockingControlBar* pane = nullptr;
    DWORD side = 0xFFFF;
    BOOL onTabs = TRUE;
    BOOL onCaption = FALSE;
    EXPECT_TRUE(
        CLxDockingTargets::HitTestBarContainer(&multi->GetContainerManager(), point, pane, side, onTabs, onCaption));
    EXPECT_EQ(panes[0].get(), pane);
    EXPECT_TRUE(onCaption);
    EXPECT_FALSE(onTabs);
    EXPECT_EQ(0u, side);
}

namespace {

// A shared frame whose caption is only the left half of its caption strip.
class HalfCaptionFrame : public CLxMultiMiniFrameWnd {
public:
    void GetCaptionRect(CRect& rect) const override
    {
        CLxMultiMiniFrameWnd::GetCaptionRect(rect);
        rect.right = rect.left + rect.Width() / 2;
    }
};

class HalfCaptionPane : public CLxDockingControlBar {
protected:
    CLxMiniFrameWnd* CreateDefaultMiniFrame(CRect rect) override { return CreateMiniFrame(new HalfCaptionFrame, rect); }
};

} // namespace

// The pane under a point of a shared frame's caption is found through the frame's own caption rectangle.
TEST_F(TabbedPaneTest, ThePaneUnderACaptionPointIsFoundThroughTheFramesOwnCaptionRectangle)
{
    auto owned = std::make_unique<HalfCaptionPane>();
    HalfCaptionPane* pane = owned.get();
    ASSERT_TRUE(pane->CreatePaneAtRect(L"Half", frame, CRect(0, 0, 180, 160), TRUE, kFirstPaneId,
                                       WS_CHILD | WS_VISIBLE | kBarAlignLeft | kFloatMultiStyle, 0x20, 0x0F));
    panes.push_back(std::move(owned));
    ASSERT_TRUE(pane->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    auto* multi = dynamic_cast<HalfCaptionFrame*>(pane->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    PumpThroughAppLoop();
    CRect caption;
    multi->CLxMultiMiniFrameWnd::GetCaptionRect(caption);
    const CRect window = ScreenRect(*multi);
    const struct {
        int x;
        BOOL found;
    } cases[] = {{caption.left + 10, TRUE}, {caption.right - 10, FALSE}};
    for (const auto& c : cases) {
        CLxDockingControlBar* found = nullptr;
        const CPoint point = window.TopLeft() + CPoint(c.x, caption.CenterPoint().y);
        EXPECT_EQ(c.found, multi->GetContainerManager().ControlBarFromCaptionPoint(point, found)) << c.x;
        EXPECT_EQ(c.found ? pane : nullptr, found) << c.x;
    }
}

// The bar menu lists each tab of a tabbed pane as its own item (the tabbed pane none); choosing a tab's item hides
// that tab and the next build shows it unchecked.
TEST_F(TabbedPaneTest, BarMenuListsTheTabsOfATabbedPaneAndHidesTheChosenOne)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignLeft);
    DockPane(2, kBarAlignBottom);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    CLxDockManager& manager = frame->GetDockManager();
    manager.barMenuEnabled = TRUE;
    HMENU menu = ::CreatePopupMenu();
    manager.BuildBarMenu(menu, FALSE);
    const std::vector<std::pair<UINT, CString>> items = MenuItems(menu);
    ::DestroyMenu(menu);
    auto find = [&](UINT id) {
        return std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.first == id; });
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(1, find(kFirstPaneId + i));
    }
    EXPECT_EQ(0, find(static_cast<UINT>(tabbed->GetDlgCtrlID())));
    const auto folders =
        std::find_if(items.begin(), items.end(), [](const auto& i) { return i.first == kFirstPaneId; });
    ASSERT_NE(items.end(), folders);
    EXPECT_EQ(CString(L"Folders"), folders->second);
    ASSERT_NE(items.end(), folders + 1);
    EXPECT_EQ(kFirstPaneId + 1, (folders + 1)->first) << "the tabs follow each other in tab order";

    // The first tab's item: the tab hides, the tabbed pane stays with the other tab.
    ASSERT_TRUE(manager.OnBarMenuCommand(kFirstPaneId, 0, nullptr, nullptr));
    EXPECT_FALSE(tabbed->GetTabWnd()->IsTabVisible(0));
    EXPECT_FALSE(panes[0]->IsVisible());
    EXPECT_TRUE(tabbed->IsWindowVisible());
    EXPECT_EQ(1, tabbed->GetVisibleTabCount());
    // The map was emptied: the same command is not claimed until the menu is built again.
    EXPECT_FALSE(manager.OnBarMenuCommand(kFirstPaneId, 0, nullptr, nullptr));
    menu = ::CreatePopupMenu();
    manager.BuildBarMenu(menu, FALSE);
    ::DestroyMenu(menu);
    ASSERT_TRUE(manager.OnBarMenuCommand(kFirstPaneId, 0, nullptr, nullptr));
    EXPECT_TRUE(tabbed->GetTabWnd()->IsTabVisible(0));
    EXPECT_TRUE(panes[0]->IsVisible());
}

// In immediate mode a pane whose mini frame comes over a docked pane's caption joins it as a tab once the docking
// delay has passed (none here); the drag goes on with the new tab, which stays one when the button is released there.
TEST_F(TabbedPaneTest, ImmediateDragOverACaptionMakesATabThatStays)
{
    struct DelayScope {
        const int saved = g_dockDelayPane;
        ~DelayScope() { g_dockDelayPane = saved; }
    } delayScope;
    g_dockDelayPane = 0;
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    panes[1]->SetDockingMode(DockingModeImmediate);
    ASSERT_TRUE(panes[1]->FloatControlBar(CRect(300, 200, 480, 360), DockMethodUnknown, true));
    PumpThroughAppLoop();
    CLxMiniFrameWnd* miniFrame = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    const HWND miniFrameHandle = miniFrame->GetSafeHwnd();
    PaneMouse mouse;
    const CPoint grip = FrameCaptionGrip(*miniFrame);
    mouse.PressOn(*miniFrame, grip);
    mouse.MoveTo(grip + CPoint(6, 6));
    mouse.MoveTo(CaptionCenter(*panes[0]));
    ASSERT_NE(nullptr, TabbedOf(1));
    EXPECT_EQ(panes[1]->GetSafeHwnd(), ::GetCapture());
    mouse.MoveTo(CaptionCenter(*panes[0]) + CPoint(2, 0));
    EXPECT_EQ(panes[1]->GetSafeHwnd(), ::GetCapture());
    mouse.Release();
    PumpThroughAppLoop();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    EXPECT_EQ(tabbed, TabbedOf(1));
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_FALSE(::IsWindow(miniFrameHandle) && ::IsWindowVisible(miniFrameHandle));
}

// The side of a docked tabbed pane a point designates: the caption widens the top band and the tab strip at the
// bottom moves the bottom band above it; deep inside, or with the side masked out, none.
TEST_F(TabbedPaneTest, DockingSideOfATabbedPaneCountsItsCaptionAndTabStrip)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    const CRect rect = ScreenRect(*tabbed);
    CRect top;
    CRect strip;
    tabbed->GetTabArea(top, strip);
    ASSERT_FALSE(strip.IsRectEmpty());
    const int caption = tabbed->GetCaptionHeight();
    ASSERT_GT(caption, 0);
    const int x = rect.CenterPoint().x;
    const struct Case {
        const char* name;
        CPoint point;
        DWORD mask;
        BOOL found;
        DWORD side;
    } cases[] = {
        {"on the caption", CPoint(x, rect.top + caption / 2), kBarAlignAny, TRUE, kBarAlignTop},
        {"just below the caption", CPoint(x, rect.top + caption + 10), kBarAlignAny, TRUE, kBarAlignTop},
        {"just above the tab strip", CPoint(x, strip.top - 10), kBarAlignAny, TRUE, kBarAlignBottom},
        {"deep inside", CPoint(x, rect.CenterPoint().y), kBarAlignAny, FALSE, 0},
        {"the left band", CPoint(rect.left + 3, rect.CenterPoint().y), kBarAlignAny, TRUE, kBarAlignLeft},
        {"the left band, left masked out", CPoint(rect.left + 3, rect.CenterPoint().y), kBarAlignRight, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD side = 0xFFFF;
        EXPECT_EQ(c.found, CLxDockingTargets::ComputeDockingRect(c.point, tabbed, g_dockSensitivity,
                                                                 &frame->GetDockManager(), FALSE, side, c.mask));
        EXPECT_EQ(c.side, side);
    }
    // Without a bar the rectangle given is tested; with neither, nothing.
    DWORD side = 0;
    EXPECT_TRUE(CLxDockingTargets::ComputeDockingRect(CPoint(rect.left + 3, rect.CenterPoint().y), nullptr,
                                                      g_dockSensitivity, nullptr, FALSE, side, kBarAlignAny, &rect));
    EXPECT_EQ(kBarAlignLeft, side);
    EXPECT_FALSE(CLxDockingTargets::ComputeDockingRect(rect.CenterPoint(), nullptr, g_dockSensitivity, nullptr, FALSE,
                                                       side, kBarAlignAny));
}

TEST_F(TabbedPaneTest, APreviewOverATabbedPaneWhoseStripShowsIsAPlaceholderTabLabelledWithTheDraggedPane)
{
    MakePanes(0, 4);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    DockPane(2, kBarAlignRight);
    DockPane(3, kBarAlignTop);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_TRUE(CLxDragFrameImpl::TabStripShows(tabbed));
    EXPECT_FALSE(CLxDragFrameImpl::TabStripShows(panes[3].get()));

    CLxDragFrameImpl drag;
    drag.BindToWindow(panes[2].get());
    ASSERT_NE(nullptr, drag.dockManager);
    drag.ShowTabPreview(tabbed);
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    ASSERT_EQ(3, tabs->GetTabCount());
    EXPECT_EQ(2, drag.previewTabIndex);
    EXPECT_EQ(tabbed, drag.tabPreviewPane);
    EXPECT_FALSE(drag.tabOutlineDrawn);
    CString label;
    ASSERT_TRUE(tabs->GetTabLabel(2, label));
    EXPECT_EQ(CString(L"Search"), label);
    CWnd* placeholder = tabs->GetTabWnd(2);
    ASSERT_NE(nullptr, placeholder);
    EXPECT_TRUE(placeholder->IsKindOf(RUNTIME_CLASS(CLxDummyDockingControlBar)));
    // A second preview on the same pane adds nothing.
    drag.ShowTabPreview(tabbed);
    EXPECT_EQ(3, tabs->GetTabCount());

    drag.HideTabPreview();
    EXPECT_EQ(2, tabs->GetTabCount());
    EXPECT_EQ(-1, drag.previewTabIndex);
    EXPECT_EQ(nullptr, drag.tabPreviewPane);
    EXPECT_EQ(panes[0].get(), tabbed->GetTabPane(0));
    EXPECT_EQ(panes[1].get(), tabbed->GetTabPane(1));

    // Over a plain pane the preview stays the tab-shaped outline.
    drag.ShowTabPreview(panes[3].get());
    EXPECT_EQ(1, drag.previewTabIndex);
    EXPECT_TRUE(drag.tabOutlineDrawn);
    drag.HideTabPreview();
    EXPECT_FALSE(drag.tabOutlineDrawn);
    EXPECT_EQ(2, tabs->GetTabCount());
}

// The placeholder tab of a preview belongs to the frame the application set as every window's top-level frame;
// without one, to the dragged pane's frame.
TEST_F(TabbedPaneTest, PreviewPlaceholderBelongsToTheTopLevelFrameSetByTheApplication)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    DockPane(2, kBarAlignRight);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    CTestHostFrame chosen;
    ASSERT_TRUE(chosen.CreateHost(L"Chosen", CRect(0, 0, 200, 150)));
    for (CFrameWnd* set : {static_cast<CFrameWnd*>(&chosen), static_cast<CFrameWnd*>(nullptr)}) {
        SCOPED_TRACE(set != nullptr ? "set" : "not set");
        g_pTopLevelFrame = set;
        CLxDragFrameImpl drag;
        drag.BindToWindow(panes[2].get());
        drag.ShowTabPreview(tabbed);
        g_pTopLevelFrame = nullptr;
        ASSERT_NE(nullptr, drag.placeholder);
        EXPECT_EQ(set != nullptr ? static_cast<CWnd*>(set) : static_cast<CWnd*>(frame), drag.placeholder->GetOwner());
        drag.HideTabPreview();
    }
    chosen.DestroyHost();
}

// A pane destroyed while it is a tab leaves its tabbed pane: no tab is left with a window that is gone.
TEST_F(TabbedPaneTest, ATabDestroyedLeavesItsTabbedPane)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    DockPane(2, kBarAlignBottom);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    ASSERT_EQ(panes[2].get(), panes[2]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(3, tabbed->GetTabCount());
    const HWND tabbedHandle = tabbed->GetSafeHwnd();

    panes[1]->DestroyWindow();
    PumpThroughAppLoop();
    ASSERT_TRUE(::IsWindow(tabbedHandle));
    ASSERT_EQ(2, tabbed->GetTabCount());
    EXPECT_EQ(panes[0].get(), tabbed->GetTabPane(0));
    EXPECT_EQ(panes[2].get(), tabbed->GetTabPane(1));
    frame->RecalcLayout();
    tabbed->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The tabs' panes destroyed one after the other: the tabbed pane keeps going while a tab is left, and once the
// last one is destroyed the emptied pane leaves its place and destroys itself, after that destruction is over;
// the frame lays out without it.
TEST_F(TabbedPaneTest, ATabbedPaneWhoseTabsAreAllDestroyedGoesAway)
{
    struct Case {
        const char* what;
        bool floating;
    };
    for (const Case& c : {Case{"docked", false}, Case{"floating", true}}) {
        MakePanes(0, 3);
        DockPane(0, kBarAlignLeft);
        DockPane(1, kBarAlignBottom);
        DockPane(2, kBarAlignBottom);
        ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
        ASSERT_EQ(panes[2].get(), panes[2]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
        frame->RecalcLayout();
        CLxBaseTabbedBar* tabbed = TabbedOf(0);
        ASSERT_NE(nullptr, tabbed) << c.what;
        if (c.floating) {
            ASSERT_TRUE(tabbed->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
        }
        frame->RecalcLayout();
        PumpThroughAppLoop();
        const HWND tabbedHandle = tabbed->GetSafeHwnd();
        CLxMiniFrameWnd* miniFrame = tabbed->GetParentMiniFrame();
        const HWND miniHandle = miniFrame != nullptr ? miniFrame->GetSafeHwnd() : nullptr;
        ASSERT_EQ(c.floating, miniHandle != nullptr) << c.what;
        CWnd* view = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
        ASSERT_NE(nullptr, view);
        const CRect viewBefore = ScreenRect(*view);

        for (int i = 0; i < 2; ++i) {
            panes[i]->DestroyWindow();
            PumpThroughAppLoop();
            ASSERT_TRUE(::IsWindow(tabbedHandle)) << c.what << ": a tab is left";
            EXPECT_EQ(2 - i, tabbed->GetTabCount()) << c.what;
        }
        panes[2]->DestroyWindow();
        EXPECT_TRUE(PumpAppMessagesUntil([&] {
            return !::IsWindow(tabbedHandle) && (miniHandle == nullptr || !::IsWindow(miniHandle));
        })) << c.what;
        // Only the pointer is compared: the pane's object went with its window.
        const CObList& bars = frame->GetDockManager().GetBarList();
        for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
            EXPECT_NE(static_cast<CObject*>(tabbed), bars.GetNext(pos)) << c.what;
        if (!c.floating) {
            EXPECT_TRUE(PumpAppMessagesUntil([&] { return ScreenRect(*view).left < viewBefore.left; }))
                << "the view takes the left edge back";
        }
        panes.clear();
    }
}

// The saved layout has a pane on its own (floating or auto-hidden) that the new frame's own code made a tab.
TEST_F(TabbedPaneTest, APaneSavedFloatingLeavesTheTabItIsInWhenTheLayoutIsApplied)
{
    DockStateProfile path;
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    ASSERT_TRUE(panes[1]->FloatControlBar(CRect(300, 200, 480, 380), DockMethodUnknown, true));
    frame->RecalcLayout();
    CLxMiniFrameWnd* floating = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, floating);
    const CRect savedFrame = ScreenRect(*floating);
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo(kBarAlignLeft);
    ASSERT_NE(nullptr, tabbed);
    frame->RecalcLayout();
    ApplySavedLayout(path);
    EXPECT_FALSE(panes[1]->IsInTabWindow());
    CLxMiniFrameWnd* readFrame = panes[1]->GetParentMiniFrame();
    ASSERT_NE(nullptr, readFrame);
    EXPECT_EQ(panes[1].get(), readFrame->GetFirstBar());
    EXPECT_EQ(savedFrame, ScreenRect(*readFrame));
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    EXPECT_EQ(nullptr, panes[0]->GetParentMiniFrame());
    EXPECT_TRUE(panes[0]->IsWindowVisible());
}

TEST_F(TabbedPaneTest, APaneSavedFloatingLeavesNoTabBehindInADockedOrFloatingTabbedPane)
{
    for (const bool floatTabbed : {false, true}) {
        SCOPED_TRACE(floatTabbed ? "floating tabbed pane" : "docked tabbed pane");
        DockStateProfile path;
        MakePanes(0, 2);
        DockPane(0, kBarAlignLeft);
        DockPane(1, kBarAlignBottom);
        ASSERT_TRUE(panes[1]->FloatControlBar(CRect(300, 200, 480, 380), DockMethodUnknown, true));
        frame->RecalcLayout();
        ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
        CloseFrame();

        OpenFrame();
        ASSERT_NE(nullptr, frame);
        MakePanes(0, 2);
        DockPane(0, kBarAlignLeft);
        DockPane(1, kBarAlignLeft);
        ASSERT_NE(nullptr, panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
        CLxBaseTabbedBar* tabbed = TabbedOf(0);
        ASSERT_NE(nullptr, tabbed);
        if (floatTabbed) {
            ASSERT_TRUE(tabbed->FloatControlBar(CRect(100, 150, 300, 350), DockMethodUnknown, true));
        }
        frame->RecalcLayout();
        ApplySavedLayout(path);
        CLxMiniFrameWnd* readFrame = panes[1]->GetParentMiniFrame();
        ASSERT_NE(nullptr, readFrame);
        EXPECT_EQ(panes[1].get(), readFrame->GetFirstBar());
        EXPECT_EQ(readFrame->GetSafeHwnd(), ::GetParent(panes[1]->GetSafeHwnd()));
        EXPECT_TRUE(panes[1]->IsWindowVisible());
        // The tabbed pane keeps only the other pane's tab.
        ASSERT_EQ(tabbed, TabbedOf(0));
        EXPECT_EQ(1, tabbed->GetTabCount());
        EXPECT_LT(tabbed->GetTabWnd()->FindTabByHwnd(panes[1]->GetSafeHwnd()), 0);
        CloseFrame();
        OpenFrame();
    }
}

TEST_F(TabbedPaneTest, APaneSavedAutoHiddenLeavesTheTabItIsInWhenTheLayoutIsApplied)
{
    DockStateProfile path;
    AddAutoHideStrips();
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    ASSERT_NE(nullptr, panes[1]->SetAutoHideMode(TRUE, kBarAlignBottom, nullptr, FALSE));
    frame->RecalcLayout();
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    AddAutoHideStrips();
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignLeft);
    ASSERT_NE(nullptr, panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    frame->RecalcLayout();
    ASSERT_TRUE(panes[1]->IsInTabWindow());
    ApplySavedLayout(path);
    EXPECT_FALSE(panes[1]->IsInTabWindow());
    EXPECT_TRUE(panes[1]->IsAutoHideMode());
    EXPECT_EQ(frame, panes[1]->GetParent());
    ASSERT_NE(nullptr, panes[1]->GetAutoHideToolBar());
    EXPECT_EQ(kBarAlignBottom, panes[1]->GetCurrentAlignment() & kBarAlignAny);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    if (tabbed != nullptr) {
        EXPECT_EQ(1, tabbed->GetTabCount());
        EXPECT_EQ(nullptr, tabbed->FindPaneById(panes[1]->GetDlgCtrlID()));
    }
    EXPECT_TRUE(panes[0]->IsWindowVisible());
}

TEST_F(TabbedPaneTest, ContainerRecordOfATabbedPaneWithoutTabsReadsBackAsAnEmptySide)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    CLxTabbedControlBar empty;
    ASSERT_TRUE(empty.CreatePaneAtRect(L"", frame, CRect(0, 0, 100, 100), TRUE, static_cast<UINT>(-1),
                                       WS_CHILD | kBarAlignLeft, 0x20, 0x0F));
    ASSERT_EQ(0, empty.GetTabCount());
    CMemFile file;
    {
        CLxBarContainer node(nullptr, &empty, panes[0].get(), nullptr);
        CArchive ar(&file, CArchive::store);
        node.Serialize(ar);
        ar << 0x5EED;
    }
    file.SeekToBegin();
    CLxBarContainer read;
    int mark = 0;
    BOOL failed = FALSE;
    {
        CArchive ar(&file, CArchive::load);
        try {
            read.Serialize(ar);
            ar >> mark;
        } catch (CException* e) {
            failed = TRUE;
            e->Delete();
            ar.Abort();
        }
    }
    EXPECT_FALSE(failed);
    // The side of the pane without tabs is empty; the rest of the record is read in step.
    EXPECT_EQ(nullptr, read.GetLeftBar());
    EXPECT_TRUE(read.SetUpByID(kFirstPaneId, panes[0].get()));
    EXPECT_EQ(0x5EED, mark);
    empty.DestroyWindow();
}

TEST_F(TabbedPaneTest, FloatingTabbedPaneRollsUpOnlyWhileItsActivePaneMay)
{
    MakePanes(0, 2);
    // The first pane may roll up in a mini frame, the second may not.
    panes[0]->SetAbilityFlags(panes[0]->GetAbilityFlags() | kBarAbilityRollUp);
    panes[1]->SetAbilityFlags(panes[1]->GetAbilityFlags() & ~kBarAbilityRollUp);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    CLxDockingControlBar* made = nullptr;
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, &made));
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_TRUE(tabbed->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    PumpThroughAppLoop();
    CLxMiniFrameWnd* floating = tabbed->GetParentMiniFrame();
    ASSERT_NE(nullptr, floating);
    auto* tabs = DYNAMIC_DOWNCAST(CLxTabWnd, tabbed->GetTabWnd()->GetPaneTabWnd());
    ASSERT_NE(nullptr, tabs);
    struct Case {
        int tab;
        BOOL rollUp;
    };
    const Case cases[] = {{0, TRUE}, {1, FALSE}, {0, TRUE}};
    for (const Case& c : cases) {
        ASSERT_TRUE(tabs->SetActiveTab(c.tab));
        EXPECT_EQ(c.rollUp, (tabbed->GetAbilityFlags() & kBarAbilityRollUp) != 0) << "tab " << c.tab;
        EXPECT_EQ(c.rollUp, (floating->GetCaptionButtonFlags() & kMiniFramePinButton) != 0) << "tab " << c.tab;
    }
}

namespace {

// A pane that stays visible in full-screen mode.
class CStayingPane : public CLxDockingControlBar {
public:
    BOOL HideInFullScreen() const override { return FALSE; }
};

} // namespace

// Entering full-screen mode, a tabbed pane with a tab whose pane stays keeps its place with that tab; the pane of
// its other tab leaves it and hides.
TEST_F(TabbedPaneTest, FullScreen_ATabbedPaneKeepsItsPlaceForAPaneThatStays)
{
    MakePanes(0, 1);
    auto stays = std::make_unique<CStayingPane>();
    ASSERT_TRUE(stays->CreatePaneAtRect(L"Stays", frame, CRect(0, 0, 180, 160), TRUE, kFirstPaneId + 5,
                                        WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    stays->SetEnabledAlignment(kBarAlignAny);
    panes.push_back(std::move(stays));
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignBottom);
    CLxDockingControlBar* made = nullptr;
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, &made));
    frame->RecalcLayout();
    CLxBaseTabbedBar* tabbed = TabbedOf(1);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(tabbed, TabbedOf(0));
    CLxFullScreenImpl& fullScreen = frame->GetFrameImpl().fullScreen;
    fullScreen.EnableFullScreenMode(0x7301);
    fullScreen.RestoreOrEnter();
    ASSERT_TRUE(fullScreen.IsFullScreen());
    // The other pane left the tabbed pane, which kept its place until then; the staying pane, its last tab, took
    // that place in its slider.
    EXPECT_EQ(nullptr, TabbedOf(0));
    EXPECT_EQ(nullptr, TabbedOf(1));
    EXPECT_FALSE(panes[0]->IsWindowVisible());
    EXPECT_TRUE(panes[1]->IsWindowVisible());
    EXPECT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_NE(nullptr, panes[1]->GetDefaultSlider());
    fullScreen.RestoreOrEnter();
    EXPECT_FALSE(fullScreen.IsFullScreen());
}

TEST_F(TabbedPaneTest, ATabFloatsByItsDetachableFlagAndTakesItsPanesIcon)
{
    MakePanes(0, 2);
    DockPane(0, kBarAlignLeft);
    DockPane(1, kBarAlignLeft);
    panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr);
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    const int index = tabs->FindTabByHwnd(panes[1]->GetSafeHwnd());
    ASSERT_NE(-1, index);
    // The tab's detachable flag alone decides, whatever the pane's own float ability says.
    const struct Case {
        DWORD abilities;
        BOOL detachable;
    } cases[] = {{0x0E, TRUE}, {0x0F, FALSE}, {0x0F, TRUE}, {0x0E, FALSE}};
    for (const Case& c : cases) {
        panes[1]->SetAbilityFlags(c.abilities);
        tabs->SetTabDetachable(index, c.detachable);
        EXPECT_EQ(c.detachable, panes[1]->CanFloat()) << std::hex << c.abilities << " " << c.detachable;
    }
    // The tab keeps its own copy of the pane's small icon, and loses it with the pane's.
    auto* strip = DYNAMIC_DOWNCAST(CLxTabWnd, tabs->GetPaneTabWnd());
    ASSERT_NE(nullptr, strip);
    ASSERT_EQ(nullptr, strip->GetTabIcon(index));
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    panes[1]->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    const HICON copy = strip->GetTabIcon(index);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(g_globalUtils.GetIconSize(icon), g_globalUtils.GetIconSize(copy));
    panes[1]->SendMessage(WM_SETICON, ICON_SMALL, 0);
    EXPECT_EQ(nullptr, strip->GetTabIcon(index));
}

TEST_F(TabbedPaneTest, ABarSharingItsMiniFrameCountsAsDockedForTheBaseBar)
{
    MakePanes(kFloatMultiStyle, 2);
    ASSERT_TRUE(panes[0]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[0]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    // Alone in its mini frame the bar floats.
    EXPECT_FALSE(panes[0]->CLxBaseControlBar::IsDocked());
    ASSERT_EQ(multi, FloatTogether(0, 1));
    ASSERT_EQ(2, multi->GetControlBarCount());
    EXPECT_TRUE(panes[0]->CLxBaseControlBar::IsDocked());
    EXPECT_TRUE(panes[1]->CLxBaseControlBar::IsDocked());
}

namespace {

// The sliders held by the frame's docked area, visible or not.
std::vector<CLxSlider*> SlidersOf(CWnd& frame)
{
    std::vector<CLxSlider*> sliders;
    for (CWnd* child = frame.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        if (auto* slider = DYNAMIC_DOWNCAST(CLxSlider, CWnd::FromHandlePermanent(child->GetSafeHwnd())))
            sliders.push_back(slider);
    }
    return sliders;
}

} // namespace

// Two panes floated out of the part they shared below a third, and one of them double-clicked back: it goes back
// into that part through its recent place, below the third pane without overlapping it, the slider between them.
TEST_F(TabbedPaneTest, APaneDockedBackIntoItsEmptiedPartLiesBesideItsNeighbour)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    ASSERT_TRUE(panes[1]->DockNextToPane(panes[0].get(), kBarAlignBottom, nullptr));
    frame->RecalcLayout();
    ASSERT_TRUE(panes[2]->DockNextToPane(panes[1].get(), kBarAlignRight, nullptr));
    frame->RecalcLayout();
    PumpThroughAppLoop();
    ASSERT_EQ(panes[0]->GetDefaultSlider(), panes[2]->GetDefaultSlider());
    for (const int i : {2, 1}) {
        DoubleClickCaption(*panes[i]);
        ASSERT_NE(nullptr, panes[i]->GetParentMiniFrame()) << i;
    }
    CLxMiniFrameWnd* miniFrame = panes[1]->GetParentMiniFrame();
    CPoint grip = FrameCaptionGrip(*miniFrame);
    miniFrame->ScreenToClient(&grip);
    miniFrame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    PumpThroughAppLoop();
    ASSERT_EQ(nullptr, panes[1]->GetParentMiniFrame());
    EXPECT_EQ(panes[0]->GetDefaultSlider(), panes[1]->GetDefaultSlider());
    const CRect top = ScreenRect(*panes[0]);
    const CRect back = ScreenRect(*panes[1]);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(top, back));
    EXPECT_EQ(top.left, back.left);
    EXPECT_EQ(top.right, back.right);
    // The slider of the two parts lies between them and shows.
    int between = 0;
    for (CLxSlider* slider : SlidersOf(*frame)) {
        const CRect rect = ScreenRect(*slider);
        if (slider->IsWindowVisible() && rect.top == top.bottom && rect.bottom == back.top)
            ++between;
    }
    EXPECT_EQ(1, between);
}

// A tabbed pane made for a docked pane takes that pane's place in the frame's bar list, not the end of it.
TEST_F(TabbedPaneTest, ATabbedPaneMadeForADockedPaneIsListedInItsPlace)
{
    MakePanes(0, 3);
    DockPane(0, kBarAlignLeft);
    DockPane(2, kBarAlignRight);
    DockPane(1, kBarAlignBottom);
    const CObList& list = frame->GetDockManager().GetBarList();
    auto order = [&] {
        std::vector<CObject*> bars;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            bars.push_back(list.GetNext(pos));
        return bars;
    };
    const std::vector<CObject*> before = order();
    const auto first = std::find(before.begin(), before.end(), panes[0].get());
    ASSERT_NE(before.end(), first);
    ASSERT_EQ(panes[1].get(), panes[1]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = TabbedOf(0);
    ASSERT_NE(nullptr, tabbed);
    const std::vector<CObject*> after = order();
    const auto placed = std::find(after.begin(), after.end(), tabbed);
    ASSERT_NE(after.end(), placed);
    EXPECT_EQ(first - before.begin(), placed - after.begin());
    const auto other = std::find(after.begin(), after.end(), panes[2].get());
    ASSERT_NE(after.end(), other);
    EXPECT_LT(placed, other) << "the tabbed pane stays before the pane docked after its target";
}

TEST_F(TabbedPaneTest, AFixedTabbedPaneThatIsATabOfAnotherLeavesItWhenTheLayoutIsApplied)
{
    DockStateProfile path;
    MakePanes(0, 3);
    CLxBaseTabbedBar* outer = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, outer);
    // A tabbed pane that may not float, holding the third pane, made a tab of the other tabbed pane by the frame's
    // code.
    auto fixed = std::make_unique<CLxTabbedControlBar>();
    ASSERT_TRUE(fixed->CreatePaneAtRect(L"Fixed", frame, CRect(0, 0, 180, 160), TRUE, 0x4200,
                                        WS_CHILD | WS_VISIBLE | kBarAlignRight, 0x20,
                                        kBarAbilityResize | kBarAbilityClose));
    ASSERT_TRUE(fixed->AddPaneOrTabs(panes[2].get()));
    fixed->ShowCaption(FALSE);
    fixed->SetParent(outer->GetTabWnd()->GetPaneTabWnd());
    outer->GetTabWnd()->AddTab(fixed.get(), L"Fixed", -1, TRUE);
    ASSERT_EQ(outer, fixed->GetParentTabbedBar());
    ASSERT_EQ(3, outer->GetTabCount());
    // The saved layout holds only that tabbed pane with its tabs.
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << 1 << 0x4200;
            fixed->SerializeTabs(ar);
            ar << 0 << 0 << 0 << 0;
            ar.Close();
        }
        const UINT length = static_cast<UINT>(file.GetLength());
        BYTE* bytes = file.Detach();
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        const BOOL written = registry.CreateKey(path.profile + L"DIRUDockManager-0") &&
                             registry.WriteBinary(L"DockingCBAndSliders", bytes, length);
        free(bytes);
        ASSERT_TRUE(written);
    }
    ApplySavedLayout(path);
    EXPECT_EQ(nullptr, fixed->GetParentTabbedBar());
    EXPECT_EQ(frame, fixed->GetParent());
    EXPECT_EQ(2, outer->GetTabCount());
    EXPECT_LT(outer->GetTabWnd()->FindTabByHwnd(fixed->GetSafeHwnd()), 0);
    EXPECT_LT(0, fixed->GetCaptionHeight());
    EXPECT_EQ(1, fixed->GetTabCount());
    fixed->DestroyWindow();
}

TEST_F(TabbedPaneTest, APaneSavedAsATabbedDocumentLeavesTheTabbedPaneItIsATabOf)
{
    DockStateProfile path;
    MakePanes(0, 3);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_NE(nullptr, panes[2]->AttachToTabbedPane(panes[0].get(), DockMethodMouse, TRUE, nullptr));
    ASSERT_EQ(tabbed, TabbedOf(2));
    ASSERT_EQ(3, tabbed->GetTabCount());
    // Nothing in the first four sections; one tabbed document, the second pane.
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(registry.CreateKey(path.profile + L"DIRUDockManager-0"));
        const int value[] = {0, 0, 0, 0, 1, static_cast<int>(kFirstPaneId + 1)};
        ASSERT_TRUE(registry.WriteBinary(L"DockingCBAndSliders", reinterpret_cast<const BYTE*>(value),
                                         static_cast<UINT>(sizeof(value))));
    }
    // Tabbed documents are read from data of version 9.20 on.
    CLxWorkspace* previous = g_pWorkspace;
    {
        CLxWorkspace workspace;
        workspace.stateVersionMajor = 9;
        workspace.stateVersionMinor = 20;
        ASSERT_TRUE(frame->GetDockManager().LoadState(path.profile, 0));
    }
    g_pWorkspace = previous;
    CLxDockingControlBar& document = *panes[1];
    EXPECT_EQ(nullptr, document.GetParentTabbedBar());
    EXPECT_EQ(frame, document.GetParent());
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_LT(tabbed->GetTabWnd()->FindTabByHwnd(document.GetSafeHwnd()), 0);
    EXPECT_FALSE(document.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(document.IsTabbedDocument());
    EXPECT_EQ(std::vector<HWND>{document.GetSafeHwnd()}, frame->GetDockManager().GetTabbedDocumentBars());
}

namespace {

// A control bar that is no docking pane.
class PlainControlBar : public CLxControlBar {};

} // namespace

// A control bar that is no docking pane, saved floating and made a tab of a tabbed pane since, leaves that tab when
// the layout is applied: it floats in its saved frame again and the tabbed pane keeps only its panes' tabs.
TEST_F(TabbedPaneTest, APlainBarSavedFloatingLeavesTheTabItIsInWhenTheLayoutIsApplied)
{
    constexpr UINT kBarId = 0xE821;
    constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | kBarAlignTop;
    DockStateProfile path;
    PlainControlBar saved;
    ASSERT_TRUE(saved.CreateControlBarEx(0, nullptr, kBarStyle, CRect(0, 0, 100, 24), frame, kBarId, kBarAbilityFloat));
    ASSERT_TRUE(saved.FloatControlBar(CRect(300, 200, 480, 260), DockMethodUnknown, true));
    frame->RecalcLayout();
    CLxMiniFrameWnd* floating = saved.GetParentMiniFrame();
    ASSERT_NE(nullptr, floating);
    const CRect savedFrame = ScreenRect(*floating);
    ASSERT_TRUE(frame->GetDockManager().SaveState(path.profile, 0));
    CloseFrame();

    OpenFrame();
    ASSERT_NE(nullptr, frame);
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo(kBarAlignLeft);
    ASSERT_NE(nullptr, tabbed);
    // Held by the tab window itself, not in a wrapper pane, and detachable, so that it may float.
    tabbed->GetTabWnd()->SetPaneOptions(TRUE, FALSE, FALSE);
    PlainControlBar bar;
    ASSERT_TRUE(bar.CreateControlBarEx(0, nullptr, kBarStyle, CRect(0, 0, 100, 24), frame, kBarId, kBarAbilityFloat));
    ASSERT_TRUE(tabbed->AddPaneOrTabs(&bar, TRUE, FALSE, TRUE));
    ASSERT_TRUE(bar.IsInTabWindow());
    ASSERT_EQ(tabbed->GetTabWnd()->GetPaneTabWnd(), bar.GetParent());
    ASSERT_TRUE(bar.CanFloat());
    ASSERT_EQ(3, tabbed->GetTabCount());
    frame->RecalcLayout();
    ApplySavedLayout(path);
    EXPECT_FALSE(bar.IsInTabWindow());
    CLxMiniFrameWnd* readFrame = bar.GetParentMiniFrame();
    ASSERT_NE(nullptr, readFrame);
    EXPECT_EQ(&bar, readFrame->GetFirstBar());
    EXPECT_EQ(readFrame->GetSafeHwnd(), ::GetParent(bar.GetSafeHwnd()));
    EXPECT_EQ(savedFrame.TopLeft(), ScreenRect(*readFrame).TopLeft());
    EXPECT_TRUE(bar.IsWindowVisible());
    ASSERT_EQ(tabbed, TabbedOf(0));
    EXPECT_EQ(2, tabbed->GetTabCount());
    EXPECT_LT(tabbed->GetTabWnd()->FindTabByHwnd(bar.GetSafeHwnd()), 0);
    bar.DestroyWindow();
}

// Any bar finds the tab window that holds it, and the window that is its tab: the bar itself, its wrapper pane,
// or the bar whose parent is a tabbed pane; and a bar that is a tab finds its tabbed pane.
TEST_F(TabbedPaneTest, ABarFindsTheTabWindowThatHoldsItAndItsTabbedPane)
{
    MakePanes(0, 2);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo(kBarAlignLeft);
    ASSERT_NE(nullptr, tabbed);
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    HWND tab = nullptr;
    EXPECT_EQ(tabs, panes[0]->GetParentTabWnd(tab));
    EXPECT_EQ(panes[0]->GetSafeHwnd(), tab);
    EXPECT_EQ(tabbed, panes[0]->GetParentTabbedBar());
    // A control bar that is no pane, held by the tab window itself.
    tabs->SetPaneOptions(TRUE, FALSE, FALSE);
    constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | kBarAlignTop;
    PlainControlBar bar;
    ASSERT_TRUE(bar.CreateControlBarEx(0, nullptr, kBarStyle, CRect(0, 0, 100, 24), frame, 0xE822, kBarAbilityFloat));
    ASSERT_TRUE(tabbed->AddPaneOrTabs(&bar, TRUE, FALSE, TRUE));
    const CLxBaseControlBar& base = bar;
    EXPECT_EQ(tabbed, base.GetParentTabbedBar());
    EXPECT_EQ(tabs, base.GetParentTabWnd(tab));
    EXPECT_EQ(bar.GetSafeHwnd(), tab);
    // A bar whose parent is the tabbed pane: its tab window is the tabbed pane's; it is no tab of it.
    PlainControlBar inside;
    ASSERT_TRUE(inside.CreateControlBarEx(0, nullptr, WS_CHILD | kBarAlignTop, CRect(0, 0, 50, 20), tabbed, 0xE823, 0));
    EXPECT_EQ(tabs, inside.GetParentTabWnd(tab));
    EXPECT_EQ(inside.GetSafeHwnd(), tab);
    EXPECT_EQ(nullptr, inside.GetParentTabbedBar());
    // Outside any tab window: none, and no tab.
    inside.SetParent(frame);
    EXPECT_EQ(nullptr, inside.GetParentTabWnd(tab));
    EXPECT_EQ(nullptr, tab);
    inside.DestroyWindow();
    tabbed->RemovePane(&bar);
    bar.DestroyWindow();
}

// With smart docking the drag's lit marker decides where a multi-pane frame's panes go: beside the pane under the
// central group at the marker's side, or into it as tabs at the centre marker.
TEST_F(TabbedPaneTest, AMultiPaneFrameDroppedOnAMarkerOverAPaneInSmartModeDocksItsPanesThere)
{
    const struct Case {
        int marker;
        const char* name;
    } cases[] = {
        {SmartMarkerCentralRight, "right"},
        {SmartMarkerCentralBottom, "bottom"},
        {SmartMarkerCentre, "centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxDockManager::SetDefaultDockingMode(DockingModeSmart);
        MakePanes(kFloatMultiStyle, 3);
        DockPane(2, kBarAlignLeft);
        CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
        ASSERT_NE(nullptr, multi);
        const CPoint grip = FrameCaptionGrip(*multi);
        PaneMouse mouse;
        mouse.PressOn(*multi, grip);
        mouse.MoveTo(grip + CPoint(6, 6));
        mouse.MoveTo(ScreenRect(*panes[2]).CenterPoint() + CPoint(0, 30));
        CLxSmartDockingManager* smart = frame->GetDockManager().GetSmartDockingManager();
        ASSERT_NE(nullptr, smart);
        mouse.MoveTo(CentralMarkerCenter(*smart, c.marker));
        EXPECT_EQ(c.marker, smart->GetHighlightedMarker());
        mouse.Release();
        PumpThroughAppLoop();
        frame->RecalcLayout();
        CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(nullptr, panes[i]->GetParentMiniFrame()) << i;
        const CRect target = ScreenRect(*panes[2]);
        if (c.marker == SmartMarkerCentre) {
            ASSERT_NE(nullptr, TabbedOf(2));
            EXPECT_EQ(TabbedOf(2), TabbedOf(0));
            EXPECT_EQ(TabbedOf(2), TabbedOf(1));
        } else {
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                EXPECT_NE(nullptr, panes[i]->GetDefaultSlider());
                EXPECT_EQ(panes[2]->GetDefaultSlider(), panes[i]->GetDefaultSlider());
                EXPECT_TRUE(panes[i]->IsWindowVisible());
                const CRect rect = ScreenRect(*panes[i]);
                if (c.marker == SmartMarkerCentralRight)
                    EXPECT_GE(rect.left, target.right);
                else
                    EXPECT_GE(rect.top, target.bottom);
            }
        }
        CloseFrame();
        OpenFrame();
    }
}

namespace {

// A pane that takes no other pane beside it and goes beside none.
class RefusingPane : public CLxDockingControlBar {
public:
    BOOL CanAcceptBar(const CLxBaseControlBar*) const override { return FALSE; }
};

} // namespace

// Docking a multi-pane frame asks the first pane of its tree, hidden or not, whether it goes with the target.
TEST_F(TabbedPaneTest, AMultiPaneFrameWhoseFirstPaneRefusesTheTargetStaysFloatingThoughThatPaneIsHidden)
{
    auto refusing = std::make_unique<RefusingPane>();
    ASSERT_TRUE(refusing->CreatePaneAtRect(L"Refusing", frame, CRect(0, 0, 180, 160), TRUE, 0x4150,
                                           WS_CHILD | WS_VISIBLE | kBarAlignLeft | kFloatMultiStyle, 0x20, 0x0F));
    refusing->SetEnabledAlignment(kBarAlignAny);
    panes.push_back(std::move(refusing));
    MakePanes(kFloatMultiStyle, 2);
    DockPane(2, kBarAlignLeft);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    ASSERT_EQ(panes[0].get(), multi->GetContainerManager().GetFirstControlBar());
    panes[0]->ShowControlBar(FALSE, FALSE, FALSE);
    PumpThroughAppLoop();
    ASSERT_EQ(1, multi->GetVisibleBarCount());
    const CRect target = ScreenRect(*panes[2]);
    ::SetCursorPos(target.right - 6, target.CenterPoint().y);
    EXPECT_TRUE(multi->DockOnTarget(1, panes[2].get()));
    PumpThroughAppLoop();
    EXPECT_EQ(multi, panes[1]->GetParentMiniFrame());
    EXPECT_EQ(multi, panes[0]->GetParentMiniFrame());
    EXPECT_EQ(2, multi->GetControlBarCount());
}

// A pane that becomes a tab inside a multi-pane frame remembers that frame, its window rectangle and the tab's place
// in the frame's own coordinates.
TEST_F(TabbedPaneTest, APaneBecomingATabInAMultiPaneFrameRemembersTheFrameAndItsPlaceInIt)
{
    MakePanes(kFloatMultiStyle, 3);
    CLxMultiMiniFrameWnd* multi = FloatTogether(0, 1);
    ASSERT_NE(nullptr, multi);
    ASSERT_NE(nullptr, panes[2]->AttachToTabbedPane(panes[1].get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = TabbedOf(2);
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(multi, tabbed->GetParentMiniFrame());
    // The frame moved since the pane joined it.
    const CRect start = ScreenRect(*multi);
    multi->SetWindowPos(nullptr, start.left + 70, start.top + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpThroughAppLoop();
    panes[2]->UpdateParentTabbedPlacement();
    const CLxRecentDockInfo& info = panes[2]->GetRecentDockInfo();
    EXPECT_EQ(multi->GetSafeHwnd(), info.recentMiniFrame);
    EXPECT_EQ(ScreenRect(*multi), info.recentFloatingRect);
    CRect place = ScreenRect(*panes[2]);
    multi->ScreenToClient(place);
    EXPECT_EQ(place, info.floatingInfo.rect);
    BOOL left = FALSE;
    EXPECT_EQ(multi->GetContainerManager().FindContainer(tabbed, left), info.GetRecentTabContainer(FALSE));
}

// A double click inside a tab of a docked tabbed pane that last floated in a shared frame sends the tabbed pane back
// to its place in that frame, with the tab still in it.
TEST_F(TabbedPaneTest, ADoubleClickInATabSendsItsDockedTabbedPaneBackToItsSharedFrame)
{
    MakePanes(kFloatMultiStyle, 3);
    DockPane(2, kBarAlignRight);
    CLxBaseTabbedBar* tabbed = DockAndTabTheFirstTwo();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_TRUE(panes[2]->FloatControlBar(CRect(300, 180, 520, 420), DockMethodUnknown, true));
    ASSERT_TRUE(tabbed->FloatControlBar(CRect(60, 320, 240, 480), DockMethodUnknown, true));
    auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, panes[2]->GetParentMiniFrame());
    ASSERT_NE(nullptr, multi);
    const CRect target = ScreenRect(*panes[2]);
    ::SetCursorPos(target.CenterPoint().x, target.bottom - 6);
    ASSERT_FALSE(multi->DockPaneAtCursor(tabbed));
    PumpThroughAppLoop();
    ASSERT_EQ(multi, tabbed->GetParentMiniFrame());
    // Docked out of the shared frame by a double click on its caption.
    const int caption = tabbed->GetCaptionHeight();
    tabbed->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, static_cast<WORD>(-caption / 2)));
    PumpThroughAppLoop();
    ASSERT_EQ(nullptr, tabbed->GetParentMiniFrame());
    ASSERT_NE(nullptr, tabbed->GetDefaultSlider());
    panes[1]->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    PumpThroughAppLoop();
    EXPECT_EQ(multi, tabbed->GetParentMiniFrame());
    EXPECT_EQ(tabbed, panes[1]->GetParentTabbedBar());
}

namespace {

// A pane that never floats.
class CNoFloatPane : public CLxDockingControlBar {
public:
    BOOL OnBeforeFloat(CRect&, int) override { return FALSE; }
};

} // namespace

// An immediate-mode drag past the threshold of a pane that refuses to float goes on until the release: the pane
// keeps the mouse and stays docked.
TEST_F(TabbedPaneTest, AnImmediateDragOfAPaneThatRefusesToFloatLastsUntilTheRelease)
{
    panes.push_back(std::make_unique<CNoFloatPane>());
    CLxDockingControlBar& pane = *panes.back();
    ASSERT_TRUE(pane.CreatePaneAtRect(L"Fixed", frame, CRect(0, 0, 180, 160), TRUE, kFirstPaneId,
                                      WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    pane.SetEnabledAlignment(kBarAlignAny);
    ASSERT_TRUE(pane.DockToFrameWindow(kBarAlignLeft));
    pane.SetDockingMode(DockingModeImmediate);
    frame->RecalcLayout();
    PumpThroughAppLoop();
    const CPoint start = ScreenRect(pane).CenterPoint();
    ::SetCursorPos(start.x, start.y);
    pane.EnterDragMode(TRUE);
    ASSERT_EQ(pane.GetSafeHwnd(), ::GetCapture());
    CPoint moved = start + CSize(g_dragThresholdX + 1, 0);
    ::SetCursorPos(moved.x, moved.y);
    pane.ScreenToClient(&moved);
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moved.x, moved.y));
    EXPECT_EQ(nullptr, pane.GetParentMiniFrame());
    EXPECT_TRUE(pane.IsDragging());
    EXPECT_EQ(pane.GetSafeHwnd(), ::GetCapture());
    pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(moved.x, moved.y));
    PumpThroughAppLoop();
    EXPECT_FALSE(pane.IsDragging());
    EXPECT_NE(pane.GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(nullptr, pane.GetParentMiniFrame());
}
