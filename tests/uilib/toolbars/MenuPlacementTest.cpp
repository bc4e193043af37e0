// Where the titles of a floating menu bar of several rows open their menus, where a sub-menu opens in the flat look,
// the tear-off band's tooltip, a menu laid out again after its content changed, and the user tools' placeholder as
// a reserved command.
#include "MenuBarFixture.h"
#include "tests/ScopedLook.h"

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/visual/VisualManagerXP.h"

#include <memory>
#include <vector>

namespace {

class FloatingMenuBar : public CLxMenuBar {
public:
    void SetFloating(BOOL on) { m_floating = on; }
};

// Registers a customize area with a user tools placeholder for the length of a test.
class PlaceholderServices : public CLxCustomizeDialogServices {
public:
    explicit PlaceholderServices(UINT command) : m_command(command) { m_previous = LxSetCustomizeDialogServices(this); }
    ~PlaceholderServices() override { LxSetCustomizeDialogServices(m_previous); }
    PlaceholderServices(const PlaceholderServices&) = delete;
    PlaceholderServices& operator=(const PlaceholderServices&) = delete;
    UINT UserToolsPlaceholder() override { return m_command; }

private:
    UINT m_command;
    CLxCustomizeDialogServices* m_previous = nullptr;
};

} // namespace

TEST(MenuBarFloatPopupDirection, EachTitleOpensByItsPlaceInItsRow)
{
    FloatingMenuBar bar;
    std::vector<CLxToolbarButton*> buttons;
    for (UINT i = 0; i < 6; ++i) {
        auto* button = new CLxToolbarButton(ID_MB_FIRST + i, -1, L"Title");
        bar.InsertButton(button);
        buttons.push_back(button);
    }
    CLxToolbarButton stranger(ID_MB_FIRST + 9, -1, L"Other");

    // Docked, or floating in one row: no particular direction.
    bar.SetFloating(FALSE);
    buttons[2]->m_wrap = TRUE;
    EXPECT_EQ(-1, bar.GetFloatPopupDirection(buttons[1]));
    bar.SetFloating(TRUE);
    buttons[2]->m_wrap = FALSE;
    EXPECT_EQ(-1, bar.GetFloatPopupDirection(buttons[1]));

    // Two rows of three: 4 first of a row, 3 last of a row, 2 inside the first row, 1 inside a later one.
    buttons[2]->m_wrap = TRUE;
    buttons[5]->m_wrap = TRUE;
    const int expected[] = {4, 2, 3, 4, 1, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], bar.GetFloatPopupDirection(buttons[i])) << i;
    EXPECT_EQ(-1, bar.GetFloatPopupDirection(&stranger));
    bar.RemoveAllButtons();
}

TEST(ReservedCommands, TheUserToolsPlaceholderIsReservedWhileUserToolsExist)
{
    constexpr UINT placeholder = 0x8F00;
    EXPECT_FALSE(CLxToolBar::IsReservedCommand(placeholder));
    {
        PlaceholderServices tools(placeholder);
        EXPECT_TRUE(CLxToolBar::IsReservedCommand(placeholder));
        EXPECT_FALSE(CLxToolBar::IsReservedCommand(placeholder + 1));
    }
    EXPECT_FALSE(CLxToolBar::IsReservedCommand(placeholder));
}

TEST_F(MenuBarTest, PopupMenu_TearOffBandTellsWhatDraggingDoes)
{
    TearOffIdManager* manager = TearOffIdManager::Create(34390, 34399);
    CLxToolbarMenuButton* edit = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(1));
    ASSERT_NE(nullptr, edit);
    edit->SetTearOffId(manager->GetFreeTearOffId());
    if (!ClickAt(TitleRect(1).CenterPoint())) {
        edit->SetTearOffId(0);
        delete manager;
        FAIL() << "the system refused the synthetic input";
    }
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    const CRect band = menu->GetTearOffRect();
    ASSERT_FALSE(band.IsRectEmpty());
    CToolTipCtrl* tip = menu->GetTearOffToolTip();
    ASSERT_NE(nullptr, tip);
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = menu->GetSafeHwnd();
    info.uId = 1;
    wchar_t text[128] = {};
    info.lpszText = text;
    tip->SendMessage(TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"Drag to make this menu float", text);
    ASSERT_TRUE(tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(band, CRect(info.rect));
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    edit->SetTearOffId(0);
    delete manager;
}

TEST_F(MenuBarTest, PopupMenu_ContentChangedWhileOpenIsLaidOutAgain)
{
    auto* menu = new CLxPopupMenu;
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 3; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
    PumpMenuMessages(30);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    const int before = bar->GetCount();
    bar->InsertButton(new CLxToolbarButton(ID_MB_LONG_FIRST + 5, -1, L"Added"));
    menu->RefreshResizedLayout();
    EXPECT_EQ(before + 1, bar->GetCount());
    EXPECT_FALSE(bar->IsResizing());
    // The new item is placed inside the bar.
    CLxToolbarButton* added = bar->GetButton(bar->GetCount() - 1);
    CRect client;
    bar->GetClientRect(client);
    EXPECT_FALSE(added->m_rect.IsRectEmpty());
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(added->m_rect, client));
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
}

TEST_F(MenuBarTest, MenuBar_FloatingInRowsATitleOfTheFirstRowOpensItsMenuUpwards)
{
    auto& bar = static_cast<FloatingMenuBar&>(static_cast<CLxMenuBar&>(frame.menuBar));
    ASSERT_GE(bar.GetCount(), 3);
    bar.SetFloating(TRUE);
    bar.GetButton(2)->m_wrap = TRUE;
    ASSERT_EQ(2, bar.GetFloatPopupDirection(bar.GetButton(1)));
    const CRect title = TitleRect(1);
    ASSERT_TRUE(bar.DropDownMenu(1, TRUE));
    PumpMenuMessages(40);
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(2, menu->GetDropDirection());
    const CRect placed = WindowRect(menu);
    // The title opens its menu from one pixel above its bottom; the menu then ends level with the title's top.
    EXPECT_EQ(title.top, placed.bottom - menu->GetShadowDepth());
    EXPECT_EQ(title.left, placed.left);
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(20);
    bar.GetButton(2)->m_wrap = FALSE;
    bar.SetFloating(FALSE);
}

// In the flat look a sub-menu opened from a down-arrow item of a menu that holds the recently used commands back
// opens joined to that item: its top at the item's top and its left at the item's right edge, or, with no room on
// the right, its right edge (the shadow aside) at the parent menu's left. Without any one of those conditions it opens at
// the parent menu's edge, two pixels above the item.
TEST_F(MenuBarTest, PopupMenu_SubMenuOfADownArrowItemOpensJoinedToItInTheFlatLook)
{
    const ScopedLook lookScope;
    const struct Case {
        const char* name;
        CRuntimeClass* look;
        BOOL downArrow;
        BOOL parentHoldsRecentBack;
        BOOL atRightEdge; // the parent menu opens near the work area's right edge
        BOOL joined;
    } cases[] = {
        {"flat look, down arrow, recent held back", RUNTIME_CLASS(CLxVisualManagerXP), TRUE, TRUE, FALSE, TRUE},
        {"flat look, no room on the right", RUNTIME_CLASS(CLxVisualManagerXP), TRUE, TRUE, TRUE, TRUE},
        {"base look", nullptr, TRUE, TRUE, FALSE, FALSE},
        {"no down arrow", RUNTIME_CLASS(CLxVisualManagerXP), FALSE, TRUE, FALSE, FALSE},
        {"recent commands shown", RUNTIME_CLASS(CLxVisualManagerXP), TRUE, FALSE, FALSE, FALSE},
    };
    CRect work;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxVisualManager::SetDefaultManager(c.look);
        ASSERT_EQ(c.look != nullptr, CLxVisualManager::GetInstance()->IsPopupMenuConnected());
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_MB_FIRST, L"First");
        ::AppendMenuW(sub, MF_STRING, ID_MB_SECOND, L"Second");
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_NEW, L"New");
        ::AppendMenuW(handle, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More");
        ::AppendMenuW(handle, MF_STRING, ID_MB_EXIT, L"Exit");
        auto* parent = new CLxPopupMenu;
        if (c.parentHoldsRecentBack)
            parent->DisableRecentlyUsedUntilClose();
        ASSERT_TRUE(parent->CreatePopup(&frame, c.atRightEdge ? work.right - 120 : 300, 150, handle));
        ::DestroyMenu(handle);
        PumpMenuMessages(30);
        const HWND parentHandle = parent->GetSafeHwnd();
        CLxPopupMenuBar* bar = parent->GetMenuBar();
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(1));
        ASSERT_NE(nullptr, item);
        item->m_downArrow = c.downArrow;
        ASSERT_TRUE(item->OpenPopupMenu(bar));
        PumpMenuMessages(30);
        CLxPopupMenu* child = item->GetPopupMenu();
        ASSERT_NE(nullptr, child);
        EXPECT_EQ(parent, child->GetParentPopupMenu());
        CRect itemRect = item->m_rect;
        bar->ClientToScreen(itemRect);
        const CRect placed = WindowRect(child);
        if (c.joined) {
            EXPECT_EQ(itemRect.top, placed.top);
            if (c.atRightEdge) {
                // With no room on the right it ends at the parent menu's window edge.
                EXPECT_EQ(4, child->GetDropDirection());
                EXPECT_EQ(WindowRect(parent).left, placed.right - child->GetShadowDepth());
            } else {
                EXPECT_EQ(itemRect.right, placed.left);
            }
        } else {
            EXPECT_EQ(itemRect.top - 2, placed.top);
            // It opens beside the item bar's own edge, not the menu window's.
            const CRect barWindow = WindowRect(bar);
            EXPECT_EQ(barWindow.right + CLxVisualManager::GetInstance()->GetSubmenuPopupOffset(), placed.left);
        }
        if (::IsWindow(parentHandle))
            ::SendMessageW(parentHandle, WM_CLOSE, 0, 0);
        PumpMenuMessages(20);
    }
}

namespace {

// A menu opened by a ribbon element, which answers with the element's screen rectangle unless the element is shown
// as a menu item.
class ElementMenu : public CLxPopupMenu {
public:
    ElementMenu(const CRect& element, BOOL asMenuItem) : m_element(element), m_asMenuItem(asMenuItem) {}
    BOOL BelongsToRibbonElement() const override { return TRUE; }
    BOOL GetRibbonElementRect(CRect& screenRect) const override
    {
        if (m_asMenuItem)
            return FALSE;
        screenRect = m_element;
        return TRUE;
    }

private:
    CRect m_element;
    BOOL m_asMenuItem;
};

} // namespace

// A ribbon element's menu that would pass the work area's right edge ends at the element's right edge; shown as a
// menu item, the element leaves the menu to open left of the popup that shows it.
TEST_F(MenuBarTest, PopupMenu_ARibbonElementsMenuAtTheRightEdgeEndsAtTheElementsRight)
{
    const CRect work = WorkArea();
    const CRect element(work.right - 70, work.top + 200, work.right - 20, work.top + 222);
    const struct Case {
        const char* name;
        BOOL asMenuItem;
    } cases[] = {{"element on a panel", FALSE}, {"element shown as a menu item", TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_NEW, L"New");
        auto* parent = new CLxPopupMenu;
        ASSERT_TRUE(parent->CreatePopup(&frame, work.left + 400, work.top + 150, handle));
        ::DestroyMenu(handle);
        PumpMenuMessages(20);
        const HWND parentHandle = parent->GetSafeHwnd();
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, ID_MB_FIRST, L"A first item with a long text");
        ::AppendMenuW(items, MF_STRING, ID_MB_SECOND, L"Second");
        auto* menu = new ElementMenu(element, c.asMenuItem);
        menu->SetParentPopupMenu(parent);
        ASSERT_TRUE(menu->CreatePopup(&frame, element.left, element.bottom, items));
        ::DestroyMenu(items);
        PumpMenuMessages(30);
        const CRect placed = WindowRect(menu);
        const int right = placed.right - menu->GetShadowDepth();
        ASSERT_GT(placed.Width(), element.Width());
        EXPECT_EQ(c.asMenuItem ? WindowRect(parent).left : element.right, right);
        EXPECT_EQ(4, menu->GetDropDirection());
        menu->SendMessage(WM_CLOSE);
        if (::IsWindow(parentHandle))
            ::SendMessageW(parentHandle, WM_CLOSE, 0, 0);
        PumpMenuMessages(20);
    }
    ExpectNothingLeftBehind();
}

// A menu opened at a point has its window's leading edge there: the left edge left to right, the right edge right to
// left, the shadow inside the window in both.
TEST_F(MenuBarTest, PopupMenu_OpensWithItsWindowsLeadingEdgeAtThePoint)
{
    const CRect work = WorkArea();
    const CPoint at(work.left + 400, work.top + 150);
    for (const DWORD layout : {DWORD(0), DWORD(WS_EX_LAYOUTRTL)}) {
        SCOPED_TRACE(layout != 0 ? "right to left" : "left to right");
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(layout, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE,
                                    CRect(work.left + 300, work.top + 100, work.left + 500, work.top + 200), &frame,
                                    0));
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_NEW, L"New");
        ::AppendMenuW(handle, MF_STRING, ID_MB_EXIT, L"Exit");
        auto* menu = new CLxPopupMenu;
        const BOOL created = menu->CreatePopup(&parent, at.x, at.y, handle);
        ::DestroyMenu(handle);
        ASSERT_TRUE(created);
        ASSERT_GT(menu->GetShadowDepth(), 0);
        const CRect placed = WindowRect(menu);
        EXPECT_EQ(at.x, layout != 0 ? placed.right : placed.left);
        EXPECT_EQ(at.y, placed.top);
        menu->SendMessage(WM_CLOSE);
        parent.DestroyWindow();
        PumpMenuMessages(10);
    }
}

// A drop-down that does not fit below its button opens above it when the screen has room there, even where that
// room reaches above the work area's top (a bar along the top of the screen): it is then pushed down to the work
// area's top at its whole height, and does not scroll.
TEST_F(MenuBarTest, PopupMenu_ADropDownWithRoomAboveOnTheScreenKeepsItsHeightBelowTheWorkAreasTop)
{
    const CRect work = WorkArea();
    MONITORINFO info = {sizeof(info)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(frame.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info));
    auto* title = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(1));
    ASSERT_NE(nullptr, title);
    const auto open = [&](int topOffset, UINT items = 8) {
        HMENU handle = ::CreatePopupMenu();
        for (UINT i = 0; i < items; ++i)
            ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
        // The menu deletes itself with its window.
        auto* menu = new CLxPopupMenu;
        menu->SetParentButton(title, 0);
        menu->SetWorkAreaTopOffset(topOffset);
        const CRect below = TitleRect(1);
        return menu->CreatePopup(&frame, below.left, below.bottom, handle) ? menu : nullptr;
    };
    const auto close = [](CLxPopupMenu* menu) {
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    };
    // With room below the title, the menu's own height.
    frame.MoveWindow(work.left + 20, work.top + 20, 300, 200);
    PumpMenuMessages(30);
    CLxPopupMenu* menu = open(0);
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(TitleRect(1).bottom, WindowRect(menu).top);
    const int height = WindowRect(menu).Height() - menu->GetShadowDepth();
    close(menu);
    // The title 40 pixels above the work area's bottom; the work area's top 20 pixels below where the menu would
    // start above the title.
    const int titleBelowFrameTop = TitleRect(1).bottom - WindowRect(&frame).top;
    frame.MoveWindow(work.left + 20, work.bottom - 40 - titleBelowFrameTop, 300, 200);
    PumpMenuMessages(30);
    const CRect button = TitleRect(1);
    ASSERT_EQ(work.bottom - 40, button.bottom);
    const int above = button.top - height;
    ASSERT_GE(above, info.rcMonitor.top) << "the screen is too low for the test";
    const int workTop = above + 20;
    menu = open(workTop - work.top);
    ASSERT_NE(nullptr, menu);
    const CRect placed = WindowRect(menu);
    EXPECT_EQ(workTop, placed.top);
    EXPECT_EQ(height, placed.Height() - menu->GetShadowDepth());
    EXPECT_FALSE(menu->IsScrollable());
    EXPECT_EQ(0, menu->GetDropDirection());
    close(menu);
    // Taller than the screen above the title, it flips all the same (more room above than below) and takes the
    // height the screen has above the title, cut at the work area's bottom.
    menu = open(100, 80);
    ASSERT_NE(nullptr, menu);
    ASSERT_GT(menu->GetMenuBar()->CalcDynamicSize(TRUE).cy, button.top - info.rcMonitor.top);
    ASSERT_GT(button.top - info.rcMonitor.top + work.top + 100, work.bottom);
    EXPECT_EQ(work.top + 100, WindowRect(menu).top);
    EXPECT_EQ(work.bottom, WindowRect(menu).bottom - menu->GetShadowDepth());
    EXPECT_TRUE(menu->IsScrollable());
    close(menu);
    ExpectNothingLeftBehind();
}
