// CLxPlannerViewSchedule: the resource list, the geometry of the caption column, header, time bar, days and
// resource rows, the scroll ranges, the mapping between points, dates and resources, and the placement of the bars.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewSchedule.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>
#include <vector>

// Lays out days side by side with time running from left to right and resources stacked as rows,
// and converts between points, dates and resources on that grid. The resource list is copied from
// the storage, and the geometry passes then build the header, time bar, day rectangles and one row
// per resource and day from it. Day and row rectangles are kept unscrolled, while bars are stored
// already shifted by the scroll positions. Placement depends on current day rectangles and runs in
// a fixed order: bars first, then their visibility, then the up and down icons that point to
// hidden bars.
IMPLEMENT_DYNCREATE(CLxPlannerViewSchedule, CLxPlannerViewDay)

namespace {

constexpr DWORD kScheduleTwoLine = 0x00800000;
constexpr DWORD kScheduleFirstLarge = 0x00200000;
constexpr DWORD kScheduleSecondLarge = 0x04000000;
constexpr DWORD kScheduleDayNumber = 0x00000800;
constexpr DWORD kScheduleIconCentred = 0x00004000;
// One day less one second: a zero-length all-day appointment covers its day.
constexpr double kScheduleAllDaySpan = 0.999988425925926;

// A valid date of exactly 0.0 stands for "no date". GetDateFromPoint returns it when a point has
// no time, and CheckVisibleAppointments takes it to mean that the date filter is off.
BOOL ScheduleIsNullDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

} // namespace

// CArray members cannot be assigned, so the row rectangles are copied element by element with
// Copy. A field added to XResource must be added here too, or it is lost when GetWorkingResources
// copies the list. The self test keeps rows from being copied onto itself.
CLxPlannerViewSchedule::XResource& CLxPlannerViewSchedule::XResource::operator=(const XResource& other)
{
    if (this != &other) {
        id = other.id;
        name = other.name;
        workStart = other.workStart;
        workEnd = other.workEnd;
        rows.Copy(other.rows);
    }
    return *this;
}

CLxPlannerViewSchedule::CLxPlannerViewSchedule() = default;

CLxPlannerViewSchedule::~CLxPlannerViewSchedule()
{
    resources.RemoveAll();
}

int CLxPlannerViewSchedule::GetStepsPerDay() const
{
    // Counts only the shown hours: 24 hours at a 30-minute scale give 48 steps, and 10 hours give
    // 20. The horizontal scroll range and the clamp in GetDateFromPoint both rest on this number.
    return GetViewHourCount() * 60 / GetTimeScaleStepMinutes(GetTimeScale());
}

// ---- Resources ----

DWORD CLxPlannerViewSchedule::GetCurrentResourceID() const
{
    // Without a resource list the base class holds the current id, and SetCurrentResourceID makes
    // the same choice, so reading and writing use the same place.
    return resources.IsEmpty() ? CLxPlannerView::GetCurrentResourceID() : currentResource;
}

int CLxPlannerViewSchedule::FindResourceIndex(UINT id) const
{
    for (INT_PTR i = 0; i < resources.GetSize(); ++i) {
        if (resources[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CLxPlannerViewSchedule::SetCurrentResourceID(DWORD id, BOOL redraw, BOOL notify)
{
    // The current id may be set before the list has been built. Sizing the list here makes it
    // non-empty, so the id is kept in this view and not handed to the base class by the test
    // below.
    if (resourcesInUse && resources.IsEmpty() && control && control->IsMultiStorage()) {
        CArray<DWORD, DWORD> ids;
        static_cast<CLxAppointmentBaseMultiStorage*>(control->GetStorage())->GetResourceIDs(ids);
        if (!ids.IsEmpty() && ids.GetSize() != resources.GetSize())
            resources.SetSize(ids.GetSize());
    }
    if (resources.IsEmpty())
        return CLxPlannerView::SetCurrentResourceID(id, redraw, notify);
    if (id == currentResource)
        return TRUE;
    // The id is stored before repainting and before the message is sent, since both run
    // synchronously and the parent's handler may already ask for the new value.
    currentResource = id;
    if (redraw && HasControlWindow()) {
        control->Invalidate();
        control->UpdateWindow();
    }
    if (notify && control && control->notifyEnabled && HasControlWindow()) {
        if (CWnd* parent = control->GetParent())
            parent->SendMessage(LXM_PLANNER_RESOURCEID_CHANGED, 0, 0);
    }
    return TRUE;
}

// Brings the local copy in line with the storage and returns TRUE only if something differed. If
// the storage is not a multi-resource one, or resources are not in use, the list is emptied, and
// that counts as a change only when it held entries.
BOOL CLxPlannerViewSchedule::RebuildResourceList()
{
    if (!control)
        return FALSE;
    if (control->IsMultiStorage() && resourcesInUse) {
        auto* storage = static_cast<CLxAppointmentBaseMultiStorage*>(control->GetStorage());
        CArray<DWORD, DWORD> ids;
        storage->GetResourceIDs(ids);
        BOOL changed = FALSE;
        if (ids.GetSize() != resources.GetSize()) {
            resources.SetSize(ids.GetSize());
            changed = TRUE;
        }
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
            XResource& resource = resources[i];
            // Slots are compared by position, so the same ids in another order also count as a
            // change.
            if (resource.id != ids[i]) {
                resource.id = ids[i];
                changed = TRUE;
            }
            const PlannerResourceDescription* info = storage->GetResourceInfo(ids[i]);
            if (!info)
                continue;
            const CString name = info->GetCaption();
            const COleDateTime start = info->GetWorkStart();
            const COleDateTime end = info->GetWorkEnd();
            if (name != resource.name) {
                resource.name = name;
                changed = TRUE;
            }
            // The status is compared besides the value, so that a working time switching between
            // set and unset is noticed too.
            if (start != resource.workStart || start.GetStatus() != resource.workStart.GetStatus()) {
                resource.workStart = start;
                changed = TRUE;
            }
            if (end != resource.workEnd || end.GetStatus() != resource.workEnd.GetStatus()) {
                resource.workEnd = end;
                changed = TRUE;
            }
        }
        return changed;
    }
    if (resources.IsEmpty())
        return FALSE;
    resources.RemoveAll();
    return TRUE;
}

void CLxPlannerViewSchedule::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous)
{
    // Read before the base call, which may change the flag; the resource is requested again only
    // on a real switch to this view.
    const BOOL wasActive = active;
    CLxPlannerViewDay::Activate(owner, previous);
    if (wasActive || !control || !control->IsMultiStorage() || resources.IsEmpty())
        return;
    // The control asked for a resource before this view was active, so its storage still answers for that resource
    // alone; asking again through the active view lets it answer for all.
    const DWORD resource = static_cast<CLxAppointmentBaseMultiStorage*>(control->GetStorage())->GetCurrentResourceID();
    if (resource != 0)
        control->SetCurrentResourceID(resource, FALSE);
}

CString CLxPlannerViewSchedule::GetAccName() const
{
    const CString base = L"Schedule View";
    if (!control || !control->IsMultiStorage())
        return base;
    const PlannerResourceDescription* info = static_cast<CLxAppointmentBaseMultiStorage*>(control->GetStorage())
                                                 ->GetResourceInfo(control->GetCurrentResourceID());
    if (!info || info->GetCaption().IsEmpty())
        return base;
    // The caption is put in front of the view's name, so a resource called "Room 1" gives "Room 1.
    // Schedule View". Without a multi-resource storage or a caption, the plain name is returned.
    return info->GetCaption() + L". " + base;
}

// ---- Geometry ----

void CLxPlannerViewSchedule::GetCaptionFormatStrings(CStringArray& formats)
{
    const DWORD flags = GetPlannerDrawFlags();
    // The formats that begin with the day number apply only to a single-line header and are listed
    // from the widest to the narrowest. All other cases keep the day view's formats.
    if ((flags & kScheduleDayNumber) && !(flags & kScheduleTwoLine)) {
        formats.RemoveAll();
        formats.Add(L"d dddd");
        formats.Add(L"d ddd");
        formats.Add(L"d");
        return;
    }
    CLxPlannerViewDay::GetCaptionFormatStrings(formats);
}

// Cuts the client area from the outside in: resource column on the left, then header, then time
// bar, and the rest is the view. With a caption height of 20, a step is 60 wide; a two-line header
// with a large first line is 25 + 20 = 45 high, the time bar takes 45 to 105, and the days start
// at 105.
void CLxPlannerViewSchedule::AdjustRects(CDC*, const CRect& client)
{
    if (IsCurrentTimeVisible())
        StartCurrentTimeTimer(FALSE);
    else
        StopCurrentTimeTimer(FALSE);
    resourceColumn.SetRectEmpty();
    viewRect.left = 0;
    if (!resources.IsEmpty()) {
        resourceColumn = client;
        // The column takes a seventh of the client width, so 700 pixels give 100. With no
        // resources it stays empty, and other methods test for that to learn whether a column
        // exists.
        resourceColumn.right = client.left + client.Width() / 7;
        viewRect.left = resourceColumn.right;
    }
    const int u = captionHeight;
    stepWidth = 3 * u;
    const DWORD flags = GetPlannerDrawFlags();
    const int first = (flags & kScheduleFirstLarge) ? u * 5 / 4 : u;
    headerHeight = first;
    if (flags & kScheduleTwoLine)
        headerHeight += (flags & kScheduleSecondLarge) ? u * 5 / 4 : u;
    viewRect.top = headerHeight;
    timeBar = viewRect;
    timeBar.bottom = timeBar.top + stepWidth;
    viewRect.top = timeBar.bottom;
    SetSelection(selectionStart, selectionFinish, FALSE);
}

void CLxPlannerViewSchedule::AdjustDayRects()
{
    timeBar.right = viewRect.right;
    CLxPlannerViewDay::AdjustDayRects();
    const int dayWidth = GetDayWidth();
    for (INT_PTR i = 0; i < dayRects.GetSize(); ++i) {
        // Replaces the rectangles left by the base class with unscrolled ones laid edge to edge.
        // Users of these rectangles must subtract the scroll position themselves.
        const int left = viewRect.left + static_cast<int>(i) * dayWidth;
        dayRects[i] = CRect(left, viewRect.top, left + dayWidth, viewRect.bottom);
    }
    if (resourcesInUse && resources.IsEmpty())
        RebuildResourceList();
    if (!dayRects.IsEmpty() && dayRects[dayRects.GetSize() - 1].right < timeBar.right)
        timeBar.right = dayRects[dayRects.GetSize() - 1].right;
    const int n = static_cast<int>(resources.GetSize());
    const int u = captionHeight;
    if (n > 0 && u > 0) {
        for (INT_PTR r = 0; r < resources.GetSize(); ++r)
            resources[r].rows.SetSize(dayRects.GetSize());
        for (INT_PTR d = 0; d < dayRects.GetSize(); ++d) {
            const CRect& day = dayRects[d];
            const int height = day.Height();
            // Shares the day's height equally among the resources, but a row shorter than four
            // caption heights is enlarged and the rows then run past the view. For example, five
            // resources in 300 pixels with a caption height of 20 would get 60 each; they get 80,
            // so the rows take 400 and need scrolling.
            int h = RoundToInt(static_cast<double>(height) / n);
            BOOL fit = TRUE;
            if (h / u < 4) {
                h = 4 * u * n < height ? 5 * u : 4 * u;
                fit = FALSE;
            }
            for (int r = 0; r < n; ++r) {
                CRect row(day.left, day.top + r * h, day.right, day.top + (r + 1) * h);
                // Takes up the rounding error: 500 pixels for three resources give rows of 167,
                // and the last one would end at 501. AdjustScrollSizes compares this bottom with
                // the view's and would turn on scrolling for the one pixel.
                if (fit && r == n - 1)
                    row.bottom = day.bottom;
                resources[r].rows[d] = row;
            }
        }
    }
    AdjustScrollSizes();
}

void CLxPlannerViewSchedule::AdjustScrollSizes()
{
    const int days = static_cast<int>(dayRects.GetSize());
    horzScroll.page = viewRect.Width();
    // The maximum is the last pixel, counted from zero. One day of 48 steps of 60 gives 2879; with
    // a page of 700 the furthest position is 2879 - 700 + 1 = 2180, which shows pixels 2180 to
    // 2879.
    horzScroll.maximum = GetStepsPerDay() * days * stepWidth - 1;
    horzScroll.position = std::max(0, std::min(horzScroll.position, horzScroll.maximum - horzScroll.page + 1));
    if (horzScroll.maximum - 1 < horzScroll.page)
        horzScroll = XScrollState();

    BOOL scrolling = FALSE;
    const INT_PTR n = resources.GetSize();
    // With several resources the bottom of the last row decides the range. With one or none there
    // is a single row as high as the view, so the range is measured from the bars already placed.
    if (n > 1) {
        const CArray<CRect, const CRect&>& rows = resources[n - 1].rows;
        if (!rows.IsEmpty() && rows[0].bottom != viewRect.bottom) {
            vertScroll.maximum = rows[0].bottom - viewRect.top - 1;
            scrolling = TRUE;
        }
    } else {
        const BOOL anyResource = n == 0;
        const UINT id = anyResource ? 0 : resources[0].id;
        int top = INT_MAX;
        int bottom = INT_MIN;
        XLxAppointmentArray* shown = GetQueryAppointments();
        const XLxAppointmentArray* lists[2] = {shown, AreDragAppointmentsShown() ? &dragAppointments : nullptr};
        for (const XLxAppointmentArray* list : lists) {
            if (!list)
                continue;
            BOOL inRun = FALSE;
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                const CLxAppointment* appointment = (*list)[i];
                if (!appointment)
                    continue;
                const BOOL matches = anyResource || appointment->GetResourceID() == id;
                if (!matches) {
                    // The list is sorted by resource, so the first appointment of another resource
                    // after the run ends the search.
                    if (inRun)
                        break;
                    continue;
                }
                inRun = TRUE;
                // Placed rectangles are scrolled; the range counts in unscrolled ones.
                CRect rect = appointment->GetDrawRect(COleDateTime());
                if (rect.Height() <= 0)
                    continue;
                rect.OffsetRect(0, vertScroll.position);
                top = std::min(top, static_cast<int>(rect.top));
                bottom = std::max(bottom, static_cast<int>(rect.bottom));
            }
        }
        const int u = captionHeight;
        if (top < bottom && u > 0) {
            // Rounds the height up to whole lanes: 110 pixels with a caption height of 20 become
            // 120.
            const int total = (bottom - top + u - 1) / u * u;
            if (viewRect.Height() < total) {
                vertScroll.maximum = total - 1;
                scrolling = TRUE;
            }
        }
    }
    if (scrolling) {
        vertScroll.page = viewRect.Height();
        // The old position is held to the new range, so a view that has grown or lost rows is not
        // left scrolled past its end.
        vertScroll.position = std::max(0, std::min(vertScroll.position, vertScroll.maximum - vertScroll.page + 1));
    }
    if (!scrolling || vertScroll.maximum - 1 < vertScroll.page)
        vertScroll = XScrollState();
    CLxPlannerView::AdjustScrollSizes();
}

// Widens the base rectangle to the left by the resource column, so that a click on the column
// counts as inside when GetResourceFromPoint tests a single resource.
CRect CLxPlannerViewSchedule::GetRect() const
{
    CRect rect = CLxPlannerView::GetRect();
    if (!resourceColumn.IsRectEmpty())
        rect.left = resourceColumn.left;
    return rect;
}

int CLxPlannerViewSchedule::GetFirstVisibleRow() const
{
    // The result is a pixel offset from midnight, not a row number. With the first hour at 8,
    // 30-minute steps of 60 pixels and no scrolling, it is 8 * 60 / 30 * 60 = 960.
    return GetFirstViewHour() * 60 / GetTimeScaleStepMinutes(GetTimeScale()) * stepWidth + horzScroll.position;
}

BOOL CLxPlannerViewSchedule::IsCurrentTimeVisible() const
{
    const int days = GetDayCount();
    if (dayRects.GetSize() != days || stepWidth <= 0)
        return FALSE;
    const COleDateTime now = ReadClock();
    const int hour = now.GetHour();
    if (hour < GetFirstViewHour() || hour > GetLastViewHour())
        return FALSE;
    const int index = PlannerWholeDays(PlannerDateOnly(now) - PlannerDateOnly(firstDate));
    if (index < 0 || index >= days)
        return FALSE;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    // Distance of the clock time from the day's left edge: at 10:15 with the first hour at 8, 135
    // minutes in 30-minute steps of 60 pixels give 270. The day's edge is added and the scroll
    // position taken off before comparing with the view.
    const int x =
        RoundToInt(static_cast<double>((hour - GetFirstViewHour()) * 60 + now.GetMinute()) * stepWidth / step) +
        dayRects[index].left - horzScroll.position + 1;
    return viewRect.left <= x && x <= viewRect.right;
}

COleDateTime CLxPlannerViewSchedule::GetDateFromPoint(const CPoint& point) const
{
    if (!resourceColumn.IsRectEmpty() && resourceColumn.PtInRect(point))
        return COleDateTime(0.0);
    const int dayWidth = GetDayWidth();
    if (dayWidth <= 0 || stepWidth <= 0)
        return COleDateTime(0.0);
    const int originX = resourceColumn.IsRectEmpty() ? viewRect.left : resourceColumn.right;
    // The offset, the day and the step are each held to the shown range: a point left of the days or past the last
    // one (while a selection or a drop is dragged there) gives the nearest shown time, not one outside the view.
    const int dx = std::max(0, static_cast<int>(point.x) - originX + horzScroll.position);
    const int days = std::max(1, GetDayCount());
    // Example with days 2880 wide, steps of 60 pixels and 30 minutes, and the first hour at 0: an
    // offset of 3000 is day 1 with 120 left over, so step 2, which is 01:00 on the second day.
    const int k = std::min(dx / dayWidth, days - 1);
    const COleDateTime day = PlannerAddDays(PlannerDateOnly(firstDate), k);
    const BOOL inGrid = timeBar.IsRectEmpty() ? point.y > viewRect.top : point.y >= timeBar.top;
    // Above the time bar a point names only a day, so the date comes back without a time.
    if (!inGrid)
        return day;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int stepIndex = std::min((dx - k * dayWidth) / stepWidth, GetStepsPerDay() - 1);
    const int minutes = stepIndex * step + GetFirstViewHour() * 60;
    return day + COleDateTimeSpan(0, minutes / 60, minutes % 60, 0);
}

CRect CLxPlannerViewSchedule::GetRectFromDate(const COleDateTime& date) const
{
    const int hour = date.GetHour();
    if (dayRects.GetSize() != GetDayCount() || hour < GetFirstViewHour() || hour > GetLastViewHour())
        return CRect();
    const int index = PlannerWholeDays(PlannerDateOnly(date) - PlannerDateOnly(firstDate));
    if (index < 0 || index >= dayRects.GetSize())
        return CRect();
    const CRect& day = dayRects[index];
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    // The minutes are not rounded to a step, so 10:15 on a 30-minute scale starts half a step to
    // the right of 10:00. The rectangle is always one step wide and as high as the day. A date
    // outside the shown days or hours yields an empty rectangle before this point.
    const int left =
        ((hour - GetFirstViewHour()) * 60 + date.GetMinute()) * stepWidth / step + day.left - horzScroll.position;
    return CRect(left, day.top, left + stepWidth, day.bottom);
}

DWORD CLxPlannerViewSchedule::GetResourceFromPoint(const CPoint& point) const
{
    if (resources.IsEmpty())
        return CLxPlannerView::GetResourceFromPoint(point);
    const DWORD current = control ? control->GetCurrentResourceID() : currentResource;
    if (resources.GetSize() == 1)
        return GetRect().PtInRect(point) ? resources[0].id : current;
    // The rows are unscrolled, so the scroll position is added to the point instead. Testing the
    // first day is enough, because a resource's row has the same top and bottom on each day. The
    // half-open test gives a shared edge to the lower row, and a point outside all rows gives the
    // current resource.
    const int y = point.y + vertScroll.position;
    for (INT_PTR i = 0; i < resources.GetSize(); ++i) {
        const CArray<CRect, const CRect&>& rows = resources[i].rows;
        if (!rows.IsEmpty() && rows[0].top <= y && y < rows[0].bottom)
            return resources[i].id;
    }
    return current;
}

// ---- Placement ----

BOOL CLxPlannerViewSchedule::AreDragAppointmentsShown() const
{
    if (dragAppointments.IsEmpty())
        return FALSE;
    // Outside drag and drop, any dragged copies are shown. During it they appear only once the
    // pending change is not empty or the effect is a copy.
    return !IsDragDrop() || !IsChangeOperationEmpty() || GetDragEffect() == DROPEFFECT_COPY;
}

BOOL CLxPlannerViewSchedule::IsHiddenByDrag(const CLxAppointment* appointment) const
{
    if (!IsDragDrop() || dragAppointments.IsEmpty())
        return FALSE;
    // Selected originals count as hidden only while a move is under way; with a copy, or where
    // dropping is not possible, they remain in place.
    const DROPEFFECT effect = GetDragEffect();
    return effect != DROPEFFECT_NONE && effect != DROPEFFECT_COPY && appointment->IsSelected() &&
           !IsChangeOperationEmpty();
}

// Gives placement a list that is never empty. With no resources, a single entry takes the day
// rectangles as its rows, so PlaceResourceBars needs no second path; its caller then passes
// anyResource, which switches off the id test.
void CLxPlannerViewSchedule::GetWorkingResources(CArray<XResource, const XResource&>& list) const
{
    list.Copy(resources);
    if (!list.IsEmpty())
        return;
    XResource single;
    single.id = control ? control->GetCurrentResourceID() : 0;
    single.rows.Copy(dayRects);
    list.Add(single);
}

// Runs the whole placement. Each step reads what the one before it stored: visibility compares the
// placed rectangles, and the icons go by the visibility flags.
void CLxPlannerViewSchedule::AdjustAppointments()
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL dragShown = AreDragAppointmentsShown();
    const BOOL anyShown = (shown && !shown->IsEmpty()) || dragShown;
    if (!anyShown || dayRects.GetSize() != GetDayCount()) {
        ClearUpDownIcons();
        return;
    }
    // All drawing state is cleared first, since placement sets rectangles only for the
    // appointments it finds on a shown day.
    for (INT_PTR i = 0; shown && i < shown->GetSize(); ++i) {
        if ((*shown)[i])
            (*shown)[i]->ResetDraw();
    }
    for (INT_PTR i = 0; dragShown && i < dragAppointments.GetSize(); ++i)
        dragAppointments[i]->ResetDraw();

    CArray<XResource, const XResource&> working;
    GetWorkingResources(working);
    const BOOL anyResource = resources.IsEmpty();
    for (INT_PTR r = 0; r < working.GetSize(); ++r) {
        // Shown appointments and dragged copies are placed in separate calls, so each set gets its
        // own lanes and a copy never pushes a shown bar down.
        if (shown)
            PlaceResourceBars(working[r], *shown, anyResource);
        if (dragShown)
            PlaceResourceBars(working[r], dragAppointments, anyResource);
    }
    const BOOL several = resources.GetSize() > 1;
    for (int d = 0; d < GetDayCount(); ++d)
        CheckVisibleAppointments(PlannerAddDays(PlannerDateOnly(firstDate), d), viewRect, several);
    UpdateUpDownIcons(several);
    toolTipsStale = TRUE;
}

void CLxPlannerViewSchedule::PlaceResourceBars(const XResource& resource, const XLxAppointmentArray& list,
                                               BOOL anyResource)
{
    const int days = GetDayCount();
    // The loop below indexes the rows by day, so a resource whose rows do not cover all days is
    // left out.
    if (resource.rows.GetSize() < days)
        return;
    const int u = captionHeight;
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int shift = stepWidth * (GetFirstViewHour() * 60 / step);
    const int minimum = g_globalUtils.ScaleByDPI(3);
    const COleDateTime first = PlannerDateOnly(firstDate);
    std::vector<CLxAppointment*> pass;
    std::vector<CRect> bars;

    // The list is sorted by resource: the resource's run starts at its first appointment.
    BOOL inRun = FALSE;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CLxAppointment* appointment = list[i];
        if (!appointment)
            continue;
        if (!anyResource && appointment->GetResourceID() != resource.id) {
            if (inRun)
                break;
            continue;
        }
        inRun = TRUE;
        const COleDateTime s = appointment->GetStart();
        COleDateTime f = appointment->GetFinish();
        // Drops only appointments with both ends on the same side of the range; one that starts
        // before the view and ends after it is kept.
        if ((s < firstDate && f < firstDate) || (s > lastDate && f > lastDate))
            continue;
        if (s == f && appointment->IsAllDay())
            f = s + COleDateTimeSpan(kScheduleAllDaySpan);
        const int a = std::max(0, std::min(PlannerWholeDays(s - first), days - 1));
        // The extra day catches appointments that cross midnight: from 22:00 to 02:00 there are
        // zero whole days, yet the second day must be looked at. Days added needlessly are dropped
        // by the IsAppointmentOnDate test.
        const int b = std::max(0, std::min(PlannerWholeDays(f - s) + a + 1, days - 1));
        CRect bar;
        BOOL placed = FALSE;
        for (int d = a; d <= b; ++d) {
            const COleDateTime day = PlannerAddDays(first, d);
            if (!IsAppointmentOnDate(*appointment, day))
                continue;
            const CRect& row = resource.rows[d];
            // A day that the appointment entered earlier starts at minute 0, and a day it
            // continues beyond ends at minute 1440, so pieces of neighbouring days join up.
            const int startMinutes = day < s ? s.GetHour() * 60 + s.GetMinute() : 0;
            const int endMinutes =
                IsSameDay(f, day) && f < PlannerAddDays(day, 1) ? f.GetHour() * 60 + f.GetMinute() : 24 * 60;
            // Positions are counted from midnight and then moved left by the hours not shown. With
            // 30-minute steps of 60 pixels and the first hour at 8, 9:00 to 10:30 gives 1080 to
            // 1260, and the shift of 960 leaves 120 to 300. The height is one less than the
            // caption height, which keeps a pixel free between lanes.
            CRect piece(row.left + stepWidth * startMinutes / step, row.top + 1,
                        row.left + stepWidth * endMinutes / step, row.top + u);
            if (piece.Width() < minimum)
                piece.right += minimum;
            piece.OffsetRect(-shift, 0);
            // Hours outside the shown ones are cut off at the day's edges, so a piece cannot reach
            // into the neighbouring day. UnionRect then joins the pieces into one bar across the
            // days.
            piece.left = std::max(piece.left, row.left);
            piece.right = std::min(piece.right, row.right);
            if (!placed)
                bar = piece;
            else
                bar.UnionRect(bar, piece);
            placed = TRUE;
        }
        if (!placed)
            continue;
        bar.OffsetRect(-horzScroll.position, -vertScroll.position);
        // One bar spans all its days, so it is stored under the default date; AdjustScrollSizes
        // reads it back with the same key.
        appointment->SetDrawRect(bar, COleDateTime());
        pass.push_back(appointment);
        bars.push_back(bar);
    }

    // Lanes: each bar takes the first lane below its row's top in which it meets no earlier bar.
    for (size_t i = 1; i < bars.size(); ++i) {
        CRect& bar = bars[i];
        for (size_t j = 0; j < i; ++j) {
            CRect meet;
            if (!meet.IntersectRect(bar, bars[j]))
                continue;
            bar.top = bars[j].top + u;
            bar.bottom = bars[j].bottom + u;
            // The increment wraps this to 0, so the moved bar is checked again from the start, as
            // it may now meet one already passed. With a caption height of 20 and lanes at 101 and
            // 121 taken, a third overlapping bar goes from 101 to 121 and then to 141. Each move
            // goes down one lane, so the search ends.
            j = static_cast<size_t>(-1);
        }
        pass[i]->SetDrawRect(bar, COleDateTime());
    }
    for (size_t i = 0; i < bars.size(); ++i) {
        CRect bar = bars[i];
        // The left edge is cut only after the lanes are settled. Cutting earlier would hide
        // overlaps in the scrolled-out part and make bars change lanes while scrolling. A bar
        // wholly to the left keeps its uncut rectangle.
        if (bar.left < viewRect.left)
            bar.left = viewRect.left;
        if (bar.Width() > 0)
            pass[i]->SetDrawRect(bar, COleDateTime());
    }
}

void CLxPlannerViewSchedule::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL severalRows)
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL dragShown = AreDragAppointmentsShown();
    if ((!shown || shown->IsEmpty()) && !dragShown)
        return;
    const XLxAppointmentArray* lists[2] = {dragShown ? &dragAppointments : nullptr, shown};
    const INT_PTR passes = severalRows ? resources.GetSize() : 1;
    for (const XLxAppointmentArray* list : lists) {
        if (!list)
            continue;
        for (INT_PTR r = 0; r < passes; ++r) {
            CRect row = rect;
            if (severalRows) {
                const CArray<CRect, const CRect&>& rows = resources[r].rows;
                if (rows.IsEmpty())
                    continue;
                // The row is moved into scrolled coordinates, like the bars, and cut to the view.
                row.top = rows[0].top - vertScroll.position;
                row.bottom = rows[0].bottom - vertScroll.position;
                row.IntersectRect(row, rect);
            }
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                CLxAppointment* appointment = (*list)[i];
                if (!appointment || (severalRows && appointment->GetResourceID() != resources[r].id))
                    continue;
                if (!ScheduleIsNullDate(date) && !IsAppointmentOnDate(*appointment, date))
                    continue;
                const CRect placed = appointment->GetDrawRect(date);
                CRect inside;
                inside.IntersectRect(placed, row);
                // With several rows a bar is visible only if its full height fits in its row and
                // it ends above the view's bottom edge. With a single row, more than one pixel of
                // height is enough. UpdateUpDownIcons looks only at bars that fail here.
                const BOOL visible = severalRows ? !inside.IsRectEmpty() && inside.Height() == placed.Height() &&
                                                       inside.bottom < rect.bottom
                                                 : inside.Height() > 1;
                appointment->SetVisibleDraw(visible, date);
            }
        }
    }
}

void CLxPlannerViewSchedule::UpdateUpDownIcons()
{
    UpdateUpDownIcons(resources.GetSize() > 1);
}

// Rebuilds both icon lists from nothing. For each shown day, a bar that is not visible is compared
// with its area, which is the resource's row when there are several and otherwise the visible part
// of the day.
void CLxPlannerViewSchedule::UpdateUpDownIcons(BOOL severalRows)
{
    ClearUpDownIcons();
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL dragShown = AreDragAppointmentsShown();
    if (!control || (control->upDownIconSize.cx == 0 && control->upDownIconSize.cy == 0) ||
        ((!shown || shown->IsEmpty()) && !dragShown))
        return;
    const XLxAppointmentArray* lists[2] = {shown, dragShown ? &dragAppointments : nullptr};
    for (INT_PTR i = 0; i < dayRects.GetSize(); ++i) {
        const COleDateTime date = PlannerAddDays(PlannerDateOnly(firstDate), static_cast<int>(i));
        CRect day = dayRects[i];
        day.OffsetRect(-horzScroll.position, 0);
        CRect cell;
        if (!cell.IntersectRect(day, viewRect))
            continue;
        for (int l = 0; l < 2; ++l) {
            const XLxAppointmentArray* list = lists[l];
            for (INT_PTR k = 0; list && k < list->GetSize(); ++k) {
                const CLxAppointment* appointment = (*list)[k];
                if (!appointment || !IsAppointmentOnDate(*appointment, date) || appointment->IsVisibleDraw(date))
                    continue;
                if (l == 0 && IsHiddenByDrag(appointment))
                    continue;
                const CRect placed = appointment->GetDrawRect(date);
                CRect area = cell;
                if (severalRows) {
                    const int index = FindResourceIndex(appointment->GetResourceID());
                    if (index >= 0 && i < resources[index].rows.GetSize()) {
                        area = resources[index].rows[i];
                        area.OffsetRect(-horzScroll.position, -vertScroll.position);
                        CRect meet;
                        if (!meet.IntersectRect(area, viewRect))
                            continue;
                    }
                }
                if (area.IsRectEmpty())
                    continue;
                DWORD bits = 0;
                // Bit 1 asks for the up icon and bit 2 for the down icon. Here the bar lies wholly
                // above or below its area.
                if (area.top >= placed.bottom)
                    bits = 1;
                else if (placed.top + 1 >= area.bottom)
                    bits = 2;
                // With several rows a bar that is merely cut off also counts as hidden, so the
                // edge it crosses decides the icon. In a row from 100 to 180 that ends at the
                // view's bottom, a bar from 161 to 180 gets the down icon.
                if (severalRows && bits == 0) {
                    if (area.top >= placed.top)
                        bits = 1;
                    else if (placed.bottom + 1 >= area.bottom)
                        bits = 2;
                }
                if (bits != 0)
                    AddUpDownIcons(bits, area);
            }
        }
    }
}

void CLxPlannerViewSchedule::AddUpDownIcons(DWORD bits, const CRect& cell)
{
    if (!control)
        return;
    const int w = control->upDownIconSize.cx;
    const int h = control->upDownIconSize.cy;
    const int offset = (GetPlannerDrawFlags() & kScheduleIconCentred) ? (captionHeight - h) / 2 : 0;
    // Each hidden appointment of a cell asks for the same icon, so equal rectangles are stored
    // once.
    auto addOnce = [](CArray<CRect, const CRect&>& icons, const CRect& icon) {
        for (INT_PTR i = 0; i < icons.GetSize(); ++i) {
            if (icons[i] == icon)
                return;
        }
        icons.Add(icon);
    };
    if (bits & 1)
        addOnce(upIcons, CRect(cell.right - w, cell.top + offset, cell.right, cell.top + offset + h));
    // Both icons sit at the right edge, the down icon one pixel above the bottom. In a cell from
    // 100 to 180, an icon 10 high without an offset runs from 169 to 179.
    if (bits & 2)
        addOnce(downIcons, CRect(cell.right - w, cell.bottom - h - offset - 1, cell.right, cell.bottom - offset - 1));
}
