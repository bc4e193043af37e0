// The Toolbars page: the frame's toolbars with their check marks, a toolbar created, renamed and deleted through
// the name dialog, which refuses only an empty name, and the Options page's switches.
#include "CustomizeFixture.h"

#include "uilib/controls/Button.h"
#include "uilib/controls/Static.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/OptionsPage.h"
#include "uilib/customize/ToolbarsPage.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

#include <cwchar>
#include <string>

namespace {

// Presses a button as a click would and lets the page handle what follows. SendMessage returns
// only after the handler has finished, so a modal dialog opened by the button has to be answered
// from within, by a DialogAction set up before the call. A failed ASSERT here leaves only this
// helper, not the test that called it.
void ClickButton(CWnd& page, int id)
{
    CWnd* button = page.GetDlgItem(id);
    ASSERT_NE(nullptr, button);
    // A disabled button would ignore the click, and the test would then fail later at a less
    // telling place.
    ASSERT_TRUE(button->IsWindowEnabled()) << id;
    button->SendMessage(BM_CLICK);
    PumpCustomize(30);
}

// Types the name into the name dialog, records whether OK was enabled for it and presses OK (or Cancel when
// OK is disabled).
std::function<void(HWND)> EnterName(const wchar_t* name, BOOL* okEnabled = nullptr)
{
    // Both pointers are captured as they are, so the text and the variable must still exist when
    // the dialog appears.
    return [name, okEnabled](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_LX_TOOLBAR_NAME, name);
        HWND ok = ::GetDlgItem(dialog, IDOK);
        // Read after the text is set: the edit control notifies the dialog during that call, so
        // the state already belongs to the new name.
        const BOOL enabled = ::IsWindowEnabled(ok);
        if (okEnabled != nullptr)
            *okEnabled = enabled;
        ::SendMessageW(enabled ? ok : ::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    };
}

} // namespace

// Checks the page for the fixture's single toolbar: its row, its check mark, the selection and
// which buttons are enabled. The text labels are then switched on and off again, so the toolbar
// ends as it began.
TEST_F(CustomizeTest, ToolbarsPage_ListsTheFramesToolbarsWithTheirCheckMarks)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxToolbarsPage& page = *sheet->GetToolbarsPage();
    ShowPage(&page);
    EXPECT_EQ((std::vector<std::wstring>{L"Standard"}), ListTexts(page.GetToolbarList()));
    EXPECT_EQ(1, page.GetToolbarList().GetCheck(0));
    EXPECT_EQ(&frame->toolBar, page.GetSelectedToolbar());
    EXPECT_TRUE(page.GetDlgItem(IDC_LX_RESET_TOOLBAR)->IsWindowEnabled()) << "loaded from a resource";
    EXPECT_FALSE(page.GetDlgItem(IDC_LX_DELETE_TOOLBAR)->IsWindowEnabled()) << "not user-defined";
    EXPECT_TRUE(page.GetDlgItem(IDC_LX_TEXT_LABELS)->IsWindowEnabled());

    ClickButton(page, IDC_LX_TEXT_LABELS);
    EXPECT_TRUE(frame->toolBar.AreTextLabelsEnabled());
    ClickButton(page, IDC_LX_TEXT_LABELS);
    EXPECT_FALSE(frame->toolBar.AreTextLabelsEnabled());
}

// The page lists the toolbars whose top-level frame is its frame's: with no frame, only toolbars outside any frame.
TEST_F(CustomizeTest, ToolbarsPage_ListsOnlyToolbarsOfItsFramesTopLevelFrame)
{
    // The owner is a plain CWnd and not a frame, which leaves its toolbar without a top-level
    // frame, as asserted below.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Loose", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    CLxToolBar loose;
    ASSERT_TRUE(loose.CreateBar(&owner, WS_CHILD | WS_VISIBLE | 0x2000, 0xE8F1));
    loose.SetWindowText(L"Loose");
    ASSERT_EQ(nullptr, loose.GetTopLevelFrame());
    // Each case sees only one of the two toolbars, so a page that listed them all would fail both.
    const struct {
        CFrameWnd* frame;
        std::vector<std::wstring> listed;
    } cases[] = {{frame, {L"Standard"}}, {nullptr, {L"Loose"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame != nullptr ? "the test frame" : "no frame");
        CLxToolbarsPage page(c.frame);
        // A plain property sheet is enough here and allows the page to be made with a null frame.
        CPropertySheet bars(L"Bars");
        bars.AddPage(&page);
        ASSERT_TRUE(bars.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        PumpCustomize(30);
        ASSERT_NE(nullptr, page.GetSafeHwnd());
        EXPECT_EQ(c.listed, ListTexts(page.GetToolbarList()));
        // The window is destroyed in each pass before the page and sheet objects, both on the
        // stack, go out of scope.
        bars.DestroyWindow();
    }
    loose.DestroyWindow();
    owner.DestroyWindow();
}

// Takes one toolbar through its whole life on the page. The list is compared as a whole after each
// step, which also shows that the row is sorted in again after the new name and that Standard is
// left alone.
TEST_F(CustomizeTest, ToolbarsPage_CreatesRenamesAndDeletesAUserToolbar)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxToolbarsPage& page = *sheet->GetToolbarsPage();
    ShowPage(&page);
    {
        // Must exist before the click, because the click does not return until the name dialog is
        // closed. WasRun then tells a dialog that was answered from one that never appeared.
        DialogAction type(L"Toolbar Name", EnterName(L"Mine"));
        ClickButton(page, IDC_LX_NEW_TOOLBAR);
        ASSERT_TRUE(type.WasRun());
    }
    // The new toolbar becomes the selected one; comparing it with the frame's toolbar rules out
    // that the old selection was kept.
    CLxToolBar* made = page.GetSelectedToolbar();
    ASSERT_NE(nullptr, made);
    ASSERT_NE(&frame->toolBar, made);
    CString text;
    made->GetWindowText(text);
    EXPECT_STREQ(L"Mine", text);
    EXPECT_TRUE(made->IsUserDefined());
    EXPECT_EQ((std::vector<std::wstring>{L"Mine", L"Standard"}), ListTexts(page.GetToolbarList()));
    EXPECT_TRUE(page.GetDlgItem(IDC_LX_DELETE_TOOLBAR)->IsWindowEnabled());

    {
        DialogAction type(L"Toolbar Name", EnterName(L"Yours"));
        ClickButton(page, IDC_LX_RENAME_TOOLBAR);
        ASSERT_TRUE(type.WasRun());
    }
    made->GetWindowText(text);
    EXPECT_STREQ(L"Yours", text);
    // The new name moves the row: Mine stood before Standard, Yours stands after it.
    EXPECT_EQ((std::vector<std::wstring>{L"Standard", L"Yours"}), ListTexts(page.GetToolbarList()));
    // Renaming must keep the same toolbar object, not replace it with a new one under the other
    // name.
    EXPECT_EQ(made, page.GetSelectedToolbar());

    // The handle is saved first, because after the deletion the test must not reach it through the
    // toolbar pointer.
    HWND madeWindow = made->GetSafeHwnd();
    ClickButton(page, IDC_LX_DELETE_TOOLBAR);
    // The question is found among the messages recorded by the test application, and the toolbar's
    // current name must be in it.
    ASSERT_EQ(1u, CustomizeApp().m_messages.size());
    EXPECT_EQ(L"Do you really want to delete the toolbar 'Yours'?", CustomizeApp().m_messages[0]);
    EXPECT_FALSE(::IsWindow(madeWindow));
    EXPECT_EQ((std::vector<std::wstring>{L"Standard"}), ListTexts(page.GetToolbarList()));
}

namespace {

// The procedure that was in place before; HidingNewToolbars passes each message on to it, so it
// must be set while the replacement is installed.
WNDPROC g_frameProcBeforeHiding = nullptr;

// The frame's window procedure, hiding every toolbar the frame makes for the page.
LRESULT CALLBACK HidingNewToolbars(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The original procedure runs first, because its result is the new toolbar that is to be
    // hidden. For other messages the result goes back unchanged.
    const LRESULT result = ::CallWindowProcW(g_frameProcBeforeHiding, window, message, wParam, lParam);
    // A result of 0 means that no toolbar was made, so there is nothing to cast and change.
    if (message == LXTOOLBAR_CREATE && result != 0)
        reinterpret_cast<CLxToolBar*>(result)->ModifyStyle(WS_VISIBLE, 0);
    return result;
}

} // namespace

// Hides the new toolbar before the page gets it back from the frame and checks that its row is
// still checked. The mark of a new toolbar therefore cannot simply follow the window's visible
// style at that moment.
TEST_F(CustomizeTest, ToolbarsPage_ANewToolbarIsListedCheckedEvenWhileStillHidden)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxToolbarsPage& page = *sheet->GetToolbarsPage();
    ShowPage(&page);
    // Installed only after the page is shown, so it takes part in nothing but the making of the
    // new toolbar.
    g_frameProcBeforeHiding = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HidingNewToolbars)));
    {
        DialogAction type(L"Toolbar Name", EnterName(L"Mine"));
        ClickButton(page, IDC_LX_NEW_TOOLBAR);
        // EXPECT and not ASSERT: the test has to go on to the next call, which gives the frame its
        // own procedure back.
        EXPECT_TRUE(type.WasRun());
    }
    ::SetWindowLongPtrW(frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProcBeforeHiding));
    CLxToolBar* made = page.GetSelectedToolbar();
    ASSERT_NE(nullptr, made);
    ASSERT_NE(&frame->toolBar, made);
    // Confirms that the toolbar really is hidden; without this the check mark below would prove
    // nothing.
    EXPECT_FALSE(made->GetStyle() & WS_VISIBLE);
    CLxCheckListBox& list = page.GetToolbarList();
    // Looked up by its text, since the row depends on the sorting; -1 starts the search at the top
    // of the list.
    const int index = list.FindStringExact(-1, L"Mine");
    ASSERT_GE(index, 0);
    EXPECT_EQ(1, list.GetCheck(index));
}

// OK is enabled exactly for a name that is not empty; the name is taken as typed, also blank or that of another
// toolbar.
TEST_F(CustomizeTest, ToolbarNameDialog_RefusesOnlyAnEmptyName)
{
    struct Case {
        const wchar_t* name;
        BOOL accepted;
    };
    // Only the first name is refused. With one toolbar listed at the start, the count stays at 1
    // after it and then goes to 2, 3, 4 and 5.
    const Case cases[] = {
        {L"", FALSE}, {L"   ", TRUE}, {L"Standard", TRUE}, {L"standard ", TRUE}, {L"Mine", TRUE},
    };
    ASSERT_NE(nullptr, OpenSheet());
    CLxToolbarsPage& page = *sheet->GetToolbarsPage();
    ShowPage(&page);
    int listed = page.GetToolbarList().GetCount();
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the comparison fails if the dialog
        // never reports a value.
        BOOL okEnabled = !c.accepted;
        {
            DialogAction type(L"Toolbar Name", EnterName(c.name, &okEnabled));
            ClickButton(page, IDC_LX_NEW_TOOLBAR);
            ASSERT_TRUE(type.WasRun()) << c.name;
        }
        // The quotes make a name of blanks visible in the failure message.
        const std::string shown = "'" + std::string(CStringA(c.name).GetString()) + "'";
        EXPECT_EQ(c.accepted, okEnabled) << shown;
        listed += c.accepted ? 1 : 0;
        ASSERT_EQ(listed, page.GetToolbarList().GetCount()) << shown;
        if (!c.accepted)
            continue;
        CString text;
        // The accepted name must arrive unchanged: the blanks are not trimmed and a second
        // Standard gets no suffix.
        page.GetSelectedToolbar()->GetWindowText(text);
        EXPECT_STREQ(c.name, text) << shown;
    }
}

// Also without the styled dialogs, the buttons and statics the pages bind are the library's own controls.
TEST_F(CustomizeTest, ToolbarsAndOptionsPages_BindTheirButtonsAndStaticsAsLibraryControls)
{
    // The library controls must be there without the styled dialogs, so the test first makes sure
    // that these are off.
    ASSERT_FALSE(g_globalUiData.styledBuiltInDialogs);
    ASSERT_NE(nullptr, OpenSheet());
    struct Case {
        CPropertyPage* page;
        int id;
        // Checked with IsKindOf, so a class derived from the expected one passes as well.
        CRuntimeClass* expected;
    };
    CPropertyPage* toolbars = sheet->GetToolbarsPage();
    CPropertyPage* options = sheet->GetOptionsPage();
    const Case cases[] = {
        {toolbars, IDC_LX_TEXT_LABELS, RUNTIME_CLASS(CLxButton)},
        {toolbars, IDC_LX_RENAME_TOOLBAR, RUNTIME_CLASS(CLxButton)},
        {toolbars, IDC_LX_NEW_TOOLBAR, RUNTIME_CLASS(CLxButton)},
        {toolbars, IDC_LX_DELETE_TOOLBAR, RUNTIME_CLASS(CLxButton)},
        {toolbars, IDC_LX_RESET_TOOLBAR, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_VISUALIZATIONS, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_LOOK2000, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_LARGE_ICONS, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_RECENT_MENUS, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_RESET_USAGE, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_SHOW_FULL_MENUS, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_SHOW_SHORTCUTS, RUNTIME_CLASS(CLxButton)},
        {options, IDC_LX_PERSONALIZED_HEADING, RUNTIME_CLASS(CLxStatic)},
        {options, IDC_LX_PERSONALIZED_LINE, RUNTIME_CLASS(CLxStatic)},
    };
    for (const Case& c : cases) {
        // The page is shown first, because a property page normally gets its window and controls
        // only when it is first activated.
        ShowPage(c.page);
        CWnd* control = c.page->GetDlgItem(c.id);
        ASSERT_NE(nullptr, control) << c.id;
        CWnd* bound = CWnd::FromHandlePermanent(control->GetSafeHwnd());
        // A control that is not bound gives null here; testing that first keeps IsKindOf from
        // being called on it.
        EXPECT_TRUE(bound != nullptr && bound->IsKindOf(c.expected))
            << c.id << " is not a " << c.expected->m_lpszClassName;
    }
    // The name dialog's OK button too.
    CLxToolbarsPage& page = *sheet->GetToolbarsPage();
    ShowPage(&page);
    BOOL okIsLibraryButton = FALSE;
    {
        // The class is tested while the dialog is open, since its button is gone afterwards. The
        // dialog is then cancelled, so no toolbar is made.
        DialogAction check(L"Toolbar Name", [&okIsLibraryButton](HWND dialog) {
            okIsLibraryButton =
                DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDOK))) != nullptr;
            ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        });
        ClickButton(page, IDC_LX_NEW_TOOLBAR);
        ASSERT_TRUE(check.WasRun());
    }
    EXPECT_TRUE(okIsLibraryButton) << "the name dialog's OK button";
}

// Starts from known values and checks the static options straight after each click, with the sheet
// still open. Switching the ScreenTips off must disable the shortcut box without clearing it.
TEST_F(CustomizeTest, OptionsPage_SwitchesTheToolbarOptionsAtOnce)
{
    // The options are static and outlive the sheet, so the guards put the earlier values back when
    // the test ends, also after a failed ASSERT.
    lxtest::Restore keepShowTooltips(CLxToolBar::ShowTooltips);
    lxtest::Restore keepShowShortcutKeys(CLxToolBar::ShowShortcutKeys);
    CLxToolBar::ShowTooltips = TRUE;
    CLxToolBar::ShowShortcutKeys = FALSE;
    ASSERT_NE(nullptr, OpenSheet());
    CLxOptionsPage& page = *sheet->GetOptionsPage();
    ShowPage(&page);
    EXPECT_TRUE(page.IsDlgButtonChecked(IDC_LX_SHOW_TOOLTIPS));
    // The sheet is opened here without flags or basic commands, so these two controls have to stay
    // hidden.
    EXPECT_FALSE(page.GetDlgItem(IDC_LX_VISUALIZATIONS)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(IDC_LX_RECENT_MENUS)->IsWindowVisible()) << "no basic commands";
    ClickButton(page, IDC_LX_SHOW_SHORTCUTS);
    EXPECT_TRUE(CLxToolBar::ShowShortcutKeys);
    ClickButton(page, IDC_LX_SHOW_TOOLTIPS);
    EXPECT_FALSE(CLxToolBar::ShowTooltips);
    EXPECT_FALSE(page.GetDlgItem(IDC_LX_SHOW_SHORTCUTS)->IsWindowEnabled());
    EXPECT_TRUE(page.IsDlgButtonChecked(IDC_LX_SHOW_SHORTCUTS)) << "keeps its value while disabled";
}

// The check boxes show the options as they stood when the sheet made the page, not when the page first shows.
TEST_F(CustomizeTest, OptionsPage_ShowsTheOptionsAsTheyStoodWhenItWasMade)
{
    // Look 2000 is a member of the current look and not a static option, so its address in the
    // table below holds only while this look stays in place.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    ASSERT_NE(nullptr, look);
    lxtest::Restore keepShowTooltips(CLxToolBar::ShowTooltips);
    lxtest::Restore keepShowShortcutKeys(CLxToolBar::ShowShortcutKeys);
    lxtest::Restore keepLargeIcons(CLxToolBar::LargeIcons);
    lxtest::Restore keepRecentlyUsed(CLxMenuBar::RecentlyUsedMenus);
    lxtest::Restore keepShowAll(CLxMenuBar::ShowAllMenusAfterDelay);
    lxtest::Restore keepLook2000(look->look2000);
    struct Case {
        int id;
        // The address of the option, so that the loops can set and flip it without knowing which
        // one it is.
        BOOL* option;
    };
    const Case cases[] = {
        {IDC_LX_SHOW_TOOLTIPS, &CLxToolBar::ShowTooltips},
        {IDC_LX_SHOW_SHORTCUTS, &CLxToolBar::ShowShortcutKeys},
        {IDC_LX_LARGE_ICONS, &CLxToolBar::LargeIcons},
        {IDC_LX_RECENT_MENUS, &CLxMenuBar::RecentlyUsedMenus},
        {IDC_LX_SHOW_FULL_MENUS, &CLxMenuBar::ShowAllMenusAfterDelay},
        {IDC_LX_LOOK2000, &look->look2000},
    };
    // Runs in both directions, so that a box which is always on or always off fails one of the
    // passes.
    for (const BOOL atConstruction : {TRUE, FALSE}) {
        for (const Case& c : cases)
            *c.option = atConstruction;
        // The options already have their first values at this point, because the page is made
        // while the sheet opens.
        ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::TextLabels | CLxToolbarCustomize::Look2000));
        // Flips the options between the making of the page and its first showing; a page that read
        // them only when shown would now have the opposite marks.
        for (const Case& c : cases)
            *c.option = !atConstruction;
        CLxOptionsPage& page = *sheet->GetOptionsPage();
        ShowPage(&page);
        for (const Case& c : cases)
            EXPECT_EQ(atConstruction ? 1u : 0u, page.IsDlgButtonChecked(c.id))
                << c.id << " when made with " << atConstruction;
        // The enabled state must follow the stored ScreenTips value too: made with TRUE, the
        // shortcut box is enabled although the option is FALSE by now.
        EXPECT_EQ(atConstruction, page.GetDlgItem(IDC_LX_SHOW_SHORTCUTS)->IsWindowEnabled())
            << "enabled with the page's ScreenTips value";
        CloseSheet();
    }
}

// Flag 0x004 shows "Look 2000"; flag 0x200 hides "Large Icons" and shows it off while the option stays on.
TEST_F(CustomizeTest, OptionsPage_SheetFlagsShowLook2000AndHideLargeIcons)
{
    // The test needs a look that supports the option; otherwise the box could be missing for a
    // reason that has nothing to do with the flags.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    ASSERT_TRUE(look != nullptr && look->IsCustomizeOptionSupported()) << "the test look offers Look 2000";
    lxtest::Restore keepLargeIcons(CLxToolBar::LargeIcons);
    CLxToolBar::LargeIcons = TRUE;
    struct Case {
        UINT flags;
        BOOL look2000Shown;
        BOOL largeIconsShown;
    };
    // The first case is the base line, and each of the others adds one flag and changes one
    // control.
    const Case cases[] = {
        {CLxToolbarCustomize::TextLabels, FALSE, TRUE},
        {CLxToolbarCustomize::TextLabels | CLxToolbarCustomize::Look2000, TRUE, TRUE},
        {CLxToolbarCustomize::TextLabels | CLxToolbarCustomize::NoLargeIcons, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, OpenSheet(c.flags));
        CLxOptionsPage& page = *sheet->GetOptionsPage();
        ShowPage(&page);
        CWnd* look2000 = page.GetDlgItem(IDC_LX_LOOK2000);
        CWnd* largeIcons = page.GetDlgItem(IDC_LX_LARGE_ICONS);
        EXPECT_EQ(c.look2000Shown, look2000->IsWindowVisible()) << std::hex << c.flags;
        EXPECT_EQ(c.look2000Shown, look2000->IsWindowEnabled()) << std::hex << c.flags;
        EXPECT_EQ(c.largeIconsShown, largeIcons->IsWindowVisible()) << std::hex << c.flags;
        EXPECT_EQ(c.largeIconsShown, largeIcons->IsWindowEnabled()) << std::hex << c.flags;
        // With large icons on, the box is checked only where it is shown; the hidden box is
        // unchecked although the option is still TRUE.
        EXPECT_EQ(c.largeIconsShown ? 1u : 0u, page.IsDlgButtonChecked(IDC_LX_LARGE_ICONS)) << std::hex << c.flags;
        EXPECT_TRUE(CLxToolBar::LargeIcons) << "the option itself stays on";
        CloseSheet();
    }
}

namespace {

// The question box of the thread that has a Yes button: whether it shows an icon, answered with Yes.
struct QuestionBox {
    // Stops the enumeration with FALSE at the first match and hands the window back through
    // lParam; TRUE goes on to the next window.
    static BOOL CALLBACK Find(HWND window, LPARAM lParam)
    {
        WCHAR name[16] = {};
        ::GetClassNameW(window, name, 16);
        // The class #32770 is shared by message boxes and ordinary dialogs, so the Yes button is
        // what tells the question apart from other dialogs of the thread.
        if (wcscmp(name, L"#32770") == 0 && ::IsWindowVisible(window) && ::GetDlgItem(window, IDYES) != nullptr) {
            *reinterpret_cast<HWND*>(lParam) = window;
            return FALSE;
        }
        return TRUE;
    }
    // Called by the timer from within the box's own message loop, while the test is still waiting
    // for its call to return. It records the caption and any icon and then posts the answer.
    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&box));
        // The box may not be up at the first tick, in which case a later one tries again. Once it
        // has been seen, further ticks do nothing.
        if (box == nullptr || seen)
            return;
        // Set before the answer is posted: the box can still be open at the next tick and must not
        // be answered twice.
        seen = TRUE;
        WCHAR caption[64] = {};
        ::GetWindowTextW(box, caption, 64);
        // Copied now, because the buffer is used again below for the class names of the children.
        title = caption;
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            ::GetClassNameW(child, caption, 64);
            const LONG style = ::GetWindowLongW(child, GWL_STYLE);
            // The class name is compared without regard to case. A static counts only when it has
            // the icon type and really holds an icon.
            if (_wcsicmp(caption, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
                ::SendMessageW(child, STM_GETICON, 0, 0) != 0)
                icon = TRUE;
        }
        ::PostMessageW(box, WM_COMMAND, IDYES, 0);
    }
    // The members are static because a timer callback gets no pointer to an object; the test
    // therefore resets the flags before it starts the timer.
    static BOOL seen;
    static BOOL icon;
    static std::wstring title;
};
BOOL QuestionBox::seen = FALSE;
BOOL QuestionBox::icon = FALSE;
std::wstring QuestionBox::title;

} // namespace

// Resetting the usage data asks in the page's own box: the application's name as caption, Yes and No, no icon.
TEST_F(CustomizeTest, OptionsPage_ResetUsageAsksWithoutAnIcon)
{
    // Puts one use into the counts, so that a total of 0 at the end can only come from the reset.
    CCmdUsageCount::Instance.AddCmd(ID_CT_NEW);
    ASSERT_NE(0u, CCmdUsageCount::Instance.GetTotal());
    ASSERT_NE(nullptr, OpenSheet());
    CLxOptionsPage& page = *sheet->GetOptionsPage();
    ShowPage(&page);
    QuestionBox::seen = QuestionBox::icon = FALSE;
    // Started before the command is sent, because the question box holds up the test until it is
    // answered. Without a window, SetTimer returns the id that KillTimer needs.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, QuestionBox::Answer);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_RESET_USAGE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_LX_RESET_USAGE)->GetSafeHwnd()));
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(QuestionBox::seen) << "no question box of the page";
    // The box must carry the application's name, which is what AfxGetAppName returns.
    EXPECT_EQ(std::wstring(AfxGetAppName()), QuestionBox::title);
    EXPECT_FALSE(QuestionBox::icon);
    EXPECT_EQ(0u, CCmdUsageCount::Instance.GetTotal()) << "Yes resets the counts";
}

// Hides and shows the toolbar directly and not through the page, so the check mark can only change
// if the page learns of it from elsewhere. Messages are pumped after each change before the mark
// is read.
TEST_F(CustomizeTest, ToolbarsPage_FollowsAToolbarHiddenAndShownElsewhere)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxToolbarsPage& page = *sheet->GetToolbarsPage();
    ShowPage(&page);
    ASSERT_EQ(1, page.GetToolbarList().GetCheck(0));
    frame->toolBar.ShowWindow(SW_HIDE);
    PumpCustomize(20);
    EXPECT_EQ(0, page.GetToolbarList().GetCheck(0));
    frame->toolBar.ShowWindow(SW_SHOW);
    PumpCustomize(20);
    EXPECT_EQ(1, page.GetToolbarList().GetCheck(0));
}
