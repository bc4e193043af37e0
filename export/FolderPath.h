// Folder path creation under a root target folder: lookup, creation and folder classes of each level.
#pragma once
#include "export/RdoCallBase.h"

// Finds or creates each level of a tagged folder path under the start collection, which the walk
// consumes, and leaves the deepest level as the current folder (empty when a level failed). The text
// of a failed creation or subfolder read goes to *errorText when it is given.
void CreateFolderPath(CRdoCallBase& base, COleDispatchDriver& collection, CString folderPath,
                      CString classPath, CString separator, CString* errorText = nullptr);

// Whether the collection holds a folder of that name (trimmed, case-insensitive).
bool SubfolderExists(CString name, COleDispatchDriver& collection);

// Makes the folder of that name the current folder and returns a new handle on its subfolders
// (empty when not found). A failed read of those subfolders leaves its text in *errorText when given.
LPDISPATCH FindSubfolder(CRdoCallBase& base, CString name, COleDispatchDriver& collection,
                         CString* errorText = nullptr);

// Creates a folder of that name and class, makes it the current folder, releases the collection
// and returns a new handle on the new folder's subfolders (empty when none). A failed creation or
// subfolder read leaves its text in *errorText when given.
LPDISPATCH CreateSubfolder(CRdoCallBase& base, CString name, COleDispatchDriver& collection,
                           const VARIANT& folderClass, CString* errorText = nullptr);

// The folder class Outlook is given for a container class.
CString MapFolderClass(CString containerClass);

// The name a folder level is looked for and created under: trimmed, "Unknown" when blank.
CString FolderLevelName(const CString& level);
