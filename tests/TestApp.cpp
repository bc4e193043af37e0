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

void ClickScreenPoint(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    PumpAppMessages(30);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    PumpAppMessages(150);
}

INPUT ScreenMouseInput(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = static_cast<LONG>((screen.x * 65536LL + width / 2) / width);
        input.mi.dy = static_cast<LONG>((screen.y * 65536LL + height / 2) / height);
    }
    return input;
}

INPUT KeyInput(WORD key, BOOL up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void TypeKey(WORD key, WORD modifier)
{
    std::vector<INPUT> inputs;
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, FALSE));
    inputs.push_back(KeyInput(key, FALSE));
    inputs.push_back(KeyInput(key, TRUE));
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, TRUE));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpAppMessages(60);
}

VARIANT LongVariant(LONG value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
