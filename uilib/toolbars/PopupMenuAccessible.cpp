// The popup menu window's IAccessible: the menu popup itself; questions about its child go to the item bar.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenuAccessible.h"

#include "uilib/toolbars/PopupMenu.h"

namespace {

BOOL IsSelf(const VARIANT& child)
{
    // lVal means something only when the variant holds VT_I4, so the type is tested before the
    // value.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

// The menu window has to exist already: the standard object is created for the handle the menu has
// at this moment, and it is not fetched again later.
CLxPopupMenuAccessible::CLxPopupMenuAccessible(CLxPopupMenu& menu) : m_menu(menu)
{
    ::CreateStdAccessibleObject(menu.GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible,
                                reinterpret_cast<void**>(&m_forwardTo));
    m_proxy = new CLxAccessibleProxy(this, TRUE);
}

CLxPopupMenuAccessible::~CLxPopupMenuAccessible()
{
    // Clients that still hold the object get RPC_E_DISCONNECTED from now on.
    m_proxy->Detach();
    // Gives up this object's own reference only. Clients may still hold theirs, which is why
    // Detach has to come first: the proxy can outlive the object it points to.
    m_proxy->Release();
}

LRESULT CLxPopupMenuAccessible::GetObjectResult(WPARAM wParam)
{
    // Clients receive the proxy rather than this object, so references they keep after the menu
    // has gone lead to the detached proxy.
    return ::LresultFromObject(IID_IAccessible, wParam, m_proxy);
}

// Callers have to release a non-null result. A missing bar, a bar without a window and a failed
// lookup all give null, which callers turn into S_FALSE or E_INVALIDARG.
IAccessible* CLxPopupMenuAccessible::BarObject() const
{
    CLxPopupMenuBar* bar = m_menu.GetMenuBar();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return nullptr;
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(bar->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

HRESULT CLxPopupMenuAccessible::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    CLxPopupMenuBar* bar = m_menu.GetMenuBar();
    *count = bar != nullptr && bar->GetSafeHwnd() != nullptr ? 1 : 0;
    return S_OK;
}

// Child ids count from 1 because 0 is CHILDID_SELF, so 1 is the only id accepted here, in step
// with the count of at most one.
HRESULT CLxPopupMenuAccessible::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (child.vt != VT_I4 || child.lVal != 1)
        return E_INVALIDARG;
    IAccessible* bar = BarObject();
    if (bar == nullptr)
        return S_FALSE;
    // QueryInterface adds the reference the client will own, so the one from BarObject is released
    // whether or not the query succeeds.
    const HRESULT hr = bar->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch));
    bar->Release();
    return hr;
}

HRESULT CLxPopupMenuAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    *name = nullptr;
    // The id is passed on unchanged: id 3 asked of the popup is answered as id 3 of the bar.
    if (!IsSelf(child)) {
        IAccessible* bar = BarObject();
        if (bar == nullptr)
            return E_INVALIDARG;
        const HRESULT hr = bar->get_accName(child, name);
        bar->Release();
        return hr;
    }
    CString text = m_menu.GetAccessibleName();
    // The ampersand only marks the access key: "&File" is reported as "File".
    text.Remove(L'&');
    if (text.IsEmpty())
        return S_FALSE;
    *name = LxAllocAccessibleString(text);
    return S_OK;
}

HRESULT CLxPopupMenuAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    if (!IsSelf(child)) {
        IAccessible* bar = BarObject();
        if (bar == nullptr)
            return E_INVALIDARG;
        const HRESULT hr = bar->get_accRole(child, role);
        bar->Release();
        return hr;
    }
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_MENUPOPUP;
    return S_OK;
}

HRESULT CLxPopupMenuAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    if (!IsSelf(child)) {
        IAccessible* bar = BarObject();
        if (bar == nullptr)
            return E_INVALIDARG;
        const HRESULT hr = bar->get_accState(child, state);
        bar->Release();
        return hr;
    }
    ::VariantInit(state);
    state->vt = VT_I4;
    // A fixed answer: the window's real focus is not consulted.
    state->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
    return S_OK;
}
