// The application object of the window-tier tests, and small helpers shared by them.
#pragma once
#include "framework/Framework.h"
#include <ostream>
#include <string>
#include <vector>

class CWndTestApp : public CWinApp {
public:
    CWndTestApp();
    // Message boxes are recorded, never shown.
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    std::vector<std::wstring> m_messages;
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
