// CObject and CRuntimeClass: run-time type information, dynamic creation and the serialisation hooks.
#pragma once
#include <windows.h>

class CObject;
class CArchive;
class CDumpContext;
class CString;

// Debug helpers: light checks that never stop the program.
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)sizeof(p))
#define ASSERT_KINDOF(class_name, object) ((void)sizeof(object))
#define ASSERT_POINTER(p, type) ((void)sizeof(p))
#define ASSERT_NULL_OR_POINTER(p, type) ((void)sizeof(p))
#define DEBUG_ONLY(f) ((void)0)
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))
#define TRACE AfxTrace
#define TRACE0(sz) AfxTrace(sz)
#define TRACE1(sz, p1) AfxTrace(sz, p1)
#define TRACE2(sz, p1, p2) AfxTrace(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) AfxTrace(sz, p1, p2, p3)

inline void AfxTrace(const wchar_t*, ...) {}
inline void AfxTrace(const char*, ...) {}

// Throws CInvalidArgException when the condition does not hold.
#define ENSURE(cond) do { if (!(cond)) AfxThrowInvalidArgException(); } while (0)
#define ENSURE_ARG(cond) ENSURE(cond)
#define ENSURE_VALID(p) ENSURE((p) != nullptr)
[[noreturn]] void AfxThrowInvalidArgException();

// Whether a memory block or a string may be read (and written).
BOOL AfxIsValidAddress(const void* p, UINT_PTR nBytes, BOOL bReadWrite = TRUE);
BOOL AfxIsValidString(const wchar_t* psz, int nLength = -1);
BOOL AfxIsValidString(const char* psz, int nLength = -1);

// The module whose resources strings, dialogs and menus come from; defaults to the program's module.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInstance);
// The module holding a resource of that name and type (the resource module first, then the program).
HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);
// The data of a resource in the module that holds it (see AfxFindResourceHandle); null when there is none. The
// module and the data's size are given back when asked for.
const void* AfxLockResourceData(LPCWSTR lpszName, LPCWSTR lpszType, HINSTANCE* module = nullptr, DWORD* size = nullptr);

// Schema flag: the class can read older schemas (ReadObject accepts any stored schema).
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that cannot be serialised
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // registered classes, linked at static construction

    // A new object of this class (nullptr when the class is not creatable); the caller owns it.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // A registered class by its name; nullptr when unknown.
    static CRuntimeClass* FromName(const char* lpszClassName);
    static CRuntimeClass* FromName(const wchar_t* lpszClassName);
    static CObject* CreateObject(const char* lpszClassName);
    static CObject* CreateObject(const wchar_t* lpszClassName);

    // Archive form of a class reference: schema and name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Links a class into the registered class list.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const {}

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// pObject when it is of pClass (or derived), else nullptr.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class_name), (wSchema), (pfnNew), RUNTIME_CLASS(base_class_name), nullptr}; \
    static const AFX_CLASSINIT _lx_init_##class_name(&class_name::class##class_name); \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) \
    { \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar; \
    }
