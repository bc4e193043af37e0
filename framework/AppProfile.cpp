// CWinApp profile: values under HKCU\Software\<key>\<application>\<section>, or in an .INI file.
#include "framework/App.h"

namespace {

// An open registry key closed by its destructor.
class RegKey {
public:
    explicit RegKey(HKEY hKey = nullptr) : m_hKey(hKey) {}
    ~RegKey()
    {
        if (m_hKey != nullptr)
            ::RegCloseKey(m_hKey);
    }
    // Two copies would each close the same handle.
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY Get() const { return m_hKey; }
    // Lets an API call store a handle here. Use it on an empty RegKey, because a handle already
    // held would be overwritten without being closed.
    HKEY* Receive() { return &m_hKey; }

private:
    HKEY m_hKey;
};

// Opens the key when it exists and creates it otherwise. Returns null on failure; the caller
// closes the result.
HKEY CreateSubKey(HKEY hParent, LPCTSTR lpszName)
{
    HKEY hKey = nullptr;
    DWORD dw = 0;
    if (::RegCreateKeyEx(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr, &hKey,
                         &dw) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

// .INI binary values: two letters a byte, low nibble first ('A' + nibble).
CString EncodeBinary(const BYTE* pData, UINT nBytes)
{
    CString str;
    // The byte 0x4F gives 'A' + 15 = 'P' and then 'A' + 4 = 'E', so it is stored as "PE".
    for (UINT i = 0; i < nBytes; i++) {
        str += static_cast<wchar_t>(L'A' + (pData[i] & 0x0F));
        str += static_cast<wchar_t>(L'A' + ((pData[i] >> 4) & 0x0F));
    }
    return str;
}

} // namespace

// Switches the profile from the .INI file to the registry: the methods below choose their storage
// by whether m_pszRegistryKey is null. A null argument is stored as a non-null string, so it
// switches too. Call this before any setting is read or written, or the earlier ones go to the
// .INI file.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = _wcsdup(lpszRegistryKey != nullptr ? lpszRegistryKey : L"");
    free(const_cast<LPTSTR>(m_pszProfileName));
    m_pszProfileName = _wcsdup(AfxGetAppName());
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    RegKey softKey;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_WRITE | KEY_READ, softKey.Receive()) != ERROR_SUCCESS)
        return nullptr;
    // A key name without characters drops the company level, leaving the application's key
    // directly below Software.
    if (m_pszRegistryKey[0] == 0)
        return CreateSubKey(softKey.Get(), m_pszProfileName);
    RegKey companyKey(CreateSubKey(softKey.Get(), m_pszRegistryKey));
    if (companyKey.Get() == nullptr)
        return nullptr;
    // The two parent keys are closed by their RegKey destructors on return; the key returned here
    // stays open without them.
    return CreateSubKey(companyKey.Get(), m_pszProfileName);
}

// Creates the section when it is missing, so even the profile getters leave an empty section key
// behind.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    RegKey appKey(GetAppRegistryKey());
    if (appKey.Get() == nullptr || lpszSection == nullptr)
        return nullptr;
    return CreateSubKey(appKey.Get(), lpszSection);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    RegKey secKey(GetSectionKey(lpszSection));
    // The default comes back as its bit pattern, so -1 is returned as 0xFFFFFFFF.
    if (secKey.Get() == nullptr)
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    LONG lResult = ::RegQueryValueEx(secKey.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue),
                                     &dwCount);
    // An entry of another type counts as missing. One larger than four bytes makes the query fail,
    // which also gives the default.
    if (lResult != ERROR_SUCCESS || dwType != REG_DWORD)
        return static_cast<UINT>(nDefault);
    return dwValue;
}

// The result is the default when the section can't be opened, the entry is missing or its type is
// not a string. REG_EXPAND_SZ text is returned with its %variables% unexpanded.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == nullptr)
        lpszDefault = L"";
    if (m_pszRegistryKey == nullptr) {
        wchar_t szBuffer[4096];
        ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, szBuffer, 4096, m_pszProfileName);
        return szBuffer;
    }
    RegKey secKey(GetSectionKey(lpszSection));
    if (secKey.Get() == nullptr)
        return lpszDefault;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    // The first query passes no buffer and fetches just the type and the size in bytes.
    if (::RegQueryValueEx(secKey.Get(), lpszEntry, nullptr, &dwType, nullptr, &dwCount) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return lpszDefault;
    CString strValue;
    int nChars = static_cast<int>(dwCount / sizeof(wchar_t));
    // The extra character holds a terminator, since the registry doesn't guarantee that a stored
    // string has one. "abc" stored with its terminator takes 8 bytes, so nChars is 4 and the
    // buffer has room for 5.
    LPWSTR pBuffer = strValue.GetBuffer(nChars + 1);
    LONG lResult = ::RegQueryValueEx(secKey.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(pBuffer),
                                     &dwCount);
    pBuffer[nChars] = 0;
    strValue.ReleaseBuffer();
    // If the value grew between the two queries, the second fails and the default is returned.
    return lResult == ERROR_SUCCESS ? strValue : CString(lpszDefault);
}

// Both outputs are cleared first, so every FALSE return leaves null and 0. An empty registry value
// succeeds with a non-null array and a count of 0, while empty text in the .INI file counts as
// missing.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr) {
        CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
        int nLength = str.GetLength();
        // EncodeBinary writes two letters a byte, so an odd length can't be its output.
        if (nLength == 0 || nLength % 2 != 0)
            return FALSE;
        *pBytes = static_cast<UINT>(nLength / 2);
        *ppData = new BYTE[*pBytes];
        // Reverses EncodeBinary, with the high nibble in the second letter: "PE" gives (4 << 4) +
        // 15 = 0x4F.
        for (UINT i = 0; i < *pBytes; i++)
            (*ppData)[i] = static_cast<BYTE>(((str[2 * i + 1] - L'A') << 4) + (str[2 * i] - L'A'));
        return TRUE;
    }
    RegKey secKey(GetSectionKey(lpszSection));
    if (secKey.Get() == nullptr)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    if (::RegQueryValueEx(secKey.Get(), lpszEntry, nullptr, &dwType, nullptr, &dwCount) != ERROR_SUCCESS ||
        dwType != REG_BINARY)
        return FALSE;
    *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
    if (::RegQueryValueEx(secKey.Get(), lpszEntry, nullptr, &dwType, *ppData, &dwCount) != ERROR_SUCCESS) {
        delete[] * ppData;
        *ppData = nullptr;
        return FALSE;
    }
    *pBytes = dwCount;
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        // The longest int, -2147483648, needs 11 characters and the terminator.
        wchar_t szValue[16];
        wsprintfW(szValue, L"%d", nValue);
        return ::WritePrivateProfileString(lpszSection, lpszEntry, szValue, m_pszProfileName);
    }
    RegKey secKey(GetSectionKey(lpszSection));
    if (secKey.Get() == nullptr)
        return FALSE;
    // Negative values keep their bits in the REG_DWORD and come back the same when GetProfileInt's
    // result is cast to int.
    DWORD dwValue = static_cast<DWORD>(nValue);
    return ::RegSetValueEx(secKey.Get(), lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                           sizeof(dwValue)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    // Handled before GetSectionKey, which would create the very section that is to be deleted.
    if (lpszEntry == nullptr) {
        // The whole section goes, with anything below it.
        RegKey appKey(GetAppRegistryKey());
        if (appKey.Get() == nullptr)
            return FALSE;
        LSTATUS lResult = ::SHDeleteKeyW(appKey.Get(), lpszSection);
        // Deleting something that is not there counts as success, here and for a single entry
        // below.
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    RegKey secKey(GetSectionKey(lpszSection));
    if (secKey.Get() == nullptr)
        return FALSE;
    if (lpszValue == nullptr) {
        LONG lResult = ::RegDeleteValue(secKey.Get(), lpszEntry);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    // The size is in bytes and includes the terminator, so "ab" takes 6.
    DWORD cbData = static_cast<DWORD>((lstrlen(lpszValue) + 1) * sizeof(wchar_t));
    return ::RegSetValueEx(secKey.Get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), cbData) ==
           ERROR_SUCCESS;
}

// The registry takes the bytes as they are; the .INI file can hold just text, so there they go
// through EncodeBinary.
BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr)
        return WriteProfileString(lpszSection, lpszEntry, EncodeBinary(pData, nBytes));
    RegKey secKey(GetSectionKey(lpszSection));
    if (secKey.Get() == nullptr)
        return FALSE;
    return ::RegSetValueEx(secKey.Get(), lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

// ---- standard settings ----

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A second call replaces the list rather than leaking it. With nMaxMRU 0 no list is made, and
    // the methods below skip a null list.
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(L"Settings", L"PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // Zero is not written; it is also what LoadStdProfileSettings assumes when the entry is
    // missing.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(L"Settings", L"PreviewPages", static_cast<int>(m_nNumPreviewPages));
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}
