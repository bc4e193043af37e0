// CLxRegistry, RegistryHolder and GetRegistryPath: the library's access to its registry values.
#pragma once
#include "framework/FrameworkCore.h"

// "SOFTWARE\<key>\<profile>\<section>\" under the application's registry key, or the explicit
// path when one is given; empty when the application has no registry key or profile name.
CString GetRegistryPath(LPCTSTR section, LPCTSTR explicitPath = nullptr);
// The key of a window's saved state: GetRegistryPath(section, explicitPath) + name + "-" + index, with the second
// index in hexadecimal appended unless it is (UINT)-1.
CString GetRegistryStateKey(LPCTSTR section, LPCTSTR explicitPath, LPCTSTR name, int index, UINT secondIndex);

// One registry key at a time, with typed value layouts. Writes fail silently on a read-only object.
class CLxRegistry : public CObject {
    DECLARE_DYNCREATE(CLxRegistry)
public:
    CLxRegistry();
    ~CLxRegistry() override;
    CLxRegistry(const CLxRegistry&) = delete;
    CLxRegistry& operator=(const CLxRegistry&) = delete;

    // Points the object at a root key; called by RegistryHolder before any other use.
    void Init(HKEY root, BOOL readOnly);
    HKEY GetKey() const { return m_key; }
    BOOL IsReadOnly() const { return m_readOnly; }

    virtual BOOL EnumValueNames(CStringArray& names);
    virtual BOOL KeyExists(LPCTSTR path);
    virtual BOOL ValueExists(LPCTSTR name);
    virtual BOOL CreateKey(LPCTSTR path);
    virtual BOOL OpenKey(LPCTSTR path);
    virtual void CloseKey();
    virtual BOOL DeleteValue(LPCTSTR name);
    virtual BOOL DeleteKey(LPCTSTR path, BOOL admin = FALSE);

    virtual BOOL WriteObjectPtr(LPCTSTR name, CObject* object);
    virtual BOOL WriteSerializable(LPCTSTR name, CObject& object);
    virtual BOOL WriteCollection(LPCTSTR name, CObList& list);
    virtual BOOL WriteBinary(LPCTSTR name, const BYTE* data, UINT bytes);
    virtual BOOL WritePoint(LPCTSTR name, const LONG* xy);
    virtual BOOL WriteRect(LPCTSTR name, const CRect& rect);
    virtual BOOL WriteWordArray(LPCTSTR name, CWordArray& words);
    virtual BOOL WriteCollection(LPCTSTR name, CByteArray& bytes);
    virtual BOOL WriteCollection(LPCTSTR name, CStringArray& strings);
    virtual BOOL WriteCollection(LPCTSTR name, CDWordArray& dwords);
    virtual BOOL WriteCollection(LPCTSTR name, CStringList& strings);
    virtual BOOL WriteString(LPCTSTR name, LPCTSTR value);
    virtual BOOL WriteDouble(LPCTSTR name, double value);
    virtual BOOL WriteDword(LPCTSTR name, DWORD value);
    virtual BOOL WriteInt(LPCTSTR name, int value);

    // The created object belongs to the caller; the pointer is left unset on failure.
    virtual BOOL ReadObjectPtr(LPCTSTR name, CObject*& object);
    virtual BOOL ReadSerializable(LPCTSTR name, CObject& object);
    virtual BOOL ReadObList(LPCTSTR name, CObList& list);
    // A new buffer (the caller frees it with delete[]) and its size; null and 0 when missing or empty.
    virtual BOOL ReadBinary(LPCTSTR name, BYTE*& data, UINT& bytes);
    virtual BOOL ReadRect(LPCTSTR name, CRect& rect);
    virtual BOOL ReadPoint(LPCTSTR name, LONG* xy);
    virtual BOOL ReadByteArray(LPCTSTR name, CByteArray& bytes);
    virtual BOOL ReadWordArray(LPCTSTR name, CWordArray& words);
    virtual BOOL ReadDwordArray(LPCTSTR name, CDWordArray& dwords);
    virtual BOOL ReadStringArray(LPCTSTR name, CStringArray& strings);
    virtual BOOL ReadStringList(LPCTSTR name, CStringList& strings);
    virtual BOOL ReadString(LPCTSTR name, CString& value);
    virtual BOOL ReadDouble(LPCTSTR name, double& value);
    virtual BOOL ReadInt(LPCTSTR name, DWORD& value);
    virtual BOOL ReadInt(LPCTSTR name, int& value);
    virtual BOOL EnumSubKeys(CStringArray& names);

private:
    REGSAM Access() const;
    BOOL SetValue(LPCTSTR name, DWORD type, const void* data, DWORD bytes);
    BOOL QueryFixed(LPCTSTR name, void* out, DWORD size);
    // Serialises through a storing archive over a memory file and writes the bytes.
    template <class Fn>
    BOOL WriteArchived(LPCTSTR name, Fn&& fn, BOOL ownSetValue = FALSE);
    template <class Fn> BOOL ReadArchived(LPCTSTR name, Fn&& fn);

    HKEY m_key = nullptr;
    BOOL m_readOnly = FALSE;
};

// Owns the registry object of one scope.
class RegistryHolder {
public:
    RegistryHolder() = default;
    virtual ~RegistryHolder();
    RegistryHolder(const RegistryHolder&) = delete;
    RegistryHolder& operator=(const RegistryHolder&) = delete;

    // The holder's registry object, created on the first call; later calls ignore their arguments.
    CLxRegistry& Create(BOOL admin, BOOL readOnly);

private:
    CLxRegistry* m_registry = nullptr;
};
