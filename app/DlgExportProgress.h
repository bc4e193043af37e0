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
    // After a message: steps the message bar and shows the counts, at most every 100 ms (repainting both for every
    // message costs more than writing it); at once when final, with the exact counts.
    void ShowMessageProgress(int exported, int read, bool final = false);

    CLxStatic m_wndFileName;
    CLxStatic m_wndCount;
    CProgressCtrl m_wndMessageBar;
    CProgressCtrl m_wndSourceBar;

    static const ULONGLONG kShowIntervalMs = 100;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    ULONGLONG m_nShownAt = 0;
    bool m_bShown = false;
};

// The message bar's next position: 5 further, or 2 when that would pass 99.
int NextMessageBarPosition(int position);
