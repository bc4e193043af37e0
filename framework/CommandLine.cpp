// CCommandLineInfo and the application's command-line parsing and processing.
#include "framework/App.h"
#include "framework/Wnd.h"

// These defaults must be right as they stand: with no arguments after the program name, ParseParam
// never runs, and neither does ParseLast. A bare start therefore means a new file with the splash
// screen.
CCommandLineInfo::CCommandLineInfo()
    : m_nShellCommand(FileNew), m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE)
{
}

// ParseLast runs after each argument but acts only on the last, when file name and flags are all
// known.
void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

// lstrcmpi ignores case, so "/PT" equals "/pt". Unknown flags are ignored, and of several command
// flags the last one wins.
void CCommandLineInfo::ParseParamFlag(const TCHAR* pszParam)
{
    if (lstrcmpi(pszParam, L"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (lstrcmpi(pszParam, L"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (lstrcmpi(pszParam, L"Unregister") == 0 || lstrcmpi(pszParam, L"Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (lstrcmpi(pszParam, L"Register") == 0 || lstrcmpi(pszParam, L"Regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (lstrcmpi(pszParam, L"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (lstrcmpi(pszParam, L"Embedding") == 0) {
        m_bRunEmbedded = TRUE;
    } else if (lstrcmpi(pszParam, L"Automation") == 0) {
        m_bRunAutomated = TRUE;
    }
}

// Each plain argument fills the first empty slot. "/pt a.txt P D X" gives file a.txt, printer P,
// driver D and port X. The flag must precede the printer name, because without FilePrintTo further
// names are dropped.
void CCommandLineInfo::ParseParamNotFlag(const TCHAR* pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    // Only the default command turns into FileOpen, so "/p a.txt" still prints. Deciding at the
    // end lets a flag follow the file name.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated && m_nShellCommand != FileDDE;
}

// If the line cannot be split, rCmdInfo keeps its defaults. Otherwise the array is one block,
// freed by a single LocalFree after the loop.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int nArgs = 0;
    LPWSTR* ppArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    if (ppArgs == nullptr)
        return;
    // Argument 0 is the program name.
    for (int i = 1; i < nArgs; i++) {
        LPCWSTR pszParam = ppArgs[i];
        BOOL bFlag = pszParam[0] == L'-' || pszParam[0] == L'/';
        if (bFlag)
            ++pszParam;
        rCmdInfo.ParseParam(pszParam, bFlag, i == nArgs - 1);
    }
    ::LocalFree(ppArgs);
}

// The result tells the caller whether to go on running: FALSE follows printing, registration or a
// failure to open.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Command routing gets the first chance; OnFileNew is called only when no handler took the
        // command.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Print and end: the document is opened hidden and printed directly.
        m_nCmdShow = SW_HIDE;
        // SendMessage returns only once the command has been handled, so printing is over before
        // FALSE ends the run.
        if (OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = SW_HIDE;
        return TRUE;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // The program registers nothing with the system: nothing to do, and no window to run.
        return FALSE;
    case CCommandLineInfo::FileNothing:
    default:
        return TRUE;
    }
}
