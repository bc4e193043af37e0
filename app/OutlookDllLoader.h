// COutlookDllLoader: the companion library beside the program that tells whether Outlook is usable.
#pragma once
#include "framework/FrameworkCore.h"

class COutlookDllLoader {
public:
    // Loads the library from the program folder (a message box says why when it fails).
    COutlookDllLoader();
    // Does not load: the caller calls LoadFrom (tests).
    explicit COutlookDllLoader(bool deferLoad);
    ~COutlookDllLoader() = default;
    COutlookDllLoader(const COutlookDllLoader&) = delete;
    COutlookDllLoader& operator=(const COutlookDllLoader&) = delete;

    // Loads "QuillmarOutlookDll.Dll" from the program folder unless already loaded.
    void Load();
    // Loads the library from the given folder; false (and the error text set and shown) on failure.
    bool LoadFrom(const CString& folder, bool showError = true);
    // True when the library says Outlook is usable; otherwise false with the reason filled.
    bool CheckOutlook(CString& reason);
    // The load error when not loaded, else the library's reason (empty without GetError).
    CString GetErrorText();

    bool IsLoaded() const { return m_hLibrary != nullptr; }
    const CString& LoadError() const { return m_strError; }

    // The message of a failed load: the system text (or the file-not-found sentence) and the request to verify.
    static CString ComposeLoadError(const CString& systemText);

private:
    HMODULE m_hLibrary = nullptr;
    CString m_strError;
};

// The single-instance probe: the named mutex, created without ownership, kept for the process's life.
void ProbeInstanceMutex();
void CloseInstanceMutex();
// The error code the mutex creation left (183 when another instance holds it).
DWORD InstanceMutexError();
