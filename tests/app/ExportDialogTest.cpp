// The export dialog driven as the user does: its source tree, OK's checks and whole exports.
#include "framework/Pch.h"
#include "app/DlgExportMBOXItem.h"
#include "app/Resource.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/ExportJobFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace apptest;

namespace {

const UINT kRunScript = WM_APP + 99;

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
    std::function<void(ScriptedExportDialog&)> script;
    std::vector<std::wstring> outcomes;
    int answer = IDNO;

    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd())); }

protected:
    BOOL OnInitDialog() override
    {
        CDlgExportMBOXItem::OnInitDialog();
        PostMessage(kRunScript);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            if (script)
                script(*this);
            return 0;
        }
        return CDlgExportMBOXItem::WindowProc(message, wParam, lParam);
    }
    int AskStopQuestion() override { return answer; }
    void ShowOutcome(const CString& text) override
    {
        outcomes.emplace_back(text);
        // The user presses "Finish".
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
};

class ExportDialogTest : public ExportJobTest {
protected:
    void SetUp() override
    {
        ExportJobTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(m_folders.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 300, 300), &m_parent, 100));
    }
    void TearDown() override
    {
        m_folders.DestroyWindow();
        m_parent.DestroyWindow();
        ExportJobTest::TearDown();
    }

    // The folder pane's tree: a root holding one node per mailbox of the list, in its order.
    HTREEITEM BuildFolderTree()
    {
        HTREEITEM root = m_folders.InsertItem(Dir(), 0, 0);
        for (POSITION pos = m_entries.GetHeadPosition(); pos != nullptr;) {
            ST_ADD_FILE_MBOX_INFO* entry = m_entries.GetNext(pos);
            entry->m_hTreeItem = m_folders.InsertItem(entry->m_strDisplayName, 1, 1, root);
            entry->m_nExportSelected = 0;
        }
        return root;
    }

    CWnd m_parent;
    CTreeCtrl m_folders;
};

TEST_F(ExportDialogTest, SourceTreeCopiesTheFolderTreeAndAppliesChecksBelow)
{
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
    PumpMessages();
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
    tree.SendMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(copyWork));
    EXPECT_TRUE(tree.GetCheck(copyInbox));
    tree.m_bBusy = false;
    tree.SendMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(copyWork));
    EXPECT_FALSE(tree.GetCheck(copyInbox) || tree.GetCheck(copySent));
    EXPECT_FALSE(tree.HasCheckedFolder());
    tree.SetCheck(copyRoot, TRUE);
    EXPECT_FALSE(tree.HasCheckedFolder()) << "top-level nodes never count";
    tree.DestroyWindow();
}

TEST_F(ExportDialogTest, OkWithNothingCheckedSaysSoAndTheDialogStays)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "One" } });
    BuildFolderTree();
    CMailboxSet set{ &m_entries, 0 };
    ScriptedExportDialog dialog(set, nullptr, &m_folders);
    bool stayed = false;
    dialog.script = [&stayed](ScriptedExportDialog& d) {
        d.Press(IDOK);
        stayed = ::IsWindow(d.GetSafeHwnd()) && !d.m_bRunning && d.m_nFinished == 0 && !d.m_bProgressPlaced;
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(AppTestApp().m_messages.empty());
    EXPECT_EQ(L"Please select at least one folder from folder list.", AppTestApp().m_messages.back());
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
        d.m_fileTargetPage.CheckDlgButton(IDC_BY_FOLDER_NAME, BST_CHECKED);
        d.Press(IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    ASSERT_EQ(1u, dialog.outcomes.size());
    EXPECT_EQ(L"Process completed successfully.", dialog.outcomes[0]);
    EXPECT_EQ(2, set.m_nExportSelected);
    EXPECT_EQ(3, dialog.m_job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"Inbox\\", L"Sent\\" }), Listing(target));
    EXPECT_EQ((std::vector<std::wstring>{ L"One.eml", L"Two.eml" }), Listing(target + L"\\Inbox"));
    EXPECT_EQ(1, dialog.m_nFinished);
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
    const std::wstring tree = StoreTree(PathIn(L"Converted.pst"));
    for (const wchar_t* text : { L"Inbox", L"Alpha", L"Beta" })
        EXPECT_NE(std::wstring::npos, tree.find(text)) << std::string(tree.begin(), tree.end());
}

} // namespace
