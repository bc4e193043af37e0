/*
 * Ties a mailbox reader's lifetime to its entry, keeps the lists of entries and of failed files,
 * and cuts display names and relative folders out of paths as plain text.
 */
#include "mailbox/MailboxEntry.h"
#include "mailbox/MboxReader.h"

ST_ADD_FILE_MBOX_INFO::ST_ADD_FILE_MBOX_INFO()
    : m_nClientIndex(0), m_pReader(new MboxReader), m_hTreeItem(nullptr), m_nExportSelected(0)
{
}

ST_ADD_FILE_MBOX_INFO::~ST_ADD_FILE_MBOX_INFO()
{
    if (m_pReader != nullptr) {
        if (m_pReader->m_file.IsOpen())
            m_pReader->m_file.Close();
        delete m_pReader;
        m_pReader = nullptr;
    }
}

void AppendMailboxEntry(CMailboxEntryList** ppList, ST_ADD_FILE_MBOX_INFO* pEntry)
{
    if (*ppList == nullptr)
        *ppList = new CMailboxEntryList(10);
    (*ppList)->AddTail(pEntry);
}

void RemoveFailedEntries(CFailedEntryList** ppList)
{
    if (ppList == nullptr || *ppList == nullptr)
        return;
    while (!(*ppList)->IsEmpty())
        delete (*ppList)->RemoveHead();
}

void FreeFailedEntryList(CFailedEntryList** ppList)
{
    if (ppList == nullptr)
        return;
    RemoveFailedEntries(ppList);
    delete *ppList;
    *ppList = nullptr;
}

CString MailboxDisplayName(const CString& strPath)
{
    int iSlash = strPath.ReverseFind(L'\\');
    CString strName = strPath.Mid(iSlash + 1);
    int iDot = strName.ReverseFind(L'.');
    // A dot at index 0 is no extension: ".mbox" stays whole, while "a.b.mbox" becomes "a.b".
    if (iDot > 0)
        strName.Truncate(iDot);
    return strName;
}

CString RelativeFolderPath(const CString& strRoot, const CString& strFilePath)
{
    CString strBase = strRoot;
    strBase.TrimRight(L'\\');
    int iSlash = strFilePath.ReverseFind(L'\\');
    CString strFolder = iSlash > 0 ? strFilePath.Left(iSlash) : CString();
    // The root is taken to be a prefix of the path and only lengths are compared. Root "C:\" trims
    // to "C:", so "C:\a\x.mbox" gives "a" and "C:\x.mbox" gives "".
    if (strFolder.GetLength() <= strBase.GetLength())
        return CString();
    return strFolder.Mid(strBase.GetLength() + 1);
}
