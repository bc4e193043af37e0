// Declares CFileLarge, a read-only file with 64-bit positions, and FormatErrorText.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FileHandle.h"

// System message text of a Win32 error code, cut at its first carriage return;
// "Unknown Error" when the system has no text for the code.
CString FormatErrorText(DWORD dwError);

// Read-only file over a Win32 handle; keeps the text of its last failure.
class CFileLarge
{
public:
    CFileLarge();
    virtual ~CFileLarge();
    CFileLarge(const CFileLarge&) = delete;
    CFileLarge& operator=(const CFileLarge&) = delete;

    // Opens for reading; other readers may share the file, writers are refused.
    // A file whose length cannot be read still counts as opened (length -1).
    BOOL Open(const CString& strPath);
    void Close();
    bool IsOpen() const;

    // Current position; 0 on failure.
    LONGLONG GetPosition();
    // Moves to an offset from the start; the new position, or -1 on failure.
    LONGLONG Seek(LONGLONG nOffset);
    // Reads at the current position; nonzero when the system read succeeded.
    BOOL Read(void* pBuffer, DWORD nCount);
    // Reads at the current position and reports the byte count actually read.
    BOOL ReadChecked(void* pBuffer, DWORD nCount, DWORD& nRead);

    // Cached length (queried again while it is 0).
    LONGLONG GetLength();
    // Length asked of the system every time; -1 on failure.
    LONGLONG QueryLength();

    CString GetErrorText() const { return m_strError; }
    DWORD SetErrorFromLastError();

    CFileHandle m_file;
    CString m_strError;
    LONGLONG m_nLength;
};
