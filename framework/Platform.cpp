// The system underneath.
#include "framework/Pch.h"
#include "framework/Platform.h"

// Looks up one ntdll.dll export on the first call; the static keeps the answer for later calls.
BOOL AfxRunningUnderWine()
{
    static const BOOL wine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr ? TRUE : FALSE;
    }();
    return wine;
}
