// The library's base window: WM_GETOBJECT gate, IAccessible over AccessibilityData, font, switches, gestures.
#include "framework/Pch.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"

#ifndef WM_TABLET_QUERYSYSTEMGESTURESTATUS
// Implements a base window that answers accessibility requests itself and keeps its own font and
// mode switches. A WM_GETOBJECT request for the client area hands out a proxy made for this
// window. The accessibility methods first sort the child id with Classify: the window itself, an
// element, or something else. For an element, SetAccDataForChild refreshes the shared m_accData
// record, and the answer is read from it straight afterwards. That record holds one element at a
// time, so nothing in it may be relied on after another lookup.
#define WM_TABLET_QUERYSYSTEMGESTURESTATUS 0x02CC
#endif

IMPLEMENT_DYNCREATE(CLxWnd, CWnd)

BEGIN_MESSAGE_MAP(CLxWnd, CLxLookModeWnd<CWnd>)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_GETFONT, OnGetFontMessage)
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMessage)
    ON_MESSAGE(WM_GESTURE, OnGestureMessage)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, OnTabletQuerySystemGestureStatus)
END_MESSAGE_MAP()

CLxWnd::CLxWnd() = default;

CLxWnd::~CLxWnd()
{
    // A client may still hold a reference to the proxy, which can then outlive this window. It is
    // therefore detached before the window gives up its own reference.
    if (m_proxy) {
        m_proxy->Detach();
        m_proxy->Release();
    }
    if (m_stdObject)
        m_stdObject->Release();
}

IAccessible* CLxWnd::GetAccessible()
{
    // Made on the first request and kept until the destructor. The returned pointer carries no
    // extra reference, so a caller that keeps it must add one.
    if (!m_proxy)
        m_proxy = new CLxAccessibleProxy(this, TRUE);
    return m_proxy;
}

IAccessible* CLxWnd::StandardObject()
{
    // Without a window handle nothing is created and null is returned; a later call tries again
    // because the member is still null.
    if (!m_stdObject && m_hWnd)
        CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&m_stdObject));
    return m_stdObject;
}

void CLxWnd::TakeVisualStyleFromParent(CWnd* parent)
{
    if (!parent || !parent->GetSafeHwnd())
        return;
    BOOL mode = FALSE;
    // The services are asked in turn and the first that answers TRUE ends the search. If none
    // does, visualManagerMode keeps its value.
    if (LxDialogServices().QueryParentVisualStyle(parent, &mode) ||
        LxSheetServices().QueryPropertyPageVisualStyle(parent, &mode) ||
        LxDockingServices().QueryDialogBarVisualStyle(parent, &mode))
        visualManagerMode = mode;
}

LRESULT CLxWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Answering 0 tells the system that this window offers no object of its own.
    if (!g_globalUiData.accessibilityEnabled || !UsesOwnAccessibleObject())
        return 0;
    // Object ids are negative 32-bit numbers, and lParam may arrive with or without sign extension
    // in a 64-bit process. The cast makes 0xFFFFFFFC equal to OBJID_CLIENT, which is -4, either
    // way.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return Default();
    return LresultFromObject(IID_IAccessible, wParam, GetAccessible());
}

LRESULT CLxWnd::OnSetFontMessage(WPARAM wParam, LPARAM lParam)
{
    // Only the handle is kept and the destructor does not delete it, so whoever sent the font must
    // keep it alive while the window uses it.
    m_font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam)) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
    return 0;
}

LRESULT CLxWnd::OnGetFontMessage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_font);
}

LRESULT CLxWnd::OnStyleChangedMessage(WPARAM wParam, LPARAM lParam)
{
    Default();
    const STYLESTRUCT* style = reinterpret_cast<const STYLESTRUCT*>(lParam);
    // The exclusive or leaves only the bits that changed, so the hook runs when the right-to-left
    // bit flips and not on other extended style changes.
    if (static_cast<int>(wParam) == GWL_EXSTYLE && style &&
        ((style->styleOld ^ style->styleNew) & WS_EX_LAYOUTRTL))
        OnLayoutRTLChanged((style->styleNew & WS_EX_LAYOUTRTL) != 0);
    return 0;
}

LRESULT CLxWnd::OnGestureMessage(WPARAM wParam, LPARAM lParam)
{
    // A nonzero result from ProcessGesture passes the message on to default processing; zero ends
    // it here.
    return ProcessGesture(m_hWnd, wParam, lParam) ? Default() : 0;
}

LRESULT CLxWnd::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM)
{
    return 1;
}

namespace {

// Separates two sorts of child that Classify calls Other. An empty variant with value 0 is
// tolerated, while a nonzero value of a type other than VT_I4 makes several methods return
// E_INVALIDARG.
bool IsBadNonZeroChild(const VARIANT& v) { return v.vt != VT_I4 && v.lVal != 0; }

} // namespace

// Besides sorting the id, this loads m_accData for a positive one, so callers must classify before
// they read the record. Zero is the window itself; negative numbers and other variant types load
// nothing.
CLxWnd::ChildKind CLxWnd::Classify(const VARIANT& child)
{
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return ChildKind::Self;
    if (child.vt == VT_I4 && child.lVal > 0) {
        SetAccDataForChild(child.lVal);
        return ChildKind::Element;
    }
    return ChildKind::Other;
}

HRESULT CLxWnd::ElementString(const CString& text, BSTR* out)
{
    if (text.IsEmpty())
        return S_FALSE;
    *out = LxAllocAccessibleString(text);
    return S_OK;
}

HRESULT CLxWnd::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    HWND parentHwnd = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parentHwnd)
        return E_INVALIDARG;
    AccessibleObjectFromWindow(parentHwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(parent));
    // Success is judged by the pointer and not by the call's result code.
    return *parent ? S_OK : S_FALSE;
}

// Reports no children in this base. Elements are found by position instead, through accHitTest.
HRESULT CLxWnd::get_accChildCount(long* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT CLxWnd::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (!dispatch)
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (Classify(child) == ChildKind::Self)
        return E_INVALIDARG;
    // The caller gets its own reference to the standard object.
    IAccessible* standard = StandardObject();
    if (standard) {
        standard->AddRef();
        *dispatch = standard;
    }
    return S_OK;
}

// Serves both name and description; the member pointer selects which string of the record is read.
// For the window itself the field is not used, and both answers are the window's caption.
HRESULT CLxWnd::WindowOrElementText(const VARIANT& child, CString AccessibilityData::*field, BSTR* out)
{
    switch (Classify(child)) {
    case ChildKind::Self: {
        CString text;
        if (m_hWnd)
            GetWindowText(text);
        *out = LxAllocAccessibleString(text);
        return S_OK;
    }
    case ChildKind::Element: return ElementString(m_accData.*field, out);
    default: return S_FALSE;
    }
}

HRESULT CLxWnd::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_INVALIDARG;
    return WindowOrElementText(child, &AccessibilityData::name, name);
}

HRESULT CLxWnd::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_INVALIDARG;
    return Classify(child) == ChildKind::Element ? ElementString(m_accData.value, value) : S_FALSE;
}

HRESULT CLxWnd::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_INVALIDARG;
    return WindowOrElementText(child, &AccessibilityData::description, description);
}

HRESULT CLxWnd::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    // An Other child that passes this test is still given a role, that of a push button, whereas
    // get_accState refuses every Other child.
    if (kind == ChildKind::Other && IsBadNonZeroChild(child))
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = kind == ChildKind::Self ? ROLE_SYSTEM_TOOLBAR
                 : kind == ChildKind::Element ? m_accData.role
                                              : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
}

HRESULT CLxWnd::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    if (kind == ChildKind::Other)
        return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = kind == ChildKind::Self ? STATE_SYSTEM_DEFAULT : m_accData.state;
    return S_OK;
}

HRESULT CLxWnd::get_accHelp(VARIANT child, BSTR* help)
{
    if (!help)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    if (kind == ChildKind::Self) {
        *help = LxAllocAccessibleString(L"ControlPane");
        return S_OK;
    }
    if (kind == ChildKind::Other) {
        if (IsBadNonZeroChild(child))
            return E_INVALIDARG;
        // Classify loaded nothing for this child, so the lookup is done here. Without it the help
        // text would come from whichever element was asked for last.
        SetAccDataForChild(child.lVal);
    }
    return ElementString(m_accData.help, help);
}

HRESULT CLxWnd::get_accHelpTopic(BSTR* helpFile, VARIANT, long* topic)
{
    if (!helpFile || !topic)
        return E_INVALIDARG;
    return S_FALSE;
}

HRESULT CLxWnd::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_INVALIDARG;
    switch (Classify(child)) {
    case ChildKind::Self: *shortcut = LxAllocAccessibleString(L""); return S_OK;
    case ChildKind::Element: return ElementString(m_accData.keyboardShortcut, shortcut);
    default: return IsBadNonZeroChild(child) ? E_INVALIDARG : S_FALSE;
    }
}

HRESULT CLxWnd::get_accFocus(VARIANT* focus)
{
    if (!focus)
        return E_INVALIDARG;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CLxWnd::get_accSelection(VARIANT* selection)
{
    if (!selection)
        return E_INVALIDARG;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CLxWnd::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_INVALIDARG;
    ChildKind kind = Classify(child);
    if (kind == ChildKind::Self)
        return S_FALSE;
    if (kind == ChildKind::Other) {
        if (IsBadNonZeroChild(child))
            return E_INVALIDARG;
        // As in get_accHelp, the record must be loaded for this child before its action is read.
        SetAccDataForChild(child.lVal);
    }
    return ElementString(m_accData.defaultAction, action);
}

HRESULT CLxWnd::accSelect(long, VARIANT)
{
    return E_FAIL;
}

HRESULT CLxWnd::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    // Starts as zeros, so a window without a handle reports an empty rectangle. The corners are
    // turned into sizes below: left 10 and right 110 give a width of 100.
    RECT r = {};
    switch (Classify(child)) {
    case ChildKind::Self:
        if (m_hWnd)
            ::GetWindowRect(m_hWnd, &r);
        break;
    case ChildKind::Element: r = m_accData.location; break;
    default: return S_OK;
    }
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT CLxWnd::accNavigate(long, VARIANT, VARIANT* end)
{
    if (!end)
        return E_INVALIDARG;
    return S_FALSE;
}

HRESULT CLxWnd::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_INVALIDARG;
    // The child id is the point itself, y in the high word and x in the low one: x 300 and y 200
    // give 200 * 65536 + 300 = 13107500. The mask stops a negative x from overwriting y. A client
    // passes the id back to the other methods, where Classify takes a positive value as an element
    // and looks it up again.
    long packed = static_cast<long>((static_cast<unsigned long>(y) << 16) | (static_cast<unsigned long>(x) & 0xFFFF));
    SetAccDataForChild(packed);
    child->vt = VT_I4;
    // When the lookup finds no element at the point, the hit belongs to the window itself.
    child->lVal = m_accData.found ? packed : CHILDID_SELF;
    return S_OK;
}

HRESULT CLxWnd::accDoDefaultAction(VARIANT)
{
    return S_FALSE;
}

// Names and values cannot be set from outside: both setters ignore the text and return S_FALSE,
// which is not a failure code.
HRESULT CLxWnd::put_accName(VARIANT, BSTR)
{
    return S_FALSE;
}

HRESULT CLxWnd::put_accValue(VARIANT, BSTR)
{
    return S_FALSE;
}
