// RegistryTestApp.
#include "framework/Pch.h"
#include "RegistryTestApp.h"

#include <vector>

// Gives a test an application object with a registry key of its own, and reads values back as raw
// bytes. The constructor builds the name from tag and process id before registering it, and
// ProfilePath derives its path from that name. The destructor deletes the whole tree unless told
// to keep it.
RegistryTestApp::RegistryTestApp(LPCTSTR tag, bool keepKey) : CWinApp(L"Tovrane"), m_keepKey(keepKey)
{
    m_key.Format(L"LxFoundationTest-%s-%lu", tag, ::GetCurrentProcessId());
    SetRegistryKey(m_key);
}

RegistryTestApp::~RegistryTestApp()
{
    if (!m_keepKey)
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_key);
}

CString RegistryTestApp::ProfilePath() const
{
    return CString(L"SOFTWARE\\") + m_key + L"\\Tovrane\\";
}

std::string ReadRawValue(const CString& path, LPCTSTR name, DWORD* type)
{
    HKEY key = nullptr;
    CString trimmed = path;
    trimmed.TrimRight(L'\\');
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, trimmed, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    DWORD size = 0, kind = 0;
    std::string bytes;
    // Asks for the size first, then fetches the data.
    if (::RegQueryValueExW(key, name, nullptr, &kind, nullptr, &size) == ERROR_SUCCESS) {
        bytes.resize(size);
        ::RegQueryValueExW(key, name, nullptr, &kind, reinterpret_cast<BYTE*>(bytes.data()), &size);
    }
    ::RegCloseKey(key);
    if (type)
        *type = kind;
    return bytes;
}
