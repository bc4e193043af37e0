// CWinApp: the application object, its start-up, message loop, resources and message boxes.
#include "framework/App.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

// Set by the constructor and read through AfxGetApp, so the application object must exist before
// AfxWinMain runs; a null here makes AfxWinMain return -1.
CWinApp* g_pApp = nullptr;

// The copy comes from the C heap and must be released with free, as FreeString does. Null stays
// null, which InitApplication relies on to tell an unset name from a set one.
LPTSTR DuplicateString(LPCTSTR psz)
{
    return psz != nullptr ? _wcsdup(psz) : nullptr;
}

void FreeString(LPCTSTR& psz)
{
    free(const_cast<LPTSTR>(psz));
    psz = nullptr;
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

// Answers an empty string instead of null when there is no application or no name yet. The pointer
// belongs to the application object and must not be freed or kept beyond its life.
LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr && g_pApp->m_pszAppName != nullptr ? g_pApp->m_pszAppName : L"";
}

// A null name is allowed; InitApplication then finds a title. The object registers itself as the
// current application, replacing one registered before.
CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    m_pszAppName = DuplicateString(lpszAppName);
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
    m_hInstance = ::GetModuleHandle(nullptr);
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // The object owns the recent file list, both printer handles and the five strings, so whatever
    // is assigned to these members must be separately allocated: strings on the C heap, printer
    // handles by GlobalAlloc.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    FreeString(m_pszAppName);
    FreeString(m_pszExeName);
    FreeString(m_pszHelpFilePath);
    FreeString(m_pszProfileName);
    FreeString(m_pszRegistryKey);
    m_hThread = nullptr; // the application's thread handle is not ours to close
    // Only the registered object clears the pointer, so destroying another one leaves AfxGetApp
    // intact.
    if (g_pApp == this)
        g_pApp = nullptr;
}

// Succeeds without an application object too, having stored just the instance handle. Otherwise it
// overwrites the instance and thread id that the constructor took, so the thread calling this
// becomes the one DoMessageBox compares with.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxSetInstanceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return TRUE;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    pApp->m_nThreadID = ::GetCurrentThreadId();
    return TRUE;
}

BOOL CWinApp::InitApplication()
{
    // The title: the constructor's name, else string AFX_IDS_APP_TITLE, else the program's file name.
    wchar_t szModule[MAX_PATH] = {};
    ::GetModuleFileNameW(m_hInstance, szModule, MAX_PATH);
    // This points into szModule, so removing the extension there shortens the name in place:
    // C:\Tools\Export.exe gives "Export", and the profile name below becomes "Export.INI".
    LPWSTR pszName = ::PathFindFileNameW(szModule);
    ::PathRemoveExtensionW(pszName);
    // Each name is filled only while null, so one set earlier wins. The executable name must come
    // first, because the title and the profile name both fall back on it.
    if (m_pszExeName == nullptr)
        m_pszExeName = DuplicateString(pszName);
    if (m_pszAppName == nullptr) {
        CString strTitle;
        m_pszAppName = DuplicateString(strTitle.LoadString(AFX_IDS_APP_TITLE) ? strTitle.GetString() : m_pszExeName);
    }
    if (m_pszProfileName == nullptr) {
        CString strIni(m_pszExeName);
        strIni += L".INI";
        m_pszProfileName = DuplicateString(strIni);
    }
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Without a main window there is nothing to wait for.
    if (m_pMainWnd == nullptr)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    // For WM_QUIT, wParam carries the exit code given when quitting was posted.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinThread::PreTranslateMessage(pMsg);
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    if (!pApp->InitApplication())
        return -1;
    int nReturnCode;
    // A failed start still goes through ExitInstance, after a window that was already created is
    // destroyed; the two failures above return -1 without it.
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        nReturnCode = pApp->ExitInstance();
    } else {
        nReturnCode = pApp->Run();
    }
    AfxDeleteTempMaps();
    return nReturnCode;
}

// The program's entry points live here, beside the application class every program uses, so that a
// static link always takes them (an entry alone in its own object file would be left out of the link).
extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}

// The classic entry: the command line is taken wide.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    // PathGetArgs skips the program name, so AfxWinMain receives the same form of command line as
    // from wWinMain, which also gets it without the program name.
    return AfxWinMain(hInstance, hPrevInstance, ::PathGetArgsW(::GetCommandLineW()), nCmdShow);
}

// ---- resources ----

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    // The lookup uses the group type because an icon's resource name denotes the group, from which
    // the system picks a fitting image.
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
// A null instance selects the system's predefined icons; these are shared and must not be
// destroyed.
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const { return ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDIcon)); }

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDCursor)); }

// ---- message boxes, wait cursor, help ----

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // Without an icon of its own, a message box gets the one that fits its buttons.
    if ((nType & MB_ICONMASK) == 0) {
        // The button set sits in the low four bits, the icon in the next four: MB_YESNO (0x04)
        // becomes 0x24 with the question mark, and a plain MB_OK (0x00) becomes 0x30. Other sets,
        // such as MB_RETRYCANCEL, stay without an icon.
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    // GetActiveWindow sees only windows of the calling thread. The main window stands in just on
    // the application's own thread, so a box raised by a worker gets no owner from another thread.
    HWND hWndOwner = ::GetActiveWindow();
    if (hWndOwner == nullptr && m_pMainWnd != nullptr && ::GetCurrentThreadId() == m_nThreadID)
        hWndOwner = m_pMainWnd->GetSafeHwnd();
    return ::MessageBox(hWndOwner, lpszPrompt, AfxGetAppName(), nType);
}

// Positive begins a wait, negative ends one, zero shows the hourglass again if a wait is running.
// Waits nest: from an arrow, +1 saves the arrow (count 1), a second +1 leaves it saved (count 2),
// -1 changes nothing visible, and the last -1 restores the arrow.
void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        if (++m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else if (nCode < 0) {
        // The test before the decrement keeps a surplus end from driving the count below zero.
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0)
            ::SetCursor(m_hcurWaitCursorRestore);
    } else if (m_nWaitCursorCount > 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    }
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

void CWinApp::OnHelp() {}

// ---- commands ----

void CWinApp::OnAppExit()
{
    // WM_CLOSE, rather than destroying the window directly, lets the window's own close handling
    // ask or refuse.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // The command range covers sixteen entries while the list may be shorter or have blanks, hence
    // the checks below. ID_FILE_MRU_FILE1 + 2 gives index 2, the third file.
    int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that can no longer be opened leaves the list.
    if (OpenDocumentFile((*m_pRecentFileList)[nIndex]) == nullptr)
        m_pRecentFileList->Remove(nIndex);
    // The command counts as handled even when the file failed to open and was dropped from the
    // list.
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

// ---- printer ----

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    // A dialog may return the very handles it was given, so an old handle is freed only if it
    // differs from the new one; otherwise the members would keep freed memory.
    if (bFreeOld) {
        if (m_hDevMode != nullptr && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
        if (m_hDevNames != nullptr && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
    }
    // From here the application owns both handles; they are freed by a later selection or the
    // destructor.
    m_hDevMode = static_cast<HGLOBAL>(hDevMode);
    m_hDevNames = static_cast<HGLOBAL>(hDevNames);
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    // An existing selection is kept unless the caller forces the system default.
    if (m_hDevNames != nullptr && !bForceDefaults)
        return;
    PRINTDLG pd{};
    pd.lStructSize = sizeof(pd);
    // PD_RETURNDEFAULT fetches the default printer without showing a dialog and requires both
    // handles to be null on entry, as the zeroed structure provides. If it fails, the old
    // selection stays.
    pd.Flags = PD_RETURNDEFAULT;
    if (::PrintDlg(&pd))
        SelectPrinter(pd.hDevNames, pd.hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (m_hDevNames == nullptr)
        return FALSE;
    // The caller receives the application's own handles, not copies, so freeing them would break
    // the stored selection.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

namespace {

// A copy of the printer's default DEVMODE, or null when the printer cannot be asked.
HGLOBAL CopyPrinterDefaults(LPTSTR lpDeviceName)
{
    HANDLE hPrinter = nullptr;
    if (!::OpenPrinter(lpDeviceName, &hPrinter, nullptr))
        return nullptr;
    HGLOBAL hDevMode = nullptr;
    // With mode 0 the call returns the bytes needed, which include the driver's private data after
    // the public DEVMODE; sizeof(DEVMODE) would be too small.
    const LONG size = ::DocumentProperties(nullptr, hPrinter, lpDeviceName, nullptr, nullptr, 0);
    if (size > 0)
        hDevMode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size));
    LPDEVMODE lpDevMode = hDevMode != nullptr ? static_cast<LPDEVMODE>(::GlobalLock(hDevMode)) : nullptr;
    // Stays -1 if allocation or locking fails, so the single check below discards the block for
    // these cases as well as for a failed query.
    LONG result = -1;
    if (lpDevMode != nullptr) {
        result = ::DocumentProperties(nullptr, hPrinter, lpDeviceName, lpDevMode, nullptr, DM_OUT_BUFFER);
        ::GlobalUnlock(hDevMode);
    }
    if (result != IDOK && hDevMode != nullptr) {
        ::GlobalFree(hDevMode);
        hDevMode = nullptr;
    }
    ::ClosePrinter(hPrinter);
    return hDevMode;
}

} // namespace

void CWinApp::DevModeChange(LPTSTR lpDeviceName)
{
    if (m_hDevNames == nullptr || lpDeviceName == nullptr)
        return;
    LPDEVNAMES lpDevNames = static_cast<LPDEVNAMES>(::GlobalLock(m_hDevNames));
    if (lpDevNames == nullptr)
        return;
    // DEVNAMES offsets count characters, not bytes, so the cast must come before the addition:
    // offset 20 lies 40 bytes into the block.
    bool bSame = lstrcmp(reinterpret_cast<LPCTSTR>(lpDevNames) + lpDevNames->wDeviceOffset, lpDeviceName) == 0;
    ::GlobalUnlock(m_hDevNames);
    if (!bSame)
        return;
    // The selected printer's settings changed: take that printer's defaults; one that cannot be asked keeps its
    // DEVMODE.
    HGLOBAL hDevMode = CopyPrinterDefaults(lpDeviceName);
    if (hDevMode == nullptr)
        return;
    // The old settings go only now that their replacement exists.
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    m_hDevMode = hDevMode;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    // Picks the default printer if none was selected yet; with no printer at all the device
    // context is left untouched.
    UpdatePrinterSelection(FALSE);
    if (m_hDevNames == nullptr)
        return FALSE;
    LPDEVNAMES lpDevNames = static_cast<LPDEVNAMES>(::GlobalLock(m_hDevNames));
    // Without a DEVMODE a null goes to CreateDC, which then uses the driver's defaults.
    LPDEVMODE lpDevMode = m_hDevMode != nullptr ? static_cast<LPDEVMODE>(::GlobalLock(m_hDevMode)) : nullptr;
    LPCTSTR pBase = reinterpret_cast<LPCTSTR>(lpDevNames);
    // The names and settings point into the locked blocks, so both are unlocked only after this
    // call.
    BOOL bResult = dc.CreateDC(pBase + lpDevNames->wDriverOffset, pBase + lpDevNames->wDeviceOffset,
                               pBase + lpDevNames->wOutputOffset, lpDevMode);
    if (lpDevMode != nullptr)
        ::GlobalUnlock(m_hDevMode);
    ::GlobalUnlock(m_hDevNames);
    return bResult;
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLG pd{};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_PRINTSETUP;
    pd.hwndOwner = m_pMainWnd->GetSafeHwnd();
    // Passing the current handles makes the dialog open on the selected printer. When it is
    // cancelled, PrintDlg returns zero and the selection is not replaced.
    pd.hDevMode = m_hDevMode;
    pd.hDevNames = m_hDevNames;
    if (::PrintDlg(&pd))
        SelectPrinter(pd.hDevNames, pd.hDevMode);
}
