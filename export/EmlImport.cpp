// Import of an .eml file as a message into the current folder of a CRdoCallBase.
#include "export/EmlImport.h"

namespace {

const wchar_t kNoFolderText[] = L"There is no target folder to import the message into.";
const wchar_t kNoItemsText[] = L"The items of the target folder could not be read.";
const wchar_t kNoMessageText[] = L"No message could be created in the target folder.";
const wchar_t kNotImportedText[] = L"The message could not be imported.";
const wchar_t kNotSavedText[] = L"The message could not be saved.";

// A guarded step whose failure ends the import: the library's text, or ownText when the failure
// brought none, replaces the error text. Answers whether the step ran to its end.
template <class Block>
bool FatalStep(CString& errorText, LPCTSTR ownText, Block&& block)
{
    CString caught;
    if (rdo::Guarded(&caught, block))
        return true;
    errorText = caught.IsEmpty() ? CString(ownText) : caught;
    return false;
}

// Imports into a message of the current items; true when the message was saved.
bool ImportIntoNewMessage(CRdoCallBase& base, const CString& emlPath, CString& errorText)
{
    COleDispatchDriver message;
    bool added = FatalStep(errorText, kNoMessageText, [&] {
        rdo::AssignDispatch(message, rdo::ItemsAddNote(base.m_currentItems));
    });
    if (!rdo::IsHeld(message)) {
        // The library may also hand back nothing without raising.
        if (added)
            errorText = kNoMessageText;
        return false;
    }
    bool saved = false;
    if (FatalStep(errorText, kNotImportedText, [&] { rdo::MessageImport(message, emlPath, rdo::kImportEml); })) {
        CString messageClass;
        rdo::Guarded(&errorText, [&] { messageClass = rdo::MessageClass(message); });
        if (rdo::ClassWantsNoteFlag(messageClass))
            rdo::Guarded(&errorText, [&] { rdo::MessageNoteFlagOn(message); });
        saved = FatalStep(errorText, kNotSavedText, [&] { rdo::CallVoid(message, rdo::kMessageSave); });
    }
    rdo::ReleaseDispatchQuietly(message);
    return saved;
}

// Fetches the item collection of the current folder unless it is held; false with a text when none.
bool EnsureCurrentItems(CRdoCallBase& base, CString& errorText)
{
    if (rdo::IsHeld(base.m_currentItems))
        return true;
    bool read = FatalStep(errorText, kNoItemsText, [&] {
        rdo::AssignDispatch(base.m_currentItems, rdo::GetDispatch(base.m_currentFolder, rdo::kFolderItems));
    });
    if (rdo::IsHeld(base.m_currentItems))
        return true;
    if (read)
        errorText = kNoItemsText;
    return false;
}

} // namespace

bool ImportEmlIntoFolder(CRdoCallBase& base, CString emlPath, CString& errorText)
{
    // The temporary copy of the message is private mail: it goes in every case.
    if (!rdo::IsHeld(base.m_currentFolder)) {
        DeleteFileIfPresent(emlPath);
        // A text already there says why the folder is missing; it is kept.
        if (errorText.IsEmpty())
            errorText = kNoFolderText;
        return false;
    }
    COleDispatchDriver auxiliary;
    rdo::Guarded(&errorText, [&] {
        rdo::AssignDispatch(auxiliary, rdo::GetDispatch(base.m_currentFolder, rdo::kFolderAuxiliaryObject));
    });
    bool saved = EnsureCurrentItems(base, errorText) && ImportIntoNewMessage(base, emlPath, errorText);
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
