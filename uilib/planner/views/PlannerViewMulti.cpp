// CLxPlannerViewMulti: the resource list and current resource, the sub-columns of each day, and the placement
// of each resource's appointments in its own sub-columns.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewMulti.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows several resources side by side by splitting each day column of the day view into one
// sub-column for each resource. RebuildResourceList copies ids, names and working hours from the
// storage, AdjustDayRects cuts the sub-columns, and AdjustAppointments places each resource's
// appointments in them, so the three must run in that order before painting. Placements, dayRects
// and scrolling are shared with the base class, whose methods mostly run first and are then
// refined here. Painting works from the stored sub-columns and goes from the grid up to the
// captions.
IMPLEMENT_DYNCREATE(CLxPlannerViewMulti, CLxPlannerViewDay)

namespace {

// When set, sub-columns have no strip at their left edge: the rows fill the full width, duration
// bars are not drawn, and appointments after the first day start one pixel in, clear of the
// separator.
constexpr DWORD kMultiFlagInsetColumns = 0x00000100;

// Minutes since midnight with the seconds dropped: 13:45:30 gives 825.
int MultiMinutes(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

// The status is compared as well, because a null or invalid date can hold the same m_dt as a valid
// one.
BOOL DatesDiffer(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() != b.GetStatus() || a.m_dt != b.m_dt;
}

} // namespace

CLxPlannerViewMulti::CLxPlannerViewMulti() = default;

// The view owns the XResource objects, and a keep of 0 frees the whole list.
CLxPlannerViewMulti::~CLxPlannerViewMulti()
{
    StopCurrentTimeTimer(FALSE);
    FreeResources(0);
}

// Deletes from the end down to index keep and then cuts the array, so no deleted pointer stays in
// it. With five entries and a keep of 3, entries 4 and 3 go. A keep beyond the size changes
// nothing.
void CLxPlannerViewMulti::FreeResources(INT_PTR keep)
{
    for (INT_PTR i = resources.GetSize() - 1; i >= keep; --i)
        delete resources[i];
    resources.SetSize(std::min(keep, resources.GetSize()));
}

// Gives the position in resources, or -1 for an unknown id, which callers must test before
// indexing.
int CLxPlannerViewMulti::FindResourceIndex(DWORD id) const
{
    for (INT_PTR i = 0; i < resources.GetSize(); ++i) {
        if (resources[i]->id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Setting the id that is already current returns at once, without repaint or message. The id is
// not checked against the resource list; methods that look it up handle a missing one themselves.
BOOL CLxPlannerViewMulti::SetCurrentResourceID(DWORD id, BOOL redraw, BOOL notify)
{
    if (id == currentResource)
        return TRUE;
    currentResource = id;
    // RDW_UPDATENOW paints before the call returns, so the new resource is on screen when the
    // parent hears of it.
    if (redraw && HasControlWindow())
        control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (notify && control && control->notifyEnabled && HasControlWindow()) {
        // SendMessage waits for the parent's handler, which already finds the new id in place.
        if (CWnd* parent = control->GetParent())
            parent->SendMessage(LXM_PLANNER_RESOURCEID_CHANGED, 0, 0);
    }
    return TRUE;
}

// Brings the list in line with the storage and tells whether anything differed. Entries are reused
// by position, so objects and their columns survive a mere change of id or name. A storage without
// several resources gives FALSE and leaves the list alone.
BOOL CLxPlannerViewMulti::RebuildResourceList()
{
    auto* multi = control ? DYNAMIC_DOWNCAST(CLxAppointmentBaseMultiStorage, control->GetStorage()) : nullptr;
    if (!multi)
        return FALSE;
    CArray<DWORD, DWORD> ids;
    multi->GetResourceIDs(ids);
    BOOL changed = FALSE;
    if (ids.GetSize() != resources.GetSize()) {
        const INT_PTR old = resources.GetSize();
        // This does the shrinking and the loop after it the growing; for any given change one of
        // the two has nothing to do. Going from three ids to five, nothing is freed and two
        // entries are added.
        FreeResources(ids.GetSize());
        for (INT_PTR i = old; i < ids.GetSize(); ++i)
            resources.Add(new XResource);
        changed = TRUE;
    }
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        XResource& resource = *resources[i];
        if (resource.id != ids[i]) {
            resource.id = ids[i];
            changed = TRUE;
        }
        const PlannerResourceDescription* info = multi->GetResourceInfo(ids[i]);
        if (!info)
            continue;
        const CString caption = info->GetCaption();
        if (resource.name != caption) {
            resource.name = caption;
            changed = TRUE;
        }
        const COleDateTime start = info->GetWorkStart();
        const COleDateTime finish = info->GetWorkEnd();
        if (DatesDiffer(resource.workStart, start)) {
            resource.workStart = start;
            changed = TRUE;
        }
        if (DatesDiffer(resource.workEnd, finish)) {
            resource.workEnd = finish;
            changed = TRUE;
        }
    }
    return changed;
}

// Gives the rows the all-day area needs: the largest count found for one resource on one day, and
// at least 1. Each resource gets fresh counters because its pieces stack in its own sub-column.
// Two pieces for one resource and three for another on the same day need three rows, not five.
int CLxPlannerViewMulti::CountAllDayRows() const
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    // Dragged copies count together with the shown appointments, since both are stacked in the
    // same area.
    const XLxAppointmentArray* lists[2] = {IsDragCopiesShown() ? &dragAppointments : nullptr, shown};
    int rows = 1;
    for (INT_PTR r = 0; r < resources.GetSize(); ++r) {
        CArray<int, int> counters;
        counters.SetSize(std::max(1, GetDayCount()));
        for (const XLxAppointmentArray* list : lists) {
            XLxAppointmentArray run;
            GetResourceRun(list, resources[r]->id, run);
            for (INT_PTR i = 0; i < run.GetSize(); ++i)
                CountLongAppointment(run[i], counters);
        }
        for (INT_PTR d = 0; d < counters.GetSize(); ++d)
            rows = std::max(rows, counters[d]);
    }
    return rows;
}

// The base lays out the days first; each is then divided among the resources. The list is filled
// here if it is still empty, so that a first layout already has sub-columns.
void CLxPlannerViewMulti::AdjustDayRects()
{
    CLxPlannerViewDay::AdjustDayRects();
    if (resources.IsEmpty())
        RebuildResourceList();
    const INT_PTR days = dayRects.GetSize();
    const INT_PTR count = resources.GetSize();
    for (INT_PTR j = 0; j < count; ++j) {
        // The widths are about to change, so the old verdict is dropped until AdjustCaptionFormat
        // measures the names again.
        resources[j]->captionTruncated = FALSE;
        resources[j]->columns.SetSize(days);
    }
    // Without resources there is nothing to divide a day by.
    if (count == 0)
        return;
    for (INT_PTR d = 0; d < days; ++d) {
        const CRect& day = dayRects[d];
        const int width = RoundToInt(static_cast<double>(day.Width()) / static_cast<double>(count));
        CRect column(day.left, day.top, day.left + width, day.bottom);
        for (INT_PTR j = 0; j < count; ++j) {
            resources[j]->columns[d] = column;
            column.OffsetRect(width, 0);
            // The last sub-column takes up the rounding error. A day 101 pixels wide with three
            // resources gives a width of 34: the columns run 0 to 34, 34 to 68 and 68 to 101.
            if (j + 2 == count)
                column.right = day.right;
        }
    }
}

// Finds the names that are too wide for their sub-column; OnDrawResourceCaptions and AddToolTips
// rely on the result. It must run after AdjustDayRects, which sets the widths.
void CLxPlannerViewMulti::AdjustCaptionFormat(CDC* pDC)
{
    CLxPlannerViewDay::AdjustCaptionFormat(pDC);
    if (!pDC)
        return;
    for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
        XResource& resource = *resources[j];
        if (resource.columns.IsEmpty())
            continue;
        // The first day's width stands for the other days too. In a column of 60 pixels a name of
        // 57 fits and one of 58 counts as truncated.
        const BOOL truncated = pDC->GetTextExtent(resource.name).cx + 2 >= resource.columns[0].Width();
        // The tool tips cover truncated names, so they are rebuilt only when a verdict changes.
        if (truncated != resource.captionTruncated)
            toolTipsStale = TRUE;
        resource.captionTruncated = truncated;
    }
}

// The base knows one header; here its lower half belongs to the resource names. With a header of
// 40, y from 20 to 39 is a resource caption.
int CLxPlannerViewMulti::HitTestArea(const CPoint& point) const
{
    const int hit = CLxPlannerViewDay::HitTestArea(point);
    const int header = GetHeaderHeight();
    if (hit == HitHeader && header / 2 <= point.y && point.y < header)
        return HitResourceCaption;
    return hit;
}

// The upper half of the header belongs to whole days, so there, and beside the sub-columns, the
// current resource is the answer. Lower down only x matters, which makes the resource captions,
// the all-day area and the grid resolve alike.
DWORD CLxPlannerViewMulti::GetResourceFromPoint(const CPoint& point) const
{
    DWORD result = control ? control->GetCurrentResourceID() : 0;
    if (point.y < GetHeaderHeight() / 2)
        return result;
    for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
        for (INT_PTR d = 0; d < resources[j]->columns.GetSize(); ++d) {
            const CRect& column = resources[j]->columns[d];
            // The right edge is excluded, so a point on a shared edge belongs to the column on its
            // right.
            if (column.left <= point.x && point.x < column.right)
                result = resources[j]->id;
        }
    }
    return result;
}

// Gives the row of a moment in the current resource's sub-column. The result is empty when the
// date is not shown, the resource is unknown or the layout does not match the day count.
CRect CLxPlannerViewMulti::GetRectFromDate(const COleDateTime& date) const
{
    const int index = control ? FindResourceIndex(control->GetCurrentResourceID()) : -1;
    if (date < firstDate || date > lastDate || index < 0 || dayRects.GetSize() != GetDayCount())
        return CRect();
    const int day = PlannerWholeDays(PlannerDateOnly(date) - firstDate);
    const CArray<CRect, const CRect&>& columns = resources[index]->columns;
    if (day < 0 || day >= GetDayCount() || day >= columns.GetSize())
        return CRect();
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    CRect rect = columns[day];
    // The integer division picks the row that contains the moment. With 30-minute rows 9:45 is row
    // 585 / 30 = 19; scrolled by 16 rows of 20 pixels it lies 60 below the top. A moment scrolled
    // out above gives a negative offset.
    rect.top += (MultiMinutes(date) / step - vertScroll.position) * captionHeight;
    rect.bottom = rect.top + captionHeight;
    return rect;
}

void CLxPlannerViewMulti::AddToolTips()
{
    CLxPlannerViewDay::AddToolTips();
    const int header = GetHeaderHeight();
    for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
        const XResource& resource = *resources[j];
        if (!resource.captionTruncated)
            continue;
        // The name is repeated under each day, so each repetition needs its own area in the lower
        // half of the header.
        for (INT_PTR d = 0; d < resource.columns.GetSize(); ++d)
            AddToolTip(CRect(resource.columns[d].left, header / 2, resource.columns[d].right, header));
    }
}

CString CLxPlannerViewMulti::GetToolTipText(const CPoint& point) const
{
    // Gives the full name over a resource caption, and leaves other places, or an id that is not
    // in the list, to the base.
    if (HitTestArea(point) == HitResourceCaption) {
        const DWORD id = GetResourceFromPoint(point);
        const int index = id != 0 ? FindResourceIndex(id) : -1;
        if (index >= 0)
            return resources[index]->name;
    }
    return CLxPlannerViewDay::GetToolTipText(point);
}

// Puts the current resource's caption in front, as in "Room 1. Day View"; without a caption the
// plain name remains.
CString CLxPlannerViewMulti::GetAccName() const
{
    const CString name = L"Day View";
    auto* multi = control ? DYNAMIC_DOWNCAST(CLxAppointmentBaseMultiStorage, control->GetStorage()) : nullptr;
    const PlannerResourceDescription* info = multi ? multi->GetResourceInfo(control->GetCurrentResourceID()) : nullptr;
    const CString text = info ? info->GetCaption() : CString();
    return text.IsEmpty() ? name : text + L". " + name;
}

// ---- Placement ----

void CLxPlannerViewMulti::GetResourceRun(const XLxAppointmentArray* list, DWORD id, XLxAppointmentArray& run)
{
    // Collects the first unbroken run of appointments with this id, so the list must be grouped by
    // resource. With ids 1, 1, 2, 1 a request for 1 gives the first two. A null entry is skipped
    // before the run but ends it once it has begun.
    run.RemoveAll();
    if (!list)
        return;
    INT_PTR i = 0;
    while (i < list->GetSize() && (!(*list)[i] || (*list)[i]->GetResourceID() != id))
        ++i;
    for (; i < list->GetSize() && (*list)[i] && (*list)[i]->GetResourceID() == id; ++i)
        run.Add((*list)[i]);
}

// Rebuilds the placements from nothing. The draw state of the appointments is reset first, then
// each resource places its own day by day, and visibility and the up and down icons follow from
// the finished placements.
void CLxPlannerViewMulti::AdjustAppointments()
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL withCopies = IsDragCopiesShown();
    ClearPlacements();
    // The placements are already cleared here, so the icons go as well; otherwise they would point
    // to appointments that are no longer placed.
    if (((!shown || shown->IsEmpty()) && !withCopies) || dayRects.GetSize() != GetDayCount()) {
        ClearUpDownIcons();
        return;
    }
    // The second entry is null without dragged copies; the loops and GetResourceRun accept that.
    const XLxAppointmentArray* lists[2] = {shown, withCopies ? &dragAppointments : nullptr};
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            if (CLxAppointment* appointment = (*list)[i]) {
                appointment->ResetDraw();
                // A resource's sub-columns of neighbouring days do not touch: every day keeps its own piece.
                appointment->GetViewPieces().join = FALSE;
            }
        }
    }
    for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
        const XResource& resource = *resources[j];
        XLxAppointmentArray run;
        XLxAppointmentArray copies;
        GetResourceRun(shown, resource.id, run);
        GetResourceRun(lists[1], resource.id, copies);
        for (int d = 0; d < resource.columns.GetSize(); ++d)
            PlaceResourceDay(resource, d, run, copies);
    }
    // This reads the placements, so it has to wait until the last resource is done.
    for (int d = 0; d < GetDayCount(); ++d)
        CheckVisibleAppointments(PlannerAddDays(firstDate, d), viewRect, FALSE);
    UpdateUpDownIcons();
    // Tool tips are not rebuilt here; the next paint does it through UpdateToolTipsIfNeeded.
    toolTipsStale = TRUE;
}

// Places one resource's appointments for one day. Timed ones go through the column split and get
// their draw rectangle from the resulting placement; those collected in allDay are stacked
// afterwards.
void CLxPlannerViewMulti::PlaceResourceDay(const XResource& resource, int day, const XLxAppointmentArray& run,
                                           const XLxAppointmentArray& copies)
{
    const COleDateTime date = PlannerAddDays(firstDate, day);
    const CRect& cell = resource.columns[day];
    const int h = captionHeight;
    const int gap = g_globalUtils.ScaleByDPI(3);
    // The y of midnight, which lies above the cell once the view is scrolled: with 16 rows of 20
    // pixels hidden it is 320 above cell.top.
    const int columnTop = cell.top - GetFirstVisibleRow() * h;
    const int columnLeft = (GetPlannerDrawFlags() & kMultiFlagInsetColumns) && day > 0 ? cell.left + 1 : cell.left;
    // Declared outside the loop so that originals and dragged copies share one stack and do not
    // cover each other in the all-day area.
    XLxAppointmentArray allDay;
    // The dragged copies stand in columns of their own.
    for (const XLxAppointmentArray* source : {&run, &copies}) {
        XLxAppointmentArray dayList;
        for (INT_PTR i = 0; i < source->GetSize(); ++i) {
            CLxAppointment* appointment = (*source)[i];
            if (IsAppointmentOnDate(*appointment, date))
                PlaceTimedOrLong(appointment, day, date, columnLeft, columnTop, cell.right - gap * 2, dayList, allDay);
        }
        // A single appointment keeps the full width, so there is nothing to split.
        if (dayList.GetSize() > 1)
            SplitDayIntoColumns(dayList, day, columnLeft, cell.right);
        // The rectangle is read back only now because the split may have changed the placement.
        for (INT_PTR i = 0; i < dayList.GetSize(); ++i) {
            CRect rect;
            if (GetAppointmentRect(dayList[i], day, rect))
                dayList[i]->SetDrawRect(rect, date);
        }
    }
    StackAllDayPieces(allDay, day, cell);
}

// Gives the all-day pieces of one sub-column a row each, in list order, and records the result
// both as placement and as draw rectangle.
void CLxPlannerViewMulti::StackAllDayPieces(const XLxAppointmentArray& allDay, int day, const CRect& column)
{
    if (allDay.IsEmpty())
        return;
    const COleDateTime date = PlannerAddDays(firstDate, day);
    const int h = captionHeight;
    // Scrolling moves the stack up by whole rows of h + 2 pixels, so the first piece may start
    // above the area; OnPaint clips it.
    const int top = GetHeaderHeight() - (h + 2) * GetAllDayScroll().position + 1;
    CArray<CRect, const CRect&> pieces;
    pieces.SetSize(allDay.GetSize());
    for (INT_PTR i = 0; i < allDay.GetSize(); ++i)
        pieces[i] = CRect(column.left, top, column.right, top + h);
    // Pieces start in the top row, and each moves below an earlier one it meets. With h 20 and a
    // top of 41, the third piece goes from 41 to 63 past the first, then to 85 past the second.
    // The search ends because a piece only moves down and the earlier ones stay put.
    for (INT_PTR i = 1; i < allDay.GetSize(); ++i) {
        CRect& rect = pieces[i];
        for (INT_PTR k = 0; k < i; ++k) {
            CRect meet;
            if (!meet.IntersectRect(rect, pieces[k]))
                continue;
            rect.top = pieces[k].top + h + 2;
            rect.bottom = pieces[k].bottom + h + 2;
            // Compared again from the start.
            k = -1;
        }
    }
    for (INT_PTR i = 0; i < allDay.GetSize(); ++i) {
        SetPlacement(allDay[i], day, pieces[i]);
        allDay[i]->SetDrawRect(pieces[i], date);
    }
}

void CLxPlannerViewMulti::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL allDayMode)
{
    // The base settles visibility first; the loop then copies it to the draw piece of that date.
    // Appointments without a placement on the day are passed over.
    CLxPlannerViewDay::CheckVisibleAppointments(date, rect, allDayMode);
    // The pieces the painter draws follow the placements.
    const int day = PlannerWholeDays(PlannerDateOnly(date) - firstDate);
    XLxAppointmentArray* shown = GetQueryAppointments();
    const XLxAppointmentArray* lists[2] = {shown, IsDragCopiesShown() ? &dragAppointments : nullptr};
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            CRect placed;
            if (appointment && GetAppointmentRect(appointment, day, placed))
                appointment->SetVisibleDraw(IsAppointmentVisible(appointment, day), date);
        }
    }
}

// ---- Painting ----

void CLxPlannerViewMulti::OnPaint(CDC* pDC, const CRect& rect)
{
    if (!pDC || !pDC->GetSafeHdc())
        return;
    // Later steps paint over earlier ones: the grid and the duration bars lie at the bottom, then
    // come the appointments, and the captions are last.
    const CRect grid = viewRect;
    OnDrawClient(pDC, grid);
    OnDrawDurationBars(pDC);
    const int allDay = GetAllDayHeight();
    if (allDay != 0) {
        const CRect area(grid.left, grid.top - allDay, grid.right, grid.top);
        OnDrawAllDayArea(pDC, area);
        // Rows scrolled partly out of the all-day area must not spill into the header or the grid.
        // SelectClipRgn with null drops the clipping altogether, so the next step starts
        // unclipped.
        pDC->IntersectClipRect(area);
        OnDrawAppointments(pDC, area, COleDateTime());
        pDC->SelectClipRgn(nullptr);
    }
    if (!GetTimeBarRect().IsRectEmpty())
        OnDrawTimeBar(pDC, GetTimeBarRect(), IsCurrentTimeVisible());
    pDC->IntersectClipRect(grid);
    OnDrawAppointments(pDC, grid, COleDateTime());
    pDC->SelectClipRgn(nullptr);
    OnDrawUpDownIcons(pDC);
    const int header = GetHeaderHeight();
    if (header > 0) {
        // The header is two bands: the day captions on top and one captionHeight for the resource
        // names at its bottom.
        const CRect dates(grid.left, rect.top, rect.right, rect.top + header - captionHeight);
        OnDrawDayCaptions(pDC, dates);
        OnDrawResourceCaptions(pDC, CRect(dates.left, dates.bottom, dates.right, dates.bottom + captionHeight));
    }
    UpdateToolTipsIfNeeded();
}

void CLxPlannerViewMulti::OnDrawClient(CDC* pDC, const CRect& rect)
{
    // Fills the whole grid first; rows that get no colour of their own in DrawResourceGrid keep
    // this background.
    OnFillArea(pDC, rect, 0);
    CLxVisualManager::GetInstance()->SetPlannerDrawContext(0, 0);
    for (INT_PTR d = 0; d < dayRects.GetSize(); ++d) {
        const COleDateTime date = PlannerAddDays(firstDate, static_cast<int>(d));
        for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
            if (d < resources[j]->columns.GetSize())
                DrawResourceGrid(pDC, *resources[j], resources[j]->columns[d], date, d == 0 && j == 0);
        }
    }
}

// Paints the visible rows of one sub-column with their lines, then the strip and the separator. A
// row is filled by the first rule that applies: selection, the owner's working colour, the look's
// working fill, the owner's non-working colour.
void CLxPlannerViewMulti::DrawResourceGrid(CDC* pDC, const XResource& resource, const CRect& column,
                                           const COleDateTime& date, BOOL firstColumn)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int h = captionHeight;
    if (h <= 0 || !control)
        return;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int perHour = 60 / step;
    const int first = GetFirstVisibleRow();
    // Only rows that fit in full are counted, and never past midnight.
    const int last = std::min(first + viewRect.Height() / h, 24 * perHour);
    // The control's own working time unless the resource has one.
    int workStart = control->GetWorkHourStart(TRUE) * perHour + control->GetWorkMinuteStart(TRUE) / step;
    // Working time is held in row numbers: an end of 17:30 with 15-minute rows is 17 * 4 + 30 / 15
    // = 70.
    int workEnd = control->GetWorkHourEnd(TRUE) * perHour + control->GetWorkMinuteEnd(TRUE) / step;
    // The resource's hours count only when they form a real span; equal or reversed times leave
    // the control's hours in force.
    if (resource.workStart < resource.workEnd) {
        workStart = resource.workStart.GetHour() * perHour + resource.workStart.GetMinute() / step;
        workEnd = resource.workEnd.GetHour() * perHour + resource.workEnd.GetMinute() / step;
    }
    const int weekday = date.GetDayOfWeek();
    const BOOL weekend = weekday == 1 || weekday == 7;
    // A selection may run backwards in time, so the ends are ordered before they are tested.
    const COleDateTime low = selectionStart < selectionFinish ? selectionStart : selectionFinish;
    const COleDateTime high = selectionStart < selectionFinish ? selectionFinish : selectionStart;
    // A selection from 00:00:00 to 23:59:59 covers whole days and is shown in the all-day area, so
    // the rows are not coloured for it.
    const BOOL wholeDays = low.GetHour() == 0 && low.GetMinute() == 0 && low.GetSecond() == 0 && high.GetHour() == 23 &&
                           high.GetMinute() == 59 && high.GetSecond() == 59;
    const BOOL strip = (GetPlannerDrawFlags() & kMultiFlagInsetColumns) == 0;
    const int stripWidth = g_globalUtils.ScaleByDPI(6);
    const int indent = strip ? stripWidth + 1 : 0;
    const COLORREF selection = look->GetPlannerSelectionColor(this);
    // The owner says how the resource's time is shown: once for the column, else row by row. Its texts are not
    // drawn here.
    TimeIntervalInfo info;
    info.view = this;
    // The span ends a minute before the last row's end, so it does not touch the next row: rows 16
    // to 39 of 30 minutes give 8:00 to 19:59.
    const int answer = QueryTimeIntervalInfo(resource.id, date + COleDateTimeSpan(0, 0, first * step, 0),
                                             date + COleDateTimeSpan(0, 0, last * step - 1, 0), info);
    for (int r = first; r < last; ++r) {
        // The row stops one pixel short, which leaves room for the line drawn under it.
        const CRect row(column.left + indent, column.top + (r - first) * h, column.right,
                        column.top + (r - first + 1) * h - 1);
        const COleDateTime moment = date + COleDateTimeSpan(0, 0, r * step, 0);
        int kind = answer;
        // Only a default answer for the whole column leads to a question for each row; any other
        // answer holds for the rows alike.
        if (answer == TimeIntervalDefault)
            kind = QueryTimeIntervalInfo(resource.id, moment, moment + COleDateTimeSpan(0, 0, step - 1, 0), info);
        // The end row is excluded: with hourly rows, 9 to 17 colours rows 9 to 16.
        const BOOL inWorkHours = workStart <= r && r < workEnd;
        const BOOL working = IsWorkingTimeInterval(kind, inWorkHours, weekend);
        // A colour of 0xFF000000 in info counts as not set and lets the next rule decide.
        if (!wholeDays && IsTimeSelectionPainted() && IsDateInSelection(moment))
            pDC->FillSolidRect(row, selection);
        else if (working && info.workingColor != 0xFF000000)
            pDC->FillSolidRect(row, info.workingColor);
        else if (working)
            OnFillArea(pDC, row, 1);
        else if (info.nonWorkingColor != 0xFF000000 && info.nonWorkingColor != look->GetPlannerGridLineMask())
            pDC->FillSolidRect(row, info.nonWorkingColor);
        // The line under a row is an hour line when the next row starts a full hour: with
        // 30-minute rows, under rows 1, 3, 5 and so on.
        const BOOL hourLine = (r + 1) % perHour == 0;
        pDC->FillSolidRect(row.left, row.bottom, row.Width(), 1, GetHourColor(working, hourLine));
    }
    const COLORREF separator = look->GetPlannerSeparatorColor(this);
    if (strip) {
        const CRect stripRect(column.left, column.top, column.left + stripWidth, column.bottom);
        pDC->FillRect(stripRect, &g_globalUiData.brWindow);
        pDC->FillSolidRect(stripRect.right, column.top, 1, column.Height(), separator);
    }
    // The very first sub-column has no neighbour on its left, so it gets no separator.
    if (!firstColumn)
        pDC->FillSolidRect(column.left, column.top, 1, column.Height(), separator);
}

void CLxPlannerViewMulti::OnDrawAllDayArea(CDC* pDC, const CRect& rect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillPlannerAllDayArea(pDC, this, rect);
    const COLORREF separator = look->GetPlannerSeparatorColor(this);
    const INT_PTR days = dayRects.GetSize();
    const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
    const DWORD current = control ? control->GetCurrentResourceID() : 0;
    const CArray<int, int>& selected = GetWholeDaySelected();
    // Separators are needed only between sub-columns, so a single one gets none. The inner loop
    // starts at the second resource because the first shares the day's own left edge.
    if (days * resources.GetSize() > 1) {
        for (INT_PTR d = 0; d < days; ++d) {
            if (d > 0)
                pDC->FillSolidRect(dayRects[d].left, rect.top, 1, rect.Height() - 1, separator);
            for (INT_PTR j = 1; j < resources.GetSize(); ++j) {
                if (d < resources[j]->columns.GetSize())
                    pDC->FillSolidRect(resources[j]->columns[d].left, rect.top, 1, rect.Height() - 1, separator);
            }
        }
    }
    for (INT_PTR d = 0; d < days; ++d) {
        const BOOL daySelected = d < selected.GetSize() && selected[d] != 0;
        for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
            if (d >= resources[j]->columns.GetSize())
                continue;
            const CRect& column = resources[j]->columns[d];
            // A selected day is highlighted only in the current resource's sub-column.
            look->FillPlannerDayArea(pDC, this, CRect(column.left, rect.top, column.right, rect.bottom - 1), FALSE,
                                     daySelected && resources[j]->id == current);
        }
        // Today's mark spans the whole day across the resources and is painted after their
        // separate fills.
        if (PlannerAddDays(firstDate, static_cast<int>(d)) == today)
            look->FillPlannerDayArea(pDC, this, CRect(dayRects[d].left, rect.top, dayRects[d].right, rect.bottom - 1),
                                     TRUE, FALSE);
    }
}

// Draws the duration colour of long appointments into the strip that DrawResourceGrid leaves at
// the left of each sub-column, so it has to run after the grid. Without strips there is no place
// for the bars.
void CLxPlannerViewMulti::OnDrawDurationBars(CDC* pDC)
{
    if (GetPlannerDrawFlags() & kMultiFlagInsetColumns)
        return;
    XLxAppointmentArray* shown = GetQueryAppointments();
    const XLxAppointmentArray* lists[2] = {shown, IsDragCopiesShown() ? &dragAppointments : nullptr};
    const int h = captionHeight;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int stripWidth = g_globalUtils.ScaleByDPI(6);
    const int days = static_cast<int>(dayRects.GetSize());
    // Bars are laid out in whole-day rows from midnight, as in the day view; the shown hours only scroll them.
    const int allRows = 24 * 60 / step;
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            const CLxAppointment* appointment = (*list)[i];
            // An original that is hidden while being moved is skipped, but the test applies to the
            // shown list alone, so that its dragged copy still gets a bar.
            if (!appointment || !CLxPlannerManagerCtrl::IsLongAppointment(appointment) ||
                appointment->GetDurationColor() == 0xFF000000 ||
                (list == shown && IsHiddenMovedAppointment(appointment)))
                continue;
            const int index = FindResourceIndex(appointment->GetResourceID());
            if (index < 0)
                continue;
            const CArray<CRect, const CRect&>& columns = resources[index]->columns;
            // Clamped to the days shown, so an appointment that began earlier gets bars from the
            // first column on.
            const int firstDay = std::max(0, PlannerWholeDays(PlannerDateOnly(appointment->GetStart()) - firstDate));
            const int lastDay =
                std::min(days - 1, PlannerWholeDays(PlannerDateOnly(appointment->GetFinish()) - firstDate));
            const BOOL timed = !appointment->IsAllDay();
            // Bars of all-day appointments cover the full column and do not scroll; timed ones
            // move with the rows.
            const int scrolled = timed ? GetFirstVisibleRow() * h : 0;
            for (int d = firstDay; d <= lastDay && d < columns.GetSize(); ++d) {
                const CRect& column = columns[d];
                // Starts out covering the whole day; the start and finish days are then trimmed.
                // Together with the DeflateRect below, the bar begins at the column's edge on the
                // first day and one pixel in on later days, past the separator.
                CRect bar(column.left - (d == 0 ? 1 : 0), column.top - 1, column.left + stripWidth + 1,
                          column.top - 1 + allRows * h);
                bar.OffsetRect(0, -scrolled);
                const COleDateTime date = PlannerAddDays(firstDate, d);
                // With 30-minute rows of 20 pixels a start at 9:00 lowers the top by 20 * 540 / 30
                // = 360. Days between start and finish keep the full height.
                if (timed && IsSameDay(appointment->GetStart(), date))
                    bar.top += RoundToInt(static_cast<double>(h) * MultiMinutes(appointment->GetStart()) / step);
                if (timed && IsSameDay(appointment->GetFinish(), date))
                    bar.bottom = column.top - 1 - scrolled +
                                 RoundToInt(static_cast<double>(h) * MultiMinutes(appointment->GetFinish()) / step);
                bar.DeflateRect(1, 0);
                // Cuts off what is scrolled out of the column; a bar left with no area is not
                // drawn.
                bar.IntersectRect(bar, column);
                if (!bar.IsRectEmpty())
                    pDC->FillSolidRect(bar, appointment->GetDurationColor());
            }
        }
    }
}

void CLxPlannerViewMulti::OnDrawResourceCaptions(CDC* pDC, const CRect& rect)
{
    // Stays null when no other font is selected, and the restore at the end is then skipped.
    HFONT oldFont = nullptr;
    if (GetPlannerDrawFlags() & 0x400)
        oldFont = SelectViewFont(pDC, TRUE, FALSE);
    if (!resources.IsEmpty()) {
        for (INT_PTR d = 0; d < dayRects.GetSize(); ++d) {
            const CRect day(dayRects[d].left, rect.top, dayRects[d].right, rect.bottom);
            // The header cells are spaced by the first resource's width, while each name below
            // uses its own sub-column, whose last one may differ by the rounding.
            const int step = d < resources[0]->columns.GetSize() ? resources[0]->columns[d].Width() : 0;
            OnDrawHeader(pDC, day, step);
            for (INT_PTR j = 0; j < resources.GetSize(); ++j) {
                if (d >= resources[j]->columns.GetSize())
                    continue;
                const CRect cell(resources[j]->columns[d].left, rect.top, resources[j]->columns[d].right, rect.bottom);
                CLxVisualManager::GetInstance()->SetPlannerDrawPart(1);
                const COLORREF color = OnDrawCaption(pDC, cell, FALSE, FALSE, 0);
                // Depends on captionTruncated as last measured by AdjustCaptionFormat; nothing is
                // measured again while painting.
                OnDrawCaptionText(pDC, cell, resources[j]->name, color, resources[j]->captionTruncated ? 0 : 1, FALSE);
            }
        }
    }
    if (oldFont)
        ::SelectObject(pDC->GetSafeHdc(), oldFont);
}
