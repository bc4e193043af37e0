// The application object of the window-tier tests, and small helpers shared by them.
#pragma once
#include "tests/TestApp.h"
#include <gtest/gtest.h>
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

// Points the test application at its own registry key under the company name, and removes the key before and after.
class ProfileKeyTest : public ::testing::Test {
protected:
    explicit ProfileKeyTest(const wchar_t* company) : m_company(company) {}
    void SetUp() override;
    void TearDown() override;
    void RemoveKey() const { RemoveProfileKey(m_company); }
    static void RemoveProfileKey(const wchar_t* company);

private:
    const wchar_t* m_company;
    LPCTSTR m_pszOldKey = nullptr;
    LPCTSTR m_pszOldProfile = nullptr;
};
