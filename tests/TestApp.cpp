// Base of the test executables' application objects.
#include "tests/TestApp.h"

#include "tests/HostWindow.h"

CMessageRecordingApp::CMessageRecordingApp(LPCTSTR lpszAppName)
    : CWinApp(lpszAppName)
{
}

int CMessageRecordingApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    m_messages.emplace_back(lpszPrompt);
    return IDOK;
}

void PumpAppMessages(DWORD milliseconds)
{
    PumpHostMessages(milliseconds, nullptr);
}

INPUT KeyInput(WORD key, BOOL up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

VARIANT LongVariant(LONG value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
