// The concrete collections and the element helpers of the collection templates.
#include "framework/Pch.h"

// Emits the compiled copy of the collection templates for the common element types, ties the
// concrete classes to their runtime-class macros, and defines the non-template hash and archive
// helpers. The hash overloads reduce a key to a UINT, which CMap takes modulo its bucket count.
// The archive overloads keep strings and object pointers away from the raw-byte template.
template class CArray<BYTE, BYTE>;
template class CArray<WORD, WORD>;
template class CArray<DWORD, DWORD>;
template class CArray<UINT, UINT>;
template class CArray<void*, void*>;
template class CArray<CObject*, CObject*>;
template class CArray<CString, LPCWSTR>;
template class CList<void*, void*>;
template class CList<CObject*, CObject*>;
template class CList<CString, LPCWSTR>;
template class CMap<void*, void*, void*, void*>;
template class CMap<void*, void*, WORD, WORD>;
template class CMap<WORD, WORD, void*, void*>;
template class CMap<DWORD, DWORD, void*, void*>;
template class CMap<WORD, WORD, CObject*, CObject*>;
template class CMap<CString, LPCWSTR, void*, void*>;
template class CMap<CString, LPCWSTR, CObject*, CObject*>;
template class CMap<CString, LPCWSTR, CString, LPCWSTR>;

// The macro chosen here must match the DECLARE_ macro inside the class; the kinds that hold void*
// have only the dynamic form.
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapDWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

namespace {

// Each step is hash * 33 + character, wrapping as unsigned: "ab" gives 97 * 33 + 98 = 3299. A null
// key hashes to 0 instead of being read.
template <class Ch>
UINT HashChars(const Ch* key)
{
    UINT hash = 0;
    if (key) {
        while (*key)
            hash = (hash << 5) + hash + UINT(*key++);
    }
    return hash;
}

} // namespace

UINT HashKey(const wchar_t* key)
{
    return HashChars(key);
}

UINT HashKey(const char* key)
{
    // Without the unsigned cast, a byte such as 0xE9 could be sign-extended and add a huge number
    // instead of 233.
    return HashChars(reinterpret_cast<const unsigned char*>(key));
}

UINT HashKey(const CString& key)
{
    return HashChars(key.GetString());
}

UINT HashKey(const CStringA& key)
{
    return HashKey(key.GetString());
}

UINT HashKey(double key)
{
    ULONGLONG bits = 0;
    // Takes the bit pattern; a numeric cast would drop the fraction, so 1.25 and 1.5 would hash
    // alike.
    std::memcpy(&bits, &key, sizeof(bits));
    return HashKey(bits);
}

UINT HashKey(LONGLONG key)
{
    return HashKey(ULONGLONG(key));
}

UINT HashKey(ULONGLONG key)
{
    // Folds both halves so that the high bits count too: 0x0000000100000002 gives 1 ^ 2 = 3.
    return UINT(key >> 32) ^ UINT(key);
}

void SerializeElements(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

void SerializeElements(CArchive& ar, CObject** pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}
