// The dock manager's bar-visibility menu and its commands, bars and mini frames hidden for print preview and
// on command, broadcasts to the bars, and the process-wide docking mode.
#include "BarFixture.h"

#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/SmartDockingParams.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2003.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the popup menu: records the items of the menu it is asked to show.
class RecordingMenuServices : public CLxToolbarDockingServices {
public:
    // A separator is recorded as id 0 with an empty text, which is how the expected menus below
    // spell it.
    struct Item {
        UINT id;
        std::wstring text;
    };
    BOOL ShowBarMenu(CWnd* owner, CPoint point, HMENU menu) override
    {
        // Counts the requests, so a test can tell a menu that was refused from one shown again
        // with the same items.
        ++shown;
        this->owner = owner;
        this->point = point;
        // Only the latest menu is kept; without this, a second ShowBarMenu in a test would append
        // its items to those of the first.
        items.clear();
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            // Zeroed for each item because a separator has no string to copy: its text must come
            // out empty, not as leftover characters. Longer texts are cut to 127 characters.
            wchar_t text[128] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            items.push_back({::GetMenuItemID(menu, i), text});
        }
        // Reports success without running a menu loop, so control returns to the test at once, and
        // the test itself plays the user by calling OnBarMenuCommand or EndBarMenu.
        return TRUE;
    }

    int shown = 0;
    CWnd* owner = nullptr;
    CPoint point;
    std::vector<Item> items;
};

// A bar that the menu does not list, and one that stays in print preview, like a status bar.
class UnlistedBar : public TestBar {
public:
    BOOL IsListedInBarMenu() const override { return FALSE; }
};
class PreviewBar : public TestBar {
public:
    BOOL HideInPrintPreview() const override { return FALSE; }
};

// Records the windows that receive a registered message, with its lParam, through a subclassed procedure.
struct Seen {
    // Logs the registered message and passes every message on to the window's former procedure, so
    // the bar still handles and forwards the broadcast as usual. The window's entry in originals
    // must be filled before messages reach it.
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == registered)
            log.push_back({window, lParam});
        return ::CallWindowProcW(originals[window], window, msg, wParam, lParam);
    }
    // Static, like the other two members, because a window procedure is called without an object.
    // The values outlive a test, so a test sets the message and clears the log before it sends
    // anything.
    static inline UINT registered = 0;
    static inline std::map<HWND, WNDPROC> originals;
    static inline std::vector<std::pair<HWND, LPARAM>> log;
};

// Records the check state a command-UI update sets.
class CheckRecorder : public CCmdUI {
public:
    // Keeps the number instead of passing it to a menu item, so the update needs no real menu
    // behind it.
    void SetCheck(int check) override { checked = check; }
    // Neither unchecked (0) nor checked (1), so -1 left in place proves that no handler called
    // SetCheck.
    int checked = -1;
};

// Gives each test a frame whose bar menu is enabled and goes to the recorder. Tests add bars with
// AddBar, and TearDown destroys their windows, so a test cleans up only the windows it creates
// itself.
class DockManagerBarsTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // The setter hands back the services installed before, which TearDown needs to put them
        // back.
        previous = LxSetToolbarDockingServices(&menus);
        // With this switch off, ShowBarMenu fails and no command is claimed, as the test of the
        // disabled menu checks.
        frame.dockManager.barMenuEnabled = TRUE;
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture, so the process-wide pointer to it must be gone
        // before the fixture is destroyed.
        LxSetToolbarDockingServices(previous);
        // Bar windows go before the frame, their parent, while the bar objects are still alive in
        // the vector. The handle check skips a bar whose window is already gone.
        for (auto& bar : bars) {
            if (bar->GetSafeHwnd() != nullptr)
                bar->DestroyWindow();
        }
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        BarTest::TearDown();
    }
    // Returns null when the window can't be created, so callers assert on the result before using
    // it. The fixture owns the bar; the raw pointer stays valid when the vector grows, since only
    // the unique_ptr moves.
    template <class Bar = TestBar>
    Bar* AddBar(UINT id, LPCTSTR name, DWORD abilities, DWORD alignment = kBarAlignTop)
    {
        auto bar = std::make_unique<Bar>();
        if (!bar->CreateIn(&frame, CRect(0, 0, 100, 20), id, alignment, abilities))
            return nullptr;
        // The window text is what the menu shows as the item's text.
        bar->SetWindowText(name);
        Bar* raw = bar.get();
        bars.push_back(std::move(bar));
        return raw;
    }

    RecordingMenuServices menus;
    CLxToolbarDockingServices* previous = nullptr;
    std::vector<std::unique_ptr<TestBar>> bars;
};

TEST_F(DockManagerBarsTest, TheMenuListsEveryBarThatMayBeClosedAndTheExtraCommandLast)
{
    ASSERT_NE(nullptr, AddBar(201, L"Standard", kBarAbilityClose));
    ASSERT_NE(nullptr, AddBar(202, L"Fixed", 0));
    ASSERT_NE(nullptr, AddBar<UnlistedBar>(203, L"Hidden strip", kBarAbilityClose));
    ASSERT_NE(nullptr, AddBar(204, L"Folders", kBarAbilityClose, kBarAlignLeft));
    CLxDockManager& manager = frame.dockManager;
    // The extra command adds two entries after the bars: a separator and the item itself. With two
    // of the four bars listed, that makes four items in all.
    manager.barMenuExtraCommand = 0x9000;
    manager.barMenuExtraText = L"Customize...";
    ASSERT_TRUE(manager.ShowBarMenu(CPoint(40, 50)));
    EXPECT_TRUE(manager.barMenuShown);
    EXPECT_EQ(&frame, menus.owner);
    EXPECT_EQ(CPoint(40, 50), menus.point);
    const struct {
        UINT id;
        const wchar_t* text;
    } expected[] = {{201, L"Standard"}, {204, L"Folders"}, {0, L""}, {0x9000, L"Customize..."}};
    // Fatal on a mismatch, because the loop below indexes both arrays by the same count.
    ASSERT_EQ(std::size(expected), menus.items.size());
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(expected[i].id, menus.items[i].id) << i;
        EXPECT_EQ(std::wstring(expected[i].text), menus.items[i].text) << i;
    }
    manager.EndBarMenu();
    EXPECT_FALSE(manager.barMenuShown);
}

TEST_F(DockManagerBarsTest, PanesShownAsTabbedDocumentsAreListedOnlyInTheMenuOfAnMdiFrame)
{
    // The frame here is no MDI frame, so a pane kept as a tabbed document has no item.
    ASSERT_NE(nullptr, AddBar(201, L"Standard", kBarAbilityClose));
    // A local object that the fixture doesn't know, so the test must take it out of the manager
    // and destroy its window before returning.
    CLxDockingControlBar pane;
    ASSERT_TRUE(pane.CreateControlBarEx(0, nullptr, WS_CHILD | kBarAlignLeft, CRect(0, 0, 80, 80), &frame, 205,
                                        kBarAbilityFloat | kBarAbilityClose));
    pane.SetWindowText(L"Output");
    CLxDockManager& manager = frame.dockManager;
    // The pane leaves the manager's ordinary bars before it is registered as a tabbed document. It
    // may be closed, so its missing ability can't be the reason it is not listed.
    manager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
    manager.AddTabbedDocumentBar(&pane);
    ASSERT_TRUE(manager.ShowBarMenu(CPoint(40, 50)));
    ASSERT_EQ(1u, menus.items.size());
    EXPECT_EQ(201u, menus.items[0].id);
    manager.RemoveTabbedDocumentBar(&pane);
    pane.DestroyWindow();
}

TEST_F(DockManagerBarsTest, ADisabledMenuIsNotShownAndClaimsNoCommand)
{
    TestBar* bar = AddBar(201, L"Standard", kBarAbilityClose);
    ASSERT_NE(nullptr, bar);
    CLxDockManager& manager = frame.dockManager;
    // Shown once while enabled, so that 201 is a command of a built menu; the refusal below then
    // comes from the switch and not from an empty command map.
    ASSERT_TRUE(manager.ShowBarMenu(CPoint(10, 10)));
    manager.barMenuEnabled = FALSE;
    EXPECT_FALSE(manager.ShowBarMenu(CPoint(10, 10)));
    EXPECT_EQ(1, menus.shown);
    EXPECT_FALSE(manager.OnBarMenuCommand(201, 0, nullptr, nullptr));
    EXPECT_TRUE(bar->IsVisible());
}

TEST_F(DockManagerBarsTest, AMenuItemIsCheckedWhileItsBarShowsAndChoosingItTogglesTheBar)
{
    TestBar* standard = AddBar(201, L"Standard", kBarAbilityClose);
    TestBar* folders = AddBar(204, L"Folders", kBarAbilityClose, kBarAlignLeft);
    ASSERT_TRUE(standard != nullptr && folders != nullptr);
    // One bar hidden and one showing, so that both check states occur: 201 expects 1 and 204
    // expects 0.
    folders->ShowWindow(SW_HIDE);
    CLxDockManager& manager = frame.dockManager;
    ASSERT_TRUE(manager.ShowBarMenu(CPoint(10, 10)));
    const struct {
        UINT id;
        int checked;
    } updates[] = {{201, 1}, {204, 0}};
    for (const auto& update : updates) {
        CheckRecorder cmdUI;
        cmdUI.m_nID = update.id;
        // Updates leave the command map as it is: after both of them, choosing 204 is still
        // claimed.
        EXPECT_TRUE(manager.OnBarMenuCommand(update.id, static_cast<int>(CN_UPDATE_COMMAND_UI), &cmdUI, nullptr));
        EXPECT_EQ(update.checked, cmdUI.checked) << update.id;
    }
    // An id that is no bar of the menu is left to the frame.
    EXPECT_FALSE(manager.OnBarMenuCommand(0xE100, 0, nullptr, nullptr));
    // Code 0 is CN_COMMAND, the choice of the item. Folders was hidden, so the toggle shows it.
    EXPECT_TRUE(manager.OnBarMenuCommand(204, 0, nullptr, nullptr));
    EXPECT_TRUE(folders->IsVisible());
    // The command map is emptied: the same command is not claimed until the menu is built again.
    EXPECT_FALSE(manager.OnBarMenuCommand(201, 0, nullptr, nullptr));
    EXPECT_TRUE(standard->IsVisible());
    ASSERT_TRUE(manager.ShowBarMenu(CPoint(10, 10)));
    EXPECT_TRUE(manager.OnBarMenuCommand(201, 0, nullptr, nullptr));
    EXPECT_FALSE(standard->IsVisible());
}

TEST_F(DockManagerBarsTest, UpdatesAreNotClaimedOnceTheMenuClosed)
{
    ASSERT_NE(nullptr, AddBar(201, L"Standard", kBarAbilityClose));
    CLxDockManager& manager = frame.dockManager;
    ASSERT_TRUE(manager.ShowBarMenu(CPoint(10, 10)));
    // The menu stays enabled and nothing was chosen, so closing it is the only reason the update
    // is refused.
    manager.EndBarMenu();
    CheckRecorder cmdUI;
    EXPECT_FALSE(manager.OnBarMenuCommand(201, static_cast<int>(CN_UPDATE_COMMAND_UI), &cmdUI, nullptr));
    EXPECT_EQ(-1, cmdUI.checked);
}

TEST_F(DockManagerBarsTest, PrintPreviewHidesTheBarsAndMiniFramesOnceAndShowsExactlyThoseAgain)
{
    TestBar* standard = AddBar(201, L"Standard", kBarAbilityClose);
    TestBar* hidden = AddBar(202, L"Hidden", kBarAbilityClose);
    PreviewBar* status = AddBar<PreviewBar>(203, L"Status", 0, kBarAlignBottom);
    TestBar* floating = AddBar(205, L"Floating", kBarAbilityClose | kBarAbilityFloat);
    ASSERT_TRUE(standard != nullptr && hidden != nullptr && status != nullptr && floating != nullptr);
    // Hidden before the preview starts, so it must be neither recorded nor shown when the preview
    // ends.
    hidden->ShowWindow(SW_HIDE);
    ASSERT_TRUE(floating->FloatControlBar(CRect(300, 300, 400, 340), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = floating->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_TRUE(miniFrame->IsWindowVisible());
    CLxDockManager& manager = frame.dockManager;
    manager.SetPreviewMode(TRUE);
    // The repeated call must not rebuild the record: the bars are hidden by now, so a fresh list
    // would miss them and they would not come back.
    manager.SetPreviewMode(TRUE);
    EXPECT_TRUE(manager.previewMode);
    EXPECT_FALSE(standard->IsVisible());
    EXPECT_TRUE(status->IsVisible());
    EXPECT_FALSE(miniFrame->IsWindowVisible());
    // Looked at while the preview is on, because leaving it empties the list.
    const CObList& kept = manager.GetPreviewHiddenBars();
    EXPECT_NE(nullptr, kept.Find(standard));
    EXPECT_EQ(nullptr, kept.Find(hidden));
    EXPECT_EQ(nullptr, kept.Find(status));
    manager.SetPreviewMode(FALSE);
    EXPECT_FALSE(manager.previewMode);
    EXPECT_TRUE(standard->IsVisible());
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(status->IsVisible());
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    EXPECT_TRUE(manager.GetPreviewHiddenBars().IsEmpty());
}

// Only bars styled to hide in place are hidden, whether or not they may be closed.
TEST_F(DockManagerBarsTest, HidingAllBarsTwiceAndShowingOnceBringsBackEveryBarHidden)
{
    // The bars cover the cases: two with the hide-in-place style, one closable and one not; two
    // without the style; and one with it that is already hidden.
    TestBar* standard = AddBar(201, L"Standard", kBarAbilityClose, kBarAlignTop | kBarHideInPlace);
    TestBar* folders = AddBar(204, L"Folders", 0, kBarAlignLeft | kBarHideInPlace);
    TestBar* fixed = AddBar(202, L"Fixed", 0);
    TestBar* closable = AddBar(203, L"Closable", kBarAbilityClose);
    TestBar* off = AddBar(206, L"Off", kBarAbilityClose, kBarAlignTop | kBarHideInPlace);
    ASSERT_TRUE(standard != nullptr && folders != nullptr && fixed != nullptr && closable != nullptr && off != nullptr);
    off->ShowWindow(SW_HIDE);
    CLxDockManager& manager = frame.dockManager;
    EXPECT_FALSE(manager.HideAllBars(FALSE));
    EXPECT_FALSE(manager.HideAllBars(FALSE));
    EXPECT_TRUE(manager.allBarsHidden);
    // Layout must not stay suspended after the bars are hidden, or later layout in the process
    // would be affected.
    EXPECT_FALSE(g_dockLayoutSuspended);
    EXPECT_FALSE(standard->IsVisible());
    EXPECT_FALSE(folders->IsVisible());
    EXPECT_TRUE(fixed->IsVisible());
    EXPECT_TRUE(closable->IsVisible());
    // Two handles in the order the bars were added, not four, although hiding ran twice. The bar
    // that was already off is missing, which is why showing leaves it hidden.
    EXPECT_EQ((std::vector<HWND>{standard->GetSafeHwnd(), folders->GetSafeHwnd()}), manager.GetHiddenBars());
    EXPECT_FALSE(manager.HideAllBars(TRUE));
    EXPECT_FALSE(manager.allBarsHidden);
    EXPECT_TRUE(standard->IsVisible());
    EXPECT_TRUE(folders->IsVisible());
    EXPECT_TRUE(closable->IsVisible());
    EXPECT_FALSE(off->IsVisible());
}

TEST_F(DockManagerBarsTest, FloatingFramesHideWithTheirOwnerAndComeBack)
{
    TestBar* floating = AddBar(205, L"Floating", kBarAbilityClose | kBarAbilityFloat);
    ASSERT_NE(nullptr, floating);
    ASSERT_TRUE(floating->FloatControlBar(CRect(300, 300, 400, 340), DockMethodDoubleClick, true));
    CLxMiniFrameWnd* miniFrame = floating->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CLxDockManager& manager = frame.dockManager;
    // Outside an MDI child only tool bars' frames hide with the frame; the backstage view hides them all.
    manager.HideMiniFrames(FALSE);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    // FALSE hides and TRUE shows, as with HideAllBars.
    manager.HideMiniFramesForBackstage(FALSE);
    EXPECT_FALSE(miniFrame->IsWindowVisible());
    manager.HideMiniFramesForBackstage(TRUE);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
}

TEST_F(DockManagerBarsTest, BroadcastsReachEveryBarWithoutItsLParamAndItsChildrenWithIt)
{
    TestBar* standard = AddBar(201, L"Standard", kBarAbilityClose);
    ASSERT_NE(nullptr, standard);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), standard, 7));
    const UINT message = ::RegisterWindowMessageW(L"DockManagerBarsTest.Broadcast");
    Seen::registered = message;
    // The log is static and may hold entries from an earlier run of this test in the same process.
    Seen::log.clear();
    const HWND watched[] = {standard->GetSafeHwnd(), child.GetSafeHwnd()};
    for (HWND window : watched)
        Seen::originals[window] = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Seen::Proc)));
    // The lParam of 77 tells the two deliveries apart: the bar logs 0 and its child 77.
    EXPECT_TRUE(frame.dockManager.SendMessageToBars(message, 1, 77));
    // The former procedures go back before the windows are destroyed, so the recorder sees nothing
    // of their destruction.
    for (HWND window : watched)
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Seen::originals[window]));
    // The order counts too: the bar receives the message before its child does.
    const std::vector<std::pair<HWND, LPARAM>> expected = {{standard->GetSafeHwnd(), 0}, {child.GetSafeHwnd(), 77}};
    EXPECT_EQ(expected, Seen::log);
    // The child is a local object, so its window is destroyed here, while its parent bar still
    // exists.
    child.DestroyWindow();
}

TEST_F(DockManagerBarsTest, SmartDockingIsKeptAsTheDefaultWithTheImmediateBit)
{
    CLxDockManager::SetDefaultDockingMode(DockingModeSmart, 2);
    // Only DockingModeSmart was passed; the setter adds the immediate bit itself.
    EXPECT_EQ(DockingModeSmart | DockingModeImmediate, g_defaultDockingMode);
    EXPECT_EQ(2, g_smartDockingMarkerStyle);
    // Switching the look keeps the docking mode and the marker style the program chose.
    for (CRuntimeClass* look : {RUNTIME_CLASS(CLxVisualManagerXP), RUNTIME_CLASS(CLxVisualManager2003),
                                static_cast<CRuntimeClass*>(nullptr)}) {
        // The null class is tried as well, so clearing the default look must not reset the mode
        // either.
        CLxVisualManager::SetDefaultManager(look);
        EXPECT_EQ(DockingModeSmart | DockingModeImmediate, g_defaultDockingMode) << look;
        EXPECT_EQ(2, g_smartDockingMarkerStyle) << look;
    }
    // The mode and marker style are process-wide, so smart docking must not carry over into tests
    // that run later.
    CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
}

} // namespace
