#include "DlgTestApp.h"
#include "DlgTestResource.h"

namespace {

CDlgTestApp theApp;

} // namespace

BEGIN_MESSAGE_MAP(CDlgTestApp, CWinApp)
    ON_COMMAND(ID_ROUTE_APP, OnRouteApp)
    ON_COMMAND(ID_ROUTE_SHARED, OnRouteShared)
END_MESSAGE_MAP()

CDlgTestApp::CDlgTestApp()
    : CWinApp(L"DlgTests")
{
}

int CDlgTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    m_messages.emplace_back(lpszPrompt);
    return IDOK;
}

void CDlgTestApp::OnRouteApp()
{
    m_routeLog += L"app;";
}

void CDlgTestApp::OnRouteShared()
{
    m_routeLog += L"app-shared;";
}

CDlgTestApp& TestApp()
{
    return theApp;
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
