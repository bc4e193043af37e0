// The progress page of the export dialog.
#include "framework/Pch.h"
#include "app/DlgExportProgress.h"

#include "app/Resource.h"

// Shows how far a mailbox export has come: the source's name, the two counts, and one bar each for
// messages and sources. The worker reports through CExportProgressHost, which writes to the page's
// controls or has the window set a source up. The messages themselves reach TakeExportMessages,
// which hands them to the job and then passes the job's running totals to ShowMessageProgress. The
// controls must be bound by DoDataExchange before anything is shown.
CDlgExportProgress::CDlgExportProgress(CWnd* parent) : CExportPageDialog(IDD_EXPORT_PROGRESS, parent) {}

void CDlgExportProgress::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_FILE, m_wndFileName);
    DDX_Control(pDX, IDC_PROGRESS_COUNT, m_wndCount);
    DDX_Control(pDX, IDC_PROGRESS_MESSAGES, m_wndMessageBar);
    DDX_Control(pDX, IDC_PROGRESS_SOURCES, m_wndSourceBar);
}

BOOL CDlgExportProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    ResetProgress();
    return TRUE;
}

void CDlgExportProgress::ResetProgress()
{
    m_wndFileName.SetWindowText(L"");
    m_wndCount.SetWindowText(L"");
    m_wndMessageBar.SetPos(0);
    m_wndSourceBar.SetPos(0);
    m_pace.Reset();
    m_nSteppedRead = 0;
}

void CDlgExportProgress::SetFileName(const CString& text)
{
    m_wndFileName.SetWindowText(text);
}

void CDlgExportProgress::ShowProgressCount(int exported, int read)
{
    CString text;
    text.Format(L"Process %d of %d Item", exported, read);
    m_wndCount.SetWindowText(text);
}

void CDlgExportProgress::ShowMessageProgress(int exported, int read, bool final)
{
    m_pace.Advance(read - m_nSteppedRead);
    // Updated even when the call returns early below, so no message is stepped twice: a total
    // going from 120 to 150 advances the pace by 30, and the next call counts from 150.
    m_nSteppedRead = read;
    if (!m_pace.IsShowDue() && !final)
        return;
    m_wndMessageBar.SetPos(m_pace.Position());
    ShowProgressCount(exported, read);
}

void CDlgExportProgress::ShowFinalProgress(int exported, int read)
{
    ShowMessageProgress(exported, read, true);
    // The pace's own position may stop short of the end, so the full bar is set after it.
    m_wndMessageBar.SetPos(100);
    m_wndSourceBar.SetPos(100);
}

void CExportProgressHost::ResetProgress()
{
    m_page.SetFileName(L"");
    m_page.m_wndCount.SetWindowText(L"");
    m_page.m_wndMessageBar.SendMessage(PBM_SETPOS, 0, 0);
    m_page.m_wndSourceBar.SendMessage(PBM_SETPOS, 0, 0);
}

void CExportProgressHost::ShowSourceFile(const CString& path)
{
    m_page.SetFileName(path);
}

void CExportProgressHost::SetOverallProgress(int percent)
{
    m_page.m_wndSourceBar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

// Sent, not posted: the worker waits here until the window has handled the job.
void CExportProgressHost::SetupSource(CExportJob& job)
{
    ::SendMessageW(m_window, WM_EXPORT_SETUP_SOURCE, 0, reinterpret_cast<LPARAM>(&job));
}

LRESULT TakeExportMessages(CExportJob& job, CDlgExportProgress& page, WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        return 0;
    if (wParam == kWParamExportBatch) {
        // Messages are taken for a while at most, so that Stop and the repaints are not kept waiting.
        auto* batch = reinterpret_cast<MboxRecordBatch*>(lParam);
        // Set before any record is taken, so it holds even when the answer is 0.
        batch->received = true;
        const size_t taken = job.TakeRecords(batch->records, kExportSliceMs);
        if (taken > 0)
            page.ShowMessageProgress(job.exportedCount, job.readCount);
        // May be fewer than the batch holds when the time slice runs out.
        return static_cast<LRESULT>(taken);
    }
    if (wParam != kWParamExport)
        return 0;
    job.HandleMessage(*reinterpret_cast<const MboxMessageRecord*>(lParam));
    page.ShowMessageProgress(job.exportedCount, job.readCount);
    return 0;
}
