// OLE start-up and shut-down of the application thread.
#include "framework/OleInit.h"

#include <ole2.h>

#include "framework/OleControlSite.h"

namespace {

// Successful OleInitialize calls of this thread not yet undone.
thread_local int t_oleInitCount = 0;
bool g_containerEnabled = false;

} // namespace

BOOL AfxOleInit()
{
    const HRESULT hr = OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    ++t_oleInitCount;
    return TRUE;
}

void AfxOleTerm(BOOL bJustRevoke)
{
    if (bJustRevoke || t_oleInitCount == 0)
        return;
    // Free the servers that were unloaded lazily before OLE goes.
    CoFreeUnusedLibraries();
    --t_oleInitCount;
    OleUninitialize();
}

BOOL AfxOleIsReady()
{
    return t_oleInitCount > 0 ? TRUE : FALSE;
}

void AfxEnableControlContainer()
{
    g_containerEnabled = true;
    // Dialog templates may now name the host window class.
    COleControlHost::HostWindowClass();
}

BOOL AfxIsControlContainerEnabled()
{
    return g_containerEnabled ? TRUE : FALSE;
}
