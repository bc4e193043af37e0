// Entry points of rdostandin.dll: class objects, registration, and the exported test controls.
#include <windows.h>
#include <objbase.h>
#include <new>

#include "standins/StandinControl.h"
#include "standins/model/StoreModel.h"
#include "standins/server/ProfileObjects.h"
#include "standins/server/SessionObjects.h"
#include "standins/server/StandinState.h"

using namespace standin;

namespace {

// These must be the same ids as the STANDIN_CLSID texts that DllRegisterServer writes: COM finds
// the DLL through the text key and then passes the binary id to DllGetClassObject.
const CLSID kClsidSession = {0xC05E5B57, 0x69CF, 0x452D, {0xBB, 0xDB, 0x57, 0xEA, 0x5A, 0xFF, 0x29, 0xC6}};
const CLSID kClsidProfiles = {0xE9B285EE, 0x2908, 0x41E1, {0xA6, 0x25, 0x41, 0x2B, 0x82, 0xB8, 0xD3, 0xF4}};

// Set in DllMain and read by RegisterClass. A null handle would make GetModuleFileNameW return the
// path of the host program instead of this DLL.
HMODULE g_module = nullptr;

// Class object of one of the two creatable classes.
class ClassFactory final : public IClassFactory
{
public:
    explicit ClassFactory(bool profiles) : profiles_(profiles) {}
    virtual ~ClassFactory() = default;

    // Answers for two interfaces and sets *ppv to null for others, as COM requires. The AddRef
    // belongs to the caller, who must release it.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    // Checks for a planned failure before it builds anything, then creates the object under the
    // state lock and hands it out through QueryInterface. A failed creation is not written to the
    // call log, because the log entry comes after both early exits.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // A rule set through StandinFailMember with kind "RDOSession" or "Profiles" and member
        // "Create" takes effect here. Its mode and description are not used: a match gives
        // REGDB_E_CLASSNOTREG, as if the class were not registered.
        FailureRule rule;
        if (TakeFailure(profiles_ ? L"Profiles" : L"RDOSession", L"Create", L"", rule))
            return REGDB_E_CLASSNOTREG;
        DispatchObject* object = nullptr;
        // C++ exceptions must not cross the COM boundary, so anything thrown during creation
        // becomes an HRESULT. The lock ends with this block, before the call log is written.
        try {
            StateLock hold;
            // The two pointer types have no common type of their own, so one branch is cast to the
            // base class and the other converts to it.
            object = profiles_ ? static_cast<DispatchObject*>(Create<Profiles>()) : Create<Session>();
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        AppendCallLog(profiles_ ? L"Create(ProfMan.Profiles)" : L"Create(Redemption.RDOSession)");
        // QueryInterface takes the caller's reference and Release drops the one from creation. If
        // the interface is not supported, that Release destroys the object.
        HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    // Starts at 1 for the creator; DllGetClassObject gives up that reference after its
    // QueryInterface.
    LONG refs_ = 1;
    bool profiles_;
};

// Creates the key when it is missing and overwrites the value when it exists. A null name writes
// the key's default value.
bool SetKey(HKEY parent, const std::wstring& path, const wchar_t* name, const std::wstring& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and must include the terminator for REG_SZ: "Apartment" has 9
    // characters, so (9 + 1) * 2 = 20 bytes.
    LONG rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// Writes both directions of the lookup, CLSID to ProgID and ProgID to CLSID, so clients can create
// the class by either. The chain of && stops at the first key that cannot be written.
bool RegisterClass(const wchar_t* clsidText, const wchar_t* progId, const wchar_t* description)
{
    wchar_t path[MAX_PATH];
    if (!GetModuleFileNameW(g_module, path, MAX_PATH))
        return false;
    std::wstring clsidKey = std::wstring(L"CLSID\\") + clsidText;
    return SetKey(HKEY_CLASSES_ROOT, clsidKey, nullptr, description) &&
           SetKey(HKEY_CLASSES_ROOT, clsidKey + L"\\InprocServer32", nullptr, path) &&
           SetKey(HKEY_CLASSES_ROOT, clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
           SetKey(HKEY_CLASSES_ROOT, clsidKey + L"\\ProgID", nullptr, progId) &&
           SetKey(HKEY_CLASSES_ROOT, progId, nullptr, description) &&
           SetKey(HKEY_CLASSES_ROOT, std::wstring(progId) + L"\\CLSID", nullptr, clsidText);
}

void UnregisterClass(const wchar_t* clsidText, const wchar_t* progId)
{
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + clsidText).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, progId);
}

// Returns the full text length without the terminator, even when the copy is cut short. "abcdefg"
// with cch 5 copies "abcd" plus the terminator and returns 7, so a caller can pass a null buffer
// to learn the size and then call again with at least that plus 1.
int CopyOut(const std::wstring& text, wchar_t* buf, int cch)
{
    if (buf && cch > 0) {
        size_t n = text.size() < static_cast<size_t>(cch - 1) ? text.size() : static_cast<size_t>(cch - 1);
        wmemcpy(buf, text.data(), n);
        buf[n] = 0;
    }
    return static_cast<int>(text.size());
}

// Turns a null argument into an empty string, since building a std::wstring from a null pointer is
// undefined.
std::wstring Text(const wchar_t* s)
{
    return s ? s : L"";
}

// Adds the optional archive and public stores beside an account directory.
bool AddExtraStores(const std::wstring& accountDir, const std::wstring& publicDir, const std::wstring& owner, int flags)
{
    bool ok = true;
    if (flags & STANDIN_WITH_ARCHIVE)
        ok = ok && (IsStore(JoinPath(accountDir, L"archive")) ||
                    CreateStore(JoinPath(accountDir, L"archive"), L"Archive Mailbox - " + owner, 0));
    if (flags & STANDIN_WITH_PUBLIC)
        ok = ok && (IsStore(publicDir) || CreateStore(publicDir, L"Public Folders", 5));
    return ok;
}

} // namespace

// Does no more than keep the handle, because little is allowed under the loader lock. Thread
// notifications are turned off as they are not used.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// One factory class serves both ids, and the flag passed to it decides what CreateInstance builds.
// The nothrow new keeps an allocation failure from throwing into COM.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    bool profiles = IsEqualCLSID(clsid, kClsidProfiles);
    if (!profiles && !IsEqualCLSID(clsid, kClsidSession))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) ClassFactory(profiles);
    if (!factory)
        return E_OUTOFMEMORY;
    HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

// The state lives for the whole process: tests read it after the last object is gone.
STDAPI DllCanUnloadNow()
{
    return S_FALSE;
}

// Writing under HKEY_CLASSES_ROOT usually needs elevated rights, yet any failure is reported as
// E_ACCESSDENIED, whatever its cause.
STDAPI DllRegisterServer()
{
    bool ok = RegisterClass(STANDIN_CLSID_SESSION_TEXT, L"Redemption.RDOSession", L"Stand-in RDO session") &&
              RegisterClass(STANDIN_CLSID_PROFILES_TEXT, L"ProfMan.Profiles", L"Stand-in profile manager");
    return ok ? S_OK : E_ACCESSDENIED;
}

STDAPI DllUnregisterServer()
{
    UnregisterClass(STANDIN_CLSID_SESSION_TEXT, L"Redemption.RDOSession");
    UnregisterClass(STANDIN_CLSID_PROFILES_TEXT, L"ProfMan.Profiles");
    return S_OK;
}

extern "C" {

int __cdecl StandinReset(const wchar_t* rootDir)
{
    ResetState(rootDir);
    return 1;
}

int __cdecl StandinRoot(wchar_t* buf, int cch)
{
    return CopyOut(CurrentRoot(), buf, cch);
}

// Builds a rule and queues it with AddFailure. Kind and member are required; a null description is
// told apart from an empty one by hasDescription, and a negative times is stored as 0.
int __cdecl StandinFailMemberEx(const wchar_t* objectKind, const wchar_t* member, int mode,
                                const wchar_t* description, int times, const wchar_t* argContains)
{
    if (!objectKind || !member)
        return 0;
    FailureRule rule;
    rule.kind = objectKind;
    rule.member = member;
    rule.mode = mode;
    rule.hasDescription = description != nullptr;
    rule.description = Text(description);
    rule.remaining = times > 0 ? times : 0;
    rule.argContains = Text(argContains);
    AddFailure(rule);
    return 1;
}

// Shorthand for the raising mode with times 0 and no filter on the arguments.
int __cdecl StandinFailMember(const wchar_t* objectKind, const wchar_t* member, const wchar_t* description)
{
    return StandinFailMemberEx(objectKind, member, STANDIN_FAIL_RAISE, description, 0, nullptr);
}

void __cdecl StandinClearFailures()
{
    ClearFailures();
}

int __cdecl StandinCallLog(wchar_t* buf, int cch)
{
    return CopyOut(CallLogText(), buf, cch);
}

void __cdecl StandinClearCallLog()
{
    ClearCallLog();
}

int __cdecl StandinMalformedCount()
{
    return MalformedCount();
}

int __cdecl StandinObjectCount()
{
    return LiveObjects();
}

void __cdecl StandinSetOutlookVersion(const wchar_t* version)
{
    SetOutlookVersion(version);
}

int __cdecl StandinSetOption(const wchar_t* name, const wchar_t* value)
{
    if (!name)
        return 0;
    SetOption(name, value);
    return 1;
}

// Returns 0 for a null name or one already taken. The extra stores go inside the profile
// directory, where Session::LogonProfile looks for "archive" and "public".
int __cdecl StandinAddProfile(const wchar_t* name, int isDefault, int storeFlags)
{
    std::wstring root = CurrentRoot();
    if (!name || !FindProfile(root, name).empty())
        return 0;
    std::wstring dir = CreateProfile(root, name, isDefault != 0);
    return !dir.empty() && AddExtraStores(dir, JoinPath(dir, L"public"), name, storeFlags);
}

int __cdecl StandinAddProfileAccount(const wchar_t* profile, const wchar_t* user, const wchar_t* password,
                                     const wchar_t* server)
{
    std::wstring dir = FindProfile(CurrentRoot(), Text(profile));
    return !dir.empty() && AddProfileAccount(dir, Text(user), Text(password), Text(server));
}

// Builds the same layout that Session::LogonMailbox reads: exchange\server\mailboxes\mailbox for
// the account, and one "public" directory per server.
int __cdecl StandinAddExchangeMailbox(const wchar_t* server, const wchar_t* mailbox, int storeFlags)
{
    std::wstring srv = Text(server), mbx = Text(mailbox);
    // Both names become path components, so they are checked before any path is built from them.
    if (!IsSafeComponent(srv) || !IsSafeComponent(mbx))
        return 0;
    std::wstring serverDir = JoinPath(JoinPath(CurrentRoot(), L"exchange"), srv);
    std::wstring accountDir = JoinPath(JoinPath(serverDir, L"mailboxes"), mbx);
    if (IsStore(JoinPath(accountDir, L"mailbox")))
        return 0;
    return CreateStore(JoinPath(accountDir, L"mailbox"), L"Mailbox - " + mbx, 0) &&
           AddExtraStores(accountDir, JoinPath(serverDir, L"public"), mbx, storeFlags);
}

// Returns 0 when the mailbox exists, leaving its password as it was. The hash goes to
// password.hash as UTF-8, which is how Session::LogonHosted reads it back.
int __cdecl StandinAddHostedMailbox(const wchar_t* user, const wchar_t* password, int storeFlags)
{
    std::wstring name = Text(user);
    if (!IsSafeComponent(name))
        return 0;
    std::wstring accountDir = JoinPath(JoinPath(CurrentRoot(), L"hosted"), name);
    if (IsStore(JoinPath(accountDir, L"mailbox")))
        return 0;
    return CreateStore(JoinPath(accountDir, L"mailbox"), L"Mailbox - " + name, 0) &&
           WriteFileBytes(JoinPath(accountDir, L"password.hash"), WideToUtf8(PasswordHash(Text(password)))) &&
           AddExtraStores(accountDir, JoinPath(accountDir, L"public"), name, storeFlags);
}

// The parent must hold a folder.ini, or the call returns 0 and leaves outDir untouched. If
// creation fails, outDir receives an empty string. The result is 1 or 0, not a length, so a path
// cut short by cch is not visible in it.
int __cdecl StandinAddFolder(const wchar_t* parentDir, const wchar_t* name, const wchar_t* folderClass,
                             wchar_t* outDir, int cch)
{
    if (!parentDir || !FileExists(JoinPath(parentDir, L"folder.ini")))
        return 0;
    std::wstring dir = CreateSubfolder(parentDir, Text(name), folderClass ? folderClass : L"IPF.Note");
    CopyOut(dir, outDir, cch);
    return dir.empty() ? 0 : 1;
}

// Returns the path length, or 0 with an emptied buffer when the folder is not found.
int __cdecl StandinFolderDir(const wchar_t* storeOrPst, const wchar_t* namePath, wchar_t* buf, int cch)
{
    std::wstring dir = FolderByNamePath(Text(storeOrPst), Text(namePath));
    return dir.empty() ? (CopyOut(L"", buf, cch), 0) : CopyOut(dir, buf, cch);
}

int __cdecl StandinStoreTree(const wchar_t* storeOrPst, wchar_t* buf, int cch)
{
    return CopyOut(StoreTreeText(Text(storeOrPst)), buf, cch);
}

} // extern "C"
