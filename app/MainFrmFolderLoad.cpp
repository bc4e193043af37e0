// CMainFrame: a listing of a mailbox that stops when the folder selection moves on.
#include "framework/Pch.h"
#include "app/MainFrm.h"

#include "app/FolderPane.h"
#include "mailbox/MboxReader.h"

bool CMainFrame::RunFolderLoad(MboxReader* reader, CLxGridCtrl* list, CString* memoryNote)
{
    m_folderLoad = FolderLoadState();
    m_folderLoad.running = true;
    m_folderLoad.reader = reader;
    // The listing's run state is set here, once, before its worker starts: the pass never resets it, so a
    // Stop (StopFolderLoad) from now on is kept, however early it comes.
    if (reader != nullptr)
        reader->m_nRunState = kRunStateRun;
    RunItemProgress(reader, list);
    const FolderLoadState ended = m_folderLoad;
    m_folderLoad = FolderLoadState();
    if (!ended.superseded) {
        if (memoryNote != nullptr)
            *memoryNote = ended.memoryNote;
        return true;
    }
    // A part of a mailbox that is no longer chosen is not left in the list.
    ResetMessageList();
    m_pCurrentReader = nullptr;
    CTreeCtrl* tree = GetFolderTree();
    if (ended.next != nullptr && tree != nullptr)
        OnFolderSelected(ended.next, tree->GetItemText(ended.next));
    return false;
}

void CMainFrame::StopFolderLoad()
{
    if (!m_folderLoad.running)
        return;
    m_folderLoad.superseded = true;
    m_folderLoad.next = nullptr;
    if (m_folderLoad.reader != nullptr)
        m_folderLoad.reader->m_nRunState = kRunStateStop;
}
