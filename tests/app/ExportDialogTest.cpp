// The export dialog driven as the user does: its source tree, OK's checks and whole exports.
#include "framework/Pch.h"
#include "app/DlgAddMboxProgress.h"
#include "app/DlgExportMBOXItem.h"
#include "app/Resource.h"
#include "mailbox/FileLarge.h"
#include "tests/InputWait.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/ExportJobFixture.h"
#include "tests/app/LayoutCheck.h"
#include "tests/TestSurface.h"
#include "tests/HostWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace apptest;
using exporttest::Standin;

namespace {

const UINT kRunScript = WM_APP + 99;

// Handles what is queued for this thread and returns as soon as the queue is empty, without
// waiting for later messages. It does not go through IsDialogMessage, so a Tab or Escape handled
// here does not act as a dialog key; the keyboard tests use PressKeys instead.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The export dialog with a script run once it shows, and its end message recorded.
class ScriptedExportDialog : public CDlgExportMBOXItem {
public:
    using CDlgExportMBOXItem::CDlgExportMBOXItem;
    // Runs inside the dialog's modal loop. It must either close the dialog itself or start a job,
    // whose end then closes it through ShowOutcome; otherwise DoModal would not return.
    std::function<void(ScriptedExportDialog&)> script;
    // Run while the worker waits for the first source's set-up: the job is running.
    std::function<void(ScriptedExportDialog&)> onFirstSource;
    // Run after each hand-over of found messages.
    std::function<void(ScriptedExportDialog&)> afterMessages;
    // This list, the icons and the count texts grow together, one entry for each ShowOutcome call,
    // so the same index means the same message in all three.
    std::vector<std::wstring> outcomes;
    std::vector<UINT> icons;
    // The progress page's count text when each end message shows.
    std::vector<std::wstring> countTexts;
    // What AskStopQuestion returns. The default lets the export go on; a test that wants the job
    // stopped sets IDYES before the question can come.
    int answer = IDNO;
    int questions = 0;
    // The system cannot start the worker.
    bool failWorkerStart = false;

    // Sends the command a click would cause, straight to the dialog, and returns when its handler
    // is done. The button itself receives nothing, so its mark, focus and enabled state play no
    // part; tests that depend on those send BM_CLICK, click with the mouse or press keys. The
    // control must exist, since its handle is read.
    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd())); }

protected:
    // The script is posted, not called, so that the initialisation has returned and the modal loop
    // is running when it starts. The base result is passed on unchanged because it decides who
    // sets the first focus.
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgExportMBOXItem::OnInitDialog();
        PostMessage(kRunScript);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            if (script)
                script(*this);
            return 0;
        }
        // The hook is moved out of the member before it runs. That makes it fire for the first
        // source only, keeps a hook that pumps messages from being entered again, and keeps the
        // function alive while it runs. The message then goes on to the dialog below, which does
        // the actual set-up.
        if (message == WM_EXPORT_SETUP_SOURCE && onFirstSource) {
            std::function<void(ScriptedExportDialog&)> hook;
            hook.swap(onFirstSource);
            hook(*this);
        }
        // The dialog handles the messages first, so the hook sees the counts after this hand-over.
        // The dialog's own result is returned to the sender.
        if (message == WM_MBOX_MESSAGE_FOUND && afterMessages) {
            const LRESULT result = CDlgExportMBOXItem::WindowProc(message, wParam, lParam);
            afterMessages(*this);
            return result;
        }
        return CDlgExportMBOXItem::WindowProc(message, wParam, lParam);
    }
    // The simulated failure sets the last error directly before returning null, as a failed system
    // call would, because the dialog's end message is expected to carry the text of that error.
    CWinThread* BeginWorkerThread(AFX_THREADPROC proc) override
    {
        if (!failWorkerStart)
            return CDlgExportMBOXItem::BeginWorkerThread(proc);
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The count goes up before the hook runs and the answer is read after it, so a hook sees the
    // job exactly as it stands when the question comes and could still change the answer.
    int AskStopQuestion() override
    {
        ++questions;
        if (onQuestion)
            onQuestion(*this);
        return answer;
    }

public:
    std::function<void(ScriptedExportDialog&)> onQuestion;

protected:
    // Records the message in place of a box, so the job's end does not block. The press of the
    // button is posted, which lets the code that called this finish before the dialog closes. A
    // message that comes while m_nFinished is not yet 1 is recorded and leaves the dialog open.
    void ShowOutcome(const CString& text, UINT icon) override
    {
        outcomes.emplace_back(text);
        icons.push_back(icon);
        CString count;
        m_progressPage.m_wndCount.GetWindowText(count);
        countTexts.emplace_back(count);
        // The user presses "Finish" once the job has ended.
        if (m_nFinished == 1)
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
};

class ExportDialogTest : public ExportJobTest {
protected:
    void SetUp() override
    {
        ExportJobTest::SetUp();
        ASSERT_TRUE(CreatePopupOwner(m_parent, CRect(0, 0, 300, 300)));
        ASSERT_TRUE(m_folders.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 300, 300), &m_parent, 100));
    }
    // Undone in the reverse order of SetUp: the tree is a child window of m_parent and goes before
    // it, and the base fixture, which was set up first, goes last.
    void TearDown() override
    {
        m_folders.DestroyWindow();
        m_parent.DestroyWindow();
        ExportJobTest::TearDown();
    }

    // The folder pane's tree: a root holding one node per mailbox of the list, in its order.
    HTREEITEM BuildFolderTree()
    {
        // The nodes are made from m_entries as it stands, so the mailboxes must be added before
        // this is called. Nothing is selected here; the caller selects a node if the dialog should
        // start with something checked.
        HTREEITEM root = m_folders.InsertItem(Dir(), 0, 0);
        for (POSITION pos = m_entries.GetHeadPosition(); pos != nullptr;) {
            ST_ADD_FILE_MBOX_INFO* entry = m_entries.GetNext(pos);
            // This handle ties the mailbox to its node in the folder pane. The dialog shows a copy
            // of the tree, and the copy's FindSourceItem leads back to this same handle.
            entry->m_hTreeItem = m_folders.InsertItem(entry->m_strDisplayName, 1, 1, root);
            entry->m_nExportSelected = 0;
        }
        return root;
    }

    // One mailbox of two messages, its root selected in the folder tree, and an empty target folder.
    CString TwoMessagesAndATargetFolder(const wchar_t* folder)
    {
        AddMailbox(L"a.mbox", L"Inbox", {{"One"}, {"Two"}});
        // What is selected in the folder pane decides what starts checked in the dialog: with the
        // root selected, the mailbox below it is exported without any further click.
        m_folders.SelectItem(BuildFolderTree());
        const CString target = PathIn(folder);
        ::CreateDirectoryW(target, nullptr);
        return target;
    }

    CWnd m_parent;
    CTreeCtrl m_folders;
};

TEST_F(ExportDialogTest, SourceTreeCopiesTheFolderTreeAndAppliesChecksBelow)
{
    // Work holds Inbox and Sent, and Other stands beside Work. With Work selected, the copy must
    // start with Work, Inbox and Sent checked, and the root and Other unchecked.
    HTREEITEM root = m_folders.InsertItem(L"C:\\mail", 0, 0);
    HTREEITEM work = m_folders.InsertItem(L"Work", 0, 0, root);
    HTREEITEM inbox = m_folders.InsertItem(L"Inbox", 1, 1, work);
    HTREEITEM sent = m_folders.InsertItem(L"Sent", 1, 1, work);
    HTREEITEM other = m_folders.InsertItem(L"Other", 1, 1, root);
    m_folders.SelectItem(work);

    CSourceFolderTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &m_parent, 101));
    tree.FillFromFolderPane(&m_folders);
    EXPECT_FALSE(tree.m_bBusy);
    // Lets the tree handle whatever the filling posted to it before the checks are read.
    PumpMessages();
    // The copy has handles of its own, so its nodes are found by walking child and sibling links
    // in the order in which the originals were inserted.
    HTREEITEM copyRoot = tree.GetRootItem();
    HTREEITEM copyWork = tree.GetChildItem(copyRoot);
    HTREEITEM copyInbox = tree.GetChildItem(copyWork);
    HTREEITEM copySent = tree.GetNextSiblingItem(copyInbox);
    HTREEITEM copyOther = tree.GetNextSiblingItem(copyWork);
    ASSERT_NE(nullptr, copyOther);
    EXPECT_EQ(CString(L"Sent"), tree.GetItemText(copySent));
    EXPECT_EQ(sent, tree.FindSourceItem(copySent));
    EXPECT_EQ(other, tree.FindSourceItem(copyOther));
    EXPECT_EQ(inbox, tree.FindSourceItem(copyInbox));
    EXPECT_EQ(nullptr, tree.FindSourceItem(nullptr));
    EXPECT_TRUE(tree.GetCheck(copyWork) && tree.GetCheck(copyInbox) && tree.GetCheck(copySent));
    EXPECT_FALSE(tree.GetCheck(copyRoot) || tree.GetCheck(copyOther));
    EXPECT_TRUE(tree.HasCheckedFolder());

    // Unchecking a node unchecks what is below it; a busy tree (sub-folders off) leaves them.
    tree.m_bBusy = true;
    tree.SetCheck(copyWork, FALSE);
    // Sent by the test itself so that the effect is complete when the next line reads the checks.
    // While m_bBusy is set the message changes nothing, so Inbox keeps its check although Work has
    // lost its own.
    tree.SendMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(copyWork));
    EXPECT_TRUE(tree.GetCheck(copyInbox));
    tree.m_bBusy = false;
    // The same message again, now with the tree not busy: Work's present state, unchecked, is
    // carried down to Inbox and Sent.
    tree.SendMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(copyWork));
    EXPECT_FALSE(tree.GetCheck(copyInbox) || tree.GetCheck(copySent));
    EXPECT_FALSE(tree.HasCheckedFolder());
    // Only the root gets a check here; no message carries it down, so the nodes below stay
    // unchecked and the root is tested alone.
    tree.SetCheck(copyRoot, TRUE);
    EXPECT_FALSE(tree.HasCheckedFolder()) << "top-level nodes never count";
    tree.DestroyWindow();
}

TEST_F(ExportDialogTest, AnAppleMailFolderDirectlyBelowTheScanRootCanBeChosenForExport)
{
    // A folder of .emlx files directly in the scanned folder gives a "MAC Items" node under the root.
    HTREEITEM root = m_folders.InsertItem(L"C:\\mail", 0, 0);
    HTREEITEM mac = m_folders.InsertItem(L"MAC Items", 1, 1, root);
    // The item data marks the node as an Apple Mail one. The marker is set both on a node directly
    // below the root and on one a level deeper, to cover both depths.
    m_folders.SetItemData(mac, kMacItemsNodeData);
    HTREEITEM work = m_folders.InsertItem(L"Work", 0, 0, root);
    HTREEITEM inbox = m_folders.InsertItem(L"MAC Items", 1, 1, work);
    m_folders.SetItemData(inbox, kMacItemsNodeData);

    CSourceFolderTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &m_parent, 101));
    tree.FillFromFolderPane(&m_folders);
    PumpMessages();
    HTREEITEM copyMac = tree.GetChildItem(tree.GetRootItem());
    HTREEITEM copyWork = tree.GetNextSiblingItem(copyMac);
    HTREEITEM copyInbox = tree.GetChildItem(copyWork);
    // Both marked nodes have the same text, so these two checks show that a copied node leads back
    // to its own original and not just to one of the same name.
    ASSERT_EQ(mac, tree.FindSourceItem(copyMac));
    ASSERT_EQ(inbox, tree.FindSourceItem(copyInbox));
    struct Case {
        HTREEITEM checked;
        bool counts;
    };
    // The root alone does not count as a choice. The marked node directly below it does, and so do
    // Work and the marked node inside Work.
    const Case cases[] = {
        {nullptr, false}, {tree.GetRootItem(), false}, {copyMac, true}, {copyInbox, true}, {copyWork, true}};
    for (const Case& c : cases) {
        // All four nodes are set in each round, so no check is left over from the case before. The
        // null case matches none of them and leaves the whole tree unchecked.
        for (HTREEITEM node : {tree.GetRootItem(), copyMac, copyWork, copyInbox})
            tree.SetCheck(node, node == c.checked);
        EXPECT_EQ(c.counts, tree.HasCheckedFolder())
            << (c.checked == nullptr ? std::string("nothing") : std::string(CStringA(tree.GetItemText(c.checked))));
    }
    tree.DestroyWindow();
}

TEST_F(ExportDialogTest, OkWithNothingCheckedSaysSoAndTheDialogStays)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "One" } });
    // No node is selected in the folder pane, so the dialog's tree starts with nothing checked.
    BuildFolderTree();
    CMailboxSet set{ &m_entries, 0 };
    // Null stands for the temporary store. Only the tests that export to a PST file or a live
    // mailbox open one and pass it.
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    bool stayed = false;
    dialog.script = [&stayed](ScriptedExportDialog& d) {
        d.Press(IDOK);
        // Read before EndDialog. The dialog counts as having stayed when its window exists, no job
        // runs or has finished, and the progress page was never put in place.
        stayed = ::IsWindow(d.GetSafeHwnd()) && !d.m_bRunning && d.m_nFinished == 0 && !d.m_bProgressPlaced;
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(AppTestApp().m_messages.empty());
    // This text goes through the application's message box, which the test application records; it
    // is not an end message of a job and does not reach ShowOutcome.
    EXPECT_EQ(L"Please select at least one folder from folder list.", AppTestApp().m_messages.back());
}

// A Cancel handled while Export's checks or the target's preparation waited (a store's logon runs a message loop)
// has ended the dialog: the export does not start on it.
TEST_F(ExportDialogTest, ExportAfterTheDialogWasCancelledStartsNothing)
{
    const CString target = TwoMessagesAndATargetFolder(L"out");
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        d.Press(IDC_TARGET_EML);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        // EndDialog only hides the dialog and tells the modal loop to stop. The window lives until
        // the script returns, so the press of OK that follows still reaches its handler, and that
        // is the case under test.
        d.EndDialog(IDCANCEL);
        d.Press(IDOK);
        EXPECT_FALSE(d.m_bRunning);
        EXPECT_FALSE(d.m_bProgressPlaced);
    };
    // The result is still that of the cancel: the later OK neither replaced it nor started a job.
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(0, dialog.m_job.exportedCount);
    EXPECT_TRUE(Listing(target).empty());
    EXPECT_TRUE(dialog.outcomes.empty());
}

TEST_F(ExportDialogTest, OkWithOnlyFoldersThatHoldNoCheckedMailboxSaysSoAndWritesNothing)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}});
    HTREEITEM root = m_folders.InsertItem(Dir(), 0, 0);
    HTREEITEM work = m_folders.InsertItem(L"Work", 0, 0, root);
    // The tree is built by hand because the test needs a folder between the root and the mailbox.
    // The entry still has to be tied to its node, as BuildFolderTree does it.
    m_entries.GetHead()->m_hTreeItem = m_folders.InsertItem(L"Inbox", 1, 1, work);
    m_folders.SelectItem(work);
    const CString target = PathIn(L"out");
    ::CreateDirectoryW(target, nullptr);
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    bool stayed = false;
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        // "Work" stays checked, its mailbox does not.
        HTREEITEM copyWork = d.m_sourceTree.GetChildItem(d.m_sourceTree.GetRootItem());
        // Set by program on the mailbox alone. Work itself counts as a checked folder, so OK has
        // to look further and find that no mailbox is checked before it refuses.
        d.m_sourceTree.SetCheck(d.m_sourceTree.GetChildItem(copyWork), FALSE);
        d.Press(IDC_TARGET_EML);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        d.Press(IDOK);
        // Anything that OK posted is handled before the state is read, so a job that started late
        // would show.
        PumpMessages();
        stayed = ::IsWindow(d.GetSafeHwnd()) && !d.m_bRunning && d.m_nFinished == 0 && !d.m_bProgressPlaced;
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(dialog.outcomes.empty()) << "no outcome of a job that had nothing to export";
    ASSERT_FALSE(AppTestApp().m_messages.empty());
    EXPECT_EQ(L"Please select at least one folder from folder list.", AppTestApp().m_messages.back());
    EXPECT_TRUE(Listing(target).empty());
}

TEST_F(ExportDialogTest, EmlExportOfTheCheckedMailboxesEndsWithFinish)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "One" }, { "Two" } });
    AddMailbox(L"b.mbox", L"Sent", { { "Three" } });
    AddMailbox(L"c.mbox", L"Junk", { { "Four" } });
    HTREEITEM root = BuildFolderTree();
    m_folders.SelectItem(root);
    const CString target = PathIn(L"out");
    ::CreateDirectoryW(target, nullptr);
    CMailboxSet set{ &m_entries, 0 };
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    CString okText;
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        // Leave out "Junk".
        HTREEITEM junk = d.m_sourceTree.GetNextSiblingItem(d.m_sourceTree.GetNextSiblingItem(
            d.m_sourceTree.GetChildItem(d.m_sourceTree.GetRootItem())));
        d.m_sourceTree.SetCheck(junk, FALSE);
        d.Press(IDC_TARGET_EML);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        // Asks for one subfolder per mailbox, which is why the target is expected to hold Inbox
        // and Sent and no files of its own.
        d.m_fileTargetPage.CheckDlgButton(IDC_BY_FOLDER_NAME, BST_CHECKED);
        d.Press(IDOK);
    };
    // IDOK comes from the press that ShowOutcome posts once the job has finished, so it also shows
    // that the job reached its end.
    EXPECT_EQ(IDOK, dialog.DoModal());
    ASSERT_EQ(1u, dialog.outcomes.size());
    EXPECT_EQ(L"Process completed successfully.", dialog.outcomes[0]);
    EXPECT_EQ(std::vector<UINT>{0}, dialog.icons);
    EXPECT_EQ(2, set.m_nExportSelected);
    // Two messages from Inbox and one from Sent make three. Junk was unchecked, so it adds neither
    // a message nor a folder.
    EXPECT_EQ(3, dialog.m_job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"Inbox\\", L"Sent\\" }), Listing(target));
    EXPECT_EQ((std::vector<std::wstring>{ L"One.eml", L"Two.eml" }), Listing(target + L"\\Inbox"));
    EXPECT_EQ(1, dialog.m_nFinished);
}

TEST_F(ExportDialogTest, EndMessagesComeInAPlainBoxWhateverTheOutcome)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}, {"Two"}});
    m_folders.SelectItem(BuildFolderTree());
    CPstTargetEngine temp;
    CString error;
    // One temporary store serves all three runs. It is declared outside the loop and so outlives
    // each dialog that is given its address.
    ASSERT_TRUE(temp.OpenTempStore(PathIn(L"temp.pst"), error));
    struct Case {
        const char* name;
        bool stop;            // the user stops at the first source and answers Yes
        const wchar_t* fails; // a message import that fails
        const wchar_t* text;
        UINT icon;
    };
    const Case cases[] = {
        {"completed", false, nullptr, L"Process completed successfully.", 0},
        {"stopped", true, nullptr, L"Process stop by user.", 0},
        {"with errors", false, L"broken message", L"Process completed with errors:", 0},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Standin().ClearFailures();
        if (c.fails != nullptr)
            Standin().FailMemberEx(L"Message", L"Import", STANDIN_FAIL_RAISE, c.fails, 1, nullptr);
        CMailboxSet set{&m_entries, 0};
        ScriptedExportDialog dialog(set, &temp, &m_folders);
        dialog.answer = IDYES;
        // Each run writes to a file of its own, Icons0, Icons1 and Icons2, so that none meets the
        // store of the run before in the same folder.
        const CString name = L"Icons" + CString(std::to_wstring(run++).c_str());
        dialog.script = [&](ScriptedExportDialog& d) {
            PumpMessages();
            d.Press(IDC_TARGET_PST);
            d.m_pstPage.SetDlgItemText(IDC_TARGET_FOLDER, Dir());
            d.m_pstPage.SetDlgItemText(IDC_PST_FILE_NAME, name);
            d.m_pstPage.SetDlgItemText(IDC_PST_STORE_NAME, L"My Mail");
            // Set before OK, since the first source comes up only after the job has started. The
            // press of Cancel on the running job leads to the stop question, which is answered
            // with the IDYES set above.
            if (c.stop)
                d.onFirstSource = [](ScriptedExportDialog& running) { running.Press(IDCANCEL); };
            d.Press(IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal());
        ASSERT_EQ(1u, dialog.outcomes.size());
        // A search that may match only at position 0 tests for a beginning. The text for the run
        // with errors goes on after the colon, so the whole string cannot be compared.
        EXPECT_EQ(0u, dialog.outcomes[0].rfind(c.text, 0)) << std::string(CStringA(dialog.outcomes[0].c_str()));
        EXPECT_EQ(std::vector<UINT>{c.icon}, dialog.icons);
    }
}

TEST_F(ExportDialogTest, AFailedLogonIsToldThenTheJobEndsWithNothingExportedAndFinish)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}, {"Two"}});
    m_folders.SelectItem(BuildFolderTree());
    CPstTargetEngine temp;
    CString error;
    ASSERT_TRUE(temp.OpenTempStore(PathIn(L"temp.pst"), error));
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, &temp, &m_folders);
    CString okText;
    int bars = -1;
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        d.Press(IDC_TARGET_LIVE);
        d.m_livePage.SetDlgItemText(IDC_EXCHANGE_NAME, L"mail.example.com");
        d.m_livePage.SetDlgItemText(IDC_MAILBOX, L"walker");
        d.Press(IDOK);
        // The job's end comes as the end of any job does.
        PumpAppMessagesUntil([&] { return d.m_nFinished == 1; });
        d.GetDlgItemText(IDOK, okText);
        // Two bars at 100 each give 200. The window can still be read although the finishing press
        // may have been handled in the loop above, because a dialog ended inside its script is
        // destroyed only after the script returns. The starting value of -1 would show that this
        // line was not reached.
        bars = d.m_progressPage.m_wndMessageBar.GetPos() + d.m_progressPage.m_wndSourceBar.GetPos();
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(1, dialog.m_nFinished);
    EXPECT_EQ(CString(L"Finish"), okText);
    EXPECT_EQ(200, bars);
    // The logon's reason, then the end message, which does not say that the export completed.
    EXPECT_EQ((std::vector<std::wstring>{L"The mailbox \"walker\" was not found on the server \"mail.example.com\".",
                                         L"The export did not start: its target could not be prepared."}),
              dialog.outcomes);
    // Both come in a plain box.
    EXPECT_EQ((std::vector<UINT>{0, 0}), dialog.icons);
    EXPECT_EQ(0, dialog.m_job.readCount);
    EXPECT_EQ(0, dialog.m_job.exportedCount);
}

TEST_F(ExportDialogTest, ATargetFolderThatTakesNoFilesStopsTheExportBeforeTheFirstMessage)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}, {"Two"}});
    m_folders.SelectItem(BuildFolderTree());
    // A file where the folder should be: nothing can be made inside it.
    const CString target = PathIn(L"not-a-folder");
    exporttest::WriteFileBytes(target, "a file");
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        d.Press(IDC_TARGET_EML);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        d.Press(IDOK);
    };
    // If the job never ended, DoModal would wait for ever. The watchdog then closes the dialog
    // with IDABORT, so the test fails on the result below and does not hang.
    NestedLoopWatchdog watchdog([&] { dialog.EndDialog(IDABORT); });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(watchdog.Fired());
    ASSERT_EQ(2u, dialog.outcomes.size());
    const std::wstring expected = L"The target folder \"" + std::wstring(target) + L"\" cannot be written to: ";
    // Only the beginning is compared; the reason that follows the colon is left open.
    EXPECT_EQ(0u, dialog.outcomes[0].rfind(expected, 0)) << std::string(CStringA(dialog.outcomes[0].c_str()));
    EXPECT_EQ(L"The export did not start: its target could not be prepared.", dialog.outcomes[1]);
    EXPECT_EQ(0, dialog.m_job.readCount) << "no message was read";
    EXPECT_EQ(1, dialog.m_nFinished);
}

TEST_F(ExportDialogTest, AWorkerThatCannotStartEndsTheJobAndSaysWhy)
{
    const CString target = TwoMessagesAndATargetFolder(L"out");
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    // Must be set before OK is pressed, because the worker is started while that press is handled.
    dialog.failWorkerStart = true;
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        d.Press(IDC_TARGET_EML);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        d.Press(IDOK);
    };
    // Without an end the dialog would wait for the worker's message for ever.
    NestedLoopWatchdog watchdog([&] { dialog.EndDialog(IDABORT); });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(watchdog.Fired()) << "the dialog waited for a worker that never started";
    // A fixed sentence is followed by the system's text for the error that BeginWorkerThread left
    // behind. There is this one message only, unlike a target that cannot be prepared, which gives
    // its reason first and then the end message.
    EXPECT_EQ((std::vector<std::wstring>{L"The export could not start: the program could not start the work for it. " +
                                         std::wstring(FormatErrorText(ERROR_NOT_ENOUGH_MEMORY).Trim())}),
              dialog.outcomes);
    EXPECT_EQ(std::vector<UINT>{0}, dialog.icons);
    EXPECT_EQ(1, dialog.m_nFinished);
    EXPECT_FALSE(dialog.m_bRunning);
    EXPECT_TRUE(Listing(target).empty());
}

TEST_F(ExportDialogTest, PstExportThroughTheStandInStore)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "Alpha" }, { "Beta" } });
    HTREEITEM root = BuildFolderTree();
    m_folders.SelectItem(root);
    CPstTargetEngine temp;
    CString error;
    ASSERT_TRUE(temp.OpenTempStore(PathIn(L"temp.pst"), error));
    CMailboxSet set{ &m_entries, 0 };
    ScriptedExportDialog dialog(set, &temp, &m_folders);
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        // Press sends only the command and does not move the mark in the radio group, so the mark
        // is set here to match.
        d.CheckRadioButton(IDC_TARGET_MSG, IDC_TARGET_PROFILE, IDC_TARGET_PST);
        d.Press(IDC_TARGET_PST);
        d.m_pstPage.SetDlgItemText(IDC_TARGET_FOLDER, Dir());
        d.m_pstPage.SetDlgItemText(IDC_PST_FILE_NAME, L"Converted");
        d.m_pstPage.SetDlgItemText(IDC_PST_STORE_NAME, L"My Mail");
        d.Press(IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    ASSERT_EQ(1u, dialog.outcomes.size());
    EXPECT_EQ(L"Process completed successfully.", dialog.outcomes[0]);
    // The name was typed as Converted, without an extension; the store is expected under
    // Converted.pst. The check looks for the names anywhere in the store's tree and does not fix
    // where they stand.
    const std::wstring tree = StoreTree(PathIn(L"Converted.pst"));
    for (const wchar_t* text : { L"Inbox", L"Alpha", L"Beta" })
        EXPECT_NE(std::wstring::npos, tree.find(text)) << std::string(tree.begin(), tree.end());
}

// The order is the one in which the layout and repaint tests switch the targets; the names go into
// picture names and failure texts.
const struct {
    int radio;
    const char* name;
} kTargetRadioNames[] = {{IDC_TARGET_MSG, "msg"},
                         {IDC_TARGET_EML, "eml"},
                         {IDC_TARGET_PST, "pst"},
                         {IDC_TARGET_LIVE, "live_exchange"},
                         {IDC_TARGET_OFFICE365, "office365"},
                         {IDC_TARGET_PROFILE, "profile"}};

// The dialog's client area as it shows, written as a picture.
void SaveDialogPicture(CWnd& dialog, const std::string& name)
{
    CRect client;
    dialog.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    CopyClientPixels(dialog.GetSafeHwnd(), surface.Dc().GetSafeHdc());
    EXPECT_TRUE(surface.SavePng(name));
}

// Whether the control shows: visible, inside the dialog's client area and inside the work area.
bool Shows(CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr || !control->IsWindowVisible())
        return false;
    CRect rect;
    control->GetWindowRect(rect);
    CRect client;
    dialog.GetClientRect(client);
    // The control's rectangle is in screen coordinates, so the client area is converted to them
    // before the two are compared.
    dialog.ClientToScreen(client);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect inClient;
    CRect inWork;
    inClient.IntersectRect(rect, client);
    inWork.IntersectRect(rect, &work);
    // The intersection equals the control's rectangle only if the control lies wholly inside. A
    // control from 10 to 60 in an area that ends at 50 is cut to 10 to 50, differs, and does not
    // count as showing.
    return inClient == rect && inWork == rect;
}

// SendInput feeds the system's input, which goes to the foreground window and its focus, so the
// dialog has to be brought to the front first. Each key is pressed, released and pumped before the
// next, so a Tab has moved the focus by the time the following key is sent.
void PressKeys(std::initializer_list<WORD> keys)
{
    for (WORD key : keys) {
        INPUT press[2] = {KeyInput(key, FALSE), KeyInput(key, TRUE)};
        ::SendInput(2, press, sizeof(INPUT));
        PumpAppMessages(30);
    }
}

TEST_F(ExportDialogTest, EveryTargetPageAndTheProgressPageFitAtBothFonts)
{
    const CString target = TwoMessagesAndATargetFolder(L"layout-out");
    for (WORD points : {0, 10}) {
        // Declared before the dialog, so it is destroyed after it and the larger font holds for
        // the dialog's whole life. It stays empty for 0 points, the templates' own size.
        std::unique_ptr<LargeDialogFont> large;
        std::string suffix;
        if (points != 0) {
            large = std::make_unique<LargeDialogFont>(points);
            ASSERT_TRUE(large->Active());
            ASSERT_EQ(points, DialogTemplatePointSize(IDD_EXPORT_PST_TARGET));
            suffix = "_" + std::to_string(points) + "pt";
        }
        CMailboxSet set{&m_entries, 0};
        ScriptedExportDialog dialog(set, nullptr, &m_folders);
        bool exporting = false;
        dialog.script = [&](ScriptedExportDialog& d) {
            // The modal loop shows the dialog only once it idles; the pictures need it on the screen now.
            d.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            PumpMessages();
            for (const auto& target : kTargetRadioNames) {
                // A real click on the button, unlike Press, also moves the radio mark, which the
                // pixel comparison and the pictures need.
                d.GetDlgItem(target.radio)->SendMessage(BM_CLICK);
                ASSERT_EQ(target.radio, d.m_nTargetId);
                PumpAppMessages(30);
                EXPECT_EQ(0, RepaintDifferences(d.GetSafeHwnd(), std::string("export_switch_") + target.name + suffix))
                    << target.name << suffix << ": the switch left pixels that a full repaint changes";
                EXPECT_EQ("", FaultText(LayoutFaults(d.GetSafeHwnd()))) << target.name << suffix;
                SaveDialogPicture(d, std::string("export_target_") + target.name + suffix);
            }
            // The PST page's lower controls, the last of its tab order, show above the filter page.
            d.GetDlgItem(IDC_TARGET_PST)->SendMessage(BM_CLICK);
            CRect split;
            d.m_pstPage.GetDlgItem(IDC_PST_SPLIT_UNIT)->GetWindowRect(split);
            CRect filter;
            d.m_filterPage.GetWindowRect(filter);
            EXPECT_LE(split.bottom, filter.top) << suffix;
            d.GetDlgItem(IDC_TARGET_EML)->SendMessage(BM_CLICK);
            // Outside the loop the name target means the export folder again, not an entry of the
            // radio table.
            d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
            d.onFirstSource = [&](ScriptedExportDialog& running) {
                exporting = running.m_bRunning;
                EXPECT_TRUE(running.m_progressPage.IsWindowVisible());
                EXPECT_TRUE(Shows(running.m_progressPage, IDC_PROGRESS_MESSAGES)) << suffix;
                EXPECT_TRUE(Shows(running, IDCANCEL)) << "Stop" << suffix;
                EXPECT_TRUE(Shows(running, IDOK)) << suffix;
                EXPECT_EQ(CString(L"Stop"), [&] {
                    CString t;
                    running.GetDlgItemText(IDCANCEL, t);
                    return t;
                }());
                EXPECT_EQ("", FaultText(LayoutFaults(running.GetSafeHwnd()))) << "exporting" << suffix;
                SaveDialogPicture(running, "export_dialog_exporting" + suffix);
            };
            d.Press(IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal());
        // Set only inside the hook, so a false value reveals that the checks of the running state
        // were never made.
        EXPECT_TRUE(exporting) << suffix;
        ASSERT_EQ(1u, dialog.outcomes.size());
        EXPECT_EQ(L"Process completed successfully.", dialog.outcomes[0]);
    }
}

TEST_F(ExportDialogTest, SwitchingTheTargetOrMovingTheDialogLeavesNothingUnpainted)
{
    TwoMessagesAndATargetFolder(L"repaint-out");
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    std::vector<std::string> faults;
    dialog.script = [&](ScriptedExportDialog& d) {
        d.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        PumpAppMessages(50);
        // Collects differences in place of failing at once, so one run lists all the steps that
        // left wrong pixels.
        const auto check = [&](const std::string& step) {
            // What the dialog's own paints left after the change, against a full repaint.
            PumpAppMessages(30);
            const int differences = RepaintDifferences(d.GetSafeHwnd(), "export_repaint_" + step);
            if (differences != 0)
                faults.push_back(step + ": " + std::to_string(differences) + " pixels");
        };
        // Every target in turn, then back and forth between tall and short pages.
        std::vector<int> order;
        for (const auto& target : kTargetRadioNames)
            order.push_back(target.radio);
        // Together with the table this makes twelve switches. PST comes up three times, each time
        // after a different page.
        for (int radio : {IDC_TARGET_PST, IDC_TARGET_MSG, IDC_TARGET_LIVE, IDC_TARGET_PROFILE, IDC_TARGET_OFFICE365,
                          IDC_TARGET_PST})
            order.push_back(radio);
        // The clicks below are real mouse input at screen positions, so no other window may cover
        // the dialog.
        d.SetForegroundWindow();
        PumpAppMessages(30);
        for (size_t i = 0; i < order.size(); ++i) {
            // Clicked with the mouse, as the user does.
            CRect radio;
            d.GetDlgItem(order[i])->GetWindowRect(radio);
            // Six pixels from the left edge, at half height, falls on the round mark of the radio
            // button whatever the length of its label.
            ClickAt(CPoint(radio.left + 6, radio.CenterPoint().y));
            EXPECT_EQ(order[i], d.m_nTargetId);
            const char* name = "";
            for (const auto& target : kTargetRadioNames)
                if (target.radio == order[i])
                    name = target.name;
            // The index keeps the names of repeated targets apart: PST is checked as 2_pst, 6_pst
            // and 11_pst.
            check(std::to_string(i) + "_" + name);
        }
        CRect rect;
        d.GetWindowRect(rect);
        // The flags leave size, stacking order and activation alone, so the zero sizes are ignored
        // and the move is the only change whose repainting is tested.
        d.SetWindowPos(nullptr, rect.left + 40, rect.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        check("moved");
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(std::vector<std::string>{}, faults);
}

TEST_F(ExportDialogTest, KeyboardStartsInTheTreeAndTabsThroughPagesToTheButtons)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}});
    HTREEITEM root = BuildFolderTree();
    m_folders.SelectItem(root);
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    std::vector<int> order;
    dialog.script = [&](ScriptedExportDialog& d) {
        d.SetForegroundWindow();
        PumpAppMessages(30);
        for (int i = 0; i < 20; ++i) {
            CWnd* focus = CWnd::GetFocus();
            // Recorded before the Tab is pressed, so the first entry is where the keyboard starts.
            // A moment without focus is recorded as 0.
            order.push_back(focus != nullptr ? focus->GetDlgCtrlID() : 0);
            PressKeys({VK_TAB});
        }
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(IDC_SOURCE_TREE, order[0]) << "the keyboard starts in the folder tree";
    // Gives the position of the first visit, or the length of the list for a control that was
    // never reached. First visits are used because the Tab order can come round again within 20
    // presses.
    auto first = [&order](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    const std::vector<int> path = {IDC_SOURCE_TREE,    IDC_TARGET_MSG, IDC_TARGET_FOLDER, IDC_BROWSE_TARGET,
                                   IDC_FILTER_SUBJECT, IDOK,           IDCANCEL,          IDC_SELECT_SUB_FOLDERS};
    // The path lists only waypoints; other controls may lie between them. The second check is
    // needed because a control never reached gets position 20, which is greater than any real
    // position and would pass the first check.
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_LT(first(path[i - 1]), first(path[i])) << path[i - 1] << " before " << path[i];
        EXPECT_LT(first(path[i]), static_cast<ptrdiff_t>(order.size())) << path[i] << " is reached";
    }
}

TEST_F(ExportDialogTest, EnterExportsThenFocusIsOnStopAndEscapeAsksTheStopQuestion)
{
    const CString target = TwoMessagesAndATargetFolder(L"keys-out");
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    bool focusOnStop = false;
    bool okDisabled = false;
    // IsWindowEnabled looks at a window's own state only. A control on a disabled page still
    // counts as enabled here unless it was disabled itself.
    std::vector<int> enabledOnPages;
    int questionsAfterEscape = 0;
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        d.GetDlgItem(IDC_TARGET_EML)->SendMessage(BM_CLICK);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        d.SetForegroundWindow();
        // The focus is put on Export, so that the Enter key below presses it and the job then has
        // to move the focus away from a button it disables.
        d.GotoDlgCtrl(d.GetDlgItem(IDOK));
        d.onFirstSource = [&](ScriptedExportDialog& running) {
            focusOnStop = ::GetFocus() == running.GetDlgItem(IDCANCEL)->GetSafeHwnd();
            okDisabled = !running.GetDlgItem(IDOK)->IsWindowEnabled();
            // The pages' controls look disabled too, not only the pages that hold them.
            for (CWnd* page :
                 {static_cast<CWnd*>(&running.m_fileTargetPage), static_cast<CWnd*>(&running.m_filterPage)})
                for (HWND child = ::GetWindow(page->GetSafeHwnd(), GW_CHILD); child != nullptr;
                     child = ::GetWindow(child, GW_HWNDNEXT))
                    if (::IsWindowEnabled(child))
                        enabledOnPages.push_back(::GetDlgCtrlID(child));
            // The keys are handled inside the hook, while the worker still waits for the source.
            // The question is answered with the default IDNO, so the job goes on and both messages
            // are exported. The count is taken at once, so it covers Escape alone.
            PressKeys({VK_ESCAPE});
            questionsAfterEscape = running.questions;
        };
        PressKeys({VK_RETURN});
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(okDisabled);
    EXPECT_EQ(std::vector<int>{}, enabledOnPages) << "controls of the target and filter pages left enabled";
    EXPECT_TRUE(focusOnStop) << "Export was disabled with the focus on it";
    EXPECT_EQ(1, questionsAfterEscape) << "Escape asks the stop question";
    ASSERT_EQ(1u, dialog.outcomes.size());
    EXPECT_EQ(L"Process completed successfully.", dialog.outcomes[0]) << "No lets the export go on";
    EXPECT_EQ(2, dialog.m_job.exportedCount);
}

TEST_F(ExportDialogTest, StopDuringALongExportIsAskedAtOnceAndNothingIsWrittenAfterIt)
{
    // The worker hands the messages over in batches: Stop pressed while a batch is being written is asked
    // after a short slice of it, not after the whole batch or the whole mailbox.
    std::vector<TestMessage> messages;
    // Far more than the 20 messages after which Stop is pressed, so plenty of work is left when
    // the question comes.
    for (int i = 1; i <= 3000; ++i)
        messages.push_back({"Message " + std::to_string(i)});
    AddMailbox(L"big.mbox", L"Inbox", messages);
    m_folders.SelectItem(BuildFolderTree());
    const CString target = PathIn(L"stop-out");
    ::CreateDirectoryW(target, nullptr);
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    dialog.answer = IDYES;
    LARGE_INTEGER frequency = {};
    ::QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER pressedAt = {};
    double secondsToQuestion = -1;
    int exportedAtQuestion = -1;
    dialog.script = [&](ScriptedExportDialog& d) {
        PumpMessages();
        d.Press(IDC_TARGET_EML);
        d.m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, target);
        d.Press(IDOK);
    };
    dialog.afterMessages = [&](ScriptedExportDialog& d) {
        // A zero time means that Stop has not been pressed yet, so it is pressed once only, after
        // the first hand-over that brings the read count to 20 or more.
        if (pressedAt.QuadPart == 0 && d.m_job.readCount >= 20) {
            ::QueryPerformanceCounter(&pressedAt);
            // Posted, so it waits in the queue as a real click would until the dialog gets round
            // to it. That wait is what the test measures.
            d.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    };
    dialog.onQuestion = [&](ScriptedExportDialog& d) {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        // Counter ticks divided by ticks per second: 500,000 ticks at 10,000,000 per second are
        // 0.05 seconds.
        secondsToQuestion = double(now.QuadPart - pressedAt.QuadPart) / double(frequency.QuadPart);
        exportedAtQuestion = d.m_job.exportedCount;
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Checked first, because the values of -1 left by a question that never came would pass the
    // upper limits below.
    ASSERT_EQ(1, dialog.questions);
    ASSERT_EQ(1u, dialog.outcomes.size());
    EXPECT_EQ(L"Process stop by user.", dialog.outcomes[0]);
    EXPECT_LT(exportedAtQuestion, 3000) << "the whole mailbox was written before Stop was asked";
    EXPECT_LT(secondsToQuestion, 1.0) << "Stop waited for the messages handed over before it";
    // The count when the question came equals the final one, so nothing was written once the
    // answer was Yes.
    EXPECT_EQ(exportedAtQuestion, dialog.m_job.exportedCount) << "messages written after Stop";
    // Messages handed over by the worker but not written must not be left in the read count. The
    // check after this one then finds one file for each message counted.
    EXPECT_EQ(dialog.m_job.readCount, dialog.m_job.exportedCount);
    EXPECT_EQ(static_cast<size_t>(dialog.m_job.exportedCount), Listing(target + L"\\Inbox").size());
    // The page shows the exact counts at the end.
    CString expected;
    expected.Format(L"Process %d of %d Item", dialog.m_job.exportedCount, dialog.m_job.readCount);
    EXPECT_EQ(std::vector<std::wstring>{std::wstring(expected)}, dialog.countTexts);
    std::printf("Stop asked %.0f ms after it was pressed, %d of 3000 messages written\n", secondsToQuestion * 1000,
                dialog.m_job.exportedCount);
}

TEST_F(ExportDialogTest, ALongRootPathLeavesTheTreesCheckBoxesInView)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}});
    // The root is the scan's folder path, wider than the tree.
    HTREEITEM root = BuildFolderTree();
    // Changed after the tree is built and before the dialog copies it, so the dialog's tree gets
    // the long text.
    m_folders.SetItemText(root, Dir() + L"\\a folder name long enough to be wider than the tree");
    m_folders.SelectItem(root);
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    int scrolled = -1;
    CRect rootText;
    CRect client;
    dialog.script = [&](ScriptedExportDialog& d) {
        d.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        PumpAppMessages(50);
        scrolled = d.m_sourceTree.GetScrollPos(SB_HORZ);
        // TRUE asks for the rectangle of the text alone. Its left edge lies after the check box
        // and the picture, so two images of 16 pixels each put it at 32 or more; a tree scrolled
        // to the right would give less.
        d.m_sourceTree.GetItemRect(d.m_sourceTree.GetRootItem(), rootText, TRUE);
        d.m_sourceTree.GetClientRect(client);
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(0, scrolled) << "the tree starts at its left edge";
    // The check box and the folder picture stand left of the text.
    EXPECT_GE(rootText.left, 2 * 16) << "the root's check box and picture show";
    EXPECT_LT(rootText.left, client.right);
}

TEST_F(ExportDialogTest, TheFolderSelectedInTheFolderPaneStaysCheckedOnceTheDialogShows)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}});
    AddMailbox(L"b.mbox", L"Sent", {{"Two"}});
    HTREEITEM root = BuildFolderTree();
    // The second child of the root, Sent. Choosing a node other than the first shows that the
    // check follows the selection and not the position.
    m_folders.SelectItem(m_folders.GetNextSiblingItem(m_folders.GetChildItem(root)));
    CMailboxSet set{&m_entries, 0};
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    std::vector<BOOL> checks;
    dialog.script = [&](ScriptedExportDialog& d) {
        // The checks are read only after the dialog was shown, painted and its messages were
        // handled, so a check lost while the tree appears would be noticed.
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        PumpAppMessages(50);
        // This walk skips nodes hidden under a collapsed parent, so getting three values also
        // shows that the root is expanded.
        for (HTREEITEM node = d.m_sourceTree.GetRootItem(); node != nullptr;
             node = d.m_sourceTree.GetNextVisibleItem(node))
            checks.push_back(d.m_sourceTree.GetCheck(node));
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ((std::vector<BOOL>{FALSE, FALSE, TRUE}), checks) << "the root, Inbox and the selected Sent";
}

} // namespace
