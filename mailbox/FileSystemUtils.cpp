#include "mailbox/FileSystemUtils.h"
#include "mailbox/EncodedWords.h"
#include <winternl.h>
#include <algorithm>
#include <vector>

namespace {

const int kMaxPathLength = 240;

CString WithoutTrailingBackslash(CString strPath)
{
    strPath.TrimRight(L'\\');
    return strPath;
}

bool PathExists(const CString& strPath)
{
    return ::GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES;
}

bool IsDeviceName(const CString& strName)
{
    static const wchar_t* const kDevices[] = {L"con", L"prn", L"aux", L"nul"};
    CString strStem = strName;
    int iDot = strStem.Find(L'.');
    if (iDot >= 0)
        strStem.Truncate(iDot);
    strStem.TrimRight(L' ');
    strStem.MakeLower();
    for (const wchar_t* pszDevice : kDevices) {
        if (strStem == pszDevice)
            return true;
    }
    if (strStem.GetLength() != 4 || (strStem.Left(3) != L"com" && strStem.Left(3) != L"lpt"))
        return false;
    // COM0-COM9 and LPT0-LPT9, and the superscript digits 1, 2 and 3 that Windows reserves too.
    wchar_t chDigit = strStem[3];
    return (chDigit >= L'0' && chDigit <= L'9') || chDigit == L'\u00B9' || chDigit == L'\u00B2' ||
           chDigit == L'\u00B3';
}

bool IsDriveLetter(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

// A level that a delete may name: not empty, no "." or "..", no final dot or blank (Windows
// drops those, so "x." would name "x"), no character that Windows reads as a pattern or stream.
bool IsDeletableLevel(const CString& strLevel)
{
    if (strLevel.IsEmpty() || strLevel.FindOneOf(L"/*?<>|\":") >= 0)
        return false;
    wchar_t chLast = strLevel[strLevel.GetLength() - 1];
    if (chLast == L'.' || chLast == L' ')
        return false;
    for (int i = 0; i < strLevel.GetLength(); ++i) {
        if (strLevel[i] < 32)
            return false;
    }
    return true;
}

// Length of the root of a path a delete may start from ("C:\", "\\?\C:\", "\\server\share\",
// "\\?\UNC\server\share\"), including its final backslash; 0 for any other form.
int DeletableRootLength(const CString& strPath)
{
    int iStart = 0;
    if (strPath.Left(4) == L"\\\\?\\") {
        if (strPath.Mid(4, 4).CompareNoCase(L"UNC\\") == 0) {
            iStart = 8;
        } else {
            CString strRest = strPath.Mid(4);
            return strRest.GetLength() >= 3 && IsDriveLetter(strRest[0]) && strRest[1] == L':' && strRest[2] == L'\\'
                       ? 7
                       : 0;
        }
    } else if (strPath.GetLength() >= 3 && IsDriveLetter(strPath[0]) && strPath[1] == L':' && strPath[2] == L'\\') {
        return 3;
    } else if (strPath.Left(2) == L"\\\\") {
        iStart = 2;
    } else {
        return 0;
    }
    int iServerEnd = strPath.Find(L'\\', iStart);
    if (iServerEnd < 0 || !IsDeletableLevel(strPath.Mid(iStart, iServerEnd - iStart)))
        return 0;
    int iShareEnd = strPath.Find(L'\\', iServerEnd + 1);
    if (iShareEnd < 0 || !IsDeletableLevel(strPath.Mid(iServerEnd + 1, iShareEnd - iServerEnd - 1)))
        return 0;
    return iShareEnd + 1;
}

// Length of the root of an absolute path: "C:\", "\\server\share\", "\\?\C:\" or
// "\\?\UNC\server\share\"; 0 when the path has no such root.
int RootLength(const CString& strPath)
{
    if (strPath.GetLength() >= 3 && strPath[1] == L':' && strPath[2] == L'\\')
        return 3;
    if (strPath.Left(2) != L"\\\\")
        return 0;
    int iStart = 2;
    if (strPath.Left(8).CompareNoCase(L"\\\\?\\UNC\\") == 0) {
        iStart = 8;
    } else if (strPath.Left(4) == L"\\\\?\\" || strPath.Left(4) == L"\\\\.\\") {
        CString strRest = strPath.Mid(4);
        return strRest.GetLength() >= 3 && strRest[1] == L':' && strRest[2] == L'\\' ? 7 : 0;
    }
    int iServerEnd = strPath.Find(L'\\', iStart);
    if (iServerEnd <= iStart)
        return 0;
    int iShareEnd = strPath.Find(L'\\', iServerEnd + 1);
    if (iShareEnd < 0)
        return strPath.GetLength() > iServerEnd + 1 ? strPath.GetLength() : 0;
    return iShareEnd + 1;
}

CString FullPath(const CString& strPathIn)
{
    // A bare drive ("C:") would mean that drive's current folder, not its root.
    CString strPath = strPathIn;
    if (strPath.GetLength() == 2 && strPath[1] == L':')
        strPath += L'\\';
    wchar_t szFull[MAX_PATH * 4];
    DWORD n = ::GetFullPathNameW(strPath, MAX_PATH * 4, szFull, nullptr);
    if (n == 0 || n >= MAX_PATH * 4)
        return strPath;
    return CString(szFull);
}

} // namespace

CString MakeGuidText()
{
    GUID guid;
    ::CoCreateGuid(&guid);
    wchar_t szText[260] = {};
    ::StringFromGUID2(guid, szText, 260);
    return CString(szText);
}

CString GetTempFolder()
{
    wchar_t szPath[260] = {};
    ::GetTempPathW(260, szPath);
    return WithoutTrailingBackslash(szPath);
}

CString GetProgramFolder()
{
    wchar_t szPath[260] = {};
    ::GetModuleFileNameW(nullptr, szPath, 260);
    CString strPath(szPath);
    int iSlash = strPath.ReverseFind(L'\\');
    if (iSlash >= 0)
        strPath.Truncate(iSlash);
    return WithoutTrailingBackslash(strPath);
}

CString CleanFileName(const CString& strName)
{
    CString strClean = strName;
    for (const wchar_t* p = L"\n\t\r*/?<>\"|:\\"; *p != 0; ++p)
        strClean.Remove(*p);
    // Bidirectional controls would show the name in another order than it has.
    CString strShown;
    for (int i = 0; i < strClean.GetLength(); ++i) {
        if (!IsBidiControl(strClean[i]))
            strShown += strClean[i];
    }
    strShown.Trim();
    // Control characters go after the trim: blanks beside them stay.
    return WithoutHiddenCharacters(strShown);
}

namespace {

// A cleaned name with a device name suffixed with "_".
CString WithoutDeviceName(CString strSafe)
{
    if (!strSafe.IsEmpty() && IsDeviceName(strSafe)) {
        CString strStem = strSafe.SpanExcluding(L".");
        strStem.TrimRight(L' ');
        strSafe.Insert(strStem.GetLength(), L'_');
    }
    return strSafe;
}

// The base of an exported file name: followed by an extension it may end in dots, as a whole name may not.
CString SafeExportBase(const CString& strBase, const CString& strExtension)
{
    return strExtension.IsEmpty() ? MakeSafeName(strBase) : WithoutDeviceName(CleanFileName(strBase));
}

} // namespace

CString MakeSafeName(const CString& strName)
{
    CString strSafe = CleanFileName(strName);
    strSafe.TrimRight(L". ");
    return WithoutDeviceName(strSafe);
}

bool IsAbsolutePath(const CString& strPath)
{
    return (strPath.GetLength() >= 3 && strPath[1] == L':' && strPath[2] == L'\\') || strPath.Left(2) == L"\\\\";
}

bool IsPathInsideFolder(const CString& strPath, const CString& strFolder)
{
    CString strFull = FullPath(strPath);
    CString strBase = WithoutTrailingBackslash(FullPath(strFolder)) + L"\\";
    return strFull.GetLength() > strBase.GetLength() &&
           strFull.Left(strBase.GetLength()).CompareNoCase(strBase) == 0;
}

namespace {

// Path of the safe sub-folder, nothing created: the parent when the name leaves nothing
// usable or would leave the parent; empty when the path would pass 240 characters (a
// folder is never cut, which would make a folder nobody asked for).
CString SafeSubFolderPath(const CString& strParentIn, const CString& strNameIn)
{
    CString strName = MakeSafeName(strNameIn);
    CString strParent = WithoutTrailingBackslash(strParentIn);
    if (strName.IsEmpty())
        return strParent;
    CString strPath = strParent + L"\\" + strName;
    if (strPath.GetLength() > kMaxPathLength)
        return CString();
    return IsPathInsideFolder(strPath, strParent) ? strPath : strParent;
}

// Path of a folder with its last level made safe, nothing created (see SafeSubFolderPath).
CString SafeLastFolderPath(const CString& strPathIn)
{
    CString strPath = WithoutTrailingBackslash(strPathIn);
    int iSlash = strPath.ReverseFind(L'\\');
    if (iSlash <= 0 || iSlash < RootLength(strPath) - 1)
        return strPath;
    return SafeSubFolderPath(strPath.Left(iSlash), strPath.Mid(iSlash + 1));
}

CString CreatedFolder(const CString& strPath)
{
    if (!strPath.IsEmpty() && !PathExists(strPath))
        ::CreateDirectoryW(strPath, nullptr);
    return strPath;
}

} // namespace

CString MakeSafeSubFolder(const CString& strParent, const CString& strName)
{
    return CreatedFolder(SafeSubFolderPath(strParent, strName));
}

CString CreateSafeFolderPath(const CString& strPathIn)
{
    CString strPath = strPathIn;
    int nRoot = RootLength(strPath);
    CString strSoFar;
    CString strRest;
    if (nRoot > 0 && strPath.Left(2) == L"\\\\") {
        strSoFar = WithoutTrailingBackslash(strPath.Left(nRoot));
        strRest = strPath.Mid(nRoot);
    } else {
        int iSlash = strPath.Find(L'\\');
        if (iSlash <= 0)
            return CString();
        strSoFar = strPath.Left(iSlash);
        strRest = strPath.Mid(iSlash + 1);
    }
    while (!strRest.IsEmpty() && !strSoFar.IsEmpty()) {
        int iSlash = strRest.Find(L'\\', 1);
        CString strLevel = iSlash > 0 ? strRest.Left(iSlash) : strRest;
        strRest = iSlash > 0 ? strRest.Mid(iSlash + 1) : CString();
        strSoFar = MakeSafeSubFolder(strSoFar, strLevel);
    }
    return strSoFar;
}

CString CreateSafeLastFolder(const CString& strPath)
{
    return CreatedFolder(SafeLastFolderPath(strPath));
}

namespace {

// Characters left for a file's base name in the folder, with its extension (without the dot): the
// length the base is cut to.
int NameRoomInFolder(const CString& strFolder, const CString& strExtension)
{
    return kMaxPathLength - 1 - strExtension.GetLength() - strFolder.GetLength();
}

CString FolderTooLongReason(const CString& strFolder)
{
    CString strReason;
    strReason.Format(L"The target folder path is too long: %s (a file path in it must stay within %d characters)",
                     static_cast<const wchar_t*>(strFolder), kMaxPathLength);
    return strReason;
}

} // namespace

bool ExportFolderHoldsFiles(const CString& strFolder, const CString& strExtension, CString& strError)
{
    if (NameRoomInFolder(WithoutTrailingBackslash(strFolder), strExtension) >= 1)
        return true;
    strError = FolderTooLongReason(strFolder);
    return false;
}

namespace {

// The folder, base and extension of an exported file as the naming rules make them, the folder created when
// asked; false with the reason when the folder leaves no room for a file name.
bool PrepareExportName(const CString& strFolderIn, CString& strBase, CString& strExtension, CString& strFolder,
                       CString& strSuffix, CString& strError, bool bCreateFolder = true)
{
    strError.Empty();
    strExtension = CleanFileName(strExtension);
    // No final dot or blank either: a path drops them, so a file made by name alone in the open folder would
    // keep a name that its path does not reach.
    strExtension.TrimLeft(L'.');
    strExtension.TrimRight(L". ");
    strBase = SafeExportBase(strBase, strExtension);
    if (strBase.IsEmpty())
        strBase = L"Unknown";
    strFolder = IsAbsolutePath(strFolderIn) ? SafeLastFolderPath(strFolderIn)
                                            : SafeSubFolderPath(GetProgramFolder(), strFolderIn);
    // Only the file name is ever cut: a folder too long to leave room for one is refused.
    const int nKeep = NameRoomInFolder(strFolder, strExtension);
    if (strFolder.IsEmpty() || nKeep < 1) {
        strError = FolderTooLongReason(strFolderIn);
        return false;
    }
    if (bCreateFolder)
        CreatedFolder(strFolder);
    strSuffix = strExtension.IsEmpty() ? CString() : L"." + strExtension;
    CString strCandidate = strFolder + L"\\" + strBase + strSuffix;
    if (strCandidate.GetLength() > kMaxPathLength) {
        strBase.Truncate(std::min(nKeep, strBase.GetLength()));
        strBase = SafeExportBase(strBase, strExtension);
        if (strBase.IsEmpty())
            strBase = L"Unknown";
    }
    if (!IsPathInsideFolder(strFolder + L"\\" + strBase + strSuffix, strFolder))
        strBase = L"Unknown";
    return true;
}

CString NumberedBase(const CString& strBase, int nCounter)
{
    if (nCounter == 0)
        return strBase;
    CString strNumbered;
    strNumbered.Format(L"%s (%d)", static_cast<const wchar_t*>(strBase), nCounter);
    return strNumbered;
}

int Utf8Length(const CString& strText)
{
    return ::WideCharToMultiByte(CP_UTF8, 0, strText, strText.GetLength(), nullptr, 0, nullptr, nullptr);
}

// A failed create that may mean the name is longer than the file system takes: Windows answers
// ERROR_FILENAME_EXCED_RANGE or ERROR_INVALID_NAME, Wine ERROR_FILE_NOT_FOUND (the host's ENAMETOOLONG)
// although the folder is there.
bool MayBeNameTooLong(DWORD dwError, const CString& strFolder)
{
    if (dwError == ERROR_FILENAME_EXCED_RANGE || dwError == ERROR_INVALID_NAME)
        return true;
    if (dwError != ERROR_FILE_NOT_FOUND && dwError != ERROR_PATH_NOT_FOUND)
        return false;
    DWORD dwAttributes = ::GetFileAttributesW(strFolder);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A create refused because the name is taken (a file, or a folder of that name).
bool IsNameTaken(DWORD dwError, const CString& strPath)
{
    return dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS ||
           (dwError == ERROR_ACCESS_DENIED && PathExists(strPath));
}

} // namespace

CString ShortenedExportBase(const CString& strBase, const CString& strTail)
{
    CString strFitted = FittedExportBase(strBase, strTail);
    if (strFitted.GetLength() < strBase.GetLength())
        return strFitted;
    int nKeep = strBase.GetLength() / 2;
    // Never between the two halves of a surrogate pair.
    if (nKeep > 0 && IS_HIGH_SURROGATE(strBase[nKeep - 1]))
        --nKeep;
    return MakeSafeName(strBase.Left(nKeep));
}

CString FittedExportBase(const CString& strBase, const CString& strTail)
{
    const int kMaxNameLength = 255; // UTF-16 units on Windows, UTF-8 bytes on the file systems under Wine
    int nUnits = strTail.GetLength();
    int nBytes = Utf8Length(strTail);
    int nKeep = 0;
    while (nKeep < strBase.GetLength()) {
        // One character: a surrogate pair counts as one, and is never cut in two.
        const bool bPair = IS_HIGH_SURROGATE(strBase[nKeep]) && nKeep + 1 < strBase.GetLength() &&
                           IS_LOW_SURROGATE(strBase[nKeep + 1]);
        const int nCharUnits = bPair ? 2 : 1;
        const int nCharBytes = Utf8Length(strBase.Mid(nKeep, nCharUnits));
        if (nUnits + nCharUnits > kMaxNameLength || nBytes + nCharBytes > kMaxNameLength)
            break;
        nUnits += nCharUnits;
        nBytes += nCharBytes;
        nKeep += nCharUnits;
    }
    return nKeep == strBase.GetLength() ? strBase : MakeSafeName(strBase.Left(nKeep));
}

namespace {

// Why no name was found: every number up to the one reached was taken, or (before it) no name with that
// number and the extension fits within 255 characters.
CString NoFreeNameReason(const CString& strFolder, const CString& strBase, const CString& strSuffix, int nReached,
                         int nMaxNumber)
{
    CString strWhy;
    if (nReached > nMaxNumber)
        strWhy.Format(L"the names up to %s%s are taken", static_cast<const wchar_t*>(NumberedBase(strBase, nMaxNumber)),
                      static_cast<const wchar_t*>(strSuffix));
    else
        strWhy = L"no name with its number and extension fits within 255 characters";
    CString strReason;
    strReason.Format(L"There is no free file name for %s%s in %s: %s.", static_cast<const wchar_t*>(strBase),
                     static_cast<const wchar_t*>(strSuffix), static_cast<const wchar_t*>(strFolder),
                     static_cast<const wchar_t*>(strWhy));
    return strReason;
}

// The status NtCreateFile answers for a name that is taken.
const NTSTATUS kStatusNameCollision = static_cast<NTSTATUS>(0xC0000035L);

// A name in upper case, as names that differ only in letter case are compared.
std::wstring UpperCaseName(const CString& strName)
{
    std::wstring upper(static_cast<size_t>(strName.GetLength()), L'\0');
    if (!upper.empty())
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, strName, strName.GetLength(), &upper[0],
                        static_cast<int>(upper.size()), nullptr, nullptr, 0);
    return upper;
}

} // namespace

HANDLE CreateExportFile(const CString& strFolder, CString& strBase, CString& strExtension, CString& strPath,
                        CString& strError, int nMaxNumber)
{
    CExportFileMaker maker;
    const HANDLE hFile = maker.Create(strFolder, strBase, strExtension, strPath, strError, nMaxNumber);
    if (!maker.FailedPath().IsEmpty())
        strError.Replace(L"The file could not", L"The file " + maker.FailedPath() + L" could not");
    return hFile;
}

void CExportFileMaker::Reset()
{
    m_folder.Close();
    m_strFolder.Empty();
    m_bFolderOnce = false;
    m_nextNumber.clear();
    m_taken.clear();
}

CExportFileMaker::TakenNames& CExportFileMaker::TakenIn(const CString& strFolder)
{
    return m_taken[UpperCaseName(strFolder)];
}

void CExportFileMaker::ListFolder(const CString& strFolder, TakenNames& taken)
{
    taken.listed = true;
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileExW(strFolder + L"\\*", FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                      FIND_FIRST_EX_LARGE_FETCH);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        taken.names.insert(UpperCaseName(data.cFileName));
    } while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
}

void CExportFileMaker::UseFolder(const CString& strFolder)
{
    if (strFolder.CompareNoCase(m_strFolder) != 0) {
        m_folder.Close();
        m_strFolder = strFolder;
        m_bFolderOnce = false;
    }
    if (m_folder.IsOpen())
        return;
    CreatedFolder(strFolder);
    if (!m_bFolderOnce)
        return;
    // The same folder again: files are made in it by name alone from now on, which spares the system
    // resolving the folder's path for every file.
    m_folder.Reset(::CreateFileW(strFolder, FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

HANDLE CExportFileMaker::CreateNew(const CString& strFolder, const CString& strName, DWORD& dwError)
{
    if (m_folder.IsOpen()) {
        UNICODE_STRING name;
        name.Buffer = const_cast<PWSTR>(static_cast<LPCWSTR>(strName));
        name.Length = name.MaximumLength = static_cast<USHORT>(strName.GetLength() * sizeof(wchar_t));
        OBJECT_ATTRIBUTES attributes;
        InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, m_folder.Get(), nullptr);
        IO_STATUS_BLOCK status = {};
        HANDLE hFile = INVALID_HANDLE_VALUE;
        // What CreateFileW asks for CREATE_NEW, in the open folder.
        const NTSTATUS result =
            ::NtCreateFile(&hFile, GENERIC_READ | GENERIC_WRITE | DELETE | SYNCHRONIZE | FILE_READ_ATTRIBUTES,
                           &attributes, &status, nullptr, FILE_ATTRIBUTE_NORMAL, 0, FILE_CREATE,
                           FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
        if (result >= 0)
            return hFile;
        if (result == kStatusNameCollision) {
            dwError = ERROR_FILE_EXISTS;
            return INVALID_HANDLE_VALUE;
        }
        // Any other answer (the folder gone, a name too long) is left to the path, as without the folder open:
        // the folder is made again if it went and the error is the one the path gives.
        m_folder.Close();
        m_bFolderOnce = false;
        CreatedFolder(strFolder);
    }
    HANDLE hFile = ::CreateFileW(strFolder + L"\\" + strName, GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    dwError = ::GetLastError();
    return hFile;
}

HANDLE CExportFileMaker::Create(const CString& strFolderIn, CString& strBase, CString& strExtension, CString& strPath,
                                CString& strError, int nMaxNumber)
{
    strPath.Empty();
    m_strFailedPath.Empty();
    CString strFolder;
    CString strSuffix;
    if (!PrepareExportName(strFolderIn, strBase, strExtension, strFolder, strSuffix, strError, false))
        return INVALID_HANDLE_VALUE;
    UseFolder(strFolder);
    CString strRemembered = strBase;
    const CString strAsked = strBase;
    // The numbers below the remembered one were taken in this run: the first free name is not among them.
    const std::wstring key = static_cast<LPCWSTR>(strFolder + L"\\" + strAsked + strSuffix);
    const auto known = m_nextNumber.find(key);
    // Creating only a new file is the test of the name: no lookup before it. Every number is tried once, and a
    // name is shortened only to one strictly shorter, so the loop ends.
    int nCounter = known == m_nextNumber.end() ? 0 : known->second;
    TakenNames& taken = TakenIn(strFolder);
    while (nCounter <= nMaxNumber) {
        const CString strTail = NumberedBase(CString(), nCounter) + strSuffix;
        const CString strFitted = FittedExportBase(strRemembered, strTail);
        if (strFitted.IsEmpty())
            break;
        strBase = NumberedBase(strFitted, nCounter);
        const CString strName = strBase + strSuffix;
        const CString strCandidate = strFolder + L"\\" + strName;
        const std::wstring upperName = UpperCaseName(strName);
        // A name known to be taken needs no failed create; under Wine one that differs only in case would read
        // the whole folder.
        if (taken.listed && taken.names.count(upperName) != 0) {
            ++nCounter;
            continue;
        }
        DWORD dwError = NO_ERROR;
        HANDLE hFile = CreateNew(strFolder, strName, dwError);
        if (hFile != INVALID_HANDLE_VALUE) {
            if (nCounter > 0)
                m_nextNumber[key] = nCounter + 1;
            if (taken.listed)
                taken.names.insert(upperName);
            m_bFolderOnce = true;
            strPath = strCandidate;
            return hFile;
        }
        if (IsNameTaken(dwError, strCandidate)) {
            // The first clash in the folder: its names are learnt at once, the taken one among them.
            if (!taken.listed)
                ListFolder(strFolder, taken);
            taken.names.insert(upperName);
            ++nCounter;
            continue;
        }
        if (MayBeNameTooLong(dwError, strFolder)) {
            const CString strShorter = ShortenedExportBase(strFitted, strTail);
            if (!strShorter.IsEmpty()) {
                strRemembered = strShorter;
                continue;
            }
        }
        CString strReason = FormatSystemErrorText(dwError);
        strReason.Trim();
        strError = L"The file could not be created: " + strReason;
        m_strFailedPath = strCandidate;
        return INVALID_HANDLE_VALUE;
    }
    m_nextNumber[key] = nCounter;
    strBase = strAsked;
    strError = NoFreeNameReason(strFolder, strAsked, strSuffix, nCounter, nMaxNumber);
    return INVALID_HANDLE_VALUE;
}

CString MakeExportFilePath(const CString& strFolderIn, CString& strBase, CString& strExtension, CString& strError)
{
    CString strFolder;
    CString strSuffix;
    if (!PrepareExportName(strFolderIn, strBase, strExtension, strFolder, strSuffix, strError))
        return CString();
    const CString strAsked = strBase;
    int nCounter = 0;
    for (; nCounter <= kMaxExportNumber; ++nCounter) {
        const CString strTail = NumberedBase(CString(), nCounter) + strSuffix;
        const CString strFitted = FittedExportBase(strAsked, strTail);
        if (strFitted.IsEmpty())
            break;
        strBase = NumberedBase(strFitted, nCounter);
        if (!ExportFileExists(strFolder, strBase, strExtension))
            return strFolder + L"\\" + strBase + strSuffix;
    }
    strBase = strAsked;
    strError = NoFreeNameReason(strFolder, strAsked, strSuffix, nCounter, kMaxExportNumber);
    return CString();
}

CNewFile::~CNewFile()
{
    if (!m_file.IsOpen())
        return;
    m_file.Close();
    if (!m_bCommitted)
        ::DeleteFileW(m_strPath);
}

bool CNewFile::Create(const CString& strPath)
{
    if (m_file.IsOpen())
        return false;
    m_strPath = strPath;
    m_file.Reset(::CreateFileW(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    return m_file.IsOpen();
}

bool CNewFile::Commit()
{
    if (!m_file.IsOpen())
        return false;
    m_bCommitted = m_file.Close();
    if (!m_bCommitted) {
        m_dwCommitError = ::GetLastError();
        ::DeleteFileW(m_strPath);
    }
    return m_bCommitted;
}

CString MakeExportFilePath(const CString& strFolder, CString& strBase, CString& strExtension)
{
    CString strError;
    return MakeExportFilePath(strFolder, strBase, strExtension, strError);
}

CString MakeExportFileName(const CString& strFolder, CString& strFileName, CString& strError)
{
    CString strBase = strFileName;
    CString strExtension;
    int iDot = strFileName.ReverseFind(L'.');
    if (iDot > 0) {
        strBase = strFileName.Left(iDot);
        strExtension = strFileName.Mid(iDot + 1);
    }
    CString strPath = MakeExportFilePath(strFolder, strBase, strExtension, strError);
    if (!strPath.IsEmpty())
        strFileName = strExtension.IsEmpty() ? strBase : strBase + L"." + strExtension;
    return strPath;
}

CString MakeExportFileName(const CString& strFolder, CString& strFileName)
{
    CString strError;
    return MakeExportFileName(strFolder, strFileName, strError);
}

bool ExportFileExists(const CString& strFolderIn, const CString& strBaseIn, const CString& strExtensionIn)
{
    CString strFolder = strFolderIn, strBase = strBaseIn, strExtension = strExtensionIn;
    strFolder.Trim();
    strBase.Trim();
    strExtension.Trim();
    if (strBase.IsEmpty() || strFolder.IsEmpty())
        return false;
    CString strPath = WithoutTrailingBackslash(strFolder) + L"\\" + strBase;
    if (!strExtension.IsEmpty())
        strPath += L"." + strExtension;
    return PathExists(strPath);
}

bool IsDeletableFolderPath(const CString& strPath)
{
    int nRoot = DeletableRootLength(strPath);
    if (nRoot == 0 || nRoot >= strPath.GetLength())
        return false;
    CString strRest = strPath.Mid(nRoot);
    for (int iStart = 0;;) {
        int iSlash = strRest.Find(L'\\', iStart);
        if (!IsDeletableLevel(iSlash < 0 ? strRest.Mid(iStart) : strRest.Mid(iStart, iSlash - iStart)))
            return false;
        if (iSlash < 0)
            return true;
        iStart = iSlash + 1;
    }
}

CString FolderTreeToDelete(const CString& strPathIn, const CString& strProgramFolder)
{
    CString strPath = strPathIn;
    strPath.Trim();
    if (strPath.IsEmpty())
        return CString();
    if (!IsAbsolutePath(strPath)) {
        strPath = WithoutTrailingBackslash(strProgramFolder) + L"\\" + strPath;
    } else {
        // A folder right below a drive's root is not deleted, as the root itself is not.
        const CString strDrivePath = strPath.Left(4) == L"\\\\?\\" ? strPath.Mid(4) : strPath;
        if (strDrivePath.Mid(1, 2) == L":\\" && strDrivePath.ReverseFind(L'\\') <= 2)
            return CString();
    }
    return IsDeletableFolderPath(strPath) ? strPath : CString();
}

BOOL DeleteFileInFolder(const CString& strFolder, const CString& strName)
{
    CString strPath = WithoutTrailingBackslash(strFolder) + L"\\" + strName;
    if (!IsDeletableFolderPath(strPath)) {
        ::SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    return ::DeleteFileW(strPath);
}

void DeleteSubFolderTree(const CString& strParentIn, const CString& strNameIn)
{
    CString strParent = strParentIn, strName = strNameIn;
    strParent.Trim();
    strName.Trim();
    if (strParent.IsEmpty() || strName.IsEmpty())
        return;
    CString strPath = WithoutTrailingBackslash(strParent) + L"\\" + strName;
    if (!IsDeletableFolderPath(strPath))
        return;
    CFileFind finder;
    BOOL bMore = finder.FindFile(strPath + L"\\*.*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        if (finder.IsDirectory() && finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT))
            ::RemoveDirectoryW(strPath + L"\\" + finder.GetFileName());  // a link: its target stays
        else if (finder.IsDirectory())
            DeleteSubFolderTree(strPath, finder.GetFileName());
        else
            DeleteFileInFolder(strPath, finder.GetFileName());
    }
    finder.Close();
    ::RemoveDirectoryW(strPath);
}

void DeleteFolderTree(const CString& strPathIn)
{
    CString strPath = FolderTreeToDelete(strPathIn, GetProgramFolder());
    if (strPath.IsEmpty())
        return;
    int iSlash = strPath.ReverseFind(L'\\');
    DeleteSubFolderTree(strPath.Left(iSlash), strPath.Mid(iSlash + 1));
}

CString FormatSystemErrorText(DWORD dwError)
{
    // Language 0 lets the system fall back to a language it has messages in; the user's default language alone
    // would give no text at all where the system has no messages in it.
    return AfxGetSystemMessage(dwError);
}
