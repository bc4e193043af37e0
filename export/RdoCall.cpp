// Guarded late-bound calls into the Outlook automation library.
#include "export/RdoCall.h"

namespace rdo {

namespace {

constexpr UINT kMessageBufferChars = 500;

} // namespace

// A VT_I4 variant owns no memory, so the destructor's VariantClear has nothing to free here.
Arg::Arg(long value)
{
    VariantInit(&m_value);
    m_value.vt = VT_I4;
    m_value.lVal = value;
}

// The variant owns its own BSTR copy, freed by the destructor, so the source text need not outlive
// the constructor. A null pointer is sent as an empty string.
Arg::Arg(const wchar_t* text)
{
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocString(text ? text : L"");
}

Arg::Arg(LPDISPATCH borrowed)
{
    // The object stays the caller's: no reference is taken, and none is released.
    VariantInit(&m_value);
    m_value.vt = VT_DISPATCH;
    m_value.pdispVal = borrowed;
}

// VariantClear would release the object of a VT_DISPATCH variant. The constructor took no
// reference, so that release would take away the caller's.
Arg::~Arg()
{
    if (m_value.vt != VT_DISPATCH)
        VariantClear(&m_value);
}

// Takes over the exception: it is deleted here and the caller must not touch it afterwards.
// ComErrorText, in contrast, leaves its exception to the caller.
CString DispatchErrorText(COleDispatchException* e)
{
    if (!e)
        return CString();
    TCHAR buffer[kMessageBufferChars] = {};
    e->GetErrorMessage(buffer, kMessageBufferChars);
    e->Delete();
    return CString(buffer);
}

// DISP_E_EXCEPTION and E_FAIL only say that something failed, so they do not count as naming a
// cause; success codes do not either.
bool IsDistinctErrorCode(SCODE code)
{
    return FAILED(code) && code != DISP_E_EXCEPTION && code != E_FAIL;
}

// The same condition arrives in several forms: as a storage code, as one of two Win32 errors
// wrapped in an HRESULT, or as the store's MAPI code.
bool IsDiskFullCode(SCODE code)
{
    // MAPI_E_NOT_ENOUGH_DISK: the message store's own word for it.
    const SCODE kMapiNotEnoughDisk = static_cast<SCODE>(0x8004010DL);
    return code == STG_E_MEDIUMFULL || code == HRESULT_FROM_WIN32(ERROR_DISK_FULL) ||
           code == HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL) || code == kMapiNotEnoughDisk;
}

// Answers whether a failure could be a failed write, not whether the disk is full. SaveFailureCode
// combines this with the free space before it blames the disk.
bool IsWriteErrorCode(SCODE code)
{
    if (!FAILED(code))
        return false;
    // E_FAIL names no cause at all, so a failed write cannot be ruled out and it counts as one.
    if (code == E_FAIL || IsDiskFullCode(code))
        return true;
    // MAPI_E_DISK_ERROR: the message store could not write.
    if (code == static_cast<SCODE>(0x80040116L))
        return true;
    // Beyond the codes accepted above, only storage and Win32 failures can qualify.
    // DISP_E_EXCEPTION, for instance, belongs to the dispatch facility and ends here with false.
    const int facility = HRESULT_FACILITY(code);
    if (facility != FACILITY_STORAGE && facility != FACILITY_WIN32)
        return false;
    // Codes that name another cause: the place, the name, the access, memory or another program's hold.
    static const DWORD kOtherCauses[] = {ERROR_INVALID_FUNCTION,  ERROR_FILE_NOT_FOUND,      ERROR_PATH_NOT_FOUND,
                                         ERROR_ACCESS_DENIED,     ERROR_NOT_ENOUGH_MEMORY,   ERROR_OUTOFMEMORY,
                                         ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION,      ERROR_FILE_EXISTS,
                                         ERROR_ALREADY_EXISTS,    ERROR_INVALID_NAME,        ERROR_INVALID_PARAMETER,
                                         ERROR_BAD_PATHNAME,      ERROR_FILENAME_EXCED_RANGE};
    // Only the low 16 bits are compared, so one table serves both facilities: 0x80030005 from the
    // storage and 0x80070005 from Win32 both give 5, access denied.
    const DWORD detail = HRESULT_CODE(code);
    for (DWORD other : kOtherCauses) {
        if (detail == other)
            return false;
    }
    // The storage's own codes that name another cause than writing.
    return code != STG_E_INVALIDNAME && code != STG_E_FILEALREADYEXISTS && code != STG_E_INVALIDPOINTER &&
           code != STG_E_INVALIDFLAG && code != STG_E_INSUFFICIENTMEMORY;
}

// The comparison is strict: exactly as much free space as needed is still enough. The all-ones
// value that FreeBytesForFile gives for an unknown volume is never below any need.
bool IsSpaceNearlyGone(ULONGLONG freeBytes, ULONGLONG neededBytes)
{
    return freeBytes < neededBytes;
}

ULONGLONG SpaceNeededToSave(ULONGLONG sourceBytes)
{
    // What a saved message may take beside its source (its properties and a converted copy of its text), and
    // a margin the volume's own records use.
    const ULONGLONG kMarginBytes = 1024 * 1024;
    // A source of 3,000,000 bytes needs 6,000,000 + 1,048,576 = 7,048,576 bytes. A source of 0,
    // also the size FileBytes gives for an unreadable file, needs just the margin.
    return 2 * sourceBytes + kMarginBytes;
}

// When the free space cannot be found out, the largest possible number is returned, so a failed
// query never makes a failure look like a full disk.
ULONGLONG FreeBytesForFile(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    // The trailing backslash stays, because GetDiskFreeSpaceEx demands it for a UNC folder:
    // "C:\Out\a.msg" gives "C:\Out\". A bare file name has no folder and is answered as unknown.
    const CString folder = slash >= 0 ? path.Left(slash + 1) : CString();
    ULARGE_INTEGER available = {};
    if (folder.IsEmpty() || !::GetDiskFreeSpaceExW(folder, &available, nullptr, nullptr))
        return ~0ULL;
    // This is the amount available to the calling user, which under disk quotas can be less than
    // the volume's total free space.
    return available.QuadPart;
}

// A missing or unreadable file counts as 0 bytes, the same as an empty one. Importing deletes the
// source, so a caller that needs its size must ask beforehand.
ULONGLONG FileBytes(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.IsEmpty() || !::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return 0;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4,294,967,296.
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Turns a vague write failure into the full-disk code when space is short: E_FAIL with 500,000
// bytes free and 1,048,576 needed becomes STG_E_MEDIUMFULL. Codes that already say the disk is
// full keep their own value, and codes naming another cause pass through however little space is
// left.
SCODE SaveFailureCode(SCODE code, ULONGLONG freeBytes, ULONGLONG neededBytes)
{
    if (IsDiskFullCode(code) || !IsWriteErrorCode(code) || !IsSpaceNearlyGone(freeBytes, neededBytes))
        return code;
    return STG_E_MEDIUMFULL;
}

// Appends the cause to the library's text: "Cannot save." becomes "Cannot save: the disk is full."
// With any code other than a full-disk one the text comes back untouched.
CString FailureTextWithCode(const CString& text, SCODE code)
{
    if (!IsDiskFullCode(code))
        return text;
    CString said = text;
    said.Trim();
    // A text that says it already is left as it is.
    CString lower = said;
    // Lowering a copy makes the test ignore case while the returned text keeps its own. The 19 in
    // the next line is the length of ": the disk is full.", so a text already treated here is not
    // extended again.
    lower.MakeLower();
    if (lower == L"the disk is full." || lower.Right(19) == L": the disk is full.")
        return text;
    // Closing full stops go before the colon is added. A text made up of nothing but full stops
    // ends up empty and gets the standalone sentence.
    said.TrimRight(L'.');
    return said.IsEmpty() ? CString(L"The disk is full.") : said + L": the disk is full.";
}

// Does not delete the exception, because CreateObject passes one that lives on its stack. With
// null, the result is just the fixed ending.
CString ComErrorText(COleException* e)
{
    TCHAR buffer[kMessageBufferChars] = {};
    if (e)
        e->GetErrorMessage(buffer, kMessageBufferChars);
    CString text(buffer);
    // Line breaks must go before the full stops are trimmed: in "Failed.\r\n" the stop is only at
    // the end once the break is removed. Otherwise the appended text would follow a doubled stop.
    text.Remove(L'\n');
    text.Remove(L'\r');
    text.TrimRight(L'.');
    text += L". Please Verify outlook installed or not";
    return text;
}

// Afterwards the handle is empty whatever the object did, so callers may use it for cleanup
// without checking anything first. An empty handle is left alone.
void ReleaseDispatchQuietly(COleDispatchDriver& handle)
{
    if (!IsHeld(handle))
        return;
    Guarded(nullptr, [&] { handle.ReleaseDispatch(); });
    // A release that raised must still leave the handle empty.
    if (IsHeld(handle))
        handle.DetachDispatch();
}

// Takes over the caller's reference: AttachDispatch adds none, and TRUE makes the driver release
// it later. A null object merely empties the handle. When a getter is written as the argument, it
// runs before the old object is released, so if it raises, the handle keeps what it held.
void AssignDispatch(COleDispatchDriver& handle, LPDISPATCH object)
{
    ReleaseDispatchQuietly(handle);
    if (object)
        handle.AttachDispatch(object, TRUE);
}

int CountOccurrences(const CString& text, const CString& part)
{
    // An empty part would never move the search forward, so the loop must not start with one.
    if (text.IsEmpty() || part.IsEmpty())
        return 0;
    int count = 0;
    // Each search resumes behind the last match, so matches do not overlap: "aa" in "aaaa" is
    // found at 0 and 2 and counts as 2.
    for (int at = text.Find(part); at >= 0; at = text.Find(part, at + part.GetLength()))
        ++count;
    return count;
}

bool IsOnlineProfile(const CString&)
{
    return true;
}

CString Trimmed(const CString& text)
{
    CString copy(text);
    copy.Trim();
    return copy;
}

// A failure is reported by the return value and errorText, never by an exception. On success
// errorText is left as it was.
bool CreateObject(COleDispatchDriver& handle, LPCTSTR progId, CString* errorText)
{
    COleException failure;
    BOOL created = FALSE;
    try {
        created = handle.CreateDispatch(progId, &failure);
    } catch (CException* e) {
        // The caught exception is only freed; the text below is built from the failure object in
        // every case.
        e->Delete();
    } catch (...) {
    }
    if (created && IsHeld(handle))
        return true;
    CString text = ComErrorText(&failure);
    if (errorText)
        *errorText = text;
    return false;
}

const wchar_t kSessionProgId[] = L"Redemption.RDOSession";
const wchar_t kProfilesProgId[] = L"ProfMan.Profiles";

bool CreateSession(COleDispatchDriver& session, CString* errorText)
{
    return CreateObject(session, kSessionProgId, errorText);
}

const wchar_t kFolderPathTag[] = L"<<MBOXTAG>>";

// The objects are released in the order given, and all of them before the session they came from.
// Every handle ends up empty, so calling this again does nothing.
void LogoffSession(std::initializer_list<COleDispatchDriver*> objects, COleDispatchDriver& session)
{
    for (COleDispatchDriver* object : objects)
        ReleaseDispatchQuietly(*object);
    if (!IsHeld(session))
        return;
    // A logoff that raises is ignored, so the session is still released below.
    Guarded(nullptr, [&] { CallVoid(session, kSessionLogoff); });
    ReleaseDispatchQuietly(session);
}

// InvokeHelper fills a CString, not a BSTR, for VT_BSTR, so there is no string to free. Like the
// other call wrappers below, this one lets a failure raise, and callers that must go on wrap it in
// Guarded.
CString GetText(COleDispatchDriver& object, DISPID id)
{
    CString result;
    object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
    return result;
}

long GetLong(COleDispatchDriver& object, DISPID id)
{
    long result = 0;
    object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

// The reference in the result belongs to the caller, who normally passes it straight to
// AssignDispatch. Null is possible without any exception.
LPDISPATCH GetDispatch(COleDispatchDriver& object, DISPID id)
{
    LPDISPATCH result = nullptr;
    object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, nullptr);
    return result;
}

LPDISPATCH CallDispatch(COleDispatchDriver& object, DISPID id)
{
    LPDISPATCH result = nullptr;
    object.InvokeHelper(id, DISPATCH_METHOD, VT_DISPATCH, &result, nullptr);
    return result;
}

void CallVoid(COleDispatchDriver& object, DISPID id)
{
    object.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

// Looks the dispatch id up at run time, for a method whose id is not at hand; the scratch
// message's "Delete" is called this way.
void CallVoidByName(COleDispatchDriver& object, LPCWSTR name)
{
    // The pointer is used directly below, so an empty handle has to be caught here. Raising lets a
    // Guarded caller see it as an ordinary failure.
    if (!object.m_lpDispatch)
        AfxThrowOleException(E_POINTER);
    DISPID id = DISPID_UNKNOWN;
    // GetIDsOfNames takes non-const strings but only reads them, so casting the const away is
    // harmless.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // An object without such a method raises just as a failed call would, so callers need a single
    // path for both.
    if (FAILED(hr))
        AfxThrowOleException(hr);
    CallVoid(object, id);
}

void PutBool(COleDispatchDriver& object, DISPID id, BOOL value)
{
    // VTS_BOOL takes a BOOL and MFC converts it to the automation form, so TRUE may be passed as
    // it is.
    static const BYTE params[] = VTS_BOOL;
    object.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, value);
}

void PutWindow(COleDispatchDriver& object, DISPID id, long window)
{
    static const BYTE params[] = VTS_VARIANT;
    Arg windowArg(window);
    object.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, windowArg.Ptr());
}

CString NameListNameAt(COleDispatchDriver& names, long index)
{
    static const BYTE params[] = VTS_I4;
    CString result;
    names.InvokeHelper(kNameListNameAt, DISPATCH_METHOD, VT_BSTR, &result, params, index);
    return result;
}

LPDISPATCH SessionOpenPstFile(COleDispatchDriver& session, const CString& path, long format,
                              const CString& displayName, const CString& password)
{
    // The arguments travel as varargs, so the compiler cannot check them: number, order and kind
    // must match this list exactly. A VTS_VARIANT entry needs a pointer to a variant, and the Arg
    // objects must live until the call returns.
    static const BYTE params[] = VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    Arg formatArg(format);
    // An empty name or password, as passed for an existing PST, is sent as an empty string and not
    // left out.
    Arg nameArg(displayName.GetString());
    Arg passwordArg(password.GetString());
    Arg zeroArg(0L);
    LPDISPATCH result = nullptr;
    session.InvokeHelper(kSessionOpenPstFile, DISPATCH_METHOD, VT_DISPATCH, &result, params, path.GetString(),
                         formatArg.Ptr(), nameArg.Ptr(), passwordArg.Ptr(), zeroArg.Ptr());
    return result;
}

LPDISPATCH StoresItem(COleDispatchDriver& stores, long index)
{
    static const BYTE params[] = VTS_VARIANT VTS_VARIANT;
    Arg indexArg(index);
    Arg flagsArg(kStoresItemFlags);
    LPDISPATCH result = nullptr;
    stores.InvokeHelper(kStoresItem, DISPATCH_METHOD, VT_DISPATCH, &result, params, indexArg.Ptr(), flagsArg.Ptr());
    return result;
}

// callKind tells whether the collection offers its item as a property or as a method; the profile
// collection is read with DISPATCH_PROPERTYGET.
LPDISPATCH CollectionItem(COleDispatchDriver& collection, DISPID id, WORD callKind, long index)
{
    static const BYTE params[] = VTS_VARIANT;
    Arg indexArg(index);
    LPDISPATCH item = nullptr;
    collection.InvokeHelper(id, callKind, VT_DISPATCH, &item, params, indexArg.Ptr());
    return item;
}

// Fetching the item and reading its name are guarded separately, and the item is released in
// either case. An empty result can thus mean a missing item, a failed read or a name that really
// is empty.
CString CollectionItemName(COleDispatchDriver& collection, DISPID id, WORD callKind, long index, DISPID nameId,
                           CString* errorText)
{
    COleDispatchDriver item;
    Guarded(errorText, [&] { AssignDispatch(item, CollectionItem(collection, id, callKind, index)); });
    CString name;
    if (IsHeld(item))
        Guarded(errorText, [&] { name = GetText(item, nameId); });
    ReleaseDispatchQuietly(item);
    return name;
}

LPDISPATCH StoreOpenStoreForKey(COleDispatchDriver& store, LPDISPATCH key, long code)
{
    static const BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    // The key is only borrowed for the call; the caller still has to release it.
    Arg keyArg(key);
    Arg kindArg(kArchiveStoreKeyKind);
    Arg codeArg(code);
    LPDISPATCH result = nullptr;
    store.InvokeHelper(kStoreOpenStoreForKey, DISPATCH_METHOD, VT_DISPATCH, &result, params,
                       keyArg.Ptr(), kindArg.Ptr(), codeArg.Ptr());
    return result;
}

void SessionLogonProfile(COleDispatchDriver& session, const CString& profileName, long window)
{
    static const BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    Arg nameArg(profileName.GetString());
    Arg passwordArg(L"");
    // One variant serves three of the six positions; the window goes fifth.
    Arg one(1L);
    Arg windowArg(window);
    session.InvokeHelper(kSessionLogonProfile, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nameArg.Ptr(),
                         passwordArg.Ptr(), one.Ptr(), one.Ptr(), windowArg.Ptr(), one.Ptr());
}

void SessionLogonHostedMailbox(COleDispatchDriver& session, const CString& user, const CString& password)
{
    // The user name fills the first two positions and the password the third. The casts hand over
    // plain string pointers, which is what VTS_BSTR expects among varargs.
    static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_BSTR;
    session.InvokeHelper(kSessionLogonHostedMailbox, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                         static_cast<LPCTSTR>(user), static_cast<LPCTSTR>(user),
                         static_cast<LPCTSTR>(password));
}

// The new message's reference passes to the caller.
LPDISPATCH ItemsAddNote(COleDispatchDriver& items)
{
    static const BYTE params[] = VTS_VARIANT;
    Arg noteClass(L"IPM.NOTE");
    LPDISPATCH message = nullptr;
    items.InvokeHelper(kItemsAdd, DISPATCH_METHOD, VT_DISPATCH, &message, params, noteClass.Ptr());
    return message;
}

void MessageImport(COleDispatchDriver& message, const CString& path, long type)
{
    static const BYTE params[] = VTS_BSTR VTS_VARIANT;
    Arg typeArg(type);
    message.InvokeHelper(kMessageImport, DISPATCH_METHOD, VT_EMPTY, nullptr, params, path.GetString(), typeArg.Ptr());
}

// Returns nothing, so a failed save shows only as an exception. ConvertEmlToMsg relies on that to
// try the ANSI format after the Unicode one fails.
void MessageSaveAs(COleDispatchDriver& message, const CString& path, long type)
{
    static const BYTE params[] = VTS_BSTR VTS_VARIANT;
    Arg typeArg(type);
    message.InvokeHelper(kMessageSaveAs, DISPATCH_METHOD, VT_EMPTY, nullptr, params, path.GetString(), typeArg.Ptr());
}

int FoldersCount(COleDispatchDriver& folders)
{
    return static_cast<int>(GetLong(folders, kFoldersCount));
}

void MessageNoteFlagOn(COleDispatchDriver& message)
{
    PutBool(message, kMessageNoteFlag, TRUE);
}

LPDISPATCH SessionDefaultStore(COleDispatchDriver& session)
{
    // The collection is needed only for the lookup. The local driver releases it on return, and
    // also when the lookup raises; the returned store carries a reference of its own for the
    // caller.
    COleDispatchDriver stores;
    AssignDispatch(stores, SessionStores(session));
    if (!IsHeld(stores))
        return nullptr;
    return StoresDefaultStore(stores);
}

bool ClassWantsNoteFlag(const CString& messageClass)
{
    CString cls = Trimmed(messageClass);
    // A message whose class is empty or could not be read is treated as an ordinary note.
    if (cls.IsEmpty())
        return true;
    cls.MakeUpper();
    // Upper case has to come first, because Replace is case-sensitive. "IPF.Note" then becomes
    // "IPM.NOTE" and matches, as does a longer class such as "IPM.Note.SMIME"; "IPM.Appointment"
    // does not.
    cls.Replace(L"IPF.", L"IPM.");
    return cls.Find(L"IPM.NOTE") >= 0 || cls.Find(L"IPM.POST") >= 0;
}

} // namespace rdo
