// CLxPlannerViewMonth: the shown weeks, the grid of day cells with the header and the week bar, scrolling,
// selection, hit codes, the keyboard and the stacking of appointments into the cells.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewMonth.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

// Lays out a run of whole weeks as day cells, stacks appointments into them and turns points and
// keys into hit codes and selection moves. The first shown date and the day count fix the shown
// range; the last date is derived from them, so the count has to be set before the first date. A
// layout pass builds on shared rectangles: AdjustRects cuts the header and week bar off the view
// rectangle, AdjustDayRects divides the rest, and AdjustAppointments fills the cells. Compressing
// the weekend changes both the day that begins a row and the shape of the cells, so dates and
// rectangles must agree on it.
IMPLEMENT_DYNCREATE(CLxPlannerViewMonth, CLxPlannerView)

namespace {

constexpr int kMonthScrollMiddle = 125;
constexpr int kMonthScrollMaximum = 250;
constexpr int kMonthScrollPage = 5;
constexpr int kMonthActiveDays = 35;
constexpr int kMonthMinDays = 14;
constexpr int kMonthMaxDays = 42;
// Added to midnight of the last shown day, so that times during that day still count as shown.
const COleDateTimeSpan kMonthLastSecond(0, 23, 59, 59);

// Long appointments are placed before the short ones and keep one line along a row; layout and
// placement must sort them by this same test.
BOOL MonthIsLong(const CLxAppointment* appointment)
{
    return appointment->IsAllDay() || appointment->IsLongerThanDay();
}

// The list is unsorted and can hold a line twice, because a continued bar may take a line already
// in use; hence the plain search.
BOOL MonthHasUsedLine(const CArray<int, int>& lines, int line)
{
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (lines[i] == line)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CLxPlannerViewMonth::CLxPlannerViewMonth()
{
    SetFirstShownDate(firstDate);
}

// Moves both ends of the range together. With 35 days the last date is the first plus 34 days and
// 23:59:59, so both bounds are inclusive.
void CLxPlannerViewMonth::SetFirstShownDate(const COleDateTime& date)
{
    firstDate = date;
    lastDate = PlannerAddDays(firstDate, dayCount - 1) + kMonthLastSecond;
}

BOOL CLxPlannerViewMonth::IsOutsideShownDays(const COleDateTime& date) const
{
    return date > lastDate || date < firstDate;
}

// A compressed weekend puts Saturday and Sunday in one column, which a row beginning on Sunday
// would split between its two ends; such a week therefore starts on Monday.
COleDateTime CLxPlannerViewMonth::GetWeekStartDate(const COleDateTime& date, int firstWeekday) const
{
    return GetWeekStart(date, compressWeekend && firstWeekday == 1 ? 2 : firstWeekday);
}

COleDateTime CLxPlannerViewMonth::GetWeekStartDate(const COleDateTime& date) const
{
    // The control counts weekdays from 0, the overload called here from 1.
    return GetWeekStartDate(date, CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
}

// Has to make the same Sunday to Monday switch as GetWeekStartDate, or the cells would be shaped
// for other weekdays than the dates they show.
int CLxPlannerViewMonth::GetRowWeekday() const
{
    const int first = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
    return compressWeekend && first == 0 ? 1 : first;
}

// Goes to the first of the month, then back to the start of its week, so the first row can begin
// with days of the month before.
COleDateTime CLxPlannerViewMonth::CalcStartDate(const COleDateTime& date) const
{
    const COleDateTime day = PlannerDateOnly(date);
    return GetWeekStartDate(COleDateTime(day.GetYear(), day.GetMonth(), 1, 0, 0, 0));
}

void CLxPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw)
{
    SetWholeDaySelection(start, finish, redraw);
}

// Returns the row index, or -1 outside the captions. Neighbouring caption rectangles can overlap
// by a pixel, and there the upper row wins because it is tested first.
int CLxPlannerViewMonth::GetWeekFromPoint(const CPoint& point) const
{
    if (point.x < 0 || point.x >= weekBarWidth)
        return -1;
    for (INT_PTR i = 0; i < weekCaptionRects.GetSize(); ++i) {
        if (weekCaptionRects[i].PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CLxPlannerViewMonth::SetDate(const COleDateTime& date)
{
    COleDateTime day = PlannerDateOnly(date);
    if (IsOutsideShownDays(day))
        SetFirstShownDate(GetWeekStartDate(day));
    // A date still outside after the weeks have moved falls back to the first shown day, so the
    // base gets a day from the shown range.
    if (IsOutsideShownDays(day))
        day = firstDate;
    CLxPlannerView::SetDate(day);
}

void CLxPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& finish)
{
    const int days = PlannerWholeDays(finish - start);
    // Rounds up to whole weeks and then limits the result to 14 to 42 days: 30 days give 28, then
    // 35; 3 days give 7, then 14; 50 days give 56, then 42.
    int count = days / 7 * 7;
    if (days > count)
        count += 7;
    dayCount = std::min(std::max(count, kMonthMinDays), kMonthMaxDays);
    COleDateTime s = start;
    // Rows begin on Monday here although the control's week begins on Sunday. Without the extra
    // day, a Sunday start would fall back to the Monday six days earlier instead of moving on to
    // the next day.
    if (compressWeekend && CLxPlannerManagerCtrl::GetFirstDayOfWeek() == 0)
        s = PlannerAddDays(s, 1);
    SetFirstShownDate(GetWeekStartDate(s));
    if (IsOutsideShownDays(currentDate))
        currentDate = firstDate;
    SetDate(currentDate);
}

void CLxPlannerViewMonth::SetCompressWeekend(BOOL compress)
{
    if (compressWeekend == compress)
        return;
    compressWeekend = compress;
    // With Monday first, rows begin on the same day in both modes, so only the cells change.
    // Otherwise the first date is aligned anew, and SetDate brings the current date into the
    // resulting range.
    if (CLxPlannerManagerCtrl::GetFirstDayOfWeek() == 1) {
        AdjustLayout(TRUE);
        return;
    }
    SetFirstShownDate(GetWeekStartDate(firstDate));
    SetDate(currentDate);
}

void CLxPlannerViewMonth::SetDrawTimeFinish(BOOL draw)
{
    if (drawTimeFinish == draw)
        return;
    drawTimeFinish = draw;
    AdjustLayout(TRUE);
}

void CLxPlannerViewMonth::SetDrawTimeAsIcons(BOOL draw)
{
    if (drawTimeAsIcons == draw)
        return;
    drawTimeAsIcons = draw;
    AdjustLayout(TRUE);
}

void CLxPlannerViewMonth::SetMonthHeaderOption(int option)
{
    if (monthHeaderOption == option)
        return;
    monthHeaderOption = option;
    // The option selects the kind of week caption, so without a week bar there is nothing to lay
    // out again.
    if (GetPlannerDrawFlags() & kMonthFlagWeekBar)
        AdjustLayout(TRUE);
}

void CLxPlannerViewMonth::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

// Does nothing on a view that is already active. The date and selection come from the previous
// view if there is one; without one, the current date is selected.
void CLxPlannerViewMonth::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous)
{
    if (active)
        return;
    control = owner;
    if (previous)
        currentDate = previous->GetDate();
    dayCount = kMonthActiveDays;
    SetFirstShownDate(CalcStartDate(PlannerDateOnly(currentDate)));
    // Five weeks may not reach the end of the month. If the 1st is the last day of its row, the
    // range starts six days before it and ends on the 29th, so a current date of the 30th is
    // replaced by the first shown day.
    if (IsOutsideShownDays(currentDate))
        currentDate = firstDate;
    if (previous)
        SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
    else
        SetSelection(currentDate, currentDate, FALSE);
    // The previous view's date and selection have been taken over above, so the base gets none.
    CLxPlannerView::Activate(owner, nullptr);
}

void CLxPlannerViewMonth::AdjustRects(CDC*, const CRect&)
{
    const DWORD flags = GetPlannerDrawFlags();
    headerHeight = captionHeight;
    if (flags & kMonthFlagLargeHeader)
        headerHeight = headerHeight * 5 / 4;
    weekBarWidth = 0;
    // The narrow bar is a scaled 3 pixels wider than its captions, which AdjustDayRects aligns to
    // the grid; the spare strip stays at the outer edge.
    if (flags & kMonthFlagWeekBar)
        weekBarWidth = (flags & kMonthFlagStripWideWeekCaptions) ? GetCaptionHeightEx()
                                                                 : g_globalUtils.ScaleByDPI(3) + captionHeight;
    viewRect.left += weekBarWidth;
    // Runs with the week bar already cut off the view rectangle but the header still inside it.
    AdjustScrollSizes();
    viewRect.top += headerHeight;
}

void CLxPlannerViewMonth::AdjustScrollSizes()
{
    // Sets up the endless bar only while neither value is in place, so later layouts do not throw
    // the thumb back to the middle.
    if (vertScroll.page != kMonthScrollPage && vertScroll.maximum != kMonthScrollMaximum) {
        vertScroll.page = kMonthScrollPage;
        vertScroll.maximum = kMonthScrollMaximum;
        vertScroll.position = kMonthScrollMiddle;
    }
    CLxPlannerView::AdjustScrollSizes();
}

// Cells are one pixel smaller than their pitch, which leaves room for the grid lines. The last row
// and last column stretch to the edge of the area and take up the rounding: 604 pixels in 6
// columns give cells 100 wide every 101 pixels, the last one running from 505 to 604.
void CLxPlannerViewMonth::AdjustDayRects()
{
    const CRect& area = viewRect;
    const int days = GetDayCount();
    const int rows = days / 7;
    if (rows <= 0)
        return;
    const int columns = compressWeekend ? 6 : 7;
    const int cw = RoundToInt(static_cast<double>(area.Width()) / columns) - 1;
    const int rh = RoundToInt(static_cast<double>(area.Height()) / rows) - 1;
    const int fd = GetRowWeekday();
    dayRects.SetSize(days);
    for (int w = 0; w < rows; ++w) {
        const int rowTop = area.top + (rh + 1) * w;
        const int rowBottom = w == rows - 1 ? area.bottom : rowTop + rh;
        CRect r(area.left, rowTop, area.left + cw, rowBottom);
        int column = 0;
        int saturdayBottom = rowTop;
        for (int k = 0; k < 7; ++k) {
            // Shifted so that Saturday is -1 and Sunday 0 within a row. With Monday first, k = 5
            // gives -1 and k = 6 gives 0. Sunday as first day would give -7, but GetRowWeekday
            // rules that out for a compressed weekend.
            const int d = fd + k - 7;
            const BOOL saturday = compressWeekend && d == -1;
            r.top = rowTop;
            r.bottom = rowBottom;
            if (saturday) {
                r.bottom = rowTop + rh / 2;
                saturdayBottom = r.bottom;
            } else if (compressWeekend && d == 0) {
                r.top = saturdayBottom + 1;
            }
            dayRects[w * 7 + k] = r;
            // Saturday does not advance the column, so Sunday lands below it in the same one.
            if (saturday)
                continue;
            r.OffsetRect(cw + 1, 0);
            if (++column == columns - 1)
                r.right = area.right;
        }
    }
    weekCaptionRects.RemoveAll();
    if (weekBarWidth <= 0)
        return;
    const DWORD flags = GetPlannerDrawFlags();
    int reference = 0;
    // A row that begins with Saturday has two half cells in front; the third cell has the full row
    // height that the caption needs.
    if (compressWeekend && dayRects[0].top != dayRects[1].top)
        reference = 2;
    weekCaptionRects.SetSize(rows);
    for (int w = 0; w < rows; ++w, reference += 7) {
        CRect r = dayRects[reference];
        r.right = area.left;
        r.left = r.right - ((flags & kMonthFlagStripWideWeekCaptions) ? GetCaptionHeightEx() : captionHeight);
        if (!(flags & kMonthFlagWeekCaptionsAtRowTop))
            r.top += GetCaptionHeightEx();
        // Covers the grid line pixels above and below the caption.
        r.InflateRect(0, 1);
        weekCaptionRects[w] = r;
    }
}

int CLxPlannerViewMonth::HitTestArea(const CPoint& point) const
{
    const int area = CLxPlannerView::HitTestArea(point);
    if (area == HitClient)
        return HitTestDayCaption(point, area);
    if (area != HitNone)
        return area;
    // Reached only for points the base assigns to no area; the header and the week bar both lie
    // outside the reduced view rectangle.
    const BOOL overGrid = point.x >= viewRect.left && point.x <= viewRect.right;
    if (overGrid && point.y >= 0 && point.y < headerHeight)
        return HitHeader;
    // Left of the grid is the week bar at any height, the corner above it too: a drop there keeps the last day.
    if (!overGrid && point.x >= 0 && point.x < weekBarWidth) {
        for (INT_PTR i = 0; i < weekCaptionRects.GetSize(); ++i) {
            if (weekCaptionRects[i].PtInRect(point))
                return HitWeekCaption;
        }
        return HitWeekBar;
    }
    return area;
}

DWORD CLxPlannerViewMonth::GetDropEffect(DWORD keyState, const CPoint& point) const
{
    const int area = HitTestArea(point);
    // The week bar accepts drops, the header does not. Ctrl turns a move into a copy.
    if (area == HitNone || area == HitHeader)
        return DROPEFFECT_NONE;
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CLxPlannerViewMonth::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    return ScrollWeekLines(code, position);
}

BOOL CLxPlannerViewMonth::OnKeyDown(UINT key, UINT, UINT)
{
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    // The keys shared by the week-based views come first; only what they leave over is treated as
    // an arrow key.
    if (OnWeekLinesKey(key, shift, GetWeekStartDate(currentDate)))
        return TRUE;
    int step = 0;
    switch (key) {
    case VK_LEFT: step = -1; break;
    case VK_RIGHT: step = 1; break;
    case VK_UP: step = -7; break;
    case VK_DOWN: step = 7; break;
    default: return FALSE;
    }
    // Moves from the end of the selection, not from the current date. The limit passed is the day
    // after the last shown one.
    MoveSelectionEndTo(selectionFinish + COleDateTimeSpan(step, 0, 0, 0), PlannerAddDays(firstDate, GetDayCount()),
                       shift);
    return TRUE;
}

BOOL CLxPlannerViewMonth::IsResizeHitCode(int code) const
{
    return IsBarResizeHitCode(code);
}

void CLxPlannerViewMonth::AddUpDownIcons(DWORD bits, const CRect& cell)
{
    AddCornerDownIcon(bits, cell);
}

CString CLxPlannerViewMonth::GetAccName() const
{
    return L"Month View";
}

void CLxPlannerViewMonth::AdjustAppointments()
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL shownEmpty = !shown || shown->IsEmpty();
    // Without appointments, or with cells that do not match the day count yet, nothing can be
    // placed; old scroll icons are removed so that they do not linger.
    if ((shownEmpty && dragAppointments.IsEmpty()) || dayRects.GetSize() != GetDayCount()) {
        ClearUpDownIcons();
        return;
    }
    const BOOL withDrag = IsDragCopiesShown();
    XLxAppointmentArray empty;
    const XLxAppointmentArray& drag = withDrag ? dragAppointments : empty;
    const XLxAppointmentArray& own = shown ? *shown : empty;
    XLxAppointmentArray longList;
    for (const XLxAppointmentArray* list : {&own, &drag}) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            if (!appointment)
                continue;
            // Has to happen for the whole list before the first cell is filled, because
            // PlaceInCell reads the pieces and rectangles stored for earlier days.
            appointment->ResetDraw();
            if (MonthIsLong(appointment))
                longList.Add(appointment);
        }
    }
    if (!longList.IsEmpty())
        SortAppointments(longList, longList.GetSize(), 1);
    const int strip = GetCaptionHeightEx();
    // Days must run in ascending order, since a bar looks up its line of the day before. Within a
    // day the long appointments choose lines first, then the short dragged copies, then the view's
    // own short ones.
    for (int d = 0; d < GetDayCount(); ++d) {
        const COleDateTime date = PlannerAddDays(firstDate, d);
        CRect cell = dayRects[d];
        // Keeps the day caption strip free, plus one pixel below it.
        cell.top += strip + 1;
        cell.DeflateRect(1, 0);
        CArray<int, int> usedLines;
        for (INT_PTR i = 0; i < longList.GetSize(); ++i) {
            if (IsAppointmentOnDate(*longList[i], date))
                PlaceInCell(longList[i], date, d, cell, usedLines);
        }
        for (const XLxAppointmentArray* list : {&drag, &own}) {
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                CLxAppointment* appointment = (*list)[i];
                if (appointment && !MonthIsLong(appointment) && IsAppointmentOnDate(*appointment, date))
                    PlaceInCell(appointment, date, d, cell, usedLines);
            }
        }
        CheckVisibleAppointments(date, cell, TRUE);
    }
    UpdateUpDownIcons(TRUE);
    toolTipsStale = TRUE;
}

void CLxPlannerViewMonth::PlaceInCell(CLxAppointment* appointment, const COleDateTime& date, int day, const CRect& cell,
                                      CArray<int, int>& usedLines)
{
    const int lineStep = g_globalUtils.ScaleByDPI(3) + captionHeight - 1;
    // A different top means a new row or the lower half of a compressed weekend, where a bar
    // cannot continue at its old height. A different bottom with the same top marks the upper half
    // cell.
    const BOOL sameTop = day == 0 || dayRects[day].top == dayRects[day - 1].top;
    const BOOL sameBottom = day == 0 || dayRects[day].bottom == dayRects[day - 1].bottom;
    const BOOL isLong = MonthIsLong(appointment);
    const BOOL hasPieces = !appointment->GetViewPieces().IsEmpty();
    int line = 0;
    while (MonthHasUsedLine(usedLines, line))
        ++line;
    CRect r(cell.left, cell.top + line * lineStep, cell.right, cell.top + line * lineStep + captionHeight);
    if (day > 0 && sameTop && isLong && hasPieces) {
        // A bar keeps its line along the row, even over a line in use.
        const CRect before = appointment->GetDrawRect(PlannerAddDays(date, -1));
        if (!before.IsRectEmpty() && before.top != r.top) {
            r.top = before.top;
            r.bottom = before.bottom;
        }
    }
    const BOOL crossesMidnight = !isLong && !IsSameDay(appointment->GetStart(), appointment->GetFinish());
    // Applies to a bar entering the upper half cell, if it is cut off there or reaches the bottom,
    // and to every further day of a short appointment that runs past midnight.
    if (hasPieces && ((sameTop && !sameBottom) || crossesMidnight)) {
        CRect inside;
        inside.IntersectRect(r, dayRects[day]);
        if (inside.Height() < r.Height() || inside.bottom >= cell.bottom || !isLong) {
            // A piece one pixel lower cannot join the day before; the store below puts r into it.
            CRect apart = r;
            apart.OffsetRect(0, 1);
            appointment->SetDrawRect(apart, date);
        }
    }
    appointment->SetDrawRect(r, date);
    usedLines.Add((r.top - cell.top) / lineStep);
}
