// Docking panes in a real frame: docking at the edges and beside other panes, sliders, container proportions,
// auto-hide with its strips and slides, and the saved layout read back by a new frame.
#include "DockDoubles.h"

#include "tests/TestSurface.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"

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

// A frame with auto-hide dock bars on its four edges and its view in the rest.
class PaneFrameTest : public ::testing::Test
{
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
        panes.push_back(std::move(pane));
        return panes.back().get();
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
        const struct
        {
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

    LayoutFrame frame;
    LayoutFrame second;
    std::vector<std::unique_ptr<CLxDockingControlBar>> panes;
    CLxDockingControlBar* four[4] = {};
};

} // namespace

TEST_F(PaneFrameTest, PanesDockAtEachEdgeAroundTheView)
{
    DockFourPanes();
    const CRect view = InFrame(frame.view);
    struct Case
    {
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
