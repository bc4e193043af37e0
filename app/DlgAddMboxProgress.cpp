// The scan of chosen mailbox files or of a folder, on a worker thread under a progress dialog.
#include "framework/Pch.h"
#include "app/DlgAddMboxProgress.h"

#include "app/DlgAddFileError.h"
#include "app/Resource.h"
#include "app/WorkerWait.h"
#include "mailbox/MboxReader.h"

// Scans the requested files or folder on a worker thread, adding a tree node and a list entry for
// each mailbox found and recording failures aside. OnInitDialog starts one of two thread
// procedures; each runs its scan and posts WM_MBOX_JOB_FINISHED, and that handler reports and
// closes the dialog. The caller's request, tree and mailbox list have to outlive the run.
// m_nRunState links the two threads: OnCancel sets it, and the worker looks at it before each file
// or folder entry.
BEGIN_MESSAGE_MAP(CDlgAddMboxProgress, CJobProgressDialog)
    ON_MESSAGE(WM_MBOX_JOB_FINISHED, OnScanFinished)
END_MESSAGE_MAP()

CDlgAddMboxProgress::CDlgAddMboxProgress(CWnd* parent)
    : CJobProgressDialog(IDD_ADD_MBOX_PROGRESS, parent), m_nRunState(kRunStateRun),
      m_pFailedList(new CFailedEntryList(10))
{
}

CDlgAddMboxProgress::~CDlgAddMboxProgress()
{
    FreeFailedEntryList(&m_pFailedList);
}

void CDlgAddMboxProgress::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCAN_STATUS, m_wndStatus);
    DDX_Control(pDX, IDC_SCAN_PROGRESS, m_wndProgress);
}

BOOL CDlgAddMboxProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndStatus.SetWindowText(L"");
    m_wndProgress.SetRange(0, 100);
    m_wndProgress.SetPos(0);
    const bool filesMode = m_pRequest != nullptr && m_pRequest->m_bFilesMode;
    // Counted before the worker starts, since the worker appends to the same list. The list may
    // already hold earlier mailboxes, so OnScanFinished compares with this number, not with zero.
    m_nEntriesBefore = MailboxCount();
    // Comes last: the worker uses the controls and the count prepared above. Without a request the
    // folder procedure runs, finds nothing to do and still posts its finish message.
    StartWorker(filesMode ? &CDlgAddMboxProgress::ScanFileListProc : &CDlgAddMboxProgress::ScanFolderProc,
                L"The mailboxes could not be added");
    return TRUE;
}

UINT CDlgAddMboxProgress::ScanFileListProc(LPVOID param)
{
    auto* self = static_cast<CDlgAddMboxProgress*>(param);
    self->ScanFileList();
    // Posted, so the thread can end without waiting for the handler, which may show dialogs. It is
    // sent on every way out of the scan, a stop included; without it the dialog would stay open.
    self->PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
    return 0;
}

UINT CDlgAddMboxProgress::ScanFolderProc(LPVOID param)
{
    auto* self = static_cast<CDlgAddMboxProgress*>(param);
    self->ScanRootFolder();
    self->PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
    return 0;
}

// Holds the worker while the stop question is open, then reads the state again, because the pause
// can end in either run or stop. False means the caller must leave its loop.
bool CDlgAddMboxProgress::KeepScanning()
{
    WaitWhilePaused(m_nRunState);
    return m_nRunState != kRunStateStop;
}

void CDlgAddMboxProgress::SetStatus(const CString& text)
{
    if (m_wndStatus.GetSafeHwnd() != nullptr)
        m_wndStatus.SetWindowText(text);
}

void CDlgAddMboxProgress::SetProgress(int percent)
{
    // Runs on the worker but is carried out by the thread that owns the window, and the worker
    // waits for it. That thread must therefore keep handling messages; blocking it until the
    // worker ends would lock up both. The status text and tree calls depend on this too.
    if (m_wndProgress.GetSafeHwnd() != nullptr)
        m_wndProgress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

// Puts the node in sorted order, ticks it and uses one image for both the normal and the selected
// state.
HTREEITEM CDlgAddMboxProgress::InsertNode(const CString& text, int image, HTREEITEM parent)
{
    HTREEITEM node = m_pTree->InsertItem(text, image, image, parent, TVI_SORT);
    if (node != nullptr)
        m_pTree->SetCheck(node, TRUE);
    // Expanded after the insertion, because a node without children cannot be expanded. TVI_ROOT
    // is a marker rather than an item, so it is left out.
    if (parent != TVI_ROOT && parent != nullptr)
        m_pTree->Expand(parent, TVE_EXPAND);
    return node;
}

// Gives each file that opens its own root node, labelled with the full path, with the mailbox node
// below it. Two files from one folder therefore get two roots.
void CDlgAddMboxProgress::ScanFileList()
{
    SetProgress(0);
    if (m_pRequest == nullptr)
        return;
    const int count = static_cast<int>(m_pRequest->m_listFiles.GetCount());
    int done = 0;
    for (POSITION pos = m_pRequest->m_listFiles.GetHeadPosition(); pos != nullptr;) {
        const CString path = m_pRequest->m_listFiles.GetNext(pos);
        if (!KeepScanning())
            return;
        SetStatus(path);
        auto* entry = new ST_ADD_FILE_MBOX_INFO;
        entry->m_pReader->m_nClientIndex = m_pRequest->m_nClientIndex;
        // Nodes are made only after the file has opened, so a failure leaves no trace in the tree.
        if (entry->m_pReader->OpenMailbox(path)) {
            const CString name = MailboxDisplayName(path);
            HTREEITEM root = InsertNode(path, 0, TVI_ROOT);
            HTREEITEM node = InsertNode(name, 1, root);
            entry->m_strPath = path;
            entry->m_nClientIndex = m_pRequest->m_nClientIndex;
            entry->m_hTreeItem = node;
            entry->m_strDisplayName = name;
            // From here the entry belongs to the mailbox list; in the other branch it was not
            // handed over and is deleted.
            AppendMailboxEntry(m_ppMailboxList, entry);
        } else {
            RecordFailedFile(path, entry->m_pReader->GetErrorText());
            delete entry;
        }
        // Failed files count as done too. Three files give 33, 66 and 100; the count cannot be
        // zero inside the loop.
        SetProgress(100 * ++done / count);
    }
}

void CDlgAddMboxProgress::ScanRootFolder()
{
    SetProgress(0);
    if (m_pRequest == nullptr)
        return;
    // The root node is made before the search, so it is there even when no mailbox turns up.
    InsertNode(m_pRequest->m_strFolder, 0, TVI_ROOT);
    ScanFolderEntries(m_pRequest->m_strFolder);
}

// The recursive step: ScanFolderEntries calls this for each directory, and it goes back into the
// same loop one level down.
void CDlgAddMboxProgress::ScanSubFolder(const CString& folder)
{
    ScanFolderEntries(folder);
}

void CDlgAddMboxProgress::ScanFolderEntries(const CString& folder)
{
    CString base = folder;
    // Trailing backslashes go so that joining adds exactly one: "C:\Mail\" and "C:\Mail" both
    // search "C:\Mail\*.*".
    base.TrimRight(L'\\');
    CFileFind finder;
    BOOL more = finder.FindFile(base + L"\\*.*");
    while (more) {
        // The result tells whether another entry follows; the current one is valid even when it is
        // FALSE. Ending the loop at once on FALSE would lose the last entry.
        more = finder.FindNextFile();
        // After a stop each level of the recursion meets this test at its next entry, so the whole
        // descent unwinds.
        if (!KeepScanning())
            break;
        // Skips "." and "..", which would otherwise send the recursion round in circles.
        if (finder.IsDots())
            continue;
        const CString path = base + L"\\" + finder.GetFileName();
        if (finder.IsDirectory()) {
            ScanSubFolder(path);
        } else {
            SetStatus(path);
            AddFolderFile(path);
        }
    }
    finder.Close();
}

void CDlgAddMboxProgress::AddFolderFile(const CString& path)
{
    // Decided by name before any open: such files are gathered into one entry per folder instead
    // of one per file.
    if (IsEmlxFileName(path)) {
        AddEmlxFolder(path);
        return;
    }
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_pReader->m_nClientIndex = m_pRequest->m_nClientIndex;
    if (!entry->m_pReader->OpenMailbox(path)) {
        // A file that could not be opened or read (in use, no access) may well be a mailbox: it is told, unlike
        // the files that were read and hold no mailbox. Left out silently, the scan would end as if it had read the
        // whole folder, and the mailbox would be missing from every export of it.
        if (!entry->m_pReader->m_file.GetErrorText().IsEmpty())
            RecordFailedFile(path, entry->m_pReader->GetErrorText());
        // The entry has not reached the mailbox list yet, so it is still this method's to free.
        delete entry;
        return;
    }
    const CString name = MailboxDisplayName(path);
    // Folder nodes appear only once a mailbox has opened, so folders without one stay out of the
    // tree.
    HTREEITEM parent = FindOrCreateFolderNode(path);
    entry->m_strPath = path;
    entry->m_nClientIndex = m_pRequest->m_nClientIndex;
    entry->m_hTreeItem = InsertNode(name, 1, parent);
    entry->m_strDisplayName = name;
    AppendMailboxEntry(m_ppMailboxList, entry);
}

void CDlgAddMboxProgress::AddEmlxFolder(const CString& path)
{
    // With any client index but 0 these files are passed over, with neither a node nor a failure
    // record.
    if (m_pRequest->m_nClientIndex != 0)
        return;
    // Cuts at the last backslash: "C:\Mail\Inbox\12.emlx" gives "C:\Mail\Inbox", which becomes the
    // path of the entry.
    const CString folder = path.Left(path.ReverseFind(L'\\'));
    HTREEITEM parent = FindOrCreateFolderNode(path);
    // The first such file in a folder creates the entry and later ones stop here, so a folder with
    // 500 of them gets one node.
    if (parent == nullptr || HasMacItemsChild(parent))
        return;
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_pReader->m_nClientIndex = m_pRequest->m_nClientIndex;
    entry->m_pReader->m_bEmlxMode = 1;
    entry->m_pReader->SetEmlxFolder(folder);
    HTREEITEM node = InsertNode(L"MAC Items", 1, parent);
    // This mark is what HasMacItemsChild looks for; without it every further file would add
    // another node.
    m_pTree->SetItemData(node, kMacItemsNodeData);
    entry->m_strPath = folder;
    entry->m_nClientIndex = m_pRequest->m_nClientIndex;
    entry->m_hTreeItem = node;
    entry->m_strDisplayName = L"MAC Items";
    AppendMailboxEntry(m_ppMailboxList, entry);
}

// Keeps failures for the dialog at the end instead of interrupting the scan; an empty reason is
// replaced by a general text.
void CDlgAddMboxProgress::RecordFailedFile(const CString& path, const CString& error)
{
    auto* failed = new ST_FAILED_ADD_MBOX_FILE_INFO;
    failed->m_strPath = path;
    failed->m_strError = error.IsEmpty() ? CString(L"Problem to open MBOX file") : error;
    m_pFailedList->AddTail(failed);
}

// Walks down from the tree's first root item, one path level at a time, and hands the rest to
// InsertFolderNodes at the first missing level. For "a\b\c" with only "a" present, it steps to
// "a", then has "b\c" created below it and returns the node of "c". An empty relative path gives
// the root itself.
HTREEITEM CDlgAddMboxProgress::FindOrCreateFolderNode(const CString& filePath)
{
    HTREEITEM node = m_pTree->GetRootItem();
    CString relative = RelativeFolderPath(m_pRequest->m_strFolder, filePath);
    while (node != nullptr && !relative.IsEmpty()) {
        const int slash = relative.Find(L'\\');
        const CString level = slash < 0 ? relative : relative.Left(slash);
        HTREEITEM child = FindChildNode(node, level);
        if (child == nullptr)
            return InsertFolderNodes(node, relative);
        node = child;
        relative = slash < 0 ? CString() : relative.Mid(slash + 1);
    }
    return node;
}

HTREEITEM CDlgAddMboxProgress::FindChildNode(HTREEITEM parent, const CString& text)
{
    for (HTREEITEM child = m_pTree->GetChildItem(parent); child != nullptr; child = m_pTree->GetNextSiblingItem(child)) {
        // Matches the exact text, letter case included, among direct children only.
        if (m_pTree->GetItemText(child) == text)
            return child;
    }
    return nullptr;
}

HTREEITEM CDlgAddMboxProgress::InsertFolderNodes(HTREEITEM parent, const CString& relativePath)
{
    HTREEITEM node = parent;
    int start = 0;
    // For "b\c" the start moves from 0 to 2 to 4, past the length of 3, making "b" and then "c"
    // below it. A doubled or trailing backslash gives an empty level, which is skipped.
    while (start <= relativePath.GetLength()) {
        int slash = relativePath.Find(L'\\', start);
        if (slash < 0)
            slash = relativePath.GetLength();
        const CString level = relativePath.Mid(start, slash - start);
        if (!level.IsEmpty())
            node = InsertNode(level, 0, node);
        start = slash + 1;
    }
    return node;
}

BOOL CDlgAddMboxProgress::HasMacItemsChild(HTREEITEM node)
{
    for (HTREEITEM child = m_pTree->GetChildItem(node); child != nullptr; child = m_pTree->GetNextSiblingItem(child)) {
        // Tests the item data, not the label, so the text of a sub-folder's node plays no part.
        if (m_pTree->GetItemData(child) == kMacItemsNodeData)
            return TRUE;
    }
    return FALSE;
}

int CDlgAddMboxProgress::AskStopQuestion()
{
    return ::MessageBoxW(GetSafeHwnd(), L"Do you want to stop process?", L"Confirmation", MB_YESNO);
}

void CDlgAddMboxProgress::OnCancel()
{
    // Paused before the question, so the worker waits at its next check while the user decides; No
    // lets it go on where it was.
    m_nRunState = kRunStatePaused;
    if (AskStopQuestion() == IDYES) {
        // The dialog is not closed here, since the worker still uses it; it closes when the finish
        // message arrives. The disabled button keeps the user from asking for a second stop
        // meanwhile.
        m_nRunState = kRunStateStop;
        CWnd* stop = GetDlgItem(IDCANCEL);
        if (stop != nullptr) {
            stop->SetWindowText(L"Cancel");
            stop->EnableWindow(FALSE);
        }
    } else {
        m_nRunState = kRunStateRun;
    }
}

void CDlgAddMboxProgress::ShowFailedFiles()
{
    CDlgAddFileError dialog(this);
    dialog.m_ppFailedList = &m_pFailedList;
    dialog.DoModal();
}

INT_PTR CDlgAddMboxProgress::MailboxCount() const
{
    return m_ppMailboxList != nullptr && *m_ppMailboxList != nullptr ? (*m_ppMailboxList)->GetCount() : 0;
}

// Separates three cases for the user: no such folder, an empty folder, and one with content but no
// mailbox. A path that names a plain file falls under the first.
CString DescribeFolderWithoutMailbox(const CString& folder)
{
    CString base = folder;
    base.TrimRight(L'\\');
    CString text;
    const DWORD attributes = ::GetFileAttributesW(base);
    if (base.IsEmpty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        text.Format(L"The folder \"%s\" does not exist.", folder.GetString());
        return text;
    }
    bool empty = true;
    CFileFind finder;
    // Stops at the first entry other than "." and "..", as one is enough to prove the folder is
    // not empty.
    for (BOOL more = finder.FindFile(base + L"\\*.*"); more && empty;) {
        more = finder.FindNextFile();
        empty = finder.IsDots() != FALSE;
    }
    if (empty)
        text.Format(L"The folder \"%s\" is empty.", folder.GetString());
    else
        text.Format(L"No mailbox was found in the folder \"%s\" or its sub-folders.", folder.GetString());
    return text;
}

void CDlgAddMboxProgress::ShowFolderFinding(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

LRESULT CDlgAddMboxProgress::OnScanFinished(WPARAM, LPARAM)
{
    // The modal loop shows the dialog when it first idles; a scan that ends before that would close it unseen.
    if (!IsWindowVisible()) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    ::Sleep(400);
    // Failures come first, and the folder finding can follow: a folder whose only mailbox could
    // not be opened gives both messages.
    if (m_pRequest != nullptr && m_pFailedList != nullptr && !m_pFailedList->IsEmpty())
        ShowFailedFiles();
    // A folder scan that ends with nothing but its root node says why (not after the user stopped it).
    if (m_pRequest != nullptr && !m_pRequest->m_bFilesMode && m_nRunState != kRunStateStop &&
        MailboxCount() == m_nEntriesBefore)
        ShowFolderFinding(DescribeFolderWithoutMailbox(m_pRequest->m_strFolder));
    // Ends with IDOK after a stop as well, and mailboxes added before the stop stay in the list
    // and tree.
    EndDialog(IDOK);
    return 0;
}
