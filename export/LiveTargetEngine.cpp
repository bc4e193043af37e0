// CLiveTargetEngine: session, default store, source folders and imports of a live target.
#include "export/LiveTargetEngine.h"
#include "export/EmlImport.h"
#include "export/FolderPath.h"
#include "export/OutlookProfiles.h"

// Keeps one session with its stores and root target folder, and imports messages into folders
// below that root. The order matters: a session is created and logged on, a store is selected and
// its root resolved, then PrepareSourceFolder makes a folder current in m_folderContext, and
// ImportEml imports into that folder. Destroying the engine logs the session off.
CLiveTargetEngine::~CLiveTargetEngine()
{
    Logoff();
}

void CLiveTargetEngine::Logoff()
{
    rdo::LogoffSession({ &m_rootTargetFolder, &m_mailboxStore, &m_publicStore, &m_archiveStore }, m_session);
}

bool CLiveTargetEngine::CreateSession(CString& errorText)
{
    return rdo::CreateSession(m_session, &errorText);
}

void CLiveTargetEngine::SetSessionFlags(long window)
{
    if (!rdo::IsHeld(m_session))
        return;
    // Each property has its own guard, so a failure of one does not keep the others from being
    // put.
    rdo::Guarded(nullptr, [&] { rdo::PutBool(m_session, rdo::kSessionFlagOne, FALSE); });
    rdo::Guarded(nullptr, [&] { rdo::PutBool(m_session, rdo::kSessionFlagTwo, FALSE); });
    rdo::Guarded(nullptr, [&] { rdo::PutWindow(m_session, rdo::kSessionOwnerWindow, window); });
    if (m_storeName.IsEmpty())
        EnsureDefaultStore();
}

void CLiveTargetEngine::EnsureDefaultStore()
{
    // A known store name ends the work here, so repeated calls cost no further reads from the
    // session.
    if (!rdo::IsHeld(m_session) || !m_storeName.IsEmpty())
        return;
    if (!rdo::IsHeld(m_mailboxStore))
        rdo::Guarded(nullptr, [&] { rdo::AssignDispatch(m_mailboxStore, rdo::SessionDefaultStore(m_session)); });
    m_storeName.Empty();
    if (rdo::IsHeld(m_mailboxStore))
        rdo::Guarded(nullptr, [&] { m_storeName = rdo::StoreName(m_mailboxStore); });
}

bool CLiveTargetEngine::PrepareSourceFolder(CString taggedNames, CString taggedClasses, CString& errorText)
{
    if (taggedNames.IsEmpty())
        return false;
    // Does nothing when the logon has already resolved the root.
    ResolveRootTargetFolder(errorText);
    if (!rdo::IsHeld(m_rootTargetFolder))
        return false;
    // A path made of just the store name and one tag means the store itself, so the root becomes
    // the current folder and no subfolder is looked up or created.
    if (taggedNames == m_storeName + rdo::kFolderPathTag) {
        m_folderContext.ClearCurrentFolder();
        // The assignment takes a reference of its own, so clearing the current folder later leaves
        // the root held.
        m_folderContext.m_currentFolder = m_rootTargetFolder;
    } else {
        m_folderContext.ClearCurrentFolder();
        COleDispatchDriver subfolders;
        rdo::Guarded(nullptr, [&] {
            rdo::AssignDispatch(subfolders, rdo::FolderSubfolders(m_rootTargetFolder));
        });
        // CreateFolderPath releases the collection it walks, so it is not released here. Its error
        // text is not asked for; the fixed text below tells a failure instead.
        if (rdo::IsHeld(subfolders))
            CreateFolderPath(m_folderContext, subfolders, taggedNames, taggedClasses, rdo::kFolderPathTag);
    }
    if (rdo::IsHeld(m_folderContext.m_currentFolder))
        return true;
    errorText = L"Folder was rename or deleted";
    return false;
}

bool CLiveTargetEngine::ImportEml(CString emlPath, CString& errorText, SCODE* errorCode)
{
    return ImportEmlIntoFolder(m_folderContext, emlPath, errorText, errorCode);
}

bool CLiveTargetEngine::RemoveSelectedProfile(CString profileName)
{
    return DeleteOutlookProfile(profileName);
}

CString CLiveTargetEngine::RootTargetFolderName()
{
    CString name;
    // The name stays empty when no root is held or when it cannot be read.
    if (rdo::IsHeld(m_rootTargetFolder))
        rdo::Guarded(nullptr, [&] { name = rdo::FolderName(m_rootTargetFolder); });
    return name;
}
