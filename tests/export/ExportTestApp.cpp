// The export tests' application object.
#include "ExportTestApp.h"

namespace {

CExportTestApp theApp;

} // namespace

CExportTestApp::CExportTestApp()
    : CWinApp(L"ExportTests")
{
}

int CExportTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    m_messages.emplace_back(lpszPrompt);
    return IDOK;
}

CExportTestApp& ExportTestApp()
{
    return theApp;
}
