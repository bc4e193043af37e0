#include "SheetsTestSupport.h"

namespace {

class SheetsTestApp : public CWinApp {
public:
    SheetsTestApp() : CWinApp(L"SheetsTests") {}
};

SheetsTestApp g_sheetsTestApp;

} // namespace

void PumpSheetMessages(DWORD milliseconds)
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

bool WaitForState(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs)
            return condition();
        PumpSheetMessages(10);
    }
    return true;
}
