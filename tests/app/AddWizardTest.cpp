// The Add wizard: the client page, the file page's modes, validation of added files, removal and Finish.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"
#include "app/AddWizardResource.h"
#include "mailbox/MboxReader.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "tests/app/AppTestApp.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small valid mailbox: the "From " separator line, one header, an empty line and a body.
const char kWizardMbox[] = "From a@example.com Tue Jun  1 10:00:00 2021\nSubject: hi\n\nbody\n";

void WriteWizardFile(const CString& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // An ASSERT leaves just this helper; the calling test records the failure and runs on.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// Dispatches what the sheet posted to itself (wizard buttons, pressed buttons).
void PumpSheetMessages()
{
    MSG msg;
    // A dispatched message can post others, so one empty queue is not enough. Each message resets
    // the counter, and the loop ends after two more passes that find nothing.
    for (int idle = 0; idle < 3; ++idle) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            idle = 0;
        }
    }
}

// The wizard with its choosers, questions and failed-file dialog scripted and recorded.
class ScriptedSheet : public CAddMboxSheet {
public:
    explicit ScriptedSheet(CWnd* parent) : CAddMboxSheet(parent) {}

    // Handed over by each ChooseFiles call and kept until a test replaces it.
    std::vector<CString> nextFiles;
    // The reply to each question; tests set IDNO to check that nothing changes.
    int answer = IDYES;
    std::vector<std::wstring> questions;
    // One entry for each time the failure dialog would open, so its size counts the openings and
    // each entry holds that opening's rows.
    std::vector<std::vector<std::wstring>> shownFailures;

    int AskQuestion(const CString& text) override
    {
        // Recorded before answering, so tests can check both the wording and that a question was
        // asked at all.
        questions.emplace_back(text);
        return answer;
    }
    bool ChooseFiles(CStringArray& paths) override
    {
        // Appends to the caller's array. The result is true even with no files scripted, which
        // stands for a confirmed chooser.
        for (const CString& path : nextFiles)
            paths.Add(path);
        return true;
    }
    CString nextFolder; // empty: the folder chooser is cancelled
    bool ChooseFolder(CString& folder) override
    {
        folder = nextFolder;
        return !nextFolder.IsEmpty();
    }
    void ShowFailedFiles(CFailedEntryList** ppFailed) override
    {
        std::vector<std::wstring> rows;
        // GetNext returns the current entry and moves pos on, so the loop has no step of its own.
        for (POSITION pos = (*ppFailed)->GetHeadPosition(); pos != nullptr;) {
            const ST_FAILED_ADD_MBOX_FILE_INFO* failed = (*ppFailed)->GetNext(pos);
            // Path and error are copied into one text, so the record does not depend on the failed
            // list staying alive.
            rows.push_back(std::wstring(failed->m_strPath) + L" | " + std::wstring(failed->m_strError));
        }
        shownFailures.push_back(rows);
    }
};

class AddWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name is part of the folder name, so tests of this fixture do not see each
        // other's files.
        m_dir = lxtest::FreshScratchDir(std::string("addwizard-") + info->name()).c_str();
        ASSERT_TRUE(m_main.CreateEx(0, L"Static", L"main", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        AppTestApp().m_pMainWnd = &m_main;
        // The application object outlives a single test, so messages of an earlier one have to go.
        AppTestApp().m_messages.clear();
    }
    void TearDown() override
    {
        // Cleared before the window is destroyed, so the application does not point to a dead main
        // window.
        AppTestApp().m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    CString Path(const wchar_t* name) { return m_dir + L"\\" + name; }

    // A modeless wizard, moved on to the file page.
    void OpenFilePage(ScriptedSheet& sheet)
    {
        ASSERT_TRUE(sheet.Create(&m_main));
        // Button presses and page changes travel through posted messages, so each step is pumped
        // before the next one or a check.
        PumpSheetMessages();
        sheet.PressButton(PSBTN_NEXT);
        PumpSheetMessages();
        ASSERT_EQ(sheet.m_pFilePage, sheet.GetActivePage());
    }

    static void Click(CWnd* parent, int id)
    {
        ::SendMessageW(::GetDlgItem(parent->GetSafeHwnd(), id), BM_CLICK, 0, 0);
        PumpSheetMessages();
    }

    static bool Enabled(CWnd* parent, int id)
    {
        return ::IsWindowEnabled(::GetDlgItem(parent->GetSafeHwnd(), id)) != FALSE;
    }

    static std::vector<std::wstring> Rows(CAddMboxFilePage* page)
    {
        std::vector<std::wstring> rows;
        // Column 0 holds the file's path; rows come back in grid order, so comparisons also check
        // the order of adding.
        for (int i = 0; i < page->m_wndFileGrid.GetRowCount(); ++i)
            rows.emplace_back(VariantToText(page->m_wndFileGrid.GetRow(i)->GetItem(0)->GetValue()));
        return rows;
    }

    void AddFiles(ScriptedSheet& sheet, std::vector<CString> files)
    {
        // The files have to be in place before the click, because the click is what makes the page
        // call ChooseFiles.
        sheet.nextFiles = std::move(files);
        Click(sheet.m_pFilePage, IDC_ADD_FILES);
    }

    CString m_dir;
    CWnd m_main;
};

TEST_F(AddWizardTest, ClientPageStartsOnAppleMailAndNextStoresTheChosenClient)
{
    // A new sheet for each client, so that the default selection is checked afresh and no earlier
    // choice carries over.
    for (int client : {0, 5, 19}) {
        ScriptedSheet sheet(&m_main);
        ASSERT_TRUE(sheet.Create(&m_main));
        PumpSheetMessages();
        CWnd* page = sheet.m_pTypePage;
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page->GetSafeHwnd(), IDC_ADD_CLIENT_FIRST));
        EXPECT_TRUE(Enabled(&sheet, ID_WIZNEXT));
        EXPECT_FALSE(Enabled(&sheet, ID_WIZBACK));
        // The radio ids run on from IDC_ADD_CLIENT_FIRST: client 5 clicks that id plus 5, and
        // index 5 must be stored.
        Click(page, IDC_ADD_CLIENT_FIRST + client);
        sheet.PressButton(PSBTN_NEXT);
        PumpSheetMessages();
        EXPECT_EQ(client, sheet.m_request.m_nClientIndex) << client;
        EXPECT_EQ(sheet.m_pFilePage, sheet.GetActivePage()) << client;
        EXPECT_TRUE(Enabled(&sheet, ID_WIZBACK)) << client;
        EXPECT_TRUE(Enabled(&sheet, ID_WIZFINISH)) << client;
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_EQ(CString(L"Add MBOX"), caption);
    }
}

TEST_F(AddWizardTest, ModeRadiosEnableTheirOwnControls)
{
    WriteWizardFile(Path(L"one.mbox"), kWizardMbox);
    ScriptedSheet sheet(&m_main);
    OpenFilePage(sheet);
    CAddMboxFilePage* page = sheet.m_pFilePage;
    struct Case {
        int radio;
        // Whether the list holds a file when the mode is chosen.
        bool rows;
        bool folderControls;
        bool addButton;
        bool removeButtons;
    };
    // The order matters: the first two cases need an empty list, and the file added for the third
    // stays for the fourth.
    const Case cases[] = {
        {IDC_ADD_FILES_MODE, false, false, true, false},
        {IDC_ADD_FOLDER_MODE, false, true, false, false},
        {IDC_ADD_FILES_MODE, true, false, true, true},
        {IDC_ADD_FOLDER_MODE, true, true, false, false},
    };
    for (const Case& c : cases) {
        if (c.rows && page->m_wndFileGrid.GetRowCount() == 0) {
            // The case before left the page in folder mode, where the Add button is disabled, so
            // files mode comes back first.
            Click(page, IDC_ADD_FILES_MODE);
            AddFiles(sheet, {Path(L"one.mbox")});
        }
        Click(page, c.radio);
        const bool files = c.radio == IDC_ADD_FILES_MODE;
        EXPECT_EQ(files, page->m_bFilesMode != FALSE) << c.radio;
        EXPECT_EQ(files ? BST_CHECKED : BST_UNCHECKED, ::IsDlgButtonChecked(page->GetSafeHwnd(), IDC_ADD_FILES_MODE));
        EXPECT_EQ(files ? BST_UNCHECKED : BST_CHECKED, ::IsDlgButtonChecked(page->GetSafeHwnd(), IDC_ADD_FOLDER_MODE));
        EXPECT_EQ(c.folderControls, Enabled(page, IDC_ADD_FOLDER)) << c.radio << c.rows;
        EXPECT_EQ(c.folderControls, Enabled(page, IDC_ADD_BROWSE)) << c.radio << c.rows;
        EXPECT_EQ(c.addButton, Enabled(page, IDC_ADD_FILES)) << c.radio << c.rows;
        // The list itself follows the Add button: usable in files mode even when empty.
        EXPECT_EQ(c.addButton, page->m_wndFileGrid.IsWindowEnabled() != FALSE) << c.radio << c.rows;
        // Both remove buttons need files mode and at least one row.
        EXPECT_EQ(c.removeButtons, Enabled(page, IDC_ADD_REMOVE_FILE)) << c.radio << c.rows;
        EXPECT_EQ(c.removeButtons, Enabled(page, IDC_ADD_REMOVE_ALL)) << c.radio << c.rows;
    }
}

TEST_F(AddWizardTest, InFolderModeTheFileListLooksDisabled)
{
    WriteWizardFile(Path(L"one.mbox"), kWizardMbox);
    ScriptedSheet sheet(&m_main);
    OpenFilePage(sheet);
    CAddMboxFilePage* page = sheet.m_pFilePage;
    Click(page, IDC_ADD_FILES_MODE);
    AddFiles(sheet, {Path(L"one.mbox")});
    CLxGridCtrl& grid = page->m_wndFileGrid;
    ASSERT_EQ(1, grid.GetRowCount());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Folder mode first, then files mode, which also proves that the normal colours come back.
    for (int radio : {IDC_ADD_FOLDER_MODE, IDC_ADD_FILES_MODE}) {
        Click(page, radio);
        const bool disabled = radio == IDC_ADD_FOLDER_MODE;
        CRect client;
        grid.GetClientRect(client);
        // Pixels the grid leaves unpainted stay magenta and do not pass for the button face
        // colour.
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        const CRect row = grid.GetRow(0)->GetRect();
        // Four pixels from the row's right end, to probe the background and not the path text.
        const CPoint rowBackground(row.right - 4, row.CenterPoint().y);
        const CPoint emptyArea(client.Width() / 2, client.bottom - 4);
        // Makes sure the second probe point really lies below the row, otherwise it would test the
        // row twice.
        ASSERT_LT(row.bottom, emptyArea.y) << "the list is taller than its row";
        // Comparing two truth values checks both ways: the face colour must be there in folder
        // mode and must be absent in files mode.
        EXPECT_EQ(disabled, surface.Color(rowBackground.x, rowBackground.y) == face) << radio;
        EXPECT_EQ(disabled, surface.Color(emptyArea.x, emptyArea.y) == face) << radio;
    }
}

TEST_F(AddWizardTest, EachAddedFileIsValidatedAndFailuresAreShownOncePerAdd)
{
    WriteWizardFile(Path(L"one.mbox"), kWizardMbox);
    // A valid mailbox without an extension: acceptance has to depend on the content, not the name.
    WriteWizardFile(Path(L"two"), kWizardMbox);
    WriteWizardFile(Path(L"empty.mbox"), "");
    WriteWizardFile(Path(L"text.txt"), "Subject: no separator here at all\n\nbody\n");
    // A mailbox held open by a loaded entry can still be chosen: the check only reads.
    MboxReader loaded;
    ASSERT_TRUE(loaded.OpenMailbox(Path(L"one.mbox")));

    ScriptedSheet sheet(&m_main);
    OpenFilePage(sheet);
    CAddMboxFilePage* page = sheet.m_pFilePage;
    CString upper = Path(L"ONE.MBOX");
    // Six paths go in. The upper-case one with blanks around it is one.mbox again, so it is
    // neither added nor reported: two rows and three failures remain.
    AddFiles(sheet, {Path(L"one.mbox"), Path(L"empty.mbox"), Path(L"two"), Path(L"text.txt"), L"  " + upper + L" ",
                     Path(L"missing.mbox")});

    EXPECT_EQ((std::vector<std::wstring>{std::wstring(Path(L"one.mbox")), std::wstring(Path(L"two"))}), Rows(page));
    // Three failures in one Add still open the dialog once.
    ASSERT_EQ(1u, sheet.shownFailures.size());
    const std::vector<std::wstring>& failures = sheet.shownFailures[0];
    ASSERT_EQ(3u, failures.size());
    EXPECT_EQ(std::wstring(Path(L"empty.mbox")) + L" | Can not find the file version of given MBOX file", failures[0]);
    EXPECT_EQ(std::wstring(Path(L"text.txt")) + L" | Not a valid MBOX File", failures[1]);
    // The wording for a missing file is left open: the row must start with the path and separator.
    EXPECT_EQ(0u, failures[2].find(std::wstring(Path(L"missing.mbox")) + L" | ")) << failures[2];
    // The separator " | " has 3 characters, so a longer row proves that some error text follows.
    EXPECT_GT(failures[2].size(), std::wstring(Path(L"missing.mbox")).size() + 3);
    EXPECT_TRUE(Enabled(page, IDC_ADD_REMOVE_FILE));

    // The next Add starts with an empty failed list: only the new failure is shown.
    AddFiles(sheet, {Path(L"two"), Path(L"empty.mbox")});
    ASSERT_EQ(2u, sheet.shownFailures.size());
    // "two" is already listed and counts as no failure, which leaves empty.mbox alone.
    EXPECT_EQ(1u, sheet.shownFailures[1].size());
    AddFiles(sheet, {Path(L"one.mbox")});
    // Adding just a file that is already listed opens no dialog and adds no row.
    EXPECT_EQ(2u, sheet.shownFailures.size());
    EXPECT_EQ(2u, Rows(page).size());
}

TEST_F(AddWizardTest, RemoveProposesTheLastSelectedRowAndRemoveAllEmptiesTheList)
{
    for (const wchar_t* name : {L"a.mbox", L"b.mbox", L"c.mbox"})
        WriteWizardFile(Path(name), kWizardMbox);
    ScriptedSheet sheet(&m_main);
    OpenFilePage(sheet);
    CAddMboxFilePage* page = sheet.m_pFilePage;
    AddFiles(sheet, {Path(L"a.mbox"), Path(L"b.mbox"), Path(L"c.mbox")});
    ASSERT_EQ(3u, Rows(page).size());

    // Nothing is selected yet, so this must give a message and ask no question.
    Click(page, IDC_ADD_REMOVE_FILE);
    EXPECT_EQ((std::vector<std::wstring>{L"Please select at least one MBOX file"}), AppTestApp().m_messages);
    EXPECT_TRUE(sheet.questions.empty());

    struct Case {
        int answer;
        size_t rowsLeft;
    };
    // "No" runs first and must leave all three rows, so that "Yes" starts from the full list and
    // leaves two.
    for (const Case& c : {Case{IDNO, 3}, Case{IDYES, 2}}) {
        // Rows 0 and 2 are selected with a gap between them; the question must name c.mbox in row
        // 2, the last of them.
        page->m_wndFileGrid.AddSelectedRange(CLxGridRange(0, 0, 0, 0));
        page->m_wndFileGrid.AddSelectedRange(CLxGridRange(0, 2, 0, 2));
        sheet.answer = c.answer;
        Click(page, IDC_ADD_REMOVE_FILE);
        ASSERT_FALSE(sheet.questions.empty());
        EXPECT_EQ(L"Are you sure you want to remove \"" + std::wstring(Path(L"c.mbox")) + L"\" MBOX file?",
                  sheet.questions.back());
        EXPECT_EQ(c.rowsLeft, Rows(page).size()) << c.answer;
        // Each round sets its own selection, so what is left of this one is removed.
        page->m_wndFileGrid.ClearSelectedRanges();
    }
    // a.mbox was selected too and is still there: one click removes one file.
    EXPECT_EQ((std::vector<std::wstring>{std::wstring(Path(L"a.mbox")), std::wstring(Path(L"b.mbox"))}), Rows(page));

    sheet.answer = IDYES;
    Click(page, IDC_ADD_REMOVE_ALL);
    EXPECT_EQ(L"Are you sure you want to remove all MBOX files?", sheet.questions.back());
    EXPECT_TRUE(Rows(page).empty());
    // With the list empty, the remove buttons are disabled again although files mode is still on.
    EXPECT_FALSE(Enabled(page, IDC_ADD_REMOVE_FILE));
    EXPECT_FALSE(Enabled(page, IDC_ADD_REMOVE_ALL));
}

TEST_F(AddWizardTest, FinishNeedsAFolderOrAtLeastOneFile)
{
    WriteWizardFile(Path(L"a.mbox"), kWizardMbox);
    WriteWizardFile(Path(L"b.mbox"), kWizardMbox);
    struct Case {
        bool folderMode;
        const wchar_t* folder;  // typed into the edit
        const wchar_t* browsed; // given by the folder chooser
        int files;
        const wchar_t* message; // null when the wizard finishes
    };
    // The second case cancels the chooser, so the typed folder stays. In the third the chosen
    // D:\boxes replaces the typed C:\typed.
    const Case cases[] = {
        {true, L"", L"", 0, L"Please select a Folder Path"},
        {true, L"C:\\mail", L"", 0, nullptr},
        {true, L"C:\\typed", L"D:\\boxes", 0, nullptr},
        {false, L"", L"", 0, L"Please add a MBOX files"},
        {false, L"", L"", 2, nullptr},
    };
    for (const Case& c : cases) {
        // The message list is compared as a whole, so a message from an earlier case would break
        // the check.
        AppTestApp().m_messages.clear();
        ScriptedSheet sheet(&m_main);
        OpenFilePage(sheet);
        CAddMboxFilePage* page = sheet.m_pFilePage;
        if (c.files > 0)
            AddFiles(sheet, {Path(L"a.mbox"), Path(L"b.mbox")});
        if (c.folderMode) {
            Click(page, IDC_ADD_FOLDER_MODE);
            page->SetDlgItemText(IDC_ADD_FOLDER, c.folder);
            // Has to be set before Browse is clicked; an empty value makes ChooseFolder report a
            // cancel.
            sheet.nextFolder = c.browsed;
            Click(page, IDC_ADD_BROWSE);
        }
        sheet.PressButton(PSBTN_FINISH);
        PumpSheetMessages();
        // A modeless property sheet keeps its window after finishing; Windows signals the end by
        // returning no current page.
        const bool finished = PropSheet_GetCurrentPageHwnd(sheet.GetSafeHwnd()) == nullptr;
        EXPECT_EQ(c.message == nullptr, finished) << c.folder << c.files;
        if (c.message != nullptr) {
            EXPECT_EQ((std::vector<std::wstring>{c.message}), AppTestApp().m_messages);
            // A refused Finish hands over no request, so there is nothing more to compare.
            continue;
        }
        EXPECT_EQ(!c.folderMode, sheet.m_request.m_bFilesMode != FALSE);
        if (c.folderMode) {
            // The chooser's folder wins over the typed one whenever it gave one.
            EXPECT_EQ(CString(*c.browsed != L'\0' ? c.browsed : c.folder), sheet.m_request.m_strFolder);
        } else {
            ASSERT_EQ(2, sheet.m_request.m_listFiles.GetCount());
            // With exactly two files, head and tail check both the content and the order.
            EXPECT_EQ(Path(L"a.mbox"), sheet.m_request.m_listFiles.GetHead());
            EXPECT_EQ(Path(L"b.mbox"), sheet.m_request.m_listFiles.GetTail());
        }
    }
}

TEST_F(AddWizardTest, CancelAndCloseAreIgnoredOnlyWhileTheStatusPageIsActive)
{
    struct Case {
        int page;
        bool closeCommand; // the system menu's Close rather than the Cancel button
        bool stays;
    };
    // Page 2, the status page, is tried with both ways of closing; pages 0 and 1 must let Cancel
    // through.
    const Case cases[] = {{2, false, true}, {2, true, true}, {0, false, false}, {1, false, false}};
    for (const Case& c : cases) {
        ScriptedSheet sheet(&m_main);
        ASSERT_TRUE(sheet.Create(&m_main));
        PumpSheetMessages();
        // Jumps straight to the page, so no client or file has to be chosen first.
        ASSERT_TRUE(sheet.SetActivePage(c.page));
        PumpSheetMessages();
        if (c.closeCommand)
            sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL)));
        PumpSheetMessages();
        // A closed sheet shows itself either by a destroyed window or by having no current page.
        // The handle is tested first because the page query needs a window.
        const bool stays =
            sheet.GetSafeHwnd() != nullptr && PropSheet_GetCurrentPageHwnd(sheet.GetSafeHwnd()) != nullptr;
        EXPECT_EQ(c.stays, stays) << c.page << c.closeCommand;
        if (stays) {
            EXPECT_EQ(c.page, sheet.GetActiveIndex());
        }
    }
}

// A modal run driven by messages the sheet posts to itself, one step at a time.
class ModalScriptSheet : public ScriptedSheet {
public:
    explicit ModalScriptSheet(CWnd* parent) : ScriptedSheet(parent) {}
    int step = 0;
    bool cancel = false;

    BOOL OnInitDialog() override
    {
        ScriptedSheet::OnInitDialog();
        // Posted rather than called, so the first step runs from the modal loop, after the dialog
        // is fully set up.
        PostMessage(WM_APP);
        return TRUE;
    }

protected:
    afx_msg LRESULT OnScriptStep(WPARAM, LPARAM)
    {
        // The switch sees the value before the increment: step 0 picks a client and presses Next,
        // step 1 adds the files, and step 2 presses Finish.
        switch (step++) {
        case 0:
            if (cancel) {
                HWND button = ::GetDlgItem(m_hWnd, IDCANCEL);
                // Built like a real click on the button, with its handle in lParam. No further
                // step is posted, since the sheet is closing.
                PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
                return 0;
            }
            ::SendMessageW(::GetDlgItem(m_pTypePage->GetSafeHwnd(), IDC_ADD_CLIENT_FIRST + 3), BM_CLICK, 0, 0);
            PressButton(PSBTN_NEXT);
            break;
        case 1: ::SendMessageW(::GetDlgItem(m_pFilePage->GetSafeHwnd(), IDC_ADD_FILES), BM_CLICK, 0, 0); break;
        default: PressButton(PSBTN_FINISH); return 0;
        }
        // Posted messages arrive in order, so what this step posted is handled before the next
        // step runs.
        PostMessage(WM_APP);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ModalScriptSheet, ScriptedSheet)
    ON_MESSAGE(WM_APP, OnScriptStep)
END_MESSAGE_MAP()

TEST_F(AddWizardTest, ModalRunHandsTheRequestBackOnFinishAndNothingOnCancel)
{
    WriteWizardFile(Path(L"a.mbox"), kWizardMbox);
    for (bool cancel : {false, true}) {
        ModalScriptSheet sheet(&m_main);
        sheet.cancel = cancel;
        // Step 1 clicks the Add button, and ChooseFiles then returns this file.
        sheet.nextFiles = {Path(L"a.mbox")};
        const INT_PTR result = sheet.DoModal();
        if (cancel) {
            EXPECT_EQ(IDCANCEL, result);
            // Cancel comes before any file is added, so the request must still be empty.
            EXPECT_TRUE(sheet.m_request.m_listFiles.IsEmpty());
            continue;
        }
        EXPECT_EQ(ID_WIZFINISH, result);
        // Step 0 clicked the radio at offset 3 from the first client.
        EXPECT_EQ(3, sheet.m_request.m_nClientIndex);
        EXPECT_TRUE(sheet.m_request.m_bFilesMode);
        ASSERT_EQ(1, sheet.m_request.m_listFiles.GetCount());
        EXPECT_EQ(Path(L"a.mbox"), sheet.m_request.m_listFiles.GetHead());
    }
}

} // namespace
