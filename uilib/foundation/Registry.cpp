// CLxRegistry, RegistryHolder and GetRegistryPath.
#include "framework/Pch.h"
#include "uilib/foundation/Registry.h"

#include "uilib/foundation/StateBytes.h"

#include <cstring>
#include <memory>

// Reads and writes typed values under one registry key at a time. OpenKey and CreateKey resolve
// their path against the key held in m_key and then replace it, so the value methods act on
// whichever key was opened last. Numbers and strings go straight to the registry; rectangles,
// points, arrays and serialisable objects are turned into bytes by LxStoreStateBytes, kept as
// REG_BINARY and unpacked by LxLoadStateBytes. RegistryHolder creates one such object on demand
// and sets its root, which has to happen before a key can be opened.
IMPLEMENT_DYNCREATE(CLxRegistry, CObject)

namespace {

// KEY_READ without its standard-rights bit: query value, enumerate sub-keys, notify.
constexpr REGSAM kReadOnlyAccess = 0x19;

// Paths from GetRegistryPath end in a backslash, which is taken off before a key function sees
// them. Just one is removed, and null becomes an empty path.
CString StripTrailingBackslash(LPCTSTR path)
{
    CString result(path ? path : L"");
    if (!result.IsEmpty() && result[result.GetLength() - 1] == L'\\')
        result.Truncate(result.GetLength() - 1);
    return result;
}

// The predefined roots, such as HKEY_CURRENT_USER at 0x80000001, have bit 31 set, and sign
// extension to 64 bits keeps it.
bool IsPredefinedKey(HKEY key)
{
    return (reinterpret_cast<ULONG_PTR>(key) & 0x80000000u) != 0;
}

// The list must own its objects. Each one leaves the list before it is deleted, so the list holds
// no dangling pointer while a destructor runs.
void DeleteObjects(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// A collection whose read failed is left empty, not half filled.
template <class Collection> BOOL EmptyUnless(BOOL ok, Collection& collection)
{
    // The collection comes by reference, so a caller that nests the read in the first argument
    // still gets it cleared after the read has run.
    if (!ok)
        collection.RemoveAll();
    return ok;
}

} // namespace

// With registry key "Key", profile "App" and section "Bars" the result is SOFTWARE\Key\App\Bars\.
// An explicit path comes back exactly as given, with no backslash added.
CString GetRegistryPath(LPCTSTR section, LPCTSTR explicitPath)
{
    if (explicitPath && *explicitPath)
        return explicitPath;
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pszRegistryKey || !app->m_pszProfileName)
        return CString();
    CString path(L"SOFTWARE\\");
    if (*app->m_pszRegistryKey) {
        path += app->m_pszRegistryKey;
        path += L"\\";
    }
    path += app->m_pszProfileName;
    path += L"\\";
    path += section ? section : L"";
    path += L"\\";
    return path;
}

// Name "Bar" with index 3 ends in Bar-3, and with a second index of 26 in Bar-31a. An explicit
// path has to bring its own final backslash, or the name runs into its last part.
CString GetRegistryStateKey(LPCTSTR section, LPCTSTR explicitPath, LPCTSTR name, int index, UINT secondIndex)
{
    CString key;
    if (secondIndex == (UINT)-1)
        key.Format(L"%s%s-%d", static_cast<LPCTSTR>(GetRegistryPath(section, explicitPath)), name, index);
    else
        key.Format(L"%s%s-%d%x", static_cast<LPCTSTR>(GetRegistryPath(section, explicitPath)), name, index,
                   secondIndex);
    return key;
}

CLxRegistry::CLxRegistry() = default;

CLxRegistry::~CLxRegistry()
{
    CloseKey();
}

// Overwrites the handle without closing the one before, so it belongs ahead of the first OpenKey
// or CreateKey.
void CLxRegistry::Init(HKEY root, BOOL readOnly)
{
    m_key = root;
    m_readOnly = readOnly;
}

// Asking for less on a read-only object lets it open keys on which the user has no write rights.
REGSAM CLxRegistry::Access() const
{
    return m_readOnly ? kReadOnlyAccess : KEY_ALL_ACCESS;
}

// Appends to names without clearing it first. The walk ends at the first call that fails, and the
// answer is TRUE if at least one name was added.
BOOL CLxRegistry::EnumValueNames(CStringArray& names)
{
    BOOL any = FALSE;
    WCHAR name[1024];
    for (DWORD index = 0;; ++index) {
        // The call overwrites length with the length of the name found, so the full capacity has
        // to be restored in each round.
        DWORD length = 1024;
        if (::RegEnumValueW(m_key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.Add(name);
        any = TRUE;
    }
    return any;
}

BOOL CLxRegistry::EnumSubKeys(CStringArray& names)
{
    WCHAR name[1024];
    for (DWORD index = 0;; ++index) {
        DWORD length = 1024;
        LONG rc = ::RegEnumKeyExW(m_key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS)
            return !(index == 0 && rc == ERROR_NO_MORE_ITEMS);
        names.Add(name);
    }
}

// Asks for the same rights as OpenKey, so a key that exists but refuses them counts as absent.
BOOL CLxRegistry::KeyExists(LPCTSTR path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(m_key, StripTrailingBackslash(path), 0, Access(), &key) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(key);
    return TRUE;
}

BOOL CLxRegistry::ValueExists(LPCTSTR name)
{
    // With no buffers passed, the query only tells whether the value is there.
    return ::RegQueryValueExW(m_key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// An existing key is opened and a missing one created, together with missing levels above it.
BOOL CLxRegistry::CreateKey(LPCTSTR path)
{
    if (m_readOnly)
        return FALSE;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(m_key, StripTrailingBackslash(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The old handle is closed only now because the path was resolved against it; a failure above
    // leaves the current key open and usable.
    CloseKey();
    m_key = key;
    return TRUE;
}

BOOL CLxRegistry::OpenKey(LPCTSTR path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(m_key, StripTrailingBackslash(path), 0, Access(), &key) != ERROR_SUCCESS)
        return FALSE;
    CloseKey();
    m_key = key;
    return TRUE;
}

void CLxRegistry::CloseKey()
{
    // Predefined root keys are not ours to close.
    if (m_key && !IsPredefinedKey(m_key))
        ::RegCloseKey(m_key);
    // Null makes a second close, such as the one in the destructor, do nothing. The root is
    // forgotten too, so Init must set one before another key can be opened.
    m_key = nullptr;
}

BOOL CLxRegistry::DeleteValue(LPCTSTR name)
{
    return ::RegDeleteValueW(m_key, name) == ERROR_SUCCESS;
}

// Takes a full path below the chosen root and ignores the key held in m_key. RegDeleteKeyW refuses
// a key that has sub-keys, so these are deleted first by recursion. A failure part way returns
// FALSE, and sub-keys deleted up to then stay deleted.
BOOL CLxRegistry::DeleteKey(LPCTSTR pathIn, BOOL admin)
{
    if (m_readOnly)
        return FALSE;
    HKEY root = admin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    CString path = StripTrailingBackslash(pathIn);
    // An empty path would name the root itself and delete every key below it.
    if (path.IsEmpty())
        return FALSE;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return FALSE;
    // Index 0 is asked for in each round because a deletion moves the remaining sub-keys up: with
    // B and C below, B goes first, then C is at index 0, then the count is 0. Counting the index
    // up would skip keys.
    for (;;) {
        DWORD subKeys = 0, longest = 0;
        if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            ::RegCloseKey(key);
            return FALSE;
        }
        if (subKeys == 0)
            break;
        // The reported longest length leaves out the terminating null, hence the extra character.
        std::unique_ptr<WCHAR[]> name(new WCHAR[longest + 1]);
        DWORD length = longest + 1;
        if (::RegEnumKeyExW(key, 0, name.get(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS
            || !DeleteKey(path + L"\\" + name.get(), admin)) {
            ::RegCloseKey(key);
            return FALSE;
        }
    }
    ::RegCloseKey(key);
    return ::RegDeleteKeyW(root, path) == ERROR_SUCCESS;
}

// The write methods end here, so this one test keeps a read-only object from changing values.
BOOL CLxRegistry::SetValue(LPCTSTR name, DWORD type, const void* data, DWORD bytes)
{
    if (m_readOnly)
        return FALSE;
    return ::RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(data), bytes) == ERROR_SUCCESS;
}

// Runs fn on a storing archive and writes the result as REG_BINARY. If fn throws, nothing is
// written and the previous value remains. With ownSetValue the bytes bypass WriteBinary, which is
// virtual and may be overridden.
template <class Fn>
BOOL CLxRegistry::WriteArchived(LPCTSTR name, Fn&& fn, BOOL ownSetValue)
{
    if (m_readOnly)
        return FALSE;
    std::vector<BYTE> bytes;
    if (!LxStoreStateBytes(fn, bytes, "registry value"))
        return FALSE;
    const UINT length = static_cast<UINT>(bytes.size());
    return ownSetValue ? SetValue(name, REG_BINARY, bytes.data(), length) : WriteBinary(name, bytes.data(), length);
}

// Success needs both an archive read without an exception and TRUE from fn, which can reject
// content that was readable but has the wrong shape.
template <class Fn>
BOOL CLxRegistry::ReadArchived(LPCTSTR name, Fn&& fn)
{
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!ReadBinary(name, data, bytes))
        return FALSE;
    // The buffer is freed on each way out, and has to live through the load because the archive
    // reads directly from it.
    std::unique_ptr<BYTE[]> owned(data);
    BOOL ok = FALSE;
    return LxLoadStateBytes(
               data, bytes, [&](CArchive& ar) { ok = fn(ar); }, "registry value") &&
           ok;
}

// The archive operator stores the object's class along with its data, so ReadObjectPtr can create
// the object again. WriteSerializable stores the data alone, and its reader must supply an object
// of the matching type.
BOOL CLxRegistry::WriteObjectPtr(LPCTSTR name, CObject* object)
{
    return WriteArchived(name, [&](CArchive& ar) { ar << object; });
}

BOOL CLxRegistry::WriteSerializable(LPCTSTR name, CObject& object)
{
    return WriteArchived(name, [&](CArchive& ar) { object.Serialize(ar); });
}

BOOL CLxRegistry::WriteCollection(LPCTSTR name, CObList& list) { return WriteSerializable(name, list); }
BOOL CLxRegistry::WriteCollection(LPCTSTR name, CByteArray& bytes) { return WriteSerializable(name, bytes); }
BOOL CLxRegistry::WriteCollection(LPCTSTR name, CStringArray& strings) { return WriteSerializable(name, strings); }
BOOL CLxRegistry::WriteCollection(LPCTSTR name, CDWordArray& dwords) { return WriteSerializable(name, dwords); }
BOOL CLxRegistry::WriteCollection(LPCTSTR name, CStringList& strings) { return WriteSerializable(name, strings); }

BOOL CLxRegistry::WriteBinary(LPCTSTR name, const BYTE* data, UINT bytes)
{
    return SetValue(name, REG_BINARY, data, bytes);
}

// Stored as an array of two DWORDs, so the element count goes along and ReadPoint can check it.
// Negative coordinates survive the casts: -1 becomes 0xFFFFFFFF and is read back as -1.
BOOL CLxRegistry::WritePoint(LPCTSTR name, const LONG* xy)
{
    return WriteArchived(
        name,
        [&](CArchive& ar) {
            CDWordArray pair;
            pair.Add(static_cast<DWORD>(xy[0]));
            pair.Add(static_cast<DWORD>(xy[1]));
            pair.Serialize(ar);
        },
        TRUE);
}

// Four LONGs with no count, 16 bytes in the order left, top, right, bottom, which ReadRect relies
// on.
BOOL CLxRegistry::WriteRect(LPCTSTR name, const CRect& rect)
{
    return WriteArchived(
        name, [&](CArchive& ar) { ar << LONG(rect.left) << LONG(rect.top) << LONG(rect.right) << LONG(rect.bottom); });
}

// Uses its own layout, a DWORD count and then the words, so three words take 4 + 6 = 10 bytes.
// ReadWordArray is the matching reader.
BOOL CLxRegistry::WriteWordArray(LPCTSTR name, CWordArray& words)
{
    return WriteArchived(name, [&](CArchive& ar) {
        ar << DWORD(words.GetSize());
        for (INT_PTR i = 0; i < words.GetSize(); ++i)
            ar << words[i];
    });
}

// The size is in bytes and includes the terminating null: "ab" is written as 3 * 2 = 6 bytes. Null
// is stored as an empty string.
BOOL CLxRegistry::WriteString(LPCTSTR name, LPCTSTR value)
{
    const WCHAR* text = value ? value : L"";
    return SetValue(name, REG_SZ, text, static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR)));
}

BOOL CLxRegistry::WriteDouble(LPCTSTR name, double value)
{
    return SetValue(name, REG_BINARY, &value, sizeof(value));
}

BOOL CLxRegistry::WriteDword(LPCTSTR name, DWORD value)
{
    return SetValue(name, REG_DWORD, &value, sizeof(value));
}

BOOL CLxRegistry::WriteInt(LPCTSTR name, int value)
{
    return SetValue(name, REG_DWORD, &value, sizeof(value));
}

BOOL CLxRegistry::ReadObjectPtr(LPCTSTR name, CObject*& object)
{
    return ReadArchived(name, [&](CArchive& ar) {
        CObject* read = nullptr;
        ar >> read;
        object = read;
        return TRUE;
    });
}

// An error part way can leave the object partly filled, which is why the collection readers below
// clear theirs on failure.
BOOL CLxRegistry::ReadSerializable(LPCTSTR name, CObject& object)
{
    return ReadArchived(name, [&](CArchive& ar) {
        object.Serialize(ar);
        return TRUE;
    });
}

// Deletes the objects already in the list, so nobody else may still own them. After a failure
// those created before the error are deleted as well.
BOOL CLxRegistry::ReadObList(LPCTSTR name, CObList& list)
{
    DeleteObjects(list);
    if (ReadSerializable(name, list))
        return TRUE;
    DeleteObjects(list);
    return FALSE;
}

BOOL CLxRegistry::ReadBinary(LPCTSTR name, BYTE*& data, UINT& bytes)
{
    data = nullptr;
    bytes = 0;
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return FALSE;
    // The smart pointer frees the buffer if the second query fails, for instance because the value
    // has grown since its size was asked.
    std::unique_ptr<BYTE[]> buffer(new BYTE[size]);
    if (::RegQueryValueExW(m_key, name, nullptr, &type, buffer.get(), &size) != ERROR_SUCCESS)
        return FALSE;
    data = buffer.release();
    bytes = size;
    return TRUE;
}

BOOL CLxRegistry::ReadRect(LPCTSTR name, CRect& rect)
{
    return ReadArchived(name, [&](CArchive& ar) {
        LONG v[4];
        // EnsureRead throws when fewer than 16 bytes are left, so rect changes only once all four
        // sides are there.
        ar.EnsureRead(v, sizeof(v));
        rect.SetRect(v[0], v[1], v[2], v[3]);
        return TRUE;
    });
}

BOOL CLxRegistry::ReadPoint(LPCTSTR name, LONG* xy)
{
    return ReadArchived(name, [&](CArchive& ar) {
        CDWordArray pair;
        pair.Serialize(ar);
        if (pair.GetSize() != 2)
            return FALSE;
        xy[0] = static_cast<LONG>(pair[0]);
        xy[1] = static_cast<LONG>(pair[1]);
        return TRUE;
    });
}

BOOL CLxRegistry::ReadByteArray(LPCTSTR name, CByteArray& bytes)
{
    bytes.RemoveAll();
    return EmptyUnless(ReadSerializable(name, bytes), bytes);
}

BOOL CLxRegistry::ReadWordArray(LPCTSTR name, CWordArray& words)
{
    words.RemoveAll();
    return EmptyUnless(ReadArchived(name, [&](CArchive& ar) {
        DWORD count = 0;
        ar >> count;
        // A count larger than the value is a corrupt value, not a reason to allocate.
        if (count > ar.GetFile()->GetLength())
            AfxThrowArchiveException(CArchiveException::badIndex);
        // The test above only bounds the allocation. In a 10-byte value a count of 11 is rejected
        // there, while a count of 8 passes, runs out of data after three words and throws, and
        // EmptyUnless then clears the array.
        words.SetSize(count);
        for (DWORD i = 0; i < count; ++i)
            ar >> words[i];
        return TRUE;
    }), words);
}

BOOL CLxRegistry::ReadDwordArray(LPCTSTR name, CDWordArray& dwords)
{
    dwords.RemoveAll();
    return EmptyUnless(ReadSerializable(name, dwords), dwords);
}

BOOL CLxRegistry::ReadStringArray(LPCTSTR name, CStringArray& strings)
{
    strings.RemoveAll();
    return EmptyUnless(ReadSerializable(name, strings), strings);
}

BOOL CLxRegistry::ReadStringList(LPCTSTR name, CStringList& strings)
{
    strings.RemoveAll();
    return EmptyUnless(ReadSerializable(name, strings), strings);
}

BOOL CLxRegistry::ReadString(LPCTSTR name, CString& value)
{
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) {
        value.Empty();
        return FALSE;
    }
    // The additional zeroed character keeps the text terminated even if the value was stored
    // without its null.
    std::unique_ptr<BYTE[]> buffer(new BYTE[size + sizeof(WCHAR)]());
    if (::RegQueryValueExW(m_key, name, nullptr, &type, buffer.get(), &size) != ERROR_SUCCESS) {
        value.Empty();
        return FALSE;
    }
    const WCHAR* chars = reinterpret_cast<const WCHAR*>(buffer.get());
    // Stops at the first null or at the stored size: 6 bytes holding "ab" and its null allow 3
    // characters, of which 2 are taken.
    value = CString(chars, static_cast<int>(wcsnlen(chars, size / sizeof(WCHAR))));
    return TRUE;
}

// Needs a size of at most 8, the size of the buffer. A longer value makes the query fail and
// leaves out untouched. A shorter one is filled up with zero bytes, so the bytes 34 12 read as a
// DWORD give 0x1234.
BOOL CLxRegistry::QueryFixed(LPCTSTR name, void* out, DWORD size)
{
    BYTE buffer[8] = {};
    DWORD bytes = size;
    if (::RegQueryValueExW(m_key, name, nullptr, nullptr, buffer, &bytes) != ERROR_SUCCESS)
        return FALSE;
    std::memcpy(out, buffer, size);
    return TRUE;
}

BOOL CLxRegistry::ReadDouble(LPCTSTR name, double& value) { return QueryFixed(name, &value, sizeof(value)); }
BOOL CLxRegistry::ReadInt(LPCTSTR name, DWORD& value) { return QueryFixed(name, &value, sizeof(value)); }
BOOL CLxRegistry::ReadInt(LPCTSTR name, int& value) { return QueryFixed(name, &value, sizeof(value)); }

RegistryHolder::~RegistryHolder()
{
    delete m_registry;
}

// A repeated call returns the object as it stands, with the key it opened last, and does not go
// back to the root.
CLxRegistry& RegistryHolder::Create(BOOL admin, BOOL readOnly)
{
    if (!m_registry) {
        m_registry = new CLxRegistry;
        m_registry->Init(admin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, readOnly);
    }
    return *m_registry;
}
