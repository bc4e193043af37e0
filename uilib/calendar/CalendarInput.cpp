// CLxCalendar: window messages, mouse, wheel, keys and timer, notifications and the drop-down (popup) mode.
#include "framework/Pch.h"
#include "uilib/calendar/Calendar.h"

#include "uilib/calendar/CalendarBar.h"
#include "uilib/calendar/CalendarPlannerServices.h"
#include "uilib/calendar/CalendarResources.h"
#include "uilib/calendar/DateTimeCtrl.h"
#include "uilib/calendar/MonthPickerWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

// Turns window messages into scrolling, selecting and closing for a month calendar that lives as a
// child window or as a drop-down under a date control. A press is resolved by the hit tests into a
// scroll button, a month title, a week number or a day, and a day or week press leaves its date in
// anchorDate and hoverDate. Mouse moves then shift hoverDate, and the release commits the range
// between the two and clears both. The result leaves by two routes: OnSelectionChanged tells the
// owner window that the selection differs, while NotifyDateChanged hands a date, or an empty one
// for a cancel, to the control that opened the drop-down. Scrolling moves firstMonth and firstYear
// and then recalculates the layout.
BEGIN_MESSAGE_MAP(CLxCalendar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ENABLE()
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_BN_CLICKED(CLxCalendar::kTodayButtonId, OnToday)
END_MESSAGE_MAP()

namespace {

// A default-constructed COleDateTime is valid and holds 0.0, and the hit tests return it for
// "nothing here". A date with an invalid status does not count as empty.
BOOL IsEmptyDay(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

const COleDateTimeSpan kOneDay(1, 0, 0, 0);

// The month after (or before) one, wrapping the year.
void StepMonth(int& year, int& month, int step)
{
    // Months are counted from year 0 so that division carries the year. January 2024 with step -1
    // gives 2024 * 12 + 0 - 1 = 24287, which splits into year 2023 and remainder 11, so month 12.
    const int months = year * 12 + month - 1 + step;
    year = months / 12;
    month = months % 12 + 1;
}

} // namespace

// CWnd::Create makes child windows only, so a popup style takes the other route, where id is
// dropped.
BOOL CLxCalendar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (style & WS_POPUP)
        return CreatePopup(style, rect, parent);
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUCalendar");
    return CWnd::Create(className, L"", style, rect, parent, id);
}

// The object must come from new, because popupMode makes PostNcDestroy delete it. Both members are
// set before CreateEx, since OnCreate runs inside that call and reads ownerDateTimeCtrl for the
// font and the position, and since a failed creation can also end in PostNcDestroy.
BOOL CLxCalendar::CreatePopup(DWORD style, const RECT& rect, CWnd* parent)
{
    popupMode = TRUE;
    ownerDateTimeCtrl = parent != nullptr ? DYNAMIC_DOWNCAST(CLxDateTimeCtrl, parent) : nullptr;
    DWORD exStyle = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // The drop-down copies the right-to-left layout of its owner control, as an unowned window has
    // no parent to inherit it from.
    if (ownerDateTimeCtrl != nullptr && ownerDateTimeCtrl->GetSafeHwnd() != nullptr &&
        (ownerDateTimeCtrl->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        exStyle |= WS_EX_LAYOUTRTL;
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUCalendar");
    // No owner window: selection changes in the drop-down go to the owner control alone, never to its frame.
    // The owner control takes the focus back when it closes the drop-down.
    return CWnd::CreateEx(exStyle, className, L"", style | WS_BORDER, rect, nullptr, 0);
}

int CLxCalendar::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    CString text;
    {
        // The block limits the life of the resource object to the string lookup. A missing string
        // falls back to the English word.
        CLxLocalResource library;
        if (!text.LoadString(IDS_LX_CALENDAR_TODAY))
            text = L"Today";
    }
    // The button comes before the font and the placement: setting the font recalculates the
    // layout, and PlacePopup measures the button's height. It starts hidden and with no size.
    todayButton.Create(text, WS_CHILD, CRect(0, 0, 0, 0), this, kTodayButtonId);
    todayButton.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    if (ownerDateTimeCtrl != nullptr)
        SendMessage(WM_SETFONT, ownerDateTimeCtrl->SendMessage(WM_GETFONT), TRUE);
    if (GetStyle() & WS_POPUP)
        PlacePopup();
    else
        RecalcLayout(FALSE);
    // The drop target needs an existing window handle, so it is registered here and revoked in
    // OnDestroy.
    if (linkedPlanner != nullptr && dropTarget != nullptr)
        dropTarget->Register(this);
    return 0;
}

// Sizes the popup from the month layout, puts it below its owner control, moves it into the work
// area, then shows and focuses it. Without an owner control the top left corner given at creation
// is kept.
void CLxCalendar::PlacePopup()
{
    if (monthWidth == 0 && monthHeight == 0)
        RecalcLayout(FALSE);
    int strip = 0;
    if (showTodayButton && todayButton.GetSafeHwnd() != nullptr) {
        CRect button;
        todayButton.GetClientRect(button);
        // The strip below the months is the button's height plus 10 pixels, the same sum as in
        // CLxCalendarBar::CalcDynamicSize; change both together.
        strip = button.Height() + 10;
    }
    const int width = monthWidth + 2 * popupHorzMargin;
    const int height = monthHeight + strip + 2 * popupVertMargin;
    CRect placed;
    GetWindowRect(placed);
    if (ownerDateTimeCtrl != nullptr) {
        CRect owner;
        ownerDateTimeCtrl->GetWindowRect(owner);
        // The right edges line up. An owner spanning 100 to 300 with its bottom at 50, and a popup
        // of 220 by 200, give a rectangle from (80, 50) to (300, 250).
        placed.SetRect(owner.right - width, owner.bottom, owner.right, owner.bottom + height);
    } else {
        placed.right = placed.left + width;
        placed.bottom = placed.top + height;
    }
    // At most one shift is made per axis, and the size stays as it was. A popup from 900 to 1140
    // in a work area ending at 1040 moves up by 100, which can put it over its owner control
    // rather than above it.
    const CRect work = g_globalUtils.GetWorkArea(placed.TopLeft());
    if (placed.left < work.left)
        placed.OffsetRect(work.left - placed.left, 0);
    else if (placed.right > work.right)
        placed.OffsetRect(work.right - placed.right, 0);
    if (placed.top < work.top)
        placed.OffsetRect(0, work.top - placed.top);
    else if (placed.bottom > work.bottom)
        placed.OffsetRect(0, work.bottom - placed.bottom);
    // The shadow is optional: if it cannot be created the pointer goes back to null, which the
    // later uses test for.
    shadow = new CLxShadowWnd(this, g_globalUtils.ScaleByDPI(5));
    if (!shadow->CreateShadow()) {
        delete shadow;
        shadow = nullptr;
    }
    SetWindowPos(&CWnd::wndTop, placed.left, placed.top, width, height, SWP_SHOWWINDOW);
    // Needed besides the call in OnSize, because a window that was moved without a change of size
    // gets no WM_SIZE.
    if (shadow != nullptr)
        shadow->Reposition();
    // The drop-down has to hold the focus, since losing it is what closes it in OnKillFocus.
    SetFocus();
}

void CLxCalendar::OnDestroy()
{
    if (monthPickerWnd != nullptr) {
        // The member is cleared before the close message is sent, so code that runs during the
        // close already finds no open picker.
        const HWND picker = monthPickerWnd;
        monthPickerWnd = nullptr;
        ::SendMessage(picker, WM_CLOSE, 0, 0);
    }
    boldFont.DeleteObject();
    if (dropTarget != nullptr)
        dropTarget->Revoke();
    if (linkedPlanner != nullptr)
        LxCalendarPlannerServices().CalendarDestroyed(linkedPlanner, this);
    CWnd::OnDestroy();
}

void CLxCalendar::OnNcDestroy()
{
    // Must precede the base call: that one ends in PostNcDestroy, which deletes a popup calendar,
    // so no member may be touched after it.
    LxDestroyShadowWnd(shadow);
    CWnd::OnNcDestroy();
}

void CLxCalendar::PostNcDestroy()
{
    // A popup calendar belongs to itself; a child one to its owner.
    if (!popupMode)
        return;
    // Lets a caller further up the stack learn that the object is gone. The flag lives outside the
    // calendar, as members cannot be read after the delete.
    if (deletedSignal != nullptr)
        *deletedSignal = TRUE;
    delete this;
}

LRESULT CLxCalendar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is stored but not owned: whoever sent it must keep the font alive while the
    // calendar uses it. The bold font belongs to the calendar and is dropped along with the old
    // font.
    font = reinterpret_cast<HFONT>(wParam);
    boldFont.DeleteObject();
    if (GetStyle() & WS_POPUP) {
        CClientDC dc(this);
        CFont* old = SelectFont(&dc, FALSE);
        TEXTMETRIC metrics = {};
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(old);
        // In a popup the margins follow the font: a third of its widest character and of its
        // height, but at least 1 pixel. A height of 16 gives a vertical margin of 5.
        horzMargin = std::max<int>(1, metrics.tmMaxCharWidth / 3);
        vertMargin = std::max<int>(1, metrics.tmHeight / 3);
    }
    // The low word of lParam is the redraw flag of WM_SETFONT.
    RecalcLayout(LOWORD(lParam));
    return 0;
}

LRESULT CLxCalendar::OnGetFont(WPARAM, LPARAM)
{
    // With no font set, the shared regular font is reported instead of null, which would mean the
    // system font to the sender.
    return reinterpret_cast<LRESULT>(font != nullptr ? font
                                                     : static_cast<HFONT>(g_globalUiData.regularFont.GetSafeHandle()));
}

void CLxCalendar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout(TRUE);
    if (shadow != nullptr && shadow->GetSafeHwnd() != nullptr)
        shadow->Reposition();
}

void CLxCalendar::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CLxCalendar::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The default step goes first because it turns rgrc[0] from the window rectangle into the
    // client rectangle. One further pixel is then taken from each side. Only rgrc[0] may be used
    // here, as the parameter points to a single RECT when calcValidRects is FALSE.
    CWnd::OnNcCalcSize(calcValidRects, params);
    if (GetStyle() & WS_BORDER)
        ::InflateRect(&params->rgrc[0], -1, -1);
}

void LxPaintCalendarBorder(CWnd* control)
{
    if (control->GetStyle() & WS_BORDER)
        CLxVisualManager::GetInstance()->DrawControlBorderOfWindow(control);
}

void LxPrintCalendarBorder(CWnd* control, WPARAM dc, LPARAM flags)
{
    if ((flags & PRF_NONCLIENT) == 0 || (control->GetStyle() & WS_BORDER) == 0)
        return;
    CRect rect;
    control->GetWindowRect(rect);
    // The printing context has its origin at the window's corner, so a window from (200, 100) to
    // (420, 300) becomes (0, 0) to (220, 200).
    rect.OffsetRect(-rect.left, -rect.top);
    CLxVisualManager::GetInstance()->DrawControlBorder(CDC::FromHandle(reinterpret_cast<HDC>(dc)), rect, control,
                                                       FALSE);
}

void CLxCalendar::OnNcPaint()
{
    // Default painting is not called, so the visual manager alone draws the non-client area, and a
    // window without WS_BORDER gets nothing drawn there.
    LxPaintCalendarBorder(this);
}

LRESULT CLxCalendar::OnPrint(WPARAM wParam, LPARAM lParam)
{
    LxPrintCalendarBorder(this, wParam, lParam);
    // The default handling of WM_PRINT sends WM_PRINTCLIENT when the client area is wanted, which
    // brings the drawing to OnPrintClient and so to the same OnDraw that painting uses.
    return Default();
}

LRESULT CLxCalendar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return Default();
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CLxCalendar::OnEnable(BOOL enable)
{
    CWnd::OnEnable(enable);
    // Disabling a window does not mark its children as disabled, so without this the button would
    // still look available.
    if (todayButton.GetSafeHwnd() != nullptr)
        todayButton.EnableWindow(enable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CLxCalendar::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    visualManagerStyle = static_cast<BOOL>(wParam);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

// ---- Hit tests ----

int CLxCalendar::HitTestMonth(CPoint point, CRect& month, COleDateTime& first) const
{
    // Callers must go by the returned index: month is overwritten even for months that do not
    // contain the point. A month without a valid date counts as a miss.
    for (int i = 0; i < monthCount; ++i) {
        if (!GetMonthRect(i, month) || !month.PtInRect(point))
            continue;
        first = GetMonthDate(i);
        return first.GetStatus() == COleDateTime::valid ? i : -1;
    }
    return -1;
}

COleDateTime CLxCalendar::HitTestDay(int x, int y, int& where, CRect* cell) const
{
    where = 0;
    if (cell != nullptr)
        cell->SetRectEmpty();
    const CPoint point(x, y);
    CRect monthRect;
    COleDateTime first;
    const int index = HitTestMonth(point, monthRect, first);
    if (index < 0)
        return COleDateTime();
    const int length = GetDaysInMonth(first.GetMonth(), first.GetYear());
    CRect cells[42];
    int firstColumn = 0, prevDays = 0;
    GetMonthDayRects(index, cells, firstColumn, prevDays);
    for (int n = 0; n < 42; ++n) {
        if (!cells[n].PtInRect(point))
            continue;
        // Cells run over six weeks of seven days, and firstColumn cells come before day 1. With
        // firstColumn 3, cell 0 gives day -2, and after a previous month of 31 days that is the
        // 29th. Cell 35 gives 33, which in a month of 30 days is the 3rd of the next.
        int day = n + 1 - firstColumn;
        int year = first.GetYear(), month = first.GetMonth();
        if (day < 1) {
            StepMonth(year, month, -1);
            day += GetDaysInMonth(month, year);
            where = -1;
        } else if (day > length) {
            day -= length;
            StepMonth(year, month, 1);
            where = 1;
        }
        // The cell and where are filled in before the range test, so they can be set even though
        // the returned date is empty.
        if (cell != nullptr)
            *cell = cells[n];
        const COleDateTime date = LxMakeCalendarDate(year, month, day);
        // Days outside the range, or outside what a calendar can hold, are blank.
        if (date.GetStatus() != COleDateTime::valid || date < minDate || date > maxDate)
            return COleDateTime();
        return date;
    }
    return COleDateTime();
}

COleDateTime CLxCalendar::HitTestMonthDay(int x, int y) const
{
    int where = 0;
    const COleDateTime day = HitTestDay(x, y, where);
    // Days of the neighbouring months shown in this month's grid count as misses, so a drag across
    // them leaves hoverDate at its last value.
    return where == 0 ? day : COleDateTime();
}

COleDateTime CLxCalendar::HitTestWeekNumber(int x, int y, BOOL columnOnly) const
{
    const CPoint point(x, y);
    CRect month;
    COleDateTime first;
    if (HitTestMonth(point, month, first) < 0)
        return COleDateTime();
    // Rows start two cell heights and two margins below the month's top: with a cell height of 20
    // and a margin of 5, row 0 covers 50 to 70. A press must hit the number column, but a drag
    // passes columnOnly as FALSE and may wander over the whole row.
    CRect band(month.left, month.top + 2 * cellHeight + 2 * vertMargin,
               columnOnly ? month.left + leftColumnWidth : month.right, month.top + 3 * cellHeight + 2 * vertMargin);
    for (int row = 0; row < 6; ++row, band.OffsetRect(0, cellHeight)) {
        if (!band.PtInRect(point))
            continue;
        COleDateTime date = first + COleDateTimeSpan(7 * row, 0, 0, 0);
        // Steps back to the first day of the week. GetDayOfWeek counts from 1 for Sunday while
        // firstDayOfWeek counts from 0, and it must lie in 0 to 6 for the loop to find its day.
        // For May 2024 with weeks from Sunday, row 0 goes from Wednesday the 1st back to 28 April.
        while (date.GetDayOfWeek() != firstDayOfWeek + 1)
            date -= kOneDay;
        // Row 0 may begin in the previous month, but a sixth row that begins in the next month
        // holds no day of this one. In the May 2024 example, row 5 starts on 2 June and is
        // refused.
        if ((row == 5 && date.GetMonth() != first.GetMonth()) || !LxIsCalendarDate(date))
            return COleDateTime();
        return date;
    }
    return COleDateTime();
}

int CLxCalendar::HitTestMonthCaption(int x, int y, CRect& title) const
{
    const CPoint point(x, y);
    for (int i = 0; i < monthCount; ++i) {
        CRect month;
        if (!GetMonthRect(i, month) || !month.PtInRect(point))
            continue;
        CRect caption(month.left, month.top, month.right, month.top + cellHeight + vertMargin);
        // Both ends of the title row are left out. A month from 0 to 160 with a cell width of 20
        // and a margin of 5 answers from 25 to 135. The title parameter is written only on a hit.
        caption.DeflateRect(cellWidth + vertMargin, 0);
        if (caption.PtInRect(point)) {
            title = caption;
            return i;
        }
    }
    return -1;
}

// ---- Scrolling ----

void CLxCalendar::PrevMonth()
{
    // Moves back one month but not before minDate. If the range starts in March 2020 and that
    // month is shown, the decrement gives 2 and the maximum puts it back to 3. The scrolling flag
    // is set just for the layout call.
    if (--firstMonth == 0) {
        if (minDate.GetYear() < firstYear) {
            --firstYear;
            firstMonth = 12;
        } else {
            firstYear = minDate.GetYear();
            firstMonth = minDate.GetMonth();
        }
    } else if (firstYear == minDate.GetYear()) {
        firstMonth = std::max<int>(firstMonth, minDate.GetMonth());
    }
    scrolling = TRUE;
    RecalcLayout(TRUE);
    scrolling = FALSE;
}

void CLxCalendar::NextMonth()
{
    // The mirror of PrevMonth, held at the month of maxDate instead.
    if (++firstMonth < 13) {
        if (firstYear == maxDate.GetYear())
            firstMonth = std::min<int>(firstMonth, maxDate.GetMonth());
    } else if (firstYear < maxDate.GetYear()) {
        ++firstYear;
        firstMonth = 1;
    } else {
        firstYear = maxDate.GetYear();
        firstMonth = maxDate.GetMonth();
    }
    scrolling = TRUE;
    RecalcLayout(TRUE);
    scrolling = FALSE;
}

BOOL CLxCalendar::ScrollMonths(int n)
{
    // A positive n goes to earlier months and a negative one to later months. Zero reports FALSE,
    // as nothing was scrolled.
    if (n == 0)
        return FALSE;
    for (int i = 0; i < std::abs(n); ++i) {
        if (n < 0)
            NextMonth();
        else
            PrevMonth();
    }
    return TRUE;
}

// Shifts the selection by whole days so that it lands in the displayed months. A plain date keeps
// its day of the month where it can; a week selection stays aligned to week starts.
void CLxCalendar::FollowScroll()
{
    COleDateTime s = GetDate();
    BOOL weekRange = FALSE, exactWeek = FALSE, outside = FALSE;
    if (weekSelection && multipleSelection) {
        CList<DATE, DATE> dates;
        GetSelectedDates(dates);
        COleDateTime lo, hi;
        if (GetMinMaxDates(dates, lo, hi)) {
            const double span = (hi - lo).GetTotalDays();
            // A span of 6 means a seven-day week and 4 a five-day one, both counted from the
            // week's first day. Longer ranges also qualify but are not an exact week, so they move
            // with their first day as the reference.
            if (lo == GetWeekStart(lo) && (span >= 6 || span == 4)) {
                weekRange = TRUE;
                exactWeek = span == 6 || span == 4;
                s = lo;
                outside = lo < firstDisplayed || hi > lastDisplayed;
            }
        }
    }
    COleDateTime ref = s;
    int y = s.GetYear(), m = s.GetMonth();
    const int d = s.GetDay();
    COleDateTime target;
    if (s < firstDisplayed) {
        if (weekRange) {
            target = GetWeekStart(firstDisplayed);
            // Measuring from the first week of the old month keeps the week's row. For the week of
            // 14 April 2024 with May as the first month shown, the shift runs from 31 March to 28
            // April, 28 days, and the selection moves to 12 May, again the third row.
            if (exactWeek)
                ref = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            target = s;
            while (target < firstDisplayed && target.GetStatus() == COleDateTime::valid) {
                StepMonth(y, m, 1);
                // The original day is used in each step, not the shortened one. From 31 January
                // 2024 with the display starting in March, February gives the 29th but March gives
                // the 31st again.
                target = LxMakeCalendarDate(y, m, std::min<int>(d, GetDaysInMonth(m, y)));
            }
        }
    } else if (s > lastDisplayed || outside) {
        if (weekRange) {
            target = GetWeekStart(COleDateTime(lastDisplayed.GetYear(), lastDisplayed.GetMonth(), 1, 0, 0, 0));
            if (exactWeek)
                ref = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            target = s;
            while (target > lastDisplayed && target.GetStatus() == COleDateTime::valid) {
                StepMonth(y, m, -1);
                target = LxMakeCalendarDate(y, m, std::min<int>(d, GetDaysInMonth(m, y)));
            }
        }
    } else {
        return;
    }
    // A step outside the dates a calendar can hold ends the loops with an invalid target, and then
    // the selection stays where it is.
    if (target.GetStatus() == COleDateTime::valid)
        ShiftSelection(target - ref);
}

// ---- Mouse, wheel, timer and keys ----

void CLxCalendar::OnLButtonDown(UINT flags, CPoint point)
{
    Default();
    selectionChanged = FALSE;
    SetFocus();
    SetCapture();
    // The first month step happens on the press itself and the timer supplies the rest. anchorDate
    // stays empty on this path, so the release commits no day.
    if (prevButtonRect.PtInRect(point) || nextButtonRect.PtInRect(point)) {
        repeatForward = nextButtonRect.PtInRect(point);
        if (repeatForward)
            NextMonth();
        else
            PrevMonth();
        repeatFirstPhase = TRUE;
        repeatTicks = 0;
        repeatRect = repeatForward ? nextButtonRect : prevButtonRect;
        SetTimer(kRepeatTimer, 300, nullptr);
        return;
    }
    CRect title;
    const int captionIndex = HitTestMonthCaption(point.x, point.y, title);
    if (captionIndex >= 0) {
        // The picker frees itself, and the calendar keeps just its window handle.
        auto* picker = new CLxMonthPickerWnd(this, captionIndex);
        ClientToScreen(title);
        // A picker that cannot be created has already freed itself.
        picker->Create(title.CenterPoint().x, title.CenterPoint().y);
        return;
    }
    weekRowDrag = FALSE;
    if (showWeekNumbers && multipleSelection) {
        hoverDate = HitTestWeekNumber(point.x, point.y, TRUE);
        if (!IsEmptyDay(hoverDate)) {
            weekRowDrag = TRUE;
            // Row drags are anchored on the first day of the pressed week. Holding Ctrl keeps the
            // earlier selection, to be added to or toggled on release.
            anchorDate = hoverDate;
            if ((flags & MK_CONTROL) == 0)
                ClearSelection(FALSE, TRUE);
            DragTo(point);
            return;
        }
    }
    int where = 0;
    hoverDate = HitTestDay(point.x, point.y, where);
    if (IsEmptyDay(hoverDate))
        return;
    anchorDate = hoverDate;
    if (!multipleSelection || where != 0) {
        const COleDateTime day = hoverDate;
        if (where != 0) {
            if (where < 0)
                PrevMonth();
            else
                NextMonth();
            // A day of a neighbouring month is selected at once, after its month has been scrolled
            // in. Emptying the anchor makes the release skip both the commit and the pick, so such
            // a click does not close a drop-down. The local copy keeps the day for SelectDate.
            anchorDate = hoverDate = COleDateTime();
        }
        SelectDate(day, FALSE, TRUE, TRUE);
        return;
    }
    if ((flags & MK_CONTROL) == 0) {
        selectionChanged = TRUE;
        ClearSelection(FALSE, TRUE);
    }
    DragTo(point);
}

void CLxCalendar::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    if ((flags & MK_LBUTTON) != 0 && !IsEmptyDay(anchorDate) && multipleSelection)
        DragTo(point);
}

void CLxCalendar::DragTo(CPoint point)
{
    if (!multipleSelection || IsEmptyDay(anchorDate))
        return;
    // The previous date is kept because a shrinking range must also repaint the days it no longer
    // covers. hoverDate is stored before RedrawWindow, which paints within the call.
    const COleDateTime old = hoverDate;
    const COleDateTime next =
        weekRowDrag ? HitTestWeekNumber(point.x, point.y, FALSE) : HitTestMonthDay(point.x, point.y);
    if (IsEmptyDay(next))
        return;
    hoverDate = next;
    if (!weekRowDrag && next.GetYear() == old.GetYear() && next.GetMonth() == old.GetMonth()) {
        CRect area;
        GetMonthRectByDate(next.GetYear(), next.GetMonth(), area);
        if (weekSelection) {
            const COleDateTime lo = std::min(std::min(anchorDate.m_dt, next.m_dt), old.m_dt);
            const COleDateTime hi = std::max(std::max(anchorDate.m_dt, next.m_dt), old.m_dt);
            // Beyond seven days the range is widened to whole weeks, which may reach into
            // neighbouring months. From Wednesday 1 May to 10 May 2024, with weeks from Sunday, it
            // becomes 28 April to 11 May, so April's rectangle is repainted too if it is shown.
            if ((hi - lo).GetTotalDays() > 6) {
                const COleDateTime from = GetWeekStart(lo);
                const COleDateTime to = GetWeekStart(hi) + COleDateTimeSpan(6, 0, 0, 0);
                CRect more;
                if (GetMonthRectByDate(from.GetYear(), from.GetMonth(), more) >= 0)
                    area.UnionRect(area, more);
                if (GetMonthRectByDate(to.GetYear(), to.GetMonth(), more) >= 0)
                    area.UnionRect(area, more);
            }
        }
        RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    RedrawWindow(monthsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CLxCalendar::CommitDrag(UINT flags)
{
    if (!multipleSelection) {
        SelectDate(anchorDate, TRUE, FALSE, FALSE);
        return;
    }
    COleDateTime lo, hi;
    if (!GetPendingRange(lo, hi))
        return;
    for (COleDateTime d = lo; d <= hi; d += kOneDay) {
        // Ctrl toggles day by day rather than for the range as a whole: with the 10th and 11th
        // selected, a drag from the 10th to the 12th leaves just the 12th. Without Ctrl, the old
        // selection was already cleared on the press.
        if ((flags & MK_CONTROL) != 0 && IsDateSelected(d))
            UnselectDate(d, FALSE, FALSE);
        else
            SelectDate(d, TRUE, FALSE, FALSE);
    }
    // Makes OnLButtonUp send one notification for the whole drag.
    selectionChanged = TRUE;
}

void CLxCalendar::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    KillTimer(kRepeatTimer);
    COleDateTime picked;
    if (!IsEmptyDay(anchorDate)) {
        CommitDrag(flags);
        // Ending on the day where the press began counts as a pick. In single selection hoverDate
        // does not follow the mouse, so the pressed day is picked wherever the button is released.
        if (hoverDate == anchorDate)
            picked = hoverDate;
    }
    anchorDate = hoverDate = COleDateTime();
    weekRowDrag = FALSE;
    if (selectionChanged) {
        selectionChanged = FALSE;
        if (multipleSelection)
            OnSelectionChanged();
        // The notified owner may have destroyed the window by now, so the handle is checked before
        // repainting.
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(monthsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (IsEmptyDay(picked))
        return;
    if (IsInCalendarBar()) {
        static_cast<CLxCalendarBar*>(GetParent())->OnCommandHook(picked);
        return;
    }
    // Must stay last: if the owner control destroys the drop-down, PostNcDestroy deletes this
    // object.
    NotifyDateChanged(picked);
}

void CLxCalendar::OnTimer(UINT_PTR id)
{
    if (id != kRepeatTimer) {
        CWnd::OnTimer(id);
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Scrolling pauses while the cursor is off the button and resumes when it returns; ticks spent
    // outside are not counted.
    if (!repeatRect.PtInRect(cursor))
        return;
    if (repeatForward)
        NextMonth();
    else
        PrevMonth();
    // The counter is compared before it is raised, so the eleventh counted tick, after about 3.3
    // seconds at 300 ms, switches to 100 ms. Setting a timer with the same id replaces the old
    // interval.
    if (repeatFirstPhase && repeatTicks++ > 9) {
        repeatFirstPhase = FALSE;
        SetTimer(kRepeatTimer, 100, nullptr);
    }
}

void CLxCalendar::OnCancelMode()
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Without this the months would go on scrolling while, for example, a message box is open.
    KillTimer(kRepeatTimer);
    CWnd::OnCancelMode();
}

BOOL CLxCalendar::OnMouseWheel(UINT, short delta, CPoint)
{
    // A month a whole notch; a part of a notch is kept for the next turn.
    return ScrollMonths(wheelTurns.TakeNotches(delta));
}

BOOL CLxCalendar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The same test as in OnLButtonDown, so the row cursor appears just where a press would start
    // a week drag.
    if (showWeekNumbers && multipleSelection) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (!IsEmptyDay(HitTestWeekNumber(cursor.x, cursor.y, TRUE))) {
            // The reference stores the cursor in the shared data, so it is loaded once for all
            // calendars. A failed load leaves it null, shows the arrow and is tried again next
            // time.
            HCURSOR& selectRow = g_globalUiData.hcurSelectRow;
            if (selectRow == nullptr) {
                CLxLocalResource library;
                selectRow = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_LX_CALENDAR_SELECT_ROW));
            }
            ::SetCursor(selectRow != nullptr ? selectRow : ::LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CLxCalendar::OnKillFocus(CWnd* newWindow)
{
    CWnd::OnKillFocus(newWindow);
    const HWND next = newWindow != nullptr ? newWindow->GetSafeHwnd() : nullptr;
    // An empty date closes the drop-down without a pick. Focus going to the calendar's own button,
    // or an open month picker, is still part of using the calendar and must not close it.
    if (next != todayButton.GetSafeHwnd() && monthPickerWnd == nullptr)
        NotifyDateChanged(COleDateTime());
}

void CLxCalendar::OnToday()
{
    // The click moved the focus to the button, so it is taken back first.
    SetFocus();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (now < firstDisplayed || now > lastDisplayed) {
        firstMonth = now.GetMonth();
        firstYear = now.GetYear();
        RecalcLayout(TRUE);
    }
    // The date carries the current time of day. Nothing is selected here: without an owner control
    // the button just scrolls to the current month.
    NotifyDateChanged(now);
}

BOOL CLxCalendar::PreTranslateMessage(MSG* pMsg)
{
    // A linked planner gets the keys in place of the calendar, except Escape and except while a
    // popup menu is open. Returning TRUE stops the normal dispatch.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_ESCAPE && linkedPlanner != nullptr &&
        CLxPopupMenu::GetActiveMenu() == nullptr) {
        CWnd* planner = LxCalendarPlannerServices().PlannerWindow(linkedPlanner);
        if (planner != nullptr && planner->GetSafeHwnd() != nullptr) {
            planner->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // The month picker never has the focus, so its Escape arrives here: it closes only the picker.
        if (monthPickerWnd != nullptr) {
            // Finds just a window object that already exists and makes no temporary one, whose
            // PreTranslateMessage would not be the picker's.
            if (CWnd* picker = CWnd::FromHandlePermanent(monthPickerWnd))
                return picker->PreTranslateMessage(pMsg);
        }
        NotifyDateChanged(COleDateTime());
        // Escape is consumed even without an owner control, so it goes no further, such as to a
        // surrounding dialog.
        return TRUE;
    }
    const HWND today = todayButton.GetSafeHwnd();
    // In a drop-down, presses are delivered straight to the calendar or its button and are not
    // dispatched again.
    if (pMsg->message == WM_LBUTTONDOWN && ownerDateTimeCtrl != nullptr) {
        if (pMsg->hwnd == m_hWnd) {
            OnLButtonDown(static_cast<UINT>(pMsg->wParam),
                          CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
            return TRUE;
        }
        if (today != nullptr && pMsg->hwnd == today) {
            ::SendMessage(today, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    if (pMsg->message == WM_LBUTTONUP && today != nullptr && pMsg->hwnd == today) {
        CRect button;
        todayButton.GetWindowRect(button);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // A press on the button that is released outside it produces no click, so OnToday does not
        // run and the focus has to be taken back here.
        if (!button.PtInRect(cursor))
            SetFocus();
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Notifications ----

BOOL CLxCalendar::IsInCalendarBar() const
{
    CWnd* parent = GetParent();
    // Callers rely on this test for their static_cast of the parent to CLxCalendarBar.
    return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxCalendarBar));
}

void CLxCalendar::OnSelectionChanged()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (IsInCalendarBar()) {
        // The bar sends the same message itself, with its own id and window, and stays silent when
        // its notifySelectionChange is off.
        static_cast<CLxCalendarBar*>(GetParent())->NotifyOwner();
        return;
    }
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_CALENDAR_ON_SELCHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLxCalendar::NotifyDateChanged(COleDateTime date)
{
    // Child calendars have no such control, so for them this call does nothing.
    if (ownerDateTimeCtrl != nullptr)
        ownerDateTimeCtrl->CloseDropDownCalendar(date);
}
