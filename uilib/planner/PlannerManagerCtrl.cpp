// CLxPlannerManagerCtrl: storage and views, reloading the shown appointments, painting through the current view
// and forwarding the window's messages to it.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerLayer.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/print/PlannerPrint.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewBasic.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/planner/views/PlannerViewSchedule.h"
#include "uilib/planner/views/PlannerViewMonth.h"
#include "uilib/planner/views/PlannerViewMulti.h"
#include "uilib/planner/views/PlannerViewWeek.h"
#include "uilib/planner/views/PlannerViewWorkWeek.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Runs the planner window by keeping a storage of appointments, a set of views indexed by type and
// the list of appointments shown for the current view's dates. The views are made in
// PreCreateWindow and deleted in OnDestroy, so methods reached outside that span test currentView
// first. Input goes to the current view; when its date moves, OnDateChanged brings a linked
// calendar and the parent up to date. The shown list borrows stored appointments but owns the
// recurrence clones, so it must be emptied before the storage goes. A mouse press holds the
// capture from StartCapture to StopCapture, which also bracket the view's change operation.
IMPLEMENT_DYNCREATE(CLxPlannerManagerCtrl, CLxWnd)

BEGIN_MESSAGE_MAP(CLxPlannerManagerCtrl, CLxWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PRINTCLIENT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_MESSAGE(WM_TIMECHANGE, OnTimeChangeMessage)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_SETFONT, OnSetPlannerFont)
    ON_MESSAGE(WM_GETFONT, OnGetPlannerFont)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

int CLxPlannerManagerCtrl::firstDayOfWeek = 0;

namespace {

constexpr UINT kPlannerVertBarId = 1;
constexpr UINT kPlannerAllDayBarId = 3;
constexpr UINT kPlannerHorzBarId = 4;
// The day-type views' one-minute timer that moves the current-time marker.
constexpr UINT_PTR kCurrentTimeTimerId = 1974;

// The locale's first day of the week, 0 Sunday ... 6 Saturday.
int LocaleFirstDayOfWeek()
{
    WCHAR text[4] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, text, 4) == 0 || text[0] < L'0' || text[0] > L'6')
        return 0;
    // Windows counts this value from 0 for Monday to 6 for Sunday, while the result counts from
    // Sunday. Monday gives (0 + 8) % 7 = 1 and Sunday (6 + 8) % 7 = 0. A failed call or an
    // unexpected character was answered above with 0, Sunday.
    return (text[0] - L'0' + 8) % 7;
}

// The minutes written after the point of an hour value such as 9.30.
int PlannerHourMinutes(double hours)
{
    // The fraction is read as written digits, not as a part of an hour: 9.30 means 30 minutes, not
    // 18. The added 0.05 makes up for binary rounding, since a product such as 58.9999 would
    // otherwise be cut to 58 instead of 59.
    return static_cast<int>((hours - static_cast<int>(hours)) * 100.0 + 0.05);
}

} // namespace

// A null class for the storage or the clock icons is allowed: the two setters then make their
// default objects, so both pointers are set once construction ends. What is made here is owned by
// this object and freed in the destructor.
CLxPlannerManagerCtrl::CLxPlannerManagerCtrl(CRuntimeClass* storageClass, CRuntimeClass* clockIconsClass)
{
    LxEnsurePlannerLayer();
    SetStorageClass(storageClass, TRUE);
    SetClockIconsClass(clockIconsClass, TRUE);
    CLxRecurrenceRuleRegistrator& rules = CLxRecurrenceRuleRegistrator::Get();
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleDaily));
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleWeekly));
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleMonthly));
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleYearly));
    firstDayOfWeek = LocaleFirstDayOfWeek();
    SetUpDownIcons(0, RGB(255, 0, 255), TRUE);
    GetClipboardFormat();
    SetScrollBarsStyle(0);
    dropSource = new CLxPlannerDropSource;
    dropTarget = new CLxPlannerDropTarget;
    dropTarget->ownerControl = this;
}

CLxPlannerManagerCtrl::~CLxPlannerManagerCtrl()
{
    // The window goes while this object can still answer its messages.
    if (GetSafeHwnd())
        DestroyWindow();
    // The calendar holds a plain pointer back to this control, so the link is cut here, and only
    // if it still names this control: the calendar may have been linked to another planner since.
    if (calendar && calendar->linkedPlanner == this)
        calendar->SetLinkedPlanner(nullptr);
    // This comes before the storage is deleted, because it clears the selected mark on
    // appointments that the storage may own. It also frees the recurrence clones, which belong to
    // the list and not to the storage.
    ClearAppointments();
    DeleteViews();
    delete printer;
    delete storage;
    delete clockIcons;
    delete dropTarget;
    delete dropSource;
}

// Deactivates the current view while it still exists, then frees all the views and leaves null in
// each slot. It can be called again without harm, which PreCreateWindow uses to start fresh and to
// give up halfway, and the destructor uses after OnDestroy has already run it.
void CLxPlannerManagerCtrl::DeleteViews()
{
    if (currentView)
        currentView->Deactivate(this);
    currentView = nullptr;
    for (CLxPlannerView*& view : views) {
        delete view;
        view = nullptr;
    }
}

void CLxPlannerManagerCtrl::SetStorageClass(CRuntimeClass* storageClass, BOOL deleteOld)
{
    // The shown list points into the old storage, which may be deleted here: it is emptied first and filled again
    // from the new storage below, so that no view draws or hands out a freed appointment.
    ClearAppointments();
    // With deleteOld FALSE the old storage is only let go of here, so the caller must hold its own
    // pointer and delete it.
    if (deleteOld)
        delete storage;
    storage = nullptr;
    // A class that is null, of the wrong kind or that fails to create an object leaves storage
    // null and falls through to the default below. The rest of the control relies on this and uses
    // storage without testing it.
    if (storageClass && storageClass->IsDerivedFrom(RUNTIME_CLASS(CLxAppointmentBaseStorage)))
        storage = DYNAMIC_DOWNCAST(CLxAppointmentBaseStorage, storageClass->CreateObject());
    if (!storage) {
        storage = useMultiStorage ? static_cast<CLxAppointmentBaseStorage*>(new CLxAppointmentMultiStorage)
                                  : static_cast<CLxAppointmentBaseStorage*>(new CLxAppointmentStorage);
    }
    // This flag is what permits the static_casts to CLxAppointmentBaseMultiStorage elsewhere, so
    // it has to be set again whenever storage is replaced.
    multiStorage = storage->IsKindOf(RUNTIME_CLASS(CLxAppointmentBaseMultiStorage));
    // During construction there is neither view nor window, so nothing is loaded then. Later the
    // views must be laid out again as well as reloaded, since their placement records refer to
    // appointments of the old storage.
    if (currentView && GetSafeHwnd()) {
        ReloadAppointments();
        AdjustLayout(TRUE);
    }
}

void CLxPlannerManagerCtrl::SetClockIconsClass(CRuntimeClass* clockIconsClass, BOOL deleteOld)
{
    if (deleteOld)
        delete clockIcons;
    clockIcons = nullptr;
    if (clockIconsClass && clockIconsClass->IsDerivedFrom(RUNTIME_CLASS(CLxPlannerClockIcons)))
        clockIcons = DYNAMIC_DOWNCAST(CLxPlannerClockIcons, clockIconsClass->CreateObject());
    if (!clockIcons)
        clockIcons = new CLxPlannerClockIcons;
}

int CLxPlannerManagerCtrl::GetClockIconHeight() const
{
    return clockIcons ? clockIcons->GetIconSize().cy : 0;
}

// The view's own resource wins, and the storage's is used when the view gives 0. With a storage
// that keeps no resources the answer is 0, which therefore cannot be passed back to
// SetCurrentResourceID as a resource.
DWORD CLxPlannerManagerCtrl::GetCurrentResourceID() const
{
    if (!multiStorage)
        return 0;
    const DWORD viewResource = currentView ? currentView->GetCurrentResourceID() : 0;
    return viewResource != 0 ? viewResource
                             : static_cast<CLxAppointmentBaseMultiStorage*>(storage)->GetCurrentResourceID();
}

// Tries the id on the storage first, so an unknown one is refused before the view hears of it.
// TRUE means the id was accepted, even if nothing had to change; the costly reload and layout run
// only when the storage's current resource or the view's resource list differs from before.
BOOL CLxPlannerManagerCtrl::SetCurrentResourceID(DWORD id, BOOL redraw)
{
    if (!multiStorage || id == 0)
        return FALSE;
    auto* multi = static_cast<CLxAppointmentBaseMultiStorage*>(storage);
    const DWORD previous = multi->GetCurrentResourceID();
    if (!multi->SetCurrentResourceID(id))
        return FALSE;
    // When the view takes the resource over itself, the storage goes back to 0 and no longer names
    // a single one. GetCurrentResourceID then finds the choice in the view. If the storage held 0
    // before too, the comparison below sees no change and skips the reload, unless the view's
    // resource list was rebuilt.
    if (currentView && currentView->SetCurrentResourceID(id, FALSE, FALSE))
        multi->SetCurrentResourceID(0);
    const BOOL listChanged = currentView && currentView->RebuildResourceList();
    if (multi->GetCurrentResourceID() != previous || listChanged) {
        ReloadAppointments();
        if (GetSafeHwnd())
            AdjustLayout(redraw);
        UpdateCalendarsState(nullptr);
    } else if (redraw && GetSafeHwnd()) {
        RedrawWindow();
    }
    return TRUE;
}

// A storage with resources is searched with a current resource set. If it has none, the view's is
// lent to it for the search and taken back afterwards, so the method leaves the storage as it
// found it although it changes it on the way.
CLxAppointment* CLxPlannerManagerCtrl::FindRecurrence(DWORD recurrenceId) const
{
    if (!multiStorage)
        return storage->FindRecurrence(recurrenceId);
    auto* multi = static_cast<CLxAppointmentBaseMultiStorage*>(storage);
    const DWORD previous = multi->GetCurrentResourceID();
    if (previous == 0)
        multi->SetCurrentResourceID(GetCurrentResourceID());
    CLxAppointment* found = storage->FindRecurrence(recurrenceId);
    if (previous == 0)
        multi->SetCurrentResourceID(0);
    return found;
}

// Gives the current resource's own working hours, if it has usable ones. Both times must be valid,
// not zero and in order; a value of exactly 0.0 counts as not set. The arguments may already be
// overwritten when the answer is FALSE, so callers must use them only on TRUE, as the four work
// hour getters do.
BOOL CLxPlannerManagerCtrl::GetResourceWorkInterval(COleDateTime& start, COleDateTime& finish) const
{
    if (!multiStorage)
        return FALSE;
    const PlannerResourceDescription* info =
        static_cast<CLxAppointmentBaseMultiStorage*>(storage)->GetResourceInfo(GetCurrentResourceID());
    if (!info)
        return FALSE;
    start = info->GetWorkStart();
    finish = info->GetWorkEnd();
    return start.GetStatus() == COleDateTime::valid && finish.GetStatus() == COleDateTime::valid && start.m_dt != 0.0 &&
           finish.m_dt != 0.0 && start < finish;
}

// The resource's working hours come before the control's own, unless ownOnly asks for the latter.
// The hour and minute getters make the same test separately, so both parts of a time come from the
// same source; a change to one test must be made in its partner.
int CLxPlannerManagerCtrl::GetWorkHourStart(BOOL ownOnly) const
{
    COleDateTime start, finish;
    if (!ownOnly && GetResourceWorkInterval(start, finish))
        return start.GetHour();
    return static_cast<int>(workStart);
}

int CLxPlannerManagerCtrl::GetWorkMinuteStart(BOOL ownOnly) const
{
    COleDateTime start, finish;
    if (!ownOnly && GetResourceWorkInterval(start, finish))
        return start.GetMinute();
    return PlannerHourMinutes(workStart);
}

int CLxPlannerManagerCtrl::GetWorkHourEnd(BOOL ownOnly) const
{
    COleDateTime start, finish;
    if (!ownOnly && GetResourceWorkInterval(start, finish))
        return finish.GetHour();
    return static_cast<int>(workEnd);
}

int CLxPlannerManagerCtrl::GetWorkMinuteEnd(BOOL ownOnly) const
{
    COleDateTime start, finish;
    if (!ownOnly && GetResourceWorkInterval(start, finish))
        return finish.GetMinute();
    return PlannerHourMinutes(workEnd);
}

// The later of the work start and the first visible hour, compared by whole hours. With
// viewFirstHour 8.00 and work from 7.30 the result is 8, and GetViewStartMinute makes the same
// comparison to give 0 rather than 30.
int CLxPlannerManagerCtrl::GetViewStartHour() const
{
    const int work = GetWorkHourStart(FALSE);
    const int first = static_cast<int>(viewFirstHour);
    return work < first ? first : work;
}

int CLxPlannerManagerCtrl::GetViewStartMinute() const
{
    return GetWorkHourStart(FALSE) < static_cast<int>(viewFirstHour) ? PlannerHourMinutes(viewFirstHour)
                                                                     : GetWorkMinuteStart(FALSE);
}

int CLxPlannerManagerCtrl::GetViewEndHour() const
{
    const int work = GetWorkHourEnd(FALSE);
    const int last = static_cast<int>(viewLastHour);
    // The last visible hour is counted as shown in full, so the end lies one hour further on. With
    // viewLastHour 18.00 and work until 20 the result is 19, while work until 17 stays 17.
    return work > last ? last + 1 : work;
}

int CLxPlannerManagerCtrl::GetViewEndMinute() const
{
    return GetWorkHourEnd(FALSE) > static_cast<int>(viewLastHour) ? PlannerHourMinutes(viewLastHour)
                                                                  : GetWorkMinuteEnd(FALSE);
}

COleDateTime CLxPlannerManagerCtrl::GetDefaultStart(const COleDateTime& date) const
{
    int minutes = GetViewStartMinute();
    // Rounds down to the start of a time scale cell, so that the default selection falls on one. A
    // start at 9:45 becomes 9:30 with 30-minute steps and 9:00 with 60-minute steps.
    minutes -= minutes % GetTimeScaleStepMinutes(timeScale);
    return PlannerDateOnly(date) + COleDateTimeSpan(0, GetViewStartHour(), minutes, 0);
}

// Sends to notifyWnd if one is set, else to the parent. The 0 returned without a window or
// receiver reads as consent, since callers take a nonzero reply as a refusal or as handled. With
// post TRUE the result is only that of PostMessage, not the receiver's answer.
LRESULT CLxPlannerManagerCtrl::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam, BOOL post)
{
    CWnd* receiver = notifyWnd ? notifyWnd : GetParent();
    if (!GetSafeHwnd() || !receiver || !receiver->GetSafeHwnd())
        return 0;
    if (post)
        return ::PostMessageW(receiver->GetSafeHwnd(), message, wParam, lParam);
    return ::SendMessageW(receiver->GetSafeHwnd(), message, wParam, lParam);
}

// One operation runs at a time: asking for the running one again, or for another while it runs,
// gives FALSE. TRUE comes back only when an operation has begun, so ending one with None also
// returns FALSE. The result argument matters only at the end, where it is passed on to the parent.
BOOL CLxPlannerManagerCtrl::StartChangeOperation(int operation, BOOL result)
{
    if (operation == changeOperation)
        return FALSE;
    if (changeOperation == PlannerChangeOperation::None) {
        // Set before the parent is asked, so that code running inside its handler already sees the
        // operation under way. A nonzero reply refuses it, and the state goes back to None.
        changeOperation = operation;
        if (notifyEnabled && NotifyParent(LXM_PLANNER_BEGIN_CHANGE_OPERATION, operation, 0) == 0)
            return TRUE;
        changeOperation = PlannerChangeOperation::None;
        return FALSE;
    }
    if (operation == PlannerChangeOperation::None) {
        // Posted rather than sent, so the parent handles it after the present call has unwound.
        // The operation goes into the message as a value, so clearing the field right after does
        // not affect it.
        if (notifyEnabled)
            NotifyParent(LXM_PLANNER_END_CHANGE_OPERATION, changeOperation, result, TRUE);
        changeOperation = PlannerChangeOperation::None;
    }
    return FALSE;
}

void CLxPlannerManagerCtrl::SetRedrawOff(BOOL& switched)
{
    // WM_SETREDRAW with FALSE takes away the window's visible style, so a nested call finds it not
    // visible, sets switched to FALSE and leaves the switching back to the outer pair. A window
    // that was hidden from the start is left alone too, because turning redraw on would make it
    // visible.
    switched = GetSafeHwnd() && IsWindowVisible();
    if (switched)
        SendMessage(WM_SETREDRAW, FALSE, 0);
}

void CLxPlannerManagerCtrl::SetRedrawOn(BOOL switched, BOOL redraw)
{
    if (switched)
        SendMessage(WM_SETREDRAW, TRUE, 0);
    if (redraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL CLxPlannerManagerCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUPlannerManagerCtrl");
    return CWnd::Create(className, L"", style, rect, parent, id);
}

CScrollBar* CLxPlannerManagerCtrl::GetAllDayScrollBar(BOOL create) const
{
    if (!create || !allDayScrollBar.GetSafeHwnd())
        return nullptr;
    return const_cast<CLxScrollBar*>(&allDayScrollBar);
}

// MFC's scroll functions ask this for the control that stands for a window bar, so calls for
// SB_VERT and SB_HORZ reach the child bars. Null is returned while a bar has no window.
CScrollBar* CLxPlannerManagerCtrl::GetScrollBarCtrl(int bar) const
{
    const CLxScrollBar* result = bar == SB_VERT ? &vertScrollBar : (bar == SB_HORZ ? &horzScrollBar : nullptr);
    return result && result->GetSafeHwnd() ? const_cast<CLxScrollBar*>(result) : nullptr;
}

void CLxPlannerManagerCtrl::SetScrollBarsStyle(int style)
{
    vertScrollBar.StoreValueAndRedraw(style, TRUE);
    allDayScrollBar.StoreValueAndRedraw(style, TRUE);
    horzScrollBar.StoreValueAndRedraw(style, TRUE);
}

// Makes a new view that belongs to the caller; PreCreateWindow stores it in views and DeleteViews
// frees it. A type out of range gives null, which makes window creation fail.
CLxPlannerView* CLxPlannerManagerCtrl::CreateView(int type)
{
    if (type < 0 || type >= PlannerViewType::Count)
        return nullptr;
    if (type == PlannerViewType::Day)
        return new CLxPlannerViewDay;
    if (type == PlannerViewType::WorkWeek)
        return new CLxPlannerViewWorkWeek;
    if (type == PlannerViewType::Week)
        return new CLxPlannerViewWeek;
    if (type == PlannerViewType::Schedule)
        return new CLxPlannerViewSchedule;
    if (type == PlannerViewType::Month)
        return new CLxPlannerViewMonth;
    if (type == PlannerViewType::Multi)
        return new CLxPlannerViewMulti;
    return new CLxPlannerViewBasic(type);
}

CLxPlannerView* CLxPlannerManagerCtrl::GetView(int type) const
{
    return type >= 0 && type < PlannerViewType::Count ? views[type] : nullptr;
}

// The views are made here, before the window handle exists, so that the messages sent during
// creation already find a current view. One view missing or of the wrong class deletes them all
// and refuses the window. The expected classes are indexed by type, so their order must follow the
// values of PlannerViewType.
BOOL CLxPlannerManagerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Each type needs a view of its own class (or one derived from it).
    CRuntimeClass* const expected[PlannerViewType::Count] = {
        RUNTIME_CLASS(CLxPlannerViewDay),   RUNTIME_CLASS(CLxPlannerViewWorkWeek),
        RUNTIME_CLASS(CLxPlannerViewWeek),  RUNTIME_CLASS(CLxPlannerViewMonth),
        RUNTIME_CLASS(CLxPlannerViewMulti), RUNTIME_CLASS(CLxPlannerViewSchedule)};
    DeleteViews();
    for (int type = 0; type < PlannerViewType::Count; ++type) {
        views[type] = CreateView(type);
        if (!views[type] || !views[type]->IsKindOf(expected[type])) {
            DeleteViews();
            return FALSE;
        }
    }
    currentView = views[viewType];
    currentView->Activate(this, nullptr);
    currentView->SetDate(COleDateTime::GetCurrentTime());
    // Taken from the view's date and not from the current time, so the first selection is the
    // start of the visible working day, rounded to the time scale.
    const COleDateTime start = GetDefaultStart(currentView->GetDate());
    currentView->SetSelection(start, start, TRUE);
    return CLxWnd::PreCreateWindow(cs);
}

int CLxPlannerManagerCtrl::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxWnd::OnCreate(createStruct) == -1)
        return -1;
    const CRect empty;
    // The bars begin with an empty rectangle and are created before AdjustLayout, so that the view
    // finds them in place when it lays itself out. The vertical bar alone starts visible.
    vertScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, kPlannerVertBarId);
    allDayScrollBar.Create(WS_CHILD | SBS_VERT, empty, this, kPlannerAllDayBarId);
    horzScrollBar.Create(WS_CHILD | SBS_HORZ, empty, this, kPlannerHorzBarId);
    dropTarget->Register(this);
    CreateToolTip();
    AdjustLayout(FALSE);
    return 0;
}

// Empties the storage itself and not only the shown list, so the appointments do not outlive the
// window. The views go last, once nothing here needs them, and before the base class; a message
// that arrives later finds currentView null.
void CLxPlannerManagerCtrl::OnDestroy()
{
    DeleteToolTipCtrl(toolTip);
    toolTipCount = 0;
    dropTarget->Revoke();
    RemoveAllAppointments(FALSE);
    DeleteViews();
    CLxWnd::OnDestroy();
}

void CLxPlannerManagerCtrl::AdjustLayout(BOOL redraw)
{
    if (currentView)
        currentView->AdjustLayout(redraw);
}

void CLxPlannerManagerCtrl::QueryAppointments(XLxAppointmentArray& list, const COleDateTime& start,
                                              const COleDateTime& finish)
{
    storage->Query(list, start, finish);
    // Mode 1 keeps the order in which the storage returned the appointments, and it also applies
    // when there is no view. Any other mode is sorted here.
    const int mode = currentView ? currentView->GetSortMode() : 1;
    if (mode != 1)
        SortAppointments(list, list.GetSize(), mode);
}

void CLxPlannerManagerCtrl::ReloadAppointments()
{
    // The order matters: this call sends the parent a message with the pointer of each appointment
    // it deselects, and the next one deletes the recurrence clones. The other way round the
    // selection would be emptied silently and the parent would never hear of it.
    ClearAppointmentSelection(FALSE);
    ClearAppointments();
    ++reloadCount;
    if (currentView)
        QueryAppointments(appointments, currentView->GetDateStart(), currentView->GetDateEnd());
}

void CLxPlannerManagerCtrl::ClearAppointments()
{
    // The selection points into the list: it is emptied with it (quietly, as when all appointments are removed), so
    // that it names no deleted occurrence, and an appointment that stays in the storage is no longer drawn selected
    // when it is shown again.
    POSITION pos = selection.GetHeadPosition();
    while (pos)
        selection.GetNext(pos)->SetSelected(FALSE);
    selection.RemoveAll();
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        // Clones are made for the occurrences of a recurring appointment and belong to this list.
        // Other entries are only borrowed from the storage and must not be deleted here.
        if (appointments[i] && appointments[i]->IsRecurrenceClone())
            delete appointments[i];
    }
    appointments.RemoveAll();
}

void CLxPlannerManagerCtrl::ClearAppointmentSelection(BOOL redraw)
{
    if (selection.IsEmpty())
        return;
    // Takes the head off before each message instead of holding a position, since the parent's
    // handler may change the selection in between. Unlike SelectAppointment, this does not ask the
    // parent first, so it cannot be refused.
    while (!selection.IsEmpty()) {
        CLxAppointment* appointment = selection.RemoveHead();
        appointment->SetSelected(FALSE);
        if (notifyEnabled)
            NotifyParent(LXM_PLANNER_SELECT_APPOINTMENT, 0, reinterpret_cast<LPARAM>(appointment));
    }
    if (redraw && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

// Selects or deselects one appointment. Asking for the state it already has does nothing;
// otherwise the parent is asked first and may refuse with a nonzero reply, and is told afterwards
// if the change was made. Adding does not deselect the others, so a caller that wants a single
// selection clears it before.
void CLxPlannerManagerCtrl::SelectAppointment(CLxAppointment* appointment, BOOL select, BOOL redraw)
{
    if (!appointment)
        return;
    const INT_PTR before = selection.GetCount();
    POSITION found = selection.Find(appointment);
    BOOL change = (select && !found) || (!select && found);
    const LPARAM item = reinterpret_cast<LPARAM>(appointment);
    if (change && notifyEnabled && NotifyParent(LXM_PLANNER_BEFORE_SELECT_APPOINTMENT, select ? 1 : 0, item) != 0)
        change = FALSE;
    if (change) {
        appointment->SetSelected(select);
        if (select)
            selection.AddTail(appointment);
        else
            selection.RemoveAt(selection.Find(appointment));
        if (notifyEnabled)
            NotifyParent(LXM_PLANNER_SELECT_APPOINTMENT, select ? 1 : 0, item);
    }
    // Compares the counts and not the change flag, so nothing is repainted after a refusal.
    if (selection.GetCount() != before && redraw && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CLxPlannerManagerCtrl::RestoreAppointmentSelection(const XLxAppointmentList& list, BOOL redraw)
{
    ClearAppointmentSelection(FALSE);
    if (list.IsEmpty())
        return;
    // Pointers of the list are only compared: occurrence copies it names may be gone.
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        if (appointments[i] && list.Find(appointments[i]))
            SelectAppointment(appointments[i], TRUE, FALSE);
    }
    if (!selection.IsEmpty() && redraw && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

BOOL CLxPlannerManagerCtrl::OnViewCallback(WPARAM, LPARAM, LPARAM)
{
    return FALSE;
}

BOOL CLxPlannerManagerCtrl::RemoveAllAppointments(BOOL redraw)
{
    // Read before the storage is emptied, so that the parent is told only if there was something
    // to remove.
    const BOOL wasEmpty = storage->IsEmpty();
    ClearAppointments();
    if (!storage->RemoveAll())
        return FALSE;
    // Laid out again, not only redrawn: the views' placement records still point at the deleted appointments.
    if (redraw && GetSafeHwnd())
        AdjustLayout(TRUE);
    if (notifyEnabled && !wasEmpty)
        NotifyParent(LXM_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0);
    UpdateCalendarsState(nullptr);
    return TRUE;
}

void CLxPlannerManagerCtrl::SetType(int type, BOOL redraw)
{
    if (type < 0 || type >= PlannerViewType::Count || type == viewType)
        return;
    if (type == PlannerViewType::Multi && !multiStorage)
        return;
    const int oldType = viewType;
    CLxPlannerView* previous = currentView;
    // Before the window exists there are no views yet: the type is taken when they are made.
    if (!views[type] || !previous) {
        viewType = type;
        return;
    }
    // Several steps below can lay out or redraw the window while it is half switched, so drawing
    // stays off until the selection is back in place.
    BOOL switched = FALSE;
    SetRedrawOff(switched);
    XLxAppointmentList kept;
    // A copy, because setting the resource or activating the new view may reload the appointments,
    // which empties the selection. The selected times and the resource are saved for the same
    // reason, before the old view is deactivated.
    kept.AddTail(&selection);
    COleDateTime start = previous->GetSelectionStart();
    COleDateTime finish = previous->GetSelectionEnd();
    const DWORD resource = GetCurrentResourceID();
    previous->Deactivate(this);
    viewType = type;
    currentView = views[type];
    // The font the control was given is every view's font, not only the one current when it came.
    if (currentView->GetFont() != font)
        currentView->SetFont(font);
    // The view answers the resource question below with its control at hand.
    currentView->control = this;
    SetCurrentResourceID(resource, FALSE);
    currentView->Activate(this, previous);
    if (IsDayTypeView(type)) {
        const BOOL dayOrSchedule = oldType == PlannerViewType::Day || oldType == PlannerViewType::Schedule;
        const BOOL toDayOrSchedule = type == PlannerViewType::Day || type == PlannerViewType::Schedule;
        // Views of these kinds can show a freely chosen run of days, so it is carried over: three
        // days shown in the day view stay the same three in the multi view.
        if ((dayOrSchedule && type == PlannerViewType::Multi) || (oldType == PlannerViewType::Multi && toDayOrSchedule))
            currentView->SetDateInterval(previous->GetDateStart(), previous->GetDateEnd());
        const COleDateTime first = currentView->GetDateStart();
        const COleDateTime last = currentView->GetDateEnd();
        // A selection lying even partly outside the new view's dates goes to the default start of
        // its first day. Coming from the week view it is always dropped.
        if (oldType == PlannerViewType::Week || start < first || start > last || finish < first || finish > last)
            start = finish = GetDefaultStart(first);
        currentView->SetSelection(start, finish, FALSE);
    }
    RestoreAppointmentSelection(kept, FALSE);
    SetRedrawOn(switched, redraw);
    UpdateCalendarsSelection(nullptr);
    UpdateCalendarsState(nullptr);
    if (notifyEnabled)
        NotifyParent(LXM_PLANNER_TYPE_CHANGED, oldType, type);
}

void CLxPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL redraw)
{
    if (!currentView)
        return;
    const COleDateTime day = PlannerDateOnly(date);
    if (day == currentView->GetDate())
        return;
    if (!IsDayTypeView(viewType)) {
        // If the day lies on the page already shown, only the date and the selection move.
        // CalcStartDate decides this: a page that would start elsewhere for that day needs the
        // full SetDate.
        if (day >= currentView->GetDateStart() && day <= currentView->GetDateEnd() &&
            currentView->CalcStartDate(day) == currentView->GetDateStart()) {
            ClearAppointmentSelection(FALSE);
            currentView->SetCurrentDate(day);
            currentView->SetSelection(day, day, TRUE);
        } else {
            currentView->SetDate(day);
        }
        if (redraw && GetSafeHwnd())
            RedrawWindow();
    } else {
        BOOL switched = FALSE;
        SetRedrawOff(switched);
        const COleDateTime oldStart = currentView->GetSelectionStart();
        const COleDateTime oldFinish = currentView->GetSelectionEnd();
        // A day already among several shown ones becomes the current date and leaves the dates on
        // view as they are. With a single day shown this branch is skipped.
        if (GetViewDuration() > 1 && day >= currentView->GetDateStart() && day <= currentView->GetDateEnd()) {
            currentView->SetCurrentDate(day);
        } else {
            currentView->SetDate(day);
            // A day after the shown end, such as Saturday when Monday to Friday is shown, has no
            // column. The current date then goes to the first day of the view.
            if (viewType == PlannerViewType::WorkWeek && day > currentView->GetDateEnd())
                currentView->SetCurrentDate(currentView->GetDateStart());
        }
        CarrySelection(oldStart, oldFinish);
        SetRedrawOn(switched, redraw);
    }
    OnDateChanged();
}

void CLxPlannerManagerCtrl::CarrySelection(const COleDateTime& oldStart, const COleDateTime& oldFinish)
{
    // The selection keeps its time of day, length and direction on the view's date, or goes to the default start.
    const COleDateTime day = currentView->GetDate();
    // With 3 March 10:00 to 11:30 selected and the view now on 10 March, the start is 10 March
    // plus 10 hours and the finish 90 minutes later. For a selection made upwards the span is
    // negative, so the finish stays before the start.
    COleDateTime start = day + (oldStart - PlannerDateOnly(oldStart));
    COleDateTime finish = start + (oldFinish - oldStart);
    const COleDateTime first = currentView->GetDateStart();
    const COleDateTime last = currentView->GetDateEnd();
    if (start < first || start > last || finish < first || finish > last)
        start = finish = GetDefaultStart(day);
    currentView->SetSelection(start, finish, FALSE);
}

// Picks the view type from the length of the interval: exactly one week from the first day of the
// week gives the week view, more than seven days the month view, anything else a multi or schedule
// view already in use or else the day view. Seven days starting in midweek therefore appear as
// single days.
void CLxPlannerManagerCtrl::SetDateInterval(const COleDateTime& start, const COleDateTime& finish, BOOL redraw)
{
    if (!currentView)
        return;
    // The calendar follows once, at the end.
    CLxCalendar* linked = calendar;
    calendar = nullptr;
    BOOL switched = FALSE;
    SetRedrawOff(switched);
    const int oldType = viewType;
    const COleDateTime oldStart = currentView->GetSelectionStart();
    const COleDateTime oldFinish = currentView->GetSelectionEnd();
    // Whole days between the two ends, one less than the number of days covered: Monday to Sunday
    // gives 6.
    const int length = PlannerWholeDays(finish - start);
    if (length == 6 && GetWeekStart(start, GetFirstDayOfWeek() + 1) == start && !noWeekViewForWeek) {
        SetType(PlannerViewType::Week, FALSE);
        COleDateTime monday = PlannerDateOnly(start);
        // Moves forward to the first Monday in the interval, at most six steps. If weeks begin on
        // Sunday, an interval from Sunday the 2nd to Saturday the 8th shows Monday the 3rd to
        // Sunday the 9th.
        while (PlannerMondayFirstWeekday(monday) != 1)
            monday = PlannerAddDays(monday, 1);
        currentView->SetDateInterval(monday, PlannerAddDays(monday, 6) + COleDateTimeSpan(0, 23, 59, 59));
        // The week view takes no interval: its date moves it to the week.
        currentView->SetDate(monday);
    } else if (length > 6) {
        SetType(PlannerViewType::Month, FALSE);
        currentView->SetDateInterval(start, finish);
    } else {
        SetType(viewType == PlannerViewType::Multi || viewType == PlannerViewType::Schedule ? viewType
                                                                                            : PlannerViewType::Day,
                FALSE);
        currentView->SetDateInterval(start, finish);
        if (IsDayTypeView(oldType))
            CarrySelection(oldStart, oldFinish);
    }
    SetRedrawOn(switched, redraw);
    // Restored before OnDateChanged, which is the one call meant to reach the calendar. Any return
    // added between the two places would leave the control without its link.
    calendar = linked;
    OnDateChanged();
}

COleDateTime CLxPlannerManagerCtrl::GetDate() const
{
    return currentView ? currentView->GetDate() : COleDateTime();
}

COleDateTime CLxPlannerManagerCtrl::GetDateStart() const
{
    return currentView ? currentView->GetDateStart() : COleDateTime();
}

COleDateTime CLxPlannerManagerCtrl::GetDateEnd() const
{
    return currentView ? currentView->GetDateEnd() : COleDateTime();
}

COleDateTime CLxPlannerManagerCtrl::GetSelectionStart() const
{
    return currentView ? currentView->GetSelectionStart() : COleDateTime();
}

COleDateTime CLxPlannerManagerCtrl::GetSelectionEnd() const
{
    return currentView ? currentView->GetSelectionEnd() : COleDateTime();
}

int CLxPlannerManagerCtrl::GetViewDuration() const
{
    if (!currentView)
        return 0;
    // The end is the last moment shown, so one is added to the whole days between: Monday 0:00 to
    // Friday 23:59:59 holds 4 whole days and gives 5.
    return PlannerWholeDays(currentView->GetDateEnd() - currentView->GetDateStart()) + 1;
}

BOOL CLxPlannerManagerCtrl::IsCompressWeekend() const
{
    return currentView ? currentView->IsCompressWeekend() : FALSE;
}

DWORD CLxPlannerManagerCtrl::GetDrawFlags() const
{
    return useDefaultDrawFlags ? CLxVisualManager::GetInstance()->GetPlannerDrawFlags() : drawFlags;
}

int CLxPlannerManagerCtrl::HitTest(const CPoint& point) const
{
    return currentView ? currentView->HitTest(point) : HitNone;
}

int CLxPlannerManagerCtrl::HitTestArea(const CPoint& point) const
{
    return currentView ? currentView->HitTestArea(point) : HitNone;
}

int CLxPlannerManagerCtrl::HitTestAppointment(const CPoint& point) const
{
    return currentView ? currentView->HitTestAppointment(point) : HitNone;
}

CRect CLxPlannerManagerCtrl::GetViewRect() const
{
    return currentView ? currentView->GetRect() : CRect();
}

BOOL CLxPlannerManagerCtrl::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    return currentView ? currentView->OnScroll(code, position, doScroll) : FALSE;
}

void CLxPlannerManagerCtrl::OnDateChanged()
{
    OnCalendarRangeChanged(nullptr);
    if (notifyEnabled)
        NotifyParent(LXM_PLANNER_DATE_CHANGED, 0, 0);
}

void CLxPlannerManagerCtrl::PaintView(CDC* pDC)
{
    if (!currentView)
        return;
    CRect client;
    GetClientRect(client);
    const CRect viewRect = currentView->GetRect();
    client.right = viewRect.right;
    client.bottom = viewRect.bottom;
    currentView->OnPaint(pDC, client);
}

// Paints into a bitmap and copies it over in one step, which avoids flicker. If the memory context
// or the bitmap cannot be made, the view is painted straight on the target. Only the part up to
// the view's right and bottom edges is buffered; the rest is left to FillOutsideView.
void CLxPlannerManagerCtrl::OnDraw(CDC* pDC)
{
    if (!currentView)
        return;
    CRect rect;
    GetClientRect(rect);
    const CRect viewRect = currentView->GetRect();
    rect.right = viewRect.right;
    rect.bottom = viewRect.bottom;
    if (rect.IsRectEmpty())
        return;
    CDC memory;
    CBitmap bitmap;
    CDC* target = pDC;
    CBitmap* oldBitmap = nullptr;
    if (memory.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, rect.right, rect.bottom)) {
        oldBitmap = memory.SelectObject(&bitmap);
        target = &memory;
    }
    target->SetBkMode(TRANSPARENT);
    HFONT oldFont = currentView->SelectViewFont(target);
    PaintView(target);
    if (oldFont)
        ::SelectObject(target->GetSafeHdc(), oldFont);
    if (target == &memory) {
        pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, rect.left, rect.top, SRCCOPY);
        // A bitmap still selected into a context cannot be deleted, and the destructor of bitmap
        // runs before that of memory, so the old one is put back here.
        memory.SelectObject(oldBitmap);
    }
    FillOutsideView(pDC, rect);
}

void CLxPlannerManagerCtrl::FillOutsideView(CDC* pDC, const CRect& painted)
{
    // The strips kept for the scroll bars: a hidden bar would leave its strip unpainted (the control erases no
    // background). Shown bars paint over their own part; the corner between two takes the vertical bar's style.
    CRect client;
    GetClientRect(client);
    CBrush* face = const_cast<CBrush*>(&g_globalUiData.brBtnFace);
    const BOOL twoBars = vertScrollBar.GetSafeHwnd() && vertScrollBar.IsWindowVisible() &&
                         horzScrollBar.GetSafeHwnd() && horzScrollBar.IsWindowVisible();
    const CRect corner(painted.right, painted.bottom, client.right, client.bottom);
    // With both bars shown this strip stops above the corner, which is filled separately below.
    // For a client area of 500 by 400 and a view of 483 by 383, it covers 483 to 500 across and 0
    // to 383 down; with one bar or none it runs down to 400.
    if (painted.right < client.right)
        pDC->FillRect(CRect(painted.right, client.top, client.right, twoBars ? painted.bottom : client.bottom), face);
    if (painted.bottom < client.bottom)
        pDC->FillRect(CRect(client.left, painted.bottom, std::min(painted.right, client.right), client.bottom), face);
    if (!twoBars || corner.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (vertScrollBar.style == 4 && vertScrollBar.colors.face != (COLORREF)-1)
        pDC->FillSolidRect(corner, vertScrollBar.colors.face);
    else if (vertScrollBar.style == 1 && look->IsScrollBarOwnerDrawn())
        look->FillScrollBarTrack(pDC, &vertScrollBar, corner, FALSE, FALSE, FALSE, FALSE, FALSE);
    else
        pDC->FillRect(corner, face);
}

void CLxPlannerManagerCtrl::OnSize(UINT type, int cx, int cy)
{
    CLxWnd::OnSize(type, cx, cy);
    AdjustLayout(TRUE);
}

void CLxPlannerManagerCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CLxPlannerManagerCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without painting it, so the old picture stays until OnPaint
    // covers it and does not flash.
    return TRUE;
}

LRESULT CLxPlannerManagerCtrl::OnPrintClient(CDC* pDC, UINT flags)
{
    if ((flags & PRF_CLIENT) && pDC)
        OnDraw(pDC);
    return 0;
}

void CLxPlannerManagerCtrl::StartCapture(const CPoint& point)
{
    if (captured || !currentView)
        return;
    // The press's own point: the cursor may have moved on before the message is handled.
    capturePoint = mousePoint = pressPoint = point;
    currentView->BeginChangeOperation();
    // The window that held the capture before is remembered, so that StopCapture can hand it back.
    previousCapture = ::SetCapture(m_hWnd);
    captured = TRUE;
}

void CLxPlannerManagerCtrl::StopCapture()
{
    if (!captured)
        return;
    // Cleared before the capture is released: releasing it and ending the operation can lead back
    // into this window, and a second call must then do nothing.
    captured = FALSE;
    ::ReleaseCapture();
    // The earlier holder may have been destroyed during the press, so its handle is tested first.
    if (previousCapture && ::IsWindow(previousCapture))
        ::SetCapture(previousCapture);
    previousCapture = nullptr;
    if (currentView)
        currentView->EndChangeOperation();
    capturePoint = mousePoint = CPoint(0, 0);
}

void CLxPlannerManagerCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    if (!currentView)
        return;
    const int hit = currentView->HitTest(point);
    // A range test, so the caption and icon hit codes must stay next to each other, from
    // HitDayCaption to HitDownIcon. If OnCaptionClick does not use the press, it goes on to the
    // view like any other.
    if (hit >= HitDayCaption && hit <= HitDownIcon && OnCaptionClick(hit, point))
        return;
    const COleDateTime date = currentView->GetDate();
    if (currentView->OnLButtonDown(flags, point)) {
        StartCapture(point);
    } else
        CLxWnd::OnLButtonDown(flags, point);
    // The press may have moved the view's date by itself, without SetDate, so the date is compared
    // here to tell the calendar and the parent. The view is tested again because handlers have run
    // since.
    if (currentView && currentView->GetDate() != date)
        OnDateChanged();
}

BOOL CLxPlannerManagerCtrl::OnCaptionClick(int hit, const CPoint& point)
{
    if (notifyEnabled) {
        const UINT message = hit == HitDayCaption    ? LXM_PLANNER_DAYCAPTION_CLICK
                             : hit == HitWeekCaption ? LXM_PLANNER_WEEKCAPTION_CLICK
                                                     : LXM_PLANNER_ICONUPDOWN_CLICK;
        // The parent may take the click over with a nonzero reply. The icons pass their hit code
        // so that it can tell up from down; the captions pass 0.
        if (NotifyParent(message, hit >= HitUpIcon ? hit : 0, 0) != 0)
            return TRUE;
    }
    if (viewType != PlannerViewType::Week && viewType != PlannerViewType::Month)
        return FALSE;
    BOOL switched = FALSE;
    SetRedrawOff(switched);
    if (hit == HitWeekCaption && viewType == PlannerViewType::Month) {
        const int row = currentView->GetWeekFromPoint(point);
        if (row >= 0) {
            // Rows count from 0, so row 2 begins 14 days after the first day shown.
            // SetDateInterval then picks the view that suits those seven days.
            const COleDateTime first = PlannerAddDays(currentView->GetDateStart(), 7 * row);
            SetDateInterval(first, PlannerAddDays(first, 6), TRUE);
        }
    } else {
        const COleDateTime day = currentView->GetDateFromPoint(point);
        if (day.GetStatus() == COleDateTime::valid && day.m_dt != 0.0) {
            const BOOL same = day == currentView->GetDate();
            // For the same day SetDate would return at once, so SetType does the redrawing. For
            // another day the redraw is left to SetDate.
            SetType(PlannerViewType::Day, same);
            if (!same)
                SetDate(day, TRUE);
        }
    }
    SetRedrawOn(switched, FALSE);
    UpdateWindow();
    return TRUE;
}

void CLxPlannerManagerCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    const BOOL wasCaptured = captured;
    COleDateTime first;
    COleDateTime second;
    if (currentView) {
        // Read before StopCapture, which ends the view's change operation and with it the press
        // these dates belong to.
        first = currentView->GetChangeStartDate();
        second = currentView->GetChangeCurrentDate();
    }
    StopDragDrop();
    StopCapture();
    if (!currentView || !currentView->OnLButtonUp(flags, point))
        CLxWnd::OnLButtonUp(flags, point);
    // The parent hears of an interval only after a press that captured the mouse, ran over more
    // than one cell and left no appointment selected. A plain click has equal dates and stops
    // here.
    if (!wasCaptured || !currentView || first == second || !selection.IsEmpty())
        return;
    if (second < first)
        std::swap(first, second);
    if (IsDayTypeView(viewType))
        second += currentView->GetDateSpanUnit();
    NotifyParentView(first, second);
}

void CLxPlannerManagerCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!currentView || !currentView->OnLButtonDblClk(flags, point))
        CLxWnd::OnLButtonDblClk(flags, point);
    if (notifyEnabled)
        NotifyParent(LXM_PLANNER_LBUTTONDBLCLK, flags, MAKELPARAM(point.x, point.y));
}

void CLxPlannerManagerCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    if (!currentView || !currentView->OnRButtonDown(flags, point))
        CLxWnd::OnRButtonDown(flags, point);
}

void CLxPlannerManagerCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (captured) {
        mousePoint = point;
        // A drag that is refused (or one that has ended) leaves the move to the view, which then follows it.
        if ((flags & MK_LBUTTON) && IsDragThresholdPassed())
            StartDragDrop();
    }
    if (!currentView || !currentView->OnMouseMove(flags, point))
        CLxWnd::OnMouseMove(flags, point);
}

BOOL CLxPlannerManagerCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (!currentView)
        return FALSE;
    // An open edit is finished first, since the scrolling may move or replace the appointment
    // under it.
    currentView->StopEditing();
    const COleDateTime date = currentView->GetDate();
    const BOOL handled = currentView->OnMouseWheel(flags, delta, point);
    if (handled && (viewType == PlannerViewType::Week || viewType == PlannerViewType::Month) &&
        currentView->GetDate() != date)
        OnDateChanged();
    // FALSE leaves the message to the default handling, which passes the wheel on to the parent
    // window.
    return handled;
}

BOOL CLxPlannerManagerCtrl::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (currentView && currentView->OnSetCursor(window, hitTest, message))
        return TRUE;
    return CLxWnd::OnSetCursor(window, hitTest, message);
}

void CLxPlannerManagerCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!currentView)
        return;
    const COleDateTime date = currentView->GetDate();
    // The view has the first say. Tab walks the appointments only if the view did not use it, and
    // the parent is told of the key in either case, after the control has acted.
    if (!currentView->OnKeyDown(key, repeat, flags)) {
        if (key == VK_TAB && appointments.GetSize() > 0)
            SelectNextAppointmentByTab();
        CLxWnd::OnKeyDown(key, repeat, flags);
    }
    if (currentView && currentView->GetDate() != date)
        OnDateChanged();
    if (notifyEnabled)
        NotifyParent(LXM_PLANNER_KEYDOWN, key, MAKELPARAM(repeat, flags));
}

// Tab walks the shown appointments: the first, then each next one, then none; several selected give the first.
void CLxPlannerManagerCtrl::SelectNextAppointmentByTab()
{
    CLxAppointment* next = nullptr;
    const INT_PTR selected = selection.GetCount();
    // With A, B and C shown, repeated Tab selects A, B, C, then nothing, then A again. On the last
    // one the search finds no successor, so the selection is cleared with a redraw and the method
    // returns.
    if (selected == 0) {
        for (INT_PTR i = 0; i < appointments.GetSize() && next == nullptr; ++i)
            next = appointments[i];
    } else if (selected == 1) {
        const CLxAppointment* current = selection.GetHead();
        for (INT_PTR i = 0; i + 1 < appointments.GetSize(); ++i) {
            if (appointments[i] == current) {
                next = appointments[i + 1];
                break;
            }
        }
        ClearAppointmentSelection(next == nullptr);
    } else {
        // The first of several is kept in next before the selection is cleared. It is then no
        // longer selected, so the toggle below selects it again.
        next = selection.GetHead();
        ClearAppointmentSelection(FALSE);
    }
    if (next == nullptr)
        return;
    SelectAppointment(next, !next->IsSelected(), TRUE);
    // Selecting runs the parent's handlers, which may have reloaded the list. The pointer is
    // therefore looked up again and handed to the view only if it is still shown.
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        if (appointments[i] == next) {
            if (currentView)
                currentView->EnsureVisible(next, TRUE);
            break;
        }
    }
}

// A captured press ends before another button, the wheel or Esc does anything else; Esc and Ctrl+Break also
// put back what the press was changing.
LRESULT CLxPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (captured) {
        if (message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_CANCEL)) {
            // Must come before WM_CANCELMODE, whose handler ends the operation through
            // StopCapture. During a drag the view has no change to put back here, and the cancel
            // stops the drag instead.
            if (!dragging && currentView)
                currentView->CancelChangeOperation();
            SendMessage(WM_CANCELMODE);
        } else if (message >= WM_LBUTTONDBLCLK && message <= WM_MOUSEHWHEEL) {
            SendMessage(WM_CANCELMODE);
        }
    }
    return CLxWnd::WindowProc(message, wParam, lParam);
}

void CLxPlannerManagerCtrl::OnTimer(UINT_PTR id)
{
    if (!currentView || !currentView->OnTimer(id))
        CLxWnd::OnTimer(id);
}

// The system clock was set: the current-time marker moves at once rather than at the next minute.
LRESULT CLxPlannerManagerCtrl::OnTimeChangeMessage(WPARAM, LPARAM)
{
    if (currentView && IsDayTypeView(viewType))
        currentView->OnTimer(kCurrentTimeTimerId);
    return 0;
}

void CLxPlannerManagerCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (!currentView)
        return;
    const COleDateTime date = currentView->GetDate();
    currentView->OnVScroll(code, position, bar);
    // In the week and month views scrolling moves the date itself, so it is reported like any
    // other date change. In the other types it is not.
    if ((viewType == PlannerViewType::Week || viewType == PlannerViewType::Month) && currentView->GetDate() != date)
        OnDateChanged();
}

void CLxPlannerManagerCtrl::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (currentView)
        currentView->OnHScroll(code, position, bar);
}

void CLxPlannerManagerCtrl::OnCancelMode()
{
    // Same order as in OnLButtonUp: the drag ends while the capture still stands, then StopCapture
    // closes the change operation.
    StopDragDrop();
    StopCapture();
    CLxWnd::OnCancelMode();
}

LRESULT CLxPlannerManagerCtrl::OnSetPlannerFont(WPARAM wParam, LPARAM)
{
    // Kept even without a view. Only the current view is given the font here; another one receives
    // it in SetType when it becomes current.
    font = reinterpret_cast<HFONT>(wParam);
    if (currentView) {
        // The previous font stays its giver's.
        currentView->SetFont(font);
        AdjustLayout(TRUE);
    }
    return 0;
}

LRESULT CLxPlannerManagerCtrl::OnGetPlannerFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(currentView ? currentView->GetViewFont() : font);
}
