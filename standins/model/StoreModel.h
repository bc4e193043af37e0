// On-disk model of the stand-in's stores, folders, messages, PST manifests, profiles and accounts.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace standin {

// Small file and text helpers.
bool FileExists(const std::wstring& path);
bool DirExists(const std::wstring& path);
bool MakeDirs(const std::wstring& path);
std::wstring JoinPath(const std::wstring& dir, const std::wstring& name);
std::wstring ParentDir(const std::wstring& path);
std::wstring Trim(const std::wstring& text);
std::wstring Lower(const std::wstring& text);
bool ReadFileBytes(const std::wstring& path, std::string& bytes);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
// A salted hash of a password, "sha256:<salt hex>:<hex SHA-256 of the salt and the UTF-8 password>",
// with a new random salt each time; "" for an empty password or when no hash could be made.
std::wstring PasswordHash(const std::wstring& password);
// Whether the password is the one a PasswordHash result was made from; an empty hash takes only "".
bool PasswordMatches(const std::wstring& stored, const std::wstring& password);
// A name usable as one path component (no separators, no "..", no device tricks).
bool IsSafeComponent(const std::wstring& name);

// UTF-16 .ini files (created with a byte-order mark so the profile API keeps Unicode).
std::wstring IniRead(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                     const wchar_t* fallback = L"");
int IniReadInt(const std::wstring& file, const wchar_t* section, const wchar_t* key, int fallback);
bool IniWrite(const std::wstring& file, const wchar_t* section, const wchar_t* key, const std::wstring& value);

// Folders: a directory with folder.ini; subfolders are fNNNN directories in creation order.
std::wstring FolderName(const std::wstring& folderDir);
std::wstring FolderClass(const std::wstring& folderDir);
std::vector<std::wstring> SubfolderDirs(const std::wstring& folderDir);
// Creates a subfolder directory with its name and class; returns it, or "" on failure.
std::wstring CreateSubfolder(const std::wstring& parentDir, const std::wstring& name, const std::wstring& cls);
// A subfolder whose trimmed name equals the trimmed name, ignoring case; "" when none.
std::wstring FindSubfolderByName(const std::wstring& parentDir, const std::wstring& name);
// Saved messages of a folder: the .ini files, in order.
std::vector<std::wstring> MessageInis(const std::wstring& folderDir);
// The next free message base path (without extension) in a folder.
std::wstring NextMessageBase(const std::wstring& folderDir);

// Stores: a directory with store.ini, root\ and the message root below it.
bool CreateStore(const std::wstring& storeDir, const std::wstring& name, int kind);
bool IsStore(const std::wstring& storeDir);
std::wstring StoreRootDir(const std::wstring& storeDir);
std::wstring StoreMessageRootDir(const std::wstring& storeDir);
std::wstring StoreName(const std::wstring& storeDir);
int StoreKind(const std::wstring& storeDir);

// PST manifests.
bool IsPstManifest(const std::wstring& pstPath);
std::wstring PstStoreDir(const std::wstring& pstPath);
// Whether the password opens the PST (always, when the PST has no password).
bool PstPasswordMatches(const std::wstring& pstPath, const std::wstring& password);
// Writes a new manifest and its store under root\stores; returns the store directory or "".
std::wstring CreatePst(const std::wstring& root, const std::wstring& pstPath, int format,
                       const std::wstring& displayName, const std::wstring& password);
// A store directory given a store directory or a PST path.
std::wstring ResolveStoreDir(const std::wstring& storeOrPst);

// A folder below the top folder of a store by names joined with "/".
std::wstring FolderByNamePath(const std::wstring& storeDir, const std::wstring& namePath);
// Text of a store's folder tree with classes, message counts and subjects.
std::wstring StoreTreeText(const std::wstring& storeOrPst);

// Profiles under root\profiles\pNNNN.
std::vector<std::wstring> ProfileDirs(const std::wstring& root);
std::wstring ProfileName(const std::wstring& profileDir);
std::wstring FindProfile(const std::wstring& root, const std::wstring& name);
std::wstring CreateProfile(const std::wstring& root, const std::wstring& name, bool isDefault);
std::wstring DefaultProfile(const std::wstring& root);
bool AddProfileAccount(const std::wstring& profileDir, const std::wstring& user, const std::wstring& password,
                       const std::wstring& server);
int ProfileAccountCount(const std::wstring& profileDir);

} // namespace standin
