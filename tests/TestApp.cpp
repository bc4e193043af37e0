// Base of the test executables' application objects.
#include "tests/TestApp.h"

#include "tests/HostWindow.h"
#include "tests/InputWait.h"

#include <algorithm>

CMessageRecordingApp::CMessageRecordingApp(LPCTSTR lpszAppName)
    : CWinApp(lpszAppName)
{
}

// Answers IDOK at once whatever buttons nType asks for, so the calling code goes on as if OK had
// been chosen. Both lists grow together: one index names the same box in each.
int CMessageRecordingApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    m_messages.emplace_back(lpszPrompt);
    m_messageTypes.push_back(nType);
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
    PumpUntilInputHandled();
    PumpAppMessages(150);
}

INPUT ScreenMouseInput(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // Without MOUSEEVENTF_ABSOLUTE the point is not used and dx and dy stay 0.
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        // Adding half the width rounds to the nearest unit, and the LL constant keeps the product
        // in 64 bits. On a screen 1920 wide, x = 960 gives 32768.
        input.mi.dx = static_cast<LONG>((screen.x * 65536LL + width / 2) / width);
        input.mi.dy = static_cast<LONG>((screen.y * 65536LL + height / 2) / height);
    }
    return input;
}

namespace {

struct DragScript {
    std::vector<CPoint> points;
    std::vector<WORD> keys;
    // Point 0 is where the button goes down, so the timer's moves begin at 1.
    size_t next = 1;
    bool done = false;
};
// A timer procedure gets no pointer of the caller's, so the running drag is found here. It points
// to a local of DragThroughScreenPoints, hence one drag at a time.
DragScript* g_dragScript = nullptr;

void SendMouseAt(POINT point, DWORD flags)
{
    // Absolute coordinates span the primary screen as 0..65535.
    const int width = std::max(::GetSystemMetrics(SM_CXSCREEN) - 1, 1);
    const int height = std::max(::GetSystemMetrics(SM_CYSCREEN) - 1, 1);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((point.x * 65535LL + width / 2) / width);
    input.mi.dy = static_cast<LONG>((point.y * 65535LL + height / 2) / height);
    // With the move flag in every event, a press or release also lands on its point.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
}

void CALLBACK DragScriptStep(HWND, UINT, UINT_PTR id, DWORD)
{
    DragScript* script = g_dragScript;
    // A tick may still arrive once the drag is over; it only stops its timer.
    if (script == nullptr || script->done) {
        ::KillTimer(nullptr, id);
        return;
    }
    if (script->next < script->points.size()) {
        SendMouseAt(script->points[script->next++], 0);
        return;
    }
    // With three points, two ticks move and the third comes here. The button goes up before the
    // keys, so the drop still finds them held.
    SendMouseAt(script->points.back(), MOUSEEVENTF_LEFTUP);
    for (WORD key : script->keys) {
        INPUT up = KeyInput(key, TRUE);
        ::SendInput(1, &up, sizeof(INPUT));
    }
    script->done = true;
    ::KillTimer(nullptr, id);
}

} // namespace

BOOL DragThroughScreenPoints(const std::vector<CPoint>& points, const std::vector<WORD>& heldKeys)
{
    if (points.empty())
        return FALSE;
    DragScript script;
    script.points = points;
    script.keys = heldKeys;
    g_dragScript = &script;
    ::SetCursorPos(points[0].x, points[0].y);
    PumpAppMessages(30);
    for (WORD key : heldKeys) {
        INPUT down = KeyInput(key, FALSE);
        ::SendInput(1, &down, sizeof(INPUT));
    }
    SendMouseAt(points[0], MOUSEEVENTF_LEFTDOWN);
    // Without a window the system picks the timer's id, so the returned one is needed to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 40, DragScriptStep);
    const ULONGLONG start = ::GetTickCount64();
    while (!script.done && ::GetTickCount64() - start < kStateWaitMs)
        PumpAppMessages(20);
    // done is set when the release is sent, not when it is handled; its messages run here.
    PumpAppMessages(100);
    if (!script.done)
        ::KillTimer(nullptr, timer);
    g_dragScript = nullptr;
    return script.done ? TRUE : FALSE;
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
    // One SendInput call keeps other input from coming between the events: Ctrl+A goes as Ctrl
    // down, A down, A up, Ctrl up.
    std::vector<INPUT> inputs;
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, FALSE));
    inputs.push_back(KeyInput(key, FALSE));
    inputs.push_back(KeyInput(key, TRUE));
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, TRUE));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpUntilInputHandled();
    PumpAppMessages(60);
}

KeyHeldByInput::KeyHeldByInput(WORD key) : m_key(key)
{
    INPUT down = KeyInput(key, FALSE);
    ::SendInput(1, &down, sizeof(INPUT));
    // The sign bit of the state means the key is down.
    m_held = PumpAppMessagesUntil([key] { return ::GetAsyncKeyState(key) < 0; });
    PumpUntilInputHandled();
}

KeyHeldByInput::~KeyHeldByInput()
{
    INPUT up = KeyInput(m_key, TRUE);
    ::SendInput(1, &up, sizeof(INPUT));
    const WORD key = m_key;
    PumpAppMessagesUntil([key] { return ::GetAsyncKeyState(key) >= 0; });
    PumpUntilInputHandled();
}

VARIANT LongVariant(LONG value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

WithoutOle::WithoutOle()
{
    m_oleUndone = AfxOleIsReady();
    AfxOleTerm();
    // S_FALSE, for an apartment already entered, counts as success too and needs its own
    // CoUninitialize.
    m_comTaken = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

// Undoes the constructor's steps in reverse. Clearing both flags makes a second call, such as the
// destructor's after an explicit one, do nothing.
void WithoutOle::Restore()
{
    if (m_comTaken)
        ::CoUninitialize();
    m_comTaken = FALSE;
    if (m_oleUndone)
        AfxOleInit();
    m_oleUndone = FALSE;
}
