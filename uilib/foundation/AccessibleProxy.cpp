// The IAccessible COM object that forwards to a library window or element while it lives.
#include "framework/Pch.h"
#include "uilib/foundation/AccessibleProxy.h"

// Stands between COM clients and a library object whose lifetime the clients do not control. The
// proxy counts its own references and starts at 1 for its creator; the target is a plain pointer
// that is not counted, so the target's owner must call Detach before the target goes away. Calls
// run through Forward, which checks for the target and turns exceptions into result codes. A
// second class forwards the same operations to another IAccessible, and both sets of methods are
// generated from one macro list.
CLxAccessibleProxy::CLxAccessibleProxy(ILxAccessible* target, BOOL dispatchEnabled)
    : m_target(target), m_dispatchEnabled(dispatchEnabled)
{
}

void CLxAccessibleProxy::Detach()
{
    if (!m_target)
        return;
    // Cleared before disconnecting, so a call that arrives during the disconnect already finds no
    // target. The check above makes a second Detach harmless.
    m_target = nullptr;
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

STDMETHODIMP CLxAccessibleProxy::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // IAccessible derives from IDispatch, yet IDispatch is handed out only when enabled; otherwise
    // the request gets E_NOINTERFACE.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAccessible) ||
        (m_dispatchEnabled && IsEqualIID(iid, IID_IDispatch))) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CLxAccessibleProxy::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) CLxAccessibleProxy::Release()
{
    // The count is kept in a local because m_refs no longer exists after the delete.
    LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

// The framework's command targets carry no automation type information, so there is no IDispatch to forward to:
// the proxy offers no type information and no late-bound calls.
STDMETHODIMP CLxAccessibleProxy::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CLxAccessibleProxy::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CLxAccessibleProxy::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CLxAccessibleProxy::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// No C++ exception crosses the COM boundary: a failed allocation answers E_OUTOFMEMORY.
template <typename Call>
HRESULT CLxAccessibleProxy::Forward(Call call)
{
    if (!m_target)
        return RPC_E_DISCONNECTED;
    try {
        return call(m_target);
    } catch (CException* e) {
        // The framework throws its exceptions as pointers, so the handler has to free them. Any
        // CException, not just a memory one, is reported as E_OUTOFMEMORY.
        e->Delete();
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

#define LX_FORWARD_TO_TARGET(name, parameters, arguments) \
    STDMETHODIMP CLxAccessibleProxy::name parameters \
    { \
        return Forward([&](ILxAccessible* target) { return target->name arguments; }); \
    }
// Expands to one method per listed operation; a new entry in the list needs a matching method in
// every implementer.
LX_IACCESSIBLE_OPERATIONS(LX_FORWARD_TO_TARGET)
#undef LX_FORWARD_TO_TARGET

CLxForwardingAccessible::~CLxForwardingAccessible()
{
    // The reference is not added in this class, so a derived class must store a pointer whose
    // reference it owns.
    if (m_forwardTo != nullptr)
        m_forwardTo->Release();
}

#define LX_FORWARD_TO_OBJECT(name, parameters, arguments) \
    HRESULT CLxForwardingAccessible::name parameters \
    { \
        return m_forwardTo != nullptr ? m_forwardTo->name arguments : E_FAIL; \
    }
LX_IACCESSIBLE_OPERATIONS(LX_FORWARD_TO_OBJECT)
#undef LX_FORWARD_TO_OBJECT

BSTR LxAllocAccessibleString(const wchar_t* text)
{
    // Null text becomes an empty string, so a null result can only mean that the allocation
    // failed.
    BSTR s = SysAllocString(text ? text : L"");
    if (!s)
        AfxThrowMemoryException();
    return s;
}
