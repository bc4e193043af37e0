// Tab windows in a real frame: tab records, activation by click and keys, pages destroyed elsewhere,
// layout and hit testing in every style, and the drawing of each style.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManagerXP.h"
#include "tests/uilib/visual/Office2007Blue.h"
#include "tests/uilib/visual/RendererPixels.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class CTabTestFrame : public CTestHostFrame {};

class TabWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<CTabTestFrame>();
        ASSERT_TRUE(frame->CreateHost(L"Tabs", CRect(10, 10, 710, 410)));
        frame->ShowWindow(SW_SHOWNORMAL);
    }
    void TearDown() override
    {
        if (tabs && tabs->GetSafeHwnd() != nullptr)
            tabs->DestroyWindow();
        if (frame && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
    void MakeTabs(int style, int location, int width, int count)
    {
        tabs = std::make_unique<CLxTabWnd>();
        ASSERT_TRUE(tabs->Create(style, CRect(0, 0, width, 200), frame.get(), 100, location));
        for (int i = 0; i < count; ++i)
            AddPage(L"Page " + std::to_wstring(i));
    }
    CWnd* AddPage(const std::wstring& label)
    {
        pages.push_back(std::make_unique<CWnd>());
        CWnd* page = pages.back().get();
        EXPECT_TRUE(page->Create(L"STATIC", label.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs.get(),
                                 static_cast<UINT>(200 + pages.size())));
        tabs->AddTab(page, label.c_str());
        return page;
    }
    void Click(int index)
    {
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(index, rect));
        const CPoint at = rect.CenterPoint();
        tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    void CtrlKey(UINT key)
    {
        const KeyHeldByInput ctrl(VK_CONTROL);
        ASSERT_TRUE(ctrl.Held());
        tabs->SendMessage(WM_KEYDOWN, key, 1);
    }
    BOOL PageVisible(int index) { return pages[index]->GetSafeHwnd() != nullptr && pages[index]->IsWindowVisible(); }

    std::unique_ptr<CTabTestFrame> frame;
    std::unique_ptr<CLxTabWnd> tabs;
    std::vector<std::unique_ptr<CWnd>> pages;
};

} // namespace

TEST_F(TabWndTest, FirstTabIsActiveAndOnlyItsPageIsShown)
{
    MakeTabs(3, 1, 500, 3);
    EXPECT_EQ(3, tabs->GetTabCount());
    EXPECT_EQ(0, tabs->GetActiveTab());
    EXPECT_EQ(pages[0].get(), tabs->GetActiveWnd());
    EXPECT_TRUE(PageVisible(0));
    EXPECT_FALSE(PageVisible(1));
    EXPECT_FALSE(PageVisible(2));
    CRect page;
    pages[0]->GetWindowRect(&page);
    tabs->ScreenToClient(&page);
    EXPECT_EQ(tabs->GetPagesRect(), page);
    EXPECT_EQ(1, tabs->FindTabByHwnd(pages[1]->GetSafeHwnd()));
    EXPECT_EQ(2, tabs->FindTabById(3));
}

// With inactive pages left visible, the active page stays on top of pages inserted after it, wherever they lay.
TEST_F(TabWndTest, InsertedPagesStayBeneathTheActivePageWhenInactivePagesStayVisible)
{
    MakeTabs(3, 1, 500, 1);
    tabs->hideInactiveWindows = FALSE;
    for (int i = 1; i <= 2; ++i) {
        pages.push_back(std::make_unique<CWnd>());
        CWnd* page = pages.back().get();
        ASSERT_TRUE(page->Create(L"STATIC", L"Page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs.get(), 300 + i));
        page->BringWindowToTop();
        tabs->AddTab(page, L"Page");
    }
    ASSERT_EQ(0, tabs->GetActiveTab());
    for (HWND above = ::GetWindow(pages[0]->GetSafeHwnd(), GW_HWNDPREV); above != nullptr;
         above = ::GetWindow(above, GW_HWNDPREV)) {
        EXPECT_NE(pages[1]->GetSafeHwnd(), above);
        EXPECT_NE(pages[2]->GetSafeHwnd(), above);
    }
}

// A window shown through a wrapper pane is found by its own handle as well as by the wrapper's.
TEST_F(TabWndTest, WrappedWindowsAreFoundByTheirOwnHandle)
{
    MakeTabs(3, 1, 500, 1);
    tabs->wrapWindows = TRUE;
    pages.push_back(std::make_unique<CWnd>());
    CWnd* page = pages.back().get();
    ASSERT_TRUE(page->Create(L"STATIC", L"Wrapped", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs.get(), 300));
    tabs->AddTab(page, L"Wrapped", -1, TRUE);
    ASSERT_EQ(2, tabs->GetTabCount());
    CWnd* wrapper = tabs->GetTabWnd(1);
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxDockingCBWrapper, wrapper));
    EXPECT_EQ(1, tabs->FindTabByHwnd(wrapper->GetSafeHwnd()));
    EXPECT_EQ(1, tabs->FindTabByHwnd(page->GetSafeHwnd()));
    EXPECT_EQ(page, tabs->GetTabWndNoWrapper(1));
    EXPECT_EQ(pages[0].get(), tabs->GetTabWndNoWrapper(0));
    EXPECT_EQ(nullptr, tabs->GetTabWndNoWrapper(2));
    EXPECT_EQ(-1, tabs->FindTabByHwnd(nullptr));
}

TEST_F(TabWndTest, WrappingIsKeptOnlyForATabWindowWithAFrameAboveIt)
{
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, L"STATIC", L"Plain", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    struct Case {
        CWnd* parent;
        BOOL wrap;
    } cases[] = {{frame.get(), TRUE}, {&plain, FALSE}};
    for (const Case& c : cases) {
        CLxTabWnd tabWnd;
        tabWnd.wrapWindows = TRUE;
        ASSERT_TRUE(tabWnd.Create(0, CRect(0, 0, 200, 100), c.parent, 100, 1));
        EXPECT_EQ(c.wrap, tabWnd.wrapWindows) << c.wrap;
        tabWnd.DestroyWindow();
    }
    plain.DestroyWindow();
}

// The base tab window alone, as a direct subclass sees it.
class BareTabWnd : public CLxBaseTabWnd {
public:
    BOOL IsPtInTabsArea(CPoint) const override { return FALSE; }
    void GetTabsAreaRects(CRect& top, CRect& bottom) const override
    {
        top.SetRectEmpty();
        bottom.SetRectEmpty();
    }
    void RecalcLayout() override {}
    void EnableTabRename(BOOL) override {}
    void GetActiveTabButtonRect(CRect& rect) override { rect.SetRectEmpty(); }
    BOOL SetActiveTab(int) override { return FALSE; }
    CWnd* GetDragHostAt(CPoint) override { return nullptr; }
    BOOL IsStyle8() const override { return style8; }
    BOOL style8 = FALSE;
};

TEST_F(TabWndTest, TheBaseTabFontIsTheTurnedCaptionFontForStyle8ElseTheRegularFont)
{
    struct Case {
        BOOL style8, large;
        CFont* font;
    } cases[] = {{FALSE, FALSE, &g_globalUiData.regularFont},
                 {FALSE, TRUE, &g_globalUiData.regularFont},
                 {TRUE, FALSE, &g_globalUiData.verticalCaptionFont}};
    for (const Case& c : cases) {
        BareTabWnd bare;
        bare.style8 = c.style8;
        bare.EnableLargeFont(c.large);
        EXPECT_EQ(c.font->GetSafeHandle(), bare.GetTabFont()) << c.style8 << c.large;
    }
    ASSERT_NE(g_globalUiData.regularFont.GetSafeHandle(), g_globalUiData.verticalCaptionFont.GetSafeHandle());
    ASSERT_NE(g_globalUiData.regularFont.GetSafeHandle(), g_globalUiData.largeFont.GetSafeHandle());
}

// A subclass's own text height, wrapper and automatic colours are the ones the tab window uses.
class OwnChoicesTabWnd : public BareTabWnd {
public:
    int GetTextHeight(int& margin) override
    {
        margin = 3;
        return 40;
    }
    void InitAutoColors() override { autoColors = {RGB(1, 2, 3)}; }
    CWnd* CreateWrapperIfNeeded(CWnd* window, LPCTSTR, BOOL) override
    {
        wrapped.push_back(window);
        return window;
    }
    std::vector<CWnd*> wrapped;
};

TEST_F(TabWndTest, SubclassesChooseTheTextHeightTheWrapperAndTheAutomaticColours)
{
    OwnChoicesTabWnd own;
    own.RecalcTabsHeight();
    EXPECT_EQ(40 + 7 - 3, own.GetTabsHeight());
    own.EnableAutoColor(TRUE);
    EXPECT_EQ(std::vector<COLORREF>{RGB(1, 2, 3)}, own.autoColors);
    CWnd page;
    ASSERT_TRUE(page.Create(L"STATIC", L"Page", WS_CHILD, CRect(0, 0, 10, 10), frame.get(), 300));
    own.AddTab(&page, L"Page");
    EXPECT_EQ(std::vector<CWnd*>{&page}, own.wrapped);
    own.RemoveAllTabs();
    page.DestroyWindow();
}

// Child or top-level alike.
TEST_F(TabWndTest, AHiddenTabWindowIsShownWhenATabIsInserted)
{
    for (const DWORD style : {DWORD(WS_CHILD), DWORD(WS_POPUP)}) {
        CLxTabWnd tabWnd;
        ASSERT_TRUE(tabWnd.CreateEx(0, g_globalUiData.RegisterWindowClass(L"DIRUTabWnd"), L"", style,
                                    CRect(0, 0, 200, 100), frame.get(), style == WS_CHILD ? 100 : 0));
        tabWnd.ShowWindow(SW_HIDE);
        ASSERT_FALSE(tabWnd.IsWindowVisible());
        CWnd page;
        ASSERT_TRUE(page.Create(L"STATIC", L"Page", WS_CHILD, CRect(0, 0, 10, 10), &tabWnd, 300));
        tabWnd.AddTab(&page, L"Page");
        EXPECT_TRUE(tabWnd.IsWindowVisible()) << style;
        tabWnd.DestroyWindow();
    }
}

TEST_F(TabWndTest, InsertingAtTheActivePositionActivatesTheNewTab)
{
    MakeTabs(3, 1, 500, 2);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    pages.push_back(std::make_unique<CWnd>());
    CWnd* page = pages.back().get();
    ASSERT_TRUE(page->Create(L"STATIC", L"New", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs.get(), 300));
    tabs->InsertTab(page, L"New", 1);
    EXPECT_EQ(3, tabs->GetTabCount());
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_FALSE(PageVisible(1));
    // Inserting before the active tab keeps the active index on the page that is shown.
    pages.push_back(std::make_unique<CWnd>());
    CWnd* first = pages.back().get();
    ASSERT_TRUE(first->Create(L"STATIC", L"First", WS_CHILD, CRect(0, 0, 10, 10), tabs.get(), 301));
    const CWnd* shown = tabs->GetActiveWnd();
    tabs->InsertTab(first, L"First", 0);
    EXPECT_EQ(shown, tabs->GetActiveWnd());
    EXPECT_FALSE(first->IsWindowVisible());
}

// An index below 0 or past the end appends; the new-tab pseudo-tab stays last.
TEST_F(TabWndTest, InsertingOutsideTheTabsAppends)
{
    MakeTabs(3, 1, 500, 2);
    for (int index : {-1, -5, 7}) {
        SCOPED_TRACE(index);
        pages.push_back(std::make_unique<CWnd>());
        CWnd* page = pages.back().get();
        ASSERT_TRUE(page->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), tabs.get(),
                                 static_cast<UINT>(400 + pages.size())));
        tabs->InsertTab(page, L"Appended", index);
        EXPECT_EQ(tabs->GetTabCount() - 1, tabs->FindTabByHwnd(page->GetSafeHwnd()));
    }
    tabs->EnableNewTabButton(TRUE);
    const int pseudo = tabs->GetTabCount() - 1;
    ASSERT_TRUE(tabs->IsNewTabPseudoTab(pseudo));
    pages.push_back(std::make_unique<CWnd>());
    CWnd* page = pages.back().get();
    ASSERT_TRUE(page->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), tabs.get(), 450));
    tabs->InsertTab(page, L"Before the new tab", -1);
    EXPECT_EQ(pseudo, tabs->FindTabByHwnd(page->GetSafeHwnd()));
    EXPECT_TRUE(tabs->IsNewTabPseudoTab(tabs->GetTabCount() - 1));
}

// Inserting a tab changes no page's parent: the caller makes its pages in the tab window.
TEST_F(TabWndTest, InsertingATabLeavesThePagesParentAsItWas)
{
    MakeTabs(1, 1, 500, 2);
    for (CWnd* parent : {static_cast<CWnd*>(frame.get()), static_cast<CWnd*>(tabs.get())}) {
        pages.push_back(std::make_unique<CWnd>());
        CWnd* page = pages.back().get();
        ASSERT_TRUE(
            page->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), parent, static_cast<UINT>(400 + pages.size())));
        tabs->InsertTab(page, L"Made elsewhere", 0);
        EXPECT_EQ(parent->GetSafeHwnd(), ::GetParent(page->GetSafeHwnd())) << (parent == tabs.get());
    }
}

// With nothing visible at or after the start, the search starts again at the first tab.
TEST_F(TabWndTest, FirstVisibleTabFromAStartPastTheVisibleTabsIsTheFirstVisibleTab)
{
    MakeTabs(3, 1, 500, 5);
    ASSERT_TRUE(tabs->ShowTab(0, FALSE));
    ASSERT_TRUE(tabs->ShowTab(3, FALSE));
    ASSERT_TRUE(tabs->ShowTab(4, FALSE));
    const struct {
        int start;
        int expected;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 1}, {9, 1}, {-2, 1}};
    for (const auto& c : cases) {
        int index = -7;
        EXPECT_EQ(pages[c.expected].get(), tabs->GetFirstVisibleTabFrom(c.start, index)) << c.start;
        EXPECT_EQ(c.expected, index) << c.start;
    }
    int index = -7;
    EXPECT_EQ(pages[1].get(), tabs->GetFirstVisibleTab(index));
    EXPECT_EQ(1, index);
    EXPECT_EQ(pages[2].get(), tabs->GetLastVisibleTab(index));
    EXPECT_EQ(2, index);
    ASSERT_TRUE(tabs->ShowTab(1, FALSE));
    ASSERT_TRUE(tabs->ShowTab(2, FALSE));
    struct {
        int start;
        int which;
    } none[] = {{3, 0}, {0, 1}, {0, 2}};
    for (const auto& c : none) {
        index = -7;
        CWnd* found = c.which == 0   ? tabs->GetFirstVisibleTabFrom(c.start, index)
                      : c.which == 1 ? tabs->GetFirstVisibleTab(index)
                                     : tabs->GetLastVisibleTab(index);
        EXPECT_EQ(nullptr, found) << c.which;
        EXPECT_EQ(-1, index) << c.which;
    }
}

namespace {

class CRefreshCountingTabWnd : public CLxTabWnd {
public:
    void RefreshActiveTab() override { ++refreshes; }
    int refreshes = 0;
};

} // namespace

// Setting a font refreshes the active tab, with or without a redraw.
TEST_F(TabWndTest, SettingTheFontRefreshesTheActiveTab)
{
    auto counting = std::make_unique<CRefreshCountingTabWnd>();
    CRefreshCountingTabWnd* window = counting.get();
    tabs = std::move(counting);
    ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 500, 200), frame.get(), 100, 1));
    AddPage(L"Page");
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (LPARAM redraw : {0, 1}) {
        const int before = window->refreshes;
        tabs->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
        EXPECT_EQ(before + 1, window->refreshes) << redraw;
    }
}

// Without a strip there is no border: the page takes the whole window.
TEST_F(TabWndTest, AHiddenStripHasNoBorder)
{
    MakeTabs(3, 1, 500, 1);
    tabs->SetTabBorderSize(3);
    ASSERT_GT(tabs->GetTabsHeight(), 0);
    EXPECT_EQ(3, tabs->GetTabBorderSize());
    tabs->HideSingleTab(TRUE);
    ASSERT_EQ(0, tabs->GetTabsHeight());
    EXPECT_EQ(0, tabs->GetTabBorderSize());
    CRect client;
    tabs->GetClientRect(client);
    EXPECT_EQ(client, tabs->GetPagesRect());
    AddPage(L"Second");
    ASSERT_GT(tabs->GetTabsHeight(), 0);
    EXPECT_EQ(3, tabs->GetTabBorderSize());
}

TEST_F(TabWndTest, RemovingAndHidingTabsMovesTheActiveTab)
{
    MakeTabs(3, 1, 500, 4);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_TRUE(tabs->RemoveTab(1));
    EXPECT_EQ(3, tabs->GetTabCount());
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_EQ(pages[2].get(), tabs->GetActiveWnd());
    // The tab window destroys the removed page.
    EXPECT_EQ(nullptr, pages[1]->GetSafeHwnd());

    EXPECT_TRUE(tabs->ShowTab(1, FALSE));
    EXPECT_EQ(2, tabs->GetVisibleTabCount());
    EXPECT_NE(1, tabs->GetActiveTab());
    EXPECT_NE(-1, tabs->GetActiveTab());
    CRect hidden;
    EXPECT_FALSE(tabs->GetTabRect(1, hidden));
    EXPECT_TRUE(hidden.IsRectEmpty());

    EXPECT_FALSE(tabs->RemoveTab(7));
    tabs->RemoveAllTabs();
    EXPECT_EQ(0, tabs->GetTabCount());
    EXPECT_EQ(-1, tabs->GetActiveTab());
    EXPECT_EQ(nullptr, tabs->GetActiveWnd());
    AddPage(L"Again");
    EXPECT_EQ(0, tabs->FindTabById(1));
}

TEST_F(TabWndTest, SetActiveTabRefusesOnlyIndexesOutsideTheTabs)
{
    MakeTabs(3, 1, 500, 3);
    ASSERT_TRUE(tabs->ShowTab(2, FALSE));
    ASSERT_NE(2, tabs->GetActiveTab());
    EXPECT_TRUE(tabs->SetActiveTab(2));
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_EQ(pages[2].get(), tabs->GetActiveWnd());
    for (int bad : {-1, 3, 100}) {
        EXPECT_FALSE(tabs->SetActiveTab(bad)) << bad;
        EXPECT_EQ(2, tabs->GetActiveTab()) << bad;
    }
}

// Activation sizes the page to the pages area and leaves it where its owner put it.
TEST_F(TabWndTest, ActivationSizesThePageWithoutMovingIt)
{
    MakeTabs(3, 1, 500, 3);
    ASSERT_TRUE(tabs->m_bAutoSizeWindow);
    pages[1]->SetWindowPos(nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    CRect page;
    pages[1]->GetWindowRect(&page);
    tabs->ScreenToClient(&page);
    EXPECT_EQ(CPoint(40, 50), page.TopLeft());
    EXPECT_EQ(tabs->GetPagesRect().Size(), page.Size());
}

TEST_F(TabWndTest, SpecialStyleNeedsStylesFourToTenAndSomeTab)
{
    struct Case {
        int style;
        int count;
        BOOL special;
    };
    const Case cases[] = {{0, 2, FALSE}, {1, 2, FALSE},  {2, 2, FALSE}, {3, 2, FALSE}, {4, 2, TRUE},
                          {5, 2, TRUE},  {6, 2, TRUE},   {7, 2, TRUE},  {8, 2, TRUE},  {9, 2, TRUE},
                          {10, 2, TRUE}, {11, 2, FALSE}, {4, 0, FALSE}, {8, 0, FALSE}, {10, 0, FALSE}};
    for (const Case& c : cases) {
        if (tabs && tabs->GetSafeHwnd() != nullptr)
            tabs->DestroyWindow();
        pages.clear();
        MakeTabs(c.style, 1, 500, c.count);
        EXPECT_EQ(c.special, tabs->HasSpecialStyle()) << "style " << c.style << " tabs " << c.count;
    }
}

TEST_F(TabWndTest, RecordQueriesAndSetters)
{
    MakeTabs(3, 1, 500, 2);
    CString label;
    EXPECT_TRUE(tabs->SetTabLabelHidden(1, TRUE));
    EXPECT_TRUE(tabs->GetTabLabel(1, label));
    EXPECT_TRUE(label.IsEmpty());
    EXPECT_TRUE(tabs->tabs[1]->label == L"Page 1");
    EXPECT_FALSE(tabs->SetTabLabel(0, L""));
    EXPECT_TRUE(tabs->SetTabLabel(0, L"Renamed"));
    CString text;
    pages[0]->GetWindowText(text);
    EXPECT_TRUE(text == L"Renamed");
    EXPECT_EQ((COLORREF)-1, tabs->GetTabTextColor(5));
    EXPECT_FALSE(tabs->SetTabTextColor(5, RGB(1, 2, 3)));
    EXPECT_TRUE(tabs->SetTabTextColor(1, RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), tabs->GetTabTextColor(1));
    EXPECT_EQ(-1, tabs->GetTabImageIndex(9));
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_TRUE(tabs->SetTabIcon(0, icon));
    EXPECT_NE(nullptr, tabs->GetTabIcon(0));
    EXPECT_NE(icon, tabs->GetTabIcon(0)); // its own copy
    EXPECT_TRUE(tabs->HasTabIcon(0));
    EXPECT_GE(tabs->GetImageSize().cx, g_globalUiData.smallIconSize.cx);
    tabs->SetActiveTabColor((COLORREF)-1);
    EXPECT_EQ(g_globalUiData.windowColor, tabs->GetActiveTabColor());
}

// A tab given no icon still makes the strip room for a small icon, as a docking pane's tab does.
TEST_F(TabWndTest, SetTabIconWithoutAnIconStillMakesRoomForASmallIcon)
{
    MakeTabs(3, 1, 500, 2);
    ASSERT_EQ(CSize(0, 0), tabs->GetImageSize());
    tabs->SetTabImageIndex(0, 3);
    EXPECT_TRUE(tabs->SetTabIcon(0, nullptr));
    EXPECT_EQ(nullptr, tabs->GetTabIcon(0));
    EXPECT_EQ(-1, tabs->GetTabImageIndex(0));
    EXPECT_EQ(g_globalUiData.smallIconSize, tabs->GetImageSize());
    EXPECT_GE(tabs->GetTabsHeight(), g_globalUiData.smallIconSize.cy + 7);
    EXPECT_FALSE(tabs->SetTabIcon(5, nullptr));
}

// Inserting and removing tabs leaves the hot tab's index as it was; the next mouse move sets it again.
TEST_F(TabWndTest, InsertingAndRemovingTabsKeepTheHotIndex)
{
    MakeTabs(3, 1, 500, 3);
    tabs->hotTab = 1;
    AddPage(L"Page 3");
    EXPECT_EQ(1, tabs->hotTab);
    EXPECT_TRUE(tabs->RemoveTab(0, TRUE));
    EXPECT_EQ(1, tabs->hotTab);
}

TEST_F(TabWndTest, AutomaticColoursWrapAndStayWithTheirTab)
{
    MakeTabs(3, 1, 700, 17);
    tabs->EnableAutoColor(TRUE);
    ASSERT_FALSE(tabs->autoColors.empty());
    const size_t count = tabs->autoColors.size();
    EXPECT_EQ(tabs->autoColors[0], tabs->GetTabBkColor(static_cast<int>(count)));
    const COLORREF second = tabs->GetTabBkColor(1);
    tabs->MoveTabTo(1, 5);
    EXPECT_EQ(second, tabs->GetTabBkColor(5));
    tabs->EnableAutoColor(FALSE);
    EXPECT_EQ((COLORREF)-1, tabs->GetTabBkColor(5));
}

TEST_F(TabWndTest, MovingTabsPastTheActiveOneKeepsItActiveAndRemembersItsOldPlace)
{
    struct Case {
        int active, index, position, newActive;
    } cases[] = {{2, 2, 0, 0}, {0, 2, 0, 1}, {1, 0, 2, 0}};
    for (const Case& c : cases) {
        MakeTabs(3, 0, 500, 3);
        tabs->SetActiveTab(c.active);
        CWnd* activePage = pages[c.active].get();
        tabs->MoveTabTo(c.index, c.position);
        EXPECT_EQ(c.newActive, tabs->GetActiveTab()) << c.index;
        EXPECT_EQ(activePage, tabs->GetActiveWnd()) << c.index;
        EXPECT_TRUE(activePage->IsWindowVisible()) << c.index;
        EXPECT_EQ(c.active, tabs->prevActiveTab) << c.index;
        tabs->DestroyWindow();
        tabs.reset();
        pages.clear();
    }
}

TEST_F(TabWndTest, ClickActivatesTheTabUnderTheMouse)
{
    MakeTabs(3, 0, 500, 3);
    Click(2);
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_TRUE(PageVisible(2));
    EXPECT_FALSE(PageVisible(0));
    Click(1);
    EXPECT_EQ(1, tabs->GetActiveTab());
    // A click on the pages area changes nothing.
    const CPoint inPage = tabs->GetPagesRect().CenterPoint();
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inPage.x, inPage.y));
    EXPECT_EQ(1, tabs->GetActiveTab());
}

TEST_F(TabWndTest, CtrlPageKeysWalkTheVisibleTabsAndWrap)
{
    MakeTabs(3, 1, 500, 4);
    tabs->ShowTab(2, FALSE);
    tabs->SetFocus();
    CtrlKey(VK_NEXT);
    EXPECT_EQ(1, tabs->GetActiveTab());
    CtrlKey(VK_NEXT);
    EXPECT_EQ(3, tabs->GetActiveTab()); // the hidden tab is skipped
    CtrlKey(VK_NEXT);
    EXPECT_EQ(0, tabs->GetActiveTab()); // wraps
    CtrlKey(VK_PRIOR);
    EXPECT_EQ(3, tabs->GetActiveTab());
    EXPECT_TRUE(PageVisible(3));
    // Without Ctrl the keys do not switch tabs.
    tabs->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_EQ(3, tabs->GetActiveTab());
}

// Ctrl counts as it is held when the key is handled, not as the thread's key state recorded it.
TEST_F(TabWndTest, CtrlPageKeysReadCtrlAsHeldNow)
{
    const struct {
        const char* name;
        BOOL held;   // Ctrl down on the keyboard
        BYTE queued; // Ctrl in the thread's key state
        int active;
    } cases[] = {{"recorded, not held", FALSE, 0x80, 0}, {"held, not recorded", TRUE, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        MakeTabs(3, 1, 500, 3);
        tabs->SetFocus();
        std::unique_ptr<KeyHeldByInput> ctrl;
        if (c.held) {
            ctrl = std::make_unique<KeyHeldByInput>(VK_CONTROL);
            ASSERT_TRUE(ctrl->Held());
        }
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE saved = keys[VK_CONTROL];
        keys[VK_CONTROL] = c.queued;
        ::SetKeyboardState(keys);
        tabs->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
        keys[VK_CONTROL] = saved;
        ::SetKeyboardState(keys);
        EXPECT_EQ(c.active, tabs->GetActiveTab());
        ctrl.reset();
        tabs->DestroyWindow();
    }
}

// The new-tab pseudo-tab is one of the tabs the keys walk: reaching it keeps the last tab, and going back from the
// first tab comes through it to the last tab.
TEST_F(TabWndTest, CtrlPageKeysStopAtTheNewTabPseudoTab)
{
    MakeTabs(3, 1, 500, 3);
    tabs->EnableNewTabButton(TRUE);
    ASSERT_TRUE(tabs->IsNewTabPseudoTab(3));
    tabs->SetFocus();
    const struct {
        UINT key;
        int active;
    } steps[] = {{VK_NEXT, 1}, {VK_NEXT, 2}, {VK_NEXT, 2}, {VK_NEXT, 2}, {VK_PRIOR, 1}, {VK_PRIOR, 0}, {VK_PRIOR, 2}};
    for (const auto& step : steps) {
        CtrlKey(step.key);
        EXPECT_EQ(step.active, tabs->GetActiveTab()) << (step.key == VK_NEXT ? "next" : "prior");
    }
}

TEST_F(TabWndTest, PageDestroyedElsewhereLeavesItsTabCleanly)
{
    MakeTabs(3, 1, 500, 3);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    pages[1]->DestroyWindow();
    EXPECT_EQ(2, tabs->GetTabCount());
    EXPECT_EQ(-1, tabs->FindTabByHwnd(pages[1]->GetSafeHwnd()));
    ASSERT_NE(-1, tabs->GetActiveTab());
    EXPECT_EQ(pages[2].get(), tabs->GetActiveWnd());
    EXPECT_TRUE(PageVisible(2));
    pages[0]->DestroyWindow();
    pages[2]->DestroyWindow();
    EXPECT_EQ(0, tabs->GetTabCount());
    EXPECT_EQ(-1, tabs->GetActiveTab());
    tabs->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Layout in every style, both locations, a narrow and a wide window.
TEST_F(TabWndTest, LayoutAndHitTestingInEveryStyle)
{
    for (int style = 1; style <= 10; ++style) {
        for (int location = 0; location <= 1; ++location) {
            for (int width : {140, 640}) {
                SCOPED_TRACE("style " + std::to_string(style) + " location " + std::to_string(location) +
                             " width " + std::to_string(width));
                pages.clear();
                MakeTabs(style, location, width, 5);
                const CRect strip = tabs->GetStripRect();
                const CRect area = tabs->GetTabsAreaRect();
                const CRect pagesRect = tabs->GetPagesRect();
                EXPECT_EQ(tabs->GetTabsHeight(), strip.Height());
                // A flat strip keeps inside a border wider than one pixel.
                const int inset = style <= 2 ? tabs->GetTabBorderSize() - 1 : 0;
                EXPECT_EQ(location == 1 ? inset : 200 - tabs->GetTabsHeight() - inset, strip.top);
                // The pages keep the border plus one from the window's edges and the strip's side.
                EXPECT_EQ(width - 3, pagesRect.right);
                EXPECT_EQ(location == 1 ? 197 : 3, location == 1 ? pagesRect.bottom : pagesRect.top);
                if (location == 1) {
                    EXPECT_GE(pagesRect.top, strip.bottom);
                } else {
                    EXPECT_LE(pagesRect.bottom, strip.top);
                }
                const BOOL scrolls = style != 6 && style != 9;
                // Flat and overlapping tabs reach over their neighbours; the others stand side by side.
                const BOOL overlapping = style == 1 || style == 2 || (style >= 4 && style <= 7);
                int right = INT_MIN;
                int left = INT_MIN;
                int shown = 0;
                for (int i = 0; i < 5; ++i) {
                    CRect whole;
                    tabs->GetTabRect(i, whole);
                    // The part in view: a tab keeps its whole rectangle where the strip's end cuts it.
                    CRect rect;
                    if (whole.IsRectEmpty() || !rect.IntersectRect(&whole, &area))
                        continue;
                    ++shown;
                    EXPECT_TRUE(whole.top >= area.top && whole.bottom <= area.bottom) << i;
                    EXPECT_TRUE(rect == whole || whole.right > area.right) << i;
                    if (overlapping) {
                        EXPECT_GT(rect.left, left) << i;
                    } else {
                        EXPECT_GE(rect.left, right) << i;
                    }
                    // A point past the tab before it hits this tab.
                    const int from = std::max<int>(rect.left, right);
                    if (from < rect.right) {
                        EXPECT_EQ(i, tabs->HitTestTab(CPoint((from + rect.right) / 2, rect.CenterPoint().y))) << i;
                    }
                    left = rect.left;
                    right = rect.right;
                }
                EXPECT_EQ(-1, tabs->HitTestTab(pagesRect.CenterPoint()));
                if (width == 640 || !scrolls) {
                    EXPECT_EQ(5, shown);
                    EXPECT_TRUE(tabs->GetScrollRightRect().IsRectEmpty());
                } else {
                    EXPECT_GT(tabs->GetMaxScrollOffset(), 0);
                    EXPECT_FALSE(tabs->GetScrollRightRect().IsRectEmpty());
                    EXPECT_LT(shown, 5);
                }
                tabs->DestroyWindow();
            }
        }
    }
}

TEST_F(TabWndTest, NarrowStripScrollsTheActiveTabIntoView)
{
    MakeTabs(3, 1, 140, 6);
    ASSERT_GT(tabs->GetMaxScrollOffset(), 0);
    ASSERT_TRUE(tabs->SetActiveTab(5));
    CRect rect;
    ASSERT_TRUE(tabs->GetTabRect(5, rect));
    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_EQ(tabs->GetTabsAreaRect().right, rect.right);
    const int offset = tabs->GetScrollOffset();
    EXPECT_GT(offset, 0);
    // A click on the left scroll button goes to the button window itself.
    CLxTabButton& left = tabs->ScrollLeftButton();
    ASSERT_FALSE(tabs->GetScrollLeftRect().IsRectEmpty());
    left.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    left.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_LT(tabs->GetScrollOffset(), offset);
    EXPECT_EQ(5, tabs->GetActiveTab());
    // Widening the window shows every tab again.
    tabs->SetWindowPos(nullptr, 0, 0, 640, 200, SWP_NOZORDER);
    EXPECT_EQ(0, tabs->GetScrollOffset());
    EXPECT_TRUE(tabs->GetScrollLeftRect().IsRectEmpty());
}

// Style 9 in the Office 2007 look: every tab's marker is the style's dot, ellipse or rectangle as the tab window
// asks, in the normal, hot or active state.
TEST_F(TabWndTest, Style9MarkersAreTheOffice2007DotsOfTheirState)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    auto* look = UseOffice2007Blue();
    ASSERT_TRUE(look->CanDraw());
    struct Case {
        int shape;
        CLxControlRenderer* dot;
        const char* picture;
    } cases[] = {{0, &look->tabDotEllipseRenderer, "tabs_style9_office2007"},
                 {1, &look->tabDotRectangleRenderer, "tabs_style9_rectangles_office2007"}};
    for (const Case& c : cases) {
        pages.clear();
        MakeTabs(9, 0, 360, 3);
        tabs->m_nMarkerShape = c.shape;
        ASSERT_TRUE(tabs->SetActiveTab(1));
        tabs->hotTab = 2;
        TestSurface surface(360, 200, RGB(255, 255, 255));
        tabs->DrawTabs(&surface.Dc());
        surface.SavePng(c.picture);
        const CSize size = c.dot->GetParams().imageRect.Size();
        const int states[3] = {0, 2, 1}; // normal, active, hot
        for (int i = 0; i < 3; ++i) {
            CRect rect;
            ASSERT_TRUE(tabs->GetTabRect(i, rect));
            const CPoint centre = rect.CenterPoint();
            // The ellipse is centred at its own size; the rectangle is stretched over the marker square. Either way
            // the image's centre pixel lands at (or beside) the tab's centre.
            const COLORREF expected = lxtest::RendererStatePixel(*c.dot, states[i], size.cx / 2, size.cy / 2);
            int found = 0;
            for (int y = centre.y - 2; y <= centre.y + 2; ++y)
                for (int x = centre.x - 2; x <= centre.x + 2; ++x)
                    found += surface.Color(x, y) == expected;
            EXPECT_GT(found, 0) << "shape " << c.shape << " tab " << i;
        }
        // The two shapes differ at the rectangle's corner, where the ellipse leaves the strip.
        CRect first;
        ASSERT_TRUE(tabs->GetTabRect(0, first));
        const int side = first.Height() - 4;
        const CPoint corner(first.CenterPoint().x - side / 2 + 1, first.top + 3);
        const COLORREF cornerColor = surface.Color(corner.x, corner.y);
        const COLORREF rectangleCorner = lxtest::RendererStatePixel(look->tabDotRectangleRenderer, 0, 1, 1);
        EXPECT_EQ(c.shape == 1, cornerColor == rectangleCorner) << "shape " << c.shape;
        tabs->DestroyWindow();
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

// A hot scroll button of a tab window in the Office 2007 look shows the tab strip behind it under the tool-bar
// button's hot image, pressed image while pushed; a cold one is the parent look's.
TEST_F(TabWndTest, Office2007HotScrollButtonIsTheToolbarButtonImageOverTheStrip)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    auto* look = UseOffice2007Blue();
    ASSERT_TRUE(look->CanDraw());
    MakeTabs(1, 1, 200, 8);
    CLxTabButton& button = tabs->ScrollRightButton();
    ASSERT_TRUE(button.GetSafeHwnd() != nullptr);
    ASSERT_TRUE(button.IsWindowVisible());
    CRect rect;
    button.GetClientRect(rect);
    ASSERT_GT(rect.Width(), 6);
    ASSERT_GT(rect.Height(), 6);
    struct Case {
        BOOL hot, pushed;
        int image; // -1: not the tool-bar button image
    } cases[] = {{TRUE, FALSE, 1}, {TRUE, TRUE, 2}, {FALSE, FALSE, -1}};
    // A pixel of the face off the glyph and inside the one-pixel frame of a hot button.
    const CPoint at(rect.Width() / 2, 2);
    for (const Case& c : cases) {
        button.hot = c.hot;
        button.pushed = c.pushed;
        TestSurface surface(rect.Width(), rect.Height(), RGB(1, 2, 3));
        PrintClientTree(surface.Dc().GetSafeHdc(), button.GetSafeHwnd(), CPoint(0, 0));
        const COLORREF hotImage = lxtest::RendererDrawnColor(look->toolbarButtonRenderer, 1, rect, at.x, at.y);
        const COLORREF pushedImage = lxtest::RendererDrawnColor(look->toolbarButtonRenderer, 2, rect, at.x, at.y);
        ASSERT_NE(hotImage, pushedImage);
        const COLORREF seen = surface.Color(at.x, at.y);
        if (c.image == 1)
            EXPECT_EQ(seen, hotImage) << std::hex << seen;
        else if (c.image == 2)
            EXPECT_EQ(seen, pushedImage) << std::hex << seen;
        else
            EXPECT_TRUE(seen != hotImage && seen != pushedImage) << std::hex << seen;
    }
    button.hot = button.pushed = FALSE;
    CLxVisualManager::SetDefaultManager(nullptr);
}

// Each style drawn into a surface: the coloured tab shows its colour inside its own rectangle only, the active
// tab's label is drawn, and the strip lies on the side asked.
TEST_F(TabWndTest, EachStyleDrawsItsTabs)
{
    const COLORREF red = RGB(255, 0, 0);
    for (int style = 1; style <= 10; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, style % 2, 360, 3);
        tabs->SetTabBkColor(1, red);
        tabs->SetActiveTabTextColor(RGB(0, 0, 160));
        TestSurface surface(360, 200, RGB(255, 255, 255));
        tabs->DrawTabs(&surface.Dc());
        CRect tab1;
        CRect tab0;
        ASSERT_TRUE(tabs->GetTabRect(1, tab1));
        ASSERT_TRUE(tabs->GetTabRect(0, tab0));
        const CRect strip = tabs->GetStripRect();
        // Sloped and overlapping shapes reach a little past the tab's own rectangle.
        CRect around1 = tab1;
        around1.InflateRect(tabs->GetTabsHeight(), 2);
        int redInside = 0;
        int redOutside = 0;
        int labelInActive = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 360; ++x) {
                const COLORREF c = surface.Color(x, y);
                const CPoint p(x, y);
                if (c == red && around1.PtInRect(p))
                    ++redInside;
                else if (c == red)
                    ++redOutside;
                if (tab0.PtInRect(p) && c == RGB(0, 0, 160))
                    ++labelInActive;
            }
        }
        EXPECT_EQ(0, redOutside);
        // Markers too small for a colour of their own and underlined tabs show no tab colour.
        if (style != 9 && style != 10) {
            EXPECT_GT(redInside, 0);
        }
        if (style == 9) {
            // Markers without labels; the active one in the highlight colour.
            EXPECT_EQ(0, labelInActive);
            EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(tab0.CenterPoint().x, tab0.CenterPoint().y));
        } else {
            EXPECT_GT(labelInActive, 0);
        }
        if (style == 10) {
            // The indicator under the active tab's label, on the pages' side of the tab.
            const int y = style % 2 == 1 ? tab0.bottom + 1 : tab0.top - 2;
            EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(tab0.CenterPoint().x, y));
            EXPECT_NE(g_globalUiData.highlightColor, surface.Color(tab1.CenterPoint().x, y));
        }
        // Nothing is drawn outside the strip.
        const int band = tabs->GetIndicatorBandHeight();
        const int outsideY = style % 2 == 1 ? strip.bottom + band + 5 : strip.top - band - 5;
        EXPECT_EQ(RGB(255, 255, 255), surface.Color(180, outsideY));
        // The picture shows the strip as it is seen: with its buttons and the shared scroll bar.
        std::vector<HWND> stripWindows = tabs->GetButtons();
        stripWindows.push_back(tabs->SharedScrollBar().GetSafeHwnd());
        for (HWND child : stripWindows) {
            CRect rect;
            if (child == nullptr || !::IsWindowVisible(child) || !::GetWindowRect(child, rect))
                continue;
            tabs->ScreenToClient(rect);
            // Copied from the screen: the system-drawn scroll bar does not print itself.
            ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            HDC screen = ::GetDC(child);
            ::BitBlt(surface.Dc().GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), screen, 0, 0,
                     SRCCOPY);
            ::ReleaseDC(child, screen);
        }
        surface.SavePng("tabs_style" + std::to_string(style));
        tabs->DestroyWindow();
    }
}

TEST(TabWndLook, AnMdiGroupsAreaIndicatorIsShadowUnlessItIsTheActiveFocusedGroup)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    ASSERT_NE(look, nullptr);
    const COLORREF shadow = g_globalUiData.barShadowColor;
    const COLORREF highlight = g_globalUiData.highlightColor;
    ASSERT_NE(shadow, highlight);
    struct Case {
        const char* name;
        BOOL mdi;
        BOOL active;
        BOOL focused;
        COLORREF expected;
    } cases[] = {
        {"active focused group", TRUE, TRUE, TRUE, highlight},
        {"active group without the focus", TRUE, TRUE, FALSE, shadow},
        {"other group", TRUE, FALSE, TRUE, shadow},
        {"tabs outside the MDI area", FALSE, FALSE, FALSE, highlight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxTabWnd tabs;
        tabs.isMDITabs = c.mdi;
        tabs.m_bActiveGroup = c.active;
        tabs.SetGroupFocused(c.focused);
        LxTabWndLook read;
        ASSERT_TRUE(LxTabWndLookServices().ReadTabWnd(&tabs, read));
        EXPECT_EQ(read.styleOptionA, c.active);
        EXPECT_EQ(read.styleOptionB, c.focused);
        TestSurface surface(20, 10, RGB(1, 2, 3));
        look->DrawTabAreaIndicator(&surface.Dc(), &tabs, CRect(0, 0, 20, 10));
        EXPECT_EQ(surface.Color(10, 5), c.expected);
    }
}

TEST_F(TabWndTest, LookRecordCarriesTheWindowsDialogAndDrawingSwitches)
{
    LxRegisterTabWndLook();
    struct Case {
        const char* name;
        BOOL dialogControl;
        BOOL vmMode;
        BOOL fillBorder;
        BOOL iconAtImageSize;
        BOOL areaFill;
        BOOL dialogColors;
    } cases[] = {
        {"plain tab window", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE},
        {"property sheet tabs", TRUE, FALSE, TRUE, FALSE, FALSE, TRUE},
        {"property sheet tabs in visual-manager mode", TRUE, TRUE, TRUE, FALSE, FALSE, FALSE},
        {"visual-manager mode alone", FALSE, TRUE, TRUE, FALSE, FALSE, FALSE},
        {"border band left unfilled", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {"icons at the image size and area fill", FALSE, FALSE, TRUE, TRUE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        MakeTabs(3, 1, 300, 2);
        tabs->SetDialogControl(c.dialogControl);
        tabs->SendMessage(LXM_ONSETCONTROLVMMODE, c.vmMode, 0);
        tabs->SetTabOptionA(c.fillBorder);
        tabs->iconAtImageSize = c.iconAtImageSize;
        tabs->areaFill = c.areaFill;
        const LxTabWndLook read = ReadTabWndLook(tabs.get());
        EXPECT_EQ(read.propertySheet, c.dialogControl);
        EXPECT_EQ(read.visualManagerMode, c.vmMode);
        EXPECT_EQ(read.dialogColors, c.dialogColors);
        EXPECT_EQ(read.tabOptionA, c.fillBorder);
        EXPECT_EQ(read.iconAtImageSize, c.iconAtImageSize);
        EXPECT_EQ(read.areaFill, c.areaFill);
        tabs->DestroyWindow();
    }
}

// A tab window that answers its active tab and its tabs' text colour itself.
class CAnsweringTabWnd : public CLxTabWnd {
public:
    int GetActiveTab() const override { return 1; }
    COLORREF GetTabTextColor(int) const override { return RGB(1, 2, 3); }
};

// The looks read a tab window's active tab and a tab's text colour through the window's own answers.
TEST_F(TabWndTest, LooksReadTheActiveTabAndTextColourAsTheWindowAnswers)
{
    LxRegisterTabWndLook();
    pages.clear();
    tabs = std::make_unique<CAnsweringTabWnd>();
    ASSERT_TRUE(tabs->Create(4, CRect(0, 0, 300, 200), frame.get(), 100, 1));
    AddPage(L"First");
    AddPage(L"Second");
    tabs->SetActiveTab(0);
    EXPECT_EQ(1, ReadTabWndLook(tabs.get()).activeTab);
    EXPECT_EQ(RGB(1, 2, 3), ReadTabLook(tabs.get(), 0).textColor);
    tabs->DestroyWindow();
}

TEST_F(TabWndTest, BorderLineStopsAtTheBorderBandUnlessTheBandIsFilled)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    ASSERT_NE(look, nullptr);
    const COLORREF frameColor = RGB(255, 0, 0);
    const COLORREF lineColor = RGB(0, 0, 255);
    for (const BOOL fill : {TRUE, FALSE}) {
        SCOPED_TRACE(fill ? "band filled" : "band not filled");
        pages.clear();
        MakeTabs(3, 1, 300, 2);
        tabs->SetTabOptionA(fill);
        ASSERT_EQ(tabs->borderSize, 2);
        TestSurface surface(60, 30, RGB(255, 255, 255));
        CPen pen(PS_SOLID, 1, lineColor);
        look->DrawTabWndBorder(&surface.Dc(), tabs.get(), CRect(0, 0, 60, 30), frameColor, &pen);
        // The line along the strip's edge (the top one for tabs at the top).
        EXPECT_EQ(surface.Color(30, 0), lineColor);
        EXPECT_EQ(surface.Color(1, 0), fill ? lineColor : frameColor);
        EXPECT_EQ(surface.Color(58, 0), fill ? lineColor : frameColor);
        tabs->DestroyWindow();
    }
}

// A flat strip's edge towards the pages is a line in the text colour inside the border, strip at the top or at the
// bottom; the active tab opens through it. A framed window draws it whether its border is filled or not; without
// the frame only a filled border has it.
TEST_F(TabWndTest, FlatStripEdgeIsALineInTheTextColour)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    struct Case {
        BOOL frameDrawn;
        BOOL fillBorder;
        BOOL line;
    };
    const Case cases[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, TRUE}, {FALSE, TRUE, TRUE}, {FALSE, FALSE, FALSE}};
    for (const int location : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(location == 1 ? "top" : "bottom") + (c.frameDrawn ? ", frame" : ", no frame") +
                         (c.fillBorder ? ", filled" : ", not filled"));
            pages.clear();
            MakeTabs(1, location, 380, 2);
            tabs->SetDrawFrame(c.frameDrawn, FALSE);
            tabs->SetTabOptionA(c.fillBorder);
            COLORREF shadow = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
            CBrush* faceBrush = nullptr;
            CBrush* darkBrush = nullptr;
            look->GetTabColors(tabs.get(), shadow, text, highlight, face, darkShadow, light, faceBrush, darkBrush);
            ASSERT_NE(text, face);
            CRect client;
            tabs->GetClientRect(client);
            TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
            tabs->DrawTabs(&surface.Dc());
            const CRect area = tabs->GetTabsAreaRect();
            const int y = location == 1 ? area.bottom : area.top;
            const int border = tabs->GetTabBorderSize();
            CRect active;
            ASSERT_TRUE(tabs->GetTabRect(0, active));
            // Past the tabs, inside the border.
            EXPECT_EQ(c.line, text == surface.Color(client.right - border - 4, y));
            EXPECT_EQ(c.line, text == surface.Color((active.right + client.right) / 2, y));
            // Under the active tab the line is open.
            EXPECT_NE(text, surface.Color(active.CenterPoint().x, y));
            tabs->DestroyWindow();
        }
    }
}

namespace {

// A look that fills the strip in a colour of its own.
class CStripColourLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CStripColourLook)
public:
    static constexpr COLORREF kStrip = RGB(0, 0, 160);
    void FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd*) override { pDC->FillSolidRect(&rect, kStrip); }
};
IMPLEMENT_DYNCREATE(CStripColourLook, CLxVisualManager)

struct FrameColours {
    COLORREF shadow = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
};

FrameColours ColoursOf(CLxTabWnd* tabs)
{
    FrameColours c;
    CBrush* faceBrush = nullptr;
    CBrush* darkBrush = nullptr;
    CLxVisualManager::GetInstance()->GetTabColors(tabs, c.shadow, c.text, c.highlight, c.face, c.darkShadow, c.light,
                                                  faceBrush, darkBrush);
    return c;
}

} // namespace

// Without the frame, a filled border of more than two pixels has a raised edge inside its bands; when the look filled
// the background in the active tab's own colour there are no bands and no edge.
TEST_F(TabWndTest, WideBorderHasARaisedInnerEdgeUnlessTheActiveTabColourFills)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(nullptr);
    const COLORREF own = RGB(200, 120, 40);
    for (const BOOL ownColour : {FALSE, TRUE}) {
        SCOPED_TRACE(ownColour ? "own colour" : "no own colour");
        pages.clear();
        MakeTabs(3, 1, 300, 2);
        tabs->SetDrawFrame(FALSE, FALSE);
        tabs->SetTabBorderSize(3, FALSE);
        if (ownColour)
            tabs->SetTabBkColor(0, own);
        tabs->RecalcLayout();
        const FrameColours c = ColoursOf(tabs.get());
        ASSERT_NE(c.darkShadow, c.face);
        CRect client;
        tabs->GetClientRect(client);
        const CRect area = tabs->GetTabsAreaRect();
        ASSERT_EQ(4, tabs->GetPagesRect().left);
        TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
        tabs->DrawTabs(&surface.Dc());
        const int y = (area.bottom + client.bottom) / 2;
        // The sunken edge (0 and 1), the band (2), the raised edge's dark side (3).
        EXPECT_EQ(c.highlight, surface.Color(0, y));
        EXPECT_EQ(c.light, surface.Color(1, y));
        EXPECT_EQ(ownColour ? own : c.face, surface.Color(2, y));
        EXPECT_EQ(ownColour ? own : c.darkShadow, surface.Color(3, y));
        EXPECT_EQ(ownColour ? own : c.highlight, surface.Color(client.right - 4, y));
        tabs->DestroyWindow();
    }
}

// A filled border paints its bands in the face colour inside its edges, over a flat strip's outer rows too; the strip
// keeps its own colour inside the bands.
TEST_F(TabWndTest, FilledBorderBandsCrossAFlatStripInTheFaceColour)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CStripColourLook));
    struct DefaultLookAfter {
        ~DefaultLookAfter() { CLxVisualManager::SetDefaultManager(nullptr); }
    } defaultLookAfter;
    for (const int location : {1, 0}) {
        for (const BOOL frameDrawn : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(location == 1 ? "top" : "bottom") + (frameDrawn ? ", frame" : ", no frame"));
            pages.clear();
            MakeTabs(1, location, 380, 1);
            tabs->SetDrawFrame(frameDrawn, FALSE);
            tabs->RecalcLayout();
            const FrameColours c = ColoursOf(tabs.get());
            ASSERT_NE(c.face, CStripColourLook::kStrip);
            const int border = tabs->GetTabBorderSize();
            ASSERT_EQ(2, border);
            CRect client;
            tabs->GetClientRect(client);
            const CRect area = tabs->GetTabsAreaRect();
            CRect tab;
            ASSERT_TRUE(tabs->GetTabRect(0, tab));
            TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
            tabs->DrawTabs(&surface.Dc());
            // Past the tab: the band row inside the edges at the strip's outer side is face, the strip inside it
            // keeps its colour.
            const int x = (tab.right + client.right) / 2;
            const int inset = frameDrawn ? 1 : 2;
            const int band = location == 1 ? client.top + inset : client.bottom - inset - 1;
            const int inner = location == 1 ? band + border : band - border;
            ASSERT_TRUE(area.PtInRect(CPoint(x, band)));
            EXPECT_EQ(c.face, surface.Color(x, band));
            EXPECT_EQ(CStripColourLook::kStrip, surface.Color(x, inner));
            // The row between a framed strip and the window's edge is painted too.
            if (frameDrawn) {
                EXPECT_EQ(c.face, surface.Color(x, location == 1 ? client.top : client.bottom - 1));
            }
            tabs->DestroyWindow();
        }
    }
}

// The line that opens the active flat tab into the pages stays within the tabs' clipping: it stops a pixel past the
// tabs area, however far the tab reaches.
TEST_F(TabWndTest, ActiveFlatTabOpensOnlyWithinTheTabsArea)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(nullptr);
    pages.clear();
    tabs = std::make_unique<CLxTabWnd>();
    ASSERT_TRUE(tabs->Create(1, CRect(0, 0, 160, 200), frame.get(), 100, 1));
    AddPage(L"A label far wider than the strip of this narrow window");
    tabs->SetActiveTab(0);
    tabs->SetActiveTabColor(RGB(250, 30, 200));
    const CRect area = tabs->GetTabsAreaRect();
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(0, tab));
    ASSERT_GT(tab.right, area.right + 2);
    CRect client;
    tabs->GetClientRect(client);
    ASSERT_LT(area.right + 1, client.right);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    tabs->DrawTabs(&surface.Dc());
    const int y = tab.bottom;
    EXPECT_EQ(RGB(250, 30, 200), surface.Color(area.right - 1, y));
    EXPECT_EQ(RGB(250, 30, 200), surface.Color(area.right, y));
    EXPECT_NE(RGB(250, 30, 200), surface.Color(area.right + 1, y));
}

namespace {

class TabWndXPLookTest : public TabWndTest {
protected:
    void SetUp() override
    {
        TabWndTest::SetUp();
        LxRegisterTabWndLook();
        m_savedDepth = g_globalUiData.bitsPerPixel;
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
        look = static_cast<CLxVisualManagerXP*>(CLxVisualManager::GetInstance());
        look->RefreshColors();
    }
    void TearDown() override
    {
        g_globalUiData.bitsPerPixel = m_savedDepth;
        CLxVisualManager::SetDefaultManager(nullptr);
        TabWndTest::TearDown();
    }

    CLxVisualManagerXP* look = nullptr;

private:
    int m_savedDepth = 0;
};

} // namespace

TEST_F(TabWndXPLookTest, PropertySheetTabsTakeTheDialogFaceBehindTheirTabs)
{
    ASSERT_NE(look->tabAreaColor, g_globalUiData.btnFaceColor);
    struct Case {
        const char* name;
        BOOL dialogControl;
        COLORREF area;
    } cases[] = {
        {"plain tab window", FALSE, look->tabAreaColor},
        {"property sheet tabs", TRUE, g_globalUiData.btnFaceColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        MakeTabs(3, 1, 300, 2);
        tabs->SetDialogControl(c.dialogControl);
        TestSurface surface(40, 20, RGB(0, 255, 0));
        look->FillTabArea(&surface.Dc(), CRect(0, 0, 40, 20), tabs.get());
        EXPECT_EQ(surface.Color(20, 10), c.area);
        tabs->DestroyWindow();
    }
}

TEST_F(TabWndXPLookTest, AreaFillGivesTheBandStylesScrollButtonsTheTabAreaColour)
{
    ASSERT_NE(look->tabAreaColor, g_globalUiData.btnFaceColor);
    for (const BOOL areaFill : {FALSE, TRUE}) {
        SCOPED_TRACE(areaFill ? "area fill" : "no area fill");
        pages.clear();
        MakeTabs(8, 1, 120, 8);
        tabs->areaFill = areaFill;
        CLxTabButton& button = tabs->ScrollRightButton();
        ASSERT_TRUE(button.GetSafeHwnd() != nullptr);
        TestSurface surface(16, 16, RGB(0, 255, 0));
        look->FillTabScrollButton(&surface.Dc(), CRect(0, 0, 16, 16), &button, tabs.get());
        EXPECT_EQ(surface.Color(8, 8), areaFill ? look->tabAreaColor : g_globalUiData.btnFaceColor);
        tabs->DestroyWindow();
    }
}

namespace {

// A solid square icon of the colour.
HICON SolidIcon(int side, COLORREF color)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colorBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < side * side; ++i)
        pixels[i] = 0xFF000000 | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    std::vector<BYTE> maskBits(static_cast<size_t>(((side + 15) / 16) * 2 * side), 0);
    HBITMAP maskBitmap = ::CreateBitmap(side, side, 1, 1, maskBits.data());
    ICONINFO icon = {TRUE, 0, 0, maskBitmap, colorBitmap};
    HICON result = ::CreateIconIndirect(&icon);
    ::DeleteObject(colorBitmap);
    ::DeleteObject(maskBitmap);
    return result;
}

} // namespace

TEST_F(TabWndTest, IconSizeOptionStretchesATabIconToTheImageSize)
{
    LxRegisterTabWndLook();
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    ASSERT_NE(look, nullptr);
    const COLORREF red = RGB(255, 0, 0);
    HICON icon = SolidIcon(8, red);
    ASSERT_NE(icon, nullptr);
    for (const BOOL atImageSize : {FALSE, TRUE}) {
        SCOPED_TRACE(atImageSize ? "icon at the image size" : "icon at its own size");
        pages.clear();
        MakeTabs(3, 1, 300, 2);
        ASSERT_TRUE(tabs->SetTabIcon(0, icon));
        ASSERT_GE(tabs->GetImageSize().cx, 16);
        ASSERT_GE(tabs->GetImageSize().cy, 16);
        tabs->iconAtImageSize = atImageSize;
        TestSurface surface(100, 30, RGB(255, 255, 255));
        look->DrawTabContent(&surface.Dc(), CRect(0, 0, 100, 30), 0, FALSE, tabs.get(), RGB(0, 0, 0));
        const int x = g_globalUtils.ScaleByDPI(4);
        const CSize image = tabs->GetImageSize();
        // The 8 by 8 icon's middle is red either way; the image square's corner only when stretched.
        EXPECT_EQ(surface.Color(x + 4, 15), red);
        EXPECT_EQ(surface.Color(x + image.cx - 2, (30 - image.cy) / 2 + 1), atImageSize ? red : RGB(255, 255, 255));
        tabs->DestroyWindow();
    }
    ::DestroyIcon(icon);
}

// A window sized in another style and switched to style 2 afterwards places its shared scroll bar as a window made
// in style 2 does: the bar's width is reset on every size change, whatever the style.
TEST_F(TabWndTest, SharedScrollBarOfAWindowSwitchedToStyleTwo)
{
    const auto barRect = [this] {
        CRect bar;
        tabs->SharedScrollBar().GetWindowRect(bar);
        tabs->ScreenToClient(bar);
        return std::vector<LONG>{bar.left, bar.top, bar.right, bar.bottom};
    };
    MakeTabs(2, 0, 600, 3);
    const std::vector<LONG> made = barRect();
    tabs->DestroyWindow();
    ASSERT_GT(made[2] - made[0], 2 * ::GetSystemMetrics(SM_CXHSCROLL));
    for (int from : {1, 3}) {
        SCOPED_TRACE("from style " + std::to_string(from));
        pages.clear();
        MakeTabs(from, 0, 600, 3);
        ASSERT_TRUE(tabs->SetTabStyle(2, TRUE));
        EXPECT_EQ(made, barRect());
        tabs->DestroyWindow();
    }
}

// Style 2: the shared scroll bar and its split box keep right of the strip buttons at every width, the tabs end
// where the split box begins, and without room for the bar the tabs take the whole strip.
TEST_F(TabWndTest, SharedScrollBarKeepsOffTheStripButtons)
{
    for (int width : {600, 360, 200, 120, 90}) {
        SCOPED_TRACE("width " + std::to_string(width));
        pages.clear();
        MakeTabs(2, 0, width, 3);
        CRect bar;
        tabs->SharedScrollBar().GetWindowRect(bar);
        tabs->ScreenToClient(bar);
        const CRect area = tabs->GetTabsAreaRect();
        int buttonsRight = tabs->GetStripRect().left;
        for (HWND button : tabs->GetButtons()) {
            CRect rect;
            ::GetWindowRect(button, rect);
            tabs->ScreenToClient(rect);
            if (!rect.IsRectEmpty())
                buttonsRight = std::max<int>(buttonsRight, rect.right);
        }
        EXPECT_LE(buttonsRight, area.left);
        if (bar.IsRectEmpty()) {
            EXPECT_GE(area.right, tabs->GetStripRect().right - ::GetSystemMetrics(SM_CXVSCROLL));
        } else {
            EXPECT_GE(bar.Width(), 2 * ::GetSystemMetrics(SM_CXHSCROLL));
            EXPECT_GE(bar.left, buttonsRight);
            EXPECT_LE(area.right, bar.left);
            EXPECT_LE(area.left, area.right);
        }
    }
}
