// CLxCalendar: layout of months, cells, captions and the Today button, and painting.
#include "framework/Pch.h"
#include "uilib/calendar/Calendar.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Computes where months, day cells, captions and the Today button go, and paints them.
// RecalcLayout measures the fonts and stores cell size, month size and month count; the rectangle
// helpers work from those members, so it must run before they give useful results. OnDraw fetches
// the colours, then draws the months that touch the clip box and the arrows on top. Each month
// takes its cells from GetMonthDayRects and asks HitTestDay which date a cell holds. Throughout, a
// valid date with the value 0.0 means that no date is set.
BOOL IsEmptyCalendarDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// A colour of -1 means not set. Calls can be nested to give a chain, as the caption text does: its
// own colour, then the normal text colour, then the window text colour.
COLORREF Pick(COLORREF color, COLORREF fallback)
{
    return color != (COLORREF)-1 ? color : fallback;
}

// The entries of the calendar colour record, in their order: caption face, caption text, selected face, selected
// text, today frame, background, text, inactive text, lines.
struct CalendarPalette {
    // The record's field names do not match their use here: captionFace, for example, holds the
    // face of a selected day. Painting code should go through this palette rather than read the
    // record.
    explicit CalendarPalette(const DIRU_CALENDAR_THEME_COLORS& c)
        : clrCaption(c.face), clrCaptionText(c.text), clrSelected(c.captionFace), clrSelectedText(c.captionText),
          clrTodayBorder(c.todayMarker), clrBackground(c.selectedFace), clrText(c.selectedText),
          clrInactiveText(c.otherMonthFace), clrLine(c.otherMonthText)
    {
    }
    COLORREF clrCaption, clrCaptionText, clrSelected, clrSelectedText, clrTodayBorder, clrBackground, clrText,
        clrInactiveText, clrLine;
};

} // namespace

// Returns the font that was selected before, so the caller can put it back.
CFont* CLxCalendar::SelectFont(CDC* pDC, BOOL bold)
{
    // A handle destroyed behind the control's back is dropped.
    if (font != nullptr && ::GetObjectType(font) != OBJ_FONT)
        font = nullptr;
    if (!bold)
        return pDC->SelectObject(font != nullptr ? CFont::FromHandle(font) : &g_globalUiData.regularFont);
    // The bold font is made on first need from the control's own font and then kept. As long as
    // boldFont has a handle it is not rebuilt, so code that changes the font must delete it too.
    if (font != nullptr && boldFont.GetSafeHandle() == nullptr) {
        LOGFONT logFont = {};
        if (::GetObjectW(font, sizeof(logFont), &logFont) != 0) {
            logFont.lfWeight = FW_BOLD;
            boldFont.CreateFontIndirect(&logFont);
        }
    }
    return pDC->SelectObject(boldFont.GetSafeHandle() != nullptr ? &boldFont : &g_globalUiData.boldFont);
}

// Places the button at the bottom centre and cuts its strip off the area, which the caller then
// fills with months. With text 40 by 16, horzMargin 10, vertMargin 4 and an area 200 by 200, the
// button is 60 by 24 at (70, 170) and the area's bottom becomes 168. Without a button, or with it
// hidden, the area is left whole. The text is measured in the font already selected into the DC.
void CLxCalendar::LayoutTodayButton(CDC& dc, CRect& area)
{
    if (todayButton.GetSafeHwnd() == nullptr)
        return;
    if (!showTodayButton) {
        todayButton.ShowWindow(SW_HIDE);
        todayButton.EnableWindow(FALSE);
        return;
    }
    todayButton.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
    CString text;
    todayButton.GetWindowText(text);
    const CSize extent = dc.GetTextExtent(text);
    const CSize size(extent.cx + 2 * horzMargin, extent.cy + 8);
    const int left = area.left + (area.Width() - size.cx) / 2;
    const int top = area.bottom - size.cy - 4 - vertMargin / 2;
    todayButton.SetWindowPos(nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    area.bottom -= size.cy + 8;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // The button works only while the current time lies within the allowed range, both ends
    // included.
    todayButton.EnableWindow(IsWindowEnabled() && !(now < minDate) && !(now > maxDate));
}

void CLxCalendar::BuildWeekdayNames(CDC& dc)
{
    CLxLocaleScope scope(keepRuntimeLocale);
    COleDateTime day = COleDateTime::GetCurrentTime();
    for (int k = 0; k < 7; ++k) {
        // GetDayOfWeek counts from 1 for Sunday, firstDayOfWeek from 0. With firstDayOfWeek 1,
        // column 0 looks for 2, Monday, and column 6 for 1, Sunday. The day carries over between
        // columns, so after the first search each takes one step.
        while (day.GetDayOfWeek() != (k + firstDayOfWeek) % 7 + 1)
            day += COleDateTimeSpan(1, 0, 0, 0);
        CString name = day.Format(L"%a");
        if (name.GetLength() > weekdayNameLength)
            name = name.Left(weekdayNameLength);
        weekdayNames.SetAtGrow(k, name);
    }
    (void)dc;
}

void CLxCalendar::RecalcLayout(BOOL redraw)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL visible = IsWindowVisible();
    // Only a visible window has its drawing switched off: switching it on again would mark a
    // hidden window as visible. A return added between here and the end would leave drawing off.
    if (visible)
        SetRedraw(FALSE);
    CClientDC dc(this);
    CFont* oldFont = SelectFont(&dc, FALSE);
    CRect area;
    GetClientRect(area);
    // This comes before the measuring because the rows of months are counted from the area that is
    // left.
    LayoutTodayButton(dc, area);
    monthsRect = area;

    // The widest and tallest digit set the cell size, so every day number fits in any font.
    CSize digit(0, 0);
    for (int d = 0; d <= 9; ++d) {
        CString text;
        text.Format(L"%d", d);
        const CSize extent = dc.GetTextExtent(text);
        digit.cx = std::max<int>(digit.cx, extent.cx);
        digit.cy = std::max<int>(digit.cy, extent.cy);
    }
    dc.SelectObject(&g_globalUiData.smallFont);
    BuildWeekdayNames(dc);
    leftColumnWidth = dc.GetTextExtent(L"99").cx + digit.cx;
    rightMargin = 2 * digit.cx + 2;
    cellWidth = horzMargin + 2 * digit.cx;
    cellHeight = digit.cy + vertMargin;
    // Longer weekday names can be wider than two digits, so the cell grows to the widest of them.
    if (weekdayNameLength > 2 || popupMode) {
        SelectFont(&dc, FALSE);
        for (int k = 0; k < 7; ++k)
            cellWidth = std::max<int>(cellWidth, dc.GetTextExtent(weekdayNames[k]).cx + horzMargin / 4);
    }
    if (singleMonthMode) {
        // Cells grow by half but no further than the window allows. A width of 20 would become 30;
        // with 200 pixels of area, side margins of 5, a left column of 20 and a right margin of
        // 16, the limit is 154 / 7 = 22.
        cellWidth =
            std::min<int>(cellWidth * 3 / 2, (area.Width() - 2 * popupHorzMargin - leftColumnWidth - rightMargin) / 7);
        cellHeight = std::min<int>(cellHeight * 3 / 2, (area.Height() - 2 * popupVertMargin) / 8);
    }
    // Eight rows are the caption, the weekday names and six weeks of days.
    monthHeight = 3 * vertMargin + 8 * cellHeight;
    monthWidth = 7 * cellWidth + leftColumnWidth + rightMargin;
    // At least one month is shown however small the window is. An area 500 by 300 with months of
    // 160 by 140 gives 3 columns and 2 rows, so 6 months.
    columnCount = singleMonthMode || monthWidth <= 0 ? 1 : std::max<int>(1, area.Width() / monthWidth);
    const int rows = singleMonthMode || monthHeight <= 0 ? 1 : std::max<int>(1, area.Height() / monthHeight);
    monthCount = columnCount * rows;
    dc.SelectObject(oldFont);
    if (showTodayButton && todayButton.GetSafeHwnd() != nullptr)
        todayButton.ShowWindow(SW_SHOWNOACTIVATE);

    CRect first, topRight;
    GetMonthRect(0, first);
    GetMonthRect(columnCount - 1, topRight);
    prevButtonRect.SetRect(first.left, first.top, first.left + cellWidth, first.top + cellHeight + vertMargin);
    nextButtonRect.SetRect(topRight.right - cellWidth, topRight.top, topRight.right,
                           topRight.top + cellHeight + vertMargin);
    // The range runs from the first day of the first month to the last second of the last one. It
    // depends on monthCount, so it is set after the grid; an end that is not a valid date becomes
    // the calendar's maximum.
    firstDisplayed = COleDateTime(firstYear, firstMonth, 1, 0, 0, 0);
    const COleDateTime last = GetMonthDate(monthCount - 1);
    lastDisplayed = LxMakeCalendarDate(last.GetYear(), last.GetMonth(), GetDaysInMonth(last.GetMonth(), last.GetYear()),
                                       23, 59, 59);
    if (lastDisplayed.GetStatus() != COleDateTime::valid)
        lastDisplayed = LxCalendarMaxDate();
    if (scrolling && !selection.empty())
        FollowScroll();
    ComputeWeekNumbers();
    if (visible) {
        SetRedraw(TRUE);
        // The calendar does not clip its children, so the invalidation takes in the moved Today button too.
        if (redraw)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CLxCalendar::ComputeWeekNumbers()
{
    weekNumbers.RemoveAll();
    if (!showWeekNumbers)
        return;
    for (int i = 0; i < monthCount; ++i) {
        const COleDateTime firstDay = GetMonthDate(i);
        // Each month is numbered from 1 January of its own year.
        const COleDateTime newYear(firstDay.GetYear(), 1, 1, 0, 0, 0);
        const int j = newYear.GetDayOfWeek();
        // p is the number of days by which 1 January follows the start of its week. Under rule 1
        // any such gap means that week is not week 1; under rule 2 it must be more than three
        // days.
        const int p = (j - firstDayOfWeek + 6) % 7;
        const int adjust = firstWeekRule == 1 ? (p != 0) : firstWeekRule == 2 ? (p > 3) : 0;
        const int a = (j + 6 - firstDayOfWeek) % 7 + 1;
        const int b = (firstDay.GetDayOfWeek() + 6 - firstDayOfWeek) % 7 + 1;
        const int d = firstDay.GetDayOfYear();
        // a and b are the places of 1 January and of the month's first day in their weeks, from 1
        // to 7. With Monday first, rule 2 and a leap year that starts on a Monday, 1 March is day
        // 61 and a Friday: a is 1, b is 5, and (61 - 4) / 7 + 1 gives 9. DrawWeekNumbers handles a
        // result of 0.
        weekNumbers.Add((d - (b - a)) / 7 + 1 - adjust);
    }
}

BOOL CLxCalendar::GetMonthRect(int index, CRect& rect) const
{
    rect.SetRectEmpty();
    if (index < 0 || index >= monthCount || columnCount <= 0 || GetSafeHwnd() == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(client);
    // Months fill the grid row by row; spare width is split between the two sides, spare height
    // stays at the bottom. With 3 columns, index 4 is the second month of the second row.
    const int x0 = std::max<int>(0, (client.Width() - monthWidth * columnCount) / 2);
    const int left = client.left + x0 + (index % columnCount) * monthWidth;
    const int top = client.top + (index / columnCount) * monthHeight;
    rect.SetRect(left, top, left + monthWidth, top + monthHeight);
    return TRUE;
}

COleDateTime CLxCalendar::GetMonthDate(int index) const
{
    // Counting in whole months carries over year ends: from November, index 3 gives 10 + 3 = 13,
    // which is February of the next year. The result can be invalid at the end of the calendar, so
    // OnDraw checks its status.
    const int months = firstYear * 12 + firstMonth - 1 + index;
    return LxMakeCalendarDate(months / 12, months % 12 + 1, 1);
}

// Returns -1 for a month that is not on display, even if some of its days show in the grid of a
// neighbour.
int CLxCalendar::GetMonthIndex(int year, int month) const
{
    const int index = (year * 12 + month - 1) - (firstYear * 12 + firstMonth - 1);
    return index >= 0 && index < monthCount ? index : -1;
}

int CLxCalendar::GetMonthRectByDate(int year, int month, CRect& rect) const
{
    const int index = GetMonthIndex(year, month);
    if (index < 0 || !GetMonthRect(index, rect)) {
        rect.SetRectEmpty();
        return -1;
    }
    return index;
}

CRect CLxCalendar::GetCaptionRect(const CRect& month) const
{
    // Both modes keep the same bottom edge, since only the other sides are adjusted. The weekday
    // row, the week numbers and the separator line are all placed from it.
    CRect caption(month.left, month.top, month.right, month.top + cellHeight + vertMargin);
    if (!singleMonthMode) {
        caption.DeflateRect(1, 0);
        caption.top += 1;
    } else {
        CRect client;
        GetClientRect(client);
        caption.left = client.left + popupHorzMargin;
        caption.right = client.right - popupHorzMargin;
        caption.top += popupVertMargin;
    }
    return caption;
}

CRect CLxCalendar::GetWeekdayCell(const CRect& month, int column) const
{
    const int dayLeft = month.left + leftColumnWidth;
    const int top = GetCaptionRect(month).bottom;
    return CRect(dayLeft - 1 + column * cellWidth, top, dayLeft - 1 + (column + 1) * cellWidth, top + 1 + cellHeight);
}

CRect CLxCalendar::GetWeekNumberCell(const CRect& month, int row) const
{
    const int dayLeft = month.left + leftColumnWidth;
    const int top = GetCaptionRect(month).bottom + 1 + cellHeight + vertMargin + row * cellHeight;
    // Row 0 lines up with the first row of days, one pixel lower. Outside single-month mode the
    // cell stops 4 pixels short of the days, leaving space for the vertical line.
    return CRect(dayLeft - cellWidth, top, singleMonthMode ? dayLeft : dayLeft - 4, top + cellHeight);
}

void CLxCalendar::GetMonthDayRects(int index, CRect cells[42], int& firstColumn, int& prevMonthDays) const
{
    const COleDateTime first = GetMonthDate(index);
    const int length = GetDaysInMonth(first.GetMonth(), first.GetYear());
    // The number of empty places before day 1. With Monday first and a month that starts on a
    // Wednesday, (4 - 1 + 6) % 7 is 2, so day 1 is in cell 2.
    firstColumn = (first.GetDayOfWeek() - firstDayOfWeek + 6) % 7;
    prevMonthDays = 0;
    if (index == 0)
        prevMonthDays = first.GetMonth() == 1 ? 31 : GetDaysInMonth(first.GetMonth() - 1, first.GetYear());
    CRect month;
    GetMonthRect(index, month);
    const int dayLeft = month.left + leftColumnWidth;
    const int top = month.top + 2 * cellHeight + 2 * vertMargin;
    for (int n = 0; n < 42; ++n) {
        const int day = n + 1 - firstColumn;
        // Days of the month before appear only in the first month shown and days of the month
        // after only in the last. Elsewhere those cells stay empty, so no date is shown twice;
        // painting skips empty cells.
        if ((day < 1 && index != 0) || (day > length && index != monthCount - 1)) {
            cells[n].SetRectEmpty();
            continue;
        }
        const int left = dayLeft + (n % 7) * cellWidth;
        const int cellTop = top + (n / 7) * cellHeight;
        cells[n].SetRect(left, cellTop, left + cellWidth, cellTop + cellHeight);
    }
}

// Finds a day only in its own month's grid. A day seen merely as a leading or trailing day of a
// neighbour gives FALSE.
BOOL CLxCalendar::GetDayRect(int year, int month, int day, CRect& rect) const
{
    const int index = GetMonthIndex(year, month);
    if (index < 0)
        return FALSE;
    CRect cells[42];
    int firstColumn = 0, prevDays = 0;
    GetMonthDayRects(index, cells, firstColumn, prevDays);
    const int n = day - 1 + firstColumn;
    if (n < 0 || n > 41)
        return FALSE;
    rect = cells[n];
    return TRUE;
}

void CLxCalendar::RedrawDay(const COleDateTime& day)
{
    CRect rect;
    if (GetSafeHwnd() == nullptr || !GetDayRect(day.GetYear(), day.GetMonth(), day.GetDay(), rect))
        return;
    rect.InflateRect(3, 3);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Painting ----

void CLxCalendar::OnDraw(CDC* pDC)
{
    // The record is reset and filled again for each paint, and the drawing methods read it from
    // the member. It must be filled before any of them runs.
    colors = DIRU_CALENDAR_THEME_COLORS();
    CLxVisualManager::GetInstance()->GetCalendarColors(this, colors);
    const CalendarPalette palette(colors);
    CLxMemDC memDC(*pDC, this);
    CDC* dc = &memDC.GetDC();
    CRect client;
    GetClientRect(client);
    if (palette.clrBackground != (COLORREF)-1)
        dc->FillSolidRect(client, palette.clrBackground);
    else
        dc->FillRect(client, &g_globalUiData.brWindow);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(Pick(palette.clrText, g_globalUiData.windowTextColor));
    CFont* oldFont = SelectFont(dc, FALSE);
    CRect clip;
    dc->GetClipBox(clip);
    for (int i = 0; i < monthCount; ++i) {
        CRect month, common;
        // Months past 9998 are not drawn: no calendar holds their days.
        if (GetMonthDate(i).GetStatus() != COleDateTime::valid)
            continue;
        // Months outside the clip box are skipped, so RedrawDay does not cause the whole calendar
        // to be drawn again.
        if (GetMonthRect(i, month) && common.IntersectRect(month, clip))
            OnDrawMonth(dc, month, i);
    }
    DrawArrows(dc);
    dc->SelectObject(oldFont);
}

void CLxCalendar::DrawArrows(CDC* pDC)
{
    const CalendarPalette palette(colors);
    int variant = 0;
    if (IsWindowEnabled()) {
        const COLORREF text = Pick(palette.clrCaptionText, Pick(palette.clrText, g_globalUiData.windowTextColor));
        // All three parts of the colour must reach 193 to count as light: (200, 200, 200) picks 3,
        // (200, 200, 180) picks 0.
        variant = (GetRValue(text) >= 193 && GetGValue(text) >= 193 && GetBValue(text) >= 193) ? 3 : 0;
    } else {
        variant = g_globalUiData.isHighContrastWhite ? 1 : 2;
    }
    const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // In a mirrored window the two glyphs are swapped, while the rectangles stay the same because
    // the system mirrors the coordinates.
    MenuGlyphImages::DrawCentered(pDC, rtl ? GlyphTriangleRight : GlyphTriangleLeft, prevButtonRect, variant);
    MenuGlyphImages::DrawCentered(pDC, rtl ? GlyphTriangleLeft : GlyphTriangleRight, nextButtonRect, variant);
}

// Gives the range being dragged, in date order whichever way the drag went. Without an anchor it
// returns FALSE and leaves lo and hi untouched.
BOOL CLxCalendar::GetPendingRange(COleDateTime& lo, COleDateTime& hi) const
{
    if (IsEmptyCalendarDate(anchorDate))
        return FALSE;
    lo = anchorDate < hoverDate ? anchorDate : hoverDate;
    hi = anchorDate < hoverDate ? hoverDate : anchorDate;
    // Must follow the ordering above, which would have taken the empty hover date as one end of
    // the range.
    if (IsEmptyCalendarDate(hoverDate))
        lo = hi = anchorDate;
    // Whole weeks are taken for a drag over week rows, or in week selection once the ends are at
    // least a week apart. If weeks start on Monday, Wednesday to Thursday of the next week is 8
    // days and becomes Monday to the second Sunday.
    if (weekRowDrag || (weekSelection && (hi - lo).GetTotalDays() > 6)) {
        lo = GetWeekStart(lo);
        hi = GetWeekStart(hi) + COleDateTimeSpan(6, 0, 0, 0);
    }
    return TRUE;
}

void CLxCalendar::OnDrawMonth(CDC* pDC, CRect month, int index)
{
    const CalendarPalette palette(colors);
    const BOOL ctrlDown = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    const UINT dayFormat = DT_VCENTER | DT_SINGLELINE | (singleMonthMode ? DT_CENTER : DT_RIGHT);
    CBrush selectedBrush(Pick(palette.clrSelected, g_globalUiData.highlightColor));
    const COleDateTime first = GetMonthDate(index);
    const int length = GetDaysInMonth(first.GetMonth(), first.GetYear());
    const COleDateTime today = COleDateTime::GetCurrentTime();

    CRect caption = GetCaptionRect(month);
    if (palette.clrCaption != (COLORREF)-1)
        pDC->FillSolidRect(caption, palette.clrCaption);
    // Narrowed only after the fill, so the background keeps the full width and just the title
    // moves.
    caption.right -= vertMargin;
    pDC->SetTextColor(Pick(palette.clrCaptionText, Pick(palette.clrText, g_globalUiData.windowTextColor)));
    {
        // The block ends the locale scope as soon as the title is drawn.
        CLxLocaleScope scope(keepRuntimeLocale);
        CString title;
        title.Format(L"%s %04d", first.Format(L"%B").GetString(), first.GetYear());
        pDC->DrawText(title, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    pDC->SetTextColor(Pick(palette.clrInactiveText, g_globalUiData.grayTextColor));
    for (int k = 0; k < 7; ++k) {
        CRect cell = GetWeekdayCell(month, k);
        pDC->DrawText(weekdayNames[k], cell, dayFormat | (weekdayNameLength > 1 ? DT_CENTER : 0));
    }
    const int dayLeft = month.left + leftColumnWidth;
    const int dayRight = month.right - rightMargin;
    const int separatorY = GetCaptionRect(month).bottom + cellHeight;
    CPen linePen(PS_SOLID, 1, Pick(palette.clrLine, g_globalUiData.btnShadowColor));
    CPen* oldPen = pDC->SelectObject(&linePen);
    pDC->MoveTo(dayLeft, separatorY);
    pDC->LineTo(dayRight + 2, separatorY);

    CRect cells[42];
    int firstColumn = 0, prevDays = 0;
    GetMonthDayRects(index, cells, firstColumn, prevDays);
    COleDateTime lo, hi;
    const BOOL pending = GetPendingRange(lo, hi);
    CRect clip;
    pDC->GetClipBox(clip);
    BOOL boldSelected = FALSE;
    int rows = 0;
    int lastRowBottom = 0;
    for (int n = 0; n < 42; ++n) {
        const CRect& cell = cells[n];
        CRect common;
        if (cell.IsRectEmpty() || !common.IntersectRect(cell, clip))
            continue;
        int where = 0;
        // The cell's centre goes through the same hit test that turns a point into a date, so
        // painting needs no date arithmetic of its own.
        const COleDateTime day = HitTestDay(cell.CenterPoint().x, cell.CenterPoint().y, where);
        if (IsEmptyCalendarDate(day))
            continue;
        int number = n + 1 - firstColumn;
        const BOOL own = number >= 1 && number <= length;
        COLORREF textColor = Pick(palette.clrText, g_globalUiData.windowTextColor);
        BOOL selected = FALSE;
        if (own) {
            selected = IsDateSelected(day);
            if (pending && day >= lo && day <= hi)
                selected = !(ctrlDown && selected);
            auto found = dayColors.find(day.m_dt);
            if (found != dayColors.end() && found->second != (COLORREF)-1)
                textColor = found->second;
        } else {
            // With two leading cells after a month of 31 days, the numbers -1 and 0 become 30 and
            // 31. After a month of 30 days, 31 becomes 1.
            number = number < 1 ? number + prevDays : number - length;
            textColor = Pick(palette.clrInactiveText, g_globalUiData.grayTextColor);
        }
        CRect text = cell;
        if (!singleMonthMode)
            text.OffsetRect(-1, 0);
        if (selected) {
            pDC->FillRect(cell, &selectedBrush);
            // Set after the day's own colour, so a selected day uses the selection's text colour.
            textColor = Pick(palette.clrSelectedText, g_globalUiData.highlightTextColor);
        }
        const BOOL bold = own && IsDateMarked(day.GetYear(), day.GetMonth(), day.GetDay());
        // The font is changed only where bold starts or ends.
        if (bold != boldSelected) {
            SelectFont(pDC, bold);
            boldSelected = bold;
        }
        pDC->SetTextColor(textColor);
        text.DeflateRect(horzMargin / 2, 0);
        CString label;
        label.Format(L"%d", number);
        pDC->DrawText(label, text, dayFormat);
        // Year, month and day are compared one by one because the current time also holds a time
        // of day. The frame is drawn last, so it stays visible on a selected day.
        if (own && day.GetYear() == today.GetYear() && day.GetMonth() == today.GetMonth() &&
            day.GetDay() == today.GetDay()) {
            CBrush frame(Pick(palette.clrTodayBorder, g_globalUiData.highlightColor));
            pDC->FrameRect(cell, &frame);
        }
        // Cells come row by row, so a lower bottom edge than any before marks a new row.
        if (cell.bottom > lastRowBottom) {
            lastRowBottom = cell.bottom;
            ++rows;
        }
    }
    if (boldSelected)
        SelectFont(pDC, FALSE);
    // Called while the line pen is still selected, since the vertical line is drawn with it.
    DrawWeekNumbers(pDC, month, index, rows, CPoint(dayLeft - 1, separatorY), dayLeft);
    if (showTodayButton && rows > 0 && (singleMonthMode || (GetStyle() & WS_POPUP) != 0)) {
        pDC->MoveTo(dayLeft, lastRowBottom);
        pDC->LineTo(dayRight + 2, lastRowBottom);
    }
    // The pen is a local object and must leave the DC before it is destroyed.
    pDC->SelectObject(oldPen);
}

void CLxCalendar::DrawWeekNumbers(CDC* pDC, const CRect& month, int index, int rows, CPoint lineStart, int dayLeft)
{
    if (!showWeekNumbers || index >= weekNumbers.GetSize())
        return;
    const CalendarPalette palette(colors);
    CFont* oldFont = pDC->SelectObject(&g_globalUiData.smallFont);
    pDC->SetTextColor(Pick(palette.clrInactiveText, g_globalUiData.grayTextColor));
    const UINT format = DT_VCENTER | DT_SINGLELINE | (singleMonthMode ? DT_CENTER : DT_RIGHT);
    // Sets the start of the vertical line; each row then extends it to the bottom of its cell.
    pDC->MoveTo(lineStart);
    for (int r = 0; r < rows; ++r) {
        // Rows count up from the month's first number. A value of exactly 54 is shown as 1 and
        // exactly 0 as 53.
        int week = weekNumbers[index] + r;
        if (week == 54)
            week = 1;
        else if (week == 0)
            week = 53;
        CRect cell = GetWeekNumberCell(month, r);
        CString text;
        text.Format(L"%d", week);
        pDC->DrawText(text, cell, format);
        if (!singleMonthMode)
            pDC->LineTo(dayLeft - 1, cell.bottom);
    }
    pDC->SelectObject(oldFont);
}
