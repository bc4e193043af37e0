// .emlx folders and message extraction of MboxReader.
#include "mailbox/MboxReader.h"
#include "mailbox/FileSystemUtils.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

const DWORD kCopyChunk = 65536;

const wchar_t kEmlxCountCutsMessageText[] =
    L"The message file's byte count (its first line) ends the message before its text does: the file is damaged.";

bool IsBlankByte(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The reason of a failed read of the source: the system's, or the end of the file when it ended early.
CString ReadFailureTextOf(const CFileLarge& file)
{
    const CString text = file.GetErrorText();
    return text.IsEmpty() ? FormatErrorText(ERROR_HANDLE_EOF) : text;
}

// Writes every byte: a write the system cut short is followed by one for the rest, so that a full disk
// gives its own error. False when a write failed (dwError the system's error) or took nothing without one
// (dwError 0); nTotal counts the bytes written.
bool WriteAll(HANDLE hFile, const char* pData, DWORD nCount, LONGLONG& nTotal, DWORD& dwError)
{
    while (nCount > 0) {
        DWORD nWritten = 0;
        ::SetLastError(NO_ERROR);
        const BOOL bWrote = ::WriteFile(hFile, pData, nCount, &nWritten, nullptr);
        dwError = bWrote ? NO_ERROR : ::GetLastError();
        nWritten = std::min(nWritten, nCount);
        nTotal += nWritten;
        if (!bWrote || nWritten == 0)
            return false;
        pData += nWritten;
        nCount -= nWritten;
    }
    return true;
}

// Finds the last line that starts a property list ("<?xml" followed by "plist").
LONGLONG FindPropertyListStart(const char* pData, int nLength, LONGLONG nDataOffset, LONGLONG nMin)
{
    for (int i = nLength - 5; i >= 0; --i) {
        if (std::memcmp(pData + i, "<?xml", 5) != 0)
            continue;
        if (nDataOffset + i > nMin && (i == 0 || pData[i - 1] != '\n'))
            continue;
        int nLook = std::min(nLength - i, 512);
        for (int k = i; k + 5 <= i + nLook; ++k) {
            if (std::memcmp(pData + k, "plist", 5) == 0)
                return nDataOffset + i;
        }
    }
    return -1;
}

} // namespace

std::vector<CString> MboxReader::EmlxNamesToRead()
{
    std::vector<CString> names;
    CFileFind finder;
    BOOL bMore = finder.FindFile(m_strEmlxFolder + L"\\*.*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!KeepRunning())
            break;
        if (!finder.IsDots() && !finder.IsDirectory() && IsEmlxFileName(finder.GetFileName()))
            names.push_back(finder.GetFileName());
    }
    finder.Close();
    if (m_hWndExport == nullptr || m_listedEmlxNames.empty())
        return names;
    // A message the list showed is exported or reported, also when its file went after the listing.
    std::unordered_set<std::wstring> present;
    for (const CString& name : names) {
        CString key = name;
        key.MakeLower();
        present.insert(key.GetString());
    }
    for (const CString& listed : m_listedEmlxNames) {
        CString key = listed;
        key.MakeLower();
        if (present.insert(key.GetString()).second)
            names.push_back(listed);
    }
    return names;
}

void MboxReader::ReadEmlxFolder()
{
    if (m_strEmlxFolder.IsEmpty())
        return;
    // The folder is listed before its files are read: the system's enumeration passes over a file removed while
    // it runs, so a message that goes during the pass would be in no count. Each listed file is reached, and one
    // that is gone by then is reported as such.
    const std::vector<CString> names = EmlxNamesToRead();
    for (const CString& name : names) {
        if (!KeepRunning())
            break;
        ReadEmlxFile(m_strEmlxFolder + L"\\" + name);
    }
}

void MboxReader::ReportUnreadEmlx(const CString& strPath, const CString& strReason, bool bGone)
{
    // The export counts a listed message that cannot be read as a failure with its reason, so that no message
    // of the folder is left out of every count.
    if (m_hWndExport == nullptr || !KeepRunning())
        return;
    m_record.Reset();
    m_record.m_strEmlxPath = strPath;
    m_record.m_strReadError = strReason;
    m_record.m_bSourceGone = bGone;
    if (m_bExportBatches)
        QueueExportRecord();
    else
        ::SendMessageW(m_hWndExport, WM_MBOX_MESSAGE_FOUND, kWParamExport, reinterpret_cast<LPARAM>(&m_record));
    m_record.Reset();
}

void MboxReader::NoteUnreadEmlx(const CString& strPath, const CString& strReason)
{
    m_strError = strReason;
    if (m_hWndExport != nullptr)
        ReportUnreadEmlx(strPath, strReason);
    else
        m_strReadFailurePath = strPath;
}

void MboxReader::ReadEmlxFile(const CString& strPath)
{
    if (!IsEmlxFileName(strPath))
        return;
    m_strFilePath = strPath;
    if (!m_file.Open(strPath)) {
        m_strError = m_file.GetErrorText();
        const DWORD dwAttributes = ::GetFileAttributesW(strPath);
        const DWORD dwError = dwAttributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : NO_ERROR;
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) {
            ReportUnreadEmlx(strPath, L"The message file is not there any more.", true);
            return;
        }
        NoteUnreadEmlx(strPath, L"The message file could not be opened: " + m_strError);
        return;
    }
    m_nFileSize = m_file.GetLength();
    // An empty file holds no message: no pass counts it, as none counts a file of another kind.
    if (m_nFileSize == 0) {
        m_file.Close();
        return;
    }
    if (m_nFileSize <= 9) {
        m_file.Close();
        NoteUnreadEmlx(strPath, L"The message file is too short to hold a message.");
        return;
    }
    // The pass reads the bytes that the preview and the export copy: the message as its byte count gives it.
    LONGLONG nStart = 0;
    LONGLONG nEnd = 0;
    bool bCutShort = false;
    if (!FindEmlxMessage(nStart, nEnd, bCutShort)) {
        const CString strReason = ReadFailureTextOf(m_file);
        m_file.Close();
        NoteUnreadEmlx(strPath, L"The message file could not be read: " + strReason);
        return;
    }
    if (bCutShort) {
        m_file.Close();
        NoteUnreadEmlx(strPath, kEmlxCountCutsMessageText);
        return;
    }
    m_nEmlxMessageEnd = nEnd;
    m_file.Seek(0);
    ReadMailboxBlocks();
    m_nEmlxMessageEnd = -1;
    if (m_file.IsOpen())
        m_file.Close();
    // One message file that fails is no mailbox read short: the pass goes on with the next file.
    if (m_hWndExport != nullptr && m_strReadFailurePath == strPath) {
        m_strReadFailurePath.Empty();
        ReportUnreadEmlx(strPath, L"The message file could not be read: " + m_strError);
    }
}

bool MboxReader::IsExtractableRange(LONGLONG nStart, LONGLONG nEnd) const
{
    return nStart != -1 && nEnd != 0 && nStart >= 0 && nStart < nEnd && nStart < m_nFileSize && nEnd <= m_nFileSize &&
           nEnd - nStart > 9;
}

bool MboxReader::ExtractMessageRange(LONGLONG nStart, LONGLONG nEnd, const CString& strTarget)
{
    if (strTarget.IsEmpty() || !IsExtractableRange(nStart, nEnd))
        return false;
    CNewFile target;
    return target.Create(strTarget) && ExtractMessageRangeTo(nStart, nEnd, target.Handle()) && target.Commit();
}

void MboxReader::NoteSourceFailure(const wchar_t* pWhat, const CString& strSystemText)
{
    m_strExtractError = pWhat;
    if (!strSystemText.IsEmpty())
        m_strExtractError += L": " + strSystemText;
    m_strExtractFailedSource = m_strFilePath;
}

void MboxReader::NoteTargetFailure(DWORD dwError, LONGLONG nWritten)
{
    m_strExtractError = L"The message could not be written: ";
    if (dwError != NO_ERROR) {
        m_strExtractError += FormatErrorText(dwError);
    } else {
        CString cut;
        cut.Format(L"the write was cut short after %I64d bytes.", nWritten);
        m_strExtractError += cut;
    }
    m_strExtractFailedSource.Empty();
}

bool MboxReader::ExtractMessageRangeTo(LONGLONG nStart, LONGLONG nEnd, HANDLE hTarget)
{
    m_strExtractError.Empty();
    m_strExtractFailedSource.Empty();
    if (!IsExtractableRange(nStart, nEnd)) {
        NoteSourceFailure(L"The message's place in the mailbox is not within the file.", CString());
        return false;
    }
    LONGLONG nSaved = m_file.GetPosition();
    bool bCrLf = false;
    bool bDone = FirstLineEndsWithCrLf(nStart, nEnd, bCrLf) && CopyRange(nStart, nEnd, hTarget, !bCrLf);
    m_file.Seek(nSaved);
    if (!bDone && m_strExtractError.IsEmpty())
        NoteSourceFailure(L"The message could not be read from the mailbox", ReadFailureTextOf(m_file));
    return bDone;
}

char* MboxReader::CopyBuffer()
{
    // One block read and its converted form (at most twice as long); kept for the next message, since
    // a fresh large allocation per message costs more than the copy itself.
    if (!m_copyBuffer)
        m_copyBuffer.reset(new char[3 * kCopyChunk + 2]);
    return m_copyBuffer.get();
}

bool MboxReader::FirstLineEndsWithCrLf(LONGLONG nStart, LONGLONG nEnd, bool& bCrLf)
{
    char* chunk = CopyBuffer();
    char prev = 0;
    bCrLf = false;
    for (LONGLONG nOffset = nStart; nOffset < nEnd;) {
        DWORD nWant = static_cast<DWORD>(std::min<LONGLONG>(kCopyChunk, nEnd - nOffset));
        DWORD nRead = 0;
        if (m_file.Seek(nOffset) < 0 || !m_file.ReadChecked(chunk, nWant, nRead) || nRead != nWant)
            return false;
        const char* pLf = static_cast<const char*>(std::memchr(chunk, '\n', nRead));
        if (pLf != nullptr) {
            bCrLf = (pLf == chunk ? prev : pLf[-1]) == '\r';
            return true;
        }
        prev = chunk[nRead - 1];
        nOffset += nRead;
    }
    return true;
}

bool MboxReader::CopyRange(LONGLONG nStart, LONGLONG nEnd, HANDLE hTarget, bool bConvertLf)
{
    char* chunk = CopyBuffer();
    char* out = chunk + kCopyChunk;
    char prev = 0;
    LONGLONG nWritten = 0;
    DWORD dwError = NO_ERROR;
    if (m_file.Seek(nStart) < 0)
        return false;
    for (LONGLONG nOffset = nStart; nOffset < nEnd;) {
        DWORD nWant = static_cast<DWORD>(std::min<LONGLONG>(kCopyChunk, nEnd - nOffset));
        DWORD nRead = 0;
        if (!m_file.ReadChecked(chunk, nWant, nRead) || nRead != nWant)
            return false;
        const char* pData = chunk;
        DWORD nOut = nRead;
        if (bConvertLf) {
            nOut = 0;
            for (DWORD i = 0; i < nRead; ++i) {
                if (pData[i] == '\n' && prev != '\r')
                    out[nOut++] = '\r';
                out[nOut++] = pData[i];
                prev = pData[i];
            }
            pData = out;
        }
        if (!WriteAll(hTarget, pData, nOut, nWritten, dwError)) {
            NoteTargetFailure(dwError, nWritten);
            return false;
        }
        nOffset += nRead;
    }
    // A last line without a line end gets one.
    if (!bConvertLf || prev == '\n' || WriteAll(hTarget, "\r\n", 2, nWritten, dwError))
        return true;
    NoteTargetFailure(dwError, nWritten);
    return false;
}

bool MboxReader::ExtractEmlxFile(const CString& strPath, const CString& strTarget)
{
    CNewFile target;
    return !strTarget.IsEmpty() && target.Create(strTarget) && ExtractEmlxFileTo(strPath, target.Handle()) &&
           target.Commit();
}

bool MboxReader::ExtractEmlxFileTo(const CString& strPath, HANDLE hTarget)
{
    if (m_file.IsOpen())
        m_file.Close();
    if (!OpenSourceFile(strPath)) {
        NoteSourceFailure(L"The message file could not be opened", m_strError);
        m_strExtractFailedSource = strPath;
        return false;
    }
    LONGLONG nStart = 0;
    LONGLONG nEnd = 0;
    bool bCutShort = false;
    bool bDone = false;
    bool bSourceFailed = true;
    if (!FindEmlxMessage(nStart, nEnd, bCutShort)) {
        NoteSourceFailure(L"The message file could not be read", ReadFailureTextOf(m_file));
    } else if (bCutShort) {
        NoteSourceFailure(kEmlxCountCutsMessageText, CString());
    } else {
        bDone = ExtractMessageRangeTo(nStart, nEnd, hTarget);
        bSourceFailed = !m_strExtractFailedSource.IsEmpty();
    }
    // A failure on the source's side names this file; one of the target names none.
    if (!bDone && bSourceFailed)
        m_strExtractFailedSource = strPath;
    m_file.Close();
    return bDone;
}

bool MboxReader::IsHeaderFieldLine(const char* pLine, int nLength)
{
    int i = 0;
    while (i < nLength && pLine[i] > ' ' && pLine[i] < 127 && pLine[i] != ':')
        ++i;
    return i > 0 && i < nLength && pLine[i] == ':';
}

LONGLONG MboxReader::ParseByteCountLine(const char* pLine, int nLength)
{
    const char* p = pLine;
    const char* pEnd = pLine + nLength;
    while (p < pEnd && (*p == ' ' || *p == '\t'))
        ++p;
    if (p == pEnd || *p < '0' || *p > '9')
        return -1;
    LONGLONG nCount = 0;
    while (p < pEnd && *p >= '0' && *p <= '9' && nCount < (1LL << 50))
        nCount = nCount * 10 + (*p++ - '0');
    while (p < pEnd && (*p == ' ' || *p == '\t' || *p == '\r'))
        ++p;
    return p == pEnd ? nCount : -1;
}

bool MboxReader::TextFollows(LONGLONG nEnd, bool& bText)
{
    // The first byte that is not a blank decides: the start of the property list, or more of the message.
    char chunk[4096];
    LONGLONG nFirst = -1;
    for (LONGLONG nOffset = nEnd; nOffset < m_nFileSize && nFirst < 0;) {
        const DWORD nWant = static_cast<DWORD>(std::min<LONGLONG>(sizeof(chunk), m_nFileSize - nOffset));
        DWORD nRead = 0;
        if (m_file.Seek(nOffset) < 0 || !m_file.ReadChecked(chunk, nWant, nRead) || nRead != nWant)
            return false;
        for (DWORD i = 0; i < nRead && nFirst < 0; ++i) {
            if (!IsBlankByte(chunk[i]))
                nFirst = nOffset + i;
        }
        nOffset += nRead;
    }
    bText = false;
    if (nFirst < 0)
        return true;
    DWORD nRead = 0;
    const DWORD nWant = static_cast<DWORD>(std::min<LONGLONG>(5, m_nFileSize - nFirst));
    if (m_file.Seek(nFirst) < 0 || !m_file.ReadChecked(chunk, nWant, nRead) || nRead != nWant)
        return false;
    bText = nWant < 5 || std::memcmp(chunk, "<?xml", 5) != 0;
    return true;
}

// The RFC 822 message of an .emlx file: after the byte-count line, as many bytes as it
// counts. Without a usable count it runs up to the property list or the end of the file, and so
// does it with a count short of its text when a property list follows; it starts at the first
// line when that is already a header line, else after it.
bool MboxReader::FindEmlxMessage(LONGLONG& nStart, LONGLONG& nEnd, bool& bCutShort)
{
    bCutShort = false;
    std::unique_ptr<char[]> head(new char[kCopyChunk]);
    DWORD nRead = 0;
    DWORD nWant = static_cast<DWORD>(std::min<LONGLONG>(kCopyChunk, m_nFileSize));
    if (m_file.Seek(0) < 0 || !m_file.ReadChecked(head.get(), nWant, nRead) || nRead != nWant)
        return false;
    const char* pLf = static_cast<const char*>(std::memchr(head.get(), '\n', nRead));
    int nLine = pLf != nullptr ? static_cast<int>(pLf - head.get()) : static_cast<int>(nRead);
    LONGLONG nCount = pLf != nullptr ? ParseByteCountLine(head.get(), nLine) : -1;
    if (IsHeaderFieldLine(head.get(), nLine))
        nStart = 0;
    else if (pLf != nullptr)
        nStart = nLine + 1;
    else
        return false;  // one line of more than 64 KiB that is neither a count nor a header
    LONGLONG nPlist = -1;
    if (nCount >= 0 && nStart + nCount <= m_nFileSize) {
        nEnd = nStart + nCount;
        if (!TextFollows(nEnd, bCutShort))
            return false;
        if (!bCutShort)
            return true;
        // A count short of its message, most often line ends changed to CR LF after the file was written: a
        // property list after it ends the message, as it does without a count.
        if (!FindPropertyList(nEnd, nPlist))
            return false;
        if (nPlist >= 0) {
            nEnd = nPlist;
            bCutShort = false;
        }
        return true;
    }
    if (!FindPropertyList(nStart, nPlist))
        return false;
    nEnd = nPlist >= 0 ? nPlist : m_nFileSize;
    return true;
}

bool MboxReader::FindPropertyList(LONGLONG nFrom, LONGLONG& nPlist)
{
    nPlist = -1;
    const LONGLONG nTailStart = std::max<LONGLONG>(nFrom, m_nFileSize - kCopyChunk);
    const int nTail = static_cast<int>(m_nFileSize - nTailStart);
    std::unique_ptr<char[]> tail(new char[nTail > 0 ? nTail : 1]);
    DWORD nRead = 0;
    if (m_file.Seek(nTailStart) < 0 || !m_file.ReadChecked(tail.get(), nTail, nRead) ||
        nRead != static_cast<DWORD>(nTail))
        return false;
    nPlist = FindPropertyListStart(tail.get(), nTail, nTailStart, nFrom);
    return true;
}
