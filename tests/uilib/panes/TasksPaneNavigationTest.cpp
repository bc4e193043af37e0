// The tasks pane's navigation toolbar driven by clicks (back, forward, home, history menus, pages menu), its
// layout and picture, and what accessibility clients read of the pane, its groups and tasks.
#include "framework/Pch.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"

#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/TaskPaneMiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/panes/PanesResources.h"
#include "uilib/panes/TasksPane.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds a real frame window with a docked tasks pane for each test, drives it with window
// messages and checks what the pane, its toolbar and its accessible objects report. The base
// fixture owns the pane, opens it with known groups and closes it again, and tests that need other
// creation options close that pane and open a new one. Clicks are sent straight to the toolbar or
// popup, and the message queue is then drained so that posted commands and paints are done before
// anything is checked. The accessibility fixture adds a recorder for raised events and holds the
// pane's accessible object. Library globals that tests replace are saved and put back, because
// they outlive a single test.
constexpr UINT kNavOpenCommand = 0x5201;
constexpr UINT kNavFindCommand = 0x5202;

// PeekMessage returns at once when nothing is waiting, so the loop ends as soon as the queue is
// empty instead of blocking as GetMessage would. Windows makes WM_PAINT on demand for invalid
// windows, so outstanding painting is done here too.
void PumpNavigationPane()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

struct NavigationEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
// Global because the event callback is a plain function with no context argument. It keeps growing
// until a test or the accessibility SetUp clears it, so counts are relative to the last clear.
std::vector<NavigationEvent> g_navigationEvents;

// Takes the place of the library's notifyWinEvent entry point and only stores the call, so tests
// can check the order and number of events.
void WINAPI RecordNavigationEvent(DWORD event, HWND window, LONG object, LONG child)
{
    g_navigationEvents.push_back({event, window, object, child});
}

// Accessibility calls take the child as a VARIANT holding a VT_I4. The id 0 (CHILDID_SELF) means
// the object itself, and real children count from 1.
VARIANT NavChild(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The getter is passed as a member pointer, so one helper serves both name and default action.
CString NavText(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, BSTR*), IAccessible* acc, long id)
{
    BSTR text = nullptr;
    const HRESULT hr = (acc->*getter)(NavChild(id), &text);
    CString answer = hr == S_OK && text != nullptr ? CString(text) : CString(L"<none>");
    ::SysFreeString(text);
    return answer;
}

// Reads role or state. A failed call is reported but does not stop the test, and an answer that is
// not a VT_I4 becomes -12345, which matches no expected role or state.
long NavLong(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*), IAccessible* acc, long id)
{
    VARIANT v;
    ::VariantInit(&v);
    EXPECT_EQ(S_OK, (acc->*getter)(NavChild(id), &v)) << id;
    return v.vt == VT_I4 ? v.lVal : -12345;
}

// Takes over the caller's reference: the dispatch pointer is released here, even if the query
// fails, and must not be used afterwards. The returned interface carries its own reference, which
// the caller releases. Null gives null.
IAccessible* NavAccessible(IDispatch* dispatch)
{
    IAccessible* acc = nullptr;
    if (dispatch != nullptr) {
        dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&acc));
        dispatch->Release();
    }
    return acc;
}

// Fixture with one frame and one docked pane. SetUp opens it with the toolbar option on and plain
// buttons; a test that needs something else calls Close and then Open or Create.
class TasksPaneNavigation : public ::testing::Test {
protected:
    void SetUp() override { Open(TRUE, FALSE); }
    void TearDown() override { Close(); }

    // A docked pane with its one page, as creation leaves it: the given page added before, else the one it makes.
    void Create(BOOL showToolbar, BOOL historyButtons, LPCTSTR firstPage = nullptr)
    {
        frame = new CLxFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Navigation frame", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 540)));
        // Close works with this handle and not with the frame pointer, since a handle can be
        // tested with IsWindow even after the window has gone.
        frameHandle = frame->GetSafeHwnd();
        pane = std::make_unique<CLxTasksPane>();
        // Without animation a collapsed group reaches its final state within the call, so a test
        // can read it straight away.
        pane->animateGroups = FALSE;
        // The options and the first page must be set before the pane is created, because creation
        // adds its own page and builds the toolbar.
        pane->showNavigationToolbar = showToolbar;
        pane->useHistoryMenuButtons = historyButtons;
        if (firstPage != nullptr)
            pane->AddPage(firstPage);
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Tasks", frame, CRect(0, 0, 240, 400), TRUE, 0x5002,
                                           WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        pane->SetOwner(frame);
        // An ASSERT that fails here leaves only this method, so a caller has to check
        // HasFatalFailure before it uses the pane.
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    }
    void Open(BOOL showToolbar, BOOL historyButtons)
    {
        Create(showToolbar, historyButtons);
        if (HasFatalFailure())
            return;
        // The group contents are the numbers the accessibility tests expect: three tasks of
        // different kinds here (link, label, separator), one in the second group, and none in the
        // third, which has no name either.
        startGroup = pane->AddGroup(0, L"Mailbox tasks");
        pane->AddTask(startGroup, L"Open a mailbox", -1, kNavOpenCommand);
        pane->AddLabel(startGroup, L"Recent work");
        pane->AddSeparator(startGroup);
        otherGroup = pane->AddGroup(0, L"Other places");
        pane->AddTask(otherGroup, L"Find a message", -1, kNavFindCommand);
        pane->AddGroup(0, L"");
        // The first page is named after the caption the pane had while it was created.
        pane->PageAt(0)->name = L"Start";
        // The page name was written straight into its field, so the caption has to be refreshed
        // explicitly to pick it up.
        pane->UpdateCaption();
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        // The frame first places the docked pane, then the pane lays out its groups in the size it
        // was given, and the pump paints the result. Tests read the rectangles that this order
        // leaves behind.
        frame->RecalcLayout();
        pane->RecalcAndRedraw();
        PumpNavigationPane();
    }
    // Adds pages 1 and 2 with one group each. Page 0 stays active and the history does not move,
    // so tests start from "Start" with Back and Forward disabled.
    void AddPages()
    {
        ASSERT_EQ(1, pane->AddPage(L"Search"));
        ASSERT_EQ(2, pane->AddPage(L"Print"));
        pane->AddTask(pane->AddGroup(1, L"Search group"), L"Find", -1, kNavFindCommand);
        pane->AddTask(pane->AddGroup(2, L"Print group"), L"Print", -1, kNavOpenCommand);
        pane->RecalcAndRedraw();
        PumpNavigationPane();
    }
    // Safe to call twice, as happens when a test closes the pane itself and TearDown follows: the
    // old handle is no longer a window and the empty pointer resets to nothing. The windows go
    // first, so that the pane object outlives its own window.
    void Close()
    {
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        pane.reset();
        PumpNavigationPane();
    }

    // Refers to a member of the current pane, so a reference kept across Close and Open would
    // dangle. Calling this again each time avoids that.
    CLxTasksPaneToolBar& Bar() { return pane->toolBar; }
    // Finds the first button with this command ID, or -1. It cannot find the pages button in a
    // useful way, because that one carries (UINT)-1 as its ID.
    int IndexOf(UINT id)
    {
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (Bar().GetButton(i)->m_nID == id)
                return i;
        return -1;
    }
    // Looks for the button's runtime class, since the pages button has no command ID of its own to
    // search for.
    int PagesButtonIndex()
    {
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (Bar().GetButton(i)->IsKindOf(RUNTIME_CLASS(CLxTasksPaneMenuButton)))
                return i;
        return -1;
    }
    // Presses and releases the toolbar button at a point of it (its centre by default).
    void ClickButton(int index, CPoint offset = CPoint(0, 0))
    {
        // The idle update first, as the message loop runs it, so that the buttons show the history's state.
        Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        PumpNavigationPane();
        // Read after the idle update and the pump, so that the click uses the button's current
        // place.
        const CRect rect = Bar().GetButton(index)->GetRect();
        // An offset of (0, 0) stands for the centre, so the exact corner cannot be asked for. With
        // a button at (30, 2), an offset of (3, 3) clicks at (33, 5) in toolbar coordinates.
        const CPoint at = offset == CPoint(0, 0) ? rect.CenterPoint() : rect.TopLeft() + offset;
        // The messages carry client coordinates while the cursor is placed in screen coordinates.
        // Both name the same point, so code that asks for the real cursor position agrees with the
        // message.
        CPoint screen = at;
        Bar().ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The move comes before the press, as with a real mouse, so the button is already under
        // the pointer when it goes down.
        Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        PumpNavigationPane();
    }
    // Clicks an item of the open popup of a toolbar menu button; the command reaches the pane.
    void ChooseItem(CLxToolbarMenuButton* button, int item)
    {
        // The popup must already be open, normally through ClickButton on the same menu button.
        // Otherwise the helper fails here and chooses nothing.
        CLxPopupMenu* popup = button->GetPopupMenu();
        ASSERT_NE(nullptr, popup);
        CLxPopupMenuBar& items = *popup->GetMenuBar();
        ASSERT_LT(item, items.GetCount());
        // The idle update the message loop runs once the popup knows where its commands go.
        items.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        const CPoint at = items.GetButton(item)->m_rect.CenterPoint();
        CPoint screen = at;
        items.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        items.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        items.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        // Checked before the press, so that a missed hover is reported as such and not as a wrong
        // command later on.
        ASSERT_EQ(item, items.GetHighlightedIndex());
        items.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        items.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        // The position is what tells the pane which page was chosen, because the items of the
        // pages menu share one command ID. The index is static, so it can be read without touching
        // the popup again.
        EXPECT_EQ(item, CLxPopupMenuBar::LastCommandIndex);
        PumpNavigationPane();
    }
    // With no popup open the list is empty, so a comparison with the expected names fails cleanly
    // instead of using a null pointer.
    std::vector<CString> PopupTexts(CLxToolbarMenuButton* button)
    {
        std::vector<CString> texts;
        if (CLxPopupMenu* popup = button->GetPopupMenu())
            for (int i = 0; i < popup->GetMenuBar()->GetCount(); ++i)
                texts.push_back(popup->GetMenuBar()->GetButtonText(i));
        return texts;
    }
    // Runs the idle update first, because the disabled bit in the button style is only as fresh as
    // the last update. The ID must belong to a button on the toolbar.
    BOOL Enabled(UINT id)
    {
        Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return !(Bar().GetButton(IndexOf(id))->m_nStyle & kButtonDisabled);
    }
    CString WindowText() const
    {
        CString text;
        pane->GetWindowText(text);
        return text;
    }

    // Not owned by the fixture. It is stale after Close until Create makes the next frame.
    CLxFrameWnd* frame = nullptr;
    HWND frameHandle = nullptr;
    std::unique_ptr<CLxTasksPane> pane;
    // These groups belong to the pane and die with it. Open sets them again but Create alone does
    // not, so they must not be used after a bare Create.
    CLxTasksPaneGroup* startGroup = nullptr;
    CLxTasksPaneGroup* otherGroup = nullptr;
};

TEST_F(TasksPaneNavigation, TheToolbarShowsForSeveralPagesWhenAskedAndTheCaptionFollows)
{
    struct Case {
        BOOL option;
        BOOL severalPages;
        BOOL shown;
        const wchar_t* text;
    };
    // The toolbar needs both the option and more than one page. Row one has the option but one
    // page, row two has three pages but no option, and only row three has both.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, L"Tasks"},
        {FALSE, TRUE, FALSE, L"Tasks"},
        {TRUE, TRUE, TRUE, L"Tasks"},
    };
    for (const Case& c : cases) {
        // Every row needs a new pane, since the option is set before creation.
        Close();
        Open(c.option, FALSE);
        if (c.severalPages)
            AddPages();
        pane->UpdateCaption();
        SCOPED_TRACE(testing::Message() << c.option << c.severalPages);
        // The toolbar window exists even in the rows where it is hidden. Visibility and an empty
        // layout rectangle show the state, not a missing handle.
        ASSERT_NE(nullptr, Bar().GetSafeHwnd());
        EXPECT_EQ(c.shown, Bar().IsWindowVisible());
        EXPECT_EQ(c.shown, !pane->toolbarRect.IsRectEmpty());
        EXPECT_EQ(CString(c.text), WindowText());
    }
    // One page without the option: the window text is the page's name; with more pages the pane's caption.
    Close();
    Open(FALSE, FALSE);
    EXPECT_EQ(CString(L"Start"), WindowText());
    AddPages();
    pane->UpdateCaption();
    EXPECT_EQ(CString(L"Tasks"), WindowText());
}

TEST_F(TasksPaneNavigation, TheToolbarAndItsButtonsAreLaidOutInsideThePane)
{
    AddPages();
    CRect client;
    pane->GetClientRect(client);
    CRect bar;
    Bar().GetWindowRect(bar);
    // toolbarRect is in the pane's client coordinates, so the window rectangle has to be converted
    // before the two can be compared.
    pane->ScreenToClient(bar);
    EXPECT_EQ(pane->toolbarRect, bar);
    EXPECT_EQ(client.top, bar.top);
    // A rectangle equals its intersection with another only when it lies wholly inside it. The
    // buttons are checked against the bar in the same way below.
    EXPECT_EQ(bar, bar & client);
    EXPECT_LE(bar.bottom, pane->tasksRect.top);
    EXPECT_LE(bar.bottom, startGroup->captionRect.top);

    // In this table 0 stands for a separator, whatever ID the separator itself carries, and
    // (UINT)-1 is the ID of the pages button.
    const UINT order[] = {IDS_LX_TASKS_PANE_BACK, IDS_LX_TASKS_PANE_FORWARD, IDS_LX_TASKS_PANE_HOME, 0, (UINT)-1,
                          IDS_LX_TASKS_PANE_CLOSE};
    ASSERT_EQ(6, Bar().GetCount());
    CRect barClient;
    Bar().GetClientRect(barClient);
    std::vector<CRect> shown;
    for (int i = 0; i < 6; ++i) {
        const CLxToolbarButton* button = Bar().GetButton(i);
        EXPECT_EQ(order[i], (button->m_nStyle & kButtonSeparator) ? 0u : button->m_nID) << i;
        if (button->m_nStyle & kButtonSeparator || button->IsHidden())
            continue;
        EXPECT_EQ(button->GetRect(), button->GetRect() & barClient) << i;
        // Each button is compared with those already seen, so every pair of shown buttons is
        // tested once. IntersectRect returns FALSE when the two have no area in common, and
        // touching edges pass.
        for (const CRect& other : shown)
            EXPECT_FALSE(CRect().IntersectRect(other, button->GetRect())) << i;
        shown.push_back(button->GetRect());
    }
    // Close is never shown; the pages button is wide enough for three of its heights and shows the page name.
    EXPECT_TRUE(Bar().GetButton(5)->IsHidden());
    const CLxToolbarButton* pages = Bar().GetButton(4);
    // A button 22 pixels high, for example, would have to be at least 66 wide.
    EXPECT_GE(pages->GetRect().Width(), 3 * pages->GetRect().Height());
    EXPECT_EQ(CString(L"Start"), pages->m_strText);
    CClientDC dc(&Bar());
    // The extent is only meaningful in the font it is measured with, so the library's regular font
    // is selected first. The old font goes back before the device context is released.
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    EXPECT_LE(dc.GetTextExtent(pages->m_strText).cx, pages->GetRect().Width());
    dc.SelectObject(old);
    // The tooltips: the pages button's own text, the navigation buttons theirs.
    CString tip;
    EXPECT_TRUE(Bar().GetButtonToolTipText(Bar().GetButton(4), tip));
    EXPECT_EQ(CString(L"Other Task Panes"), tip);
    EXPECT_TRUE(Bar().GetButtonToolTipText(Bar().GetButton(1), tip));
    EXPECT_EQ(CString(L"Forward"), tip);
}

// Creation adds a page named after the caption, after any page added before, and sets the caption before it builds
// the toolbar: the pages button keeps its own text "Tasks Pane" until the caption is next updated, and from then on
// names the shown page.
TEST_F(TasksPaneNavigation, ThePagesButtonSaysTasksPaneUntilTheFirstPageChange)
{
    Close();
    // Create is used and not Open, because Open renames page 0 and updates the caption, which
    // would already change the text under test.
    Create(TRUE, FALSE, L"Start");
    // "Start" was added before creation and takes index 0. The page that creation adds follows at
    // index 1, so there are two pages although the test asked for one.
    ASSERT_EQ(2, pane->GetPageCount());
    ASSERT_STREQ(L"Start", pane->PageAt(0)->name);
    EXPECT_STREQ(L"Tasks Pane", pane->PageAt(1)->name);
    EXPECT_EQ(0, pane->GetActivePage());
    const int pages = PagesButtonIndex();
    ASSERT_LE(0, pages);
    EXPECT_STREQ(L"Tasks Pane", Bar().GetButton(pages)->m_strText);
    // Adding a page does not touch the button text; the SetActivePage calls below do.
    ASSERT_EQ(2, pane->AddPage(L"Search"));
    EXPECT_STREQ(L"Tasks Pane", Bar().GetButton(pages)->m_strText);
    pane->SetActivePage(2);
    EXPECT_STREQ(L"Search", Bar().GetButton(pages)->m_strText);
    pane->SetActivePage(0);
    EXPECT_STREQ(L"Start", Bar().GetButton(pages)->m_strText);
}

// Floating, the pane remembers the mini-frame class its window style names and floats in it; a bar style with 0x40
// alone chooses nothing.
TEST_F(TasksPaneNavigation, AFloatingPaneTakesTheMiniFrameItsStylesName)
{
    struct Case {
        const char* what;
        DWORD windowStyle;
        DWORD barStyle;
        CRuntimeClass* made;
        CRuntimeClass* remembered;
    };
    const Case cases[] = {
        {"plain", 0, 0, RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd), RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd)},
        {"window style 0x40", 0x40, 0, RUNTIME_CLASS(CLxMultiMiniFrameWnd), RUNTIME_CLASS(CLxMultiMiniFrameWnd)},
        {"bar style 0x40", 0, 0x40, RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd), RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd)},
    };
    const DWORD barStyle = pane->GetBarStyle();
    // The rows add 0x40 and take it away again, so the pane must start without it. Otherwise the
    // plain row would not be plain, and the removal would change the original style.
    ASSERT_EQ(0u, pane->GetStyle() & 0x40);
    ASSERT_EQ(0u, barStyle & 0x40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane->ModifyStyle(0, c.windowStyle);
        pane->SetBarStyle(barStyle | c.barStyle);
        // Set to a class that no row expects, so the check on the remembered class passes only if
        // CreateDefaultMiniFrame really wrote the field.
        pane->miniFrameClass = RUNTIME_CLASS(CLxMiniFrameWnd);
        CLxMiniFrameWnd* miniFrame = pane->CreateDefaultMiniFrame(CRect(100, 100, 300, 300));
        ASSERT_NE(nullptr, miniFrame);
        // Comparing the class names instead of the pointers makes a failure print which class was
        // made.
        EXPECT_STREQ(c.made->m_lpszClassName, miniFrame->GetRuntimeClass()->m_lpszClassName);
        EXPECT_STREQ(c.remembered->m_lpszClassName, pane->miniFrameClass->m_lpszClassName);
        miniFrame->DestroyWindow();
        // Both styles return to their starting values, so that no row inherits the bit from the
        // row before.
        pane->ModifyStyle(c.windowStyle, 0);
        pane->SetBarStyle(barStyle);
    }
}

TEST_F(TasksPaneNavigation, BackForwardAndHomeClicksMoveThroughTheHistory)
{
    AddPages();
    EXPECT_FALSE(Enabled(IDS_LX_TASKS_PANE_BACK));
    EXPECT_FALSE(Enabled(IDS_LX_TASKS_PANE_FORWARD));
    // The two calls make the history 0, 1, 2 with the last entry current.
    pane->SetActivePage(1);
    pane->SetActivePage(2);
    struct Step {
        UINT button;
        int page;
        BOOL back;
        BOOL forward;
        const wchar_t* pagesText;
    };
    // From page 2, Back gives 1 and then 0. The third Back hits a disabled button and stays at 0.
    // Forward gives 1 and 2, and Home then adds page 0 as a new last entry, so Back is enabled and
    // Forward is not.
    const Step steps[] = {
        {IDS_LX_TASKS_PANE_BACK, 1, TRUE, TRUE, L"Search"},    {IDS_LX_TASKS_PANE_BACK, 0, FALSE, TRUE, L"Start"},
        {IDS_LX_TASKS_PANE_BACK, 0, FALSE, TRUE, L"Start"},    {IDS_LX_TASKS_PANE_FORWARD, 1, TRUE, TRUE, L"Search"},
        {IDS_LX_TASKS_PANE_FORWARD, 2, TRUE, FALSE, L"Print"}, {IDS_LX_TASKS_PANE_HOME, 0, TRUE, FALSE, L"Start"},
    };
    for (const Step& s : steps) {
        ClickButton(IndexOf(s.button));
        SCOPED_TRACE(testing::Message() << s.button << " to " << s.page);
        EXPECT_EQ(s.page, pane->GetActivePage());
        EXPECT_EQ(s.back, Enabled(IDS_LX_TASKS_PANE_BACK));
        EXPECT_EQ(s.forward, Enabled(IDS_LX_TASKS_PANE_FORWARD));
        EXPECT_EQ(CString(s.pagesText), Bar().GetButton(PagesButtonIndex())->m_strText);
    }
    // Home went to page 0 through the history: Back returns to the page before it.
    ClickButton(IndexOf(IDS_LX_TASKS_PANE_BACK));
    EXPECT_EQ(2, pane->GetActivePage());
}

TEST_F(TasksPaneNavigation, ThePagesMenuListsThePagesWithTheShownOneCheckedAndShowsTheChosenPage)
{
    AddPages();
    // The caller owns the returned menu and destroys it once it has been examined.
    HMENU menu = pane->CreatePagesMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(3, ::GetMenuItemCount(menu));
    const wchar_t* names[] = {L"Start", L"Search", L"Print"};
    for (int i = 0; i < 3; ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(names[i], text);
        // Every item has the same command ID, so the ID alone cannot say which page was picked.
        // The pane needs the item's position as well.
        EXPECT_EQ(UINT(IDS_LX_TASKS_PANE_PAGES), ::GetMenuItemID(menu, i));
        EXPECT_EQ(i == 0, (::GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) != 0) << i;
    }
    ::DestroyMenu(menu);

    auto* pages = static_cast<CLxTasksPaneMenuButton*>(Bar().GetButton(PagesButtonIndex()));
    // Starting from page 0, the choices 2 and then 1 each differ from the page shown at that
    // moment, so each one has to cause a real change.
    for (int choice : {2, 1}) {
        ClickButton(PagesButtonIndex());
        // ClickButton has opened the popup, and its texts must match the page names in page order
        // before an item is chosen.
        EXPECT_EQ(std::vector<CString>(names, names + 3), PopupTexts(pages));
        ChooseItem(pages, choice);
        EXPECT_EQ(choice, pane->GetActivePage());
        EXPECT_EQ(CString(names[choice]), pages->m_strText);
    }
    // A Pages command that came from no menu item changes nothing.
    CLxPopupMenuBar::LastCommandIndex = -1;
    pane->SendMessage(WM_COMMAND, IDS_LX_TASKS_PANE_PAGES);
    EXPECT_EQ(1, pane->GetActivePage());
}

// Stands in for the context-menu service: records the check marks of the menu it is given and chooses the item at
// a position, as the library's popup menu reports it.
class CaptionMenuDouble : public CLxToolbarDockingServices {
public:
    BOOL HasContextMenuManager() override { return TRUE; }
    UINT TrackContextMenu(HMENU menu, CPoint, CWnd*, BOOL) override
    {
        // Cleared on each call, so the marks always describe the latest menu only.
        checked.clear();
        for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i)
            checked.push_back((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
        // The index is stored before the ID is returned, because the shared ID tells the pane only
        // that some page was chosen.
        CLxPopupMenuBar::LastCommandIndex = choice;
        return ::GetMenuItemID(menu, choice);
    }
    std::vector<bool> checked;
    // Zero-based position of the item to choose, set by the test before each press. It must lie
    // within the menu.
    int choice = 0;
};

TEST_F(TasksPaneNavigation, TheCaptionPagesMenuChecksTheShownPageAndShowsTheChosenOne)
{
    AddPages();
    CaptionMenuDouble menus;
    CLxToolbarDockingServices* const previous = LxSetToolbarDockingServices(&menus);
    // Restores the previous service even when an assertion leaves the test early. It is declared
    // after the double and so destroyed before it, which means the library never keeps a pointer
    // to a dead object.
    struct Back {
        CLxToolbarDockingServices* services;
        ~Back() { LxSetToolbarDockingServices(services); }
    } back{previous};
    int shown = pane->GetActivePage();
    for (int choice : {2, 1}) {
        menus.choice = choice;
        pane->OnCaptionButtonPressed(kHitMenuButton);
        // The mark belongs to the page shown before the choice. The first pass expects only item 0
        // checked; page 2 is then chosen, so the second pass expects only item 2.
        std::vector<bool> expected(3, false);
        expected[static_cast<size_t>(shown)] = true;
        EXPECT_EQ(expected, menus.checked) << choice;
        EXPECT_EQ(choice, pane->GetActivePage());
        shown = choice;
    }
}

TEST_F(TasksPaneNavigation, HistoryMenuButtonsListThePagesAndJumpToTheChosenOne)
{
    // The history menu buttons are an option set before creation, so the pane from SetUp cannot be
    // used.
    Close();
    Open(TRUE, TRUE);
    AddPages();
    ASSERT_NE(nullptr, pane->backHistoryButton);
    ASSERT_NE(nullptr, pane->forwardHistoryButton);
    pane->AddPage(L"Export");
    // The history becomes 0, 1, 2, 3 with page 3 current, so three pages lie behind it and none
    // ahead.
    for (int page : {1, 2, 3})
        pane->SetActivePage(page);
    // Copies the string list into a vector so that it can be compared as a whole. GetNext returns
    // the current entry and moves the position on, which is why the loop header has no step.
    auto names = [](const CStringList& list) {
        std::vector<CString> out;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            out.push_back(list.GetNext(pos));
        return out;
    };
    // The nearest entry comes first, so the back list runs opposite to the order of the visits.
    EXPECT_EQ((std::vector<CString>{L"Print", L"Search", L"Start"}), names(pane->backHistoryButton->pageNames));
    EXPECT_TRUE(pane->forwardHistoryButton->pageNames.IsEmpty());

    // The face of the split button steps once.
    const int back = IndexOf(IDS_LX_TASKS_PANE_BACK);
    ClickButton(back, CPoint(3, 3));
    EXPECT_EQ(2, pane->GetActivePage());
    EXPECT_EQ((std::vector<CString>{L"Export"}), names(pane->forwardHistoryButton->pageNames));

    // The arrow opens the menu; its last item jumps two entries back.
    const CRect rect = Bar().GetButton(back)->GetRect();
    // Three pixels in from the right edge at half height lands on the arrow part. On a button 36
    // by 22 that is the point (33, 11).
    ClickButton(back, CPoint(rect.Width() - 3, rect.Height() / 2));
    EXPECT_EQ((std::vector<CString>{L"Search", L"Start"}), PopupTexts(pane->backHistoryButton));
    // Page 2 is current at history index 2. Item 0 would go back one entry and item 1 goes back
    // two, to index 0 and the page "Start".
    ChooseItem(pane->backHistoryButton, 1);
    EXPECT_EQ(0, pane->GetActivePage());
    // A jump moves within the history. Had it added an entry, as Home does, the index would have
    // grown and the forward menu below would be empty.
    EXPECT_EQ(0, pane->historyIndex);

    // The forward menu lists the nearest page first; its third item jumps three entries.
    const int forward = IndexOf(IDS_LX_TASKS_PANE_FORWARD);
    const CRect forwardRect = Bar().GetButton(forward)->GetRect();
    ClickButton(forward, CPoint(forwardRect.Width() - 3, forwardRect.Height() / 2));
    EXPECT_EQ((std::vector<CString>{L"Search", L"Print", L"Export"}), PopupTexts(pane->forwardHistoryButton));
    // Item 2 means three entries ahead: index 0 plus 3 reaches the last entry, "Export".
    ChooseItem(pane->forwardHistoryButton, 2);
    EXPECT_EQ(3, pane->GetActivePage());
}

TEST_F(TasksPaneNavigation, ThePaneWithItsToolbarIsDrawnWithTheNavigationImages)
{
    AddPages();
    // Going to page 1 and back again leaves Forward enabled and Back disabled, so one picture
    // shows both looks.
    pane->SetActivePage(1);
    pane->GoBack();
    Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    Bar().RedrawWindow();
    CRect client;
    pane->GetClientRect(client);
    // The fill colour differs from both image colours counted below, so pixels that were never
    // painted cannot add to a count.
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    // Drawn at origin (0, 0), so surface coordinates equal the pane's client coordinates. The
    // button rectangles mapped below rely on that.
    PrintClientTree(surface.Dc().GetSafeHdc(), pane->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(surface.SavePng("tasks_pane_navigation_toolbar"));

    // Counts the pixels of an image colour in the left and the right half of a button.
    auto halves = [&](int index, COLORREF colour) {
        CRect rect = Bar().GetButton(index)->GetRect();
        // Button rectangles are relative to the toolbar and have to be moved into the pane's
        // coordinates before they can index the surface.
        Bar().MapWindowPoints(pane.get(), rect);
        // Right and bottom edges are exclusive in a CRect, so the centre column belongs to the
        // right half only. A button from 10 to 34 splits into 10 to 22 and 22 to 34.
        const CRect left(rect.left, rect.top, rect.CenterPoint().x, rect.bottom);
        const CRect right(rect.CenterPoint().x, rect.top, rect.right, rect.bottom);
        return std::make_pair(surface.CountColor(left, colour), surface.CountColor(right, colour));
    };
    const COLORREF arrow = RGB(0, 102, 0);
    const COLORREF house = RGB(0, 51, 153);
    // Back points left (its head is the heavier half), Forward right; Home is the house; Back is disabled.
    const auto forward = halves(IndexOf(IDS_LX_TASKS_PANE_FORWARD), arrow);
    // The heavier half must lead by at least five pixels, so a small difference at the centre
    // column does not decide the direction.
    EXPECT_GT(forward.second, forward.first + 4);
    const auto back = halves(IndexOf(IDS_LX_TASKS_PANE_BACK), arrow);
    // A disabled button must not contain a single pixel in the normal arrow colour.
    EXPECT_EQ(0, back.first + back.second);
    const auto home = halves(IndexOf(IDS_LX_TASKS_PANE_HOME), house);
    EXPECT_GT(home.first + home.second, 30);
    pane->GoForward();
    Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // A second surface is needed because the first still holds the picture with Back disabled. The
    // halves helper counts on that first surface, so the split is written out again here.
    TestSurface after(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(after.Dc().GetSafeHdc(), pane->GetSafeHwnd(), CPoint(0, 0));
    CRect backRect = Bar().GetButton(IndexOf(IDS_LX_TASKS_PANE_BACK))->GetRect();
    Bar().MapWindowPoints(pane.get(), backRect);
    const CRect backLeft(backRect.left, backRect.top, backRect.CenterPoint().x, backRect.bottom);
    const CRect backRight(backRect.CenterPoint().x, backRect.top, backRect.right, backRect.bottom);
    // The mirror of the Forward check: the left half must now lead by at least five pixels.
    EXPECT_GT(after.CountColor(backLeft, arrow), after.CountColor(backRight, arrow) + 4);
}

// Subclass procedure that receives the address of the test's counter as its reference data. Each
// message is passed on, so the toolbar still paints and validates itself; a WM_PAINT left
// unhandled would keep coming back.
static LRESULT CALLBACK CountToolbarPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR count)
{
    if (message == WM_PAINT)
        ++*reinterpret_cast<int*>(count);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// Drawing the tasks brings the navigation toolbar up to date, wherever the tasks are drawn.
TEST_F(TasksPaneNavigation, DrawingTheTasksRepaintsTheNavigationToolbar)
{
    AddPages();
    ASSERT_TRUE(Bar().IsWindowVisible());
    // Paints still waiting from the set-up are used up here, so they are not counted as caused by
    // the drawing call.
    PumpNavigationPane();
    int paints = 0;
    // The toolbar now holds the address of a local variable, so the subclass has to be removed
    // before the test ends.
    ASSERT_TRUE(::SetWindowSubclass(Bar().GetSafeHwnd(), CountToolbarPaints, 1, reinterpret_cast<DWORD_PTR>(&paints)));
    CRect client;
    pane->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    pane->OnDrawTasks(&surface.Dc(), client);
    // No messages are pumped between the drawing and this check. The toolbar therefore has to be
    // repainted inside OnDrawTasks, exactly once, even though the tasks went to a memory surface.
    EXPECT_EQ(1, paints);
    ::RemoveWindowSubclass(Bar().GetSafeHwnd(), CountToolbarPaints, 1);
}

TEST_F(TasksPaneNavigation, CancelGivesTheFocusToTheActiveInPlaceFrameWhenThereIsOne)
{
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), pane.get(), 0x77));
    pane->AddWindow(otherGroup, edit.GetSafeHwnd(), 20);
    pane->RecalcAndRedraw();
    // A frame window of its own, as the container's active in-place frame is.
    CFrameWnd* inPlace = new CFrameWnd; // deletes itself when destroyed
    ASSERT_TRUE(inPlace->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(300, 0, 400, 20), frame));
    // Kept separately because the frame object is gone once its window is destroyed.
    const HWND inPlaceHandle = inPlace->GetSafeHwnd();
    struct Case {
        CFrameWnd* active;
        HWND expected;
    };
    // With an active in-place frame the focus goes there, and without one it goes to the pane's
    // own frame window.
    const Case cases[] = {{inPlace, inPlaceHandle}, {nullptr, frameHandle}};
    // Puts the library's global frame pointer back when the test ends, also when an assertion
    // leaves it early.
    lxtest::Restore<CFrameWnd*> holder(g_pTopLevelFrame);
    for (const Case& c : cases) {
        g_pTopLevelFrame = c.active;
        // The row before moved the focus away, so the edit control must take it again. The
        // assertion below proves that the cancel command really starts from there.
        edit.SetFocus();
        ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());
        pane->SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_EQ(c.expected, ::GetFocus());
    }
    // The global must not point at the in-place frame when that frame is destroyed, whatever the
    // order of the rows above.
    g_pTopLevelFrame = nullptr;
    ::DestroyWindow(inPlaceHandle);
}

// ---- Accessibility ----

class TasksPaneAccess : public TasksPaneNavigation {
protected:
    // The recorder and the flag are in place before the base fixture creates any window, so the
    // pane has accessibility enabled from the start. The client object is requested last, when all
    // three pages exist and the toolbar is shown.
    void SetUp() override
    {
        savedEnabled = g_globalUiData.accessibilityEnabled;
        savedNotify = g_globalUiData.boundEntryPoints.notifyWinEvent;
        g_globalUiData.accessibilityEnabled = TRUE;
        g_globalUiData.boundEntryPoints.notifyWinEvent = RecordNavigationEvent;
        g_navigationEvents.clear();
        TasksPaneNavigation::SetUp();
        AddPages();
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(pane->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                     IID_IAccessible, reinterpret_cast<void**>(&acc)));
    }
    void TearDown() override
    {
        // SetUp may have failed before it got the object, hence the null check. The reference is
        // released while the window still exists, and the globals are restored only after the pane
        // has gone, so nothing raised during closing reaches the real entry point.
        if (acc != nullptr)
            acc->Release();
        TasksPaneNavigation::TearDown();
        g_globalUiData.accessibilityEnabled = savedEnabled;
        g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    }
    // Returns a reference that the caller releases, or null when the parent gave no object for
    // this id.
    IAccessible* Child(IAccessible* parent, long id)
    {
        IDispatch* dispatch = nullptr;
        EXPECT_EQ(S_OK, parent->get_accChild(NavChild(id), &dispatch)) << id;
        return NavAccessible(dispatch);
    }
    long Count(IAccessible* object)
    {
        // Starts at -1, so a call that fails without writing a result cannot pass for a count of
        // zero.
        long count = -1;
        EXPECT_EQ(S_OK, object->get_accChildCount(&count));
        return count;
    }
    // Layout rectangles are in the pane's client coordinates, while accessibility answers in
    // screen coordinates. The parameter is a copy, so the caller's rectangle is unchanged.
    CRect Screen(CRect rect)
    {
        pane->ClientToScreen(rect);
        return rect;
    }
    CRect Location(IAccessible* object, long id)
    {
        long left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(S_OK, object->accLocation(&left, &top, &width, &height, NavChild(id)));
        // accLocation reports a size and not a far corner: left 100 with width 240 gives a right
        // edge of 340.
        return CRect(left, top, left + width, top + height);
    }

    IAccessible* acc = nullptr;
    BOOL savedEnabled = FALSE;
    BoundEntryPoints::NotifyWinEventFn savedNotify = nullptr;
};

TEST_F(TasksPaneAccess, TheToolbarAndTheShownGroupsAreTheChildren)
{
    // One toolbar and the three groups of the active page. The groups on pages 1 and 2 do not
    // count.
    EXPECT_EQ(4, Count(acc));
    IAccessible* toolbar = Child(acc, 1);
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(CString(L"TasksPane toolbar"), NavText(&IAccessible::get_accName, toolbar, CHILDID_SELF));
    toolbar->Release();
    CRect bar;
    Bar().GetWindowRect(bar);
    EXPECT_EQ(bar, Location(acc, 1));

    struct GroupCase {
        long id;
        CLxTasksPaneGroup* group;
        const wchar_t* name;
        long state;
        const wchar_t* action;
        long tasks;
    };
    // Ids start at 2 because the toolbar is child 1. The group without name or tasks still
    // answers, but with state 0 and empty strings, so it offers neither focus nor a collapse
    // action.
    const GroupCase groups[] = {
        {2, startGroup, L"Mailbox tasks", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_EXPANDED, L"Collapse", 3},
        {3, otherGroup, L"Other places", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_EXPANDED, L"Collapse", 1},
        {4, pane->GetGroup(2), L"", 0, L"", 0},
    };
    for (const GroupCase& g : groups) {
        SCOPED_TRACE(g.id);
        IAccessible* group = Child(acc, g.id);
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(CString(g.name), NavText(&IAccessible::get_accName, group, CHILDID_SELF));
        EXPECT_EQ(ROLE_SYSTEM_GROUPING, NavLong(&IAccessible::get_accRole, group, CHILDID_SELF));
        EXPECT_EQ(g.state, NavLong(&IAccessible::get_accState, group, CHILDID_SELF));
        EXPECT_EQ(CString(g.action), NavText(&IAccessible::get_accDefaultAction, group, CHILDID_SELF));
        EXPECT_EQ(g.tasks, Count(group));
        CRect whole;
        // A group's location covers its caption and its body together, and it must be the same
        // whether the group itself or the pane is asked.
        whole.UnionRect(g.group->captionRect, g.group->bodyRect);
        EXPECT_EQ(Screen(whole), Location(group, CHILDID_SELF));
        EXPECT_EQ(Screen(whole), Location(acc, g.id));
        group->Release();
    }

    // The tasks of the first group, through the group's children.
    struct TaskCase {
        long id;
        const wchar_t* name;
        long role;
        long state;
        const wchar_t* action;
    };
    const TaskCase tasks[] = {
        {1, L"Open a mailbox", ROLE_SYSTEM_LINK, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED, L"Jump"},
        {2, L"Recent work", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, L""},
        {3, L"", ROLE_SYSTEM_SEPARATOR, 0, L""},
    };
    IAccessible* group = Child(acc, 2);
    ASSERT_NE(nullptr, group);
    for (const TaskCase& t : tasks) {
        SCOPED_TRACE(t.id);
        IAccessible* task = Child(group, t.id);
        ASSERT_NE(nullptr, task);
        EXPECT_EQ(CString(t.name), NavText(&IAccessible::get_accName, task, CHILDID_SELF));
        EXPECT_EQ(t.role, NavLong(&IAccessible::get_accRole, task, CHILDID_SELF));
        EXPECT_EQ(t.state, NavLong(&IAccessible::get_accState, task, CHILDID_SELF));
        EXPECT_EQ(CString(t.action), NavText(&IAccessible::get_accDefaultAction, task, CHILDID_SELF));
        // Child ids count from 1 and list positions from 0, so id 1 is the task at index 0.
        const CLxTasksPaneTask* source = startGroup->tasks.GetAt(startGroup->tasks.FindIndex(t.id - 1));
        EXPECT_EQ(Screen(source->rect), Location(task, CHILDID_SELF));
        task->Release();
    }
    // Collapsing the group changes its state and default action.
    pane->CollapseGroup(startGroup, TRUE);
    // The group object obtained before the collapse is asked again, so it has to report the live
    // state and not a copy from when it was fetched.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_COLLAPSED, NavLong(&IAccessible::get_accState, group, 0));
    EXPECT_EQ(CString(L"Expand"), NavText(&IAccessible::get_accDefaultAction, group, CHILDID_SELF));
    group->Release();

    // With one page the toolbar hides and the groups become children 1 to 3.
    pane->showNavigationToolbar = FALSE;
    pane->RecalcAndRedraw();
    EXPECT_EQ(3, Count(acc));
    // Child ids are positions among what is shown. Id 1 was the toolbar before and is the first
    // group now, so ids must not be kept across a layout change.
    IAccessible* first = Child(acc, 1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(CString(L"Mailbox tasks"), NavText(&IAccessible::get_accName, first, CHILDID_SELF));
    first->Release();
    IDispatch* none = nullptr;
    // An id one past the last child is answered with S_FALSE, not with an error code.
    EXPECT_EQ(S_FALSE, acc->get_accChild(NavChild(4), &none));
}

TEST_F(TasksPaneAccess, TheAccessibleOwnerIsTheWindowsStandardClientObject)
{
    IAccessible* owner = NavAccessible(pane->GetAccessibleOwner());
    ASSERT_NE(nullptr, owner);
    HWND window = nullptr;
    // Asks the system which window the object belongs to, which ties the owner to this pane.
    EXPECT_EQ(S_OK, ::WindowFromAccessibleObject(owner, &window));
    EXPECT_EQ(pane->GetSafeHwnd(), window);
    // The system's object for the client area, not the pane's own (whose location is the window rectangle).
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, NavLong(&IAccessible::get_accRole, owner, CHILDID_SELF));
    CRect client;
    pane->GetClientRect(client);
    EXPECT_EQ(Screen(client), Location(owner, CHILDID_SELF));
    owner->Release();
    // A pane whose window was never created has no client object to offer, so the answer is null.
    CLxTasksPane unmade;
    EXPECT_EQ(nullptr, unmade.GetAccessibleOwner());
}

TEST_F(TasksPaneAccess, HitTestingFindsTheToolbarAGroupOrThePane)
{
    EXPECT_EQ(4, Count(acc));
    struct Case {
        CPoint point;
        const wchar_t* name;
    };
    const CRect body = otherGroup->bodyRect;
    // All points are in pane coordinates. The button centre is relative to the toolbar, so the
    // toolbar's corner is added. The last point lies at the bottom of the task area, below the
    // groups, and a null name means that the pane itself must be hit.
    const Case cases[] = {
        {Bar().GetButton(0)->GetRect().CenterPoint() + pane->toolbarRect.TopLeft(), L"TasksPane toolbar"},
        {startGroup->captionRect.CenterPoint(), L"Mailbox tasks"},
        {CPoint(body.left + 2, body.bottom - 2), L"Other places"},
        {CPoint(pane->tasksRect.left + 2, pane->tasksRect.bottom - 2), nullptr},
    };
    for (const Case& c : cases) {
        // The helper converts rectangles, so the point travels as an empty rectangle and its
        // corner is taken back out.
        const CPoint screen = Screen(CRect(c.point, c.point)).TopLeft();
        VARIANT hit;
        ::VariantInit(&hit);
        ASSERT_EQ(S_OK, acc->accHitTest(screen.x, screen.y, &hit));
        if (c.name == nullptr) {
            EXPECT_EQ(VT_I4, hit.vt);
            EXPECT_EQ(CHILDID_SELF, hit.lVal);
            continue;
        }
        ASSERT_EQ(VT_DISPATCH, hit.vt) << CStringA(c.name).GetString();
        // The variant's reference is handed over and released by the helper, so the variant is not
        // cleared as well.
        IAccessible* found = NavAccessible(hit.pdispVal);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(CString(c.name), NavText(&IAccessible::get_accName, found, CHILDID_SELF));
        found->Release();
    }
}

TEST_F(TasksPaneAccess, KeyboardMovesAnnounceTheFocusedItemAndTheMouseTheHotOne)
{
    pane->SetFocus();
    // Drops whatever creation and SetFocus raised, so the counts below start at zero.
    g_navigationEvents.clear();
    // Handed straight to PreTranslateMessage, which is where the pane handles its navigation keys.
    // The message never passes through the queue, and a TRUE result means the key was used up.
    MSG tab = {pane->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    ASSERT_TRUE(pane->PreTranslateMessage(&tab));
    ASSERT_EQ(startGroup, pane->focusedGroup);
    ASSERT_EQ(1u, g_navigationEvents.size());
    EXPECT_EQ(DWORD(EVENT_OBJECT_FOCUS), g_navigationEvents[0].event);
    EXPECT_EQ(pane->GetSafeHwnd(), g_navigationEvents[0].window);
    EXPECT_EQ(LONG(OBJID_CLIENT), g_navigationEvents[0].object);
    // The event carries a fixed id for "the focused item" instead of a position. A client passes
    // that same id back to the pane's object to read the item, as the next check does.
    EXPECT_EQ(CLxTasksPane::kAccFocusedItem, g_navigationEvents[0].child);
    EXPECT_EQ(CString(L"Mailbox tasks"), NavText(&IAccessible::get_accName, acc, CLxTasksPane::kAccFocusedItem));

    // Down moves from the caption of the first group to its first task, which raises the second
    // event.
    MSG down = {pane->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    ASSERT_TRUE(pane->PreTranslateMessage(&down));
    ASSERT_EQ(2u, g_navigationEvents.size());
    EXPECT_EQ(CLxTasksPane::kAccFocusedItem, g_navigationEvents[1].child);
    EXPECT_EQ(CString(L"Open a mailbox"), NavText(&IAccessible::get_accName, acc, CLxTasksPane::kAccFocusedItem));
    EXPECT_EQ(ROLE_SYSTEM_LINK, NavLong(&IAccessible::get_accRole, acc, CLxTasksPane::kAccFocusedItem));
    // Only the focus bit is tested here; the full combination of bits is checked for the hot item
    // further down.
    EXPECT_TRUE(NavLong(&IAccessible::get_accState, acc, CLxTasksPane::kAccFocusedItem) & STATE_SYSTEM_FOCUSED);

    // After the keyboard announcement the hot item keeps its old record until the mouse highlights one.
    const CPoint task = otherGroup->tasks.GetHead()->rect.CenterPoint();
    EXPECT_EQ(CString(L"Open a mailbox"), NavText(&IAccessible::get_accName, acc, CLxTasksPane::kAccHotItem));
    CPoint screen = task;
    pane->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(task.x, task.y));
    ASSERT_EQ(3u, g_navigationEvents.size());
    EXPECT_EQ(CLxTasksPane::kAccHotItem, g_navigationEvents[2].child);
    EXPECT_EQ(CString(L"Find a message"), NavText(&IAccessible::get_accName, acc, CLxTasksPane::kAccHotItem));
    EXPECT_EQ(long(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED),
              NavLong(&IAccessible::get_accState, acc, CLxTasksPane::kAccHotItem));
    pane->SendMessage(WM_CANCELMODE);

    // Without accessibility nothing is raised.
    g_globalUiData.accessibilityEnabled = FALSE;
    // The key is still handled with accessibility off. Only the announcement is left out, so the
    // count stays at three.
    ASSERT_TRUE(pane->PreTranslateMessage(&down));
    EXPECT_EQ(3u, g_navigationEvents.size());
}

} // namespace
