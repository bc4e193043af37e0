// The test application object: records message boxes instead of showing them, and handles one routed command.
#pragma once
#include "framework/Framework.h"
#include <string>
#include <vector>

class CDlgTestApp : public CWinApp {
public:
    CDlgTestApp();

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    std::vector<std::wstring> m_messages; // every message box text, in order
    std::wstring m_routeLog;              // which target ran a routed command

protected:
    afx_msg void OnRouteApp();
    afx_msg void OnRouteShared();
    DECLARE_MESSAGE_MAP()
};

CDlgTestApp& TestApp();

// Runs the thread's pending messages (posted closes, layout) without blocking.
void PumpPending();
