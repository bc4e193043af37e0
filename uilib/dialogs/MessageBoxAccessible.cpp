// The themed message box's IAccessible: the standard window object, with the texts added as children.
#include "uilib/dialogs/MessageBoxAccessible.h"
#include "uilib/dialogs/MessageBox.h"

// The box's window must already exist, because the standard object is created for its handle. That
// object, m_forwardTo, stands behind the calls this class doesn't answer itself.
CLxMessageBoxAccessible::CLxMessageBoxAccessible(CLxMessageBox& box) : m_box(box)
{
    ::CreateStdAccessibleObject(box.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&m_forwardTo));
    // Clients are handed the proxy instead of this object, whose lifetime is tied to the box.
    m_proxy = new CLxAccessibleProxy(this, TRUE);
}

CLxMessageBoxAccessible::~CLxMessageBoxAccessible()
{
    // Clients that still hold the object get RPC_E_DISCONNECTED from now on.
    m_proxy->Detach();
    // Gives up this object's own reference; references held by clients can keep the detached proxy
    // alive.
    m_proxy->Release();
}

LRESULT CLxMessageBoxAccessible::GetObjectResult(WPARAM wParam)
{
    // Packs the proxy into the value that answers WM_GETOBJECT; wParam must be the one that came
    // with that message.
    return ::LresultFromObject(IID_IAccessible, wParam, m_proxy);
}

// Ids from textId upwards are the added texts. textId stays 0 until get_accChildCount has run, and
// until then every child is left to the standard object.
BOOL CLxMessageBoxAccessible::IsOwnChild(const VARIANT& child) const
{
    return child.vt == VT_I4 && textId > 0 && child.lVal >= textId;
}

HRESULT CLxMessageBoxAccessible::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    // The standard children keep their numbers and the texts are appended. With 3 of them, the
    // message text becomes child 4 and the instruction child 5, for a count of 5; without an
    // instruction the count is 4.
    const HRESULT hr = CLxForwardingAccessible::get_accChildCount(count);
    if (FAILED(hr) || (m_box.GetTextRect().IsRectEmpty() && m_box.GetInstructionRect().IsRectEmpty()))
        return hr;
    const long own = *count;
    // Assigned even when only the instruction is present, so the instruction's id is two above the
    // standard count in either case.
    textId = static_cast<int>(own + 1);
    *count = own + 1;
    if (!m_box.GetInstructionRect().IsRectEmpty()) {
        instructionId = static_cast<int>(own + 2);
        *count = own + 2;
    }
    return hr;
}

HRESULT CLxMessageBoxAccessible::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    if (IsOwnChild(child) && !m_box.GetTextRect().IsRectEmpty()) {
        *dispatch = nullptr;
        // S_FALSE with a null object marks a simple element: the client asks this object about it,
        // passing the child id.
        return S_FALSE;
    }
    return CLxForwardingAccessible::get_accChild(child, dispatch);
}

HRESULT CLxMessageBoxAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    // Each text is its own accessible name, so a screen reader speaks the full string.
    if (child.vt == VT_I4 && textId > 0 && child.lVal == textId) {
        *name = LxAllocAccessibleString(m_box.GetText());
        return S_OK;
    }
    if (child.vt == VT_I4 && instructionId > 0 && child.lVal == instructionId) {
        *name = LxAllocAccessibleString(m_box.GetInstruction());
        return S_OK;
    }
    return CLxForwardingAccessible::get_accName(child, name);
}

HRESULT CLxMessageBoxAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    // The box keeps its rectangles in client coordinates, while accessibility clients expect
    // screen coordinates, hence the conversion at the end. Children other than the two texts, and
    // the box itself, are located by the standard object.
    CRect rect;
    if (child.vt == VT_I4 && textId > 0 && child.lVal == textId)
        rect = m_box.GetTextRect();
    else if (child.vt == VT_I4 && instructionId > 0 && child.lVal == instructionId &&
             !m_box.GetInstructionRect().IsRectEmpty())
        rect = m_box.GetInstructionRect();
    else
        return CLxForwardingAccessible::accLocation(left, top, width, height, child);
    m_box.ClientToScreen(&rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CLxMessageBoxAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CPoint point(x, y);
    // The reverse conversion: the point arrives in screen coordinates. An empty rectangle contains
    // no point, so an absent text is never hit.
    m_box.ScreenToClient(&point);
    // A text is reported only once it has an id, that is, after the children have been counted.
    if (textId > 0 && m_box.GetTextRect().PtInRect(point)) {
        child->vt = VT_I4;
        child->lVal = textId;
        return S_OK;
    }
    if (instructionId > 0 && m_box.GetInstructionRect().PtInRect(point)) {
        child->vt = VT_I4;
        child->lVal = instructionId;
        return S_OK;
    }
    return CLxForwardingAccessible::accHitTest(x, y, child);
}

HRESULT CLxMessageBoxAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    // Both texts share one role; the box itself and the standard children are answered by the
    // standard object.
    if (!IsOwnChild(child))
        return CLxForwardingAccessible::get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CLxMessageBoxAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    if (!IsOwnChild(child))
        return CLxForwardingAccessible::get_accState(child, state);
    state->vt = VT_I4;
    // The texts can be read but not edited or focused.
    state->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT CLxMessageBoxAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    // S_FALSE tells the client that the property does not exist for this child, which is no error.
    // The optional properties that follow answer for the texts in the same way.
    return IsOwnChild(child) ? S_FALSE : CLxForwardingAccessible::get_accDefaultAction(child, action);
}

HRESULT CLxMessageBoxAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return IsOwnChild(child) ? S_FALSE : CLxForwardingAccessible::get_accDescription(child, description);
}

HRESULT CLxMessageBoxAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return IsOwnChild(child) ? S_FALSE : CLxForwardingAccessible::get_accHelp(child, help);
}

HRESULT CLxMessageBoxAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic)
{
    return IsOwnChild(child) ? S_FALSE : CLxForwardingAccessible::get_accHelpTopic(helpFile, child, topic);
}

HRESULT CLxMessageBoxAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return IsOwnChild(child) ? S_FALSE : CLxForwardingAccessible::get_accKeyboardShortcut(child, shortcut);
}

HRESULT CLxMessageBoxAccessible::get_accValue(VARIANT child, BSTR* value)
{
    // A text's content is exposed as its name, so it has no separate value.
    return IsOwnChild(child) ? S_FALSE : CLxForwardingAccessible::get_accValue(child, value);
}
