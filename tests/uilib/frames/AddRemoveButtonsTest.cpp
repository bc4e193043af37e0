// A library frame with two docked toolbars that offer their quick-customise lists: the customise button's popup,
// its "&Add or Remove Buttons" sub-menu of toolbars, each toolbar's list of buttons, and the clicks on its items,
// all driven through the windows with mouse messages.
#include "FrameFixture.h"
#include "AddRemoveButtonsTestResource.h"

#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/CommandNames.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"

#include <vector>

namespace {

// Or-ed into the window style of the docked toolbars here and of the dock bar in DockBothInOneRow,
// so that bars and dock bar name the same side.
constexpr DWORD kQcBarTop = 0x2000;
// A bar id of its own (the one after the toolbar's is the status bar's, which takes the idle prompt).
constexpr UINT kQcEmptyBarId = 0xE840;
// Command id the lists are expected to report for the reset item. As an unsigned value -20 is
// 4294967276, far outside the 16-bit range of real menu commands, so it cannot be mistaken for a
// button's command.
constexpr UINT kQcNoCommand = (UINT)-20;
// Commands in the order BarCommands reads them from a freshly loaded IDR_QUICKBAR, the customise
// button left out. The 0 is the entry without a command between Open and Save, so Open sits at
// index 1 and Save at index 3 until something is removed.
const std::vector<UINT> kQcResourceCommands = {ID_QUICK_NEW, ID_QUICK_OPEN, 0, ID_QUICK_SAVE};

// The frame: a toolbar from a resource and a toolbar without buttons, both with a quick-customise button.
class CQuickCustomizeFrame : public CLxFrameWnd {
    // SetUp hands the frame over as a run-time class, so the class has to be creatable from that
    // alone.
    DECLARE_DYNCREATE(CQuickCustomizeFrame)
public:
    CLxToolBar toolBar;
    CLxToolBar emptyBar;
    // Put in place of the button with its command whenever the toolbar resets, so the defaults hold it too.
    const CLxToolbarButton* resetReplacement = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnCommandRange(UINT id);
    afx_msg LRESULT OnResetToolbar(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CQuickCustomizeFrame, CLxFrameWnd)

BEGIN_MESSAGE_MAP(CQuickCustomizeFrame, CLxFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_QUICK_NEW, ID_QUICK_CUSTOMIZE, OnCommandRange)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETTOOLBAR, OnResetToolbar)
END_MESSAGE_MAP()

int CQuickCustomizeFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class goes first because the bars below need a working frame window as their
    // parent. Returning -1 from here makes the creation of the frame fail.
    if (CLxFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!toolBar.CreateBar(this, WS_CHILD | WS_VISIBLE | kQcBarTop, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_QUICKBAR))
        return -1;
    // The blanks around the name matter: the toolbars sub-menu is expected to show plain
    // "Standard", and FindItem compares texts exactly, so the lookups hold only if the list trims
    // the title.
    toolBar.SetWindowText(L"  Standard ");
    // The command and the text given here come back as the last item of the toolbars sub-menu;
    // clicking it sends ID_QUICK_CUSTOMIZE to the frame, where OnCommandRange logs it.
    toolBar.EnableCustomizeButton(TRUE, ID_QUICK_CUSTOMIZE, L"&Customize...");
    if (!emptyBar.CreateBar(this, WS_CHILD | WS_VISIBLE | kQcBarTop, kQcEmptyBarId))
        return -1;
    emptyBar.EnableCustomizeButton(TRUE, ID_QUICK_CUSTOMIZE, L"&Customize...");
    // Docked one after the other like this, the bars do not show up in each other's toolbars
    // sub-menu: the popup test finds Standard alone. Tests that need a shared row call
    // DockBothInOneRow.
    DockControlBar(&toolBar);
    DockControlBar(&emptyBar);
    RecalcLayout(TRUE);
    return 0;
}

// Writes the id in decimal with a semicolon behind it, so the log keeps both the commands and
// their order. ID_QUICK_CUSTOMIZE gives "34543;", and an empty log proves that no command of the
// range reached the frame.
void CQuickCustomizeFrame::OnCommandRange(UINT id)
{
    CString entry;
    entry.Format(L"%u;", id);
    FramesApp().log += static_cast<LPCTSTR>(entry);
}

LRESULT CQuickCustomizeFrame::OnResetToolbar(WPARAM, LPARAM)
{
    // Without a replacement the index is -1 and the bar stays as the resource defines it.
    // Otherwise the button to swap is found by command, so the replacement must carry the command
    // of a button in the resource.
    const int index = resetReplacement != nullptr ? toolBar.CommandToIndex(resetReplacement->m_nID) : -1;
    // The copy goes in at the index the old button left, which keeps the order of the bar. For a
    // replacement of Open, index 1 is emptied and filled again and Save ends up where it was.
    if (index >= 0 && toolBar.RemoveButton(index))
        toolBar.InsertButtonCopy(*resetReplacement, index);
    return 0;
}

// The same toolbar in a library MDI frame.
class CQuickCustomizeMDIFrame : public CLxMDIFrameWnd {
    // Needs no command handler: its test looks at the list of buttons and never runs a command.
    DECLARE_DYNCREATE(CQuickCustomizeMDIFrame)
public:
    CLxToolBar toolBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CQuickCustomizeMDIFrame, CLxMDIFrameWnd)

BEGIN_MESSAGE_MAP(CQuickCustomizeMDIFrame, CLxMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CQuickCustomizeMDIFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CLxMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!toolBar.CreateBar(this, WS_CHILD | WS_VISIBLE | kQcBarTop, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_QUICKBAR))
        return -1;
    toolBar.SetWindowText(L"Standard");
    toolBar.EnableCustomizeButton(TRUE, ID_QUICK_CUSTOMIZE, L"&Customize...");
    DockControlBar(&toolBar);
    RecalcLayout(TRUE);
    return 0;
}

// Answers the toolbar's reset question once it shows.
void CALLBACK QcAnswerResetQuestion(HWND, UINT, UINT_PTR id, DWORD)
{
    // #32770 is the window class of system dialogs and message boxes. While none exists the
    // function returns with the timer still running, so it tries again at the next tick; once one
    // is found the timer is stopped first, so the box gets a single answer. OK is posted, not
    // sent, which lets this callback return before the box closes.
    HWND box = ::FindWindowW(L"#32770", nullptr);
    if (box == nullptr)
        return;
    ::KillTimer(nullptr, id);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// What an item of a quick-customise list shows.
struct QcItem {
    CString text;
    UINT command;
    // Place of the button on the bar. For a removed default it is the place the button would go
    // back to, so Open taken off the bar still reports 1. The reset item has ResetIndex, and items
    // that are not customise entries have -1.
    int index;
    // Tells a hidden button from a removed one: hiding leaves this TRUE and clears only the check
    // mark, while removal makes both FALSE. The reset item reports TRUE without being checked.
    BOOL onBar;
    BOOL checked;
};

// A dock-bar row that notes each bar it is asked to arrange the row around.
class ArrangeCountingRow : public CLxDockBarRow {
public:
    using CLxDockBarRow::CLxDockBarRow;
    // Notes the bar, then lets the library arrange as usual, so the layout under test is the real
    // one.
    void ArrangeBars(CLxControlBar* bar) override
    {
        arranged.push_back(bar);
        CLxDockBarRow::ArrangeBars(bar);
    }
    // Holds one entry per call, repeats included, so a test can check the number of arrangements
    // as well as the bar. It also collects the calls made while docking, hence the clear before a
    // measured step.
    std::vector<CLxControlBar*> arranged;
};

// A dock bar whose rows note the bars they arrange around.
class ArrangeCountingDockBar : public CLxDockBar {
public:
    // Creating the rows here is what lets a test cast a bar's row to ArrangeCountingRow. The new
    // row belongs to this dock bar, and the parameter naming a dock bar is not used.
    CLxDockBarRow* CreateRow(CLxDockBar*, int offset, int extent) override
    {
        return new ArrangeCountingRow(this, offset, extent);
    }
};

// Opens a fresh CQuickCustomizeFrame for each test and supplies the steps the tests share.
// OpenButtonList walks from the customise button to a bar's list through ClickItem, Items and
// ExpectItems turn a menu into comparable values, and the reload and docking helpers prepare
// special bars. Menus are found through the library's one active menu, so a test must close its
// menus before it opens the next chain.
class AddRemoveButtonsTest : public TemplateFrameTest {
protected:
    void SetUp() override
    {
        // The delay is a static of the library and outlives the test, so the old value is kept for
        // TearDown. With 0 a pointed sub-menu opens while the messages are pumped, without waiting
        // for real time to pass.
        savedShowDelay = CLxPopupMenuBar::MenuShowDelay;
        CLxPopupMenuBar::MenuShowDelay = 0;
        OpenTemplateFrame(IDR_QUICKBAR, RUNTIME_CLASS(CQuickCustomizeFrame));
        // A fatal assertion inside OpenTemplateFrame returns from that function only. Without this
        // check the lines below would go on with a main window that may not exist.
        if (HasFatalFailure())
            return;
        frame = static_cast<CQuickCustomizeFrame*>(FramesApp().m_pMainWnd);
        PumpThroughAppLoop();
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion can leave a menu open; it is closed while the
        // frame it belongs to still exists.
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->SendMessage(WM_CLOSE);
        TemplateFrameTest::TearDown();
        CLxPopupMenuBar::MenuShowDelay = savedShowDelay;
    }

    // Points at the item of the open menu (a sub-menu opens at once), then clicks it; the menu open afterwards.
    static CLxPopupMenu* ClickItem(CLxPopupMenu& menu, int index)
    {
        CLxPopupMenuBar& bar = *menu.GetMenuBar();
        CLxToolbarButton* item = bar.GetButton(index);
        EXPECT_NE(nullptr, item);
        if (item == nullptr)
            return nullptr;
        // The item's rectangle is in client coordinates of the menu bar. The mouse messages take
        // the point as it is, while SetCursorPos needs the converted copy.
        const CPoint point = item->m_rect.CenterPoint();
        CPoint screen = point;
        bar.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The real cursor already stands on the item when these moves arrive, so code that reads
        // the message and code that asks for the cursor position see the same point.
        for (int move = 0; move < 2; ++move)
            ::PostMessageW(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        // The moves are only posted, so they must be handled before the highlight is checked and
        // the click follows. A sub-menu of the item opens during this pump.
        PumpThroughAppLoop();
        EXPECT_EQ(index, bar.GetHighlightedIndex()) << "the pointed item is highlighted";
        PostClick(bar, point);
        // The result tells the caller what the click did: another menu means a sub-menu opened,
        // the same menu means it stayed open, and null means that the menus closed.
        return CLxPopupMenu::GetActiveMenu();
    }
    // Compares the whole text including ampersands and case, so "Save" does not find "&Save". The
    // first match wins, and -1 means there is none; callers check for it before they use the
    // index.
    static int FindItem(CLxPopupMenu& menu, LPCTSTR text)
    {
        CLxPopupMenuBar& bar = *menu.GetMenuBar();
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (bar.GetButton(i)->m_strText == text)
                return i;
        }
        return -1;
    }
    // Opens the customise button's popup of the bar, its "&Add or Remove Buttons" sub-menu and the bar's list.
    CLxPopupMenu* OpenButtonList(CLxToolBar& bar, LPCTSTR barName)
    {
        // Google Test's ASSERT macros need a function that returns void, so each step here records
        // its failure with EXPECT and then leaves with null. Callers have to assert on the result.
        CLxToolbarButton* chevron = bar.GetCustomizeButton();
        EXPECT_NE(nullptr, chevron);
        if (chevron == nullptr)
            return nullptr;
        PostClick(bar, chevron->m_rect.CenterPoint());
        CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
        EXPECT_NE(nullptr, popup);
        if (popup == nullptr)
            return nullptr;
        EXPECT_EQ(chevron, popup->GetParentButton());
        const int addRemove = FindItem(*popup, L"&Add or Remove Buttons");
        EXPECT_GE(addRemove, 0);
        CLxPopupMenu* bars = addRemove >= 0 ? ClickItem(*popup, addRemove) : nullptr;
        EXPECT_NE(nullptr, bars);
        // ClickItem returns the popup itself when no sub-menu opened, so getting the same menu
        // back counts as failure just like null.
        if (bars == nullptr || bars == popup)
            return nullptr;
        const int barItem = FindItem(*bars, barName);
        EXPECT_GE(barItem, 0) << "the toolbars sub-menu names the bar; first item: "
                              << CStringA(bars->GetMenuBar()->GetButtonText(0)).GetString();
        CLxPopupMenu* list = barItem >= 0 ? ClickItem(*bars, barItem) : nullptr;
        EXPECT_NE(bars, list);
        // If the click left the toolbars sub-menu active, the bar's list did not open, and null is
        // returned so that no caller takes the sub-menu for the list.
        return list != bars ? list : nullptr;
    }
    static std::vector<QcItem> Items(CLxPopupMenu& menu)
    {
        std::vector<QcItem> items;
        CLxPopupMenuBar& bar = *menu.GetMenuBar();
        for (int i = 0; i < bar.GetCount(); ++i) {
            CLxToolbarButton* button = bar.GetButton(i);
            // The cast gives null for an item that is not a customise entry, such as a separator
            // or a toolbar's name. Those have no place on a bar, so they get index -1 and FALSE
            // for both flags, and a separator gets the text "-" so that it can be compared like
            // the rest.
            auto* item = DYNAMIC_DOWNCAST(CLxCustomizeMenuButton, button);
            if (item == nullptr)
                items.push_back({(button->m_nStyle & kButtonSeparator) ? CString(L"-") : button->m_strText,
                                 button->m_nID, -1, FALSE, FALSE});
            else
                items.push_back({item->m_strText, item->m_nID, item->GetIndex(), item->IsOnBar(), item->IsChecked()});
        }
        return items;
    }
    // Leaves out the customise button, which the resource does not contain, so the result can be
    // compared with kQcResourceCommands. Hidden buttons are still counted; visibility needs a
    // check of its own.
    static std::vector<UINT> BarCommands(const CLxToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i) {
            CLxToolbarButton* button = bar.GetButton(i);
            if (!button->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
                ids.push_back(button->m_nID);
        }
        return ids;
    }
    static void ExpectItems(const std::vector<QcItem>& expected, CLxPopupMenu& menu)
    {
        const std::vector<QcItem> seen = Items(menu);
        // Must be fatal, because the loop indexes both vectors with one counter. It ends this
        // function only; the calling test goes on.
        ASSERT_EQ(expected.size(), seen.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_STREQ(expected[i].text, seen[i].text) << "item " << i;
            EXPECT_EQ(expected[i].command, seen[i].command) << "item " << i;
            EXPECT_EQ(expected[i].index, seen[i].index) << "item " << i;
            EXPECT_EQ(expected[i].onBar, seen[i].onBar) << "item " << i;
            EXPECT_EQ(expected[i].checked, seen[i].checked) << "item " << i;
        }
    }

    static void CloseMenus()
    {
        // Closing the active menu can make its parent the active one, so the loop asks anew each
        // time. The popup, the toolbars sub-menu and the list make three levels; the limit of four
        // keeps a menu that will not close from hanging the test.
        for (int i = 0; i < 4 && CLxPopupMenu::GetActiveMenu() != nullptr; ++i)
            CLxPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
    }
    // Reloads the toolbar with the button in place of the one with its command, in the defaults as well.
    void ReloadWithDefault(const CLxToolbarButton& button)
    {
        // The reset handler reads this pointer while LoadToolBar runs. It is cleared straight
        // afterwards because it points at a button of the caller, often a local, and a later reset
        // must not use it.
        frame->resetReplacement = &button;
        EXPECT_TRUE(frame->toolBar.LoadToolBar(IDR_QUICKBAR));
        frame->resetReplacement = nullptr;
        // Tests click at the centres of button rectangles, so these must be up to date after the
        // buttons changed.
        frame->RecalcLayout(TRUE);
        PumpThroughAppLoop();
    }

    // A top dock bar (it deletes itself with its window) that holds both toolbars in one row; null on failure.
    CLxDockBar* DockBothInOneRow(CLxDockBar* dockBar = new CLxDockBar)
    {
        // Without a window the dock bar would never delete itself, so it is deleted here. Once the
        // window exists, the later failures return null and leave the object to its window.
        if (!dockBar->CreateDockBar(WS_VISIBLE | kQcBarTop, CRect(), frame, 0)) {
            delete dockBar;
            return nullptr;
        }
        frame->toolBar.AttachToDockBar(dockBar, 4);
        // The conditions run in order: the toolbar is docked first because the empty bar is placed
        // relative to it. The last one compares the rows themselves, since docking can succeed and
        // still leave the bars in two rows.
        if (!dockBar->DockControlBar(&frame->toolBar, 4, nullptr) ||
            !dockBar->DockNextToBar(&frame->emptyBar, &frame->toolBar) ||
            frame->toolBar.GetDockBarRow() != frame->emptyBar.GetDockBarRow())
            return nullptr;
        frame->RecalcLayout(TRUE);
        PumpThroughAppLoop();
        return dockBar;
    }

    int savedShowDelay = -1;
    // Not owned: the frame goes away with its window, so it must not be deleted by a test.
    CQuickCustomizeFrame* frame = nullptr;
};

} // namespace

TEST_F(AddRemoveButtonsTest, CustomizeButtonPopupOffersTheToolbarsThenTheCustomizeCommand)
{
    CLxToolbarButton* chevron = frame->toolBar.GetCustomizeButton();
    ASSERT_NE(nullptr, chevron);
    EXPECT_FALSE(chevron->m_rect.IsRectEmpty()) << "a bar with a customise command shows the button";
    PostClick(frame->toolBar, chevron->m_rect.CenterPoint());
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(1, popup->GetGutterKind());
    ASSERT_EQ(1, popup->GetMenuBar()->GetCount()) << "nothing is hidden: only the customisation entry";
    auto* addRemove = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, popup->GetMenuBar()->GetButton(0));
    ASSERT_NE(nullptr, addRemove);
    EXPECT_EQ(CString(L"&Add or Remove Buttons"), addRemove->m_strText);
    EXPECT_TRUE(addRemove->m_downArrow);
    CLxPopupMenu* bars = ClickItem(*popup, 0);
    ASSERT_NE(nullptr, bars);
    ASSERT_NE(popup, bars);
    EXPECT_FALSE(LxFrameMenuLink().IsAddRemoveButtonsMenu(bars)) << "the toolbars sub-menu is not a button list";
    // A toolbar's entry carries (UINT)-1 in place of a command, as it only opens that bar's list.
    // The empty bar is missing because it does not share the toolbar's row.
    const std::vector<QcItem> expected = {
        {L"Standard", (UINT)-1, -1, FALSE, FALSE},
        {L"&Customize...", ID_QUICK_CUSTOMIZE, -1, FALSE, FALSE},
    };
    ExpectItems(expected, *bars);
    // The customise command goes to the frame and closes the menus.
    ClickItem(*bars, 1);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    PumpThroughAppLoop();
    EXPECT_EQ(L"34543;", FramesApp().log);
}

TEST_F(AddRemoveButtonsTest, ToolbarsSharingADockBarRowAreAllOffered)
{
    frame->emptyBar.SetWindowText(L"Extras");
    ASSERT_NE(nullptr, DockBothInOneRow());
    CLxToolbarButton* chevron = frame->toolBar.GetCustomizeButton();
    ASSERT_NE(nullptr, chevron);
    PostClick(frame->toolBar, chevron->m_rect.CenterPoint());
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    const int addRemove = FindItem(*popup, L"&Add or Remove Buttons");
    ASSERT_GE(addRemove, 0);
    CLxPopupMenu* bars = ClickItem(*popup, addRemove);
    ASSERT_NE(nullptr, bars);
    ASSERT_NE(popup, bars);
    const std::vector<QcItem> expected = {
        {L"Extras", (UINT)-1, -1, FALSE, FALSE},
        {L"Standard", (UINT)-1, -1, FALSE, FALSE},
        {L"&Customize...", ID_QUICK_CUSTOMIZE, -1, FALSE, FALSE},
    };
    ExpectItems(expected, *bars);
}

// A bar of a shared row whose customise button goes or comes back has its row arrange the row's bars around it
// again, and the bars never overlap.
TEST_F(AddRemoveButtonsTest, ABarOfASharedRowHasItsRowArrangedWhenItsCustomiseButtonGoesOrComes)
{
    ASSERT_NE(nullptr, DockBothInOneRow(new ArrangeCountingDockBar));
    CLxToolBar& tools = frame->toolBar;
    auto* row = dynamic_cast<ArrangeCountingRow*>(tools.GetDockBarRow());
    ASSERT_NE(nullptr, row);
    // Both bars are converted to client coordinates of the same frame, so their rectangles can be
    // intersected.
    auto placed = [&](CWnd& bar) {
        CRect rect;
        bar.GetWindowRect(rect);
        frame->ScreenToClient(rect);
        return rect;
    };
    // The frame starts with the button enabled, so FALSE has to come first: in this order both
    // passes really change the bar.
    for (const BOOL enable : {FALSE, TRUE}) {
        SCOPED_TRACE(enable ? "button back" : "button gone");
        row->arranged.clear();
        tools.EnableCustomizeButton(enable, ID_QUICK_CUSTOMIZE, L"&Customize...");
        PumpThroughAppLoop();
        // Requires exactly one arrangement, around the changed bar. A second call, or one around
        // the neighbour, makes the vectors differ.
        EXPECT_EQ(std::vector<CLxControlBar*>{&tools}, row->arranged);
        const CRect bar = placed(tools);
        const CRect other = placed(frame->emptyBar);
        CRect overlap;
        // IntersectRect returns zero for rectangles that merely touch, so bars lying edge to edge
        // pass.
        EXPECT_FALSE(overlap.IntersectRect(bar, other))
            << bar.left << "-" << bar.right << " and " << other.left << "-" << other.right;
    }
}

TEST_F(AddRemoveButtonsTest, LoadedToolbarStateGivesItsRowTheThicknessItsBarsNeed)
{
    CLxDockBar* dockBar = DockBothInOneRow();
    ASSERT_NE(nullptr, dockBar);
    CLxDockBarRow* row = frame->toolBar.GetDockBarRow();
    const int needed = row->GetExtent(TRUE, TRUE).cy;
    const CString profile = L"SOFTWARE\\LxToolbarRowStateTest\\";
    ASSERT_TRUE(frame->toolBar.SaveState(profile));
    // Makes the row thicker than its bars need, after the state was saved, so loading has
    // something to correct. If the bars need 26, the row grows to 41 and must be back at 26 after
    // LoadState; the check in between proves that the resize took effect.
    dockBar->ResizeRow(row, needed + 15, FALSE);
    ASSERT_EQ(needed + 15, row->GetRowExtent());
    frame->toolBar.LoadState(profile);
    EXPECT_EQ(needed, row->GetRowExtent());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\LxToolbarRowStateTest");
}

TEST_F(AddRemoveButtonsTest, ButtonListShowsPresentButtonsRemovedDefaultsAtTheirPlacesThenReset)
{
    ASSERT_EQ(kQcResourceCommands, BarCommands(frame->toolBar));
    ASSERT_TRUE(frame->toolBar.RemoveButton(frame->toolBar.CommandToIndex(ID_QUICK_OPEN)));
    // Looked up after the removal, because taking Open off the bar moves the buttons behind it to
    // lower indexes. Open itself is expected at 1, its default place.
    const int save = frame->toolBar.CommandToIndex(ID_QUICK_SAVE);
    CLxPopupMenu* list = OpenButtonList(frame->toolBar, L"Standard");
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(LxFrameMenuLink().IsAddRemoveButtonsMenu(list));
    EXPECT_EQ(0, list->GetGutterKind());
    EXPECT_EQ(&frame->toolBar, CLxCustomizeMenuButton::CurrentToolBar);
    // Texts come from the frame's menu (sub-menus included), ampersands kept, shortcut cut off.
    const std::vector<QcItem> expected = {
        {L"&New", ID_QUICK_NEW, 0, TRUE, TRUE},
        {L"&Open...", ID_QUICK_OPEN, 1, FALSE, FALSE},
        {L"&Save", ID_QUICK_SAVE, save, TRUE, TRUE},
        {L"-", 0, -1, FALSE, FALSE},
        {L"&Reset Toolbar", kQcNoCommand, CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE},
    };
    ExpectItems(expected, *list);
}

TEST_F(AddRemoveButtonsTest, AnMDIFramesButtonListShowsItsRemovedDefaultsToo)
{
    auto* mdi = new CQuickCustomizeMDIFrame;
    ASSERT_TRUE(mdi->LoadFrame(IDR_QUICKBAR));
    // The frame object deletes itself with its window, so the handle is kept to test for the
    // window and close it at the end without touching the object.
    const HWND mdiHandle = mdi->GetSafeHwnd();
    mdi->SetWindowPos(&CWnd::wndTop, 60, 60, 520, 320, SWP_SHOWWINDOW);
    mdi->SetForegroundWindow();
    PumpThroughAppLoop();
    ASSERT_EQ(kQcResourceCommands, BarCommands(mdi->toolBar));
    ASSERT_TRUE(mdi->toolBar.RemoveButton(mdi->toolBar.CommandToIndex(ID_QUICK_OPEN)));
    // Lays the bar out again after the removal, so that the click in OpenButtonList meets the
    // customise button where it now stands.
    mdi->toolBar.AdjustLayout();
    const int save = mdi->toolBar.CommandToIndex(ID_QUICK_SAVE);
    CLxPopupMenu* list = OpenButtonList(mdi->toolBar, L"Standard");
    // A plain condition instead of a fatal assertion, so that the menus and this second frame are
    // closed even if the list does not open.
    if (list != nullptr) {
        EXPECT_EQ(&mdi->toolBar, CLxCustomizeMenuButton::CurrentToolBar);
        const std::vector<QcItem> expected = {
            {L"&New", ID_QUICK_NEW, 0, TRUE, TRUE},
            {L"&Open...", ID_QUICK_OPEN, 1, FALSE, FALSE},
            {L"&Save", ID_QUICK_SAVE, save, TRUE, TRUE},
            {L"-", 0, -1, FALSE, FALSE},
            {L"&Reset Toolbar", kQcNoCommand, CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE},
        };
        ExpectItems(expected, *list);
        list->SendMessage(WM_CLOSE);
    } else {
        ADD_FAILURE() << "the button list does not open";
    }
    if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
        menu->SendMessage(WM_CLOSE);
    if (::IsWindow(mdiHandle))
        ::SendMessageW(mdiHandle, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
}

TEST_F(AddRemoveButtonsTest, ToolbarWithoutButtonsListsOnlyTheResetItem)
{
    // An empty title makes the sub-menu show "<Untitled>", which is the name the list is then
    // opened by. With no buttons to list, the separator before the reset item is left out too.
    frame->emptyBar.SetWindowText(L"");
    CLxPopupMenu* list = OpenButtonList(frame->emptyBar, L"<Untitled>");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(&frame->emptyBar, CLxCustomizeMenuButton::CurrentToolBar);
    const std::vector<QcItem> expected = {
        {L"&Reset Toolbar", kQcNoCommand, CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE},
    };
    ExpectItems(expected, *list);
}

TEST_F(AddRemoveButtonsTest, ADropDownButtonOfItsPalettesCommandIsListedWhileOnTheBarButNotOfferedBack)
{
    CLxDropDownToolBar palette;
    ASSERT_TRUE(palette.CreateBar(frame, WS_CHILD | kQcBarTop, kQcEmptyBarId + 1));
    ASSERT_TRUE(palette.LoadToolBar(IDR_QUICKBAR));
    const CLxDropDownToolbarButton files(L"Files", &palette);
    // The button takes its command from the palette, whose first button is New. The reset handler
    // finds the button to replace by this id, so with another command the reload would swap the
    // wrong one.
    ASSERT_EQ(UINT(ID_QUICK_NEW), files.m_nID);
    ReloadWithDefault(files);
    // Proves that the replacement took place; without it the lists below would be those of an
    // ordinary New button.
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxDropDownToolbarButton, frame->toolBar.GetButton(0)));
    int save = frame->toolBar.CommandToIndex(ID_QUICK_SAVE);
    CLxPopupMenu* list = OpenButtonList(frame->toolBar, L"Standard");
    ASSERT_NE(nullptr, list);
    const std::vector<QcItem> present = {
        {L"&New", ID_QUICK_NEW, 0, TRUE, TRUE},
        {L"&Open...", ID_QUICK_OPEN, 1, TRUE, TRUE},
        {L"&Save", ID_QUICK_SAVE, save, TRUE, TRUE},
        {L"-", 0, -1, FALSE, FALSE},
        {L"&Reset Toolbar", kQcNoCommand, CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE},
    };
    ExpectItems(present, *list);
    CloseMenus();

    ASSERT_TRUE(frame->toolBar.RemoveButton(0));
    save = frame->toolBar.CommandToIndex(ID_QUICK_SAVE);
    list = OpenButtonList(frame->toolBar, L"Standard");
    ASSERT_NE(nullptr, list);
    // New is absent altogether, not merely unchecked, whereas a plain removed default such as Open
    // stays in the list. Open has moved up to index 0.
    const std::vector<QcItem> removed = {
        {L"&Open...", ID_QUICK_OPEN, 0, TRUE, TRUE},
        {L"&Save", ID_QUICK_SAVE, save, TRUE, TRUE},
        {L"-", 0, -1, FALSE, FALSE},
        {L"&Reset Toolbar", kQcNoCommand, CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE},
    };
    ExpectItems(removed, *list);
    CloseMenus();
}

TEST_F(AddRemoveButtonsTest, ARemovedDefaultMenuButtonIsOfferedBackUnlessItsSubItemsHoldItsCommand)
{
    struct Case {
        UINT subItem;
        BOOL offered;
    };
    // The button itself always carries Open. With Open also as its sub-item it must not be offered
    // back; with Save as the sub-item it must.
    const Case cases[] = {
        {ID_QUICK_OPEN, FALSE},
        {ID_QUICK_SAVE, TRUE},
    };
    for (const Case& c : cases) {
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, c.subItem, L"Item");
        const CLxToolbarMenuButton open(ID_QUICK_OPEN, items, -1, L"");
        ::DestroyMenu(items);
        // Checked after the menu handle was destroyed, so it also shows that the button keeps its
        // sub-items without the handle.
        ASSERT_EQ(1, open.GetCommands().GetCount());
        // Loads the bar anew for each case, which also brings back the Open button that the
        // previous pass removed.
        ReloadWithDefault(open);
        ASSERT_TRUE(frame->toolBar.RemoveButton(frame->toolBar.CommandToIndex(ID_QUICK_OPEN)));
        CLxPopupMenu* list = OpenButtonList(frame->toolBar, L"Standard");
        ASSERT_NE(nullptr, list) << c.subItem;
        EXPECT_EQ(c.offered, FindItem(*list, L"&Open...") >= 0) << c.subItem;
        CloseMenus();
    }
}

TEST_F(AddRemoveButtonsTest, ClickingItemsTogglesButtonsOnTheBarAndTheMenuStaysOpen)
{
    // Taking Open off first gives the list both kinds of entry: Save, which a click hides and
    // shows, and Open, which a click puts back.
    ASSERT_TRUE(frame->toolBar.RemoveButton(frame->toolBar.CommandToIndex(ID_QUICK_OPEN)));
    CLxPopupMenu* list = OpenButtonList(frame->toolBar, L"Standard");
    ASSERT_NE(nullptr, list);
    const int saveItem = FindItem(*list, L"&Save");
    ASSERT_GE(saveItem, 0);
    CLxToolbarButton* save = frame->toolBar.GetButton(frame->toolBar.CommandToIndex(ID_QUICK_SAVE));
    ASSERT_NE(nullptr, save);
    const CRect shown = save->m_rect;
    auto* saveEntry = DYNAMIC_DOWNCAST(CLxCustomizeMenuButton, list->GetMenuBar()->GetButton(saveItem));
    ASSERT_NE(nullptr, saveEntry);

    // Hiding a present button keeps it on the bar, invisible, with the item unchecked.
    EXPECT_EQ(list, ClickItem(*list, saveItem)) << "the menu stays open";
    EXPECT_FALSE(save->IsVisible());
    // A hidden button may keep a rectangle, but not the one it was shown with.
    EXPECT_TRUE(save->m_rect.IsRectEmpty() || save->m_rect != shown);
    EXPECT_FALSE(saveEntry->IsChecked());
    EXPECT_TRUE(saveEntry->IsOnBar());
    EXPECT_EQ(list, ClickItem(*list, saveItem));
    EXPECT_TRUE(save->IsVisible());
    EXPECT_TRUE(saveEntry->IsChecked());

    // A removed default button goes back at its default place; the items after it follow.
    const int openItem = FindItem(*list, L"&Open...");
    ASSERT_GE(openItem, 0);
    auto* openEntry = DYNAMIC_DOWNCAST(CLxCustomizeMenuButton, list->GetMenuBar()->GetButton(openItem));
    ASSERT_NE(nullptr, openEntry);
    const int saveIndexBefore = saveEntry->GetIndex();
    EXPECT_EQ(list, ClickItem(*list, openItem));
    EXPECT_EQ(1, frame->toolBar.CommandToIndex(ID_QUICK_OPEN));
    EXPECT_TRUE(openEntry->IsOnBar());
    EXPECT_TRUE(openEntry->IsChecked());
    EXPECT_EQ(1, openEntry->GetIndex());
    // Open goes in at index 1, in front of Save, so the open list has to raise Save's index by
    // one, for instance from 2 to 3. A stale index would make the next click on Save act on the
    // wrong button.
    EXPECT_EQ(saveIndexBefore + 1, saveEntry->GetIndex());
    EXPECT_EQ(frame->toolBar.CommandToIndex(ID_QUICK_SAVE), saveEntry->GetIndex());
    EXPECT_EQ(L"", FramesApp().log) << "no command ran";
}

TEST_F(AddRemoveButtonsTest, ResetItemClosesTheMenuAndRestoresTheBar)
{
    ASSERT_TRUE(frame->toolBar.RemoveButton(frame->toolBar.CommandToIndex(ID_QUICK_NEW)));
    CLxToolbarButton* save = frame->toolBar.GetButton(frame->toolBar.CommandToIndex(ID_QUICK_SAVE));
    ASSERT_NE(nullptr, save);
    // Hides Save without removing it, so the reset has to undo two different changes: a missing
    // button and an invisible one.
    save->m_visible = FALSE;
    CLxPopupMenu* list = OpenButtonList(frame->toolBar, L"Standard");
    ASSERT_NE(nullptr, list);
    const int reset = FindItem(*list, L"&Reset Toolbar");
    ASSERT_GE(reset, 0);
    ::SetTimer(nullptr, 0, 50, QcAnswerResetQuestion);
    // The question box runs its own message loop, so this call cannot finish until the timer has
    // answered it. That is why the timer is set before the click.
    EXPECT_EQ(nullptr, ClickItem(*list, reset));
    PumpThroughAppLoop();
    // The bar is read again from scratch; the pointer to Save taken earlier is not used after the
    // reset, which may have replaced the buttons.
    EXPECT_EQ(kQcResourceCommands, BarCommands(frame->toolBar));
    for (int i = 0; i < frame->toolBar.GetCount(); ++i)
        EXPECT_TRUE(frame->toolBar.GetButton(i)->IsVisible()) << i;
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CCustomizeButton, frame->toolBar.GetCustomizeButton()));
}

TEST_F(AddRemoveButtonsTest, CatalogueNamesCommandsFromTheFramesMenus)
{
    struct Case {
        UINT flags;
        UINT command;
        const wchar_t* name;
    };
    // With no flag the names lose their ampersands: "&Open..." in the menu becomes "Open...". An
    // id that no menu holds gives null, not an empty text.
    const Case cases[] = {
        {CLxCommandNames::KeepAmpersands, ID_QUICK_NEW, L"&New"},
        {CLxCommandNames::KeepAmpersands, ID_QUICK_SAVE, L"&Save"},
        {0, ID_QUICK_OPEN, L"Open..."},
        {0, ID_QUICK_CUSTOMIZE, L"Customize..."},
        {0, 12345, nullptr},
    };
    for (const Case& c : cases) {
        CLxCommandNames names(frame, TRUE, c.flags);
        LPCTSTR name = names.GetCommandName(c.command);
        if (c.name == nullptr)
            EXPECT_EQ(nullptr, name) << c.command;
        else
            EXPECT_STREQ(c.name, name) << c.command;
    }
    CLxCommandNames none(frame, FALSE, 0);
    EXPECT_EQ(0, none.GetCommandCount());
}

TEST_F(AddRemoveButtonsTest, FloatingToolbarsMenuButtonOffersItsButtonsAndTheCustomizeCommand)
{
    // Floating has to be permitted before FloatControlBar is asked to do it.
    frame->toolBar.SetAbilityFlags(kBarAbilityFloat);
    ASSERT_TRUE(frame->toolBar.FloatControlBar(CRect(200, 200, 400, 260), 0, true));
    PumpThroughAppLoop();
    CLxMiniFrameWnd* miniFrame = frame->toolBar.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    // The hover message below must not be the one move that this flag makes the frame skip.
    miniFrame->ignoreNextMouseMove = false;
    const CLxCaptionButton* menuButton = miniFrame->FindCaptionButton(kHitMenuButton);
    ASSERT_NE(nullptr, menuButton);
    // Hovering the button takes the capture; the press and release come as client messages.
    CRect window;
    miniFrame->GetWindowRect(window);
    // The caption button's rectangle counts from the window's corner, not from the client area, so
    // adding the window's top left gives the screen point.
    const CPoint screen = window.TopLeft() + menuButton->GetRect().CenterPoint();
    ::SetCursorPos(screen.x, screen.y);
    miniFrame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    CPoint client = screen;
    // WM_NCMOUSEMOVE takes screen coordinates, but the button messages take client ones. A point
    // above the client area gets a negative y, which survives MAKELPARAM as a signed 16-bit value.
    miniFrame->ScreenToClient(&client);
    miniFrame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    miniFrame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    // Commands of this popup go to the mini frame, not directly to the main frame the bar was
    // docked in.
    EXPECT_EQ(miniFrame, popup->GetMessageWnd());
    ASSERT_EQ(1, popup->GetMenuBar()->GetCount());
    auto* addRemove = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, popup->GetMenuBar()->GetButton(0));
    ASSERT_NE(nullptr, addRemove);
    EXPECT_EQ(CString(L"&Add or Remove Buttons"), addRemove->m_strText);
    CLxPopupMenu* bars = ClickItem(*popup, 0);
    ASSERT_NE(nullptr, bars);
    ASSERT_NE(popup, bars);
    const std::vector<QcItem> expected = {
        {L"Standard", (UINT)-1, -1, FALSE, FALSE},
        {L"&Customize...", ID_QUICK_CUSTOMIZE, -1, FALSE, FALSE},
    };
    ExpectItems(expected, *bars);
}

namespace {

// A plain bar that is not a tool bar, of a fixed height.
class PlainListedBar : public CLxControlBar {
public:
    // Reports a thickness of 30 and no length of its own: (0, 30) when horizontal, (30, 0) when
    // vertical.
    CSize CalcStretchSize(BOOL, BOOL horizontal) override { return horizontal ? CSize(0, 30) : CSize(30, 0); }
};

} // namespace

// A menu holding the frame's bars item shows the frame's bars in its place: every bar, or only the tool bars when
// the frame's customise id for that menu is set.
TEST_F(AddRemoveButtonsTest, TheBarsItemListsOnlyTheToolBarsWhenTheFramesCustomiseIdIsSet)
{
    constexpr UINT kBarsItem = 0x9510;
    PlainListedBar folders;
    ASSERT_TRUE(
        folders.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | 0x1000, CRect(0, 0, 5, 5), frame, 0xE811, 0x8));
    folders.SetWindowText(L"Folders");
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.barsMenuItemId = kBarsItem;
    // Pass 0 leaves the customise id unset and expects Folders among the bars; the second pass
    // sets it and expects Folders to be gone while Standard stays.
    for (UINT customizeId : {0u, static_cast<UINT>(ID_QUICK_CUSTOMIZE)}) {
        SCOPED_TRACE(customizeId);
        impl.barsMenuCustomizeId = customizeId;
        HMENU source = ::CreatePopupMenu();
        ::AppendMenuW(source, MF_STRING, kBarsItem, L"&Bars");
        auto* popup = new CLxPopupMenu;
        ASSERT_TRUE(popup->CreatePopup(frame, 100, 100, source, FALSE, FALSE));
        ::DestroyMenu(source);
        CLxPopupMenuBar& bar = *popup->GetMenuBar();
        bool standard = false;
        bool plain = false;
        for (int i = 0; i < bar.GetCount(); ++i) {
            const CString text = bar.GetButtonText(i);
            EXPECT_NE(CString(L"&Bars"), text) << "the item gives way to the bars";
            // Standard is searched for within the text because its title has blanks around it: in
            // "  Standard " it is found at position 2. Folders has none and is compared as a
            // whole.
            standard = standard || text.Find(L"Standard") >= 0;
            plain = plain || text == L"Folders";
        }
        EXPECT_TRUE(standard);
        EXPECT_EQ(customizeId == 0, plain);
        popup->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
    }
    // The frame lives on until TearDown, so the menu ids are put back to 0 first.
    impl.barsMenuItemId = 0;
    impl.barsMenuCustomizeId = 0;
    // The bar is a local object, so its window is destroyed before the object goes out of scope
    // and while its parent frame still exists.
    folders.DestroyWindow();
}
