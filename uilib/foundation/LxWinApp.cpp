// CLxWinApp: the library's application class.
#include "framework/Pch.h"
#include "uilib/foundation/LxWinApp.h"

// Stores the settings of the customise button until they are read. The command id alone switches
// it: 0 means off, though the text is still kept.
IMPLEMENT_DYNAMIC(CLxWinApp, CWinApp)

CLxWinApp::CLxWinApp(LPCTSTR appName) : CWinApp(appName) {}

CLxWinApp::~CLxWinApp() = default;

void CLxWinApp::EnableUserToolBarCustomizeButton(UINT commandId, LPCTSTR text)
{
    m_userToolBarCustomize.commandId = commandId;
    m_userToolBarCustomize.text = text != nullptr ? text : L"";
    m_userToolBarCustomize.enabled = commandId != 0;
}
