// Guarded late-bound calls into the Outlook automation library: error texts, handle helpers and typed call wrappers.
#pragma once
#include <initializer_list>
#include "framework/Framework.h"
#include "export/RdoDispid.h"

namespace rdo {

// The message text of a dispatch exception (500 characters at most); "" for null. Deletes the exception.
CString DispatchErrorText(COleDispatchException* e);

// The text of a failed creation by programmatic identifier, line breaks and trailing dots removed,
// followed by ". Please Verify outlook installed or not".
CString ComErrorText(COleException* e);

// Releases the object a handle holds without letting an exception out; the handle ends empty.
void ReleaseDispatchQuietly(COleDispatchDriver& handle);

// Replaces what a handle holds by an object reference the caller hands over (null empties it).
void AssignDispatch(COleDispatchDriver& handle, LPDISPATCH object);

inline bool IsHeld(const COleDispatchDriver& handle) { return handle.m_lpDispatch != nullptr; }

// Number of non-overlapping occurrences of part in text; 0 when either is empty.
int CountOccurrences(const CString& text, const CString& part);

// Whether a profile may be logged on to for an export; every profile counts as online.
bool IsOnlineProfile(const CString& profileName);

// Removes leading and trailing blanks of the text.
CString Trimmed(const CString& text);

// One guarded block: a dispatch exception's text replaces *errorText and its error code *errorCode (each
// dropped when null), any other exception is swallowed. Answers whether the block ran to its end.
template <class Block>
bool Guarded(CString* errorText, SCODE* errorCode, Block&& block)
{
    try {
        block();
        return true;
    } catch (COleDispatchException* e) {
        const SCODE code = e->m_scError;
        CString text = DispatchErrorText(e);
        if (errorText)
            *errorText = text;
        if (errorCode)
            *errorCode = code;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}

template <class Block>
bool Guarded(CString* errorText, Block&& block)
{
    return Guarded(errorText, nullptr, static_cast<Block&&>(block));
}

// Whether an error code the library raised with tells a cause of its own: not success, nor merely "an
// exception occurred" (DISP_E_EXCEPTION) or "failed" (E_FAIL).
bool IsDistinctErrorCode(SCODE code);

// Whether the library's error code says the disk is full (the storage's, the system's or MAPI's code).
bool IsDiskFullCode(SCODE code);

// Whether a failed save's code is a write error of the storage, the system or the message store, or a code that
// names no cause (E_FAIL): not one that names another cause (a refused access, a missing folder, a bad name).
// On a full disk a storage may answer with such a code instead of its full-disk one (Wine's gives
// STG_E_WRITEFAULT).
bool IsWriteErrorCode(SCODE code);
// Whether the free space of a volume is (nearly) gone for a write of neededBytes.
bool IsSpaceNearlyGone(ULONGLONG freeBytes, ULONGLONG neededBytes);
// The free space a save of a message from a source of sourceBytes needs.
ULONGLONG SpaceNeededToSave(ULONGLONG sourceBytes);
// Free bytes that the caller may use on the volume of a file's folder; ~0 when they cannot be read.
ULONGLONG FreeBytesForFile(const CString& path);
// A file's size; 0 when it cannot be read.
ULONGLONG FileBytes(const CString& path);
// The code of a failed save: the full-disk code STG_E_MEDIUMFULL when the code is a write error and the free
// space of the target is nearly gone, else the code as it is.
SCODE SaveFailureCode(SCODE code, ULONGLONG freeBytes, ULONGLONG neededBytes);

// The library's text of a failure, saying that the disk is full when its code says so (once: a text that says
// it already stays as it is).
CString FailureTextWithCode(const CString& text, SCODE code);

// Creates an object by programmatic identifier into the handle; on failure *errorText gets the
// ComErrorText form (dropped when null) and the answer is false. Raises nothing.
bool CreateObject(COleDispatchDriver& handle, LPCTSTR progId, CString* errorText);

// Programmatic identifiers of the library's two top objects.
extern const wchar_t kSessionProgId[];
extern const wchar_t kProfilesProgId[];

// Creates a fresh RDOSession into the handle (see CreateObject).
bool CreateSession(COleDispatchDriver& session, CString* errorText);

// Releases the session's objects quietly in the order given, then logs a held session off (a failure
// is dropped) and empties its handle; an empty session handle is left alone.
void LogoffSession(std::initializer_list<COleDispatchDriver*> objects, COleDispatchDriver& session);

// The separator of the tagged folder paths and class paths of an export.
extern const wchar_t kFolderPathTag[];

// A VARIANT argument of a call that owns its value: a 4-byte integer, a text or a borrowed object.
class Arg {
public:
    explicit Arg(long value);
    explicit Arg(const wchar_t* text);
    explicit Arg(LPDISPATCH borrowed);
    ~Arg();
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    const VARIANT* Ptr() const { return &m_value; }

private:
    VARIANT m_value;
};

// Typed wrappers: each makes exactly one call and catches nothing. Object results are references
// the caller owns (attach them to a handle).
CString GetText(COleDispatchDriver& object, DISPID id);
long GetLong(COleDispatchDriver& object, DISPID id);
LPDISPATCH GetDispatch(COleDispatchDriver& object, DISPID id);
LPDISPATCH CallDispatch(COleDispatchDriver& object, DISPID id);
void CallVoid(COleDispatchDriver& object, DISPID id);
// Calls a method the engine knows only by name (its identifier is asked of the object).
void CallVoidByName(COleDispatchDriver& object, LPCWSTR name);
void PutBool(COleDispatchDriver& object, DISPID id, BOOL value);
void PutWindow(COleDispatchDriver& object, DISPID id, long window);

inline CString ProfileName(COleDispatchDriver& profile) { return GetText(profile, kProfileName); }
inline CString OutlookVersionText(COleDispatchDriver& session) { return GetText(session, kSessionOutlookVersionText); }
inline CString StoreName(COleDispatchDriver& store) { return GetText(store, kStoreName); }
inline CString MessageHtmlBody(COleDispatchDriver& message) { return GetText(message, kMessageHtmlBody); }
inline CString MessageClass(COleDispatchDriver& message) { return GetText(message, kMessageClass); }
inline CString FolderName(COleDispatchDriver& folder) { return GetText(folder, kFolderName); }
inline CString NameListDefaultName(COleDispatchDriver& names) { return GetText(names, kNameListDefaultName); }
CString NameListNameAt(COleDispatchDriver& names, long index);

inline LPDISPATCH SessionStores(COleDispatchDriver& session) { return GetDispatch(session, kSessionStores); }
inline LPDISPATCH StoresDefaultStore(COleDispatchDriver& stores) { return GetDispatch(stores, kStoresDefaultStore); }
inline LPDISPATCH StoreRootFolder(COleDispatchDriver& store) { return GetDispatch(store, kStoreRootFolder); }
inline LPDISPATCH FolderSubfolders(COleDispatchDriver& folder) { return GetDispatch(folder, kFolderSubfolders); }

LPDISPATCH SessionOpenPstFile(COleDispatchDriver& session, const CString& path, long format,
                              const CString& displayName, const CString& password);
LPDISPATCH StoresItem(COleDispatchDriver& stores, long index);
// The item at a 1-based index of a collection whose item member takes one VARIANT index
// (Folders.Item is a method, Profiles.Item a property get).
LPDISPATCH CollectionItem(COleDispatchDriver& collection, DISPID id, WORD callKind, long index);
// The name (member nameId) of the item at a 1-based index, each call guarded: "" when the item or its
// name cannot be read, a dispatch failure's text going to *errorText (dropped when null). The item
// is released again.
CString CollectionItemName(COleDispatchDriver& collection, DISPID id, WORD callKind, long index, DISPID nameId,
                           CString* errorText);
LPDISPATCH StoreOpenStoreForKey(COleDispatchDriver& store, LPDISPATCH key, long code);

// RDOSession.LogonProfile with the profile name, an empty password, 1, 1, the window and 1.
void SessionLogonProfile(COleDispatchDriver& session, const CString& profileName, long window);
void SessionLogonHostedMailbox(COleDispatchDriver& session, const CString& user, const CString& password);
// Items.Add with the message class "IPM.NOTE": a new unsaved message.
LPDISPATCH ItemsAddNote(COleDispatchDriver& items);
// Message.Import of a file of the given type (1024 an .eml file, 1030 for the preview).
void MessageImport(COleDispatchDriver& message, const CString& path, long type);
void MessageSaveAs(COleDispatchDriver& message, const CString& path, long type);
int FoldersCount(COleDispatchDriver& folders);
void MessageNoteFlagOn(COleDispatchDriver& message);

// The session's default store, read through RDOSession.Stores and Stores.DefaultStore.
LPDISPATCH SessionDefaultStore(COleDispatchDriver& session);

// Whether a message class after an import asks for the note flag: empty, or a note or post.
bool ClassWantsNoteFlag(const CString& messageClass);

} // namespace rdo
