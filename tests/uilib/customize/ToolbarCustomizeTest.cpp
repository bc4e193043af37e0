// The customisation sheet: its catalogue built from the frame's menus, opening in customisation mode and
// leaving it when closed, and the frame children it disables meanwhile.
#include "CustomizeFixture.h"

#include "tests/TestSurface.h"
#include "uilib/customize/CustomizePage.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/CommandNames.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <memory>

namespace {

// A catalogue entry: the category, the command, its text and its customisation-list text.
struct CatalogueCase {
    // Passed to the catalogue's constructor; 0 takes the access-key marks out of the texts.
    UINT flags;
    const wchar_t* category;
    UINT command;
    const wchar_t* text;
    // The menu path and the command's text run together without a separator: File and Exit give
    // "FileExit".
    const wchar_t* listText;
};

// Returns the first button with the command, or null. A null list counts as empty, so a category
// that does not exist and a command that is not in it give the same result, and callers may pass
// the result of GetCategory directly.
const CLxToolbarButton* FindInCategory(const CObList* list, UINT command)
{
    for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;) {
        const auto* button = static_cast<const CLxToolbarButton*>(list->GetNext(pos));
        if (button->m_nID == command)
            return button;
    }
    return nullptr;
}

// Counts the entries instead of stopping at the first, so that duplicates show up. A null list
// gives 0.
int CountCommand(const CObList* list, UINT command)
{
    int count = 0;
    for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;) {
        if (static_cast<const CLxToolbarButton*>(list->GetNext(pos))->m_nID == command)
            ++count;
    }
    return count;
}

// A look that draws the frames itself.
class COwnFrameLook : public CLxVisualManager {
    // Gives the class the runtime information by which SetDefaultManager is told to use it,
    // through RUNTIME_CLASS.
    DECLARE_DYNCREATE(COwnFrameLook)
public:
    // The only difference from the base look, so a change in the sheet's height between the two
    // comes from this answer.
    BOOL IsOwnerDrawnFrame() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(COwnFrameLook, CLxVisualManager)

} // namespace

// Looks up commands by category and compares the button's own text with its text for the
// customisation list. The command without a menu text is expected under a text of its own, "From
// Prompt", while its list text ends with the submenu: "EditPasteSpecial".
TEST_F(CustomizeTest, Catalogue_TakesEachTopLevelMenuAsACategoryWithMenuPathTexts)
{
    const CatalogueCase cases[] = {
        {0, L"File", ID_CT_EXIT, L"Exit", L"FileExit"},
        {0, L"File", ID_CT_NEW, L"New", L"FileNew"},
        {0, L"Edit", ID_CT_COPY_SPECIAL, L"Copy", L"EditPasteSpecialCopy"},
        {0, L"Edit", ID_CT_NOTEXT, L"From Prompt", L"EditPasteSpecial"},
        {0, L"Help", ID_CT_HOMEPAGE, L"Home Page", L"HelpHomePage"},
        {CLxToolbarCustomize::KeepAmpersands, L"File", ID_CT_EXIT, L"E&xit", L"&FileE&xit"},
    };
    for (const CatalogueCase& c : cases) {
        // The flags are given at construction, so each case needs a catalogue of its own.
        CLxToolbarCustomize catalogue(frame, TRUE, c.flags);
        const CLxToolbarButton* button = FindInCategory(catalogue.GetCategory(c.category), c.command);
        ASSERT_NE(nullptr, button) << c.command;
        EXPECT_STREQ(c.text, button->m_strText) << c.command;
        EXPECT_STREQ(c.listText, button->m_customText) << c.command;
    }
}

// Checks the category names, the absence of duplicates in the list of all commands, and the lookup
// of names by command. A second catalogue, built without the frame's menus, shows what remains
// when there is nothing to collect.
TEST_F(CustomizeTest, Catalogue_ListsEveryCommandOnceInAllCommandsAndNamesIt)
{
    CLxToolbarCustomize catalogue(frame, TRUE, 0);
    std::vector<std::wstring> names;
    for (POSITION pos = catalogue.GetCategoryNames().GetHeadPosition(); pos != nullptr;)
        names.push_back(static_cast<LPCTSTR>(catalogue.GetCategoryNames().GetNext(pos)));
    // "All Commands" can be fetched by its name below but is not among the names listed here; "New
    // Menu" comes after the menus.
    EXPECT_EQ((std::vector<std::wstring>{L"File", L"Edit", L"Help", L"New Menu"}), names);
    const CObList* all = catalogue.GetCategory(L"All Commands");
    ASSERT_NE(nullptr, all);
    EXPECT_EQ(1, CountCommand(all, ID_CT_NEW)) << "New is in File and in Help";
    // Leaving out duplicates applies to the list of all commands only: Help keeps its own entry
    // for New although File has one too.
    EXPECT_EQ(1, CountCommand(catalogue.GetCategory(L"Help"), ID_CT_NEW));
    EXPECT_EQ(1, CountCommand(all, 0)) << "the New Menu entry";
    EXPECT_STREQ(L"Open...", catalogue.GetCommandName(ID_CT_OPEN));
    EXPECT_STREQ(L"New", catalogue.GetCommandName(ID_CT_NEW)) << "the tab and shortcut never reach it";
    // A command that the catalogue does not hold gives null, not an empty text.
    EXPECT_EQ(nullptr, catalogue.GetCommandName(12345));

    // With FALSE the frame's menus are not read. One category name is left, and the list of all
    // commands holds a single entry.
    CLxToolbarCustomize empty(frame, FALSE, 0);
    EXPECT_EQ(1, empty.GetCategoryNames().GetCount());
    ASSERT_NE(nullptr, empty.GetCategory(L"All Commands"));
    EXPECT_EQ(1, empty.GetCategory(L"All Commands")->GetCount());
    // A null list box must be accepted; the step passes when the call returns.
    CListBox* nothing = nullptr;
    empty.FillCommandsList(nothing);
}

// The tool's text goes through the same clean-up as a menu text. "&Notepad\tCtrl+T" loses the tab
// and the shortcut in both cases, and the ampersand only when KeepAmpersands is not set.
TEST_F(CustomizeTest, Catalogue_ShowsUserToolsUnderTheirMenuTextsWithoutAccessKeys)
{
    CLxUserToolsManager tools(33000, 33001, 33003);
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    tool->menuText = L"&Notepad\tCtrl+T";
    const struct Case {
        UINT flags;
        const wchar_t* text;
    } cases[] = {{0, L"Notepad"}, {CLxToolbarCustomize::KeepAmpersands, L"&Notepad"}};
    for (const Case& c : cases) {
        // FALSE keeps the frame's menus out, so the tool found below can only come from
        // AddUserTools.
        CLxToolbarCustomize catalogue(frame, FALSE, c.flags);
        catalogue.AddUserTools(L"Tools");
        const CLxToolbarButton* button = FindInCategory(catalogue.GetCategory(L"Tools"), tool->commandId);
        ASSERT_NE(nullptr, button) << c.flags;
        EXPECT_STREQ(c.text, button->m_strText) << c.flags;
        EXPECT_STREQ(c.text, catalogue.GetCommandName(tool->commandId)) << c.flags;
    }
}

// Builds a menu whose submenu text carries a tear-off id and checks that neither the id nor the
// access-key mark gets into the category's name or the command's list text.
TEST_F(CustomizeTest, Catalogue_TakesTheTearOffIdOutOfASubMenusText)
{
    HMENU menu = ::CreateMenu();
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, ID_CT_CUT, L"Cu&t");
    CString text = L"&Tools";
    // Writes the id into the text itself, which must happen before AppendMenuW, since a string
    // item keeps its own copy. 40003 lies in the range 40000 to 40010 given to the manager below.
    TearOffIdManager::EncodeIdInText(40003, text);
    ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text);
    std::unique_ptr<TearOffIdManager> tearOffs(TearOffIdManager::Create(40000, 40010));
    {
        // The inner block ends the catalogue's life before the manager is released, so the manager
        // exists for as long as the catalogue does.
        CLxToolbarCustomize catalogue(frame, TRUE, 0);
        catalogue.AddMenuCommands(menu, TRUE);
        // The lookup uses the plain "Tools"; had the id or the ampersand stayed in the text, the
        // category would not be found under this name.
        const CObList* category = catalogue.GetCategory(L"Tools");
        ASSERT_NE(nullptr, category);
        const CLxToolbarButton* cut = FindInCategory(category, ID_CT_CUT);
        ASSERT_NE(nullptr, cut);
        EXPECT_STREQ(L"ToolsCut", cut->m_customText);
    }
    // The manager goes before the menu. DestroyMenu then also destroys the popup, which belongs to
    // the menu as its submenu, so the popup needs no call of its own.
    tearOffs.reset();
    ::DestroyMenu(menu);
}

// The popup's first item decides whether it counts as the window menu. Only then, and only when
// popups are added, does its category also offer the frame's command for the windows dialog.
TEST_F(CustomizeTest, Catalogue_AWindowMenuOffersTheMdiFramesWindowsDialog)
{
    const UINT windowsDialog = 0xE1F0;
    // Only the two members set below matter here; the frame is never given a window.
    CLxMDIFrameWnd mdi;
    mdi.m_nWindowsDialogCommand = windowsDialog;
    mdi.m_strWindowsDialogText = L"&Windows...";
    const struct Case {
        // The cases mark the upper limit: ID_WINDOW_NEW + 0x0F still makes a window menu,
        // ID_WINDOW_NEW + 0x10 no longer does.
        UINT firstCommand;
        BOOL addPopups;
        BOOL offered;
    } cases[] = {
        {ID_WINDOW_CASCADE, TRUE, TRUE},
        {ID_WINDOW_NEW + 0x0F, TRUE, TRUE},
        {ID_WINDOW_NEW + 0x10, TRUE, FALSE},
        {ID_WINDOW_CASCADE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        HMENU menu = ::CreateMenu();
        // The popup is built afresh for each case, with the deciding command first and an
        // unrelated one after it.
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenuW(popup, MF_STRING, c.firstCommand, L"&Cascade");
        ::AppendMenuW(popup, MF_STRING, ID_CT_ABOUT, L"&About");
        ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), L"&Window");
        CLxToolbarCustomize catalogue(&mdi, TRUE, 0);
        catalogue.AddMenuCommands(menu, c.addPopups);
        // The category may be missing altogether when popups are not added; FindInCategory turns
        // that into null, which is what such a case expects.
        const CLxToolbarButton* button = FindInCategory(catalogue.GetCategory(L"Window"), windowsDialog);
        EXPECT_EQ(c.offered, button != nullptr) << c.firstCommand << " " << c.addPopups;
        if (button != nullptr) {
            EXPECT_STREQ(L"Windows...", button->m_strText);
        }
        ::DestroyMenu(menu);
    }
}

// Follows one sheet from opening to closing and checks the static pointer, the mode switch and the
// frame's log at both ends. The log keeps growing, so the second comparison also proves that each
// notice came exactly once and in this order.
TEST_F(CustomizeTest, Sheet_OpensInCustomizeModeAndLeavesItWhenClosed)
{
    ASSERT_NE(nullptr, OpenSheet());
    EXPECT_EQ(sheet, CLxToolbarCustomize::Current);
    EXPECT_TRUE(CLxToolBar::CustomizeModeActive);
    EXPECT_EQ(L"customize-on;", frame->log);
    CString title;
    sheet->GetWindowText(title);
    EXPECT_STREQ(L"Customize", title);
    // The button with the id IDCANCEL serves as Close; the caption is checked because the id alone
    // would suggest Cancel.
    CWnd* close = sheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(nullptr, close);
    CString closeText;
    close->GetWindowText(closeText);
    EXPECT_STREQ(L"Close", closeText);
    EXPECT_TRUE(close->IsWindowVisible());
    CWnd* ok = sheet->GetDlgItem(IDOK);
    // OK may be missing or merely hidden; both are accepted, since the user sees the same.
    EXPECT_TRUE(ok == nullptr || !ok->IsWindowVisible());

    // The close button, pressed as the user does.
    close->SendMessage(BM_CLICK);
    // The results are read only after the messages that the click leaves behind have been handled.
    PumpCustomize(50);
    EXPECT_EQ(nullptr, CLxToolbarCustomize::Current);
    EXPECT_FALSE(CLxToolBar::CustomizeModeActive);
    EXPECT_EQ(L"customize-on;customize-off;", frame->log);
    // The sheet was closed by its own button and not by CloseSheet, so the pointer is cleared and
    // nothing can use it afterwards.
    sheet = nullptr;
}

// Uses one enabled and one disabled child. Both must be disabled while the sheet is open, but only
// the first may be enabled again: the sheet has to restore the earlier state, not simply enable
// all children.
TEST_F(CustomizeTest, Sheet_DisablesTheFramesOtherChildrenWhileOpen)
{
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 100, 100, 200), frame, 4242));
    CWnd disabled;
    ASSERT_TRUE(
        disabled.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(100, 100, 200, 200), frame, 4243));
    ASSERT_NE(nullptr, OpenSheet());
    EXPECT_FALSE(view.IsWindowEnabled());
    // The toolbar is also a child of the frame but has to take the mouse while it is being
    // customised.
    EXPECT_TRUE(frame->toolBar.IsWindowEnabled());
    CloseSheet();
    EXPECT_TRUE(view.IsWindowEnabled());
    EXPECT_FALSE(disabled.IsWindowEnabled()) << "a window disabled before stays disabled";
    // The windows are destroyed here because their CWnd objects live on the stack and end with the
    // test.
    view.DestroyWindow();
    disabled.DestroyWindow();
}

// Floating bars sit in mini frames of their own, outside the frame's children. The pane's mini
// frame must be disabled like a child window, while that of the toolbar stays usable for
// customising.
TEST_F(CustomizeTest, Sheet_DisablesFloatingPanesButNotFloatingToolbarsWhileOpen)
{
    CLxDockingControlBar pane;
    ASSERT_TRUE(pane.CreatePaneAtRect(L"Notes", frame, CRect(0, 0, 160, 120), TRUE, 0x3102,
                                      WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
    pane.SetEnabledAlignment(kBarAlignAny);
    frame->DockControlBar(&pane);
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 460, 320), DockMethodUnknown, true));
    // The toolbar is given the ability to float before it is asked to float.
    frame->toolBar.SetAbilityFlags(kBarAbilityFloat);
    ASSERT_TRUE(frame->toolBar.FloatControlBar(CRect(200, 360, 400, 420), DockMethodUnknown, true));
    // The mini frames exist only once the bars float, so they are fetched after both calls and
    // checked before use.
    CLxMiniFrameWnd* paneFrame = pane.GetParentMiniFrame();
    CLxMiniFrameWnd* barFrame = frame->toolBar.GetParentMiniFrame();
    ASSERT_NE(nullptr, paneFrame);
    ASSERT_NE(nullptr, barFrame);
    ASSERT_NE(nullptr, OpenSheet());
    EXPECT_FALSE(paneFrame->IsWindowEnabled());
    EXPECT_TRUE(barFrame->IsWindowEnabled());
    CloseSheet();
    EXPECT_TRUE(paneFrame->IsWindowEnabled());
    EXPECT_TRUE(barFrame->IsWindowEnabled());
    pane.DestroyWindow();
}

// The names come from the frame services instead of an open sheet. One list keeps the ampersands,
// the other is made while a command is forbidden.
TEST_F(CustomizeTest, QuickCustomiseNames_ComeFromTheSheetsCatalogue)
{
    std::unique_ptr<CLxCommandNameList> names(
        LxCustomizeFrameServices().CreateCommandNames(frame, CLxCommandNames::KeepAmpersands));
    ASSERT_NE(nullptr, names);
    EXPECT_STREQ(L"&New", names->GetCommandName(ID_CT_NEW));
    EXPECT_STREQ(L"From Prompt", names->GetCommandName(ID_CT_NOTEXT));
    // The list is static and shared by the toolbars, so the command is in it only while the second
    // name list is being made.
    CLxToolBar::NonPermittedCommands.AddTail(ID_CT_SAVE);
    std::unique_ptr<CLxCommandNameList> permitted(LxCustomizeFrameServices().CreateCommandNames(frame, 0));
    // Clears the whole list at once, before the checks, so that a failing check cannot leave the
    // command forbidden for later tests. The names already made still lack it.
    CLxToolBar::NonPermittedCommands.RemoveAll();
    EXPECT_EQ(nullptr, permitted->GetCommandName(ID_CT_SAVE)) << "the sheet leaves out forbidden commands";
    EXPECT_STREQ(L"Open...", permitted->GetCommandName(ID_CT_OPEN));
}

namespace {

// Records the help context menu that the sheet asks the workspace for.
class HelpMenuWorkspace : public CLxWorkspace {
public:
    // Keeps what it was called with and shows no menu, so the test does not wait for a choice.
    void ShowHelpContextMenu(CWnd* window, DWORD_PTR data) override
    {
        ++shown;
        shownFor = window;
        table = reinterpret_cast<const DWORD*>(data);
    }

    int shown = 0;
    CWnd* shownFor = nullptr;
    // Points into the caller's table and copies nothing, so the test reads it while the sheet is
    // still open.
    const DWORD* table = nullptr;
};

} // namespace

// Sends WM_HELP for a control of the Commands page under three conditions. Only a window context
// together with the context-help flag leads to a popup; the other two must reach the frame
// instead. Both records are checked each time, so a request handled twice would fail.
TEST_F(CustomizeTest, Sheet_HelpOnAControlShowsItsPopupWithContextHelpElseTheFrameIsAsked)
{
    const struct Case {
        const char* name;
        UINT flags;
        int contextType;
        BOOL popup;
    } cases[] = {
        {"context help, a control", CLxToolbarCustomize::ContextHelp, HELPINFO_WINDOW, TRUE},
        {"context help, a menu item", CLxToolbarCustomize::ContextHelp, HELPINFO_MENUITEM, FALSE},
        {"no context help", 0, HELPINFO_WINDOW, FALSE},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, OpenSheet(c.flags)) << c.name;
        // The only flag used in these cases is ContextHelp, so a value other than 0 means that the
        // caption must have its help button.
        EXPECT_EQ(c.flags != 0, (sheet->GetExStyle() & WS_EX_CONTEXTHELP) != 0) << c.name;
        CWnd* commands = ShowPage(sheet->GetCommandsPage())->GetDlgItem(16602);
        ASSERT_NE(nullptr, commands) << c.name;
        // Opening the sheet has already written to the frame's log, so both records are cleared
        // just before the message is sent.
        CustomizeApp().helpCalls.clear();
        frame->log.clear();
        HELPINFO info = {};
        info.cbSize = sizeof(info);
        info.iContextType = c.contextType;
        info.iCtrlId = 16602;
        info.hItemHandle = commands->GetSafeHwnd();
        EXPECT_TRUE(sheet->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info))) << c.name;
        if (c.popup) {
            ASSERT_EQ(1u, CustomizeApp().helpCalls.size()) << c.name;
            // The help id is the control's id plus a fixed offset: 16602 + 0x41000 (266240) =
            // 282842.
            EXPECT_EQ(static_cast<DWORD_PTR>(16602 + 0x41000), CustomizeApp().helpCalls[0].first) << c.name;
            EXPECT_EQ(static_cast<UINT>(HELP_CONTEXTPOPUP), CustomizeApp().helpCalls[0].second) << c.name;
            EXPECT_EQ(L"", frame->log) << c.name;
        } else {
            EXPECT_TRUE(CustomizeApp().helpCalls.empty()) << c.name;
            EXPECT_EQ(L"help-0;", frame->log) << c.name;
        }
        CloseSheet();
    }
}

// Opens the sheet without and with context help. In the first case the workspace must not be
// asked; in the second it gets the sheet's window and a table of help ids, which is then walked to
// its end.
TEST_F(CustomizeTest, Sheet_ContextMenuAsksTheWorkspaceForTheHelpMenuOnlyWithContextHelp)
{
    HelpMenuWorkspace workspace;
    for (UINT flags : {0u, CLxToolbarCustomize::ContextHelp}) {
        ASSERT_NE(nullptr, OpenSheet(flags));
        // One workspace serves both passes, so its counter starts again with each of them.
        workspace.shown = 0;
        sheet->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(sheet->GetSafeHwnd()), MAKELPARAM(200, 200));
        if (flags == 0) {
            EXPECT_EQ(0, workspace.shown);
        } else {
            ASSERT_EQ(1, workspace.shown);
            // Compares window handles, because two CWnd pointers may differ and still stand for
            // the same window.
            EXPECT_EQ(sheet->GetSafeHwnd(), workspace.shownFor->GetSafeHwnd());
            ASSERT_NE(nullptr, workspace.table);
            // 35 pairs of control and help id (the categories list twice), then 0, 0.
            int pairs = 0;
            // Each pair takes two entries, the control at 2 * pairs and its help id after it. A
            // control id of 0 ends the table. Control 16601 must give 16601 + 266240 = 282841.
            while (workspace.table[2 * pairs] != 0) {
                EXPECT_EQ(workspace.table[2 * pairs] + 0x41000, workspace.table[2 * pairs + 1]) << pairs;
                ++pairs;
            }
            EXPECT_EQ(35, pairs);
            EXPECT_EQ(0u, workspace.table[2 * pairs + 1]);
            EXPECT_EQ(16601u, workspace.table[0]);
            // Pair 20 repeats the control of pair 0; the pairs count from 0, so pair 34 is the
            // last of the 35.
            EXPECT_EQ(16601u, workspace.table[2 * 20]);
            EXPECT_EQ(16657u, workspace.table[2 * 34]);
        }
        CloseSheet();
    }
}

// Checks the Help button's class, its place relative to Close and its picture on the screen, then
// opens a second sheet with the flag that takes the button away.
TEST_F(CustomizeTest, Sheet_HelpButtonIsTheLibraryButtonWithItsPictureBesideClose)
{
    ASSERT_NE(nullptr, OpenSheet());
    CWnd* help = sheet->GetDlgItem(IDHELP);
    ASSERT_NE(nullptr, help);
    auto* button = DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(help->GetSafeHwnd()));
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_TRUE(button->IsWindowEnabled());
    EXPECT_FALSE(button->textVisible);
    EXPECT_EQ(CSize(16, 16), button->imageSize);
    CRect helpRect;
    button->GetWindowRect(helpRect);
    // GetWindowRect gives screen coordinates; both rectangles are brought into the sheet's client
    // area so that they can be compared with each other and with the margins.
    sheet->ScreenToClient(helpRect);
    CRect closeRect;
    sheet->GetDlgItem(IDCANCEL)->GetWindowRect(closeRect);
    sheet->ScreenToClient(closeRect);
    CRect client;
    sheet->GetClientRect(client);
    EXPECT_EQ(client.left + 8, helpRect.left);
    EXPECT_EQ(closeRect.top - 4, helpRect.top);
    // The rectangle was measured before this call, so the button must already have the size its
    // content asks for.
    EXPECT_EQ(button->SizeToContent(TRUE), helpRect.Size());
    CRect both;
    EXPECT_FALSE(both.IntersectRect(helpRect, closeRect));
    EXPECT_TRUE(client.PtInRect(helpRect.TopLeft()) && helpRect.bottom <= client.bottom);

    // The picture is the blue disc with its white question mark.
    sheet->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    PumpCustomize(30);
    TestSurface surface(helpRect.Width(), helpRect.Height());
    surface.CopyFromWindow(button->GetSafeHwnd());
    int blue = 0;
    for (int y = 0; y < helpRect.Height(); ++y)
        for (int x = 0; x < helpRect.Width(); ++x) {
            const COLORREF c = surface.Color(x, y);
            // Strong blue with little red counts: RGB(30, 90, 200) does, while white, with red at
            // 255, does not.
            blue += GetBValue(c) >= 150 && GetRValue(c) < 100 ? 1 : 0;
        }
    // The picture has 16 x 16 = 256 pixels. The limit leaves room for the corners outside the disc
    // and for the white mark in it.
    EXPECT_GT(blue, 60);
    CloseSheet();

    ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::NoHelp));
    help = sheet->GetDlgItem(IDHELP);
    ASSERT_NE(nullptr, help);
    // With NoHelp the control still exists, so it has to be both hidden and disabled; hiding alone
    // would not disable it.
    EXPECT_FALSE(help->IsWindowVisible());
    EXPECT_FALSE(help->IsWindowEnabled());
}

// Opens the same sheet under two looks with the styled dialogs on and compares the outer heights.
// The looks differ only in whether they draw the frame themselves, so the difference must be
// exactly one small caption.
TEST_F(CustomizeTest, Sheet_GrowsByTheCloseRowLessTheSmallCaptionUnderAStyledOwnFrame)
{
    lxtest::Restore keepStyledBuiltInDialogs(g_globalUiData.styledBuiltInDialogs);
    CRuntimeClass* look = CLxVisualManager::GetInstance()->GetRuntimeClass();
    g_globalUiData.styledBuiltInDialogs = TRUE;
    CRuntimeClass* const looks[] = {RUNTIME_CLASS(CLxVisualManager), RUNTIME_CLASS(COwnFrameLook)};
    int heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The look has to be set before the sheet opens, since the height is taken from the newly
        // opened sheet.
        CLxVisualManager::SetDefaultManager(looks[i]);
        ASSERT_NE(nullptr, OpenSheet()) << i;
        CRect window;
        sheet->GetWindowRect(window);
        heights[i] = window.Height();
        CloseSheet();
    }
    // Put back by hand, because the guard above restores only the styled-dialogs switch.
    CLxVisualManager::SetDefaultManager(look);
    // With a small caption of 23 pixels, a sheet 430 high under the first look must be 407 high
    // under the second.
    EXPECT_EQ(heights[0] - ::GetSystemMetrics(SM_CYSMCAPTION), heights[1]);
}

// Walks the sheet's direct children to find the lowest visible edge, then compares it and the
// Close button with the bottom of the client area. Controls that are cut off and an empty band
// below the buttons are both caught.
TEST_F(CustomizeTest, Sheet_EndsJustBelowItsCloseRowWithEveryControlInside)
{
    ASSERT_NE(nullptr, OpenSheet());
    CRect client;
    sheet->GetClientRect(client);
    int lowest = client.top;
    for (CWnd* child = sheet->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // Hidden controls may lie anywhere and must not count towards the lowest edge.
        if (!child->IsWindowVisible())
            continue;
        CRect rect;
        child->GetWindowRect(rect);
        sheet->ScreenToClient(rect);
        CRect inside;
        inside.IntersectRect(rect, client);
        // A rectangle equals its intersection with the client area only when it lies wholly
        // inside. In a client area 400 wide, a control from 390 to 410 would be cut to 390 to 400
        // and fail.
        EXPECT_EQ(rect, inside) << child->GetDlgCtrlID() << " lies inside";
        // The cast is needed because rect.bottom is a LONG and std::max wants two values of the
        // same type.
        lowest = std::max(lowest, static_cast<int>(rect.bottom));
    }
    CRect closeRect;
    sheet->GetDlgItem(IDCANCEL)->GetWindowRect(closeRect);
    sheet->ScreenToClient(closeRect);
    CRect tabs;
    ::GetWindowRect(sheet->GetTabControl(), tabs);
    sheet->ScreenToClient(tabs);
    // The buttons may touch the tab control's lower edge but must not overlap it.
    EXPECT_GE(closeRect.top, tabs.bottom);
    // Close and Help make the last row: under it only the margin of the row's height plus 16, no blank band.
    EXPECT_LE(client.bottom - lowest, 12);
    // Together with the limit above this fixes the layout: Close ends 12 pixels above the bottom,
    // and no visible control ends higher than that as the lowest one.
    EXPECT_EQ(client.bottom - 12, closeRect.bottom);
    CloseSheet();
}
