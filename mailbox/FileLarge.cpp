/*
 * Reads a file through a Win32 handle with 64-bit offsets, joining and splitting the 32-bit halves
 * that the system calls use. Opening also stores the length, which later length requests reuse.
 * Failures are turned into message text from the thread's last error code, so that code has to be
 * picked up before another system call replaces it.
 */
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

LONGLONG SystemLength(HANDLE h)
{
    DWORD nHigh = 0;
    DWORD nLow = ::GetFileSize(h, &nHigh);
    // 0xFFFFFFFF is also a valid low half, as for a file of 4294967295 bytes, so only the last
    // error tells failure apart. Callers clear it beforehand.
    if (nLow == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR)
        return -1;
    return (static_cast<LONGLONG>(nHigh) << 32) | nLow;
}

} // namespace

CFileLarge::CFileLarge() : m_nLength(0) {}

CFileLarge::~CFileLarge() = default;

bool CFileLarge::IsOpen() const
{
    return m_file.IsOpen();
}

BOOL CFileLarge::Open(const CString& strPath)
{
    m_file.Close();
    // FILE_SHARE_READ: other readers may look at the mailbox, writers stay refused.
    m_file.Reset(
        ::CreateFileW(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    m_strError.Empty();
    if (!m_file.IsOpen()) {
        SetErrorFromLastError();
        return FALSE;
    }
    ::SetLastError(NO_ERROR);
    m_nLength = SystemLength(m_file.Get());
    return TRUE;
}

void CFileLarge::Close()
{
    m_strError.Empty();
    if (m_file.IsOpen()) {
        m_file.Close();
    } else {
        SetErrorFromLastError();
    }
}

LONGLONG CFileLarge::GetPosition()
{
    m_strError.Empty();
    if (!m_file.IsOpen()) {
        SetErrorFromLastError();
        return 0;
    }
    LONG nHigh = 0;
    // Moving by zero from the current position changes nothing and returns where the file stands.
    DWORD nLow = ::SetFilePointer(m_file.Get(), 0, &nHigh, FILE_CURRENT);
    return (static_cast<LONGLONG>(nHigh) << 32) | nLow;
}

LONGLONG CFileLarge::Seek(LONGLONG nOffset)
{
    m_strError.Empty();
    if (!m_file.IsOpen()) {
        SetErrorFromLastError();
        return -1;
    }
    // Offset 4294967301 splits into high 1 and low 5; the call writes the new position's high half
    // back into the same variable.
    LONG nHigh = static_cast<LONG>(nOffset >> 32);
    ::SetLastError(NO_ERROR);
    DWORD nLow = ::SetFilePointer(m_file.Get(), static_cast<LONG>(nOffset & 0xFFFFFFFF), &nHigh, FILE_BEGIN);
    if (nLow == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR) {
        SetErrorFromLastError();
        return -1;
    }
    return (static_cast<LONGLONG>(nHigh) << 32) | nLow;
}

BOOL CFileLarge::Read(void* pBuffer, DWORD nCount)
{
    DWORD nRead = 0;
    // The byte count is dropped here: a read at the end of the file succeeds with fewer bytes or
    // none, which only ReadChecked reports.
    return ReadChecked(pBuffer, nCount, nRead);
}

BOOL CFileLarge::ReadChecked(void* pBuffer, DWORD nCount, DWORD& nRead)
{
    nRead = 0;
    if (!::ReadFile(m_file.Get(), pBuffer, nCount, &nRead, nullptr)) {
        SetErrorFromLastError();
        return FALSE;
    }
    return TRUE;
}

LONGLONG CFileLarge::GetLength()
{
    // Zero doubles as "not known yet", so an empty file is queried on each call.
    if (m_nLength != 0)
        return m_nLength;
    m_strError.Empty();
    if (!m_file.IsOpen()) {
        SetErrorFromLastError();
        return 0;
    }
    m_nLength = QueryLength();
    return m_nLength;
}

LONGLONG CFileLarge::QueryLength()
{
    ::SetLastError(NO_ERROR);
    return SystemLength(m_file.Get());
}

DWORD CFileLarge::SetErrorFromLastError()
{
    // The code is fetched before formatting, whose own system calls could overwrite it.
    DWORD dwError = ::GetLastError();
    m_strError = FormatErrorText(dwError);
    return dwError;
}
