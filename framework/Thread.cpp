// CWinThread: framework threads, their message loop and idle processing.
#include "framework/Thread.h"
#include "framework/Wnd.h"
#include "framework/ErrorReport.h"
#include "framework/App.h"
#include "framework/Exceptions.h"
#include <process.h>

// Runs framework threads from creation to cleanup and supplies their message loop. Both
// AfxBeginThread overloads go through StartThread and CreateThread to ThreadEntry, which records
// the object in t_pThread and then runs either the worker function or InitInstance followed by
// Run. Run alternates OnIdle with PumpMessage, which offers a message to PreTranslateMessage
// before dispatching it. The pump, the idle test and ExitInstance share m_msgCur, so the exit code
// comes from the message fetched last. Cleanup happens in ThreadEntry, or in AfxEndThread when a
// thread stops itself early.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

// One slot per thread. It stays null on threads that did not start in ThreadEntry, which is why
// AfxGetThread goes on to compare thread ids.
thread_local CWinThread* t_pThread = nullptr;

// Frees the temporary wrappers of a thread that ends (workers have no idle time).
struct TempMapCleanup {
    ~TempMapCleanup() { AfxDeleteTempMaps(); }
};

} // namespace

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pThreadParams(pParam), m_pfnThreadProc(pfnThreadProc)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
    // Looks only at the slot of the thread running the destructor; an object destroyed from
    // elsewhere leaves the slot of its own thread as it was.
    if (t_pThread == this)
        t_pThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    unsigned nThreadID = 0;
    // Always created suspended, so that m_hThread and m_nThreadID are set before the thread runs.
    uintptr_t hThread = _beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this,
                                       CREATE_SUSPENDED, &nThreadID);
    if (hThread == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(hThread);
    m_nThreadID = nThreadID;
    // Resuming comes last: from here on the new thread may finish and delete this object, so no
    // member is read after the call.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    t_pThread = pThread;
    UINT nResult = 0;
    {
        // Destroyed at the closing brace, after a catch block has run and while t_pThread is still
        // set, so the wrappers are freed on normal and failing exits alike.
        TempMapCleanup cleanup;
        try {
            // A thread function takes precedence. Without one InitInstance decides: on FALSE,
            // which the base version returns, the loop is skipped and ExitInstance supplies the
            // result.
            if (pThread->m_pfnThreadProc != nullptr) {
                nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
            } else if (!pThread->InitInstance()) {
                nResult = static_cast<UINT>(pThread->ExitInstance());
            } else {
                nResult = static_cast<UINT>(pThread->Run());
            }
        } catch (CException* e) {
            AfxReportCaughtError("thread");
            e->Delete();
            nResult = static_cast<UINT>(-1);
        } catch (...) {
            AfxReportCaughtError("thread");
            nResult = static_cast<UINT>(-1);
        }
    }
    t_pThread = nullptr;
    // This may destroy pThread, so the result is held in a local and the object is not touched
    // afterwards.
    pThread->Delete();
    return nResult;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // For WM_QUIT wParam is the code given to PostQuitMessage. If InitInstance failed before a
    // message was fetched, m_msgCur is still zeroed and the result is 0.
    return static_cast<int>(m_msgCur.wParam);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

LRESULT CWinThread::ProcessWndProcException(CException*, const MSG* pMsg)
{
    // The failing message gets the answer that does the least harm.
    if (pMsg->message == WM_CREATE)
        return -1;
    // An update region left in place would make Windows ask for WM_PAINT again and again.
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG lpMsg)
{
    return lpMsg != nullptr && PreTranslateMessage(lpMsg);
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Repeated mouse moves to the same place and the caret blink do not restart idle processing.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A first WM_MOUSEMOVE at (10, 20) is stored and returns TRUE; a second one there returns
        // FALSE. The same place reported as WM_NCMOUSEMOVE counts as new, because the message
        // number is compared too.
        if (m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    // Numbers from RegisterWindowMessage lie in this range and are known only at run time. Their
    // map entries therefore carry the fixed pair 0xC000 and 1, and nSig holds the address of the
    // variable with the real number.
    bool bRegistered = pMsg->message >= 0xC000 && pMsg->message <= 0xFFFF;
    // Starts at the most derived map and moves to the base maps, so the entry of a derived class
    // wins.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nSig != AfxSig_end; ++pEntry) {
            bool bMatch = bRegistered ? (pEntry->nMessage == 0xC000 && pEntry->nCode == 1 &&
                                         *reinterpret_cast<const UINT*>(pEntry->nSig) == pMsg->message)
                                      : (pEntry->nMessage == pMsg->message && pEntry->nSig == AfxSig_vwl);
            if (!bMatch)
                continue;
            (this->*reinterpret_cast<void (CCmdTarget::*)(WPARAM, LPARAM)>(pEntry->pfn))(pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr && DispatchThreadMessageEx(pMsg))
        return TRUE;
    // No member call on pMainWnd before its null test: the compiler would take it as proof of non-null.
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndStop = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hWndStop, pMsg))
        return TRUE;
    // A message for another top-level window still gives the main window its say (accelerators).
    if (pMainWnd != nullptr && pMsg->hwnd != nullptr) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // WM_KICKIDLE is not dispatched, but TRUE is still returned, so Run passes it to IsIdleMessage
    // and idle processing starts again.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

void CWinThread::UpdateMainWindowCmdUI()
{
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd == nullptr || pMainWnd->m_hWnd == nullptr || !pMainWnd->IsWindowVisible() || pMainWnd->IsIconic())
        return;
    AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        UpdateMainWindowCmdUI();
        return TRUE;
    }
    if (lCount == 1)
        AfxDeleteTempMaps();
    return FALSE;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // OnIdle(0) asks for more, OnIdle(1) returns FALSE and clears bIdle, and PumpMessage then
        // blocks in GetMessage. An override that keeps returning TRUE keeps the thread busy for as
        // long as the queue is empty.
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// ---- thread functions ----

CWinThread* AfxGetThread()
{
    if (t_pThread != nullptr)
        return t_pThread;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_nThreadID == ::GetCurrentThreadId())
        return pApp;
    return nullptr;
}

namespace {

// Creates pThread's thread suspended, sets its priority and resumes it unless the caller asked for
// CREATE_SUSPENDED; deletes the object and returns nullptr when the thread cannot be created.
CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // The flag is forced so that the priority is set before the thread runs its first instruction.
    // The caller's own flag is tested again below.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

} // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr)
        return nullptr;
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // The derivation test must come first, since the static_cast below does no checking of its
    // own.
    if (pThreadClass == nullptr || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (pThread == nullptr)
        return nullptr;
    return StartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    // _endthreadex does not unwind the stack, so the cleanup in ThreadEntry will not run and is
    // done here. Destructors of the caller's locals are skipped as well.
    CWinThread* pThread = t_pThread;
    AfxDeleteTempMaps();
    t_pThread = nullptr;
    if (pThread != nullptr && bDelete)
        pThread->Delete();
    _endthreadex(nExitCode);
    for (;;) {
    }
}

void AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

BOOL AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}
