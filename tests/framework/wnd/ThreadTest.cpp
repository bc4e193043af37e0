// Threads of the framework and the handle maps seen from worker threads.
#include "WndTestApp.h"
#include <gtest/gtest.h>

namespace {

// Shared by the test and its worker without a lock: the test fills the two handles before the
// thread resumes and reads the results after waiting for its end.
struct LookupResult {
    HWND hBound = nullptr;
    HWND hForeign = nullptr;
    CWnd* pBound = nullptr;         // FromHandle of the bound window, on the worker
    CWnd* pBoundPermanent = nullptr;
    CWnd* pForeign = nullptr;       // FromHandle of a window nobody bound
    CWnd* pForeignAgain = nullptr;  // the same lookup again, same thread
    CWnd* pForeignPermanent = nullptr;
    HWND hForeignSeen = nullptr;
    CWinThread* pThreadSeen = nullptr;
};

// Only records what it finds and leaves the checks to the test's thread. The 17 it returns becomes
// the thread's exit code, which shows that it ran to the end.
UINT LookupOnWorker(LPVOID pParam)
{
    auto* pResult = static_cast<LookupResult*>(pParam);
    pResult->pBound = CWnd::FromHandle(pResult->hBound);
    pResult->pBoundPermanent = CWnd::FromHandlePermanent(pResult->hBound);
    pResult->pForeign = CWnd::FromHandle(pResult->hForeign);
    pResult->pForeignAgain = CWnd::FromHandle(pResult->hForeign);
    pResult->pForeignPermanent = CWnd::FromHandlePermanent(pResult->hForeign);
    // The wrapper is used here, on the worker that got it; afterwards the test compares its
    // pointer but does not follow it.
    pResult->hForeignSeen = pResult->pForeign->GetSafeHwnd();
    pResult->pThreadSeen = AfxGetThread();
    return 17;
}

TEST(HandleMap_Worker, PermanentObjectsAreSharedTemporaryOnesArePerThread)
{
    CTestTopWnd bound;
    ASSERT_TRUE(bound.CreateTop());
    HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"f", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    LookupResult result;
    result.hBound = bound.m_hWnd;
    result.hForeign = hForeign;

    // Started suspended, so that m_bAutoDelete is cleared before the thread can run. Otherwise a
    // quick worker could end and delete its object while the test still needs the handle in it.
    CWinThread* pThread = AfxBeginThread(LookupOnWorker, &result, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 10000));
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(17u, dwExit);
    EXPECT_EQ(pThread, result.pThreadSeen);
    // With m_bAutoDelete off the object belongs to the test, and the comparison with pThreadSeen
    // above has to come before this.
    delete pThread;

    // The window was bound on the test's thread, yet the worker finds the same object both ways.
    EXPECT_EQ(&bound, result.pBound);
    EXPECT_EQ(&bound, result.pBoundPermanent);
    EXPECT_NE(nullptr, result.pForeign);
    EXPECT_EQ(result.pForeign, result.pForeignAgain);
    // The permanent lookup makes no object and does not report the temporary one that FromHandle
    // gave for this handle just before.
    EXPECT_EQ(nullptr, result.pForeignPermanent);
    EXPECT_EQ(hForeign, result.hForeignSeen);

    // This thread gets its own temporary object, freed by its idle processing.
    CWnd* pMine = CWnd::FromHandle(hForeign);
    EXPECT_NE(nullptr, pMine);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hForeign));
    // pMine dangles from here on, so only the raw handle is used below.
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsWindow(hForeign)); // freeing the wrapper leaves the window alone

    ::DestroyWindow(hForeign);
    bound.DestroyWindow();
}

// Read by all four workers at once; nMismatches is the one field they write, and they do so with
// an interlocked increment.
struct StressParams {
    HWND hBound = nullptr;
    CWnd* pBound = nullptr;
    HWND hForeign = nullptr;
    volatile LONG nMismatches = 0;
};

UINT LookupManyTimes(LPVOID pParam)
{
    auto* pParams = static_cast<StressParams*>(pParam);
    // Temporary objects are per thread, so each worker takes its own reference pointer instead of
    // getting one in the parameters. Nothing in the loop frees it, so every later lookup must
    // return it again.
    CWnd* pFirstTemp = CWnd::FromHandle(pParams->hForeign);
    for (int i = 0; i < 3000; i++) {
        if (CWnd::FromHandle(pParams->hBound) != pParams->pBound ||
            CWnd::FromHandle(pParams->hForeign) != pFirstTemp)
            InterlockedIncrement(&pParams->nMismatches);
    }
    return 0;
}

// Four workers look up two handles that stay valid while this thread keeps adding and removing a
// third, so a lookup disturbed by the changing map shows as a mismatch.
TEST(HandleMap_Worker, ConcurrentLookupsWhileTheMapChanges)
{
    CTestTopWnd bound;
    ASSERT_TRUE(bound.CreateTop());
    HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"f", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    HWND hChurn = ::CreateWindowExW(0, L"STATIC", L"c", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    StressParams params;
    params.hBound = bound.m_hWnd;
    params.pBound = &bound;
    params.hForeign = hForeign;

    std::vector<CWinThread*> threads;
    // All threads exist before the first one resumes, which makes their loops overlap with each
    // other and with the churn below.
    for (int i = 0; i < 4; i++) {
        CWinThread* pThread = AfxBeginThread(LookupManyTimes, &params, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(nullptr, pThread);
        pThread->m_bAutoDelete = FALSE;
        threads.push_back(pThread);
    }
    for (CWinThread* pThread : threads)
        pThread->ResumeThread();
    for (int i = 0; i < 3000; i++) {
        CWnd churn;
        churn.Attach(hChurn);
        // Detach must come before churn goes out of scope: a bound object destroys its window at
        // its end, and hChurn is needed for the next round.
        churn.Detach();
    }
    for (CWinThread* pThread : threads) {
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 20000));
        delete pThread;
    }
    // The workers have been waited for, so a plain read is enough.
    EXPECT_EQ(0, params.nMismatches);
    ::DestroyWindow(hChurn);
    ::DestroyWindow(hForeign);
    bound.DestroyWindow();
}

TEST(HandleMap_Gdi, ForeignHandleGetsATemporaryWrapperOfItsKind)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH hBrush = ::CreateSolidBrush(RGB(4, 5, 6));
    // Both lookups go through the base class, so the wrapper's class has to come from the kind of
    // the handle.
    CGdiObject* pPen = CGdiObject::FromHandle(hPen);
    CGdiObject* pBrush = CGdiObject::FromHandle(hBrush);
    EXPECT_TRUE(pPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_TRUE(pBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    // The typed lookup finds the object that the base class lookup made, not a second wrapper for
    // the same pen.
    EXPECT_EQ(pPen, CPen::FromHandle(hPen));
    AfxDeleteTempMaps();
    // Temporary wrappers never own their handles.
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(hPen));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(hBrush));
    ::DeleteObject(hPen);
    ::DeleteObject(hBrush);
}

// A user-interface thread: its own loop, thread messages through its message map.
const UINT WM_THREAD_PING = WM_APP + 30;

// Created by the framework from its runtime class, hence DECLARE_DYNCREATE. What it records is
// static and can be read without a pointer to the derived type.
class CPingThread : public CWinThread {
    DECLARE_DYNCREATE(CPingThread)
public:
    static LONG s_nInit;
    static LONG s_nExit;
    static WPARAM s_lastPing;
    BOOL InitInstance() override
    {
        InterlockedIncrement(&s_nInit);
        // TRUE lets the thread go on into its message loop; FALSE would end it before a ping could
        // arrive.
        return TRUE;
    }
    int ExitInstance() override
    {
        InterlockedIncrement(&s_nExit);
        // The base class returns the code of the quit message, which becomes the thread's exit
        // code.
        return CWinThread::ExitInstance();
    }
    void OnPing(WPARAM wParam, LPARAM)
    {
        s_lastPing = wParam;
        // Ends the loop with the ping's value plus one: a ping of 41 gives exit code 42, so the
        // code proves that the handler ran.
        AfxPostQuitMessage(static_cast<int>(wParam) + 1);
    }
    DECLARE_MESSAGE_MAP()
};

LONG CPingThread::s_nInit = 0;
LONG CPingThread::s_nExit = 0;
WPARAM CPingThread::s_lastPing = 0;

IMPLEMENT_DYNCREATE(CPingThread, CWinThread)

BEGIN_MESSAGE_MAP(CPingThread, CWinThread)
    ON_THREAD_MESSAGE(WM_THREAD_PING, OnPing)
END_MESSAGE_MAP()

TEST(WinThread_UserInterface, RunsItsLoopAndDispatchesThreadMessages)
{
    // The counters live as long as the process, so the test checks how much they grow and not
    // their absolute values.
    LONG nInitBefore = CPingThread::s_nInit;
    LONG nExitBefore = CPingThread::s_nExit;
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CPingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    // Thread messages need the thread's queue: retry until it exists, within a bound for a loaded machine.
    BOOL posted = FALSE;
    for (const ULONGLONG until = ::GetTickCount64() + 10000; !posted && ::GetTickCount64() < until;) {
        // The loop stops at the first post that succeeds, so a single ping is queued however many
        // tries it takes.
        posted = pThread->PostThreadMessage(WM_THREAD_PING, 41, 0);
        if (!posted)
            ::Sleep(10);
    }
    ASSERT_TRUE(posted) << "the thread had no message queue after 10 s";
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 10000));
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(42u, dwExit);
    EXPECT_EQ(41u, CPingThread::s_lastPing);
    EXPECT_EQ(nInitBefore + 1, CPingThread::s_nInit);
    EXPECT_EQ(nExitBefore + 1, CPingThread::s_nExit);
    delete pThread;
}

// AfxEndThread does not return, so there is no return statement and the exit code can only be the
// 9 given here.
UINT EndEarly(LPVOID)
{
    AfxEndThread(9);
}

TEST(WinThread_Worker, EndThreadGivesItsExitCode)
{
    CWinThread* pThread = AfxBeginThread(EndEarly, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, pThread);
    pThread->m_bAutoDelete = FALSE;
    // A handle of the test's own keeps the wait and the exit code independent of the one held by
    // the thread object.
    HANDLE hThread = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    pThread->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    DWORD dwExit = 0;
    ::GetExitCodeThread(hThread, &dwExit);
    EXPECT_EQ(9u, dwExit);
    ::CloseHandle(hThread);
    delete pThread;
}

TEST(WinThread_Current, MainThreadIsTheApplication)
{
    // The application object is itself the main thread's object, so both lookups lead to the same
    // address once it is cast to the base class.
    EXPECT_EQ(static_cast<CWinThread*>(&TestApp()), AfxGetThread());
    EXPECT_EQ(&TestApp(), AfxGetApp());
    EXPECT_STREQ(L"LxWndTests", AfxGetAppName());
}

} // namespace
