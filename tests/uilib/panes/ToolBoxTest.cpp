// The toolboxes: the docking toolbox in a real frame with pages of tools in a grid and in rows, clicks that
// reach the owner, scrolling by rows, filtering; the toolbox on a tasks pane keeping one selected tool; and
// the picture of a toolbox.
#include "framework/Pch.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBarResources.h"
#include "uilib/panes/ToolBox.h"
#include "uilib/panes/ToolBoxEx.h"
#include "uilib/panes/ToolBoxPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kToolBoxId = 0x5401;
constexpr UINT kToolBoxExId = 0x5402;

// A frame that records the command notifications of the toolboxes.
class ToolBoxFrame : public CLxFrameWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kToolBoxId || LOWORD(wParam) == kToolBoxExId) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CLxFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

const LPCTSTR kToolLabels[] = {L"Pointer", L"Label", L"Button", L"Check box", L"Radio button", L"Frame"};

CLxToolBoxPage* MakeToolBoxPage(CWnd* parent, UINT id, int mode, int tools)
{
    auto* page = new CLxToolBoxPage;
    page->imageSize = CSize(16, 16);
    if (!page->Create(parent, id, mode)) {
        delete page;
        return nullptr;
    }
    page->LoadImages(IDB_LX_TOOLBOX_TOOLS);
    for (int i = 0; i < tools; ++i)
        page->AddTool(kToolLabels[i % 6], i % 6);
    return page;
}

CPoint ToolScreenCentre(CLxToolBoxPage* page, int tool)
{
    CPoint point = page->GetTool(tool)->rect.CenterPoint();
    page->ClientToScreen(&point);
    return point;
}

// Tools shown in a page lie inside it and apart from each other; returns how many are shown.
bool PageGroupVisible(CLxToolBoxEx* box, int position)
{
    POSITION pos = box->groups.FindIndex(position);
    return pos != nullptr && box->groups.GetAt(pos)->isVisible;
}

int ExpectToolsApart(CLxToolBoxPage* page)
{
    CRect client;
    page->GetClientRect(client);
    int shown = 0;
    for (int i = 0; i < page->GetToolCount(); ++i) {
        const CRect a = page->GetTool(i)->rect;
        if (a.IsRectEmpty())
            continue;
        ++shown;
        // The last row may be cut by the bottom edge; every shown tool starts inside the page.
        EXPECT_TRUE(client.PtInRect(a.TopLeft())) << "tool " << i << " starts inside";
        EXPECT_LE(a.right, client.right) << i;
        for (int j = i + 1; j < page->GetToolCount(); ++j)
            EXPECT_FALSE(CRect().IntersectRect(a, page->GetTool(j)->rect)) << i << " overlaps " << j;
    }
    return shown;
}

class ToolBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new ToolBoxFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Toolbox frame", WS_OVERLAPPEDWINDOW, CRect(60, 60, 660, 560)));
        frameHandle = frame->GetSafeHwnd();
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        PumpAppMessages(20);
    }
    void TearDown() override
    {
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        box.reset();
        boxEx.reset();
        PumpAppMessages();
    }
    void DockToolBox()
    {
        box = std::make_unique<CLxToolBox>();
        ASSERT_TRUE(box->CreatePaneAtRect(L"Toolbox", frame, CRect(0, 0, 180, 300), TRUE, kToolBoxId,
                                          WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        box->SetEnabledAlignment(kBarAlignAny);
        box->SetOwner(frame);
        ASSERT_TRUE(box->DockToFrameWindow(kBarAlignLeft));
        CWnd* tabs = box->GetToolBoxBar().GetTabWindow();
        ASSERT_NE(nullptr, tabs);
        grid = MakeToolBoxPage(tabs, 1, 1, 6);
        rows = MakeToolBoxPage(tabs, 2, 0, 30);
        ASSERT_NE(nullptr, grid);
        ASSERT_NE(nullptr, rows);
        box->AddPage(grid, L"Controls");
        box->AddPage(rows, L"Components");
        frame->RecalcLayout();
        box->AdjustLayout();
        PumpAppMessages(30);
    }
    bool HasInput() const { return ::GetForegroundWindow() == frameHandle; }

    ToolBoxFrame* frame = nullptr;
    HWND frameHandle = nullptr;
    std::unique_ptr<CLxToolBox> box;
    std::unique_ptr<CLxToolBoxEx> boxEx;
    CLxToolBoxPage* grid = nullptr;
    CLxToolBoxPage* rows = nullptr;
};

TEST_F(ToolBoxTest, ADockedToolboxListsToolsInAGridAndAClickedToolReachesTheOwner)
{
    DockToolBox();
    ASSERT_EQ(0, box->GetActivePageIndex());
    EXPECT_EQ(grid, box->GetPage(0));
    EXPECT_EQ(1, box->GetPageIndex(rows));
    EXPECT_EQ(6, ExpectToolsApart(grid));
    const int cell = 3 * g_globalUtils.ScaleByDPI(4) + 16;
    EXPECT_EQ(cell, grid->GetTool(0)->rect.Width());
    EXPECT_EQ(grid->GetTool(0)->rect.top, grid->GetTool(1)->rect.top) << "side by side";
    if (!HasInput())
        GTEST_SKIP() << "the frame cannot take real input here";
    ClickScreenPoint(ToolScreenCentre(grid, 2));
    PumpAppMessages(20);
    EXPECT_EQ(2, grid->selectedButton);
    EXPECT_TRUE(grid->GetTool(2)->isSelected);
    EXPECT_EQ((std::vector<UINT>{kToolBoxId}), frame->commands);
    // A click beside every tool keeps the selection.
    CRect client;
    grid->GetClientRect(client);
    CPoint empty(client.right - 2, client.bottom - 2);
    grid->ClientToScreen(&empty);
    ClickScreenPoint(empty);
    EXPECT_EQ(2, grid->selectedButton);
}

TEST_F(ToolBoxTest, RowsThatDoNotFitScrollByTheWheelAndTheBarsScrollButtons)
{
    DockToolBox();
    CLxBaseTabWnd* tabs = box->GetToolBoxBar().GetTabWindow();
    tabs->SetActiveTab(1);
    PumpAppMessages(20);
    ASSERT_EQ(1, box->GetActivePageIndex());
    const int shown = ExpectToolsApart(rows);
    ASSERT_LT(shown, 30);
    EXPECT_GT(rows->rowsBelow, 0);
    EXPECT_TRUE(box->GetToolBoxBar().scrollDownEnabled);
    EXPECT_FALSE(box->GetToolBoxBar().scrollUpEnabled);

    box->GetToolBoxBar().OnScroll(TRUE);
    EXPECT_EQ(1, rows->firstRow);
    EXPECT_TRUE(rows->GetTool(0)->rect.IsRectEmpty()) << "scrolled out";
    EXPECT_FALSE(rows->GetTool(1)->rect.IsRectEmpty());
    EXPECT_TRUE(box->GetToolBoxBar().scrollUpEnabled);

    const int h = rows->RowHeight();
    CRect window;
    rows->GetWindowRect(window);
    rows->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * h)),
                      MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y));
    EXPECT_EQ(3, rows->firstRow) << "one row per row height of the delta";
    rows->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(20 * h)),
                      MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y));
    EXPECT_EQ(0, rows->firstRow) << "stops at the first row";
    EXPECT_FALSE(box->GetToolBoxBar().scrollUpEnabled);
}

TEST_F(ToolBoxTest, AFilterHidesToolsAndTheNextVisibleToolTakesTheFreeCell)
{
    DockToolBox();
    const CRect second = grid->GetTool(1)->rect;
    EXPECT_TRUE(grid->SetFilter(L"BUTTON"));
    grid->RecalcLayout();
    struct Case {
        int tool;
        BOOL visible;
    };
    const Case cases[] = {{0, FALSE}, {1, FALSE}, {2, TRUE}, {3, FALSE}, {4, TRUE}, {5, FALSE}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.visible, grid->GetTool(c.tool)->isVisible) << c.tool;
        EXPECT_EQ(!c.visible, grid->GetTool(c.tool)->rect.IsRectEmpty()) << c.tool;
    }
    EXPECT_EQ(second.top, grid->GetTool(4)->rect.top);
    EXPECT_FALSE(grid->SetFilter(L"NOTHING"));
    EXPECT_TRUE(grid->SetFilter(L""));
}

TEST_F(ToolBoxTest, RequiredHeightCountsRowsOfTheGridAndOfTheRowMode)
{
    DockToolBox();
    const int m = g_globalUtils.ScaleByDPI(4);
    CRect client;
    grid->GetClientRect(client);
    const int columns = client.Width() / (3 * m + 16);
    ASSERT_GT(columns, 0);
    const int gridRows = (6 + columns - 1) / columns;
    EXPECT_EQ(gridRows * (3 * m + 16) + 2 * m, grid->GetRequiredHeight());
    EXPECT_EQ(30 * rows->RowHeight() + 2 * m, rows->GetRequiredHeight());
}

TEST_F(ToolBoxTest, OnTheTasksPaneOneToolIsSelectedAcrossPagesAndAFilterHidesPages)
{
    boxEx = std::make_unique<CLxToolBoxEx>();
    boxEx->animateGroups = FALSE;
    ASSERT_TRUE(boxEx->CreatePaneAtRect(L"Tools", frame, CRect(0, 0, 200, 400), TRUE, kToolBoxExId,
                                        WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    boxEx->SetEnabledAlignment(kBarAlignAny);
    boxEx->SetOwner(frame);
    ASSERT_TRUE(boxEx->DockToFrameWindow(kBarAlignLeft));
    CLxToolBoxPage* first = MakeToolBoxPage(boxEx.get(), 11, 0, 3);
    CLxToolBoxPage* second = MakeToolBoxPage(boxEx.get(), 12, 0, 6);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    boxEx->AddToolsPage(first, L"Common");
    CLxTasksPaneGroup* more = boxEx->AddToolsPage(second, L"More");
    frame->RecalcLayout();
    boxEx->AdjustLayout();
    PumpAppMessages(30);
    ASSERT_EQ(2, boxEx->GetPageCount());
    EXPECT_EQ(0, boxEx->FindPageIndex(first));
    EXPECT_EQ(second, boxEx->GetPage(1));
    EXPECT_EQ(3, ExpectToolsApart(first));

    CRect firstWindow;
    CRect secondWindow;
    first->GetWindowRect(firstWindow);
    second->GetWindowRect(secondWindow);
    EXPECT_LE(firstWindow.bottom, secondWindow.top) << "the pages stand one below the other";

    if (HasInput()) {
        ClickScreenPoint(ToolScreenCentre(first, 1));
        PumpAppMessages(20);
        EXPECT_EQ(1, first->selectedButton);
        ClickScreenPoint(ToolScreenCentre(second, 4));
        PumpAppMessages(20);
        EXPECT_EQ(4, second->selectedButton);
        EXPECT_EQ(-1, first->selectedButton) << "the other page lost its selection";
        EXPECT_EQ((std::vector<UINT>{kToolBoxExId, kToolBoxExId}), frame->commands);
    }

    more->isCollapsed = TRUE;
    boxEx->SetFilterText(L"  radio ");
    EXPECT_EQ(CString(L"RADIO"), boxEx->filterText);
    EXPECT_FALSE(more->isCollapsed) << "a page with a match opens";
    EXPECT_EQ(1, boxEx->GetPageCount(TRUE));
    EXPECT_EQ(second, boxEx->GetPage(0, TRUE));
    EXPECT_FALSE(PageGroupVisible(boxEx.get(), 0));

    boxEx->noItemsText = L"No tools";
    boxEx->SetFilterText(L"zebra");
    EXPECT_EQ(0, boxEx->GetPageCount(TRUE));
    EXPECT_FALSE(PageGroupVisible(boxEx.get(), 1));
    boxEx->SetFilterText(nullptr);
    EXPECT_TRUE(PageGroupVisible(boxEx.get(), 0));
    EXPECT_TRUE(PageGroupVisible(boxEx.get(), 1));
}

TEST_F(ToolBoxTest, AToolboxDrawsItsToolImagesAndTheSelectedTool)
{
    DockToolBox();
    grid->SetSelectedTool(1);
    PumpAppMessages(20);
    CRect client;
    grid->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), grid->GetSafeHwnd(), CPoint(0, 0));
    // Tool 0 is a red square, tool 2 a blue diamond: their colours stand at their cells' centres.
    const CPoint red = grid->GetTool(0)->rect.CenterPoint();
    EXPECT_EQ(RGB(200, 0, 0), surface.Color(red.x, red.y));
    const CPoint blue = grid->GetTool(2)->rect.CenterPoint();
    EXPECT_EQ(RGB(0, 0, 200), surface.Color(blue.x, blue.y));
    // The selected tool's face is the highlight colour around its image.
    const CRect selected = grid->GetTool(1)->rect;
    EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(selected.left + 2, selected.top + 2));
    EXPECT_NE(g_globalUiData.highlightColor,
              surface.Color(grid->GetTool(3)->rect.left + 2, grid->GetTool(3)->rect.top + 2));
    EXPECT_TRUE(surface.SavePng("toolbox_page"));

    CRect boxClient;
    box->GetClientRect(boxClient);
    TestSurface whole(boxClient.Width(), boxClient.Height(), RGB(1, 2, 3));
    PrintClientTree(whole.Dc().GetSafeHdc(), box->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(whole.SavePng("toolbox"));
}

} // namespace
