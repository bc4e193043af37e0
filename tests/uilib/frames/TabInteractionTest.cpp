// Tab windows driven by mouse and keys: notifications and their order, vetoes, reordering by dragging,
// renaming in place, close buttons inside tabs, the list of tabs and detaching into a tabbed docking bar.
#include "framework/Pch.h"
#include "tests/uilib/frames/TabTestFixture.h"
#include "framework/Archive.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/Edit.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/TabbedPaneHost.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using Names = std::vector<std::wstring>;

class TabInputTest : public TabFixture {};

TEST_F(TabInputTest, ClickNotifiesChangingThenChangedToOwnerThenFrame)
{
    MakeTabs(3, 1, 3);
    MouseAt(WM_LBUTTONDOWN, TabCenter(2), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(2));
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_EQ((Names{L"owner:changing", L"frame:changing", L"owner:changed", L"frame:changed"}), log.Names());
    ASSERT_EQ(4u, log.messages.size());
    EXPECT_EQ(2u, log.messages[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(tabs.get()), log.messages[2].lParam);
}

TEST_F(TabInputTest, OwnerVetoKeepsTheActiveTabAndSendsNoChange)
{
    MakeTabs(3, 1, 3);
    log.vetoChanging = 1;
    MouseAt(WM_LBUTTONDOWN, TabCenter(1), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(1));
    EXPECT_EQ(0, tabs->GetActiveTab());
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[1]->IsWindowVisible());
    // The frame is not asked once the owner refused.
    EXPECT_EQ((Names{L"owner:changing"}), log.Names());
}

// Removing the active tab activates the first visible tab from its place on, wrapping to the start, and tells the
// owner of the active tab at last, -1 when no visible tab remains.
TEST_F(TabInputTest, RemovingTheActiveTabActivatesTheFirstVisibleTabFromItsPlaceAndNotifies)
{
    struct Case {
        int active;
        std::vector<int> hidden;
        int removed;
        int activeAfter; // index after the removal
        int pageAfter;   // page shown then, -1: none
    };
    const Case cases[] = {
        {1, {}, 1, 1, 2},          // the next tab takes its place
        {2, {3}, 2, 0, 0},         // nothing visible after it: the first visible tab
        {2, {0, 1, 3}, 2, -1, -1}, // the others are hidden
        {3, {0, 1, 2}, 3, -1, -1}, // the last tab, the others hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "active " << c.active << " removed " << c.removed << " hidden " << c.hidden.size());
        pages.clear();
        MakeTabs(3, 1, 4);
        ASSERT_TRUE(tabs->SetActiveTab(c.active));
        for (int index : c.hidden)
            ASSERT_TRUE(tabs->ShowTab(index, FALSE));
        log.messages.clear();
        EXPECT_TRUE(tabs->RemoveTab(c.removed));
        EXPECT_EQ(c.activeAfter, tabs->GetActiveTab());
        EXPECT_EQ(c.pageAfter < 0 ? nullptr : pages[c.pageAfter].get(), tabs->GetActiveWnd());
        std::vector<int> changed;
        for (const TabMessage& m : log.messages) {
            if (m.who == L"owner" && m.name == L"changed")
                changed.push_back(static_cast<int>(m.wParam));
        }
        // The activation tells of its own change too; the removal's notification comes last (-2: none came).
        EXPECT_EQ(c.activeAfter, changed.empty() ? -2 : changed.back());
        tabs->DestroyWindow();
    }
}

TEST_F(TabInputTest, CtrlPageDownNotifiesTwiceThroughTheMessageLoop)
{
    MakeTabs(3, 1, 3);
    tabs->SetFocus();
    {
        const KeyHeldByInput ctrl(VK_CONTROL);
        ASSERT_TRUE(ctrl.Held());
        ::PostMessageW(pages[0]->GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 1);
        Pump();
    }
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_EQ((Names{L"changing", L"changed", L"changed"}), log.Names(L"owner"));
}

// Ctrl+Page Down tells the owner of the active tab once more also when the switch was refused, or reached a tab
// without a window (which becomes active although the switch answers FALSE).
TEST_F(TabInputTest, CtrlPageDownNotifiesTheActiveTabAfterAVetoOrOntoATabWithoutAWindow)
{
    const struct {
        const char* name;
        LRESULT veto;
        BOOL windowless;
        int active;
    } cases[] = {{"vetoed", 1, FALSE, 0}, {"tab without a window", 0, TRUE, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTabs(3, 1, c.windowless ? 1 : 3);
        CWnd empty;
        if (c.windowless)
            tabs->AddTab(&empty, L"Empty");
        log.messages.clear();
        log.vetoChanging = c.veto;
        pages[0]->SetFocus();
        {
            const KeyHeldByInput ctrl(VK_CONTROL);
            ASSERT_TRUE(ctrl.Held());
            ::PostMessageW(pages[0]->GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 1);
            Pump();
        }
        log.vetoChanging = 0;
        EXPECT_EQ(c.active, tabs->GetActiveTab());
        EXPECT_EQ((Names{L"changing", L"changed"}), log.Names(L"owner"));
        if (log.messages.size() > 1) {
            EXPECT_EQ(static_cast<WPARAM>(c.active), log.messages.back().wParam);
        }
        tabs->DestroyWindow();
        tabs.reset();
        pages.clear();
    }
}

// The new-tab pseudo-tab stands for the tab before it, which is activated again with both notifications.
TEST_F(TabInputTest, ActivatingTheNewTabPseudoTabActivatesTheTabBeforeItAgain)
{
    MakeTabs(3, 1, 2);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    tabs->EnableNewTabButton(TRUE);
    ASSERT_TRUE(tabs->IsNewTabPseudoTab(2));
    log.messages.clear();
    EXPECT_TRUE(tabs->SetActiveTab(2));
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_TRUE(pages[1]->IsWindowVisible());
    EXPECT_EQ((Names{L"changing", L"changed"}), log.Names(L"owner"));
    if (!log.messages.empty()) {
        EXPECT_EQ(1u, log.messages[0].wParam);
    }
}

// The pseudo-tab's tool has no text of its own (or the owner's, with custom tooltips) and no close tool.
TEST_F(TabInputTest, NewTabPseudoTabGetsAToolWithoutTextAndNoCloseTool)
{
    for (const BOOL custom : {FALSE, TRUE}) {
        SCOPED_TRACE(custom ? "custom tooltips" : "labels");
        MakeTabs(3, 1, 2);
        ASSERT_NE(nullptr, tabs->toolTip);
        ASSERT_NE(nullptr, tabs->closeToolTip);
        tabs->customToolTips = custom;
        tabs->m_strNewTabLabel = L"New";
        const int closeTools = tabs->closeToolTip->GetToolCount();
        tabs->EnableNewTabButton(TRUE);
        ASSERT_TRUE(tabs->IsNewTabPseudoTab(2));
        EXPECT_EQ(3, tabs->toolTip->GetToolCount());
        EXPECT_EQ(closeTools, tabs->closeToolTip->GetToolCount());
        wchar_t text[80] = L"?";
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = tabs->GetSafeHwnd();
        info.uId = tabs->GetTabId(2);
        info.lpszText = text;
        ASSERT_TRUE(tabs->toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        const std::wstring got = info.lpszText == LPSTR_TEXTCALLBACKW ? L"<callback>" : info.lpszText;
        EXPECT_EQ(custom ? L"<callback>" : L"", got);
        tabs->DestroyWindow();
        pages.clear();
    }
}

TEST_F(TabInputTest, DraggingTheActiveTabAlongTheStripReordersAndReportsTheMove)
{
    MakeTabs(3, 1, 3);
    MouseAt(WM_LBUTTONDOWN, TabCenter(0), MK_LBUTTON);
    EXPECT_TRUE(tabs->dragging);
    EXPECT_EQ(tabs->GetSafeHwnd(), ::GetCapture());
    MouseAt(WM_MOUSEMOVE, TabCenter(2), MK_LBUTTON);
    // The dragged page now sits at index 2 and stays active there.
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_EQ(pages[0].get(), tabs->GetTabWnd(2));
    EXPECT_EQ(pages[2].get(), tabs->GetTabWnd(0));
    EXPECT_EQ(pages[1].get(), tabs->GetTabWnd(1));
    log.messages.clear();
    MouseAt(WM_LBUTTONUP, TabCenter(2));
    EXPECT_FALSE(tabs->dragging);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ((Names{L"move"}), log.Names(L"owner"));
    EXPECT_EQ(0u, log.messages[0].wParam);
    EXPECT_EQ(2, log.messages[0].lParam);
    // A plain click afterwards reports no move.
    log.messages.clear();
    MouseAt(WM_LBUTTONDOWN, TabCenter(2), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(2));
    EXPECT_TRUE(log.Names(L"owner").empty());
}

TEST_F(TabInputTest, DraggingIsOffWhenReorderingIsDisabled)
{
    MakeTabs(3, 1, 3);
    tabs->reorderByDrag = FALSE;
    MouseAt(WM_LBUTTONDOWN, TabCenter(0), MK_LBUTTON);
    MouseAt(WM_MOUSEMOVE, TabCenter(2), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(2));
    EXPECT_EQ(0, tabs->GetActiveTab());
    EXPECT_EQ(pages[0].get(), tabs->GetTabWnd(0));
}

// While a tab is dragged, the hot tab follows the mouse.
TEST_F(TabInputTest, HotTabFollowsTheMouseDuringADrag)
{
    MakeTabs(3, 1, 3);
    tabs->hotTracking = TRUE;
    tabs->reorderByDrag = FALSE;
    MouseAt(WM_MOUSEMOVE, TabCenter(1));
    ASSERT_EQ(1, tabs->hotTab);
    MouseAt(WM_LBUTTONDOWN, TabCenter(1), MK_LBUTTON);
    ASSERT_TRUE(tabs->dragging);
    MouseAt(WM_MOUSEMOVE, TabCenter(2), MK_LBUTTON);
    EXPECT_EQ(2, tabs->hotTab);
    EXPECT_EQ(tabs->GetSafeHwnd(), ::GetCapture());
    MouseAt(WM_MOUSEMOVE, TabCenter(1), MK_LBUTTON);
    EXPECT_EQ(1, tabs->hotTab);
    MouseAt(WM_LBUTTONUP, TabCenter(1));
}

// Renaming: a double click on the active tab opens the edit over its label; typed keys reach the edit.
class TabRenameTest : public TabFixture {
protected:
    void OpenAndType(const std::wstring& text)
    {
        MakeTabs(3, 1, 3);
        tabs->EnableTabRename(TRUE);
        MouseAt(WM_LBUTTONDBLCLK, TabCenter(0), MK_LBUTTON);
        CLxEdit* edit = tabs->GetRenameEdit();
        ASSERT_NE(nullptr, edit);
        CString shown;
        edit->GetWindowText(shown);
        EXPECT_TRUE(shown == L"Page 0");
        CRect place;
        edit->GetWindowRect(&place);
        tabs->ScreenToClient(&place);
        CRect tab;
        tabs->GetTabRect(0, tab);
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(&place, &tab) && inside == place);
        // The whole label is selected: the first character replaces it.
        for (wchar_t ch : text)
            ::PostMessageW(edit->GetSafeHwnd(), WM_CHAR, ch, 1);
        Pump();
        log.messages.clear();
    }
    void Key(UINT key)
    {
        CLxEdit* edit = tabs->GetRenameEdit();
        ASSERT_NE(nullptr, edit);
        ::PostMessageW(edit->GetSafeHwnd(), WM_KEYDOWN, key, 1);
        Pump();
    }
};

TEST_F(TabRenameTest, EnterAppliesTheNewLabelAfterAskingTheOwner)
{
    OpenAndType(L"Notes");
    Key(VK_RETURN);
    EXPECT_EQ(nullptr, tabs->GetRenameEdit());
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_TRUE(label == L"Notes");
    EXPECT_EQ((Names{L"rename"}), log.Names(L"owner"));
    EXPECT_EQ(0u, log.messages[0].wParam);
    EXPECT_TRUE(log.lastRenameText == L"Notes");
    EXPECT_EQ(-1, tabs->renameIndex);
}

TEST_F(TabRenameTest, EscapeDropsTheEditAndKeepsTheLabel)
{
    OpenAndType(L"Notes");
    Key(VK_ESCAPE);
    EXPECT_EQ(nullptr, tabs->GetRenameEdit());
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_TRUE(label == L"Page 0");
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(TabRenameTest, RefusedRenameKeepsTheEditOpen)
{
    OpenAndType(L"Notes");
    log.refuseRename = 1;
    Key(VK_RETURN);
    ASSERT_NE(nullptr, tabs->GetRenameEdit());
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_TRUE(label == L"Page 0");
    // Escape still closes it.
    Key(VK_ESCAPE);
    EXPECT_EQ(nullptr, tabs->GetRenameEdit());
}

TEST_F(TabRenameTest, CtrlPageDownSwitchesTabsWhileTheEditIsOpen)
{
    OpenAndType(L"Notes");
    {
        const KeyHeldByInput ctrl(VK_CONTROL);
        ASSERT_TRUE(ctrl.Held());
        Key(VK_NEXT);
    }
    EXPECT_EQ(1, tabs->GetActiveTab());
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_TRUE(label == L"Page 0");
}

TEST_F(TabRenameTest, ClickOutsideTheEditClosesItWithoutRenaming)
{
    OpenAndType(L"Other");
    const CPoint elsewhere = tabs->GetPagesRect().CenterPoint();
    CPoint screen = elsewhere;
    tabs->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageW(tabs->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(elsewhere.x, elsewhere.y));
    Pump();
    EXPECT_EQ(nullptr, tabs->GetRenameEdit());
    CString label;
    tabs->GetTabLabel(0, label);
    EXPECT_TRUE(label == L"Page 0");
}

// Close buttons inside tabs: a press and release inside closes the page; a release outside does not.
TEST_F(TabInputTest, CloseButtonInsideTheActiveTab)
{
    MakeTabs(3, 1, 3);
    tabs->SetCloseButtonMode(1);
    CRect close;
    ASSERT_TRUE(tabs->GetTabGeometry(0, close));
    ASSERT_FALSE(close.IsRectEmpty());
    CRect tab;
    tabs->GetTabRect(0, tab);
    EXPECT_TRUE(tab.PtInRect(close.TopLeft()) && close.right <= tab.right);
    CRect other;
    tabs->GetTabGeometry(1, other);
    EXPECT_TRUE(other.IsRectEmpty());

    // Released outside: nothing closes.
    MouseAt(WM_MOUSEMOVE, close.CenterPoint());
    MouseAt(WM_LBUTTONDOWN, close.CenterPoint(), MK_LBUTTON);
    BOOL pressed = FALSE;
    tabs->GetTabGeometry(0, close, nullptr, &pressed);
    EXPECT_TRUE(pressed);
    MouseAt(WM_LBUTTONUP, tab.TopLeft() + CPoint(2, 2));
    EXPECT_EQ(3, tabs->GetTabCount());
    EXPECT_TRUE(PageAlive(0));

    // Released inside: the page gets WM_CLOSE and its tab goes.
    MouseAt(WM_MOUSEMOVE, close.CenterPoint());
    MouseAt(WM_LBUTTONDOWN, close.CenterPoint(), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, close.CenterPoint());
    EXPECT_FALSE(PageAlive(0));
    EXPECT_EQ(2, tabs->GetTabCount());
    EXPECT_EQ(pages[1].get(), tabs->GetActiveWnd());
}

TEST_F(TabInputTest, CloseButtonModesPickTheirTabs)
{
    struct Case {
        int mode;
        bool onActive;
        bool onOther;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {4, true, true}};
    MakeTabs(3, 1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        tabs->SetCloseButtonMode(c.mode);
        CRect active;
        CRect other;
        tabs->GetTabGeometry(0, active);
        tabs->GetTabGeometry(2, other);
        EXPECT_EQ(c.onActive, !active.IsRectEmpty());
        EXPECT_EQ(c.onOther, !other.IsRectEmpty());
    }
    // Style 9 never shows close buttons.
    tabs->SetTabStyle(9);
    tabs->SetCloseButtonMode(4);
    EXPECT_FALSE(tabs->HasCloseButtonOnTabs());
}

TEST_F(TabInputTest, MiddleClickOnlyClosesTabsOfDocuments)
{
    MakeTabs(3, 1, 3);
    MouseAt(WM_MBUTTONUP, TabCenter(1));
    EXPECT_TRUE(PageAlive(1));
    tabs->isMDITabs = TRUE;
    MouseAt(WM_MBUTTONUP, TabCenter(1));
    EXPECT_FALSE(PageAlive(1));
}

// The list of tabs: sorted by label, ampersands shown as typed, each visible tab once.
TEST_F(TabInputTest, TabListIsSortedAndShowsAmpersands)
{
    MakeTabs(3, 1, 0);
    for (const wchar_t* label : {L"delta", L"Alpha & Co", L"charlie", L"Bravo && Sons", L"alpha"})
        AddPage(label);
    tabs->ShowTab(2, FALSE);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    tabs->BuildTabsMenu(menu);
    std::vector<std::wstring> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu.GetSafeHmenu(), static_cast<UINT>(i), text, 255, MF_BYPOSITION);
        items.emplace_back(text);
    }
    EXPECT_EQ((Names{L"alpha", L"Alpha && Co", L"Bravo && Sons", L"delta"}), items);
    // The command of tab i is -100 - i.
    EXPECT_EQ(static_cast<UINT>(-100 - 4), menu.GetMenuItemID(0));
    menu.DestroyMenu();
}

namespace {

// Picks the second item of the popup menu that the thread shows next.
void CALLBACK PickSecondMenuItem(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    if (menu == nullptr)
        return;
    ::KillTimer(nullptr, id);
    ::PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

// What the library's menu item drawing finds for the list's first two commands while the list is shown.
struct ShownListIcons {
    BOOL shown = FALSE;
    HICON drawn[2] = {};
    HICON answered[2] = {};
} g_shownListIcons;

void CALLBACK ReadListIconsAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    if (menu == nullptr)
        return;
    ::KillTimer(nullptr, id);
    g_shownListIcons.shown = TRUE;
    for (int i = 0; i < 2; ++i) {
        const UINT command = static_cast<UINT>(-100 - i);
        CLxToolbarMenuButton::CommandIcons.Lookup(command, g_shownListIcons.drawn[i]);
        g_shownListIcons.answered[i] = CLxTabWnd::GetTabsMenuIcon(command);
    }
    ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

} // namespace

TEST_F(TabInputTest, ListButtonOpensTheTabListAndActivatesTheChoice)
{
    MakeTabs(3, 1, 0, 160);
    for (const wchar_t* label : {L"Delta", L"Alpha", L"Charlie", L"Bravo"})
        AddPage(label);
    tabs->SetTabsMenuMode(TRUE);
    EXPECT_TRUE(tabs->IsTabsMenuMode());
    // The strip drops what does not fit and the list button stays enabled.
    EXPECT_TRUE(tabs->m_bTabsTruncated);
    CLxTabButton& list = tabs->ScrollRightButton();
    ASSERT_NE(nullptr, list.GetSafeHwnd());
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_TRUE(list.IsWindowEnabled());
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PickSecondMenuItem);
    log.messages.clear();
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ::KillTimer(nullptr, timer);
    // "Bravo", the second in label order, is active and shown in the strip.
    EXPECT_EQ(pages[3].get(), tabs->GetActiveWnd());
    CRect rect;
    EXPECT_TRUE(tabs->GetTabRect(tabs->GetActiveTab(), rect));
    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_FALSE(log.Names(L"owner").empty());
}

// While the list is shown, a tab's window icon is where the library's menu item drawing looks for its item's
// command, and the tab window answers it; a tab without an icon has none; the list takes its icons away on closing.
TEST_F(TabInputTest, TabListRecordsEachTabsIconForItsItem)
{
    MakeTabs(3, 1, 2);
    const HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    pages[0]->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    g_shownListIcons = ShownListIcons();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadListIconsAndClose);
    CRect place;
    tabs->GetWindowRect(&place);
    tabs->ShowTabsMenu(place.left, place.bottom);
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(g_shownListIcons.shown);
    EXPECT_EQ(icon, g_shownListIcons.drawn[0]);
    EXPECT_EQ(icon, g_shownListIcons.answered[0]);
    EXPECT_EQ(nullptr, g_shownListIcons.drawn[1]);
    EXPECT_EQ(nullptr, g_shownListIcons.answered[1]);
    HICON left = nullptr;
    EXPECT_FALSE(CLxToolbarMenuButton::CommandIcons.Lookup(static_cast<UINT>(-100), left));
    EXPECT_EQ(nullptr, CLxTabWnd::GetTabsMenuIcon(static_cast<UINT>(-100)));
    EXPECT_EQ(0, tabs->GetActiveTab());
}

// A click on a strip button reaches the button window; a press the tab window itself gets at the button's place
// (sent to it directly) runs no command.
TEST_F(TabInputTest, APressOnTheStripAtAButtonsPlaceRunsNoCommand)
{
    struct Case {
        const char* name;
        BOOL closeButton;
        int count;
        int width;
        CLxTabButton& (CLxTabWnd::*button)();
    } cases[] = {{"close", TRUE, 2, 380, &CLxTabWnd::CloseButton},
                 {"scroll right", FALSE, 8, 160, &CLxTabWnd::ScrollRightButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        tabs = std::make_unique<CLxTabWnd>();
        ASSERT_TRUE(tabs->Create(3, CRect(0, 0, c.width, 220), owner.get(), 100, 1, c.closeButton));
        for (int i = 0; i < c.count; ++i)
            AddPage(L"Page " + std::to_wstring(i));
        CLxTabButton& button = (tabs.get()->*c.button)();
        ASSERT_NE(nullptr, button.GetSafeHwnd());
        ASSERT_TRUE(button.IsWindowVisible());
        ASSERT_TRUE(button.IsWindowEnabled());
        CRect place;
        button.GetWindowRect(&place);
        tabs->ScreenToClient(&place);
        const int offset = tabs->GetScrollOffset();
        MouseAt(WM_LBUTTONDOWN, place.CenterPoint(), MK_LBUTTON);
        MouseAt(WM_LBUTTONUP, place.CenterPoint());
        EXPECT_EQ(c.count, tabs->GetTabCount());
        EXPECT_TRUE(PageAlive(0));
        EXPECT_EQ(offset, tabs->GetScrollOffset());
        EXPECT_EQ(0, tabs->GetActiveTab());
    }
}

TEST_F(TabInputTest, StripCloseButtonClosesTheActivePage)
{
    tabs = std::make_unique<CLxTabWnd>();
    ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 380, 220), owner.get(), 100, 1, TRUE));
    AddPage(L"One");
    AddPage(L"Two");
    CLxTabButton& close = tabs->CloseButton();
    ASSERT_NE(nullptr, close.GetSafeHwnd());
    EXPECT_TRUE(close.IsWindowVisible());
    close.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    close.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_FALSE(PageAlive(0));
    EXPECT_EQ(1, tabs->GetTabCount());
}

TEST_F(TabInputTest, ScrollButtonsAreWindowsThatScrollAndDisableAtTheEnds)
{
    MakeTabs(3, 1, 8, 160);
    CLxTabButton& left = tabs->ScrollLeftButton();
    CLxTabButton& right = tabs->ScrollRightButton();
    ASSERT_NE(nullptr, right.GetSafeHwnd());
    EXPECT_FALSE(left.IsWindowEnabled());
    EXPECT_TRUE(right.IsWindowEnabled());
    right.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    right.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_GT(tabs->GetScrollOffset(), 0);
    EXPECT_TRUE(left.IsWindowEnabled());
    // Buttons lie beside the tabs area, inside the strip.
    CRect place;
    right.GetWindowRect(&place);
    tabs->ScreenToClient(&place);
    EXPECT_GE(place.left, tabs->GetTabsAreaRect().right);
    EXPECT_LE(place.right, tabs->GetStripRect().right);
}

TEST_F(TabInputTest, NewTabPseudoTabAsksTheOwnerAndIsNeverActivated)
{
    MakeTabs(3, 1, 2);
    tabs->EnableNewTabButton(TRUE);
    tabs->EnableNewTabButton(TRUE);
    EXPECT_EQ(3, tabs->GetTabCount());
    EXPECT_TRUE(tabs->IsNewTabPseudoTab(2));
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_TRUE(tabs->SetActiveTab(2)); // lands on the tab before it
    EXPECT_EQ(1, tabs->GetActiveTab());
    log.messages.clear();
    MouseAt(WM_LBUTTONDOWN, TabCenter(2), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(2));
    // The owner answered 0, so the frame is asked too.
    EXPECT_EQ((Names{L"owner:new", L"frame:new"}), log.Names());
    EXPECT_EQ(1, tabs->GetActiveTab());
    // With multiple selection a Ctrl click on it still asks for a new tab.
    tabs->EnableMultipleSelection(TRUE);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    log.messages.clear();
    MouseAt(WM_LBUTTONDOWN, TabCenter(2), MK_LBUTTON | MK_CONTROL);
    MouseAt(WM_LBUTTONUP, TabCenter(2), MK_CONTROL);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ((Names{L"owner:new", L"frame:new"}), log.Names());
    EXPECT_FALSE(tabs->IsTabSelected(2));
    // Appending keeps the pseudo-tab last.
    AddPage(L"Added");
    EXPECT_TRUE(tabs->IsNewTabPseudoTab(3));
    tabs->EnableNewTabButton(FALSE);
    EXPECT_EQ(3, tabs->GetTabCount());
}

// The new-tab pseudo-tab stays last: a tab dragged onto it keeps its place and stays active, and its release
// reports no move, whether it is the last tab before the pseudo-tab or not.
TEST_F(TabInputTest, DraggingOntoTheNewTabPseudoTabLeavesItLast)
{
    for (int dragged : {2, 0}) {
        SCOPED_TRACE(dragged);
        MakeTabs(3, 1, 3);
        tabs->EnableNewTabButton(TRUE);
        ASSERT_TRUE(tabs->IsNewTabPseudoTab(3));
        ASSERT_TRUE(tabs->SetActiveTab(dragged));
        MouseAt(WM_LBUTTONDOWN, TabCenter(dragged), MK_LBUTTON);
        ASSERT_TRUE(tabs->dragging);
        MouseAt(WM_MOUSEMOVE, TabCenter(3), MK_LBUTTON);
        EXPECT_TRUE(tabs->IsNewTabPseudoTab(3));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pages[static_cast<size_t>(i)].get(), tabs->GetTabWnd(i)) << i;
        EXPECT_EQ(dragged, tabs->GetActiveTab());
        log.messages.clear();
        MouseAt(WM_LBUTTONUP, TabCenter(3));
        EXPECT_FALSE(tabs->dragging);
        EXPECT_TRUE(log.Names(L"owner").empty());
        tabs->DestroyWindow();
        pages.clear();
    }
}

// Detaching into a tabbed docking bar that holds the tab window.
namespace {

class CDetachPane : public CLxDockingControlBar {
public:
    BOOL CanBeTabbed() const override { return TRUE; }
};

class CDetachHostBar : public CDetachPane, public CLxTabbedPaneHost {
public:
    BOOL DetachAndFloatPane(CLxBaseControlBar* pane, int index, int method, BOOL) override
    {
        detached.emplace_back(pane, method);
        return tabs->RemoveTab(index, TRUE);
    }
    BOOL TakePanePlace(CLxBaseControlBar* pane) override
    {
        placing = pane;
        tabsWhilePlacing = tabs->GetTabCount();
        draggingWhilePlacing = tabs->dragging;
        return placeable;
    }
    void SettlePaneInPlace(CLxBaseControlBar* pane, const CRect& place) override
    {
        promoted = pane;
        promotedPlace = place;
        tabsWhileSettling = tabs->GetTabCount();
        pane->SetParent(GetParent());
    }
    CLxBaseTabWnd* tabs = nullptr;
    std::vector<std::pair<CLxBaseControlBar*, int>> detached;
    BOOL placeable = TRUE;
    CLxBaseControlBar* placing = nullptr;
    int tabsWhilePlacing = -1;
    BOOL draggingWhilePlacing = -1;
    CLxBaseControlBar* promoted = nullptr;
    CRect promotedPlace;
    int tabsWhileSettling = -1;
};

} // namespace

class TabDetachTest : public TabFixture {
protected:
    void SetUp() override
    {
        TabFixture::SetUp();
        ASSERT_TRUE(bar.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 220), owner.get(), 60,
                                           0x1F));
        tabs = std::make_unique<CLxTabWnd>();
        ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 380, 220), &bar, 100, 1));
        bar.tabs = tabs.get();
        for (UINT id : {301u, 302u, 303u}) {
            panes.push_back(std::make_unique<CDetachPane>());
            ASSERT_TRUE(panes.back()->CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                                                         tabs.get(), id, 0x1F));
            tabs->AddTab(panes.back().get(), (L"Pane " + std::to_wstring(id)).c_str());
        }
    }
    void TearDown() override
    {
        if (tabs && tabs->GetSafeHwnd() != nullptr)
            tabs->DestroyWindow();
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
        TabFixture::TearDown();
    }
    CDetachHostBar bar;
    std::vector<std::unique_ptr<CDetachPane>> panes;
};

TEST_F(TabDetachTest, DoubleClickDetachesTheActivePane)
{
    ASSERT_TRUE(tabs->IsTabDetachable(0));
    MouseAt(WM_LBUTTONDBLCLK, TabCenter(0), MK_LBUTTON);
    ASSERT_EQ(1u, bar.detached.size());
    EXPECT_EQ(panes[0].get(), bar.detached[0].first);
    EXPECT_EQ(2, bar.detached[0].second);
    EXPECT_EQ(2, tabs->GetTabCount());
}

TEST_F(TabDetachTest, DraggingOutOfTheStripDetachesOnlyBeyondTheDragDistance)
{
    MouseAt(WM_LBUTTONDOWN, TabCenter(0), MK_LBUTTON);
    ASSERT_TRUE(tabs->dragging);
    const CRect pagesRect = tabs->GetPagesRect();
    // Just below the strip, within the system drag distance: nothing happens.
    const CPoint start = TabCenter(0);
    const CPoint justBelow(start.x, tabs->GetTabsAreaRect().bottom + 1);
    if (justBelow.y - start.y < ::GetSystemMetrics(SM_CYDRAG)) {
        MouseAt(WM_MOUSEMOVE, justBelow, MK_LBUTTON);
        EXPECT_TRUE(bar.detached.empty());
    }
    MouseAt(WM_MOUSEMOVE, pagesRect.CenterPoint(), MK_LBUTTON);
    ASSERT_EQ(1u, bar.detached.size());
    EXPECT_EQ(1, bar.detached[0].second);
    EXPECT_FALSE(tabs->dragging);
    MouseAt(WM_LBUTTONUP, pagesRect.CenterPoint());
}

TEST_F(TabDetachTest, PaneWhoseTabIsNotDetachableStays)
{
    // Its tab's flag decides, not the pane's own float ability.
    tabs->SetTabDetachable(1, FALSE);
    EXPECT_FALSE(tabs->DetachTab(2, 1));
    EXPECT_TRUE(bar.detached.empty());
    EXPECT_EQ(3, tabs->GetTabCount());
}

TEST_F(TabInputTest, ToolTipTextComesFromTheOwner)
{
    MakeTabs(3, 1, 3);
    ASSERT_NE(nullptr, tabs->toolTip);
    ASSERT_NE(nullptr, tabs->toolTip->GetSafeHwnd());
    struct Case {
        const wchar_t* ownerText;
        BOOL handled;
    };
    for (const Case& c : {Case{L"About page one", TRUE}, Case{L"", FALSE}}) {
        SCOPED_TRACE(c.handled);
        log.toolTipText = c.ownerText;
        log.messages.clear();
        const CPoint over = TabCenter(1);
        CPoint screen = over;
        tabs->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = tabs->toolTip->GetSafeHwnd();
        info.hdr.idFrom = tabs->GetTabId(1);
        info.hdr.code = TTN_NEEDTEXTW;
        tabs->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
        ASSERT_FALSE(log.messages.empty());
        EXPECT_EQ(L"tooltip", log.messages[0].name);
        const auto* asked = reinterpret_cast<const CLxTabToolTipInfo*>(log.messages[0].lParam);
        EXPECT_EQ(1, asked->tabIndex);
        EXPECT_EQ(tabs.get(), asked->tabWnd);
        if (c.handled) {
            ASSERT_NE(nullptr, info.lpszText);
            EXPECT_STREQ(c.ownerText, info.lpszText);
        } else {
            EXPECT_EQ(nullptr, info.lpszText);
        }
    }
}

TEST_F(TabInputTest, CloseButtonToolTipSaysClose)
{
    MakeTabs(3, 1, 2);
    ASSERT_NE(nullptr, tabs->closeToolTip);
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = tabs->closeToolTip->GetSafeHwnd();
    info.hdr.idFrom = tabs->GetTabId(0);
    info.hdr.code = TTN_NEEDTEXTW;
    tabs->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Close", info.lpszText);
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(TabInputTest, ResizeEdgeDragsOnlyWithinTheGrantedBounds)
{
    MakeTabs(3, 1, 3);
    tabs->SetResizeEdge(1);
    CRect client;
    tabs->GetClientRect(&client);
    const CPoint edge(client.right - 2, client.CenterPoint().y);
    // Without bounds the press starts no resize.
    MouseAt(WM_LBUTTONDOWN, edge, MK_LBUTTON);
    EXPECT_FALSE(tabs->m_bResizing);
    EXPECT_EQ((Names{L"bounds"}), log.Names(L"owner"));
    MouseAt(WM_LBUTTONUP, edge);

    CRect window;
    tabs->GetWindowRect(&window);
    log.dragBounds = CRect(window.left + 100, window.top, window.right + 40, window.bottom);
    MouseAt(WM_LBUTTONDOWN, edge, MK_LBUTTON);
    ASSERT_TRUE(tabs->m_bResizing);
    // Far to the right: the feedback stops at the bounds.
    MouseAt(WM_MOUSEMOVE, edge + CPoint(400, 0), MK_LBUTTON);
    EXPECT_EQ(log.dragBounds.right, tabs->m_rectResizeDrag.right);
    MouseAt(WM_MOUSEMOVE, edge + CPoint(20, 0), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, edge + CPoint(20, 0));
    EXPECT_FALSE(tabs->m_bResizing);
    EXPECT_EQ(window.left, log.completedRect.left);
    EXPECT_NEAR(window.right + 20, log.completedRect.right, 4);
    // A cancelled drag completes nothing.
    log.completedRect.SetRectEmpty();
    MouseAt(WM_LBUTTONDOWN, edge, MK_LBUTTON);
    tabs->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(tabs->m_bResizing);
    EXPECT_TRUE(log.completedRect.IsRectEmpty());
}

// Multiple selection in a plain style: Ctrl toggles, Shift selects a range from the active tab.
TEST_F(TabInputTest, CtrlAndShiftClicksSelectTabs)
{
    MakeTabs(3, 1, 5);
    tabs->EnableMultipleSelection(TRUE);
    ASSERT_TRUE(tabs->IsTabSelectionAvailable());
    auto clickWith = [&](int key, int index) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[key] = 0x80;
        ::SetKeyboardState(keys);
        MouseAt(WM_LBUTTONDOWN, TabCenter(index), MK_LBUTTON);
        MouseAt(WM_LBUTTONUP, TabCenter(index));
        keys[key] = 0;
        ::SetKeyboardState(keys);
    };
    std::vector<int> selected;
    clickWith(VK_SHIFT, 3);
    tabs->GetSelectedTabs(selected);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), selected);
    EXPECT_EQ(0, tabs->GetActiveTab());
    // A plain click on an unselected tab clears the selection.
    log.messages.clear();
    MouseAt(WM_LBUTTONDOWN, TabCenter(4), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(4));
    EXPECT_EQ(0, tabs->GetSelectedTabs(selected));
    EXPECT_EQ(L"selection", log.Names(L"owner").front());
    // Ctrl on the active tab marks it; a second Ctrl click moves to the other selected tab.
    clickWith(VK_CONTROL, 1);
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_TRUE(tabs->IsTabSelected(4));
    clickWith(VK_CONTROL, 1);
    EXPECT_EQ(4, tabs->GetActiveTab());
    EXPECT_FALSE(tabs->tabs[1]->selected);
    // Coloured tabs allow no selection.
    tabs->SetTabBkColor(0, RGB(255, 0, 0));
    EXPECT_FALSE(tabs->IsTabSelectionAvailable());
}

TEST_F(TabInputTest, RightClickActivatesOnlyWhenAsked)
{
    MakeTabs(3, 1, 3);
    MouseAt(WM_RBUTTONDOWN, TabCenter(1), MK_RBUTTON);
    EXPECT_EQ(0, tabs->GetActiveTab());
    tabs->activateOnRightClick = TRUE;
    MouseAt(WM_RBUTTONDOWN, TabCenter(1), MK_RBUTTON);
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_EQ((Names{L"changing", L"changed"}), log.Names(L"owner"));
}

TEST_F(TabDetachTest, RestoringOnlyHiddenTabsHidesTheTabbedBar)
{
    tabs->ShowTab(0, FALSE);
    tabs->ShowTab(1, FALSE);
    tabs->ShowTab(2, FALSE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tabs->Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        tabs->Serialize(ar);
        ar.Close();
    }
    ASSERT_TRUE(bar.IsWindowVisible());
    tabs->RestoreTabsState(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
}

namespace {

// A page with a horizontal scroll range of its own; records the scroll messages it gets.
class CScrollingPage : public CWnd {
public:
    std::vector<UINT> codes;

    // Made with the range 0..500, a page of 100 and position 20, as the tab "Wide" of tabs.
    BOOL AddAsWideTab(CLxTabWnd& tabs)
    {
        if (!Create(nullptr, L"Wide", WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(0, 0, 50, 50), &tabs, 400))
            return FALSE;
        SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 500, 100, 20, 0};
        SetScrollInfo(SB_HORZ, &info, FALSE);
        tabs.AddTab(this, L"Wide");
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL) {
            codes.push_back(LOWORD(wParam));
            if (LOWORD(wParam) == SB_LINERIGHT)
                SetScrollPos(SB_HORZ, GetScrollPos(SB_HORZ) + 10, FALSE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// Style 2: the strip carries the active page's horizontal scroll bar, with a split box left of it.
TEST_F(TabInputTest, FlatStripSharesTheActivePageScrollBar)
{
    MakeTabs(2, 0, 0);
    CScrollingPage page;
    ASSERT_TRUE(page.AddAsWideTab(*tabs));
    AddPage(L"Plain");
    CLxScrollBar& bar = tabs->SharedScrollBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    CRect place;
    bar.GetWindowRect(&place);
    tabs->ScreenToClient(&place);
    EXPECT_FALSE(place.IsRectEmpty());
    EXPECT_FALSE(tabs->m_rectSplitBox.IsRectEmpty());
    EXPECT_EQ(tabs->m_rectSplitBox.left, tabs->GetTabsAreaRect().right);
    EXPECT_EQ(tabs->m_rectSplitBox.right, place.left);
    // The page's range moved to the strip; the page lost its own bar.
    EXPECT_TRUE(tabs->UpdateSharedScrollBar());
    SCROLLINFO shown = {sizeof(shown), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &shown));
    EXPECT_EQ(500, shown.nMax);
    EXPECT_EQ(100u, shown.nPage);
    EXPECT_EQ(20, shown.nPos);
    EXPECT_EQ(0u, page.GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(bar.IsWindowEnabled());
    // Scrolling the strip's bar scrolls the page and tells the owner.
    log.messages.clear();
    tabs->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
    EXPECT_EQ((std::vector<UINT>{SB_LINERIGHT}), page.codes);
    EXPECT_EQ(30, ::GetScrollPos(bar.GetSafeHwnd(), SB_CTL));
    EXPECT_EQ((Names{L"hscroll"}), log.Names(L"owner"));
    // A page without a range disables the strip's bar.
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_FALSE(bar.IsWindowEnabled());
    // Dragging the split box to the left widens the bar.
    const int before = place.Width();
    const CPoint split = tabs->m_rectSplitBox.CenterPoint();
    MouseAt(WM_LBUTTONDOWN, split, MK_LBUTTON);
    MouseAt(WM_MOUSEMOVE, split - CPoint(30, 0), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, split - CPoint(30, 0));
    bar.GetWindowRect(&place);
    EXPECT_GT(place.Width(), before + 20);
    tabs->RemoveTab(0);
}

// The split box of the flat strip shows the library's sideways resize cursor.
TEST_F(TabInputTest, FlatStripSplitBoxShowsTheResizeCursor)
{
    lxtest::Restore keepSplitCursor(g_globalUiData.hcurSplitHorz);
    g_globalUiData.hcurSplitHorz = nullptr;
    MakeTabs(2, 0, 0);
    CScrollingPage page;
    ASSERT_TRUE(page.AddAsWideTab(*tabs));
    ASSERT_NE(nullptr, g_globalUiData.hcurSplitHorz);
    ASSERT_FALSE(tabs->m_rectSplitBox.IsRectEmpty());
    struct Case {
        CPoint at;
        BOOL split;
    } const cases[] = {{tabs->m_rectSplitBox.CenterPoint(), TRUE}, {tabs->GetTabsAreaRect().CenterPoint(), FALSE}};
    for (const Case& c : cases) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        CPoint screen = c.at;
        tabs->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        tabs->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(tabs->GetSafeHwnd()),
                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.split, ::GetCursor() == g_globalUiData.hcurSplitHorz) << c.at.x;
    }
    tabs->RemoveTab(0);
}

// A header of the page that changed its columns, and a change of the system settings, make the strip read the
// page's range again.
TEST_F(TabInputTest, HeaderOrSettingChangeRefreshesTheSharedScrollBar)
{
    MakeTabs(2, 0, 0);
    CScrollingPage page;
    ASSERT_TRUE(page.AddAsWideTab(*tabs));
    CLxScrollBar& bar = tabs->SharedScrollBar();
    int widest = 900;
    for (const bool header : {true, false}) {
        SCOPED_TRACE(header ? "header change" : "setting change");
        ASSERT_TRUE(tabs->UpdateSharedScrollBar());
        SCROLLINFO wider = {sizeof(wider), SIF_RANGE | SIF_PAGE | SIF_POS, 0, widest, 100, 20, 0};
        page.SetScrollInfo(SB_HORZ, &wider, FALSE);
        if (header) {
            NMHDR notify = {page.GetSafeHwnd(), 0, static_cast<UINT>(HDN_ITEMCHANGEDW)};
            tabs->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
        } else {
            tabs->SendMessage(WM_SETTINGCHANGE, 0, 0);
        }
        SCROLLINFO shown = {sizeof(shown), SIF_ALL};
        ASSERT_TRUE(::GetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &shown));
        EXPECT_EQ(widest, shown.nMax);
        EXPECT_EQ(0u, page.GetStyle() & WS_HSCROLL);
        widest += 300;
    }
    tabs->RemoveTab(0);
}

TEST_F(TabInputTest, DetachOutsideATabbedBarDetachesNothing)
{
    MakeTabs(3, 1, 0);
    auto pane = std::make_unique<CDetachPane>();
    ASSERT_TRUE(pane->CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), tabs.get(), 310, 0x1F));
    tabs->AddTab(pane.get(), L"Pane");
    ASSERT_TRUE(tabs->IsTabDetachable(0));
    EXPECT_FALSE(tabs->DetachTab(2, 0));
    EXPECT_EQ(1, tabs->GetTabCount());
    tabs->DestroyWindow();
}

TEST_F(TabDetachTest, LastPaneTakesTheTabbedBarsPlaceWhenSingleTabsHide)
{
    tabs->RemoveTab(2);
    tabs->HideSingleTab(TRUE);
    ASSERT_EQ(2, tabs->GetTabCount());
    CRect place;
    bar.GetWindowRect(&place);
    // Dragged out of the strip: the drag ends before the remaining pane moves.
    MouseAt(WM_LBUTTONDOWN, TabCenter(0), MK_LBUTTON);
    ASSERT_TRUE(tabs->dragging);
    MouseAt(WM_MOUSEMOVE, tabs->GetPagesRect().CenterPoint(), MK_LBUTTON);
    ASSERT_EQ(1u, bar.detached.size());
    EXPECT_EQ(panes[1].get(), bar.placing);
    EXPECT_FALSE(bar.draggingWhilePlacing);
    // It takes the bar's place while still a tab, and leaves the strip before it settles there.
    EXPECT_EQ(1, bar.tabsWhilePlacing);
    EXPECT_EQ(0, bar.tabsWhileSettling);
    EXPECT_EQ(panes[1].get(), bar.promoted);
    EXPECT_EQ(place, bar.promotedPlace);
    // The remaining pane lives on; the tabbed bar is gone.
    EXPECT_NE(nullptr, panes[1]->GetSafeHwnd());
    EXPECT_EQ(nullptr, bar.GetSafeHwnd());
}

TEST_F(TabDetachTest, LastPaneThatCannotTakeTheBarsPlaceStaysATab)
{
    tabs->RemoveTab(2);
    tabs->HideSingleTab(TRUE);
    bar.placeable = FALSE;
    EXPECT_TRUE(tabs->DetachTab(2, 0));
    EXPECT_EQ(panes[1].get(), bar.placing);
    EXPECT_EQ(nullptr, bar.promoted);
    ASSERT_EQ(1, tabs->GetTabCount());
    EXPECT_EQ(panes[1].get(), tabs->GetTabWnd(0));
    EXPECT_EQ(tabs.get(), panes[1]->GetParent());
    EXPECT_TRUE(::IsWindow(bar.GetSafeHwnd()));
}

TEST_F(TabInputTest, FlatStylesGetTabToolTipsOnlyFromTheUpdateMessage)
{
    MakeTabs(1, 0, 2);
    EXPECT_EQ(nullptr, tabs->toolTip);
    ASSERT_NE(nullptr, tabs->closeToolTip);
    tabs->SendMessage(LXM_UPDATETOOLTIPS, 2);
    EXPECT_EQ(nullptr, tabs->toolTip);
    tabs->SendMessage(LXM_UPDATETOOLTIPS, 4);
    ASSERT_NE(nullptr, tabs->toolTip);
    EXPECT_NE(nullptr, tabs->toolTip->GetSafeHwnd());
    // One tool per tab.
    EXPECT_EQ(2, tabs->toolTip->GetToolCount());
}

namespace {

// A tab group of a client area: the parent decides what dragging a tab out means.
class CGroupTabWnd : public CLxTabWnd {
public:
    BOOL IsInMDIClientArea() const override { return TRUE; }
};

} // namespace

class TabGroupTest : public TabFixture {
protected:
    void SetUp() override
    {
        TabFixture::SetUp();
        tabs = std::make_unique<CGroupTabWnd>();
        ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 380, 220), owner.get(), 100, 1));
        for (int i = 0; i < 3; ++i)
            AddPage(L"Doc " + std::to_wstring(i));
        log.messages.clear();
    }
};

TEST_F(TabGroupTest, DraggingATabOutReportsMovesAndCompletion)
{
    const CPoint start = TabCenter(0);
    MouseAt(WM_LBUTTONDOWN, start, MK_LBUTTON);
    EXPECT_EQ((Names{L"mdiactivate"}), log.Names(L"owner")) << "a press on the active tab re-activates it";
    log.messages.clear();
    const CPoint outside = tabs->GetPagesRect().CenterPoint();
    MouseAt(WM_MOUSEMOVE, outside, MK_LBUTTON);
    EXPECT_EQ((Names{L"groupmove"}), log.Names(L"owner"));
    EXPECT_EQ(MAKELPARAM(outside.x, outside.y), log.messages[0].lParam);
    log.messages.clear();
    MouseAt(WM_LBUTTONUP, outside);
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(L"movetabcomplete", log.messages[0].name);
    EXPECT_EQ(reinterpret_cast<WPARAM>(tabs->GetSafeHwnd()), log.messages[0].wParam);
    EXPECT_EQ(3, tabs->GetTabCount());
}

TEST_F(TabGroupTest, ReleasingOverItsOwnStripCancelsTheMove)
{
    MouseAt(WM_LBUTTONDOWN, TabCenter(0), MK_LBUTTON);
    MouseAt(WM_MOUSEMOVE, tabs->GetPagesRect().CenterPoint(), MK_LBUTTON);
    log.messages.clear();
    const CRect area = tabs->GetTabsAreaRect();
    const CPoint back(area.right - 4, area.CenterPoint().y);
    MouseAt(WM_LBUTTONUP, back);
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(L"canceltabmove", log.messages[0].name);
}

TEST_F(TabGroupTest, PlainClickActivatesTheDocument)
{
    MouseAt(WM_LBUTTONDOWN, TabCenter(1), MK_LBUTTON);
    log.messages.clear();
    MouseAt(WM_LBUTTONUP, TabCenter(1));
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_EQ((Names{L"mdiactivate"}), log.Names(L"owner"));
    EXPECT_EQ(reinterpret_cast<WPARAM>(pages[1]->GetSafeHwnd()), log.messages[0].wParam);
}

// Dragged data over a tab opens that tab but is never dropped.
TEST_F(TabInputTest, DraggedDataOpensTheTabItHoversAndIsNotDropped)
{
    MakeTabs(3, 1, 3);
    IDropTarget* target = tabs->GetDropTarget();
    ASSERT_NE(nullptr, target);
    CPoint over = TabCenter(2);
    tabs->ClientToScreen(&over);
    const POINTL at = {over.x, over.y};
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, target->DragEnter(nullptr, MK_LBUTTON, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, target->DragOver(MK_LBUTTON, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    EXPECT_EQ(2, tabs->GetActiveTab());
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, target->Drop(nullptr, MK_LBUTTON, at, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    EXPECT_EQ(S_OK, target->DragLeave());
}

namespace {

// A tab window that takes dropped toolbar buttons.
class CDropTakingTabs : public CLxTabWnd {
public:
    DWORD OnDragEnter(IDataObject*, DWORD keys, CPoint) override
    {
        return (keys & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    DWORD OnDragOver(IDataObject* data, DWORD keys, CPoint point) override { return OnDragEnter(data, keys, point); }
    BOOL OnDrop(IDataObject*, DWORD effect, CPoint) override
    {
        dropped = effect;
        return TRUE;
    }
    DWORD dropped = 0xFFFF;
};

} // namespace

// A taken drop answers the effect offered while dragging, not every effect the source allows.
TEST_F(TabInputTest, DroppedToolbarButtonTakesTheEffectLastOffered)
{
    auto* taking = new CDropTakingTabs;
    tabs.reset(taking);
    ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 380, 220), owner.get(), 100, 1));
    AddPage(L"Page 0");
    AddPage(L"Page 1");
    lxtest::Restore keepCustomizeModeActive(CLxToolBar::CustomizeModeActive);
    CLxToolBar::CustomizeModeActive = TRUE;
    CLxToolbarButton button(40001, -1, L"Open");
    auto* source = new CLxButtonDataSource;
    ASSERT_TRUE(button.WriteToDataSource(*source));
    IDropTarget* target = tabs->GetDropTarget();
    ASSERT_NE(nullptr, target);
    CPoint over = TabCenter(1);
    tabs->ClientToScreen(&over);
    const POINTL at = {over.x, over.y};
    struct Case {
        DWORD keys;
        DWORD offered;
    };
    for (const Case& c : {Case{0, DROPEFFECT_MOVE}, Case{MK_CONTROL, DROPEFFECT_COPY}}) {
        SCOPED_TRACE(c.keys);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(source->GetDataObject(), c.keys, at, &effect);
        ASSERT_EQ(c.offered, effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(S_OK, target->Drop(source->GetDataObject(), c.keys, at, &effect));
        EXPECT_EQ(c.offered, effect);
        EXPECT_EQ(c.offered, taking->dropped);
    }
    source->Release();
}

TEST_F(TabInputTest, GesturesGoToTheActiveTopLevelWindow)
{
    MakeTabs(3, 1, 2);
    frame->SetActiveWindow();
    ASSERT_EQ(frame->GetSafeHwnd(), ::GetActiveWindow());
    tabs->SendMessage(WM_GESTURE, 7, 0);
    ASSERT_EQ((Names{L"gesture"}), log.Names(L"frame"));
    EXPECT_EQ(7u, log.messages[0].wParam);
}
