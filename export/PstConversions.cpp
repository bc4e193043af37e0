// CPstTargetEngine: .eml to HTML and .eml to .msg through the temporary store's scratch folder.
#include "export/PstTargetEngine.h"

namespace {

// Writes the text as UTF-16 little-endian with a byte-order mark, replacing any file of that name.
// True only when every byte was written and the file closed; a partial file is removed.
// The mark is what tells the web browser that shows the file its encoding: HTML is read as UTF-16 only after
// one (a charset named in the page cannot say UTF-16), so without it the preview shows every other byte as a NUL.
bool WriteUtf16File(const CString& path, const CString& text)
{
    HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    static const BYTE kByteOrderMark[] = { 0xFF, 0xFE };
    DWORD bytes = static_cast<DWORD>(text.GetLength()) * sizeof(wchar_t);
    DWORD written = 0;
    bool ok = WriteFile(file, kByteOrderMark, sizeof(kByteOrderMark), &written, nullptr)
        && written == sizeof(kByteOrderMark);
    ok = ok && WriteFile(file, text.GetString(), bytes, &written, nullptr) && written == bytes;
    ok = CloseHandle(file) && ok;
    if (!ok)
        DeleteFile(path);
    return ok;
}

} // namespace

void CPstTargetEngine::EnsureTempItems()
{
    if (!rdo::IsHeld(m_session) || rdo::IsHeld(m_items))
        return;
    // Only the temporary store itself holds scratch messages, never the session's default store.
    if (!rdo::IsHeld(m_store))
        return;
    COleDispatchDriver folder;
    rdo::Guarded(nullptr, [&] {
        static const BYTE params[] = VTS_I4;
        LPDISPATCH found = nullptr;
        m_store.InvokeHelper(rdo::kStoreStandardFolder, DISPATCH_METHOD, VT_DISPATCH, &found, params,
                             rdo::kStandardFolderScratch);
        rdo::AssignDispatch(folder, found);
    });
    if (rdo::IsHeld(folder))
        rdo::Guarded(nullptr, [&] { rdo::AssignDispatch(m_items, rdo::GetDispatch(folder, rdo::kFolderItems)); });
    rdo::ReleaseDispatchQuietly(folder);
}

LPDISPATCH CPstTargetEngine::AddScratchMessage(CString& errorText)
{
    if (!rdo::IsHeld(m_session))
        return nullptr;
    EnsureTempItems();
    if (!rdo::IsHeld(m_items))
        return nullptr;
    LPDISPATCH message = nullptr;
    rdo::Guarded(&errorText, [&] { message = rdo::ItemsAddNote(m_items); });
    return message;
}

bool CPstTargetEngine::ConvertEmlToHtmlFile(CString emlPath, CString htmlPath, CString& errorText)
{
    COleDispatchDriver message;
    rdo::AssignDispatch(message, AddScratchMessage(errorText));
    if (!rdo::IsHeld(message))
        return false;
    bool imported = rdo::Guarded(&errorText, [&] { rdo::MessageImport(message, emlPath, rdo::kImportPreview); });
    rdo::Guarded(&errorText, [&] { rdo::GetLong(message, rdo::kMessageProbeValue); });
    CString body;
    rdo::Guarded(&errorText, [&] { body = rdo::MessageHtmlBody(message); });
    // Success means a complete file: a message that was not imported or has no body writes none.
    bool written = imported && !body.IsEmpty() && WriteUtf16File(htmlPath, body);
    rdo::ReleaseDispatchQuietly(message);
    return written;
}

bool CPstTargetEngine::ConvertEmlToMsg(CString emlPath, CString msgPath, CString& errorText, SCODE* errorCode)
{
    // The code of the library's last failure, kept with its text.
    SCODE code = S_OK;
    auto guarded = [&](auto&& block) { return rdo::Guarded(&errorText, &code, block); };
    COleDispatchDriver message;
    rdo::AssignDispatch(message, AddScratchMessage(errorText));
    if (!rdo::IsHeld(message))
        return false;
    bool saved = false;
    bool stored = false;
    if (guarded([&] { rdo::MessageImport(message, emlPath, rdo::kImportEml); })) {
        CString messageClass;
        guarded([&] { messageClass = rdo::MessageClass(message); });
        if (rdo::ClassWantsNoteFlag(messageClass))
            guarded([&] { rdo::MessageNoteFlagOn(message); });
        stored = true;
        guarded([&] { rdo::CallVoid(message, rdo::kMessageSave); });
        saved = guarded([&] { rdo::MessageSaveAs(message, msgPath, rdo::kSaveAsMsgUnicode); }) ||
                guarded([&] { rdo::MessageSaveAs(message, msgPath, rdo::kSaveAsMsgAnsi); });
    }
    guarded([&] {
        static const BYTE params[] = VTS_VARIANT;
        rdo::Arg zero(0L);
        message.InvokeHelper(rdo::kMessageDiscard, DISPATCH_METHOD, VT_EMPTY, nullptr, params, zero.Ptr());
    });
    // Discarding keeps what was saved: the scratch copy is deleted so the temporary store stays empty.
    if (stored) {
        CString deleteError;
        SCODE deleteCode = S_OK;
        if (!rdo::Guarded(&deleteError, &deleteCode, [&] { rdo::CallVoidByName(message, L"Delete"); })) {
            ++m_scratchDeleteFailures;
            m_scratchDeleteError = deleteError;
            errorText = deleteError;
            code = deleteCode;
        }
    }
    rdo::ReleaseDispatchQuietly(message);
    if (!saved)
        code = NoteFullDisk(msgPath, rdo::SpaceNeededToSave(rdo::FileBytes(emlPath)), code, errorText);
    if (errorCode != nullptr)
        *errorCode = code;
    return saved;
}
