// CLxPlannerPrintMonth: the month page's interval, header, day boxes, appointment lines and captions.
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrintMonth.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"

#include <set>

// Lays out and paints a calendar page from one rectangle per day. SetDate chooses the interval,
// AdjustRows takes the caption strips off the page, AdjustColumns fills cells with seven entries a
// week in date order, and AdjustAppointments gives an appointment a line in the cell of each day
// it falls on. OnPrint draws from that stored layout, so the layout steps must come before the
// drawing. The index of a cell is its day's offset from intervalStart, also where Saturday and
// Sunday share a column.
IMPLEMENT_DYNCREATE(CLxPlannerPrintMonth, CLxPlannerPrint)

namespace {

BOOL IsSameMonth(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth();
}

} // namespace

COleDateTime CLxPlannerPrintMonth::GetMonthWeekStart(const COleDateTime& day, int firstWeekday) const
{
    // With the weekend compressed, Saturday and Sunday share a column, so a week from Sunday would
    // tear them apart; starting on Monday keeps them next to each other.
    return GetWeekStart(day, firstWeekday == 1 && compressWeekend ? 2 : firstWeekday);
}

void CLxPlannerPrintMonth::SetDate(const COleDateTime& day)
{
    if (!IsNoDate(intervalStart) && !IsNoDate(intervalEnd) && GetDaysCount() >= 14)
        return;
    COleDateTime first;
    first.SetDate(day.GetYear(), day.GetMonth(), 1);
    intervalStart = GetMonthWeekStart(first, CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    intervalEnd = intervalStart + COleDateTimeSpan(34, 23, 59, 59);
}

void CLxPlannerPrintMonth::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

CString CLxPlannerPrintMonth::GetPageHeaderText() const
{
    const COleDateTimeSpan week(7, 0, 0, 0);
    COleDateTime s = intervalStart;
    // A first week in which the month changes is left out of the title, and so is such a last
    // week. An interval from 28 July to 31 August 2025 has its start moved to 4 August while its
    // end stays, and the title names August 2025 alone.
    if (!IsSameMonth(s + week, s))
        s += week;
    COleDateTime e = intervalEnd;
    if (!IsSameMonth(e - week, e))
        e -= week;
    CString text = FormatPrintDate(s, L"MMMM yyyy", 100);
    if (!IsSameMonth(s, e))
        text += L" -\r" + FormatPrintDate(e, L"MMMM yyyy", 100);
    return text;
}

void CLxPlannerPrintMonth::AdjustRows(CDC*, CRect& page)
{
    weekdayRowHeight = captionHeight;
    weekCaptionWidth = (drawFlags & kPlannerPrintWeekCaptions) ? captionHeight : 0;
    page.left += weekCaptionWidth;
    page.top += weekdayRowHeight;
}

void CLxPlannerPrintMonth::AdjustColumns()
{
    const CRect& page = pageRect;
    const int weeks = GetDaysCount() / 7;
    if (weeks <= 0)
        return;
    const int columns = compressWeekend ? 6 : 7;
    // Each cell gives up one unit to the rule beside it. Seven columns on a width of 700 with a
    // unit of 1 give cells 99 wide at 0, 100, 200 and so on; the last is stretched to the page
    // edge and takes up the remainder.
    const int cellWidth = RoundToInt(static_cast<double>(page.Width()) / columns) - unit.cx;
    const int cellHeight = RoundToInt(static_cast<double>(page.Height()) / weeks) - unit.cy;
    int firstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
    if (compressWeekend && firstDay == 0)
        firstDay = 1;
    for (int w = 0; w < weeks; ++w) {
        const int top = page.top + w * (cellHeight + unit.cy);
        CRect r(page.left, top, page.left + cellWidth, w == weeks - 1 ? page.bottom : top + cellHeight);
        const int weekTop = r.top;
        const int weekBottom = r.bottom;
        for (int d = 0; d < 7; ++d) {
            // While the weekend is compressed, k is -1 for Saturday and 0 for Sunday whatever day
            // the week starts on: with Monday first (1), d = 5 gives -1 and d = 6 gives 0.
            const int k = firstDay + d - 7;
            if (compressWeekend) {
                if (k == -1) {
                    r.bottom = r.top + cellHeight / 2;
                    if (d == 5)
                        r.right = page.right;
                } else if (k == 0) {
                    r.top = r.bottom + unit.cy;
                    r.bottom = weekBottom;
                } else {
                    r.top = weekTop;
                }
            } else if (d == 6) {
                r.right = page.right;
            }
            cells.Add(r);
            // Saturday does not move on to the next column, so that Sunday lands below it in the
            // other half of the box.
            if (!(compressWeekend && k == -1))
                r.OffsetRect(cellWidth + unit.cx, 0);
        }
    }
}

void CLxPlannerPrintMonth::AdjustAppointments()
{
    const int days = GetDaysCount();
    if (appointments.GetSize() == 0 || cells.GetSize() != days)
        return;
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i)
        appointments[i]->ResetPrintData();
    const int line = captionHeight + 2 * unit.cy;
    for (int d = 0; d < days; ++d) {
        const COleDateTime day = PlannerAddDays(intervalStart, d);
        const CRect& cell = cells[d];
        CRect r = cell;
        r.top += line;
        r.DeflateRect(unit.cx, 0);
        const BOOL sameRow = d == 0 || cell.top == cells[d - 1].top;
        std::set<int> used;
        for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
            CLxAppointment* appointment = appointments[i];
            if (!IsAppointmentOnDate(*appointment, day))
                continue;
            int number = 0;
            while (used.count(number))
                ++number;
            CRect a(r.left, r.top + number * line, r.right, r.top + number * line + captionHeight);
            if (d > 0 && sameRow && CLxPlannerManagerCtrl::IsLongAppointment(appointment) &&
                !appointment->GetPrintPieces().IsEmpty()) {
                const CRect before = appointment->GetPrintRect(PlannerAddDays(day, -1));
                if (!before.IsRectEmpty() && before.top != a.top) {
                    a.top = before.top;
                    a.bottom = before.bottom;
                }
            }
            appointment->SetPrintRect(a, day);
            used.insert((a.top - r.top) / line);
        }
        CollectAppointmentsForDate(day, r, TRUE);
    }
}

void CLxPlannerPrintMonth::OnPrint(CDC* pDC, CPrintInfo* info)
{
    CLxPlannerPrint::OnPrint(pDC, info);
    if (!pDC || !pDC->GetSafeHdc() || !info)
        return;
    const int mode = pDC->SetBkMode(TRANSPARENT);
    CRect frame = pageRect;
    if (weekCaptionWidth != 0)
        OnDrawWeekCaptions(pDC, CRect(pageRect.left - weekCaptionWidth, pageRect.top, pageRect.left, pageRect.bottom));
    {
        XSelect font(pDC, normalFont.GetSafeHandle());
        OnPaint(pDC);
        if (weekdayRowHeight != 0) {
            const CRect row(pageRect.left, pageRect.top - weekdayRowHeight, pageRect.right, pageRect.top);
            OnDrawHeader(pDC, row);
            frame.top = row.top;
        }
        OnDrawAppointments(pDC, CRect(), COleDateTime());
    }
    pDC->SetBkMode(mode);
    frame.InflateRect(unit.cx, unit.cy);
    XSelect pen(pDC, linePen.GetSafeHandle());
    XSelect brush(pDC, ::GetStockObject(HOLLOW_BRUSH));
    pDC->Rectangle(frame);
}

void CLxPlannerPrintMonth::DrawGridLines(CDC* pDC)
{
    const int weeks = static_cast<int>(cells.GetSize()) / 7;
    XSelect pen(pDC, linePen.GetSafeHandle());
    for (int i = 1; i < 7; ++i)
        DrawLine(pDC, cells[i].left - unit.cx, pageRect.top, cells[i].left - unit.cx, pageRect.bottom);
    for (int w = 0; w < weeks; ++w) {
        // The seventh cell of a week reaches the row's bottom in either layout: with a compressed
        // weekend, Saturday as the upper half is never the last cell, because the week does not
        // start on Sunday there.
        const int y = cells[7 * w + 6].bottom;
        DrawLine(pDC, pageRect.left, y, pageRect.right, y);
    }
    if (!compressWeekend)
        return;
    // Two neighbours with the same right edge are the stacked weekend pair. The index found in the
    // first week holds for the other weeks too, as the rows share one pattern.
    for (int i = 0; i < 6; ++i) {
        if (cells[i].right != cells[i + 1].right)
            continue;
        for (int w = 0; w < weeks; ++w) {
            const CRect& cell = cells[7 * w + i];
            DrawLine(pDC, cell.left, cell.bottom, cell.right, cell.bottom);
        }
        break;
    }
}

CString CLxPlannerPrintMonth::GetDayCaptionText(CDC* pDC, int index, const CRect& box) const
{
    const COleDateTime day = PlannerAddDays(intervalStart, index);
    const BOOL named = index == 0 || day.GetDay() == 1;
    if (!named)
        return FormatPrintDate(day, L"d");
    const BOOL newYear = day.GetMonth() == 1 && day.GetDay() == 1;
    const CString longMonth = IsDayBeforeMonth() ? L"d MMMM" : L"MMMM d";
    const CString shortMonth = IsDayBeforeMonth() ? L"d MMM" : L"MMM d";
    // Measured with the font selected in pDC at this moment, so the caption font must be in place
    // before the call, as it is in OnPaint.
    auto fits = [&](const CString& text) { return pDC->GetTextExtent(text).cx <= box.Width() - 4; };
    // One-part captions try the long month and fall back to the short one unchecked. Two-part
    // captions start from the short month and drop the year, then the month, with the bare day as
    // the last resort. On 1 January the year is added, as in January 1 2025 or Jan 1 25.
    if (!(drawFlags & kPlannerPrintTwoPartCaptions)) {
        const CString text = FormatPrintDate(day, longMonth + (newYear ? L" yyyy" : L""));
        return fits(text) ? text : FormatPrintDate(day, shortMonth + (newYear ? L" yy" : L""));
    }
    CString text = FormatPrintDate(day, shortMonth + (newYear ? L" yy" : L""));
    if (fits(text))
        return text;
    if (newYear) {
        text = FormatPrintDate(day, shortMonth);
        if (fits(text))
            return text;
    }
    return FormatPrintDate(day, L"d");
}

void CLxPlannerPrintMonth::OnPaint(CDC* pDC)
{
    if (cells.GetSize() == 0 || cells.GetSize() % 7 != 0)
        return;
    DrawGridLines(pDC);
    XSelect bold(pDC, (drawFlags & kPlannerPrintBoldCaptions) ? boldFont.GetSafeHandle() : nullptr);
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        const CRect& cell = cells[i];
        if (cell.Height() + 2 * unit.cy < captionHeight)
            continue;
        const CRect box(cell.left, cell.top, cell.right, cell.top + captionHeight + unit.cy);
        const COleDateTime day = PlannerAddDays(intervalStart, static_cast<int>(i));
        CBrush* brush = IsSameMonth(day, date) ? &headerBrush : &darkBrush;
        OnDrawCaptionText(pDC, box, GetDayCaptionText(pDC, static_cast<int>(i), box), FALSE, TRUE, brush);
    }
}

void CLxPlannerPrintMonth::OnDrawHeader(CDC* pDC, const CRect& row)
{
    if (cells.GetSize() == 0)
        return;
    const int width = cells[0].Width();
    OnFillArea(pDC, row, width);
    COleDateTime day = GetMonthWeekStart(date, CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    const int columns = compressWeekend ? 6 : 7;
    CRect box(row.left, row.top, row.left + width, row.bottom);
    for (int c = 0; c < columns; ++c) {
        CString text;
        // COleDateTime counts Sunday as 1 and Saturday as 7. The shared column gets both names and
        // the date moves on by two days, so six columns cover the whole week.
        if (compressWeekend && day.GetDayOfWeek() == 7) {
            text = FormatPrintDate(day, L"ddd") + L"/" + FormatPrintDate(PlannerAddDays(day, 1), L"ddd");
            day = PlannerAddDays(day, 2);
        } else {
            text = FormatPrintDate(day, captionFormat);
            day = PlannerAddDays(day, 1);
        }
        OnDrawCaptionText(pDC, box, text, TRUE, TRUE, &headerBrush);
        box.OffsetRect(width + unit.cx, 0);
    }
}

void CLxPlannerPrintMonth::OnDrawWeekCaptions(CDC* pDC, const CRect& column)
{
    if (column.IsRectEmpty() || cells.GetSize() < 7)
        return;
    const int h = captionHeight;
    CString monthPart = L"MMM";
    CString separator = L" ";
    {
        XSelect font(pDC, normalFont.GetSafeHandle());
        const int sample = pDC->GetTextExtent(L"AAA 00 - AAA 00").cx;
        // The text is turned upwards, so its width is held against the cell's height: a sample of
        // 80 needs 120 of room, otherwise the month shrinks to its short picture and the locale's
        // date separator is used.
        if (1.5 * sample > cells[0].bottom - (cells[0].top + h + unit.cy)) {
            monthPart = L"M";
            separator = GetLocaleDateSeparator();
        }
    }
    // Within one month, entry 0 formats the first day and entry 1 the last; entry 2 serves both
    // when the months differ. This gives 3 - 9 Feb or Feb 3 - 9, but Jan 27 - Feb 2.
    CString formats[3];
    if (IsDayBeforeMonth()) {
        formats[0] = L"d";
        formats[1] = formats[2] = L"d" + separator + monthPart;
    } else {
        formats[0] = formats[2] = monthPart + separator + L"d";
        formats[1] = L"d";
    }
    const COLORREF color = pDC->SetTextColor(textColor);
    XSelect font(pDC, verticalFont.GetSafeHandle());
    XSelect pen(pDC, linePen.GetSafeHandle());
    COleDateTime first = intervalStart;
    COleDateTime last = PlannerAddDays(intervalStart, 6);
    // When the week starts with the halved Saturday and Sunday, the third cell is the first of
    // full height, and the strip is measured on that one.
    const int shift = (compressWeekend && cells[0].top != cells[1].top) ? 2 : 0;
    const int weeks = static_cast<int>(cells.GetSize()) / 7;
    for (int w = 0; w < weeks; ++w, first = PlannerAddDays(first, 7), last = PlannerAddDays(last, 7)) {
        const CRect& cell = cells[std::min(7 * w + shift, static_cast<int>(cells.GetSize()) - 1)];
        CRect b(column.left - unit.cy, cell.top + h + unit.cy, column.right, cell.bottom);
        if (b.top >= b.bottom)
            continue;
        pDC->FillRect(b, &headerBrush);
        const POINT sides[4] = {{b.right, b.top}, {b.left, b.top}, {b.left, b.bottom}, {b.right, b.bottom}};
        pDC->Polyline(sides, 4);
        b.DeflateRect(unit.cx, unit.cy);
        const CString text = IsSameMonth(first, last)
                                 ? FormatPrintDate(first, formats[0]) + L" - " + FormatPrintDate(last, formats[1])
                                 : FormatPrintDate(first, formats[2]) + L" - " + FormatPrintDate(last, formats[2]);
        const CSize extent = pDC->GetTextExtent(text);
        // Text shorter than the box is centred along it: with a height of 200, a text of 120 and a
        // unit of 2 it starts 41 above the bottom.
        const int y = extent.cx < b.Height() ? b.bottom - (b.Height() - extent.cx + unit.cy) / 2 : b.bottom;
        // The rectangle runs upwards with the text; a caption longer than its box is cut there.
        CRect place(b.left + (b.Width() - extent.cy + unit.cx) / 2, y, b.right, b.top);
        pDC->DrawText(text, place, DT_SINGLELINE);
    }
    pDC->SetTextColor(color);
}
