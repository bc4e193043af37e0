// The pane-position menu of a docking pane: shown only through a context-menu manager, its items greyed and
// checked by the pane's state, each command's action, and the three places that open it (a right click, the
// caption's menu button, the mini frame's caption); and a caption menu button tracking its menu there.
#include "PaneFrameFixture.h"

#include "tests/InputWait.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/MiniFrameWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the pane menu against a real frame with a docked pane, while a double takes the place of
// the services that would open a popup. A menu request that goes through ends in the double's
// tracking call, which stores the items, point and owner and at once returns the command a test
// set beforehand, so no modal loop runs. The tests then read the stored data or the pane's new
// state. The double is reached through a global pointer and must be installed before a menu is
// asked for; the teardown puts the earlier services back.
constexpr UINT kFloating = static_cast<UINT>(-102);
constexpr UINT kDocking = static_cast<UINT>(-103);
constexpr UINT kAutoHide = static_cast<UINT>(-104);
constexpr UINT kHide = static_cast<UINT>(-105);
constexpr UINT kTabbedDocument = static_cast<UINT>(-106);

struct SeenItem {
    std::wstring text;
    UINT command;
    BOOL grayed;
    BOOL checked;
};

// Stands in for the toolbars' context-menu manager: records what it is asked to track and chooses a command.
class ManagerDouble : public CLxToolbarDockingServices {
public:
    BOOL HasContextMenuManager() override { return present; }
    // Reads the menu during the call and keeps copies, so a test can check the items later without
    // relying on the menu handle.
    UINT TrackContextMenu(HMENU menu, CPoint at, CWnd* by, BOOL rightAlign) override
    {
        ++tracked;
        point = at;
        owner = by;
        alignedRight = rightAlign;
        // Drops the items of the previous call, so the list describes the latest menu, while the
        // count keeps growing.
        items.clear();
        for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
            wchar_t text[64] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            // MF_CHECKED is 8, so a checked item's masked state is 8; comparing it with 0 yields
            // 1, which equals the TRUE in the expected tables.
            items.push_back({text, ::GetMenuItemID(menu, i), (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0});
        }
        return choose;
    }

    BOOL present = TRUE;
    // Returned as the user's choice; the initial 0 matches none of the command ids above, so a
    // test that only looks at the items sets nothing off.
    UINT choose = 0;
    int tracked = 0;
    CPoint point;
    CWnd* owner = nullptr;
    BOOL alignedRight = FALSE;
    std::vector<SeenItem> items;
};

// A pane that may auto-hide whatever the frame's strips, recording the toggles, and may refuse a command.
class MenuPane : public CLxDockingControlBar {
public:
    BOOL CanAutoHide() const override { return autoHideAllowed; }
    // Only counts and does not call the base class, so the pane stays docked and visible for the
    // steps that follow.
    void ToggleAutoHide() override { ++toggles; }
    // FALSE makes the pane drop the chosen command, though the menu has been shown by then.
    BOOL OnAfterPaneMenuCommand(UINT) override { return acceptCommands; }

    BOOL autoHideAllowed = TRUE;
    BOOL acceptCommands = TRUE;
    int toggles = 0;
};

// Ends a system popup menu left open, so that a menu that should not have opened fails the test instead of hanging.
void CALLBACK EndOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

// Adds a docked pane and the menu double to the shared frame. The double is a member, so the
// global services pointer may refer to it only while the fixture exists.
class PaneMenuTest : public PaneFrameFixture {
protected:
    void SetUp() override
    {
        PaneFrameFixture::SetUp();
        // A fatal assertion in the base setup returns only from that function, so the failure has
        // to be asked for here before the frame is used.
        if (HasFatalFailure())
            return;
        previous = LxSetToolbarDockingServices(&manager);
        pane = std::make_unique<MenuPane>();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", &frame, CRect(0, 0, 160, 300), TRUE, 201,
                                           WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        pane->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
        frame.RecalcLayout();
    }
    void TearDown() override
    {
        // The flag is global and one test sets it, so it is cleared for the tests that run
        // afterwards.
        g_showPaneMenuButton = FALSE;
        LxSetToolbarDockingServices(previous);
        // Destroys the frame, and the pane's window with it, and pumps the remaining messages; the
        // pane object is freed only afterwards, so that it outlives its window.
        PaneFrameFixture::TearDown();
        pane.reset();
    }
    void Float()
    {
        ASSERT_TRUE(pane->FloatControlBar(CRect(300, 200, 460, 400), DockMethodUnknown, true));
        ASSERT_TRUE(pane->IsFloating());
    }

    ManagerDouble manager;
    CLxToolbarDockingServices* previous = nullptr;
    std::unique_ptr<MenuPane> pane;
};

} // namespace

TEST_F(PaneMenuTest, WithoutAContextMenuManagerNoMenuIsShown)
{
    manager.present = FALSE;
    EXPECT_FALSE(pane->ShowPaneMenu(CPoint(50, 60)));
    // The message route must be held back as well as the direct call, so both run before the count
    // is checked.
    pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane->GetSafeHwnd()), MAKELPARAM(50, 60));
    EXPECT_EQ(0, manager.tracked);
}

TEST_F(PaneMenuTest, ItemsAreGreyedAndCheckedByThePanesState)
{
    struct Expected {
        BOOL grayed;
        BOOL checked;
    };
    // The pane keeps its state from row to row, and since nothing docks it again, the floating row
    // has to come last.
    const struct Case {
        const char* name;
        BOOL floating;
        DWORD abilities;
        BOOL autoHide;
        Expected items[5]; // Floating, Docking, Tabbed Document, Auto Hide, Hide
    } cases[] = {
        {"docked", FALSE, 0x0F, TRUE, {{FALSE, FALSE}, {FALSE, TRUE}, {TRUE, FALSE}, {FALSE, FALSE}, {FALSE, FALSE}}},
        {"docked, may not float or close",
         FALSE,
         0x02,
         TRUE,
         {{TRUE, FALSE}, {FALSE, TRUE}, {TRUE, FALSE}, {FALSE, FALSE}, {TRUE, FALSE}}},
        {"floating", TRUE, 0x0F, TRUE, {{FALSE, TRUE}, {FALSE, FALSE}, {TRUE, FALSE}, {TRUE, FALSE}, {FALSE, FALSE}}},
    };
    // Both arrays follow the order of a case's items, which is also the menu's order from top to
    // bottom, so one index serves all of them.
    const wchar_t* texts[] = {L"&Floating", L"&Docking", L"&Tabbed Document", L"&Auto Hide", L"&Hide"};
    const UINT commands[] = {kFloating, kDocking, kTabbedDocument, kAutoHide, kHide};
    for (const Case& c : cases) {
        pane->SetAbilityFlags(c.abilities);
        pane->autoHideAllowed = c.autoHide;
        if (c.floating)
            Float();
        // The count would otherwise add up over the rows and the check for exactly one menu would
        // fail from the second row on.
        manager.tracked = 0;
        EXPECT_TRUE(pane->ShowPaneMenu(CPoint(70, 80))) << c.name;
        ASSERT_EQ(1, manager.tracked) << c.name;
        EXPECT_EQ(CPoint(70, 80), manager.point) << c.name;
        EXPECT_EQ(pane.get(), manager.owner) << c.name;
        ASSERT_EQ(5u, manager.items.size()) << c.name;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(std::wstring(texts[i]), manager.items[i].text) << c.name << " " << i;
            // Only the low 16 bits are compared, so the check holds whether the menu reports an id
            // in full or cut to a word: for -102 the low word is 0xFF9A either way.
            EXPECT_EQ(LOWORD(commands[i]), LOWORD(manager.items[i].command)) << c.name << " " << i;
            EXPECT_EQ(c.items[i].grayed, manager.items[i].grayed) << c.name << " " << i;
            EXPECT_EQ(c.items[i].checked, manager.items[i].checked) << c.name << " " << i;
        }
    }
}

TEST_F(PaneMenuTest, APaneThatCanNeitherDockFloatNorAutoHideHasNoMenu)
{
    pane->SetEnabledAlignment(0);
    pane->SetAbilityFlags(0x08);
    pane->autoHideAllowed = FALSE;
    EXPECT_FALSE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_EQ(0, manager.tracked);
    // Auto-hiding alone is enough.
    pane->autoHideAllowed = TRUE;
    EXPECT_TRUE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_EQ(1, manager.tracked);
}

// The steps share one pane and depend on their order: docking needs the pane that the first step
// floated, and the refused hide must come before the accepted one, while the pane is still
// visible.
TEST_F(PaneMenuTest, EachCommandActsOnThePane)
{
    manager.choose = kFloating;
    ASSERT_TRUE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_TRUE(pane->IsFloating());

    manager.choose = kDocking;
    ASSERT_TRUE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_FALSE(pane->IsFloating());
    EXPECT_EQ(&frame, pane->GetDockSiteFrame());

    manager.choose = kAutoHide;
    ASSERT_TRUE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_EQ(1, pane->toggles);

    // A refused command does nothing.
    pane->acceptCommands = FALSE;
    manager.choose = kHide;
    // The call still returns TRUE, because the menu was shown; the result does not tell whether
    // the command was carried out.
    ASSERT_TRUE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_TRUE(pane->IsWindowVisible());

    pane->acceptCommands = TRUE;
    ASSERT_TRUE(pane->ShowPaneMenu(CPoint(50, 60)));
    EXPECT_FALSE(pane->IsWindowVisible());
    // Hiding keeps the window alive; it is not destroyed as a closed window would be.
    EXPECT_TRUE(::IsWindow(pane->GetSafeHwnd()));
}

TEST_F(PaneMenuTest, ARightClickTheCaptionMenuButtonAndTheMiniFrameCaptionOpenIt)
{
    pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane->GetSafeHwnd()), MAKELPARAM(90, 95));
    EXPECT_EQ(1, manager.tracked);
    EXPECT_EQ(CPoint(90, 95), manager.point);

    g_showPaneMenuButton = TRUE;
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE although neither size nor place
    // changes, which gives the pane the occasion to lay out its caption with the button the flag
    // now asks for.
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CLxCaptionButton* button = pane->FindCaptionButton(kHitMenuToggleButton);
    ASSERT_NE(nullptr, button);
    ASSERT_FALSE(button->m_hidden);
    CRect window;
    pane->GetWindowRect(window);
    // The button's rectangle is relative to the window's corner, not to the client area, so adding
    // the window's screen position turns it into screen coordinates.
    CRect rect = button->GetRect();
    rect.OffsetRect(window.TopLeft());
    const CPoint centre = rect.CenterPoint();
    ::SetCursorPos(centre.x, centre.y);
    pane->SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(centre.x, centre.y));
    // WM_NCMOUSEMOVE carries screen coordinates but the button messages carry client ones, so the
    // same point is converted before the click.
    CPoint client = centre;
    pane->ScreenToClient(&client);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(2, manager.tracked);
    // The menu opens one pixel below the button, flush with its left edge.
    EXPECT_EQ(CPoint(rect.left, rect.bottom + 1), manager.point);
    EXPECT_FALSE(button->m_droppedDown);

    Float();
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CRect frameRect;
    miniFrame->GetWindowRect(frameRect);
    const CPoint onCaption(frameRect.left + 20, frameRect.top + 8);
    miniFrame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(miniFrame->GetSafeHwnd()),
                           MAKELPARAM(onCaption.x, onCaption.y));
    EXPECT_EQ(3, manager.tracked);
    EXPECT_EQ(onCaption, manager.point);
    // The request came in through the mini frame, yet the pane is the owner handed to the manager.
    EXPECT_EQ(pane.get(), manager.owner);
}

TEST_F(PaneMenuTest, ACaptionMenuButtonTracksThroughTheManagerUnlessItUsesThePlainPopup)
{
    CLxCaptionMenuButton button(kHitMenuButton);
    button.m_position = CPoint(30, 4);
    button.m_usePlainPopup = FALSE;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 4101, L"First");
    manager.choose = 4101;
    {
        NestedLoopWatchdog watchdog([] { EndOpenMenu(nullptr, 0, 0, 0); });
        button.ShowMenu(menu, &frame);
    }
    CRect window;
    frame.GetWindowRect(&window);
    EXPECT_EQ(1, manager.tracked);
    // Window corner plus button position plus button size is the button's lower right corner,
    // where the right-aligned menu ends. With the window at (100, 100), the position alone gives
    // (130, 104), and the button size is added to that.
    EXPECT_EQ(window.TopLeft() + button.m_position + CLxCaptionButton::GetSize(), manager.point);
    EXPECT_EQ(&frame, manager.owner);
    EXPECT_TRUE(manager.alignedRight);
    EXPECT_EQ(4101, button.m_chosenCommand);
    EXPECT_FALSE(button.m_pressed);
    // The button does not destroy the menu it is given; the handle stays with the caller, who
    // destroys it.
    EXPECT_TRUE(::IsMenu(menu));
    ::DestroyMenu(menu);
}
