// The main frame through a document template: start-up with the stand-ins, commands, panes, a picture.
#include "framework/Pch.h"
#include "app/About.h"
#include "app/App.h"
#include "app/Banner.h"
#include "app/FolderPane.h"
#include "app/MainFrm.h"
#include "app/MainFrmPanes.h"
#include "app/Resource.h"
#include "framework/DocTemplate.h"
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MboxReader.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/LayoutCheck.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The frame with what it would ask or open recorded instead.
class CRecordingMainFrame : public CAnsweringMainFrame {
    DECLARE_DYNCREATE(CRecordingMainFrame)
public:
    // What the overridden steps would have done, in call order, each entry closed by a semicolon.
    // A test compares the whole string, so an extra step or a wrong order fails as well as a
    // missing one.
    std::wstring log;
    // The answer of the add step: false stands for a cancelled choice, which leaves the mailboxes
    // as they are; true lets the add go on to RunAddScan.
    bool addChosen = false;

protected:
    int AskYesNo(const CString& question) override
    {
        log += L"ask:" + std::wstring(question) + L";";
        return CAnsweringMainFrame::AskYesNo(question);
    }
    void OpenWithShell(const CString& target) override { log += L"open:" + std::wstring(target) + L";"; }
    bool ChooseAddRequest(AddMboxRequest&) override
    {
        log += L"add;";
        return addChosen;
    }
    // Stands in for the scan: one mailbox under one folder node.
    void RunAddScan(AddMboxRequest&) override
    {
        // The inner InsertItem runs first and gives the parent, so one scan leaves two tree items,
        // "Mail" and "Inbox" below it, and one list entry.
        CTreeCtrl* tree = GetFolderTree();
        auto* entry = new ST_ADD_FILE_MBOX_INFO;
        entry->m_hTreeItem = tree->InsertItem(L"Inbox", tree->InsertItem(L"Mail"));
        m_mailboxes.m_pList->AddTail(entry);
    }
    void RunExportDialog() override { log += L"export;"; }
    void RunAboutDialog() override { log += L"about;"; }

public:
    // The pane sizes kept between two frames, as the registry keeps them between two runs.
    static MainPaneSizes keptSizes;
    // Counts the stores, so that a test can tell sizes stored once from sizes stored again or not
    // at all.
    static int storeCount;

protected:
    MainPaneSizes LoadPaneSizes() override { return keptSizes; }
    void StorePaneSizes(const MainPaneSizes& sizes) override
    {
        keptSizes = sizes;
        ++storeCount;
    }
};

MainPaneSizes CRecordingMainFrame::keptSizes;
int CRecordingMainFrame::storeCount = 0;

IMPLEMENT_DYNCREATE(CRecordingMainFrame, CAnsweringMainFrame)

// The frame on a screen of 8 bits per pixel.
class CLowColourMainFrame : public CRecordingMainFrame {
    DECLARE_DYNCREATE(CLowColourMainFrame)

protected:
    int ScreenColorDepth() override { return 8; }
};

IMPLEMENT_DYNCREATE(CLowColourMainFrame, CRecordingMainFrame)

class MainFrameTest : public MainFrameFixture {
protected:
    // Set in the constructor because the base SetUp already pumps messages: the frame's first idle
    // passes must run with counts 0 and 1.
    MainFrameTest() { lastIdleCount = 1; }
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only returns from that function. This wrapper stops
        // here too, before the cast below works on a frame that was not made.
        ASSERT_NO_FATAL_FAILURE(MainFrameFixture::SetUp());
        // The cast holds because FrameClass names CRecordingMainFrame or a class derived from it,
        // and the base SetUp has checked the made window against that class.
        frame = static_cast<CRecordingMainFrame*>(mainFrame);
    }
    void TearDown() override
    {
        // The frame must close first: closing stores its pane sizes in the static members, so a
        // reset before this call would be overwritten and the next test would start with this
        // one's sizes.
        MainFrameFixture::TearDown();
        ::SetEnvironmentVariableW(L"LX_OUTLOOK_UNUSABLE", nullptr);
        CRecordingMainFrame::keptSizes = MainPaneSizes();
        CRecordingMainFrame::storeCount = 0;
    }
    CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CRecordingMainFrame); }
    COutlookDllLoader* OutlookLoader() override { return &loader; }
    std::wstring Messages() const
    {
        // Each message gets a closing bar: none gives an empty string, one gives "text|", and a
        // message shown twice gives "text|text|", which fails a comparison with one.
        std::wstring all;
        for (const std::wstring& text : AppTestApp().m_messages)
            all += text + L"|";
        return all;
    }

    COutlookDllLoader loader{true};
    CRecordingMainFrame* frame = nullptr;
};

TEST_F(MainFrameTest, StartupWithOutlookUsableOpensTheTempStoreThenTheAddStep)
{
    // The loader must be loaded before Startup, which otherwise reports a load error in place of
    // opening the store.
    ASSERT_TRUE(loader.LoadFrom(GetProgramFolder(), false));
    // A preview shown before start-up is cleared: its header fields go.
    CStringList names;
    names.AddTail(L"a.pdf");
    frame->GetPreviewView()->SetHeaderFields(L"Subject", L"From", L"To", L"Date", names);
    ASSERT_TRUE(frame->GetPreviewView()->GetPreviewDialog().GetDlgItem(IDC_PREVIEW_SUBJECT)->IsWindowVisible());
    frame->Startup();
    EXPECT_FALSE(frame->GetPreviewView()->GetPreviewDialog().GetDlgItem(IDC_PREVIEW_SUBJECT)->IsWindowVisible());
    EXPECT_FALSE(frame->GetPreviewView()->GetPreviewDialog().GetDlgItem(IDC_PREVIEW_ATTACHMENTS)->IsWindowVisible());
    EXPECT_EQ(L"", Messages());
    EXPECT_EQ(L"add;", frame->log);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString(kTovraneAppTitle), title);
    CString error;
    EXPECT_TRUE(frame->GetTempStore().OpenTempStore(GetTempFolder() + L"\\QMboxTrevolan.Pst", error))
        << error.GetString();
}

TEST_F(MainFrameTest, StartupShowsTheReasonOfAnUnusableOutlookOrTheMissingLibrary)
{
    // Null: the library is missing, and its load error is the reason.
    const wchar_t* const reasons[] = {L"Outlook 2000 is too old.", nullptr};
    for (const wchar_t* reason : reasons) {
        // Both rounds use the same frame and application, so what the first recorded is cleared
        // before the second.
        AppTestApp().m_messages.clear();
        frame->log.clear();
        // A loader of its own for each round keeps the successful load of the first round out of
        // the second, which needs a loader that has failed.
        COutlookDllLoader own(true);
        if (reason != nullptr) {
            ASSERT_TRUE(own.LoadFrom(GetProgramFolder(), false));
            ::SetEnvironmentVariableW(L"LX_OUTLOOK_UNUSABLE", reason);
        } else {
            EXPECT_FALSE(own.LoadFrom(GetProgramFolder() + L"\\no-such-folder", false));
        }
        frame->m_pOutlookLoader = &own;
        frame->Startup();
        // The frame holds a plain pointer, and own goes at the end of the round, so the fixture's
        // loader, which outlives the round, is put back.
        frame->m_pOutlookLoader = &loader;
        ::SetEnvironmentVariableW(L"LX_OUTLOOK_UNUSABLE", nullptr);
        const std::wstring expected = reason != nullptr ? std::wstring(reason) : std::wstring(own.LoadError());
        // Guards the next check: with an empty load error the expected text would be just "|", and
        // a message without any reason would pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(expected + L"|", Messages());
        EXPECT_EQ(L"add;", frame->log);
    }
}

TEST(OutlookDllLoader, LoadErrorNamesTheLibraryAndAsksToVerifyIt)
{
    // An empty system text is replaced by the sentence about the file that could not be found. A
    // given text, such as "Gone." below, takes that sentence's place, and the advice in brackets
    // follows either one.
    EXPECT_EQ(CString(L"Failed to load \"QuillmarOutlookDll.dll\" because the specified file could not be found. "
                      L"(Please verify \"QuillmarOutlookDll.dll\" in program file or reinstall the software)"),
              COutlookDllLoader::ComposeLoadError(CString()));
    EXPECT_EQ(CString(L"Gone. (Please verify \"QuillmarOutlookDll.dll\" in program file or reinstall the software)"),
              COutlookDllLoader::ComposeLoadError(L"Gone."));
    COutlookDllLoader missing(true);
    EXPECT_FALSE(missing.LoadFrom(L"C:\\no-such-folder", false));
    CString reason;
    // After a failed load CheckOutlook fails too and hands back the load error as its reason,
    // which is how the start-up message gets its text.
    EXPECT_FALSE(missing.CheckOutlook(reason));
    EXPECT_EQ(missing.LoadError(), reason);
    EXPECT_NE(-1, reason.Find(L"QuillmarOutlookDll.dll"));
}

TEST_F(MainFrameTest, CommandsReachTheirHandlers)
{
    struct Case {
        UINT id;
        std::wstring log;
    };
    const std::wstring ask = L"ask:Are you sure you want to close the application?;";
    CTreeCtrl* tree = frame->GetFolderTree();
    // Export is disabled until a top-level node has a child, so without these two nodes its case
    // would log nothing.
    tree->InsertItem(L"Inbox", tree->InsertItem(L"Mail"));
    const Case cases[] = {
        {ID_ADD_MBOX, L"add;"},     {ID_EXPORT_ITEMS, L"export;"},
        {ID_ABOUT_MBOX, L"about;"}, {ID_HOME_PAGE, L"open:" + std::wstring(kTovraneHomePage) + L";"},
        {ID_FILE_EXIT, ask},        {ID_UNUSED_COMMAND1, L""},
    };
    for (const Case& c : cases) {
        frame->log.clear();
        // SendMessage returns after the handler has run, so the log can be compared at once
        // without pumping messages.
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(c.log, frame->log) << c.id;
    }
    frame->log.clear();
    tree->DeleteAllItems();
    frame->SendMessage(WM_COMMAND, ID_EXPORT_ITEMS, 0);
    EXPECT_EQ(L"", frame->log) << "a disabled Export does not run";
    ::SendMessageW(handle, WM_CLOSE, 0, 0);
    // The close box asks the same question as the Exit command. The fixture's answer is still IDNO
    // here, so the window must survive both.
    EXPECT_EQ(ask, frame->log);
    EXPECT_TRUE(::IsWindow(handle)) << "No keeps the program running";
}

namespace {

// Runs the posted messages as the program's message loop does, its pre-translation first.
void PumpThroughProgramLoop()
{
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        // PM_NOREMOVE only looks: the message stays queued for PumpMessage, which takes it out and
        // runs the pre-translation. PumpMessage is therefore called only while something waits,
        // and its false result ends the pumping.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AppTestApp().PumpMessage())
                return;
        }
        ::Sleep(10);
    }
}

// The focus is read anew for each key, so a key goes to the window that the one before it moved
// the focus to. The key is posted, not sent, because a sent message would bypass the queue and
// with it the pre-translation.
void PostKeyToFocus(UINT message, WPARAM key, LPARAM data)
{
    ::PostMessageW(::GetFocus(), message, key, data);
    PumpThroughProgramLoop();
}

} // namespace

TEST_F(MainFrameTest, MenuBarOpensFromTheKeyboardAndItsCommandsReachTheirHandlers)
{
    // Keys after Alt: to the title, into its menu (Down opens it on its first item), Enter.
    struct Case {
        // Pressed one after the other once Alt has put the focus on the menu bar; title is the
        // index of the menu bar button whose menu must then be open.
        std::vector<WPARAM> keys;
        int title;
        std::wstring log;
    };
    const Case cases[] = {
        // From "&File" Left wraps to "&Help", whose first item is "About".
        {{VK_LEFT, VK_DOWN}, 2, L"about;"},
        // Up from "Add" wraps to "E&xit", which asks first.
        {{VK_DOWN, VK_UP}, 0, L"ask:Are you sure you want to close the application?;"},
    };
    CLxPopupMenu::AnimationType = 0;
    frame->SetForegroundWindow();
    for (const Case& c : cases) {
        frame->log.clear();
        // Gives both cases the same starting point; the first case leaves the focus wherever its
        // menu command put it.
        frame->GetFolderView()->SetFocus();
        // The last argument follows the Windows keystroke layout: repeat count 1, scan code 0x38,
        // and bit 29 for Alt held down. In the release below, bits 31 and 30 say that the key goes
        // up and was down before.
        PostKeyToFocus(WM_SYSKEYDOWN, VK_MENU, 0x20380001);
        PostKeyToFocus(WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0380001u));
        // Stops the test if Alt did not move the focus, since the arrow keys would then go to the
        // folder pane and the later failures would mislead.
        ASSERT_EQ(frame->GetMenuBar().GetSafeHwnd(), ::GetFocus());
        for (WPARAM key : c.keys)
            PostKeyToFocus(WM_KEYDOWN, key, 0);
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        ASSERT_NE(nullptr, menu);
        // Ties the open menu to its title: Left from button 0 wraps to button 2 of the three,
        // while Down opens the menu of button 0 itself.
        EXPECT_EQ(frame->GetMenuBar().GetButton(c.title), menu->GetParentButton());
        PostKeyToFocus(WM_KEYDOWN, VK_RETURN, 0x001C0001);
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
        EXPECT_EQ(c.log, frame->log);
        EXPECT_TRUE(::IsWindow(handle)) << "No keeps the program running";
    }
}

TEST_F(MainFrameTest, HelpOpensTheFileBesideTheProgramOrSaysItIsMissing)
{
    const CString path = GetProgramFolder() + L"\\QuillmarMBOXConverter.chm";
    ::DeleteFileW(path);
    frame->SendMessage(WM_COMMAND, ID_HELP_FILE, 0);
    EXPECT_EQ(L"Help file not found please reinstall the software.|", Messages());
    // The missing file is reported and nothing is handed to the shell.
    EXPECT_EQ(L"", frame->log);
    // An empty file is enough, as the command goes by the file's presence. It is deleted again
    // before the last check, so a failed check leaves no file behind for another run.
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
    frame->SendMessage(WM_COMMAND, ID_HELP_FILE, 0);
    ::DeleteFileW(path);
    EXPECT_EQ(L"open:" + std::wstring(path) + L";", frame->log);
}

TEST_F(MainFrameTest, ExportIsEnabledOnlyWhenATopLevelFolderHasChildren)
{
    CTreeCtrl* tree = frame->GetFolderTree();
    ASSERT_NE(nullptr, tree);
    EXPECT_FALSE(frame->ExportEnabled());
    // A top-level node alone is not enough: it stands for no folder to export until the next node
    // is put below it. Deleting the items turns the answer back, so it follows the tree's present
    // state.
    HTREEITEM top = tree->InsertItem(L"Mail");
    EXPECT_FALSE(frame->ExportEnabled());
    tree->InsertItem(L"Inbox", top);
    EXPECT_TRUE(frame->ExportEnabled());
    tree->DeleteAllItems();
    EXPECT_FALSE(frame->ExportEnabled());
}

TEST_F(MainFrameTest, BarsAndPanesStandWhereTheFrameLaysThemOut)
{
    CWnd* toolBar = &frame->GetToolBar();
    CWnd* status = &frame->GetStatusBar();
    ASSERT_NE(nullptr, frame->GetFolderView());
    ASSERT_NE(nullptr, frame->GetItemView());
    ASSERT_NE(nullptr, frame->GetPreviewView());
    EXPECT_EQ(nullptr, ::GetMenu(handle)) << "the library's menu bar replaces the Windows menu";
    EXPECT_EQ(3, frame->GetMenuBar().GetCount());
    EXPECT_EQ(5, frame->GetToolBar().GetCount());
    EXPECT_EQ(4, frame->GetStatusBar().GetCount());
    CRect client, tool, strip, folder;
    frame->GetClientRect(client);
    toolBar->GetWindowRect(tool);
    status->GetWindowRect(strip);
    frame->GetFolderView()->GetWindowRect(folder);
    // GetWindowRect gives screen positions. The rectangles are brought into the frame's client
    // coordinates so that they can be compared with the client rectangle and with one another.
    frame->ScreenToClient(tool);
    frame->ScreenToClient(strip);
    frame->ScreenToClient(folder);
    CRect menu;
    frame->GetMenuBar().GetWindowRect(menu);
    frame->ScreenToClient(menu);
    EXPECT_EQ(0, menu.top);
    EXPECT_EQ(client.Width(), menu.Width());
    EXPECT_EQ(menu.bottom, tool.top);
    EXPECT_EQ(client.bottom, strip.bottom);
    int width = 0, minimum = 0;
    frame->GetOuterSplitter().GetColumnInfo(0, width, minimum);
    // Nothing is kept from an earlier frame here, because TearDown resets keptSizes, so the folder
    // column has its start width.
    EXPECT_EQ(300, width);
    EXPECT_LE(tool.bottom, folder.top);
    EXPECT_LE(folder.bottom, strip.top);
    // Hiding the status bar gives its room to the panes; showing it takes the room back.
    const int gap = strip.top - folder.bottom;
    // The command toggles the bar, so the order of the values matters: the first pass hides it and
    // the pane's bottom moves to client.bottom - gap, the second shows it and the bottom returns
    // to strip.top - gap.
    for (const bool shown : {false, true}) {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUSBAR, 0), 0);
        PumpAppMessages(20);
        EXPECT_EQ(shown, status->IsWindowVisible() != FALSE);
        frame->GetFolderView()->GetWindowRect(folder);
        frame->ScreenToClient(folder);
        EXPECT_EQ((shown ? strip.top : client.bottom) - gap, folder.bottom) << (shown ? "shown" : "hidden");
    }
}

TEST_F(MainFrameTest, FolderPanePlacesTreeAndBannerUnderItsCaption)
{
    CSCFolderView* view = frame->GetFolderView();
    ASSERT_TRUE(view->IsCreated());
    // The message is sent by hand with a client size of 300 x 400, so the layout can be checked
    // against fixed numbers whatever size the frame has given the pane.
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 400));
    CRect tree, banner;
    view->GetTree().GetWindowRect(tree);
    view->GetBanner().GetWindowRect(banner);
    view->ScreenToClient(tree);
    view->ScreenToClient(banner);
    // The tree ends at 27 + 273 = 300. The banner starts 10 below that, is 80 high, and ends at
    // 390, which leaves 10 of the 400 rows below it.
    EXPECT_EQ(CRect(2, 27, 300, 27 + 273), tree);
    EXPECT_EQ(CRect(10, 310, 310, 390), banner);
    int top = 0, bottom = 0;
    // The two lines stand 3 pixels in from the banner's edges: row 3 from the top, and 80 - 3 = 77
    // at the bottom.
    CDlgBaner::LineRows(CRect(0, 0, 300, 80), top, bottom);
    EXPECT_EQ(3, top);
    EXPECT_EQ(77, bottom);
}

TEST(PaneCaption, BandColourTextAndWindowColourBelow)
{
    // The starting colour is one that the caption does not use, so a pixel left unpainted cannot
    // pass for the band or for the window colour.
    TestSurface surface(300, 60, RGB(1, 2, 3));
    CSCPaneView::DrawPaneCaption(&surface.Dc(), CRect(0, 0, 300, 60), 25, L"Folder List");
    // A band 25 high covers rows 0 to 24. Row 24 is sampled at the last column and row 25 just
    // below the band, so a band one row too high or too low fails.
    EXPECT_EQ(RGB(0, 128, 192), surface.Color(2, 2));
    EXPECT_EQ(RGB(0, 128, 192), surface.Color(299, 24));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), surface.Color(2, 25));
    int white = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 8; x < 267; ++x)
            white += surface.Color(x, y) == RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 20) << "the caption text is white";
    for (int y = 0; y < 25; ++y)
        EXPECT_NE(RGB(255, 255, 255), surface.Color(3, y)) << "nothing left of the 8-pixel margin";
    surface.SavePng("pane_caption");
}

TEST(PaneCaption, TextIsDrawnInTheFontTheDeviceContextHolds)
{
    // A font much wider than the library's regular font, so the two give clearly different text widths.
    CFont wide;
    // Without antialiasing the text pixels have exactly the text colour. The scan below compares
    // with pure white, so blended edges would be missed and the measured width would come out too
    // small.
    ASSERT_TRUE(wide.CreateFont(-16, 14, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial"));
    TestSurface surface(400, 60, RGB(1, 2, 3));
    CFont* old = surface.Dc().SelectObject(&wide);
    const int expected = surface.Dc().GetTextExtent(CString(L"Folder List")).cx;
    CSCPaneView::DrawPaneCaption(&surface.Dc(), CRect(0, 0, 400, 60), 25, L"Folder List");
    EXPECT_EQ(static_cast<HGDIOBJ>(static_cast<HFONT>(wide)), ::GetCurrentObject(surface.Dc().GetSafeHdc(), OBJ_FONT))
        << "the caption leaves the device context's font selected";
    surface.Dc().SelectObject(old);
    int left = -1, right = -1;
    // Finds the first and last columns of the band that hold white: left keeps its first hit,
    // right moves on with each later one. Both stay -1 when no text was drawn, which the check
    // after the loop catches.
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 25; ++y)
            if (surface.Color(x, y) == RGB(255, 255, 255)) {
                left = left < 0 ? x : left;
                right = x;
            }
    ASSERT_GE(left, 8);
    CClientDC screen(nullptr);
    CFont* screenOld = screen.SelectObject(&g_globalUiData.regularFont);
    const int regular = screen.GetTextExtent(CString(L"Folder List")).cx;
    screen.SelectObject(screenOld);
    // Keeps the test able to tell the fonts apart. With expected more than regular + 20, the lower
    // bound expected - 10 lies above regular + 10, so text drawn in the regular font falls short
    // of it.
    ASSERT_GT(expected, regular + 20) << "the test font must be clearly wider than the regular font";
    EXPECT_GT(right - left + 1, expected - 10) << "white text " << right - left + 1 << " px wide, the DC's font gives "
                                               << expected << ", the regular font " << regular;
    EXPECT_LE(right - left + 1, expected + 2);
}

TEST(AboutBox, LinesFollowTheClientHeight)
{
    int top = 0, bottom = 0;
    CDlgAbout::LineRows(CRect(0, 0, 435, 341), top, bottom);
    // For a height of 341 the halving drops the remainder: 170 + 10 = 180 for the top line, and
    // 341 - 50 = 291 for the bottom one.
    EXPECT_EQ(341 / 2 + 10, top);
    EXPECT_EQ(341 - 50, bottom);
}

TEST_F(MainFrameTest, PictureOfTheMainWindow)
{
    CRect window;
    frame->GetWindowRect(window);
    TestSurface surface(window.Width(), window.Height());
    PrintFrame(surface, window);
    EXPECT_TRUE(surface.SavePng("main_window"));
    CRect folder;
    frame->GetFolderView()->GetWindowRect(folder);
    // Screen positions become picture positions by taking off the window's corner. Four pixels in
    // lies within the band, left of where the caption text begins.
    const CPoint band(folder.left - window.left + 4, folder.top - window.top + 4);
    EXPECT_EQ(RGB(0, 128, 192), surface.Color(band.x, band.y)) << "the folder pane's caption band";
    // The library's menu bar paints its row: bar face behind the titles, and dark title text on it.
    CRect menuBar;
    frame->GetMenuBar().GetClientRect(menuBar);
    frame->GetMenuBar().ClientToScreen(menuBar);
    menuBar.OffsetRect(-window.left, -window.top);
    // PrintFrame fills the surface with magenta first, so a count of zero means that every pixel
    // of this rectangle was painted.
    EXPECT_EQ(0, surface.CountColor(menuBar, RGB(255, 0, 255))) << "nothing of the menu bar's client is left unpainted";
    CRect title = frame->GetMenuBar().GetButton(0)->m_rect;
    // A button's rectangle is relative to the menu bar's client area, so the bar's place in the
    // picture is added to it.
    title.OffsetRect(menuBar.TopLeft());
    EXPECT_GT(surface.CountColor(title, RGB(0, 0, 0)), 10) << "the \"File\" title's text";
}

// The menu bar and the toolbar stand at the top with a bottom border: the look draws its dark row along their
// bottom edge. The status bar stands at the bottom; its border bits are dropped when it is made.
TEST_F(MainFrameTest, BarsCarryTheirDockingEdgeAndBorderStyle)
{
    struct Bar {
        const char* name;
        CLxControlBar* bar;
        DWORD style;
    };
    const Bar bars[] = {{"menu bar", &frame->GetMenuBar(), 0x2800},
                        {"toolbar", &frame->GetToolBar(), 0x2800},
                        {"status bar", &frame->GetStatusBar(), 0x8000}};
    CRect window;
    frame->GetWindowRect(window);
    TestSurface surface(window.Width(), window.Height());
    PrintFrame(surface, window);
    // The frame's picture holds client areas only; the bars' borders and grippers are non-client.
    for (const Bar& b : bars) {
        CRect rect;
        b.bar->GetWindowRect(rect);
        const HDC hdc = surface.Dc().GetSafeHdc();
        // A bar draws its border from its own corner at (0, 0), so the origin is moved there and
        // the drawing clipped to its size. The state must be restored after each bar:
        // IntersectClipRect can only shrink the clip, and the next bar would be left with the
        // overlap of both.
        const int saved = ::SaveDC(hdc);
        ::SetViewportOrgEx(hdc, rect.left - window.left, rect.top - window.top, nullptr);
        ::IntersectClipRect(hdc, 0, 0, rect.Width(), rect.Height());
        b.bar->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(hdc), PRF_NONCLIENT);
        ::RestoreDC(hdc, saved);
    }
    surface.SavePng("main_window_bars");
    const COLORREF dark = g_globalUiData.barShadowColor;
    for (const Bar& b : bars) {
        // The mask keeps the second byte, so lower style bits play no part. A status bar that
        // still had its border bits would differ from 0x8000.
        EXPECT_EQ(b.style, b.bar->GetBarStyle() & 0xFF00) << b.name;
        CRect rect;
        b.bar->GetWindowRect(rect);
        rect.OffsetRect(-window.left, -window.top);
        if (b.style != 0x2800) {
            EXPECT_EQ(0, surface.CountColor(rect, RGB(255, 0, 255))) << b.name << " painted whole";
            continue;
        }
        // The bottom border row stops one pixel short of the right edge.
        EXPECT_EQ(1, surface.CountColor(rect, RGB(255, 0, 255))) << b.name << " painted whole";
        EXPECT_EQ(RGB(255, 0, 255), surface.Color(rect.right - 1, rect.bottom - 1)) << b.name;
        // Samples near the left end, in the middle, and at right - 2, the last column that the
        // border row reaches.
        for (const int x : {rect.left + 1, rect.CenterPoint().x, rect.right - 2})
            EXPECT_EQ(dark, surface.Color(x, rect.bottom - 1)) << b.name << " bottom row at " << x;
        // One row up the dark colour must be gone, so the border is one pixel thick at that place.
        EXPECT_NE(dark, surface.Color(rect.right - 2, rect.bottom - 2)) << b.name << " one row up";
    }
}

// The second of two processes finds the mutex taken: the test starts itself again for that one case.
TEST(SingleInstance, SecondProcessFindsTheMutexTaken)
{
    wchar_t child[8] = L"";
    // The variable marks the child process. A set value gives a length above 0, and the test then
    // steps aside, so a child can never start another child.
    if (::GetEnvironmentVariableW(L"LX_INSTANCE_CHILD", child, 8) > 0)
        GTEST_SKIP() << "run by the parent process only";
    ProbeInstanceMutex();
    // Error 0 means that this process made the mutex. If another instance already held it, the
    // child's result would prove nothing.
    ASSERT_EQ(0u, InstanceMutexError());
    wchar_t exe[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // The path is quoted because it may contain spaces. The filter limits the child to the one
    // test that expects the mutex to be taken.
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=SingleInstanceChild.*";
    ::SetEnvironmentVariableW(L"LX_INSTANCE_CHILD", L"1");
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant. The child inherits the environment as it is at this call, which is why the
    // variable is set just before and cleared just after.
    const BOOL started = ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(L"LX_INSTANCE_CHILD", nullptr);
    ASSERT_TRUE(started);
    ::WaitForSingleObject(pi.hProcess, 60000);
    // Starts at a value other than 0, so a failed query counts as a failure. A child still running
    // after the 60 seconds also gives a code other than 0.
    DWORD code = 99;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    // The mutex stays open until the child has ended or the wait has run out. Closed earlier, it
    // could vanish before the child looks, and the child would make it afresh.
    CloseInstanceMutex();
    EXPECT_EQ(0u, code) << "the child process did not see the mutex taken";
}

TEST(SingleInstanceChild, SeesTheMutexTaken)
{
    wchar_t child[8] = L"";
    // In an ordinary run no parent holds the mutex, so the expectation below would not hold.
    if (::GetEnvironmentVariableW(L"LX_INSTANCE_CHILD", child, 8) == 0)
        GTEST_SKIP() << "run as the second process only";
    ProbeInstanceMutex();
    // Windows still opens an existing named mutex but leaves this error code, which is how a
    // second instance knows that it is not the first.
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), InstanceMutexError());
    CloseInstanceMutex();
}

} // namespace

namespace {

TEST_F(MainFrameTest, SelectingAFolderNodeFindsItsMailboxReader)
{
    CTreeCtrl* tree = frame->GetFolderTree();
    HTREEITEM top = tree->InsertItem(L"Mail");
    HTREEITEM inbox = tree->InsertItem(L"Inbox", top);
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_pReader = new MboxReader;
    // The tree item is the link between the selection and the reader: "Inbox" is found in this
    // entry, while "Mail" is in no entry and gives null.
    entry->m_hTreeItem = inbox;
    frame->GetMailboxSet().m_pList->AddTail(entry);
    tree->SelectItem(inbox);
    EXPECT_EQ(entry->m_pReader, frame->GetCurrentReader());
    tree->SelectItem(top);
    EXPECT_EQ(nullptr, frame->GetCurrentReader()) << "a node that stands for no mailbox";
    frame->ClearMailboxList();
    EXPECT_TRUE(frame->GetMailboxSet().m_pList->IsEmpty());
}

TEST_F(MainFrameTest, AboutBoxCaptionTextsAndLinks)
{
    CDlgAbout dlg(frame);
    // Created without a modal loop, so the test can read the controls and then destroy the window
    // itself.
    ASSERT_TRUE(dlg.Create(IDD_ABOUT, frame));
    CString text;
    dlg.GetWindowText(text);
    EXPECT_EQ(CString(L"About ") + kTovraneAppTitle, text);
    dlg.m_wndName.GetWindowText(text);
    EXPECT_EQ(CString(kTovraneAppTitle), text);
    struct Link {
        // A reference, since the table has to reach the dialog's own button and not a copy of it.
        CLxURLLinkButton& button;
        const wchar_t* address;
        const wchar_t* prefix;
    };
    const Link links[] = {{dlg.m_wndWebLink, kAboutWebAddress, L""},
                          {dlg.m_wndSupportLink, kAboutSupportMail, L"mailto:"},
                          {dlg.m_wndSalesLink, kAboutSalesMail, L"mailto:"}};
    for (const Link& link : links) {
        link.button.GetWindowText(text);
        EXPECT_EQ(CString(link.address), text);
        EXPECT_EQ(CString(link.address), link.button.url);
        // The prefix is kept apart from the address, so a mail link shows the bare address while
        // "mailto:" is held separately for opening it.
        EXPECT_EQ(CString(link.prefix), link.button.urlPrefix);
    }
    dlg.DestroyWindow();
}

} // namespace

namespace {

TEST_F(MainFrameTest, FinishingAddReplacesTheMailboxesAndCancellingKeepsThem)
{
    CTreeCtrl* tree = frame->GetFolderTree();
    CMailboxEntryList* list = frame->GetMailboxSet().m_pList;
    frame->addChosen = true;
    // The second round shows the replacing: had the first mailboxes stayed, there would be 2
    // entries and 4 tree items in place of 1 and 2.
    for (int round = 0; round < 2; ++round) {
        frame->SendMessage(WM_COMMAND, ID_ADD_MBOX, 0);
        EXPECT_EQ(1, list->GetCount());
        EXPECT_EQ(2u, tree->GetCount());
    }
    const HTREEITEM kept = list->GetHead()->m_hTreeItem;
    frame->addChosen = false;
    frame->SendMessage(WM_COMMAND, ID_ADD_MBOX, 0);
    EXPECT_EQ(1, list->GetCount());
    // The same tree item as before the cancelled add: equal counts alone would also fit a list
    // that was cleared and filled again.
    EXPECT_EQ(kept, list->GetHead()->m_hTreeItem);
    EXPECT_EQ(2u, tree->GetCount());
}

} // namespace

namespace {

class LowColourMainFrameTest : public MainFrameTest {
protected:
    // The class derives from CRecordingMainFrame, so the cast in the base SetUp still holds and
    // the messages and steps are recorded as usual.
    CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CLowColourMainFrame); }
};

// The toolbars' class-wide switches as another window left them; the frame sets the ones it wants.
class SwitchesOffMainFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // The values are saved and switched off before the base SetUp makes the frame. Switched
        // off afterwards, they would undo what the frame had set, and the test could not see it.
        savedFlat = CLxToolbarComboBoxButton::FlatLook;
        savedAlt = CLxToolBar::AltCustomization;
        CLxToolbarComboBoxButton::FlatLook = FALSE;
        CLxToolBar::AltCustomization = FALSE;
        ASSERT_NO_FATAL_FAILURE(MainFrameTest::SetUp());
    }
    void TearDown() override
    {
        // The frame is closed before the switches go back, so they keep the frame's values while
        // it lives and later tests find the earlier ones.
        MainFrameTest::TearDown();
        CLxToolbarComboBoxButton::FlatLook = savedFlat;
        CLxToolBar::AltCustomization = savedAlt;
    }
    BOOL savedFlat = TRUE;
    BOOL savedAlt = FALSE;
};

TEST_F(SwitchesOffMainFrameTest, FrameSwitchesOnAltDragAndFlatComboBoxes)
{
    EXPECT_TRUE(CLxToolbarComboBoxButton::FlatLook);
    EXPECT_TRUE(CLxToolBar::AltCustomization);
}

TEST_F(LowColourMainFrameTest, FewerThan16BitsAreToldOnceAndTheToolbarStillStands)
{
    // SetUp clears the messages before it makes the frame, so this is everything told since then;
    // a second telling would double the text.
    EXPECT_EQ(L"You need to set the color quality to 16 bit or higher to see this demo properly|", Messages());
    EXPECT_EQ(5, frame->GetToolBar().GetCount());
}

// The header fields of the preview lie inside the pane; each pane keeps room.
void ExpectPanesAndPreviewHeaderInside(CMainFrame& frame, const std::string& where)
{
    for (CWnd* pane : {static_cast<CWnd*>(frame.GetFolderView()), static_cast<CWnd*>(frame.GetItemView()),
                       static_cast<CWnd*>(frame.GetPreviewView())}) {
        CRect rect;
        pane->GetWindowRect(rect);
        EXPECT_GE(rect.Width(), 150) << where;
        EXPECT_GE(rect.Height(), 100) << where;
    }
    CDlgItemPriview& preview = frame.GetPreviewView()->GetPreviewDialog();
    CRect client;
    preview.GetClientRect(client);
    // The fields' rectangles come in screen coordinates, so the client area is moved there as
    // well.
    preview.ClientToScreen(client);
    for (int id :
         {IDC_PREVIEW_SUBJECT, IDC_PREVIEW_DATE_LABEL, IDC_PREVIEW_DATE, IDC_PREVIEW_SENT_LABEL, IDC_PREVIEW_FROM,
          IDC_PREVIEW_TO_LABEL, IDC_PREVIEW_TO, IDC_PREVIEW_ATTACH_LABEL, IDC_PREVIEW_ATTACHMENTS}) {
        CWnd* field = preview.GetDlgItem(id);
        ASSERT_TRUE(field != nullptr && field->IsWindowVisible()) << id << " " << where;
        CRect rect;
        field->GetWindowRect(rect);
        CRect inside;
        // A field that lies wholly inside equals its own intersection with the client area; one
        // that sticks out on any side comes back smaller.
        inside.IntersectRect(rect, client);
        EXPECT_EQ(rect, inside) << id << " lies inside the preview, " << where;
        EXPECT_GT(rect.Width(), 0) << id << " " << where;
    }
    // The header fields do not cover each other.
    std::vector<std::string> faults = apptest::LayoutFaults(preview.GetSafeHwnd());
    std::string overlaps;
    for (const std::string& fault : faults)
        if (fault.find("overlaps") != std::string::npos && fault.find("LxOleControlHost") == std::string::npos)
            overlaps += fault + "\n";
    EXPECT_EQ("", overlaps) << where;
}

TEST_F(MainFrameTest, PanesKeepTheirRoomAtTheLeastSizeAndThePreviewAfterARestore)
{
    MINMAXINFO info = {};
    // The structure goes in zeroed, so a frame that set no least size would fail against the
    // constants.
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_GE(info.ptMinTrackSize.x, kMainFrameMinSize.cx);
    EXPECT_GE(info.ptMinTrackSize.y, kMainFrameMinSize.cy);

    CStringList names;
    names.AddTail(L"report.pdf");
    // The header needs its fields and an attachment name filled in, because the helper demands
    // that each listed field is visible.
    frame->GetPreviewView()->SetHeaderFields(L"Quarterly figures", L"Ann Example <ann@example.com>",
                                             L"Bob Example <bob@example.com>", L"Tue, 01 Jun 2021 10:00:00", names);
    // The least size, the window Wine gives a 1280 x 1024 screen by default, and the tests' size.
    for (const CSize size : {CSize(kMainFrameMinSize), CSize(960, 768), CSize(1000, 700)}) {
        frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpFrameMessages();
        ExpectPanesAndPreviewHeaderInside(*frame, std::to_string(size.cx) + " x " + std::to_string(size.cy));
    }

    // Maximised, the bar between the list and the preview is dragged down to the bottom; restored, the
    // preview keeps its room.
    frame->ShowWindow(SW_MAXIMIZE);
    // The drag below is real mouse input, which goes to the window under the pointer, so the frame
    // must not be covered by another one.
    frame->SetForegroundWindow();
    PumpFrameMessages();
    CRect list;
    frame->GetItemView()->GetWindowRect(list);
    CRect preview;
    frame->GetPreviewView()->GetWindowRect(preview);
    CRect splitter;
    frame->GetPreviewView()->GetParent()->GetWindowRect(splitter);
    // The splitter bar fills the gap between the two panes; halfway between the list's bottom and
    // the preview's top is a point on it.
    const CPoint bar(preview.CenterPoint().x, (list.bottom + preview.top) / 2);
    apptest::MouseTo(bar);
    apptest::LeftButton(true);
    apptest::MouseTo(CPoint(bar.x, splitter.bottom - 2));
    apptest::LeftButton(false);
    PumpFrameMessages();
    CRect dragged;
    frame->GetPreviewView()->GetWindowRect(dragged);
    // Makes sure that the drag took hold. Without it the preview would keep its room after the
    // restore whether or not the frame looks after it.
    EXPECT_LT(dragged.Height(), preview.Height() / 2) << "the drag moved the bar down";
    frame->ShowWindow(SW_RESTORE);
    PumpFrameMessages();
    CRect restored;
    frame->GetPreviewView()->GetWindowRect(restored);
    frame->GetPreviewView()->GetParent()->GetWindowRect(splitter);
    // In a low splitter half its height is enough, so the smaller of the two values counts, with 4
    // pixels of leeway. For a splitter 200 high the bound is at most 100 - 4 = 96.
    EXPECT_GE(restored.Height(), std::min(kMinPreviewPaneHeight, splitter.Height() / 2) - 4);
}

TEST(MainPaneSizes, SavedSizesFitOnlyWhenEveryPaneKeepsItsRoom)
{
    // Splitters of a 1000 x 600 outer client, with a right splitter 600 high.
    const CSize outer(1000, 600);
    const int right = 600;
    struct Case {
        MainPaneSizes sizes;
        bool fits;
    };
    // The pairs sit on both sides of each limit: a pane at exactly its least size fits, one pixel
    // less does not. A value of -1 stands for a size that was not kept, and one such value is
    // enough to refuse the pair.
    const Case cases[] = {
        {{-1, -1}, false},
        {{300, 270}, true},
        {{kMinFolderPaneWidth, kMinListPaneHeight}, true},
        {{1000 - kMinRightPaneWidth, right - kMinPreviewPaneHeight}, true},
        {{kMinFolderPaneWidth - 1, 270}, false},
        {{1000 - kMinRightPaneWidth + 1, 270}, false},
        {{300, kMinListPaneHeight - 1}, false},
        {{300, right - kMinPreviewPaneHeight + 1}, false},
        {{300, -1}, false},
        {{1800, 900}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fits, MainPaneSizesFit(c.sizes, outer, right))
            << c.sizes.folderWidth << " x " << c.sizes.listHeight;
}

TEST_F(MainFrameTest, PaneSizesAreKeptForTheNextFrameAndStartSizesServeWhenTheyDoNotFit)
{
    CRect client;
    frame->GetClientRect(client);
    const MainPaneSizes start = frame->CurrentPaneSizes();
    EXPECT_EQ(300, start.folderWidth) << "nothing kept: the start width";

    // The user moves both bars; closing the window keeps where they are.
    CLxSplitterWnd& outer = frame->GetOuterSplitter();
    outer.SetColumnInfo(0, 420, 10);
    // SetColumnInfo only notes the wanted width; RecalcLayout moves the panes to it. The row
    // height below works the same way.
    outer.RecalcLayout();
    // The list pane's parent is the inner splitter, which divides list and preview; the cast gives
    // null if it were another kind of window.
    CSplitterWnd* right = DYNAMIC_DOWNCAST(CSplitterWnd, frame->GetItemView()->GetParent());
    ASSERT_NE(nullptr, right);
    right->SetRowInfo(0, 200, 10);
    right->RecalcLayout();
    PumpFrameMessages();
    CloseFrame();
    PumpFrameMessages();
    // Closing has stored the sizes once. They sit in static members, so they outlast the frame and
    // reach the next one.
    ASSERT_EQ(1, CRecordingMainFrame::storeCount);
    EXPECT_EQ(420, CRecordingMainFrame::keptSizes.folderWidth);
    EXPECT_EQ(200, CRecordingMainFrame::keptSizes.listHeight);

    // The next frame shows the panes at those sizes.
    AppTestApp().OnFileNew();
    // The fixture's pointers still mean the closed frame. mainFrame, handle and frame all have to
    // be set anew, since TearDown closes the window through handle and mainFrame.
    mainFrame = static_cast<CAnsweringMainFrame*>(AppTestApp().m_pMainWnd);
    ASSERT_NE(nullptr, mainFrame);
    handle = mainFrame->GetSafeHwnd();
    frame = static_cast<CRecordingMainFrame*>(mainFrame);
    PumpFrameMessages();
    MainPaneSizes again = frame->CurrentPaneSizes();
    EXPECT_EQ(420, again.folderWidth);
    EXPECT_EQ(200, again.listHeight);

    // Sizes kept for a larger screen, and none at all, leave the start sizes.
    for (const MainPaneSizes kept : {MainPaneSizes{5000, 200}, MainPaneSizes{420, 5000}, MainPaneSizes{}}) {
        // Each round starts from 300, so a kept width that was wrongly applied shows up. In the
        // pair 420 x 5000 the width alone would fit, but the height does not, and then the width
        // must not be taken either.
        frame->GetOuterSplitter().SetColumnInfo(0, 300, 10);
        frame->GetOuterSplitter().RecalcLayout();
        CRecordingMainFrame::keptSizes = kept;
        frame->RestorePaneSizes();
        EXPECT_EQ(300, frame->CurrentPaneSizes().folderWidth) << kept.folderWidth << " x " << kept.listHeight;
    }
}

} // namespace
