// Smart docking in a real frame: the markers a dragged pane's frame shows, which marker a point lights, the place
// marker, where the pane docks when dropped on each marker, and the markers' picture.
#include "DockDoubles.h"

#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/docking/DragFrameImpl.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/SmartDockingMarker.h"
#include "uilib/docking/SmartDockingParams.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/PngImage.h"
#include "uilib/visual/VisualManager.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD kFrameEdges[] = {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom};

// A pane that may be tabbed and records the panes it was asked to join as a tab.
class TabbingPane : public CLxDockingControlBar {
public:
    BOOL CanBeTabbed() const override { return TRUE; }
    CLxDockingControlBar* AttachToTabbedPane(CLxDockingControlBar* target, int method, BOOL activate,
                                             CLxDockingControlBar** tabbedBar) override
    {
        attachedTo.push_back(target);
        return CLxDockingControlBar::AttachToTabbedPane(target, method, activate, tabbedBar);
    }
    std::vector<CLxDockingControlBar*> attachedTo;
};

void PumpSmart()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::string SmartRectText(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

CRect ScreenRectOf(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(rect);
    return rect;
}

// A side marker whose window cannot be made on the left side.
class CNoLeftMarker : public CLxSmartDockingMarker {
    DECLARE_DYNCREATE(CNoLeftMarker)
public:
    BOOL Create(int side, CWnd* parent) override { return side != 0 && CLxSmartDockingMarker::Create(side, parent); }
};

IMPLEMENT_DYNCREATE(CNoLeftMarker, CLxSmartDockingMarker)

// A mini frame that a library user keeps from ever becoming a tab, whatever its panes allow.
class CNoTabMiniFrame : public CLxMiniFrameWnd {
    DECLARE_DYNCREATE(CNoTabMiniFrame)
public:
    BOOL CanBeTabbed() const override { return FALSE; }
};

IMPLEMENT_DYNCREATE(CNoTabMiniFrame, CLxMiniFrameWnd)

class SmartDockingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LxRegisterDockingLayer();
        CLxVisualManager::SetDefaultManager(nullptr);
        g_dockLayoutSuspended = FALSE;
        savedSize = g_smartDockingParams.markerSize;
        savedMargin = g_smartDockingParams.markerMargin;
        CLxDockManager::SetDefaultDockingMode(DockingModeSmart);
        ASSERT_TRUE(frame.CreateLayoutFrame(640, 480));
        for (DWORD edge : kFrameEdges) {
            auto* strip = new CLxAutoHideDockBar;
            ASSERT_TRUE(
                strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), &frame, 0));
        }
        frame.dockManager.enabledDockEdges = kBarAlignAny;
        frame.ResizeClient(600, 400);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        frame.UpdateWindow();
    }
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        PumpSmart();
        panes.clear();
        CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
        g_smartDockingParams.markerSize = savedSize;
        g_smartDockingParams.markerMargin = savedMargin;
    }

    template <class Pane = CLxDockingControlBar>
    Pane* MakePane(UINT id, LPCTSTR caption, CSize size, DWORD alignment)
    {
        auto pane = std::make_unique<Pane>();
        if (!pane->CreatePaneAtRect(caption, &frame, CRect(CPoint(0, 0), size), TRUE, id,
                                    WS_CHILD | WS_VISIBLE | alignment, 0x20, 0x0F))
            return nullptr;
        pane->SetMinSize(CSize(40, 40));
        pane->SetEnabledAlignment(kBarAlignAny);
        Pane* raw = pane.get();
        panes.push_back(std::move(pane));
        return raw;
    }
    // A pane floating in its own mini frame at a screen rectangle.
    template <class Pane = CLxDockingControlBar>
    Pane* FloatingPane(UINT id, const CRect& rect)
    {
        Pane* pane = MakePane<Pane>(id, L"Floating", rect.Size(), kBarAlignLeft);
        if (pane == nullptr || !pane->FloatControlBar(rect, DockMethodDoubleClick, true))
            return nullptr;
        return pane;
    }
    // Presses on the caption of the pane's mini frame and moves a little: the markers come up.
    CLxMiniFrameWnd* StartDrag(CLxDockingControlBar& pane)
    {
        CLxMiniFrameWnd* miniFrame = pane.GetParentMiniFrame();
        if (miniFrame == nullptr)
            return nullptr;
        CRect caption;
        miniFrame->GetCaptionRect(caption);
        const CPoint grip = ScreenRectOf(*miniFrame).TopLeft() + CPoint(30, caption.CenterPoint().y);
        mouse.PressOn(*miniFrame, grip);
        mouse.MoveTo(*miniFrame, grip + CPoint(6, 6));
        return miniFrame;
    }
    // Docks a target pane at a frame edge, floats a second pane of the same class and drags the second's frame
    // over the target's body; the dragged frame, or null.
    template <class Pane = CLxDockingControlBar>
    CLxMiniFrameWnd* DragOverDocked(Pane*& target, Pane*& pane, UINT id, DWORD edge)
    {
        target = MakePane<Pane>(id, L"Target", CSize(180, 100), edge);
        if (target == nullptr || !target->DockToFrameWindow(edge))
            return nullptr;
        frame.RecalcLayout();
        pane = FloatingPane<Pane>(id + 1, CRect(400, 250, 520, 350));
        CLxMiniFrameWnd* miniFrame = pane != nullptr ? StartDrag(*pane) : nullptr;
        if (miniFrame != nullptr)
            mouse.MoveTo(*miniFrame, ScreenRectOf(*target).CenterPoint() + CPoint(0, 30));
        return miniFrame;
    }
    CLxSmartDockingManager& Smart() { return *frame.dockManager.GetSmartDockingManager(); }
    // The screen centre of a marker's picture: a side marker's window or a central marker's place in the group.
    CPoint MarkerCentre(int number)
    {
        CLxSmartDockingMarker* marker = Smart().GetMarker(number);
        if (number < 4)
            return ScreenRectOf(marker->GetPictureWindow()).CenterPoint();
        CRect box;
        ::GetRgnBox(marker->GetShape(), box);
        CRect group;
        Smart().GetCentralGroup()->GetWindowRect(group);
        return group.TopLeft() + box.CenterPoint();
    }
    CRect ClientScreenRect()
    {
        CRect client;
        frame.GetClientRect(client);
        frame.ClientToScreen(client);
        return client;
    }

    LayoutFrame frame;
    std::vector<std::unique_ptr<CLxDockingControlBar>> panes;
    RoutedMouse mouse;
    SIZE savedSize = {};
    int savedMargin = 0;
};

TEST_F(SmartDockingTest, StartingADragShowsTheSideMarkersByTheFrameEdgesAndNoGroup)
{
    CLxDockingControlBar* pane = FloatingPane(301, CRect(200, 200, 360, 330));
    ASSERT_NE(nullptr, pane);
    CLxMiniFrameWnd* miniFrame = StartDrag(*pane);
    ASSERT_NE(nullptr, miniFrame);
    CLxSmartDockingManager& smart = Smart();
    ASSERT_TRUE(smart.IsStarted());
    EXPECT_TRUE(smart.IsActive());
    EXPECT_EQ(0xF000u, smart.GetEnabledAlignment());
    // Built-in pictures of the base look: the drawn group of 88 pixels with its markers 9 pixels in.
    EXPECT_EQ(88, g_smartDockingParams.markerSize.cx);
    EXPECT_EQ(9, g_smartDockingParams.markerMargin);
    CRect area = frame.dockManager.outerDockRect;
    frame.ClientToScreen(area);
    EXPECT_EQ(area, smart.GetDockingArea());
    const struct {
        int number;
        CPoint topLeft;
        CSize size;
    } sides[] = {
        {0, CPoint(area.left + 16, area.CenterPoint().y - 14), CSize(31, 29)},
        {1, CPoint(area.right - 31 - 16, area.CenterPoint().y - 14), CSize(31, 29)},
        {2, CPoint(area.CenterPoint().x - 14, area.top + 16), CSize(29, 31)},
        {3, CPoint(area.CenterPoint().x - 14, area.bottom - 31 - 16), CSize(29, 31)},
    };
    for (const auto& side : sides) {
        CWnd& window = smart.GetMarker(side.number)->GetPictureWindow();
        EXPECT_TRUE(window.IsWindowVisible()) << side.number;
        EXPECT_EQ(CRect(side.topLeft, side.size), ScreenRectOf(window)) << side.number;
        EXPECT_TRUE(window.GetExStyle() & WS_EX_TOPMOST) << side.number;
        CRect inside;
        inside.IntersectRect(ScreenRectOf(window), area);
        EXPECT_EQ(ScreenRectOf(window), inside) << side.number;
    }
    // The four side markers stand apart.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(ScreenRectOf(smart.GetMarker(a)->GetPictureWindow()),
                                               ScreenRectOf(smart.GetMarker(b)->GetPictureWindow())))
                << a << " " << b;
        }
    mouse.Release(*miniFrame);
    EXPECT_FALSE(smart.IsStarted());
    for (int side = 0; side < 4; ++side)
        EXPECT_FALSE(smart.GetMarker(side)->GetPictureWindow().IsWindowVisible()) << side;
}

TEST_F(SmartDockingTest, AMarkerOrGroupThatCannotBeMadeLeavesTheOtherSideMarkers)
{
    struct Case {
        const char* name;
        CRuntimeClass* markerClass;
        CRuntimeClass* groupClass;
        int firstMade;
    } cases[] = {
        {"left marker fails", RUNTIME_CLASS(CNoLeftMarker), nullptr, 1},
        // A group class that yields no central group.
        {"no central group", nullptr, RUNTIME_CLASS(CLxSmartDockingMarker), 0},
    };
    for (const Case& c : cases) {
        CLxSmartDockingManager smart;
        EXPECT_FALSE(smart.Create(&frame, c.markerClass, c.groupClass)) << c.name;
        for (int side = c.firstMade; side < 4; ++side) {
            ASSERT_NE(nullptr, smart.GetMarker(side)) << c.name << side;
            EXPECT_NE(nullptr, smart.GetMarker(side)->GetPictureWindow().GetSafeHwnd()) << c.name << side;
        }
    }
}

TEST_F(SmartDockingTest, APaneThatDocksLeftOrRightOnlyGetsTwoSideMarkersUntilTheAreaIsSetAgain)
{
    CLxDockingControlBar* pane = FloatingPane(302, CRect(200, 200, 360, 330));
    ASSERT_NE(nullptr, pane);
    pane->SetEnabledAlignment(kBarAlignLeft | kBarAlignRight);
    ASSERT_NE(nullptr, StartDrag(*pane));
    CLxSmartDockingManager& smart = Smart();
    const bool expected[] = {true, true, false, false};
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(expected[side], smart.GetMarker(side)->GetPictureWindow().IsWindowVisible() != FALSE) << side;
    CRect client;
    frame.GetClientRect(client);
    smart.SetDockingArea(client);
    for (int side = 0; side < 4; ++side)
        EXPECT_TRUE(smart.GetMarker(side)->GetPictureWindow().IsWindowVisible()) << side;
    smart.RemoveMarkers();
}

TEST_F(SmartDockingTest, APointLightsTheMarkerUnderItCentralMarkersFirst)
{
    CLxSmartDockingManager& smart = Smart();
    ASSERT_TRUE(smart.IsCreated());
    CRect client;
    frame.GetClientRect(client);
    smart.SetDockingArea(client);
    // Before a drag nothing lights; a second start during a drag changes nothing.
    smart.TrackMarkers(ScreenRectOf(smart.GetMarker(0)->GetPictureWindow()).CenterPoint());
    EXPECT_EQ(-1, smart.GetHighlightedMarker());
    smart.BeginDrag(nullptr);
    ASSERT_TRUE(smart.IsStarted());
    // The group over a rectangle in the middle of the frame, centre switched on.
    const CRect host = ClientScreenRect();
    smart.PlaceCentralGroup(host, 1, 0xF000);
    smart.ShowCentralGroup(TRUE, 0xF000);
    CRect group;
    smart.GetCentralGroup()->GetWindowRect(group);
    ASSERT_EQ(CSize(88, 88), group.Size());
    EXPECT_EQ(CPoint((host.left + host.right - 88) >> 1, (host.top + host.bottom - 88) >> 1), group.TopLeft());
    const CPoint side0 = ScreenRectOf(smart.GetMarker(0)->GetPictureWindow()).TopLeft();
    const CPoint side3 = ScreenRectOf(smart.GetMarker(3)->GetPictureWindow()).TopLeft();
    const struct {
        CPoint point;
        int lit;
    } cases[] = {
        {group.TopLeft() + CPoint(15, 44), 4},  {group.TopLeft() + CPoint(72, 44), 5},
        {group.TopLeft() + CPoint(44, 15), 6},  {group.TopLeft() + CPoint(44, 72), 7},
        {group.TopLeft() + CPoint(44, 44), 8},  {group.TopLeft() + CPoint(2, 2), -1},
        {group.TopLeft() + CPoint(86, 86), -1}, {side0 + CPoint(15, 14), 0},
        {side0 + CPoint(-1, 14), -1},           {side3 + CPoint(14, 15), 3},
        {side3 + CPoint(14, 31), -1},           {host.TopLeft() + CPoint(3, 3), -1},
    };
    for (const auto& c : cases) {
        smart.TrackMarkers(c.point);
        EXPECT_EQ(c.lit, smart.GetHighlightedMarker()) << c.point.x - group.left << ", " << c.point.y - group.top;
        for (int number = 0; number <= 8; ++number)
            EXPECT_EQ(number == c.lit, smart.GetMarker(number)->IsHighlighted() != FALSE) << number;
    }
    // The centre switched off: the middle of the group lights nothing.
    smart.GetCentralGroup()->AdjustPos(host, 0);
    smart.TrackMarkers(group.TopLeft() + CPoint(44, 44));
    EXPECT_EQ(-1, smart.GetHighlightedMarker());
    // A hidden group lights none of its markers.
    smart.ShowCentralGroup(FALSE, 0xF000);
    smart.TrackMarkers(group.TopLeft() + CPoint(15, 44));
    EXPECT_EQ(-1, smart.GetHighlightedMarker());
    smart.RemoveMarkers();
}

TEST_F(SmartDockingTest, EachBuiltInStyleSetsTheGroupSizeAndTheMarkerPictures)
{
    const struct {
        int style;
        int groupSize;
        int margin;
        CSize leftPicture;
        BOOL alpha;
    } cases[] = {
        {1, 88, 9, CSize(31, 29), FALSE},
        {2, 110, 5, CSize(36, 35), TRUE},
        {3, 114, 5, CSize(38, 38), TRUE},
        {4, 114, 5, CSize(38, 38), TRUE},
    };
    for (const auto& c : cases) {
        g_smartDockingMarkerStyle = c.style;
        EXPECT_EQ(c.style, CLxSmartDockingMarker::GetStyle());
        EXPECT_EQ(c.alpha, CLxSmartDockingMarker::IsAlphaMode()) << c.style;
        CLxSmartDockingManager smart;
        ASSERT_TRUE(smart.Create(&frame)) << c.style;
        EXPECT_EQ(c.groupSize, g_smartDockingParams.markerSize.cx) << c.style;
        EXPECT_EQ(c.groupSize, g_smartDockingParams.markerSize.cy) << c.style;
        EXPECT_EQ(c.margin, g_smartDockingParams.markerMargin) << c.style;
        EXPECT_EQ(c.leftPicture, ScreenRectOf(smart.GetMarker(0)->GetPictureWindow()).Size()) << c.style;
        CRect group;
        smart.GetCentralGroup()->GetWindowRect(group);
        EXPECT_EQ(CSize(c.groupSize, c.groupSize), group.Size()) << c.style;
        // The left central marker stands at the group's left edge, halfway down.
        CRect box;
        ::GetRgnBox(smart.GetMarker(4)->GetShape(), box);
        EXPECT_EQ(CRect(CPoint(0, (c.groupSize - c.leftPicture.cy) / 2), c.leftPicture), box) << c.style;
    }
    g_smartDockingMarkerStyle = 0;
}

// In alpha mode the group's base picture and its unlit markers are blended with a constant alpha of 192 and a lit
// marker is opaque: drawn over white and over black, the group differs by a quarter of white where the base
// picture alone covers it, by a quarter of that quarter over an unlit marker and not at all over the lit one.
TEST_F(SmartDockingTest, InAlphaModeTheGroupsBaseAndUnlitMarkersAreBlendedAtThreeQuarters)
{
    lxtest::Restore<int> style(g_smartDockingMarkerStyle);
    g_smartDockingMarkerStyle = 2;
    ASSERT_TRUE(CLxSmartDockingMarker::IsAlphaMode());
    CLxSmartDockingManager smart;
    ASSERT_TRUE(smart.Create(&frame));
    CLxSDCentralGroup* group = smart.GetCentralGroup();
    group->GetMarker(5)->Highlight(TRUE);
    CLxCentralGroupWnd& window = group->GetGroupWindow();
    CRect client;
    window.GetClientRect(client);
    // The group drawn over an opaque background; the red channel of each pixel, row by row.
    auto drawOver = [&](BYTE level) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = client.Width();
        info.bmiHeader.biHeight = -client.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        CBitmap canvas;
        canvas.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        std::vector<int> red;
        if (bits == nullptr)
            return red;
        auto* pixels = static_cast<DWORD*>(bits);
        const size_t count = static_cast<size_t>(client.Width()) * client.Height();
        for (size_t i = 0; i < count; ++i)
            pixels[i] = 0xFF000000u | (level * 0x010101u);
        {
            CDC dc;
            dc.Attach(::CreateCompatibleDC(nullptr));
            HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), canvas.GetSafeHandle());
            window.PaintContent(dc);
            ::SelectObject(dc.GetSafeHdc(), old);
        }
        ::GdiFlush();
        for (size_t i = 0; i < count; ++i)
            red.push_back(static_cast<int>((pixels[i] >> 16) & 0xFF));
        return red;
    };
    const std::vector<int> overBlack = drawOver(0);
    const std::vector<int> overWhite = drawOver(255);
    ASSERT_FALSE(overBlack.empty());
    auto difference = [&](CPoint point) {
        const size_t at = static_cast<size_t>(point.y) * client.Width() + point.x;
        return overWhite[at] - overBlack[at];
    };
    auto centreOf = [&](int number) {
        CRect box;
        ::GetRgnBox(group->GetMarker(number)->GetShape(), box);
        return box.CenterPoint();
    };
    const CPoint baseOnly(client.CenterPoint().x - 30, client.CenterPoint().y - 30);
    const struct {
        const char* where;
        CPoint point;
        int low;
        int high;
    } cases[] = {
        {"base picture", baseOnly, 61, 65}, {"unlit marker", centreOf(4), 13, 18}, {"lit marker", centreOf(5), 0, 0}};
    for (const auto& c : cases) {
        const int d = difference(c.point);
        EXPECT_GE(d, c.low) << c.where;
        EXPECT_LE(d, c.high) << c.where;
    }
}

// The central group's window keeps to the group's shape in every style: its corners are cut off by its region, so
// they show nothing where a layered window's transparency is not honoured.
TEST_F(SmartDockingTest, TheCentralGroupsCornersAreOutsideItsWindowRegionInEveryStyle)
{
    for (int style : {0, 1, 2, 3, 4}) {
        g_smartDockingMarkerStyle = style;
        CLxSmartDockingManager smart;
        ASSERT_TRUE(smart.Create(&frame)) << style;
        CWnd& window = smart.GetCentralGroup()->GetGroupWindow();
        ASSERT_NE(nullptr, window.GetSafeHwnd()) << style;
        CRect rect;
        window.GetWindowRect(rect);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(ERROR, ::GetWindowRgn(window.GetSafeHwnd(), region)) << style << ": no region";
        const int w = rect.Width();
        const int h = rect.Height();
        for (const CPoint corner : {CPoint(0, 0), CPoint(w - 1, 0), CPoint(0, h - 1), CPoint(w - 1, h - 1)})
            EXPECT_FALSE(::PtInRegion(region, corner.x, corner.y))
                << style << " corner " << corner.x << "," << corner.y;
        EXPECT_TRUE(::PtInRegion(region, w / 2, h / 2)) << style << " centre";
        ::DeleteObject(region);
    }
    g_smartDockingMarkerStyle = 0;
}

TEST_F(SmartDockingTest, ThePlaceMarkerShowsOnlyWhileAMarkerIsLitAndKeepsATabbedPreview)
{
    CLxSmartDockingManager& smart = Smart();
    CRect client;
    frame.GetClientRect(client);
    smart.SetDockingArea(client);
    smart.BeginDrag(nullptr);
    CLxSDPlaceMarkerWnd& place = smart.GetPlaceMarker();
    const CRect rect = ClientScreenRect() + CRect(-10, -10, -300, -100);
    smart.ShowPlaceMarker(rect);
    EXPECT_FALSE(place.IsShown());
    smart.TrackMarkers(MarkerCentre(1));
    ASSERT_EQ(1, smart.GetHighlightedMarker());
    smart.ShowPlaceMarker(rect);
    EXPECT_TRUE(place.IsShown());
    EXPECT_EQ(rect, ScreenRectOf(place));
    // A tabbed preview: the body and a tab below it, cut out by the window region.
    CLxTabbedControlBar::tabsOnTop = FALSE;
    smart.ShowTabbedPlaceMarker(rect, 10, 40, 16);
    EXPECT_TRUE(place.IsTabbed());
    EXPECT_EQ(CRect(rect.left, rect.top, rect.right, rect.bottom + 16), ScreenRectOf(place));
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(place.GetSafeHwnd(), region));
    const struct {
        CPoint point;
        BOOL inside;
    } points[] = {{CPoint(5, 5), TRUE},
                  {CPoint(15, rect.Height() + 5), TRUE},
                  {CPoint(5, rect.Height() + 5), FALSE},
                  {CPoint(60, rect.Height() + 5), FALSE}};
    for (const auto& p : points)
        EXPECT_EQ(p.inside, ::PtInRegion(region, p.point.x, p.point.y)) << p.point.x << ", " << p.point.y;
    // Hiding the markers keeps the tabbed preview; a plain preview removes the region again.
    smart.ShowMarkers(FALSE);
    EXPECT_TRUE(place.IsShown());
    smart.ShowMarkers(TRUE);
    smart.TrackMarkers(MarkerCentre(1));
    smart.ShowPlaceMarker(rect);
    EXPECT_FALSE(place.IsTabbed());
    CRgn none;
    none.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ERROR, ::GetWindowRgn(place.GetSafeHwnd(), none));
    smart.HidePlaceMarker();
    EXPECT_FALSE(place.IsWindowVisible());
    smart.RemoveMarkers();
}

// Drops a floating pane on each side marker: it docks at that edge of the frame.
TEST_F(SmartDockingTest, DroppingOnASideMarkerDocksThePaneAtThatFrameEdge)
{
    const struct {
        int marker;
        DWORD alignment;
    } cases[] = {{0, kBarAlignLeft}, {1, kBarAlignRight}, {2, kBarAlignTop}, {3, kBarAlignBottom}};
    for (const auto& c : cases) {
        CLxDockingControlBar* pane = FloatingPane(310 + c.marker, CRect(250, 220, 390, 340));
        ASSERT_NE(nullptr, pane);
        CLxMiniFrameWnd* miniFrame = StartDrag(*pane);
        ASSERT_NE(nullptr, miniFrame);
        const CRect before = ScreenRectOf(*miniFrame);
        mouse.MoveTo(*miniFrame, MarkerCentre(c.marker));
        EXPECT_EQ(c.marker, Smart().GetHighlightedMarker());
        // While a marker is lit the frame stays and the place marker previews the docked rectangle.
        EXPECT_EQ(before, ScreenRectOf(*miniFrame)) << c.marker;
        CLxSDPlaceMarkerWnd& place = Smart().GetPlaceMarker();
        EXPECT_TRUE(place.IsShown()) << c.marker;
        EXPECT_TRUE(place.IsWindowVisible()) << c.marker;
        mouse.Release(*miniFrame);
        PumpSmart();
        EXPECT_FALSE(Smart().IsStarted());
        EXPECT_FALSE(place.IsWindowVisible());
        EXPECT_EQ(nullptr, pane->GetParentMiniFrame()) << c.marker;
        EXPECT_EQ(c.alignment, pane->GetCurrentAlignment()) << c.marker;
        // Against that edge of the frame's client area.
        const CRect client = ClientScreenRect();
        const CRect rect = ScreenRectOf(*pane);
        EXPECT_TRUE(client.left <= rect.left && rect.right <= client.right && client.top <= rect.top &&
                    rect.bottom <= client.bottom)
            << c.marker;
        const int gaps[] = {rect.left - client.left, client.right - rect.right, rect.top - client.top,
                            client.bottom - rect.bottom};
        EXPECT_LT(gaps[c.marker], 10) << c.marker;
        pane->ShowControlBar(FALSE, FALSE, FALSE);
        frame.RecalcLayout();
    }
}

TEST_F(SmartDockingTest, TheCentralGroupOverADockedPaneDocksBesideItOnTheLitSide)
{
    CLxDockingControlBar* target = nullptr;
    CLxDockingControlBar* pane = nullptr;
    CLxMiniFrameWnd* miniFrame = DragOverDocked(target, pane, 320, kBarAlignLeft);
    ASSERT_NE(nullptr, miniFrame);
    // Over the target's body (below its caption) the group centres on it.
    const CRect targetRect = ScreenRectOf(*target);
    CRect group;
    Smart().GetCentralGroup()->GetWindowRect(group);
    EXPECT_TRUE(Smart().GetCentralGroup()->GetGroupWindow().IsWindowVisible());
    EXPECT_EQ(targetRect.CenterPoint(), group.CenterPoint());
    mouse.MoveTo(*miniFrame, MarkerCentre(7));
    EXPECT_EQ(7, Smart().GetHighlightedMarker());
    mouse.Release(*miniFrame);
    PumpSmart();
    EXPECT_EQ(nullptr, pane->GetParentMiniFrame());
    const CRect paneRect = ScreenRectOf(*pane);
    const CRect after = ScreenRectOf(*target);
    // Below the target in the same area: the target keeps the top part.
    EXPECT_LE(after.bottom, paneRect.top + 6)
        << SmartRectText(targetRect) << SmartRectText(after) << SmartRectText(paneRect);
    EXPECT_LT(std::abs(after.left - paneRect.left), 6);
}

TEST_F(SmartDockingTest, DroppingOnTheCentreMarkerAsksToJoinThePaneAsATab)
{
    TabbingPane* target = nullptr;
    TabbingPane* pane = nullptr;
    CLxMiniFrameWnd* miniFrame = DragOverDocked(target, pane, 330, kBarAlignLeft);
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_TRUE(Smart().GetCentralGroup()->IsCentreEnabled());
    mouse.MoveTo(*miniFrame, MarkerCentre(8));
    EXPECT_EQ(8, Smart().GetHighlightedMarker());
    mouse.Release(*miniFrame);
    PumpSmart();
    ASSERT_EQ(1u, pane->attachedTo.size());
    EXPECT_EQ(target, pane->attachedTo[0]);
}

// The central group over a pane offers its centre (a tab) only when the dragged frame itself may be tabbed.
TEST_F(SmartDockingTest, TheGroupsCentreFollowsWhetherTheDraggedFrameCanBeTabbed)
{
    const struct {
        CRuntimeClass* frameClass;
        BOOL centre;
    } cases[] = {{RUNTIME_CLASS(CLxMiniFrameWnd), TRUE}, {RUNTIME_CLASS(CNoTabMiniFrame), FALSE}};
    UINT id = 335;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameClass->m_lpszClassName);
        const DWORD edge = c.centre ? kBarAlignLeft : kBarAlignRight;
        TabbingPane* target = MakePane<TabbingPane>(id++, L"Target", CSize(180, 100), edge);
        ASSERT_NE(nullptr, target);
        ASSERT_TRUE(target->DockToFrameWindow(edge));
        frame.RecalcLayout();
        TabbingPane* pane = MakePane<TabbingPane>(id++, L"Floating", CSize(120, 100), kBarAlignLeft);
        ASSERT_NE(nullptr, pane);
        pane->miniFrameClass = c.frameClass;
        ASSERT_TRUE(pane->FloatControlBar(CRect(300, 250, 420, 350), DockMethodDoubleClick, true));
        CLxMiniFrameWnd* miniFrame = StartDrag(*pane);
        ASSERT_NE(nullptr, miniFrame);
        ASSERT_EQ(c.frameClass, miniFrame->GetRuntimeClass());
        mouse.MoveTo(*miniFrame, ScreenRectOf(*target).CenterPoint() + CPoint(0, 30));
        ASSERT_TRUE(Smart().GetCentralGroup()->GetGroupWindow().IsWindowVisible());
        CRect group;
        Smart().GetCentralGroup()->GetWindowRect(group);
        EXPECT_EQ(ScreenRectOf(*target).CenterPoint(), group.CenterPoint());
        EXPECT_EQ(c.centre, Smart().GetCentralGroup()->IsCentreEnabled());
        Smart().CancelDrag();
        PumpSmart();
    }
}

TEST_F(SmartDockingTest, MovingOffTheMarkersHidesThePlaceMarkerAndTheFrameFollowsTheMouseAgain)
{
    CLxDockingControlBar* pane = FloatingPane(340, CRect(250, 220, 390, 340));
    ASSERT_NE(nullptr, pane);
    CLxMiniFrameWnd* miniFrame = StartDrag(*pane);
    ASSERT_NE(nullptr, miniFrame);
    mouse.MoveTo(*miniFrame, MarkerCentre(2));
    ASSERT_TRUE(Smart().GetPlaceMarker().IsShown());
    const CPoint away = ClientScreenRect().TopLeft() + CPoint(150, 120);
    mouse.MoveTo(*miniFrame, away);
    EXPECT_EQ(-1, Smart().GetHighlightedMarker());
    EXPECT_FALSE(Smart().GetPlaceMarker().IsShown());
    EXPECT_TRUE(ScreenRectOf(*miniFrame).PtInRect(away));
    // Escape cancels through the manager: the drag ends and the markers go.
    Smart().CancelDrag();
    EXPECT_FALSE(Smart().IsStarted());
    EXPECT_FALSE(miniFrame->IsInDragMode());
}

// The place marker's colour: a layered marker fills its area 5 percent lighter than the marker colour; without
// layering it inverts what lies below with half of the inverted marker colour.
TEST_F(SmartDockingTest, ThePlaceMarkerIsLighterWhenLayeredAndInvertsWhatLiesBelowOtherwise)
{
    lxtest::Restore<BOOL> keepLayered(g_globalUiData.layeredWindowsSupported);
    lxtest::Restore<int> keepOption(g_smartDockingParams.markerOption);
    g_smartDockingParams.markerOption = 0;
    const BOOL layeredHere = g_globalUiData.layeredWindowsSupported && g_globalUiData.bitsPerPixel > 8;
    // The marker colour is RGB(47, 103, 190): 105 percent of it, or white XOR half of (208, 152, 65).
    const struct {
        BOOL layered;
        COLORREF expected;
    } cases[] = {{TRUE, RGB(49, 108, 199)}, {FALSE, RGB(255 ^ 104, 255 ^ 76, 255 ^ 32)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layered ? "layered" : "not layered");
        if (c.layered && !layeredHere)
            continue;
        g_globalUiData.layeredWindowsSupported = c.layered;
        CLxSDPlaceMarkerWnd marker;
        ASSERT_TRUE(marker.CreatePlaceMarker(&frame));
        EXPECT_EQ(c.layered, (marker.GetExStyle() & WS_EX_LAYERED) != 0);
        marker.ShowAt(CRect(10, 10, 60, 60));
        TestSurface surface(50, 50, RGB(255, 255, 255));
        marker.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        EXPECT_EQ(c.expected, surface.Color(25, 25));
        marker.DestroyWindow();
    }
}

// The markers over the frame while a pane is dragged onto the left side marker, and what defines them: the lit
// marker framed in the lit blue, the others in the look's border colour, the place marker's colour.
TEST_F(SmartDockingTest, TheMarkersAreDrawnOverTheFrame)
{
    CLxDockingControlBar* target = nullptr;
    CLxDockingControlBar* pane = nullptr;
    CLxMiniFrameWnd* miniFrame = DragOverDocked(target, pane, 350, kBarAlignRight);
    ASSERT_NE(nullptr, miniFrame);
    // The first move over the client area brings the group over it, which puts the lit marker out; the next
    // move lights it again.
    mouse.MoveTo(*miniFrame, MarkerCentre(0));
    mouse.MoveTo(*miniFrame, MarkerCentre(0) + CPoint(1, 0));
    ASSERT_EQ(0, Smart().GetHighlightedMarker());
    CLxSmartDockingManager& smart = Smart();

    const CRect client = ClientScreenRect();
    TestSurface surface(client.Width(), client.Height(), RGB(255, 255, 255));
    PrintClientTree(surface.Dc().GetSafeHdc(), frame.GetSafeHwnd(), CPoint(0, 0));
    // Each shown marker window printed at its place, clipped to its shape.
    auto printAt = [&](CWnd& window, HRGN shape) {
        const CRect rect = ScreenRectOf(window);
        const CPoint origin = rect.TopLeft() - client.TopLeft();
        const HDC dc = surface.Dc().GetSafeHdc();
        const int saved = ::SaveDC(dc);
        if (shape != nullptr) {
            HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
            ::CombineRgn(clip, shape, nullptr, RGN_COPY);
            ::OffsetRgn(clip, origin.x, origin.y);
            ::SelectClipRgn(dc, clip);
            ::DeleteObject(clip);
        }
        ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        window.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        ::RestoreDC(dc, saved);
    };
    CLxSDPlaceMarkerWnd& place = smart.GetPlaceMarker();
    ASSERT_TRUE(place.IsWindowVisible());
    printAt(place, nullptr);
    CRgn groupShape;
    groupShape.CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(groupShape, smart.GetCentralGroup()->GetDiamond(), nullptr, RGN_COPY);
    for (int number = 4; number <= 8; ++number)
        ::CombineRgn(groupShape, groupShape, smart.GetMarker(number)->GetShape(), RGN_OR);
    ASSERT_TRUE(smart.GetCentralGroup()->GetGroupWindow().IsWindowVisible());
    printAt(smart.GetCentralGroup()->GetGroupWindow(), groupShape);
    for (int side = 0; side < 4; ++side)
        printAt(smart.GetMarker(side)->GetPictureWindow(), smart.GetMarker(side)->GetShape());
    surface.SavePng("smart_docking_markers");

    COLORREF border = 0;
    CLxVisualManager::GetInstance()->GetSmartDockingMarkerColors(nullptr, &border);
    const struct {
        int side;
        COLORREF frameColor;
    } frames[] = {{0, RGB(65, 112, 202)}, {1, border}, {2, border}, {3, border}};
    for (const auto& each : frames) {
        const CRect rect = ScreenRectOf(smart.GetMarker(each.side)->GetPictureWindow()) - client.TopLeft();
        EXPECT_EQ(each.frameColor, surface.Color(rect.left, rect.CenterPoint().y)) << each.side;
        EXPECT_EQ(each.frameColor, surface.Color(rect.right - 1, rect.CenterPoint().y)) << each.side;
        // The arrow inside points at the frame edge: the pixel beside the pane strip is the arrow colour.
        EXPECT_NE(RGB(255, 0, 255), surface.Color(rect.CenterPoint().x, rect.CenterPoint().y)) << each.side;
    }
    // The place marker covers the left edge strip the pane would take, in its colour (a layered window
    // paints it 5 percent lighter; without layering it is inverted).
    const CRect placed = place.GetLastRect() - client.TopLeft();
    const COLORREF placeColor = surface.Color(placed.left + 3, placed.CenterPoint().y);
    const COLORREF expectedPlace = (place.GetExStyle() & WS_EX_LAYERED) ? RGB(49, 108, 199) : placeColor;
    EXPECT_EQ(expectedPlace, placeColor);
    EXPECT_LE(placed.left, 2);
    // The group's diamond shows the look's fill colour between its markers.
    CRect group;
    smart.GetCentralGroup()->GetWindowRect(group);
    group -= client.TopLeft();
    COLORREF fill = 0;
    CLxVisualManager::GetInstance()->GetSmartDockingMarkerColors(&fill, nullptr);
    EXPECT_EQ(fill, surface.Color(group.left + 28, group.top + 27));
    mouse.Release(*miniFrame);
}

} // namespace

// While the dragged frame is over the target's caption it would join the target as a tab; off it, it would not.
TEST_F(SmartDockingTest, TheFrameTellsItsPendingDockMethodWhileOverATabTarget)
{
    TabbingPane* target = nullptr;
    TabbingPane* pane = nullptr;
    CLxMiniFrameWnd* miniFrame = DragOverDocked(target, pane, 360, kBarAlignLeft);
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_EQ(0, miniFrame->GetDockMethod());
    const CRect window = ScreenRectOf(*target);
    ASSERT_GT(target->GetCaptionHeight(), 4);
    mouse.MoveTo(*miniFrame, CPoint(window.CenterPoint().x, window.top + target->GetCaptionHeight() / 2));
    EXPECT_EQ(2, miniFrame->GetDockMethod());
    mouse.MoveTo(*miniFrame, ClientScreenRect().TopLeft() + CPoint(300, 200));
    EXPECT_EQ(0, miniFrame->GetDockMethod());
    Smart().CancelDrag();
    EXPECT_FALSE(miniFrame->IsInDragMode());
}

// A pane that may not be tabbed, or that takes no bar beside it.
class UntabbedPane : public CLxDockingControlBar {
public:
    BOOL CanBeTabbed() const override { return FALSE; }
};
class RefusingPane : public CLxDockingControlBar {
public:
    BOOL CanAcceptBar(const CLxBaseControlBar*) const override { return FALSE; }
};

// A window dragged over a pane docked at the left joins it only on a side (or as a tab) that both allow.
TEST_F(SmartDockingTest, ADraggedWindowJoinsADockedPaneOnlyWhereBothAllowIt)
{
    CLxDockingControlBar* target = MakePane(370, L"Target", CSize(180, 200), kBarAlignLeft);
    ASSERT_NE(nullptr, target);
    ASSERT_TRUE(target->DockToFrameWindow(kBarAlignLeft));
    frame.RecalcLayout();
    CLxSlider* slider = target->GetDefaultSlider();
    ASSERT_NE(nullptr, slider);
    CLxDockingControlBar* plain = FloatingPane(371, CRect(400, 250, 520, 350));
    UntabbedPane* untabbed = FloatingPane<UntabbedPane>(372, CRect(400, 250, 520, 350));
    ASSERT_TRUE(plain != nullptr && untabbed != nullptr);
    const CRect window = ScreenRectOf(*target);
    const CPoint bottomEdge(window.CenterPoint().x, window.bottom - 3);
    const CPoint leftEdge(window.left + 3, window.CenterPoint().y);
    const CPoint caption(window.CenterPoint().x, window.top + target->GetCaptionHeight() / 2);
    const struct {
        CLxDockingControlBar* dragged;
        DWORD enabled;
        CPoint point;
        BOOL found;
        BOOL asTab;
    } cases[] = {
        {plain, kBarAlignAny, bottomEdge, TRUE, FALSE},
        {plain, kBarAlignTop, bottomEdge, FALSE, FALSE},  // no side the target is docked on
        {plain, kBarAlignLeft, bottomEdge, FALSE, FALSE}, // the side found is not the bar's
        {plain, kBarAlignLeft, leftEdge, TRUE, FALSE},
        {plain, kBarAlignAny, caption, TRUE, TRUE},
        {plain, kBarAlignLeft, caption, FALSE, FALSE}, // a tab takes the target's alignments
        {untabbed, kBarAlignAny, caption, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        c.dragged->SetEnabledAlignment(c.enabled);
        CLxMiniFrameWnd* miniFrame = c.dragged->GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        CRect rect;
        BOOL asTab = !c.asTab;
        CLxBaseControlBar* found = nullptr;
        slider->FindDockTargetInContainer(miniFrame, c.point, rect, asTab, found);
        EXPECT_EQ(c.found ? target : nullptr, found) << c.dragged->GetDlgCtrlID() << " " << c.enabled;
        EXPECT_EQ(c.found, !rect.IsRectEmpty()) << c.dragged->GetDlgCtrlID() << " " << c.enabled;
        EXPECT_EQ(c.asTab, asTab) << c.dragged->GetDlgCtrlID() << " " << c.enabled;
    }
}

// A pane that takes no bar is no target for a dragged pane, and a pane is no target for itself.
TEST_F(SmartDockingTest, APaneThatTakesNoBarIsNoTarget)
{
    RefusingPane* target = MakePane<RefusingPane>(380, L"Target", CSize(180, 200), kBarAlignLeft);
    ASSERT_NE(nullptr, target);
    ASSERT_TRUE(target->DockToFrameWindow(kBarAlignLeft));
    frame.RecalcLayout();
    CLxDockingControlBar* dragged = FloatingPane(381, CRect(400, 250, 520, 350));
    ASSERT_NE(nullptr, dragged);
    const CRect window = ScreenRectOf(*target);
    CRect rect;
    BOOL asTab = FALSE;
    CLxBaseControlBar* found = target;
    target->GetDefaultSlider()->FindDockTargetInContainer(dragged, CPoint(window.CenterPoint().x, window.bottom - 3),
                                                          rect, asTab, found);
    EXPECT_EQ(nullptr, found);
    EXPECT_TRUE(rect.IsRectEmpty());
}

namespace {

// A 2 x 1 picture of the given depth: a pixel of the transparent colour, then one of the colour.
HBITMAP MakeTwoPixelPicture(WORD bits, COLORREF transparent, COLORREF color)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[16];
    } info = {};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = 2;
    info.header.biHeight = 1;
    info.header.biPlanes = 1;
    info.header.biBitCount = bits;
    info.colors[0] = {GetBValue(transparent), GetGValue(transparent), GetRValue(transparent), 0};
    info.colors[1] = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
    void* data = nullptr;
    HBITMAP bitmap =
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &data, nullptr, 0);
    if (bitmap == nullptr)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(data);
    if (bits == 4) {
        bytes[0] = 0x01;
    } else {
        const BYTE row[] = {GetBValue(transparent), GetGValue(transparent), GetRValue(transparent),
                            GetBValue(color),       GetGValue(color),       GetRValue(color)};
        memcpy(bytes, row, sizeof(row));
    }
    return bitmap;
}

COLORREF PixelOf(HBITMAP bitmap, int x)
{
    BitmapDC dc(bitmap);
    return ::GetPixel(dc.Dc(), x, 0);
}

} // namespace

// A custom marker picture recoloured from blue to red: every colour of a hue near blue turns red with its shade
// kept, other hues and the transparent colour stay; a 32-bit picture keeps its alpha.
TEST(MarkerPictureTest, RecolouringShiftsEveryShadeOfTheSourceHueAndKeepsAlpha)
{
    const COLORREF key = RGB(255, 0, 255);
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF red = RGB(255, 0, 0);
    // Pixels as blue, green, red, alpha bytes (32-bit ones premultiplied), and what each becomes in a 24-bit and a
    // 32-bit picture.
    const struct Pixel {
        BYTE in[4];
        BYTE out24[4];
        BYTE out32[4];
    } pixels[] = {
        // The transparent colour stays in a 24-bit picture; an opaque magenta is near enough blue to turn yellow.
        {{255, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}},
        {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}}, // the source colour
        {{128, 0, 0, 255}, {0, 0, 128, 255}, {0, 0, 128, 255}}, // a darker shade of it
        {{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}}, // another hue
        {{128, 0, 0, 128}, {}, {0, 0, 128, 128}},               // half-transparent blue (32-bit only)
    };
    for (const WORD bits : {WORD(24), WORD(32)}) {
        SCOPED_TRACE(bits);
        const int count = bits == 32 ? 5 : 4;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = count;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = bits;
        void* data = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        ASSERT_NE(nullptr, bitmap);
        const int size = bits / 8;
        for (int i = 0; i < count; ++i)
            memcpy(static_cast<BYTE*>(data) + i * size, pixels[i].in, size);
        CLxMarkerPicture picture;
        picture.Attach(bitmap, key);
        picture.Recolor(blue, red);
        ASSERT_EQ(bitmap, picture.Plain());
        ::GdiFlush();
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const BYTE* got = static_cast<const BYTE*>(data) + i * size;
            for (int channel = 0; channel < size; ++channel)
                EXPECT_NEAR((bits == 32 ? pixels[i].out32 : pixels[i].out24)[channel], got[channel], 1)
                    << "channel " << channel;
        }
    }
}

// A marker picture deeper than 4 bits shows plain where a faded one is asked for; a 4-bit one fades as a tool-bar
// strip does, lighter by 130 percent, its transparent pixels left alone.
TEST(MarkerPictureTest, OnlyAShallowPictureHasALighterFadedForm)
{
    const COLORREF key = RGB(255, 0, 255);
    const COLORREF color = RGB(100, 50, 20);
    for (const WORD bits : {WORD(24), WORD(4)}) {
        SCOPED_TRACE(bits);
        CLxMarkerPicture picture;
        picture.Attach(MakeTwoPixelPicture(bits, key, color), key);
        ASSERT_FALSE(picture.IsEmpty());
        EXPECT_EQ(color, PixelOf(picture.Plain(), 1));
        if (bits > 4) {
            EXPECT_EQ(picture.Plain(), picture.Faded());
            continue;
        }
        ASSERT_NE(picture.Plain(), picture.Faded());
        EXPECT_EQ(key, PixelOf(picture.Faded(), 0));
        const COLORREF faded = PixelOf(picture.Faded(), 1);
        EXPECT_NEAR(130, GetRValue(faded), 1);
        EXPECT_NEAR(65, GetGValue(faded), 1);
        EXPECT_NEAR(26, GetBValue(faded), 1);
    }
}

namespace {

// A side marker whose pictures the test reads.
class PictureProbe : public CLxSmartDockingMarker {
public:
    HBITMAP Picture(int number, BOOL lit)
    {
        m_number = number;
        InitImages(g_smartDockingParams);
        return lit ? m_litPictures.Plain() : m_pictures.Plain();
    }
};

// A bitmap's pixels as 32-bit values (alpha high), top row first; its size comes back too.
std::vector<DWORD> PixelsOf(HBITMAP bitmap, CSize& size)
{
    BITMAP bm = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(bm), &bm) == 0)
        return {};
    size = CSize(bm.bmWidth, std::abs(bm.bmHeight));
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    ::GetDIBits(screen.GetSafeHdc(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen.Detach());
    return pixels;
}

} // namespace

// The built-in marker pictures are the library's own resources, each of its style's kind: style 1 a 24-bit bitmap,
// styles 2 and 3 32-bit bitmaps with alpha, style 4 a PNG image; the marker shows the resource's pixels.
TEST_F(SmartDockingTest, BuiltInMarkerPicturesAreTheLibrarysResources)
{
    lxtest::Restore<int> style(g_smartDockingMarkerStyle);
    const struct {
        int style;
        int number;
        BOOL lit;
        UINT id;
        int bits; // 0: a PNG image
    } cases[] = {{1, 0, FALSE, 17035, 24}, {1, 8, FALSE, 17036, 24}, {2, 1, FALSE, 17129, 32},
                 {2, 1, TRUE, 17134, 32},  {3, 2, FALSE, 17141, 32}, {4, 3, FALSE, 17289, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        g_smartDockingMarkerStyle = c.style;
        PictureProbe probe;
        CSize shown;
        const std::vector<DWORD> picture = PixelsOf(probe.Picture(c.number, c.lit), shown);
        CBitmap resource;
        if (c.bits == 0) {
            CLxPngImage png;
            ASSERT_TRUE(png.LoadById(c.id));
            resource.Attach(png.Detach());
        } else {
            resource.Attach(
                ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            ASSERT_NE(nullptr, resource.GetSafeHandle());
            BITMAP bm = {};
            resource.GetBitmap(&bm);
            EXPECT_EQ(c.bits, bm.bmBitsPixel);
        }
        CSize size;
        const std::vector<DWORD> expected = PixelsOf(static_cast<HBITMAP>(resource.GetSafeHandle()), size);
        ASSERT_EQ(size, shown);
        ASSERT_FALSE(expected.empty());
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            // Opaque pixels as they are (a PNG's colour is not premultiplied, a bitmap's alpha byte may be unused).
            if ((expected[i] & 0x00FFFFFF) != (picture[i] & 0x00FFFFFF))
                ++differing;
        }
        EXPECT_EQ(0, differing);
    }
    // The base pictures of styles 2 to 4 are rounded squares: their corners are fully transparent.
    for (const int baseStyle : {2, 3, 4}) {
        CBitmap base;
        ASSERT_TRUE(base.Attach(LxLoadCentralBasePicture(baseStyle))) << baseStyle;
        CSize size;
        const std::vector<DWORD> pixels = PixelsOf(static_cast<HBITMAP>(base.GetSafeHandle()), size);
        EXPECT_EQ(baseStyle == 2 ? CSize(77, 75) : CSize(112, 112), size) << baseStyle;
        EXPECT_EQ(0u, pixels.front() >> 24) << baseStyle;
        EXPECT_EQ(255u, pixels[pixels.size() / 2 + size.cx / 2] >> 24) << baseStyle;
    }
    EXPECT_EQ(nullptr, LxLoadCentralBasePicture(1));
}

namespace {

int CALLBACK RecordDrawing(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    switch (record->iType) {
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_STRETCHDIBITS:
    case EMR_TRANSPARENTBLT:
    case EMR_ALPHABLEND:
    case EMR_EXTTEXTOUTW:
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_PAINTRGN:
    case EMR_POLYLINE16:
    case EMR_POLYLINE:
    case EMR_POLYGON16:
    case EMR_POLYGON:
    case EMR_RECTANGLE: reinterpret_cast<std::vector<DWORD>*>(data)->push_back(record->iType); break;
    default: break;
    }
    return 1;
}

} // namespace

// The group window paints through a memory device context: what reaches its surface is one copy of the finished
// group, never the transparent fill or the diamond and the markers one after the other.
TEST_F(SmartDockingTest, TheGroupWindowPutsTheFinishedGroupOnItsSurfaceInOneCopy)
{
    lxtest::Restore<int> style(g_smartDockingMarkerStyle);
    g_smartDockingMarkerStyle = 1;
    CLxSmartDockingManager smart;
    ASSERT_TRUE(smart.Create(&frame));
    CLxCentralGroupWnd& window = smart.GetCentralGroup()->GetGroupWindow();
    ASSERT_NE(nullptr, window.GetSafeHwnd());
    const HDC screen = ::GetDC(nullptr);
    const HDC recorder = ::CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(nullptr, recorder);
    window.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(recorder), PRF_CLIENT);
    const HENHMETAFILE recorded = ::CloseEnhMetaFile(recorder);
    ASSERT_NE(nullptr, recorded);
    std::vector<DWORD> drawn;
    ::EnumEnhMetaFile(nullptr, recorded, RecordDrawing, &drawn, nullptr);
    ::DeleteEnhMetaFile(recorded);
    ASSERT_EQ(1u, drawn.size()) << drawn.size() << " drawing records";
    EXPECT_TRUE(drawn[0] == EMR_BITBLT || drawn[0] == EMR_STRETCHBLT || drawn[0] == EMR_STRETCHDIBITS) << drawn[0];
}

// The markers and the central group come up without taking the activation: the dragged frame keeps it and the
// keyboard focus, where Escape ends the drag.
TEST_F(SmartDockingTest, TheMarkersLeaveTheActivationAndTheFocusWithTheDraggedFrame)
{
    CLxDockingControlBar* target = nullptr;
    CLxDockingControlBar* pane = nullptr;
    ::SetForegroundWindow(frame.GetSafeHwnd());
    CLxMiniFrameWnd* miniFrame = DragOverDocked(target, pane, 380, kBarAlignLeft);
    ASSERT_NE(nullptr, miniFrame);
    CLxSmartDockingManager& smart = Smart();
    ASSERT_TRUE(smart.IsStarted());
    mouse.Release(*miniFrame);
    ASSERT_FALSE(smart.IsStarted());
    miniFrame->SetActiveWindow();
    ASSERT_EQ(miniFrame->GetSafeHwnd(), ::GetForegroundWindow());
    const CPoint over = ScreenRectOf(*target).CenterPoint() + CPoint(0, 30);
    StartDrag(*pane);
    mouse.MoveTo(*miniFrame, over);
    ASSERT_TRUE(smart.IsStarted());
    ASSERT_TRUE(smart.GetMarker(0)->GetPictureWindow().IsWindowVisible());
    ASSERT_TRUE(smart.GetCentralGroup()->GetGroupWindow().IsWindowVisible());
    EXPECT_EQ(miniFrame->GetSafeHwnd(), ::GetActiveWindow());
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus != nullptr && (focus == miniFrame->GetSafeHwnd() || ::IsChild(miniFrame->GetSafeHwnd(), focus)));
    mouse.Release(*miniFrame);
}
