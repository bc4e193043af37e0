// Tab window options: hiding the strip, bold active labels, the flat styles' fonts, tab order, resource labels,
// own tab images, large strip buttons, reordering overlapping tabs, group focus and drawing options.
#include "framework/Pch.h"
#include "tests/uilib/frames/TabTestFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

constexpr UINT kTabImagesBitmap = 2600;

int TabWidth(CLxTabWnd& tabs, int index)
{
    CRect rect;
    tabs.GetTabRect(index, rect);
    return rect.Width();
}

int CountColor(const TestSurface& surface, COLORREF color)
{
    return surface.CountColor(CRect(0, 0, surface.Width(), surface.Height()), color);
}

// A look that asks for alternate (pale) images.
class CPaleImagesLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CPaleImagesLook)
public:
    BOOL UseAlternateImages() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CPaleImagesLook, CLxVisualManager)

// The arrow a strip button shows: -1 pointing left, 1 right, 0 none. A triangle's columns grow towards its base;
// a bar beside it stands apart and adds no step.
int ArrowDirection(HWND button)
{
    CRect client;
    ::GetClientRect(button, &client);
    TestSurface surface(client.Width(), client.Height());
    ::SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<int> heights(surface.Width(), 0);
    for (int x = 0; x < surface.Width(); ++x)
        for (int y = 0; y < surface.Height(); ++y) {
            const COLORREF c = surface.Color(x, y);
            heights[x] += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300 ? 1 : 0;
        }
    int rising = 0;
    int falling = 0;
    for (size_t x = 1; x < heights.size(); ++x) {
        if (heights[x - 1] == 0 || heights[x] == 0)
            continue;
        rising += heights[x] > heights[x - 1] ? 1 : 0;
        falling += heights[x] < heights[x - 1] ? 1 : 0;
    }
    return rising > falling ? -1 : falling > rising ? 1 : 0;
}

} // namespace

class TabOptionsTest : public TabFixture {};

TEST_F(TabOptionsTest, StripHidesForASingleTabOrForNoneAsAsked)
{
    struct Case {
        BOOL hideSingle;
        BOOL hideEmpty;
        int visible;
        BOOL hidden;
    };
    const Case cases[] = {
        {FALSE, FALSE, 0, FALSE}, {FALSE, FALSE, 1, FALSE}, {TRUE, FALSE, 1, TRUE}, {TRUE, FALSE, 0, TRUE},
        {TRUE, FALSE, 2, FALSE},  {FALSE, TRUE, 0, TRUE},   {FALSE, TRUE, 1, FALSE}, {TRUE, TRUE, 2, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "single " << c.hideSingle << " empty " << c.hideEmpty << " visible "
                                          << c.visible);
        pages.clear();
        MakeTabs(3, 1, 2);
        for (int i = 1; i >= c.visible; --i)
            tabs->ShowTab(i, FALSE);
        tabs->HideSingleTab(c.hideSingle);
        tabs->SetHideWhenNoTabs(c.hideEmpty);
        EXPECT_EQ(c.visible, tabs->GetVisibleTabCount());
        if (c.hidden) {
            EXPECT_EQ(0, tabs->GetTabsHeight());
            // The pages take the strip's room, and without a strip there is no border.
            EXPECT_EQ(0, tabs->GetTabBorderSize());
            EXPECT_EQ(0, tabs->GetPagesRect().top);
        } else {
            EXPECT_EQ(tabs->tabsHeight, tabs->GetTabsHeight());
            EXPECT_GT(tabs->GetPagesRect().top, tabs->tabsHeight);
        }
        tabs->DestroyWindow();
    }
    // Style 2 keeps its strip: the shared scroll bar lives there.
    pages.clear();
    MakeTabs(2, 0, 1);
    tabs->HideSingleTab(TRUE);
    EXPECT_EQ(tabs->tabsHeight, tabs->GetTabsHeight());
}

TEST_F(TabOptionsTest, BoldActiveTabIsMeasuredBoldAndNeverInTheFlatStyles)
{
    MakeTabs(3, 1, 3);
    const int plainActive = TabWidth(*tabs, 0);
    const int plainOther = TabWidth(*tabs, 1);
    tabs->SetBoldActiveTab(TRUE);
    EXPECT_GT(TabWidth(*tabs, 0), plainActive);
    EXPECT_EQ(plainOther, TabWidth(*tabs, 1));
    // The width follows the active tab.
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_EQ(plainActive, TabWidth(*tabs, 0));
    EXPECT_GT(TabWidth(*tabs, 1), plainOther);
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(1, 1, 3);
    tabs->SetBoldActiveTab(TRUE);
    EXPECT_FALSE(tabs->m_bBoldActiveTab);
}

TEST_F(TabOptionsTest, FlatStylesUseTheirOwnFontsThatFitTheStrip)
{
    MakeTabs(1, 0, 2);
    HFONT font = tabs->GetTabFont();
    ASSERT_EQ(static_cast<HFONT>(tabs->flatFont), font);
    CWindowDC dc(nullptr);
    HGDIOBJ old = dc.SelectObject(font);
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    EXPECT_LE(g_globalUtils.ScaleByDPI(CLxBaseTabWnd::TabTextMargin) / 2 + metrics.tmHeight, tabs->tabsHeight);
    LOGFONT bold = {};
    ASSERT_NE(0, tabs->flatBoldFont.GetLogFont(&bold));
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    // A font set with WM_SETFONT wins.
    tabs->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.boldFont.GetSafeHandle()), TRUE);
    EXPECT_EQ(static_cast<HFONT>(g_globalUiData.boldFont.GetSafeHandle()), tabs->GetTabFont());
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(3, 0, 2);
    EXPECT_EQ(static_cast<HFONT>(g_globalUiData.regularFont.GetSafeHandle()), tabs->GetTabFont());
    tabs->EnableLargeFont(TRUE);
    EXPECT_EQ(static_cast<HFONT>(g_globalUiData.largeFont.GetSafeHandle()), tabs->GetTabFont());
}

TEST_F(TabOptionsTest, TabOrderMovesTheRecordsAndTheActiveTab)
{
    MakeTabs(3, 1, 3);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_FALSE(tabs->SetTabOrder({0, 1}));
    // An order naming a tab twice would lose one record and free the other twice.
    EXPECT_FALSE(tabs->SetTabOrder({0, 0, 1}));
    EXPECT_FALSE(tabs->SetTabOrder({0, 1, 3}));
    EXPECT_TRUE(tabs->tabs[0]->label == L"Page 0");
    ASSERT_TRUE(tabs->SetTabOrder({2, 0, 1}));
    const wchar_t* expected[] = {L"Page 2", L"Page 0", L"Page 1"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tabs->tabs[i]->label == expected[i]) << i;
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_EQ(pages[1].get(), tabs->GetActiveWnd());
}

TEST_F(TabOptionsTest, LabelsFromStringResources)
{
    MakeTabs(3, 1, 0);
    pages.push_back(std::make_unique<CWnd>());
    CWnd* first = pages.back().get();
    ASSERT_TRUE(first->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), tabs.get(), 301));
    tabs->AddTabWithResourceLabel(first, 16032);
    pages.push_back(std::make_unique<CWnd>());
    CWnd* second = pages.back().get();
    ASSERT_TRUE(second->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), tabs.get(), 302));
    tabs->InsertTabWithResourceLabel(second, 16034, 0);
    ASSERT_EQ(2, tabs->GetTabCount());
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_TRUE(label == L"Scroll Left");
    tabs->GetTabLabel(1, label);
    EXPECT_TRUE(label == L"Close");
    // A window whose control id is -1 is not added.
    pages.push_back(std::make_unique<CWnd>());
    CWnd* noId = pages.back().get();
    ASSERT_TRUE(noId->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), tabs.get(), static_cast<UINT>(-1)));
    tabs->AddTabWithResourceLabel(noId, 16035);
    EXPECT_EQ(2, tabs->GetTabCount());
}

TEST_F(TabOptionsTest, OwnImagesFromABitmapResource)
{
    MakeTabs(3, 1, 2);
    const int textHeight = tabs->tabsHeight;
    ASSERT_TRUE(tabs->SetImageListFromBitmap(kTabImagesBitmap, 16, RGB(255, 0, 255)));
    HIMAGELIST list = tabs->HasImageList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, ImageList_GetImageCount(list));
    EXPECT_EQ(CSize(16, 16), tabs->GetImageSize());
    // The strip grows to hold an image with its margin.
    EXPECT_GE(tabs->tabsHeight, textHeight);
    EXPECT_GE(tabs->tabsHeight, 16 + 7);
    // A missing resource keeps the images there are.
    EXPECT_FALSE(tabs->SetImageListFromBitmap(kTabImagesBitmap + 1, 16));
    EXPECT_EQ(list, tabs->HasImageList());
    EXPECT_TRUE(tabs->SetTabImageIndex(1, 2));
    EXPECT_TRUE(tabs->HasTabIcon(1));
    tabs->ResetImageList();
    EXPECT_EQ(nullptr, tabs->HasImageList());
    EXPECT_EQ(CSize(0, 0), tabs->GetImageSize());
    EXPECT_FALSE(tabs->HasTabIcon(1));
    tabs->DestroyWindow();

    // Flat tabs show no images.
    pages.clear();
    MakeTabs(1, 1, 2);
    CImageList external;
    ASSERT_TRUE(external.Create(16, 16, ILC_COLOR32, 1, 0));
    EXPECT_FALSE(tabs->SetImageList(external));
    EXPECT_EQ(nullptr, tabs->HasImageList());
}

TEST_F(TabOptionsTest, MaxTabSizeIsTheLargestPageInEachDirection)
{
    MakeTabs(3, 1, 0);
    tabs->m_bAutoSizeWindow = FALSE;
    AddPage(L"Wide");
    AddPage(L"Tall");
    pages[0]->SetWindowPos(nullptr, 0, 0, 120, 30, SWP_NOZORDER | SWP_NOMOVE);
    pages[1]->SetWindowPos(nullptr, 0, 0, 40, 90, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(CSize(120, 90), tabs->GetMaxTabSize());
}

TEST_F(TabOptionsTest, LargeButtonsAreSizedFromTheStrip)
{
    MakeTabs(3, 1, 8, 200);
    tabs->m_bLargeButtons = TRUE;
    tabs->RecalcLayout();
    const int h = tabs->GetTabsHeight();
    CRect button;
    tabs->ScrollRightButton().GetWindowRect(&button);
    EXPECT_EQ(4 * h / 3, button.Width());
    EXPECT_EQ(h - 2, button.Height());
    // The tabs end before the buttons.
    tabs->ScreenToClient(&button);
    EXPECT_LE(tabs->GetTabsAreaRect().right, button.left);
}

TEST_F(TabOptionsTest, ReorderingOverlappingTabsStartsTheStripAgain)
{
    MakeTabs(5, 1, 8, 200);
    ASSERT_TRUE(tabs->SetActiveTab(7));
    ASSERT_GT(tabs->GetScrollOffset(), 0);
    tabs->ExchangeTabs(0, 1);
    EXPECT_EQ(0, tabs->GetScrollOffset());
    EXPECT_EQ(0, tabs->m_nFirstVisibleTab);
    // Moving a tab scrolls the active one back into view.
    tabs->MoveTabTo(0, 3);
    CRect active;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetActiveTab(), active));
    EXPECT_FALSE(active.IsRectEmpty());
    EXPECT_LE(active.right, tabs->GetTabsAreaRect().right);
}

TEST_F(TabOptionsTest, LosingGroupFocusClearsTheTabSelection)
{
    MakeTabs(3, 1, 3);
    tabs->EnableMultipleSelection(TRUE);
    tabs->SetGroupFocused(TRUE);
    EXPECT_TRUE(tabs->GetStyleOption59());
    EXPECT_TRUE(tabs->ToggleTabSelection(2, FALSE));
    EXPECT_EQ(2, tabs->GetSelectedTabCount());
    tabs->SetGroupFocused(FALSE);
    EXPECT_FALSE(tabs->GetStyleOption59());
    EXPECT_EQ(0, tabs->GetSelectedTabCount());
    tabs->m_bActiveGroup = TRUE;
    EXPECT_TRUE(tabs->GetStyleOption58());
}

// A paint redraws only the tabs its clip box meets; a print draws them all.
TEST_F(TabOptionsTest, PaintClipSkipsTabsButPrintingDrawsEveryTab)
{
    const COLORREF red = RGB(255, 0, 0);
    MakeTabs(3, 1, 3);
    tabs->SetTabBkColor(2, red);
    CRect first;
    ASSERT_TRUE(tabs->GetTabRect(0, first));
    tabs->m_rectPaintClip = first;
    TestSurface clipped(380, 220);
    tabs->DrawTabs(&clipped.Dc());
    EXPECT_EQ(0, CountColor(clipped, red));
    TestSurface printed(380, 220);
    tabs->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Dc().GetSafeHdc()), PRF_CLIENT);
    printed.SavePng("tabs_printed_all_tabs");
    CRect third;
    ASSERT_TRUE(tabs->GetTabRect(2, third));
    EXPECT_GT(printed.CountColor(third, red), 0);
    EXPECT_EQ(first, tabs->m_rectPaintClip);
}

// The top edge frame runs up the left side, across the top and down the right side of a strip at the top.
TEST_F(TabOptionsTest, TopEdgeFrameOutlinesAStripAtTheTop)
{
    MakeTabs(3, 1, 2);
    TestSurface plain(380, 220);
    tabs->DrawTabs(&plain.Dc());
    tabs->m_bTopEdgeFrame = TRUE;
    TestSurface framed(380, 220);
    tabs->DrawTabs(&framed.Dc());
    framed.SavePng("tabs_top_edge_frame");
    const CRect area = tabs->GetTabsAreaRect();
    CRect first;
    ASSERT_TRUE(tabs->GetTabRect(0, first));
    const COLORREF line = framed.Color(379, area.top + 5);
    EXPECT_NE(plain.Color(379, area.top + 5), line);
    // One colour along the three sides (the active first tab lies over the left one from its top down).
    for (int y = 0; y < area.bottom; ++y) {
        if (y < first.top) {
            EXPECT_EQ(line, framed.Color(0, y)) << y;
        }
        EXPECT_EQ(line, framed.Color(379, y)) << y;
    }
    for (int x = 0; x < 380; x += 7)
        EXPECT_EQ(line, framed.Color(x, 0)) << x;
    // At the bottom the frame is not drawn.
    tabs->location = 0;
    tabs->RecalcLayout();
    TestSurface bottom(380, 220);
    TestSurface bottomPlain(380, 220);
    tabs->DrawTabs(&bottom.Dc());
    tabs->m_bTopEdgeFrame = FALSE;
    tabs->DrawTabs(&bottomPlain.Dc());
    for (int y = 0; y < 220; y += 5)
        EXPECT_EQ(bottomPlain.Color(0, y), bottom.Color(0, y)) << y;
}

// Overlapping tabs: the sloped top-left corner of the active tab shows the tab before it.
TEST_F(TabOptionsTest, CornerOfTheActiveOverlappingTabHitsTheTabBeforeIt)
{
    for (int style : {4, 5, 6, 7}) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, 1, 3);
        ASSERT_TRUE(tabs->SetActiveTab(2));
        CRect active;
        ASSERT_TRUE(tabs->GetTabRect(2, active));
        EXPECT_EQ(1, tabs->HitTestTab(CPoint(active.left + 1, active.top + 1)));
        EXPECT_EQ(2, tabs->HitTestTab(active.CenterPoint()));
        EXPECT_EQ(2, tabs->HitTestTab(CPoint(active.right - 2, active.top + 1)));
        // The first tab has nothing before it.
        ASSERT_TRUE(tabs->SetActiveTab(0));
        ASSERT_TRUE(tabs->GetTabRect(0, active));
        EXPECT_EQ(0, tabs->HitTestTab(CPoint(active.left + 1, active.top + 1)));
        tabs->DestroyWindow();
    }
}

// Without scrolling, tabs that do not fit share the strip; too little room for an image gives every tab an
// equal share (a tab showing only its image keeps room for it).
TEST_F(TabOptionsTest, TabsThatDoNotFitShareTheStripWithoutScrolling)
{
    MakeTabs(0, 1, 6, 200);
    const CRect area = tabs->GetTabsAreaRect();
    int right = area.left;
    for (int i = 0; i < 6; ++i) {
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(i, rect)) << i;
        EXPECT_FALSE(rect.IsRectEmpty()) << i;
        EXPECT_GE(rect.left, right) << i;
        right = rect.right;
    }
    EXPECT_LE(right, area.right);
    EXPECT_TRUE(tabs->GetButtons().empty());
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(0, 1, 12, 140);
    ASSERT_TRUE(tabs->SetImageListFromBitmap(kTabImagesBitmap, 16));
    tabs->SetTabLabelHidden(3, TRUE);
    const int share = (tabs->GetTabsAreaRect().Width() + 2 * tabs->GetTabBorderSize()) / 12;
    const int imageOnly = 16 + 2 * g_globalUtils.ScaleByDPI(CLxBaseTabWnd::TabTextMargin);
    // The last tabs are cut at the end of the strip.
    const int stripEnd = tabs->GetTabsAreaRect().right;
    for (int i = 0; i < 12; ++i) {
        if (i != 3 && tabs->tabs[i]->rect.right < stripEnd) {
            EXPECT_EQ(share, tabs->tabs[i]->rect.Width()) << i;
        }
    }
    EXPECT_EQ(share, tabs->tabs[0]->rect.Width());
    EXPECT_EQ(imageOnly, tabs->tabs[3]->rect.Width());
}

// Rounded tabs (style 6) shrink only once the row, each tab less its overlap, reaches the end of the strip: the
// last tab may reach into the room its overlap would take.
TEST_F(TabOptionsTest, RoundedTabsShrinkOnlyWhenTheRowReachesTheEndOfTheStrip)
{
    MakeTabs(6, 1, 3, 640);
    std::vector<CRect> natural(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tabs->GetTabRect(i, natural[i])) << i;
    const int overlap = natural[0].right + 1 - natural[1].left;
    ASSERT_GT(overlap, 1);
    const CRect area = tabs->GetTabsAreaRect();
    const int reach = natural[2].right + 1 - overlap - area.left;
    CRect window;
    tabs->GetWindowRect(window);
    struct Case {
        int room; // tabs-area width less the row's reach
        bool shrinks;
    } cases[] = {{overlap - 1, false}, {1, false}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        tabs->SetWindowPos(nullptr, 0, 0, window.Width() - area.Width() + reach + c.room, window.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_EQ(reach + c.room, tabs->GetTabsAreaRect().Width());
        bool changed = false;
        for (int i = 0; i < 3; ++i) {
            CRect rect;
            ASSERT_TRUE(tabs->GetTabRect(i, rect)) << i;
            changed = changed || rect != natural[i];
        }
        EXPECT_EQ(c.shrinks, changed);
    }
}

// A hidden tab's window keeps its size when the pages area changes; the shown tabs' windows fill it.
TEST_F(TabOptionsTest, OnlyShownTabsWindowsAreSizedToThePages)
{
    MakeTabs(3, 1, 3, 380);
    ASSERT_TRUE(tabs->ShowTab(2, FALSE));
    const auto clientOf = [this](int index) {
        CRect rect;
        pages[index]->GetWindowRect(rect);
        tabs->ScreenToClient(rect);
        return rect;
    };
    const CRect hidden = clientOf(2);
    tabs->SetWindowPos(nullptr, 0, 0, 300, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(hidden.Size(), tabs->GetPagesRect().Size());
    EXPECT_EQ(tabs->GetPagesRect(), clientOf(0));
    EXPECT_EQ(tabs->GetPagesRect(), clientOf(1));
    EXPECT_EQ(hidden, clientOf(2));
}

// A new layout is painted at once: nothing waits to be painted after it.
TEST_F(TabOptionsTest, ALayoutIsPaintedAtOnce)
{
    MakeTabs(3, 1, 3, 380);
    ASSERT_TRUE(tabs->IsWindowVisible());
    tabs->RecalcLayout();
    EXPECT_FALSE(::GetUpdateRect(tabs->GetSafeHwnd(), nullptr, FALSE));
}

namespace {

// A tab window whose border is wider than the one it stores.
class WideBorderTabs : public CLxTabWnd {
public:
    int GetTabBorderSize() const override { return CLxTabWnd::GetTabBorderSize() + 3; }
};

} // namespace

// Flat strips place their buttons and share the scroll bar by the border the overridable answers.
TEST_F(TabOptionsTest, FlatStripsTakeTheBorderFromTheOverridable)
{
    for (const int style : {1, 2}) {
        SCOPED_TRACE(style);
        pages.clear();
        tabs = std::make_unique<WideBorderTabs>();
        ASSERT_TRUE(tabs->Create(style, CRect(0, 0, 380, 220), owner.get(), 100, 0));
        for (int i = 0; i < 3; ++i)
            AddPage(L"Page " + std::to_wstring(i));
        const int border = tabs->GetTabBorderSize();
        ASSERT_EQ(tabs->borderSize + 3, border);
        if (style == 1) {
            ASSERT_FALSE(tabs->GetButtons().empty());
            CRect button;
            ::GetWindowRect(tabs->GetButtons().front(), &button);
            tabs->ScreenToClient(button);
            EXPECT_EQ(1 + border, button.left);
        } else {
            tabs->SetWindowPos(nullptr, 0, 0, 500, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            const int c = 500 - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * border;
            EXPECT_EQ(c / 2, tabs->m_nScrollBarWidth);
        }
        tabs->DestroyWindow();
    }
}

// With its strip hidden, the pages end the border's width from where the strip would be, as they do beside a strip.
TEST_F(TabOptionsTest, PagesOfAHiddenStripEndTheBorderAwayFromIt)
{
    for (const int location : {0, 1}) {
        SCOPED_TRACE(location);
        pages.clear();
        tabs = std::make_unique<WideBorderTabs>();
        ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 380, 220), owner.get(), 100, location));
        AddPage(L"Page 0");
        tabs->HideSingleTab(TRUE);
        ASSERT_EQ(0, tabs->GetTabsHeight());
        const int border = tabs->GetTabBorderSize();
        ASSERT_EQ(3, border);
        CRect client;
        tabs->GetClientRect(client);
        CRect expected = client;
        expected.DeflateRect(border + 1, border + 1);
        if (location == 1)
            expected.top = client.top + border;
        else
            expected.bottom = client.bottom - border;
        EXPECT_EQ(expected, tabs->GetPagesRect());
        tabs->DestroyWindow();
    }
}

// A window that does not scroll, switched to a flat style without new buttons, shares its strip among the tabs:
// they keep to the strip's edge and do not reach into each other.
TEST_F(TabOptionsTest, FlatTabsSharingAStripStayAtItsEdgeAndApart)
{
    MakeTabs(6, 1, 8, 300);
    ASSERT_FALSE(tabs->m_bScrolling);
    ASSERT_TRUE(tabs->SetTabStyle(1, FALSE));
    ASSERT_TRUE(tabs->IsFlatStyle());
    ASSERT_FALSE(tabs->m_bScrolling);
    tabs->RecalcLayout();
    const CRect area = tabs->GetTabsAreaRect();
    CRect previous;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(i, rect));
        ASSERT_FALSE(rect.IsRectEmpty());
        EXPECT_EQ(area.top, rect.top);
        if (i > 0) {
            EXPECT_GE(rect.left, previous.right);
        }
        previous = rect;
    }
    EXPECT_LE(previous.right, area.right);
}

// The tab list drops tabs that do not fit; the tabs left keep their own widths on a strip that does not scroll.
TEST_F(TabOptionsTest, TabsDroppedFromTheListLeaveTheOthersTheirWidths)
{
    MakeTabs(6, 1, 8, 1600);
    std::vector<int> natural(8);
    for (int i = 0; i < 8; ++i)
        natural[i] = TabWidth(*tabs, i);
    CRect window;
    tabs->GetWindowRect(window);
    tabs->SetWindowPos(nullptr, 0, 0, 380, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    tabs->SetTabsMenuMode(TRUE);
    ASSERT_TRUE(tabs->m_bTabsTruncated);
    int kept = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        tabs->GetTabRect(i, rect);
        if (rect.IsRectEmpty())
            continue;
        ++kept;
        EXPECT_EQ(natural[i], rect.Width());
    }
    EXPECT_GT(kept, 1);
}

// The tab list brings a tab to the front when it was dropped or when its whole width (before the width limit, and
// without the half strip height a flat tab reaches into the next one) passes the end of the strip.
TEST_F(TabOptionsTest, TabListBringsForwardATabWhoseWholeWidthPassesTheStrip)
{
    struct Case {
        int style;
        int maxWidth;
        bool moves;
    } cases[] = {{1, 0, false}, {3, 30, true}};
    const int k = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        pages.clear();
        MakeTabs(c.style, 1, 8, 1200);
        CRect area = tabs->GetTabsAreaRect();
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(k, rect));
        const int full = rect.Width() - (c.style == 1 ? tabs->GetTabsHeight() / 2 : 0);
        ASSERT_GT(full, 31);
        tabs->m_nMaxTabWidth = c.maxWidth;
        tabs->SetTabsMenuMode(TRUE);
        ASSERT_FALSE(tabs->m_bTabsTruncated);
        area = tabs->GetTabsAreaRect();
        ASSERT_TRUE(tabs->GetTabRect(k, rect));
        const int left = rect.left - area.left;
        // The strip ends a pixel before the tab's whole width (limited tab) or a pixel after it (flat tab).
        const int room = left + full + (c.moves ? -1 : 1);
        CRect window;
        tabs->GetWindowRect(window);
        tabs->SetWindowPos(nullptr, 0, 0, window.Width() - area.Width() + room, window.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        area = tabs->GetTabsAreaRect();
        ASSERT_EQ(room, area.Width());
        ASSERT_TRUE(tabs->m_bTabsTruncated);
        ASSERT_TRUE(tabs->GetTabRect(k, rect));
        ASSERT_FALSE(rect.IsRectEmpty());
        ASSERT_TRUE(tabs->tabs[k + 1]->rect.IsRectEmpty());
        // The flat tab reaches past the strip's end; the limited one ends inside it.
        ASSERT_EQ(!c.moves, rect.right > area.right);
        ASSERT_TRUE(tabs->SetActiveTab(k));
        EXPECT_EQ(c.moves ? pages[k].get() : pages[0].get(), tabs->tabs[0]->window);
        tabs->DestroyWindow();
    }
    // Document tabs: a dropped first tab comes to the front of the display order.
    pages.clear();
    MakeTabs(3, 1, 8, 220);
    tabs->isMDITabs = TRUE;
    tabs->SetTabsMenuMode(TRUE);
    tabs->MoveTabTo(0, 7);
    ASSERT_TRUE(tabs->m_bTabsTruncated);
    ASSERT_EQ(8u, tabs->tabOrder.size());
    ASSERT_EQ(0, tabs->tabOrder.back());
    ASSERT_TRUE(tabs->tabs[0]->rect.IsRectEmpty());
    EXPECT_TRUE(tabs->EnsureTabVisible(0));
    ASSERT_EQ(8u, tabs->tabOrder.size());
    EXPECT_EQ(0, tabs->tabOrder.front());
}

// Document tabs keep a display order while it decides which tabs the list drops; once all fit again the
// tabs return to index order.
TEST_F(TabOptionsTest, DisplayOrderLastsWhileTabsAreDropped)
{
    MakeTabs(3, 1, 8, 220);
    tabs->isMDITabs = TRUE;
    tabs->SetTabsMenuMode(TRUE);
    ASSERT_TRUE(tabs->m_bTabsTruncated);
    tabs->MoveTabTo(5, 0);
    ASSERT_EQ(8u, tabs->tabOrder.size());
    EXPECT_EQ(5, tabs->GetFirstTabInOrder());
    CRect moved;
    ASSERT_TRUE(tabs->GetTabRect(5, moved));
    EXPECT_EQ(tabs->GetTabsAreaRect().left, moved.left);
    EXPECT_TRUE(tabs->IsFirstInTabOrder(5));
    tabs->SetWindowPos(nullptr, 0, 0, 1200, 220, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_FALSE(tabs->m_bTabsTruncated);
    EXPECT_TRUE(tabs->tabOrder.empty());
    CRect first;
    ASSERT_TRUE(tabs->GetTabRect(0, first));
    EXPECT_EQ(tabs->GetTabsAreaRect().left, first.left);
}

// The new-tab pseudo-tab is a button of its own width, at least 20 pixels in the flat styles, and a full tab list
// drops the tabs that would reach into its width at the end of the strip.
TEST_F(TabOptionsTest, NewTabPseudoTabHasItsOwnWidthAndItsRoomInAFullTabList)
{
    const int ig = g_globalUtils.ScaleByDPI(CLxBaseTabWnd::TabImageMargin);
    for (int style : {1, 3, 4, 5, 7}) {
        for (int count : {2, 14}) {
            SCOPED_TRACE("style " + std::to_string(style) + " tabs " + std::to_string(count));
            pages.clear();
            MakeTabs(style, 1, count, 300);
            tabs->EnableNewTabButton(TRUE);
            if (count > 2)
                tabs->SetTabsMenuMode(TRUE);
            const CRect area = tabs->GetTabsAreaRect();
            const int H = area.Height();
            const int h = tabs->GetTabsHeight();
            int expected = H - 2 * ig;
            if (style == 1)
                expected = std::max(expected, g_globalUtils.ScaleByDPI(20)) + h / 2; // flat tabs reach on
            else if (style == 4)
                expected = 2 * H;
            else if (style == 5)
                expected = 2 * H - ig;
            else if (style == 7)
                expected += h;
            ASSERT_TRUE(tabs->IsNewTabPseudoTab(count));
            CRect rect;
            ASSERT_TRUE(tabs->GetTabRect(count, rect));
            EXPECT_EQ(expected, rect.Width());
            // The list keeps the tabs that end within the button's width from the strip's end: the button may reach
            // a pixel past it, and a flat one its half strip height more.
            EXPECT_LE(rect.right, area.right + 1 + (style == 1 ? h / 2 : 0));
            EXPECT_EQ(count > 2, tabs->m_bTabsTruncated);
            tabs->DestroyWindow();
        }
    }
}

// A tab list drops a tab only when it ends past the strip's end less the new-tab button's width; the active tab
// placed first stays and is cut at the strip's end.
TEST_F(TabOptionsTest, ATabListKeepsTheTabsThatEndBeforeTheNewTabButtonsWidth)
{
    for (const int style : {1, 3}) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, 1, 2, 600);
        tabs->EnableNewTabButton(TRUE);
        tabs->SetTabsMenuMode(TRUE);
        tabs->SetActiveTab(0);
        // Flat tabs reach half a strip height past their end.
        const int reach = style == 1 ? tabs->GetTabsHeight() / 2 : 0;
        ASSERT_TRUE(tabs->IsNewTabPseudoTab(2));
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(2, rect));
        const int nw = rect.Width() - reach;
        ASSERT_TRUE(tabs->GetTabRect(0, rect));
        const int firstEnd = rect.right - reach;
        ASSERT_TRUE(tabs->GetTabRect(1, rect));
        const int secondEnd = rect.right - reach;
        const int left = tabs->GetTabsAreaRect().left;
        const int margin = 600 - tabs->GetTabsAreaRect().right;
        // The strip's end where the second tab was last kept, and where the first was first cut.
        int keptUntil = -1;
        int cutAt = -1;
        int cutEnd = -1;
        for (int width = secondEnd + nw + margin + 3; width > firstEnd + margin - 8 && cutAt < 0; --width) {
            tabs->SetWindowPos(nullptr, 0, 0, width, 220, SWP_NOZORDER | SWP_NOMOVE);
            const CRect area = tabs->GetTabsAreaRect();
            ASSERT_EQ(left, area.left);
            if (tabs->GetTabRect(1, rect) && !rect.IsRectEmpty())
                keptUntil = area.right;
            ASSERT_TRUE(tabs->GetTabRect(0, rect));
            if (rect.right - reach < firstEnd) {
                cutAt = area.right;
                cutEnd = rect.right - reach;
            }
        }
        EXPECT_EQ(secondEnd + nw, keptUntil);
        EXPECT_EQ(firstEnd - 1, cutAt);
        EXPECT_EQ(cutAt, cutEnd);
        tabs->DestroyWindow();
    }
}

namespace {

HRGN g_repainted = nullptr;
WNDPROC g_tabsProc = nullptr;

// Gathers the update region of every paint the tab window receives.
LRESULT CALLBACK GatherRepainted(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && g_repainted != nullptr) {
        HRGN update = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetUpdateRgn(window, update, FALSE) != ERROR)
            ::CombineRgn(g_repainted, g_repainted, update, RGN_OR);
        ::DeleteObject(update);
    }
    return ::CallWindowProcW(g_tabsProc, window, message, wParam, lParam);
}

} // namespace

// A layout repaints the strip and the frame at once and leaves the pages to the tab windows.
TEST_F(TabOptionsTest, ALayoutRepaintsTheStripAndTheFrameButNotThePages)
{
    MakeTabs(3, 1, 3, 380);
    // The pages keep their own small size, so the pages area is the tab window's own.
    tabs->m_bAutoSizeWindow = FALSE;
    tabs->RecalcLayout();
    const CRect pagesRect = tabs->GetPagesRect();
    ASSERT_FALSE(pagesRect.IsRectEmpty());
    CRgn repainted;
    ASSERT_TRUE(repainted.CreateRectRgn(0, 0, 0, 0));
    g_repainted = static_cast<HRGN>(repainted.GetSafeHandle());
    g_tabsProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tabs->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GatherRepainted)));
    tabs->RecalcLayout();
    ::SetWindowLongPtrW(tabs->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tabsProc));
    g_repainted = nullptr;
    EXPECT_FALSE(::GetUpdateRect(tabs->GetSafeHwnd(), nullptr, FALSE));
    const CPoint inStrip = tabs->GetTabsAreaRect().CenterPoint();
    const CPoint inFrame(pagesRect.left - 1, pagesRect.CenterPoint().y);
    EXPECT_TRUE(repainted.PtInRegion(inStrip));
    EXPECT_TRUE(repainted.PtInRegion(inFrame));
    EXPECT_FALSE(repainted.PtInRegion(pagesRect.CenterPoint()));
    EXPECT_FALSE(repainted.PtInRegion(CPoint(pagesRect.right - 1, pagesRect.bottom - 1)));
}

// A strip hidden for a single tab keeps its height in style 2 (the shared scroll bar stays) but shows no tab and no
// strip button until a second tab comes.
TEST_F(TabOptionsTest, HiddenSingleTabStripShowsNoTabAndNoButtonInStyle2)
{
    MakeTabs(2, 0, 1);
    tabs->HideSingleTab(TRUE);
    ASSERT_GT(tabs->GetTabsHeight(), 0);
    ASSERT_FALSE(tabs->GetButtons().empty());
    auto shownButtons = [&] {
        int shown = 0;
        for (HWND button : tabs->GetButtons()) {
            CRect rect;
            ::GetWindowRect(button, &rect);
            shown += rect.IsRectEmpty() ? 0 : 1;
        }
        return shown;
    };
    EXPECT_EQ(0, shownButtons());
    EXPECT_EQ(0, TabWidth(*tabs, 0));
    AddPage(L"Second");
    EXPECT_GT(shownButtons(), 0);
    EXPECT_GT(TabWidth(*tabs, 0), 0);
}

// A tab's tooltip rectangle: a tab cut by the width limit shows its tooltip; on sloped tabs with close buttons the
// rectangle starts one tab height in and ends before the close button.
TEST_F(TabOptionsTest, TabToolTipRectanglesFollowTheWidthLimitAndTheSlope)
{
    auto toolRect = [&](int index) {
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = tabs->GetSafeHwnd();
        info.uId = tabs->GetTabId(index);
        EXPECT_TRUE(tabs->toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        return CRect(info.rect);
    };
    MakeTabs(3, 1, 3, 640);
    ASSERT_NE(nullptr, tabs->toolTip);
    EXPECT_TRUE(toolRect(0).IsRectEmpty()) << "a whole tab needs no tooltip";
    tabs->m_nMaxTabWidth = 20;
    tabs->RecalcLayout();
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(0, tab));
    ASSERT_EQ(20, tab.Width());
    EXPECT_EQ(tab, toolRect(0));
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(4, 1, 3, 640);
    tabs->customToolTips = TRUE;
    tabs->SetCloseButtonMode(4);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tabs->GetTabRect(i, tab));
        const CRect close = tabs->tabs[i]->closeRect;
        ASSERT_FALSE(close.IsRectEmpty()) << i;
        EXPECT_EQ(CRect(tab.left + tab.Height(), tab.top, close.left - 1, tab.bottom), toolRect(i)) << i;
    }
}

// A hovered tab that gets its close button (modes 2 and 3) keeps its label's tooltip off the button.
TEST_F(TabOptionsTest, AHoveredTabsCloseButtonEndsItsLabelTooltip)
{
    struct Case {
        int style;
        int mode;
        int leftInset; // sloped tabs keep the tooltip off the next tab's slope
    } cases[] = {{3, 2, 0}, {3, 3, 0}, {5, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " mode " + std::to_string(c.mode));
        pages.clear();
        MakeTabs(c.style, 1, 3, 640);
        ASSERT_NE(nullptr, tabs->toolTip);
        tabs->customToolTips = TRUE;
        tabs->SetCloseButtonMode(c.mode);
        ASSERT_TRUE(tabs->tabs[2]->closeRect.IsRectEmpty());
        MouseAt(WM_MOUSEMOVE, TabCenter(2));
        ASSERT_EQ(2, tabs->hotTab);
        const CRect close = tabs->tabs[2]->closeRect;
        ASSERT_FALSE(close.IsRectEmpty());
        CRect tab;
        ASSERT_TRUE(tabs->GetTabRect(2, tab));
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = tabs->GetSafeHwnd();
        info.uId = tabs->GetTabId(2);
        ASSERT_TRUE(tabs->toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(CRect(tab.left + c.leftInset * tab.Height(), tab.top, close.left - 1, tab.bottom), CRect(info.rect));
        tabs->DestroyWindow();
    }
}

// Switching custom tooltips on makes each tab's tool ask its text, switching them off gives it the label again; the
// switch answers TRUE, also when nothing changes.
TEST_F(TabOptionsTest, EnableCustomToolTipsSwitchesEachToolsTextAndAnswersTrue)
{
    MakeTabs(3, 1, 3, 640);
    ASSERT_NE(nullptr, tabs->toolTip);
    auto toolText = [&](int index) {
        wchar_t text[80] = L"";
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = tabs->GetSafeHwnd();
        info.uId = tabs->GetTabId(index);
        info.lpszText = text;
        EXPECT_TRUE(tabs->toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        return info.lpszText == LPSTR_TEXTCALLBACKW ? std::wstring(L"<callback>") : std::wstring(text);
    };
    CString label;
    tabs->GetTabLabel(1, label);
    const struct {
        BOOL on;
        std::wstring text;
    } steps[] = {{TRUE, L"<callback>"}, {TRUE, L"<callback>"}, {FALSE, std::wstring(label)}};
    for (const auto& step : steps) {
        EXPECT_EQ(TRUE, tabs->EnableCustomToolTips(step.on));
        EXPECT_EQ(step.on, tabs->customToolTips);
        EXPECT_EQ(step.text, toolText(1));
    }
}

// Without scrolling, tabs narrowed to share the strip show their labels as tooltips; style 9 markers narrower than
// the strip are centred on it, the room after the last marker counted.
TEST_F(TabOptionsTest, SharedStripTooltipsAndCentredMarkers)
{
    MakeTabs(6, 1, 8, 160);
    ASSERT_NE(nullptr, tabs->toolTip);
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(1, tab));
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = tabs->GetSafeHwnd();
    info.uId = tabs->GetTabId(1);
    ASSERT_TRUE(tabs->toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(tab, CRect(info.rect));
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(9, 1, 3, 380);
    const CRect area = tabs->GetTabsAreaRect();
    const int H = area.Height();
    const int total = 3 * (H + 1) + tabs->GetTabsHeight() / 2;
    ASSERT_TRUE(tabs->GetTabRect(0, tab));
    EXPECT_EQ(area.left + (area.Width() - total) / 2, tab.left);
    EXPECT_EQ(H, tab.Width());
}

// Scrolled to its end, a strip shows half a strip height of room after the last tab, in every scrolling style.
TEST_F(TabOptionsTest, ScrolledToTheEndTheStripLeavesHalfAStripHeightAfterTheLastTab)
{
    for (int style : {1, 3, 8}) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, 1, 6, 180);
        ASSERT_GT(tabs->GetMaxScrollOffset(), 0);
        tabs->ScrollTabs(10000);
        ASSERT_EQ(tabs->GetMaxScrollOffset(), tabs->GetScrollOffset());
        const int h = tabs->GetTabsHeight();
        CRect last;
        ASSERT_TRUE(tabs->GetTabRect(5, last));
        // A flat tab itself reaches that half strip height further.
        EXPECT_EQ(tabs->GetTabsAreaRect().right - 1 - (style == 1 ? 0 : h / 2), last.right);
        tabs->DestroyWindow();
    }
}

// The strip buttons: overlapping tabs put the scroll-left button just before the tabs, which end where all the
// buttons counted from the right would start, moved right by one button; the tab list does without the first button
// (in the flat styles the scroll-to-first one).
TEST_F(TabOptionsTest, StripButtonsTakeTheirPlacesAroundTheTabs)
{
    MakeTabs(4, 1, 8, 300);
    CRect client;
    tabs->GetClientRect(client);
    const CRect area = tabs->GetTabsAreaRect();
    CRect left;
    tabs->ScrollLeftButton().GetWindowRect(left);
    tabs->ScreenToClient(left);
    const int bw = left.Width();
    ASSERT_GT(bw, 0);
    EXPECT_EQ(area.left - 1, left.right);
    const int margin = CLxVisualManager::GetInstance()->GetTabAreaMargin(tabs.get());
    // Counted: scroll left and scroll right (the strip shows no close button).
    EXPECT_EQ(client.right - margin - 2 * (bw + 3) + bw, area.right);
    CRect right;
    tabs->ScrollRightButton().GetWindowRect(right);
    tabs->ScreenToClient(right);
    EXPECT_EQ(area.right + 1, right.left);
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(1, 1, 8, 300);
    tabs->SetTabsMenuMode(TRUE);
    const std::vector<HWND>& buttons = tabs->GetButtons();
    ASSERT_EQ(5u, buttons.size());
    std::vector<bool> shown;
    for (HWND button : buttons) {
        CRect rect;
        ::GetWindowRect(button, &rect);
        shown.push_back(!rect.IsRectEmpty() && ::IsWindowVisible(button));
    }
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false}), shown) << "first, left, list, last, close";
}

// A flat strip keeps inside a border wider than one pixel; without a border its pages keep a pixel from the left and
// from the far edge; too narrow for its buttons it spans the window, too low it collapses.
TEST_F(TabOptionsTest, FlatStripKeepsInsideItsBorderAndGivesWayWhenTooSmall)
{
    MakeTabs(1, 1, 3, 300);
    EXPECT_FALSE(tabs->SetImageListFromBitmap(kTabImagesBitmap, 16)) << "flat tabs show no images";
    ASSERT_EQ(2, tabs->GetTabBorderSize());
    EXPECT_EQ(1, tabs->GetTabsAreaRect().top);
    tabs->SetTabBorderSize(0);
    EXPECT_EQ(0, tabs->GetTabsAreaRect().top);
    CRect pages = tabs->GetPagesRect();
    EXPECT_EQ(1, pages.left);
    EXPECT_EQ(219, pages.bottom);
    tabs->SetTabBorderSize(2);
    tabs->SetWindowPos(nullptr, 0, 0, 40, 220, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(3, tabs->GetTabsAreaRect().left);
    EXPECT_EQ(37, tabs->GetTabsAreaRect().right);
    tabs->SetWindowPos(nullptr, 0, 0, 300, tabs->GetTabsHeight() + 1, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(0, tabs->GetTabsAreaRect().left);
    EXPECT_EQ(0, tabs->GetTabsAreaRect().right);
}

// A flat strip without buttons (a window that does not scroll, switched to a flat style without new buttons) keeps
// a pixel from each end, spans the window when too narrow for that, and collapses when too low.
TEST_F(TabOptionsTest, FlatStripWithoutButtonsKeepsItsEdgesAndGivesWayWhenTooSmall)
{
    for (int style : {1, 2}) {
        for (int location : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "style " << style << " location " << location);
            pages.clear();
            MakeTabs(6, location, 3, 300);
            ASSERT_TRUE(tabs->SetTabStyle(style, FALSE));
            ASSERT_TRUE(tabs->IsFlatStyle());
            ASSERT_TRUE(tabs->GetButtons().empty());
            tabs->RecalcLayout();
            // The look's margin of 2, then a pixel from each end.
            EXPECT_EQ(3, tabs->GetTabsAreaRect().left);
            EXPECT_EQ(297, tabs->GetTabsAreaRect().right);
            // Without a border, a strip too narrow for its end pixels spans the window.
            tabs->SetTabBorderSize(0);
            tabs->SetWindowPos(nullptr, 0, 0, 4, 220, SWP_NOZORDER | SWP_NOMOVE);
            EXPECT_EQ(0, tabs->GetTabsAreaRect().left);
            EXPECT_EQ(4, tabs->GetTabsAreaRect().right);
            tabs->SetTabBorderSize(2);
            tabs->SetWindowPos(nullptr, 0, 0, 300, tabs->GetTabsHeight() + 1, SWP_NOZORDER | SWP_NOMOVE);
            EXPECT_EQ(0, tabs->GetTabsAreaRect().left);
            EXPECT_EQ(0, tabs->GetTabsAreaRect().right);
            tabs->DestroyWindow();
        }
    }
}

// Overlapping tabs scroll by whole tabs: the right button takes the first visible tab out, the left one brings
// it back, and activating a far tab scrolls whole tabs until it fits.
TEST_F(TabOptionsTest, OverlappingTabsScrollByWholeTabs)
{
    for (int style : {4, 5, 7}) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, 1, 8, 200);
        ASSERT_EQ(0, tabs->m_nFirstVisibleTab);
        CLxTabButton& right = tabs->ScrollRightButton();
        CLxTabButton& left = tabs->ScrollLeftButton();
        ASSERT_TRUE(right.IsWindowEnabled());
        EXPECT_FALSE(left.IsWindowEnabled());
        CRect firstBefore;
        tabs->GetTabRect(0, firstBefore);
        tabs->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), reinterpret_cast<LPARAM>(right.GetSafeHwnd()));
        EXPECT_EQ(1, tabs->m_nFirstVisibleTab);
        EXPECT_GT(tabs->GetScrollOffset(), 0);
        EXPECT_TRUE(left.IsWindowEnabled());
        tabs->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), reinterpret_cast<LPARAM>(left.GetSafeHwnd()));
        EXPECT_EQ(0, tabs->m_nFirstVisibleTab);
        CRect firstAfter;
        tabs->GetTabRect(0, firstAfter);
        EXPECT_EQ(firstBefore.left, firstAfter.left);
        // The last tab comes into view whole.
        ASSERT_TRUE(tabs->SetActiveTab(7));
        EXPECT_GT(tabs->m_nFirstVisibleTab, 0);
        CRect last;
        ASSERT_TRUE(tabs->GetTabRect(7, last));
        EXPECT_FALSE(last.IsRectEmpty());
        EXPECT_LE(last.right, tabs->GetTabsAreaRect().right);
        EXPECT_GE(last.left, tabs->GetTabsAreaRect().left);
        tabs->DestroyWindow();
    }
}

// Without the frame, a filled border shows a double sunken edge around the pages; unfilled, no edge at all.
TEST_F(TabOptionsTest, UnframedBorderShowsASunkenEdgeOnlyWhenFilled)
{
    MakeTabs(3, 0, 2);
    COLORREF shadow = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
    CBrush* faceBrush = nullptr;
    CBrush* darkBrush = nullptr;
    CLxVisualManager::GetInstance()->GetTabColors(tabs.get(), shadow, text, highlight, face, darkShadow, light,
                                                  faceBrush, darkBrush);
    ASSERT_NE(highlight, darkShadow);
    tabs->m_bDrawFrame = FALSE;
    TestSurface filled(380, 220);
    tabs->DrawTabs(&filled.Dc());
    filled.SavePng("tabs_unframed_border");
    const int bottom = tabs->GetTabsAreaRect().top - 1;
    EXPECT_EQ(highlight, filled.Color(0, 0));
    EXPECT_EQ(highlight, filled.Color(0, bottom - 5));
    EXPECT_EQ(light, filled.Color(1, 1));
    EXPECT_EQ(darkShadow, filled.Color(379, 10));
    EXPECT_EQ(darkShadow, filled.Color(100, bottom));
    EXPECT_EQ(shadow, filled.Color(378, 10));
    // A border wider than the double edge gets a raised edge inside it.
    tabs->SetTabBorderSize(4);
    TestSurface wide(380, 220);
    tabs->DrawTabs(&wide.Dc());
    EXPECT_EQ(darkShadow, wide.Color(4, 10));
    EXPECT_EQ(highlight, wide.Color(375, 10));
    tabs->SetTabOptionA(FALSE);
    TestSurface plain(380, 220);
    tabs->DrawTabs(&plain.Dc());
    EXPECT_EQ(face, plain.Color(0, 0));
    EXPECT_EQ(face, plain.Color(379, 10));
}

// Flat tabs: the active tab opens into the pages in the active tab colour; a scrolled strip shows a line at
// its left end.
TEST_F(TabOptionsTest, FlatActiveTabOpensIntoThePagesAndScrolledStripShowsItsEnd)
{
    const COLORREF green = RGB(0, 200, 0);
    MakeTabs(1, 0, 8, 240);
    tabs->SetActiveTabColor(green);
    TestSurface surface(240, 220);
    tabs->DrawTabs(&surface.Dc());
    surface.SavePng("tabs_flat_active_opening");
    CRect active;
    ASSERT_TRUE(tabs->GetTabRect(0, active));
    const CRect area = tabs->GetTabsAreaRect();
    const int from = std::max<int>(active.left, area.left) + 1;
    EXPECT_EQ(active.right - from, surface.CountColor(CRect(from, active.top, active.right, active.top + 1), green));

    ASSERT_GT(tabs->GetMaxScrollOffset(), 0);
    const int x = area.left - 1;
    const COLORREF before = surface.Color(x, area.top + 3);
    ASSERT_TRUE(tabs->ScrollTabs(tabs->GetMaxScrollOffset()));
    TestSurface scrolled(240, 220);
    tabs->DrawTabs(&scrolled.Dc());
    scrolled.SavePng("tabs_flat_scrolled");
    const COLORREF line = scrolled.Color(x, area.top + 3);
    EXPECT_NE(before, line);
    for (int y = area.top + 1; y < area.bottom - 2; ++y)
        EXPECT_EQ(line, scrolled.Color(x, y)) << y;
}

// A tab cut by the strip's left end keeps its whole rectangle, and it is drawn only inside the tabs area even when
// other tabs were drawn before it.
TEST_F(TabOptionsTest, ATabCutByTheStripsEndIsWholeAndDrawnOnlyInsideTheTabsArea)
{
    const COLORREF mark = RGB(201, 13, 187);
    for (int style : {1, 3}) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, 0, 8, 240);
        const CRect area = tabs->GetTabsAreaRect();
        CRect whole;
        ASSERT_TRUE(tabs->GetTabRect(1, whole));
        ASSERT_GE(whole.left, area.left);
        ASSERT_GT(tabs->GetMaxScrollOffset(), whole.left - area.left + whole.Width() / 2);
        tabs->ScrollTabs(whole.left - area.left + whole.Width() / 2);
        CRect cut;
        ASSERT_TRUE(tabs->GetTabRect(1, cut));
        EXPECT_LT(cut.left, area.left);
        EXPECT_GT(cut.right, area.left);
        EXPECT_EQ(whole.Width(), cut.Width());
        ASSERT_TRUE(tabs->SetTabBkColor(1, mark));
        TestSurface surface(240, 220);
        tabs->DrawTabs(&surface.Dc());
        surface.SavePng(("tabs_cut_at_the_left_" + std::to_string(style)).c_str());
        EXPECT_GT(surface.CountColor(area, mark), 0);
        EXPECT_EQ(0, surface.CountColor(CRect(0, 0, area.left - 1, surface.Height()), mark));
        tabs->DestroyWindow();
    }
}

// An overlapping tab scrolled out at the left is not drawn as a sliver over the first tab shown, and a press on
// that first tab's slope finds that tab.
TEST_F(TabOptionsTest, AnOverlappingTabScrolledOutIsNeitherDrawnNorHit)
{
    const COLORREF mark = RGB(201, 13, 187);
    for (int style : {4, 5}) {
        SCOPED_TRACE("style " + std::to_string(style));
        pages.clear();
        MakeTabs(style, 1, 8, 200);
        ASSERT_TRUE(tabs->SetTabBkColor(0, mark));
        ASSERT_TRUE(tabs->SetActiveTab(1));
        ASSERT_EQ(0, tabs->m_nFirstVisibleTab);
        const CRect area = tabs->GetTabsAreaRect();
        {
            TestSurface shown(200, 220);
            tabs->DrawTabs(&shown.Dc());
            ASSERT_GT(shown.CountColor(area, mark), 0);
        }
        CRect whole;
        ASSERT_TRUE(tabs->GetTabRect(0, whole));
        CLxTabButton& right = tabs->ScrollRightButton();
        tabs->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), reinterpret_cast<LPARAM>(right.GetSafeHwnd()));
        ASSERT_EQ(1, tabs->m_nFirstVisibleTab);
        CRect out;
        ASSERT_TRUE(tabs->GetTabRect(0, out));
        EXPECT_LT(out.left, area.left);
        EXPECT_EQ(whole.Width(), out.Width());
        TestSurface surface(200, 220);
        tabs->DrawTabs(&surface.Dc());
        surface.SavePng(("tabs_overlapping_scrolled_" + std::to_string(style)).c_str());
        EXPECT_EQ(0, surface.CountColor(CRect(0, 0, surface.Width(), surface.Height()), mark));
        EXPECT_EQ(1, tabs->HitTestTab(CPoint(area.left + 2, area.CenterPoint().y)));
        tabs->DestroyWindow();
    }
}

// A look asking for alternate images gets pale copies of the tab icons and images, made once.
TEST_F(TabOptionsTest, AlternateImagesArePaleCopiesMadeOnce)
{
    MakeTabs(3, 1, 2);
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_TRUE(tabs->SetTabIcon(0, icon));
    ASSERT_TRUE(tabs->SetImageListFromBitmap(kTabImagesBitmap, 16));
    HICON own = tabs->GetTabIcon(0);
    HIMAGELIST images = tabs->HasImageList();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CPaleImagesLook));
    HICON pale = tabs->GetTabIcon(0);
    HIMAGELIST paleImages = tabs->HasImageList();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager));
    ASSERT_NE(nullptr, pale);
    EXPECT_NE(own, pale);
    EXPECT_EQ(pale, tabs->tabs[0]->paleIcon);
    ASSERT_NE(nullptr, paleImages);
    EXPECT_NE(images, paleImages);
    EXPECT_EQ(3, ImageList_GetImageCount(paleImages));
    // Back in the plain look the tab's own icon and images come back.
    EXPECT_EQ(own, tabs->GetTabIcon(0));
    EXPECT_EQ(images, tabs->HasImageList());
}

// Which styles scroll and own strip buttons: Create and SetTabStyle differ for style 10.
TEST_F(TabOptionsTest, ScrollingStylesOwnTheirButtons)
{
    struct Case {
        int style;
        BOOL switched; // set with SetTabStyle after creating a style 3 window
        BOOL scrolls;
    };
    const Case cases[] = {{0, FALSE, FALSE}, {11, FALSE, FALSE}, {6, FALSE, FALSE}, {9, FALSE, FALSE},
                          {10, FALSE, TRUE}, {3, FALSE, TRUE},   {1, FALSE, TRUE},  {10, TRUE, FALSE},
                          {7, TRUE, TRUE},   {9, TRUE, FALSE},   {2, TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " switched " << c.switched);
        pages.clear();
        MakeTabs(c.switched ? 3 : c.style, 1, 2);
        if (c.switched)
            tabs->SetTabStyle(c.style, TRUE);
        EXPECT_EQ(c.scrolls, tabs->m_bScrolling);
        EXPECT_EQ(c.scrolls, !tabs->GetButtons().empty());
        EXPECT_EQ(c.style == 2, tabs->SharedScrollBar().GetSafeHwnd() != nullptr);
        tabs->DestroyWindow();
    }
}

// Scroll buttons repeat while held, except those made for styles 4 and 5; a later change of style or of the tab
// list re-applies the look, which stops them only in style 4 and for the tab list.
TEST_F(TabOptionsTest, ScrollButtonsRepeatExceptInTheOneNoteStyles)
{
    struct Case {
        int style;
        BOOL menuMode;
        int delay;
    };
    const Case cases[] = {{3, FALSE, 50}, {1, FALSE, 50}, {4, FALSE, 0}, {5, FALSE, 0}, {3, TRUE, 0}, {5, TRUE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " menu " << c.menuMode);
        pages.clear();
        MakeTabs(c.style, 1, 2);
        if (c.menuMode)
            tabs->SetTabsMenuMode(TRUE, 0);
        EXPECT_EQ(c.delay, tabs->ScrollLeftButton().autoRepeatDelay);
        EXPECT_EQ(c.delay, tabs->ScrollRightButton().autoRepeatDelay);
        tabs->DestroyWindow();
    }
}

// A flat strip's scroll arrows turn with its first and last buttons: all of them point the other way once the
// window is laid out right to left.
TEST_F(TabOptionsTest, FlatStripArrowsTurnTogetherInARightToLeftLayout)
{
    for (int style : {1, 2})
        for (BOOL rtl : {FALSE, TRUE}) {
            SCOPED_TRACE(::testing::Message() << "style " << style << " rtl " << rtl);
            pages.clear();
            MakeTabs(style, 1, 12);
            if (rtl)
                tabs->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
            const std::vector<HWND>& buttons = tabs->GetButtons();
            ASSERT_EQ(5u, buttons.size());
            const int back = rtl ? 1 : -1;
            EXPECT_EQ(back, ArrowDirection(buttons[0])) << "first";
            EXPECT_EQ(back, ArrowDirection(tabs->ScrollLeftButton().GetSafeHwnd())) << "left";
            EXPECT_EQ(-back, ArrowDirection(tabs->ScrollRightButton().GetSafeHwnd())) << "right";
            EXPECT_EQ(-back, ArrowDirection(buttons[3])) << "last";
            tabs->DestroyWindow();
        }
}
