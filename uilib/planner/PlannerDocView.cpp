// CLxPlannerManagerView: creation and placement of the planner, the edit and print commands, and the notification
// messages turned into hooks.
#include "framework/Pch.h"
#include "uilib/planner/PlannerDocView.h"

#include "framework/App.h"
#include "uilib/planner/PlannerNotifications.h"

// Hosts a planner control as a child window filling the view and relays traffic in both
// directions. OnCreate settles which control is used, an object made from controlClass or the
// embedded member, and the rest of the code reaches it through GetPlanner or GetPlannerWindow.
// Size, focus, time-change, edit and print calls go down to the control. Its registered messages
// come back up to the OnPlanner handlers, which unpack WPARAM and LPARAM, call a hook and turn the
// hook's answer into the message result.
IMPLEMENT_DYNCREATE(CLxPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CLxPlannerManagerView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TIMECHANGE, OnTimeChangeMessage)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_ADD_APPOINTMENT, OnPlannerAddAppointment)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT, OnPlannerBeforeUpdateAppointment)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_UPDATE_APPOINTMENT, OnPlannerUpdateAppointment)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_UPDATED_ALL_APPOINTMENTS, OnPlannerUpdatedAllAppointments)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_REMOVE_APPOINTMENT, OnPlannerRemoveAppointment)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_REMOVE_ALL_APPOINTMENTS, OnPlannerRemoveAllAppointments)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_BEFORE_SELECT_APPOINTMENT, OnPlannerBeforeSelectAppointment)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_SELECT_APPOINTMENT, OnPlannerSelectAppointment)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_TYPE_CHANGED, OnPlannerTypeChanged)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_DATE_CHANGED, OnPlannerDateChanged)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_RESOURCEID_CHANGED, OnPlannerResourceIDChanged)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_LBUTTONDBLCLK, OnPlannerDblClk)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_KEYDOWN, OnPlannerKeyDown)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_ICONUPDOWN_CLICK, OnPlannerIconUpDownClick)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_DAYCAPTION_CLICK, OnPlannerDayCaptionClick)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_WEEKCAPTION_CLICK, OnPlannerWeekCaptionClick)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_DROP_APPOINTMENTS, OnPlannerDropAppointments)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_DRAG_APPOINTMENTS, OnPlannerDragAppointments)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_BEGIN_CHANGE_OPERATION, OnPlannerBeginChangeOperation)
    ON_REGISTERED_MESSAGE(LXM_PLANNER_END_CHANGE_OPERATION, OnPlannerEndChangeOperation)
END_MESSAGE_MAP()

namespace {

// The cast is unchecked, so use it only for messages whose LPARAM carries an appointment pointer.
// A zero LPARAM reaches the hook as a null pointer.
CLxAppointment* AppointmentOf(LPARAM lParam)
{
    return reinterpret_cast<CLxAppointment*>(lParam);
}

} // namespace

CLxPlannerManagerView::CLxPlannerManagerView() = default;

CLxPlannerManagerView::~CLxPlannerManagerView()
{
    // The view owns the object made in OnCreate. When the embedded control was used the pointer is
    // null and the delete does nothing.
    delete createdControl;
}

// Before OnCreate has run this yields the embedded control, so a reference taken or settings made
// that early do not carry over to an object created from controlClass.
CLxPlannerManagerCtrl& CLxPlannerManagerView::GetPlanner()
{
    return createdControl ? *createdControl : embeddedControl;
}

const CLxPlannerManagerCtrl& CLxPlannerManagerView::GetPlanner() const
{
    return createdControl ? *createdControl : embeddedControl;
}

// Null until the control's window exists and again once it is gone, which lets the message,
// command and print handlers turn into no-ops instead of calling into a control without a window.
CLxPlannerManagerCtrl* CLxPlannerManagerView::GetPlannerWindow()
{
    CLxPlannerManagerCtrl& planner = GetPlanner();
    return planner.GetSafeHwnd() ? &planner : nullptr;
}

int CLxPlannerManagerView::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CView::OnCreate(createStruct) == -1)
        return -1;
    // Must come before the first GetPlanner call below, which picks the control by this pointer. A
    // class not derived from the planner control is ignored, and if CreateObject yields nothing
    // the pointer stays null, so in both cases the embedded control is used.
    if (controlClass && controlClass->IsDerivedFrom(RUNTIME_CLASS(CLxPlannerManagerCtrl)))
        createdControl = DYNAMIC_DOWNCAST(CLxPlannerManagerCtrl, controlClass->CreateObject());
    // The window starts with an empty rectangle because OnSize gives it its real area. Returning
    // -1 makes Windows abandon the creation of the view.
    if (!GetPlanner().Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
        return -1;
    return 0;
}

void CLxPlannerManagerView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // The control sits at (0, 0) with the full client size, so view and planner client coordinates
    // coincide; HitTest depends on that.
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxPlannerManagerView::OnSetFocus(CWnd* oldWnd)
{
    CView::OnSetFocus(oldWnd);
    // The view has no keyboard handling of its own, so focus moves on to the control, where key
    // presses then arrive.
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->SetFocus();
}

BOOL CLxPlannerManagerView::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. The planner covers the whole client area, and painting
    // beneath it would only cause flicker.
    return TRUE;
}

LRESULT CLxPlannerManagerView::OnTimeChangeMessage(WPARAM wParam, LPARAM lParam)
{
    // Windows sends WM_TIMECHANGE to top-level windows, so a child window learns of a clock change
    // only when a parent passes it on.
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->SendMessage(WM_TIMECHANGE, wParam, lParam);
    return 0;
}

// CView declares OnDraw pure virtual, so a body is required, but the planner's own window does the
// painting.
void CLxPlannerManagerView::OnDraw(CDC*) {}

int CLxPlannerManagerView::HitTest(const CPoint& point) const
{
    // Passes the point on unconverted and, unlike the handlers above, does not ask whether the
    // control has a window.
    return GetPlanner().HitTest(point);
}

// Edit commands.

void CLxPlannerManagerView::OnEditCopy()
{
    CLxPlannerManagerCtrl* planner = GetPlannerWindow();
    // The test that enables the menu item is repeated here, so a command routed while copying is
    // not possible has no effect. Cut and paste follow the same pattern.
    if (planner && planner->CanEditCopy())
        planner->OnEditCopy();
}

void CLxPlannerManagerView::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    CLxPlannerManagerCtrl* planner = GetPlannerWindow();
    cmdUI->Enable(planner && planner->CanEditCopy());
}

void CLxPlannerManagerView::OnEditCut()
{
    CLxPlannerManagerCtrl* planner = GetPlannerWindow();
    if (planner && planner->CanEditCut())
        planner->OnEditCut();
}

void CLxPlannerManagerView::OnUpdateEditCut(CCmdUI* cmdUI)
{
    CLxPlannerManagerCtrl* planner = GetPlannerWindow();
    cmdUI->Enable(planner && planner->CanEditCut());
}

void CLxPlannerManagerView::OnEditPaste()
{
    CLxPlannerManagerCtrl* planner = GetPlannerWindow();
    // The view names no time for the paste and hands over a default-constructed value.
    if (planner && planner->CanEditPaste())
        planner->OnEditPaste(COleDateTime());
}

void CLxPlannerManagerView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    CLxPlannerManagerCtrl* planner = GetPlannerWindow();
    cmdUI->Enable(planner && planner->CanEditPaste());
}

// Printing.

BOOL CLxPlannerManagerView::OnPreparePrinting(CPrintInfo* info)
{
    // The planner gets the print info first, since DoPreparePrinting may show the Print dialog and
    // sets up the printer from that same info. Its FALSE, for example after a cancel, ends the job
    // before OnBeginPrinting.
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->CreatePrinter(info, nullptr);
    return DoPreparePrinting(info);
}

void CLxPlannerManagerView::OnBeginPrinting(CDC* pDC, CPrintInfo* info)
{
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->OnBeginPrinting(pDC, info, nullptr);
}

void CLxPlannerManagerView::OnPrint(CDC* pDC, CPrintInfo* info)
{
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->OnPrint(pDC, info);
}

void CLxPlannerManagerView::OnEndPrinting(CDC* pDC, CPrintInfo* info)
{
    if (CLxPlannerManagerCtrl* planner = GetPlannerWindow())
        planner->OnEndPrinting(pDC, info);
}

// Hooks: the defaults consent and do nothing else.

void CLxPlannerManagerView::OnAppointmentAdded(CLxAppointment*) {}

// Handles the add message and also calls the simpler hook OnAppointmentAdded. An override that
// does not call this base version must call that hook itself, or it no longer runs.
LRESULT CLxPlannerManagerView::OnAddAppointment(CLxAppointment* appointment)
{
    OnAppointmentAdded(appointment);
    return 0;
}

// The value goes back to the sender unchanged as the message result, not mapped from a BOOL as for
// OnBeforeSelectAppointment.
LRESULT CLxPlannerManagerView::OnBeforeUpdateAppointment(CLxAppointment*)
{
    return 0;
}

void CLxPlannerManagerView::OnUpdateAppointment(CLxAppointment*) {}

void CLxPlannerManagerView::OnUpdatedAllAppointments() {}

LRESULT CLxPlannerManagerView::OnRemoveAppointment(CLxAppointment*)
{
    return 0;
}

void CLxPlannerManagerView::OnRemoveAllAppointments() {}

// TRUE consents; the handler turns it into 0 and FALSE into -1.
BOOL CLxPlannerManagerView::OnBeforeSelectAppointment(CLxAppointment*, BOOL)
{
    return TRUE;
}

void CLxPlannerManagerView::OnSelectAppointment(CLxAppointment*, BOOL) {}

void CLxPlannerManagerView::OnDropAppointments() {}

void CLxPlannerManagerView::OnDragAppointments(DROPEFFECT) {}

BOOL CLxPlannerManagerView::OnBeginChangeOperation(int)
{
    return TRUE;
}

void CLxPlannerManagerView::OnEndChangeOperation(int, BOOL) {}

void CLxPlannerManagerView::OnDblClkCtrl(UINT, int, int) {}

void CLxPlannerManagerView::OnKeyDownCtrl(UINT, UINT, UINT) {}

void CLxPlannerManagerView::OnSelectTimeInterval(const COleDateTime&, const COleDateTime&) {}

// The answers of the three click hooks keep their sense on the way back: TRUE becomes 1 and FALSE
// becomes 0.
BOOL CLxPlannerManagerView::OnIconUpDownClick(BOOL)
{
    return FALSE;
}

BOOL CLxPlannerManagerView::OnDayCaptionClick()
{
    return FALSE;
}

BOOL CLxPlannerManagerView::OnWeekCaptionClick()
{
    return FALSE;
}

void CLxPlannerManagerView::OnTypeChanged(int, int) {}

void CLxPlannerManagerView::OnDateChanged() {}

void CLxPlannerManagerView::OnResourceIDChanged() {}

// Notification handlers.

LRESULT CLxPlannerManagerView::OnPlannerAddAppointment(WPARAM, LPARAM lParam)
{
    return OnAddAppointment(AppointmentOf(lParam));
}

LRESULT CLxPlannerManagerView::OnPlannerBeforeUpdateAppointment(WPARAM, LPARAM lParam)
{
    return OnBeforeUpdateAppointment(AppointmentOf(lParam));
}

LRESULT CLxPlannerManagerView::OnPlannerUpdateAppointment(WPARAM, LPARAM lParam)
{
    // This hook returns nothing, so the sender gets 0 whatever an override does; a refusal can be
    // given only in the earlier before-update message.
    OnUpdateAppointment(AppointmentOf(lParam));
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerUpdatedAllAppointments(WPARAM, LPARAM)
{
    OnUpdatedAllAppointments();
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerRemoveAppointment(WPARAM, LPARAM lParam)
{
    return OnRemoveAppointment(AppointmentOf(lParam));
}

LRESULT CLxPlannerManagerView::OnPlannerRemoveAllAppointments(WPARAM, LPARAM)
{
    OnRemoveAllAppointments();
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerBeforeSelectAppointment(WPARAM wParam, LPARAM lParam)
{
    // Consent is 0, which is also what a window that does not handle the message returns, so only
    // an explicit FALSE, sent as -1, reads as a refusal.
    return OnBeforeSelectAppointment(AppointmentOf(lParam), static_cast<BOOL>(wParam)) ? 0 : -1;
}

LRESULT CLxPlannerManagerView::OnPlannerSelectAppointment(WPARAM wParam, LPARAM lParam)
{
    OnSelectAppointment(AppointmentOf(lParam), static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerTypeChanged(WPARAM wParam, LPARAM lParam)
{
    OnTypeChanged(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerDateChanged(WPARAM, LPARAM)
{
    OnDateChanged();
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerResourceIDChanged(WPARAM, LPARAM)
{
    OnResourceIDChanged();
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerDblClk(WPARAM wParam, LPARAM lParam)
{
    // The halves are cast to short to keep their sign: 0xFFFB arrives as -5, where the bare word
    // would give 65531 for a point left of or above the origin.
    OnDblClkCtrl(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerKeyDown(WPARAM wParam, LPARAM lParam)
{
    // Here the halves stay unsigned, unlike the double-click coordinates: an lParam of 0x00200003
    // gives 3 and 32.
    OnKeyDownCtrl(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerIconUpDownClick(WPARAM wParam, LPARAM)
{
    // Only a wParam of 9 reaches the hook as TRUE; every other value arrives as FALSE.
    return OnIconUpDownClick(wParam == 9) ? 1 : 0;
}

LRESULT CLxPlannerManagerView::OnPlannerDayCaptionClick(WPARAM, LPARAM)
{
    return OnDayCaptionClick() ? 1 : 0;
}

LRESULT CLxPlannerManagerView::OnPlannerWeekCaptionClick(WPARAM, LPARAM)
{
    return OnWeekCaptionClick() ? 1 : 0;
}

LRESULT CLxPlannerManagerView::OnPlannerDropAppointments(WPARAM, LPARAM)
{
    OnDropAppointments();
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerDragAppointments(WPARAM wParam, LPARAM)
{
    OnDragAppointments(static_cast<DROPEFFECT>(wParam));
    return 0;
}

LRESULT CLxPlannerManagerView::OnPlannerBeginChangeOperation(WPARAM wParam, LPARAM)
{
    // Uses the same convention as the before-select message: TRUE gives 0, and FALSE gives -1 to
    // refuse the operation.
    return OnBeginChangeOperation(static_cast<int>(wParam)) ? 0 : -1;
}

LRESULT CLxPlannerManagerView::OnPlannerEndChangeOperation(WPARAM wParam, LPARAM lParam)
{
    // The operation code is in wParam, as in the begin message, and the BOOL for the hook travels
    // in lParam.
    OnEndChangeOperation(static_cast<int>(wParam), static_cast<BOOL>(lParam));
    return 0;
}

// The default leaves the info structure untouched, so with this answer it still holds whatever the
// caller put there.
int CLxPlannerManagerView::QueryTimeIntervalInfo(DWORD, const COleDateTime&, const COleDateTime&, TimeIntervalInfo&)
{
    return TimeIntervalDefault;
}
