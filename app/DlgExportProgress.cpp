// The progress page of the export dialog.
#include "framework/Pch.h"
#include "app/DlgExportProgress.h"

#include "app/Resource.h"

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
    const ULONGLONG now = ::GetTickCount64();
    if (!final && m_bShown && now - m_nShownAt < kShowIntervalMs)
        return;
    m_bShown = true;
    m_nShownAt = now;
    if (!final)
        m_wndMessageBar.SetPos(NextMessageBarPosition(m_wndMessageBar.GetPos()));
    ShowProgressCount(exported, read);
}

int NextMessageBarPosition(int position)
{
    return position + 5 > 99 ? 2 : position + 5;
}
