// Import of an .eml file as a message into the current folder of a CRdoCallBase.
#include "export/EmlImport.h"

namespace {

const wchar_t kNoFolderText[] = L"There is no target folder to import the message into.";
const wchar_t kNoItemsText[] = L"The items of the target folder could not be read.";
const wchar_t kNoMessageText[] = L"No message could be created in the target folder.";
const wchar_t kNotImportedText[] = L"The message could not be imported.";
const wchar_t kNotSavedText[] = L"The message could not be saved.";

// The text of a failed import and the library's code of that failure (S_OK when it gave none).
struct ImportFailure {
    CString& text;
    SCODE code = S_OK;
};

// A guarded step whose failure ends the import: the library's text, or ownText when the failure
// brought none, replaces the error text. Answers whether the step ran to its end.
template <class Block>
bool FatalStep(ImportFailure& failure, LPCTSTR ownText, Block&& block)
{
    CString caught;
    SCODE code = S_OK;
    if (rdo::Guarded(&caught, &code, block))
        return true;
    failure.text = caught.IsEmpty() ? CString(ownText) : caught;
    failure.code = code;
    return false;
}

// A failure told by a text of the import's own, without a code.
void SetOwnText(ImportFailure& failure, LPCTSTR ownText)
{
    failure.text = ownText;
    failure.code = S_OK;
}

// Imports into a message of the current items; true when the message was saved.
bool ImportIntoNewMessage(CRdoCallBase& base, const CString& emlPath, ImportFailure& failure)
{
    COleDispatchDriver message;
    bool added = FatalStep(failure, kNoMessageText,
                           [&] { rdo::AssignDispatch(message, rdo::ItemsAddNote(base.m_currentItems)); });
    if (!rdo::IsHeld(message)) {
        // The library may also hand back nothing without raising.
        if (added)
            SetOwnText(failure, kNoMessageText);
        return false;
    }
    bool saved = false;
    if (FatalStep(failure, kNotImportedText, [&] { rdo::MessageImport(message, emlPath, rdo::kImportEml); })) {
        CString messageClass;
        rdo::Guarded(&failure.text, &failure.code, [&] { messageClass = rdo::MessageClass(message); });
        if (rdo::ClassWantsNoteFlag(messageClass))
            rdo::Guarded(&failure.text, &failure.code, [&] { rdo::MessageNoteFlagOn(message); });
        saved = FatalStep(failure, kNotSavedText, [&] { rdo::CallVoid(message, rdo::kMessageSave); });
    }
    rdo::ReleaseDispatchQuietly(message);
    return saved;
}

// Fetches the item collection of the current folder unless it is held; false with a text when none.
bool EnsureCurrentItems(CRdoCallBase& base, ImportFailure& failure)
{
    if (rdo::IsHeld(base.m_currentItems))
        return true;
    bool read = FatalStep(failure, kNoItemsText, [&] {
        rdo::AssignDispatch(base.m_currentItems, rdo::GetDispatch(base.m_currentFolder, rdo::kFolderItems));
    });
    if (rdo::IsHeld(base.m_currentItems))
        return true;
    if (read)
        SetOwnText(failure, kNoItemsText);
    return false;
}

} // namespace

bool ImportEmlIntoFolder(CRdoCallBase& base, CString emlPath, CString& errorText, SCODE* errorCode)
{
    ImportFailure failure{errorText};
    // The temporary copy of the message is private mail: it goes in every case.
    if (!rdo::IsHeld(base.m_currentFolder)) {
        // The file is a private copy of one message made for this import: it goes here too, so no copy of a
        // message stays behind in the temporary folder.
        DeleteFileIfPresent(emlPath);
        // A text already there says why the folder is missing; it is kept.
        if (errorText.IsEmpty())
            errorText = kNoFolderText;
        if (errorCode != nullptr)
            *errorCode = S_OK;
        return false;
    }
    COleDispatchDriver auxiliary;
    rdo::Guarded(&failure.text, &failure.code, [&] {
        rdo::AssignDispatch(auxiliary, rdo::GetDispatch(base.m_currentFolder, rdo::kFolderAuxiliaryObject));
    });
    bool saved = EnsureCurrentItems(base, failure) && ImportIntoNewMessage(base, emlPath, failure);
    DeleteFileIfPresent(emlPath);
    rdo::ReleaseDispatchQuietly(auxiliary);
    if (!saved)
        errorText = rdo::FailureTextWithCode(errorText, failure.code);
    if (errorCode != nullptr)
        *errorCode = failure.code;
    return saved;
}

void DeleteFileIfPresent(const CString& path)
{
    if (path.IsEmpty())
        return;
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        DeleteFile(path);
}
