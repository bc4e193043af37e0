// The export tests' application object.
#include "ExportTestApp.h"

namespace {

CExportTestApp theApp;

} // namespace

CExportTestApp::CExportTestApp()
    : CMessageRecordingApp(L"ExportTests")
{
}

CExportTestApp& ExportTestApp()
{
    return theApp;
}
