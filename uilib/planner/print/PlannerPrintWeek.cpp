// CLxPlannerPrintWeek: the week's interval, header, six boxes and one line per appointment.
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrintWeek.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"

// Fits a week into two columns of three boxes and prints one line per appointment and day. SetDate
// fixes the seven days, and AdjustColumns turns the page into cells in the same order, so the
// index of a cell is also its day's offset from intervalStart. AdjustAppointments and OnPaint both
// do nothing unless there are exactly seven cells. OnPrint runs the base class first, then paints
// captions, rules and appointments, and draws the frame last.
IMPLEMENT_DYNCREATE(CLxPlannerPrintWeek, CLxPlannerPrint)

namespace {

constexpr int kWeekDays = 7;

} // namespace

void CLxPlannerPrintWeek::SetDate(const COleDateTime& day)
{
    intervalStart = GetWeekViewStart(PlannerDateOnly(day), CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    intervalEnd = intervalStart + COleDateTimeSpan(6, 23, 59, 59);
}

CString CLxPlannerPrintWeek::GetPageHeaderText() const
{
    const LPCWSTR picture = IsDayBeforeMonth() ? L"d MMMM yyyy" : L"MMMM d yyyy";
    return FormatPrintDate(intervalStart, picture, 100) + L" -\r" + FormatPrintDate(intervalEnd, picture, 100);
}

void CLxPlannerPrintWeek::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    // Each list runs from the longest picture to the shortest; the line break in the two-part ones
    // parts the day number from the weekday name.
    if (drawFlags & kPlannerPrintTwoPartCaptions) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (IsDayBeforeMonth()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"ddd d");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"ddd d");
    }
}

void CLxPlannerPrintWeek::AdjustColumns()
{
    const CRect& page = pageRect;
    const int columnWidth = page.Width() / 2;
    const int boxHeight = page.Height() / 3;
    CRect r(page.left, page.top, page.left + columnWidth, page.top + boxHeight);
    int firstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
    if (firstDay == 0)
        firstDay = 1;
    for (int i = 0; i < 6; ++i) {
        // The third box takes what rounding and gaps leave: on a height of 300 with a unit of 1,
        // the left boxes are 0 to 100, 101 to 201 and 202 to 300.
        if (i == 2)
            r.bottom = page.bottom;
        if (i == 3)
            r = CRect(page.left + columnWidth + unit.cx, page.top, page.right, page.top + boxHeight);
        // True for Saturday's box, once per page: with Monday first (1) at i = 5, with Saturday
        // first (6) at i = 0. A Sunday start was moved to Monday above, so one box is always
        // halved and six boxes give seven cells.
        if (firstDay + i - 7 == -1) {
            const int middle = r.top + r.Height() / 2;
            cells.Add(CRect(r.left, r.top, r.right, middle));
            cells.Add(CRect(r.left, middle + unit.cy, r.right, r.bottom));
        } else {
            cells.Add(r);
        }
        r.OffsetRect(0, boxHeight + unit.cy);
    }
}

void CLxPlannerPrintWeek::AdjustAppointments()
{
    if (appointments.GetSize() == 0 || cells.GetSize() != kWeekDays)
        return;
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i)
        appointments[i]->ResetPrintData();
    const int line = captionHeight + 2 * unit.cy;
    for (int d = 0; d < kWeekDays; ++d) {
        const COleDateTime day = PlannerAddDays(intervalStart, d);
        CRect r = cells[d];
        r.top += line;
        r.DeflateRect(unit.cx, 0);
        // k counts only the appointments of this day, so the lines have no gaps; an appointment
        // over several days may stand on a different line in each.
        int k = 0;
        for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
            if (!IsAppointmentOnDate(*appointments[i], day))
                continue;
            const int top = r.top + k * line;
            appointments[i]->SetPrintRect(CRect(r.left, top, r.right, top + captionHeight), day);
            ++k;
        }
        CollectAppointmentsForDate(day, r, TRUE);
    }
}

void CLxPlannerPrintWeek::OnPaint(CDC* pDC)
{
    if (cells.GetSize() != kWeekDays)
        return;
    {
        XSelect bold(pDC, (drawFlags & kPlannerPrintBoldCaptions) ? boldFont.GetSafeHandle() : nullptr);
        for (int d = 0; d < kWeekDays; ++d) {
            const CRect& cell = cells[d];
            OnDrawCaption(pDC, CRect(cell.left, cell.top, cell.right, cell.top + captionHeight),
                          PlannerAddDays(intervalStart, d), FALSE, TRUE, &headerBrush);
        }
    }
    XSelect pen(pDC, linePen.GetSafeHandle());
    pDC->MoveTo(cells[0].right, pageRect.top);
    pDC->LineTo(cells[0].right, pageRect.bottom);
    // These rules go into the one-unit gap that AdjustColumns left above a cell; the top cell of
    // each column needs none.
    for (int d = 1; d < kWeekDays; ++d) {
        const CRect& cell = cells[d];
        if (cell.top == pageRect.top)
            continue;
        pDC->MoveTo(cell.left, cell.top - unit.cy);
        pDC->LineTo(cell.right, cell.top - unit.cy);
    }
}

void CLxPlannerPrintWeek::OnPrint(CDC* pDC, CPrintInfo* info)
{
    CLxPlannerPrint::OnPrint(pDC, info);
    if (!pDC || !pDC->GetSafeHdc() || !info)
        return;
    const int mode = pDC->SetBkMode(TRANSPARENT);
    {
        XSelect font(pDC, normalFont.GetSafeHandle());
        OnPaint(pDC);
        OnDrawAppointments(pDC, CRect(), COleDateTime());
    }
    pDC->SetBkMode(mode);
    CRect frame = pageRect;
    frame.InflateRect(unit.cx, unit.cy);
    XSelect pen(pDC, linePen.GetSafeHandle());
    // Rectangle fills its inside with the selected brush; the hollow one keeps what was just drawn
    // visible.
    XSelect brush(pDC, ::GetStockObject(HOLLOW_BRUSH));
    pDC->Rectangle(frame);
}
