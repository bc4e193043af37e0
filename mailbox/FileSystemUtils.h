// Declares the file-system helpers for temporary, program and export paths.
#pragma once
#include "framework/FrameworkCore.h"

// A new GUID in registry form, with braces.
CString MakeGuidText();
// The user's temp folder, without a trailing backslash.
CString GetTempFolder();
// The folder of the program file, without a trailing backslash.
CString GetProgramFolder();

// The name without line ends, tabs, control characters and * / ? < > " | : \ , trimmed.
CString CleanFileName(const CString& strName);
// A cleaned name that is also safe as one path level: trailing dots and spaces removed,
// device names (CON, NUL, COM1...) suffixed with "_"; empty when nothing usable is left.
CString MakeSafeName(const CString& strName);
// True when the path is absolute: a drive path ("C:\"), a UNC path or a "\\?\" path.
bool IsAbsolutePath(const CString& strPath);
// True when the path lies strictly inside the folder (after resolving "." and "..").
bool IsPathInsideFolder(const CString& strPath, const CString& strFolder);

// Creates (if needed) the safe sub-folder of a parent and returns its path; returns the
// parent itself when the name leaves nothing usable or the result would leave the parent.
CString MakeSafeSubFolder(const CString& strParent, const CString& strName);
// Creates a path level by level, every level after the root made safe; empty when the
// path has no root level (for example a path starting with a single "\").
CString CreateSafeFolderPath(const CString& strPath);
// Makes only the last level of a path safe and creates it.
CString CreateSafeLastFolder(const CString& strPath);
// Full path of a file that does not exist yet; the base and extension are rewritten
// to the chosen values. A relative folder lands under the program folder.
CString MakeExportFilePath(const CString& strFolder, CString& strBase, CString& strExtension);
CString MakeExportFileName(const CString& strFolder, CString& strFileName);
bool ExportFileExists(const CString& strFolder, const CString& strBase, const CString& strExtension);

BOOL DeleteFileInFolder(const CString& strFolder, const CString& strName);
void DeleteSubFolderTree(const CString& strParent, const CString& strName);
// Deletes a folder tree; a root ("C:\", "\\server\share") or a path ending in "\" deletes nothing.
void DeleteFolderTree(const CString& strPath);

// The system message of a Win32 error code with its final line end; empty when none.
CString FormatSystemErrorText(DWORD dwError);
