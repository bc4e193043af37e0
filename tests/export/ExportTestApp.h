// The export tests' application object: records message boxes instead of showing them.
#pragma once
#include "framework/Framework.h"
#include <string>
#include <vector>

class CExportTestApp : public CWinApp {
public:
    CExportTestApp();
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    std::vector<std::wstring> m_messages; // every message box text, in order
};

CExportTestApp& ExportTestApp();
