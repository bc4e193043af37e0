// The companion library: answers whether the Outlook automation library is usable, and why not.
#include <windows.h>
#include <objbase.h>

#define QUILLMAR_OUTLOOK_BUILD
#include "standins/QuillmarOutlook.h"

namespace {

wchar_t g_reason[QUILLMAR_ERROR_CCH];

void SetReason(const wchar_t* text)
{
    lstrcpynW(g_reason, text, QUILLMAR_ERROR_CCH);
}

} // namespace

extern "C" unsigned char __cdecl CheckOutlook(void)
{
    wchar_t configured[QUILLMAR_ERROR_CCH];
    DWORD n = GetEnvironmentVariableW(QUILLMAR_UNUSABLE_ENV, configured, QUILLMAR_ERROR_CCH);
    // The call returns 0 for an unset or empty variable and the needed size when the buffer is too
    // small, so a text of 512 or more characters is ignored, not cut.
    if (n > 0 && n < QUILLMAR_ERROR_CCH) {
        SetReason(configured);
        return 0;
    }
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"Redemption.RDOSession", &clsid))) {
        SetReason(L"Outlook is not installed.");
        return 0;
    }
    // Drops the reason of an earlier failed check, so GetError then gives an empty text.
    g_reason[0] = 0;
    return 1;
}

extern "C" void __cdecl GetError(QuillmarErrorText* error)
{
    if (error)
        lstrcpynW(error->text, g_reason, QUILLMAR_ERROR_CCH);
}
