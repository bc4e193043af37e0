// CWinApp and CCommandLineInfo: the application object, its profile, recent files, command line and entry.
#pragma once
#include <windows.h>
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Collections.h"
#include "framework/Thread.h"
#include "framework/RecentFileList.h"

class CDocTemplate;
class CDocument;
class CDC;

// Standard command ids the application object handles.
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#endif
// Standard edit command ids (views route them).
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP_INDEX
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146
#define ID_DEFAULT_HELP 0xE147
#endif
// The string resource holding the application title.
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif

// What the command line asks for; ParseParam is called once per argument.
class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override = default;

    // One argument: bFlag when it began with '-' or '/' (removed from pszParam); bLast for the last one.
    virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 }
        m_nShellCommand;
    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const TCHAR* pszParam);
    void ParseParamNotFlag(const TCHAR* pszParam);
    void ParseLast(BOOL bLast);
};

// The application: one per process, constructed statically; the framework's entry runs it.
class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Strings allocated with malloc (replace them with free + _wcsdup).
    LPCTSTR m_pszAppName = nullptr;     // title: the constructor's argument, string AFX_IDS_APP_TITLE or the exe name
    LPCTSTR m_pszExeName = nullptr;     // program file name without extension
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszProfileName = nullptr; // the application's key below the registry key (or an .INI path)
    LPCTSTR m_pszRegistryKey = nullptr; // null: the profile lives in an .INI file
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    HGLOBAL m_hDevMode = nullptr;       // the selected printer
    HGLOBAL m_hDevNames = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    UINT m_nNumPreviewPages = 0;
    CPtrList m_templateList;            // CDocTemplate*, owned

    // Start-up and shut-down.
    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    // Saves the standard profile settings; returns the exit code (the WM_QUIT wParam).
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Registry: HKCU\Software\<key>\<app>\<section>; the profile name becomes the application name.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // The open key HKCU\Software\<key>\<app> (created when missing); the caller closes it. Null without a key.
    HKEY GetAppRegistryKey();
    // The open key of a section below the application's key; the caller closes it.
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null entry deletes the section; a null value deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new[] and owned by the caller; FALSE (and null) when the value is missing.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // Recent files ("Recent File List", "File1".."FileN") and the print preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Command line.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Runs what the command line asks (new document, open a file...); FALSE ends the application.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Resources.
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HICON LoadOEMIcon(UINT nIDIcon) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;

    // Message boxes of AfxMessageBox: the application name as the caption.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void DoWaitCursor(int nCode);
    // Help is not built in: shows nothing.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // Printer selection (the application's DEVMODE and DEVNAMES handles).
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    void DevModeChange(LPTSTR lpDeviceName);
    void UpdatePrinterSelection(BOOL bForceDefaults);
    BOOL CreatePrinterDC(CDC& dc);

    // Documents: defined with the document templates.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const
    {
        return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(pos));
    }
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();

    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg void OnFilePrintSetup();
    afx_msg void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// The application object, or null before it is constructed.
CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();
// Sets up the application's instance data from WinMain's arguments (called by the framework's entry).
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The framework's entry: InitInstance then Run, or ExitInstance when InitInstance fails.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
