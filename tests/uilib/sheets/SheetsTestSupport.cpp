/*
 * Gives the sheet tests their application object, a message pump, a wait built on that pump and a
 * main window that lives for one test.
 */
#include "SheetsTestSupport.h"
#include "tests/TestApp.h"

namespace {

class SheetsTestApp : public CWinApp {
public:
    SheetsTestApp() : CWinApp(L"SheetsTests") {}
};

SheetsTestApp g_sheetsTestApp;

} // namespace

void PumpSheetMessages(DWORD milliseconds)
{
    PumpAppMessages(milliseconds);
}

bool WaitForState(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        // Unsigned subtraction stays right when the tick count wraps; the condition is asked once
        // more after the timeout.
        if (::GetTickCount() - start > timeoutMs)
            return condition();
        PumpAppMessages(10);
    }
    return true;
}

void SheetHostFixture::SetUp()
{
    ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CRect(0, 0, 700, 500), nullptr, 0));
    AfxGetApp()->m_pMainWnd = &m_main;
}

void SheetHostFixture::TearDown()
{
    AfxGetApp()->m_pMainWnd = nullptr;
    m_main.DestroyWindow();
}
