// Declares the mailbox entry records and the helpers that name and list them.
#pragma once
#include "framework/FrameworkCore.h"

class MboxReader;

// One added mailbox: an MBOX file, or an Apple Mail folder of .emlx files.
struct ST_ADD_FILE_MBOX_INFO
{
    ST_ADD_FILE_MBOX_INFO();
    ~ST_ADD_FILE_MBOX_INFO();
    ST_ADD_FILE_MBOX_INFO(const ST_ADD_FILE_MBOX_INFO&) = delete;
    ST_ADD_FILE_MBOX_INFO& operator=(const ST_ADD_FILE_MBOX_INFO&) = delete;

    CString m_strPath;
    int m_nClientIndex;
    MboxReader* m_pReader;
    HTREEITEM m_hTreeItem;
    int m_nExportSelected;
    CString m_strDisplayName;
};

// A mailbox file that failed to open during a scan of chosen files.
struct ST_FAILED_ADD_MBOX_FILE_INFO
{
    CString m_strPath;
    CString m_strError;
};

typedef CList<ST_ADD_FILE_MBOX_INFO*, ST_ADD_FILE_MBOX_INFO*> CMailboxEntryList;
typedef CList<ST_FAILED_ADD_MBOX_FILE_INFO*, ST_FAILED_ADD_MBOX_FILE_INFO*> CFailedEntryList;

// Appends an entry, creating the list (block size 10) when the pointer is null.
void AppendMailboxEntry(CMailboxEntryList** ppList, ST_ADD_FILE_MBOX_INFO* pEntry);
// Frees every failed-file record of the list; harmless on a null pointer.
void RemoveFailedEntries(CFailedEntryList** ppList);
// Frees the records and the list, and sets the pointer to null.
void FreeFailedEntryList(CFailedEntryList** ppList);

// The name a mailbox file is shown and exported under: its file name without the
// extension. Only the file-name part is cut, so dotted folders do not matter.
CString MailboxDisplayName(const CString& strPath);

// The folder of a file relative to the scan root ("" for a file directly in the root).
// A root given with a trailing backslash (a drive root such as "C:\") is handled.
CString RelativeFolderPath(const CString& strRoot, const CString& strFilePath);
