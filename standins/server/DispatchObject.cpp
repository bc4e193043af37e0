// Hand-written IDispatch base of every stand-in object: member tables, argument checks, log, failures.
#include "standins/server/DispatchObject.h"

#include "standins/server/StandinState.h"
#include "standins/StandinControl.h"

namespace standin {

namespace {

// Private interface id by which the server recognises its own objects.
const IID kIidStandinObject = {0x5a0b7c31, 0x9e2d, 0x4f4a, {0x8c, 0x61, 0x2b, 0x95, 0x0e, 0x47, 0xd3, 0x18}};

bool IsIntegerType(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
        return true;
    default:
        return false;
    }
}

// The match is strict: a number sent for 'B' or a string sent for 'I' is refused, not converted. A
// letter not listed here fits no type.
bool TypeFits(char want, VARTYPE vt)
{
    switch (want) {
    case 'S': return vt == VT_BSTR;
    case 'I': return IsIntegerType(vt);
    case 'B': return vt == VT_BOOL;
    case 'D': return vt == VT_DISPATCH;
    default: return false;
    }
}

std::wstring Hex(DISPID id)
{
    wchar_t buf[16];
    swprintf(buf, 16, L"0x%lX", static_cast<unsigned long>(id));
    return buf;
}

} // namespace

void RequireIndex(const wchar_t* what, int index, size_t count)
{
    if (index < 1 || index > static_cast<int>(count))
        Raise(L"The " + std::wstring(what) + L" index " + std::to_wstring(index) + L" is out of range.");
}

void Raise(const std::wstring& description, HRESULT code)
{
    throw BusinessError{description, code};
}

HRESULT LastWriteError()
{
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

// VARIANT is a plain struct, so the vector alone would leak the strings and object references that
// CheckArgs copied in. Slots not filled yet are zeroed, which is VT_EMPTY, and clearing them does
// nothing.
Args::~Args()
{
    for (auto& v : values_)
        VariantClear(&v);
}

std::wstring Args::Str(size_t i) const
{
    const VARIANT& v = values_[i];
    return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
}

int Args::Int(size_t i) const
{
    VARIANT copy;
    VariantInit(&copy);
    int value = 0;
    // CheckArgs admits several integer widths, and all are brought to VT_I4 here. A value that
    // does not fit, such as VT_UI4 4294967295, makes the conversion fail and yields 0.
    if (SUCCEEDED(VariantChangeType(&copy, const_cast<VARIANT*>(&values_[i]), 0, VT_I4)))
        value = copy.lVal;
    VariantClear(&copy);
    return value;
}

bool Args::Bool(size_t i) const
{
    return values_[i].vt == VT_BOOL && values_[i].boolVal != VARIANT_FALSE;
}

DispatchObject* Args::Object(size_t i) const
{
    return values_[i].vt == VT_DISPATCH ? DispatchObject::From(values_[i].pdispVal) : nullptr;
}

DispatchObject::DispatchObject(const wchar_t* kind, const Member* members, size_t count)
    : kind_(kind), members_(members), count_(count)
{
    ObjectCreated();
}

DispatchObject::~DispatchObject()
{
    ObjectDestroyed();
}

STDMETHODIMP DispatchObject::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidStandinObject)) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) DispatchObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

STDMETHODIMP_(ULONG) DispatchObject::Release()
{
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
        // When the last reference goes away at the end of Invoke, this lock is taken while Invoke
        // still holds its own, so StateLock has to allow nesting on one thread.
        StateLock hold;
        delete this;
    }
    return static_cast<ULONG>(left);
}

STDMETHODIMP DispatchObject::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

// Looks up only names[0], ignoring case. Further names would be parameter names, which the member
// tables do not carry, so their ids stay DISPID_UNKNOWN and the call fails although ids[0] is
// filled in. Only an unknown member name is logged as malformed.
STDMETHODIMP DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (UINT n = 0; n < count; ++n)
        ids[n] = DISPID_UNKNOWN;
    for (size_t i = 0; i < count_; ++i)
        if (_wcsicmp(members_[i].name, names[0]) == 0)
            ids[0] = members_[i].id;
    if (ids[0] == DISPID_UNKNOWN)
        hr = Malformed(std::wstring(L"name ") + names[0], DISP_E_UNKNOWNNAME);
    else if (count > 1)
        hr = DISP_E_UNKNOWNNAME;
    return hr;
}

const Member* DispatchObject::FindMember(DISPID id) const
{
    for (size_t i = 0; i < count_; ++i)
        if (members_[i].id == id)
            return &members_[i];
    return nullptr;
}

HRESULT DispatchObject::Malformed(const std::wstring& what, HRESULT hr)
{
    CountMalformed();
    AppendCallLog(L"MALFORMED " + std::wstring(kind_) + L" " + what);
    return hr;
}

// Relies on Invoke having matched cArgs to the length of member.args. For "SI" the text is read
// from rgvarg[1] and the integer from rgvarg[0].
HRESULT DispatchObject::CheckArgs(const Member& member, DISPPARAMS* params, Args& args, UINT* argErr)
{
    size_t want = strlen(member.args);
    for (size_t i = 0; i < want; ++i) {
        // rgvarg holds the arguments last first.
        VARIANT& source = params->rgvarg[want - 1 - i];
        VARIANT& target = args.At(i);
        // VariantCopyInd also follows by-reference arguments, so the type is tested on the copy
        // and not on the caller's VARIANT.
        if (FAILED(VariantCopyInd(&target, &source)) || !TypeFits(member.args[i], target.vt)) {
            // argErr takes the position in rgvarg, while the log counts from 1 in declaration
            // order: a bad second argument of "SI" gives 0 here and "argument 2" in the log.
            if (argErr)
                *argErr = static_cast<UINT>(want - 1 - i);
            return Malformed(std::wstring(member.name) + L" argument " + std::to_wstring(i + 1) + L" has type " +
                                 std::to_wstring(source.vt),
                             DISP_E_TYPEMISMATCH);
        }
    }
    return S_OK;
}

std::wstring DispatchObject::LogLine(const Member& member, Args& args) const
{
    std::wstring text;
    size_t count = strlen(member.args);
    for (size_t i = 0; i < count; ++i) {
        if (i)
            text += L", ";
        // The secret position is masked before its value is read, so it reaches neither the log
        // nor the line handed to TakeFailure.
        if (static_cast<int>(i) == member.secretArg) {
            text += L"***";
            continue;
        }
        switch (member.args[i]) {
        case 'S': text += L"\"" + args.Str(i) + L"\""; break;
        case 'I': text += std::to_wstring(args.Int(i)); break;
        case 'B': text += args.Bool(i) ? L"TRUE" : L"FALSE"; break;
        default: {
            DispatchObject* object = args.Object(i);
            text += object ? L"<" + std::wstring(object->KindName()) + L">"
                           : (args.At(i).pdispVal ? L"<foreign>" : L"<null>");
        }
        }
    }
    std::wstring head = std::wstring(kind_) + L"." + member.name;
    return member.kind == CallKind::Put ? head + L"=" + text : head + L"(" + text + L")";
}

STDMETHODIMP DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                    EXCEPINFO* excep, UINT* argErr)
{
    StateLock hold;
    // The extra reference keeps the object alive if the caller's last one is dropped during the
    // call. releaser is declared after hold, so it is destroyed first and a final delete runs
    // before the lock is let go.
    AddRef();
    struct Releaser
    {
        DispatchObject* self;
        ~Releaser() { self->Release(); }
    } releaser{this};

    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    if (!params)
        params = &none;
    const Member* member = FindMember(id);
    if (!member)
        return Malformed(L"unknown DISPID " + Hex(id), DISP_E_MEMBERNOTFOUND);
    bool kindOk = false;
    // Automation passes a property's new value as one named argument, DISPID_PROPERTYPUT, which
    // also counts in cArgs, so "B" goes with cArgs 1. For the other kinds flags is a bit mask: a
    // caller that sets both DISPATCH_METHOD and DISPATCH_PROPERTYGET can reach either.
    if (member->kind == CallKind::Put)
        kindOk = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && params->cNamedArgs == 1 &&
                 params->rgdispidNamedArgs && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    else
        kindOk = (flags & (member->kind == CallKind::Get ? DISPATCH_PROPERTYGET : DISPATCH_METHOD)) &&
                 params->cNamedArgs == 0;
    if (!kindOk)
        return Malformed(std::wstring(member->name) + L" called with flags " + std::to_wstring(flags) +
                             L" and named arguments " + std::to_wstring(params->cNamedArgs),
                         DISP_E_MEMBERNOTFOUND);
    if (params->cArgs != strlen(member->args) || (params->cArgs && !params->rgvarg))
        return Malformed(std::wstring(member->name) + L" with " + std::to_wstring(params->cArgs) + L" arguments",
                         DISP_E_BADPARAMCOUNT);
    Args args(params->cArgs);
    HRESULT hr = CheckArgs(*member, params, args, argErr);
    if (FAILED(hr))
        return hr;

    std::wstring line = LogLine(*member, args);
    AppendCallLog(line);
    VARIANT out;
    VariantInit(&out);
    FailureRule rule;
    // A matching rule replaces the call, so Call does not run. Mode 2 fails without exception
    // details. Mode 1 reports success without doing the work, giving a null object for a 'D'
    // member and VT_EMPTY otherwise. Other modes raise an exception with the rule's text.
    if (TakeFailure(kind_, member->name, line, rule)) {
        if (rule.mode == 2)
            return E_FAIL;
        if (rule.mode == 1) {
            if (member->result == 'D')
                ReturnObject(out, nullptr);
        } else {
            hr = DISP_E_EXCEPTION;
            if (excep) {
                ZeroMemory(excep, sizeof(*excep));
                excep->scode = rule.mode == STANDIN_FAIL_RAISE_DENIED ? E_ACCESSDENIED : DISP_E_EXCEPTION;
                excep->bstrSource = SysAllocString(L"Redemption stand-in");
                excep->bstrDescription = SysAllocString(rule.description.c_str());
            }
            return hr;
        }
    } else {
        try {
            Call(*member, args, out);
        } catch (const BusinessError& error) {
            // Call may have set a result before it threw. Both handlers free it and return a code,
            // because a C++ exception must not cross the COM boundary.
            VariantClear(&out);
            if (excep) {
                ZeroMemory(excep, sizeof(*excep));
                excep->scode = error.code;
                excep->bstrSource = SysAllocString(L"Redemption stand-in");
                excep->bstrDescription = SysAllocString(error.description.c_str());
            }
            return DISP_E_EXCEPTION;
        } catch (...) {
            VariantClear(&out);
            return E_UNEXPECTED;
        }
    }
    // Plain assignment moves ownership to the caller, so out must not be cleared after it. With no
    // result pointer, clearing frees the text or releases the new object.
    if (result)
        *result = out;
    else
        VariantClear(&out);
    return S_OK;
}

DispatchObject* DispatchObject::From(IDispatch* dispatch)
{
    if (!dispatch)
        return nullptr;
    void* raw = nullptr;
    if (FAILED(dispatch->QueryInterface(kIidStandinObject, &raw)) || !raw)
        return nullptr;
    auto* object = static_cast<DispatchObject*>(static_cast<IDispatch*>(raw));
    // The reference from QueryInterface is given back at once, so the caller gets a borrowed
    // pointer, valid only while another reference keeps the object alive.
    object->Release();
    return object;
}

void DispatchObject::ReturnObject(VARIANT& result, DispatchObject* object)
{
    VariantClear(&result);
    result.vt = VT_DISPATCH;
    result.pdispVal = object;
}

void DispatchObject::ReturnText(VARIANT& result, const std::wstring& text)
{
    VariantClear(&result);
    result.vt = VT_BSTR;
    result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void DispatchObject::ReturnInt(VARIANT& result, int value)
{
    VariantClear(&result);
    result.vt = VT_I4;
    result.lVal = value;
}

// With a count of 0 the null table is not read, so Invoke finds no member for any DISPID and
// returns before it reaches Call.
EmptyObject::EmptyObject(const wchar_t* kind) : DispatchObject(kind, nullptr, 0) {}

void EmptyObject::Call(const Member&, Args&, VARIANT&) {}

} // namespace standin
