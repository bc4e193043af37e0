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
// Full path of a file that does not exist yet; the base and extension are rewritten
// to the chosen values. A relative folder lands under the program folder. Only the base
// is cut to keep the path within 240 characters; a folder that leaves no room for a file
// name gives an empty path and the reason in strError, before anything is created.
CString MakeExportFilePath(const CString& strFolder, CString& strBase, CString& strExtension, CString& strError);
CString MakeExportFilePath(const CString& strFolder, CString& strBase, CString& strExtension);
// As MakeExportFilePath for a file name split at its last dot; the name is left unchanged on failure.
CString MakeExportFileName(const CString& strFolder, CString& strFileName, CString& strError);
CString MakeExportFileName(const CString& strFolder, CString& strFileName);
bool ExportFileExists(const CString& strFolder, const CString& strBase, const CString& strExtension);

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
