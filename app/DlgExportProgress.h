// CDlgExportProgress: the export dialog's page of the mailbox being exported, two bars and the counts.
#pragma once
#include "app/ExportJob.h"
#include "app/ExportPageDialog.h"
#include "app/ProgressPace.h"
#include "uilib/controls/Static.h"

class CDlgExportProgress : public CExportPageDialog {
public:
    explicit CDlgExportProgress(CWnd* parent = nullptr);

    void ResetProgress();
    void SetFileName(const CString& text);
    // "Process S of T Item".
    void ShowProgressCount(int exported, int read);
    // After messages were handled: the message bar steps once for each message read since the last call, and
    // the bar and the counts show at most every CProgressPace::kShowIntervalMs; at once when final.
    void ShowMessageProgress(int exported, int read, bool final = false);
    // The end of the job: the exact counts, and both bars full.
    void ShowFinalProgress(int exported, int read);

    CLxStatic m_wndFileName;
    CLxStatic m_wndCount;
    CProgressCtrl m_wndMessageBar;
    CProgressCtrl m_wndSourceBar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CProgressPace m_pace;
    // The read count the message bar has stepped for.
    int m_nSteppedRead = 0;
};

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
