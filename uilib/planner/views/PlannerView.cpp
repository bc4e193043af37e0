// CLxPlannerView: shown interval, selection, fonts, the layout pipeline and the hit test.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/appointments/AppointmentStorage.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"
#include <algorithm>

// Gives planner views their shared behaviour: it keeps the shown dates and selection, turns points
// into dates, appointments and hit codes, and lays the view out inside the control's window. A
// view works through the control it receives in Activate and loses in Deactivate; without one, the
// queries answer with neutral defaults. A change of date or font ends in AdjustLayout, which
// measures the caption, calls the derived view's placement steps in a fixed order and fills the
// rectangles that the hit tests and date lookups read afterwards. Many virtual methods here are
// plain defaults for derived views to replace.
IMPLEMENT_DYNAMIC(CLxPlannerView, CObject)

namespace {

// Copies font with some traits changed; the caller owns the result. A weight or escapement of 0
// keeps the original one, and heightNumerator counts quarters of the height, so 4 keeps it and 5
// turns a height of -12 into -15. Returns null when the font cannot be described.
HFONT CreateDerivedFont(HFONT font, int weight, int escapement, int heightNumerator)
{
    LOGFONT description = {};
    if (::GetObject(font, sizeof(description), &description) == 0)
        return nullptr;
    if (weight != 0)
        description.lfWeight = weight;
    if (escapement != 0) {
        // Both angles are in tenths of a degree, so 900 makes text run upwards; they are set alike
        // so that the letters turn with their line.
        description.lfEscapement = escapement;
        description.lfOrientation = escapement;
    }
    if (heightNumerator != 4)
        description.lfHeight = description.lfHeight * heightNumerator / 4;
    return ::CreateFontIndirect(&description);
}

// Clearing the handle makes a repeated call harmless and lets the font getters fall back to the
// global fonts.
void DeleteViewFont(HFONT& font)
{
    if (font)
        ::DeleteObject(font);
    font = nullptr;
}

} // namespace

CLxPlannerView::CLxPlannerView() = default;

CLxPlannerView::~CLxPlannerView()
{
    // The view font stays its giver's; the derived ones are the view's.
    DeleteDerivedFonts();
    // The storage belongs to the view; it is null until first needed, which delete accepts.
    delete dragStorage;
}

void CLxPlannerView::DeleteDerivedFonts()
{
    DeleteViewFont(boldFont);
    DeleteViewFont(verticalFont);
    DeleteViewFont(largeFont);
    DeleteViewFont(largeBoldFont);
}

BOOL CLxPlannerView::HasControlWindow() const
{
    return control && control->GetSafeHwnd() != nullptr;
}

DWORD CLxPlannerView::GetCurrentResourceID() const
{
    return 0;
}

BOOL CLxPlannerView::SetCurrentResourceID(DWORD, BOOL, BOOL)
{
    return FALSE;
}

BOOL CLxPlannerView::RebuildResourceList()
{
    return FALSE;
}

BOOL CLxPlannerView::IsDateInSelection(const COleDateTime& date) const
{
    // A backward selection is stored as made, with its start after its finish, so the ends are
    // ordered here first. Both ends count as selected.
    const COleDateTime low = selectionStart < selectionFinish ? selectionStart : selectionFinish;
    const COleDateTime high = selectionStart < selectionFinish ? selectionFinish : selectionStart;
    return low <= date && date <= high;
}

void CLxPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw)
{
    // Each end is clamped separately to the shown interval, so a backward selection stays
    // backward. A selection wholly before firstDate shrinks to firstDate at both ends.
    COleDateTime s = start < firstDate ? firstDate : (start > lastDate ? lastDate : start);
    COleDateTime f = finish < firstDate ? firstDate : (finish > lastDate ? lastDate : finish);
    if (s != selectionStart || f != selectionFinish) {
        selectionStart = s;
        selectionFinish = f;
    }
    // The repaint depends on redraw alone and happens even when the dates did not change; callers
    // that repaint later themselves pass FALSE.
    if (redraw && HasControlWindow() && control->IsWindowVisible()) {
        control->Invalidate();
        control->UpdateWindow();
    }
}

// Looks for the day rectangle under point; its index is the number of days after firstDate. A miss
// returns a default COleDateTime, which still has a valid status, so callers cannot detect a miss
// by the status.
COleDateTime CLxPlannerView::GetDateFromPoint(const CPoint& point) const
{
    const int days = GetDayCount();
    for (int i = 0; i < days && i < dayRects.GetSize(); ++i) {
        CRect rect = dayRects[i];
        // PtInRect leaves out the right and bottom edges. Widening the copy by one pixel counts
        // them in, and where two days then overlap the earlier one wins.
        rect.right++;
        rect.bottom++;
        if (rect.PtInRect(point))
            return PlannerAddDays(firstDate, i);
    }
    return COleDateTime();
}

int CLxPlannerView::GetWeekFromPoint(const CPoint&) const
{
    return -1;
}

DWORD CLxPlannerView::GetResourceFromPoint(const CPoint&) const
{
    return control ? control->GetCurrentResourceID() : 0;
}

CLxAppointment* CLxPlannerView::GetAppointmentFromPoint(const CPoint& point) const
{
    XLxAppointmentArray* list = GetQueryAppointments();
    if (!list)
        return nullptr;
    // The first match in the list's order wins where appointments overlap.
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        CLxAppointment* appointment = (*list)[i];
        if (appointment && appointment->PointInRect(point))
            return appointment;
    }
    return nullptr;
}

CRect CLxPlannerView::GetRectFromDate(const COleDateTime& date) const
{
    // The rectangles match the dates only after a finished layout. While the list is empty or was
    // built for another number of days, an index would point at the wrong day, so the result is an
    // empty rectangle.
    if (date < firstDate || date > lastDate || dayRects.GetSize() != GetDayCount())
        return CRect();
    // The time of day is dropped before counting: with Monday as firstDate, Wednesday 15:00 gives
    // index 2.
    const int index = PlannerWholeDays(PlannerDateOnly(date) - firstDate);
    if (index < 0 || index >= dayRects.GetSize())
        return CRect();
    return dayRects[index];
}

// The date is stored before UpdateView so that overrides and the reload see the new one.
// SetSelection then clamps against the interval in force after that, and its repaint is left to
// AdjustLayout.
void CLxPlannerView::SetDate(const COleDateTime& date)
{
    currentDate = PlannerDateOnly(date);
    UpdateView();
    SetSelection(currentDate, currentDate, FALSE);
    AdjustLayout(TRUE);
}

void CLxPlannerView::SetDateInterval(const COleDateTime&, const COleDateTime&) {}

BOOL CLxPlannerView::HasAllDayArea() const
{
    return FALSE;
}

void CLxPlannerView::UpdateView()
{
    // Editing ends before the control reloads, while the appointment being edited is still the
    // current one.
    StopEditing();
    if (control)
        control->ReloadAppointments();
}

int CLxPlannerView::QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                                          TimeIntervalInfo& info)
{
    // Both colours are reset on each call, so one struct can be reused for many intervals without
    // keeping the last answer's colours. The other members are left as the caller set them.
    info.workingColor = 0xFF000000;
    info.nonWorkingColor = 0xFF000000;
    return control ? control->QueryTimeIntervalInfo(resource, start, finish, info) : TimeIntervalDefault;
}

// Recomputes the whole geometry; each step builds on the one before. Does nothing until the view
// is active and the control has a window, since the measuring needs a device context.
void CLxPlannerView::AdjustLayout(BOOL redraw)
{
    if (!active || !HasControlWindow())
        return;
    StopEditing();
    CClientDC dc(control);
    HFONT oldFont = SelectViewFont(&dc, TRUE, FALSE);
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    // The caption must hold a text line or the taller of the two icon kinds. With text 13 high, no
    // extra height and clock icons of 16, it is first 17 and then 18.
    captionHeight = metrics.tmHeight + CLxVisualManager::GetInstance()->GetPlannerCaptionExtraHeight() + 4;
    captionHeight = std::max(captionHeight, control->GetClockIconHeight() + 2);
    captionHeight = std::max(captionHeight, CLxPlannerManagerCtrl::GetPlannerIconHeight() + 2);
    CRect client;
    control->GetClientRect(client);
    // viewRect starts as the full client area; AdjustRects may cut it down, and PlaceScrollBars
    // then takes the bars' room from what is left. The day rectangles come after both because they
    // divide the final area.
    viewRect = client;
    AdjustRects(&dc, client);
    PlaceScrollBars(client);
    dayRects.RemoveAll();
    ClearUpDownIcons();
    AdjustDayRects();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    // The shown interval may have changed since the selection was made, so the selection is
    // clamped to it again.
    SetSelection(selectionStart, selectionFinish, FALSE);
    if (redraw) {
        control->Invalidate();
        control->UpdateWindow();
    }
    // The old font goes back before the device context is released, so the view's font is no
    // longer selected anywhere and can be deleted.
    if (oldFont)
        ::SelectObject(dc.GetSafeHdc(), oldFont);
}

// Shows or hides the control's three bars and shrinks viewRect by the room they take. Needs a
// control, and a viewRect already set by AdjustRects. With bars switched off all are hidden and
// viewRect keeps its size.
void CLxPlannerView::PlaceScrollBars(const CRect& client)
{
    CScrollBar* allDayBar = control->GetAllDayScrollBar(TRUE);
    CScrollBar* vertBar = control->GetScrollBarCtrl(SB_VERT);
    CScrollBar* horzBar = control->GetScrollBarCtrl(SB_HORZ);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    auto hide = [](CScrollBar* bar) {
        if (bar)
            bar->ShowWindow(SW_HIDE);
    };
    if (!control->showScrollBars) {
        hide(allDayBar);
        hide(vertBar);
        hide(horzBar);
        return;
    }
    const int w = ::GetSystemMetrics(SM_CXHSCROLL);
    const int h = ::GetSystemMetrics(SM_CXVSCROLL);
    const BOOL allDay = control->showAllDayScrollBar && HasAllDayScrollBar();
    // One column at the right serves both the all-day and the vertical bar, so its width is taken
    // once.
    if (allDay || CanScroll(TRUE))
        viewRect.right -= w;
    int y = client.top;
    int height = client.Height();
    if (CanScroll(FALSE) && horzBar) {
        // The bar ends at the already narrowed right edge, leaving the corner below the vertical
        // bar free.
        horzBar->SetWindowPos(nullptr, client.left, viewRect.bottom - h, viewRect.right - client.left, h,
                              flags | SWP_SHOWWINDOW);
        viewRect.bottom -= h;
        height -= h;
    } else {
        hide(horzBar);
    }
    if (allDay && allDayBar) {
        // The two bars share the column: with a client 600 high, no horizontal bar and viewRect
        // starting at 140, the all-day bar takes the top 140 pixels and the vertical one the 460
        // below.
        allDayBar->SetWindowPos(nullptr, viewRect.right, client.top, w, client.Height() - viewRect.Height(),
                                flags | SWP_SHOWWINDOW);
        y = viewRect.top;
        height = viewRect.Height();
    } else {
        hide(allDayBar);
    }
    if (CanScroll(TRUE) && vertBar)
        vertBar->SetWindowPos(nullptr, viewRect.right, y, w, height, flags | SWP_SHOWWINDOW);
    else
        hide(vertBar);
}

// Copies the view's scroll states to the bars. The ranges start at 0, and Windows limits the
// position to maximum - page + 1, so a maximum of 47 with a page of 20 scrolls to 28 at most.
void CLxPlannerView::AdjustScrollSizes()
{
    if (!control)
        return;
    auto apply = [](CScrollBar* bar, const XScrollState& state) {
        if (!bar || !bar->GetSafeHwnd())
            return;
        SCROLLINFO info = {sizeof(SCROLLINFO),
                           SIF_RANGE | SIF_PAGE | SIF_POS,
                           0,
                           state.maximum,
                           static_cast<UINT>(state.page),
                           state.position,
                           0};
        bar->SetScrollInfo(&info, TRUE);
        bar->EnableScrollBar(ESB_ENABLE_BOTH);
        bar->EnableWindow(TRUE);
    };
    if (control->showAllDayScrollBar)
        apply(control->GetAllDayScrollBar(TRUE), allDayScroll);
    if (CanScroll(TRUE))
        apply(control->GetScrollBarCtrl(SB_VERT), vertScroll);
    if (CanScroll(FALSE))
        apply(control->GetScrollBarCtrl(SB_HORZ), horzScroll);
}

// The area is tested first, and an appointment replaces it only for plain client space or no area.
// An up or down icon therefore wins over an appointment beneath it.
int CLxPlannerView::HitTest(const CPoint& point) const
{
    const int area = HitTestArea(point);
    if (area == HitClient || area == HitNone) {
        const int onAppointment = HitTestAppointment(point);
        if (onAppointment != HitNone)
            return onAppointment;
    }
    return area;
}

int CLxPlannerView::HitTestArea(const CPoint& point) const
{
    if (!viewRect.PtInRect(point))
        return HitNone;
    // With icons switched off their rectangles are ignored, so points there count as client space.
    if (GetPlannerDrawFlags() & kPlannerDrawNoIcons)
        return HitClient;
    return HitTestUpDownIcons(upIcons, downIcons, point, HitClient);
}

int CLxPlannerView::HitTestUpDownIcons(const CArray<CRect, const CRect&>& ups, const CArray<CRect, const CRect&>& downs,
                                       const CPoint& point, int otherwise)
{
    for (INT_PTR i = 0; i < ups.GetSize(); ++i) {
        if (ups[i].PtInRect(point))
            return HitUpIcon;
    }
    for (INT_PTR i = 0; i < downs.GetSize(); ++i) {
        if (downs[i].PtInRect(point))
            return HitDownIcon;
    }
    return otherwise;
}

int CLxPlannerView::HitTestAppointment(const CPoint& point) const
{
    const CLxAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment)
        return HitNone;
    const int result = appointment->HitTest(point);
    // The appointment's own codes 1 to 6 are shifted to HitAppointment up to HitAppointmentRight:
    // 3 becomes 13, HitAppointmentTop. Other results count as a miss, so the order of the enum
    // must stay in step with this sum.
    return result >= 1 && result <= 6 ? HitDownIcon + result : HitNone;
}

void CLxPlannerView::ClearUpDownIcons()
{
    upIcons.RemoveAll();
    downIcons.RemoveAll();
}

BOOL CLxPlannerView::CanScroll(BOOL vertical) const
{
    return vertical;
}

// The derived fonts are rebuilt even when the same handle is passed again, but a new layout
// follows only when the handle differs. The given font must outlive its use here, since the view
// keeps the handle without copying it.
HFONT CLxPlannerView::SetFont(HFONT font)
{
    HFONT previous = viewFont;
    viewFont = nullptr;
    if (font) {
        viewFont = font;
        DeleteViewFont(boldFont);
        DeleteViewFont(verticalFont);
        boldFont = CreateDerivedFont(font, FW_BOLD, 0, 4);
        verticalFont = CreateDerivedFont(font, 0, 900, 4);
        DeleteViewFont(largeFont);
        DeleteViewFont(largeBoldFont);
        largeFont = CreateDerivedFont(font, 0, 0, 5);
        // Made from the large font so that it keeps the increased height; without a large font it
        // stays null and GetViewFont falls back to a global one.
        if (largeFont)
            largeBoldFont = CreateDerivedFont(largeFont, FW_BOLD, 0, 4);
    }
    if (font != previous)
        AdjustLayout(TRUE);
    return previous;
}

void CLxPlannerView::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView*)
{
    if (active)
        return;
    control = owner;
    // Set before the calls below, because AdjustLayout returns at once for an inactive view.
    active = TRUE;
    allDayScroll = XScrollState();
    vertScroll = XScrollState();
    UpdateView();
    if (HasControlWindow()) {
        // Resources are rebuilt before the layout so that it can place them. Without a window both
        // steps are skipped, though the appointments have been reloaded.
        RebuildResourceList();
        AdjustLayout(TRUE);
    }
}

void CLxPlannerView::Deactivate(CLxPlannerManagerCtrl*)
{
    if (!active)
        return;
    // Editing ends while the control pointer is still set; clearing it first would leave
    // StopEditing without its control.
    StopEditing();
    active = FALSE;
    control = nullptr;
}

BOOL CLxPlannerView::IsResizeHitCode(int code) const
{
    return code >= HitAppointmentTop && code <= HitAppointmentRight && !IsReadOnly();
}

COleDateTimeSpan CLxPlannerView::GetDateSpanUnit() const
{
    return COleDateTimeSpan(1, 0, 0, 0);
}

BOOL CLxPlannerView::EnsureVisible(const CLxAppointment*, BOOL)
{
    return FALSE;
}

BOOL CLxPlannerView::HasAllDayScrollBar() const
{
    return FALSE;
}

int CLxPlannerView::GetSortMode() const
{
    return 1;
}

DWORD CLxPlannerView::GetPlannerDrawFlags() const
{
    return control ? control->GetDrawFlags() : 0;
}

int CLxPlannerView::GetCaptionHeightEx() const
{
    // The same five quarters as the large font: a caption of 18 becomes 22, rounded down.
    return (GetPlannerDrawFlags() & kPlannerDrawLargeCaption) ? captionHeight * 5 / 4 : captionHeight;
}

int CLxPlannerView::GetDayCount() const
{
    // Both ends are shown, hence the added day: Monday to Sunday differ by 6 and give 7.
    return PlannerWholeDays(lastDate - firstDate) + 1;
}

HFONT CLxPlannerView::GetViewFont(BOOL bold, BOOL large) const
{
    // A request for bold is honoured only when the control's draw flags hold at least one bit of
    // the mask; otherwise the normal weight is returned.
    const BOOL boldCounts = bold && (GetPlannerDrawFlags() & kPlannerDrawBoldMask) != 0;
    HFONT font = nullptr;
    if (boldCounts)
        font = large ? largeBoldFont : boldFont;
    else
        font = large ? largeFont : viewFont;
    if (font)
        return font;
    if (boldCounts)
        return static_cast<HFONT>(large ? g_globalUiData.mediumBoldFont.GetSafeHandle()
                                        : g_globalUiData.boldFont.GetSafeHandle());
    return static_cast<HFONT>(large ? g_globalUiData.mediumFont.GetSafeHandle()
                                    : g_globalUiData.regularFont.GetSafeHandle());
}

// Returns the font that was selected before, for the caller to put back; null means nothing was
// selected and there is nothing to restore.
HFONT CLxPlannerView::SelectViewFont(CDC* pDC, BOOL bold, BOOL large) const
{
    HFONT font = GetViewFont(bold, large);
    if (!font || !pDC)
        return nullptr;
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), font));
}

BOOL CLxPlannerView::IsReadOnly() const
{
    return control && control->readOnly;
}

// The pointer leads to the control's own list, so callers must not delete it and must expect null
// before activation.
XLxAppointmentArray* CLxPlannerView::GetQueryAppointments() const
{
    return control ? &control->GetQueryedAppointments() : nullptr;
}

// The display options from here to GetMonthHeaderOption ignore what is set and read back as off or
// 0. A view that supports one overrides both its setter and its getter.
void CLxPlannerView::SetCompressWeekend(BOOL) {}

BOOL CLxPlannerView::IsCompressWeekend() const
{
    return FALSE;
}

void CLxPlannerView::SetDrawTimeFinish(BOOL) {}

BOOL CLxPlannerView::IsDrawTimeFinish() const
{
    return FALSE;
}

void CLxPlannerView::SetDrawTimeAsIcons(BOOL) {}

BOOL CLxPlannerView::IsDrawTimeAsIcons() const
{
    return FALSE;
}

void CLxPlannerView::SetMonthHeaderOption(int) {}

int CLxPlannerView::GetMonthHeaderOption() const
{
    return 0;
}

COLORREF CLxPlannerView::GetHourColor(BOOL working, BOOL hourLine)
{
    return CLxVisualManager::GetInstance()->GetPlannerHourColor(this, working, hourLine);
}

void CLxPlannerView::OnFillArea(CDC* pDC, const CRect& rect, int state)
{
    CLxVisualManager::GetInstance()->FillPlannerArea(pDC, this, rect, state);
}

COLORREF CLxPlannerView::OnDrawCaption(CDC* pDC, const CRect& rect, BOOL today, BOOL selected, BOOL option)
{
    return CLxVisualManager::GetInstance()->DrawPlannerCaption(pDC, this, rect, today, selected, option, TRUE, FALSE);
}

void CLxPlannerView::AddUpDownIcons(DWORD, const CRect&) {}

void CLxPlannerView::AddToolTips() {}

void CLxPlannerView::AddToolTip(const CRect& rect)
{
    if (control)
        control->AddToolTip(rect);
}

void CLxPlannerView::UpdateToolTipsIfNeeded()
{
    if (!toolTipsStale)
        return;
    // Cleared before the rebuild, so a request raised while it runs is kept for the next call.
    toolTipsStale = FALSE;
    if (control)
        control->UpdateToolTips();
}

CString CLxPlannerView::GetAccName() const
{
    return CString();
}

CString CLxPlannerView::GetAccDescription() const
{
    return CString();
}

BOOL CLxPlannerView::ForwardToControl(WPARAM first, LPARAM second, LPARAM third)
{
    return control ? control->OnViewCallback(first, second, third) : FALSE;
}

HFONT CLxPlannerView::GetVerticalFont() const
{
    return verticalFont ? verticalFont : static_cast<HFONT>(g_globalUiData.verticalCaptionFont.GetSafeHandle());
}

XLxAppointmentList* CLxPlannerView::GetSelectedAppointments() const
{
    return control ? &control->GetSelectedAppointments() : nullptr;
}

void CLxPlannerView::ClearAppointmentSelection()
{
    if (control)
        control->ClearAppointmentSelection(FALSE);
}

void CLxPlannerView::SelectAppointment(CLxAppointment* appointment, BOOL select, BOOL redraw)
{
    if (control)
        control->SelectAppointment(appointment, select, redraw);
}

BOOL CLxPlannerView::IsCaptured() const
{
    return control && control->IsCaptured();
}

CSize CLxPlannerView::GetClockIconSize() const
{
    CLxPlannerClockIcons* clocks = control ? control->GetClockIcons() : nullptr;
    return clocks ? clocks->GetIconSize() : CSize(0, 0);
}

void CLxPlannerView::DrawClockIcon(CDC* pDC, const CPoint& point, const COleDateTime& time) const
{
    if (CLxPlannerClockIcons* clocks = control ? control->GetClockIcons() : nullptr)
        clocks->DrawTime(pDC, point, time);
}

// Without a control window the point comes back unchanged, still in screen coordinates.
CPoint CLxPlannerView::ScreenToControl(const CPoint& point) const
{
    CPoint result = point;
    if (HasControlWindow())
        control->ScreenToClient(&result);
    return result;
}
