// CException and its family.
#include "framework/Pch.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

namespace {

// Copies at most nMaxError - 1 characters and always terminates them: "Out of memory." into a
// buffer of 4 becomes "Out". The result is TRUE if there was text to copy, even when it was cut,
// and FALSE for a missing buffer or empty text, which is how callers learn that no message exists.
BOOL CopyMessage(const wchar_t* text, LPWSTR lpszError, UINT nMaxError)
{
    if (!lpszError || nMaxError == 0)
        return FALSE;
    lstrcpynW(lpszError, text ? text : L"", int(nMaxError));
    return text && *text;
}

const wchar_t* FileCauseText(int cause)
{
    // Indexed by the cause value, so the order of the entries must match the numbering of the
    // causes. Cause 13 gives "The disk is full."; -1 or 15 lies outside the table and gives the
    // unspecified error at index 1.
    static const wchar_t* const texts[] = {
        L"No error occurred.",
        L"An unspecified error occurred.",
        L"The file could not be located.",
        L"All or part of the path is invalid.",
        L"The permitted number of open files was exceeded.",
        L"The file could not be accessed.",
        L"There was an attempt to use an invalid file handle.",
        L"The current working directory cannot be removed.",
        L"There are no more directory entries.",
        L"There was an error trying to set the file pointer.",
        L"There was a hardware error.",
        L"SHARE.EXE was not loaded, or a shared region was locked.",
        L"There was an attempt to lock a region that was already locked.",
        L"The disk is full.",
        L"The end of file was reached.",
    };
    return cause >= 0 && cause < int(sizeof(texts) / sizeof(texts[0])) ? texts[cause] : texts[1];
}

const wchar_t* ArchiveCauseText(int cause)
{
    // Here too the position is the cause value. Valid indexes are 0 to 8, and anything else falls
    // back to index 1.
    static const wchar_t* const texts[] = {
        L"No error occurred.",
        L"An unspecified error occurred.",
        L"Tried to write to an archive opened for loading.",
        L"Reached the end of the archive while reading an object.",
        L"Tried to read from an archive opened for storing.",
        L"The archive is in an invalid format.",
        L"Tried to read an object into an object of the wrong type.",
        L"Tried to read an object with a different version of the class.",
        L"The archive buffer is full.",
    };
    return cause >= 0 && cause < int(sizeof(texts) / sizeof(texts[0])) ? texts[cause] : texts[1];
}

} // namespace

CString AfxGetSystemMessage(DWORD dwError)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in the pointer,
    // hence the cast of &text; the block must be released with LocalFree. IGNORE_INSERTS is needed
    // because no arguments are passed for placeholders such as %1. An unknown code leaves the
    // result empty.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
            FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    CString result;
    if (n != 0 && text)
        result = text;
    if (text)
        LocalFree(text);
    return result;
}

CString AfxGetSystemErrorText(DWORD dwError)
{
    CString result = AfxGetSystemMessage(dwError);
    // System messages end in a line break, which would show up in the middle of a composed
    // message.
    result.TrimRight(L"\r\n");
    return result;
}

// ---- CException

CException::CException()
    : m_bAutoDelete(TRUE)
{
}

CException::CException(BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete)
{
}

// Handlers must end an exception through this method, not with a plain delete, because one built
// with m_bAutoDelete FALSE may be a static object.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base class has no text: it empties the buffer, sets the help context to 0 and returns FALSE.
// Derived classes keep the same contract, with FALSE meaning no message.
BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CopyMessage(L"", lpszError, nMaxError);
    return FALSE;
}

CString CException::GetErrorText() const
{
    wchar_t text[1024] = L"";
    // The call is virtual, so the text is that of the actual class, cut to 1023 characters.
    if (!GetErrorMessage(text, 1024))
        return CString();
    return CString(text);
}

// Picks the first text that is not empty: the exception's own, then the string resource
// nMessageID, then the fixed sentence. A CUserException has an empty text of its own, so with
// nMessageID 0 it shows the fixed sentence.
int CException::ReportError(UINT nType, UINT nMessageID)
{
    CString text = GetErrorText();
    if (text.IsEmpty()) {
        if (nMessageID != 0)
            text.LoadString(nMessageID);
        if (text.IsEmpty())
            text = L"An unsupported operation was attempted.";
    }
    return ::MessageBoxW(::GetActiveWindow(), text, nullptr, nType);
}

// ---- simple exceptions

CSimpleException::CSimpleException(BOOL bAutoDelete)
    : CException(bAutoDelete)
{
}

BOOL CSimpleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString text;
    if (m_nResourceID != 0)
        text.LoadString(m_nResourceID);
    // The resource string takes precedence; m_pszText serves when no id is set or the string could
    // not be loaded.
    if (text.IsEmpty())
        text = m_pszText;
    return CopyMessage(text, lpszError, nMaxError);
}

CMemoryException::CMemoryException()
{
    m_pszText = L"Out of memory.";
}

CMemoryException::CMemoryException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete)
{
    m_pszText = L"Out of memory.";
}

CNotSupportedException::CNotSupportedException()
{
    m_pszText = L"An unsupported operation was attempted.";
}

CInvalidArgException::CInvalidArgException()
{
    m_pszText = L"Encountered an improper argument.";
}

CResourceException::CResourceException()
{
    m_pszText = L"A required resource was unavailable.";
}

CUserException::CUserException()
{
    m_pszText = L"";
}

// ---- CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

// Folds many system codes into the few causes callers test for; ERROR_BAD_NETPATH and
// ERROR_INVALID_NAME both become badPath. Detail is lost here, which is why ThrowOsError also
// passes on the original code. Codes not listed become genericException.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
    case ERROR_CANNOT_MAKE: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NO_MORE_FILES: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_BUFFER_EXCEEDED: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
    case ERROR_DRIVE_LOCKED: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

// The same mapping for C runtime errors, with a much shorter list; EINVAL counts as a bad seek.
int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case EMFILE: return tooManyOpenFiles;
    case EACCES: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC: return diskFull;
    case EINVAL: return badSeek;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName)
{
    // _doserrno holds the system code behind the last runtime failure, and a further runtime call
    // may overwrite it. Call this directly after the failing function.
    AfxThrowFileException(ErrnoToException(nErrno), _doserrno, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString text;
    // The system's text for the original code is more exact than the cause, so it is tried first.
    // A code of 0 or below, or one the system has no text for, falls back to the cause table.
    if (m_lOsError > 0)
        text = AfxGetSystemErrorText(DWORD(m_lOsError));
    if (text.IsEmpty())
        text = FileCauseText(m_cause);
    return CopyMessage(text, lpszError, nMaxError);
}

// ---- CArchiveException

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(ArchiveCauseText(m_cause), lpszError, nMaxError);
}

// ---- OLE exceptions

COleException::COleException(SCODE sc)
    : m_sc(sc)
{
}

// Turns any framework exception into a status code to hand across a COM boundary. The two OLE
// classes carry their own code and are tested first; the others are matched by class, derived
// classes included. Anything else, such as a CFileException, becomes E_UNEXPECTED, and null means
// no error: S_OK.
SCODE COleException::Process(const CException* pAnyException)
{
    if (!pAnyException)
        return S_OK;
    if (auto* ole = dynamic_cast<const COleException*>(pAnyException))
        return ole->m_sc;
    if (auto* dispatch = dynamic_cast<const COleDispatchException*>(pAnyException))
        return dispatch->m_scError ? dispatch->m_scError : DISP_E_EXCEPTION;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // Empty (and FALSE) when the system has no text for the code.
    return CopyMessage(AfxGetSystemErrorText(DWORD(m_sc)), lpszError, nMaxError);
}

COleDispatchException::COleDispatchException(LPCWSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode), m_strDescription(lpszDescription), m_dwHelpContext(nHelpID), m_scError(0)
{
}

BOOL COleDispatchException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = m_dwHelpContext;
    // Only the server's description: without one the text is empty, whatever m_scError holds.
    return CopyMessage(m_strDescription, lpszError, nMaxError);
}

// ---- throw helpers

void AfxThrowMemoryException()
{
    // Allocating the exception may itself fail, so this one is static and never deleted.
    static CMemoryException s_memoryException(FALSE);
    // Every caller throws the same object. Its m_bAutoDelete is FALSE, so Delete leaves it in
    // place for the next throw.
    throw &s_memoryException;
}

void AfxThrowNotSupportedException()
{
    // Thrown by pointer from the heap, as in the helpers below: the handler that ends the
    // exception owns it and must call Delete, or it leaks.
    throw new CNotSupportedException();
}

void AfxThrowResourceException()
{
    throw new CResourceException();
}

void AfxThrowUserException()
{
    throw new CUserException();
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

void AfxThrowOleDispatchException(WORD wCode, LPCWSTR lpszDescription, UINT nHelpID)
{
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

void AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID)
{
    CString description;
    description.LoadString(nDescriptionID);
    // A help id of -1 means the description's own id is used: description 200 with help id
    // UINT(-1) gives help context 200, while help id 5 gives 5.
    throw new COleDispatchException(description, nHelpID == UINT(-1) ? nDescriptionID : nHelpID, wCode);
}
