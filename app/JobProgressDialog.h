// CJobProgressDialog: a modal dialog whose job runs on a worker thread that it starts; the worker posts
// message 1040 (WM_MBOX_JOB_FINISHED) to it when the job ends.
#pragma once
#include "framework/FrameworkDlg.h"

class CJobProgressDialog : public CDialog {
public:
    explicit CJobProgressDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

protected:
    // Starts proc(this) on a worker thread. When the system cannot start one (no memory left for its stack, say)
    // no message 1040 would ever come: OnWorkerNotStarted gets "<job>: <why>", and the answer is false.
    bool StartWorker(AFX_THREADPROC proc, const CString& job);
    // The thread's start; null when the system could not start it (its error in GetLastError). Overridden by tests.
    virtual CWinThread* BeginWorkerThread(AFX_THREADPROC proc);
    // Nothing ran: the user is told (ShowWorkerNotStarted) and the dialog ends with IDCANCEL, having changed
    // nothing. A dialog that must end otherwise overrides it.
    virtual void OnWorkerNotStarted(const CString& text);
    // A message box with the text, owned by the dialog's owner. Overridden by tests.
    virtual void ShowWorkerNotStarted(const CString& text);
};
