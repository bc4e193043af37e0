// Test host windows: a top-level frame the test object owns and drives with real input, and a plain popup owner.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"

#include <functional>

// A frame window owned by the test object: it does not delete itself when its window goes, and the object's end
// destroys a window that is still open. Fixtures derive from it for their members and message maps; one whose
// members the window uses calls DestroyHost in its own destructor, so that the window goes before they do.
class CTestHostFrame : public CFrameWnd {
public:
    ~CTestHostFrame() override;
    void PostNcDestroy() override {}
    // Creates the window with the title at the screen rectangle, with the menu resource when one is named.
    BOOL CreateHost(LPCTSTR title, const CRect& rect, LPCTSTR menuName = nullptr, DWORD style = WS_OVERLAPPEDWINDOW);
    // Resizes the window so that its client area has this size.
    void ResizeClient(int width, int height);
    // Shows and paints the window and makes it the foreground window with the keyboard focus, so that the input
    // a test sends reaches it.
    void ShowForInput();
    // Destroys the window if it is still open.
    void DestroyHost();
};

// A popup window of the system's static class, to own and parent the windows under test; hidden unless the extra
// style holds WS_VISIBLE.
BOOL CreatePopupOwner(CWnd& owner, const CRect& rect, DWORD extraStyle = 0, LPCTSTR title = L"");

// Runs the messages of this thread as PumpAppMessages does, for at least the given time; a message the filter
// holds back (returns true for) is not dispatched.
void PumpHostMessages(DWORD milliseconds, const std::function<bool(const MSG&)>& holdBack);

// The message PumpHostMessages is dispatching on this thread, or null; inside a nested message loop that the message
// entered (a menu's, a dialog's), still that message.
const MSG* TestPumpMessage();
