// Test control of the stand-in Outlook automation server (rdostandin.dll) and its on-disk store model.
#pragma once
#include <windows.h>

/*
  The stand-in serves "Redemption.RDOSession" and "ProfMan.Profiles" from rdostandin.dll, registered
  only in the build tree's own Wine prefix. Tests run in the same process as the in-process server,
  so the functions below (exported, undecorated, __cdecl) reach the very globals the COM objects use.

  How a test gets at them: call StandinApi::Load() (below). It reads the registered InprocServer32
  path of the session class and loads exactly that file, so the test and COM share one module
  instance. Do not link an import library: a second copy of the DLL would have its own state.

  Store root: StandinReset(dir) chooses it; StandinReset(nullptr) takes %LX_STANDIN_ROOT%, else
  %TEMP%\rdostandin. Nothing is ever deleted by the stand-in; tests pass a fresh scratch folder.
  For runs of the program itself, root\control.ini is read whenever the root is chosen:
    [Control] OutlookVersion=<text>, ArchiveByKey=0|1, PublicByKey=0|1, RelatedPublic=0|1
    [Fail]    Kind.Member=<description>   (every call of that member raises)
  and every logged call is also appended to root\calls.log (UTF-8).

  Layout under the root (every .ini is UTF-16 with a BOM, readable with GetPrivateProfileStringW):
    profiles\pNNNN\profile.ini      [Profile] Name, Default (0/1), Accounts (count),
                                    AccountN.User, AccountN.Server, AccountN.PasswordHash
    profiles\pNNNN\mailbox\         the profile's mailbox store (present once it has an account)
    profiles\pNNNN\archive\ ...\public\   optional archive / public-folder stores
    exchange\<server>\mailboxes\<mailbox>\mailbox\  (and \archive\) stores of one mailbox
    exchange\<server>\public\       the server's public-folder store (Kind 5)
    hosted\<user>\password.hash     salted hash of the password (never the password)
    hosted\<user>\mailbox\ archive\ public\   stores of a hosted or Office 365 mailbox
    stores\sNNNN\                   the data of a PST file
    sessionstore\                  "Default Store": the default store of a session without a logon
                                    that was readied for a PST (PreLogonFlag TRUE or OpenPstFile)
  Password hashes are "sha256:<salt hex>:<hex SHA-256 of salt bytes + UTF-8 password>", a new
  random salt each; "" means no password.
  A PST file at the path the engine asked for is a small UTF-16 .ini manifest:
    [Pst] Magic=RDOSTANDIN-PST, Format (2 Unicode, 3 ANSI), DisplayName, PasswordHash, StoreDir
  Opening an existing PST that has a password raises unless the same password is given.
  A store directory:
    store.ini  [Store] Name, Kind (5 public, else 0), MessageRoot (relative folder dir)
    root\      the top folder; root\f0001\ is the message root ("Top of Personal Folders",
               or "IPM_SUBTREE" in a public store) holding "Deleted Items"
  A folder directory: folder.ini [Folder] Name (as given), Class (e.g. IPF.Note), Saved (0/1 after
  Folder.Save); subfolders are fNNNN\ directories in creation order.
  A saved message: mNNNNNN.eml (the imported bytes, unchanged) and mNNNNNN.ini
    [Message] Class, Subject, From (encoded words decoded), NoteFlag (0/1), SkippedLeadingLines,
    ImportType, Unread (1). Message.Discard drops what was not saved; Message.Delete (DISPID 0x39)
    removes the saved copy.
  Logons: LogonProfile needs a profile (""= the default one); LogonMailboxOnServer needs
  exchange\<server>\mailboxes\<mailbox>\mailbox; LogonHostedMailbox needs hosted\<user> and the password
  whose hash is stored there, else it raises "logon failed". A logon's stores are its mailbox (the
  default store), then the public store, then the archive, each when present.

  Call log: one line per Invoke, "Kind.Member(arg, arg)" for gets and methods, "Kind.Member=value"
  for puts; strings quoted, numbers decimal, flags TRUE/FALSE, objects <Kind> or <null>, passwords
  ***; each object made by a class factory adds "Create(<ProgID>)". Malformed calls (unknown DISPID
  or name, wrong call kind, argument count or type) are logged as "MALFORMED Kind ..." and counted;
  the engine swallows such failures, so tests assert 0.

  Dialogs are not shown: Accounts.ShowNewAccountDialog adds an account "New Account" (and the
  mailbox store), Accounts.ShowEditDialog changes nothing. Profiles.Remove moves the profile's
  folder to profiles\removed-<tick>-pNNNN.
*/

// Class identifiers of the stand-in's two creatable classes.
#define STANDIN_CLSID_SESSION_TEXT L"{C05E5B57-69CF-452D-BBDB-57EA5AFF29C6}"
#define STANDIN_CLSID_PROFILES_TEXT L"{E9B285EE-2908-41E1-A625-412B82B8D3F4}"

// Stream names inside a .msg written by Message.SaveAs (suffix 001F for type 9, 001E for type 3).
#define STANDIN_MSG_CLASS_STREAM L"__substg1.0_001A"
#define STANDIN_MSG_SUBJECT_STREAM L"__substg1.0_0037"
#define STANDIN_MSG_BODY_STREAM L"__substg1.0_1000"
#define STANDIN_MSG_MIME_STREAM L"__mime_source"

// Stores that a seeding call adds beside the mailbox.
#define STANDIN_WITH_ARCHIVE 1
#define STANDIN_WITH_PUBLIC 2

// How a chosen member fails (StandinFailMemberEx).
#define STANDIN_FAIL_RAISE 0    // DISP_E_EXCEPTION with the description
#define STANDIN_FAIL_EMPTY 1    // succeeds doing nothing; object results are an empty VT_DISPATCH
#define STANDIN_FAIL_HRESULT 2  // E_FAIL without exception info (not counted as malformed)
#define STANDIN_FAIL_RAISE_DENIED 3 // DISP_E_EXCEPTION whose exception info gives E_ACCESSDENIED and the description

#ifdef __cplusplus
extern "C" {
#endif

// Chooses the store root (nullptr: environment or default) and clears the call log, the malformed
// count, failures and options. Returns 1.
typedef int(__cdecl* StandinResetFn)(const wchar_t* rootDir);
// Copies the current root into buf; returns its length.
typedef int(__cdecl* StandinRootFn)(wchar_t* buf, int cch);
// Every call of objectKind.member raises DISP_E_EXCEPTION with the description.
typedef int(__cdecl* StandinFailMemberFn)(const wchar_t* objectKind, const wchar_t* member,
                                          const wchar_t* description);
// As above with a mode (STANDIN_FAIL_*), a count (0 = every call, n = the next n matching calls)
// and an optional text that the call's logged argument list must contain (nullptr = any).
typedef int(__cdecl* StandinFailMemberExFn)(const wchar_t* objectKind, const wchar_t* member, int mode,
                                            const wchar_t* description, int times, const wchar_t* argContains);
// Member "Create" of kind "RDOSession" or "Profiles" makes the object's creation fail with
// REGDB_E_CLASSNOTREG (mode and description are then not used).
typedef void(__cdecl* StandinClearFailuresFn)(void);
// Copies the call log into buf (lines end in "\n", truncated to fit); returns the full length.
typedef int(__cdecl* StandinCallLogFn)(wchar_t* buf, int cch);
typedef void(__cdecl* StandinClearCallLogFn)(void);
typedef int(__cdecl* StandinMalformedCountFn)(void);
// Number of stand-in COM objects alive now (to check that callers release what they get).
typedef int(__cdecl* StandinObjectCountFn)(void);
// Text of RDOSession.OutlookVersionText (default "16.0.0.0"); nullptr restores the default.
typedef void(__cdecl* StandinSetOutlookVersionFn)(const wchar_t* version);
// Other switches, value "0" or "1":
//   "ArchiveByKey"  Store.OpenStoreForKey finds the archive (default 1)
//   "PublicByKey"   RDOSession.OpenStoreForKey finds the public store (default 1)
//   "RelatedPublic" Store.RelatedPublicStore finds the public store (default 1)
//   "DiskSpace"     the disk takes what the stand-in writes (default 1); at 0 Message.Save raises "The message
//                   could not be saved." with HRESULT_FROM_WIN32(ERROR_DISK_FULL) and Message.SaveAs raises
//                   "The file "<path>" could not be written." with STG_E_MEDIUMFULL, as on a full disk
//   "PstDiskSpace"  the disk takes a new PST (default 1); at 0 RDOSession.OpenPstFile raises "The PST file
//                   "<path>" could not be created." with HRESULT_FROM_WIN32(ERROR_DISK_FULL) for a PST it would
//                   create, as on a full disk
//   "MediumFullCode" (default 1) at 0 the full disk's Message.SaveAs and RDOSession.OpenPstFile raise with
//                   STG_E_WRITEFAULT instead, as Wine's storage answers
// A failed write of a message or a new PST raises with the system's error as the exception's code (scode); other
// business failures give DISP_E_EXCEPTION there.
typedef int(__cdecl* StandinSetOptionFn)(const wchar_t* name, const wchar_t* value);
// Seeding. Each returns 1 on success, 0 when it already exists or cannot be written.
typedef int(__cdecl* StandinAddProfileFn)(const wchar_t* name, int isDefault, int storeFlags);
// Adds an account (and the mailbox store, when missing) to a profile; only a hash of the password is kept.
typedef int(__cdecl* StandinAddProfileAccountFn)(const wchar_t* profile, const wchar_t* user,
                                                 const wchar_t* password, const wchar_t* server);
typedef int(__cdecl* StandinAddExchangeMailboxFn)(const wchar_t* server, const wchar_t* mailbox, int storeFlags);
typedef int(__cdecl* StandinAddHostedMailboxFn)(const wchar_t* user, const wchar_t* password, int storeFlags);
// Adds a subfolder to a folder directory; its directory goes to outDir. Returns 1 on success.
typedef int(__cdecl* StandinAddFolderFn)(const wchar_t* parentDir, const wchar_t* name,
                                         const wchar_t* folderClass, wchar_t* outDir, int cch);
// The directory of a folder reached from a store directory (or a PST path) by names joined with "/",
// starting below the top folder (e.g. L"Top of Personal Folders/Inbox"); returns its length, 0 if none.
typedef int(__cdecl* StandinFolderDirFn)(const wchar_t* storeOrPst, const wchar_t* namePath, wchar_t* buf, int cch);
// The folder tree of a store directory or PST path, with classes, message counts and subjects;
// returns the full length. The storetree tool prints the same text.
typedef int(__cdecl* StandinStoreTreeFn)(const wchar_t* storeOrPst, wchar_t* buf, int cch);

#ifdef __cplusplus
}

// The control functions of the registered stand-in, loaded from the registered path.
struct StandinApi
{
    HMODULE module = nullptr;
    StandinResetFn Reset = nullptr;
    StandinRootFn Root = nullptr;
    StandinFailMemberFn FailMember = nullptr;
    StandinFailMemberExFn FailMemberEx = nullptr;
    StandinClearFailuresFn ClearFailures = nullptr;
    StandinCallLogFn CallLog = nullptr;
    StandinClearCallLogFn ClearCallLog = nullptr;
    StandinMalformedCountFn MalformedCount = nullptr;
    StandinObjectCountFn ObjectCount = nullptr;
    StandinSetOutlookVersionFn SetOutlookVersion = nullptr;
    StandinSetOptionFn SetOption = nullptr;
    StandinAddProfileFn AddProfile = nullptr;
    StandinAddProfileAccountFn AddProfileAccount = nullptr;
    StandinAddExchangeMailboxFn AddExchangeMailbox = nullptr;
    StandinAddHostedMailboxFn AddHostedMailbox = nullptr;
    StandinAddFolderFn AddFolder = nullptr;
    StandinFolderDirFn FolderDir = nullptr;
    StandinStoreTreeFn StoreTree = nullptr;

    // Loads the DLL registered for the session class; false when it is not registered or incomplete.
    bool Load()
    {
        wchar_t path[MAX_PATH] = {};
        LONG cb = sizeof(path);
        if (RegQueryValueW(HKEY_CLASSES_ROOT, L"CLSID\\" STANDIN_CLSID_SESSION_TEXT L"\\InprocServer32", path, &cb) !=
            ERROR_SUCCESS)
            return false;
        module = LoadLibraryW(path);
        if (!module)
            return false;
        Bind(Reset, "StandinReset");
        Bind(Root, "StandinRoot");
        Bind(FailMember, "StandinFailMember");
        Bind(FailMemberEx, "StandinFailMemberEx");
        Bind(ClearFailures, "StandinClearFailures");
        Bind(CallLog, "StandinCallLog");
        Bind(ClearCallLog, "StandinClearCallLog");
        Bind(MalformedCount, "StandinMalformedCount");
        Bind(ObjectCount, "StandinObjectCount");
        Bind(SetOutlookVersion, "StandinSetOutlookVersion");
        Bind(SetOption, "StandinSetOption");
        Bind(AddProfile, "StandinAddProfile");
        Bind(AddProfileAccount, "StandinAddProfileAccount");
        Bind(AddExchangeMailbox, "StandinAddExchangeMailbox");
        Bind(AddHostedMailbox, "StandinAddHostedMailbox");
        Bind(AddFolder, "StandinAddFolder");
        Bind(FolderDir, "StandinFolderDir");
        Bind(StoreTree, "StandinStoreTree");
        return Reset && StoreTree;
    }

private:
    template <class F> void Bind(F& fn, const char* name)
    {
        fn = reinterpret_cast<F>(GetProcAddress(module, name));
    }
};
#endif
