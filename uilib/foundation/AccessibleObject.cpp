// Default accessibility answers of windowless elements, read from their AccessibilityData record.
#include "framework/Pch.h"
#include "uilib/foundation/AccessibleObject.h"
#include "uilib/foundation/GlobalUiData.h"

// Answers accessibility queries for elements that have no window of their own. A query first goes
// through Classify, which sorts the child id into self, element or other and has the virtual
// fillers write the matching record; the answer is then copied out of that record. The record is
// shared by all elements of a thread, so its content is good only until the next fill. Clients
// hold a separate proxy object, created on first use and cut off when the element is destroyed.
// Operations without a useful default answer S_FALSE or E_NOTIMPL for derived classes to replace.
void AccessibilityData::Clear()
{
    name.Empty();
    value.Empty();
    found = 0;
    description.Empty();
    role = 0;
    state = 0;
    keyboardShortcut.Empty();
    help.Empty();
    defaultAction.Empty();
    location = RECT{};
    extra[0] = extra[1] = 0;
}

// One record for the elements of a thread: the message list keeps a row object (and items) per message, up to two
// million of them, and a record each would add 60 to 90 bytes to every one. Each filler clears the record first
// and the answer is read at once, so a client never sees another element's fields.
thread_local AccessibilityData CLxBaseAccessibleObject::m_accData;

// The setting is copied here and later given to the proxy, so changing the global affects only
// objects constructed afterwards.
CLxBaseAccessibleObject::CLxBaseAccessibleObject() : m_automation(g_globalUiData.accessibilityEnabled) {}

CLxBaseAccessibleObject::~CLxBaseAccessibleObject()
{
    if (m_proxy) {
        // Clients holding the object can no longer reach this element.
        m_proxy->Detach();
        // Gives up only the element's own reference. A client that still holds one keeps the proxy
        // alive, and its calls then fail as disconnected.
        m_proxy->Release();
    }
}

IAccessible* CLxBaseAccessibleObject::GetAccessible()
{
    // The proxy starts with a count of 1, which belongs to this element until the destructor
    // releases it.
    if (!m_proxy)
        m_proxy = new CLxAccessibleProxy(this, m_automation);
    return m_proxy;
}

HRESULT CLxBaseAccessibleObject::QueryInterface(REFIID iid, void** object)
{
    // The reference added belongs to the proxy, not to this element, so a client's pointer does
    // not prolong the element's life.
    return GetAccessible()->QueryInterface(iid, object);
}

namespace {

// CHILDID_SELF is 0, so self and the positive element ids never overlap.
bool IsSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }
bool IsElement(const VARIANT& v) { return v.vt == VT_I4 && v.lVal > 0; }
// "Not VT_I4 with a non-zero value": the forms several operations refuse.
bool IsBadNonZero(const VARIANT& v) { return v.vt != VT_I4 && v.lVal != 0; }

} // namespace

// Sorts the child and, as a side effect, fills m_accData, so it must run before a caller reads the
// record. The kind follows from the id and the host alone, not from what the filler returns. Self
// without a live host window counts as Other, and nothing is filled for it.
CLxBaseAccessibleObject::ChildKind CLxBaseAccessibleObject::Classify(const VARIANT& child)
{
    if (IsSelf(child)) {
        CWnd* host = GetParentWnd();
        if (host && host->GetSafeHwnd()) {
            SetAccData(host, m_accData);
            return ChildKind::SelfWithHost;
        }
        return ChildKind::Other;
    }
    if (IsElement(child)) {
        SetAccDataForChild(child.lVal);
        return ChildKind::Element;
    }
    return ChildKind::Other;
}

HRESULT CLxBaseAccessibleObject::AnswerString(ChildKind kind, const CString& text, BSTR* out, bool)
{
    // Empty text is treated differently by kind: the element itself answers S_OK with an empty
    // string, a child answers S_FALSE and leaves the output unwritten.
    if (kind == ChildKind::SelfWithHost) {
        *out = LxAllocAccessibleString(text);
        return S_OK;
    }
    if (kind == ChildKind::Element && !text.IsEmpty()) {
        *out = LxAllocAccessibleString(text);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    return S_OK;
}

HRESULT CLxBaseAccessibleObject::get_accChildCount(long* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT CLxBaseAccessibleObject::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (!dispatch)
        return E_INVALIDARG;
    *dispatch = nullptr;
    // A well-formed id answers "no object for this child", which tells the client to go on asking
    // the parent with that id; other variant types are refused.
    return child.vt == VT_I4 ? S_FALSE : E_INVALIDARG;
}

HRESULT CLxBaseAccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    return AnswerString(kind, m_accData.name, name, true);
}

HRESULT CLxBaseAccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    return AnswerString(kind, m_accData.value, value, true);
}

HRESULT CLxBaseAccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    return AnswerString(kind, m_accData.description, description, true);
}

HRESULT CLxBaseAccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_INVALIDARG;
    // Called both as the check and for the fill: past this line the record describes the child.
    // Self without a host window is refused as well.
    if (Classify(child) == ChildKind::Other)
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = m_accData.role;
    return S_OK;
}

HRESULT CLxBaseAccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_INVALIDARG;
    if (Classify(child) == ChildKind::Other)
        return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = m_accData.state;
    return S_OK;
}

HRESULT CLxBaseAccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    if (!help)
        return E_INVALIDARG;
    // Tested before Classify, so the record is not filled for a question that has a fixed answer.
    if (IsSelf(child))
        return S_FALSE; // the object itself never reports help
    if (Classify(child) != ChildKind::Element)
        return E_INVALIDARG;
    *help = LxAllocAccessibleString(m_accData.help);
    return S_OK;
}

HRESULT CLxBaseAccessibleObject::get_accHelpTopic(BSTR*, VARIANT, long*)
{
    return E_NOTIMPL;
}

HRESULT CLxBaseAccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    // Unlike name and value, an element without a shortcut still answers S_OK with an empty
    // string.
    if (kind != ChildKind::Other) {
        *shortcut = LxAllocAccessibleString(m_accData.keyboardShortcut);
        return S_OK;
    }
    // Self without a host or a negative VT_I4 id gives S_FALSE; another variant type gives
    // E_INVALIDARG if its lVal is non-zero, for example a VT_I2 holding 3.
    return IsBadNonZero(child) ? E_INVALIDARG : S_FALSE;
}

HRESULT CLxBaseAccessibleObject::get_accFocus(VARIANT* child)
{
    return child ? E_NOTIMPL : E_INVALIDARG;
}

HRESULT CLxBaseAccessibleObject::get_accSelection(VARIANT* children)
{
    return children ? E_NOTIMPL : E_INVALIDARG;
}

HRESULT CLxBaseAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    if (kind == ChildKind::SelfWithHost) {
        *action = LxAllocAccessibleString(m_accData.defaultAction);
        return S_OK;
    }
    // Other is not the end here: unless the variant is refused, its lVal is still offered to
    // SetAccDataForChild. Self without a host window thus arrives as child 0, which a derived
    // class may fill.
    if (kind == ChildKind::Other) {
        if (IsBadNonZero(child))
            return E_INVALIDARG;
        SetAccDataForChild(child.lVal);
    }
    if (m_accData.defaultAction.IsEmpty())
        return S_FALSE;
    *action = LxAllocAccessibleString(m_accData.defaultAction);
    return S_OK;
}

HRESULT CLxBaseAccessibleObject::accSelect(long, VARIANT)
{
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::accLocation(long*, long*, long*, long*, VARIANT)
{
    // The base has no position to report; the outputs stay unwritten, so a caller must look at the
    // result before using them.
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::accNavigate(long, VARIANT, VARIANT*)
{
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::accHitTest(long, long, VARIANT*)
{
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::accDoDefaultAction(VARIANT)
{
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::put_accName(VARIANT, BSTR)
{
    return S_FALSE;
}

HRESULT CLxBaseAccessibleObject::put_accValue(VARIANT, BSTR)
{
    return S_FALSE;
}

IDispatch* LxStdClientDispatch(CWnd* window)
{
    // The reference obtained here passes to the caller. A failed creation also gives null, so the
    // result needs a test even for a live window.
    IDispatch* dispatch = nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr ||
        FAILED(::CreateStdAccessibleObject(window->GetSafeHwnd(), OBJID_CLIENT, IID_IDispatch,
                                           reinterpret_cast<void**>(&dispatch))))
        return nullptr;
    return dispatch;
}
