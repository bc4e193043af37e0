// CLxPlannerViewWeek: the six day cells of the week view, its rows of appointments, its endless scroll bar and
// its keyboard in the two-column layout.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewWeek.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/visual/VisualManager.h"

// Shows seven days in two columns of three cells, with Saturday and Sunday sharing one cell.
// SetDate and Activate derive firstDate and lastDate from a day, AdjustDayRects turns the view's
// rectangle into one rectangle per day, and AdjustAppointments stacks the appointments in them.
// The resulting rows answer later questions about where an appointment is and whether it can be
// seen. Painting and appointment layout both depend on dayRects matching the day count, and stop
// early when it does not.
IMPLEMENT_DYNCREATE(CLxPlannerViewWeek, CLxPlannerView)

namespace {

// The thumb starts halfway along a range of 0 to 50, which leaves room to scroll towards earlier
// and later weeks alike.
constexpr int kWeekScrollMiddle = 25;
constexpr int kWeekScrollMaximum = 50;
constexpr DWORD kWeekFlagShortCaption = 0x800;
constexpr DWORD kWeekFlagBold = 0x400;
constexpr DWORD kWeekFlagMonthStartBold = 0x100000;
// One second short of seven days, so lastDate is still inside the week: a week from Monday 3 May
// ends on Sunday 9 May at 23:59:59.
const COleDateTimeSpan kWeekLength(6, 23, 59, 59);

} // namespace

CLxPlannerViewWeek::CLxPlannerViewWeek()
{
    lastDate = firstDate + kWeekLength;
}

COleDateTime CLxPlannerViewWeek::CalcStartDate(const COleDateTime& date) const
{
    // The setting counts from 0 for Sunday and GetWeekStart from 1. A week set to start on Sunday
    // starts on Monday here, since Saturday and Sunday share a cell and must follow each other.
    const int first = CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    return GetWeekStart(date, first == 1 ? 2 : first);
}

void CLxPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw)
{
    SetWholeDaySelection(start, finish, redraw);
}

void CLxPlannerViewWeek::SetDate(const COleDateTime& date)
{
    // The time of day is dropped first, so that firstDate and currentDate are derived from a whole
    // day.
    const COleDateTime day = PlannerDateOnly(date);
    firstDate = CalcStartDate(day);
    lastDate = firstDate + kWeekLength;
    CLxPlannerView::SetDate(day);
}

void CLxPlannerViewWeek::SetDrawTimeFinish(BOOL draw)
{
    // A layout is costly, so setting the same value again does nothing.
    if (drawTimeFinish == draw)
        return;
    drawTimeFinish = draw;
    AdjustLayout(TRUE);
}

void CLxPlannerViewWeek::SetDrawTimeAsIcons(BOOL draw)
{
    if (drawTimeAsIcons == draw)
        return;
    drawTimeAsIcons = draw;
    AdjustLayout(TRUE);
}

void CLxPlannerViewWeek::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous)
{
    // A view that is already active keeps its owner, date and selection.
    if (active)
        return;
    control = owner;
    if (previous)
        currentDate = previous->GetDate();
    firstDate = CalcStartDate(PlannerDateOnly(currentDate));
    lastDate = firstDate + kWeekLength;
    if (previous)
        SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
    else
        SetSelection(currentDate, currentDate, FALSE);
    // The previous view's date and selection have been taken over above, so the base class gets
    // nullptr in its place.
    CLxPlannerView::Activate(owner, nullptr);
}

void CLxPlannerViewWeek::GetCaptionFormatStrings(CStringArray& formats)
{
    CLxPlannerViewDay::FillCaptionFormats(formats, (GetPlannerDrawFlags() & kWeekFlagShortCaption) != 0, L"ddd d",
                                          L"ddd d");
}

void CLxPlannerViewWeek::AdjustRects(CDC*, const CRect&)
{
    AdjustScrollSizes();
}

void CLxPlannerViewWeek::AdjustDayRects()
{
    const CRect& v = viewRect;
    // The one-pixel gaps between the cells, from w + 1 and h + 1, are where OnDrawClient draws the
    // separator lines.
    const int w = v.Width() / 2;
    const int h = v.Height() / 3;
    int first = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
    if (first == 0)
        first = 1;
    CRect rect(v.left, v.top, v.left + w, v.top + h);
    for (int k = 0; k < 6; ++k) {
        if (k == 3)
            rect = CRect(v.left + w + 1, v.top, v.right, v.top + h);
        // The lowest cells end at the view's bottom whatever the division by three gives. With a
        // height of 501, h is 167 and the third cell would run from 336 to 503; it is cut to 501.
        if (k == 2 || k == 5)
            rect.bottom = v.bottom;
        // True for the cell that falls on Saturday, where first + k is 6: the last cell when the
        // week starts on Monday, the first when it starts on Saturday. It happens once for a start
        // from 1 to 6, so six cells give seven rectangles in day order.
        if (first + k - 7 == -1) {
            // Saturday above, Sunday below.
            const int half = rect.top + rect.Height() / 2;
            dayRects.Add(CRect(rect.left, rect.top, rect.right, half));
            dayRects.Add(CRect(rect.left, half + 1, rect.right, rect.bottom));
        } else {
            dayRects.Add(rect);
        }
        rect.OffsetRect(0, h + 1);
    }
}

void CLxPlannerViewWeek::AdjustAppointments()
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const int days = GetDayCount();
    rows.RemoveAll();
    // The old rows are gone by now, so leaving here also makes FindRow find nothing until the next
    // layout.
    if (((!shown || shown->IsEmpty()) && dragAppointments.IsEmpty()) || dayRects.GetSize() != days) {
        ClearUpDownIcons();
        return;
    }
    // The copies dragged over the view take the first rows of their days.
    const XLxAppointmentArray* lists[2] = {IsDragCopiesShown() ? &dragAppointments : nullptr, shown};
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            if ((*list)[i]) {
                (*list)[i]->ResetDraw();
                // One row per day: no piece spans cells.
                (*list)[i]->GetViewPieces().join = FALSE;
            }
        }
    }
    // With a caption height of 18 and the 3 left unscaled, rows are 20 apart, which leaves two
    // pixels between them.
    const int pitch = captionHeight + g_globalUtils.ScaleByDPI(3) - 1;
    for (int d = 0; d < days; ++d) {
        const COleDateTime date = PlannerAddDays(firstDate, d);
        CRect cell = dayRects[d];
        cell.top += GetCaptionHeightEx() + 1;
        cell.DeflateRect(1, 0);
        int n = 0;
        // Marks where this day's rows begin, so that the visibility pass below touches them alone.
        const INT_PTR dayFirst = rows.GetSize();
        for (const XLxAppointmentArray* list : lists) {
            for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
                CLxAppointment* appointment = (*list)[i];
                // An appointment that covers several days passes this test on each of them, and so
                // gets a separate row and drawing rectangle for every such day.
                if (!appointment || !IsAppointmentOnDate(*appointment, date))
                    continue;
                const int top = cell.top + n * pitch;
                const XRow row = {appointment, d, CRect(cell.left, top, cell.right, top + captionHeight), TRUE};
                rows.Add(row);
                appointment->SetDrawRect(row.rect, date);
                ++n;
            }
        }
        // Rows that do not fit wholly above the cell's bottom are hidden.
        CheckVisibleAppointments(date, cell, TRUE);
        // Copies the result of the check into the rows, replacing the TRUE they were added with.
        for (INT_PTR r = dayFirst; r < rows.GetSize(); ++r)
            rows[r].visible = rows[r].appointment->IsVisibleDraw(date);
    }
    // One down icon on each cell with a hidden row.
    UpdateUpDownIcons(TRUE);
    // Tool tips are not rebuilt here; OnPaint does it through UpdateToolTipsIfNeeded.
    toolTipsStale = TRUE;
}

void CLxPlannerViewWeek::AddUpDownIcons(DWORD bits, const CRect& cell)
{
    AddCornerDownIcon(bits, cell);
}

// The result points into rows, so it must not be kept beyond the next AdjustAppointments, which
// refills the array.
const CLxPlannerViewWeek::XRow* CLxPlannerViewWeek::FindRow(const CLxAppointment* appointment, int day) const
{
    for (INT_PTR r = 0; r < rows.GetSize(); ++r) {
        if (rows[r].appointment == appointment && rows[r].day == day)
            return &rows[r];
    }
    return nullptr;
}

// Leaves rect untouched and returns FALSE when the appointment has no row on that day.
BOOL CLxPlannerViewWeek::GetAppointmentRect(const CLxAppointment* appointment, int dayIndex, CRect& rect) const
{
    const XRow* row = FindRow(appointment, dayIndex);
    if (row)
        rect = row->rect;
    return row != nullptr;
}

// FALSE covers both a missing row and one that does not fit in its cell.
BOOL CLxPlannerViewWeek::IsAppointmentVisible(const CLxAppointment* appointment, int dayIndex) const
{
    const XRow* row = FindRow(appointment, dayIndex);
    return row && row->visible;
}

void CLxPlannerViewWeek::AdjustScrollSizes()
{
    // Sets the bar up while its page is not yet 1. Later layouts skip this and so do not throw the
    // thumb back to the middle.
    if (vertScroll.page != 1 && vertScroll.maximum != kWeekScrollMaximum) {
        vertScroll.page = 1;
        vertScroll.maximum = kWeekScrollMaximum;
        vertScroll.position = kWeekScrollMiddle;
    }
    CLxPlannerView::AdjustScrollSizes();
}

int CLxPlannerViewWeek::HitTestArea(const CPoint& point) const
{
    return HitTestDayCaption(point, CLxPlannerView::HitTestArea(point));
}

void CLxPlannerViewWeek::OnPaint(CDC* pDC, const CRect& rect)
{
    // The order matters: the cells fill their whole area, so appointments and then icons have to
    // be painted over them.
    OnDrawClient(pDC, rect);
    OnDrawAppointments(pDC, CRect(), COleDateTime(0.0));
    OnDrawUpDownIcons(pDC);
    UpdateToolTipsIfNeeded();
}

void CLxPlannerViewWeek::OnDrawClient(CDC* pDC, const CRect& rect)
{
    // This also guards dayRects[0] below, which needs at least one rectangle.
    if (dayRects.GetSize() != GetDayCount())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
    const COLORREF line = look->GetPlannerSeparatorColor(this);
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL bold = (flags & kWeekFlagBold) != 0;
    const BOOL large = (flags & kPlannerDrawLargeCaption) != 0;
    // Marking single days in bold makes no sense when the captions are bold already.
    const BOOL monthStartBold = (flags & kWeekFlagMonthStartBold) && !bold;
    pDC->FillSolidRect(dayRects[0].right, rect.top, 1, rect.Height(), line);
    for (int d = 1; d < dayRects.GetSize(); ++d) {
        const CRect& cell = dayRects[d];
        // Cells in the top row have no line above. The lower half of the split weekend cell does,
        // because its top differs from the view's.
        if (cell.top != viewRect.top)
            pDC->FillSolidRect(cell.left, cell.top - 1, cell.Width(), 1, line);
    }
    const HFONT oldFont = SelectViewFont(pDC, bold, large);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    for (int d = 0; d < dayRects.GetSize(); ++d) {
        const CRect& cell = dayRects[d];
        const COleDateTime date = PlannerAddDays(firstDate, d);
        const BOOL isToday = date == today;
        const BOOL selected = IsDateInSelection(date);
        const BOOL highlight = isToday && selected;
        look->SetPlannerDrawContext(isToday, selected);
        OnFillArea(pDC, cell, 1);
        const CRect captionRect(cell.left, cell.top, cell.right, cell.top + GetCaptionHeightEx());
        look->SetPlannerDrawPart(0);
        const COLORREF color = OnDrawCaption(pDC, captionRect, isToday, selected, FALSE);
        // Today and the first of a month stand out in bold.
        const BOOL marked = monthStartBold && (isToday || date.GetDay() == 1);
        // SelectViewFont returns the font it replaces, so dayFont holds the one to restore after
        // this day, and a null value means nothing was changed.
        const HFONT dayFont = marked ? SelectViewFont(pDC, TRUE, large) : nullptr;
        if (!(flags & kWeekFlagShortCaption)) {
            OnDrawDayCaption(pDC, captionRect, date, color, 2, highlight);
        } else {
            const CString caption = FormatDate(date, captionFormat);
            const int lineBreak = caption.Find(L'\n');
            if (lineBreak < 0) {
                OnDrawCaptionText(pDC, captionRect, caption, color, 0, highlight);
            } else {
                OnDrawCaptionText(pDC, captionRect, caption.Left(lineBreak), color, 0, highlight && !monthStartBold);
                HFONT regular = nullptr;
                // The text after the line break returns to the regular font on the first of a
                // month, while today stays bold on both lines. Despite its name, regular then
                // holds the bold font that was replaced.
                if (marked && !isToday)
                    regular = SelectViewFont(pDC, FALSE, large);
                OnDrawCaptionText(pDC, captionRect, caption.Mid(lineBreak + 1), color, 1, highlight && !monthStartBold);
                if (regular)
                    ::SelectObject(pDC->GetSafeHdc(), regular);
            }
        }
        if (dayFont)
            ::SelectObject(pDC->GetSafeHdc(), dayFont);
    }
    pDC->SetBkMode(oldMode);
    if (oldFont)
        ::SelectObject(pDC->GetSafeHdc(), oldFont);
}

BOOL CLxPlannerViewWeek::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    return ScrollWeekLines(code, position);
}

BOOL CLxPlannerViewWeek::OnScroll(UINT, UINT, BOOL)
{
    return FALSE;
}

BOOL CLxPlannerViewWeek::OnKeyDown(UINT key, UINT, UINT)
{
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    // The keys shared with other week-based views come first; the arrows are handled here if they
    // are not taken.
    if (OnWeekLinesKey(key, shift, CalcStartDate(currentDate)))
        return TRUE;
    if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT)
        return FALSE;
    COleDateTime d = selectionFinish;
    const COleDateTime m6 = PlannerAddDays(firstDate, 6);
    if (key == VK_UP || key == VK_DOWN) {
        d += COleDateTimeSpan(key == VK_UP ? -1 : 1, 0, 0, 0);
    } else {
        // The seventh day shares a column with the sixth in a week that starts on Monday, so a
        // sideways move from it starts one day earlier.
        if (d == m6)
            d -= COleDateTimeSpan(1, 0, 0, 0);
        // Three days are one column. A move that leaves the week skips one more day, since six
        // cells hold seven days: right from Friday 7 May gives the 10th, then Tuesday the 11th, in
        // the same row.
        d += COleDateTimeSpan(key == VK_LEFT ? -3 : 3, 0, 0, 0);
        if (d < firstDate)
            d -= COleDateTimeSpan(1, 0, 0, 0);
        else if (d > m6)
            d += COleDateTimeSpan(1, 0, 0, 0);
    }
    MoveSelectionEndTo(d, PlannerAddDays(firstDate, 7), shift);
    return TRUE;
}

BOOL CLxPlannerViewWeek::IsResizeHitCode(int code) const
{
    return IsBarResizeHitCode(code);
}

CString CLxPlannerViewWeek::GetAccName() const
{
    return L"Week View";
}
