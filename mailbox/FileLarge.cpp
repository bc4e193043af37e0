#include "mailbox/FileLarge.h"

CString FormatErrorText(DWORD dwError)
{
    CString strText = AfxGetSystemMessage(dwError);
    if (strText.IsEmpty())
        return CString(L"Unknown Error");
    int iCr = strText.Find(L'\r');
    if (iCr >= 0)
        strText.Truncate(iCr);
    return strText;
}

namespace {

bool IsValidHandle(HANDLE h)
{
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

LONGLONG SystemLength(HANDLE h)
{
    DWORD nHigh = 0;
    DWORD nLow = ::GetFileSize(h, &nHigh);
    if (nLow == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR)
        return -1;
    return (static_cast<LONGLONG>(nHigh) << 32) | nLow;
}

} // namespace

CFileLarge::CFileLarge() : m_hFile(nullptr), m_nLength(0)
{
}

CFileLarge::~CFileLarge()
{
    if (IsValidHandle(m_hFile))
        ::CloseHandle(m_hFile);
}

bool CFileLarge::IsOpen() const
{
    return IsValidHandle(m_hFile);
}

BOOL CFileLarge::Open(const CString& strPath)
{
    if (IsValidHandle(m_hFile))
        ::CloseHandle(m_hFile);
    // FILE_SHARE_READ: other readers may look at the mailbox, writers stay refused.
    m_hFile = ::CreateFileW(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    m_strError.Empty();
    if (!IsValidHandle(m_hFile)) {
        SetErrorFromLastError();
        return FALSE;
    }
    ::SetLastError(NO_ERROR);
    m_nLength = SystemLength(m_hFile);
    return TRUE;
}

void CFileLarge::Close()
{
    m_strError.Empty();
    if (IsValidHandle(m_hFile)) {
        ::CloseHandle(m_hFile);
        m_hFile = nullptr;
    } else {
        SetErrorFromLastError();
    }
}

LONGLONG CFileLarge::GetPosition()
{
    m_strError.Empty();
    if (!IsValidHandle(m_hFile)) {
        SetErrorFromLastError();
        return 0;
    }
    LONG nHigh = 0;
    DWORD nLow = ::SetFilePointer(m_hFile, 0, &nHigh, FILE_CURRENT);
    return (static_cast<LONGLONG>(nHigh) << 32) | nLow;
}

LONGLONG CFileLarge::Seek(LONGLONG nOffset)
{
    m_strError.Empty();
    if (!IsValidHandle(m_hFile)) {
        SetErrorFromLastError();
        return -1;
    }
    LONG nHigh = static_cast<LONG>(nOffset >> 32);
    ::SetLastError(NO_ERROR);
    DWORD nLow = ::SetFilePointer(m_hFile, static_cast<LONG>(nOffset & 0xFFFFFFFF), &nHigh, FILE_BEGIN);
    if (nLow == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR) {
        SetErrorFromLastError();
        return -1;
    }
    return (static_cast<LONGLONG>(nHigh) << 32) | nLow;
}

BOOL CFileLarge::Read(void* pBuffer, DWORD nCount)
{
    DWORD nRead = 0;
    return ReadChecked(pBuffer, nCount, nRead);
}

BOOL CFileLarge::ReadChecked(void* pBuffer, DWORD nCount, DWORD& nRead)
{
    nRead = 0;
    if (!::ReadFile(m_hFile, pBuffer, nCount, &nRead, nullptr)) {
        SetErrorFromLastError();
        return FALSE;
    }
    return TRUE;
}

LONGLONG CFileLarge::GetLength()
{
    if (m_nLength != 0)
        return m_nLength;
    m_strError.Empty();
    if (!IsValidHandle(m_hFile)) {
        SetErrorFromLastError();
        return 0;
    }
    m_nLength = QueryLength();
    return m_nLength;
}

LONGLONG CFileLarge::QueryLength()
{
    ::SetLastError(NO_ERROR);
    return SystemLength(m_hFile);
}

DWORD CFileLarge::SetErrorFromLastError()
{
    DWORD dwError = ::GetLastError();
    m_strError = FormatErrorText(dwError);
    return dwError;
}
