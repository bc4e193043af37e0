// CLxPlannerManagerCtrl: storage and views, reloading the shown appointments, painting through the current view
// and forwarding the window's messages to it.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewBasic.h"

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
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_SETFONT, OnSetPlannerFont)
    ON_MESSAGE(WM_GETFONT, OnGetPlannerFont)
END_MESSAGE_MAP()

int CLxPlannerManagerCtrl::firstDayOfWeek = 0;

namespace {

constexpr UINT kPlannerVertBarId = 1;
constexpr UINT kPlannerAllDayBarId = 3;
constexpr UINT kPlannerHorzBarId = 4;

// The locale's first day of the week, 0 Sunday ... 6 Saturday.
int LocaleFirstDayOfWeek()
{
    WCHAR text[4] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, text, 4) == 0 || text[0] < L'0' || text[0] > L'6')
        return 0;
    return (text[0] - L'0' + 8) % 7;
}

} // namespace

CLxPlannerManagerCtrl::CLxPlannerManagerCtrl(CRuntimeClass* storageClass)
{
    SetStorageClass(storageClass, TRUE);
    CLxRecurrenceRuleRegistrator& rules = CLxRecurrenceRuleRegistrator::Get();
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleDaily));
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleWeekly));
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleMonthly));
    rules.AddRule(RUNTIME_CLASS(CLxRecurrenceRuleYearly));
    firstDayOfWeek = LocaleFirstDayOfWeek();
}

CLxPlannerManagerCtrl::~CLxPlannerManagerCtrl()
{
    // The window goes while this object can still answer its messages.
    if (GetSafeHwnd())
        DestroyWindow();
    ClearAppointments();
    DeleteViews();
    delete storage;
}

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
    ClearAppointments();
    if (deleteOld)
        delete storage;
    storage = nullptr;
    if (storageClass && storageClass->IsDerivedFrom(RUNTIME_CLASS(CLxAppointmentBaseStorage)))
        storage = DYNAMIC_DOWNCAST(CLxAppointmentBaseStorage, storageClass->CreateObject());
    if (!storage) {
        storage = useMultiStorage ? static_cast<CLxAppointmentBaseStorage*>(new CLxAppointmentMultiStorage)
                                  : static_cast<CLxAppointmentBaseStorage*>(new CLxAppointmentStorage);
    }
    multiStorage = storage->IsKindOf(RUNTIME_CLASS(CLxAppointmentBaseMultiStorage));
    if (currentView && GetSafeHwnd()) {
        ReloadAppointments();
        AdjustLayout(TRUE);
    }
}

DWORD CLxPlannerManagerCtrl::GetCurrentResourceID() const
{
    if (!multiStorage)
        return 0;
    return static_cast<CLxAppointmentBaseMultiStorage*>(storage)->GetCurrentResourceID();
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

CScrollBar* CLxPlannerManagerCtrl::GetScrollBarCtrl(int bar) const
{
    const CLxScrollBar* result = bar == SB_VERT ? &vertScrollBar : (bar == SB_HORZ ? &horzScrollBar : nullptr);
    return result && result->GetSafeHwnd() ? const_cast<CLxScrollBar*>(result) : nullptr;
}

CLxPlannerView* CLxPlannerManagerCtrl::CreateView(int type)
{
    if (type < 0 || type >= PlannerViewType::Count)
        return nullptr;
    return new CLxPlannerViewBasic(type);
}

CLxPlannerView* CLxPlannerManagerCtrl::GetView(int type) const
{
    return type >= 0 && type < PlannerViewType::Count ? views[type] : nullptr;
}

BOOL CLxPlannerManagerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    DeleteViews();
    for (int type = 0; type < PlannerViewType::Count; ++type) {
        views[type] = CreateView(type);
        if (!views[type] || !views[type]->IsKindOf(RUNTIME_CLASS(CLxPlannerView))) {
            DeleteViews();
            return FALSE;
        }
    }
    currentView = views[viewType];
    currentView->Activate(this, nullptr);
    currentView->SetDate(COleDateTime::GetCurrentTime());
    // The default selection: the working start (never before the first shown hour), down to a time-scale step.
    const double startHour = workStart < viewFirstHour ? viewFirstHour : workStart;
    const int hours = static_cast<int>(startHour);
    int minutes = RoundToInt((startHour - hours) * 100.0);
    const int step = GetTimeScaleStepMinutes(timeScale);
    minutes -= minutes % step;
    const COleDateTime start = currentView->GetDate() + COleDateTimeSpan(0, hours, minutes, 0);
    currentView->SetSelection(start, start, TRUE);
    return CLxWnd::PreCreateWindow(cs);
}

int CLxPlannerManagerCtrl::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxWnd::OnCreate(createStruct) == -1)
        return -1;
    const CRect empty;
    vertScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, kPlannerVertBarId);
    allDayScrollBar.Create(WS_CHILD | SBS_VERT, empty, this, kPlannerAllDayBarId);
    horzScrollBar.Create(WS_CHILD | SBS_HORZ, empty, this, kPlannerHorzBarId);
    AdjustLayout(FALSE);
    return 0;
}

void CLxPlannerManagerCtrl::OnDestroy()
{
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
    const int mode = currentView ? currentView->GetSortMode() : 1;
    if (mode != 1)
        SortAppointments(list, list.GetSize(), mode);
}

void CLxPlannerManagerCtrl::ReloadAppointments()
{
    ClearAppointmentSelection(FALSE);
    ClearAppointments();
    ++reloadCount;
    if (currentView)
        QueryAppointments(appointments, currentView->GetDateStart(), currentView->GetDateEnd());
}

void CLxPlannerManagerCtrl::ClearAppointments()
{
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        if (appointments[i] && appointments[i]->IsRecurrenceClone())
            delete appointments[i];
    }
    appointments.RemoveAll();
    selection.RemoveAll();
}

void CLxPlannerManagerCtrl::ClearAppointmentSelection(BOOL redraw)
{
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        selection.GetNext(pos)->SetSelected(FALSE);
    selection.RemoveAll();
    if (redraw && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CLxPlannerManagerCtrl::SelectAppointment(CLxAppointment* appointment, BOOL select, BOOL redraw)
{
    if (!appointment)
        return;
    POSITION found = selection.Find(appointment);
    if (select && !found)
        selection.AddTail(appointment);
    else if (!select && found)
        selection.RemoveAt(found);
    appointment->SetSelected(select);
    if (redraw && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

BOOL CLxPlannerManagerCtrl::OnViewCallback(WPARAM, LPARAM, LPARAM)
{
    return FALSE;
}

BOOL CLxPlannerManagerCtrl::AddAppointment(CLxAppointment* appointment, BOOL reload, BOOL redraw)
{
    if (!appointment)
        return FALSE;
    if (appointment->GetResourceID() == 0)
        appointment->SetResourceID(GetCurrentResourceID());
    if (!storage->Add(appointment))
        return FALSE;
    if (reload)
        ReloadAppointments();
    if (redraw && GetSafeHwnd()) {
        AdjustLayout(FALSE);
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

BOOL CLxPlannerManagerCtrl::RemoveAllAppointments(BOOL redraw)
{
    ClearAppointments();
    const BOOL removed = storage->RemoveAll();
    if (redraw && GetSafeHwnd())
        AdjustLayout(TRUE);
    return removed;
}

void CLxPlannerManagerCtrl::SetType(int type, BOOL redraw)
{
    if (type < 0 || type >= PlannerViewType::Count || type == viewType)
        return;
    if (type == PlannerViewType::Multi && !multiStorage)
        return;
    CLxPlannerView* previous = currentView;
    viewType = type;
    // Before the window exists there are no views yet: the type is taken when they are made.
    if (!views[type])
        return;
    currentView = views[type];
    if (previous)
        previous->Deactivate(this);
    currentView->Activate(this, previous);
    if (!GetSafeHwnd())
        return;
    AdjustLayout(redraw);
}

void CLxPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL redraw)
{
    if (!currentView)
        return;
    currentView->SetDate(date);
    if (redraw && GetSafeHwnd())
        RedrawWindow();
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

DWORD CLxPlannerManagerCtrl::GetDrawFlags() const
{
    // The base look has no planner drawing flags of its own.
    return useDefaultDrawFlags ? 0 : drawFlags;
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

BOOL CLxPlannerManagerCtrl::OnScroll(UINT, UINT, BOOL)
{
    return FALSE;
}

void CLxPlannerManagerCtrl::OnDateChanged() {}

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
        memory.SelectObject(oldBitmap);
    }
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
    return TRUE;
}

LRESULT CLxPlannerManagerCtrl::OnPrintClient(CDC* pDC, UINT flags)
{
    if ((flags & PRF_CLIENT) && pDC)
        OnDraw(pDC);
    return 0;
}

void CLxPlannerManagerCtrl::StartCapture()
{
    if (captured || !currentView)
        return;
    currentView->BeginChangeOperation();
    previousCapture = ::SetCapture(m_hWnd);
    captured = TRUE;
}

void CLxPlannerManagerCtrl::StopCapture()
{
    if (!captured)
        return;
    captured = FALSE;
    ::ReleaseCapture();
    if (previousCapture && ::IsWindow(previousCapture))
        ::SetCapture(previousCapture);
    previousCapture = nullptr;
    if (currentView)
        currentView->EndChangeOperation();
}

void CLxPlannerManagerCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    if (!currentView)
        return;
    const COleDateTime date = currentView->GetDate();
    if (currentView->OnLButtonDown(flags, point))
        StartCapture();
    else
        CLxWnd::OnLButtonDown(flags, point);
    if (currentView && currentView->GetDate() != date)
        OnDateChanged();
}

void CLxPlannerManagerCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    StopCapture();
    if (!currentView || !currentView->OnLButtonUp(flags, point))
        CLxWnd::OnLButtonUp(flags, point);
}

void CLxPlannerManagerCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!currentView || !currentView->OnLButtonDblClk(flags, point))
        CLxWnd::OnLButtonDblClk(flags, point);
}

void CLxPlannerManagerCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    if (!currentView || !currentView->OnRButtonDown(flags, point))
        CLxWnd::OnRButtonDown(flags, point);
}

void CLxPlannerManagerCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (!currentView || !currentView->OnMouseMove(flags, point))
        CLxWnd::OnMouseMove(flags, point);
}

BOOL CLxPlannerManagerCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (!currentView)
        return FALSE;
    currentView->StopEditing();
    const COleDateTime date = currentView->GetDate();
    const BOOL handled = currentView->OnMouseWheel(flags, delta, point);
    if (handled && (viewType == PlannerViewType::Week || viewType == PlannerViewType::Month) &&
        currentView->GetDate() != date)
        OnDateChanged();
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
    if (!currentView->OnKeyDown(key, repeat, flags))
        CLxWnd::OnKeyDown(key, repeat, flags);
    if (currentView && currentView->GetDate() != date)
        OnDateChanged();
}

void CLxPlannerManagerCtrl::OnTimer(UINT_PTR id)
{
    if (!currentView || !currentView->OnTimer(id))
        CLxWnd::OnTimer(id);
}

void CLxPlannerManagerCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (!currentView)
        return;
    const COleDateTime date = currentView->GetDate();
    currentView->OnVScroll(code, position, bar);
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
    StopCapture();
    CLxWnd::OnCancelMode();
}

LRESULT CLxPlannerManagerCtrl::OnSetPlannerFont(WPARAM wParam, LPARAM)
{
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
