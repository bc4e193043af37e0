// The application object of the window-tier tests, and small helpers shared by them.
#pragma once
#include "tests/TestApp.h"
#include <ostream>

class CWndTestApp : public CMessageRecordingApp {
public:
    CWndTestApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL m_bFailInit = FALSE;
    int m_nInitCalls = 0;
    int m_nExitCalls = 0;
};

CWndTestApp& TestApp();

// Runs the calling thread's pending messages (without waiting).
void PumpPending();

// A plain top-level window of the framework's class, destroyed by its owner.
class CTestTopWnd : public CWnd {
public:
    BOOL CreateTop(LPCTSTR lpszTitle = L"test", DWORD dwStyle = WS_OVERLAPPEDWINDOW);
};

// Readable CString values in test failures.
void PrintTo(const CString& str, std::ostream* os);
