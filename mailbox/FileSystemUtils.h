// Declares the file-system helpers for temporary, program and export paths.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FileHandle.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

// A new GUID in registry form, with braces.
CString MakeGuidText();
// The user's temp folder, without a trailing backslash.
CString GetTempFolder();
// The folder of the program file, without a trailing backslash.
CString GetProgramFolder();

// The name without line ends, tabs, control characters, bidirectional controls and * / ? < > " | : \ , trimmed.
CString CleanFileName(const CString& strName);
// A cleaned name that is also safe as one path level: trailing dots and spaces removed,
// device names (CON, NUL, COM0-COM9, LPT0-LPT9, COM and LPT with a superscript 1, 2 or 3),
// with or without an extension, suffixed with "_"; empty when nothing usable is left.
CString MakeSafeName(const CString& strName);
// True when the path is absolute: a drive path ("C:\"), a UNC path or a "\\?\" path.
bool IsAbsolutePath(const CString& strPath);
// True when the path lies strictly inside the folder (after resolving "." and "..").
bool IsPathInsideFolder(const CString& strPath, const CString& strFolder);

// Creates (if needed) the safe sub-folder of a parent and returns its path; returns the
// parent itself when the name leaves nothing usable or the result would leave the parent,
// and empty (nothing created) when the path would be longer than 240 characters.
CString MakeSafeSubFolder(const CString& strParent, const CString& strName);
// Creates a path level by level, every level after the root made safe; empty when the
// path has no root level (for example a path starting with a single "\") or a level
// would pass 240 characters.
CString CreateSafeFolderPath(const CString& strPath);
// Makes only the last level of a path safe and creates it; empty when it would pass 240 characters.
CString CreateSafeLastFolder(const CString& strPath);
// True when a file with the extension (without its dot) and a name of at least one character fits in the
// folder within the export's 240 characters; else false with the reason.
bool ExportFolderHoldsFiles(const CString& strFolder, const CString& strExtension, CString& strError);
// The highest " (N)" an export name is given; past it the name counts as having no free file name.
const int kMaxExportNumber = 99999;

// Full path of a file that does not exist yet; the base and extension are rewritten
// to the chosen values. A relative folder lands under the program folder. Only the base
// is cut: to keep the path within 240 characters, and the name (" (N)" and extension included)
// within 255 UTF-16 units and 255 UTF-8 bytes. A folder that leaves no room for a file name, or
// a name with no free number, gives an empty path and the reason in strError; the base is then
// left as asked.
CString MakeExportFilePath(const CString& strFolder, CString& strBase, CString& strExtension, CString& strError);
CString MakeExportFilePath(const CString& strFolder, CString& strBase, CString& strExtension);
// As MakeExportFilePath for a file name split at its last dot; the name is left unchanged on failure.
CString MakeExportFileName(const CString& strFolder, CString& strFileName, CString& strError);
CString MakeExportFileName(const CString& strFolder, CString& strFileName);
bool ExportFileExists(const CString& strFolder, const CString& strBase, const CString& strExtension);
// Creates the new file of an exported message, named as MakeExportFilePath names it, without looking the
// name up first: when the name is taken the next " (N)" name is tried, up to nMaxNumber. Every name is made
// to fit before it is tried (at most 255 UTF-16 units and 255 UTF-8 bytes, no final dot or blank), so the
// system makes the file under that very name. A name the file system still finds too long is shortened
// (extension and number kept) and tried again. Answers the open handle, owned by the caller, and its path;
// INVALID_HANDLE_VALUE with the reason in strError when no file could be made ("There is no free file name
// for ..." when every number is taken). One call of CExportFileMaker::Create.
HANDLE CreateExportFile(const CString& strFolder, CString& strBase, CString& strExtension, CString& strPath,
                        CString& strError, int nMaxNumber = kMaxExportNumber);

// Makes the files of one export run as CreateExportFile does, with less work for the file system: the folder
// written to again is kept open and each file is created in it by name alone, and for each name that found
// its number taken the next number to try is remembered, so that the next message of that name starts there.
// Once a name in a folder is found taken, the folder's names are listed once; from then on a name the listing
// or this run holds (in any letter case) is passed over without asking the file system, and only a name not
// known to be taken is tried, still by creating a new file only, so a file that came since is never replaced.
class CExportFileMaker {
public:
    CExportFileMaker() = default;
    CExportFileMaker(const CExportFileMaker&) = delete;
    CExportFileMaker& operator=(const CExportFileMaker&) = delete;

    // As CreateExportFile, except that the reason of a file the system would not make leaves out its name
    // ("The file could not be created: " and the system's message), which FailedPath then gives.
    HANDLE Create(const CString& strFolder, CString& strBase, CString& strExtension, CString& strPath,
                  CString& strError, int nMaxNumber = kMaxExportNumber);
    // The file the last Create could not make for a system reason; empty when it made one or failed otherwise.
    const CString& FailedPath() const { return m_strFailedPath; }
    // Closes the folder and forgets the numbers: the next file starts a new run.
    void Reset();

private:
    // The names of one folder known to be taken in this run, in upper case: its listing and the files made since.
    struct TakenNames {
        bool listed = false;
        std::unordered_set<std::wstring> names;
    };

    void UseFolder(const CString& strFolder);
    HANDLE CreateNew(const CString& strFolder, const CString& strName, DWORD& dwError);
    TakenNames& TakenIn(const CString& strFolder);
    static void ListFolder(const CString& strFolder, TakenNames& taken);

    CString m_strFolder;        // the folder of the last file
    bool m_bFolderOnce = false; // m_strFolder is made and was written to once: open it when it comes again
    CFileHandle m_folder;       // m_strFolder, open for creating files in it
    std::unordered_map<std::wstring, int> m_nextNumber;
    std::unordered_map<std::wstring, TakenNames> m_taken; // by folder path in upper case
    CString m_strFailedPath;
};

// The longest start of the base (whole characters, trailing dots and blanks removed) with which base + tail
// (" (N)" and the extension) makes a name of at most 255 UTF-16 units and 255 UTF-8 bytes; the base itself
// when it fits; empty when nothing is left.
CString FittedExportBase(const CString& strBase, const CString& strTail);
// A base strictly shorter than the one given: the fitted base when that is shorter, else half the base;
// empty when nothing is left.
CString ShortenedExportBase(const CString& strBase, const CString& strTail);

// Owns a file being written; the file is removed unless Commit closed it cleanly.
class CNewFile {
public:
    CNewFile() = default;
    // Takes over an open handle of the file at the path.
    CNewFile(HANDLE hFile, const CString& strPath) : m_file(hFile), m_strPath(strPath) {}
    ~CNewFile();
    CNewFile(const CNewFile&) = delete;
    CNewFile& operator=(const CNewFile&) = delete;

    // Creates the file, replacing one of that name; false when it cannot be made.
    bool Create(const CString& strPath);
    bool IsOpen() const { return m_file.IsOpen(); }
    HANDLE Handle() const { return m_file.Get(); }
    // Closes the file and keeps it; false (and the file removed) when closing failed.
    bool Commit();
    // The system's error of a Commit that failed.
    DWORD CommitError() const { return m_dwCommitError; }

private:
    CFileHandle m_file;
    CString m_strPath;
    bool m_bCommitted = false;
    DWORD m_dwCommitError = NO_ERROR;
};

// What a delete may remove: an absolute drive, UNC or "\\?\" path with at least one level
// below its root, where no level is empty (so no trailing "\"), ".", "..", ends in a dot or
// blank, or holds "/", a wildcard, a colon or a control character. Looks at the text only.
bool IsDeletableFolderPath(const CString& strPath);
// The folder DeleteFolderTree removes for a path (trimmed; a relative path is taken below
// the program folder); empty when nothing may be deleted.
CString FolderTreeToDelete(const CString& strPath, const CString& strProgramFolder);

// Deletes one file; FALSE with ERROR_INVALID_NAME when the path is not deletable.
BOOL DeleteFileInFolder(const CString& strFolder, const CString& strName);
// Deletes a sub-folder with its content; links to folders are removed, never followed.
void DeleteSubFolderTree(const CString& strParent, const CString& strName);
// Deletes a folder tree; nothing when FolderTreeToDelete refuses the path.
void DeleteFolderTree(const CString& strPath);

// The system message of a Win32 error code with its final line end; empty when none.
CString FormatSystemErrorText(DWORD dwError);
