// CLxPlannerViewMonth: painting of the grid, the day captions, the weekday header and the week bar, all through
// the look; the appointments are painted by the base view.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewMonth.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerDrawTools.h"
#include "uilib/visual/VisualManager.h"

using namespace plannerdraw;

namespace {

// Paints the month as day cells under a weekday header, with an optional week bar at the left.
// OnPaint drives the order: bar, grid, header, appointments, then icons. The cells come ready laid
// out in dayRects, where entry i stands for firstDate plus i days, and the bar uses
// weekCaptionRects in the same way, one entry for a week. Fills and text colours come from the
// visual manager, which is told through SetPlannerDrawContext and SetPlannerDrawPart what comes
// next, so those calls must precede the drawing they describe.
constexpr int kMonthFitMargin = 4;

// A date in a platform date picture for the user's locale.
CString MonthFormatDate(const COleDateTime& date, const CString& picture)
{
    return picture.IsEmpty() ? CString() : FormatLocaleDate(date, picture);
}

// The time of day is cut off so that the result can be compared for equality with firstDate plus
// whole days.
COleDateTime MonthToday()
{
    return PlannerDateOnly(COleDateTime::GetCurrentTime());
}

} // namespace

void CLxPlannerViewMonth::OnPaint(CDC* pDC, const CRect& rect)
{
    if (weekBarWidth > 0)
        OnDrawWeekCaptions(pDC, CRect(rect.left, rect.top, rect.left + weekBarWidth, rect.bottom));
    OnDrawClient(pDC, viewRect);
    // The header starts at viewRect.left, since the week bar has already filled its own width over
    // the full height of rect.
    if (headerHeight > 0)
        OnDrawWeekdayCaptions(pDC, CRect(viewRect.left, rect.top, rect.right, rect.top + headerHeight));
    OnDrawAppointments(pDC, CRect(), COleDateTime());
    OnDrawUpDownIcons(pDC);
    UpdateToolTipsIfNeeded();
}

void CLxPlannerViewMonth::OnDrawClient(CDC* pDC, const CRect& rect)
{
    const int days = GetDayCount();
    // A layout that does not match the day count, or holds less than a week, is not drawn: the
    // loops below index dayRects by day and read the first seven entries unconditionally.
    if (dayRects.GetSize() != days || days < 7)
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    {
        CPen pen(PS_SOLID, 0, look->GetPlannerSeparatorColor(this));
        CPen* oldPen = pDC->SelectObject(&pen);
        // A separator stands in the one-pixel gap left of its column. The first column needs one
        // only when the week bar stands beside it.
        for (int k = weekBarWidth > 0 ? 0 : 1; k <= 6; ++k) {
            const int x = dayRects[k].left - 1;
            pDC->MoveTo(x, rect.top);
            pDC->LineTo(x, rect.bottom);
        }
        // A compressed weekend puts Saturday above Sunday in one column, so the first neighbours
        // in the top week with equal right edges give Saturday's index. In a week from Monday
        // these are entries 5 and 6, and saturday becomes 5.
        int saturday = 0;
        for (int k = 1; k <= 6 && saturday == 0; ++k) {
            if (dayRects[k - 1].right == dayRects[k].right)
                saturday = k - 1;
        }
        for (int w = 0; w < days / 7; ++w) {
            const int y = dayRects[w * 7 + 6].bottom;
            pDC->MoveTo(rect.left, y);
            pDC->LineTo(rect.right, y);
            if (compressWeekend) {
                const CRect& upper = dayRects[w * 7 + saturday];
                pDC->MoveTo(upper.left, upper.bottom);
                pDC->LineTo(upper.right, upper.bottom);
            }
        }
        // The pen must leave the device context before the block ends and destroys it.
        pDC->SelectObject(oldPen);
    }
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL bold = (flags & kMonthFlagBoldCaptions) != 0;
    const BOOL large = (flags & kPlannerDrawLargeCaption) != 0;
    // With bold captions throughout there is nothing left to emphasise, so this applies to the
    // regular font alone.
    const BOOL emphasis = !bold && (flags & kMonthFlagBoldTodayAndFirst);
    const BOOL compact = (flags & kMonthFlagCompactCaptions) != 0;
    const int stripHeight = GetCaptionHeightEx();
    const COleDateTime today = MonthToday();
    XSelectScope captionFont(pDC, GetViewFont(bold, large));
    for (int i = 0; i < days; ++i) {
        const COleDateTime date = PlannerAddDays(firstDate, i);
        const CRect& cell = dayRects[i];
        const BOOL isToday = date == today;
        const BOOL isSelected = IsDateInSelection(date);
        look->SetPlannerDrawContext(isToday, isSelected);
        // The parity of the month picks the fill, so neighbouring months differ, also over the new
        // year: December gives 0 and January 1.
        OnFillArea(pDC, cell, date.GetMonth() % 2);
        CRect strip(cell.left, cell.top, cell.right, cell.top + stripHeight + 1);
        // The first cell names its month even when it is not the 1st; the others do so on the 1st.
        const CString text = GetDayCaptionText(pDC, date, i == 0 || date.GetDay() == 1, cell.Width());
        if (isToday)
            strip.bottom--;
        look->SetPlannerDrawPart(0);
        const COLORREF color = OnDrawCaption(pDC, strip, isToday, isSelected, FALSE);
        const BOOL emphasised = emphasis && (isToday || date.GetDay() == 1);
        // Constructed inside the loop so that the bold font ends with this cell and the next one
        // starts from captionFont again.
        XSelectScope emphasisFont(pDC, emphasised ? GetViewFont(TRUE, large) : nullptr);
        OnDrawCaptionText(pDC, strip, text, color, compact ? 0 : 2, isToday && isSelected);
    }
}

// Picks the longest caption that fits, measured with the font selected in pDC, so the caller
// selects it first. Without the compact flag the long month name falls back to the short one,
// which is returned unmeasured. 1 January also carries the year.
CString CLxPlannerViewMonth::GetDayCaptionText(CDC* pDC, const COleDateTime& date, BOOL monthCaption,
                                               int cellWidth) const
{
    if (!monthCaption)
        return MonthFormatDate(date, L"d");
    const BOOL yearCaption = date.GetMonth() == 1 && date.GetDay() == 1;
    const BOOL dayFirst = IsDayBeforeMonth();
    // A cell 60 pixels wide accepts a text of up to 56.
    auto fits = [&](const CString& text) { return pDC->GetTextExtent(text).cx <= cellWidth - kMonthFitMargin; };
    const CString shortPicture = dayFirst ? L"d MMM" : L"MMM d";
    if (!(GetPlannerDrawFlags() & kMonthFlagCompactCaptions)) {
        const CString longPicture = dayFirst ? L"d MMMM" : L"MMMM d";
        const CString text = MonthFormatDate(date, yearCaption ? longPicture + L" yyyy" : longPicture);
        if (fits(text))
            return text;
        return MonthFormatDate(date, yearCaption ? shortPicture + L" yy" : shortPicture);
    }
    // Compact captions shrink in steps: on 1 January the year goes first, then the month, until
    // the bare day number is left.
    CString text = MonthFormatDate(date, yearCaption ? shortPicture + L" yy" : shortPicture);
    if (fits(text))
        return text;
    if (yearCaption) {
        text = MonthFormatDate(date, shortPicture);
        if (fits(text))
            return text;
    }
    return MonthFormatDate(date, L"d");
}

void CLxPlannerViewMonth::OnDrawHeader(CDC* pDC, const CRect& rect, int step)
{
    // Day columns stand one pixel apart.
    DrawHeaderCells(pDC, rect, step, step + 1);
}

void CLxPlannerViewMonth::OnDrawWeekdayCaptions(CDC* pDC, const CRect& rect)
{
    if (dayRects.IsEmpty())
        return;
    const int cw = dayRects[0].Width();
    OnDrawHeader(pDC, rect, cw);
    CRect r(rect.left, rect.top, rect.left + cw, rect.bottom);
    COleDateTime d = GetWeekStartDate(currentDate);
    const int columns = compressWeekend ? 6 : 7;
    const COleDateTime today = MonthToday();
    // Weekdays run from 1 for Sunday to 7 for Saturday, so -1 matches no column when today is
    // outside the days shown.
    const int todayDay = firstDate <= today && today <= lastDate ? today.GetDayOfWeek() : -1;
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL large = (flags & kMonthFlagLargeHeader) != 0;
    const BOOL boldToday = (flags & kMonthFlagBoldTodayWeekday) && !(flags & kMonthFlagBoldWeekdays);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    XSelectScope headerFont(pDC, GetViewFont((flags & kMonthFlagBoldWeekdays) != 0, large));
    for (int c = 0; c < columns; ++c) {
        CString text;
        BOOL isToday = d.GetDayOfWeek() == todayDay;
        // The Saturday column stands for two days: it joins both names, counts as today on either
        // day, and moves the date on by two.
        if (compressWeekend && d.GetDayOfWeek() == 7) {
            const COleDateTime sunday = PlannerAddDays(d, 1);
            text = MonthFormatDate(d, L"ddd") + L"/" + MonthFormatDate(sunday, L"ddd");
            isToday = isToday || sunday.GetDayOfWeek() == todayDay;
            d = PlannerAddDays(d, 2);
        } else {
            text = MonthFormatDate(d, captionFormat);
            d = PlannerAddDays(d, 1);
        }
        if (flags & kMonthFlagUpperWeekdays)
            text.MakeUpper();
        look->SetPlannerDrawPart(1);
        const COLORREF color = OnDrawCaption(pDC, r, isToday, FALSE, FALSE);
        XSelectScope todayFont(pDC, boldToday && isToday ? GetViewFont(TRUE, large) : nullptr);
        OnDrawCaptionText(pDC, r, text, color, 1, FALSE);
        r.OffsetRect(cw + 1, 0);
    }
}

// A nonzero option of the view wins as it is; otherwise the look decides, and its answer is
// brought into 1 to 3.
int CLxPlannerViewMonth::GetWeekCaptionKind() const
{
    if (const int option = GetMonthHeaderOption())
        return option;
    const int kind = CLxVisualManager::GetInstance()->GetPlannerWeekCaptionKind();
    return kind < 1 ? 1 : (kind > 3 ? 3 : kind);
}

CString CLxPlannerViewMonth::GetWeekCaptionText(CDC* pDC, int kind, const COleDateTime& start,
                                                const COleDateTime& finish)
{
    CString text;
    if (kind == 2) {
        // A week that runs into the new year is numbered by that year, from its 1 January, and so
        // becomes week 1.
        const COleDateTime f =
            start.GetYear() < finish.GetYear() ? COleDateTime(finish.GetYear(), 1, 1, 0, 0, 0) : start;
        const int fd = GetRowWeekday();
        const COleDateTime newYear(f.GetYear(), 1, 1, 0, 0, 0);
        // Both values are days since the start of the week, with fd counted from 0 for Sunday.
        // Taking b - a from the day of the year lines the division up with whole weeks. For Monday
        // 6 January 2025 and fd 1, a is 2 and b is 0, so n is (6 + 2) / 7 + 1 = 2.
        const int a = (newYear.GetDayOfWeek() + 6 - fd) % 7;
        const int b = (f.GetDayOfWeek() + 6 - fd) % 7;
        int n = (f.GetDayOfYear() - (b - a)) / 7 + 1;
        if (n == 54)
            n = 1;
        text.Format(L"%d", n);
        return text;
    }
    if (kind == 3) {
        // Copies are passed because the parameters are const. The pointers refer to locals and are
        // good only until the call returns.
        COleDateTime s = start;
        COleDateTime e = finish;
        ForwardToControl(reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e), reinterpret_cast<LPARAM>(&text));
        return text;
    }
    // Only kinds 1 to 3 have a text.
    if (kind != 1)
        return text;
    CString month = L"MMM";
    CString gap = L" ";
    {
        XSelectScope regular(pDC, GetViewFont());
        // The text runs along the height of the bar, so a sample range is measured against that
        // height with half as much again to spare. A sample of 100 pixels needs 150; below that
        // the month becomes a number.
        const int width = pDC->GetTextExtent(CString(L"AAA 00 - AAA 00")).cx;
        if (!weekCaptionRects.IsEmpty() && 1.5 * width > weekCaptionRects[0].Height()) {
            month = L"M";
            gap = GetLocaleDateSeparator();
        }
    }
    const BOOL dayFirst = IsDayBeforeMonth();
    // Within one month the month is named once, on the outer side: "3 - 9 Mar" or "Mar 3 - 9".
    // Across two months both ends carry it.
    const CString first = dayFirst ? CString(L"d") : month + gap + L"d";
    const CString second = dayFirst ? L"d" + gap + month : CString(L"d");
    const CString third = dayFirst ? L"d" + gap + month : month + gap + L"d";
    if (start.GetYear() == finish.GetYear() && start.GetMonth() == finish.GetMonth())
        return MonthFormatDate(start, first) + L" - " + MonthFormatDate(finish, second);
    return MonthFormatDate(start, third) + L" - " + MonthFormatDate(finish, third);
}

void CLxPlannerViewMonth::OnDrawWeekCaptions(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->SetPlannerDrawPart(0);
    look->FillPlannerHeader(pDC, this, rect);
    const COLORREF frame = look->GetPlannerSeparatorColor(this);
    const int kind = GetWeekCaptionKind();
    const COLORREF oldText = pDC->GetTextColor();
    COleDateTime s = firstDate;
    COleDateTime e = PlannerAddDays(s, 6);
    // The dates move on even when a caption has no height and is skipped, so that entry w keeps
    // standing for week w.
    for (INT_PTR w = 0; w < weekCaptionRects.GetSize(); ++w) {
        CRect r = weekCaptionRects[w];
        if (r.top < r.bottom) {
            pDC->SetTextColor(look->DrawPlannerCaption(pDC, this, r, FALSE, FALSE, TRUE, FALSE, FALSE));
            pDC->Draw3dRect(r, frame, frame);
            r.DeflateRect(1, 1);
            const CString text = GetWeekCaptionText(pDC, kind, s, e);
            if (!text.IsEmpty()) {
                XSelectScope vertical(pDC, GetVerticalFont());
                const CSize size = pDC->GetTextExtent(text);
                // The rectangle is upside down because the text starts at the bottom and runs up.
                // The line height size.cy is centred across the width, the length size.cx along
                // the height: 60 in a height of 100 starts 20 above the bottom. A text that is too
                // long starts at the bottom edge.
                CRect place(r.left + (r.Width() - size.cy + 1) / 2, r.bottom, r.right, r.top);
                if (size.cx < r.Height())
                    place.top = r.bottom - (r.Height() - size.cx + 1) / 2;
                pDC->DrawText(text, &place, DT_SINGLELINE);
            }
        }
        s = PlannerAddDays(s, 7);
        e = PlannerAddDays(e, 7);
    }
    pDC->SetTextColor(oldText);
}
