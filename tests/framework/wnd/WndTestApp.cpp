/*
 * Defines the one application object the window tests run in and the helpers around it. The object
 * counts its start and exit calls and refuses to start while m_bFailInit is set. ProfileKeyTest
 * borrows the same object, swaps in its own registry names for one test and puts the old ones back
 * afterwards.
 */
#include "WndTestApp.h"

namespace {

CWndTestApp theApp;

} // namespace

CWndTestApp::CWndTestApp()
    : CMessageRecordingApp(L"LxWndTests")
{
}

BOOL CWndTestApp::InitInstance()
{
    ++m_nInitCalls;
    return !m_bFailInit;
}

int CWndTestApp::ExitInstance()
{
    ++m_nExitCalls;
    return m_bFailInit ? 3 : CWinApp::ExitInstance();
}

CWndTestApp& TestApp()
{
    return theApp;
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is taken off the queue and dropped, so the loop goes on to the messages
        // behind it and no later loop sees it.
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

BOOL CTestTopWnd::CreateTop(LPCTSTR lpszTitle, DWORD dwStyle)
{
    return CreateEx(0, nullptr, lpszTitle, dwStyle, 0, 0, 300, 200, nullptr, nullptr);
}

void PrintTo(const CString& str, std::ostream* os)
{
    *os << '"' << CStringA(str).GetString() << '"';
}

void ProfileKeyTest::SetUp()
{
    CWinApp& app = TestApp();
    m_pszOldKey = app.m_pszRegistryKey;
    m_pszOldProfile = app.m_pszProfileName;
    // Nulling both fields keeps SetRegistryKey away from the saved strings; TearDown later frees
    // what it stored here and puts the saved pointers back.
    app.m_pszRegistryKey = nullptr;
    app.m_pszProfileName = nullptr;
    app.SetRegistryKey(m_company);
    RemoveKey();
}

void ProfileKeyTest::TearDown()
{
    RemoveKey();
    CWinApp& app = TestApp();
    free(const_cast<LPTSTR>(app.m_pszRegistryKey));
    free(const_cast<LPTSTR>(app.m_pszProfileName));
    app.m_pszRegistryKey = m_pszOldKey;
    app.m_pszProfileName = m_pszOldProfile;
}

void ProfileKeyTest::RemoveProfileKey(const wchar_t* company)
{
    CString strPath(L"Software\\");
    strPath += company;
    ::SHDeleteKeyW(HKEY_CURRENT_USER, strPath);
}
