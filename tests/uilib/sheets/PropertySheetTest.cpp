/*
 * Drives property sheets and the child sheet control through real windows on a hidden or visible
 * host, and checks that page, navigation (tabs, tree, list or wizard buttons) and painted result
 * agree. A typical test sets look and mode, adds pages, creates the sheet, pumps messages, then
 * acts once from the navigation side and once through SetActivePage, because the two must follow
 * each other. Look, mode and transition settings come before creation in these tests. Pages write
 * their index to a shared log, so the order of activations can be compared as a list. Tests that
 * alter process-wide state, such as global metrics, the main window, the default visual manager or
 * the registry, put it back before they end.
 */
#include "SheetsTestSupport.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/sheets/PropertySheetCtrl.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/VisualManagerXP.h"
#include "tests/TestSurface.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A page that records its activations and may refuse to be left.
class RecordingPage : public CLxPropertyPage {
public:
    // The page only borrows the log, so the vector has to outlive it. A null log is allowed and
    // switches recording off.
    RecordingPage(UINT templateId, int index, std::vector<int>* log) : CLxPropertyPage(templateId), m_index(index), m_log(log) {}

    BOOL OnSetActive() override
    {
        // The index is logged before the base class is asked, so the log holds attempts to
        // activate, whatever the base answers.
        if (m_log != nullptr)
            m_log->push_back(m_index);
        return CLxPropertyPage::OnSetActive();
    }
    // FALSE from this handler makes the framework cancel the page change, which is how a test
    // holds the sheet on this page.
    BOOL OnKillActive() override { return refuseLeave ? FALSE : CLxPropertyPage::OnKillActive(); }
    BOOL IsVisualManagerMode() const override
    {
        // FALSE is 0 and therefore counts as a set answer. Only a negative value falls through to
        // the base class.
        return modeAnswer >= 0 ? modeAnswer : CLxPropertyPage::IsVisualManagerMode();
    }
    BOOL OnWizardFinish() override
    {
        ++finishCalls;
        return CLxPropertyPage::OnWizardFinish();
    }

    BOOL refuseLeave = FALSE;
    int finishCalls = 0;
    // When set, the page prints itself as a plain area of this colour.
    COLORREF printColor = (COLORREF)-1;
    // The page's own answer to the visual-manager query; -1: the implementation's switch.
    int modeAnswer = -1;

protected:
    // Replaces the page's own printing with one flat colour, so that a test can tell page pixels
    // from sheet pixels in a captured frame.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The colour (COLORREF)-1 stands for "not set". It cannot clash with a value made by RGB,
        // whose high byte is zero.
        if (message == WM_PRINT && printColor != (COLORREF)-1) {
            CRect client;
            GetClientRect(&client);
            HBRUSH brush = ::CreateSolidBrush(printColor);
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            ::DeleteObject(brush);
            // Returning without the base class keeps the page's child controls out of the picture,
            // so the whole client area has the one colour.
            return 0;
        }
        return CLxPropertyPage::WindowProc(message, wParam, lParam);
    }

private:
    int m_index;
    // Not owned and possibly null.
    std::vector<int>* m_log;
};

// Supplies three recording pages, numbered 0 to 2, and one sheet that has no window until a test
// creates it. Tests that need groups, a foreign page or another order add the pages themselves
// instead of calling CreateSheet.
class SheetFixture : public SheetHostFixture {
protected:
    void SetUp() override
    {
        SheetHostFixture::SetUp();
        const UINT templates[] = {kSheetPageFirst, kSheetPageSecond, kSheetPageThird};
        // The loop index becomes the page's log number. It equals the sheet's page index as long
        // as a test adds the pages in this order without others between them.
        for (int i = 0; i < 3; ++i)
            m_pages.push_back(std::make_unique<RecordingPage>(templates[i], i, &m_log));
    }
    void TearDown() override
    {
        // The sheet's window goes first, while the pages and the host window still exist. A test
        // that has already destroyed it leaves a null handle here, and the call is skipped.
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        SheetHostFixture::TearDown();
    }

    // Mode, transition and header settings have to be made before this call, since it creates the
    // window. A failed assertion in here returns only from this helper, and the calling test goes
    // on.
    void CreateSheet(int look)
    {
        m_sheet.SetLook(look);
        for (auto& page : m_pages)
            m_sheet.AddPage(page.get());
        ASSERT_TRUE(m_sheet.Create(&m_main));
        PumpSheetMessages();
    }

    // Members are destroyed in reverse order: the sheet, then the pages it was given as raw
    // pointers, then the log the pages point to. Changing the order would leave dangling pointers
    // during destruction.
    std::vector<int> m_log;
    std::vector<std::unique_ptr<RecordingPage>> m_pages;
    CLxPropertySheet m_sheet;
};

// A click at the centre of the tab at an index, through the tab window's own mouse messages.
void ClickTab(CLxTabWnd& tabs, int index)
{
    // GetTabRect answers in the tab window's client coordinates, which is also what the mouse
    // messages expect in lParam, so no conversion is needed.
    CRect rect;
    ASSERT_TRUE(tabs.GetTabRect(index, rect));
    const CPoint point = rect.CenterPoint();
    // SendMessage returns after the tab window has handled the message. Whatever the click posts
    // is still queued, so callers that check the page pump afterwards.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// One run of a tab test: the look given to SetLook, and whether visual manager mode is on when the
// sheet is created.
struct TabLookCase
{
    int look;
    BOOL visualManager;
};

class SheetTabLooks : public SheetFixture, public ::testing::WithParamInterface<TabLookCase> {};

// Checks both directions of the link: a click on a tab changes the page, and SetActivePage moves
// the tab. The page's rectangle is compared as well, because the tab window, not the framework's
// tab control, decides where pages lie.
TEST_P(SheetTabLooks, PropertySheet_TabClickActivatesPageAndTabFollowsActivation)
{
    m_sheet.EnableVisualManagerMode(GetParam().visualManager);
    CreateSheet(GetParam().look);
    ASSERT_NE(m_sheet.navigationTabs.GetSafeHwnd(), nullptr);
    // The framework's own tab control still exists behind the navigation tabs. It has to be
    // hidden, or two rows of tabs would show.
    EXPECT_FALSE(::IsWindowVisible(m_sheet.GetTabControl()));
    EXPECT_EQ(m_sheet.navigationTabs.GetTabCount(), 3);

    ClickTab(m_sheet.navigationTabs, 2);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
    EXPECT_EQ(m_sheet.navigationTabs.GetActiveTab(), 2);
    // The page lies in the tab window's page area.
    CRect pages = m_sheet.navigationTabs.GetPagesRect();
    // The page area is in the tab window's client coordinates and the page's rectangle is in
    // screen coordinates. Both are brought into the sheet's client coordinates, as they could not
    // be compared otherwise.
    m_sheet.navigationTabs.MapWindowPoints(&m_sheet, &pages);
    CRect page;
    m_pages[2]->GetWindowRect(&page);
    m_sheet.ScreenToClient(&page);
    EXPECT_EQ(page, pages);

    // No messages are pumped before the next check, so the tab has to follow within the call
    // itself.
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_sheet.navigationTabs.GetActiveTab(), 1);
    // Clicking the active tab does nothing.
    m_log.clear();
    // With the log emptied just before, a single entry would mean that the page was activated
    // again by a click on its own tab.
    ClickTab(m_sheet.navigationTabs, 1);
    EXPECT_TRUE(m_log.empty());
    // Only the look with its tabs at the other location shows the hand over them.
    EXPECT_EQ(m_sheet.navigationTabs.m_bHandCursor, GetParam().look == CLxPropertySheet::LookTabStyle9);
}

// LookTabs is paired with mode on because it has no tab window otherwise. The OneNote and style 10
// looks run with mode off and must get their tab window all the same.
INSTANTIATE_TEST_SUITE_P(Looks, SheetTabLooks,
                         ::testing::Values(TabLookCase{CLxPropertySheet::LookTabs, TRUE},
                                           TabLookCase{CLxPropertySheet::LookOneNoteTabs, FALSE},
                                           TabLookCase{CLxPropertySheet::LookTabStyle8, TRUE},
                                           TabLookCase{CLxPropertySheet::LookTabStyle9, TRUE},
                                           TabLookCase{CLxPropertySheet::LookTabStyle10, FALSE}));

// A sheet whose owner refuses every change of the navigation tab.
class TabVetoSheet : public CLxPropertySheet {
public:
    // Read at each message, so a test can let creation pass and start refusing afterwards.
    BOOL refuseTabChange = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A nonzero answer to this message stops the tab window from changing its active tab. The
        // base class does not see the message then.
        if (refuseTabChange && message == LXM_ON_CHANGING_ACTIVE_TAB)
            return 1;
        return CLxPropertySheet::WindowProc(message, wParam, lParam);
    }
};

// Uses the host fixture directly, since the test needs its own sheet class rather than the
// ready-made CLxPropertySheet.
class SheetTabVeto : public SheetHostFixture {};

// A tab chosen through the navigation tabs answers TRUE once its page is active, and the page takes the tab
// window's page area, even where the tab window itself keeps its old tab.
TEST_F(SheetTabVeto, PropertySheet_TabActivationAnswersTrueAndPlacesThePageWhenTheTabStays)
{
    RecordingPage first(kSheetPageFirst, 0, nullptr);
    RecordingPage second(kSheetPageSecond, 1, nullptr);
    TabVetoSheet sheet;
    sheet.EnableVisualManagerMode(TRUE);
    sheet.SetLook(CLxPropertySheet::LookTabs);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create(&m_main));
    PumpSheetMessages();
    CLxPropSheetTab& tabs = sheet.navigationTabs;
    ASSERT_EQ(tabs.GetTabCount(), 2);
    // Switched on after creation, so the tabs have settled on page 0 before changes are refused.
    sheet.refuseTabChange = TRUE;
    // Tab and page numbers are separate ranges, so the tab is looked up by page index instead of
    // being assumed equal to it.
    const int tab = tabs.TabOfPage(1);
    // The answer reports the page, not the tab: page 1 becomes active and TRUE comes back,
    // although the veto leaves the tab of page 0 selected.
    EXPECT_TRUE(tabs.SetActiveTab(tab));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(tabs.GetActiveTab(), tabs.TabOfPage(0));
    CRect pages = tabs.GetPagesRect();
    tabs.MapWindowPoints(&sheet, &pages);
    CRect page;
    second.GetWindowRect(&page);
    sheet.ScreenToClient(&page);
    EXPECT_EQ(page, pages);
    // The active page's tab, asked again, answers the same.
    EXPECT_TRUE(tabs.SetActiveTab(tab));
    sheet.refuseTabChange = FALSE;
    // This sheet is a local that the fixture's TearDown knows nothing about, so its window is
    // closed here, while both pages are still alive.
    sheet.DestroyWindow();
}

// Only library pages have tabs: with a framework page between two of them, each tab still opens its own page
// and the tabs follow the page's activation by the page, not by position.
TEST_F(SheetFixture, PropertySheet_TabsSkipAFrameworkPageAndKeepTheirOwnPages)
{
    // A plain framework page takes a page index but no tab. Pages 0, 1 and 2 therefore give two
    // tabs: tab 0 for page 0 and tab 1 for page 2.
    CPropertyPage framework(kSheetPageSecond);
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetLook(CLxPropertySheet::LookTabs);
    m_sheet.AddPage(m_pages[0].get());
    m_sheet.AddPage(&framework);
    m_sheet.AddPage(m_pages[2].get());
    ASSERT_TRUE(m_sheet.Create(&m_main));
    PumpSheetMessages();
    ASSERT_NE(m_sheet.navigationTabs.GetSafeHwnd(), nullptr);
    ASSERT_EQ(m_sheet.navigationTabs.GetTabCount(), 2);

    // Taking the tab number as a page number would open page 1, the framework page. The right
    // result is page 2.
    ClickTab(m_sheet.navigationTabs, 1);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2) << "the second tab is the third page's";
    EXPECT_EQ(m_sheet.navigationTabs.GetActiveTab(), 1);
    ClickTab(m_sheet.navigationTabs, 0);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.navigationTabs.GetActiveTab(), 0);
    ASSERT_TRUE(m_sheet.SetActivePage(2));
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.navigationTabs.GetActiveTab(), 1) << "the tab follows its page";
    // A page without a tab can still be activated. Only the page index is checked, as no tab
    // belongs to it.
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    // The framework page is a local that ends with this test, so the window is closed now and not
    // left to TearDown.
    m_sheet.DestroyWindow();
}

// The counterpart to the LookTabs run above: the same look with mode off creates no navigation
// tabs and leaves the framework's tab control in view.
TEST_F(SheetFixture, PropertySheet_PlainTabsOutsideVisualManagerModeHaveNoTabWindow)
{
    CreateSheet(CLxPropertySheet::LookTabs);
    EXPECT_EQ(m_sheet.navigationTabs.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(m_sheet.GetTabControl()));
}

TEST_F(SheetFixture, PropertyPage_ALibraryWindowOnAPageTakesThePagesVisualManagerMode)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    CreateSheet(CLxPropertySheet::LookTabs);
    RecordingPage& page = *m_pages[0];
    ASSERT_NE(nullptr, page.GetSafeHwnd());
    ASSERT_TRUE(page.IsVisualManagerMode());
    // This window is not created. The mode is taken from the page object passed in, so no handle
    // is needed.
    CLxWnd onPage;
    onPage.TakeVisualStyleFromParent(&page);
    EXPECT_TRUE(onPage.visualManagerMode);
}

// The page's overridable query decides, not the implementation's switch behind it.
TEST_F(SheetFixture, PropertyPage_ALibraryWindowOnAPageFollowsThePagesOverriddenModeQuery)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    CreateSheet(CLxPropertySheet::LookTabs);
    RecordingPage& page = *m_pages[0];
    ASSERT_NE(nullptr, page.GetSafeHwnd());
    ASSERT_TRUE(page.m_impl.m_visualManagerMode);
    // In each run the page's answer and the switch behind it disagree. With answer FALSE the
    // switch is TRUE and the window starts at TRUE, so it ends at FALSE only if the overridden
    // query was asked.
    const struct {
        int answer;
        BOOL expected;
    } cases[] = {{FALSE, FALSE}, {TRUE, TRUE}};
    for (const auto& c : cases) {
        page.modeAnswer = c.answer;
        page.m_impl.m_visualManagerMode = !c.answer;
        CLxWnd onPage;
        // Starting from the opposite of the expected value makes a call that changes nothing fail
        // the check.
        onPage.visualManagerMode = !c.expected;
        onPage.TakeVisualStyleFromParent(&page);
        EXPECT_EQ(c.expected, onPage.visualManagerMode) << "page answers " << c.answer;
    }
    // Back to the state the sheet was created with before TearDown destroys its window.
    page.modeAnswer = -1;
    page.m_impl.m_visualManagerMode = TRUE;
}

TEST_F(SheetFixture, PropertySheet_TreeSelectionActivatesPageAndFollowsActivation)
{
    CreateSheet(CLxPropertySheet::LookTree);
    ASSERT_NE(m_sheet.navigationTree.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_sheet.navigationTree.GetCount(), 3u);
    CRect tree;
    m_sheet.navigationTree.GetWindowRect(&tree);
    CRect page;
    m_pages[0]->GetWindowRect(&page);
    // Both rectangles are in screen coordinates, so the edges compare directly: the tree has to
    // end where the page begins, or before it.
    EXPECT_LE(tree.right, page.left);

    // TVM_SELECTITEM makes the tree send its TVN_SELCHANGED notification to the sheet.
    m_sheet.navigationTree.SelectItem(m_pages[1]->treeItem);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);

    ASSERT_TRUE(m_sheet.SetActivePage(2));
    EXPECT_EQ(m_sheet.navigationTree.GetSelectedItem(), m_pages[2]->treeItem);
}

// The tree moves its selection before the sheet learns of it. When page 0 refuses to be left, the
// sheet has to set the selection back, or the tree would point at page 2 while page 0 shows.
TEST_F(SheetFixture, PropertySheet_RefusedTreeActivationSelectsActivePageAgain)
{
    CreateSheet(CLxPropertySheet::LookTree);
    m_pages[0]->refuseLeave = TRUE;
    m_sheet.navigationTree.SelectItem(m_pages[2]->treeItem);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.navigationTree.GetSelectedItem(), m_pages[0]->treeItem);
    m_pages[0]->refuseLeave = FALSE;
}

TEST_F(SheetFixture, PropertySheet_ListWithGroupsMapsItemsToPagesByData)
{
    m_sheet.SetLook(CLxPropertySheet::LookList);
    m_sheet.AddPageGroup(L"General");
    m_sheet.AddPage(m_pages[0].get());
    m_sheet.AddPage(m_pages[1].get());
    m_sheet.AddPageGroup(L"More");
    m_sheet.AddPage(m_pages[2].get());
    ASSERT_TRUE(m_sheet.Create(&m_main));
    PumpSheetMessages();
    CLxListBox& list = m_sheet.navigationList;
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    // Three pages and two group captions make five items: caption 0, pages at 1 and 2, caption 3,
    // page at 4. List positions therefore differ from page indexes, and page 2 sits at item 4.
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_TRUE(list.IsCaptionItem(0));
    EXPECT_TRUE(list.IsCaptionItem(3));
    const int third = m_sheet.FindListItem(m_pages[2].get());
    EXPECT_EQ(third, 4);

    // A list box sends no LBN_SELCHANGE when its selection is set by a message, so the
    // notification a user's click would cause is sent by hand on the next line.
    list.SetCurSel(third);
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(LXSHEET_LIST_ID, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_EQ(list.GetCurSel(), m_sheet.FindListItem(m_pages[1].get()));
}

TEST_F(SheetFixture, PropertySheet_WizardWalksNextBackAndFinish)
{
    CreateSheet(CLxPropertySheet::LookWizard);
    EXPECT_TRUE(m_sheet.IsWizard());
    // A wizard moves by its buttons, so there is no side navigation window to create.
    EXPECT_EQ(m_sheet.InitNavigation(), nullptr);
    // Next, Next, Back walks from page 0 to 1, 2 and back to 1. Messages are pumped after each
    // press so that a step is complete before the next one starts.
    const int steps[] = {PSBTN_NEXT, PSBTN_NEXT, PSBTN_BACK};
    for (int step : steps) {
        m_sheet.PressButton(step);
        PumpSheetMessages();
    }
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    m_sheet.PressButton(PSBTN_NEXT);
    PumpSheetMessages();
    m_sheet.PressButton(PSBTN_FINISH);
    PumpSheetMessages();
    EXPECT_EQ(m_pages[2]->finishCalls, 1);
    // The leading 0 comes from creation, and the rest are the four moves. Finish adds no entry,
    // because it activates no page.
    EXPECT_EQ(m_log, (std::vector<int>{0, 1, 2, 1, 2}));
}

// A wizard look with a page header or a caption strip: each case's pages come from templates of one size.
struct WizardPlaceCase {
    int look;
    BOOL wizard97;
    // The header height a sheet sets before it is made; 0 keeps the sheet's own.
    int headerHeight;
};

class WizardPagePlace : public SheetFixture, public ::testing::WithParamInterface<WizardPlaceCase> {};

// Pages that grow by the header keep that size at every later visit: Back and Next never move their bottom edge.
TEST_P(WizardPagePlace, PropertySheet_WizardPagesKeepTheirRectangleAcrossNextAndBack)
{
    const WizardPlaceCase& param = GetParam();
    m_sheet.EnableVisualManagerMode(TRUE);
    // The flag and the header height are written before CreateSheet, since the sheet's layout is
    // worked out from them when the window is made.
    if (param.wizard97)
        m_sheet.m_psh.dwFlags |= PSH_WIZARD97;
    if (param.headerHeight > 0)
        m_sheet.pageHeaderHeight = param.headerHeight;
    CreateSheet(param.look);
    // Without a header or caption strip nothing would shift the pages, and the checks below would
    // pass without proving anything.
    ASSERT_GT(m_sheet.pageHeaderHeight + m_sheet.captionStripHeight, 0);
    // Takes a page's rectangle in the sheet's client coordinates, so the result does not depend on
    // where the sheet stands on the screen.
    auto place = [&](int index) {
        CRect rect;
        m_pages[index]->GetWindowRect(&rect);
        m_sheet.ScreenToClient(&rect);
        return rect;
    };
    const CRect first = place(0);
    // The templates' size (200 x 100 dialog units) grown by the header.
    CRect size(0, 0, 200, 100);
    // MapDialogRect turns dialog units into pixels with the page's own font. The header height is
    // added in pixels, so the conversion has to come first.
    m_pages[0]->MapDialogRect(&size);
    EXPECT_EQ(first.Height(), size.Height() + m_sheet.pageHeaderHeight);
    std::vector<CRect> seen;
    // The walk visits pages 1, 0, 1, 0, 1 and so returns to both. If a page grew at each visit, a
    // 12 pixel header would leave it 24 pixels taller than its template the second time, and its
    // bottom edge would move.
    const int steps[] = {PSBTN_NEXT, PSBTN_BACK, PSBTN_NEXT, PSBTN_BACK, PSBTN_NEXT};
    for (int step : steps) {
        m_sheet.PressButton(step);
        PumpSheetMessages();
        seen.push_back(place(m_sheet.GetActiveIndex()));
    }
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    for (const CRect& rect : seen) {
        EXPECT_EQ(rect.top, first.top);
        EXPECT_EQ(rect.bottom, first.bottom);
        EXPECT_EQ(rect.Width(), first.Width());
    }
    // This holds only for a look with a caption strip, whose pages start directly below it.
    if (m_sheet.captionStripHeight > 0) {
        EXPECT_EQ(first.top, m_sheet.captionStripHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, WizardPagePlace,
                         ::testing::Values(WizardPlaceCase{CLxPropertySheet::LookWizard, FALSE, 0},
                                           WizardPlaceCase{CLxPropertySheet::LookWizard, TRUE, 12},
                                           WizardPlaceCase{CLxPropertySheet::LookAeroWizard, FALSE, 0}));

TEST_F(SheetFixture, PropertySheet_WizardWithTransitionEndsOnTheNextPage)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetPageTransitionEffect(PageTransitionSlide, 120);
    CreateSheet(CLxPropertySheet::LookWizard);
    // Sends what a click on Next would send. The later calls pass 0 instead of the button's
    // handle, and the sheet must act on the command id alone.
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(m_sheet.m_hWnd, ID_WIZNEXT)));
    // The change completes over several messages, so the test waits for both signs: the new page
    // is active, and pendingPage is back at -1, which means no transition is outstanding.
    ASSERT_TRUE(WaitForState([&] { return m_sheet.GetActiveIndex() == 1 && m_sheet.pendingPage == -1; }));
    EXPECT_TRUE(m_pages[1]->IsWindowVisible());
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0);
    ASSERT_TRUE(WaitForState([&] { return m_sheet.GetActiveIndex() == 2 && m_sheet.pendingPage == -1; }));
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZBACK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitForState([&] { return m_sheet.GetActiveIndex() == 1 && m_sheet.pendingPage == -1; }));
    // One entry for each arrival: the animation must not activate a page a second time when it
    // ends.
    EXPECT_EQ(m_log, (std::vector<int>{0, 1, 2, 1}));
    // A double click on Next is ignored.
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_DOUBLECLICKED), 0);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
}

TEST_F(SheetFixture, PropertySheet_TreeTransitionActivatesTargetWhenItEnds)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetPageTransitionEffect(PageTransitionFade, 120);
    CreateSheet(CLxPropertySheet::LookTree);
    // The notification is handled inside this call, so the checks below see the state between
    // start and end: target 2 is pending while page 0 is still active.
    m_sheet.navigationTree.SelectItem(m_pages[2]->treeItem);
    // The page changes only when the animation ends.
    EXPECT_EQ(m_sheet.pendingPage, 2);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    ASSERT_TRUE(WaitForState([&] { return m_sheet.GetActiveIndex() == 2 && m_sheet.pendingPage == -1; }));
    EXPECT_TRUE(m_pages[2]->IsWindowVisible());
    EXPECT_FALSE(m_pages[0]->IsWindowVisible());
}

// A frame of a transition fills the whole pages area, also where the side navigation moves it away from the
// sheet's corner: its left and top parts show the page, not the sheet's background.
TEST_F(SheetFixture, PropertySheet_TransitionFrameCoversTheLeftAndTopOfThePagesArea)
{
    const COLORREF pageColor = RGB(200, 30, 160);
    for (auto& page : m_pages)
        page->printColor = pageColor;
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetPageTransitionEffect(PageTransitionSlide, 60000);
    CreateSheet(CLxPropertySheet::LookTree);
    // Starts the move from page 0 to page 1 and returns with it still pending, which gives the
    // test a frame to look at.
    ASSERT_TRUE(m_sheet.SetActivePageWithTransition(1));
    const CRect pages = m_sheet.pagesRect;
    ASSERT_FALSE(pages.IsRectEmpty());
    // The tree has to push the area clearly away from the left edge. Otherwise a frame wrongly
    // drawn at the sheet's corner would cover the sampled pixels too.
    ASSERT_GT(pages.left, 20);
    // The first frame: the page being left, at the pages area's corner.
    m_sheet.offset = 0;
    // RDW_UPDATENOW paints before the call returns, so the copy taken below holds this frame and
    // not an earlier one.
    m_sheet.RedrawWindow(&pages, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect client;
    m_sheet.GetClientRect(&client);
    TestSurface shown(client.Width(), client.Height(), RGB(0, 0, 0));
    shown.CopyFromWindow(m_sheet.GetSafeHwnd());
    // The area may begin above the client area, where the copy has no pixels. A top of -2, for
    // instance, is read from row 0.
    const int top = std::max(0, static_cast<int>(pages.top));
    EXPECT_EQ(pageColor, shown.Color(pages.left + 1, top + 1));
    EXPECT_EQ(pageColor, shown.Color(pages.left + 1, pages.CenterPoint().y));
    EXPECT_EQ(pageColor, shown.Color(pages.left + pages.Width() / 4, top + 1));
    // The single samples could hit the page by chance, so a block of 10 by 10 pixels at the corner
    // must hold no other colour.
    EXPECT_EQ(0, shown.CountOtherThan(CRect(pages.left, top, pages.left + 10, top + 10), pageColor));
    // Ends the animation early and still carries out the change: page 1 is active afterwards.
    m_sheet.StopPageTransition(TRUE);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
}

// With mode off the configured effect is ignored: the call changes the page at once, answers TRUE
// and leaves nothing pending.
TEST_F(SheetFixture, PropertySheet_TransitionsOutsideVisualManagerModeNeverAnimate)
{
    m_sheet.SetPageTransitionEffect(PageTransitionSlide, 5000);
    CreateSheet(CLxPropertySheet::LookTree);
    EXPECT_FALSE(m_sheet.TransitionsApply());
    EXPECT_TRUE(m_sheet.SetActivePageWithTransition(1));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_EQ(m_sheet.pendingPage, -1);
}

// A sheet control that tells when it is deleted.
class CountedSheetCtrl : public CLxPropertySheetCtrl {
public:
    // The counter belongs to the test and must outlive the control, because the destructor writes
    // to it.
    explicit CountedSheetCtrl(int* deleted) : m_deleted(deleted) {}
    ~CountedSheetCtrl() override { ++*m_deleted; }

private:
    int* m_deleted;
};

TEST_F(SheetFixture, PropertySheetCtrl_ResizeKeepsPagePositionAndFollowsWidth)
{
    int deleted = 0;
    // Allocated with new and not deleted here: a control left at its default deletes itself once
    // its window is destroyed. A delete in the test would free it twice.
    auto* control = new CountedSheetCtrl(&deleted);
    for (auto& page : m_pages)
        control->AddPage(page.get());
    ASSERT_TRUE(control->Create(&m_main, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(control->GetParent(), &m_main);
    control->SetWindowPos(nullptr, 10, 10, 400, 300, SWP_NOZORDER);
    PumpSheetMessages();
    // This style lets the dialog keyboard handling step into the page's controls, which are nested
    // windows inside the control.
    EXPECT_NE(control->GetExStyle() & WS_EX_CONTROLPARENT, 0u);
    CRect before;
    m_pages[0]->GetWindowRect(&before);
    control->ScreenToClient(&before);

    // SWP_NOMOVE makes the zero position count for nothing. Only the size changes, from 400 by 300
    // to 500 by 360.
    control->SetWindowPos(nullptr, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);
    PumpSheetMessages();
    CRect after;
    m_pages[0]->GetWindowRect(&after);
    control->ScreenToClient(&after);
    CRect client;
    control->GetClientRect(&client);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(after.Width(), client.Width());
    // The page keeps its top edge and reaches down to the bottom of the client area, so its height
    // is the client height less its own top.
    EXPECT_EQ(after.Height(), client.Height() - after.top);

    control->DestroyWindow();
    // Exactly 1 shows both that the control went away with its window and that it went only once.
    EXPECT_EQ(deleted, 1);
}

TEST_F(SheetFixture, PropertySheetCtrl_TabWindowFillsTheControlWithoutItsStripButtons)
{
    CLxPropertySheetCtrl control;
    // The control lives on the stack, so it must not delete itself when its window is destroyed.
    control.autoDelete = FALSE;
    control.SetLook(CLxPropertySheet::LookOneNoteTabs);
    for (auto& page : m_pages)
        control.AddPage(page.get());
    ASSERT_TRUE(control.Create(&m_main, WS_CHILD | WS_VISIBLE));
    control.SetWindowPos(nullptr, 0, 0, 420, 320, SWP_NOMOVE | SWP_NOZORDER);
    PumpSheetMessages();
    ASSERT_NE(control.navigationTabs.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(control.navigationTabs.m_bButtonsVisible);
    CRect tabs, client;
    control.navigationTabs.GetWindowRect(&tabs);
    control.ScreenToClient(&tabs);
    control.GetClientRect(&client);
    EXPECT_EQ(tabs, client);
    control.DestroyWindow();
}

} // namespace

namespace {

// A page added to a sheet that already has a window must get its tree item straight away: the
// count goes from 3 to 4 without pumping, and the item opens page index 3.
TEST_F(SheetFixture, PropertySheet_PageAddedLaterGetsItsNavigationItem)
{
    CreateSheet(CLxPropertySheet::LookTree);
    RecordingPage extra(kSheetPageFirst, 3, &m_log);
    m_sheet.AddPage(&extra);
    EXPECT_EQ(m_sheet.navigationTree.GetCount(), 4u);
    ASSERT_NE(extra.treeItem, nullptr);
    m_sheet.navigationTree.SelectItem(extra.treeItem);
    PumpSheetMessages();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 3);
    // Moves away from the extra page first, so that it is not the active one when it is removed.
    ASSERT_TRUE(m_sheet.SetActivePage(0));
    // This call takes out only the navigation item, bringing the tree back to 3. The page itself
    // leaves the sheet with RemovePage, which must happen before the local page goes out of scope.
    EXPECT_TRUE(m_sheet.OnRemoveTreePage(&extra));
    EXPECT_EQ(m_sheet.navigationTree.GetCount(), 3u);
    m_sheet.RemovePage(&extra);
}

TEST_F(SheetFixture, PropertySheet_WizardButtonsAreRestyledAfterTheirStateChanges)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    CreateSheet(CLxPropertySheet::LookWizard);
    // Changing the wizard buttons lets the system reset their style, so the sheet has to make them
    // owner-drawn again afterwards.
    m_sheet.SetWizardButtons(PSWIZB_NEXT);
    PumpSheetMessages();
    // FromHandlePermanent finds only windows that have a lasting C++ object. The result is null if
    // the button was not attached to a CLxButton.
    auto* next = DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(::GetDlgItem(m_sheet.m_hWnd, ID_WIZNEXT)));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_FALSE(next->doubleClickAsClick);
}

} // namespace

namespace {

TEST_F(SheetFixture, PropertySheet_BackstageModeDropsTheSeparatorUnderThePage)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    CreateSheet(CLxPropertySheet::LookTree);
    EXPECT_TRUE(m_sheet.separatorUnderPage);
    // The message is handled before SendMessage returns, so the flags on the sheet and on its page
    // can be read at once.
    m_sheet.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE);
    EXPECT_TRUE(m_sheet.backstage);
    EXPECT_FALSE(m_sheet.separatorUnderPage);
    EXPECT_TRUE(m_pages[0]->m_impl.m_backstageMode);
}

// The line under the page lies one pixel below the page's bottom edge, across the whole client width.
TEST_F(SheetFixture, PropertySheet_SeparatorRunsOnePixelUnderThePage)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    CreateSheet(CLxPropertySheet::LookTree);
    ASSERT_TRUE(m_sheet.separatorUnderPage);
    CPropertyPage* page = m_sheet.GetActivePage();
    ASSERT_TRUE(page != nullptr && page->GetSafeHwnd() != nullptr);
    CRect pageRect;
    page->GetWindowRect(&pageRect);
    m_sheet.ScreenToClient(&pageRect);
    CRect client;
    m_sheet.GetClientRect(&client);
    // The line needs a row inside the client area. Otherwise the samples below would lie outside
    // the surface.
    ASSERT_LT(pageRect.bottom + 1, client.bottom);
    const COLORREF line = g_globalUiData.barShadowColor;
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    // Erasing takes its device context from wParam, so the background is drawn into the surface
    // instead of on the screen.
    m_sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
    for (int x : {0, static_cast<int>(pageRect.CenterPoint().x), client.Width() - 1}) {
        EXPECT_EQ(line, surface.Color(x, pageRect.bottom + 1)) << x;
        // A rectangle's bottom is exclusive. With a bottom of 200 the page ends at row 199, row
        // 200 stays free and the line lies on row 201.
        EXPECT_NE(line, surface.Color(x, pageRect.bottom)) << x;
    }
}

TEST_F(SheetFixture, PropertySheet_NavigationListIsStyledAndTakesTheBackstageFlagAtCreation)
{
    struct Case {
        BOOL backstage;
    };
    for (const Case c : {Case{FALSE}, Case{TRUE}}) {
        CLxPropertySheet sheet;
        sheet.SetLook(CLxPropertySheet::LookList);
        // The flag is set directly before creation and no message is sent, so the list can only
        // get it while it is being created.
        sheet.backstage = c.backstage;
        for (auto& page : m_pages)
            sheet.AddPage(page.get());
        ASSERT_TRUE(sheet.Create(&m_main));
        PumpSheetMessages();
        ASSERT_NE(sheet.navigationList.GetSafeHwnd(), nullptr);
        // Visual manager mode was not enabled on this sheet, yet its list has to be in that mode
        // in both runs.
        EXPECT_TRUE(sheet.navigationList.visualManagerMode) << "backstage " << c.backstage;
        EXPECT_EQ(sheet.navigationList.backstageMode, c.backstage);
        // The next run adds the same pages to a new sheet, so their windows have to be gone by
        // then.
        sheet.DestroyWindow();
    }
}

TEST_F(SheetFixture, PropertySheet_BackstageModeGivesTheListItsBackstageLook)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    CreateSheet(CLxPropertySheet::LookList);
    ASSERT_NE(m_sheet.navigationList.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(m_sheet.navigationList.backstageMode);
    m_sheet.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE);
    EXPECT_TRUE(m_sheet.navigationList.backstageMode);
}

// A sheet refreshes the shared metrics only when it is the application's main window. The same
// message is sent in both roles to show the difference.
TEST_F(SheetFixture, PropertySheet_MainSheetRefreshesTheGlobalMetricsOnSettingChange)
{
    CreateSheet(CLxPropertySheet::LookTabs);
    const CSize system(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    struct Case {
        BOOL main;
        CSize expected;
    };
    const Case cases[] = {{FALSE, CSize(1, 1)}, {TRUE, system}};
    CWnd* savedMain = AfxGetApp()->m_pMainWnd;
    for (const Case& c : cases) {
        // 1 by 1 serves as a marker: it survives when the sheet ignores the message and gives way
        // to the system's icon size when the sheet refreshes.
        g_globalUiData.smallIconSize = SIZE{1, 1};
        AfxGetApp()->m_pMainWnd = c.main ? static_cast<CWnd*>(&m_sheet) : savedMain;
        m_sheet.SendMessage(WM_SETTINGCHANGE, 0, 0);
        EXPECT_EQ(c.expected, CSize(g_globalUiData.smallIconSize)) << "main " << c.main;
    }
    // The main window goes back before the fixture destroys the sheet, and the metrics are read
    // again in case the marker is still in place.
    AfxGetApp()->m_pMainWnd = savedMain;
    g_globalUiData.UpdateSysMetrics();
}

} // namespace

namespace {

TEST_F(SheetFixture, PropertySheetCtrl_ChildWithTreeKeepsItsWindowSize)
{
    CLxPropertySheetCtrl control;
    control.autoDelete = FALSE;
    CLxPropertySheetCtrl plainControl;
    plainControl.autoDelete = FALSE;
    // The second control needs pages of its own, because a page has one window and both controls
    // are open at the same time.
    std::vector<std::unique_ptr<RecordingPage>> others;
    const UINT templates[] = {kSheetPageFirst, kSheetPageSecond};
    for (int i = 0; i < 2; ++i)
        others.push_back(std::make_unique<RecordingPage>(templates[i], i, nullptr));
    control.SetLook(CLxPropertySheet::LookTree, 120);
    for (auto& page : m_pages)
        control.AddPage(page.get());
    for (auto& page : others)
        plainControl.AddPage(page.get());
    ASSERT_TRUE(control.Create(&m_main, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(plainControl.Create(&m_main, WS_CHILD | WS_VISIBLE));
    PumpSheetMessages();
    CRect tree, plain;
    control.GetWindowRect(&tree);
    plainControl.GetWindowRect(&plain);
    // The tree takes its width out of the same window size instead of widening the sheet.
    EXPECT_EQ(tree.Size(), plain.Size());
    EXPECT_TRUE(control.IsChildSheet());
    // From the start the page fills the client area right of the tree.
    CRect page;
    m_pages[0]->GetWindowRect(&page);
    control.ScreenToClient(&page);
    CRect client;
    control.GetClientRect(&client);
    // Cutting the navigation width off the left side leaves the area the page should fill exactly,
    // without any resize having happened first.
    client.left += control.GetNavigationWidth();
    EXPECT_EQ(client, page);
    control.DestroyWindow();
    plainControl.DestroyWindow();
}

} // namespace

class SheetTabRecord : public SheetFixture, public ::testing::WithParamInterface<TabLookCase> {};

// The record read from the tab window must follow the sheet's mode, with the dialog colours as its
// opposite: mode off gives dialogColors TRUE, mode on gives FALSE.
TEST_P(SheetTabRecord, PropertySheet_TabWindowReadsAsTheSheetsTabsInItsDialogsMode)
{
    m_sheet.EnableVisualManagerMode(GetParam().visualManager);
    CreateSheet(GetParam().look);
    ASSERT_NE(m_sheet.navigationTabs.GetSafeHwnd(), nullptr);
    const LxTabWndLook read = ReadTabWndLook(&m_sheet.navigationTabs);
    EXPECT_TRUE(read.propertySheet);
    EXPECT_EQ(read.visualManagerMode, GetParam().visualManager);
    EXPECT_EQ(read.dialogColors, !GetParam().visualManager);
}

INSTANTIATE_TEST_SUITE_P(Looks, SheetTabRecord,
                         ::testing::Values(TabLookCase{CLxPropertySheet::LookOneNoteTabs, FALSE},
                                           TabLookCase{CLxPropertySheet::LookTabStyle8, TRUE},
                                           TabLookCase{CLxPropertySheet::LookTabStyle9, TRUE},
                                           TabLookCase{CLxPropertySheet::LookTabs, TRUE}));

TEST_F(SheetFixture, PropertySheet_TabsOfAPlainSheetShowTheDialogFaceInTheXPLook)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    g_globalUiData.bitsPerPixel = 32;
    // The XP manager is made the default before GetInstance is called, because the cast is valid
    // only for an instance of that class.
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    auto* look = static_cast<CLxVisualManagerXP*>(CLxVisualManager::GetInstance());
    look->RefreshColors();
    m_sheet.EnableVisualManagerMode(FALSE);
    CreateSheet(CLxPropertySheet::LookOneNoteTabs);
    ASSERT_NE(m_sheet.navigationTabs.GetSafeHwnd(), nullptr);
    // If both colours were equal, the final check could not tell the dialog face from the
    // manager's normal tab area.
    EXPECT_NE(look->tabAreaColor, g_globalUiData.btnFaceColor);
    // Starts out green, so an area that was not filled at all fails the final check as well.
    TestSurface surface(40, 20, RGB(0, 255, 0));
    look->FillTabArea(&surface.Dc(), CRect(0, 0, 40, 20), &m_sheet.navigationTabs);
    const COLORREF area = surface.Color(20, 10);
    // The pixel has already been read, and the manager is not used again after the default is put
    // back.
    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(area, g_globalUiData.btnFaceColor);
}

namespace {

const wchar_t kSheetPlacementKey[] = L"Software\\LxSheetsTest\\Placement";

// The inner key is deleted first, because RegDeleteKeyW does not remove a key that still has
// subkeys. Missing keys are no problem, as the results are ignored.
void DeleteSheetPlacementKey()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kSheetPlacementKey);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\LxSheetsTest");
}

// A sheet whose placement operation records each call and may refuse the placement.
class PlacementSheet : public CLxPropertySheet {
public:
    BOOL ApplyWindowPlacement(WINDOWPLACEMENT& placement) override
    {
        // Recorded before the refusal is considered, so a refused placement counts as a call too.
        applied.push_back(placement.rcNormalPosition);
        return refuse ? FALSE : CLxPropertySheet::ApplyWindowPlacement(placement);
    }

    std::vector<CRect> applied;
    BOOL refuse = FALSE;
};

} // namespace

// A stored placement reaches a sheet through its own placement operation, once, and the sheet's answer says whether
// it was restored: a sheet that refuses it stays where it was made.
TEST_F(SheetHostFixture, PropertySheet_StoredPlacementGoesThroughTheSheetsOwnPlacementOperation)
{
    // Clears any record an interrupted earlier run may have left, so that the first sheet starts
    // without a stored placement.
    DeleteSheetPlacementKey();
    CLxPropertyPage firstPage(kSheetPageFirst);
    CRect stored;
    {
        // The first sheet exists only to write the record. It is moved to 123, 87, and destroying
        // it with saving enabled stores that placement.
        CLxPropertySheet sheet;
        sheet.AddPage(&firstPage);
        sheet.m_impl.EnablePlacementSaving(TRUE, kSheetPlacementKey);
        ASSERT_TRUE(sheet.Create(&m_main));
        sheet.SetWindowPos(nullptr, 123, 87, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        sheet.GetWindowRect(&stored);
        sheet.DestroyWindow();
    }
    struct Case {
        const char* name;
        BOOL refuse;
        BOOL restored;
    };
    const Case cases[] = {{"applied", FALSE, TRUE}, {"refused", TRUE, FALSE}};
    for (const Case& c : cases) {
        CLxPropertyPage page(kSheetPageFirst);
        PlacementSheet sheet;
        sheet.refuse = c.refuse;
        sheet.AddPage(&page);
        sheet.m_impl.EnablePlacementSaving(TRUE, kSheetPlacementKey);
        // The style leaves out WS_VISIBLE, so the window stays hidden until the ShowWindow call
        // below.
        ASSERT_TRUE(sheet.Create(&m_main, WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME)) << c.name;
        // A place different from the stored one, set before the first show. An applied placement
        // moves the window from 301, 203 back to the stored corner, and a refused one leaves it
        // there.
        sheet.SetWindowPos(nullptr, 301, 203, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        sheet.ShowWindow(SW_SHOW);
        // One call is expected whether or not the sheet accepts: a refusal must not lead to a
        // second attempt.
        ASSERT_EQ(1u, sheet.applied.size()) << c.name;
        EXPECT_EQ(stored.TopLeft(), sheet.applied[0].TopLeft()) << c.name;
        EXPECT_EQ(c.restored, sheet.m_impl.m_placementRestored) << c.name;
        CRect rect;
        sheet.GetWindowRect(&rect);
        EXPECT_EQ(c.refuse ? CPoint(301, 203) : stored.TopLeft(), rect.TopLeft()) << c.name;
        if (c.restored) {
            // Hiding and showing again must not restore again, or a sheet the user had moved would
            // jump back.
            sheet.ShowWindow(SW_HIDE);
            sheet.ShowWindow(SW_SHOW);
            EXPECT_EQ(1u, sheet.applied.size()) << c.name << ": restored once";
        }
        // Closed unsaved, so that the next case reads the first sheet's record.
        sheet.m_impl.m_savePlacement = FALSE;
        sheet.DestroyWindow();
    }
    DeleteSheetPlacementKey();
}
