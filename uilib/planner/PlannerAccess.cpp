// CLxPlannerManagerCtrl: the accessibility answers of the control window and of its first selected appointment.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include "uilib/foundation/AccessibleProxy.h"
#include "uilib/planner/views/PlannerView.h"

namespace {

// Answers accessibility clients for two things: the planner window, when the child id is
// CHILDID_SELF, and the first selected appointment for other ids. The text getters share one path:
// they check and null the out pointer, give S_FALSE without a current view, pick the text from the
// view or the appointment and hand it to TextAnswer. Role and state are fixed and go through
// LongAnswer. Nothing is cached here, so an answer follows the view and selection at the time of
// the call.
constexpr long kPlannerAccRole = ROLE_SYSTEM_STATICTEXT;
constexpr long kPlannerAccState = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_READONLY;

// S_OK with a new string, S_FALSE for an empty text.
HRESULT TextAnswer(const CString& text, BSTR* out)
{
    if (text.IsEmpty())
        return S_FALSE;
    *out = LxAllocAccessibleString(text);
    return S_OK;
}

// The child must be a VT_I4 but its number is not looked at, so the window and its appointment get
// the same value. The out variant is untouched on failure.
HRESULT LongAnswer(const VARIANT& child, long value, VARIANT* out)
{
    if (!out)
        return E_INVALIDARG;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    ::VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

} // namespace

BOOL CLxPlannerManagerCtrl::IsSelfChild(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The child id is ignored. Without a window, or when the standard object cannot be made, the
// answer is still S_OK with a null object.
HRESULT CLxPlannerManagerCtrl::get_accChild(VARIANT, IDispatch** dispatch)
{
    if (!dispatch)
        return E_INVALIDARG;
    *dispatch = nullptr;
    // The caller owns the reference of the window's standard object.
    IAccessible* standard = nullptr;
    if (m_hWnd && SUCCEEDED(::CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                                        reinterpret_cast<void**>(&standard))))
        *dispatch = standard;
    return S_OK;
}

HRESULT CLxPlannerManagerCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_INVALIDARG;
    *name = nullptr;
    if (!currentView)
        return S_FALSE;
    if (IsSelfChild(child)) {
        CString text = L"Calendar";
        const CString view = currentView->GetAccName();
        // A view that calls itself Week gives "Calendar - Week"; an unnamed one leaves "Calendar"
        // without a dangling dash.
        if (!view.IsEmpty())
            text += L" - " + view;
        return TextAnswer(text, name);
    }
    const CLxAppointment* appointment = GetFirstSelectedAppointment();
    // With nothing selected the empty string makes TextAnswer return S_FALSE, and the name stays
    // null.
    return TextAnswer(appointment ? appointment->GetAccName() : CString(), name);
}

HRESULT CLxPlannerManagerCtrl::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_INVALIDARG;
    *value = nullptr;
    if (!currentView)
        return S_FALSE;
    if (IsSelfChild(child))
        return TextAnswer(currentView->GetSelectionDescription(), value);
    // The appointment's texts are shifted by one property: its description serves as the value,
    // and get_accDescription returns its help text.
    const CLxAppointment* appointment = GetFirstSelectedAppointment();
    return TextAnswer(appointment ? appointment->GetAccDescription() : CString(), value);
}

HRESULT CLxPlannerManagerCtrl::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_INVALIDARG;
    *description = nullptr;
    if (!currentView)
        return S_FALSE;
    if (IsSelfChild(child))
        return TextAnswer(currentView->GetAccDescription(), description);
    const CLxAppointment* appointment = GetFirstSelectedAppointment();
    return TextAnswer(appointment ? appointment->GetAccHelp() : CString(), description);
}

HRESULT CLxPlannerManagerCtrl::get_accRole(VARIANT child, VARIANT* role)
{
    return LongAnswer(child, kPlannerAccRole, role);
}

HRESULT CLxPlannerManagerCtrl::get_accState(VARIANT child, VARIANT* state)
{
    return LongAnswer(child, kPlannerAccState, state);
}

HRESULT CLxPlannerManagerCtrl::get_accHelpTopic(BSTR*, VARIANT, long*)
{
    return S_FALSE;
}

HRESULT CLxPlannerManagerCtrl::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    // Only the window has a location to give. The four results are zeroed beforehand, so they are
    // defined on this way out as well.
    if (!IsSelfChild(child))
        return GetFirstSelectedAppointment() ? E_NOTIMPL : S_OK;
    CRect rect;
    // Without a window the rectangle stays empty and the answer is four zeros.
    if (m_hWnd)
        GetWindowRect(rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CLxPlannerManagerCtrl::accNavigate(long, VARIANT, VARIANT*)
{
    return S_FALSE;
}

HRESULT CLxPlannerManagerCtrl::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    child->vt = VT_I4;
    child->lVal = GetFirstSelectedAppointment() ? static_cast<long>(MAKELONG(x, y)) : CHILDID_SELF;
    return S_OK;
}
