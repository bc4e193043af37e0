// The scan of chosen files or of a folder into mailbox entries and folder-tree nodes, and the
// failed-file dialog.
#include "framework/Pch.h"
#include "app/DlgAddFileError.h"
#include "app/DlgAddMboxProgress.h"
#include "app/Resource.h"
#include "mailbox/FileLarge.h"
#include "mailbox/MboxReader.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "tests/HostWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scan takes these bytes for a mailbox whatever the file is called: the tests write them to
// "two" without an extension as well as to "one.mbox".
const char kMbox[] = "From a@example.com Tue Jun  1 10:00:00 2021\nSubject: hi\n\nbody\n";

// Returns nothing because the fatal ASSERT below can stand only in a void function. A failure
// leaves this helper alone; the calling test goes on. Empty bytes make a file of length zero,
// which the scan treats unlike a file with the wrong content.
void WriteText(const CString& path, const std::string& bytes)
{
    // An existing file is replaced. The share mode is 0, so the handle has to be closed before the
    // scan can open the file.
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// The scan dialog with the questions answered and the failed-file dialog recorded.
class ScanDialog : public CDlgAddMboxProgress {
public:
    // By default the stop question is answered No, so a scan goes on unless the test sets IDYES.
    int answer = IDNO;
    // Presses the stop button from within OnInitDialog, before the worker gets past its first
    // progress message.
    bool cancelAtStart = false;
    int questions = 0;
    // One "path | error" line for each failed file, in list order. It stays empty when the dialog
    // does not ask to show failures.
    std::vector<std::wstring> shownFailures;
    // This and the enabled state are read straight after OnCancel, so they mean something only
    // with cancelAtStart set.
    CString stopButtonText;
    BOOL stopButtonEnabled = TRUE;
    std::vector<std::wstring> findings;
    // The system cannot start the worker; what the user is told then.
    bool failWorkerStart = false;
    std::vector<std::wstring> notStarted;

protected:
    // Passes the call on unless the test wants a failed start. The error code is set directly
    // before the null return, because the text the user gets ends with the system's wording for
    // that code.
    CWinThread* BeginWorkerThread(AFX_THREADPROC proc) override
    {
        if (!failWorkerStart)
            return CDlgAddMboxProgress::BeginWorkerThread(proc);
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void ShowWorkerNotStarted(const CString& text) override { notStarted.emplace_back(text); }
    // Answers at once instead of opening a message box, which would hold up the test until
    // somebody clicked it.
    int AskStopQuestion() override
    {
        ++questions;
        return answer;
    }
    void ShowFolderFinding(const CString& text) override { findings.push_back(std::wstring(text)); }
    // Copies path and reason into strings, so the test can compare them after DoModal has returned
    // without touching the list.
    void ShowFailedFiles() override
    {
        for (POSITION pos = m_pFailedList->GetHeadPosition(); pos != nullptr;) {
            const ST_FAILED_ADD_MBOX_FILE_INFO* failed = m_pFailedList->GetNext(pos);
            shownFailures.push_back(std::wstring(failed->m_strPath) + L" | " + std::wstring(failed->m_strError));
        }
    }
    BOOL OnInitDialog() override
    {
        // The base runs first, since OnCancel and GetDlgItem below work on the dialog it has set
        // up.
        CDlgAddMboxProgress::OnInitDialog();
        // The worker waits for this thread to take its first progress message, so the answer comes first.
        if (cancelAtStart) {
            OnCancel();
            GetDlgItem(IDCANCEL)->GetWindowText(stopButtonText);
            stopButtonEnabled = GetDlgItem(IDCANCEL)->IsWindowEnabled();
        }
        return TRUE;
    }
};

// Keeps the request, the tree and the entry list outside the dialog, which only gets pointers to
// them. They therefore survive a run: a test that scans twice must clear whatever the second scan
// should not meet.
class ScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the name of the running test, for example
        // "scan-DriveRootKeepsNodeNamesWhole", so tests do not find each other's files.
        m_dir = lxtest::FreshScratchDir(std::string("scan-") + info->name()).c_str();
        ASSERT_TRUE(CreatePopupOwner(m_parent, CRect(0, 0, 400, 400)));
        // TreeText reads the check state of each node, so the tree needs the check box style.
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                  CRect(0, 0, 400, 400), &m_parent, 100));
    }
    void TearDown() override
    {
        // The list holds plain pointers, so the entries are deleted one by one before the list
        // itself. When no scan has made a list, the loop is skipped and deleting null does
        // nothing.
        while (m_list != nullptr && !m_list->IsEmpty())
            delete m_list->RemoveHead();
        delete m_list;
        // The tree is a child of the parent window and goes first.
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
    }

    CString Path(const wchar_t* relative) { return m_dir + L"\\" + relative; }
    // Makes one level only, so a test creates "A" before "A\\B".
    void Folder(const wchar_t* relative) { ::CreateDirectoryW(Path(relative), nullptr); }

    // Lends the fixture's request, list and tree to the dialog and runs it to its end. The list
    // goes in as a pointer to a pointer, because m_list starts as null and the dialog fills it in.
    // The result is IDOK after a scan, even a stopped one, and IDCANCEL when the worker could not
    // start.
    INT_PTR Run(ScanDialog& dialog)
    {
        dialog.m_pRequest = &m_request;
        dialog.m_ppMailboxList = &m_list;
        dialog.m_pTree = &m_tree;
        return dialog.DoModal();
    }

    // The tree as indented lines "text [checked] (image, data)".
    std::wstring TreeText(HTREEITEM parent = TVI_ROOT, int depth = 0)
    {
        std::wstring text;
        // TVI_ROOT is a pseudo handle and no real node, so the first top-level node comes from
        // GetRootItem. Deeper calls ask for the first child.
        HTREEITEM child = parent == TVI_ROOT ? m_tree.GetRootItem() : m_tree.GetChildItem(parent);
        for (; child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
            int image = 0, selected = 0;
            m_tree.GetItemImage(child, image, selected);
            // Two spaces for each level: a node at depth 2 starts with four.
            text += std::wstring(static_cast<size_t>(depth) * 2, L' ') + std::wstring(m_tree.GetItemText(child));
            text += m_tree.GetCheck(child) ? L" [x]" : L" [ ]";
            text += L" (" + std::to_wstring(image) + L"," + std::to_wstring(m_tree.GetItemData(child)) + L")\n";
            // The children follow their parent directly, before the next sibling, so the text
            // reads like the expanded tree.
            text += TreeText(child, depth + 1);
        }
        return text;
    }

    // Gives "display name = path" in list order. A list that was never made counts as empty, so
    // tests can also ask after a scan that found nothing.
    std::vector<std::wstring> EntryNames()
    {
        std::vector<std::wstring> names;
        for (POSITION pos = m_list != nullptr ? m_list->GetHeadPosition() : nullptr; pos != nullptr;) {
            const ST_ADD_FILE_MBOX_INFO* entry = m_list->GetNext(pos);
            names.push_back(std::wstring(entry->m_strDisplayName) + L" = " + std::wstring(entry->m_strPath));
        }
        return names;
    }

    CString m_dir;
    CWnd m_parent;
    CTreeCtrl m_tree;
    AddMboxRequest m_request;
    // Null until a scan makes the list; TearDown frees it together with its entries.
    CMailboxEntryList* m_list = nullptr;
};

// In files mode each good file gets a top node with its full path and below it the mailbox node.
// The empty file gets neither a node nor an entry, and does not keep "two" after it from being
// added.
TEST_F(ScanTest, ChosenFilesBecomeEntriesAndTheEmptyOneIsListedAsFailed)
{
    WriteText(Path(L"one.mbox"), kMbox);
    WriteText(Path(L"empty.mbox"), "");
    WriteText(Path(L"two"), kMbox);
    m_request.m_bFilesMode = TRUE;
    // Any index would do here; the check below looks for the same number in the entry.
    m_request.m_nClientIndex = 2;
    for (const wchar_t* name : { L"one.mbox", L"empty.mbox", L"two" })
        m_request.m_listFiles.AddTail(Path(name));
    ScanDialog dialog;
    EXPECT_EQ(IDOK, Run(dialog));

    EXPECT_EQ((std::vector<std::wstring>{ L"one = " + std::wstring(Path(L"one.mbox")), L"two = " + std::wstring(Path(L"two")) }),
              EntryNames());
    EXPECT_EQ(2, m_list->GetHead()->m_nClientIndex);
    // The entry keeps the handle of its mailbox node, not of the path node above it.
    EXPECT_EQ(m_tree.GetItemText(m_list->GetHead()->m_hTreeItem), CString(L"one"));
    EXPECT_EQ(std::wstring(Path(L"one.mbox")) + L" [x] (0,0)\n  one [x] (1,0)\n" + std::wstring(Path(L"two")) +
                  L" [x] (0,0)\n  two [x] (1,0)\n",
              TreeText());
    EXPECT_EQ((std::vector<std::wstring>{ std::wstring(Path(L"empty.mbox")) +
                                          L" | Can not find the file version of given MBOX file" }),
              dialog.shownFailures);
}

TEST_F(ScanTest, FolderScanBuildsNodesPerLevelAndReusesThem)
{
    Folder(L"A");
    Folder(L"A\\B");
    Folder(L"C");
    WriteText(Path(L"A\\B\\deep.mbox"), kMbox);
    WriteText(Path(L"A\\inbox.mbox"), kMbox);
    WriteText(Path(L"top.mbox"), kMbox);
    // The only file in C is no mailbox, so C must get no node at all.
    WriteText(Path(L"C\\notes.txt"), "just some notes, no mailbox");
    WriteText(Path(L"empty.mbox"), "");
    m_request.m_strFolder = m_dir;
    ScanDialog dialog;
    EXPECT_EQ(IDOK, Run(dialog));

    EXPECT_EQ(3u, EntryNames().size());
    // A appears once although both deep.mbox and inbox.mbox need it. In each folder the
    // sub-folders come before the files, so B stands above inbox and A above top.
    EXPECT_EQ(std::wstring(m_dir) + L" [x] (0,0)\n"
                                    L"  A [x] (0,0)\n"
                                    L"    B [x] (0,0)\n"
                                    L"      deep [x] (1,0)\n"
                                    L"    inbox [x] (1,0)\n"
                                    L"  top [x] (1,0)\n",
              TreeText());
    EXPECT_TRUE(dialog.shownFailures.empty()) << "a folder scan shows no failed files";
}

TEST_F(ScanTest, AFolderScanTellsTheFilesItCouldNotOpenButNotThoseThatAreNoMailbox)
{
    WriteText(Path(L"inbox.mbox"), kMbox);
    // The content is a valid mailbox, so the lock is the only reason for this file to fail.
    WriteText(Path(L"locked.mbox"), kMbox);
    WriteText(Path(L"notes.txt"), "just some notes, no mailbox");
    WriteText(Path(L"empty.mbox"), "");
    // Another program holds the mailbox without sharing it.
    HANDLE held = ::CreateFileW(Path(L"locked.mbox"), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    m_request.m_strFolder = m_dir;
    ScanDialog dialog;
    EXPECT_EQ(IDOK, Run(dialog));
    ::CloseHandle(held);

    EXPECT_EQ((std::vector<std::wstring>{L"inbox = " + std::wstring(Path(L"inbox.mbox"))}), EntryNames());
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(1u, dialog.shownFailures.size());
    const std::wstring prefix = std::wstring(Path(L"locked.mbox")) + L" | ";
    // A position of 0 means that the line starts with the path. The reason itself comes from the
    // system, so the next check asks only that there is one.
    EXPECT_EQ(0u, dialog.shownFailures[0].find(prefix)) << dialog.shownFailures[0];
    EXPECT_GT(dialog.shownFailures[0].size(), prefix.size()) << "with the system's reason";
    EXPECT_TRUE(dialog.findings.empty());
}

// The same folder is scanned under two client indexes. With 0 the folder of .emlx files becomes
// one entry whose path is the folder itself; with 1 the files yield nothing.
TEST_F(ScanTest, AppleMailFolderIsOneEntryOnlyForAppleMail)
{
    Folder(L"Mail");
    WriteText(Path(L"Mail\\1.emlx"), "12\nSubject: x\n\n");
    WriteText(Path(L"Mail\\2.emlx"), "12\nSubject: y\n\n");
    m_request.m_strFolder = m_dir;
    m_request.m_nClientIndex = 0;
    ScanDialog apple;
    Run(apple);
    EXPECT_EQ((std::vector<std::wstring>{ L"MAC Items = " + std::wstring(Path(L"Mail")) }), EntryNames());
    EXPECT_EQ(1, m_list->GetHead()->m_pReader->m_bEmlxMode);
    EXPECT_EQ(std::wstring(m_dir) + L" [x] (0,0)\n  Mail [x] (0,0)\n    MAC Items [x] (1,1840)\n", TreeText());

    // Takes away the single entry and the nodes of the first run. The list object stays and is
    // used again, so whatever EntryNames gives below comes from the second run.
    delete m_list->RemoveHead();
    m_tree.DeleteAllItems();
    m_request.m_nClientIndex = 1;
    ScanDialog other;
    Run(other);
    EXPECT_TRUE(EntryNames().empty());
}

// No scan runs and no drive Q: is needed: the node search is called directly. This root already
// ends in a backslash, unlike other folders, so skipping one more character after it would turn
// "Mail" into "ail".
TEST_F(ScanTest, DriveRootKeepsNodeNamesWhole)
{
    m_request.m_strFolder = L"Q:\\";
    ScanDialog dialog;
    dialog.m_pRequest = &m_request;
    dialog.m_pTree = &m_tree;
    // Inserted by hand and never checked, hence the "[ ]" of the root in the expected text.
    HTREEITEM root = m_tree.InsertItem(L"Q:\\");
    HTREEITEM box = dialog.FindOrCreateFolderNode(L"Q:\\Mail\\Box\\x.mbox");
    // A second file in the same folder gets the node made for the first, and a file directly in
    // the root gets the root node.
    EXPECT_EQ(box, dialog.FindOrCreateFolderNode(L"Q:\\Mail\\Box\\y.mbox"));
    EXPECT_EQ(root, dialog.FindOrCreateFolderNode(L"Q:\\z.mbox"));
    EXPECT_EQ(L"Q:\\ [ ] (0,0)\n  Mail [x] (0,0)\n    Box [x] (0,0)\n", TreeText());
}

TEST_F(ScanTest, StopQuestionYesStopsAndNoGoesOn)
{
    WriteText(Path(L"one.mbox"), kMbox);
    WriteText(Path(L"two.mbox"), kMbox);
    m_request.m_bFilesMode = TRUE;
    m_request.m_listFiles.AddTail(Path(L"one.mbox"));
    m_request.m_listFiles.AddTail(Path(L"two.mbox"));

    ScanDialog stopped;
    stopped.cancelAtStart = true;
    stopped.answer = IDYES;
    EXPECT_EQ(IDOK, Run(stopped)) << "a stopped scan still closes through its end message";
    EXPECT_EQ(1, stopped.questions);
    // The Yes came before the worker got past its first progress message, so not even the first
    // file was added.
    EXPECT_TRUE(EntryNames().empty());
    EXPECT_EQ(CString(L"Cancel"), stopped.stopButtonText);
    EXPECT_FALSE(stopped.stopButtonEnabled);

    // Uses the same request and list. The stopped run added nothing, so the two entries counted
    // below belong to this run.
    ScanDialog goesOn;
    goesOn.cancelAtStart = true;
    goesOn.answer = IDNO;
    EXPECT_EQ(IDOK, Run(goesOn));
    EXPECT_EQ(2u, EntryNames().size());
    EXPECT_EQ(CString(L"Stop"), goesOn.stopButtonText);
}

TEST(FailedFileDialog, ListsEachFailureInOrder)
{
    CFailedEntryList* list = new CFailedEntryList(10);
    const wchar_t* rows[][2] = { { L"C:\\a.mbox", L"Not a valid MBOX File" }, { L"C:\\b.mbox", L"Problem to open MBOX file" } };
    for (const auto& row : rows) {
        auto* failed = new ST_FAILED_ADD_MBOX_FILE_INFO;
        failed->m_strPath = row[0];
        failed->m_strError = row[1];
        list->AddTail(failed);
    }
    // The three cases are a filled list, a pointer to a list that is null, and no pointer at all.
    // The last two must both give an empty grid.
    struct Case {
        CFailedEntryList** list;
        int rows;
    };
    CFailedEntryList* none = nullptr;
    for (const Case& c : { Case{ &list, 2 }, Case{ &none, 0 }, Case{ nullptr, 0 } }) {
        CDlgAddFileError dialog;
        dialog.m_ppFailedList = c.list;
        // Created modeless, so the grid can be read without a modal loop; each round then has to
        // destroy its own window.
        ASSERT_TRUE(dialog.Create(IDD_ADD_FILE_ERROR));
        ASSERT_EQ(c.rows, dialog.m_wndGrid.GetRowCount());
        EXPECT_EQ(CString(L"File Name"), dialog.m_wndGrid.GetColumnName(0));
        EXPECT_EQ(CString(L"Error"), dialog.m_wndGrid.GetColumnName(1));
        for (int i = 0; i < c.rows; ++i) {
            CLxGridRow* row = dialog.m_wndGrid.GetRow(i);
            // Both sides become CString, so the texts are compared and not the addresses.
            EXPECT_EQ(CString(rows[i][0]), CString(row->GetItem(0)->GetValue().bstrVal));
            EXPECT_EQ(CString(rows[i][1]), CString(row->GetItem(1)->GetValue().bstrVal));
        }
        dialog.DestroyWindow();
    }
    // The dialogs only read the list, so it is freed here, after the last case.
    FreeFailedEntryList(&list);
}

TEST_F(ScanTest, AFolderScanWithoutMailboxSaysWhatItFound)
{
    Folder(L"empty");
    Folder(L"plain");
    WriteText(Path(L"plain\\notes.txt"), "just some text\n");
    Folder(L"mail");
    WriteText(Path(L"mail\\in.mbox"), kMbox);
    struct Case {
        const wchar_t* folder;
        const wchar_t* finding; // empty: nothing to say
    };
    // "missing" is never created on disk. The %s stands for the full path, which is filled in
    // below.
    const Case cases[] = {
        {L"missing", L"The folder \"%s\" does not exist."},
        {L"empty", L"The folder \"%s\" is empty."},
        {L"plain", L"No mailbox was found in the folder \"%s\" or its sub-folders."},
        {L"mail", L""},
    };
    for (const Case& c : cases) {
        // The nodes of the previous case go first. The entry list needs no clearing, as only the
        // last case finds a mailbox.
        m_tree.DeleteAllItems();
        m_request.m_bFilesMode = FALSE;
        m_request.m_strFolder = Path(c.folder);
        ScanDialog dialog;
        EXPECT_EQ(IDOK, Run(dialog)) << CStringA(c.folder).GetString();
        std::vector<std::wstring> expected;
        // Without a sentence in the case the expected list stays empty, so any finding the dialog
        // tells would fail the check.
        if (*c.finding != 0) {
            CString text;
            text.Format(c.finding, m_request.m_strFolder.GetString());
            expected.push_back(std::wstring(text));
        }
        EXPECT_EQ(expected, dialog.findings) << CStringA(c.folder).GetString();
    }
}

TEST_F(ScanTest, AWorkerThatCannotStartIsToldAndTheDialogClosesWithNothingChanged)
{
    // The file and the folder both hold a mailbox, so an empty result can come only from the
    // worker that did not start.
    WriteText(Path(L"one.mbox"), kMbox);
    Folder(L"sub");
    WriteText(Path(L"sub\\two.mbox"), kMbox);
    struct Case {
        BOOL filesMode;
    };
    for (const Case& c : {Case{TRUE}, Case{FALSE}}) {
        SCOPED_TRACE(c.filesMode ? "chosen files" : "a folder");
        m_request.m_bFilesMode = c.filesMode;
        m_request.m_strFolder = m_dir;
        // Without this the second round would find the file in the request twice.
        m_request.m_listFiles.RemoveAll();
        m_request.m_listFiles.AddTail(Path(L"one.mbox"));
        ScanDialog dialog;
        dialog.failWorkerStart = true;
        // Without an end the dialog would wait for the worker's message for ever.
        NestedLoopWatchdog watchdog([&] { dialog.EndDialog(IDABORT); });
        // The watchdog would end the dialog with IDABORT, so IDCANCEL shows that the dialog closed
        // by itself.
        EXPECT_EQ(IDCANCEL, Run(dialog));
        EXPECT_FALSE(watchdog.Fired()) << "the dialog waited for a worker that never started";
        EXPECT_EQ((std::vector<std::wstring>{L"The mailboxes could not be added: the program could not start the work "
                                             L"for it. " +
                                             std::wstring(FormatErrorText(ERROR_NOT_ENOUGH_MEMORY).Trim())}),
                  dialog.notStarted);
        EXPECT_TRUE(EntryNames().empty());
        EXPECT_EQ(L"", TreeText());
        EXPECT_TRUE(dialog.findings.empty()) << "no finding about a folder that was not scanned";
    }
}

} // namespace
