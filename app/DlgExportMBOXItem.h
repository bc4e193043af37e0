// CDlgExportMBOXItem: the "Export Item" dialog: source folders, target, filter, and the export job it runs.
#pragma once
#include "app/DlgExportProgress.h"
#include "app/DlgFilter.h"
#include "app/ExportJob.h"
#include "app/ExportTargetPages.h"
#include "app/JobProgressDialog.h"
#include "app/MailboxSet.h"
#include "app/SourceFolderTree.h"

#include <array>

class CDlgExportMBOXItem : public CJobProgressDialog {
public:
    // mailboxes and tempStore are the main window's; the dialog borrows them.
    CDlgExportMBOXItem(CMailboxSet& mailboxes, CPstTargetEngine* tempStore, CTreeCtrl* folderTree, CWnd* parent = nullptr);
    ~CDlgExportMBOXItem() override;

    int m_nFinished = 0;
    bool m_bRunning = false;
    bool m_bProgressPlaced = false;
    bool m_bSelectSubFolders = true;
    int m_nTargetId = kTargetMsg;
    // The target pages' sizes as created, in the order of TargetPages().
    std::array<CSize, 5> m_pageSizes;
    CMailboxSet& m_mailboxes;
    CTreeCtrl* m_pFolderTree;
    CExportJob m_job;

    CDlgExportInMSGEMLTarget m_fileTargetPage;
    CDlgExportInPSTTarget m_pstPage;
    CDlgExportInLiveExchTarget m_livePage;
    CDlgExportInOffice365Target m_office365Page;
    DlgExportInProfileTarget m_profilePage;
    CDlgExportProgress m_progressPage;
    CDlgFilter m_filterPage;
    CRect m_rectProgressPage;
    CRect m_rectFilterPage;
    // Where the target pages sit (client coordinates), the bottom of the pages' group and the gap between rows.
    CPoint m_ptPages;
    int m_nContentBottom = 0;
    CSize m_gap;
    bool m_bLaidOut = false;
    CSourceFolderTree m_sourceTree;
    CButton m_wndSelectSubFolders;

    // The checked folders' mailbox entries are marked for the export; answers how many.
    int MarkCheckedSources();

protected:
    // The stop question and the end message with its icon (MB_ICONINFORMATION and the like); overridden by tests.
    virtual int AskStopQuestion();
    virtual void ShowOutcome(const CString& text, UINT icon);
    // The worker could not start: the job ends without work, and its end message says why.
    void OnWorkerNotStarted(const CString& text) override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTargetRadio(UINT id);
    afx_msg void OnSelectSubFoldersClicked();
    afx_msg LRESULT OnExportFinished(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExportMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetupSource(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    static UINT ExportWorkerProc(LPVOID param);
    // The five target pages, in the order of the target radio buttons.
    std::array<CExportTargetPage*, 5> TargetPages();
    CExportTargetPage* PageOf(int targetId);
    // Arranges the dialog from its controls' measured rectangles: pages in the "Export Target" group,
    // the group grown to hold the tallest page and the filter page, the buttons below, the dialog fitted.
    void LayoutDialog();
    void PlacePages();
    // The dialog's window sized to a client size and moved onto the work area.
    void FitToClient(int width, int height);
    CRect ChildRect(int id);
    void ShowProgressPage();
    void LockControlsForExport();
    void ReadPagesIntoJob();
    void SetRunState(LONG state);
};
