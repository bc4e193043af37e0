// The export tests' application object: records message boxes instead of showing them.
#pragma once
#include "tests/TestApp.h"

class CExportTestApp : public CMessageRecordingApp {
public:
    CExportTestApp();
};

CExportTestApp& ExportTestApp();
