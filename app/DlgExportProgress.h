// CDlgExportProgress: the export dialog's page of the mailbox being exported, two bars and the counts.
#pragma once
#include "app/ExportJob.h"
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

// What the export worker shows on the progress page (worker thread); each source's target is set up by the
// window that receives the messages, on its thread, where the engines belong. Messages come in batches.
class CExportProgressHost : public CExportJobHost {
public:
    CExportProgressHost(CDlgExportProgress& page, HWND window) : m_page(page), m_window(window) {}
    void ResetProgress() override;
    void ShowSourceFile(const CString& path) override;
    void SetOverallProgress(int percent) override;
    void SetupSource(CExportJob& job) override;
    // One message across threads for every message costs more than writing it.
    bool HandsOverBatches() const override { return true; }

private:
    CDlgExportProgress& m_page;
    HWND m_window;
};

// How long the export window writes the messages of one batch at most before it answers its own messages.
const ULONGLONG kExportSliceMs = 50;

// The export window's answer to message 1042 (user-interface thread): the messages are filtered and written,
// and the progress page shows the counts.
LRESULT TakeExportMessages(CExportJob& job, CDlgExportProgress& page, WPARAM wParam, LPARAM lParam);
