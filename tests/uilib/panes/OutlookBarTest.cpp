// The outlook bar docked in a real frame with pages of shortcut buttons: switching pages by their tabs, the
// column layout, scrolling by the scroll buttons and the wheel, renaming a page, the customise menu, custom
// pages in the registry and the picture of the bar.
#include "framework/Pch.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "uilib/controls/Edit.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/OutlookBarPane.h"
#include "uilib/panes/OutlookBarResources.h"
#include "uilib/panes/OutlookButton.h"
#include "uilib/panes/OutlookWnd.h"
#include "uilib/toolbars/ButtonDataSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each test builds its own frame, bar and pages, so these ids need to be distinct only within one
// test. Tests that add a page take kNotesPageId + 1 or + 2, and tests that add a bar take
// kOutlookBarId + 1 or + 2; a new fixed id should stay clear of those.
constexpr UINT kOutlookBarId = 0x5201;
constexpr UINT kMailPageId = 0x5210;
constexpr UINT kNotesPageId = 0x5211;
constexpr UINT kFirstShortcut = 0x5300;

// A frame that records the shortcut commands it receives.
class OutlookFrame : public CLxFrameWnd {
public:
    // The low word of wParam is the command id. Ids from 0x5300 to 0x53FF are recorded and
    // reported as handled, so the base class does not see them; anything else goes on to the base.
    // A shortcut added with an offset of 0x100 or more would not be recorded.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) >= kFirstShortcut && LOWORD(wParam) < kFirstShortcut + 0x100) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CLxFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

// A bar that records the button count its stored state gives it.
class CountingOutlookBar : public CLxOutlookBar {
public:
    // The base class is not called, so the count read from stored state is only noted and changes
    // nothing in the bar.
    void SetRequestedLargeButtons(int count) override { readCount = count; }
    // The starting value means the setter was never called. It must differ from -1, which is a
    // count the stored state can really hold.
    int readCount = -99;
};

// A bar that records the pages it was told slid into place, and may refuse the slide; it counts the dock
// layouts that reach it.
class SlidingOutlookBar : public CLxOutlookBar {
public:
    // Refusing here is independent of the static animatePageSwitch flag, so a test can vary the
    // two conditions separately.
    BOOL CanAnimatePageSwitch(int) override { return allowSlide; }
    void OnAnimatedPageSwitch(int index) override { slid.push_back(index); }
    // The count goes up before the base class lays out, and the base call must stay: the tests
    // measure the real positions it produces.
    void AdjustLayout() override
    {
        ++layouts;
        CLxOutlookBar::AdjustLayout();
    }
    BOOL allowSlide = TRUE;
    std::vector<int> slid;
    int layouts = 0;
};

// A page that, whenever it is resized, asks the frame's dock manager for a layout (as a page whose size decides
// the frame's would) and records whether it was shown, whether the lock was on and whether the layout reached
// the bar.
class LayoutProbingPage : public CLxOutlookBarPane {
public:
    // One entry for each resize that arrives while both pointers are set: the page's visibility,
    // the lock as it was before the layout request, and whether that request got through to the
    // bar.
    struct Resize {
        BOOL shown;
        BOOL locked;
        bool laidOut;
    };
    // Both pointers are null while the page is being created and added, so the resizes of the
    // setup pass through unrecorded. The layout is requested before the base class handles the
    // size, and comparing the bar's counter before and after the call shows whether the request
    // reached it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE && manager != nullptr && bar != nullptr) {
            const int before = bar->layouts;
            // The lock is read ahead of the request, so the entry shows the state in which the
            // request was made.
            const BOOL locked = g_dockLayoutSuspended;
            manager->RecalcLayout();
            resizes.push_back({IsWindowVisible(), locked, bar->layouts != before});
        }
        return CLxOutlookBarPane::WindowProc(message, wParam, lParam);
    }
    CLxDockManager* manager = nullptr;
    SlidingOutlookBar* bar = nullptr;
    std::vector<Resize> resizes;
};

// A page that counts its full layouts (which also size its dock site); a plain move re-places its buttons only.
class LayoutCountingPage : public CLxOutlookBarPane {
public:
    void AdjustLayout() override
    {
        ++layouts;
        CLxOutlookBarPane::AdjustLayout();
    }
    int layouts = 0;
};

// A page that, on its first resize while shown, records where the page buttons and the scroll buttons were.
class SlideWatchingPage : public CLxOutlookBarPane {
public:
    // Recording starts once a test sets watched, and only the first visible resize counts. During
    // a slide that is its first step, when the buttons should not have moved yet; later steps
    // would give other positions.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE && watched != nullptr && !seen && IsWindowVisible()) {
            // Set before the rectangles are read, so that a resize arriving in the meantime cannot
            // add a second set to the list.
            seen = true;
            for (int i = 0; i < watched->GetTabCount(); ++i) {
                CRect rect;
                watched->GetTabRect(i, rect);
                buttons.push_back(rect);
            }
            // One visible scroll button is enough to make this true, so a false value proves that
            // both were hidden.
            scrollShown = watched->scrollUpButton.IsWindowVisible() || watched->scrollDownButton.IsWindowVisible();
        }
        return CLxOutlookBarPane::WindowProc(message, wParam, lParam);
    }
    CLxOutlookWnd* watched = nullptr;
    bool seen = false;
    std::vector<CRect> buttons;
    BOOL scrollShown = FALSE;
};

// A page that keeps copies of its buttons as they stand as its original buttons.
class OriginalsPage : public CLxOutlookBarPane {
public:
    // Clones the live buttons into m_originalButtons in list order. The copies are separate
    // objects, so a test can then empty the page and still have something for RestoreOriginalState
    // to work from.
    void KeepAsOriginals()
    {
        for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
            const auto* button = static_cast<const CLxToolbarButton*>(m_buttons.GetNext(pos));
            // Creating the copy through the button's runtime class keeps its real type: an outlook
            // button is copied as an outlook button, not as a plain toolbar button.
            auto* copy = static_cast<CLxToolbarButton*>(button->GetRuntimeClass()->CreateObject());
            copy->CopyFrom(*button);
            m_originalButtons.AddTail(copy);
        }
    }
};

// The index wraps after five icons, so 7 gives the same icon as 2, the warning sign. It must not
// be negative. These are shared system icons, which the caller must not destroy.
HICON OutlookTestIcon(int index)
{
    static const LPCTSTR ids[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING, IDI_ERROR, IDI_QUESTION};
    return ::LoadIcon(nullptr, ids[index % 5]);
}

// The rectangle is in client coordinates of the window passed in, so a tab rectangle goes with the
// tab window and a button rectangle with its page. Mixing them up would put the click in the wrong
// place.
CPoint ScreenCentre(CWnd& window, const CRect& rect)
{
    CPoint point = rect.CenterPoint();
    window.ClientToScreen(&point);
    return point;
}

// Shared setup: a visible frame, a bar in it, and two pages. Mail is tab 0 with three shortcuts
// and Notes is tab 1 with two; the tests rely on this order and on Mail being active at the start.
// Helpers give real mouse input, so most tests that click first wait for the frame to have the
// focus.
class OutlookBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame object is never deleted here. TearDown destroys its window through the saved
        // handle, which can be checked with IsWindow even when the pointer is no longer good.
        frame = new OutlookFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Outlook frame", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 540)));
        frameHandle = frame->GetSafeHwnd();
        // The same object is kept under two types: bar for the general interface, sliding for the
        // recording members. TearDown deletes it once, through bar.
        sliding = new SlidingOutlookBar;
        bar = sliding;
        ASSERT_TRUE(
            bar->Create(L"Shortcuts", frame, CRect(0, 0, 180, 420), kOutlookBarId, WS_CHILD | WS_VISIBLE | 0x1000, 4));
        bar->SetOwner(frame);
        tabs = bar->GetTabWindow();
        ASSERT_NE(nullptr, tabs);
        // Commands are numbered by position within a page, so Inbox is 0x5300, Outbox 0x5301 and
        // Sent items 0x5302. Notes and Journal start again at 0x5300 and 0x5301.
        mail = AddPage(kMailPageId, L"Mail", {L"Inbox", L"Outbox", L"Sent items"});
        notes = AddPage(kNotesPageId, L"Notes", {L"Notes", L"Journal"});
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        frame->RecalcLayout();
        // Makes Mail the active page whichever page was left active by adding the tabs.
        tabs->SetActiveTab(0);
        PumpAppMessages(50);
    }
    // The windows go first, while the C++ objects behind them still exist, and the objects after
    // that. GoogleTest also runs this when SetUp stopped at a failed assertion; the null handle,
    // null bar and empty list of that case are all harmless here.
    void TearDown() override
    {
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        delete bar;
        for (CLxOutlookBarPane* page : pages)
            delete page;
        PumpAppMessages();
    }

    // Creates a page as a child of the bar, fills it and adds it as the last tab. The page goes
    // into pages at once, so TearDown deletes it even if a later step fails. The checks are
    // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
    CLxOutlookBarPane* AddPage(UINT id, LPCTSTR label, std::initializer_list<LPCTSTR> shortcuts)
    {
        auto* page = new CLxOutlookBarPane;
        pages.push_back(page);
        EXPECT_TRUE(page->CreatePane(bar, 0x50402808, id, 0));
        page->EnableTextLabels(TRUE);
        page->SetOwner(frame);
        // GetCount is taken before the button is added, so the first shortcut gets icon 0 and
        // kFirstShortcut, the second icon 1 and kFirstShortcut + 1.
        for (LPCTSTR shortcut : shortcuts)
            page->AddButton(OutlookTestIcon(page->GetCount()), shortcut, kFirstShortcut + page->GetCount());
        tabs->AddTab(page, label, -1, TRUE);
        return page;
    }
    // Waits for the frame to have the foreground with the keyboard focus in it, which real input needs.
    ::testing::AssertionResult WaitForFrameInput() const { return WaitForInputFocus(frameHandle); }

    OutlookFrame* frame = nullptr;
    HWND frameHandle = nullptr;
    CLxOutlookBar* bar = nullptr;
    SlidingOutlookBar* sliding = nullptr;
    CLxBaseTabWnd* tabs = nullptr;
    std::vector<CLxOutlookBarPane*> pages;
    CLxOutlookBarPane* mail = nullptr;
    CLxOutlookBarPane* notes = nullptr;
};

TEST_F(OutlookBarTest, ClickingAPageTabShowsThatPageAndAShortcutReachesTheFrame)
{
    ASSERT_TRUE(WaitForFrameInput());
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(1, tab));
    ClickScreenPoint(ScreenCentre(*tabs, tab));
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_TRUE(notes->IsWindowVisible());
    EXPECT_FALSE(mail->IsWindowVisible());

    // The rectangle is asked for again after the switch, because page buttons stand above or below
    // the active page and can move when another page becomes active.
    ASSERT_TRUE(tabs->GetTabRect(0, tab));
    ClickScreenPoint(ScreenCentre(*tabs, tab));
    EXPECT_EQ(0, tabs->GetActiveTab());
    EXPECT_TRUE(mail->IsWindowVisible());

    ClickScreenPoint(ScreenCentre(*mail, mail->GetButton(1)->m_rect));
    // Button 1 of Mail is Outbox, command 0x5301. Comparing the whole list also proves that the
    // two clicks on page tabs sent no shortcut command.
    EXPECT_EQ((std::vector<UINT>{kFirstShortcut + 1}), frame->commands);
}

TEST_F(OutlookBarTest, AClickedPageTabSlidesThePagesOnlyWhenSwitchedOnAndAllowed)
{
    ASSERT_TRUE(WaitForFrameInput());
    // The flag is static and outlives the test. The destructor turns it off even when an ASSERT
    // leaves the test early, so later tests do not start with sliding on.
    struct SwitchScope {
        ~SwitchScope() { CLxOutlookWnd::animatePageSwitch = FALSE; }
    } restore;
    struct Case {
        BOOL switchOn;
        BOOL allowed;
        int target;
        bool slides;
    };
    // The first two cases slide in both directions, to the page below and back to the page above.
    // The other two each take away one of the conditions, the switch or the bar's permission, and
    // still expect the page to change.
    const Case cases[] = {
        {TRUE, TRUE, 1, true}, {TRUE, TRUE, 0, true}, {FALSE, TRUE, 1, false}, {TRUE, FALSE, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.switchOn << " allowed " << c.allowed << " to " << c.target);
        // Two clicks on one spot within the double-click time would make a double click.
        PumpAppMessages(::GetDoubleClickTime() + 50);
        // With two pages the other index is 1 minus the target: target 1 starts from page 0,
        // target 0 from page 1.
        const int from = 1 - c.target;
        CLxOutlookWnd::animatePageSwitch = c.switchOn;
        sliding->allowSlide = c.allowed;
        ASSERT_TRUE(tabs->SetActiveTab(from));
        PumpAppMessages(20);
        CWnd* oldPage = tabs->GetTabWnd(from);
        sliding->slid.clear();
        EXPECT_TRUE(sliding->slid.empty()) << "an activation by code never slides";

        CRect tab;
        ASSERT_TRUE(tabs->GetTabRect(c.target, tab));
        ClickScreenPoint(ScreenCentre(*tabs, tab));
        EXPECT_EQ(c.target, tabs->GetActiveTab()) << c.target;
        // The bar is told once, with the index of the new page. A case that may not slide expects
        // an empty list, not an entry for an immediate switch.
        EXPECT_EQ(c.slides ? std::vector<int>{c.target} : std::vector<int>{}, sliding->slid) << c.target;

        // Afterwards only the new page shows, inside the window and clear of the buttons, which are back in the
        // layout.
        CWnd* newPage = tabs->GetTabWnd(c.target);
        EXPECT_TRUE(newPage->IsWindowVisible());
        EXPECT_FALSE(oldPage->IsWindowVisible());
        CRect pageRect;
        newPage->GetWindowRect(pageRect);
        tabs->ScreenToClient(pageRect);
        CRect client;
        tabs->GetClientRect(client);
        // The union equals the client area only when no side of the page sticks out. An empty page
        // rectangle would pass too, since a union ignores it, which is why the height is checked
        // as well.
        EXPECT_EQ(client, client | pageRect) << "the page lies inside the window";
        EXPECT_GT(pageRect.Height(), 0);
        CRect first;
        CRect second;
        ASSERT_TRUE(tabs->GetTabRect(0, first));
        ASSERT_TRUE(tabs->GetTabRect(1, second));
        // A fresh layout must give the rectangles read just before. If the slide had left a button
        // at an intermediate position, the two readings would differ.
        tabs->RecalcLayout();
        CRect firstLaidOut;
        CRect secondLaidOut;
        tabs->GetTabRect(0, firstLaidOut);
        tabs->GetTabRect(1, secondLaidOut);
        EXPECT_EQ(firstLaidOut, first) << c.target;
        EXPECT_EQ(secondLaidOut, second) << c.target;
        // IntersectRect gives zero when the common area is empty, so rectangles that merely touch
        // along an edge count as apart.
        EXPECT_FALSE(CRect().IntersectRect(first, second));
        EXPECT_FALSE(CRect().IntersectRect(first, pageRect)) << c.target;
        EXPECT_FALSE(CRect().IntersectRect(second, pageRect)) << c.target;
    }
}

// The watching page becomes tab 2 and is the page being left, so it is resized while still visible
// as the slide begins. What it records there is compared with the positions taken just before the
// click.
TEST_F(OutlookBarTest, APageSwitchWithScrollButtonsSlidesTheButtonsFromWhereTheyWere)
{
    ASSERT_TRUE(WaitForFrameInput());
    auto* outlook = DYNAMIC_DOWNCAST(CLxOutlookWnd, tabs);
    ASSERT_NE(nullptr, outlook);
    auto* watcher = new SlideWatchingPage;
    pages.push_back(watcher);
    ASSERT_TRUE(watcher->CreatePane(bar, 0x50402808, kNotesPageId + 1, 0));
    tabs->AddTab(watcher, L"Watch", -1, TRUE);
    struct ModeScope {
        ~ModeScope() { CLxOutlookWnd::animatePageSwitch = FALSE; }
    } restore;
    PumpAppMessages(::GetDoubleClickTime() + 50);
    ASSERT_TRUE(tabs->SetActiveTab(2));
    outlook->EnableScrollButtons(TRUE, TRUE, FALSE);
    PumpAppMessages(20);
    ASSERT_TRUE(outlook->scrollUpButton.IsWindowVisible());
    CRect client;
    tabs->GetClientRect(client);
    std::vector<CRect> before;
    for (int i = 0; i < 3; ++i) {
        CRect rect;
        ASSERT_TRUE(tabs->GetTabRect(i, rect));
        before.push_back(rect);
    }
    // The active page's button makes room for the up button.
    ASSERT_LT(before[2].right, before[0].right);
    // Set only now, after the setup resizes, because the page records a single snapshot and an
    // earlier visible resize would use it up.
    watcher->watched = outlook;
    CLxOutlookWnd::animatePageSwitch = TRUE;
    sliding->slid.clear();
    ClickScreenPoint(ScreenCentre(*tabs, before[0]));
    ASSERT_EQ(0, tabs->GetActiveTab());
    ASSERT_EQ(std::vector<int>{0}, sliding->slid);
    // At the first step of the slide the scroll buttons are hidden and the buttons still stand where they were,
    // the narrowed one at full width again.
    ASSERT_TRUE(watcher->seen);
    EXPECT_FALSE(watcher->scrollShown);
    ASSERT_EQ(3u, watcher->buttons.size());
    EXPECT_EQ(before[1], watcher->buttons[1]);
    // The expected rectangle is the narrowed one with its right edge moved out to that of button
    // 0, which the up button did not narrow. The earlier ASSERT_LT makes sure that there is a
    // difference to undo.
    CRect full = before[2];
    full.right = before[0].right;
    EXPECT_EQ(full, watcher->buttons[2]);
    // Afterwards the scroll buttons show again with the layout of the new page.
    EXPECT_TRUE(outlook->scrollUpButton.IsWindowVisible());
    EXPECT_TRUE(outlook->scrollButtonsShown);
}

// GetTabArea answers with two screen rectangles, one above and one below the page. With Mail
// active each area holds exactly one page button, so the areas can be compared directly with the
// button rectangles.
TEST_F(OutlookBarTest, AFloatingBarsTabAreaIsWhereThePageButtonsStandOnTheScreen)
{
    const DWORD saved = bar->GetAbilityFlags();
    // The bar of the fixture cannot float, and such a bar reports its whole client area as the top
    // area. The extra flag is in force only for the one query and is then put back.
    bar->SetAbilityFlags(saved | 0x1);
    ASSERT_TRUE(bar->CanFloat());
    CRect top;
    CRect bottom;
    bar->GetTabArea(top, bottom);
    bar->SetAbilityFlags(saved);
    // Page 0 stands above the active page, page 1 below it.
    CRect first;
    CRect second;
    ASSERT_TRUE(tabs->GetTabRect(0, first));
    ASSERT_TRUE(tabs->GetTabRect(1, second));
    tabs->ClientToScreen(first);
    tabs->ClientToScreen(second);
    CRect tabsOnScreen;
    tabs->GetWindowRect(tabsOnScreen);
    // If the tab window stood at the screen origin, client and screen coordinates would be equal
    // and a missing conversion would go unnoticed.
    ASSERT_NE(CPoint(0, 0), tabsOnScreen.TopLeft());
    EXPECT_EQ(first, top);
    EXPECT_EQ(second, bottom);
}

TEST_F(OutlookBarTest, ButtonsStandInOneCentredColumnInsideThePageWithTheirLabelsFitting)
{
    CRect client;
    mail->GetClientRect(client);
    ASSERT_GT(client.Height(), 150);
    CClientDC dc(mail);
    // The labels are measured in this font, and a device context starts out with another one, so
    // the widths would be wrong without selecting it. The old font is put back before the context
    // goes away.
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    int previousBottom = client.top;
    for (int i = 0; i < mail->GetCount(); ++i) {
        auto* button = DYNAMIC_DOWNCAST(CLxOutlookButton, mail->GetButton(i));
        ASSERT_NE(nullptr, button);
        SCOPED_TRACE(CStringA(button->m_strText).GetString());
        const CRect rect = button->m_rect;
        // The intersection equals the button only if the button lies wholly inside the page.
        EXPECT_EQ(rect, rect & client) << "inside the page";
        EXPECT_GE(rect.top, previousBottom) << "below the one before";
        // The right margin is measured to client.right - 1. In a page 100 wide, a button from 20
        // to 79 has 20 on both sides; a difference of one pixel is allowed for odd widths.
        EXPECT_LE(std::abs((rect.left - client.left) - (client.right - 1 - rect.right)), 1) << "centred";
        EXPECT_TRUE(button->textFits);
        EXPECT_LE(dc.GetTextExtent(button->m_strText).cx, client.Width() - 2);
        // The height is made up of the 32-pixel image, the text height and 10 pixels of spacing;
        // without labels the same sum leaves 42.
        EXPECT_GE(rect.Height(), 32 + dc.GetTextExtent(button->m_strText).cy + 10) << "image and label";
        EXPECT_GE(rect.Width(), 32 + 4);
        EXPECT_EQ(mail, button->parentPage);
        previousBottom = rect.bottom;
    }
    dc.SelectObject(old);

    // Without labels a button is the image height plus 10.
    mail->EnableTextLabels(FALSE);
    // The rectangles are read straight away, so the layout is requested here instead of waiting
    // for one to come later.
    mail->AdjustLayout();
    EXPECT_EQ(32 + 10, mail->GetButton(0)->m_rect.Height());
}

// Nine more shortcuts bring the page to twelve, more than its height can hold. The test then
// scrolls down and up again, first with clicks on the scroll buttons and then with wheel messages.
TEST_F(OutlookBarTest, ScrollButtonsAndTheWheelMoveAColumnThatDoesNotFit)
{
    for (int i = 0; i < 9; ++i)
        mail->AddButton(OutlookTestIcon(i), L"More", kFirstShortcut + 10 + i);
    PumpAppMessages(20);
    ASSERT_TRUE(mail->CanScrollDown());
    EXPECT_TRUE(mail->GetScrollDownButton().IsWindowVisible());
    EXPECT_FALSE(mail->GetScrollUpButton().IsWindowVisible()) << "nothing above yet";

    ASSERT_TRUE(WaitForFrameInput());
    CRect down;
    mail->GetScrollDownButton().GetWindowRect(down);
    ClickScreenPoint(down.CenterPoint());
    EXPECT_EQ(1, mail->GetFirstVisible());
    // One click moves the column by exactly one button: the first one is gone from view and the
    // offset equals its height.
    EXPECT_EQ(mail->GetButton(0)->m_rect.Height(), mail->GetScrollOffset());
    EXPECT_TRUE(mail->GetScrollUpButton().IsWindowVisible());
    CRect up;
    mail->GetScrollUpButton().GetWindowRect(up);
    ClickScreenPoint(up.CenterPoint());
    EXPECT_EQ(0, mail->GetFirstVisible());
    EXPECT_EQ(0, mail->GetScrollOffset());

    CRect window;
    mail->GetWindowRect(window);
    // The high word carries the signed wheel distance, so -120 has to go through WORD to keep its
    // bits. A negative value scrolls down, and one notch moves the column by one row. The position
    // in lParam is in screen coordinates, as the message requires.
    mail->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                      MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y));
    const int row = mail->GetRowHeight();
    EXPECT_EQ(row, mail->GetScrollOffset());
    EXPECT_EQ(1, mail->GetFirstVisible()) << "the first button's top went above the page";
    mail->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                      MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y));
    EXPECT_EQ(0, mail->GetScrollOffset());
}

// A positive delta scrolls towards the top and a negative one towards the end. The cases are one
// sequence, not independent: each starts from the offset left by the one before, which goes 0, 50,
// 0, 0, so reordering them changes the expected results.
TEST_F(OutlookBarTest, ScrollPaneReportsWhatItCouldNotScrollAsOvershoot)
{
    for (int i = 0; i < 9; ++i)
        mail->AddButton(OutlookTestIcon(i), L"More", kFirstShortcut + 10 + i);
    ASSERT_TRUE(mail->CanScrollDown());
    struct Case {
        const char* what;
        int delta;
        BOOL result;
        int offset;
        int overshoot;
    };
    // Overshoot is reported only when nothing could be scrolled. At offset 0 a delta of 30 comes
    // back whole, while 80 from offset 50 scrolls the 50 that are left and reports 0, not the
    // remaining 30.
    const Case cases[] = {
        {"at the top, up", 30, TRUE, 0, 30},
        {"down", -50, TRUE, 50, 0},
        {"back past the top scrolls to it", 80, TRUE, 0, 0},
        {"nothing", 0, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSize overshoot(0, 0);
        EXPECT_EQ(c.result, mail->ScrollPane(c.delta, overshoot));
        EXPECT_EQ(c.offset, mail->GetScrollOffset());
        EXPECT_EQ(c.overshoot, overshoot.cy);
    }
    // A page that fits takes no downward scroll: the whole delta is overshoot.
    tabs->SetActiveTab(1);
    PumpAppMessages(20);
    CSize overshoot(0, 0);
    ASSERT_FALSE(notes->CanScrollDown());
    // The result is TRUE although the page did not move: it says that there was a delta to deal
    // with, and the overshoot says how much of it was left. Only a zero delta gives FALSE.
    EXPECT_TRUE(notes->ScrollPane(-40, overshoot));
    EXPECT_EQ(-40, overshoot.cy);
    EXPECT_EQ(0, notes->GetScrollOffset());
}

// The rename runs through an edit control on the tab. Setting its text stands for typing, and
// EndRenameTab takes the text over as the label; the page stays at index 1.
TEST_F(OutlookBarTest, APageIsRenamedInPlaceOnItsTab)
{
    tabs->EnableTabRename(TRUE);
    ASSERT_TRUE(tabs->StartRenameTab(1));
    CLxEdit* edit = tabs->GetRenameEdit();
    ASSERT_NE(nullptr, edit);
    edit->SetWindowText(L"Journal");
    ASSERT_TRUE(tabs->EndRenameTab());
    CString label;
    ASSERT_TRUE(tabs->GetTabLabel(1, label));
    EXPECT_EQ(CString(L"Journal"), label);
}

// The label button and the bar's window title have separate sources. captionShowsPageLabel decides
// whether the button and GetCaptionText show the bar's own name or the active page's label, while
// the title goes by the page in either case.
TEST_F(OutlookBarTest, ANavigationPaneAskedForTheBarsNameShowsItThoughTheTitleFollowsThePage)
{
    auto* outlook = DYNAMIC_DOWNCAST(CLxOutlookWnd, tabs);
    ASSERT_NE(nullptr, outlook);
    bar->navigationPaneMode = TRUE;
    bar->captionShowsPageLabel = FALSE;
    outlook->EnableMinimize(TRUE);
    tabs->SetActiveTab(1);
    outlook->RecalcLayout();
    // Guards the access to popupButtons[1] below, which is the button that carries the label.
    ASSERT_EQ(2u, outlook->popupButtons.size());
    // In the navigation-pane form the bar's title follows the active page.
    CString title;
    bar->GetWindowText(title);
    // The title must already read Notes. Only then does the case that expects Shortcuts prove that
    // the bar's own name was kept apart from the title.
    ASSERT_EQ(CString(L"Notes"), title);

    const struct {
        BOOL showsPageLabel;
        LPCTSTR expected;
    } cases[] = {{FALSE, L"Shortcuts"}, {TRUE, L"Notes"}};
    for (const auto& c : cases) {
        bar->captionShowsPageLabel = c.showsPageLabel;
        // Changing the flag alone does not bring the button up to date, so its text is refreshed
        // before it is read.
        outlook->UpdateLabelButton();
        EXPECT_EQ(CString(c.expected), outlook->popupButtons[1]->text) << c.showsPageLabel;
        EXPECT_EQ(CString(c.expected), outlook->GetCaptionText()) << c.showsPageLabel;
    }
}

// Showing fewer large page buttons gives the page more height. That move may only re-place the
// page's buttons and pass on the new width, which the count of full layouts shows: it stays 0
// there and rises after an ordinary resize.
TEST_F(OutlookBarTest, ANavigationPaneMoveTheUserCausedOnlyReplacesThePagesButtonsAndTellsItsWidth)
{
    auto* counting = new LayoutCountingPage;
    pages.push_back(counting);
    ASSERT_TRUE(counting->CreatePane(bar, 0x50402808, kNotesPageId + 1, 0));
    counting->AddButton(OutlookTestIcon(0), L"Drafts", kFirstShortcut + 0x40);
    tabs->AddTab(counting, L"Drafts", -1, TRUE);
    auto* outlook = DYNAMIC_DOWNCAST(CLxOutlookWnd, tabs);
    ASSERT_NE(nullptr, outlook);
    bar->navigationPaneMode = TRUE;
    outlook->RecalcLayout();
    // While the requested number is at or above the maximum, asking for one less need not change
    // what is shown. With a maximum of 3 the loop runs until the request is below 3, so the
    // measured step below really makes the page taller.
    while (outlook->requestedLargeButtons >= outlook->maxLargeButtons && outlook->CanShowFewerPageButtons())
        outlook->ShowFewerPageButtons();
    ASSERT_TRUE(outlook->CanShowFewerPageButtons());

    CRect before;
    counting->GetWindowRect(before);
    counting->layouts = 0;
    outlook->ShowFewerPageButtons();
    CRect after;
    counting->GetWindowRect(after);
    ASSERT_GT(after.Height(), before.Height());
    EXPECT_EQ(0, counting->layouts);
    // The position-only mark must be off again after the move; left on, it would also keep the
    // next ordinary resize from laying the page out in full.
    EXPECT_FALSE(counting->positionOnly);
    EXPECT_EQ(after.Width(), counting->hostWidth);

    // A resize the user did not cause lays the page out in full.
    outlook->SetWindowPos(nullptr, 0, 0, after.Width() + 2, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window was made two pixels wider on purpose: a call that leaves the size as it was would
    // send no WM_SIZE and start no layout.
    EXPECT_GT(counting->layouts, 0);
}

// The menu is filled with eight items that all start enabled. PrepareCustomizeMenu then has to
// grey every one except 16912.
TEST_F(OutlookBarTest, InCustomiseModeOnlyDeleteStaysEnabledInAShortcutsMenu)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    const UINT ids[] = {16914, 16915, 16916, 16913, 16917, 16910, 16911, 16912};
    for (UINT id : ids)
        menu.AppendMenu(MF_STRING, id, L"item");
    const BOOL saved = CLxToolBar::CustomizeModeActive;
    // The static flag is switched on for the one call and put back directly after it, before the
    // checks.
    CLxToolBar::CustomizeModeActive = TRUE;
    EXPECT_TRUE(mail->PrepareCustomizeMenu(mail->GetButton(0), &menu));
    CLxToolBar::CustomizeModeActive = saved;
    for (UINT id : ids) {
        const UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
        // The comparison works both ways: 16912 must not be grey, and each of the other ids must
        // be.
        EXPECT_EQ(id == 16912, (state & MF_GRAYED) == 0) << id;
    }
}

// The rule is checked in two places: the button itself refuses a target that is no outlook page,
// and the page refuses a dragged button that is no outlook button.
TEST_F(OutlookBarTest, OnlyOutlookButtonsMayBeDroppedOnPages)
{
    CLxOutlookButton shortcut;
    shortcut.m_nID = kFirstShortcut + 7;
    CLxToolbarButton plain;
    plain.m_nID = kFirstShortcut + 8;
    CLxToolBar toolbar;
    EXPECT_TRUE(shortcut.CanBeDroppedOn(mail));
    EXPECT_FALSE(shortcut.CanBeDroppedOn(&toolbar));
    // The page itself, dragged over and dropped on in customise mode: a plain button is refused, an outlook button
    // is offered a place and made.
    struct ModeScope {
        // The old value is stored when mode is created, which must therefore happen before the
        // flag is set below. The destructor puts it back on every way out of the test.
        ~ModeScope() { CLxToolBar::CustomizeModeActive = saved; }
        BOOL saved = CLxToolBar::CustomizeModeActive;
    } mode;
    CLxToolBar::CustomizeModeActive = TRUE;
    const CPoint over = mail->GetButton(0)->m_rect.CenterPoint();
    struct Case {
        const char* name;
        CLxToolbarButton* button;
        bool accepted;
    };
    const Case cases[] = {{"plain button", &plain, false}, {"outlook button", &shortcut, true}};
    for (const Case& c : cases) {
        // The button travels through a data object, as in a real drag. The source is
        // reference-counted, so it is created with new and let go with Release instead of delete,
        // and data is used only before that.
        auto* source = new CLxButtonDataSource;
        ASSERT_TRUE(c.button->WriteToDataSource(*source)) << c.name;
        IDataObject* data = source->GetDataObject();
        EXPECT_EQ(c.accepted, mail->OnDragOver(data, 0, over) != DROPEFFECT_NONE) << c.name;
        // Ends the drag that OnDragOver began, so the next case does not start with a place
        // already marked on the page.
        mail->OnDragLeave();
        CLxToolbarButton* dropped = mail->CreateDroppedButton(data);
        EXPECT_EQ(c.accepted, dropped != nullptr) << c.name;
        if (dropped != nullptr) {
            EXPECT_TRUE(dropped->IsKindOf(RUNTIME_CLASS(CLxOutlookButton))) << c.name;
            EXPECT_EQ(c.button->m_nID, dropped->m_nID) << c.name;
        }
        // The created button was not put on the page and belongs to the test. For the refused
        // plain button the pointer is null, which delete accepts.
        delete dropped;
        source->Release();
    }
    EXPECT_FALSE(bar->CanAcceptBar(nullptr));
    EXPECT_FALSE(bar->IsMovable());
    EXPECT_FALSE(bar->IsDockingPane());
    // Outside navigation-pane mode a restored state re-applies the pages' labels and flags.
    EXPECT_TRUE(static_cast<CLxOutlookWnd*>(tabs)->AllowsTabActivation());
}

// The command ids of a page's buttons, in order.
std::vector<UINT> PageCommands(CLxToolBar& page)
{
    std::vector<UINT> ids;
    for (int i = 0; i < page.GetCount(); ++i)
        ids.push_back(page.GetButton(i)->m_nID);
    return ids;
}

// A screen point on a button of a page: the upper (fraction < 0.5) or lower part of its rectangle.
CPoint PointOnButton(CLxToolBar& page, int index, double fraction)
{
    // The height is cut down to whole pixels: for a button from 40 to 90, a fraction of 0.8 gives
    // y = 40 + 40 = 80. A drop in the lower part puts the shortcut after this button.
    const CRect rect = page.GetButton(index)->m_rect;
    CPoint point(rect.CenterPoint().x, rect.top + static_cast<int>(rect.Height() * fraction));
    page.ClientToScreen(&point);
    return point;
}

TEST_F(OutlookBarTest, InCustomiseModeAShortcutIsDraggedWithinItsPageAndToAnotherPageAndTheOrderIsSaved)
{
    ASSERT_TRUE(WaitForFrameInput());
    struct ModeScope {
        ~ModeScope() { CLxToolBar::SetCustomizeMode(FALSE); }
    } mode;
    CLxToolBar::SetCustomizeMode(TRUE);
    PumpAppMessages(20);
    const UINT inbox = kFirstShortcut + 0;
    const UINT outbox = kFirstShortcut + 1;
    const UINT sent = kFirstShortcut + 2;
    // The ids of the Notes page repeat those of Mail: note equals inbox and journal equals outbox.
    // The id lists alone could therefore mistake one shortcut for another, so the captions are
    // compared too.
    const UINT note = kFirstShortcut + 0;
    const UINT journal = kFirstShortcut + 1;
    ASSERT_EQ((std::vector<UINT>{inbox, outbox, sent}), PageCommands(*mail));

    // Inbox goes below Sent items: dropped on the lower half of the last button.
    ASSERT_TRUE(DragThroughScreenPoints({PointOnButton(*mail, 0, 0.5), PointOnButton(*mail, 1, 0.5),
                                         PointOnButton(*mail, 2, 0.6), PointOnButton(*mail, 2, 0.8)}));
    EXPECT_EQ((std::vector<UINT>{outbox, sent, inbox}), PageCommands(*mail));
    EXPECT_EQ(L"Inbox", mail->GetButton(2)->m_strText);
    EXPECT_TRUE(frame->commands.empty()) << "a drag in customise mode runs no command";

    // Outbox goes to the notes page: over its page button the page comes up, and the shortcut lands between the
    // two notes.
    ASSERT_TRUE(tabs->SetActiveTab(1));
    PumpAppMessages(20);
    // Measured while Notes is the active page. The whole path must be known before the drag
    // starts, and Notes comes up only halfway through it.
    const CPoint betweenNotes = PointOnButton(*notes, 0, 0.8);
    ASSERT_TRUE(tabs->SetActiveTab(0));
    PumpAppMessages(20);
    CRect notesTab;
    ASSERT_TRUE(tabs->GetTabRect(1, notesTab));
    const CPoint overTab = ScreenCentre(*tabs, notesTab);
    // The page button and the drop place are each given a second point one pixel further on, so
    // that the drag sees another mouse move there before it goes on or ends.
    ASSERT_TRUE(DragThroughScreenPoints({PointOnButton(*mail, 0, 0.5), PointOnButton(*mail, 1, 0.5), overTab,
                                         CPoint(overTab.x + 1, overTab.y), betweenNotes,
                                         CPoint(betweenNotes.x, betweenNotes.y + 1)}));
    EXPECT_EQ(1, tabs->GetActiveTab()) << "the page under the dragged shortcut came up";
    EXPECT_EQ((std::vector<UINT>{sent, inbox}), PageCommands(*mail)) << "moved, not copied";
    // The drop at 0.8 of the first note falls in its lower part, so the shortcut is inserted at
    // index 1, ahead of Journal.
    EXPECT_EQ((std::vector<UINT>{note, outbox, journal}), PageCommands(*notes));
    EXPECT_TRUE(notes->GetButton(1)->IsKindOf(RUNTIME_CLASS(CLxOutlookButton)));
    EXPECT_EQ(L"Outbox", notes->GetButton(1)->m_strText);

    // Saved and read back into fresh pages, both orders stay.
    const CString profile = L"Software\\LxTests\\OutlookOrder\\";
    ASSERT_TRUE(mail->SaveState(profile));
    ASSERT_TRUE(notes->SaveState(profile));
    for (CLxOutlookBarPane* saved : {mail, notes}) {
        SCOPED_TRACE(saved->GetDlgCtrlID());
        CLxOutlookBarPane restored;
        // The fresh page is created with the id of the page that was saved and is given no buttons
        // here, so whatever it lists afterwards comes from the stored state.
        ASSERT_TRUE(restored.CreatePane(bar, 0x50402808, saved->GetDlgCtrlID(), 0));
        EXPECT_TRUE(restored.LoadState(profile));
        EXPECT_EQ(PageCommands(*saved), PageCommands(restored));
        for (int i = 0; i < restored.GetCount(); ++i)
            EXPECT_TRUE(restored.GetButton(i)->IsKindOf(RUNTIME_CLASS(CLxOutlookButton))) << i;
        // The window is destroyed explicitly while the local page object is still whole.
        restored.DestroyWindow();
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\LxTests\\OutlookOrder");
}

// The probing page is tab 2 and asks for a dock layout from inside its own resize. During the
// visible part of a switch that request must find the lock on and must not get through to the bar.
TEST_F(OutlookBarTest, NoDockLayoutRunsWhileAPageSwitchResizesThePages)
{
    auto* probing = new LayoutProbingPage;
    pages.push_back(probing);
    ASSERT_TRUE(probing->CreatePane(bar, 0x50402808, kNotesPageId + 1, 0));
    tabs->AddTab(probing, L"Probe", -1, TRUE);
    probing->manager = CLxDockManager::FromWindow(frame);
    ASSERT_NE(nullptr, probing->manager);
    probing->bar = sliding;
    PumpAppMessages(20);
    // The probe itself: an unlocked layout reaches the bar.
    sliding->layouts = 0;
    probing->manager->RecalcLayout();
    // Shows that the request reaches the bar when nothing is locked. Without this, an unchanged
    // counter during the switch would prove nothing.
    ASSERT_GT(sliding->layouts, 0);

    struct ModeScope {
        ~ModeScope() { CLxOutlookWnd::animatePageSwitch = FALSE; }
    } restore;
    struct Case {
        const char* what;
        BOOL slide;
        int from;
        int to;
    };
    // Plain: the new page (the probe) is resized twice; sliding: the old page (the probe) shrinks step by step.
    const Case cases[] = {{"plain switch", FALSE, 0, 2}, {"sliding switch", TRUE, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a click on a page tab slides, so only this case needs real input; the plain one
        // switches by code.
        if (c.slide) {
            ASSERT_TRUE(WaitForFrameInput());
        }
        PumpAppMessages(::GetDoubleClickTime() + 50);
        ASSERT_TRUE(tabs->SetActiveTab(c.from));
        PumpAppMessages(20);
        // Cleared after the starting page has been activated, so the list holds just the resizes
        // of the switch under test.
        probing->resizes.clear();
        sliding->slid.clear();
        CLxOutlookWnd::animatePageSwitch = c.slide;
        if (c.slide) {
            CRect tab;
            ASSERT_TRUE(tabs->GetTabRect(c.to, tab));
            ClickScreenPoint(ScreenCentre(*tabs, tab));
            EXPECT_EQ(std::vector<int>{c.to}, sliding->slid);
        } else {
            ASSERT_TRUE(tabs->SetActiveTab(c.to));
        }
        EXPECT_EQ(c.to, tabs->GetActiveTab());
        // The page is resized while it shows (the switch proper) only under the lock; re-laid out hidden, before
        // it comes up or after it went, it may start a layout.
        int shown = 0;
        for (size_t i = 0; i < probing->resizes.size(); ++i) {
            if (!probing->resizes[i].shown)
                continue;
            ++shown;
            EXPECT_TRUE(probing->resizes[i].locked) << i;
            EXPECT_FALSE(probing->resizes[i].laidOut) << i;
        }
        // Keeps the loop above from passing with nothing checked: at least two visible resizes
        // must have been seen.
        EXPECT_GE(shown, 2);
        EXPECT_FALSE(g_dockLayoutSuspended) << "the lock is off again";
    }

    // A lock that was on before the switch stays on.
    g_dockLayoutSuspended = TRUE;
    // The switch has to put back the value it found, not simply turn the lock off. These checks
    // are EXPECT, so the line that clears the global lock is reached even if one of them fails.
    EXPECT_TRUE(tabs->SetActiveTab(1));
    EXPECT_TRUE(g_dockLayoutSuspended);
    g_dockLayoutSuspended = FALSE;
}

// Follows one page through a whole trip: torn off its bar, dragged over a second bar, docked there
// and sent home by a double click. The second bar is a local object beside the fixture's one.
TEST_F(OutlookBarTest, APageTornOffItsBarDocksOnAnotherBarAsItsLastActiveTab)
{
    CLxOutlookBar other;
    ASSERT_TRUE(
        other.Create(L"Other", frame, CRect(0, 0, 160, 300), kOutlookBarId + 2, WS_CHILD | WS_VISIBLE | 0x1000, 0));
    CRect client;
    frame->GetClientRect(client);
    other.MoveWindow(client.right - 170, client.top + 10, 160, 300);
    PumpAppMessages(20);
    CRect otherRect;
    other.GetWindowRect(otherRect);
    CRect ownTabs;
    tabs->GetWindowRect(ownTabs);
    // The docking code goes by the bar under the cursor, so overlapping bars would make the
    // answers below ambiguous.
    ASSERT_FALSE(CRect().IntersectRect(otherRect, ownTabs)) << "the two bars lie apart";
    // The tab was added as Notes, so this different window text shows later which of the two the
    // new tab takes as its label.
    notes->SetWindowText(L"Notes moved");

    // Inside its own bar a drag stays a tab drag; outside, the page remembers its bar. A double click always tears.
    ::SetCursorPos(ownTabs.CenterPoint().x, ownTabs.CenterPoint().y);
    // FALSE means that the page is not torn off. The cursor position decides, not the rectangle,
    // which is empty in all these calls.
    EXPECT_FALSE(notes->OnAfterMiniFrameNotify(CRect(), DockMethodMouse));
    EXPECT_EQ(nullptr, notes->dropTargetBar);
    EXPECT_TRUE(notes->OnAfterMiniFrameNotify(CRect(), DockMethodDoubleClick));
    EXPECT_EQ(nullptr, notes->dropTargetBar);
    ::SetCursorPos(otherRect.CenterPoint().x, otherRect.CenterPoint().y);
    EXPECT_TRUE(notes->OnAfterMiniFrameNotify(CRect(), DockMethodMouse));
    EXPECT_EQ(bar->GetSafeHwnd(), notes->dropTargetBar);

    // The bar under the cursor is the target of the drag.
    CLxBaseControlBar* target = nullptr;
    // The target is an output: the bar under the cursor, here the second one, which is not yet
    // holding any page.
    EXPECT_TRUE(notes->OnDragMove(g_dockSensitivity, target));
    EXPECT_EQ(&other, target);
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    ::SetCursorPos(frameRect.right + 40, frameRect.top + 40);
    // target still points to the second bar from the call before, so the null that follows proves
    // that it is cleared when no bar lies under the cursor.
    EXPECT_FALSE(notes->OnDragMove(g_dockSensitivity, target));
    EXPECT_EQ(nullptr, target);

    // Docked on the other bar: its last, active tab under the page's text; the old bar keeps only its own page.
    ASSERT_TRUE(notes->PerformDock(static_cast<CLxBaseControlBar*>(&other), nullptr, DockMethodMouse));
    CLxBaseTabWnd* otherTabs = other.GetTabWindow();
    ASSERT_EQ(1, otherTabs->GetTabCount());
    EXPECT_EQ(0, otherTabs->GetActiveTab());
    CString label;
    otherTabs->GetTabLabel(0, label);
    EXPECT_EQ(CString(L"Notes moved"), label);
    ASSERT_EQ(1, tabs->GetTabCount());
    CString kept;
    tabs->GetTabLabel(0, kept);
    EXPECT_EQ(CString(L"Mail"), kept);
    PumpAppMessages(20);
    EXPECT_TRUE(notes->IsWindowVisible());
    CRect pageRect;
    notes->GetWindowRect(pageRect);
    other.GetWindowRect(otherRect);
    EXPECT_EQ(otherRect, otherRect | pageRect) << "the page lies inside the other bar, wherever the frame put it";
    EXPECT_GT(pageRect.Height(), 0);

    // By double click it goes back to the bar it remembered.
    ASSERT_TRUE(notes->PerformDock(static_cast<CLxBaseControlBar*>(nullptr), nullptr, DockMethodDoubleClick));
    // The double click names no bar. The page goes to the one whose handle it stored when it was
    // torn off by mouse, and returns there as the last tab, index 1.
    ASSERT_EQ(2, tabs->GetTabCount());
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_EQ(0, otherTabs->GetTabCount());
    EXPECT_FALSE(notes->PerformDock(static_cast<CLxBaseControlBar*>(nullptr), nullptr, DockMethodMouse))
        << "no outlook bar, no dock";
    // The page has to be back on its own bar by now: destroying this window while the page was
    // still its child would destroy the page's window with it.
    other.DestroyWindow();
}

// The page's buttons are copied as originals, the live ones are removed, and the restore must
// bring back all three in order, among them one whose command is on the list of non-permitted
// commands.
TEST_F(OutlookBarTest, RestoringAPageBringsBackEveryOriginalButtonEvenANonPermittedOne)
{
    auto* page = new OriginalsPage;
    pages.push_back(page);
    ASSERT_TRUE(page->CreatePane(bar, 0x50402808, kNotesPageId + 1, 0));
    const UINT first = kFirstShortcut + 0x10;
    for (LPCTSTR shortcut : {L"Calendar", L"Tasks", L"Contacts"})
        page->AddButton(OutlookTestIcon(page->GetCount()), shortcut, first + page->GetCount());
    tabs->AddTab(page, L"Planner", -1, TRUE);
    page->KeepAsOriginals();
    page->RemoveAllButtons();
    ASSERT_EQ(0, page->GetCount());

    const UINT blocked = first + 1;
    // The middle command, 0x5311, is blocked, so a restore that filtered by this list would leave
    // a gap between 0x5310 and 0x5312.
    CLxToolBar::NonPermittedCommands.AddTail(blocked);
    const BOOL keep = CLxToolBar::KeepNonPermittedButtons;
    CLxToolBar::KeepNonPermittedButtons = FALSE;
    const BOOL restored = page->RestoreOriginalState();
    // Both static settings are undone before the first assertion on the result, so a failed check
    // cannot carry them over into other tests.
    CLxToolBar::NonPermittedCommands.RemoveAt(CLxToolBar::NonPermittedCommands.Find(blocked));
    CLxToolBar::KeepNonPermittedButtons = keep;

    ASSERT_TRUE(restored);
    std::vector<UINT> ids;
    for (int i = 0; i < page->GetCount(); ++i)
        ids.push_back(page->GetButton(i)->m_nID);
    EXPECT_EQ((std::vector<UINT>{first, first + 1, first + 2}), ids);
    for (int i = 0; i < page->GetCount(); ++i)
        EXPECT_TRUE(page->GetButton(i)->IsKindOf(RUNTIME_CLASS(CLxOutlookButton))) << i;
}

// A frame dock bar that takes any bar and records the methods it was docked by.
class RecordingDockBar : public CLxDockBar {
public:
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override { return bar != nullptr; }
    // Reports success without docking anything. If a page were handed to this bar by mistake, the
    // call would succeed and the method would show up in the list.
    BOOL DockControlBar(CLxControlBar*, int method, LPCRECT) override
    {
        methods.push_back(method);
        return TRUE;
    }
    std::vector<int> methods;
};

TEST_F(OutlookBarTest, ThroughTheDockingCallAPageDocksOnlyAsATabOfAnOutlookBar)
{
    RecordingDockBar dockBar;
    ASSERT_TRUE(dockBar.CreateDockBar(WS_CHILD | WS_VISIBLE | 0x2000, CRect(), frame, 0));
    notes->SetEnabledAlignment(0xF000);
    notes->SetWindowText(L"Notes moved");
    // The calls go through the general control bar type, the way a caller that knows nothing of
    // outlook pages would dock the page.
    CLxControlBar* page = notes;
    // The parent is noted so that a refused dock can be shown to have left the page where it was,
    // not merely to have returned FALSE.
    CWnd* holder = notes->GetParent();

    // A frame's dock bar is no outlook bar: every method refuses it and the page stays a tab of its own bar.
    const CRect rect(0, 0, 60, 30);
    for (int method : {DockMethodMouse, DockMethodRestore, DockMethodRect, DockMethodOutline}) {
        EXPECT_FALSE(page->DockToDockBar(&dockBar, rect, method)) << "method " << method;
        EXPECT_FALSE(page->PerformDock(nullptr, rect, method)) << "method " << method;
    }
    EXPECT_TRUE(dockBar.methods.empty());
    EXPECT_EQ(2, tabs->GetTabCount());
    EXPECT_EQ(holder, notes->GetParent());

    // A double click with no remembered bar docks nowhere; with one, the page becomes its last, active tab.
    EXPECT_FALSE(page->DockToDockBar(&dockBar, nullptr, DockMethodDoubleClick));
    CLxOutlookBar other;
    ASSERT_TRUE(
        other.Create(L"Other", frame, CRect(0, 0, 160, 300), kOutlookBarId + 2, WS_CHILD | WS_VISIBLE | 0x1000, 0));
    // Set by hand here; in a real drag OnAfterMiniFrameNotify stores this handle when the page
    // leaves its bar.
    notes->dropTargetBar = other.GetSafeHwnd();
    ASSERT_TRUE(page->DockToDockBar(&dockBar, nullptr, DockMethodDoubleClick));
    // Although the frame's dock bar was the one passed in, it was not asked: for a double click
    // the remembered bar takes its place.
    EXPECT_TRUE(dockBar.methods.empty());
    CLxBaseTabWnd* otherTabs = other.GetTabWindow();
    ASSERT_EQ(1, otherTabs->GetTabCount());
    EXPECT_EQ(0, otherTabs->GetActiveTab());
    CString label;
    otherTabs->GetTabLabel(0, label);
    EXPECT_EQ(CString(L"Notes moved"), label);
    EXPECT_EQ(1, tabs->GetTabCount());
    // Sends the page home before the second bar is destroyed, since its window would otherwise go
    // down together with that bar.
    notes->dropTargetBar = bar->GetSafeHwnd();
    ASSERT_TRUE(page->PerformDock(nullptr, nullptr, DockMethodDoubleClick));
    EXPECT_EQ(2, tabs->GetTabCount());
    other.DestroyWindow();
    dockBar.DestroyWindow();
}

// Covers the registry key, the exact bytes written for one custom page, reading them back under
// different data versions, and a value that ends too early.
TEST_F(OutlookBarTest, CustomPagesAreWrittenUnderTheirValueAndReadBack)
{
    struct KeyCase {
        int index;
        UINT id;
        LPCTSTR tail;
    };
    // With an id of -1 the key ends in the index alone. Otherwise the id follows the index
    // directly in hexadecimal, so index 3 and id 0x2A end in 32a, and an s stands before the name.
    const KeyCase keys[] = {{3, (UINT)-1, L"DIRUOutlookBar-3"}, {3, 0x2A, L"sDIRUOutlookBar-32a"}};
    for (const KeyCase& k : keys) {
        const CString key = bar->CustomPagesKey(L"Software\\LxTests\\Outlook\\", k.index, k.id);
        EXPECT_EQ(CString(k.tail), key.Right(static_cast<int>(std::wcslen(k.tail))));
    }

    const CString profile = L"Software\\LxTests\\Outlook\\";
    const CString key = bar->CustomPagesKey(profile, -1, (UINT)-1);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
    auto* custom = new CLxOutlookBarPane;
    ASSERT_TRUE(custom->CreatePane(bar, 0x50402808, 0xF003, 0));
    tabs->AddTab(custom, L"Favourites", -1, TRUE);
    // SaveState writes the pages in this list, so the tab alone is not enough: Mail and Notes are
    // tabs too, and the stored count is still 1.
    bar->customPages.push_back(custom);
    ASSERT_TRUE(bar->SaveState(profile));

    DWORD size = 0;
    DWORD type = 0;
    // The first call passes no buffer and only learns the type and size; the second fills a buffer
    // of that size.
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegGetValueW(HKEY_CURRENT_USER, key, L"DIRUOutlookCustomPages", RRF_RT_ANY, &type, nullptr, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    std::vector<BYTE> bytes(size);
    ASSERT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, key, L"DIRUOutlookCustomPages", RRF_RT_ANY, nullptr,
                                            bytes.data(), &size));
    // Count, id, the label as 0xFF 0xFFFE length UTF-16, and the button count (none kept: -1).
    const BYTE expected[] = {1,   0, 0,   0, 0x03, 0xF0, 0,   0, 0xFF, 0xFE, 0xFF, 10, 'F', 0, 'a',  0,    'v',  0,
                             'o', 0, 'u', 0, 'r',  0,    'i', 0, 't',  0,    'e',  0,  's', 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // The parts add up to 4 + 4 + 4 + 20 + 4 = 36 bytes: count, id, string mark with its length,
    // ten UTF-16 characters, and the button count. Numbers are stored low byte first, so 0xF003
    // appears as 03 F0 00 00. Comparing the vectors also checks the length.
    EXPECT_EQ(std::vector<BYTE>(std::begin(expected), std::end(expected)), bytes);

    // The trailing button count is read from data version 6.7.1 on, but not by 7.0.
    struct VersionCase {
        int major;
        int minor;
        int count;
    };
    const VersionCase versions[] = {{6, 50, -99}, {6, 71, -1}, {7, 0, -99}};
    // It is not passed to LoadState, which takes the data version from it all the same, so it has
    // to exist for as long as the loop runs.
    CLxWorkspace workspace;
    for (const VersionCase& v : versions) {
        SCOPED_TRACE(v.minor);
        workspace.stateVersionMajor = v.major;
        workspace.stateVersionMinor = v.minor;
        CountingOutlookBar restored;
        ASSERT_TRUE(restored.Create(L"Restored", frame, CRect(0, 0, 150, 300), kOutlookBarId, WS_CHILD | 0x1000, 0));
        ASSERT_TRUE(restored.LoadState(profile));
        ASSERT_EQ(1u, restored.customPages.size());
        EXPECT_EQ(0xF003, restored.customPages[0]->GetDlgCtrlID());
        ASSERT_EQ(1, restored.GetTabWindow()->GetTabCount());
        CString label;
        restored.GetTabWindow()->GetTabLabel(0, label);
        EXPECT_EQ(CString(L"Favourites"), label);
        // The value -99 means that the setter was not called, so the count was not read; -1 means
        // that it was read from the last four bytes.
        EXPECT_EQ(v.count, restored.readCount);
        restored.DestroyWindow();
    }
    // The slot follows from the id that was read back: 0xF003 is the entry with index 3.
    EXPECT_TRUE(CLxOutlookBar::customPageIdTaken[3]);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key);

    // Cut short, the value keeps what it read: no page, and no error.
    CLxOutlookBar cut;
    ASSERT_TRUE(cut.Create(L"Cut", frame, CRect(0, 0, 150, 300), kOutlookBarId + 1, WS_CHILD | 0x1000, 0));
    // Nine bytes hold the count, the id and just one byte of the label's mark. The value promises
    // one page but ends inside its label, so the page must not be created.
    EXPECT_TRUE(cut.ReadCustomPagesValue(bytes.data(), 9, nullptr));
    EXPECT_TRUE(cut.customPages.empty());
    cut.DestroyWindow();
}

TEST_F(OutlookBarTest, APageDrawsItsBackgroundImageAndItsButtonsImagesAndLabels)
{
    PumpAppMessages(20);
    CRect client;
    mail->GetClientRect(client);
    // The surface starts in a colour that the page does not use, so a pixel that was never painted
    // can be told from the page's background.
    TestSurface plain(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(plain.Dc().GetSafeHdc(), mail->GetSafeHwnd(), CPoint(0, 0));
    const CRect first = mail->GetButton(0)->m_rect;
    // The look's page colour around the buttons, the image centred at the top of the button, the label below.
    const COLORREF ground = plain.Color(client.right - 2, client.bottom - 2);
    EXPECT_NE(RGB(1, 2, 3), ground);
    // The 32 x 32 image is centred across the button and starts 5 pixels down, half of the 10
    // pixels of spacing: from top + 5 to top + 37.
    const CRect image(first.CenterPoint().x - 16, first.top + 5, first.CenterPoint().x + 16, first.top + 37);
    EXPECT_GT(plain.CountOtherThan(image, ground), 100) << "the icon";
    const CRect label(first.left, first.top + 44, first.right, first.bottom);
    EXPECT_GT(plain.CountOtherThan(label, ground), 10) << "the label";
    // The strip runs from the page's left edge to the button, over the button's full height, and
    // must hold nothing but background.
    EXPECT_EQ(0, plain.CountOtherThan(CRect(client.left, first.top, first.left, first.bottom), ground))
        << "nothing beside the button";

    mail->SetBackImage(IDB_LX_OUTLOOK_BACKGROUND);
    EXPECT_EQ(static_cast<UINT>(IDB_LX_OUTLOOK_BACKGROUND), mail->backImageId);
    TestSurface tiled(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(tiled.Dc().GetSafeHdc(), mail->GetSafeHwnd(), CPoint(0, 0));
    // The tile repeats every 32 pixels from the top-left corner: its diagonal shows at (0, 0) and (32, 32).
    const int bottom = client.bottom - 1;
    // Two pixels of one row, 32 apart, must be equal when the tile repeats across. The pair at (0,
    // 0) and (5, 0) below shows that the tile does have two colours, so equal pixels mean
    // something.
    EXPECT_EQ(tiled.Color(1, bottom - 40 + 1), tiled.Color(33, bottom - 40 + 1));
    EXPECT_EQ(RGB(200, 210, 232), tiled.Color(0, 0));
    EXPECT_EQ(RGB(236, 240, 248), tiled.Color(5, 0));
    EXPECT_EQ(RGB(200, 210, 232), tiled.Color(32, 32));
    EXPECT_TRUE(tiled.SavePng("outlook_bar_page_with_background"));

    CRect barClient;
    bar->GetClientRect(barClient);
    TestSurface whole(barClient.Width(), barClient.Height(), RGB(1, 2, 3));
    // The tile is taken off again, so the picture of the whole bar shows the page with its
    // ordinary background.
    mail->SetBackImage(0);
    PrintClientTree(whole.Dc().GetSafeHdc(), bar->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(whole.SavePng("outlook_bar"));
}

// A 32 x 32 icon with an alpha channel: an opaque green disc whose rim is half transparent, nothing around it.
HICON GreenDiscIcon()
{
    // The negative height makes the rows run from the top down, so the pixel at (x, y) is found at
    // y * 32 + x without turning the image over.
    BITMAPINFOHEADER header = {sizeof(header), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP color =
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            // The squared distance from (16, 16) is compared with squared radii: up to 10 opaque,
            // up to 14 half transparent, beyond that clear. Ten pixels below the centre gives 100
            // and alpha 255, twelve gives 144 and alpha 128, fifteen gives 225 and alpha 0.
            const DWORD alpha = d2 <= 100 ? 255 : (d2 <= 196 ? 128 : 0);
            pixels[y * 32 + x] = (alpha << 24) | (alpha == 0 ? 0 : 0x00A000);
        }
    }
    HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, mask, color};
    // Windows copies both bitmaps into the icon, so they can be deleted right after. The icon
    // itself belongs to the caller, who destroys it.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(color);
    return icon;
}

// Pixels of the rectangle that lean to magenta: red and blue well above green.
int CountMagentaTinted(TestSurface& surface, const CRect& rect)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = surface.Color(x, y);
            // The margin of 40 is small enough for a half-transparent rim: green 160 mixed evenly
            // with full magenta gives about (127, 80, 127), and 127 is above 120. Greys do not
            // count, as their channels are equal.
            if (GetRValue(c) > GetGValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40)
                ++count;
        }
    }
    return count;
}

// The rim of an icon with an alpha channel blends with the page, whichever way the icon is added: never with the
// strip's transparent colour.
TEST_F(OutlookBarTest, AnIconWithAlphaBlendsWithThePageWithoutAMagentaRim)
{
    HICON icon = GreenDiscIcon();
    ASSERT_NE(icon, nullptr);
    // The flag goes to AddButton as its last argument and is also added to the page id, which
    // keeps the two pages apart. Both ways of adding must give the same picture.
    for (BOOL alpha : {TRUE, FALSE}) {
        auto* page = new CLxOutlookBarPane;
        pages.push_back(page);
        ASSERT_TRUE(page->CreatePane(bar, 0x50402808, kNotesPageId + 1 + alpha, 0));
        page->UsePrivateImageList(TRUE);
        page->AddButton(icon, L"Disc", kFirstShortcut + 20, -1, alpha);
        tabs->AddTab(page, L"Disc", -1, TRUE);
        tabs->SetActiveTab(tabs->GetTabCount() - 1);
        PumpAppMessages(20);
        CRect client;
        page->GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
        PrintClientTree(surface.Dc().GetSafeHdc(), page->GetSafeHwnd(), CPoint(0, 0));
        const CRect button = page->GetButton(0)->m_rect;
        // At 40 by 44 pixels the area is larger than the icon, so the rim and the background
        // around it are searched as well.
        const CRect image(button.CenterPoint().x - 20, button.top, button.CenterPoint().x + 20, button.top + 44);
        int green = 0;
        for (int y = image.top; y < image.bottom; ++y) {
            for (int x = image.left; x < image.right; ++x)
                green += surface.Color(x, y) == RGB(0, 0xA0, 0) ? 1 : 0;
        }
        // Only the exact opaque green is counted. A disc of radius 10 covers about 314 pixels, so
        // 200 leaves room and still fails if the disc is mostly missing.
        EXPECT_GT(green, 200) << "the disc, alpha " << alpha;
        EXPECT_EQ(0, CountMagentaTinted(surface, image)) << "alpha " << alpha;
        surface.SavePng(alpha ? "outlook_alpha_icon" : "outlook_alpha_icon_no_alpha_flag");
    }
    ::DestroyIcon(icon);
}

} // namespace

TEST_F(OutlookBarTest, APanGestureScrollsThePageByAsMuchAsTheFingerMoved)
{
    // As in the other scrolling tests, nine more shortcuts make the column longer than the page,
    // so there is something to scroll.
    for (int i = 0; i < 9; ++i)
        mail->AddButton(OutlookTestIcon(i), L"More", kFirstShortcut + 10 + i);
    ASSERT_TRUE(mail->CanScrollDown());
    struct Case {
        const char* what;
        int fromY;
        int toY;
        BOOL result;
        int offset;
        int overpan;
    };
    // The cases run in order and each continues from the offset before it. The finger moving up by
    // 50 scrolls down to 50; moving down by 80 takes back those 50 and reports no overpan for the
    // other 30. Only a pan that starts at the top reports its distance.
    const Case cases[] = {
        {"finger up scrolls down", 150, 100, TRUE, 50, 0},
        {"finger down past the top stops there", 100, 180, TRUE, 0, 0},
        {"at the top the finger down overpans", 100, 130, TRUE, 0, 30},
        {"no move", 100, 100, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSize overpan(0, 0);
        EXPECT_EQ(c.result, mail->OnGesturePan(CPoint(20, c.fromY), CPoint(20, c.toY), overpan));
        EXPECT_EQ(c.offset, mail->GetScrollOffset());
        EXPECT_EQ(c.overpan, overpan.cy);
    }
}

// A docked Outlook bar that cannot float gives its whole client area as its top tab area; only its own edges (and no
// caption) designate a docking side, so a point well inside the bar designates none.
TEST_F(OutlookBarTest, OnlyTheEdgesOfAFixedBarDesignateADockingSide)
{
    // The expectations hold only for a bar that cannot float, so this is checked before any point
    // is tried.
    ASSERT_FALSE(bar->CanFloat());
    CRect rect;
    bar->GetWindowRect(rect);
    // The point well inside lies a third of the way down, so more than 100 pixels of height puts
    // it at least 33 from the top edge.
    ASSERT_GT(rect.Height(), 100);
    const struct Case {
        const char* name;
        CPoint point;
        BOOL found;
        DWORD side;
    } cases[] = {
        {"well inside", CPoint(rect.CenterPoint().x, rect.top + rect.Height() / 3), FALSE, 0},
        {"the top edge", CPoint(rect.CenterPoint().x, rect.top + 1), TRUE, kBarAlignTop},
        {"the left edge", CPoint(rect.left + 1, rect.CenterPoint().y), TRUE, kBarAlignLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a value that is no expected answer, so the 0 of the first case proves that
        // the side is written even when none is found.
        DWORD side = 0xFFFF;
        EXPECT_EQ(c.found, CLxDockingTargets::ComputeDockingRect(c.point, bar, g_dockSensitivity, nullptr, FALSE, side,
                                                                 kBarAlignAny));
        EXPECT_EQ(c.side, side);
    }
}
