// CObject, CRuntimeClass and the module handles.
#include "framework/Pch.h"

namespace {

// Classes registered at static construction; the head is zero-initialised before any constructor runs.
CRuntimeClass* g_firstClass = nullptr;
// Null means not set: the resource handle then falls back to the instance handle, and that to the
// program's module.
HINSTANCE g_resourceHandle = nullptr;
HINSTANCE g_instanceHandle = nullptr;

HINSTANCE ProgramModule()
{
    // A null name yields the module of the running executable, even when this code is linked into
    // a DLL.
    return ::GetModuleHandleW(nullptr);
}

} // namespace

// Written by hand rather than through IMPLEMENT_RUNTIMECLASS, so it is not in the registered list.
// Its null base ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &CObject::classCObject;
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&)
{
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    // Static construction runs on one thread, so the list needs no lock here.
    pNewClass->m_pNextClass = g_firstClass;
    // New classes go in at the head, so when two share a name, FromName finds the one registered
    // last.
    g_firstClass = pNewClass;
}

CObject* CRuntimeClass::CreateObject()
{
    if (!m_pfnCreateObject)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself. A null
    // pBaseClass gives FALSE, because the loop ends before comparing null.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // CObject has to be tested apart, because the list searched below does not contain it.
    if (std::strcmp(lpszClassName, CObject::classCObject.m_lpszClassName) == 0)
        return &CObject::classCObject;
    for (CRuntimeClass* p = g_firstClass; p; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(const wchar_t* lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // Class names are stored as narrow strings, so the wide name is converted first and the narrow
    // overload does the search.
    CStringA name(lpszClassName);
    return FromName(name.GetString());
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(const wchar_t* lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

void AfxThrowInvalidArgException()
{
    // Thrown by pointer, so a handler must catch CInvalidArgException* or a base pointer, not a
    // reference.
    throw new CInvalidArgException();
}

BOOL AfxIsValidAddress(const void* p, UINT_PTR nBytes, BOOL)
{
    return p != nullptr || nBytes == 0;
}

BOOL AfxIsValidString(const wchar_t* psz, int)
{
    return psz != nullptr;
}

BOOL AfxIsValidString(const char* psz, int)
{
    return psz != nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_resourceHandle = hInstResource;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_instanceHandle ? g_instanceHandle : ProgramModule();
}

void AfxSetInstanceHandle(HINSTANCE hInstance)
{
    g_instanceHandle = hInstance;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    if (::FindResourceW(hResource, lpszName, lpszType))
        return hResource;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    // The second search is skipped when both handles are the same module, since it could only fail
    // again.
    if (hInstance != hResource && ::FindResourceW(hInstance, lpszName, lpszType))
        return hInstance;
    // Finding nothing still returns a module, so a caller must check its own FindResourceW result.
    return hResource;
}

const void* AfxLockResourceData(LPCWSTR lpszName, LPCWSTR lpszType, HINSTANCE* module, DWORD* size)
{
    // This early return leaves module and size unwritten, so callers should initialise both.
    if (lpszName == nullptr)
        return nullptr;
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, lpszType);
    if (module != nullptr)
        *module = hInst;
    // AfxFindResourceHandle gives back just the module, so the resource is looked up again. Each
    // step below runs only if the one before it succeeded; a missing resource gives null data and
    // size 0. The data belongs to the module and must not be freed.
    HRSRC hResource = ::FindResourceW(hInst, lpszName, lpszType);
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    const void* data = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (size != nullptr)
        *size = data != nullptr ? ::SizeofResource(hInst, hResource) : 0;
    return data;
}
