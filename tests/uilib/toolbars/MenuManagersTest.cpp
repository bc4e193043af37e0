// Tests of the mouse manager (view double-click commands) and the context menu manager (named context menus shown
// and tracked as library popup menus, customised ones saved).
#include "ToolbarFixture.h"
#include "DlgPopupMenuTestResource.h"

#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/MouseManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <functional>

namespace {

// Sorting makes the comparison independent of the order in which a manager lists its names.
std::vector<CString> SortedNames(const CStringList& list)
{
    std::vector<CString> names;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        names.push_back(list.GetNext(pos));
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}

// Registering a view and binding a command to it are separate matters: a registered view has a
// name and an icon, but its command stays 0 until one is bound.
TEST(MouseManagerTest, LookupsOfRegisteredAndUnknownViews)
{
    CLxMouseManager manager;
    EXPECT_EQ(&manager, CLxMouseManager::Instance);
    ASSERT_TRUE(manager.AddView(7, L"Folders", 301));
    ASSERT_TRUE(manager.AddView(9, L"Messages", 302));
    // A view without a name is refused.
    EXPECT_FALSE(manager.AddView(3, L""));
    struct Case {
        LPCTSTR name;
        int id;
        UINT icon;
    };
    // An unknown name gives the id -1, and asking for the icon of that id gives 0.
    const Case cases[] = {{L"Folders", 7, 301}, {L"Messages", 9, 302}, {L"Preview", -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, manager.FindView(c.name)) << c.name;
        EXPECT_EQ(c.icon, manager.GetViewIcon(c.id)) << c.name;
    }
    CStringList names;
    // The old entry must be gone afterwards: GetViewNames replaces the list's contents and does
    // not add to them.
    names.AddTail(L"stale");
    manager.GetViewNames(names);
    EXPECT_EQ((std::vector<CString>{L"Folders", L"Messages"}), SortedNames(names));
    EXPECT_EQ(0u, manager.GetViewCommand(7));
}

// The return value tells whether something changed: the first 0 removes the binding and succeeds,
// the second finds nothing to remove and fails. View 7 was never registered here, so a binding
// does not need a registered view.
TEST(MouseManagerTest, BindingCommandZeroRemovesTheBinding)
{
    CLxMouseManager manager;
    EXPECT_TRUE(manager.SetViewCommand(7, 32771));
    EXPECT_EQ(32771u, manager.GetViewCommand(7));
    EXPECT_TRUE(manager.SetViewCommand(7, 0));
    EXPECT_EQ(0u, manager.GetViewCommand(7));
    EXPECT_FALSE(manager.SetViewCommand(7, 0));
}

TEST(MouseManagerTest, StateIsWrittenAndReadBackByteForByte)
{
    // Under a profile the value lies in the profile's key itself.
    StateRegistryArea area(L"MouseManagerState");
    const CString key = area.Root();
    {
        CLxMouseManager empty;
        ASSERT_TRUE(empty.SaveState(area.Profile()));
        // No bindings: the count alone.
        EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), ReadStateBytes(key, L"Mouse"));
    }
    CLxMouseManager manager;
    manager.SetViewCommand(7, 0x8001);
    // A negative view id checks that the sign survives writing and reading.
    manager.SetViewCommand(-2, 0xE140);
    ASSERT_TRUE(manager.SaveState(area.Profile()));
    const std::vector<BYTE> saved = ReadStateBytes(key, L"Mouse");
    // The value is a count of 4 bytes followed by 8 for each binding, the view id and its command:
    // 4 + 2 * 8 = 20.
    ASSERT_EQ(4u + 2 * 8u, saved.size());
    EXPECT_EQ(2, *reinterpret_cast<const LONG*>(saved.data()));

    CLxMouseManager restored;
    // This binding is missing from the saved state. It must be gone after loading, since loading
    // replaces the bindings and does not merge them.
    restored.SetViewCommand(5, 1);
    ASSERT_TRUE(restored.LoadState(area.Profile()));
    EXPECT_EQ(0u, restored.GetViewCommand(5));
    EXPECT_EQ(0x8001u, restored.GetViewCommand(7));
    EXPECT_EQ(0xE140u, restored.GetViewCommand(-2));
    // Saving again must give the same bytes, which also covers the order in which the bindings are
    // written.
    ASSERT_TRUE(restored.SaveState(area.Profile()));
    EXPECT_EQ(saved, ReadStateBytes(key, L"Mouse"));
}

TEST(MouseManagerTest, ShortOrMissingStateIsRefused)
{
    StateRegistryArea area(L"MouseManagerShort");
    CLxMouseManager manager;
    // Nothing has been saved yet, so there is no value to read.
    EXPECT_FALSE(manager.LoadState(area.Profile()));
    // Two bindings promised, one and a half present: the first stays.
    WriteStateBytes(area.Root(), L"Mouse", REG_BINARY, {2, 0, 0, 0, 7, 0, 0, 0, 1, 0x80, 0, 0, 9, 0, 0, 0, 2});
    EXPECT_FALSE(manager.LoadState(area.Profile()));
    // The bytes 7, 0, 0, 0 are view 7 and 1, 0x80, 0, 0 its command 0x8001. For view 9 only one
    // byte of the command follows, so it gets no binding.
    EXPECT_EQ(0x8001u, manager.GetViewCommand(7));
    EXPECT_EQ(0u, manager.GetViewCommand(9));
}

// A frame that handles the context commands and records the commands that reach it.
class ContextCommandFrame : public ToolbarFrame {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word holds the command id. It is recorded before the base class handles the
        // command, so handling does not affect the list.
        commands.push_back(LOWORD(wParam));
        return ToolbarFrame::OnCommand(wParam, lParam);
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // MFC disables a menu command that has no handler, so the frame enables the context
        // commands itself. The range check relies on the ids from open to delete being
        // consecutive. For this notification the extra argument is a CCmdUI.
        if (id >= ID_CONTEXT_OPEN && id <= ID_CONTEXT_DELETE && code == static_cast<int>(CN_UPDATE_COMMAND_UI) &&
            extra != nullptr) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        return ToolbarFrame::OnCmdMsg(id, code, extra, info);
    }
};

// Steps of real input run one per timer tick while a modal loop runs; when they are spent an open menu is
// closed, so that a loop that never ends by the input fails instead of hanging.
class InputScript {
public:
    explicit InputScript(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        // The timer procedure carries no pointer of the caller's, so it finds the script through
        // this static. It is set before the timer starts, and only one script can run at a time.
        Current = this;
        // A timer without a window reaches its procedure through the thread's message loop. The
        // steps therefore run inside the modal loop of the menu while the test itself waits for
        // that loop to return.
        m_timer = ::SetTimer(nullptr, 0, 60, &InputScript::Tick);
    }
    ~InputScript()
    {
        ::KillTimer(nullptr, m_timer);
        // A tick still arriving after this finds no script and does nothing.
        Current = nullptr;
    }
    // TRUE when the input left the menu open and the script closed it.
    BOOL ClosedByScript() const { return m_closedByScript; }
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        InputScript* script = Current;
        if (script == nullptr)
            return;
        if (script->m_next < script->m_steps.size()) {
            // The index moves on before the step runs, so a step that lets another tick through
            // does not run itself again.
            script->m_steps[script->m_next++]();
        } else if (++script->m_idleTicks > 20) {
            // After the last step, 20 further ticks may pass; the 21st closes the menu, roughly
            // 1.3 seconds later at 60 ms a tick. With no menu open there is nothing to do.
            if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu()) {
                script->m_closedByScript = TRUE;
                menu->SendMessage(WM_CLOSE);
            }
        }
    }

    static InputScript* Current;
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    int m_idleTicks = 0;
    UINT_PTR m_timer = 0;
    BOOL m_closedByScript = FALSE;
};

InputScript* InputScript::Current = nullptr;

void SendKey(WORD key)
{
    // Press and release go out in one SendInput call, so no other input can come between them.
    INPUT inputs[2] = {KeyInput(key, FALSE), KeyInput(key, TRUE)};
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The click carries no position and lands wherever the cursor is, so an earlier step has to move
// the cursor there.
void SendClick()
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The screen centre of an item of the open menu, or of the point given when none is open.
CPoint ActiveMenuItemCentre(int index)
{
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    // With no open menu, or an index past the last item, the result is the screen's origin.
    if (menu == nullptr || index >= menu->GetMenuBar()->GetCount())
        return CPoint(0, 0);
    // Item rectangles are relative to the bar's client area, while the cursor is placed in screen
    // coordinates.
    CPoint centre = menu->GetMenuBar()->GetButton(index)->m_rect.CenterPoint();
    menu->GetMenuBar()->ClientToScreen(&centre);
    return centre;
}

// The tests run against a visible frame in the foreground, because simulated keys go to the
// foreground window. Settings kept in statics are saved in SetUp and put back in TearDown.
class ContextMenuManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolBarStatics();
        savedAnimation = CLxPopupMenu::AnimationType;
        // The animation type and the recently used setting are static and shared by all menus.
        // Fixed values keep the host's settings out of the results.
        CLxPopupMenu::AnimationType = 0;
        savedRecentlyUsed = CLxMenuBar::RecentlyUsedMenus;
        CLxMenuBar::RecentlyUsedMenus = FALSE;
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 60, 60, 640, 400, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        frame.SetForegroundWindow();
        ASSERT_TRUE(manager.AddMenu(L"List", IDR_CONTEXT_LIST));
        ASSERT_TRUE(manager.AddMenu(L"Tree", IDR_CONTEXT_TREE));
        PumpAppMessages(30);
    }
    void TearDown() override
    {
        // A test may end with its menu still open; that menu has to go before the frame that owns
        // it.
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->DestroyWindow();
        // Customised menus are kept in a global hash keyed by menu handle. They are removed while
        // the manager can still supply the handles.
        for (UINT id : {IDR_CONTEXT_LIST, IDR_CONTEXT_TREE})
            CLxMenuHash::Instance.RemoveMenu(manager.GetMenuById(id));
        PumpAppMessages(30);
        frame.DestroyWindow();
        CLxPopupMenu::AnimationType = savedAnimation;
        CLxMenuBar::RecentlyUsedMenus = savedRecentlyUsed;
    }
    static std::vector<UINT> MenuCommands(CLxPopupMenu& menu)
    {
        std::vector<UINT> ids;
        CLxPopupMenuBar& bar = *menu.GetMenuBar();
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }

    ContextCommandFrame frame;
    CLxContextMenuManager manager;
    int savedAnimation = 0;
    BOOL savedRecentlyUsed = TRUE;
};

// Lookups by name and by id must lead to the same menu handle. Registering fails for a name or an
// id already taken, and for an id without a menu resource.
TEST_F(ContextMenuManagerTest, NamesAndLookups)
{
    EXPECT_EQ(&manager, CLxContextMenuManager::Instance);
    CStringList names;
    manager.GetMenuNames(names);
    EXPECT_EQ((std::vector<CString>{L"List", L"Tree"}), SortedNames(names));
    UINT id = 12345;
    HMENU list = manager.GetMenuByName(L"List", &id);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(static_cast<UINT>(IDR_CONTEXT_LIST), id);
    EXPECT_EQ(list, manager.GetMenuById(IDR_CONTEXT_LIST));
    EXPECT_EQ(static_cast<UINT>(ID_CONTEXT_OPEN), ::GetMenuItemID(list, 0));
    // An unknown name: no menu, the output untouched.
    id = 12345;
    EXPECT_EQ(nullptr, manager.GetMenuByName(L"Grid", &id));
    EXPECT_EQ(12345u, id);
    // Names and ids are registered once.
    EXPECT_FALSE(manager.AddMenu(L"List", 9999));
    EXPECT_FALSE(manager.AddMenu(L"Other", IDR_CONTEXT_TREE));
    EXPECT_FALSE(manager.AddMenu(L"Missing", 9999));
}

TEST_F(ContextMenuManagerTest, ShowsTheMenuAsALibraryPopupAtThePoint)
{
    // An id that was never registered shows nothing and reports failure.
    EXPECT_FALSE(manager.ShowPopupMenu(9999, 200, 200, &frame));
    ASSERT_TRUE(manager.ShowPopupMenu(IDR_CONTEXT_LIST, 200, 200, &frame));
    PumpAppMessages(60);
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    // The 0 between the commands is the separator, which has no command id.
    EXPECT_EQ((std::vector<UINT>{ID_CONTEXT_OPEN, ID_CONTEXT_RENAME, 0, ID_CONTEXT_DELETE}), MenuCommands(*menu));
    CRect rect;
    menu->GetWindowRect(rect);
    EXPECT_EQ(CPoint(200, 200), rect.TopLeft());
}

TEST_F(ContextMenuManagerTest, AShownMenuKeepsItsRegisteredHandleAndShowsAgain)
{
    HMENU list = manager.GetMenuById(IDR_CONTEXT_LIST);
    // The second round proves that closing the popup left the manager's menu usable.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager.ShowPopupMenu(IDR_CONTEXT_LIST, 220, 180, &frame)) << round;
        PumpAppMessages(40);
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        ASSERT_NE(nullptr, menu) << round;
        // The key message is built by hand and given straight to the menu's key handling, so this
        // test does not depend on real input.
        MSG key = {frame.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1};
        EXPECT_TRUE(CLxPopupMenu::TranslateMenuKey(&key));
        PumpAppMessages(40);
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu()) << round;
        // The popup must not destroy the menu the manager keeps.
        EXPECT_TRUE(::IsMenu(list)) << round;
    }
}

// TrackPopupMenu returns only when the menu is closed, so an InputScript supplies keys and clicks
// from inside its loop. Each case expects the id of the chosen command, or 0 when the menu was
// left without a choice.
TEST_F(ContextMenuManagerTest, TrackingReturnsTheCommandChosenByKeysOrClickAndSendsNothing)
{
    HMENU list = manager.GetMenuById(IDR_CONTEXT_LIST);
    const auto key = [](WORD k) { return std::function<void()>([k] { SendKey(k); }); };
    const auto pointAtItem = [](int index) {
        // The item's centre is looked up when the step runs, because the menu is not yet open when
        // the list of steps is built.
        return std::function<void()>([index] {
            const CPoint point = ActiveMenuItemCentre(index);
            ::SetCursorPos(point.x, point.y);
        });
    };
    const auto pointAt = [](CPoint point) {
        return std::function<void()>([point] { ::SetCursorPos(point.x, point.y); });
    };
    const std::function<void()> click = [] { SendClick(); };
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    // A point just inside the frame's client area, meant to lie away from the menu opened at 300,
    // 150.
    const CPoint outside = client.TopLeft() + CPoint(20, 20);
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
        UINT expected;
    } cases[] = {
        {"down down enter", {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)}, ID_CONTEXT_RENAME},
        {"access key", {key('D')}, ID_CONTEXT_DELETE},
        {"escape", {key(VK_DOWN), key(VK_ESCAPE)}, 0u},
        {"click on an item", {pointAtItem(3), pointAtItem(3), click}, ID_CONTEXT_DELETE},
        {"click outside", {pointAt(outside), click}, 0u},
    };
    for (const auto& c : cases) {
        frame.commands.clear();
        UINT chosen = 12345;
        {
            // The script lives just as long as the tracking call, so its timer is gone before the
            // messages are pumped below.
            InputScript script(c.steps);
            chosen = manager.TrackPopupMenu(list, 300, 150, &frame);
            EXPECT_FALSE(script.ClosedByScript()) << c.name;
        }
        // Pumping gives a command posted to the frame the chance to arrive, so the empty list
        // below also rules out a late one.
        PumpAppMessages(60);
        EXPECT_EQ(c.expected, chosen) << c.name;
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu()) << c.name;
        // The command is returned, not sent to the owner; the menu stays the caller's.
        EXPECT_TRUE(frame.commands.empty()) << c.name;
        EXPECT_TRUE(::IsMenu(list)) << c.name;
    }
    // Without a menu or without an owner the call returns 0 at once; no script is running that
    // could end a loop.
    EXPECT_EQ(0u, manager.TrackPopupMenu(nullptr, 300, 150, &frame));
    EXPECT_EQ(0u, manager.TrackPopupMenu(list, 300, 150, nullptr));
}

TEST_F(ContextMenuManagerTest, ACommandOfASubMenuIsReturnedToo)
{
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_CONTEXT_DELETE, L"&Delete");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_CONTEXT_OPEN, L"&Open");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    UINT chosen = 12345;
    {
        // Right opens the sub-menu, not the show delay running out on the way.
        lxtest::Restore keepDelay(CLxPopupMenuBar::MenuShowDelay);
        // With a delay of a minute the sub-menu cannot open by itself during the test.
        CLxPopupMenuBar::MenuShowDelay = 60000;
        const auto key = [](WORD k) { return std::function<void()>([k] { SendKey(k); }); };
        // Down twice selects the item with the sub-menu, Right opens it, and Return takes its
        // command.
        InputScript script({key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), key(VK_RETURN)});
        chosen = manager.TrackPopupMenu(menu, 300, 150, &frame);
        EXPECT_FALSE(script.ClosedByScript());
    }
    PumpAppMessages(60);
    EXPECT_EQ(static_cast<UINT>(ID_CONTEXT_DELETE), chosen);
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // Success shows that the menu still belonged to the caller. The attached sub-menu is destroyed
    // with it.
    EXPECT_TRUE(::DestroyMenu(menu));
}

// A customised menu goes through a full cycle: stored in the hash, saved, reset, loaded, saved
// again and finally shown. Equal bytes prove that nothing is lost on the way, and the shown popup
// proves that the loaded version is really used.
TEST_F(ContextMenuManagerTest, CustomisedMenusAreSavedAndRestoredByteForByte)
{
    StateRegistryArea area(L"ContextMenuState");
    const CString key = area.Root() + L"\\ZIVContextMenuManager";
    HMENU list = manager.GetMenuById(IDR_CONTEXT_LIST);
    // The user took "Rename" out of the list menu.
    {
        // The changed menu is put together in a bar of its own and stored under the registered
        // menu's handle.
        CLxPopupMenuBar bar;
        for (UINT id : {ID_CONTEXT_OPEN, ID_CONTEXT_DELETE}) {
            CLxToolbarMenuButton item(id, nullptr, -1, id == ID_CONTEXT_OPEN ? L"&Open" : L"&Delete");
            bar.InsertButtonCopy(item);
        }
        ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(list, &bar));
    }
    ASSERT_TRUE(manager.SaveState(area.Profile()));
    const std::vector<BYTE> saved = ReadStateBytes(key, L"Menu-4210");
    ASSERT_FALSE(saved.empty());
    // A menu the user did not change is not written.
    EXPECT_TRUE(ReadStateBytes(key, L"Menu-4211").empty());

    EXPECT_TRUE(manager.ResetState(IDR_CONTEXT_LIST));
    // The reset must have emptied the entry, or the check after loading would prove nothing.
    EXPECT_FALSE(CLxMenuHash::Instance.HasMenu(list));
    ASSERT_TRUE(manager.LoadState(area.Profile()));
    ASSERT_TRUE(CLxMenuHash::Instance.HasMenu(list));
    ASSERT_TRUE(manager.SaveState(area.Profile()));
    EXPECT_EQ(saved, ReadStateBytes(key, L"Menu-4210"));

    ASSERT_TRUE(manager.ShowPopupMenu(IDR_CONTEXT_LIST, 200, 200, &frame));
    PumpAppMessages(60);
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    // The popup shows the stored bar, without the rename command and the separator, although the
    // registered menu has both.
    EXPECT_EQ((std::vector<UINT>{ID_CONTEXT_OPEN, ID_CONTEXT_DELETE}), MenuCommands(*menu));
}

} // namespace
