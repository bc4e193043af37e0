// CLxPlannerViewDay: painting of the time grid (working hours, selection, lines), the duration strips, the all-day
// area, the time bar with its current-time marker and the header of day captions.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"
#include <algorithm>

namespace {

// Paints a planner view with one column per day, building it up in layers from back to front.
// OnPaint fixes the order: grid cells, duration strips, all-day area, time bar, appointments, then
// the header, so each later layer covers the earlier ones. The layers share dayRects for the
// columns, captionHeight as the height of one time row and the scroll position, which is why their
// vertical arithmetic must stay in step. Colours and backgrounds come mostly from the visual
// manager, while the bits of GetPlannerDrawFlags choose between layout variants.
constexpr COLORREF kPaintNoColor = 0xFF000000;
// This and the constants below are bits tested against GetPlannerDrawFlags(); they can be
// combined, and where two compete the code using them sets the precedence, as kPaintBold does over
// kPaintBoldToday.
constexpr DWORD kPaintNoStrip = 0x00000100;
constexpr DWORD kPaintBold = 0x00000400;
constexpr DWORD kPaintSplit = 0x00000800;
constexpr DWORD kPaintBoldToday = 0x00100000;
constexpr DWORD kPaintFirstLarge = 0x00200000;
constexpr DWORD kPaintTwoLine = 0x00800000;
constexpr DWORD kPaintSecondBold = 0x01000000;
constexpr DWORD kPaintSecondBoldToday = 0x02000000;
constexpr DWORD kPaintSecondLarge = 0x04000000;
constexpr DWORD kPaintPlainTimeBar = 0x40000000;
constexpr DWORD kPaintTimeLineAcross = 0x80000000;

void PaintLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

COleDateTime AddMinutes(const COleDateTime& date, int minutes)
{
    // The minutes may exceed an hour or a day, since the span carries over: 1440 gives the next
    // midnight, so a row index times the step can be passed directly.
    return date + COleDateTimeSpan(0, 0, minutes, 0);
}

// Accepts both directions, because a selection dragged backwards has its start later than its
// finish. Only the times of day are compared, so a selection over several whole days passes too.
BOOL IsWholeDaySelection(const COleDateTime& start, const COleDateTime& finish)
{
    auto at = [](const COleDateTime& date, int h, int m, int s) {
        return date.GetHour() == h && date.GetMinute() == m && date.GetSecond() == s;
    };
    return (at(start, 0, 0, 0) && at(finish, 23, 59, 59)) || (at(start, 23, 59, 59) && at(finish, 0, 0, 0));
}

BOOL IsFirstOfMonth(const COleDateTime& date)
{
    return date.GetDay() == 1;
}

// The clip of a device context narrowed to a rectangle, put back at the end of the scope.
class XClipScope {
public:
    // SaveDC stores the whole state of the context, so the destructor also undoes any font, pen or
    // colour change made in the scope, not just the clip. The clip is intersected, so it can only
    // shrink what was already set.
    XClipScope(CDC* pDC, const CRect& rect) : dc(pDC), saved(pDC->SaveDC()) { dc->IntersectClipRect(&rect); }
    ~XClipScope() { dc->RestoreDC(saved); }
    // Copying is barred because a second object would restore the same saved state again.
    XClipScope(const XClipScope&) = delete;
    XClipScope& operator=(const XClipScope&) = delete;

private:
    CDC* dc;
    int saved;
};

} // namespace

void CLxPlannerViewDay::OnPaint(CDC* pDC, const CRect& rect)
{
    OnDrawClient(pDC, viewRect);
    OnDrawDurationBars(pDC);
    // The all-day area lies directly above the grid and takes no space when its height is zero.
    // OnDrawAppointments is called for it and again for the grid with the same date argument; the
    // rectangle tells the two passes apart, and the clip keeps each inside its own part.
    if (allDayHeight != 0) {
        const CRect area(viewRect.left, viewRect.top - allDayHeight, viewRect.right, viewRect.top);
        OnDrawAllDayArea(pDC, area);
        XClipScope clip(pDC, area);
        OnDrawAppointments(pDC, area, COleDateTime(0.0));
    }
    // Comes before the appointments of the grid because the current-time marker may run across the
    // grid, and the appointments have to cover it.
    if (!timeBarRect.IsRectEmpty())
        OnDrawTimeBar(pDC, timeBarRect, IsCurrentTimeVisible());
    {
        XClipScope clip(pDC, viewRect);
        OnDrawAppointments(pDC, viewRect, COleDateTime(0.0));
    }
    OnDrawUpDownIcons(pDC);
    if (headerHeight != 0)
        OnDrawDayCaptions(pDC, CRect(viewRect.left, rect.top, rect.right, rect.top + headerHeight));
    UpdateToolTipsIfNeeded();
}

// Works on whole rows from the first visible one. Each row takes its fill from the selection, the
// interval information or the working hours, in that order, and then gets a line along its bottom;
// the day separators and strips follow once all rows are done.
void CLxPlannerViewDay::OnDrawClient(CDC* pDC, const CRect& grid)
{
    const int h = captionHeight;
    // A row height of zero would divide by zero below, and the column rectangles may be used only
    // when there is one for each day.
    if (h <= 0 || dayRects.GetSize() != GetDayCount())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    // Rows per hour. The step has to divide the hour evenly: 30 minutes give 2 rows, and a step
    // above 60 would give 0 and break the modulo further down.
    const int q = 60 / m;
    const int first = GetFirstVisibleRow();
    // One past the last row painted, capped at the end of the day. With a first row of 16, a
    // height of 600, rows of 20 and a 30-minute step, this is min(16 + 30, 48) = 46.
    const int last = std::min(first + grid.Height() / h, 24 * q);
    // Working hours become row indexes, with the end excluded. At a 30-minute step 9:00 gives 18
    // and 17:30 gives 35, so row 34 is the last working one.
    const int workStart = GetWorkHourStart() * q + GetWorkMinuteStart() / m;
    const int workEnd = GetWorkHourEnd() * q + GetWorkMinuteEnd() / m;

    // Index 0 working, 1 non-working.
    CPen hourPens[2];
    CPen stepPens[2];
    for (int kind = 0; kind < 2; ++kind) {
        hourPens[kind].CreatePen(PS_SOLID, 0, GetHourColor(kind == 0, TRUE));
        stepPens[kind].CreatePen(PS_SOLID, 0, GetHourColor(kind == 0, FALSE));
    }
    CPen separatorPen(PS_SOLID, 0, look->GetPlannerSeparatorColor(this));
    const COLORREF selectionColor = look->GetPlannerSelectionColor(this);

    // The whole grid starts with the non-working background, so a non-working row without a colour
    // of its own needs no fill later.
    OnFillArea(pDC, grid, 0);
    look->SetPlannerDrawContext(0, 0);
    // A selection of whole days leaves the time cells alone; it is not painted row by row.
    const BOOL cellsSelected = !IsWholeDaySelection(selectionStart, selectionFinish) && IsTimeSelectionPainted();
    const BOOL strip = !(GetPlannerDrawFlags() & kPaintNoStrip);
    const int stripWidth = g_globalUtils.ScaleByDPI(6);
    // The extra pixel is the line at the right of the strip, which the row fills must not cover.
    const int indent = strip ? stripWidth + 1 : 0;
    const DWORD resource = control ? control->GetCurrentResourceID() : 0;
    PenSelector penScope(*pDC, &separatorPen);

    for (int d = 0; d < dayRects.GetSize(); ++d) {
        const CRect& day = dayRects[d];
        const COleDateTime date = PlannerAddDays(firstDate, d);
        const int weekday = date.GetDayOfWeek();
        const BOOL weekend = weekday == 1 || weekday == 7;
        TimeIntervalInfo info;
        info.view = this;
        // Asks once for the visible span of the day. Any answer but the default one holds for
        // every row; the default makes the loop ask again row by row. Spans end a minute early so
        // that they don't touch the next one: rows 16 to 39 at 30 minutes cover 8:00 to 19:59.
        const int answer =
            QueryTimeIntervalInfo(resource, AddMinutes(date, first * m), AddMinutes(date, last * m - 1), info);
        for (int r = first; r < last; ++r) {
            // The rectangle stops one pixel short of the next row, leaving room for the line. With
            // rows of 20 the fill covers offsets 0 to 18 and the line is drawn at offset 19.
            const CRect row(day.left + indent, day.top + (r - first) * h, day.right, day.top + (r - first + 1) * h - 1);
            int kind = answer;
            if (answer == TimeIntervalDefault)
                kind = QueryTimeIntervalInfo(resource, AddMinutes(date, r * m), AddMinutes(date, r * m + m - 1), info);
            const BOOL inWorkHours = workStart <= r && r < workEnd;
            const BOOL working = IsWorkingTimeInterval(kind, inWorkHours, weekend);
            // The order of these tests is the precedence: selection first, then a working colour
            // from the interval information, then the standard working fill. kPaintNoColor means
            // that no colour was given. A row is selected by its start time alone.
            if (cellsSelected && IsDateInSelection(AddMinutes(date, r * m)))
                pDC->FillSolidRect(row, selectionColor);
            else if (working && info.workingColor != kPaintNoColor)
                pDC->FillSolidRect(row, info.workingColor);
            else if (working)
                OnFillArea(pDC, row, 1);
            else if (info.nonWorkingColor != kPaintNoColor && info.nonWorkingColor != look->GetPlannerGridLineMask())
                pDC->FillSolidRect(row, info.nonWorkingColor);
            if (!info.text.IsEmpty()) {
                CRect textRect = row;
                textRect.DeflateRect(info.textMargins);
                const COLORREF oldText =
                    info.textColor != kPaintNoColor ? pDC->SetTextColor(info.textColor) : pDC->GetTextColor();
                const int oldMode = pDC->SetBkMode(TRANSPARENT);
                pDC->DrawText(info.text, &textRect, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
                pDC->SetBkMode(oldMode);
                pDC->SetTextColor(oldText);
            }
            // The row that closes an hour gets the hour pen, the others the step pen. With 2 rows
            // per hour, rows 1, 3 and 5 end on the hour.
            CPen& pen = (r + 1) % q == 0 ? hourPens[working ? 0 : 1] : stepPens[working ? 0 : 1];
            // Lives for one row only, so the separator pen is selected again when the second loop
            // draws with it.
            PenSelector rowPen(*pDC, &pen);
            PaintLine(pDC, row.left, row.bottom, row.right, row.bottom);
        }
    }
    // Day separators and the strips at the days' left.
    for (int d = 0; d < dayRects.GetSize(); ++d) {
        const CRect& day = dayRects[d];
        if (strip) {
            const CRect stripRect(day.left, day.top, day.left + stripWidth, day.bottom);
            pDC->FillRect(&stripRect, &g_globalUiData.brWindow);
            PaintLine(pDC, stripRect.right, day.top, stripRect.right, day.bottom);
        }
        if (d > 0)
            PaintLine(pDC, day.left, day.top, day.left, day.bottom);
    }
}

// Marks in the strip at the left of each day the time an appointment takes up. The drag copies are
// handled after the regular appointments, so their bars end up on top.
void CLxPlannerViewDay::OnDrawDurationBars(CDC* pDC)
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL copies = AreDragCopiesShown();
    // An empty appointment list is no reason to stop while drag copies are shown, as they have to
    // be drawn without it.
    if ((GetPlannerDrawFlags() & kPaintNoStrip) || ((!shown || shown->IsEmpty()) && !copies))
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int h = captionHeight;
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    const int days = std::min<int>(GetDayCount(), static_cast<int>(dayRects.GetSize()));
    const int scrolled = GetFirstVisibleRow() * h;
    const int allRows = 24 * 60 / m;
    const int stripWidth = g_globalUtils.ScaleByDPI(6);
    const XLxAppointmentArray* lists[2] = {shown, copies ? &dragAppointments : nullptr};
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            // Appointments without a duration colour get no bar, nor does one hidden because it is
            // being moved.
            if (!appointment || !CLxPlannerManagerCtrl::IsLongAppointment(appointment) ||
                appointment->GetDurationColor() == kPaintNoColor || IsHiddenMovedAppointment(appointment))
                continue;
            const COleDateTime startDay = PlannerDateOnly(appointment->GetStart());
            const COleDateTime finishDay = PlannerDateOnly(appointment->GetFinish());
            // Limits the appointment to the days on view. One that lies wholly before or after
            // them ends up with firstDay greater than lastDay, and the loop below doesn't run.
            const int firstDay = std::max(0, PlannerWholeDays(startDay - firstDate));
            const int lastDay = std::min(days - 1, PlannerWholeDays(finishDay - firstDate));
            const BOOL timed = !appointment->IsAllDay();
            CBrush brush(look->GetAppointmentDurationColor(this, appointment));
            for (int d = firstDay; d <= lastDay; ++d) {
                const CRect& day = dayRects[d];
                // Starts as a bar for the full day. After the deflation it begins at the column's
                // edge on the first day and one pixel further in on the others, which spares the
                // day separator; its right edge stops short of the strip's line.
                CRect bar(day.left - (d == 0 ? 1 : 0), day.top - 1, day.left + stripWidth + 1,
                          day.top - 1 + allRows * h);
                bar.DeflateRect(1, 0);
                // Only timed appointments follow the scrolling and are cut to the visible column.
                // An all-day one keeps the full-day bar set above.
                if (timed) {
                    bar.OffsetRect(0, -scrolled);
                    // Kept before either end moves, since both are measured from midnight at this
                    // position. On a day strictly between start and finish neither end moves and
                    // the bar stays full.
                    const int origin = bar.top;
                    const COleDateTime date = PlannerAddDays(firstDate, d);
                    if (IsSameDay(appointment->GetStart(), date)) {
                        const int minutes =
                            appointment->GetStart().GetHour() * 60 + appointment->GetStart().GetMinute();
                        // Scales minutes to pixels without snapping to rows: at 9:45, with rows of
                        // 20 and a 30-minute step, 20 * 585 / 30 = 390 pixels below midnight. A
                        // finish at exactly 0:00 gives a bar without height, which the empty test
                        // below drops.
                        bar.top = origin + RoundToInt(static_cast<double>(h) * minutes / m);
                    }
                    if (IsSameDay(appointment->GetFinish(), date)) {
                        const int minutes =
                            appointment->GetFinish().GetHour() * 60 + appointment->GetFinish().GetMinute();
                        bar.bottom = origin + RoundToInt(static_cast<double>(h) * minutes / m);
                    }
                    bar.IntersectRect(bar, day);
                }
                if (!bar.IsRectEmpty())
                    pDC->FillRect(&bar, &brush);
            }
        }
    }
}

// Fills the background first, then each day's part. The day rectangles supply only the horizontal
// positions; the vertical ones come from the area, and its bottom pixel row is left to the
// background.
void CLxPlannerViewDay::OnDrawAllDayArea(CDC* pDC, const CRect& area)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillPlannerAllDayArea(pDC, this, area);
    CPen separatorPen(PS_SOLID, 0, look->GetPlannerSeparatorColor(this));
    PenSelector penScope(*pDC, &separatorPen);
    const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
    for (int d = 0; d < dayRects.GetSize(); ++d) {
        const CRect& day = dayRects[d];
        if (d > 0)
            PaintLine(pDC, day.left, area.top, day.left, area.bottom - 1);
        // The bounds test lets wholeDaySelected hold fewer entries than there are days; a missing
        // entry counts as not selected.
        const BOOL selected = d < wholeDaySelected.GetSize() && wholeDaySelected[d] != 0;
        look->FillPlannerDayArea(pDC, this, CRect(day.left, area.top, day.right, area.bottom - 1),
                                 PlannerAddDays(firstDate, d) == today, selected);
    }
}

void CLxPlannerViewDay::OnDrawCurrentTime(CDC* pDC, const CRect& marker)
{
    CLxVisualManager::GetInstance()->DrawPlannerTimeBarCurrent(pDC, this, marker);
}

// Draws the marker first and the hours over it, then refills the part above the grid, because
// hours scrolled partly out of view reach into it. Changing this order would leave labels showing
// beside the header.
void CLxPlannerViewDay::OnDrawTimeBar(CDC* pDC, const CRect& bar, BOOL drawCurrentTime)
{
    const int h = captionHeight;
    if (h <= 0)
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL across = (flags & kPaintTimeLineAcross) != 0;
    const BOOL plain = (flags & kPaintPlainTimeBar) != 0;
    COLORREF lineColor = g_globalUiData.btnShadowColor;
    const COLORREF textColor = look->FillPlannerTimeBar(pDC, this, bar, lineColor, FALSE);
    const int top = bar.top + headerHeight + allDayHeight;
    // Top of the first view hour, moved up by the rows scrolled away. The one pixel less puts hour
    // lines on the last pixel of a row, as OnDrawClient does.
    int y = top - vertScroll.position * h - 1;
    CPen pen(PS_SOLID, 0, lineColor);
    PenSelector penScope(*pDC, &pen);
    const int q = 60 / GetTimeScaleStepMinutes(GetTimeScale());

    const HFONT smallFont = GetViewFont(FALSE, FALSE);
    HFONT largeFont = nullptr;
    // Owns the enlarged font and must outlive the hour loop; the old font is selected back before
    // this object is destroyed.
    CFont doubled;
    if (plain) {
        largeFont = GetViewFont(FALSE, TRUE);
    } else {
        LOGFONT description = {};
        ::GetObject(smallFont, sizeof(description), &description);
        description.lfHeight *= 2;
        doubled.CreateFontIndirect(&description);
        largeFont = static_cast<HFONT>(doubled.GetSafeHandle());
    }

    CRect marker;
    if (drawCurrentTime) {
        // Hours since the first hour of the view. At 10:30 in a view starting at 8 this is 2.5,
        // which with 2 rows per hour of 20 pixels puts the marker's bottom 100 pixels below y.
        const double hours = lastTick.GetHour() + lastTick.GetMinute() / 60.0 - GetFirstViewHour();
        marker = bar;
        marker.bottom = y + RoundToInt(hours * q * h);
        marker.top = marker.bottom - h / (q <= 1 ? 4 : 2);
        marker.left = bar.left + 5;
        if (across)
            marker.right = viewRect.right;
        // When the marker runs across the grid it has to reach the grid's top, otherwise only the
        // bar's top. A marker out of range is emptied, which also stops the second drawing at the
        // end.
        if (marker.bottom >= (across ? top : bar.top) && marker.top <= bar.bottom)
            OnDrawCurrentTime(pDC, marker);
        else
            marker.SetRectEmpty();
    }

    const int inset = g_globalUtils.ScaleByDPI(5);
    const int wide = plain ? inset : 0;
    // The small font has to be selected before the minute column is measured, as the text extent
    // depends on it.
    const HFONT oldFont = static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), smallFont));
    const int minuteWidth = std::max<int>(g_globalUtils.ScaleByDPI(18), pDC->GetTextExtent(CString(L"000")).cx);
    const COLORREF oldText = pDC->SetTextColor(textColor);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    BOOL firstVisibleSeen = FALSE;
    for (int hour = GetFirstViewHour(); hour <= GetLastViewHour(); ++hour) {
        const int hourTop = y;
        const int hourBottom = hourTop + q * h;
        y = hourBottom;
        if (hourBottom < top)
            continue;
        // Ticks inside the hour appear only from 3 rows per hour on, so a 30-minute step shows
        // none.
        if (q > 2 && !plain) {
            for (int k = 1; k < q; ++k) {
                if (hourTop + k * h >= top)
                    PaintLine(pDC, bar.right - inset - minuteWidth, hourTop + k * h, bar.right - inset,
                              hourTop + k * h);
            }
        }
        PaintLine(pDC, bar.left + inset, hourBottom, bar.right - inset + wide, hourBottom);
        if (hourBottom <= top)
            continue;
        // The first hour whose top isn't scrolled away. An unscrolled first hour starts at top -
        // 1, hence the allowance of one pixel. DrawTimeBarHour uses this to show am or pm at least
        // on that hour.
        const BOOL firstVisible = !firstVisibleSeen && hourTop >= top - 1;
        if (hourTop >= top - 1)
            firstVisibleSeen = TRUE;
        DrawTimeBarHour(pDC, bar, hour, hourTop, hourBottom, firstVisible, minuteWidth, smallFont, largeFont);
    }
    ::SelectObject(pDC->GetSafeHdc(), oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);

    // The part above the grid covers the hours scrolled under it.
    COLORREF coverLine = lineColor;
    look->FillPlannerTimeBar(pDC, this, CRect(bar.left, bar.top, bar.right, top), coverLine, FALSE);
    PaintLine(pDC, bar.left + wide, top - 1, bar.right - inset + wide, top - 1);
    PaintLine(pDC, bar.right - 1, bar.top, bar.right - 1, bar.bottom);
    // Only a marker drawn above is drawn again: one outside the grid would cross the all-day appointments.
    if (drawCurrentTime && across && !marker.IsRectEmpty())
        OnDrawCurrentTime(pDC, CRect(bar.right - 1, marker.top, viewRect.right, marker.bottom));
}

// Has two layouts: a large hour with small minutes beside it, or a single small label when an hour
// is one row and the bar isn't plain. It leaves its last font selected, so the caller has to
// restore the font after the loop.
void CLxPlannerViewDay::DrawTimeBarHour(CDC* pDC, const CRect& bar, int hour, int top, int bottom, BOOL firstVisible,
                                        int minuteWidth, HFONT smallFont, HFONT largeFont)
{
    const int h = captionHeight;
    const int q = 60 / GetTimeScaleStepMinutes(GetTimeScale());
    const BOOL plain = (GetPlannerDrawFlags() & kPaintPlainTimeBar) != 0;
    const BOOL clock24 = Is24HourClock();
    const int inset = g_globalUtils.ScaleByDPI(5);
    const UINT hourFormat = DT_SINGLELINE | DT_RIGHT | (q == 1 ? DT_VCENTER : 0);
    int number = hour >= 24 ? hour - 24 : hour;
    CString designator;
    if (!clock24) {
        // The designator follows the hour of the day shown, so the hours past midnight of a view that runs into the
        // next day read am ("12 am", "1 am"), not pm.
        designator = GetLocaleTimeDesignator(number < 12);
        // Hours 0 and 12 both show as 12, and 13 as 1. The designator is chosen first because it
        // needs the 24-hour value.
        number = number % 12 == 0 ? 12 : number % 12;
    }
    CRect text(bar.left + inset, top, bar.right - inset, bottom);
    CString caption;
    if (q != 1 || plain) {
        CRect minutes(bar.right - inset - minuteWidth, top, bar.right - inset, top + h);
        CString small = plain ? CString() : CString(L"00");
        // On a 12-hour clock the designator replaces the minutes at 12 and at the first visible
        // hour; elsewhere they read 00, or nothing on a plain bar.
        if (!clock24 && (number == 12 || firstVisible))
            small = designator;
        ::SelectObject(pDC->GetSafeHdc(), smallFont);
        if (!small.IsEmpty())
            pDC->DrawText(small, &minutes, DT_SINGLELINE | DT_CENTER);
        ::SelectObject(pDC->GetSafeHdc(), largeFont);
        caption.Format(L"%d", number);
        // Ends the hour's space where the minute column begins, so the right-aligned number stands
        // next to it.
        text.right = bar.right - inset - minuteWidth;
    } else {
        ::SelectObject(pDC->GetSafeHdc(), smallFont);
        if (!clock24 && number == 12)
            caption.Format(L"12 %s", static_cast<LPCWSTR>(designator));
        else
            caption.Format(L"%2d%s00", number, static_cast<LPCWSTR>(GetLocaleTimeSeparator()));
    }
    pDC->DrawText(caption, &text, hourFormat);
}

void CLxPlannerViewDay::OnDrawDayCaptions(CDC* pDC, const CRect& header)
{
    OnDrawHeader(pDC, header, dayRects.IsEmpty() ? 0 : dayRects[0].Width());
    DrawDayCaptionCells(pDC, header, 0, nullptr);
}

// Draws the captions for the whole header or, with a limit, only for the cells that meet it, cut
// to its edges. The shift moves the columns to the left, and with a limit no day is shown as
// selected.
void CLxPlannerViewDay::DrawDayCaptionCells(CDC* pDC, const CRect& header, int shift, const CRect* limit)
{
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL bold = (flags & kPaintBold) != 0;
    // Marking single days in bold makes sense only while the captions aren't all bold already.
    const BOOL boldToday = (flags & kPaintBoldToday) && !bold;
    const BOOL firstLarge = (flags & kPaintFirstLarge) != 0;
    const BOOL split = (flags & (kPaintSplit | kPaintTwoLine)) != 0;
    const HFONT oldFont = SelectViewFont(pDC, bold, firstLarge);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
    for (int d = 0; d < dayRects.GetSize(); ++d) {
        CRect cell(dayRects[d].left - shift, header.top, dayRects[d].right - shift, header.bottom);
        if (limit) {
            if (cell.right <= limit->left || cell.left >= limit->right)
                continue;
            cell.left = std::max(cell.left, limit->left);
            cell.right = std::min(cell.right, limit->right);
        }
        const COleDateTime date = PlannerAddDays(firstDate, d);
        const BOOL isToday = date == today;
        const BOOL selected = !limit && d < wholeDaySelected.GetSize() && wholeDaySelected[d] != 0;
        const BOOL marked = boldToday && (isToday || IsFirstOfMonth(date));
        // Holds the font that was selected before, so the bold of a marked day ends with its cell.
        HFONT captionFont = marked ? SelectViewFont(pDC, TRUE, firstLarge) : nullptr;
        if (split) {
            DrawSplitCaption(pDC, cell, date, isToday, selected);
        } else {
            const COLORREF color = OnDrawCaption(pDC, cell, isToday, selected, FALSE);
            OnDrawDayCaption(pDC, cell, date, color, 1, FALSE);
        }
        if (captionFont)
            ::SelectObject(pDC->GetSafeHdc(), captionFont);
    }
    pDC->SetBkMode(oldMode);
    if (oldFont)
        ::SelectObject(pDC->GetSafeHdc(), oldFont);
}

// Splits the formatted date at its line break. The text before the break goes first in the cell,
// or in the lower half on two lines; the text after it goes second, or in the upper half. Without
// a break the text is drawn as one caption.
void CLxPlannerViewDay::DrawSplitCaption(CDC* pDC, const CRect& cell, const COleDateTime& date, BOOL today,
                                         BOOL selected)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL option = look->GetPlannerDayViewOption() != 0;
    const CString text = FormatDate(date, captionFormat);
    const int lineBreak = text.Find(L'\n');
    if (lineBreak < 0) {
        look->SetPlannerDrawPart(1);
        const COLORREF color = OnDrawCaption(pDC, cell, today, selected, FALSE);
        OnDrawCaptionText(pDC, cell, text, color, 0, FALSE);
        return;
    }
    const CString number = text.Left(lineBreak);
    const CString weekday = text.Mid(lineBreak + 1);
    const BOOL bold = (flags & kPaintBold) != 0;
    const BOOL marked = (flags & kPaintBoldToday) && !bold && (today || IsFirstOfMonth(date));
    const BOOL firstLarge = (flags & kPaintFirstLarge) != 0;
    const BOOL secondLarge = (flags & kPaintSecondLarge) != 0;
    const BOOL secondBold = (flags & kPaintSecondBold) != 0;
    const BOOL secondMarked = (flags & kPaintSecondBoldToday) && !secondBold && today;
    const BOOL twoLine = (flags & kPaintTwoLine) != 0;
    // One caption background under both parts; on two lines the look's option draws one for each part instead.
    COLORREF color = g_globalUiData.btnTextColor;
    if (!twoLine || !option)
        color = OnDrawCaption(pDC, cell, today, selected, FALSE);
    if (!twoLine) {
        OnDrawCaptionText(pDC, cell, number, color, 0, FALSE);
        HFONT previous = nullptr;
        // The caller has already selected bold for a marked day. On the first of a month only the
        // first part keeps it; today both parts stay bold.
        if (marked && !today)
            previous = SelectViewFont(pDC, FALSE, firstLarge);
        OnDrawCaptionText(pDC, cell, weekday, color, 1, FALSE);
        if (previous)
            ::SelectObject(pDC->GetSafeHdc(), previous);
        return;
    }
    // Gives the part with the larger font more height. For a cell of 36 pixels the upper part gets
    // 18 by default, 20 when only the second text is large and 16 when only the first one is.
    int split = cell.top + cell.Height() / 2;
    if (secondLarge && !firstLarge)
        split = cell.top + cell.Height() * 20 / 36;
    else if (firstLarge && !secondLarge)
        split = cell.top + cell.Height() * 4 / 9;
    const CRect upper(cell.left, cell.top, cell.right, split);
    const CRect lower(cell.left, split, cell.right, cell.bottom);
    HFONT previous = SelectViewFont(pDC, bold || marked, firstLarge);
    if (option) {
        look->SetPlannerDrawPart(1);
        color = OnDrawCaption(pDC, lower, today, selected, FALSE);
    }
    OnDrawCaptionText(pDC, lower, number, color, 0, FALSE);
    // The returned font is ignored on purpose: previous already holds the caller's font, and that
    // is the one to put back.
    SelectViewFont(pDC, secondBold || secondMarked, secondLarge);
    if (option) {
        look->SetPlannerDrawPart(1);
        color = OnDrawCaption(pDC, upper, today, selected, FALSE);
    }
    OnDrawCaptionText(pDC, upper, weekday, color, 0, FALSE);
    if (previous)
        ::SelectObject(pDC->GetSafeHdc(), previous);
}
