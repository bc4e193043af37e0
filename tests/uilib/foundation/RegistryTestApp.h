// A scoped application object with its own registry key, removed again when the scope ends.
#pragma once
#include "framework/Pch.h"

#include <string>

class RegistryTestApp : public CWinApp {
public:
    // Registry key "LxFoundationTest-<tag>-<pid>" and profile name "Tovrane".
    explicit RegistryTestApp(LPCTSTR tag, bool keepKey = false);
    ~RegistryTestApp() override;

    // HKEY_CURRENT_USER\SOFTWARE\<key>\<profile>\ (with the trailing backslash).
    CString ProfilePath() const;
    CString KeyName() const { return m_key; }

private:
    CString m_key;
    bool m_keepKey;
};

// Reads a raw registry value under HKEY_CURRENT_USER; empty when missing.
std::string ReadRawValue(const CString& path, LPCTSTR name, DWORD* type = nullptr);
