/*
 * Defines the application object shared by the dialog framework tests, whose two command handlers
 * append a tag to m_routeLog so that a test can read which target ran a routed command.
 */
#include "DlgTestApp.h"
#include "DlgTestResource.h"

namespace {

CDlgTestApp theApp;

} // namespace

BEGIN_MESSAGE_MAP(CDlgTestApp, CMessageRecordingApp)
    ON_COMMAND(ID_ROUTE_APP, OnRouteApp)
    ON_COMMAND(ID_ROUTE_SHARED, OnRouteShared)
END_MESSAGE_MAP()

CDlgTestApp::CDlgTestApp()
    : CMessageRecordingApp(L"DlgTests")
{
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
