// COutlookDllLoader and the single-instance probe.
#include "framework/Pch.h"
#include "app/OutlookDllLoader.h"

#include "framework/Framework.h"
#include "mailbox/FileSystemUtils.h"

namespace {

// Loads a companion library to ask whether Outlook is usable, and separately keeps a named mutex
// that reveals another running instance. A load leaves either a module handle or a composed error
// text, and the later queries test the handle to choose between the library's answer and that
// text. The mutex functions share two variables here, and ProbeInstanceMutex has to run before
// InstanceMutexError has a result to report.
const wchar_t kOutlookDllFile[] = L"QuillmarOutlookDll.Dll";
const wchar_t kOutlookDllName[] = L"QuillmarOutlookDll.dll";
const wchar_t kInstanceMutexName[] = L"MBOX_MIGRATION-82C1-4f80-97C5-006FF4A4E302";

// The companion library's exports: both __cdecl; GetError fills a caller-owned record of 512 characters.
const int kOutlookErrorCch = 512;
struct OutlookErrorText {
    wchar_t text[kOutlookErrorCch];
};
typedef unsigned char(__cdecl* CheckOutlookFn)(void);
typedef void(__cdecl* GetErrorFn)(OutlookErrorText* error);

HANDLE g_hInstanceMutex = nullptr;
DWORD g_dwInstanceMutexError = 0;

} // namespace

COutlookDllLoader::COutlookDllLoader()
{
    Load();
}

// The argument only selects this overload; its value is ignored, so false defers loading too.
COutlookDllLoader::COutlookDllLoader(bool) {}

void COutlookDllLoader::Load()
{
    if (m_hLibrary != nullptr)
        return;
    LoadFrom(GetProgramFolder());
}

bool COutlookDllLoader::LoadFrom(const CString& folder, bool showError)
{
    // A loaded library is kept even when another folder is asked for.
    if (m_hLibrary != nullptr)
        return true;
    const CString path = folder + L"\\" + kOutlookDllFile;
    m_hLibrary = ::LoadLibraryW(path);
    if (m_hLibrary != nullptr) {
        m_strError.Empty();
        return true;
    }
    m_strError = ComposeLoadError(FormatSystemErrorText(::GetLastError()));
    if (showError)
        AfxMessageBox(m_strError, MB_OK);
    return false;
}

CString COutlookDllLoader::ComposeLoadError(const CString& systemText)
{
    CString text = systemText;
    if (text.IsEmpty())
        text = L"Failed to load \"<<Dll_NAME>>\" because the specified file could not be found.";
    text += L" (Please verify \"<<Dll_NAME>>\" in program file or reinstall the software)";
    // Replacing after the texts are joined fills in the name in both the fallback sentence and the
    // request.
    text.Replace(L"<<Dll_NAME>>", kOutlookDllName);
    return text;
}

bool COutlookDllLoader::CheckOutlook(CString& reason)
{
    if (m_hLibrary != nullptr) {
        auto check = reinterpret_cast<CheckOutlookFn>(::GetProcAddress(m_hLibrary, "CheckOutlook"));
        if (check != nullptr && check() != 0)
            return true;
    }
    reason = m_hLibrary == nullptr ? m_strError : GetErrorText();
    return false;
}

CString COutlookDllLoader::GetErrorText()
{
    if (m_hLibrary == nullptr)
        return m_strError;
    auto getError = reinterpret_cast<GetErrorFn>(::GetProcAddress(m_hLibrary, "GetError"));
    if (getError == nullptr)
        return CString();
    OutlookErrorText error;
    // Starting empty gives an empty reason if the library writes nothing; the terminator set at
    // index 511 afterwards bounds the text to 511 characters.
    error.text[0] = 0;
    getError(&error);
    error.text[kOutlookErrorCch - 1] = 0;
    return CString(error.text);
}

void ProbeInstanceMutex()
{
    // A second creation would find this process's own mutex and record 183, as if another instance
    // were running.
    if (g_hInstanceMutex != nullptr)
        return;
    g_hInstanceMutex = ::CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    g_dwInstanceMutexError = ::GetLastError();
}

void CloseInstanceMutex()
{
    if (g_hInstanceMutex != nullptr)
        ::CloseHandle(g_hInstanceMutex);
    g_hInstanceMutex = nullptr;
}

DWORD InstanceMutexError()
{
    return g_dwInstanceMutexError;
}
