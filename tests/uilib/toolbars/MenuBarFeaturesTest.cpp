// Menu bar and popup menu features: menu switches through the hash, shortened menus, tear-off band, resizing.
#include "MenuBarFixture.h"
#include "ToolbarFixture.h"

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/ShowAllButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

INPUT MouseInput(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// Makes the shortened-menu rules apply: one basic command, counted uses of another, recently used menus on.
struct ShortenedMenus
{
    ShortenedMenus()
    {
        CList<UINT, UINT> basic;
        basic.AddTail(ID_MB_FIRST);
        CLxToolBar::SetBasicCommands(basic);
        CCmdUsageCount::Instance.Reset();
        for (int i = 0; i < 20; ++i)
            CCmdUsageCount::Instance.AddCmd(ID_MB_OPEN);
        CLxMenuBar::RecentlyUsedMenus = TRUE;
        CLxMenuBar::ShowAllCommands = FALSE;
    }
    ~ShortenedMenus()
    {
        CLxToolBar::BasicCommands.RemoveAll();
        CCmdUsageCount::Instance.Reset();
        CLxMenuBar::RecentlyUsedMenus = FALSE;
        CLxMenuBar::ShowAllCommands = FALSE;
    }
    ShortenedMenus(const ShortenedMenus&) = delete;
    ShortenedMenus& operator=(const ShortenedMenus&) = delete;
};

// Makes one command a user tool's for the length of a test.
class UserToolServices : public CLxCustomizeDialogServices {
public:
    explicit UserToolServices(UINT command) : m_command(command) { m_previous = LxSetCustomizeDialogServices(this); }
    ~UserToolServices() override { LxSetCustomizeDialogServices(m_previous); }
    UserToolServices(const UserToolServices&) = delete;
    UserToolServices& operator=(const UserToolServices&) = delete;
    BOOL IsUserToolCommand(UINT command) override { return command == m_command; }

private:
    UINT m_command;
    CLxCustomizeDialogServices* m_previous = nullptr;
};

// Context-help mode (the tool bars' mouse hook) for the length of a test.
struct HelpMode {
    HelpMode() { CLxToolBar::SetMouseHook(TRUE); }
    ~HelpMode() { CLxToolBar::SetMouseHook(FALSE); }
    HelpMode(const HelpMode&) = delete;
    HelpMode& operator=(const HelpMode&) = delete;
};

// A menu whose gripper drag the test plays by setting the size the user asks for.
class ResizedMenu : public CLxPopupMenu {
public:
    void DragTo(CSize size)
    {
        m_resizingNow = TRUE;
        m_userSize = size;
        RecalcLayout();
        m_resizingNow = FALSE;
    }
    CRect Gripper() const { return m_gripperRect; }
    BOOL GripperOnTop() const { return m_gripperOnTop; }
    // Plays the moves of one gripper drag to the cursor positions; the window width after each move.
    std::vector<int> DragThrough(const std::vector<CPoint>& cursor)
    {
        const int depth = m_shadowDepth;
        m_resizingNow = TRUE;
        m_shadowDepth = 0;
        std::vector<int> widths;
        for (const CPoint& point : cursor) {
            ::SetCursorPos(point.x, point.y);
            ResizeToCursor(depth);
            CRect window;
            GetWindowRect(window);
            widths.push_back(window.Width());
        }
        m_shadowDepth = depth;
        m_resizingNow = FALSE;
        return widths;
    }
};

// A menu-bar title whose menu can be resized with a gripper.
class ResizableMenuButton : public CLxToolbarMenuButton {
public:
    using CLxToolbarMenuButton::CLxToolbarMenuButton;
    CLxPopupMenu* CreatePopupMenu() override
    {
        auto* menu = new ResizedMenu;
        menu->EnableResize(80, 60);
        return menu;
    }
};

// A bar button whose menu scrolls from the start, being limited to a height.
class CappedMenuButton : public CLxToolbarMenuButton {
public:
    CappedMenuButton(HMENU menu, int maxHeight) : CLxToolbarMenuButton((UINT)-1, menu, -1, L"&Tall"), m_max(maxHeight)
    {
    }
    CLxPopupMenu* CreatePopupMenu() override
    {
        auto* menu = new CLxPopupMenu;
        menu->SetMaxHeight(m_max);
        return menu;
    }

private:
    int m_max;
};

// Opens the menu of a menu-bar title, or of an item of an open menu, without input; null when it did not open.
CLxPopupMenu* OpenItemMenu(CLxToolBar& bar, int index)
{
    auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar.GetButton(index));
    if (item == nullptr || !item->OpenPopupMenu(&bar))
        return nullptr;
    PumpMenuMessages(30);
    return item->GetPopupMenu();
}

} // namespace

TEST_F(MenuBarTest, PopupMenu_InHelpModeASubMenuListsItsRarelyUsedItemsToo)
{
    ShortenedMenus shortened;
    for (const BOOL help : {FALSE, TRUE}) {
        std::unique_ptr<HelpMode> mode(help ? new HelpMode : nullptr);
        CLxPopupMenu* file = OpenItemMenu(frame.menuBar, 0);
        ASSERT_NE(nullptr, file) << help;
        CLxPopupMenuBar* items = file->GetMenuBar();
        // The menu of the title itself stays shortened.
        EXPECT_EQ(-1, items->CommandToIndex(ID_MB_NEW)) << help;
        CLxPopupMenu* recent = OpenItemMenu(*items, items->CommandToIndex((UINT)-1));
        ASSERT_NE(nullptr, recent) << help;
        EXPECT_GE(recent->GetMenuBar()->CommandToIndex(ID_MB_FIRST), 0) << help;
        EXPECT_EQ(help, recent->GetMenuBar()->CommandToIndex(ID_MB_SECOND) >= 0) << help;
        file->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_AResizeStopsAtTheEdgeOfTheWorkArea)
{
    auto* menu = new ResizedMenu;
    menu->EnableResize(80, 60);
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 4; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
    PumpMenuMessages(30);
    const CRect work = WorkArea();
    const CRect before = WindowRect(menu);
    const int depth = menu->GetShadowDepth();
    menu->DragTo(CSize(work.Width() * 3, work.Height() * 3));
    const CRect after = WindowRect(menu);
    // The menu keeps its place and grows up to the work area's right and bottom edges, not beyond.
    EXPECT_EQ(before.TopLeft(), after.TopLeft());
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_LE(after.right - depth, work.right);
    EXPECT_LE(after.bottom - depth, work.bottom);
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
}

TEST_F(MenuBarTest, PopupMenu_ATallResizableMenuCutBelowItsTitleKeepsItsGripperAtTheBottom)
{
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 80; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i % 30, L"Item");
    const int index = frame.menuBar.InsertButton(new ResizableMenuButton((UINT)-1, handle, -1, L"&Tall"));
    ::DestroyMenu(handle);
    ASSERT_GE(index, 0);
    frame.menuBar.AdjustLayout();
    auto* menu = static_cast<ResizedMenu*>(OpenItemMenu(frame.menuBar, index));
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsResizable());
    const CRect work = WorkArea();
    const CRect title = TitleRect(index);
    const CRect window = WindowRect(menu);
    const int depth = menu->GetShadowDepth();
    const int border = menu->GetBorderSize();
    // More room below the title than above it: the menu stays below and is cut at the work area's bottom.
    ASSERT_LT(title.top - work.top, work.bottom - title.top);
    EXPECT_GE(window.top, title.bottom - 1);
    EXPECT_EQ(work.bottom, window.bottom - depth);
    EXPECT_FALSE(menu->GripperOnTop());
    EXPECT_EQ(menu->GetFinalSize().cy - border, menu->Gripper().bottom);
    EXPECT_GT(menu->Gripper().top, menu->GetFinalSize().cy / 2);
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    frame.menuBar.RemoveButton(index);
}

TEST_F(MenuBarTest, PopupMenu_AScrollingMenuFlipsAboveItsButtonOnlyOnAHorizontalBar)
{
    const CRect work = WorkArea();
    const CRect home = WindowRect(&frame);
    struct Case {
        const char* name;
        DWORD alignment;
        DWORD layoutMode;
        BOOL flipped;
    };
    const Case cases[] = {{"vertical bar", 0x1000, 0x00, FALSE}, {"horizontal bar", 0x2000, 0x02, TRUE}};
    for (const Case& c : cases) {
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | c.alignment, CRect(1, 1, 1, 1), 1234));
        HMENU handle = ::CreatePopupMenu();
        for (UINT i = 0; i < 80; ++i)
            ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i % 30, L"Item");
        const int index = bar.InsertButton(new CappedMenuButton(handle, work.Height() * 3 / 4));
        ::DestroyMenu(handle);
        ASSERT_GE(index, 0) << c.name;
        const CSize size = bar.CalcLayout(c.layoutMode, -1);
        bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        // The button's top goes five eighths down the work area: more room above it than below, and too little
        // on either side for the menu.
        CRect button = bar.GetButton(index)->m_rect;
        bar.ClientToScreen(button);
        const int shift = work.top + work.Height() * 5 / 8 - button.top;
        frame.SetWindowPos(nullptr, home.left, home.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        button.OffsetRect(0, shift);
        CLxPopupMenu* menu = OpenItemMenu(bar, index);
        ASSERT_NE(nullptr, menu) << c.name;
        const CRect window = WindowRect(menu);
        if (c.flipped)
            EXPECT_EQ(work.top, window.top) << c.name;
        else
            EXPECT_GE(window.top, button.bottom - 1) << c.name;
        EXPECT_LE(window.bottom - menu->GetShadowDepth(), work.bottom) << c.name;
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
        frame.SetWindowPos(nullptr, home.left, home.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar.DestroyWindow();
    }
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_AUserToolsCommandIsNeverImportedDisabled)
{
    for (const BOOL tool : {FALSE, TRUE}) {
        std::unique_ptr<UserToolServices> tools(tool ? new UserToolServices(ID_MB_DISABLED) : nullptr);
        CLxPopupMenu* edit = OpenItemMenu(frame.menuBar, 1);
        ASSERT_NE(nullptr, edit) << tool;
        CLxPopupMenuBar* items = edit->GetMenuBar();
        const int disabled = items->CommandToIndex(ID_MB_DISABLED);
        ASSERT_GE(disabled, 0) << tool;
        EXPECT_EQ(!tool, (items->GetButtonStyle(disabled) & kButtonDisabled) != 0) << tool;
        edit->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_TheFramesUpdateHandlersSetTheItemsStateWhenTheMenuOpens)
{
    frame.updatedCommand = ID_MB_UNDO;
    CLxPopupMenu* edit = OpenItemMenu(frame.menuBar, 1);
    ASSERT_NE(nullptr, edit);
    CLxPopupMenuBar* items = edit->GetMenuBar();
    const int undo = items->CommandToIndex(ID_MB_UNDO);
    ASSERT_GE(undo, 0);
    EXPECT_NE(0u, items->GetButtonStyle(undo) & kButtonDisabled);
    EXPECT_NE(0u, items->GetButtonStyle(undo) & kButtonChecked);
    // An item the frame does not update keeps the state its menu gave it.
    const int checked = items->CommandToIndex(ID_MB_CHECKED);
    ASSERT_GE(checked, 0);
    EXPECT_EQ(0u, items->GetButtonStyle(checked) & kButtonDisabled);
    edit->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    frame.updatedCommand = 0;
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, MenuBar_SwitchingMenusKeepsEachMenusTitlesInTheHash)
{
    HMENU original = frame.menuBar.GetHMenu();
    ASSERT_NE(nullptr, original);
    frame.menuBar.SetButtonText(1, L"&Changed");
    HMENU other = ::CreateMenu();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(other, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Other");
    frame.menuBar.CreateFromMenu(other);
    ASSERT_EQ(1, frame.menuBar.GetCount());
    EXPECT_STREQ(L"&Other", frame.menuBar.GetButtonText(0));
    EXPECT_TRUE(CLxMenuHash::Instance.HasMenu(original));
    frame.menuBar.CreateFromMenu(original);
    ASSERT_EQ(4, frame.menuBar.GetCount());
    EXPECT_STREQ(L"&Changed", frame.menuBar.GetButtonText(1));
    EXPECT_TRUE(frame.menuBar.GetButton(0)->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton)));
    // The same menu again keeps the buttons; force rebuilds them from the menu.
    frame.menuBar.CreateFromMenu(original);
    EXPECT_STREQ(L"&Changed", frame.menuBar.GetButtonText(1));
    frame.menuBar.CreateFromMenu(original, FALSE, TRUE);
    EXPECT_STREQ(L"&Edit", frame.menuBar.GetButtonText(1));
    CLxMenuHash::Instance.RemoveMenu(other);
    ::DestroyMenu(other);
}

namespace {

// A menu button class of the application's own, made by the menu bar for its titles.
class AppTitleButton : public CLxToolbarMenuButton {
    DECLARE_DYNCREATE(AppTitleButton)
};
IMPLEMENT_DYNCREATE(AppTitleButton, CLxToolbarMenuButton)

// A class the bar cannot use for a title: no menu button.
class NotATitleButton : public CLxToolbarButton {
    DECLARE_DYNCREATE(NotATitleButton)
};
IMPLEMENT_DYNCREATE(NotATitleButton, CLxToolbarButton)

} // namespace

TEST_F(MenuBarTest, MenuBar_SubMenuTitlesAreMadeFromTheMenuButtonClass)
{
    struct Case {
        CRuntimeClass* setClass;
        CRuntimeClass* expected;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(AppTitleButton), RUNTIME_CLASS(AppTitleButton)},
        {RUNTIME_CLASS(NotATitleButton), RUNTIME_CLASS(CLxToolbarMenuButton)},
        {nullptr, RUNTIME_CLASS(CLxToolbarMenuButton)},
    };
    EXPECT_EQ(RUNTIME_CLASS(CLxToolbarMenuButton), frame.menuBar.m_menuButtonClass);
    for (const Case& c : cases) {
        frame.menuBar.m_menuButtonClass = c.setClass;
        frame.menuBar.CreateFromMenu(frame.menuBar.GetHMenu(), FALSE, TRUE);
        ASSERT_EQ(4, frame.menuBar.GetCount()) << c.expected->m_lpszClassName;
        for (int index = 0; index < 3; ++index) {
            CLxToolbarButton* title = frame.menuBar.GetButton(index);
            EXPECT_EQ(c.expected, title->GetRuntimeClass()) << c.expected->m_lpszClassName << " " << index;
            EXPECT_TRUE(title->m_showText);
            EXPECT_FALSE(title->m_showImage);
            EXPECT_EQ(0u, title->m_nID);
        }
        EXPECT_STREQ(L"&File", frame.menuBar.GetButtonText(0));
        auto* file = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(0));
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(6, file->GetCommands().GetCount());
        // The command title stays a plain button.
        EXPECT_EQ(RUNTIME_CLASS(CLxToolbarButton), frame.menuBar.GetButton(3)->GetRuntimeClass());
    }
    frame.menuBar.m_menuButtonClass = RUNTIME_CLASS(CLxToolbarMenuButton);
}

TEST_F(MenuBarTest, PopupMenu_ItemOperationsInsertCountFindAndRemoveItems)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(handle, MF_STRING, ID_MB_COPY, L"&Copy");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 200, handle));
    ASSERT_EQ(2, menu->GetMenuItemCount());
    CLxToolbarMenuButton undo(ID_MB_UNDO, nullptr, -1, L"&Undo");
    EXPECT_EQ(0, menu->InsertItem(undo, 0));
    EXPECT_EQ(3, menu->InsertItem(undo));
    EXPECT_EQ(-1, menu->InsertItem(undo, 9));
    EXPECT_EQ(-1, menu->InsertSeparator(0));
    EXPECT_EQ(1, menu->InsertSeparator(1));
    ASSERT_EQ(5, menu->GetMenuItemCount());
    const UINT expected[] = {ID_MB_UNDO, 0, ID_MB_CUT, ID_MB_COPY, ID_MB_UNDO};
    for (int index = 0; index < 5; ++index) {
        CLxToolbarMenuButton* item = menu->GetMenuItem(index);
        if (expected[index] == 0) {
            EXPECT_EQ(nullptr, item) << index;
            continue;
        }
        ASSERT_NE(nullptr, item) << index;
        EXPECT_EQ(expected[index], item->m_nID) << index;
    }
    EXPECT_NE(&undo, menu->GetMenuItem(0));
    EXPECT_STREQ(L"&Undo", menu->GetMenuItem(4)->m_strText);
    EXPECT_EQ(nullptr, menu->GetMenuItem(5));
    EXPECT_EQ(nullptr, menu->GetMenuItem(-1));
    // Removing the first item takes the separator that would lead the menu with it.
    EXPECT_TRUE(menu->RemoveItem(0));
    ASSERT_EQ(3, menu->GetMenuItemCount());
    EXPECT_EQ(ID_MB_CUT, menu->GetMenuItem(0)->m_nID);
    EXPECT_FALSE(menu->RemoveItem(3));
    menu->RemoveAllItems();
    EXPECT_EQ(0, menu->GetMenuItemCount());
    EXPECT_EQ(0, menu->GetMenuBar()->GetCount());
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    ExpectNothingLeftBehind();
}

// A bar only shows its menus: a document type's menu and the frame's default menu stay valid after the bar is
// gone, whichever it showed last, and their owners destroy them once.
TEST_F(MenuBarTest, MenuBar_DestroyedBarLeavesItsMenusToTheirOwners)
{
    const HMENU frameMenu = frame.menuBar.GetHMenu();
    ASSERT_NE(nullptr, frameMenu);
    EXPECT_EQ(frameMenu, frame.m_hMenuDefault) << "the frame keeps the menu its bar took";
    for (const BOOL documentLast : {TRUE, FALSE}) {
        HMENU documentMenu = ::CreateMenu();
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(documentMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Document");
        auto bar = std::make_unique<CLxMenuBar>();
        ASSERT_TRUE(bar->CreateBar(&frame, WS_CHILD, 0xE881));
        const HMENU order[] = {documentLast ? frameMenu : documentMenu, documentLast ? documentMenu : frameMenu};
        for (HMENU shown : order)
            bar->CreateFromMenu(shown, shown == frameMenu);
        EXPECT_EQ(order[1], bar->GetHMenu());
        bar->DestroyWindow();
        bar.reset();
        EXPECT_TRUE(::IsMenu(documentMenu)) << "document menu shown last: " << documentLast;
        EXPECT_TRUE(::IsMenu(sub));
        EXPECT_TRUE(::IsMenu(frameMenu)) << "document menu shown last: " << documentLast;
        // The document type's owner destroys its menu: the first destruction.
        CLxMenuHash::Instance.RemoveMenu(documentMenu);
        EXPECT_TRUE(::DestroyMenu(documentMenu));
    }
    // The frame's default menu goes with the frame.
    frame.DestroyHost();
    EXPECT_FALSE(::IsMenu(frameMenu));
}

TEST_F(MenuBarTest, PopupMenu_ShortenedMenuHidesRareItemsWhoseAccessKeysStillWork)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    EXPECT_FALSE(bar->IsAllItemsShown());
    EXPECT_EQ(-1, bar->CommandToIndex(ID_MB_NEW));
    EXPECT_GE(bar->CommandToIndex(ID_MB_OPEN), 0);
    Press('X');
    PumpMenuMessages(30);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(ID_MB_EXIT, frame.commands[0]);
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_CtrlDownReopensAShortenedMenuWithAllItems)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    const int shortCount = menu->GetMenuBar()->GetCount();
    INPUT inputs[4] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = VK_CONTROL;
    inputs[1].ki.wVk = VK_DOWN;
    inputs[2].ki.wVk = VK_DOWN;
    inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[3].ki.wVk = VK_CONTROL;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(4u, ::SendInput(4, inputs, sizeof(INPUT)));
    PumpMenuMessages(80);
    ASSERT_EQ(menu, ActiveMenu());
    EXPECT_TRUE(menu->GetMenuBar()->IsAllItemsShown());
    EXPECT_GT(menu->GetMenuBar()->GetCount(), shortCount);
    EXPECT_TRUE(CLxMenuBar::ShowAllCommands);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_FALSE(CLxMenuBar::ShowAllCommands);
}

namespace {

// The item a bar's highlight is headed for, which no public call answers.
struct TargetOfBar : CLxToolBar {
    static int Of(const CLxToolBar& bar) { return bar.*(&TargetOfBar::m_highlightTarget); }
};

} // namespace

// Re-opening with every item forgets the item the highlight was headed for, also with the pointer resting on it.
TEST_F(MenuBarTest, PopupMenu_ShowingAllItemsClearsTheHighlightTarget)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_FALSE(bar->IsAllItemsShown());
    ASSERT_GE(bar->GetHighlightedIndex(), 0);
    const int target = bar->GetHighlightedIndex();
    ASSERT_EQ(target, TargetOfBar::Of(*bar));
    CPoint over = bar->GetButton(target)->m_rect.CenterPoint();
    bar->ClientToScreen(&over);
    ::SetCursorPos(over.x, over.y);
    menu->ShowAllCommands();
    EXPECT_TRUE(bar->IsAllItemsShown());
    EXPECT_EQ(-1, TargetOfBar::Of(*bar));
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    PumpMenuMessages(30);
}

// The first click opens the shortened menu; the double click reopens it with every command.
TEST_F(MenuBarTest, MenuBar_DoubleClickOnATitleReopensItsMenuWithAllItems)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    const CRect title = frame.menuBar.GetButton(0)->m_rect;
    const LPARAM at = MAKELPARAM(title.CenterPoint().x, title.CenterPoint().y);
    frame.menuBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    frame.menuBar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpMenuMessages(30);
    CLxPopupMenu* first = ActiveMenu();
    ASSERT_NE(nullptr, first);
    ASSERT_FALSE(first->GetMenuBar()->IsAllItemsShown());
    frame.menuBar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    frame.menuBar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpMenuMessages(30);
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->GetMenuBar()->IsAllItemsShown());
    EXPECT_GE(menu->GetMenuBar()->CommandToIndex(ID_MB_NEW), 0) << "the rarely used command is listed";
    EXPECT_TRUE(CLxMenuBar::ShowAllCommands);
    EXPECT_EQ(frame.menuBar.GetButton(0), frame.menuBar.GetDroppedDownMenu());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    PumpMenuMessages(30);
    ExpectNothingLeftBehind();
}

// Resting the pointer on an open shortened menu's title expands the menu once the show-all timer fires, however the
// menu opened: by a click, by moving over from another open menu's title, or by the title's key.
TEST_F(MenuBarTest, MenuBar_RestingOnAnOpenMenusTitleExpandsIt)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    CLxToolBar::AddBasicCommand(ID_MB_UNDO);
    CLxMenuBar& bar = frame.menuBar;
    const CPoint file = TitleRect(0).CenterPoint();
    const CPoint edit = TitleRect(1).CenterPoint();
    enum Way { Click, Move, Key };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"a click", Click}, {"a move from another open title", Move}, {"the title's key", Key}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        CLxMenuBar::ShowAllCommands = FALSE;
        switch (w.way) {
        case Click: ASSERT_TRUE(ClickAt(edit)); break;
        case Move:
            ASSERT_TRUE(ClickAt(file));
            ASSERT_EQ(bar.GetButton(0), bar.GetDroppedDownMenu());
            ASSERT_TRUE(MovePointerTo(edit));
            break;
        case Key:
            ASSERT_TRUE(MovePointerTo(edit));
            ASSERT_TRUE(AltPress('E'));
            break;
        }
        ASSERT_TRUE(PumpAppMessagesUntil([&] { return bar.GetDroppedDownMenu() == bar.GetButton(1) && ActiveMenu(); }));
        ASSERT_FALSE(ActiveMenu()->GetMenuBar()->IsAllItemsShown()) << "the menu opens shortened";
        EXPECT_TRUE(PumpAppMessagesUntil([&] {
            CLxPopupMenu* menu = ActiveMenu();
            return menu != nullptr && menu->GetMenuBar()->IsAllItemsShown();
        })) << "the menu never expanded";
        EXPECT_TRUE(CLxMenuBar::ShowAllCommands);
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        PumpMenuMessages(30);
        EXPECT_EQ(nullptr, ActiveMenu());
    }
}

// Once a double click has expanded a menu, the menu the pointer or the arrow key moves on to opens with all its
// items too.
TEST_F(MenuBarTest, MenuBar_AfterADoubleClickTheNextMenuOpensExpandedToo)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    CLxToolBar::AddBasicCommand(ID_MB_UNDO);
    CLxMenuBar& bar = frame.menuBar;
    const CRect title = bar.GetButton(0)->m_rect;
    const LPARAM at = MAKELPARAM(title.CenterPoint().x, title.CenterPoint().y);
    for (BOOL byKey : {FALSE, TRUE}) {
        SCOPED_TRACE(byKey ? "the right arrow" : "the pointer");
        CLxMenuBar::ShowAllCommands = FALSE;
        ASSERT_TRUE(MovePointerTo(TitleRect(0).CenterPoint()));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
        PumpMenuMessages(30);
        bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
        PumpMenuMessages(30);
        ASSERT_NE(nullptr, ActiveMenu());
        ASSERT_TRUE(ActiveMenu()->GetMenuBar()->IsAllItemsShown());
        ASSERT_TRUE(CLxMenuBar::ShowAllCommands);
        if (byKey)
            ASSERT_TRUE(Press(VK_RIGHT));
        else
            ASSERT_TRUE(MovePointerTo(TitleRect(1).CenterPoint()));
        ASSERT_TRUE(PumpAppMessagesUntil([&] { return bar.GetDroppedDownMenu() == bar.GetButton(1) && ActiveMenu(); }));
        EXPECT_TRUE(ActiveMenu()->GetMenuBar()->IsAllItemsShown());
        EXPECT_GE(ActiveMenu()->GetMenuBar()->CommandToIndex(ID_MB_CHECKED), 0) << "the rarely used command is listed";
        EXPECT_TRUE(CLxMenuBar::ShowAllCommands);
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        PumpMenuMessages(30);
        EXPECT_EQ(nullptr, ActiveMenu());
    }
}

// Alt with a numeric pad key whose code is a title's small letter (pad 6 is 'f', pad 5 is 'e') opens no menu, and
// no function key is an access key either (F7 is 'v').
TEST_F(MenuBarTest, MenuBar_AltWithAFunctionOrPadKeyOpensNoMenu)
{
    ASSERT_TRUE(WaitForFrameInput());
    for (const WORD key : {WORD(VK_NUMPAD6), WORD(VK_NUMPAD5)}) {
        ASSERT_TRUE(AltPress(key));
        EXPECT_EQ(nullptr, ActiveMenu()) << key;
        EXPECT_EQ(nullptr, frame.menuBar.GetDroppedDownMenu()) << key;
        if (ActiveMenu() != nullptr)
            Press(VK_ESCAPE);
        PumpMenuMessages(30);
    }
    for (const UINT key : {UINT(VK_NUMPAD6), UINT(VK_NUMPAD5), UINT(VK_F7)}) {
        EXPECT_FALSE(frame.menuBar.OnAccessKey(key)) << key;
        if (CLxToolbarButton* open = frame.menuBar.GetDroppedDownMenu())
            open->OnCancelMode();
    }
    frame.menuBar.Deactivate();
    ASSERT_TRUE(AltPress('F'));
    EXPECT_NE(nullptr, ActiveMenu()) << "a letter still opens its title";
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    PumpMenuMessages(30);
    ExpectNothingLeftBehind();
}

TEST_F(MenuBarTest, PopupMenu_PressAndReleaseOnTheTearOffBandKeepsTheMenu)
{
    TearOffIdManager* manager = TearOffIdManager::Create(34390, 34399);
    CLxToolbarMenuButton* edit = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(1));
    ASSERT_NE(nullptr, edit);
    edit->SetTearOffId(manager->GetFreeTearOffId());
    if (!ClickAt(TitleRect(1).CenterPoint())) {
        delete manager;
        FAIL() << "the system refused the synthetic input";
    }
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CRect band = menu->GetTearOffRect();
    ASSERT_FALSE(band.IsRectEmpty());
    menu->ClientToScreen(band);
    ClickAt(band.CenterPoint());
    EXPECT_EQ(menu, ActiveMenu());
    EXPECT_EQ(nullptr, ::GetCapture());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    edit->SetTearOffId(0);
    delete manager;
}

// The tear-off band is highlighted while its tooltip shows, and no longer once the tooltip goes.
TEST_F(MenuBarTest, PopupMenu_TheTearOffBandIsHighlightedWhileItsTooltipShows)
{
    std::unique_ptr<TearOffIdManager> manager(TearOffIdManager::Create(34390, 34399));
    CLxToolbarMenuButton* edit = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(1));
    ASSERT_NE(nullptr, edit);
    edit->SetTearOffId(manager->GetFreeTearOffId());
    CLxPopupMenu* menu = OpenItemMenu(frame.menuBar, 1);
    ASSERT_NE(nullptr, menu);
    ASSERT_FALSE(menu->GetTearOffRect().IsRectEmpty());
    CToolTipCtrl* tip = menu->GetTearOffToolTip();
    ASSERT_NE(nullptr, tip);
    EXPECT_FALSE(menu->IsTearOffHighlighted());
    for (const UINT code : {TTN_SHOW, TTN_POP}) {
        NMHDR header = {tip->GetSafeHwnd(), 1, code};
        menu->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
        EXPECT_EQ(code == TTN_SHOW, menu->IsTearOffHighlighted()) << (code == TTN_SHOW ? "shown" : "gone");
    }
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    edit->SetTearOffId(0);
}

TEST_F(MenuBarTest, PopupMenu_TearOffBarOfAPaletteMenuFloatsAsWideAsItsColumns)
{
    CLxToolbarMenuButton* edit = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(1));
    ASSERT_NE(nullptr, edit);
    for (const int rows : {0, 1, 2}) {
        edit->m_paletteMode = rows > 0;
        edit->m_paletteRows = std::max(rows, 1);
        ASSERT_TRUE(frame.menuBar.DropDownMenu(1, FALSE, TRUE));
        CLxPopupMenu* menu = edit->GetPopupMenu();
        ASSERT_NE(nullptr, menu);
        CLxToolBar* torn = menu->CreateTearOffBar(&frame, 0xE901, L"Edit");
        ASSERT_NE(nullptr, torn);
        ASSERT_GT(torn->GetCount(), 1);
        if (rows == 0)
            EXPECT_EQ(32767, torn->GetMRUWidth());
        else
            EXPECT_EQ(torn->GetColumnWidth() * (torn->GetCount() / rows + 1), torn->GetMRUWidth()) << rows;
        torn->DestroyWindow();
        delete torn;
        edit->OnCancelMode();
        PumpMenuMessages(30);
    }
    edit->m_paletteMode = FALSE;
    edit->m_paletteRows = 1;
}

TEST_F(MenuBarTest, PopupMenu_EveryMoveOfOneVerticalDragKeepsTheWidth)
{
    auto* menu = new ResizedMenu;
    menu->EnableVertResize(60);
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 6; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
    PumpMenuMessages(30);
    const int depth = menu->GetShadowDepth();
    ASSERT_GT(depth, 0);
    const CRect before = WindowRect(menu);
    const std::vector<int> widths =
        menu->DragThrough({CPoint(before.left + 20, before.bottom + 10), CPoint(before.left + 20, before.bottom + 30),
                           CPoint(before.left + 20, before.bottom + 50)});
    // The shadow is left out while the drag lasts.
    EXPECT_EQ(std::vector<int>(3, before.Width() - depth), widths);
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
}

TEST_F(MenuBarTest, PopupMenu_VerticalResizeKeepsTheWidthAndTheMinimumHeight)
{
    auto* menu = new CLxPopupMenu;
    menu->EnableVertResize(60);
    HMENU handle = ::CreatePopupMenu();
    for (UINT i = 0; i < 6; ++i)
        ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
    PumpMenuMessages(30);
    const CRect before = WindowRect(menu);
    const int depth = menu->GetShadowDepth();
    const CPoint grip(before.left + 20, before.bottom - depth - menu->GetBorderSize() - 2);
    ASSERT_EQ(HTBOTTOM, menu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)));
    struct Step
    {
        int dy;
        const char* name;
    } steps[] = {{40, "taller"}, {-400, "never below the minimum"}};
    for (const Step& step : steps) {
        const CRect start = WindowRect(menu);
        const CPoint from(start.left + 20, start.bottom - depth - menu->GetBorderSize() - 2);
        ::SetCursorPos(from.x, from.y);
        PumpMenuMessages(20);
        INPUT down = MouseInput(MOUSEEVENTF_LEFTDOWN);
        ::SendInput(1, &down, sizeof(INPUT));
        ::SetCursorPos(from.x, from.y + step.dy);
        INPUT move = MouseInput(MOUSEEVENTF_MOVE);
        INPUT up = MouseInput(MOUSEEVENTF_LEFTUP);
        ::SendInput(1, &move, sizeof(INPUT));
        ::SendInput(1, &up, sizeof(INPUT));
        PumpMenuMessages(120);
        const CRect after = WindowRect(menu);
        EXPECT_EQ(before.Width(), after.Width()) << step.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << step.name;
        if (step.dy > 0)
            EXPECT_GT(after.Height(), start.Height()) << step.name;
        else
            EXPECT_GE(after.Height() - depth, 60) << step.name;
    }
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
}

TEST_F(MenuBarTest, MenuBar_AutoHideHidesTheBarAndATemporaryShowEndsWithTheFocus)
{
    // The mouse over the bar would keep it shown.
    ::SetCursorPos(WorkArea().right - 5, WorkArea().bottom - 5);
    PumpMenuMessages(20);
    frame.menuBar.SetAutoHide(TRUE);
    EXPECT_TRUE(frame.menuBar.IsAutoHidden());
    EXPECT_FALSE(frame.menuBar.IsWindowVisible());
    frame.menuBar.ShowWindow(SW_SHOWNOACTIVATE);
    frame.menuBar.m_shownTemporarily = TRUE;
    frame.menuBar.ActivateMenuMode(0);
    frame.SetFocus();
    PumpMenuMessages(20);
    EXPECT_FALSE(frame.menuBar.IsWindowVisible());
    EXPECT_FALSE(frame.menuBar.m_shownTemporarily);
    frame.menuBar.SetAutoHide(FALSE);
    EXPECT_TRUE(frame.menuBar.IsWindowVisible());
}

TEST_F(MenuBarTest, MenuBar_CancelModeClosesTheOpenMenuAndLeavesMenuMode)
{
    ASSERT_TRUE(frame.menuBar.DropDownMenu(1, TRUE));
    ASSERT_NE(nullptr, ActiveMenu());
    frame.menuBar.SendMessage(WM_CANCELMODE);
    PumpMenuMessages(20);
    ExpectNothingLeftBehind();
    EXPECT_FALSE(frame.menuBar.IsMenuModeActive());
}

namespace {

CLxShowAllButton* LastShowAllItem(CLxPopupMenu& menu)
{
    CLxPopupMenuBar& bar = *menu.GetMenuBar();
    const int count = bar.GetCount();
    return count > 0 ? DYNAMIC_DOWNCAST(CLxShowAllButton, bar.GetButton(count - 1)) : nullptr;
}

// Points at the item through the bar's window procedure, then clicks it when asked.
void PointAndClick(CLxPopupMenuBar& bar, CPoint point, BOOL click)
{
    CPoint screen = point;
    bar.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    for (int move = 0; move < 2; ++move)
        bar.SendMessage(WM_MOUSEMOVE, 0, at);
    if (click) {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    }
    PumpMenuMessages(30);
}

int ShowAllItemCount(CLxPopupMenu& menu)
{
    int found = 0;
    for (int i = 0; i < menu.GetMenuBar()->GetCount(); ++i)
        found += menu.GetMenuBar()->GetButton(i)->IsKindOf(RUNTIME_CLASS(CLxShowAllButton)) ? 1 : 0;
    return found;
}

} // namespace

TEST_F(MenuBarTest, ShowAllItem_EndsAShortenedMenuAndAClickExpandsIt)
{
    ASSERT_TRUE(WaitForFrameInput());
    ShortenedMenus shortened;
    // The pointer stays where the item was after the menu grows: a sub-menu item that comes to lie under it must
    // not open its sub-menu while a slow machine runs the messages.
    struct ShowDelay {
        const int saved = CLxPopupMenuBar::MenuShowDelay;
        ~ShowDelay() { CLxPopupMenuBar::MenuShowDelay = saved; }
    } showDelay;
    CLxPopupMenuBar::MenuShowDelay = 60000;
    ASSERT_TRUE(AltPress('F'));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CLxShowAllButton* showAll = LastShowAllItem(*menu);
    ASSERT_NE(nullptr, showAll);
    EXPECT_EQ(1, ShowAllItemCount(*menu));
    // Activating the menu again adds no second item.
    CLxPopupMenu::ActivatePopupMenu(nullptr, menu);
    EXPECT_EQ(1, ShowAllItemCount(*menu));
    PointAndClick(*menu->GetMenuBar(), showAll->m_rect.CenterPoint(), TRUE);
    ASSERT_EQ(menu, ActiveMenu());
    EXPECT_TRUE(menu->GetMenuBar()->IsAllItemsShown());
    EXPECT_EQ(0, ShowAllItemCount(*menu));
    EXPECT_GE(menu->GetMenuBar()->CommandToIndex(ID_MB_NEW), 0);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
}

TEST_F(MenuBarTest, ShowAllItem_RestingOnItExpandsOnlyWithTheDelayedOption)
{
    ASSERT_TRUE(WaitForFrameInput());
    struct Case {
        BOOL afterDelay;
        BOOL expanded;
    };
    const Case cases[] = {{FALSE, FALSE}, {TRUE, TRUE}};
    lxtest::Restore keepShowAllMenusAfterDelay(CLxMenuBar::ShowAllMenusAfterDelay);
    for (const Case& c : cases) {
        ShortenedMenus shortened;
        CLxMenuBar::ShowAllMenusAfterDelay = c.afterDelay;
        // A menu opened from the keyboard follows the mouse only once it moves.
        ::SetCursorPos(0, 0);
        ASSERT_TRUE(AltPress('F'));
        CLxPopupMenu* menu = ActiveMenu();
        ASSERT_NE(nullptr, menu);
        CLxShowAllButton* showAll = LastShowAllItem(*menu);
        ASSERT_NE(nullptr, showAll);
        // The mouse rests on the item.
        PointAndClick(*menu->GetMenuBar(), showAll->m_rect.CenterPoint(), FALSE);
        PumpMenuMessages(3 * CLxPopupMenuBar::MenuShowDelay + 60);
        EXPECT_EQ(c.expanded, menu->GetMenuBar()->IsAllItemsShown()) << c.afterDelay;
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
}

TEST_F(MenuBarTest, ShowAllItem_ArrowingOntoItExpandsTheMenuAfterTheDelay)
{
    ASSERT_TRUE(WaitForFrameInput());
    const BOOL disabledCases[] = {FALSE, TRUE};
    lxtest::Restore keepShowAllMenusAfterDelay(CLxMenuBar::ShowAllMenusAfterDelay);
    CLxMenuBar::ShowAllMenusAfterDelay = TRUE;
    for (const BOOL disabled : disabledCases) {
        ShortenedMenus shortened;
        // Only the keys move the highlight.
        ::SetCursorPos(0, 0);
        ASSERT_TRUE(AltPress('F'));
        CLxPopupMenu* menu = ActiveMenu();
        ASSERT_NE(nullptr, menu);
        CLxShowAllButton* showAll = LastShowAllItem(*menu);
        ASSERT_NE(nullptr, showAll);
        if (disabled)
            showAll->m_nStyle |= kButtonDisabled;
        // Up from the first item wraps to the last one, the show-all item.
        ASSERT_TRUE(Press(VK_UP));
        ASSERT_EQ(menu, ActiveMenu());
        if (!menu->GetMenuBar()->IsAllItemsShown()) {
            ASSERT_EQ(showAll, menu->GetMenuBar()->GetHighlightedButton());
        }
        EXPECT_TRUE(PumpAppMessagesUntil([&] { return ActiveMenu() == menu && menu->GetMenuBar()->IsAllItemsShown(); }))
            << "disabled " << disabled;
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
}

TEST_F(MenuBarTest, ShowAllItem_IsTheOneItemOfAMenuWithATooltip)
{
    ShortenedMenus shortened;
    auto* file = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(0));
    ASSERT_NE(nullptr, file);
    ASSERT_TRUE(file->OpenPopupMenu(&frame.menuBar));
    PumpMenuMessages(30);
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    CLxShowAllButton* showAll = LastShowAllItem(*menu);
    ASSERT_NE(nullptr, showAll);
    const int open = bar->CommandToIndex(ID_MB_OPEN);
    ASSERT_GE(open, 0);
    // Every item has its tool in the bar's tooltip control; only the show-all item supplies a text.
    ASSERT_NE(nullptr, bar->GetToolTip());
    EXPECT_GE(bar->GetToolTip()->GetToolCount(), 2);
    struct Case {
        const char* name;
        CLxToolbarButton* item;
        INT_PTR answer;
        CString text;
    };
    const Case cases[] = {
        {"show all", showAll, bar->ButtonToIndex(showAll),
         L"Expand (" + ShortcutTextOf(FVIRTKEY | FCONTROL, VK_DOWN) + L")"},
        {"open", bar->GetButton(open), static_cast<INT_PTR>(ID_MB_OPEN), CString()},
    };
    for (const Case& c : cases) {
        TOOLINFO info = {};
        info.cbSize = sizeof(info);
        EXPECT_EQ(c.answer, bar->OnToolHitTest(c.item->m_rect.CenterPoint(), &info)) << c.name;
        EXPECT_STREQ(c.text, info.lpszText != nullptr ? info.lpszText : L"") << c.name;
        free(info.lpszText);
    }
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    ExpectNothingLeftBehind();
}

TEST(ShowAllButtonTest, TipNamesCtrlDownAndSizeComesFromTheLook)
{
    CLxShowAllButton button;
    TOOLINFO info = {};
    info.uId = 5;
    ASSERT_TRUE(button.OnToolHitTest(nullptr, &info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_EQ(L"Expand (" + ShortcutTextOf(FVIRTKEY | FCONTROL, VK_DOWN) + L")", CString(info.lpszText));
    EXPECT_EQ(0u, info.uId);
    free(info.lpszText);
    EXPECT_FALSE(button.OnToolHitTest(nullptr, nullptr));
    // Outside a popup menu bar a click does nothing.
    EXPECT_FALSE(button.OnClick(nullptr, FALSE));
    CClientDC dc(nullptr);
    const CSize size = button.ComputeSize(&dc, CSize(23, 22), TRUE);
    EXPECT_EQ(50, size.cx);
    EXPECT_EQ(CLxVisualManager::GetInstance()->GetShowAllButtonHeight(0, 22), size.cy);
}

namespace {

// Stands in for a library frame: records the menus it is told of (null: no menu is active), records each one as
// the active menu as a library frame does, and refuses the menus that have a parent menu when asked to.
class FrameStandIn : public CLxFrameServices {
public:
    FrameStandIn() : m_previous(LxSetFrameServices(this)) {}
    ~FrameStandIn() override { LxSetFrameServices(m_previous); }
    FrameStandIn(const FrameStandIn&) = delete;
    FrameStandIn& operator=(const FrameStandIn&) = delete;
    int ShowPopupMenu(CFrameWnd*, CWnd* menu) override
    {
        told.push_back(menu);
        // A library frame records the menu as the active one before its own hook may still refuse it.
        auto* popup = DYNAMIC_DOWNCAST(CLxPopupMenu, menu);
        CLxPopupMenu::ActiveMenu = popup;
        return refuseSubMenus && popup != nullptr && popup->GetParentPopupMenu() != nullptr ? 0 : 1;
    }

    BOOL refuseSubMenus = FALSE;
    std::vector<CWnd*> told;

private:
    CLxFrameServices* m_previous;
};

} // namespace

// A menu cut down to its recently used items ends with the show-all item also when a library frame took it.
TEST_F(MenuBarTest, PopupMenu_AShortenedMenuAcceptedByALibraryFrameEndsWithTheShowAllItem)
{
    ShortenedMenus shortened;
    FrameStandIn stand;
    CLxPopupMenu* file = OpenItemMenu(frame.menuBar, 0);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(std::vector<CWnd*>{file}, stand.told);
    EXPECT_FALSE(file->GetMenuBar()->IsAllItemsShown());
    EXPECT_NE(nullptr, LastShowAllItem(*file));
    file->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    ExpectNothingLeftBehind();
}

// A rarely used command the library never shows is left out of a shortened menu without shortening it: the menu
// offers no show-all item, and the command's access key runs nothing.
TEST_F(MenuBarTest, PopupMenu_ACommandNeverShownDoesNotShortenTheMenuNorKeepItsAccessKey)
{
    ShortenedMenus shortened;
    CList<UINT, UINT> basic;
    basic.AddTail(ID_MB_UNDO);
    basic.AddTail(ID_MB_CHECKED);
    CLxToolBar::SetBasicCommands(basic);
    CLxToolBar::NonPermittedCommands.AddTail(ID_MB_DISABLED);
    CLxPopupMenu* edit = OpenItemMenu(frame.menuBar, 1);
    ASSERT_NE(nullptr, edit);
    CLxPopupMenuBar* items = edit->GetMenuBar();
    EXPECT_EQ(-1, items->CommandToIndex(ID_MB_DISABLED));
    EXPECT_TRUE(items->IsAllItemsShown());
    EXPECT_EQ(nullptr, LastShowAllItem(*edit));
    EXPECT_FALSE(items->OnKey('D'));
    PumpMenuMessages(30);
    EXPECT_TRUE(frame.commands.empty()) << "command " << (frame.commands.empty() ? 0 : frame.commands[0]);
    if (::IsWindow(edit->GetSafeHwnd()))
        edit->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    CLxToolBar::NonPermittedCommands.RemoveAll();
    ExpectNothingLeftBehind();
}

// Items left out of a shortened menu take no separator with them: the one before them stays, above the show-all
// item.
TEST_F(MenuBarTest, PopupMenu_AShortenedMenuKeepsTheSeparatorBeforeItsHiddenLastItem)
{
    ShortenedMenus shortened;
    CLxPopupMenu* file = OpenItemMenu(frame.menuBar, 0);
    ASSERT_NE(nullptr, file);
    CLxPopupMenuBar* items = file->GetMenuBar();
    EXPECT_EQ(-1, items->CommandToIndex(ID_MB_EXIT));
    const int count = items->GetCount();
    ASSERT_GE(count, 3);
    EXPECT_NE(nullptr, LastShowAllItem(*file));
    EXPECT_TRUE(items->GetButton(count - 2)->m_nStyle & kButtonSeparator) << "item before the show-all item";
    EXPECT_EQ((UINT)-1, items->GetButton(count - 3)->m_nID) << "the Recent sub-menu";
    file->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    ExpectNothingLeftBehind();
}

// A sub-menu the frame refuses closes at once: its parent is the active menu again, nothing of it is left.
TEST_F(MenuBarTest, PopupMenu_ASubMenuTheFrameRefusesClosesAndItsParentIsActiveAgain)
{
    FrameStandIn stand;
    stand.refuseSubMenus = TRUE;
    CLxPopupMenu* file = OpenItemMenu(frame.menuBar, 0);
    ASSERT_NE(nullptr, file);
    CLxPopupMenuBar* items = file->GetMenuBar();
    EXPECT_EQ(nullptr, OpenItemMenu(*items, items->CommandToIndex((UINT)-1)));
    EXPECT_EQ(file, CLxPopupMenu::ActiveMenu);
    EXPECT_EQ(1, CLxPopupMenu::GetLiveMenuCount());
    file->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    ExpectNothingLeftBehind();
}
// A sub-menu the frame refuses closes at once and gives the frame its parent back as the active menu; a menu that
// closes tells the frame so: a sub-menu re-activates its parent with the frame, the outermost one leaves the frame
// without an active menu.
TEST_F(MenuBarTest, PopupMenu_TheFrameIsToldWhichMenuIsActiveWhenAMenuIsRefusedOrCloses)
{
    for (const BOOL refuse : {TRUE, FALSE}) {
        SCOPED_TRACE(refuse ? "refused sub-menu" : "accepted sub-menu");
        FrameStandIn stand;
        stand.refuseSubMenus = refuse;
        CLxPopupMenu* file = OpenItemMenu(frame.menuBar, 0);
        ASSERT_NE(nullptr, file);
        CLxPopupMenuBar* items = file->GetMenuBar();
        CLxPopupMenu* recent = OpenItemMenu(*items, items->CommandToIndex((UINT)-1));
        EXPECT_EQ(refuse, recent == nullptr);
        ASSERT_EQ(refuse ? 3u : 2u, stand.told.size());
        if (refuse) {
            EXPECT_EQ(file, stand.told.back());
        } else {
            ASSERT_NE(nullptr, recent);
            EXPECT_EQ(recent, stand.told.back());
            EXPECT_EQ(recent, ActiveMenu());
            stand.told.clear();
            recent->CloseMenu(FALSE);
            PumpMenuMessages(10);
            EXPECT_EQ(std::vector<CWnd*>{file}, stand.told);
        }
        EXPECT_EQ(file, ActiveMenu());
        EXPECT_EQ(file, CLxPopupMenu::ActiveMenu);
        stand.told.clear();
        file->CloseMenu(FALSE);
        PumpMenuMessages(10);
        EXPECT_EQ(std::vector<CWnd*>{nullptr}, stand.told);
        EXPECT_EQ(nullptr, CLxPopupMenu::ActiveMenu);
        ExpectNothingLeftBehind();
    }
}
