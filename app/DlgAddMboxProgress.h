// CDlgAddMboxProgress: the modal "Add MBOX File" dialog whose worker turns the chosen files, or every
// file below the chosen folder, into mailbox entries and folder-tree nodes.
// Thread rule: while the dialog runs, its worker is the only writer of the mailbox list and the tree (tree calls
// are sent to the UI thread); the UI thread reads neither until the dialog has ended.
#pragma once
#include "app/AddMboxRequest.h"
#include "app/JobProgressDialog.h"
#include "mailbox/MailboxEntry.h"
#include "uilib/controls/Static.h"

#include <atomic>

// Item data of a tree node that stands for an Apple Mail folder.
const DWORD_PTR kMacItemsNodeData = 1840;

class CDlgAddMboxProgress : public CJobProgressDialog {
public:
    explicit CDlgAddMboxProgress(CWnd* parent = nullptr);
    ~CDlgAddMboxProgress() override;

    std::atomic<LONG> m_nRunState;
    AddMboxRequest* m_pRequest = nullptr;
    CMailboxEntryList** m_ppMailboxList = nullptr;
    CTreeCtrl* m_pTree = nullptr;
    CFailedEntryList* m_pFailedList;
    CLxStatic m_wndStatus;
    CProgressCtrl m_wndProgress;

    // The worker's passes (worker thread); public so that a scan can be run without the dialog's thread.
    void ScanFileList();
    void ScanRootFolder();
    // The tree node of a file's folder below the scan root, made when missing.
    HTREEITEM FindOrCreateFolderNode(const CString& filePath);
    HTREEITEM FindChildNode(HTREEITEM parent, const CString& text);
    HTREEITEM InsertFolderNodes(HTREEITEM parent, const CString& relativePath);
    BOOL HasMacItemsChild(HTREEITEM node);

protected:
    // The stop question; IDYES or IDNO.
    virtual int AskStopQuestion();
    // The failed-file dialog over the files that failed: chosen files that are no mailbox, and files of a folder
    // scan that could not be opened or read.
    virtual void ShowFailedFiles();
    // Tells the user what a folder scan that added no mailbox found there.
    virtual void ShowFolderFinding(const CString& text);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg LRESULT OnScanFinished(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    static UINT ScanFileListProc(LPVOID param);
    static UINT ScanFolderProc(LPVOID param);
    // Waits while the stop question is open; false when the scan must stop.
    bool KeepScanning();
    void ScanSubFolder(const CString& folder);
    void ScanFolderEntries(const CString& folder);
    void AddFolderFile(const CString& path);
    void AddEmlxFolder(const CString& path);
    // A file that failed, for the failed-file dialog at the end.
    void RecordFailedFile(const CString& path, const CString& error);
    HTREEITEM InsertNode(const CString& text, int image, HTREEITEM parent);
    void SetStatus(const CString& text);
    void SetProgress(int percent);
    INT_PTR MailboxCount() const;

    // Mailbox entries before the scan began.
    INT_PTR m_nEntriesBefore = 0;
};

// What a folder that gave no mailbox holds: "does not exist", "is empty" or "no mailbox" in a sentence.
CString DescribeFolderWithoutMailbox(const CString& folder);
