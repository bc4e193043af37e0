// Import of an .eml file as a message into the current folder of a CRdoCallBase.
#include "export/EmlImport.h"

namespace {

// Imports into a message of the current items; true when the message was saved.
bool ImportIntoNewMessage(CRdoCallBase& base, const CString& emlPath, CString& errorText)
{
    COleDispatchDriver message;
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(message, rdo::ItemsAddNote(base.m_currentItems)); });
    if (!rdo::IsHeld(message))
        return false;
    bool imported = rdo::Guarded(&errorText, [&] { rdo::MessageImport(message, emlPath, rdo::kImportEml); });
    bool saved = false;
    if (imported) {
        CString messageClass;
        rdo::Guarded(&errorText, [&] { messageClass = rdo::MessageClass(message); });
        if (rdo::ClassWantsNoteFlag(messageClass))
            rdo::Guarded(&errorText, [&] { rdo::MessageNoteFlagOn(message); });
        saved = rdo::Guarded(&errorText, [&] { rdo::CallVoid(message, rdo::kMessageSave); });
    }
    rdo::ReleaseDispatchQuietly(message);
    return saved;
}

} // namespace

bool ImportEmlIntoFolder(CRdoCallBase& base, CString emlPath, CString& errorText)
{
    // The temporary copy of the message is private mail: it goes in every case.
    if (!rdo::IsHeld(base.m_currentFolder)) {
        DeleteFileIfPresent(emlPath);
        return false;
    }
    COleDispatchDriver auxiliary;
    rdo::Guarded(&errorText, [&] {
        rdo::AssignDispatch(auxiliary, rdo::GetDispatch(base.m_currentFolder, rdo::kFolderAuxiliaryObject));
    });
    if (!rdo::IsHeld(base.m_currentItems))
        rdo::Guarded(&errorText, [&] {
            rdo::AssignDispatch(base.m_currentItems, rdo::GetDispatch(base.m_currentFolder, rdo::kFolderItems));
        });
    bool saved = rdo::IsHeld(base.m_currentItems) && ImportIntoNewMessage(base, emlPath, errorText);
    DeleteFileIfPresent(emlPath);
    rdo::ReleaseDispatchQuietly(auxiliary);
    return saved;
}

void DeleteFileIfPresent(const CString& path)
{
    if (path.IsEmpty())
        return;
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        DeleteFile(path);
}
