// CLxPlannerPrintDay: the interval, caption formats, grid geometry and placement of the day print layout.
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrintDay.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"

#include <cmath>
#include <vector>

// Works out the day page: which interval it covers, how the height splits into caption row,
// long-appointment band and time grid, and where each appointment goes. AdjustRows sets the row
// height and band height, AdjustColumns cuts the grid into one cell per day, and
// AdjustAppointments needs both results to turn times into rectangles. Timed appointments go into
// the grid, side by side where they overlap, while long ones are gathered over the days and
// stacked in the band above it. captionHeight doubles as the height of one grid row, so changing
// it moves the grid and the appointments together.
IMPLEMENT_DYNCREATE(CLxPlannerPrintDay, CLxPlannerPrint)

namespace {

// IntersectRect reports no overlap for rectangles that merely touch, so an appointment starting in
// the row where another ends does not count as overlapping it.
BOOL RectsIntersect(const CRect& a, const CRect& b)
{
    CRect common;
    return common.IntersectRect(&a, &b);
}

// Compares pointers, not contents. PlaceTimedAppointments meets a long appointment again on each
// day it covers and uses this to put it into the band list once.
BOOL ArrayHolds(const XLxAppointmentArray& list, const CLxAppointment* appointment)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] == appointment)
            return TRUE;
    }
    return FALSE;
}

// The first print piece's rectangle, or the whole print rectangle without pieces.
CRect FirstPrintRect(const CLxAppointment& appointment)
{
    const CLxAppointmentDSMap& pieces = appointment.GetPrintPieces();
    return pieces.IsEmpty() ? appointment.GetPrintRect(COleDateTime()) : pieces.GetAt(0).piece->GetRect();
}

// Must pick the same rectangle as FirstPrintRect, because PlaceBand reads a position there, moves
// it and writes it back here.
void SetFirstPrintRect(CLxAppointment& appointment, const CRect& rect)
{
    const CLxAppointmentDSMap& pieces = appointment.GetPrintPieces();
    if (pieces.IsEmpty())
        appointment.SetPrintRect(rect, COleDateTime());
    else
        pieces.GetAt(0).piece->SetRect(rect);
}

} // namespace

void CLxPlannerPrintDay::SetDate(const COleDateTime& day)
{
    intervalStart = PlannerDateOnly(day);
    intervalEnd = intervalStart + COleDateTimeSpan(0, 23, 59, 59);
}

// The order matters: formats run from longest to shortest, because the first one that fits all
// cells is taken and the last is the fallback. The separator of the numeric format comes from the
// locale, so a locale with a dot gives d.M.
void CLxPlannerPrintDay::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    if (drawFlags & kPlannerPrintTwoPartCaptions) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (IsDayBeforeMonth()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"d" + GetLocaleDateSeparator() + L"M");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"M" + GetLocaleDateSeparator() + L"d");
    }
}

int CLxPlannerPrintDay::GetStepMinutes() const
{
    return GetTimeScaleStepMinutes(timeScale);
}

int CLxPlannerPrintDay::GetRowCount() const
{
    return GetHourCount() * 60 / GetStepMinutes();
}

// The cast drops a fraction of the hour before multiplying: with 30-minute rows, a firstHour of
// 8.5 counts as 8 and gives row 16.
int CLxPlannerPrintDay::GetFirstRow() const
{
    return static_cast<int>(firstHour) * 60 / GetStepMinutes();
}

// Counts long appointments per printed day and returns the highest count, 0 when there are none;
// AdjustRows then still reserves one band row.
int CLxPlannerPrintDay::CountBandRows() const
{
    const int days = GetDaysCount();
    std::vector<int> counts(static_cast<size_t>(std::max(days, 1)), 0);
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        const CLxAppointment* appointment = appointments[i];
        if (!CLxPlannerManagerCtrl::IsLongAppointment(appointment))
            continue;
        // With a single day there are no day indexes to work out: each long appointment in the
        // list takes one band row.
        if (days == 1) {
            ++counts[0];
            continue;
        }
        // Turns the appointment into a half-open range of days. From Tuesday 10:00 to Thursday
        // 09:00, in an interval starting on Monday, the range runs from Tuesday to Friday 00:00,
        // so first is 1, last is 4 and days 1 to 3 are counted. A finish at exactly 00:00 does not
        // add the day it falls on, whereas an all-day appointment includes its finish day.
        COleDateTime from = PlannerDateOnly(appointment->GetStart());
        if (from < intervalStart)
            from = intervalStart;
        COleDateTime to = appointment->GetFinish();
        if (appointment->IsAllDay())
            to += oneDay;
        else if (to.GetHour() != 0 || to.GetMinute() != 0)
            to = PlannerDateOnly(to) + oneDay;
        const int first = PlannerWholeDays(from - intervalStart);
        const int last = std::min(first + PlannerWholeDays(to - from), days);
        for (int d = std::max(first, 0); d < last; ++d)
            ++counts[static_cast<size_t>(d)];
    }
    int largest = 0;
    for (const int count : counts)
        largest = std::max(largest, count);
    return largest;
}

// Takes the hour column off the left of page and the caption row and band off its top, so that on
// return page is the bare grid. The time bar is copied first and therefore keeps the full height,
// beside the caption row and band as well.
void CLxPlannerPrintDay::AdjustRows(CDC*, CRect& page)
{
    const int days = GetDaysCount();
    const int captionRows = days > 1 ? 1 : 0;
    int bandRows = 1;
    const int computed = captionHeight;
    timeBarRect = page;
    timeBarRect.right = timeBarRect.left + 3 * captionHeight + 5 * unit.cx;
    page.left = timeBarRect.right;
    const int largest = CountBandRows();
    if (largest > 0)
        bandRows = largest;
    const int rows = std::max(GetRowCount(), 1);
    // Rows grow to fill the page but do not shrink below the caption height passed in. With height
    // 1000, 24 rows, one band row, unit 1 and captionHeight 20, q is 1000 / 25 = 40 and the band
    // 42; then q2 is 958 / 24 = 39, which becomes the row height.
    const int q = page.Height() / (rows + captionRows + bandRows);
    if (q > captionHeight)
        captionHeight = q;
    captionRowHeight = captionRows * captionHeight;
    bandHeight = (captionHeight + 2 * unit.cy) * bandRows;
    page.top += captionRowHeight;
    const int q2 = (page.Height() - bandHeight) / rows;
    if (q2 > computed)
        captionHeight = q2;
    // The band absorbs what integer division leaves over, so the grid ends on a whole row. In the
    // example above, 24 rows of 39 take 936 and the band grows from 42 to 64. When not all rows
    // fit, the grid keeps the whole rows that do; when not even the band fits, it takes the full
    // height and no grid remains.
    const int rest = page.Height() - bandHeight;
    if (rest < 0) {
        bandHeight = page.Height();
    } else {
        const int k = captionHeight > 0 ? rest / captionHeight : rows;
        if (k >= rows)
            bandHeight = page.Height() - rows * captionHeight;
        else
            bandHeight += rest - k * captionHeight;
    }
    page.top += bandHeight;
}

// Appends to cells, so the list must be empty on entry: AdjustAppointments places nothing when the
// count differs from the number of days. The last cell ends at the page edge to take up rounding:
// 1000 units over 7 days give six cells of 143 and one of 142.
void CLxPlannerPrintDay::AdjustColumns()
{
    const int days = GetDaysCount();
    const int width = RoundToInt(static_cast<double>(pageRect.Width()) / days);
    CRect cell(pageRect.left, pageRect.top, pageRect.left + width, pageRect.bottom);
    for (int d = 0; d < days; ++d) {
        if (d == days - 1)
            cell.right = pageRect.right;
        cells.Add(cell);
        cell.OffsetRect(width, 0);
    }
}

void CLxPlannerPrintDay::AdjustAppointments()
{
    const int days = GetDaysCount();
    if (appointments.GetSize() == 0 || cells.GetSize() != days)
        return;
    // Old rectangles and pieces have to go first, since placement adds a rectangle per day and
    // looks at the pieces already there.
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i)
        appointments[i]->ResetPrintData();
    XLxAppointmentArray band;
    for (int d = 0; d < days; ++d) {
        XLxAppointmentArray dayList;
        PlaceTimedAppointments(d, dayList, band);
        if (dayList.GetSize() > 1)
            PlaceOverlaps(d, dayList);
    }
    if (band.GetSize() > 0)
        PlaceBand(band);
    // Visibility is decided last, because PlaceOverlaps and PlaceBand still move rectangles.
    for (int d = 0; d < days; ++d)
        CollectAppointmentsForDate(PlannerAddDays(intervalStart, d), pageRect, FALSE);
}

void CLxPlannerPrintDay::PlaceTimedAppointments(int day, XLxAppointmentArray& dayList, XLxAppointmentArray& band)
{
    const COleDateTime date = PlannerAddDays(intervalStart, day);
    const CRect& cell = cells[day];
    const int h = captionHeight;
    const int step = GetStepMinutes();
    // The height at which row 0 would lie, above the cell when printing starts later than
    // midnight. With cell.top 500, first row 16 and h 20 it is 180.
    const int midnight = cell.top - GetFirstRow() * h;
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CLxAppointment* appointment = appointments[i];
        if (!IsAppointmentOnDate(*appointment, date))
            continue;
        if (CLxPlannerManagerCtrl::IsLongAppointment(appointment)) {
            if (!ArrayHolds(band, appointment))
                band.Add(appointment);
            continue;
        }
        const COleDateTime& start = appointment->GetStart();
        const COleDateTime& finish = appointment->GetFinish();
        // The start is rounded down to its row and the finish, below, up to the end of its row.
        // With 30-minute rows, 09:15 to 10:10 covers rows 18 to 20. The shift by unit.cy puts the
        // edges on the grid lines that OnPaint draws.
        CRect r(cell.left, (MinuteOfDay(start) / step) * h + midnight - unit.cy, cell.right - 6 * unit.cx, 0);
        // An appointment without length still gets one full row, so that it can be seen and takes
        // part in the overlap test.
        if (start == finish) {
            r.bottom = r.top + h;
        } else {
            int finishMinutes = MinuteOfDay(finish);
            if (!IsSameDay(start, finish)) {
                const BOOL startsHere = IsSameDay(start, date);
                if (startsHere) {
                    finishMinutes = 1440;
                } else if (finishMinutes == 0) {
                    // Ends within this day's first minute (23:00 to 00:00:30): the piece of the day before carries
                    // it and is filed under this day.
                    CLxAppointmentDSMap& pieces = appointment->GetPrintPieces();
                    if (pieces.GetCount() == 1) {
                        pieces.MoveAt(0, date);
                        continue;
                    }
                } else {
                    r.top = midnight - unit.cy;
                }
            }
            r.bottom = ((finishMinutes + step - 1) / step) * h + midnight - unit.cy;
        }
        appointment->SetPrintRect(r, date);
        dayList.Add(appointment);
    }
}

// Needs a non-empty list, as each round keeps its first entry. A round keeps what does not overlap
// the last kept appointment and passes the rest to a new column. For 9-11, 10-12 and 11-13 in
// hourly rows, the first and third share column 0 and the second goes to column 1. Each round
// keeps at least one, so the loop ends.
void CLxPlannerPrintDay::PlaceOverlaps(int day, const XLxAppointmentArray& dayList)
{
    const COleDateTime date = PlannerAddDays(intervalStart, day);
    const CRect& cell = cells[day];
    std::vector<std::vector<CLxAppointment*>> columns(1);
    for (INT_PTR i = 0; i < dayList.GetSize(); ++i)
        columns[0].push_back(dayList[i]);
    for (;;) {
        std::vector<CLxAppointment*>& current = columns.back();
        std::vector<CLxAppointment*> kept(1, current[0]);
        std::vector<CLxAppointment*> next;
        for (size_t i = 1; i < current.size(); ++i) {
            if (RectsIntersect(current[i]->GetPrintRect(date), kept.back()->GetPrintRect(date)))
                next.push_back(current[i]);
            else
                kept.push_back(current[i]);
        }
        current = kept;
        if (next.empty())
            break;
        // Has to be the last step of the round: growing columns can move its elements, and current
        // refers to one of them.
        columns.push_back(next);
    }
    const int count = static_cast<int>(columns.size());
    if (count < 2)
        return;
    const int width = cell.Width() / count;
    for (int k = 0; k < count; ++k) {
        for (CLxAppointment* appointment : columns[static_cast<size_t>(k)]) {
            CRect r = appointment->GetPrintRect(date);
            r.left = cell.left + k * width;
            appointment->SetPrintRect(r, date);
        }
    }
    // Right edges are cut after all left edges are set, since the test compares final columns. An
    // appointment stretches until the nearest column holding one it overlaps: in a cell 600 wide
    // with three columns, one in column 0 that overlaps just column 2 is 400 wide less the gap.
    // Once cut, it no longer reaches later columns.
    for (int k = 0; k < count; ++k) {
        for (CLxAppointment* appointment : columns[static_cast<size_t>(k)]) {
            for (int j = k + 1; j < count; ++j) {
                CRect r = appointment->GetPrintRect(date);
                for (const CLxAppointment* other : columns[static_cast<size_t>(j)]) {
                    if (RectsIntersect(r, other->GetPrintRect(date))) {
                        r.right = cell.left + j * width - 3 * unit.cx;
                        appointment->SetPrintRect(r, date);
                        break;
                    }
                }
            }
        }
    }
}

void CLxPlannerPrintDay::PlaceBand(const XLxAppointmentArray& band)
{
    const int h = captionHeight;
    const int top = pageRect.top - bandHeight - captionRowHeight + unit.cy;
    const int days = GetDaysCount();
    for (INT_PTR i = 0; i < band.GetSize(); ++i) {
        for (int d = 0; d < days; ++d) {
            const COleDateTime date = PlannerAddDays(intervalStart, d);
            if (IsAppointmentOnDate(*band[i], date))
                band[i]->SetPrintRect(CRect(cells[d].left, top, cells[d].right, top + h), date);
        }
    }
    for (INT_PTR i = 1; i < band.GetSize(); ++i) {
        CRect r = FirstPrintRect(*band[i]);
        for (INT_PTR j = 0; j < i; ++j) {
            const CRect other = FirstPrintRect(*band[j]);
            if (!RectsIntersect(r, other))
                continue;
            // Moves down one band row and starts comparing from the first again, because the new
            // place may be taken by an entry already passed. Three appointments on one day end up
            // at offsets 0, h + 2 * unit.cy and twice that.
            r.top = other.top + h + 2 * unit.cy;
            r.bottom = other.bottom + h + 2 * unit.cy;
            SetFirstPrintRect(*band[i], r);
            j = -1;
        }
    }
}

void CLxPlannerPrintDay::CollectAppointmentsForDate(const COleDateTime& day, const CRect& area, BOOL whole)
{
    const CRect bandArea(area.left, area.top - bandHeight, area.right, area.top);
    const BOOL all = IsNoDate(day);
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CLxAppointment* appointment = appointments[i];
        if (!all && !IsAppointmentOnDate(*appointment, day))
            continue;
        // Long appointments are tested against the band above area, timed ones against the grid
        // itself. The zero date selects the whole list.
        const BOOL isLong = CLxPlannerManagerCtrl::IsLongAppointment(appointment);
        appointment->SetPrintVisible(IsPrintable(appointment->GetPrintRect(day), isLong ? bandArea : area, whole), day);
    }
}
