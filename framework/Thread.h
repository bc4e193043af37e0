// CWinThread and the thread functions: AfxBeginThread, AfxEndThread, AfxGetThread.
#pragma once
#include <windows.h>
#include "framework/CmdTarget.h"

class CWnd;
class CWinThread;
class CException;

typedef UINT (*AFX_THREADPROC)(LPVOID);

// A thread of the framework: a worker (a function) or a user-interface thread with its own message loop.
class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override; // closes m_hThread

    // Starts the thread (suspended when dwCreateFlags holds CREATE_SUSPENDED).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

    CWnd* m_pMainWnd = nullptr;   // closing it ends the thread's loop
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;     // the object deletes itself when the thread ends
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    LPVOID m_pThreadParams = nullptr;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    MSG m_msgCur{};               // the message being processed by Run

    operator HANDLE() const { return m_hThread; }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
    }

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    // The message loop: PumpMessage, with OnIdle while the queue is empty; returns ExitInstance().
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // Idle work: lCount 0 updates the command UI of the main window and its descendants,
    // lCount 1 frees the thread's temporary wrappers. TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    // Frees the object when m_bAutoDelete is set.
    virtual void Delete();

    // Runs a thread message (hwnd null) through the ON_THREAD_MESSAGE entries; TRUE when handled.
    BOOL DispatchThreadMessageEx(MSG* msg);

    // The start routine of every framework thread.
    static unsigned __stdcall ThreadEntry(void* pThread);

protected:
    void UpdateMainWindowCmdUI();
    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};

// Starts a worker running pfnThreadProc(pParam); null on failure. The object deletes itself when the
// thread ends (m_bAutoDelete), so keep the pointer only with CREATE_SUSPENDED and m_bAutoDelete cleared.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Starts a user-interface thread: an object of pThreadClass (a CWinThread) runs InitInstance, then Run.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling framework thread now (its object is deleted when bDelete and m_bAutoDelete).
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The calling thread's object: the thread started by AfxBeginThread, or the application on its thread.
CWinThread* AfxGetThread();
// Posts WM_QUIT to the calling thread.
void AfxPostQuitMessage(int nExitCode);
// Waits for one message of the calling thread and runs it (PreTranslateMessage, then dispatch); FALSE on WM_QUIT.
BOOL AfxPumpMessage();
