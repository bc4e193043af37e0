// Base of the test executables' application objects.
#include "tests/TestApp.h"

CMessageRecordingApp::CMessageRecordingApp(LPCTSTR lpszAppName)
    : CWinApp(lpszAppName)
{
}

int CMessageRecordingApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    m_messages.emplace_back(lpszPrompt);
    return IDOK;
}
