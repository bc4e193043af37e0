// CPstTargetEngine: session, store and root folder of a PST, source folders and imports.
#include "export/PstTargetEngine.h"
#include "export/EmlImport.h"
#include "export/FolderPath.h"

namespace {

const wchar_t kTempStoreName[] = L"Temp PST";
const wchar_t kNotOpenedText[] = L"The PST file could not be opened.";
const wchar_t kNoRootText[] = L"The PST store has no folder to export into.";
// The room a new PST takes: a store without messages needs the margin a save needs beside its message.
const ULONGLONG kNewPstBytes = rdo::SpaceNeededToSave(0);

// The tagged folder path as the user knows it: levels joined by backslashes.
CString FolderPathText(CString taggedNames)
{
    taggedNames.Replace(rdo::kFolderPathTag, L"\\");
    taggedNames.TrimRight(L'\\');
    return taggedNames;
}

// Anything at the path counts, a folder too: the library is then asked to open it, never to create over it.
bool FileExists(const CString& path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

CPstTargetEngine::~CPstTargetEngine()
{
    Logoff();
}

void CPstTargetEngine::Logoff()
{
    rdo::LogoffSession({ &m_items, &m_rootFolder, &m_store }, m_session);
}

bool CPstTargetEngine::CreateSession(CString& errorText)
{
    if (!rdo::CreateSession(m_session, &errorText))
        return false;
    ReadVersionText();
    return true;
}

void CPstTargetEngine::ReadVersionText()
{
    rdo::Guarded(nullptr, [&] { m_versionText = rdo::OutlookVersionText(m_session); });
}

int CPstTargetEngine::ReadOutlookMajorVersion() const
{
    int dot = m_versionText.Find(L'.');
    if (dot <= 0)
        return 0;
    CStringA major;
    for (int i = 0; i < dot; ++i)
        major += static_cast<char>(m_versionText[i] & 0xFF);
    return atoi(major);
}

void CPstTargetEngine::SetSessionFlags(long ownerWindow)
{
    if (!rdo::IsHeld(m_session))
        return;
    rdo::Guarded(nullptr, [&] { rdo::PutBool(m_session, rdo::kSessionFlagOne, TRUE); });
    rdo::Guarded(nullptr, [&] { rdo::PutBool(m_session, rdo::kSessionFlagTwo, TRUE); });
    rdo::Guarded(nullptr, [&] { rdo::PutWindow(m_session, rdo::kSessionOwnerWindow, ownerWindow); });
}

bool CPstTargetEngine::CreateOrOpenPst(CString pstPath, CString displayName, CString& errorText,
                                       long ownerWindow, bool unicode, CString password)
{
    m_pstPath = pstPath;
    m_displayName = displayName;
    m_password = password;
    if (m_pstPath.IsEmpty())
        return false;
    Logoff();
    if (!CreateSession(errorText))
        return false;
    if (ReadOutlookMajorVersion() < 11)
        unicode = false;
    rdo::Guarded(nullptr, [&] { rdo::PutBool(m_session, rdo::kSessionPreLogonFlag, TRUE); });
    if (FileExists(m_pstPath))
        rdo::Guarded(nullptr, [&] { rdo::PutWindow(m_session, rdo::kSessionOwnerWindow, ownerWindow); });
    CString openError;
    SCODE openCode = S_OK;
    bool created = false;
    rdo::Guarded(&openError, &openCode, [&] {
        created = !FileExists(m_pstPath);
        LPDISPATCH store = created
            ? rdo::SessionOpenPstFile(m_session, m_pstPath,
                                      unicode ? rdo::kPstCreateUnicode : rdo::kPstCreateAnsi,
                                      m_displayName, m_password)
            : rdo::SessionOpenPstFile(m_session, m_pstPath, rdo::kPstOpenExisting, CString(), CString());
        rdo::AssignDispatch(m_store, store);
    });
    SetSessionFlags(ownerWindow);
    // Only the store that was opened is written to: never the session's default store.
    if (!rdo::IsHeld(m_store)) {
        errorText = openError.IsEmpty() ? CString(kNotOpenedText) : openError;
        if (created)
            NoteFullDisk(m_pstPath, kNewPstBytes, openCode, errorText);
    }
    EnsureStoreAndRoot(errorText);
    if (rdo::IsHeld(m_rootFolder))
        return true;
    if (created)
        RemoveCreatedPst();
    return false;
}

void CPstTargetEngine::RemoveCreatedPst()
{
    if (!FileExists(m_pstPath))
        return;
    // The library holds the file open while its store is in the session.
    Logoff();
    DeleteFile(m_pstPath);
}

bool CPstTargetEngine::OpenTempStore(CString path, CString& errorText)
{
    if (rdo::IsHeld(m_session) && rdo::IsHeld(m_store))
        return true;
    if (path.IsEmpty())
        return false;
    // A session left without its store is opened anew rather than used with another store.
    Logoff();
    if (!CreateSession(errorText))
        return false;
    bool unicode = ReadOutlookMajorVersion() >= 11;
    if (FileExists(path))
        DeleteFile(path);
    rdo::Guarded(nullptr, [&] { rdo::PutBool(m_session, rdo::kSessionPreLogonFlag, TRUE); });
    rdo::Guarded(&errorText, [&] {
        rdo::AssignDispatch(m_store, rdo::SessionOpenPstFile(m_session, path,
            unicode ? rdo::kPstCreateUnicode : rdo::kPstCreateAnsi, kTempStoreName, CString()));
    });
    SetSessionFlags(0);
    return rdo::IsHeld(m_store);
}

void CPstTargetEngine::EnsureStoreAndRoot(CString& errorText)
{
    if (!rdo::IsHeld(m_session) || rdo::IsHeld(m_rootFolder))
        return;
    // Without the opened PST there is nothing to resolve: the default store is never a stand-in for it.
    if (!rdo::IsHeld(m_store))
        return;
    rdo::Guarded(&errorText, [&] { m_displayName = rdo::StoreName(m_store); });
    rdo::Guarded(&errorText, [&] {
        rdo::AssignDispatch(m_rootFolder, rdo::GetDispatch(m_store, rdo::kStoreMessageRootFolder));
    });
    if (rdo::IsHeld(m_rootFolder))
        return;
    errorText.Empty();
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(m_rootFolder, rdo::StoreRootFolder(m_store)); });
}

bool CPstTargetEngine::PrepareSourceFolder(CString taggedNames, CString taggedClasses, CString& errorText)
{
    if (taggedNames.IsEmpty())
        return false;
    EnsureStoreAndRoot(errorText);
    if (!rdo::IsHeld(m_rootFolder)) {
        if (errorText.IsEmpty())
            errorText = kNoRootText;
        return false;
    }
    if (taggedNames == m_displayName + rdo::kFolderPathTag) {
        ClearCurrentFolder();
        m_currentFolder = m_rootFolder;
        return true;
    }
    ClearCurrentFolder();
    CString folderError;
    COleDispatchDriver subfolders;
    rdo::Guarded(&folderError, [&] { rdo::AssignDispatch(subfolders, rdo::FolderSubfolders(m_rootFolder)); });
    if (rdo::IsHeld(subfolders))
        CreateFolderPath(*this, subfolders, taggedNames, taggedClasses, rdo::kFolderPathTag, &folderError);
    if (rdo::IsHeld(m_currentFolder))
        return true;
    // The library's reason, or one of our own when it gave none, goes to the caller.
    errorText = folderError.IsEmpty()
        ? L"The folder \"" + FolderPathText(taggedNames) + L"\" could not be made in the PST store."
        : folderError;
    return false;
}

bool CPstTargetEngine::ImportEml(CString emlPath, CString& errorText, SCODE* errorCode)
{
    // The import deletes the file: its size is read first.
    const ULONGLONG sourceBytes = rdo::FileBytes(emlPath);
    SCODE code = S_OK;
    const bool imported = ImportEmlIntoFolder(*this, emlPath, errorText, &code);
    if (!imported && !m_pstPath.IsEmpty())
        code = NoteFullDisk(m_pstPath, rdo::SpaceNeededToSave(sourceBytes), code, errorText);
    if (errorCode != nullptr)
        *errorCode = code;
    return imported;
}

ULONGLONG CPstTargetEngine::FreeBytesForTarget(const CString& path) const
{
    return rdo::FreeBytesForFile(path);
}

SCODE CPstTargetEngine::NoteFullDisk(const CString& target, ULONGLONG neededBytes, SCODE code, CString& errorText) const
{
    const SCODE said = rdo::SaveFailureCode(code, FreeBytesForTarget(target), neededBytes);
    errorText = rdo::FailureTextWithCode(errorText, said);
    return said;
}
