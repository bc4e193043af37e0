// CFileHandle: owns a file handle and closes it when the scope ends.
#pragma once
#include <windows.h>

class CFileHandle {
public:
    CFileHandle() = default;
    explicit CFileHandle(HANDLE hFile) : m_hFile(hFile) {}
    ~CFileHandle() { Close(); }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    // Takes over hFile, closing the handle held before.
    void Reset(HANDLE hFile = INVALID_HANDLE_VALUE)
    {
        Close();
        m_hFile = hFile;
    }
    // Closes the handle; false when there was none or closing failed.
    bool Close()
    {
        if (!IsOpen())
            return false;
        const bool ok = ::CloseHandle(m_hFile) != FALSE;
        m_hFile = INVALID_HANDLE_VALUE;
        return ok;
    }
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE && m_hFile != nullptr; }
    HANDLE Get() const { return m_hFile; }

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
