// On-disk model of the stand-in's stores: files, .ini records, folders, PST manifests and profiles.
#include "standins/model/StoreModel.h"

#include <wincrypt.h>
#include <algorithm>
#include <cwctype>

namespace standin {

namespace {

const wchar_t kPstMagic[] = L"RDOSTANDIN-PST";
const wchar_t kHashScheme[] = L"sha256:";
constexpr size_t kSaltBytes = 16;

std::wstring HexOf(const BYTE* data, size_t size)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring hex;
    for (size_t i = 0; i < size; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0xF];
    }
    return hex;
}

// Takes lower-case letters only, as HexOf writes them; other characters give -1, which
// PasswordMatches treats as a malformed salt.
int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// Holds a cryptographic provider for one operation.
struct CryptoProvider
{
    HCRYPTPROV handle = 0;
    // CRYPT_VERIFYCONTEXT gives a context without a stored key container, which hashing and random
    // numbers do not need, and PROV_RSA_AES is a provider type that offers SHA-256. On failure
    // handle stays 0, so users test it first.
    CryptoProvider() { CryptAcquireContextW(&handle, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT); }
    ~CryptoProvider()
    {
        if (handle)
            CryptReleaseContext(handle, 0);
    }
    // Copying is forbidden because two copies would release the same handle twice.
    CryptoProvider(const CryptoProvider&) = delete;
    CryptoProvider& operator=(const CryptoProvider&) = delete;
};

bool RandomBytes(BYTE* data, DWORD size)
{
    CryptoProvider provider;
    return provider.handle && CryptGenRandom(provider.handle, size, data);
}

// Hex SHA-256 of the salt followed by the password's UTF-8 bytes.
bool SaltedDigestHex(const BYTE* salt, size_t saltSize, const std::wstring& password, std::wstring& hex)
{
    CryptoProvider provider;
    HCRYPTHASH hash = 0;
    if (!provider.handle || !CryptCreateHash(provider.handle, CALG_SHA_256, 0, 0, &hash))
        return false;
    std::string bytes(reinterpret_cast<const char*>(salt), saltSize);
    bytes += WideToUtf8(password);
    BYTE digest[32];
    DWORD length = sizeof(digest);
    bool ok = CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0) &&
              CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0);
    CryptDestroyHash(hash);
    // Overwrites the joined salt and password before the string's memory is given back; unlike a
    // plain memset, this call is not optimized away.
    SecureZeroMemory(&bytes[0], bytes.size());
    if (ok)
        hex = HexOf(digest, length);
    return ok;
}

// Wants the prefix and exactly the given count of digits: with L'f' and 4, "f0012" passes while
// "f12", "f00012" and "f001x" fail. This drops names that a loose pattern such as f* lets through.
bool HasPrefixAndDigits(const std::wstring& name, wchar_t prefix, size_t digits)
{
    if (name.size() != digits + 1 || name[0] != prefix)
        return false;
    return std::all_of(name.begin() + 1, name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Names of the entries of a directory that match a pattern, sorted.
std::vector<std::wstring> ListDir(const std::wstring& dir, const wchar_t* pattern, bool wantDirs)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(dir, pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        bool isDir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isDir == wantDirs && wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
            names.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    // FindFirstFileW promises no order. The model's numbers are zero-padded to a fixed width, so
    // sorting by text also sorts by number.
    std::sort(names.begin(), names.end());
    return names;
}

// The next free name "<prefix>NNNN" among the numbered entries of a directory.
std::wstring NextNumbered(const std::wstring& dir, wchar_t prefix, size_t digits, bool wantDirs)
{
    wchar_t pattern[3] = {prefix, L'*', 0};
    int highest = 0;
    for (const auto& name : ListDir(dir, pattern, wantDirs)) {
        // A message's files differ only in extension, so the name is cut at the first dot:
        // m000007.eml without its .ini still keeps number 7 taken.
        std::wstring stem = wantDirs ? name : name.substr(0, name.find(L'.'));
        if (HasPrefixAndDigits(stem, prefix, digits))
            highest = std::max(highest, _wtoi(stem.c_str() + 1));
    }
    wchar_t buf[32];
    // Goes one above the highest number, not into the first gap: with f0001 and f0003 present the
    // result is f0004, and an empty directory gives 1. The name is not reserved until the caller
    // creates the directory or file.
    swprintf(buf, 32, L"%c%0*d", prefix, static_cast<int>(digits), highest + 1);
    return JoinPath(dir, buf);
}

void AppendTree(std::wstring& out, const std::wstring& folderDir, int depth)
{
    auto messages = MessageInis(folderDir);
    out.append(depth * 2, L' ');
    out += FolderName(folderDir) + L" [" + FolderClass(folderDir) + L"] (" + std::to_wstring(messages.size()) +
           L" messages)\n";
    for (const auto& ini : messages) {
        out.append(depth * 2 + 2, L' ');
        out += L"* " + IniRead(ini, L"Message", L"Subject") + L" [" + IniRead(ini, L"Message", L"Class") + L"]\n";
    }
    for (const auto& sub : SubfolderDirs(folderDir))
        AppendTree(out, sub, depth + 1);
}

std::wstring Quoted(const std::wstring& value)
{
    return L"\"" + value + L"\"";
}

} // namespace

bool FileExists(const std::wstring& path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::wstring& path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeDirs(const std::wstring& path)
{
    if (path.empty() || DirExists(path))
        return !path.empty();
    std::wstring parent = ParentDir(path);
    if (!parent.empty() && parent != path && !DirExists(parent) && !MakeDirs(parent))
        return false;
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::wstring JoinPath(const std::wstring& dir, const std::wstring& name)
{
    if (dir.empty())
        return name;
    wchar_t last = dir.back();
    return (last == L'\\' || last == L'/') ? dir + name : dir + L"\\" + name;
}

std::wstring ParentDir(const std::wstring& path)
{
    size_t end = path.find_last_not_of(L"\\/");
    if (end == std::wstring::npos)
        return L"";
    size_t slash = path.find_last_of(L"\\/", end);
    if (slash == std::wstring::npos)
        return L"";
    if (slash == 2 && path[1] == L':')
        return path.substr(0, 3);
    return path.substr(0, slash);
}

std::wstring Trim(const std::wstring& text)
{
    size_t b = text.find_first_not_of(L" \t\r\n");
    if (b == std::wstring::npos)
        return L"";
    size_t e = text.find_last_not_of(L" \t\r\n");
    return text.substr(b, e - b + 1);
}

std::wstring Lower(const std::wstring& text)
{
    std::wstring out = text;
    if (!out.empty())
        CharLowerBuffW(&out[0], static_cast<DWORD>(out.size()));
    return out;
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // Cleared only after the open succeeded, so a file that cannot be opened leaves the caller's
    // bytes as they were; a later read error returns false with the part read so far.
    bytes.clear();
    char buf[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buf, sizeof(buf), &got, nullptr)) && got > 0)
        bytes.append(buf, got);
    CloseHandle(h);
    return ok;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    bool ok = bytes.empty() || (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
                                put == bytes.size());
    // CloseHandle stands first so that && cannot skip it after a failed write; a failed close
    // makes the result false as well.
    return CloseHandle(h) && ok;
}

std::wstring Utf8ToWide(const std::string& text)
{
    if (text.empty())
        return L"";
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring PasswordHash(const std::wstring& password)
{
    // An empty password is kept as empty text, not as a digest. The failure below returns the same
    // text, so a caller with a non-empty password must take an empty result as an error, as
    // CreatePst and AddProfileAccount do.
    if (password.empty())
        return L"";
    BYTE salt[kSaltBytes];
    std::wstring hash;
    if (!RandomBytes(salt, sizeof(salt)) || !SaltedDigestHex(salt, sizeof(salt), password, hash))
        return L"";
    return std::wstring(kHashScheme) + HexOf(salt, sizeof(salt)) + L":" + hash;
}

bool PasswordMatches(const std::wstring& stored, const std::wstring& password)
{
    if (stored.empty())
        return password.empty();
    size_t scheme = wcslen(kHashScheme);
    size_t colon = stored.find(L':', scheme);
    // The second colon must sit at index 7 + 32 = 39. This proves that the 32 salt digits are
    // present before the loop indexes them; a shorter text without that colon gives npos and is
    // rejected here.
    if (stored.compare(0, scheme, kHashScheme) != 0 || colon != scheme + kSaltBytes * 2)
        return false;
    BYTE salt[kSaltBytes];
    for (size_t i = 0; i < kSaltBytes; ++i) {
        int high = HexDigit(stored[scheme + 2 * i]);
        int low = HexDigit(stored[scheme + 2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        salt[i] = static_cast<BYTE>(high * 16 + low);
    }
    std::wstring hash;
    // The digest is recomputed with the stored salt. PasswordHash draws a new salt on each call,
    // so comparing its output with the stored text would not work.
    return SaltedDigestHex(salt, sizeof(salt), password, hash) && stored.compare(colon + 1, std::wstring::npos, hash) == 0;
}

bool IsSafeComponent(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L".." || name.size() > 200)
        return false;
    if (name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos)
        return false;
    // Windows drops blanks and dots at the end of a name, so "box." and "box" would mean the same
    // directory.
    if (name.back() == L' ' || name.back() == L'.')
        return false;
    return std::all_of(name.begin(), name.end(), [](wchar_t c) { return c >= 32; });
}

std::wstring IniRead(const std::wstring& file, const wchar_t* section, const wchar_t* key, const wchar_t* fallback)
{
    // Values above 4095 characters are cut, as one place goes to the terminating zero; resize then
    // trims the buffer to the n characters copied.
    std::wstring buf(4096, L'\0');
    DWORD n = GetPrivateProfileStringW(section, key, fallback, &buf[0], static_cast<DWORD>(buf.size()), file.c_str());
    buf.resize(n);
    return buf;
}

int IniReadInt(const std::wstring& file, const wchar_t* section, const wchar_t* key, int fallback)
{
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, file.c_str()));
}

bool IniWrite(const std::wstring& file, const wchar_t* section, const wchar_t* key, const std::wstring& value)
{
    // WritePrivateProfileStringW creates a new file in the ANSI code page but keeps UTF-16 in one
    // that starts with the mark FF FE. Without this step, characters outside the code page would
    // be lost.
    if (!FileExists(file) && !WriteFileBytes(file, std::string("\xFF\xFE", 2)))
        return false;
    // Quotes keep leading and trailing blanks, which the profile API would otherwise trim.
    return WritePrivateProfileStringW(section, key, Quoted(value).c_str(), file.c_str()) != 0;
}

std::wstring FolderName(const std::wstring& folderDir)
{
    return IniRead(JoinPath(folderDir, L"folder.ini"), L"Folder", L"Name");
}

std::wstring FolderClass(const std::wstring& folderDir)
{
    return IniRead(JoinPath(folderDir, L"folder.ini"), L"Folder", L"Class");
}

std::vector<std::wstring> SubfolderDirs(const std::wstring& folderDir)
{
    std::vector<std::wstring> dirs;
    // A numbered directory without folder.ini is not listed as a folder, though NextNumbered still
    // counts its number.
    for (const auto& name : ListDir(folderDir, L"f*", true))
        if (HasPrefixAndDigits(name, L'f', 4) && FileExists(JoinPath(JoinPath(folderDir, name), L"folder.ini")))
            dirs.push_back(JoinPath(folderDir, name));
    return dirs;
}

// Does not check for a folder of the same name, so a caller that needs unique names must ask
// FindSubfolderByName first. The new folder starts with Saved 0.
std::wstring CreateSubfolder(const std::wstring& parentDir, const std::wstring& name, const std::wstring& cls)
{
    std::wstring dir = NextNumbered(parentDir, L'f', 4, true);
    if (!CreateDirectoryW(dir.c_str(), nullptr))
        return L"";
    std::wstring ini = JoinPath(dir, L"folder.ini");
    if (!IniWrite(ini, L"Folder", L"Name", name) || !IniWrite(ini, L"Folder", L"Class", cls) ||
        !IniWrite(ini, L"Folder", L"Saved", L"0"))
        return L"";
    return dir;
}

// Compares trimmed, lower-cased names, so " inbox" finds "Inbox"; among equal names the lowest
// number wins. FolderByNamePath, by contrast, wants the exact name.
std::wstring FindSubfolderByName(const std::wstring& parentDir, const std::wstring& name)
{
    std::wstring want = Lower(Trim(name));
    for (const auto& dir : SubfolderDirs(parentDir))
        if (Lower(Trim(FolderName(dir))) == want)
            return dir;
    return L"";
}

std::vector<std::wstring> MessageInis(const std::wstring& folderDir)
{
    std::vector<std::wstring> inis;
    for (const auto& name : ListDir(folderDir, L"m*.ini", false))
        if (HasPrefixAndDigits(name.substr(0, name.size() - 4), L'm', 6))
            inis.push_back(JoinPath(folderDir, name));
    return inis;
}

std::wstring NextMessageBase(const std::wstring& folderDir)
{
    return NextNumbered(folderDir, L'm', 6, false);
}

// Builds from the outside in: directories, store.ini, the root's own folder.ini, the message root
// and, unless kind is 5, Deleted Items below it. The first failing step returns false and leaves
// on disk what was already written.
bool CreateStore(const std::wstring& storeDir, const std::wstring& name, int kind)
{
    std::wstring root = JoinPath(storeDir, L"root");
    if (!MakeDirs(root))
        return false;
    std::wstring ini = JoinPath(storeDir, L"store.ini");
    bool ok = IniWrite(ini, L"Store", L"Name", name) && IniWrite(ini, L"Store", L"Kind", std::to_wstring(kind)) &&
              IniWrite(JoinPath(root, L"folder.ini"), L"Folder", L"Name", L"Root") &&
              IniWrite(JoinPath(root, L"folder.ini"), L"Folder", L"Class", L"IPF.Note");
    if (!ok)
        return false;
    bool isPublic = kind == 5;
    std::wstring top = CreateSubfolder(root, isPublic ? L"IPM_SUBTREE" : L"Top of Personal Folders", L"IPF.Note");
    // The fixed path root\f0001 holds because the first folder made in an empty root gets number
    // 1; storeDir must therefore have no numbered folders in its root beforehand.
    if (top.empty() || !IniWrite(ini, L"Store", L"MessageRoot", L"root\\f0001"))
        return false;
    return isPublic || !CreateSubfolder(top, L"Deleted Items", L"IPF.Note").empty();
}

bool IsStore(const std::wstring& storeDir)
{
    return FileExists(JoinPath(storeDir, L"store.ini"));
}

std::wstring StoreRootDir(const std::wstring& storeDir)
{
    return JoinPath(storeDir, L"root");
}

std::wstring StoreMessageRootDir(const std::wstring& storeDir)
{
    std::wstring rel = IniRead(JoinPath(storeDir, L"store.ini"), L"Store", L"MessageRoot");
    // MessageRoot is relative to the store, so a value containing ".." is refused because it could
    // climb above the store directory.
    if (rel.empty() || rel.find(L"..") != std::wstring::npos)
        return L"";
    std::wstring dir = JoinPath(storeDir, rel);
    return DirExists(dir) ? dir : L"";
}

std::wstring StoreName(const std::wstring& storeDir)
{
    return IniRead(JoinPath(storeDir, L"store.ini"), L"Store", L"Name");
}

int StoreKind(const std::wstring& storeDir)
{
    return IniReadInt(JoinPath(storeDir, L"store.ini"), L"Store", L"Kind", 0);
}

bool IsPstManifest(const std::wstring& pstPath)
{
    return FileExists(pstPath) && IniRead(pstPath, L"Pst", L"Magic") == kPstMagic;
}

// Expects a path already checked with IsPstManifest, since a missing PasswordHash key reads the
// same as an empty one.
bool PstPasswordMatches(const std::wstring& pstPath, const std::wstring& password)
{
    std::wstring stored = IniRead(pstPath, L"Pst", L"PasswordHash");
    // A store without a password opens whatever password is given.
    return stored.empty() || PasswordMatches(stored, password);
}

std::wstring PstStoreDir(const std::wstring& pstPath)
{
    return IsPstManifest(pstPath) ? IniRead(pstPath, L"Pst", L"StoreDir") : L"";
}

std::wstring CreatePst(const std::wstring& root, const std::wstring& pstPath, int format,
                       const std::wstring& displayName, const std::wstring& password)
{
    std::wstring stores = JoinPath(root, L"stores");
    if (!MakeDirs(stores))
        return L"";
    std::wstring storeDir = NextNumbered(stores, L's', 4, true);
    std::wstring name = displayName.empty() ? L"Personal Folders" : displayName;
    std::wstring passwordHash = PasswordHash(password);
    // The hash is tested before the store is built: a non-empty password with an empty hash means
    // that hashing failed, and going on would create a PST that opens without a password.
    if ((!password.empty() && passwordHash.empty()) || !CreateStore(storeDir, name, 0))
        return L"";
    // Starts the manifest anew, replacing a file already at pstPath, so no keys of an older one
    // remain. The store is complete by now, so a failed store gets no manifest.
    if (!WriteFileBytes(pstPath, std::string("\xFF\xFE", 2)))
        return L"";
    bool ok = IniWrite(pstPath, L"Pst", L"Magic", kPstMagic) &&
              IniWrite(pstPath, L"Pst", L"Format", std::to_wstring(format)) &&
              IniWrite(pstPath, L"Pst", L"DisplayName", displayName) &&
              IniWrite(pstPath, L"Pst", L"PasswordHash", passwordHash) &&
              IniWrite(pstPath, L"Pst", L"StoreDir", storeDir);
    return ok ? storeDir : L"";
}

std::wstring ResolveStoreDir(const std::wstring& storeOrPst)
{
    // A store directory is returned as it is; otherwise the argument is tried as a PST path, and
    // the directory its manifest names must itself hold a store.ini.
    if (IsStore(storeOrPst))
        return storeOrPst;
    std::wstring dir = PstStoreDir(storeOrPst);
    return IsStore(dir) ? dir : L"";
}

// Goes down one name per round. For "Top of Personal Folders/Inbox" the first round searches the
// root and the second the folder just found; with no further slash the loop then ends. An empty
// namePath gives the root folder itself.
std::wstring FolderByNamePath(const std::wstring& storeDir, const std::wstring& namePath)
{
    std::wstring dir = StoreRootDir(ResolveStoreDir(storeDir));
    if (!DirExists(dir))
        return L"";
    size_t start = 0;
    while (start <= namePath.size() && !namePath.empty()) {
        size_t slash = namePath.find(L'/', start);
        std::wstring part = namePath.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
        std::wstring next;
        for (const auto& sub : SubfolderDirs(dir))
            if (FolderName(sub) == part) {
                next = sub;
                break;
            }
        if (next.empty())
            return L"";
        dir = next;
        if (slash == std::wstring::npos)
            break;
        start = slash + 1;
    }
    return dir;
}

std::wstring StoreTreeText(const std::wstring& storeOrPst)
{
    std::wstring storeDir = ResolveStoreDir(storeOrPst);
    if (storeDir.empty())
        return L"";
    std::wstring out = L"Store \"" + StoreName(storeDir) + L"\" (Kind " + std::to_wstring(StoreKind(storeDir)) + L")\n";
    AppendTree(out, StoreRootDir(storeDir), 1);
    return out;
}

std::vector<std::wstring> ProfileDirs(const std::wstring& root)
{
    std::vector<std::wstring> dirs;
    std::wstring base = JoinPath(root, L"profiles");
    for (const auto& name : ListDir(base, L"p*", true))
        if (HasPrefixAndDigits(name, L'p', 4) && FileExists(JoinPath(JoinPath(base, name), L"profile.ini")))
            dirs.push_back(JoinPath(base, name));
    return dirs;
}

std::wstring ProfileName(const std::wstring& profileDir)
{
    return IniRead(JoinPath(profileDir, L"profile.ini"), L"Profile", L"Name");
}

std::wstring FindProfile(const std::wstring& root, const std::wstring& name)
{
    std::wstring want = Lower(Trim(name));
    for (const auto& dir : ProfileDirs(root))
        if (Lower(Trim(ProfileName(dir))) == want)
            return dir;
    return L"";
}

std::wstring CreateProfile(const std::wstring& root, const std::wstring& name, bool isDefault)
{
    std::wstring base = JoinPath(root, L"profiles");
    if (!MakeDirs(base))
        return L"";
    std::wstring dir = NextNumbered(base, L'p', 4, true);
    if (!CreateDirectoryW(dir.c_str(), nullptr))
        return L"";
    // Takes the mark from the other profiles so that one default remains. The new directory has no
    // profile.ini yet, so ProfileDirs does not list it; its own Default is written afterwards.
    if (isDefault)
        for (const auto& other : ProfileDirs(root))
            IniWrite(JoinPath(other, L"profile.ini"), L"Profile", L"Default", L"0");
    std::wstring ini = JoinPath(dir, L"profile.ini");
    bool ok = IniWrite(ini, L"Profile", L"Name", name) && IniWrite(ini, L"Profile", L"Default", isDefault ? L"1" : L"0") &&
              IniWrite(ini, L"Profile", L"Accounts", L"0");
    return ok ? dir : L"";
}

std::wstring DefaultProfile(const std::wstring& root)
{
    // With several marked profiles the lowest number wins; the result is empty when none is
    // marked.
    for (const auto& dir : ProfileDirs(root))
        if (IniReadInt(JoinPath(dir, L"profile.ini"), L"Profile", L"Default", 0) == 1)
            return dir;
    return L"";
}

bool AddProfileAccount(const std::wstring& profileDir, const std::wstring& user, const std::wstring& password,
                       const std::wstring& server)
{
    std::wstring ini = JoinPath(profileDir, L"profile.ini");
    // Accounts are numbered from 1, so with 2 present the new keys are Account3.User,
    // Account3.Server and Account3.PasswordHash.
    int n = ProfileAccountCount(profileDir) + 1;
    std::wstring prefix = L"Account" + std::to_wstring(n) + L".";
    std::wstring passwordHash = PasswordHash(password);
    // The && chain fixes the order: a failed hash stops before anything is written, and the count
    // comes last. If a key cannot be written, the count stays and the next call uses the same
    // number again.
    bool ok = (password.empty() || !passwordHash.empty()) && IniWrite(ini, L"Profile", (prefix + L"User").c_str(), user) &&
              IniWrite(ini, L"Profile", (prefix + L"Server").c_str(), server) &&
              IniWrite(ini, L"Profile", (prefix + L"PasswordHash").c_str(), passwordHash) &&
              IniWrite(ini, L"Profile", L"Accounts", std::to_wstring(n));
    std::wstring mailbox = JoinPath(profileDir, L"mailbox");
    // The mailbox is made with the first account; later accounts of the profile find the store and
    // share it.
    if (ok && !IsStore(mailbox))
        ok = CreateStore(mailbox, L"Mailbox - " + ProfileName(profileDir), 0);
    return ok;
}

int ProfileAccountCount(const std::wstring& profileDir)
{
    // A missing file or key counts as 0, so AddProfileAccount then begins with Account1.
    return IniReadInt(JoinPath(profileDir, L"profile.ini"), L"Profile", L"Accounts", 0);
}

} // namespace standin
