// The chevron's popup of hidden buttons and the items of a toolbar's quick-customise list: their toggling,
// putting back and drawing.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "tests/ScopedLook.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManagerXP.h"

#include <vector>

namespace {

// Tests the popup that a chevron opens for cut-off buttons, and the quick-customise items that
// show, hide or put back buttons of a bar. Items do not get their bar as an argument: they act on
// the static CurrentToolBar, which the fixture points at its own bar and clears again afterwards.
// The first test goes through mouse messages from the chevron to the posted command, the second
// calls the items directly and compares the bar's contents, and the last two draw items on a
// surface and look at pixels.
constexpr COLORREF kQuickWhite = RGB(255, 255, 255);
constexpr UINT kQuickCustomizeId = 1234;

// Buttons: add (0), export (1), separator (2), about (3), help (4), then the chevron.
class CustomizeMenuButtonTest : public ToolbarTest {
protected:
    // The menu sizes and popup settings are static and need to be in place before a test opens a
    // menu or measures an item.
    void SetUp() override
    {
        ToolbarTest::SetUp();
        CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
        CLxPopupMenu::AnimationType = 0;
        CLxMenuBar::RecentlyUsedMenus = FALSE;
        ASSERT_TRUE(
            bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
        frame.ShowWindow(SW_SHOW);
        // Set last, when the bar is created and loaded, because items reach their button through
        // this pointer and an index.
        CLxCustomizeMenuButton::CurrentToolBar = &bar;
    }
    // Runs even when an ASSERT has ended the test early, so a menu left open is closed here,
    // before the statics are put back and the base fixture goes down.
    void TearDown() override
    {
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->SendMessage(WM_CLOSE);
        CLxCustomizeMenuButton::CurrentToolBar = nullptr;
        CLxPopupMenu::AnimationType = 999;
        CLxMenuBar::RecentlyUsedMenus = TRUE;
        ToolbarTest::TearDown();
    }
    CCustomizeButton* Chevron() const { return DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton()); }
    // Command ids in bar order, with the chevron left out because it is no button of the default
    // list. A separator appears as 0.
    std::vector<UINT> BarCommands() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (bar.GetButton(i) != bar.GetCustomizeButton())
                ids.push_back(bar.GetButton(i)->m_nID);
        }
        return ids;
    }
    // Same order and same omission as in the command list, so the two can be compared index by
    // index: position 2 is the separator.
    std::vector<BOOL> BarVisibility() const
    {
        std::vector<BOOL> shown;
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (bar.GetButton(i) != bar.GetCustomizeButton())
                shown.push_back(bar.GetButton(i)->IsVisible());
        }
        return shown;
    }

    CLxToolBar bar;
};

// Empties the thread's message queue and returns as soon as nothing is waiting; it does not block
// for new messages.
void QuickPump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Right and bottom are exclusive, so an empty rectangle counts 0.
int QuickPixelsOtherThan(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += surface.Color(x, y) != color ? 1 : 0;
    return count;
}

} // namespace

TEST_F(CustomizeMenuButtonTest, ChevronPopupListsHiddenButtonsAndChoosingOneRunsItsCommand)
{
    struct Case {
        int firstHidden;          // the first button cut off by the bar's width
        std::vector<UINT> items;  // the popup's commands (0 a separator)
        UINT chosenCommand;       // what choosing the first item posts to the owner
        const wchar_t* firstText; // a hidden button without text shows its command's tip
    };
    const Case cases[] = {
        // The separator before "about" is hidden first and left out of the menu.
        {2, {ID_APP_ABOUT, ID_HELP, 0, kQuickCustomizeId}, ID_APP_ABOUT, L"About"},
        {4, {ID_HELP, 0, kQuickCustomizeId}, ID_HELP, L"Help"},
    };
    for (const Case& c : cases) {
        // The chevron is added anew in each pass and removed at its end, so no hidden list carries
        // over from one case to the next.
        bar.EnableCustomizeButton(TRUE, kQuickCustomizeId, L"Customize...", FALSE);
        const CSize full = bar.CalcLayout(0x02);
        // The widest bar whose first cut-off button is the wanted one.
        for (int width = full.cx + 60; width > 0; --width) {
            bar.SetWindowPos(nullptr, 0, 0, width, full.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            bar.AdjustLocations();
            const CObList& hidden = Chevron()->GetHiddenButtons();
            // The empty test comes first because GetHead must not be called on an empty list,
            // which is what the chevron has while the bar is still wide enough.
            if (!hidden.IsEmpty() && hidden.GetHead() == bar.GetButton(c.firstHidden))
                break;
        }
        ASSERT_TRUE(Chevron()->HasHiddenButtons());
        // The loop can also run out of widths without a match, so the head of the list is compared
        // once more here.
        EXPECT_EQ(bar.GetButton(c.firstHidden), Chevron()->GetHiddenButtons().GetHead()) << c.firstHidden;
        // Taken after the final width is set, since the chevron moves with the right edge of the
        // bar.
        const CPoint at = Chevron()->m_rect.CenterPoint();
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        CLxPopupMenu* popup = Chevron()->GetPopupMenu();
        ASSERT_NE(nullptr, popup) << c.firstHidden;
        CLxPopupMenuBar& items = *popup->GetMenuBar();
        std::vector<UINT> seen;
        // Separators are noted as 0 whatever their id, to match the expected lists. For the second
        // case this gives help, 0 and the customise command.
        for (int i = 0; i < items.GetCount(); ++i)
            seen.push_back((items.GetButton(i)->m_nStyle & kButtonSeparator) ? 0 : items.GetButton(i)->m_nID);
        EXPECT_EQ(c.items, seen) << c.firstHidden;
        EXPECT_STREQ(c.firstText, items.GetButtonText(0)) << c.firstHidden;
        // Pointing at the first item and clicking it.
        const CPoint item = items.GetButton(0)->m_rect.CenterPoint();
        // The real pointer is moved to the same spot that the messages name, so both sources agree
        // on where the mouse is.
        CPoint screen = item;
        items.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        items.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(item.x, item.y));
        items.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(item.x, item.y));
        ASSERT_EQ(0, items.GetHighlightedIndex());
        items.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.x, item.y));
        items.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.x, item.y));
        MSG msg = {};
        UINT posted = 0;
        // The command is posted, not sent, so it is still in the frame's queue. The filter leaves
        // other messages there, and the id is in the low word; 0 remains if nothing was posted.
        while (::PeekMessageW(&msg, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted = LOWORD(msg.wParam);
        EXPECT_EQ(c.chosenCommand, posted) << c.firstHidden;
        EXPECT_EQ(nullptr, Chevron()->GetPopupMenu()) << "choosing closes the popup";
        // Lets the remaining messages of the closed popup run before the chevron is taken off the
        // bar.
        QuickPump();
        bar.EnableCustomizeButton(FALSE, 0, nullptr);
    }
}

TEST_F(CustomizeMenuButtonTest, ClickingItemsTogglesAndPutsBackButtonsWithTheirSeparators)
{
    using Bits = std::vector<BOOL>;
    // Toggling "export" (followed by the separator) twice hides and shows both.
    CLxCustomizeMenuButton exportItem(ID_MAILBOX_EXPORT, nullptr, -1, L"Export");
    exportItem.Init(1, TRUE, FALSE);
    EXPECT_TRUE(exportItem.IsChecked());
    EXPECT_TRUE(exportItem.OnClickMenuItem()) << "the menu stays open";
    // Index 1 is the button and index 2 its separator. Both are hidden, yet they stay on the bar,
    // so the list still has five entries.
    EXPECT_EQ((Bits{TRUE, FALSE, FALSE, TRUE, TRUE}), BarVisibility());
    EXPECT_FALSE(exportItem.IsChecked());
    EXPECT_TRUE(exportItem.OnClickMenuItem());
    EXPECT_EQ((Bits{TRUE, TRUE, TRUE, TRUE, TRUE}), BarVisibility());
    EXPECT_TRUE(exportItem.IsChecked());

    // The index is a position in the default button list, and the two lists are the bar's commands
    // before and after the click. In the second case the button goes to 1 and a separator follows
    // at 2, between it and "about".
    struct Case {
        int index;
        BOOL separatorAfter;
        std::vector<UINT> before;
        std::vector<UINT> after;
    };
    const Case cases[] = {
        {1,
         FALSE,
         {ID_MAILBOX_ADD, 0, ID_APP_ABOUT, ID_HELP},
         {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}},
        {1,
         TRUE,
         {ID_MAILBOX_ADD, ID_APP_ABOUT, ID_HELP},
         {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}},
        // An index the bar refuses puts the default button at the end; one past the default list, nothing.
        {4, FALSE, {ID_MAILBOX_ADD}, {ID_MAILBOX_ADD, ID_HELP}},
        {9, FALSE, {ID_MAILBOX_ADD, 0, ID_APP_ABOUT}, {ID_MAILBOX_ADD, 0, ID_APP_ABOUT}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bar.RestoreOriginalState());
        // Takes out the first button that differs until the lengths match. For add, 0, about, help
        // the first difference is at 1, so "export" goes and one pass is enough; for the list with
        // add alone, index 1 is removed four times.
        while (BarCommands().size() > c.before.size()) {
            const std::vector<UINT> now = BarCommands();
            size_t i = 0;
            // The list in hand is longer than the wanted one inside this loop, so the bound on the
            // wanted list covers both.
            while (i < c.before.size() && now[i] == c.before[i])
                ++i;
            ASSERT_TRUE(bar.RemoveButton(static_cast<int>(i)));
        }
        ASSERT_EQ(c.before, BarCommands()) << c.index;
        // The same command id serves all cases on purpose: with index 4 it is "help" that comes
        // back, so the index decides which button is restored, not the item's own id.
        CLxCustomizeMenuButton item(ID_MAILBOX_EXPORT, nullptr, -1, L"Export");
        item.Init(c.index, FALSE, c.separatorAfter);
        EXPECT_FALSE(item.IsChecked());
        // The click reports TRUE even for index 9, where nothing is put back; the item then stays
        // unchecked and off the bar.
        EXPECT_TRUE(item.OnClickMenuItem());
        EXPECT_EQ(c.after, BarCommands()) << c.index;
        const BOOL inserted = c.after.size() > c.before.size();
        EXPECT_EQ(inserted, item.IsOnBar()) << c.index;
        EXPECT_EQ(inserted, item.IsChecked()) << c.index;
    }
    // A bar that goes away is no longer the one the items act on.
    bar.DestroyWindow();
    EXPECT_EQ(nullptr, CLxCustomizeMenuButton::CurrentToolBar);
}

TEST_F(CustomizeMenuButtonTest, ItemDrawsItsCheckBoxOnlyWhileTheButtonIsShownAndSeparatorsMeasureThin)
{
    TestSurface surface(200, 30, kQuickWhite);
    // Measuring and drawing use the font selected into the surface, so it is chosen before the
    // size is computed, and the old one is selected back at the end.
    CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
    CLxCustomizeMenuButton item(ID_MAILBOX_ADD, nullptr, -1, L"&Add");
    const CSize size = item.ComputeSize(&surface.Dc(), CSize(23, 22), TRUE);
    const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    const CRect rect(0, 0, size.cx, size.cy);
    // The area of the check box, from the left margin to just past the image. With a margin of 2
    // and an image 16 wide it would run from x 3 to x 23.
    const CRect box(1 + margin, 0, 1 + 2 * margin + CLxToolBar::GetMenuImageSize().cx + 2, size.cy - 2);
    struct Case {
        BOOL shown;
        BOOL boxDrawn;
    };
    for (const Case& c : {Case{TRUE, TRUE}, Case{FALSE, FALSE}}) {
        bar.GetButton(0)->m_visible = c.shown;
        // The arguments are the same in both passes, so a difference in drawing comes from the
        // visibility of the bar's button.
        item.Init(0, TRUE, FALSE);
        // Clears the previous pass; otherwise the box drawn in the first one would still be
        // counted in the second.
        surface.Fill(kQuickWhite);
        item.Draw(&surface.Dc(), rect, nullptr);
        EXPECT_EQ(c.boxDrawn, QuickPixelsOtherThan(surface, box, kQuickWhite) > 4) << c.shown;
        CRect label = rect;
        label.left = box.right + 4;
        EXPECT_GT(QuickPixelsOtherThan(surface, label, kQuickWhite), 4) << "the label shows either way";
    }
    surface.SavePng("customize_menu_item");
    surface.Dc().SelectObject(old);
    CLxCustomizeMenuButton line;
    line.SetSeparatorItem(TRUE);
    // A separator ignores the default size of 23 by 22 and asks for no width and a height of 4.
    EXPECT_EQ(CSize(0, 4), line.ComputeSize(&surface.Dc(), CSize(23, 22), TRUE));
}

TEST_F(CustomizeMenuButtonTest, ALookThatAsksMarksTheCheckBoxOfAHighlightedItemForItsFrame)
{
    const ScopedLook lookScope(RUNTIME_CLASS(CLxVisualManagerXP));
    auto* look = DYNAMIC_DOWNCAST(CLxVisualManagerXP, CLxVisualManager::GetInstance());
    ASSERT_NE(nullptr, look);
    // A colour set just for this test, so a frame drawn with the menu item border can be told from
    // one drawn with the highlight border.
    const COLORREF marked = RGB(200, 30, 30);
    look->menuItemBorderColor = marked;
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, ID_MAILBOX_ADD, L"&Add");
    // A real popup is opened to get a menu bar with a window, which becomes the item's parent
    // below. The item itself is a local and is not inserted; the popup is closed by message at the
    // end.
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, 100, 100, handle));
    CLxCustomizeMenuButton item(ID_MAILBOX_ADD, nullptr, -1, L"&Add");
    item.SetParentWindow(menu->GetMenuBar());
    item.Init(0, TRUE, FALSE);
    ASSERT_TRUE(item.IsChecked());
    TestSurface surface(200, 30, kQuickWhite);
    CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
    const CSize size = item.ComputeSize(&surface.Dc(), CSize(23, 22), TRUE);
    const CRect rect(0, 0, size.cx, size.cy);
    // The check box's left edge.
    const CPoint edge(1 + look->GetMenuImageMargin(), size.cy / 2);
    // Both conditions are needed for the other colour: the look has to ask for the mark and the
    // item has to be highlighted. Dropping either one gives the usual highlight border.
    struct Case {
        int mark;
        BOOL highlighted;
        COLORREF frameColor;
    };
    const Case cases[] = {
        {1, TRUE, marked},
        {0, TRUE, look->highlightBorderColor},
        {1, FALSE, look->highlightBorderColor},
    };
    for (const Case& c : cases) {
        look->markHighlightedCheckedItems = c.mark;
        surface.Fill(kQuickWhite);
        item.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, c.highlighted);
        EXPECT_EQ(c.frameColor, surface.Color(edge.x, edge.y)) << c.mark << c.highlighted;
        // The mark is a style bit that exists during the drawing alone. Were it to stay, the next
        // pass would start with a marked item.
        EXPECT_EQ(0u, item.m_nStyle & kButtonMarkedChecked) << "the mark is gone after drawing";
    }
    surface.Dc().SelectObject(old);
    menu->SendMessage(WM_CLOSE);
}
