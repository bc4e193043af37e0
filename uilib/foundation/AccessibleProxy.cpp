// The IAccessible COM object that forwards to a library window or element while it lives.
#include "framework/Pch.h"
#include "uilib/foundation/AccessibleProxy.h"

CLxAccessibleProxy::CLxAccessibleProxy(ILxAccessible* target, BOOL dispatchEnabled)
    : m_target(target), m_dispatchEnabled(dispatchEnabled)
{
}

void CLxAccessibleProxy::Detach()
{
    if (!m_target)
        return;
    m_target = nullptr;
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

STDMETHODIMP CLxAccessibleProxy::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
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
    LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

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
        e->Delete();
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

#define LX_FORWARD(expr) return Forward([&](ILxAccessible* lxTarget) { return lxTarget->expr; })

STDMETHODIMP CLxAccessibleProxy::get_accParent(IDispatch** p) { LX_FORWARD(get_accParent(p)); }
STDMETHODIMP CLxAccessibleProxy::get_accChildCount(long* n) { LX_FORWARD(get_accChildCount(n)); }
STDMETHODIMP CLxAccessibleProxy::get_accChild(VARIANT c, IDispatch** d) { LX_FORWARD(get_accChild(c, d)); }
STDMETHODIMP CLxAccessibleProxy::get_accName(VARIANT c, BSTR* s) { LX_FORWARD(get_accName(c, s)); }
STDMETHODIMP CLxAccessibleProxy::get_accValue(VARIANT c, BSTR* s) { LX_FORWARD(get_accValue(c, s)); }
STDMETHODIMP CLxAccessibleProxy::get_accDescription(VARIANT c, BSTR* s) { LX_FORWARD(get_accDescription(c, s)); }
STDMETHODIMP CLxAccessibleProxy::get_accRole(VARIANT c, VARIANT* v) { LX_FORWARD(get_accRole(c, v)); }
STDMETHODIMP CLxAccessibleProxy::get_accState(VARIANT c, VARIANT* v) { LX_FORWARD(get_accState(c, v)); }
STDMETHODIMP CLxAccessibleProxy::get_accHelp(VARIANT c, BSTR* s) { LX_FORWARD(get_accHelp(c, s)); }
STDMETHODIMP CLxAccessibleProxy::get_accHelpTopic(BSTR* f, VARIANT c, long* t)
{
    LX_FORWARD(get_accHelpTopic(f, c, t));
}
STDMETHODIMP CLxAccessibleProxy::get_accKeyboardShortcut(VARIANT c, BSTR* s)
{
    LX_FORWARD(get_accKeyboardShortcut(c, s));
}
STDMETHODIMP CLxAccessibleProxy::get_accFocus(VARIANT* v) { LX_FORWARD(get_accFocus(v)); }
STDMETHODIMP CLxAccessibleProxy::get_accSelection(VARIANT* v) { LX_FORWARD(get_accSelection(v)); }
STDMETHODIMP CLxAccessibleProxy::get_accDefaultAction(VARIANT c, BSTR* s)
{
    LX_FORWARD(get_accDefaultAction(c, s));
}
STDMETHODIMP CLxAccessibleProxy::accSelect(long f, VARIANT c) { LX_FORWARD(accSelect(f, c)); }
STDMETHODIMP CLxAccessibleProxy::accLocation(long* l, long* t, long* w, long* h, VARIANT c)
{
    LX_FORWARD(accLocation(l, t, w, h, c));
}
STDMETHODIMP CLxAccessibleProxy::accNavigate(long d, VARIANT s, VARIANT* e) { LX_FORWARD(accNavigate(d, s, e)); }
STDMETHODIMP CLxAccessibleProxy::accHitTest(long x, long y, VARIANT* c) { LX_FORWARD(accHitTest(x, y, c)); }
STDMETHODIMP CLxAccessibleProxy::accDoDefaultAction(VARIANT c) { LX_FORWARD(accDoDefaultAction(c)); }
STDMETHODIMP CLxAccessibleProxy::put_accName(VARIANT c, BSTR s) { LX_FORWARD(put_accName(c, s)); }
STDMETHODIMP CLxAccessibleProxy::put_accValue(VARIANT c, BSTR s) { LX_FORWARD(put_accValue(c, s)); }

#undef LX_FORWARD

BSTR LxAllocAccessibleString(const wchar_t* text)
{
    BSTR s = SysAllocString(text ? text : L"");
    if (!s)
        AfxThrowMemoryException();
    return s;
}
