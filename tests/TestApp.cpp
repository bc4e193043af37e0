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

void PumpAppMessages(DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (milliseconds != 0)
            ::Sleep(5);
    } while (::GetTickCount() - start < milliseconds);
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
