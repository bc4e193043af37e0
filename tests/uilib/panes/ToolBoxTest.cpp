// The toolboxes: the docking toolbox in a real frame with pages of tools in a grid and in rows, clicks that
// reach the owner, scrolling by rows, filtering; the toolbox on a tasks pane keeping one selected tool; and
// the picture of a toolbox.
#include "framework/Pch.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBarResources.h"
#include "uilib/panes/ToolBox.h"
#include "uilib/panes/ToolBoxEx.h"
#include "uilib/panes/ToolBoxPage.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager2007.h"
#include "tests/uilib/visual/Office2007Blue.h"
#include "uilib/foundation/DrawManager.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The two ids tell the toolboxes apart in the frame, so a recorded command shows which of them
// sent it.
constexpr UINT kToolBoxId = 0x5401;
constexpr UINT kToolBoxExId = 0x5402;

// A frame that records the command notifications of the toolboxes.
class ToolBoxFrame : public CLxFrameWnd {
public:
    // The low word of wParam is the control id and the high word is ignored. Toolbox commands are
    // noted and reported as handled, so they go no further; everything else keeps the frame's
    // normal routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kToolBoxId || LOWORD(wParam) == kToolBoxExId) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CLxFrameWnd::OnCommand(wParam, lParam);
    }
    // Kept in order of arrival with repeats, so two clicks in the same toolbox leave two equal
    // entries.
    std::vector<UINT> commands;
};

// The filter tests depend on these words and their positions. "Button" matches tools 2 and 4,
// while "radio" matches only tool 4, which a page of the first three tools does not have.
const LPCTSTR kToolLabels[] = {L"Pointer", L"Label", L"Button", L"Check box", L"Radio button", L"Frame"};

// Makes a page with its images and tools but does not add it to a toolbox. The tests use mode 1
// for a grid of cells and mode 0 for one tool per row. Returns null when the window cannot be
// created; the object is then deleted here, because no window exists to take it along.
CLxToolBoxPage* MakeToolBoxPage(CWnd* parent, UINT id, int mode, int tools)
{
    auto* page = new CLxToolBoxPage;
    // Set before LoadImages, which at scale 1 leaves the page's image size as it finds it.
    page->imageSize = CSize(16, 16);
    if (!page->Create(parent, id, mode)) {
        delete page;
        return nullptr;
    }
    page->LoadImages(IDB_LX_TOOLBOX_TOOLS);
    // Labels and images repeat after six tools, so tool 7 of a long page is again a Label with
    // image 1.
    for (int i = 0; i < tools; ++i)
        page->AddTool(kToolLabels[i % 6], i % 6);
    return page;
}

// Tool rectangles are in the page's client coordinates, while simulated clicks need screen
// coordinates. The page must have been laid out and the tool shown, since a hidden or scrolled-out
// tool has an empty rectangle.
CPoint ToolScreenCentre(CLxToolBoxPage* page, int tool)
{
    CPoint point = page->GetTool(tool)->rect.CenterPoint();
    page->ClientToScreen(&point);
    return point;
}

// Tools shown in a page lie inside it and apart from each other; returns how many are shown.
bool PageGroupVisible(CLxToolBoxEx* box, int position)
{
    // FindIndex gives null for a position past the last group, which reads here as not visible.
    POSITION pos = box->groups.FindIndex(position);
    return pos != nullptr && box->groups.GetAt(pos)->isVisible;
}

int ExpectToolsApart(CLxToolBoxPage* page)
{
    CRect client;
    page->GetClientRect(client);
    int shown = 0;
    for (int i = 0; i < page->GetToolCount(); ++i) {
        // A tool that is filtered out or scrolled away has an empty rectangle and is neither
        // checked nor counted.
        const CRect a = page->GetTool(i)->rect;
        if (a.IsRectEmpty())
            continue;
        ++shown;
        // The last row may be cut by the bottom edge; every shown tool starts inside the page.
        EXPECT_TRUE(client.PtInRect(a.TopLeft())) << "tool " << i << " starts inside";
        // Unlike the bottom edge, the right edge may not cut a tool.
        EXPECT_LE(a.right, client.right) << i;
        // Starting at i + 1 compares each pair once. Hidden tools need no test here, since an
        // intersection with an empty rectangle is empty.
        for (int j = i + 1; j < page->GetToolCount(); ++j)
            EXPECT_FALSE(CRect().IntersectRect(a, page->GetTool(j)->rect)) << i << " overlaps " << j;
    }
    return shown;
}

// Toolboxes that note the page positions and tools their pages tell them of, and the context menus they are
// asked for (answered as shown when told to).
struct OwnerCall {
    int page;
    int tool;
    // Comparing whole vectors of calls with EXPECT_EQ needs this operator.
    bool operator==(const OwnerCall& other) const { return page == other.page && tool == other.tool; }
};

class NotingToolBox : public CLxToolBox {
public:
    // The call is noted first and then passed to the base class, so its own handling of a
    // selection still takes place.
    void OnToolSelected(int page, int tool) override
    {
        selected.push_back({page, tool});
        CLxToolBox::OnToolSelected(page, tool);
    }
    // The menu position and the page are dropped; only the tool is noted, with -1 standing for no
    // tool. The answer comes from showsMenu, so a test can claim that a menu was shown without
    // opening one.
    BOOL OnShowToolContextMenu(int, int, CLxToolBoxPage*, int tool) override
    {
        menus.push_back(tool);
        return showsMenu;
    }
    std::vector<OwnerCall> selected;
    std::vector<int> menus;
    BOOL showsMenu = FALSE;
};

// The same recorder for the toolbox on a tasks pane, so that a test can compare what each of the
// two was told.
class NotingToolBoxEx : public CLxToolBoxEx {
public:
    void OnToolSelected(int page, int tool) override
    {
        selected.push_back({page, tool});
        CLxToolBoxEx::OnToolSelected(page, tool);
    }
    BOOL OnShowToolContextMenu(int, int, CLxToolBoxPage*, int tool) override
    {
        menus.push_back(tool);
        return showsMenu;
    }
    std::vector<OwnerCall> selected;
    std::vector<int> menus;
    BOOL showsMenu = FALSE;
};

class ToolBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new ToolBoxFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Toolbox frame", WS_OVERLAPPEDWINDOW, CRect(60, 60, 660, 560)));
        // The handle is kept apart from the object so that TearDown can ask whether the window
        // still exists without touching the frame pointer.
        frameHandle = frame->GetSafeHwnd();
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        PumpAppMessages(20);
    }
    void TearDown() override
    {
        // The frame's window goes first and takes the docked child windows with it while their C++
        // objects still exist. Only then are the toolbox objects released.
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        box.reset();
        boxEx.reset();
        PumpAppMessages();
    }
    // Docks a toolbox at the left of the frame with two tabs: a grid of six tools at position 0
    // and a list of 30 rows at position 1. On return the layout is done, so the tool rectangles
    // can be read.
    void DockToolBox()
    {
        box = std::make_unique<NotingToolBox>();
        ASSERT_TRUE(box->CreatePaneAtRect(L"Toolbox", frame, CRect(0, 0, 180, 300), TRUE, kToolBoxId,
                                          WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        // Docking is allowed on all sides before the toolbox is asked to dock on one.
        box->SetEnabledAlignment(kBarAlignAny);
        // The frame is the owner, so the toolbox's commands arrive in ToolBoxFrame::OnCommand.
        box->SetOwner(frame);
        ASSERT_TRUE(box->DockToFrameWindow(kBarAlignLeft));
        // The pages are created as children of the tab window inside the toolbox's bar, not of the
        // toolbox itself.
        CWnd* tabs = box->GetToolBoxBar().GetTabWindow();
        ASSERT_NE(nullptr, tabs);
        grid = MakeToolBoxPage(tabs, 1, 1, 6);
        // Thirty rows are meant to be more than the page can show, which the scrolling test needs
        // and checks.
        rows = MakeToolBoxPage(tabs, 2, 0, 30);
        ASSERT_NE(nullptr, grid);
        ASSERT_NE(nullptr, rows);
        box->AddPage(grid, L"Controls");
        box->AddPage(rows, L"Components");
        // The frame first gives the toolbox its size, then the toolbox arranges its pages within
        // it.
        frame->RecalcLayout();
        box->AdjustLayout();
        PumpAppMessages(30);
    }
    // The tasks-pane toolbox docked at the left with a page of three tools and one of six, and a search box
    // when asked for.
    void DockToolBoxEx(BOOL withSearch, CLxToolBoxPage*& first, CLxToolBoxPage*& second)
    {
        boxEx = std::make_unique<NotingToolBoxEx>();
        // Without animation a group has its final state and position as soon as it is opened or
        // closed, and the tests read both right after the call.
        boxEx->animateGroups = FALSE;
        ASSERT_TRUE(boxEx->CreatePaneAtRect(L"Tools", frame, CRect(0, 0, 200, 400), TRUE, kToolBoxExId,
                                            WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        boxEx->SetEnabledAlignment(kBarAlignAny);
        boxEx->SetOwner(frame);
        ASSERT_TRUE(boxEx->DockToFrameWindow(kBarAlignLeft));
        // Here the pages are children of the toolbox itself, since the tasks pane has no tab
        // window between them.
        first = MakeToolBoxPage(boxEx.get(), 11, 0, 3);
        second = MakeToolBoxPage(boxEx.get(), 12, 0, 6);
        // A failed ASSERT only leaves this helper, not the test that called it. The callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE before they use the two page
        // pointers.
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        boxEx->AddToolsPage(first, L"Common");
        boxEx->AddToolsPage(second, L"More");
        if (withSearch) {
            // Switched on before the layout below, which has to place the search box above the
            // pages.
            ASSERT_TRUE(boxEx->EnableSearchBox());
        }
        frame->RecalcLayout();
        boxEx->AdjustLayout();
        PumpAppMessages(30);
    }
    // Waits for the frame to have the foreground with the keyboard focus in it, which real input needs.
    ::testing::AssertionResult WaitForFrameInput() const { return WaitForInputFocus(frameHandle); }

    ToolBoxFrame* frame = nullptr;
    HWND frameHandle = nullptr;
    std::unique_ptr<NotingToolBox> box;
    std::unique_ptr<NotingToolBoxEx> boxEx;
    // Not owned by the fixture: a page goes away with its window, so these two pointers must not
    // be used once the frame has been destroyed.
    CLxToolBoxPage* grid = nullptr;
    CLxToolBoxPage* rows = nullptr;
};

// Follows a real mouse click from the grid cell through the page's selection to the command in the
// frame.
TEST_F(ToolBoxTest, ADockedToolboxListsToolsInAGridAndAClickedToolReachesTheOwner)
{
    DockToolBox();
    ASSERT_EQ(0, box->GetActivePageIndex());
    EXPECT_EQ(grid, box->GetPage(0));
    EXPECT_EQ(1, box->GetPageIndex(rows));
    EXPECT_EQ(6, ExpectToolsApart(grid));
    // A cell is the 16-pixel image plus three scaled margins in each direction. At 100% scaling
    // that is 3 * 4 + 16 = 28 pixels.
    const int cell = 3 * g_globalUtils.ScaleByDPI(4) + 16;
    EXPECT_EQ(cell, grid->GetTool(0)->rect.Width());
    EXPECT_EQ(grid->GetTool(0)->rect.top, grid->GetTool(1)->rect.top) << "side by side";
    ASSERT_TRUE(WaitForFrameInput());
    ClickScreenPoint(ToolScreenCentre(grid, 2));
    PumpAppMessages(20);
    EXPECT_EQ(2, grid->selectedButton);
    EXPECT_TRUE(grid->GetTool(2)->isSelected);
    // One click sends exactly one command.
    EXPECT_EQ((std::vector<UINT>{kToolBoxId}), frame->commands);
    // A click beside every tool keeps the selection.
    CRect client;
    grid->GetClientRect(client);
    // Two pixels in from the bottom right corner is still inside the page but away from the six
    // tools at its top.
    CPoint empty(client.right - 2, client.bottom - 2);
    grid->ClientToScreen(&empty);
    ClickScreenPoint(empty);
    EXPECT_EQ(2, grid->selectedButton);
}

// A page that both toolboxes hold tells each of them its own position, and each is asked for the context menu.
TEST_F(ToolBoxTest, APageOfBothToolboxesTellsEachItsOwnPosition)
{
    DockToolBox();
    CLxToolBoxPage* first = nullptr;
    CLxToolBoxPage* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockToolBoxEx(FALSE, first, second));
    // The page is already in the docked toolbox at position 1 and joins the second toolbox as its
    // third page, so the two positions differ and a mix-up would show.
    ASSERT_NE(nullptr, boxEx->AddToolsPage(rows, L"Components"));
    ASSERT_EQ(1, box->GetPageIndex(rows));
    ASSERT_EQ(2, boxEx->FindPageIndex(rows));
    // Gives another page of the tasks pane a selection to lose; without it the check for -1 below
    // would prove nothing.
    first->SetSelectedTool(1);
    ASSERT_TRUE(rows->SelectTool(3));
    // Same tool, different page number: position 1 in the docked toolbox and 2 on the tasks pane.
    EXPECT_EQ((std::vector<OwnerCall>{{1, 3}}), box->selected);
    EXPECT_EQ((std::vector<OwnerCall>{{2, 3}}), boxEx->selected);
    EXPECT_EQ(-1, first->selectedButton) << "the tasks pane's other pages lose their selection";

    // Both toolboxes claim to have shown a menu, so the checks below also prove that a TRUE from
    // one does not keep the other from being asked.
    box->showsMenu = TRUE;
    boxEx->showsMenu = TRUE;
    second->SetSelectedTool(2);
    // Coordinates of -1, -1 are how Windows marks a context menu opened from the keyboard. The
    // page has no point to look up a tool with and passes on -1.
    rows->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(rows->GetSafeHwnd()), MAKELPARAM(-1, -1));
    EXPECT_EQ((std::vector<int>{-1}), box->menus);
    EXPECT_EQ((std::vector<int>{-1}), boxEx->menus);
    EXPECT_EQ(-1, second->selectedButton) << "the tasks pane deselects its other pages first";
}

TEST_F(ToolBoxTest, AtAHigherDpiToolImagesAndCellsAreScaledOnceAlsoWhenTheColoursChange)
{
    // The screen's scale for this test only, put back whatever happens.
    struct DpiScope {
        // The values are read when the object is constructed, so it has to stand before the
        // assignments that change them. The destructor also runs when a failed ASSERT leaves the
        // test early.
        double scale = g_globalUiData.dpiScale;
        BOOL enabled = g_globalUiData.dpiScalingEnabled;
        ~DpiScope()
        {
            g_globalUiData.dpiScale = scale;
            g_globalUiData.dpiScalingEnabled = enabled;
        }
    } restore;
    // The scale must be set before docking, because the pages load their images and compute their
    // cells while they are built.
    g_globalUiData.dpiScale = 1.5;
    g_globalUiData.dpiScalingEnabled = TRUE;
    DockToolBox();
    const int m = g_globalUtils.ScaleByDPI(4);
    ASSERT_EQ(6, m);
    // The first round checks the images as loaded, the second the same images after a colour
    // change. Scaled once, 16 pixels become 24; scaled a second time they would be 36.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CSize(24, 24), grid->imageSize) << round;
        EXPECT_EQ(CSize(24, 24), grid->images.GetImageSize()) << round;
        EXPECT_EQ(6, grid->images.GetCount()) << round;
        // With a margin of 6 this is 18 + 24 = 42 pixels.
        EXPECT_EQ(3 * m + 24, grid->GetTool(0)->rect.Width()) << round;
        EXPECT_EQ(3 * m + 24, grid->GetTool(0)->rect.Height()) << round;
        // A change of the system colours reloads the strip, which must not grow again.
        grid->SendMessage(WM_SYSCOLORCHANGE);
        grid->AdjustLayout();
    }
}

TEST_F(ToolBoxTest, LoadingImagesSetsThePageImageSizeOnlyWhenItScalesTheStrip)
{
    struct DpiScope {
        double scale = g_globalUiData.dpiScale;
        BOOL enabled = g_globalUiData.dpiScalingEnabled;
        ~DpiScope()
        {
            g_globalUiData.dpiScale = scale;
            g_globalUiData.dpiScalingEnabled = enabled;
        }
    } restore;
    // Scaling stays enabled in both passes, so only the factor decides whether the strip is
    // resized.
    for (const double scale : {1.0, 1.5}) {
        g_globalUiData.dpiScale = scale;
        g_globalUiData.dpiScalingEnabled = TRUE;
        // The page deletes itself with its window.
        auto* page = new CLxToolBoxPage;
        // Unlike MakeToolBoxPage this sets no image size beforehand, so a value other than 0, 0
        // can only come from LoadImages.
        ASSERT_TRUE(page->Create(frame, 7, 1)) << scale;
        EXPECT_TRUE(page->LoadImages(IDB_LX_TOOLBOX_TOOLS)) << scale;
        EXPECT_GT(page->images.GetCount(), 0) << scale;
        // At scale 1 the page's image size is left to whoever made the page.
        if (scale == 1.0)
            EXPECT_EQ(CSize(0, 0), page->imageSize);
        else
            EXPECT_EQ(page->images.GetImageSize(), page->imageSize);
        // The page pointer is dead after this call.
        page->DestroyWindow();
    }
}

TEST_F(ToolBoxTest, RowsThatDoNotFitScrollByTheWheelAndTheBarsScrollButtons)
{
    DockToolBox();
    CLxBaseTabWnd* tabs = box->GetToolBoxBar().GetTabWindow();
    // The page of rows is the second tab and must be the active one, because the bar's scroll
    // buttons are checked against it.
    tabs->SetActiveTab(1);
    PumpAppMessages(20);
    ASSERT_EQ(1, box->GetActivePageIndex());
    const int shown = ExpectToolsApart(rows);
    // If all 30 rows fitted there would be nothing to scroll, and the checks below would mean
    // nothing.
    ASSERT_LT(shown, 30);
    EXPECT_GT(rows->rowsBelow, 0);
    EXPECT_TRUE(box->GetToolBoxBar().scrollDownEnabled);
    EXPECT_FALSE(box->GetToolBoxBar().scrollUpEnabled);

    // TRUE scrolls down, by one row.
    box->GetToolBoxBar().OnScroll(TRUE);
    EXPECT_EQ(1, rows->firstRow);
    EXPECT_TRUE(rows->GetTool(0)->rect.IsRectEmpty()) << "scrolled out";
    EXPECT_FALSE(rows->GetTool(1)->rect.IsRectEmpty());
    EXPECT_TRUE(box->GetToolBoxBar().scrollUpEnabled);

    const int h = rows->RowHeight();
    CRect window;
    rows->GetWindowRect(window);
    // The delta is signed and travels in the high word of wParam; the cast to WORD keeps its bits.
    // Minus two row heights scrolls down two rows, from first row 1 to 3. The position in lParam
    // is in screen coordinates, as the message requires.
    rows->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * h)),
                      MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y));
    EXPECT_EQ(3, rows->firstRow) << "one row per row height of the delta";
    // Twenty rows up from row 3 would end at -17, so the position has to be held at 0.
    rows->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(20 * h)),
                      MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y));
    EXPECT_EQ(0, rows->firstRow) << "stops at the first row";
    EXPECT_FALSE(box->GetToolBoxBar().scrollUpEnabled);
}

TEST_F(ToolBoxTest, AFilterHidesToolsAndTheNextVisibleToolTakesTheFreeCell)
{
    DockToolBox();
    // Copied before filtering, because the layout afterwards moves tools into other cells.
    const CRect second = grid->GetTool(1)->rect;
    // The result says whether any tool matches. Case does not matter: the capitals find both
    // "Button" and "Radio button".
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
    // Tool 4 is the second match, so it moves up to the cell that tool 1 had, next to tool 2.
    EXPECT_EQ(second.top, grid->GetTool(4)->rect.top);
    EXPECT_FALSE(grid->SetFilter(L"NOTHING"));
    // An empty filter matches every tool and so reports a match again.
    EXPECT_TRUE(grid->SetFilter(L""));
}

TEST_F(ToolBoxTest, RequiredHeightCountsRowsOfTheGridAndOfTheRowMode)
{
    DockToolBox();
    const int m = g_globalUtils.ScaleByDPI(4);
    CRect client;
    grid->GetClientRect(client);
    // Only whole cells count: a page 120 pixels wide with cells of 28 holds four columns.
    const int columns = client.Width() / (3 * m + 16);
    ASSERT_GT(columns, 0);
    // Rounds up, so a partly filled last row counts in full. Six tools in four columns give (6 +
    // 3) / 4 = 2 rows, and in six columns 11 / 6 = 1.
    const int gridRows = (6 + columns - 1) / columns;
    EXPECT_EQ(gridRows * (3 * m + 16) + 2 * m, grid->GetRequiredHeight());
    // The height covers all 30 rows with a margin above and below, not only the rows that fit, and
    // it is available although this page is not the active tab.
    EXPECT_EQ(30 * rows->RowHeight() + 2 * m, rows->GetRequiredHeight());
}

TEST_F(ToolBoxTest, OnTheTasksPaneOneToolIsSelectedAcrossPagesAndAFilterHidesPages)
{
    CLxToolBoxPage* first = nullptr;
    CLxToolBoxPage* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockToolBoxEx(FALSE, first, second));
    // The group that holds the second page; a page and its group stand at the same position.
    CLxTasksPaneGroup* more = boxEx->groups.GetTail();
    ASSERT_EQ(2, boxEx->GetPageCount());
    EXPECT_EQ(0, boxEx->FindPageIndex(first));
    EXPECT_EQ(second, boxEx->GetPage(1));
    EXPECT_EQ(3, ExpectToolsApart(first));

    CRect firstWindow;
    CRect secondWindow;
    first->GetWindowRect(firstWindow);
    second->GetWindowRect(secondWindow);
    EXPECT_LE(firstWindow.bottom, secondWindow.top) << "the pages stand one below the other";

    ASSERT_TRUE(WaitForFrameInput());
    ClickScreenPoint(ToolScreenCentre(first, 1));
    PumpAppMessages(20);
    EXPECT_EQ(1, first->selectedButton);
    ClickScreenPoint(ToolScreenCentre(second, 4));
    PumpAppMessages(20);
    EXPECT_EQ(4, second->selectedButton);
    EXPECT_EQ(-1, first->selectedButton) << "the other page lost its selection";
    // Two clicks, two commands: taking the selection away from the first page sends none of its
    // own.
    EXPECT_EQ((std::vector<UINT>{kToolBoxExId, kToolBoxExId}), frame->commands);

    // Set directly on the group, so that only the filter can be what opens it again.
    more->isCollapsed = TRUE;
    boxEx->SetFilterText(L"  radio ");
    // The text is stored without the surrounding blanks and in capitals.
    EXPECT_EQ(CString(L"RADIO"), boxEx->filterText);
    EXPECT_FALSE(more->isCollapsed) << "a page with a match opens";
    EXPECT_EQ(1, boxEx->GetPageCount(TRUE));
    // With TRUE, positions count only the pages still shown, so the second page is now at 0.
    EXPECT_EQ(second, boxEx->GetPage(0, TRUE));
    EXPECT_FALSE(PageGroupVisible(boxEx.get(), 0));

    boxEx->noItemsText = L"No tools";
    boxEx->SetFilterText(L"zebra");
    EXPECT_EQ(0, boxEx->GetPageCount(TRUE));
    EXPECT_FALSE(PageGroupVisible(boxEx.get(), 1));
    // Null clears the filter, and both pages come back.
    boxEx->SetFilterText(nullptr);
    EXPECT_TRUE(PageGroupVisible(boxEx.get(), 0));
    EXPECT_TRUE(PageGroupVisible(boxEx.get(), 1));
}

TEST_F(ToolBoxTest, OnTheTasksPaneAClosedPageIsHiddenUnderItsCaptionWhereverTheCaptionMoves)
{
    CLxToolBoxPage* first = nullptr;
    CLxToolBoxPage* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockToolBoxEx(FALSE, first, second));
    CLxTasksPaneGroup* common = boxEx->groups.GetHead();
    CLxTasksPaneGroup* more = boxEx->groups.GetTail();
    // The call toggles the group: this one closes it, and the same call further down opens it
    // again.
    boxEx->CollapseGroup(more, TRUE);
    ASSERT_FALSE(second->IsWindowVisible());
    // The caption above closes too: the closed page follows its caption up, still hidden.
    boxEx->CollapseGroup(common, TRUE);
    ASSERT_TRUE(common->isCollapsed && more->isCollapsed);
    EXPECT_FALSE(second->IsWindowVisible());
    CRect page;
    second->GetWindowRect(page);
    boxEx->ScreenToClient(page);
    // Although hidden, the page is kept directly below its caption at its full required height.
    // The rectangle is converted to the pane's client coordinates first, because captionRect is
    // stored in those.
    EXPECT_EQ(more->captionRect.bottom, page.top);
    EXPECT_EQ(second->GetRequiredHeight(), page.Height());
    CRect expanded;
    boxEx->CollapseGroup(more, TRUE);
    EXPECT_TRUE(second->IsWindowVisible());
    second->GetWindowRect(expanded);
    boxEx->ScreenToClient(expanded);
    // Opening only shows the page; it must neither move nor change size.
    EXPECT_EQ(expanded, page) << "it opens where it was hidden";
}

TEST_F(ToolBoxTest, TheSearchBoxFiltersAsTypedAndEscapeClearsItAndFocusesTheToolbox)
{
    CLxToolBoxPage* first = nullptr;
    CLxToolBoxPage* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockToolBoxEx(TRUE, first, second));
    CLxEdit& search = boxEx->searchEdit;
    ASSERT_NE(nullptr, search.GetSafeHwnd());
    EXPECT_EQ(1, search.GetDlgCtrlID());
    // The pane treats the search box as its header window, the one placed above the groups.
    EXPECT_EQ(search.GetSafeHwnd(), boxEx->headerWindow);

    // The box stands at the top of the pane, inside it, above the first page.
    CRect pane;
    // This local rectangle hides the fixture's member of the same name; the toolbox under test is
    // boxEx.
    CRect box;
    CRect page;
    boxEx->GetWindowRect(pane);
    search.GetWindowRect(box);
    first->GetWindowRect(page);
    EXPECT_GE(box.left, pane.left);
    EXPECT_LE(box.right, pane.right);
    EXPECT_GE(box.top, pane.top);
    EXPECT_LE(box.bottom, page.top) << "the search box lies above the pages";
    EXPECT_GE(box.Height(), g_globalUiData.textHeight) << "the text fits";

    // The click and the keys below are real input and reach the search box only while the frame is
    // in the foreground.
    ASSERT_TRUE(WaitForFrameInput());
    ClickScreenPoint(box.CenterPoint());
    ASSERT_EQ(search.GetSafeHwnd(), ::GetFocus());
    TypeKey('R');
    // The second letter is needed: "R" alone also matches Pointer on the first page, while "RA"
    // matches nothing there.
    TypeKey('A');
    EXPECT_EQ(CString(L"RA"), boxEx->filterText) << "the typed text filters (Radio button, Frame)";
    EXPECT_FALSE(PageGroupVisible(boxEx.get(), 0)) << "the page without a match is hidden";
    EXPECT_TRUE(PageGroupVisible(boxEx.get(), 1));

    // Escape goes through the message loop to the toolbox, which empties the box; with an empty box it still
    // moves the focus.
    for (int round = 0; round < 2; ++round) {
        // The focus has to be put back, since Escape moved it to the toolbox in the round before.
        // The second round starts with a box that is already empty.
        search.SetFocus();
        TypeKey(VK_ESCAPE);
        CString text;
        search.GetWindowText(text);
        EXPECT_TRUE(text.IsEmpty()) << round;
        EXPECT_TRUE(boxEx->filterText.IsEmpty()) << round;
        EXPECT_EQ(boxEx->GetSafeHwnd(), ::GetFocus()) << round;
        EXPECT_TRUE(PageGroupVisible(boxEx.get(), 0)) << round;
    }

    // Accessibility: the search box is the child after the extra children; the pages follow it.
    long count = 0;
    ASSERT_EQ(S_OK, boxEx->get_accChildCount(&count));
    // The children are the extra ones, which include the search box, followed by the shown groups.
    EXPECT_EQ(boxEx->GetShownGroupCount() + boxEx->accExtraChildren, count);
    EXPECT_GE(boxEx->accExtraChildren, 1);
    IDispatch* dispatch = nullptr;
    // Child numbers start at 1, so the number of extra children is also the number of the last of
    // them, which is the search box.
    ASSERT_EQ(S_OK, boxEx->get_accChild(LongVariant(boxEx->accExtraChildren), &dispatch));
    ASSERT_NE(nullptr, dispatch);
    IAccessible* accessible = nullptr;
    // QueryInterface adds a reference of its own, so both pointers are released below.
    ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible)));
    VARIANT role;
    ::VariantInit(&role);
    EXPECT_EQ(S_OK, accessible->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_TEXT, role.lVal) << "the search box's own object";
    accessible->Release();
    dispatch->Release();
    EXPECT_EQ(E_INVALIDARG, boxEx->get_accChildCount(nullptr));
    EXPECT_EQ(E_INVALIDARG, boxEx->get_accChild(LongVariant(1), nullptr));
}

TEST_F(ToolBoxTest, WithTheNavigationToolbarAndTheSearchBoxEachIsItsOwnAccessibleChild)
{
    CLxToolBoxPage* first = nullptr;
    CLxToolBoxPage* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockToolBoxEx(TRUE, first, second));
    boxEx->showNavigationToolbar = TRUE;
    boxEx->AddPage(L"Other");
    boxEx->AdjustLayout();
    PumpAppMessages(30);
    ASSERT_TRUE(boxEx->toolBar.IsWindowVisible());

    long count = 0;
    ASSERT_EQ(S_OK, boxEx->get_accChildCount(&count));
    // The toolbar and the search box now both count as extra children, which moves the groups on
    // by two.
    ASSERT_EQ(2, boxEx->accExtraChildren);
    EXPECT_EQ(boxEx->GetShownGroupCount() + 2, count);
    // Child 1 is the toolbar, child 2 the search box, and the first group is child 3.
    const struct {
        long id;
        long role;
    } cases[] = {{1, ROLE_SYSTEM_TOOLBAR}, {2, ROLE_SYSTEM_TEXT}};
    for (const auto& c : cases) {
        IDispatch* dispatch = nullptr;
        ASSERT_EQ(S_OK, boxEx->get_accChild(LongVariant(c.id), &dispatch)) << c.id;
        ASSERT_NE(nullptr, dispatch) << c.id;
        IAccessible* accessible = nullptr;
        ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible)));
        VARIANT role;
        ::VariantInit(&role);
        EXPECT_EQ(S_OK, accessible->get_accRole(LongVariant(CHILDID_SELF), &role)) << c.id;
        EXPECT_EQ(c.role, role.lVal) << c.id;
        accessible->Release();
        dispatch->Release();
    }
    long left = 0, top = 0, width = 0, height = 0;
    // accLocation gives a screen position with a width and a height, not a right and bottom edge,
    // so the rectangle is put together from a point and a size before it is compared.
    ASSERT_EQ(S_OK, boxEx->accLocation(&left, &top, &width, &height, LongVariant(1)));
    CRect bar;
    boxEx->toolBar.GetWindowRect(bar);
    EXPECT_EQ(bar, CRect(CPoint(left, top), CSize(width, height)));
    // Child 3 less the two extra children is the first group.
    EXPECT_EQ(boxEx->groups.GetHead(), boxEx->GetAccGroup(3));
}

TEST_F(ToolBoxTest, APageTellsItsToolsLabelsAsTooltipsOnlyForItsTooltipKind)
{
    DockToolBox();
    // wParam holds the kinds of tooltip to renew as bits. 0x40 is not the page's kind, while
    // 0xFFFF below has all the low 16 bits set and so includes it.
    grid->SendMessage(LXM_UPDATETOOLTIPS, 0x40, 0);
    EXPECT_EQ(nullptr, grid->toolTip) << "another kind leaves the page without a tooltip";
    grid->SendMessage(LXM_UPDATETOOLTIPS, 0xFFFF, 0);
    ASSERT_NE(nullptr, grid->toolTip);
    ASSERT_EQ(6, grid->toolTip->GetToolCount());

    for (int tool = 0; tool < 6; ++tool) {
        TOOLINFO info = {};
        info.cbSize = sizeof(info);
        // The tooltip control finds an entry by its window and id together; the rectangle is
        // filled in by the answer.
        info.hwnd = grid->GetSafeHwnd();
        info.uId = grid->GetTool(tool)->toolId;
        ASSERT_TRUE(grid->toolTip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info))) << tool;
        EXPECT_EQ(grid->GetTool(tool)->rect, CRect(info.rect)) << "tool " << tool << " has its cell";

        // Plays the tooltip's part by hand: the page receives the same request for text that the
        // control would send before showing a tip, and has to fill in lpszText.
        NMTTDISPINFOW need = {};
        need.hdr.hwndFrom = grid->toolTip->GetSafeHwnd();
        need.hdr.idFrom = grid->GetTool(tool)->toolId;
        need.hdr.code = TTN_NEEDTEXTW;
        grid->SendMessage(WM_NOTIFY, need.hdr.idFrom, reinterpret_cast<LPARAM>(&need));
        ASSERT_NE(nullptr, need.lpszText) << tool;
        EXPECT_STREQ(kToolLabels[tool], need.lpszText);
    }
    NMTTDISPINFOW stranger = {};
    // The sender is the page's own window instead of its tooltip, so the text must stay null even
    // though the code is right.
    stranger.hdr.hwndFrom = grid->GetSafeHwnd();
    stranger.hdr.idFrom = 1;
    stranger.hdr.code = TTN_NEEDTEXTW;
    grid->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(nullptr, stranger.lpszText) << "only the page's own tooltip is answered";

    // A filter empties the hidden tools' tooltip rectangles.
    grid->SetFilter(L"RADIO");
    grid->AdjustLayout();
    TOOLINFO hidden = {};
    hidden.cbSize = sizeof(hidden);
    hidden.hwnd = grid->GetSafeHwnd();
    hidden.uId = grid->GetTool(0)->toolId;
    ASSERT_TRUE(grid->toolTip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&hidden)));
    EXPECT_TRUE(CRect(hidden.rect).IsRectEmpty());
}

TEST_F(ToolBoxTest, APageIsAnAccessibleListOfItsTools)
{
    DockToolBox();
    IAccessible* accessible = nullptr;
    // Asks through the system, as a screen reader would, rather than calling the page object
    // directly.
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(grid->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&accessible)));
    ASSERT_NE(nullptr, accessible);
    long count = 0;
    EXPECT_EQ(S_OK, accessible->get_accChildCount(&count));
    EXPECT_EQ(6, count);

    struct Case {
        LONG child;
        HRESULT result;
        LPCWSTR name;
        LPCWSTR description;
        LONG role;
        LPCWSTR action;
    };
    // Accessible children count from 1 and tools from 0, so child 3 is tool 2, Button. Child 7 is
    // one past the sixth tool and gets S_FALSE from every query.
    const Case cases[] = {
        {1, S_OK, L"Pointer", L"Toolbox Item", ROLE_SYSTEM_LISTITEM, L"Double-click"},
        {3, S_OK, L"Button", L"Toolbox Item", ROLE_SYSTEM_LISTITEM, L"Double-click"},
        {7, S_FALSE, nullptr, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        BSTR name = nullptr;
        BSTR description = nullptr;
        BSTR action = nullptr;
        VARIANT role;
        ::VariantInit(&role);
        EXPECT_EQ(c.result, accessible->get_accName(LongVariant(c.child), &name)) << c.child;
        EXPECT_EQ(c.result, accessible->get_accDescription(LongVariant(c.child), &description)) << c.child;
        EXPECT_EQ(c.result, accessible->get_accRole(LongVariant(c.child), &role)) << c.child;
        EXPECT_EQ(c.result, accessible->get_accDefaultAction(LongVariant(c.child), &action)) << c.child;
        if (c.result == S_OK) {
            EXPECT_STREQ(c.name, name) << c.child;
            EXPECT_STREQ(c.description, description) << c.child;
            EXPECT_EQ(c.role, role.lVal) << c.child;
            EXPECT_STREQ(c.action, action) << c.child;
        }
        ::SysFreeString(name);
        ::SysFreeString(description);
        ::SysFreeString(action);
    }
    BSTR pageText = nullptr;
    VARIANT pageRole;
    ::VariantInit(&pageRole);
    EXPECT_EQ(S_OK, accessible->get_accDescription(LongVariant(CHILDID_SELF), &pageText));
    EXPECT_STREQ(L"Toolbox Page", pageText);
    ::SysFreeString(pageText);
    EXPECT_EQ(S_OK, accessible->get_accRole(LongVariant(CHILDID_SELF), &pageRole));
    EXPECT_EQ(ROLE_SYSTEM_LIST, pageRole.lVal);
    // The list itself has no default action; only its tools do.
    EXPECT_EQ(S_FALSE, accessible->get_accDefaultAction(LongVariant(CHILDID_SELF), &pageText));

    // Selecting through accessibility moves the mark without a notification; the default action notifies.
    EXPECT_EQ(S_OK, accessible->accSelect(SELFLAG_TAKESELECTION, LongVariant(2)));
    EXPECT_EQ(1, grid->selectedButton);
    // Adding the focus flag makes the whole request fail. Child 2 keeps its selection, as the
    // state read next confirms.
    EXPECT_EQ(S_FALSE, accessible->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, LongVariant(3)));
    VARIANT state;
    ::VariantInit(&state);
    EXPECT_EQ(S_OK, accessible->get_accState(LongVariant(2), &state));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED,
              state.lVal);
    // Nothing has reached the frame so far, so the single command found further down comes from
    // the default action.
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(S_OK, accessible->accDoDefaultAction(LongVariant(4)));
    EXPECT_EQ(3, grid->selectedButton);
    PumpAppMessages(20);
    EXPECT_EQ(std::vector<UINT>{kToolBoxId}, frame->commands);
    EXPECT_EQ(S_FALSE, accessible->accDoDefaultAction(LongVariant(9)));

    // The third tool is found where it stands on the screen.
    const CPoint centre = ToolScreenCentre(grid, 2);
    VARIANT hit;
    ::VariantInit(&hit);
    // Another window may cover this point on the desktop, so the hit test is checked only when the
    // page is what stands there.
    if (::WindowFromPoint(centre) == grid->GetSafeHwnd()) {
        EXPECT_EQ(S_OK, accessible->accHitTest(centre.x, centre.y, &hit));
        EXPECT_EQ(3, hit.lVal);
    }
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(S_OK, accessible->accLocation(&left, &top, &width, &height, LongVariant(3)));
    EXPECT_TRUE(CRect(left, top, left + width, top + height).PtInRect(centre));
    accessible->Release();
}

TEST_F(ToolBoxTest, AToolboxDrawsItsToolImagesAndTheSelectedTool)
{
    DockToolBox();
    grid->SetSelectedTool(1);
    PumpAppMessages(20);
    CRect client;
    grid->GetClientRect(client);
    // The surface starts in a colour that the checks do not look for, so a spot left undrawn
    // cannot pass for a drawn one.
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), grid->GetSafeHwnd(), CPoint(0, 0));
    // Tool 0 is a red square, tool 2 a blue diamond: their colours stand at their cells' centres.
    const CPoint red = grid->GetTool(0)->rect.CenterPoint();
    EXPECT_EQ(RGB(200, 0, 0), surface.Color(red.x, red.y));
    const CPoint blue = grid->GetTool(2)->rect.CenterPoint();
    EXPECT_EQ(RGB(0, 0, 200), surface.Color(blue.x, blue.y));
    // The selected tool's face is the highlight colour around its image.
    const CRect selected = grid->GetTool(1)->rect;
    // Two pixels in from the corner lies in the margin around the image, where only the face of
    // the cell shows.
    EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(selected.left + 2, selected.top + 2));
    // The same spot of an unselected tool serves as the counter-check.
    EXPECT_NE(g_globalUiData.highlightColor,
              surface.Color(grid->GetTool(3)->rect.left + 2, grid->GetTool(3)->rect.top + 2));
    EXPECT_TRUE(surface.SavePng("toolbox_page"));

    CRect boxClient;
    box->GetClientRect(boxClient);
    TestSurface whole(boxClient.Width(), boxClient.Height(), RGB(1, 2, 3));
    PrintClientTree(whole.Dc().GetSafeHdc(), box->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(whole.SavePng("toolbox"));
}

// In the Office 2007 look a toolbox page stands on the tool bar gradient, light at its left edge and dark at its
// right, where no tool covers it.
TEST_F(ToolBoxTest, InTheOffice2007LookAPageStandsOnTheToolbarGradient)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    auto* look = UseOffice2007Blue();
    ASSERT_TRUE(look->CanDraw());
    // With equal end colours a flat fill would pass as a gradient.
    ASSERT_NE(look->toolbarGradientLightColor, look->toolbarGradientDarkColor);
    // Docked only after the look is in place, so the page is built and drawn with it.
    DockToolBox();
    CRect client;
    grid->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), grid->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(surface.SavePng("toolbox_page_office2007"));
    // The reference is painted on a surface of the same size with the same gradient call, so the
    // pixels can be compared for equality without any tolerance.
    TestSurface expected(client.Width(), client.Height(), RGB(1, 2, 3));
    CLxDrawManager(expected.Dc())
        .FillGradient(client, look->toolbarGradientLightColor, look->toolbarGradientDarkColor, FALSE);
    // The rows below the last tool's row are the page's own background, running from light at the left edge to dark
    // at the right.
    int lowest = 0;
    for (int i = 0; i < grid->GetToolCount(); ++i)
        lowest = std::max<int>(lowest, grid->GetTool(i)->rect.bottom);
    // Makes sure that some bare background is left below the tools to sample.
    ASSERT_LT(lowest + 10, client.bottom);
    int compared = 0;
    // A coarse grid of samples, every 7 rows and 5 columns, covers the whole width without
    // comparing each pixel.
    for (int y = lowest + 2; y < client.bottom; y += 7) {
        for (int x = 0; x < client.right; x += 5) {
            EXPECT_EQ(expected.Color(x, y), surface.Color(x, y)) << x << "," << y;
            ++compared;
        }
    }
    // Guards against loops that compared next to nothing and so passed unnoticed.
    EXPECT_GT(compared, 20);
    EXPECT_EQ(look->toolbarGradientLightColor, surface.Color(0, client.bottom - 1));
    EXPECT_NE(surface.Color(0, client.bottom - 1), surface.Color(client.right - 1, client.bottom - 1));
    // The look is shared by the whole program and must not carry over into later tests.
    CLxVisualManager::SetDefaultManager(nullptr);
}

} // namespace

// None of these objects has a window, so the bars are told apart by their types alone. The plain
// toolbar shows that the flag is not simply set for every bar.
TEST(ToolBoxLook, TheLooksTellToolboxesAndTheirPagesFromOtherBars)
{
    CLxToolBox box;
    CLxToolBoxPage page;
    CLxToolBoxEx boxOnTasksPane;
    CLxToolBar toolbar;
    EXPECT_TRUE(ReadClassifiedBarLook(&box).toolBox);
    EXPECT_TRUE(ReadClassifiedBarLook(&page).toolBox);
    EXPECT_TRUE(ReadClassifiedBarLook(&boxOnTasksPane).toolBox);
    EXPECT_FALSE(ReadClassifiedBarLook(&toolbar).toolBox);
}

TEST_F(ToolBoxTest, ADockedToolboxAnswersAccessibilityClientsWithItsPages)
{
    DockToolBox();
    long count = 0;
    ASSERT_EQ(S_OK, box->get_accChildCount(&count));
    // One child for each page, including the one whose tab is not active.
    EXPECT_EQ(2, count);
    EXPECT_EQ(E_INVALIDARG, box->get_accChildCount(nullptr));

    struct Case {
        LONG child;
        HRESULT result;
        long pageTools; // tools of the page the child stands for
    };
    // The two pages are told apart by their 6 and 30 tools. Child 3 is past the last page, and 0
    // stands for the toolbox itself; both give S_FALSE and leave the pointer null.
    const Case cases[] = {{1, S_OK, 6}, {2, S_OK, 30}, {3, S_FALSE, 0}, {0, S_FALSE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        VARIANT child;
        child.vt = VT_I4;
        child.lVal = c.child;
        IDispatch* dispatch = nullptr;
        ASSERT_EQ(c.result, box->get_accChild(child, &dispatch));
        if (c.result != S_OK) {
            EXPECT_EQ(nullptr, dispatch);
            continue;
        }
        ASSERT_NE(nullptr, dispatch);
        IAccessible* page = nullptr;
        ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&page)));
        long tools = 0;
        EXPECT_EQ(S_OK, page->get_accChildCount(&tools));
        EXPECT_EQ(c.pageTools, tools);
        page->Release();
        dispatch->Release();
    }

    // A point over the shown page is answered by the page's object.
    CRect shown;
    grid->GetWindowRect(shown);
    VARIANT hit;
    ASSERT_EQ(S_OK, box->accHitTest(shown.CenterPoint().x, shown.CenterPoint().y, &hit));
    // The answer is an object rather than a child number, so the client can go on asking the page
    // about its tools.
    ASSERT_EQ(VT_DISPATCH, hit.vt);
    IAccessible* page = nullptr;
    ASSERT_EQ(S_OK, hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&page)));
    long tools = 0;
    EXPECT_EQ(S_OK, page->get_accChildCount(&tools));
    EXPECT_EQ(6, tools);
    page->Release();
    // The hit test hands over a reference with the object, which the caller has to release.
    hit.pdispVal->Release();
    EXPECT_EQ(E_INVALIDARG, box->accHitTest(0, 0, nullptr));
}
