// CLxButtonAccessible: forwards to the system's button object, answering role and state from the library button.
#include "uilib/controls/ButtonAccessible.h"
#include "uilib/controls/Button.h"

#define LX_FORWARD(call) return m_standard != nullptr ? m_standard->call : E_FAIL

CLxButtonAccessible::CLxButtonAccessible(CLxButton& button) : m_button(button)
{
    ::CreateStdAccessibleObject(button.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&m_standard));
    m_proxy = new CLxAccessibleProxy(this, TRUE);
}

CLxButtonAccessible::~CLxButtonAccessible()
{
    // Clients that still hold the object get RPC_E_DISCONNECTED from now on.
    m_proxy->Detach();
    m_proxy->Release();
    if (m_standard != nullptr)
        m_standard->Release();
}

LRESULT CLxButtonAccessible::GetObjectResult(WPARAM wParam)
{
    return ::LresultFromObject(IID_IAccessible, wParam, m_proxy);
}

HRESULT CLxButtonAccessible::get_accParent(IDispatch** parent) { LX_FORWARD(get_accParent(parent)); }
HRESULT CLxButtonAccessible::get_accChildCount(long* count) { LX_FORWARD(get_accChildCount(count)); }
HRESULT CLxButtonAccessible::get_accChild(VARIANT child, IDispatch** dispatch)
{
    LX_FORWARD(get_accChild(child, dispatch));
}
HRESULT CLxButtonAccessible::get_accName(VARIANT child, BSTR* name) { LX_FORWARD(get_accName(child, name)); }
HRESULT CLxButtonAccessible::get_accValue(VARIANT child, BSTR* value) { LX_FORWARD(get_accValue(child, value)); }
HRESULT CLxButtonAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    LX_FORWARD(get_accDescription(child, description));
}
HRESULT CLxButtonAccessible::get_accRole(VARIANT child, VARIANT* role) { return m_button.get_accRole(child, role); }
HRESULT CLxButtonAccessible::get_accState(VARIANT child, VARIANT* state) { return m_button.get_accState(child, state); }
HRESULT CLxButtonAccessible::get_accHelp(VARIANT child, BSTR* help) { LX_FORWARD(get_accHelp(child, help)); }
HRESULT CLxButtonAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic)
{
    LX_FORWARD(get_accHelpTopic(helpFile, child, topic));
}
HRESULT CLxButtonAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    LX_FORWARD(get_accKeyboardShortcut(child, shortcut));
}
HRESULT CLxButtonAccessible::get_accFocus(VARIANT* child) { LX_FORWARD(get_accFocus(child)); }
HRESULT CLxButtonAccessible::get_accSelection(VARIANT* children) { LX_FORWARD(get_accSelection(children)); }
HRESULT CLxButtonAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    LX_FORWARD(get_accDefaultAction(child, action));
}
HRESULT CLxButtonAccessible::accSelect(long flags, VARIANT child) { LX_FORWARD(accSelect(flags, child)); }
HRESULT CLxButtonAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    LX_FORWARD(accLocation(left, top, width, height, child));
}
HRESULT CLxButtonAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    LX_FORWARD(accNavigate(direction, start, end));
}
HRESULT CLxButtonAccessible::accHitTest(long x, long y, VARIANT* child) { LX_FORWARD(accHitTest(x, y, child)); }
HRESULT CLxButtonAccessible::accDoDefaultAction(VARIANT child) { LX_FORWARD(accDoDefaultAction(child)); }
HRESULT CLxButtonAccessible::put_accName(VARIANT child, BSTR name) { LX_FORWARD(put_accName(child, name)); }
HRESULT CLxButtonAccessible::put_accValue(VARIANT child, BSTR value) { LX_FORWARD(put_accValue(child, value)); }
