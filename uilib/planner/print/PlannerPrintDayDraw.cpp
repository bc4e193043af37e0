// CLxPlannerPrintDay: painting of the day page: grid, hour column, all-day band, duration strips, page header and
// appointments with their duration bars.
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrintDay.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"

#include <cmath>

// Paints the day page over the geometry that the layout has stored in pageRect, cells,
// captionHeight and the band and caption row heights. The order is that of layers: grid lines and
// strips first, then the band's background, then the appointments, which the band's fill would
// otherwise cover. The hour column and the day captions follow, and a frame goes around everything
// painted; it grows to the top and left as those parts turn out to be present. Timed appointments
// draw their own duration bar within their rectangle, while long ones colour the strip at the left
// edge of each day they cover.
void CLxPlannerPrintDay::OnPrint(CDC* pDC, CPrintInfo* info)
{
    CLxPlannerPrint::OnPrint(pDC, info);
    if (!pDC || !pDC->GetSafeHdc() || !info)
        return;
    const int mode = pDC->SetBkMode(TRANSPARENT);
    CRect frame = pageRect;
    {
        XSelect font(pDC, normalFont.GetSafeHandle());
        OnPaint(pDC);
        OnDrawDurationBars(pDC);
        if (bandHeight != 0) {
            const CRect band(pageRect.left, pageRect.top - bandHeight, pageRect.right, pageRect.top);
            OnDrawAllDayArea(pDC, band);
            frame.top = band.top;
        }
        OnDrawAppointments(pDC, pageRect, COleDateTime());
        if (!timeBarRect.IsRectEmpty()) {
            OnDrawTimeBar(pDC, timeBarRect);
            frame.left = timeBarRect.left;
        }
        if (captionRowHeight != 0) {
            const int top = pageRect.top - captionRowHeight - bandHeight;
            OnDrawHeader(pDC, CRect(pageRect.left, top, pageRect.right, top + captionRowHeight));
            frame.top = top;
        }
    }
    pDC->SetBkMode(mode);
    frame.InflateRect(unit.cx, unit.cy);
    XSelect pen(pDC, linePen.GetSafeHandle());
    XSelect brush(pDC, ::GetStockObject(HOLLOW_BRUSH));
    pDC->Rectangle(frame);
}

// A row height of 0 or less would break the division below, so nothing is drawn then.
void CLxPlannerPrintDay::OnPaint(CDC* pDC)
{
    const int h = captionHeight;
    if (h <= 0)
        return;
    const int rowsPerHour = 60 / GetStepMinutes();
    // Stops at the last row that fits the page or at midnight, whichever comes first. With height
    // 600, h 20 and 30-minute rows from row 16, that is 30 + 16 = 46, below the limit of 48.
    const int lastRow = std::min(pageRect.Height() / h + GetFirstRow(), rowsPerHour * 24);
    XSelect pen(pDC, linePen.GetSafeHandle());
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        const CRect& cell = cells[i];
        // Lines mark the bottom of each row, starting right of the strip kept free for duration
        // bars. The strip and the lines between days are drawn in a second pass.
        int y = cell.top + h - unit.cy;
        for (int row = GetFirstRow(); row < lastRow; ++row, y += h)
            DrawLine(pDC, cell.left + 7 * unit.cx, y, cell.right, y);
    }
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        const CRect& cell = cells[i];
        const CRect strip(cell.left, cell.top, cell.left + 6 * unit.cx, cell.bottom);
        pDC->FillRect(strip, &g_globalUiData.brWindow);
        if (i > 0)
            DrawLine(pDC, cell.left, cell.top, cell.left, cell.bottom);
        DrawLine(pDC, strip.right, cell.top, strip.right, cell.bottom);
    }
}

// Handles long appointments that have a duration colour of their own; 0xFF000000 stands for none.
void CLxPlannerPrintDay::OnDrawDurationBars(CDC* pDC)
{
    const int days = GetDaysCount();
    if (appointments.GetSize() == 0 || cells.GetSize() != days)
        return;
    const int h = captionHeight;
    const int step = GetStepMinutes();
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        const CLxAppointment* appointment = appointments[i];
        const COLORREF color = appointment->GetDurationColor();
        if (!CLxPlannerManagerCtrl::IsLongAppointment(appointment) || color == 0xFF000000)
            continue;
        COleDateTime s = PlannerDateOnly(appointment->GetStart());
        COleDateTime f = PlannerDateOnly(appointment->GetFinish());
        // Remembers whether an end lies outside the interval, because the clamped date no longer
        // tells: at a clamped end the bar must not be cut at the appointment's time of day. The
        // finish is compared as a bare date, so finishing on the last printed day is not clamped.
        const BOOL startClamped = s < intervalStart;
        const BOOL finishClamped = f > intervalEnd;
        if (startClamped)
            s = intervalStart;
        if (finishClamped)
            f = intervalEnd;
        const int first = PlannerWholeDays(s - intervalStart);
        const int last = std::min(first + PlannerWholeDays(f - s) + 1, days);
        for (int j = std::max(first, 0); j < last; ++j) {
            const CRect& cell = cells[j];
            CRect r(cell.left, cell.top - unit.cy, cell.left + 7 * unit.cx, cell.top - unit.cy + GetRowCount() * h);
            // Cancels the deflation on the left for the first day. Later days have a separator
            // line at their left edge that the bar must leave visible.
            if (j == 0)
                r.left -= unit.cx;
            r.DeflateRect(unit.cx, 0);
            if (!appointment->IsAllDay()) {
                // Shifts the rectangle so that its top stands for midnight, the point from which
                // minutes are measured. Keeping top in a variable lets the start below use it too.
                // The time is not rounded to rows: with h 20 and 30-minute rows, a finish at 09:15
                // lies 555 * 20 / 30 = 370 below midnight.
                r.OffsetRect(0, -GetFirstRow() * h);
                const int top = r.top;
                if (j == last - 1 && !finishClamped)
                    r.bottom = top + RoundToInt(h * MinuteOfDay(appointment->GetFinish()) / static_cast<double>(step));
                if (j == first && !startClamped)
                    r.top += RoundToInt(h * MinuteOfDay(appointment->GetStart()) / static_cast<double>(step));
                // Cuts off what lies before the first printed hour or below the page.
                r.IntersectRect(&r, &cell);
            }
            pDC->FillSolidRect(r, color);
        }
    }
}

void CLxPlannerPrintDay::OnDrawAllDayArea(CDC* pDC, const CRect& band)
{
    pDC->FillRect(band, &headerBrush);
    XSelect pen(pDC, linePen.GetSafeHandle());
    if (GetDaysCount() > 1) {
        for (INT_PTR i = 1; i < cells.GetSize(); ++i)
            DrawLine(pDC, cells[i].left, band.top, cells[i].left, band.bottom - unit.cy);
    }
    // This line is also the upper edge of the first grid row, for which OnPaint draws none.
    DrawLine(pDC, band.left, band.bottom - unit.cy, band.right, band.bottom - unit.cy);
}

void CLxPlannerPrintDay::OnDrawTimeBar(CDC* pDC, const CRect& bar)
{
    pDC->FillRect(bar, &headerBrush);
    const int h = captionHeight;
    const int rowsPerHour = 60 / GetStepMinutes();
    // The column starts at the top of the caption row, so the hours must begin this much lower to
    // be level with the grid.
    const int top = captionRowHeight + bandHeight;
    LOGFONT lf = {};
    normalFont.GetLogFont(&lf);
    // Doubling keeps the sign of lfHeight, and with it the way GDI reads the height.
    lf.lfHeight *= 2;
    CFont largeFont;
    largeFont.CreateFontIndirect(&lf);
    XSelect pen(pDC, linePen.GetSafeHandle());
    XSelect font(pDC, normalFont.GetSafeHandle());
    const COLORREF color = pDC->SetTextColor(textColor);
    int y = bar.top + top - unit.cy;
    for (int hour = static_cast<int>(firstHour); hour <= static_cast<int>(lastHour); ++hour) {
        const CRect box(bar.left + 5 * unit.cx, y, bar.right - 5 * unit.cy, y + h * rowsPerHour);
        // Ticks between the hours appear from three rows per hour upwards; with 30-minute rows
        // there are none.
        if (rowsPerHour > 2) {
            for (int row = 1; row < rowsPerHour; ++row)
                DrawLine(pDC, box.right - 18 * unit.cx, y + row * h, box.right, y + row * h);
        }
        y = box.bottom;
        DrawLine(pDC, box.left, y, box.right, y);
        DrawHourLabel(pDC, box, hour, hour == static_cast<int>(firstHour), largeFont);
    }
    pDC->SetTextColor(color);
    // Painted after the hours, to clear anything that reached above the first one, and then closed
    // off with its own lines.
    pDC->FillRect(CRect(bar.left, bar.top, bar.right, bar.top + top), &headerBrush);
    DrawLine(pDC, bar.left, bar.top + top - unit.cy, bar.right - 5 * unit.cx, bar.top + top - unit.cy);
    DrawLine(pDC, bar.right - unit.cx, bar.top, bar.right - unit.cx, bar.bottom);
}

// With one row per hour the label is a single text, such as 12 and the designator, or 3:00. With
// more rows the hour is printed large, with a small designator or 00 beside it. On a 12-hour
// clock, hour 0 and hour 12 both read 12 and 15 reads 3; the designator appears at 12 and at the
// first printed hour, which would otherwise not tell morning from afternoon.
void CLxPlannerPrintDay::DrawHourLabel(CDC* pDC, const CRect& box, int hour, BOOL first, CFont& largeFont)
{
    const BOOL twelveHour = !Is24HourClock();
    int label = hour;
    if (twelveHour && (hour == 0 || hour == 12))
        label = 12;
    else if (twelveHour && hour > 12)
        label = hour - 12;
    const CString designator = twelveHour ? GetLocaleTimeDesignator(hour < 12) : CString();
    const int rowsPerHour = 60 / GetStepMinutes();
    UINT format = DT_SINGLELINE | DT_RIGHT;
    CString text;
    CRect r = box;
    if (rowsPerHour == 1) {
        format |= DT_VCENTER;
        if (twelveHour && label == 12)
            text.Format(L"12 %s", designator.GetString());
        else
            text.Format(L"%2d:00", label);
        pDC->DrawText(text, r, format);
        return;
    }
    CRect minutes(box.right - 18 * unit.cx, box.top, box.right, box.top + captionHeight);
    text = (twelveHour && (label == 12 || first)) ? designator : CString(L"00");
    pDC->DrawText(text, minutes, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    XSelect font(pDC, largeFont.GetSafeHandle());
    // Leaves the rightmost 18 units to the small text, so the right-aligned hour ends just before
    // it.
    r.right = box.right - 18 * unit.cx;
    text.Format(L"%d", label);
    pDC->DrawText(text, r, format);
}

void CLxPlannerPrintDay::OnDrawHeader(CDC* pDC, const CRect& row)
{
    // A single day has no caption row, in line with AdjustRows, which reserves none for it.
    if (GetDaysCount() < 2 || cells.GetSize() == 0)
        return;
    OnFillArea(pDC, row, cells[0].Width());
    for (INT_PTR d = 0; d < cells.GetSize(); ++d) {
        const CRect box(cells[d].left, row.top, cells[d].right, row.bottom);
        OnDrawCaption(pDC, box, PlannerAddDays(intervalStart, static_cast<int>(d)), TRUE, TRUE, &headerBrush);
    }
}

void CLxPlannerPrintDay::OnDrawPageHeader(CDC* pDC)
{
    if (headerRect.IsRectEmpty())
        return;
    {
        XSelect brush(pDC, headerBrush.GetSafeHandle());
        XSelect pen(pDC, linePen.GetSafeHandle());
        pDC->Rectangle(headerRect);
    }
    const int mode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF color = pDC->SetTextColor(textColor);
    CRect box = headerRect;
    box.DeflateRect(4 * unit.cx, unit.cy);
    XSelect font(pDC, headerFont.GetSafeHandle());
    pDC->DrawText(FormatPrintDate(date, IsDayBeforeMonth() ? L"d MMMM yyyy" : L"MMMM d yyyy", 100), box, 0);
    // Measured while the header font is still selected, as the weekday goes below a line of that
    // height.
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    box.top += tm.tmHeight;
    LOGFONT lf = {};
    headerFont.GetLogFont(&lf);
    lf.lfHeight = lf.lfHeight * 2 / 3;
    lf.lfWeight = FW_NORMAL;
    // Declared before the XSelect that uses it: locals go in reverse order, so the font is
    // deselected before it is deleted.
    CFont weekdayFont;
    weekdayFont.CreateFontIndirect(&lf);
    XSelect weekday(pDC, weekdayFont.GetSafeHandle());
    pDC->DrawText(FormatPrintDate(date, L"dddd", 100), box, 0);
    pDC->SetTextColor(color);
    pDC->SetBkMode(mode);
}

// Fills the part of the bar that the appointment really takes, since its rectangle is rounded out
// to whole rows. The result is true when the times do not fall on row boundaries, so that the grid
// alone would not show them.
BOOL CLxPlannerPrintDay::DrawDurationBar(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStruct* piece,
                                         const CRect& bar)
{
    pDC->FillRect(bar, &whiteBrush);
    const CRect& first = cells[0];
    const COleDateTime& realStart = appointment->GetStart();
    const COleDateTime& realFinish = appointment->GetFinish();
    COleDateTime start = realStart;
    COleDateTime finish = realFinish;
    // An appointment over midnight is printed in two pieces, and each bar must show its own part:
    // border 1 runs from the start to midnight, border 2 from midnight to the finish.
    const BOOL crossing = !IsSameDay(start, finish);
    if (crossing && piece->GetBorder() == 1)
        finish = PlannerDateOnly(finish);
    else if (crossing && piece->GetBorder() == 2)
        start = PlannerDateOnly(finish);
    // Times are counted in rows, and si and ei are the rounded rows the rectangle spans. For 09:15
    // to 10:10 in 30-minute rows, sr is 18.5, er 20.33, si 18 and ei 21. In a bar 60 high each row
    // takes 20, so the fill begins 10 below the top and ends 13 above the bottom.
    const double step = GetStepMinutes();
    double sr = MinuteOfDay(start) / step;
    double er = (IsSameDay(start, finish) ? MinuteOfDay(finish) : 1440) / step;
    double si = std::floor(sr);
    double ei = std::ceil(er);
    const COLORREF own = appointment->GetDurationColor();
    const COLORREF color = own != 0xFF000000 ? own : lineColor;
    // Without a length there is nothing to fill, so a triangle at the top of the bar marks the
    // moment.
    if (realStart == realFinish) {
        CBrush brush(color);
        CPen pen(PS_SOLID, 0, color);
        XSelect selectBrush(pDC, brush.GetSafeHandle());
        XSelect selectPen(pDC, pen.GetSafeHandle());
        const POINT corners[3] = {{bar.left, bar.top}, {bar.right, bar.top}, {bar.right, bar.top + bar.Width()}};
        pDC->Polygon(corners, 3);
    } else if (ei > si) {
        const double p = bar.Height() / (ei - si);
        const CRect& r = piece->GetRect();
        CRect fill(bar.left, r.top + static_cast<int>((sr - si) * p), bar.right,
                   r.bottom - static_cast<int>(p * (ei - er)));
        fill.top = std::max(fill.top, first.top);
        fill.bottom = std::min(fill.bottom, first.bottom);
        if (fill.bottom > fill.top)
            pDC->FillSolidRect(fill, color);
    }
    // Both pieces thus give the same answer, which depends on the real start and not on the
    // minutes of the finish.
    if (crossing) {
        // Whole again: the real start, and the end of the start's day.
        sr = MinuteOfDay(realStart) / step;
        er = 1440 / step;
        si = std::floor(sr);
        ei = std::ceil(er);
    }
    return sr != si || er != ei;
}

// Needs at least one cell, whose top and bottom limit timed appointments to the grid; the cells of
// all days share these. Long appointments are drawn without bar or times.
void CLxPlannerPrintDay::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStruct* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece || cells.GetSize() == 0)
        return;
    const CRect& first = cells[0];
    const CRect& whole = piece->GetRect();
    CRect r = whole;
    const BOOL isLong = CLxPlannerManagerCtrl::IsLongAppointment(appointment);
    const BOOL zeroLength = !isLong && appointment->GetStart() == appointment->GetFinish();
    BOOL showTimes = FALSE;
    if (isLong) {
        r.DeflateRect(4 * unit.cx, 0);
    } else {
        r.top = std::max(r.top, first.top);
        r.bottom = std::min(r.bottom, first.bottom);
        const CRect bar(r.left, r.top, r.left + 6 * unit.cx, r.bottom);
        showTimes = DrawDurationBar(pDC, appointment, piece, bar);
        CPen pen(PS_SOLID, 0, lineColor);
        XSelect selectPen(pDC, pen.GetSafeHandle());
        pDC->MoveTo(bar.right, r.top);
        pDC->LineTo(bar.right, r.bottom);
        r.left = bar.right + unit.cx;
    }
    const COLORREF background = appointment->GetBackgroundColor();
    pDC->FillSolidRect(r, background != 0xFF000000 ? background : RGB(255, 255, 255));
    const COLORREF own = appointment->GetTextColor();
    const COLORREF oldText = pDC->SetTextColor(own != 0xFF000000 ? own : textColor);
    const CString& startText = appointment->GetStartText();
    const CString& finishText = appointment->GetFinishText();
    if (showTimes && !startText.IsEmpty()) {
        CString times = startText;
        // An appointment of no length prints its time once instead of the same time twice.
        if (!finishText.IsEmpty() && !zeroLength)
            times += L"-" + finishText;
        CRect box(r.left + 4 * unit.cx, r.top + unit.cy, r.right - unit.cx, r.bottom);
        pDC->DrawText(times, box, DT_NOPREFIX);
        // Moves past the times and one space, so that the description continues on the same line.
        r.left += pDC->GetTextExtent(times).cx + pDC->GetTextExtent(L" ").cx;
    }
    const CString description = appointment->GetDescription();
    if (!description.IsEmpty()) {
        const CSize size = pDC->GetTextExtent(description);
        CRect box = r;
        // A long appointment's text is centred if it fits. A timed one whose text does not fit
        // beside the times drops to the next line and gets the full width right of the bar back,
        // provided the height holds more than two lines: with text 20 high, more than 40.
        if (isLong && size.cx < r.Width()) {
            box.left = r.left + (r.Width() - size.cx) / 2;
        } else if (showTimes && r.Width() < size.cx + 4 * unit.cx && 2 * size.cy < r.Height()) {
            box.left = whole.left + 7 * unit.cx;
            box.OffsetRect(0, size.cy);
        }
        box = CRect(box.left + 4 * unit.cx, box.top + unit.cy, box.right - unit.cx, box.bottom);
        // DT_NOPREFIX prints an ampersand as it stands instead of underlining the next character.
        pDC->DrawText(description, box, DT_NOPREFIX);
    }
    pDC->SetTextColor(oldText);
    if (isLong) {
        DrawLongFrame(pDC, r, piece->GetBorder());
        return;
    }
    // Takes the bar back in, so that the frame encloses bar and text together; the hollow brush
    // keeps both visible.
    r.left = whole.left;
    CPen pen(PS_SOLID, 0, lineColor);
    XSelect selectPen(pDC, pen.GetSafeHandle());
    XSelect brush(pDC, ::GetStockObject(HOLLOW_BRUSH));
    pDC->Rectangle(r);
}
