// Base of the test executables' application objects: message boxes are recorded, never shown.
#pragma once
#include "framework/Framework.h"
#include <string>
#include <vector>

class CMessageRecordingApp : public CWinApp {
public:
    explicit CMessageRecordingApp(LPCTSTR lpszAppName);
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    std::vector<std::wstring> m_messages; // every message box text, in order
    std::vector<UINT> m_messageTypes;     // the style of each, in the same order
};

// Runs the pending messages through the framework's pre-translation, as the application's loop does,
// for at most the given time.
void PumpAppMessages(DWORD milliseconds = 0);

// Moves the cursor to the screen point, lets the windows see it, clicks the left button there by SendInput and
// runs the messages that follow.
void ClickScreenPoint(POINT point);

// A mouse event as SendInput takes it; with MOUSEEVENTF_ABSOLUTE the screen point is put in absolute units.
INPUT ScreenMouseInput(DWORD flags, POINT screen = {0, 0});

// Drags with the left button by SendInput: presses at the first screen point (holding the keys given), then
// on a thread timer, which also runs inside OLE's modal drag loop, moves through the other points one per tick
// and releases the button and the keys. Runs the messages until the release has been handled; FALSE when the
// script did not finish within the bound of a state wait (kStateWaitMs).
BOOL DragThroughScreenPoints(const std::vector<CPoint>& points, const std::vector<WORD>& heldKeys = {});

// A key press (or release) as SendInput takes it.
INPUT KeyInput(WORD key, BOOL up);
// Presses and releases a key by SendInput, with a modifier key held around it (0: none), and runs the messages
// that follow.
void TypeKey(WORD key, WORD modifier = 0);

// Holds a key down by SendInput, as the keyboard does (GetAsyncKeyState sees it), from construction until the end of
// the scope; both wait, within the bound of a state wait, until the key is down or up. Held() tells whether it came
// down.
class KeyHeldByInput {
public:
    explicit KeyHeldByInput(WORD key);
    ~KeyHeldByInput();
    KeyHeldByInput(const KeyHeldByInput&) = delete;
    KeyHeldByInput& operator=(const KeyHeldByInput&) = delete;
    bool Held() const { return m_held; }

private:
    WORD m_key;
    bool m_held = false;
};

// A VT_I4 variant holding the value, such as a child id of the accessibility calls.
VARIANT LongVariant(LONG value);

// OLE undone on this thread (the test program initialised it with AfxOleInit) until Restore or the end of the
// scope, as in a program that never called AfxOleInit; the thread stays in a single-threaded apartment, as the
// library's own CoInitialize calls leave it.
class WithoutOle {
public:
    WithoutOle();
    ~WithoutOle() { Restore(); }
    WithoutOle(const WithoutOle&) = delete;
    WithoutOle& operator=(const WithoutOle&) = delete;
    void Restore();

private:
    BOOL m_oleUndone = FALSE;
    BOOL m_comTaken = FALSE;
};
