// CDlgExportProgress: the export dialog's page of the mailbox being exported, two bars and the counts.
#pragma once
#include "app/ExportPageDialog.h"
#include "uilib/controls/Static.h"

class CDlgExportProgress : public CExportPageDialog {
public:
    explicit CDlgExportProgress(CWnd* parent = nullptr);

    void ResetProgress();
    void SetFileName(const CString& text);
    // "Process S of T Item".
    void ShowProgressCount(int exported, int read);

    CLxStatic m_wndFileName;
    CLxStatic m_wndCount;
    CProgressCtrl m_wndMessageBar;
    CProgressCtrl m_wndSourceBar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// The message bar's next position: 5 further, or 2 when that would pass 99.
int NextMessageBarPosition(int position);
