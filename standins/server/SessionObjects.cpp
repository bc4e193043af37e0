// The session and what it leads to: stores, the profile name list and the accounts.
#include "standins/server/SessionObjects.h"

#include <algorithm>
#include <iterator>

#include "standins/model/StoreModel.h"
#include "standins/server/FolderObjects.h"
#include "standins/server/StandinState.h"

namespace standin {

namespace {

// The ids tie the rows to the cases in Session::Call, so change both together. A Put row without a
// case falls through to the default there and has no effect on the session.
const Member kSessionMembers[] = {
    {0x4, L"LogonProfile", CallKind::Method, "SSIIII", '-', 1},
    {0x5, L"LogonMailboxOnServer", CallKind::Method, "SS", '-', -1},
    {0x6002003E, L"LogonHostedMailbox", CallKind::Method, "SSS", '-', 2},
    {0x12, L"Logoff", CallKind::Method, "", '-', -1},
    {0x6, L"Stores", CallKind::Get, "", 'D', -1},
    {0x13, L"Accounts", CallKind::Get, "", 'D', -1},
    {0xD, L"StoreLookupKey", CallKind::Get, "", 'D', -1},
    {0x60020018, L"ProfileNames", CallKind::Get, "", 'D', -1},
    {0x6002001D, L"OutlookVersionText", CallKind::Get, "", 'S', -1},
    {0x6002001F, L"OpenPstFile", CallKind::Method, "SISSI", 'D', 3},
    {0x6002002F, L"OpenStoreForKey", CallKind::Method, "DII", 'D', -1},
    {0x6002002B, L"OwnerWindow", CallKind::Put, "I", '-', -1},
    {0x6002002D, L"SessionFlagOne", CallKind::Put, "B", '-', -1},
    {0x60020029, L"SessionFlagTwo", CallKind::Put, "B", '-', -1},
    {0x60020030, L"PreLogonFlag", CallKind::Put, "B", '-', -1},
    {0x60020044, L"HostedLogonFlag", CallKind::Put, "B", '-', -1},
};

const Member kStoresMembers[] = {
    {0x2, L"Count", CallKind::Get, "", 'I', -1},
    {0x3, L"Item", CallKind::Method, "II", 'D', -1},
    {0x4, L"DefaultStore", CallKind::Get, "", 'D', -1},
};

const Member kStoreMembers[] = {
    {0x7, L"RelatedPublicStore", CallKind::Method, "", 'D', -1},
    {0xA, L"Name", CallKind::Get, "", 'S', -1},
    {0x65, L"Kind", CallKind::Get, "", 'I', -1},
    {0x67, L"RootFolder", CallKind::Get, "", 'D', -1},
    {0x68, L"MessageRootFolder", CallKind::Get, "", 'D', -1},
    {0x69, L"StandardFolder", CallKind::Method, "I", 'D', -1},
    {0x60020011, L"OpenStoreForKey", CallKind::Method, "DII", 'D', -1},
};

const Member kProfileNameListMembers[] = {
    {0x60020000, L"Count", CallKind::Get, "", 'I', -1},
    {0x60020002, L"NameAt", CallKind::Method, "I", 'S', -1},
    {0x60020004, L"DefaultName", CallKind::Get, "", 'S', -1},
};

const Member kAccountsMembers[] = {
    {0x3, L"Count", CallKind::Get, "", 'I', -1},
    {0x60020007, L"ShowEditDialog", CallKind::Method, "II", '-', -1},
    {0x60020008, L"ShowNewAccountDialog", CallKind::Method, "I", '-', -1},
};

// This directory sits directly under the store root, so sessions on the same root share the store
// in it.
const wchar_t kSessionStoreDir[] = L"sessionstore";
const wchar_t kSessionStoreName[] = L"Default Store";

// Accepts any object whose kind name is "LookupKey", such as the one StoreLookupKey returns; its
// contents play no part. The null test must come first because KindName is called on the pointer.
void RequireLookupKey(Args& args)
{
    DispatchObject* key = args.Object(0);
    if (!key || wcscmp(key->KindName(), L"LookupKey") != 0)
        Raise(L"The store lookup key is not valid.");
}

} // namespace

Session::Session() : DispatchObject(L"RDOSession", kSessionMembers, std::size(kSessionMembers)) {}

void Session::Call(const Member& member, Args& args, VARIANT& result)
{
    switch (member.id) {
    case 0x4: LogonProfile(args.Str(0)); break;
    case 0x5: LogonMailbox(args.Str(0), args.Str(1)); break;
    // User and password are arguments 0 and 2; argument 1 is not read.
    case 0x6002003E: LogonHosted(args.Str(0), args.Str(2)); break;
    case 0x12: LogoffNow(); break;
    case 0x6: ReturnObject(result, Create<Stores>(this)); break;
    case 0x13:
        // A logon to an Exchange or hosted mailbox leaves profileDir_ empty, so Accounts raises
        // after those as well as before any logon.
        if (profileDir_.empty())
            Raise(L"The session is not logged on to a profile.");
        ReturnObject(result, Create<Accounts>(profileDir_));
        break;
    case 0xD: ReturnObject(result, Create<EmptyObject>(L"LookupKey")); break;
    case 0x60020018: ReturnObject(result, Create<ProfileNameList>()); break;
    case 0x6002001D: ReturnText(result, OutlookVersion()); break;
    case 0x6002001F: ReturnObject(result, OpenPst(args.Str(0), args.Int(1), args.Str(2), args.Str(3))); break;
    // With the same kind of key, the session leads to the public store and a Store leads to the
    // archive. If the option is off or there is no public store, the caller gets a null object,
    // not an error.
    case 0x6002002F:
        RequireLookupKey(args);
        ReturnObject(result, OptionOn(L"PublicByKey") && !public_.empty() ? Create<Store>(this, public_) : nullptr);
        break;
    // Setting the flag to true brings up the default store at once, before any PST is opened.
    // False undoes nothing.
    case 0x60020030:
        if (args.Bool(0))
            BeginPstSession();
        break;
    default: break; // the other puts are only recorded in the call log
    }
}

// Clears the session's paths but leaves Store objects already handed out alone: they keep their
// own directory and still work while it is a store.
void Session::LogoffNow()
{
    profileDir_.clear();
    mailbox_.clear();
    archive_.clear();
    public_.clear();
    stores_.clear();
}

// Skips empty paths, so callers can pass a missing store, and skips duplicates, so opening the
// same PST twice does not change Count. New stores go to the end, which keeps existing indexes
// stable.
void Session::AddStore(const std::wstring& dir)
{
    if (!dir.empty() && std::find(stores_.begin(), stores_.end(), dir) == stores_.end())
        stores_.push_back(dir);
}

// The order of the AddStore calls fixes the indexes that clients see: mailbox, public, archive.
// Without a public store the archive moves up, so mailbox plus archive gives Count 2 and the
// archive as Item(2).
void Session::TakeAccountStores(const std::wstring& accountDir, const std::wstring& publicDir)
{
    std::wstring mailbox = JoinPath(accountDir, L"mailbox");
    std::wstring archive = JoinPath(accountDir, L"archive");
    mailbox_ = IsStore(mailbox) ? mailbox : L"";
    public_ = IsStore(publicDir) ? publicDir : L"";
    archive_ = IsStore(archive) ? archive : L"";
    AddStore(mailbox_);
    AddStore(public_);
    AddStore(archive_);
}

// Logs off first, so a failed logon leaves the session logged off and not on its former profile.
// An empty name selects the default profile.
void Session::LogonProfile(const std::wstring& name)
{
    LogoffNow();
    std::wstring root = CurrentRoot();
    std::wstring dir = name.empty() ? DefaultProfile(root) : FindProfile(root, name);
    if (dir.empty())
        Raise(name.empty() ? L"There is no default profile." : L"The profile \"" + name + L"\" was not found.");
    profileDir_ = dir;
    TakeAccountStores(dir, JoinPath(dir, L"public"));
}

void Session::LogonMailbox(const std::wstring& mailbox, const std::wstring& server)
{
    LogoffNow();
    std::wstring serverDir = JoinPath(JoinPath(CurrentRoot(), L"exchange"), server);
    std::wstring accountDir = JoinPath(JoinPath(serverDir, L"mailboxes"), mailbox);
    // The order of these tests matters: the joined path reaches the disk only after both names
    // pass as path components.
    if (!IsSafeComponent(server) || !IsSafeComponent(mailbox) || !IsStore(JoinPath(accountDir, L"mailbox")))
        Raise(L"The mailbox \"" + mailbox + L"\" was not found on the server \"" + server + L"\".");
    TakeAccountStores(accountDir, JoinPath(serverDir, L"public"));
}

void Session::LogonHosted(const std::wstring& user, const std::wstring& password)
{
    LogoffNow();
    std::wstring accountDir = JoinPath(JoinPath(CurrentRoot(), L"hosted"), user);
    std::string stored;
    // Checks run left to right: the name before the file is read, the password before the mailbox.
    // An unknown user, a wrong password and a missing mailbox give the same message.
    if (!IsSafeComponent(user) || !ReadFileBytes(JoinPath(accountDir, L"password.hash"), stored) ||
        !PasswordMatches(Trim(Utf8ToWide(stored)), password) || !IsStore(JoinPath(accountDir, L"mailbox")))
        Raise(L"logon failed");
    TakeAccountStores(accountDir, JoinPath(accountDir, L"public"));
}

// Opens an existing PST or, for formats 2 and 3, creates a missing one. Format 1 opens existing
// files only. For a file that exists, the format is checked for range and then not used, and
// neither is the name.
DispatchObject* Session::OpenPst(const std::wstring& path, int format, const std::wstring& name,
                                 const std::wstring& password)
{
    if (path.empty())
        Raise(L"The PST path is empty.");
    if (format < 1 || format > 3)
        Raise(L"The PST format " + std::to_wstring(format) + L" is not supported.");
    // Comes after the argument checks but before the file checks, so an open that fails on the
    // file can still leave the session with its default store. In a new session the default store
    // is normally Item(1) and the PST Item(2).
    BeginPstSession();
    std::wstring storeDir;
    if (FileExists(path)) {
        // Manifest, store directory and password are checked in this order, so a damaged PST is
        // reported as damaged even when the password is wrong too.
        if (!IsPstManifest(path))
            Raise(L"The file \"" + path + L"\" is not a PST file.");
        storeDir = PstStoreDir(path);
        if (!IsStore(storeDir))
            Raise(L"The PST file \"" + path + L"\" is damaged.");
        if (!PstPasswordMatches(path, password))
            Raise(L"The password of the PST file \"" + path + L"\" is not correct.");
    } else {
        if (format == 1)
            Raise(L"The PST file \"" + path + L"\" does not exist.");
        if (!DirExists(ParentDir(path)))
            Raise(L"The folder of the PST file \"" + path + L"\" does not exist.");
        const std::wstring notCreated = L"The PST file \"" + path + L"\" could not be created.";
        // A full disk, as the test asked for: the error its storage gives, ERROR_DISK_FULL or Wine's write fault.
        if (!OptionOn(L"PstDiskSpace"))
            Raise(notCreated, OptionOn(L"MediumFullCode") ? HRESULT_FROM_WIN32(ERROR_DISK_FULL) : STG_E_WRITEFAULT);
        // Clears the thread's last error so that an older value is not taken for the reason
        // CreatePst failed.
        SetLastError(ERROR_SUCCESS);
        storeDir = CreatePst(CurrentRoot(), path, format, name, password);
        if (storeDir.empty())
            Raise(notCreated, LastWriteError());
    }
    // Adding is skipped if this PST is already listed, but the caller still gets a new Store
    // object for it.
    AddStore(storeDir);
    return Create<Store>(this, storeDir);
}

// Has no effect once the session has a profile or a mailbox, so repeated calls add one default
// store. If that store cannot be created the method returns quietly and the PST work goes on
// without it.
void Session::BeginPstSession()
{
    // Both must be tested: Exchange and hosted logons set mailbox_ but not profileDir_.
    if (!profileDir_.empty() || !mailbox_.empty())
        return;
    // Like the profile a real session brings up for a PST, the session has a default store of its own.
    std::wstring dir = JoinPath(CurrentRoot(), kSessionStoreDir);
    if (!IsStore(dir) && !CreateStore(dir, kSessionStoreName, 0))
        return;
    mailbox_ = dir;
    // Inserted at the front instead of through AddStore, so the default store comes before any PST
    // already listed.
    stores_.insert(stores_.begin(), dir);
}

// Holds a reference because a client may release the session while it still uses its stores; the
// destructor gives it back, which may destroy the session.
Stores::Stores(Session* session)
    : DispatchObject(L"Stores", kStoresMembers, std::size(kStoresMembers)), session_(session)
{
    session_->AddRef();
}

Stores::~Stores()
{
    session_->Release();
}

void Stores::Call(const Member& member, Args& args, VARIANT& result)
{
    // Asks the session on each call, so a Stores object obtained earlier also shows PSTs opened
    // later and is empty after a logoff.
    auto dirs = session_->StoreDirs();
    switch (member.id) {
    case 0x2: ReturnInt(result, static_cast<int>(dirs.size())); break;
    case 0x3: {
        int index = args.Int(0);
        // Must come before the lookup: indexes are 1-based, and dirs[index - 1] relies on a value
        // from 1 to the size.
        RequireIndex(L"store", index, dirs.size());
        ReturnObject(result, Create<Store>(session_, dirs[index - 1]));
        break;
    }
    default: {
        std::wstring dir = session_->DefaultStoreDir();
        ReturnObject(result, dir.empty() ? nullptr : Create<Store>(session_, dir));
    }
    }
}

Store::Store(Session* session, const std::wstring& dir)
    : DispatchObject(L"Store", kStoreMembers, std::size(kStoreMembers)), session_(session), dir_(dir)
{
    session_->AddRef();
}

Store::~Store()
{
    session_->Release();
}

// Knows two kinds, 6 for "Inbox" and 3 for "Deleted Items", and raises for others. The folder is
// found by name under the message root and created on first use, so this lookup can change the
// store on disk.
DispatchObject* Store::StandardFolder(int kind)
{
    const wchar_t* name = kind == 6 ? L"Inbox" : kind == 3 ? L"Deleted Items" : nullptr;
    if (!name)
        Raise(L"The standard folder " + std::to_wstring(kind) + L" is not available.");
    std::wstring top = StoreMessageRootDir(dir_);
    if (top.empty())
        Raise(L"The store has no message root folder.");
    std::wstring dir = FindSubfolderByName(top, name);
    if (dir.empty())
        dir = CreateSubfolder(top, name, L"IPF.Note");
    if (dir.empty())
        Raise(L"The standard folder could not be created.");
    return Create<Folder>(dir);
}

void Store::Call(const Member& member, Args& args, VARIANT& result)
{
    // Checked on each call because the directory can go away while a client holds the object, for
    // example when Profiles.Remove moves the profile that contains it.
    if (!IsStore(dir_))
        Raise(L"The store is no longer available.");
    // The related stores come from the session's current logon, not from this store's own
    // directory. After a logoff both lookups give a null object.
    auto sibling = [&](bool enabled, const std::wstring& dir) {
        ReturnObject(result, enabled && !dir.empty() ? Create<Store>(session_, dir) : nullptr);
    };
    switch (member.id) {
    case 0x7: sibling(OptionOn(L"RelatedPublic"), session_->PublicStoreDir()); break;
    case 0xA: ReturnText(result, StoreName(dir_)); break;
    case 0x65: ReturnInt(result, StoreKind(dir_)); break;
    case 0x67: ReturnObject(result, Create<Folder>(StoreRootDir(dir_))); break;
    case 0x68: {
        std::wstring top = StoreMessageRootDir(dir_);
        // A missing message root is a null object here, while StandardFolder raises for it.
        ReturnObject(result, top.empty() ? nullptr : Create<Folder>(top));
        break;
    }
    case 0x69: ReturnObject(result, StandardFolder(args.Int(0))); break;
    default:
        RequireLookupKey(args);
        sibling(OptionOn(L"ArchiveByKey"), session_->ArchiveStoreDir());
    }
}

// Takes a snapshot: names and default are read once, so profiles added or removed later do not
// show in this object, unlike in ProfMan.Profiles. Without a default profile the default name is
// empty.
ProfileNameList::ProfileNameList()
    : DispatchObject(L"ProfileNameList", kProfileNameListMembers, std::size(kProfileNameListMembers))
{
    std::wstring root = CurrentRoot();
    for (const auto& dir : ProfileDirs(root))
        names_.push_back(ProfileName(dir));
    std::wstring def = DefaultProfile(root);
    defaultName_ = def.empty() ? L"" : ProfileName(def);
}

void ProfileNameList::Call(const Member& member, Args& args, VARIANT& result)
{
    switch (member.id) {
    case 0x60020000: ReturnInt(result, static_cast<int>(names_.size())); break;
    case 0x60020002: {
        int index = args.Int(0);
        RequireIndex(L"profile", index, names_.size());
        ReturnText(result, names_[index - 1]);
        break;
    }
    default: ReturnText(result, defaultName_);
    }
}

// Works from the profile directory and takes no reference on the session, unlike Stores and Store.
Accounts::Accounts(const std::wstring& profileDir)
    : DispatchObject(L"Accounts", kAccountsMembers, std::size(kAccountsMembers)), profileDir_(profileDir)
{
}

void Accounts::Call(const Member& member, Args&, VARIANT& result)
{
    switch (member.id) {
    // Counted from the profile on each call, so an account added by the case below shows up in the
    // next Count.
    case 0x3: ReturnInt(result, ProfileAccountCount(profileDir_)); break;
    case 0x60020008:
        // Non-interactive: the dialog "adds" an account and closes.
        if (!AddProfileAccount(profileDir_, L"New Account", L"", L""))
            Raise(L"The account could not be added.");
        break;
    default: break; // the edit dialog closes without changes
    }
}

} // namespace standin
