// COleDispatchDriver: argument packing, the IDispatch call and the mapping of its failures.
#include "framework/DispatchDriver.h"

#include <vector>

#include "framework/Exceptions.h"

namespace {

// The call's arguments, in DISPPARAMS order (last argument first); frees the BSTRs it made
// (a VTS_VARIANT argument stays the caller's).
class ArgumentList
{
public:
    ~ArgumentList()
    {
        for (BSTR text : m_owned)
            SysFreeString(text);
    }
    void Own(BSTR text) { m_owned.push_back(text); }
    VARIANT& Add()
    {
        m_args.emplace_back();
        VariantInit(&m_args.back());
        return m_args.back();
    }
    void Reverse()
    {
        for (size_t i = 0, j = m_args.size(); i + 1 < j; ++i, --j)
            std::swap(m_args[i], m_args[j - 1]);
    }
    VARIANT* Data() { return m_args.empty() ? nullptr : m_args.data(); }
    UINT Count() const { return static_cast<UINT>(m_args.size()); }

private:
    std::vector<VARIANT> m_args;
    std::vector<BSTR> m_owned;
};

// Reads one by-value argument of type vt from the variadic list; FALSE for an unknown type.
bool ReadValueArgument(VARTYPE vt, VARIANT& arg, va_list& argList)
{
    arg.vt = vt;
    switch (vt) {
    case VT_I2: arg.iVal = static_cast<SHORT>(va_arg(argList, int)); return true;
    case VT_I4: arg.lVal = va_arg(argList, long); return true;
    case VT_R4: arg.fltVal = static_cast<float>(va_arg(argList, double)); return true;
    case VT_R8: arg.dblVal = va_arg(argList, double); return true;
    case VT_CY: arg.cyVal = va_arg(argList, CY); return true;
    case VT_DATE: arg.date = va_arg(argList, DATE); return true;
    case VT_BSTR: {
        const wchar_t* text = va_arg(argList, const wchar_t*);
        arg.bstrVal = SysAllocString(text ? text : L"");
        return true;
    }
    case VT_DISPATCH: arg.pdispVal = va_arg(argList, LPDISPATCH); return true;
    case VT_ERROR: arg.scode = va_arg(argList, SCODE); return true;
    case VT_BOOL: arg.boolVal = va_arg(argList, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; return true;
    case VT_VARIANT: {
        // Borrowed as it stands: the caller keeps ownership of its content.
        const VARIANT* value = va_arg(argList, const VARIANT*);
        if (value)
            arg = *value;
        else
            arg.vt = VT_EMPTY;
        return true;
    }
    case VT_UNKNOWN: arg.punkVal = va_arg(argList, LPUNKNOWN); return true;
    case VT_I1: arg.cVal = static_cast<CHAR>(va_arg(argList, int)); return true;
    case VT_UI1: arg.bVal = static_cast<BYTE>(va_arg(argList, int)); return true;
    case VT_UI2: arg.uiVal = static_cast<USHORT>(va_arg(argList, int)); return true;
    case VT_UI4: arg.ulVal = va_arg(argList, ULONG); return true;
    case VT_I8: arg.llVal = va_arg(argList, LONGLONG); return true;
    case VT_UI8: arg.ullVal = va_arg(argList, ULONGLONG); return true;
    default: arg.vt = VT_EMPTY; return false;
    }
}

// Reads one by-reference argument (a pointer) of base type vt; FALSE for an unknown type.
bool ReadReferenceArgument(VARTYPE vt, VARIANT& arg, va_list& argList)
{
    switch (vt) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_VARIANT: case VT_UNKNOWN:
    case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8:
        arg.vt = static_cast<VARTYPE>(vt | VT_BYREF);
        arg.byref = va_arg(argList, void*);
        return true;
    default:
        return false;
    }
}

void PackArguments(const BYTE* pbParamInfo, va_list& argList, ArgumentList& args)
{
    for (const BYTE* p = pbParamInfo; p && *p; ++p) {
        const VARTYPE vt = static_cast<VARTYPE>(*p & ~0x40);
        VARIANT& arg = args.Add();
        const bool known = (*p & 0x40) ? ReadReferenceArgument(vt, arg, argList)
                                       : ReadValueArgument(vt, arg, argList);
        if (!known)
            AfxThrowOleException(E_INVALIDARG);
        if (*p == VT_BSTR)
            args.Own(arg.bstrVal);
    }
    args.Reverse();
}

CString BstrText(BSTR text)
{
    return text ? CString(text, static_cast<int>(SysStringLen(text))) : CString();
}

[[noreturn]] void ThrowDispatchException(EXCEPINFO& info)
{
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    auto* e = new COleDispatchException(BstrText(info.bstrDescription), 0, info.wCode);
    e->m_strSource = BstrText(info.bstrSource);
    e->m_strHelpFile = BstrText(info.bstrHelpFile);
    e->m_dwHelpContext = info.dwHelpContext;
    e->m_scError = info.scode ? info.scode : (info.wCode ? DISP_E_EXCEPTION : S_OK);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    throw e;
}

// Stores a result already of type vtRet (or VT_EMPTY/VT_NULL for an object) at pvRet.
void StoreResult(VARTYPE vtRet, void* pvRet, VARIANT& result)
{
    switch (vtRet) {
    case VT_I2: *static_cast<short*>(pvRet) = result.iVal; break;
    case VT_I4: *static_cast<long*>(pvRet) = result.lVal; break;
    case VT_R4: *static_cast<float*>(pvRet) = result.fltVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = result.dblVal; break;
    case VT_CY: *static_cast<CY*>(pvRet) = result.cyVal; break;
    case VT_DATE: *static_cast<DATE*>(pvRet) = result.date; break;
    case VT_BSTR: *static_cast<CString*>(pvRet) = BstrText(result.bstrVal); break;
    case VT_ERROR: *static_cast<SCODE*>(pvRet) = result.scode; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE; break;
    case VT_I1: *static_cast<char*>(pvRet) = result.cVal; break;
    case VT_UI1: *static_cast<BYTE*>(pvRet) = result.bVal; break;
    case VT_UI2: *static_cast<USHORT*>(pvRet) = result.uiVal; break;
    case VT_UI4: *static_cast<ULONG*>(pvRet) = result.ulVal; break;
    case VT_I8: *static_cast<LONGLONG*>(pvRet) = result.llVal; break;
    case VT_UI8: *static_cast<ULONGLONG*>(pvRet) = result.ullVal; break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        // The reference moves to the caller; "no object" comes back as null.
        const bool object = result.vt == VT_DISPATCH || result.vt == VT_UNKNOWN;
        *static_cast<IUnknown**>(pvRet) = object ? result.punkVal : nullptr;
        if (object)
            result.vt = VT_EMPTY;
        break;
    }
    default: break;
    }
}

void ConvertResult(VARTYPE vtRet, void* pvRet, VARIANT& result)
{
    if (vtRet == VT_EMPTY || !pvRet)
        return;
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result; // ownership moves to the caller
        VariantInit(&result);
        return;
    }
    // VariantChangeType cannot turn VT_EMPTY into an object (DISP_E_TYPEMISMATCH).
    const bool noObject = (vtRet == VT_DISPATCH || vtRet == VT_UNKNOWN)
                          && (result.vt == VT_EMPTY || result.vt == VT_NULL);
    if (!noObject && result.vt != vtRet) {
        const HRESULT hr = VariantChangeType(&result, &result, 0, vtRet);
        if (FAILED(hr)) {
            VariantClear(&result);
            AfxThrowOleException(hr);
        }
    }
    StoreResult(vtRet, pvRet, result);
}

} // namespace

COleDispatchDriver::COleDispatchDriver()
    : m_lpDispatch(nullptr), m_bAutoRelease(TRUE)
{
}

COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{
}

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& other)
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(TRUE)
{
    if (m_lpDispatch)
        m_lpDispatch->AddRef();
}

COleDispatchDriver::~COleDispatchDriver()
{
    ReleaseDispatch();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& other)
{
    if (this != &other) {
        LPDISPATCH incoming = other.m_lpDispatch;
        if (incoming)
            incoming->AddRef();
        ReleaseDispatch();
        m_lpDispatch = incoming;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError)
{
    ReleaseDispatch();
    IUnknown* unknown = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL & ~CLSCTX_REMOTE_SERVER,
                                  IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (SUCCEEDED(hr)) {
        hr = OleRun(unknown);
        if (SUCCEEDED(hr))
            hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_lpDispatch));
        unknown->Release();
    }
    if (FAILED(hr)) {
        m_lpDispatch = nullptr;
        if (pError)
            pError->m_sc = hr;
        return FALSE;
    }
    m_bAutoRelease = TRUE;
    return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCWSTR lpszProgID, COleException* pError)
{
    CLSID clsid;
    const HRESULT hr = lpszProgID ? CLSIDFromProgID(lpszProgID, &clsid) : E_INVALIDARG;
    if (FAILED(hr)) {
        ReleaseDispatch();
        if (pError)
            pError->m_sc = hr;
        return FALSE;
    }
    return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH result = m_lpDispatch;
    m_lpDispatch = nullptr;
    return result;
}

void COleDispatchDriver::ReleaseDispatch()
{
    LPDISPATCH held = m_lpDispatch;
    m_lpDispatch = nullptr;
    if (held && m_bAutoRelease)
        held->Release();
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    va_list argList;
    va_start(argList, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList)
{
    if (!m_lpDispatch)
        AfxThrowOleException(E_POINTER);

    ArgumentList args;
    PackArguments(pbParamInfo, argList, args);

    DISPPARAMS params = {args.Data(), nullptr, args.Count(), 0};
    DISPID putId = DISPID_PROPERTYPUT;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }

    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info = {};
    UINT argError = 0;
    const HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                            vtRet == VT_EMPTY ? nullptr : &result, &info, &argError);
    if (FAILED(hr)) {
        VariantClear(&result);
        if (hr == DISP_E_EXCEPTION)
            ThrowDispatchException(info);
        AfxThrowOleException(hr);
    }
    ConvertResult(vtRet, pvRet, result);
    VariantClear(&result);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp,
                                                        pvProp, nullptr);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    const BYTE paramInfo[2] = {static_cast<BYTE>(vtProp), 0};
    va_list argList;
    va_start(argList, vtProp);
    try {
        InvokeHelperV(dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, paramInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}
