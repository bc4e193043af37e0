// Test host windows.
#include "tests/HostWindow.h"

CTestHostFrame::~CTestHostFrame()
{
    DestroyHost();
}

BOOL CTestHostFrame::CreateHost(LPCTSTR title, const CRect& rect, LPCTSTR menuName, DWORD style)
{
    return Create(nullptr, title, style, rect, nullptr, menuName);
}

void CTestHostFrame::ResizeClient(int width, int height)
{
    // The adjusted rectangle gets a negative left and top, so just its width and height are used
    // and the window keeps its place.
    CRect rect(0, 0, width, height);
    ::AdjustWindowRectEx(rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTestHostFrame::ShowForInput()
{
    ShowWindow(SW_SHOW);
    UpdateWindow();
    SetForegroundWindow();
    SetFocus();
}

void CTestHostFrame::DestroyHost()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CreatePopupOwner(CWnd& owner, const CRect& rect, DWORD extraStyle, LPCTSTR title)
{
    return owner.CreateEx(0, L"Static", title, WS_POPUP | extraStyle, rect, nullptr, 0);
}

namespace {

thread_local const MSG* g_pumpMessage = nullptr;

} // namespace

const MSG* TestPumpMessage()
{
    return g_pumpMessage;
}

void PumpHostMessages(DWORD milliseconds, const std::function<bool(const MSG&)>& holdBack)
{
    const ULONGLONG start = ::GetTickCount64();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The message has already left the queue, so one that is held back is gone unless the
            // filter kept a copy.
            if (holdBack && holdBack(msg))
                continue;
            // Saved and put back because a handler may call PumpHostMessages again; the outer
            // message is then current once more when the inner call returns.
            const MSG* outer = g_pumpMessage;
            g_pumpMessage = &msg;
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            g_pumpMessage = outer;
        }
        // With 0 milliseconds the queue is drained once, without a sleep, and the loop ends.
        if (milliseconds != 0)
            ::Sleep(5);
    } while (::GetTickCount64() - start < milliseconds);
}
