// The test automation object: a hand-written IDispatch::Invoke over a few members.
#include "tests/framework/ole/TestAutomation.h"
#include "tests/framework/ole/TestClassFactory.h"

#include <string>

namespace lxtest {

// {5B0E8E61-3C2A-4F4B-9D7E-1A2B3C4D5E6F}
const CLSID CLSID_LxTestAutomation = {0x5b0e8e61, 0x3c2a, 0x4f4b, {0x9d, 0x7e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f}};
// Also the key name under HKEY_CLASSES_ROOT, so it must match the last part of kProgIdKey.
const wchar_t kTestAutomationProgId[] = L"LxTest.Automation";

namespace {

// Runs when the caller of Invoke calls pfnDeferredFillIn. Until then the EXCEPINFO from Raise
// holds nothing but that pointer.
HRESULT WINAPI FillDeferred(EXCEPINFO* info)
{
    info->bstrDescription = SysAllocString(L"Filled in later.");
    info->scode = E_ABORT;
    return S_OK;
}

// Invoke records the call, Dispatch picks the member, and the helpers fill the result VARIANT.
// Type information and name lookup are not implemented, so callers must pass the TestMember
// DISPIDs directly.
class TestAutomation final : public IDispatch
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // Kept in a local because m_refs can't be read once the object has deleted itself.
        const ULONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return refs;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { *count = 0; return S_OK; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* info, UINT*) override
    {
        // Saved before being overwritten, so that kLastFlags and kLastNamedArg report the call
        // before their own. Reading one of them is itself a call: after a put of kText the first
        // read sees the put, but a second read sees the first read.
        const LONG previousFlags = m_lastFlags, previousNamed = m_lastNamed;
        m_lastFlags = flags;
        m_lastNamed = params->cNamedArgs ? params->rgdispidNamedArgs[0] : 0;
        VARIANT ignored;
        VariantInit(&ignored);
        // A caller may pass no result. Members then write to the local VARIANT, and VariantClear
        // below frees what they left there, such as the object made by kChild.
        VARIANT* out = result ? result : &ignored;
        const HRESULT hr = Dispatch(id, flags, *params, *out, info, previousFlags, previousNamed);
        VariantClear(&ignored);
        return hr;
    }

private:
    ~TestAutomation() { SysFreeString(m_text); }

    // Overwrites the VARIANT without clearing it, so it must hold nothing that needs freeing.
    // SetText works the same way.
    static HRESULT SetI4(VARIANT& out, LONG value)
    {
        out.vt = VT_I4;
        out.lVal = value;
        return S_OK;
    }
    static HRESULT SetText(VARIANT& out, const std::wstring& text)
    {
        out.vt = VT_BSTR;
        out.bstrVal = SysAllocString(text.c_str());
        return S_OK;
    }
    // Needs a non-null info. Its old content is zeroed, not freed, and the caller takes over the
    // strings.
    static HRESULT Raise(EXCEPINFO* info, bool deferred)
    {
        *info = {};
        if (deferred) {
            info->pfnDeferredFillIn = &FillDeferred;
        } else {
            info->bstrDescription = SysAllocString(L"Store not found.");
            info->bstrSource = SysAllocString(L"LxTest");
            info->scode = 0x80040111;
        }
        return DISP_E_EXCEPTION;
    }
    static HRESULT ArgTypes(const DISPPARAMS& params, VARIANT& out)
    {
        std::wstring text;
        // DISPPARAMS holds the arguments in reverse, so walking down from the end restores call
        // order. For a call (I4, BSTR), rgvarg[1] gives 3 and then rgvarg[0] gives 8. Without
        // arguments the text is empty.
        for (UINT i = params.cArgs; i-- > 0;) {
            if (!text.empty())
                text += L",";
            text += std::to_wstring(params.rgvarg[i].vt);
        }
        return SetText(out, text);
    }
    // Changes the caller's variables in place, starting with the last argument of the call. An
    // unsupported type stops the loop, and arguments handled before it stay changed.
    static HRESULT BumpRef(const DISPPARAMS& params)
    {
        for (UINT i = 0; i < params.cArgs; ++i) {
            VARIANT& arg = params.rgvarg[i];
            if (arg.vt == (VT_I4 | VT_BYREF)) {
                ++*arg.plVal;
            } else if (arg.vt == (VT_BSTR | VT_BYREF)) {
                // Copied first, because the old string is freed before the new one is made. A null
                // BSTR counts as empty and becomes "!".
                std::wstring text = *arg.pbstrVal ? *arg.pbstrVal : L"";
                SysFreeString(*arg.pbstrVal);
                *arg.pbstrVal = SysAllocString((text + L"!").c_str());
            } else if (arg.vt == (VT_VARIANT | VT_BYREF)) {
                // SetI4 would overwrite a string or object held here without releasing it.
                VariantClear(arg.pvarVal);
                SetI4(*arg.pvarVal, 42);
            } else {
                return DISP_E_TYPEMISMATCH;
            }
        }
        return S_OK;
    }
    HRESULT TextMember(WORD flags, const DISPPARAMS& params, VARIANT& out)
    {
        if (flags & DISPATCH_PROPERTYPUT) {
            // A property put carries its new value as the single argument, named
            // DISPID_PROPERTYPUT.
            if (params.cArgs != 1 || params.cNamedArgs != 1 || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTFOUND;
            VARIANT text;
            VariantInit(&text);
            // Converts into a separate VARIANT, so the caller's argument stays as it is and the
            // old text survives a failed conversion. An I4 of 5 is stored as "5".
            if (FAILED(VariantChangeType(&text, &params.rgvarg[0], 0, VT_BSTR)))
                return DISP_E_TYPEMISMATCH;
            SysFreeString(m_text);
            // The string now belongs to m_text, which is why the local VARIANT is not cleared.
            m_text = text.bstrVal;
            return S_OK;
        }
        return SetText(out, m_text ? m_text : L"");
    }
    // The out VARIANT must be initialised: VariantCopy clears it before copying, and kNothing
    // leaves it as it came.
    HRESULT Dispatch(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT& out, EXCEPINFO* info,
                     LONG previousFlags, LONG previousNamed)
    {
        switch (id) {
        case kEcho:
            return params.cArgs == 1 ? VariantCopy(&out, &params.rgvarg[0]) : DISP_E_BADPARAMCOUNT;
        case kText: return TextMember(flags, params, out);
        case kRaise: return Raise(info, false);
        case kRaiseDeferred: return Raise(info, true);
        case kFailWith:
            return params.cArgs == 1 && params.rgvarg[0].vt == VT_I4 ? params.rgvarg[0].lVal : DISP_E_BADPARAMCOUNT;
        case kNothing: return S_OK;
        case kChild:
            out.vt = VT_DISPATCH;
            // The new object's first reference passes to whoever clears the VARIANT.
            out.pdispVal = CreateTestAutomation();
            return S_OK;
        case kArgTypes: return ArgTypes(params, out);
        case kBumpRef: return BumpRef(params);
        case kLastFlags: return SetI4(out, previousFlags);
        case kLastNamedArg: return SetI4(out, previousNamed);
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

    LONG m_refs = 1;
    BSTR m_text = nullptr;
    LONG m_lastFlags = 0;
    LONG m_lastNamed = 0;
};

// Adapts the return type, since the factory's function pointer must return IUnknown*.
IUnknown* NewTestAutomation()
{
    return CreateTestAutomation();
}

TestClassFactory g_factory(NewTestAutomation);

const wchar_t kProgIdKey[] = L"Software\\Classes\\LxTest.Automation";

} // namespace

IDispatch* CreateTestAutomation()
{
    return new TestAutomation();
}

namespace {

// Stores the CLSID text as the default value of the CLSID subkey, creating missing parent keys on
// the way.
LSTATUS WriteProgIdKey(HKEY root, const wchar_t* path)
{
    wchar_t clsid[64] = {};
    StringFromGUID2(CLSID_LxTestAutomation, clsid, 64);
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(root, (std::wstring(path) + L"\\CLSID").c_str(), 0, nullptr, 0, KEY_WRITE,
                                     nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        // The size is in bytes and includes the terminator: 38 characters plus one, times two,
        // gives 78.
        status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid),
                                static_cast<DWORD>((wcslen(clsid) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    return status;
}

} // namespace

// COM must already be initialised on this thread. Callers check Result(), which holds either the
// registry error or the outcome of the class registration.
TestAutomationRegistration::TestAutomationRegistration() : m_hr(S_OK), m_cookie(0), m_machineKey(false)
{
    LSTATUS status = WriteProgIdKey(HKEY_CURRENT_USER, kProgIdKey);
    CLSID found;
    // Wine 8 does not merge HKCU\Software\Classes into the class root; the test prefix then
    // takes the key in the class root itself, removed again below.
    if (status == ERROR_SUCCESS && FAILED(CLSIDFromProgID(kTestAutomationProgId, &found))) {
        status = WriteProgIdKey(HKEY_CLASSES_ROOT, kTestAutomationProgId);
        // Set even when the write failed, so the destructor also removes a partly created key.
        m_machineKey = true;
    }
    if (status != ERROR_SUCCESS) {
        m_hr = HRESULT_FROM_WIN32(status);
        return;
    }
    m_hr = CoRegisterClassObject(CLSID_LxTestAutomation, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                 &m_cookie);
}

TestAutomationRegistration::~TestAutomationRegistration()
{
    // A cookie of 0 means that no class object was registered.
    if (m_cookie)
        CoRevokeClassObject(m_cookie);
    RegDeleteTreeW(HKEY_CURRENT_USER, kProgIdKey);
    if (m_machineKey)
        RegDeleteTreeW(HKEY_CLASSES_ROOT, kTestAutomationProgId);
}

} // namespace lxtest
