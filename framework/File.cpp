// CFile, CStdioFile, CMemFile, CSharedFile and CFileFind.
#include "framework/Pch.h"

// Gives one read, write and seek interface over three stores: a Win32 file handle, growable heap
// memory and a global memory block, and adds a directory search. CFile passes each operation to
// the handle; most failures are thrown as CFileException, while Open and GetStatus return FALSE.
// CStdioFile puts a read-ahead buffer over the handle, so its writes and seeks must first account
// for bytes fetched but not yet consumed. CMemFile keeps position, file size and buffer size
// apart, and CSharedFile swaps its allocator for global memory. Ownership is a flag in both
// families: m_bCloseOnDelete for handles, m_bAutoDelete for buffers.
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Returns the absolute form of a name, or the name itself when Windows cannot resolve it.
CString FullPath(LPCWSTR lpszFileName)
{
    wchar_t* filePart = nullptr;
    // With no buffer the call returns the size needed, terminator included; on success the second
    // call returns the length without it. For "C:\d\a.txt" that is 11 and then 10. A second result
    // of 11 or more would mean the path no longer fits, so the buffer is dropped and the given
    // name is used.
    DWORD n = ::GetFullPathNameW(lpszFileName, 0, nullptr, &filePart);
    if (n == 0)
        return CString(lpszFileName);
    CString path;
    DWORD got = ::GetFullPathNameW(lpszFileName, n, path.GetBuffer(int(n)), &filePart);
    path.ReleaseBuffer(got < n ? int(got) : 0);
    return path.IsEmpty() ? CString(lpszFileName) : path;
}

// Returns what follows the last separator of either kind: in "C:\dir\a.txt" the scan stops at
// index 6 and Mid(7) gives "a.txt". Without a separator the index is -1, so the whole text comes
// back; a trailing separator gives an empty name.
CString NamePart(const CString& path)
{
    int slash = path.FindOneOf(L"\\/") < 0 ? -1 : path.GetLength() - 1;
    while (slash >= 0 && path[slash] != L'\\' && path[slash] != L'/')
        --slash;
    return path.Mid(slash + 1);
}

CString TitlePart(const CString& path)
{
    CString name = NamePart(path);
    int dot = name.ReverseFind(L'.');
    // Only the last extension goes, so "a.tar.gz" becomes "a.tar". A dot at index 0 does not
    // count, which keeps a name such as ".profile" whole.
    return dot > 0 ? name.Left(dot) : name;
}

// Joins the two halves into one number; SetStatus uses it to recognise a zero time as "not given".
ULONGLONG FileTimeValue(const FILETIME& ft)
{
    return (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Times, size and attributes of a file's information record (by handle or by name: the fields match).
template <class Info>
void CopyFileInfo(CFileStatus& rStatus, const Info& info)
{
    rStatus.m_ctime = info.ftCreationTime;
    rStatus.m_atime = info.ftLastAccessTime;
    rStatus.m_mtime = info.ftLastWriteTime;
    rStatus.m_size = (ULONGLONG(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    rStatus.m_attribute = info.dwFileAttributes;
}

} // namespace

// ---- CFile

CFile::CFile()
    : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
}

// Wraps a handle that the destructor will not close; an explicit Close or Abort still closes it.
// Duplicate sets m_bCloseOnDelete afterwards to change that.
CFile::CFile(HANDLE hFile)
    : m_hFile(hFile), m_bCloseOnDelete(FALSE)
{
}

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags)
    : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// Uses Abort rather than Close because Close can throw, which a destructor must not do.
CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

// Turns the flag word into CreateFileW arguments. On failure it returns FALSE, fills pError when
// one is given and leaves the object unopened; it does not throw for a failed open.
BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // A handle still held is closed first, even one that was only wrapped, since assigning m_hFile
    // below would lose it.
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = FullPath(lpszFileName);

    DWORD access = 0;
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    // The deny flags are the reverse of the Win32 share bits: denying writers means sharing reads
    // only. With no recognised share flag the file is opened exclusively.
    DWORD share = 0;
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;
    }
    // modeNoTruncate matters only together with modeCreate: the pair opens an existing file with
    // its content or creates a new one, while modeCreate alone empties an existing file.
    DWORD creation = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

    HANDLE h = ::CreateFileW(lpszFileName, access, share, &sa, creation, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // The error code is read at once, because later calls may overwrite it.
        DWORD err = ::GetLastError();
        if (pError) {
            pError->m_lOsError = LONG(err);
            pError->m_cause = CFileException::OsErrorToException(LONG(err));
            pError->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

CString CFile::GetFileName() const
{
    return NamePart(m_strFileName);
}

CString CFile::GetFileTitle() const
{
    return TitlePart(m_strFileName);
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

// Changes only the stored name, which the name getters and error reports use; the open handle and
// the file on disk are untouched.
void CFile::SetFilePath(LPCWSTR lpszNewName)
{
    m_strFileName = lpszNewName;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero{};
    LARGE_INTEGER pos{};
    // Moving by zero from the current place changes nothing but reports the position.
    if (!::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return ULONGLONG(pos.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER distance{};
    distance.QuadPart = lOff;
    LARGE_INTEGER pos{};
    // A value of nFrom other than begin or end counts as current.
    DWORD method = nFrom == begin ? FILE_BEGIN : (nFrom == end ? FILE_END : FILE_CURRENT);
    if (!::SetFilePointerEx(m_hFile, distance, &pos, method))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return ULONGLONG(pos.QuadPart);
}

// SetEndOfFile cuts or extends at the file pointer, hence the Seek first. The position is left at
// the new end, not where it was before.
void CFile::SetLength(ULONGLONG dwNewLen)
{
    Seek(LONGLONG(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return ULONGLONG(size.QuadPart);
}

// Returns the number of bytes read, which may be less than nCount; 0 for a nonzero request means
// the end.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr)) {
        DWORD err = ::GetLastError();
        // A pipe whose writer has closed its end is treated as end of file, not as an error.
        if (err != ERROR_BROKEN_PIPE && err != ERROR_HANDLE_EOF)
            CFileException::ThrowOsError(LONG(err), m_strFileName);
    }
    return UINT(nRead);
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    // WriteFile can succeed with fewer bytes than asked; that is reported as a full disk so that
    // callers need not check a count.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    // The API takes each 64-bit value as a low and a high half.
    if (!::LockFile(m_hFile, DWORD(dwPos), DWORD(dwPos >> 32), DWORD(dwCount), DWORD(dwCount >> 32)))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!::UnlockFile(m_hFile, DWORD(dwPos), DWORD(dwPos >> 32), DWORD(dwCount), DWORD(dwCount >> 32)))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

// Resets the object before it throws, so even after a failed close the handle is not used or
// closed again. The error code and the name are saved first because the exception needs both.
void CFile::Close()
{
    BOOL ok = TRUE;
    if (m_hFile != hFileNull)
        ok = ::CloseHandle(m_hFile);
    DWORD err = ::GetLastError();
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (!ok)
        CFileException::ThrowOsError(LONG(err), name);
}

// Closes like Close but ignores failure, so it can run in the destructor and before a reopen.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

// The caller owns the returned object. Both handles refer to the same open file, so they share one
// file pointer: a seek or read through one moves the other.
CFile* CFile::Duplicate() const
{
    HANDLE h = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), m_hFile, ::GetCurrentProcess(), &h, 0, FALSE,
            DUPLICATE_SAME_ACCESS))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    auto* pFile = new CFile(h);
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

// The name is filled in even when FALSE is returned for lack of a handle; the other fields are
// then zero. A long name is cut to MAX_PATH - 1 characters.
BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    std::memset(&rStatus, 0, sizeof(rStatus));
    lstrcpynW(rStatus.m_szFullName, m_strFileName, MAX_PATH);
    BY_HANDLE_FILE_INFORMATION info{};
    if (m_hFile == hFileNull || !::GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    CopyFileInfo(rStatus, info);
    return TRUE;
}

// Works by name without opening the file. On failure, a null name included, rStatus is all zero.
BOOL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus)
{
    std::memset(&rStatus, 0, sizeof(rStatus));
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!lpszFileName || !::GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    lstrcpynW(rStatus.m_szFullName, FullPath(lpszFileName), MAX_PATH);
    CopyFileInfo(rStatus, data);
    return TRUE;
}

// Zero fields mean "not given": zero attributes are written as FILE_ATTRIBUTE_NORMAL, and a zero
// m_mtime ends the call before the times are touched.
void CFile::SetStatus(LPCWSTR lpszFileName, const CFileStatus& status)
{
    if (!::SetFileAttributesW(lpszFileName, status.m_attribute ? status.m_attribute : FILE_ATTRIBUTE_NORMAL))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszFileName);
    if (FileTimeValue(status.m_mtime) == 0)
        return;
    CFile file(lpszFileName, modeWrite | shareDenyNone);
    // A null pointer tells SetFileTime to leave that stamp as it is.
    const FILETIME* created = FileTimeValue(status.m_ctime) ? &status.m_ctime : nullptr;
    const FILETIME* accessed = FileTimeValue(status.m_atime) ? &status.m_atime : nullptr;
    if (!::SetFileTime(file.m_hFile, created, accessed, &status.m_mtime))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszFileName);
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName)
{
    if (!::MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszOldName);
}

void CFile::Remove(LPCWSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszFileName);
}

// ---- CStdioFile

CStdioFile::CStdioFile() = default;

// Calls Open here instead of passing the name to the CFile constructor, which would run
// CFile::Open and skip the setup of m_bText and the buffer.
CStdioFile::CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_nBufPos = m_nBufLen = 0;
    // Text is the default; only typeBinary turns it off. The type flags are removed before
    // CFile::Open because only this class acts on them.
    m_bText = (nOpenFlags & typeBinary) == 0;
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
        return FALSE;
    return TRUE;
}

// Fetches the next block and moves the handle to its end. From then on the position callers see is
// the handle's position minus the m_nBufLen - m_nBufPos unread bytes, a rule that Seek,
// GetPosition and DropReadAhead rely on.
BOOL CStdioFile::FillBuffer()
{
    m_nBufPos = 0;
    m_nBufLen = CFile::Read(m_buffer, sizeof(m_buffer));
    return m_nBufLen != 0;
}

BOOL CStdioFile::ReadByte(BYTE& by)
{
    if (m_nBufPos == m_nBufLen && !FillBuffer())
        return FALSE;
    by = m_buffer[m_nBufPos++];
    return TRUE;
}

// Moves the handle back to the position callers see. With 100 bytes fetched and 10 consumed, the
// handle stands at 100 and is moved by -90.
void CStdioFile::DropReadAhead()
{
    if (m_nBufPos != m_nBufLen)
        CFile::Seek(-LONGLONG(m_nBufLen - m_nBufPos), current);
    m_nBufPos = m_nBufLen = 0;
}

// Takes bytes through the same buffer as ReadString, so the two can be mixed. Line ends are not
// translated, in text mode either.
UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    BYTE* dst = static_cast<BYTE*>(lpBuf);
    UINT n = 0;
    while (n < nCount && ReadByte(dst[n]))
        ++n;
    return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    // Without this the data would land after the read-ahead instead of where reading stopped, and
    // the buffer could hold stale bytes.
    DropReadAhead();
    CFile::Write(lpBuf, nCount);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // The offset is relative to the position callers see, but the handle is ahead of it. With the
    // handle at 100 and 90 bytes unread, Seek(5, current) becomes -85 and ends at 15.
    if (nFrom == current)
        lOff -= LONGLONG(m_nBufLen - m_nBufPos);
    m_nBufPos = m_nBufLen = 0;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const
{
    return CFile::GetPosition() - (m_nBufLen - m_nBufPos);
}

void CStdioFile::Close()
{
    m_nBufPos = m_nBufLen = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_nBufPos = m_nBufLen = 0;
    CFile::Abort();
}

// Reads one line without its line break. The result tells whether anything was read, not whether
// the line has text: "a\r\n\r\nb" gives "a", "" and "b" with TRUE, then FALSE.
BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    bool any = false;
    if (m_bText) {
        CStringA line;
        BYTE by = 0;
        while (ReadByte(by)) {
            any = true;
            if (by == '\n')
                break;
            line.AppendChar(char(by));
        }
        line.TrimRight('\r');
        // The bytes are converted as a whole line, so a multi-byte character is not split.
        rString = line;
        return any;
    }
    wchar_t ch = 0;
    // Binary mode reads whole wide characters; a single odd byte at the end stops the loop and
    // adds nothing.
    while (Read(&ch, sizeof(ch)) == sizeof(ch)) {
        any = true;
        if (ch == L'\n')
            break;
        rString.AppendChar(ch);
    }
    rString.TrimRight(L'\r');
    return any;
}

// nMax counts the terminator. The whole line is consumed even when it does not fit: with nMax 4,
// "abcdef" gives "abc" and the next call starts on the following line.
LPWSTR CStdioFile::ReadString(LPWSTR lpsz, UINT nMax)
{
    CString line;
    if (!lpsz || nMax == 0 || !ReadString(line))
        return nullptr;
    lstrcpynW(lpsz, line, int(nMax));
    return lpsz;
}

// Adds no line break of its own. Binary mode writes the wide characters as they are, without the
// terminator; text mode widens each "\n" to "\r\n" and then converts to bytes.
void CStdioFile::WriteString(LPCWSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    if (!m_bText) {
        Write(lpsz, UINT(wcslen(lpsz) * sizeof(wchar_t)));
        return;
    }
    CString text(lpsz);
    text.Replace(L"\n", L"\r\n");
    CStringA bytes(text);
    Write(bytes.GetString(), UINT(bytes.GetLength()));
}

// ---- CMemFile

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : CMemFile(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

// Calls made here resolve to CMemFile's own Close and Free, so a derived class with another
// allocator must release its buffer in its own destructor.
CMemFile::~CMemFile()
{
    if (m_lpBuffer)
        Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer)
        Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    m_nGrowBytes = nGrowBytes;
    // Without growth the buffer is the file's content; with growth it is empty room.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nPosition = 0;
    // The buffer remains the caller's, so Close forgets it without freeing it.
    m_bAutoDelete = FALSE;
}

// Hands the buffer to the caller and leaves an empty file that can be used again. Read the length
// before calling, since it is reset here.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

// Makes room for dwNewLen bytes but leaves the file size alone. Room is added in steps of
// m_nGrowBytes: from 0 with steps of 1024, a need of 1500 gives 2048. A step of 0 marks a fixed
// buffer, and outgrowing it throws.
void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T nNewSize = m_nBufferSize;
    while (nNewSize < dwNewLen) {
        SIZE_T next = nNewSize + m_nGrowBytes;
        // The sum wrapped around; without this test the loop might never reach dwNewLen.
        if (next < nNewSize)
            AfxThrowMemoryException();
        nNewSize = next;
    }
    BYTE* lpNew = m_lpBuffer ? Realloc(m_lpBuffer, nNewSize) : Alloc(nNewSize);
    if (!lpNew)
        AfxThrowMemoryException();
    // Stored only after the null check, so a failed allocation leaves the old buffer and its size
    // in place.
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewSize;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

// The position may lie past the end, up to 0x7FFFFFFF. Nothing is allocated for that: Read returns
// 0 there, and Write fills the gap.
ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == begin ? 0 : (nFrom == end ? LONGLONG(m_nFileSize) : LONGLONG(m_nPosition));
    LONGLONG pos = base + lOff;
    if (pos < 0 || pos > LONGLONG(0x7FFFFFFF))
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = SIZE_T(pos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > 0x7FFFFFFF)
        AfxThrowMemoryException();
    SIZE_T n = SIZE_T(dwNewLen);
    GrowFile(n);
    // New room holds leftover bytes, so the added part is zeroed. Shrinking keeps the buffer and
    // only pulls the position back to the new end.
    if (n > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
    if (m_nPosition > n)
        m_nPosition = n;
    m_nFileSize = n;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Also keeps the unsigned subtraction below from wrapping when the position is past the end.
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    SIZE_T n = m_nFileSize - m_nPosition;
    if (n > nCount)
        n = nCount;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    SIZE_T nEnd = m_nPosition + nCount;
    // The end wrapped around, which would make GrowFile see a small size and the copy overrun the
    // buffer.
    if (nEnd < m_nPosition)
        AfxThrowMemoryException();
    GrowFile(nEnd);
    // A seek past the end left a gap. With size 10 and position 15, writing 5 bytes zeroes bytes
    // 10 to 14 and makes the size 20.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::LockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}

void CMemFile::UnlockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}

void CMemFile::Close()
{
    if (m_lpBuffer && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
}

void CMemFile::Abort()
{
    Close();
}

CFile* CMemFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

// ---- CSharedFile

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(nullptr), m_bAllowGrow(TRUE)
{
}

// Needed besides the base destructor: by the time that one runs, Free would be CMemFile's and
// would pass global memory to std::free. Close leaves m_lpBuffer null, so the base then does
// nothing.
CSharedFile::~CSharedFile()
{
    if (m_lpBuffer)
        Close();
}

// Keeps the handle as well as the locked pointer, because resizing, freeing and detaching go
// through the handle.
BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL h = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (!h)
        return nullptr;
    m_hGlobalMemory = h;
    return static_cast<BYTE*>(::GlobalLock(h));
}

// Works on m_hGlobalMemory, not the pointer. The block is unlocked first because a locked one
// cannot be moved to grow. A null result makes GrowFile throw with the old content still usable.
BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes)
{
    if (!m_bAllowGrow)
        return nullptr;
    ::GlobalUnlock(m_hGlobalMemory);
    HGLOBAL h = ::GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags & ~GMEM_ZEROINIT);
    if (!h) {
        ::GlobalLock(m_hGlobalMemory); // the old block stays valid and locked as before
        return nullptr;
    }
    m_hGlobalMemory = h;
    return static_cast<BYTE*>(::GlobalLock(h));
}

void CSharedFile::Free(BYTE*)
{
    if (!m_hGlobalMemory)
        return;
    ::GlobalUnlock(m_hGlobalMemory);
    ::GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}

// Returns the unlocked block, or null when there is none, and empties the file. The file no longer
// frees the block after this.
HGLOBAL CSharedFile::Detach()
{
    HGLOBAL h = m_hGlobalMemory;
    if (h) {
        ::GlobalUnlock(h);
        // Cuts the spare room off, since SetHandle takes a block's whole size as the file length.
        // An empty file is not cut, and if the cut fails the block is returned at full size.
        if (m_nFileSize != 0 && m_nFileSize < m_nBufferSize) {
            if (HGLOBAL trimmed = ::GlobalReAlloc(h, m_nFileSize, 0))
                h = trimmed;
        }
    }
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    if (m_lpBuffer)
        Close();
    // The block stays the caller's: closing unlocks it without freeing it.
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    // GlobalSize may exceed the size first asked for, so the file can be slightly longer than the
    // data put in it.
    m_nBufferSize = m_nFileSize = ::GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = FALSE;
    // A zero step makes GrowFile throw before it tries to resize the block.
    if (!bAllowGrow)
        m_nGrowBytes = 0;
}

void CSharedFile::Close()
{
    // Handles a borrowed block: it is unlocked and forgotten, and the base Close then skips Free.
    // An owned block passes on to the base, which releases it through Free.
    if (m_hGlobalMemory && !m_bAutoDelete) {
        ::GlobalUnlock(m_hGlobalMemory);
        m_hGlobalMemory = nullptr;
    }
    CMemFile::Close();
}

// ---- CFileFind

CFileFind::CFileFind()
    : m_hContext(INVALID_HANDLE_VALUE), m_bHaveFound(FALSE), m_bHaveNext(FALSE), m_found{}, m_next{}
{
}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hContext != INVALID_HANDLE_VALUE)
        ::FindClose(m_hContext);
    m_hContext = INVALID_HANDLE_VALUE;
    m_bHaveFound = m_bHaveNext = FALSE;
    m_strRoot.Empty();
}

// Starts a search and holds the first match in m_next. The getters report nothing until
// FindNextFile has been called once. A null name searches for everything.
BOOL CFileFind::FindFile(LPCWSTR pstrName, DWORD)
{
    Close();
    CString pattern = pstrName ? pstrName : L"*.*";
    m_hContext = ::FindFirstFileW(pattern, &m_next);
    if (m_hContext == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHaveNext = TRUE;
    CString full = FullPath(pattern);
    int slash = full.GetLength() - 1;
    while (slash >= 0 && full[slash] != L'\\' && full[slash] != L'/')
        --slash;
    // Keeps the directory without its separator, so "C:\dir\*.txt" gives "C:\dir". For "C:\*.txt"
    // that leaves "C:", which would mean the drive's current directory, so the backslash is put
    // back; a root of one separator is kept too.
    m_strRoot = slash > 0 ? full.Left(slash) : full.Left(slash + 1);
    if (m_strRoot.GetLength() == 2 && m_strRoot[1] == L':')
        m_strRoot += L'\\';
    return TRUE;
}

// Makes the match held in m_next current and looks one ahead. The result says whether another
// match follows, so the last one comes with FALSE and must still be handled: two matches give
// TRUE, then FALSE, both with valid data.
BOOL CFileFind::FindNextFile()
{
    if (!m_bHaveNext)
        return FALSE;
    m_found = m_next;
    m_bHaveFound = TRUE;
    m_bHaveNext = ::FindNextFileW(m_hContext, &m_next);
    return m_bHaveNext;
}

ULONGLONG CFileFind::GetLength() const
{
    return m_bHaveFound ? (ULONGLONG(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow : 0;
}

CString CFileFind::GetFileName() const
{
    return m_bHaveFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHaveFound)
        return CString();
    CString path = m_strRoot;
    // A drive root already ends in a separator, so none is added there.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path += L'\\';
    return path + m_found.cFileName;
}

CString CFileFind::GetFileTitle() const
{
    return m_bHaveFound ? TitlePart(CString(m_found.cFileName)) : CString();
}

CString CFileFind::GetFileURL() const
{
    return m_bHaveFound ? L"file://" + GetFilePath() : CString();
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveFound || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveFound || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_found.ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveFound || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

// One shared bit is enough; the file need not have all the attributes in dwMask.
BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0;
}

// True only for the directory entries "." and "..". A recursive walk must skip them, or it would
// go back into the same or the parent directory without end.
BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const wchar_t* name = m_found.cFileName;
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}
