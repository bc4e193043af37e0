// The start of a progress dialog's worker, and what the dialog does when it cannot start.
#include "framework/Pch.h"
#include "app/JobProgressDialog.h"

#include "mailbox/FileLarge.h"

#include <new>

// Starts the worker of a progress dialog and turns a failed start into a message for the user. A
// null thread and a memory exception take the same path: the reason is added to the text and
// OnWorkerNotStarted shows it and ends the dialog. After a good start the dialog stays open for
// its worker.
bool CJobProgressDialog::StartWorker(AFX_THREADPROC proc, const CString& job)
{
    DWORD error = NO_ERROR;
    bool started = false;
    try {
        ::SetLastError(NO_ERROR);
        started = BeginWorkerThread(proc) != nullptr;
        error = ::GetLastError();
    } catch (const std::bad_alloc&) {
        error = ERROR_NOT_ENOUGH_MEMORY;
    } catch (CMemoryException* e) {
        // MFC throws this exception by pointer, so whoever catches it must release it.
        e->Delete();
        error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (started)
        return true;
    CString text = job + L": the program could not start the work for it.";
    CString reason = error != NO_ERROR ? FormatErrorText(error) : CString();
    reason.Trim();
    if (!reason.IsEmpty())
        text += L" " + reason;
    OnWorkerNotStarted(text);
    return false;
}

CWinThread* CJobProgressDialog::BeginWorkerThread(AFX_THREADPROC proc)
{
    return AfxBeginThread(proc, this);
}

void CJobProgressDialog::OnWorkerNotStarted(const CString& text)
{
    ShowWorkerNotStarted(text);
    EndDialog(IDCANCEL);
}

void CJobProgressDialog::ShowWorkerNotStarted(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
