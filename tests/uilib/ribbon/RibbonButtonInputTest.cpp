// Tests of ribbon buttons in a host window driven by real input: clicks send commands, a split button's two halves,
// menu-only buttons, key tips, auto-repeat of a held element, a copy's command reaching its original's target, and
// how a button draws through the visual manager.
#include "RibbonFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenu.h"

#include <memory>

namespace {

// A button that repeats while it is held, as sliders and spin parts do.
class RepeatingButton : public CLxRibbonButton {
public:
    RepeatingButton() : CLxRibbonButton(0x9390, L"Repeat", 3) {}
    BOOL IsAutoRepeat() override { return TRUE; }
    // Each repeat goes out as a normal command, which lets the test hold the host's command count
    // against the strip's own repeat count.
    BOOL OnAutoRepeat() override { return NotifyCommand(FALSE); }
};

// Fixture with one panel of three buttons in a real host window: a plain command button, a split
// button and a button that is all menu. The last two share one menu handle, which the fixture
// creates and destroys. Tests click at the places the layout gave the buttons, so layout and a
// first paint come before any input.
class ButtonInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs,
        // which is why the members start as null.
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 700, 260)));
        menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 0x9381, L"First");
        ::AppendMenuW(menu, MF_STRING, 0x9382, L"Second");
        panel = category.AddPanel(L"Clipboard");
        // The part after the line break is the key tip: TypedKeyTipPressesTheButton reaches this
        // button by typing P.
        paste = new CLxRibbonButton(0x9301, L"Paste\nP", 0, 0);
        split = new CLxRibbonButton(0x9302, L"Split", 1, 1);
        // TRUE splits the button into a command part and a menu part; FALSE, as for the next
        // button, makes the whole face open the menu.
        split->SetMenu(menu, TRUE);
        whole = new CLxRibbonButton(0x9303, L"Whole", 2, 2);
        whole->SetMenu(menu, FALSE);
        panel->Add(paste);
        panel->Add(split);
        panel->Add(whole);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        PaintNow();
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave its popup open, so it is closed before
        // the host window and the menu handle go away.
        if (CLxPopupMenu* active = CLxPopupMenu::GetActiveMenu())
            active->DestroyWindow();
        PumpRibbon(20);
        host.DestroyHost();
        ::DestroyMenu(menu);
        PumpRibbon(20);
    }
    // Paints once so that the split parts are known, as they are after the window first shows.
    void PaintNow()
    {
        // RDW_UPDATENOW paints before the call returns, so the rectangles that drawing fills in
        // can be read straight afterwards.
        host.strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpRibbon(20);
    }

    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPanel* panel = nullptr;
    CLxRibbonButton* paste = nullptr;
    CLxRibbonButton* split = nullptr;
    CLxRibbonButton* whole = nullptr;
    HMENU menu = nullptr;
};

} // namespace

TEST_F(ButtonInputTest, ClickSendsTheCommandToTheHostsParent)
{
    ClickClient(host.strip, paste->rect.CenterPoint());
    // Fatal on purpose: with no command recorded, reading the first entry below would be out of
    // range.
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(0x9301u, host.commands[0]);
    EXPECT_FALSE(paste->IsPressed());
    // A press that leaves the button before the release sends nothing.
    host.commands.clear();
    PressMoveRelease(host.strip, paste->rect.CenterPoint(), whole->rect.CenterPoint());
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(ButtonInputTest, SplitButtonRunsItsCommandAboveAndOpensItsMenuBelowTheImage)
{
    ASSERT_TRUE(split->IsMenuOnBottom());
    const CRect menuPart = split->GetMenuRect();
    const CRect commandPart = split->GetCommandRect();
    // The halves meet without gap or overlap. With an image bottom of 40 the menu part starts at
    // 43 and the command part also ends at 43; a rectangle excludes its bottom edge, so row 43
    // belongs to the menu part alone.
    EXPECT_EQ(split->lastImageRect.bottom + 3, menuPart.top);
    EXPECT_EQ(split->rect.bottom, menuPart.bottom);
    EXPECT_EQ(menuPart.top, commandPart.bottom);

    ClickClient(host.strip, commandPart.CenterPoint());
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(0x9302u, host.commands[0]);
    EXPECT_FALSE(split->IsDroppedDown());

    host.commands.clear();
    ClickClient(host.strip, menuPart.CenterPoint());
    EXPECT_TRUE(host.commands.empty()) << "the menu half runs no command";
    EXPECT_TRUE(split->IsDroppedDown());
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    CRect buttonScreen = split->rect;
    // The button's rectangle is in the strip's client coordinates and the popup's in screen
    // coordinates, so one must be converted before they are compared.
    host.strip.ClientToScreen(buttonScreen);
    EXPECT_NEAR(buttonScreen.bottom, popupRect.top, 2) << "the menu opens under the button";
    popup->SendMessage(WM_CLOSE);
    PumpRibbon(60);
    EXPECT_FALSE(split->IsDroppedDown()) << "closing the menu clears the dropped-down state";
    EXPECT_EQ(nullptr, split->popupMenu);
}

TEST_F(ButtonInputTest, MenuOnlyButtonOpensItsMenuAnywhere)
{
    EXPECT_TRUE(whole->GetMenuRect().IsRectEmpty());
    // The image is the telling place to click: on a split button with its menu at the bottom, this
    // point runs the command.
    ClickClient(host.strip, whole->lastImageRect.CenterPoint());
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(whole->IsDroppedDown());
    AccessibilityData data;
    // The accessibility data is read while the menu is open, because the default action and the
    // pressed state checked here describe the dropped-down button.
    whole->SetAccData(&host.strip, data);
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWN, data.role);
    EXPECT_EQ(CString(L"Close"), data.defaultAction);
    EXPECT_TRUE(data.state & STATE_SYSTEM_PRESSED);
    whole->ClosePopupMenu();
    PumpRibbon(60);
    EXPECT_FALSE(whole->IsDroppedDown());
}

TEST_F(ButtonInputTest, TypedKeyTipPressesTheButton)
{
    // Typed keys go to the window with the focus, so the strip must have it first.
    host.strip.SetFocus();
    TypeKey('P');
    PumpRibbon(40);
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(0x9301u, host.commands[0]);
}

TEST_F(ButtonInputTest, HeldElementRepeatsUntilReleased)
{
    RepeatingButton repeating;
    // The button belongs to no panel, so its category, window and place are set by hand.
    repeating.SetParentCategory(&category);
    repeating.SetParentWnd(&host.strip);
    repeating.rect = CRect(400, 10, 440, 40);
    host.strip.loose.push_back(&repeating);
    HoldClient(host.strip, repeating.rect.CenterPoint(), 600);
    const int repeats = host.strip.autoRepeats;
    EXPECT_GE(repeats, 3);
    // A lower bound rather than equality, which leaves room for a command sent by the release
    // itself.
    EXPECT_GE(host.commands.size(), static_cast<size_t>(repeats));
    PumpRibbon(200);
    EXPECT_EQ(repeats, host.strip.autoRepeats) << "no repeat after the release";
    // The list holds a plain pointer to a local object, so it is emptied before the button goes
    // out of scope.
    host.strip.loose.clear();
}

TEST_F(ButtonInputTest, CopysCommandReachesTheOriginalsTarget)
{
    RibbonHostFrame target;
    ASSERT_TRUE(target.CreateRibbonHost(CRect(720, 40, 900, 160)));
    // The target is set on the original only; the copy is made afterwards and gets none from the
    // test, so the command can arrive there only through what the copy takes from its original.
    paste->commandTarget = &target;
    std::unique_ptr<CLxBaseRibbonElement> copy(paste->CreateQuickAccessCopy());
    copy->SetParentWnd(&host.strip);
    copy->rect = CRect(400, 10, 430, 40);
    host.strip.loose.push_back(copy.get());
    host.ShowForInput();
    PaintNow();
    ClickClient(host.strip, copy->rect.CenterPoint());
    EXPECT_TRUE(host.commands.empty());
    ASSERT_EQ(1u, target.commands.size());
    EXPECT_EQ(0x9301u, target.commands[0]);
    EXPECT_FALSE(copy->IsHighlighted()) << "sending clears the copy's states";
    // The strip only borrows the copy, which the unique_ptr deletes at the end of the test, so the
    // pointer is taken out of the list first.
    host.strip.loose.clear();
    target.DestroyHost();
}

TEST_F(ButtonInputTest, HighlightedSplitButtonDrawsARaisedFrameAndItsSplitLine)
{
    // The state is set directly, so the drawing does not depend on where the pointer is.
    split->highlighted = TRUE;
    // The surface starts at the strip's client origin and reaches just past the panel, so client
    // coordinates serve as pixel positions unchanged.
    TestSurface surface(panel->rect.right + 4, panel->rect.bottom + 4);
    host.strip.Paint(&surface.Dc());
    const CRect r = split->rect;
    const COLORREF light = g_globalUiData.barHighlightColor;
    const COLORREF shadow = g_globalUiData.barShadowColor;
    EXPECT_EQ(light, surface.Color(r.left, r.top + 5));
    EXPECT_EQ(light, surface.Color(r.left + 5, r.top));
    // Right and bottom edges are exclusive: with a right edge of 60 the last column drawn is 59,
    // hence the minus one.
    EXPECT_EQ(shadow, surface.Color(r.right - 1, r.top + 5));
    EXPECT_EQ(shadow, surface.Color(r.left + 5, r.bottom - 1));
    // The dividing line lies on the first row of the menu part; two rows higher there must be no
    // shadow colour, which shows that it is a line and not a filled area.
    const int splitRow = split->GetMenuRect().top;
    EXPECT_EQ(shadow, surface.Color(r.CenterPoint().x - 10, splitRow)) << "line between the halves";
    EXPECT_NE(shadow, surface.Color(r.CenterPoint().x - 10, splitRow - 2));
    const CPoint image = split->lastImageRect.CenterPoint();
    EXPECT_EQ(LargeImageColor(1), surface.Color(image.x, image.y));
    // An idle button has no frame.
    split->highlighted = FALSE;
    // The same pixels are read again without the highlight, which proves that the frame and line
    // come from that state and not from the background.
    TestSurface idle(panel->rect.right + 4, panel->rect.bottom + 4);
    host.strip.Paint(&idle.Dc());
    EXPECT_NE(light, idle.Color(r.left, r.top + 5));
    EXPECT_NE(shadow, idle.Color(r.CenterPoint().x - 10, splitRow));
    // Failed EXPECT checks do not end the test, so both pictures are still saved when a colour is
    // wrong.
    idle.SavePng("split_idle");
    surface.SavePng("split_highlighted");
}
