// CLxPlannerViewDay: the time bar, header, all-day area and time grid of the day view, its rows and scroll
// ranges, and the placement of appointments in columns and all-day rows.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include "framework/OleDragDrop.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CLxPlannerViewDay, CLxPlannerView)

namespace {

constexpr UINT_PTR kDayViewTimerId = 1974;
constexpr DWORD kDayFlagTwoLine = 0x00800000;
constexpr DWORD kDayFlagSecondLarge = 0x04000000;
constexpr DWORD kDayFlagFirstLarge = 0x00200000;
constexpr DWORD kDayFlagPlainTimeBar = 0x40000000;
constexpr DWORD kDayFlagTimeLineAcross = 0x80000000;
constexpr DWORD kDayFlagDayNumber = 0x00800800;
constexpr DWORD kDayFlagInsetColumns = 0x00000100;
constexpr DWORD kDayFlagIconPerCell = 0x00002000;
constexpr DWORD kDayFlagIconCentred = 0x00004000;
constexpr DWORD kDayFlagNoMoreIcons = 0x00001000;

const COleDateTimeSpan kDayLastSecond(0, 23, 59, 59);

// A date's midnight built from its year, month and day (a failed conversion keeps the invalid status).
COleDateTime DayViewMidnight(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

int DayViewMinutes(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

} // namespace

CLxPlannerViewDay::CLxPlannerViewDay()
{
    lastTick = COleDateTime(0.0);
    lastDate = firstDate + kDayLastSecond;
}

CLxPlannerViewDay::~CLxPlannerViewDay()
{
    StopCurrentTimeTimer(FALSE);
}

int CLxPlannerViewDay::GetTimeScale() const
{
    return control ? control->timeScale : TimeScale60Minutes;
}

int CLxPlannerViewDay::GetFirstViewHour() const
{
    return control ? static_cast<int>(control->viewFirstHour) : 0;
}

int CLxPlannerViewDay::GetLastViewHour() const
{
    return control ? static_cast<int>(control->viewLastHour) : 23;
}

int CLxPlannerViewDay::GetViewHourCount() const
{
    return GetLastViewHour() - GetFirstViewHour() + 1;
}

int CLxPlannerViewDay::GetWorkHourStart() const
{
    return control ? control->GetWorkHourStart(FALSE) : 9;
}

int CLxPlannerViewDay::GetWorkMinuteStart() const
{
    return control ? control->GetWorkMinuteStart(FALSE) : 0;
}

int CLxPlannerViewDay::GetWorkHourEnd() const
{
    return control ? control->GetWorkHourEnd(FALSE) : 18;
}

int CLxPlannerViewDay::GetWorkMinuteEnd() const
{
    return control ? control->GetWorkMinuteEnd(FALSE) : 0;
}

int CLxPlannerViewDay::GetViewStartHour() const
{
    return control ? control->GetViewStartHour() : 9;
}

int CLxPlannerViewDay::GetViewStartMinute() const
{
    return control ? control->GetViewStartMinute() : 0;
}

int CLxPlannerViewDay::GetViewEndHour() const
{
    return control ? control->GetViewEndHour() : 18;
}

int CLxPlannerViewDay::GetViewEndMinute() const
{
    return control ? control->GetViewEndMinute() : 0;
}

int CLxPlannerViewDay::GetRowCount() const
{
    return GetViewHourCount() * 60 / GetTimeScaleStepMinutes(GetTimeScale());
}

int CLxPlannerViewDay::GetFirstVisibleRow() const
{
    return GetFirstViewHour() * 60 / GetTimeScaleStepMinutes(GetTimeScale()) + vertScroll.position;
}

COleDateTime CLxPlannerViewDay::ReadClock() const
{
    return COleDateTime::GetCurrentTime();
}

BOOL CLxPlannerViewDay::IsCurrentTimeVisible() const
{
    const COleDateTime now = ReadClock();
    const COleDateTime lower = DayViewMidnight(firstDate) + COleDateTimeSpan(0, GetFirstViewHour(), 0, 0);
    const COleDateTime upper = DayViewMidnight(lastDate) + COleDateTimeSpan(0, GetLastViewHour(), 59, 59);
    return lower <= now && now <= upper;
}

COleDateTime CLxPlannerViewDay::GetNextDate() const
{
    return PlannerAddDays(firstDate, 1);
}

COleDateTime CLxPlannerViewDay::GetPrevDate() const
{
    return PlannerAddDays(firstDate, -1);
}

COleDateTime CLxPlannerViewDay::CalcStartDate(const COleDateTime&) const
{
    if (firstDate <= currentDate && currentDate <= lastDate)
        return firstDate;
    return PlannerAddDays(firstDate, currentDate < firstDate ? -1 : 1);
}

void CLxPlannerViewDay::SetDate(const COleDateTime& date)
{
    const int days = std::max(1, GetDayCount());
    firstDate = DayViewMidnight(date);
    lastDate = PlannerAddDays(firstDate, days - 1) + kDayLastSecond;
    CLxPlannerView::SetDate(date);
}

void CLxPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& finish)
{
    firstDate = start;
    lastDate = finish;
    SetDate(start);
}

void CLxPlannerViewDay::GetCaptionFormatStrings(CStringArray& formats)
{
    const CString separator = GetLocaleDateSeparator();
    FillCaptionFormats(formats, (GetPlannerDrawFlags() & kDayFlagDayNumber) != 0, L"d" + separator + L"M",
                       L"M" + separator + L"d");
}

void CLxPlannerViewDay::FillCaptionFormats(CStringArray& formats, BOOL dayNumber, const CString& shortestDayMonth,
                                           const CString& shortestMonthDay)
{
    formats.RemoveAll();
    if (dayNumber) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (IsDayBeforeMonth()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(shortestDayMonth);
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(shortestMonthDay);
    }
}

void CLxPlannerViewDay::AdjustRects(CDC*, const CRect& client)
{
    if (IsCurrentTimeVisible())
        StartCurrentTimeTimer(FALSE);
    else
        StopCurrentTimeTimer(FALSE);
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL twoLine = (flags & kDayFlagTwoLine) != 0;
    const BOOL firstLarge = (flags & kDayFlagFirstLarge) != 0;
    const BOOL sized = twoLine || firstLarge;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int rows = GetRowCount();
    int& h = captionHeight;

    const int resourceLines = GetResourceCaptionLines();
    const int headerCount = (twoLine ? 2 : 1) + resourceLines;
    headerHeight = headerCount;
    if (sized) {
        headerHeight = firstLarge ? h * 5 / 4 : h;
        if (twoLine)
            headerHeight += (flags & kDayFlagSecondLarge) ? h * 5 / 4 : h;
        headerHeight += resourceLines * h;
    }

    timeBarRect = client;
    const double factor = step == 60 || (flags & kDayFlagPlainTimeBar) ? 2.5 : 3.0;
    timeBarRect.right = client.left + static_cast<int>(h * factor) + g_globalUtils.ScaleByDPI(5);
    viewRect.left = timeBarRect.right;

    const int allDayRows = CountAllDayRows();

    const int height = client.Height();
    const int provisional = sized ? (height - headerHeight) / (rows + allDayRows + resourceLines)
                                  : height / (rows + headerCount + allDayRows);
    const int fontRow = h;
    h = std::max(h, provisional);
    const int pitch = h + 2;
    if (!sized)
        headerHeight = headerCount * h;
    allDayHeight = allDayRows * pitch;
    viewRect.top += headerHeight;

    allDayScroll.maximum = 0;
    allDayScroll.page = 1;
    if (control && control->showAllDayScrollBar && allDayHeight > viewRect.Height() / 2) {
        const int shown = std::max(1, std::min(allDayRows, viewRect.Height() / (2 * pitch)));
        if (shown != allDayRows) {
            allDayScroll.maximum = allDayRows - 1;
            allDayScroll.page = shown;
            allDayHeight = shown * pitch;
        }
    }
    const int gridRow = rows > 0 ? (viewRect.Height() - allDayHeight) / rows : 0;
    if (gridRow > fontRow)
        h = gridRow;
    const int left = viewRect.Height() - allDayHeight;
    if (left < 0) {
        allDayHeight = viewRect.Height();
    } else if (h > 0) {
        const int fit = left / h;
        if (fit < rows)
            allDayHeight += left - fit * h;
        else
            allDayHeight = viewRect.Height() - rows * h;
    }
    viewRect.top += allDayHeight;
    AdjustScrollSizes();
    SetSelection(selectionStart, selectionFinish, FALSE);
}

void CLxPlannerViewDay::CountLongAppointment(const CLxAppointment* appointment, CArray<int, int>& counters) const
{
    if (!appointment || !CLxPlannerManagerCtrl::IsLongAppointment(appointment) || counters.IsEmpty())
        return;
    const int days = static_cast<int>(counters.GetSize());
    if (days == 1) {
        counters[0]++;
        return;
    }
    COleDateTime first = PlannerDateOnly(appointment->GetStart());
    if (first < firstDate)
        first = firstDate;
    const COleDateTime& finish = appointment->GetFinish();
    COleDateTime end = finish;
    if (appointment->IsAllDay())
        end = PlannerAddDays(finish, 1);
    else if (finish.GetHour() != 0 || finish.GetMinute() != 0)
        end = PlannerAddDays(PlannerDateOnly(finish), 1);
    const int from = PlannerWholeDays(first - firstDate);
    const int to = std::min(days, from + PlannerWholeDays(end - first));
    for (int d = std::max(0, from); d < to; ++d)
        counters[d]++;
}

int CLxPlannerViewDay::CountAllDayRows() const
{
    CArray<int, int> counters;
    counters.SetSize(std::max(1, GetDayCount()));
    // Shown drag copies take all-day rows too.
    const XLxAppointmentArray* lists[2] = {AreDragCopiesShown() ? &dragAppointments : nullptr, GetQueryAppointments()};
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i)
            CountLongAppointment((*list)[i], counters);
    }
    int rows = 1;
    for (INT_PTR d = 0; d < counters.GetSize(); ++d)
        rows = std::max(rows, counters[d]);
    return rows;
}

void CLxPlannerViewDay::AdjustScrollSizes()
{
    const int rows = GetRowCount();
    vertScroll.page = captionHeight > 0 ? viewRect.Height() / captionHeight : 0;
    vertScroll.maximum = rows - 1;
    vertScroll.position = std::max(0, std::min(vertScroll.position, rows - vertScroll.page));
    allDayScroll.position = std::max(0, std::min(allDayScroll.position, allDayScroll.maximum - allDayScroll.page + 1));
    CLxPlannerView::AdjustScrollSizes();
}

void CLxPlannerViewDay::SetScrollPositions(int vertical, int allDay)
{
    vertScroll.position = vertical;
    allDayScroll.position = allDay;
    AdjustLayout(TRUE);
}

void CLxPlannerViewDay::AdjustDayRects()
{
    const int days = std::max(1, GetDayCount());
    const int width = RoundToInt(static_cast<double>(viewRect.Width()) / days);
    for (int i = 0; i < days; ++i) {
        CRect day(viewRect.left + i * width, viewRect.top, viewRect.left + (i + 1) * width, viewRect.bottom);
        if (i == days - 1)
            day.right = viewRect.right;
        dayRects.Add(day);
    }
    if (wholeDaySelected.GetSize() != days)
        wholeDaySelected.SetSize(days);
    for (int i = 0; i < days; ++i)
        wholeDaySelected[i] = 0;
}

CLxPlannerViewDay::XPlacement* CLxPlannerViewDay::FindPlacement(const CLxAppointment* appointment, int day)
{
    for (INT_PTR i = 0; i < placements.GetSize(); ++i) {
        if (placements[i].appointment == appointment && placements[i].day == day)
            return &placements[i];
    }
    return nullptr;
}

const CLxPlannerViewDay::XPlacement* CLxPlannerViewDay::FindPlacementConst(const CLxAppointment* appointment,
                                                                           int day) const
{
    return const_cast<CLxPlannerViewDay*>(this)->FindPlacement(appointment, day);
}

void CLxPlannerViewDay::SetPlacement(CLxAppointment* appointment, int day, const CRect& rect)
{
    if (XPlacement* found = FindPlacement(appointment, day)) {
        found->rect = rect;
        return;
    }
    placements.Add({appointment, day, rect, FALSE});
}

void CLxPlannerViewDay::StorePlacedPieces()
{
    // Days in order, so that the records join a bar's consecutive days into one piece.
    for (INT_PTR p = 0; p < placements.GetSize(); ++p) {
        const XPlacement& placement = placements[p];
        placement.appointment->SetDrawRect(placement.rect, PlannerAddDays(firstDate, placement.day));
    }
}

BOOL CLxPlannerViewDay::GetAppointmentRect(const CLxAppointment* appointment, int dayIndex, CRect& rect) const
{
    const XPlacement* found = FindPlacementConst(appointment, dayIndex);
    if (!found)
        return FALSE;
    rect = found->rect;
    return TRUE;
}

BOOL CLxPlannerViewDay::IsAppointmentVisible(const CLxAppointment* appointment, int dayIndex) const
{
    const XPlacement* found = FindPlacementConst(appointment, dayIndex);
    return found && found->visible;
}

void CLxPlannerViewDay::AdjustAppointments()
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL copies = AreDragCopiesShown();
    const int days = GetDayCount();
    placements.RemoveAll();
    if (((!shown || shown->IsEmpty()) && !copies) || dayRects.GetSize() != days) {
        ClearUpDownIcons();
        return;
    }
    const int h = captionHeight;
    const int gap = g_globalUtils.ScaleByDPI(3);
    const int scrolled = GetFirstVisibleRow() * h;
    XLxAppointmentArray* lists[2] = {shown, copies ? &dragAppointments : nullptr};
    for (XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            if ((*list)[i])
                (*list)[i]->ResetDraw();
        }
    }
    XLxAppointmentArray allDay;
    for (int d = 0; d < days; ++d) {
        const COleDateTime date = PlannerAddDays(firstDate, d);
        const CRect& cell = dayRects[d];
        const int columnTop = cell.top - scrolled;
        const int columnLeft = (GetPlannerDrawFlags() & kDayFlagInsetColumns) && d > 0 ? cell.left + 1 : cell.left;
        // The dragged copies stand in columns of their own.
        for (XLxAppointmentArray* list : lists) {
            XLxAppointmentArray dayList;
            for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
                CLxAppointment* appointment = (*list)[i];
                if (appointment && IsAppointmentOnDate(*appointment, date))
                    PlaceTimedOrLong(appointment, d, date, columnLeft, columnTop, cell.right - 2 * gap, dayList,
                                     allDay);
            }
            if (dayList.GetSize() > 1)
                SplitDayIntoColumns(dayList, d, columnLeft, cell.right);
        }
    }
    if (!allDay.IsEmpty())
        StackAllDayAppointments(allDay);
    StorePlacedPieces();
    for (int d = 0; d < days; ++d)
        CheckVisibleAppointments(PlannerAddDays(firstDate, d), viewRect, FALSE);
    UpdateUpDownIcons();
    toolTipsStale = TRUE;
}

void CLxPlannerViewDay::SplitDayIntoColumns(const XLxAppointmentArray& dayList, int day, int columnLeft, int cellRight)
{
    const int gap = g_globalUtils.ScaleByDPI(3);
    CArray<XLxAppointmentArray*, XLxAppointmentArray*> columns;
    columns.Add(new XLxAppointmentArray);
    columns[0]->Copy(dayList);
    for (INT_PTR c = 0; c < columns.GetSize(); ++c) {
        XLxAppointmentArray& column = *columns[c];
        if (column.IsEmpty())
            continue;
        CRect anchor = FindPlacement(column[0], day)->rect;
        for (INT_PTR i = 1; i < column.GetSize();) {
            const CRect rect = FindPlacement(column[i], day)->rect;
            CRect meet;
            if (meet.IntersectRect(anchor, rect)) {
                if (c + 1 == columns.GetSize())
                    columns.Add(new XLxAppointmentArray);
                columns[c + 1]->Add(column[i]);
                column.RemoveAt(i);
            } else {
                anchor = rect;
                ++i;
            }
        }
    }
    const INT_PTR count = columns.GetSize();
    if (count > 1) {
        const int width = (cellRight - columnLeft) / static_cast<int>(count);
        for (INT_PTR k = 0; k < count; ++k) {
            for (INT_PTR i = 0; i < columns[k]->GetSize(); ++i)
                FindPlacement((*columns[k])[i], day)->rect.left = columnLeft + static_cast<int>(k) * width;
        }
        for (INT_PTR k = 0; k < count; ++k) {
            for (INT_PTR i = 0; i < columns[k]->GetSize(); ++i) {
                CRect& rect = FindPlacement((*columns[k])[i], day)->rect;
                for (INT_PTR j = k + 1; j < count; ++j) {
                    for (INT_PTR n = 0; n < columns[j]->GetSize(); ++n) {
                        CRect meet;
                        if (meet.IntersectRect(rect, FindPlacement((*columns[j])[n], day)->rect)) {
                            rect.right = columnLeft + static_cast<int>(j) * width - gap;
                            break;
                        }
                    }
                }
            }
        }
    }
    for (INT_PTR c = 0; c < count; ++c)
        delete columns[c];
}

BOOL CLxPlannerViewDay::GetAllDayPiece(const CLxAppointment* appointment, CRect& piece) const
{
    BOOL found = FALSE;
    for (INT_PTR p = 0; p < placements.GetSize(); ++p) {
        if (placements[p].appointment != appointment)
            continue;
        if (!found)
            piece = placements[p].rect;
        else if (placements[p].rect.top == piece.top && placements[p].rect.bottom == piece.bottom)
            piece.UnionRect(piece, placements[p].rect);
        found = TRUE;
    }
    return found;
}

void CLxPlannerViewDay::StackAllDayAppointments(const XLxAppointmentArray& allDay)
{
    const int h = captionHeight;
    const int top = headerHeight + 1 - (h + 2) * allDayScroll.position;
    const int days = GetDayCount();
    for (INT_PTR i = 0; i < allDay.GetSize(); ++i) {
        for (int d = 0; d < days; ++d) {
            if (IsAppointmentOnDate(*allDay[i], PlannerAddDays(firstDate, d)))
                SetPlacement(allDay[i], d, CRect(dayRects[d].left, top, dayRects[d].right, top + h));
        }
    }
    for (INT_PTR i = 1; i < allDay.GetSize(); ++i) {
        CRect rect;
        if (!GetAllDayPiece(allDay[i], rect))
            continue;
        for (INT_PTR k = 0; k < i; ++k) {
            CRect other, meet;
            if (!GetAllDayPiece(allDay[k], other) || !meet.IntersectRect(rect, other))
                continue;
            rect.top = other.top + h + 2;
            rect.bottom = other.bottom + h + 2;
            // The appointment's days move together; the search starts again from the first.
            for (INT_PTR p = 0; p < placements.GetSize(); ++p) {
                if (placements[p].appointment == allDay[i]) {
                    placements[p].rect.top = rect.top;
                    placements[p].rect.bottom = rect.bottom;
                }
            }
            k = -1;
        }
    }
}

void CLxPlannerViewDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL allDayMode)
{
    const BOOL everyDate = date.m_dt == 0.0;
    const int day = everyDate ? -1 : PlannerWholeDays(PlannerDateOnly(date) - firstDate);
    for (INT_PTR p = 0; p < placements.GetSize(); ++p) {
        XPlacement& placement = placements[p];
        if (!everyDate && placement.day != day)
            continue;
        CRect test = rect;
        BOOL mode = allDayMode;
        if (CLxPlannerManagerCtrl::IsLongAppointment(placement.appointment)) {
            test = CRect(rect.left, rect.top - allDayHeight, rect.right, rect.top);
            mode = TRUE;
        }
        CRect meet;
        meet.IntersectRect(placement.rect, test);
        placement.visible =
            (!mode && meet.Height() > 1) ||
            (mode && !meet.IsRectEmpty() && meet.Height() == placement.rect.Height() && meet.bottom < test.bottom);
        placement.appointment->SetVisibleDraw(placement.visible, PlannerAddDays(firstDate, placement.day));
    }
}

void CLxPlannerViewDay::UpdateUpDownIcons()
{
    ClearUpDownIcons();
    if (!control || (control->upDownIconSize.cx == 0 && control->upDownIconSize.cy == 0) || placements.IsEmpty())
        return;
    for (int pass = 0; pass < 2; ++pass) {
        const BOOL allDayPass = pass == 0;
        for (int d = 0; d < dayRects.GetSize(); ++d) {
            // An all-zero area is not looked for: the days always lie right of the time bar.
            CRect area = dayRects[d];
            if (allDayPass)
                area = CRect(area.left, area.top - allDayHeight, area.right, area.top);
            DWORD bits = 0;
            for (INT_PTR p = 0; p < placements.GetSize() && bits != 3; ++p) {
                const XPlacement& placement = placements[p];
                if (placement.day != d || placement.visible ||
                    CLxPlannerManagerCtrl::IsLongAppointment(placement.appointment) != allDayPass ||
                    IsHiddenMovedAppointment(placement.appointment))
                    continue;
                const CRect& r = placement.rect;
                if (allDayPass)
                    bits |= r.top < area.top ? 1 : (area.bottom < r.bottom ? 2 : 0);
                else
                    bits |= area.top >= r.bottom ? 1 : (r.top + 1 >= area.bottom ? 2 : 0);
            }
            if (bits == 0)
                continue;
            if (allDayPass)
                AddAllDayUpDownIcons(bits, area);
            else
                AddUpDownIcons(bits, area);
        }
    }
}

void CLxPlannerViewDay::PlaceUpDownIcons(DWORD bits, const CRect& cell, CArray<CRect, const CRect&>& ups,
                                         CArray<CRect, const CRect&>& downs, int barUpTop, int barDownBottom)
{
    if (!control)
        return;
    const CSize size = control->upDownIconSize;
    const int offset = (GetPlannerDrawFlags() & kDayFlagIconCentred) ? (captionHeight - size.cy) / 2 : 0;
    if (GetPlannerDrawFlags() & kDayFlagIconPerCell) {
        if (bits & 1)
            ups.Add(CRect(CPoint(cell.right - size.cx, cell.top + offset), size));
        if (bits & 2)
            downs.Add(CRect(CPoint(cell.right - size.cx, cell.bottom - size.cy - offset - 1), size));
        return;
    }
    // One icon of each kind on the time bar.
    const int x = timeBarRect.right - size.cx;
    if ((bits & 1) && ups.IsEmpty())
        ups.Add(CRect(CPoint(x, barUpTop), size));
    if ((bits & 2) && downs.IsEmpty())
        downs.Add(CRect(CPoint(x, barDownBottom - size.cy), size));
}

void CLxPlannerViewDay::AddUpDownIcons(DWORD bits, const CRect& cell)
{
    PlaceUpDownIcons(bits, cell, upIcons, downIcons, timeBarRect.top + headerHeight + allDayHeight + 1,
                     timeBarRect.bottom - 1);
}

void CLxPlannerViewDay::AddAllDayUpDownIcons(DWORD bits, const CRect& band)
{
    PlaceUpDownIcons(bits, band, allDayUpIcons, allDayDownIcons, timeBarRect.top + headerHeight + 1,
                     timeBarRect.top + headerHeight + allDayHeight - 1);
}

void CLxPlannerViewDay::ClearUpDownIcons()
{
    CLxPlannerView::ClearUpDownIcons();
    allDayUpIcons.RemoveAll();
    allDayDownIcons.RemoveAll();
}

void CLxPlannerViewDay::OnDrawUpDownIcons(CDC* pDC)
{
    if ((GetPlannerDrawFlags() & kDayFlagNoMoreIcons) || !pDC || !pDC->GetSafeHdc() || !control ||
        allDayHeight < control->upDownIconSize.cy)
        return;
    DrawUpDownIconRects(pDC, allDayUpIcons, allDayDownIcons);
    CLxPlannerView::OnDrawUpDownIcons(pDC);
}

CRect CLxPlannerViewDay::GetRect() const
{
    CRect rect = viewRect;
    rect.left = timeBarRect.left;
    return rect;
}

void CLxPlannerViewDay::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous)
{
    if (active)
        return;
    control = owner;
    if (previous)
        currentDate = previous->GetDate();
    firstDate = DayViewMidnight(currentDate);
    lastDate = firstDate + kDayLastSecond;
    COleDateTime start;
    COleDateTime finish;
    GetStartStep(firstDate, start, finish);
    CLxPlannerView::Activate(owner, nullptr);
    SetSelection(start, finish, TRUE);
}

void CLxPlannerViewDay::GetStartStep(const COleDateTime& day, COleDateTime& start, COleDateTime& finish) const
{
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int minute = GetViewStartMinute() / step * step;
    start = day + COleDateTimeSpan(0, GetViewStartHour(), minute, 0);
    finish = start + COleDateTimeSpan(0, 0, step - 1, 59);
}

void CLxPlannerViewDay::Deactivate(CLxPlannerManagerCtrl* owner)
{
    StopCurrentTimeTimer(FALSE);
    CLxPlannerView::Deactivate(owner);
}

COleDateTimeSpan CLxPlannerViewDay::GetDateSpanUnit() const
{
    return COleDateTimeSpan(0, 0, GetTimeScaleStepMinutes(GetTimeScale()), 0);
}

DROPEFFECT CLxPlannerViewDay::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_SCROLL;
}

void CLxPlannerViewDay::StartCurrentTimeTimer(BOOL runHandler)
{
    if (!HasControlWindow())
        return;
    if (timerId == 0) {
        lastTick = ReadClock();
        timerId = control->SetTimer(kDayViewTimerId, 60000, nullptr);
    }
    if (runHandler)
        OnTimer(kDayViewTimerId);
}

void CLxPlannerViewDay::StopCurrentTimeTimer(BOOL runHandler)
{
    if ((!runHandler && timerId == 0) || !HasControlWindow())
        return;
    control->KillTimer(kDayViewTimerId);
    timerId = 0;
    if (runHandler)
        OnTimer(kDayViewTimerId);
}

BOOL CLxPlannerViewDay::OnTimer(UINT_PTR id)
{
    if (!HasControlWindow())
        return FALSE;
    if (id != kDayViewTimerId)
        return CLxPlannerView::OnTimer(id);
    const BOOL visible = IsCurrentTimeVisible();
    if (!visible)
        StopCurrentTimeTimer(FALSE);
    lastTick = ReadClock();
    CClientDC dc(control);
    if (GetPlannerDrawFlags() & kDayFlagTimeLineAcross) {
        control->OnDraw(&dc);
    } else {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        OnDrawTimeBar(&dc, timeBarRect, visible);
        dc.SetBkMode(oldMode);
    }
    return TRUE;
}

void CLxPlannerViewDay::PlaceTimedOrLong(CLxAppointment* appointment, int day, const COleDateTime& date, int columnLeft,
                                         int columnTop, int right, XLxAppointmentArray& dayList,
                                         XLxAppointmentArray& allDay)
{
    if (CLxPlannerManagerCtrl::IsLongAppointment(appointment)) {
        for (INT_PTR k = 0; k < allDay.GetSize(); ++k)
            if (allDay[k] == appointment)
                return;
        allDay.Add(appointment);
        return;
    }
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int h = captionHeight;
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    CRect rect(columnLeft, columnTop + DayViewMinutes(start) / step * h - 1, right, 0);
    if (start == finish) {
        rect.bottom = rect.top + h;
    } else if (IsSameDay(start, finish)) {
        rect.bottom = columnTop + (DayViewMinutes(finish) + step - 1) / step * h - 1;
    } else if (IsSameDay(start, date)) {
        rect.bottom = columnTop + (24 * 60 + step - 1) / step * h - 1;
    } else {
        rect.top = columnTop - 1;
        rect.bottom = columnTop + (DayViewMinutes(finish) + step - 1) / step * h - 1;
    }
    SetPlacement(appointment, day, rect);
    dayList.Add(appointment);
}

CString CLxPlannerViewDay::GetAccName() const
{
    return L"Day View";
}
