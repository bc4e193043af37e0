// The test application object: records message boxes instead of showing them, and handles one routed command.
#pragma once
#include "tests/TestApp.h"
#include <string>

class CDlgTestApp : public CMessageRecordingApp {
public:
    CDlgTestApp();

    std::wstring m_routeLog;              // which target ran a routed command

protected:
    afx_msg void OnRouteApp();
    afx_msg void OnRouteShared();
    DECLARE_MESSAGE_MAP()
};

CDlgTestApp& TestApp();

// Runs the thread's pending messages (posted closes, layout) without blocking.
void PumpPending();
