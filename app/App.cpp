// CTovraneApp: start-up of the program.
#include "framework/Pch.h"
#include "app/App.h"

#include "app/MainFrm.h"
#include "app/Resource.h"
#include "framework/DocTemplate.h"
#include "framework/OleInit.h"
#include "uilib/foundation/LayerServices.h"

#include <commctrl.h>

// Starts the program: InitInstance prepares the libraries, refuses a second instance, registers
// the single document template and lets the shell command create the main window. Each failed step
// returns FALSE, which ends the program before its message loop. The free functions give other
// code the application object and title, with a fallback when another application class is
// running.
const wchar_t kTovraneAppTitle[] = L"Qlx MBOX Trevolan";

// The document and view need dynamic creation because the template makes them from their runtime
// classes; the application object needs type information only, for the cast in TovraneApp.
IMPLEMENT_DYNAMIC(CTovraneApp, CLxWinApp)
IMPLEMENT_DYNCREATE(CTovraneDoc, CDocument)
IMPLEMENT_DYNCREATE(CTovraneView, CView)

CTovraneApp::CTovraneApp() : CLxWinApp(kTovraneAppTitle), m_strAppTitle(kTovraneAppTitle) {}

CTovraneApp::~CTovraneApp() = default;

void RegisterProgramLayers()
{
    LxRegisterLinkedLayers();
}

CTovraneApp* TovraneApp()
{
    CWinApp* app = AfxGetApp();
    // The checked cast gives null for an application object of another class, where a static cast
    // would return a wrong pointer.
    return app != nullptr ? DYNAMIC_DOWNCAST(CTovraneApp, app) : nullptr;
}

CString TovraneAppTitle()
{
    CTovraneApp* app = TovraneApp();
    return app != nullptr ? app->GetAppTitle() : CString(kTovraneAppTitle);
}

BOOL CTovraneApp::InitInstance()
{
    // Comes ahead of the base class start-up and of any window.
    RegisterProgramLayers();
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    CLxWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    // Tested before the template and main window exist, so a second start shows its message and
    // leaves nothing to undo.
    if (InstanceMutexError() == ERROR_ALREADY_EXISTS) {
        AfxMessageBox(L"Another instance running.", MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();
    // Has to precede LoadStdProfileSettings, which reads the list of recent files, here up to 4,
    // from the place this key selects.
    SetRegistryKey(L"Qlx MBOX Trevolan");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTovraneDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CTovraneView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // m_pMainWnd is set by ProcessShellCommand, so these lines depend on its success.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    // Posted rather than sent, so the frame handles it from the message loop, after InitInstance
    // has returned and the window has been painted.
    m_pMainWnd->PostMessage(WM_MAINFRAME_STARTUP, 0, 0);
    return TRUE;
}
