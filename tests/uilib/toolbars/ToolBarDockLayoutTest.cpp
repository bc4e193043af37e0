// A tool bar between a top bar and a bottom bar of a frame laid out by its dock manager, and in its bar menu.
#include "ToolbarFixture.h"

#include "framework/MiniFrame.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/ReBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A frame whose size handling and RecalcLayout run the dock manager's layout and put the view in the
// inner dock rectangle.
class DockedLayoutFrame : public CTestHostFrame {
public:
    ~DockedLayoutFrame() override { DestroyHost(); }
    BOOL CreateFrame()
    {
        dockManager.AttachFrame(this);
        if (!CreateHost(L"Docked", CRect(20, 20, 520, 320)))
            return FALSE;
        return view.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), this,
                             AFX_IDW_PANE_FIRST);
    }
    void RecalcLayout(BOOL) override
    {
        dockManager.RecalcLayout();
        view.MoveWindow(dockManager.innerDockRect, FALSE);
    }

    CLxDockManager dockManager;
    CWnd view;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        dockManager.frameSizing = TRUE;
        CTestHostFrame::OnSize(type, cx, cy);
        dockManager.AdjustDockingLayout(nullptr);
        view.MoveWindow(dockManager.innerDockRect, FALSE);
        dockManager.frameSizing = FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DockedLayoutFrame, CTestHostFrame)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A plain bar of a fixed thickness, standing in for the menu bar and the status bar.
class StripBar : public CLxControlBar
{
public:
    explicit StripBar(int thick) : thickness(thick) {}
    CSize CalcStretchSize(BOOL, BOOL horizontal) override
    {
        return horizontal ? CSize(0, thickness) : CSize(thickness, 0);
    }
    int thickness;
};

CRect PlacedIn(CWnd& window, CWnd& frame)
{
    CRect rect;
    window.GetWindowRect(rect);
    frame.ScreenToClient(rect);
    return rect;
}

// Makes the frame and its tool bar of IDR_MAINFRAME, docked first, then floated at the rectangle, shown or not.
::testing::AssertionResult FloatMainBar(DockedLayoutFrame& docked, CLxToolBar& tools, const CRect& at, bool show)
{
    if (!docked.CreateFrame())
        return ::testing::AssertionFailure() << "the frame was not made";
    if (!tools.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800) ||
        !tools.LoadToolBar(IDR_MAINFRAME))
        return ::testing::AssertionFailure() << "the tool bar was not made";
    tools.SetEnabledAlignment(0xF000);
    docked.RecalcLayout(TRUE);
    if (!tools.FloatControlBar(at, DockMethodDoubleClick, show))
        return ::testing::AssertionFailure() << "the tool bar did not float";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(ToolbarTest, ToolBarTakesItsRowBetweenTheTopAndBottomBarsAtEverySize)
{
    DockedLayoutFrame docked;
    ASSERT_TRUE(docked.CreateFrame());
    StripBar menu(19);
    CLxToolBar tools;
    StripBar status(21);
    ASSERT_TRUE(menu.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | 0x2000, CRect(0, 0, 5, 5), &docked,
                                        0xE807, 0));
    ASSERT_TRUE(tools.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
    ASSERT_TRUE(status.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 5, 5), &docked,
                                          0xE801, 0));
    const int row = tools.CalcStretchSize(FALSE, TRUE).cy;
    ASSERT_GT(row, 0);
    for (const CSize size : {CSize(480, 260), CSize(300, 160), CSize(700, 400)}) {
        docked.ResizeClient(size.cx, size.cy);
        EXPECT_EQ(CRect(0, 0, size.cx, 19), PlacedIn(menu, docked)) << size.cx;
        EXPECT_EQ(CRect(0, 19, size.cx, 19 + row), PlacedIn(tools, docked)) << size.cx;
        EXPECT_EQ(CRect(0, size.cy - 21, size.cx, size.cy), PlacedIn(status, docked)) << size.cx;
        EXPECT_EQ(CRect(0, 19 + row, size.cx, size.cy - 21), PlacedIn(docked.view, docked)) << size.cx;
    }
    EXPECT_EQ(&tools, docked.dockManager.FindBarById(0xE800));
    tools.ShowControlBar(FALSE, FALSE, FALSE);
    docked.RecalcLayout(TRUE);
    EXPECT_EQ(CRect(0, 19, 700, 379), PlacedIn(docked.view, docked));
    tools.ShowControlBar(TRUE, FALSE, FALSE);
    docked.RecalcLayout(TRUE);
    EXPECT_EQ(CRect(0, 19 + row, 700, 379), PlacedIn(docked.view, docked));
}

TEST_F(ToolbarTest, AnAutoHiddenMenuBarGivesItsRowBackToTheDockLayoutAtOnce)
{
    DockedLayoutFrame docked;
    ASSERT_TRUE(docked.CreateFrame());
    CLxMenuBar menu;
    ASSERT_TRUE(menu.CreateBar(&docked));
    docked.ResizeClient(480, 260);
    const int row = PlacedIn(menu, docked).Height();
    ASSERT_GT(row, 0);
    ASSERT_EQ(row, docked.dockManager.innerDockRect.top);
    struct Step {
        const char* name;
        std::function<void()> run;
        int innerTop;
    } steps[] = {
        {"auto-hide on", [&] { menu.SetAutoHide(TRUE); }, 0},
        {"auto-hide off", [&] { menu.SetAutoHide(FALSE); }, row},
        {"temporary show ends",
         [&] {
             menu.SetAutoHide(TRUE);
             menu.ShowControlBar(TRUE, FALSE, TRUE);
             menu.m_shownTemporarily = TRUE;
             menu.HideAfterTemporaryShow();
         },
         0},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(step.innerTop, docked.dockManager.innerDockRect.top) << step.name;
    }
    EXPECT_FALSE(menu.m_shownTemporarily);
    EXPECT_FALSE(menu.IsWindowVisible());
}

namespace {

std::vector<std::wstring> MenuTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        texts.push_back(::GetMenuItemID(menu, i) == 0 ? L"-" : text);
    }
    return texts;
}

} // namespace

TEST_F(ToolbarTest, TheBarMenuListsToolBarsFirstThenOneSeparatorThenTheOtherBars)
{
    DockedLayoutFrame docked;
    ASSERT_TRUE(docked.CreateFrame());
    StripBar folders(40);
    CLxToolBar tools;
    ASSERT_TRUE(folders.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | 0x1000, CRect(0, 0, 5, 5), &docked,
                                           0xE811, 0x8));
    folders.SetWindowText(L"Folders");
    ASSERT_TRUE(tools.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
    tools.SetAbilityFlags(tools.GetAbilityFlags() | 0x8);
    tools.SetWindowText(L"Standard");
    const struct {
        BOOL toolbarsOnly;
        std::vector<std::wstring> texts;
    } cases[] = {{FALSE, {L"Standard", L"-", L"Folders"}}, {TRUE, {L"Standard"}}};
    for (const auto& c : cases) {
        HMENU menu = ::CreatePopupMenu();
        docked.dockManager.BuildBarMenu(menu, c.toolbarsOnly);
        EXPECT_EQ(c.texts, MenuTexts(menu)) << c.toolbarsOnly;
        ::DestroyMenu(menu);
    }
    // Shown, the items are the library popup's own copies.
    docked.dockManager.barMenuEnabled = TRUE;
    ASSERT_TRUE(docked.dockManager.ShowBarMenu(CPoint(60, 60)));
    EXPECT_TRUE(docked.dockManager.barMenuShown);
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    CLxPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_EQ(3, bar->GetCount());
    EXPECT_EQ(CString(L"Standard"), bar->GetButtonText(0));
    EXPECT_EQ(CString(L"Folders"), bar->GetButtonText(2));
    popup->SendMessage(WM_CLOSE);
}

namespace {

// Records whether the bar counts as floating while its window moves to a new parent.
class ParentWatchingToolBar : public CLxToolBar {
public:
    void OnAfterChangeParent(CWnd* oldParent) override
    {
        floatingAtParentChange.push_back(IsFloating());
        CLxToolBar::OnAfterChangeParent(oldParent);
    }
    std::vector<BOOL> floatingAtParentChange;
};

} // namespace

TEST_F(ToolbarTest, ABarFloatsAsSoonAsItsNewParentIsAMiniFrame)
{
    DockedLayoutFrame docked;
    ASSERT_TRUE(docked.CreateFrame());
    ParentWatchingToolBar tools;
    ASSERT_TRUE(tools.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
    tools.SetEnabledAlignment(0xF000);
    docked.RecalcLayout(TRUE);
    EXPECT_FALSE(tools.IsFloating());
    ASSERT_TRUE(tools.FloatControlBar(CRect(300, 300, 420, 340), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_EQ(std::vector<BOOL>{TRUE}, tools.floatingAtParentChange);
    EXPECT_TRUE(tools.IsFloating());
    // Leaving the mini frame for any other parent docks it again.
    tools.OnBeforeChangeParent(&docked);
    EXPECT_FALSE(tools.IsFloating());
    tools.OnBeforeChangeParent(miniFrame);
    EXPECT_TRUE(tools.IsFloating());
    tools.DestroyWindow();
}

// The menu caption button of a floating bar's frame shows pressed while its menu is open and comes up when the
// menu closes.
TEST_F(ToolbarTest, TheMenuCaptionButtonOfAMiniFrameComesUpWhenItsMenuCloses)
{
    auto* miniFrame = new CLxMiniFrameWnd;
    ASSERT_TRUE(miniFrame->CreateFrame(L"Tools", WS_VISIBLE, CRect(300, 300, 420, 360), &frame));
    miniFrame->SetCaptionButtons(kMiniFrameMenuButton);
    CLxCaptionButton* button = miniFrame->FindCaptionButton(kHitMenuButton);
    ASSERT_NE(nullptr, button);
    button->m_pressed = TRUE;
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, 1001, L"One");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(miniFrame, 320, 340, items, FALSE, TRUE));
    EXPECT_TRUE(button->m_pressed);
    menu->SendMessage(WM_CLOSE);
    EXPECT_FALSE(button->m_pressed);
    miniFrame->DestroyWindow();
}

// The menu bar is named by the library's string table, and its floating frame's caption shows that name.
TEST_F(ToolbarTest, AMenuBarIsNamedMenuBarDockedAndFloating)
{
    DockedLayoutFrame docked;
    ASSERT_TRUE(docked.CreateFrame());
    CLxMenuBar menuBar;
    ASSERT_TRUE(menuBar.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE806));
    CString name;
    menuBar.GetWindowText(name);
    EXPECT_STREQ(L"Menu Bar", name);
    menuBar.SetEnabledAlignment(0xF000);
    docked.RecalcLayout(TRUE);
    ASSERT_TRUE(menuBar.FloatControlBar(CRect(300, 300, 420, 340), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = menuBar.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CString caption;
    miniFrame->GetWindowText(caption);
    EXPECT_STREQ(L"Menu Bar", caption);
    menuBar.DestroyWindow();
}

TEST_F(ToolbarTest, InARebarTheBarsBandTakesTheBarsMinimumAndIdealSize)
{
    DockedLayoutFrame docked;
    ASSERT_TRUE(docked.CreateFrame());
    CLxReBar rebar;
    ASSERT_TRUE(rebar.Create(&docked));
    CLxToolBar tools;
    ASSERT_TRUE(tools.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
    tools.SetWindowPos(nullptr, 0, 0, 300, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(rebar.AddBar(&tools));
    tools.AdjustLayout();
    REBARBANDINFOW info = {};
    info.cbSize = static_cast<UINT>(g_globalUiData.GetRebarBandInfoSize());
    info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    ASSERT_EQ(tools.GetSafeHwnd(), info.hwndChild);
    // The size of the buttons in one row with the bar's borders; at least one button wide.
    const CSize row = tools.CalcLayout(0x02, -1);
    EXPECT_EQ(static_cast<UINT>(CLxToolBar::ButtonSize.cx), info.cxMinChild);
    EXPECT_EQ(static_cast<UINT>(row.cy), info.cyMinChild);
    EXPECT_EQ(static_cast<UINT>(row.cx), info.cxIdeal);
    tools.DestroyWindow();
}

// A vertical bar in a vertical rebar gets the band of its buttons in one row as a horizontal bar does: one button
// thick across the band and the row's length along it.
TEST_F(ToolbarTest, AVerticalBarInAVerticalRebarGetsABandOneRowThick)
{
    struct Band {
        UINT minWidth = 0, minHeight = 0, ideal = 0;
    };
    auto bandOf = [](DWORD align, DWORD rebarStyle, Band& band) {
        DockedLayoutFrame docked;
        ASSERT_TRUE(docked.CreateFrame());
        CLxReBar rebar;
        ASSERT_TRUE(rebar.Create(&docked, rebarStyle, WS_CHILD | WS_VISIBLE | align));
        CLxToolBar tools;
        ASSERT_TRUE(tools.CreateBarEx(&docked, 0x0800, WS_CHILD | WS_VISIBLE | align, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(tools.LoadToolBar(IDR_MAINFRAME));
        ASSERT_EQ(align == 0x2000, tools.IsHorizontal() != FALSE);
        ASSERT_TRUE(rebar.AddBar(&tools));
        tools.AdjustLayout();
        REBARBANDINFOW info = {};
        info.cbSize = static_cast<UINT>(g_globalUiData.GetRebarBandInfoSize());
        info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        ASSERT_EQ(tools.GetSafeHwnd(), info.hwndChild);
        band = {info.cxMinChild, info.cyMinChild, info.cxIdeal};
        tools.DestroyWindow();
    };
    Band horizontal;
    bandOf(0x2000, RBS_BANDBORDERS, horizontal);
    Band vertical;
    bandOf(0x1000, RBS_BANDBORDERS | CCS_VERT, vertical);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(vertical.minHeight, static_cast<UINT>(2 * CLxToolBar::ButtonSize.cy)) << "one button thick";
    EXPECT_GT(vertical.ideal, static_cast<UINT>(4 * CLxToolBar::ButtonSize.cx)) << "the row's length";
    EXPECT_EQ(horizontal.minWidth, vertical.minWidth);
    EXPECT_EQ(horizontal.minHeight, vertical.minHeight);
    EXPECT_EQ(horizontal.ideal, vertical.ideal);
}

TEST_F(ToolbarTest, AFloatingBarsMiniFrameFollowsItsNewLayout)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 420, 340), true));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CRect before;
    miniFrame->GetClientRect(before);
    tools.SetMRUWidth(32767);
    for (int i = 0; i < 4; ++i)
        tools.InsertButtonCopy(*tools.GetButton(0));
    tools.AdjustLayout();
    const CSize wanted = tools.CalcStretchSize(FALSE, TRUE);
    ASSERT_NE(before.Size(), wanted);
    CRect after;
    miniFrame->GetClientRect(after);
    EXPECT_EQ(wanted, after.Size());
    CRect bar;
    tools.GetWindowRect(bar);
    EXPECT_EQ(wanted, bar.Size());
    tools.DestroyWindow();
}

TEST_F(ToolbarTest, AFloatingBarsCaptionOffersTheCustomiseMenuWhileItHasItsChevron)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 420, 340), true));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_EQ(kMiniFrameCloseButton, miniFrame->GetCaptionButtonFlags());
    tools.EnableCustomizeButton(TRUE, 0xE800, L"Customize...");
    EXPECT_EQ(kMiniFrameCloseButton | kMiniFrameMenuButton, miniFrame->GetCaptionButtonFlags());
    tools.EnableCustomizeButton(FALSE, 0, nullptr);
    EXPECT_EQ(kMiniFrameCloseButton, miniFrame->GetCaptionButtonFlags());
    tools.DestroyWindow();
}

// The options menu of a floating bar's caption names the bar by its title without access keys.
TEST_F(ToolbarTest, AFloatingBarsOptionsMenuNamesTheBarWithoutAccessKeys)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 420, 340), true));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    tools.SetWindowText(L" &Standard ");
    tools.EnableCustomizeButton(TRUE, 0xE800, L"&Customize...");
    miniFrame->OnCaptionButtonCommand(kHitMenuButton);
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    auto* addRemove = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, menu->GetMenuBar()->GetButton(0));
    ASSERT_NE(nullptr, addRemove);
    const CObList& entries = addRemove->GetCommands();
    ASSERT_EQ(2, entries.GetCount());
    EXPECT_STREQ(L"Standard", static_cast<CLxToolbarButton*>(entries.GetHead())->m_strText);
    EXPECT_STREQ(L"&Customize...", static_cast<CLxToolbarButton*>(entries.GetTail())->m_strText);
    menu->SendMessage(WM_CLOSE);
    tools.DestroyWindow();
}

// A floating bar with text labels centres every row that is shorter than the bar, the last one too, whose last
// item is the (hidden) customise button.
namespace {

// The rows of the bar's current layout.
int LayoutRows(const CLxToolBar& bar)
{
    int rows = 1;
    for (int i = 0; i < bar.GetCount(); ++i)
        rows += bar.GetButton(i)->m_wrap ? 1 : 0;
    return rows;
}

} // namespace

// Dragging a side of a floating bar's frame lays the bar out for that side: a right edge dragged far out takes the
// bar from one column to one row (wider and lower) and keeps the left edge, a bottom edge dragged far down from one
// row to a column (narrower and higher) and keeps the right edge.
TEST_F(ToolbarTest, DraggingASideOfAFloatingBarsFrameLaysTheBarOutForThatSide)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 420, 340), true));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    struct Case {
        UINT side;
        int startWidth; // the bar's width before the drag
        const char* name;
    };
    const Case cases[] = {{WMSZ_RIGHT, 1, "right edge out"}, {WMSZ_BOTTOM, 32767, "bottom edge down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools.SetMRUWidth(c.startWidth);
        tools.AdjustLayout();
        const int rowsBefore = LayoutRows(tools);
        ASSERT_EQ(c.side == WMSZ_RIGHT, rowsBefore > 1);
        CRect window;
        miniFrame->GetWindowRect(window);
        CRect proposed = window;
        if (c.side == WMSZ_RIGHT)
            proposed.right += 1000;
        else
            proposed.bottom += 1000;
        miniFrame->SendMessage(WM_SIZING, c.side, reinterpret_cast<LPARAM>(&proposed));
        EXPECT_EQ(window.top, proposed.top);
        if (c.side == WMSZ_RIGHT) {
            EXPECT_EQ(window.left, proposed.left);
            EXPECT_EQ(1, LayoutRows(tools));
            EXPECT_GT(proposed.Width(), window.Width());
            EXPECT_LT(proposed.Height(), window.Height());
        } else {
            EXPECT_EQ(window.right, proposed.right) << "a side other than the right one moves the left edge";
            EXPECT_GT(LayoutRows(tools), 1);
            EXPECT_LT(proposed.Width(), window.Width());
            EXPECT_GT(proposed.Height(), window.Height());
        }
    }
    tools.DestroyWindow();
}

// A right corner of a floating bar's frame is neither the right side nor one of the sides that move the bottom edge:
// dragged from one row to a column, the bar's new size moves the left and top edges, and the right and bottom edges
// stay where the drag put them.
TEST_F(ToolbarTest, DraggingARightCornerOfAFloatingBarsFrameMovesItsLeftAndTopEdges)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 420, 340), true));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    for (const UINT side : {static_cast<UINT>(WMSZ_TOPRIGHT), static_cast<UINT>(WMSZ_BOTTOMRIGHT)}) {
        SCOPED_TRACE(side);
        tools.SetMRUWidth(32767);
        tools.AdjustLayout();
        ASSERT_EQ(1, LayoutRows(tools));
        CRect window;
        miniFrame->GetWindowRect(window);
        CRect proposed = window;
        proposed.right += 20;
        if (side == WMSZ_TOPRIGHT)
            proposed.top -= 1000;
        else
            proposed.bottom += 1000;
        const CRect asked = proposed;
        miniFrame->SendMessage(WM_SIZING, side, reinterpret_cast<LPARAM>(&proposed));
        EXPECT_GT(LayoutRows(tools), 1);
        EXPECT_EQ(asked.right, proposed.right);
        EXPECT_EQ(asked.bottom, proposed.bottom);
        // A narrower and higher bar.
        EXPECT_GT(proposed.left, window.left);
        EXPECT_LT(proposed.top, window.top);
    }
    tools.DestroyWindow();
}

TEST_F(ToolbarTest, AFloatingBarWithTextLabelsCentresItsLastRowBesideTheCustomiseButton)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 420, 340), true));
    ASSERT_NE(nullptr, tools.GetParentMiniFrame());
    tools.EnableCustomizeButton(TRUE, 0xE800, L"Customize...");
    tools.EnableTextLabels(TRUE);
    // One wide button first, so that every later row is shorter than the bar.
    tools.SetButtonText(0, L"A much longer label than the others");
    tools.SetMRUWidth(1);
    tools.AdjustLayout();
    CRect client;
    tools.GetClientRect(client);
    const int start = client.left + 1;
    std::map<LONG, std::pair<LONG, LONG>> rows; // top: left, right of the row's shown buttons
    for (int i = 0; i < tools.GetCount(); ++i) {
        const CLxToolbarButton* button = tools.GetButton(i);
        if (button->IsHidden() || button->m_rect.IsRectEmpty())
            continue;
        auto found = rows.find(button->m_rect.top);
        if (found == rows.end())
            rows[button->m_rect.top] = {button->m_rect.left, button->m_rect.right};
        else
            found->second = {std::min(found->second.first, button->m_rect.left),
                             std::max(found->second.second, button->m_rect.right)};
    }
    ASSERT_GE(rows.size(), 3u);
    int centred = 0;
    for (const auto& [top, extent] : rows) {
        const LONG shift = (client.right - (extent.second - extent.first) - start) / 2;
        EXPECT_EQ(start + std::max<LONG>(0, shift), extent.first) << "row at " << top;
        centred += shift > 0 ? 1 : 0;
    }
    EXPECT_GE(centred, 2);
    EXPECT_GT((client.right - (rows.rbegin()->second.second - rows.rbegin()->second.first) - start) / 2, 0)
        << "the last row is shorter than the bar";
    tools.DestroyWindow();
}

// A bar floated hidden has a mini frame of its own size, ready when it is shown.
TEST_F(ToolbarTest, ABarFloatedHiddenHasAMiniFrameOfItsSize)
{
    DockedLayoutFrame docked;
    CLxToolBar tools;
    ASSERT_TRUE(FloatMainBar(docked, tools, CRect(300, 300, 700, 500), false));
    CLxMiniFrameWnd* miniFrame = tools.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    // The bar's own layout, not the rectangle asked for.
    const CSize wanted = tools.CalcStretchSize(FALSE, TRUE);
    CRect client;
    miniFrame->GetClientRect(client);
    CRect bar;
    tools.GetWindowRect(bar);
    EXPECT_EQ(bar.Size(), client.Size());
    EXPECT_EQ(wanted.cy, client.Height());
    EXPECT_LT(client.Width(), 300);
    tools.DestroyWindow();
}

namespace {

// A tool bar that may or may not be closed.
class ClosableToolBar : public CLxToolBar {
public:
    BOOL CanBeClosed() const override { return closable; }
    BOOL closable = TRUE;
};

} // namespace

// A bar floating in a framework mini frame leaves its system menu no restore, minimise or maximise item, and
// greys Close when the bar cannot be closed.
TEST_F(ToolbarTest, AFrameworkMiniFrameOfAFloatingBarKeepsOnlyTheItemsABarCanUse)
{
    for (const BOOL closable : {TRUE, FALSE}) {
        auto* miniFrame = new CMiniFrameWnd;
        ASSERT_TRUE(miniFrame->CreateEx(0, nullptr, L"Tools", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        CRect(300, 300, 500, 360), &frame));
        CMenu* menu = miniFrame->GetSystemMenu(FALSE);
        ASSERT_NE(nullptr, menu);
        ASSERT_NE(static_cast<UINT>(-1), menu->GetMenuState(SC_RESTORE, MF_BYCOMMAND));
        ClosableToolBar tools;
        tools.closable = closable;
        ASSERT_TRUE(tools.CreateBarEx(miniFrame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
        tools.OnAfterFloat();
        ASSERT_TRUE(tools.IsFloating());
        tools.SetWindowPos(nullptr, 0, 0, 150, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        menu = miniFrame->GetSystemMenu(FALSE);
        ASSERT_NE(nullptr, menu);
        for (const UINT item : {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE})
            EXPECT_EQ(static_cast<UINT>(-1), menu->GetMenuState(item, MF_BYCOMMAND)) << item;
        const UINT close = menu->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
        ASSERT_NE(static_cast<UINT>(-1), close);
        EXPECT_EQ(!closable, (close & MF_GRAYED) != 0) << closable;
        tools.DestroyWindow();
        miniFrame->DestroyWindow();
    }
}
