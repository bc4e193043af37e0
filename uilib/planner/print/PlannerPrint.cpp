// CLxPlannerPrint: dates, fonts, page header and footer, captions and the printing of appointment pieces.
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrint.h"

#include "framework/ScreenDC.h"
#include "framework/View.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"

// Prints a planner's dates and appointments, sized for the printer. OnBeginPrinting copies dates,
// hours, appointments and the font from the control and scales the font; the first OnPrint then
// lays out header, footer, rows, columns and captions in that order, and later pages reuse the
// result. Rows, columns and appointment placement have empty bodies here and are left to
// overrides. Drawing relies on the pixel unit, fonts and rectangles set up in those steps, so it
// must come after them.
IMPLEMENT_DYNCREATE(CLxPlannerPrint, CObject)

namespace {

// a / b rounded to the nearest integer, halves away from zero.
int RoundedRatio(int a, int b)
{
    if (b == 0)
        return 1;
    const double value = static_cast<double>(a) / b;
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

CString FormatSystemDate(const COleDateTime& time, DWORD flags)
{
    // The zeroed buffer makes an unusable date come out as empty text; with no picture passed, the
    // flags and the user's locale choose the format.
    SYSTEMTIME st = {};
    WCHAR buffer[100] = {};
    if (time.GetAsSystemTime(st))
        ::GetDateFormatW(CLxLocaleScope::GetUserLocale(), flags, &st, nullptr, buffer, 100);
    return buffer;
}

CString FormatSystemTime(const COleDateTime& time, DWORD flags)
{
    SYSTEMTIME st = {};
    WCHAR buffer[100] = {};
    if (time.GetAsSystemTime(st))
        ::GetTimeFormatW(CLxLocaleScope::GetUserLocale(), flags, &st, nullptr, buffer, 100);
    return buffer;
}

} // namespace

CLxPlannerPrint::CLxPlannerPrint()
{
    whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    headerBrush.CreateSolidBrush(RGB(228, 228, 228));
    darkBrush.CreateSolidBrush(RGB(192, 192, 192));
    linePen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

CLxPlannerPrint::~CLxPlannerPrint()
{
    ReleaseAppointments();
}

// Recurrence clones belong to this list and are deleted; the other appointments stay alive and
// lose only their print data. This must run before the list is refilled, or the old clones would
// leak.
void CLxPlannerPrint::ReleaseAppointments()
{
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CLxAppointment* appointment = appointments[i];
        if (appointment->IsRecurrenceClone())
            delete appointment;
        else
            appointment->ResetPrintData();
    }
    appointments.RemoveAll();
}

void CLxPlannerPrint::SetCompressWeekend(BOOL) {}

BOOL CLxPlannerPrint::IsCompressWeekend() const
{
    return FALSE;
}

void CLxPlannerPrint::SetDrawTimeFinish(BOOL) {}

BOOL CLxPlannerPrint::IsDrawTimeFinish() const
{
    return TRUE;
}

void CLxPlannerPrint::OnPreparePrinting(CPrintInfo* info)
{
    if (!info)
        return;
    info->SetMinPage(1);
    info->SetMaxPage(1);
    info->m_pd.Flags |= PD_NOSELECTION | PD_NOPAGENUMS;
}

void CLxPlannerPrint::OnBeginPrinting(CDC* pDC, CPrintInfo* info, CLxPlannerManagerCtrl* control)
{
    if (!control || !control->GetSafeHwnd() || !info || !pDC || !pDC->GetSafeHdc())
        return;
    layoutNeeded = TRUE;
    date = control->GetDate();
    intervalStart = control->GetDateStart();
    intervalEnd = control->GetDateEnd();
    firstHour = static_cast<int>(control->viewFirstHour);
    lastHour = static_cast<int>(control->viewLastHour);
    SetDate(date);
    SetCompressWeekend(control->IsCompressWeekend());
    ReleaseAppointments();
    control->QueryAppointments(appointments, intervalStart, intervalEnd);

    LOGFONT lf = {};
    // A control without a font of its own (WM_GETFONT answers none) prints in the system's GUI font.
    auto controlFont = reinterpret_cast<HFONT>(control->SendMessage(WM_GETFONT));
    if (!controlFont || ::GetObjectW(controlFont, sizeof(lf), &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    const CScreenDC screen;
    const int screenX = ::GetDeviceCaps(screen, LOGPIXELSX);
    const int screenY = ::GetDeviceCaps(screen, LOGPIXELSY);
    const int printerX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int printerY = pDC->GetDeviceCaps(LOGPIXELSY);
    // Converts from screen to printer pixels: a height of -12 at 96 dpi becomes -75 at 600 dpi.
    // The sign survives, so a character height stays one.
    lf.lfHeight = ::MulDiv(lf.lfHeight, printerY, screenY);
    lf.lfWidth = ::MulDiv(lf.lfWidth, printerX, screenX);
    // The size of one screen pixel on the printer, 600 / 96 = 6.25 rounded to 6; margins and gaps
    // are multiples of it, so they grow with the resolution.
    unit = CSize(RoundedRatio(printerX, screenX), RoundedRatio(printerY, screenY));

    normalFont.DeleteObject();
    boldFont.DeleteObject();
    verticalFont.DeleteObject();
    normalFont.CreateFontIndirect(&lf);
    LOGFONT bold = lf;
    bold.lfWeight = FW_BOLD;
    boldFont.CreateFontIndirect(&bold);
    LOGFONT vertical = lf;
    // 900 tenths of a degree turn the text to read upwards; both angles are set alike, as GDI
    // expects in its default graphics mode.
    vertical.lfEscapement = vertical.lfOrientation = 900;
    verticalFont.CreateFontIndirect(&vertical);

    // An empty header or footer rectangle means that part is not drawn, so leftovers of an earlier
    // run are cleared.
    pageRect.SetRectEmpty();
    headerRect.SetRectEmpty();
    footerRect.SetRectEmpty();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Taken once per run, so the footers of all its pages show the same time.
    printTime.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
    pageNumber = 0;
}

void CLxPlannerPrint::OnPrint(CDC* pDC, CPrintInfo* info)
{
    if (!pDC || !pDC->GetSafeHdc() || !info)
        return;
    if (layoutNeeded) {
        AdjustLayout(pDC, info);
        layoutNeeded = FALSE;
    }
    pageNumber = static_cast<int>(info->m_nCurPage);
    OnDrawPageHeader(pDC);
    OnDrawPageFooter(pDC);
}

void CLxPlannerPrint::SetDrawPageHeader(BOOL draw)
{
    drawPageHeader = draw;
}

void CLxPlannerPrint::SetDrawPageFooter(BOOL draw)
{
    drawPageFooter = draw;
}

void CLxPlannerPrint::SetDate(const COleDateTime&) {}

void CLxPlannerPrint::GetCaptionFormatStrings(CStringArray&) {}

CString CLxPlannerPrint::GetPageHeaderText() const
{
    return CString();
}

void CLxPlannerPrint::AdjustLayout(CDC* pDC, CPrintInfo* info)
{
    // Header and footer take their strips from the full area before the rows get what is left.
    // With a unit of 6, the gap beside each strip is 36 printer pixels.
    pageRect = info->m_rectDraw;
    if (drawPageHeader) {
        AdjustPageHeader(pDC);
        if (!headerRect.IsRectEmpty())
            pageRect.top = headerRect.bottom + 6 * unit.cy;
    }
    if (drawPageFooter) {
        AdjustPageFooter(pDC);
        if (!footerRect.IsRectEmpty())
            pageRect.bottom = footerRect.top - 6 * unit.cy;
    }
    // Captions are measured in bold, and the font is still selected when AdjustCaptionFormat
    // compares text widths. A text height of 100 and a unit of 6 give a caption height of 124.
    XSelect font(pDC, boldFont.GetSafeHandle());
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    captionHeight = tm.tmHeight + 4 * unit.cy;
    pageRect.DeflateRect(unit.cx, unit.cy);
    AdjustRows(pDC, pageRect);
    // Old cells must go before AdjustColumns runs, and the new ones must be there before the
    // caption format is chosen by their widths.
    cells.RemoveAll();
    AdjustColumns();
    AdjustCaptionFormat(pDC);
    AdjustAppointments();
}

void CLxPlannerPrint::AdjustRows(CDC*, CRect&) {}

void CLxPlannerPrint::AdjustColumns() {}

void CLxPlannerPrint::AdjustAppointments() {}

void CLxPlannerPrint::AdjustPageHeader(CDC* pDC)
{
    LOGFONT lf = {};
    normalFont.GetLogFont(&lf);
    // The header font is three times the normal height, and the strip holds two of its lines plus
    // four units: 2 * 240 + 4 * 6 = 504.
    lf.lfHeight *= 3;
    lf.lfWeight = FW_BOLD;
    headerFont.DeleteObject();
    headerFont.CreateFontIndirect(&lf);
    XSelect font(pDC, headerFont.GetSafeHandle());
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    headerRect = pageRect;
    headerRect.bottom = headerRect.top + 2 * tm.tmHeight + 4 * unit.cy;
}

void CLxPlannerPrint::AdjustPageFooter(CDC* pDC)
{
    LOGFONT lf = {};
    normalFont.GetLogFont(&lf);
    footerFont.DeleteObject();
    footerFont.CreateFontIndirect(&lf);
    XSelect font(pDC, footerFont.GetSafeHandle());
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    footerRect = pageRect;
    footerRect.top = footerRect.bottom - (tm.tmHeight + 4 * unit.cy);
}

void CLxPlannerPrint::AdjustCaptionFormat(CDC* pDC)
{
    const int days = GetDaysCount();
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    // Takes the first format whose text fits the column on every day, so the order of the list is
    // the order of preference. If none fits, the last one stays; with no formats, captionFormat is
    // unchanged. A day without a cell counts as width 0.
    for (INT_PTR f = 0; f < formats.GetSize(); ++f) {
        captionFormat = formats[f];
        BOOL fits = TRUE;
        for (int j = 0; j < days && fits; ++j) {
            const CString text = FormatPrintDate(PlannerAddDays(intervalStart, j), captionFormat);
            const int width = j < cells.GetSize() ? cells[j].Width() : 0;
            fits = pDC->GetTextExtent(text).cx <= width;
        }
        if (fits)
            return;
    }
}

// With whole set, the piece must keep its full height and end above the area's bottom edge;
// otherwise 2 visible pixels are enough. For an area from 0 to 100, a piece from 80 to 100 passes
// only without whole, and one from 99 to 120 fails either way.
BOOL CLxPlannerPrint::IsPrintable(const CRect& r, const CRect& area, BOOL whole)
{
    CRect inside;
    inside.IntersectRect(&r, &area);
    if (whole)
        return inside.Height() == r.Height() && inside.bottom < area.bottom;
    return inside.Height() >= 2;
}

// Records for each appointment of the day whether its piece can be seen, for OnDrawAppointments to
// use later. A day for which IsNoDate holds selects the whole list.
void CLxPlannerPrint::CollectAppointmentsForDate(const COleDateTime& day, const CRect& area, BOOL whole)
{
    const BOOL all = IsNoDate(day);
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CLxAppointment* appointment = appointments[i];
        if (all || IsAppointmentOnDate(*appointment, day))
            appointment->SetPrintVisible(IsPrintable(appointment->GetPrintRect(day), area, whole), day);
    }
}

void CLxPlannerPrint::OnDrawPageHeader(CDC* pDC)
{
    if (headerRect.IsRectEmpty())
        return;
    {
        XSelect brush(pDC, headerBrush.GetSafeHandle());
        XSelect pen(pDC, linePen.GetSafeHandle());
        pDC->Rectangle(headerRect);
    }
    const CString text = GetPageHeaderText();
    if (!text.IsEmpty()) {
        XSelect font(pDC, headerFont.GetSafeHandle());
        const int mode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF color = pDC->SetTextColor(textColor);
        CRect box = headerRect;
        box.DeflateRect(4 * unit.cx, unit.cy);
        // Format 0 means top left with line breaks kept, so the header text may fill the two lines
        // the strip has room for.
        pDC->DrawText(text, box, 0);
        pDC->SetTextColor(color);
        pDC->SetBkMode(mode);
    }
    pDC->Draw3dRect(headerRect, lineColor, lineColor);
}

void CLxPlannerPrint::OnDrawPageFooter(CDC* pDC)
{
    if (footerRect.IsRectEmpty())
        return;
    XSelect font(pDC, footerFont.GetSafeHandle());
    const int mode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF color = pDC->SetTextColor(textColor);
    CRect box = footerRect;
    box.DeflateRect(0, unit.cy);
    const CString time =
        FormatSystemDate(printTime, DATE_SHORTDATE) + L" " + FormatSystemTime(printTime, TIME_NOSECONDS);
    pDC->DrawText(time, box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    CString number;
    number.Format(L"%d", pageNumber);
    pDC->DrawText(number, box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    pDC->SetTextColor(color);
    pDC->SetBkMode(mode);
}

void CLxPlannerPrint::OnPaint(CDC*) {}

// Draws the day's appointments marked visible and returns where the hidden ones lie: 1 for above
// the area, or when the area is all zero, 2 for the others, and 3 for both. When IsNoDate holds
// for the day, the marks are not consulted and the result is 0.
BYTE CLxPlannerPrint::OnDrawAppointments(CDC* pDC, const CRect& area, const COleDateTime& day)
{
    BYTE hidden = 0;
    const BOOL all = IsNoDate(day);
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CLxAppointment* appointment = appointments[i];
        if (!all) {
            if (!IsAppointmentOnDate(*appointment, day))
                continue;
            if (!appointment->IsPrintVisible(day)) {
                const CRect r = appointment->GetPrintRect(day);
                hidden |= (area == CRect(0, 0, 0, 0) || r.bottom <= area.top) ? 1 : 2;
                continue;
            }
        }
        // The appointment is given its printer only for the length of the drawing call and keeps
        // no pointer to it afterwards.
        appointment->SetPrinter(this);
        appointment->OnDrawInRect(pDC, lineColor, textColor, &unit, 0);
        appointment->SetPrinter(nullptr);
    }
    return hidden;
}

void CLxPlannerPrint::OnFillArea(CDC* pDC, const CRect& rect, int)
{
    pDC->FillRect(rect, &headerBrush);
}

void CLxPlannerPrint::OnDrawCaption(CDC* pDC, const CRect& rect, const COleDateTime& day, BOOL centre, BOOL line,
                                    CBrush* brush)
{
    OnDrawCaptionText(pDC, rect, FormatPrintDate(day, captionFormat), centre, line, brush);
}

void CLxPlannerPrint::OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, BOOL centre, BOOL line,
                                        CBrush* brush)
{
    if (brush)
        pDC->FillRect(rect, brush);
    CRect box = rect;
    box.DeflateRect(2 * unit.cx, 0);
    const COLORREF color = pDC->SetTextColor(textColor);
    const UINT single = DT_SINGLELINE | DT_VCENTER;
    const int feed = text.Find(L'\n');
    // In two-part mode the centre argument is ignored: Mon, a line feed and 12 put Mon at the left
    // and 12 in the middle. Text without a line feed goes to the left whole.
    if ((drawFlags & kPlannerPrintTwoPartCaptions) && feed >= 0) {
        pDC->DrawText(text.Left(feed), box, single | DT_LEFT);
        pDC->DrawText(text.Mid(feed + 1), box, single | DT_CENTER);
    } else if (drawFlags & kPlannerPrintTwoPartCaptions) {
        pDC->DrawText(text, box, single | DT_LEFT);
    } else {
        pDC->DrawText(text, box, single | (centre ? DT_CENTER : DT_RIGHT));
    }
    pDC->SetTextColor(color);
    if (line) {
        XSelect pen(pDC, linePen.GetSafeHandle());
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
    }
}

int CLxPlannerPrint::GetDaysCount() const
{
    // Both end days count, so a difference of 2 whole days gives 3.
    return PlannerWholeDays(intervalEnd - intervalStart) + 1;
}

int CLxPlannerPrint::GetHourCount() const
{
    return static_cast<int>(lastHour) - static_cast<int>(firstHour) + 1;
}

COleDateTime CLxPlannerPrint::GetWeekViewStart(const COleDateTime& day, int firstWeekday)
{
    return GetWeekStart(day, firstWeekday == 1 ? 2 : firstWeekday);
}

CString CLxPlannerPrint::FormatPrintDate(const COleDateTime& day, LPCWSTR picture, int bufferLength)
{
    SYSTEMTIME st = {};
    if (day.GetStatus() != COleDateTime::valid || !day.GetAsSystemTime(st))
        return CString();
    CString text;
    LPWSTR buffer = text.GetBuffer(bufferLength);
    // ReleaseBuffer measures the text up to its terminator, so this zero gives an empty string
    // when the formatting writes nothing.
    buffer[0] = 0;
    ::GetDateFormatW(CLxLocaleScope::GetUserLocale(), 0, &st, picture, buffer, bufferLength);
    text.ReleaseBuffer();
    return text;
}

void CLxPlannerPrint::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStruct* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece)
        return;
    CRect r = piece->GetRect();
    const DWORD border = piece->GetBorder();
    COleDateTime start = appointment->GetStart();
    COleDateTime finish = appointment->GetFinish();
    CString startText = appointment->GetStartText();
    CString finishText = appointment->GetFinishText();
    const BOOL isLong = appointment->IsAllDay() || appointment->IsLongerThanDay();
    const BOOL zeroLength = !isLong && start == finish;
    // A short appointment across midnight has its times cut at 00:00 of the finish day: 22:00 to
    // 02:00 reads 22:00 to 00:00 in the piece with border 1 and 00:00 to 02:00 in the one with
    // border 2. zeroLength is set before this, from the uncut times.
    if (!isLong && !IsSameDay(start, finish)) {
        if (border == 1) {
            finish = PlannerDateOnly(finish);
            finishText = FormatPlannerDateTime(finish, TIME_NOSECONDS, FALSE);
        } else if (border == 2) {
            start = PlannerDateOnly(finish);
            startText = FormatPlannerDateTime(start, TIME_NOSECONDS, FALSE);
        }
    }
    r.DeflateRect((isLong ? 3 : 5) * unit.cx, 0);
    const COLORREF background = appointment->GetBackgroundColor();
    // 0xFF000000 counts as no colour of its own: a long appointment is then filled white, a short
    // one is left unpainted, and the text falls back to textColor.
    if (background != 0xFF000000 || isLong)
        pDC->FillSolidRect(r, background != 0xFF000000 ? background : RGB(255, 255, 255));
    const COLORREF ownText = appointment->GetTextColor();
    const COLORREF oldText = pDC->SetTextColor(ownText != 0xFF000000 ? ownText : textColor);
    // DrawPieceTimes moves the left edge of r past the times it prints, so it must run before the
    // description box is built from r.
    if (isLong)
        DrawLongFrame(pDC, r, border);
    else if (!startText.IsEmpty())
        DrawPieceTimes(pDC, r, startText, finishText, zeroLength);
    const CString description = appointment->GetDescription();
    if (!description.IsEmpty()) {
        CRect box(r.left + 4 * unit.cx, r.top + unit.cy, r.right - unit.cx, r.bottom);
        const int width = pDC->GetTextExtent(description).cx;
        // A long appointment's text is centred if it fits: a width of 300 in a box of 400 moves
        // the left edge by 50.
        if (isLong && width < box.Width())
            box.left += (box.Width() - width) / 2;
        pDC->DrawText(description, box, DT_NOPREFIX);
    }
    pDC->SetTextColor(oldText);
}

void CLxPlannerPrint::DrawLongFrame(CDC* pDC, const CRect& r, DWORD border)
{
    CPen pen(PS_SOLID, 0, lineColor);
    XSelect selectPen(pDC, pen.GetSafeHandle());
    // Bit 1 closes the left side and bit 2 the right, so a side without its bit stays open. With
    // both, one rectangle does it, and the hollow brush keeps the fill already painted.
    if (border == 3) {
        XSelect brush(pDC, ::GetStockObject(HOLLOW_BRUSH));
        pDC->Rectangle(r);
        return;
    }
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right, r.top);
    pDC->MoveTo(r.left, r.bottom - unit.cy);
    pDC->LineTo(r.right, r.bottom - unit.cy);
    if (border & 1) {
        pDC->MoveTo(r.left, r.top);
        pDC->LineTo(r.left, r.bottom);
    }
    if (border & 2) {
        pDC->MoveTo(r.right - unit.cx, r.top);
        pDC->LineTo(r.right - unit.cx, r.bottom);
    }
}

void CLxPlannerPrint::DrawPieceTimes(CDC* pDC, CRect& r, const CString& startText, const CString& finishText,
                                     BOOL zeroLength)
{
    // One sample time sets the column width, so that right-aligned times line up from piece to
    // piece.
    const COleDateTime sample(2005, 1, 1, 23, 59, 0);
    const int w = pDC->GetTextExtent(sample.Format(Is24HourClock() ? L"%H:%M" : L"%H:%M%p")).cx;
    const int space = pDC->GetTextExtent(L" ").cx;
    // Times give way to the description in narrow pieces. With w = 100 and a space of 10, a width
    // of 450 prints both times and leaves 230; 350 prints the start only, since the remaining 240
    // is under 300; below 200 nothing is printed and r stays as it was.
    if (r.Width() < 2 * w)
        return;
    CRect box(r.left, r.top + unit.cy, r.left + w, r.bottom);
    pDC->DrawText(startText, box, DT_RIGHT | DT_NOPREFIX);
    r.left = box.right + space;
    if (r.Width() < 3 * w)
        return;
    box = CRect(r.left, r.top + unit.cy, r.left + w, r.bottom);
    // A zero-length appointment shows no finish time, but the column is still reserved, so its
    // description starts where the others do.
    if (!zeroLength)
        pDC->DrawText(finishText, box, DT_RIGHT | DT_NOPREFIX);
    r.left = box.right + space;
}
