// CLxButtonAccessible: forwards to the system's button object, answering role and state from the library button.
#include "uilib/controls/ButtonAccessible.h"
#include "uilib/controls/Button.h"

CLxButtonAccessible::CLxButtonAccessible(CLxButton& button) : m_button(button)
{
    ::CreateStdAccessibleObject(button.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&m_forwardTo));
    m_proxy = new CLxAccessibleProxy(this, TRUE);
}

CLxButtonAccessible::~CLxButtonAccessible()
{
    // Clients that still hold the object get RPC_E_DISCONNECTED from now on.
    m_proxy->Detach();
    m_proxy->Release();
}

LRESULT CLxButtonAccessible::GetObjectResult(WPARAM wParam)
{
    return ::LresultFromObject(IID_IAccessible, wParam, m_proxy);
}

HRESULT CLxButtonAccessible::get_accRole(VARIANT child, VARIANT* role) { return m_button.get_accRole(child, role); }
HRESULT CLxButtonAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return m_button.get_accState(child, state);
}
